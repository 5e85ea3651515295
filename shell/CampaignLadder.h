#pragma once
// The campaign ladder without its widgets: the seven opponents, which of
// them a player has opened and can afford, and where the ladder puts them.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <array>

class clsPlayer;

namespace campaign {

constexpr int TileCount = 7;
constexpr int Brannet = 0, Ferrano = 1, Velith = 2, Thrumbo = 3, Teso = 4, V5D8 = 5, Yourself = 6;
constexpr int WinsToUnlock = 10;

struct Opponent {
    QString name;
    qint16 portrait;
    qint16 minWager;
    qint32 maxWager;
};
const std::array<Opponent, TileCount>& Opponents();

struct TileState {
    bool shown = false;     // opened by the wins against the one before
    bool clickable = false; // shown and affordable
    qint16 wins = 0;        // -1: no wins line
    QPoint pos;
};

struct Layout {
    std::array<TileState, TileCount> tiles;
    bool victory = false; // the campaign is finished: two columns
    QSize window;
};

// The ladder of a player: every tile evaluated once by the counter of the
// opponent before it ("Yourself" and V5-D8 both by Teso Mirran's).
Layout Arrange(const clsPlayer& player);

// The win counter the tile shows; -1 for "Yourself", which has none.
qint16 TileWins(const clsPlayer& player, int tile);

} // namespace campaign
