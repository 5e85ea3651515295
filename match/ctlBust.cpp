/*
 * Builds the banner from a frame, a label and a button, and gives them one of two fixed looks. The
 * frame decides the size: layout() places the parts and resizes the control to reach the frame's
 * right and bottom edges. A new style runs layout() again, and the button's click goes out as
 * BustClick.
 */
#include "match/ctlBust.h"

#include "ui/ControlEnv.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

ctlBust::ctlBust(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    shpBust = new Shape(this);
    shpBust->setObjectName(QStringLiteral("shpBust"));
    shpBust->setFillOpaque(true);
    lblBust = new SkinLabel(this);
    lblBust->setObjectName(QStringLiteral("lblBust"));
    // Pointer moves over the text pass through to the banner, whose mouseMoveEvent then calls
    // unColor on the button.
    lblBust->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblBust->setAlignment(Qt::AlignCenter);
    // One line of result text: a long one ("You have defeated your
    // opponent!" in "Q1") takes a smaller size rather than a second line
    // that would run onto the button.
    lblBust->setShrinkToFit(true);
    lblBust->setCaption(QStringLiteral("Bust Text"));
    lblBust->setLabelFont(ctlenv::Face(QStringLiteral("BankGothic Lt BT"), 12));
    cmdBust = new ctlButton(this);
    cmdBust->setObjectName(QStringLiteral("cmdBust"));
    cmdBust->setCaption(QStringLiteral("continue"));
    cmdBust->setClick_Sound(QStringLiteral("click"));
    cmdBust->setCaptionFont(ctlenv::Face(QStringLiteral("BankGothic Md BT"), 12));
    connect(cmdBust, &ctlButton::Click, this, &ctlBust::BustClick);

    BustLabel = lblBust;
    BustShape = shpBust;
    BustButton = cmdBust;
    layout();
}

void ctlBust::setStyle(const QString& s)
{
    m_style = s;
    layout();
}

void ctlBust::resizeEvent(QResizeEvent*)
{
    // layout() itself resizes the control and so leads back here; the size check ends that loop,
    // while a different size set from outside is put back.
    if (size() == m_laidOut)
        return;
    layout();
}

void ctlBust::mouseMoveEvent(QMouseEvent*) { cmdBust->unColor(); }

void ctlBust::layout()
{
    struct Look {
        quint32 border;
        int borderWidth;
        quint32 fill;
        QRect frame;
        const char* font;
        double points;
        quint32 text;
        QRect label;
        const char* buttonStyle;
        QRect button;
        quint8 offset;
    };
    static const Look q1{0xFBA900, 1, 0x150D0B, {0, 0, 265, 73}, "BankGothic Lt BT", 12, 0xFBA900,
                         {24, 8, 217, 33}, "Q1", {64, 47, 137, 19}, 0};
    static const Look q2{0x004D66, 2, 0x000000, {1, 1, 370, 111}, "BankGothic Md BT", 13, 0xA0B4B4,
                         {19, 25, 334, 33}, "Q2", {124, 65, 123, 29}, 1};
    // An unknown style gives null: colours and places stay as they were, and the size still
    // follows the current frame.
    const Look* look = m_style == u"Q1" ? &q1 : m_style == u"Q2" ? &q2 : nullptr;
    if (look) {
        shpBust->setBorderColor(look->border);
        shpBust->setBorderWidth(look->borderWidth);
        shpBust->setFillColor(look->fill);
        shpBust->setGeometry(look->frame);
        lblBust->setLabelFont(ctlenv::Face(QLatin1String(look->font), look->points));
        lblBust->setForeColor(look->text);
        lblBust->setGeometry(look->label);
        cmdBust->setColor_Style(QLatin1String(look->buttonStyle));
        cmdBust->setGeometry(look->button);
        cmdBust->setLabelOffset(look->offset);
    }
    const QRect f = shpBust->geometry();
    // The "Q2" frame starts at 1,1 and measures 370 by 111, so the control becomes 371 by 112. The
    // size is stored before resize() so that resizeEvent finds it equal.
    m_laidOut = QSize(f.left() + f.width(), f.top() + f.height());
    resize(m_laidOut);
    cmdBust->setCaptionFont(ctlenv::Face(QStringLiteral("BankGothic Md BT"), 12));
}

void ctlBust::ReadProperties(const PropertyBag& bag)
{
    if (auto v = BagText(bag, QStringLiteral("style"), QStringLiteral("Q1")))
        setStyle(*v);
}

void ctlBust::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("style"), m_style, QStringLiteral("Q1"));
}
