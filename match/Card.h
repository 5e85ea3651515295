#pragma once
// A card code held compactly: the kind as a small enum plus the number of the
// value text. The match rules run on these (a match plays hundreds of
// searches per turn, and strings would dominate); codes come in and out as
// text only at the edges (hands from the game record, what the table shows,
// what the protocol carries).
//
// The text form round-trips for every code the program produces: a kind of
// two letters (or the special texts "", "0", "00", "un") followed by a value
// text that is empty, "00", or the decimal of the number ("3", "-3", "99").
// Other value texts are kept by their number ("ps03" comes back as "ps3").
#include <QString>
#include <QStringView>
#include <cstdint>

namespace match {

enum class Kind : std::uint8_t {
    Empty,  // "" an empty control, a played hand slot of the player
    No,     // main-deck card
    Ps, Ms, Fl, Fp, Fm,
    Pi, Mi, Fi, Fj, // inverted on the table
    S1, S2, S3, S4, S5,
    Un,     // face-down
    Played, // "00", a played slot of the computer's hand
    Unset,  // "0", an unset deck slot
    Other   // any other kind; its two letters are kept
};

struct Card {
    enum class Text : std::uint8_t { Decimal, None, Zeros }; // how the value text is written

    Kind kind = Kind::Empty;
    Text text = Text::None;
    std::int16_t num = 0; // the number of the value text
    char k0 = 0, k1 = 0;  // the kind's letters (only read for Kind::Other)

    static Card fromCode(QStringView code);
    static Card fromCode(const QString& code) { return fromCode(QStringView(code)); }
    // A card of a known kind whose value text is the decimal of num.
    static constexpr Card make(Kind k, int n)
    {
        Card c;
        c.kind = k;
        c.text = Text::Decimal;
        c.num = static_cast<std::int16_t>(n);
        return c;
    }
    static constexpr Card played()
    {
        Card c;
        c.kind = Kind::Played;
        return c;
    }
    // The laid form of an inverter: "s300" / "s400".
    static constexpr Card laidInverter(Kind k)
    {
        Card c;
        c.kind = k;
        c.text = Text::Zeros;
        return c;
    }

    QString code() const;

    // The signed number the card adds to its owner's total: the number,
    // except "ms", "fm", "fi", "pi", which always count minus its magnitude.
    constexpr int value() const
    {
        switch (kind) {
        case Kind::Ms:
        case Kind::Fm:
        case Kind::Fi:
        case Kind::Pi:
            return num < 0 ? num : -num;
        default:
            return num;
        }
    }
    // Special value 99: a special card whose value is not chosen yet.
    constexpr bool isOpen(Kind k) const { return kind == k && text == Text::Decimal && num == 99; }
    constexpr bool isEmpty() const { return kind == Kind::Empty; }
    // First character "p", "m", "f" or "s" (the order the computer's hand is sorted in).
    char firstLetter() const;
    // True when the code begins with the two letters of kindText ("s1", "fp").
    bool hasKind(QStringView kindText) const;

    constexpr bool operator==(const Card& o) const
    {
        return kind == o.kind && text == o.text && num == o.num
            && (kind != Kind::Other || (k0 == o.k0 && k1 == o.k1));
    }
};

// The two-letter text of a known kind ("ps"); empty for Empty, Other.
const char* KindText(Kind k);

} // namespace match
