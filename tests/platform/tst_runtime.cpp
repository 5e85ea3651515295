// The private folder for the instance lock: never a shared or foreign one,
// found without warnings when the session sets none.
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList g_messages;
// Drops the message type, so a debug line breaks the silence as much as a warning does.
void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; }

// Uses lstat, so a link is judged by itself and not by its target. The mask removes the file type
// but keeps the setuid, setgid and sticky bits; -1 marks a failed call and equals no real mode.
int ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestRuntime : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        m_savedTmp = qgetenv("TMPDIR");
        m_savedHome = qgetenv("HOME");
        // Our own temporary and home folders, so each case starts clean.
        m_case = std::make_unique<QTemporaryDir>(m_tmp.filePath(QStringLiteral("case-XXXXXX")));
        // Both folders exist before the variables point at them, so a case that must fall back
        // from one to the other does so because of what it put there.
        QDir(m_case->path()).mkpath(QStringLiteral("tmp"));
        QDir(m_case->path()).mkpath(QStringLiteral("home"));
        qputenv("TMPDIR", QFile::encodeName(m_case->filePath(QStringLiteral("tmp"))));
        qputenv("HOME", QFile::encodeName(m_case->filePath(QStringLiteral("home"))));
        qunsetenv("XDG_RUNTIME_DIR");
        g_messages.clear();
    }
    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", m_saved);
        qputenv("TMPDIR", m_savedTmp);
        qputenv("HOME", m_savedHome);
        // Deletes the case's folders after the environment has stopped naming them.
        m_case.reset();
    }

    void withoutVariableOwnFolderQuietly()
    {
        const QtMessageHandler previous = qInstallMessageHandler(&Collect);
        const QString dir = platform::RuntimeFolder();
        // The collector is in place for the one call alone, so messages from the rest of the test
        // stay out of the list.
        qInstallMessageHandler(previous);
        QCOMPARE(g_messages, QStringList());
        QCOMPARE(QFileInfo(dir).absolutePath(), QDir(m_case->filePath(QStringLiteral("tmp"))).absolutePath());
        QCOMPARE(ModeOf(dir), 0700);
        // Asked again, the same folder.
        QCOMPARE(platform::RuntimeFolder(), dir);
    }

    void sessionFolderIsUsedWhenPrivate()
    {
        const QString own = m_case->filePath(QStringLiteral("session"));
        // The mode mkpath gives depends on the umask, so the chmod that follows sets 0700
        // explicitly.
        QVERIFY(QDir().mkpath(own));
        ::chmod(QFile::encodeName(own).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
        QCOMPARE(platform::RuntimeFolder(), own);
    }

    void openFoldersAreNeverUsed_data()
    {
        QTest::addColumn<bool>("sessionOpen");
        QTest::addColumn<bool>("tmpTaken");
        QTest::newRow("session folder open to others") << true << false;
        QTest::newRow("our name in tmp open to others") << false << true;
        QTest::newRow("both") << true << true;
    }
    void openFoldersAreNeverUsed()
    {
        QFETCH(bool, sessionOpen);
        QFETCH(bool, tmpTaken);
        // Stays empty when the session folder is not part of the case; the later comparison with
        // dir then adds nothing to the isEmpty check.
        QString session;
        if (sessionOpen) {
            session = m_case->filePath(QStringLiteral("session"));
            QVERIFY(QDir().mkpath(session));
            ::chmod(QFile::encodeName(session).constData(), 0777);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
        }
        // Must match the name RuntimeFolder picks, or the folder made here would block nothing.
        // For user id 1000 it is tmp/ostravel-1000.
        const QString tmpName
            = m_case->filePath(QStringLiteral("tmp/ostravel-")) + QString::number(::getuid());
        if (tmpTaken) {
            QVERIFY(QDir().mkpath(tmpName));
            ::chmod(QFile::encodeName(tmpName).constData(), 0777);
        }
        const QString dir = platform::RuntimeFolder();
        QVERIFY(!dir.isEmpty());
        QVERIFY(dir != session);
        if (tmpTaken) {
            QVERIFY(dir != tmpName);
            // With the name in tmp taken, the search moves on to the cache folder under HOME,
            // which init has pointed into the case folder.
            QVERIFY(dir.startsWith(m_case->filePath(QStringLiteral("home/.cache/"))));
            QCOMPARE(ModeOf(tmpName), 0777); // somebody else's: left alone
        }
        QVERIFY(platform::IsPrivateFolder(dir));
    }

    void linkIsNotAFolder()
    {
        const QString real = m_case->filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(real));
        ::chmod(QFile::encodeName(real).constData(), 0700);
        const QString tmpName
            = m_case->filePath(QStringLiteral("tmp/ostravel-")) + QString::number(::getuid());
        // The target is private with mode 0700, so code that followed the link would accept it.
        // The refusal must come from the link itself.
        QVERIFY(QFile::link(real, tmpName));
        QVERIFY(!platform::IsPrivateFolder(tmpName));
        QVERIFY(platform::RuntimeFolder() != tmpName);
    }

    void prepareSetsTheVariableOnlyWhenMissing()
    {
        // init has removed the variable, so this call has to fill it in.
        platform::PrepareRuntimeFolder();
        const QString set = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QVERIFY(platform::IsPrivateFolder(set));
        // A session folder of its own stays, whatever its mode.
        const QString session = m_case->filePath(QStringLiteral("session"));
        QVERIFY(QDir().mkpath(session));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
        platform::PrepareRuntimeFolder();
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), session);
    }

private:
    // Lives as long as the test object and holds the folders of all cases. It is declared before
    // m_case, so it is destroyed after it.
    QTemporaryDir m_tmp;
    std::unique_ptr<QTemporaryDir> m_case;
    QByteArray m_saved, m_savedTmp, m_savedHome;
};

// Runs on a core application without a display, which is enough because the tests create no
// widgets.
QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
