/*
 * Paints the background of the game table, either from a supplied picture or, without one, as a
 * gradient with wells, divide and frame placed by tablelayout. The widget's own painting and
 * Underlay share one routine, so an image cut from the table matches what is on screen. Changing
 * the picture or adding a plate only stores state and asks for a repaint.
 */
#include "match/TablePanel.h"

#include "match/TableLayout.h"

#include <QPainter>
#include <QPainterPath>

TablePanel::TablePanel(int style, QWidget* parent) : QWidget(parent), m_style(style)
{
    resize(PanelSize(style));
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would not be
    // emitted for plain hovering.
    setMouseTracking(true);
}

QSize TablePanel::PanelSize(int style) { return style == 1 ? QSize(1024, 680) : QSize(790, 500); }

void TablePanel::setPicture(const QImage& img)
{
    m_picture = img;
    // The scaled copy is checked by size alone, so it must be dropped here or the old picture
    // would go on showing. A null picture keeps the panel's size and brings back the drawn table.
    m_scaled = QImage();
    if (!img.isNull())
        resize(img.size());
    update();
}

namespace {

struct Palette {
    QColor edge, glow, well, wellEdge;
};

Palette paletteOf(int style)
{
    if (style == 1)
        return {QColor(102, 77, 0), QColor(180, 180, 160, 60), QColor(0, 0, 0, 120), QColor(102, 77, 0, 200)};
    return {QColor(0, 169, 251), QColor(0, 169, 251, 50), QColor(0, 6, 18, 150), QColor(0, 169, 251, 150)};
}

// Strokes one path twice, a wide translucent glow under a thin edge. The painter's brush must be
// empty, as drawPath would fill with it too.
void well(QPainter& p, const QRectF& r, const Palette& pal, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, pal.well);
    p.setPen(QPen(pal.glow, 3));
    p.drawPath(path);
    p.setPen(QPen(pal.wellEdge, 1));
    p.drawPath(path);
}

} // namespace

void TablePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintTable(p);
}

QImage TablePanel::Underlay(const QRect& r)
{
    // At least 1 by 1, since a painter cannot work on a null image.
    QImage img(r.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Moves the corner of r to the image's origin, so paintTable can keep using panel coordinates.
    p.translate(-r.topLeft());
    paintTable(p);
    return img;
}

void TablePanel::paintTable(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_picture.isNull()) {
        // The table picture carries the wells, mark sockets and frame. It is
        // made at the panel's size; a scaled copy only for any other size.
        if (m_picture.size() == size()) {
            m_scaled = QImage();
            p.drawImage(0, 0, m_picture);
        } else {
            // Smooth scaling is costly, so it is repeated only when the panel's size has changed.
            if (m_scaled.size() != size())
                m_scaled = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawImage(0, 0, m_scaled);
        }
        for (const QRect& r : m_plates) {
            QPainterPath path;
            // Each plate reaches 3 pixels past its rectangle on every side: 40 by 20 is painted as
            // 46 by 26.
            path.addRoundedRect(QRectF(r).adjusted(-3, -3, 3, 3), 4, 4);
            p.fillPath(path, QColor(0, 0, 0, 170));
        }
        return;
    }
    // Without a picture: a gradient with the wells drawn here.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_style == 1 ? QColor(52, 44, 22) : QColor(8, 16, 34));
    g.setColorAt(1, m_style == 1 ? QColor(18, 14, 6) : QColor(0, 2, 10));
    p.fillRect(rect(), g);
    for (const QRect& r : m_plates) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(-3, -3, 3, 3), 4, 4);
        p.fillPath(path, QColor(0, 0, 0, 170));
    }
    const Palette pal = paletteOf(m_style);
    const QSize card = tablelayout::CardSize(m_style);
    const qreal pad = m_style == 1 ? 8 : 5;

    // The two table rows: three by three cards.
    for (bool opp : {false, true}) {
        double l1 = 0, t1 = 0, l9 = 0, t9 = 0;
        tablelayout::CardPosition(m_style, 1, 1, opp, l1);
        tablelayout::CardPosition(m_style, 2, 1, opp, t1);
        tablelayout::CardPosition(m_style, 1, 9, opp, l9);
        tablelayout::CardPosition(m_style, 2, 9, opp, t9);
        // Cards 1 and 9 are opposite corners of the block. In style 0 their left edges lie two
        // columns, 107.4, apart, so the well is 107.4 plus a card's width plus 10 wide.
        well(p, QRectF(l1 - pad, t1 - pad, l9 + card.width() - l1 + 2 * pad, t9 + card.height() - t1 + 2 * pad), pal,
             m_style == 1 ? 10 : 6);
        // The hands.
        const QPoint h1 = tablelayout::HandPosition(m_style, 1, opp);
        const QPoint h4 = tablelayout::HandPosition(m_style, 4, opp);
        well(p, QRectF(h1.x() - pad, h1.y() - pad, h4.x() + card.width() - h1.x() + 2 * pad, card.height() + 2 * pad),
             pal, m_style == 1 ? 10 : 6);
    }
    // The divide between the two sides.
    const qreal mid = width() / 2.0;
    // The gradient starts 20 pixels beyond each end of the line, so the ends are faint but not
    // wholly invisible.
    QLinearGradient line(0, 40, 0, height() - 40);
    line.setColorAt(0, Qt::transparent);
    line.setColorAt(0.5, pal.edge);
    line.setColorAt(1, Qt::transparent);
    p.setPen(QPen(QBrush(line), 1));
    p.drawLine(QPointF(mid, 60), QPointF(mid, height() - 60));
    // The outer frame.
    p.setPen(QPen(pal.glow, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
    p.setPen(QPen(pal.edge, 1));
    // The half pixel centres the thin pen on a pixel row, which keeps the edge sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 14, 14);
}

void TablePanel::addPlate(const QRect& r)
{
    m_plates << r;
    update();
}

void TablePanel::mouseMoveEvent(QMouseEvent*) { emit MouseMove(); }
