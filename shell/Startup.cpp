#include "shell/Startup.h"

#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/Strategies.h"
#include "platform/InstanceLock.h"
#include "platform/RuntimeFolder.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/frmCampaign.h"
#include "shell/frmOptions.h"
#include "shell/frmMenu.h"
#include "shell/frmPortraits.h"
#include "shell/frmSplash.h"
#include "ui/Helpers.h"
#include "ui/Sound.h"
#include "ui/ctlCard.h"
#include "ui/frmGlobals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

QString PortraitsPath;

namespace shell {

namespace {
std::function<void(int)> g_endHook;
bool g_ending = false;
QString g_playersFolder;
std::unique_ptr<platform::InstanceLock> g_lock;
} // namespace

QString InstanceLockPath()
{
    const QString dir = platform::RuntimeFolder();
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("ostravel.lock"));
}

bool TakeInstanceLock()
{
    // Decided once: a second start screen of the same run must not find its
    // own lock and think it is a second copy. Once let go (quitting), a later
    // call takes it afresh.
    static int decided = -1;
    if (decided < 0 || (decided == 1 && g_lock && !g_lock->isLocked())) {
        const QString path = InstanceLockPath();
        if (path.isEmpty()) {
            // No private folder to hold a lock in: a lock anyone could plant
            // would let them keep us from starting, so we run unguarded.
            decided = 1;
            return true;
        }
        if (!g_lock)
            g_lock = std::make_unique<platform::InstanceLock>(path);
        decided = g_lock->tryLock() ? 1 : 0;
        // Given up with the application at the latest.
        static const bool routine = [] {
            qAddPostRoutine(ReleaseInstanceLock);
            return true;
        }();
        (void)routine;
    }
    return decided == 1;
}

void ReleaseInstanceLock()
{
    if (g_lock)
        g_lock->unlock();
}

void QuitAfterExitSound()
{
    // Nothing of the game shows while the sound plays on, and nothing more
    // is written: the lock goes now, so a new start need not wait for the end.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->hide();
    ReleaseInstanceLock();
    frmGlobals::instance()->tmrOff->start();
}

void CloseProgram()
{
    // While the application still stands: the screens with their timers and
    // sockets, the records, the sounds and the card pictures.
    platform::Screens::clear();
    Game.reset();
    Player.reset();
    CloseSound();
    ResetCardPictures();
    ReleaseInstanceLock();
}

void SetEndProgramHook(std::function<void(int)> hook) { g_endHook = std::move(hook); }
bool ProgramEnding() { return g_ending; }
void ResetProgramEnding() { g_ending = false; }

void EndProgram(int code)
{
    g_ending = true;
    if (g_endHook) {
        g_endHook(code);
        return;
    }
    // Nothing else is cleaned up: the program ends here.
    ReleaseInstanceLock();
    std::fflush(nullptr);
    std::_Exit(code);
}

QString PlayersFolder()
{
    if (g_playersFolder.isEmpty())
        g_playersFolder = QDir::currentPath();
    return g_playersFolder;
}

void SetPlayersFolder(const QString& folder) { g_playersFolder = QDir(folder).absolutePath(); }

void CentreOnScreen(QWidget* w) { ::CentreOnScreen(w); }

void ActivateScreen(QWidget* w) { platform::Screens::activate(w); }

QWidget* OpenScreen(const QString& name) { return platform::Screens::open(name); }

void RegisterShellScreens()
{
    using platform::Screens;
    // Loading the start screen runs its load sequence, which may end the program.
    Screens::registerFactory(QStringLiteral("frmSplash"), [] {
        auto* s = new frmSplash;
        s->Form_Load();
        return s;
    });
    Screens::registerFactory(QStringLiteral("frmMenu"), [] { return new frmMenu; });
    Screens::registerFactory(QStringLiteral("frmPortraits"), [] { return new frmPortraits; });
    frmCampaign::registerScreen();
    frmOptions::registerScreen();
    // The game record takes its portraits from the lookup of this folder and
    // its strategies from the table's folder.
    match::InstallStrategyFactory();
    clsGame::SetPortraitLookup([](int index, const QString& name) { return GetPortrait(qint16(index), name).toImage(); });
}

} // namespace shell
