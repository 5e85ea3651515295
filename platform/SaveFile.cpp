/*
 * Writes go to a hidden file beside the target, and a rename puts it in the target's place. The
 * order is open(), optionally setOwnerOnly(), write() as often as needed, then commit(). A failed
 * step sets a flag that stays until the next open(), so callers may leave the check to commit(),
 * which then discards the temporary. The two static functions recognise and clear temporaries left
 * in a folder, by name alone and without any open state.
 */
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Links are followed because a rename onto a link would replace the link itself. A loop, or a
// chain longer than 40, gives back the name as passed in.
QString Resolved(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.absoluteFilePath();
}

} // namespace

SaveFile::SaveFile(const QString& fileName, const QString& marker) : m_target(Resolved(fileName)), m_marker(marker) {}

SaveFile::~SaveFile() { cancel(); }

bool SaveFile::open()
{
    cancel();
    m_failed = false;
    const QFileInfo target(m_target);
    if (m_target.isEmpty() || target.isDir() || (target.exists() && !target.isWritable()))
        return false;
    // The temporary shares the target's folder because rename() cannot cross file systems.
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.' + m_marker + u'-';
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The process's own random source stays untouched: tests script it.
    for (int attempt = 0; attempt < 64; ++attempt) {
        QString name = stem;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof(letters) - 1))]);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        // Only a name already taken is worth another draw; other errors would just repeat.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool SaveFile::setOwnerOnly()
{
    if (m_fd < 0 || ::fchmod(m_fd, S_IRUSR | S_IWUSR) != 0)
        m_failed = true;
    return !m_failed;
}

bool SaveFile::write(const char* data, qint64 size)
{
    // The kernel may take fewer bytes than offered, so the rest is offered again: 10 bytes with 4
    // taken leaves 6 for the next pass.
    while (m_fd >= 0 && !m_failed && size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            break;
        }
        data += n;
        size -= n;
    }
    return m_fd >= 0 && !m_failed;
}

bool SaveFile::commit()
{
    if (m_fd < 0 || m_failed) {
        cancel();
        return false;
    }
    // Synced before the rename, or a power cut could leave the target's name on incomplete
    // content.
    const bool flushed = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    // Cleared even when close() failed, so that cancel() doesn't close the number a second time.
    m_fd = -1;
    if (!flushed || !closed
        || std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        cancel();
        return false;
    }
    m_temporary.clear();
    return true;
}

void SaveFile::cancel()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

bool SaveFile::IsTemporaryName(const QString& name, const QString& marker)
{
    // "." + at least one character + "." + marker + "-" + six letters or digits
    const qsizetype tail = 1 + marker.size() + 1 + 6;
    // With marker "new" the tail is 11 characters, so the shortest match has 13, as in
    // ".a.new-Ab12Z9".
    if (name.size() < 2 + tail || !name.startsWith(u'.'))
        return false;
    const QStringView end = QStringView(name).right(tail);
    if (end[0] != u'.' || end.mid(1, marker.size()) != marker || end[1 + marker.size()] != u'-')
        return false;
    for (QChar c : end.right(6))
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    return true;
}

void SaveFile::RemoveTemporaries(const QString& folder, const QString& marker)
{
    // Names are read straight from the folder and matched literally (no name
    // is ever a pattern); only a match is looked at further: a plain file,
    // never a link.
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] != '.' || !IsTemporaryName(QFile::decodeName(e->d_name), marker))
            continue;
        const QByteArray file = path + '/' + e->d_name;
        struct stat st {};
        if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(file.constData());
    }
    ::closedir(dir);
}

} // namespace platform
