/*
 * Builds absolute paths for the files the program needs. The path functions all start from
 * AppPathSlash, which prefers the folder held in overridePath and falls back to the executable's.
 * The result is worked out afresh on each call, so a folder given to SetAppPath counts from the
 * next lookup on.
 */
#include "ui/AppFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace appfiles {
namespace {
QString& overridePath()
{
    static QString p;
    return p;
}
} // namespace

void SetAppPath(const QString& folder) { overridePath() = folder; }

const QStringList& SoundNames()
{
    static const QStringList names{"turn",     "click",     "hover",    "draw",  "bust",    "playcard",
                                   "loseset",  "winset",    "losematch", "winmatch", "tie", "check",
                                   "propose",  "accept",    "buy",      "levelup", "panel"};
    return names;
}

QString DataFilePath() { return AppPathSlash() + DataFile; }
QString FontPath(const QString& fileName) { return AppPathSlash() + fileName; }
QString SoundPath(const QString& soundName) { return AppPathSlash() + SoundsFolder + u'/' + soundName + ".wav"; }
QString PortraitsPath() { return AppPathSlash() + PortraitsFolder + u'/'; }

std::vector<RequiredFile> RequiredFiles()
{
    std::vector<RequiredFile> files{{DataFile, DataFilePath()},
                                    {FontLight, FontPath(FontLight)},
                                    {FontMedium, FontPath(FontMedium)}};
    // Sorts a copy, because SoundNames returns a shared list whose own order must stay; the check
    // then runs from "accept" to "winset".
    QStringList sounds = SoundNames();
    sounds.sort();
    for (const QString& s : sounds)
        files.push_back({SoundsFolder + u'\\' + s + ".wav", SoundPath(s)});
    return files;
}

} // namespace appfiles

QString AppPathSlash()
{
    QString p = appfiles::overridePath();
    if (p.isEmpty())
        p = QCoreApplication::applicationDirPath();
    // Keeps a folder that already ends in "/" from getting a second one.
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}
