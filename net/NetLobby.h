#pragma once
// What the match protocol does on the lobby: the greeting's changes to the
// screen, the address and port of the connection, the game mode and its
// button, the ready wait and the Start button. The lobby implements it; the
// protocol dispatcher finds it through the screen registry.
#include <QString>
#include <QtGlobal>

namespace net {

class NetLobby {
public:
    virtual ~NetLobby() = default;
    // A connection was made: connection controls off, Start and the mode
    // button shown 2.2 s later, the chat's help text gone, the send box
    // empty, enabled and focused.
    virtual void netGreeting() = 0;
    // The address and port the connection was made with.
    virtual QString netRemoteHost() const = 0;
    virtual qint32 netPort() const = 0;
    // The game mode: "0" normal match, "1" arcade match.
    virtual QString netGameMode() const = 0;
    // The game-mode button's action: toggles the mode and writes its chat line.
    virtual void netToggleGameMode() = 0;
    // The peer changed the mode: the ready wait stops and Start is enabled.
    virtual void netStopReadyWait() = 0;
    // Start was pressed and the lobby waits for the peer's ready.
    virtual bool netReadyWaitRunning() const = 0;
    virtual void netEnableStart() = 0;
    // The versions differ: Start never appears on this connection.
    virtual void netVersionFailed() = 0;
};

} // namespace net
