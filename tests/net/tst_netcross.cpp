// Ready signals that cross a "[Back]" between our lobby and card screen and
// a scripted peer over the real socket: the peer goes back before our lobby
// opened its card screen, or while it is being opened, or one of the two
// sides leaves a card screen whose peer's ready was counted but not taken.
// Neither side may then open a card screen alone, or wait for ever.
#include "HostKit.h"
#include "LinkPair.h"
#include "shell/ShellKit.h"

#include "cards/frmCards.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "match/frmGame.h"
#include "net/Link.h"
#include "net/Network.h"
#include "net/Protocol.h"
#include "net/frmNetwork.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"
#include "ui/ctlTitlebar.h"

#include <QPlainTextEdit>
#include <QTcpServer>

using netkit::Side;
using netkit::WaitFor;

namespace {

const QString kBackLine = QStringLiteral("[Bea has returned to the Network screen.]");

bool ChatHas(frmNetwork* lobby, const QString& line)
{
    return lobby && lobby->txtNetwork->toPlainText().split(u'\n').contains(line);
}

// The peer's count of our "[Play]" lines between our first Start and our
// second (-1 when it has not seen two).
int ReadiesBetweenStarts(const Side& peer)
{
    const QString start = QStringLiteral("[Chat][Ann is ready continue.]");
    const int first = peer.got.indexOf(start);
    const int second = first < 0 ? -1 : peer.got.indexOf(start, first + 1);
    if (second < 0)
        return -1;
    return int(peer.got.mid(first, second - first).count(QStringLiteral("[Play]")));
}

} // namespace

class TestNetCross : public QObject {
    Q_OBJECT
    hostkit::Home home;

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    frmCards* cardScreen() const { return platform::Screens::find<frmCards>(QStringLiteral("frmCards")); }

    // Our lobby hosts, the scripted peer "Bea" joins; Start is up. With
    // arcade set, the host has switched to an arcade match.
    frmNetwork* connectedLobby(Side& peer, bool arcade = false)
    {
        auto* lobby = hostkit::OpenLobby();
        if (!lobby || !hostkit::HostWithPeer(lobby, peer))
            return nullptr;
        peer.link->SendNet(QStringLiteral("[Name]Bea"));
        if (!WaitFor([&] { return lobby->cmdStart->isVisible() && lobby->cmdStart->Enabled(); }))
            return nullptr;
        if (arcade) {
            click(lobby->cmdGameMode);
            if (!WaitFor([&] { return peer.got.contains(QStringLiteral("[Mode]1")); }))
                return nullptr;
        }
        return lobby;
    }

    // Both press Start and our card screen opens.
    frmCards* openedCardScreen(Side& peer, frmNetwork* lobby)
    {
        peer.link->SendNet(QStringLiteral("[Play]"));
        click(lobby->cmdStart);
        QPointer<frmCards> cards;
        if (!WaitFor([&] {
                cards = cardScreen();
                return cards && NetForm.data() == cards.data();
            }))
            return nullptr;
        return cards;
    }

    // Our Start after the peer went back: we wait for its next ready, and
    // when it comes both reach the card screen.
    void startMeetsTheNextReady(Side& peer, frmNetwork* lobby)
    {
        QVERIFY(WaitFor([&] { return lobby->isVisible() && lobby->cmdStart->isVisible() && lobby->cmdStart->Enabled(); }));
        QCOMPARE(OppReady, 0);
        click(lobby->cmdStart);
        QVERIFY(lobby->tmrNetWait.isActive());
        QVERIFY(!cardScreen());
        QVERIFY(WaitFor([&] { return peer.got.count(QStringLiteral("[Chat][Ann is ready continue.]")) >= 2; }));
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return cardScreen() && NetForm.data() == cardScreen(); }));
    }

private slots:
    void initTestCase() { hostkit::Home::prepare(); }
    void init()
    {
        QVERIFY(home.begin(300));
        platform::SetPauseScale(0);
        OppReady = 0;
    }
    void cleanup()
    {
        if (auto* l = net::Link::instance())
            l->dispatcherOverride = {};
        home.finish();
    }

    // The peer took our ready, opened its card screen, said so and went
    // back at once, all before our lobby's wait came round: our card
    // screen would open on a peer that is back in its lobby.
    void thePeerGoesBackBeforeOurLobbyOpens()
    {
        Side peer;
        QPointer<frmNetwork> lobby = connectedLobby(peer);
        QVERIFY(lobby);
        // A busy receiver: the wait's next round is far off.
        lobby->tmrNetWait.setInterval(600000);
        click(lobby->cmdStart);
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Play]")); }));
        for (const char* l : {"[Play]", "[Play]", "[Back]"})
            peer.link->SendNet(QLatin1String(l));
        QVERIFY(WaitFor([&] { return ChatHas(lobby, kBackLine); }));
        QVERIFY(!lobby->tmrNetWait.isActive());
        QCOMPARE(OppReady, 0);
        QVERIFY(lobby->cmdStart->Enabled());
        QVERIFY(!cardScreen());
        QVERIFY(lobby->isVisible());
        lobby->tmrNetWait.setInterval(200);
        startMeetsTheNextReady(peer, lobby);
        QCOMPARE(ReadiesBetweenStarts(peer), 1);
    }

    // The same "[Back]" handled just after our wait opened the card screen,
    // before that screen's activation: the screen goes without a word to the
    // peer and the peer's ready for it does not stay.
    void thePeerGoesBackWhileOurCardScreenOpens()
    {
        Side peer;
        QPointer<frmNetwork> lobby = connectedLobby(peer);
        QVERIFY(lobby);
        lobby->tmrNetWait.setInterval(600000);
        net::Link::instance()->dispatcherOverride = [&](const QString& l) {
            // The wait's round and the pump's in one pass of the loop.
            if (l == u"[Back]" && lobby)
                lobby->tmrNetWait_Timer();
            net::ProcessNetCommand(l);
        };
        click(lobby->cmdStart);
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Play]")); }));
        for (const char* l : {"[Play]", "[Play]", "[Back]"})
            peer.link->SendNet(QLatin1String(l));
        QVERIFY(WaitFor([&] { return ChatHas(lobby, kBackLine); }));
        net::Link::instance()->dispatcherOverride = {};
        QCOMPARE(OppReady, 0);
        QVERIFY(WaitFor([&] { return !cardScreen() && NetForm.data() == lobby.data(); }));
        lobby->tmrNetWait.setInterval(200);
        startMeetsTheNextReady(peer, lobby);
        // The card screen that went before its activation said nothing.
        QCOMPARE(ReadiesBetweenStarts(peer), 1);
    }

    void leavingTheCardScreenDropsItsReady_data()
    {
        QTest::addColumn<bool>("arcade");
        QTest::addColumn<bool>("ourEnd");
        QTest::addColumn<bool>("peerReady");
        // Normal match: the peer's card screen said it is there; arcade
        // match: the peer's table did (its card screen says nothing).
        QTest::newRow("normal, our end") << false << true << true;
        QTest::newRow("normal, the peer goes back") << false << false << true;
        QTest::newRow("arcade, our end") << true << true << true;
        QTest::newRow("arcade, the peer goes back") << true << false << false;
    }
    void leavingTheCardScreenDropsItsReady()
    {
        QFETCH(bool, arcade);
        QFETCH(bool, ourEnd);
        QFETCH(bool, peerReady);
        Side peer;
        QPointer<frmNetwork> lobby = connectedLobby(peer, arcade);
        QVERIFY(lobby);
        QPointer<frmCards> cards = openedCardScreen(peer, lobby);
        QVERIFY(cards);
        QCOMPARE(Game->Mode, arcade ? QStringLiteral("Network_Arcade") : QStringLiteral("Network"));
        // Counted, not taken yet.
        cards->tmrNetWait.setInterval(600000);
        if (cards->tmrNetWait.isActive())
            cards->tmrNetWait.start();
        if (peerReady) {
            peer.link->SendNet(QStringLiteral("[Play]"));
            QVERIFY(WaitFor([] { return OppReady == 1; }));
        }
        if (ourEnd) {
            click(cards->ctlTitlebar[cards->zI]->cmdQuit);
            QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Back]")); }));
        } else {
            peer.link->SendNet(QStringLiteral("[Back]"));
            QVERIFY(WaitFor([&] { return ChatHas(lobby, kBackLine); }));
        }
        QVERIFY(WaitFor([&] { return (!cards || platform::Screens::isUnloaded(cards)) && NetForm.data() == lobby.data(); }));
        // Nothing is staked in the lobby (a quit there is no win).
        QCOMPARE(Game->Wager, -1);
        startMeetsTheNextReady(peer, lobby);
    }
};

QTEST_MAIN(TestNetCross)
#include "tst_netcross.moc"
