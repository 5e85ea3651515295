// Card play on the table rows: laying, the double, the two inverters, totals,
// the nine-card limit and the main-deck draw.
#include "match/MatchModel.h"
#include "platform/Random.h"

#include <QtTest>

using namespace match;

namespace {

// Shorthand for card literals in the tests below.
Card C(const char* code) { return Card::fromCode(QString::fromLatin1(code)); }

// Reads one side's row from left to right. Row positions count from 1, so the loop includes
// rowCount() itself.
QStringList rowCodes(const MatchModel& m, bool opp)
{
    QStringList out;
    for (int i = 1; i <= m.rowCount(opp); ++i)
        out << m.rowCode(opp, i);
    return out;
}

} // namespace

// Every test works on its own MatchModel with no view attached, so the card rules are checked
// without a sequencer, timer or table. The random source is the one global thing touched, and the
// tests that set it also clear it.
class TestCardPlay : public QObject {
    Q_OBJECT
private slots:
    void codesRoundTrip_data();
    void codesRoundTrip();
    void playCard_data();
    void playCard();
    void inverterTwice();
    void rowNeverHoldsTen();
    void drawSkipsUsedValues_data();
    void drawSkipsUsedValues();
    void deductIgnoresOutOfRange();
    void drawWithEveryValueUsedUp();
};

// The sign of a value comes from the kind and the number together. "ms3" and "ms-3" both count -3,
// while "mi3", the inverted minus card, counts +3.
void TestCardPlay::codesRoundTrip_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("value");
    QTest::newRow("ms3") << "ms3" << -3;
    QTest::newRow("ms-3") << "ms-3" << -3;
    QTest::newRow("mi3") << "mi3" << 3;
    QTest::newRow("no-5") << "no-5" << -5;
    // The 99 is what an unplayed double carries. PlayCard() replaces it with the value of the card
    // before it, as the double rows of playCard_data show.
    QTest::newRow("s299") << "s299" << 99;
    QTest::newRow("s300") << "s300" << 0;
    QTest::newRow("s400") << "s400" << 0;
    QTest::newRow("s1-1") << "s1-1" << -1;
    QTest::newRow("s2-3") << "s2-3" << -3;
    QTest::newRow("fm-3") << "fm-3" << -3;
    QTest::newRow("fm3") << "fm3" << -3;
    QTest::newRow("fj2") << "fj2" << 2;
    QTest::newRow("fi2") << "fi2" << -2;
    QTest::newRow("pi2") << "pi2" << -2;
    // This code and the three after it all count 0, yet they must stay distinct: none may be
    // turned into another on the way back to text.
    QTest::newRow("played") << "00" << 0;
    QTest::newRow("unset") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("un") << "un" << 0;
    QTest::newRow("unknown kind") << "zz7" << 7;
}

// The text has to come back exactly as it went in, including whether a minus was written out. A
// card that kept nothing but its value would turn "ms3" into "ms-3" or the reverse.
void TestCardPlay::codesRoundTrip()
{
    QFETCH(QString, code);
    QFETCH(int, value);
    const Card c = Card::fromCode(code);
    QCOMPARE(c.code(), code);
    QCOMPARE(c.value(), value);
}

// Each row gives the cards already lying there, the card played, the resulting codes and their
// sum. The inverters remain in the row as "s300" or "s400" and count 0.
void TestCardPlay::playCard_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("total");
    using L = QStringList;
    QTest::newRow("plus") << L{"no5"} << "ps3" << L{"no5", "ps3"} << 8;
    QTest::newRow("minus signed") << L{"no5"} << "ms-3" << L{"no5", "ms-3"} << 2;
    QTest::newRow("minus unsigned") << L{"no5"} << "ms3" << L{"no5", "ms3"} << 2;
    QTest::newRow("flip plus") << L{"no5"} << "fp2" << L{"no5", "fp2"} << 7;
    QTest::newRow("flip minus") << L{"no5"} << "fm2" << L{"no5", "fm2"} << 3;
    QTest::newRow("tiebreaker minus") << L{"no5"} << "s1-1" << L{"no5", "s1-1"} << 4;
    QTest::newRow("one-or-two") << L{"no5"} << "s5-2" << L{"no5", "s5-2"} << 3;
    // The double copies the value of the last card, sign included, and not the row's total: 9 - 3
    // - 3 = 3.
    QTest::newRow("double after minus") << L{"no9", "ms3"} << "s299" << L{"no9", "ms3", "s2-3"} << 3;
    QTest::newRow("double after inverted main") << L{"no-5"} << "s299" << L{"no-5", "s2-5"} << -10;
    QTest::newRow("double on empty row") << L{} << "s299" << L{"s20"} << 0;
    // A double whose value is already filled in keeps it. The 4 stays although a 9 lies before it,
    // so the total is 13 and not 18.
    QTest::newRow("double already set") << L{"no9"} << "s24" << L{"no9", "s24"} << 13;
    // The inverter turns 2s and 4s of the main, plus, minus and flip kinds. Here no4 becomes -4
    // and ps2 becomes pi2, worth -2, while the one-or-two card keeps its +2: -4 - 2 + 2 = -4.
    QTest::newRow("2&4 mixed") << L{"no4", "ps2", "s52"} << "s399" << L{"no-4", "pi2", "s52", "s300"} << -4;
    QTest::newRow("2&4 minus and flip") << L{"ms4", "fm-2"} << "s399" << L{"mi4", "fj2", "s300"} << 6;
    // Inverted kinds turn back into their originals rather than into some third form: 2 - 4 + 2 -
    // 4 = -4.
    QTest::newRow("2&4 back") << L{"pi2", "mi4", "fi2", "fj4"} << "s399" << L{"ps2", "ms4", "fp2", "fm4", "s300"} << -4;
    // Special cards are left alone even when they are worth 2 or 4, and the 3 does not belong to
    // this inverter: 1 + 4 + 2 + 3 = 10.
    QTest::newRow("2&4 leaves specials") << L{"s11", "s24", "s52", "no3"} << "s399" << L{"s11", "s24", "s52", "no3", "s300"} << 10;
    QTest::newRow("3&6 after 3&6") << L{"no-6", "s400"} << "s499" << L{"no6", "s400", "s400"} << 6;
    // Both 6 and 3 are turned, the minus card becomes +3 and the 2 stays: -6 - 3 + 3 + 2 = -4.
    QTest::newRow("3&6") << L{"no6", "no3", "ms-3", "no2"} << "s499" << L{"no-6", "no-3", "mi3", "no2", "s400"} << -4;
    QTest::newRow("inverter nothing to turn") << L{"no5"} << "s499" << L{"no5", "s400"} << 5;
}

void TestCardPlay::playCard()
{
    QFETCH(QStringList, row);
    QFETCH(QString, card);
    QFETCH(QStringList, after);
    QFETCH(int, total);
    // The same case runs for both sides, since the rules must not depend on whose row it is.
    for (bool opp : {false, true}) {
        MatchModel m;
        // LoadNextCard() lays a card as it is, without its effect. That is why a row can start
        // with an "s400" that does not turn the cards before it; PlayCard() is what applies
        // effects.
        for (const QString& c : row)
            QVERIFY(m.LoadNextCard(Card::fromCode(c), opp));
        QVERIFY(m.PlayCard(Card::fromCode(card), opp));
        QCOMPARE(rowCodes(m, opp), after);
        QCOMPARE(m.total(opp), total);
        QCOMPARE(m.GetTableTotal(opp), total);
        // A card must not reach across the table: the other side's row stays empty.
        QCOMPARE(m.rowCount(!opp), 0);
    }
}

// The second inverter undoes the first, so the 6 goes to -6 and back. Both stay in the row and
// take up places, adding 0 to the total.
void TestCardPlay::inverterTwice()
{
    MatchModel m;
    m.LoadNextCard(C("no6"), false);
    m.PlayCard(C("s499"), false);
    QCOMPARE(m.rowCode(false, 1), QStringLiteral("no-6"));
    m.PlayCard(C("s499"), false);
    QCOMPARE(rowCodes(m, false), (QStringList{"no6", "s400", "s400"}));
    QCOMPARE(m.total(false), 6);
}

// The limit of nine holds for both ways of laying a card. A refused call returns false and leaves
// count and total as they were.
void TestCardPlay::rowNeverHoldsTen()
{
    MatchModel m;
    for (int i = 0; i < 9; ++i)
        QVERIFY(m.LoadNextCard(C("no1"), true));
    QVERIFY(!m.LoadNextCard(C("no1"), true));
    QVERIFY(!m.PlayCard(C("s399"), true));
    QCOMPARE(m.rowCount(true), 9);
    QCOMPARE(m.total(true), 9);
}

// The random number picks among the values that are still free, in ascending order: the position
// is the whole part of rnd times the number of free values, plus one. With nothing used, 0.65 * 10
// = 6.5 gives the seventh value, 7.
void TestCardPlay::drawSkipsUsedValues_data()
{
    QTest::addColumn<QList<int>>("used");   // values drawn four times already
    QTest::addColumn<double>("rnd");
    QTest::addColumn<int>("value");
    QTest::newRow("nothing used, low") << QList<int>{} << 0.0 << 1;
    QTest::newRow("nothing used, high") << QList<int>{} << 0.99 << 10;
    QTest::newRow("nothing used, middle") << QList<int>{} << 0.65 << 7;
    QTest::newRow("sevens used") << QList<int>{7} << 0.75 << 8;   // 0.75 * 9 = 6.75: the seventh free value
    QTest::newRow("all but ten used") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0.0 << 10;
    QTest::newRow("all but ten used, high") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0.999 << 10;
    QTest::newRow("only one left") << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10} << 0.5 << 1;
    // Seven values are free: 2, 3, 4, 6, 7, 8 and 9. 0.99 * 7 = 6.93 selects the seventh of them,
    // which is 9.
    QTest::newRow("ends and middle used") << QList<int>{1, 5, 10} << 0.99 << 9;
}

void TestCardPlay::drawSkipsUsedValues()
{
    QFETCH(QList<int>, used);
    QFETCH(double, rnd);
    QFETCH(int, value);
    MatchModel m;
    // A value is used up after four deductions, so each listed value is deducted four times.
    for (int v : used)
        for (int k = 0; k < 4; ++k)
            m.DeductDrawCard(v);
    platform::ScriptedRandom script({rnd});
    platform::SetRandomSource(&script);
    const Card c = m.DrawMainCard();
    // The source is global and script is a local, so it is unhooked before the checks. A failing
    // QCOMPARE returns at once and would otherwise leave a pointer to a dead object behind.
    platform::SetRandomSource(nullptr);
    QCOMPARE(c.code(), QStringLiteral("no%1").arg(value));
    // The chosen value had not been drawn before, so a count of 1 shows that DrawMainCard()
    // records its own draw. The caller must not deduct it again.
    QCOMPARE(int(m.drawCount(value)), 1);
    QCOMPARE(script.used(), std::size_t(1)); // one draw, never a redraw
}

// Values outside 1 to 10 are dropped without touching any counter. The valid 10 at the end shows
// that the upper bound itself is still counted.
void TestCardPlay::deductIgnoresOutOfRange()
{
    MatchModel m;
    m.DeductDrawCard(0);
    m.DeductDrawCard(11);
    m.DeductDrawCard(-3);
    for (int v = 1; v <= 10; ++v)
        QCOMPARE(int(m.drawCount(v)), 0);
    m.DeductDrawCard(10);
    QCOMPARE(int(m.drawCount(10)), 1);
}

void TestCardPlay::drawWithEveryValueUsedUp()
{
    // Cannot happen in a set (eighteen draws at most), but a draw must still end.
    MatchModel m;
    for (int v = 1; v <= 10; ++v)
        for (int k = 0; k < 4; ++k)
            m.DeductDrawCard(v);
    // With no value left the draw behaves as if all ten were free: 0.35 * 10 = 3.5 picks the
    // fourth value, 4.
    platform::ScriptedRandom script({0.35});
    platform::SetRandomSource(&script);
    const Card c = m.DrawMainCard();
    platform::SetRandomSource(nullptr);
    QCOMPARE(c.kind, Kind::No);
    QCOMPARE(int(c.num), 4);
}

// The model needs no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCardPlay)
#include "tst_cardplay.moc"
