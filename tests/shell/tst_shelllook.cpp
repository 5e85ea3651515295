// How the shell's screens read to a player: the key panel's key names, the
// options' drop-down lists, where the portrait chooser opens and what frame
// it has, and where the focus waits on the start screen.
#include "OptionsKit.h"
#include "ProfileKit.h"
#include "ShellKit.h"

#include "net/Link.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "shell/frmOptions.h"
#include "shell/frmPortraits.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>

namespace {

// WCAG relative luminance and contrast ratio.
double Luminance(QRgb c)
{
    // Turns an sRGB channel of 0 to 255 into linear light: 10 gives 0.0392 and takes the straight
    // part, 11 gives 0.0431 and takes the power curve.
    auto ch = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black yields 0 and white 1.
    return 0.2126 * ch(qRed(c)) + 0.7152 * ch(qGreen(c)) + 0.0722 * ch(qBlue(c));
}
double Contrast(QRgb a, QRgb b)
{
    // The order of the arguments doesn't matter, as the lighter colour goes on top. Equal colours
    // give 1, black and white 1.05 / 0.05 = 21.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text drawn inside a button: the rows it spans and its strongest pixel,
// against the plate beside it.
struct Ink {
    // Rows count from 0, so -1 means that no ink was found; contrast 1 is the ratio of a colour
    // with itself.
    int top = -1, bottom = -1;
    double contrast = 1;
};
// Scans the image inside a small margin, which keeps the button's edge out of the result. An image
// without ink comes back with the defaults of Ink, so callers must check top before they use the
// rows.
Ink InkOf(const QImage& img)
{
    Ink ink;
    // The plate colour is a single pixel just left of the scanned columns. The text must not reach
    // it, or everything is measured against the wrong colour.
    const QRgb plate = img.pixel(3, img.height() / 2);
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 4; x < img.width() - 4; ++x) {
            const double c = Contrast(img.pixel(x, y), plate);
            // Faint pixels, such as the soft rim of smoothed letters, would stretch the measured
            // height.
            if (c < 1.5)
                continue;
            // Rows are visited from the top down, so the first hit fixes the top and the last one
            // leaves the bottom.
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            ink.contrast = std::max(ink.contrast, c);
        }
    return ink;
}

} // namespace

// Qt runs init before and cleanup after each test and each data row, so a row starts with a
// session of its own.
class TestShellLook : public QObject, public kit::Fixture {
    Q_OBJECT

    frmOptions* openOptions(const std::function<void(clsPlayer&)>& edit = {})
    {
        return kit::OpenOptions(inst->players, edit);
    }

    // Gives null when no profile could be set up. The network and a game in Network mode are put
    // in place before the lobby opens.
    frmNetwork* openLobby()
    {
        if (!kit::UseProfile(inst->players))
            return nullptr;
        net::InstallNetwork();
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Network");
        platform::Screens::open(QStringLiteral("frmNetwork"));
        return kit::Reached<frmNetwork>(QStringLiteral("frmNetwork"));
    }

private slots:
    void initTestCase() { SetProgramEndHandler([] {}); }
    void init() { QVERIFY(startSession()); }
    void cleanup()
    {
        // Only tests that opened the lobby need a link, so finding none is normal here.
        if (auto* l = net::Link::find())
            l->NetReset();
        endSession();
    }

    void keyNamesReadAtAGlance()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        QTest::mouseClick(o->cmdKeys, Qt::LeftButton);
        QVERIFY(o->frmeKeys->isVisible());
        // The panel counts as open once the options behind it are disabled, which may take a
        // moment after the click; the pictures are taken after that.
        QVERIFY(platform::WaitUntil([&] { return !o->frmeOptions->isEnabled(); }, 5000));
        for (ctlButton* b : o->frmeKeys->findChildren<ctlButton*>()) {
            // A button without a caption has no ink and would fail the first check below.
            if (b == o->cmdKeysDone || b->Caption().isEmpty())
                continue;
            // Grabs the panel at the button's place, not the button alone, so whatever the panel
            // paints behind it is in the picture. The geometry is relative to the button's parent,
            // which must therefore be the panel.
            const Ink ink = InkOf(o->frmeKeys->grab(b->geometry()).toImage());
            const QString what = b->objectName() + u' ' + b->Caption();
            QVERIFY2(ink.top >= 0, qPrintable(what));
            // Capitals and digits of a readable height, in the middle of the box...
            QVERIFY2(ink.bottom - ink.top + 1 >= 9, qPrintable(what));
            // Both middles are in rows from 0: a box 20 high has its middle at 9.5, and ink in
            // rows 5 to 14 matches it exactly, while rows 7 to 16 give 11.5 and fail.
            const double mid = (ink.top + ink.bottom) / 2.0, box = (b->height() - 1) / 2.0;
            QVERIFY2(std::abs(mid - box) <= 1.0, qPrintable(what + QStringLiteral(" at %1 of %2").arg(mid).arg(box)));
            // ...clear against their plate.
            QVERIFY2(ink.contrast >= 4.5, qPrintable(what + QStringLiteral(" %1:1").arg(ink.contrast)));
        }
        QVERIFY(kit::SaveShot(o, QStringLiteral("keys-panel.png")));
    }

    void dropDownsShowEveryItemWhole_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("speed") << "lstSpeed";
        QTest::newRow("interface") << "lstInterface";
        QTest::newRow("computer") << "lstArcadeAI";
    }
    void dropDownsShowEveryItemWhole()
    {
        QFETCH(QString, list);
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        auto* box = o->findChild<QComboBox*>(list);
        QVERIFY(box);
        box->showPopup();
        QAbstractItemView* view = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int text = view->fontMetrics().height();
        for (int i = 0; i < box->count(); ++i) {
            // The rectangle is in viewport coordinates, so lying inside the viewport means the
            // item shows without scrolling and isn't cut off.
            const QRect r = view->visualRect(box->model()->index(i, 0));
            const QString what = box->itemText(i) + QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            QVERIFY2(view->viewport()->rect().contains(r), qPrintable(what));
            // Two pixels above and below the font's height, or the same total split otherwise.
            QVERIFY2(r.height() >= text + 4, qPrintable(what));
        }
        // The list opens below its box, not over it.
        QVERIFY(view->window()->geometry().top() >= box->mapToGlobal(QPoint(0, box->height())).y() - 1);
        if (list == QLatin1String("lstSpeed"))
            QVERIFY(kit::SaveShot(view->window(), QStringLiteral("options-dropdown.png")));
        box->hidePopup();
    }

    void chooserOpensOverItsOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("options") << "options";
        QTest::newRow("lobby") << "lobby";
    }
    void chooserOpensOverItsOpener()
    {
        QFETCH(QString, opener);
        QWidget* from = nullptr;
        PictureBox* pic = nullptr;
        if (opener == QLatin1String("options")) {
            frmOptions* o = openOptions();
            from = o;
            pic = o ? o->imgYourPic : nullptr;
        } else {
            frmNetwork* l = openLobby();
            from = l;
            pic = l ? l->findChild<PictureBox*>(QStringLiteral("imgYourPic")) : nullptr;
        }
        QVERIFY(from && pic);
        // Away from the middle of the screen, where a window with no place
        // of its own would go.
        from->move(from->screen()->availableGeometry().topLeft() + QPoint(0, 10));
        // Taken after the move and before the click, since the chooser is placed against where the
        // opener stands then.
        const QPoint centre = from->frameGeometry().center();
        QTest::mouseClick(pic, Qt::LeftButton);
        auto* f = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(f && f->isVisible());
        // Centred on it, as far as the screen lets it be (a screen smaller
        // than the chooser keeps its top left corner).
        const QRect area = f->screen()->availableGeometry(), g = f->frameGeometry();
        // Expected start along one axis. On a screen of 1000 from 0, a chooser of 400 wanted
        // around 300 starts at 100; around 100 it would start at -100 and is held at 0. The larger
        // chooser is handled apart because qBound needs its lower limit not to exceed the upper
        // one. One pixel of slack covers the halving of odd sizes.
        auto placed = [](int start, int size, int want, int lo, int extent) {
            const int expected = size > extent ? lo : qBound(lo, want - size / 2, lo + extent - size);
            return qAbs(start - expected) <= 1;
        };
        QVERIFY(placed(g.left(), g.width(), centre.x(), area.left(), area.width()));
        QVERIFY(placed(g.top(), g.height(), centre.y(), area.top(), area.height()));
        // Its own frame only, with a close box that goes back.
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        // The row's name is in the file name, so the second shot doesn't overwrite the first.
        QVERIFY(kit::SaveShot(f, QStringLiteral("portraits-over-%1.png").arg(opener)));
        auto* closeBox = f->findChild<QWidget*>(QStringLiteral("cmdClose"));
        QVERIFY(closeBox && closeBox->isVisible());
        QTest::mouseClick(closeBox, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(from->isVisible());
    }

    void chooserWithoutOpenerIsCentredOnTheScreen()
    {
        QVERIFY(kit::UseProfile(inst->players));
        frmPortraits* f = frmPortraits::Open(nullptr);
        QVERIFY(f);
        const QRect area = f->screen()->availableGeometry();
        // The distance adds the offsets across and down, so one pixel of rounding in both is
        // accepted.
        QVERIFY((f->frameGeometry().center() - area.center()).manhattanLength() <= 2);
        f->hide();
    }

    void wrongPinIsSelectedForTheNextTry()
    {
        QVERIFY(kit::UseProfile(inst->players, {}, QStringLiteral("1234")));
        frmSplash* s = platform::Screens::find<frmSplash>(QStringLiteral("frmSplash"));
        QVERIFY(s);
        s->activate();
        kit::MakeActive(s);
        QTest::keyClicks(s->txtPIN, QStringLiteral("9999"));
        QTest::keyClick(s, Qt::Key_Return);
        // The wrong PIN raised exactly one message, which the kit answered and logged.
        QCOMPARE(kit::Answers::log().size(), size_t(1));
        // The wrong digits must still be there, or the typing below would prove nothing about the
        // selection.
        QCOMPARE(s->txtPIN->text(), QStringLiteral("9999"));
        QCOMPARE(s->focusWidget(), s->txtPIN);
        // The digits typed next replace the wrong PIN, and Enter tries them.
        QTest::keyClicks(s->focusWidget(), QStringLiteral("1234"));
        // Without the selection the field would read 99991234.
        QCOMPARE(s->txtPIN->text(), QStringLiteral("1234"));
        QTest::keyClick(s, Qt::Key_Return);
        // Still one entry: the second try raised no message.
        QCOMPARE(kit::Answers::log().size(), size_t(1));
        QVERIFY(Player && Player->PIN == QStringLiteral("1234"));
    }

    void laterStartWaitsForThePin()
    {
        // A start with player files: the keys typed at once are the PIN.
        QVERIFY(kit::UseProfile(inst->players, {}, QStringLiteral("42")));
        // With no player left over, the last check can pass only if the typed PIN signs one in.
        Player.reset();
        platform::Screens::clear();
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        kit::MakeActive(s);
        QCOMPARE(s->focusWidget(), s->txtPIN);
        // Typed into whatever holds the focus, without a click first, as a player would at the
        // start.
        QTest::keyClicks(s->focusWidget(), QStringLiteral("42"));
        QTest::keyClick(s, Qt::Key_Return);
        QVERIFY(kit::Answers::log().empty());
        QVERIFY(Player && Player->PIN == QStringLiteral("42"));
    }
};

KIT_SHELL_TEST_MAIN(TestShellLook)

#include "tst_shelllook.moc"
