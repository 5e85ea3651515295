// The game table in network matches: the chat boxes, the host's choice of
// starter, the ready wait before every set and at the match end, and the
// lines for the peer. The peer's own moves come in through NetTable.
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/ctlBust.h"
#include "match/frmGame.h"
#include "platform/Screens.h"
#include "ui/ChatBoxes.h"
#include "ui/ctlButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

using match::Card;

void frmGame::netLoad()
{
    MakeChatBoxes(this, cardBox, zI, txtNetwork, txtSend);
    connect(txtSend, &QLineEdit::returnPressed, this, [this] { txtSend_KeyPress(13); });
    ChatMirror = txtNetwork;
    tmrNetWaitTag = QStringLiteral("0");
}

void frmGame::netChooseStarter()
{
    // The host chooses the starter; the joining side keeps what the host sent.
    if (IsHost) {
        m_model.ChooseStarter();
        SendNet(QStringLiteral("[WhoS]") + (m_model.youStart() ? QStringLiteral("False") : QStringLiteral("True")));
    } else if (const std::optional<bool> v = match::TakeHostStarter()) {
        m_model.setYouStart(*v);
    }
}

void frmGame::netBeginMatch()
{
    // Hand cards off, chat mirror, wait for the peer's "[Play]" (tmrNetWait),
    // register as NetForm.
    DisableCards(ctlYourDeck, false);
    ChatMirror = txtNetwork;
    // The lobby's chat so far: the mirror only follows its new lines.
    QWidget* lobby = platform::Screens::find(QStringLiteral("frmNetwork"));
    auto* chat = lobby ? lobby->findChild<QPlainTextEdit*>(QStringLiteral("txtNetwork")) : nullptr;
    if (chat && txtNetwork) {
        txtNetwork->setPlainText(chat->toPlainText());
        if (QScrollBar* bar = txtNetwork->verticalScrollBar())
            bar->setValue(bar->maximum());
    }
    tmrNetWait.start();
    NetForm = this;
    SendNet(QStringLiteral("[Play]"));
    m_netReadyOut = true;
    // The peer's table opened before ours and the peer forfeited there while
    // we were still on the card screen: the match is decided for us now. Its
    // ready signal stays for our banner's button, which leads to the lobby;
    // the "[Play]" just sent answers the peer's own wait.
    if (TakePeerForfeit() && !m_model.decided())
        m_model.PeerForfeit();
    if (m_model.decided()) {
        tmrNetWait.stop();
        return;
    }
    if (OppReady > 0)
        tmrNetWait_Timer();
}

void frmGame::netBannerClick()
{
    ctlBust[zI]->BustButton->setCaption(QStringLiteral("(waiting)"));
    ctlBust[zI]->BustButton->setEnabled(false);
    // A match decided while our "[Play]" was out (a forfeit while we waited
    // for the peer's): the peer's next ready answers that one and ends the
    // match on both sides, so a second would only wait in the peer's lobby.
    if (!m_model.decided() || !m_netReadyOut) {
        SendNet(QStringLiteral("[Play]"));
        m_netReadyOut = true;
    }
    if (m_model.decided()) {
        tmrNetWaitTag = QStringLiteral("1");
        tmrNetWait.start();
        return;
    }
    // Wait for the peer before the next set.
    tmrNetWait.start();
    // The peer's signal may be here already; then its first move of the
    // next set may follow at once: the set starts now.
    if (OppReady > 0)
        tmrNetWait_Timer();
}

void frmGame::tmrNetWait_Timer()
{
    // Nothing happens until the peer's "[Play]" has arrived; then "1"
    // leaves for the lobby and "0" starts the next set.
    if (!TakeOppReady())
        return;
    tmrNetWait.stop();
    m_netReadyOut = false;
    // A forfeit that came while we waited for the next set decided the
    // match: this "[Play]" is the peer's last one, both sides are done.
    if (tmrNetWaitTag == QLatin1String("1") || m_model.decided()) {
        platform::Screens::unload(this);
        platform::Screens::open(QStringLiteral("frmNetwork"));
    } else {
        m_model.Reset();
    }
}

void frmGame::netReady()
{
    if (tmrNetWait.isActive() && !m_unloaded)
        tmrNetWait_Timer();
}

void frmGame::netPeerBack()
{
    if (m_unloaded || m_model.setsBegun() > 0)
        return;
    tmrNetWait.stop();
    // The peer left its card screen, and its "[Back]" may have crossed our
    // acceptance of its wager on the wire: the peer holds no wager, so ours
    // is called off too. The stake went into the profile with Continue and
    // comes back; the disconnect counted for it is taken back.
    if (Game && Game->Wager != -1) {
        if (Game->Mode == QLatin1String("Network")) {
            // The profile's credits (the table's own since Continue).
            clsLong* credits = Player && Player->Credits_MP ? Player->Credits_MP.get() : Game->CreditsRef.get();
            if (credits)
                ReturnStake(*credits, Game->Wager);
            if (Player)
                AddSaturating(Player->Disconnects, -1);
        }
        Game->Wager = -1;
        if (Player && Game->Mode == QLatin1String("Network"))
            Player->WritePlayerFile();
    }
    platform::Screens::unload(this);
    platform::Screens::open(QStringLiteral("frmNetwork"));
}

// ---------------------------------------------------------------------------
// Lines for the network peer

void frmGame::SendNet(const QString& line) { ::SendNet(line); }
void frmGame::netCard(const Card& drawn) { SendNet(QStringLiteral("[Card]") + drawn.code()); }
void frmGame::netHand(int slot, const Card& code)
{
    SendNet(QStringLiteral("[Hand]") + QString::number(slot) + code.code());
}
void frmGame::netStand() { SendNet(QStringLiteral("[Stnd]")); }
void frmGame::netTurn()
{
    SendNet(QStringLiteral("[Turn]"));
    StartNetTurnResend();
}

void frmGame::txtSend_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13 || !txtSend)
        return;
    const QString text = txtSend->text();
    txtSend->clear();
    NetChatEnter(text);
}
void frmGame::netForfeit() { SendNet(QStringLiteral("[Forf]")); }
