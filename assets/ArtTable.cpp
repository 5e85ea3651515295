// The game table's small parts: turn lights 450-457, flip toggles and
// their footers 458-465, set marks 466 and 467.
#include "ArtKit.h"
#include "ArtPictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

// Turn lights: a chevron lamp pointing to the side whose turn it is.
QImage turnLight(bool q2, bool right, bool lit)
{
    // All distances below are fractions of this side or half of it, so both looks share one
    // drawing.
    const int s = q2 ? 36 : 26;
    QImage img = canvas(s, s);
    QPainter p(&img);
    setup(p);
    const QColor c = q2 ? kTeal : kAzure;
    const QPointF centre(s / 2.0, s / 2.0);
    // bezel
    QRadialGradient bez(centre, s / 2.0);
    // Dark up to 0.78 of the radius, brightest at 0.86 and clear at the rim, which makes a soft
    // ring. At side 36 it peaks about 15.5 pixels from the centre.
    bez.setColorAt(0.0, q2 ? QColor(40, 32, 18) : QColor(8, 14, 26));
    bez.setColorAt(0.78, q2 ? QColor(30, 24, 12) : QColor(5, 9, 18));
    bez.setColorAt(0.86, q2 ? kOlive.lighter(150) : QColor(40, 80, 120));
    bez.setColorAt(1.0, alpha(q2 ? kOlive : QColor(40, 80, 120), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bez);
    p.drawEllipse(centre, s / 2.0 - 0.5, s / 2.0 - 0.5);
    // Laid down before the chevron, so the strokes stay crisp on top of it.
    if (lit)
        glow(p, centre, s * 0.42, c, 150);
    // chevron
    QPainterPath chev;
    const double a = s * 0.2;
    const double dir = right ? 1 : -1;
    // dir flips only the horizontal offsets. At side 36 and pointing right, the arms start 4.3
    // pixels left of the centre and 7.2 above and below it, and meet 5 pixels to its right.
    chev.moveTo(centre + QPointF(-dir * a * 0.6, -a));
    chev.lineTo(centre + QPointF(dir * a * 0.7, 0));
    chev.lineTo(centre + QPointF(-dir * a * 0.6, a));
    // drawPath fills as well as strokes, and an open path is filled as if closed. An empty brush
    // keeps the chevron to its lines.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? mix(c, Qt::white, 0.6) : alpha(c.darker(220), 255), s * 0.11, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(chev);
    if (lit) {
        // A thinner white stroke over the coloured one gives the lamp a bright core, 1.4 pixels
        // inside 4 at side 36.
        p.setPen(QPen(alpha(Qt::white, 200), s * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chev);
    }
    return img;
}

// The sign toggle (±) and the 1-or-2 toggle beside the hand cards.
QImage toggle(bool q2, bool value, bool hot)
{
    const int w = q2 ? 34 : 14, h = q2 ? 24 : 14;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QPainterPath shape;
    shape.addRoundedRect(r, q2 ? 6 : 3, q2 ? 6 : 3);
    // hot matters only in the q2 look; otherwise both states give the same colours here and for
    // the line below.
    const QColor base = q2 ? (hot ? kTeal.darker(130) : QColor(52, 40, 20)) : QColor(6, 16, 32);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(130));
    p.fillPath(shape, g);
    const QColor line = q2 ? (hot ? Qt::white : kSage) : kAzure;
    p.setPen(QPen(alpha(line, 220), 1));
    p.drawPath(shape);
    p.setPen(line);
    QFont f = font(q2 ? 15 : 11, QFont::Bold);
    p.setFont(f);
    Q_UNUSED(value);
    // Raising the top of the rectangle by one pixel moves the centred sign up by half a pixel.
    p.drawText(r.adjusted(0, -1, 0, 0), Qt::AlignCenter, QString(QChar(0x00B1)));
    return img;
}

QImage toggleValue(bool q2, bool hot)
{
    // Size, corners and fill match those in toggle, so the two kinds look alike side by side; a
    // change to one needs the same change in the other.
    const int w = q2 ? 34 : 14, h = q2 ? 24 : 14;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QPainterPath shape;
    shape.addRoundedRect(r, q2 ? 6 : 3, q2 ? 6 : 3);
    const QColor base = q2 ? (hot ? kTeal.darker(130) : QColor(52, 40, 20)) : QColor(6, 16, 32);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(130));
    p.fillPath(shape, g);
    const QColor line = q2 ? (hot ? Qt::white : kSage) : kGold;
    // Outside q2 the digits are gold but the border stays azure, so line cannot be used for both.
    p.setPen(QPen(alpha(q2 ? line : kAzure, 220), 1));
    p.drawPath(shape);
    p.setPen(line);
    if (q2) {
        p.setFont(font(12, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("1/2"));
    } else {
        p.setFont(font(8, QFont::Bold));
        // Two overlapping 8 by 9 boxes, one in the top left corner and one ending exactly at the
        // bottom right of the 14-pixel square, set the digits diagonally.
        p.drawText(QRectF(0, 0, 8, 9), Qt::AlignCenter, QStringLiteral("1"));
        p.drawText(QRectF(6, 5, 8, 9), Qt::AlignCenter, QStringLiteral("2"));
    }
    return img;
}

QImage footer(bool value)
{
    // One tag under each of the four hand slots' toggles of its kind, at the
    // toggles' own step and width; the table shows the tags of the toggles
    // that show.
    constexpr int step = 96, tagWidth = 34, h = 16;
    // Three steps plus the last tag: 3 * 96 + 34 = 322, so there is no empty strip after the
    // fourth tag.
    const int w = 3 * step + tagWidth;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const QString text = value ? QStringLiteral("1 OR 2") : QStringLiteral("SIGN");
    QFont f = font(9, QFont::DemiBold, 0.6);
    // Shrinks the text until it fits 30 pixels, but stops at size 6 even if it is still wider. The
    // loop needs a font sized in pixels, because pixelSize() is -1 for one sized in points.
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text) > tagWidth - 4)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    for (int i = 0; i < 4; ++i) {
        const QRectF r(step * i + 0.5, 0.5, tagWidth - 1, h - 1);
        QPainterPath shape;
        shape.addRoundedRect(r, 6, 6);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(60, 46, 22));
        g.setColorAt(1, QColor(30, 22, 10));
        p.fillPath(shape, g);
        p.setPen(QPen(alpha(kSage, 150), 1));
        p.drawPath(shape);
        // The border's pen is half transparent, so the text sets its own in every round.
        p.setPen(kSage);
        p.drawText(r, Qt::AlignCenter, text);
    }
    return img;
}

// A won set: a gem in its socket.
QImage setMark(bool q2)
{
    const int s = q2 ? 32 : 16;
    QImage img = canvas(s, s);
    QPainter p(&img);
    setup(p);
    const QPointF c(s / 2.0, s / 2.0);
    const QColor gem = q2 ? kTeal : kAzure;
    glow(p, c, s / 2.0, gem, 140);
    QPainterPath d;
    // The gem's points lie 0.36 of the side from the centre, 11.5 pixels at side 32, which leaves
    // room for the ring at 14.5.
    const double r = s * 0.36;
    d.moveTo(c + QPointF(0, -r));
    d.lineTo(c + QPointF(r, 0));
    d.lineTo(c + QPointF(0, r));
    d.lineTo(c + QPointF(-r, 0));
    d.closeSubpath();
    // The gradient runs diagonally, square to two of the gem's edges. The upper left edge falls at
    // a quarter of it and the lower right at three quarters, so each has one even shade, light
    // against dark.
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    g.setColorAt(0, mix(gem, Qt::white, 0.7));
    g.setColorAt(0.5, gem);
    g.setColorAt(1, gem.darker(220));
    p.fillPath(d, g);
    p.setPen(QPen(alpha(Qt::white, 200), 1));
    p.drawPath(d);
    if (q2) {
        p.setPen(QPen(alpha(kSage, 160), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, s / 2.0 - 1.5, s / 2.0 - 1.5);
    }
    return img;
}

} // namespace art
