/*
 * Counts milliseconds from the first reading, not from boot, and adds the shift in 32-bit
 * arithmetic, so a sum past 4294967295 wraps to 0.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {
std::uint32_t g_offset = 0;
QElapsedTimer& timer()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
} // namespace

std::uint32_t TickCount() { return static_cast<std::uint32_t>(timer().elapsed()) + g_offset; }
void SetTickOffset(std::uint32_t offset) { g_offset = offset; }

} // namespace platform
