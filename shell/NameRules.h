#pragma once
// What a typed player name or file name may hold, and the problem lines the
// screens list under the box. Shared by the start screen's creation steps and
// the options screen, so a name is held to one rule wherever it is typed.
#include <QString>

namespace shell {

constexpr int MaxNameLength = 20;

QString LeftTrimmed(const QString& s);  // without leading blanks
QString BlankTrimmed(const QString& s); // without blanks at either end

// "- invalid char: ..." and "- max length reached (20)", each with its line break.
QString InvalidCharLine();
QString MaxLengthLine(int max = MaxNameLength);

// A display name: every character must survive the player file's code page
// (no silent "?"), and neither control characters nor U+2021 (the peer
// link's line end) may pass. An empty text is valid.
bool IsValidPlayerName(const QString& text);

// A file name that can be created: none of \ / : * ? " < > |, no leading
// ".", no control character and no U+2021.
bool IsValidFileName(const QString& text);

// The problem lines for a typed display name: the invalid-character line
// when it holds a character that cannot be stored, then the max-length line
// once the box is full.
QString PlayerNameInfo(const QString& text, int max = MaxNameLength);

} // namespace shell
