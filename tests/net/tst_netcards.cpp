// The card screen in network matches, driven by the player's clicks and by
// received lines through the dispatcher: the waiting panel, the host's
// proposal, the peer's offers and acceptances, the commit on both roles,
// the peer going back, the arcade match without a wager, the ready lines.
#include "../cards/CardsKit.h"
#include "ProtocolKit.h"

#include "match/frmGame.h"

#include <QPlainTextEdit>

using namespace cardskit;
using namespace protokit;
using net::ProcessNetCommand;

class TestNetCards : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LinkLog m_link;
    QStringList m_entered;

    frmCards* open(bool host, const QString& mode = QStringLiteral("Network"))
    {
        // The role and the records have to be in place before Open(), because the screen sets up
        // its panel from them. The 2 disconnects are a starting value: a counted one shows up as
        // 3.
        IsHost = host;
        NewNetworkRecords(m_dir, mode);
        Player->Interface_Opt = QStringLiteral("Q1");
        Player->Disconnects = 2;
        Game->DeckRef = Player->Deck_MP;
        Game->CardsRef = Player->Cards_MP;
        if (mode == QLatin1String("Network_Arcade")) {
            Game->InitArcadeCards();
            Game->MaxWager = 0;
        }
        return Open();
    }
    ::ctlWager* panel(frmCards* f) { return f->ctlWager[f->zI]; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        tablefix::InitMedia();
        RegisterScreens();
        InstallLink(m_link);
        NetLinkHooks h;
        // The hooks write through the global log pointer, not into a copy, so they stay valid for
        // the whole run.
        h.send = [](const QString& l) { g_link->sent << l; };
        h.addChat = [](const QString& l) { g_link->chat << l; };
        h.chatEnter = [this](const QString& t) { m_entered << t; };
        InstallNetLink(h);
        frmCards::InstallNet();
    }
    void init()
    {
        // The log is emptied by assignment. The object itself must stay, since it was handed to
        // InstallLink() once for all tests.
        m_link = LinkLog();
        m_entered.clear();
        OppReady = 0;
        NetWagerLimit = -1;
        platform::SetPauseScale(0);
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::Yes);
    }
    void cleanup() { platform::Screens::clear(); }

    void hostProposesAndThePeerAccepts()
    {
        frmCards* f = open(true);
        QVERIFY(f);
        QCOMPARE(m_link.sent, QStringList {"[Play]"});
        QCOMPARE(panel(f)->cmdWager->Caption(), QStringLiteral("propose"));
        // The host cannot propose yet. The field opens when the peer's own [Play] shows that its
        // card screen is there.
        QVERIFY(!panel(f)->txtWager->isEnabled());
        QCOMPARE(NetForm.data(), static_cast<QWidget*>(f));
        QCOMPARE(ChatMirror.data(), static_cast<QWidget*>(f->txtNetwork));
        // The panel opens when the peer's card screen is there.
        ProcessNetCommand(QStringLiteral("[Play]"));
        QTRY_VERIFY(panel(f)->txtWager->isEnabled());
        QCOMPARE(OppReady, 0);
        m_link.sent.clear();
        TypeWager(f, QStringLiteral("120"));
        QCOMPARE(m_link.sent, (QStringList {"[Wage]120", "[Chat][Hostess proposes a wager of 120.]"}));
        QCOMPARE(m_link.chat, QStringList {"[You propose a wager of 120.]"});
        QCOMPARE(panel(f)->cmdWager->Caption(), QStringLiteral("(waiting)"));
        QVERIFY(!panel(f)->txtWager->isEnabled());
        // A proposal is not a wager. The 120 is kept apart in netOpenProposal(), and no credits
        // move before the peer accepts.
        QCOMPARE(Game->Wager, -1);
        QCOMPARE(f->netOpenProposal(), qint64(120));

        m_link.sent.clear();
        m_link.chat.clear();
        ProcessNetCommand(QStringLiteral("[Acpt]"));
        QCOMPARE(m_link.chat, QStringList {"[Peer has agreed to your wager.]"});
        QCOMPARE(Game->Wager, 120);
        // The stake is taken at the commit: 300 - 120 = 180.
        QCOMPARE(Game->CreditsRef->Value, 180);
        QCOMPARE(m_link.sent, QStringList {}); // no acceptance of our own
        QVERIFY(panel(f)->isHidden());
        // Read from the file, not from memory: the count goes from 2 to 3 and is saved as the
        // match is agreed, so a player who drops out has it on record.
        QCOMPARE(ReadBack()->Disconnects, qint16(3)); // provisional, saved
        // A second acceptance finds no open proposal. It is reported as unknown and takes no
        // second stake, which would leave 60.
        ProcessNetCommand(QStringLiteral("[Acpt]"));
        QCOMPARE(Game->Wager, 120);
        QCOMPARE(Game->CreditsRef->Value, 180);
        QVERIFY(m_link.chat.last().startsWith("<< Unknown command: [Acpt]"));
    }

    void joinerTakesAnOfferAfterACounter()
    {
        frmCards* f = open(false);
        QVERIFY(f);
        QCOMPARE(panel(f)->cmdWager->Caption(), QStringLiteral("(waiting)"));
        QCOMPARE(panel(f)->txtWager->text(), QStringLiteral("?"));
        ProcessNetCommand(QStringLiteral("[Play]"));
        // The condition is never true, so this runs the full 250 ms and gives a wrongly opened
        // field time to show.
        platform::WaitUntil([] { return false; }, 250);
        QVERIFY(!panel(f)->txtWager->isEnabled()); // only the host's opens

        // An offer beyond our credits can be seen but not accepted.
        ProcessNetCommand(QStringLiteral("[Wage]500"));
        QCOMPARE(panel(f)->txtWager->text(), QStringLiteral("500"));
        QCOMPARE(panel(f)->cmdWager->Caption(), QStringLiteral("accept"));
        // 500 is more than the 300 credits we have, so accept is locked, but the field stays open
        // for a counter-offer.
        QVERIFY(!panel(f)->cmdWager->Enabled());
        QVERIFY(panel(f)->txtWager->isEnabled());

        // We counter with 200; the peer counters with 150, which we accept.
        m_link.sent.clear();
        TypeWager(f, QStringLiteral("200"));
        QCOMPARE(m_link.sent.first(), QStringLiteral("[Wage]200"));
        QCOMPARE(Game->Wager, -1);
        ProcessNetCommand(QStringLiteral("[Wage]150"));
        // The peer's counter of 150 cancels our 200. The late [Acpt] that follows must not be read
        // as agreement to either number.
        QCOMPARE(f->netOpenProposal(), qint64(-1));
        ProcessNetCommand(QStringLiteral("[Acpt]")); // our 200 is no longer open
        QCOMPARE(Game->Wager, -1);
        m_link.sent.clear();
        Click(panel(f)->cmdWager);
        QCOMPARE(Game->Wager, 150);
        // Accepting commits at once, 300 - 150 = 150, and one [Acpt] tells the peer.
        QCOMPARE(Game->CreditsRef->Value, 150);
        QCOMPARE(m_link.sent, QStringList {"[Acpt]"});
    }

    void peerGoesBackAfterOurCommit()
    {
        frmCards* f = open(false);
        ProcessNetCommand(QStringLiteral("[Wage]100"));
        Click(panel(f)->cmdWager);
        QCOMPARE(Game->Wager, 100);
        QCOMPARE(ReadBack()->Disconnects, qint16(3));
        QPointer<frmCards> guard(f);
        ProcessNetCommand(QStringLiteral("[Back]"));
        QTRY_VERIFY(!guard || platform::Screens::isUnloaded(guard));
        QTRY_COMPARE(Showing(), QStringLiteral("frmNetwork"));
        const auto back = ReadBack();
        QCOMPARE(back->Disconnects, qint16(2));
        QCOMPARE(back->Credits_MP->Value, 300); // the stake is back in the profile
        QCOMPARE(Game->Wager, -1);
    }

    void arcadeMatchNeedsNoWager()
    {
        // The peer's table was quicker: its ready is here before our screen
        // and stays for our table.
        OppReady = 1;
        frmCards* f = open(true, QStringLiteral("Network_Arcade"));
        QVERIFY(f);
        QCOMPARE(OppReady, 1);
        QCOMPARE(m_link.sent, QStringList {});
        QVERIFY(panel(f)->isHidden());
        ProcessNetCommand(QStringLiteral("[Wage]10"));
        QVERIFY(m_link.chat.last().startsWith("<< Unknown command: [Wage]10"));
        QVERIFY(panel(f)->isHidden());
        // Continue says we are ready.
        m_link.chat.clear();
        Click(f->cmdContinue[f->zI]);
        QCOMPARE(m_link.sent, QStringList {"[Chat][Hostess is ready to play.]"});
        QCOMPARE(m_link.chat, QStringList {"[You are ready to play.]"});
        // Our table's wait ends on that early ready: its first set begins
        // with no further line from the peer.
        QPointer<frmGame> table;
        QTRY_VERIFY((table = platform::Screens::find<frmGame>(QStringLiteral("frmGame"))));
        QTRY_VERIFY(table && table->netMatch().setsBegun() > 0);
        QCOMPARE(OppReady, 0);
        QVERIFY(m_link.sent.contains(QStringLiteral("[Play]")));
    }

    // The peer's table opened first and the peer forfeited there while we
    // were still on the card screen: our table, once open, is decided for
    // us, books the win once, and the peer's ready from its table's opening
    // takes us to the lobby with the one "[Play]" of our table's opening.
    void peerForfeitBeforeOurTableOpens_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("normal match") << "Network";
        QTest::newRow("arcade match") << "Network_Arcade";
    }
    void peerForfeitBeforeOurTableOpens()
    {
        QFETCH(QString, mode);
        const bool normal = mode == u"Network";
        frmCards* f = open(false, mode);
        QVERIFY(f);
        if (normal) {
            ProcessNetCommand(QStringLiteral("[Play]"));
            ProcessNetCommand(QStringLiteral("[Wage]100"));
            Click(panel(f)->cmdWager);
            QCOMPARE(Game->Wager, 100);
        }
        m_link.chat.clear();
        ProcessNetCommand(QStringLiteral("[Play]")); // the peer's table opened
        ProcessNetCommand(QStringLiteral("[Forf]"));
        QCOMPARE(m_link.chat, QStringList {"[Peer has forfeit this match. You Win.]"});
        m_link.sent.clear();
        Click(f->cmdContinue[f->zI]);
        QPointer<frmGame> t;
        QTRY_VERIFY((t = platform::Screens::find<frmGame>(QStringLiteral("frmGame"))) && t->model().decided());
        QCOMPARE(t->model().setsBegun(), 0);
        QCOMPARE(t->model().marks(false), 3);
        QCOMPARE(t->ctlBust[t->zI]->BustLabel->Caption(), QStringLiteral("You have defeated your opponent!"));
        QCOMPARE(Game->Wager, -1);
        if (normal) {
            const auto file = ReadBack();
            QCOMPARE(file->Credits_MP->Value, 410); // 300 - 100 + 200 + 10
            QCOMPARE(int(file->Wins_MP->Value), 1);
            QCOMPARE(file->Disconnects, qint16(2));
        }
        QCOMPARE(m_link.sent.count(QStringLiteral("[Play]")), 1);
        Click(t->ctlBust[t->zI]->BustButton);
        QTRY_VERIFY(!t || platform::Screens::isUnloaded(t));
        QTRY_COMPARE(Showing(), QStringLiteral("frmNetwork"));
        QCOMPARE(m_link.sent.count(QStringLiteral("[Play]")), 1);
        QCOMPARE(OppReady, 0);
        if (normal)
            QCOMPARE(int(ReadBack()->Wins_MP->Value), 1);
    }

    // A forfeit kept from an earlier visit of the card screen is not the
    // next match's.
    void aKeptForfeitEndsWithItsVisit()
    {
        frmCards* f = open(false, QStringLiteral("Network_Arcade"));
        QVERIFY(f);
        ProcessNetCommand(QStringLiteral("[Forf]"));
        platform::Screens::clear();
        OppReady = 1;
        f = open(false, QStringLiteral("Network_Arcade"));
        QVERIFY(f);
        Click(f->cmdContinue[f->zI]);
        QPointer<frmGame> t;
        QTRY_VERIFY((t = platform::Screens::find<frmGame>(QStringLiteral("frmGame"))) && t->model().setsBegun() == 1);
        QVERIFY(!t->model().decided());
    }

    // The peer's offer comes after its ready: our wait ends with the offer,
    // so a quick accept and Continue leave no ready behind for the table.
    void anOfferEndsTheReadyWait()
    {
        frmCards* f = open(false);
        QVERIFY(f);
        QVERIFY(f->tmrNetWait.isActive());
        ProcessNetCommand(QStringLiteral("[Play]"));
        ProcessNetCommand(QStringLiteral("[Wage]100"));
        QVERIFY(!f->tmrNetWait.isActive());
        QCOMPARE(OppReady, 0);
        Click(panel(f)->cmdWager);
        QCOMPARE(Game->Wager, 100);
        Click(f->cmdContinue[f->zI]);
        QCOMPARE(OppReady, 0);
    }

    // The registry's unload (the lobby and the menu unload the card screen
    // so) runs the screen's own unload step at once: the ready wait stops,
    // the chat mirror and the network screen are released.
    void theRegistryUnloadsTheScreen()
    {
        QPointer<frmCards> f = open(true);
        QVERIFY(f);
        QVERIFY(f->tmrNetWait.isActive());
        QCOMPARE(NetForm.data(), static_cast<QWidget*>(f));
        platform::Screens::unload(QStringLiteral("frmCards"));
        QVERIFY(f); // deleted later, once nothing runs
        QVERIFY(!f->tmrNetWait.isActive());
        QVERIFY(NetForm.isNull());
        QVERIFY(ChatMirror.isNull());
        QVERIFY(!f->stillShowing());
    }

    void screenshotOfAnOffer()
    {
        frmCards* f = open(false);
        QVERIFY(f);
        // Fills the chat for the picture; the offer itself comes from the line processed below.
        f->txtNetwork->setPlainText(QStringLiteral(
            "[Version Check (Pass): You - v1.2.4, Opp - v1.2.4]\r\n[Connected with Peer]\r\n"
            "[(You) Hostess: 300 credits, 0 wins, 0 losses, 2 disconnects]\r\n"
            "[Peer: 950 credits, 4 wins, 1 losses, 0 disconnects]\r\n[Peer proposes a wager of 120.]"));
        ProcessNetCommand(QStringLiteral("[Wage]120"));
        QCOMPARE(panel(f)->cmdWager->Caption(), QStringLiteral("accept"));
        QVERIFY(SaveShot(f, QStringLiteral("cards-net-offer.png")));
    }

    void chatEntryGoesToTheLobby()
    {
        frmCards* f = open(true);
        f->txtSend->setFocus();
        QTest::keyClicks(f->txtSend, QStringLiteral("gl hf"));
        QTest::keyClick(f->txtSend, Qt::Key_Return);
        // The screen hands over the bare text. Adding the name and sending it are left to the
        // chatEnter hook.
        QCOMPARE(m_entered, QStringList {"gl hf"});
        QVERIFY(f->txtSend->text().isEmpty());
        QCOMPARE(f->txtSend->objectName(), QStringLiteral("txtSend"));
    }
};

QTEST_MAIN(TestNetCards)
#include "tst_netcards.moc"
