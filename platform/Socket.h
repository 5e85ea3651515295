#pragma once
// One TCP socket that behaves like the Winsock control the screens were
// written for: it binds to a chosen local address, listens and hands over one
// pending connection, or connects; it reports its state as a number (7
// connected, 0 closed, anything else not connected) and raises its events as
// signals. Errors are always delivered from the event loop, never from inside
// the call that caused them, and an error queued before Close() is dropped.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace platform {

class Socket : public QObject {
    Q_OBJECT
public:
    enum StateValue {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };

    explicit Socket(QObject* parent = nullptr);
    ~Socket() override;

    int State() const;

    QString RemoteHost;
    quint16 RemotePort = 0;
    // The port to listen on (0: any free port, see ListeningPort).
    quint16 LocalPort = 0;

    // The chosen local address, else this machine's first IPv4 address that
    // is not a loopback one, else "127.0.0.1".
    QString LocalIP() const;
    // The port the listener really took (useful after listening on port 0).
    quint16 ListeningPort() const;
    // The peer's port of the connection, 0 when none.
    quint16 PeerPort() const;

    // Chooses the local address (and LocalPort) to use from now on; the
    // address is kept across Close(). An address this machine does not have
    // raises an error.
    void Bind(quint16 port, const QString& ip);
    // Listens on the chosen address (any IPv4 address when none) and LocalPort.
    void Listen();
    // Connects to RemoteHost:RemotePort from an ephemeral local port.
    void Connect();
    // Takes over the pending connection announced by ConnectionRequest; only
    // valid while that signal is being handled.
    void Accept(int requestID);
    // Closes the listener and the connection; state 0.
    void Close();
    // Queues bytes on the connection; false when not connected.
    bool SendData(const QByteArray& bytes);
    // Every byte received and not yet taken.
    QByteArray GetData();

    // Tests: forces State() to report a value (-1: the real state).
    void setStateOverride(int state) { m_stateOverride = state; }

signals:
    void Connected();                   // the joining side's connection is made
    void ConnectionRequest(int requestID);
    void DataArrival(qint64 bytesTotal);
    void Error(int number, const QString& description);
    void Closed();                      // the peer closed the connection

private:
    void adoptConnection(QTcpSocket* s);
    void raiseError(int number, const QString& description);
    void onServerConnection();

    QPointer<QTcpServer> m_server;
    QPointer<QTcpSocket> m_sock;
    QHash<int, QPointer<QTcpSocket>> m_pending;
    QString m_boundIP;
    bool m_bound = false;
    int m_nextRequest = 1;
    quint64 m_generation = 0;
    int m_stateOverride = -1;
};

// Every IPv4 address of this machine, loopback ones included, in the order
// the system lists them.
QStringList LocalIPv4Addresses();

// The Winsock number of a Qt socket error (shown to the user as received).
int WinsockErrorNumber(int qtSocketError);

} // namespace platform
