// The card faces: 201-207 in style Q1 and 221-227 in style Q2, one per
// card kind.
#include "ArtKit.h"
#include "ArtPictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {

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

} // namespace art
