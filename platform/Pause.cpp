/*
 * Runs nested event loops for timed and conditional waits, and counts them together with modal
 * boxes in one depth. The ModalScope that brings the depth back to 0 calls the idle hook. Each
 * wait declares its scope first, so its loop and timers are already gone when the hook runs.
 */
#include "platform/Pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace platform {

namespace {
int g_depth = 0;
double g_scale = 1.0;
std::function<void()> g_idleHook;
} // namespace

ModalScope::ModalScope() { ++g_depth; }

ModalScope::~ModalScope()
{
    if (--g_depth == 0 && g_idleHook)
        g_idleHook();
}

int NestedDepth() { return g_depth; }
void SetPauseScale(double scale) { g_scale = scale < 0 ? 0 : scale; }
double PauseScale() { return g_scale; }
void SetIdleHook(std::function<void()> hook) { g_idleHook = std::move(hook); }

void Pause(int ms)
{
    ModalScope scope;
    // At scale 0.1 a pause of 200 ms lasts 20 ms; one of 4 ms rounds to 0 and only processes
    // pending events.
    int scaled = static_cast<int>(std::lround(ms * g_scale));
    if (scaled <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(scaled);
    loop.exec();
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs, int pollMs)
{
    if (pred())
        return true;
    ModalScope scope;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(pollMs > 0 ? pollMs : 1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    if (timeoutMs >= 0) {
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
    }
    poll.start();
    loop.exec();
    // Asked once more, so a condition met just as the limit expires still counts.
    return pred();
}

} // namespace platform
