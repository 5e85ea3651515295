// The one-copy lock: one holder at a time, across processes; free again
// when its holder lets go or dies, however it dies; no file left behind.
#include "platform/InstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {
// Run once, just before the lock's next flock or unlink: another copy
// acting at that very instant.
std::function<void()> g_beforeFlock, g_beforeUnlink;
} // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    if (auto f = std::exchange(g_beforeFlock, {}))
        f();
    return int(::syscall(SYS_flock, fd, operation));
}

extern "C" int unlink(const char* name) noexcept
{
    if (auto f = std::exchange(g_beforeUnlink, {}))
        f();
    return ::unlinkat(AT_FDCWD, name, 0);
}

class TestInstanceLock : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("ostravel.lock")); }

    // A process of this test that takes the lock and prints "held" (or
    // "busy") and then waits to be killed.
    void startHolder(QProcess& p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCK_HOLDER"), path());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
    }

private slots:
    void oneHolderAtATime()
    {
        platform::InstanceLock a(path()), b(path());
        QVERIFY(a.tryLock());
        QVERIFY(a.tryLock()); // asking again keeps it
        QVERIFY(!b.tryLock());
        a.unlock();
        QVERIFY(!QFileInfo::exists(path()));
        QVERIFY(b.tryLock());
        QVERIFY(QFileInfo::exists(path()));
    }

    void otherProcessesAreKeptOut()
    {
        platform::InstanceLock a(path());
        QVERIFY(a.tryLock());
        QProcess p;
        startHolder(p);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.readAllStandardOutput(), QByteArray("busy\n"));
    }

    void aKilledHolderLeavesItFree()
    {
        QProcess p;
        startHolder(p);
        QVERIFY(p.waitForReadyRead(30000));
        QCOMPARE(p.readAllStandardOutput(), QByteArray("held\n"));
        platform::InstanceLock a(path());
        QVERIFY(!a.tryLock());
        p.kill(); // SIGKILL: no clean-up of its own runs
        QVERIFY(p.waitForFinished(30000));
        // Its file may still be there; the lock is not.
        QVERIFY(a.tryLock());
        a.unlock();
    }

    void aFileRemovedBeforeItIsLockedIsNotHeld()
    {
        // The holder letting go removes the file between our opening it and
        // locking it: a lock on the removed file would keep nobody out.
        platform::InstanceLock a(path()), c(path());
        const QByteArray name = QFile::encodeName(path());
        QVERIFY(::close(::open(name.constData(), O_RDWR | O_CREAT, 0600)) == 0);
        g_beforeFlock = [name] { ::unlinkat(AT_FDCWD, name.constData(), 0); };
        QVERIFY(a.tryLock());
        QVERIFY(QFileInfo::exists(path()));
        QVERIFY(!c.tryLock());
    }

    void aCopyArrivingAsTheHolderLetsGoIsNotASecondHolder()
    {
        // A new copy tries while the holder lets go, and a third one after:
        // one of them holds the lock, never both.
        platform::InstanceLock a(path()), b(path()), c(path());
        QVERIFY(a.tryLock());
        bool bHeld = false;
        g_beforeUnlink = [&] { bHeld = b.tryLock(); };
        a.unlock();
        const bool cHeld = c.tryLock();
        QVERIFY(bHeld != cHeld);
    }

    void noFolderNoLock()
    {
        platform::InstanceLock a(m_dir.filePath(QStringLiteral("missing/ostravel.lock")));
        QVERIFY(!a.tryLock());
        QVERIFY(!a.isLocked());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("LOCK_HOLDER")) {
        platform::InstanceLock lock(qEnvironmentVariable("LOCK_HOLDER"));
        const bool held = lock.tryLock();
        std::fputs(held ? "held\n" : "busy\n", stdout);
        std::fflush(stdout);
        if (!held)
            return 0;
        for (;;)
            ::pause();
    }
    QCoreApplication app(argc, argv);
    TestInstanceLock t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_instancelock.moc"
