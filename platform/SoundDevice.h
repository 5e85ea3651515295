#pragma once
// Sound output. A device preloads wave files into buffers and plays them by
// buffer number; replaying a buffer restarts it, different buffers mix. Only
// well-formed PCM wave files are accepted. When the machine has no audio
// output the program runs with a null device that plays nothing and keeps a
// log of what it was asked, for tests.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct WaveFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0;
    qint64 dataBytes = 0;
};

// The format of a RIFF/WAVE file holding uncompressed PCM; nullopt for any
// other encoding or a file cut short.
std::optional<WaveFormat> ParseWave(const QByteArray& bytes);

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Loads a wave file into a new buffer; its number, or -1 when the file
    // is missing or not a PCM wave file.
    virtual int load(const QString& path) = 0;
    // Plays a buffer once from its start; an unknown number plays nothing.
    virtual void play(int buffer) = 0;
    // Plays a file once without a buffer of its own (the exit sound).
    virtual void playFile(const QString& path) = 0;
    virtual bool isNull() const { return false; }
};

class NullSoundDevice : public SoundDevice {
public:
    int load(const QString& path) override;
    void play(int buffer) override;
    void playFile(const QString& path) override;
    bool isNull() const override { return true; }

    // What was asked of the device.
    std::vector<QString> loaded;     // path per buffer number
    std::vector<int> played;         // buffer numbers, in order
    std::vector<QString> playedFiles;
};

// Whether the machine has an audio output. The audio stack's own warnings
// while it looks (no sound server) are dropped when there is none.
bool HasAudioOutput();

// The default output, or a NullSoundDevice when no audio output exists; the
// first time there is none, the one line "no sound device: playing
// silently" goes to stderr.
std::unique_ptr<SoundDevice> OpenSoundDevice();

} // namespace platform
