#pragma once
// The seam between the screens that talk to the network peer (the game
// table, the card screen, the main menu) and the link that lives in net/.
// The screens sit below net/, so they reach the link only through this
// header; net/ installs the real link at start (net::InstallNetwork). Until
// then, and in tests that install nothing, every call is harmless: lines are
// dropped, the link reads as closed.
//
// What the screens may use:
//   - SendNet(line): queue one protocol line ("[Tag]" and payload, without
//     terminator). It never sends by itself and never fails; the pump sends
//     one queued line per 100 ms tick. The terminator, CR, LF and NUL inside
//     the line are turned into blanks, so no text can split or inject a line.
//   - SendQuit(): drop everything queued and queue "[Quit]"; the pump stops
//     after sending it.
//   - NetReset(): close the socket, stop the pump and its timers, empty both
//     queues and the partial-line buffer.
//   - NetConnected(): the socket is connected right now.
//   - StartNetTurnResend() / StopNetTurnResend(): the 5 s re-send of
//     "[Turn]" (started by the table when it hands the turn over, stopped on
//     "[TAck]" and by every NetReset).
//   - AddChat(line): a line at the end of the lobby's chat (mirrored into
//     ChatMirror).
//   - NetChatEnter(text): the Enter of a chat send box: the text goes through
//     the lobby's send box, so "/quit" and "/disconnect" work everywhere.
//   - The link globals below, and NetForm / ChatMirror (data/Helpers.h).
//     A network screen names its chat send box "txtSend": the pump disables
//     it, and the screen, while the connection is interrupted.
//
// What net/ installs: the link (InstallNetLink) and the dispatcher that gets
// every received line (SetNetDispatcher, i.e. ProcessNetCommand). The pump
// hands the dispatcher one line at a time, never re-entered, and removes the
// line from the receive queue after the dispatcher returns (unless the link
// was reset meanwhile).
#include "data/Helpers.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// ---- Link globals ------------------------------------------------------
// This side hosts: it listens, sets the game mode, proposes the wager and
// decides who starts each match.
extern bool IsHost;
// The peer's ready signals ("[Play]") not yet taken by the screen that waits
// for them: each signal counts once, so two sent in a row are two. Zero
// clears them all (a new connection, a change of game mode).
extern int OppReady;
// Takes one ready signal; false when there is none.
bool TakeOppReady();
// The last turn hand-over received has been acted on (this side holds the
// turn); a re-sent hand-over is then only acknowledged.
extern bool MyTurn;
// The wager agreed for the last normal network match; -1 for none.
extern qint32 NetWagerLimit;
// The peer's forfeit that came from its table while ours was not open yet
// (we were still on the card screen, the wager committed): kept for our
// table, which acts on it when it opens. The card screen's opening drops
// one left from an earlier visit.
void KeepPeerForfeit(bool kept);
// True once for a kept forfeit, which it takes.
bool TakePeerForfeit();

// ---- Calls into the link ------------------------------------------------
void SendNet(const QString& line);
void SendQuit();
void NetReset();
bool NetConnected();
void StartNetTurnResend();
void StopNetTurnResend();
void AddChat(const QString& line);
void NetChatEnter(const QString& text);

// The text SendNet puts on the queue for line: the terminator, CR, LF and
// NUL become blanks.
QString NetSafeLine(const QString& line);

// ---- Installed from above ------------------------------------------------
struct NetLinkHooks {
    std::function<void(const QString&)> send;
    std::function<void()> quit;
    std::function<void()> reset;
    std::function<bool()> connected;
    std::function<void()> startTurnResend;
    std::function<void()> stopTurnResend;
    std::function<void(const QString&)> addChat;
    std::function<void(const QString&)> chatEnter;
};
// Replaces the link behind the calls above (empty members: no-ops).
void InstallNetLink(NetLinkHooks hooks);
const NetLinkHooks& CurrentNetLink();

// The protocol dispatcher (ProcessNetCommand) that the pump calls with each
// received line; empty: received lines are dropped.
using NetDispatcher = std::function<void(const QString& line)>;
void SetNetDispatcher(NetDispatcher dispatcher);
const NetDispatcher& GetNetDispatcher();

// The greeting run on both sides when a connection is made (NetHandshake).
void SetNetHandshake(std::function<void()> handshake);
const std::function<void()>& GetNetHandshake();
