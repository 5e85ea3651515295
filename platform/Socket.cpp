/*
 * Wraps QTcpServer and QTcpSocket in one object that can listen and can hold one connection, and
 * reports states and errors by number. Connect() and Accept() both pass their socket to
 * adoptConnection(), which turns Qt's signals into this class's own. Those handlers compare their
 * socket with m_sock, and queued events carry the value of m_generation, so an event left over
 * from before a Close() is dropped. Listen() and Connect() refuse to start while a server or
 * socket is held, so Close() has to come first.
 */
#include "platform/Socket.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace platform {

namespace {
// Received bytes are taken on every arrival; this only bounds how much one
// burst can pile up before the reader gets to it.
constexpr qint64 kReadBuffer = 64 * 1024;
} // namespace

int WinsockErrorNumber(int qtSocketError)
{
    switch (static_cast<QAbstractSocket::SocketError>(qtSocketError)) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    // Errors without a counterpart above become 40000 plus Qt's own number: a failed SSL
    // handshake, 13, gives 40013, and the unknown error, -1, gives 40000.
    default: return 40000 + (qtSocketError < 0 ? 0 : qtSocketError);
    }
}

QStringList LocalIPv4Addresses()
{
    QStringList out;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QString s = a.toString();
        if (!out.contains(s))
            out.append(s);
    }
    return out;
}

Socket::Socket(QObject* parent) : QObject(parent) {}

Socket::~Socket() { Close(); }

int Socket::State() const
{
    // A negative override means that there is none; any other value hides the real state.
    if (m_stateOverride >= 0)
        return m_stateOverride;
    if (m_sock) {
        switch (m_sock->state()) {
        case QAbstractSocket::ConnectedState: return sckConnected;
        case QAbstractSocket::HostLookupState: return sckResolvingHost;
        case QAbstractSocket::ConnectingState: return sckConnecting;
        case QAbstractSocket::ClosingState: return sckClosing;
        case QAbstractSocket::BoundState: return sckOpen;
        case QAbstractSocket::ListeningState: return sckListening;
        case QAbstractSocket::UnconnectedState: return sckClosing; // the peer went away
        }
    }
    // A held socket is looked at first, so a listener that has accepted a connection reports the
    // state of that connection.
    if (m_server && m_server->isListening())
        return sckListening;
    return m_bound ? sckOpen : sckClosed;
}

QString Socket::LocalIP() const
{
    if (!m_boundIP.isEmpty())
        return m_boundIP;
    for (const QString& a : LocalIPv4Addresses())
        if (!QHostAddress(a).isLoopback())
            return a;
    return QStringLiteral("127.0.0.1");
}

// Asks the server instead of returning LocalPort, because with port 0 the system picks the real
// one.
quint16 Socket::ListeningPort() const { return m_server && m_server->isListening() ? m_server->serverPort() : 0; }

quint16 Socket::PeerPort() const { return m_sock ? m_sock->peerPort() : 0; }

// The signal is emitted from the event loop, after the failing call has returned. If the
// generation was 5 when the error was raised and Close() has made it 6 since, the error is
// dropped.
void Socket::raiseError(int number, const QString& description)
{
    const quint64 gen = m_generation;
    QPointer<Socket> self(this);
    QTimer::singleShot(0, this, [self, gen, number, description] {
        if (self && self->m_generation == gen)
            emit self->Error(number, description);
    });
}

// Opens nothing: it checks that the address is an IPv4 one of this machine and records it.
// Listen() uses both address and port, Connect() the address only.
void Socket::Bind(quint16 port, const QString& ip)
{
    QHostAddress addr;
    if (!addr.setAddress(ip) || addr.protocol() != QAbstractSocket::IPv4Protocol
        || (!addr.isLoopback() && !LocalIPv4Addresses().contains(addr.toString()))) {
        raiseError(10049, QStringLiteral("The requested address is not valid in its context"));
        return;
    }
    m_boundIP = addr.toString();
    LocalPort = port;
    m_bound = true;
}

void Socket::Listen()
{
    if (m_server || m_sock) {
        raiseError(40020, QStringLiteral("Wrong protocol or connection state for the requested transaction or request"));
        return;
    }
    auto* server = new QTcpServer(this);
    m_server = server;
    server->setMaxPendingConnections(4);
    connect(server, &QTcpServer::newConnection, this, &Socket::onServerConnection);
    const QHostAddress addr = m_boundIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(m_boundIP);
    if (!server->listen(addr, LocalPort)) {
        // The number and text are read before the server is let go, and m_server is cleared so
        // that Listen() can be tried again without a Close().
        const int n = WinsockErrorNumber(server->serverError());
        const QString d = server->errorString();
        server->deleteLater();
        m_server = nullptr;
        raiseError(n, d);
    }
}

void Socket::onServerConnection()
{
    if (!m_server)
        return;
    // A handler of ConnectionRequest may call Close(), which clears m_server, so the pointer is
    // tested again on every pass.
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* s = m_server->nextPendingConnection();
        if (!s)
            break;
        // The socket starts as a child of the server and would be deleted along with it; this
        // object takes it over so that an accepted connection outlives the listener.
        s->setParent(this);
        const int id = m_nextRequest++;
        m_pending.insert(id, s);
        // Accept() has to be called from within this signal, because the request is withdrawn as
        // soon as the handlers return. The lookup is repeated below since Accept() removes the
        // entry.
        emit ConnectionRequest(id);
        // A request not taken while it was announced is refused.
        if (auto it = m_pending.find(id); it != m_pending.end()) {
            if (*it) {
                (*it)->abort();
                (*it)->deleteLater();
            }
            m_pending.erase(it);
        }
    }
}

void Socket::Accept(int requestID)
{
    auto it = m_pending.find(requestID);
    if (it == m_pending.end() || !*it) {
        raiseError(40006, QStringLiteral("Wrong protocol or connection state for the requested transaction or request"));
        return;
    }
    QTcpSocket* s = *it;
    m_pending.erase(it);
    if (m_sock) {
        m_sock->abort();
        m_sock->deleteLater();
    }
    adoptConnection(s);
    // Bytes the peer sent before we took the connection over.
    if (s->bytesAvailable() > 0) {
        // readyRead is not repeated for bytes that came before the handlers were connected, so
        // they are announced once here. The amount is checked again when the timer fires, as the
        // caller may have read them by then.
        const quint64 gen = m_generation;
        QPointer<Socket> self(this);
        QTimer::singleShot(0, this, [self, gen] {
            if (self && self->m_generation == gen && self->m_sock && self->m_sock->bytesAvailable() > 0)
                emit self->DataArrival(self->m_sock->bytesAvailable());
        });
    }
}

void Socket::adoptConnection(QTcpSocket* s)
{
    m_sock = s;
    // Once this buffer is full Qt stops reading from the system, and TCP flow control then slows
    // the sender down until GetData() makes room.
    s->setReadBufferSize(kReadBuffer);
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
        if (m_sock == s)
            emit DataArrival(s->bytesAvailable());
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        if (m_sock == s)
            emit Closed();
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        // A peer that goes away is a close, not an error: the link notices the
        // state and gives the connection its time to come back.
        if (m_sock != s || e == QAbstractSocket::RemoteHostClosedError)
            return;
        raiseError(WinsockErrorNumber(e), s->errorString());
    });
}

void Socket::Connect()
{
    if (m_server || m_sock) {
        raiseError(40020, QStringLiteral("Wrong protocol or connection state for the requested transaction or request"));
        return;
    }
    auto* s = new QTcpSocket(this);
    adoptConnection(s);
    // Connected here and not in adoptConnection(), because an accepted socket is already
    // connected.
    connect(s, &QTcpSocket::connected, this, [this, s] {
        if (m_sock == s)
            emit Connected();
    });
    // The local port is left to the system: a fixed one fails on a quick
    // reconnect and when both sides run on one machine.
    if (!m_boundIP.isEmpty() && !s->bind(QHostAddress(m_boundIP), 0)) {
        // The socket stays held after this failure, so Close() is needed before another Connect().
        raiseError(WinsockErrorNumber(s->error()), s->errorString());
        return;
    }
    // Returns at once; the outcome arrives later as Connected or Error.
    s->connectToHost(RemoteHost, RemotePort);
}

void Socket::Close()
{
    // Invalidates the errors and data announcements that are still queued.
    ++m_generation;
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (m_sock) {
        QTcpSocket* s = m_sock;
        // The member is cleared and the signals are cut before the abort, so closing from this
        // side does not emit Closed.
        m_sock = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    // The bound address and LocalPort are kept, so a later Listen() uses them again without a new
    // Bind().
    m_bound = false;
}

bool Socket::SendData(const QByteArray& bytes)
{
    if (State() != sckConnected || !m_sock)
        return false;
    // True means that Qt took all the bytes into its write buffer, not that the peer has received
    // them.
    return m_sock->write(bytes) == bytes.size();
}

// Takes everything that is buffered. An empty result can mean no data as well as no connection.
QByteArray Socket::GetData() { return m_sock ? m_sock->readAll() : QByteArray(); }

} // namespace platform
