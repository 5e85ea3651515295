// The match model tied to the game record: settings from the options, hands
// and strategy from the record, the computer's hand record kept in step, and
// a whole match booked once into the player's holders.
#include "cards/Hands.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/GameMatch.h"
#include "match/PlayerSeat.h"
#include "match/clsAI_Normal.h"
#include "match/Strategies.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace match;

namespace {

// Takes the place of the table window. Timer requests and the banner become flags that the test
// loop reads, so a match runs as fast as the loop can step it. Everything not overridden here
// keeps the behaviour of GameMatchView.
class HeadlessTable final : public GameMatchView {
public:
    using GameMatchView::GameMatchView;
    bool armed = false;
    bool banner = false;
    int bookings = 0;
    void armTimer(bool on) override { armed = on; }
    void showBanner() override { banner = true; }
    void hideBanner() override { banner = false; }
    // Counts the call and then hands it on, so the real booking into the game and player records
    // still takes place. Without the base call the checks on credits and wins would have nothing
    // to see.
    void bookResult(bool won) override
    {
        ++bookings;
        GameMatchView::bookResult(won);
    }
};

} // namespace

// Player and Game are globals that the code under test reads, so init() builds fresh ones for each
// test and data row, and cleanup() drops them again.
class TestGameMatch : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        Player = std::make_shared<clsPlayer>();
        Player->Name = QStringLiteral("Tester");
        // The player file goes to the temporary folder, so booking a match saves there and not
        // among real player files.
        Player->FileName = m_dir.filePath(QStringLiteral("Tester.vnt"));
        match::InstallStrategyFactory();
        Game = std::make_shared<clsGame>();
        // Any dialog is answered with OK at once; otherwise an unattended run would wait for a
        // user.
        platform::Dialogs::answerAll(platform::Answer::OK);
    }
    void cleanup()
    {
        // cleanup() also runs after a failed test. The generator of wholeMatchBookedOnce() is a
        // local that is gone by now, so the global pointer to it has to be cleared.
        platform::SetRandomSource(nullptr);
        platform::Dialogs::setResponder(nullptr);
        Game.reset();
        Player.reset();
    }
    void settings_data();
    void settings();
    void handRecordFollowsTheModel();
    void strategyOutlivesTheGameRecord();
    void wholeMatchBookedOnce();

private:
    // One folder serves all tests of the run and is removed together with this object.
    QTemporaryDir m_dir;
};

// A local match takes its delay from the player's speed option, 380 at speed 1 and 150 at speed 2.
// In both network modes the delay is 210, whatever the speed.
void TestGameMatch::settings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("turnDelay");
    QTest::newRow("arcade Q1 normal") << "Arcade" << "Q1" << 1 << false << 380;
    QTest::newRow("campaign Q2 fast") << "Campaign" << "Q2" << 2 << false << 150;
    QTest::newRow("network Q1 slow") << "Network" << "Q1" << 0 << true << 210;
    QTest::newRow("network arcade") << "Network_Arcade" << "Q2" << 1 << true << 210;
}

void TestGameMatch::settings()
{
    QFETCH(QString, mode);
    QFETCH(QString, style);
    QFETCH(int, speed);
    QFETCH(bool, network);
    QFETCH(int, turnDelay);
    Game->Mode = mode;
    Player->Interface_Opt = style;
    Player->GameSpeed_Opt = static_cast<quint8>(speed);
    Player->TurnMode_Opt = 0;
    Player->AutoTurn_Opt = true;
    // The last argument says whether this side is the host and comes back as isHost. The network
    // flag is worked out from the game's mode.
    const MatchSettings s = SettingsFor(*Player, *Game, true);
    QCOMPARE(s.network, network);
    QCOMPARE(s.turnDelay(), turnDelay);
    QCOMPARE(int(s.turnMode), 0);
    QVERIFY(s.autoTurn);
    QVERIFY(s.isHost);
}

// The model keeps its own hand, and each change to the computer's cards must also reach CompDeck.
// The three ways tested are a search that rewrites a card, a direct set and a play.
void TestGameMatch::handRecordFollowsTheModel()
{
    Game->SideDeck = std::make_shared<clsDeckArray>();
    Game->CompDeck = std::make_shared<clsDeckArray>();
    const char* comp[4] = {"ps2", "fp3", "s11", "s299"};
    for (int i = 0; i < 4; ++i)
        Game->CompDeck->setValue(i + 1, QString::fromLatin1(comp[i]));
    Game->SideDeck->setValue(1, QStringLiteral("fp4"));
    MatchModel m;
    HeadlessTable view(m);
    // The view has to be attached before LoadFromGame() and the later changes, since the link to
    // the game record runs through it.
    m.setView(&view);
    LoadFromGame(m, *Game);
    QCOMPARE(m.handCode(false, 1), QStringLiteral("fp4"));
    QCOMPARE(m.handCode(true, 2), QStringLiteral("fp3"));
    // A flip card can serve as plus or minus. Looking for -3 finds the +3 flip in slot 2 and turns
    // it to its minus side, in the model and in the record.
    m.AI_FindCard(-3); // rewrites the flip card
    QCOMPARE(Game->CompDeck->Value(2), QStringLiteral("fm-3"));
    m.setCompCard(3, Card::fromCode(QStringLiteral("s1-1")));
    QCOMPARE(Game->CompDeck->Value(3), QStringLiteral("s1-1"));
    m.AI_PlayCard(1);
    // A played slot is marked "00" rather than removed, so the other cards keep their slot
    // numbers.
    QCOMPARE(Game->CompDeck->Value(1), QStringLiteral("00"));
    QCOMPARE(m.rowCode(true, 1), QStringLiteral("ps2"));
}

void TestGameMatch::strategyOutlivesTheGameRecord()
{
    Game->AI = std::make_shared<clsAI_Normal>();
    // A weak pointer watches the strategy without keeping it alive. Once Game is gone, it can only
    // still be valid if loading took a share of the ownership.
    std::weak_ptr<clsAIStrategy> ai = Game->AI;
    MatchModel m;
    HeadlessTable view(m);
    m.setView(&view);
    LoadFromGame(m, *Game);
    Game.reset();
    QVERIFY(!ai.expired());
}

void TestGameMatch::wholeMatchBookedOnce()
{
    Game->Mode = QStringLiteral("Campaign");
    Game->OppName = QStringLiteral("Ferrano");
    // The game record shares the player's own holder objects. Booking through these references
    // therefore changes Player directly, and copies would leave the checks below at their starting
    // values.
    Game->CreditsRef = Player->Credits;
    Game->WinsRef = Player->Wins;
    Game->LossesRef = Player->Losses;
    Game->DeckRef = Player->Deck;
    // The stake of 10 has already been taken off. A win pays back twice the stake, 90 + 20 = 110,
    // and a loss leaves the 90 as it is.
    Player->Credits->Value = 90;
    Player->Losses->Value = 1; // the provisional loss of the commit
    Game->Wager = 10;
    // The fixed seed makes the match repeatable. The checks still allow for either winner, so they
    // do not depend on how this seed plays out.
    platform::SeededRandom rng(42);
    platform::SetRandomSource(&rng);
    YourDeck();
    LoadOpponentCards();
    MatchModel m;
    HeadlessTable view(m);
    m.setView(&view);
    m.setSettings(SettingsFor(*Player, *Game, false));
    LoadFromGame(m, *Game);
    PlayerSeat seat(m);
    clsAI_Normal playerAI;
    m.ChooseStarter();
    m.Reset();
    // This loop plays the part of the event loop: step the sequencer while it is armed, let the
    // player's seat move when it may, and start the next set once a banner shows. It ends when
    // none of these applies, and the guard stops a match that would never finish.
    for (int guard = 0; guard < 10000; ++guard) {
        if (view.armed) {
            // Cleared before the step, because the step may arm the timer again and that request
            // must not be lost.
            view.armed = false;
            m.sequencerStep();
        } else if (m.playerMayAct()) {
            seat.takeTurn(playerAI);
        } else if (view.banner && !m.decided()) {
            m.Reset();
        } else {
            break;
        }
    }
    QVERIFY(m.decided());
    QCOMPARE(view.bookings, 1);
    // Booking sets the wager to -1, which marks the stake as settled.
    QCOMPARE(Game->Wager, -1);
    QVERIFY(QFileInfo::exists(Player->FileName));
    const bool won = m.marks(false) == 3;
    QCOMPARE(std::max(m.marks(false), m.marks(true)), 3);
    QCOMPARE(Player->Credits->Value, won ? 110 : 90);
    QCOMPARE(int(Player->Wins->Value), won ? 1 : 0);
    // The loss was entered in advance, so a lost match leaves the count at 1 and a won match takes
    // it back to 0.
    QCOMPARE(int(Player->Losses->Value), won ? 0 : 1);
    QCOMPARE(int(Player->Ferrano_Wins->Value), won ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestGameMatch)
#include "tst_gamematch.moc"
