#pragma once
// The second computer strategy: looks for the best total up to 20 that one
// hand card reaches, goes for 20 always and for 19 or 18 when few totals are
// out of reach, then stands or ends the turn from the total it has. No state
// between calls.
#include "data/AIStrategy.h"

#include <QtGlobal>

class clsAI_Q2 final : public clsAIStrategy {
public:
    void AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 oWins, bool& uStand, bool& oStand) override;

    // The highest total up to 20 that one hand card reaches, never below the
    // current total when that is 20 or less; -25 when none. Each search
    // rewrites the card it matches.
    qint16 FindBestTotal(qint16 total);
    // The first total from -24 up that no hand card reaches (t + 1 when all do).
    qint16 FindLowestUnreachable(qint16 total);
};
