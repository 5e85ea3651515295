// The set judge and the turn sequence: the nine rules in order, automatic
// stands, the opponent's turns, who starts, forfeits, the match end at three
// marks with exactly one booking, and the pacing.
#include "RecordingTable.h"
#include "match/MatchModel.h"
#include "match/clsAI_Normal.h"
#include "platform/Random.h"

#include <QtTest>
#include <functional>

using namespace match;
using L = QStringList;

namespace {

// Records what the table would do; runs the sequencer timer by hand.
class TableLog final : public MatchView {
public:
    // Set by Fixture before a test uses the log. run() steps the sequencer through this pointer,
    // so a log used without a Fixture needs a model first.
    MatchModel* model = nullptr;
    // Holds the last request made through armTimer(); there is no real timer here. A test either
    // clears the flag and calls sequencerStep() itself or lets run() do both. A flag that is set
    // after a step means that the model wants another one.
    bool armed = false;
    QStringList events;
    QList<int> pauses;
    QStringList sounds;
    QString banner;
    bool bannerShown = false;
    int bookings = 0;
    bool won = false;
    // Called from inside pause(), so the model code that asked for the pause is still on the
    // stack. What it does to the model is re-entrant, like a click handled while the table waits.
    // Left empty, it does nothing.
    std::function<void(int)> onPause; // acts during a pause (a click, a forfeit)

    void armTimer(bool on) override { armed = on; }
    // Returns at once, so whole turns take no real time, and notes the length asked for. The
    // length is stored before onPause runs; a pause caused by that callback therefore comes later
    // in the list than the one it interrupted.
    bool pause(int ms) override
    {
        pauses << ms;
        if (onPause)
            onPause(ms);
        return true;
    }
    void sound(const char* s) override { sounds << QString::fromLatin1(s); }
    void rowDisabled(bool opp) override { events << (opp ? "grey opp" : "grey you"); }
    void bannerText(const QString& t) override { banner = t; }
    void showBanner() override { bannerShown = true; }
    void hideBanner() override { bannerShown = false; }
    void buttonsEnabled(bool en) override { events << (en ? "buttons on" : "buttons off"); }
    void bookResult(bool w) override
    {
        ++bookings;
        won = w;
    }
    void netCard(const Card& c) override { events << "[Card]" + c.code(); }
    void netHand(int slot, const Card& c) override { events << QStringLiteral("[Hand]%1%2").arg(slot).arg(c.code()); }
    void netStand() override { events << "[Stnd]"; }
    void netTurn() override { events << "[Turn]"; }
    void netForfeit() override { events << "[Forf]"; }
    // Runs the armed timer until it rests.
    void run(int limit = 1000)
    {
        // The flag is cleared before the step because the step may arm the timer again; clearing
        // it afterwards would lose that request and end the run early. The limit stops the loop if
        // the model keeps arming the timer, so such a mistake ends in a failed check and not in a
        // hang.
        while (armed && limit-- > 0) {
            armed = false;
            model->sequencerStep();
        }
    }
};

// Joins a new model to its own log, so rows, marks and hands do not carry over from one test to
// the next. The default settings give the lengths of the "Q1 normal" row in pacing_data: 380 at
// turn start, 324 for an automatic end, 253 after a judged set, 250 before the computer decides,
// 350 for a new set. Tests that compare pauses depend on them.
struct Fixture {
    MatchModel m;
    TableLog log;
    platform::ScriptedRandom* script = nullptr;
    explicit Fixture(MatchSettings s = {})
    {
        log.model = &m;
        m.setView(&log);
        m.setSettings(s);
    }
};

// Scripted draws: the value v of an empty set comes from Rnd in [(v-1)/10, v/10).
double drawOf(int v) { return (v - 1) / 10.0 + 0.05; }

} // namespace

class TestSequencer : public QObject {
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void checkSetEndGreysAndArms();
    void drawTo20StandsAndPausesOnce();
    void ninthCardFromDrawWins();
    void handCardTo20StandsAfter125();
    void turnEndedDuringThe125PauseStaysEnded();
    void oneHandCardPerTurn();
    void autoTurn_data();
    void autoTurn();
    void endTurnAbove20LosesSet();
    void standingOpponentPassesAtOnce();
    void computerTurnRunsStrategy();
    void forfeitByPlayer();
    void forfeitByPeer();
    void forfeitDuringComputerPause();
    void matchEndsAtThreeMarksBookedOnce();
    void starter_data();
    void starter();
    void resetAlternates_data();
    void resetAlternates();
    void networkLines();
    void toggles_data();
    void toggles();
    void pacing_data();
    void pacing();
};

// ---- the judge ----------------------------------------------------------

void TestSequencer::judge_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("o");
    QTest::addColumn<int>("yc");
    QTest::addColumn<int>("oc");
    QTest::addColumn<bool>("yTie");
    QTest::addColumn<bool>("oTie");
    QTest::addColumn<bool>("byPlayer");
    QTest::addColumn<int>("result");
    // rule 1 .. 9, each with byPlayer both ways where it matters
    for (bool by : {true, false}) {
        // Keeps the row names of the two passes apart, so a failure tells who closed the set.
        const char* b = by ? " by player" : " by opponent";
        // The last column is 12 when the player takes the set, 11 when the opponent does and 10
        // for a tie. Here both totals, 22 and 25, are over 20, but the player's is looked at
        // first, so the answer is 11 whoever closes.
        QTest::addRow("1 player over 20%s", b) << 22 << 25 << 3 << 3 << false << false << by << 11;
        QTest::addRow("1 both over 20%s", b) << 22 << 21 << 3 << 3 << false << false << by << 11;
        // The opponent has 21 and also nine cards. Going over 20 comes before the nine-card rule,
        // so the player still wins.
        QTest::addRow("2 opponent over 20%s", b) << 18 << 21 << 3 << 9 << false << false << by << 12;
        QTest::addRow("3 player nine cards%s", b) << 20 << 20 << 9 << 3 << false << false << by << 12;
        // Nine cards are looked at before the totals are compared: 14 beats 20 here, and in the
        // row above the equal totals of 20 are no tie.
        QTest::addRow("4 opponent nine cards%s", b) << 20 << 14 << 3 << 9 << false << false << by << 11;
        QTest::addRow("3 before 4%s", b) << 12 << 18 << 9 << 9 << false << false << by << 12;
        QTest::addRow("7 tie%s", b) << 19 << 19 << 3 << 3 << false << false << by << 10;
        QTest::addRow("8 player higher%s", b) << 19 << 17 << 3 << 3 << false << false << by << 12;
        QTest::addRow("9 opponent higher%s", b) << 17 << 19 << 3 << 3 << false << false << by << 11;
        QTest::addRow("tiebreakers on both rows%s", b) << 18 << 18 << 3 << 3 << true << true << by << (by ? 12 : 11);
    }
    // A tiebreaker works just for the side that closes the set. The same 18 against 18 is a win,
    // 12, when the player closes and stays a tie, 10, when the opponent does. The two rows for
    // rule 6 mirror this for the opponent.
    QTest::newRow("5 player's tiebreaker, player closes") << 18 << 18 << 3 << 3 << true << false << true << 12;
    QTest::newRow("5 player's tiebreaker, opponent closes") << 18 << 18 << 3 << 3 << true << false << false << 10;
    QTest::newRow("6 opponent's tiebreaker, opponent closes") << 18 << 18 << 3 << 3 << false << true << false << 11;
    QTest::newRow("6 opponent's tiebreaker, player closes") << 18 << 18 << 3 << 3 << false << true << true << 10;
    // The opponent closes with a tiebreaker last, but 18 against 17 is no tie, so the higher total
    // decides and the tiebreaker has no effect.
    QTest::newRow("tiebreaker without a tie") << 18 << 17 << 3 << 3 << false << true << false << 12;
}

void TestSequencer::judge()
{
    QFETCH(int, y);
    QFETCH(int, o);
    QFETCH(int, yc);
    QFETCH(int, oc);
    QFETCH(bool, yTie);
    QFETCH(bool, oTie);
    QFETCH(bool, byPlayer);
    QFETCH(int, result);
    SetSnapshot s;
    s.yourTotal = y;
    s.oppTotal = o;
    s.yourCount = yc;
    s.oppCount = oc;
    s.yourLastTiebreaker = yTie;
    s.oppLastTiebreaker = oTie;
    // Judge is called on the class, without a model or a view: it is given the snapshot and the
    // side that closes. The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(int(MatchModel::Judge(s, byPlayer)), result);
}

void TestSequencer::checkSetEndGreysAndArms()
{
    Fixture f;
    layRow(f.m, false, {"no10", "no7", "s11"}); // 18 with the tiebreaker last
    layRow(f.m, true, {"no10", "no8"});
    QVERIFY(!f.m.CheckSetEnd(true, false)); // nobody stands: goes on, nothing changes
    QVERIFY(f.log.events.isEmpty());
    QVERIFY(!f.log.armed);
    f.m.setStands(true, true);
    // The first argument says that the player closes. Both rows come to 18 (10 + 7 + 1 and 10 +
    // 8), so the player's last card turns the tie into a win. The second call further down judges
    // the same rows with the opponent closing, and the tie stays.
    QVERIFY(f.m.CheckSetEnd(true, false));
    QCOMPARE(f.log.events, (L{"grey you", "grey opp"}));
    QCOMPARE(f.log.pauses, (QList<int>{253}));
    QCOMPARE(int(f.m.turn()), int(TurnYouWin));
    QVERIFY(f.log.armed);
    QVERIFY(f.m.CheckSetEnd(false, false));
    QCOMPARE(int(f.m.turn()), int(TurnTie));
}

// ---- the player's turn ----------------------------------------------------

void TestSequencer::drawTo20StandsAndPausesOnce()
{
    Fixture f;
    layRow(f.m, false, {"no10"});
    layRow(f.m, true, {"no10", "no5"});
    // drawOf(10) is 0.95, inside the band from 0.9 to 1.0, so the card is a 10 and the total
    // becomes 20. The random source is global while r is local, which is why the pointer is set
    // back to null before r goes out of scope.
    platform::ScriptedRandom r({drawOf(10)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn(); // the player's turn is next
    QCOMPARE(int(f.m.turn()), int(TurnYours));
    // The step below is taken by hand. Clearing the flag first keeps a request left by
    // OppEndTurn() from being mistaken for one made by the step.
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.total(false), 20);
    QVERIFY(f.m.youStand());
    QVERIFY(!f.m.autoStand()); // cleared by the extra pause
    QVERIFY(f.log.events.contains("grey you"));
    // The automatic stand comes before the player is given control, so the buttons are not
    // switched on at all during this turn.
    QVERIFY(!f.log.events.contains("buttons on"));
    QCOMPARE(f.log.pauses, (QList<int>{380, 380})); // turn start, then once more after the automatic stand
    QCOMPARE(int(f.m.turn()), int(TurnOpp));
    QVERIFY(!f.m.playerMayAct());
}

void TestSequencer::ninthCardFromDrawWins()
{
    Fixture f;
    layRow(f.m, false, {"no1", "no2", "no1", "no2", "no1", "no2", "no1", "no2"}); // 12
    layRow(f.m, true, {"no10", "no9"});
    // Nobody stands and 15 is behind 19, so nothing but the count of nine can give the player the
    // set during this draw. The draw has to stay small: 12 + 9 would be 21, and going over 20
    // comes before the nine-card rule.
    platform::ScriptedRandom r({drawOf(3)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn(); // the player's turn is next
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.rowCount(false), 9);
    QCOMPARE(f.m.total(false), 15);
    QCOMPARE(int(f.m.turn()), int(TurnYouWin)); // nine cards beat 19
}

void TestSequencer::handCardTo20StandsAfter125()
{
    Fixture f;
    f.m.setHandCard(false, 1, Card::fromCode(QStringLiteral("ps4")));
    layRow(f.m, false, {"no10"});
    platform::ScriptedRandom r({drawOf(6)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.total(false), 16);
    // Drops what the start of the turn recorded, so the lists compared below hold just what
    // playing the card causes.
    f.log.pauses.clear();
    f.log.sounds.clear();
    // Brings 16 to 20. The model waits 125 ms after the card before it acts on the total, then
    // stands the player and waits another 380 ms before the turn passes.
    QVERIFY(f.m.playerPlayCard(1));
    QCOMPARE(f.m.total(false), 20);
    QCOMPARE(f.m.handCode(false, 1), QString());
    QVERIFY(f.m.youStand());
    QCOMPARE(f.log.sounds, (L{"playcard"}));
    QCOMPARE(f.log.pauses, (QList<int>{125, 380}));
    QCOMPARE(int(f.m.turn()), int(TurnOpp));
}

// The player ends the turn during the pause after a hand card brought 20:
// that end of turn holds; no stand follows, and the turn does not end twice.
void TestSequencer::turnEndedDuringThe125PauseStaysEnded()
{
    Fixture f;
    f.m.setHandCard(false, 1, Card::fromCode(QStringLiteral("ps4")));
    layRow(f.m, false, {"no10"});
    platform::ScriptedRandom r({drawOf(6)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    f.log.pauses.clear();
    f.log.events.clear();
    // The turn is ended while playerPlayCard() is still waiting in its own pause. When that wait
    // returns, the model has to notice that the turn is over; acting on the total of 20 would
    // stand the player and pass the turn a second time. The length picks out this one pause.
    f.log.onPause = [&](int ms) {
        if (ms == 125)
            f.m.playerEndTurn();
    };
    QVERIFY(f.m.playerPlayCard(1));
    f.log.onPause = nullptr;
    QCOMPARE(f.m.total(false), 20);
    QVERIFY(!f.m.youStand());
    QVERIFY(!f.m.autoStand());
    QCOMPARE(f.log.events.count(QStringLiteral("grey you")), 0);
    // The log was emptied after the draw, so one "buttons off" stands for one end of turn. A
    // second entry would show that the turn ended twice.
    QCOMPARE(f.log.events.count(QStringLiteral("buttons off")), 1);
    QCOMPARE(f.log.pauses, (QList<int>{125}));
    QCOMPARE(int(f.m.turn()), int(TurnOpp));
}

void TestSequencer::oneHandCardPerTurn()
{
    Fixture f;
    f.m.setHandCard(false, 1, Card::fromCode(QStringLiteral("ps1")));
    f.m.setHandCard(false, 2, Card::fromCode(QStringLiteral("ps2")));
    QVERIFY(!f.m.playerPlayCard(1)); // not the player's turn
    platform::ScriptedRandom r({drawOf(5)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QVERIFY(f.m.handCardPlayable(1));
    QVERIFY(f.m.playerPlayCard(1));
    // Slot 2 still holds its card; it is blocked because a card was already played this turn. The
    // play call is refused as well, so the rule does not depend on what the table shows as
    // playable.
    QVERIFY(!f.m.handCardPlayable(2));
    QVERIFY(!f.m.playerPlayCard(2));
    QVERIFY(!f.m.playerPlayCard(1));
    QCOMPARE(rowCodes(f.m, false), (L{"no5", "ps1"}));
    QVERIFY(f.m.playerMayAct()); // the buttons stay live
    f.m.playerStand();
    QVERIFY(f.m.youStand());
    QVERIFY(!f.m.playerMayAct());
}

// Probes two limits. A total of 9 passes by itself and 10 does not. Against an opponent who has
// stood, 9 already leads 8, so the player is left to act; it is behind 12, so the turn ends by
// itself again.
void TestSequencer::autoTurn_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("oppStoodAt"); // 0: the opponent does not stand
    QTest::addColumn<bool>("ends");
    QTest::newRow("9 ends by itself") << 9 << 0 << true;
    QTest::newRow("10: the player acts") << 10 << 0 << false;
    QTest::newRow("9 against a stood 8: the player acts") << 9 << 8 << false;
    QTest::newRow("9 against a stood 12: ends") << 9 << 12 << true;
}

void TestSequencer::autoTurn()
{
    QFETCH(int, draw);
    QFETCH(int, oppStoodAt);
    QFETCH(bool, ends);
    MatchSettings s;
    s.autoTurn = true;
    Fixture f(s);
    if (oppStoodAt) {
        layTotal(f.m, true, oppStoodAt);
        f.m.setStands(false, true);
    }
    platform::ScriptedRandom r({drawOf(draw)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.playerMayAct(), !ends);
    if (ends) {
        // A player who may not act could also have stood, so the pauses are checked too: 380 for
        // the start of the turn, then the 324 that belongs to an automatic end.
        QCOMPARE(f.log.pauses, (QList<int>{380, 324}));
        QCOMPARE(int(f.m.turn()), int(TurnOpp));
    }
}

void TestSequencer::endTurnAbove20LosesSet()
{
    Fixture f;
    layRow(f.m, false, {"no10", "no8"});
    layRow(f.m, true, {"no5"});
    // Would bring 25 down to 19. Such a card is the reason why a draw over 20 does not lose the
    // set before the player ends the turn.
    f.m.setHandCard(false, 1, Card::fromCode(QStringLiteral("ms-6")));
    platform::ScriptedRandom r({drawOf(7)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.total(false), 25);
    QVERIFY(f.log.sounds.contains("bust"));
    QVERIFY(f.m.playerMayAct()); // a hand card may still bring it back
    // Makes the 25 final. Both sides are marked as standing, although the opponent has just 5 and
    // did not stand, and the set is judged within this call.
    f.m.playerEndTurn();
    QVERIFY(f.m.youStand() && f.m.oppStand());
    QCOMPARE(int(f.m.turn()), int(TurnOppWins));
    // The mark and the banner come from the timer steps after the judgement, not from
    // playerEndTurn() itself. run() returns once a step leaves the timer unarmed.
    f.log.run();
    QCOMPARE(f.m.marks(true), 1);
    QCOMPARE(f.log.banner, QStringLiteral("The opponent wins the set."));
    QVERIFY(f.log.bannerShown);
}

// ---- the opponent's turn ----------------------------------------------------

void TestSequencer::standingOpponentPassesAtOnce()
{
    Fixture f;
    layRow(f.m, true, {"no10", "no7"});
    f.m.OppStand(); // local: the turn passes to the player
    QVERIFY(f.m.oppStand());
    QCOMPARE(int(f.m.turn()), int(TurnYours));
    QCOMPARE(f.log.events, (L{"grey opp"}));
    // A later turn of the standing computer: no draw, no pause.
    f.log.pauses.clear();
    f.m.setStands(false, true);
    platform::ScriptedRandom r({drawOf(2)});
    platform::SetRandomSource(&r);
    f.log.armed = false;
    f.m.sequencerStep(); // the player's turn
    f.m.playerEndTurn();
    f.log.pauses.clear();
    f.log.armed = false;
    // Finds the opponent standing and hands the turn straight back: the row keeps its two cards,
    // no pause is recorded, and the timer is armed for the player's next turn.
    f.m.sequencerStep(); // the opponent's turn
    platform::SetRandomSource(nullptr);
    QCOMPARE(f.m.rowCount(true), 2);
    QVERIFY(f.log.pauses.isEmpty());
    QCOMPARE(int(f.m.turn()), int(TurnYours));
    QVERIFY(f.log.armed);
}

void TestSequencer::computerTurnRunsStrategy()
{
    Fixture f;
    setCompHand(f.m, {"ps3"});
    clsAI_Normal ai;
    f.m.setStrategy(&ai);
    layRow(f.m, true, {"no10"});
    platform::ScriptedRandom r({drawOf(7)});
    platform::SetRandomSource(&r);
    // Reset() gives the first turn to the side named here, so the next step is the computer's. It
    // also clears the rows and records its own 350 ms pause, which is why the row is laid again
    // and the pauses are emptied before the step under test.
    f.m.setYouStart(false);
    f.m.Reset();
    layRow(f.m, true, {"no10"}); // rows were cleared by the new set
    f.log.pauses.clear();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    // 10 + 7 drawn, then the strategy plays +3 and stands at 20.
    QCOMPARE(rowCodes(f.m, true), (L{"no10", "no7", "ps3"}));
    // A used slot of the computer reads "00", while a used slot of the player reads as an empty
    // string. Code that looks for played cards has to know both forms.
    QCOMPARE(f.m.handCode(true, 1), QStringLiteral("00"));
    QVERIFY(f.m.oppStand());
    // 380 at the start of the turn, 250 before the strategy is asked, and 175 after the one card
    // it plays.
    QCOMPARE(f.log.pauses, (QList<int>{380, 250, 175}));
    QCOMPARE(int(f.m.turn()), int(TurnYours));
}

void TestSequencer::forfeitByPlayer()
{
    Fixture f;
    // Gives the player one mark. The forfeit then lifts the opponent straight to three and leaves
    // the player's mark alone.
    f.m.setMarks(1, 0);
    f.m.playerForfeit();
    QVERIFY(f.m.forfeited());
    QCOMPARE(f.m.marks(true), 3);
    QCOMPARE(f.m.marks(false), 1);
    QCOMPARE(f.log.bookings, 1);
    QVERIFY(!f.log.won);
    QCOMPARE(f.log.banner, QStringLiteral("You have been defeated."));
    QVERIFY(f.log.sounds.contains("losematch"));
    QCOMPARE(int(f.m.turn()), int(TurnIdle));
    QVERIFY(!f.log.armed);
    // Both kinds of forfeit are tried on a match that is already over. Each has to be ignored, or
    // the result would be booked twice and a late forfeit by the peer could turn a defeat into a
    // win.
    f.m.playerForfeit();
    f.m.OppForfeit();
    QCOMPARE(f.log.bookings, 1); // booked once
    QCOMPARE(f.m.marks(true), 3);
}

void TestSequencer::forfeitByPeer()
{
    Fixture f;
    f.m.OppForfeit();
    QCOMPARE(f.m.marks(false), 3);
    QCOMPARE(f.m.marks(true), 0);
    QCOMPARE(f.log.bookings, 1);
    QVERIFY(f.log.won);
    QCOMPARE(f.log.banner, QStringLiteral("You have defeated your opponent!"));
    QVERIFY(f.log.sounds.contains("winmatch"));
}

void TestSequencer::forfeitDuringComputerPause()
{
    Fixture f;
    setCompHand(f.m, {"ps3"});
    // A strategy that counts its calls and touches nothing else. A count above zero would mean
    // that the computer went on deciding after the match had ended.
    struct Counting : clsAIStrategy {
        int calls = 0;
        void AI(qint16, qint16, quint8, quint8, bool&, bool&) override { ++calls; }
    } ai;
    f.m.setStrategy(&ai);
    // 250 singles out the wait before the strategy is asked; the 350 of the new set and the 380 of
    // the turn start pass by. The forfeit happens inside sequencerStep(), so the model has to look
    // at its state again when the pause returns.
    f.log.onPause = [&](int ms) {
        if (ms == 250)
            f.m.playerForfeit();
    };
    f.m.setYouStart(false);
    f.m.Reset();
    f.log.armed = false;
    f.m.sequencerStep();
    QCOMPARE(ai.calls, 0);
    QVERIFY(!f.log.armed);
    QCOMPARE(f.log.bookings, 1);
    QCOMPARE(f.m.marks(true), 3);
}

void TestSequencer::matchEndsAtThreeMarksBookedOnce()
{
    Fixture f;
    f.m.setMarks(2, 2);
    layRow(f.m, false, {"no10", "no9"});
    layRow(f.m, true, {"no10", "no8"});
    // The player's stand is set directly and AI_Stand() supplies the second one. With both
    // standing, the set is judged inside that call; the third mark and the booking follow from the
    // timer steps in run().
    f.m.setStands(true, false);
    f.m.AI_Stand(); // both stand: 19 against 18
    QCOMPARE(int(f.m.turn()), int(TurnYouWin));
    f.log.run();
    QCOMPARE(f.m.marks(false), 3);
    QCOMPARE(f.log.bookings, 1);
    QVERIFY(f.m.decided());
    QVERIFY(f.log.won);
    f.m.Reset(); // no further set after the booking
    // A new set would have cleared the rows, so the two cards left on the table show that Reset()
    // did nothing.
    QCOMPARE(f.m.rowCount(false), 2);
    f.m.OppForfeit();
    QCOMPARE(f.log.bookings, 1);
}

// 0.5 and 0.49 lie on the two sides of the limit: the first lets the player start, the second the
// opponent. Mode 1 names the player without taking a random number. A network match ignores that
// mode and draws.
void TestSequencer::starter_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("turnMode");
    QTest::addColumn<double>("rnd");
    QTest::addColumn<bool>("youStart");
    QTest::addColumn<bool>("drew");
    QTest::newRow("mode 0, 0.5") << false << 0 << 0.5 << true << true;
    QTest::newRow("mode 2, 0.49") << false << 2 << 0.49 << false << true;
    QTest::newRow("mode 1") << false << 1 << 0.1 << true << false;
    QTest::newRow("network, mode 1 ignored") << true << 1 << 0.2 << false << true;
}

void TestSequencer::starter()
{
    QFETCH(bool, network);
    QFETCH(int, turnMode);
    QFETCH(double, rnd);
    QFETCH(bool, youStart);
    QFETCH(bool, drew);
    MatchSettings s;
    s.network = network;
    s.turnMode = static_cast<quint8>(turnMode);
    Fixture f(s);
    platform::ScriptedRandom r({rnd});
    platform::SetRandomSource(&r);
    QCOMPARE(f.m.ChooseStarter(), youStart);
    platform::SetRandomSource(nullptr);
    QCOMPARE(r.used() > 0, drew);
}

// Turn 1 is the player's and 2 the opponent's. The first reset keeps the starter that the test has
// set; a change shows from the second on. The network row uses mode 0, which does not alternate
// locally, so its alternation comes from the network setting.
void TestSequencer::resetAlternates_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("turnMode");
    QTest::addColumn<QList<int>>("turns");
    QTest::newRow("random per match") << false << 0 << QList<int>{1, 1, 1};
    QTest::newRow("always you") << false << 1 << QList<int>{1, 1, 1};
    QTest::newRow("alternates") << false << 2 << QList<int>{1, 2, 1};
    QTest::newRow("network") << true << 0 << QList<int>{1, 2, 1};
}

void TestSequencer::resetAlternates()
{
    QFETCH(bool, network);
    QFETCH(int, turnMode);
    QFETCH(QList<int>, turns);
    MatchSettings s;
    s.network = network;
    s.turnMode = static_cast<quint8>(turnMode);
    Fixture f(s);
    f.m.setYouStart(true);
    QList<int> got;
    for (int i = 0; i < 3; ++i) {
        // Puts a card on the row before each reset, and the next line does the same for the count
        // of value 5. Without them the checks for zero would also pass if Reset() cleared nothing.
        layRow(f.m, false, {"no5"});
        f.m.DeductDrawCard(5);
        f.m.Reset();
        QCOMPARE(f.m.rowCount(false), 0);
        QCOMPARE(int(f.m.drawCount(5)), 0);
        QCOMPARE(f.log.pauses.last(), 350);
        got << f.m.turn();
    }
    QCOMPARE(got, turns);
}

void TestSequencer::networkLines()
{
    MatchSettings s;
    s.network = true;
    Fixture f(s);
    // This card has two codes. The line to the peer carries the slot and the code from the hand,
    // "2s299", while the row holds what the card became when laid on a 4, "s24".
    f.m.setHandCard(false, 2, Card::fromCode(QStringLiteral("s299")));
    platform::ScriptedRandom r({drawOf(4)});
    platform::SetRandomSource(&r);
    f.m.OppEndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    platform::SetRandomSource(nullptr);
    f.m.playerPlayCard(2);
    f.m.playerStand();
    QCOMPARE(f.log.events.filter(QStringLiteral("[")), (L{"[Card]no4", "[Hand]2s299", "[Stnd]", "[Turn]"}));
    QCOMPARE(rowCodes(f.m, false), (L{"no4", "s24"}));
    // A standing player's turn passes with "[Turn]" only.
    f.log.events.clear();
    // Gives the turn back to the player, who has stood, so the step has no card to draw and must
    // not announce the stand again.
    f.m.AI_EndTurn();
    f.log.armed = false;
    f.m.sequencerStep();
    QCOMPARE(f.log.events.filter(QStringLiteral("[")), (L{"[Turn]"}));
    // The peer's stand waits for its end-of-turn line.
    f.m.OppStand();
    // In a local match the same call gives the turn to the player, as
    // standingOpponentPassesAtOnce() shows. If it did so here, the peer's own end-of-turn line
    // would end a turn a second time.
    QCOMPARE(int(f.m.turn()), int(TurnOpp));
}

void TestSequencer::toggles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("oneTwo");
    QTest::addColumn<bool>("signShown");
    QTest::addColumn<bool>("oneTwoShown");
    QTest::newRow("fp3") << "fp3" << "fm3" << "" << true << false;
    QTest::newRow("fm4") << "fm4" << "fp4" << "" << true << false;
    QTest::newRow("s11") << "s11" << "s1-1" << "" << true << false;
    QTest::newRow("s1-1") << "s1-1" << "s11" << "" << true << false;
    QTest::newRow("s52") << "s52" << "s5-2" << "s51" << true << true;
    // Changing between one and two keeps the sign: -1 becomes -2, not 2.
    QTest::newRow("s5-1") << "s5-1" << "s51" << "s5-2" << true << true;
    // A card without toggles. toggleSign() is still called on it and has to leave the code as it
    // is; the click is heard all the same.
    QTest::newRow("ps3") << "ps3" << "ps3" << "" << false << false;
}

void TestSequencer::toggles()
{
    QFETCH(QString, code);
    QFETCH(QString, sign);
    QFETCH(QString, oneTwo);
    QFETCH(bool, signShown);
    QFETCH(bool, oneTwoShown);
    Fixture f;
    f.m.setHandCard(false, 3, Card::fromCode(code));
    QCOMPARE(f.m.showsSignToggle(3), signShown);
    QCOMPARE(f.m.showsOneTwoToggle(3), oneTwoShown);
    f.m.toggleSign(3);
    QCOMPARE(f.m.handCode(false, 3), sign);
    QCOMPARE(f.log.sounds, (L{"click"}));
    if (!oneTwo.isEmpty()) {
        // toggleSign() has changed the card, so it is dealt again. Otherwise "s52" would arrive
        // here as "s5-2" and the expected "s51" could not come out.
        f.m.setHandCard(false, 3, Card::fromCode(code));
        f.m.toggleOneTwo(3);
        QCOMPARE(f.m.handCode(false, 3), oneTwo);
    }
}

void TestSequencer::pacing_data()
{
    QTest::addColumn<int>("zI");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("turnStart");
    QTest::addColumn<int>("computer");
    QTest::addColumn<int>("autoEnd");
    QTest::addColumn<int>("judged");
    QTest::addColumn<int>("newSet");
    // The judged column is two thirds of turnStart in whole numbers: 440 * 2 / 3 is 293. The
    // computer and newSet columns depend on the speed and not on the style, so Q1 and Q2 share
    // them.
    QTest::newRow("Q1 slow") << 0 << 0 << false << 440 << 280 << 375 << 293 << 380;
    QTest::newRow("Q1 normal") << 0 << 1 << false << 380 << 250 << 324 << 253 << 350;
    QTest::newRow("Q1 fast") << 0 << 2 << false << 320 << 220 << 273 << 213 << 320;
    QTest::newRow("Q2 slow") << 1 << 0 << false << 270 << 280 << 230 << 180 << 380;
    QTest::newRow("Q2 normal") << 1 << 1 << false << 210 << 250 << 179 << 140 << 350;
    QTest::newRow("Q2 fast") << 1 << 2 << false << 150 << 220 << 128 << 100 << 320;
    // The settings say Q1 and fast, yet turn start, automatic end and judging have the values of
    // "Q2 normal". The computer's pause and the new set still follow the fast speed.
    QTest::newRow("network fast") << 0 << 2 << true << 210 << 220 << 179 << 140 << 320;
}

void TestSequencer::pacing()
{
    QFETCH(int, zI);
    QFETCH(int, speed);
    QFETCH(bool, network);
    MatchSettings s;
    s.zI = zI;
    s.gameSpeed = speed;
    s.network = network;
    QTEST(Pacing::turnStart(s), "turnStart");
    QTEST(Pacing::computerMove(s), "computer");
    QTEST(Pacing::autoEndTurn(s), "autoEnd");
    QTEST(Pacing::setJudged(s), "judged");
    QTEST(Pacing::newSet(s), "newSet");
}

// The model talks to a log and no widget is created, so a QCoreApplication is enough and the tests
// need no display.
QTEST_GUILESS_MAIN(TestSequencer)
#include "tst_sequencer.moc"
