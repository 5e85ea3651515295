#pragma once
// Windows-1252 text, as it crosses player files and the wire. Characters the
// code page cannot hold become '?'.
#include <QByteArray>
#include <QString>

namespace platform {

QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);
// The code page's byte for one character, or -1 when it has none.
int Cp1252Byte(QChar c);

} // namespace platform
