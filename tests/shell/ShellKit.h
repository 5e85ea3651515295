#pragma once
// Shared set-up of the shell tests: a private program folder (a copy of the
// built one), a private players folder and runtime folder, a recorded end of
// the program and scripted answers to every message box.
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Screens.h"
#include "shell/Startup.h"
#include "shell/frmMenu.h"
#include "shell/frmSplash.h"
#include "ui/AppFiles.h"
#include "ui/frmGlobals.h"
#include "ui/ctlButton.h"
#include "ui/frmResViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <memory>

namespace kit {

inline QString BuiltAppDir() { return qEnvironmentVariable("OSTRAVEL_APP_DIR"); }

// Copies the files of the built program folder into dir (the executable
// stays behind). Returns false when the built folder is incomplete.
inline bool CopyProgramFolder(const QString& dir)
{
    const QString src = BuiltAppDir();
    QDir().mkpath(dir + QStringLiteral("/sounds"));
    bool ok = true;
    for (const QString& f : {appfiles::DataFile, appfiles::FontLight, appfiles::FontMedium})
        ok = QFile::copy(src + u'/' + f, dir + u'/' + f) && ok;
    for (const QString& s : appfiles::SoundNames())
        ok = QFile::copy(src + QStringLiteral("/sounds/") + s + QStringLiteral(".wav"),
                         dir + QStringLiteral("/sounds/") + s + QStringLiteral(".wav")) &&
             ok;
    return ok;
}

// Records how the program ended instead of ending it.
struct EndRecorder {
    int ends = 0;
    int code = -1;
    EndRecorder()
    {
        shell::ResetProgramEnding();
        shell::SetEndProgramHook([this](int c) {
            ++ends;
            code = c;
        });
    }
    ~EndRecorder()
    {
        shell::SetEndProgramHook(nullptr);
        shell::ResetProgramEnding();
    }
};

// Answers message boxes from a queue (then with the fallback), logging each.
struct Answers {
    std::deque<platform::Answer> queue;
    platform::Answer fallback = platform::Answer::OK;
    Answers()
    {
        platform::Dialogs::clearLog();
        platform::Dialogs::setResponder([this](const platform::DialogRecord&) {
            platform::DialogReply r;
            if (!queue.empty()) {
                r.answer = queue.front();
                queue.pop_front();
            } else {
                r.answer = fallback;
            }
            return r;
        });
    }
    ~Answers() { platform::Dialogs::setResponder(nullptr); }
    static const std::vector<platform::DialogRecord>& log() { return platform::Dialogs::log(); }
};

// One isolated installation: program folder, players folder and runtime
// folder of this test process.
struct Installation {
    QTemporaryDir root;
    QString app, players;
    bool complete = false;
    Installation()
    {
        app = root.filePath(QStringLiteral("app"));
        players = root.filePath(QStringLiteral("players"));
        QDir().mkpath(app);
        QDir().mkpath(players);
        complete = CopyProgramFolder(app);
        appfiles::SetAppPath(app);
        shell::SetPlayersFolder(players);
    }
    ~Installation() { appfiles::SetAppPath(QString()); }
    QString portraits() const { return app + QStringLiteral("/Portraits/"); }
};

// Gives the test process a runtime folder of its own (for the instance
// lock), before anything asks for it.
inline void PrivateRuntimeFolder()
{
    static QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
}

// Delivers the queued activations of screens just opened, as the event loop
// would right after the opening handler returns.
inline void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Loads the start screen through the registry, as the program does.
inline frmSplash* LoadSplash()
{
    shell::RegisterShellScreens();
    auto* s = qobject_cast<frmSplash*>(shell::OpenScreen(QStringLiteral("frmSplash")));
    Settle();
    return s;
}

// Lets the start screen's first fade end and its first pulse fade begin,
// as the timers would. False when the first fade never ends.
inline bool StartTitlePulse(frmSplash* s)
{
    auto* fade = frmGlobals::instance()->tmrFade;
    if (!QTest::qWaitFor([&] { return !fade->isActive(); }, 30000))
        return false;
    s->tmrInitial_Timer();
    s->tmrPulse_Timer();
    return fade->isActive();
}

// Drops every screen and the picture library between tests.
inline void Reset()
{
    platform::Screens::clear();
    frmResViewer::Unload();
    Player.reset();
    platform::Dialogs::clearLog();
}

// Makes w the active window, as the player's click on it would.
inline void MakeActive(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
}

// The menu opened through the registry, its queued activation delivered.
inline frmMenu* OpenMenu()
{
    auto* m = qobject_cast<frmMenu*>(platform::Screens::open(QStringLiteral("frmMenu")));
    if (m)
        Settle();
    return m;
}

// The screen a step on another one opened, once it is on the screen: its
// activation delivered, made the active window. Null when it did not show.
template <class Form>
Form* Reached(const QString& name)
{
    auto* f = platform::Screens::find<Form>(name);
    if (!f || !QTest::qWaitForWindowExposed(f))
        return nullptr;
    Settle();
    MakeActive(f);
    return f;
}

// What most shell tests hold for each test function: derive the test class
// from it (after QObject), call startSession() in init() and endSession()
// in cleanup().
struct Fixture {
    std::unique_ptr<Installation> inst;
    std::unique_ptr<EndRecorder> end;
    std::unique_ptr<Answers> answers;

    // A fresh installation, the recorded end, scripted answers and, with
    // splash, the start screen loaded as the program does. False when the
    // installation is incomplete or the start screen did not load.
    bool startSession(bool splash = true)
    {
        inst = std::make_unique<Installation>();
        if (!inst->complete)
            return false;
        end = std::make_unique<EndRecorder>();
        answers = std::make_unique<Answers>();
        return !splash || LoadSplash();
    }
    void endSession()
    {
        Reset();
        Game.reset();
        answers.reset();
        end.reset();
        inst.reset();
    }
};

inline bool SaveShot(QWidget* w, const QString& name)
{
    QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
    if (dir.isEmpty())
        return false;
    QDir().mkpath(dir);
    return w->grab().save(dir + u'/' + name);
}

} // namespace kit

// Compares the one message box shown so far with what the player should
// have seen; on a mismatch the test function returns, as with QCOMPARE.
#define KIT_COMPARE_ONLY_BOX(wantText, wantTitle, wantIcon, wantButtons)                                               \
    do {                                                                                                               \
        QCOMPARE(kit::Answers::log().size(), std::size_t(1));                                                          \
        QCOMPARE(kit::Answers::log()[0].text, wantText);                                                               \
        QCOMPARE(kit::Answers::log()[0].title, wantTitle);                                                             \
        QCOMPARE(kit::Answers::log()[0].icon, wantIcon);                                                               \
        QCOMPARE(kit::Answers::log()[0].buttons, wantButtons);                                                         \
    } while (false)

// The main of a shell test: a runtime folder of its own, then the tests.
#define KIT_SHELL_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kit::PrivateRuntimeFolder();                                                                                   \
        QApplication app(argc, argv);                                                                                  \
        TestClass t;                                                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }
