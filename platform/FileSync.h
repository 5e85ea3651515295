#pragma once
// Flushing a folder's entries to disk, so that a file renamed into it is
// still there after a power cut.
#include <QString>
#include <functional>

namespace platform {

// fsync() of the folder itself. False when it cannot be opened or synced.
bool SyncFolder(const QString& folder);

// Tests: called with the folder after each sync (nullptr removes it).
void SetFolderSyncObserver(std::function<void(const QString& folder, bool synced)> observer);

} // namespace platform
