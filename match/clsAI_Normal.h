#pragma once
// The standard computer strategy: a list of situations tried in order (stand
// when done, inverters late in the set, reach 20, the ninth card, beat a
// standing player, tie with the tiebreaker, recover from above 20, settle at
// 19), then a final stand-or-end decision. No state between calls.
#include "data/AIStrategy.h"

class clsAI_Normal final : public clsAIStrategy {
public:
    void AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 oWins, bool& uStand, bool& oStand) override;
};
