#include "cards/CardScreenModel.h"

#include "cards/Hands.h"
#include "data/CardCode.h"
#include "data/Helpers.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"

#include <algorithm>
#include <cmath>

LongRef WorkCredits;
DeckArrayRef WorkDeck;
CardArrayRef WorkCards;

namespace {
CardScreenNet* g_net = nullptr;

const QString kNull = QStringLiteral("Null");
const QString kDeck = QStringLiteral("Deck");
const QString kBuy = QStringLiteral("Buy");
const QString kSell = QStringLiteral("Sell");

bool isArcadePool(const QString& mode) { return mode == u"Arcade" || mode == u"Network_Arcade"; }
bool isNetwork(const QString& mode) { return mode == u"Network" || mode == u"Network_Arcade"; }
} // namespace

void CardScreenModel::SetNet(CardScreenNet* net) { g_net = net; }
CardScreenNet* CardScreenModel::Net() { return g_net; }

// ---------------------------------------------------------------- tables

bool CardScreenModel::CardToIndex(const QString& code, int& row, int& col)
{
    row = col = 0;
    int r = 0, c = 0;
    // Only the codes a deck slot or a grid card can hold have a cell.
    if (!IsSideDeckCode(code) || !CollectionCell(code, r, c) || !CellExists(r, c))
        return false;
    row = r;
    col = c;
    return true;
}

std::optional<double> CardScreenModel::GetCardCoord(int zI, int axis, int row, int col)
{
    if (zI == 0) {
        if (axis == 1)
            return 136 + (row - 1) * 64.2;
        if (axis == 2)
            return row == 4 ? 132 + (col - 1) * 66.75 : 95 + (col - 1) * 66.6;
    } else {
        if (axis == 1)
            return 91 + (col - 1) * 102.2;
        if (axis == 2)
            return 110 + (row - 1) * 108.666666;
    }
    return std::nullopt;
}

int CardScreenModel::GridLeft(int zI, int row, int col) { return int(std::lround(*GetCardCoord(zI, 1, row, col))); }
int CardScreenModel::GridTop(int zI, int row, int col) { return int(std::lround(*GetCardCoord(zI, 2, row, col))); }

int CardScreenModel::DeckLeft(int zI, int slot)
{
    const int left = zI == 0 ? 532 : 750, step = zI == 0 ? 66 : 102;
    return left + (slot % 2 == 0 ? step : 0);
}

int CardScreenModel::DeckTop(int zI, int slot)
{
    const int top = zI == 0 ? 126 : 110, step = zI == 0 ? 67 : 109;
    return top + ((slot - 1) / 2) * step;
}

qint16 CardScreenModel::CardPrice(int row, int col)
{
    if (col < 1 || col > 6)
        return 0;
    static const qint16 flip[6] = {1200, 1000, 850, 650, 420, 220};
    static const qint16 special[6] = {2000, 1000, 1000, 1000, 2500, 0};
    switch (row) {
    case 1: return qint16((7 - col) * 100);
    case 2: return qint16((7 - col) * 110);
    case 3: return flip[col - 1];
    case 4: return special[col - 1];
    default: return 0;
    }
}

qint32 CardScreenModel::SellValue(int row, int col)
{
    // 40 % for plus cards up to 70 % for specials, rounded down.
    return qint32(CardPrice(row, col)) * (4 + (row - 1)) / 10;
}

// ---------------------------------------------------------------- access

qint32 CardScreenModel::credits() const { return Game && Game->CreditsRef ? Game->CreditsRef->Value : 0; }
QString CardScreenModel::mode() const { return Game ? Game->Mode : QString(); }

qint16 CardScreenModel::countOf(int r, int c) const
{
    if (!Game || !Game->CardsRef || !CellExists(r, c))
        return 0;
    return std::max<qint16>(0, Game->CardsRef->Value(r, c));
}

void CardScreenModel::setCount(int r, int c, qint16 v)
{
    if (Game && Game->CardsRef)
        Game->CardsRef->setValue(r, c, v);
    cell(r, c).count = v;
}

bool CardScreenModel::alive() { return !m_view || m_view->stillShowing(); }

void CardScreenModel::syncLabels()
{
    m_s.credits = QString::number(credits());
    const qint32 w = Game ? Game->Wager : -1;
    m_s.wager = w < 0 ? QStringLiteral("none") : QString::number(w);
}

void CardScreenModel::changed()
{
    syncLabels();
    if (m_view)
        m_view->refresh();
}

void CardScreenModel::leave(const QString& screen)
{
    m_finished = true;
    if (m_view)
        m_view->openScreen(screen);
}

// ---------------------------------------------------------------- lifecycle

void CardScreenModel::load()
{
    if (!Game)
        return;
    m_deckCount = 0;
    for (int k = 1; k <= 10; ++k) {
        const QString code = Game->DeckRef ? Game->DeckRef->Value(k) : QStringLiteral("0");
        int r, c;
        // "0" and anything without a collection cell is an empty slot.
        const bool filled = CardToIndex(code, r, c);
        m_s.deck[k - 1] = filled ? code : QString();
        if (filled)
            ++m_deckCount;
    }
    if (isArcadePool(Game->Mode) && Game->CardsRef) {
        Game->CardsRef->Fill(10);
        for (const QString& code : m_s.deck) {
            int r, c;
            if (CardToIndex(code, r, c))
                Game->CardsRef->setValue(r, c, qint16(std::max(0, Game->CardsRef->Value(r, c) - 1)));
        }
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c) {
            Cell& x = cell(r, c);
            x = Cell {};
            if (CellExists(r, c))
                x.count = countOf(r, c);
        }
    refreshOwnedCards(false);
    m_s.showCounts = true;
    syncLabels();
}

void CardScreenModel::activate()
{
    if (!Game)
        return;
    const QString m = Game->Mode;
    Game->Wager = -1;
    m_tradeMode = kNull;
    m_finished = false;
    m_s.wagerVisible = m_s.wagerLabelsVisible = true;
    m_s.titlebarEnabled = true;
    if (m == u"Arcade")
        m_s.title = QStringLiteral("Arcade Match: Select Cards");
    else if (m == u"Campaign")
        m_s.title = QStringLiteral("Campaign Match: Select Cards");
    else if (m == u"Deck Config")
        m_s.title = QStringLiteral("Deck View (No Match)");
    else if (m == u"Network")
        m_s.title = QStringLiteral("Network Match: Select Cards");
    else if (m == u"Network_Arcade")
        m_s.title = QStringLiteral("Network Arcade Match: Select Cards");
    if (m == u"Deck Config") {
        m_tradeMode = kDeck;
        m_s.wagerVisible = m_s.wagerLabelsVisible = false;
        m_s.continueCaption = QStringLiteral("ok");
    } else if (m == u"Network_Arcade") {
        m_s.wagerVisible = m_s.wagerLabelsVisible = false;
        Game->Wager = 0;
        m_tradeMode = kDeck;
    }
    const bool deckConfig = m == u"Deck Config";
    const bool full = m_deckCount == 10;
    m_s.cmdDeck = {deckConfig, false};
    m_s.cmdBuy = {deckConfig, deckConfig && full};
    m_s.cmdSell = {deckConfig, deckConfig && full};
    // Continue only with a whole deck, whatever the game type.
    m_s.cmdContinue = {true, (deckConfig || m == u"Network_Arcade") && full};
    m_s.cmdTrade = {true, false};
    m_s.tradeFrameVisible = false;

    if (!Game->CreditsRef)
        Game->CreditsRef = std::make_shared<clsLong>();
    if (!Game->DeckRef)
        Game->DeckRef = std::make_shared<clsDeckArray>();
    if (!Game->CardsRef)
        Game->CardsRef = std::make_shared<clsCardArray>();
    WorkCredits = std::make_shared<clsLong>(Game->CreditsRef->Value);
    WorkDeck = std::make_shared<clsDeckArray>();
    WorkDeck->CopyArray(*Game->DeckRef);
    WorkCards = std::make_shared<clsCardArray>();
    WorkCards->CopyArray(*Game->CardsRef);
    Game->CreditsRef = WorkCredits;
    Game->DeckRef = WorkDeck;
    Game->CardsRef = WorkCards;
    // The working deck holds what the slots show: an unreadable slot is empty.
    for (int k = 1; k <= 10; ++k)
        if (m_s.deck[k - 1].isEmpty())
            WorkDeck->setValue(k, QStringLiteral("0"));

    if (isNetwork(m) && g_net)
        g_net->opened(*this);
    changed();
}

// ---------------------------------------------------------------- wager

qint64 CardScreenModel::creditsShortcut() const
{
    if (!Game)
        return 0;
    const qint64 c = credits();
    if (Game->Mode == u"Arcade")
        return c;
    if (Game->Mode == u"Network" && g_net && g_net->wagerLimit() != -1)
        return std::min<qint64>(c, g_net->wagerLimit());
    return std::min<qint64>(c, Game->MaxWager);
}

qint64 CardScreenModel::infoShortcut() const
{
    if (!Game)
        return 0;
    const qint64 c = credits();
    if (Game->Mode == u"Arcade" && Player)
        return std::max<qint64>(0, std::min<qint64>(c, qint64(Player->Arcade_Best) - c));
    return std::min<qint64>(c, Game->MaxWager);
}

CardScreenModel::Info CardScreenModel::wagerInfo() const
{
    Info i;
    if (!Game)
        return i;
    if (Game->Mode == u"Arcade") {
        const qint32 best = Player ? Player->Arcade_Best : 0;
        i.change = true;
        i.text = QStringLiteral("Highscore: ") + QString::number(best);
        i.highlight = credits() > best;
    } else if (Game->Mode == u"Campaign") {
        i.change = true;
        i.text = QStringLiteral("Min Wager: ") + QString::number(Game->MinWager) + QStringLiteral(", Max Wager: ")
            + QString::number(Game->MaxWager);
    } else if (Game->Mode == u"Network") {
        i.change = true;
        i.visible = false;
    }
    return i;
}

bool CardScreenModel::wagerClick(const QString& boxText, const QString& buttonCaption)
{
    if (m_finished || m_busy || !Game || !m_s.wagerVisible || Game->Wager != -1)
        return false;
    const QString t = boxText.trimmed();
    // Credits reach ten digits; anything up to 18 still parses exactly.
    if (!IsDigitsOnly(t) || t.size() > 18)
        return false;
    const qint64 amount = t.toLongLong();
    const QString plain = QString::number(amount);
    const QString m = Game->Mode;
    const qint64 c = credits();
    // The panel's own rule, again at the moment of the commit.
    if (amount > c || amount < Game->MinWager || amount > Game->MaxWager || (amount == 0 && m == u"Arcade"))
        return false;

    if (m == u"Campaign" && Game->CardsRef && SumArray2D(Game->CardsRef->getValue()) == 0 && amount == c) {
        m_busy = true;
        const bool yes = !m_view
            || m_view->askYesNo(QStringLiteral("If you lose this match your campaign will be over! Are you sure?"),
                                QStringLiteral("Ostravel: Wager warning"), false);
        m_busy = false;
        if (!yes || !alive() || m_finished || Game->Wager != -1 || amount > credits())
            return false;
    }
    const bool accepted = buttonCaption == u"accept";
    if (m == u"Network" && !accepted && g_net) {
        g_net->propose(*this, plain);
        return false;
    }

    if (m_view)
        m_view->sound(QStringLiteral("accept"));
    Game->Wager = qint32(amount);
    AddCredits(*Game->CreditsRef, -amount);
    // A network stake leaves the profile now as well, written below with the
    // provisional disconnect: whichever way this side then leaves the screen
    // (a forfeit, "/disconnect", "/quit", the peer's quit, the link lost),
    // the booking that follows settles it against the profile, not against
    // the working copy that is dropped. Continue copies the working credits,
    // which lost the same stake.
    if (m == u"Network" && Player && Player->Credits_MP && Player->Credits_MP != Game->CreditsRef)
        AddCredits(*Player->Credits_MP, -amount);
    if (m == u"Campaign" || m == u"Network") {
        if (m == u"Network" && g_net)
            g_net->committed(*this, accepted);
        showShopButtons();
        if (Player) {
            if (m == u"Campaign")
                AddSaturating(*Player->Losses, 1);
            else
                AddSaturating(Player->Disconnects, 1);
        }
        m_busy = true;
        if (m_view)
            m_view->savePlayer();
        m_busy = false;
        if (!alive())
            return true;
    }
    m_tradeMode = setMode(kDeck);
    if (m != u"Arcade") {
        m_s.cmdDeck.visible = m_s.cmdBuy.visible = m_s.cmdSell.visible = true;
    }
    m_s.wagerVisible = false;
    changed();
    return true;
}

void CardScreenModel::endClick()
{
    if (m_finished || m_busy || !Game)
        return;
    const QString m = Game->Mode;
    if (m == u"Arcade") {
        if (Player && credits() > Player->Arcade_Best) {
            Player->Arcade_Best = credits();
            m_busy = true;
            if (m_view)
                m_view->savePlayer();
            m_busy = false;
            if (!alive())
                return;
        }
        leave(QStringLiteral("frmMenu"));
    } else if (m == u"Campaign" || m == u"Deck Config") {
        leave(QStringLiteral("frmCampaign"));
    } else if (isNetwork(m)) {
        if (g_net)
            g_net->back(*this);
        leave(QStringLiteral("frmNetwork"));
    } else {
        leave(QStringLiteral("frmMenu"));
    }
}

void CardScreenModel::quitClick()
{
    if (m_finished || m_busy || !Game)
        return;
    const QString m = Game->Mode;
    if (Game->Wager == -1 || (m == u"Network_Arcade" && Game->Wager == 0)) {
        m_s.titlebarEnabled = false;
        changed();
        if (m_view)
            m_view->sound(QStringLiteral("click"));
        endClick();
        return;
    }
    m_busy = true;
    const bool yes = !m_view
        || m_view->askYesNo(QStringLiteral("Are you sure you wish to forfeit this match?"),
                            QStringLiteral("Ostravel: Forfeit Match"), true);
    m_busy = false;
    if (!yes || !alive() || m_finished)
        return;
    if (m_view)
        m_view->sound(QStringLiteral("losematch"));
    if (m == u"Arcade") {
        // The stake stays taken from the arcade credits.
        m_finished = true;
        if (m_view)
            m_view->reloadLater();
    } else if (isNetwork(m)) {
        if (g_net)
            g_net->forfeit(*this);
        leave(QString());
    } else {
        endClick();
    }
}

// ---------------------------------------------------------------- grid, deck

void CardScreenModel::refreshOwnedCards(bool sell)
{
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c) {
            if (!CellExists(r, c))
                continue;
            Cell& x = cell(r, c);
            x.visible = x.enabled = x.count > 0;
        }
    if (!sell)
        return;
    for (const QString& code : m_s.deck) {
        int r, c;
        if (CardToIndex(code, r, c) && cell(r, c).count == 0) {
            cell(r, c).visible = true;
            cell(r, c).enabled = false;
        }
    }
}

void CardScreenModel::refreshBuyCell(int r, int c)
{
    const qint32 p = CardPrice(r, c);
    Cell& x = cell(r, c);
    x.visible = x.enabled = p > 0 && p <= credits();
}

void CardScreenModel::refreshBuyCards()
{
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c)
            if (CellExists(r, c))
                refreshBuyCell(r, c);
}

void CardScreenModel::adjustCardCount(const QString& code, int delta)
{
    int r, c;
    if (!CardToIndex(code, r, c))
        return;
    setCount(r, c, Saturate16(std::clamp<qint64>(qint64(countOf(r, c)) + delta, 0, CountCap)));
    Cell& x = cell(r, c);
    if (!x.enabled)
        x.enabled = true;
    if (delta == 1 && !x.visible)
        x.visible = true;
    // Buy mode shows what the credits can pay for, nothing else.
    if (m_tradeMode == kBuy)
        refreshBuyCell(r, c);
}

void CardScreenModel::addCardToDeck(const QString& code)
{
    int r, c;
    if (!CardToIndex(code, r, c) || countOf(r, c) < 1)
        return;
    const auto it = std::find(m_s.deck.begin(), m_s.deck.end(), QString());
    if (it == m_s.deck.end())
        return;
    const int slot = int(it - m_s.deck.begin()) + 1;
    *it = code;
    Game->DeckRef->setValue(slot, code);
    ++m_deckCount;
    if (m_deckCount == 10)
        m_tradeMode = setMode(m_tradeMode);
    setCount(r, c, qint16(countOf(r, c) - 1));
    if (cell(r, c).count == 0)
        cell(r, c).enabled = false;
    if (m_view)
        m_view->sound(QStringLiteral("draw"));
}

void CardScreenModel::deckClick(int slot)
{
    if (m_finished || m_busy || !Game || m_s.wagerVisible || slot < 1 || slot > 10)
        return;
    const QString code = m_s.deck[slot - 1];
    int r, c;
    if (!CardToIndex(code, r, c))
        return;
    // A full count would lose the copy: it stays in the deck.
    if (countOf(r, c) >= CountCap)
        return;
    adjustCardCount(code, +1);
    m_s.deck[slot - 1].clear();
    Game->DeckRef->setValue(slot, QStringLiteral("0"));
    --m_deckCount;
    m_s.cmdContinue.enabled = m_s.cmdBuy.enabled = m_s.cmdSell.enabled = false;
    changed();
}

void CardScreenModel::clearSelection()
{
    m_s.tradeCard.clear();
    m_s.cost = m_s.amount = QStringLiteral("?");
    m_s.costTag = 0;
    m_s.cmdTrade.enabled = false;
}

void CardScreenModel::selectCard(const QString& code)
{
    if (m_finished || m_busy || !Game)
        return;
    int r, c;
    if (!CardToIndex(code, r, c) || !cell(r, c).visible || !cell(r, c).enabled)
        return;
    const QString cellCode = CollectionCode(r, c);
    if (m_tradeMode == kNull || (m_tradeMode == kDeck && m_deckCount == 10))
        return;
    if (m_tradeMode == kDeck) {
        addCardToDeck(cellCode);
    } else if (m_tradeMode == kBuy || m_tradeMode == kSell) {
        m_s.tradeCard = cellCode;
        m_s.cmdTrade.enabled = true;
        const bool sell = m_tradeMode == kSell;
        const qint32 v = sell ? SellValue(r, c) : CardPrice(r, c);
        m_s.cost = QString::number(v);
        m_s.costTag = sell ? v : 0;
        int inDeck = 0;
        for (const QString& d : m_s.deck) {
            int dr, dc;
            if (CardToIndex(d, dr, dc) && dr == r && dc == c)
                ++inDeck;
        }
        m_s.amount = QString::number(inDeck + countOf(r, c));
    } else {
        return;
    }
    changed();
}

QString CardScreenModel::setMode(const QString& mode)
{
    const bool full = m_deckCount == 10;
    if (mode == kDeck) {
        m_s.showCounts = true;
        refreshOwnedCards(false);
        m_s.cmdDeck.enabled = false;
        m_s.cmdBuy.enabled = m_s.cmdSell.enabled = full;
        m_s.tradeFrameVisible = false;
        m_s.cmdContinue.enabled = full;
    } else if (mode == kBuy || mode == kSell) {
        const bool sell = mode == kSell;
        m_tradeMode = mode;
        m_s.showCounts = sell;
        if (sell)
            refreshOwnedCards(true);
        else
            refreshBuyCards();
        m_s.tradeCaption = sell ? QStringLiteral("sell") : QStringLiteral("buy");
        m_s.amountHeader = sell ? QStringLiteral("# Left:") : QStringLiteral("# Owned:");
        m_s.buyOrSell = sell ? QStringLiteral("Value:") : QStringLiteral("Cost:");
        clearSelection();
        m_s.cmdDeck.enabled = true;
        m_s.cmdBuy.enabled = sell;
        m_s.cmdSell.enabled = !sell;
        m_s.tradeFrameVisible = true;
        m_s.cmdContinue.enabled = false;
    } else {
        return mode;
    }
    m_tradeMode = mode;
    changed();
    return mode;
}

void CardScreenModel::showShopButtons()
{
    m_s.cmdDeck.visible = m_s.cmdBuy.visible = m_s.cmdSell.visible = true;
    syncLabels();
}

void CardScreenModel::trade()
{
    if (m_finished || m_busy || !Game || !m_s.cmdTrade.enabled)
        return;
    int r, c;
    const bool known = CardToIndex(m_s.tradeCard, r, c);
    m_s.cmdTrade.enabled = false;
    if (known && m_tradeMode == kBuy) {
        // Checked now, not when the card was selected.
        const qint32 price = CardPrice(r, c);
        if (price > 0 && price <= credits() && countOf(r, c) < CountCap) {
            AddCredits(*Game->CreditsRef, -qint64(price));
            adjustCardCount(m_s.tradeCard, +1);
        }
        refreshBuyCards();
    } else if (known && m_tradeMode == kSell) {
        const qint32 value = SellValue(r, c);
        if (countOf(r, c) > 0 && qint64(credits()) + value <= CreditCap) {
            AddCredits(*Game->CreditsRef, value);
            adjustCardCount(m_s.tradeCard, -1);
        }
        refreshOwnedCards(true);
    }
    clearSelection();
    changed();
}

void CardScreenModel::continueClick()
{
    if (m_finished || m_busy || !Game || !m_s.cmdContinue.enabled || m_tradeMode != kDeck || m_deckCount != 10)
        return;
    m_finished = true;
    m_s.titlebarEnabled = false;
    m_s.cmdContinue.enabled = false;
    changed();
    const QString m = Game->Mode;
    if (m == u"Arcade") {
        if (Player) {
            Player->ArcadeDeck->CopyArray(*Game->DeckRef);
            Game->DeckRef = Player->ArcadeDeck;
        }
    } else if (Player && (m == u"Campaign" || m == u"Deck Config" || m == u"Network")) {
        const bool net = m == u"Network";
        LongRef credits = net ? Player->Credits_MP : Player->Credits;
        DeckArrayRef deck = net ? Player->Deck_MP : Player->Deck;
        CardArrayRef cards = net ? Player->Cards_MP : Player->Cards;
        credits->Value = Game->CreditsRef->Value;
        deck->CopyArray(*Game->DeckRef);
        cards->CopyArray(*Game->CardsRef);
        Game->CreditsRef = credits;
        Game->DeckRef = deck;
        Game->CardsRef = cards;
        if (net && g_net)
            g_net->setWagerLimit(Game->Wager);
    }
    if (isNetwork(m) && g_net)
        g_net->ready(*this);
    m_busy = true;
    if (m_view)
        m_view->savePlayer();
    m_busy = false;
    if (!alive())
        return;
    if (m == u"Deck Config") {
        if (m_view)
            m_view->openScreen(QStringLiteral("frmCampaign"));
        return;
    }
    YourDeck();
    LoadOpponentCards();
    if (m_view)
        m_view->openScreen(QStringLiteral("frmGame"));
}

bool CardScreenModel::keyDown(int vk)
{
    if (m_finished || m_busy)
        return false;
    switch (vk) {
    case 13:
        if (!m_s.cmdContinue.enabled)
            return false;
        if (m_view)
            m_view->sound(QStringLiteral("click"));
        continueClick();
        return true;
    case 49:
    case 50:
    case 51: {
        const Button& b = vk == 49 ? m_s.cmdDeck : vk == 50 ? m_s.cmdBuy : m_s.cmdSell;
        if (!b.enabled || !b.visible)
            return false;
        if (m_view)
            m_view->sound(QStringLiteral("panel"));
        setMode(vk == 49 ? kDeck : vk == 50 ? kBuy : kSell);
        return true;
    }
    case 32:
        if (!m_s.cmdTrade.enabled || !m_s.tradeFrameVisible)
            return false;
        if (m_view)
            m_view->sound(QStringLiteral("buy"));
        trade();
        return true;
    default:
        return false;
    }
}
