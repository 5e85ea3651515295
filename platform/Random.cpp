/*
 * Hands out the injected random source or a clock-seeded default, and keeps Rnd() inside [0, 1)
 * whatever that source returns.
 */
#include "platform/Random.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
SeededRandom& defaultSource()
{
    static SeededRandom s(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return s;
}
RandomSource* g_source = nullptr;
} // namespace

RandomSource& Random() { return g_source ? *g_source : defaultSource(); }
void SetRandomSource(RandomSource* source) { g_source = source; }
void Randomize(std::uint64_t seed) { defaultSource().seed(seed); }

double Rnd()
{
    const double v = Random().next();
    if (v >= 0.0 && v < 1.0)
        return v;
    // 1.0 becomes the largest double below 1, so RandInt(1, 10) still ends at 10.
    return v >= 1.0 ? std::nextafter(1.0, 0.0) : 0.0; // NaN and negatives: 0
}

} // namespace platform
