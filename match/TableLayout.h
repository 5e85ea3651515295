#pragma once
// Where things lie on the game table, per interface style (0 "Q1", 1 "Q2").
// Pixels inside the style panel; left edges of table cards in style 0 are
// real numbers (three columns 53.7 apart).
#include <QRect>
#include <QSize>

namespace tablelayout {

// Card sizes of the two styles.
QSize CardSize(int style);

// Left (axis 1) or top (axis 2) edge of the n-th card (1..9) of a row.
// Returns false for any other axis or style.
bool CardPosition(int style, int axis, int n, bool opp, double& out);

// Hand slot i (1..4) of the player or of the opponent.
QPoint HandPosition(int style, int i, bool opp);
// Sign toggle and 1-or-2 toggle beside hand slot i.
QPoint FlipPosition(int style, int i);
QPoint Flip2Position(int style, int i);
// Set mark k (1..3) of a side.
QPoint MarkPosition(int style, int k, bool opp);

// The area that accepts a dropped hand card: left, right, top, bottom,
// edges included.
struct DropZone {
    int left, right, top, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
DropZone Zone(int style);

// Designed place of the result banner.
QPoint BannerPosition(int style);

} // namespace tablelayout
