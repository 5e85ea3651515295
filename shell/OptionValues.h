#pragma once
// The options screen without its widgets: what the controls show for a
// profile, and how confirmed values go back into it. Values outside their
// sets are shown as their defaults, so no control ever indexes past a list.
#include <QString>
#include <QtGlobal>
#include <array>

class clsPlayer;

namespace options {

// The fourteen key cells of the panel in fill order: end turn (1, 1),
// stand (1, 2), then for hand card i = 1..4 play (2, i), sign flip (3, i)
// and one-or-two switch (4, i).
struct KeyCell {
    int row, col;
};
constexpr int KeyCount = 14;
const std::array<KeyCell, KeyCount>& KeyCells();
// The binding a new profile has in a cell.
qint16 DefaultKey(int row, int col);
// A stored binding as the panel shows it: -1 (none) stays, a code without
// a key name shows the cell's default.
qint16 ShownKey(qint16 stored, int row, int col);

constexpr qint16 DefaultPortrait = 7;
// The portraits a player may have: 7 and 10 to 65.
bool IsPlayerPortrait(qint16 index);

struct Values {
    QString name;
    QString pin;
    bool autoTurn = false, autoDialogs = false, pulse = true, showPortrait = true;
    int turnMode = 2;
    QString style = QStringLiteral("Q1");
    bool muteHighlight = false, muteButtons = false, muteCards = false, muteEvents = false;
    bool showMinimize = true;
    int speed = 1, arcadeOpp = 0, arcadeAI = 0;
    bool keysEnabled = false;
    std::array<qint16, KeyCount> keys {};
    qint16 portrait = DefaultPortrait;
};

// Exactly what the profile holds.
Values Capture(const clsPlayer& p);
// What the screen shows: as Capture, with every value outside its set
// replaced by its default.
Values Shown(const clsPlayer& p);
// Writes every value into the profile.
void Apply(const Values& v, clsPlayer& p);

} // namespace options
