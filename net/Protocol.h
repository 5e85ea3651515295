#pragma once
// The match protocol: one received line at a time turned into calls on the
// lobby, the card screen, the game table and the game record; the greeting
// sent when a connection is made; the statistics line.
//
// The peer is not trusted: every line is checked against the state it may
// change (the screen on show, whose turn it is, the open wager, the booked
// result); a line that is refused changes nothing and shows the "Unknown
// command" chat line. Text from the peer is shown with its control
// characters as blanks and never becomes a path.
#include <QString>

namespace net {

// Handles one received line (without its terminator).
void ProcessNetCommand(const QString& line);
// The greeting, on both sides, when the connection is made.
void NetHandshake();
// "[Chat]" and the statistics line.
void SendStats();
// "[" name ": " credits " credits, " wins " wins, " losses " losses, "
// disconnects " disconnects]", from the network profile.
QString GetStatsLine();

// Text from the peer as it may be shown: control characters become blanks.
QString Shown(const QString& text);

// Plugs the dispatcher and the greeting into the link.
void InstallProtocol();

} // namespace net
