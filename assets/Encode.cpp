#include "Encode.h"

#include "Gif.h"

#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

// Card faces, title pictures and table pieces are small, crisp and some have
// transparent edges: GIF. Backgrounds and portraits are large and soft: JPEG.
QString FirstTypeName() { return QStringLiteral("GIF"); }
QString SecondTypeName() { return QStringLiteral("JPG"); }

bool InSecondType(int id) { return id <= 110 || (id >= 251 && id <= 399); }

QByteArray EncodePicture(const Picture& p)
{
    if (!InSecondType(p.id))
        return EncodeGif(p.image);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "JPEG");
    w.setQuality(p.id >= 300 ? 90 : 88);
    w.setOptimizedWrite(true);
    w.write(p.image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

namespace {

// Decodes the bytes again and compares with the drawing: the file must give
// back what was drawn, at its size and close in colour.
QString verify(const Picture& p, const QByteArray& bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (back.isNull())
        return QStringLiteral("picture %1 does not decode: %2").arg(p.id).arg(reader.errorString());
    if (back.size() != p.image.size())
        return QStringLiteral("picture %1 decodes at the wrong size").arg(p.id);
    const QImage orig = p.image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    long n = 0;
    for (int y = 0; y < orig.height(); ++y)
        for (int x = 0; x < orig.width(); ++x) {
            const QRgb a = orig.pixel(x, y), b = back.pixel(x, y);
            if (qAlpha(a) < 128)
                continue;
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            ++n;
        }
    const double mean = n ? sum / (3.0 * n) : 0;
    if (mean > 10)
        return QStringLiteral("picture %1 decodes with a mean error of %2").arg(p.id).arg(mean);
    return {};
}

} // namespace

QByteArray BuildDataFile(const std::vector<Picture>& pictures, QString* error)
{
    ResType first{ResName::fromText(FirstTypeName()), {}};
    ResType second{ResName::fromText(SecondTypeName()), {}};
    for (const Picture& p : pictures) {
        ResEntry e{ResName::fromId(quint16(p.id)), EncodePicture(p)};
        const QString bad = verify(p, e.data);
        if (!bad.isEmpty()) {
            if (error)
                *error = bad;
            return {};
        }
        (InSecondType(p.id) ? second : first).entries.push_back(e);
    }
    auto byId = [](const ResEntry& a, const ResEntry& b) { return a.name.id < b.name.id; };
    std::sort(first.entries.begin(), first.entries.end(), byId);
    std::sort(second.entries.begin(), second.entries.end(), byId);
    // Named types list in name order.
    return WriteResourceModule({first, second}, appfiles::DataFileSize, error);
}
