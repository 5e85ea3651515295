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

namespace {

// A profile whose every field differs from its default and from its
// neighbours, so a swapped or missing record shows.
void fillDistinct(clsPlayer& p)
{
    p.PIN = "1234";
    p.Name = "Kira Vey";
    p.Credits->Value = 123456;
    p.Wins->Value = 11;
    p.Losses->Value = 12;
    p.Arcade_Best = 987654;
    p.Credits_MP->Value = 2345;
    p.Wins_MP->Value = 13;
    p.Losses_MP->Value = 14;
    p.Disconnects = 15;
    p.Portrait = 33;
    p.LastIP = "10.1.2.3";
    p.LastPort = 6123;
    p.Brannet_Wins->Value = 21;
    p.Ferrano_Wins->Value = 22;
    p.Velith_Wins->Value = 23;
    p.Thrumbo_Wins->Value = 24;
    p.Teso_Wins->Value = 25;
    p.V5D8_Wins->Value = 26;
    p.TurnMode_Opt = 1;
    p.AutoTurn_Opt = true;
    p.AutoDialogs_Opt = false;
    p.LightPulse_Opt = false;
    p.ShowPortrait_Opt = true;
    p.Interface_Opt = "Q2";
    p.ShowMinimize_Opt = false;
    p.GameSpeed_Opt = 2;
    p.ArcadeOpp_Opt = 1;
    p.ArcadeAI_Opt = 1;
    p.KeysEn = true;
    p.Mute_Highlight_Opt = true;
    p.Mute_Buttons_Opt = false;
    p.Mute_Cards_Opt = true;
    p.Mute_Events_Opt = false;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 6; ++j) {
            if ((i == 1 && j <= 2) || (i > 1 && j <= 4)) // the cells a file holds
                p.Keys->setValue(i, j, qint16(100 + 10 * i + j));
            p.Cards->setValue(i, j, qint16(i * 6 + j));
            p.Cards_MP->setValue(i, j, qint16(40 + i * 6 + j));
        }
    p.Keys->setValue(1, 2, -1);
    const QStringList deck = {"ps1", "ms2", "fl3", "fp4", "s199", "s299", "s399", "s499", "s599", "ps6"};
    const QStringList mp = {"ms6", "ms5", "fl1", "fl2", "ps2", "ps3", "s599", "s199", "fp6", "ms1"};
    const QStringList arc = {"fl5", "fl6", "s399", "s499", "ps4", "ps5", "ms3", "ms4", "fp1", "s199"};
    for (int s = 1; s <= 10; ++s) {
        p.Deck->setValue(s, deck[s - 1]);
        p.Deck_MP->setValue(s, mp[s - 1]);
        p.ArcadeDeck->setValue(s, arc[s - 1]);
    }
}

void setAllBooleans(clsPlayer& p, bool v)
{
    p.AutoTurn_Opt = p.AutoDialogs_Opt = p.LightPulse_Opt = p.ShowPortrait_Opt = v;
    p.ShowMinimize_Opt = p.KeysEn = v;
    p.Mute_Highlight_Opt = p.Mute_Buttons_Opt = p.Mute_Cards_Opt = p.Mute_Events_Opt = v;
}

// Compares every saved field of two records.
bool sameProfile(const clsPlayer& a, const clsPlayer& b, QString* diff)
{
    auto chk = [&](bool same, const char* name) {
        if (!same && diff->isEmpty())
            *diff = QString::fromLatin1(name);
    };
    diff->clear();
    chk(a.Name == b.Name, "Name");
    chk(a.Version == b.Version, "Version");
    chk(a.Credits->Value == b.Credits->Value, "Credits");
    chk(a.Wins->Value == b.Wins->Value, "Wins");
    chk(a.Losses->Value == b.Losses->Value, "Losses");
    chk(a.Arcade_Best == b.Arcade_Best, "Arcade_Best");
    chk(a.Credits_MP->Value == b.Credits_MP->Value, "Credits_MP");
    chk(a.Wins_MP->Value == b.Wins_MP->Value, "Wins_MP");
    chk(a.Losses_MP->Value == b.Losses_MP->Value, "Losses_MP");
    chk(a.Disconnects == b.Disconnects, "Disconnects");
    chk(a.Portrait == b.Portrait, "Portrait");
    chk(a.LastIP == b.LastIP, "LastIP");
    chk(a.LastPort == b.LastPort, "LastPort");
    chk(a.Brannet_Wins->Value == b.Brannet_Wins->Value, "Brannet_Wins");
    chk(a.Ferrano_Wins->Value == b.Ferrano_Wins->Value, "Ferrano_Wins");
    chk(a.Velith_Wins->Value == b.Velith_Wins->Value, "Velith_Wins");
    chk(a.Thrumbo_Wins->Value == b.Thrumbo_Wins->Value, "Thrumbo_Wins");
    chk(a.Teso_Wins->Value == b.Teso_Wins->Value, "Teso_Wins");
    chk(a.V5D8_Wins->Value == b.V5D8_Wins->Value, "V5D8_Wins");
    chk(a.TurnMode_Opt == b.TurnMode_Opt, "TurnMode_Opt");
    chk(a.AutoTurn_Opt == b.AutoTurn_Opt, "AutoTurn_Opt");
    chk(a.AutoDialogs_Opt == b.AutoDialogs_Opt, "AutoDialogs_Opt");
    chk(a.LightPulse_Opt == b.LightPulse_Opt, "LightPulse_Opt");
    chk(a.ShowPortrait_Opt == b.ShowPortrait_Opt, "ShowPortrait_Opt");
    chk(a.Interface_Opt == b.Interface_Opt, "Interface_Opt");
    chk(a.ShowMinimize_Opt == b.ShowMinimize_Opt, "ShowMinimize_Opt");
    chk(a.GameSpeed_Opt == b.GameSpeed_Opt, "GameSpeed_Opt");
    chk(a.ArcadeOpp_Opt == b.ArcadeOpp_Opt, "ArcadeOpp_Opt");
    chk(a.ArcadeAI_Opt == b.ArcadeAI_Opt, "ArcadeAI_Opt");
    chk(a.KeysEn == b.KeysEn, "KeysEn");
    chk(*a.Keys == *b.Keys, "Keys");
    chk(a.Mute_Highlight_Opt == b.Mute_Highlight_Opt, "Mute_Highlight_Opt");
    chk(a.Mute_Buttons_Opt == b.Mute_Buttons_Opt, "Mute_Buttons_Opt");
    chk(a.Mute_Cards_Opt == b.Mute_Cards_Opt, "Mute_Cards_Opt");
    chk(a.Mute_Events_Opt == b.Mute_Events_Opt, "Mute_Events_Opt");
    chk(*a.Deck == *b.Deck, "Deck");
    chk(*a.Cards == *b.Cards, "Cards");
    chk(*a.Deck_MP == *b.Deck_MP, "Deck_MP");
    chk(*a.Cards_MP == *b.Cards_MP, "Cards_MP");
    chk(*a.ArcadeDeck == *b.ArcadeDeck, "ArcadeDeck");
    return diff->isEmpty();
}

QString saveErrorText()
{
    return QStringLiteral("Error saving player file! Keep playing and if this error occurs again try deleting  "
                          "the player file before the next save is triggered.");
}

// All 11,111 PINs of up to four digits, the empty one first.
QStringList allPins()
{
    QStringList pins{QString()};
    for (int len = 1; len <= 4; ++len) {
        int count = 1;
        for (int i = 0; i < len; ++i)
            count *= 10;
        for (int v = 0; v < count; ++v)
            pins << QString::number(v).rightJustified(len, '0');
    }
    return pins;
}

} // namespace

class TestPlayerFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    platform::SeededRandom m_random{20261218};

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Loads path into a fresh record with the given PIN.
    static bool loadFresh(clsPlayer& p, const QString& file, const QString& pin)
    {
        p.PIN = pin;
        return p.LoadPlayerFile(file);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        platform::SetRandomSource(&m_random);
    }
    void init()
    {
        Dialogs::answerAll(platform::Answer::OK);
        Dialogs::clearLog();
        playerfile::SetWriteFaultHook(nullptr);
    }
    void cleanupTestCase()
    {
        platform::SetRandomSource(nullptr);
        Dialogs::setResponder(nullptr);
    }

    // The writer's bytes, read back by the test's own decoder, record by record.
    void goldenRecordsInFileOrder_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::newRow("no PIN") << QString();
        QTest::newRow("PIN 1234") << "1234";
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
        const auto expected = kit::records(p, "1.2.4", p.lastSaved().toLatin1());
        QCOMPARE(expected.size(), size_t(128));
        QCOMPARE(recs.size(), size_t(128));
        for (size_t i = 0; i < recs.size(); ++i) {
            const auto& e = expected[i];
            const QByteArray what = QString("record %1 (%2)").arg(i + 1).arg(e.what).toUtf8();
            QVERIFY2(recs[i].tag == 8, what);
            if (e.plain) {
                QVERIFY2(recs[i].text == e.clear, what);
                continue;
            }
            QVERIFY2(recs[i].text.size() == e.clear.size() + 3, what);
            const QByteArray padded = kit::xorWith(recs[i].text, kit::suffixed(e.key));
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
        QVERIFY(first != second);
        for (const QByteArray& bytes : {first, second}) {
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
        QCOMPARE(padded.mid(1, padded.size() - 3), QByteArray("Zo\xeb \x80" "5"));
        clsPlayer q;
        QVERIFY(!loadFresh(q, p.FileName, ""));
        QCOMPARE(q.Name, p.Name);
    }

    void writeWaitsWhileAnotherRuns()
    {
        clsPlayer p;
        p.FileName = path("waiting.vnt");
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
        QVERIFY(::chmod(QFile::encodeName(f).constData(), 0644) == 0);
        clsPlayer p;
        p.FileName = f;
        QVERIFY(!p.WritePlayerFile());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(f).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        const QString fresh = path("mode-new.vnt");
        p.FileName = fresh;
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
        const size_t draws = 2 * (kit::records(p).size() - 1); // filler and digits per scrambled record
        // The first draw: filler 38 and digits "10" everywhere; then an
        // ordinary seeded draw.
        struct FirstDrawColliding : platform::RandomSource {
            size_t scripted = 0, used = 0;
            platform::SeededRandom rest{5};
            double next() override { return used++ < scripted ? 0.1 : rest.next(); }
        } source;
        source.scripted = draws;
        platform::SetRandomSource(&source);
        const bool failed = p.WritePlayerFile();
        platform::SetRandomSource(&m_random);
        QVERIFY(!failed);
        QVERIFY(source.used > draws); // the first draw was not kept

        clsPlayer wrong;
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

    // The folder is synced once per write, after the new file is in place.
    void folderIsSyncedAfterTheRename()
    {
        const QString sub = path("synced");
        QVERIFY(QDir().mkpath(sub));
        clsPlayer p;
        p.FileName = sub + "/Sync.vnt";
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
            creditsSeen << (onDisk.LoadPlayerFile(p.FileName) ? -1 : onDisk.Credits->Value);
        });
        const bool failed = p.WritePlayerFile();
        platform::SetFolderSyncObserver(nullptr);
        QVERIFY(!failed);
        QCOMPARE(folders, QStringList{QDir(sub).absolutePath()});
        QCOMPARE(results, QList<bool>{true});
        QCOMPARE(creditsSeen, QList<int>{222});
    }

    // Files of older versions: hand-made by the test's encoder.
    void olderVersionsLoadAndUpgrade_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("recordCount");
        QTest::newRow("1.0.0") << "1.0.0" << 100 << 98;
        QTest::newRow("1.0.3") << "1.0.3" << 103 << 109;
        QTest::newRow("1.2.0") << "1.2.0" << 120 << 113;
        QTest::newRow("1.2.3") << "1.2.3" << 123 << 128;
    }
    void olderVersionsLoadAndUpgrade()
    {
        QFETCH(QString, version);
        QFETCH(int, number);
        QFETCH(int, recordCount);
        clsPlayer src;
        fillDistinct(src);
        src.PIN = "42";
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
        const auto recs = kit::split(kit::readAll(f), &exact);
        QVERIFY(exact);
        QCOMPARE(recs.size(), size_t(128));
        QCOMPARE(recs[0].text, QByteArray("1.2.4"));

        Dialogs::clearLog();
        clsPlayer again;
        QVERIFY(!loadFresh(again, f, "42"));
        QString diff;
        QVERIFY2(sameProfile(p, again, &diff), qPrintable(diff));
        QVERIFY(Dialogs::log().empty());
    }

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
        QTest::newRow("1.3.0") << "1.3.0" << true;
        QTest::newRow("1.2.5") << "1.2.5" << true;
        QTest::newRow("2.5.5 = 255") << "2.5.5" << true;
        QTest::newRow("9.9.9 above a byte") << "9.9.9" << false;
        QTest::newRow("letters") << "a.b.c" << false;
        QTest::newRow("empty") << "" << false;
    }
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
        auto row = [](const char* name, QString field, QByteArray clear, bool fails) {
            QTest::newRow(name) << field << clear << 0 << 0 << fails;
        };
        row("good", "", "", false);
        QTest::newRow("cut after record 60") << "" << QByteArray() << 60 << 0 << true;
        QTest::newRow("cut after record 127") << "" << QByteArray() << 127 << 0 << true;
        QTest::newRow("only record 1") << "" << QByteArray() << 1 << 0 << true;
        QTest::newRow("record 5 not text") << "" << QByteArray() << 0 << 5 << true;
        QTest::newRow("record 1 not text") << "" << QByteArray() << 0 << 1 << true;
        const char m = char(OSTRAVEL_SLOT_MARKER_BASE + 3);
        row("deck slot '0'", "Deck(3)", QByteArray(1, m) + "0", true);
        row("deck slot 'pi3'", "Deck(3)", QByteArray(1, m) + "pi3", true);
        row("deck slot empty", "Deck(3)", QByteArray(1, m), true);
        row("deck entry without marker", "Deck(3)", "", true);
        row("network deck 'ms-3'", "Deck_MP(3)", QByteArray(1, char(OSTRAVEL_SLOT_MARKER_BASE + 3)) + "ms-3", true);
        row("arcade slot 's11'", "ArcadeDeck(2)", "s11", true);
        row("arcade slot 'no5'", "ArcadeDeck(2)", "no5", true);
        row("arcade slot 'fp5'", "ArcadeDeck(2)", "fp5", false);
        row("Wins -1", "Wins", "-1", true);
        row("Losses -1", "Losses", "-1", true);
        row("Arcade_Best -1", "Arcade_Best", "-1", true);
        row("Teso_Wins -1", "Teso_Wins", "-1", true);
        row("Brannet_Wins -1", "Brannet_Wins", "-1", true);
        row("Credits -1", "Credits", "-1", false);
        row("V5D8_Wins -1", "V5D8_Wins", "-1", false);
        row("Wins_MP -1", "Wins_MP", "-1", false);
        row("Credits_MP -5", "Credits_MP", "-5", false);
        row("Wins beyond 16 bits", "Wins", "40000", true);
        row("Credits beyond 32 bits", "Credits", "3000000000", true);
        row("TurnMode beyond a byte", "TurnMode_Opt", "256", true);
        row("TurnMode negative", "TurnMode_Opt", "-1", true);
        row("number with letters", "Credits", "12a", true);
        row("empty number", "Credits", "", true);
        row("Boolean 'maybe'", "KeysEn", "maybe", true);
        row("Boolean from number", "KeysEn", "-3", false);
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
        p.Name = "Before";
        p.FileName = "earlier.vnt";
        const bool failed = loadFresh(p, f, "");
        QCOMPARE(failed, fails);
        QVERIFY(Dialogs::log().empty());
        if (fails) {
            // nothing of the file reaches the record
            QCOMPARE(p.Name, QStringLiteral("Before"));
            QCOMPARE(p.FileName, QStringLiteral("earlier.vnt"));
            QCOMPARE(p.Credits->Value, 100);
            QVERIFY(*p.Deck == *clsPlayer().Deck);
        } else {
            QCOMPARE(p.FileName, f);
            QCOMPARE(p.Teso_Wins->Value, src.Teso_Wins->Value);
        }
        // the file is closed again, whatever the outcome
        QVERIFY(!kit::isOpenHere(f));
    }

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
        const LongRef credits = p.Credits;
        const CardArrayRef cards = p.Cards;
        QVERIFY(loadFresh(p, src.FileName, "9999"));
        QCOMPARE(credits->Value, 100);
        QVERIFY(!loadFresh(p, src.FileName, "1234"));
        QCOMPARE(p.Credits, credits);
        QCOMPARE(credits->Value, 123456);
        QCOMPARE(cards->Value(2, 2), src.Cards->Value(2, 2));
    }

    void failedWriteShowsErrorOnceThenRecovers()
    {
        const QString f = path("blocked.vnt");
        QVERIFY(QDir().mkpath(f)); // a directory where the file should be
        clsPlayer p;
        p.FileName = f;
        QVERIFY(p.WritePlayerFile());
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
        QCOMPARE(calls, 1);
        QCOMPARE(Dialogs::log().size(), size_t(1));
        QCOMPARE(Dialogs::log()[0].text, saveErrorText());
        QCOMPARE(p.WRITING, false);
        QCOMPARE(p.Credits->Value, 555); // the record in memory is unchanged
        QCOMPARE(kit::readAll(p.FileName), before);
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
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes;
            const int size = int(rnd.next() * 3000);
            if (round % 2 == 0) {
                for (int i = 0; i < size; ++i)
                    bytes.append(char(int(rnd.next() * 256)));
            } else {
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
            const int flips = 1 + int(rnd.next() * 4);
            for (int i = 0; i < flips; ++i)
                bytes[int(rnd.next() * bytes.size())] = char(int(rnd.next() * 256));
            QVERIFY(kit::writeAll(junk, bytes));
            clsPlayer q;
            q.LoadPlayerFile(junk);
        }
        QVERIFY(Dialogs::log().size() <= 300); // newer-version boxes are possible, nothing else matters
    }

    void hugeFiles()
    {
        const QString f = path("huge.vnt");
        {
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
            QVERIFY(big.open(QIODevice::ReadWrite));
            QCOMPARE(big.write(head), head.size());
        }
        QVERIFY(!loadFresh(p, f, ""));
        QCOMPARE(p.Name, QStringLiteral("Long Tail"));
        QVERIFY(!kit::isOpenHere(f));
        QVERIFY(QFile::remove(f));
    }
};

QTEST_GUILESS_MAIN(TestPlayerFile)
#include "tst_playerfile.moc"
