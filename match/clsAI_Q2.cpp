/*
 * Picks one action for the computer's turn by asking the table object for hand cards that reach a
 * wanted total. AI gets its goal from FindBestTotal, uses FindLowestUnreachable to decide whether
 * 19 or 18 is worth a card, then judges the total it ends up with. Each path through AI ends in
 * one AI_Stand or AI_EndTurn call.
 */
#include "match/clsAI_Q2.h"

#include "match/AITable.h"

qint16 clsAI_Q2::FindBestTotal(qint16 total)
{
    AITable& T = *m_table;
    const int t = total;
    // From 20 down, the first total a card reaches; the search for the
    // current total itself (target 0) is made too and ends the run.
    qint16 hit = 0;
    // With t = 14 the amounts tried are 6 down to 0; a hit of 4 gives 18.
    if (t >= -24 && t <= 20)
        return T.AI_FindFirstCard(static_cast<qint16>(20 - t), 0, -1, hit) ? static_cast<qint16>(t + hit) : total;
    // With t = 23 the amounts run from -3 to -47, so the smallest reduction wins.
    if (T.AI_FindFirstCard(static_cast<qint16>(20 - t), static_cast<qint16>(-24 - t), -1, hit))
        return static_cast<qint16>(t + hit);
    return -25;
}

qint16 clsAI_Q2::FindLowestUnreachable(qint16 total)
{
    AITable& T = *m_table;
    const int t = total;
    if (t < -24)
        return -24;
    // With t = 17 the first amount tried is -41; if no card gives it, the result is -24.
    for (int low = -24; low <= t; ++low)
        if (T.AI_FindCard(static_cast<qint16>(low - t)) == 0)
            return static_cast<qint16>(low);
    return static_cast<qint16>(t + 1);
}

void clsAI_Q2::AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 /*oWins*/, bool& uStand, bool& /*oStand*/)
{
    AITable& T = *m_table;
    const int t = total;
    const int o = oppTotal;
    auto play = [&](int target) { T.AI_PlayCard(T.AI_FindCard(static_cast<qint16>(target))); };

    if ((t > o && t < 20 && uStand) || T.oppRowCount() >= 9 || t == 20) {
        T.AI_Stand();
        return;
    }
    const int best = FindBestTotal(total);
    if (best == 20) {
        play(20 - t);
        T.AI_Stand();
        return;
    }
    if (best == 19) {
        const int low = FindLowestUnreachable(total); // always searched: it rewrites cards
        if (low <= 11 && o < 20)
            play(19 - t);
    } else if (best == 18) {
        const int low = FindLowestUnreachable(total);
        if (low <= 13 && o < 19)
            play(18 - t);
    }
    // A row of nine takes no further card: stand, as at nine cards anywhere.
    if (T.oppRowCount() >= 9) {
        T.AI_Stand();
        return;
    }
    // t is the total from before any card was played, so the total is read again here.
    const int cur = T.oppTotalNow();
    if (o <= 20 && cur < o) {
        T.AI_EndTurn();
    } else if (cur >= 18 && cur <= 20 && cur >= o) {
        T.AI_Stand();
    } else if (cur <= 20) {
        T.AI_EndTurn();
    } else {
        if (uWins == 2 || o < 18) {
            qint16 hit = 0;
            // With cur = 23 the search starts at -3, giving up as few points as possible.
            if (const int p = T.AI_FindFirstCard(static_cast<qint16>(20 - cur), -24, -1, hit)) {
                T.AI_PlayCard(static_cast<quint8>(p));
                const int now = T.oppTotalNow();
                if ((o < now && now >= 18) || T.oppRowCount() >= 9)
                    T.AI_Stand();
                else
                    T.AI_EndTurn();
                return;
            }
        }
        T.AI_EndTurn();
    }
}
