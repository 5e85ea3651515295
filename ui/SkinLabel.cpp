/*
 * Paints a caption and turns Qt mouse events into signals. Setters store a value and then repaint,
 * refit or do both; fit() resizes the label only while auto-size is on. Measuring and painting
 * both take their text from shownText(), so they agree on what is shown. The press, release and
 * double-click handlers share m_armed to decide whether a release counts as a click.
 */
#include "ui/SkinLabel.h"

#include "ui/ControlEnv.h"
#include "ui/MouseArgs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>

SkinLabel::SkinLabel(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would stay
    // silent on plain hovering.
    setMouseTracking(true);
}

void SkinLabel::setCaption(const QString& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    fit();
    update();
}

// "Save && &Exit" gives "Save & Exit". A single marker at the very end is dropped as well.
QString SkinLabel::shownText() const
{
    QString out;
    out.reserve(m_caption.size());
    for (qsizetype i = 0; i < m_caption.size(); ++i) {
        if (m_caption[i] == u'&') {
            if (i + 1 < m_caption.size() && m_caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += m_caption[i];
    }
    return out;
}

void SkinLabel::setForeColor(quint32 bgr)
{
    if (m_fore != bgr) {
        m_fore = bgr;
        update();
    }
}

void SkinLabel::setBackColor(quint32 bgr)
{
    m_back = bgr;
    update();
}

void SkinLabel::setOpaque(bool on)
{
    m_opaque = on;
    update();
}

void SkinLabel::setAlignment(Qt::Alignment a)
{
    m_align = a;
    update();
}

void SkinLabel::setWordWrap(bool on)
{
    m_wrap = on;
    update();
}

void SkinLabel::setShrinkToFit(bool on)
{
    m_shrink = on;
    update();
}

// Steps down by 1 pixel or half a point until the text fits: 9 points is followed by 8.5, then 8.
// At the floor the font is returned even if the text still overflows, which also ends the loop. A
// font that starts below the floor is not enlarged.
QFont SkinLabel::shownFont() const
{
    QFont f = font();
    if (!m_shrink)
        return f;
    const QString t = shownText();
    const bool byPixels = f.pixelSize() > 0;
    double size = byPixels ? f.pixelSize() : f.pointSizeF();
    const double floor = byPixels ? 6 : 4.5;
    for (;;) {
        const QFontMetricsF fm(f);
        if ((fm.horizontalAdvance(t) <= width() && fm.height() <= height()) || size <= floor)
            return f;
        size = std::max(floor, size - (byPixels ? 1 : 0.5));
        if (byPixels)
            f.setPixelSize(int(size));
        else
            f.setPointSizeF(size);
    }
}

void SkinLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fit();
}

void SkinLabel::setLabelFont(const QFont& f)
{
    setFont(f);
    fit();
    update();
}

void SkinLabel::changeEvent(QEvent* e)
{
    // Catches font changes that bypass setLabelFont(), such as one inherited from the parent.
    if (e->type() == QEvent::FontChange)
        fit();
    QWidget::changeEvent(e);
}

void SkinLabel::fit()
{
    if (!m_autoSize)
        return;
    const QFontMetrics fm(font());
    const QString t = shownText();
    // An empty caption gets zero width but keeps the line height.
    resize(t.isEmpty() ? 0 : fm.horizontalAdvance(t), fm.height());
}

void SkinLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_opaque)
        p.fillRect(rect(), ctlenv::Colour(m_back));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(ctlenv::Colour(m_fore));
    p.setFont(shownFont());
    int flags = int(m_align);
    // Shrinking wins over wrapping, because shownFont() measures the text as a single line.
    if (m_wrap && !m_shrink)
        flags |= Qt::TextWordWrap;
    p.drawText(rect(), flags, shownText());
}

void SkinLabel::mousePressEvent(QMouseEvent* e)
{
    if (IsDoubleClickPress(e))
        return;
    m_armed = e->button() == Qt::LeftButton;
    const QPointF pos = e->position();
    emit MouseDown(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    const bool click = m_armed && e->button() == Qt::LeftButton && rect().contains(pos.toPoint());
    m_armed = false;
    // A slot connected to MouseUp may delete this label; the guarded pointer then turns null and
    // Click is not emitted.
    QPointer<SkinLabel> self(this);
    emit MouseUp(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
    if (click && self)
        emit Click();
}

void SkinLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click raises the double click only.
    m_armed = false;
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

void SkinLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    emit MouseMove(EventButton(e), ShiftValue(e->modifiers()), float(pos.x()), float(pos.y()));
}
