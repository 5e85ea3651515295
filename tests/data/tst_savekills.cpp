// Saves killed at any moment, a thousand times: the player file always loads
// with one of the values saved, and the first save of the next run leaves no
// temporary file behind.
#include "PlayerFileKit.h"

#include "data/clsPlayer.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

// Forks a child per round that saves one file in an endless loop, kills it after a random delay of
// under two milliseconds and loads what is left. A pipe ties the two together: the child sends one
// byte after its first finished save, and the parent waits for it, so a complete file exists
// before the kill. Rounds share the folder, so a child starts among the leftovers of the one
// before.
class TestSaveKills : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLoseNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        platform::Dialogs::answerAll(platform::Answer::OK);
        const QString file = dir.filePath(QStringLiteral("Kira.vnt"));
        std::mt19937 rnd(20270103);
        int cutShort = 0;
        for (int kill = 0; kill < 1000; ++kill) {
            int ready[2];
            QVERIFY(::pipe(ready) == 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // A run of the game that saves until it is killed.
                ::close(ready[0]);
                clsPlayer p;
                p.Name = QStringLiteral("Kira");
                p.FileName = file;
                for (int n = 1;; ++n) {
                    p.Credits->Value = 1000 + n;
                    // _exit ends the child at once. Returning instead would run the destructor of
                    // its QTemporaryDir copy and remove the folder the parent still uses.
                    if (p.WritePlayerFile())
                        ::_exit(1);
                    if (n == 1 && ::write(ready[1], "s", 1) != 1)
                        ::_exit(1);
                }
            }
            ::close(ready[1]);
            char c = 0;
            // If the child ends early, the pipe has no writer left and read returns 0 instead of
            // blocking.
            const bool saved = ::read(ready[0], &c, 1) == 1;
            ::close(ready[0]);
            ::usleep(rnd() % 2000);
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY2(saved && WIFSIGNALED(status), "the saving run failed on its own");

            clsPlayer q;
            QVERIFY2(!q.LoadPlayerFile(file), qPrintable(QString("the file does not load after kill %1").arg(kill)));
            QCOMPARE(q.Name, QStringLiteral("Kira"));
            QVERIFY(q.Credits->Value > 1000);
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            // Two files are the player file and one temporary file from a cut write; a third would
            // mean that leftovers pile up.
            QVERIFY2(left.size() <= 2, qPrintable(left.join(' ')));
            cutShort += left.size() == 2;
        }
        QVERIFY2(cutShort > 0, "no kill fell inside a write");

        clsPlayer last;
        last.Name = QStringLiteral("Kira");
        last.FileName = file;
        QVERIFY(!last.WritePlayerFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kira.vnt")});
    }
};

QTEST_MAIN(TestSaveKills)
#include "tst_savekills.moc"
