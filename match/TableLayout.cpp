/*
 * Computes every position from fixed origins and steps, keeping no state. Any style other than 1
 * gets the style 0 numbers, except in CardPosition, which refuses it.
 */
#include "match/TableLayout.h"

#include <cmath>

namespace tablelayout {

QSize CardSize(int style) { return style == 1 ? QSize(83, 102) : QSize(48, 64); }

bool CardPosition(int style, int axis, int n, bool opp, double& out)
{
    // On a false return out is left untouched, so the caller's starting value stays.
    if (style != 0 && style != 1)
        return false;
    // Zero-based column and row: n = 5 gives c = 7 % 3 = 1 and r = floor(4.5 / 3) = 1, the middle
    // card.
    const int c = (n + 2) % 3;
    const int r = static_cast<int>(std::floor((n - 0.5) / 3.0));
    if (axis == 1) {
        if (style == 0)
            out = 196 + 53.7 * c + (opp ? 239 : 0);
        else
            out = 199 + 96 * c + (opp ? 352 : 0);
        return true;
    }
    if (axis == 2) {
        out = style == 0 ? 172 + 68 * r : 129 + 108 * r;
        return true;
    }
    return false;
}

QPoint HandPosition(int style, int i, bool opp)
{
    if (style == 1)
        return {(opp ? 537 : 116) + 96 * (i - 1), 487};
    return {(opp ? 419 : 159) + 53 * (i - 1), 393};
}

QPoint FlipPosition(int style, int i)
{
    if (style == 1)
        return {127 + 96 * (i - 1), 598};
    return {168 + 53 * (i - 1), 461};
}

QPoint Flip2Position(int style, int i)
{
    // Follows the sign toggle: slot 2 in style 1 lies at 223 + 37 = 260, same top.
    QPoint p = FlipPosition(style, i);
    p.rx() += style == 1 ? 37 : 18;
    return p;
}

QPoint MarkPosition(int style, int k, bool opp)
{
    if (style == 1)
        return {opp ? 880 : 122, 174 + 38 * (k - 1)};
    return {(opp ? 507 : 226) + 19 * (k - 1), 137};
}

DropZone Zone(int style)
{
    if (style == 1)
        return {192, 480, 125, 450};
    return {192, 355, 169, 374};
}

QPoint BannerPosition(int style) { return style == 1 ? QPoint(327, 321) : QPoint(262, 278); }

} // namespace tablelayout
