#include "ui/Sound.h"

#include "data/clsPlayer.h"
#include "ui/AppFiles.h"

#include <vector>

namespace sound {
namespace {

struct State {
    std::unique_ptr<platform::SoundDevice> device;
    std::vector<int> buffers; // index 1..18; [0] unused
    int turnToggle = 1;
    bool pending = false; // InitSound asked for the default device; not opened yet
};

State& state()
{
    // Built on the first call, so other static objects cannot reach it before it exists.
    static State s;
    return s;
}

void LoadCatalogue(State& s)
{
    const QStringList& names = SoundNames();
    s.buffers.assign(size_t(names.size()), -1);
    for (int i = 1; i < names.size(); ++i)
        s.buffers[size_t(i)] = s.device->load(appfiles::SoundPath(names[i]));
}

// The default device opens with the first sound asked of it, not on the
// way to the start screen's first frame: the audio stack is slow to wake.
State& opened()
{
    State& s = state();
    if (s.pending) {
        s.pending = false;
        s.device = platform::OpenSoundDevice();
        LoadCatalogue(s);
    }
    return s;
}

// Whether the current player has the group's mute option on; no player
// loaded means nothing is muted.
bool MuteOptionOn(MuteGroup group)
{
    if (!Player)
        return false;
    switch (group) {
    case MuteGroup::Highlight: return Player->Mute_Highlight_Opt;
    case MuteGroup::Buttons: return Player->Mute_Buttons_Opt;
    case MuteGroup::Cards: return Player->Mute_Cards_Opt;
    case MuteGroup::Events: return Player->Mute_Events_Opt;
    }
    return false;
}

} // namespace

const QStringList& SoundNames()
{
    static const QStringList names{"",         "turn",   "turn",      "click",    "hover", "draw",
                                   "bust",     "playcard", "loseset", "winset",   "losematch", "winmatch",
                                   "tie",      "check",  "propose",   "accept",   "buy",   "levelup",
                                   "panel"};
    return names;
}

QString GroupText(MuteGroup group)
{
    // The numbers are catalogue indices: highlight is "hover", and buttons joins to
    // "clickcheckacceptbuypanel".
    static const std::vector<int> highlight{4}, buttons{3, 13, 15, 16, 18}, cards{1, 2, 5, 7},
        events{6, 8, 9, 10, 11, 12, 14, 17};
    const std::vector<int>* members = &highlight;
    switch (group) {
    case MuteGroup::Highlight: members = &highlight; break;
    case MuteGroup::Buttons: members = &buttons; break;
    case MuteGroup::Cards: members = &cards; break;
    case MuteGroup::Events: members = &events; break;
    }
    QString text;
    for (int i : *members)
        text += SoundNames()[i];
    return text;
}

bool IsMuted(const QString& name)
{
    // The name is looked for inside the group's joined text: "buy" is found in that of the
    // buttons, so it is silent while their option is on.
    for (MuteGroup g : {MuteGroup::Highlight, MuteGroup::Buttons, MuteGroup::Cards, MuteGroup::Events})
        if (MuteOptionOn(g) && GroupText(g).contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

platform::SoundDevice* Device() { return opened().device.get(); }

int BufferOf(int entry)
{
    const auto& b = opened().buffers;
    return entry >= 1 && entry < int(b.size()) ? b[size_t(entry)] : -1;
}

int TurnToggle() { return state().turnToggle; }

} // namespace sound

void InitSound(std::unique_ptr<platform::SoundDevice> device)
{
    auto& s = sound::state();
    s.turnToggle = 1;
    s.pending = !device;
    s.device = std::move(device);
    s.buffers.clear();
    if (s.device)
        sound::LoadCatalogue(s);
}

void PlaySound(const QString& nameIn)
{
    const QString name = nameIn.toLower();
    if (sound::IsMuted(name))
        return;
    auto& s = sound::opened();
    if (!s.device)
        return;
    int i = sound::SoundNames().indexOf(name, 1);
    if (i < 1)
        return;
    if (i == 1) {
        i = 2 - s.turnToggle;
        s.turnToggle = 1 - s.turnToggle;
    }
    // The exit sound may have opened the device before the catalogue was
    // loaded; BufferOf gives -1 then, which plays nothing.
    s.device->play(sound::BufferOf(i));
}

void PlayWaveFile(const QString& name)
{
    auto& s = sound::opened();
    if (!s.device)
        s.device = platform::OpenSoundDevice();
    s.device->playFile(appfiles::SoundPath(name.toLower()));
}

void CloseSound()
{
    auto& s = sound::state();
    s.pending = false;
    s.device.reset();
    s.buffers.clear();
}
