// The portraits: the campaign opponents 301-305, the default portrait 307
// and the chooser's cells 310-365 (345 also the special opponent).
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

// Paints head-and-shoulders portraits of 100 by 154 pixels from a plain set of traits. An index
// first seeds a random set of traits, some indexes then have part of it overwritten by hand, and
// the result goes to one painting function that turns it into layers from back to front. Besides
// the traits, that function receives only a second seed, used for the blurred background lights.
// Because the overwriting starts from the random set, a change to the random step can show in the
// hand-set faces too. Later layers cover earlier ones, so the order of painting is part of the
// look.
struct Face {
    QColor skin, hair, cloth, accent, backdrop, rim, eyes;
    // Sizes are in pixels except jaw, which scales how far the jaw corners stand out from the
    // middle of the head.
    double headW, headH, jaw, neck, shoulders;
    int hairStyle; // 0 bald, 1 short, 2 long, 3 crest, 4 bun, 5 hood, 6 helmet, 7 head-tails
    int collar;    // 0 round, 1 high, 2 armour, 3 robe
    // droid outranks visor, and either one replaces the painted eyes and brows.
    bool beard, visor, scar, earring, droid, mark;
    double lightSide; // -1 left, +1 right
};

// All traits come from one generator, so the order of the calls is part of the result: adding,
// removing or moving a draw changes the traits drawn after it, and with them the existing
// portraits.
Face randomFace(int index)
{
    // The index is widened before it is multiplied, so the product is not computed in int. Index
    // 45 gives 3000 + 45 * 7919 = 359355.
    Rng r(3000 + std::uint64_t(index) * 7919);
    // The numbers and flags of Face have no defaults, so each must be assigned here before the
    // face is returned.
    Face f;
    const QColor skins[] = {QColor(247, 214, 186), QColor(232, 190, 150), QColor(205, 150, 110), QColor(170, 115, 80),
                            QColor(120, 80, 55),   QColor(90, 60, 45),    QColor(160, 190, 210), QColor(140, 185, 130),
                            QColor(205, 160, 190), QColor(180, 180, 190), QColor(230, 200, 140)};
    const int alien = r.uni() < 0.28;
    // The table is split by position: the first six colours serve ordinary faces and the last five
    // aliens, since 6 + pick(5) covers indexes 6 to 10. A colour inserted in the middle would move
    // that border.
    f.skin = alien ? skins[6 + r.pick(5)] : skins[r.pick(6)];
    f.skin = mix(f.skin, QColor(128, 128, 128), r.range(0, 0.12));
    const QColor hairs[] = {QColor(30, 22, 18), QColor(70, 45, 25), QColor(140, 90, 40), QColor(200, 170, 110),
                            QColor(180, 180, 185), QColor(150, 40, 30), QColor(40, 60, 120), QColor(230, 230, 235)};
    f.hair = hairs[r.pick(8)];
    f.cloth = QColor::fromHsvF(float(r.uni()), float(r.range(0.35, 0.75)), float(r.range(0.3, 0.65)));
    f.accent = QColor::fromHsvF(float(r.uni()), float(r.range(0.5, 0.9)), float(r.range(0.7, 1.0)));
    // The brightness stays between 0.22 and 0.42 so the backdrop remains dark behind the head,
    // while the rim colour gets full brightness because it is used as light.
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
    // Aliens pick from styles 0 to 7, others from 0 to 6, so a random face has head-tails only
    // when it is an alien.
    f.hairStyle = r.pick(alien ? 8 : 7);
    f.collar = r.pick(4);
    // The && skips the draw for an alien, and the one for mark below is skipped for everybody
    // else. Visor, scar and earring therefore read the sequence one draw earlier for aliens.
    f.beard = !alien && r.uni() < 0.22;
    f.visor = r.uni() < 0.08;
    f.scar = r.uni() < 0.12;
    f.earring = r.uni() < 0.2;
    f.droid = false;
    f.mark = alien && r.uni() < 0.5;
    // Must be exactly -1 or +1: portrait uses it as a sign on offsets and compares it for equality
    // when shading the ears.
    f.lightSide = r.uni() < 0.5 ? -1 : 1;
    return f;
}

// The head hangs from two fixed numbers, the centre line x = 50 and the top y = 26; the other
// parts of the figure are placed from these and the sizes in the face. A longer head or neck thus
// pushes the shoulders down, while the canvas stays the same.
QImage portrait(const Face& f, std::uint64_t seed)
{
    const int w = 100, h = 154;
    QImage img = canvas(w, h);
    QPainter p(&img);
    setup(p);
    // Used for the five blurred lights only; the face itself was settled by its own seed.
    Rng rng(seed);
    // Backdrop with soft light behind the head.
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, f.backdrop.lighter(130));
    bg.setColorAt(1, f.backdrop.darker(250));
    p.fillRect(img.rect(), bg);
    // The glow sits towards the lit side: x = 64 for a lightSide of +1, x = 36 for -1.
    glow(p, QPointF(50 + f.lightSide * 14, 50), 62, f.rim, 70);
    for (int i = 0; i < 5; ++i) // bokeh
        glow(p, QPointF(rng.range(0, w), rng.range(0, 90)), rng.range(6, 16), f.rim, int(rng.range(20, 50)));

    const double cx = 50, headTop = 26;
    const QPointF headC(cx, headTop + f.headH / 2);
    // Points away from the light, for the nose, and is negated again for the bright spot on the
    // skin.
    const double shadeX = -f.lightSide;

    // Shoulders and clothing.
    const double shTop = headTop + f.headH + f.neck * 0.6;
    QPainterPath torso;
    // The outline starts and ends two pixels below the canvas, so its closing edge is never seen.
    // A shoulder width of 100 reaches from border to border.
    torso.moveTo(cx - f.shoulders / 2, h + 2);
    torso.cubicTo(cx - f.shoulders / 2, shTop + 14, cx - 24, shTop, cx, shTop - 2);
    torso.cubicTo(cx + 24, shTop, cx + f.shoulders / 2, shTop + 14, cx + f.shoulders / 2, h + 2);
    torso.closeSubpath();
    QLinearGradient cg(cx - 50 * f.lightSide, 0, cx + 50 * f.lightSide, 0);
    cg.setColorAt(0, f.cloth.lighter(135));
    cg.setColorAt(1, f.cloth.darker(210));
    // neck (drawn before the clothes so the collar overlaps it)
    QPainterPath neck;
    // Begins 10 pixels above the chin and runs well under the clothes, so no gap opens at either
    // end. With a neck of 16 it ends 24 below the chin, while the collar line lies at 9.6.
    neck.addRoundedRect(QRectF(cx - f.neck / 2 - 2, headTop + f.headH - 10, f.neck + 4, f.neck + 18), 5, 5);
    QLinearGradient ng(cx - 10, 0, cx + 10, 0);
    // The lit side is darkened less: a factor of 110 against 160 on the far side. The two stops
    // swap with lightSide.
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
        // The two folds start 12 pixels either side of the middle and end 6 pixels past it, so
        // they cross two thirds of the way down. The accent line retraces one of them at 1.4 over
        // 2, leaving a thin dark edge.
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
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 180 and sweeping 180 traces the lower half, on the same ellipse that was
        // filled above.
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
        // Reaches 12 pixels beyond the head at each side, and from 10 above its top to 18 below
        // the chin.
        hood.addEllipse(QPointF(cx, headTop + f.headH / 2 + 4), f.headW / 2 + 12, f.headH / 2 + 14);
        QLinearGradient hg(cx - 30, 0, cx + 30, 0);
        hg.setColorAt(0, f.cloth.darker(120));
        hg.setColorAt(1, f.cloth.darker(260));
        p.fillPath(hood, hg);
    } else if (f.hairStyle == 7) {
        for (int s : {-1, 1}) {
            QPainterPath tail;
            // The sign s mirrors one outline to both sides. The first curve runs down the outer
            // edge to a tip 95 pixels below the head's top, the second returns along the inner
            // edge.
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
    // The jaw corners stand at 0.55 + jaw * 0.4 of the half-width: 0.77 for a jaw of 0.55, 0.95
    // for a jaw of 1.0. The chin's control points lie below headH, but the curve stops short of
    // them: a head 44 high ends about 43 below its top.
    head.cubicTo(cx + hw * 1.1, headTop, cx + hw, headTop + hh * 1.1, cx + hw * (0.55 + f.jaw * 0.4), headTop + hh * 1.55);
    head.cubicTo(cx + hw * 0.4, headTop + f.headH + 2, cx - hw * 0.4, headTop + f.headH + 2, cx - hw * (0.55 + f.jaw * 0.4),
                 headTop + hh * 1.55);
    head.cubicTo(cx - hw, headTop + hh * 1.1, cx - hw * 1.1, headTop, cx, headTop);
    // From here on skin stands for the metal grey on a droid, so head shading needs no further
    // test.
    const QColor skin = f.droid ? QColor(150, 158, 170) : f.skin;
    // The bright centre is moved a quarter of the head's width towards the light and a little
    // upwards, which leaves the far cheek in the dark outer stop.
    QRadialGradient sg(headC + QPointF(-shadeX * hw * 0.5, -hh * 0.3), f.headW * 0.9);
    sg.setColorAt(0, skin.lighter(118));
    sg.setColorAt(0.6, skin);
    sg.setColorAt(1, skin.darker(175));
    p.fillPath(head, sg);
    // rim light on the lit side
    p.save();
    p.setClipPath(head);
    p.setPen(QPen(alpha(f.rim, 70), 3));
    // Shifting the outline 2.2 pixels away from the light brings its lit edge inside the clip. The
    // opposite edge moves outside, beyond the 1.5 pixels of half pen width, and is cut off.
    p.drawPath(head.translated(-f.lightSide * 2.2, 0));
    p.restore();
    // ears
    if (!f.droid && f.hairStyle != 5 && f.hairStyle != 6) {
        for (int s : {-1, 1}) {
            QPainterPath ear;
            ear.addEllipse(QPointF(cx + s * (hw + 1), headC.y() + 2), 3.5, 6.5);
            p.fillPath(ear, skin.darker(s == f.lightSide ? 105 : 150));
            // Only the ear on the right of the picture carries the ring. Being inside the ear
            // loop, it is also left out under a hood or helmet and on a droid.
            if (f.earring && s == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(f.accent);
                p.drawEllipse(QPointF(cx + hw + 1.5, headC.y() + 9), 1.8, 1.8);
            }
        }
    }

    // Face features.
    const double eyeY = headC.y() + 1;
    // Shared by eyes, droid lenses and scar, so these stay aligned: a head 40 wide has its eyes at
    // x = 42 and 58.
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
            // A marked face takes the accent colour for its irises instead of its eye colour.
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
        // The bridge line leans to the side away from the light, so it reads as the nose's shadow.
        p.drawLine(QPointF(cx + shadeX * 1.5, eyeY + 3), QPointF(cx + shadeX * 2.5, eyeY + 10));
        p.drawLine(QPointF(cx + shadeX * 2.5, eyeY + 10), QPointF(cx - shadeX * 0.5, eyeY + 11));
        p.setPen(QPen(skin.darker(185), 1.4, Qt::SolidLine, Qt::RoundCap));
        QPainterPath mouth;
        const double my = eyeY + 16.5;
        mouth.moveTo(cx - 5, my);
        // A quadratic curve reaches half of its control offset, so the mouth sags by 0.9 pixels in
        // the middle.
        mouth.quadTo(cx, my + 1.8, cx + 5, my);
        p.drawPath(mouth);
        if (f.beard) {
            QPainterPath b;
            // Painted after the mouth. The upper edge dips to eyeY + 15 at the centre, just above
            // the mouth at eyeY + 16.5, and the alpha of 235 lets a trace of it through.
            b.moveTo(cx - hw * 0.75, eyeY + 8);
            b.quadTo(cx - hw * 0.6, headTop + f.headH + 8, cx, headTop + f.headH + 6);
            b.quadTo(cx + hw * 0.6, headTop + f.headH + 8, cx + hw * 0.75, eyeY + 8);
            b.quadTo(cx, eyeY + 22, cx - hw * 0.75, eyeY + 8);
            p.fillPath(b, alpha(f.hair, 235));
        }
        if (f.scar) {
            // Runs from above the right eye to below it, and comes after the eyes so that it
            // crosses them.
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
        // The control points are higher than the hair gets: for a head 44 high the crown peaks
        // about one pixel above the skull. The lower edge has uneven control points, which makes
        // the fringe lopsided.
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
        // The knot goes first so that the cap drawn next overlaps its lower part.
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
        // Sweeps from 20 to 160 degrees, the upper arc only, so the edge frames the brow and
        // leaves the cheeks free.
        p.drawArc(QRectF(cx - hw - 6, headTop - 8, f.headW + 12, f.headH + 20), 20 * 16, 140 * 16);
        break;
    }
    case 6: { // helmet
        QPainterPath helm;
        helm.moveTo(cx - hw - 3, headC.y() + 2);
        helm.cubicTo(cx - hw - 4, headTop - 10, cx + hw + 4, headTop - 10, cx + hw + 3, headC.y() + 2);
        helm.lineTo(cx + hw - 2, headC.y() - 6);
        // The lower edge arches up over the forehead; on a head 44 high its middle lies 14 pixels
        // above the eye line.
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
    // Bald heads and head-tails need nothing on top.
    default:
        break;
    }

    // A soft vignette and a thin frame.
    vignette(p, QRectF(0, 0, w, h), 0.45);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    // Without this, drawRect would also fill the frame with whatever brush was set last and could
    // hide the portrait.
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel pen exactly on the outermost pixels instead of
    // spreading it over two.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

// The campaign opponents, the default portrait and the special opponent
// have looks of their own; the chooser's cells vary by seed.
Face designedFace(int index)
{
    // Whatever a case does not set keeps its seeded value. Case 1, for example, still has a random
    // accent, head size, eye colour and light side, so changing randomFace alters this face as
    // well.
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
        // With head-tails, the hair colour is left seeded and shows only in the brows.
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
        // These sizes go past the random ranges, where the head is at most 40 wide and the
        // shoulders at most 96.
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
        // Under the hood this colours only the beard and brows; the hood itself takes the cloth
        // colour.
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
        // Makes portrait swap skin for metal and eyes for lenses, and skip ears, nose and mouth.
        // The seeded skin, hair and eye colours then go unused.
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

} // namespace

// The index feeds two seeds, one for the looks and this one for the background lights: index 45
// uses 345 here. There is no range check; an index without a case of its own simply gets its
// random face.
QImage portraitPicture(int index) { return portrait(designedFace(index), 300 + std::uint64_t(index)); }

} // namespace art
