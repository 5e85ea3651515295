// A committed network wager settles once in the player file, whichever way
// the card screen is then left: the program's own lobby, card screen and
// link on one side of a loopback connection, a scripted peer on the other.
// The host proposes 100 of its 300 network credits, the peer accepts, and
// then this side forfeits, types "/disconnect" or "/quit", or the peer
// quits, goes back or drops the connection; the file is read back.
#include "HostKit.h"
#include "LinkPair.h"
#include "shell/ShellKit.h"

#include "cards/ctlWager.h"
#include "cards/frmCards.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "match/frmGame.h"
#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"
#include "ui/frmGlobals.h"
#include "ui/ctlTitlebar.h"

#include <QLineEdit>
#include <QTcpServer>

using netkit::Side;
using netkit::WaitFor;

class TestNetWager : public QObject {
    Q_OBJECT
    hostkit::Home home;
    QString m_file;

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    std::unique_ptr<clsPlayer> readBack() const
    {
        auto p = std::make_unique<clsPlayer>();
        if (p->LoadPlayerFile(m_file))
            return nullptr;
        return p;
    }

    // Our lobby hosts, the peer joins; both press start; on the card screen
    // we propose 100 and the peer accepts. The card screen, committed.
    frmCards* committedCardScreen(Side& peer)
    {
        auto* lobby = hostkit::OpenLobby();
        if (!lobby || !hostkit::HostWithPeer(lobby, peer))
            return nullptr;
        if (!WaitFor([&] { return lobby->cmdStart->isVisible() && lobby->cmdStart->Enabled(); }))
            return nullptr;
        peer.link->SendNet(QStringLiteral("[Play]"));
        click(lobby->cmdStart);
        QPointer<frmCards> cards;
        if (!WaitFor([&] {
                cards = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
                return cards && !cards->ctlTitlebar[cards->zI]->Caption().isEmpty();
            }))
            return nullptr;
        // The peer's card screen is there: our panel opens.
        peer.link->SendNet(QStringLiteral("[Play]"));
        ::ctlWager* w = cards->ctlWager[cards->zI];
        if (!WaitFor([&] { return cards && w->txtWager->isEnabled(); }))
            return nullptr;
        w->txtWager->setFocus();
        w->txtWager->selectAll();
        QTest::keyClicks(w->txtWager, QStringLiteral("100"));
        QTest::keyClick(w->txtWager, Qt::Key_Return);
        if (!WaitFor([&] { return peer.got.contains(QStringLiteral("[Wage]100")); }))
            return nullptr;
        peer.link->SendNet(QStringLiteral("[Acpt]"));
        if (!WaitFor([&] { return cards && Game && Game->Wager == 100; }))
            return nullptr;
        return cards;
    }

private slots:
    void initTestCase() { hostkit::Home::prepare(); }
    void init()
    {
        QVERIFY(home.begin(300, 2));
        m_file = home.profile();
        platform::SetPauseScale(0);
    }
    void cleanup()
    {
        if (frmGlobals* g = frmGlobals::find())
            g->tmrOff->stop();
        home.finish();
    }

    void leavingAfterTheCommit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("credits");
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("losses");
        QTest::addColumn<int>("disconnects");
        // Before: 300 credits, 2 disconnects. A loss keeps the stake.
        QTest::newRow("forfeit") << "forfeit" << 200 << 0 << 1 << 2;
        QTest::newRow("/disconnect") << "/disconnect" << 200 << 0 << 1 << 2;
        QTest::newRow("/quit") << "/quit" << 200 << 0 << 1 << 2;
        // The peer quits: a win, twice the stake and a tenth.
        QTest::newRow("the peer quits") << "peer quit" << 410 << 1 << 0 << 2;
        // The connection drops: half the stake back, the disconnect counted.
        QTest::newRow("the link is lost") << "link lost" << 250 << 0 << 0 << 3;
        // The peer went back before it committed: the wager is called off.
        QTest::newRow("the peer goes back") << "peer back" << 300 << 0 << 0 << 2;
    }
    void leavingAfterTheCommit()
    {
        QFETCH(QString, how);
        Side peer;
        QPointer<frmCards> f = committedCardScreen(peer);
        QVERIFY(f);
        {
            // Committed: the stake and the provisional disconnect are on file.
            const auto file = readBack();
            QVERIFY(file);
            QCOMPARE(file->Credits_MP->Value, 200);
            QCOMPARE(int(file->Disconnects), 3);
        }
        const auto boxes = home.answers->log().size();
        if (how == u"forfeit") {
            home.answers->queue.push_back(platform::Answer::Yes);
            click(f->ctlTitlebar[f->zI]->cmdQuit);
        } else if (how.startsWith(u'/')) {
            f->txtSend->setText(how);
            QTest::keyClick(f->txtSend, Qt::Key_Return);
        } else if (how == u"peer quit") {
            peer.link->SendNet(QStringLiteral("[Quit]"));
        } else if (how == u"peer back") {
            peer.link->SendNet(QStringLiteral("[Back]"));
        } else {
            net::Link::instance()->tmrNetTimeOut->setInterval(200);
            peer.link->NetReset();
        }
        QVERIFY(WaitFor([&] { return !f || platform::Screens::isUnloaded(f); }));
        QVERIFY(WaitFor([&] { return Game && Game->Wager == -1; }));
        if (how == u"forfeit" || how.startsWith(u'/'))
            QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Quit]")); }));
        if (how == u"/quit")
            QVERIFY(frmGlobals::instance()->tmrOff->isActive());
        if (how == u"peer quit" || how == u"link lost")
            QVERIFY(home.answers->log().size() > boxes);
        const auto file = readBack();
        QVERIFY(file);
        QTEST(int(file->Credits_MP->Value), "credits");
        QTEST(int(file->Wins_MP->Value), "wins");
        QTEST(int(file->Losses_MP->Value), "losses");
        QTEST(int(file->Disconnects), "disconnects");
    }
};

QTEST_MAIN(TestNetWager)
#include "tst_netwager.moc"
