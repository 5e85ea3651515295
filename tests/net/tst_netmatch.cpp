// A whole normal network match between two links of one process over
// loopback, with scripted draws: our side is the program (link, dispatcher,
// game table, booking); the far side is a second table of the same rules
// that answers through its own link. Both see the same rows in every set,
// and the two results are opposite.
#include "../match/TableFixture.h"
#include "LinkPair.h"
#include "ProtocolKit.h"
#include "data/NetSeam.h"
#include "net/Protocol.h"

#include <QTimer>

using namespace tablefix;

namespace {

// The far side: a match model that plays "stand at 17" and speaks the
// protocol through its own link.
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
    }
    void send(const QString& l) { side.link->SendNet(l); }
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
            QTimer::singleShot(5, [this] { m.sequencerStep(); act(); });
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
        QTimer::singleShot(5, [this] {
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

} // namespace

class TestNetMatch : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        InitMedia();
        platform::SetPauseScale(0);
        platform::Dialogs::answerAll(platform::Answer::Yes);
    }

    void wholeMatchBothSidesAgree_data()
    {
        QTest::addColumn<double>("draws");
        QTest::addColumn<bool>("farBegins");
        QTest::addColumn<QString>("mode");
        QTest::newRow("high cards, we begin") << 0.85 << false << "Network";
        QTest::newRow("middle cards, the far side begins") << 0.55 << true << "Network";
        QTest::newRow("arcade match") << 0.35 << true << "Network_Arcade";
    }
    void wholeMatchBothSidesAgree()
    {
        QFETCH(double, draws);
        QFETCH(bool, farBegins);
        QFETCH(QString, mode);
        const bool arcade = mode == QLatin1String("Network_Arcade");
        protokit::NewNetworkRecords(m_dir, mode);
        Player->Interface_Opt = QStringLiteral("Q2");
        Player->AutoDialogs_Opt = false;
        Player->Credits_MP->Value = 200; // after the stake of 100
        Player->Disconnects = 1;         // the provisional one
        Game->Wager = 100;
        if (arcade) {
            // Throw-away holders, no stake.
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
        // A seeded source: the same draws on every run.
        platform::SeededRandom rnd(std::uint64_t(draws * 1000));
        platform::SetRandomSource(&rnd);

        netkit::Side far, ours;
        ours.link->dispatcherOverride = [](const QString& l) { net::ProcessNetCommand(l); };
        NetLinkHooks h;
        h.send = [&](const QString& l) { ours.link->SendNet(l); };
        h.reset = [&] { ours.link->NetReset(); };
        h.connected = [&] { return ours.link->Connected(); };
        h.startTurnResend = [&] { ours.link->tmrNetTurn->start(); };
        h.stopTurnResend = [&] { ours.link->tmrNetTurn->stop(); };
        h.addChat = [&](const QString& l) { ours.chat << l; };
        InstallNetLink(h);
        FarTable farTable(far);
        QVERIFY(netkit::Join(far, ours));

        // Our table, as the card screen opens it; the far host starts.
        auto* t = new CountingTable;
        QPointer<frmGame> table(t);
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        QStringList ourSets;
        t->show();
        t->activate();
        farTable.start(farBegins);

        // We play "stand at 17" too, and press the banner's button.
        const bool finished = netkit::WaitFor(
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
                return farTable.done && t->model().decided() && !BannerUp(t) && table->ctlBust[t->zI]->isVisible();
            },
            120000);
        QVERIFY(finished);
        QVERIFY(table);

        // Same rows in every set, seen from both sides.
        QVERIFY(!farTable.sets.isEmpty());
        QCOMPARE(ourSets, farTable.sets);
        QCOMPARE(t->model().marks(false), farTable.m.marks(true));
        QCOMPARE(t->model().marks(true), farTable.m.marks(false));

        // Opposite results, each booked once.
        QCOMPARE(t->wins + t->losses, 1);
        QCOMPARE(farTable.bookings, 1);
        QCOMPARE(t->wins == 1, !farTable.won);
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
        QVERIFY(!ours.chat.filter(QStringLiteral("Unknown command")).size());

        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        InstallNetLink({});
    }
};

QTEST_MAIN(TestNetMatch)
#include "tst_netmatch.moc"
