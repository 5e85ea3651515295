/*
 * Carries option values between a profile and a plain Values record. Capture copies the profile as
 * it is, Shown starts from Capture and replaces what is out of range, and Apply writes a record
 * back without checking it. Key bindings travel as a flat array indexed by position in KeyCells,
 * so all three must go through that table to keep a binding in its cell.
 */
#include "shell/OptionValues.h"

#include "data/clsPlayer.h"
#include "ui/KeyNames.h"

namespace options {

const std::array<KeyCell, KeyCount>& KeyCells()
{
    static const std::array<KeyCell, KeyCount> cells = [] {
        std::array<KeyCell, KeyCount> c {};
        c[0] = {1, 1};
        c[1] = {1, 2};
        // Each hand card fills three slots in a row: card 3 takes 8, 9 and 10, and card 4 ends at
        // 13, the last one.
        for (int i = 1; i <= 4; ++i) {
            c[std::size_t(2 + 3 * (i - 1))] = {2, i};
            c[std::size_t(3 + 3 * (i - 1))] = {3, i};
            c[std::size_t(4 + 3 * (i - 1))] = {4, i};
        }
        return c;
    }();
    return cells;
}

qint16 DefaultKey(int row, int col)
{
    // Built once on first use, so the default bindings come from a newly made clsPlayer and need
    // no second table here.
    static const clsPlayer fresh;
    return fresh.Keys->Value(row, col);
}

qint16 ShownKey(qint16 stored, int row, int col)
{
    if (stored == -1 || !getKeyName(stored).isEmpty())
        return stored;
    return DefaultKey(row, col);
}

bool IsPlayerPortrait(qint16 index) { return index == DefaultPortrait || (index >= 10 && index <= 65); }

Values Capture(const clsPlayer& p)
{
    Values v;
    v.name = p.Name;
    v.pin = p.PIN;
    v.autoTurn = p.AutoTurn_Opt;
    v.autoDialogs = p.AutoDialogs_Opt;
    v.pulse = p.LightPulse_Opt;
    v.showPortrait = p.ShowPortrait_Opt;
    v.turnMode = p.TurnMode_Opt;
    v.style = p.Interface_Opt;
    v.muteHighlight = p.Mute_Highlight_Opt;
    v.muteButtons = p.Mute_Buttons_Opt;
    v.muteCards = p.Mute_Cards_Opt;
    v.muteEvents = p.Mute_Events_Opt;
    v.showMinimize = p.ShowMinimize_Opt;
    v.speed = p.GameSpeed_Opt;
    v.arcadeOpp = p.ArcadeOpp_Opt;
    v.arcadeAI = p.ArcadeAI_Opt;
    v.keysEnabled = p.KeysEn;
    for (int k = 0; k < KeyCount; ++k) {
        const KeyCell c = KeyCells()[std::size_t(k)];
        // A profile without a key table yields the default bindings; Apply leaves the keys out for
        // such a profile.
        v.keys[std::size_t(k)] = p.Keys ? p.Keys->Value(c.row, c.col) : DefaultKey(c.row, c.col);
    }
    v.portrait = p.Portrait;
    return v;
}

Values Shown(const clsPlayer& p)
{
    // The fallbacks are the initialisers of Values, so changing one there changes what is shown
    // here. Its keys are all zero, which is why the bindings take their defaults through ShownKey
    // instead.
    const Values defaults;
    Values v = Capture(p);
    if (v.turnMode < 0 || v.turnMode > 2)
        v.turnMode = defaults.turnMode;
    if (v.style != QLatin1String("Q1") && v.style != QLatin1String("Q2"))
        v.style = defaults.style;
    if (v.speed < 0 || v.speed > 2)
        v.speed = defaults.speed;
    if (v.arcadeOpp < 0 || v.arcadeOpp > 1)
        v.arcadeOpp = defaults.arcadeOpp;
    if (v.arcadeAI < 0 || v.arcadeAI > 1)
        v.arcadeAI = defaults.arcadeAI;
    for (int k = 0; k < KeyCount; ++k) {
        const KeyCell c = KeyCells()[std::size_t(k)];
        v.keys[std::size_t(k)] = ShownKey(v.keys[std::size_t(k)], c.row, c.col);
    }
    if (!IsPlayerPortrait(v.portrait))
        v.portrait = defaults.portrait;
    return v;
}

void Apply(const Values& v, clsPlayer& p)
{
    p.Name = v.name;
    p.PIN = v.pin;
    p.AutoTurn_Opt = v.autoTurn;
    p.AutoDialogs_Opt = v.autoDialogs;
    p.LightPulse_Opt = v.pulse;
    p.ShowPortrait_Opt = v.showPortrait;
    // The cast keeps only the low eight bits, so the value must already lie within 0 to 255: -1
    // would be stored as 255.
    p.TurnMode_Opt = quint8(v.turnMode);
    p.Interface_Opt = v.style;
    p.Mute_Highlight_Opt = v.muteHighlight;
    p.Mute_Buttons_Opt = v.muteButtons;
    p.Mute_Cards_Opt = v.muteCards;
    p.Mute_Events_Opt = v.muteEvents;
    p.ShowMinimize_Opt = v.showMinimize;
    p.GameSpeed_Opt = quint8(v.speed);
    p.ArcadeOpp_Opt = quint8(v.arcadeOpp);
    p.ArcadeAI_Opt = quint8(v.arcadeAI);
    p.KeysEn = v.keysEnabled;
    if (p.Keys)
        for (int k = 0; k < KeyCount; ++k) {
            const KeyCell c = KeyCells()[std::size_t(k)];
            p.Keys->setValue(c.row, c.col, v.keys[std::size_t(k)]);
        }
    p.Portrait = v.portrait;
}

} // namespace options
