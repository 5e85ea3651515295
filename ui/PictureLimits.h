#pragma once
// Limits on decoding pictures that come from outside the program: the data
// file and the players' own portraits. Qt's decoder limit is process-wide, so
// it is set once, deliberately, at start-up (and by the first decode of a
// process that skips it, such as a test or the asset tool).
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// No single decoded picture may take more than this many MiB.
inline constexpr int AllocationLimitMiB = 64;
// A portrait is shown at most a few hundred pixels tall; a player's own
// picture may be a camera photo, but no side beyond this is a portrait. A
// square picture of this side in 32-bit colour is exactly the limit above.
inline constexpr int MaxPortraitSide = 4096;

// Puts the decoder limit in force for the whole process.
void ApplyDecodeLimit();

// A picture decoded from memory, or a null image. The bytes are read in
// place, not copied.
QImage Decode(QByteArrayView bytes);

// True when a picture of this declared size may be decoded as a portrait.
bool IsPortraitSize(QSize declared);

// A player's portrait file, decoded only when its header declares a size a
// portrait can have; a null image otherwise or when it is not a picture.
QImage ReadPortraitFile(const QString& path);

} // namespace pictures
