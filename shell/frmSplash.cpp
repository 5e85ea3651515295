// The start screen's frame: building its controls, the load sequence, the
// window's own boxes and the web link. Its title animation and its player
// files live beside it.
#include "shell/frmSplash.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Screens.h"
#include "shell/SplashLook.h"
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

using namespace splashlook;

namespace {

// Set on frameBorder, so it reaches the line edits, lists and scroll bars inside it at whatever
// depth. Character code 35 makes password fields show #. The scroll bar's arrow areas get height 0
// so that only the handle remains, and the horizontal bar vanishes the same way.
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

} // namespace

QString frmSplash::WebAddress()
{
#ifdef OSTRAVEL_WEB_ADDRESS
    // The macro must expand to a quoted string literal, since QStringLiteral accepts nothing else.
    return QStringLiteral(OSTRAVEL_WEB_ADDRESS);
#else
    return QStringLiteral("https://ostravel.example.org/");
#endif
}

// Only sets up the window and its controls. Files, pictures, fonts and sound wait for Form_Load,
// which can fail and report it.
frmSplash::frmSplash(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    buildControls();
}

frmSplash::~frmSplash() = default;

// A later sibling lies over an earlier one, which matters for the overlapping boxes at the top
// right. The picture boxes are still empty here; Form_Load fills them and lays out the title.
void frmSplash::buildControls()
{
    frameBorder = new QWidget(this);
    frameBorder->setObjectName(QStringLiteral("frameBorder"));
    frameBorder->setGeometry(0, 0, kWidth, kHeight);
    // Hover colours are undone by moves over this frame, which Qt reports without a pressed button
    // only when tracking is on.
    frameBorder->setMouseTracking(true);
    frameBorder->installEventFilter(this);
    frameBorder->setStyleSheet(BoxStyle());

    imgTitle = new PictureBox(frameBorder);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setGeometry(1, 1, kWidth - 2, kTitleHeight);
    connect(imgTitle, &PictureBox::MouseDown, this, [this](qint16 button, qint16, float, float) {
        if (button == 1)
            imgTitle_MouseDown();
    });
    // The press comes through the signal above, while the moves and the release of a drag are
    // picked up in eventFilter.
    imgTitle->installEventFilter(this);

    // Two hidden pairs of text and line serve as sources for the fade; the visible targets below
    // are separate boxes. Form_Load measures the first pair to place the targets.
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
    imgFadeText_Target = new PictureBox(imgTitle);
    imgFadeText_Target->setObjectName(QStringLiteral("imgFadeText_Target"));
    imgFadeText_Target->Tag = QStringLiteral("0");
    imgFadeText_Target->setCursor(Qt::PointingHandCursor);
    connect(imgFadeText_Target, &PictureBox::Click, this, &frmSplash::imgFadeText_Target_Click);
    imgFadeLine_Target = new PictureBox(imgTitle);
    imgFadeLine_Target->setObjectName(QStringLiteral("imgFadeLine_Target"));
    // Clicks on the line fall through to the title, so the window can be dragged there. The text
    // target keeps its clicks for itself.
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
    // Reaches from 54 to 32 pixels off the right edge and so encloses the bar, which spans 50 to
    // 36.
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
    cmdQuit = new SkinLabel(frameBorder);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    cmdQuit->setToolTip(QStringLiteral("Quit"));
    cmdQuit->setGeometry(shpQuit->geometry());
    connect(cmdQuit, &SkinLabel::MouseMove, this, [this](qint16, qint16, float, float) {
        const quint32 f = shpQuit->FillColor();
        // Only the change from idle plays the sound, not each further move. White marks a held
        // button and must survive moves during the press.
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
    // Qt's default coarse timer may be off by 5 percent, which would make the steps uneven. 50 ms
    // gives 20 ticks a second.
    tmrPulse->setTimerType(Qt::PreciseTimer);
    connect(tmrPulse, &QTimer::timeout, this, &frmSplash::tmrPulse_Timer);
    tmrLoadWatch = new QTimer(this);
    tmrLoadWatch->setObjectName(QStringLiteral("tmrLoadWatch"));
    tmrLoadWatch->setInterval(50);
    tmrLoadWatch->setTimerType(Qt::PreciseTimer);
    connect(tmrLoadWatch, &QTimer::timeout, this, &frmSplash::tmrLoadWatch_Timer);

    buildPlayerControls();
}

// ---------------------------------------------------------------- start-up

bool frmSplash::CheckRequiredFiles()
{
    for (const appfiles::RequiredFile& f : appfiles::RequiredFiles()) {
        // Only a normal file counts; a folder of that name does not.
        const QFileInfo fi(f.path);
        // The check stops at the first missing file, so the user sees one message and not a
        // series. The false result makes Form_Load stop as well.
        if (!fi.isFile()) {
            platform::MsgBox(QStringLiteral("Could not find file '") + f.listed + QStringLiteral("'"),
                             platform::Buttons::OK, platform::Icon::Critical, kErrorTitle);
            shell::EndProgram(0);
            return false;
        }
    }
    PortraitsPath = appfiles::PortraitsPath();
    // mkpath also creates missing parents and is content when the folder already exists.
    QDir().mkpath(PortraitsPath);
    // The byte count must match exactly, so a file one byte longer is refused too. QFileInfo gives
    // 0 for a file that does not exist.
    if (QFileInfo(appfiles::DataFilePath()).size() != ExpectedDataFileSize) {
        platform::MsgBox(QStringLiteral("Data file size doesn't not match expected size. Check that you are running "
                                        "the latest base version and update."),
                         platform::Buttons::OK, platform::Icon::None, kTitle);
        shell::EndProgram(0);
        return false;
    }
    return true;
}

// Returns false when the program is to end; m_loaded then stays unset and activate does nothing.
// The order matters: the instance lock before any message box, the resource viewer before getPic,
// the fonts before MakeFont.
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
    // UniqueConnection keeps a repeated load from running resumePulse twice for one fade.
    connect(frmGlobals::instance(), &frmGlobals::FadeEnded, this, &frmSplash::resumePulse, Qt::UniqueConnection);
    if (!frmResViewer::IsLoaded())
        frmResViewer::Form_Load();

    imgTitle->setPicture(frmResViewer::getPic(400));
    for (int i = 0; i < 2; ++i) {
        // Pair 0 is made of pictures 401 and 403, pair 1 of 402 and 404.
        imgFadeText[std::size_t(i)]->setPicture(frmResViewer::getPic(qint16(401 + i)));
        imgFadeLine[std::size_t(i)]->setPicture(frmResViewer::getPic(qint16(403 + i)));
    }
    // The text pair in the upper half of the title, the line pair beneath it.
    const QSize ts = imgFadeText[0]->size();
    const QSize ls = imgFadeLine[0]->size();
    const int block = ts.height() + ls.height();
    // Text and line are centred as one block. In a title 200 high, a text of 80 and a line of 20
    // start at 50 and 130. A block taller than the title starts at 0. Pair 0 sets the size for
    // both pairs.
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
    // Set only when there is a picture: Qt does not paint what lies beneath an opaque widget, so
    // an empty box would show stale pixels instead of the title.
    imgFadeLine_Target->setAttribute(Qt::WA_OpaquePaintEvent, !imgFadeLine[0]->Picture().isNull());
    if (auto* area = frameBorder->findChild<SkinLabel*>(QStringLiteral("cmdMiniArea")))
        area->raise();
    // Raised from back to front: the click area, the bar, the quit box, then the label that takes
    // the mouse for that box.
    cmdMini->raise();
    shpQuit->raise();
    cmdQuit->raise();

    lblVersion->setText(QStringLiteral("v") + VersionText());
    // Seeded from the clock before activate draws the title pair, so the choice can differ from
    // start to start.
    platform::Randomize(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
    AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
    // The fonts are in now: the buttons take them again.
    for (ctlButton* b : {cmdContinue, cmdCreate, cmdNewName, cmdNewFile})
        b->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
    InitSound();

    shell::CentreOnScreen(this);
    show();
    // Parks the control just beyond the right edge, out of sight.
    cmdNew2->move(kWidth, cmdNew2->y());
    // The label must be see-through, or it would hide the shape whose fill shows hover and press.
    cmdQuit->setOpaque(false);
    cmdQuit->setGeometry(shpQuit->geometry());
    cmdQuit->raise();

    // The card pictures are decoded when the first card is drawn.
    m_cardsLoaded = true;
    // Set last, since activate returns at once until the pictures, fonts and sound are in place.
    m_loaded = true;
    return true;
}

void frmSplash::activate()
{
    if (!m_loaded)
        return;
    // The old player is dropped before the list is refreshed, so returning to this screen leaves
    // nobody chosen in the profile.
    Player.reset();
    RefreshPlayerList();
    // With a player chosen, the next key is its PIN (or Enter).
    if (lstPlayers->isEnabled())
        txtPIN->setFocus();
    // A draw of 0.3 gives pair 0 and one of 0.7 gives pair 1. Text and line share the index so
    // that they belong together.
    m_fadeIndex = int(2 * platform::Rnd());
    StartFade(imgFadeText[std::size_t(m_fadeIndex)], imgFadeText_Target, 0, 255, 9,
              imgFadeLine[std::size_t(m_fadeIndex)], imgFadeLine_Target);
    // Starting a running timer restarts its interval, so a second activation again waits the full
    // second.
    tmrInitial->start();
}

void frmSplash::Form_Unload() { ReleaseGlobals(); }

// Ignoring the event keeps Qt from closing the window itself, so the program ends through
// cmdQuit_Click. A plain hide() sends no close event and does not come through here.
void frmSplash::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the quit box.
    e->ignore();
    cmdQuit_Click();
}

void frmSplash::tmrLoadWatch_Timer()
{
    if (!m_cardsLoaded)
        return;
    // Stopped before the menu opens, so a tick that arrives meanwhile cannot open it a second
    // time.
    tmrLoadWatch->stop();
    shell::OpenScreen(QStringLiteral("frmMenu"));
    // Hidden only after the menu has been asked for, so the start screen does not vanish first.
    hide();
}

// ---------------------------------------------------------------- window handling

void frmSplash::imgTitle_MouseDown()
{
    // The system moves the window, as if its own caption had been grabbed.
    if (QWindow* w = windowHandle(); w && w->startSystemMove())
        return;
    // The fallback when the system move is refused. With the cursor at (500, 300) and the window
    // at (400, 250) the offset is (100, 50); moving the cursor to (520, 310) then puts the window
    // at (420, 260). After a system move m_dragging stays false and eventFilter leaves the window
    // alone.
    m_dragging = true;
    m_dragOffset = QCursor::pos() - pos();
}

void frmSplash::cmdMini_Click() { showMinimized(); }

void frmSplash::cmdQuit_Click() { shell::EndProgram(0); }

// The value is in blue, green, red order, so 255 is full red and 128 a darker red.
void frmSplash::setQuitFill(quint32 bgr)
{
    shpQuit->setFillColor(bgr);
    shpQuit->update();
}

void frmSplash::frameBorder_MouseMove()
{
    // The frame spans the whole window, so a move over its own area means the pointer has left the
    // buttons and the quit box.
    if (HoverButton)
        HoverButton->unColor();
    if (shpQuit->FillColor() != 128)
        setQuitFill(128);
}

bool frmSplash::eventFilter(QObject* o, QEvent* e)
{
    if (o == frameBorder && e->type() == QEvent::MouseMove) {
        frameBorder_MouseMove();
    } else if (o == imgTitle) {
        if (e->type() == QEvent::MouseMove && m_dragging) {
            auto* me = static_cast<QMouseEvent*>(e);
            // A move without the left button means the release went elsewhere, so the drag ends
            // here.
            if (me->buttons() & Qt::LeftButton)
                move(QCursor::pos() - m_dragOffset);
            else
                m_dragging = false;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    } else if (o == lblPINReveal && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Acts on the release and only inside the label, so pressing and then sliding off cancels
        // the click.
        if (me->button() == Qt::LeftButton && lblPINReveal->rect().contains(me->position().toPoint()))
            lblPINReveal_Click();
    } else if (o == txtName && e->type() == QEvent::FocusOut) {
        txtName_LostFocus();
    }
    // The base class returns false, so the watched widgets still handle these events themselves.
    return QWidget::eventFilter(o, e);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // The gradient starts at the title's lower edge; above it Qt repeats the first colour.
    QLinearGradient g(0, kTitleHeight, 0, r.height());
    g.setColorAt(0, QColor(6, 20, 40));
    g.setColorAt(1, QColor(1, 5, 14));
    p.fillRect(r, g);
    // A soft glow under the title's lower edge.
    QRadialGradient glow(QPointF(r.width() / 2.0, kTitleHeight), r.width() * 0.6);
    // The centre is the middle of the title's lower edge. The window's sides are 0.5 of the width
    // away and the radius is 0.6, so the alpha there has dropped from 60 to about 10.
    glow.setColorAt(0, QColor(0, 120, 200, 60));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, kTitleHeight, r.width(), r.height() - kTitleHeight), glow);
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(0, 169, 251, 110), 1));
    // The title picture covers rows 1 to kTitleHeight, so this is the first row beneath it. The
    // line ends just inside the frame on both sides.
    p.drawLine(1, kTitleHeight + 1, r.width() - 2, kTitleHeight + 1);
}

// ---------------------------------------------------------------- web link

bool frmSplash::OpenBrowser(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    // QUrl lower-cases the scheme, so HTTPS passes too. A file address or one without a scheme
    // gives false and is not passed on.
    if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
        return false;
    // True means that the desktop took the request, not that a page was shown.
    return QDesktopServices::openUrl(u);
}

void frmSplash::lblURL_Click() { OpenBrowser(WebAddress()); }
