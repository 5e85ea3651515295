#pragma once
// Portrait lookup: a player's own picture in the portraits folder, else the
// built-in picture 300 + index of the data file.
#include <QPixmap>
#include <QString>
#include <QtGlobal>

// index -1: the current player's portrait; name "": the current player's file
// name without ".vnt"; name "0": no player file (opponents, chooser cells).
// custom becomes true when the picture came from the portraits folder and is
// left as the caller set it otherwise.
QPixmap GetPortrait(qint16 index, const QString& name, bool& custom);
QPixmap GetPortrait(qint16 index, const QString& name);

namespace shell {

// The custom portrait file of a name in folder: the first normal file (in
// name order) whose name is the literal name followed by "." and which ends
// exactly in ".jpeg", ".jpg", ".gif" or ".bmp". The name is never used as a
// path or a pattern: names holding a separator, a wildcard or a control
// character find nothing. Returns the full path, or empty.
QString FindCustomPortrait(const QString& folder, const QString& name);

// The name the lookup uses for the current player: the file name of
// Player->FileName without its last four characters; empty without a player.
QString CurrentPlayerPortraitName();

} // namespace shell
