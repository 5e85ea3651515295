// The table as the computer's strategy sees it: its questions about both rows
// and hands answered, and the moves it chooses played as the opponent's.
#include "match/MatchModel.h"

#include <algorithm>
#include <cstdlib>

namespace match {

// Starts from four slots and subtracts those that are gone. An empty slot is subtracted for the
// player but still counts as a card for the opponent: one Played, one Empty and two number cards
// give 2 for the player and 3 for the opponent.
std::uint8_t MatchModel::cardCount(bool opp) const
{
    int played = 0;
    for (int i = 1; i <= 4; ++i) {
        const Kind k = (opp ? m_comp : m_hand)[i].kind;
        if (k == Kind::Played || (!opp && k == Kind::Empty))
            ++played;
    }
    return static_cast<std::uint8_t>(4 - played);
}

// Returns the first slot, 1 to 4, whose card can count as target, or 0. A match on a card with a
// choice of value also settles that choice: the slot is rewritten to hold target, so playing it
// afterwards gives the value that was asked for.
std::uint8_t MatchModel::findCard(bool opp, std::int16_t target)
{
    const int t = target;
    const int mag = t < 0 ? -t : t;
    auto& hand = opp ? m_comp : m_hand;
    for (int i = 1; i <= 4; ++i) {
        Card& c = hand[i];
        Kind rewrite; // the kind the matched card takes; Empty: keeps its code
        switch (c.kind) {
        case Kind::Played:
            continue;
        case Kind::Empty:
            // Only the opponent's empty slot matches, and only for 0, in line with cardCount,
            // which counts that slot as a card.
            if (!opp || t != 0)
                continue;
            rewrite = Kind::Empty;
            break;
        case Kind::Fp:
        case Kind::Fm:
        case Kind::Fl:
            if ((c.num < 0 ? -c.num : c.num) != mag)
                continue;
            // The target's sign picks the kind, whatever it was before: a 3 asked for as -3
            // becomes Fm, asked for as 3 it becomes Fp.
            rewrite = t >= 0 ? Kind::Fp : Kind::Fm;
            break;
        case Kind::S1:
            if (mag != 1)
                continue;
            rewrite = Kind::S1;
            break;
        case Kind::S2:
            if (t != m_row[opp][m_count[opp]].value())
                continue;
            rewrite = Kind::S2;
            break;
        case Kind::S3:
            // Compares target with the change that inverting the 2s and 4s would bring. With 2, 4
            // and 7 in the row the total would go from 13 to 1, so only -12 matches.
            if (testInvert(opp, 2, 4) - m_total[opp] != t)
                continue;
            rewrite = Kind::Empty;
            break;
        case Kind::S4:
            if (testInvert(opp, 3, 6) - m_total[opp] != t)
                continue;
            rewrite = Kind::Empty;
            break;
        case Kind::S5:
            if (mag != 1 && mag != 2)
                continue;
            rewrite = Kind::S5;
            break;
        default:
            if (c.num != t)
                continue;
            rewrite = Kind::Empty;
            break;
        }
        // A card that already holds target in this form is left alone, so repeating a search does
        // not notify the view again.
        if (rewrite != Kind::Empty && (c.kind != rewrite || c.num != t || c.text != Card::Text::Decimal)) {
            c = Card::make(rewrite, t);
            if (opp)
                m_view->compCardChanged(i);
            else
                m_view->handCardChanged(i);
        }
        return static_cast<std::uint8_t>(i);
    }
    return 0;
}

// Going up, the lowest matching value in the range wins; going down, the highest. Only the sign of
// step counts, and found stays untouched when no card matches. From 5 down to 1 with an Fp 3 and a
// plain 4, the values 3 and 4 qualify, -3 is out of range, and 4 is searched.
std::uint8_t MatchModel::findFirstCard(bool opp, int from, int to, int step, std::int16_t& found)
{
    // A search that finds nothing changes nothing: the first target of the
    // run that a card matches is taken from the targets the cards match
    // (findCard's rule, which the search tests hold this to), and only that
    // one search is made.
    const bool up = step > 0;
    const int lo = up ? from : to, hi = up ? to : from;
    if (lo > hi)
        return 0;
    bool any = false;
    int best = 0;
    auto consider = [&](int v) {
        if (v >= lo && v <= hi && (!any || (up ? v < best : v > best))) {
            best = v;
            any = true;
        }
    };
    const auto& hand = opp ? m_comp : m_hand;
    for (int i = 1; i <= 4; ++i) {
        const Card& c = hand[i];
        // Each case must offer the values findCard accepts for that kind. One offered here but
        // refused there would set found and still return 0.
        switch (c.kind) {
        case Kind::Played:
            break;
        case Kind::Empty:
            if (opp)
                consider(0);
            break;
        case Kind::Fp:
        case Kind::Fm:
        case Kind::Fl:
            consider(c.num);
            consider(-c.num);
            break;
        case Kind::S1:
            consider(1);
            consider(-1);
            break;
        case Kind::S2:
            consider(m_row[opp][m_count[opp]].value());
            break;
        case Kind::S3:
            consider(testInvert(opp, 2, 4) - m_total[opp]);
            break;
        case Kind::S4:
            consider(testInvert(opp, 3, 6) - m_total[opp]);
            break;
        case Kind::S5:
            for (int v : {1, -1, 2, -2})
                consider(v);
            break;
        default:
            consider(c.num);
            break;
        }
    }
    if (!any)
        return 0;
    found = static_cast<std::int16_t>(best);
    return findCard(opp, found);
}

int MatchModel::findCardType(bool opp, Kind kind) const
{
    const auto& hand = opp ? m_comp : m_hand;
    for (int i = 1; i <= 4; ++i)
        if (hand[i].kind == kind)
            return i;
    return 0;
}

// Works out the total without touching the row. Inverting a value v moves the total by -2v, so a 4
// lowers it by 8 and a -4 raises it by 8. The loop includes index m_count, which is the row's last
// card.
std::int16_t MatchModel::testInvert(bool opp, std::uint8_t n1, std::uint8_t n2) const
{
    int t = m_total[opp];
    for (int i = 0; i <= m_count[opp]; ++i) {
        const int v = m_row[opp][i].value();
        const int mag = std::abs(v);
        if (mag == n1 || mag == n2)
            t -= 2 * v;
    }
    return static_cast<std::int16_t>(t);
}

std::uint8_t MatchModel::AI_CardCount()
{
    return cardCount(true);
}

std::uint8_t MatchModel::AI_FindCard(std::int16_t target)
{
    return findCard(true, target);
}

std::uint8_t MatchModel::AI_FindFirstCard(std::int16_t from, std::int16_t to, int step, std::int16_t& found)
{
    return findFirstCard(true, from, to, step, found);
}

int MatchModel::AI_FindCardType(QStringView cType)
{
    for (int i = 1; i <= 4; ++i)
        if (m_comp[i].hasKind(cType))
            return i;
    return 0;
}

int MatchModel::AI_FindCardType(Kind kind)
{
    return findCardType(true, kind);
}

std::int16_t MatchModel::AI_TestInvert(std::uint8_t n1, std::uint8_t n2)
{
    return testInvert(true, n1, n2);
}

// A slot outside 1 to 4 is ignored, so the 0 of a failed search can be passed straight in.
void MatchModel::AI_PlayCard(std::uint8_t pos)
{
    if (pos < 1 || pos > 4 || !live() || m_count[1] >= MaxRow)
        return;
    m_view->sound("playcard");
    // Copied because the slot is overwritten below. That happens before the pause, so whatever
    // runs during the pause finds the card already played.
    const Card code = m_comp[pos];
    m_view->handCardPlayed(true, pos);
    PlayCard(code, true);
    m_comp[pos] = Card::played();
    m_view->compCardChanged(pos);
    paused(Pacing::computerCard);
}

// Above 20 both sides are marked as standing before OppEndTurn runs: 21 sets the flags, 20 does
// not. The network peer's end of turn comes through here too.
void MatchModel::AI_EndTurn()
{
    if (!live())
        return;
    if (m_total[1] > 20)
        m_youStand = m_oppStand = true;
    OppEndTurn();
}

void MatchModel::AI_Stand()
{
    if (!live())
        return;
    if (m_total[1] > 20)
        m_youStand = m_oppStand = true;
    OppStand();
}

void MatchModel::setCompCard(int slot, const Card& card)
{
    if (slot < 1 || slot > 4)
        return;
    m_comp[slot] = card;
    m_view->compCardChanged(slot);
}

} // namespace match
