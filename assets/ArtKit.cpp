// The painting kit every picture shares: colour mixing, canvases, fonts,
// and the panel pieces (backgrounds, textures, wells, frames, ornaments,
// star fields). Draws no picture of its own.
#include "ArtKit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

// Supplies the layers from which a picture is built up, back to front: an opaque background, then
// stars and texture, wells and frames, and a vignette to darken the edges. A Look carries the
// style through these calls, and its q2 flag picks the bronze or the azure branch. The helpers
// paint straight onto the caller's QPainter and mostly leave their own pen and brush set, so a
// caller sets both before drawing its own shapes. Random detail comes from a seed, which keeps
// each picture repeatable.
QColor mix(const QColor& a, const QColor& b, double t)
{
    // Blends each channel in a straight line, opacity included: t = 0 gives a and t = 1 gives b.
    // Nothing clamps t, so callers keep it within that range.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
QColor alpha(QColor c, int a)
{
    // Replaces the opacity (0-255) rather than scaling it. The colour came by value, so the shared
    // palette constants stay as they are.
    c.setAlpha(a);
    return c;
}

QImage canvas(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before anything is blended onto
    // it.
    img.fill(fill);
    return img;
}

void setup(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont font(int px, int weight, double spacing)
{
    // A face every Debian desktop has; the generator draws only titles.
    QFont f(QStringLiteral("Lato"));
    // Pixels, not points: the lettering must fit fixed pixel layouts whatever the screen's
    // resolution.
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---------------------------------------------------------------- panels

void vignette(QPainter& p, const QRectF& r, double strength)
{
    // The corners lie at 0.5 of the diagonal, so about 0.81 along this radius, and never reach the
    // full darkness. With strength 0.5 the end stop has alpha 127 and a corner gets about 72.
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) * 0.62);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(r, g);
}

// A soft glow of a colour around a point.
void glow(QPainter& p, QPointF c, double radius, QColor col, int a)
{
    QRadialGradient g(c, radius);
    // Both stops share the colour and differ only in alpha, so the rim fades out without turning
    // grey.
    g.setColorAt(0, alpha(col, a));
    g.setColorAt(1, alpha(col, 0));
    // This NoPen and the gradient brush outlast the call; an outline drawn after a glow needs its
    // pen set again.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

// The values are matched to the fields of Look by position, so a field added or moved there must
// be followed in both styles.
Look q1Look() { return {QColor(14, 28, 52), QColor(3, 6, 14), kAzure, kAzureDim, QColor(5, 11, 24), QColor(10, 21, 40), false}; }
Look q2Look()
{
    // The soft line is a quarter of the way from olive to sage: red 102 + 78 * 0.25 = 121.5, about
    // 122.
    return {QColor(74, 56, 28), QColor(17, 12, 6), kSage, mix(kOlive, kSage, 0.25), QColor(20, 15, 8), QColor(36, 28, 15), true};
}

void background(QPainter& p, const QRectF& r, const Look& l)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, l.top);
    g.setColorAt(1, l.bottom);
    // This fill is opaque and wipes whatever lay in r, so the background has to come before every
    // other layer.
    p.fillRect(r, g);
    // A broad, faint light from the upper middle.
    QRadialGradient light(QPointF(r.center().x(), r.top() + r.height() * 0.25), r.width() * 0.6);
    light.setColorAt(0, alpha(l.q2 ? QColor(150, 120, 60) : QColor(40, 110, 190), 46));
    light.setColorAt(1, alpha(l.q2 ? QColor(150, 120, 60) : QColor(40, 110, 190), 0));
    p.fillRect(r, light);
}

// Faint texture: brushed lines for bronze, a fine grid for Q1.
void texture(QPainter& p, const QRectF& r, const Look& l, std::uint64_t seed)
{
    // Only the bronze lines draw on the seed; the Q1 grid is the same for any seed.
    Rng rng(seed);
    p.save();
    p.setClipRect(r);
    if (l.q2) {
        for (int i = 0; i < int(r.height()); i += 3) {
            // Truncation gives an alpha from 2 to 7, so neighbouring lines differ just enough to
            // look brushed.
            const int a = int(rng.range(2, 8));
            p.setPen(QPen(QColor(255, 230, 170, a), 1));
            p.drawLine(QPointF(r.left(), r.top() + i + 0.5), QPointF(r.right(), r.top() + i + 0.5));
        }
    } else {
        p.setPen(QPen(QColor(60, 140, 220, 12), 1));
        // The half pixel centres a one-pixel line on a pixel column; on a whole coordinate
        // antialiasing would smear it over two.
        for (double x = r.left() + 0.5; x < r.right(); x += 24)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (double y = r.top() + 0.5; y < r.bottom(); y += 24)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.restore();
}

// An inset well: darker, with an inner shadow and a thin glowing outline.
void well(QPainter& p, const QRectF& r, const Look& l, double radius, double glowAmount)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Alpha 235 lets about 8 percent of the texture beneath show through.
    g.setColorAt(0, alpha(l.wellTop, 235));
    g.setColorAt(1, alpha(l.wellBottom, 235));
    p.fillPath(path, g);
    // inner shadow along the top edge
    p.save();
    // The clip keeps the square shadow fill out of the rounded corners. It is lifted again before
    // the rim, whose stroke lies half outside the path and would be cut.
    p.setClipPath(path);
    QLinearGradient sh(r.topLeft(), r.topLeft() + QPointF(0, 10));
    sh.setColorAt(0, QColor(0, 0, 0, 120));
    // Below its 10 pixels the gradient goes on with this clear stop, so filling all of r darkens
    // only the top.
    sh.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(r, sh);
    p.restore();
    p.setBrush(Qt::NoBrush);
    if (l.q2) {
        // a bronze bevel: olive-brown rim, lit on top, and a pale hairline
        QLinearGradient rim(r.topLeft(), r.bottomLeft());
        rim.setColorAt(0, mix(kOlive, kSage, 0.55));
        rim.setColorAt(1, kOlive.darker(170));
        p.setPen(QPen(QBrush(rim), 3));
        p.drawPath(path);
        p.setPen(QPen(alpha(kSage, int(110 * glowAmount)), 1));
        // The radius shrinks with the inset so that the hairline runs parallel to the rim; the
        // floor of 1 keeps small wells from getting a zero or negative radius.
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), std::max(1.0, radius - 2), std::max(1.0, radius - 2));
        return;
    }
    // outline: a wide faint glow and a crisp thin line
    p.setPen(QPen(alpha(l.line, int(40 * glowAmount)), 4));
    p.drawPath(path);
    p.setPen(QPen(alpha(l.line, int(150 * glowAmount)), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// An outlined frame around the whole panel, with a title strip.
void panelFrame(QPainter& p, const QRectF& r, const Look& l, double titleHeight)
{
    // drawRect and drawRoundedRect fill with the current brush, so one left over from an earlier
    // layer would paint over the whole panel.
    p.setBrush(Qt::NoBrush);
    if (l.q2) {
        // A bronze plate border with rivets in the corners.
        QLinearGradient rim(r.topLeft(), r.bottomRight());
        rim.setColorAt(0, mix(kOlive, kSage, 0.6));
        rim.setColorAt(0.5, mix(kOlive, QColor(40, 30, 10), 0.2));
        rim.setColorAt(1, kOlive.darker(220));
        p.setPen(QPen(QBrush(rim), 5));
        // The inset is half the pen width, so the 5-pixel border covers exactly the outermost 5
        // pixels and none of it falls off the canvas.
        p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
        p.setPen(QPen(alpha(kSage, 120), 1));
        p.drawRect(r.adjusted(6.5, 6.5, -6.5, -6.5));
        for (QPointF c : {QPointF(r.left() + 14, r.top() + 14), QPointF(r.right() - 14, r.top() + 14),
                          QPointF(r.left() + 14, r.bottom() - 14), QPointF(r.right() - 14, r.bottom() - 14)}) {
            // The highlight sits one pixel up and left of the rivet's centre, which makes it look
            // domed and lit from there.
            QRadialGradient g(c - QPointF(1, 1), 4);
            g.setColorAt(0, kSage.lighter(130));
            g.setColorAt(1, kOlive.darker(150));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, 3.2, 3.2);
        }
        // Drops the last rivet's gradient, so that shapes drawn later are not filled with it.
        p.setBrush(Qt::NoBrush);
        // A height of zero or less gives a frame without a title strip.
        if (titleHeight > 0) {
            const QRectF strip(r.left() + 8, r.top() + 8, r.width() - 16, titleHeight);
            QLinearGradient g(strip.topLeft(), strip.bottomLeft());
            g.setColorAt(0, alpha(mix(kOlive, kSage, 0.35), 110));
            g.setColorAt(1, alpha(kOlive, 30));
            p.fillRect(strip, g);
            p.setPen(QPen(alpha(kSage, 110), 1));
            // With r at 0 and a height of 28 the strip ends at 36, and this line fills the pixel
            // row just below it.
            p.drawLine(QPointF(strip.left(), strip.bottom() + 0.5), QPointF(strip.right(), strip.bottom() + 0.5));
        }
        return;
    }
    p.setPen(QPen(alpha(l.line, 60), 3));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 14, 14);
    p.setPen(QPen(alpha(l.line, 170), 1));
    p.drawRoundedRect(r.adjusted(3.5, 3.5, -3.5, -3.5), 14, 14);
    if (titleHeight > 0) {
        const QRectF strip(r.left() + 10, r.top() + 6, r.width() - 20, titleHeight);
        QLinearGradient g(strip.topLeft(), strip.bottomLeft());
        g.setColorAt(0, alpha(l.line, 34));
        g.setColorAt(1, alpha(l.line, 6));
        QPainterPath path;
        path.addRoundedRect(strip, 6, 6);
        p.fillPath(path, g);
        p.setPen(QPen(alpha(l.line, 90), 1));
        p.drawLine(QPointF(strip.left() + 8, strip.bottom() + 0.5), QPointF(strip.right() - 8, strip.bottom() + 0.5));
    }
}

// A short decorative rule with a diamond in the middle.
void ornament(QPainter& p, QPointF c, double halfWidth, const Look& l)
{
    // The gradient spans exactly the rule's length, so the line is strongest behind the diamond
    // and vanishes at both ends.
    QLinearGradient g(c - QPointF(halfWidth, 0), c + QPointF(halfWidth, 0));
    g.setColorAt(0, alpha(l.line, 0));
    g.setColorAt(0.5, alpha(l.line, 160));
    g.setColorAt(1, alpha(l.line, 0));
    p.setPen(QPen(QBrush(g), 1));
    p.drawLine(c - QPointF(halfWidth, 0), c + QPointF(halfWidth, 0));
    QPainterPath d;
    d.moveTo(c + QPointF(0, -4));
    d.lineTo(c + QPointF(4, 0));
    d.lineTo(c + QPointF(0, 4));
    d.lineTo(c + QPointF(-4, 0));
    d.closeSubpath();
    p.fillPath(d, alpha(l.line, 200));
}

void starfield(QPainter& p, const QRectF& r, int count, std::uint64_t seed, QColor tint)
{
    // All stars share one sequence, so one more or one fewer draw in the loop changes every star
    // after it.
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(r.left() + rng.uni() * r.width(), r.top() + rng.uni() * r.height());
        // About one star in twelve is large; of 140 stars, some 11.
        const double size = rng.uni() < 0.92 ? rng.range(0.4, 1.1) : rng.range(1.2, 2.0);
        const int a = int(rng.range(40, 200));
        p.setBrush(alpha(mix(Qt::white, tint, rng.uni() * 0.6), a));
        p.drawEllipse(at, size, size);
        // Only large stars can pass this: one of radius 1.8 gets a halo of radius 7.2. The glow
        // leaves NoPen set and the brush is renewed for each star, so the next one is unaffected.
        if (size > 1.5)
            glow(p, at, size * 4, tint, 50);
    }
}

} // namespace art
