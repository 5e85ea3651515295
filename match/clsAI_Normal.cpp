#include "match/clsAI_Normal.h"

#include "match/AITable.h"

#include <cmath>
#include <cstdlib>

using match::Card;
using match::Kind;

// Every search of a condition is made, in the order written, even when an
// earlier part already decides it: a search rewrites the hand card it
// matches, so skipping one would change the hand.
void clsAI_Normal::AI(qint16 total, qint16 oppTotal, quint8 uWins, quint8 /*oWins*/, bool& uStand, bool& /*oStand*/)
{
    AITable& T = *m_table;
    const int t = total;
    const int o = oppTotal;
    const int n = T.oppRowCount();
    const int h = T.AI_CardCount();
    auto find = [&](int v) { return static_cast<int>(T.AI_FindCard(static_cast<qint16>(v))); };
    // The searches of a run of targets, in order, until one finds a card.
    auto findFirst = [&](int from, int to, int step) {
        qint16 hit = 0;
        return static_cast<int>(T.AI_FindFirstCard(static_cast<qint16>(from), static_cast<qint16>(to), step, hit));
    };
    auto play = [&](int slot) { T.AI_PlayCard(static_cast<quint8>(slot)); };

    if (!(h == 0 || t < 10)) {
        // Done: beat a standing player, nine cards, or 20.
        if ((t < 20 && t > o && uStand) || n >= 9 || t == 20) {
            T.AI_Stand();
            return;
        }
        // Inverters late in a long set.
        if (n >= 5 && t >= 17) {
            const int limit = static_cast<int>(std::floor(0.3 * t));
            const int a = T.AI_TestInvert(2, 4);
            const bool hasS3 = T.AI_FindCardType(Kind::S3) != 0;
            if (a <= limit && hasS3) {
                play(T.AI_FindCardType(Kind::S3));
                T.AI_EndTurn();
                return;
            }
            const int b = T.AI_TestInvert(3, 6);
            const bool hasS4 = T.AI_FindCardType(Kind::S4) != 0;
            if (b <= limit && hasS4) {
                play(T.AI_FindCardType(Kind::S4));
                T.AI_EndTurn();
                return;
            }
        }
        // Exactly 20 (also back down from above 20).
        int p = find(20 - t);
        if (p != 0) {
            const bool hasS1 = T.AI_FindCardType(Kind::S1) != 0;
            if (std::abs(20 - t) == 1 && hasS1 && o == 20) {
                // The tiebreaker reaches 20 as well and lies last on a tie.
                const int s = T.AI_FindCardType(Kind::S1);
                T.setCompCard(s, Card::make(Kind::S1, o - t));
                p = s;
            }
            play(p);
            T.AI_Stand();
            return;
        }
        // The ninth card: the lowest usable amount first.
        if (n == 8 && t >= 15 && t < 20) {
            if (const int q = findFirst(-6, 20 - t, 1)) {
                play(q);
                T.AI_Stand();
                return;
            }
        }
        // Pass a player who stands, by the smallest amount.
        if (t >= 15 && o >= 15 && o < 20 && uStand) {
            if (const int q = findFirst(o + 1 - t, 20 - t, 1)) {
                play(q);
                T.AI_Stand();
                return;
            }
        }
        // Tie a standing player one above with the tiebreaker.
        {
            const bool hasS1 = T.AI_FindCardType(Kind::S1) != 0;
            if (hasS1 && o - t == 1 && o >= 17 && uStand) {
                const int s = T.AI_FindCardType(Kind::S1);
                T.setCompCard(s, Card::make(Kind::S1, 1));
                play(s);
                T.AI_Stand();
                return;
            }
        }
        // Above 20.
        if (t > 20) {
            const int q = find(19 - t);
            if (q != 0 && o != 20) {
                play(q);
                T.AI_Stand();
                return;
            }
            if (uWins == 2) {
                if (const int r = findFirst(20 - t, -24, -1)) {
                    play(r);
                    if (T.oppRowCount() >= 9)
                        T.AI_Stand();
                    else
                        T.AI_EndTurn();
                    return;
                }
            }
        }
        // Settle at 19 when the hand holds no big minus card.
        {
            const int f6 = find(-6);
            const int f5 = find(-5);
            const int f4 = find(-4);
            const int q = find(19 - t);
            if (q != 0 && f6 == 0 && f5 == 0 && f4 == 0 && t >= 15 && o != 20 && uWins >= 1) {
                const int s3 = T.AI_FindCardType(Kind::S3);
                const int s4 = T.AI_FindCardType(Kind::S4);
                if (q != s3 && q != s4) {
                    play(q);
                    T.AI_Stand();
                    return;
                }
            }
        }
    }
    // Final decision.
    if (uWins <= 1 && t == 19 && o <= 19)
        T.AI_Stand();
    else if ((h == 0 || uStand) && t >= 17 && t >= o)
        T.AI_Stand();
    else
        T.AI_EndTurn();
}
