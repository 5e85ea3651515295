#pragma once
// The one-copy lock: a kernel lock (flock) on a file. The kernel lets go of
// it when its holder ends, however it ends, so a lock never outlives the
// copy that took it and no stale lock needs recognising; taking it writes
// nothing, so it waits for no disk.
#include <QString>

namespace platform {

class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock(); // lets go, as unlock()
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this object now holds the lock (also when it held it already);
    // false when another holder has it or the file cannot be made.
    bool tryLock();
    // Removes the file and lets go; nothing when not held.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
