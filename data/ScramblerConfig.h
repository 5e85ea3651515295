#pragma once
// The fixed texts and formulas of the player-file scrambler. Every value can
// be set at build time (see config.cmake); files written with one choice can
// be read only with the same choice. Keep KeySuffix a non-digit and
// FileCheckText four distinct digits: otherwise two different PINs can make
// the same key stream.
#include <QtGlobal>

#ifndef OSTRAVEL_KEY_SUFFIX
#define OSTRAVEL_KEY_SUFFIX '~'
#endif
#ifndef OSTRAVEL_FILE_CHECK_TEXT
#define OSTRAVEL_FILE_CHECK_TEXT "4719"
#endif
// Slot and row key numbers: mul * n + add (n = slot 1..10 or row 1..4).
#ifndef OSTRAVEL_SP_SLOT_MUL
#define OSTRAVEL_SP_SLOT_MUL 37
#endif
#ifndef OSTRAVEL_SP_SLOT_ADD
#define OSTRAVEL_SP_SLOT_ADD 11
#endif
#ifndef OSTRAVEL_MP_SLOT_MUL
#define OSTRAVEL_MP_SLOT_MUL 53
#endif
#ifndef OSTRAVEL_MP_SLOT_ADD
#define OSTRAVEL_MP_SLOT_ADD 29
#endif
#ifndef OSTRAVEL_SP_ROW_MUL
#define OSTRAVEL_SP_ROW_MUL 13
#endif
#ifndef OSTRAVEL_SP_ROW_ADD
#define OSTRAVEL_SP_ROW_ADD 5
#endif
#ifndef OSTRAVEL_MP_ROW_MUL
#define OSTRAVEL_MP_ROW_MUL 19
#endif
#ifndef OSTRAVEL_MP_ROW_ADD
#define OSTRAVEL_MP_ROW_ADD 17
#endif
// Marker characters before deck entries and counts: base + slot or row.
#ifndef OSTRAVEL_SLOT_MARKER_BASE
#define OSTRAVEL_SLOT_MARKER_BASE 'f'
#endif
#ifndef OSTRAVEL_ROW_MARKER_BASE
#define OSTRAVEL_ROW_MARKER_BASE 'Q'
#endif

namespace scrambler {

inline constexpr char KeySuffix = OSTRAVEL_KEY_SUFFIX;
inline constexpr char FileCheckText[] = OSTRAVEL_FILE_CHECK_TEXT;

constexpr int SpSlotNumber(int slot) { return OSTRAVEL_SP_SLOT_MUL * slot + OSTRAVEL_SP_SLOT_ADD; }
constexpr int MpSlotNumber(int slot) { return OSTRAVEL_MP_SLOT_MUL * slot + OSTRAVEL_MP_SLOT_ADD; }
constexpr int SpRowNumber(int row) { return OSTRAVEL_SP_ROW_MUL * row + OSTRAVEL_SP_ROW_ADD; }
constexpr int MpRowNumber(int row) { return OSTRAVEL_MP_ROW_MUL * row + OSTRAVEL_MP_ROW_ADD; }
constexpr char SlotMarker(int slot) { return static_cast<char>(OSTRAVEL_SLOT_MARKER_BASE + slot); }
constexpr char RowMarker(int row) { return static_cast<char>(OSTRAVEL_ROW_MARKER_BASE + row); }

// Filler characters before each text: codes 37 to 47.
inline constexpr int FillerFirst = 37;
inline constexpr int FillerCount = 11;

namespace detail {
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool checkTextOk()
{
    if (sizeof(FileCheckText) != 5)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!isDigit(FileCheckText[i]))
            return false;
        for (int j = 0; j < i; ++j)
            if (FileCheckText[i] == FileCheckText[j])
                return false;
    }
    return true;
}
template <class F> constexpr bool inRange(F f, int n, int lo, int hi)
{
    for (int i = 1; i <= n; ++i)
        if (f(i) < lo || f(i) > hi)
            return false;
    return true;
}
constexpr bool markersPrintable(int base, int n) { return base + 1 >= 33 && base + n <= 126; }
} // namespace detail

static_assert(!detail::isDigit(KeySuffix) && KeySuffix != '\0', "KeySuffix must be a non-digit character");
static_assert(detail::checkTextOk(), "FileCheckText must be four distinct digits");
static_assert(detail::inRange(SpSlotNumber, 10, 0, 999) && detail::inRange(MpSlotNumber, 10, 0, 999),
              "slot key numbers must have one to three digits");
static_assert(detail::inRange(SpRowNumber, 4, 0, 99) && detail::inRange(MpRowNumber, 4, 0, 99),
              "row key numbers must have one or two digits");
static_assert(detail::markersPrintable(OSTRAVEL_SLOT_MARKER_BASE, 10)
                  && detail::markersPrintable(OSTRAVEL_ROW_MARKER_BASE, 4),
              "markers must be printable ASCII");

} // namespace scrambler
