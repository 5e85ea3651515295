#pragma once
// Starts the sound layer on a null device over the generated sound files and
// reads back, by name, what was played.
#include "platform/SoundDevice.h"
#include "ui/AppFiles.h"
#include "ui/Sound.h"

#include <QStringList>
#include <memory>

class SoundSpy {
public:
    SoundSpy()
    {
        appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_APP_DIR"));
        auto dev = std::make_unique<platform::NullSoundDevice>();
        m_dev = dev.get();
        InitSound(std::move(dev));
    }
    // The names of the sounds played since the last clear, in order.
    QStringList played() const
    {
        QStringList out;
        for (int b : m_dev->played)
            for (int e = 1; e < sound::SoundNames().size(); ++e)
                if (sound::BufferOf(e) == b) {
                    out << sound::SoundNames()[e];
                    break;
                }
        return out;
    }
    int count(const QString& name) const { return int(played().count(name)); }
    // True when every catalogue file loaded (the generated sounds are there).
    bool ready() const
    {
        for (int e = 1; e < sound::SoundNames().size(); ++e)
            if (sound::BufferOf(e) < 0)
                return false;
        return true;
    }
    void clear() { m_dev->played.clear(); }

private:
    platform::NullSoundDevice* m_dev = nullptr;
};
