// save_bench --folder DIR [--files N] [--saves N]
// Times player-file saves in a players folder that holds N other files,
// against the reference of the same run: an atomic write of the same number
// of bytes (temporary file, rename, folder synced) in the same folder. Then
// the same saves in an empty folder, for the cost of the folder's size.
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/FileSync.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double median = 0, slowest = 0;
};

Figures Time(int rounds, const std::function<bool()>& once)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!once()) {
            std::fprintf(stderr, "save_bench: a write failed\n");
            std::exit(1);
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

clsPlayer* MakePlayer(const QString& folder)
{
    auto* p = new clsPlayer;
    p->Name = QStringLiteral("Bench");
    p->PIN = QStringLiteral("1234");
    p->Credits->Value = 123456;
    p->Wins->Value = 321;
    p->FileName = folder + QStringLiteral("/Bench.vnt");
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString folder;
    int files = 1000, saves = 300;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folder") && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--saves") && i + 1 < argc)
            saves = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: save_bench --folder DIR [--files N] [--saves N]\n");
            return 2;
        }
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: save_bench --folder DIR [--files N] [--saves N]\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::Dialogs::answerAll(platform::Answer::OK);

    const QString full = folder + QStringLiteral("/full"), empty = folder + QStringLiteral("/empty");
    QDir(full).removeRecursively();
    QDir(empty).removeRecursively();
    if (!QDir().mkpath(full) || !QDir().mkpath(empty)) {
        std::fprintf(stderr, "save_bench: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    // Other players' files and whatever else a folder collects.
    for (int i = 0; i < files; ++i) {
        QFile f(full + QStringLiteral("/Player%1.vnt").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(1400, 'x')) != 1400)
            return 1;
    }

    // The first save of a run also clears the folder of what saves cut short
    // left behind.
    auto* p = MakePlayer(full);
    QElapsedTimer first;
    first.start();
    if (p->WritePlayerFile())
        return 1;
    const double firstMs = first.nsecsElapsed() / 1e6;
    QFile written(p->FileName);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    written.close();

    const QString reference = full + QStringLiteral("/Reference.vnt");
    auto bareWrite = [&] {
        QSaveFile f(reference);
        bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
        return ok && platform::SyncFolder(full);
    };
    // Interleaved in blocks, so that a busy moment of the machine falls on both.
    Figures save {}, bare {};
    {
        const int block = std::max(1, saves / 10);
        std::vector<double> s, b;
        for (int done = 0; done < saves; done += block) {
            auto one = [&](std::vector<double>& into, const std::function<bool()>& f) {
                for (int i = 0; i < block; ++i) {
                    QElapsedTimer t;
                    t.start();
                    if (!f()) {
                        std::fprintf(stderr, "save_bench: a write failed\n");
                        std::exit(1);
                    }
                    into.push_back(t.nsecsElapsed() / 1e6);
                }
            };
            one(s, [&] { return !p->WritePlayerFile(); });
            one(b, bareWrite);
        }
        std::sort(s.begin(), s.end());
        std::sort(b.begin(), b.end());
        save = {s[s.size() / 2], s.back()};
        bare = {b[b.size() / 2], b.back()};
    }
    auto* q = MakePlayer(empty);
    const Figures alone = Time(saves, [&] { return !q->WritePlayerFile(); });

    std::printf("save, %d other files: median %.3f ms, slowest %.3f ms (%d saves)\n", files, save.median,
                save.slowest, saves);
    std::printf("save, %d other files, the first of the run: %.3f ms\n", files, firstMs);
    std::printf("reference, atomic write of the same %lld bytes: median %.3f ms, slowest %.3f ms\n",
                static_cast<long long>(bytes.size()), bare.median, bare.slowest);
    std::printf("save, empty folder: median %.3f ms, slowest %.3f ms\n", alone.median, alone.slowest);
    std::printf("ratio: median %.2fx, slowest %.2fx the reference\n", save.median / bare.median,
                save.slowest / bare.slowest);
    delete p;
    delete q;
    return 0;
}
