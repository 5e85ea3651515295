#pragma once
// A computer strategy as the game record holds it. The game table calls AI
// once per computer turn, after the computer's draw; the strategy acts back
// only through the table operations it was given (AITable, in match/).
#include <QtGlobal>

class AITable;

class clsAIStrategy {
public:
    virtual ~clsAIStrategy() = default;

    // One computer turn. Arguments in this order: the computer's total, the
    // player's total, the player's set marks, the computer's set marks,
    // whether the player stands, whether the computer stands. Every call ends
    // with exactly one AI_EndTurn or AI_Stand on the table.
    virtual void AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 oWins, bool& uStand, bool& oStand) = 0;

    // The table the next calls act on (set by the table before each call).
    void setTable(AITable* table) { m_table = table; }
    AITable* table() const { return m_table; }

protected:
    AITable* m_table = nullptr;
};
