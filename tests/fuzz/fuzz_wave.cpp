// Bytes as a wave file: the format check, and the sound device's loader on
// the same bytes from a file.
#include "FuzzKit.h"
#include "platform/SoundDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    const QByteArray bytes = fuzzkit::Bytes(data, size);
    const auto fmt = platform::ParseWave(bytes);
    if (fmt) {
        // The samples lie inside the file, in whole frames of a PCM layout.
        FUZZ_CHECK(fmt->dataOffset >= 20 && fmt->dataBytes > 0);
        FUZZ_CHECK(fmt->dataOffset <= bytes.size() && fmt->dataBytes <= bytes.size() - fmt->dataOffset);
        FUZZ_CHECK(fmt->channels == 1 || fmt->channels == 2);
        FUZZ_CHECK(fmt->bitsPerSample == 8 || fmt->bitsPerSample == 16);
        FUZZ_CHECK(fmt->sampleRate >= 1000 && fmt->sampleRate <= 192000);
        FUZZ_CHECK(fmt->dataBytes % (fmt->channels * fmt->bitsPerSample / 8) == 0);
    }
    static const QString path = fuzzkit::Scratch() + QStringLiteral("/fz.wav");
    FUZZ_CHECK(fuzzkit::WriteFile(path, bytes));
    platform::NullSoundDevice device;
    const int buffer = device.load(path);
    // The loader takes exactly what the check accepts.
    FUZZ_CHECK((buffer >= 0) == fmt.has_value());
    device.play(buffer);
    device.play(buffer + 1);
    device.playFile(path);
    return 0;
}
