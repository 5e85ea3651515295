// Booking a match result per mode: credits (with the cap), counters, the
// campaign counters and unlock messages, the network bonus and disconnects,
// the wager settled once, and the player file written.
#include "data/Booking.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using L = QStringList;

// Qt Test calls the private slots in the order they are declared and puts init() and cleanup()
// around each test, and around each row of a table. Player and Game are shared pointers outside
// the class: the Save functions take no arguments and work on whatever these two hold.
class TestBooking : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void booking_data();
    void booking();
    void settledOnce();
    void failedWriteShowsNoUnlock();
    void disconnectOutsideNetwork();
    void countersSaturate();

private:
    void setUpMode(const QString& mode, const QString& opp, int wager, int credits, int counter);
    // One folder serves the whole run and goes away with the test object.
    QTemporaryDir m_dir;
};

void TestBooking::init()
{
    // A failed check in init() keeps Qt from running the test function that follows.
    QVERIFY(m_dir.isValid());
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Tester");
    Player->FileName = m_dir.filePath(QStringLiteral("Tester.vnt"));
    // The folder outlives a single row, so a file left by the row before would satisfy the
    // exists() checks even if nothing were written now.
    QFile::remove(Player->FileName);
    Game = std::make_shared<clsGame>();
    // The log is emptied so that the checks on titles and counts see just the boxes of the present
    // row.
    platform::Dialogs::clearLog();
    platform::Dialogs::answerAll(platform::Answer::OK);
}

void TestBooking::cleanup()
{
    // Game's references may share holders with Player. Shared ownership keeps such a holder alive
    // until both are gone, so neither order leaves a dangling pointer.
    Game.reset();
    Player.reset();
    platform::Dialogs::setResponder(nullptr);
}

// The holders as the screens point them for a mode, after the wager commit
// (stake taken; campaign: a provisional loss, network: a provisional disconnect).
void TestBooking::setUpMode(const QString& mode, const QString& opp, int wager, int credits, int counter)
{
    Game->Mode = mode;
    Game->OppName = opp;
    Game->Wager = wager;
    // The five starting counts all differ, so a booking that touches the wrong counter shows up.
    Player->Losses->Value = 3;
    Player->Wins->Value = 7;
    Player->Wins_MP->Value = 4;
    Player->Losses_MP->Value = 2;
    Player->Disconnects = 1;
    // The references point at the profile's own holders, so what a booking writes through Game
    // lands in Player without a copy back.
    if (mode == QLatin1String("Campaign")) {
        Game->CreditsRef = Player->Credits;
        Game->WinsRef = Player->Wins;
        Game->LossesRef = Player->Losses;
        // Any name other than the two tested here, Ferrano included, uses the Ferrano counter.
        IntegerRef ref = opp == QLatin1String("Teso Mirran") ? Player->Teso_Wins
            : opp == QLatin1String("V5-D8")                  ? Player->V5D8_Wins
                                                             : Player->Ferrano_Wins;
        if (counter >= 0) {
            ref->Value = static_cast<qint16>(counter);
            Game->CampaignWinRef = ref;
        }
    } else if (mode == QLatin1String("Network")) {
        Game->CreditsRef = Player->Credits_MP;
        Game->WinsRef = Player->Wins_MP;
        Game->LossesRef = Player->Losses_MP;
    } else {
        // Arcade and Network_Arcade both end here, because the modes above are compared by their
        // whole name. Fresh holders keep the profile's credits and counters out of reach of the
        // references.
        Game->CreditsRef = std::make_shared<clsLong>();
        Game->WinsRef = std::make_shared<clsInteger>();
        Game->LossesRef = std::make_shared<clsInteger>();
    }
    // This comes last because the reference must already point at the mode's holder: in a campaign
    // it sets Player->Credits, in a network game Player->Credits_MP.
    Game->CreditsRef->Value = credits;
}

void TestBooking::booking_data()
{
    // Each row must supply one value per column, in this order and of this type.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("opp");
    QTest::addColumn<int>("wager");
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("counter");   // the campaign counter before (-1: no reference)
    QTest::addColumn<int>("creditsAfter");
    QTest::addColumn<int>("winsAfter");
    QTest::addColumn<int>("lossesAfter");
    QTest::addColumn<int>("disconnectsAfter");
    QTest::addColumn<int>("counterAfter"); // the reference's value afterwards (-1: emptied)
    QTest::addColumn<L>("titles");         // message boxes shown

    // Campaign: wins 7, losses 3 (with the provisional one) before.
    QTest::newRow("campaign win") << "win" << "Campaign" << "Ferrano" << 100 << 400 << 4 << 600 << 8 << 2 << 1 << -1 << L{};
    // A win pays twice the stake, 0 + 2 * 10 = 20, and takes back the provisional loss, 3 to 2.
    // The counter goes from 8 to 9, which is no milestone, so the reference is emptied.
    QTest::newRow("campaign ninth win") << "win" << "Campaign" << "Ferrano" << 10 << 0 << 8 << 20 << 8 << 2 << 1 << -1 << L{};
    // At exactly 10 the reference stays and holds 10, but against Ferrano no box appears.
    QTest::newRow("campaign tenth win") << "win" << "Campaign" << "Ferrano" << 10 << 0 << 9 << 20 << 8 << 2 << 1 << 10 << L{};
    QTest::newRow("Teso tenth win") << "win" << "Campaign" << "Teso Mirran" << 10 << 0 << 9 << 20 << 8 << 2 << 1 << 10
                                    << L{"Ostravel: Opponent Unlocked!"};
    // The counter goes from 10 to 11. The milestone is met by equality, so the message does not
    // come again.
    QTest::newRow("Teso eleventh win") << "win" << "Campaign" << "Teso Mirran" << 10 << 0 << 10 << 20 << 8 << 2 << 1 << -1 << L{};
    // Five is a milestone here only: in the first row Ferrano also goes from 4 to 5, and there the
    // reference is emptied.
    QTest::newRow("V5-D8 fifth win") << "win" << "Campaign" << "V5-D8" << 10 << 0 << 4 << 20 << 8 << 2 << 1 << 5
                                     << L{"Ostravel: Arcade Opponent!"};
    QTest::newRow("V5-D8 sixth win") << "win" << "Campaign" << "V5-D8" << 10 << 0 << 5 << 20 << 8 << 2 << 1 << -1 << L{};
    // The stake is gone before the match, so a loss leaves the credits at 300, and the provisional
    // loss simply becomes final.
    QTest::newRow("campaign loss") << "loss" << "Campaign" << "Ferrano" << 100 << 300 << 4 << 300 << 7 << 3 << 1 << -1 << L{};
    // Network: wins 4, losses 2, one provisional disconnect before.
    QTest::newRow("network win, stake 95") << "win" << "Network" << "Peer" << 95 << 1000 << -1 << 1199 << 5 << 2 << 0 << -1 << L{};
    // A finished match withdraws the provisional disconnect, 1 to 0. The win above gets 1000 + 190
    // + 9 = 1199, where 9 is the bonus over the doubled stake.
    QTest::newRow("network loss") << "loss" << "Network" << "Peer" << 95 << 1000 << -1 << 1000 << 4 << 3 << 0 << -1 << L{};
    // The credits grow by 47, which is half of 95 with the fraction dropped, and the provisional
    // disconnect stays booked.
    QTest::newRow("network disconnect, stake 95") << "disconnect" << "Network" << "Peer" << 95 << 1000 << -1 << 1047 << 4 << 2 << 1 << -1 << L{};
    QTest::newRow("network win at the cap") << "win" << "Network" << "Peer" << 1000 << 1999999000 << -1 << 2000000000 << 5 << 2 << 0 << -1 << L{};
    // Half the stake would bring the sum to 2999999998, more than a signed 32-bit number holds, so
    // the cap must apply without the sum wrapping first.
    QTest::newRow("network disconnect at the cap") << "disconnect" << "Network" << "Peer" << 1999999999 << 1999999999 << -1 << 2000000000 << 4 << 2 << 1 << -1 << L{};
    // Arcade: its own counters; the profile's stay as they are.
    QTest::newRow("arcade win at the cap") << "win" << "Arcade" << "Teso Mirran" << 1200000000 << 1500000000 << -1 << 2000000000 << 7 << 3 << 1 << -1 << L{};
    QTest::newRow("arcade loss") << "loss" << "Arcade" << "Teso Mirran" << 50 << 70 << -1 << 70 << 7 << 3 << 1 << -1 << L{};
    QTest::newRow("network arcade win") << "win" << "Network_Arcade" << "Peer" << 0 << 0 << -1 << 0 << 7 << 3 << 1 << -1 << L{};
    QTest::newRow("network arcade disconnect") << "disconnect" << "Network_Arcade" << "Peer" << 0 << 0 << -1 << 0 << 7 << 3 << 1 << -1 << L{};
}

void TestBooking::booking()
{
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(QString, opp);
    QFETCH(int, wager);
    QFETCH(int, credits);
    QFETCH(int, counter);
    QFETCH(int, creditsAfter);
    QFETCH(int, winsAfter);
    QFETCH(int, lossesAfter);
    QFETCH(int, disconnectsAfter);
    QFETCH(int, counterAfter);
    QFETCH(L, titles);
    setUpMode(mode, opp, wager, credits, counter);
    const bool arcadeHolders = mode.contains(QLatin1String("Arcade"));
    // Read before the booking, since the same holder is changed by it.
    const int gameWinsBefore = Game->WinsRef->Value;

    if (op == QLatin1String("win"))
        SaveWin();
    else if (op == QLatin1String("loss"))
        SaveLoss();
    else
        SaveDisconnect();

    QCOMPARE(Game->CreditsRef->Value, creditsAfter);
    // The arcade modes take the second branch, where the unchanged 7 and 3 show that the profile's
    // counters were left alone.
    if (mode == QLatin1String("Network")) {
        QCOMPARE(int(Player->Wins_MP->Value), winsAfter);
        QCOMPARE(int(Player->Losses_MP->Value), lossesAfter);
    } else {
        QCOMPARE(int(Player->Wins->Value), winsAfter);
        QCOMPARE(int(Player->Losses->Value), lossesAfter);
    }
    QCOMPARE(int(Player->Disconnects), disconnectsAfter);
    if (arcadeHolders)
        QCOMPARE(int(Game->WinsRef->Value), gameWinsBefore + (op == QLatin1String("win") ? 1 : 0));
    // An emptied reference is tested by itself. In the other branch a null reference counts as -1,
    // so it fails the comparison with 5 or 10 instead of being dereferenced.
    if (counterAfter < 0)
        QVERIFY(!Game->CampaignWinRef);
    else
        QCOMPARE(Game->CampaignWinRef ? int(Game->CampaignWinRef->Value) : -1, counterAfter);
    // The arcade opponent option must be switched on together with its message, and stay 0 in the
    // rows without it.
    QCOMPARE(Player->ArcadeOpp_Opt, quint8(titles.contains(QStringLiteral("Ostravel: Arcade Opponent!")) ? 1 : 0));

    L shown;
    for (const auto& r : platform::Dialogs::log())
        shown << r.title;
    QCOMPARE(shown, titles);
    // Each unlock box with its exact text, an information icon and OK.
    const QHash<QString, QString> texts {
        {QStringLiteral("Ostravel: Opponent Unlocked!"),
         QStringLiteral("Congratulations on finishing the Ostravel campaign. You have unlocked a special opponent.")},
        {QStringLiteral("Ostravel: Arcade Opponent!"),
         QStringLiteral("Congratulations! You have unlocked V5-D8 as your Arcade opponent!")},
    };
    // The titles already matched the row, so the lookup by title finds an expected text for each
    // box.
    for (const auto& r : platform::Dialogs::log()) {
        QCOMPARE(r.icon, platform::Icon::Information);
        QCOMPARE(r.buttons, platform::Buttons::OK);
        QCOMPARE(r.text, texts.value(r.title));
    }

    // Leaving a network arcade game is the one case that books nothing: the wager stays open and
    // no file appears. Elsewhere -1 marks the wager as settled.
    const bool nothing = op == QLatin1String("disconnect") && mode == QLatin1String("Network_Arcade");
    QCOMPARE(Game->Wager, nothing ? wager : -1);
    QCOMPARE(QFileInfo::exists(Player->FileName), !nothing);
}

void TestBooking::settledOnce()
{
    setUpMode(QStringLiteral("Network"), QStringLiteral("Peer"), 95, 1000, -1);
    // The first call pays 47 and sets the wager to -1, which makes the three calls further down do
    // nothing.
    SaveDisconnect();
    QCOMPARE(Player->Credits_MP->Value, 1047);
    // With the file deleted, a later write would be visible as a new file.
    QFile::remove(Player->FileName);
    SaveDisconnect();
    SaveWin();
    SaveLoss();
    QCOMPARE(Player->Credits_MP->Value, 1047);
    QCOMPARE(int(Player->Wins_MP->Value), 4);
    QCOMPARE(int(Player->Losses_MP->Value), 2);
    QCOMPARE(int(Player->Disconnects), 1);
    QVERIFY(!QFileInfo::exists(Player->FileName)); // nothing more written
    // A win with no wager open pays nothing (not twice -1).
    setUpMode(QStringLiteral("Arcade"), QStringLiteral("Teso Mirran"), -1, 500, -1);
    SaveWin();
    // Twice a wager of -1 would have made this 498.
    QCOMPARE(Game->CreditsRef->Value, 500);
    QCOMPARE(int(Game->WinsRef->Value), 0);
}

void TestBooking::failedWriteShowsNoUnlock()
{
    // Starting at 9, the win reaches 10, so the unlock message would be due if the file could be
    // written.
    setUpMode(QStringLiteral("Campaign"), QStringLiteral("Teso Mirran"), 10, 0, 9);
    Player->FileName.clear(); // the write fails
    SaveWin();
    L shown;
    for (const auto& r : platform::Dialogs::log())
        shown << r.title;
    QCOMPARE(shown, (L{"Ostravel: Error"})); // the writer's own error, no unlock message
    QCOMPARE(int(Player->Teso_Wins->Value), 10); // the booking in memory stands
    QCOMPARE(Game->Wager, -1);
}

void TestBooking::disconnectOutsideNetwork()
{
    setUpMode(QStringLiteral("Campaign"), QStringLiteral("Ferrano"), 100, 300, 4);
    SaveDisconnect();
    // The size is checked first because a failed comparison leaves the function, and front() on an
    // empty log would be undefined.
    QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
    const auto& r = platform::Dialogs::log().front();
    QCOMPARE(r.text, QStringLiteral("Bug: Saving for disconnect when not a network game (report me)"));
    QCOMPARE(r.title, QStringLiteral("Ostravel: Error"));
    QCOMPARE(r.icon, platform::Icon::None);
    // Then booked as a loss.
    QVERIFY(!Game->CampaignWinRef);
    QCOMPARE(Game->Wager, -1);
    QCOMPARE(Player->Credits->Value, 300);
    QVERIFY(QFileInfo::exists(Player->FileName));
}

void TestBooking::countersSaturate()
{
    // 32767 is the largest value of a 16-bit counter, so one more win must stop there and not wrap
    // to a negative number.
    setUpMode(QStringLiteral("Campaign"), QStringLiteral("Ferrano"), 100, 300, 32767);
    Player->Wins->Value = 32767;
    SaveWin();
    QCOMPARE(int(Player->Wins->Value), 32767);
    QVERIFY(!Game->CampaignWinRef); // 32767 is not 10
    QCOMPARE(int(Player->Ferrano_Wins->Value), 32767);
    QCOMPARE(Player->Credits->Value, 500);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBooking)
#include "tst_booking.moc"
