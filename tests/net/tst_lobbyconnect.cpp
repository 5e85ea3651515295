// The lobby with a peer over loopback: hosting and joining, the greeting,
// the game mode, the ready hand-shake into the card screen, the trade-in
// offer and a lobby that comes back after a match.
#include "LobbyKit.h"

using namespace lobbykit;
using netkit::Side;
using netkit::WaitFor;

// Connects the lobby to a second link over loopback, in both roles, and follows a session from the
// greeting through the game mode and the ready signals to the card screen and back. A test drives
// the lobby's widgets, sends the peer's part as bracketed messages such as [Play], and checks the
// chat, what the peer received and the references set in Game. The card screen opens when both
// sides are ready: Start sets off the lobby's wait and the peer's [Play] ends it. Answers to a
// dialog are set up before the click that raises it.
class TestLobbyConnect : public QObject, Bench {
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init() { begin(); }
    void cleanup() { finish(); }

    void hostChatModeAndStart()
    {
        auto* cards = new FakeScreen;
        QPointer<FakeScreen> cardsSeen;
        // The factory puts a fake in the card screen's place. cardsSeen stays null until the lobby
        // opens that screen, which makes the moment of opening visible.
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [&] {
            cardsSeen = new FakeScreen;
            return cardsSeen.data();
        });
        delete cards;
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        // The greeting, in order.
        QVERIFY(WaitFor([&] { return peer.got.size() >= 5; }));
        // mid takes the first five, so the check does not depend on messages that may follow the
        // greeting.
        QCOMPARE(peer.got.mid(0, 5), (QStringList{"[Vers]1.2.4", "[Name]Ann",
                                                  "[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]",
                                                  "[Port]7", "[File]0"}));
        QCOMPARE(Player->LastPort, qint32(f->cmdPort->Caption().toInt()));
        QVERIFY(!f->cmdConnect->Enabled());
        QVERIFY(!f->imgYourPic->isEnabled());
        peer.link->SendNet(QStringLiteral("[Name]Bob"));
        peer.link->SendNet(QStringLiteral("[Chat]Bob: hi Ann"));
        // The two messages arrive in the order they were sent. Once Bob's chat line shows, his
        // name has been handled too, and the line that greets him by name can be checked without a
        // wait of its own.
        QVERIFY(WaitFor([&] { return ChatLines(f).contains(QStringLiteral("Bob: hi Ann")); }));
        QVERIFY(ChatLines(f).contains(QStringLiteral("[Connected with Bob]")));
        QVERIFY(ChatLines(f).contains(QStringLiteral("[(You) Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]")));
        QVERIFY(!ChatLines(f).contains(QStringLiteral("Network chat commands: ")));

        // Start and the mode button appear a little after the greeting.
        QVERIFY(WaitFor([&] { return f->cmdStart->isVisible(); }, 10000));
        QVERIFY(f->cmdStart->Enabled());
        QVERIFY(f->cmdGameMode->Enabled());

        // Chat through the send box.
        f->txtSend->setFocus();
        QTest::keyClicks(f->txtSend, QStringLiteral("hello Bob"));
        QTest::keyClick(f->txtSend, Qt::Key_Return);
        QVERIFY(f->txtSend->text().isEmpty());
        QVERIFY(ChatLines(f).contains(QStringLiteral("Ann: hello Bob")));
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Chat]Ann: hello Bob")); }));

        // The mode: arcade, and the peer is told.
        click(f->cmdGameMode);
        // The tag holds the mode as a digit in text, and the same digit travels to the peer as
        // [Mode]1.
        QCOMPARE(f->cmdGameModeTag, QStringLiteral("1"));
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("arcade match"));
        QCOMPARE(f->cmdGameMode->Color_Style(), QStringLiteral("Q2_Menu"));
        QCOMPARE(f->cmdStart->Color_Style(), QStringLiteral("Q2_Menu"));
        QVERIFY(f->cmdGameMode->Enabled());
        QVERIFY(ChatLines(f).contains(QStringLiteral("[Changed game mode to Arcade match.]")));
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Mode]1")); }));
        kit::SaveShot(f, QStringLiteral("lobby-connected.png"));

        // Ready: the lobby waits for the peer's signal, then opens the card
        // screen on throw-away holders.
        click(f->cmdStart);
        QVERIFY(ChatLines(f).contains(QStringLiteral("[You are ready to continue.]")));
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Play]")); }));
        QVERIFY(peer.got.contains(QStringLiteral("[Chat][Ann is ready continue.]")));
        QVERIFY(f->tmrNetWait.isActive());
        // Our own readiness is not enough; the peer has sent no [Play] yet.
        QVERIFY(!cardsSeen);
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QVERIFY(f->isHidden());
        QVERIFY(!f->tmrNetWait.isActive());
        // The signal is used up when the card screen opens, so the next match needs a new [Play].
        QVERIFY(!OppReady);
        QCOMPARE(Game->Mode, QStringLiteral("Network_Arcade"));
        // Arcade plays without a wager and on holders of its own, with credits starting at 0, so
        // its results stay out of the profile's credits and deck.
        QCOMPARE(Game->MaxWager, 0);
        QCOMPARE(Game->CreditsRef->Value, 0);
        QVERIFY(Game->CreditsRef != Player->Credits_MP);
        QVERIFY(Game->DeckRef != Player->ArcadeDeck);
    }

    void joinAHostAndFollowItsMode()
    {
        // The peer hosts; the lobby dials it on a loopback address that is not
        // its own 127.0.0.1.
        Side host;
        // Port 0 lets the system pick a free port; ListeningPort then tells which one, and the
        // test waits until it is no longer 0.
        host.link->tcpSock->LocalPort = 0;
        host.link->tcpSock->Listen();
        QVERIFY(WaitFor([&] { return host.link->tcpSock->ListeningPort() != 0; }, 2000));
        frmNetwork* f = openLobby();
        click(f->cmdJoin);
        f->txtIP->clear();
        QTest::keyClicks(f->txtIP, QStringLiteral("127.0.0.2"));
        f->cmdPort->setCaption(QString::number(host.link->tcpSock->ListeningPort()));
        QVERIFY(f->cmdConnect->Enabled());
        click(f->cmdConnect);
        QVERIFY(WaitFor([&] { return net::Link::instance()->Connected() && host.link->Connected(); }));
        QVERIFY(!IsHost);
        QVERIFY(WaitFor([&] { return host.got.size() >= 5; }));
        QCOMPARE(host.got.first(), QStringLiteral("[Vers]1.2.4"));
        QCOMPARE(Player->LastIP, QStringLiteral("127.0.0.2"));
        // The timer's handler is called directly, which saves the wait that hostChatModeAndStart
        // sits through.
        f->tmrShowStart_Timer();
        QVERIFY(f->cmdStart->Enabled());
        // Start is open to both sides, the mode button to the host alone.
        QVERIFY(!f->cmdGameMode->Enabled());
        // The host's mode reaches the joining lobby through the dispatcher.
        host.link->SendNet(QStringLiteral("[Mode]1"));
        QVERIFY(WaitFor([&] { return f->cmdGameModeTag == QLatin1String("1"); }));
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("arcade match"));
        QVERIFY(ChatLines(f).contains(QStringLiteral("[Changed game mode to Arcade match.]")));
        // Only the host tells the mode; the joining side sends nothing back.
        platform::Pause(100);
        // The absence of a message gives nothing to wait for, so a fixed pause comes before the
        // check.
        QVERIFY(!host.got.contains(QStringLiteral("[Mode]1")));
        QVERIFY(!f->cmdGameMode->Enabled());
    }

    void nobodyListeningGivesTheErrorAndAFreshLobby()
    {
        QPointer<frmNetwork> f = openLobby();
        click(f->cmdJoin);
        f->txtIP->setText(QStringLiteral("127.0.0.2"));
        f->cmdPort->setCaption(QString::number(FreePort()));
        click(f->cmdConnect);
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: TCP/IP WinSock Error"));
        QVERIFY(answers->log()[0].text.startsWith(QStringLiteral("Connection Problem (Err No: ")));
        kit::Settle();
        QVERIFY(WaitFor([&] { return !f; }));
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        // The failed lobby was joining; the new one starts out as host again.
        QVERIFY(IsHost);
        QCOMPARE(int(Player->Disconnects), 0);
        // Counted last, after the lobby was replaced, so a second box raised on the way would
        // show.
        QCOMPARE(answers->log().size(), std::size_t(1));
    }

    void normalModePlaysOnTheNetworkProfile()
    {
        QPointer<FakeScreen> cardsSeen;
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [&] {
            cardsSeen = new FakeScreen;
            return cardsSeen.data();
        });
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        f->tmrShowStart_Timer();
        // A mode change cancels a wait that has begun.
        click(f->cmdStart);
        // Two clicks on the mode button go from 0 to 1 and back to 0. The first already stops the
        // wait, so Start has to be pressed again: readiness given for one mode does not carry over
        // to another.
        click(f->cmdGameMode);
        QVERIFY(!f->tmrNetWait.isActive());
        click(f->cmdGameMode);
        QCOMPARE(f->cmdGameModeTag, QStringLiteral("0"));
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("normal match"));
        click(f->cmdStart);
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QCOMPARE(Game->Mode, QStringLiteral("Network"));
        // These are the same objects as in the profile, not copies, so what the match changes
        // lands in Player. MaxWager is 100 here and 0 in arcade.
        QCOMPARE(Game->CreditsRef, Player->Credits_MP);
        QCOMPARE(Game->WinsRef, Player->Wins_MP);
        QCOMPARE(Game->DeckRef, Player->Deck_MP);
        QCOMPARE(Game->CardsRef, Player->Cards_MP);
        QCOMPARE(Game->MaxWager, 100);
    }

    void theLobbyComesBackAfterAMatchWithItsConnection()
    {
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [] { return new FakeScreen; });
        QPointer<frmNetwork> f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        f->tmrShowStart_Timer();
        click(f->cmdStart);
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return f->isHidden(); }));
        AddChat(QStringLiteral("during the match"));
        // The greeting has already sent this line, so its presence alone proves nothing; a higher
        // count shows that it was sent again.
        const int statsBefore = int(peer.got.count(QStringLiteral("[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]")));
        // The table, after the match, opens the lobby again.
        QVERIFY(platform::Screens::open(QStringLiteral("frmNetwork")) == f.data());
        kit::Settle();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(net::Link::instance()->Connected());
        QVERIFY(IsHost);
        QVERIFY(ChatLines(f).contains(QStringLiteral("during the match")));
        // QCOMPARE wants both sides of one type, hence the cast to QWidget*.
        QCOMPARE(NetForm.data(), static_cast<QWidget*>(f.data()));
        QVERIFY(f->tmrShowStart.isActive());
        QVERIFY(WaitFor([&] {
            return peer.got.count(QStringLiteral("[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]")) > statsBefore;
        }));
    }

    // The question needs 0 credits and at least one win. The last two rows break one condition
    // each: 0 wins, or 5 credits with 3 wins. They queue a Yes, yet nothing may be asked or
    // traded.
    void tradeInOffer_data()
    {
        QTest::addColumn<int>("credits");
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("creditsAfter");
        QTest::addColumn<int>("winsAfter");
        QTest::newRow("yes") << 0 << 2 << int(platform::Answer::Yes) << true << 10 << 1;
        QTest::newRow("no") << 0 << 2 << int(platform::Answer::No) << true << 0 << 2;
        QTest::newRow("no wins, no question") << 0 << 0 << int(platform::Answer::Yes) << false << 0 << 0;
        QTest::newRow("credits left") << 5 << 3 << int(platform::Answer::Yes) << false << 5 << 3;
    }
    void tradeInOffer()
    {
        QFETCH(int, credits);
        QFETCH(int, wins);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, creditsAfter);
        QFETCH(int, winsAfter);
        useProfile(credits, qint16(wins));
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        f->tmrShowStart_Timer();
        // Queued before the click, because the click opens the box and returns once it is
        // answered.
        answers->queue.push_back(platform::Answer(answer));
        click(f->cmdStart);
        QCOMPARE(answers->log().size(), std::size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(answers->log()[0].text, QStringLiteral("Trade in 1 win for 10 credits?"));
            QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: No Credits"));
            QCOMPARE(answers->log()[0].buttons, platform::Buttons::YesNo);
            QCOMPARE(answers->log()[0].icon, platform::Icon::Information);
        }
        // On Yes, 0 credits and 2 wins become 10 and 1; on No both stay.
        QCOMPARE(Player->Credits_MP->Value, creditsAfter);
        QCOMPARE(int(Player->Wins_MP->Value), winsAfter);
        // The wait starts whatever was answered, so a player left with 0 credits is ready too.
        QVERIFY(f->tmrNetWait.isActive());
    }

    // Credits have to be checked again after the box closes, not just before it opens. Here 0
    // credits become 5 while the question is open, and then Yes comes back: a trade based on the
    // old figure would take one of the 2 wins although credits are there.
    void aTradeInAnsweredAfterTheProfileChangedDoesNothing()
    {
        useProfile(0, 2);
        frmNetwork* f = openLobby();
        Side peer;
        QVERIFY(hostWithPeer(f, peer));
        f->tmrShowStart_Timer();
        // Credits arrive while the question is open.
        platform::Dialogs::setResponder([](const platform::DialogRecord&) {
            Player->Credits_MP->Value = 5;
            return platform::DialogReply{platform::Answer::Yes, QString()};
        });
        click(f->cmdStart);
        QCOMPARE(Player->Credits_MP->Value, 5);
        QCOMPARE(int(Player->Wins_MP->Value), 2);
    }

    void hostingSaysThatItWaits()
    {
        frmNetwork* f = openLobby();
        const quint16 port = FreePort();
        f->cmdPort->setCaption(QString::number(port));
        click(f->cmdConnect);
        QVERIFY(WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000));
        const QString waiting = QStringLiteral("[Hosting on port %1: waiting for a connection...]").arg(port);
        QCOMPARE(ChatLines(f).last(), waiting);
        QVERIFY(f->WaitingForPeer());
        kit::SaveShot(f, QStringLiteral("lobby-hosting.png"));
        // A peer comes: the greeting takes the chat over.
        Side peer;
        // Address and port are set before Connect, which dials what they hold.
        peer.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
        peer.link->tcpSock->RemotePort = port;
        peer.link->tcpSock->Connect();
        QVERIFY(WaitFor([&] { return net::Link::instance()->Connected() && peer.link->Connected(); }));
        // The waiting state and its chat line end together: a lobby that has a peer shows neither.
        QVERIFY(!f->WaitingForPeer());
        QVERIFY(!ChatLines(f).contains(waiting));
    }

    void hostingThatCannotGoOnSaysItStopped()
    {
        // The port is taken: the socket's error, then a fresh lobby that
        // says it no longer waits.
        QTcpServer taken;
        // Port 0 again takes a port from the system. The server holds it for the whole test, so
        // the lobby's own attempt to listen on it must fail.
        QVERIFY(taken.listen(QHostAddress::AnyIPv4, 0));
        QPointer<frmNetwork> f = openLobby();
        f->cmdPort->setCaption(QString::number(taken.serverPort()));
        click(f->cmdConnect);
        // The hosting line is there right after the click, before the test waits for the error.
        QVERIFY(ChatLines(f).last().startsWith(QStringLiteral("[Hosting on port ")));
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: TCP/IP WinSock Error"));
        kit::Settle();
        QVERIFY(WaitFor([&] { return !f; }));
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        // The lobby that failed is deleted, so the notice has to be carried over to the one that
        // takes its place.
        QCOMPARE(ChatLines(fresh).last(), frmNetwork::kStoppedWaiting);
        QVERIFY(!fresh->WaitingForPeer());
        QVERIFY(fresh->cmdConnect->Enabled());
        kit::SaveShot(fresh, QStringLiteral("lobby-hosting-stopped.png"));
        // An error of a joining lobby says nothing of hosting.
        QPointer<frmNetwork> freshGuard = fresh;
        // Without clearing, the wait below would end at once on the first error's box.
        platform::Dialogs::clearLog();
        click(fresh->cmdJoin);
        fresh->txtIP->setText(QStringLiteral("127.0.0.2"));
        fresh->cmdPort->setCaption(QString::number(FreePort()));
        click(fresh->cmdConnect);
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        kit::Settle();
        // fresh dangles once the lobby is deleted; the guard turns null instead.
        QVERIFY(WaitFor([&] { return !freshGuard; }));
        auto* third = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(third);
        QVERIFY(!ChatLines(third).contains(frmNetwork::kStoppedWaiting));
    }

    void theHostsModeReachesALobbyWaitingBehindTheTable()
    {
        QPointer<FakeScreen> cardsSeen;
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [&] {
            cardsSeen = new FakeScreen;
            return cardsSeen.data();
        });
        Side host;
        host.link->tcpSock->LocalPort = 0;
        host.link->tcpSock->Listen();
        QVERIFY(WaitFor([&] { return host.link->tcpSock->ListeningPort() != 0; }, 2000));
        QPointer<frmNetwork> f = openLobby();
        click(f->cmdJoin);
        f->txtIP->setText(QStringLiteral("127.0.0.2"));
        f->cmdPort->setCaption(QString::number(host.link->tcpSock->ListeningPort()));
        click(f->cmdConnect);
        QVERIFY(WaitFor([&] { return net::Link::instance()->Connected() && host.link->Connected(); }));
        // A match runs: the lobby waits hidden behind the table, which still
        // holds the host's last ready signal.
        QPointer<FakeScreen> table = new FakeScreen;
        platform::Screens::adopt(QStringLiteral("frmGame"), table);
        f->hide();
        // With NetForm on the table, the host's [Mode] arrives while the lobby is not the current
        // network screen.
        NetForm = table.data();
        OppReady = 1;
        // The host is back in its lobby first and changes the mode.
        host.link->SendNet(QStringLiteral("[Mode]1"));
        QVERIFY(WaitFor([&] { return ChatLines(f).contains(QStringLiteral("[Changed game mode to Arcade match.]")); }));
        QCOMPARE(f->cmdGameModeTag, QStringLiteral("1"));
        // The mode change leaves the ready signal alone: the table has yet to take it with
        // TakeOppReady.
        QCOMPARE(OppReady, 1);
        // A [Mode] that the dispatcher did not know would have left such a line in the chat.
        for (const QString& l : ChatLines(f))
            QVERIFY2(!l.startsWith(QStringLiteral("<< Unknown command")), qPrintable(l));
        // Our table takes its signal and opens the lobby again: it shows the
        // host's mode, and Start opens the card screen in it.
        QVERIFY(TakeOppReady());
        QVERIFY(platform::Screens::open(QStringLiteral("frmNetwork")) == f.data());
        kit::Settle();
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("arcade match"));
        f->tmrShowStart_Timer();
        click(f->cmdStart);
        // The old signal was taken above, so a new [Play] is what ends this wait.
        host.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QCOMPARE(Game->Mode, QStringLiteral("Network_Arcade"));
    }
};

QTEST_MAIN(TestLobbyConnect)
#include "tst_lobbyconnect.moc"
