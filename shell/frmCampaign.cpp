/*
 * Shows the campaign ladder and turns a click on an opponent or on the deck button into settings
 * in the shared Game record before the card screen opens. The constructor makes all tiles hidden,
 * then Form_Load fills in the statistics and lets campaign::Arrange decide which tiles are shown
 * and clickable. activate clears the mark of a fresh win and sends a bankrupt player back to the
 * menu. Every way out runs through leaveFor, whose m_leaving flag admits one departure. Tiles
 * ignore the mouse, so labels laid over them take the clicks and drive their colours.
 */
#include "shell/frmCampaign.h"

#include "data/Helpers.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/CampaignLadder.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "shell/ctlOpponent.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QCloseEvent>
#include <QPainter>

namespace {

constexpr int kTitleLeft = 16, kTitleTop = 8, kTitleHeight = 26;
constexpr quint32 kCaption = 0xFF8080;
constexpr quint32 kValue = 0xFBA900;

// These labels let the mouse through, so moving across them still reaches the form and clears a
// hover colour.
SkinLabel* Stat(QWidget* parent, const char* name, quint32 colour, const QString& text = QString())
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setLabelFont(MakeFont(appfiles::FaceMedium, 11));
    l->setAutoSize(true);
    l->setForeColor(colour);
    l->setCaption(text);
    return l;
}

} // namespace

void frmCampaign::registerScreen()
{
    platform::Screens::registerFactory(QStringLiteral("frmCampaign"), [] { return new frmCampaign; });
}

frmCampaign::frmCampaign(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMouseTracking(true);

    ctlTitlebar_ = new ctlTitlebar(this);
    ctlTitlebar_->setObjectName(QStringLiteral("ctlTitlebar"));
    ctlTitlebar_->setCaptionFont(MakeFont(appfiles::FaceMedium, 14.25));
    ctlTitlebar_->setCaption(QStringLiteral("Campaign Mode"));
    connect(ctlTitlebar_, &ctlTitlebar::QuitClick, this, &frmCampaign::ctlTitlebar_QuitClick);

    lblName = Stat(this, "lblName", kCaption, QStringLiteral("Name:"));
    lblPName = Stat(this, "lblPName", kValue);
    lblCredits = Stat(this, "lblCredits", kCaption, QStringLiteral("Credits:"));
    lblPCredits = Stat(this, "lblPCredits", kValue);
    lblWins = Stat(this, "lblWins", kCaption, QStringLiteral("Wins:"));
    lblPWins = Stat(this, "lblPWins", kValue);
    lblLosses = Stat(this, "lblLosses", kCaption, QStringLiteral("Losses:"));
    lblPLosses = Stat(this, "lblPLosses", kValue);

    cmdDeck = new ctlButton(this);
    cmdDeck->setObjectName(QStringLiteral("cmdDeck"));
    cmdDeck->setCaptionFont(MakeFont(appfiles::FaceLight, 12));
    cmdDeck->setColor_Style(QStringLiteral("Q1"));
    cmdDeck->setClick_Sound(QStringLiteral("click"));
    cmdDeck->setCaption(QStringLiteral("view deck"));
    cmdDeck->resize(150, 24);
    connect(cmdDeck, &ctlButton::Click, this, &frmCampaign::cmdDeck_Click);
    connect(cmdDeck, &ctlButton::MouseMove, this, &frmCampaign::cmdDeck_MouseMove);

    const auto& opponents = campaign::Opponents();
    for (int i = 0; i < campaign::TileCount; ++i) {
        auto* t = new ctlOpponent(this);
        t->setObjectName(QStringLiteral("ctlOpp%1").arg(i));
        t->setOppName(opponents[std::size_t(i)].name);
        t->setOppPic(opponents[std::size_t(i)].portrait);
        t->setMinWager(opponents[std::size_t(i)].minWager);
        t->setMaxWager(opponents[std::size_t(i)].maxWager);
        // The -1 hides the wins line on the player's own tile; Form_Load leaves that tile's wins
        // alone for the same reason.
        t->setWins(i == campaign::Yourself ? qint16(-1) : qint16(0));
        t->hide();
        ctlOpp.push_back(t);
    }
    // Sized before makeClickArea, which writes into its slot by index. The other slots stay null
    // until Form_Load needs them.
    cmdOpp.resize(campaign::TileCount);
    // Click area 0 is part of the design, over the first tile.
    makeClickArea(0);

    // Comes last because it uses the title bar, the labels, the tiles and the click-area slots
    // made above.
    Form_Load();
}

frmCampaign::~frmCampaign() = default;

void frmCampaign::makeClickArea(int i)
{
    auto* a = new SkinLabel(this);
    a->setObjectName(QStringLiteral("cmdOpp%1").arg(i));
    // The Tag is "1" while the area is held down and "0" otherwise; cmdOpp_MouseMove reads it.
    a->setProperty("Tag", QStringLiteral("0"));
    a->resize(ctlOpponent::TileWidth, ctlOpponent::TileHeight);
    a->setCursor(Qt::PointingHandCursor);
    // The index is captured by value, so each area keeps addressing its own tile.
    connect(a, &SkinLabel::Click, this, [this, i] { cmdOpp_Click(i); });
    connect(a, &SkinLabel::MouseDown, this, [this, i](qint16 b) {
        if (b == 1)
            cmdOpp_MouseDown(i);
    });
    connect(a, &SkinLabel::MouseMove, this, [this, i] { cmdOpp_MouseMove(i); });
    connect(a, &SkinLabel::MouseUp, this, [this, i] { cmdOpp_MouseUp(i); });
    cmdOpp[std::size_t(i)] = a;
}

void frmCampaign::Form_Load()
{
    setWindowIcon(frmGlobals::instance()->windowIcon());
    m_background = QPixmap::fromImage(frmResViewer::getPic(102));
    // Everything below reads the player; without one the form gets just its icon and background.
    if (!Player)
        return;

    lblPName->setCaption(Player->Name);
    lblPCredits->setCaption(QString::number(Player->Credits->Value));
    lblPWins->setCaption(QString::number(Player->Wins->Value));
    lblPLosses->setCaption(QString::number(Player->Losses->Value));

    // The card screen and the booking change the player's own holders.
    if (Game) {
        Game->CreditsRef = Player->Credits;
        Game->WinsRef = Player->Wins;
        Game->LossesRef = Player->Losses;
        Game->CardsRef = Player->Cards;
        Game->DeckRef = Player->Deck;
    }

    const campaign::Layout l = campaign::Arrange(*Player);
    m_victory = l.victory;
    for (int i = 0; i < campaign::TileCount; ++i) {
        const campaign::TileState& s = l.tiles[std::size_t(i)];
        ctlOpponent* t = ctlOpp[std::size_t(i)];
        // The last tile keeps the -1 from the constructor, or Wins() would no longer say that it
        // has no wins line.
        if (i != campaign::Yourself)
            t->setWins(s.wins);
        t->move(s.pos);
        // A hidden tile has its wins and position set all the same, but it gets no click area.
        if (!s.shown)
            continue;
        t->show();
        // Shown but locked: the tile is greyed and the click-area steps below are skipped.
        if (!s.clickable) {
            t->setEnabled(false);
            continue;
        }
        // The constructor made area 0 already; the others are made here, for clickable tiles
        // alone.
        if (!cmdOpp[std::size_t(i)])
            makeClickArea(i);
        cmdOpp[std::size_t(i)]->move(s.pos);
        cmdOpp[std::size_t(i)]->show();
        cmdOpp[std::size_t(i)]->raise();
    }
    // In the victory layout the last tile shows the player's own portrait in place of the one from
    // the opponent table.
    if (m_victory)
        ctlOpp[campaign::Yourself]->setOppPic(Player->Portrait);

    resize(l.window);
    // The two layouts may differ in size. The deck button, title bar, rounded corners and screen
    // centring below all depend on it, so the size is settled first.
    setFixedSize(l.window);
    // Victory puts the statistics in one row at y 48; otherwise they take two rows at 48 and 72.
    // paintEvent draws a plate 32 or 56 pixels high to match, so these positions and those
    // rectangles change together.
    if (m_victory) {
        lblCredits->move(381, 48);
        lblPCredits->move(469, 48);
        lblWins->move(610, 48);
        lblPWins->move(698, 48);
        lblLosses->move(775, 48);
        lblPLosses->move(863, 48);
    } else {
        lblCredits->move(24, 72);
        lblPCredits->move(112, 72);
        lblWins->move(319, 48);
        lblPWins->move(407, 48);
        lblLosses->move(319, 72);
        lblPLosses->move(407, 72);
    }
    lblName->move(24, 48);
    lblPName->move(112, 48);

    cmdDeck->move(0, 102);
    CentreHorizontal(cmdDeck, this, true);
    ctlTitlebar_->frm = this;
    // Leaves 16 pixels on both sides: a 500 pixel wide form would get a 468 pixel title bar.
    ctlTitlebar_->setGeometry(kTitleLeft, kTitleTop, width() - kTitleLeft - 16, kTitleHeight);
    RoundFormCorners(this, 32);
    shell::CentreOnScreen(this);

    // The last match's booking leaves this set when it opened an opponent.
    if (Game && Game->CampaignWinRef)
        PlaySound(QStringLiteral("levelup"));
}

void frmCampaign::activate()
{
    // The notice is given while the game record still exists.
    if (!Game || !Player || platform::Screens::isUnloaded(this))
        return;
    // Emptied first: leaving below shows the menu, which drops the record.
    Game->CampaignWinRef.reset();
    // Bankrupt means no credits and a card grid that sums to 0. One spare card is enough to go on,
    // since it can be sold. The menu applies the same test to its campaign button.
    if (Player->Credits->Value == 0 && SumArray2D(Player->Cards->getValue()) == 0) {
        platform::MsgBox(QStringLiteral("You are bankrupt with no extra cards to sell. You can start a new campaign "
                                        "by double-clicking the campaign stats text in the main menu."),
                         platform::Buttons::OK, platform::Icon::Information,
                         QStringLiteral("Vantar Arcade: Defeat!"));
        // The form may have been unloaded while the message box was open.
        if (platform::Screens::isUnloaded(this))
            return;
        ctlTitlebar_QuitClick();
    }
}

void frmCampaign::Form_Unload() { ReleaseGlobals(); }

// Returns false, and opens nothing, when a departure is already under way or the form is unloaded.
bool frmCampaign::leaveFor(const QString& screen)
{
    if (m_leaving || platform::Screens::isUnloaded(this))
        return false;
    // Set before the next screen opens, so events handled during the opening cannot start a second
    // departure.
    m_leaving = true;
    platform::Screens::open(screen);
    // Through the registry: the form goes once this handler has returned.
    platform::Screens::unload(this);
    return true;
}

void frmCampaign::ctlTitlebar_QuitClick()
{
    if (m_leaving)
        return;
    PlaySound(QStringLiteral("click"));
    hide();
    leaveFor(QStringLiteral("frmMenu"));
}

void frmCampaign::closeEvent(QCloseEvent* e)
{
    // The window manager's close is the quit box.
    e->ignore();
    // Quitting hides the form, so a further close request finds it invisible and does nothing.
    if (isVisible())
        ctlTitlebar_QuitClick();
}

void frmCampaign::cmdDeck_Click()
{
    if (!Game || m_leaving || !platform::Screens::isRegistered(QStringLiteral("frmCards"))) {
        // Keeps the button usable when the click leads nowhere.
        cmdDeck->setEnabled(true);
        return;
    }
    // The record has to be filled before leaveFor, because the card screen opens inside that call.
    Game->Mode = QStringLiteral("Deck Config");
    leaveFor(QStringLiteral("frmCards"));
}

void frmCampaign::cmdOpp_Click(int i)
{
    // The null test on the slot comes after the range test, which keeps the index valid. Tiles
    // without a click area cannot start a match.
    if (i < 0 || i >= campaign::TileCount || !cmdOpp[std::size_t(i)] || !Game || m_leaving ||
        !platform::Screens::isRegistered(QStringLiteral("frmCards")))
        return;
    PlaySound(QStringLiteral("click"));
    ctlOpponent* t = ctlOpp[std::size_t(i)];
    // Area, tile and form are all switched off before the card screen opens, so another click
    // cannot change the opponent in between.
    cmdOpp[std::size_t(i)]->setEnabled(false);
    t->setEnabled(false);
    setEnabled(false);
    Game->Mode = QStringLiteral("Campaign");
    Game->OppName = t->OppName();
    // Fetched anew by index, as the tile holds only a copy stretched to 58 x 90.
    Game->OppPic = GetPortrait(t->OppPic(), QStringLiteral("0")).toImage();
    // This field is set from 16 bits, so the value is clamped first: 40000 becomes 32767 instead
    // of wrapping to -25536. The upper wager is passed on unclamped.
    Game->MinWager = qint16(qBound(-32768, t->MinWager(), 32767));
    Game->MaxWager = t->MaxWager();
    leaveFor(QStringLiteral("frmCards"));
}

// ---------------------------------------------------------------- hover and press

quint32 frmCampaign::hoverColour(int i) const { return i >= campaign::V5D8 ? 0x8CB21A : ctlOpponent::HoverDefault; }
// Tiles from index V5D8 upwards have their own pair of hover and pressed colours; the ones below
// share the default hover colour and 0x0000FF for a press.
quint32 frmCampaign::pressedColour(int i) const { return i >= campaign::V5D8 ? 0xFFFFFF : 0x0000FF; }

void frmCampaign::cmdOpp_MouseMove(int i)
{
    ctlOpponent* t = ctlOpp[std::size_t(i)];
    // The sound marks a change from one tile to another. The first tile touched is silent, and so
    // is a return to the same tile, because Form_MouseMove keeps m_hoverOpp and resets just the
    // ID.
    if (m_hoverOpp && m_hoverOpp->ctlID != t->ctlID) {
        m_hoverOpp->unColor();
        PlaySound(QStringLiteral("hover"));
    }
    cmdDeck->unColor();
    m_hoverOpp = t;
    m_hoverID = t->ctlID;
    // While the area is held down its Tag is "1", and the pressed colour must not be replaced by
    // the hover colour.
    if (cmdOpp[std::size_t(i)] && cmdOpp[std::size_t(i)]->property("Tag").toString() != QLatin1String("1"))
        t->Color(hoverColour(i));
}

void frmCampaign::cmdOpp_MouseDown(int i)
{
    ctlOpp[std::size_t(i)]->Color(pressedColour(i));
    if (cmdOpp[std::size_t(i)])
        cmdOpp[std::size_t(i)]->setProperty("Tag", QStringLiteral("1"));
}

// Drops to the normal colours; with the Tag back at "0", the next move over the area brings the
// hover colour again.
void frmCampaign::cmdOpp_MouseUp(int i)
{
    ctlOpp[std::size_t(i)]->unColor();
    if (cmdOpp[std::size_t(i)])
        cmdOpp[std::size_t(i)]->setProperty("Tag", QStringLiteral("0"));
}

// Runs when the pointer is over bare form, and also over locked tiles and statistics, which let
// the mouse through.
void frmCampaign::Form_MouseMove()
{
    ctlTitlebar_->unColorQuit();
    if (m_hoverOpp) {
        m_hoverOpp->unColor();
        m_hoverID = 0;
    }
    cmdDeck->unColor();
}

void frmCampaign::cmdDeck_MouseMove()
{
    // The deck button takes its own mouse moves, so the form's handler does not run there and the
    // tile has to be reset here.
    if (m_hoverOpp)
        m_hoverOpp->unColor();
}

void frmCampaign::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

void frmCampaign::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
    else
        p.fillRect(rect(), QColor(4, 10, 24));
    // The statistics plate of the layout in use.
    p.setRenderHint(QPainter::Antialiasing);
    // One wide row for the victory layout, two narrower rows otherwise, following the label
    // positions in Form_Load.
    const QRectF stats = m_victory ? QRectF(14, 40, 903, 32) : QRectF(14, 40, 442, 56);
    QLinearGradient well(stats.topLeft(), stats.bottomLeft());
    well.setColorAt(0, QColor(3, 8, 20, 230));
    well.setColorAt(1, QColor(8, 18, 38, 230));
    p.setPen(QPen(QColor(0, 169, 251, 110), 1));
    p.setBrush(well);
    p.drawRoundedRect(stats, 7, 7);
    // The window's own edge, drawn for the size it has now.
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1.5));
    p.setBrush(Qt::NoBrush);
    // The 1 pixel inset keeps the 1.5 pixel pen, which reaches 0.75 pixels outwards, inside the
    // window.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}
