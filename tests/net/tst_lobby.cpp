// The lobby through its own widgets before any peer: what a fresh lobby
// shows, the address and port checks, the list of this machine's addresses,
// where the keyboard goes and the portrait chooser.
#include "LobbyKit.h"

using namespace lobbykit;
using netkit::Side;
using netkit::WaitFor;

// QObject has to stay the first base, as moc requires. Bench is a private base whose prepare,
// begin and finish are run by the Qt Test hooks below, so each test starts from a newly set up
// bench.
class TestLobby : public QObject, Bench {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around each test
    // and each data row.
    void initTestCase() { prepare(); }
    void init() { begin(); }
    void cleanup() { finish(); }

    void freshLobby()
    {
        frmNetwork* f = openLobby();
        QVERIFY(f);
        QCOMPARE(f->lblName->Caption(), QStringLiteral("Ann"));
        QCOMPARE(f->lblCredits->Caption(), QStringLiteral("100"));
        QCOMPARE(f->txtIP->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(f->cmdPort->Caption(), QStringLiteral("6000"));
        // A fresh lobby starts as host. The button of the role in force is the disabled one, and
        // the address box is closed because a host dials nobody.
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
        // Ports from 1 to 65535 are usable. The stored values 70000, 0 and -5 lie outside and are
        // shown as 6000.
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
        // The profile is written before the lobby is opened, so that the lobby starts with the
        // damaged value.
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
        // U+0664 is a digit in Unicode but not one of 0 to 9, so a test that accepts any digit
        // character would let it through.
        QTest::newRow("other digits") << QString::fromUtf8("1.2.3.\u0664") << false;
    }
    void addressCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        frmNetwork* f = openLobby();
        // The address box takes no input while hosting, so the role is changed first.
        click(f->cmdJoin);
        QCOMPARE(f->cmdConnect->Caption(), QStringLiteral("connect"));
        QVERIFY(f->txtIP->isEnabled());
        QVERIFY(!IsHost);
        f->txtIP->clear();
        f->txtIP->setFocus();
        // The two encodings agree for plain ASCII text. The row with U+0664 differs and is
        // inserted directly.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(f->txtIP, text);
        else
            f->txtIP->insert(text); // keys the test driver cannot type
        QCOMPARE(f->cmdConnect->Enabled(), ok);
        // Going back to host enables the connect button again even after a bad address, since
        // hosting does not use the address.
        click(f->cmdHost);
        QVERIFY(IsHost);
        QVERIFY(f->cmdConnect->Enabled());
        QVERIFY(!f->txtIP->isEnabled());
    }

    void portQuestion_data()
    {
        // A row gives the answers in order, the port shown in the end, and how often the question
        // must have been put.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("asked");
        QTest::newRow("taken") << QStringList{"65535"} << "65535" << 1;
        // 0 and 70000 are refused and the question comes back, then 80 is taken: three questions.
        QTest::newRow("zero and too big ask again") << QStringList{"0", "70000", "80"} << "80" << 3;
        QTest::newRow("not a number asks again") << QStringList{"abc", "1e99", "7"} << "7" << 3;
        QTest::newRow("empty keeps it") << QStringList{""} << "6000" << 1;
        // A decimal answer is rounded, not cut off: 6001.5 becomes 6002.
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
            // When the answers run out the reply is empty, which keeps the port and ends the
            // question. Asking too often therefore fails on the count below.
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
        // Nine addresses plus two header rows make 11. The loopback and the unset address appear
        // neither in the list nor in the number of the first row.
        QCOMPARE(list.count(), 11);
        QCOMPARE(list.item(0)->text(), QStringLiteral("< 9 IP(s) detected >"));
        QCOMPARE(list.item(1)->text(), QStringLiteral("(double-click to select)"));
        QCOMPARE(list.item(10)->text(), QStringLiteral("172.17.0.9"));
        // With no addresses the earlier rows are removed and the header rows are left out too.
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
        // Closing the list brings back the buttons as they were for the role in force: still
        // hosting, so the host button stays disabled.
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
        // The refusal comes before any dialling, so the socket is still at state 0.
        QCOMPARE(net::Link::instance()->tcpSock->State(), 0);
        QVERIFY(!f->cmdConnect->Enabled());
        QVERIFY(f->cmdHost->Enabled());
    }

    void theKeyboardGoesWhereTheNextKeyBelongs()
    {
        frmNetwork* f = openLobby();
        f->activateWindow();
        // Qt reports a focus widget just for the active window, so the checks below would fail if
        // they ran before the activation.
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Hosting: the send box, whose commands work before a connection;
        // never the chat log, which takes no keys.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtSend));
        QCOMPARE(f->txtNetwork->focusPolicy(), Qt::NoFocus);
        // Joining: the address box.
        click(f->cmdJoin);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtIP));
        f->txtIP->clear();
        // The keys go to whatever widget holds the focus, not to the address box by name, so the
        // text arriving there proves that a user could type at once.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.2"));
        QCOMPARE(f->txtIP->text(), QStringLiteral("127.0.0.2"));
        QVERIFY(f->cmdConnect->Enabled());
        click(f->cmdHost);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtSend));
    }

    void thePortraitChooserComesBackToTheLobby()
    {
        frmNetwork* f = openLobby();
        QTest::mouseClick(f->imgYourPic, Qt::LeftButton);
        auto* chooser = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->prevForm.data(), static_cast<QWidget*>(f));
        // The lobby is hidden behind the chooser but not disabled, so it can be used as soon as it
        // is shown again.
        QVERIFY(f->isHidden());
        QVERIFY(f->isEnabled());
        // The handler is called directly. It finds its way back through prevForm, checked above.
        chooser->cmdOK_Click();
        QVERIFY(f->isVisible());
    }
};

// As in the link tests, main comes from the macro, and the moc output is included for the class
// defined here.
QTEST_MAIN(TestLobby)
#include "tst_lobby.moc"
