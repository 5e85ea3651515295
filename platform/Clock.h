#pragma once
// The millisecond clock of timed waits: 32 bits that wrap, like the system
// tick count. Tests can shift it to check the wrap.
#include <cstdint>

namespace platform {

std::uint32_t TickCount();
// Adds an offset to every reading (tests: start near the wrap).
void SetTickOffset(std::uint32_t offset);
// Milliseconds from start to now, taken modulo 2^32.
inline std::uint32_t TicksSince(std::uint32_t start) { return TickCount() - start; }

} // namespace platform
