#pragma once
// What a computer strategy may see and do on the table. The strategies know
// nothing else of the match: they count and search the computer's hand,
// predict an inverter, play a hand card and end their turn, all through this
// interface (the match model implements it; tests may wrap it to record).
#include "match/Card.h"

#include <QStringView>
#include <cstdint>

class AITable {
public:
    virtual ~AITable() = default;

    // Cards still in the computer's hand: 4 minus the played ("00") slots.
    virtual std::uint8_t AI_CardCount() = 0;
    // The first hand slot (1..4) whose card changes the computer's total by
    // exactly target, or 0. The matched slot's code is rewritten at once to
    // the form that does so (flip cards take the sign, specials the value),
    // whether or not the card is then played.
    virtual std::uint8_t AI_FindCard(std::int16_t target) = 0;
    // AI_FindCard on from, from + step, ... to (step 1 or -1; nothing when
    // from lies beyond to) until one finds a card: its slot, and the target
    // it matched in found; 0 when none does. The same searches and the same
    // rewrite as that loop; a table may skip the searches that fail, which
    // change nothing.
    virtual std::uint8_t AI_FindFirstCard(std::int16_t from, std::int16_t to, int step, std::int16_t& found)
    {
        for (int v = from; step > 0 ? v <= to : v >= to; v += step)
            if (const std::uint8_t slot = AI_FindCard(static_cast<std::int16_t>(v))) {
                found = static_cast<std::int16_t>(v);
                return slot;
            }
        return 0;
    }
    // The first slot 1..4 whose code begins with cType ("s1", "s3"), or 0.
    virtual int AI_FindCardType(QStringView cType) = 0;
    virtual int AI_FindCardType(match::Kind kind) = 0;
    // The computer's total after an inverter of the magnitudes n1 and n2, as
    // predicted from every card on its row (special cards included).
    virtual std::int16_t AI_TestInvert(std::uint8_t n1, std::uint8_t n2) = 0;
    // Plays hand slot pos (1..4) onto the computer's row; 0 does nothing.
    virtual void AI_PlayCard(std::uint8_t pos) = 0;
    // Ends the computer's turn; above 20 both sides stand first.
    virtual void AI_EndTurn() = 0;
    // The computer stands; above 20 both sides stand first.
    virtual void AI_Stand() = 0;

    // Cards on the computer's row now (the row's upper bound).
    virtual int oppRowCount() = 0;
    // The computer's total as the table shows it now.
    virtual int oppTotalNow() = 0;
    // The code of a slot of the computer's hand (the hand record).
    virtual match::Card compCard(int slot) = 0;
    // Sets the code of a slot of the computer's hand (the standard strategy
    // sets its tiebreaker's sign before playing it).
    virtual void setCompCard(int slot, const match::Card& card) = 0;
};
