#pragma once
// What the visits through the program's real screens share (the arcade and
// the campaign flow): the shell's screens and the card screen registered as
// the program does, a match played out by clicks, and the clean-up between
// visits.
#include "CardsKit.h"

#include "match/MatchModel.h"
#include "shell/Startup.h"

namespace cardskit {

// Once per test process: the program's media, no pauses, every screen (the
// shell's first, so that no stand-in takes their place).
inline void PrepareVisits()
{
    shell::RegisterShellScreens();
    PrepareScreens();
}

// After each visit: no screens, no scripted random source or answers, no
// game record, no player.
inline void EndVisit()
{
    platform::Screens::clear();
    platform::SetRandomSource(nullptr);
    platform::Dialogs::setResponder(nullptr);
    Game.reset();
    Player.reset();
}

// Plays the match on the table by clicks until the table has gone.
inline bool PlayOut(frmGame* t)
{
    QPointer<frmGame> table(t);
    for (int guard = 0; guard < 600 && table && !platform::Screens::isUnloaded(table); ++guard) {
        auto gone = [&] { return !table || platform::Screens::isUnloaded(table); };
        if (!platform::WaitUntil([&] { return gone() || tablefix::PlayerMayAct(table) || tablefix::BannerUp(table); },
                                 20000))
            return false;
        if (gone())
            break;
        if (tablefix::BannerUp(table)) {
            Click(table->ctlBust[table->zI]->BustButton);
            continue;
        }
        const int total = table->model().total(false);
        Click(total >= 17 && total <= 20 ? table->cmdStand[table->zI] : table->cmdTurn[table->zI]);
    }
    return !table || platform::Screens::isUnloaded(table);
}

} // namespace cardskit
