/*
 * Opens a folder read-only and calls fsync() on its descriptor, then reports the result to the
 * caller and to an optional observer.
 */
#include "platform/FileSync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
std::function<void(const QString&, bool)> g_observer;
}

void SetFolderSyncObserver(std::function<void(const QString&, bool)> observer) { g_observer = std::move(observer); }

bool SyncFolder(const QString& folder)
{
    bool ok = false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ok = ::fsync(fd) == 0;
        ::close(fd);
    }
    // Runs after a failed open too, with ok still false.
    if (g_observer)
        g_observer(folder, ok);
    return ok;
}

} // namespace platform
