// The options screen: its controls, loading them from the profile and OK or
// CANCEL. The key panel lives beside it.
#include "shell/frmOptions.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "shell/frmPortraits.h"
#include "shell/NameRules.h"
#include "shell/OptionsLook.h"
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

using namespace optionslook;

namespace {

// Both sizes were laid out in twips, of which 15 make one pixel at 96 dpi, so the form is 10770 /
// 15 = 718 by 8430 / 15 = 562 pixels. The same scale relates the Twips figures below to the pixel
// figures in paintEvent.
constexpr int kWidth = 10770 / 15, kHeight = 8430 / 15;
constexpr int kMaxName = shell::MaxNameLength;

// The rule names are held to at creation.
bool IsStorableName(const QString& text) { return text.size() <= kMaxName && shell::IsValidPlayerName(text); }

SkinLabel* Heading(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    return Text(parent, name, caption, kHeading, at, MakeFont(appfiles::FaceMedium, 10.5));
}

// Unlike a one-line Text label, a note wraps inside a fixed box, so the box must be tall enough
// for the wrapped caption. Mouse events pass through it to the frame behind, which keeps the hover
// reset in frmeOptions_MouseMove working there.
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

// %1 is the text colour, %2 the border and middle ring, %3 the box fill and %4 the hover border
// and glowing centre. The checked mark needs no image: the gradient falls from %2 to %3 within
// 0.05 of the radius, which reads as a round dot with a sharp edge.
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

// Box is QCheckBox or QRadioButton; the style sheet covers both.
template <class Box>
Box* Check(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    auto* c = new Box(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setFont(PlainFont());
    c->setStyleSheet(kCheckCss.arg(Css(kOptionText), Css(0x9C6A00), Css(kBoxBack), Css(0x00FFFF)));
    c->setCursor(Qt::PointingHandCursor);
    // The size hint depends on the font and on the style sheet's spacing and indicator size, so
    // this has to come after both or the caption could be cut off.
    c->adjustSize();
    c->move(at);
    return c;
}

// A drop-down list that draws its own arrow in the option colour.
class ArrowList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base class draws the box and text first and the triangle goes on top. The style
        // sheet in List gives the built-in arrow no image and no size, so there is just this one.
        QComboBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? ctlenv::Colour(kOptionText) : QColor(0x80, 0x80, 0x80));
        // The triangle is 8 pixels wide and 5 high, centred 10.5 pixels from the right edge. In a
        // list 97 by 22 pixels the centre is (86.5, 12), so it runs from x 82.5 to 90.5 and from y
        // 9.5 to 14.5.
        const QPointF c(width() - 10.5, height() / 2.0 + 1);
        p.drawPolygon(QPolygonF({c + QPointF(-4, -2.5), c + QPointF(4, -2.5), c + QPointF(0, 2.5)}));
    }
};

// The position of an item in the list is what the caller reads back as a setting in most cases, so
// items are added in the order given and are not sorted.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items, const QRect& box)
{
    auto* l = new ArrowList(parent);
    l->setObjectName(QLatin1String(name));
    l->addItems(items);
    l->setFont(PlainFont());
    // A list view of our own, so the style sheet reaches the drop-down.
    l->setView(new QListView(l));
    l->setStyleSheet(QStringLiteral(
                         // The list drops below the box, every item whole with room around it.
                         "QComboBox { color: %1; background: %2; border: 1px solid %3; padding: 1px 6px;"
                         " combobox-popup: 0; }"
                         "QComboBox:disabled { color: #808080; border-color: #404040; }"
                         "QComboBox:hover { border-color: %4; }"
                         "QComboBox::drop-down { border: none; width: 16px; }"
                         "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
                         "QComboBox QAbstractItemView { color: %1; background: %2; border: 1px solid %3;"
                         " selection-background-color: %3; selection-color: #ffffff; outline: 0; padding: 2px 0; }"
                         "QComboBox QAbstractItemView::item { min-height: 20px; padding: 0 6px; }")
                         .arg(Css(kOptionText), Css(kBoxBack), Css(0x9C6A00), Css(0x00FFFF)));
    l->setCursor(Qt::PointingHandCursor);
    // The height is fixed at 22 pixels whatever the box says; its x, y and width are used.
    l->setGeometry(box.x(), box.y(), box.width(), 22);
    return l;
}

// The length limit holds for typing, pasting and setText alike: QLineEdit cuts longer text at
// maxLength.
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

// alpha applies to the edge alone. The fill is a vertical gradient with its own fixed alpha of
// 170, so the form's background still shows through.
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

// ============================================================== the form

void frmOptions::registerScreen()
{
    // The form is made without a parent, so it is a window of its own and no Qt parent deletes it.
    platform::Screens::registerFactory(QStringLiteral("frmOptions"), [] { return new frmOptions; });
}

frmOptions::frmOptions(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);

    // Both build steps must run before Form_Load, which writes to the controls of the options
    // frame and of the key panel without testing for null.
    buildOptions();
    buildKeys();

    // Being single-shot, the timer fires once per start, from the event loop, and so after the
    // handler that started it has returned.
    tmrTest.setInterval(1);
    tmrTest.setSingleShot(true);
    connect(&tmrTest, &QTimer::timeout, this, &frmOptions::tmrTest_Timer);

    // The form sees every key before its controls do.
    qApp->installEventFilter(this);
    Form_Load();
}

// Form_Unload may have removed the filter already. Removing one that is not installed does
// nothing, so the two can run in either combination.
frmOptions::~frmOptions() { qApp->removeEventFilter(this); }

void frmOptions::buildOptions()
{
    frmeOptions = new QWidget(this);
    frmeOptions->setObjectName(QStringLiteral("frmeOptions"));
    frmeOptions->setGeometry(Twips(120, 0, 10515, 8325));
    // Without tracking, Qt reports moves only while a mouse button is held, and hover colours
    // would stay lit after the pointer left a button.
    frmeOptions->setMouseTracking(true);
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
    // This label acts as a button, so it has to take mouse events itself; if they passed through
    // to the frame, Click would not arrive.
    lblPINReveal->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    lblPINReveal->setCursor(Qt::PointingHandCursor);
    connect(lblPINReveal, &SkinLabel::Click, this, &frmOptions::lblPINReveal_Click);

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
    // The opponent, AI and speed lists are saved by index, so the order of their items is part of
    // the profile's meaning. Swapping two items here would change what existing profiles select.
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
    // The loop index is the turn mode itself: 0 random, 1 always the player, 2 alternating.
    // Sharing one parent makes the three buttons exclusive. The lambda must copy i, since the loop
    // variable is gone by the time of a click.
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
    // This list is saved by its text, not its index: Form_Load looks the stored style up with
    // findText and fromControls returns currentText. Renaming an item would leave older profiles
    // without a match, and findText would give -1.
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
    // clicked, like activated for the lists, is sent for the player's own action and not for
    // setChecked or setCurrentIndex. Form_Load can therefore fill the controls silently, but must
    // set whatever depends on them itself, as it does for cmdKeys and m_turnTag.
    connect(chkKeys, &QCheckBox::clicked, this, &frmOptions::chkKeys_Click);
    for (QComboBox* l : {lstInterface, lstSpeed, lstArcadeOpp, lstArcadeAI})
        connect(l, &QComboBox::activated, this, [] { PlaySound(QStringLiteral("check")); });
}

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
    // Without a player the controls keep their built state. OK then does nothing, while CANCEL
    // still leads back to the menu.
    if (!Player)
        return;

    const options::Values v = options::Shown(*Player);
    // setText sends textChanged at once. The flag makes both change handlers return early, so that
    // the stored values are not filtered halfway through loading.
    m_fixing = true;
    txtName->setText(v.name);
    txtName->setCursorPosition(int(txtName->text().size()));
    txtPIN->setText(v.pin);
    m_fixing = false;
    // The PIN handler was held off above, so its fallback value is set by hand. It is read from
    // the box rather than from v, because the box may have cut the text to its four characters.
    m_lastPIN = txtPIN->text();
    chkAutoTurn->setChecked(v.autoTurn);
    chkAutoDialogs->setChecked(v.autoDialogs);
    chkPulse->setChecked(v.pulse);
    chkShowPortrait->setChecked(v.showPortrait);
    // turnMode is used as an array index, so this relies on options::Shown giving 0, 1 or 2.
    optTurnSystem[std::size_t(v.turnMode)]->setChecked(true);
    m_turnTag = QString::number(v.turnMode);
    chkMuteHighlight->setChecked(v.muteHighlight);
    chkMuteButtons->setChecked(v.muteButtons);
    chkMuteCards->setChecked(v.muteCards);
    chkMuteEvents->setChecked(v.muteEvents);
    lstInterface->setCurrentIndex(lstInterface->findText(v.style));
    chkShowMini->setChecked(v.showMinimize);
    lstSpeed->setCurrentIndex(v.speed);
    lstArcadeOpp->setCurrentIndex(v.arcadeOpp);
    lstArcadeAI->setCurrentIndex(v.arcadeAI);
    // The special opponent is earned by five wins against it.
    const bool locked = Player->V5D8_Wins->Value < 5;
    // With 4 wins the list is disabled and the note shows; with 5 the list opens and the note
    // goes. A disabled list still holds the stored choice, which fromControls reads back
    // unchanged.
    lstArcadeOpp->setEnabled(!locked);
    lblArcadeInfo->setVisible(locked);
    chkKeys->setChecked(v.keysEnabled);
    fillKeys(v);
    // Taken once at load and not in activate, because the portrait chooser changes
    // Player->Portrait directly while this form lives on. CANCEL needs the value from before the
    // first such change.
    savedPortrait = Player->Portrait;

    cmdKeys->setEnabled(chkKeys->isChecked());
    // Runs the name check that was held off during loading, which also decides whether OK starts
    // out enabled.
    txtName_Change();
}

// Draws the portrait from the live profile, so it can be called again after each visit to the
// chooser. A portrait outside the player's set is replaced by the default for display alone; the
// profile is not touched here.
void frmOptions::activate()
{
    if (!Player)
        return;
    bool custom = false;
    qint16 index = Player->Portrait;
    if (!options::IsPlayerPortrait(index))
        index = options::DefaultPortrait;
    const QPixmap pic = GetPortrait(index, QString(), custom);
    // A null pixmap is passed on as it is, since scaling one only produces a Qt warning. Others
    // are stretched to fill the box, ignoring their proportions.
    imgYourPic->setPicture(pic.isNull() ? pic
                                        : pic.scaled(imgYourPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shpYourPic->setBorderColor(custom ? kCustomFrame : 0x808080);
    lblPortOverride->setVisible(custom);
}

void frmOptions::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Shown again by the portrait chooser: the portrait may have changed.
    if (Player && !platform::Screens::isUnloaded(this))
        activate();
}

void frmOptions::Form_Unload()
{
    // The object can outlive its unloading, so everything that could still call into it is stopped
    // here: the application-wide key filter, the timer and a pending key capture. The other
    // methods ask isUnloaded for the same reason.
    qApp->removeEventFilter(this);
    tmrTest.stop();
    m_capture = nullptr;
    ReleaseGlobals();
}

// ---------------------------------------------------------------- name and PIN

void frmOptions::txtName_Change()
{
    if (m_fixing)
        return;
    const QString t = txtName->text();
    // Leading blanks go at once; characters a display name may not hold
    // are refused as they are typed (or pasted).
    QString kept;
    // Counts the dropped characters left of the caret so it can stay by the same letter. For two
    // blanks and "Ann" with the caret at 5, two are dropped, "Ann" is kept and the caret goes to
    // 3.
    int removedBeforeCaret = 0;
    const int caret = txtName->cursorPosition();
    bool leading = true;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool drop = (leading && c == u' ') || !shell::IsValidPlayerName(QString(c));
        if (drop) {
            if (i < caret)
                ++removedBeforeCaret;
            continue;
        }
        // Only a kept character ends the leading part, so blanks that follow a refused first
        // character are dropped as well.
        leading = false;
        kept += c;
    }
    if (kept != t) {
        // setText would call this handler again from within itself; the flag stops that. It also
        // moves the caret to the end, hence the restoring afterwards.
        m_fixing = true;
        txtName->setText(kept.left(kMaxName));
        m_fixing = false;
        txtName->setCursorPosition(qMax(0, caret - removedBeforeCaret));
    }
    // The characters were tested one by one above; here the name is tested as a whole, and an
    // empty one keeps OK disabled.
    cmdOK->setEnabled(!txtName->text().isEmpty() && IsStorableName(txtName->text()));
}

void frmOptions::txtPIN_Change()
{
    if (m_fixing)
        return;
    const QString t = txtPIN->text();
    if (IsValidPIN(t)) {
        m_lastPIN = t;
        return;
    }
    // A bad entry is undone as a whole by going back to the last valid PIN. Typing "a" in the
    // middle of "12" gives "1a2" with the caret at 2; the box returns to "12" and the caret to 1,
    // where it was before the key.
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
    setEnabled(false);
    shpYourPic->setBorderColor(0x0000FF);
    frmPortraits::Open(this);
    setEnabled(true);
    shpYourPic->setBorderColor(0x808080);
    // Hiding is what brings the new picture in: when the form is shown again, showEvent calls
    // activate, which reloads the portrait and chooses the border colour anew.
    hide();
    PlaySound(QStringLiteral("panel"));
}

// ---------------------------------------------------------------- option controls

void frmOptions::chkKeys_Click() { cmdKeys->setEnabled(chkKeys->isChecked()); }

void frmOptions::optTurnSystem_Click(int index)
{
    PlaySound(QStringLiteral("check"));
    // The tag, not the radio buttons, is what fromControls reads, so code that checks a button by
    // itself must set the tag too.
    m_turnTag = QString::number(index);
}

void frmOptions::frmeOptions_MouseMove()
{
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar_->unColorQuit();
}

// Gathers the screen into one value set without changing the profile, so cmdOK_Click can call it
// to test the name before anything is applied.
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
    // An empty or non-numeric tag converts to 0, the random mode, and the bounds keep other
    // numbers within the three modes.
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
    if (!Player || m_leaving)
        return;
    const QString pin = txtPIN->text();
    if (pin != Player->PIN) {
        const QString question = pin.isEmpty() ? QStringLiteral("Are you sure you want to remove your PIN?")
                                               : QStringLiteral("Are you sure you want to change your PIN?");
        const auto a = platform::MsgBox(question, platform::Buttons::YesNo, platform::Icon::Exclamation,
                                        QStringLiteral("Ostravel: Confirmation"));
        // The form may have been unloaded or the player dropped while the question was open, so
        // both are tested again before any member is used.
        if (platform::Screens::isUnloaded(this) || !Player)
            return;
        if (a != platform::Answer::Yes) {
            cmdOK->setEnabled(true);
            return;
        }
    }
    // Only characters a display name may hold reach the profile.
    if (!IsStorableName(txtName->text()) || fromControls().name.isEmpty()) {
        // Runs the name filter again so that the text and the state of OK match what was refused.
        // Nothing has been applied yet, and the form stays open.
        txtName_Change();
        return;
    }
    // The old values must be captured before Apply overwrites them, since they are the only way
    // back if the write fails.
    const options::Values before = options::Capture(*Player);
    options::Apply(fromControls(), *Player);
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    // One write keyed with the new PIN. Should it fail, the file on disk
    // still opens with the old PIN, so the profile keeps the old values
    // too and the screen stays for another try.
    const bool failed = Player->WritePlayerFile();
    if (platform::Screens::isUnloaded(this) || !Player)
        return;
    // WritePlayerFile returns true on failure, not on success.
    if (failed) {
        options::Apply(before, *Player);
        cmdOK->setEnabled(true);
        cmdCancel->setEnabled(true);
        return;
    }
    leaveToMenu();
}

void frmOptions::cmdCancel_Click()
{
    if (m_leaving)
        return;
    // The portrait is the one setting that reaches the profile before OK, so it alone has to be
    // put back. The rest exists just in the controls and is dropped with them.
    if (Player)
        Player->Portrait = savedPortrait;
    leaveToMenu();
}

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
    // While the portrait chooser is up this form is hidden, so a close request is ignored then
    // too.
    if (isVisible() && frmeOptions->isEnabled())
        ctlTitlebar_QuitClick();
}

void frmOptions::leaveToMenu()
{
    if (m_leaving || platform::Screens::isUnloaded(this))
        return;
    // Set before the menu opens, so that a second OK, CANCEL or close arriving during the change
    // finds the flag and does nothing.
    m_leaving = true;
    // The menu is opened before this form is unloaded, so there is no moment with neither of them.
    platform::Screens::open(QStringLiteral("frmMenu"));
    platform::Screens::unload(this);
}

bool frmOptions::eventFilter(QObject* o, QEvent* e)
{
    // An application-wide filter sees the events of every object in the program. These tests
    // narrow them to key presses for widgets of this window, while it is visible and loaded.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && isVisible() &&
        static_cast<QWidget*>(o)->window() == this && !platform::Screens::isUnloaded(this)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const std::optional<int> vk = VirtualKeyFromEvent(*ke);
        if (vk) {
            // Read before the call, because Form_KeyDown may finish the capture. Asking afterwards
            // could let the captured key through to the focused control.
            const bool capture = capturing();
            Form_KeyDown(*vk, ShiftBits(ke->modifiers()));
            // The captured key is the panel's, not a control's (Tab moves
            // no focus, Enter presses nothing).
            if (capture)
                return true;
        } else if (capturing()) {
            // A key without a virtual key code cannot be assigned, but during capture it is still
            // kept from the controls.
            return true;
        }
    }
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
    // The glow is centred above the top edge, at (143.6, -40) with a radius of 646.2 pixels for a
    // width of 718, and fades to nothing at its rim.
    QRadialGradient glow(QPointF(width() * 0.2, -40), width() * 0.9);
    glow.setColorAt(0, QColor(40, 110, 200, 60));
    glow.setColorAt(1, QColor(40, 110, 200, 0));
    p.fillRect(rect(), glow);

    // Plates behind the groups of the options frame.
    const QPoint o = frmeOptions->pos();
    // Plate positions are relative to the options frame, like those of its controls, so moving the
    // frame moves both together. They have to be kept in step by hand: the "Game options:" heading
    // at 2400 twips is 160 pixels down, 6 below the top of its plate at 154.
    auto plate = [&](int l, int t, int w, int h) { Plate(p, QRectF(o.x() + l, o.y() + t, w, h), 0xFBA900, 60); };
    plate(8, 50, 456, 96);   // player details
    plate(8, 154, 248, 121); // game options
    plate(8, 277, 248, 117); // keyboard
    plate(8, 396, 248, 152); // muting
    plate(264, 154, 248, 117);
    plate(264, 277, 248, 154);
    plate(264, 433, 248, 115);
    plate(520, 70, 174, 478);
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1.5));
    p.setBrush(Qt::NoBrush);
    // The inset of 1 pixel leaves room for half of the 1.5 pixel pen, so the outline is not
    // clipped at the window's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}
