#pragma once
// Fault injection for the player-file writer (tests only): the hook runs
// halfway through a write, before anything is committed; returning true makes
// that write fail there, as if the program had died in the middle of it.
#include <functional>

namespace playerfile {

void SetWriteFaultHook(std::function<bool()> hook); // nullptr removes it

} // namespace playerfile
