/*
 * Holds a single pending starter choice for the whole program; taking it leaves the slot empty.
 */
#include "match/NetTable.h"

namespace match {

namespace {
std::optional<bool> g_hostStarter;
}

void KeepHostStarter(bool youStart) { g_hostStarter = youStart; }

std::optional<bool> TakeHostStarter()
{
    const std::optional<bool> v = g_hostStarter;
    g_hostStarter.reset();
    return v;
}

} // namespace match
