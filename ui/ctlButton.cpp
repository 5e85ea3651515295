/*
 * Draws a push button as an outline with a centred caption and turns mouse input into Click. The
 * whole look is one colour: the press, release and move handlers choose a state colour and hand it
 * to paintState, which records it in m_current, and later events read m_current to learn which
 * state is shown. Setters that change the caption, its font or its place end in layout(), which
 * also puts the resting colour back. HoverButton, common to the buttons, lets the one under the
 * mouse reset the one before it.
 */
#include "ui/ctlButton.h"

#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/MouseArgs.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"

#include <QMouseEvent>
#include <cmath>

// A QPointer turns null when its button is destroyed, so a test before use is enough.
// mouseMoveEvent stores the last button the mouse moved over here; pressing or disabling that
// button does not clear it.
QPointer<ctlButton> HoverButton;

namespace {
struct StyleColours {
    const char* name;
    quint32 normal, hover, pressed, disabled;
};
// The "Q2" styles lie on dark bronze plates, where an olive-brown caption
// reads as disabled and the grey as enabled: a working "Q2" button has a warm
// brass caption (over 4.5:1 on its plate), and both "Q2" styles dim to a
// bronze well below their working colour while disabled.
constexpr quint32 kQ2Off = 0x2A4A5C;
// Colours are 0xBBGGRR, so 0x0000FF is red and 0x00FFFF yellow. setColor_Style compares the names
// exactly, case included.
constexpr StyleColours kStyles[] = {
    {"Q1", 0xFBA900, 0x00FFFF, 0x0000FF, ctlButton::DisabledColor},
    {"Q2", 0x4090C0, 0xA0B4B4, 0xFFFFFF, kQ2Off},
    {"Q2_Menu", 0x8CB21A, 0xFFFFFF, 0xA0B4B4, kQ2Off},
};

} // namespace

// Mouse tracking makes moves arrive with no button held, which the hover colour depends on. The
// closing layout() is called directly because Qt holds back the resize event of a hidden widget.
ctlButton::ctlButton(QWidget* parent) : QWidget(parent)
{
    ctlenv::EnsureReleaseHook();
    setMouseTracking(true);
    shpButton = new Shape(this);
    shpButton->setObjectName(QStringLiteral("shpButton"));
    lblButton = new SkinLabel(this);
    lblButton->setObjectName(QStringLiteral("lblButton"));
    // The caption's mouse input is the button's own.
    lblButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblButton->setAutoSize(true);
    lblButton->setLabelFont(ctlenv::Face(QStringLiteral("BankGothic Md BT"), 10));
    m_id = ctlenv::NewIdentity();
    resize(100, 20);
    layout();
}

int ctlButton::getLabelWidth() const { return lblButton->width(); }

void ctlButton::paintState(quint32 bgr)
{
    m_current = bgr;
    lblButton->setForeColor(bgr);
    shpButton->setBorderColor(bgr);
}

// A click leaves the button disabled while HoverButton still points to it; without the m_enabled
// test, moving on to another button would paint it as working.
void ctlButton::unColor()
{
    if (m_enabled && m_current != m_normal)
        paintState(m_normal);
}

void ctlButton::setCaption(const QString& s)
{
    lblButton->setCaption(s);
    layout();
}

QString ctlButton::Caption() const { return lblButton->Caption(); }

void ctlButton::setClick_Sound(const QString& sndstr) { m_clickSound = sndstr; }

// An unknown name is still stored in m_style and written out later, while the four colours stay as
// they were.
void ctlButton::setColor_Style(const QString& cs)
{
    m_style = cs;
    for (const auto& st : kStyles) {
        if (cs == QLatin1String(st.name)) {
            m_normal = st.normal;
            m_hover = st.hover;
            m_pressed = st.pressed;
            m_disabled = st.disabled;
        }
    }
    layout();
}

// Clearing m_armed drops a press that was under way, so its release cannot click after the button
// has been enabled again.
void ctlButton::setEnabled(bool on)
{
    m_enabled = on;
    if (!on)
        m_armed = false;
    QWidget::setEnabled(on);
    paintState(on ? m_normal : m_disabled);
}

void ctlButton::setCaptionFont(const QFont& f)
{
    lblButton->setLabelFont(f);
    layout();
}

QFont ctlButton::Font() const { return lblButton->font(); }

void ctlButton::setLabelOffset(quint8 n)
{
    m_labelOffset = n;
    layout();
}

void ctlButton::resizeEvent(QResizeEvent*)
{
    // Only a real change of size: Qt delivers a late resize to a control
    // sized while hidden, which must not reset a pressed or hovered look.
    if (size() != m_laidOut)
        layout();
}

void ctlButton::layout()
{
    m_laidOut = size();
    shpButton->setGeometry(0, 0, width(), height());
    CentreOn(lblButton, shpButton, false);
    // The label's y is whole, so the half pixel with floor lifts it by one before the offset
    // counts: y 3 with offset 0 gives 2, with offset 1 gives 3.
    lblButton->move(lblButton->x(), int(std::floor(lblButton->y() + m_labelOffset - 0.5)));
    paintState(m_enabled ? m_normal : m_disabled);
}

// Any mouse button shows the pressed colour, but only the left one arms a click.
void ctlButton::mousePressEvent(QMouseEvent* e)
{
    if (IsDoubleClickPress(e))
        return;
    if (e->button() == Qt::LeftButton)
        m_armed = true;
    if (m_current != m_pressed)
        paintState(m_pressed);
}

void ctlButton::mouseReleaseEvent(QMouseEvent* e)
{
    // Worked out before m_armed is cleared below. Releasing outside the rectangle cancels the
    // click but still restores the normal colour.
    const bool click = m_armed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_armed = false;
    if (m_current != m_normal)
        paintState(m_normal);
    if (click)
        doClick();
}

void ctlButton::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click never clicks again.
    m_armed = false;
}

// Disabling comes before the signal, so a Click handler that enables the button again has the last
// word.
void ctlButton::doClick()
{
    setEnabled(false);
    // The lower-case name is kept, so Click_Sound() and WriteProperties return it in that form
    // after the first click.
    m_clickSound = m_clickSound.toLower();
    ctlenv::Sound(m_clickSound);
    emit Click();
}

void ctlButton::mouseMoveEvent(QMouseEvent*)
{
    if (HoverButton && HoverButton->buttonID() != m_id)
        HoverButton->unColor();
    HoverButton = this;
    // Moves repeat while the mouse stays on the button; testing the shown colour plays the hover
    // sound once per entry and keeps the pressed look during a drag.
    if (m_current != m_pressed && m_current != m_hover) {
        paintState(m_hover);
        const auto pl = ctlenv::Player();
        if (!(pl.loaded && pl.muteHighlight))
            ctlenv::Sound(QStringLiteral("hover"));
    }
    emit MouseMove();
}

void ctlButton::ReadProperties(const PropertyBag& bag)
{
    if (auto v = BagText(bag, QStringLiteral("caption"), QString()))
        setCaption(*v);
    if (auto v = BagText(bag, QStringLiteral("Click_Sound"), QStringLiteral("click")))
        setClick_Sound(*v);
    if (auto v = BagText(bag, QStringLiteral("color_style"), QStringLiteral("Q1")))
        setColor_Style(*v);
    if (auto v = BagBool(bag, QStringLiteral("enabled"), true))
        setEnabled(*v);
    const QVariant f = bag.ReadProperty(QStringLiteral("font"), Font());
    if (f.canConvert<QFont>())
        setCaptionFont(f.value<QFont>());
    // The range test comes before the cast to quint8, which would turn 256 into 0.
    if (auto v = BagNumber(bag, QStringLiteral("LabelOffset"), 0); v && *v >= 0 && *v <= 255)
        setLabelOffset(quint8(*v));
}

void ctlButton::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("caption"), Caption(), QString());
    bag.WriteProperty(QStringLiteral("Click_Sound"), m_clickSound);
    bag.WriteProperty(QStringLiteral("Color_Style"), m_style, QStringLiteral("Q1"));
    bag.WriteProperty(QStringLiteral("enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("font"), Font());
    bag.WriteProperty(QStringLiteral("LabelOffset"), int(m_labelOffset));
}

ctlButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QFont& face,
                     const QString& style, const QString& sound)
{
    auto* b = new ctlButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaptionFont(face);
    b->setColor_Style(style);
    b->setClick_Sound(sound);
    b->setCaption(caption);
    return b;
}
