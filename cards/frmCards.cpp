/*
 * Builds the card screen's controls for both styles, shows the set chosen by zI, and keeps it in
 * step with the state held by CardScreenModel. Clicks and keys go to the model first; refresh()
 * then copies the model's state onto the controls, so a control's look is not itself the record of
 * anything. The model calls back through the view hooks for sounds, questions, saving and changing
 * screens. Leaving runs Form_Unload(), which sets m_unloaded; code that continues after a model
 * call tests that flag, because the call may have closed the screen. The cards exist only in the
 * active panel and must be created before the first refresh().
 */
#include "cards/frmCards.h"

#include "cards/ctlWager.h"
#include "data/CardCode.h"
#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "ui/ChatBoxes.h"
#include "ui/ControlEnv.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/KeyNames.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

const QString kFaceLight = QStringLiteral("BankGothic Lt BT");
const QString kFaceMedium = QStringLiteral("BankGothic Md BT");

// Places of the controls the screen leaves to us, per style.
struct Layout {
    // Places are relative to the panel. What lies inside the trade frame is placed in buildPanel()
    // relative to the frame, using tradeSize for its widths.
    QSize panel;
    QRect title;
    QRect creditHeader, credits, wagerHeader, wager;
    QRect deck, buy, sell, cont;
    QPoint wagerPanel;
    QRect gridHeader, deckHeader;
    QPoint tradeAt;
    QSize tradeSize;
    quint32 text;
    int labelPt, valuePt, buttonPt;
};

// A z of 1 gives the Q2 table and any other value gives Q1. The tables are static, so the returned
// reference stays valid after the call.
const Layout& layoutOf(int z)
{
    static const Layout q1 {
        QSize(720, 540), QRect(14, 10, 692, 22),
        QRect(390, 96, 128, 18), QRect(390, 114, 128, 30), QRect(390, 158, 128, 18), QRect(390, 176, 128, 30),
        QRect(396, 340, 116, 26), QRect(396, 374, 116, 26), QRect(396, 408, 116, 26), QRect(396, 446, 116, 30),
        QPoint(96, 168), QRect(130, 56, 250, 22), QRect(520, 62, 140, 22), QPoint(388, 210), QSize(130, 124),
        0xFBA900, 10, 16, 11,
    };
    static const Layout q2 {
        QSize(1024, 700), QRect(14, 10, 996, 24),
        QRect(92, 560, 180, 20), QRect(92, 582, 180, 34), QRect(92, 624, 180, 20), QRect(92, 646, 180, 34),
        QRect(290, 600, 94, 32), QRect(392, 600, 94, 32), QRect(494, 600, 94, 32), QRect(290, 640, 298, 34),
        QPoint(197, 200), QRect(90, 62, 400, 26), QRect(740, 58, 205, 26), QPoint(594, 438), QSize(144, 230),
        0xA0B4B4, 12, 20, 13,
    };
    return z == 1 ? q2 : q1;
}

QImage pic(int id) { return frmResViewer::getPic(static_cast<qint16>(id)); }

} // namespace

// ---------------------------------------------------------------- panel

void CardsPanel::setPicture(const QImage& img)
{
    m_picture = img;
    // Only schedules a repaint; the new picture appears when paintEvent() next runs.
    update();
}

// The picture is stretched to fill the panel, whatever its own size. A null picture gives a plain
// dark fill, so a picture that could not be loaded still leaves a usable panel.
void CardsPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor(12, 14, 20));
    else
        p.drawImage(rect(), m_picture);
}

// The base handler is not called, so the event stays accepted and does not travel on to the form's
// own mouseMoveEvent(). That keeps moves over the panel apart from moves over the strip around it.
void CardsPanel::mouseMoveEvent(QMouseEvent*) { emit MouseMove(); }

// ---------------------------------------------------------------- loading

frmCards::frmCards(QWidget* parent) : QWidget(parent), m_model(this)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Ostravel"));
    if (frmGlobals* g = frmGlobals::find())
        setWindowIcon(g->windowIcon());
    setMouseTracking(true);
    // Only the interval is set here. The timer is started by CardsNet::opened() in a "Network"
    // match, and then polls ten times a second for the peer's ready.
    tmrNetWait.setInterval(100);
    connect(&tmrNetWait, &QTimer::timeout, this, &frmCards::tmrNetWait_Timer);

    // With no player, or with any option other than "Q2", the screen falls back to Q1. zI must be
    // settled before the panels are built, since everything below picks its controls by it.
    const QString iface = Player ? Player->Interface_Opt : QStringLiteral("Q1");
    zI = iface == QLatin1String("Q2") ? 1 : 0;
    // Both sets are built although one stays hidden: activate() moves the trade frames of both, so
    // neither pointer may be null.
    buildPanel(0);
    buildPanel(1);
    CardsPanel* panel = picQ[zI];
    picQ[1 - zI]->hide();
    picQ[1 - zI]->setEnabled(false);
    panel->setPicture(pic(zI == 0 ? 104 : 106));
    if (zI == 1)
        ctlTitlebar[1]->setBorder_Color(0x8CB21A);
    ctlTitlebar[zI]->frm = this;
    ctlTrade[zI]->setStyle(zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1"));
    panel->move(0, 0);
    panel->show();
    resize(panel->size());
    // The strip below the panel (and around the chat boxes) in the panel's dark.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, zI == 1 ? QColor(22, 18, 12) : QColor(8, 12, 22));
    setPalette(pal);
    setAutoFillBackground(true);
    // Without a game no cards are created and no key filter is installed. activate() returns on
    // the same condition.
    if (!Game)
        return;

    const QString mode = Game->Mode;
    if (mode == u"Network" || mode == u"Network_Arcade") {
        MakeChatBoxes(this, panel, zI, txtNetwork, txtSend);
        // Return is passed on as character code 13, the one value txtSend_KeyPress() acts on.
        connect(txtSend, &QLineEdit::returnPressed, this, [this] { txtSend_KeyPress(13); });
        ChatMirror = txtNetwork;
    }
    int h = panel->height();
    // bottom() is the last row inside the box, hence the + 1: a box at y 550 that is 24 high has
    // its bottom at 573 and needs a height of 574. In the other modes txtSend stays null and the
    // panel alone sets the height.
    if (txtSend)
        h = std::max(h, txtSend->geometry().bottom() + 1);
    // Without chat boxes this gives 540 + 2 + 12 = 554 for Q1 and 700 + 2 = 702 for Q2.
    h += 2;
    if (zI == 0)
        h += 12;
    // The final size has to be set before the window is centred and its corners are rounded, as
    // both depend on it.
    resize(panel->width(), h);
    CentreOnScreen(this);
    if (zI == 0)
        RoundFormCorners(this, 32);

    // The order matters: refresh() uses all ten deck slots without a null test, so the cards must
    // exist by then, and the model must be loaded for its state to mean anything.
    LoadDeck();
    LoadCardGrid();
    m_model.load();
    refresh();
    // Installed on the application, so eventFilter() is handed the events of every widget in the
    // program and has to narrow them down to this window itself.
    qApp->installEventFilter(this);
}

frmCards::~frmCards()
{
    // Qt ignores the removal if the filter was never installed, as happens when the constructor
    // returned early. Form_Unload() likewise does nothing when the screen was already unloaded.
    qApp->removeEventFilter(this);
    Form_Unload();
}

void frmCards::registerScreen()
{
    platform::Screens::registerFactory(QStringLiteral("frmCards"), [] { return new frmCards; });
}

void frmCards::buildPanel(int z)
{
    // Fills index z of each control pair. The connections made here call the model directly or one
    // of the form's handlers, and those handlers work on zI.
    const Layout& L = layoutOf(z);
    const QString style = z == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1");
    auto* panel = new CardsPanel(this);
    panel->resize(L.panel);
    panel->setMouseTracking(true);
    picQ[z] = panel;
    connect(panel, &CardsPanel::MouseMove, this, [this] { hoverReset(true); });

    auto* tb = new ::ctlTitlebar(panel);
    tb->setGeometry(L.title);
    tb->setCaptionFont(MakeFont(kFaceMedium, z == 1 ? 11 : 10));
    connect(tb, &::ctlTitlebar::QuitClick, this, [this, z] { ctlTitlebar_QuitClick(z); });
    ctlTitlebar[z] = tb;

    auto label = [&](QWidget* parent, const QRect& r, const QString& face, int pt, const QString& text,
                     Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new SkinLabel(parent);
        l->setGeometry(r);
        l->setLabelFont(MakeFont(face, pt));
        l->setForeColor(L.text);
        l->setAlignment(a);
        l->setCaption(text);
        // Labels let the mouse through, so moving over one still counts as moving over the panel
        // or frame beneath it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    auto button = [&](QWidget* parent, const QRect& r, const QString& caption, const QString& sound,
                      const QString& colours) {
        auto* b = new ctlButton(parent);
        b->setGeometry(r);
        b->setColor_Style(colours);
        b->setCaptionFont(MakeFont(kFaceLight, L.buttonPt));
        b->setCaption(caption);
        b->setClick_Sound(sound);
        // Buttons start disabled; refresh() enables them from the model's state. The wager panel's
        // own buttons are not part of that.
        b->setEnabled(false);
        return b;
    };
    const QString menuColours = z == 1 ? QStringLiteral("Q2_Menu") : QStringLiteral("Q1");

    // The money column: what there is to spend and what is at stake.
    lblCreditHeader[z] = label(panel, L.creditHeader, kFaceMedium, L.labelPt, QStringLiteral("Credits"));
    lblCredits[z] = label(panel, L.credits, kFaceLight, L.valuePt, QStringLiteral("0"));
    lblWagerHeader[z] = label(panel, L.wagerHeader, kFaceMedium, L.labelPt, QStringLiteral("Match Wager"));
    lblWager[z] = label(panel, L.wager, kFaceLight, L.valuePt, QString());
    lblCredits[z]->setForeColor(z == 1 ? 0x8CB21A : 0x00D7FF);
    lblWager[z]->setForeColor(z == 1 ? 0x8CB21A : 0x00D7FF);

    lblGridHeader[z] = label(panel, L.gridHeader, kFaceMedium, L.labelPt + 1, QStringLiteral("Your Cards"));
    lblDeckHeader[z] = label(panel, L.deckHeader, kFaceMedium, L.labelPt + 1, QStringLiteral("Side Deck"),
                             Qt::AlignCenter);

    cmdDeck[z] = button(panel, L.deck, QStringLiteral("deck"), QStringLiteral("panel"), menuColours);
    cmdBuy[z] = button(panel, L.buy, QStringLiteral("buy"), QStringLiteral("panel"), menuColours);
    cmdSell[z] = button(panel, L.sell, QStringLiteral("sell"), QStringLiteral("panel"), menuColours);
    cmdContinue[z] = button(panel, L.cont, QStringLiteral("continue"), QStringLiteral("click"), menuColours);
    // The same pattern holds for all the menu buttons: the model acts first, then afterClick()
    // redraws, provided the click did not close the screen.
    connect(cmdDeck[z], &ctlButton::Click, this, [this] {
        m_model.cmdDeck_Click();
        afterClick();
    });
    connect(cmdBuy[z], &ctlButton::Click, this, [this] {
        m_model.cmdBuy_Click();
        afterClick();
    });
    connect(cmdSell[z], &ctlButton::Click, this, [this] {
        m_model.cmdSell_Click();
        afterClick();
    });
    connect(cmdContinue[z], &ctlButton::Click, this, [this] {
        m_model.continueClick();
        afterClick();
    });
    // Colouring one of the three menu buttons clears the other two, because moving straight from
    // one to the next need not cross the panel, where hoverReset() would do it.
    connect(cmdDeck[z], &ctlButton::MouseMove, this, [this] {
        cmdBuy[zI]->unColor();
        cmdSell[zI]->unColor();
    });
    connect(cmdBuy[z], &ctlButton::MouseMove, this, [this] {
        cmdDeck[zI]->unColor();
        cmdSell[zI]->unColor();
    });
    connect(cmdSell[z], &ctlButton::MouseMove, this, [this] {
        cmdDeck[zI]->unColor();
        cmdBuy[zI]->unColor();
    });

    // The trade frame: the selected card, its price or value, copies owned.
    auto* frame = new QWidget(panel);
    frame->setGeometry(QRect(L.tradeAt, L.tradeSize));
    frame->setMouseTracking(true);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("background: %1;").arg(ctlenv::Colour(z == 1 ? 0x161F1B : 0x150D0B).name()));
    // Lets eventFilter() see moves over the frame, where it takes the hover colour off the trade
    // button.
    frame->installEventFilter(this);
    auto* border = new Shape(frame);
    border->setGeometry(frame->rect());
    border->setBorderColor(z == 1 ? 0x4D66 : 0xFBA900);
    border->setBorderWidth(z == 1 ? 2 : 1);
    frmeTrade[z] = frame;
    // The frame stands clear of the deck slots (beside the money column in
    // Q1, in the corner under the grid that the fifth special leaves free in
    // Q2), so every slot can be clicked while shopping.
    const int fw = L.tradeSize.width();
    lblSelectedCard[z] = label(frame, z == 1 ? QRect(6, 4, fw - 12, 22) : QRect(6, 3, fw - 12, 17), kFaceMedium,
                               L.labelPt, QStringLiteral("Selected Card"), Qt::AlignCenter);
    auto* trade = new ctlCard(frame);
    trade->setStyle(style);
    // In Q2 this centres a width of 83: with a frame 144 wide, (144 - 83) / 2 gives 30 in whole
    // pixels.
    trade->move(z == 1 ? QPoint((fw - 83) / 2, 30) : QPoint(8, 22));
    trade->hide();
    ctlTrade[z] = trade;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    if (z == 1) {
        // Under the card: a header and its value on each line.
        lblBuyorSell[z] = label(frame, QRect(10, 138, 78, 22), kFaceLight, L.labelPt, QStringLiteral("Cost:"));
        // The value starts at 88 and is 144 - 98 = 46 wide, so it ends at 134 and keeps the same
        // margin of 10 that the header has on the left.
        lblCost[z] = label(frame, QRect(88, 138, fw - 98, 22), kFaceLight, L.labelPt + 2, QStringLiteral("?"), right);
        lblAmountHeader[z] = label(frame, QRect(10, 162, 78, 22), kFaceLight, L.labelPt, QStringLiteral("# Left:"));
        lblAmount[z] = label(frame, QRect(88, 162, fw - 98, 22), kFaceLight, L.labelPt + 2, QStringLiteral("?"), right);
    } else {
        // Beside the card: header, value, header, value.
        const int tx = 62, tw = fw - tx - 6;
        // With a frame 130 wide, tw is 130 - 62 - 6 = 62, so the text column runs from 62 to 124,
        // clear of the card on its left.
        lblBuyorSell[z] = label(frame, QRect(tx, 22, tw, 16), kFaceLight, L.labelPt, QStringLiteral("Cost:"));
        lblCost[z] = label(frame, QRect(tx, 38, tw, 16), kFaceLight, L.labelPt + 2, QStringLiteral("?"));
        lblAmountHeader[z] = label(frame, QRect(tx, 56, tw, 16), kFaceLight, L.labelPt, QStringLiteral("# Left:"));
        lblAmount[z] = label(frame, QRect(tx, 72, tw, 16), kFaceLight, L.labelPt + 2, QStringLiteral("?"));
    }
    lblCost[z]->setForeColor(z == 1 ? 0x8CB21A : 0x00D7FF);
    lblAmount[z]->setForeColor(z == 1 ? 0x8CB21A : 0x00D7FF);
    // One button serves both buying and selling; refresh() replaces its caption with the model's
    // tradeCaption.
    cmdTrade[z] = button(frame, z == 1 ? QRect(10, 190, fw - 20, 30) : QRect(8, 92, fw - 16, 24),
                         QStringLiteral("buy"), QStringLiteral("buy"), QStringLiteral("Q1"));
    connect(cmdTrade[z], &ctlButton::Click, this, [this] {
        m_model.trade();
        afterClick();
    });
    frame->hide();

    auto* wager = new ::ctlWager(panel);
    wager->setStyle(style);
    wager->move(L.wagerPanel);
    connect(wager, &::ctlWager::WagerClick, this, [this, z] { ctlWager_WagerClick(z); });
    connect(wager, &::ctlWager::EndClick, this, [this, z] { ctlWager_EndClick(z); });
    connect(wager, &::ctlWager::CreditsClick, this, [this, z] { ctlWager_CreditsClick(z); });
    connect(wager, &::ctlWager::WagerInfoClick, this, [this, z] { ctlWager_WagerInfoClick(z); });
    ctlWager[z] = wager;
}

void frmCards::LoadDeck()
{
    // Slots are created in the active panel only. They count from 1 in the model's calls and from
    // 0 in ctlDeck, so slot 1 is ctlDeck[0].
    const QString style = zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1");
    for (int k = 1; k <= 10; ++k) {
        auto* c = new ctlCard(picQ[zI]);
        c->setStyle(style);
        c->move(CardScreenModel::DeckLeft(zI, k), CardScreenModel::DeckTop(zI, k));
        c->hide();
        // k is captured by value, so each card keeps reporting its own slot whatever card is later
        // put in it.
        connect(c, &ctlCard::Click, this, [this, k] {
            m_model.deckClick(k);
            afterClick();
        });
        connect(c, &ctlCard::MouseMove, this, [this, c] { cardHover(c); });
        ctlDeck[k - 1] = c;
    }
}

void frmCards::LoadCardGrid()
{
    const QString style = zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1");
    for (int r = 1; r <= 4; ++r)
        for (int col = 1; col <= 6; ++col) {
            // Positions without a cell stay null in both CardGrid and lblPriceTag. refresh()
            // relies on this when it skips them.
            if (!CardScreenModel::CellExists(r, col))
                continue;
            auto* c = new ctlCard(picQ[zI]);
            c->setStyle(style);
            c->setCard(CollectionCode(r, col));
            c->move(CardScreenModel::GridLeft(zI, r, col), CardScreenModel::GridTop(zI, r, col));
            c->hide();
            const QString code = CollectionCode(r, col);
            connect(c, &ctlCard::Click, this, [this, code] {
                m_model.selectCard(code);
                afterClick();
            });
            connect(c, &ctlCard::MouseMove, this, [this, c] { cardHover(c); });
            CardGrid[r - 1][col - 1] = c;

            auto* tag = new SkinLabel(picQ[zI]);
            const int th = zI == 1 ? 18 : 14;
            // At the card's top edge: the count badge at its foot stays
            // readable in Sell mode.
            tag->setGeometry(c->x() + 2, c->y() + 2, c->width() - 4, th);
            tag->setOpaque(true);
            tag->setBackColor(0x0A0A0A);
            tag->setForeColor(zI == 1 ? 0x8CDCFF : 0x00D7FF);
            tag->setLabelFont(MakeFont(kFaceMedium, zI == 1 ? 10 : 8));
            tag->setAlignment(Qt::AlignCenter);
            // A click on the tag lands on the card beneath it, so the tag does not block
            // selecting.
            tag->setAttribute(Qt::WA_TransparentForMouseEvents);
            tag->hide();
            lblPriceTag[r - 1][col - 1] = tag;
        }
    // The trade frame and the wager panel lie above the cards.
    frmeTrade[zI]->raise();
    ctlWager[zI]->raise();
}

// ---------------------------------------------------------------- mirror

void frmCards::refresh()
{
    // The model may still ask for a redraw while the screen is being left.
    if (m_unloaded)
        return;
    const auto& s = m_model.state();
    const int z = zI;
    ctlTitlebar[z]->setCaption(s.title);
    ctlTitlebar[z]->setEnabled(s.titlebarEnabled);
    ctlWager[z]->setVisible(s.wagerVisible);
    lblWagerHeader[z]->setVisible(s.wagerLabelsVisible);
    lblWager[z]->setVisible(s.wagerLabelsVisible);
    lblCredits[z]->setCaption(s.credits);
    lblWager[z]->setCaption(s.wager);
    // Enabled is compared first and set only on a change, while visibility is set each time. The
    // card settings below are compared in the same way, so a refresh leaves unchanged cards alone.
    const auto mirror = [](ctlButton* b, const CardScreenModel::Button& st) {
        b->setVisible(st.visible);
        if (b->Enabled() != st.enabled)
            b->setEnabled(st.enabled);
    };
    mirror(cmdDeck[z], s.cmdDeck);
    mirror(cmdBuy[z], s.cmdBuy);
    mirror(cmdSell[z], s.cmdSell);
    mirror(cmdContinue[z], s.cmdContinue);
    mirror(cmdTrade[z], s.cmdTrade);
    cmdContinue[z]->setCaption(s.continueCaption);
    cmdTrade[z]->setCaption(s.tradeCaption);
    frmeTrade[z]->setVisible(s.tradeFrameVisible);
    if (ctlTrade[z]->Card() != s.tradeCard)
        ctlTrade[z]->setCard(s.tradeCard);
    // An empty code means that no card is selected, and the card is hidden.
    ctlTrade[z]->setVisible(!s.tradeCard.isEmpty());
    lblCost[z]->setCaption(s.cost);
    lblAmount[z]->setCaption(s.amount);
    lblAmountHeader[z]->setCaption(s.amountHeader);
    lblBuyorSell[z]->setCaption(s.buyOrSell);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) {
            ctlCard* card = CardGrid[r][c];
            if (!card)
                continue;
            const auto& cell = s.grid[r][c];
            const QString n = QString::number(cell.count);
            if (card->count() != n)
                card->setCount(n);
            if (card->Show_Count() != s.showCounts)
                card->setShow_Count(s.showCounts);
            if (card->Enabled() != cell.enabled)
                card->setEnabled(cell.enabled);
            card->setVisible(cell.visible);
            SkinLabel* tag = lblPriceTag[r][c];
            const QString& mode = m_model.tradeMode();
            const bool shop = mode == u"Buy" || mode == u"Sell";
            // The model counts rows and columns from 1, so r = 0, c = 0 asks for the price of row
            // 1, column 1. Outside Buy and Sell the old caption stays, but the tag is hidden.
            if (shop)
                tag->setCaption(QString::number(mode == u"Buy" ? CardScreenModel::CardPrice(r + 1, c + 1)
                                                               : CardScreenModel::SellValue(r + 1, c + 1)));
            tag->setVisible(shop && cell.visible && cell.enabled);
        }
    // With 7 cards in the deck this reads "Side Deck 7/10".
    lblDeckHeader[z]->setCaption(QStringLiteral("Side Deck ") + QString::number(m_model.deckCount())
                                 + QStringLiteral("/10"));
    for (int k = 0; k < 10; ++k) {
        if (ctlDeck[k]->Card() != s.deck[k])
            ctlDeck[k]->setCard(s.deck[k]);
        ctlDeck[k]->setVisible(!s.deck[k].isEmpty());
    }
}

void frmCards::afterClick()
{
    // A skinned button disables itself when clicked; the state says again
    // what may be pressed.
    if (!m_unloaded && !platform::Screens::isUnloaded(this))
        refresh();
}

// ---------------------------------------------------------------- view hooks

void frmCards::sound(const QString& name) { PlaySound(name); }

bool frmCards::askYesNo(const QString& text, const QString& title, bool exclamation)
{
    // Any answer other than Yes counts as a no.
    return platform::MsgBox(text, platform::Buttons::YesNo,
                            exclamation ? platform::Icon::Exclamation : platform::Icon::Information, title)
        == platform::Answer::Yes;
}

// With no player there is nothing to write, and that is reported as success.
bool frmCards::savePlayer() { return Player ? Player->WritePlayerFile() : true; }

// For use after a call that may have let other events run, such as a question box: the screen
// could have been unloaded or hidden meanwhile.
bool frmCards::stillShowing() { return !m_unloaded && !platform::Screens::isUnloaded(this) && isVisible(); }

void frmCards::openScreen(const QString& name)
{
    // The old screen lets go of the globals before the next one opens, so that the new screen's
    // claims on them are not undone afterwards. After the unload no member of this form is used.
    // An empty name just closes the screen.
    Form_Unload();
    platform::Screens::unload(this);
    if (name.isEmpty())
        return;
    // A screen that is not part of the program yet leaves to the menu.
    if (!platform::Screens::open(name))
        platform::Screens::open(QStringLiteral("frmMenu"));
}

void frmCards::reloadLater()
{
    Form_Unload();
    platform::Screens::unload(this);
    // The timer belongs to frmGlobals rather than to this form, so it can still fire once the form
    // is gone.
    frmGlobals::instance()->tmrReloadCards->start();
}

// ---------------------------------------------------------------- lifecycle

void frmCards::activate()
{
    if (m_unloaded || !Game)
        return;
    frmeTrade[0]->move(layoutOf(0).tradeAt);
    frmeTrade[1]->move(layoutOf(1).tradeAt);
    ctlWager[zI]->setStyle(zI == 1 ? QStringLiteral("Q2") : QStringLiteral("Q1"));
    m_model.activate();
    // The model's activate() can leave the screen, and then the wager panel must not be touched
    // any more.
    if (m_unloaded)
        return;
    // The panel judges amounts against the credits in use from now on.
    ctlWager[zI]->TermsFromGame();
    // Comes before the network branch, because it writes an amount into the box that the joining
    // side then replaces with "?".
    LoadWagerValues();
    // Network_Arcade is not included. The buttons come back through tmrNetWait_Timer() on the
    // host, or through netShowOffer() when an offer arrives.
    if (Game->Mode == u"Network") {
        // Nothing can be wagered until the peer is here: the host will
        // propose, the joining side waits for the offer.
        ctlWager[zI]->EnableButtons(false);
        ctlWager[zI]->cmdWager->setCaption(IsHost ? QStringLiteral("propose") : QStringLiteral("(waiting)"));
        if (!IsHost)
            ctlWager[zI]->setAmountText(QStringLiteral("?"));
    }
    // Raised in the opposite order to LoadCardGrid(), so the trade frame now ends up on top.
    ctlWager[zI]->raise();
    frmeTrade[zI]->raise();
}

void frmCards::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before anything is released, so that a second call, for example from the destructor
    // after openScreen(), returns at once.
    m_unloaded = true;
    tmrNetWait.stop();
    ReleaseGlobals();
}

void frmCards::closeEvent(QCloseEvent* e)
{
    // Closing the window from outside is turned into the title bar's quit, which leaves the
    // decision to the model. The event itself does not close the form.
    e->ignore();
    ctlTitlebar_QuitClick(zI);
}

// ---------------------------------------------------------------- wager

void frmCards::LoadWagerValues()
{
    // The box starts with the amount the credits shortcut would give, as if the player had clicked
    // the credits.
    ctlWager_CreditsClick(zI);
    ctlWager[zI]->txtWager->setFocus();
    const CardScreenModel::Info i = m_model.wagerInfo();
    // Without a change the info label keeps its text, colour and visibility.
    if (!i.change)
        return;
    SkinLabel* info = ctlWager[zI]->lblWagerInfo;
    info->setVisible(i.visible);
    info->setCaption(i.text);
    if (i.highlight) {
        info->setForeColor(0x0000FF);
        info->setLabelFont(MakeFont(kFaceMedium, zI == 1 ? 11 : 10, true));
    }
}

void frmCards::ctlWager_CreditsClick(int)
{
    ctlWager[zI]->setValue(m_model.creditsShortcut());
    // Puts the cursor behind the last digit without selecting, so that typing adds to the amount
    // instead of replacing it.
    ctlWager[zI]->txtWager->end(false);
}

void frmCards::ctlWager_WagerInfoClick(int)
{
    ctlWager[zI]->setValue(m_model.infoShortcut());
    ctlWager[zI]->txtWager->end(false);
}

void frmCards::ctlWager_WagerClick(int)
{
    ::ctlWager* w = ctlWager[zI];
    // Must run before AmountText() is read, so the model gets the rewritten amount. The caption
    // goes along too, since in network play the same button can read "propose" or "accept".
    w->RewritePlain();
    // wagerClick() can lead to another screen and this form's destruction. The pointer then
    // becomes null and is tested before any member is read, m_unloaded included.
    QPointer<frmCards> self(this);
    m_model.wagerClick(w->AmountText(), w->cmdWager->Caption());
    if (self && !m_unloaded) {
        // The button disabled itself when clicked: judged again.
        w->TermsFromGame();
        refresh();
    }
}

void frmCards::ctlWager_EndClick(int)
{
    m_model.endClick();
    afterClick();
    // refresh() does not cover this button, so it is enabled again by hand.
    if (!m_unloaded)
        ctlWager[zI]->cmdEnd->setEnabled(true);
}

void frmCards::ctlTitlebar_QuitClick(int) { m_model.quitClick(); }

// ---------------------------------------------------------------- keys and hover

bool frmCards::Form_KeyDown(int keyCode)
{
    // Keys that the model has no use for cause no redraw.
    const bool acted = m_model.keyDown(keyCode);
    if (acted)
        afterClick();
    return acted;
}

bool frmCards::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == frmeTrade[zI]) {
        cmdTrade[zI]->unColor();
        return false;
    }
    // Key preview: the screen sees every key before the control with the
    // focus (once, however far the key travels up), and the key goes on.
    if (event->type() == QEvent::KeyRelease)
        m_lastKey = nullptr;
    // Qt passes the same event object on to the parents when a control does not take the key.
    // Comparing its address keeps a key typed in the wager box from being acted on again at each
    // level above.
    if (event->type() != QEvent::KeyPress || m_unloaded || event == m_lastKey)
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys meant for other windows, such as a message box, are left alone.
    if (!w || w->window() != this || !isVisible())
        return QWidget::eventFilter(watched, event);
    m_lastKey = event;
    // A later event may be created at the same address, so the mark is dropped as soon as the
    // event loop runs again. Otherwise a repeated key with no release in between could be taken
    // for the old one.
    QTimer::singleShot(0, this, [this] { m_lastKey = nullptr; });
    auto* ke = static_cast<QKeyEvent*>(event);
    // Keys without a virtual key code give an empty value and are not shown to the model.
    if (const std::optional<int> code = VirtualKeyFromEvent(*ke))
        Form_KeyDown(*code);
    // The result of Form_KeyDown() is not used: a key the model acted on still reaches the control
    // with the focus.
    return QWidget::eventFilter(watched, event);
}

// Reached from the strip outside the panel. The false leaves a running card pulse as it is.
void frmCards::mouseMoveEvent(QMouseEvent*) { hoverReset(false); }

void frmCards::hoverReset(bool panel)
{
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar[zI]->unColorQuit();
    // Only in Q2, and only from the panel, does leaving a card end its pulse; both the pulse and
    // the timer behind it are stopped.
    if (panel && zI == 1) {
        StopPulse();
        if (frmGlobals* g = frmGlobals::find())
            g->tmrCardPulse->stop();
    }
}

void frmCards::cardHover(ctlCard* card)
{
    // While the wager panel is open the cards do not respond to the mouse passing over them.
    if (!ctlWager[zI]->isVisible())
        PulseCard(card);
}
