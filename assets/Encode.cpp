#include "Encode.h"

#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"

#include <QBuffer>
#include <QImageWriter>

QString FirstTypeName() { return QStringLiteral("JPEG"); }
QString SecondTypeName() { return QStringLiteral("JPG"); }

bool InSecondType(int id) { return id <= 110 || (id >= 251 && id <= 399); }

QByteArray EncodePicture(const Picture& p)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "JPEG");
    w.setQuality(InSecondType(p.id) ? 88 : 94);
    w.setOptimizedWrite(true);
    w.write(p.image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QByteArray BuildDataFile(const std::vector<Picture>& pictures, QString* error)
{
    ResType first{ResName::fromText(FirstTypeName()), {}};
    ResType second{ResName::fromText(SecondTypeName()), {}};
    for (const Picture& p : pictures) {
        ResEntry e{ResName::fromId(quint16(p.id)), EncodePicture(p)};
        (InSecondType(p.id) ? second : first).entries.push_back(e);
    }
    auto byId = [](const ResEntry& a, const ResEntry& b) { return a.name.id < b.name.id; };
    std::sort(first.entries.begin(), first.entries.end(), byId);
    std::sort(second.entries.begin(), second.entries.end(), byId);
    return WriteResourceModule({first, second}, appfiles::DataFileSize, error);
}
