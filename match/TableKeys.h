#pragma once
// Maps a key press on the game table to its action, from the bound keys:
// (1,1) end turn, (1,2) stand, (2,i) play hand card i, (3,i) sign toggle,
// (4,i) 1-or-2 toggle. Shift or Alt on a hand card's key means its sign
// toggle, Ctrl its 1-or-2 toggle, unless that modifier is itself bound.
#include <functional>

namespace tablekeys {

enum ShiftBits { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };

struct Action {
    enum Kind { None, EndTurn, Stand, Play, Flip, Flip2 } kind = None;
    int slot = 0; // hand slot 1..4 for Play, Flip, Flip2
    bool operator==(const Action& o) const { return kind == o.kind && slot == o.slot; }
};

struct TableState {
    std::function<bool()> turnEnabled;
    std::function<bool()> standEnabled;
    std::function<bool(int)> handPlayable; // enabled and visible
    std::function<bool(int)> flipVisible;
    std::function<bool(int)> flip2Visible;
};

// keys: the match's copy of the bindings, rows 1..4 x columns 1..6 stored
// 0-based; bound: whether the player's own matrix holds a code anywhere.
Action Map(int code, int shiftBits, const short keys[4][6], const std::function<bool(int)>& bound,
           const TableState& state);

} // namespace tablekeys
