// The portrait lookup and the portrait chooser.
#include "ShellKit.h"

#include "shell/Portraits.h"
#include "shell/frmPortraits.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QUrl>

namespace {

// A picture file of one colour.
void WritePicture(const QString& path, QColor c, const char* format)
{
    // The 20 by 30 size matters: playerPictureReplacesBuiltIn compares it with the size
    // GetPortrait returns, to tell this picture from a built-in one.
    QImage img(20, 30, QImage::Format_RGB32);
    img.fill(c);
    // QVERIFY returns from this helper only. A failed save marks the test as failed, but the
    // calling test function still runs on.
    QVERIFY(img.save(path, format));
}

// Creates a file that has the right name but holds a single byte no image reader can decode. That
// is enough where only the name counts, as in customFile, and it is the point of
// unreadablePictureFallsBack.
void Touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Samples one pixel well away from the edges. The pixmap must not be null, since an empty image
// has no pixel at (0, 0). Callers compare channels with wide limits because JPEG does not keep a
// colour exactly.
QRgb Centre(const QPixmap& p) { return p.toImage().pixel(p.width() / 2, p.height() / 2); }

} // namespace

// Stands in for the desktop's file opener. QDesktopServices calls the slot by its name, "open", so
// the class needs Q_OBJECT and the slot must keep that name and its one QUrl parameter.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

// Qt Test runs init() before and cleanup() after each test function and each data row, so every
// row gets its own session and pictures written for one row are not meant to serve another.
class TestPortraits : public QObject, public kit::Fixture {
    Q_OBJECT

    void usePlayer(const QString& file, qint16 portrait = 7)
    {
        // Replaces the global Player with a record that exists in memory only; no player file is
        // written. What the tests rely on is the base name of FileName: with "ann.vnt" the
        // player's own picture is "ann" plus a picture extension.
        Player = std::make_shared<clsPlayer>();
        Player->FileName = inst->players + u'/' + file;
        Player->Portrait = portrait;
    }

private slots:
    void init()
    {
        QVERIFY(startSession()); // the installation check sets the portraits folder
        QVERIFY(QFileInfo(PortraitsPath).isDir());
    }
    void cleanup() { endSession(); }

    void customFile_data()
    {
        // "found" is the file name expected inside the portraits folder; an empty string means
        // that the lookup must find nothing.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("jpg") << QStringList{"ann.jpg"} << "ann" << "ann.jpg";
        QTest::newRow("jpeg") << QStringList{"ann.jpeg"} << "ann" << "ann.jpeg";
        QTest::newRow("gif and bmp") << QStringList{"ann.gif"} << "ann" << "ann.gif";
        // Extensions are matched with their case, so "JPG" is not taken for "jpg".
        QTest::newRow("capital extension") << QStringList{"ann.JPG"} << "ann" << "";
        QTest::newRow("png is not taken") << QStringList{"ann.png"} << "ann" << "";
        // Only the first file listed for the name is judged. Here ann.txt comes first and is no
        // picture, so the result is empty although a later name ends in .jpg. In the next row
        // ann.bmp comes before ann.txt and is found.
        QTest::newRow("first listed counts") << QStringList{"ann.txt", "ann.zjpg", "ann.zz.jpg"} << "ann" << "";
        QTest::newRow("first listed is a picture") << QStringList{"ann.bmp", "ann.txt"} << "ann" << "ann.bmp";
        QTest::newRow("longer name") << QStringList{"anne.jpg"} << "ann" << "";
        QTest::newRow("other case name") << QStringList{"Ann.jpg"} << "ann" << "";
        QTest::newRow("computer opponents") << QStringList{"0.gif"} << "0" << "0.gif";
        // The file really exists one folder up, so an empty result shows that the name was
        // refused, not that there was nothing to reach. The star, question mark and bracket rows
        // likewise create both the literal file and one the pattern would match.
        QTest::newRow("parent folder") << QStringList{"../x.jpg"} << "../x" << "";
        QTest::newRow("star") << QStringList{"*.jpg", "ann.jpg"} << "*" << "";
        QTest::newRow("question mark") << QStringList{"a?b.jpg", "axb.jpg"} << "a?b" << "";
        QTest::newRow("bracket pattern") << QStringList{"[a]b.jpg", "ab.jpg"} << "[a]b" << "";
        QTest::newRow("control char") << QStringList{"ann.jpg"} << "ann\n" << "";
        QTest::newRow("empty name") << QStringList{".jpg"} << "" << "";
    }
    void customFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(QString, found);
        for (const QString& f : files)
            Touch(PortraitsPath + f);
        const QString got = shell::FindCustomPortrait(PortraitsPath, name);
        // The folder and the name are joined without a separator, so PortraitsPath has to end in
        // one. QCOMPARE treats a null and an empty QString as equal.
        QCOMPARE(got, found.isEmpty() ? QString() : PortraitsPath + found);
    }

    void playerPictureReplacesBuiltIn()
    {
        usePlayer(QStringLiteral("ann.vnt"), 12);
        bool custom = false;
        // Index -1 with an empty name asks for the current player's portrait. Built-in portraits
        // are pictures numbered 300 plus the portrait, so portrait 12 is picture 312.
        const QPixmap builtIn = GetPortrait(-1, QString(), custom);
        QVERIFY(!custom);
        QVERIFY(!builtIn.isNull());
        // QImage equality also depends on the pixel format, and a pixmap may have changed it, so
        // the expected image is converted to the same format first.
        QCOMPARE(builtIn.toImage(), frmResViewer::getPic(312).convertToFormat(builtIn.toImage().format()));

        WritePicture(PortraitsPath + QStringLiteral("ann.jpg"), Qt::red, "JPG");
        const QPixmap own = GetPortrait(-1, QString(), custom);
        QVERIFY(custom);
        QCOMPARE(own.size(), QSize(20, 30));
        QVERIFY(qRed(Centre(own)) > 200 && qGreen(Centre(own)) < 60);
        // Every index of that player takes it; other names keep the built-in one.
        custom = false;
        // The flag was cleared just before, so a true value can only come from this call. Index 40
        // would otherwise give a built-in portrait; the name "ann" alone brings in the picture.
        GetPortrait(40, QStringLiteral("ann"), custom);
        QVERIFY(custom);
        custom = false;
        GetPortrait(40, QStringLiteral("0"), custom);
        QVERIFY(!custom);
    }

    void unreadablePictureFallsBack()
    {
        usePlayer(QStringLiteral("ann.vnt"), 12);
        Touch(PortraitsPath + QStringLiteral("ann.gif"));
        bool custom = false;
        // The lookup finds ann.gif by its name, but decoding fails. The result must then be the
        // built-in portrait with the flag left false, not an empty pixmap.
        const QPixmap p = GetPortrait(-1, QString(), custom);
        QVERIFY(!custom);
        QCOMPARE(p.size(), QPixmap::fromImage(frmResViewer::getPic(312)).size());
    }

    void pictureSizeBeyondAPortraitFallsBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("taken");
        // The rows sit on both sides of the limit: 4096 pixels is accepted and 4097 refused, for
        // the width and the height separately. The other side is only 2 pixels, so the images stay
        // small.
        QTest::newRow("widest bmp taken") << "ann.bmp" << QSize(4096, 2) << true;
        QTest::newRow("wider bmp refused") << "ann.bmp" << QSize(4097, 2) << false;
        QTest::newRow("tallest jpg taken") << "ann.jpg" << QSize(2, 4096) << true;
        QTest::newRow("taller jpg refused") << "ann.jpg" << QSize(2, 4097) << false;
    }
    void pictureSizeBeyondAPortraitFallsBack()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, taken);
        usePlayer(QStringLiteral("ann.vnt"), 12);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        // No format is given, so Qt picks the writer from the file's extension.
        QVERIFY(img.save(PortraitsPath + file));
        bool custom = false;
        const QPixmap p = GetPortrait(-1, QString(), custom);
        QCOMPARE(custom, taken);
        QCOMPARE(p.size(), taken ? size : QPixmap::fromImage(frmResViewer::getPic(312)).size());
    }

    void namesThatArePathsFindNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("../x") << "../x";
        QTest::newRow("*") << "*";
        QTest::newRow("a?b") << "a?b";
    }
    void namesThatArePathsFindNothing()
    {
        QFETCH(QString, name);
        // Pictures that a path or a pattern would reach.
        WritePicture(PortraitsPath + QStringLiteral("../x.jpg"), Qt::green, "JPG");
        WritePicture(PortraitsPath + QStringLiteral("ann.jpg"), Qt::green, "JPG");
        WritePicture(PortraitsPath + QStringLiteral("a?b.jpg"), Qt::green, "JPG");
        WritePicture(PortraitsPath + QStringLiteral("*.jpg"), Qt::green, "JPG");
        bool custom = false;
        // With a refused name the index decides: 20 gives picture 320, and the green files written
        // above must not show up.
        const QPixmap p = GetPortrait(20, name, custom);
        QVERIFY(!custom);
        QCOMPARE(p.toImage(), frmResViewer::getPic(320).convertToFormat(p.toImage().format()));
    }

    void keyTargets_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The 57 cells lie in rows of 12, with only 9 in the last row (48 to 56). Up from 2 wraps
        // to 2 + 48 = 50. Up from 10 would be 58, past the end, so it stops a row higher at 46;
        // down from 46 wraps back to 10.
        QTest::newRow("up from 2") << 2 << int(Qt::Key_Up) << 50;
        QTest::newRow("up from 10") << 10 << int(Qt::Key_Up) << 46;
        QTest::newRow("up from 20") << 20 << int(Qt::Key_Up) << 8;
        QTest::newRow("down from 50") << 50 << int(Qt::Key_Down) << 2;
        QTest::newRow("down from 46") << 46 << int(Qt::Key_Down) << 10;
        QTest::newRow("down from 3") << 3 << int(Qt::Key_Down) << 15;
        QTest::newRow("left from 0") << 0 << int(Qt::Key_Left) << 56;
        QTest::newRow("right from 56") << 56 << int(Qt::Key_Right) << 0;
        QTest::newRow("right from 11") << 11 << int(Qt::Key_Right) << 12;
        QTest::newRow("other key") << 30 << int(Qt::Key_A) << 30;
    }
    void keyTargets()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        // Turns a cell into its portrait number: cell 0 is portrait 7, any other cell is the cell
        // plus 9, so cell 1 is 10 and cell 56 is 65. The chooser must then open with that cell
        // selected.
        usePlayer(QStringLiteral("ann.vnt"), qint16(from == 0 ? 7 : from + 9));
        frmPortraits* f = frmPortraits::Open(nullptr);
        QVERIFY(f);
        QCOMPARE(f->SelectedCell(), from);
        QTest::keyClick(f->imgSelected, Qt::Key(key));
        QCOMPARE(f->SelectedCell(), to);
        // The outline starts 2 pixels left of and above the cell it surrounds.
        QCOMPARE(f->shpOutline->pos(), f->imgPortrait[std::size_t(to)]->pos() - QPoint(2, 2));
    }

    void gridLayout()
    {
        usePlayer(QStringLiteral("ann.vnt"));
        frmPortraits* f = frmPortraits::Open(nullptr);
        QCOMPARE(f->imgPortrait.size(), std::size_t(57));
        QCOMPARE(f->imgPortrait[0]->Tag, QStringLiteral("7"));
        QVERIFY(f->imgPortrait[0]->Picture().isNull());
        QCOMPARE(f->imgPortrait[56]->Tag, QStringLiteral("65"));
        // Cell 13 is the second column of the second row. Columns are 56 pixels apart and rows 88,
        // which leaves gaps of 6 and 11 around cells of 50 by 77.
        QCOMPARE(f->imgPortrait[13]->geometry(), QRect(168 + 56, 32 + 88, 50, 77));
        QCOMPARE(f->imgPortrait[48]->pos(), QPoint(168, 32 + 4 * 88));
        // Right margin after the twelfth column equals the selection frame's left.
        QCOMPARE(f->width() - (f->imgPortrait[11]->x() + 50), f->shpSelected->x());
        // This player has no picture file, so the override hint stays hidden. isVisibleTo() asks
        // about the label itself and does not depend on the form being on screen.
        QVERIFY(!f->lblOverride->isVisibleTo(f));
        kit::SaveShot(f, QStringLiteral("portraits.png"));
    }

    void choosingStoresThePortrait_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("portrait");
        QTest::newRow("cell 0") << 0 << 7;
        QTest::newRow("cell 56") << 56 << 65;
        QTest::newRow("cell 1") << 1 << 10;
    }
    void choosingStoresThePortrait()
    {
        QFETCH(int, cell);
        QFETCH(int, portrait);
        // Portrait 30 opens on cell 21 (30 - 9), which none of the rows choose, so each row has to
        // change both the selection and the stored number.
        usePlayer(QStringLiteral("ann.vnt"), 30);
        QWidget caller;
        auto* yourPic = new PictureBox(&caller);
        // The chooser is handed only the caller, so the picture box it updates is a child carrying
        // this object name.
        yourPic->setObjectName(QStringLiteral("imgYourPic"));
        yourPic->resize(100, 154);
        frmPortraits* f = frmPortraits::Open(&caller);
        QCOMPARE(f->SelectedCell(), 21);
        // A double click is a click, then the double click.
        QTest::mouseClick(f->imgPortrait[std::size_t(cell)], Qt::LeftButton);
        QCOMPARE(f->SelectedCell(), cell);
        QTest::mouseDClick(f->imgPortrait[std::size_t(cell)], Qt::LeftButton);
        QCOMPARE(int(Player->Portrait), portrait);
        QVERIFY(!f->isVisible());
        QVERIFY(caller.isVisible());
        // The new portrait must arrive stretched to the box's 100 by 154, ignoring the picture's
        // own proportions. The comparison is exact, so the scaling mode must match too.
        QCOMPARE(yourPic->Picture().toImage(),
                 QPixmap::fromImage(frmResViewer::getPic(qint16(300 + portrait)))
                     .scaled(100, 154, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .toImage());
        // Hidden, not unloaded: the next showing reselects.
        QCOMPARE(platform::Screens::find(QStringLiteral("frmPortraits")), f);
    }

    // The close box goes back to the screen that opened the chooser; when
    // that one is gone, to the menu, or without a player to the start screen.
    void closeGoesBack_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("player");
        QTest::addColumn<QString>("shown");
        QTest::newRow("opener there") << "there" << true << "opener";
        QTest::newRow("opener unloaded, a player") << "unloaded" << true << "frmMenu";
        QTest::newRow("opener deleted, a player") << "deleted" << true << "frmMenu";
        QTest::newRow("opener unloaded, no player") << "unloaded" << false << "frmSplash";
        QTest::newRow("opener deleted, no player") << "deleted" << false << "frmSplash";
    }
    void closeGoesBack()
    {
        QFETCH(QString, opener);
        QFETCH(bool, player);
        QFETCH(QString, shown);
        usePlayer(QStringLiteral("ann.vnt"));
        platform::Screens::registerFactory(QStringLiteral("frmOpener"), [] { return new QWidget; });
        // The QPointer turns null when the "deleted" rows destroy the widget, so the checks at the
        // end can test it without touching freed memory.
        QPointer<QWidget> from = platform::Screens::open(QStringLiteral("frmOpener"));
        QVERIFY(from);
        QWidget* splash = platform::Screens::find(QStringLiteral("frmSplash"));
        QVERIFY(splash);
        // The start screen and, further down, the opener are hidden first. Whatever is visible
        // after the close was therefore brought up by it.
        splash->hide();
        frmPortraits* f = frmPortraits::Open(from);
        QVERIFY(f);
        from->hide();
        if (opener == QLatin1String("unloaded"))
            platform::Screens::unload(from);
        else if (opener == QLatin1String("deleted"))
            delete from.data();
        // The player is dropped only after the chooser has opened, as it opens on that player's
        // portrait.
        if (!player)
            Player.reset();

        QVERIFY(f->close());
        kit::Settle();
        QVERIFY(!f->isVisible());
        // A screen that was never created, is hidden or is marked as unloaded counts as not
        // showing.
        auto showing = [](const char* name) {
            QWidget* w = platform::Screens::find(QString::fromLatin1(name));
            return w && w->isVisible() && !platform::Screens::isUnloaded(w);
        };
        // Both checks run for every row, so in the "opener" row neither the menu nor the start
        // screen may appear as well.
        QCOMPARE(showing("frmMenu"), shown == QLatin1String("frmMenu"));
        QCOMPARE(showing("frmSplash"), shown == QLatin1String("frmSplash"));
        if (shown == QLatin1String("opener"))
            QVERIFY(from && from->isVisible() && !platform::Screens::isUnloaded(from));
    }

    void enterConfirmsAndOverrideShows()
    {
        usePlayer(QStringLiteral("ann.vnt"), 12);
        WritePicture(PortraitsPath + QStringLiteral("ann.bmp"), Qt::blue, "BMP");
        QWidget caller;
        auto* yourPic = new PictureBox(&caller);
        yourPic->setObjectName(QStringLiteral("imgYourPic"));
        yourPic->resize(100, 154);
        frmPortraits* f = frmPortraits::Open(&caller);
        QVERIFY(f->lblOverride->isVisibleTo(f));
        QVERIFY(f->imgOverride->isVisibleTo(f));
        QVERIFY(f->shpOverride->isVisibleTo(f));
        // Portrait 12 selects cell 3. Right moves to cell 4 and Return confirms it, which stores 4
        // + 9 = 13.
        QTest::keyClick(f->imgSelected, Qt::Key_Right);
        QTest::keyClick(f->imgSelected, Qt::Key_Return);
        QCOMPARE(int(Player->Portrait), 13);
        // The player's own picture still wins.
        QVERIFY(qBlue(Centre(yourPic->Picture())) > 200);

        UrlCatcher catcher;
        // While this handler is set, file URLs go to the catcher and no file manager opens.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        // Confirming has hidden the chooser, so it is shown and activated again before the click.
        f->show();
        f->activate();
        QTest::mouseClick(f->imgOverride, Qt::LeftButton);
        // The handler is removed before the checks, because a failing QCOMPARE returns at once and
        // would leave Qt holding a pointer to the destroyed catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0], QUrl::fromLocalFile(PortraitsPath));
    }
};

KIT_SHELL_TEST_MAIN(TestPortraits)

#include "tst_portraits.moc"
