// mapwatch SETTLE_SECONDS command [args...]
// Starts the command under the current X display and prints one line,
// "map_ms=N hwm_kib=N": the time from exec to the first top-level window
// mapped on the root, then the command's peak resident memory SETTLE seconds
// after the map. Ends the command.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

long peakKiB(pid_t p)
{
    char path[64], line[256];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(p));
    FILE* f = std::fopen(path, "r");
    long v = -1;
    if (!f)
        return -1;
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, "VmHWM:", 6))
            v = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwatch SETTLE_SECONDS command [args...]\n");
        return 2;
    }
    const double settle = std::atof(argv[1]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 2;
    }
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, s->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const double t0 = now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e)
            break;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
            mapped = now();
        std::free(e);
    }
    const double until = now() + settle;
    while (now() < until)
        usleep(20000);
    const long hwm = peakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("map_ms=%.1f hwm_kib=%ld\n", mapped < 0 ? -1.0 : (mapped - t0) * 1000.0, hwm);
    return mapped < 0;
}
