/*
 * Runs the start of the program: checks the installation, loads pictures, fonts and sound, and
 * lets the user load a player file or create one. Form_Load does the checks and the loading and
 * has to succeed before activate does anything; activate then fills the player list and starts the
 * title animation. A loaded player is put into Player, and tmrLoadWatch opens the menu once the
 * cards are in. Creation takes two steps, name and then file name with PIN, and returns to the
 * list with the new player selected. Enter runs whichever step is showing.
 */
#include "shell/frmSplash.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Screens.h"
#include "shell/NameRules.h"
#include "shell/Startup.h"
#include "ui/AppFiles.h"
#include "ui/ControlEnv.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int kWidth = 480;      // the layout; the default button sits just beside it
constexpr int kTitleHeight = 200;
constexpr int kHeight = 440;
constexpr int kMaxName = shell::MaxNameLength;

const QString kTitle = QStringLiteral("Ostravel");
const QString kErrorTitle = QStringLiteral("Ostravel: Error");

// Takes the colour with blue in the high byte, as the other controls here do: 0xFBA900 comes out
// as #00a9fb, the same blue that BoxStyle spells out.
QString LabelStyle(quint32 bgr, int px, bool bold = false)
{
    const QColor c = ctlenv::Colour(bgr);
    return QStringLiteral("color: %1; font-family: Lato; font-size: %2px; %3 background: transparent;")
        .arg(c.name())
        .arg(px)
        .arg(bold ? QStringLiteral("font-weight: 600;") : QString());
}

// Set once on frameBorder and inherited by the edits and the list inside it. The labels are styled
// separately through LabelStyle.
QString BoxStyle()
{
    return QStringLiteral(
        "QLineEdit, QListWidget { color: #e8f4ff; background: rgba(4, 12, 28, 220);"
        " border: 1px solid #0a6fa8; border-radius: 3px; font-family: Lato; font-size: 13px;"
        " selection-background-color: #0a86c8; selection-color: white; lineedit-password-character: 35; }"
        "QLineEdit { padding: 2px 5px; }"
        "QLineEdit:focus, QListWidget:focus { border: 1px solid #00a9fb; }"
        "QLineEdit:disabled, QListWidget:disabled { color: #5d6b78; border-color: #203445; }"
        "QListWidget { outline: 0; padding: 1px; }"
        // Every row keeps one box, selected or not: no indent, no extra height.
        "QListWidget::item, QListWidget::item:selected, QListWidget::item:hover {"
        " padding: 2px 4px; margin: 0; border: none; }"
        "QListWidget::item:hover { background: rgba(10, 111, 168, 60); }"
        "QListWidget::item:selected { background: #0a6fa8; color: white; }"
        "QScrollBar:vertical { background: rgba(4, 12, 28, 200); width: 10px; margin: 0; border: none;"
        " border-left: 1px solid #0a3a5a; }"
        "QScrollBar::handle:vertical { background: #0a6fa8; border-radius: 3px; min-height: 24px; margin: 2px 2px; }"
        "QScrollBar::handle:vertical:hover { background: #00a9fb; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar:horizontal { height: 0; }");
}

ctlButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& sound)
{
    auto* b = new ctlButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
    b->setColor_Style(QStringLiteral("Q1"));
    b->setClick_Sound(sound);
    b->setCaption(caption);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, quint32 bgr, int px, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(LabelStyle(bgr, px, bold));
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const QString& tip, bool password)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setToolTip(tip);
    if (password)
        SetPinMask(e);
    return e;
}

} // namespace

QString frmSplash::WebAddress()
{
#ifdef OSTRAVEL_WEB_ADDRESS
    return QStringLiteral(OSTRAVEL_WEB_ADDRESS);
#else
    return QStringLiteral("https://ostravel.example.org/");
#endif
}

frmSplash::frmSplash(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    buildControls();
}

frmSplash::~frmSplash() = default;

void frmSplash::buildControls()
{
    frameBorder = new QWidget(this);
    frameBorder->setObjectName(QStringLiteral("frameBorder"));
    frameBorder->setGeometry(0, 0, kWidth, kHeight);
    frameBorder->setMouseTracking(true);
    frameBorder->installEventFilter(this);
    frameBorder->setStyleSheet(BoxStyle());

    imgTitle = new PictureBox(frameBorder);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    // One pixel in from the edges, so the border line drawn by paintEvent stays visible.
    imgTitle->setGeometry(1, 1, kWidth - 2, kTitleHeight);
    connect(imgTitle, &PictureBox::MouseDown, this, [this](qint16 button, qint16, float, float) {
        if (button == 1)
            imgTitle_MouseDown();
    });
    imgTitle->installEventFilter(this);

    // Hidden sources of the title animation: two text pictures and the two lines that go with
    // them. The fades draw them into the two Target boxes, and their automatic size gives
    // Form_Load the measures.
    for (int i = 0; i < 2; ++i) {
        auto* t = new PictureBox(frameBorder);
        t->setObjectName(QStringLiteral("imgFadeText%1").arg(i));
        t->setAutoSize(true);
        t->hide();
        imgFadeText.push_back(t);
        auto* l = new PictureBox(frameBorder);
        l->setObjectName(QStringLiteral("imgFadeLine%1").arg(i));
        l->setAutoSize(true);
        l->hide();
        imgFadeLine.push_back(l);
    }
    // Children of imgTitle, so their positions count from the title's corner. Tag 0 lets the
    // animation run; a click sets it to 1 and tmrPulse_Timer then starts no more fades.
    imgFadeText_Target = new PictureBox(imgTitle);
    imgFadeText_Target->setObjectName(QStringLiteral("imgFadeText_Target"));
    imgFadeText_Target->Tag = QStringLiteral("0");
    imgFadeText_Target->setCursor(Qt::PointingHandCursor);
    connect(imgFadeText_Target, &PictureBox::Click, this, &frmSplash::imgFadeText_Target_Click);
    imgFadeLine_Target = new PictureBox(imgTitle);
    imgFadeLine_Target->setObjectName(QStringLiteral("imgFadeLine_Target"));
    imgFadeLine_Target->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblVersion = MakeLabel(frameBorder, "lblVersion", QString(), 0xFFFFFF, 11);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lblVersion->setGeometry(kWidth - 110, kHeight - 24, 100, 18);

    // Minimise and quit boxes over the title's top right corner.
    cmdMini = new SkinLabel(frameBorder);
    cmdMini->setObjectName(QStringLiteral("cmdMini"));
    cmdMini->setOpaque(true);
    cmdMini->setBackColor(0xFBA900);
    cmdMini->setGeometry(kWidth - 50, 16, 14, 5);
    cmdMini->setToolTip(QStringLiteral("Minimise"));
    connect(cmdMini, &SkinLabel::Click, this, &frmSplash::cmdMini_Click);
    // The whole square around the bar minimises, not just the bar.
    auto* miniArea = new SkinLabel(frameBorder);
    miniArea->setObjectName(QStringLiteral("cmdMiniArea"));
    miniArea->setGeometry(kWidth - 54, 8, 22, 18);
    miniArea->setToolTip(cmdMini->toolTip());
    miniArea->setCursor(Qt::PointingHandCursor);
    connect(miniArea, &SkinLabel::Click, this, &frmSplash::cmdMini_Click);
    shpQuit = new Shape(frameBorder);
    shpQuit->setObjectName(QStringLiteral("shpQuit"));
    shpQuit->setGeometry(kWidth - 28, 8, 18, 18);
    shpQuit->setBorderColor(0xFBA900);
    shpQuit->setFillOpaque(true);
    shpQuit->setFillColor(128);
    // The label takes the mouse and the shape beneath it paints. The shape's fill doubles as the
    // state: 128 at rest, 255 under the pointer, 0xFFFFFF while pressed.
    cmdQuit = new SkinLabel(frameBorder);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    cmdQuit->setToolTip(QStringLiteral("Quit"));
    cmdQuit->setGeometry(shpQuit->geometry());
    connect(cmdQuit, &SkinLabel::MouseMove, this, [this](qint16, qint16, float, float) {
        const quint32 f = shpQuit->FillColor();
        // Acts only on the change from rest, so the hover sound does not repeat with every move
        // and a move during a press keeps the pressed colour.
        if (f != 255 && f != 0xFFFFFF) {
            setQuitFill(255);
            PlaySound(QStringLiteral("hover"));
        }
    });
    connect(cmdQuit, &SkinLabel::MouseDown, this, [this](qint16, qint16, float, float) { setQuitFill(0xFFFFFF); });
    connect(cmdQuit, &SkinLabel::MouseUp, this, [this](qint16, qint16, float, float) { setQuitFill(128); });
    connect(cmdQuit, &SkinLabel::Click, this, &frmSplash::cmdQuit_Click);

    lblURL = MakeLabel(frameBorder, "lblURL", QStringLiteral("Web:  ") + WebAddress(), 0xFBA900, 11);
    lblURL->setGeometry(24, kHeight - 24, 300, 18);
    lblURL->setVisible(false);

    tmrInitial = new QTimer(this);
    tmrInitial->setObjectName(QStringLiteral("tmrInitial"));
    tmrInitial->setInterval(1000);
    connect(tmrInitial, &QTimer::timeout, this, &frmSplash::tmrInitial_Timer);
    tmrPulse = new QTimer(this);
    tmrPulse->setObjectName(QStringLiteral("tmrPulse"));
    tmrPulse->setInterval(50);
    tmrPulse->setTimerType(Qt::PreciseTimer);
    connect(tmrPulse, &QTimer::timeout, this, &frmSplash::tmrPulse_Timer);
    tmrLoadWatch = new QTimer(this);
    tmrLoadWatch->setObjectName(QStringLiteral("tmrLoadWatch"));
    tmrLoadWatch->setInterval(50);
    tmrLoadWatch->setTimerType(Qt::PreciseTimer);
    connect(tmrLoadWatch, &QTimer::timeout, this, &frmSplash::tmrLoadWatch_Timer);

    // Player selection: the list on the left, PIN and buttons on the right.
    const int top = kTitleHeight + 22;
    lblPlayerHeader = MakeLabel(frameBorder, "lblPlayerHeader", QStringLiteral("Detected player files:"), 0xFBA900, 13, true);
    lblPlayerHeader->setGeometry(28, top, 220, 20);
    lstPlayers = new QListWidget(frameBorder);
    lstPlayers->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers->setGeometry(28, top + 24, 220, 160);
    lstPlayers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPlayers->setTextElideMode(Qt::ElideRight);
    // Row -1 is reported when the list loses its selection; that is no choice and is left out.
    connect(lstPlayers, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstPlayers_Click();
    });
    // A click on the row already chosen is a click too: it empties the PIN.
    connect(lstPlayers, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it && lstPlayers->row(it) == lstPlayers->currentRow())
            lstPlayers_Click();
    });

    lblPINtitle = MakeLabel(frameBorder, "lblPINtitle", QStringLiteral("Player file PIN: (blank = none)"), 0xFFFFFF, 12);
    lblPINtitle->setGeometry(272, top + 24, 190, 18);
    txtPIN = MakeEdit(frameBorder, "txtPIN", 4, QStringLiteral("If the selected player file has a PIN enter it here"), true);
    txtPIN->setGeometry(272, top + 46, 80, 26);
    connect(txtPIN, &QLineEdit::textChanged, this, &frmSplash::txtPIN_Change);
    cmdContinue = MakeButton(frameBorder, "cmdContinue", QStringLiteral("continue"), QString());
    cmdContinue->setGeometry(272, top + 94, 176, 30);
    connect(cmdContinue, &ctlButton::Click, this, &frmSplash::cmdContinue_Click);
    cmdCreate = MakeButton(frameBorder, "cmdCreate", QStringLiteral("create"), QStringLiteral("click"));
    cmdCreate->setGeometry(272, top + 154, 176, 30);
    connect(cmdCreate, &ctlButton::Click, this, &frmSplash::cmdCreate_Click);

    // Creation: heading, the box of the step, its problems below.
    lblHeader = MakeLabel(frameBorder, "lblHeader", QString(), 0xFBA900, 13, true);
    lblHeader->setGeometry(28, top, 420, 20);
    lblHeader->hide();
    txtPlayer = MakeEdit(frameBorder, "txtPlayer", kMaxName, QStringLiteral("Enter your player name"), false);
    // Wide enough for the longest name in the widest letters.
    txtPlayer->setGeometry(28, top + 28, 304, 28);
    txtPlayer->hide();
    connect(txtPlayer, &QLineEdit::textChanged, this, &frmSplash::txtPlayer_Change);
    cmdNewName = MakeButton(frameBorder, "cmdNewName", QStringLiteral("next"), QStringLiteral("click"));
    cmdNewName->setGeometry(344, top + 27, 108, 30);
    cmdNewName->hide();
    connect(cmdNewName, &ctlButton::Click, this, &frmSplash::cmdNewName_Click);
    txtName = MakeEdit(frameBorder, "txtName", kMaxName, QStringLiteral("Please type in a valid filename"), false);
    txtName->setGeometry(28, top + 28, 304, 28);
    txtName->hide();
    txtName->installEventFilter(this);
    connect(txtName, &QLineEdit::textChanged, this, &frmSplash::txtName_Change);
    lblNewPIN = MakeLabel(frameBorder, "lblNewPIN", QStringLiteral("PIN: (optional)"), 0xFFFFFF, 12);
    lblNewPIN->setGeometry(28, top + 104, 120, 18);
    lblNewPIN->hide();
    txtNewPIN = MakeEdit(frameBorder, "txtNewPIN", 4,
                         QStringLiteral("PIN number can be 1 to 4 digits long. Blank = None."), true);
    txtNewPIN->setGeometry(28, top + 126, 80, 26);
    txtNewPIN->hide();
    connect(txtNewPIN, &QLineEdit::textChanged, this, &frmSplash::txtNewPIN_Change);
    lblPINReveal = MakeLabel(frameBorder, "lblPINReveal", QStringLiteral("reveal"), 0xFBA900, 12);
    lblPINReveal->setGeometry(118, top + 130, 60, 18);
    lblPINReveal->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; the event filter takes a left release inside it as the click.
    lblPINReveal->installEventFilter(this);
    lblPINReveal->hide();
    cmdNewFile = MakeButton(frameBorder, "cmdNewFile", QStringLiteral("confirm"), QStringLiteral("beep"));
    cmdNewFile->setGeometry(344, top + 27, 108, 30);
    cmdNewFile->hide();
    connect(cmdNewFile, &ctlButton::Click, this, &frmSplash::cmdNewFile_Click);
    lblCreateInfo = MakeLabel(frameBorder, "lblCreateInfo", QString(), 0x6060FF, 12);
    // The problems of the typed text, right under its box.
    lblCreateInfo->setGeometry(30, top + 60, 420, 36);
    lblCreateInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCreateInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblCreateInfo->hide();

    // The default button: Enter anywhere on the screen runs the step on show.
    cmdNew2 = new QPushButton(QStringLiteral("OK"), frameBorder);
    cmdNew2->setObjectName(QStringLiteral("cmdNew2"));
    cmdNew2->setGeometry(300, kHeight - 40, 60, 24);
    // Starts exactly at the right edge of the fixed width, so it is out of sight yet still counts
    // as shown and can be clicked from code.
    cmdNew2->move(kWidth, cmdNew2->y());
    cmdNew2->setFocusPolicy(Qt::NoFocus);
    connect(cmdNew2, &QPushButton::clicked, this, &frmSplash::cmdNew2_Click);
    // Return on the main keys and Enter on the number pad are different keys in Qt, so both get a
    // shortcut. isEnabled is also false while frameBorder is disabled, which keeps Enter quiet
    // during a load.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* sc = new QShortcut(QKeySequence(key), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [this] {
            if (cmdNew2->isEnabled())
                cmdNew2->click();
        });
    }
}

// ---------------------------------------------------------------- start-up

bool frmSplash::CheckRequiredFiles()
{
    // Stops at the first file that is missing. The false result makes Form_Load stop as well, so
    // nothing more is loaded should EndProgram return.
    for (const appfiles::RequiredFile& f : appfiles::RequiredFiles()) {
        // Only a normal file counts; a folder of that name does not.
        const QFileInfo fi(f.path);
        if (!fi.isFile()) {
            platform::MsgBox(QStringLiteral("Could not find file '") + f.listed + QStringLiteral("'"),
                             platform::Buttons::OK, platform::Icon::Critical, kErrorTitle);
            shell::EndProgram(0);
            return false;
        }
    }
    // Used later by the portrait chooser, which opens this folder; mkpath also succeeds if the
    // folder already exists.
    PortraitsPath = appfiles::PortraitsPath();
    QDir().mkpath(PortraitsPath);
    if (QFileInfo(appfiles::DataFilePath()).size() != ExpectedDataFileSize) {
        platform::MsgBox(QStringLiteral("Data file size doesn't not match expected size. Check that you are running "
                                        "the latest base version and update."),
                         platform::Buttons::OK, platform::Icon::None, kTitle);
        shell::EndProgram(0);
        return false;
    }
    return true;
}

// Returns false when the start is to be abandoned. The order matters: the lock and the file checks
// come before the pictures, fonts and sound are loaded, and the window is shown before the card
// pictures so that the user sees it meanwhile.
bool frmSplash::Form_Load()
{
    // A second copy ends silently.
    if (!shell::TakeInstanceLock()) {
        shell::EndProgram(0);
        return false;
    }
    setWindowIcon(frmGlobals::instance()->windowIcon());
    if (!CheckRequiredFiles())
        return false;
    // The unique connection keeps a second Form_Load from making resumePulse run twice per fade.
    connect(frmGlobals::instance(), &frmGlobals::FadeEnded, this, &frmSplash::resumePulse, Qt::UniqueConnection);
    if (!frmResViewer::IsLoaded())
        frmResViewer::Form_Load();

    imgTitle->setPicture(frmResViewer::getPic(400));
    for (int i = 0; i < 2; ++i) {
        // Pictures 401 and 402 are the texts, 403 and 404 the lines; index i pairs 401 + i with
        // 403 + i.
        imgFadeText[std::size_t(i)]->setPicture(frmResViewer::getPic(qint16(401 + i)));
        imgFadeLine[std::size_t(i)]->setPicture(frmResViewer::getPic(qint16(403 + i)));
    }
    // The text pair in the upper half of the title, the line pair beneath it.
    const QSize ts = imgFadeText[0]->size();
    const QSize ls = imgFadeLine[0]->size();
    // The two are centred as one block. In the title's height of 200, a text of 80 and a line of
    // 20 would make a block of 100, so the text would start at 50 and the line at 130. Pictures
    // taller than the title start at 0.
    const int block = ts.height() + ls.height();
    const int y0 = qMax(0, (imgTitle->height() - block) / 2);
    imgFadeText_Target->setGeometry((imgTitle->width() - ts.width()) / 2, y0, ts.width(), ts.height());
    imgFadeLine_Target->setGeometry((imgTitle->width() - ls.width()) / 2, y0 + ts.height(), ls.width(), ls.height());
    imgFadeText_Target->setPicture(imgFadeText[0]->Picture());
    imgFadeLine_Target->setPicture(imgFadeLine[0]->Picture());
    imgFadeText_Target->Cls();
    imgFadeLine_Target->Cls();
    // The title pictures cover their boxes: a fade step repaints only them,
    // not the title beneath.
    imgFadeText_Target->setAttribute(Qt::WA_OpaquePaintEvent, !imgFadeText[0]->Picture().isNull());
    // Qt does not clear behind an opaque widget, so a box without a picture must not claim to be
    // one.
    imgFadeLine_Target->setAttribute(Qt::WA_OpaquePaintEvent, !imgFadeLine[0]->Picture().isNull());
    if (auto* area = frameBorder->findChild<SkinLabel*>(QStringLiteral("cmdMiniArea")))
        area->raise();
    cmdMini->raise();
    shpQuit->raise();
    cmdQuit->raise();

    lblVersion->setText(QStringLiteral("v") + VersionText());
    platform::Randomize(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
    AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
    // The fonts are in now: the buttons take them again.
    for (ctlButton* b : {cmdContinue, cmdCreate, cmdNewName, cmdNewFile})
        b->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
    InitSound();

    shell::CentreOnScreen(this);
    show();
    cmdNew2->move(kWidth, cmdNew2->y());
    cmdQuit->setOpaque(false);
    cmdQuit->setGeometry(shpQuit->geometry());
    cmdQuit->raise();

    // Stays false until LoadCardPictures returns, so a tmrLoadWatch_Timer that runs meanwhile
    // waits instead of opening the menu. m_loaded comes last and lets activate work.
    m_cardsLoaded = false;
    LoadCardPictures();
    m_cardsLoaded = true;
    m_loaded = true;
    return true;
}

void frmSplash::activate()
{
    if (!m_loaded)
        return;
    // Coming back to this screen drops the current player; it is set again by a successful load or
    // creation.
    Player.reset();
    RefreshPlayerList();
    m_fadeIndex = int(2 * platform::Rnd());
    StartFade(imgFadeText[std::size_t(m_fadeIndex)], imgFadeText_Target, 0, 255, 9,
              imgFadeLine[std::size_t(m_fadeIndex)], imgFadeLine_Target);
    tmrInitial->start();
}

void frmSplash::Form_Unload() { ReleaseGlobals(); }

void frmSplash::changeEvent(QEvent* e)
{
    // Minimising need not hide the window, so the state change is watched besides hideEvent.
    if (e->type() == QEvent::WindowStateChange)
        parkTitleTimers(isMinimized());
    QWidget::changeEvent(e);
}

void frmSplash::hideEvent(QHideEvent* e)
{
    parkTitleTimers(true);
    QWidget::hideEvent(e);
}

void frmSplash::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window shown minimised stays parked; changeEvent starts the timers when it is restored.
    if (!isMinimized())
        parkTitleTimers(false);
}

void frmSplash::parkTitleTimers(bool park)
{
    // While nobody can see the title, its timers rest; they go on from where
    // they were when the window shows again.
    if (park) {
        // Minimising can be reported by both changeEvent and hideEvent. On the second call the
        // timers are already stopped, and without the old value in the test the flags would be
        // overwritten with false and the animation would not come back.
        m_parkedInitial = m_parkedInitial || tmrInitial->isActive();
        m_parkedPulse = m_parkedPulse || tmrPulse->isActive();
        tmrInitial->stop();
        tmrPulse->stop();
        return;
    }
    if (m_parkedInitial)
        tmrInitial->start();
    if (m_parkedPulse)
        tmrPulse->start();
    m_parkedInitial = m_parkedPulse = false;
}

void frmSplash::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the quit box.
    e->ignore();
    cmdQuit_Click();
}

// ---------------------------------------------------------------- title animation

void frmSplash::tmrInitial_Timer()
{
    // Waits out the first fade, looking again at each tick, and then hands over to tmrPulse. The
    // index flips so that the pulse brings in the pair not yet on show.
    frmGlobals* g = frmGlobals::instance();
    if (g->tmrFade->isActive())
        return;
    tmrInitial->stop();
    if (isVisible()) {
        m_fadeIndex = 1 - m_fadeIndex;
        tmrPulse->start();
        g->tmrFade->stop();
        g->tmrFade->setInterval(20);
    }
}

void frmSplash::tmrPulse_Timer()
{
    frmGlobals* g = frmGlobals::instance();
    // A hidden window, a title stopped by a click, or a fade still running on the shared fade
    // timer: in these cases the tick does nothing and the timer tries again.
    if (!isVisible() || imgFadeText_Target->Tag.toInt() != 0 || g->tmrFade->isActive())
        return;
    const auto i = std::size_t(m_fadeIndex);
    StartFade(imgFadeText[i], imgFadeText_Target, 0, 255, 2, imgFadeLine[i], imgFadeLine_Target);
    // Nothing for this timer to do until the fade ends: it rests till then
    // rather than waking twenty times a second to find the fade running.
    tmrPulse->stop();
    m_pulseAfterFade = true;
    // m_fadeIndex names the pair to come in next. If activate chose pair 0, tmrInitial_Timer made
    // it 1; this tick fades pair 1 in, sets the index back to 0 and puts pair 0, the one on show
    // until now, beneath it. The next fade does the reverse.
    m_fadeIndex = 1 - m_fadeIndex;
    const auto j = std::size_t(m_fadeIndex);
    imgFadeText_Target->setPicture(imgFadeText[j]->Picture());
    imgFadeLine_Target->setPicture(imgFadeLine[j]->Picture());
}

void frmSplash::resumePulse()
{
    // FadeEnded comes from a shared object and may belong to another fade; the flag is set only by
    // tmrPulse_Timer. cmdContinue_Click calls this directly after a failed load, since it has
    // stopped the fade itself.
    if (!m_pulseAfterFade)
        return;
    m_pulseAfterFade = false;
    tmrPulse->start();
}

void frmSplash::imgFadeText_Target_Click()
{
    frmGlobals* g = frmGlobals::instance();
    // Fixes the title on one pair at full strength. With pair 1 fading in the index is 0: at a Tag
    // of 100 it flips and pair 1 is shown complete, at 200 it stays and pair 0 comes back.
    if (g->tmrFade->Tag < 180)
        m_fadeIndex = 1 - m_fadeIndex;
    const auto i = std::size_t(m_fadeIndex);
    AlphaBlendPicture(imgFadeText[i], imgFadeText_Target, 255);
    AlphaBlendPicture(imgFadeLine[i], imgFadeLine_Target, 255);
    g->tmrFade->stop();
    imgFadeText_Target->Tag = QStringLiteral("1");
}

void frmSplash::tmrLoadWatch_Timer()
{
    if (!m_cardsLoaded)
        return;
    tmrLoadWatch->stop();
    // The menu opens before this window hides, so the program is not left without a window.
    shell::OpenScreen(QStringLiteral("frmMenu"));
    hide();
}

// ---------------------------------------------------------------- window handling

void frmSplash::imgTitle_MouseDown()
{
    // The system moves the window, as if its own caption had been grabbed.
    if (QWindow* w = windowHandle(); w && w->startSystemMove())
        return;
    // Fallback for when the system move cannot be started. With the pointer at 500, 300 and the
    // window at 400, 200 the offset is 100, 100; when the pointer reaches 520, 310 the event
    // filter moves the window to 420, 210.
    m_dragging = true;
    m_dragOffset = QCursor::pos() - pos();
}

void frmSplash::cmdMini_Click() { showMinimized(); }

void frmSplash::cmdQuit_Click() { shell::EndProgram(0); }

void frmSplash::setQuitFill(quint32 bgr)
{
    shpQuit->setFillColor(bgr);
    shpQuit->update();
}

void frmSplash::frameBorder_MouseMove()
{
    // A move over the bare frame means the pointer has left the buttons and the quit box, so both
    // go back to their resting look.
    if (HoverButton)
        HoverButton->unColor();
    if (shpQuit->FillColor() != 128)
        setQuitFill(128);
}

// Watches without consuming: after its own step each event goes on to the base class and to the
// control, so edits and labels keep their normal behaviour.
bool frmSplash::eventFilter(QObject* o, QEvent* e)
{
    if (o == frameBorder && e->type() == QEvent::MouseMove) {
        frameBorder_MouseMove();
    } else if (o == imgTitle) {
        if (e->type() == QEvent::MouseMove && m_dragging) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->buttons() & Qt::LeftButton)
                move(QCursor::pos() - m_dragOffset);
            else
                m_dragging = false;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    } else if (o == lblPINReveal && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The release has to fall inside the label, so pressing and then sliding off cancels the
        // click.
        if (me->button() == Qt::LeftButton && lblPINReveal->rect().contains(me->position().toPoint()))
            lblPINReveal_Click();
    } else if (o == txtName && e->type() == QEvent::FocusOut) {
        txtName_LostFocus();
    }
    return QWidget::eventFilter(o, e);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    QLinearGradient g(0, kTitleHeight, 0, r.height());
    g.setColorAt(0, QColor(6, 20, 40));
    g.setColorAt(1, QColor(1, 5, 14));
    p.fillRect(r, g);
    // A soft glow under the title's lower edge.
    QRadialGradient glow(QPointF(r.width() / 2.0, kTitleHeight), r.width() * 0.6);
    glow.setColorAt(0, QColor(0, 120, 200, 60));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, kTitleHeight, r.width(), r.height() - kTitleHeight), glow);
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1));
    // A one pixel outline extends to x + width, so 480 by 440 is shrunk by 1 to keep the right and
    // bottom lines inside the window.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(0, 169, 251, 110), 1));
    p.drawLine(1, kTitleHeight + 1, r.width() - 2, kTitleHeight + 1);
}

// ---------------------------------------------------------------- web link

bool frmSplash::OpenBrowser(const QString& url)
{
    // Opens web addresses only: strict parsing refuses a malformed one, and any scheme but http or
    // https returns false before the desktop is asked.
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(u);
}

void frmSplash::lblURL_Click() { OpenBrowser(WebAddress()); }

// ---------------------------------------------------------------- player selection

void frmSplash::RefreshPlayerList()
{
    lstPlayers->blockSignals(true);
    lstPlayers->clear();
    lstPlayers->blockSignals(false);
    QDir dir(shell::PlayersFolder());
    dir.setNameFilters({QStringLiteral("*.vnt")});
    // CaseSensitive applies to the name filter: BOB.VNT is not listed.
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    lstFiles = dir.entryList();
    if (lstFiles.isEmpty()) {
        lstPlayers->setEnabled(false);
        cmdContinue->setEnabled(false);
        return;
    }
    for (const QString& f : lstFiles) {
        // The last four characters are ".vnt"; cmdContinue_Click adds them again to build the
        // path.
        lstPlayers->addItem(f.left(f.size() - 4));
        // A name too long for the row shows whole in its tip.
        lstPlayers->item(lstPlayers->count() - 1)->setToolTip(f.left(f.size() - 4));
    }
    lstPlayers->setEnabled(true);
    lstPlayers->setCurrentRow(0);
}

void frmSplash::lstPlayers_Click()
{
    // A PIN typed for one player must not be left standing for another.
    txtPIN->clear();
    cmdContinue->setEnabled(true);
    cmdNew2->setEnabled(true);
}

// Shared by both PIN boxes, each with its own last accepted text. A bad entry is put back whole:
// with 12 accepted, typing a letter at the end leaves the cursor at 3, so the text returns to 12
// and the cursor to 2.
void frmSplash::pinChange(QLineEdit* box, QString& last)
{
    if (m_fixingText)
        return;
    const QString t = box->text();
    if (IsValidPIN(t)) {
        last = t;
        return;
    }
    const int p = box->cursorPosition();
    // setText signals textChanged at once; the flag keeps the handlers from answering their own
    // correction.
    m_fixingText = true;
    box->setText(last);
    m_fixingText = false;
    box->setCursorPosition(qMax(0, p - 1));
}

void frmSplash::txtPIN_Change() { pinChange(txtPIN, m_lastPIN); }
void frmSplash::txtNewPIN_Change() { pinChange(txtNewPIN, m_lastNewPIN); }

void frmSplash::cmdContinue_Click()
{
    if (QListWidgetItem* it = lstPlayers->currentItem(); !it) {
        cmdContinue->setEnabled(lstPlayers->count() > 0);
        return;
    }
    frmGlobals::instance()->tmrFade->stop();
    const auto i = std::size_t(m_fadeIndex);
    AlphaBlendPicture(imgFadeText[i], imgFadeText_Target, 255);
    AlphaBlendPicture(imgFadeLine[i], imgFadeLine_Target, 255);

    // Closes both ways in, Enter and the mouse, so a second load cannot start while this one runs.
    cmdNew2->setEnabled(false);
    frameBorder->setEnabled(false);
    cmdContinue->setCaption(QStringLiteral("loading..."));
    cmdContinue->setEnabled(false);

    // A scratch record: the current player changes only when the load works.
    auto rec = std::make_shared<clsPlayer>();
    rec->PIN = txtPIN->text();
    const QString entry = lstPlayers->currentItem()->text();
    const QString path = QDir(shell::PlayersFolder()).filePath(entry + QStringLiteral(".vnt"));
    // LoadPlayerFile reports failure with true. The screen may be unloaded while it or the message
    // box runs, so that is asked again after each before a control is touched.
    const bool failed = rec->LoadPlayerFile(path);
    if (platform::Screens::isUnloaded(this))
        return;
    if (failed) {
        platform::MsgBox(QStringLiteral("Player file corrupted, or incorrect PIN"), platform::Buttons::OK,
                         platform::Icon::Critical, kErrorTitle);
        if (platform::Screens::isUnloaded(this))
            return;
        resumePulse(); // the title animation goes on
        frameBorder->setEnabled(true);
        cmdContinue->setCaption(QStringLiteral("continue"));
        cmdContinue->setEnabled(true);
        cmdNew2->setEnabled(true);
        txtPIN->setFocus();
        return;
    }
    Player = rec;
    PlaySound(QStringLiteral("click"));
    setEnabled(false);
    frmGlobals::instance()->tmrFade->stop();
    tmrPulse->stop();
    // A parked or waiting flag left set would start the title again through showEvent or
    // FadeEnded, though the player is already on the way to the menu.
    m_parkedInitial = m_parkedPulse = m_pulseAfterFade = false;
    tmrLoadWatch->start();
}

// ---------------------------------------------------------------- creation

void frmSplash::cmdCreate_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdContinue, cmdCreate, lstPlayers, lblPlayerHeader, lblPINtitle})
        w->hide();
    txtPIN->clear();
    txtPIN->hide();
    lblHeader->setText(QStringLiteral("Enter a player name:"));
    lblCreateInfo->show();
    txtPlayer->show();
    cmdNewName->show();
    // Called directly because showing the box signals no change; it sets the buttons and the hint
    // for the text already there.
    txtPlayer_Change();
    txtPlayer->setFocus();
}

void frmSplash::txtPlayer_Change()
{
    if (m_fixingText)
        return;
    const QString t = txtPlayer->text();
    const QString lt = shell::LeftTrimmed(t);
    // Leading blanks go while typing, and the cursor moves back by as many: with " Bob" and the
    // cursor at 1 it lands at 0. Blanks at the end stay for now, as more letters may follow.
    if (lt != t) {
        const int p = txtPlayer->cursorPosition() - int(t.size() - lt.size());
        m_fixingText = true;
        txtPlayer->setText(lt);
        m_fixingText = false;
        txtPlayer->setCursorPosition(qMax(0, p));
    }
    // The name goes into the player file: only what it can store may pass.
    const bool any = !lt.isEmpty() && shell::IsValidPlayerName(lt);
    cmdNewName->setEnabled(any);
    cmdNew2->setEnabled(any);
    lblHeader->setVisible(true);
    lblCreateInfo->setText(shell::PlayerNameInfo(lt, kMaxName));
}

void frmSplash::cmdNewName_Click()
{
    const QString name = shell::BlankTrimmed(txtPlayer->text());
    if (name.isEmpty() || !shell::IsValidPlayerName(name))
        return;
    m_fixingText = true;
    // Written back trimmed, because cmdNewFile_Click reads the player's name from this box
    // although it is hidden by then.
    txtPlayer->setText(name);
    m_fixingText = false;
    lblHeader->setText(QStringLiteral("Enter a filename for your player:"));
    txtPlayer->hide();
    cmdNewName->hide();
    txtName->show();
    m_fixingText = true;
    // The file name is proposed from the name in small letters, Bob Lee becoming bob lee. The
    // handler is held back and then called once below, when the whole step is on show.
    txtName->setText(name.toLower());
    m_fixingText = false;
    txtNewPIN->show();
    lblNewPIN->show();
    lblPINReveal->show();
    cmdNewFile->show();
    txtName_Change();
    txtName->setCursorPosition(int(txtName->text().size()));
    txtName->setFocus();
}

void frmSplash::txtName_Change()
{
    if (m_fixingText)
        return;
    QString info;
    const QString t = txtName->text();
    const QString lt = shell::LeftTrimmed(t);
    if (lt != t) {
        const int p = txtName->cursorPosition() - int(t.size() - lt.size());
        m_fixingText = true;
        txtName->setText(lt);
        m_fixingText = false;
        txtName->setCursorPosition(qMax(0, p));
    }
    // The file is made under the trimmed name, so that is the one to check.
    const QString base = shell::BlankTrimmed(lt);
    bool ok = false;
    // Four outcomes: a blank box keeps the buttons off without a hint; a bad character and a name
    // already taken add a line each and keep them off; a free name turns them on.
    if (!base.isEmpty() && shell::IsValidFileName(lt)) {
        if (!QFileInfo::exists(QDir(shell::PlayersFolder()).filePath(base + QStringLiteral(".vnt"))))
            ok = true;
        else
            info += QStringLiteral("- file of already exists\n");
    } else if (!lt.isEmpty() && !shell::IsValidFileName(lt)) {
        info += shell::InvalidCharLine();
    }
    cmdNewFile->setEnabled(ok);
    cmdNew2->setEnabled(ok);
    // Only a hint that the box is full; a name of exactly kMaxName characters can still be
    // confirmed.
    if (lt.size() >= kMaxName)
        info += shell::MaxLengthLine(kMaxName);
    lblCreateInfo->setText(info);
}

void frmSplash::txtName_LostFocus()
{
    const QString t = shell::BlankTrimmed(txtName->text());
    if (t != txtName->text())
        txtName->setText(t);
}

void frmSplash::lblPINReveal_Click() { ShowPIN(txtNewPIN); }

void frmSplash::cmdNewFile_Click()
{
    // Hidden first: cmdNew2_Click asks for its visibility, so a second Enter during the save does
    // nothing.
    cmdNewFile->hide();
    cmdNewFile->setEnabled(true);

    const QString base = shell::BlankTrimmed(txtName->text());
    const QString path = QDir(shell::PlayersFolder()).filePath(base + QStringLiteral(".vnt"));
    // Way back for each failure: the button returns and txtName_Change works out afresh whether it
    // may be used.
    auto stayOnStep = [this] {
        cmdNewFile->show();
        txtName_Change();
        txtName->setFocus();
    };
    if (base.isEmpty() || !shell::IsValidFileName(base)) {
        stayOnStep();
        return;
    }
    // Made only when no file of that name exists: an existing player is
    // never overwritten by a new one.
    {
        QFile f(path);
        // NewOnly makes the test and the creation one step, so a file that appeared after
        // txtName_Change looked is left alone. The permissions let just the owner read and write.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // If the file exists, txtName_Change gives the hint; the box is for the other reasons,
            // such as a folder that cannot be written.
            if (!QFileInfo::exists(path))
                platform::MsgBox(QStringLiteral("Error saving player file! Keep playing and if this error occurs again "
                                                "try deleting  the player file before the next save is triggered."),
                                 platform::Buttons::OK, platform::Icon::Critical, kErrorTitle);
            stayOnStep();
            return;
        }
    }
    auto rec = std::make_shared<clsPlayer>();
    rec->Name = shell::LeftTrimmed(txtPlayer->text());
    rec->PIN = txtNewPIN->text();
    rec->FileName = path;
    const bool failed = rec->WritePlayerFile();
    if (platform::Screens::isUnloaded(this))
        return;
    if (failed) {
        // Only the empty file made above goes; the player stays on this step.
        if (QFileInfo(path).size() == 0)
            QFile::remove(path);
        stayOnStep();
        return;
    }
    Player = rec;
    const QString pin = rec->PIN;

    m_fixingText = true;
    txtPlayer->clear();
    txtName->clear();
    m_fixingText = false;
    txtNewPIN->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNewFile, txtName, lblHeader, lblCreateInfo, lblNewPIN, txtNewPIN,
                                                      lblPINReveal})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblPlayerHeader, lstPlayers, lblPINtitle, txtPIN, cmdContinue})
        w->show();
    cmdCreate->show();
    cmdCreate->setEnabled(true);

    RefreshPlayerList();
    for (int i = 0; i < lstPlayers->count(); ++i) {
        if (lstPlayers->item(i)->text() == base) {
            lstPlayers->setCurrentRow(i);
            break;
        }
    }
    // Has to come last: choosing a row runs lstPlayers_Click, which empties this box. The user
    // need only press Continue, which loads the new file like any other.
    txtPIN->setText(pin);
}

void frmSplash::cmdNew2_Click()
{
    // Finds the step by what is on show, the creation boxes first. isVisibleTo asks whether the
    // control would be visible if the frame were, so the state of the window does not matter. With
    // no player file Continue is disabled, and Enter opens the creation step.
    if (txtPlayer->isVisibleTo(frameBorder)) {
        if (cmdNewName->Enabled())
            cmdNewName_Click();
    } else if (txtName->isVisibleTo(frameBorder)) {
        if (cmdNewFile->isVisibleTo(frameBorder) && cmdNewFile->Enabled())
            cmdNewFile_Click();
    } else if (cmdContinue->Enabled() && cmdContinue->isVisibleTo(frameBorder)) {
        HoverButton = cmdContinue;
        cmdContinue_Click();
    } else {
        cmdCreate_Click();
    }
}
