/*
 * Finds a folder that only this user can enter, trying the environment variable, the temporary
 * folder and the home cache in that order, and can publish it through XDG_RUNTIME_DIR.
 */
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool IsPrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    // lstat() does not follow a symbolic link, so a link fails the S_ISDIR test below even when it
    // points to a private folder.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Mode 0700 passes; 0750 fails, because 0750 & 077 leaves 050.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

namespace {

// Creates path with mode 0700 unless it exists; then checks it.
bool MakePrivate(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    // EEXIST is no failure yet: the folder may remain from an earlier run or belong to someone
    // else, and the check below decides.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(path);
}

} // namespace

QString RuntimeFolder()
{
    const QString env = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(env))
        return env;
    const QString uid = QString::number(::getuid());
    const QString tmp = QDir::tempPath() + QStringLiteral("/ostravel-") + uid;
    if (MakePrivate(tmp))
        return tmp;
    const QString home = QDir::homePath();
    if (home.isEmpty() || !QDir().mkpath(home + QStringLiteral("/.cache")))
        return QString();
    const QString cache = home + QStringLiteral("/.cache/ostravel-runtime-") + uid;
    return MakePrivate(cache) ? cache : QString();
}

void PrepareRuntimeFolder()
{
    const QString env = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!env.isEmpty() && QFileInfo(env).isDir())
        return; // the session's own: its sockets (the sound server's) live there
    const QString own = RuntimeFolder();
    if (!own.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
}

} // namespace platform
