/*
 * Checks wave files and plays them, through Qt Multimedia when the machine has an output and
 * otherwise only as entries in a log. Both devices pass a file through readWaveFile and ParseWave
 * before accepting it, so the same files are refused on either. OpenSoundDevice chooses the device
 * after HasAudioOutput has listed the outputs, with Qt's messages diverted for that moment into
 * the vector g_held points to.
 */
#include "platform/SoundDevice.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

#include <cstdio>

namespace platform {
namespace {

// Builds the value byte by byte, so neither the host's byte order nor the alignment of off
// matters: bytes 10 27 00 00 (hex) give 10000. The caller must make sure that four bytes from off
// lie within b.
quint32 le32(const QByteArray& b, qint64 off)
{
    auto p = reinterpret_cast<const uchar*>(b.constData()) + off;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint16 le16(const QByteArray& b, qint64 off)
{
    auto p = reinterpret_cast<const uchar*>(b.constData()) + off;
    return quint16(p[0] | (p[1] << 8));
}

std::optional<WaveFormat> readWaveFile(const QString& path)
{
    QFile f(path);
    // The size is tested before readAll, so a file above 64 MiB is turned away without being read
    // into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024)
        return std::nullopt;
    return ParseWave(f.readAll());
}

// Plays through Qt Multimedia; one QSoundEffect per buffer.
class QtSoundDevice : public SoundDevice {
public:
    int load(const QString& path) override
    {
        // The parsed format is dropped: the call is only a gate, and the effect gets the path, not
        // these bytes.
        if (!readWaveFile(path))
            return -1;
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        // Effects are only appended, so a number handed out stays valid for the life of the
        // device.
        m_effects.push_back(std::move(effect));
        return int(m_effects.size()) - 1;
    }
    void play(int buffer) override
    {
        if (buffer < 0 || buffer >= int(m_effects.size()))
            return;
        QSoundEffect* e = m_effects[size_t(buffer)].get();
        e->stop();
        e->play();
    }
    void playFile(const QString& path) override
    {
        if (!readWaveFile(path))
            return;
        // Kept as a member because a local effect would be destroyed on return, before the sound
        // is over. All files played this way share it, so a new one cuts off the last.
        if (!m_oneShot)
            m_oneShot = std::make_unique<QSoundEffect>();
        m_oneShot->stop();
        m_oneShot->setSource(QUrl::fromLocalFile(path));
        m_oneShot->play();
    }

private:
    std::vector<std::unique_ptr<QSoundEffect>> m_effects;
    std::unique_ptr<QSoundEffect> m_oneShot;
};

} // namespace

// Walks the chunks from offset 12 and returns at the first data chunk, so the format chunk must
// come before it. Chunks of other kinds are skipped.
std::optional<WaveFormat> ParseWave(const QByteArray& b)
{
    const qint64 size = b.size();
    if (size < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveFormat fmt;
    bool haveFmt = false;
    qint64 pos = 12;
    while (pos <= size - 8) {
        const QByteArray id = b.mid(pos, 4);
        const qint64 len = le32(b, pos + 4);
        const qint64 body = pos + 8;
        // len is held in 64 bits, so even a length field of 4294967295 stays positive and fails
        // this test instead of wrapping round.
        if (len > size - body)
            return std::nullopt; // chunk runs past the end: cut short
        if (id == "fmt ") {
            if (len < 16 || le16(b, body) != 1) // 1 = PCM
                return std::nullopt;
            fmt.channels = le16(b, body + 2);
            fmt.sampleRate = int(le32(b, body + 4));
            fmt.bitsPerSample = le16(b, body + 14);
            if (fmt.channels < 1 || fmt.channels > 2 || fmt.sampleRate < 1000 || fmt.sampleRate > 192000
                || (fmt.bitsPerSample != 8 && fmt.bitsPerSample != 16))
                return std::nullopt;
            haveFmt = true;
        } else if (id == "data") {
            // The data must be whole frames: 16-bit stereo takes 2 * 16 / 8 = 4 bytes a frame, so
            // 4002 bytes are refused. haveFmt is tested first because the frame size is 0 until a
            // format was read, and the remainder would divide by zero.
            if (!haveFmt || len == 0 || len % (fmt.channels * fmt.bitsPerSample / 8) != 0)
                return std::nullopt;
            fmt.dataOffset = body;
            fmt.dataBytes = len;
            return fmt;
        }
        // An odd chunk is followed by a pad byte that len does not count: with body at 44 and len
        // 5 the next chunk starts at 50.
        pos = body + len + (len & 1);
    }
    return std::nullopt;
}

int NullSoundDevice::load(const QString& path)
{
    if (!readWaveFile(path))
        return -1;
    loaded.push_back(path);
    return int(loaded.size()) - 1;
}

void NullSoundDevice::play(int buffer)
{
    if (buffer >= 0 && buffer < int(loaded.size()))
        played.push_back(buffer);
}

void NullSoundDevice::playFile(const QString& path)
{
    if (readWaveFile(path))
        playedFiles.push_back(path);
}

namespace {

// What the audio stack says while it looks for outputs, held back until we
// know whether there is one.
struct HeldMessage {
    QtMsgType type;
    int line;
    // Own copies, so the replay does not depend on the context's pointers after the handler has
    // returned.
    QByteArray file, function, category;
    QString text;
};
std::vector<HeldMessage>* g_held = nullptr;

// g_held must be set before this handler is installed and cleared only after it is removed;
// HasAudioOutput keeps that order.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_held->push_back({type, context.line, context.file, context.function, context.category, text});
}

bool g_silentNoticeGiven = false;

} // namespace

bool HasAudioOutput()
{
    std::vector<HeldMessage> held;
    g_held = &held;
    const QtMessageHandler previous = qInstallMessageHandler(&HoldMessage);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    // The former handler must be back before the replay below, since qt_message_output goes
    // through whichever handler is installed.
    qInstallMessageHandler(previous);
    g_held = nullptr;
    if (!found)
        return false; // the missing sound server's complaints say nothing more
    for (auto& m : held) {
        const QMessageLogContext ctx(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                     m.function.isEmpty() ? nullptr : m.function.constData(),
                                     m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, ctx, m.text);
    }
    return true;
}

std::unique_ptr<SoundDevice> OpenSoundDevice()
{
    if (!HasAudioOutput()) {
        // Said once per run, however often the start screen opens the device.
        if (!g_silentNoticeGiven) {
            g_silentNoticeGiven = true;
            std::fputs("no sound device: playing silently\n", stderr);
            std::fflush(stderr);
        }
        return std::make_unique<NullSoundDevice>();
    }
    return std::make_unique<QtSoundDevice>();
}

} // namespace platform
