// The generated program folder: the data file's size, every picture id at
// its size, an independent listing by wrestool, and byte-identical output.
#include "ui/AppFiles.h"
#include "ui/ResourceModule.h"
#include "ui/frmResViewer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Read afresh from the environment at each call. It is empty when the variable is unset, and
// initTestCase then skips the run before a path built from it is used.
QString appDir() { return qEnvironmentVariable("OSTRAVEL_APP_DIR"); }
QString dataFile() { return appDir() + "/vntdata.dat"; }
QString tool() { return appDir() + "/../assets/ostravel-assets"; }

// One resource as either reader reports it. Equality needs type, id and size to agree, so
// comparing two vectors of these also compares their order.
struct Listed {
    QString type;
    int id;
    qint64 size;
    bool operator==(const Listed& o) const { return type == o.type && id == o.id && size == o.size; }
};

// Every id the program asks for, with the size its form expects.
std::vector<std::pair<int, QSize>> expectedPictures()
{
    // Three tests lean on this table: the size check, the wrestool count and the tool's listing.
    // It comes to 106 entries, so a picture added to or dropped from the data file has to be
    // matched here.
    std::vector<std::pair<int, QSize>> v{{101, {657, 408}}, {102, {931, 740}}, {103, {720, 520}},
                                         {104, {720, 540}}, {105, {790, 500}}, {106, {1024, 700}},
                                         {107, {1024, 680}}};
    // Gives 201 to 207 and 221 to 227; the ids on either side, such as 208, 220 and 228, must stay
    // without a picture.
    for (int k = 1; k <= 7; ++k) {
        v.push_back({200 + k, {48, 64}});
        v.push_back({220 + k, {83, 102}});
    }
    // 306 is left out on purpose, as are 308 and 309 before the next loop starts at 310. These 6
    // ids and the 56 below make the 62 that portraitsAreDistinct counts.
    for (int i : {1, 2, 3, 4, 5, 7})
        v.push_back({300 + i, {100, 154}});
    for (int i = 10; i <= 65; ++i)
        v.push_back({300 + i, {100, 154}});
    v.push_back({400, {478, 200}});
    // The fading pairs cover only their lettering and rule, centred on the
    // title picture's width.
    for (int i : {401, 402})
        v.push_back({i, {334, 44}});
    for (int i : {403, 404})
        v.push_back({i, {384, 12}});
    for (int i : {450, 452, 454, 456})
        v.push_back({i, {26, 26}});
    for (int i : {451, 453, 455, 457})
        v.push_back({i, {36, 36}});
    v.push_back({458, {322, 16}});
    v.push_back({462, {322, 16}});
    v.push_back({459, {14, 14}});
    v.push_back({463, {14, 14}});
    for (int i : {460, 461, 464, 465})
        v.push_back({i, {34, 24}});
    v.push_back({466, {16, 16}});
    v.push_back({467, {32, 32}});
    return v;
}

// A file that cannot be opened reads as an empty array, which fontsAreTheLatoFiles uses to tell
// that a font is not installed.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests share the program path set in initTestCase and the pictures held by frmResViewer,
// which outlive a single test. Tests that need pictures load them themselves, so each can be run
// alone.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, not just this function.
        if (appDir().isEmpty())
            QSKIP("OSTRAVEL_APP_DIR not set");
        // Must come before the first use of appfiles paths, since the tests compare files found
        // through them.
        appfiles::SetAppPath(appDir());
    }
    void cleanupTestCase()
    {
        frmResViewer::Unload();
        appfiles::SetAppPath({});
    }

    void requiredFilesExist()
    {
        for (const auto& f : appfiles::RequiredFiles())
            QVERIFY2(QFileInfo(f.path).isFile(), qPrintable(f.listed));
    }

    void exactSize() { QCOMPARE(QFileInfo(dataFile()).size(), appfiles::DataFileSize); }

    void twoNamedPictureTypesAscending()
    {
        ResourceModule m;
        QVERIFY(m.openFile(dataFile()));
        QCOMPARE(m.types().size(), size_t(2));
        for (size_t ti = 0; ti < m.types().size(); ++ti) {
            const auto& t = m.types()[ti];
            QVERIFY(!t.name.isId);
            QVERIFY(frmResViewer::IsPictureType(t.name.text));
            const auto& names = m.names(ti);
            for (size_t i = 0; i < names.size(); ++i) {
                QVERIFY(names[i].isId);
                // Strictly less, so a repeated id fails as well as one out of order.
                if (i > 0)
                    QVERIFY(names[i - 1].id < names[i].id);
            }
        }
        // Named entries are listed in name order.
        QVERIFY(m.types()[0].name.text < m.types()[1].name.text);
    }

    void everyPictureAtItsSize_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        for (const auto& [id, size] : expectedPictures())
            QTest::addRow("%d", id) << id << size;
    }
    void everyPictureAtItsSize()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        // This runs once per row of the table, so the load is done only while nothing is loaded
        // yet, not 106 times.
        if (frmResViewer::types().empty())
            frmResViewer::Form_Load();
        const QImage img = frmResViewer::getPic(qint16(id));
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
    }

    // The title fades between two pictures for ever: they must show the same
    // letters in two lights, so no moment of the fade shows two texts over
    // each other. Their lightness maps must rise and fall together.
    void titlePairsShareOneShape()
    {
        frmResViewer::Form_Load();
        for (int first : {401, 403}) {
            const QImage a = frmResViewer::getPic(qint16(first)).convertToFormat(QImage::Format_ARGB32);
            const QImage b = frmResViewer::getPic(qint16(first + 1)).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(a.size(), b.size());
            // Running sums for a correlation over all pixels, gathered in one pass: each picture's
            // lightness, its square, and the product of the two.
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            const double n = double(a.width()) * a.height();
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    // QColor built from a pixel value ignores alpha, so only the colour counts
                    // here.
                    const double la = QColor(a.pixel(x, y)).lightness();
                    const double lb = QColor(b.pixel(x, y)).lightness();
                    sa += la;
                    sb += lb;
                    saa += la * la;
                    sbb += lb * lb;
                    sab += la * lb;
                }
            const double cov = sab / n - (sa / n) * (sb / n);
            const double va = saa / n - (sa / n) * (sa / n), vb = sbb / n - (sb / n) * (sb / n);
            // A picture of one flat lightness has zero variance, and the division below would then
            // have no meaning.
            QVERIFY(va > 0 && vb > 0);
            // Correlation ignores overall brightness and contrast. Lightness 10, 20 against 120,
            // 140 gives cov 50, va 25 and vb 100, so r = 50 / 50 = 1, although the second picture
            // is far lighter.
            const double r = cov / std::sqrt(va * vb);
            QVERIFY2(r > 0.9, qPrintable(QStringLiteral("%1: %2").arg(first).arg(r)));
        }
    }

    void idsOutsideTheTableGiveNothing()
    {
        frmResViewer::Form_Load();
        // Mostly the ids that border the filled ranges or sit in their gaps, where an off-by-one
        // in the lookup would show.
        for (int id : {0, 100, 108, 110, 200, 208, 220, 228, 300, 306, 308, 309, 366, 399, 405, 449, 468, 499, 500})
            QVERIFY2(frmResViewer::getPic(qint16(id)).isNull(), qPrintable(QString::number(id)));
    }

    void portraitsAreDistinct()
    {
        frmResViewer::Form_Load();
        std::vector<QImage> seen;
        for (int i = 301; i <= 365; ++i) {
            const QImage img = frmResViewer::getPic(qint16(i));
            // Only the gaps 306, 308 and 309 may be empty here; the count at the end catches any
            // other missing portrait.
            if (img.isNull())
                continue;
            for (const QImage& other : seen)
                QVERIFY(img != other);
            seen.push_back(img);
        }
        QCOMPARE(seen.size(), size_t(62));
    }

    void wrestoolListsTheSameResources()
    {
        const QString wrestool = QStandardPaths::findExecutable("wrestool");
        if (wrestool.isEmpty())
            QSKIP("wrestool (icoutils) is not installed");
        QProcess proc;
        proc.start(wrestool, {"-l", dataFile()});
        // The limit is in milliseconds. The wait also returns false if the program could not be
        // started.
        QVERIFY(proc.waitForFinished(60000));
        QCOMPARE(proc.exitCode(), 0);
        std::vector<Listed> theirs;
        // Captures type, numeric id and size; the quotes round the type are optional. A line
        // holding --type='ABC' --name=101 --language=0 [offset=0x1a0 size=2048] yields ABC, 101
        // and 2048.
        const QRegularExpression line(R"(--type='?([^' ]+)'? --name=(\d+) --language=\d+ \[offset=0x[0-9a-f]+ size=(\d+)\])");
        for (const QString& l : QString::fromLocal8Bit(proc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const auto m = line.match(l);
            // A line that does not parse fails the test; passing over it would hide a resource
            // only the other reader sees.
            QVERIFY2(m.hasMatch(), qPrintable(l));
            theirs.push_back({m.captured(1), m.captured(2).toInt(), m.captured(3).toLongLong()});
        }
        std::vector<Listed> ours;
        ResourceModule mod;
        QVERIFY(mod.openFile(dataFile()));
        for (size_t t = 0; t < mod.types().size(); ++t)
            for (const ResName& n : mod.names(t))
                ours.push_back({mod.types()[t].name.text, n.id, mod.data(mod.types()[t].name, n)->size()});
        QCOMPARE(theirs.size(), ours.size());
        // Order matters too: both readers must walk the directory in the same sequence.
        QVERIFY(theirs == ours);
        QCOMPARE(int(ours.size()), int(expectedPictures().size()));
        // And the bytes handed out are the very bytes the other reader extracts.
        for (size_t t = 0; t < mod.types().size(); ++t)
            for (const ResName& n : mod.names(t)) {
                // One run of wrestool per picture; --raw asks for the bytes as stored, without any
                // conversion.
                QProcess x;
                x.start(wrestool, {"-x", "--raw", "--type=" + mod.types()[t].name.text, "--name=" + n.display(), dataFile()});
                QVERIFY(x.waitForFinished(60000));
                QVERIFY2(*mod.data(mod.types()[t].name, n) == x.readAllStandardOutput(), qPrintable(n.display()));
            }
    }

    void listingModeReadsEveryPicture()
    {
        if (!QFileInfo(tool()).isExecutable())
            QSKIP("the asset tool is not built beside the program folder");
        QProcess proc;
        proc.start(tool(), {"--list", dataFile()});
        QVERIFY(proc.waitForFinished(120000));
        QCOMPARE(proc.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(proc.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("2416640 bytes")));
        for (const auto& [id, size] : expectedPictures()) {
            // For id 400 this looks for a row with "400", a byte count and "478x200". The leading
            // newline ties the match to the start of a row, and the closing space keeps a height
            // of 200 from matching 2001.
            const QRegularExpression row(QStringLiteral(R"(\n  \w+ %1 \d+ bytes %2x%3 )")
                                             .arg(id)
                                             .arg(size.width())
                                             .arg(size.height()));
            QVERIFY2(row.match(out).hasMatch(), qPrintable(QString::number(id)));
        }
        QVERIFY(!out.contains(QStringLiteral("not a picture")));
    }

    void generationIsByteIdentical()
    {
        if (!QFileInfo(tool()).isExecutable())
            QSKIP("the asset tool is not built beside the program folder");
        // The fresh output goes to a folder that is deleted when the test ends, so the program
        // folder under test is not overwritten.
        QTemporaryDir tmp;
        QProcess proc;
        proc.start(tool(), {"--out", tmp.path()});
        QVERIFY(proc.waitForFinished(300000));
        QCOMPARE(proc.exitCode(), 0);
        QVERIFY(readAll(tmp.path() + "/vntdata.dat") == readAll(dataFile()));
        for (const QString& s : appfiles::SoundNames())
            QVERIFY2(readAll(tmp.path() + "/sounds/" + s + ".wav") == readAll(appfiles::SoundPath(s)), qPrintable(s));
    }

    void fontsAreTheLatoFiles()
    {
        for (const auto& [ours, lato] : {std::pair{appfiles::FontLight, QStringLiteral("Lato-Light.ttf")},
                                         std::pair{appfiles::FontMedium, QStringLiteral("Lato-Medium.ttf")}}) {
            // The first font missing here skips the rest of the test, the other font included.
            const QByteArray source = readAll("/usr/share/fonts/truetype/lato/" + lato);
            if (source.isEmpty())
                QSKIP("fonts-lato is not installed in its usual place");
            QVERIFY(readAll(appfiles::FontPath(ours)) == source);
        }
    }
};

// No GUI application is created, so the test runs without a display; QImage and QColor work
// without one.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
