#pragma once
// Test doubles for the protocol dispatcher: a lobby, a card screen and a game
// table that record what the dispatcher asks of them (the table plays a real
// match model), a link that records the lines sent and the chat, and a
// player with a network game record in a private folder.
#include "cards/NetCardScreen.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/MatchModel.h"
#include "match/NetTable.h"
#include "net/NetLobby.h"
#include "net/Protocol.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"

#include <QTemporaryDir>
#include <QWidget>

namespace protokit {

// What the link was asked to do.
struct LinkLog {
    QStringList sent;
    QStringList chat;
    int resets = 0;
    int resendStops = 0;
    int resendStarts = 0;
    int quits = 0;
};

inline LinkLog* g_link = nullptr;

inline void InstallLink(LinkLog& log)
{
    g_link = &log;
    NetLinkHooks h;
    h.send = [](const QString& l) { g_link->sent << l; };
    h.quit = [] { ++g_link->quits; };
    h.reset = [] { ++g_link->resets; };
    h.connected = [] { return true; };
    h.startTurnResend = [] { ++g_link->resendStarts; };
    h.stopTurnResend = [] { ++g_link->resendStops; };
    h.addChat = [](const QString& l) { g_link->chat << l; };
    InstallNetLink(h);
}

class FakeLobby : public QWidget, public net::NetLobby {
public:
    QString mode = QStringLiteral("0");
    QStringList calls;
    static inline int made = 0;
    FakeLobby() { ++made; }
    void netGreeting() override { calls << "greeting"; }
    QString netRemoteHost() const override { return QStringLiteral("127.0.0.2"); }
    qint32 netPort() const override { return 6123; }
    QString netGameMode() const override { return mode; }
    void netToggleGameMode() override
    {
        calls << "toggle";
        mode = mode == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    }
    void netStopReadyWait() override { calls << "stop wait"; }
    bool waiting = false; // Start pressed, waiting for the peer's ready
    bool netReadyWaitRunning() const override { return waiting; }
    void netEnableStart() override { calls << "enable start"; }
    void netVersionFailed() override { calls << "version failed"; }
};

class FakeCards : public QWidget, public cards::NetCardScreen {
public:
    qint64 proposal = -1;
    QList<qint64> offers, commits;
    int leaves = 0;
    qint64 netOpenProposal() const override { return proposal; }
    void netShowOffer(qint64 amount) override
    {
        offers << amount;
        proposal = -1;
    }
    void netCommitAccepted(qint64 amount) override
    {
        commits << amount;
        proposal = -1;
        Game->Wager = qint32(amount);
    }
    void netLeaveForLobby() override
    {
        ++leaves;
        platform::Screens::unload(this);
    }
};

// A table that plays a real match model; the peer's moves go to it. With
// begun false it still waits for its first set (begin() starts it).
class FakeTable : public QWidget, public match::NetTable, public match::MatchView {
public:
    match::MatchModel m;
    bool armed = false;
    int bookings = 0;
    bool won = false;
    int backs = 0;
    QStringList sounds;
    QList<int> hidden;
    FakeTable(bool peerBegins = true, bool begun = true)
    {
        m.setView(this);
        match::MatchSettings s;
        s.network = true;
        m.setSettings(s);
        std::array<match::Card, 5> hand {};
        for (int i = 1; i <= 4; ++i)
            hand[i] = match::Card::fromCode(QStringLiteral("ps1"));
        m.setHands(hand, hand);
        m.newMatch();
        m.setYouStart(!peerBegins);
        if (begun)
            begin();
    }
    void begin()
    {
        m.Reset();
        run();
    }
    void run()
    {
        for (int i = 0; armed && i < 1000; ++i) {
            armed = false;
            m.sequencerStep();
        }
    }
    const match::MatchModel& netMatch() const override { return m; }
    bool netPeerCard(QStringView c) override { return m.PeerCard(c); }
    bool netPeerHand(int slot, QStringView c) override { return m.PeerHand(slot, c); }
    bool netPeerStand() override { return m.PeerStand(); }
    bool netPeerEndTurn() override { return m.PeerEndTurn(); }
    bool netPeerForfeit() override { return m.PeerForfeit(); }
    void netSetYouStart(bool v) override { m.setYouStart(v); }
    int readies = 0;
    void netReady() override { ++readies; }
    void netPeerBack() override { ++backs; }

    void armTimer(bool on) override { armed = on; }
    void sound(const char* s) override { sounds << QString::fromLatin1(s); }
    void handCardPlayed(bool opp, int slot) override
    {
        if (opp)
            hidden << slot;
    }
    void bookResult(bool w) override
    {
        ++bookings;
        won = w;
    }
};

// A player in a private folder and a normal network game record on the
// network profile, as the lobby prepares it.
inline void NewNetworkRecords(const QTemporaryDir& dir, const QString& mode = QStringLiteral("Network"))
{
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Hostess");
    Player->FileName = dir.filePath(QStringLiteral("hostess.vnt"));
    Player->Credits_MP->Value = 300;
    Game = std::make_shared<clsGame>();
    Game->Mode = mode;
    Game->OppName = QStringLiteral("Peer");
    Game->CreditsRef = Player->Credits_MP;
    Game->WinsRef = Player->Wins_MP;
    Game->LossesRef = Player->Losses_MP;
    Game->MinWager = 0;
    Game->MaxWager = Player->Credits_MP->Value;
    Game->Wager = -1;
}

inline QString Unknown(const QString& line)
{
    return QStringLiteral("<< Unknown command: ") + line + QStringLiteral(" - report as bug >>");
}

} // namespace protokit
