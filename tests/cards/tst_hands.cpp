// Dealing the hands under a scripted random source: the player's codes as
// dealt, the computer's fixed decks by name, the sort, "Yourself" and the
// campaign counter.
#include "cards/Hands.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Random.h"

#include <QtTest>

using L = QStringList;

namespace {

// Rnd values that draw the given deck slots (1..10) in turn.
std::vector<double> drawing(std::initializer_list<int> picked)
{
    // Slot s becomes a value just inside its tenth: slot 4 gives 0.31, and 0.31 * 10 cut to 3,
    // plus 1, is 4 again. The extra 0.01 keeps rounding from dropping a value into the slot below.
    std::vector<double> v;
    for (int s : picked)
        v.push_back((s - 1) / 10.0 + 0.01);
    return v;
}

// Slots count from 1 and both ends are included.
L codesOf(const clsDeckArray& d, int from = 1, int to = 10)
{
    L out;
    for (int i = from; i <= to; ++i)
        out << d.Value(i);
    return out;
}

// The first code goes to slot 1. Slots past the end of the list keep what they held.
void setDeck(clsDeckArray& d, const L& codes)
{
    for (int i = 0; i < codes.size(); ++i)
        d.setValue(i + 1, codes[i]);
}

} // namespace

// Each test scripts the random values, calls the dealing functions on the global Player and Game,
// and compares the hands slot by slot, so both the choice of cards and their order are checked.
class TestHands : public QObject {
    Q_OBJECT
private slots:
    // New records for every row, so no hand or counter set by one row can satisfy the next.
    void init()
    {
        Player = std::make_shared<clsPlayer>();
        Game = std::make_shared<clsGame>();
    }
    void cleanup()
    {
        platform::SetRandomSource(nullptr);
        Game.reset();
        Player.reset();
    }
    void drawFourSlots_data();
    void drawFourSlots();
    void yourDeck_data();
    void yourDeck();
    void opponentHand_data();
    void opponentHand();
    void yourself();
    void campaignCounter_data();
    void campaignCounter();
    void sortKeepsUnknownCodes();
};

void TestHands::drawFourSlots_data()
{
    QTest::addColumn<QList<double>>("rnd");
    QTest::addColumn<QList<int>>("picked");
    // A value picks slot int(value * 10) + 1: 0.0 gives 1, 0.15 gives 2, 0.25 gives 3 and 0.95
    // gives 10.
    QTest::newRow("distinct") << QList<double>{0.0, 0.15, 0.25, 0.95} << QList<int>{1, 2, 3, 10};
    // 0.45 takes slot 5; 0.45 and 0.41 hit it again and are dropped; 0.05 takes 1; 0.45 is
    // dropped; 0.99 takes 10, its repeat is dropped, and 0.75 takes 8.
    QTest::newRow("repeats are drawn again") << QList<double>{0.45, 0.45, 0.41, 0.05, 0.45, 0.99, 0.99, 0.75}
                                               << QList<int>{5, 1, 10, 8};
}

void TestHands::drawFourSlots()
{
    QFETCH(QList<double>, rnd);
    QFETCH(QList<int>, picked);
    platform::ScriptedRandom r(std::vector<double>(rnd.begin(), rnd.end()));
    platform::SetRandomSource(&r);
    const auto got = DrawFourSlots();
    // Slots are compared in the order drawn, not as a set, since the hands are dealt in that
    // order.
    QCOMPARE((QList<int>{got[0], got[1], got[2], got[3]}), picked);
}

void TestHands::yourDeck_data()
{
    QTest::addColumn<L>("deck");
    QTest::addColumn<L>("hand");
    // fl3 is dealt as fp3, s199 as s11 and s599 as s51, while s299 keeps its code. Only four cards
    // are dealt; slots 5 to 10 hold "0".
    QTest::newRow("conversions")
        << L{"fl3", "s199", "s599", "s299", "ps2", "ms4", "s399", "s499", "fp5", "ps1"}
        << L{"fp3", "s11", "s51", "s299", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("others as they stand")
        << L{"ps2", "ms4", "s399", "fp5", "ps1", "ps1", "ps1", "ps1", "ps1", "ps1"}
        << L{"ps2", "ms4", "s399", "fp5", "0", "0", "0", "0", "0", "0"};
}

void TestHands::yourDeck()
{
    QFETCH(L, deck);
    QFETCH(L, hand);
    setDeck(*Game->DeckRef, deck);
    platform::ScriptedRandom r(drawing({1, 2, 3, 4}));
    platform::SetRandomSource(&r);
    YourDeck();
    // Stops the test here if no hand was made, before the next line dereferences it.
    QVERIFY(Game->SideDeck);
    QCOMPARE(codesOf(*Game->SideDeck), hand);
}

void TestHands::opponentHand_data()
{
    QTest::addColumn<QString>("opp");
    QTest::addColumn<QList<int>>("picked");
    // Slots 1 to 4 hold the sorted hand, 5 to 8 the same cards in the order drawn, and 9 and 10
    // stay "0".
    QTest::addColumn<L>("hand"); // slots 1..10 after the sort
    QTest::newRow("Lucky Brannet") << "Lucky Brannet" << QList<int>{3, 9, 1, 5}
                                   << L{"ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "ms-6", "0", "0"};
    // All four cards are of one kind, so the sort leaves them in the order dealt and both halves
    // are equal.
    QTest::newRow("Teso Mirran, dealt order") << "Teso Mirran" << QList<int>{10, 1, 6, 3}
                                              << L{"fp4", "fp1", "fp3", "fp2", "fp4", "fp1", "fp3", "fp2", "0", "0"};
    // Drawn as ms-2, ps2, ms-4, ps5. The sort puts the p cards before the m cards and keeps the
    // drawn order within each kind: ps2, ps5, ms-2, ms-4.
    QTest::newRow("Ferrano sorted") << "Ferrano" << QList<int>{8, 2, 10, 5}
                                    << L{"ps2", "ps5", "ms-2", "ms-4", "ms-2", "ps2", "ms-4", "ps5", "0", "0"};
    QTest::newRow("Vel'ith") << "Vel'ith" << QList<int>{2, 1, 4, 3}
                             << L{"ps1", "ps2", "ms-1", "ms-2", "ms-1", "ps1", "ms-2", "ps2", "0", "0"};
    QTest::newRow("Thrumbo") << "Thrumbo" << QList<int>{2, 1, 4, 3}
                             << L{"ps1", "ps2", "fp1", "fp2", "fp1", "ps1", "fp2", "ps2", "0", "0"};
    // Drawn as s299, fp3, s11, s499: the f card moves ahead of the s cards, which keep their order
    // among themselves.
    QTest::newRow("V5-D8") << "V5-D8" << QList<int>{9, 5, 1, 10}
                           << L{"fp3", "s299", "s11", "s499", "s299", "fp3", "s11", "s499", "0", "0"};
    QTest::newRow("unknown peer") << "Somebody" << QList<int>{1, 2, 3, 4}
                                  << L{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    // Names are matched with their case, so this spelling finds no fixed deck and gets the empty
    // hand of an unknown peer.
    QTest::newRow("case counts") << "lucky brannet" << QList<int>{1, 2, 3, 4}
                                 << L{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

void TestHands::opponentHand()
{
    QFETCH(QString, opp);
    QFETCH(QList<int>, picked);
    QFETCH(L, hand);
    Game->OppName = opp;
    Game->Mode = QStringLiteral("Arcade");
    platform::ScriptedRandom r(drawing({picked[0], picked[1], picked[2], picked[3]}));
    platform::SetRandomSource(&r);
    LoadOpponentCards();
    QCOMPARE(codesOf(*Game->CompDeck), hand);
    QVERIFY(!Game->CampaignWinRef);
}

void TestHands::yourself()
{
    Game->Mode = QStringLiteral("Campaign");
    Game->OppName = QStringLiteral("Yourself");
    setDeck(*Game->DeckRef, {"s199", "ms3", "fl2", "ps4", "ps1", "ps1", "ps1", "ps1", "ps1", "ps1"});
    // YourDeck takes the first four values. The other four cover a further draw by
    // LoadOpponentCards; slots 5 to 8 hold only ps1, so a hand taken from them would show up
    // below.
    platform::ScriptedRandom r(drawing({1, 2, 3, 4, 5, 6, 7, 8}));
    platform::SetRandomSource(&r);
    // Has to run before LoadOpponentCards, which builds this opponent's hand from the SideDeck
    // made here.
    YourDeck();
    QCOMPARE(codesOf(*Game->SideDeck, 1, 4), (L{"s11", "ms3", "fp2", "ps4"}));
    LoadOpponentCards();
    // The player's hand, minus cards signed, sorted; 9 and 10 copied "0".
    QCOMPARE(codesOf(*Game->CompDeck), (L{"ps4", "ms-3", "fp2", "s11", "s11", "ms-3", "fp2", "ps4", "0", "0"}));
    QCOMPARE(codesOf(*Game->SideDeck, 1, 4), (L{"s11", "ms3", "fp2", "ps4"})); // the player's own stays
    // Even in Campaign mode, a match against "Yourself" is tied to no win counter.
    QVERIFY(!Game->CampaignWinRef);
}

void TestHands::campaignCounter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("opp");
    // Names the expected holder in the map of campaignCounter; empty means that none may be set.
    QTest::addColumn<QString>("counter");
    QTest::newRow("campaign Teso") << "Campaign" << "Teso Mirran" << "Teso";
    QTest::newRow("campaign Brannet") << "Campaign" << "Lucky Brannet" << "Brannet";
    QTest::newRow("campaign Ferrano") << "Campaign" << "Ferrano" << "Ferrano";
    QTest::newRow("campaign Vel'ith") << "Campaign" << "Vel'ith" << "Velith";
    QTest::newRow("campaign Thrumbo") << "Campaign" << "Thrumbo" << "Thrumbo";
    QTest::newRow("campaign V5-D8") << "Campaign" << "V5-D8" << "V5D8";
    // The same names outside Campaign mode must leave the reference null.
    QTest::newRow("arcade Teso") << "Arcade" << "Teso Mirran" << "";
    QTest::newRow("network Ferrano") << "Network" << "Ferrano" << "";
}

void TestHands::campaignCounter()
{
    QFETCH(QString, mode);
    QFETCH(QString, opp);
    QFETCH(QString, counter);
    Game->Mode = mode;
    Game->OppName = opp;
    const std::map<QString, IntegerRef> refs = {
        {"Teso", Player->Teso_Wins},       {"Brannet", Player->Brannet_Wins}, {"Ferrano", Player->Ferrano_Wins},
        {"Velith", Player->Velith_Wins},   {"Thrumbo", Player->Thrumbo_Wins}, {"V5D8", Player->V5D8_Wins},
    };
    platform::ScriptedRandom r(drawing({1, 2, 3, 4}));
    platform::SetRandomSource(&r);
    LoadOpponentCards();
    // The holders themselves are compared, not their numbers: equal counts could not tell which
    // opponent's counter was chosen.
    if (counter.isEmpty())
        QVERIFY(!Game->CampaignWinRef);
    else
        QCOMPARE(Game->CampaignWinRef.get(), refs.at(counter).get());
}

void TestHands::sortKeepsUnknownCodes()
{
    clsDeckArray d;
    setDeck(d, {"s11", "0", "ms-1", "ps2"});
    // Slots 5 to 8 receive the order from before the sort: s11, "0", ms-1, ps2. With only three
    // known cards, ps2 ends up in both slot 1 and slot 4.
    AI_SortDeck(d);
    // p, m, s go to positions 1..3; the "0" is not moved and position 4 keeps its old code.
    QCOMPARE(codesOf(d), (L{"ps2", "ms-1", "s11", "ps2", "s11", "0", "ms-1", "ps2", "0", "0"}));
}

// The guiless main suffices because dealing works on records alone and needs no widgets.
QTEST_GUILESS_MAIN(TestHands)
#include "tst_hands.moc"
