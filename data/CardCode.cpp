/*
 * Splits a card code into kind and value text, turns them into numbers and collection cells, and
 * checks whether a text is a code at all. CardKind and CardValueText make the split that the other
 * functions build on. Parsing is lenient and yields 0 for unreadable text, so callers that need a
 * real card must ask IsCardCode or IsSideDeckCode first.
 */
#include "data/CardCode.h"

#include <limits>

QString CardKind(const QString& code) { return code.left(2); }

QString CardValueText(const QString& code) { return code.mid(2); }

qint16 CardNumber(const QString& code)
{
    const QString t = CardValueText(code);
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    qint64 n = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        n = n * 10 + (t[i].unicode() - u'0');
        // Holding n at 100000 keeps the next step near a million, so a digit string of any length
        // cannot overflow; the result still clamps to 32767 or -32768.
        if (n > 100000) // already beyond 16 bits; the rest cannot bring it back
            n = 100000;
    }
    if (neg)
        n = -n;
    if (n > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (n < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(n);
}

int CardValue(const QString& code)
{
    const QString kind = CardKind(code);
    const int n = CardNumber(code);
    // Both spellings of a minus card agree: "ms3" and "ms-3" each give -3.
    if (kind == u"ms" || kind == u"fm" || kind == u"fi" || kind == u"pi")
        return n < 0 ? n : -n;
    return n;
}

bool CollectionCell(const QString& code, int& row, int& col)
{
    const QString kind = CardKind(code);
    int r = 0;
    int c = 0;
    if (kind == u"ps")
        r = 1;
    else if (kind == u"ms")
        r = 2;
    else if (kind == u"fl" || kind == u"fp")
        r = 3;
    // "fp3" and "fl3" share cell (3, 3), and CollectionCode turns that cell back into "fl3", so
    // the "fp" spelling does not survive the round trip.
    if (r != 0) {
        c = CardNumber(code);
        if (c < 0)
            c = -c; // the computer's minus cards carry a sign
    } else if (kind.size() == 2 && kind[0] == u's' && kind[1] >= u'1' && kind[1] <= u'5') {
        // For specials the column comes from the kind, not the value text: "s299" is row 4, column
        // 2.
        r = 4;
        c = kind[1].unicode() - u'0';
    }
    if (r == 0 || c < 1 || c > 6)
        return false;
    row = r;
    col = c;
    return true;
}

QString CollectionCode(int row, int col)
{
    if (col < 1 || col > 6)
        return {};
    const QString n = QString::number(col);
    switch (row) {
    case 1: return QStringLiteral("ps") + n;
    case 2: return QStringLiteral("ms") + n;
    case 3: return QStringLiteral("fl") + n;
    case 4: return QStringLiteral("s") + n + QStringLiteral("99");
    default: return {};
    }
}

static bool isSignedDecimal(const QString& t)
{
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // A lone sign or an empty text has no digit and fails here, where CardNumber would read 0.
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

bool IsCardCode(const QString& code)
{
    // Must come first, because code[0] below needs at least one character.
    if (code.isEmpty())
        return false;
    const QString kind = CardKind(code);
    const bool kindOk = code[0] == u's' || kind == u"fm" || kind == u"fp" || kind == u"fl" || kind == u"ms"
        || kind == u"ps" || kind == u"no";
    return kindOk && isSignedDecimal(CardValueText(code));
}

bool IsSideDeckCode(const QString& code)
{
    // The length is fixed before characters are indexed, which also rules out signed forms: "ms3"
    // passes, "ms-3" does not.
    if (code.size() == 3) {
        const QString kind = CardKind(code);
        return (kind == u"ps" || kind == u"ms" || kind == u"fl" || kind == u"fp") && code[2] >= u'1'
            && code[2] <= u'6';
    }
    if (code.size() == 4)
        return code[0] == u's' && code[1] >= u'1' && code[1] <= u'5' && code.mid(2) == u"99";
    return false;
}
