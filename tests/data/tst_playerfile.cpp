// Writing player files: the records in file order under the tests' own
// decoder, round trips, the one PIN that opens a file, the writer's
// temporaries, the folder sync, failed and killed writes.
#include "FileFixture.h"
#include "PlayerFileKit.h"

#include "data/PlayerFileFaults.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/FileSync.h"
#include "platform/Random.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using platform::Dialogs;

using namespace kit;

class TestPlayerFile : public QObject, public kit::FileFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startRun()); }
    void init() { startTest(); }
    void cleanupTestCase() { endRun(); }

    // The writer's bytes, read back by the test's own decoder, record by record.
    void goldenRecordsInFileOrder_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::newRow("no PIN") << QString();
        QTest::newRow("PIN 1234") << "1234";
        // The leading zero is part of the PIN, so 07 must not be treated as the number 7.
        QTest::newRow("PIN 07") << "07";
    }
    void goldenRecordsInFileOrder()
    {
        QFETCH(QString, pin);
        clsPlayer p;
        fillDistinct(p);
        p.PIN = pin;
        p.FileName = path("golden.vnt");
        // an older, longer file at the same place leaves no tail behind
        QVERIFY(kit::writeAll(p.FileName, QByteArray(20000, '\x55')));
        QVERIFY(!p.WritePlayerFile());
        QVERIFY(Dialogs::log().empty());
        QVERIFY(!p.lastSaved().isEmpty());

        const QByteArray bytes = kit::readAll(p.FileName);
        bool exact = false;
        const auto recs = kit::split(bytes, &exact);
        QVERIFY2(exact, "the file must end right after the last record");
        // The text from lastSaved() is part of the file and is known only after the write, so the
        // expected list is built here.
        const auto expected = kit::records(p, "1.2.4", p.lastSaved().toLatin1());
        QCOMPARE(expected.size(), size_t(128));
        QCOMPARE(recs.size(), size_t(128));
        for (size_t i = 0; i < recs.size(); ++i) {
            const auto& e = expected[i];
            const QByteArray what = QString("record %1 (%2)").arg(i + 1).arg(e.what).toUtf8();
            QVERIFY2(recs[i].tag == 8, what);
            // Plain entries stand in the file as they are, so there is no filler or key to undo.
            if (e.plain) {
                QVERIFY2(recs[i].text == e.clear, what);
                continue;
            }
            // A scrambled record is three bytes longer than its text: one filler in front, two
            // digits behind.
            QVERIFY2(recs[i].text.size() == e.clear.size() + 3, what);
            // XOR with the same suffixed key undoes the scrambling and leaves filler, text and
            // digits.
            const QByteArray padded = kit::xorWith(recs[i].text, kit::suffixed(e.key));
            // A filler outside 37 to 47 is one sign that gives a wrong PIN away, so the writer has
            // to stay within those eleven values.
            QVERIFY2(uchar(padded[0]) >= 37 && uchar(padded[0]) <= 47, what);
            QVERIFY2(std::isdigit(uchar(padded.at(padded.size() - 2))) && std::isdigit(uchar(padded.back())), what);
            QCOMPARE(padded.mid(1, padded.size() - 3), e.clear);
        }
        // the Credits value 123456 (6 characters) takes 9 bytes after its head
        QCOMPARE(recs[3].text.size(), 9);
    }

    void roundTripAndFreshFiller()
    {
        clsPlayer p;
        fillDistinct(p);
        p.FileName = path("round.vnt");
        QVERIFY(!p.WritePlayerFile());
        const QByteArray first = kit::readAll(p.FileName);
        QVERIFY(!p.WritePlayerFile());
        const QByteArray second = kit::readAll(p.FileName);
        // Each write draws new fillers and digits, so saving an unchanged record twice gives
        // different bytes; both must still load to the same record.
        QVERIFY(first != second);
        for (const QByteArray& bytes : {first, second}) {
            // The second write replaced the first file, so each set of bytes is put back before it
            // is loaded.
            QVERIFY(kit::writeAll(p.FileName, bytes));
            clsPlayer q;
            QVERIFY(!loadFresh(q, p.FileName, "1234"));
            QString diff;
            QVERIFY2(sameProfile(p, q, &diff), qPrintable(diff));
            QCOMPARE(q.FileName, p.FileName);
            QCOMPARE(q.PIN, QStringLiteral("1234"));
        }
        QVERIFY(Dialogs::log().empty());
    }

    void namesTravelAsWindows1252()
    {
        clsPlayer p;
        p.Name = QString::fromUtf8("Zoë €5");
        p.FileName = path("cp1252.vnt");
        QVERIFY(!p.WritePlayerFile());
        bool exact = false;
        const auto recs = kit::split(kit::readAll(p.FileName), &exact);
        QVERIFY(recs.size() >= 3);
        const QByteArray padded = kit::xorWith(recs[2].text, kit::suffixed(QByteArray()));
        // In Windows-1252 ë is EB and the euro sign 80. The literal is split because the compiler
        // would take a following 5 as another digit of the hex escape.
        QCOMPARE(padded.mid(1, padded.size() - 3), QByteArray("Zo\xeb \x80" "5"));
        clsPlayer q;
        QVERIFY(!loadFresh(q, p.FileName, ""));
        QCOMPARE(q.Name, p.Name);
    }

    void writeWaitsWhileAnotherRuns()
    {
        clsPlayer p;
        p.FileName = path("waiting.vnt");
        // The raised flag plays a write in progress. WritePlayerFile() has to keep events running
        // while it waits, otherwise the timer could not lower the flag and the call would hang.
        p.WRITING = true;
        bool existedEarly = true;
        QTimer::singleShot(30, [&] {
            existedEarly = QFile::exists(p.FileName);
            p.WRITING = false;
        });
        QVERIFY(!p.WritePlayerFile());
        QVERIFY(!existedEarly);
        QVERIFY(QFile::exists(p.FileName));
        QCOMPARE(p.WRITING, false);
    }

    void fileModeIsOwnerOnly()
    {
        const QString f = path("mode.vnt");
        QVERIFY(kit::writeAll(f, "old"));
        // The old file is readable by everyone, so the check below shows that the new one does not
        // take over its mode.
        QVERIFY(::chmod(QFile::encodeName(f).constData(), 0644) == 0);
        clsPlayer p;
        p.FileName = f;
        QVERIFY(!p.WritePlayerFile());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(f).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        const QString fresh = path("mode-new.vnt");
        p.FileName = fresh;
        // With an empty mask the 0600 must come from the writer itself. The mask belongs to the
        // whole process, so it is put back before any check can leave the test early.
        const mode_t old = ::umask(0);
        const bool failed = p.WritePlayerFile();
        ::umask(old);
        QVERIFY(!failed);
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // Only the right PIN, of all 11,111, loads the file.
    void exactlyOnePinLoads_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("allTrue");
        // Five PINs, each with default Booleans and with all of them True, make ten rows of 11111
        // load attempts.
        for (const char* pin : {"", "7", "42", "123", "1234"}) {
            QTest::newRow(qPrintable(QString("PIN '%1'").arg(pin))) << QString(pin) << false;
            QTest::newRow(qPrintable(QString("PIN '%1', every Boolean True").arg(pin))) << QString(pin) << true;
        }
    }
    void exactlyOnePinLoads()
    {
        QFETCH(QString, pin);
        QFETCH(bool, allTrue);
        clsPlayer p;
        if (allTrue)
            setAllBooleans(p, true);
        p.PIN = pin;
        p.Name = "Pin Probe";
        p.FileName = path("pins.vnt");
        QVERIFY(!p.WritePlayerFile());
        static const QStringList pins = allPins();
        QCOMPARE(pins.size(), 11111);
        QStringList loaded;
        // One record serves all attempts: a failed load leaves it unchanged, so the name checked
        // below can only come from the PIN that opened the file.
        clsPlayer q;
        for (const QString& candidate : pins) {
            q.PIN = candidate;
            if (!q.LoadPlayerFile(p.FileName))
                loaded << candidate;
        }
        QCOMPARE(loaded, QStringList{pin});
        QCOMPARE(q.Name, QStringLiteral("Pin Probe"));
        QVERIFY(Dialogs::log().empty());
    }

    // A draw of fillers under which a neighbouring PIN opens the file too is
    // thrown away and drawn again. With PIN 1234 and every Boolean True, the
    // field key differs from that of 0234 only in its first character, which
    // falls on the filler (and on a digit further on): filler 38 turns into
    // 39 and passes, filler 37 into 36 and fails.
    void collidingDrawIsDrawnAgain()
    {
        clsPlayer p;
        fillDistinct(p);
        setAllBooleans(p, true);
        p.PIN = "1234";
        p.Credits->Value = 100;
        p.FileName = path("collide.vnt");
        // 127 of the 128 records are scrambled, which makes 254 draws for one complete attempt.
        const size_t draws = 2 * (kit::records(p).size() - 1); // filler and digits per scrambled record
        // The first draw: filler 38 and digits "10" everywhere; then an
        // ordinary seeded draw.
        struct FirstDrawColliding : platform::RandomSource {
            size_t scripted = 0, used = 0;
            platform::SeededRandom rest{5};
            // 0.1 falls on the second of the eleven fillers, 38, and on the digits 10. used counts
            // on after the scripted part as well, so it shows whether more than one attempt was
            // drawn.
            double next() override { return used++ < scripted ? 0.1 : rest.next(); }
        } source;
        source.scripted = draws;
        platform::SetRandomSource(&source);
        // The source is a local, so the result is only stored here and m_random goes back in
        // before a check can leave the test.
        const bool failed = p.WritePlayerFile();
        platform::SetRandomSource(&m_random);
        QVERIFY(!failed);
        QVERIFY(source.used > draws); // the first draw was not kept

        clsPlayer wrong;
        // The neighbouring PIN would have opened the first draw, so its failure here shows that
        // the kept draw is a different one.
        QVERIFY(loadFresh(wrong, p.FileName, "0234"));
        clsPlayer right;
        QVERIFY(!loadFresh(right, p.FileName, "1234"));
        QString diff;
        QVERIFY2(sameProfile(right, p, &diff), qPrintable(diff));
    }

    // A write killed halfway leaves a temporary of the writer's own kind
    // (".", the file's name, ".ostravel-" and six letters or digits); the
    // first write of the next run removes those, of any player. Every other
    // file stays, however much its name looks alike: a player's own copies
    // among them.
    void onlyTheWritersTemporariesGo()
    {
        const QString sub = path("stale");
        QVERIFY(QDir().mkpath(sub));
        const QStringList stale = {".Kira.vnt.ostravel-AbC123", ".Kira.vnt.ostravel-zzzzzz",
                                   ".Other.vnt.ostravel-009XyZ"};
        const QStringList kept = {"Kira.vnt.AbC123", "Kira.vnt.backup", "Kira.vnt.old123", "Kira.vnt.zzzzzz",
                                  "Other.vnt.AbC123", "Kira.vnt.ostravel-AbC123", ".Kira.vnt.ostravel-AbC12",
                                  ".Kira.vnt.ostravel-AbC1234", ".Kira.vnt.ostravel-ab-123", ".Kira.vnt.ostravelAbC123",
                                  ".Kira.vnt.Ostravel-AbC123", ".Kira.vnt.AbC123", "Kira.vntxAbC123", "Kira.vnt",
                                  "Other.vnt"};
        for (const QString& n : stale + kept)
            QVERIFY(kit::writeAll(sub + '/' + n, "left over"));
        clsPlayer p;
        p.Name = "Kira";
        p.FileName = sub + "/Kira.vnt";
        QVERIFY(!p.WritePlayerFile());
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        clsPlayer q;
        QVERIFY(!loadFresh(q, p.FileName, ""));
        QCOMPARE(q.Name, QStringLiteral("Kira"));
        for (const QString& n : kept)
            if (n != "Kira.vnt")
                QCOMPARE(kit::readAll(sub + '/' + n), QByteArray("left over"));
    }

    // A player's own copies beside the file outlive any number of saves.
    void ownCopiesOutliveSaves_data()
    {
        QTest::addColumn<QString>("copy");
        for (const char* n : {"alice.vnt.backup", "alice.vnt.old123", "alice.vnt.AbC123", "alice.vnt.bak"})
            QTest::newRow(n) << QString(n);
    }
    void ownCopiesOutliveSaves()
    {
        QFETCH(QString, copy);
        const QString sub = path("copies-" + copy);
        QVERIFY(QDir().mkpath(sub));
        clsPlayer p;
        p.Name = "alice";
        p.FileName = sub + "/alice.vnt";
        QVERIFY(!p.WritePlayerFile());
        const QByteArray saved = kit::readAll(p.FileName);
        QVERIFY(kit::writeAll(sub + '/' + copy, saved));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!p.WritePlayerFile());
        QCOMPARE(kit::readAll(sub + '/' + copy), saved);
    }

    // While a write runs, its temporary is the one other file in the
    // folder, named the writer's own way; afterwards only the file is left.
    void temporaryCarriesTheWritersName()
    {
        const QString sub = path("marked");
        QVERIFY(QDir().mkpath(sub));
        clsPlayer p;
        p.FileName = sub + "/alice.vnt";
        QStringList during;
        playerfile::SetWriteFaultHook([&] {
            during = QDir(sub).entryList(QDir::Files | QDir::Hidden);
            return false;
        });
        QVERIFY(!p.WritePlayerFile());
        playerfile::SetWriteFaultHook(nullptr);
        QCOMPARE(during.size(), 1);
        static const QRegularExpression own(QStringLiteral("^\\.alice\\.vnt\\.ostravel-[A-Za-z0-9]{6}$"));
        QVERIFY2(own.match(during[0]).hasMatch(), qPrintable(during[0]));
        QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"alice.vnt"});
    }

    // A player file that is a symbolic link stays one: the save replaces the
    // file it leads to (through a chain of links too, or one leading to no
    // file yet), and neither folder keeps a temporary.
    void saveThroughLinkKeepsTheLink_data()
    {
        QTest::addColumn<QStringList>("links"); // each links to the next; the last to the file
        QTest::addColumn<bool>("fileThere");
        const QStringList one{"alice.vnt"}, chain{"alice.vnt", "hop.vnt"};
        QTest::newRow("one link") << one << true;
        QTest::newRow("a chain of links") << chain << true;
        QTest::newRow("a link to no file yet") << one << false;
    }
    void saveThroughLinkKeepsTheLink()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, fileThere);
        const QString sub = path("linked-" + QString::number(links.size()) + (fileThere ? "" : "-new"));
        const QString store = sub + "/store";
        QVERIFY(QDir().mkpath(store));
        const QString real = store + "/alice.vnt";
        clsPlayer p;
        p.Name = "alice";
        if (fileThere) {
            p.FileName = real;
            p.Credits->Value = 111;
            QVERIFY(!p.WritePlayerFile());
        }
        QStringList targets = links.mid(1);
        targets << "store/alice.vnt";
        for (qsizetype i = 0; i < links.size(); ++i)
            QVERIFY(QFile::link(targets[i], sub + '/' + links[i]));

        p.FileName = sub + '/' + links[0];
        p.Credits->Value = 222;
        QVERIFY(!p.WritePlayerFile());
        for (const QString& l : links)
            QVERIFY2(QFileInfo(sub + '/' + l).isSymLink(), qPrintable(l));
        clsPlayer q;
        QVERIFY(!loadFresh(q, real, ""));
        QCOMPARE(q.Credits->Value, 222);
        QCOMPARE(QDir(store).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"alice.vnt"});
        QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
                 links.size());
    }

    // The folder is synced once per write, after the new file is in place.
    void folderIsSyncedAfterTheRename()
    {
        const QString sub = path("synced");
        QVERIFY(QDir().mkpath(sub));
        clsPlayer p;
        p.FileName = sub + "/Sync.vnt";
        // The first write leaves a file with 111 in place, so a sync that came before the rename
        // would show the observer 111 instead of 222.
        p.Credits->Value = 111;
        QVERIFY(!p.WritePlayerFile());
        p.Credits->Value = 222;
        QStringList folders;
        QList<bool> results;
        QList<int> creditsSeen;
        platform::SetFolderSyncObserver([&](const QString& folder, bool synced) {
            folders << folder;
            results << synced;
            clsPlayer onDisk;
            // -1 marks a file that did not load, so a broken file is not mistaken for an old one.
            creditsSeen << (onDisk.LoadPlayerFile(p.FileName) ? -1 : onDisk.Credits->Value);
        });
        const bool failed = p.WritePlayerFile();
        platform::SetFolderSyncObserver(nullptr);
        QVERIFY(!failed);
        QCOMPARE(folders, QStringList{QDir(sub).absolutePath()});
        QCOMPARE(results, QList<bool>{true});
        QCOMPARE(creditsSeen, QList<int>{222});
    }

    void failedWriteShowsErrorOnceThenRecovers()
    {
        const QString f = path("blocked.vnt");
        QVERIFY(QDir().mkpath(f)); // a directory where the file should be
        clsPlayer p;
        p.FileName = f;
        QVERIFY(p.WritePlayerFile());
        // The flag must drop after a failure as well, or the next write would wait for it without
        // end.
        QCOMPARE(p.WRITING, false);
        QCOMPARE(Dialogs::log().size(), size_t(1));
        const auto& box = Dialogs::log()[0];
        QCOMPARE(box.text, saveErrorText());
        QCOMPARE(box.title, QStringLiteral("Ostravel: Error"));
        QCOMPARE(box.icon, platform::Icon::Critical);
        QCOMPARE(box.buttons, platform::Buttons::OK);
        QVERIFY(QDir(f).removeRecursively());
        Dialogs::clearLog();
        QVERIFY(!p.WritePlayerFile());
        QVERIFY(Dialogs::log().empty());
        clsPlayer q;
        QVERIFY(!loadFresh(q, f, ""));
    }

    void crashBeforeCommitLeavesOldFile()
    {
        const QString sub = path("crash");
        QVERIFY(QDir().mkpath(sub));
        clsPlayer p;
        p.FileName = sub + "/crash.vnt";
        p.Credits->Value = 111;
        QVERIFY(!p.WritePlayerFile());
        const QByteArray before = kit::readAll(p.FileName);

        p.Credits->Value = 555;
        int calls = 0;
        playerfile::SetWriteFaultHook([&] {
            ++calls;
            return true;
        });
        QVERIFY(p.WritePlayerFile());
        // One call means that the writer gave up after the failure and did not try again.
        QCOMPARE(calls, 1);
        QCOMPARE(Dialogs::log().size(), size_t(1));
        QCOMPARE(Dialogs::log()[0].text, saveErrorText());
        QCOMPARE(p.WRITING, false);
        QCOMPARE(p.Credits->Value, 555); // the record in memory is unchanged
        QCOMPARE(kit::readAll(p.FileName), before);
        // The failed write also clears away its temporary file, so nothing but the old file is
        // left.
        QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"crash.vnt"});
        clsPlayer q;
        QVERIFY(!loadFresh(q, p.FileName, ""));
        QCOMPARE(q.Credits->Value, 111);

        playerfile::SetWriteFaultHook(nullptr);
        Dialogs::clearLog();
        QVERIFY(!p.WritePlayerFile());
        QVERIFY(Dialogs::log().empty());
        clsPlayer r;
        QVERIFY(!loadFresh(r, p.FileName, ""));
        QCOMPARE(r.Credits->Value, 555);
    }
};

// No window is needed: dialogs are answered by the responder, and the timers need only a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestPlayerFile)
#include "tst_playerfile.moc"
