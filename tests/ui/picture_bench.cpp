// picture_bench [--data FILE] [--rounds N] [--crafted-out FILE]
// (the data file defaults to vntdata.dat in $OSTRAVEL_APP_DIR, else in the
// current folder; 100 rounds)
// Times the picture library: every picture of the data file looked up by
// number, round after round, against decoding the same bytes alone (the
// floor); then a walk of a listing over a hostile module of the data file's
// size whose resources all overlap, against the same walk over the data
// file. Prints each figure beside its reference and the load average.
// --crafted-out writes that hostile module, for timing ostravel-assets --list.
#include "ui/AppFiles.h"
#include "ui/PictureLimits.h"
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Times {
    std::vector<double> ms;
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    int over(double limit) const { return int(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limit; })); }
};

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The ids the library lists, under the type getPic searches for each.
std::vector<int> listedIds()
{
    std::vector<int> ids;
    const auto& types = frmResViewer::types();
    for (size_t t = 0; t < types.size() && t < 2; ++t)
        for (const QString& c : types[t].children) {
            bool ok = false;
            const int id = c.toInt(&ok);
            if (ok && id < 500)
                ids.push_back(id);
        }
    return ids;
}

// A module of exactly the data file's size: five types of 4096 ids each,
// every one pointing at the same data entry, which spans everything after
// the directory. A reader that copies hands out about 1.7 MB per lookup.
QByteArray overlappingModule()
{
    constexpr qint64 kHeaders = 0x200;
    constexpr quint32 kRva = 0x1000, kDir = 0x80000000u;
    QByteArray b(appfiles::DataFileSize, '\0');
    auto put16 = [&](qint64 o, quint16 v) {
        b[o] = char(v);
        b[o + 1] = char(v >> 8);
    };
    auto put32 = [&](qint64 o, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[o + i] = char(v >> (8 * i));
    };
    const qint64 len = appfiles::DataFileSize - kHeaders;
    put16(0, 0x5A4D);
    put32(0x3C, 0x40);
    put32(0x40, 0x4550);
    const qint64 coff = 0x44, opt = coff + 20, sec = opt + 0xE0;
    put16(coff, 0x14C);
    put16(coff + 2, 1);
    put16(coff + 16, 0xE0);
    put16(opt, 0x10B);
    put32(opt + 92, 16);
    put32(opt + 96 + 16, kRva);
    put32(opt + 96 + 20, quint32(len));
    b.replace(sec, 5, ".rsrc", 5);
    put32(sec + 8, quint32(len));
    put32(sec + 12, kRva);
    put32(sec + 16, quint32(len));
    put32(sec + 20, quint32(kHeaders));

    auto S = [&](qint64 rel) { return kHeaders + rel; };
    constexpr int types = 5, names = 4096;
    const qint64 dataEntry = 16 + 8 * types;
    qint64 pos = dataEntry + 16;
    put16(S(0) + 14, types);
    for (int t = 0; t < types; ++t) {
        const qint64 typeDir = pos;
        pos += 16 + 8 * names;
        put32(S(16 + 8 * t), quint32(10 + t));
        put32(S(16 + 8 * t) + 4, kDir | quint32(typeDir));
        put16(S(typeDir) + 14, names);
        for (int n = 0; n < names; ++n) {
            const qint64 lang = pos;
            pos += 24;
            put32(S(typeDir + 16 + 8 * n), quint32(n + 1));
            put32(S(typeDir + 16 + 8 * n) + 4, kDir | quint32(lang));
            put16(S(lang) + 14, 1);
            put32(S(lang + 16) + 4, quint32(dataEntry));
        }
    }
    // The shared bytes: a picture's signature, then zeros to the end.
    const qint64 data = (pos + 7) / 8 * 8;
    b.replace(S(data), 8, "\x89PNG\r\n\x1a\n", 8);
    put32(S(dataEntry), kRva + quint32(data));
    put32(S(dataEntry) + 4, quint32(len - data));
    return b;
}

// What a listing does for each resource: its bytes and its declared size.
struct Walk {
    qint64 resources = 0;
    qint64 bytes = 0;
    double ms = 0;
};
Walk walkListing(const QByteArray& module)
{
    QElapsedTimer t;
    t.start();
    Walk w;
    frmResViewer::LoadData(module);
    const auto& types = frmResViewer::types();
    for (size_t i = 0; i < types.size(); ++i) {
        frmResViewer::TreeView1_Expand(int(i));
        const QString typeText = types[i].key.isEmpty() ? types[i].text : types[i].key.mid(1);
        for (const QString& name : types[i].children) {
            const auto data = frmResViewer::ResourceBytes(typeText, QStringLiteral("#") + name);
            QByteArray raw = QByteArray::fromRawData(data.data(), data.size());
            QBuffer buf(&raw);
            buf.open(QIODevice::ReadOnly);
            QImageReader reader(&buf);
            (void)reader.size();
            ++w.resources;
            w.bytes += data.size();
        }
    }
    w.ms = msSince(t);
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&](const QString& opt, const QString& fallback) {
        const int i = args.indexOf(opt);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    // The data file of the program folder the tests name, else of the
    // current folder (scripts run it from the program folder).
    const QString appDir = qEnvironmentVariable("OSTRAVEL_APP_DIR", QStringLiteral("."));
    const QString dataPath = value(QStringLiteral("--data"), appDir + "/" + appfiles::DataFile);
    const int rounds = std::max(1, value(QStringLiteral("--rounds"), QStringLiteral("100")).toInt());

    const QString craftedOut = value(QStringLiteral("--crafted-out"), QString());
    if (!craftedOut.isEmpty()) {
        QFile f(craftedOut);
        if (!f.open(QIODevice::WriteOnly) || f.write(overlappingModule()) != appfiles::DataFileSize) {
            std::fprintf(stderr, "picture_bench: cannot write %s\n", qPrintable(craftedOut));
            return 1;
        }
        return 0;
    }

    QFile f(dataPath);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture_bench: no data file at %s (give --data FILE)\n", qPrintable(dataPath));
        return 1;
    }
    const QByteArray module = f.readAll();
    frmResViewer::LoadData(module);
    const std::vector<int> ids = listedIds();
    if (ids.empty()) {
        std::fprintf(stderr, "picture_bench: %s lists no pictures\n", qPrintable(dataPath));
        return 1;
    }
    // The floor: each picture's bytes, held apart, decoded alone.
    std::vector<QByteArray> alone;
    for (int id : ids) {
        const auto v = frmResViewer::ResourceBytes(id <= 110 || (id >= 251 && id <= 399) ? frmResViewer::types()[1].text
                                                                                           : frmResViewer::types()[0].text,
                                                   QStringLiteral("#%1").arg(id));
        alone.push_back(QByteArray(v.data(), v.size()));
    }
    // One warm-up pass each, so plug-ins and caches are loaded.
    for (size_t i = 0; i < ids.size(); ++i) {
        (void)frmResViewer::getPic(qint16(ids[i]));
        (void)pictures::Decode(alone[i]);
    }
    Times lookup, floor;
    std::vector<int> calledId;
    QElapsedTimer t;
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < ids.size(); ++i) {
            t.start();
            const QImage a = frmResViewer::getPic(qint16(ids[i]));
            lookup.ms.push_back(msSince(t));
            calledId.push_back(ids[i]);
            t.start();
            const QImage b = pictures::Decode(alone[i]);
            floor.ms.push_back(msSince(t));
            if (a.isNull() || b.isNull()) {
                std::fprintf(stderr, "picture_bench: picture %d gave nothing\n", ids[i]);
                return 1;
            }
        }
    }
    std::printf("picture lookup: %zu calls (%d rounds of %zu pictures)\n", lookup.ms.size(), rounds, ids.size());
    std::printf("  median %.3f ms, decoding alone %.3f ms: %.2fx\n", lookup.median(), floor.median(),
                lookup.median() / floor.median());
    const int slowestId = calledId[size_t(std::max_element(lookup.ms.begin(), lookup.ms.end()) - lookup.ms.begin())];
    std::printf("  slowest %.2f ms (picture %d), decoding alone %.2f ms: %.2fx; over 5 ms: %d (alone %d)\n",
                lookup.max(), slowestId, floor.max(), lookup.max() / floor.max(), lookup.over(5), floor.over(5));

    const Walk real = walkListing(module);
    // The hostile module's bytes are no picture: the decoder's complaints
    // about each are not the figure.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const Walk hostile = walkListing(overlappingModule());
    qInstallMessageHandler(previous);
    frmResViewer::Unload();
    const double perReal = real.ms / double(std::max<qint64>(1, real.resources));
    const double perHostile = hostile.ms / double(std::max<qint64>(1, hostile.resources));
    std::printf("listing walk: data file %lld resources in %.1f ms (%.4f ms each)\n", real.resources, real.ms, perReal);
    std::printf("  overlapping module %lld resources (%.1f MB of resource bytes) in %.1f ms (%.4f ms each): %.2fx per "
                "resource\n",
                hostile.resources, hostile.bytes / 1e6, hostile.ms, perHostile, perHostile / perReal);
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return 0;
}
