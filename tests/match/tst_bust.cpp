// The result banner: its two looks, the size it takes from its frame, and
// its one event.
#include "data/clsPlayer.h"
#include "match/ctlBust.h"
#include "ui/AppFiles.h"
#include "ui/CaptionContrast.h"
#include "ui/Helpers.h"
#include "ui/MouseDrive.h"
#include "ui/SoundSpy.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Set once by initTestCase and null until then. The recorder is shared by the whole run, so a test
// that counts sounds clears it first.
SoundSpy* spy = nullptr;
} // namespace

// Each test builds its own banner, so the tests share only the sound recorder, the loaded fonts
// and the global Player.
class BustTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Static, so the recorder outlives this function and the pointer kept in spy stays valid
        // for the later tests.
        static SoundSpy s;
        spy = &s;
        QVERIFY(spy->ready());
        // The program's own faces, so texts measure as the player sees them.
        const QString app = qEnvironmentVariable("OSTRAVEL_APP_DIR");
        if (!app.isEmpty())
            appfiles::SetAppPath(app);
        // A failed check in initTestCase makes Qt Test skip the test functions, so no text is
        // measured in a substitute face.
        QVERIFY(AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight)));
        QVERIFY(AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium)));
    }
    // Qt Test calls this before every test function and every data row, so no row inherits Player
    // state from the one before.
    void init() { Player.reset(); }

    void newBannerIsLaidOutInQ1()
    {
        ctlBust b;
        QCOMPARE(b.Style(), QStringLiteral("Q1"));
        QCOMPARE(b.size(), QSize(265, 73));
        // Each control goes by two names that must stay the same object; later tests disable the
        // button through one name and click it through the other.
        QCOMPARE(b.BustLabel, b.lblBust);
        QCOMPARE(b.BustShape, b.shpBust);
        QCOMPARE(b.BustButton, b.cmdBust);
        QCOMPARE(b.lblBust->Caption(), QStringLiteral("Bust Text"));
        QCOMPARE(b.cmdBust->Caption(), QStringLiteral("continue"));
        QCOMPARE(b.cmdBust->Click_Sound(), QStringLiteral("click"));
    }

    // A value must have exactly its column's type, hence the u suffix on the colours: without it
    // they would be int, not quint32.
    void looks_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<quint32>("border");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("textPixels");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Q1") << "Q1" << 0xFBA900u << 1 << 0x150D0Bu << QRect(0, 0, 265, 73) << 16 << 0xFBA900u
                            << QRect(24, 8, 217, 33) << QRect(64, 47, 137, 19) << 0 << QSize(265, 73);
        // The banner ends where its frame ends: 1 + 370 = 371 wide and 1 + 111 = 112 high.
        QTest::newRow("Q2") << "Q2" << 0x004D66u << 2 << 0x000000u << QRect(1, 1, 370, 111) << 17 << 0xA0B4B4u
                            << QRect(19, 25, 334, 33) << QRect(124, 65, 123, 29) << 1 << QSize(371, 112);
    }
    void looks()
    {
        QFETCH(QString, style);
        QFETCH(quint32, border);
        QFETCH(int, borderWidth);
        QFETCH(quint32, fill);
        QFETCH(QRect, frame);
        QFETCH(int, textPixels);
        QFETCH(quint32, text);
        QFETCH(QRect, label);
        QFETCH(QRect, button);
        QFETCH(int, offset);
        QFETCH(QSize, size);
        ctlBust b;
        // A new banner is already in Q1, so the other style is set first. Each row then proves
        // that a switch replaces every value the previous look left behind.
        b.setStyle(style == u"Q1" ? QStringLiteral("Q2") : QStringLiteral("Q1"));
        b.setStyle(style);
        QCOMPARE(b.shpBust->BorderColor(), border);
        QCOMPARE(b.shpBust->BorderWidth(), borderWidth);
        QCOMPARE(b.shpBust->FillColor(), fill);
        QCOMPARE(b.shpBust->geometry(), frame);
        QCOMPARE(b.lblBust->font().pixelSize(), textPixels);
        QCOMPARE(b.lblBust->ForeColor(), text);
        QCOMPARE(b.lblBust->geometry(), label);
        QCOMPARE(b.cmdBust->Color_Style(), style);
        QCOMPARE(b.cmdBust->geometry(), button);
        QCOMPARE(int(b.cmdBust->LabelOffset()), offset);
        QCOMPARE(b.size(), size);
        // Both looks: the button's font is the medium face at 12 points.
        QCOMPARE(b.cmdBust->Font().pixelSize(), 16);
        // A resize by the host lays it out again.
        b.show();
        // The banner has to be visible by now, because Qt holds back the resize event of a hidden
        // widget until it is shown.
        b.resize(500, 300);
        QCOMPARE(b.size(), size);
    }

    // Every result text the table shows, drawn: all of it inside its box,
    // nothing cut off, and clear of the button.
    void textClearOfItsButton_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        // Two styles by five texts give ten rows, named like "Q1 The set is tied."
        for (const char* style : {"Q1", "Q2"})
            for (const char* text : {"The set is tied.", "you win the set.", "The opponent wins the set.",
                                     "You have defeated your opponent!", "You have been defeated."})
                QTest::addRow("%s %s", style, text) << QString::fromLatin1(style) << QString::fromLatin1(text);
    }
    // Draws the banner without and with its caption. Pixels that differ belong to the text, and
    // their bounding box is held against the label and the button.
    void textClearOfItsButton()
    {
        QFETCH(QString, style);
        QFETCH(QString, text);
        ctlBust b;
        b.setStyle(style);
        b.lblBust->setCaption(QString());
        const QImage blank = b.grab().toImage();
        b.lblBust->setCaption(text);
        const QImage shown = b.grab().toImage();
        // The loop below reads the same coordinates in both pictures, so their sizes must agree.
        QCOMPARE(shown.size(), blank.size());
        // Only the winning text starts this way, so one picture per style is saved, such as
        // banner-win-q1.png. The folder must already exist.
        if (text.startsWith(u"You have defeated")) {
            const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR", QDir::tempPath());
            QVERIFY(shown.save(QDir(dir).filePath(QStringLiteral("banner-win-%1.png").arg(style.toLower()))));
        }
        QRect ink;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != blank.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        // A caption that drew nothing leaves the box null, and the edge checks would then report
        // meaningless positions.
        QVERIFY(!ink.isEmpty());
        const QRect label = b.lblBust->geometry();
        const QRect button = b.cmdBust->geometry();
        const QString where = QStringLiteral("text drawn at (%1,%2) to (%3,%4), label (%5,%6) to (%7,%8)")
                                  .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                                  .arg(label.left()).arg(label.top()).arg(label.right()).arg(label.bottom());
        QVERIFY2(ink.bottom() < button.top() - 1, qPrintable(where));
        // QRect::right() is left + width - 1. In Q1 the label spans columns 24 to 240, so ink must
        // stay within 25 to 239; touching an outer column counts as cut off.
        QVERIFY2(ink.left() > label.left() && ink.right() < label.right(), qPrintable(where));
        QVERIFY2(ink.top() > label.top() && ink.bottom() < label.bottom(), qPrintable(where));
        // A short text keeps the designed size.
        if (text.size() < 20)
            QCOMPARE(b.lblBust->shownFont().pixelSize(), b.lblBust->font().pixelSize());
    }

    void otherStyleOnlySizesToTheFrame()
    {
        ctlBust b;
        b.setStyle(QStringLiteral("Q2"));
        // A frame size that neither look uses, so the size checked below can only come from the
        // frame: 1 + 200 = 201 by 1 + 50 = 51.
        b.shpBust->setGeometry(1, 1, 200, 50);
        b.setStyle(QStringLiteral("Q3"));
        QCOMPARE(b.Style(), QStringLiteral("Q3"));
        QCOMPARE(b.size(), QSize(201, 51));
        // Colours and button style are still those of Q2: a name without a look of its own is
        // stored but restyles nothing.
        QCOMPARE(b.shpBust->BorderColor(), 0x004D66u);
        QCOMPARE(b.cmdBust->Color_Style(), QStringLiteral("Q2"));
    }

    void propertySet()
    {
        ctlBust b;
        b.ReadProperties(PropertyBag{{QStringLiteral("Style"), QStringLiteral("Q2")}});
        QCOMPARE(b.Style(), QStringLiteral("Q2"));
        QCOMPARE(b.size(), QSize(371, 112));
        PropertyBag out;
        b.WriteProperties(out);
        QCOMPARE(out.ReadProperty(QStringLiteral("style")).toString(), QStringLiteral("Q2"));
        ctlBust d;
        PropertyBag none;
        // A banner left in its starting Q1 writes no entry, while the Q2 banner above wrote one.
        d.WriteProperties(none);
        QVERIFY(none.isEmpty());
    }

    // In "Q2" the button reads on the banner at 4.5:1 or more while it
    // works and is clearly dimmer while it waits.
    void q2ButtonReadsWhileWorking()
    {
        QWidget host;
        host.resize(400, 250);
        ctlBust* banner[2] = {new ctlBust(&host), new ctlBust(&host)};
        for (int i = 0; i < 2; ++i) {
            banner[i]->setStyle(QStringLiteral("Q2"));
            // The first banner covers rows 10 to 121 and the second starts at 130, so they don't
            // overlap and both fit the 250 high host.
            banner[i]->move(10, 10 + 120 * i);
            banner[i]->lblBust->setCaption(i == 0 ? QStringLiteral("you win the set.") : QStringLiteral("The set is tied."));
        }
        banner[1]->cmdBust->setCaption(QStringLiteral("(waiting)"));
        banner[1]->cmdBust->setEnabled(false);
        QVERIFY(drive::showHost(&host));
        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        QDir().mkpath(dir);
        QVERIFY(host.grab().save(dir + QStringLiteral("/bust-q2-buttons.png")));
        const double working = contrast::DrawnCaption(banner[0]->cmdBust);
        const double waiting = contrast::DrawnCaption(banner[1]->cmdBust);
        QVERIFY2(working >= 4.5, qPrintable(QString::number(working)));
        // The limit is relative: with a working contrast of 5.0, the waiting one must be below
        // 3.0.
        QVERIFY2(waiting < working * 0.6, qPrintable(QStringLiteral("%1 against %2").arg(waiting).arg(working)));
    }

    void buttonClicksOnceAndStaysDisabled()
    {
        QWidget host;
        host.resize(500, 300);
        auto* b = new ctlBust(&host);
        b->move(100, 100);
        b->setStyle(QStringLiteral("Q2"));
        QVERIFY(drive::showHost(&host));
        QSignalSpy clicks(b, &ctlBust::BustClick);
        // The recorder still holds sounds from earlier tests, which would spoil the count below.
        spy->clear();
        drive::move(b->cmdBust);
        QCOMPARE(b->cmdBust->ForeColor(), b->cmdBust->HoverColor());
        // Over the banner's own surface the button returns to normal.
        drive::move(b, QPoint(8, 8));
        // In Q2 the point (8, 8) lies left of and above both the label at (19, 25) and the button
        // at (124, 65).
        QCOMPARE(b->cmdBust->ForeColor(), b->cmdBust->NormalColor());
        drive::click(b->cmdBust);
        QCOMPARE(clicks.count(), 1);
        // The click itself disabled the button, so a second click raises no event and makes no
        // sound until the host enables it again.
        QVERIFY(!b->BustButton->Enabled());
        drive::click(b->cmdBust);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(spy->count(QStringLiteral("click")), 1);
        b->BustButton->setEnabled(true);
        // The event spy was not cleared, so this click brings the total to 2.
        drive::click(b->cmdBust);
        QCOMPARE(clicks.count(), 2);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because a
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(BustTest)
#include "tst_bust.moc"
