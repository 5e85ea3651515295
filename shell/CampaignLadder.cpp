/*
 * Turns a player's win counters and credits into the ladder's tiles, their positions and the
 * window size, keeping no state between calls. Arrange takes the wins from TileWins and the lowest
 * wagers from Opponents, and both go by the same tile constants, so the order of the table must
 * match them.
 */
#include "shell/CampaignLadder.h"

#include "data/clsPlayer.h"

namespace campaign {

const std::array<Opponent, TileCount>& Opponents()
{
    static const std::array<Opponent, TileCount> t{{
        {QStringLiteral("Lucky Brannet"), 1, 0, 10},
        {QStringLiteral("Ferrano"), 2, 0, 50},
        {QStringLiteral("Vel'ith"), 3, 100, 185},
        {QStringLiteral("Thrumbo"), 4, 350, 500},
        {QStringLiteral("Teso Mirran"), 5, 750, 750},
        {QStringLiteral("V5-D8"), 45, 0, 1000},
        {QStringLiteral("Yourself"), 7, 0, 0},
    }};
    return t;
}

qint16 TileWins(const clsPlayer& p, int tile)
{
    switch (tile) {
    case Brannet: return p.Brannet_Wins->Value;
    case Ferrano: return p.Ferrano_Wins->Value;
    case Velith: return p.Velith_Wins->Value;
    case Thrumbo: return p.Thrumbo_Wins->Value;
    case Teso: return p.Teso_Wins->Value;
    case V5D8: return p.V5D8_Wins->Value;
    default: return -1;
    }
}

Layout Arrange(const clsPlayer& p)
{
    Layout l;
    l.victory = p.Teso_Wins->Value >= WinsToUnlock;
    const qint64 credits = p.Credits->Value;
    for (int i = 0; i < TileCount; ++i) {
        TileState& t = l.tiles[std::size_t(i)];
        t.wins = TileWins(p, i);
        if (i == Brannet)
            t.shown = true;
        else if (i == Yourself)
            t.shown = l.victory;
        else
            t.shown = TileWins(p, i - 1) >= WinsToUnlock;
        // The first opponent always takes a click, as the ladder was designed.
        t.clickable = t.shown && (i == Brannet || credits >= Opponents()[std::size_t(i)].minWager);
        // Rows are 120 apart, so Thrumbo (3) lands at y = 498. Later tiles start on the top row
        // and are moved below, except V5D8 and Yourself without a victory, which are hidden then.
        t.pos = QPoint(10, 138 + 120 * (i < Teso ? i : 0));
    }
    if (l.victory) {
        // Integer division gives 931 by 623 here and 470 by 740 in the other branch.
        l.window = QSize(13965 / 15, 9350 / 15);
        l.tiles[Teso].pos = QPoint(471, 138);
        l.tiles[V5D8].pos = QPoint(471, 258);
        l.tiles[Yourself].pos = QPoint(471, 378);
    } else {
        l.window = QSize(7050 / 15, 11100 / 15);
        l.tiles[Teso].pos = QPoint(10, 138 + 120 * Teso);
    }
    return l;
}

} // namespace campaign
