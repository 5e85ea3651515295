#pragma once
// Start-up plumbing of the shell: the one-copy rule, the end of the program,
// the players folder and the opening of screens by name.
#include <QString>
#include <functional>

class QWidget;

// The program folder's portraits folder, with a trailing separator; set by the
// installation check.
extern QString PortraitsPath;

namespace shell {

// Takes the single-instance lock in the user's runtime folder. The first call
// decides for the whole process; later calls return the same answer.
// False: another copy holds the lock.
bool TakeInstanceLock();
// Where the lock lives (tests run a second copy against it).
QString InstanceLockPath();
// Lets go of the lock (and removes its file), so a new copy can start.
void ReleaseInstanceLock();

// Quitting with the exit sound playing on: every window hides, the lock is
// let go at once, and frmGlobals.tmrOff ends the program 2.5 s later through
// the normal exit path. Called once the quitting screen's writes are done.
void QuitAfterExitSound();
// The end of the program's run, after the event loop has returned: screens,
// records, sounds and pictures go while the application still stands.
void CloseProgram();

// Ends the program at once with the given exit code. Tests replace the hook
// to record the end instead; callers return right after calling it.
void EndProgram(int code = 0);
void SetEndProgramHook(std::function<void(int)> hook);
// True once EndProgram was called (and not reset by a test).
bool ProgramEnding();
void ResetProgramEnding();

// The folder in which player files are listed and created: the current
// folder when it is first asked for, fixed for the rest of the run.
QString PlayersFolder();
void SetPlayersFolder(const QString& folder); // tests

// Opens a new visit of a registered screen (platform::Screens::open): shown
// now, activated once the current handler has returned. Returns nullptr (and
// does nothing) when no screen of that name is registered.
QWidget* OpenScreen(const QString& name);
// Runs the activation of a loaded screen ("activate" slot) now, if it has one.
void ActivateScreen(QWidget* w);

// Places a top-level window in the middle of the screen it is on.
void CentreOnScreen(QWidget* w);

// Registers the start screen, the main menu, the campaign ladder, the
// options and the portrait chooser.
void RegisterShellScreens();

} // namespace shell
