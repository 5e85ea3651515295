/*
 * Keeps the link state and forwards the screens' network calls to whatever functions were
 * installed. Each forwarding call tests its hook first, so an empty one does nothing. The hooks,
 * dispatcher and handshake live in function-local statics, ready even if installed before main
 * starts.
 */
#include "data/NetSeam.h"

bool IsHost = false;
int OppReady = 0;

bool TakeOppReady()
{
    if (OppReady <= 0)
        return false;
    --OppReady;
    return true;
}
bool MyTurn = false;
qint32 NetWagerLimit = -1;

namespace {
bool g_peerForfeitKept = false;
}

void KeepPeerForfeit(bool kept) { g_peerForfeitKept = kept; }

bool TakePeerForfeit()
{
    // Read and cleared together, so a forfeit is acted on once; a second call returns false until
    // another is kept.
    const bool kept = g_peerForfeitKept;
    g_peerForfeitKept = false;
    return kept;
}

namespace {
NetLinkHooks& hooks()
{
    static NetLinkHooks h;
    return h;
}
NetDispatcher& dispatcher()
{
    static NetDispatcher d;
    return d;
}
std::function<void()>& handshake()
{
    static std::function<void()> h;
    return h;
}
} // namespace

QString NetSafeLine(const QString& line)
{
    // Works on a copy and swaps one character for one blank, so the length stays the same and CR
    // LF becomes two blanks.
    QString out = line;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == 0x2021 || u == u'\r' || u == u'\n' || u == 0)
            c = QLatin1Char(' ');
    }
    return out;
}

void SendNet(const QString& line)
{
    if (hooks().send)
        hooks().send(NetSafeLine(line));
}

void SendQuit()
{
    if (hooks().quit)
        hooks().quit();
}

void NetReset()
{
    if (hooks().reset)
        hooks().reset();
}

bool NetConnected() { return hooks().connected ? hooks().connected() : false; }

void StartNetTurnResend()
{
    if (hooks().startTurnResend)
        hooks().startTurnResend();
}

void StopNetTurnResend()
{
    if (hooks().stopTurnResend)
        hooks().stopTurnResend();
}

void AddChat(const QString& line)
{
    if (hooks().addChat)
        hooks().addChat(line);
}

void NetChatEnter(const QString& text)
{
    if (hooks().chatEnter)
        hooks().chatEnter(text);
}

// Replaces the whole set: a member left empty becomes a no-op and does not keep its earlier
// function.
void InstallNetLink(NetLinkHooks h) { hooks() = std::move(h); }
// The reference shows later installs too, so copy it to restore the present link afterwards.
const NetLinkHooks& CurrentNetLink() { return hooks(); }

void SetNetDispatcher(NetDispatcher d) { dispatcher() = std::move(d); }
const NetDispatcher& GetNetDispatcher() { return dispatcher(); }

void SetNetHandshake(std::function<void()> h) { handshake() = std::move(h); }
const std::function<void()>& GetNetHandshake() { return handshake(); }
