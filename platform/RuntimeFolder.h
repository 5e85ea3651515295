#pragma once
// A private folder for per-session files of this user (the instance lock).
#include <QString>

namespace platform {

// $XDG_RUNTIME_DIR when it is a folder of ours that nobody else can enter;
// otherwise a folder of our own in the temporary folder (mode 0700), or,
// when that name is taken by someone else, one in the user's cache folder.
// Empty when no private folder can be had. Never asks QStandardPaths, which
// warns on stderr when the variable is not set.
QString RuntimeFolder();

// Before the application object exists: when XDG_RUNTIME_DIR is not set (or
// names no folder), points it at RuntimeFolder(), so that neither Qt nor the
// libraries below it warn about it or fall back to a shared folder.
void PrepareRuntimeFolder();

// True when path is a real folder (not a link) owned by this user, with no
// access for group and others.
bool IsPrivateFolder(const QString& path);

} // namespace platform
