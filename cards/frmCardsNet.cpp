// The card screen in network matches: the proposal state of the wager panel,
// the ready wait, the lines of the negotiation, the chat entry and mirror.
#include "cards/ctlWager.h"
#include "cards/frmCards.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Screens.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

frmCards* shownCards()
{
    QWidget* w = platform::Screens::find(QStringLiteral("frmCards"));
    return w && !platform::Screens::isUnloaded(w) ? qobject_cast<frmCards*>(w) : nullptr;
}

QString playerName() { return Player ? Player->Name : QString(); }

class CardsNet final : public CardScreenNet {
public:
    bool committingAgreed = false; // the peer accepted our proposal

    void opened(CardScreenModel&) override
    {
        // A new match: a forfeit kept in an earlier visit is not its own.
        KeepPeerForfeit(false);
        frmCards* f = shownCards();
        if (Game->Mode == u"Network") {
            if (f)
                f->tmrNetWait.start();
            SendNet(QStringLiteral("[Play]"));
        }
        // Network_Arcade has no wait of its own: a "[Play]" already here is
        // the peer's table, faster than us, and stays for our table's wait.
        if (!f)
            return;
        NetForm = f;
        ChatMirror = f->txtNetwork;
        // The lobby's chat so far.
        QWidget* lobby = platform::Screens::find(QStringLiteral("frmNetwork"));
        auto* chat = lobby ? lobby->findChild<QPlainTextEdit*>(QStringLiteral("txtNetwork")) : nullptr;
        if (chat && f->txtNetwork) {
            f->txtNetwork->setPlainText(chat->toPlainText());
            f->txtNetwork->moveCursor(QTextCursor::End);
        }
    }
    void propose(CardScreenModel&, const QString& amount) override
    {
        PlaySound(QStringLiteral("check"));
        SendNet(QStringLiteral("[Wage]") + amount);
        SendNet(QStringLiteral("[Chat][") + playerName() + QStringLiteral(" proposes a wager of ") + amount
                + QStringLiteral(".]"));
        AddChat(QStringLiteral("[You propose a wager of ") + amount + QStringLiteral(".]"));
        if (frmCards* f = shownCards()) {
            ::ctlWager* w = f->ctlWager[f->zI];
            w->EnableButtons(false);
            w->cmdWager->setCaption(QStringLiteral("(waiting)"));
            f->m_netProposal = amount.toLongLong();
        }
    }
    void committed(CardScreenModel&, bool accepted) override
    {
        if (frmCards* f = shownCards())
            f->m_netProposal = -1;
        if (accepted && !committingAgreed)
            SendNet(QStringLiteral("[Acpt]"));
    }
    void ready(CardScreenModel&) override
    {
        SendNet(QStringLiteral("[Chat][") + playerName() + QStringLiteral(" is ready to play.]"));
        AddChat(QStringLiteral("[You are ready to play.]"));
    }
    void back(CardScreenModel&) override
    {
        SendNet(QStringLiteral("[Back]"));
        // A ready of the peer's card screen (or, in an arcade match, of its
        // table) that came and was not taken yet is not a ready of its
        // lobby: our next Start must wait for a new one. One still on the
        // wire, crossing our "[Back]", cannot be told from the lobby's.
        OppReady = 0;
        // No match was played: an arcade match's wager of 0 is not open
        // either, or a quit in the lobby would book and show a win.
        Game->Wager = -1;
    }
    void forfeit(CardScreenModel&) override { NetChatEnter(QStringLiteral("/disconnect")); }
    qint32 wagerLimit() const override { return NetWagerLimit; }
    void setWagerLimit(qint32 limit) override { NetWagerLimit = limit; }
};

CardsNet g_cardsNet;

} // namespace

void frmCards::InstallNet() { CardScreenModel::SetNet(&g_cardsNet); }

void frmCards::tmrNetWait_Timer()
{
    if (m_unloaded || !TakeOppReady())
        return;
    tmrNetWait.stop();
    // The host's panel opens once the peer is on its card screen too.
    if (IsHost)
        ctlWager[zI]->EnableButtons();
}

void frmCards::txtSend_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13 || !txtSend)
        return;
    const QString text = txtSend->text();
    txtSend->clear();
    NetChatEnter(text);
}

void frmCards::netShowOffer(qint64 amount)
{
    // The peer's "[Play]" came before its offer: our ready wait ends now,
    // not a tick later, so a quick commit and Continue leave no ready behind
    // for the table's own wait.
    if (tmrNetWait.isActive())
        tmrNetWait_Timer();
    m_netProposal = -1;
    ::ctlWager* w = ctlWager[zI];
    w->EnableButtons();
    w->setAmountText(QString::number(amount));
    w->cmdWager->setCaption(QStringLiteral("accept"));
    if (m_model.credits() < amount)
        w->cmdWager->setEnabled(false);
}

void frmCards::netCommitAccepted(qint64 amount)
{
    ::ctlWager* w = ctlWager[zI];
    w->setAmountText(QString::number(amount));
    g_cardsNet.committingAgreed = true;
    QPointer<frmCards> self(this);
    m_model.wagerClick(QString::number(amount), QStringLiteral("accept"));
    g_cardsNet.committingAgreed = false;
    m_netProposal = -1;
    if (self && !m_unloaded)
        refresh();
}

void frmCards::netLeaveForLobby() { openScreen(QStringLiteral("frmNetwork")); }
