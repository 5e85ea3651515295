/*
 * Finds the picture for a portrait, trying a file in the portraits folder before the built-in one.
 * GetPortrait first fills in a name or index the caller left open from the current player, then
 * has FindCustomPortrait search the folder. A missing file and an unreadable one both end in the
 * built-in picture.
 */
#include "shell/Portraits.h"

#include "data/clsPlayer.h"
#include "ui/PictureLimits.h"
#include "ui/frmResViewer.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {
bool IsSafePortraitName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return false;
        if (u == '/' || u == '\\' || u == '*' || u == '?' || u == '[' || u == ']')
            return false;
    }
    return true;
}
} // namespace

QString FindCustomPortrait(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !IsSafePortraitName(name))
        return {};
    QDir dir(folder);
    // Listed, never globbed: the name is compared as text.
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // The dot keeps "bo" from matching "bob.bmp", but "bo.old.bmp" still matches.
    const QString prefix = name + QLatin1Char('.');
    for (const QString& f : entries) {
        if (!f.startsWith(prefix, Qt::CaseSensitive))
            continue;
        // Only the first match counts, whatever its extension.
        static const char* const kExt[] = {".jpeg", ".jpg", ".gif", ".bmp"};
        for (const char* e : kExt)
            if (f.endsWith(QLatin1String(e), Qt::CaseSensitive))
                return dir.filePath(f);
        // With "bo.aaa" and "bo.bmp" in the folder, "bo.aaa" sorts first and the search ends here
        // with nothing found.
        return {};
    }
    return {};
}

QString CurrentPlayerPortraitName()
{
    if (!Player)
        return {};
    const QString file = QFileInfo(Player->FileName).fileName();
    // Cuts four characters whatever they are: "bo.vnt" gives "bo". A file name shorter than that
    // gives an empty text, as qMax keeps the length from going negative.
    return file.left(qMax(0, file.size() - 4));
}

} // namespace shell

QPixmap GetPortrait(qint16 index, const QString& name, bool& custom)
{
    QString n = name;
    if (n.isEmpty())
        n = shell::CurrentPlayerPortraitName();
    // Must be settled before the built-in lookup, where -1 would ask for picture 299. Without a
    // player, 7 is used.
    if (index == -1)
        index = Player ? Player->Portrait : qint16(7);
    const QString f = shell::FindCustomPortrait(PortraitsPath, n);
    if (!f.isEmpty()) {
        const QImage img = pictures::ReadPortraitFile(f);
        // A file that is not a picture, or not one of a portrait's size,
        // falls back to the built-in one.
        if (!img.isNull()) {
            custom = true;
            return QPixmap::fromImage(img);
        }
    }
    return QPixmap::fromImage(frmResViewer::getPic(qint16(300 + index)));
}

QPixmap GetPortrait(qint16 index, const QString& name)
{
    bool custom = false;
    return GetPortrait(index, name, custom);
}
