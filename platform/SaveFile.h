#pragma once
// A file replaced as a whole: the new content goes to a temporary file beside
// it, which takes the file's place by rename only once it is complete and
// flushed. Unlike QSaveFile, the temporary carries a name of its own kind,
// ".<file name>.<marker>-" and six letters or digits, so what a write killed
// halfway leaves behind can be told apart from anything a person keeps there.
#include <QString>

namespace platform {

class SaveFile {
public:
    SaveFile(const QString& fileName, const QString& marker);
    ~SaveFile(); // what was not committed is removed

    // False when the file is a folder or is there but not writable, or when
    // no temporary can be made. Through a symbolic link, the link's target
    // is the file replaced.
    bool open();
    // Owner read and write, whatever the umask.
    bool setOwnerOnly();
    bool write(const char* data, qint64 size);
    // Flushed to disk, then renamed over the file. False leaves the file as
    // it was and no temporary behind.
    bool commit();
    void cancel();

    // The file that is replaced (links followed) and the temporary's path
    // while one is open.
    QString targetName() const { return m_target; }
    QString temporaryName() const { return m_temporary; }

    // True for exactly the names this class gives its temporaries.
    static bool IsTemporaryName(const QString& name, const QString& marker);
    // Removes every temporary of ours with this marker from the folder.
    static void RemoveTemporaries(const QString& folder, const QString& marker);

private:
    QString m_target;
    QString m_marker;
    QString m_temporary;
    int m_fd = -1;
    bool m_failed = false;
};

} // namespace platform
