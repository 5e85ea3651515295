// The game record: creation from the player's options, the arcade holders,
// the strategy, the opponent and the portrait hook.
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/clsAI_Normal.h"
#include "match/clsAI_Q2.h"
#include "match/Strategies.h"

#include <QtTest>

// A new clsGame reads the options of the global Player while it is being constructed, so each test
// writes its options first and builds the game afterwards.
class TestGame : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before every data row, so an option that one row writes into the profile does not
        // reach the next.
        Player = std::make_shared<clsPlayer>();
        match::InstallStrategyFactory();
    }
    void cleanup()
    {
        Game.reset();
        Player.reset();
        // opponent() and noStrategyWithoutFactory() install lambdas that hold references to their
        // own locals; both hooks are cleared here so that no later game calls into a finished
        // test.
        clsGame::SetPortraitLookup(nullptr);
        clsGame::SetStrategyFactory(nullptr);
    }
    void arcadeCredits_data();
    void arcadeCredits();
    void defaults();
    void arcadeHoldersShared();
    void strategy_data();
    void strategy();
    void noStrategyWithoutFactory();
    void opponent_data();
    void opponent();
    void portraitsWithoutLookup();
};

void TestGame::arcadeCredits_data()
{
    // The credits are a quarter of the best score, rounded half to even and not below 100: 402 / 4
    // = 100.5 gives 100, 406 / 4 = 101.5 gives 102, and a best score of 0 gives 100.
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("credits");
    QTest::newRow("0") << 0 << 100;
    QTest::newRow("1000") << 1000 << 250;
    QTest::newRow("402: 100.5 to even") << 402 << 100;
    QTest::newRow("406: 101.5 to even") << 406 << 102;
    QTest::newRow("398") << 398 << 100;
    QTest::newRow("2e9") << 2000000000 << 500000000;
}

void TestGame::arcadeCredits()
{
    QFETCH(int, best);
    QFETCH(int, credits);
    Player->Arcade_Best = best;
    clsGame g;
    QCOMPARE(g.CreditsRef->Value, credits);
}

void TestGame::defaults()
{
    clsGame g;
    QCOMPARE(g.Mode, QStringLiteral("Arcade"));
    QCOMPARE(g.Wager, -1);
    QCOMPARE(int(g.MinWager), 0);
    QCOMPARE(g.MaxWager, 2000000000);
    QCOMPARE(g.OppFileName, QStringLiteral("0"));
    QVERIFY(!g.CampaignWinRef);
    QVERIFY(g.WinsRef && g.LossesRef);
    QCOMPARE(int(g.WinsRef->Value), 0);
    QVERIFY(g.WinsRef != Player->Wins); // never the profile's counters
    QVERIFY(!g.SideDeck && !g.CompDeck);
}

void TestGame::arcadeHoldersShared()
{
    clsGame g;
    QCOMPARE(g.DeckRef.get(), Player->ArcadeDeck.get());
    // Writing through the game's holder and reading through the profile shows one shared deck, not
    // a copy that happens to match.
    g.DeckRef->setValue(3, QStringLiteral("ps6"));
    QCOMPARE(Player->ArcadeDeck->Value(3), QStringLiteral("ps6"));
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 6; ++j)
            QCOMPARE(int(g.CardsRef->Value(i, j)), 10);
    // A second call refills the same pool.
    auto pool = g.CardsRef;
    // The last cell of the 4 by 6 pool is emptied, so a refill that stopped early would leave it
    // at 0.
    pool->setValue(4, 6, 0);
    g.InitArcadeCards();
    QCOMPARE(g.CardsRef.get(), pool.get());
    QCOMPARE(int(g.CardsRef->Value(4, 6)), 10);
}

void TestGame::strategy_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("second");
    QTest::newRow("0 standard") << 0 << false;
    QTest::newRow("1 second") << 1 << true;
    QTest::newRow("2 out of range: standard") << 2 << false;
    QTest::newRow("255 out of range: standard") << 255 << false;
}

void TestGame::strategy()
{
    QFETCH(int, option);
    QFETCH(bool, second);
    Player->ArcadeAI_Opt = static_cast<quint8>(option);
    clsGame g;
    QVERIFY(g.AI);
    QCOMPARE(dynamic_cast<clsAI_Q2*>(g.AI.get()) != nullptr, second);
    QCOMPARE(dynamic_cast<clsAI_Normal*>(g.AI.get()) != nullptr, !second);
}

void TestGame::noStrategyWithoutFactory()
{
    clsGame::SetStrategyFactory(nullptr);
    QVERIFY(!clsGame().AI);
    QList<int> asked;
    clsGame::SetStrategyFactory([&](quint8 option) {
        asked << option;
        return match::MakeStrategy(option);
    });
    Player->ArcadeAI_Opt = 1;
    clsGame g;
    // One entry means that the factory is called once per game and receives the option as stored.
    QCOMPARE(asked, QList<int>{1});
    QVERIFY(dynamic_cast<clsAI_Q2*>(g.AI.get()));
}

void TestGame::opponent_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("portrait");
    QTest::newRow("0") << 0 << "Teso Mirran" << 5;
    QTest::newRow("1") << 1 << "V5-D8" << 45;
    QTest::newRow("out of range") << 7 << "Teso Mirran" << 5;
}

void TestGame::opponent()
{
    QFETCH(int, option);
    QFETCH(QString, name);
    QFETCH(int, portrait);
    Player->ArcadeOpp_Opt = static_cast<quint8>(option);
    QList<QPair<int, QString>> asked;
    clsGame::SetPortraitLookup([&](int index, const QString& file) {
        asked << qMakePair(index, file);
        // The widths, 2 for index -1 and 3 otherwise, tell the two pictures apart; the pixels are
        // left unset and are not compared.
        QImage img(index < 0 ? 2 : 3, 1, QImage::Format_RGB32);
        return img;
    });
    clsGame g;
    QCOMPARE(g.OppName, name);
    // The player's own portrait is asked for first, with index -1 and no file name, then the
    // opponent's with the default name "0".
    QCOMPARE(asked, (QList<QPair<int, QString>>{{-1, QString()}, {portrait, QStringLiteral("0")}}));
    QCOMPARE(g.YourPic.width(), 2);
    QCOMPARE(g.OppPic.width(), 3);
}

void TestGame::portraitsWithoutLookup()
{
    clsGame g;
    QVERIFY(g.YourPic.isNull());
    QVERIFY(g.OppPic.isNull());
    qint16 a = 1, b = 45;
    g.OppFileName = QStringLiteral("Peer");
    // A plausible index and another file name still give no picture, since without a lookup there
    // is nothing to ask.
    g.LoadPortraits(a, b);
    QVERIFY(g.OppPic.isNull());
}

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
