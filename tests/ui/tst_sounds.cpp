// Sounds by name: the catalogue, the mute groups of the current player, the
// alternating "turn", bad wave files, and the generated sound files.
#include "data/clsPlayer.h"
#include "platform/SoundDevice.h"
#include "ui/AppFiles.h"
#include "ui/Sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstdio>

namespace {

// Builds a mono wave file with the usual 44-byte header. A declaredData of 0 or more goes into the
// header in place of the true length, which lets a test claim more samples than follow.
QByteArray wave(int format, int bits, int samples, qint64 declaredData = -1)
{
    QByteArray data(samples * bits / 8, '\x10');
    QByteArray out("RIFF");
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    // The RIFF length leaves out its own 8 bytes, hence 44 - 8 = 36 plus the data: 200 samples of
    // 16 bits give 436. It follows the real data even when declaredData differs.
    u32(quint32(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(quint16(format));
    u16(1);
    u32(22050);
    // Bytes per second, 44100 for 16 bits. With one channel, the block size on the next line is
    // simply the bytes of one sample.
    u32(22050 * bits / 8);
    u16(quint16(bits / 8));
    u16(quint16(bits));
    out.append("data");
    u32(quint32(declaredData < 0 ? data.size() : declaredData));
    out.append(data);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file closes when f goes out of scope, so the bytes are on disk before the caller loads
    // them.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The tests share one temporary folder of wave files, the global Player and the sound layer.
// init() renews the last two for each test and row, but files changed by a test stay changed until
// it puts them back.
class TestSounds : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Not owned: InitSound takes the device over. The pointer must be fetched again after each
    // start of the sound layer, which init17 does.
    platform::NullSoundDevice* m_dev = nullptr;

    // Starts the sound layer over the temporary program folder.
    void init17()
    {
        InitSound(std::make_unique<platform::NullSoundDevice>());
        // The cast is valid because the device handed over just above is a NullSoundDevice.
        m_dev = static_cast<platform::NullSoundDevice*>(sound::Device());
    }
    // The catalogue entry (1-18) of the last sound played, 0 for none.
    int lastEntry() const
    {
        // The device records buffers, not names, so the entry is found by looking for the buffer.
        // This also tells entries 1 and 2 apart, which both hold "turn". -1 means that a sound was
        // played from a buffer that belongs to no entry.
        if (m_dev->played.empty())
            return 0;
        for (int e = 1; e <= 18; ++e)
            if (sound::BufferOf(e) == m_dev->played.back())
                return e;
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        appfiles::SetAppPath(m_dir.path());
        // Before the catalogue is loaded: the exit sound may open a device
        // of its own, and catalogue names must then still play nothing.
        QVERIFY(!sound::Device());
        // PlaySound opens no device before InitSound, but PlayWaveFile does, as the next check
        // shows.
        PlaySound("click");
        PlayWaveFile("losematch");
        QVERIFY(sound::Device());
        for (const char* n : {"click", "turn", "turn", "panel", "nosuch"})
            PlaySound(n);
        QCOMPARE(sound::BufferOf(3), -1);
        // On a machine with audio output this is another class, so the cast is made only after
        // isNull() has confirmed the type.
        if (sound::Device()->isNull())
            QVERIFY(static_cast<platform::NullSoundDevice*>(sound::Device())->played.empty());
        QDir().mkpath(m_dir.path() + "/sounds");
        // The wave files are written only now, after the checks on the unloaded catalogue. The
        // InitSound call in init() then finds all of them.
        for (const QString& n : appfiles::SoundNames())
            writeFile(appfiles::SoundPath(n), wave(1, 16, 200));
    }
    // A new device starts with empty lists, and a new start sets the turn back to its first entry.
    // The tests rely on both when they count sounds or expect entry 1.
    void init()
    {
        Player.reset();
        init17();
    }
    void cleanupTestCase()
    {
        Player.reset();
        appfiles::SetAppPath({});
    }

    void defaultDeviceOpensWithTheFirstSound()
    {
        // A program of its own, as at start: the default device is not
        // woken on the way to the first screen, and the first sound asked
        // for is still played.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This variable makes main() run FirstSoundChild instead of the tests, and its value is
        // the folder with the wave files.
        env.insert(QStringLiteral("OSTRAVEL_SOUND_CHILD"), m_dir.path());
        // Points PulseAudio at a socket that does not exist, so the child cannot reach a running
        // sound server that way.
        env.insert(QStringLiteral("PULSE_SERVER"), m_dir.filePath(QStringLiteral("no-such-server")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        if (err == QLatin1String("ready\nreal device\n"))
            return; // an audio output after all: nothing to count
        // The order of the lines is the point: "ready" comes before the message about the device,
        // so InitSound had not opened it. "played 2" shows that the first click was not lost while
        // it opened.
        QCOMPARE(err, QStringLiteral("ready\nno sound device: playing silently\nplayed 2\n"));
    }

    void catalogueLoadsEveryFile()
    {
        // Seventeen names give eighteen entries because "turn" is loaded twice, and the unused
        // entry 0 makes nineteen.
        QCOMPARE(sound::SoundNames().size(), 19); // 1-based: entry 0 unused
        QCOMPARE(m_dev->loaded.size(), size_t(18));
        QCOMPARE(m_dev->loaded[0], appfiles::SoundPath("turn"));
        QCOMPARE(m_dev->loaded[1], appfiles::SoundPath("turn"));
        for (int e = 1; e <= 18; ++e)
            QVERIFY(sound::BufferOf(e) >= 0);
        QCOMPARE(sound::TurnToggle(), 1);
    }

    void muteTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("muted");
        const QStringList highlight{"hover"}, buttons{"click", "check", "accept", "buy", "panel"},
            cards{"turn", "draw", "playcard"},
            events{"bust", "loseset", "winset", "losematch", "winmatch", "tie", "propose", "levelup"};
        const QStringList* groups[] = {&highlight, &buttons, &cards, &events};
        const char* groupNames[] = {"Highlight", "Buttons", "Cards", "Events"};
        // The groups must cover each name once: 1 + 5 + 3 + 8 = 17. The loops below then make 68
        // rows, one for each name and group.
        QCOMPARE(highlight.size() + buttons.size() + cards.size() + events.size(), 17);
        for (const QString& n : appfiles::SoundNames())
            for (int g = 0; g < 4; ++g)
                QTest::addRow("%s muting %s", groupNames[g], qPrintable(n)) << n << g << groups[g]->contains(n);
    }
    void muteTable()
    {
        QFETCH(QString, name);
        QFETCH(int, group);
        QFETCH(bool, muted);
        Player = std::make_shared<clsPlayer>();
        // Exactly one option is on in each row, so a sound that goes silent is tied to that one
        // group.
        Player->Mute_Highlight_Opt = group == 0;
        Player->Mute_Buttons_Opt = group == 1;
        Player->Mute_Cards_Opt = group == 2;
        Player->Mute_Events_Opt = group == 3;
        PlaySound(name);
        QCOMPARE(m_dev->played.empty(), muted);
        QCOMPARE(sound::IsMuted(name), muted);
        if (!muted)
            QCOMPARE(sound::SoundNames()[lastEntry()], name);
        // The options are read on every call.
        Player->Mute_Highlight_Opt = Player->Mute_Buttons_Opt = Player->Mute_Cards_Opt = Player->Mute_Events_Opt =
            false;
        // Cleared so that the count below covers only the second call, made with all four options
        // off on the same player.
        m_dev->played.clear();
        PlaySound(name);
        QCOMPARE(m_dev->played.size(), size_t(1));
    }

    void nothingMutedWithoutPlayer()
    {
        PlaySound("hover");
        QCOMPARE(lastEntry(), 4);
    }

    void turnAlternates()
    {
        std::vector<int> entries;
        for (int i = 0; i < 5; ++i) {
            PlaySound("turn");
            entries.push_back(lastEntry());
        }
        // The toggle starts at 1, which plays entry 1 and changes it to 0. At 0 entry 2 is played
        // and it goes back to 1.
        QCOMPARE(entries, (std::vector<int>{1, 2, 1, 2, 1}));
    }

    void mutedTurnDoesNotAlternate()
    {
        PlaySound("turn"); // entry 1
        Player = std::make_shared<clsPlayer>();
        Player->Mute_Cards_Opt = true;
        PlaySound("turn");
        PlaySound("turn");
        QCOMPARE(m_dev->played.size(), size_t(1));
        // The first turn left the toggle at 0 and the two muted ones did not move it. The mute
        // check therefore has to come before the toggle changes, or the next audible turn could
        // repeat entry 1.
        QCOMPARE(sound::TurnToggle(), 0);
        Player->Mute_Cards_Opt = false;
        PlaySound("turn");
        QCOMPARE(lastEntry(), 2);
    }

    void namesCompareInLowerCase()
    {
        PlaySound("Click");
        QCOMPARE(lastEntry(), 3);
        PlaySound("LEVELUP");
        QCOMPARE(lastEntry(), 17);
    }

    void unknownNamesAreSilent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sell") << "sell";
        QTest::newRow("beep") << "beep";
        QTest::newRow("empty") << "";
        QTest::newRow("file name") << "click.wav";
    }
    void unknownNamesAreSilent()
    {
        QFETCH(QString, name);
        PlaySound(name);
        QVERIFY(m_dev->played.empty());
    }

    void replayUsesTheSameBuffer()
    {
        PlaySound("click");
        PlaySound("click");
        QCOMPARE(m_dev->played.size(), size_t(2));
        QCOMPARE(m_dev->played[0], m_dev->played[1]);
    }

    void badWaves_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Format tag 3 is floating point and 2 is a compressed format. Only their headers matter,
        // since the data bytes are the same filler as elsewhere.
        QTest::newRow("float samples") << wave(3, 32, 100);
        QTest::newRow("compressed") << wave(2, 16, 100);
        // The header claims 100000 bytes of data and 200 follow.
        QTest::newRow("data cut short") << wave(1, 16, 100, 100000);
        QTest::newRow("header only") << wave(1, 16, 100).left(30);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a wave") << QByteArray("ID3\x03 some mp3 bytes");
        QTest::newRow("no samples") << wave(1, 16, 0);
        QByteArray huge = wave(1, 16, 10);
        // Offset 16 comes after "RIFF", its length, "WAVE" and "fmt ", 4 bytes each. A reader
        // adding this length to the chunk's start at 20 in 32 bits would wrap round to 4 and seem
        // to be inside the file.
        qToLittleEndian<quint32>(0xFFFFFFF0u, huge.data() + 16); // fmt chunk length
        QTest::newRow("chunk length past the end") << huge;
    }
    void badWaves()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!platform::ParseWave(bytes));
        writeFile(appfiles::SoundPath("tie"), bytes);
        // Wave files are read when the sound layer starts, so it has to start again to meet the
        // bad file. Entry 12 is "tie".
        init17();
        QCOMPARE(sound::BufferOf(12), -1);
        PlaySound("tie");
        QVERIFY(m_dev->played.empty());
        PlaySound("winset"); // the others still play
        QCOMPARE(lastEntry(), 9);
        // The folder is shared with the other tests, so a good file goes back in place.
        writeFile(appfiles::SoundPath("tie"), wave(1, 16, 200));
    }

    void missingFileIsSilent()
    {
        QFile::rename(appfiles::SoundPath("buy"), appfiles::SoundPath("buy") + ".away");
        init17();
        PlaySound("buy");
        QVERIFY(m_dev->played.empty());
        QFile::rename(appfiles::SoundPath("buy") + ".away", appfiles::SoundPath("buy"));
    }

    void exitSoundPlaysFromTheProgramFolder()
    {
        PlayWaveFile("losematch");
        // A sound played this way is recorded by path in playedFiles, not as a buffer in played.
        // An unknown name adds nothing to the list.
        QCOMPARE(m_dev->playedFiles, std::vector<QString>{appfiles::SoundPath("losematch")});
        PlayWaveFile("nosuchsound");
        QCOMPARE(m_dev->playedFiles.size(), size_t(1));
    }

    void noOutputMeansNullDevice()
    {
        auto dev = platform::OpenSoundDevice();
        // Opening gives a device even without audio output, so callers need no null check on the
        // result. A file that cannot be loaded is reported as -1 by either kind.
        QVERIFY(dev);
        if (QMediaDevices::audioOutputs().isEmpty())
            QVERIFY(dev->isNull());
        QCOMPARE(dev->load(m_dir.path() + "/none.wav"), -1);
    }

    void generatedSounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxMs");
        for (const QString& n : appfiles::SoundNames()) {
            int maxMs = 1600;
            // The check below includes the limit itself, so 79 keeps these two very short sounds
            // under 80 ms.
            if (n == "hover" || n == "click")
                maxMs = 79;
            if (n == "losematch")
                maxMs = 2499;
            QTest::newRow(qPrintable(n)) << n << maxMs;
        }
    }
    void generatedSounds()
    {
        QFETCH(QString, name);
        QFETCH(int, maxMs);
        const QString dir = qEnvironmentVariable("OSTRAVEL_APP_DIR");
        if (dir.isEmpty())
            QSKIP("OSTRAVEL_APP_DIR not set");
        QFile f(dir + "/sounds/" + name + ".wav");
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray bytes = f.readAll();
        const auto fmt = platform::ParseWave(bytes);
        QVERIFY(fmt);
        QCOMPARE(fmt->bitsPerSample, 16);
        // The 2.0 is the bytes of a 16-bit sample, which the check above has confirmed, and it
        // makes the division floating point. For example, 2205 bytes of mono at 22050 Hz last 50
        // ms.
        const double ms = 1000.0 * fmt->dataBytes / (fmt->channels * 2.0 * fmt->sampleRate);
        QVERIFY2(ms > 10 && ms <= maxMs, qPrintable(QString::number(ms)));
        // Not silent, not clipped flat.
        qint64 peak = 0;
        // Steps through the samples of all channels, and i + 1 keeps the second byte of a sample
        // inside the data. std::abs works on an int here, so -32768 becomes 32768 without overflow
        // and fails the upper bound.
        for (qint64 i = fmt->dataOffset; i + 1 < fmt->dataOffset + fmt->dataBytes; i += 2)
            peak = std::max<qint64>(peak, std::abs(qFromLittleEndian<qint16>(bytes.constData() + i)));
        QVERIFY(peak > 8000 && peak < 32767);
        // Distinct from every other sound.
        for (const QString& other : appfiles::SoundNames()) {
            if (other == name)
                continue;
            QFile g(dir + "/sounds/" + other + ".wav");
            QVERIFY(g.open(QIODevice::ReadOnly));
            QVERIFY(g.readAll() != bytes);
        }
    }
};

// The child of defaultDeviceOpensWithTheFirstSound: starts the sound layer
// with the default device, then plays "click" twice.
static int FirstSoundChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_SOUND_CHILD"));
    InitSound();
    std::fputs("ready\n", stderr);
    // Flushed before the first sound so that the parent sees this line ahead of anything the
    // device prints.
    std::fflush(stderr);
    PlaySound("click");
    PlaySound("click");
    platform::SoundDevice* dev = sound::Device();
    // The exit code 1 fails the parent's check even if the text were not read.
    if (!dev)
        return 1;
    if (dev->isNull())
        std::fprintf(stderr, "played %zu\n", static_cast<platform::NullSoundDevice*>(dev)->played.size());
    else
        std::fputs("real device\n", stderr);
    return 0;
}

int main(int argc, char** argv)
{
    // Must come before the tests are set up: a child that ran them would start children of its
    // own.
    if (qEnvironmentVariableIsSet("OSTRAVEL_SOUND_CHILD"))
        return FirstSoundChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestSounds t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_sounds.moc"
