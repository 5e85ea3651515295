// The network peer's moves: each line of the peer is checked against the
// table and refused when the move is not possible now; the local rules
// (MatchModel.cpp) then play it as the opponent's move.
#include "match/MatchModel.h"

namespace match {

void MatchModel::givePeerTurn()
{
    m_peerMayMove = true;
    m_peerDrew = false;
    m_peerPlayedHand = false;
}

int MatchModel::MainDeckValue(QStringView code)
{
    if (code.size() < 3 || code.size() > 4 || !code.startsWith(u"no"))
        return 0;
    const QStringView digits = code.mid(2);
    if (digits == u"10")
        return 10;
    if (digits.size() == 1 && digits[0] >= u'1' && digits[0] <= u'9')
        return digits[0].unicode() - u'0';
    return 0;
}

bool MatchModel::IsHandPlayCode(QStringView code)
{
    if (code.size() == 3 && (code.startsWith(u"ps") || code.startsWith(u"ms") || code.startsWith(u"fp")
                             || code.startsWith(u"fm")))
        return code[2] >= u'1' && code[2] <= u'6';
    static const char16_t* const specials[] = {u"s11", u"s1-1", u"s51", u"s5-1", u"s52",
                                               u"s5-2", u"s299", u"s399", u"s499"};
    for (const char16_t* sp : specials)
        if (code == QStringView(sp))
            return true;
    return false;
}

bool MatchModel::PeerCard(QStringView code)
{
    const int v = MainDeckValue(code);
    if (!m_set.network || !live() || !m_peerMayMove || m_peerDrew || m_oppStand || v == 0
        || m_count[1] >= MaxRow || m_drawCount[v] >= 4)
        return false;
    m_peerDrew = true;
    const bool wasBust = m_total[1] > 20;
    LoadNextCard(Card::make(Kind::No, v), true);
    DeductDrawCard(v);
    m_view->sound("draw");
    if (m_total[1] > 20 && !wasBust)
        m_view->sound("bust");
    return true;
}

bool MatchModel::PeerHand(int slot, QStringView code)
{
    if (!m_set.network || !live() || !m_peerMayMove || !m_peerDrew || m_oppStand || m_peerPlayedHand
        || slot < 1 || slot > 4 || m_peerSlotUsed[slot] || !IsHandPlayCode(code) || m_count[1] >= MaxRow)
        return false;
    m_peerPlayedHand = true;
    m_peerSlotUsed[slot] = true;
    m_view->handCardPlayed(true, slot);
    m_view->sound("playcard");
    PlayCard(Card::fromCode(code), true);
    return true;
}

bool MatchModel::PeerStand()
{
    if (!m_set.network || !live() || !m_peerMayMove || !m_peerDrew || m_oppStand)
        return false;
    OppStand();
    return true;
}

bool MatchModel::PeerEndTurn()
{
    if (!m_set.network || !live() || !m_peerMayMove || !(m_peerDrew || m_oppStand))
        return false;
    m_peerMayMove = false;
    // During one of our pauses the step that pauses still has to finish (a
    // new set still sets its starter, our stand still hands the turn over):
    // the end of turn is kept and acted on when that step is done, so the
    // step cannot overwrite it and the next turn cannot start inside it.
    if (m_pauseDepth > 0) {
        m_peerEndPending = true;
        return true;
    }
    endPeerTurn();
    return true;
}

void MatchModel::endPeerTurn()
{
    // A start of the peer's turn still waiting for the timer is dropped: that
    // turn is over already.
    if (m_turn == TurnOpp) {
        m_turn = TurnIdle;
        m_view->armTimer(false);
    }
    AI_EndTurn();
}

void MatchModel::settlePeer()
{
    if (m_pauseDepth > 0 || !m_peerEndPending)
        return;
    m_peerEndPending = false;
    if (live())
        endPeerTurn();
}

bool MatchModel::PeerForfeit()
{
    if (!m_set.network || !live())
        return false;
    OppForfeit();
    return true;
}

} // namespace match
