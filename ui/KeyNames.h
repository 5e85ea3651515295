#pragma once
// Key codes. Bindings are stored as Windows virtual-key codes; these tables
// turn a Qt key event into such a code and a code into a readable key name.
#include <QString>
#include <Qt>
#include <optional>

class QKeyEvent;

// The virtual-key code of a key press: letters 65-90, the digit row 48-57 by
// its physical key (Shift+3 is 51), keypad digits 96-105, Tab 9, Return 13,
// Esc 27, Shift 16, Ctrl 17, Alt 18, F-keys 112-135, arrows 37-40 and the
// punctuation keys of a US layout. Unknown keys give nullopt, never 0.
std::optional<int> VirtualKeyFromEvent(const QKeyEvent& event);
// The same from the parts of an event; nativeScanCode is the X11 key code
// when known (0 otherwise).
std::optional<int> VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);

// The shift-state bits of a key event: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftBits(Qt::KeyboardModifiers modifiers);

// The name of a key by its virtual-key code ("A", "3", "Space", "Tab",
// "Esc", "Num 5", "F1"); "" for a code without a key.
QString getKeyName(qint16 code);
