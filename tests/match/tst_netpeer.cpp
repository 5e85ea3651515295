// The network peer's moves on the match model: what a peer may do and when,
// checked against the table; refused moves change nothing.
#include "RecordingTable.h"
#include "match/MatchModel.h"
#include "platform/Random.h"

#include <QtTest>
#include <functional>

using namespace match;

namespace {

class PeerLog final : public MatchView {
public:
    MatchModel* model = nullptr;
    bool armed = false;
    QStringList sent;   // lines the table asked to send
    QStringList sounds;
    QList<int> oppHandHidden;
    int bookings = 0;
    bool won = false;
    bool bannerShown = false;
    // Runs inside the pause-th timed pause from now (0: the next one), as the
    // peer's lines arrive while the table pauses.
    int pauseAt = -1;
    std::function<void()> duringPause;

    void armTimer(bool on) override { armed = on; }
    bool pause(int) override
    {
        if (pauseAt >= 0 && pauseAt-- == 0 && duringPause)
            duringPause();
        return true;
    }
    void sound(const char* s) override { sounds << QString::fromLatin1(s); }
    void handCardPlayed(bool opp, int slot) override
    {
        if (opp)
            oppHandHidden << slot;
    }
    void showBanner() override { bannerShown = true; }
    void hideBanner() override { bannerShown = false; }
    void bookResult(bool w) override
    {
        ++bookings;
        won = w;
    }
    void netCard(const Card& c) override { sent << "[Card]" + c.code(); }
    void netHand(int slot, const Card& c) override { sent << QStringLiteral("[Hand]%1%2").arg(slot).arg(c.code()); }
    void netStand() override { sent << "[Stnd]"; }
    void netTurn() override { sent << "[Turn]"; }
    void netForfeit() override { sent << "[Forf]"; }
    void run()
    {
        for (int i = 0; armed && i < 1000; ++i) {
            armed = false;
            model->sequencerStep();
        }
    }
};

// A network match whose first set the peer begins; our draws come from a
// scripted source (0.45 draws a 5).
struct Net {
    MatchModel m;
    PeerLog log;
    platform::ScriptedRandom rnd {{0.45}};
    explicit Net(bool peerBegins = true, bool begin = true)
    {
        platform::SetRandomSource(&rnd);
        log.model = &m;
        m.setView(&log);
        MatchSettings s;
        s.network = true;
        m.setSettings(s);
        std::array<Card, 5> hand {};
        for (int i = 1; i <= 4; ++i)
            hand[i] = Card::fromCode(QStringLiteral("ps1"));
        m.setHands(hand, hand);
        m.newMatch();
        m.setYouStart(!peerBegins);
        if (!begin)
            return;
        m.Reset();
        log.run();
    }
    ~Net() { platform::SetRandomSource(nullptr); }
    // Our turn, as far as the draw: the buttons are live.
    void ourTurnToActs() { log.run(); }
    QStringList oppRow() const { return rowCodes(m, true); }
};

} // namespace

class TestNetPeer : public QObject {
    Q_OBJECT
private slots:
    void peerBeginsTheSet();
    void cardCodes_data();
    void cardCodes();
    void oneDrawPerTurn();
    void fifthOfAValueIsRefused();
    void nineCardsOrStandingRefuseADraw();
    void handCards_data();
    void handCards();
    void oneHandCardPerTurnAndSlotsOnce();
    void outOfTurnMovesAreRefused();
    void turnNeedsADrawOrAStand();
    void peerTurnDuringOurPauses_data();
    void peerTurnDuringOurPauses();
    void bustSoundsOnce();
    void setResultEndsThePeersTurn();
    void handingTheTurnOver();
    void forfeitBooksOnce();
};

void TestNetPeer::peerBeginsTheSet()
{
    Net n;
    QVERIFY(n.m.peerMayMove());
    QVERIFY(n.m.PeerCard(u"no5"));
    QCOMPARE(n.oppRow(), QStringList {"no5"});
    QCOMPARE(n.m.total(true), 5);
    // The peer's card enters the same draw count as our own draws, so both sides use up the same
    // supply.
    QCOMPARE(int(n.m.drawCount(5)), 1);
    QVERIFY(n.log.sounds.endsWith("draw"));

    // The same card is refused on a table where we begin, because it is not the peer's turn.
    Net ours(false);
    QVERIFY(!ours.m.peerMayMove());
    QVERIFY(!ours.m.PeerCard(u"no5"));
    QCOMPARE(ours.m.rowCount(true), 0);
}

// A draw is "no" in lower case followed by a number from 1 to 10, with no sign, leading zero or
// trailing text. The last row does not fit a 32-bit integer and must be refused, not wrapped into
// some valid value.
void TestNetPeer::cardCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("taken");
    QTest::newRow("no1") << "no1" << true;
    QTest::newRow("no10") << "no10" << true;
    QTest::newRow("no0") << "no0" << false;
    QTest::newRow("no11") << "no11" << false;
    QTest::newRow("no-3") << "no-3" << false;
    QTest::newRow("no05") << "no05" << false;
    QTest::newRow("no5 trailing") << "no5x" << false;
    QTest::newRow("empty value") << "no" << false;
    QTest::newRow("a plus card") << "ps5" << false;
    QTest::newRow("upper case") << "NO5" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("huge") << "no99999999999" << false;
}

void TestNetPeer::cardCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, taken);
    Net n;
    QCOMPARE(n.m.PeerCard(code), taken);
    QCOMPARE(n.m.rowCount(true), taken ? 1 : 0);
    // A refused code does not use up the peer's draw, so peerDrew() stays false and a proper card
    // could still follow.
    QCOMPARE(n.m.peerDrew(), taken);
}

void TestNetPeer::oneDrawPerTurn()
{
    Net n;
    QVERIFY(n.m.PeerCard(u"no2"));
    QVERIFY(!n.m.PeerCard(u"no3"));
    QCOMPARE(n.oppRow(), QStringList {"no2"});
}

void TestNetPeer::fifthOfAValueIsRefused()
{
    Net n;
    // DeductDrawCard() raises the count without laying a card, so the peer's row is empty and its
    // draw still open. The count alone causes the refusal.
    for (int i = 0; i < 4; ++i)
        n.m.DeductDrawCard(7); // four sevens drawn this set, by either side
    QVERIFY(!n.m.PeerCard(u"no7"));
    QCOMPARE(int(n.m.drawCount(7)), 4);
    // Another value is still accepted in the same turn, since the refused seven did not count as
    // the draw.
    QVERIFY(n.m.PeerCard(u"no6"));
}

void TestNetPeer::nineCardsOrStandingRefuseADraw()
{
    {
        Net n;
        // The nine cards are laid directly and do not count as the peer's draw, so the full row is
        // what refuses "no1".
        for (int i = 0; i < 9; ++i)
            n.m.LoadNextCard(Card::fromCode(QStringLiteral("ps1")), true);
        QVERIFY(!n.m.PeerCard(u"no1"));
        QCOMPARE(n.m.rowCount(true), 9);
    }
    {
        Net n;
        QVERIFY(n.m.PeerCard(u"no4"));
        QVERIFY(n.m.PeerStand());
        QVERIFY(n.m.oppStand());
        QVERIFY(!n.m.PeerStand()); // a stand is final
        QVERIFY(!n.m.PeerHand(1, u"ps1"));
    }
}

// An empty row list means the move is refused. The codes need not match the hand the table was set
// up with, which is "ps1" in each slot: the code sent is what gets laid. Accepted are unplayed
// card forms within their ranges, so "ps6" passes while "ps7", "ps0" and the laid or inverted
// forms do not.
void TestNetPeer::handCards_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("row");
    const QStringList none;
    QTest::newRow("flip to minus") << 3 << "fm2" << QStringList {"no8", "fm2"};
    QTest::newRow("plus 6") << 1 << "ps6" << QStringList {"no8", "ps6"};
    // The open double takes the value of the card before it, the 8, and is laid as "s28".
    QTest::newRow("double") << 2 << "s299" << QStringList {"no8", "s28"};
    QTest::newRow("inverter") << 4 << "s499" << QStringList {"no8", "s400"};
    QTest::newRow("tiebreaker minus") << 4 << "s1-1" << QStringList {"no8", "s1-1"};
    QTest::newRow("one-or-two at -2") << 1 << "s5-2" << QStringList {"no8", "s5-2"};
    QTest::newRow("slot 0") << 0 << "ps1" << none;
    QTest::newRow("slot 5") << 5 << "ps1" << none;
    QTest::newRow("plus 7") << 1 << "ps7" << none;
    QTest::newRow("plus 0") << 1 << "ps0" << none;
    QTest::newRow("a deck flip") << 1 << "fl3" << none;
    QTest::newRow("an open tiebreaker") << 1 << "s199" << none;
    QTest::newRow("a main-deck card") << 1 << "no10" << none;
    QTest::newRow("a laid inverter") << 1 << "s300" << none;
    QTest::newRow("a double of 50") << 1 << "s250" << none;
    QTest::newRow("an inverted card") << 1 << "pi2" << none;
    QTest::newRow("garbage") << 1 << "zz" << none;
    QTest::newRow("empty") << 1 << "" << none;
}

void TestNetPeer::handCards()
{
    QFETCH(int, slot);
    QFETCH(QString, code);
    QFETCH(QStringList, row);
    Net n;
    // This refusal must leave slot 1 unused, because several rows play slot 1 afterwards and
    // expect it to be taken.
    QVERIFY(!n.m.PeerHand(1, u"ps1")); // the draw comes first
    QVERIFY(n.m.PeerCard(u"no8"));
    // The draw has made its own sound, which would otherwise sit in front of "playcard" in the
    // comparison.
    n.log.sounds.clear();
    const bool taken = !row.isEmpty();
    QCOMPARE(n.m.PeerHand(slot, code), taken);
    QCOMPARE(n.oppRow(), taken ? row : QStringList {"no8"});
    QCOMPARE(n.log.oppHandHidden, taken ? QList<int> {slot} : QList<int> {});
    QCOMPARE(n.log.sounds, taken ? QStringList {"playcard"} : QStringList {});
}

// Two limits with different lifetimes: one hand card per turn, which is lifted at the peer's next
// turn, and one use per slot, which lasts.
void TestNetPeer::oneHandCardPerTurnAndSlotsOnce()
{
    Net n;
    QVERIFY(n.m.PeerCard(u"no2"));
    QVERIFY(n.m.PeerHand(3, u"fp2"));
    QVERIFY(!n.m.PeerHand(1, u"ps1")); // one per turn
    QVERIFY(n.m.PeerEndTurn());
    n.log.run(); // our turn: draw 5
    QVERIFY(n.m.playerMayAct());
    n.m.playerEndTurn();
    QVERIFY(n.m.peerMayMove());
    QVERIFY(n.m.PeerCard(u"no1"));
    QVERIFY(!n.m.PeerHand(3, u"ps1")); // slot 3 is gone for the match
    // The new turn allows a hand card again, and slot 2 has not been played. The refused try with
    // slot 3 did not use up that allowance.
    QVERIFY(n.m.PeerHand(2, u"ps1"));
    QCOMPARE(n.oppRow(), (QStringList {"no2", "fp2", "no1", "ps1"}));
}

// The peer's right to move ends with its own end of turn, before the sequencer has taken a step.
// Each of the four moves is then refused during our turn, and neither the row, the stand nor our
// right to act changes.
void TestNetPeer::outOfTurnMovesAreRefused()
{
    Net n;
    QVERIFY(n.m.PeerCard(u"no3"));
    QVERIFY(n.m.PeerEndTurn());
    QVERIFY(!n.m.peerMayMove());
    n.log.run(); // our turn starts and waits for us
    QVERIFY(n.m.playerMayAct());
    const QStringList row = n.oppRow();
    QVERIFY(!n.m.PeerCard(u"no4"));
    QVERIFY(!n.m.PeerHand(1, u"ps1"));
    QVERIFY(!n.m.PeerStand());
    QVERIFY(!n.m.PeerEndTurn());
    QCOMPARE(n.oppRow(), row);
    QVERIFY(!n.m.oppStand());
    QVERIFY(n.m.playerMayAct());
}

// A turn can be ended after a draw or by a side that stands. A refused end leaves the turn with
// the peer, so it can still draw.
void TestNetPeer::turnNeedsADrawOrAStand()
{
    Net n;
    QVERIFY(!n.m.PeerEndTurn()); // a turn without its draw
    QVERIFY(n.m.peerMayMove());
    QVERIFY(n.m.PeerCard(u"no9"));
    QVERIFY(n.m.PeerStand());
    QVERIFY(n.m.PeerEndTurn());
    n.log.run();
    // We play on against the standing peer; its later turns pass by its
    // end of turn alone.
    QVERIFY(n.m.playerMayAct());
    n.m.playerEndTurn();
    // A standing peer is still given its turn and has to end it; the model does not skip it.
    // Drawing stays refused, and the end is accepted without a draw because of the stand.
    QVERIFY(n.m.peerMayMove());
    QVERIFY(!n.m.PeerCard(u"no1"));
    QVERIFY(n.m.PeerEndTurn());
}

void TestNetPeer::peerTurnDuringOurPauses_data()
{
    QTest::addColumn<QString>("pause");
    QTest::newRow("our new-set pause, the peer begins") << "new set";
    QTest::newRow("the turn start we show for the peer") << "its turn start";
    QTest::newRow("after our automatic stand at 20") << "automatic stand";
}

void TestNetPeer::peerTurnDuringOurPauses()
{
    // A quick peer's whole turn arrives while a step of ours pauses: the step
    // finishes without overwriting it, then the peer's end of turn is acted
    // on, and the sequencer goes on to our turn.
    QFETCH(QString, pause);
    const bool auto20 = pause == u"automatic stand";
    Net n(!auto20, false);
    auto peerTurn = [&] {
        QVERIFY(n.m.PeerCard(u"no3"));
        QVERIFY(n.m.PeerEndTurn());
    };
    if (pause == u"new set") {
        n.log.pauseAt = 0;
        n.log.duringPause = peerTurn;
        n.m.Reset();
    } else {
        n.m.Reset();
        if (auto20) {
            // We begin holding 15; our draw (a 5) stands us at 20.
            n.m.LoadNextCard(Card::fromCode(QStringLiteral("no10")), false);
            n.m.LoadNextCard(Card::fromCode(QStringLiteral("ps5")), false);
        }
        n.log.pauseAt = auto20 ? 1 : 0; // after our own turn-start pause
        n.log.duringPause = peerTurn;
    }
    n.log.run();
    QCOMPARE(n.log.pauseAt, -1); // the peer's lines came inside the pause
    QCOMPARE(n.oppRow(), QStringList {"no3"});
    if (auto20) {
        // Standing, our next turn passes at once: the turn goes over again.
        QCOMPARE(n.log.sent, (QStringList {"[Card]no5", "[Stnd]", "[Turn]", "[Turn]"}));
        QVERIFY(n.m.peerMayMove());
        QVERIFY(n.m.PeerCard(u"no4"));
    } else {
        QCOMPARE(rowCodes(n.m, false), QStringList {"no5"});
        QVERIFY(n.m.playerMayAct());
        QVERIFY(n.m.lightOn(false));
        QVERIFY(!n.m.lightOn(true));
        QVERIFY(!n.m.peerMayMove());
    }
}

void TestNetPeer::bustSoundsOnce()
{
    Net n;
    // These two are laid without PeerCard(), so the peer's draw for this turn is still open. 10 +
    // 8 = 18, and the 6 then takes the total past 20.
    n.m.LoadNextCard(Card::fromCode(QStringLiteral("no10")), true);
    n.m.LoadNextCard(Card::fromCode(QStringLiteral("no8")), true);
    n.log.sounds.clear();
    QVERIFY(n.m.PeerCard(u"no6")); // 18 -> 24
    QCOMPARE(n.log.sounds, (QStringList {"draw", "bust"}));
    // Still above 20 at the next draw: only the draw sounds.
    QVERIFY(n.m.PeerHand(1, u"ps1"));
    QVERIFY(n.m.PeerEndTurn());
    // 24 plus the hand card of 1. Going over 20 does not end the turn by itself: the peer could
    // still play a hand card, and the set is judged after its end of turn.
    QCOMPARE(n.m.total(true), 25);
    n.log.run(); // the set is judged: the peer went over
    QVERIFY(n.log.bannerShown);
}

void TestNetPeer::setResultEndsThePeersTurn()
{
    Net n;
    // The first flag is our stand and the second the peer's. With ours set, the peer's stand
    // completes the pair and the set ends after its turn.
    n.m.setStands(true, false);
    QVERIFY(n.m.PeerCard(u"no5"));
    QVERIFY(n.m.PeerStand());
    QVERIFY(n.m.PeerEndTurn());
    n.log.run();
    QVERIFY(n.log.bannerShown);
    QVERIFY(!n.m.peerMayMove());
    QVERIFY(!n.m.PeerCard(u"no1"));
    QVERIFY(!n.m.PeerEndTurn());
}

void TestNetPeer::handingTheTurnOver()
{
    // We begin: the peer may move only once our end of turn went out.
    Net n(false);
    QVERIFY(n.m.playerMayAct());
    QVERIFY(!n.m.peerMayMove());
    n.m.playerEndTurn();
    // Our draw goes out as a card line when it is made and the end of turn follows, so the other
    // side sees the moves in playing order.
    QCOMPARE(n.log.sent, (QStringList {"[Card]no5", "[Turn]"}));
    QVERIFY(n.m.peerMayMove());
    QVERIFY(n.m.PeerCard(u"no1"));

    // An end of turn that closes the set hands nothing over.
    Net m(false);
    m.m.setStands(false, true);
    // The peer already stands, so our stand closes the set. The peer must be locked out at once,
    // even before run() brings up the banner.
    m.m.playerStand();
    QVERIFY(!m.m.peerMayMove());
    m.log.run();
    QVERIFY(m.log.bannerShown);
}

// A forfeit gives us the match: our marks go to the winning three and one win is booked. A second
// forfeit is refused, so the result cannot be booked twice, and the peer can make no further draw.
void TestNetPeer::forfeitBooksOnce()
{
    Net n;
    QVERIFY(n.m.PeerForfeit());
    QCOMPARE(n.log.bookings, 1);
    QVERIFY(n.log.won);
    QVERIFY(!n.m.PeerForfeit());
    QVERIFY(!n.m.PeerCard(u"no1"));
    QCOMPARE(n.log.bookings, 1);
    QCOMPARE(n.m.marks(false), 3);

    // Not in a local match.
    MatchModel local;
    local.newMatch();
    QVERIFY(!local.PeerForfeit());
    QVERIFY(!local.PeerCard(u"no1"));
}

QTEST_GUILESS_MAIN(TestNetPeer)
#include "tst_netpeer.moc"
