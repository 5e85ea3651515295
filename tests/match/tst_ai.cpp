// The computer's table operations and both strategies: each listed case as a
// row (table, hand, totals, marks, stand flags -> cards played with their
// final codes and the action), and the recorded order of the lookups.
#include "RecordingTable.h"
#include "match/MatchModel.h"
#include "match/PlayerSeat.h"
#include "match/clsAI_Normal.h"
#include "match/clsAI_Q2.h"

#include <QtTest>

using namespace match;
using L = QStringList;

// QTest runs each test once for every row that the function of the same name with _data adds, and
// a test without one runs once. The hands are built afresh for each row, because a search may
// rewrite the card it finds and would otherwise spoil the next case.
class TestAI : public QObject {
    Q_OBJECT
private slots:
    void findCard_data();
    void findCard();
    void findCardKeepsLastTarget();
    void findCardLowerSlotOnly();
    void findFirstCardIsTheRunOfSearches_data();
    void findFirstCardIsTheRunOfSearches();
    void testInvert_data();
    void testInvert();
    void cardCountAndPlayNothing();
    void endTurnAbove20_data();
    void endTurnAbove20();
    void playCardMarksSlot();
    void standard_data();
    void standard();
    void second_data();
    void second();
    void lookupOrder_data();
    void lookupOrder();
    void secondHelpers();
};

// ---- AI_FindCard ----------------------------------------------------------

void TestAI::findCard_data()
{
    // The target is the change wanted in the row's total, and slot is the place in the hand, 1 to
    // 4, or 0 when no card fits. The last column lists all four codes after the search, since
    // finding a card can rewrite it; 00 marks a played slot.
    QTest::addColumn<L>("row");
    QTest::addColumn<L>("hand");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("slot");
    QTest::addColumn<L>("after");
    QTest::newRow("plus") << L{"no5"} << L{"ps3"} << 3 << 1 << L{"ps3", "00", "00", "00"};
    QTest::newRow("plus wrong value") << L{"no5"} << L{"ps3"} << -3 << 0 << L{"ps3", "00", "00", "00"};
    QTest::newRow("minus signed") << L{"no5"} << L{"ms-3"} << -3 << 1 << L{"ms-3", "00", "00", "00"};
    // The sign is read from the code itself: ms3 has no minus sign and so answers to +3, where
    // ms-3 answers to -3.
    QTest::newRow("minus unsigned reads +3") << L{"no5"} << L{"ms3"} << 3 << 1 << L{"ms3", "00", "00", "00"};
    QTest::newRow("minus unsigned not -3") << L{"no5"} << L{"ms3"} << -3 << 0 << L{"ms3", "00", "00", "00"};
    // A flip card fits either sign and is left showing the one that was asked for, so fp3 becomes
    // fm-3 although nothing has been played yet.
    QTest::newRow("flip to minus") << L{"no5"} << L{"fp3"} << -3 << 1 << L{"fm-3", "00", "00", "00"};
    QTest::newRow("flip stays plus") << L{"no5"} << L{"fp3"} << 3 << 1 << L{"fp3", "00", "00", "00"};
    QTest::newRow("flip unset kind") << L{"no5"} << L{"fl2"} << 2 << 1 << L{"fp2", "00", "00", "00"};
    QTest::newRow("flip wrong value") << L{"no5"} << L{"fp3"} << 4 << 0 << L{"fp3", "00", "00", "00"};
    QTest::newRow("tiebreaker -1") << L{"no5"} << L{"s11"} << -1 << 1 << L{"s1-1", "00", "00", "00"};
    QTest::newRow("tiebreaker 2") << L{"no5"} << L{"s11"} << 2 << 0 << L{"s11", "00", "00", "00"};
    QTest::newRow("one-or-two -2") << L{"no5"} << L{"s51"} << -2 << 1 << L{"s5-2", "00", "00", "00"};
    QTest::newRow("one-or-two 3") << L{"no5"} << L{"s51"} << 3 << 0 << L{"s51", "00", "00", "00"};
    // The double takes the value of the last card in the row, here 7, and its code is rewritten
    // from s299 to s27. The earlier 2 doesn't count.
    QTest::newRow("double last card") << L{"no2", "no7"} << L{"s299"} << 7 << 1 << L{"s27", "00", "00", "00"};
    QTest::newRow("double other value") << L{"no7"} << L{"s299"} << 2 << 0 << L{"s299", "00", "00", "00"};
    // With an inverter as the last card there is nothing to double, so the card fits a target of 0
    // and becomes s20.
    QTest::newRow("double after inverter, 0") << L{"no7", "s300"} << L{"s299"} << 0 << 1 << L{"s20", "00", "00", "00"};
    // An inverter fits the change it would cause: 4 + 2 + 9 is 15, and with the 4 and the 2 turned
    // it is 3, so the target is -12. Unlike a flip card it keeps its code until it is laid.
    QTest::newRow("2&4 effect") << L{"no4", "ps2", "no9"} << L{"s399"} << -12 << 1 << L{"s399", "00", "00", "00"};
    QTest::newRow("2&4 nothing to invert, 0") << L{"no5", "no9"} << L{"s399"} << 0 << 1 << L{"s399", "00", "00", "00"};
    QTest::newRow("3&6 nothing to invert, 0") << L{"no5", "no9"} << L{"s499"} << 0 << 1 << L{"s499", "00", "00", "00"};
    // Turning works in both directions: the 6 loses 12 and the -3 gains 6, which makes -6 in all.
    QTest::newRow("3&6 effect") << L{"no6", "ms-3"} << L{"s499"} << -6 << 1 << L{"s499", "00", "00", "00"};
    // A target of 0 must not match cards that have a value of their own. Only a double or an
    // inverter without effect can answer it.
    QTest::newRow("0 never plus") << L{"no5"} << L{"ps1", "ms-1", "fp1", "s11"} << 0 << 0 << L{"ps1", "ms-1", "fp1", "s11"};
    QTest::newRow("0 never one-or-two") << L{"no5"} << L{"s51"} << 0 << 0 << L{"s51", "00", "00", "00"};
    QTest::newRow("played skipped") << L{"no5"} << L{"00", "ps2"} << 2 << 2 << L{"00", "ps2", "00", "00"};
    // Slots missing from the list are set up as played, and a played slot must not count as a card
    // worth 0.
    QTest::newRow("all played") << L{"no5"} << L{} << 0 << 0 << L{"00", "00", "00", "00"};
}

void TestAI::findCard()
{
    QFETCH(L, row);
    QFETCH(L, hand);
    QFETCH(int, target);
    QFETCH(int, slot);
    QFETCH(L, after);
    MatchModel m;
    layRow(m, true, row);
    setCompHand(m, hand);
    QCOMPARE(int(m.AI_FindCard(static_cast<qint16>(target))), slot);
    QCOMPARE(compHand(m), after);
}

// A rewritten card keeps the sign of the last search that matched it. The failed search for 4 must
// neither restore fp3 nor change anything else, and only the search for 3 turns the card back.
void TestAI::findCardKeepsLastTarget()
{
    MatchModel m;
    setCompHand(m, {"fp3"});
    QCOMPARE(int(m.AI_FindCard(-3)), 1);
    QCOMPARE(m.handCode(true, 1), QStringLiteral("fm-3"));
    QCOMPARE(int(m.AI_FindCard(4)), 0);
    QCOMPARE(m.handCode(true, 1), QStringLiteral("fm-3"));
    QCOMPARE(int(m.AI_FindCard(3)), 1);
    QCOMPARE(m.handCode(true, 1), QStringLiteral("fp3"));
}

// All three cards could give -2, but the search stops at the lowest slot and must leave the other
// two as they were.
void TestAI::findCardLowerSlotOnly()
{
    MatchModel m;
    setCompHand(m, {"fp2", "fp2", "s51"});
    QCOMPARE(int(m.AI_FindCard(-2)), 1);
    QCOMPARE(compHand(m), (L{"fm-2", "fp2", "s51", "00"}));
}

// A run of searches answered at once finds what the searches one by one
// find, with the same rewrite, on either side's hand.
void TestAI::findFirstCardIsTheRunOfSearches_data()
{
    QTest::addColumn<L>("row");
    QTest::addColumn<L>("hand");
    QTest::addColumn<bool>("opp");
    const std::pair<L, L> cases[] = {
        {{"no5"}, {"ps3", "ms-2", "fp4", "s11"}},
        {{"no5"}, {"ms3", "fl2", "s51", "ps6"}},
        {{"no2", "no7"}, {"s299", "fp1", "ps1", "ms-6"}},
        {{"no4", "ps2", "no9"}, {"s399", "s499", "fm-2", "s5-1"}},
        {{"no6", "ms-3", "fp3"}, {"s499", "fp6", "fp6"}},
        {{"no10", "no10", "no3"}, {"00", "ps2", "ms-4"}},
        {{"no5"}, {}},
    };
    // Each case runs for the computer's hand and for the player's, since the two sides reach their
    // cards through different tables.
    for (bool opp : {true, false})
        for (const auto& [row, hand] : cases)
            QTest::addRow("%s %s", opp ? "computer" : "player", qPrintable(hand.join(u' ')))
                << row << hand << opp;
}

void TestAI::findFirstCardIsTheRunOfSearches()
{
    QFETCH(L, row);
    QFETCH(L, hand);
    QFETCH(bool, opp);
    struct Run {
        int from, to, step;
    };
    // The runs go up and down, cover a single value, and reach beyond the range of -24 to 20.
    // Those from 5 to 2 by 1 and from -12 to 0 by -1 start already past their end, where both ways
    // must still agree.
    const Run runs[] = {{20, -24, -1}, {-24, 20, 1}, {-6, 6, 1}, {6, -6, -1}, {2, 2, 1},
                        {5, 2, 1},     {-12, 0, -1}, {0, -30, -1}, {-40, -7, 1}};
    auto setUp = [&](MatchModel& m) {
        layRow(m, opp, row);
        // An unused slot is a played card on the computer's side but an empty card on the
        // player's.
        for (int i = 1; i <= 4; ++i)
            m.setHandCard(opp, i, i <= hand.size() ? Card::fromCode(hand[i - 1]) : (opp ? Card::played() : Card()));
    };
    auto handOf = [&](const MatchModel& m) {
        L out;
        for (int i = 1; i <= 4; ++i)
            out << m.handCode(opp, i);
        return out;
    };
    // Both models are new for each run, because the searches of the run before may have flipped
    // cards in the hand.
    for (const Run& r : runs) {
        MatchModel fast, slow;
        setUp(fast);
        setUp(slow);
        PlayerSeat fastSeat(fast), slowSeat(slow);
        // The model itself is the computer's table, while the player's cards are reached through a
        // PlayerSeat on the same model.
        AITable& fastTable = opp ? static_cast<AITable&>(fast) : fastSeat;
        RecordingTable oneByOne(opp ? static_cast<AITable&>(slow) : slowSeat); // the searches one by one
        const QString what = QStringLiteral("run %1 to %2").arg(r.from).arg(r.to);
        qint16 hitFast = 99, hitSlow = 99;
        const int a = fastTable.AI_FindFirstCard(qint16(r.from), qint16(r.to), r.step, hitFast);
        const int b = oneByOne.AI_FindFirstCard(qint16(r.from), qint16(r.to), r.step, hitSlow);
        QVERIFY2(a == b, qPrintable(what));
        // The value found means something only when a card was found, so it isn't compared for a
        // run without a hit. The hands are compared in both cases, as a search that finds nothing
        // must not leave a different rewrite behind.
        if (b)
            QVERIFY2(hitFast == hitSlow, qPrintable(what));
        QVERIFY2(handOf(fast) == handOf(slow), qPrintable(what + QStringLiteral(": ") + handOf(fast).join(u' ')
                                                          + QStringLiteral(" against ") + handOf(slow).join(u' ')));
    }
}

// ---- AI_TestInvert, counts, play, end of turn -----------------------------

void TestAI::testInvert_data()
{
    QTest::addColumn<L>("row");
    QTest::addColumn<int>("n1");
    QTest::addColumn<int>("n2");
    QTest::addColumn<int>("result");
    QTest::newRow("nothing to invert") << L{"no5", "no9"} << 2 << 4 << 14;
    // The result is the new total and not the change: 4 + 2 + 10 + 6 is 22, and with the 4 and the
    // 2 turned it is 10. In the next row 6 - 3 + 9 becomes -6 + 3 + 9, which is 6.
    QTest::newRow("no4 ps2 at 22") << L{"no4", "ps2", "no10", "no6"} << 2 << 4 << 10;
    QTest::newRow("3&6 with minus") << L{"no6", "ms-3", "no9"} << 3 << 6 << 6;
    QTest::newRow("counts specials too") << L{"no9", "s52", "s24"} << 2 << 4 << 3; // 15 - 4 - 8
}

void TestAI::testInvert()
{
    QFETCH(L, row);
    QFETCH(int, n1);
    QFETCH(int, n2);
    QFETCH(int, result);
    MatchModel m;
    layRow(m, true, row);
    QCOMPARE(int(m.AI_TestInvert(static_cast<quint8>(n1), static_cast<quint8>(n2))), result);
    QCOMPARE(m.total(true), m.GetTableTotal(true)); // nothing changed
}

void TestAI::cardCountAndPlayNothing()
{
    MatchModel m;
    setCompHand(m, {"ps1", "00", "ms-2"});
    QCOMPARE(int(m.AI_CardCount()), 2);
    setCompHand(m, {});
    QCOMPARE(int(m.AI_CardCount()), 0);
    // The hand is all played here, so even a target of 0 must find nothing.
    for (int t = -24; t <= 20; ++t)
        QCOMPARE(int(m.AI_FindCard(static_cast<qint16>(t))), 0);

    struct View : MatchView {
        QStringList events;
        bool pause(int ms) override { events << QStringLiteral("pause %1").arg(ms); return true; }
        void sound(const char* s) override { events << QString::fromLatin1(s); }
    } view;
    m.setView(&view);
    setCompHand(m, {"ps1"});
    // Slot 0 is what a failed search returns. Playing it has to do nothing at all, with no sound,
    // no pause and no card in the row, while slot 1 afterwards gives the sound first and then the
    // pause.
    m.AI_PlayCard(0);
    QVERIFY(view.events.isEmpty());
    QCOMPARE(m.rowCount(true), 0);
    m.AI_PlayCard(1);
    QCOMPARE(view.events, (L{"playcard", "pause 175"}));
}

void TestAI::endTurnAbove20_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("bothStand");
    QTest::newRow("21") << 21 << true;
    QTest::newRow("20") << 20 << false;
}

void TestAI::endTurnAbove20()
{
    QFETCH(int, total);
    QFETCH(bool, bothStand);
    // Ending the turn and standing must lead to the same result above 20: both sides then count as
    // standing. At 20 only AI_Stand sets the computer's flag, and the turn passes to the player
    // either way.
    for (bool stand : {false, true}) {
        MatchModel m;
        layTotal(m, true, total);
        layTotal(m, false, 12);
        if (stand)
            m.AI_Stand();
        else
            m.AI_EndTurn();
        QCOMPARE(m.youStand(), bothStand);
        QCOMPARE(m.oppStand(), bothStand || stand);
        // Above 20 the set is judged at once: the player wins it.
        QCOMPARE(int(m.turn()), bothStand ? int(TurnYouWin) : int(TurnYours));
    }
}

// The double is laid as s26 because the last card is a 6, which brings the total to 12. Its slot
// turns to 00 and the cards behind it don't move up, so slot numbers found earlier stay valid.
void TestAI::playCardMarksSlot()
{
    MatchModel m;
    layRow(m, true, {"no6"});
    setCompHand(m, {"ps1", "s299", "ms-2", "fp4"});
    m.AI_PlayCard(2);
    QCOMPARE(rowCodes(m, true), (L{"no6", "s26"}));
    QCOMPARE(compHand(m), (L{"ps1", "00", "ms-2", "fp4"}));
    QCOMPARE(m.total(true), 12);
    QCOMPARE(int(m.AI_CardCount()), 3);
}

// ---- the strategies ---------------------------------------------------------

namespace {

void addStrategyColumns()
{
    QTest::addColumn<L>("row");        // the computer's row, this turn's draw included
    QTest::addColumn<L>("hand");       // the computer's hand, slots 1..4 (missing = played)
    QTest::addColumn<int>("o");        // the player's total
    QTest::addColumn<int>("uWins");    // the player's marks
    QTest::addColumn<bool>("uStand");  // the player stands
    QTest::addColumn<L>("laid");       // cards laid by the strategy, final codes
    QTest::addColumn<L>("handAfter");
    QTest::addColumn<QString>("action");
}

// Shared by both strategies. QFETCH reads the row of the test that is running, so it works from
// this helper as long as that test's data function used addStrategyColumns.
void runStrategy(clsAIStrategy& ai)
{
    QFETCH(L, row);
    QFETCH(L, hand);
    QFETCH(int, o);
    QFETCH(int, uWins);
    QFETCH(bool, uStand);
    QFETCH(L, laid);
    QFETCH(L, handAfter);
    QFETCH(QString, action);
    MatchModel m;
    layRow(m, true, row);
    layTotal(m, false, o);
    setCompHand(m, hand);
    m.setMarks(uWins, 0);
    m.setStands(uStand, false);
    RecordingTable rec(m);
    runAI(ai, m, rec);
    // Cutting off the cards that were there at the start leaves what the strategy laid. A change
    // an inverter makes to the earlier cards is therefore not compared here.
    QCOMPARE(rowCodes(m, true).mid(row.size()), laid);
    QCOMPARE(compHand(m), handAfter);
    // A strategy must finish its turn with exactly one stand or end of turn. The count is tested
    // apart from the action, which names only one ending.
    QCOMPARE(rec.endings, 1);
    QCOMPARE(rec.action, action);
    QVERIFY(m.rowCount(true) <= 9);
}

} // namespace

void TestAI::standard_data()
{
    addStrategyColumns();
    // Nine cards fill the row, so the computer has to stand on 18 although ps2 would make 20. The
    // row of eight is at 16 and has room for just one more card.
    const L nine2 {"no2", "no2", "no2", "no2", "no2", "no2", "no2", "no2", "no2"};
    const L eight2 {"no2", "no2", "no2", "no2", "no2", "no2", "no2", "no2"};
    QTest::newRow("20: stand") << L{"no10", "no10"} << L{"ps1", "ms-2"} << 15 << 0 << false << L{} << L{"ps1", "ms-2", "00", "00"} << "Stand";
    QTest::newRow("nine cards: stand") << nine2 << L{"ps2"} << 19 << 0 << false << L{} << L{"ps2", "00", "00", "00"} << "Stand";
    QTest::newRow("8, full hand: end turn") << L{"no8"} << L{"ps1", "ps2", "ms-3", "fp4"} << 12 << 0 << false << L{} << L{"ps1", "ps2", "ms-3", "fp4"} << "EndTurn";
    QTest::newRow("empty hand 18 vs 16: stand") << L{"no10", "no8"} << L{} << 16 << 0 << false << L{} << L{"00", "00", "00", "00"} << "Stand";
    // Both cards would bring 19 to 20, but against a player who stands on 20 the tiebreaker is
    // laid and the ps1 kept. At 21 the same card is turned to -1.
    QTest::newRow("19 vs stood 20: tiebreaker") << L{"no10", "no9"} << L{"ps1", "s11"} << 20 << 0 << true << L{"s11"} << L{"ps1", "00", "00", "00"} << "Stand";
    QTest::newRow("21 vs stood 20: tiebreaker -1") << L{"no10", "no10", "no1"} << L{"ms-1", "s11"} << 20 << 0 << true << L{"s1-1"} << L{"ms-1", "00", "00", "00"} << "Stand";
    QTest::newRow("23 with ms-3: to 20") << L{"no10", "no10", "no3"} << L{"ms-3"} << 18 << 0 << false << L{"ms-3"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("23 with fp3: flip to minus") << L{"no10", "no10", "no3"} << L{"fp3"} << 18 << 0 << false << L{"fm-3"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("18 with s51: two") << L{"no10", "no8"} << L{"s51"} << 18 << 0 << false << L{"s52"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("15 with double of 5") << L{"no10", "no5"} << L{"s299"} << 18 << 0 << false << L{"s25"} << L{"00", "00", "00", "00"} << "Stand";
    // The card makes 19, which loses to the 20 the player stands on, so the computer lays it and
    // ends its turn to draw again instead of standing. It does so only when the player has two
    // marks; the next row is the same with one.
    QTest::newRow("23 vs 20, ms-4, uWins 2: end turn at 19") << L{"no10", "no10", "no3"} << L{"ms-4"} << 20 << 2 << true << L{"ms-4"} << L{"00", "00", "00", "00"} << "EndTurn";
    // Nothing may be played, and the final rule stands on 23 against a standing player.
    QTest::newRow("23 vs 20, ms-4, uWins 1: stands above 20") << L{"no10", "no10", "no3"} << L{"ms-4"} << 20 << 1 << true << L{} << L{"ms-4", "00", "00", "00"} << "Stand";
    QTest::newRow("23 vs stood 18, ms-4") << L{"no10", "no10", "no3"} << L{"ms-4"} << 18 << 0 << true << L{"ms-4"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("23 vs 18, ms-4") << L{"no10", "no10", "no3"} << L{"ms-4"} << 18 << 0 << false << L{"ms-4"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("eight cards at 16: ninth -1") << eight2 << L{"ps2", "ms-1"} << 18 << 0 << false << L{"ms-1"} << L{"ps2", "00", "00", "00"} << "Stand";
    // Turning both 4s and the 2 takes the row from 18 to -2. With so low a total the computer ends
    // its turn and goes on drawing, and the inverter lies in the row as s300.
    QTest::newRow("five cards at 18: 2&4 inverter") << L{"no4", "no4", "no2", "no5", "no3"} << L{"s399"} << 16 << 0 << false << L{"s300"} << L{"00", "00", "00", "00"} << "EndTurn";
    QTest::newRow("five cards at 18: 3&6 inverter") << L{"no3", "no6", "no2", "no5", "no2"} << L{"s499"} << 16 << 0 << false << L{"s400"} << L{"00", "00", "00", "00"} << "EndTurn";
    // The inverter's limit is floor(0.3 * t), inclusive: 6 at 22 and at 23.
    QTest::newRow("22, 2&4 predicts 6: at the limit, played") << L{"no4", "no4", "no10", "no1", "no3"} << L{"s399"} << 18 << 0 << false << L{"s300"} << L{"00", "00", "00", "00"} << "EndTurn";
    // Here 4 + 4 + 9 + 3 + 3 is 23 and turning the 4s leaves 7. The limit is floor(6.9), so 6, and
    // the inverter stays in the hand.
    QTest::newRow("23, 2&4 predicts 7: above the limit, kept") << L{"no4", "no4", "no9", "no3", "no3"} << L{"s399"} << 18 << 0 << false << L{} << L{"s399", "00", "00", "00"} << "EndTurn";
    QTest::newRow("uWins 0, 17 vs 15, ps2: end turn") << L{"no10", "no7"} << L{"ps2"} << 15 << 0 << false << L{} << L{"ps2", "00", "00", "00"} << "EndTurn";
    // With one mark for the player the computer settles for 17 + 2 = 19, where the row before,
    // with no marks, draws on. In the next row the ms-5 in the hand is enough to make it draw on
    // again.
    QTest::newRow("uWins 1, 17 vs 15, ps2: settle at 19") << L{"no10", "no7"} << L{"ps2"} << 15 << 1 << false << L{"ps2"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("uWins 1, 17 vs 15, big minus held") << L{"no10", "no7"} << L{"ps2", "ms-5"} << 15 << 1 << false << L{} << L{"ps2", "ms-5", "00", "00"} << "EndTurn";
    QTest::newRow("19 vs 18, uWins 1: stand") << L{"no10", "no9"} << L{"ps2", "ps3"} << 18 << 1 << false << L{} << L{"ps2", "ps3", "00", "00"} << "Stand";
    // Only the player's marks differ from the row before: with two of them, 19 against 18 is no
    // longer enough to stand on.
    QTest::newRow("19 vs 18, uWins 2: end turn") << L{"no10", "no9"} << L{"ps2", "ps3"} << 18 << 2 << false << L{} << L{"ps2", "ps3", "00", "00"} << "EndTurn";
    QTest::newRow("17 vs stood 18: tie with tiebreaker") << L{"no10", "no7"} << L{"s1-1"} << 18 << 0 << true << L{"s11"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("19 with only an inverter: not settled by it") << L{"no10", "no9"} << L{"s399"} << 10 << 1 << false << L{} << L{"s399", "00", "00", "00"} << "Stand";
    QTest::newRow("17 vs stood 16: beat him") << L{"no10", "no7"} << L{"ps1"} << 16 << 0 << true << L{} << L{"ps1", "00", "00", "00"} << "Stand";
    QTest::newRow("16 vs stood 17: pass by one") << L{"no10", "no6"} << L{"ps2", "ps3"} << 17 << 0 << true << L{"ps2"} << L{"00", "ps3", "00", "00"} << "Stand";
    // No card is laid, yet the hand changes: a search for -5 found the flip card and left it as
    // fm-5. The hand has to be compared even when nothing was played.
    QTest::newRow("flip rewritten by an unplayed search") << L{"no10", "no7"} << L{"fp5"} << 18 << 0 << false << L{} << L{"fm-5", "00", "00", "00"} << "EndTurn";
}

void TestAI::standard()
{
    clsAI_Normal ai;
    runStrategy(ai);
}

void TestAI::second_data()
{
    addStrategyColumns();
    const L nine2 {"no2", "no2", "no2", "no2", "no2", "no2", "no2", "no2", "no2"};
    QTest::newRow("16, ps4: 20") << L{"no10", "no6"} << L{"ps4"} << 12 << 0 << false << L{"ps4"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("15 vs 17: ps4 to 19") << L{"no10", "no5"} << L{"ps4", "ms-3"} << 17 << 0 << false << L{"ps4"} << L{"00", "ms-3", "00", "00"} << "Stand";
    // Neither 15 + 4 nor 15 - 3 reaches the 20 the player stands on, so both cards are kept for a
    // later turn.
    QTest::newRow("15 vs stood 20: nothing") << L{"no10", "no5"} << L{"ps4", "ms-3"} << 20 << 0 << true << L{} << L{"ps4", "ms-3", "00", "00"} << "EndTurn";
    QTest::newRow("17 vs 18, empty hand") << L{"no10", "no7"} << L{} << 18 << 0 << false << L{} << L{"00", "00", "00", "00"} << "EndTurn";
    QTest::newRow("18 vs 18, ms-1") << L{"no10", "no8"} << L{"ms-1"} << 18 << 0 << false << L{} << L{"ms-1", "00", "00", "00"} << "Stand";
    QTest::newRow("22 vs 19, ms-3") << L{"no10", "no10", "no2"} << L{"ms-3"} << 19 << 0 << false << L{"ms-3"} << L{"00", "00", "00", "00"} << "Stand";
    // 25 - 2 is still above 20, so the card would be wasted and is kept. In the next row ms-6
    // brings 25 down to 19 and is laid.
    QTest::newRow("25 vs 19, uWins 1, ms-2") << L{"no10", "no10", "no5"} << L{"ms-2"} << 19 << 1 << false << L{} << L{"ms-2", "00", "00", "00"} << "EndTurn";
    QTest::newRow("25 vs 16, ms-6") << L{"no10", "no10", "no5"} << L{"ms-6"} << 16 << 0 << false << L{"ms-6"} << L{"00", "00", "00", "00"} << "Stand";
    QTest::newRow("nine cards") << nine2 << L{"ps2"} << 19 << 0 << false << L{} << L{"ps2", "00", "00", "00"} << "Stand";
    // Of the totals in reach only 23 - 5 = 18 is 20 or less. It beats 16, so the flip card is laid
    // as a minus.
    QTest::newRow("23 vs 16: best 18 by fp5, then stand") << L{"no10", "no10", "no3"} << L{"fp5"} << 16 << 0 << false << L{"fm-5"} << L{"00", "00", "00", "00"} << "Stand";
    // 19 doesn't beat the standing 20, but the player has two marks and staying above 20 would end
    // the match. The card is laid to get back under 20, and the turn ends without a stand.
    QTest::newRow("22 vs stood 20, uWins 2: back under 20") << L{"no10", "no10", "no2"} << L{"ms-3"} << 20 << 2 << true << L{"ms-3"} << L{"00", "00", "00", "00"} << "EndTurn";
    QTest::newRow("27, ms-6 cannot reach 20") << L{"no10", "no10", "no6", "no1"} << L{"ms-6"} << 19 << 2 << false << L{} << L{"ms-6", "00", "00", "00"} << "EndTurn";
    // The inverter counts the one-or-two card in its prediction but does not
    // turn it: the ninth card leaves 22 and the computer takes no tenth.
    QTest::newRow("nine after an inverter: no tenth card")
        << L{"no10", "no5", "s52", "no1", "no1", "no1", "no1", "no1"} << L{"ms-6", "s399"} << 17 << 0 << false
        << L{"s300"} << L{"ms-6", "00", "00", "00"} << "Stand";
}

void TestAI::second()
{
    clsAI_Q2 ai;
    runStrategy(ai);
}

void TestAI::lookupOrder_data()
{
    // The log holds each call with its arguments and result, so Find(4)=1 means that a change of 4
    // was found in slot 1. Order matters because searches rewrite cards: a strategy could make the
    // same move with other lookups and still leave another hand behind.
    QTest::addColumn<QString>("strategy");
    QTest::addColumn<L>("row");
    QTest::addColumn<L>("hand");
    QTest::addColumn<int>("o");
    QTest::addColumn<int>("uWins");
    QTest::addColumn<bool>("uStand");
    QTest::addColumn<L>("log");
    // Every search of the settle-at-19 rule is made although -5 is found.
    QTest::newRow("standard settle at 19")
        << "standard" << L{"no10", "no7"} << L{"ps2", "ms-5"} << 15 << 1 << false
        << L{"CardCount=2", "Find(3)=0", "Type(s1)=0", "Find(-6)=0", "Find(-5)=2", "Find(-4)=0", "Find(2)=1", "EndTurn"};
    // Find(1) already offers the ps1 that makes 20, but the tiebreaker in slot 2 is preferred. Its
    // code is set to s11 before it is played, so that it counts as +1.
    QTest::newRow("standard tiebreaker to 20")
        << "standard" << L{"no10", "no9"} << L{"ps1", "s11"} << 20 << 0 << true
        << L{"CardCount=2", "Find(1)=1", "Type(s1)=2", "Type(s1)=2", "Set(2,s11)", "Play(2)", "Stand"};
    // Inverting 2 and 4 would give -2, but that card isn't in the hand. The other inverter is
    // there, but its 12 is above the limit of floor(0.3 * 18) = 5, so it isn't played. It answers
    // Find(-6) later, since turning the 3 changes the total by -6.
    QTest::newRow("standard inverters")
        << "standard" << L{"no4", "no4", "no2", "no5", "no3"} << L{"ps1", "s499"} << 16 << 0 << false
        << L{"CardCount=2", "Invert(2,4)=-2", "Type(s3)=0", "Invert(3,6)=12", "Type(s4)=2", "Find(2)=0",
             "Type(s1)=0", "Find(-6)=2", "Find(-5)=0", "Find(-4)=0", "Find(1)=1", "EndTurn"};
    // From 15 the search goes down from 20: a change of 5 isn't found, 4 is, so 19 is the best
    // total. Find(-39) asks whether -24 can be reached, and the second Find(4) fetches the slot to
    // play.
    QTest::newRow("second: best 19, lowest unreachable")
        << "second" << L{"no10", "no5"} << L{"ps4", "ms-3"} << 17 << 0 << false
        << L{"Find(5)=0", "Find(4)=1", "Find(-39)=0", "Find(4)=1", "Play(1)", "Stand"};
    // From 17 no card gives 20, 19 or 18. The last search is for a change of 0, which is the
    // present total, and it counts as reached although no slot is found.
    QTest::newRow("second: current total is best")
        << "second" << L{"no10", "no7"} << L{"ps4"} << 18 << 0 << false
        << L{"Find(3)=0", "Find(2)=0", "Find(1)=0", "Find(0)=0", "EndTurn"};
}

void TestAI::lookupOrder()
{
    QFETCH(QString, strategy);
    QFETCH(L, row);
    QFETCH(L, hand);
    QFETCH(int, o);
    QFETCH(int, uWins);
    QFETCH(bool, uStand);
    QFETCH(L, log);
    MatchModel m;
    layRow(m, true, row);
    layTotal(m, false, o);
    setCompHand(m, hand);
    m.setMarks(uWins, 0);
    m.setStands(uStand, false);
    RecordingTable rec(m);
    clsAI_Normal normal;
    clsAI_Q2 q2;
    if (strategy == QLatin1String("standard"))
        runAI(normal, m, rec);
    else
        runAI(q2, m, rec);
    QCOMPARE(rec.log, log);
}

// Calls the two helpers of the second strategy directly, so the table has to be set by hand first.
// With 25 in the row and only ms-2, the reachable totals are 25 and 23, both above 20, and the
// best total comes back as -25.
void TestAI::secondHelpers()
{
    MatchModel m;
    clsAI_Q2 ai;
    ai.setTable(&m);
    layRow(m, true, {"no10", "no10", "no5"});
    setCompHand(m, {"ms-2"});
    QCOMPARE(int(ai.FindBestTotal(25)), -25);
    QCOMPARE(int(ai.FindLowestUnreachable(-30)), -24);
    QCOMPARE(int(ai.FindLowestUnreachable(15)), -24);
    // A double whose last card is -24 - t... any total reachable from -24 up:
    MatchModel m2;
    // The strategy keeps a pointer to its table, so it must be moved to the second model before
    // the helpers are called again.
    ai.setTable(&m2);
    setCompHand(m2, {"s51"});
    // From -23 every step -24 .. -23 is reachable? -24 needs -1 (s5-1), -23 needs 0 (no).
    layRow(m2, true, {"no-10", "no-10", "no-3"});
    QCOMPARE(int(ai.FindLowestUnreachable(-23)), -23);
    // The search for -1 succeeded and rewrote the card, and the failed search for 0 after it
    // didn't undo that.
    QCOMPARE(m2.handCode(true, 1), QStringLiteral("s5-1"));
}

// The guiless main sets up a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestAI)
#include "tst_ai.moc"
