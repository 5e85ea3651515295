/*
 * Carries data between the game record and a match: the player's options become settings, the
 * record's hands and strategy go into the model, and the view callbacks write the computer's hand
 * and the result back.
 */
#include "match/GameMatch.h"

#include "data/Booking.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"

namespace match {

MatchSettings SettingsFor(const clsPlayer& player, const clsGame& game, bool isHost)
{
    MatchSettings s;
    s.network = game.Mode == QLatin1String("Network") || game.Mode == QLatin1String("Network_Arcade");
    s.isHost = isHost;
    s.turnMode = player.TurnMode_Opt;
    s.autoTurn = player.AutoTurn_Opt;
    s.zI = player.Interface_Opt == QLatin1String("Q2") ? 1 : 0;
    s.gameSpeed = player.GameSpeed_Opt;
    return s;
}

void LoadFromGame(MatchModel& model, clsGame& game)
{
    std::array<Card, 5> yours {}, comp {};
    for (int i = 1; i <= 4; ++i) {
        // A missing deck leaves that hand with empty cards. Element 0 is not a slot.
        if (game.SideDeck)
            yours[i] = Card::fromCode(game.SideDeck->Value(i));
        if (game.CompDeck)
            comp[i] = Card::fromCode(game.CompDeck->Value(i));
    }
    model.setHands(yours, comp);
    model.setStrategy(game.AI);
    model.newMatch();
}

void GameMatchView::compCardChanged(int slot)
{
    // Without a current game record the change stays in the model alone.
    if (Game && Game->CompDeck && slot >= 1 && slot <= 4)
        Game->CompDeck->setValue(slot, m_model.handCode(true, slot));
}

void GameMatchView::bookResult(bool won)
{
    if (won)
        SaveWin();
    else
        SaveLoss();
}

} // namespace match
