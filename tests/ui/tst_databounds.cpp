// The data-file reader over hostile modules of the full data-file size,
// built here: names shared by every entry, overlapping names, overlapping
// directories. Each must load within a small amount of memory (or be
// refused) and never hand out a picture or more than the module holds.
#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

#include <QtTest>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define OSTRAVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRAVEL_ASAN 1
#endif
#endif

#ifdef OSTRAVEL_ASAN
// A reader that runs away is stopped at once instead of eating the machine.
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=2500"; }
#endif

namespace {

constexpr qint64 kHeaders = 0x200;
constexpr quint32 kRva = 0x1000;
constexpr quint32 kDir = 0x80000000u;
constexpr int kMaxChars = 0xFFFF;

// A module of exactly the data file's size whose resource section spans the
// whole file after the headers; the caller fills the directory.
struct Crafted {
    QByteArray b = QByteArray(appfiles::DataFileSize, '\0');
    qint64 len = appfiles::DataFileSize - kHeaders; // directory length

    Crafted()
    {
        put16(0, 0x5A4D);
        put32(0x3C, 0x40);
        put32(0x40, 0x4550);
        const qint64 coff = 0x44;
        put16(coff, 0x14C);
        put16(coff + 2, 1);
        put16(coff + 16, 0xE0);
        const qint64 opt = coff + 20;
        put16(opt, 0x10B);
        put32(opt + 92, 16);
        put32(opt + 96 + 16, kRva);
        put32(opt + 96 + 20, quint32(len));
        const qint64 sec = opt + 0xE0;
        b.replace(sec, 5, ".rsrc", 5);
        put32(sec + 8, quint32(len));
        put32(sec + 12, kRva);
        put32(sec + 16, quint32(len));
        put32(sec + 20, quint32(kHeaders));
    }
    void put16(qint64 o, quint16 v)
    {
        b[o] = char(v);
        b[o + 1] = char(v >> 8);
    }
    void put32(qint64 o, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[o + i] = char(v >> (8 * i));
    }
    // Offsets below are relative to the directory.
    void dir(qint64 rel, int named, int ids)
    {
        put16(kHeaders + rel + 12, quint16(named));
        put16(kHeaders + rel + 14, quint16(ids));
    }
    void entry(qint64 rel, int i, quint32 name, quint32 target)
    {
        put32(kHeaders + rel + 16 + 8 * i, name);
        put32(kHeaders + rel + 16 + 8 * i + 4, target);
    }
    // A text of digits: it reads as a picture number, so walks test it.
    void digits(qint64 rel, qint64 count)
    {
        for (qint64 i = 0; i < count; ++i)
            put16(kHeaders + rel + 2 * i, '7');
    }
    // A root of named types, each of named entries with a well-formed
    // language level, all pointing at one data entry; nameAt(type, entry)
    // gives the offset of each name string (entry -1: the type's own name).
    template <class NameAt> void tree(int types, int names, NameAt nameAt)
    {
        const qint64 data = 16 + 8 * types;
        put32(kHeaders + data, kRva);
        put32(kHeaders + data + 4, 16);
        qint64 pos = data + 16;
        dir(0, types, 0);
        for (int t = 0; t < types; ++t) {
            const qint64 typeDir = pos;
            pos += 16 + 8 * names;
            entry(0, t, kDir | quint32(nameAt(t, -1)), kDir | quint32(typeDir));
            dir(typeDir, names, 0);
            for (int n = 0; n < names; ++n) {
                const qint64 lang = pos;
                pos += 24;
                entry(typeDir, n, kDir | quint32(nameAt(t, n)), kDir | quint32(lang));
                dir(lang, 0, 1);
                entry(lang, 0, 0, quint32(data));
            }
        }
    }
};

// Every name of every entry is one string of the longest length, and every
// entry has a well-formed language level, so an unbounded reader keeps one
// copy of that string per entry: gigabytes from a file of 2.4 MB.
QByteArray sharedNameModule()
{
    Crafted c;
    const qint64 str = c.len - (2 + 2 * kMaxChars);
    c.put16(kHeaders + str, kMaxChars);
    c.digits(str + 2, kMaxChars);
    constexpr int names = 4096;
    constexpr qint64 perType = 16 + 8 * names + 24 * names;
    const int types = int((str - 32) / (8 + perType));
    c.tree(types, names, [&](int, int) { return str; });
    return c.b;
}

// Names that start two bytes apart in one long run of characters: each is a
// different string, so reading each offset once does not help by itself.
QByteArray overlappingNamesModule()
{
    Crafted c;
    constexpr int types = 2;
    constexpr int names = 4096;
    const qint64 run = c.len - 2 * (kMaxChars + names + 8);
    c.digits(run, kMaxChars + names + 8);
    for (int i = 0; i < names + 4; ++i)
        c.put16(kHeaders + run + 2 * i, 0xFFFF >> (i % 2)); // lengths 65535 / 32767, all digits too
    c.tree(types, names, [&](int t, int n) { return run + 2 * (n + 1 + t); });
    return c.b;
}

// Directories that start eight bytes apart, each claiming the most entries:
// every one is "new", so refusing loops alone lets the work multiply.
QByteArray overlappingDirsModule()
{
    Crafted c;
    constexpr int types = 4096;
    const qint64 table = 16 + 8 * types;
    c.dir(0, 0, types);
    for (int t = 0; t < types; ++t)
        c.entry(0, t, quint32(t), kDir | quint32(table + 8 * t));
    // Each slot of the table is an entry (an id with a plain target) and, read
    // from eight bytes before it, the head of a directory of 4096 ids.
    for (int i = 0; i < types + 4096 + 2; ++i)
        c.entry(table - 16, i, quint32(i), 0x10000000u);
    return c.b;
}

qint64 peakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

class TestDataBounds : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { frmResViewer::Unload(); }

    void hostileModulesStaySmall_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::newRow("one name shared by every entry") << sharedNameModule();
        QTest::newRow("overlapping names") << overlappingNamesModule();
        QTest::newRow("overlapping directories") << overlappingDirsModule();
    }
    void hostileModulesStaySmall()
    {
        QFETCH(QByteArray, module);
        QCOMPARE(module.size(), appfiles::DataFileSize);
        const qint64 before = peakRssKiB();

        // Everything a listing can reach, through the reader itself.
        ResourceModule m;
        m.openData(module);
        qint64 listed = 0;
        for (size_t t = 0; t < m.types().size(); ++t) {
            for (const ResName& n : m.names(t)) {
                ++listed;
                if (auto d = m.data(m.types()[t].name, n))
                    QVERIFY(d->size() <= module.size());
            }
        }
        // A well-formed directory of this size cannot list more.
        QVERIFY(listed <= module.size() / 8);

        // The start-up path: the tree, then lookups under both types.
        frmResViewer::LoadData(module);
        for (int id : {0, 5, 77, 120, 300, 450, 499})
            QVERIFY(frmResViewer::getPic(qint16(id)).isNull());

        const qint64 grownMiB = (peakRssKiB() - before) / 1024;
        QVERIFY2(grownMiB < 64, qPrintable(QStringLiteral("peak memory grew by %1 MiB").arg(grownMiB)));
    }
};

QTEST_GUILESS_MAIN(TestDataBounds)
#include "tst_databounds.moc"
