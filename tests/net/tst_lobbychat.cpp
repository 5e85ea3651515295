// The lobby's chat and its ways out: the chat commands, the chat's mirror
// on other screens, leaving with and without a peer, the peer's quit and a
// lost connection.
#include "LobbyKit.h"

#include "cards/frmCards.h"

using namespace lobbykit;
using netkit::Side;
using netkit::WaitFor;

// Runs the lobby over a loopback link against a second link, the peer, and checks what the chat
// and the ways of leaving do to the socket, the profile and the screens. A test opens the lobby,
// connects a peer if it needs one, acts through the widgets or the link and then waits, since
// messages and timers need the event loop to turn. The tests share process-wide state: Game,
// Player, ChatMirror, NetForm, OppReady, the link and the screen registry.
class TestLobbyChat : public QObject, Bench {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around every
    // test and every data row, so a row starts from what begin sets up.
    void initTestCase() { prepare(); }
    void init() { begin(); }
    void cleanup() { finish(); }

    void chatCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("wager");
        QTest::newRow("quit") << "/quit" << false;
        QTest::newRow("quit with a wager") << "/quit" << true;
        QTest::newRow("disconnect") << "/disconnect" << false;
        QTest::newRow("disconnect with a wager") << "/disconnect" << true;
    }
    void chatCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, wager);
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        // The greeting is five messages long. It is received before the command is typed.
        QVERIFY(WaitFor([&] { return peer.got.size() >= 5; }));
        const auto game = Game;
        if (wager) {
            // As in a normal match with the stake taken.
            game->LossesRef = Player->Losses_MP;
            game->CreditsRef = Player->Credits_MP;
            game->Wager = 40;
            // A disconnect counted in advance. Leaving by command must take it back to 0 and, with
            // a wager, book a loss in its place.
            Player->Disconnects = 1;
        }
        // Start pressed and the peer's ready already counted: the card
        // screen is one tick of the ready wait away.
        frmCards::registerScreen();
        f->cmdStart_Click();
        QVERIFY(f->tmrNetWait.isActive());
        OppReady = 1;
        // A table under way, with the chat typed into it.
        QPointer<FakeScreen> table = new FakeScreen;
        platform::Screens::adopt(QStringLiteral("frmGame"), table);
        sounds->clear();
        f->txtSend->setText(command);
        QTest::keyClick(f->txtSend, Qt::Key_Return);
        QVERIFY(f->isHidden());
        QVERIFY(platform::Screens::isUnloaded(table));
        QVERIFY(!f->tmrNetWait.isActive());
        // Two whole intervals pass, enough for a wait timer that was still running to fire and
        // open the card screen with OppReady at 1.
        QTest::qWait(2 * f->tmrNetWait.interval());
        QVERIFY(!platform::Screens::find(QStringLiteral("frmCards")));
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Quit]")); }));
        QVERIFY(!peer.got.contains(QStringLiteral("[Chat]Ann: ") + command));
        // -1 is expected in both kinds of row, after a wager of 40 and when the test set none.
        QCOMPARE(game->Wager, -1);
        QCOMPARE(int(Player->Losses_MP->Value), wager ? 1 : 0);
        QCOMPARE(int(Player->Disconnects), 0);
        // The two commands part here: /quit starts tmrOff and plays the losematch sound,
        // /disconnect opens the menu and leaves tmrOff idle.
        if (command == QLatin1String("/quit")) {
            QVERIFY(frmGlobals::instance()->tmrOff->isActive());
            QCOMPARE(sounds->count(QStringLiteral("losematch")), 1);
        } else {
            QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
            QVERIFY(!frmGlobals::instance()->tmrOff->isActive());
        }
        // Stopped by hand, or the timer started by /quit could fire during a later test.
        frmGlobals::instance()->tmrOff->stop();
    }

    void chatReachesTheMirror()
    {
        frmNetwork* f = openLobby();
        QPlainTextEdit mirror;
        // The mirror lives on this stack, so ChatMirror goes back to null while the widget still
        // exists.
        ChatMirror = &mirror;
        AddChat(QStringLiteral("[Connected with Bob]"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // Lines are one line each: the peer's control characters show blank.
        AddChat(QStringLiteral("Bob: a\r\nb\tc"));
        // One blank for one control character: \r and \n give two blanks, \t gives one, and the
        // text keeps its 11 characters.
        QCOMPARE(ChatLines(f).last(), QStringLiteral("Bob: a  b c"));
        ChatMirror = nullptr;
        // The chat box keeps a bounded number of lines.
        for (int i = 0; i < 3000; ++i)
            AddChat(QStringLiteral("line %1").arg(i));
        QVERIFY(ChatLines(f).size() <= 1000);
        QCOMPARE(ChatLines(f).last(), QStringLiteral("line 2999"));
    }

    void theMirrorGetsTheNewLineOnly()
    {
        frmNetwork* f = openLobby();
        QPlainTextEdit mirror;
        ChatMirror = &mirror;
        AddChat(QStringLiteral("first"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // Once it holds the chat, each line is added at its end and nothing
        // before it is touched.
        struct Change {
            int from, removed, added;
        };
        QList<Change> changes;
        // contentsChange gives the position and the numbers of characters removed and added. A
        // full copy would show as a change that starts at 0 and removes text, even if the final
        // text were the same.
        connect(mirror.document(), &QTextDocument::contentsChange, &mirror,
                [&](int from, int removed, int added) { changes.append({from, removed, added}); });
        for (int i = 0; i < 20; ++i) {
            // characterCount includes the closing paragraph mark, so the end is one less: a
            // document holding just "first" counts 6 and ends at 5.
            const int end = mirror.document()->characterCount() - 1;
            changes.clear();
            AddChat(QStringLiteral("line %1").arg(i));
            // Without this check an update that changed nothing would pass the loop below unseen.
            QVERIFY(!changes.isEmpty());
            for (const Change& c : changes) {
                QVERIFY2(c.from >= end, qPrintable(QStringLiteral("changed from %1 of %2").arg(c.from).arg(end)));
                QCOMPARE(c.removed, 0);
            }
        }
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // At the cap both keep the same last lines; the mirror only loses
        // its oldest lines, it is not copied again.
        for (int i = 0; i < 2 * frmNetwork::kMaxChatLines + 50; ++i) {
            const int end = mirror.document()->characterCount() - 1;
            changes.clear();
            AddChat(QStringLiteral("more %1").arg(i));
            QVERIFY(f->txtNetwork->blockCount() <= frmNetwork::kMaxChatLines);
            // Two kinds of change pass: text added at or behind the old end, and text removed at
            // the very start. As end is measured before AddChat, the mirror has to append first
            // and trim after; the other way round the append would begin below end and fail.
            for (const Change& c : changes)
                QVERIFY2(c.removed == 0 ? c.from >= end : c.from == 0 && c.added == 0,
                         qPrintable(QStringLiteral("at %1: -%2 +%3").arg(c.from).arg(c.removed).arg(c.added)));
        }
        QVERIFY(f->txtNetwork->blockCount() >= frmNetwork::kChatLinesKept);
        QCOMPARE(ChatLines(f).last(), QStringLiteral("more %1").arg(2 * frmNetwork::kMaxChatLines + 49));
        QCOMPARE(mirror.blockCount(), f->txtNetwork->blockCount());
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // A mirror that missed lines while it was not registered, and a chat
        // rewritten as a whole, are copied whole.
        ChatMirror = nullptr;
        // The mirror now lags by one line, so adding just "seen" at its end would leave a gap.
        AddChat(QStringLiteral("unseen"));
        ChatMirror = &mirror;
        AddChat(QStringLiteral("seen"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // No AddChat here: the mirror must follow a change made on the chat box itself. Three
        // newlines make four empty lines, and the copy has to keep them.
        f->txtNetwork->setPlainText(QStringLiteral("\n\n\n"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        ChatMirror = nullptr;
    }

    void thePeersQuitIsShownOnAClosedLink()
    {
        QPointer<frmNetwork> f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        QVERIFY(WaitFor([&] { return peer.got.size() >= 5; }));
        net::Link* link = net::Link::instance();
        // The time-out of an interruption a moment ago still runs.
        link->tmrNetTimeOut->setInterval(1500);
        link->tmrNetTimeOut->start();
        // -1 until the box opens, then 1 if the socket was closed at that moment and 0 if not.
        int closedAtTheBox = -1;
        // The responder runs while the box is open, so the code that raised it is still waiting
        // for the reply. The wait inside lets the 1500 ms time-out run down or be stopped under
        // the open box.
        platform::Dialogs::setResponder([&](const platform::DialogRecord& r) {
            if (r.text.startsWith(QStringLiteral("Opponent has quit"))) {
                closedAtTheBox = link->tcpSock->State() == 0 ? 1 : 0;
                // The peer's program ends while the player reads the box.
                peer.link->NetReset();
                WaitFor([&] { return !link->tmrNetTimeOut->isActive(); }, 4000);
            }
            return platform::DialogReply {};
        });
        peer.link->SendNet(QStringLiteral("[Quit]"));
        QVERIFY(WaitFor([&] { return closedAtTheBox >= 0; }));
        kit::Settle();
        QVERIFY(WaitFor([&] { return !f; }));
        // One box in all: the peer's closing and the old time-out must not add a second one about
        // a lost connection.
        QCOMPARE(answers->log().size(), std::size_t(1));
        QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: Connection Terminated"));
        QCOMPARE(int(Player->Disconnects), 0);
        QCOMPARE(closedAtTheBox, 1);
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
    }

    void otherScreensChatThroughTheLobby()
    {
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        // The bare text goes in; the player's name is put in front for the lobby's chat and for
        // the peer alike.
        NetChatEnter(QStringLiteral("from the table"));
        QVERIFY(ChatLines(f).contains(QStringLiteral("Ann: from the table")));
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Chat]Ann: from the table")); }));
    }

    void leavingWithoutAPeerStopsListening()
    {
        frmNetwork* f = openLobby();
        const quint16 port = FreePort();
        f->cmdPort->setCaption(QString::number(port));
        click(f->cmdConnect);
        // State 2 is listening and 0 is closed, as in the WinSock control.
        QVERIFY(WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000));
        QTest::mouseClick(f->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QVERIFY(f->isHidden());
        QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        // Nobody can reach the screens that follow through the old port.
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        // The freed port may be taken by another program that answers the probe, so a connected
        // probe alone is no failure; it becomes one if our link gets connected.
        QVERIFY(!probe.waitForConnected(500) || !WaitFor([] { return net::Link::instance()->Connected(); }, 500));
        QVERIFY(!net::Link::instance()->Connected());
    }

    void disconnectingWithoutAPeerStopsListening_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("disconnect") << "/disconnect";
        QTest::newRow("quit") << "/quit";
    }
    void disconnectingWithoutAPeerStopsListening()
    {
        QFETCH(QString, command);
        frmNetwork* f = openLobby();
        f->cmdPort->setCaption(QString::number(FreePort()));
        click(f->cmdConnect);
        QVERIFY(WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000));
        f->txtSend->setText(command);
        QTest::keyClick(f->txtSend, Qt::Key_Return);
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        frmGlobals::instance()->tmrOff->stop();
    }

    void leavingWithAPeerSaysGoodbye()
    {
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        QTest::mouseClick(f->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QVERIFY(f->isHidden());
        QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
        // The lobby is hidden by now, but the link has to stay up until this message is out.
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Quit]")); }));
        QVERIFY(!net::Link::instance()->tmrNet->isActive());
    }

    void aLostConnectionBooksTheDisconnectAndOpensAFreshLobby()
    {
        QPointer<frmNetwork> f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        // A wagered match was under way: the stake was taken, a disconnect counted.
        Game->CreditsRef = Player->Credits_MP;
        Game->Wager = 30;
        Player->Credits_MP->Value = 70;
        Player->Disconnects = 1;
        QPointer<FakeScreen> table = new FakeScreen;
        platform::Screens::adopt(QStringLiteral("frmGame"), table);
        NetForm = table.data();
        net::Link::instance()->tmrNetTimeOut->setInterval(200);
        peer.link->NetReset();
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        kit::Settle();
        QCOMPARE(answers->log()[0].text, QStringLiteral("Connection Problem (Err No: 0 - Connection lost)"));
        QVERIFY(WaitFor([&] { return !table; }));
        QVERIFY(!f);
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        // 70 plus 15, half of the wager of 30. The disconnect counted in advance stays, unlike
        // after /quit or /disconnect.
        QCOMPARE(Player->Credits_MP->Value, 85);
        QCOMPARE(int(Player->Disconnects), 1);
        QCOMPARE(Game->Wager, -1);
        QVERIFY(WaitFor([&] { return NetForm.data() == fresh; }));
    }

    void theMenusNetworkButtonResetsTheLink()
    {
        frmNetwork* f = openLobby();
        const quint16 port = FreePort();
        f->cmdPort->setCaption(QString::number(port));
        click(f->cmdConnect);
        QVERIFY(WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000));
        // Left through the menu and back: a new lobby on a closed link.
        f->hide();
        auto* m = qobject_cast<frmMenu*>(platform::Screens::open(QStringLiteral("frmMenu")));
        kit::Settle();
        QVERIFY(m);
        // Queued with no peer to take it. Resetting the link must empty the queue, or the line
        // could reach the next peer.
        net::Link::instance()->SendNet(QStringLiteral("[Chat]stale"));
        QTest::mouseClick(m->cmdNetwork, Qt::LeftButton);
        kit::Settle();
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh != f);
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        QVERIFY(net::Link::instance()->lstSend().isEmpty());
        QCOMPARE(Game->Mode, QStringLiteral("Network"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output is included below;
// without it the program would not link.
QTEST_MAIN(TestLobbyChat)
#include "tst_lobbychat.moc"
