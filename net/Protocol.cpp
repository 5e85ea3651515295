#include "net/Protocol.h"

#include "cards/NetCardScreen.h"
#include "cards/frmCards.h"
#include "data/Booking.h"
#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/NetTable.h"
#include "net/NetLobby.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/frmSplash.h"
#include "ui/Sound.h"

#include <QFileInfo>
#include <QPointer>

namespace net {

namespace {

const QString kLobby = QStringLiteral("frmNetwork");
const QString kCards = QStringLiteral("frmCards");
const QString kTable = QStringLiteral("frmGame");

// A loaded screen of that name (not unloaded), as the interface it offers.
template <class I>
I* loaded(const QString& name)
{
    QWidget* w = platform::Screens::find(name);
    if (!w || platform::Screens::isUnloaded(w))
        return nullptr;
    return dynamic_cast<I*>(w);
}

// Stricter than loaded(): the screen must also be visible, for messages that make sense just while
// the player has it in front of him.
template <class I>
I* showing(const QString& name)
{
    QWidget* w = platform::Screens::find(name);
    if (!w || platform::Screens::isUnloaded(w) || !w->isVisible())
        return nullptr;
    return dynamic_cast<I*>(w);
}

QString oppName() { return Game ? Game->OppName : QString(); }

// Accepts ASCII digits and nothing else, so signs, blanks and digits of other scripts are refused.
// maxLen bounds the value before conversion: 10 digits reach at most 9999999999, which fits a
// qint64.
bool isDigits(const QString& s, int maxLen)
{
    if (s.isEmpty() || s.size() > maxLen)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// False without a Game, so a condition that tests modeIs first may read Game's fields after it.
bool modeIs(const char* mode) { return Game && Game->Mode == QLatin1String(mode); }

// ---- the receiver actions; false: the line is refused ----------------------

bool onVers(const QString& payload)
{
    const QString own = frmSplash::VersionText();
    const QString theirs = Shown(payload);
    // The first four characters decide. An own version 1.0.5 would pass against 1.0.7, as both
    // begin with "1.0.", and fail against 1.1.0.
    if (payload.left(4) == own.left(4)) {
        AddChat(QStringLiteral("[Version Check (Pass): You - v") + own + QStringLiteral(", Opp - v") + theirs
                + QStringLiteral("]"));
        return true;
    }
    AddChat(QStringLiteral("[Version Check (FAIL): You - ") + own + QStringLiteral(", Opp - v") + theirs
            + QStringLiteral("]"));
    // Takes the Start button away but leaves the link open, so the players can still chat about
    // the mismatch.
    if (auto* lobby = loaded<NetLobby>(kLobby))
        lobby->netVersionFailed();
    // A failed check is still a properly handled line; false would add the unknown-command
    // message.
    return true;
}

bool onName(const QString& payload)
{
    const QString name = Shown(payload);
    if (Game)
        Game->OppName = name;
    AddChat(QStringLiteral("[Connected with ") + name + QStringLiteral("]"));
    // mid(1) drops the opening bracket, so "[Ann: 5 credits" becomes "[(You) Ann: 5 credits".
    AddChat(QStringLiteral("[(You) ") + GetStatsLine().mid(1));
    return true;
}

bool onPort(const QString& payload)
{
    // Only the built-in portraits 1..65; anything else shows portrait 7.
    int index = 7;
    // "65" gives 65, while "0", "66", "007" and "-1" all keep the default of 7.
    if (isDigits(payload, 2)) {
        const int v = payload.toInt();
        if (v >= 1 && v <= 65)
            index = v;
    }
    if (Game)
        Game->OppPic = GetPortrait(qint16(index), QStringLiteral("0")).toImage();
    return true;
}

bool onFile(const QString& payload)
{
    if (payload.isEmpty())
        return false; // an empty name would mean our own portrait
    // Cuts a dot and a three-letter extension: "hero.png" gives "hero". A short payload keeps its
    // first character, so the "0" that NetHandshake sends for no own picture stays "0".
    const QString base = payload.size() > 4 ? payload.left(payload.size() - 4) : payload.left(1);
    // The lookup lists the portraits folder and matches the name literally;
    // a name with a separator, a wildcard or a control character finds nothing.
    bool custom = false;
    const QPixmap pic = GetPortrait(7, base, custom);
    // Without a match the picture set by [Port] stays, which is why the greeting sends [Port]
    // before [File].
    if (custom && Game)
        Game->OppPic = pic.toImage();
    return true;
}

bool onMode(const QString& payload)
{
    // Only the host changes the mode, and only in the lobby.
    if (IsHost || (payload != QLatin1String("0") && payload != QLatin1String("1")))
        return false;
    auto* lobby = loaded<NetLobby>(kLobby);
    if (!lobby)
        return false;
    const QString text = payload == QLatin1String("1") ? QStringLiteral("Arcade match") : QStringLiteral("Normal match");
    AddChat(QStringLiteral("[") + oppName() + QStringLiteral(" has changed the game mode to ") + text
            + QStringLiteral(".]"));
    // The host may change the mode as soon as it is back in its lobby, while
    // we still wait behind the card screen or the table: the lobby takes the
    // mode all the same and shows it when it comes back. The ready signals
    // counted meanwhile belong to the screen on show and stay.
    const bool onShow = showing<NetLobby>(kLobby) && NetForm == dynamic_cast<QWidget*>(lobby);
    if (onShow) {
        OppReady = 0;
        lobby->netStopReadyWait();
    }
    if (payload != lobby->netGameMode())
        lobby->netToggleGameMode();
    if (onShow)
        lobby->netEnableStart();
    return true;
}

bool onPlay()
{
    // The ceiling keeps repeated [Play] lines from overflowing the counter. The lobby's wait timer
    // collects the count through TakeOppReady.
    if (OppReady < 1000000)
        ++OppReady;
    MyTurn = false;
    if (auto* table = loaded<match::NetTable>(kTable))
        table->netReady();
    return true;
}

bool onWage(const QString& payload)
{
    if (!isDigits(payload, 10))
        return false;
    auto* screen = loaded<cards::NetCardScreen>(kCards);
    // An offer that crossed our leaving the card screen: nothing to show it on.
    if (!screen)
        return true;
    if (!modeIs("Network") || Game->Wager != -1)
        return false;
    const qint64 amount = payload.toLongLong();
    PlaySound(QStringLiteral("propose"));
    screen->netShowOffer(amount);
    return true;
}

bool onAcpt()
{
    auto* screen = showing<cards::NetCardScreen>(kCards);
    if (!screen) {
        // We left the card screen while the acceptance was on its way: the
        // peer agreed honestly; only the chat tells of it.
        AddChat(QStringLiteral("[") + oppName() + QStringLiteral(" has agreed to your wager.]"));
        return true;
    }
    if (!modeIs("Network") || Game->Wager != -1)
        return false;
    const qint64 amount = screen->netOpenProposal();
    const qint64 credits = Game->CreditsRef ? Game->CreditsRef->Value : 0;
    if (amount < 0 || amount > credits || amount < Game->MinWager || amount > Game->MaxWager)
        return false;
    screen->netCommitAccepted(amount);
    AddChat(QStringLiteral("[") + oppName() + QStringLiteral(" has agreed to your wager.]"));
    return true;
}

bool onBack()
{
    if (!Game || !(modeIs("Network") || modeIs("Network_Arcade")))
        return false;
    const QString chat = QStringLiteral("[") + oppName() + QStringLiteral(" has returned to the Network screen.]");
    // The peer is back in its lobby, and every ready it sent before this
    // line belonged to the screen it left: none of them may open a screen
    // of ours now.
    auto* screen = loaded<cards::NetCardScreen>(kCards);
    if (!screen) {
        // Our table may already be open, waiting for the peer's first "[Play]".
        if (auto* table = loaded<match::NetTable>(kTable)) {
            if (table->netMatch().setsBegun() > 0)
                return false;
            AddChat(chat);
            OppReady = 0;
            table->netPeerBack();
            return true;
        }
        auto* lobby = loaded<NetLobby>(kLobby);
        if (!lobby)
            return false;
        AddChat(chat);
        // The peer opened its card screen on our ready and left it before
        // our lobby's wait took the peer's own ready: our card screen would
        // open on nobody. The wait is called off; both press Start again.
        if (OppReady > 0 && lobby->netReadyWaitRunning()) {
            lobby->netStopReadyWait();
            lobby->netEnableStart();
        }
        OppReady = 0;
        return true;
    }
    AddChat(chat);
    OppReady = 0;
    // A "[Back]" after our commit means the peer left before committing: its
    // end button crossed our "[Acpt]" on the wire (once committed it has no
    // end button, only the forfeit, which quits). It never staked, so the
    // wager is called off on our side rather than booked as our disconnect:
    // the stake, which left the profile at the commit, goes back, and so does
    // the provisional disconnect.
    if (modeIs("Network") && Game->Wager != -1) {
        const qint64 stake = Game->Wager;
        Game->Wager = -1;
        if (Game->CreditsRef)
            ReturnStake(*Game->CreditsRef, stake);
        if (Player) {
            if (Player->Credits_MP && Player->Credits_MP != Game->CreditsRef)
                ReturnStake(*Player->Credits_MP, stake);
            AddSaturating(Player->Disconnects, -1);
            Player->WritePlayerFile();
        }
    }
    // No match was played: an arcade match's wager of 0 is not open either.
    Game->Wager = -1;
    screen->netLeaveForLobby();
    return true;
}

bool onWhoS(const QString& payload)
{
    if (IsHost || (payload != QLatin1String("True") && payload != QLatin1String("False")))
        return false;
    const bool v = payload == QLatin1String("True");
    if (auto* table = loaded<match::NetTable>(kTable)) {
        // The host sends it once, before the first set of a match.
        if (table->netMatch().setsBegun() > 0)
            return false;
        table->netSetYouStart(v);
    } else
        match::KeepHostStarter(v);
    MyTurn = v;
    return true;
}

bool onCard(const QString& payload)
{
    auto* table = loaded<match::NetTable>(kTable);
    return table && table->netPeerCard(payload);
}

bool onHand(const QString& payload)
{
    auto* table = loaded<match::NetTable>(kTable);
    // The first character must be 1 to 4 and something must follow: "3abc" passes on 3 and "abc",
    // a lone "3" is refused.
    if (!table || payload.size() < 2 || payload[0] < u'1' || payload[0] > u'4')
        return false;
    return table->netPeerHand(payload[0].unicode() - u'0', QStringView(payload).mid(1));
}

bool onStnd()
{
    auto* table = loaded<match::NetTable>(kTable);
    return table && table->netPeerStand();
}

bool onTurn()
{
    // Always acknowledged and never reported: a copy re-sent before our
    // acknowledgement reached the peer may arrive after the turn it ended,
    // even after the set or the match, from an honest peer. The table acts
    // only on a hand-over of a turn the peer really had.
    SendNet(QStringLiteral("[TAck]"));
    if (MyTurn)
        return true;
    auto* table = loaded<match::NetTable>(kTable);
    if (!table)
        return true;
    MyTurn = true;
    if (!table->netPeerEndTurn())
        MyTurn = false;
    return true;
}

bool onTAck()
{
    // The peer has confirmed the hand-over, so the repeats end and the turn is given up.
    StopNetTurnResend();
    MyTurn = false;
    return true;
}

bool onForf()
{
    auto* table = loaded<match::NetTable>(kTable);
    if (!table) {
        // The peer's table opened first and it forfeited there while we are
        // still on the card screen, the wager committed (an arcade match has
        // none to commit): our table takes it when it opens, and the match
        // is decided there, as for a forfeit that finds the table open.
        if (!Game || !(modeIs("Network") || modeIs("Network_Arcade")) || Game->Wager == -1
            || !loaded<cards::NetCardScreen>(kCards))
            return false;
        AddChat(QStringLiteral("[") + oppName() + QStringLiteral(" has forfeit this match. You Win.]"));
        KeepPeerForfeit(true);
        return true;
    }
    const match::MatchModel& m = table->netMatch();
    if (m.decided() || m.forfeited() || !m.settings().network)
        return false;
    AddChat(QStringLiteral("[") + oppName() + QStringLiteral(" has forfeit this match. You Win.]"));
    return table->netPeerForfeit();
}

bool onQuit()
{
    // The message box below runs its own event loop, in which the screen may be deleted; the
    // QPointer then turns null.
    QPointer<QWidget> form = NetForm;
    ReleaseGlobals();
    // The link is closed before the box: no time-out or late line may run
    // while it is open.
    NetReset();
    // Kept in a local because the message needs the answer after SaveWin has done its booking.
    const bool open = Game && Game->Wager != -1;
    if (open)
        SaveWin(); // books only a wager still open
    platform::MsgBox(open ? QStringLiteral("Opponent has quit! You Win!") : QStringLiteral("Opponent has quit!"),
                     platform::Buttons::OK, platform::Icon::Exclamation,
                     QStringLiteral("Ostravel: Connection Terminated"));
    NetReset();
    platform::Screens::unload(kLobby);
    // form may be the lobby unloaded just above, or may be gone, so both cases are tested.
    if (form && !platform::Screens::isUnloaded(form))
        platform::Screens::unload(form.data());
    platform::Screens::open(kLobby);
    return true;
}

} // namespace

QString Shown(const QString& text)
{
    QString out = text;
    // Replaced one for one, so the length stays the same and a line break cannot start a second
    // chat line.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return out;
}

// Missing counters read as 0. The opening bracket is part of the contract, since callers cut it
// off with mid(1) to insert "(You)".
QString GetStatsLine()
{
    if (!Player)
        return QStringLiteral("[: 0 credits, 0 wins, 0 losses, 0 disconnects]");
    const clsPlayer& p = *Player;
    return QStringLiteral("[") + p.Name + QStringLiteral(": ")
        + QString::number(p.Credits_MP ? p.Credits_MP->Value : 0) + QStringLiteral(" credits, ")
        + QString::number(p.Wins_MP ? p.Wins_MP->Value : 0) + QStringLiteral(" wins, ")
        + QString::number(p.Losses_MP ? p.Losses_MP->Value : 0) + QStringLiteral(" losses, ")
        + QString::number(p.Disconnects) + QStringLiteral(" disconnects]");
}

// Travels as ordinary chat, so the receiving side prints it without a handler of its own.
void SendStats() { SendNet(QStringLiteral("[Chat]") + GetStatsLine()); }

void ProcessNetCommand(const QString& line)
{
    // The tag includes its brackets: "[Wage]25" splits into "[Wage]" and "25". A line shorter than
    // six characters matches no tag and has an empty payload.
    const QString tag = line.left(6);
    const QString payload = line.mid(6);
    bool ok = false;
    if (tag == QLatin1String("[Vers]"))
        ok = onVers(payload);
    else if (tag == QLatin1String("[Name]"))
        ok = onName(payload);
    else if (tag == QLatin1String("[Chat]"))
        ok = (AddChat(Shown(payload)), true);
    else if (tag == QLatin1String("[Port]"))
        ok = onPort(payload);
    else if (tag == QLatin1String("[File]"))
        ok = onFile(payload);
    else if (tag == QLatin1String("[Mode]"))
        ok = onMode(payload);
    else if (tag == QLatin1String("[Play]") || tag == QLatin1String("[Rset]"))
        ok = onPlay();
    else if (tag == QLatin1String("[Wage]"))
        ok = onWage(payload);
    else if (tag == QLatin1String("[Acpt]"))
        ok = onAcpt();
    else if (tag == QLatin1String("[Back]"))
        ok = onBack();
    else if (tag == QLatin1String("[WhoS]"))
        ok = onWhoS(payload);
    else if (tag == QLatin1String("[Card]"))
        ok = onCard(payload);
    else if (tag == QLatin1String("[Hand]"))
        ok = onHand(payload);
    else if (tag == QLatin1String("[Stnd]"))
        ok = onStnd();
    else if (tag == QLatin1String("[Turn]"))
        ok = onTurn();
    else if (tag == QLatin1String("[TAck]"))
        ok = onTAck();
    else if (tag == QLatin1String("[Forf]"))
        ok = onForf();
    else if (tag == QLatin1String("[Quit]"))
        ok = onQuit();
    if (!ok)
        AddChat(QStringLiteral("<< Unknown command: ") + Shown(line) + QStringLiteral(" - report as bug >>"));
}

void NetHandshake()
{
    // First of all, because netGreeting replaces the chat text and would wipe out anything added
    // before it.
    if (auto* lobby = loaded<NetLobby>(kLobby))
        lobby->netGreeting();
    OppReady = 0;
    SendNet(QStringLiteral("[Vers]") + frmSplash::VersionText());
    SendNet(QStringLiteral("[Name]") + (Player ? Player->Name : QString()));
    SendStats();
    SendNet(QStringLiteral("[Port]") + QString::number(Player ? Player->Portrait : 7));
    bool custom = false;
    // Called just for the custom flag; the picture itself is not needed here.
    if (Player)
        GetPortrait(-1, QString(), custom);
    // Only the file's name: the peer looks it up in its own portraits folder.
    const QString file = custom && Player ? QFileInfo(Player->FileName).fileName() : QStringLiteral("0");
    SendNet(QStringLiteral("[File]") + file);
    if (Player) {
        // Remembers the address and port of this connection; the lobby fills its boxes from them
        // when it is next built.
        if (auto* lobby = loaded<NetLobby>(kLobby)) {
            Player->LastIP = lobby->netRemoteHost();
            Player->LastPort = lobby->netPort();
        }
        Player->WritePlayerFile();
    }
}

void InstallProtocol()
{
    // The link reaches this code through these two function pointers.
    SetNetDispatcher(&ProcessNetCommand);
    SetNetHandshake(&NetHandshake);
    frmCards::InstallNet();
}

} // namespace net
