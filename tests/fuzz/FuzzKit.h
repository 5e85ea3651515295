#pragma once
// Shared set-up of the fuzz harnesses: one Qt application per process (some
// readers need the image plugins or a pixmap), boxes answered without a
// window, a scratch folder, and the property check that turns a broken
// promise into a crash the fuzzer records.
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzkit {

// Stops the run with a message; libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                                           \
    do {                                                                                                           \
        if (!(cond))                                                                                               \
            ::fuzzkit::Broken(#cond, __FILE__, __LINE__);                                                          \
    } while (0)

// Starts Qt once, offscreen, and answers every box with OK.
inline void Init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;qt.gui.imageio.warning=false");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole process
    platform::Dialogs::answerAll(platform::Answer::OK);
}

// A folder of the process's own, removed at exit; in memory where the
// machine has a memory file system that we may write (every input is written
// to a file), else beside the program in its build folder, else in the
// temporary folder.
inline const QString& Scratch()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
        for (const QString& base : {QStringLiteral("/dev/shm"), build, QDir::tempPath()}) {
            if (base.isEmpty() || !QFileInfo(base).isDir())
                continue;
            auto d = std::make_unique<QTemporaryDir>(base + QStringLiteral("/ostravel-fuzz-XXXXXX"));
            if (d->isValid())
                return d;
        }
        Broken("no folder for scratch files can be written", __FILE__, __LINE__);
    }();
    static const QString path = dir->path();
    return path;
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace fuzzkit
