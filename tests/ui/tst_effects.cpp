// Picture effects stepped tick by tick: the cross-fade and pulse alpha
// sequences, their start and stop rules, the release of the shared display
// state, and the two one-shot timers.
#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Screens.h"
#include "ui/Effects.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/frmGlobals.h"

#include <QtTest>
#include <memory>

namespace {
// A box filled with one opaque colour, its picture exactly as large as the widget. It is not
// shown, and the caller owns it.
std::unique_ptr<PictureBox> Box(QColor c, QSize s = QSize(20, 10))
{
    auto b = std::make_unique<PictureBox>();
    QImage img(s, QImage::Format_RGB32);
    img.fill(c);
    b->resize(s);
    b->setPicture(img);
    return b;
}

// Ticks the fade until it stops (at most limit ticks); the alphas it drew.
QList<int> RunFade(PictureBox* target, int limit)
{
    // Calls the tick handler directly instead of waiting for the timer. No events are processed in
    // the loop, so real timeouts cannot slip in between, and the list depends on the number of
    // calls and not on time.
    frmGlobals* g = frmGlobals::instance();
    QList<int> out;
    // The limit keeps a repeating fade, which does not stop by itself, from looping forever. The
    // tick that draws the last alpha must also stop the timer; stopping one tick later would add
    // that alpha to the list twice.
    while (g->tmrFade->isActive() && out.size() < limit) {
        g->tmrFade_Timer();
        out << target->BlendAlpha();
    }
    return out;
}

// Counts up or down according to the sign of step and includes the end when it is hit exactly.
// Range(100, 255, 10) would finish at 250. A step of zero is not allowed, since the loop would not
// end when from is at or above to.
QList<int> Range(int from, int to, int step)
{
    QList<int> r;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        r << v;
    return r;
}

void UsePlayer(const QString& style, bool pulse)
{
    Player = std::make_shared<clsPlayer>();
    Player->Interface_Opt = style;
    Player->LightPulse_Opt = pulse;
}

// Takes the place of the real card screen in the reload test. Q_INVOKABLE lets activate() be
// called by name through the meta-object, without the caller knowing this type.
class FakeCards : public QWidget {
    Q_OBJECT
public:
    int activations = 0;
    Q_INVOKABLE void activate() { ++activations; }
};
} // namespace

// The effects share global state: the player, the one frmGlobals instance with its timers, the
// Fade pointers and the hover pointers. The tests therefore depend on init() for a clean start,
// and step the timers by calling their handlers. Tag holds the alpha the next tick will draw, one
// step ahead of what is on the box.
class EffectsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { platform::Screens::clear(); }
    // Runs before each test function and again before each data row. ReleaseGlobals ends the fade,
    // but the card pulse timer keeps running without a card and keeps its phase, so it is stopped
    // here. Both Tags are zeroed, so no test inherits the alpha where the last one ended.
    void init()
    {
        Player.reset();
        ReleaseGlobals();
        frmGlobals* g = frmGlobals::instance();
        g->tmrCardPulse->stop();
        g->tmrCardPulse->Tag = 0;
        g->tmrFade->Tag = 0;
    }

    void timersAsDesigned()
    {
        frmGlobals* g = frmGlobals::instance();
        // 20 ms is fifty ticks a second, so a fade of 52 ticks lasts about one second. The precise
        // type matters at this rate, because Qt's default coarse timers may drift by five percent.
        QCOMPARE(g->tmrFade->interval(), 20);
        QCOMPARE(g->tmrFade->timerType(), Qt::PreciseTimer);
        QCOMPARE(g->tmrCardPulse->interval(), 20);
        QCOMPARE(g->tmrCardPulse->timerType(), Qt::PreciseTimer);
        QCOMPARE(g->tmrOff->interval(), 2500);
        QCOMPARE(g->tmrReloadCards->interval(), 100);
        QVERIFY(!g->tmrFade->isActive());
        QVERIFY(!g->tmrOff->isActive());
        QVERIFY(!g->tmrReloadCards->isActive());
        QVERIFY(g->isHidden());
    }

    void alphaBlendMixesWholePictures()
    {
        auto red = Box(Qt::red, QSize(10, 10));
        auto blue = Box(Qt::blue, QSize(20, 10));
        // The first blend makes the target fully red. The second must start again from the plain
        // blue picture: 51 of 255 is one fifth, so red is 51 and blue 204. Laid over the first
        // result, it would have stayed red. The tolerance of 2 allows for rounding.
        AlphaBlendPicture(red.get(), blue.get(), 255);
        AlphaBlendPicture(red.get(), blue.get(), 51);
        const QImage img = blue->image();
        // One blend over the plain target: 20 % red, 80 % blue.
        QVERIFY(std::abs(qRed(img.pixel(5, 5)) - 51) <= 2);
        QVERIFY(std::abs(qBlue(img.pixel(5, 5)) - 204) <= 2);
        // Outside the source's size the target is untouched.
        QCOMPARE(QColor(img.pixel(15, 5)), QColor(Qt::blue));
        // Gone boxes are ignored.
        AlphaBlendPicture(nullptr, blue.get(), 100);
        AlphaBlendPicture(red.get(), nullptr, 100);
        // Still the alpha of the last real blend, so the two calls with a null box changed
        // nothing.
        QCOMPARE(blue->BlendAlpha(), 51);
    }

    void underlayShowsThroughTheSeeThroughPixels()
    {
        // A round light: opaque in the middle, see-through in the corners.
        QImage light(20, 20, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined memory, so it must be cleared before single pixels are set.
        // The pixels set here are opaque, so their premultiplied value equals the plain colour.
        light.fill(Qt::transparent);
        light.setPixel(10, 10, qRgb(255, 0, 0));
        QImage lit(20, 20, QImage::Format_ARGB32_Premultiplied);
        lit.fill(Qt::transparent);
        lit.setPixel(10, 10, qRgb(0, 0, 255));
        QImage under(20, 20, QImage::Format_RGB32);
        under.fill(Qt::green);
        PictureBox src, box;
        src.setPicture(lit);
        box.setAutoSize(true);
        box.setPicture(light);
        box.setUnderlay(under);
        // With an opaque underlay the box paints its whole area, so Qt need not draw the parent
        // behind it. Without one the corners let the parent through, and the attribute must be off
        // again, as checked at the end.
        QVERIFY(box.testAttribute(Qt::WA_OpaquePaintEvent));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        AlphaBlendPicture(&src, &box, 255);
        // The image the box reports and the one it really paints must agree: the underlay in the
        // corners, the lit pixel in the middle.
        for (const QImage& img : {box.image(), box.grab().toImage()}) {
            QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::green));
            QCOMPARE(QColor(img.pixel(10, 10)), QColor(Qt::blue));
        }
        box.setUnderlay(QImage());
        QVERIFY(!box.testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(qAlpha(box.image().pixel(0, 0)), 0);
    }

    void hiddenBoxShowsItsLastBlendOnceShown()
    {
        auto red = Box(Qt::red, QSize(10, 10));
        auto blue = Box(Qt::blue, QSize(10, 10));
        // The other side's turn light: shown once, hidden while it waits.
        blue->show();
        QVERIFY(QTest::qWaitForWindowExposed(blue.get()));
        blue->hide();
        // All three blends happen while the box is hidden and cannot repaint. The pass through 0
        // makes sure that the last state counts when it is shown again.
        AlphaBlendPicture(red.get(), blue.get(), 255);
        AlphaBlendPicture(red.get(), blue.get(), 0);
        AlphaBlendPicture(red.get(), blue.get(), 255);
        QCOMPARE(blue->BlendAlpha(), 255);
        blue->show();
        QVERIFY(QTest::qWaitForWindowExposed(blue.get()));
        QCOMPARE(QColor(blue->grab().toImage().pixel(5, 5)), QColor(Qt::red));
        // A second blend without clearing lays over the first.
        AlphaBlendPicture(blue.get(), red.get(), 255);
        blue->hide();
        // blend() adds to what the box already shows. The box is red by now, so half of red over
        // red stays red. Starting from its plain blue picture would give about half red and half
        // blue.
        blue->blend(red->image(), 128);
        QCOMPARE(QColor(blue->image().pixel(5, 5)), QColor(Qt::red));
    }

    void oneShotFadeClimbsAndStops()
    {
        auto src = Box(Qt::white), dst = Box(Qt::black);
        StartFade(src.get(), dst.get(), 0, 255, 5);
        QVERIFY(frmGlobals::instance()->tmrFade->isActive());
        QCOMPARE(RunFade(dst.get(), 100), Range(0, 255, 5)); // 52 ticks
        QVERIFY(!frmGlobals::instance()->tmrFade->isActive());
        // After drawing 255 the tick adds 5 and finds 260 beyond the end, which stops the timer.
        // Tag keeps that value until something resets it.
        QCOMPARE(frmGlobals::instance()->tmrFade->Tag, 260);
    }

    void oneShotFadeStopsBelowItsEnd()
    {
        auto src = Box(Qt::white), dst = Box(Qt::black);
        StartFade(src.get(), dst.get(), 0, 100, 30);
        // The last step is not clamped to the end: 90 plus 30 is 120, above 100, so the fade stops
        // with the target at 90.
        QCOMPARE(RunFade(dst.get(), 100), (QList<int>{0, 30, 60, 90}));
    }

    void repeatingFadeOfTheTurnLights()
    {
        auto s1 = Box(Qt::yellow), t1 = Box(Qt::black), s2 = Box(Qt::green), t2 = Box(Qt::black);
        StartFadeRepeat(s1.get(), t1.get(), 100, 255, 10, s2.get(), t2.get());
        QList<int> a1, a2;
        frmGlobals* g = frmGlobals::instance();
        // The first climb takes 26 ticks, 0 to 250 in tens. A full cycle takes 32: sixteen falling
        // from 255 to 105 and sixteen rising from 100 to 250.
        for (int i = 0; i < 26 + 32 * 2; ++i) {
            g->tmrFade_Timer();
            a1 << t1->BlendAlpha();
            a2 << t2->BlendAlpha();
        }
        // At either end the alpha is set to the limit instead of stepping past it: 250 plus 10 is
        // over 255, so 255 follows; 105 less 10 is under 100, so 100 follows. The lower limit
        // applies to the cycle, while the first climb starts at 0.
        const QList<int> cycle = Range(255, 105, -10) + Range(100, 250, 10);
        QCOMPARE(cycle.size(), 32);
        QCOMPARE(a1, Range(0, 250, 10) + cycle + cycle);
        QCOMPARE(a2, a1);
        QVERIFY(g->tmrFade->isActive());
        StopFade();
        QVERIFY(!g->tmrFade->isActive());
        QVERIFY(FadeSource.isNull() && FadeTarget.isNull() && FadeSource2.isNull() && FadeTarget2.isNull());
    }

    void repeatingFadeWithOnePair()
    {
        auto s1 = Box(Qt::yellow), t1 = Box(Qt::black), untouched = Box(Qt::black);
        StartFadeRepeat(s1.get(), t1.get(), 100, 255, 10);
        QVERIFY(FadeSource2.isNull());
        for (int i = 0; i < 40; ++i)
            frmGlobals::instance()->tmrFade_Timer();
        // -1 is the alpha of a box that has not been blended onto.
        QCOMPARE(untouched->BlendAlpha(), -1);
        QCOMPARE(t1->BlendAlpha(), 125); // 0..250, 255..125
    }

    void newFadeReplacesTheRunningOne()
    {
        auto s1 = Box(Qt::yellow), t1 = Box(Qt::black), s2 = Box(Qt::green), t2 = Box(Qt::black);
        StartFadeRepeat(s1.get(), t1.get(), 100, 255, 10, s2.get(), t2.get());
        for (int i = 0; i < 5; ++i)
            frmGlobals::instance()->tmrFade_Timer();
        // There is one timer and one set of Fade pointers, so a new fade takes over completely: it
        // drops the second pair and the repeat flag and starts from its own first alpha.
        StartFade(s2.get(), t2.get(), 0, 20, 10);
        QVERIFY(FadeSource2.isNull());
        QVERIFY(!FadeRepeat);
        QCOMPARE(RunFade(t2.get(), 10), (QList<int>{0, 10, 20}));
        // The replaced target is not put back. Five ticks drew 0, 10, 20, 30 and 40, and it stays
        // at 40.
        QCOMPARE(t1->BlendAlpha(), 40);
    }

    void fadeOntoAGoneBoxIsIgnored()
    {
        auto src = Box(Qt::white);
        auto dst = Box(Qt::black);
        StartFadeRepeat(src.get(), dst.get(), 100, 255, 10);
        // The fade does not own its boxes. Deleting one must clear the guarded pointer, and the
        // next tick skips the drawing but still moves Tag on from 0 to 10.
        dst.reset();
        frmGlobals::instance()->tmrFade_Timer();
        QCOMPARE(frmGlobals::instance()->tmrFade->Tag, 10);
    }

    void pulseSequence()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        ctlCard card;
        card.setStyle(QStringLiteral("Q2"));
        card.setCard(QStringLiteral("ps3"));
        PulseCard(&card);
        frmGlobals* g = frmGlobals::instance();
        QCOMPARE(HoverCard.data(), &card);
        QVERIFY(g->tmrCardPulse->isActive());
        QList<int> alphas;
        // Eleven ticks climb from 0 to 200 in twenties. Each cycle of 18 then falls from 180 to 20
        // and rises from 40 to 200, so after the start the glow no longer reaches 0.
        for (int i = 0; i < 11 + 18 * 2; ++i) {
            g->tmrCardPulse_Timer();
            alphas << card.OverlayAlpha();
        }
        const QList<int> cycle = Range(180, 20, -20) + Range(40, 200, 20);
        QCOMPARE(cycle.size(), 18);
        QCOMPARE(alphas, Range(0, 200, 20) + cycle + cycle);
    }

    void pulseOnlyInStyleQ2WithTheOption_data()
    {
        QTest::addColumn<bool>("player");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("pulses");
        QTest::newRow("Q2, on") << true << "Q2" << true << true;
        QTest::newRow("Q2, off") << true << "Q2" << false << false;
        QTest::newRow("Q1, on") << true << "Q1" << true << false;
        // Without a player the option column has no effect, because UsePlayer is skipped and
        // init() has already cleared Player.
        QTest::newRow("no player") << false << "" << true << false;
    }
    void pulseOnlyInStyleQ2WithTheOption()
    {
        QFETCH(bool, player);
        QFETCH(QString, style);
        QFETCH(bool, option);
        QFETCH(bool, pulses);
        if (player)
            UsePlayer(style, option);
        // The card gets no style of its own, so the outcome depends on the player's settings
        // alone.
        ctlCard card;
        PulseCard(&card);
        QCOMPARE(HoverCard.data() == &card, pulses);
        QCOMPARE(frmGlobals::instance()->tmrCardPulse->isActive(), pulses);
    }

    void hoveringTheSameCardKeepsItsPhase()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        ctlCard card;
        card.setStyle(QStringLiteral("Q2"));
        card.setCard(QStringLiteral("no4"));
        frmGlobals* g = frmGlobals::instance();
        PulseCard(&card);
        for (int i = 0; i < 4; ++i)
            g->tmrCardPulse_Timer();
        // A second call for the card already hovered must not restart the glow. Four ticks drew 0,
        // 20, 40 and 60, so 80 is still due next.
        PulseCard(&card);
        QCOMPARE(g->tmrCardPulse->Tag, 80);
        QCOMPARE(card.OverlayAlpha(), 60);
    }

    void movingToAnotherCardCarriesThePhase()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        ctlCard a, b;
        for (ctlCard* c : {&a, &b}) {
            c->setStyle(QStringLiteral("Q2"));
            c->setCard(QStringLiteral("ms2"));
        }
        frmGlobals* g = frmGlobals::instance();
        PulseCard(&a);
        for (int i = 0; i < 3; ++i)
            g->tmrCardPulse_Timer();
        QCOMPARE(a.OverlayAlpha(), 40);
        // The old card loses its glow at once, while the phase stays in the shared timer: the
        // first card stopped at 40, so the second one starts at 60 and not at 0.
        PulseCard(&b);
        QCOMPARE(HoverCard.data(), &b);
        QCOMPARE(a.OverlayAlpha(), 0); // plain face again
        g->tmrCardPulse_Timer();
        QCOMPARE(b.OverlayAlpha(), 60);
    }

    void stopPulseLeavesADisabledCardAsDrawn()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        ctlCard card;
        card.setStyle(QStringLiteral("Q2"));
        card.setCard(QStringLiteral("ps1"));
        frmGlobals* g = frmGlobals::instance();
        PulseCard(&card);
        g->tmrCardPulse_Timer();
        g->tmrCardPulse_Timer();
        // Disabling does not hold back the running pulse: the third tick still draws 40. It
        // matters in StopPulse, which clears the glow of an enabled card but leaves a disabled one
        // as it is.
        card.setEnabled(false);
        g->tmrCardPulse_Timer();
        QCOMPARE(card.OverlayAlpha(), 40);
        StopPulse();
        QVERIFY(HoverCard.isNull());
        QCOMPARE(card.OverlayAlpha(), 40);
        // The timer idles without a card and keeps its phase.
        QVERIFY(g->tmrCardPulse->isActive());
        // Three ticks have moved Tag to 60, and a tick without a card leaves it there. The fade
        // differs here, as its Tag advances even when the target is gone.
        g->tmrCardPulse_Timer();
        QCOMPARE(g->tmrCardPulse->Tag, 60);
    }

    void releaseGlobalsEndsEffectsAndForgets()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        auto src = Box(Qt::white), dst = Box(Qt::black);
        StartFadeRepeat(src.get(), dst.get(), 100, 255, 10);
        ctlCard card;
        card.setStyle(QStringLiteral("Q2"));
        card.setCard(QStringLiteral("ps1"));
        PulseCard(&card);
        // Two ticks bring the glow to 20, so the 0 expected after the release proves that it was
        // cleared.
        frmGlobals::instance()->tmrCardPulse_Timer();
        frmGlobals::instance()->tmrCardPulse_Timer();
        ctlButton button;
        HoverButton = &button;
        ReleaseGlobals();
        QVERIFY(!frmGlobals::instance()->tmrFade->isActive());
        QVERIFY(FadeSource.isNull() && FadeTarget.isNull());
        QVERIFY(HoverCard.isNull());
        QVERIFY(HoverButton.isNull());
        QCOMPARE(card.OverlayAlpha(), 0);
    }

    void deletedCardIsForgotten()
    {
        UsePlayer(QStringLiteral("Q2"), true);
        auto card = std::make_unique<ctlCard>();
        PulseCard(card.get());
        // The hover pointer must become null by itself when the card is deleted. The tick and
        // StopPulse that follow have no result to compare; they must simply cope with having no
        // card.
        card.reset();
        QVERIFY(HoverCard.isNull());
        frmGlobals::instance()->tmrCardPulse_Timer();
        StopPulse();
    }

    void offTimerEndsTheProgram()
    {
        int ended = 0;
        // The handler takes the place of ending the program, so the test can count the call. It
        // captures a local variable by reference and must be removed before the function returns.
        SetProgramEndHandler([&] { ++ended; });
        frmGlobals* g = frmGlobals::instance();
        g->tmrOff->start();
        // Calling the handler directly saves the wait of 2.5 seconds. The timer was started first
        // to show that the handler stops it, so the program is ended once.
        g->tmrOff_Timer();
        QCOMPARE(ended, 1);
        QVERIFY(!g->tmrOff->isActive());
        SetProgramEndHandler(nullptr);
    }

    void reloadTimerShowsTheCardScreen()
    {
        FakeCards* made = nullptr;
        // The factory is registered under the name the reload timer asks for, and notes the widget
        // it makes so that the test can look at it.
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [&] { return made = new FakeCards; });
        frmGlobals* g = frmGlobals::instance();
        g->tmrReloadCards->start();
        g->tmrReloadCards_Timer();
        QVERIFY(!g->tmrReloadCards->isActive());
        QVERIFY(made);
        QVERIFY(made->isVisible());
        // Polled, because the activation may arrive through the event loop after the screen is
        // shown.
        QTRY_COMPARE(made->activations, 1);
        platform::Screens::unload(QStringLiteral("frmCards"));
    }
};

QTEST_MAIN(EffectsTest)
#include "tst_effects.moc"
