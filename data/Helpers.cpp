/*
 * Holds the shared helpers: saturating arithmetic for counters and credits, array searches, PIN
 * box masking and the release of shared display state. The arithmetic widens to 64 bits, limits
 * the change and narrows through Saturate16 or Saturate32. ShowPIN relies on SetPinMask to hide
 * the digits again, and ReleaseGlobals runs what AddReleaseHook collected before it clears the
 * screen pointers.
 */
#include "data/Helpers.h"

#include "platform/Clock.h"
#include "platform/Pause.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <algorithm>
#include <map>

qint32 Max(qint32 a, qint32 b) { return a > b ? a : b; }
qint32 Min(qint32 a, qint32 b) { return a < b ? a : b; }

qint16 Saturate16(qint64 v)
{
    return static_cast<qint16>(std::clamp<qint64>(v, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

qint32 Saturate32(qint64 v)
{
    return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

void AddSaturating(clsInteger& counter, qint64 delta) { AddSaturating(counter.Value, delta); }

void AddSaturating(qint16& counter, qint64 delta)
{
    // delta may be anything; clamp it first so the sum cannot overflow.
    delta = std::clamp<qint64>(delta, -100000, 100000);
    counter = Saturate16(static_cast<qint64>(counter) + delta);
}

// With the default cap, 1,999,999,950 plus 100 ends at 2,000,000,000, while a balance of
// 2,100,000,000 plus 100 stays as it is. Limiting delta to 2^40 changes no result, since that is
// wider than the whole 32-bit range.
void AddCredits(clsLong& credits, qint64 delta, qint32 cap)
{
    delta = std::clamp<qint64>(delta, -(qint64(1) << 40), qint64(1) << 40);
    const qint64 before = credits.Value;
    const qint64 sum = before + delta;
    // Only a gain stops at the cap, and it never takes away what a file
    // already holds above it; a stake or a price is taken in full.
    credits.Value = Saturate32(delta > 0 ? std::max(before, std::min<qint64>(sum, cap)) : sum);
}

void ReturnStake(clsLong& credits, qint64 stake)
{
    // A negative stake counts as 0, so a refund can never lower the balance.
    stake = std::clamp<qint64>(stake, 0, qint64(1) << 40);
    credits.Value = Saturate32(qint64(credits.Value) + stake);
}

int ArrayIndexOf(const QStringList& arr, const QString& text, int lowerBound)
{
    const int i = arr.indexOf(text);
    // A miss is returned without the offset; otherwise, with lowerBound 1, it would come out as 0.
    return i < 0 ? -1 : i + lowerBound;
}

int ArrayIndexOf(const DeckSlots& arr, const QString& text)
{
    for (int i = DeckSlots::LowerBound; i <= DeckSlots::UpperBound; ++i)
        if (arr(i) == text)
            return i;
    return -1;
}

int ArrayCount(const QStringList& arr, const QString& text, qint64 first, qint64 last, int lowerBound)
{
    // For an empty list upper is lowerBound - 1, so the loop does not run. With lowerBound 1 and
    // three elements, a range of -2000000000 to 2000000000 shrinks to 1 to 3.
    const qint64 upper = static_cast<qint64>(lowerBound) + arr.size() - 1;
    const qint64 from = std::max<qint64>(first, lowerBound);
    const qint64 to = std::min<qint64>(last, upper);
    int n = 0;
    for (qint64 i = from; i <= to; ++i)
        if (arr[static_cast<qsizetype>(i - lowerBound)] == text)
            ++n;
    return n;
}

int ArrayCount(const DeckSlots& arr, const QString& text, qint64 first, qint64 last)
{
    const qint64 from = std::max<qint64>(first, DeckSlots::LowerBound);
    const qint64 to = std::min<qint64>(last, DeckSlots::UpperBound);
    int n = 0;
    for (qint64 i = from; i <= to; ++i)
        if (arr(static_cast<int>(i)) == text)
            ++n;
    return n;
}

// Passing rows() selects the template overload; passing m itself would call this function again
// without end.
qint32 SumArray2D(const CardMatrix& m) { return SumArray2D(m.rows()); }

bool IsDigitsOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Compares with the ASCII digits because QChar::isDigit also accepts digits of other scripts.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsValidPIN(const QString& text) { return text.isEmpty() || IsDigitsOnly(text); }

bool PinRevealBusy = false;

namespace {
// Masks password boxes with "#" instead of the style's bullet.
class HashMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void SetPinMask(QLineEdit* box)
{
    if (!box)
        return;
    // One style for every PIN box; it lives as long as the application, so
    // no box is ever left with a deleted style.
    static QPointer<HashMaskStyle> style;
    // The QPointer turns null when the application deletes the style, so a later call builds a new
    // one instead of using a dead pointer.
    if (!style) {
        style = new HashMaskStyle;
        // QWidget::setStyle does not take ownership, so the application object is made the owner.
        style->setParent(QCoreApplication::instance());
    }
    if (box->style() != style.data())
        box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

void ShowPIN(QLineEdit* box)
{
    // The wait below lets events through, so a second request can arrive during a reveal. The flag
    // is shared by all boxes, and that request is dropped.
    if (!box || box->text().isEmpty() || PinRevealBusy)
        return;
    PinRevealBusy = true;
    // Becomes null if the box is deleted during the wait; the busy flag is still cleared at the
    // end.
    QPointer<QLineEdit> guard(box);
    box->setEchoMode(QLineEdit::Normal);
    const std::uint32_t start = platform::TickCount();
    platform::WaitUntil([start] { return platform::TicksSince(start) >= 1000; }, -1, 20);
    if (guard)
        SetPinMask(guard);
    PinRevealBusy = false;
}

QPointer<QWidget> NetForm;
QPointer<QWidget> ChatMirror;

namespace {
std::map<int, std::function<void()>>& releaseHooks()
{
    // A function-local static exists from its first use, so hooks can be added during static
    // initialisation in other source files.
    static std::map<int, std::function<void()>> hooks;
    return hooks;
}
int g_nextHookId = 1;
} // namespace

int AddReleaseHook(std::function<void()> hook)
{
    // Ids only rise and are not reused, so the map's key order is the order of adding, and an old
    // id cannot remove a newer hook.
    const int id = g_nextHookId++;
    releaseHooks().emplace(id, std::move(hook));
    return id;
}

void RemoveReleaseHook(int id) { releaseHooks().erase(id); }

void ReleaseGlobals()
{
    // Copy first: a hook may add or remove hooks.
    const auto hooks = releaseHooks();
    // Because the copy is walked, a hook removed by an earlier one still runs this time, and one
    // added now waits for the next call. Hooks stay registered afterwards and can still see
    // NetForm and ChatMirror while they run.
    for (const auto& [id, hook] : hooks)
        if (hook)
            hook();
    NetForm = nullptr;
    ChatMirror = nullptr;
}
