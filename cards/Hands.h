#pragma once
// The two hands of a match, dealt once per match from ten-card decks into
// the game record: the player's from the deck in use, the computer's from
// the fixed deck of the opponent's name, sorted by kind.
#include "data/CardContainers.h"

#include <QString>
#include <array>

// Four different slots 1..10 in the order drawn, each from the shared random
// source (Int(10 * Rnd) + 1, drawn again while the slot is taken).
std::array<int, 4> DrawFourSlots();

// Game->SideDeck := a new hand from Game->DeckRef: "fl" & n is dealt as
// "fp" & n, "s1.." as "s11", "s5.." as "s51", anything else as it stands.
void YourDeck();

// The fixed deck of an opponent, compared exactly; ten "0" for any other name.
clsDeckArray OpponentDeck(const QString& oppName);

// Game->CompDeck := four cards of the opponent's deck, sorted. In the
// campaign, Game->CampaignWinRef := the player's counter of that opponent.
// Against "Yourself" the computer holds the player's dealt hand, its minus
// cards carrying their sign ("ms3" -> "ms-3") so its searches see their
// real value. Call after YourDeck.
void LoadOpponentCards();

// Orders slots 1..4 plus, minus, flip, special cards (dealt order kept
// within a kind); slots 5..8 keep a copy of the unsorted hand.
void AI_SortDeck(clsDeckArray& DeckRef);
