#pragma once
// Sound effects by name. InitSound preloads the catalogue once; PlaySound
// plays an entry unless the current player muted its group; PlayWaveFile
// plays the exit sound, which goes on while the program closes.
#include "platform/SoundDevice.h"

#include <QString>
#include <QStringList>
#include <memory>

// Readies the default sound device (or opens the given one) and the
// catalogue entries of the sounds folder; the default device is opened and
// the catalogue loaded when the first sound is asked for. Calling it again
// starts afresh.
void InitSound(std::unique_ptr<platform::SoundDevice> device = nullptr);
// Plays a catalogue sound; names compare in lower case. Unknown names,
// missing files and a missing device play nothing.
void PlaySound(const QString& name);
// Plays sounds/<name>.wav of the program folder once, outside the catalogue.
void PlayWaveFile(const QString& name);
// Closes the device and drops the buffers (the end of the program).
void CloseSound();

namespace sound {

enum class MuteGroup { Highlight, Buttons, Cards, Events };

// The catalogue, entries 1 to 18 ("turn" twice).
const QStringList& SoundNames();
// The member names of a group, written one after another.
QString GroupText(MuteGroup group);
// True when the current player has muted a group that holds the name; false
// when no player is loaded.
bool IsMuted(const QString& name);
// The device in use (nullptr before InitSound); opens a readied one.
platform::SoundDevice* Device();
// The device buffer of catalogue entry 1..18, -1 when it failed to load.
int BufferOf(int entry);
// Which "turn" buffer plays next: 1 means entry 1.
int TurnToggle();

} // namespace sound
