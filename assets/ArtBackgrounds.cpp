// The backgrounds and panels: main menu 101, campaign ladder 102, lobby 103,
// card screen panels 104 (Q1) and 106 (Q2), game table panels 105 (Q1) and
// 107 (Q2).
#include "ArtKit.h"
#include "ArtPictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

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

} // namespace art
