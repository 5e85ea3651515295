#include "ui/PictureBox.h"

#include "ui/ControlEnv.h"
#include "ui/MouseArgs.h"

#include <QPainter>
#include <QPointer>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::setPicture(const QPixmap& pic)
{
    m_picture = pic;
    m_drawing = QImage();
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
    update();
}

void PictureBox::setOpaque(bool on)
{
    m_opaque = on;
    update();
}

void PictureBox::Cls()
{
    m_drawing = QImage();
    m_lastAlpha = -1;
    update();
}

QImage PictureBox::plain() const
{
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(m_opaque ? ctlenv::Colour(m_back) : QColor(Qt::transparent));
    if (!m_picture.isNull()) {
        QPainter p(&img);
        p.drawPixmap(0, 0, m_picture);
    }
    return img;
}

QImage PictureBox::image() const
{
    if (!m_drawing.isNull() && m_drawing.size() == size())
        return m_drawing;
    return plain();
}

void PictureBox::blend(const QImage& img, int alpha)
{
    if (m_drawing.isNull() || m_drawing.size() != size())
        m_drawing = plain();
    alpha = std::clamp(alpha, 0, 255);
    if (!img.isNull() && alpha > 0) {
        QPainter p(&m_drawing);
        p.setOpacity(alpha / 255.0);
        p.drawImage(0, 0, img);
    }
    m_lastAlpha = alpha;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_drawing.isNull()) {
        p.drawImage(0, 0, m_drawing);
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
