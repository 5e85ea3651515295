#pragma once
// Whole network matches in tests, between two links of one process over
// loopback. Our side is the program (link, dispatcher, game table,
// booking); the far side (FarTable) is a match model that plays "stand at
// 17" and speaks the protocol through its own link, as quick as the event
// loop lets it. With hold set it keeps the lines of its moves until
// release() (or a short while at most), so they can be made to arrive while
// our side pauses.
#include "../match/TableFixture.h"
#include "LinkPair.h"
#include "ProtocolKit.h"
#include "data/NetSeam.h"
#include "match/MatchModel.h"
#include "net/Protocol.h"

#include <QTimer>
#include <functional>
#include <utility>

namespace matchkit {

class FarTable final : public match::MatchView {
public:
    match::MatchModel m;
    netkit::Side& side;
    int ready = 0;       // our "[Play]" signals not yet taken
    bool myTurn = false; // as the dispatcher keeps it
    bool waiting = false; // for our ready signal before a set
    bool done = false;
    int bookings = 0;
    bool won = false;
    QStringList sets;    // what this side saw at each set result
    bool hold = false;   // keep the lines of its moves until release()
    QStringList held;
    QStringList said;    // every line it sent, in order
    int heard = 0;       // lines it got
    int scheduled = 0;   // its own steps still to run
    QTimer holdLimit;    // releases what it held after a while at most

    explicit FarTable(netkit::Side& s) : side(s)
    {
        m.setView(this);
        match::MatchSettings st;
        st.network = true;
        m.setSettings(st);
        std::array<match::Card, 5> hand {};
        const char* codes[] = {"", "ps2", "ms3", "fp1", "s11"};
        for (int i = 1; i <= 4; ++i)
            hand[i] = match::Card::fromCode(QString::fromLatin1(codes[i]));
        m.setHands(hand, hand);
        m.newMatch();
        side.link->dispatcherOverride = [this](const QString& l) { onLine(l); };
        holdLimit.setSingleShot(true);
        holdLimit.setInterval(300);
        QObject::connect(&holdLimit, &QTimer::timeout, [this] { release(); });
    }
    void send(const QString& l)
    {
        static const QStringList moves {"[Card]", "[Hand]", "[Stnd]", "[Turn]"};
        said << l;
        // Whatever follows a held line waits behind it: the order stays.
        if (hold && (moves.contains(l.left(6)) || !held.isEmpty())) {
            held << l;
            if (!holdLimit.isActive())
                holdLimit.start();
            return;
        }
        side.link->SendNet(l);
    }
    void release()
    {
        holdLimit.stop();
        for (const QString& l : std::exchange(held, {}))
            side.link->SendNet(l);
    }
    // Nothing left to do: no step to run, nothing held, everything it sent
    // taken by the other side (dispatched lines there) and all the lines the
    // other side sent (sent there) heard here.
    bool quiet(int theyDispatched, int theySent) const
    {
        return scheduled == 0 && held.isEmpty() && theyDispatched == said.size() && heard == theySent;
    }
    void later(std::function<void()> f)
    {
        ++scheduled;
        QTimer::singleShot(5, &holdLimit, [this, f = std::move(f)] {
            --scheduled;
            f();
        });
    }
    void start(bool farBegins)
    {
        m.setYouStart(farBegins);
        send(QStringLiteral("[WhoS]") + (farBegins ? QStringLiteral("False") : QStringLiteral("True")));
        send(QStringLiteral("[Play]"));
        waiting = true;
        tryReset();
    }
    void tryReset()
    {
        if (waiting && ready > 0 && !done) {
            --ready;
            waiting = false;
            m.Reset();
        }
    }
    void onLine(const QString& l)
    {
        ++heard;
        const QString tag = l.left(6), p = l.mid(6);
        if (tag == u"[Play]") {
            ++ready;
            myTurn = false;
            tryReset();
        } else if (tag == u"[Card]") {
            QVERIFY2(m.PeerCard(p), qPrintable(l));
        } else if (tag == u"[Hand]") {
            QVERIFY2(m.PeerHand(p.left(1).toInt(), QStringView(p).mid(1)), qPrintable(l));
        } else if (tag == u"[Stnd]") {
            QVERIFY(m.PeerStand());
        } else if (tag == u"[Turn]") {
            send(QStringLiteral("[TAck]"));
            if (!myTurn) {
                myTurn = true;
                QVERIFY(m.PeerEndTurn());
            }
        } else if (tag == u"[TAck]") {
            myTurn = false;
        }
    }
    // The sequencer's timer, on the event loop as the table's.
    void armTimer(bool on) override
    {
        if (on)
            later([this] {
                m.sequencerStep();
                act();
            });
    }
    void act()
    {
        if (!m.playerMayAct())
            return;
        // Over 20 with the minus card still in hand: play it.
        if (m.total(false) > 20 && m.handCardPlayable(2))
            m.playerPlayCard(2);
        if (!m.playerMayAct())
            return;
        if (m.total(false) >= 17)
            m.playerStand();
        else
            m.playerEndTurn();
    }
    void showBanner() override
    {
        sets << SetView(m, false);
        if (done)
            return;
        later([this] {
            waiting = true;
            send(QStringLiteral("[Play]"));
            tryReset();
        });
    }
    void bookResult(bool w) override
    {
        ++bookings;
        won = w;
        done = true;
    }
    void netCard(const match::Card& c) override { send(QStringLiteral("[Card]") + c.code()); }
    void netHand(int s, const match::Card& c) override { send(QStringLiteral("[Hand]%1%2").arg(s).arg(c.code())); }
    void netStand() override { send(QStringLiteral("[Stnd]")); }
    void netTurn() override { send(QStringLiteral("[Turn]")); }

    // Both rows, the own one first, as "own | other".
    static QString SetView(const match::MatchModel& m, bool ownIsOpp)
    {
        auto row = [&](bool opp) {
            QStringList out;
            for (int i = 1; i <= m.rowCount(opp); ++i)
                out << m.rowCode(opp, i);
            return out.join(u' ');
        };
        return row(ownIsOpp) + QStringLiteral(" | ") + row(!ownIsOpp);
    }
};

// Once per test process: the media loaded, no pauses, every box answered Yes.
// False where the records' folder is not there.
inline bool QuietTables(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return false;
    tablefix::InitMedia();
    platform::SetPauseScale(0);
    platform::Dialogs::answerAll(platform::Answer::Yes);
    return true;
}

// Our records for a match against the far side: a normal match with a stake
// of 100 taken (200 credits left, the provisional disconnect counted) or an
// arcade match on throw-away holders; we join, style "Q2", fixed hand.
inline void OurRecords(const QTemporaryDir& dir, const QString& mode)
{
    protokit::NewNetworkRecords(dir, mode);
    Player->Interface_Opt = QStringLiteral("Q2");
    Player->AutoDialogs_Opt = false;
    Player->Credits_MP->Value = 200;
    Player->Disconnects = 1;
    Game->Wager = 100;
    if (mode == QLatin1String("Network_Arcade")) {
        Game->Wager = 0;
        Game->CreditsRef = std::make_shared<clsLong>();
        Game->WinsRef = std::make_shared<clsInteger>();
        Game->LossesRef = std::make_shared<clsInteger>();
    }
    Game->SideDeck = std::make_shared<clsDeckArray>();
    const char* hand[] = {"ps1", "ms2", "fp3", "s299"};
    for (int i = 1; i <= 4; ++i)
        Game->SideDeck->setValue(i, QString::fromLatin1(hand[i - 1]));
    IsHost = false;
    OppReady = 0;
    MyTurn = false;
}

// Our link behind the screens' seam; its lines go to the program's
// dispatcher through dispatch (which may look at them first).
inline void InstallOurLink(netkit::Side& ours, std::function<void(const QString&)> dispatch = {})
{
    if (!dispatch)
        dispatch = [](const QString& l) { net::ProcessNetCommand(l); };
    ours.link->dispatcherOverride = std::move(dispatch);
    NetLinkHooks h;
    h.send = [&ours](const QString& l) { ours.link->SendNet(l); };
    h.reset = [&ours] { ours.link->NetReset(); };
    h.connected = [&ours] { return ours.link->Connected(); };
    h.startTurnResend = [&ours] { ours.link->tmrNetTurn->start(); };
    h.stopTurnResend = [&ours] { ours.link->tmrNetTurn->stop(); };
    h.addChat = [&ours](const QString& l) { ours.chat << l; };
    InstallNetLink(h);
}

// Plays our side "stand at 17" through the table's buttons and presses the
// banner's button after every set, until both sides are done; ourSets gets
// both rows at each result. False when the match did not end.
inline bool PlayToTheEnd(frmGame* t, const FarTable& far, QStringList& ourSets)
{
    using namespace tablefix;
    QPointer<frmGame> table(t);
    return netkit::WaitFor(
        [&] {
            if (!table)
                return true;
            if (PlayerMayAct(t)) {
                if (t->model().total(false) >= 17)
                    Click(t->cmdStand[t->zI]);
                else
                    Click(t->cmdTurn[t->zI]);
            } else if (BannerUp(t)) {
                ourSets << FarTable::SetView(t->model(), true);
                Click(t->ctlBust[t->zI]->BustButton);
            }
            return far.done && t->model().decided() && !BannerUp(t) && table->ctlBust[t->zI]->isVisible();
        },
        120000);
}

// What both sides booked: opposite results, each once, and our profile as
// the booking leaves it.
inline void CheckBookings(const tablefix::CountingTable* t, const FarTable& far, const QString& mode)
{
    const bool arcade = mode == QLatin1String("Network_Arcade");
    QCOMPARE(t->wins + t->losses, 1);
    QCOMPARE(far.bookings, 1);
    QCOMPARE(t->wins == 1, !far.won);
    if (arcade) {
        // A win counts on the record's own counter; a loss counts nowhere.
        QCOMPARE(Game->WinsRef->Value, qint16(t->wins));
        QCOMPARE(Player->Wins_MP->Value + Player->Losses_MP->Value, 0);
        QCOMPARE(Player->Credits_MP->Value, 200);
        QCOMPARE(Player->Disconnects, qint16(1));
    } else if (t->wins) {
        QCOMPARE(Player->Wins_MP->Value, qint16(1));
        QCOMPARE(Player->Credits_MP->Value, 200 + 200 + 10);
    } else {
        QCOMPARE(Player->Losses_MP->Value, qint16(1));
        QCOMPARE(Player->Credits_MP->Value, 200);
    }
    QCOMPARE(Player->Disconnects, qint16(arcade ? 1 : 0));
    QCOMPARE(Game->Wager, -1);
}

// After a whole match: the same rows in every set from both sides, opposite
// results each booked once, and no line of the far side refused.
inline void CheckBothSidesAgree(tablefix::CountingTable* t, FarTable& far, const QStringList& ourSets,
                                const QString& mode, netkit::Side& ours)
{
    QVERIFY(!far.sets.isEmpty());
    QCOMPARE(ourSets, far.sets);
    QCOMPARE(t->model().marks(false), far.m.marks(true));
    QCOMPARE(t->model().marks(true), far.m.marks(false));
    CheckBookings(t, far, mode);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!ours.chat.filter(QStringLiteral("Unknown command")).size());
}

} // namespace matchkit
