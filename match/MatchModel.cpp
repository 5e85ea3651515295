/*
 * Plays a match as a chain of steps driven by m_turn: sequencerStep() runs the turn or result it
 * names, and that step sets the next state and arms the timer. The player's buttons or the
 * computer's strategy finish a turn, then CheckSetEnd() either lets it pass on or has Judge() pick
 * the result that BustWin() or BustLose() handles one step later. State kept in pairs is indexed
 * by side, 0 the player and 1 the opponent, while both sides draw from one set of draw counts.
 * paused() lets events run in the middle of a step, so fields must be consistent before it and
 * checked again after it.
 */
#include "match/MatchModel.h"

#include "data/AIStrategy.h"
#include "match/clsAI_Normal.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace match {

namespace {
MatchView g_noView;
// Shared by every model without a strategy of its own, so StartOppTurn() binds it to the acting
// table before each use.
clsAI_Normal g_standardAI; // plays when the game record has no strategy
} // namespace

int MatchSettings::turnDelay() const
{
    if (network)
        return 210;
    // At game speed 3 the step is 120, giving 260 ms for style 0 and 90 ms for style 1.
    return (zI == 1 ? 210 : 380) - speedStep();
}

int Pacing::autoEndTurn(const MatchSettings& s)
{
    // The factor is a single-precision 0.85 (0.85000002...), so the pause
    // ends one millisecond after the whole part.
    const double d = s.turnDelay() * static_cast<double>(0.85f);
    // A delay of 380 gives slightly more than 323 and so 324 ms; 210 gives about 178.5 and so 179
    // ms.
    return static_cast<int>(std::ceil(d));
}

// Settles the peer from the destructor, so the early returns after a stopped pause are covered as
// well. It is not copyable, so one guard settles once.
class MatchModel::StepGuard {
public:
    explicit StepGuard(MatchModel& m) : m_m(m) {}
    ~StepGuard() { m_m.settlePeer(); }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    MatchModel& m_m;
};

MatchModel::MatchModel()
    : m_view(&g_noView)
{
}

MatchModel::~MatchModel() = default;

void MatchModel::setView(MatchView* view)
{
    // m_view is never null after this, which is why the hooks are called without a check.
    m_view = view ? view : &g_noView;
}

void MatchModel::setHands(const std::array<Card, 5>& yours, const std::array<Card, 5>& comp)
{
    m_hand = yours;
    m_comp = comp;
    m_hand[0] = Card();
    m_comp[0] = Card();
}

void MatchModel::setHandCard(bool opp, int slot, const Card& card)
{
    if (slot < 1 || slot > 4)
        return;
    (opp ? m_comp : m_hand)[slot] = card;
}

void MatchModel::newMatch()
{
    // Hands, settings, strategy and m_youStart survive. m_pauseDepth is left alone too, because a
    // paused() still on the stack will count it down itself.
    m_row = {};
    m_count = {};
    m_total = {};
    m_marks = {};
    m_greyed = {};
    m_light = {};
    m_drawCount = {};
    m_usedUp = 0;
    m_turn = TurnIdle;
    m_youStand = m_oppStand = m_autoStand = false;
    m_forfeited = m_decided = false;
    m_acting = m_handPlayable = false;
    m_peerMayMove = m_peerDrew = m_peerPlayedHand = false;
    m_peerSlotUsed = {};
    m_peerEndPending = false;
    m_setsBegun = 0;
}

bool MatchModel::handCardPlayable(int slot) const
{
    return slot >= 1 && slot <= 4 && m_acting && m_handPlayable && live() && !m_hand[slot].isEmpty();
}

bool MatchModel::showsSignToggle(int slot) const
{
    if (slot < 1 || slot > 4)
        return false;
    const Kind k = m_hand[slot].kind;
    return k == Kind::Fp || k == Kind::Fm || k == Kind::S1 || k == Kind::S5;
}

bool MatchModel::showsOneTwoToggle(int slot) const
{
    return slot >= 1 && slot <= 4 && m_hand[slot].kind == Kind::S5;
}

bool MatchModel::paused(int ms)
{
    // The view's pause runs the event loop, so buttons and network lines can re-enter the model
    // here; the depth tells settlePeer() that a step is still waiting. A true result only means
    // the match is undecided and not forfeited, not that the turn is unchanged.
    ++m_pauseDepth;
    const bool on = m_view->pause(ms);
    --m_pauseDepth;
    if (!on)
        return false;
    return live();
}

void MatchModel::setLights(bool yours, bool opps)
{
    m_light = {yours, opps};
    m_view->lights(yours, opps);
}

void MatchModel::addMark(bool opp)
{
    ++m_marks[opp];
    m_view->markAdded(opp);
}

// ---- the match ----------------------------------------------------------

bool MatchModel::ChooseStarter()
{
    if (m_set.network || m_set.turnMode != 1)
        m_youStart = platform::Rnd() >= 0.5;
    else
        m_youStart = true;
    return m_youStart;
}

void MatchModel::Reset()
{
    if (m_decided)
        return;
    StepGuard step(*this);
    ++m_setsBegun;
    // Idle during the new-set pause, so that a stray timer step finds nothing to run.
    m_turn = TurnIdle;
    m_youStand = m_oppStand = false;
    m_total = {};
    m_drawCount = {};
    m_usedUp = 0;
    m_row = {};
    m_count = {};
    m_greyed = {};
    // The peer that begins may announce its draw as soon as its own new-set
    // pause is over, which can be before ours.
    m_peerMayMove = false;
    if (m_set.network && !m_youStart)
        givePeerTurn();
    m_view->tableCleared();
    if (!paused(Pacing::newSet(m_set)))
        return;
    m_turn = m_youStart ? TurnYours : TurnOpp;
    // Flipped only after m_turn has taken the current starter, so m_youStart now names who begins
    // the next set. A pause that stops the step leaves it unflipped.
    if (m_set.network || m_set.turnMode == 2)
        m_youStart = !m_youStart;
    m_view->hideBanner();
    m_view->armTimer(true);
}

void MatchModel::sequencerStep()
{
    StepGuard step(*this);
    // Disarm first: the branches below arm the timer again when a further step is due.
    m_view->armTimer(false);
    switch (m_turn) {
    case TurnYours:
        StartYourTurn();
        // A forfeit can arrive inside one of the turn's pauses and handle the result in a nested
        // step; the timer must not stay armed once this outer step unwinds.
        if (m_forfeited)
            m_view->armTimer(false);
        break;
    case TurnOpp:
        StartOppTurn();
        if (m_forfeited)
            m_view->armTimer(false);
        break;
    case TurnTie:
    case TurnOppWins:
    case TurnYouWin:
        if (m_turn == TurnTie) {
            m_view->sound("tie");
            m_view->bannerText(QStringLiteral("The set is tied."));
        } else if (m_turn == TurnOppWins) {
            BustLose();
        } else {
            BustWin();
        }
        // The result is consumed here. The next set starts only through Reset(), not through the
        // timer.
        m_turn = TurnIdle;
        m_peerMayMove = false;
        m_view->armTimer(false);
        m_view->showBanner();
        break;
    default:
        break;
    }
}

// ---- the player's turn --------------------------------------------------

void MatchModel::StartYourTurn()
{
    m_turn = TurnIdle;
    // A standing player draws nothing; the turn goes straight on, and in a network match the peer
    // is still told of its end.
    if (m_youStand) {
        endYourTurn();
        return;
    }
    setLights(true, false);
    m_view->sound("turn");
    if (!paused(Pacing::turnStart(m_set)))
        return;
    const Card drawn = DrawMainCard();
    LoadNextCard(drawn, false);
    m_view->sound("draw");
    if (m_set.network)
        m_view->netCard(drawn);
    if (m_total[0] > 20)
        m_view->sound("bust");
    // Exactly 20 or a full row stands by itself. A total above 20 does not: the player keeps the
    // turn and can still bring it down with a hand card before ending it.
    if (m_total[0] == 20 || m_count[0] >= MaxRow) {
        m_autoStand = true;
        stand();
        return;
    }
    // Ends the turn without standing, and only when standing would gain nothing. With 8 against an
    // opponent standing on 7 the buttons stay live, as a stand would win; against one standing on
    // 15 the turn passes.
    if (m_set.autoTurn && m_total[0] < 10 && !(m_oppStand && m_total[1] <= m_total[0])) {
        if (!paused(Pacing::autoEndTurn(m_set)))
            return;
        endYourTurn();
        return;
    }
    m_acting = true;
    m_handPlayable = true;
    m_view->buttonsEnabled(true);
    m_view->handEnabled(true);
}

void MatchModel::endYourTurn()
{
    if (m_set.network)
        m_view->netTurn();
    // Cleared before any pause below, so a second click on End Turn or Stand is ignored.
    m_acting = false;
    m_handPlayable = false;
    m_view->buttonsEnabled(false);
    setLights(false, m_light[1]);
    m_view->handEnabled(false);
    // A bust closes the set at once: with both stand flags set, CheckSetEnd() sees it as over.
    if (m_total[0] > 20)
        m_youStand = m_oppStand = true;
    const bool nine = m_count[0] >= MaxRow;
    // The turn goes over to the peer unless this end of turn closes the set.
    if (m_set.network && !((m_youStand && m_oppStand) || nine))
        givePeerTurn();
    if (CheckSetEnd(true, nine))
        return;
    if (m_autoStand && !paused(Pacing::turnStart(m_set)))
        return;
    m_autoStand = false;
    m_turn = TurnOpp;
    m_view->armTimer(true);
}

void MatchModel::stand()
{
    m_greyed[0] = true;
    m_view->rowDisabled(false);
    if (m_set.network)
        m_view->netStand();
    // Must be set before endYourTurn(), which reads it to decide whether the set is over. The peer
    // likewise gets the stand line before the turn line.
    m_youStand = true;
    endYourTurn();
}

void MatchModel::playerEndTurn()
{
    if (!m_acting || !live())
        return;
    StepGuard step(*this);
    endYourTurn();
}

void MatchModel::playerStand()
{
    if (!m_acting || !live())
        return;
    StepGuard step(*this);
    stand();
}

bool MatchModel::playerPlayCard(int slot)
{
    // A full row is refused before anything changes; later the card would already have left the
    // hand when PlayCard() turned it down.
    if (!handCardPlayable(slot) || m_count[0] >= MaxRow)
        return false;
    StepGuard step(*this);
    m_handPlayable = false;
    m_view->handEnabled(false);
    // Copied before the slot is emptied. The peer is sent this code as held, for example "s299",
    // not the form PlayCard() lays.
    const Card code = m_hand[slot];
    m_hand[slot] = Card();
    m_view->handCardPlayed(false, slot);
    m_view->sound("playcard");
    if (m_set.network)
        m_view->netHand(slot, code);
    PlayCard(code, false);
    if (m_count[0] >= MaxRow || m_total[0] == 20) {
        if (!paused(Pacing::handCardAutoStand))
            return true;
        // The player may have ended the turn during the pause.
        if (!m_acting)
            return true;
        m_autoStand = true;
        stand();
    }
    return true;
}

void MatchModel::toggleSign(int slot)
{
    if (slot < 1 || slot > 4 || m_forfeited)
        return;
    Card& c = m_hand[slot];
    if (c.isEmpty())
        return;
    switch (c.kind) {
    // Only the kind changes: "fp3" becomes "fm3", and value() then counts the same 3 as -3.
    case Kind::Fp:
        c.kind = Kind::Fm;
        break;
    case Kind::Fm:
        c.kind = Kind::Fp;
        break;
    case Kind::S1:
    case Kind::S5:
        c.num = static_cast<std::int16_t>(-c.num);
        c.text = Card::Text::Decimal;
        break;
    default:
        break;
    }
    m_view->handCardChanged(slot);
    m_view->sound("click");
}

void MatchModel::toggleOneTwo(int slot)
{
    if (slot < 1 || slot > 4 || m_forfeited)
        return;
    Card& c = m_hand[slot];
    if (c.isEmpty())
        return;
    const int v = c.num;
    // 1 becomes 2, -1 becomes -2, and 2 or -2 is halved back with its sign kept.
    c = Card::make(Kind::S5, std::abs(v) == 1 ? 2 * v : v / 2);
    m_view->handCardChanged(slot);
    m_view->sound("click");
}

void MatchModel::lockForfeit()
{
    m_turn = TurnIdle;
    // Makes live() false, so any step waiting in paused() stops as soon as its pause returns.
    m_forfeited = true;
    m_view->armTimer(false);
    m_acting = false;
    m_handPlayable = false;
    m_peerMayMove = false;
    m_peerEndPending = false;
    m_light = {};
    m_greyed = {true, true};
    m_view->forfeitLock();
}

void MatchModel::playerForfeit()
{
    if (m_decided)
        return;
    lockForfeit();
    if (m_set.network)
        m_view->netForfeit();
    // Fills up to two only, because BustLose() adds the third mark and books the match. From 0 or
    // 1 marks the count thus ends at 3.
    while (m_marks[1] < 2)
        addMark(true);
    m_turn = TurnOppWins;
    sequencerStep();
}

void MatchModel::OppForfeit()
{
    if (m_decided)
        return;
    lockForfeit();
    while (m_marks[0] < 2)
        addMark(false);
    m_turn = TurnYouWin;
    sequencerStep();
}

// ---- cards and rows -----------------------------------------------------

Card MatchModel::DrawMainCard()
{
    // No value is used up yet, so all ten are free and the scan can be skipped. A random 0.37
    // gives 3 + 1 = 4.
    if (m_usedUp == 0) {
        int v = static_cast<int>(platform::Rnd() * 10) + 1;
        if (v > 10)
            v = 10;
        DeductDrawCard(v);
        return Card::make(Kind::No, v);
    }
    int avail = 0;
    for (int v = 1; v <= 10; ++v)
        if (m_drawCount[v] < 4)
            ++avail;
    int value;
    if (avail == 0) {
        // Forty cards drawn: cannot happen in a set (at most eighteen draws).
        value = platform::RandInt(1, 10);
    } else {
        // Uniform among the values still in the deck: the odds of drawing
        // again until a free value comes up, in one draw.
        int r = static_cast<int>(platform::Rnd() * avail);
        if (r >= avail)
            r = avail - 1;
        if (r < 0)
            r = 0;
        value = 0;
        for (int v = 1; v <= 10; ++v) {
            // Counts r down over the free values only. With 3 used up, avail is 9; a random 0.5
            // gives r = 4, which passes 1, 2, 4 and 5 and picks 6. The copies left of a value do
            // not weigh in.
            if (m_drawCount[v] < 4 && r-- == 0) {
                value = v;
                break;
            }
        }
    }
    if (value < 1 || value > 10)
        value = 1;
    DeductDrawCard(value);
    return Card::make(Kind::No, value);
}

void MatchModel::DeductDrawCard(int num)
{
    if (num < 1 || num > 10)
        return;
    // m_usedUp rises only on the step from 3 to 4, so further counts of the same value do not add
    // to it. The stop at 255 keeps the byte from wrapping to 0 and freeing the value again.
    if (m_drawCount[num] < 255 && ++m_drawCount[num] == 4)
        ++m_usedUp;
}

int MatchModel::GetTableTotal(bool opp) const
{
    int sum = 0;
    for (int i = 1; i <= m_count[opp]; ++i)
        sum += m_row[opp][i].value();
    return sum;
}

bool MatchModel::LoadNextCard(const Card& cc, bool opp)
{
    if (m_count[opp] >= MaxRow)
        return false;
    const int n = ++m_count[opp];
    m_row[opp][n] = cc;
    // A row changes only here and where an inverter rewrites it, which sums
    // it again: the new card is added on.
    m_total[opp] += cc.value();
    m_view->cardLaid(opp, n);
    return true;
}

bool MatchModel::PlayCard(const Card& cardCode, bool opp)
{
    if (m_count[opp] >= MaxRow)
        return false;
    if (cardCode.isOpen(Kind::S2)) {
        // The signed value is doubled: after "ms3" the card is laid as "s2-3" and takes off
        // another 3. On an empty row it adds 0.
        const int w = m_row[opp][m_count[opp]].value(); // element 0 counts 0
        return LoadNextCard(Card::make(Kind::S2, w), opp);
    }
    if (cardCode.isOpen(Kind::S3) || cardCode.isOpen(Kind::S4)) {
        const bool s3 = cardCode.kind == Kind::S3;
        const int a = s3 ? 2 : 3;
        const int b = s3 ? 4 : 6;
        bool changed = false;
        for (int i = 1; i <= m_count[opp]; ++i) {
            // Worked example for "s399": the row "no4", "ms2", "no5" totals 7. It becomes "no-4",
            // "mi2", "no5", totalling 3, and the inverter itself then adds 0.
            Card& c = m_row[opp][i];
            const int v = c.value();
            const int mag = std::abs(v);
            if (mag != a && mag != b)
                continue;
            Kind k;
            int num = mag;
            switch (c.kind) {
            // Main-deck cards have no inverted kind, so the sign goes into the number. The other
            // kinds carry it in the kind and store the plain magnitude; a second inverter turns
            // either back.
            case Kind::No: k = Kind::No; num = -v; break;
            case Kind::Ps: k = Kind::Pi; break;
            case Kind::Pi: k = Kind::Ps; break;
            case Kind::Ms: k = Kind::Mi; break;
            case Kind::Mi: k = Kind::Ms; break;
            case Kind::Fp: k = Kind::Fi; break;
            case Kind::Fi: k = Kind::Fp; break;
            case Kind::Fm: k = Kind::Fj; break;
            case Kind::Fj: k = Kind::Fm; break;
            default: continue; // special cards are never inverted
            }
            c = Card::make(k, num);
            changed = true;
        }
        if (changed) {
            m_total[opp] = GetTableTotal(opp);
            m_view->rowRewritten(opp);
        }
        return LoadNextCard(Card::laidInverter(cardCode.kind), opp);
    }
    return LoadNextCard(cardCode, opp);
}

// ---- the opponent's side ------------------------------------------------

void MatchModel::StartOppTurn()
{
    m_turn = TurnIdle;
    if (m_oppStand) {
        // Locally the player simply gets the next turn. In a network match nothing is armed, as
        // the turn returns with the peer's end of turn.
        if (!m_set.network) {
            m_turn = TurnYours;
            m_view->armTimer(true);
        } else {
            setLights(false, m_light[1]);
        }
        return;
    }
    setLights(false, true);
    m_view->sound("turn");
    if (!paused(Pacing::turnStart(m_set)))
        return;
    // A peer's draw comes in over the network and may land during the pause above, so the bust
    // check follows for both cases.
    if (!m_set.network) {
        LoadNextCard(DrawMainCard(), true);
        m_view->sound("draw");
    }
    if (m_total[1] > 20)
        m_view->sound("bust");
    if (m_set.network)
        return;
    if (!paused(Pacing::computerMove(m_set)))
        return;
    clsAIStrategy* ai = m_ai ? m_ai : &g_standardAI;
    ai->setTable(this);
    // Mind the order: the computer's total comes before the player's, but the player's marks come
    // before the computer's. The strategy answers by calling back into this model.
    ai->AI(static_cast<qint16>(m_total[1]), static_cast<qint16>(m_total[0]),
           static_cast<quint8>(m_marks[0]), static_cast<quint8>(m_marks[1]), m_youStand, m_oppStand);
}

void MatchModel::OppEndTurn()
{
    if (!live())
        return;
    setLights(m_light[0], false);
    if (CheckSetEnd(false, m_count[1] >= MaxRow))
        return;
    if (!live())
        return;
    m_turn = TurnYours;
    m_view->armTimer(true);
}

void MatchModel::OppStand()
{
    if (!live())
        return;
    m_oppStand = true;
    m_greyed[1] = true;
    m_view->rowDisabled(true);
    // A local stand also ends the turn. A network peer sends its end of turn as a separate line,
    // so ending it here would handle it twice.
    if (!m_set.network)
        OppEndTurn();
}

// ---- the judge ----------------------------------------------------------

SetSnapshot MatchModel::snapshot() const
{
    SetSnapshot s;
    s.yourTotal = m_total[0];
    s.oppTotal = m_total[1];
    s.yourCount = m_count[0];
    s.oppCount = m_count[1];
    s.yourLastTiebreaker = m_count[0] > 0 && m_row[0][m_count[0]].kind == Kind::S1;
    s.oppLastTiebreaker = m_count[1] > 0 && m_row[1][m_count[1]].kind == Kind::S1;
    return s;
}

std::uint8_t MatchModel::Judge(const SetSnapshot& s, bool byPlayer)
{
    const int y = s.yourTotal;
    const int o = s.oppTotal;
    // The order decides overlaps: if both are above 20 the opponent wins, and a full row wins only
    // without a bust, but then beats even a 20.
    if (y > 20)
        return TurnOppWins;
    if (o > 20)
        return TurnYouWin;
    if (s.yourCount >= MaxRow)
        return TurnYouWin;
    if (s.oppCount >= MaxRow)
        return TurnOppWins;
    // A tiebreaker counts only for the side whose end of turn closed the set. At 18 to 18 with the
    // player's "s1" last, the player wins if byPlayer is true; otherwise it is a tie, unless the
    // opponent's last card is also one.
    if (y == o && s.yourLastTiebreaker && byPlayer)
        return TurnYouWin;
    if (y == o && s.oppLastTiebreaker && !byPlayer)
        return TurnOppWins;
    if (y == o)
        return TurnTie;
    if (y > o)
        return TurnYouWin;
    return TurnOppWins;
}

bool MatchModel::CheckSetEnd(bool byPlayer, bool nineCards)
{
    const bool over = (m_youStand && m_oppStand) || nineCards;
    if (!over)
        return false;
    m_greyed = {true, true};
    m_view->rowDisabled(false);
    m_view->rowDisabled(true);
    // Taken before the pause, so the verdict rests on the table as it stood when the set closed.
    const SetSnapshot s = snapshot();
    if (!paused(Pacing::setJudged(m_set)))
        return true;
    m_turn = Judge(s, byPlayer);
    m_view->armTimer(true);
    return true;
}

void MatchModel::BustWin()
{
    addMark(false);
    if (m_marks[0] >= 3) {
        m_view->sound("winmatch");
        m_view->bannerText(QStringLiteral("You have defeated your opponent!"));
        if (!m_decided) {
            // Set before the hook runs, so anything re-entering from it finds the match closed and
            // cannot book it twice.
            m_decided = true;
            m_view->bookResult(true);
        }
    } else {
        m_view->sound("winset");
        m_view->bannerText(QStringLiteral("you win the set."));
    }
}

void MatchModel::BustLose()
{
    // The mark is added before the test, so the third lost set, or the last mark of a forfeit,
    // ends the match here.
    addMark(true);
    if (m_marks[1] >= 3) {
        m_view->sound("losematch");
        m_view->bannerText(QStringLiteral("You have been defeated."));
        if (!m_decided) {
            m_decided = true;
            m_view->bookResult(false);
        }
    } else {
        m_view->sound("loseset");
        m_view->bannerText(QStringLiteral("The opponent wins the set."));
    }
}

} // namespace match
