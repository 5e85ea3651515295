#include "Art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// ---------------------------------------------------------------- palette

// Style Q1: azure captions on deep blue-black.
const QColor kAzure(0, 169, 251);
const QColor kAzureDim(0, 88, 140);
// Style Q2: olive-brown and pale grey-green on dark bronze, teal accents.
const QColor kOlive(102, 77, 0);
const QColor kSage(180, 180, 160);
const QColor kTeal(26, 178, 140);

// Card kinds.
const QColor kGreen(40, 170, 80);
const QColor kBlue(40, 110, 230);
const QColor kRed(220, 50, 50);
const QColor kGold(230, 180, 50);
const QColor kBack(20, 34, 84);

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator for everything drawn "at random".
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { next(); }
    std::uint64_t next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    double uni() { return double(next() >> 11) / double(1ull << 53); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    int pick(int n) { return int(uni() * n) % n; }
};

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void setup(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont font(int px, int weight = QFont::Normal, double spacing = 0)
{
    // A face every Debian desktop has; the generator draws only titles.
    QFont f(QStringLiteral("Lato"));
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
    g.setColorAt(0, alpha(col, a));
    g.setColorAt(1, alpha(col, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

struct Look {
    QColor top, bottom; // background gradient
    QColor line;        // outlines
    QColor lineSoft;
    QColor wellTop, wellBottom;
    bool q2;
};

Look q1Look() { return {QColor(14, 28, 52), QColor(3, 6, 14), kAzure, kAzureDim, QColor(5, 11, 24), QColor(10, 21, 40), false}; }
Look q2Look()
{
    return {QColor(74, 56, 28), QColor(17, 12, 6), kSage, mix(kOlive, kSage, 0.25), QColor(20, 15, 8), QColor(36, 28, 15), true};
}

void background(QPainter& p, const QRectF& r, const Look& l)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, l.top);
    g.setColorAt(1, l.bottom);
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
    Rng rng(seed);
    p.save();
    p.setClipRect(r);
    if (l.q2) {
        for (int i = 0; i < int(r.height()); i += 3) {
            const int a = int(rng.range(2, 8));
            p.setPen(QPen(QColor(255, 230, 170, a), 1));
            p.drawLine(QPointF(r.left(), r.top() + i + 0.5), QPointF(r.right(), r.top() + i + 0.5));
        }
    } else {
        p.setPen(QPen(QColor(60, 140, 220, 12), 1));
        for (double x = r.left() + 0.5; x < r.right(); x += 24)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (double y = r.top() + 0.5; y < r.bottom(); y += 24)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.restore();
}

// An inset well: darker, with an inner shadow and a thin glowing outline.
void well(QPainter& p, const QRectF& r, const Look& l, double radius = 6, double glowAmount = 1.0)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, alpha(l.wellTop, 235));
    g.setColorAt(1, alpha(l.wellBottom, 235));
    p.fillPath(path, g);
    // inner shadow along the top edge
    p.save();
    p.setClipPath(path);
    QLinearGradient sh(r.topLeft(), r.topLeft() + QPointF(0, 10));
    sh.setColorAt(0, QColor(0, 0, 0, 120));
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
    p.setBrush(Qt::NoBrush);
    if (l.q2) {
        // A bronze plate border with rivets in the corners.
        QLinearGradient rim(r.topLeft(), r.bottomRight());
        rim.setColorAt(0, mix(kOlive, kSage, 0.6));
        rim.setColorAt(0.5, mix(kOlive, QColor(40, 30, 10), 0.2));
        rim.setColorAt(1, kOlive.darker(220));
        p.setPen(QPen(QBrush(rim), 5));
        p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
        p.setPen(QPen(alpha(kSage, 120), 1));
        p.drawRect(r.adjusted(6.5, 6.5, -6.5, -6.5));
        for (QPointF c : {QPointF(r.left() + 14, r.top() + 14), QPointF(r.right() - 14, r.top() + 14),
                          QPointF(r.left() + 14, r.bottom() - 14), QPointF(r.right() - 14, r.bottom() - 14)}) {
            QRadialGradient g(c - QPointF(1, 1), 4);
            g.setColorAt(0, kSage.lighter(130));
            g.setColorAt(1, kOlive.darker(150));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, 3.2, 3.2);
        }
        p.setBrush(Qt::NoBrush);
        if (titleHeight > 0) {
            const QRectF strip(r.left() + 8, r.top() + 8, r.width() - 16, titleHeight);
            QLinearGradient g(strip.topLeft(), strip.bottomLeft());
            g.setColorAt(0, alpha(mix(kOlive, kSage, 0.35), 110));
            g.setColorAt(1, alpha(kOlive, 30));
            p.fillRect(strip, g);
            p.setPen(QPen(alpha(kSage, 110), 1));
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
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(r.left() + rng.uni() * r.width(), r.top() + rng.uni() * r.height());
        const double size = rng.uni() < 0.92 ? rng.range(0.4, 1.1) : rng.range(1.2, 2.0);
        const int a = int(rng.range(40, 200));
        p.setBrush(alpha(mix(Qt::white, tint, rng.uni() * 0.6), a));
        p.drawEllipse(at, size, size);
        if (size > 1.5)
            glow(p, at, size * 4, tint, 50);
    }
}

// ---------------------------------------------------------------- backgrounds

QImage menuBackground()
{
    const int w = 657, h = 408;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const Look l = q1Look();
    const QRectF r(0, 0, w, h);
    background(p, r, l);
    starfield(p, r, 140, 101, QColor(120, 190, 255));
    // A planet's rim low on the right, for depth.
    QRadialGradient planet(QPointF(w * 0.95, h * 1.55), h * 1.1);
    planet.setColorAt(0.80, QColor(10, 30, 60, 255));
    planet.setColorAt(0.93, QColor(20, 80, 150, 120));
    planet.setColorAt(0.96, QColor(60, 170, 255, 90));
    planet.setColorAt(1.0, QColor(60, 170, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(planet.center(), h * 1.1, h * 1.1);
    texture(p, r, l, 1);
    panelFrame(p, r, l, 28);
    // One row per mode: button well on the left, description on the right.
    // The descriptions (two lines, one for the options) sit in lighter
    // wells a little larger than their labels.
    const int rows[] = {64, 144, 232, 320};
    const int descTop[] = {64, 144, 232, 328}, descHeight[] = {33, 33, 33, 16};
    for (int i = 0; i < 4; ++i) {
        const int y = rows[i];
        well(p, QRectF(26, y - 6, 149, 45), l, 7, 0.8);
        const QRectF d(184.5, descTop[i] - 5.5, 450, descHeight[i] + 11);
        QLinearGradient band(d.topLeft(), d.bottomLeft());
        band.setColorAt(0, alpha(mix(kAzure, Qt::white, 0.2), 40));
        band.setColorAt(1, alpha(kAzure, 22));
        QPainterPath path;
        path.addRoundedRect(d, 6, 6);
        p.fillPath(path, band);
        p.setPen(QPen(alpha(kAzure, 80), 1));
        p.drawPath(path);
    }
    // The player strip at the bottom.
    well(p, QRectF(110, 374, 437, 28), l, 6, 0.6);
    vignette(p, r, 0.55);
    return img;
}

QImage campaignBackground()
{
    // Wide enough for the victory layout, tall enough for the ladder.
    const int w = 931, h = 740;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const Look l = q1Look();
    const QRectF r(0, 0, w, h);
    background(p, r, l);
    starfield(p, r, 260, 102, QColor(140, 200, 255));
    // A nebula band across.
    for (int i = 0; i < 6; ++i) {
        Rng rng(1020 + i);
        glow(p, QPointF(rng.range(0, w), rng.range(h * 0.3, h * 0.9)), rng.range(120, 260),
             i % 2 ? QColor(30, 90, 200) : QColor(90, 40, 160), 34);
    }
    texture(p, r, l, 2);
    // The statistics strip differs between the two layouts: the form draws it.
    // The ladder: a rail linking the tiles of the left and right columns.
    for (double x : {235.0, 696.0}) {
        QLinearGradient rail(QPointF(0, 130), QPointF(0, 740));
        rail.setColorAt(0, alpha(kAzure, 90));
        rail.setColorAt(1, alpha(kAzure, 0));
        p.setPen(QPen(QBrush(rail), 2));
        p.drawLine(QPointF(x, 118), QPointF(x, 730));
        for (int n = 0; n < 5; ++n) {
            const QPointF node(x, 132 + 120 * n);
            glow(p, node, 10, kAzure, 90);
            p.setBrush(alpha(kAzure, 200));
            p.drawEllipse(node, 2.5, 2.5);
        }
    }
    // No frame: the window shows this picture at two sizes, and a frame drawn
    // for one would cross the other.
    QLinearGradient strip(QPointF(0, 0), QPointF(0, 32));
    strip.setColorAt(0, alpha(kAzure, 40));
    strip.setColorAt(1, alpha(kAzure, 0));
    p.fillRect(QRectF(0, 0, w, 32), strip);
    vignette(p, r, 0.35);
    return img;
}

QImage lobbyBackground()
{
    const int w = 720, h = 520;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const Look l = q1Look();
    const QRectF r(0, 0, w, h);
    background(p, r, l);
    starfield(p, r, 120, 103, QColor(120, 200, 255));
    texture(p, r, l, 3);
    // A network of links: nodes joined by faint lines.
    Rng rng(1030);
    std::vector<QPointF> nodes;
    for (int i = 0; i < 18; ++i)
        nodes.push_back(QPointF(rng.range(30, w - 30), rng.range(60, h - 30)));
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const double d = std::hypot(nodes[i].x() - nodes[j].x(), nodes[i].y() - nodes[j].y());
            if (d < 170) {
                p.setPen(QPen(alpha(kAzure, int(40 * (1 - d / 170))), 1));
                p.drawLine(nodes[i], nodes[j]);
            }
        }
    for (const QPointF& n : nodes) {
        glow(p, n, 8, kAzure, 70);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(kAzure, 160));
        p.drawEllipse(n, 1.8, 1.8);
    }
    panelFrame(p, r, l, 26);
    vignette(p, r, 0.55);
    return img;
}

// Card screen panels: wells behind the collection grid and the deck.
QImage cardsPanel(bool q2)
{
    const Look l = q2 ? q2Look() : q1Look();
    const int w = q2 ? 1024 : 720, h = q2 ? 700 : 540;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const QRectF r(0, 0, w, h);
    background(p, r, l);
    texture(p, r, l, q2 ? 6 : 4);
    panelFrame(p, r, l, q2 ? 28 : 26);
    const double cw = q2 ? 83 : 48, ch = q2 ? 102 : 64;
    if (!q2) {
        // Four kind columns (plus, minus, flip, special), values downwards.
        const QColor tints[] = {kBlue, kRed, kBlue, kGold};
        for (int row = 1; row <= 4; ++row) {
            const double x = 136 + (row - 1) * 64.2;
            const double top = row == 4 ? 132 : 95, bottom = row == 4 ? 132 + 4 * 66.75 + ch : 95 + 5 * 66.6 + ch;
            well(p, QRectF(x - 6, top - 8, cw + 12, bottom - top + 16), l, 6, 0.7);
            p.fillRect(QRectF(x - 2, top - 6, cw + 4, 2), alpha(tints[row - 1], 150));
            if (row == 3)
                p.fillRect(QRectF(x + cw / 2, top - 6, cw / 2 + 2, 2), alpha(kRed, 150));
        }
        well(p, QRectF(520, 114, 66 + 48 + 24, 4 * 67 + 64 + 24), l, 8);
        ornament(p, QPointF(592, 104), 60, l);
    } else {
        const QColor tints[] = {kBlue, kRed, kBlue, kGold};
        for (int row = 1; row <= 4; ++row) {
            const double y = 110 + (row - 1) * 108.666666;
            const double right = 91 + (row == 4 ? 4 : 5) * 102.2 + cw;
            well(p, QRectF(83, y - 4, right - 83 + 8, ch + 8), l, 8, 0.7);
            p.fillRect(QRectF(85, y, 3, ch), alpha(tints[row - 1], 170));
            if (row == 3)
                p.fillRect(QRectF(85, y + ch / 2, 3, ch / 2), alpha(kRed, 170));
        }
        well(p, QRectF(740, 100, 102 + 83 + 20, 4 * 109 + 102 + 20), l, 10);
        ornament(p, QPointF(842, 90), 90, l);
    }
    vignette(p, r, 0.5);
    return img;
}

// Game table panels: the two table rows, the hands, the set-mark sockets.
QImage tablePanel(bool q2)
{
    const Look l = q2 ? q2Look() : q1Look();
    const int w = q2 ? 1024 : 790, h = q2 ? 680 : 500;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    const QRectF r(0, 0, w, h);
    background(p, r, l);
    if (!q2)
        starfield(p, r, 90, 105, QColor(120, 190, 255));
    texture(p, r, l, q2 ? 7 : 5);
    // A faint felt oval under the play area.
    QRadialGradient felt(QPointF(w / 2.0, h * 0.45), w * 0.42);
    felt.setColorAt(0, alpha(q2 ? QColor(110, 90, 40) : QColor(20, 70, 130), 60));
    felt.setColorAt(1, alpha(q2 ? QColor(110, 90, 40) : QColor(20, 70, 130), 0));
    p.fillRect(r, felt);
    panelFrame(p, r, l, q2 ? 28 : 24);

    const double cw = q2 ? 83 : 48, ch = q2 ? 102 : 64;
    const double colStep = q2 ? 96 : 53.7, rowStep = q2 ? 108 : 68;
    const double rowLeft = q2 ? 199 : 196, rowTop = q2 ? 129 : 172, oppOffset = q2 ? 352 : 239;
    const double m = q2 ? 8 : 6;
    for (int side = 0; side < 2; ++side) {
        const double x = rowLeft + side * oppOffset;
        const QRectF row(x - m, rowTop - m, 2 * colStep + cw + 2 * m, 2 * rowStep + ch + 2 * m);
        well(p, row, l, q2 ? 10 : 7);
        // faint slots for the nine cards
        p.setPen(QPen(alpha(l.line, 26), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        for (int n = 0; n < 9; ++n)
            p.drawRoundedRect(QRectF(x + (n % 3) * colStep + 0.5, rowTop + (n / 3) * rowStep + 0.5, cw - 1, ch - 1), 3, 3);
    }
    // Between the rows: a divider with an emblem.
    const double midX = (rowLeft + 2 * colStep + cw + rowLeft + oppOffset) / 2;
    const double midY = rowTop + rowStep + ch / 2;
    p.setPen(QPen(alpha(l.line, 60), 1));
    p.drawLine(QPointF(midX, rowTop), QPointF(midX, rowTop + 2 * rowStep + ch));
    glow(p, QPointF(midX, midY), q2 ? 30 : 20, l.line, 60);
    p.setFont(font(q2 ? 22 : 15, QFont::Light));
    p.setPen(alpha(l.line, 200));
    p.drawText(QRectF(midX - 30, midY - 15, 60, 30), Qt::AlignCenter, QStringLiteral("20"));

    // Hands.
    const double handTop = q2 ? 487 : 393, handStep = q2 ? 96 : 53;
    const double handLeft[2] = {q2 ? 116.0 : 159.0, q2 ? 537.0 : 419.0};
    // The player's tray reaches down over the toggles beside the hand cards
    // (and in "Q2" their footers), so they lie inside it.
    const double toggleTop = q2 ? 598 : 461;
    const double strip = q2 ? 24 + 4 + 16 : 14; // toggles (and footers) below the hand
    for (int side = 0; side < 2; ++side) {
        const double extra = side == 0 ? toggleTop + strip - (handTop + ch) : 0;
        const QRectF tray(handLeft[side] - m, handTop - m, 3 * handStep + cw + 2 * m, ch + extra + 2 * m);
        well(p, tray, l, q2 ? 10 : 7, 0.8);
        if (side == 0) {
            // a faint rule between the cards and the toggle strip
            p.setPen(QPen(alpha(l.line, 50), 1));
            const double y = (handTop + ch + toggleTop) / 2 + 0.5;
            p.drawLine(QPointF(tray.left() + 10, y), QPointF(tray.right() - 10, y));
        }
    }

    // Set-mark sockets: Q1 in rows, Q2 in columns.
    const double mark = q2 ? 32 : 16;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) {
            QPointF at = q2 ? QPointF(side ? 880 : 122, 174 + 38 * k) : QPointF((side ? 507 : 226) + 19 * k, 137);
            const QRectF s(at.x() - 1, at.y() - 1, mark + 2, mark + 2);
            p.setPen(QPen(alpha(l.line, 90), 1));
            p.setBrush(alpha(l.wellTop, 220));
            p.drawEllipse(s);
        }
    // Side columns for portraits, names and totals.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? (q2 ? 920 : 650) : (q2 ? 8 : 10);
        const double cwid = q2 ? 96 : 130;
        QLinearGradient g(QPointF(x, 0), QPointF(x + cwid, 0));
        g.setColorAt(side ? 1 : 0, alpha(l.line, 16));
        g.setColorAt(side ? 0 : 1, alpha(l.line, 0));
        p.fillRect(QRectF(x, q2 ? 40 : 34, cwid, h - (q2 ? 56 : 48)), g);
    }
    vignette(p, r, 0.5);
    return img;
}

// ---------------------------------------------------------------- cards

// The face of a card kind (1 back, 2 main deck, 3 plus, 4 minus, 5 flip
// showing plus, 6 flip showing minus, 7 special). The value text of the card
// control lies on the calm plate in the middle.
QImage cardFace(bool q2, int kind)
{
    const int w = q2 ? 83 : 48, h = q2 ? 102 : 64;
    const QRectF textBox = q2 ? QRectF(20, 32, 43, 21) : QRectF(8, 19, 33, 16);
    QImage img = canvas(w, h, Qt::black);
    QPainter p(&img);
    setup(p);
    const QRectF body(0.5, 0.5, w - 1, h - 1);
    const double radius = q2 ? 6 : 4;
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);

    QColor top, bottom;
    switch (kind) {
    case 1: top = kBack; bottom = kBack.darker(170); break;
    case 2: top = kGreen; bottom = kGreen.darker(260); break;
    case 3: top = kBlue; bottom = kBlue.darker(260); break;
    case 4: top = kRed; bottom = kRed.darker(260); break;
    case 5: top = kBlue; bottom = kRed.darker(200); break;
    case 6: top = kRed; bottom = kBlue.darker(200); break;
    default: top = kGold; bottom = kGold.darker(280); break;
    }
    // Q2 cards are a little warmer and softer.
    if (q2) {
        top = mix(top, QColor(140, 110, 60), 0.18);
        bottom = mix(bottom, QColor(40, 30, 15), 0.2);
    }
    if (kind == 5 || kind == 6) {
        // Split diagonally: the sign in use on the upper half.
        const QColor a = kind == 5 ? kBlue : kRed, b = kind == 5 ? kRed : kBlue;
        p.fillPath(shape, b.darker(230));
        QPainterPath upper;
        upper.moveTo(0, 0);
        upper.lineTo(w, 0);
        upper.lineTo(w, h * 0.38);
        upper.lineTo(0, h * 0.62);
        upper.closeSubpath();
        QLinearGradient ga(0, 0, 0, h * 0.6);
        ga.setColorAt(0, a);
        ga.setColorAt(1, a.darker(200));
        p.fillPath(shape.intersected(upper), ga);
        QPainterPath lower = shape.subtracted(upper);
        QLinearGradient gb(0, h * 0.4, 0, h);
        gb.setColorAt(0, b.darker(150));
        gb.setColorAt(1, b.darker(290));
        p.fillPath(lower, gb);
        p.setPen(QPen(QColor(255, 255, 255, 120), q2 ? 1.5 : 1));
        p.drawLine(QPointF(0, h * 0.62), QPointF(w, h * 0.38));
    } else {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillPath(shape, g);
    }

    if (kind == 1) {
        // The back: a lattice of diamonds and a ring in the middle.
        p.save();
        p.setClipPath(shape);
        const double step = q2 ? 9 : 6;
        p.setPen(QPen(QColor(90, 130, 220, 70), 1));
        for (double d = -h; d < w + h; d += step) {
            p.drawLine(QPointF(d, 0), QPointF(d + h, h));
            p.drawLine(QPointF(d, h), QPointF(d + h, 0));
        }
        const QPointF c(w / 2.0, h / 2.0);
        glow(p, c, w * 0.42, QColor(80, 150, 255), 90);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 200, 255, 200), q2 ? 2 : 1.2));
        p.drawEllipse(c, w * 0.22, w * 0.22);
        p.setPen(QPen(QColor(150, 200, 255, 120), 1));
        p.drawEllipse(c, w * 0.31, w * 0.31);
        p.restore();
    } else {
        // Gloss on the upper part.
        p.save();
        p.setClipPath(shape);
        QLinearGradient gloss(0, 0, 0, h * 0.5);
        gloss.setColorAt(0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(0, 0, w, h * 0.5), gloss);
        p.restore();
        // The calm plate for the value.
        const QRectF plate = textBox.adjusted(q2 ? -5 : -2, q2 ? -4 : -2, q2 ? 5 : 2, q2 ? 4 : 2);
        QPainterPath pp;
        pp.addRoundedRect(plate, q2 ? 6 : 3, q2 ? 6 : 3);
        p.fillPath(pp, QColor(6, 8, 14, 215));
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.drawPath(pp);

        // The kind's sign, above and below the plate.
        auto sign = [&](QPointF c, double s, int which) {
            p.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.4, s * 0.26), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            switch (which) {
            case 2: { // main deck: a diamond pip
                QPainterPath d;
                d.moveTo(c + QPointF(0, -s * 0.6));
                d.lineTo(c + QPointF(s * 0.45, 0));
                d.lineTo(c + QPointF(0, s * 0.6));
                d.lineTo(c + QPointF(-s * 0.45, 0));
                d.closeSubpath();
                p.fillPath(d, QColor(255, 255, 255, 220));
                break;
            }
            case 3: // plus
                p.drawLine(c - QPointF(s / 2, 0), c + QPointF(s / 2, 0));
                p.drawLine(c - QPointF(0, s / 2), c + QPointF(0, s / 2));
                break;
            case 4: // minus
                p.drawLine(c - QPointF(s / 2, 0), c + QPointF(s / 2, 0));
                break;
            case 5:
            case 6: // plus over minus
                p.drawLine(c + QPointF(-s / 2, -s * 0.2), c + QPointF(s / 2, -s * 0.2));
                p.drawLine(c + QPointF(0, -s * 0.65), c + QPointF(0, s * 0.25));
                p.drawLine(c + QPointF(-s / 2, s * 0.6), c + QPointF(s / 2, s * 0.6));
                break;
            default: { // special: a star
                QPainterPath star;
                for (int i = 0; i < 10; ++i) {
                    const double a = -kPi / 2 + i * kPi / 5;
                    const double rr = (i % 2 ? 0.25 : 0.62) * s;
                    const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
                    if (i == 0)
                        star.moveTo(pt);
                    else
                        star.lineTo(pt);
                }
                star.closeSubpath();
                p.fillPath(star, QColor(255, 250, 220, 235));
                break;
            }
            }
        };
        const double s = q2 ? 14 : 8;
        if (q2) {
            sign(QPointF(w / 2.0, 15), s, kind);
            sign(QPointF(w / 2.0, 78), s * 1.25, kind);
            // small corner pips
            // The lower pip sits left: the collection's count badge takes the right corner.
            sign(QPointF(11, 11), 6, kind);
            sign(QPointF(11, h - 11), 6, kind);
        } else {
            sign(QPointF(w / 2.0, 9), s, kind);
            // Left of the count badge, which the collection shows at (22, 52).
            sign(QPointF(13, 53), s * 1.1, kind);
        }
    }
    // Rim: a bright inner line and a dark outer one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.drawPath(shape);
    const QColor rim = kind == 1 ? QColor(110, 150, 230) : (kind == 7 ? QColor(255, 225, 130) : top.lighter(150));
    p.setPen(QPen(alpha(rim, 200), 1));
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    if (q2) {
        p.setPen(QPen(alpha(kSage, 90), 1));
        p.drawRoundedRect(body.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
    }
    return img;
}

// ---------------------------------------------------------------- portraits

struct Face {
    QColor skin, hair, cloth, accent, backdrop, rim, eyes;
    double headW, headH, jaw, neck, shoulders;
    int hairStyle; // 0 bald, 1 short, 2 long, 3 crest, 4 bun, 5 hood, 6 helmet, 7 head-tails
    int collar;    // 0 round, 1 high, 2 armour, 3 robe
    bool beard, visor, scar, earring, droid, mark;
    double lightSide; // -1 left, +1 right
};

Face randomFace(int index)
{
    Rng r(3000 + std::uint64_t(index) * 7919);
    Face f;
    const QColor skins[] = {QColor(247, 214, 186), QColor(232, 190, 150), QColor(205, 150, 110), QColor(170, 115, 80),
                            QColor(120, 80, 55),   QColor(90, 60, 45),    QColor(160, 190, 210), QColor(140, 185, 130),
                            QColor(205, 160, 190), QColor(180, 180, 190), QColor(230, 200, 140)};
    const int alien = r.uni() < 0.28;
    f.skin = alien ? skins[6 + r.pick(5)] : skins[r.pick(6)];
    f.skin = mix(f.skin, QColor(128, 128, 128), r.range(0, 0.12));
    const QColor hairs[] = {QColor(30, 22, 18), QColor(70, 45, 25), QColor(140, 90, 40), QColor(200, 170, 110),
                            QColor(180, 180, 185), QColor(150, 40, 30), QColor(40, 60, 120), QColor(230, 230, 235)};
    f.hair = hairs[r.pick(8)];
    f.cloth = QColor::fromHsvF(float(r.uni()), float(r.range(0.35, 0.75)), float(r.range(0.3, 0.65)));
    f.accent = QColor::fromHsvF(float(r.uni()), float(r.range(0.5, 0.9)), float(r.range(0.7, 1.0)));
    f.backdrop = QColor::fromHsvF(float(r.uni()), float(r.range(0.3, 0.7)), float(r.range(0.22, 0.42)));
    f.rim = QColor::fromHsvF(float(r.uni()), float(r.range(0.3, 0.8)), 1.0f);
    const QColor eyes[] = {QColor(60, 90, 140), QColor(70, 110, 60), QColor(80, 55, 35), QColor(40, 40, 45),
                           QColor(150, 110, 40), QColor(120, 40, 140)};
    f.eyes = eyes[r.pick(6)];
    f.headW = r.range(30, 40);
    f.headH = r.range(40, 50);
    f.jaw = r.range(0.55, 0.95);
    f.neck = r.range(12, 20);
    f.shoulders = r.range(78, 96);
    f.hairStyle = r.pick(alien ? 8 : 7);
    f.collar = r.pick(4);
    f.beard = !alien && r.uni() < 0.22;
    f.visor = r.uni() < 0.08;
    f.scar = r.uni() < 0.12;
    f.earring = r.uni() < 0.2;
    f.droid = false;
    f.mark = alien && r.uni() < 0.5;
    f.lightSide = r.uni() < 0.5 ? -1 : 1;
    return f;
}

QImage portrait(const Face& f, std::uint64_t seed)
{
    const int w = 100, h = 154;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    Rng rng(seed);
    // Backdrop with soft light behind the head.
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, f.backdrop.lighter(130));
    bg.setColorAt(1, f.backdrop.darker(250));
    p.fillRect(img.rect(), bg);
    glow(p, QPointF(50 + f.lightSide * 14, 50), 62, f.rim, 70);
    for (int i = 0; i < 5; ++i) // bokeh
        glow(p, QPointF(rng.range(0, w), rng.range(0, 90)), rng.range(6, 16), f.rim, int(rng.range(20, 50)));

    const double cx = 50, headTop = 26;
    const QPointF headC(cx, headTop + f.headH / 2);
    const double shadeX = -f.lightSide;

    // Shoulders and clothing.
    const double shTop = headTop + f.headH + f.neck * 0.6;
    QPainterPath torso;
    torso.moveTo(cx - f.shoulders / 2, h + 2);
    torso.cubicTo(cx - f.shoulders / 2, shTop + 14, cx - 24, shTop, cx, shTop - 2);
    torso.cubicTo(cx + 24, shTop, cx + f.shoulders / 2, shTop + 14, cx + f.shoulders / 2, h + 2);
    torso.closeSubpath();
    QLinearGradient cg(cx - 50 * f.lightSide, 0, cx + 50 * f.lightSide, 0);
    cg.setColorAt(0, f.cloth.lighter(135));
    cg.setColorAt(1, f.cloth.darker(210));
    // neck (drawn before the clothes so the collar overlaps it)
    QPainterPath neck;
    neck.addRoundedRect(QRectF(cx - f.neck / 2 - 2, headTop + f.headH - 10, f.neck + 4, f.neck + 18), 5, 5);
    QLinearGradient ng(cx - 10, 0, cx + 10, 0);
    ng.setColorAt(0, (f.droid ? QColor(120, 125, 135) : f.skin).darker(f.lightSide < 0 ? 110 : 160));
    ng.setColorAt(1, (f.droid ? QColor(120, 125, 135) : f.skin).darker(f.lightSide < 0 ? 160 : 110));
    p.fillPath(neck, ng);
    p.fillPath(torso, cg);
    // collar / armour
    p.setPen(Qt::NoPen);
    switch (f.collar) {
    case 1: { // high collar
        QPainterPath c;
        c.moveTo(cx - 20, shTop + 2);
        c.lineTo(cx - 14, shTop - 12);
        c.lineTo(cx - 6, shTop + 12);
        c.lineTo(cx + 6, shTop + 12);
        c.lineTo(cx + 14, shTop - 12);
        c.lineTo(cx + 20, shTop + 2);
        c.lineTo(cx + 6, shTop + 22);
        c.lineTo(cx - 6, shTop + 22);
        c.closeSubpath();
        p.fillPath(c, f.cloth.darker(150));
        p.setPen(QPen(alpha(f.accent, 200), 1.2));
        p.drawPath(c);
        break;
    }
    case 2: { // shoulder plates
        for (int s : {-1, 1}) {
            QPainterPath plate;
            plate.addEllipse(QPointF(cx + s * (f.shoulders / 2 - 12), shTop + 18), 18, 11);
            QLinearGradient pg(0, shTop + 6, 0, shTop + 30);
            pg.setColorAt(0, QColor(200, 205, 215));
            pg.setColorAt(1, QColor(70, 75, 90));
            p.fillPath(plate, pg);
            p.setPen(QPen(alpha(f.accent, 180), 1));
            p.drawPath(plate);
        }
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(cx - 3, shTop + 14, 6, 40), alpha(f.accent, 160));
        break;
    }
    case 3: { // robe folds
        p.setPen(QPen(f.cloth.darker(170), 2));
        p.drawLine(QPointF(cx - 12, shTop + 4), QPointF(cx + 6, h));
        p.drawLine(QPointF(cx + 12, shTop + 4), QPointF(cx - 6, h));
        p.setPen(QPen(alpha(f.accent, 170), 1.4));
        p.drawLine(QPointF(cx - 12, shTop + 4), QPointF(cx + 6, h));
        break;
    }
    default: { // round neckline
        QPainterPath c;
        c.addEllipse(QPointF(cx, shTop + 2), 14, 7);
        p.fillPath(c, f.cloth.darker(160));
        p.setPen(QPen(alpha(f.accent, 150), 1.2));
        p.drawArc(QRectF(cx - 14, shTop - 5, 28, 14), 180 * 16, 180 * 16);
        break;
    }
    }

    // Hair behind the head (long hair, hood, head-tails).
    if (f.hairStyle == 2) {
        QPainterPath back;
        back.addRoundedRect(QRectF(cx - f.headW / 2 - 6, headTop + 4, f.headW + 12, f.headH + 22), 16, 16);
        p.fillPath(back, f.hair.darker(130));
    } else if (f.hairStyle == 5) {
        QPainterPath hood;
        hood.addEllipse(QPointF(cx, headTop + f.headH / 2 + 4), f.headW / 2 + 12, f.headH / 2 + 14);
        QLinearGradient hg(cx - 30, 0, cx + 30, 0);
        hg.setColorAt(0, f.cloth.darker(120));
        hg.setColorAt(1, f.cloth.darker(260));
        p.fillPath(hood, hg);
    } else if (f.hairStyle == 7) {
        for (int s : {-1, 1}) {
            QPainterPath tail;
            tail.moveTo(cx + s * f.headW * 0.3, headTop + 8);
            tail.cubicTo(cx + s * (f.headW * 0.8), headTop + 20, cx + s * (f.headW * 0.7), headTop + 70,
                         cx + s * (f.headW * 0.45), headTop + 95);
            tail.cubicTo(cx + s * (f.headW * 0.35), headTop + 70, cx + s * 4, headTop + 30, cx + s * f.headW * 0.1,
                         headTop + 14);
            tail.closeSubpath();
            QLinearGradient tg(0, headTop, 0, headTop + 95);
            tg.setColorAt(0, f.skin);
            tg.setColorAt(1, f.skin.darker(170));
            p.fillPath(tail, tg);
        }
    }

    // The head.
    QPainterPath head;
    const double hw = f.headW / 2, hh = f.headH / 2;
    head.moveTo(cx, headTop);
    head.cubicTo(cx + hw * 1.1, headTop, cx + hw, headTop + hh * 1.1, cx + hw * (0.55 + f.jaw * 0.4), headTop + hh * 1.55);
    head.cubicTo(cx + hw * 0.4, headTop + f.headH + 2, cx - hw * 0.4, headTop + f.headH + 2, cx - hw * (0.55 + f.jaw * 0.4),
                 headTop + hh * 1.55);
    head.cubicTo(cx - hw, headTop + hh * 1.1, cx - hw * 1.1, headTop, cx, headTop);
    const QColor skin = f.droid ? QColor(150, 158, 170) : f.skin;
    QRadialGradient sg(headC + QPointF(-shadeX * hw * 0.5, -hh * 0.3), f.headW * 0.9);
    sg.setColorAt(0, skin.lighter(118));
    sg.setColorAt(0.6, skin);
    sg.setColorAt(1, skin.darker(175));
    p.fillPath(head, sg);
    // rim light on the lit side
    p.save();
    p.setClipPath(head);
    p.setPen(QPen(alpha(f.rim, 70), 3));
    p.drawPath(head.translated(-f.lightSide * 2.2, 0));
    p.restore();
    // ears
    if (!f.droid && f.hairStyle != 5 && f.hairStyle != 6) {
        for (int s : {-1, 1}) {
            QPainterPath ear;
            ear.addEllipse(QPointF(cx + s * (hw + 1), headC.y() + 2), 3.5, 6.5);
            p.fillPath(ear, skin.darker(s == f.lightSide ? 105 : 150));
            if (f.earring && s == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(f.accent);
                p.drawEllipse(QPointF(cx + hw + 1.5, headC.y() + 9), 1.8, 1.8);
            }
        }
    }

    // Face features.
    const double eyeY = headC.y() + 1;
    const double eyeDx = f.headW * 0.2;
    if (f.droid) {
        // A visor band with two glowing lenses.
        QPainterPath band;
        band.addRoundedRect(QRectF(cx - hw + 3, eyeY - 6, f.headW - 6, 12), 5, 5);
        p.fillPath(band, QColor(25, 28, 36));
        for (int s : {-1, 1}) {
            glow(p, QPointF(cx + s * eyeDx, eyeY), 9, QColor(255, 90, 40), 160);
            p.setBrush(QColor(255, 200, 120));
            p.drawEllipse(QPointF(cx + s * eyeDx, eyeY), 2.2, 2.2);
        }
        p.setPen(QPen(QColor(60, 64, 76), 1));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(cx - 7 + i * 4.5, eyeY + 12), QPointF(cx - 7 + i * 4.5, eyeY + 18));
        // antenna
        p.setPen(QPen(QColor(170, 175, 185), 1.5));
        p.drawLine(QPointF(cx + hw * 0.5, headTop + 4), QPointF(cx + hw * 0.7, headTop - 10));
        glow(p, QPointF(cx + hw * 0.7, headTop - 10), 5, QColor(255, 90, 40), 200);
    } else if (f.visor) {
        QPainterPath band;
        band.addRoundedRect(QRectF(cx - hw + 2, eyeY - 5, f.headW - 4, 10), 4, 4);
        QLinearGradient vg(cx - hw, 0, cx + hw, 0);
        vg.setColorAt(0, alpha(f.accent.darker(150), 230));
        vg.setColorAt(0.5, alpha(f.accent.lighter(140), 230));
        vg.setColorAt(1, alpha(f.accent.darker(150), 230));
        p.fillPath(band, vg);
    } else {
        for (int s : {-1, 1}) {
            const QPointF e(cx + s * eyeDx, eyeY);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 245, 240));
            p.drawEllipse(e, 3.6, 2.2);
            p.setBrush(f.mark ? f.accent : f.eyes);
            p.drawEllipse(e + QPointF(0.3 * f.lightSide, 0), 1.8, 1.9);
            p.setBrush(QColor(15, 15, 20));
            p.drawEllipse(e + QPointF(0.3 * f.lightSide, 0), 0.8, 0.8);
            // brow
            p.setPen(QPen(f.hair.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(e + QPointF(-4, -4.5 - s * 0.3), e + QPointF(4, -5 + s * 0.3));
        }
    }
    if (!f.droid) {
        // nose and mouth
        p.setPen(QPen(skin.darker(160), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + shadeX * 1.5, eyeY + 3), QPointF(cx + shadeX * 2.5, eyeY + 10));
        p.drawLine(QPointF(cx + shadeX * 2.5, eyeY + 10), QPointF(cx - shadeX * 0.5, eyeY + 11));
        p.setPen(QPen(skin.darker(185), 1.4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath mouth;
        const double my = eyeY + 16.5;
        mouth.moveTo(cx - 5, my);
        mouth.quadTo(cx, my + 1.8, cx + 5, my);
        p.drawPath(mouth);
        if (f.beard) {
            QPainterPath b;
            b.moveTo(cx - hw * 0.75, eyeY + 8);
            b.quadTo(cx - hw * 0.6, headTop + f.headH + 8, cx, headTop + f.headH + 6);
            b.quadTo(cx + hw * 0.6, headTop + f.headH + 8, cx + hw * 0.75, eyeY + 8);
            b.quadTo(cx, eyeY + 22, cx - hw * 0.75, eyeY + 8);
            p.fillPath(b, alpha(f.hair, 235));
        }
        if (f.scar) {
            p.setPen(QPen(skin.darker(135), 1.2));
            p.drawLine(QPointF(cx + eyeDx - 2, eyeY - 9), QPointF(cx + eyeDx + 4, eyeY + 7));
        }
        if (f.mark) {
            p.setPen(Qt::NoPen);
            p.setBrush(alpha(f.accent, 170));
            p.drawEllipse(QPointF(cx, headTop + 9), 2.2, 2.2);
            p.drawEllipse(QPointF(cx - 5, headTop + 11), 1.4, 1.4);
            p.drawEllipse(QPointF(cx + 5, headTop + 11), 1.4, 1.4);
        }
    }

    // Hair and headgear on top.
    switch (f.hairStyle) {
    case 1:
    case 2: { // short cap of hair / long hair's top
        QPainterPath cap;
        cap.moveTo(cx - hw - 1, headC.y() - 2);
        cap.cubicTo(cx - hw - 2, headTop - 8, cx + hw + 2, headTop - 8, cx + hw + 1, headC.y() - 2);
        cap.cubicTo(cx + hw * 0.6, headTop + 6, cx - hw * 0.2, headTop + 10, cx - hw - 1, headC.y() - 2);
        QLinearGradient hg(0, headTop - 8, 0, headC.y());
        hg.setColorAt(0, f.hair.lighter(140));
        hg.setColorAt(1, f.hair.darker(120));
        p.fillPath(cap, hg);
        break;
    }
    case 3: { // crest
        QPainterPath crest;
        crest.moveTo(cx - 5, headTop + 6);
        crest.cubicTo(cx - 6, headTop - 14, cx + 6, headTop - 14, cx + 5, headTop + 6);
        crest.closeSubpath();
        p.fillPath(crest, f.hair.lighter(120));
        break;
    }
    case 4: { // bun
        p.setPen(Qt::NoPen);
        p.setBrush(f.hair);
        p.drawEllipse(QPointF(cx, headTop - 4), 8, 7);
        QPainterPath cap;
        cap.moveTo(cx - hw, headC.y() - 4);
        cap.cubicTo(cx - hw, headTop - 4, cx + hw, headTop - 4, cx + hw, headC.y() - 4);
        cap.quadTo(cx, headTop + 4, cx - hw, headC.y() - 4);
        p.fillPath(cap, f.hair.darker(110));
        break;
    }
    case 5: { // hood's front edge
        p.setPen(QPen(f.cloth.darker(180), 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - hw - 6, headTop - 8, f.headW + 12, f.headH + 20), 20 * 16, 140 * 16);
        break;
    }
    case 6: { // helmet
        QPainterPath helm;
        helm.moveTo(cx - hw - 3, headC.y() + 2);
        helm.cubicTo(cx - hw - 4, headTop - 10, cx + hw + 4, headTop - 10, cx + hw + 3, headC.y() + 2);
        helm.lineTo(cx + hw - 2, headC.y() - 6);
        helm.quadTo(cx, headTop + 2, cx - hw + 2, headC.y() - 6);
        helm.closeSubpath();
        QLinearGradient hg(cx - hw, 0, cx + hw, 0);
        hg.setColorAt(0, QColor(210, 215, 225));
        hg.setColorAt(1, QColor(60, 66, 80));
        p.fillPath(helm, hg);
        p.setPen(QPen(alpha(f.accent, 220), 1.5));
        p.drawLine(QPointF(cx, headTop - 6), QPointF(cx, headTop + 8));
        break;
    }
    default:
        break;
    }

    // A soft vignette and a thin frame.
    vignette(p, QRectF(0, 0, w, h), 0.45);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

// The campaign opponents, the default portrait and the special opponent
// have looks of their own; the chooser's cells vary by seed.
Face designedFace(int index)
{
    Face f = randomFace(index);
    switch (index) {
    case 1: // Lucky Brannet: a grinning spacer with a cap of red hair
        f.skin = QColor(236, 196, 160);
        f.hair = QColor(170, 70, 30);
        f.hairStyle = 1;
        f.cloth = QColor(110, 80, 50);
        f.collar = 1;
        f.beard = true;
        f.visor = false;
        f.scar = false;
        f.mark = false;
        f.backdrop = QColor(40, 70, 110);
        f.rim = QColor(255, 190, 120);
        break;
    case 2: // Ferrano: sleek, dark-haired, high collar
        f.skin = QColor(200, 150, 110);
        f.hair = QColor(25, 20, 18);
        f.hairStyle = 2;
        f.cloth = QColor(90, 20, 40);
        f.collar = 1;
        f.beard = false;
        f.visor = false;
        f.mark = false;
        f.accent = QColor(230, 190, 80);
        f.backdrop = QColor(60, 25, 45);
        f.rim = QColor(255, 120, 160);
        break;
    case 3: // Vel'ith: blue skin and head-tails
        f.skin = QColor(120, 170, 210);
        f.hairStyle = 7;
        f.cloth = QColor(30, 60, 90);
        f.collar = 3;
        f.beard = false;
        f.visor = false;
        f.mark = true;
        f.accent = QColor(120, 255, 220);
        f.backdrop = QColor(20, 50, 70);
        f.rim = QColor(140, 255, 240);
        break;
    case 4: // Thrumbo: broad, green, armoured
        f.skin = QColor(120, 160, 90);
        f.headW = 44;
        f.headH = 44;
        f.jaw = 1.0;
        f.neck = 24;
        f.shoulders = 100;
        f.hairStyle = 0;
        f.collar = 2;
        f.beard = false;
        f.visor = false;
        f.mark = true;
        f.accent = QColor(255, 170, 60);
        f.backdrop = QColor(50, 60, 30);
        f.rim = QColor(220, 255, 140);
        break;
    case 5: // Teso Mirran: the hooded master
        f.skin = QColor(215, 175, 140);
        f.hair = QColor(210, 210, 215);
        f.hairStyle = 5;
        f.beard = true;
        f.cloth = QColor(70, 60, 90);
        f.collar = 3;
        f.visor = false;
        f.mark = false;
        f.accent = QColor(230, 200, 120);
        f.backdrop = QColor(35, 28, 55);
        f.rim = QColor(200, 170, 255);
        break;
    case 7: // the default player: calm, neutral
        f.skin = QColor(225, 185, 150);
        f.hair = QColor(70, 45, 25);
        f.hairStyle = 1;
        f.cloth = QColor(40, 80, 130);
        f.collar = 0;
        f.beard = false;
        f.visor = false;
        f.scar = false;
        f.mark = false;
        f.accent = kAzure;
        f.backdrop = QColor(20, 45, 80);
        f.rim = QColor(120, 200, 255);
        break;
    case 45: // V5-D8: a droid
        f.droid = true;
        f.hairStyle = 0;
        f.collar = 2;
        f.headW = 38;
        f.headH = 44;
        f.jaw = 0.9;
        f.cloth = QColor(70, 75, 90);
        f.accent = QColor(255, 120, 60);
        f.backdrop = QColor(45, 20, 15);
        f.rim = QColor(255, 130, 80);
        f.beard = f.visor = f.scar = f.earring = f.mark = false;
        break;
    default:
        break;
    }
    return f;
}

// ---------------------------------------------------------------- title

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

constexpr int kLineW = 384; // the rule's length; (kTitleW - kLineW) is even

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

// ---------------------------------------------------------------- table pieces

// Turn lights: a chevron lamp pointing to the side whose turn it is.
QImage turnLight(bool q2, bool right, bool lit)
{
    const int s = q2 ? 36 : 26;
    QImage img = canvas(s, s);
    QPainter p(&img);
    setup(p);
    const QColor c = q2 ? kTeal : kAzure;
    const QPointF centre(s / 2.0, s / 2.0);
    // bezel
    QRadialGradient bez(centre, s / 2.0);
    bez.setColorAt(0.0, q2 ? QColor(40, 32, 18) : QColor(8, 14, 26));
    bez.setColorAt(0.78, q2 ? QColor(30, 24, 12) : QColor(5, 9, 18));
    bez.setColorAt(0.86, q2 ? kOlive.lighter(150) : QColor(40, 80, 120));
    bez.setColorAt(1.0, alpha(q2 ? kOlive : QColor(40, 80, 120), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bez);
    p.drawEllipse(centre, s / 2.0 - 0.5, s / 2.0 - 0.5);
    if (lit)
        glow(p, centre, s * 0.42, c, 150);
    // chevron
    QPainterPath chev;
    const double a = s * 0.2;
    const double dir = right ? 1 : -1;
    chev.moveTo(centre + QPointF(-dir * a * 0.6, -a));
    chev.lineTo(centre + QPointF(dir * a * 0.7, 0));
    chev.lineTo(centre + QPointF(-dir * a * 0.6, a));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? mix(c, Qt::white, 0.6) : alpha(c.darker(220), 255), s * 0.11, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(chev);
    if (lit) {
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
    p.drawText(r.adjusted(0, -1, 0, 0), Qt::AlignCenter, QString(QChar(0x00B1)));
    return img;
}

QImage toggleValue(bool q2, bool hot)
{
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
    p.setPen(QPen(alpha(q2 ? line : kAzure, 220), 1));
    p.drawPath(shape);
    p.setPen(line);
    if (q2) {
        p.setFont(font(12, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("1/2"));
    } else {
        p.setFont(font(8, QFont::Bold));
        p.drawText(QRectF(0, 0, 8, 9), Qt::AlignCenter, QStringLiteral("1"));
        p.drawText(QRectF(6, 5, 8, 9), Qt::AlignCenter, QStringLiteral("2"));
    }
    return img;
}

QImage footer(bool value)
{
    const int w = 96, h = 16;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 7, 7);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(60, 46, 22));
    g.setColorAt(1, QColor(30, 22, 10));
    p.fillPath(shape, g);
    p.setPen(QPen(alpha(kSage, 150), 1));
    p.drawPath(shape);
    p.setFont(font(10, QFont::Normal, 1.5));
    p.setPen(kSage);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, value ? QStringLiteral("FLIP 1 / 2") : QStringLiteral("FLIP SIGN"));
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
    const double r = s * 0.36;
    d.moveTo(c + QPointF(0, -r));
    d.lineTo(c + QPointF(r, 0));
    d.lineTo(c + QPointF(0, r));
    d.lineTo(c + QPointF(-r, 0));
    d.closeSubpath();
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

} // namespace

std::vector<Picture> DrawAllPictures()
{
    std::vector<Picture> v;
    auto add = [&](int id, QImage img, const QString& t) { v.push_back({id, std::move(img), t}); };
    add(101, menuBackground(), "main menu");
    add(102, campaignBackground(), "campaign ladder");
    add(103, lobbyBackground(), "lobby");
    add(104, cardsPanel(false), "card screen Q1");
    add(105, tablePanel(false), "game table Q1");
    add(106, cardsPanel(true), "card screen Q2");
    add(107, tablePanel(true), "game table Q2");
    for (int s = 0; s < 2; ++s)
        for (int k = 1; k <= 7; ++k)
            add(200 + 20 * s + k, cardFace(s == 1, k), "card face");
    for (int i : {1, 2, 3, 4, 5, 7})
        add(300 + i, portrait(designedFace(i), 300 + i), "portrait");
    for (int i = 10; i <= 65; ++i)
        add(300 + i, portrait(designedFace(i), 300 + i), "portrait");
    add(400, titlePicture(), "title");
    add(401, fadeText(0), "title text");
    add(402, fadeText(1), "title text");
    add(403, fadeLine(0), "title line");
    add(404, fadeLine(1), "title line");
    add(450, turnLight(false, false, false), "turn light");
    add(451, turnLight(true, false, false), "turn light");
    add(452, turnLight(false, true, false), "right turn light");
    add(453, turnLight(true, true, false), "right turn light");
    add(454, turnLight(false, false, true), "turn light lit");
    add(455, turnLight(true, false, true), "turn light lit");
    add(456, turnLight(false, true, true), "right turn light lit");
    add(457, turnLight(true, true, true), "right turn light lit");
    add(458, footer(false), "sign footer");
    add(459, toggle(false, false, false), "sign flip");
    add(460, toggle(true, false, false), "sign flip");
    add(461, toggle(true, false, true), "sign flip on");
    add(462, footer(true), "value footer");
    add(463, toggleValue(false, false), "value flip");
    add(464, toggleValue(true, false), "value flip");
    add(465, toggleValue(true, true), "value flip on");
    add(466, setMark(false), "set mark");
    add(467, setMark(true), "set mark");
    return v;
}
