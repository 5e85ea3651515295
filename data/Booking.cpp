/*
 * Books the end of a match: pays out or keeps the stake, corrects the counters that were charged
 * in advance and writes the player file. The three entry points use the open wager in Game as
 * their common guard and finish through settleAndWrite, which closes it. Counters and balances are
 * changed in place through shared references, so there is nothing to copy back afterwards.
 */
#include "data/Booking.h"

#include "data/Helpers.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"

namespace {

// Settles the wager and writes the file; true when the write succeeded.
bool settleAndWrite()
{
    // Closed before the write, so a result cannot be booked twice even when there is no player or
    // the write fails. WritePlayerFile returning false counts as success.
    Game->Wager = -1;
    return Player && !Player->WritePlayerFile();
}

// The credits a booking changes. In a network match they are the profile's,
// also while the card screen still works on its copy: the stake left the
// profile when it was committed, and the copy is dropped when the screen goes.
clsLong* creditsHolder()
{
    if (Game->Mode == QLatin1String("Network") && Player && Player->Credits_MP)
        return Player->Credits_MP.get();
    return Game->CreditsRef.get();
}

} // namespace

void SaveWin()
{
    if (!Game || Game->Wager == -1)
        return;
    const qint64 stake = Game->Wager;
    if (Game->WinsRef)
        AddSaturating(*Game->WinsRef, 1);
    // The stake has already left the balance, so paying it twice is a net gain of one stake: 100
    // staked brings 200 back. The 64-bit stake keeps the doubling from overflowing.
    if (clsLong* credits = creditsHolder())
        AddCredits(*credits, 2 * stake);

    enum class Unlock { None, Campaign, Arcade } unlock = Unlock::None;
    if (Game->Mode == QLatin1String("Campaign")) {
        if (Game->LossesRef)
            AddSaturating(*Game->LossesRef, -1);
        if (Game->CampaignWinRef) {
            AddSaturating(*Game->CampaignWinRef, 1);
            // The reference survives only when the counter has just landed on 10. Resetting it
            // drops the game record's hold and leaves the counter's value alone.
            if (Game->CampaignWinRef->Value != 10)
                Game->CampaignWinRef.reset();
        }
        if (Player) {
            // Tested after the counter was raised, so the win that reaches the number is the one
            // that unlocks. The message waits in unlock until the file is written.
            if (Game->OppName == QLatin1String("Teso Mirran") && Player->Teso_Wins->Value == 10) {
                unlock = Unlock::Campaign;
            } else if (Game->OppName == QLatin1String("V5-D8") && Player->V5D8_Wins->Value == 5) {
                unlock = Unlock::Arcade;
                Player->ArcadeOpp_Opt = 1;
                Game->CampaignWinRef = Player->V5D8_Wins;
            }
        }
    } else if (Game->Mode == QLatin1String("Network")) {
        if (Player)
            AddSaturating(Player->Disconnects, -1);
        // Whole-number division: a stake of 100 adds 10, a stake of 9 adds nothing.
        if (clsLong* credits = creditsHolder())
            AddCredits(*credits, stake / 10);
    }

    if (!settleAndWrite())
        return;
    if (unlock == Unlock::Campaign)
        platform::MsgBox(QStringLiteral("Congratulations on finishing the Ostravel campaign. You have unlocked a special opponent."),
                         platform::Buttons::OK, platform::Icon::Information,
                         QStringLiteral("Ostravel: Opponent Unlocked!"));
    else if (unlock == Unlock::Arcade)
        platform::MsgBox(QStringLiteral("Congratulations! You have unlocked V5-D8 as your Arcade opponent!"),
                         platform::Buttons::OK, platform::Icon::Information,
                         QStringLiteral("Ostravel: Arcade Opponent!"));
}

void SaveLoss()
{
    if (!Game || Game->Wager == -1)
        return;
    if (Game->Mode == QLatin1String("Campaign")) {
        Game->CampaignWinRef.reset();
    } else if (Game->Mode == QLatin1String("Network")) {
        if (Player)
            AddSaturating(Player->Disconnects, -1);
        if (Game->LossesRef)
            AddSaturating(*Game->LossesRef, 1);
    }
    settleAndWrite();
}

void SaveDisconnect()
{
    if (!Game)
        return;
    if (Game->Mode == QLatin1String("Network_Arcade"))
        return;
    if (Game->Mode != QLatin1String("Network")) {
        platform::MsgBox(QStringLiteral("Bug: Saving for disconnect when not a network game (report me)"),
                         platform::Buttons::OK, platform::Icon::None, QStringLiteral("Ostravel: Error"));
        // SaveLoss checks the wager itself, so with none open only the message appears.
        SaveLoss();
        return;
    }
    if (Game->Wager == -1)
        return;
    // An odd stake is rounded down: 25 gives back 12.
    if (clsLong* credits = creditsHolder())
        AddCredits(*credits, static_cast<qint64>(Game->Wager) / 2);
    settleAndWrite();
}
