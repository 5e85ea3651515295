// Loading player files: older versions and their upgrade, newer ones,
// damaged and odd files, values out of range, the holders others refer to,
// bad input and huge files.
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

// Makes player files with the test kit, loads them through loadFresh and compares the record in
// memory, the message log and the bytes on disk with what is expected. Loading reports failure by
// returning true, so QVERIFY(loadFresh(...)) expects a refusal and QVERIFY(!loadFresh(...)) a
// success. A table-driven test takes its rows from the slot of the same name with _data at the
// end. Messages are read from Dialogs::log(), and the exact counts rely on startTest() having
// prepared the log. Where loaded values must be told from defaults, fillDistinct sets up the
// source record.
class TestPlayerLoad : public QObject, public kit::FileFixture {
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase runs once and stops the whole run if its
    // check fails, init runs before each test function and again for each data row, and
    // cleanupTestCase runs once at the end.
    void initTestCase() { QVERIFY(startRun()); }
    void init() { startTest(); }
    void cleanupTestCase() { endRun(); }

    // Files of older versions: hand-made by the test's encoder.
    void olderVersionsLoadAndUpgrade_data()
    {
        // The number is the version with its dots removed. The record count grows with the format,
        // from 98 in 1.0.0 to 128 in 1.2.3, which is already the count of the current 1.2.4.
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("recordCount");
        QTest::newRow("1.0.0") << "1.0.0" << 100 << 98;
        QTest::newRow("1.0.3") << "1.0.3" << 103 << 109;
        QTest::newRow("1.2.0") << "1.2.0" << 120 << 113;
        QTest::newRow("1.2.3") << "1.2.3" << 123 << 128;
    }
    // Loads one old file twice. The first load must take what the file holds, fill the rest with
    // defaults and rewrite the file; the second must find a current file, give the same profile
    // and stay silent.
    void olderVersionsLoadAndUpgrade()
    {
        QFETCH(QString, version);
        QFETCH(int, number);
        QFETCH(int, recordCount);
        clsPlayer src;
        fillDistinct(src);
        src.PIN = "42";
        // The version goes in twice and both forms must agree: records() puts the text into the
        // first record, and encode() leaves out the entries that came after the number. The count
        // check below tests this encoder before the loader is judged by its output.
        const auto entries = kit::records(src, version.toLatin1());
        const QByteArray bytes = kit::encode(entries, number);
        bool exact = false;
        QCOMPARE(int(kit::split(bytes, &exact).size()), recordCount);
        const QString f = path("old-" + version + ".vnt");
        QVERIFY(kit::writeAll(f, bytes));

        clsPlayer p;
        QVERIFY(!loadFresh(p, f, "42"));
        // what the old file holds
        QCOMPARE(p.Name, src.Name);
        QCOMPARE(p.Credits->Value, src.Credits->Value);
        QCOMPARE(p.Teso_Wins->Value, src.Teso_Wins->Value);
        QCOMPARE(p.Interface_Opt, QStringLiteral("Q2"));
        QVERIFY(*p.Deck == *src.Deck);
        QVERIFY(*p.Cards_MP == *src.Cards_MP);
        QCOMPARE(p.LastPort, src.LastPort);
        // what it lacks keeps the defaults of a new record
        const clsPlayer fresh;
        // Each threshold marks the version from which a field is stored, and the source values
        // differ from the defaults so that the two cases can be told apart. For 1.2.0 the number
        // is 120: GameSpeed_Opt comes from the file as 2, since 120 >= 114, but KeysEn stays
        // false, since 120 < 123.
        QCOMPARE(p.V5D8_Wins->Value, number >= 101 ? src.V5D8_Wins->Value : qint16(0));
        QCOMPARE(int(p.GameSpeed_Opt), number >= 114 ? 2 : 1);
        QCOMPARE(p.ShowMinimize_Opt, number >= 110 ? false : true);
        QCOMPARE(p.KeysEn, number >= 123);
        QVERIFY(*p.Keys == (number >= 123 ? *src.Keys : *fresh.Keys));
        QCOMPARE(int(p.ArcadeOpp_Opt), number >= 120 ? 1 : 0);
        QCOMPARE(int(p.ArcadeAI_Opt), number >= 120 ? 1 : 0);
        QVERIFY(*p.ArcadeDeck == (number >= 103 ? *src.ArcadeDeck : *fresh.ArcadeDeck));
        QCOMPARE(p.Version, QStringLiteral("1.2.4"));

        // rewritten in the current format, and said so once
        QCOMPARE(Dialogs::log().size(), size_t(1));
        const auto& box = Dialogs::log()[0];
        QCOMPARE(box.text, "Your player file has been updated from v" + version + " to v1.2.4.");
        QCOMPARE(box.title, QStringLiteral("Ostravel"));
        QCOMPARE(box.icon, platform::Icon::Information);
        QCOMPARE(box.buttons, platform::Buttons::OK);
        // Reads the same path again, because the load itself has replaced the old file. A 1.0.0
        // file that went in with 98 records must now hold 128, the first one naming the current
        // version.
        const auto recs = kit::split(kit::readAll(f), &exact);
        QVERIFY(exact);
        QCOMPARE(recs.size(), size_t(128));
        QCOMPARE(recs[0].text, QByteArray("1.2.4"));

        // The message of the first load has to go, or the empty-log check at the end would fail
        // even though the second load said nothing.
        Dialogs::clearLog();
        clsPlayer again;
        QVERIFY(!loadFresh(again, f, "42"));
        QString diff;
        QVERIFY2(sameProfile(p, again, &diff), qPrintable(diff));
        QVERIFY(Dialogs::log().empty());
    }

    // The hook makes the rewrite fail after the old records have been read. The load must still
    // succeed, and the only message is the save error, so nobody is told of an update that did not
    // reach the disk.
    void upgradeMessageOnlyAfterSuccessfulWrite()
    {
        clsPlayer src;
        const QString f = path("old-failing.vnt");
        const QByteArray bytes = kit::encode(kit::records(src, "1.2.0"), 120);
        QVERIFY(kit::writeAll(f, bytes));
        playerfile::SetWriteFaultHook([] { return true; });
        clsPlayer p;
        QVERIFY(!loadFresh(p, f, ""));
        QCOMPARE(Dialogs::log().size(), size_t(1));
        QCOMPARE(Dialogs::log()[0].text, saveErrorText());
        QCOMPARE(kit::readAll(f), bytes); // the old file stays as it was
    }

    void newerVersionFailsWithMessage_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("message");
        // 1.2.5 is the nearest case, 125 against the current 124. 2.5.5 gives 255, the largest
        // number a byte holds, and still counts as newer. 9.9.9 gives 999, which does not fit, so
        // the file is refused without a message, just like letters or an empty version.
        QTest::newRow("1.3.0") << "1.3.0" << true;
        QTest::newRow("1.2.5") << "1.2.5" << true;
        QTest::newRow("2.5.5 = 255") << "2.5.5" << true;
        QTest::newRow("9.9.9 above a byte") << "9.9.9" << false;
        QTest::newRow("letters") << "a.b.c" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Refusing a newer file must leave both sides alone: the record keeps its name and its own
    // version, and the file is not rewritten in the older format.
    void newerVersionFailsWithMessage()
    {
        QFETCH(QString, version);
        QFETCH(bool, message);
        clsPlayer src;
        const QString f = path("newer.vnt");
        QVERIFY(kit::writeAll(f, kit::encode(kit::records(src, version.toLatin1()))));
        const QByteArray before = kit::readAll(f);
        clsPlayer p;
        p.Name = "Unchanged";
        QVERIFY(loadFresh(p, f, ""));
        QCOMPARE(p.Name, QStringLiteral("Unchanged"));
        QCOMPARE(p.Version, QStringLiteral("1.2.4"));
        QCOMPARE(Dialogs::log().size(), size_t(message ? 1 : 0));
        if (message) {
            const auto& box = Dialogs::log()[0];
            QCOMPARE(box.text, QStringLiteral("This version of Ostravel is older than the player file version!"));
            QCOMPARE(box.title, QStringLiteral("Ostravel: Error"));
            QCOMPARE(box.icon, platform::Icon::Critical);
            QCOMPARE(box.buttons, platform::Buttons::OK);
        }
        QCOMPARE(kit::readAll(f), before);
    }

    // Damaged and odd files, made from a good one by one change.
    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("field"); // entry to change ("" = none)
        QTest::addColumn<QByteArray>("clear");
        QTest::addColumn<int>("cut");   // keep this many records (0 = all)
        QTest::addColumn<int>("tagAt"); // record number whose tag becomes 2 (0 = none)
        QTest::addColumn<bool>("fails");
        // Shorthand for the rows that change the text of one entry; the two zeros leave the number
        // of records and their tags as they are.
        auto row = [](const char* name, QString field, QByteArray clear, bool fails) {
            QTest::newRow(name) << field << clear << 0 << 0 << fails;
        };
        row("good", "", "", false);
        QTest::newRow("cut after record 60") << "" << QByteArray() << 60 << 0 << true;
        // One record short of the full 128, so even a file that lacks nothing but its last record
        // must be refused.
        QTest::newRow("cut after record 127") << "" << QByteArray() << 127 << 0 << true;
        QTest::newRow("only record 1") << "" << QByteArray() << 1 << 0 << true;
        QTest::newRow("record 5 not text") << "" << QByteArray() << 0 << 5 << true;
        QTest::newRow("record 1 not text") << "" << QByteArray() << 0 << 1 << true;
        // A deck entry starts with a byte that names its slot, here the base plus 3 for slot 3.
        // The first three rows keep that byte right so that only the card text is bad, and the
        // fourth drops it. ArcadeDeck entries have no such byte, as the accepted "fp5" shows.
        const char m = char(OSTRAVEL_SLOT_MARKER_BASE + 3);
        row("deck slot '0'", "Deck(3)", QByteArray(1, m) + "0", true);
        row("deck slot 'pi3'", "Deck(3)", QByteArray(1, m) + "pi3", true);
        row("deck slot empty", "Deck(3)", QByteArray(1, m), true);
        row("deck entry without marker", "Deck(3)", "", true);
        row("network deck 'ms-3'", "Deck_MP(3)", QByteArray(1, char(OSTRAVEL_SLOT_MARKER_BASE + 3)) + "ms-3", true);
        row("arcade slot 's11'", "ArcadeDeck(2)", "s11", true);
        row("arcade slot 'no5'", "ArcadeDeck(2)", "no5", true);
        row("arcade slot 'fp5'", "ArcadeDeck(2)", "fp5", false);
        // Negative numbers are not treated alike. The first five counters refuse the file at -1,
        // while Credits, V5D8_Wins, Wins_MP and Credits_MP load with a negative value, so one
        // common rule for all numbers would break one of the two groups.
        row("Wins -1", "Wins", "-1", true);
        row("Losses -1", "Losses", "-1", true);
        row("Arcade_Best -1", "Arcade_Best", "-1", true);
        row("Teso_Wins -1", "Teso_Wins", "-1", true);
        row("Brannet_Wins -1", "Brannet_Wins", "-1", true);
        row("Credits -1", "Credits", "-1", false);
        row("V5D8_Wins -1", "V5D8_Wins", "-1", false);
        row("Wins_MP -1", "Wins_MP", "-1", false);
        row("Credits_MP -5", "Credits_MP", "-5", false);
        // Numbers too big for their type must refuse the file, not wrap: 40000 is above 32767,
        // 3000000000 above 2147483647 and 256 above 255. Cut down to a byte, 256 would become 0,
        // which is a valid TurnMode_Opt and would go unnoticed.
        row("Wins beyond 16 bits", "Wins", "40000", true);
        row("Credits beyond 32 bits", "Credits", "3000000000", true);
        row("TurnMode beyond a byte", "TurnMode_Opt", "256", true);
        row("TurnMode negative", "TurnMode_Opt", "-1", true);
        row("number with letters", "Credits", "12a", true);
        row("empty number", "Credits", "", true);
        row("Boolean 'maybe'", "KeysEn", "maybe", true);
        row("Boolean from number", "KeysEn", "-3", false);
        // Card counts start with a byte for their row, the base plus 2 for row 2. It is kept right
        // here so that the count alone decides. Key cells carry no such byte and may be -1.
        row("count -1", "Cards(2,3)", QByteArray(1, char(OSTRAVEL_ROW_MARKER_BASE + 2)) + "-1", true);
        row("network count -1", "Cards_MP(4,6)", QByteArray(1, char(OSTRAVEL_ROW_MARKER_BASE + 4)) + "-1", true);
        row("count 'x'", "Cards(1,1)", QByteArray(1, char(OSTRAVEL_ROW_MARKER_BASE + 1)) + "x", true);
        row("key cell -1", "Keys(3,2)", "-1", false);
        row("check record differs", "CheckRecord", "1.2.3", true);
        row("odd name bytes", "Name", "\x80\xff\x01 x", false);
    }
    void loadOutcomes()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, clear);
        QFETCH(int, cut);
        QFETCH(int, tagAt);
        QFETCH(bool, fails);
        clsPlayer src;
        fillDistinct(src);
        src.PIN = "";
        auto entries = kit::records(src);
        // A misspelt field name would leave the file good, and the rows that expect success would
        // pass without testing anything; found rules that out.
        if (!field.isEmpty()) {
            bool found = false;
            for (auto& e : entries)
                if (e.what == field) {
                    e.clear = clear;
                    found = true;
                }
            QVERIFY(found);
        }
        QByteArray bytes;
        // seq counts scrambled records only, since a plain entry never reaches seq++. With cut =
        // 60 the loop writes entries 0 to 59, and with tagAt = 5 entry 4 gets tag 2 instead of 8.
        // The frames are built here because encode() is given neither of these changes.
        int seq = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (cut && int(i) >= cut)
                break;
            const auto& e = entries[i];
            const int tag = (int(i) + 1 == tagAt) ? 2 : 8;
            bytes += kit::frame(e.plain ? e.clear : kit::scramble(e.clear, e.key, seq++), quint16(tag));
        }
        const QString f = path("case.vnt");
        QVERIFY(kit::writeAll(f, bytes));

        clsPlayer p;
        // Both fields get marks of their own, so that a failed load can be seen to have neither
        // filled nor reset them.
        p.Name = "Before";
        p.FileName = "earlier.vnt";
        const bool failed = loadFresh(p, f, "");
        QCOMPARE(failed, fails);
        // Damage is reported by the return value alone; no row here may open a message box,
        // whether it loads or not.
        QVERIFY(Dialogs::log().empty());
        if (fails) {
            // nothing of the file reaches the record
            QCOMPARE(p.Name, QStringLiteral("Before"));
            QCOMPARE(p.FileName, QStringLiteral("earlier.vnt"));
            // A new record holds 100 credits and fillDistinct puts 123456 into the file, so
            // credits taken over before a later record failed would show here.
            QCOMPARE(p.Credits->Value, 100);
            QVERIFY(*p.Deck == *clsPlayer().Deck);
        } else {
            QCOMPARE(p.FileName, f);
            QCOMPARE(p.Teso_Wins->Value, src.Teso_Wins->Value);
        }
        // the file is closed again, whatever the outcome
        QVERIFY(!kit::isOpenHere(f));
    }

    // loadOutcomes only shows that such unusual values are accepted; this test checks what they
    // become in the record.
    void goodValuesLoadExactly()
    {
        clsPlayer src;
        auto entries = kit::records(src);
        for (auto& e : entries) {
            if (e.what == "Credits")
                e.clear = "-1";
            if (e.what == "KeysEn")
                e.clear = "7"; // a number reads as a Boolean
            if (e.what == "Keys(3,2)")
                e.clear = "-1";
            // The file holds one Latin-1 byte per character, E9 for é and F4 for ô. Reading these
            // bytes as UTF-8 would not give the expected name.
            if (e.what == "Name")
                e.clear = "J\xe9r\xf4me";
        }
        const QString f = path("values.vnt");
        QVERIFY(kit::writeAll(f, kit::encode(entries)));
        clsPlayer p;
        QVERIFY(!loadFresh(p, f, ""));
        QCOMPARE(p.Credits->Value, -1);
        QCOMPARE(p.KeysEn, true);
        QCOMPARE(p.Keys->Value(3, 2), qint16(-1));
        QCOMPARE(p.Name, QString::fromUtf8("Jérôme"));
    }

    // Options outside their sets come back as their defaults.
    void outOfRangeOptionsReset_data()
    {
        // An option can be wrong in two ways. TurnMode_Opt 256 does not fit its type and refuses
        // the whole file in loadOutcomes; 3 fits but is no known choice, so the file loads and the
        // option becomes 2. The "kept" rows catch a loader that resets too much, such as one
        // turning a valid 0 into the default.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("clear");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ArcadeAI 7") << "ArcadeAI_Opt" << QByteArray("7") << "0";
        QTest::newRow("ArcadeAI 1 kept") << "ArcadeAI_Opt" << QByteArray("1") << "1";
        QTest::newRow("ArcadeOpp 2") << "ArcadeOpp_Opt" << QByteArray("2") << "0";
        QTest::newRow("TurnMode 3") << "TurnMode_Opt" << QByteArray("3") << "2";
        QTest::newRow("TurnMode 0 kept") << "TurnMode_Opt" << QByteArray("0") << "0";
        QTest::newRow("GameSpeed 255") << "GameSpeed_Opt" << QByteArray("255") << "1";
        QTest::newRow("GameSpeed 0 kept") << "GameSpeed_Opt" << QByteArray("0") << "0";
        QTest::newRow("Interface Q3") << "Interface_Opt" << QByteArray("Q3") << "Q1";
        QTest::newRow("Interface q2") << "Interface_Opt" << QByteArray("q2") << "Q1";
        QTest::newRow("Interface Q2 kept") << "Interface_Opt" << QByteArray("Q2") << "Q2";
        // These rows probe the edges of the accepted portraits: 65 stays but 66 does not, 10 stays
        // but 8 does not. A negative number also falls back to 7 and does not refuse the file.
        QTest::newRow("Portrait 99") << "Portrait" << QByteArray("99") << "7";
        QTest::newRow("Portrait -1") << "Portrait" << QByteArray("-1") << "7";
        QTest::newRow("Portrait 8") << "Portrait" << QByteArray("8") << "7";
        QTest::newRow("Portrait 10 kept") << "Portrait" << QByteArray("10") << "10";
        QTest::newRow("Portrait 65 kept") << "Portrait" << QByteArray("65") << "65";
        QTest::newRow("Portrait 66") << "Portrait" << QByteArray("66") << "7";
    }
    void outOfRangeOptionsReset()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, clear);
        QFETCH(QString, expected);
        clsPlayer src;
        auto entries = kit::records(src);
        for (auto& e : entries)
            if (e.what == field)
                e.clear = clear;
        const QString f = path("options.vnt");
        QVERIFY(kit::writeAll(f, kit::encode(entries)));
        clsPlayer p;
        QVERIFY(!loadFresh(p, f, ""));
        // Turns every tested option into text so that one comparison serves all rows. A field name
        // missing from the map gives an empty string, which matches no expected value, so a
        // misspelt row fails.
        const QMap<QString, QString> got = {
            {"ArcadeAI_Opt", QString::number(p.ArcadeAI_Opt)}, {"ArcadeOpp_Opt", QString::number(p.ArcadeOpp_Opt)},
            {"TurnMode_Opt", QString::number(p.TurnMode_Opt)}, {"GameSpeed_Opt", QString::number(p.GameSpeed_Opt)},
            {"Interface_Opt", p.Interface_Opt},                  {"Portrait", QString::number(p.Portrait)}};
        QCOMPARE(got.value(field), expected);
    }

    // A load that fails leaves the holders others refer to untouched; one that
    // succeeds fills them in place.
    void loadKeepsHolders()
    {
        clsPlayer src;
        fillDistinct(src);
        src.FileName = path("holders.vnt");
        QVERIFY(!src.WritePlayerFile());
        clsPlayer p;
        // These copies stand for other code that keeps a reference to the same objects. If a load
        // put new objects into p, the copies would go on showing the old values.
        const LongRef credits = p.Credits;
        const CardArrayRef cards = p.Cards;
        // The wrong PIN has to come first, while the credits are still the 100 of a new record.
        // Only then does the right PIN bring 123456, read through the reference taken before
        // either load.
        QVERIFY(loadFresh(p, src.FileName, "9999"));
        QCOMPARE(credits->Value, 100);
        QVERIFY(!loadFresh(p, src.FileName, "1234"));
        QCOMPARE(p.Credits, credits);
        QCOMPARE(credits->Value, 123456);
        QCOMPARE(cards->Value(2, 2), src.Cards->Value(2, 2));
    }

    // All loads into p must fail, so a single look at its name after the first loop covers every
    // one of them. The second loop uses a new record each round, because there a load may succeed.
    void badInputNeverCrashes()
    {
        clsPlayer p;
        p.Name = "Safe";
        // missing, empty, a directory named like a player file
        QVERIFY(loadFresh(p, path("missing.vnt"), ""));
        QVERIFY(loadFresh(p, QString(), ""));
        const QString empty = path("empty.vnt");
        QVERIFY(kit::writeAll(empty, {}));
        QVERIFY(loadFresh(p, empty, ""));
        const QString dir = path("folder.vnt");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(loadFresh(p, dir, ""));

        // random bytes, raw and framed as text records
        platform::SeededRandom rnd(7);
        const QString junk = path("junk.vnt");
        // Even rounds write raw bytes, which mostly fail at the framing; odd rounds get past it
        // and test the contents. The fixed seed makes a failing round repeatable.
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes;
            const int size = int(rnd.next() * 3000);
            if (round % 2 == 0) {
                for (int i = 0; i < size; ++i)
                    bytes.append(char(int(rnd.next() * 256)));
            } else {
                // A correct version record leads the loader on to the random ones. With 131
                // records in all, more than the 128 of a good file, the refusal cannot come from
                // the file being too short.
                bytes = kit::frame("1.2.4");
                for (int r = 0; r < 130; ++r) {
                    QByteArray t;
                    const int n = int(rnd.next() * 12);
                    for (int i = 0; i < n; ++i)
                        t.append(char(int(rnd.next() * 256)));
                    bytes += kit::frame(t);
                }
            }
            QVERIFY(kit::writeAll(junk, bytes));
            QVERIFY(loadFresh(p, junk, ""));
        }
        QCOMPARE(p.Name, QStringLiteral("Safe"));

        // a good file with damaged bytes: either outcome, never a crash
        clsPlayer good;
        fillDistinct(good);
        good.PIN.clear();
        const QByteArray clean = kit::encode(kit::records(good));
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = clean;
            // One to four bytes are replaced. A position can come up twice, and a new byte can
            // equal the old one, so some rounds may leave the file nearly or wholly as it was.
            const int flips = 1 + int(rnd.next() * 4);
            for (int i = 0; i < flips; ++i)
                bytes[int(rnd.next() * bytes.size())] = char(int(rnd.next() * 256));
            QVERIFY(kit::writeAll(junk, bytes));
            clsPlayer q;
            // The result is ignored on purpose, since damage in a harmless place, such as the
            // name, may still load.
            q.LoadPlayerFile(junk);
        }
        QVERIFY(Dialogs::log().size() <= 300); // newer-version boxes are possible, nothing else matters
    }

    void hugeFiles()
    {
        const QString f = path("huge.vnt");
        {
            // The inner block closes the file before the load, so that the size is on disk and the
            // handle check at the end sees no handle of the test's own.
            QFile big(f);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(100LL * 1024 * 1024)); // sparse: all zero bytes
        }
        clsPlayer p;
        QVERIFY(loadFresh(p, f, ""));
        // a good file followed by 100 MB of anything still loads
        clsPlayer src;
        src.Name = "Long Tail";
        const QByteArray head = kit::encode(kit::records(src));
        {
            QFile big(f);
            // ReadWrite keeps the existing contents. WriteOnly alone would truncate the file, and
            // the 100 MB tail that this part needs would be gone.
            QVERIFY(big.open(QIODevice::ReadWrite));
            QCOMPARE(big.write(head), head.size());
        }
        // Loading has to stop after the last record it needs; treating the zero bytes behind it as
        // another record would refuse the file.
        QVERIFY(!loadFresh(p, f, ""));
        QCOMPARE(p.Name, QStringLiteral("Long Tail"));
        QVERIFY(!kit::isOpenHere(f));
        QVERIFY(QFile::remove(f));
    }
};

// Runs the tests with a core application only, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestPlayerLoad)
#include "tst_playerload.moc"
