/*
 * Runs the main menu: the constructor builds the window and its controls, and activate() fills
 * them from the global Player and drops the last match's Game. A click or a digit key ends in the
 * same handlers; a mode handler checks that its screen is registered, prepares a new Game where
 * the mode needs one, opens the screen and then unloads this one through leave(). Double clicks on
 * the statistics lines ask, reset part of the player record, write the file and call activate()
 * again. After a message box the handlers test whether the menu still stands.
 */
#include "shell/frmMenu.h"

#include "data/Helpers.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/Startup.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/KeyNames.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 657; // 9855 x 6120 twips inside
constexpr int kHeight = 408;
// Fits a qint32, whose limit is 2147483647; a best score equal to it counts as victory in
// activate().
constexpr qint32 kCreditCeiling = 2000000000;
// The player strip at the bottom of the background: the player button
// stays inside it, clear of its outline.
const QRect kPlayerWell(110, 374, 437, 28);
constexpr int kPlayerPad = 12; // between the caption and the outline, each side
constexpr int kPlayerHeight = 24;

std::function<void()>& NetResetHook()
{
    // A local static is built on first use, so SetNetReset may be called before any menu exists.
    static std::function<void()> h;
    return h;
}

QRect Twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

ctlButton* ModeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    ctlButton* b = NewButton(parent, name, caption, MakeFont(appfiles::FaceLight, 14.25));
    b->setGeometry(r);
    return b;
}

// With autoSize only the corner of r counts, which is why callers pass a size of 0 x 0; otherwise
// r is a fixed box and the text wraps inside it.
SkinLabel* Label(QWidget* parent, const char* name, quint32 colour, const QRect& r, bool autoSize)
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setForeColor(colour);
    // "MS Sans Serif" 9.75 pt: the plain face of the installed fonts at the
    // same pixel size, narrow enough for the two-line descriptions.
    QFont f(QStringLiteral("Lato"));
    f.setPixelSize(13);
    l->setLabelFont(f);
    if (autoSize) {
        l->move(r.topLeft());
        l->setAutoSize(true);
    } else {
        l->setGeometry(r);
        l->setWordWrap(true);
    }
    return l;
}

} // namespace

void frmMenu::SetNetReset(std::function<void()> netReset) { NetResetHook() = std::move(netReset); }

frmMenu::frmMenu(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);

    ctlTitlebar_ = new ctlTitlebar(this);
    ctlTitlebar_->setObjectName(QStringLiteral("ctlTitlebar"));
    ctlTitlebar_->setGeometry(Twips(240, 120, 9375, 390));
    ctlTitlebar_->setCaptionFont(MakeFont(appfiles::FaceMedium, 14.25));
    ctlTitlebar_->setCaption(QStringLiteral("Welcome to Ostravel"));
    connect(ctlTitlebar_, &ctlTitlebar::QuitClick, this, &frmMenu::ctlTitlebar_QuitClick);
    connect(ctlTitlebar_, &ctlTitlebar::MouseMove, this, &frmMenu::ctlTitlebar_MouseMove);

    cmdArcade = ModeButton(this, "cmdArcade", QStringLiteral("arcade"), Twips(480, 960, 2055, 495));
    cmdCampaign = ModeButton(this, "cmdCampaign", QStringLiteral("campaign"), Twips(480, 2160, 2055, 495));
    cmdNetwork = ModeButton(this, "cmdNetwork", QStringLiteral("network"), Twips(480, 3480, 2055, 495));
    cmdOptions = ModeButton(this, "cmdOptions", QStringLiteral("options"), Twips(480, 4800, 2055, 495));
    connect(cmdArcade, &ctlButton::Click, this, &frmMenu::cmdArcade_Click);
    connect(cmdCampaign, &ctlButton::Click, this, &frmMenu::cmdCampaign_Click);
    connect(cmdNetwork, &ctlButton::Click, this, &frmMenu::cmdNetwork_Click);
    connect(cmdOptions, &ctlButton::Click, this, &frmMenu::cmdOptions_Click);

    cmdPlayer = new ctlButton(this);
    cmdPlayer->setObjectName(QStringLiteral("cmdPlayer"));
    cmdPlayer->setCaptionFont(MakeFont(appfiles::FaceMedium, 12));
    cmdPlayer->setColor_Style(QStringLiteral("Q2_Menu"));
    cmdPlayer->setClick_Sound(QStringLiteral("click"));
    cmdPlayer->setGeometry(Twips(1800, 5700, 6255, 270));
    // Keeps x and width and replaces the rest: the well's centre row is (374 + 401) / 2 = 387, so
    // y is 387 - 12 + 1 = 376 and the button covers rows 376 to 399, two clear of the well's
    // limits above and below.
    cmdPlayer->setGeometry(cmdPlayer->x(), kPlayerWell.center().y() - kPlayerHeight / 2 + 1, cmdPlayer->width(),
                           kPlayerHeight);
    connect(cmdPlayer, &ctlButton::Click, this, &frmMenu::cmdPlayer_Click);

    lblArcadeDesc = Label(this, "lblArcadeDesc", 0xFFFFFF, Twips(2880, 960, 6495, 495), false);
    lblArcadeDesc->setCaption(QStringLiteral(
        "Starting with just 100 credits, play as many matches as you want and try to beat the high score. Play for "
        "quick fun, practice, strategy tests - anything!"));
    lblArcadeHigh = Label(this, "lblArcadeHigh", 0xFF8080, Twips(480, 1560, 0, 0), true);
    lblCampaignDesc = Label(this, "lblCampaignDesc", 0xFFFFFF, Twips(2880, 2160, 6495, 495), false);
    lblCampaignDesc->setCaption(QStringLiteral(
        "Tour the Sendrel and play to become the ultimate Vantar player. Win credits to improve your deck and play "
        "tougher opponents."));
    lblSPStats = Label(this, "lblSPStats", 0xFF8080, Twips(480, 2760, 0, 0), true);
    lblNetworkDesc = Label(this, "lblNetworkDesc", 0xFFFFFF, Twips(2880, 3480, 6495, 495), false);
    lblNetworkDesc->setCaption(QStringLiteral(
        "Play Vantar against another human over a network/internet connection. The online stats and deck are "
        "separate to your single-player ones."));
    lblMPStats = Label(this, "lblMPStats", 0xFF8080, Twips(480, 4080, 0, 0), true);
    lblOptionsDesc = Label(this, "lblOptionsDesc", 0xFFFFFF, Twips(2880, 4920, 3780, 240), false);
    lblOptionsDesc->setCaption(QStringLiteral("Configure game options and player details"));

    LineSeparator = new QWidget(this);
    LineSeparator->setObjectName(QStringLiteral("LineSeparator"));
    LineSeparator->setGeometry(360 / 15, 4440 / 15, (9480 - 360) / 15, 1);
    LineSeparator->setAttribute(Qt::WA_TransparentForMouseEvents);
    LineSeparator->setAutoFillBackground(true);
    QPalette pal = LineSeparator->palette();
    pal.setColor(QPalette::Window, ctlenv::Colour(0xFF8080));
    LineSeparator->setPalette(pal);
    connect(lblArcadeHigh, &SkinLabel::DblClick, this, &frmMenu::lblArcadeHigh_DblClick);
    connect(lblSPStats, &SkinLabel::DblClick, this, &frmMenu::lblSPStats_DblClick);
    connect(lblMPStats, &SkinLabel::DblClick, this, &frmMenu::lblMPStats_DblClick);
    connect(lblCampaignDesc, &SkinLabel::DblClick, this, &frmMenu::lblCampaignDesc_DblClick);
    connect(lblNetworkDesc, &SkinLabel::DblClick, this, &frmMenu::lblNetworkDesc_DblClick);
    // Moves over a label arrive as its own signal; passing them on clears the hover when the mouse
    // slides from a button onto the text.
    for (SkinLabel* l : {lblArcadeDesc, lblArcadeHigh, lblCampaignDesc, lblSPStats, lblNetworkDesc, lblMPStats,
                         lblOptionsDesc})
        connect(l, &SkinLabel::MouseMove, this, [this](qint16, qint16, float, float) { Form_MouseMove(); });

    // The screen sees every key before its controls do.
    qApp->installEventFilter(this);
    Form_Load();
}

frmMenu::~frmMenu()
{
    // Form_Unload removes the filter too, and a second removal does nothing; this one covers a
    // menu destroyed without being unloaded.
    qApp->removeEventFilter(this);
}

void frmMenu::Form_Load()
{
    setWindowIcon(frmGlobals::instance()->windowIcon());
    shell::CentreOnScreen(this);
    RoundFormCorners(this, 32);
    ctlTitlebar_->frm = this;
    m_background = QPixmap::fromImage(frmResViewer::getPic(101));
    platform::Screens::unload(QStringLiteral("frmCards"));
    platform::Screens::unload(QStringLiteral("frmGame"));
}

// The resets call this again to redraw, so each text is built whole from the player record and not
// appended to what is already shown.
void frmMenu::activate()
{
    if (!Player)
        return;
    cmdPlayer->setCaption(QStringLiteral("current player: ") + Player->Name);
    // The outline keeps clear of the caption; a long name takes a smaller
    // face rather than a button wider than its strip.
    const int widest = kPlayerWell.width() - 8;
    // The strip allows 437 - 8 = 429 pixels, which leaves 405 for the caption. Sizes fall from 12
    // to 7 in halves until it fits, starting at 12 each time so that a shorter name gets the
    // larger face back.
    for (double pt = 12; pt >= 7; pt -= 0.5) {
        cmdPlayer->setCaptionFont(MakeFont(appfiles::FaceMedium, pt));
        if (cmdPlayer->getLabelWidth() + 2 * kPlayerPad <= widest)
            break;
    }
    // A name too wide even at 7 points keeps that face, and the button stops at 429.
    cmdPlayer->resize(std::min(cmdPlayer->getLabelWidth() + 2 * kPlayerPad, widest), cmdPlayer->height());
    CentreHorizontal(cmdPlayer, this, true);

    QString high = QStringLiteral("Arcade Highscore: ") + QString::number(Player->Arcade_Best) + QStringLiteral(" credits.");
    if (Player->Arcade_Best == kCreditCeiling)
        high += QStringLiteral("(VICTORY)");
    lblArcadeHigh->setCaption(high);

    QString sp = QStringLiteral("Current campaign stats: ") + QString::number(Player->Credits->Value) +
                 QStringLiteral(" credits, ") + QString::number(Player->Wins->Value) + QStringLiteral(" wins, ") +
                 QString::number(Player->Losses->Value) + QStringLiteral(" losses.");
    lblMPStats->setCaption(QStringLiteral("Current multiplayer stats: ") + QString::number(Player->Credits_MP->Value) +
                           QStringLiteral(" credits, ") + QString::number(Player->Wins_MP->Value) +
                           QStringLiteral(" wins, ") + QString::number(Player->Losses_MP->Value) +
                           QStringLiteral(" losses. ") + QString::number(Player->Disconnects) +
                           QStringLiteral(" disconnects."));
    // Lost means no credits and no cards left to sell. This method only switches the button off,
    // never on, and its state tells lblSPStats_DblClick that a reset may be offered. The test
    // comes first, so a player with ten wins but nothing left reads as defeated.
    if (Player->Credits->Value == 0 && SumArray2D(Player->Cards->getValue()) == 0) {
        cmdCampaign->setEnabled(false);
        sp += QStringLiteral(" (DEFEATED: No credits or extra cards to sell)");
    } else if (Player->Teso_Wins->Value >= 10) {
        sp += QStringLiteral(" (VICTORY: All players defeated)");
    }
    lblSPStats->setCaption(sp);

    // The menu holds no match: a mode handler that needs a record makes a fresh one.
    Game.reset();
    NetForm = nullptr;
}

void frmMenu::Form_Unload()
{
    // An unloaded menu must take no more keys, even if its destructor runs later.
    qApp->removeEventFilter(this);
    ReleaseGlobals();
}

void frmMenu::DisableButtons()
{
    // Blocks a second mode or quit click while the next screen is being opened.
    ctlTitlebar_->setEnabled(false);
    for (ctlButton* b : {cmdArcade, cmdCampaign, cmdNetwork, cmdOptions})
        b->setEnabled(false);
}

bool frmMenu::leave()
{
    // Opening the next screen may already have unloaded this one; true is returned only when this
    // call did it.
    if (platform::Screens::isUnloaded(this))
        return false;
    platform::Screens::unload(this);
    return true;
}

// ---------------------------------------------------------------- mode paths
// A mode whose screen is not part of the program does nothing.

void frmMenu::cmdArcade_Click()
{
    if (!platform::Screens::isRegistered(QStringLiteral("frmCards"))) {
        cmdArcade->setEnabled(true);
        return;
    }
    // Mode keeps the record's own default here; campaign and network set theirs before their
    // screen opens.
    Game = std::make_shared<clsGame>();
    DisableButtons();
    shell::OpenScreen(QStringLiteral("frmCards"));
    leave();
}

void frmMenu::cmdCampaign_Click()
{
    if (!platform::Screens::isRegistered(QStringLiteral("frmCampaign"))) {
        // Repeats the defeat test of activate(), so a lost campaign is not switched back on.
        cmdCampaign->setEnabled(Player && !(Player->Credits->Value == 0 && SumArray2D(Player->Cards->getValue()) == 0));
        return;
    }
    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Campaign");
    DisableButtons();
    shell::OpenScreen(QStringLiteral("frmCampaign"));
    leave();
}

void frmMenu::cmdNetwork_Click()
{
    if (!platform::Screens::isRegistered(QStringLiteral("frmNetwork"))) {
        cmdNetwork->setEnabled(true);
        return;
    }
    // An earlier network screen goes first, then the hook runs, and only then is the new record
    // made, so both are done before it exists.
    platform::Screens::unload(QStringLiteral("frmNetwork"));
    if (NetResetHook())
        NetResetHook()();
    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Network");
    DisableButtons();
    shell::OpenScreen(QStringLiteral("frmNetwork"));
    leave();
}

void frmMenu::cmdOptions_Click()
{
    if (!platform::Screens::isRegistered(QStringLiteral("frmOptions"))) {
        cmdOptions->setEnabled(true);
        return;
    }
    shell::OpenScreen(QStringLiteral("frmOptions"));
    leave();
}

void frmMenu::cmdPlayer_Click()
{
    cmdPlayer->setEnabled(true);
    const auto a = platform::MsgBox(QStringLiteral("Do you wish to return to the player selection screen?"),
                                    platform::Buttons::YesNo, platform::Icon::Question,
                                    QStringLiteral("Vantar Arcade: Change Player"));
    if (a != platform::Answer::Yes || platform::Screens::isUnloaded(this))
        return;
    platform::Screens::unload(QStringLiteral("frmSplash"));
    shell::OpenScreen(QStringLiteral("frmSplash"));
    leave();
}

// ---------------------------------------------------------------- keys

void frmMenu::Form_KeyDown(int keyCode, int)
{
    // Codes 49 to 52 are the digits 1 to 4, matching the mode buttons from top to bottom; 48 is 0,
    // the player button. The handler is chosen first, so an unknown key returns without a click
    // sound.
    void (frmMenu::*path)() = nullptr;
    switch (keyCode) {
    case 49: path = &frmMenu::cmdArcade_Click; break;
    case 50: path = &frmMenu::cmdCampaign_Click; break;
    case 51: path = &frmMenu::cmdNetwork_Click; break;
    case 52: path = &frmMenu::cmdOptions_Click; break;
    case 48: path = &frmMenu::cmdPlayer_Click; break;
    default: return;
    }
    PlaySound(QStringLiteral("click"));
    (this->*path)();
}

bool frmMenu::eventFilter(QObject* o, QEvent* e)
{
    // The filter sits on the whole application, so keys meant for other windows must pass through.
    // Objects that are not widgets send their events here as well; isWidgetType() has to come
    // before the cast to keep it valid. A hidden or disabled menu leaves the keys alone.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && isVisible() && isEnabled() &&
        static_cast<QWidget*>(o)->window() == this) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (const auto vk = VirtualKeyFromEvent(*ke); vk && *vk >= 48 && *vk <= 52) {
            Form_KeyDown(*vk, ShiftBits(ke->modifiers()));
            // Taken here, so a focused button does not see the digit as well.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- resets

void frmMenu::lblArcadeHigh_DblClick()
{
    if (!Player)
        return;
    // The player and the menu are checked again after the box, since either can go while it is
    // open.
    if (platform::MsgBox(QStringLiteral("Do you wish to reset your Arcade Highscore?"), platform::Buttons::YesNo,
                         platform::Icon::Question, QStringLiteral("Ostravel: Reset Highscore")) != platform::Answer::Yes ||
        platform::Screens::isUnloaded(this) || !Player)
        return;
    Player->Arcade_Best = 0;
    Player->WritePlayerFile();
    if (!platform::Screens::isUnloaded(this))
        activate();
}

void frmMenu::lblMPStats_DblClick()
{
    if (!Player)
        return;
    if (platform::MsgBox(QStringLiteral("Do you wish to reset your network status?"), platform::Buttons::YesNo,
                         platform::Icon::Question,
                         QStringLiteral("Ostravel: Reset Network Stats")) != platform::Answer::Yes ||
        platform::Screens::isUnloaded(this) || !Player)
        return;
    Player->ResetMP();
    Player->WritePlayerFile();
    if (!platform::Screens::isUnloaded(this))
        activate();
}

void frmMenu::lblSPStats_DblClick()
{
    // Offered only while the campaign is lost.
    if (!Player || cmdCampaign->Enabled())
        return;
    if (platform::MsgBox(QStringLiteral("Do you wish to reset your campaign status?"), platform::Buttons::YesNo,
                         platform::Icon::Question, QStringLiteral("Ostravel: New Campaign")) != platform::Answer::Yes ||
        platform::Screens::isUnloaded(this) || !Player)
        return;
    Player->ResetSP();
    // activate() never enables this button, so the reset has to; activate() then switches it off
    // again if the new record still counts as lost.
    cmdCampaign->setEnabled(true);
    Player->WritePlayerFile();
    if (!platform::Screens::isUnloaded(this))
        activate();
}

// ---------------------------------------------------------------- quitting and hover

void frmMenu::ctlTitlebar_QuitClick()
{
    // The sound is started before the menu hides; QuitAfterExitSound then hides the other windows,
    // frees the instance lock and starts the timer that ends the program.
    PlayWaveFile(QStringLiteral("losematch"));
    hide();
    shell::QuitAfterExitSound();
}

void frmMenu::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the quit box.
    e->ignore();
    // A close arriving while the exit sound plays finds the menu hidden and does not start a
    // second quit.
    if (isVisible())
        ctlTitlebar_QuitClick();
}

void frmMenu::Form_MouseMove()
{
    // HoverButton can be null. The quit box is part of the title bar and has its hover cleared by
    // a call of its own.
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar_->unColorQuit();
}

void frmMenu::ctlTitlebar_MouseMove() { cmdArcade->unColor(); }

void frmMenu::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

void frmMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_background.isNull()) {
        p.drawPixmap(0, 0, m_background);
        return;
    }
    // Reached only when Form_Load got no picture: a plain dark gradient from top to bottom stands
    // behind the controls.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(8, 22, 44));
    g.setColorAt(1, QColor(1, 4, 12));
    p.fillRect(rect(), g);
}
