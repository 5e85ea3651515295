// The title bar through real mouse input: the quit box colours and its
// sound, QuitClick, the drag by the left button, and the minimise bar.
#include "data/clsPlayer.h"
#include "ui/ControlEnv.h"
#include "ui/MouseDrive.h"
#include "ui/SoundSpy.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// Set once in initTestCase and shared by all tests; init clears the recorded sounds before each of
// them.
SoundSpy* spy = nullptr;
QStringList sounds() { return spy->played(); }
} // namespace

class TitlebarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    // Owned by host as its child widget, so resetting host deletes it. Don't delete it separately.
    ctlTitlebar* bar = nullptr;

private slots:
    void initTestCase()
    {
        // Created here and not as a global, so that it is built when the application object
        // already exists.
        static SoundSpy s;
        spy = &s;
        QVERIFY(spy->ready());
    }
    void init()
    {
        Player.reset();
        host = std::make_unique<QWidget>();
        host->setGeometry(100, 100, 500, 300);
        bar = new ctlTitlebar(host.get());
        bar->setGeometry(10, 5, 480, 26);
        bar->setCaption(QStringLiteral("Vantar Game"));
        bar->frm = host.get();
        bar->layout();
        QVERIFY(drive::showHost(host.get()));
        // The mouse position carries over from the test before. Moving it below the bar and then
        // clearing the spy makes each test start outside the quit box with no sounds recorded.
        drive::move(host.get(), QPoint(5, 200));
        spy->clear();
    }
    void cleanup() { host.reset(); }

    void quitBoxHoverAndLeave()
    {
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitIdle);
        drive::move(bar->cmdQuit, QPoint(5, 5));
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitHover);
        QCOMPARE(sounds(), QStringList{QStringLiteral("hover")});
        drive::move(bar->cmdQuit, QPoint(15, 12));
        // The sound belongs to entering the box; moving about inside it adds none.
        QCOMPARE(sounds().size(), qsizetype(1));
        QSignalSpy moves(bar, &ctlTitlebar::MouseMove);
        drive::move(bar->drgTitlebar, QPoint(200, 10));
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitIdle);
        QCOMPARE(moves.count(), 1);
    }

    void quitBoxClick()
    {
        QSignalSpy quits(bar, &ctlTitlebar::QuitClick);
        drive::move(bar->cmdQuit);
        drive::press(bar->cmdQuit);
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitPressed);
        drive::release(bar->cmdQuit);
        QCOMPARE(quits.count(), 1);
        // The mouse is still over the box, yet the release sets the idle colour and not the hover
        // one.
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitIdle);
    }

    void quitBoxReleaseOutside()
    {
        QSignalSpy quits(bar, &ctlTitlebar::QuitClick);
        drive::press(bar->cmdQuit);
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitPressed);
        // The press began on the box, but the click counts only if the release happens there too.
        // The colour goes back to idle in either case.
        drive::move(host.get(), QPoint(200, 200));
        drive::release(host.get(), QPoint(200, 200));
        QCOMPARE(quits.count(), 0);
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitIdle);
    }

    void dragMovesTheHostWithTheLeftButtonOnly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("shift");
        // The shift is the way from the press at (50, 10) to the move at (80, 30).
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(30, 20);
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
        QTest::newRow("middle") << int(Qt::MiddleButton) << QPoint(0, 0);
    }
    void dragMovesTheHostWithTheLeftButtonOnly()
    {
        QFETCH(int, button);
        QFETCH(QPoint, shift);
        const auto b = Qt::MouseButton(button);
        const QPoint before = host->pos();
        drive::press(bar->drgTitlebar, QPoint(50, 10), b);
        // The mouse stays where it went while the window follows it.
        const QPoint mouse = bar->drgTitlebar->mapToGlobal(QPoint(80, 30));
        drive::move(bar->drgTitlebar, QPoint(80, 30));
        // The screen point was taken before the move because the strip itself travels with the
        // window. After a drag by (30, 20) that point is (50, 10) in the strip; with the other
        // buttons it is still (80, 30).
        drive::release(bar->drgTitlebar, bar->drgTitlebar->mapFromGlobal(mouse), b);
        QCOMPARE(host->pos() - before, shift);
    }

    void dragWithoutHostDoesNothing()
    {
        // frm is the window that dragging and minimising act on. With none set, both do nothing,
        // even though the bar still has a parent widget.
        bar->frm = nullptr;
        const QPoint before = host->pos();
        drive::press(bar->drgTitlebar, QPoint(50, 10));
        drive::move(bar->drgTitlebar, QPoint(90, 12));
        drive::release(bar->drgTitlebar, QPoint(90, 12));
        QCOMPARE(host->pos(), before);
        drive::click(bar->cmdMini);
        QVERIFY(!(host->windowState() & Qt::WindowMinimized));
    }

    void layoutOfTheStrip()
    {
        QCOMPARE(bar->shpQuit->geometry(), QRect(480 - 26, 0, 26, 26));
        QCOMPARE(bar->cmdQuit->geometry(), bar->shpQuit->geometry());
        // The strip ends 9 before the quit box: 480 - 26 - 9 = 445.
        QCOMPARE(bar->shpTitlebar->geometry(), QRect(0, 0, 480 - 26 - 9, 26));
        QCOMPARE(bar->drgTitlebar->geometry(), bar->shpTitlebar->geometry());
        // The minimise bar: 5 high, 8 from the strip's end, 5 above its bottom.
        const QRect mini = bar->cmdMini->geometry();
        QCOMPARE(mini.height(), 5);
        // QRect's bottom and right are the last pixels inside, so 1 is added to get the edge. The
        // bar's edges are then at 21 and 437.
        QCOMPARE(mini.bottom() + 1, 26 - 5);
        QCOMPARE(mini.right() + 1, 480 - 26 - 9 - 8);
        // The caption is centred on the strip's height.
        const QRect cap = bar->lblTitlebar->geometry();
        // 13 is half of the height of 26; the tolerance of 1 allows for rounding to whole pixels.
        QVERIFY(std::abs(cap.top() + cap.height() / 2.0 - 13) <= 1.0);
    }

    void minimiseBarFollowsTheOption_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("visible");
        QTest::newRow("no player") << false << false << true;
        QTest::newRow("shown") << true << true << true;
        QTest::newRow("hidden") << true << false << false;
    }
    void minimiseBarFollowsTheOption()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, show);
        QFETCH(bool, visible);
        if (loaded) {
            Player = std::make_shared<clsPlayer>();
            Player->ShowMinimize_Opt = show;
        }
        // The option is read during layout, and init did its layout before Player was set. The new
        // width of 470 makes the bar lay itself out again.
        bar->resize(470, 26); // the next layout
        QCOMPARE(bar->cmdMini->isVisible(), visible);
        QCOMPARE(bar->cmdMiniArea->isVisible(), visible);
    }

    // The bar is 14 by 5; the square it sits in at the strip's end takes
    // the click too, and a click beside that square drags instead.
    void minimiseBarMinimises_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("on the bar") << 0 << 0 << true;
        QTest::newRow("above the bar") << 0 << -10 << true;
        QTest::newRow("right of the bar") << 11 << -6 << true;
        // The bar's centre is (429, 18), so this click lands at (405, 12), while the row before it
        // lands at (440, 12), beside the bar but inside the square.
        QTest::newRow("left of the square") << -24 << -6 << false;
    }
    void minimiseBarMinimises()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, minimised);
        const QPoint p = bar->cmdMini->geometry().center() + QPoint(dx, dy);
        // The point is in the coordinates of the whole bar, so whatever lies there gets the click,
        // not cmdMini by name.
        drive::click(bar, p);
        QCOMPARE(bool(host->windowState() & Qt::WindowMinimized), minimised);
    }

    void borderColourAndProperties()
    {
        bar->setBorder_Color(0x8CB21A);
        QCOMPARE(bar->Border_Color(), 0x8CB21Au);
        QCOMPARE(bar->shpQuit->BorderColor(), 0x8CB21Au);
        QCOMPARE(bar->cmdMini->BackColor(), 0x8CB21Au);
        PropertyBag out;
        bar->WriteProperties(out);
        // The keys are asked for in differing case here and below, so the lookup in the bag has to
        // ignore case.
        QCOMPARE(out.ReadProperty(QStringLiteral("BORDER_COLOR")).toLongLong(), 0x8CB21A);
        QCOMPARE(out.ReadProperty(QStringLiteral("caption")).toString(), QStringLiteral("Vantar Game"));
        ctlTitlebar other;
        other.ReadProperties(out);
        QCOMPARE(other.Border_Color(), 0x8CB21Au);
        QCOMPARE(other.Caption(), QStringLiteral("Vantar Game"));
        ctlTitlebar plain;
        // Text that is not a number falls back to the default colour, and a property at its
        // default is then left out when writing.
        plain.ReadProperties(PropertyBag{{QStringLiteral("Border_Color"), QStringLiteral("green")}});
        QCOMPARE(plain.Border_Color(), 0xFBA900u);
        PropertyBag defaults;
        plain.WriteProperties(defaults);
        QVERIFY(!defaults.contains(QStringLiteral("border_color")));
    }

    void disabledBarKeepsColoursAndIgnoresInput()
    {
        QSignalSpy quits(bar, &ctlTitlebar::QuitClick);
        bar->setEnabled(false);
        QVERIFY(!bar->Enabled());
        // The caption stays white and is not greyed, although the mouse has no effect while the
        // bar is disabled.
        QCOMPARE(bar->lblTitlebar->ForeColor(), 0xFFFFFFu);
        drive::move(bar->cmdQuit);
        drive::click(bar->cmdQuit);
        QCOMPARE(quits.count(), 0);
        QCOMPARE(bar->QuitColor(), ctlTitlebar::QuitIdle);
        bar->setEnabled(true);
        QVERIFY(bar->Enabled());
    }
};

// Needs the full application object, since the test shows real widgets.
QTEST_MAIN(TitlebarTest)
#include "tst_titlebar.moc"
