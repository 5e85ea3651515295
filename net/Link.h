#pragma once
// The one network link of the program, kept on frmGlobals for the whole run:
// the socket tcpSock, the send and receive queues, the partial-line buffer
// and the three timers (the 100 ms pump tmrNet, the 10 s time-out
// tmrNetTimeOut, the 5 s turn re-send tmrNetTurn).
//
// Lines are bytes on the wire, each ended by 0x87 (the double dagger of the
// Windows-1252 code page): received bytes are split at 0x87 first and each
// line is decoded from Windows-1252 afterwards. A received line longer than
// 8 KiB is dropped up to its terminator; both queues are bounded.
//
// The pump sends one queued line and hands one received line to the protocol
// dispatcher per tick, and does nothing while an earlier dispatch still runs
// (it may be waiting in a message box or a timed pause).
#include "net/LineBuffer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;

namespace platform {
class Socket;
}

namespace net {

class Link : public QObject {
    Q_OBJECT
public:
    explicit Link(QObject* parent = nullptr);
    ~Link() override;

    // The link, made on first use as a child of frmGlobals.
    static Link* instance();
    static Link* find();

    static constexpr qsizetype kMaxLineBytes = LineBuffer::MaxLineBytes;
    static constexpr qsizetype kMaxQueue = 1024;
    static const QString kTerminator; // U+2021
    static const QString kWarning;    // the interruption line of the chat

    platform::Socket* tcpSock = nullptr;
    QTimer* tmrNet = nullptr;        // 100 ms
    QTimer* tmrNetTimeOut = nullptr; // 10000 ms, stops itself on its first tick
    QTimer* tmrNetTurn = nullptr;    // 5000 ms

    // Queued lines, each with its terminator.
    const QStringList& lstSend() const { return m_send; }
    // Received lines, without terminators; the first is being or will next
    // be dispatched.
    const QStringList& lstReceive() const { return m_receive; }
    const QByteArray& partialLine() const { return m_lines.partial(); }
    bool dispatching() const { return m_dispatching; }
    // True from SendQuit until the next reset: nothing more is dispatched or
    // booked on this connection.
    bool quitting() const { return m_quitting; }

    void SendNet(const QString& line);
    void SendQuit();
    void NetReset();
    bool Connected() const;
    void AddChat(const QString& line);
    // The single exit for every link failure: reset, the message, the
    // disconnect booking and a fresh lobby.
    void WinSockError(int Number, const QString& Description);

    // Tests run two links in one process: each may have its own dispatcher,
    // greeting and chat instead of the program's.
    std::function<void(const QString&)> dispatcherOverride;
    std::function<void()> handshakeOverride;
    std::function<void(const QString&)> chatOverride;

public slots:
    void tmrNet_Timer();
    void tmrNetTimeOut_Timer();
    void tmrNetTurn_Timer();
    void tcpSock_Connect();
    void tcpSock_ConnectionRequest(int requestID);
    void tcpSock_DataArrival(qint64 bytesTotal);
    void tcpSock_Error(int Number, const QString& Description);
    void tcpSock_Close();

private:
    void handshake();

    QStringList m_send;
    QStringList m_receive;
    LineBuffer m_lines;
    bool m_dispatching = false;
    bool m_quitting = false;
    bool m_inError = false;
    quint64 m_generation = 0;   // bumped by every reset
};

// Installs the link behind the screens' seam (SendNet, NetReset ...).
void InstallLink();

} // namespace net
