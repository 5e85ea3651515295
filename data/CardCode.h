#pragma once
// Card codes: a two-letter kind followed by a value text ("ps3", "ms-3",
// "s199", "no10"). Everything numeric about a card is derived from its code
// here, so the rest of the program never parses codes itself.
//
// Special texts that are not cards: "00" (a played slot of the computer's
// hand), "0" (an unset deck slot), "" (an empty card control), "un" (a
// face-down card).
#include <QString>
#include <QtGlobal>

// The first two characters ("ps", "s1", "no"); shorter codes give what they have.
QString CardKind(const QString& code);
// Everything from the third character on ("3", "-3", "99", "00", or empty).
QString CardValueText(const QString& code);
// The number the value text reads as: an optional sign and the digits that
// follow, stopping at the first other character; 0 when there is none.
// Read as a signed 16-bit number (out-of-range values are clamped).
qint16 CardNumber(const QString& code);
// The signed number the card adds to its owner's total: the numeric value,
// except that "ms", "fm", "fi" and "pi" always count minus its absolute value.
int CardValue(const QString& code);

// The collection cell of a deck code: "ps" row 1, "ms" row 2, "fl"/"fp" row 3
// (column = the number), "s1".."s5" row 4 (column = the special's number).
// Returns false (and leaves row/col alone) for codes without a cell.
bool CollectionCell(const QString& code, int& row, int& col);
// The code a collection cell stands for: "ps"&c, "ms"&c, "fl"&c or "s"&c&"99".
// Empty for cells outside 1..4 x 1..6.
QString CollectionCode(int row, int col);

// The player file's loose check: first character "s", or kind "fm", "fp",
// "fl", "ms", "ps" or "no"; and the value text is an optionally signed
// decimal number.
bool IsCardCode(const QString& code);
// The strict check for a side-deck slot: "ps", "ms", "fl" or "fp" with 1 to 6,
// or "s1".."s5" followed by "99".
bool IsSideDeckCode(const QString& code);
