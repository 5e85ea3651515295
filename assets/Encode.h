#pragma once
// Encodes the pictures and lays them out as the data file.
#include "Art.h"

#include <QByteArray>
#include <QString>

// The two picture types of the file, in listing order.
QString FirstTypeName();
QString SecondTypeName();
// Whether an id is listed under the second type (backgrounds, panels,
// portraits) rather than the first (card faces, title pictures, table pieces).
bool InSecondType(int id);
// The image file bytes stored for one picture.
QByteArray EncodePicture(const Picture& p);
// The whole data file, exactly the size the program checks; empty (and
// error set) when the pictures do not fit.
QByteArray BuildDataFile(const std::vector<Picture>& pictures, QString* error);
