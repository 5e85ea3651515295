/*
 * Resolves a key code in a fixed order: end turn, stand, hand cards, sign toggles, 1-or-2 toggles.
 * The first group that holds the code decides, even when its action is unavailable then, so a
 * disabled key gives None and does not fall through to a later group.
 */
#include "match/TableKeys.h"

namespace tablekeys {

namespace {
// Takes the first visible slot bound to the code, so a hidden toggle sharing the key is passed
// over.
Action flipFor(int code, int row, const short keys[4][6], const std::function<bool(int)>& visible)
{
    for (int i = 1; i <= 4; ++i)
        if (keys[row - 1][i - 1] == code && visible(i))
            return {row == 3 ? Action::Flip : Action::Flip2, i};
    return {};
}
} // namespace

Action Map(int code, int shiftBits, const short keys[4][6], const std::function<bool(int)>& bound,
           const TableState& state)
{
    if (!bound(code))
        return {};
    const bool shift = (shiftBits & ShiftBit) && !bound(16);
    const bool ctrl = (shiftBits & CtrlBit) && !bound(17);
    const bool alt = (shiftBits & AltBit) && !bound(18);

    if (keys[0][0] == code)
        return state.turnEnabled() ? Action{Action::EndTurn, 0} : Action{};
    if (keys[0][1] == code)
        return state.standEnabled() ? Action{Action::Stand, 0} : Action{};

    bool inPlayRow = false;
    for (int i = 1; i <= 4; ++i)
        inPlayRow = inPlayRow || keys[1][i - 1] == code;
    if (inPlayRow) {
        for (int i = 1; i <= 4; ++i) {
            if (keys[1][i - 1] != code)
                continue;
            if (shift || alt)
                return flipFor(keys[2][i - 1], 3, keys, state.flipVisible);
            if (ctrl)
                return flipFor(keys[3][i - 1], 4, keys, state.flip2Visible);
            // An unplayable card is skipped, not final: a key shared by slots 1 and 3 plays 3
            // while 1 is unavailable.
            if (state.handPlayable(i))
                return {Action::Play, i};
        }
        return {};
    }

    for (int i = 1; i <= 4; ++i)
        if (keys[2][i - 1] == code)
            return flipFor(code, 3, keys, state.flipVisible);
    for (int i = 1; i <= 4; ++i)
        if (keys[3][i - 1] == code)
            return flipFor(code, 4, keys, state.flip2Visible);
    return {};
}

} // namespace tablekeys
