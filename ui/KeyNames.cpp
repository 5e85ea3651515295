/*
 * Translates Qt keys into Windows virtual-key codes and those codes into names.
 * VirtualKeyFromEvent takes an event apart for VirtualKeyFromQt, which tries the keypad table,
 * letters, the digit row by scan code, plain digits, function keys and at last plainKeys. That
 * order matters, because one Qt key can stand for different physical keys. getKeyName works from
 * the code alone, so keys that share a code share a name.
 */
#include "ui/KeyNames.h"

#include <QKeyEvent>
#include <map>

namespace {

// Qt keys that map to one code whatever the modifiers.
const std::map<int, int>& plainKeys()
{
    // Qt reports the character typed, not the key, so both characters of a key are listed: ";" and
    // ":" both give 186. The shifted digits at the end serve when no scan code is known; "#" then
    // still gives '3', which is 51.
    static const std::map<int, int> m{
        {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},     {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},        {Qt::Key_AltGr, 18},      {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},        {Qt::Key_Home, 36},       {Qt::Key_Left, 37},       {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},      {Qt::Key_Down, 40},       {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},     {Qt::Key_Meta, 91},       {Qt::Key_Menu, 93},       {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // Punctuation of a US layout, unshifted and shifted.
        {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},     {Qt::Key_Equal, 187},     {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},     {Qt::Key_Less, 188},      {Qt::Key_Minus, 189},     {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},   {Qt::Key_Slash, 191},     {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},       {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
        // The shifted digit row of a US layout: the physical digit key.
        {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},   {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    };
    return m;
}

// Keys of the keypad (Qt marks them with KeypadModifier).
const std::map<int, int>& keypadKeys()
{
    // The same Qt key can have another code here than in plainKeys: an asterisk is 106 on the
    // keypad but '8' on the main block. The navigation keys have equal codes in both tables, so a
    // binding cannot tell the keypad's Home from the other one.
    static const std::map<int, int> m{
        {Qt::Key_0, 96},         {Qt::Key_1, 97},       {Qt::Key_2, 98},      {Qt::Key_3, 99},
        {Qt::Key_4, 100},        {Qt::Key_5, 101},      {Qt::Key_6, 102},     {Qt::Key_7, 103},
        {Qt::Key_8, 104},        {Qt::Key_9, 105},      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},
        {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
        {Qt::Key_Enter, 13},     {Qt::Key_Return, 13},
        // With Num Lock off the keypad sends navigation keys.
        {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},  {Qt::Key_End, 35},    {Qt::Key_Down, 40},
        {Qt::Key_PageDown, 34},  {Qt::Key_Left, 37},    {Qt::Key_Clear, 12},  {Qt::Key_Right, 39},
        {Qt::Key_Home, 36},      {Qt::Key_Up, 38},      {Qt::Key_PageUp, 33},
    };
    return m;
}

} // namespace

int ShiftBits(Qt::KeyboardModifiers modifiers)
{
    // Shift with Alt gives 1 + 4 = 5. Other modifiers, such as Meta and the keypad flag, add
    // nothing.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

std::optional<int> VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers, quint32 scan)
{
    // Comes first because keypad digits carry ordinary digit keys: 5 on the keypad must give 101,
    // and the digit test further down would make it 53. A keypad key the table lacks goes on to
    // the general tests.
    if (modifiers & Qt::KeypadModifier) {
        auto it = keypadKeys().find(key);
        if (it != keypadKeys().end())
            return it->second;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    // The digit row by its physical key when the X11 key code is known
    // (codes 10-19 are the keys 1-9 and 0), so any layout's Shift+3 is 51.
    if (scan >= 10 && scan <= 19 && !(modifiers & Qt::KeypadModifier))
        return scan == 19 ? '0' : int('1' + (scan - 10));
    // Reached by digits that come without a usable scan code.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // F1 gives 112 and F24 gives 135, the same range that getKeyName reads back.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    auto it = plainKeys().find(key);
    if (it != plainKeys().end())
        return it->second;
    return std::nullopt;
}

std::optional<int> VirtualKeyFromEvent(const QKeyEvent& event)
{
    return VirtualKeyFromQt(event.key(), event.modifiers(), event.nativeScanCode());
}

QString getKeyName(qint16 code)
{
    // For digits and capital letters the code equals the character. Small letters must stay out,
    // since their range overlaps the keypad and function keys: 97 is "Num 1", not "a".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    // Code 98 gives '0' + 2 and so "Num 2".
    if (code >= 96 && code <= 105)
        return QStringLiteral("Num ") + QChar('0' + (code - 96));
    if (code >= 112 && code <= 135)
        return QStringLiteral("F") + QString::number(code - 111);
    // Punctuation is named by its unshifted character. Code 12 reads "Num 5" because that key
    // sends Key_Clear while Num Lock is off. The keypad's decimal key is "Num Del" as 110, but
    // with Num Lock off it arrives as 46 and reads "Delete".
    static const std::map<int, QString> names{
        {8, "Backspace"},  {9, "Tab"},         {12, "Num 5"},     {13, "Enter"},       {16, "Shift"},
        {17, "Ctrl"},      {18, "Alt"},        {19, "Pause"},     {20, "Caps Lock"},   {27, "Esc"},
        {32, "Space"},     {33, "Page Up"},    {34, "Page Down"}, {35, "End"},         {36, "Home"},
        {37, "Left"},      {38, "Up"},         {39, "Right"},     {40, "Down"},        {44, "Prnt Scrn"},
        {45, "Insert"},    {46, "Delete"},     {91, "Left Windows"}, {93, "Application"},
        {106, "Num *"},    {107, "Num +"},     {109, "Num -"},    {110, "Num Del"},    {111, "Num /"},
        {144, "Num Lock"}, {145, "Scroll Lock"},
        {186, ";"},        {187, "="},         {188, ","},        {189, "-"},          {190, "."},
        {191, "/"},        {192, "`"},         {219, "["},        {220, "\\"},         {221, "]"},
        {222, "'"},
    };
    auto it = names.find(code);
    return it == names.end() ? QString() : it->second;
}
