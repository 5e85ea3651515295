/*
 * Builds a new strategy object on each call from the option value, and registers that maker
 * function with the game record class.
 */
#include "match/Strategies.h"

#include "data/clsGame.h"
#include "match/clsAI_Normal.h"
#include "match/clsAI_Q2.h"

namespace match {

std::shared_ptr<clsAIStrategy> MakeStrategy(quint8 arcadeAI)
{
    if (arcadeAI == 1)
        return std::make_shared<clsAI_Q2>();
    return std::make_shared<clsAI_Normal>();
}

void InstallStrategyFactory() { clsGame::SetStrategyFactory(&MakeStrategy); }

} // namespace match
