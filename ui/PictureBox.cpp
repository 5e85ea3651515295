#include "ui/PictureBox.h"

#include "ui/ControlEnv.h"
#include "ui/MouseArgs.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::setPicture(const QPixmap& pic)
{
    m_picture = pic;
    m_plain = QImage();
    m_drawn = false;
    m_lastAlpha = -1;
    if (m_autoSize && !pic.isNull())
        resize(pic.deviceIndependentSize().toSize());
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

void PictureBox::setBackColor(quint32 bgr)
{
    m_back = bgr;
    m_plain = QImage();
    m_drawn = false;
    update();
}

void PictureBox::setOpaque(bool on)
{
    m_opaque = on;
    m_plain = QImage();
    m_drawn = false;
    update();
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    m_plain = QImage();
    m_drawn = false;
}

void PictureBox::Cls()
{
    // The surface stays allocated for the next blend; only the drawing goes.
    if (m_drawn)
        update();
    m_drawn = false;
    m_lastAlpha = -1;
}

const QImage& PictureBox::plain() const
{
    const QSize s = size().expandedTo(QSize(1, 1));
    if (m_plain.size() != s) {
        m_plain = QImage(s, QImage::Format_ARGB32_Premultiplied);
        m_plain.fill(m_opaque ? ctlenv::Colour(m_back) : QColor(Qt::transparent));
        if (!m_picture.isNull()) {
            QPainter p(&m_plain);
            p.drawPixmap(0, 0, m_picture);
        }
    }
    return m_plain;
}

QImage PictureBox::image() const
{
    if (m_drawn && m_drawing.size() == size())
        return m_drawing;
    return plain();
}

void PictureBox::blend(const QImage& img, int alpha)
{
    const QImage& base = plain();
    if (m_drawing.size() != base.size() || m_drawing.format() != base.format()) {
        m_drawing = QImage(base.size(), base.format());
        m_drawn = false;
    }
    QPainter p(&m_drawing);
    if (!m_drawn) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, base);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_drawn = true;
    }
    alpha = std::clamp(alpha, 0, 255);
    if (!img.isNull() && alpha > 0) {
        p.setOpacity(alpha / 255.0);
        p.drawImage(0, 0, img);
    }
    p.end();
    m_lastAlpha = alpha;
    // Only the part the blended picture covers changes.
    update(QRect(QPoint(0, 0), img.size()).intersected(rect()));
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (m_drawn) {
        p.drawImage(e->rect(), m_drawing, e->rect());
        return;
    }
    if (m_opaque)
        p.fillRect(rect(), ctlenv::Colour(m_back));
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    if (IsDoubleClickPress(e))
        return;
    m_armed = e->button() == Qt::LeftButton;
    const QPointF pos = e->position();
    emit MouseDown(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    const bool click = m_armed && e->button() == Qt::LeftButton && rect().contains(pos.toPoint());
    m_armed = false;
    QPointer<PictureBox> self(this);
    emit MouseUp(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
    if (click && self)
        emit Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    m_armed = false;
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseMove(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}
