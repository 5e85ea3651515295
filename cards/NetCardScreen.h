#pragma once
// What the match protocol may do on the card screen of a network match: show
// the peer's wager offer, commit a proposal of ours that the peer accepted,
// and leave for the lobby when the peer went back. The card screen
// implements it; the protocol dispatcher finds it through the screen
// registry and checks the game record (mode, open wager, limits) first.
#include <QtGlobal>

namespace cards {

class NetCardScreen {
public:
    virtual ~NetCardScreen() = default;
    // The amount of our proposal still waiting for the peer's answer; -1
    // when none is open (none made yet, or the peer countered it).
    virtual qint64 netOpenProposal() const = 0;
    // "[Wage]": the panel opens with the peer's amount and "accept" (disabled
    // when the credits in use are below it); our proposal, if any, is closed.
    virtual void netShowOffer(qint64 amount) = 0;
    // "[Acpt]": commits exactly this amount, as the wager button would,
    // without answering the peer.
    virtual void netCommitAccepted(qint64 amount) = 0;
    // "[Back]": the card screen unloads (its working copies dropped) and the
    // lobby shows.
    virtual void netLeaveForLobby() = 0;
};

} // namespace cards
