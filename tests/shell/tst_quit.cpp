// Quitting with the exit sound: from the main menu's quit box and with the
// chat command "/quit" in the lobby. Every window goes at once and the
// one-copy lock with it, so a new copy can start while the sound plays on;
// then the program ends through its normal exit path and leaves no lock
// file behind.
#include "ShellKit.h"

#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "ui/ctlTitlebar.h"
#include "ui/SkinLabel.h"

#include <QProcess>
#include <cstdio>

namespace {

bool UsePlayer(const QString& players)
{
    clsPlayer rec;
    rec.Name = QStringLiteral("Ann");
    rec.FileName = players + QStringLiteral("/ann.vnt");
    auto loaded = std::make_shared<clsPlayer>();
    if (rec.WritePlayerFile() || loaded->LoadPlayerFile(rec.FileName))
        return false;
    Player = loaded;
    return true;
}

// Quits the way the row names: "menu" clicks the menu's quit box, "chat"
// types /quit into the lobby's send box. False when the screen did not open.
bool Quit(const QString& how)
{
    shell::RegisterShellScreens();
    if (how == QLatin1String("menu")) {
        frmMenu* m = kit::OpenMenu();
        if (!m)
            return false;
        QTest::mouseClick(m->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        return true;
    }
    net::InstallNetwork();
    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Network");
    auto* lobby = qobject_cast<frmNetwork*>(platform::Screens::open(QStringLiteral("frmNetwork")));
    if (!lobby)
        return false;
    kit::Settle();
    lobby->txtSend->setText(QStringLiteral("/quit"));
    QTest::keyClick(lobby->txtSend, Qt::Key_Return);
    return true;
}

// Whether another process can take the lock now: 0 it could, 3 it could not.
int LockChild()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OSTRAVEL_LOCK_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(30000))
        return -1;
    return child.exitCode();
}

} // namespace

class TestQuit : public QObject, public kit::Fixture {
    Q_OBJECT

    static void ways()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu quit box") << "menu";
        QTest::newRow("chat /quit") << "chat";
    }

private slots:
    void initTestCase() { SetProgramEndHandler([] {}); }
    void init() { QVERIFY(startSession(false)); }
    void cleanup()
    {
        frmGlobals::instance()->tmrOff->stop();
        if (auto* l = net::Link::find())
            l->NetReset();
        endSession();
    }

    void lockGoesWithTheLastWindow_data() { ways(); }
    void lockGoesWithTheLastWindow()
    {
        QFETCH(QString, how);
        QVERIFY(shell::TakeInstanceLock());
        QCOMPARE(LockChild(), 3);
        QVERIFY(UsePlayer(inst->players));
        QVERIFY(Quit(how));
        // The exit sound plays on, the program has not ended yet...
        QVERIFY(frmGlobals::instance()->tmrOff->isActive());
        // ...but nothing shows and a new copy may start at once.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + u' ' + w->windowTitle()));
        QVERIFY(!QFileInfo::exists(shell::InstanceLockPath()));
        QCOMPARE(LockChild(), 0);
    }

    void endsThroughTheNormalExitPath_data() { ways(); }
    void endsThroughTheNormalExitPath()
    {
        // A copy of its own quits and runs out of its event loop; the lock
        // file is gone once it has ended.
        QFETCH(QString, how);
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OSTRAVEL_QUIT_CHILD"), how);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(out, QStringLiteral("locked\nquit\nevent loop returned\nclosed\n"));
        QCOMPARE(child.exitCode(), 0);
        // (The sound system may keep a folder of its own there.)
        QVERIFY(!QFileInfo::exists(runtime.filePath(QStringLiteral("ostravel.lock"))));
    }
};

// The copy that quits: the program's own end, tmrOff as it is.
static int QuitChild(int argc, char** argv, const QString& how)
{
    QApplication app(argc, argv);
    kit::Installation inst;
    kit::Answers answers;
    if (!inst.complete || !shell::TakeInstanceLock())
        return 2;
    std::puts("locked");
    if (!UsePlayer(inst.players) || !Quit(how))
        return 4;
    std::puts("quit");
    std::fflush(stdout);
    const int code = app.exec();
    std::puts("event loop returned");
    shell::CloseProgram();
    std::puts("closed");
    return code;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("OSTRAVEL_LOCK_CHILD")) {
        QCoreApplication app(argc, argv);
        return shell::TakeInstanceLock() ? 0 : 3;
    }
    if (qEnvironmentVariableIsSet("OSTRAVEL_QUIT_CHILD"))
        return QuitChild(argc, argv, qEnvironmentVariable("OSTRAVEL_QUIT_CHILD"));
    kit::PrivateRuntimeFolder();
    QApplication app(argc, argv);
    TestQuit t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_quit.moc"
