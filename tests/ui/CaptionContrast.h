#pragma once
// How well a skinned button's caption reads, measured on drawn pixels: the
// window is drawn once with the button hidden (its plate) and once with it
// shown, and the caption's contrast is that of the caption pixel that stands
// out most from the plate under it (the core of a stroke, past the
// anti-aliased edge).
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace contrast {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double Luminance(QColor c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The contrast ratio of two colours, 1 to 21.
inline double Ratio(QColor a, QColor b)
{
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The drawn contrast of b's caption against the plate behind it.
inline double DrawnCaption(ctlButton* b)
{
    QWidget* top = b->window();
    const QRect box(b->lblButton->mapTo(top, QPoint(0, 0)), b->lblButton->size());
    const bool wasHidden = b->isHidden();
    b->hide();
    const QImage plate = top->grab(box).toImage();
    b->show();
    const QImage drawn = top->grab(box).toImage();
    b->setHidden(wasHidden);
    double best = 1;
    for (int y = 0; y < drawn.height() && y < plate.height(); ++y)
        for (int x = 0; x < drawn.width() && x < plate.width(); ++x)
            best = std::max(best, Ratio(drawn.pixelColor(x, y), plate.pixelColor(x, y)));
    return best;
}

} // namespace contrast
