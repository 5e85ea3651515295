// The skinned button driven by real mouse input: state colours per style,
// hover hand-over with its sound, the click order, and the property set.
#include "data/clsPlayer.h"
#include "ui/ControlEnv.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/MouseDrive.h"
#include "ui/SoundSpy.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// Points at the one spy that initTestCase() creates. The two helpers below dereference it
// unchecked, so they may run only after that slot has set it.
SoundSpy* spy = nullptr;
QStringList sounds() { return spy->played(); }
int count(const QString& name) { return spy->count(name); }
} // namespace

namespace {
// The box of the caption's pixels on the drawn button: everything inside the
// outline that differs clearly from the button's own fill.
QRect CaptionInk(QWidget* button)
{
    // Format_RGB32 gives each pixel a plain opaque QRgb value, so equal colours hash to the same
    // key in the count below.
    const QImage img = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    // The two-pixel margin keeps the outline out of both the count and the later search.
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            ++counts[img.pixel(x, y)];
    // The most frequent colour is taken as the fill, which holds as long as the plain ground
    // covers more pixels than any single caption colour.
    QRgb fill = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            fill = it.key();
        }
    // Starts as a null rectangle. Uniting it with the first ink pixel yields just that pixel, and
    // if no pixel qualifies it stays empty, which the caller checks with isEmpty().
    QRect box;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            const QRgb c = img.pixel(x, y);
            // Sum of the three channel differences, 0 to 765. A pixel 30 away in every channel
            // gives 90 and still counts as fill; one step more in any channel makes it ink. This
            // drops the faint edge of the anti-aliasing.
            const int d = std::abs(qRed(c) - qRed(fill)) + std::abs(qGreen(c) - qGreen(fill))
                + std::abs(qBlue(c) - qBlue(fill));
            if (d > 90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}
} // namespace

// Drives two real buttons on a shown host window. Qt Test calls init() and cleanup() around every
// test function and every data row, so each row starts with fresh buttons, no player, the pointer
// on bare host and an empty sound list. Button a covers x 20 to 139 and b covers 200 to 319, both
// at y 20 to 43, so a point such as (100, 150) hits neither.
class ButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    // Both buttons are children of the host and are deleted with it; these pointers are only valid
    // between init() and cleanup().
    ctlButton* a = nullptr;
    ctlButton* b = nullptr;

private slots:
    void initTestCase()
    {
        // Static, so that the sound layer is started once and the spy outlives every test function
        // that uses it through the pointer. If the sounds did not load, the failure here makes Qt
        // Test skip all the test functions.
        static SoundSpy s;
        spy = &s;
        QVERIFY(spy->ready());
    }
    void init()
    {
        // A row that made a muted player would otherwise silence the hover sound in the next one.
        Player.reset();
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        a = new ctlButton(host.get());
        a->setGeometry(20, 20, 120, 24);
        a->setCaption(QStringLiteral("first"));
        b = new ctlButton(host.get());
        b->setGeometry(200, 20, 120, 24);
        b->setCaption(QStringLiteral("second"));
        QVERIFY(drive::showHost(host.get()));
        // Parks the pointer on bare host, since the previous test may have left it where a button
        // now stands. Only then are the hovered button and the sound list cleared, so nothing
        // raised during the set-up is counted.
        drive::move(host.get(), QPoint(5, 150));
        HoverButton = nullptr;
        spy->clear();
    }
    void cleanup() { host.reset(); }

    void styleColours_data()
    {
        // The values streamed into a row must match the column types exactly, hence the u suffix
        // on the colour literals.
        QTest::addColumn<QString>("style");
        QTest::addColumn<quint32>("normal");
        QTest::addColumn<quint32>("hover");
        QTest::addColumn<quint32>("pressed");
        QTest::addColumn<quint32>("disabled");
        QTest::newRow("Q1") << "Q1" << 0xFBA900u << 0x00FFFFu << 0x0000FFu << ctlButton::DisabledColor;
        // The "Q2" styles: a brass caption that reads on their dark plates,
        // and a dim bronze while disabled.
        QTest::newRow("Q2") << "Q2" << 0x4090C0u << 0xA0B4B4u << 0xFFFFFFu << 0x2A4A5Cu;
        // Hover and pressed trade places against "Q2": here hover is 0xFFFFFF and pressed is
        // 0xA0B4B4.
        QTest::newRow("Q2_Menu") << "Q2_Menu" << 0x8CB21Au << 0xFFFFFFu << 0xA0B4B4u << 0x2A4A5Cu;
        // An unknown name keeps the colours of the style before it.
        QTest::newRow("unknown after Q2") << "Q2|Fancy" << 0x4090C0u << 0xA0B4B4u << 0xFFFFFFu << 0x2A4A5Cu;
        QTest::newRow("unknown after Q1") << "Q1|Fancy" << 0xFBA900u << 0x00FFFFu << 0x0000FFu
                                          << ctlButton::DisabledColor;
    }
    void styleColours()
    {
        QFETCH(QString, style);
        QFETCH(quint32, normal);
        QFETCH(quint32, hover);
        QFETCH(quint32, pressed);
        QFETCH(quint32, disabled);
        // Styles are applied from left to right: "Q2|Fancy" sets Q2 and then Fancy. The name reads
        // back as "Fancy" while the colours stay those of Q2.
        for (const QString& s : style.split(u'|'))
            a->setColor_Style(s);
        QCOMPARE(a->Color_Style(), style.split(u'|').last());
        QCOMPARE(a->ForeColor(), normal);
        QCOMPARE(a->shpButton->BorderColor(), normal);
        // The steps build on each other: the pointer must be over the button for the press, and
        // the press must come before the release.
        drive::move(a);
        QCOMPARE(a->ForeColor(), hover);
        QCOMPARE(a->lblButton->ForeColor(), hover);
        drive::press(a);
        QCOMPARE(a->ForeColor(), pressed);
        QCOMPARE(a->shpButton->BorderColor(), pressed);
        drive::release(a);
        // The release completed a click, and a click disables the button. No handler is connected
        // here to enable it again, so the disabled colour shows.
        QCOMPARE(a->ForeColor(), disabled);
        QCOMPARE(a->shpButton->BorderColor(), disabled);
        QCOMPARE(a->DisabledColour(), disabled);
        a->setEnabled(true);
        // Enabling returns to the normal colour, not the hover colour, although the pointer still
        // rests on the button.
        QCOMPARE(a->ForeColor(), normal);
    }

    void hoverMovesFromButtonToButton()
    {
        drive::move(a, QPoint(10, 10));
        QCOMPARE(HoverButton.data(), a);
        QCOMPARE(a->ForeColor(), a->HoverColor());
        QCOMPARE(count("hover"), 1);
        // Moving within the hovered button is silent.
        drive::move(a, QPoint(60, 12));
        drive::move(a, QPoint(100, 8));
        QCOMPARE(count("hover"), 1);
        spy->clear();
        // Entering b has to release a as well: one sound for the hand-over, and a back in its
        // normal colour.
        drive::move(b, QPoint(10, 10));
        QCOMPARE(sounds(), QStringList{QStringLiteral("hover")});
        QCOMPARE(a->ForeColor(), a->NormalColor());
        QCOMPARE(b->ForeColor(), b->HoverColor());
        QCOMPARE(HoverButton.data(), b);
    }

    void hoverRaisesMouseMove()
    {
        QSignalSpy moves(a, &ctlButton::MouseMove);
        drive::move(a, QPoint(10, 10));
        drive::move(a, QPoint(20, 10));
        // The move that enters the button counts like the one inside it, so two moves give two
        // signals.
        QCOMPARE(moves.count(), 2);
    }

    void hoverSoundFollowsTheMuteOption_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<int>("sounds");
        // The mute value has no effect in this row, because no player is created to hold it.
        QTest::newRow("no player (start screen)") << false << true << 1;
        QTest::newRow("player, not muted") << true << false << 1;
        QTest::newRow("player, muted") << true << true << 0;
    }
    void hoverSoundFollowsTheMuteOption()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, mute);
        // This local hides the helper sounds() inside the function, so the check below goes
        // through count().
        QFETCH(int, sounds);
        if (loaded) {
            Player = std::make_shared<clsPlayer>();
            Player->Mute_Highlight_Opt = mute;
        }
        drive::move(a);
        // Muting affects the sound alone; the colour changes in every row.
        QCOMPARE(a->ForeColor(), a->HoverColor());
        QCOMPARE(count("hover"), sounds);
    }

    void pressThenReleaseInsideClicksOnce()
    {
        QStringList seenAtClick;
        bool enabledAtClick = true;
        // Records the state at the moment of the signal, since checks made after the release could
        // not tell the order. The lambda refers to locals, which works because no click follows
        // before cleanup() deletes the button.
        connect(a, &ctlButton::Click, this, [&] {
            seenAtClick = sounds();
            enabledAtClick = a->Enabled();
        });
        QSignalSpy clicks(a, &ctlButton::Click);
        drive::move(a);
        drive::press(a);
        QCOMPARE(clicks.count(), 0);
        drive::release(a);
        QCOMPARE(clicks.count(), 1);
        // Disabled and the sound played before the screen heard the click.
        QVERIFY(!enabledAtClick);
        // The list also holds the earlier "hover", so only its last entry is compared.
        QCOMPARE(seenAtClick.last(), QStringLiteral("click"));
        QVERIFY(!a->Enabled());
        QCOMPARE(a->ForeColor(), ctlButton::DisabledColor);
        // A second click before the screen enables it again does nothing.
        drive::click(a);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(count("click"), 1);
    }

    void releaseOutsideDoesNotClick()
    {
        QSignalSpy clicks(a, &ctlButton::Click);
        drive::move(a);
        drive::press(a);
        QCOMPARE(a->ForeColor(), a->PressedColor());
        // Qt keeps sending mouse events to the widget that took the press, so a still receives
        // this release although it happens at (100, 150), outside its area.
        drive::move(host.get(), QPoint(100, 150));
        drive::release(host.get(), QPoint(100, 150));
        QCOMPARE(clicks.count(), 0);
        QVERIFY(a->Enabled());
        QCOMPARE(a->ForeColor(), a->NormalColor());
        QCOMPARE(count("click"), 0);
    }

    void rightButtonDoesNotClick()
    {
        QSignalSpy clicks(a, &ctlButton::Click);
        drive::press(a, Qt::RightButton);
        // Any button shows the pressed colour, but only a left release inside counts as a click.
        QCOMPARE(a->ForeColor(), a->PressedColor());
        drive::release(a, Qt::RightButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(a->ForeColor(), a->NormalColor());
    }

    void doubleClickAfterReenableClicksOnce()
    {
        QSignalSpy clicks(a, &ctlButton::Click);
        // The screen takes the click and makes the button usable again at once.
        connect(a, &ctlButton::Click, this, [this] { a->setEnabled(true); });
        // A double click delivers two presses and two releases. The handler has enabled the button
        // again by the second pair, so the disabled state cannot be what stops a second click.
        drive::dclick(a);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(count("click"), 1);
        QVERIFY(a->Enabled());
        // A later single click is a click again.
        drive::click(a);
        QCOMPARE(clicks.count(), 2);
    }

    void disabledKeepsItsGrey_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("caption") << "caption";
        QTest::newRow("Q2_Menu") << "Q2_Menu";
        QTest::newRow("Q2") << "Q2";
        QTest::newRow("label offset") << "offset";
        QTest::newRow("font") << "font";
        QTest::newRow("resize") << "resize";
        QTest::newRow("unColor") << "uncolor";
    }
    void disabledKeepsItsGrey()
    {
        QFETCH(QString, change);
        // Disabled first, then changed, so that each setter runs on a button that is already dim
        // and must not repaint it in its normal colour.
        a->setEnabled(false);
        // The two style rows match none of the names and reach the last branch, where the row's
        // text is itself the style name.
        if (change == u"caption")
            a->setCaption(QStringLiteral("changed"));
        else if (change == u"offset")
            a->setLabelOffset(2);
        else if (change == u"font")
            a->setCaptionFont(ctlenv::Face(QStringLiteral("BankGothic Lt BT"), 14));
        else if (change == u"resize")
            a->resize(150, 30);
        else if (change == u"uncolor")
            a->unColor();
        else
            a->setColor_Style(change);
        // The "Q2" styles dim to their own bronze, the others stay grey.
        const quint32 off = change.startsWith(u"Q2") ? 0x2A4A5Cu : ctlButton::DisabledColor;
        QCOMPARE(a->ForeColor(), off);
        QCOMPARE(a->shpButton->BorderColor(), off);
        // Mouse input over a disabled button changes nothing.
        drive::move(a);
        drive::click(a);
        QCOMPARE(a->ForeColor(), off);
        QVERIFY(sounds().isEmpty());
        a->setEnabled(true);
        // Compared with NormalColor() rather than a literal, because the style rows have changed
        // what normal is.
        QCOMPARE(a->ForeColor(), a->NormalColor());
    }

    void clickSoundIsLowerCasedByTheFirstClick()
    {
        a->setClick_Sound(QStringLiteral("Click"));
        QCOMPARE(a->Click_Sound(), QStringLiteral("Click"));
        drive::click(a);
        // The setter keeps the spelling it is given; the click is what rewrites the stored name.
        QCOMPARE(a->Click_Sound(), QStringLiteral("click"));
        QCOMPARE(count("click"), 1);
    }

    void containerUnColorsAndReleaseForgets()
    {
        drive::move(a);
        QCOMPARE(HoverButton.data(), a);
        HoverButton->unColor();
        QCOMPARE(a->ForeColor(), a->NormalColor());
        // Back in: hovered again, with its sound.
        spy->clear();
        // The pointer has not left the button, yet this move counts as a new hover. unColor() must
        // therefore end the hovered state and not just restore the colour.
        drive::move(a, QPoint(30, 5));
        QCOMPARE(count("hover"), 1);
        ReleaseDisplayGlobals();
        QVERIFY(HoverButton.isNull());
        // Deleting a child removes it from its parent, so the host will not delete it a second
        // time in cleanup().
        delete b;
        b = nullptr;
        drive::move(a, QPoint(31, 5));
        QCOMPARE(HoverButton.data(), a);
    }

    void captionIsCentredWithItsOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
    }
    // Measured on the drawn button: the caption's ink sits in the middle
    // across, and the offset moves it down by exactly that many pixels.
    void captionIsCentredWithItsOffset()
    {
        QFETCH(int, offset);
        // An odd width and height put the true middle on half pixels, 68.5 and 9.5, which is why
        // the checks below allow a tolerance.
        a->setGeometry(10, 10, 137, 19);
        a->setLabelOffset(0);
        const QRect base = CaptionInk(a);
        a->setLabelOffset(quint8(offset));
        const QRect ink = CaptionInk(a);
        QVERIFY(!ink.isEmpty());
        // right() is the last column inside the box, so one is added to get the centre: ink from
        // 40 to 96 gives (40 + 96 + 1) / 2 = 68.5, exactly the middle.
        QVERIFY2(std::abs((ink.left() + ink.right() + 1) / 2.0 - 137 / 2.0) <= 1.0,
                 qPrintable(QStringLiteral("ink %1..%2").arg(ink.left()).arg(ink.right())));
        QCOMPARE(ink.top(), base.top() + offset);
        // An equal size shows that the shifted caption was moved whole and not cut off at the
        // lower edge.
        QCOMPARE(ink.size(), base.size());
        // Without an offset the caption stands in the middle, give or take
        // the pixel the layout rounds away.
        QVERIFY2(std::abs((base.top() + base.bottom() + 1) / 2.0 - 19 / 2.0) <= 2.5,
                 qPrintable(QStringLiteral("ink %1..%2").arg(base.top()).arg(base.bottom())));
        // The offset applies to the caption alone; the outline still fills the button.
        QCOMPARE(a->shpButton->geometry(), QRect(0, 0, 137, 19));
    }

    void propertySetReadsAnyCase()
    {
        PropertyBag bag{{QStringLiteral("CAPTION"), QStringLiteral("view deck")},
                        {QStringLiteral("click_sound"), QStringLiteral("buy")},
                        {QStringLiteral("COLOR_STYLE"), QStringLiteral("Q2_Menu")},
                        {QStringLiteral("Enabled"), false},
                        {QStringLiteral("labeloffset"), 3}};
        ctlButton c;
        c.ReadProperties(bag);
        QCOMPARE(c.Caption(), QStringLiteral("view deck"));
        QCOMPARE(c.Click_Sound(), QStringLiteral("buy"));
        QCOMPARE(c.Color_Style(), QStringLiteral("Q2_Menu"));
        QCOMPARE(c.NormalColor(), 0x8CB21Au);
        QVERIFY(!c.Enabled());
        // Disabled and "Q2_Menu" come from the same bag, and the result must be that style's dim
        // colour, not the default grey.
        QCOMPARE(c.ForeColor(), 0x2A4A5Cu);
        QCOMPARE(int(c.LabelOffset()), 3);

        PropertyBag out;
        c.WriteProperties(out);
        // The keys come out in the control's own spelling, not in that of the bag it read. The
        // extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(out.keys(), (QStringList{"caption", "Click_Sound", "Color_Style", "enabled", "font", "LabelOffset"}));
        ctlButton d;
        d.ReadProperties(out);
        QCOMPARE(d.Caption(), c.Caption());
        QCOMPARE(d.Color_Style(), c.Color_Style());
        QCOMPARE(d.Enabled(), false);
        QCOMPARE(d.Font(), c.Font());
    }

    void propertySetDefaultsAndSkips()
    {
        ctlButton c;
        // "perhaps" is no truth value and "-4" does not fit an unsigned offset; each leaves its
        // property at the default.
        c.ReadProperties(PropertyBag{{QStringLiteral("enabled"), QStringLiteral("perhaps")},
                                     {QStringLiteral("labeloffset"), QStringLiteral("-4")}});
        // Missing keys take their defaults; values that cannot apply are skipped.
        QCOMPARE(c.Caption(), QString());
        QCOMPARE(c.Click_Sound(), QStringLiteral("click"));
        QCOMPARE(c.Color_Style(), QStringLiteral("Q1"));
        QVERIFY(c.Enabled());
        QCOMPARE(int(c.LabelOffset()), 0);
        PropertyBag out;
        c.WriteProperties(out);
        // Defaults are not stored.
        QVERIFY(!out.contains(QStringLiteral("caption")));
        QVERIFY(!out.contains(QStringLiteral("color_style")));
        QVERIFY(!out.contains(QStringLiteral("enabled")));
        // The exception: the click sound is written even when it holds its default "click".
        QVERIFY(out.contains(QStringLiteral("click_sound")));
    }

    void identitiesDiffer()
    {
        QVERIFY(a->buttonID() != b->buttonID());
        // Ids are fractions from 0 up to, but not including, 1.
        QVERIFY(a->buttonID() >= 0 && a->buttonID() < 1);
    }
};

QTEST_MAIN(ButtonTest)
#include "tst_button.moc"
