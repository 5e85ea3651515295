// The network link over real loopback sockets: greeting and line order, the
// splitting of received bytes into lines, the bounds on lines and queues,
// what leaves the program, the quit, a lost or interrupted connection and the
// turn re-send.
#include "LinkPair.h"

#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Socket.h"

#include <QLineEdit>
#include <QWidget>
#include <QtTest>

using netkit::Side;
using netkit::WaitFor;

namespace {
// The byte that ends a line on the wire. In windows-1252 it is the character U+2021, which is why
// text carrying that character must be cleaned before it is sent. As a QByteArray it can be added
// to a literal with plus.
const QByteArray T("\x87", 1);

// Answers every box with OK and keeps them.
struct Boxes {
    // The log is cleared first, so index 0 in a test is the first box raised since this object was
    // made.
    Boxes()
    {
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::OK);
    }
    // Taking the responder away keeps these answers from reaching the next test. Declared ahead of
    // a Side, this object is destroyed after it, so a box raised while the Side goes down is still
    // answered.
    ~Boxes() { platform::Dialogs::setResponder(nullptr); }
    const std::vector<platform::DialogRecord>& log() const { return platform::Dialogs::log(); }
};
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The class has no members: the tests build their own ends from netkit, either two
// links joined together or one link facing a RawPeer that reads and writes plain bytes.
class TestLink : public QObject {
    Q_OBJECT
private slots:
    void greetingLinesArriveInOrderBothWays()
    {
        Side host, joiner;
        const QStringList greeting = {QStringLiteral("[Vers]1.2.4"), QStringLiteral("[Name]Ann"),
                                      QStringLiteral("[Chat][Ann: 0 credits]"), QStringLiteral("[Port]7"),
                                      QStringLiteral("[File]0")};
        // The override stands in for the greeting. It starts tmrNet itself because SendNet just
        // queues a line; a tick of that timer is what takes it out of the queue.
        host.link->handshakeOverride = [&] {
            ++host.greetings;
            host.link->tmrNet->start();
            for (const QString& l : greeting)
                host.link->SendNet(l);
        };
        // The joiner adds an exclamation mark to its lines, so a line that came back to its own
        // sender could not pass for one from the peer.
        joiner.link->handshakeOverride = [&] {
            ++joiner.greetings;
            joiner.link->tmrNet->start();
            for (const QString& l : greeting)
                joiner.link->SendNet(l + QStringLiteral("!"));
        };
        QVERIFY(netkit::Join(host, joiner));
        // Waiting on the counts and then comparing the whole lists checks content and order
        // together.
        QVERIFY(WaitFor([&] { return joiner.got.size() == 5 && host.got.size() == 5; }));
        QCOMPARE(joiner.got, greeting);
        QStringList marked;
        for (const QString& l : greeting)
            marked << l + QStringLiteral("!");
        QCOMPARE(host.got, marked);
        QCOMPARE(host.greetings, 1);
        QCOMPARE(joiner.greetings, 1);
        // The listener closed when it took the connection: nobody else gets in.
        QCOMPARE(host.link->tcpSock->ListeningPort(), quint16(0));
    }

    void joinerDialsFromAnEphemeralPort()
    {
        // The host listens on the lobby's port; the joiner must not take the
        // same local port (both copies on one machine), and a quick second
        // connection works.
        Side host, joiner;
        // Binding to port 0 lets the system choose a free port. The probe is closed again so that
        // the host can listen on that same number.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::AnyIPv4, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        // The second round resets both ends and reuses the same port straight after a live
        // connection.
        for (int round = 0; round < 2; ++round) {
            host.link->NetReset();
            host.link->tcpSock->LocalPort = port;
            host.link->tcpSock->Listen();
            // The host must be listening before the joiner dials, or the connection would be
            // refused.
            QVERIFY(WaitFor([&] { return host.link->tcpSock->ListeningPort() == port; }, 2000));
            joiner.link->NetReset();
            // The joiner is given the host's port as its LocalPort on purpose. The check on
            // PeerPort below shows that it dialled from another one.
            joiner.link->tcpSock->LocalPort = port;
            joiner.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
            joiner.link->tcpSock->RemotePort = port;
            joiner.link->tcpSock->Connect();
            QVERIFY(WaitFor([&] { return host.link->Connected() && joiner.link->Connected(); }));
            QVERIFY(host.link->tcpSock->PeerPort() != port);
        }
    }

    void receivedBytesBecomeLines_data()
    {
        // A row gives the chunks as sent, the lines expected from them, and the bytes that must
        // stay behind as an unfinished line.
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("two lines in one chunk")
            << QList<QByteArray>{"[Card]no5" + T + "[Stnd]" + T} << QStringList{"[Card]no5", "[Stnd]"} << QByteArray();
        QTest::newRow("split inside the tag")
            << QList<QByteArray>{"[Ca", "rd]no7" + T} << QStringList{"[Card]no7"} << QByteArray();
        // Empty lines count: two terminators in a row give two empty strings, they are not
        // skipped.
        QTest::newRow("two terminators") << QList<QByteArray>{T + T} << QStringList{"", ""} << QByteArray();
        QTest::newRow("line then terminator") << QList<QByteArray>{"[Turn]" + T + T} << QStringList{"[Turn]", ""}
                                              << QByteArray();
        QTest::newRow("no terminator yet") << QList<QByteArray>{"[Chat]hel", "lo"} << QStringList{}
                                           << QByteArray("[Chat]hello");
        QTest::newRow("tail kept for later") << QList<QByteArray>{"[TAck]" + T + "[Tu"} << QStringList{"[TAck]"}
                                             << QByteArray("[Tu");
        // Each byte becomes one character: 0x80 is the euro sign, 0xE9 is é, and the pair C3 A9
        // gives two characters, where UTF-8 would make it a single é.
        QTest::newRow("windows-1252, not utf-8")
            << QList<QByteArray>{QByteArray("[Chat]\x80 caf\xe9 \xc3\xa9") + T}
            << QStringList{QString::fromUtf8("[Chat]€ café Ã©")} << QByteArray();
        // 0x87 can also be a continuation byte in UTF-8. The split works on bytes before any
        // decoding, so E2 87 ends a line after â and the x starts the next one.
        QTest::newRow("terminator inside a utf-8 sequence") << QList<QByteArray>{QByteArray("[Chat]\xe2") + T + "x" + T}
                                                            << QStringList{QString::fromUtf8("[Chat]â"), "x"}
                                                            << QByteArray();
    }
    void receivedBytesBecomeLines()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, left);
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        // Hold the dispatch back so the queue can be read as it filled.
        side.link->tmrNet->stop();
        qint64 sent = 0;
        for (const QByteArray& c : chunks) {
            peer.send(c);
            sent += c.size();
            // Each chunk arrives on its own before the next leaves.
            QVERIFY(WaitFor([&] {
                return side.link->partialLine().size() + side.link->lstReceive().size() > 0 &&
                       side.link->tcpSock->State() == 7 && peer.sock->bytesToWrite() == 0;
            }));
            platform::Pause(20);
        }
        // Both the number of queued lines and the unfinished tail must match before the dispatch
        // is let go, since the queue empties from then on.
        QVERIFY(WaitFor([&] { return side.link->lstReceive().size() == lines.size() && side.link->partialLine() == left; }));
        side.link->tmrNet->start();
        QVERIFY(WaitFor([&] { return side.got.size() == lines.size(); }));
        QCOMPARE(side.got, lines);
        QVERIFY(side.link->lstReceive().isEmpty());
    }

    void overlongLinesAreDroppedUpToTheirTerminator_data()
    {
        // The length counts the six characters of the tag but not the terminator.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("withEnd"); // the terminator in the same chunk
        QTest::newRow("8 KiB is kept") << 8192 << 1 << true << true;
        QTest::newRow("one byte more is dropped") << 8193 << 1 << false << true;
        QTest::newRow("end still to come") << 8193 << 1 << false << false;
        // The step is rounded up: (100000 + 6) / 7 is 14286, so six chunks of 14286 bytes go out
        // and a last one of 14284, none of them holding a terminator.
        QTest::newRow("dropped across chunks") << 100000 << 7 << false << false;
    }
    void overlongLinesAreDroppedUpToTheirTerminator()
    {
        QFETCH(int, length);
        QFETCH(int, pieces);
        QFETCH(bool, kept);
        QFETCH(bool, withEnd);
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        QByteArray big = "[Chat]" + QByteArray(length - 6, 'x');
        if (withEnd)
            big += T;
        // Rounding up keeps the number of chunks from exceeding the count asked for; rounding down
        // could leave a small extra one.
        const int step = (big.size() + pieces - 1) / pieces;
        for (int i = 0; i < big.size(); i += step) {
            peer.send(big.mid(i, step));
            platform::Pause(5);
        }
        // If the terminator was held back, it comes first here and ends the long line. The [Stnd]
        // behind it has to arrive whole, which shows that dropping stops at the terminator and
        // does not eat the next line.
        peer.send((withEnd ? QByteArray() : T) + "[Stnd]" + T);
        QVERIFY(WaitFor([&] { return side.got.contains(QStringLiteral("[Stnd]")); }));
        // A dropped line leaves nothing behind, not even an empty entry: got then holds just
        // [Stnd]. A kept line makes it two.
        QCOMPARE(side.got.size(), kept ? 2 : 1);
        if (kept)
            QCOMPARE(side.got.first().size(), length);
        QVERIFY(side.link->partialLine().isEmpty());
    }

    void aFloodOfLinesIsBoundedAndTheLinkGoesOn()
    {
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        side.link->tmrNet->stop();
        // Each lone terminator is an empty line, so these 100000 bytes ask for 100000 queue
        // entries.
        peer.send(QByteArray(100000, char(0x87)) + "[Stnd]" + T);
        QVERIFY(WaitFor([&] { return side.link->lstReceive().size() >= net::Link::kMaxQueue && peer.sock->bytesToWrite() == 0; }));
        // The extra time lets any entry beyond the limit show up before the size is compared
        // exactly.
        platform::Pause(100);
        QCOMPARE(side.link->lstReceive().size(), net::Link::kMaxQueue);
        QVERIFY(side.link->Connected());
        // The queue drains and later lines still come through.
        side.link->tmrNet->setInterval(0);
        side.link->tmrNet->start();
        QVERIFY(WaitFor([&] { return side.link->lstReceive().isEmpty(); }, 60000));
        // The probe is a [Turn] sent after the drain. Nothing is claimed about the [Stnd] at the
        // end of the flood, which met a full queue.
        peer.send("[Turn]" + T);
        QVERIFY(WaitFor([&] { return side.got.contains(QStringLiteral("[Turn]")); }));
    }

    void oneLineEachWayPerTickAndTheSendQueueIsBounded()
    {
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        // With the timer stopped, each direct call of tmrNet_Timer below is exactly one tick.
        side.link->tmrNet->stop();
        for (int i = 0; i < net::Link::kMaxQueue + 50; ++i)
            side.link->SendNet(QStringLiteral("[Chat]%1").arg(i));
        // Fifty lines more than the limit were offered and the queue stopped at the limit.
        QCOMPARE(side.link->lstSend().size(), net::Link::kMaxQueue);
        peer.send("[Card]no1" + T + "[Card]no2" + T);
        QVERIFY(WaitFor([&] { return side.link->lstReceive().size() == 2; }));
        // One tick works in both directions: it dispatches the first received line and takes one
        // line off the send queue.
        side.link->tmrNet_Timer();
        QCOMPARE(side.got, QStringList{QStringLiteral("[Card]no1")});
        QCOMPARE(side.link->lstSend().size(), net::Link::kMaxQueue - 1);
        side.link->tmrNet_Timer();
        QCOMPARE(side.got, (QStringList{QStringLiteral("[Card]no1"), QStringLiteral("[Card]no2")}));
        QVERIFY(WaitFor([&] { return peer.lines().size() == 2; }));
        // The peer gets the lines numbered 0 and 1, so a full queue turns new lines away and does
        // not push out the oldest.
        QCOMPARE(peer.lines(), (QList<QByteArray>{"[Chat]0", "[Chat]1"}));
    }

    void nothingCanSplitOrInjectALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("wire");
        // U+2021 would be encoded as the terminator byte, and the peer would read [Quit] as a line
        // of its own. SendNet puts a space in its place.
        QTest::newRow("terminator") << QString::fromUtf8("[Chat]Ann: a\u2021[Quit]") << QByteArray("[Chat]Ann: a [Quit]");
        // CR and LF are replaced one by one, which gives two spaces.
        QTest::newRow("CR LF") << QStringLiteral("[Name]Ann\r\n[Forf]") << QByteArray("[Name]Ann  [Forf]");
        // The length of 9 is given because the text holds a NUL, at which a plain C string would
        // end: six characters of tag, then a, NUL and b.
        QTest::newRow("NUL") << QString::fromUtf8("[Chat]a\0b", 9) << QByteArray("[Chat]a b");
        // é and the euro sign each have a windows-1252 byte, E9 and 80. The Chinese character has
        // none and goes out as a question mark.
        QTest::newRow("other text in windows-1252") << QString::fromUtf8("[Chat]é€中") << QByteArray("[Chat]\xe9\x80?");
    }
    void nothingCanSplitOrInjectALine()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, wire);
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        side.link->SendNet(line);
        // A second line marks the end of the first. Exactly two lines at the peer mean that the
        // first was not split.
        side.link->SendNet(QStringLiteral("[Stnd]"));
        QVERIFY(WaitFor([&] { return peer.lines().size() == 2; }));
        QCOMPARE(peer.lines(), (QList<QByteArray>{wire, "[Stnd]"}));
    }

    void theSeamGoesThroughTheInstalledLink()
    {
        // The screens below the link only see the seam: with nothing installed
        // it is inert, with the link installed it reaches the program's link.
        InstallNetLink({});
        SendNet(QStringLiteral("[Stnd]"));
        QVERIFY(!NetConnected());
        net::InstallLink();
        net::Link* link = net::Link::instance();
        // The instance belongs to the whole program, so it is reset before its queue is compared.
        link->NetReset();
        SendNet(QString::fromUtf8("[Chat]x\u2021y"));
        // Queue entries already carry their terminator. The text is cleaned before the terminator
        // is added, so the inner U+2021 is a space and the final one survives.
        QCOMPARE(link->lstSend(), QStringList{QString::fromUtf8("[Chat]x y\u2021")});
        StartNetTurnResend();
        QVERIFY(link->tmrNetTurn->isActive());
        // The reset through the seam has to stop the turn re-send as well as empty the send queue;
        // otherwise the timer would go on queuing lines.
        NetReset();
        QVERIFY(!link->tmrNetTurn->isActive());
        QVERIFY(link->lstSend().isEmpty());
        InstallNetLink({});
    }

    void quitLeavesAloneAndEndsTheLink()
    {
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        // The pump is held so that both directions have lines waiting when the quit is given.
        side.link->tmrNet->stop();
        side.link->SendNet(QStringLiteral("[Chat]one"));
        side.link->SendNet(QStringLiteral("[Chat]two"));
        // The quit overtakes what is queued: of the two lines before it and the one after it, none
        // reaches the peer.
        side.link->SendQuit();
        side.link->SendNet(QStringLiteral("[Chat]after"));
        peer.send("[Forf]" + T);
        platform::Pause(50);
        side.link->tmrNet->start();
        // The pump stops itself once the goodbye is dealt with; the test does not stop it.
        QVERIFY(WaitFor([&] { return !side.link->tmrNet->isActive(); }));
        QVERIFY(WaitFor([&] { return peer.lines().size() == 1; }));
        platform::Pause(50);
        QCOMPARE(peer.lines(), QList<QByteArray>{"[Quit]"});
        QVERIFY(side.link->lstSend().isEmpty());
        QVERIFY(side.link->lstReceive().isEmpty());
        // What the peer says after our goodbye is never dispatched.
        QVERIFY(side.got.isEmpty());
        peer.send("[Forf]" + T);
        platform::Pause(50);
        // A tick is forced by hand because the timer no longer runs. Even then the late [Forf] is
        // not dispatched.
        side.link->tmrNet_Timer();
        QVERIFY(side.got.isEmpty());
    }

    void aConnectionClosedAfterQuitReportsNothing()
    {
        Boxes boxes;
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        // The same abort without a quit leads to a chat warning, a time-out and an error box, as
        // the next test shows. SendQuit marks the end as wanted, so none of them appear.
        side.link->SendQuit();
        // The peer goes away before our pump could say goodbye.
        peer.sock->abort();
        QVERIFY(WaitFor([&] { return !side.link->tmrNet->isActive(); }));
        platform::Pause(50);
        QVERIFY(!side.link->tmrNetTimeOut->isActive());
        QVERIFY(side.chat.isEmpty());
        QVERIFY(boxes.log().empty());
    }

    void aLostConnectionWarnsDisablesAndGivesUp()
    {
        Boxes boxes;
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        QWidget screen;
        auto* send = new QLineEdit(&screen);
        send->setObjectName(QStringLiteral("txtSend"));
        NetForm = &screen;
        // Shortened to 300 ms so that giving up falls within the wait below.
        side.link->tmrNetTimeOut->setInterval(300);
        peer.sock->abort();
        // The loss shows in two steps: the chat warning and the disabled screen come at once, the
        // error box follows when the time-out has run out.
        QVERIFY(WaitFor([&] { return !side.chat.isEmpty(); }));
        QCOMPARE(side.chat, QStringList{net::Link::kWarning});
        QVERIFY(!screen.isEnabled());
        QVERIFY(!send->isEnabled());
        QVERIFY(WaitFor([&] { return !boxes.log().empty(); }));
        QCOMPARE(boxes.log().size(), std::size_t(1));
        QCOMPARE(boxes.log()[0].text, QStringLiteral("Connection Problem (Err No: 0 - Connection lost)"));
        QCOMPARE(boxes.log()[0].title, QStringLiteral("Ostravel: TCP/IP WinSock Error"));
        QCOMPARE(boxes.log()[0].icon, platform::Icon::Critical);
        QCOMPARE(side.chat.size(), 1);
        // After giving up the pump is stopped and the socket is at state 0, the same state a
        // NetReset leaves.
        QVERIFY(!side.link->tmrNet->isActive());
        QCOMPARE(side.link->tcpSock->State(), 0);
        NetForm = nullptr;
    }

    void anInterruptionThatEndsInTimeOnlyStopsTheTimeOut()
    {
        Boxes boxes;
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        QWidget screen;
        auto* send = new QLineEdit(&screen);
        send->setObjectName(QStringLiteral("txtSend"));
        NetForm = &screen;
        // The override changes the state that the link sees while the real connection stays up.
        // Setting it to -1 lifts it again, so an interruption can start and end on demand.
        side.link->tcpSock->setStateOverride(8);
        QVERIFY(WaitFor([&] { return side.link->tmrNetTimeOut->isActive(); }));
        QVERIFY(!screen.isEnabled());
        side.link->tcpSock->setStateOverride(-1);
        QVERIFY(WaitFor([&] { return screen.isEnabled() && send->isEnabled(); }));
        // Called directly rather than waited for. The state is normal again by now, so the handler
        // just stops its timer: no box, and the pump keeps running.
        side.link->tmrNetTimeOut_Timer();
        QVERIFY(!side.link->tmrNetTimeOut->isActive());
        QVERIFY(boxes.log().empty());
        QCOMPARE(side.chat, QStringList{net::Link::kWarning});
        QVERIFY(side.link->tmrNet->isActive());
        NetForm = nullptr;
    }

    void aSecondDropWhileTheTimeOutRunsIsNotWarnedAgain()
    {
        Boxes boxes;
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        side.link->tcpSock->setStateOverride(0);
        QVERIFY(WaitFor([&] { return side.link->tmrNetTimeOut->isActive(); }));
        side.link->tcpSock->setStateOverride(-1);
        const int sentBefore = int(peer.received.size());
        side.link->SendNet(QStringLiteral("[Stnd]"));
        // A line that reaches the peer proves that the pump ran with the connection back to
        // normal, so the drop below is a second one and not the first going on.
        QVERIFY(WaitFor([&] { return peer.received.size() > sentBefore; }));
        side.link->tcpSock->setStateOverride(9);
        platform::Pause(50);
        // The time-out begun by the first drop now finds the link down and gives up. The chat
        // still holds a single warning for both drops.
        side.link->tmrNetTimeOut_Timer();
        QCOMPARE(side.chat, QStringList{net::Link::kWarning});
        QCOMPARE(boxes.log().size(), std::size_t(1));
        QCOMPARE(boxes.log()[0].text, QStringLiteral("Connection Problem (Err No: 0 - Connection lost)"));
    }

    void aFailureWhileTheErrorIsShownReportsNothingMore()
    {
        // The first failure's box is open (a nested loop runs) when the
        // socket reports another error of the same connection: one box, one
        // booking, one fresh lobby.
        Side side;
        netkit::RawPeer peer;
        QVERIFY(peer.accept(side));
        platform::Dialogs::clearLog();
        int boxes = 0;
        // The responder runs while the first box is open, so the error it reports arrives inside
        // the handling of the first one.
        platform::Dialogs::setResponder([&](const platform::DialogRecord&) {
            if (++boxes == 1)
                side.link->tcpSock_Error(10054, QStringLiteral("Connection reset by peer"));
            return platform::DialogReply {};
        });
        side.link->tcpSock_Error(10053, QStringLiteral("Software caused connection abort"));
        platform::Dialogs::setResponder(nullptr);
        // The nested 10054 is swallowed: one box was raised, and its text carries 10053, the error
        // that came first.
        QCOMPARE(boxes, 1);
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        QCOMPARE(platform::Dialogs::log()[0].text,
                 QStringLiteral("Connection Problem (Err No: 10053 - Software caused connection abort)"));
        QCOMPARE(side.link->tcpSock->State(), 0);
        // A failure after the first one was dealt with is reported again.
        Boxes later;
        // The suppression lasts no longer than the handling of the first error. A new one, coming
        // after that, gets its own box.
        side.link->tcpSock_Error(10061, QStringLiteral("Connection refused"));
        QCOMPARE(later.log().size(), std::size_t(1));
    }

    void aRefusedConnectionShowsTheSocketsError()
    {
        Boxes boxes;
        Side side;
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        // Once the probe is closed nothing listens on that port, so the dial is refused.
        probe.close();
        side.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
        side.link->tcpSock->RemotePort = port;
        side.link->tcpSock->Connect();
        QVERIFY(WaitFor([&] { return !boxes.log().empty(); }));
        QCOMPARE(boxes.log()[0].title, QStringLiteral("Ostravel: TCP/IP WinSock Error"));
        // The number is compared but not the wording behind it.
        QVERIFY2(boxes.log()[0].text.startsWith(QStringLiteral("Connection Problem (Err No: 10061 - ")),
                 qPrintable(boxes.log()[0].text));
        QCOMPARE(side.link->tcpSock->State(), 0);
        // The greeting belongs to an established connection and must not start for a refused one.
        QCOMPARE(side.greetings, 0);
    }

    void theTurnIsResentUntilAcknowledged()
    {
        Side host, joiner;
        QVERIFY(netkit::Join(host, joiner));
        host.link->tmrNetTurn->setInterval(30);
        // The peer acknowledges only the third copy, as if two were lost.
        int turns = 0;
        // The count goes up with each copy that arrives, and the acknowledgement goes out at the
        // third and at no other, so the host has to keep sending until then.
        joiner.onLine = [&](const QString& l) {
            if (l == QLatin1String("[Turn]") && ++turns == 3)
                joiner.link->SendNet(QStringLiteral("[TAck]"));
        };
        // Stopping the timer on [TAck] is done here by the test's own handler.
        host.onLine = [&](const QString& l) {
            if (l == QLatin1String("[TAck]"))
                host.link->tmrNetTurn->stop();
        };
        // The first copy is queued by hand and the timer adds the later ones, so the third copy to
        // arrive is the second from the timer.
        host.link->SendNet(QStringLiteral("[Turn]"));
        host.link->tmrNetTurn->start();
        QVERIFY(WaitFor([&] { return host.got.contains(QStringLiteral("[TAck]")); }));
        QVERIFY(!host.link->tmrNetTurn->isActive());
        // Whatever was queued before the acknowledgement has gone through once
        // a later line arrives behind it.
        host.link->SendNet(QStringLiteral("[Chat]end"));
        QVERIFY(WaitFor([&] { return joiner.got.contains(QStringLiteral("[Chat]end")); }));
        // This may be more than three, as copies can still be queued or on their way while the
        // acknowledgement travels back.
        const int seen = turns;
        QVERIFY(seen >= 3);
        // 200 ms is more than six intervals of 30 ms, long enough for a timer still running to add
        // a copy.
        platform::Pause(200);
        QCOMPARE(turns, seen);
        QVERIFY(host.link->lstSend().isEmpty());
    }

    void aResetStopsTheResendBeforeTheNextPeer()
    {
        Side host, joiner;
        QVERIFY(netkit::Join(host, joiner));
        host.link->tmrNetTurn->setInterval(20);
        host.link->tmrNetTurn->start();
        // 60 ms is about three intervals, so the re-send is really at work when the reset comes.
        platform::Pause(60);
        host.link->NetReset();
        QVERIFY(!host.link->tmrNetTurn->isActive());
        Side other;
        // The same host link takes a new peer. A timer left running would send it a [Turn] from
        // the earlier game.
        QVERIFY(netkit::Join(host, other));
        platform::Pause(150);
        QVERIFY(!other.got.contains(QStringLiteral("[Turn]")));
    }

    void aDispatchThatWaitsIsNotReentered()
    {
        Side host, joiner;
        QVERIFY(netkit::Join(host, joiner));
        bool waited = false;
        // The flag makes the handler wait once, on [Forf], while the two lines behind it are on
        // their way. They must come after it, in order, none lost and none twice.
        joiner.onLine = [&](const QString& l) {
            if (l == QLatin1String("[Forf]") && !waited) {
                waited = true;
                // A message box or a timed pause inside the handler.
                platform::Pause(300);
            }
        };
        host.link->SendNet(QStringLiteral("[Forf]"));
        host.link->SendNet(QStringLiteral("[Stnd]"));
        host.link->SendNet(QStringLiteral("[Turn]"));
        QVERIFY(WaitFor([&] { return joiner.got.size() == 3; }));
        QCOMPARE(joiner.got, (QStringList{"[Forf]", "[Stnd]", "[Turn]"}));
    }

    void aResetInsideADispatchKeepsTheNewConnectionsLines()
    {
        Side host, joiner;
        QVERIFY(netkit::Join(host, joiner));
        // The reset runs inside the tick that is delivering [Quit], so the tick has to cope with
        // its queue and socket being cleared before the handler returns.
        joiner.onLine = [&](const QString& l) {
            if (l == QLatin1String("[Quit]"))
                joiner.link->NetReset();
        };
        host.link->SendNet(QStringLiteral("[Quit]"));
        host.link->SendNet(QStringLiteral("[Stnd]"));
        QVERIFY(WaitFor([&] { return joiner.got.contains(QStringLiteral("[Quit]")); }));
        QVERIFY(joiner.link->lstReceive().isEmpty());
        QCOMPARE(joiner.link->tcpSock->State(), 0);
    }
};

// QTEST_MAIN builds a main with an application object for the widgets used above. The moc file is
// included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestLink)
#include "tst_link.moc"
