#pragma once
// The program folder and the one table of file names the program keeps in
// it. Every lookup of the data file, the fonts, the sounds and the portraits
// folder goes through here, so there is exactly one spelling of each.
#include <QString>
#include <QStringList>
#include <vector>

// The program folder followed by "/".
QString AppPathSlash();

namespace appfiles {

inline const QString DataFile = QStringLiteral("vntdata.dat");
inline const QString FontLight = QStringLiteral("bnkgothicL.ttf");
inline const QString FontMedium = QStringLiteral("bnkgothicM.ttf");
inline const QString SoundsFolder = QStringLiteral("sounds");
inline const QString PortraitsFolder = QStringLiteral("Portraits");
inline constexpr qint64 DataFileSize = 2416640;

// The face names the screens use and the font file behind each.
inline const QString FaceLight = QStringLiteral("BankGothic Lt BT");
inline const QString FaceMedium = QStringLiteral("BankGothic Md BT");

// The seventeen sound names, each the base name of a wave file in the
// sounds folder.
const QStringList& SoundNames();

// Paths in the program folder.
QString DataFilePath();
QString FontPath(const QString& fileName);
QString SoundPath(const QString& soundName); // sounds/<name>.wav
QString PortraitsPath();                     // with a trailing "/"

// The files the start screen requires, in the order it checks them:
// `listed` is the name as shown to the user, `path` the absolute path.
struct RequiredFile {
    QString listed;
    QString path;
};
std::vector<RequiredFile> RequiredFiles();

// Uses another folder as the program folder (tests and tools); an empty
// folder goes back to the executable's own.
void SetAppPath(const QString& folder);

} // namespace appfiles
