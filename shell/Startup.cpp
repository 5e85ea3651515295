#include "shell/Startup.h"

#include "data/clsGame.h"
#include "match/Strategies.h"
#include "platform/RuntimeFolder.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/frmCampaign.h"
#include "shell/frmOptions.h"
#include "shell/frmMenu.h"
#include "shell/frmPortraits.h"
#include "shell/frmSplash.h"
#include "ui/Helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLockFile>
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
std::unique_ptr<QLockFile> g_lock;
} // namespace

QString InstanceLockPath()
{
    const QString dir = platform::RuntimeFolder();
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("ostravel.lock"));
}

bool TakeInstanceLock()
{
    // Decided once: a second start screen of the same run must not find its
    // own lock and think it is a second copy.
    static int decided = -1;
    if (decided < 0) {
        const QString path = InstanceLockPath();
        if (path.isEmpty()) {
            // No private folder to hold a lock in: a lock anyone could plant
            // would let them keep us from starting, so we run unguarded.
            decided = 1;
            return true;
        }
        g_lock = std::make_unique<QLockFile>(path);
        // Held for the whole run; a lock left by a dead process is still
        // recognised as stale by its process id.
        g_lock->setStaleLockTime(0);
        decided = g_lock->tryLock(0) ? 1 : 0;
        // Given up with the application, while its folder surely still exists.
        qAddPostRoutine([] {
            if (g_lock)
                g_lock->unlock();
        });
    }
    return decided == 1;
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
    if (g_lock)
        g_lock->unlock();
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
