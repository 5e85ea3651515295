/*
 * Translates card codes between text and the compact Card. Reading takes the first two characters
 * as the kind and the rest as the value text; writing joins them again from the kind, the text
 * form and the number. One name table serves both directions, and a kind it lacks keeps its
 * letters in k0 and k1, so no code is refused as invalid.
 */
#include "match/Card.h"

#include <limits>

namespace match {

namespace {

struct KindName {
    Kind kind;
    const char* text;
};

// Empty and Other have no row here: an empty code returns before the search, and an unlisted kind
// stays Other. The search compares the whole kind text, so "0" and "00" are not mixed up.
constexpr KindName kNames[] = {
    {Kind::No, "no"}, {Kind::Ps, "ps"}, {Kind::Ms, "ms"}, {Kind::Fl, "fl"}, {Kind::Fp, "fp"},
    {Kind::Fm, "fm"}, {Kind::Pi, "pi"}, {Kind::Mi, "mi"}, {Kind::Fi, "fi"}, {Kind::Fj, "fj"},
    {Kind::S1, "s1"}, {Kind::S2, "s2"}, {Kind::S3, "s3"}, {Kind::S4, "s4"}, {Kind::S5, "s5"},
    {Kind::Un, "un"}, {Kind::Played, "00"}, {Kind::Unset, "0"},
};

} // namespace

const char* KindText(Kind k)
{
    for (const auto& n : kNames)
        if (n.kind == k)
            return n.text;
    return "";
}

Card Card::fromCode(QStringView code)
{
    Card c;
    if (code.isEmpty())
        return c;
    const QStringView kind = code.left(2);
    const QStringView rest = code.size() > 2 ? code.mid(2) : QStringView();
    c.kind = Kind::Other;
    c.k0 = static_cast<char>(kind.at(0).toLatin1());
    c.k1 = kind.size() > 1 ? static_cast<char>(kind.at(1).toLatin1()) : 0;
    for (const auto& n : kNames) {
        if (kind == QLatin1String(n.text)) {
            c.kind = n.kind;
            break;
        }
    }
    if (rest.isEmpty()) {
        c.text = Text::None;
        c.num = 0;
        return c;
    }
    // Kept apart from the decimal 0, so that "s300" is written back as "s300" and not as "s30".
    if (rest == u"00") {
        c.text = Text::Zeros;
        c.num = 0;
        return c;
    }
    // The number reads like the classic Val: an optional sign, then digits up
    // to the first other character.
    qsizetype i = 0;
    bool neg = false;
    if (rest.at(0) == u'-' || rest.at(0) == u'+') {
        neg = rest.at(0) == u'-';
        ++i;
    }
    long long v = 0;
    // isDigit also accepts digits of other scripts, which subtracting '0' would turn into wrong
    // numbers; the test below 128 stops at them.
    for (; i < rest.size() && rest.at(i).isDigit() && rest.at(i).unicode() < 128; ++i) {
        v = v * 10 + (rest.at(i).unicode() - u'0');
        // The cap keeps a long run of digits from overflowing v. It lies above the 16-bit range,
        // so the clamps below still take effect.
        if (v > 100000)
            v = 100000;
    }
    if (neg)
        v = -v;
    if (v > std::numeric_limits<std::int16_t>::max())
        v = std::numeric_limits<std::int16_t>::max();
    if (v < std::numeric_limits<std::int16_t>::min())
        v = std::numeric_limits<std::int16_t>::min();
    c.num = static_cast<std::int16_t>(v);
    c.text = Text::Decimal;
    return c;
}

QString Card::code() const
{
    if (kind == Kind::Empty)
        return QString();
    QString s;
    if (kind == Kind::Other) {
        s.append(QLatin1Char(k0));
        if (k1)
            s.append(QLatin1Char(k1));
    } else {
        s = QLatin1String(KindText(kind));
    }
    switch (text) {
    case Text::None:
        break;
    case Text::Zeros:
        s += QLatin1String("00");
        break;
    case Text::Decimal:
        s += QString::number(num);
        break;
    }
    return s;
}

char Card::firstLetter() const
{
    switch (kind) {
    case Kind::Ps:
    case Kind::Pi:
        return 'p';
    case Kind::Ms:
    case Kind::Mi:
        return 'm';
    case Kind::Fl:
    case Kind::Fp:
    case Kind::Fm:
    case Kind::Fi:
    case Kind::Fj:
        return 'f';
    case Kind::S1:
    case Kind::S2:
    case Kind::S3:
    case Kind::S4:
    case Kind::S5:
        return 's';
    case Kind::No:
        return 'n';
    case Kind::Un:
        return 'u';
    case Kind::Played:
    case Kind::Unset:
        return '0';
    case Kind::Other:
        return k0;
    case Kind::Empty:
        break;
    }
    return 0;
}

bool Card::hasKind(QStringView kindText) const
{
    if (kindText.isEmpty())
        return true; // every text begins with the empty text
    // Works on the rebuilt text, so the letters kept for an Other kind are matched too.
    return code().startsWith(kindText);
}

} // namespace match
