#pragma once
// The card screen without widgets: the wager commit, the side-deck editor,
// the collection grid and the shop, all on working copies of the credits,
// the deck and the collection that Continue commits into the holders of the
// game type. The form (frmCards) mirrors state() after every change and
// answers the view hooks (sounds, questions, the player-file write, the next
// screen).
//
// Money rules the screen keeps whatever the clicks: a trade is checked again
// at the moment it happens (price within the credits in use, a copy outside
// the deck to sell, counts up to 32767, credits up to the cap); codes
// without a collection cell never index the grid; a "0" deck slot is empty;
// the wager, the trade and Continue act once per press.
#include "data/CardContainers.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class CardScreenModel;

// The working copies of the screen now open (program-wide).
extern LongRef WorkCredits;
extern DeckArrayRef WorkDeck;
extern CardArrayRef WorkCards;

// What the form does for the model.
class CardScreenView {
public:
    virtual ~CardScreenView() = default;
    // Shows the model's state() again.
    virtual void refresh() = 0;
    virtual void sound(const QString& name) = 0;
    // A Yes/No question; true on Yes.
    virtual bool askYesNo(const QString& text, const QString& title, bool exclamation) = 0;
    // Writes the player file; true when the write failed.
    virtual bool savePlayer() = 0;
    // False once the screen was unloaded or is no longer the one showing
    // (checked after every box and write).
    virtual bool stillShowing() = 0;
    // Leaves for the screen of that name; the card screen unloads.
    virtual void openScreen(const QString& name) = 0;
    // Leaves after an arcade forfeit: unload, then a fresh card screen on the
    // same game record a moment later.
    virtual void reloadLater() = 0;
};

// Network play plugs in here (installed by the network layer; without it the
// network game types behave as their local parts).
class CardScreenNet {
public:
    virtual ~CardScreenNet() = default;
    // Activation in "Network" / "Network_Arcade": the proposal state of the
    // wager panel, the ready wait, "[Play]", NetForm and the chat mirror.
    virtual void opened(CardScreenModel& screen) = 0;
    // A wager button press in "Network" before any commit whose caption is
    // not "accept": sends the proposal. The model has played nothing.
    virtual void propose(CardScreenModel& screen, const QString& amount) = 0;
    // The commit in "Network"; accepted: this side accepted the peer's offer.
    virtual void committed(CardScreenModel& screen, bool accepted) = 0;
    // Continue in a network game type: the ready chat lines.
    virtual void ready(CardScreenModel& screen) = 0;
    // The end button in a network game type: "[Back]".
    virtual void back(CardScreenModel& screen) = 0;
    // A forfeit on this screen in a network game type ("/disconnect").
    virtual void forfeit(CardScreenModel& screen) = 0;
    // The agreed limit of the last match (-1: none).
    virtual qint32 wagerLimit() const = 0;
    virtual void setWagerLimit(qint32 limit) = 0;
};

class CardScreenModel {
public:
    struct Cell {
        qint16 count = 0;
        bool visible = false;
        bool enabled = true;
    };
    struct Button {
        bool visible = true;
        bool enabled = false;
    };
    struct State {
        QString title;
        bool titlebarEnabled = true;
        bool wagerVisible = true;       // the wager panel
        bool wagerLabelsVisible = true; // "Match Wager" and its value
        QString credits;                // lblCredits
        QString wager;                  // lblWager
        Button cmdDeck, cmdBuy, cmdSell, cmdContinue, cmdTrade;
        QString continueCaption = QStringLiteral("continue");
        QString tradeCaption = QStringLiteral("buy");
        bool tradeFrameVisible = false;
        QString tradeCard; // the selected card; empty: none
        QString cost = QStringLiteral("?");
        qint32 costTag = 0; // the sell value while selling
        QString amount = QStringLiteral("?");
        QString amountHeader = QStringLiteral("# Left:");
        QString buyOrSell = QStringLiteral("Cost:");
        bool showCounts = true;
        std::array<std::array<Cell, 6>, 4> grid {}; // [row-1][col-1]
        std::array<QString, 10> deck {};           // face codes, "" empty
    };

    explicit CardScreenModel(CardScreenView* view = nullptr) : m_view(view) {}
    void setView(CardScreenView* view) { m_view = view; }
    static void SetNet(CardScreenNet* net);
    static CardScreenNet* Net();

    // ---- tables ------------------------------------------------------------
    // The collection cell of a code; false (row = col = 0) for codes without
    // one ("no5", "fm3", "ps9", "ms-3", "s699").
    static bool CardToIndex(const QString& code, int& row, int& col);
    // Left (axis 1) or top (axis 2) of a grid card in the panel of style zI;
    // nothing for any other axis.
    static std::optional<double> GetCardCoord(int zI, int axis, int row, int col);
    static int GridLeft(int zI, int row, int col);
    static int GridTop(int zI, int row, int col);
    static int DeckLeft(int zI, int slot);
    static int DeckTop(int zI, int slot);
    static bool CellExists(int row, int col) { return row >= 1 && row <= 4 && col >= 1 && col <= (row == 4 ? 5 : 6); }
    static qint16 CardPrice(int row, int col);
    static qint32 SellValue(int row, int col);
    static constexpr qint16 CountCap = 32767;

    // ---- lifecycle ---------------------------------------------------------
    // Form_Load's share: the deck slots (and the arcade pool), the grid.
    void load();
    // Form_Activate: wager reset, the game type, the working copies.
    void activate();

    // ---- the wager (LoadWagerValues and the panel's events) ----------------
    qint64 creditsShortcut() const; // the largest amount allowed
    qint64 infoShortcut() const;    // the information line's amount
    struct Info {
        bool change = false; // false: leave the line as it is
        bool visible = true;
        QString text;
        bool highlight = false; // red and bold
    };
    Info wagerInfo() const;
    // The wager button (or Enter in its box, or the peer's acceptance) with
    // the box's text and the button's caption. True when a wager was
    // committed now.
    bool wagerClick(const QString& boxText, const QString& buttonCaption);
    void endClick();
    void quitClick();

    // ---- the deck, the grid and the shop -----------------------------------
    void selectCard(const QString& code);
    void deckClick(int slot);
    QString setMode(const QString& mode);
    void cmdDeck_Click() { setMode(QStringLiteral("Deck")); }
    void cmdBuy_Click() { setMode(QStringLiteral("Buy")); }
    void cmdSell_Click() { setMode(QStringLiteral("Sell")); }
    void trade();
    void continueClick();
    // Form_KeyDown: Enter, "1", "2", "3", Space. True when a key acted.
    bool keyDown(int vk);

    // ---- reading ------------------------------------------------------------
    const State& state() const { return m_s; }
    const QString& tradeMode() const { return m_tradeMode; }
    int deckCount() const { return m_deckCount; }
    qint32 credits() const;
    QString mode() const;
    bool finished() const { return m_finished; }

private:
    Cell& cell(int r, int c) { return m_s.grid[r - 1][c - 1]; }
    qint16 countOf(int r, int c) const;
    void setCount(int r, int c, qint16 v);
    void adjustCardCount(const QString& code, int delta);
    void addCardToDeck(const QString& code);
    void refreshOwnedCards(bool sell);
    void refreshBuyCards();
    void refreshBuyCell(int r, int c);
    void showShopButtons();
    void clearSelection();
    void syncLabels();
    void changed();
    bool alive();
    void leave(const QString& screen);

    CardScreenView* m_view = nullptr;
    State m_s;
    QString m_tradeMode = QStringLiteral("Null");
    int m_deckCount = 0;
    bool m_finished = false; // left, or leaving: nothing acts any more
    bool m_busy = false;     // a box or write of a handler is open
};
