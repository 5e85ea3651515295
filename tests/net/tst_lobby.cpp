// The lobby through its own widgets: the address and port checks, the list
// of this machine's addresses, hosting a peer over loopback with the chat,
// the game mode and the ready hand-shake, the chat commands, leaving, a lost
// connection and the trade-in offer.
#include "LinkPair.h"
#include "shell/ShellKit.h"
#include "ui/SoundSpy.h"

#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "shell/frmMenu.h"
#include "shell/frmPortraits.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTextDocument>

using netkit::Side;
using netkit::WaitFor;

namespace {

// A stand-in for a screen of another part of the program.
class FakeScreen : public QWidget {
    Q_OBJECT
public:
    int activations = 0;
public slots:
    void activate() { ++activations; }
};

QStringList ChatLines(frmNetwork* f) { return f->txtNetwork->toPlainText().split(u'\n'); }

quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

class TestLobby : public QObject {
    Q_OBJECT
    std::unique_ptr<kit::Installation> inst;
    std::unique_ptr<kit::EndRecorder> end;
    std::unique_ptr<kit::Answers> answers;
    std::unique_ptr<SoundSpy> sounds;

    void useProfile(qint32 creditsMP = 100, qint16 winsMP = 0, qint32 lastPort = 6000)
    {
        clsPlayer rec;
        rec.Name = QStringLiteral("Ann");
        rec.FileName = inst->players + QStringLiteral("/Ann.vnt");
        rec.Credits_MP->Value = creditsMP;
        rec.Wins_MP->Value = winsMP;
        rec.LastIP = QStringLiteral("10.1.2.3");
        rec.LastPort = lastPort;
        QVERIFY(!rec.WritePlayerFile());
        auto loaded = std::make_shared<clsPlayer>();
        QVERIFY(!loaded->LoadPlayerFile(rec.FileName));
        Player = loaded;
    }

    frmNetwork* openLobby()
    {
        // As the main menu does it: a new game record, then the lobby.
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Network");
        auto* f = qobject_cast<frmNetwork*>(platform::Screens::open(QStringLiteral("frmNetwork")));
        kit::Settle();
        return f;
    }

    static void click(ctlButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The lobby hosts on a free port and the peer joins it.
    bool hostWithPeer(frmNetwork* f, Side& peer)
    {
        const quint16 port = FreePort();
        f->cmdPort->setCaption(QString::number(port));
        click(f->cmdConnect);
        if (!WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000))
            return false;
        peer.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
        peer.link->tcpSock->RemotePort = port;
        peer.link->tcpSock->Connect();
        return WaitFor([&] { return net::Link::instance()->Connected() && peer.link->Connected(); });
    }

private slots:
    void initTestCase()
    {
        SetProgramEndHandler([] {});
        kit::PrivateRuntimeFolder();
    }
    void init()
    {
        inst = std::make_unique<kit::Installation>();
        QVERIFY(inst->complete);
        end = std::make_unique<kit::EndRecorder>();
        answers = std::make_unique<kit::Answers>();
        QVERIFY(kit::LoadSplash());
        sounds = std::make_unique<SoundSpy>();
        net::InstallNetwork();
        useProfile();
    }
    void cleanup()
    {
        if (auto* l = net::Link::find())
            l->NetReset();
        kit::Reset();
        Game.reset();
        sounds.reset();
        answers.reset();
        end.reset();
        inst.reset();
    }

    void freshLobby()
    {
        frmNetwork* f = openLobby();
        QVERIFY(f);
        QCOMPARE(f->lblName->Caption(), QStringLiteral("Ann"));
        QCOMPARE(f->lblCredits->Caption(), QStringLiteral("100"));
        QCOMPARE(f->txtIP->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(f->cmdPort->Caption(), QStringLiteral("6000"));
        QCOMPARE(f->cmdConnect->Caption(), QStringLiteral("host"));
        QVERIFY(!f->cmdHost->Enabled());
        QVERIFY(f->cmdJoin->Enabled());
        QVERIFY(!f->txtIP->isEnabled());
        QVERIFY(f->cmdStart->isHidden());
        QVERIFY(f->cmdGameMode->isHidden());
        QVERIFY(IsHost);
        QCOMPARE(NetForm.data(), static_cast<QWidget*>(f));
        QCOMPARE(ChatLines(f).first(), QStringLiteral("Network chat commands: "));
        QCOMPARE(ChatLines(f)[1], QStringLiteral("/quit\t\t-\tQuit whole game"));
        QCOMPARE(f->ctlTitlebar_->Caption(), QStringLiteral("Network Game"));
        kit::SaveShot(f, QStringLiteral("lobby-fresh.png"));
    }

    void aDamagedPortShowsTheDefault_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in range") << 6123 << "6123";
        QTest::newRow("too big") << 70000 << "6000";
        QTest::newRow("zero") << 0 << "6000";
        QTest::newRow("negative") << -5 << "6000";
    }
    void aDamagedPortShowsTheDefault()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        useProfile(100, 0, stored);
        frmNetwork* f = openLobby();
        QCOMPARE(f->cmdPort->Caption(), shown);
    }

    void addressCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("an address") << "192.168.1.20" << true;
        QTest::newRow("two dots") << "192.168.1" << false;
        QTest::newRow("four dots") << "1.2.3.4.5" << false;
        QTest::newRow("letters") << "a.b.c.d" << false;
        QTest::newRow("numbers not range-checked") << "999.1.1.1" << true;
        QTest::newRow("empty part") << "1..2.3" << false;
        QTest::newRow("trailing dot") << "1.2.3." << false;
        QTest::newRow("blank") << " 1.2.3.4" << false;
        QTest::newRow("other digits") << QString::fromUtf8("1.2.3.\u0664") << false;
    }
    void addressCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        frmNetwork* f = openLobby();
        click(f->cmdJoin);
        QCOMPARE(f->cmdConnect->Caption(), QStringLiteral("connect"));
        QVERIFY(f->txtIP->isEnabled());
        QVERIFY(!IsHost);
        f->txtIP->clear();
        f->txtIP->setFocus();
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(f->txtIP, text);
        else
            f->txtIP->insert(text); // keys the test driver cannot type
        QCOMPARE(f->cmdConnect->Enabled(), ok);
        click(f->cmdHost);
        QVERIFY(IsHost);
        QVERIFY(f->cmdConnect->Enabled());
        QVERIFY(!f->txtIP->isEnabled());
    }

    void portQuestion_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("asked");
        QTest::newRow("taken") << QStringList{"65535"} << "65535" << 1;
        QTest::newRow("zero and too big ask again") << QStringList{"0", "70000", "80"} << "80" << 3;
        QTest::newRow("not a number asks again") << QStringList{"abc", "1e99", "7"} << "7" << 3;
        QTest::newRow("empty keeps it") << QStringList{""} << "6000" << 1;
        QTest::newRow("decimal rounds") << QStringList{"6001.5"} << "6002" << 1;
    }
    void portQuestion()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, port);
        QFETCH(int, asked);
        frmNetwork* f = openLobby();
        QStringList queue = answers;
        std::vector<platform::DialogRecord> seen;
        platform::Dialogs::setResponder([&](const platform::DialogRecord& r) {
            seen.push_back(r);
            platform::DialogReply reply;
            reply.text = queue.isEmpty() ? QString() : queue.takeFirst();
            return reply;
        });
        click(f->cmdPort);
        QCOMPARE(int(seen.size()), asked);
        QCOMPARE(seen[0].title, QStringLiteral("Ostravel: Change Port"));
        QCOMPARE(seen[0].text,
                 QStringLiteral("Both players must use the same port number. Enter new port number (1 - 65535)"));
        QCOMPARE(seen[0].defaultText, QStringLiteral("6000"));
        QCOMPARE(f->cmdPort->Caption(), port);
        QVERIFY(f->cmdPort->Enabled());
    }

    void everyLocalAddressIsListed()
    {
        // A machine with containers and tunnels has many addresses; all of
        // them are listed, the loopback and unset ones left out and counted.
        QListWidget list;
        QStringList many = {QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0")};
        for (int i = 1; i <= 9; ++i)
            many << QStringLiteral("172.17.0.%1").arg(i);
        frmNetwork::FillDeviceIPs(&list, many);
        QCOMPARE(list.count(), 11);
        QCOMPARE(list.item(0)->text(), QStringLiteral("< 9 IP(s) detected >"));
        QCOMPARE(list.item(1)->text(), QStringLiteral("(double-click to select)"));
        QCOMPARE(list.item(10)->text(), QStringLiteral("172.17.0.9"));
        frmNetwork::FillDeviceIPs(&list, {});
        QCOMPARE(list.count(), 0);
        QCOMPARE(frmNetwork::IPToString({10, 0, 255, 7}), QStringLiteral("10.0.255.7"));
        QCOMPARE(frmNetwork::FindListItem(&list, QStringLiteral("x")), -1);
    }

    void choosingAnOwnAddress()
    {
        frmNetwork* f = openLobby();
        click(f->cmdDeviceIP);
        QVERIFY(f->lstIPs->isVisible());
        QVERIFY(!f->cmdConnect->Enabled());
        QVERIFY(!f->cmdPort->Enabled());
        QVERIFY(answers->log().empty());
        kit::SaveShot(f, QStringLiteral("lobby-addresses.png"));
        // A header row leaves the list open and the controls disabled.
        f->lstIPs->setCurrentRow(1);
        f->lstIPs_DblClick();
        QVERIFY(f->lstIPs->isVisible());
        QVERIFY(!f->cmdJoin->Enabled());
        // An address: the socket uses it, the list closes.
        f->lstIPs->addItem(QStringLiteral("127.0.0.1"));
        f->lstIPs->setCurrentRow(f->lstIPs->count() - 1);
        f->lstIPs_DblClick();
        QVERIFY(!f->lstIPs->isVisible());
        QCOMPARE(f->cmdDeviceIP->Caption(), QStringLiteral("127.0.0.1"));
        QVERIFY(f->cmdConnect->Enabled());
        QVERIFY(!f->cmdHost->Enabled());
        QVERIFY(f->cmdJoin->Enabled());
    }

    void joiningThisMachineIsRefused()
    {
        frmNetwork* f = openLobby();
        click(f->cmdJoin);
        f->txtIP->setText(QStringLiteral("127.0.0.1"));
        click(f->cmdConnect);
        QCOMPARE(answers->log().size(), std::size_t(1));
        QCOMPARE(answers->log()[0].text, QStringLiteral("Error! This IP is being used on this computer!"));
        QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: Error"));
        QCOMPARE(answers->log()[0].icon, platform::Icon::Exclamation);
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        QVERIFY(!f->cmdConnect->Enabled());
        QVERIFY(f->cmdHost->Enabled());
    }

    void hostChatModeAndStart()
    {
        auto* cards = new FakeScreen;
        QPointer<FakeScreen> cardsSeen;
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
        QCOMPARE(peer.got.mid(0, 5), (QStringList{"[Vers]1.2.4", "[Name]Ann",
                                                  "[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]",
                                                  "[Port]7", "[File]0"}));
        QCOMPARE(Player->LastPort, qint32(f->cmdPort->Caption().toInt()));
        QVERIFY(!f->cmdConnect->Enabled());
        QVERIFY(!f->imgYourPic->isEnabled());
        peer.link->SendNet(QStringLiteral("[Name]Bob"));
        peer.link->SendNet(QStringLiteral("[Chat]Bob: hi Ann"));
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
        QVERIFY(!cardsSeen);
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QVERIFY(f->isHidden());
        QVERIFY(!f->tmrNetWait.isActive());
        QVERIFY(!OppReady);
        QCOMPARE(Game->Mode, QStringLiteral("Network_Arcade"));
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
        f->tmrShowStart_Timer();
        QVERIFY(f->cmdStart->Enabled());
        QVERIFY(!f->cmdGameMode->Enabled());
        // The host's mode reaches the joining lobby through the dispatcher.
        host.link->SendNet(QStringLiteral("[Mode]1"));
        QVERIFY(WaitFor([&] { return f->cmdGameModeTag == QLatin1String("1"); }));
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("arcade match"));
        QVERIFY(ChatLines(f).contains(QStringLiteral("[Changed game mode to Arcade match.]")));
        // Only the host tells the mode; the joining side sends nothing back.
        platform::Pause(100);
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
        QVERIFY(IsHost);
        QCOMPARE(int(Player->Disconnects), 0);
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
        click(f->cmdGameMode);
        QVERIFY(!f->tmrNetWait.isActive());
        click(f->cmdGameMode);
        QCOMPARE(f->cmdGameModeTag, QStringLiteral("0"));
        QCOMPARE(f->cmdGameMode->Caption(), QStringLiteral("normal match"));
        click(f->cmdStart);
        peer.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QCOMPARE(Game->Mode, QStringLiteral("Network"));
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
        const int statsBefore = int(peer.got.count(QStringLiteral("[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]")));
        // The table, after the match, opens the lobby again.
        QVERIFY(platform::Screens::open(QStringLiteral("frmNetwork")) == f.data());
        kit::Settle();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(net::Link::instance()->Connected());
        QVERIFY(IsHost);
        QVERIFY(ChatLines(f).contains(QStringLiteral("during the match")));
        QCOMPARE(NetForm.data(), static_cast<QWidget*>(f.data()));
        QVERIFY(f->tmrShowStart.isActive());
        QVERIFY(WaitFor([&] {
            return peer.got.count(QStringLiteral("[Chat][Ann: 100 credits, 0 wins, 0 losses, 0 disconnects]")) > statsBefore;
        }));
    }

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
        answers->queue.push_back(platform::Answer(answer));
        click(f->cmdStart);
        QCOMPARE(answers->log().size(), std::size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(answers->log()[0].text, QStringLiteral("Trade in 1 win for 10 credits?"));
            QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: No Credits"));
            QCOMPARE(answers->log()[0].buttons, platform::Buttons::YesNo);
            QCOMPARE(answers->log()[0].icon, platform::Icon::Information);
        }
        QCOMPARE(Player->Credits_MP->Value, creditsAfter);
        QCOMPARE(int(Player->Wins_MP->Value), winsAfter);
        QVERIFY(f->tmrNetWait.isActive());
    }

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
        QVERIFY(WaitFor([&] { return peer.got.size() >= 5; }));
        const auto game = Game;
        if (wager) {
            // As in a normal match with the stake taken.
            game->LossesRef = Player->Losses_MP;
            game->CreditsRef = Player->Credits_MP;
            game->Wager = 40;
            Player->Disconnects = 1;
        }
        sounds->clear();
        f->txtSend->setText(command);
        QTest::keyClick(f->txtSend, Qt::Key_Return);
        QVERIFY(f->isHidden());
        QVERIFY(WaitFor([&] { return peer.got.contains(QStringLiteral("[Quit]")); }));
        QVERIFY(!peer.got.contains(QStringLiteral("[Chat]Ann: ") + command));
        QCOMPARE(game->Wager, -1);
        QCOMPARE(int(Player->Losses_MP->Value), wager ? 1 : 0);
        QCOMPARE(int(Player->Disconnects), 0);
        if (command == QLatin1String("/quit")) {
            QVERIFY(frmGlobals::instance()->tmrOff->isActive());
            QCOMPARE(sounds->count(QStringLiteral("losematch")), 1);
        } else {
            QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
            QVERIFY(!frmGlobals::instance()->tmrOff->isActive());
        }
        frmGlobals::instance()->tmrOff->stop();
    }

    void chatReachesTheMirror()
    {
        frmNetwork* f = openLobby();
        QPlainTextEdit mirror;
        ChatMirror = &mirror;
        AddChat(QStringLiteral("[Connected with Bob]"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        // Lines are one line each: the peer's control characters show blank.
        AddChat(QStringLiteral("Bob: a\r\nb\tc"));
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
        connect(mirror.document(), &QTextDocument::contentsChange, &mirror,
                [&](int from, int removed, int added) { changes.append({from, removed, added}); });
        for (int i = 0; i < 20; ++i) {
            const int end = mirror.document()->characterCount() - 1;
            changes.clear();
            AddChat(QStringLiteral("line %1").arg(i));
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
        AddChat(QStringLiteral("unseen"));
        ChatMirror = &mirror;
        AddChat(QStringLiteral("seen"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        f->txtNetwork->setPlainText(QStringLiteral("\n\n\n"));
        QCOMPARE(mirror.toPlainText(), f->txtNetwork->toPlainText());
        ChatMirror = nullptr;
    }

    void theKeyboardGoesWhereTheNextKeyBelongs()
    {
        frmNetwork* f = openLobby();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Hosting: the send box, whose commands work before a connection;
        // never the chat log, which takes no keys.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtSend));
        QCOMPARE(f->txtNetwork->focusPolicy(), Qt::NoFocus);
        // Joining: the address box.
        click(f->cmdJoin);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtIP));
        f->txtIP->clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.2"));
        QCOMPARE(f->txtIP->text(), QStringLiteral("127.0.0.2"));
        QVERIFY(f->cmdConnect->Enabled());
        click(f->cmdHost);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtSend));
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
        peer.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
        peer.link->tcpSock->RemotePort = port;
        peer.link->tcpSock->Connect();
        QVERIFY(WaitFor([&] { return net::Link::instance()->Connected() && peer.link->Connected(); }));
        QVERIFY(!f->WaitingForPeer());
        QVERIFY(!ChatLines(f).contains(waiting));
    }

    void hostingThatCannotGoOnSaysItStopped()
    {
        // The port is taken: the socket's error, then a fresh lobby that
        // says it no longer waits.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::AnyIPv4, 0));
        QPointer<frmNetwork> f = openLobby();
        f->cmdPort->setCaption(QString::number(taken.serverPort()));
        click(f->cmdConnect);
        QVERIFY(ChatLines(f).last().startsWith(QStringLiteral("[Hosting on port ")));
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        QCOMPARE(answers->log()[0].title, QStringLiteral("Ostravel: TCP/IP WinSock Error"));
        kit::Settle();
        QVERIFY(WaitFor([&] { return !f; }));
        auto* fresh = platform::Screens::find<frmNetwork>(QStringLiteral("frmNetwork"));
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        QCOMPARE(ChatLines(fresh).last(), frmNetwork::kStoppedWaiting);
        QVERIFY(!fresh->WaitingForPeer());
        QVERIFY(fresh->cmdConnect->Enabled());
        kit::SaveShot(fresh, QStringLiteral("lobby-hosting-stopped.png"));
        // An error of a joining lobby says nothing of hosting.
        QPointer<frmNetwork> freshGuard = fresh;
        platform::Dialogs::clearLog();
        click(fresh->cmdJoin);
        fresh->txtIP->setText(QStringLiteral("127.0.0.2"));
        fresh->cmdPort->setCaption(QString::number(FreePort()));
        click(fresh->cmdConnect);
        QVERIFY(WaitFor([&] { return !answers->log().empty(); }));
        kit::Settle();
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
        NetForm = table.data();
        OppReady = 1;
        // The host is back in its lobby first and changes the mode.
        host.link->SendNet(QStringLiteral("[Mode]1"));
        QVERIFY(WaitFor([&] { return ChatLines(f).contains(QStringLiteral("[Changed game mode to Arcade match.]")); }));
        QCOMPARE(f->cmdGameModeTag, QStringLiteral("1"));
        QCOMPARE(OppReady, 1);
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
        host.link->SendNet(QStringLiteral("[Play]"));
        QVERIFY(WaitFor([&] { return bool(cardsSeen); }));
        QCOMPARE(Game->Mode, QStringLiteral("Network_Arcade"));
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
        int closedAtTheBox = -1;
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
        QVERIFY(WaitFor([] { return net::Link::instance()->tcpSock->State() == 2; }, 5000));
        QTest::mouseClick(f->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QVERIFY(f->isHidden());
        QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        // Nobody can reach the screens that follow through the old port.
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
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
        QCOMPARE(Player->Credits_MP->Value, 85);
        QCOMPARE(int(Player->Disconnects), 1);
        QCOMPARE(Game->Wager, -1);
        QVERIFY(WaitFor([&] { return NetForm.data() == fresh; }));
    }

    void thePortraitChooserComesBackToTheLobby()
    {
        frmNetwork* f = openLobby();
        QTest::mouseClick(f->imgYourPic, Qt::LeftButton);
        auto* chooser = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->prevForm.data(), static_cast<QWidget*>(f));
        QVERIFY(f->isHidden());
        QVERIFY(f->isEnabled());
        chooser->cmdOK_Click();
        QVERIFY(f->isVisible());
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

QTEST_MAIN(TestLobby)
#include "tst_lobby.moc"
