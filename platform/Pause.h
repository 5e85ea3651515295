#pragma once
// Timed pauses and waits that hand control to the event loop without
// spinning. They keep a count of the nested loops running, so that the screen
// registry deletes an unloaded form only when no handler is on the stack.
#include <functional>

namespace platform {

// Runs the event loop for about ms milliseconds.
void Pause(int ms);

// Runs the event loop until pred() is true (checked every pollMs and after
// every event batch) or timeoutMs passed (-1: no limit). Returns pred().
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = -1, int pollMs = 10);

// Number of pauses, waits and modal boxes running now.
int NestedDepth();

// Scales every Pause (tests run matches fast). 1.0 is real time; 0 makes
// pauses return after one pass of the event loop.
void SetPauseScale(double scale);
double PauseScale();

// Marks a modal box or other nested loop for the depth count.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Called whenever the depth drops back to zero (the screen registry listens).
void SetIdleHook(std::function<void()> hook);

} // namespace platform
