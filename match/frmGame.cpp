/*
 * Puts a match on screen and connects its controls to the match model. The constructor runs
 * Form_Load, which builds a panel for both styles, shows the one chosen by the player's option and
 * deals the hands; activate() then picks the starter and begins play. From there the model leads:
 * timer ticks call its sequencerStep, and it reports back through the view methods, which copy its
 * rows, totals, lights and banner onto the controls. zI is the style in use and indexes the
 * per-style arrays. Card, toggle and mark lists keep a hidden template at index 0, so real entries
 * count from 1.
 */
#include "match/frmGame.h"

#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "match/TableLayout.h"
#include "match/TablePanel.h"
#include "match/ctlBust.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Screens.h"
#include "ui/ControlEnv.h"
#include "ui/Effects.h"
#include "ui/frmGlobals.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmResViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

using match::Card;

namespace {

const QString kFaceLight = QStringLiteral("BankGothic Lt BT");
const QString kFaceMedium = QStringLiteral("BankGothic Md BT");

QImage pic(int id) { return frmResViewer::getPic(static_cast<qint16>(id)); }

// Places of the controls the layout leaves to us, per style.
struct StyleLayout {
    QRect title;
    QRect yourName, oppName, yourTotal, oppTotal, wager;
    QRect yourPic, oppPic;
    QPoint yourLight, oppLight;
    QRect turn, stand, forfeit;
    QSize flip, flip2, mark, light;
    QPoint flipFooter, flip2Footer;
    quint32 text;       // caption colour of the labels
    quint32 totalText;  // colour of the totals
    int nameSize, totalSize, wagerSize; // point sizes
};

// The two tables are built on the first call and handed out by reference; a z other than 1 gets
// the "Q1" places.
const StyleLayout& layoutOf(int z)
{
    static const StyleLayout q1 {
        QRect(10, 8, 770, 22),
        QRect(159, 38, 207, 20), QRect(419, 38, 207, 20),
        QRect(229, 62, 90, 42), QRect(468, 62, 90, 42),
        QRect(640, 396, 112, 40),
        QRect(40, 172, 100, 154), QRect(650, 172, 100, 154),
        QPoint(77, 340), QPoint(687, 340),
        QRect(35, 396, 110, 24), QRect(35, 428, 110, 24), QRect(),
        QSize(14, 14), QSize(14, 14), QSize(16, 16), QSize(26, 26),
        QPoint(), QPoint(),
        0xFBA900, 0xFBA900, 11, 22, 10,
    };
    static const StyleLayout q2 {
        QRect(12, 8, 1000, 24),
        QRect(199, 46, 275, 24), QRect(551, 46, 275, 24),
        QRect(281, 70, 112, 44), QRect(633, 70, 112, 44),
        QRect(560, 634, 240, 36),
        QRect(12, 129, 100, 154), QRect(914, 129, 100, 154),
        QPoint(44, 300), QPoint(946, 300),
        // The buttons stand left of the hand, as in "Q1", so the strip under
        // the hand is free for the toggles and their footers.
        QRect(10, 500, 96, 30), QRect(10, 544, 96, 30), QRect(830, 636, 150, 30),
        QSize(34, 24), QSize(34, 24), QSize(32, 32), QSize(36, 36),
        QPoint(127, 626), QPoint(164, 626), // tops under the toggles; placed beneath them
        0xA0B4B4, 0xA0B4B4, 13, 26, 11,
    };
    return z == 1 ? q2 : q1;
}

// Whose turn it is: the name and the total's frame of that side light up.
constexpr quint32 kTurnName[2] = {0x00FFFF, 0x5AD2F0};
constexpr quint32 kTurnFrame[2] = {0x00FFFF, 0x4090C0};
constexpr quint32 kRestFrame[2] = {0xFBA900, 0x004D66};

// A null picture has no size to go by, so the box takes the style's fallback size and still fills
// its place in the layout.
void setPicOrSize(PictureBox* box, const QImage& img, QSize fallback)
{
    box->setPicture(img);
    box->resize(img.isNull() ? fallback : img.size());
}

} // namespace

// ---------------------------------------------------------------------------
// Building the table

frmGame::frmGame(QWidget* parent) : QWidget(parent), match::GameMatchView(m_model)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Ostravel"));
    if (frmGlobals* g = frmGlobals::find())
        setWindowIcon(g->windowIcon());
    // Closing must not delete the form: closeEvent refuses the close, and leaveTable unloads the
    // screen instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // One start gives one tick, so the next step of the match comes only after the timer is armed
    // again.
    tmrGame.setSingleShot(true);
    tmrGame.setInterval(50);
    tmrGame.setTimerType(Qt::PreciseTimer);
    tmrAutoDialogs.setInterval(800);
    tmrNetWait.setInterval(50);
    tmrNetWait.setTimerType(Qt::PreciseTimer);
    connect(&tmrGame, &QTimer::timeout, this, &frmGame::tmrGame_Timer);
    connect(&tmrAutoDialogs, &QTimer::timeout, this, &frmGame::tmrAutoDialogs_Timer);
    connect(&tmrNetWait, &QTimer::timeout, this, &frmGame::tmrNetWait_Timer);
    Form_Load();
    // The filter gets the events of the whole application, so it goes in after Form_Load has
    // created the controls.
    qApp->installEventFilter(this);
}

frmGame::~frmGame()
{
    // The filter comes out first, so that no application event reaches the form while it is being
    // taken down.
    qApp->removeEventFilter(this);
    Form_Unload();
}

void frmGame::registerScreen()
{
    platform::Screens::registerFactory(QStringLiteral("frmGame"), [] { return new frmGame; });
}

bool frmGame::isNetworkMatch() const
{
    return m_mode == QLatin1String("Network") || m_mode == QLatin1String("Network_Arcade");
}

// The controls are children of the panel, so they are hidden, shown and deleted together with it.
// Both styles are built whatever the player's option says; z picks the style here, not zI, which
// names the one in use.
void frmGame::buildPanel(int z)
{
    const StyleLayout& L = layoutOf(z);
    TablePanel* panel = new TablePanel(z, this);
    (z == 0 ? picQ1 : picQ2) = panel;
    panel->hide();
    const QString style = z == 0 ? QStringLiteral("Q1") : QStringLiteral("Q2");

    auto* tb = new ::ctlTitlebar(panel);
    tb->setGeometry(L.title);
    tb->setCaptionFont(MakeFont(kFaceMedium, z == 1 ? 11 : 10));
    tb->setCaption(QStringLiteral("Vantar Game"));
    connect(tb, &::ctlTitlebar::QuitClick, this, [this] { ctlTitlebar_QuitClick(zI); });
    ctlTitlebar[z] = tb;

    auto makeButton = [&](const QString& caption, const QRect& r) {
        auto* b = new ctlButton(panel);
        b->setGeometry(r);
        b->setColor_Style(z == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1"));
        b->setCaptionFont(MakeFont(kFaceMedium, z == 1 ? 12 : 10));
        b->setCaption(caption);
        b->setLabelOffset(z == 1 ? 1 : 0);
        // Buttons start disabled; buttonsEnabled() turns on those of the style in use.
        b->setEnabled(false);
        return b;
    };
    if (z == 1) {
        panel->addPlate(L.turn);
        panel->addPlate(L.stand);
        panel->addPlate(L.forfeit);
    }
    cmdTurn[z] = makeButton(QStringLiteral("End Turn"), L.turn);
    cmdTurn[z]->setClick_Sound(QString());
    connect(cmdTurn[z], &ctlButton::Click, this, [this, z] { cmdTurn_Click(z); });
    cmdStand[z] = makeButton(QStringLiteral("Stand"), L.stand);
    cmdStand[z]->setClick_Sound(QString());
    connect(cmdStand[z], &ctlButton::Click, this, [this, z] { cmdStand_Click(z); });
    // Only the second panel carries this button, but since both panels are built, cmdForfeit is
    // set under either style.
    if (z == 1) {
        shpForfeit = new Shape(panel);
        shpForfeit->setGeometry(L.forfeit.adjusted(-4, -4, 4, 4));
        shpForfeit->setBorderColor(0x004D66);
        shpForfeit->setBorderWidth(1);
        cmdForfeit = makeButton(QStringLiteral("Forfeit Game"), L.forfeit);
        cmdForfeit->setClick_Sound(QStringLiteral("click"));
        connect(cmdForfeit, &ctlButton::Click, this, &frmGame::cmdForfeit_Click);
    }

    auto makeLabel = [&](const QRect& r, const QString& face, int pt, quint32 colour, Qt::Alignment a) {
        auto* l = new SkinLabel(panel);
        l->setGeometry(r);
        l->setLabelFont(MakeFont(face, pt));
        l->setForeColor(colour);
        l->setAlignment(a);
        // The labels let the mouse through, so the panel beneath them keeps getting the pointer
        // moves it reports.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    lblYourName[z] = makeLabel(L.yourName, kFaceLight, L.nameSize, L.text, Qt::AlignCenter);
    lblOppName[z] = makeLabel(L.oppName, kFaceLight, L.nameSize, L.text, Qt::AlignCenter);
    const QString totalFace = z == 0 ? kFaceMedium : kFaceLight;
    lblYourTotal[z] = makeLabel(L.yourTotal, totalFace, L.totalSize, L.totalText, Qt::AlignCenter);
    lblOppTotal[z] = makeLabel(L.oppTotal, totalFace, L.totalSize, L.totalText, Qt::AlignCenter);
    lblYourTotal[z]->setCaption(QStringLiteral("0"));
    lblOppTotal[z]->setCaption(QStringLiteral("0"));
    lblWager[z] = makeLabel(L.wager, kFaceLight, L.wagerSize, L.text, Qt::AlignCenter);
    lblWager[z]->setWordWrap(true);
    lblWager[z]->setCaption(QStringLiteral("Wager: "));
    for (SkinLabel* total : {lblYourTotal[z], lblOppTotal[z]}) {
        auto* frame = new Shape(panel);
        (total == lblYourTotal[z] ? shpYourTotal : shpOppTotal)[z] = frame;
        frame->setGeometry(total->geometry());
        frame->setBorderColor(z == 1 ? 0x004D66 : 0xFBA900);
        frame->setBorderWidth(z == 1 ? 2 : 1);
        frame->setFillColor(z == 1 ? 0x000000 : 0x150D0B);
        frame->setFillOpaque(true);
        // The frame is filled and was created after its label, so without this step it would cover
        // the number.
        frame->stackUnder(total);
    }

    // The frame is made before the picture and therefore lies beneath it. It is 2 pixels larger on
    // each side, so a portrait of 100 by 154 gets a frame of 104 by 158. Both stay hidden until
    // Form_Load knows whether there is a picture to show.
    auto makePortrait = [&](const QRect& r, PictureBox*& img, Shape*& frame) {
        frame = new Shape(panel);
        frame->setGeometry(r.adjusted(-2, -2, 2, 2));
        frame->setBorderColor(z == 1 ? 0x004D66 : 0xFBA900);
        frame->setBorderWidth(z == 1 ? 2 : 1);
        img = new PictureBox(panel);
        img->setGeometry(r);
        frame->hide();
        img->hide();
    };
    makePortrait(L.yourPic, imgYourPic[z], shpYourPic[z]);
    makePortrait(L.oppPic, imgOppPic[z], shpOppPic[z]);
    connect(imgOppPic[z], &PictureBox::Click, this, &frmGame::imgOppPic_Click);
    connect(imgYourPic[z], &PictureBox::DblClick, this, &frmGame::imgYourPic_DblClick);

    imgturnlight[z] = new PictureBox(panel);
    imgturnlight_R[z] = new PictureBox(panel);
    setPicOrSize(imgturnlight[z], pic(450 + z), L.light);
    setPicOrSize(imgturnlight_R[z], pic(452 + z), L.light);
    imgturnlight[z]->move(L.yourLight);
    imgturnlight_R[z]->move(L.oppLight);
    connect(imgturnlight[z], &PictureBox::DblClick, this, &frmGame::imgturnlight_DblClick);
    connect(imgturnlight_R[z], &PictureBox::DblClick, this, &frmGame::imgturnlight_DblClick);

    auto* bust = new ::ctlBust(panel);
    bust->setStyle(style);
    bust->move(tablelayout::BannerPosition(z));
    bust->hide();
    connect(bust, &::ctlBust::BustClick, this, [this, z] { ctlBust_BustClick(z); });
    ctlBust[z] = bust;

    connect(panel, &TablePanel::MouseMove, this, z == 0 ? &frmGame::picQ1_MouseMove : &frmGame::picQ2_MouseMove);
}

// The order matters here: the panels come before cardBox is chosen, the templates before DealHands
// copies their pictures and sizes, and the network part before the window's height is worked out.
void frmGame::Form_Load()
{
    // Without a Game or a Player the form still loads, as an "Arcade" match in the "Q1" style.
    m_mode = Game ? Game->Mode : QStringLiteral("Arcade");
    const QString iface = Player ? Player->Interface_Opt : QStringLiteral("Q1");
    // Anything but "Q2" is laid out as "Q1".
    zI = iface == QLatin1String("Q2") ? 1 : 0;

    if (Player && Game)
        m_model.setSettings(match::SettingsFor(*Player, *Game, IsHost));
    m_model.setView(this);

    buildPanel(0);
    buildPanel(1);
    TablePanel* panels[2] = {picQ1, picQ2};
    cardBox = panels[zI];
    panels[1 - zI]->setEnabled(false);
    // Only the second style gets the footers and these flip pictures, which is why placeFooters
    // tests for them before it does anything.
    if (zI == 1) {
        ctlTitlebar[1]->setBorder_Color(0x4D66);
        imgFlipFooter = new PictureBox(picQ2);
        imgFlip2Footer = new PictureBox(picQ2);
        setPicOrSize(imgFlipFooter, pic(458), QSize(322, 16));
        setPicOrSize(imgFlip2Footer, pic(462), QSize(322, 16));
        imgFlipFooter->move(layoutOf(1).flipFooter);
        imgFlip2Footer->move(layoutOf(1).flip2Footer);
        imgFlipFooter->hide();
        imgFlip2Footer->hide();
        imgFlip_On = new PictureBox(this);
        imgFlip2_On = new PictureBox(this);
        setPicOrSize(imgFlip_On, pic(461), layoutOf(1).flip);
        setPicOrSize(imgFlip2_On, pic(465), layoutOf(1).flip2);
        imgFlip_On->hide();
        imgFlip2_On->hide();
    }

    // Panel, lights, templates.
    auto* table = static_cast<TablePanel*>(cardBox);
    // The step of 2 gives picture 105 for the first style and 107 for the second; the other
    // pictures lie side by side and use a step of 1.
    table->setPicture(pic(105 + 2 * zI));
    // The round lights carry the table under their see-through corners, so
    // their fade is drawn by the display server rather than repainting the
    // table beneath them fifty times a second.
    for (PictureBox* light : {imgturnlight[zI], imgturnlight_R[zI]})
        light->setUnderlay(table->Underlay(light->geometry()));
    // These two boxes stay hidden. They hold the pictures that the blend and fade calls pair with
    // the visible lights.
    imgturnlight_on = new PictureBox(this);
    imgturnlight_R_on = new PictureBox(this);
    setPicOrSize(imgturnlight_on, pic(454 + zI), layoutOf(zI).light);
    setPicOrSize(imgturnlight_R_on, pic(456 + zI), layoutOf(zI).light);
    imgturnlight_on->hide();
    imgturnlight_R_on->hide();

    const QString style = zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1");
    // Each list starts with one hidden card, so that the first real card lands at index 1 and
    // matches the model's numbering of slots and rows. Code that walks these lists has to start at
    // 1 or it would treat the template as a card.
    for (auto* arr : {&ctlYourPlay, &ctlOppPlay, &ctlYourDeck, &ctlOppDeck}) {
        auto* tmpl = new ctlCard(cardBox);
        tmpl->setStyle(style);
        tmpl->hide();
        arr->assign(1, tmpl);
    }
    ctlYourDeck[0]->setEnabled(false);
    const StyleLayout& L = layoutOf(zI);
    // The templates hold the picture and size that DealHands and AddSetWin copy into each new
    // toggle or mark.
    for (auto* arr : {&imgFlip, &imgFlip2, &imgYourWins, &imgOppWins}) {
        auto* tmpl = new PictureBox(cardBox);
        tmpl->Tag = QStringLiteral("0");
        tmpl->hide();
        arr->assign(1, tmpl);
    }
    setPicOrSize(imgFlip[0], pic(459 + zI), L.flip);
    setPicOrSize(imgFlip2[0], pic(463 + zI), L.flip2);
    setPicOrSize(imgYourWins[0], pic(466 + zI), L.mark);
    // The opponent's marks take the picture already loaded for the player's; if that is null, both
    // fall back to the same size.
    setPicOrSize(imgOppWins[0], imgYourWins[0]->Picture().toImage(), L.mark);

    // From here a failing step is skipped and the load goes on.
    if (isNetworkMatch())
        netLoad();
    // The window is as tall as the table, or reaches down to the end of txtSend if that lies
    // lower, plus two pixels. bottom() names the last row inside the rectangle, hence the + 1. The
    // part below the table is filled by paintEvent.
    int h = cardBox->height();
    if (txtSend)
        h = std::max(h, txtSend->geometry().bottom() + 1);
    h += 2;
    resize(cardBox->width(), h);
    CentreOnScreen(this);
    cardBox->move(0, 0);
    cardBox->show();
    for (auto* arr : {&ctlYourPlay, &ctlOppPlay, &ctlYourDeck, &ctlOppDeck})
        (*arr)[0]->lower();
    ctlTitlebar[zI]->frm = this;
    if (zI == 0)
        RoundFormCorners(this, 32);

    DealHands();
    InitDropZones();

    lblYourName[zI]->setCaption(Player ? Player->Name : QString());
    if (Game) {
        lblOppName[zI]->setCaption(Game->OppName);
        imgYourPic[zI]->setPicture(Game->YourPic);
        imgOppPic[zI]->setPicture(Game->OppPic);
    }
    // The portraits are first shown according to the option, and on when there is no player; the
    // null checks that follow then take away the ones without a picture.
    if (!Player || Player->ShowPortrait_Opt) {
        imgYourPic[zI]->show();
        shpYourPic[zI]->show();
        imgOppPic[zI]->show();
        shpOppPic[zI]->show();
    }
    // Picture and frame go together, as an empty frame would otherwise stay on the table.
    if (imgYourPic[zI]->Picture().isNull()) {
        imgYourPic[zI]->hide();
        shpYourPic[zI]->hide();
    }
    if (imgOppPic[zI]->Picture().isNull()) {
        imgOppPic[zI]->hide();
        shpOppPic[zI]->hide();
    }
}

// The model is loaded first because the player's cards take their codes from it. Each pass appends
// one card and its two toggles, so with the template at index 0 slot i ends up at index i in all
// three lists.
void frmGame::DealHands()
{
    const QString style = zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1");
    if (Game)
        match::LoadFromGame(m_model, *Game);

    for (int i = 1; i <= 4; ++i) {
        auto* c = new ctlCard(cardBox);
        c->setStyle(style);
        // The card cannot be used until handEnabled(true) reaches it.
        c->setEnabled(false);
        c->setCard(m_model.handCode(false, i));
        c->move(tablelayout::HandPosition(zI, i, false));
        c->raise();
        c->show();
        // The slot number is captured by value: the handlers run long after the loop has ended.
        connect(c, &ctlCard::DblClick, this, [this, i] { ctlYourDeck_DblClick(i); });
        connect(c, &ctlCard::MouseDown, this,
                [this, i](qint16 b, qint16 s, float x, float y) { ctlYourDeck_MouseDown(i, b, s, x, y); });
        connect(c, &ctlCard::MouseMove, this,
                [this, i](qint16 b, qint16 s, float x, float y) { ctlYourDeck_MouseMove(i, b, s, x, y); });
        connect(c, &ctlCard::MouseUp, this,
                [this, i](qint16 b, qint16 s, float x, float y) { ctlYourDeck_MouseUp(i, b, s, x, y); });
        ctlYourDeck.push_back(c);

        auto makeToggle = [&](std::vector<QPointer<PictureBox>>& arr, QPoint at) {
            auto* t = new PictureBox(cardBox);
            t->setPicture(arr[0]->Picture());
            t->resize(arr[0]->size());
            t->Tag = QStringLiteral("0");
            t->move(at);
            t->hide();
            arr.push_back(t);
            return t;
        };
        auto* f = makeToggle(imgFlip, tablelayout::FlipPosition(zI, i));
        connect(f, &PictureBox::Click, this, [this, i] { imgFlip_Click(i); });
        connect(f, &PictureBox::MouseMove, this, [this, i] { imgFlip_MouseMove(i); });
        auto* f2 = makeToggle(imgFlip2, tablelayout::Flip2Position(zI, i));
        connect(f2, &PictureBox::Click, this, [this, i] { imgFlip2_Click(i); });
        connect(f2, &PictureBox::MouseMove, this, [this, i] { imgFlip2_MouseMove(i); });
    }
    for (int i = 1; i <= 4; ++i) {
        auto* c = new ctlCard(cardBox);
        c->setStyle(style);
        c->move(tablelayout::HandPosition(zI, i, true));
        // The opponent's slots get one fixed code instead of the model's, so the cards on screen
        // do not give the hand away.
        c->setCard(QStringLiteral("un"));
        c->show();
        ctlOppDeck.push_back(c);
    }
    // This comes last, when the toggles of the four slots are in place.
    ShowFlipButtons();
}

// Axis 1 is the horizontal and axis 2 the vertical position, as syncRow asks for them; the result
// is 0 if CardPosition leaves v untouched.
double frmGame::GetCardPosition(int axis, int n, bool opp) const
{
    double v = 0;
    tablelayout::CardPosition(zI, axis, n, opp, v);
    return v;
}

void frmGame::placeFooters()
{
    if (!imgFlipFooter || !imgFlip2Footer || zI != 1)
        return;
    // A footer holds a tag under each hand slot's toggle of its kind; it
    // lies with its first tag under the first slot's toggle and shows only
    // the tags of the toggles that show, each right under its own.
    const int top = layoutOf(1).flipFooter.y();
    // The mask is built in the footer's own coordinates, so the footer must be moved first. With
    // the first toggle at x 100 and the third at 260, both 34 wide, the kept strips are 0 to 33
    // and 160 to 193, and the tag between them is cut out.
    auto fit = [this, top](PictureBox* footer, const std::vector<QPointer<PictureBox>>& row) {
        if (row.size() < 2 || !row[1])
            return;
        footer->move(row[1]->x(), top);
        QRegion shown;
        // isVisibleTo leaves the table's own state out of the question, so the answer is also
        // right while the table is not yet shown.
        for (std::size_t i = 1; i < row.size(); ++i)
            if (row[i] && row[i]->isVisibleTo(cardBox))
                shown += QRect(row[i]->x() - footer->x(), 0, row[i]->width(), footer->height());
        // Qt takes an empty mask as no mask, which would bring the whole footer into view.
        if (!shown.isEmpty())
            footer->setMask(shown);
    };
    fit(imgFlipFooter, imgFlip);
    fit(imgFlip2Footer, imgFlip2);
}

// ---------------------------------------------------------------------------
// Starting and ending the match

void frmGame::lightsLit()
{
    // 255 is full strength, so both lights start from their lit picture.
    AlphaBlendPicture(imgturnlight_on, imgturnlight[zI], 255);
    AlphaBlendPicture(imgturnlight_R_on, imgturnlight_R[zI], 255);
}

// Starts the match on a loaded form. The starter is chosen first, then the captions and the light
// fade are set, and the match itself begins last, because the form may be gone when that call
// comes back.
void frmGame::activate()
{
    lightsLit();
    if (!isNetworkMatch())
        m_model.ChooseStarter();
    else
        netChooseStarter();

    const qint32 wager = Game ? Game->Wager : 0;
    QString w = QStringLiteral("Wager: ") + QString::number(wager);
    // The bonus line belongs to "Network" alone, not to "Network_Arcade". It is a whole tenth of
    // the wager with the rest dropped: 255 gives 25.
    if (m_mode == QLatin1String("Network"))
        w += QStringLiteral("\r\nBonus: ") + QString::number(wager / 10);
    lblWager[zI]->setCaption(w);

    lightsLit();
    // With the option off, the lights keep the full strength just set.
    if (!Player || Player->LightPulse_Opt)
        StartFadeRepeat(imgturnlight_on, imgturnlight[zI], 100, 255, 10, imgturnlight_R_on, imgturnlight_R[zI]);

    QString title = QStringLiteral("Ostravel Match");
    if (m_mode == QLatin1String("Arcade"))
        title = QStringLiteral("Arcade Match");
    else if (m_mode == QLatin1String("Campaign"))
        title = QStringLiteral("Campaign Match");
    else if (m_mode == QLatin1String("Network"))
        title = QStringLiteral("Network Match");
    else if (m_mode == QLatin1String("Network_Arcade"))
        title = QStringLiteral("Network Arcade Match");
    ctlTitlebar[zI]->setCaption(title);

    // The form can be deleted while the match runs inside the next call. The guarded pointer is
    // then null, and no member may be touched any more.
    QPointer<frmGame> self(this);
    if (!isNetworkMatch())
        m_model.Reset();
    else
        netBeginMatch();
    if (!self)
        return;
    if (Player && Player->Keys) {
        const CardMatrix m = Player->Keys->getValue();
        // The matrix counts from 1 and keyTable from 0, so m(4, 6) goes to keyTable[3][5].
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c)
                keyTable[r - 1][c - 1] = m(r, c);
    }
}

void frmGame::Form_Unload()
{
    // The destructor calls this as well, so a second run has to do nothing.
    if (m_unloaded)
        return;
    // The flag is set before anything is taken down; pause() reads it too and then tells its
    // caller to stop.
    m_unloaded = true;
    // The model lets go of the view first, so it no longer calls into a form whose timers are
    // being stopped.
    m_model.setView(nullptr);
    tmrGame.stop();
    tmrNetWait.stop();
    tmrAutoDialogs.stop();
    stopCardPulse();
    stopLightFade();
    ReleaseGlobals();
}

void frmGame::paintEvent(QPaintEvent*)
{
    auto* table = static_cast<TablePanel*>(cardBox);
    if (!table || height() <= table->height())
        return;
    // The table's last row of pixels, carried down to the window's edge.
    if (m_edgeRow.width() != table->width())
        m_edgeRow = table->Underlay(QRect(0, table->height() - 1, table->width(), 1));
    QPainter p(this);
    // The strip is one pixel high and is stretched over whatever height is left below the table.
    p.drawImage(QRect(0, table->height(), width(), height() - table->height()), m_edgeRow);
}

void frmGame::closeEvent(QCloseEvent* e)
{
    // The window's own close means a forfeit question, like the quit box.
    e->ignore();
    ctlTitlebar_QuitClick(zI);
}

void frmGame::leaveTable()
{
    // The next screen is worked out before the unload because m_mode belongs to this form. After
    // the unload the form may no longer exist, so the lines that follow use the local name and
    // static calls only.
    QString next = QStringLiteral("frmCards");
    if (m_mode == QLatin1String("Campaign"))
        next = QStringLiteral("frmCampaign");
    platform::Screens::unload(this);
    // A screen that is not there yet leaves to the menu.
    if (!platform::Screens::open(next))
        platform::Screens::open(QStringLiteral("frmMenu"));
}

// ---------------------------------------------------------------------------
// The sequencer

void frmGame::tmrGame_Timer()
{
    // The stop has to come before the step: the step may arm the timer again, and a stop after it
    // would cancel that.
    tmrGame.stop();
    m_model.sequencerStep();
}

void frmGame::tmrAutoDialogs_Timer()
{
    // This timer repeats, so without the stop it would press the banner's button again 800 ms
    // later.
    tmrAutoDialogs.stop();
    PlaySound(QStringLiteral("click"));
    // The handler is called directly because showBanner has disabled the button for the automatic
    // case.
    ctlBust_BustClick(zI);
}

void frmGame::armTimer(bool on)
{
    // Starting a timer that already runs begins its 50 ms anew, so arming twice still gives one
    // tick.
    if (on)
        tmrGame.start();
    else
        tmrGame.stop();
}

// Waits and then tells whether the form is still in use. On false the caller must return at once
// without touching a member, since the object may be deleted.
bool frmGame::pause(int ms)
{
    QPointer<frmGame> self(this);
    platform::Pause(ms);
    // The pointer is tested first because the two other checks need a living form.
    return self && !platform::Screens::isUnloaded(self) && !self->m_unloaded;
}

void frmGame::sound(const char* name) { PlaySound(QString::fromLatin1(name)); }

// ---------------------------------------------------------------------------
// Mirroring the rows

void frmGame::setTotal(bool opp)
{
    (opp ? lblOppTotal : lblYourTotal)[zI]->setCaption(QString::number(m_model.total(opp)));
}

// Brings one row on screen in line with the model: missing cards are added, then codes that differ
// are rewritten. It never removes cards; tableCleared does that.
void frmGame::syncRow(bool opp)
{
    auto& row = opp ? ctlOppPlay : ctlYourPlay;
    const int n = m_model.rowCount(opp);
    // The template does not count as a card: a list of size 3 holds two cards, so with n = 4 the
    // loop adds numbers 3 and 4.
    while (int(row.size()) - 1 < n) {
        const int k = int(row.size());
        auto* c = new ctlCard(cardBox);
        c->setStyle(row[0]->Style());
        // A row may already be greyed when a card joins it, so the new card takes the row's
        // present state.
        c->setEnabled(!m_model.rowGreyed(opp));
        c->move(int(std::lround(GetCardPosition(1, k, opp))), int(GetCardPosition(2, k, opp)));
        // Each new card goes to the bottom of the stack, so where cards overlap the earlier one
        // stays on top.
        c->lower();
        c->show();
        row.push_back(c);
    }
    for (int k = 1; k < int(row.size()); ++k) {
        if (!row[k])
            continue;
        const QString code = m_model.rowCode(opp, k);
        // Cards whose code is unchanged are left alone, which spares them a needless update.
        if (row[k]->Card() != code)
            row[k]->setCard(code);
    }
    // The template stays beneath the cards.
    row[0]->lower();
    static_cast<void>(picQ1);
    setTotal(opp);
}

// The card's number is not needed, as syncRow compares the whole row with the model.
void frmGame::cardLaid(bool opp, int) { syncRow(opp); }
void frmGame::rowRewritten(bool opp) { syncRow(opp); }

void frmGame::rowDisabled(bool opp) { DisableCards(opp ? ctlOppPlay : ctlYourPlay, false); }

// Despite its name this sets either state, as en says. It leaves out the template at index 0 and
// passes over cards that have been deleted.
void frmGame::DisableCards(const std::vector<QPointer<ctlCard>>& objArray, bool en)
{
    for (std::size_t i = 1; i < objArray.size(); ++i)
        if (objArray[i] && objArray[i]->Enabled() != en)
            objArray[i]->setEnabled(en);
}

void frmGame::tableCleared()
{
    // The cards are deleted at once, and the list is cut back to its template so that the next set
    // counts from 1 again. The set marks are not touched and stay on the table.
    for (auto* row : {&ctlYourPlay, &ctlOppPlay}) {
        for (std::size_t i = 1; i < row->size(); ++i)
            delete (*row)[i].data();
        row->resize(1);
    }
    lblYourTotal[zI]->setCaption(QStringLiteral("0"));
    lblOppTotal[zI]->setCaption(QStringLiteral("0"));
    ctlBust[zI]->BustButton->setCaption(QStringLiteral("continue"));
}

// The two sides are set independently; passing false for both, as forfeitLock does, puts names and
// frames back to their resting colours.
void frmGame::lights(bool yours, bool opps)
{
    imgturnlight[zI]->setVisible(yours);
    imgturnlight_R[zI]->setVisible(opps);
    // Plain at a glance: the side in turn has its name and total lit.
    const quint32 rest = layoutOf(zI).text;
    lblYourName[zI]->setForeColor(yours ? kTurnName[zI] : rest);
    lblOppName[zI]->setForeColor(opps ? kTurnName[zI] : rest);
    if (shpYourTotal[zI])
        shpYourTotal[zI]->setBorderColor(yours ? kTurnFrame[zI] : kRestFrame[zI]);
    if (shpOppTotal[zI])
        shpOppTotal[zI]->setBorderColor(opps ? kTurnFrame[zI] : kRestFrame[zI]);
}

void frmGame::buttonsEnabled(bool en)
{
    cmdTurn[zI]->setEnabled(en);
    cmdStand[zI]->setEnabled(en);
    if (cmdForfeit)
        cmdForfeit->setEnabled(en);
}

void frmGame::handEnabled(bool en) { DisableCards(ctlYourDeck, en); }

// slot runs from 1 to 4 and is not checked; 0 would reach the template. For the opponent, hiding
// the card is enough. For the player the card also loses its code and its toggles go with it,
// before ShowFlipButtons runs again.
void frmGame::handCardPlayed(bool opp, int slot)
{
    if (opp) {
        if (ctlOppDeck[slot])
            ctlOppDeck[slot]->hide();
        return;
    }
    if (ctlYourDeck[slot]) {
        ctlYourDeck[slot]->hide();
        ctlYourDeck[slot]->setCard(QString());
    }
    imgFlip[slot]->hide();
    imgFlip2[slot]->hide();
    ShowFlipButtons();
}

void frmGame::handCardChanged(int slot)
{
    // The model holds the card's new value already; the control just takes over its code.
    if (ctlYourDeck[slot])
        ctlYourDeck[slot]->setCard(m_model.handCode(false, slot));
}

void frmGame::markAdded(bool opp) { AddSetWin(opp); }

void frmGame::AddSetWin(bool opp)
{
    auto& marks = opp ? imgOppWins : imgYourWins;
    // The list's size before the push is the number of the new mark: with only the template there
    // it is 1.
    const int k = int(marks.size());
    auto* m = new PictureBox(cardBox);
    m->setPicture(marks[0]->Picture());
    m->resize(marks[0]->size());
    m->move(tablelayout::MarkPosition(zI, k, opp));
    m->show();
    marks.push_back(m);
}

void frmGame::bannerText(const QString& text) { ctlBust[zI]->BustLabel->setCaption(text); }

void frmGame::showBanner()
{
    ctlBust[zI]->show();
    // The cards share the banner's parent and DealHands raised the hand, so the banner has to be
    // lifted above them.
    ctlBust[zI]->raise();
    // The peer's ready signal for the next set may already be here (both
    // lines arrived together after a stall): it is kept, not cleared.
    if (Player && Player->AutoDialogs_Opt) {
        // With automatic dialogs the timer stands in for the click, and the disabled button keeps
        // the player from adding a second one.
        tmrAutoDialogs.start();
        ctlBust[zI]->BustButton->setEnabled(false);
    }
}

void frmGame::hideBanner()
{
    ctlBust[zI]->hide();
    // This undoes the lock of the automatic case, so that the next banner starts with a working
    // button.
    ctlBust[zI]->BustButton->setEnabled(true);
}

void frmGame::stopCardPulse()
{
    StopPulse();
    // The timer belongs to the shared frmGlobals object and would run on after this form is gone;
    // if that object does not exist there is nothing to stop.
    if (frmGlobals* g = frmGlobals::find())
        g->tmrCardPulse->stop();
}

void frmGame::stopLightFade()
{
    if (frmGlobals* g = frmGlobals::find())
        g->tmrFade->stop();
}

// Freezes the table: the title bar, the buttons, both rows, the hand and its toggles are disabled,
// the lights go out and the card pulse stops. Nothing in here turns them back on.
void frmGame::forfeitLock()
{
    ctlTitlebar[zI]->setEnabled(false);
    buttonsEnabled(false);
    lights(false, false);
    DisableCards(ctlYourDeck, false);
    DisableCards(ctlYourPlay, false);
    DisableCards(ctlOppPlay, false);
    stopCardPulse();
    // The loop relies on DealHands having filled toggles 1 to 4 in both lists.
    for (int i = 1; i <= 4; ++i) {
        imgFlip[i]->setEnabled(false);
        imgFlip2[i]->setEnabled(false);
    }
}
