// A hostile peer over the real socket, against the real link, dispatcher and
// game table of a wagered network match: out-of-turn moves, impossible
// cards, a fifth seven, huge lines, a flood of empty lines, wagers and
// acceptances nobody asked for, forfeits after the booking, paths in the
// portrait name, a line that never ends. The program keeps playing, says
// "Unknown command" for every refused line, and its player file changes only
// by the booking of the match really played.
#include "../data/PlayerFileKit.h"
#include "../match/TableFixture.h"
#include "LinkPair.h"
#include "ProtocolKit.h"
#include "data/NetSeam.h"
#include "net/Protocol.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"

using namespace tablefix;

class TestHostilePeer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        InitMedia();
        platform::SetPauseScale(0);
        platform::Dialogs::answerAll(platform::Answer::OK);
        PortraitsPath = m_dir.filePath(QStringLiteral("Portraits"));
        QDir().mkpath(PortraitsPath);
    }

    void hostilePeerChangesNothingButThePlayedMatch()
    {
        // Our side: a normal network match, wager 50 committed (stake taken,
        // the provisional disconnect counted and saved), we join.
        protokit::NewNetworkRecords(m_dir);
        Player->Interface_Opt = QStringLiteral("Q1");
        Player->AutoDialogs_Opt = false;
        Player->Credits_MP->Value = 250;
        Player->Disconnects = 1;
        Game->Wager = 50;
        Game->SideDeck = std::make_shared<clsDeckArray>();
        for (int i = 1; i <= 4; ++i)
            Game->SideDeck->setValue(i, QStringLiteral("ps1"));
        QVERIFY(!Player->WritePlayerFile());
        clsPlayer expected;
        QVERIFY(!expected.LoadPlayerFile(Player->FileName));
        IsHost = false;
        OppReady = 0;
        MyTurn = false;
        platform::ScriptedRandom rnd({0.65});
        platform::SetRandomSource(&rnd);

        netkit::Side side;
        int dispatched = 0;
        side.link->dispatcherOverride = [&](const QString& l) {
            ++dispatched;
            net::ProcessNetCommand(l);
        };
        side.link->handshakeOverride = [&] {
            ++side.greetings;
            net::NetHandshake();
            side.link->tmrNet->start();
        };
        NetLinkHooks h;
        h.send = [&](const QString& l) { side.link->SendNet(l); };
        h.reset = [&] { side.link->NetReset(); };
        h.connected = [&] { return side.link->Connected(); };
        h.startTurnResend = [&] { side.link->tmrNetTurn->start(); };
        h.stopTurnResend = [&] { side.link->tmrNetTurn->stop(); };
        h.addChat = [&](const QString& l) { side.link->AddChat(l); };
        InstallNetLink(h);

        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        auto* t = new frmGame;
        platform::Screens::adopt(QStringLiteral("frmGame"), t);
        t->show();
        t->activate();

        // Sends lines (each with its terminator) and waits until our side
        // has dispatched `lines` more of them.
        auto send = [&](const QStringList& ls, int lines = -1) {
            const int target = dispatched + (lines < 0 ? int(ls.size()) : lines);
            QByteArray bytes;
            for (const QString& l : ls)
                bytes += l.toLatin1() + char(0x87);
            peer.send(bytes);
            QVERIFY2(netkit::WaitFor([&] { return dispatched >= target && !side.link->dispatching(); }),
                     qPrintable(ls.join(u'|')));
        };
        auto unknowns = [&] {
            QStringList out;
            for (const QString& c : side.chat)
                if (c.startsWith(QLatin1String("<< Unknown command: ")))
                    out << c.mid(20, c.size() - 20 - 19);
            return out;
        };
        QStringList refused;

        // Greeting, junk and moves before the match has started.
        send({"[Vers]1.2.4", QString("[Name]Mallory\x07"), "[Port]99", "[File]../../x", "[File]*"});
        QCOMPARE(Game->OppName, QStringLiteral("Mallory "));
        QCOMPARE(Game->OppPic, GetPortrait(7, QStringLiteral("0")).toImage());
        const QStringList early {"[Card]no5", "[Hand]1ps1", "[Wage]99999999999", "[Wage]400", "[Acpt]", "[Acpt]",
                                 "[Mode]1"};
        send(early);
        // A well-formed offer or acceptance away from the card screen may
        // have crossed our leaving it: the offer shows nowhere, the
        // acceptance only in the chat.
        refused << "[Card]no5" << "[Hand]1ps1" << "[Wage]99999999999" << "[Mode]1";
        QCOMPARE(side.chat.count(QStringLiteral("[Mallory  has agreed to your wager.]")), 2);
        QCOMPARE(Game->Wager, 50);
        peer.send(QByteArray(9000, 'A') + char(0x87)); // dropped by the link
        send({"[WhoS]True", "[Play]"});
        QTRY_VERIFY(PlayerMayAct(t)); // our turn, a 7 drawn
        QCOMPARE(t->model().rowCount(false), 1);

        // Moves out of turn, and leaving a card screen once the set runs.
        const QStringList outOfTurn {"[Card]no3", "[Stnd]", "[Turn]", "[Back]", "[WhoS]True"};
        send(outOfTurn);
        // A hand-over out of turn is acknowledged only, as a late copy is.
        refused << outOfTurn.mid(0, 2) << outOfTurn.mid(3);
        QVERIFY(!t->model().youStart()); // the next set is still the peer's
        QVERIFY(!MyTurn);
        QCOMPARE(t->model().rowCount(true), 0);
        QVERIFY(!t->model().oppStand());
        QVERIFY(PlayerMayAct(t));

        Click(t->cmdTurn[t->zI]);
        send({"[TAck]", "[Card]no7", "[Hand]1ps9", "[Hand]1ps2", "[Hand]2ps1", "[Turn]"});
        refused << "[Hand]1ps9" << "[Hand]2ps1";
        QTRY_VERIFY(PlayerMayAct(t)); // a second 7
        QCOMPARE(t->model().total(true), 9);

        Click(t->cmdTurn[t->zI]);
        // The fourth 7 of the set; a hand card before the draw, and slot 1
        // again, played in the turn before.
        send({"[TAck]", "[Hand]3ps1", "[Card]no7", "[Hand]1ps1", "[Turn]"});
        refused << "[Hand]3ps1" << "[Hand]1ps1";
        QTRY_VERIFY(PlayerMayAct(t) || t->model().youStand());
        if (PlayerMayAct(t))
            Click(t->cmdTurn[t->zI]);
        QTRY_VERIFY(t->model().peerMayMove());
        send({"[Card]no7"}); // a fifth
        refused << "[Card]no7";
        QCOMPARE(int(t->model().drawCount(7)), 4);
        send({"[Card]no1"});

        // The peer forfeits: we win once; later forfeits and moves book nothing.
        send({"[Forf]"});
        QVERIFY(t->model().decided());
        send({"[Forf]", "[Card]no2", "[TAck]", "[Turn]"});
        refused << "[Forf]" << "[Card]no2";
        QCOMPARE(Game->Wager, -1);

        // 100000 empty lines: the queue is bounded, each one taken is refused.
        side.link->tmrNet->setInterval(1);
        const int before = dispatched;
        peer.send(QByteArray(100000, char(0x87)));
        QVERIFY(netkit::WaitFor([&] { return peer.sock->bytesToWrite() == 0; }));
        platform::WaitUntil([] { return false; }, 100);
        QVERIFY(netkit::WaitFor([&] { return dispatched > before && side.link->lstReceive().isEmpty(); }, 60000));
        const int empties = dispatched - before;
        QVERIFY(empties <= int(net::Link::kMaxQueue) + 1);
        for (int i = 0; i < empties; ++i)
            refused << QString();
        side.link->tmrNet->setInterval(10);

        // A quit after the booking books nothing; a line without its end is
        // never dispatched.
        send({"[Quit]"});
        QCOMPARE(platform::Dialogs::log().back().text, QStringLiteral("Opponent has quit!"));
        peer.send("[Chat]never ends");
        platform::WaitUntil([] { return false; }, 100);

        QCOMPARE(unknowns(), refused);
        QVERIFY(!side.chat.contains(QStringLiteral("never ends")));

        // The decoded file is the one before plus the booked win.
        clsPlayer now;
        QVERIFY(!now.LoadPlayerFile(Player->FileName));
        expected.Wins_MP->Value += 1;
        expected.Credits_MP->Value += 2 * 50 + 5;
        expected.Disconnects -= 1;
        const auto want = kit::records(expected);
        const auto got = kit::records(now);
        QCOMPARE(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            QCOMPARE(got[i].clear, want[i].clear);

        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        InstallNetLink({});
    }
};

QTEST_MAIN(TestHostilePeer)
#include "tst_hostilepeer.moc"
