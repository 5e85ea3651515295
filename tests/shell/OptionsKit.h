#pragma once
// The options screen as the player reaches it: a profile in the test's
// players folder, the menu, and the menu's key for the options.
#include "ProfileKit.h"
#include "ShellKit.h"

#include "shell/frmOptions.h"

namespace kit {

// The profile changed by edit, the menu, key 4: the options screen once it
// is on the screen, null when a step failed.
inline frmOptions* OpenOptions(const QString& players, const std::function<void(clsPlayer&)>& edit = {})
{
    if (!UseProfile(players, edit))
        return nullptr;
    frmMenu* m = OpenMenu();
    if (!m)
        return nullptr;
    QTest::keyClick(m, Qt::Key_4);
    return Reached<frmOptions>(QStringLiteral("frmOptions"));
}

} // namespace kit
