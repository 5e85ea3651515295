// The game table in network matches: the chat boxes, the host's choice of
// starter, the ready wait before every set and at the match end, and the
// lines for the peer. The peer's own moves come in through NetTable.
#include "data/NetSeam.h"
#include "match/ctlBust.h"
#include "match/frmGame.h"
#include "platform/Screens.h"
#include "ui/ChatBoxes.h"
#include "ui/ctlButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>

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
    tmrNetWait.start();
    NetForm = this;
    SendNet(QStringLiteral("[Play]"));
    if (OppReady > 0)
        tmrNetWait_Timer();
}

void frmGame::netBannerClick()
{
    ctlBust[zI]->BustButton->setCaption(QStringLiteral("(waiting)"));
    ctlBust[zI]->BustButton->setEnabled(false);
    SendNet(QStringLiteral("[Play]"));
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
    if (tmrNetWaitTag == QLatin1String("1")) {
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
