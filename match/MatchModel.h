#pragma once
// The rules of one match, without widgets: both table rows, both hands,
// totals, stand flags, set marks, the main deck's draw counts, the sequencer
// state `turn` and who starts; card play, the set judge, the automatic
// stands, the match end at three marks, the computer's turn and the
// operations the computer strategies act through.
//
// The game table form drives it and mirrors it:
//  - it implements MatchView (all hooks default to nothing) to learn what to
//    show, which sound to play, when to pause, when to arm its one-shot
//    sequencer timer and which protocol line to send;
//  - its timer handler calls sequencerStep(); its buttons call
//    playerEndTurn(), playerStand(), playerPlayCard(), toggleSign(),
//    toggleOneTwo(), playerForfeit() (after the forfeit question); the
//    network dispatcher calls DeductDrawCard(), LoadNextCard(), PlayCard(),
//    OppStand(), AI_EndTurn(), OppForfeit().
//
// Every operation that the rules describe with a timed pause calls
// MatchView::pause() at that point and, when it returns, stops if the match
// was decided meanwhile (forfeit or booking) or the view said so. The model
// never reads the clock and never blocks; a headless driver (tests, the
// simulator) simply loops: while (armed) { armed = false; sequencerStep(); }.
//
// Indexes are 1-based as on the table: row cards 1..rowCount(), hand slots 1..4.
// Side arguments: opp = false for the player, true for the opponent.
#include "match/AITable.h"
#include "match/Card.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsAIStrategy;

namespace match {

// Sequencer states (`turn`).
enum Turn : std::uint8_t {
    TurnIdle = 0,
    TurnYours = 1,
    TurnOpp = 2,
    TurnTie = 10,
    TurnOppWins = 11,
    TurnYouWin = 12,
};

// What the table shows and does around the rules. Every hook has an empty
// default, so a view implements only what it mirrors.
class MatchView {
public:
    virtual ~MatchView() = default;

    // The one-shot sequencer timer (50 ms): armed or disarmed.
    virtual void armTimer(bool on) { (void)on; }
    // A timed pause of ms milliseconds that keeps the event loop running.
    // Return false when the step must stop (the table is gone).
    virtual bool pause(int ms) { (void)ms; return true; }
    virtual void sound(const char* name) { (void)name; }

    // A card was laid as card n of a side's row; the side's total changed.
    virtual void cardLaid(bool opp, int n) { (void)opp; (void)n; }
    // An inverter rewrote codes of cards already on the row.
    virtual void rowRewritten(bool opp) { (void)opp; }
    // A row is greyed (a stand, the set judged).
    virtual void rowDisabled(bool opp) { (void)opp; }
    // A new set: both rows emptied, both totals "0", the banner's button
    // caption back to "continue".
    virtual void tableCleared() {}

    // Turn lights: the player's and the opponent's, as they are now.
    virtual void lights(bool yours, bool opps) { (void)yours; (void)opps; }
    // End Turn, Stand and Forfeit enabled or disabled.
    virtual void buttonsEnabled(bool en) { (void)en; }
    // The player's hand cards enabled or disabled.
    virtual void handEnabled(bool en) { (void)en; }
    // A hand card leaves the hand, just before it is laid: hide it (for the
    // player with its toggles; the player's slot is already empty, the
    // computer's becomes "00" once the card is laid).
    virtual void handCardPlayed(bool opp, int slot) { (void)opp; (void)slot; }
    // A player's hand card changed its code (sign or 1-or-2 toggle).
    virtual void handCardChanged(int slot) { (void)slot; }
    // A computer's hand slot changed its code (rewritten by a search, set by
    // the strategy, or played): mirror it into the game record's hand.
    virtual void compCardChanged(int slot) { (void)slot; }

    // A set mark was added to a side (marks(opp) is the new count).
    virtual void markAdded(bool opp) { (void)opp; }
    // Result banner: its text; then shown (and the sequencer is idle).
    virtual void bannerText(const QString& text) { (void)text; }
    virtual void showBanner() {}
    // A new set starts: the banner is hidden and its button enabled.
    virtual void hideBanner() {}
    // A forfeit locked the table: title bar, buttons, lights, hand, rows,
    // card pulse and toggles all disabled.
    virtual void forfeitLock() {}
    // The match is decided: book it (once). The game table calls
    // SaveWin / SaveLoss here.
    virtual void bookResult(bool won) { (void)won; }

    // Network matches only: lines for the peer.
    virtual void netCard(const Card& drawn) { (void)drawn; }         // "[Card]"
    virtual void netHand(int slot, const Card& code) { (void)slot; (void)code; } // "[Hand]"
    virtual void netStand() {}                                       // "[Stnd]"
    virtual void netTurn() {}                                        // "[Turn]" (and its resend timer)
    virtual void netForfeit() {}                                     // "[Forf]"
};

// How a match is played: from the options and the game type.
struct MatchSettings {
    bool network = false;  // "Network" or "Network_Arcade"
    bool isHost = false;   // network: this side chooses who starts
    std::uint8_t turnMode = 2; // TurnMode_Opt
    bool autoTurn = false; // AutoTurn_Opt
    int zI = 0;            // interface style index, 0 "Q1", 1 "Q2"
    int gameSpeed = 1;     // GameSpeed_Opt

    // (GameSpeed_Opt - 1) * 60.
    int speedStep() const { return (gameSpeed - 1) * 60; }
    // Pause at every turn start: 380 / 210 less the speed step, 210 in a
    // network match.
    int turnDelay() const;
};

// Pause lengths in milliseconds (whole milliseconds at least as long as the
// real-valued durations of the pacing table).
struct Pacing {
    static int turnStart(const MatchSettings& s) { return s.turnDelay(); }
    static int computerMove(const MatchSettings& s) { return 250 - s.speedStep() / 2; }
    static int autoEndTurn(const MatchSettings& s);
    static int setJudged(const MatchSettings& s) { return s.turnDelay() * 2 / 3; }
    static int newSet(const MatchSettings& s) { return 350 - s.speedStep() / 2; }
    static constexpr int handCardAutoStand = 125;
    static constexpr int computerCard = 175;
};

// What the judge needs of a finished set.
struct SetSnapshot {
    int yourTotal = 0, oppTotal = 0;
    int yourCount = 0, oppCount = 0;
    bool yourLastTiebreaker = false, oppLastTiebreaker = false;
};

class MatchModel final : public AITable {
public:
    static constexpr int MaxRow = 9;

    MatchModel();
    ~MatchModel() override;
    MatchModel(const MatchModel&) = delete;
    MatchModel& operator=(const MatchModel&) = delete;

    // ---- set-up (before the first set) ---------------------------------
    void setView(MatchView* view); // not owned; nullptr: no view
    void setSettings(const MatchSettings& s) { m_set = s; }
    const MatchSettings& settings() const { return m_set; }
    // The computer strategy (the game record's); not owned. Without one the
    // standard strategy plays.
    void setStrategy(clsAIStrategy* ai)
    {
        m_aiOwner.reset();
        m_ai = ai;
    }
    // Shares the strategy, so a game record dropped while the table still
    // runs cannot leave the computer's turn calling freed memory.
    void setStrategy(std::shared_ptr<clsAIStrategy> ai)
    {
        m_aiOwner = std::move(ai);
        m_ai = m_aiOwner.get();
    }
    // The two hands, slots 1..4 (index 0 unused): the player's as dealt, the
    // computer's as sorted. Codes are taken as they stand.
    void setHands(const std::array<Card, 5>& yours, const std::array<Card, 5>& comp);
    void setHandCard(bool opp, int slot, const Card& card);
    // A fresh match: no marks, rows empty, not decided (the hands stay).
    void newMatch();
    // Positions set up directly (tests, simulations): stand flags and marks.
    void setStands(bool yours, bool opps) { m_youStand = yours; m_oppStand = opps; }
    void setMarks(int yours, int opps) { m_marks = {yours, opps}; }

    // ---- state ----------------------------------------------------------
    int rowCount(bool opp) const { return m_count[opp]; }
    const Card& rowCard(bool opp, int n) const { return m_row[opp][n]; }
    QString rowCode(bool opp, int n) const { return m_row[opp][n].code(); }
    int total(bool opp) const { return m_total[opp]; }
    // Hand slot 1..4: the player's ("" once played), the computer's ("00" once played).
    const Card& handCard(bool opp, int slot) const { return opp ? m_comp[slot] : m_hand[slot]; }
    QString handCode(bool opp, int slot) const { return handCard(opp, slot).code(); }
    bool youStand() const { return m_youStand; }
    bool oppStand() const { return m_oppStand; }
    bool autoStand() const { return m_autoStand; }
    int marks(bool opp) const { return m_marks[opp]; }
    std::uint8_t drawCount(int v) const { return m_drawCount[v]; } // v 1..10
    std::uint8_t turn() const { return m_turn; }
    bool youStart() const { return m_youStart; }
    // The joining side of a network match takes the host's choice ("[WhoS]").
    void setYouStart(bool v) { m_youStart = v; }
    bool forfeited() const { return m_forfeited; }
    // The result is booked (or being booked); nothing more happens.
    bool decided() const { return m_decided; }
    bool rowGreyed(bool opp) const { return m_greyed[opp]; }
    // Network play: the peer holds the turn and may move now. Set when we
    // hand the turn over (or when the peer begins a set), cleared when its
    // end of turn is acted on, at every set result and at a forfeit.
    bool peerMayMove() const { return m_peerMayMove; }
    // The peer has announced its draw in this turn.
    bool peerDrew() const { return m_peerDrew; }
    // Sets begun in this match (Reset calls); 0 while the table still
    // waits for the first one.
    int setsBegun() const { return m_setsBegun; }
    bool lightOn(bool opp) const { return m_light[opp]; }
    // The player's buttons (End Turn, Stand, Forfeit) are live.
    bool playerMayAct() const { return m_acting; }
    // A hand slot can be played now: the player's turn, no hand card played
    // in it yet, the slot not empty.
    bool handCardPlayable(int slot) const;
    // Which toggles show beside a hand card: the sign toggle for "fp", "fm",
    // "s1", "s5"; the 1-or-2 toggle for "s5".
    bool showsSignToggle(int slot) const;
    bool showsOneTwoToggle(int slot) const;

    // ---- the match ------------------------------------------------------
    // Who begins the first set, chosen on a local table and by a network
    // host: a fair coin (network, TurnMode 0 or 2), the player (TurnMode 1).
    bool ChooseStarter();
    // A new set: flags, totals, draw counts and rows cleared, the new-set
    // pause, then `turn` for the starter (which alternates in network play
    // and with TurnMode 2), the banner hidden, the timer armed.
    void Reset();
    // The sequencer timer fired.
    void sequencerStep();

    // ---- the player's actions -----------------------------------------
    // Each does nothing unless the player may act now.
    void playerEndTurn();          // cmdTurn_Click
    void playerStand();            // cmdStand_Click
    bool playerPlayCard(int slot); // ctlYourDeck_DblClick; false if not playable
    // The sign toggle (fp <-> fm keeping the digits, s1 and s5 negate) and
    // the 1-or-2 toggle (s5: 1 <-> 2 keeping the sign). Sound "click".
    void toggleSign(int slot);
    void toggleOneTwo(int slot);
    // The forfeit, after the player confirmed it: the opponent gets marks up
    // to two, then the lost set is handled at once (three marks, booking).
    void playerForfeit();

    // ---- cards and rows ----------------------------------------------
    // A new main-deck card: uniform among the values drawn fewer than four
    // times this set, counted at once. Returns "no1".."no10".
    Card DrawMainCard();
    // Counts a drawn value (1..10; others are ignored).
    void DeductDrawCard(int num);
    // Lays a card as the next card of a side's row and updates its total.
    // A row never holds more than nine cards: a tenth is refused (false).
    bool LoadNextCard(const Card& cc, bool opp);
    // Plays a hand card onto a side's row: an open double ("s299") lays the
    // last card's value again ("s2" & value), an open inverter ("s399",
    // "s499") turns the row's cards of magnitude 2 and 4 (3 and 6) and is laid
    // as "s300" / "s400"; anything else is laid as it stands.
    bool PlayCard(const Card& cardCode, bool opp);
    // The sum of a row's card values.
    int GetTableTotal(bool opp) const;

    // ---- the opponent's side -------------------------------------------
    void OppEndTurn();
    void OppStand();
    // The network peer forfeited: the player gets marks up to two, then the
    // won set is handled at once.
    void OppForfeit();

    // ---- the network peer's moves ----------------------------------------
    // What the peer's lines may do, checked against the table: each returns
    // false and changes nothing when the move is not possible now. A peer
    // moves only in its turn, draws first (once: "no1".."no10", a value
    // drawn fewer than four times, its row under nine cards, not standing),
    // then may play one hand card (a slot not played yet, a code a hand can
    // hold) and stand; its end of turn needs its draw or its stand.
    bool PeerCard(QStringView code);                // "[Card]"
    bool PeerHand(int slot, QStringView code);      // "[Hand]"
    bool PeerStand();                               // "[Stnd]"
    bool PeerEndTurn();                             // "[Turn]"
    bool PeerForfeit();                             // "[Forf]"
    // A code a hand card can hold when it is played: "ps"/"ms"/"fp"/"fm"
    // with 1..6, "s11"/"s1-1", "s51"/"s5-1"/"s52"/"s5-2", "s299", "s399", "s499".
    static bool IsHandPlayCode(QStringView code);
    // A main-deck code "no1".."no10"; its value, or 0.
    static int MainDeckValue(QStringView code);

    // ---- the judge ------------------------------------------------------
    // At a side's end of turn: when both stand or that side holds nine cards,
    // greys both rows, pauses, sets `turn` to the result, arms the timer and
    // returns true.
    bool CheckSetEnd(bool byPlayer, bool nineCards);
    // The nine rules in order: 11 the opponent wins, 12 the player wins, 10 tie.
    static std::uint8_t Judge(const SetSnapshot& s, bool byPlayer);
    SetSnapshot snapshot() const;
    void BustWin();
    void BustLose();

    // ---- the computer's searches, for either side -------------------------
    // The same searches on the player's hand (simulations let a strategy
    // play the player's side, see PlayerSeat); a played slot of the player
    // is empty and never matches.
    std::uint8_t cardCount(bool opp) const;
    std::uint8_t findCard(bool opp, std::int16_t target);
    // findCard on from, from + step, ... to until one finds a card (see
    // AITable::AI_FindFirstCard), without making the searches that fail.
    std::uint8_t findFirstCard(bool opp, int from, int to, int step, std::int16_t& found);
    int findCardType(bool opp, Kind kind) const;
    std::int16_t testInvert(bool opp, std::uint8_t n1, std::uint8_t n2) const;

    // ---- AITable: what the strategies use --------------------------------
    std::uint8_t AI_CardCount() override;
    std::uint8_t AI_FindCard(std::int16_t target) override;
    std::uint8_t AI_FindFirstCard(std::int16_t from, std::int16_t to, int step, std::int16_t& found) override;
    int AI_FindCardType(QStringView cType) override;
    int AI_FindCardType(Kind kind) override;
    std::int16_t AI_TestInvert(std::uint8_t n1, std::uint8_t n2) override;
    void AI_PlayCard(std::uint8_t pos) override;
    void AI_EndTurn() override;
    void AI_Stand() override;
    int oppRowCount() override { return m_count[1]; }
    int oppTotalNow() override { return m_total[1]; }
    Card compCard(int slot) override { return m_comp[slot]; }
    void setCompCard(int slot, const Card& card) override;

private:
    void StartYourTurn();
    void StartOppTurn();
    void endYourTurn();
    void stand();
    void setLights(bool yours, bool opps);
    void addMark(bool opp);
    void lockForfeit();
    bool paused(int ms); // false: stop the step
    bool live() const { return !m_forfeited && !m_decided; }

    MatchView* m_view = nullptr;
    MatchSettings m_set;
    clsAIStrategy* m_ai = nullptr;
    std::shared_ptr<clsAIStrategy> m_aiOwner;

    std::array<std::array<Card, MaxRow + 1>, 2> m_row {}; // element 0: the template (value 0)
    std::array<int, 2> m_count {};
    std::array<int, 2> m_total {};
    std::array<Card, 5> m_hand {};
    std::array<Card, 5> m_comp {};
    std::array<int, 2> m_marks {};
    std::array<bool, 2> m_greyed {};
    std::array<bool, 2> m_light {};
    std::array<std::uint8_t, 11> m_drawCount {};
    int m_usedUp = 0; // values drawn four times this set
    std::uint8_t m_turn = TurnIdle;
    bool m_youStart = true;
    bool m_youStand = false;
    bool m_oppStand = false;
    bool m_autoStand = false;
    bool m_forfeited = false;
    bool m_decided = false;
    bool m_acting = false;       // the player's buttons are live
    bool m_handPlayable = false; // no hand card played this turn yet
    bool m_peerMayMove = false;
    bool m_peerDrew = false;       // this turn
    bool m_peerPlayedHand = false; // this turn
    std::array<bool, 5> m_peerSlotUsed {};
    int m_setsBegun = 0;
    int m_pauseDepth = 0;          // our timed pauses running now
    bool m_peerEndPending = false; // the peer ended its turn during one of them
    void givePeerTurn();
    void endPeerTurn();
    // Acts on a peer's end of turn kept during our pauses, once none runs.
    void settlePeer();
    // Every step the table starts (timer, buttons, new set) settles the
    // peer's kept moves when it returns.
    class StepGuard;
};

} // namespace match
