/*
 * Builds a window's title strip from labels and shapes: a caption, a drag area over it, a minimise
 * bar and a quit square. The labels receive the mouse, and the constructor wires their signals to
 * dragging, minimising, the quit colours and QuitClick. layout() derives every position from the
 * strip's size and runs after a change of size, caption, font or border colour. Dragging and
 * minimising act on the window of frm and do nothing while frm is null.
 */
#include "ui/ctlTitlebar.h"

#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"

#include <QWindow>
#include <cmath>

namespace {
constexpr int kCaptionLeft = 10; // the caption's designed place
constexpr int kMiniWidth = 14;
} // namespace

ctlTitlebar::ctlTitlebar(QWidget* parent) : QWidget(parent)
{
    shpTitlebar = new Shape(this);
    shpTitlebar->setObjectName(QStringLiteral("shpTitlebar"));
    lblTitlebar = new SkinLabel(this);
    lblTitlebar->setObjectName(QStringLiteral("lblTitlebar"));
    lblTitlebar->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTitlebar->setAutoSize(true);
    lblTitlebar->setForeColor(0xFFFFFF);
    lblTitlebar->setLabelFont(ctlenv::Face(QStringLiteral("BankGothic Md BT"), 10));
    // Created after the caption, so it lies above it and takes presses along the whole strip.
    drgTitlebar = new SkinLabel(this);
    drgTitlebar->setObjectName(QStringLiteral("drgTitlebar"));
    cmdMini = new SkinLabel(this);
    cmdMini->setObjectName(QStringLiteral("cmdMini"));
    cmdMini->setOpaque(true);
    cmdMini->resize(kMiniWidth, 5);
    // The bar is small; the square around it at the strip's end takes the
    // click as well.
    cmdMiniArea = new SkinLabel(this);
    cmdMiniArea->setObjectName(QStringLiteral("cmdMiniArea"));
    cmdMiniArea->setCursor(Qt::PointingHandCursor);
    shpQuit = new Shape(this);
    shpQuit->setObjectName(QStringLiteral("shpQuit"));
    shpQuit->setFillOpaque(true);
    shpQuit->setFillColor(QuitIdle);
    cmdQuit = new SkinLabel(this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));

    // The fill colour of the quit square doubles as its state. Moves repeat while the mouse is on
    // it, and the test lets the sound play only on the change to the hover colour and keeps the
    // pressed look.
    connect(cmdQuit, &SkinLabel::MouseMove, this, [this] {
        const quint32 c = QuitColor();
        if (c != QuitHover && c != QuitPressed) {
            setQuitFill(QuitHover);
            ctlenv::Sound(QStringLiteral("hover"));
        }
    });
    connect(cmdQuit, &SkinLabel::MouseDown, this, [this] {
        if (QuitColor() != QuitPressed)
            setQuitFill(QuitPressed);
    });
    connect(cmdQuit, &SkinLabel::MouseUp, this, [this] { unColorQuit(); });
    connect(cmdQuit, &SkinLabel::Click, this, &ctlTitlebar::QuitClick);

    connect(drgTitlebar, &SkinLabel::MouseDown, this,
            [this](qint16 b, qint16, float x, float y) { dragDown(b, x, y); });
    // The label has no leave signal connected here, so a move over the strip is the sign that the
    // mouse has left the quit square.
    connect(drgTitlebar, &SkinLabel::MouseMove, this, [this](qint16, qint16, float x, float y) {
        dragMove(x, y);
        unColorQuit();
        emit MouseMove();
    });
    connect(drgTitlebar, &SkinLabel::MouseUp, this, [this] { m_dragging = false; });

    auto minimise = [this] {
        // Adding the flag to the present state keeps a maximised window maximised when it is
        // restored.
        if (frm)
            frm->window()->setWindowState(frm->window()->windowState() | Qt::WindowMinimized);
    };
    connect(cmdMini, &SkinLabel::Click, this, minimise);
    connect(cmdMiniArea, &SkinLabel::Click, this, minimise);
    connect(cmdMiniArea, &SkinLabel::MouseMove, this, [this] {
        unColorQuit();
        emit MouseMove();
    });

    setBorder_Color(0xFBA900);
    resize(400, 26);
    // Called directly because the resize event of a hidden widget arrives late; resizeEvent then
    // finds the size already laid out.
    layout();
}

quint32 ctlTitlebar::QuitColor() const { return shpQuit->FillColor(); }

void ctlTitlebar::setQuitFill(quint32 c) { shpQuit->setFillColor(c); }

void ctlTitlebar::unColorQuit()
{
    if (QuitColor() != QuitIdle)
        setQuitFill(QuitIdle);
}

void ctlTitlebar::setBorder_Color(quint32 col)
{
    shpTitlebar->setBorderColor(col);
    shpQuit->setBorderColor(col);
    cmdMini->setBackColor(col);
    layout();
}

quint32 ctlTitlebar::Border_Color() const { return shpTitlebar->BorderColor(); }

void ctlTitlebar::setCaption(const QString& s)
{
    lblTitlebar->setCaption(s);
    layout();
}

QString ctlTitlebar::Caption() const { return lblTitlebar->Caption(); }

void ctlTitlebar::setCaptionFont(const QFont& f)
{
    lblTitlebar->setLabelFont(f);
    layout();
}

QFont ctlTitlebar::Font() const { return lblTitlebar->font(); }

void ctlTitlebar::resizeEvent(QResizeEvent*)
{
    if (size() != m_laidOut)
        layout();
}

// At 400 by 26 the quit square starts at 374 and the strip is 365 wide, leaving a gap of 9. The
// minimise bar stands at 343, 16 and its click area at 339, 26 wide.
void ctlTitlebar::layout()
{
    m_laidOut = size();
    const int h = height();
    const int side = h;
    const int quitLeft = width() - side;
    shpQuit->setGeometry(quitLeft, 0, side, side);
    cmdQuit->setGeometry(shpQuit->geometry());
    // A control narrower than its height plus 9 would give a negative width; the strip shrinks to
    // nothing instead.
    shpTitlebar->setGeometry(0, 0, std::max(0, quitLeft - 9), h);
    drgTitlebar->setGeometry(shpTitlebar->geometry());

    lblTitlebar->move(kCaptionLeft, lblTitlebar->y());
    CentreVertical(lblTitlebar, shpTitlebar, false);

    const auto pl = ctlenv::Player();
    // With no player loaded, the bar keeps the visibility it had.
    if (!m_minimisable)
        cmdMini->setVisible(false);
    else if (pl.loaded)
        cmdMini->setVisible(pl.showMinimize);
    const QRect drg = drgTitlebar->geometry();
    int barH = cmdMini->height();
    // The bar thins by half of what the strip lacks from 26: height 20 gives 5 - 3 = 2, and the
    // result never falls below 1. Halves round to even in the default mode, so height 23 gives 3.5
    // and then 4.
    if (frm)
        barH = std::max(1, int(std::nearbyint(5 - (26 - drg.height()) / 2.0)));
    cmdMini->setGeometry(drg.left() + drg.width() - cmdMini->width() - 8, drg.top() + drg.height() - barH - 5,
                         cmdMini->width(), barH);
    const int box = std::max(drg.height(), cmdMini->width() + 8);
    cmdMiniArea->setGeometry(drg.left() + drg.width() - box, drg.top(), box, drg.height());
    // isVisibleTo gives the bar's visibility relative to the strip, which is also right before the
    // strip is shown; isVisible() would be false then.
    cmdMiniArea->setVisible(cmdMini->isVisibleTo(this));
    // The order of these calls sets the stacking. The click area must lie above the drag label, or
    // a press on it would start a drag; the quit parts end on top.
    cmdMiniArea->raise();
    cmdMini->raise();
    shpQuit->raise();
    cmdQuit->raise();
}

void ctlTitlebar::setMinimisable(bool on)
{
    m_minimisable = on;
    // Needed before layout(), which leaves visibility alone when no player is loaded. With one,
    // its showMinimize setting decides.
    if (on)
        cmdMini->show();
    layout();
}

void ctlTitlebar::dragDown(qint16 button, float x, float y)
{
    if (button != 1 || !frm)
        return;
    QWidget* win = frm->window();
    // When the platform takes over the move, m_dragging stays false and dragMove leaves the window
    // alone.
    if (QWindow* handle = win->windowHandle(); handle && handle->startSystemMove())
        return;
    // The platform will not move the window itself: follow the mouse.
    m_dragging = true;
    // Global coordinates are used because the label travels with the window, so its local ones
    // shift during the drag.
    m_dragGlobal = drgTitlebar->mapToGlobal(QPoint(int(x), int(y)));
    m_dragWindow = win->pos();
}

void ctlTitlebar::dragMove(float x, float y)
{
    if (!m_dragging || !frm)
        return;
    const QPoint now = drgTitlebar->mapToGlobal(QPoint(int(x), int(y)));
    // Counted from the start of the drag, so no rounding adds up: pressed at 500, 300 with the
    // window at 100, 100, a mouse at 520, 310 puts it at 120, 110.
    frm->window()->move(m_dragWindow + (now - m_dragGlobal));
}

void ctlTitlebar::ReadProperties(const PropertyBag& bag)
{
    const QVariant f = bag.ReadProperty(QStringLiteral("font"), Font());
    if (f.canConvert<QFont>())
        setCaptionFont(f.value<QFont>());
    if (auto v = BagText(bag, QStringLiteral("caption"), QString()))
        setCaption(*v);
    if (auto v = BagBool(bag, QStringLiteral("enabled"), true))
        setEnabled(*v);
    // The range test precedes the cast, which would turn a negative number into a large colour
    // value.
    if (auto v = BagNumber(bag, QStringLiteral("border_color"), qint64(0xFBA900)); v && *v >= 0 && *v <= 0xFFFFFF)
        setBorder_Color(quint32(*v));
}

void ctlTitlebar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("font"), Font());
    bag.WriteProperty(QStringLiteral("caption"), Caption(), QString());
    bag.WriteProperty(QStringLiteral("enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("border_color"), qint64(Border_Color()), qint64(0xFBA900));
}
