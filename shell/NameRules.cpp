/*
 * Tests typed names one character at a time and builds the problem lines for them. Both checks
 * refuse control characters and U+2021; a player name must also fit the code page, while a file
 * name must avoid a set of reserved characters and a leading dot. PlayerNameInfo adds one line per
 * finding, so an empty result means there is nothing to report.
 */
#include "shell/NameRules.h"

#include "platform/Cp1252.h"

namespace shell {

namespace {
bool IsControl(char16_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0); }
constexpr char16_t kLineEnd = 0x2021;
} // namespace

QString LeftTrimmed(const QString& s)
{
    // Only U+0020 counts as a blank; a leading tab stays in the text.
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString BlankTrimmed(const QString& s)
{
    QString t = LeftTrimmed(s);
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ')
        --n;
    return t.left(n);
}

QString InvalidCharLine()
{
    return QStringLiteral("- invalid char: \\  /  :  *  ?  ") + QLatin1Char('"') + QStringLiteral("  <  >  |\n");
}

QString MaxLengthLine(int max)
{
    return QStringLiteral("- max length reached (") + QString::number(max) + QStringLiteral(")\n");
}

bool IsValidPlayerName(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsControl(u) || u == kLineEnd || platform::Cp1252Byte(c) < 0)
            return false;
    }
    return true;
}

bool IsValidFileName(const QString& text)
{
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : kForbidden)
        if (text.contains(c))
            return false;
    if (text.startsWith(u'.'))
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsControl(u) || u == kLineEnd)
            return false;
    }
    return true;
}

QString PlayerNameInfo(const QString& text, int max)
{
    QString info;
    if (!IsValidPlayerName(text))
        info += InvalidCharLine();
    // A text of exactly max characters already gets the line, although its length is still
    // allowed.
    if (text.size() >= max)
        info += MaxLengthLine(max);
    return info;
}

} // namespace shell
