/*
 * Stands at once on a finished position, otherwise ranks the totals one card can reach, perhaps
 * plays a card, and then decides from the total as it is afterwards. Searches rewrite the cards
 * they match, so their number and order are part of the result and must not be trimmed.
 */
#include "match/clsAI_Q2.h"

#include "match/AITable.h"

// Walks down from 20 and searches for the difference: at 16 it tries 4, 3, 2, 1, then 0, and stops
// at 16 at the latest. Above 20 the differences are negative, from -3 at 23.
qint16 clsAI_Q2::FindBestTotal(qint16 total)
{
    AITable& T = *m_table;
    const int t = total;
    for (int best = 20; best >= -24; --best) {
        // The search is made first, also when best is the current total.
        const bool found = T.AI_FindCard(static_cast<qint16>(best - t)) != 0;
        if (found || best == t)
            return static_cast<qint16>(best);
    }
    return -25;
}

qint16 clsAI_Q2::FindLowestUnreachable(qint16 total)
{
    AITable& T = *m_table;
    const int t = total;
    if (t < -24)
        return -24;
    for (int low = -24; low <= t; ++low)
        if (T.AI_FindCard(static_cast<qint16>(low - t)) == 0)
            return static_cast<qint16>(low);
    // Even low = t, a difference of 0, was matched by a card.
    return static_cast<qint16>(t + 1);
}

void clsAI_Q2::AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 /*oWins*/, bool& uStand, bool& /*oStand*/)
{
    AITable& T = *m_table;
    const int t = total;
    const int o = oppTotal;
    // Searches again right before playing, since scans made in between may have left the card with
    // another value.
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
    // Read anew because a card may have been played; t still holds the total from before it.
    const int cur = T.oppTotalNow();
    if (o <= 20 && cur < o) {
        T.AI_EndTurn();
    } else if (cur >= 18 && cur <= 20 && cur >= o) {
        T.AI_Stand();
    } else if (cur <= 20) {
        T.AI_EndTurn();
    } else {
        if (uWins == 2 || o < 18) {
            // The smallest sufficient reduction comes first: at 24 it tries -4 for 20, then -5 for
            // 19.
            for (int v = 20 - cur; v >= -24; --v) {
                const int p = T.AI_FindCard(static_cast<qint16>(v));
                if (p != 0) {
                    T.AI_PlayCard(static_cast<quint8>(p));
                    const int now = T.oppTotalNow();
                    if ((o < now && now >= 18) || T.oppRowCount() >= 9)
                        T.AI_Stand();
                    else
                        T.AI_EndTurn();
                    return;
                }
            }
        }
        T.AI_EndTurn();
    }
}
