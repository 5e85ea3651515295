/*
 * Runs the peer connection from first greeting to reset, driven by socket signals and a repeating
 * timer. Outgoing text waits in one queue and decoded incoming lines in another; each tick of
 * tmrNet_Timer moves at most one line from each. A lost connection gets a grace period, after
 * which WinSockError tears everything down and reopens the lobby. NetReset is the common way back
 * to an idle state, and its generation count tells a dispatch in progress that the queues it
 * started from are gone. The other screens reach all this through the hooks set by InstallLink.
 */
#include "net/Link.h"

#include "net/frmNetwork.h"

#include "data/Booking.h"
#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "platform/Socket.h"
#include "shell/Startup.h"
#include "ui/frmGlobals.h"

#include <QTimer>

namespace net {

const QString Link::kTerminator = QString(QChar(0x2021));
const QString Link::kWarning = QStringLiteral("<< WARNING: Connection interrupted - Please Wait >>");

namespace {
const QString kLobby = QStringLiteral("frmNetwork");

// A QPointer turns null when the link is destroyed, so find() then returns null and instance()
// builds a new link.
QPointer<Link>& theLink()
{
    static QPointer<Link> l;
    return l;
}

QTimer* MakeTimer(QObject* parent, const char* name, int ms)
{
    auto* t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(ms);
    return t;
}

QWidget* SendBoxOf(QWidget* form) { return form ? form->findChild<QWidget*>(QStringLiteral("txtSend")) : nullptr; }
} // namespace

Link::Link(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("netLink"));
    QObject* host = parent ? parent : this;
    tcpSock = new platform::Socket(host);
    tcpSock->setObjectName(QStringLiteral("tcpSock"));
    tmrNet = MakeTimer(host, "tmrNet", 100);
    tmrNetTimeOut = MakeTimer(host, "tmrNetTimeOut", 10000);
    tmrNetTurn = MakeTimer(host, "tmrNetTurn", 5000);
    connect(tmrNet, &QTimer::timeout, this, &Link::tmrNet_Timer);
    connect(tmrNetTimeOut, &QTimer::timeout, this, &Link::tmrNetTimeOut_Timer);
    connect(tmrNetTurn, &QTimer::timeout, this, &Link::tmrNetTurn_Timer);
    connect(tcpSock, &platform::Socket::Connected, this, &Link::tcpSock_Connect);
    connect(tcpSock, &platform::Socket::ConnectionRequest, this, &Link::tcpSock_ConnectionRequest);
    connect(tcpSock, &platform::Socket::DataArrival, this, &Link::tcpSock_DataArrival);
    connect(tcpSock, &platform::Socket::Error, this, &Link::tcpSock_Error);
    connect(tcpSock, &platform::Socket::Closed, this, &Link::tcpSock_Close);
}

Link::~Link()
{
    if (tcpSock)
        tcpSock->Close();
}

Link* Link::instance()
{
    if (!theLink())
        theLink() = new Link(frmGlobals::instance());
    return theLink();
}

Link* Link::find() { return theLink(); }

void Link::SendNet(const QString& line)
{
    // Lines past the bound are dropped: no honest screen queues that many.
    if (m_send.size() >= kMaxQueue)
        return;
    // The terminator is added here as a character; the conversion to Windows-1252 at sending makes
    // it the single byte 0x87 that the receiving LineBuffer splits at.
    m_send.append(NetSafeLine(line) + kTerminator);
}

void Link::SendQuit()
{
    // With nobody on the line (still listening, or connecting) there is no
    // one to tell: stop, so no peer can come in after we left.
    if (!Connected() && !tmrNet->isActive()) {
        NetReset();
        return;
    }
    // Lines still queued are given up so that the goodbye is the next one the pump sends.
    m_send.clear();
    m_quitting = true;
    m_send.append(QStringLiteral("[Quit]") + kTerminator);
}

void Link::NetReset()
{
    // m_dispatching is left alone: a reset may come from inside a dispatch, and the pump clears
    // the flag itself once that call returns.
    ++m_generation;
    tcpSock->Close();
    tcpSock->setStateOverride(-1);
    tmrNet->stop();
    tmrNetTimeOut->stop();
    tmrNetTurn->stop();
    m_send.clear();
    m_receive.clear();
    m_lines.clear();
    m_quitting = false;
}

bool Link::Connected() const { return tcpSock->State() == platform::Socket::sckConnected; }

void Link::AddChat(const QString& line)
{
    if (chatOverride) {
        chatOverride(line);
        return;
    }
    QWidget* lobby = platform::Screens::find(kLobby);
    if (!qobject_cast<frmNetwork*>(lobby))
        return;
    // A chat line is one line: whatever control characters it carries
    // (from the peer, too) show as blanks.
    QString clean = line;
    for (QChar& c : clean)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    if (auto* form = qobject_cast<frmNetwork*>(lobby))
        form->AddChatLine(clean);
}

void Link::handshake()
{
    if (handshakeOverride)
        handshakeOverride();
    else if (const auto& h = GetNetHandshake())
        h();
    // The greeting only queues its lines; the pump sends them one per tick, so the five lines of
    // NetHandshake take about half a second to leave.
    if (!tmrNet->isActive())
        tmrNet->start();
}

void Link::tcpSock_Connect() { handshake(); }

void Link::tcpSock_ConnectionRequest(int requestID)
{
    // Closing the listener first means nobody else can dial in afterwards.
    if (tcpSock->State() != platform::Socket::sckClosed)
        NetReset();
    tcpSock->Accept(requestID);
    handshake();
}

void Link::tcpSock_DataArrival(qint64)
{
    const QByteArray data = tcpSock->GetData();
    if (m_quitting)
        return;
    // A chunk need not match a line: "[Pl" yields nothing, and "ay]" with its 0x87 in the next
    // chunk then yields "[Play]".
    for (const QByteArray& line : m_lines.feed(data)) {
        // Past the bound the peer floods us; an honest one never gets here.
        if (m_receive.size() >= kMaxQueue)
            break;
        m_receive.append(platform::FromCp1252(line));
    }
}

void Link::tcpSock_Error(int Number, const QString& Description) { WinSockError(Number, Description); }

// Nothing is reported at once: the next pump tick finds the link down and starts the time-out.
void Link::tcpSock_Close() {}

void Link::tmrNet_Timer()
{
    // A message box opened by a dispatch runs its own event loop, so this timer keeps firing. The
    // line being handled is still first in the queue and would be dispatched a second time.
    if (m_dispatching)
        return;
    if (Connected()) {
        // Undoes the disabling done below when the connection was interrupted.
        if (QWidget* form = NetForm.data()) {
            if (QWidget* box = SendBoxOf(form); box && !box->isEnabled())
                box->setEnabled(true);
            if (!form->isEnabled())
                form->setEnabled(true);
        }
        if (!m_send.isEmpty()) {
            const QString line = m_send.first();
            tcpSock->SendData(platform::ToCp1252(line));
            if (line == QStringLiteral("[Quit]") + kTerminator) {
                // Our last word on this connection: nothing more leaves,
                // nothing that arrives is acted on.
                m_send.clear();
                m_receive.clear();
                m_quitting = true;
                tmrNet->stop();
                tmrNetTurn->stop();
                return;
            }
            m_send.removeFirst();
        }
        if (!m_receive.isEmpty() && !m_quitting) {
            const NetDispatcher dispatch = dispatcherOverride ? dispatcherOverride : GetNetDispatcher();
            // A dispatched line may reset the link, as "[Quit]" does: with 4 noted here the count
            // is higher on return. The queue was then emptied and may already hold lines of a new
            // connection, so its first entry must not be removed.
            const quint64 gen = m_generation;
            QPointer<Link> self(this);
            m_dispatching = true;
            if (dispatch)
                dispatch(m_receive.first());
            // The dispatch may also have destroyed the link, so no member may be touched before
            // this check.
            if (!self)
                return;
            m_dispatching = false;
            if (gen == m_generation && !m_receive.isEmpty())
                m_receive.removeFirst();
        }
        return;
    }
    if (m_quitting) {
        // We said goodbye; a connection that ends now is nobody's loss.
        NetReset();
        return;
    }
    // One interruption gives one warning and one countdown. Starting a running QTimer begins its
    // interval again, so a tick every 100 ms would keep the 10 s from ever running out.
    if (tmrNetTimeOut->isActive())
        return;
    tmrNetTimeOut->start();
    if (QWidget* form = NetForm.data()) {
        if (QWidget* box = SendBoxOf(form))
            box->setEnabled(false);
        form->setEnabled(false);
    }
    AddChat(kWarning);
}

void Link::tmrNetTimeOut_Timer()
{
    tmrNetTimeOut->stop();
    // The countdown is not stopped when the connection comes back, so the state is checked again
    // here.
    if (!Connected())
        WinSockError(0, QStringLiteral("Connection lost"));
}

// Repeats every 5 s until the peer's "[TAck]" stops the timer; onTurn acknowledges extra copies
// without acting on them twice.
void Link::tmrNetTurn_Timer() { SendNet(QStringLiteral("[Turn]")); }

void Link::WinSockError(int Number, const QString& Description)
{
    // Both facts are read before NetReset, which clears m_quitting. The reset itself runs even for
    // a failure that is not reported.
    const bool quitting = m_quitting;
    auto* waiting = qobject_cast<frmNetwork*>(platform::Screens::find(kLobby));
    const bool wasWaiting = waiting && waiting->WaitingForPeer();
    NetReset();
    // After our goodbye, and while one failure is being reported, a further
    // failure of the same connection reports and books nothing.
    if (quitting || m_inError)
        return;
    m_inError = true;
    QPointer<Link> self(this);
    platform::MsgBox(QStringLiteral("Connection Problem (Err No: %1 - %2)").arg(Number).arg(Description),
                     platform::Buttons::OK, platform::Icon::Critical,
                     QStringLiteral("Ostravel: TCP/IP WinSock Error"));
    SaveDisconnect();
    // Read only after the box closes, since the screen on show may change while it is open. The
    // QPointer turns null if unloading the lobby deletes that form.
    QPointer<QWidget> shown = NetForm;
    QWidget* lobby = platform::Screens::find(kLobby);
    platform::Screens::unload(kLobby);
    if (shown && shown != lobby)
        platform::Screens::unload(shown.data());
    shell::OpenScreen(kLobby);
    // Hosting could not go on: the fresh lobby says it no longer waits.
    if (wasWaiting)
        if (auto* fresh = qobject_cast<frmNetwork*>(platform::Screens::find(kLobby)))
            fresh->ShowWaitingStopped();
    if (self)
        m_inError = false;
}

void InstallLink()
{
    NetLinkHooks h;
    // Each hook looks the link up when called, so installing creates none and no hook holds on to
    // a destroyed one. InstallNetwork adds chatEnter to these hooks afterwards.
    h.send = [](const QString& l) { Link::instance()->SendNet(l); };
    h.quit = [] { Link::instance()->SendQuit(); };
    h.reset = [] { Link::instance()->NetReset(); };
    h.connected = [] { return Link::instance()->Connected(); };
    h.startTurnResend = [] { Link::instance()->tmrNetTurn->start(); };
    h.stopTurnResend = [] { Link::instance()->tmrNetTurn->stop(); };
    h.addChat = [](const QString& l) { Link::instance()->AddChat(l); };
    InstallNetLink(std::move(h));
}

} // namespace net
