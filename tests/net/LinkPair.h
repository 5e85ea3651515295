#pragma once
// Two links of one process joined over loopback: the host listens on a free
// port, the joiner dials it. Each side records the lines its dispatcher got,
// the chat lines of the link and how often its greeting ran.
#include "net/Link.h"
#include "platform/Pause.h"
#include "platform/Socket.h"

#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

namespace netkit {

struct Side {
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    net::Link* link = new net::Link(owner.get());
    QStringList got;
    QStringList chat;
    int greetings = 0;
    // Runs before a received line is recorded (tests reply or wait in it).
    std::function<void(const QString&)> onLine;

    Side()
    {
        link->tmrNet->setInterval(10);
        link->dispatcherOverride = [this](const QString& l) {
            got.append(l);
            if (onLine)
                onLine(l);
        };
        link->chatOverride = [this](const QString& l) { chat.append(l); };
        link->handshakeOverride = [this] {
            ++greetings;
            link->tmrNet->start();
        };
    }
};

inline bool WaitFor(const std::function<bool()>& pred, int ms = 20000) { return platform::WaitUntil(pred, ms, 5); }

// Joins two sides; false when the connection did not come up.
inline bool Join(Side& host, Side& joiner)
{
    host.link->NetReset();
    host.link->tcpSock->LocalPort = 0;
    host.link->tcpSock->Listen();
    if (!WaitFor([&] { return host.link->tcpSock->ListeningPort() != 0; }, 2000))
        return false;
    joiner.link->NetReset();
    joiner.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
    joiner.link->tcpSock->RemotePort = host.link->tcpSock->ListeningPort();
    joiner.link->tcpSock->Connect();
    return WaitFor([&] { return host.greetings > 0 && joiner.greetings > 0 && host.link->Connected() && joiner.link->Connected(); });
}

// A raw peer: a plain socket on the far side of one link, to send exact
// bytes and read exactly what the link put on the wire.
struct RawPeer {
    QTcpServer server;
    QPointer<QTcpSocket> sock;
    QByteArray received;

    // Lets side dial this peer; false when it did not connect.
    bool accept(Side& side)
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        side.link->NetReset();
        side.link->tcpSock->RemoteHost = QStringLiteral("127.0.0.1");
        side.link->tcpSock->RemotePort = server.serverPort();
        side.link->tcpSock->Connect();
        if (!WaitFor([&] { return server.hasPendingConnections() || sock; }))
            return false;
        sock = server.nextPendingConnection();
        QObject::connect(sock, &QTcpSocket::readyRead, sock, [this] { received += sock->readAll(); });
        return WaitFor([&] { return side.link->Connected() && side.greetings > 0; });
    }
    void send(const QByteArray& bytes)
    {
        sock->write(bytes);
        sock->flush();
    }
    // Lines received so far, split at 0x87 (the unfinished tail left out).
    QList<QByteArray> lines() const
    {
        QList<QByteArray> out = received.split(char(0x87));
        out.removeLast();
        return out;
    }
};

} // namespace netkit
