// The start screen's title picture 400, its fading texts 401 and 402 and
// its fading lines 403 and 404.
#include "ArtKit.h"
#include "ArtPictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {
namespace {

// The start screen shows the title picture with the fading text and line
// pictures centred over its middle band; those two are cut from the same
// background so the fades show no seams.
constexpr int kTitleW = 478, kTitleH = 200, kTextH = 44, kLineH = 12;
constexpr int kBandTop = (kTitleH - kTextH - kLineH) / 2;

QImage titleBase()
{
    QImage img = canvas(kTitleW, kTitleH);
    QPainter p(&img);
    setup(p);
    const QRectF r(0, 0, kTitleW, kTitleH);
    background(p, r, q1Look());
    starfield(p, r, 110, 400, QColor(140, 200, 255));
    glow(p, QPointF(kTitleW / 2.0, kBandTop + 24), 200, kAzure, 40);
    vignette(p, r, 0.55);
    return img;
}

} // namespace

QImage titlePicture()
{
    QImage img = titleBase();
    QPainter p(&img);
    setup(p);
    const Look l = q1Look();
    // The name above the band.
    QFont f = font(50, QFont::Light, 9);
    QPainterPath text;
    const QString name = QStringLiteral("OSTRAVEL");
    const double tw = QFontMetricsF(f).horizontalAdvance(name);
    text.addText(QPointF((kTitleW - tw) / 2 + 4.5, 58), f, name);
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(alpha(kAzure, 18), i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
    }
    QLinearGradient tg(0, 14, 0, 60);
    tg.setColorAt(0, QColor(235, 248, 255));
    tg.setColorAt(1, QColor(110, 200, 255));
    p.fillPath(text, tg);
    // Below the band: a fan of the four card colours and a rule.
    const int kinds[] = {2, 3, 4, 7};
    const char* values[] = {"10", "+3", "-2", "D"};
    // Small enough that the fan's lowest corner stays inside the picture.
    for (int i = 0; i < 4; ++i) {
        const double d = i - 1.5;
        p.save();
        p.translate(kTitleW / 2.0 + d * 24, 164 + std::abs(d) * 3);
        p.rotate(d * 12);
        p.scale(0.75, 0.75);
        p.setOpacity(0.9);
        p.drawImage(QPointF(-24, -32), cardFace(false, kinds[i]));
        p.setFont(font(12, QFont::Normal));
        p.setPen(kAzure);
        p.drawText(QRectF(-16, -13, 33, 16), Qt::AlignCenter, QString::fromLatin1(values[i]));
        p.restore();
    }
    ornament(p, QPointF(kTitleW / 2.0, kBandTop + kTextH + kLineH + 6), 150, l);
    return img;
}

namespace {

// The two text pictures carry one lettering in two lights (cool azure and
// warm gold), so a cross-fade between them is the same words at every
// moment. Both are cut to the lettering's width, centred on the title, so a
// fade step repaints no more than the letters.
const QString kFadeWords = QStringLiteral("THE GAME OF VANTAR");

QFont fadeFont() { return font(20, QFont::Normal, 5); }

int fadeTextWidth()
{
    const double tw = QFontMetricsF(fadeFont()).horizontalAdvance(kFadeWords);
    int w = int(std::ceil(tw)) + 28; // room for the glow on both sides
    if ((kTitleW - w) % 2)
        ++w; // centred to the pixel
    return std::min(w, kTitleW);
}

QColor fadeLight(int which) { return which ? QColor(255, 200, 90) : kAzure; }

} // namespace

QImage fadeText(int which)
{
    const int w = fadeTextWidth();
    const int x0 = (kTitleW - w) / 2;
    QImage img = titleBase().copy(x0, kBandTop, w, kTextH);
    QPainter p(&img);
    setup(p);
    const QColor c = fadeLight(which);
    const QFont f = fadeFont();
    QPainterPath path;
    const double tw = QFontMetricsF(f).horizontalAdvance(kFadeWords);
    path.addText(QPointF((kTitleW - tw) / 2 + 2.5 - x0, 29), f, kFadeWords);
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(alpha(c, 26), i * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.fillPath(path, mix(c, Qt::white, 0.55));
    return img;
}

namespace {
constexpr int kLineW = 384; // the rule's length; (kTitleW - kLineW) is even
} // namespace

QImage fadeLine(int which)
{
    const int x0 = (kTitleW - kLineW) / 2;
    QImage img = titleBase().copy(x0, kBandTop + kTextH, kLineW, kLineH);
    QPainter p(&img);
    setup(p);
    const double w = kLineW;
    const QColor c = fadeLight(which);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, alpha(c, 0));
    g.setColorAt(0.5, alpha(c, 255));
    g.setColorAt(1, alpha(c, 0));
    p.fillRect(QRectF(0, 5, w, 2), g);
    QLinearGradient soft(0, 0, w, 0);
    soft.setColorAt(0, alpha(c, 0));
    soft.setColorAt(0.5, alpha(c, 60));
    soft.setColorAt(1, alpha(c, 0));
    p.fillRect(QRectF(0, 2, w, 8), soft);
    glow(p, QPointF(w / 2, 6), 22, mix(c, Qt::white, 0.5), 150);
    return img;
}

} // namespace art
