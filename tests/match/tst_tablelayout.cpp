// Table geometry and the key map of the game table, without widgets.
#include "match/TableKeys.h"
#include "match/TableLayout.h"

#include <QTest>

using namespace tablelayout;
using tablekeys::Action;

// Checks table coordinates and key lookup against fixed expected values, with no window opened. Qt
// Test runs each data function first and then calls the matching test once per row, so the column
// names and types fetched there must agree with those added here. The geometry rows hold exact
// numbers for styles 0 and 1. The key rows all start from one default binding table and name their
// deviation in a text column, which the test turns into changed bindings or table state.
class TstTableLayout : public QObject {
    Q_OBJECT
private slots:
    void cardPosition_data();
    void cardPosition();
    void otherAxisHasNoValue();
    void handsTogglesMarks_data();
    void handsTogglesMarks();
    void dropZoneEdges_data();
    void dropZoneEdges();
    void keys_data();
    void keys();
};

// The rows pin a grid of three cards per line. In style 0, cards 1, 4 and 7 share left 196 while
// top grows by 68 (172, 240, 308), and card 9 sits in the third column at 196 + 2 × 53.7 = 303.4.
// In style 1 the steps are 96 and 108, so card 8 lands at 199 + 96 = 295 and 129 + 2 × 108 = 345.
void TstTableLayout::cardPosition_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("opp");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("q1 first") << 0 << 1 << false << 196.0 << 172.0;
    QTest::newRow("q1 fourth shares column") << 0 << 4 << false << 196.0 << 240.0;
    QTest::newRow("q1 seventh shares column") << 0 << 7 << false << 196.0 << 308.0;
    QTest::newRow("q1 ninth third column") << 0 << 9 << false << 303.4 << 308.0;
    QTest::newRow("q1 opp second") << 0 << 2 << true << 488.7 << 172.0;
    QTest::newRow("q2 first") << 1 << 1 << false << 199.0 << 129.0;
    QTest::newRow("q2 opp third") << 1 << 3 << true << 743.0 << 129.0;
    QTest::newRow("q2 eighth") << 1 << 8 << false << 295.0 << 345.0;
}

void TstTableLayout::cardPosition()
{
    QFETCH(int, style);
    QFETCH(int, n);
    QFETCH(bool, opp);
    QFETCH(double, left);
    QFETCH(double, top);
    // No row expects -1, so a call that returns true without writing its result still fails the
    // comparison.
    double l = -1, t = -1;
    // The second argument picks the axis: 1 yields the left edge, 2 the top. The value comes back
    // through the last parameter.
    QVERIFY(CardPosition(style, 1, n, opp, l));
    QVERIFY(CardPosition(style, 2, n, opp, t));
    QCOMPARE(l, left);
    QCOMPARE(t, top);
}

// Each call has one argument out of range, first axis 3, then style 2, so a false result can only
// be blamed on that one.
void TstTableLayout::otherAxisHasNoValue()
{
    double v = 0;
    QVERIFY(!CardPosition(0, 3, 1, false, v));
    QVERIFY(!CardPosition(2, 1, 1, false, v));
}

// The positions are computed while the rows are built. That lets functions with different
// parameters share one table, and the test itself only compares two points.
void TstTableLayout::handsTogglesMarks_data()
{
    QTest::addColumn<QPoint>("got");
    QTest::addColumn<QPoint>("want");
    QTest::newRow("q1 hand 1") << HandPosition(0, 1, false) << QPoint(159, 393);
    QTest::newRow("q1 opp hand 1") << HandPosition(0, 1, true) << QPoint(419, 393);
    QTest::newRow("q2 hand 4") << HandPosition(1, 4, false) << QPoint(404, 487);
    QTest::newRow("q1 flip2 of 2") << Flip2Position(0, 2) << QPoint(239, 461);
    QTest::newRow("q2 flip2 of 1") << Flip2Position(1, 1) << QPoint(164, 598);
    QTest::newRow("q2 third mark") << MarkPosition(1, 3, false) << QPoint(122, 250);
    QTest::newRow("q1 opp second mark") << MarkPosition(0, 2, true) << QPoint(526, 137);
}

void TstTableLayout::handsTogglesMarks()
{
    QFETCH(QPoint, got);
    QFETCH(QPoint, want);
    QCOMPARE(got, want);
}

// Neighbouring pixels fix the borders, which count as inside: in style 0, x = 192 and x = 355 are
// in, 191 and 356 are out. Moving a border by one pixel breaks a row.
void TstTableLayout::dropZoneEdges_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("q1 left edge") << 0 << 192 << 200 << true;
    QTest::newRow("q1 left outside") << 0 << 191 << 200 << false;
    QTest::newRow("q1 right edge") << 0 << 355 << 374 << true;
    QTest::newRow("q1 right outside") << 0 << 356 << 300 << false;
    QTest::newRow("q1 top outside") << 0 << 200 << 168 << false;
    QTest::newRow("q2 corner") << 1 << 480 << 450 << true;
    QTest::newRow("q2 bottom outside") << 1 << 300 << 451 << false;
}

void TstTableLayout::dropZoneEdges()
{
    QFETCH(int, style);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, inside);
    QCOMPARE(Zone(style).contains(x, y), inside);
}

namespace {
// Default bindings as the player record sets them.
void defaults(short k[4][6])
{
    // The caller passes an uninitialised array, so every entry needs a value, including the
    // columns no binding uses.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            k[r][c] = 0;
    k[0][0] = 32;
    k[0][1] = 9;
    // Index i belongs to card i + 1: card 3 is at index 2 and gets 51 to play, 69 to flip and 68
    // to switch.
    const short play[4] = {49, 50, 51, 52}, flip[4] = {81, 87, 69, 82}, flip2[4] = {65, 83, 68, 70};
    for (int i = 0; i < 4; ++i) {
        k[1][i] = play[i];
        k[2][i] = flip[i];
        k[3][i] = flip2[i];
    }
}
} // namespace


void TstTableLayout::keys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("change"); // how the bindings or table differ from the defaults
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("slot");
    QTest::newRow("space ends turn") << 32 << 0 << "" << int(Action::EndTurn) << 0;
    QTest::newRow("tab stands") << 9 << 0 << "" << int(Action::Stand) << 0;
    QTest::newRow("space while buttons off") << 32 << 0 << "buttons off" << int(Action::None) << 0;
    QTest::newRow("3 plays card 3") << 51 << 0 << "" << int(Action::Play) << 3;
    QTest::newRow("E flips card 3") << 69 << 0 << "" << int(Action::Flip) << 3;
    // The shift column is a bit mask: 1 is Shift, 2 Ctrl, 4 Alt. Shift or Alt turns a play key
    // into a flip, Ctrl into a switch.
    QTest::newRow("shift+3 flips card 3") << 51 << 1 << "" << int(Action::Flip) << 3;
    QTest::newRow("alt+3 flips card 3") << 51 << 4 << "" << int(Action::Flip) << 3;
    QTest::newRow("ctrl+3 switches card 3") << 51 << 2 << "" << int(Action::Flip2) << 3;
    QTest::newRow("D switches card 3") << 68 << 0 << "" << int(Action::Flip2) << 3;
    QTest::newRow("shift bound to stand") << 16 << 1 << "shift stands" << int(Action::Stand) << 0;
    QTest::newRow("shift+3 with shift bound plays") << 51 << 1 << "shift stands" << int(Action::Play) << 3;
    QTest::newRow("played card key") << 51 << 0 << "card 3 gone" << int(Action::None) << 0;
    QTest::newRow("unbound key") << 90 << 0 << "" << int(Action::None) << 0;
    QTest::newRow("key on two cards: lower") << 49 << 0 << "1 on slots 1 and 2" << int(Action::Play) << 1;
    // This text contains two of the phrases the test looks for, so both the double binding and the
    // missing card apply.
    QTest::newRow("key on two cards: higher when lower gone") << 49 << 0 << "1 on slots 1 and 2, card 1 gone"
                                                              << int(Action::Play) << 2;
    QTest::newRow("hidden toggle") << 81 << 0 << "toggles hidden" << int(Action::None) << 0;
}

void TstTableLayout::keys()
{
    QFETCH(int, code);
    QFETCH(int, shift);
    QFETCH(QString, change);
    QFETCH(int, kind);
    QFETCH(int, slot);
    short k[4][6];
    defaults(k);
    // Phrases are searched for, not compared whole, so one row can combine several. Here code 16
    // replaces Tab as the stand key.
    if (change.contains("shift stands"))
        k[0][1] = 16;
    // Card 2 loses its own key 50 and answers to 49, the same as card 1.
    if (change.contains("1 on slots 1 and 2"))
        k[1][1] = 49;
    // Searches the whole table by reference, so it sees the changes made above. Unused entries
    // hold 0, which means code 0 counts as bound.
    auto bound = [&](int c) {
        for (auto& row : k)
            for (short v : row)
                if (v == c)
                    return true;
        return false;
    };
    tablekeys::TableState st;
    st.turnEnabled = [&] { return !change.contains("buttons off"); };
    st.standEnabled = st.turnEnabled;
    // Cards are numbered from 1 here, unlike the binding columns, which start at 0.
    st.handPlayable = [&](int i) {
        return !(i == 3 && change.contains("card 3 gone")) && !(i == 1 && change.contains("card 1 gone"));
    };
    st.flipVisible = [&](int) { return !change.contains("toggles hidden"); };
    st.flip2Visible = st.flipVisible;
    Action a = tablekeys::Map(code, shift, k, bound, st);
    QCOMPARE(int(a.kind), kind);
    // Slot is also checked for actions without a card, where the rows expect 0.
    QCOMPARE(a.slot, slot);
}

// Nothing here needs a window, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TstTableLayout)
#include "tst_tablelayout.moc"
