/*
 * Keeps the settings of an outline and a fill and asks for a repaint as they change; paintEvent()
 * draws the fill first and the border over it.
 */
#include "ui/Shape.h"

#include "ui/ControlEnv.h"

#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(quint32 bgr)
{
    if (m_border != bgr) {
        m_border = bgr;
        update();
    }
}

void Shape::setBorderWidth(int w)
{
    // A negative width counts as 0, which draws no border.
    m_borderWidth = std::max(0, w);
    update();
}

void Shape::setFillColor(quint32 bgr)
{
    m_fill = bgr;
    update();
}

void Shape::setFillOpaque(bool on)
{
    m_fillOpaque = on;
    update();
}

void Shape::setBorderVisible(bool on)
{
    m_borderVisible = on;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (m_fillOpaque)
        p.fillRect(r, ctlenv::Colour(m_fill));
    if (m_borderVisible && m_borderWidth > 0) {
        const QColor c = ctlenv::Colour(m_border);
        // The border lies inside the bounds, as wide as asked.
        for (int i = 0; i < m_borderWidth && i * 2 < std::min(r.width(), r.height()); ++i) {
            p.setPen(c);
            // drawRect() covers one pixel more than the rectangle's size, hence the extra -1: at
            // 100x20 the first ring is given 99x19.
            p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
        }
    }
}
