#include "ui/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

void ApplyDecodeLimit() { QImageReader::setAllocationLimit(AllocationLimitMiB); }

namespace {
void EnsureDecodeLimit()
{
    static const bool applied = (ApplyDecodeLimit(), true);
    Q_UNUSED(applied);
}
} // namespace

QImage Decode(QByteArrayView bytes)
{
    EnsureDecodeLimit();
    // A read-only buffer over the caller's bytes: it never detaches, so
    // nothing is copied.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buf(&raw);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    QImage img;
    if (!reader.read(&img))
        return {};
    return img;
}

bool IsPortraitSize(QSize declared)
{
    return declared.width() > 0 && declared.height() > 0 && declared.width() <= MaxPortraitSide
        && declared.height() <= MaxPortraitSide;
}

QImage ReadPortraitFile(const QString& path)
{
    EnsureDecodeLimit();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The header is read first; a size that cannot be a portrait is refused
    // before any pixel is decoded.
    if (!IsPortraitSize(reader.size()))
        return {};
    QImage img;
    if (!reader.read(&img))
        return {};
    return img;
}

} // namespace pictures
