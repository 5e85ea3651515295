#pragma once
// Lets a computer strategy play the player's side of a match (simulations,
// tests): the strategy's searches run on the player's hand and its moves are
// the player's own actions (a hand card, End Turn, Stand), with every rule of
// the player's turn applied. Call takeTurn() whenever the model says the
// player may act.
#include "match/AITable.h"
#include "match/MatchModel.h"

class clsAIStrategy;

namespace match {

class PlayerSeat final : public AITable {
public:
    explicit PlayerSeat(MatchModel& model) : m_model(model) {}

    // One turn of the player decided by the strategy (its arguments as the
    // table passes them to the computer, seen from the player's side).
    void takeTurn(clsAIStrategy& strategy);

    std::uint8_t AI_CardCount() override { return m_model.cardCount(false); }
    std::uint8_t AI_FindCard(std::int16_t target) override { return m_model.findCard(false, target); }
    std::uint8_t AI_FindFirstCard(std::int16_t from, std::int16_t to, int step, std::int16_t& found) override
    {
        return m_model.findFirstCard(false, from, to, step, found);
    }
    int AI_FindCardType(QStringView cType) override;
    int AI_FindCardType(Kind kind) override { return m_model.findCardType(false, kind); }
    std::int16_t AI_TestInvert(std::uint8_t n1, std::uint8_t n2) override { return m_model.testInvert(false, n1, n2); }
    void AI_PlayCard(std::uint8_t pos) override;
    void AI_EndTurn() override { m_model.playerEndTurn(); }
    void AI_Stand() override { m_model.playerStand(); }
    int oppRowCount() override { return m_model.rowCount(false); }
    int oppTotalNow() override { return m_model.total(false); }
    Card compCard(int slot) override { return m_model.handCard(false, slot); }
    void setCompCard(int slot, const Card& card) override { m_model.setHandCard(false, slot, card); }

private:
    MatchModel& m_model;
};

} // namespace match
