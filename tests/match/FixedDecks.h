#pragma once
// The fixed hands of the table tests and of the waiting-table benchmark: the
// player's side deck holds a minus, a flip, a tiebreaker and a one-or-two
// card; the computer's four plus cards.
#include "data/clsGame.h"

#include <memory>

namespace tablefix {

inline void SetFixedDecks(clsGame& game)
{
    game.SideDeck = std::make_shared<clsDeckArray>();
    const char* yours[] = {"ms3", "fp2", "s11", "s51"};
    for (int i = 1; i <= 4; ++i)
        game.SideDeck->setValue(i, QString::fromLatin1(yours[i - 1]));
    game.CompDeck = std::make_shared<clsDeckArray>();
    const char* comp[] = {"fp1", "fp2", "fp3", "fp4"};
    for (int i = 1; i <= 4; ++i)
        game.CompDeck->setValue(i, QString::fromLatin1(comp[i - 1]));
}

} // namespace tablefix
