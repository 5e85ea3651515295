#include "ui/PictureBox.h"

#include "ui/ControlEnv.h"
#include "ui/MouseArgs.h"

#include "platform/ServerBlend.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
// How long after its last server step a box repaints through Qt.
constexpr int kSettleMs = 1000;
} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    if (platform::ServerBlend::supported()) {
        m_server = std::make_unique<platform::ServerBlend>();
        m_settle = new QTimer(this);
        m_settle->setSingleShot(true);
        m_settle->setInterval(kSettleMs);
        m_settle->setTimerType(Qt::CoarseTimer);
        connect(m_settle, &QTimer::timeout, this, &PictureBox::settle);
    }
}

PictureBox::~PictureBox() = default;

void PictureBox::resetDrawing()
{
    // A plain picture waiting for the server would be the old one.
    if (m_server)
        m_server->cancelLater();
    m_drawn = false;
    m_stale = false;
    m_layer = QImage();
    m_lastAlpha = -1;
}

void PictureBox::serverStep()
{
    m_onServer = true;
    watchExposes();
    ++m_serverSteps;
    if (!m_settle->isActive()) {
        m_settledAt = m_serverSteps;
        m_settle->start();
    }
}

void PictureBox::watchExposes()
{
    // An expose puts the window's back buffer on the screen, and that lacks
    // the server's steps: see eventFilter.
    const QWidget* host = internalWinId() ? this : nativeParentWidget();
    QWindow* handle = host ? host->windowHandle() : nullptr;
    if (handle == m_exposes)
        return;
    if (m_exposes)
        m_exposes->removeEventFilter(this);
    m_exposes = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool PictureBox::eventFilter(QObject* o, QEvent* e)
{
    // Dirty before its window takes the expose, the box is painted into the
    // back buffer before that goes to the screen.
    if (e->type() == QEvent::Expose && o == m_exposes && m_onServer)
        update();
    return QWidget::eventFilter(o, e);
}

void PictureBox::settle()
{
    // Steps still coming: look again later rather than restart the timer at
    // every step.
    if (m_serverSteps != m_settledAt) {
        m_settledAt = m_serverSteps;
        m_settle->start();
        return;
    }
    if (!m_onServer)
        return;
    m_onServer = false;
    update();
}

void PictureBox::setPicture(const QPixmap& pic)
{
    m_picture = pic;
    m_plain = QImage();
    resetDrawing();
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
    resetDrawing();
    update();
}

void PictureBox::setOpaque(bool on)
{
    m_opaque = on;
    m_plain = QImage();
    resetDrawing();
    update();
}

void PictureBox::setUnderlay(const QImage& under)
{
    m_underlay = under;
    setAttribute(Qt::WA_OpaquePaintEvent, !under.isNull());
    m_plain = QImage();
    resetDrawing();
    update();
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    m_plain = QImage();
    resetDrawing();
}

void PictureBox::Cls()
{
    // The surface stays allocated for the next blend; only the drawing goes.
    const bool wasDrawn = m_drawn;
    resetDrawing();
    if (!wasDrawn)
        return;
    if (m_onServer) {
        // A blend that follows in the same pass (every fade step) replaces
        // this; otherwise the plain picture goes to the server.
        m_server->drawPlainLater(this, plain(), [this] { update(); });
        serverStep();
    } else {
        update();
    }
}

const QImage& PictureBox::plain() const
{
    const QSize s = size().expandedTo(QSize(1, 1));
    if (m_plain.size() != s) {
        m_plain = QImage(s, QImage::Format_ARGB32_Premultiplied);
        m_plain.fill(m_opaque ? ctlenv::Colour(m_back) : QColor(Qt::transparent));
        if (!m_picture.isNull() || !m_underlay.isNull()) {
            QPainter p(&m_plain);
            if (!m_underlay.isNull())
                p.drawImage(0, 0, m_underlay);
            if (!m_picture.isNull())
                p.drawPixmap(0, 0, m_picture);
        }
    }
    return m_plain;
}

QImage PictureBox::image() const
{
    if (m_drawn) {
        materialise();
        if (m_drawing.size() == size())
            return m_drawing;
    }
    return plain();
}

void PictureBox::materialise() const
{
    if (!m_stale)
        return;
    m_stale = false;
    const QImage& base = plain();
    if (m_drawing.size() != base.size() || m_drawing.format() != base.format())
        m_drawing = QImage(base.size(), base.format());
    QPainter p(&m_drawing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, base);
    if (!m_layer.isNull() && m_lastAlpha > 0) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setOpacity(m_lastAlpha / 255.0);
        p.drawImage(0, 0, m_layer);
    }
}

void PictureBox::blend(const QImage& img, int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    if (!m_drawn && !isVisible()) {
        // Nobody sees it (a turn light while the other side plays): the
        // drawing is made when it is painted or asked for.
        m_drawn = true;
        m_stale = true;
        m_layer = img;
        m_lastAlpha = alpha;
        return;
    }
    if (m_server && !m_drawn) {
        if (m_server->draw(this, plain(), img, alpha)) {
            m_drawn = true;
            m_stale = true;
            m_layer = img;
            m_lastAlpha = alpha;
            serverStep();
            return;
        }
    }
    materialise();
    m_layer = QImage();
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
    if (!img.isNull() && alpha > 0) {
        p.setOpacity(alpha / 255.0);
        p.drawImage(0, 0, img);
    }
    p.end();
    m_lastAlpha = alpha;
    // Only the part the blended picture covers changes, unless the screen
    // shows a server step the back buffer lacks.
    if (m_onServer) {
        m_onServer = false;
        update();
    } else {
        update(QRect(QPoint(0, 0), img.size()).intersected(rect()));
    }
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (m_drawn) {
        materialise();
        p.drawImage(e->rect(), m_drawing, e->rect());
        return;
    }
    if (!m_underlay.isNull()) {
        p.drawImage(e->rect(), plain(), e->rect());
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
