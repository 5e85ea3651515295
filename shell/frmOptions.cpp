/*
 * Builds the options form from frames and controls, copies the player's settings into them on
 * loading, and writes them back to the profile when OK is clicked. Between the two, edits live in
 * the controls, in the buttons' Tag properties and in m_turnTag; the portrait is the exception, as
 * the chooser changes the profile directly and Cancel puts the old one back. A second frame above
 * the first captures hotkeys through an event filter on the whole application. OK, Cancel and the
 * quit box all end in leaveToMenu, which runs once. After a message box or a file write the form
 * must check that it still exists.
 */
#include "shell/frmOptions.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "shell/frmPortraits.h"
#include "shell/NameRules.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/KeyNames.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>

namespace {

// Twips divided by 15 give pixels, so the form is 718 by 562.
constexpr int kWidth = 10770 / 15, kHeight = 8430 / 15;
// These colours have blue in the high byte, the order that Css and ctlenv::Colour take: 0xFBA900
// is blue FB, green A9, red 00, a light blue. Swapping the bytes into the usual web order would
// turn it orange.
constexpr quint32 kOptionText = 0xFBA900;
constexpr quint32 kHeading = 0x808080;
constexpr quint32 kNote = 0xFF8080;
constexpr quint32 kGreen = 0x8CB21A;
constexpr quint32 kBoxBack = 0x150D0B;
constexpr quint32 kCustomFrame = 0x45590D;
constexpr int kMaxName = shell::MaxNameLength;

// Design positions are in twips inside their frame.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
// The division drops any fraction: the hotkey note at (607, 5520) lands on pixel (40, 368).
QPoint TwipsAt(int left, int top) { return QPoint(left / 15, top / 15); }

// The rule names are held to at creation.
bool IsStorableName(const QString& text) { return text.size() <= kMaxName && shell::IsValidPlayerName(text); }

// Gives the "#rrggbb" form that style sheets need, with the byte order turned round by
// ctlenv::Colour.
QString Css(quint32 bgr) { return ctlenv::Colour(bgr).name(); }

QFont PlainFont()
{
    // The installed light face at the classic dialog size.
    QFont f = MakeFont(appfiles::FaceLight, 9.75);
    f.setWeight(QFont::Medium);
    return f;
}

// Lets the mouse through, so that moving over a label counts as moving over the frame behind it
// and frmeOptions_MouseMove can clear a stale highlight. A label that is to be clicked must switch
// this off again, as lblPINReveal does.
SkinLabel* Text(QWidget* parent, const char* name, const QString& caption, quint32 colour, QPoint at,
                const QFont& font = PlainFont())
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setLabelFont(font);
    l->setForeColor(colour);
    l->setAutoSize(true);
    l->setCaption(caption);
    l->move(at);
    return l;
}

SkinLabel* Heading(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    return Text(parent, name, caption, kHeading, at, MakeFont(appfiles::FaceMedium, 10.5));
}

// Unlike Text, which grows with its caption, a note keeps the given box and wraps inside it. A
// longer caption therefore needs a taller box from the caller.
SkinLabel* Note(QWidget* parent, const char* name, const QString& caption, quint32 colour, const QRect& box)
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = PlainFont();
    f.setPixelSize(11);
    l->setLabelFont(f);
    l->setForeColor(colour);
    l->setWordWrap(true);
    l->setGeometry(box);
    l->setCaption(caption);
    return l;
}

// The places are filled by Check: %1 is the text colour, %2 the frame and the outer part of the
// mark, %3 the background, and %4 the hover frame and the centre of the mark. The mark is a
// gradient, so no image is needed.
const QString kCheckCss = QStringLiteral(
    "QCheckBox, QRadioButton { color: %1; background: transparent; spacing: 7px; }"
    "QCheckBox:disabled, QRadioButton:disabled { color: #808080; }"
    "QCheckBox::indicator, QRadioButton::indicator { width: 11px; height: 11px; border: 1px solid %2;"
    " background: %3; }"
    "QRadioButton::indicator { border-radius: 6px; }"
    "QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: %4; }"
    "QCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.5, fy:0.5,"
    " stop:0 %4, stop:0.55 %2, stop:0.6 %3); }"
    "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
    " stop:0 %4, stop:0.5 %2, stop:0.55 %3); }");

// Serves both QCheckBox and QRadioButton. adjustSize has to follow the font and the style sheet,
// since both change the size the control asks for; called earlier, it could cut off the caption.
template <class Box>
Box* Check(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    auto* c = new Box(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setFont(PlainFont());
    c->setStyleSheet(kCheckCss.arg(Css(kOptionText), Css(0x9C6A00), Css(kBoxBack), Css(0x00FFFF)));
    c->setCursor(Qt::PointingHandCursor);
    c->adjustSize();
    c->move(at);
    return c;
}

// A drop-down list that draws its own arrow in the option colour.
class ArrowList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The base class paints first and the triangle goes on top, filling the place where the style
    // sheet in List suppresses the normal arrow. In a list of 97 by 22 pixels the centre is (86.5,
    // 12), so the arrow spans x 82.5 to 90.5 and y 9.5 to 14.5.
    void paintEvent(QPaintEvent* e) override
    {
        QComboBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? ctlenv::Colour(kOptionText) : QColor(0x80, 0x80, 0x80));
        const QPointF c(width() - 10.5, height() / 2.0 + 1);
        p.drawPolygon(QPolygonF({c + QPointF(-4, -2.5), c + QPointF(4, -2.5), c + QPointF(0, 2.5)}));
    }
};

// Takes the position and width from the box but fixes the height at 22 pixels; the 315 twips
// passed by the callers would give 21.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items, const QRect& box)
{
    auto* l = new ArrowList(parent);
    l->setObjectName(QLatin1String(name));
    l->addItems(items);
    l->setFont(PlainFont());
    // A list view of our own, so the style sheet reaches the drop-down.
    l->setView(new QListView(l));
    l->setStyleSheet(QStringLiteral(
                         "QComboBox { color: %1; background: %2; border: 1px solid %3; padding: 1px 6px; }"
                         "QComboBox:disabled { color: #808080; border-color: #404040; }"
                         "QComboBox:hover { border-color: %4; }"
                         "QComboBox::drop-down { border: none; width: 16px; }"
                         "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
                         "QComboBox QAbstractItemView { color: %1; background: %2; border: 1px solid %3;"
                         " selection-background-color: %3; selection-color: #ffffff; outline: 0; }")
                         .arg(Css(kOptionText), Css(kBoxBack), Css(0x9C6A00), Css(0x00FFFF)));
    l->setCursor(Qt::PointingHandCursor);
    l->setGeometry(box.x(), box.y(), box.width(), 22);
    return l;
}

// The length limit also applies to pasted text. What characters are allowed is left to the
// textChanged handlers that buildOptions connects.
QLineEdit* Box(QWidget* parent, const char* name, const QRect& box, int maxLength, quint32 text)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setFont(MakeFont(appfiles::FaceMedium, 12));
    e->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; padding: 0 4px; }"
                                    "QLineEdit:focus { border-color: %4; }")
                         .arg(Css(text), Css(kBoxBack), Css(0x9C6A00), Css(kOptionText)));
    e->setGeometry(box);
    return e;
}

ctlButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& box, double points,
                  const QString& style = QStringLiteral("Q1"))
{
    auto* b = new ctlButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaptionFont(MakeFont(appfiles::FaceLight, points));
    b->setColor_Style(style);
    b->setClick_Sound(QStringLiteral("click"));
    b->setCaption(caption);
    b->setGeometry(box);
    return b;
}

// The alpha argument affects the edge alone; the fill has its own fixed transparency. The painter
// is left with this pen and brush, so the caller must set its own before drawing anything else.
void Plate(QPainter& p, const QRectF& r, quint32 edge, int alpha)
{
    QColor e = ctlenv::Colour(edge);
    e.setAlpha(alpha);
    p.setPen(QPen(e, 1));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(14, 20, 38, 170));
    g.setColorAt(1, QColor(4, 7, 16, 170));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
}

} // namespace

// ============================================================== key panel

KeyPanel::KeyPanel(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

// Only schedules a repaint, so the new text appears once control is back in the event loop.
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
    // The frame starts 8.5 pixels down to leave room for the upper half of the caption, and the
    // half pixels keep the thin line sharp and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 8.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, ctlenv::Colour(kBoxBack).lighter(135));
    g.setColorAt(1, ctlenv::Colour(kBoxBack));
    p.setBrush(g);
    QColor edge = green;
    // The edge fades while the panel is disabled, which is the case during a key capture.
    edge.setAlpha(isEnabled() ? 230 : 150);
    p.setPen(QPen(edge, 1.2));
    p.drawRoundedRect(r, 7, 7);
    // The caption sits in a gap of the top edge.
    const QFont f = MakeFont(appfiles::FaceLight, 11.25);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance(m_caption) + 12;
    const QRectF gap(14, 0, w, fm.height());
    // Two fills hide the edge behind the caption. The first depends on the font's height; the
    // second covers y 8 to 11, where the line runs, so the gap is there even with a small font.
    p.fillRect(gap.adjusted(0, 0, 0, -fm.height() / 2 + 2), ctlenv::Colour(kBoxBack).lighter(135));
    p.fillRect(QRectF(14, 8, w, 3), ctlenv::Colour(kBoxBack).lighter(135));
    p.setPen(green);
    p.drawText(gap, Qt::AlignCenter, m_caption);
}

// ============================================================== the form

void frmOptions::registerScreen()
{
    // Lets the screen be opened by name; each call of the factory builds a new form, so nothing
    // typed in an earlier visit carries over.
    platform::Screens::registerFactory(QStringLiteral("frmOptions"), [] { return new frmOptions; });
}

frmOptions::frmOptions(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);

    // The options frame must come first, because buildKeys copies its geometry for the shade, and
    // both must be complete before Form_Load fills their controls.
    buildOptions();
    buildKeys();

    tmrTest.setInterval(1);
    tmrTest.setSingleShot(true);
    connect(&tmrTest, &QTimer::timeout, this, &frmOptions::tmrTest_Timer);

    // The form sees every key before its controls do.
    qApp->installEventFilter(this);
    Form_Load();
}

// Form_Unload may have removed the filter already; removing it twice does no harm.
frmOptions::~frmOptions() { qApp->removeEventFilter(this); }

void frmOptions::buildOptions()
{
    frmeOptions = new QWidget(this);
    frmeOptions->setObjectName(QStringLiteral("frmeOptions"));
    frmeOptions->setGeometry(Twips(120, 0, 10515, 8325));
    frmeOptions->setMouseTracking(true);
    // Without tracking, the frame would get mouse moves only while a button is held down, and
    // highlights would not clear.
    frmeOptions->installEventFilter(this);
    QWidget* f = frmeOptions;

    ctlTitlebar_ = new ctlTitlebar(f);
    ctlTitlebar_->setObjectName(QStringLiteral("ctlTitlebar"));
    ctlTitlebar_->setCaptionFont(MakeFont(appfiles::FaceMedium, 12));
    ctlTitlebar_->setCaption(QStringLiteral("Game Options"));
    ctlTitlebar_->setGeometry(Twips(240, 240, 10050, 330));
    connect(ctlTitlebar_, &ctlTitlebar::QuitClick, this, &frmOptions::ctlTitlebar_QuitClick);

    Heading(f, "lblPlayerDetails", QStringLiteral("Player Details:"), TwipsAt(240, 840));
    Text(f, "lblPlayerName", QStringLiteral("Change Name:"), kOptionText, TwipsAt(600, 1200));
    txtName = Box(f, "txtName", Twips(2040, 1110, 4695, 375), kMaxName, kOptionText);
    connect(txtName, &QLineEdit::textChanged, this, &frmOptions::txtName_Change);
    Text(f, "lblPIN", QStringLiteral("Change PIN:"), kOptionText, TwipsAt(600, 1770));
    txtPIN = Box(f, "txtPIN", Twips(2040, 1680, 1215, 375), 4, 0xC0C0C0);
    txtPIN->setToolTip(QStringLiteral("0 to 4 digits"));
    SetPinMask(txtPIN);
    connect(txtPIN, &QLineEdit::textChanged, this, &frmOptions::txtPIN_Change);
    lblPINReveal = Text(f, "lblPINReveal", QStringLiteral("reveal"), kGreen, TwipsAt(3360, 1800));
    // Undoes what Text set, as this label has to receive clicks.
    lblPINReveal->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    lblPINReveal->setCursor(Qt::PointingHandCursor);
    connect(lblPINReveal, &SkinLabel::Click, this, &frmOptions::lblPINReveal_Click);

    // The border is 110 by 164 pixels and the picture 100 by 154, set 5 pixels in from each side.
    // The shape is created first so that the picture lies above it.
    shpYourPic = new Shape(f);
    shpYourPic->setObjectName(QStringLiteral("shpYourPic"));
    shpYourPic->setBorderColor(0x808080);
    shpYourPic->setBorderWidth(2);
    shpYourPic->setGeometry(Twips(7980, 1170, 1650, 2460));
    imgYourPic = new PictureBox(f);
    imgYourPic->setObjectName(QStringLiteral("imgYourPic"));
    imgYourPic->setGeometry(Twips(8055, 1245, 1500, 2310));
    imgYourPic->setCursor(Qt::PointingHandCursor);
    imgYourPic->setToolTip(QStringLiteral("Choose your portrait"));
    connect(imgYourPic, &PictureBox::Click, this, &frmOptions::imgYourPic_Click);

    Heading(f, "lblGameOptions", QStringLiteral("Game options:"), TwipsAt(240, 2400));
    chkAutoTurn = Check<QCheckBox>(f, "chkAutoTurn", QStringLiteral("Auto 'End Turn' if Total < 10"), TwipsAt(720, 2760));
    chkAutoDialogs = Check<QCheckBox>(f, "chkAutoDialogs", QStringLiteral("Auto-confirm dialog boxes"), TwipsAt(720, 3240));
    chkPulse = Check<QCheckBox>(f, "chkPulse", QStringLiteral("Pulsing/Fading effects"), TwipsAt(720, 3720));

    Heading(f, "lblKeys", QStringLiteral("Keyboard:"), TwipsAt(240, 4245));
    chkKeys = Check<QCheckBox>(f, "chkKeys", QStringLiteral("Enable match hotkeys"), TwipsAt(720, 4600));
    cmdKeys = Button(f, "cmdKeys", QStringLiteral("set keys"), Twips(720, 5040, 2175, 270), 10);
    connect(cmdKeys, &ctlButton::Click, this, &frmOptions::cmdKeys_Click);
    Text(f, "lblKeysInfo", QStringLiteral("Not enabled for Network matches"), kNote, TwipsAt(607, 5520));

    Heading(f, "lblMuteHeader", QStringLiteral("Sound Muting:"), TwipsAt(240, 6045));
    chkMuteHighlight = Check<QCheckBox>(f, "chkMuteHighlight", QStringLiteral("Mute button-hover highlights"), TwipsAt(720, 6405));
    chkMuteButtons = Check<QCheckBox>(f, "chkMuteButtons", QStringLiteral("Mute button confirm sounds"), TwipsAt(720, 6885));
    chkMuteCards = Check<QCheckBox>(f, "chkMuteCards", QStringLiteral("Mute in-game turn sounds"), TwipsAt(720, 7365));
    chkMuteEvents = Check<QCheckBox>(f, "chkMuteEvents", QStringLiteral("Mute in-game event sounds"), TwipsAt(720, 7845));

    Heading(f, "lblArcade", QStringLiteral("Arcade mode:"), TwipsAt(4200, 2400));
    Text(f, "lblArcadeOpp", QStringLiteral("Opponent:"), kOptionText, TwipsAt(4080, 2820));
    // The profile holds the index of this list, as it does for the AI and the speed, so reordering
    // the entries would change the meaning of saved settings.
    lstArcadeOpp = List(f, "lstArcadeOpp", {QStringLiteral("Teso Mirran"), QStringLiteral("V5-D8")},
                        Twips(5280, 2760, 1455, 315));
    Text(f, "lblArcadeAI", QStringLiteral("AI:"), kOptionText, TwipsAt(4080, 3300));
    lstArcadeAI = List(f, "lstArcadeAI", {QStringLiteral("Ostravel"), QStringLiteral("Q2")}, Twips(5280, 3240, 1455, 315));
    lblArcadeInfo = Text(f, "lblArcadeInfo", QStringLiteral("Extra opponent needs to be unlocked"), kNote,
                         TwipsAt(4080, 3720));
    lblArcadeInfo->hide();

    Heading(f, "lblTurnSystem", QStringLiteral("Turn system:"), TwipsAt(4200, 4245));
    const QString turnText[3] = {QStringLiteral("Random per Match"), QStringLiteral("Always You (Qorath)"),
                                 QStringLiteral("Alternates (Qorath II)")};
    const QString turnTip[3] = {QStringLiteral("Random, but it is fixed for the whole match"),
                                QStringLiteral("Like in original Qorath"),
                                QStringLiteral("You first, then computer, then back...")};
    // The three buttons share a parent, which makes Qt keep just one of them checked. They stand
    // 32 pixels apart, at y 307, 339 and 371. The click signal is used because setChecked in
    // Form_Load does not raise it, so loading makes no sound.
    for (int i = 0; i < 3; ++i) {
        auto* o = Check<QRadioButton>(f, "optTurnSystem", turnText[i], TwipsAt(4605, 4605 + 480 * i));
        o->setObjectName(QStringLiteral("optTurnSystem%1").arg(i));
        o->setToolTip(turnTip[i]);
        connect(o, &QRadioButton::clicked, this, [this, i] { optTurnSystem_Click(i); });
        optTurnSystem[std::size_t(i)] = o;
    }

    Text(f, "lblSpeed", QStringLiteral("Speed:"), kOptionText, TwipsAt(4080, 6045));
    lstSpeed = List(f, "lstSpeed", {QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast!")},
                    Twips(5300, 6000, 1400, 315));

    Heading(f, "lblInterface", QStringLiteral("Game Apperance:"), TwipsAt(4200, 6600));
    chkShowMini = Check<QCheckBox>(f, "chkShowMini", QStringLiteral("Show minimize button"), TwipsAt(4605, 6960));
    // Unlike the other lists this one is loaded and saved by its text, so these strings are the
    // stored style values and must not be reworded.
    lstInterface = List(f, "lstInterface", {QStringLiteral("Q1"), QStringLiteral("Q2")}, Twips(4560, 7320, 2295, 315));
    Note(f, "lblQ2SizeWarning",
         QStringLiteral("Recommend Q2 interface for displays with a resolution higher than 1024x768."), kNote,
         Twips(4305, 7770, 3420, 500));

    chkShowPortrait = Check<QCheckBox>(f, "chkShowPortrait", QStringLiteral("Show in-game portraits"), TwipsAt(7890, 3915));
    Note(f, "lblPortDisplayWarning",
         QStringLiteral("(Only on your screen) Your selected portrait will still appear on the other player's screen "
                        "if they have this option enabled."),
         kNote, Twips(7905, 4395, 2500, 1050));
    lblPortOverride = Note(f, "lblPortOverride",
                           QStringLiteral("(Using Custom Portraits) You should also select a portrait from the "
                                          "internal set incase opponents do not have your image file."),
                           kGreen, Twips(7905, 5500, 2500, 1200));
    lblPortOverride->hide();

    cmdOK = Button(f, "cmdOK", QStringLiteral("OK"), Twips(8020, 6840, 1575, 360), 12);
    connect(cmdOK, &ctlButton::Click, this, &frmOptions::cmdOK_Click);
    cmdCancel = Button(f, "cmdCancel", QStringLiteral("CANCEL"), Twips(8020, 7560, 1575, 360), 12);
    connect(cmdCancel, &ctlButton::Click, this, &frmOptions::cmdCancel_Click);

    // Every option control sounds "check" when the player clicks it.
    for (QCheckBox* c : {chkAutoTurn, chkAutoDialogs, chkPulse, chkShowPortrait, chkShowMini, chkKeys, chkMuteHighlight,
                         chkMuteButtons, chkMuteCards, chkMuteEvents})
        connect(c, &QCheckBox::clicked, this, [] { PlaySound(QStringLiteral("check")); });
    // By the time clicked is raised the box has its new state, so the handler can read it
    // directly.
    connect(chkKeys, &QCheckBox::clicked, this, &frmOptions::chkKeys_Click);
    for (QComboBox* l : {lstInterface, lstSpeed, lstArcadeOpp, lstArcadeAI})
        connect(l, &QComboBox::activated, this, [] { PlaySound(QStringLiteral("check")); });
}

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

// Shade and panel are children of the form and not of the options frame. That lets the frame be
// disabled while the panel above it keeps working.
void frmOptions::buildKeys()
{
    m_shade = new Shade(this);
    m_shade->setObjectName(QStringLiteral("shade"));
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
    // The Tag holds the key code as text, with "-1" for no key; fromControls reads the bindings
    // from there and not from the captions.
    auto keyButton = [k](const char* name, const QRect& box) {
        auto* b = Button(k, name, QString(), box, 8.25, QStringLiteral("Q2_Menu"));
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

    // Each pass builds one column, for one hand card: play, flip sign and flip value. Columns are
    // 480 twips or 32 pixels apart while the buttons are 33 wide, so the second starts at x 152
    // over the last pixel of the first. The index is added to the names to tell the columns apart.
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
    // This has to wait until all the buttons exist, since keyButtons copies the pointers as they
    // are at the time of the call.
    for (ctlButton* b : keyButtons())
        connect(b, &ctlButton::Click, this, [this, b] { getKey(b); });

    cmdKeysDone = Button(k, "cmdKeysDone", QStringLiteral("done"), Twips(1440, 2640, 1335, 270), 10);
    connect(cmdKeysDone, &ctlButton::Click, this, &frmOptions::cmdKeysDone_Click);
}

// Fixes the order in which buttons match the entries of Values::keys: End Turn, Stand, then three
// entries for each card. Card 0 takes 2, 3 and 4, and card 3 takes 11, 12 and 13. fillKeys and
// fromControls both rely on it, so a change here would shift the meaning of saved bindings.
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

// A Tag that is missing, not a number or outside 16 bits counts as no key: "65" gives 65, while
// "40000" gives -1 and not a wrapped value.
qint16 frmOptions::KeyTag(const ctlButton* b)
{
    bool ok = false;
    const int v = b->property("Tag").toString().toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? qint16(v) : qint16(-1);
}

QString frmOptions::KeysCaption() const { return frmeKeys->caption(); }

// ---------------------------------------------------------------- load and activation

void frmOptions::Form_Load()
{
    setWindowIcon(frmGlobals::instance()->windowIcon());
    imgKeysFlip1->setPicture(QPixmap::fromImage(frmResViewer::getPic(459))
                                 .scaled(imgKeysFlip1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgKeysFlip2->setPicture(QPixmap::fromImage(frmResViewer::getPic(463))
                                 .scaled(imgKeysFlip2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    CentreOn(frmeKeys, frmeOptions, false);
    ctlTitlebar_->frm = this;
    shell::CentreOnScreen(this);
    // Without a player the controls stay as they were built, and cmdOK_Click refuses to save.
    if (!Player)
        return;

    const options::Values v = options::Shown(*Player);
    // setText raises textChanged, so the flag keeps both handlers out while the stored values go
    // in. Otherwise the PIN handler could fall back on m_lastPIN before it has been set.
    m_fixing = true;
    txtName->setText(v.name);
    txtName->setCursorPosition(int(txtName->text().size()));
    txtPIN->setText(v.pin);
    m_fixing = false;
    // Gives txtPIN_Change its first text to return to. It is read from the box, so it is what the
    // box really holds.
    m_lastPIN = txtPIN->text();
    chkAutoTurn->setChecked(v.autoTurn);
    chkAutoDialogs->setChecked(v.autoDialogs);
    chkPulse->setChecked(v.pulse);
    chkShowPortrait->setChecked(v.showPortrait);
    // The mode is used as an index and must lie between 0 and 2.
    optTurnSystem[std::size_t(v.turnMode)]->setChecked(true);
    // Must be set along with the button, because setChecked does not run optTurnSystem_Click and
    // fromControls takes the mode from this tag.
    m_turnTag = QString::number(v.turnMode);
    chkMuteHighlight->setChecked(v.muteHighlight);
    chkMuteButtons->setChecked(v.muteButtons);
    chkMuteCards->setChecked(v.muteCards);
    chkMuteEvents->setChecked(v.muteEvents);
    // A style that is not in the list gives index -1, which leaves nothing selected.
    lstInterface->setCurrentIndex(lstInterface->findText(v.style));
    chkShowMini->setChecked(v.showMinimize);
    lstSpeed->setCurrentIndex(v.speed);
    lstArcadeOpp->setCurrentIndex(v.arcadeOpp);
    lstArcadeAI->setCurrentIndex(v.arcadeAI);
    // The special opponent is earned by five wins against it.
    const bool locked = Player->V5D8_Wins->Value < 5;
    // Four wins still lock the list and five open it. Locking only stops the player from changing
    // it; the index is still shown and still saved.
    lstArcadeOpp->setEnabled(!locked);
    lblArcadeInfo->setVisible(locked);
    chkKeys->setChecked(v.keysEnabled);
    fillKeys(v);
    // Kept for Cancel, since the chooser writes a new portrait into the profile before OK is
    // clicked.
    savedPortrait = Player->Portrait;

    // setChecked does not raise clicked, so the button's state has to be matched by hand.
    cmdKeys->setEnabled(chkKeys->isChecked());
    // Run once now that the flag is down, to clean the stored name and decide whether OK is
    // available.
    txtName_Change();
}

// An unbound key shows an empty caption. The colour style is left alone here; setKeyButton changes
// it when the player binds a key.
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

// Draws the portrait from the profile and marks a custom one with another frame colour and the
// note. An index outside the player's set is replaced in the local variable, so showing the form
// does not alter the profile.
void frmOptions::activate()
{
    if (!Player)
        return;
    bool custom = false;
    qint16 index = Player->Portrait;
    if (!options::IsPlayerPortrait(index))
        index = options::DefaultPortrait;
    const QPixmap pic = GetPortrait(index, QString(), custom);
    // A null pixmap is passed on unscaled, because scaling one makes Qt print a warning. Others
    // are stretched to fill the box, whatever their proportions.
    imgYourPic->setPicture(pic.isNull() ? pic
                                        : pic.scaled(imgYourPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shpYourPic->setBorderColor(custom ? kCustomFrame : 0x808080);
    lblPortOverride->setVisible(custom);
}

// Runs on the first showing too, which is how the portrait gets drawn at all: Form_Load does not
// do it.
void frmOptions::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Shown again by the portrait chooser: the portrait may have changed.
    if (Player && !platform::Screens::isUnloaded(this))
        activate();
}

// Cuts off what could still call into the form: the application filter, the pending timer and a
// key capture left waiting.
void frmOptions::Form_Unload()
{
    qApp->removeEventFilter(this);
    tmrTest.stop();
    m_capture = nullptr;
    ReleaseGlobals();
}

// ---------------------------------------------------------------- name and PIN

void frmOptions::txtName_Change()
{
    // The setText further down raises textChanged again; this stops the second call.
    if (m_fixing)
        return;
    const QString t = txtName->text();
    // Leading blanks go at once; characters a display name may not hold
    // are refused as they are typed (or pasted).
    QString kept;
    // Counts the dropped characters before the caret so that it stays beside the same letter. With
    // "  Bob" and the caret at 2, both blanks go, the count is 2 and the caret ends at 0.
    int removedBeforeCaret = 0;
    const int caret = txtName->cursorPosition();
    bool leading = true;
    // Characters are tested one at a time, so a paste loses its bad ones and keeps the rest. The
    // first kept character ends the leading run, so later blanks are judged by the name rule
    // alone.
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool drop = (leading && c == u' ') || !shell::IsValidPlayerName(QString(c));
        if (drop) {
            if (i < caret)
                ++removedBeforeCaret;
            continue;
        }
        leading = false;
        kept += c;
    }
    if (kept != t) {
        m_fixing = true;
        txtName->setText(kept.left(kMaxName));
        m_fixing = false;
        txtName->setCursorPosition(qMax(0, caret - removedBeforeCaret));
    }
    // Judged on the cleaned text in the box. Trailing blanks are still there, since the player may
    // be about to type another word; cmdOK_Click tests the trimmed name.
    cmdOK->setEnabled(!txtName->text().isEmpty() && IsStorableName(txtName->text()));
}

// Refuses an edit by putting back the last valid text. If "12" becomes "12x" and that is not
// valid, the box returns to "12" and the caret goes from 3 to 2.
void frmOptions::txtPIN_Change()
{
    if (m_fixing)
        return;
    const QString t = txtPIN->text();
    if (IsValidPIN(t)) {
        m_lastPIN = t;
        return;
    }
    // Has to be read before setText, which moves the caret to the end.
    const int caret = txtPIN->cursorPosition();
    m_fixing = true;
    txtPIN->setText(m_lastPIN);
    m_fixing = false;
    txtPIN->setCursorPosition(qMax(0, caret - 1));
}

void frmOptions::lblPINReveal_Click() { ShowPIN(txtPIN); }

// ---------------------------------------------------------------- portrait

void frmOptions::imgYourPic_Click()
{
    PlaySound(QStringLiteral("click"));
    // The form takes no input while the chooser is being opened. It is enabled again before it is
    // hidden, so that it is usable when shown once more; showEvent then redraws the portrait and
    // its frame.
    setEnabled(false);
    shpYourPic->setBorderColor(0x0000FF);
    frmPortraits::Open(this);
    setEnabled(true);
    shpYourPic->setBorderColor(0x808080);
    hide();
    PlaySound(QStringLiteral("panel"));
}

// ---------------------------------------------------------------- option controls

void frmOptions::chkKeys_Click() { cmdKeys->setEnabled(chkKeys->isChecked()); }

// Stores the choice where fromControls looks for it; the radio buttons themselves are not read on
// saving.
void frmOptions::optTurnSystem_Click(int index)
{
    PlaySound(QStringLiteral("check"));
    m_turnTag = QString::number(index);
}

// Reached when the mouse is over the frame itself and so has left any button, which makes it the
// moment to remove the highlight of the last one.
void frmOptions::frmeOptions_MouseMove()
{
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar_->unColorQuit();
}

// Gathers the settings without changing the profile, so cmdOK_Click can call it to test the name
// as well as to save.
options::Values frmOptions::fromControls() const
{
    options::Values v;
    // Trailing blanks go only now.
    v.name = shell::BlankTrimmed(txtName->text());
    v.pin = txtPIN->text();
    v.autoTurn = chkAutoTurn->isChecked();
    v.autoDialogs = chkAutoDialogs->isChecked();
    v.pulse = chkPulse->isChecked();
    v.showPortrait = chkShowPortrait->isChecked();
    // An empty tag converts to 0, and the bounds keep the result usable as an index in Form_Load.
    v.turnMode = qBound(0, m_turnTag.toInt(), 2);
    v.style = lstInterface->currentText();
    v.muteHighlight = chkMuteHighlight->isChecked();
    v.muteButtons = chkMuteButtons->isChecked();
    v.muteCards = chkMuteCards->isChecked();
    v.muteEvents = chkMuteEvents->isChecked();
    v.showMinimize = chkShowMini->isChecked();
    v.speed = lstSpeed->currentIndex();
    v.arcadeOpp = lstArcadeOpp->currentIndex();
    v.arcadeAI = lstArcadeAI->currentIndex();
    v.keysEnabled = chkKeys->isChecked();
    const auto buttons = keyButtons();
    for (int k = 0; k < options::KeyCount; ++k)
        v.keys[std::size_t(k)] = KeyTag(buttons[std::size_t(k)]);
    // The chooser has already put the portrait into the profile; one
    // outside the player's set is saved as the default it was shown as.
    v.portrait = Player && options::IsPlayerPortrait(Player->Portrait) ? Player->Portrait : options::DefaultPortrait;
    return v;
}

// ---------------------------------------------------------------- OK and CANCEL

void frmOptions::cmdOK_Click()
{
    // Ignores a click when there is no profile to write to or the form is already on its way out.
    if (!Player || m_leaving)
        return;
    const QString pin = txtPIN->text();
    // The question appears only when the PIN differs from the stored one. Nothing has been changed
    // up to this point, so answering No just returns to the form with the typed PIN still in its
    // box.
    if (pin != Player->PIN) {
        const QString question = pin.isEmpty() ? QStringLiteral("Are you sure you want to remove your PIN?")
                                               : QStringLiteral("Are you sure you want to change your PIN?");
        const auto a = platform::MsgBox(question, platform::Buttons::YesNo, platform::Icon::Exclamation,
                                        QStringLiteral("Ostravel: Confirmation"));
        // Events are handled while the box is open, so the form or the player may be gone; members
        // must not be touched before this test.
        if (platform::Screens::isUnloaded(this) || !Player)
            return;
        if (a != platform::Answer::Yes) {
            cmdOK->setEnabled(true);
            return;
        }
    }
    // Only characters a display name may hold reach the profile.
    if (!IsStorableName(txtName->text()) || fromControls().name.isEmpty()) {
        // Brings the name box and the OK button back in line with what may be saved.
        txtName_Change();
        return;
    }
    // Must be taken before Apply overwrites the profile, as it is what a failed write is rolled
    // back to.
    const options::Values before = options::Capture(*Player);
    // The live profile changes first because WritePlayerFile writes from it. The function returns
    // true on failure, so the result is not to be read as success.
    options::Apply(fromControls(), *Player);
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    // One write keyed with the new PIN. Should it fail, the file on disk
    // still opens with the old PIN, so the profile keeps the old values
    // too and the screen stays for another try.
    const bool failed = Player->WritePlayerFile();
    if (platform::Screens::isUnloaded(this) || !Player)
        return;
    if (failed) {
        options::Apply(before, *Player);
        cmdOK->setEnabled(true);
        cmdCancel->setEnabled(true);
        return;
    }
    leaveToMenu();
}

// The portrait is all that needs restoring: the other edits are still in the controls and
// disappear with the form.
void frmOptions::cmdCancel_Click()
{
    if (m_leaving)
        return;
    if (Player)
        Player->Portrait = savedPortrait;
    leaveToMenu();
}

// Closing is the same as Cancel, so unsaved edits are dropped without a question.
void frmOptions::ctlTitlebar_QuitClick()
{
    ctlTitlebar_->setEnabled(false);
    cmdCancel_Click();
}

void frmOptions::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the quit box, while the options frame
    // takes input.
    e->ignore();
    // The close is ignored while the key panel has the options frame disabled, and while the form
    // is hidden behind the portrait chooser.
    if (isVisible() && frmeOptions->isEnabled())
        ctlTitlebar_QuitClick();
}

void frmOptions::leaveToMenu()
{
    if (m_leaving || platform::Screens::isUnloaded(this))
        return;
    // Set before the menu is opened, so that a second click arriving meanwhile finds the form
    // leaving and does nothing. The menu is opened before this form is unloaded.
    m_leaving = true;
    platform::Screens::open(QStringLiteral("frmMenu"));
    platform::Screens::unload(this);
}

// ---------------------------------------------------------------- key panel

void frmOptions::cmdKeys_Click()
{
    // The order of the raises matters: the shade goes above the options, then the panel above the
    // shade, or the panel would be dimmed as well.
    m_shade->show();
    m_shade->raise();
    frmeKeys->show();
    frmeKeys->raise();
    tmrTest.start();
}

// If the panel was closed again before the timer fired, disabling the frame now would lock it with
// no "done" button in sight to release it.
void frmOptions::tmrTest_Timer()
{
    tmrTest.stop();
    // After the click on "set keys" has been handled, not inside it.
    if (frmeKeys->isVisible())
        frmeOptions->setEnabled(false);
}

// Reverses cmdKeys_Click. The new bindings stay in the Tags and reach the profile only through OK;
// Cancel discards them.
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
    // One capture runs at a time; a second would lose the first button while it is still disabled.
    if (m_capture)
        return;
    // The capture waits for the next key pressed on the form: Form_KeyDown
    // completes it. Nothing spins meanwhile.
    pendingKey = -1;
    m_capture = b;
    // The button, "done" and the whole panel are disabled so that the wait can't be left half
    // finished by a click. endCapture enables all three again.
    b->setEnabled(false);
    cmdKeysDone->setEnabled(false);
    frmeKeys->setEnabled(false);
    frmeKeys->setCaption(QStringLiteral("Push key...(esc = none)"));
    // With both frames disabled no control can hold the focus. The form takes it, so that key
    // presses still go to a widget of this window, as eventFilter requires.
    setFocus(Qt::OtherFocusReason);
}

// Tag and caption must change together: the Tag is what gets saved and the caption is what the
// player sees. An unbound button also gets another colour style.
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
    // Cleared before anything else, so that keys pressed while the warning below is open are not
    // taken as a second capture.
    m_capture = nullptr;
    if (!b)
        return;
    // Esc clears the binding; it can never be bound itself.
    setKeyButton(b, code == 27 ? qint16(-1) : code);
    // Alt is warned about but stays bound. The panel remains disabled until the box is closed.
    if (code == 18) {
        platform::MsgBox(QStringLiteral("I highly recommend AGAINST using the Alt key as it will trigger on an "
                                        "'Alt-Tab' task switch command!"),
                         platform::Buttons::OK, platform::Icon::Critical, QStringLiteral("Ostravel: Alt Key Warning"));
        // The guarded pointer turns null if the button was destroyed while the box was open.
        if (platform::Screens::isUnloaded(this) || !b)
            return;
    }
    b->setEnabled(true);
    cmdKeysDone->setEnabled(true);
    frmeKeys->setEnabled(true);
    frmeKeys->setCaption(QStringLiteral("Configure Keys"));
}

// Each key is noted, but outside a capture it has no further effect here.
void frmOptions::Form_KeyDown(int keyCode, int)
{
    pendingKey = qint16(keyCode);
    if (m_capture)
        endCapture(pendingKey);
}

bool frmOptions::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees events for the whole program, so it must narrow them to this window. Qt also
    // sends a key press to the native window object before the widget; the isWidgetType test skips
    // that one and makes the cast valid.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && isVisible() &&
        static_cast<QWidget*>(o)->window() == this && !platform::Screens::isUnloaded(this)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const std::optional<int> vk = VirtualKeyFromEvent(*ke);
        if (vk) {
            // Read before Form_KeyDown, which ends the capture; asked afterwards, the answer would
            // be no and the key would go on to a control.
            const bool capture = capturing();
            Form_KeyDown(*vk, ShiftBits(ke->modifiers()));
            // The captured key is the panel's, not a control's (Tab moves
            // no focus, Enter presses nothing).
            if (capture)
                return true;
        } else if (capturing()) {
            // A key without a code is swallowed as well, and the capture goes on waiting.
            return true;
        }
    }
    // Mouse moves are only observed, then passed on. Over the key panel there is no title bar to
    // reset, so just the button highlight is cleared.
    if (e->type() == QEvent::MouseMove) {
        if (o == frmeOptions)
            frmeOptions_MouseMove();
        else if (o == frmeKeys && HoverButton)
            HoverButton->unColor();
    }
    return QWidget::eventFilter(o, e);
}

void frmOptions::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(10, 20, 40));
    g.setColorAt(0.55, QColor(5, 10, 24));
    g.setColorAt(1, QColor(2, 4, 12));
    p.fillRect(rect(), g);
    // The glow is centred above the top edge, a fifth of the way across, so that only its lower
    // part shows.
    QRadialGradient glow(QPointF(width() * 0.2, -40), width() * 0.9);
    glow.setColorAt(0, QColor(40, 110, 200, 60));
    glow.setColorAt(1, QColor(40, 110, 200, 0));
    p.fillRect(rect(), glow);

    // Plates behind the groups of the options frame.
    const QPoint o = frmeOptions->pos();
    // The numbers are pixels inside the options frame, but the painter works on the form, so the
    // frame's position is added: with the frame at x 8, a plate at 8 is drawn at 16. Moving
    // controls in buildOptions means adjusting the plates by hand.
    auto plate = [&](int l, int t, int w, int h) { Plate(p, QRectF(o.x() + l, o.y() + t, w, h), 0xFBA900, 60); };
    plate(8, 50, 456, 96);   // player details
    plate(8, 154, 248, 121); // game options
    plate(8, 277, 248, 117); // keyboard
    plate(8, 396, 248, 152); // muting
    plate(264, 154, 248, 117);
    plate(264, 277, 248, 154);
    plate(264, 433, 248, 115);
    plate(520, 70, 174, 478);
    // Plate has left its own pen and brush set. Without the empty brush, this outline would be
    // filled and cover everything painted so far.
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}
