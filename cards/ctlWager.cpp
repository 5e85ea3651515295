/*
 * Builds the wager panel and decides when its amount may be wagered. Each change of the box's text
 * passes through txtWager_Change, which puts back text it refuses and then has the wager button
 * enabled or disabled by WagerAllowed. The limits and credits come from Terms, which prefers terms
 * set on the panel over those of the shared Game. A press of the button and Enter in the box both
 * end in the WagerClick signal, and the panel itself commits nothing. The style picks one of two
 * tables that layout applies to the child widgets.
 */
#include "cards/ctlWager.h"

#include "data/clsGame.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <limits>

namespace {

// Twips to pixels, to the nearest pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

// The colour as "#rrggbb" text, the form a Qt style sheet takes.
QString Css(quint32 bgr)
{
    return ctlenv::Colour(bgr).name();
}

// One row of measurements per style. Units are mixed: positions and the button sizes are twips and
// go through px, while the sizes of the title and the box are already pixels and must not be
// converted again.
struct Look {
    quint32 border, fill;
    int width, height;      // shpWager, twips
    bool strip;             // title strip (Q1) or inner outline (Q2)
    const char* title;
    Qt::Alignment titleAlign;
    int titleLeft, titleTop, titleWidth, titleHeight; // twips, pixels for the box
    quint32 titleColour;
    double titlePoints;
    int boxLeft, boxTop, boxWidth, boxHeight; // twips, pixels for the size
    quint32 boxText, boxBack, boxBorder;
    double boxPoints;
    int creditsTop;
    quint32 creditsColour;
    int infoTop;
    quint32 infoColour;
    double linePoints;
    int wagerL, wagerT, wagerW, wagerH;
    int endL, endT, endW, endH;
    double buttonPoints;
    quint8 labelOffset;
};

// The panel's 4215 by 3135 twips come out as 281 by 209 pixels.
constexpr Look kQ1{0xFBA900, 0x150D0B, 4215, 3135, true, "wager", Qt::AlignHCenter | Qt::AlignTop,
                   1665, 150, 61, 22, 0xFBA900, 12,
                   900, 630, 163, 34, 0xFBA900, 0x150D0B, 0x7A5200, 16,
                   1280, 0xFBA900, 1580, 0x808080, 10,
                   1020, 2085, 2175, 375, 1440, 2565, 1335, 375, 10, 0};
// Without a title strip, so layout hides the strip and its mouse cover and shows the inner
// outline. The panel comes out as 373 by 243 pixels.
constexpr Look kQ2{0x004D66, 0x161F1B, 5595, 3645, false, "how much do you wager?", Qt::AlignHCenter | Qt::AlignTop,
                   825, 345, 263, 24, 0xA0B4B4, 14,
                   1590, 1020, 163, 40, 0xA0B4B4, 0x161F1B, 0x004D66, 18,
                   1920, 0xA0B4B4, 2240, 0xA0B4B4, 11,
                   2955, 3060, 2025, 450, 615, 3060, 2025, 450, 12, 1};

const QString kLight = QStringLiteral("BankGothic Lt BT");
const QString kMedium = QStringLiteral("BankGothic Md BT");

// Empty text passes, so the player can clear the box before typing a new amount. Only ASCII digits
// count, which keeps this in step with the parsing in Value.
bool Digits(const QString& t)
{
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

} // namespace

WagerBox::WagerBox(QWidget* parent) : QLineEdit(parent)
{
    // Qt reports every edit of the player just before the change itself,
    // whatever its source (the context menu pastes after its own event has
    // returned); the program's writes it does not report.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

// Enter is swallowed only when onEnter reports that it acted; otherwise the line edit handles it
// like any other key.
void WagerBox::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter && onEnter()) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

ctlWager::ctlWager(QWidget* parent) : QWidget(parent)
{
    // Without tracking, mouseMoveEvent would come only while a mouse button is held, and the hover
    // colours would not be cleared.
    setMouseTracking(true);
    shpWager = new Shape(this);
    shpWager->setObjectName(QStringLiteral("shpWager"));
    shpWager->setFillOpaque(true);
    shpWager->move(1, 1);
    shpWagerOutline = new Shape(this);
    shpWagerOutline->setObjectName(QStringLiteral("shpWagerOutline"));
    shpWTitlebar = new Shape(this);
    shpWTitlebar->setObjectName(QStringLiteral("shpWTitlebar"));
    shpWTitlebar->setFillOpaque(true);
    lblwtitlebar = new SkinLabel(this);
    lblwtitlebar->setObjectName(QStringLiteral("lblwtitlebar"));
    lblwtitlebar->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblwtitlebar->setCaption(QStringLiteral("How much do you wager?"));
    // Over the strip, so a press on the title is taken and goes no further.
    drgWTitlebar = new QWidget(this);
    drgWTitlebar->setObjectName(QStringLiteral("drgWTitlebar"));
    drgWTitlebar->setAttribute(Qt::WA_NoSystemBackground);
    drgWTitlebar->installEventFilter(this);

    txtWager = new WagerBox(this);
    txtWager->setObjectName(QStringLiteral("txtWager"));
    txtWager->setAlignment(Qt::AlignCenter);
    txtWager->setFrame(false);
    txtWager->onEnter = [this] { return txtWager_Enter(); };
    // textChanged also fires for text the program writes, so those amounts are checked and judged
    // too; the typed flag tells the two sources apart.
    connect(txtWager, &QLineEdit::textChanged, this, &ctlWager::txtWager_Change);

    lblCredits = new SkinLabel(this);
    lblCredits->setObjectName(QStringLiteral("lblCredits"));
    lblCredits->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCredits->setCaption(QStringLiteral("Credits:"));
    connect(lblCredits, &SkinLabel::Click, this, &ctlWager::CreditsClick);
    lblWagerInfo = new SkinLabel(this);
    lblWagerInfo->setObjectName(QStringLiteral("lblWagerInfo"));
    lblWagerInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(lblWagerInfo, &SkinLabel::Click, this, &ctlWager::WagerInfoClick);

    cmdWager = new ctlButton(this);
    cmdWager->setObjectName(QStringLiteral("cmdWager"));
    cmdWager->setCaption(QStringLiteral("propose"));
    cmdWager->setClick_Sound(QString());
    cmdEnd = new ctlButton(this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setCaption(QStringLiteral("end"));
    cmdEnd->setClick_Sound(QStringLiteral("click"));
    connect(cmdWager, &ctlButton::Click, this, &ctlWager::WagerClick);
    connect(cmdEnd, &ctlButton::Click, this, &ctlWager::EndClick);
    // Only one of the two is drawn hovered.
    connect(cmdEnd, &ctlButton::MouseMove, cmdWager, &ctlButton::unColor);
    connect(cmdWager, &ctlButton::MouseMove, cmdEnd, &ctlButton::unColor);

    // Needs every child above to exist, since it places and colours them all.
    layout();
}

// While the box is disabled, changes of text or terms do not judge the amount, so the wager button
// keeps the state set here.
void ctlWager::EnableButtons(bool en)
{
    cmdEnd->setEnabled(en);
    cmdWager->setEnabled(en);
    txtWager->setEnabled(en);
    lblCredits->setEnabled(en);
    lblWagerInfo->setEnabled(en);
}

void ctlWager::setStyle(const QString& s)
{
    m_style = s;
    layout();
}

// Terms set here hide those of the game until TermsFromGame drops them.
void ctlWager::setTerms(const WagerTerms& t)
{
    m_fixed = t;
    showCredits();
    // Asks about the box within this panel only, so a disabled parent of the panel does not stop
    // the judging.
    if (txtWager->isEnabledTo(this))
        judge();
}

bool ctlWager::hasTerms() const { return m_fixed || Game; }

WagerTerms ctlWager::Terms() const
{
    if (m_fixed)
        return *m_fixed;
    WagerTerms t;
    if (Game) {
        t.mode = Game->Mode;
        t.minWager = Game->MinWager;
        t.maxWager = Game->MaxWager;
        t.credits = Game->CreditsRef ? Game->CreditsRef->Value : 0;
    }
    return t;
}

void ctlWager::setLimits(const QString& mode, qint64 minWager, qint64 maxWager)
{
    // Starts from the terms now in force, so the credits survive a change of limits. The result is
    // stored as fixed terms, and later changes in Game no longer show through.
    WagerTerms t = Terms();
    t.mode = mode;
    t.minWager = minWager;
    t.maxWager = maxWager;
    setTerms(t);
}

void ctlWager::setCredits(qint64 credits)
{
    WagerTerms t = Terms();
    t.credits = credits;
    setTerms(t);
}

// Goes back to reading Game each time terms are needed. Without a game the result is false, the
// credits line keeps its text, and judging turns the wager button off.
bool ctlWager::TermsFromGame()
{
    m_fixed.reset();
    showCredits();
    if (txtWager->isEnabledTo(this))
        judge();
    return bool(Game);
}

void ctlWager::showCredits()
{
    if (hasTerms())
        lblCredits->setCaption(QStringLiteral("Credits: ") + QString::number(Terms().credits));
}

// The write passes through txtWager_Change like typing does, so text that is neither digits nor an
// allowed "?" is replaced by the last valid text. The typing length limit does not apply.
void ctlWager::setAmountText(const QString& text) { txtWager->setText(text); }

void ctlWager::setValue(qint64 amount) { txtWager->setText(QString::number(amount)); }

QString ctlWager::AmountText() const { return txtWager->text(); }

// Reads the leading digits, so empty text and "?" give 0. An amount too large for 64 bits gives
// the largest value instead of wrapping round.
qint64 ctlWager::Value() const
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    qint64 v = 0;
    for (QChar ch : txtWager->text()) {
        if (ch < u'0' || ch > u'9')
            break;
        const int d = ch.unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined. For 9223372036854775808
        // the last digit 8 allows at most 922337203685477579 before it, but v ends in 580, so the
        // top value is returned.
        if (v > (top - d) / 10)
            return top;
        v = v * 10 + d;
    }
    return v;
}

// Drops leading zeros: "007" becomes "7", and an empty box becomes "0".
qint64 ctlWager::RewritePlain()
{
    const qint64 v = Value();
    txtWager->setText(QString::number(v));
    return v;
}

bool ctlWager::WagerAllowed() const
{
    const QString t = txtWager->text();
    if (!hasTerms() || t.isEmpty() || t == u"?")
        return false;
    const WagerTerms terms = Terms();
    const qint64 a = Value();
    // With limits 5 to 100 and 50 credits, amounts from 5 to 50 pass. Zero passes where the
    // minimum permits it, except in "Arcade".
    return terms.minWager <= a && a <= terms.maxWager && a <= terms.credits && !(a == 0 && terms.mode == u"Arcade");
}

void ctlWager::txtWager_Change()
{
    const bool typed = txtWager->takeTyped();
    const QString t = txtWager->text();
    const QString mode = Terms().mode;
    // "?" stands in the box only in "Network" mode; WagerAllowed still refuses it as an amount.
    const bool marker = t == u"?" && mode == u"Network";
    // Typing may not make the text longer than six characters; a longer
    // amount the program wrote may still be shortened.
    const bool tooLong =
        typed && t != m_lastValid && t.size() > TypedLimit && t.size() >= m_lastValid.size();
    if ((Digits(t) || marker) && !tooLong) {
        m_lastValid = t;
    } else {
        const int caret = txtWager->cursorPosition();
        // This write enters the handler again with the last valid text, and that inner call does
        // the judging, so the outer one returns.
        txtWager->setText(m_lastValid);
        // setText moves the caret to the end; this puts it back to where it stood before one
        // refused character.
        txtWager->setCursorPosition(std::max(0, caret - 1));
        return;
    }
    if (!txtWager->isEnabledTo(this))
        return;
    judge();
    // A new amount in "Network" is a new proposal, so an "accept" caption must not outlast an
    // edit. In modes other than these three the caption stays.
    QString caption;
    if (mode == u"Network")
        caption = QStringLiteral("propose");
    else if (mode == u"Arcade" || mode == u"Campaign")
        caption = QStringLiteral("wager");
    if (!caption.isEmpty() && cmdWager->Caption() != caption)
        cmdWager->setCaption(caption);
}

void ctlWager::judge()
{
    const bool on = WagerAllowed();
    if (cmdWager->Enabled() != on)
        cmdWager->setEnabled(on);
}

// False means the button is disabled and the box keeps the key. True means Enter was consumed,
// even when a click already under way made it do nothing.
bool ctlWager::txtWager_Enter()
{
    if (!cmdWager->Enabled())
        return false;
    // A handler that waits on a question must not see a second Enter commit.
    if (m_inWagerClick)
        return true;
    m_inWagerClick = true;
    // A slot of WagerClick may delete this panel, so the flag is cleared only if the panel still
    // exists.
    QPointer<ctlWager> self(this);
    emit WagerClick();
    if (self)
        m_inWagerClick = false;
    ctlenv::Sound(QStringLiteral("click"));
    return true;
}

// A move that reaches the panel itself means the pointer is on neither button, so both lose their
// hover colour.
void ctlWager::mouseMoveEvent(QMouseEvent*)
{
    cmdWager->unColor();
    cmdEnd->unColor();
}

bool ctlWager::eventFilter(QObject* o, QEvent* e)
{
    if (o == drgWTitlebar && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                              e->type() == QEvent::MouseButtonDblClick)) {
        // The panel is not dragged.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Sizes shpWager first, because the strip, the outline, the text lines and finally the widget
// itself are measured from it. An unknown style keeps the present sizes and colours and only runs
// the steps after the table.
void ctlWager::layout()
{
    showCredits();
    const Look* look = m_style == u"Q1" ? &kQ1 : m_style == u"Q2" ? &kQ2 : nullptr;
    if (look) {
        shpWager->setBorderColor(look->border);
        shpWager->setFillColor(look->fill);
        shpWager->resize(px(look->width), px(look->height));
        const QRect panel = shpWager->geometry();
        shpWTitlebar->setVisible(look->strip);
        drgWTitlebar->setVisible(look->strip);
        shpWagerOutline->setVisible(!look->strip);
        if (look->strip) {
            shpWTitlebar->setGeometry(panel.x(), panel.y(), panel.width(), 32);
            shpWTitlebar->setBorderColor(look->border);
            shpWTitlebar->setFillColor(0x3A2008);
            drgWTitlebar->setGeometry(shpWTitlebar->geometry());
        } else {
            shpWagerOutline->setGeometry(panel.adjusted(4, 4, -4, -4));
            shpWagerOutline->setBorderColor(0x2A3F47);
        }
        lblwtitlebar->setCaption(QLatin1String(look->title));
        lblwtitlebar->setAlignment(look->titleAlign);
        lblwtitlebar->setLabelFont(ctlenv::Face(kMedium, look->titlePoints));
        lblwtitlebar->setForeColor(look->titleColour);
        lblwtitlebar->setGeometry(px(look->titleLeft), px(look->titleTop), look->titleWidth, look->titleHeight);

        txtWager->setGeometry(px(look->boxLeft), px(look->boxTop), look->boxWidth, look->boxHeight);
        txtWager->setFont(ctlenv::Face(kLight, look->boxPoints));
        // Selected text swaps the box's text and background colours.
        txtWager->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3;"
                                               " selection-color: %2; selection-background-color: %1; }"
                                               " QLineEdit:disabled { color: #808080; }")
                                    .arg(Css(look->boxText), Css(look->boxBack), Css(look->boxBorder)));

        // In "Q1" the lines are 281 - 16 = 265 pixels wide. Their left of 0 is provisional, as
        // CentreHorizontal below sets them against the panel.
        const int lineWidth = panel.width() - 16;
        lblCredits->setLabelFont(ctlenv::Face(kLight, look->linePoints + 1));
        lblCredits->setForeColor(look->creditsColour);
        lblCredits->setGeometry(0, px(look->creditsTop), lineWidth, 20);
        lblWagerInfo->setLabelFont(ctlenv::Face(kLight, look->linePoints));
        lblWagerInfo->setForeColor(look->infoColour);
        lblWagerInfo->setGeometry(0, px(look->infoTop), lineWidth, 18);

        cmdWager->setGeometry(px(look->wagerL), px(look->wagerT), px(look->wagerW), px(look->wagerH));
        cmdEnd->setGeometry(px(look->endL), px(look->endT), px(look->endW), px(look->endH));
        for (ctlButton* b : {cmdWager, cmdEnd}) {
            b->setCaptionFont(ctlenv::Face(kMedium, look->buttonPoints));
            b->setLabelOffset(look->labelOffset);
        }
    }
    CentreHorizontal(lblCredits, shpWager, false);
    CentreHorizontal(lblWagerInfo, shpWager, false);
    cmdWager->setColor_Style(m_style);
    cmdEnd->setColor_Style(m_style);
    const QRect f = shpWager->geometry();
    // The shape sits at (1, 1), so the widget needs one pixel more each way: 282 by 210 in "Q1".
    resize(f.width() + 1, f.height() + 1);
}

void ctlWager::ReadProperties(const PropertyBag& bag)
{
    // Without a value from the bag the present style stays.
    if (auto v = BagText(bag, QStringLiteral("style"), QStringLiteral("Q1")))
        setStyle(*v);
}

void ctlWager::WriteProperties(PropertyBag& bag) const
{
    // The name and the default must match those in ReadProperties, or a stored style would not be
    // read back.
    bag.WriteProperty(QStringLiteral("style"), m_style, QStringLiteral("Q1"));
}
