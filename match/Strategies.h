#pragma once
// The computer strategies as game records make them. The record lives below
// this folder, so it is handed the factory at start instead of naming the
// strategy classes itself.
#include "data/AIStrategy.h"

#include <QtGlobal>
#include <memory>

namespace match {

// The strategy of the option ArcadeAI_Opt: the second one for 1, the standard
// one for any other value, so a record always has one to call.
std::shared_ptr<clsAIStrategy> MakeStrategy(quint8 arcadeAI);

// Makes every game record created from now on take its strategy from
// MakeStrategy.
void InstallStrategyFactory();

} // namespace match
