/*
 * Seats a strategy on the player's half of the model: both sides' values are swapped before the
 * call, and the strategy's searches and moves come back through this object.
 */
#include "match/PlayerSeat.h"

#include "data/AIStrategy.h"

namespace match {

void PlayerSeat::takeTurn(clsAIStrategy& strategy)
{
    if (!m_model.playerMayAct())
        return;
    // Local copies: whatever the strategy writes through its two bool references does not reach
    // the model.
    bool youStand = m_model.oppStand(); // seen from the player's seat
    bool oppStand = m_model.youStand();
    strategy.setTable(this);
    strategy.AI(static_cast<qint16>(m_model.total(false)), static_cast<qint16>(m_model.total(true)),
                static_cast<quint8>(m_model.marks(true)), static_cast<quint8>(m_model.marks(false)),
                youStand, oppStand);
}

int PlayerSeat::AI_FindCardType(QStringView cType)
{
    for (int i = 1; i <= 4; ++i)
        if (m_model.handCard(false, i).hasKind(cType))
            return i;
    return 0;
}

void PlayerSeat::AI_PlayCard(std::uint8_t pos)
{
    if (pos >= 1 && pos <= 4)
        m_model.playerPlayCard(pos);
}

} // namespace match
