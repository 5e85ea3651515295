// The game table in a network match, driven by received lines through the
// dispatcher: the host's starter and "[WhoS]", the joining side's kept
// starter, the ready hand-shake, the peer's moves on the opponent's row and
// hand, the turn re-send, the chat entry and the early ready signal.
#include "../match/TableFixture.h"
#include "ProtocolKit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace tablefix;
using namespace protokit;
using net::ProcessNetCommand;

class TestNetTable : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LinkLog m_link;
    QStringList m_chatEntered;
    platform::ScriptedRandom* m_rnd = nullptr;

    frmGame* open(const QString& mode = QStringLiteral("Network"))
    {
        NewRecords(m_dir, QStringLiteral("Q1"), 0);
        Game->Mode = mode;
        Game->OppName = QStringLiteral("Peer");
        Game->Wager = 40;
        Player->AutoDialogs_Opt = false;
        auto* t = new frmGame;
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        t->show();
        t->activate();
        return t;
    }
    void useRandom(std::vector<double> v)
    {
        delete m_rnd;
        m_rnd = new platform::ScriptedRandom(std::move(v));
        platform::SetRandomSource(m_rnd);
    }
    static QStringList oppRow(frmGame* t)
    {
        QStringList out;
        for (int i = 1; i <= t->model().rowCount(true); ++i)
            out << t->model().rowCode(true, i);
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        InitMedia();
        InstallLink(m_link);
        NetLinkHooks h;
        h.send = [](const QString& l) { g_link->sent << l; };
        h.startTurnResend = [] { ++g_link->resendStarts; };
        h.stopTurnResend = [] { ++g_link->resendStops; };
        h.addChat = [](const QString& l) { g_link->chat << l; };
        h.chatEnter = [this](const QString& text) { m_chatEntered << text; };
        InstallNetLink(h);
    }
    void init()
    {
        m_link = LinkLog();
        m_chatEntered.clear();
        platform::SetPauseScale(0);
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::Yes);
        OppReady = 0;
        MyTurn = false;
        match::TakeHostStarter();
    }
    void cleanup()
    {
        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        delete m_rnd;
        m_rnd = nullptr;
    }

    void hostChoosesAndWaitsForThePeer_data()
    {
        QTest::addColumn<double>("coin");
        QTest::addColumn<QString>("whoS");
        QTest::newRow("host begins") << 0.7 << "[WhoS]False";
        QTest::newRow("joiner begins") << 0.2 << "[WhoS]True";
    }
    void hostChoosesAndWaitsForThePeer()
    {
        QFETCH(double, coin);
        QFETCH(QString, whoS);
        IsHost = true;
        useRandom({coin, 0.45});
        frmGame* t = open();
        QCOMPARE(m_link.sent, (QStringList {whoS, "[Play]"}));
        QVERIFY(!t->txtSend->isHidden());
        platform::Pause(120);
        QCOMPARE(t->model().turn(), quint8(match::TurnIdle)); // waits for the peer
        QCOMPARE(t->model().rowCount(false), 0);
        ProcessNetCommand(QStringLiteral("[Play]"));
        if (coin >= 0.5) {
            QTRY_VERIFY(PlayerMayAct(t));
            QCOMPARE(m_link.sent.last(), QStringLiteral("[Card]no5"));
        } else {
            QTRY_VERIFY(t->model().peerMayMove());
            QVERIFY(!PlayerMayAct(t));
        }
        QVERIFY(!OppReady);
    }

    void joinerKeepsTheHostsStarter()
    {
        IsHost = false;
        ProcessNetCommand(QStringLiteral("[WhoS]False"));
        useRandom({0.9, 0.45}); // the coin the joiner must not use
        frmGame* t = open();
        QCOMPARE(m_link.sent, QStringList {"[Play]"});
        QVERIFY(!t->model().youStart());
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(t->model().peerMayMove());
        // The peer's turn: its draw and hand card show on the opponent's
        // side, the hand card's face-down picture goes.
        ProcessNetCommand(QStringLiteral("[Card]no6"));
        ProcessNetCommand(QStringLiteral("[Hand]2ps3"));
        QCOMPARE(oppRow(t), (QStringList {"no6", "ps3"}));
        QCOMPARE(t->lblOppTotal[t->zI]->Caption(), QStringLiteral("9"));
        QVERIFY(t->ctlOppDeck[2]->isHidden());
        QVERIFY(!t->ctlOppDeck[1]->isHidden());
        QCOMPARE(t->ctlOppPlay.size(), std::size_t(3));
        ProcessNetCommand(QStringLiteral("[Turn]"));
        QCOMPARE(m_link.sent.last(), QStringLiteral("[TAck]"));
        QTRY_VERIFY(PlayerMayAct(t));
        // Our end of turn goes out with its re-send.
        Click(t->cmdTurn[t->zI]);
        QCOMPARE(m_link.sent.mid(m_link.sent.size() - 1), QStringList {"[Turn]"});
        QCOMPARE(m_link.resendStarts, 1);
        QVERIFY(t->model().peerMayMove());
    }

    void screenshotOfAMatch()
    {
        IsHost = false;
        ProcessNetCommand(QStringLiteral("[WhoS]False"));
        useRandom({0.65, 0.25});
        frmGame* t = open();
        t->txtNetwork->setPlainText(QStringLiteral(
            "[Connected with Peer]\r\n[You are ready to play.]\r\n[Peer is ready to play.]\r\nPeer: good luck!"));
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(t->model().peerMayMove());
        for (const char* l : {"[Card]no6", "[Hand]2ps3", "[Turn]"})
            ProcessNetCommand(QString::fromLatin1(l));
        QTRY_VERIFY(PlayerMayAct(t));
        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(t->grab().save(dir + QStringLiteral("/table-net-peer.png")));
    }

    void chatEnterGoesToTheLobby()
    {
        IsHost = true;
        useRandom({0.7});
        frmGame* t = open(QStringLiteral("Network_Arcade"));
        t->txtSend->setFocus();
        QTest::keyClicks(t->txtSend, QStringLiteral("hello there"));
        QTest::keyClick(t->txtSend, Qt::Key_Return);
        QCOMPARE(m_chatEntered, QStringList {"hello there"});
        QVERIFY(t->txtSend->text().isEmpty());
        QTest::keyClick(t->txtSend, Qt::Key_Return); // an empty line goes too
        QCOMPARE(m_chatEntered, (QStringList {"hello there", ""}));
    }

    void tableShowsTheLobbysChat_data()
    {
        QTest::addColumn<bool>("host");
        QTest::newRow("host") << true;
        QTest::newRow("joining side") << false;
    }
    void tableShowsTheLobbysChat()
    {
        QFETCH(bool, host);
        IsHost = host;
        useRandom({0.7});
        auto* lobby = new QWidget;
        auto* chat = new QPlainTextEdit(lobby);
        chat->setObjectName(QStringLiteral("txtNetwork"));
        chat->setPlainText(QStringLiteral("\n\n\n[Connected with Peer]\nPeer: hello"));
        platform::Screens::adopt(QStringLiteral("frmNetwork"), lobby);
        frmGame* t = open();
        QCOMPARE(t->txtNetwork->toPlainText(), chat->toPlainText());
        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        if (!dir.isEmpty() && !host)
            QVERIFY(t->grab().save(dir + QStringLiteral("/table-net-lobby-chat.png")));
    }

    void backBeforeTheFirstSetCallsTheWagerOff_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint32>("staked"); // the profile's credits after the stake
        QTest::addColumn<qint32>("back");
        QTest::newRow("normal match") << "Network" << 160 << 200;
        // A file may hold credits above the cap: the stake comes back whole.
        QTest::newRow("normal match above the cap") << "Network" << 2099999960 << 2100000000;
        QTest::newRow("arcade match") << "Network_Arcade" << 160 << 160;
    }
    void backBeforeTheFirstSetCallsTheWagerOff()
    {
        // We accepted the peer's wager while its card screen left: its
        // "[Back]" reaches our table, which still waits for its first set.
        QFETCH(QString, mode);
        QFETCH(qint32, staked);
        QFETCH(qint32, back);
        const bool normal = mode == u"Network";
        IsHost = false;
        platform::Screens::registerFactory(QStringLiteral("frmNetwork"), [] { return new QWidget; });
        frmGame* t = open(mode);
        QPointer<frmGame> table(t);
        Game->Wager = normal ? 40 : 0;
        Game->CreditsRef = Player->Credits_MP;
        Player->Credits_MP->Value = staked;
        Player->Disconnects = 2;         // one of them provisional
        ProcessNetCommand(QStringLiteral("[Back]"));
        QCOMPARE(m_link.chat, QStringList {"[Peer has returned to the Network screen.]"});
        QCOMPARE(Game->Wager, -1);
        QCOMPARE(Player->Credits_MP->Value, back);
        QCOMPARE(Player->Disconnects, qint16(normal ? 1 : 2));
        if (normal) {
            clsPlayer saved;
            QVERIFY(!saved.LoadPlayerFile(Player->FileName));
            QCOMPARE(saved.Credits_MP->Value, back);
            QCOMPARE(saved.Disconnects, qint16(1));
        }
        QVERIFY(!table || platform::Screens::isUnloaded(table));
        QVERIFY(platform::Screens::find(QStringLiteral("frmNetwork")));
        // Nothing starts later from the wait it left.
        ProcessNetCommand(QStringLiteral("[Play]"));
        platform::Pause(120);
        QVERIFY(!table || table->model().setsBegun() == 0);
    }

    void forfeitWhileWeWaitForTheNextSet()
    {
        // The set is tied; we press the banner's button and wait for the
        // peer, which forfeits from its own result banner instead and then
        // presses its button: its "[Play]" is the match's last.
        IsHost = true;
        useRandom({0.2, 0.95});
        platform::Screens::registerFactory(QStringLiteral("frmNetwork"), [] { return new QWidget; });
        frmGame* t = open();
        QPointer<frmGame> table(t);
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(t->model().peerMayMove());
        for (const char* l : {"[Card]no10", "[Stnd]", "[Turn]"})
            ProcessNetCommand(QString::fromLatin1(l));
        QTRY_VERIFY(PlayerMayAct(t));
        Click(t->cmdStand[t->zI]);
        QTRY_VERIFY(BannerUp(t));
        Click(t->ctlBust[t->zI]->BustButton);
        QCOMPARE(m_link.sent.last(), QStringLiteral("[Play]"));
        ProcessNetCommand(QStringLiteral("[Forf]"));
        QVERIFY(t->model().decided());
        QCOMPARE(t->ctlBust[t->zI]->BustLabel->Caption(), QStringLiteral("You have defeated your opponent!"));
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(!table || platform::Screens::isUnloaded(table));
        QVERIFY(platform::Screens::find(QStringLiteral("frmNetwork")));
        QCOMPARE(Game->Wager, -1);
    }

    void ourForfeitBeforeTheFirstSet_data()
    {
        QTest::addColumn<bool>("autoDialogs");
        QTest::newRow("the banner's button pressed") << false;
        QTest::newRow("the banner closes itself") << true;
    }
    void ourForfeitBeforeTheFirstSet()
    {
        // We forfeit while our table still waits for the peer's first ready:
        // the "[Play]" of our table's opening is the match's last, and the
        // peer's ready ends it; the banner sends no second one.
        QFETCH(bool, autoDialogs);
        IsHost = false;
        platform::Screens::registerFactory(QStringLiteral("frmNetwork"), [] { return new QWidget; });
        frmGame* t = open();
        QPointer<frmGame> table(t);
        Player->AutoDialogs_Opt = autoDialogs;
        Click(t->ctlTitlebar[t->zI]->cmdQuit);
        QVERIFY(t->model().decided());
        QCOMPARE(t->ctlBust[t->zI]->BustLabel->Caption(), QStringLiteral("You have been defeated."));
        if (autoDialogs)
            QTRY_VERIFY(!t->ctlBust[t->zI]->BustButton->Enabled() && !t->tmrAutoDialogs.isActive());
        else
            Click(t->ctlBust[t->zI]->BustButton);
        QCOMPARE(t->tmrNetWaitTag, QStringLiteral("1"));
        QCOMPARE(m_link.sent, (QStringList {"[Play]", "[Forf]"}));
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(!table || platform::Screens::isUnloaded(table));
        QVERIFY(platform::Screens::find(QStringLiteral("frmNetwork")));
        QCOMPARE(m_link.sent, (QStringList {"[Play]", "[Forf]"}));
        QCOMPARE(OppReady, 0);
    }

    void earlyReadySignalIsKeptAtTheSetResult()
    {
        // The peer stands at 10; we draw 10 and stand, which closes the set.
        // The peer's table shows its result first, and its "[Play]" for the
        // next set arrives before ours is shown.
        IsHost = true;
        useRandom({0.2, 0.95});
        frmGame* t = open();
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(t->model().peerMayMove());
        for (const char* l : {"[Card]no10", "[Stnd]", "[Turn]"})
            ProcessNetCommand(QString::fromLatin1(l));
        QTRY_VERIFY(PlayerMayAct(t));
        Click(t->cmdStand[t->zI]);
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(BannerUp(t));
        QCOMPARE(t->ctlBust[t->zI]->BustLabel->Caption(), QStringLiteral("The set is tied."));
        QVERIFY(OppReady);
        Click(t->ctlBust[t->zI]->BustButton);
        // The next set starts (we begin it) without another signal.
        QTRY_VERIFY(PlayerMayAct(t));
        QCOMPARE(t->model().rowCount(false), 1);
        QVERIFY(!OppReady);
    }
};

QTEST_MAIN(TestNetTable)
#include "tst_nettable.moc"
