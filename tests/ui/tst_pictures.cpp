// The picture library over small modules built here with the same writer
// the asset tool uses, and its reader over damaged modules.
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

#include <QBuffer>
#include <QtTest>
#include <random>

namespace {

// PNG is lossless, so a test can compare a decoded pixel with the colour put in here. The 4 x 3
// size is what the checks below take as proof of a real picture.
QByteArray png(QColor c)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

const QColor kRed(200, 0, 0), kBlue(0, 0, 200), kGreen(0, 160, 0);

// "PNG:5,120,200" style description -> a type with pictures of one colour.
ResType type(const QString& name, std::initializer_list<int> ids, QColor c)
{
    // Entries keep the order of the list and are not sorted, because the fixtures depend on ids
    // that follow larger ones.
    ResType t{ResName::fromText(name), {}};
    for (int id : ids)
        t.entries.push_back({ResName::fromId(quint16(id)), png(c)});
    return t;
}

// Same ids in both types with different colours, gaps, and an id (90)
// listed after larger ones.
QByteArray mainFixture()
{
    // Ids 5, 120 and 300 are in both types, so only the colour tells which type answered: red for
    // the first, blue for the second. The other ids are in one type alone and show that a lookup
    // does not fall back to the other.
    return WriteResourceModule({type("PNG", {5, 120, 200, 300, 420, 499, 500, 600}, kRed),
                                type("jpg", {5, 105, 120, 90, 300, 350, 450}, kBlue)});
}

// Quirks of the walk: a first child larger than the id does not end it; a
// text-named picture counts by its leading number.
QByteArray quirkFixture()
{
    // A search for 150 has to step over the leading 300, and one for 170 runs off the end after
    // 300, 150, 160.
    ResType first = type("GIF", {300, 150, 160}, kGreen);
    ResType second = type("PNG", {}, kBlue);
    second.entries.push_back({ResName::fromText("12abc"), png(kBlue)});
    return WriteResourceModule({first, second});
}

// Reads a little-endian value. The uchar casts matter: a plain char of 0x80 or more may be
// negative and would fill the upper bits with ones. The caller must keep o + 3 inside the array.
quint32 u32(const QByteArray& b, qint64 o)
{
    return quint32(uchar(b[o])) | quint32(uchar(b[o + 1])) << 8 | quint32(uchar(b[o + 2])) << 16
        | quint32(uchar(b[o + 3])) << 24;
}
// Writes the low byte first, so 0x80000000 becomes 00 00 00 80. The non-const access detaches a
// shared QByteArray, so patching a copy of a module leaves the original as it was.
void set32(QByteArray& b, qint64 o, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[o + i] = char(v >> (8 * i));
}
void set16(QByteArray& b, qint64 o, quint16 v)
{
    b[o] = char(v);
    b[o + 1] = char(v >> 8);
}

// File offsets inside a module made by the writer, for the first type's
// second picture (id 120 of the main fixture).
struct Layout {
    qint64 sec;       // start of the resource section = root directory
    qint64 typeDir0;  // directory of the first type
    qint64 nameEntry; // the name entry of id 120 in it
    qint64 langDir;   // its language directory
    qint64 dataEntry; // its data entry
};
// Follows the same chain a reader would: PE header, first section header, root directory, type,
// name, language, data entry. It checks no bounds, so it must be given an undamaged module.
Layout layout(const QByteArray& b)
{
    const qint64 pe = u32(b, 0x3C);
    // The section table follows the 4-byte signature, the 20-byte file header and the optional
    // header, whose 16-bit size is at pe + 20.
    const qint64 sections = pe + 24 + (uchar(b[pe + 20]) | uchar(b[pe + 21]) << 8);
    Layout l;
    // Offset 20 in a section header is the section's position in the file. Directory offsets count
    // from there, while the address in a data entry is an RVA.
    l.sec = u32(b, sections + 20);
    // A directory is a 16-byte header followed by 8-byte entries, and the second half of an entry
    // is its target. The top bit marks a subdirectory and is masked off to leave the offset.
    l.typeDir0 = l.sec + (u32(b, l.sec + 16 + 4) & 0x7FFFFFFF);
    // 16 skips the directory header and 8 skips the entry for id 5, which leaves the entry for
    // 120.
    l.nameEntry = l.typeDir0 + 16 + 8;
    l.langDir = l.sec + (u32(b, l.nameEntry + 4) & 0x7FFFFFFF);
    // No mask here: a language entry leads to a data entry, so its top bit is clear.
    l.dataEntry = l.sec + u32(b, l.langDir + 16 + 4);
    return l;
}

} // namespace

// The tests go through static functions of frmResViewer, so the loaded module is state they all
// share. A test that needs pictures loads its own module first.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row as well as each plain test, so no row sees the module
    // of the one before.
    void cleanup() { frmResViewer::Unload(); }

    void routingAndWalk_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<int>("id");
        QTest::addColumn<QColor>("expected"); // invalid: no picture

        const QByteArray m = mainFixture();
        QTest::newRow("5 is looked up under the second type") << m << 5 << kBlue;
        QTest::newRow("105 second type") << m << 105 << kBlue;
        QTest::newRow("110 gap before 120") << m << 110 << QColor();
        QTest::newRow("120 first type") << m << 120 << kRed;
        QTest::newRow("200 first type") << m << 200 << kRed;
        QTest::newRow("250 gap") << m << 250 << QColor();
        QTest::newRow("300 second type") << m << 300 << kBlue;
        QTest::newRow("350 second type") << m << 350 << kBlue;
        QTest::newRow("420 first type") << m << 420 << kRed;
        // 450 exists only in the second type, so an empty result shows that the lookup stayed in
        // the first.
        QTest::newRow("450 under first type only") << m << 450 << QColor();
        QTest::newRow("499 first type") << m << 499 << kRed;
        // 500 and 600 are present in the first type, so it is the choice by id that turns them
        // away, not a missing entry.
        QTest::newRow("500 never") << m << 500 << QColor();
        QTest::newRow("600 never") << m << 600 << QColor();
        QTest::newRow("32767 never") << m << 32767 << QColor();
        // The second type lists 5, 105, 120, 90. The walk ends at 105, which is larger than 90 and
        // not the first child, and never gets to the 90 further on.
        QTest::newRow("90 listed after 105 is not found") << m << 90 << QColor();
        QTest::newRow("0 gives nothing") << m << 0 << QColor();
        QTest::newRow("negative under second type") << m << -5 << QColor();

        const QByteArray q = quirkFixture();
        QTest::newRow("first child larger does not stop") << q << 150 << kGreen;
        QTest::newRow("id past the end of the list") << q << 170 << QColor();
        QTest::newRow("named picture by leading number") << q << 12 << kBlue;

        // BMPX still takes the first place although its name is not accepted. PNG therefore stays
        // the second type and answers for 5.
        const QByteArray foreign = WriteResourceModule({type("BMPX", {120}, kRed), type("PNG", {5}, kBlue)});
        QTest::newRow("type outside the accepted names") << foreign << 120 << QColor();
        QTest::newRow("second type still served") << foreign << 5 << kBlue;

        ResType intType{ResName::fromId(10), {{ResName::fromId(120), png(kRed)}}};
        const QByteArray ints = WriteResourceModule({type("PNG", {5}, kBlue), intType});
        QTest::newRow("integer type never gives pictures") << ints << 120 << QColor();

        const QByteArray one = WriteResourceModule({type("PNG", {120}, kRed)});
        QTest::newRow("one type only: second type ids") << one << 5 << QColor();
        QTest::newRow("one type only: first type ids") << one << 120 << kRed;
    }
    void routingAndWalk()
    {
        QFETCH(QByteArray, module);
        QFETCH(int, id);
        QFETCH(QColor, expected);
        frmResViewer::LoadData(module);
        const QImage img = frmResViewer::getPic(qint16(id));
        if (!expected.isValid()) {
            QVERIFY(img.isNull());
        } else {
            QVERIFY(!img.isNull());
            QCOMPARE(img.size(), QSize(4, 3));
            QCOMPARE(QColor(img.pixel(1, 1)), expected);
        }
    }

    void picturesAreIndependent()
    {
        frmResViewer::LoadData(mainFixture());
        QImage a = frmResViewer::getPic(120);
        const QImage b = frmResViewer::getPic(120);
        // QImage shares its pixels between copies until one is written to. Painting this one white
        // must change neither the picture fetched earlier nor one fetched later.
        a.fill(Qt::white);
        QCOMPARE(QColor(b.pixel(0, 0)), kRed);
        QCOMPARE(QColor(frmResViewer::getPic(120).pixel(0, 0)), kRed);
    }

    // The bytes of a resource are handed out in place, as a view of the
    // module that was loaded, so lookups never copy what they read.
    void resourcesAreViewsOfTheModule()
    {
        // The local copy is kept so that addresses can be compared. The checks hold only while the
        // viewer shares this same buffer and has not detached from it.
        const QByteArray module = mainFixture();
        frmResViewer::LoadData(module);
        for (const QString& name : {QStringLiteral("#120"), QStringLiteral("#600")}) {
            // #600 can be read here although getPic(600) gives nothing: access by type and name
            // does not apply the id ranges.
            const QByteArrayView d = frmResViewer::ResourceBytes(QStringLiteral("PNG"), name);
            QVERIFY(!d.isEmpty());
            QVERIFY(d.data() > module.constData());
            QVERIFY(d.data() + d.size() <= module.constData() + module.size());
            QCOMPARE(QImage::fromData(d).size(), QSize(4, 3));
        }
        QVERIFY(frmResViewer::ResourceBytes(QStringLiteral("PNG"), QStringLiteral("#121")).isEmpty());
    }

    void treeListsTypesAndNamesOnce()
    {
        ResType intType{ResName::fromId(2), {{ResName::fromId(7), png(kRed)}}};
        ResType custom{ResName::fromId(10), {}};
        frmResViewer::LoadData(WriteResourceModule({type("PNG", {5, 6}, kBlue), intType, custom}));
        // This is a reference, so the checks after TreeView1_Expand see the current lists and not
        // a snapshot.
        const auto& t = frmResViewer::types();
        QCOMPARE(t.size(), size_t(3));
        QCOMPARE(t[0].key, QString());
        QCOMPARE(t[0].text, QStringLiteral("PNG"));
        QCOMPARE(t[1].key, QStringLiteral("#2"));
        QCOMPARE(t[1].text, QStringLiteral("Bitmap resource"));
        QCOMPARE(t[2].key, QStringLiteral("#10"));
        QCOMPARE(t[2].text, QStringLiteral("User-defined custom resource"));
        QCOMPARE(t[0].children, QStringList({"5", "6"}));
        QCOMPARE(t[1].children, QStringList({"7"}));
        QVERIFY(t[2].children.isEmpty()); // only nodes 2 and 3 are expanded at load
        // This type was already filled at load. Expanding it again must not append 5 and 6 a
        // second time.
        frmResViewer::TreeView1_Expand(0);
        frmResViewer::TreeView1_Expand(2);
        QCOMPARE(t[0].children, QStringList({"5", "6"}));
    }

    void missingFileGivesNothing()
    {
        frmResViewer::LoadFile(QStringLiteral("/nonexistent/vntdata.dat"));
        // A failed read still counts as loaded, only with no types, so callers cannot take
        // IsLoaded as a sign that pictures exist.
        QVERIFY(frmResViewer::IsLoaded());
        QVERIFY(frmResViewer::types().empty());
        QVERIFY(frmResViewer::getPic(120).isNull());
    }

    // Each row copies the good module and changes one place in it, using the offsets from
    // layout(), so a failure points to a single kind of damage.
    void damagedModules_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<int>("id"); // the id that must give nothing
        const QByteArray good = mainFixture();
        const Layout l = layout(good);

        QTest::newRow("truncated in the headers") << good.left(100) << 120;
        // The root directory takes 32 bytes, a 16-byte header and two 8-byte entries, so the cut
        // falls 8 bytes after it.
        QTest::newRow("truncated in the directory") << good.left(int(l.sec) + 40) << 120;
        // Ten bytes of the last picture remain: the 8-byte PNG signature and two more.
        QTest::newRow("truncated in the data") << good.left(good.lastIndexOf("\x89PNG") + 10) << 450;
        QTest::newRow("empty") << QByteArray() << 120;

        QByteArray past = good;
        set32(past, l.dataEntry, 0x7FFFFFF0); // data RVA far past the end
        QTest::newRow("data offset past the end") << past << 120;
        QByteArray longer = good;
        set32(longer, l.dataEntry + 4, 0xFFFFFFF0); // size past the end
        QTest::newRow("data size past the end") << longer << 120;
        QByteArray before = good;
        set32(before, l.dataEntry, 0x10); // data RVA before the section
        QTest::newRow("data offset before the section") << before << 120;
        QByteArray dirPast = good;
        // The top bit stays set so that the entry is still followed as a directory and only its
        // offset is bad.
        set32(dirPast, l.sec + 16 + 4, 0x80000000u | 0x7FFFFF00u);
        QTest::newRow("type directory past the end") << dirPast << 120;

        QByteArray loopToRoot = good;
        // The top bit with offset 0 means the directory at the start of the section, which is the
        // root. A reader that followed it without a limit on depth would go round for ever.
        set32(loopToRoot, l.nameEntry + 4, 0x80000000u); // name entry -> root directory
        QTest::newRow("directory loop to the root") << loopToRoot << 120;
        QByteArray loopToType = good;
        set32(loopToType, l.nameEntry + 4, 0x80000000u | quint32(l.typeDir0 - l.sec)); // -> its own type
        QTest::newRow("directory loop to its type") << loopToType << 120;
        QByteArray selfLoop = good;
        set32(selfLoop, l.sec + 16 + 4, 0x80000000u); // type entry -> root itself
        QTest::newRow("type directory is the root") << selfLoop << 120;
        QByteArray deep = good;
        // A data entry is expected at this level, and the top bit turns it into one more
        // directory.
        set32(deep, l.langDir + 16 + 4, 0x80000000u | quint32(l.langDir - l.sec)); // language -> itself
        QTest::newRow("language level loops") << deep << 120;

        QByteArray huge = good;
        // The two 16-bit counts at 12 and 14 are for named and numbered entries. Together they now
        // announce 131070 entries, or 1048560 bytes, where two entries exist.
        set16(huge, l.sec + 12, 0xFFFF);
        set16(huge, l.sec + 14, 0xFFFF);
        QTest::newRow("huge entry count") << huge << 120;
        QByteArray hugeNames = good;
        set16(hugeNames, l.typeDir0 + 14, 0xFFFF);
        QTest::newRow("huge name count") << hugeNames << 120;

        QByteArray namePast = good;
        set32(namePast, l.sec + 16, 0x80000000u | 0x7FFFFFF0u);
        QTest::newRow("type name past the end") << namePast << 120;
        QByteArray nameLong = good;
        // The first half of a type entry is the offset of its name, again with the top bit as a
        // flag. The name starts with a 16-bit length in characters, so 0xFFFF claims 131070 bytes
        // of UTF-16 text.
        const qint64 nameOff = l.sec + (u32(good, l.sec + 16) & 0x7FFFFFFF);
        set16(nameLong, nameOff, 0xFFFF); // the name's length runs past the end
        QTest::newRow("type name length past the end") << nameLong << 120;

        QByteArray badPe = good;
        set32(badPe, 0x3C, 0x7FFFFFFF);
        QTest::newRow("PE header offset past the end") << badPe << 120;
    }
    void damagedModules()
    {
        QFETCH(QByteArray, module);
        QFETCH(int, id);
        frmResViewer::LoadData(module);
        QVERIFY(frmResViewer::getPic(qint16(id)).isNull());
        // Whatever else still reads must be a real picture.
        for (int other : {0, 5, 105, 120, 200, 300, 350, 420, 450, 499}) {
            // Damage in one place may leave other ids readable, so both outcomes pass. A picture
            // of another size would mean that the wrong bytes were decoded.
            const QImage img = frmResViewer::getPic(qint16(other));
            QVERIFY(img.isNull() || img.size() == QSize(4, 3));
        }
    }

    void randomDamageNeverCrashes()
    {
        const QByteArray good = mainFixture();
        const qint64 dirEnd = good.indexOf("\x89PNG"); // headers and directory
        // The seed is fixed and the mt19937 sequence is set by the standard, so each run damages
        // the same bytes and a failing round can be repeated.
        std::mt19937 rng(20);
        for (int round = 0; round < 400; ++round) {
            QByteArray b = good;
            const int flips = 1 + int(rng() % 6);
            for (int i = 0; i < flips; ++i) {
                // Mostly the headers and the directory, sometimes anywhere.
                const qint64 span = (rng() % 4) ? dirEnd : b.size();
                // Three times in four the position falls before the first picture, where the
                // offsets and counts are. A change inside picture data seldom reaches the
                // directory code.
                b[qint64(rng() % quint32(span))] = char(rng());
            }
            // The reader is first used directly, asking for the data of each name it lists, which
            // also covers entries that getPic would not choose. Nothing is compared: the test
            // passes by getting to the end.
            ResourceModule m;
            m.openData(b);
            for (size_t t = 0; t < m.types().size(); ++t)
                for (const ResName& n : m.names(t))
                    m.data(m.types()[t].name, n);
            frmResViewer::LoadData(b);
            for (int id : {5, 120, 300, 450})
                frmResViewer::getPic(qint16(id));
        }
    }

    void pictureBeyondTheDecodeLimitGivesNothing_data()
    {
        // At 4 bytes a pixel, 4096 x 4096 takes 67108864 bytes, or 64 MB. One more row adds 16384
        // bytes and must be refused.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("decoded");
        // 32-bit pixels: 4096 x 4096 is exactly the limit.
        QTest::newRow("at the limit") << QSize(4096, 4096) << true;
        QTest::newRow("beyond the limit") << QSize(4096, 4097) << false;
    }
    void pictureBeyondTheDecodeLimitGivesNothing()
    {
        QFETCH(QSize, size);
        QFETCH(bool, decoded);
        QByteArray bytes;
        {
            // The block frees this large image before the decoder needs memory for its own. A
            // single colour also keeps the PNG small.
            QImage big(size, QImage::Format_ARGB32);
            big.fill(QColor(0, 0, 200, 128));
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            QVERIFY(big.save(&buf, "PNG"));
        }
        frmResViewer::LoadData(WriteResourceModule({ResType{ResName::fromText("PNG"), {{ResName::fromId(120), bytes}}}}));
        const QImage img = frmResViewer::getPic(120);
        QCOMPARE(img.isNull(), !decoded);
    }

    void writerRefusesWhatDoesNotFit()
    {
        QString error;
        const QByteArray big(5000, 'x');
        // 5000 bytes of data cannot fit a module of 4096, and the refusal shows twice: an empty
        // result and a filled error text.
        QVERIFY(WriteResourceModule({ResType{ResName::fromText("PNG"), {{ResName::fromId(1), big}}}}, 4096, &error)
                    .isEmpty());
        QVERIFY(!error.isEmpty());
        // A module that fits comes out at exactly the size asked for, not at the size of its
        // contents.
        const QByteArray fits = WriteResourceModule({type("PNG", {1}, kRed)}, 8192, &error);
        QCOMPARE(fits.size(), 8192);
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
