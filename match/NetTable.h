#pragma once
// What the match protocol may do on the game table: the peer's moves (each
// checked against the match and refused when it is not possible now), the
// host's choice of starter, and read access to the match itself (totals,
// stands, whether it is decided). The game table implements it; the
// protocol dispatcher finds the table through the screen registry.
#include "match/MatchModel.h"

#include <QStringView>
#include <optional>

namespace match {

class NetTable {
public:
    virtual ~NetTable() = default;
    virtual const MatchModel& netMatch() const = 0;
    // Each returns false when the move was refused (nothing changed).
    virtual bool netPeerCard(QStringView code) = 0;           // "[Card]"
    virtual bool netPeerHand(int slot, QStringView code) = 0; // "[Hand]"
    virtual bool netPeerStand() = 0;                          // "[Stnd]"
    virtual bool netPeerEndTurn() = 0;                        // "[Turn]"
    virtual bool netPeerForfeit() = 0;                        // "[Forf]"
    // The host's "[WhoS]": whether this side begins the next set.
    virtual void netSetYouStart(bool youStart) = 0;
    // A ready signal arrived: a table that waits for one takes it now, so
    // the peer's first move of the set cannot come before our new set.
    virtual void netReady() = 0;
    // The peer's card screen sent "[Back]" and no set of ours has begun: the
    // wager is called off on our side and the lobby shows.
    virtual void netPeerBack() {}
};

// The host's "[WhoS]" usually arrives while the joining side is still on its
// card screen; it is kept here for the table that opens next, which takes
// it (and so clears it).
void KeepHostStarter(bool youStart);
std::optional<bool> TakeHostStarter();

} // namespace match
