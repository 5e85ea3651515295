#pragma once
// Ties a match model to the game record and the player's options: the
// settings, both hands and the strategy from the record, and a view base that
// keeps the record in step (the computer's hand record, the booking).
#include "match/MatchModel.h"

class clsGame;
class clsPlayer;

namespace match {

// The settings of a match from the player's options and the game type.
MatchSettings SettingsFor(const clsPlayer& player, const clsGame& game, bool isHost);

// Both hands (Game.SideDeck and Game.CompDeck, slots 1..4) and the strategy
// (Game.AI) into the model, which starts a fresh match.
void LoadFromGame(MatchModel& model, clsGame& game);

// A view that mirrors the computer's hand into Game->CompDeck and books the
// result with SaveWin / SaveLoss. The game table derives from it.
class GameMatchView : public MatchView {
public:
    explicit GameMatchView(MatchModel& model) : m_model(model) {}
    void compCardChanged(int slot) override;
    void bookResult(bool won) override;

protected:
    MatchModel& m_model;
};

} // namespace match
