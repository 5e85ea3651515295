// The options screen's key panel: its captioned plate, the shade over the
// options while it is open, and the capture of one key per binding.
#include "shell/KeyPanel.h"

#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/OptionsLook.h"
#include "shell/frmOptions.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/KeyNames.h"
#include "ui/PictureBox.h"
#include "ui/ctlButton.h"

#include <QPainter>
#include <cmath>

using namespace optionslook;

// Tracking delivers moves with no button held, so the event filter that buildKeys installs on the
// panel sees those too.
KeyPanel::KeyPanel(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void KeyPanel::setCaption(const QString& text)
{
    m_caption = text;
    update();
}

void KeyPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green = ctlenv::Colour(kGreen);
    // The half pixels keep the thin outline inside the widget; the 8 extra at the top leave room
    // for the caption, which straddles the edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 8.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, ctlenv::Colour(kBoxBack).lighter(135));
    g.setColorAt(1, ctlenv::Colour(kBoxBack));
    p.setBrush(g);
    // getKey disables the panel while it waits for a key, so the fainter outline marks a running
    // capture.
    QColor edge = green;
    edge.setAlpha(isEnabled() ? 230 : 150);
    p.setPen(QPen(edge, 1.2));
    p.drawRoundedRect(r, 7, 7);
    // The caption sits in a gap of the top edge.
    const QFont f = MakeFont(appfiles::FaceLight, 11.25);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance(m_caption) + 12;
    const QRectF gap(14, 0, w, fm.height());
    // Both patches use the gradient's top colour, so they hide the outline without showing as a
    // box. With a font 18 high the first is 18 - 9 + 2 = 11 pixels tall; the second covers rows 8
    // to 10 whatever the font height.
    p.fillRect(gap.adjusted(0, 0, 0, -fm.height() / 2 + 2), ctlenv::Colour(kBoxBack).lighter(135));
    p.fillRect(QRectF(14, 8, w, 3), ctlenv::Colour(kBoxBack).lighter(135));
    p.setPen(green);
    p.drawText(gap, Qt::AlignCenter, m_caption);
}

namespace {

// Dims what lies beneath it; takes no input of its own.
class Shade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 120));
    }
};

} // namespace

// Shade and panel are children of the form, not of frmeOptions: disabling the options must not
// disable the panel. The shade copies the geometry of frmeOptions once, so that frame has to be
// built and placed before this runs. Both start hidden until cmdKeys_Click.
void frmOptions::buildKeys()
{
    m_shade = new Shade(this);
    m_shade->setObjectName(QStringLiteral("shade"));
    // Clicks fall through the shade; what really blocks the options is the disabling in
    // tmrTest_Timer.
    m_shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shade->setGeometry(frmeOptions->geometry());
    m_shade->hide();
    frmeKeys = new KeyPanel(this);
    frmeKeys->setObjectName(QStringLiteral("frmeKeys"));
    frmeKeys->resize(4215 / 15, 3135 / 15);
    frmeKeys->setCaption(QStringLiteral("Configure Keys"));
    frmeKeys->installEventFilter(this);
    frmeKeys->hide();
    KeyPanel* k = frmeKeys;
    const QFont label = MakeFont(appfiles::FaceLight, 9.75);
    auto keyButton = [k](const char* name, const QRect& box) {
        auto* b = Button(k, name, QString(), box, 8.25, QStringLiteral("Q2_Menu"));
        // Key names read at a glance: the heavier face, as large as the
        // box holds, the capitals centred in it.
        const QFont f = MakeFont(appfiles::FaceMedium, 9.75);
        b->setCaptionFont(f);
        if (const auto* label = b->findChild<QWidget*>(QStringLiteral("lblButton"))) {
            const QFontMetrics fm(f);
            // The middle of a capital H, measured within the button. In a 17-pixel box the centre
            // is 8, so capitals centred at 6 give an offset of 2; centred at 9 the clamp yields 0,
            // where a bare cast of -1 to quint8 would give 255.
            const double caps = label->y() + fm.ascent() + fm.tightBoundingRect(QStringLiteral("H")).center().y();
            b->setLabelOffset(quint8(qBound(0, int(std::lround((b->height() - 1) / 2.0 - caps)), 255)));
        }
        b->setProperty("Tag", QStringLiteral("-1"));
        return b;
    };

    Text(k, "lblKeysEndTurn", QStringLiteral("End Turn:"), kGreen, TwipsAt(360, 360), label);
    cmdKeysTurn = keyButton("cmdKeysTurn", Twips(360, 640, 1575, 255));
    Text(k, "lblKeysStand", QStringLiteral("Stand:"), kGreen, TwipsAt(2280, 360), label);
    cmdKeysStand = keyButton("cmdKeysStand", Twips(2280, 640, 1575, 255));
    Text(k, "lblKeysPlayCard", QStringLiteral("Play hand card:"), kGreen, TwipsAt(360, 1200), label);

    imgKeysFlip1 = new PictureBox(k);
    imgKeysFlip1->setObjectName(QStringLiteral("imgKeysFlip1"));
    imgKeysFlip1->setGeometry(Twips(555, 1665, 210, 210));
    Text(k, "lblKeysFlip1", QStringLiteral("Flip sign:"), kGreen, TwipsAt(855, 1680), label);
    imgKeysFlip2 = new PictureBox(k);
    imgKeysFlip2->setObjectName(QStringLiteral("imgKeysFlip2"));
    imgKeysFlip2->setGeometry(Twips(435, 2160, 210, 210));
    Text(k, "Label1", QStringLiteral("Flip value:"), kGreen, TwipsAt(750, 2160), label);

    for (int i = 0; i < 4; ++i) {
        const int left = 1800 + 480 * i;
        cmdKeysPlay[std::size_t(i)] = keyButton("cmdKeysPlay", Twips(left, 1200, 495, 255));
        cmdKeysFlip1[std::size_t(i)] = keyButton("cmdKeysFlip1", Twips(left, 1680, 495, 255));
        cmdKeysFlip2[std::size_t(i)] = keyButton("cmdKeysFlip2", Twips(left, 2160, 495, 255));
        cmdKeysPlay[std::size_t(i)]->setObjectName(QStringLiteral("cmdKeysPlay%1").arg(i));
        cmdKeysFlip1[std::size_t(i)]->setObjectName(QStringLiteral("cmdKeysFlip1_%1").arg(i));
        cmdKeysFlip2[std::size_t(i)]->setObjectName(QStringLiteral("cmdKeysFlip2_%1").arg(i));
        // Neighbours overlap by a pixel: the hovered one comes to the front.
        for (ctlButton* b : {cmdKeysPlay[std::size_t(i)], cmdKeysFlip1[std::size_t(i)], cmdKeysFlip2[std::size_t(i)]})
            connect(b, &ctlButton::MouseMove, b, [b] { b->raise(); });
    }
    // Runs last because keyButtons() reads the members filled above.
    for (ctlButton* b : keyButtons())
        connect(b, &ctlButton::Click, this, [this, b] { getKey(b); });

    cmdKeysDone = Button(k, "cmdKeysDone", QStringLiteral("done"), Twips(1440, 2640, 1335, 270), 10);
    connect(cmdKeysDone, &ctlButton::Click, this, &frmOptions::cmdKeysDone_Click);
}

// Index order must match options::KeyCells(), since fillKeys pairs button k with v.keys[k]. Hand
// card i takes 2 + 3i to 4 + 3i: the third card (i = 2) has 8, 9 and 10, and the fourth ends at
// 13, the last index below KeyCount.
std::array<ctlButton*, options::KeyCount> frmOptions::keyButtons() const
{
    std::array<ctlButton*, options::KeyCount> a {};
    a[0] = cmdKeysTurn;
    a[1] = cmdKeysStand;
    for (std::size_t i = 0; i < 4; ++i) {
        a[2 + 3 * i] = cmdKeysPlay[i];
        a[3 + 3 * i] = cmdKeysFlip1[i];
        a[4 + 3 * i] = cmdKeysFlip2[i];
    }
    return a;
}

// The Tag is text; an absent, non-numeric or out-of-range one reads as -1, the same as no binding.
qint16 frmOptions::KeyTag(const ctlButton* b)
{
    bool ok = false;
    const int v = b->property("Tag").toString().toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? qint16(v) : qint16(-1);
}

QString frmOptions::KeysCaption() const { return frmeKeys->caption(); }

void frmOptions::fillKeys(const options::Values& v)
{
    const auto buttons = keyButtons();
    for (int k = 0; k < options::KeyCount; ++k) {
        ctlButton* b = buttons[std::size_t(k)];
        const qint16 code = v.keys[std::size_t(k)];
        b->setProperty("Tag", QString::number(code));
        b->setCaption(code == -1 ? QString() : getKeyName(code));
    }
}

void frmOptions::cmdKeys_Click()
{
    // The panel is raised after the shade, or it would be dimmed along with the options.
    m_shade->show();
    m_shade->raise();
    frmeKeys->show();
    frmeKeys->raise();
    tmrTest.start();
}

void frmOptions::tmrTest_Timer()
{
    // Stopped first so that one opening gives one tick. If the panel was closed before the tick,
    // the options stay enabled; otherwise they would be locked with no panel open to release them.
    tmrTest.stop();
    // After the click on "set keys" has been handled, not inside it.
    if (frmeKeys->isVisible())
        frmeOptions->setEnabled(false);
}

void frmOptions::cmdKeysDone_Click()
{
    frmeKeys->hide();
    m_shade->hide();
    frmeOptions->setEnabled(true);
    cmdKeys->setEnabled(true);
    cmdKeysDone->setEnabled(true);
}

void frmOptions::getKey(ctlButton* b)
{
    // A second capture would overwrite m_capture and leave the first button disabled.
    if (m_capture)
        return;
    // The capture waits for the next key pressed on the form: Form_KeyDown
    // completes it. Nothing spins meanwhile.
    pendingKey = -1;
    m_capture = b;
    b->setEnabled(false);
    cmdKeysDone->setEnabled(false);
    frmeKeys->setEnabled(false);
    frmeKeys->setCaption(QStringLiteral("Push key...(esc = none)"));
    // The clicked button was just disabled and cannot keep the focus; the form takes it so that
    // the key press arrives there.
    setFocus(Qt::OtherFocusReason);
}

void frmOptions::setKeyButton(ctlButton* b, qint16 code)
{
    b->setProperty("Tag", QString::number(code));
    if (code == -1) {
        b->setCaption(QString());
        b->setColor_Style(QStringLiteral("Q2"));
    } else {
        b->setCaption(getKeyName(code));
        b->setColor_Style(QStringLiteral("Q2_Menu"));
    }
}

void frmOptions::endCapture(qint16 code)
{
    QPointer<ctlButton> b = m_capture;
    // Cleared before the message box below: a key arriving while it is open then only updates
    // pendingKey and cannot end the capture twice.
    m_capture = nullptr;
    if (!b)
        return;
    // Esc clears the binding; it can never be bound itself.
    setKeyButton(b, code == 27 ? qint16(-1) : code);
    // 18 is Alt. The binding is already set and stays; the box merely warns.
    if (code == 18) {
        platform::MsgBox(QStringLiteral("I highly recommend AGAINST using the Alt key as it will trigger on an "
                                        "'Alt-Tab' task switch command!"),
                         platform::Buttons::OK, platform::Icon::Critical, QStringLiteral("Ostravel: Alt Key Warning"));
        // The form or the button may be gone by the time the box closes, so neither is touched
        // without this test.
        if (platform::Screens::isUnloaded(this) || !b)
            return;
    }
    // Qt keeps a child that was disabled by itself disabled when its parent is enabled, so the
    // three that getKey switched off are switched on one by one.
    b->setEnabled(true);
    cmdKeysDone->setEnabled(true);
    frmeKeys->setEnabled(true);
    frmeKeys->setCaption(QStringLiteral("Configure Keys"));
}

void frmOptions::Form_KeyDown(int keyCode, int)
{
    pendingKey = qint16(keyCode);
    if (m_capture)
        endCapture(pendingKey);
}
