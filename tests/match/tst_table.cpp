// The game table driven through its real widgets: whole matches, drops on
// the table, forfeits, and keyboard play.
#include "TableFixture.h"

#include "ui/frmGlobals.h"

#include "ui/ControlEnv.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QApplication>
#include <cmath>

namespace {
// Gives the relative luminance of a colour, from 0 for black to 1 for white. Each gamma-coded sRGB
// channel is made linear first and then weighted by how bright it looks, green counting most; the
// three weights add up to 1. Alpha is not looked at.
double Luminance(QColor c)
{
    // The straight piece near black joins the power curve above it. A channel of 0.5 becomes ((0.5
    // + 0.055) / 1.055)^2.4, about 0.21, so a middle grey is far darker here than half of white.
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
// Contrast ratio of two colours in either order, from 1 for equal luminance to 21 for black on
// white: (1 + 0.05) / (0 + 0.05).
double Contrast(QColor a, QColor b)
{
    double la = Luminance(a), lb = Luminance(b);
    // The lighter colour has to be on top of the fraction, otherwise the ratio would drop below 1
    // and the limits tested against it would mean nothing.
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}
} // namespace

using namespace tablefix;

// Qt Test calls init() and cleanup() around each data row, so a row starts with no table and with
// fresh settings. The tests that write a control index out use 0 for the Q1 style and 1 for Q2,
// the value zI holds on the table.
class TstTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wholeMatch_data();
    void wholeMatch();
    void dropOnZone_data();
    void dropOnZone();
    void doubleClickPlaysOneCardPerTurn();
    void flipButtonChangesCardBeforePlay();
    void forfeitDuringComputerPause();
    void forfeitAnsweredNo();
    void forfeitYesAfterMatchDecided();
    void keys_data();
    void keys();
    void autoDialogsCloseTheResult();
    void pacing_data();
    void pacing();
    void leavesByMode_data();
    void leavesByMode();
    void unloadThroughTheRegistryStopsTheTable();
    void tableReadsAtAGlance_data();
    void tableReadsAtAGlance();
    void bottomRowsInTheTablesColours_data();
    void bottomRowsInTheTablesColours();
    void flipLabelsUnderTheirToggles_data();
    void flipLabelsUnderTheirToggles();

private:
    // Plays until the match is booked: stands from 17, brings a total over
    // 20 back with the minus card when it can, ends the turn otherwise.
    // Returns the banner texts seen, in order.
    QStringList playOut(CountingTable* t, bool leave = true);
    // One folder shared by all tests and removed with the test object; NewRecords() is handed it
    // before a table is opened.
    QTemporaryDir m_dir;
    // Turns null by itself when the table is deleted. Leaving the table may unload it before it is
    // deleted, so tests accept either state as "left".
    QPointer<CountingTable> m_table;
};

// Runs once before the first test; a check that fails here keeps Qt Test from running the test
// functions.
void TstTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
    InitMedia();
    platform::SetPauseScale(0);
}

// Puts back what a single test may have changed. The forfeit tests switch the dialog answer and
// the pause scale and do not restore them, so dropping a line here would carry their settings into
// the next row.
void TstTable::init()
{
    platform::Dialogs::clearLog();
    platform::Dialogs::answerAll(platform::Answer::Yes);
    platform::SetPauseScale(0);
    ClearSounds();
}

// Also runs after a failed test. The wait turns the event loop until the table has really been
// deleted, and the game record is released only after that.
void TstTable::cleanup()
{
    platform::Screens::clear();
    QTRY_VERIFY(m_table.isNull());
    platform::SetRandomSource(nullptr);
    Game.reset();
}

// Handles one event per pass: the table has gone, a banner is up, or the player may act. A wait
// that times out ends the loop quietly, so callers must judge from the banners or the table's
// state whether the match was finished.
QStringList TstTable::playOut(CountingTable* t, bool leave)
{
    // The clicks below can end in the table being deleted. The raw argument would then dangle,
    // while this copy turns null and is tested again on each pass.
    QPointer<CountingTable> table(t);
    QStringList banners;
    for (int guard = 0; guard < 400 && table; ++guard) {
        // The null test has to come first, as a deleted table can no longer be looked up among the
        // screens.
        auto gone = [&] { return !table || platform::Screens::isUnloaded(table); };
        if (!platform::WaitUntil([&] { return gone() || PlayerMayAct(table) || BannerUp(table); }, 20000))
            break;
        if (gone())
            break;
        // The caption is read before the button is pressed, since the press moves on to the next
        // set or leaves the table.
        if (BannerUp(table)) {
            banners << table->ctlBust[table->zI]->BustLabel->Caption();
            // With leave false the deciding banner stays up, so that the caller can choose its own
            // way out; wholeMatch() uses the quit box.
            if (table->model().decided() && !leave)
                return banners;
            Click(table->ctlBust[table->zI]->BustButton);
            continue;
        }
        match::MatchModel& m = table->model();
        const int total = m.total(false);
        // The minus card is spent only where it rescues the total: 22 becomes 19 and is played, 24
        // would still be 21 and the card is kept.
        if (total > 20 && m.handCard(false, 1).kind == match::Kind::Ms && total - 3 <= 20) {
            QTest::mouseDClick(table->ctlYourDeck[1], Qt::LeftButton, {}, QPoint(3, 3));
            // Playing the card may have changed the state, so the next pass looks again unless the
            // player can still act.
            if (!table || !PlayerMayAct(table))
                continue;
        }
        // The total is asked for anew because the local value predates the card. A 22 brought back
        // to 19 now stands; 16, or a total still over 20, ends the turn instead.
        if (m.total(false) >= 17 && m.total(false) <= 20)
            Click(table->cmdStand[table->zI]);
        else
            Click(table->cmdTurn[table->zI]);
    }
    return banners;
}

// Crosses both table styles with both computer strategies. Each row has its own fixed seed, so its
// draws are the same from run to run.
void TstTable::wholeMatch_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("ai");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("standard strategy, Q1") << "Q1" << 0 << quint64(11);
    QTest::newRow("second strategy, Q1") << "Q1" << 1 << quint64(12);
    QTest::newRow("standard strategy, Q2") << "Q2" << 0 << quint64(13);
    QTest::newRow("second strategy, Q2") << "Q2" << 1 << quint64(14);
}

void TstTable::wholeMatch()
{
    QFETCH(QString, style);
    QFETCH(int, ai);
    QFETCH(quint64, seed);
    // The source must be in place before the table opens, so that the very first draw already
    // comes from the seed.
    platform::SeededRandom rnd(seed);
    platform::SetRandomSource(&rnd);
    NewRecords(m_dir, style, ai);
    // Balance and wins are noted before the table opens; the checks at the end are relative to
    // these.
    const qint32 credits = Game->CreditsRef->Value;
    const qint16 wins = Game->WinsRef->Value;
    m_table = OpenTable();
    QCOMPARE(m_table->ctlTitlebar[m_table->zI]->Caption(), QStringLiteral("Arcade Match"));
    QCOMPARE(m_table->lblWager[m_table->zI]->Caption(), QStringLiteral("Wager: 10"));

    const QStringList banners = playOut(m_table, false);
    QVERIFY(!banners.isEmpty());
    // Once the match is booked the quit box asks nothing: it presses the
    // banner's button, which leaves the table.
    QVERIFY(m_table && !platform::Screens::isUnloaded(m_table));
    QCOMPARE(m_table->wins + m_table->losses, 1);
    Click(m_table->ctlTitlebar[m_table->zI]->cmdQuit);
    QVERIFY(platform::Dialogs::log().empty());
    QVERIFY(m_table.isNull() || platform::Screens::isUnloaded(m_table));
    const QString last = banners.last();
    const QSet<QString> setTexts {QStringLiteral("The set is tied."), QStringLiteral("you win the set."),
                                  QStringLiteral("The opponent wins the set.")};
    // Each banner but the last announces a set. The last one carries the match result in place of
    // its set's text.
    for (int i = 0; i + 1 < banners.size(); ++i)
        QVERIFY2(setTexts.contains(banners[i]), qPrintable(banners[i]));
    // Because the deciding set shows the match text, a match won by three sets to one gives two
    // "you win the set." banners, one for the opponent, and then the match banner. Hence exactly 2
    // for the winner below and at most 2 for the loser.
    const int won = int(banners.count(QStringLiteral("you win the set.")));
    const int lost = int(banners.count(QStringLiteral("The opponent wins the set.")));
    // Booking the match sets the wager to -1, whoever won.
    QCOMPARE(Game->Wager, -1);
    if (last == QLatin1String("You have defeated your opponent!")) {
        QCOMPARE(won, 2);
        QVERIFY(lost <= 2);
        // A win pays twice the wager of 10 on top of the balance noted before the table opened. A
        // loss leaves that balance as it was.
        QCOMPARE(Game->CreditsRef->Value, credits + 20);
        QCOMPARE(Game->WinsRef->Value, qint16(wins + 1));
        QVERIFY(PlayedSounds().contains(QStringLiteral("winmatch")));
    } else {
        QCOMPARE(last, QStringLiteral("You have been defeated."));
        QCOMPARE(lost, 2);
        QVERIFY(won <= 2);
        QCOMPARE(Game->CreditsRef->Value, credits);
        QCOMPARE(Game->WinsRef->Value, wins);
        QVERIFY(PlayedSounds().contains(QStringLiteral("losematch")));
    }
}

// The rows sit in pairs, on the last pixel that counts and one pixel beyond it, so the zone's
// edges are inclusive. For Q1 a centre at x = 192 plays the card and 191 sends it back.
void TstTable::dropOnZone_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("centreX"); // where the card's centre is released
    QTest::addColumn<int>("centreY");
    QTest::addColumn<bool>("played");
    QTest::newRow("q1 on the left edge") << "Q1" << 192 << 200 << true;
    QTest::newRow("q1 one pixel left") << "Q1" << 191 << 200 << false;
    QTest::newRow("q1 on the bottom right corner") << "Q1" << 355 << 374 << true;
    QTest::newRow("q1 one pixel below") << "Q1" << 300 << 375 << false;
    QTest::newRow("q2 on the right edge") << "Q2" << 480 << 300 << true;
    QTest::newRow("q2 one pixel right") << "Q2" << 481 << 300 << false;
    QTest::newRow("q2 on the top edge") << "Q2" << 300 << 125 << true;
    QTest::newRow("q2 one pixel above") << "Q2" << 300 << 124 << false;
}

void TstTable::dropOnZone()
{
    QFETCH(QString, style);
    QFETCH(int, centreX);
    QFETCH(int, centreY);
    QFETCH(bool, played);
    NewRecords(m_dir, style, 0);
    m_table = OpenTable();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    // Slot 2 holds the card fp2, the code looked for in the row after a successful drop.
    ctlCard* card = m_table->ctlYourDeck[2];
    const QPoint home = card->pos();
    const int rowBefore = m_table->model().rowCount(false);
    // Grab the card near its corner (away from the face text), move it so
    // that its centre lands on the point, release it.
    const QPoint grab(3, 3);
    // The table judges the card's centre but a widget is placed by its top left corner, so half
    // the size is taken off, rounded down. The zone edges in the data rows depend on this same
    // halving.
    const QPoint target(centreX - card->width() / 2, centreY - card->height() / 2);
    QTest::mousePress(card, Qt::LeftButton, {}, grab);
    // Mouse positions are relative to the card. With the card at (100, 400) and a target of (150,
    // 150), the pointer goes to (3 + 50, 3 - 250) = (53, -247) in the card's own coordinates.
    const QPoint moveTo = grab + (target - card->pos());
    // A drag is a move with no button changing but the left one held, which is what the last
    // arguments say. The global position is worked out before the event is sent, while the card is
    // still at its old place.
    QMouseEvent move(QEvent::MouseMove, moveTo, card->mapToGlobal(moveTo), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(card, &move);
    QCOMPARE(card->pos(), target);
    // The card has followed the pointer, so the pointer is back over the grab point in the card's
    // coordinates.
    QTest::mouseRelease(card, Qt::LeftButton, {}, grab);
    if (played) {
        QCOMPARE(m_table->model().rowCount(false), rowBefore + 1);
        QCOMPARE(m_table->model().rowCode(false, rowBefore + 1), QStringLiteral("fp2"));
        QVERIFY(!card->isVisible());
        QCOMPARE(card->Card(), QString());
    } else {
        // A refused drop must leave no trace: the row is unchanged and the card is home, visible
        // and still playable.
        QCOMPARE(m_table->model().rowCount(false), rowBefore);
        QCOMPARE(card->pos(), home);
        QVERIFY(card->isVisible());
        QVERIFY(card->Enabled());
    }
}

// A double click plays a card without dragging it, and the first card played locks the rest of the
// hand for that turn.
void TstTable::doubleClickPlaysOneCardPerTurn()
{
    NewRecords(m_dir, QStringLiteral("Q1"), 0);
    m_table = OpenTable();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    const int rowBefore = m_table->model().rowCount(false);
    const int totalBefore = m_table->model().total(false);
    QTest::mouseDClick(m_table->ctlYourDeck[2], Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_table->model().rowCount(false), rowBefore + 1);
    // Slot 2 is worth +2 here, so a total of 10 would now read 12 on the label.
    QCOMPARE(m_table->lblYourTotal[0]->Caption(), QString::number(totalBefore + 2));
    QVERIFY(PlayedSounds().contains(QStringLiteral("playcard")));
    // The second card of the turn does nothing.
    QTest::mouseDClick(m_table->ctlYourDeck[1], Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_table->model().rowCount(false), rowBefore + 1);
    QVERIFY(m_table->ctlYourDeck[1]->isVisible());
    // The hand is locked by disabling the cards, not by hiding them.
    QVERIFY(!m_table->ctlYourDeck[1]->Enabled());
    // The played slot's toggle went with it.
    QVERIFY(!m_table->imgFlip[2]->isVisible());
    QVERIFY(m_table->imgFlip[3]->isVisible());
}

// A card has a sign toggle in imgFlip, a value toggle in imgFlip2, both or neither, depending on
// its code. Flipping changes the code in the hand, and the code at the moment of play is what
// counts.
void TstTable::flipButtonChangesCardBeforePlay()
{
    NewRecords(m_dir, QStringLiteral("Q2"), 0);
    m_table = OpenTable();
    QVERIFY(m_table->imgFlip[2]->isVisible());  // fp2
    QVERIFY(!m_table->imgFlip[1]->isVisible()); // ms3
    QVERIFY(m_table->imgFlip2[4]->isVisible()); // s51
    QVERIFY(m_table->imgFlipFooter->isVisible());
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    // The toggles are pressed only once the player may act, although they already show when the
    // table opens.
    Click(m_table->imgFlip[2]);
    QCOMPARE(m_table->ctlYourDeck[2]->Card(), QStringLiteral("fm2"));
    Click(m_table->imgFlip2[4]);
    QCOMPARE(m_table->ctlYourDeck[4]->Card(), QStringLiteral("s52"));
    // The sign toggle keeps the value chosen before it: s51 became s52, and now s5-2 rather than a
    // negative 1.
    Click(m_table->imgFlip[4]);
    QCOMPARE(m_table->ctlYourDeck[4]->Card(), QStringLiteral("s5-2"));
    const int totalBefore = m_table->model().total(false);
    QTest::mouseDClick(m_table->ctlYourDeck[2], Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_table->model().total(false), totalBefore - 2);
    // Row positions count from 1, so the row count is also the position of the card played last.
    QCOMPARE(m_table->model().rowCode(false, m_table->model().rowCount(false)), QStringLiteral("fm2"));
}

void TstTable::forfeitDuringComputerPause()
{
    NewRecords(m_dir, QStringLiteral("Q2"), 0);
    Player->TurnMode_Opt = 1;
    m_table = OpenTable();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    // Real pauses from here, so that the computer's turn is caught inside
    // its pause; the forfeit is pressed from within that pause.
    platform::SetPauseScale(1.0);
    // Stays at -1 if the timer never found its moment. Zero would not do as the marker, since the
    // computer may well have no card yet.
    int oppCards = -1;
    QTimer poke;
    poke.setInterval(5);
    // Polls every 5 ms until the opponent's light is on and the event loops are nested at least
    // two deep, which places the press inside a running pause. A failed check in here leaves only
    // the lambda, and the test body goes on.
    connect(&poke, &QTimer::timeout, this, [&] {
        if (!m_table || !m_table->imgturnlight_R[1]->isVisible() || platform::NestedDepth() < 2)
            return;
        // Stopped before the press, so that no later tick can press the quit box a second time.
        poke.stop();
        oppCards = m_table->model().rowCount(true);
        // The Forfeit button is off outside the player's turn; the quit box is not.
        QVERIFY(!m_table->cmdForfeit->Enabled());
        Click(m_table->ctlTitlebar[1]->cmdQuit);
    });
    poke.start();
    Click(m_table->cmdTurn[1]);
    QVERIFY(platform::WaitUntil([&] { return BannerUp(m_table); }, 10000));
    // Shows that the defeat came from the forfeit above and not from a set played to its end.
    QVERIFY(oppCards >= 0);
    QCOMPARE(m_table->ctlBust[1]->BustLabel->Caption(), QStringLiteral("You have been defeated."));
    QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
    QCOMPARE(platform::Dialogs::log()[0].text, QStringLiteral("Are you sure you wish to forfeit this match?"));
    QCOMPARE(platform::Dialogs::log()[0].title, QStringLiteral("Ostravel: Forfeit Match"));
    QCOMPARE(platform::Dialogs::log()[0].icon, platform::Icon::Exclamation);
    // Let the interrupted turn resume: the computer makes no further move.
    platform::Pause(1200);
    // After the wait, the row is as long as it was at the moment of the forfeit: the resumed turn
    // noticed that the match was over.
    QCOMPARE(m_table->model().rowCount(true), oppCards);
    QCOMPARE(m_table->losses, 1);
    QCOMPARE(m_table->wins, 0);
    QCOMPARE(int(m_table->imgOppWins.size()) - 1, 3);
    QCOMPARE(Game->Wager, -1);
    QVERIFY(!m_table->ctlTitlebar[1]->isEnabled());
    QVERIFY(!m_table->cmdTurn[1]->Enabled());
    // The title bar stays off after a forfeit; only the banner's button leads on.
    Click(m_table->ctlBust[1]->BustButton);
    QVERIFY(platform::Screens::isUnloaded(m_table));
    // Still the one question from the forfeit; leaving through the banner asks nothing.
    QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
}

// Answering No must change nothing: no loss is booked, the turn is still the player's and the
// button can be pressed again.
void TstTable::forfeitAnsweredNo()
{
    NewRecords(m_dir, QStringLiteral("Q2"), 0);
    platform::Dialogs::answerAll(platform::Answer::No);
    m_table = OpenTable();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    Click(m_table->cmdForfeit);
    QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
    QVERIFY(m_table->cmdForfeit->Enabled());
    QVERIFY(PlayerMayAct(m_table));
    QVERIFY(!m_table->model().forfeited());
    QCOMPARE(m_table->losses, 0);
}

void TstTable::forfeitYesAfterMatchDecided()
{
    // The player stands at once every set, so the computer plays on alone;
    // the question opens during a computer turn and stays open until the
    // match is decided and booked. Yes then books nothing more.
    NewRecords(m_dir, QStringLiteral("Q1"), 0);
    // Nobody presses the banner's button in this test, so the set results have to close by
    // themselves for the play to go on.
    Player->AutoDialogs_Opt = true;
    platform::SeededRandom rnd(5);
    platform::SetRandomSource(&rnd);
    m_table = OpenTable();
    bool asked = false;
    // Runs while the question is open. It plays the remaining sets in a nested wait and answers
    // Yes only when the match is decided, so the answer arrives too late to count.
    platform::Dialogs::setResponder([&](const platform::DialogRecord&) {
        asked = true;
        platform::WaitUntil(
            [&] {
                // Ends the wait if the table is deleted meanwhile; the lines below would otherwise
                // go through a null pointer.
                if (!m_table)
                    return true;
                if (PlayerMayAct(m_table))
                    Click(m_table->cmdStand[0]);
                return m_table->model().decided();
            },
            30000);
        return platform::DialogReply {platform::Answer::Yes, {}};
    });
    QTimer poke;
    poke.setInterval(5);
    connect(&poke, &QTimer::timeout, this, [&] {
        if (!m_table || asked || !m_table->imgturnlight_R[0]->isVisible())
            return;
        poke.stop();
        Click(m_table->ctlTitlebar[0]->cmdQuit);
    });
    poke.start();
    QVERIFY(platform::WaitUntil(
        [&] {
            // This wait stands for the player only until the question opens. From then on the
            // responder does it, and the two never press for the same turn.
            if (m_table && !asked && PlayerMayAct(m_table))
                Click(m_table->cmdStand[0]);
            return asked && m_table && m_table->model().decided();
        },
        30000));
    QVERIFY(m_table);
    // One result in all: the late Yes neither books a second loss nor marks the match as
    // forfeited.
    QCOMPARE(m_table->wins + m_table->losses, 1);
    QVERIFY(!m_table->model().forfeited());
    QCOMPARE(Game->Wager, -1);
}

void TstTable::keys_data()
{
    QTest::addColumn<bool>("keysOn");
    QTest::newRow("bindings on") << true;
    QTest::newRow("bindings off") << false;
}

void TstTable::keys()
{
    QFETCH(bool, keysOn);
    NewRecords(m_dir, QStringLiteral("Q1"), 0, keysOn);
    // Small draws only: no set ends before the player's second turn.
    platform::ScriptedRandom draws({0.15});
    platform::SetRandomSource(&draws);
    m_table = OpenTable();
    m_table->activateWindow();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    // Space ends the turn.
    QTest::keyClick(m_table, Qt::Key_Space);
    // One check serves both rows: with bindings on, the turn has just passed to the computer, and
    // with bindings off it is still the player's.
    QCOMPARE(PlayerMayAct(m_table), !keysOn);
    if (!keysOn) {
        // Tab and the card keys do nothing either.
        QTest::keyClick(m_table, Qt::Key_Tab);
        QTest::keyClick(m_table, Qt::Key_2);
        QVERIFY(PlayerMayAct(m_table));
        QVERIFY(!m_table->model().youStand());
        // The single card is the one drawn at the start of the turn; none was added by a key.
        QCOMPARE(m_table->model().rowCount(false), 1);
        return;
    }
    // A banner or a deleted table also ends the wait, so a set that closes early fails at the next
    // check at once instead of after ten seconds.
    QVERIFY(platform::WaitUntil([&] { return !m_table || PlayerMayAct(m_table) || BannerUp(m_table); }, 10000));
    QVERIFY(PlayerMayAct(m_table));
    QCOMPARE(m_table->model().rowCount(false), 2);
    // 2 plays the second hand card (the flip +2), whichever control receives
    // the key; Tab stands.
    const int totalBefore = m_table->model().total(false);
    // Sent to the first card on purpose: the key's number picks the card, not the control that has
    // the focus.
    QTest::keyClick(m_table->ctlYourDeck[1], Qt::Key_2);
    QCOMPARE(m_table->model().rowCount(false), 3);
    QCOMPARE(m_table->model().total(false), totalBefore + 2);
    // Playing a card does not end the turn, so Tab still has a turn to act on. Qt would normally
    // use that key to move the focus.
    QVERIFY(PlayerMayAct(m_table));
    QTest::keyClick(m_table, Qt::Key_Tab);
    QVERIFY(m_table->model().youStand());
    QVERIFY(!PlayerMayAct(m_table));
}

void TstTable::autoDialogsCloseTheResult()
{
    NewRecords(m_dir, QStringLiteral("Q1"), 0);
    Player->AutoDialogs_Opt = true;
    m_table = OpenTable();
    m_table->model().setMarks(2, 2); // the next set decides the match
    // Looked at the moment the result is shown, however late the test gets
    // to run again: the automatic close is pending, the button is off and
    // the quit box does nothing.
    bool atResult = false, buttonOn = true, asked = true, left = true;
    m_table->onBanner = [&] {
        // Banners of a tied set come through here too and are passed over until the match is
        // decided. The first flag makes sure that only one look is taken.
        if (atResult || !m_table->model().decided())
            return;
        atResult = true;
        buttonOn = m_table->ctlBust[0]->BustButton->Enabled();
        // Drops the sounds of the play so far, so the click looked for at the end was made from
        // here on.
        ClearSounds();
        Click(m_table->ctlTitlebar[0]->cmdQuit);
        asked = !platform::Dialogs::log().empty();
        left = platform::Screens::isUnloaded(m_table);
    };
    // Stands whenever it is the player's turn. A tied set leaves the marks at two all, and then
    // another set follows.
    QVERIFY(platform::WaitUntil(
        [&] {
            if (m_table && PlayerMayAct(m_table))
                Click(m_table->cmdStand[0]);
            return atResult;
        },
        60000));
    QVERIFY(!buttonOn);
    QVERIFY(!asked);
    QVERIFY(!left);
    // 800 ms after the result the table leaves by itself, with a click.
    QVERIFY(platform::WaitUntil([&] { return !m_table || platform::Screens::isUnloaded(m_table); }, 60000));
    QVERIFY(PlayedSounds().contains(QStringLiteral("click")));
}

// The last three columns are pause lengths in milliseconds for the given game speed, where 0 is
// slow, 1 normal and 2 fast.
void TstTable::pacing_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("newSet");
    QTest::addColumn<int>("turnStart");
    QTest::addColumn<int>("computer");
    QTest::newRow("Q1 slow") << "Q1" << 0 << 380 << 440 << 280;
    QTest::newRow("Q1 normal") << "Q1" << 1 << 350 << 380 << 250;
    QTest::newRow("Q2 fast") << "Q2" << 2 << 320 << 150 << 220;
}

// The table notes the length of each pause it asks for. The pause scale is 0 here and the full
// lengths are still recorded, so the timing is checked without spending the time.
void TstTable::pacing()
{
    QFETCH(QString, style);
    QFETCH(int, speed);
    QFETCH(int, newSet);
    QFETCH(int, turnStart);
    QFETCH(int, computer);
    NewRecords(m_dir, style, 0);
    Player->GameSpeed_Opt = quint8(speed);
    // Small draws: the computer's turn does not close the set.
    platform::ScriptedRandom draws({0.15});
    platform::SetRandomSource(&draws);
    m_table = OpenTable();
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));
    QCOMPARE(m_table->turnDelay(), turnStart);
    // The new set, then the player's turn start.
    QCOMPARE(m_table->pauses, (std::vector<int> {newSet, turnStart}));
    // Emptied so that index 0 below is the first pause after the player ends the turn.
    m_table->pauses.clear();
    Click(m_table->cmdTurn[m_table->zI]);
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table) || BannerUp(m_table); }, 10000));
    // The computer's turn start and its pause before deciding; 175 ms after
    // each card it played.
    QVERIFY(m_table->pauses.size() >= 2);
    QCOMPARE(m_table->pauses[0], turnStart);
    QCOMPARE(m_table->pauses[1], computer);
    // How many pauses follow depends on what the computer does, so only their lengths are checked.
    // The two thirds are whole-number arithmetic: 440 gives 293, 380 gives 253 and 150 gives 100.
    for (std::size_t i = 2; i < m_table->pauses.size(); ++i)
        QVERIFY(m_table->pauses[i] == 175 || m_table->pauses[i] == turnStart * 2 / 3 || m_table->pauses[i] == turnStart);
}

namespace {
// A stand-in for the screens the table leaves to.
class NextScreen : public QWidget {
    Q_OBJECT
public:
    // Shared by all instances and kept after a screen is deleted, so each row has to clear it
    // before it plays.
    static inline QStringList activated;
    // Invokable, so that it can be called by name through Qt's meta-object. It records the object
    // name, which this class does not set itself; the test compares it with the name the screen
    // was registered under.
    Q_INVOKABLE void activate() { activated << objectName(); }
};
} // namespace

// The rows spell out the order of choice: the mode's own screen wins even if others are
// registered, the menu steps in when there is no ladder, and with nothing registered no screen
// opens.
void TstTable::leavesByMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QString>("next");
    QTest::newRow("arcade to the card screen") << "Arcade" << QStringList {"frmCards", "frmMenu"} << "frmCards";
    QTest::newRow("campaign to the ladder") << "Campaign" << QStringList {"frmCampaign", "frmCards"} << "frmCampaign";
    QTest::newRow("no ladder yet: the menu") << "Campaign" << QStringList {"frmMenu"} << "frmMenu";
    QTest::newRow("nothing registered") << "Arcade" << QStringList {} << "";
}

void TstTable::leavesByMode()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, registered);
    QFETCH(QString, next);
    // Factories stay registered between rows, so the names used so far are remembered across
    // calls.
    static QStringList everRegistered;
    // A factory that returns null takes the place of the real one. Without this, a row that failed
    // before its own clearing at the end would leave, say, frmCampaign behind for the row that
    // expects the menu.
    for (const QString& n : everRegistered)
        platform::Screens::registerFactory(n, [] { return nullptr; });
    for (const QString& n : registered) {
        platform::Screens::registerFactory(n, [] { return new NextScreen; });
        everRegistered << n;
    }
    NextScreen::activated.clear();
    NewRecords(m_dir, QStringLiteral("Q1"), 0);
    Game->Mode = mode;
    m_table = OpenTable();
    m_table->model().setMarks(2, 2); // the next set decides the match
    // Presses the final banner's button too, which is what makes the table leave.
    playOut(m_table);
    QVERIFY(m_table.isNull() || platform::Screens::isUnloaded(m_table));
    QCOMPARE(Game->Wager, -1);
    // Compares the whole list, so a second screen being activated as well would fail. The retry
    // gives the next screen time to come up.
    QTRY_COMPARE(NextScreen::activated, next.isEmpty() ? QStringList() : QStringList {next});
    for (const QString& n : registered)
        platform::Screens::registerFactory(n, [] { return nullptr; });
}

void TstTable::unloadThroughTheRegistryStopsTheTable()
{
    NewRecords(m_dir, QStringLiteral("Q1"), 0);
    m_table = OpenTable();
    frmGlobals* g = frmGlobals::find();
    QVERIFY(g);
    // The sequencer and the turn lights run as soon as the table is up.
    QTRY_VERIFY(m_table->tmrGame.isActive() || g->tmrFade->isActive());
    // Unloads by name from outside, without the quit box or a banner. The timers are read right
    // after it, before the event loop turns again, while the table object still exists.
    platform::Screens::unload(QStringLiteral("frmGame"));
    QVERIFY(!m_table->tmrGame.isActive());
    QVERIFY(!m_table->tmrAutoDialogs.isActive());
    QVERIFY(!m_table->tmrNetWait.isActive());
    // These two timers belong to the globals object and not to the table, so unloading has to stop
    // them expressly; deleting the table would not.
    QVERIFY(!g->tmrFade->isActive());
    QVERIFY(!g->tmrCardPulse->isActive());
}


void TstTable::tableReadsAtAGlance_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Q1") << "Q1";
    QTest::newRow("Q2") << "Q2";
}

// What a player needs to see without reading: whose turn it is, which
// buttons can be pressed, and which footer names which toggles.
void TstTable::tableReadsAtAGlance()
{
    QFETCH(QString, style);
    NewRecords(m_dir, style, 0);
    m_table = OpenTable();
    const int z = m_table->zI;
    // The player must be in turn, because the colour taken next serves as the reference for "lit".
    QVERIFY(platform::WaitUntil([&] { return PlayerMayAct(m_table); }, 10000));

    // The side in turn has its name lit; the other does not.
    const quint32 lit = m_table->lblYourName[z]->ForeColor();
    QVERIFY(lit != m_table->lblOppName[z]->ForeColor());
    QVERIFY(m_table->shpYourTotal[z]->BorderColor() != m_table->shpOppTotal[z]->BorderColor());
    // The first argument is the player's light and the second the opponent's. Switching them over
    // must move the very same colour to the other name, and switching back must return it.
    m_table->lights(false, true);
    QCOMPARE(m_table->lblOppName[z]->ForeColor(), lit);
    QVERIFY(m_table->lblYourName[z]->ForeColor() != lit);
    m_table->lights(true, false);
    QCOMPARE(m_table->lblYourName[z]->ForeColor(), lit);

    // Captions read on what lies behind them while enabled, and dim clearly
    // when not.
    for (ctlButton* b : {m_table->cmdTurn[z], m_table->cmdStand[z], m_table->cmdForfeit}) {
        // The background is taken from the card box, so only buttons that exist and lie directly
        // on it can be measured.
        if (!b || b->parentWidget() != m_table->cardBox)
            continue;
        // Hidden for the grab, so that the picture holds what is behind the button. The pixel in
        // the middle stands for the whole background.
        b->hide();
        const QImage plate = m_table->cardBox->grab(b->geometry()).toImage();
        b->show();
        const QColor under = plate.pixelColor(plate.width() / 2, plate.height() / 2);
        QVERIFY(b->Enabled());
        const double on = Contrast(ctlenv::Colour(b->ForeColor()), under);
        // 4.5 to 1 is the usual WCAG minimum for normal text.
        QVERIFY2(on >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(b->Caption()).arg(on)));
        b->setEnabled(false);
        const double off = Contrast(ctlenv::Colour(b->ForeColor()), under);
        // A disabled caption must fall below 60 percent of the enabled contrast: with 10 when
        // enabled, it has to be under 6.
        if (z == 1) // the style's own grey stays for "Q1"
            QVERIFY2(off < on * 0.6, qPrintable(QStringLiteral("%1: %2 vs %3").arg(b->Caption()).arg(off).arg(on)));
        b->setEnabled(true);
    }

    if (z != 1)
        return;
    // Each footer lies under the toggles it names, inside the hand's span,
    // and the two never cover each other.
    auto span = [&](const std::vector<QPointer<PictureBox>>& row) {
        // Starts empty, and uniting with an empty rectangle gives the other one back. A row
        // without a visible toggle therefore stays empty, which is checked before the values are
        // used.
        QRect r;
        for (std::size_t i = 1; i < row.size(); ++i)
            if (row[i]->isVisibleTo(m_table->cardBox))
                r = r.united(row[i]->geometry());
        return r;
    };
    const QRect signs = span(m_table->imgFlip), values = span(m_table->imgFlip2);
    QVERIFY(!signs.isEmpty() && !values.isEmpty());
    // What a footer shows: its tags under the toggles that show.
    auto shown = [](const PictureBox* f) {
        // A widget without a mask reports an empty region, which here means that all of it shows.
        // The result is moved into the parent's coordinates to compare with the toggles.
        const QRegion m = f->mask().isEmpty() ? QRegion(f->rect()) : f->mask();
        return m.translated(f->pos());
    };
    const QRegion r1 = shown(m_table->imgFlipFooter), r2 = shown(m_table->imgFlip2Footer);
    const QRect f1 = r1.boundingRect(), f2 = r2.boundingRect();
    for (const auto& [footer, toggles] : {std::pair{f1, signs}, std::pair{f2, values}}) {
        // QRect::bottom() is the last row inside the rectangle. With toggles ending at 500, the
        // footer may start anywhere from 501 to 512.
        QVERIFY(footer.top() > toggles.bottom());
        QVERIFY(footer.top() - toggles.bottom() <= 12);
        QVERIFY(footer.left() <= toggles.right() && footer.right() >= toggles.left());
        QVERIFY(footer.left() >= m_table->ctlYourDeck[1]->x());
        QVERIFY(footer.right() <= m_table->ctlYourDeck[4]->geometry().right());
    }
    // Compares the exact regions: the tags of one footer may lie between those of the other, so
    // their bounding boxes can overlap while nothing is covered.
    QVERIFY(!r1.intersects(r2));
    for (ctlButton* b : {m_table->cmdTurn[z], m_table->cmdStand[z], m_table->cmdForfeit}) {
        QVERIFY(!b->geometry().intersects(f1));
        QVERIFY(!b->geometry().intersects(f2));
    }
}

void TstTable::bottomRowsInTheTablesColours_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("mode");
    for (const char* style : {"Q1", "Q2"})
        for (const char* mode : {"Arcade", "Network"})
            QTest::addRow("%s %s", style, mode) << QString::fromLatin1(style) << QString::fromLatin1(mode);
}

void TstTable::bottomRowsInTheTablesColours()
{
    QFETCH(QString, style);
    QFETCH(QString, mode);
    NewRecords(m_dir, style, 0);
    Game->Mode = mode;
    auto* t = new CountingTable;
    // Entered under the table's usual screen name, so that clearing the screens in cleanup() takes
    // this table down like one that was opened normally.
    platform::Screens::adopt(QStringLiteral("frmGame"), t);
    m_table = t;
    const QImage shown = t->grab().toImage();
    const int panelHeight = t->cardBox->height();
    // The window must be at least two rows taller than the panel, or the rows tested below would
    // be the panel's own.
    QVERIFY(shown.height() >= panelHeight + 2);
    // The table's own last row, carried down to the window's bottom edge.
    const QImage edge = t->cardBox->grab(QRect(0, panelHeight - 1, t->cardBox->width(), 1)).toImage();
    const QRgb grey = t->palette().color(QPalette::Window).rgb();
    // Looks at the last two rows of the window, pixel by pixel. Each must repeat the colour at the
    // same x in the panel's last row; the plain window colour is tested first to give a clearer
    // message.
    for (int y = shown.height() - 2; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb px = shown.pixel(x, y);
            QVERIFY2(px != grey, qPrintable(QStringLiteral("window background at (%1,%2)").arg(x).arg(y)));
            QCOMPARE(QColor(px), QColor(edge.pixel(x, 0)));
        }
    // The strip is also saved as a picture to look at, in the folder named by the variable or else
    // the temporary one. A failed save fails the test.
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR", QDir::tempPath());
    QVERIFY(shown.copy(0, shown.height() - 40, shown.width(), 40)
                .save(QDir(dir).filePath(QStringLiteral("table-bottom-%1-%2.png").arg(style.toLower(), mode.toLower()))));
}

void TstTable::flipLabelsUnderTheirToggles_data()
{
    QTest::addColumn<QStringList>("hand");
    // Here ms3 has no toggle, fp2 and s11 have a sign toggle and s51 has both kinds, so signs show
    // in slots 2 to 4 and a value in slot 4 only. The other hands leave gaps at other places.
    QTest::newRow("three signs and a value") << QStringList{"ms3", "fp2", "s11", "s51"};
    QTest::newRow("first and third") << QStringList{"fp1", "ps2", "s52", "ms1"};
    QTest::newRow("one value") << QStringList{"ps1", "ps2", "ms4", "s51"};
}

void TstTable::flipLabelsUnderTheirToggles()
{
    QFETCH(QStringList, hand);
    NewRecords(m_dir, QStringLiteral("Q2"), 0);
    // Deck slots count from 1 and the list from 0. The hand has to be set before the table is
    // made.
    for (int i = 1; i <= 4; ++i)
        Game->SideDeck->setValue(i, hand[i - 1]);
    auto* t = new CountingTable;
    platform::Screens::adopt(QStringLiteral("frmGame"), t);
    m_table = t;
    QWidget* panel = t->cardBox;
    PictureBox* footers[2] = {t->imgFlipFooter, t->imgFlip2Footer};
    const int top = footers[0]->y(), bottom = footers[0]->geometry().bottom();
    // Both footers start on the same row, so the one band from top to bottom serves for both.
    QCOMPARE(footers[1]->y(), top);
    // What the footers draw: the panel with them against the panel without.
    const QImage with = panel->grab().toImage();
    // Remembered because a footer without toggles may be hidden already, and showing it afterwards
    // would change the table.
    const bool was[2] = {footers[0]->isVisible(), footers[1]->isVisible()};
    for (PictureBox* f : footers)
        f->hide();
    const QImage without = panel->grab().toImage();
    for (int k = 0; k < 2; ++k)
        footers[k]->setVisible(was[k]);
    // Counts, for each column of the band, the pixels that differ between the two pictures. Only
    // what the footers draw is left, whatever the background looks like.
    std::vector<int> inkColumns(std::size_t(with.width()), 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++inkColumns[std::size_t(x)];
    std::vector<bool> underAToggle(inkColumns.size(), false);
    for (const auto* row : {&t->imgFlip, &t->imgFlip2})
        for (std::size_t i = 1; i < row->size(); ++i) {
            PictureBox* toggle = (*row)[i];
            if (!toggle->isVisibleTo(panel))
                continue;
            QVERIFY(toggle->geometry().bottom() < top);
            // Its tag: ink in its own columns, centred under it.
            double sum = 0, n = 0;
            // The average column, weighted by ink, is where the tag is centred: 4 pixels at column
            // 108 and 4 at 112 give 110. The columns are also marked as covered for the last
            // check.
            for (int x = toggle->x(); x <= toggle->geometry().right(); ++x) {
                underAToggle[std::size_t(x)] = true;
                sum += x * inkColumns[std::size_t(x)];
                n += inkColumns[std::size_t(x)];
            }
            QVERIFY2(n > 0, qPrintable(QStringLiteral("no label under the toggle at %1").arg(toggle->x())));
            // The middle between the first and last pixel column: a toggle at 100 with a width of
            // 21 ends at 120 and has its centre at 110.
            const double centre = toggle->x() + (toggle->width() - 1) / 2.0;
            QVERIFY2(std::abs(sum / n - centre) <= 1.5,
                     qPrintable(QStringLiteral("label centred at %1 under a toggle centred at %2").arg(sum / n).arg(centre)));
        }
    // Nothing is drawn where no toggle shows.
    for (std::size_t x = 0; x < inkColumns.size(); ++x)
        QVERIFY2(!inkColumns[x] || underAToggle[x], qPrintable(QStringLiteral("label at column %1 under no toggle").arg(x)));
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR", QDir::tempPath());
    // The data tag becomes part of the file name, with its spaces turned into hyphens.
    QVERIFY(with.copy(100, 470, 420, 180).save(QDir(dir).filePath(QStringLiteral("flip-labels-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-'))));
}

// Supplies main() with the application object and runs the tests. The .moc file is included below
// because the classes with Q_OBJECT are declared in a source file and not in a header.
QTEST_MAIN(TstTable)
#include "tst_table.moc"
