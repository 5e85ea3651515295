/*
 * Exercises the platform layer through its public functions: code page conversion, scripted
 * dialogs, pauses, the screen registry, the tick counter and the random source. The slots run one
 * after another in one process, so a test that sets a dialog responder, a tick offset or a random
 * source puts it back for those that follow. The registry tests open forms whose slots append to
 * one shared event list. They then drive the event loop and compare the list, the shared display
 * pointer and the lifetime of each form.
 */
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/Screens.h"

#include <QElapsedTimer>
#include <cmath>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {
// Display state shared by screens, released by every screen's unload.
QPointer<QWidget> g_shared;
QStringList g_events;

// Nothing here calls the two slots directly, so an entry in g_events shows that the registry
// reached them. The form never sets its own objectName either, so "frmA activate" also proves that
// the screen carries its registered name.
class OrderForm : public QWidget {
    Q_OBJECT
public slots:
    void activate()
    {
        g_events << objectName() + QStringLiteral(" activate");
        g_shared = this;
    }
    void Form_Unload()
    {
        g_events << objectName() + QStringLiteral(" unload");
        // Clears the pointer whoever set it. If B activated before A unloaded, this line would
        // wipe out what B had just stored, so the order of the two matters.
        g_shared = nullptr;
    }
};
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void cp1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Vantar 20") << QStringLiteral("Vantar 20");
        QTest::newRow("double dagger") << QByteArray("\x87") << QString(QChar(0x2021));
        // 0x80 is the euro sign in this code page, while 0xE9 and 0xFF keep their Latin-1 values,
        // so a plain Latin-1 conversion would fail on the first byte.
        QTest::newRow("euro and latin") << QByteArray("\x80\xe9\xff") << QString::fromUtf8("€éÿ");
    }
    void cp1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(platform::FromCp1252(bytes), text);
        QCOMPARE(platform::ToCp1252(text), bytes);
    }
    // One character without a place in the code page becomes one question mark, and its neighbours
    // keep their positions.
    void cp1252Unencodable() { QCOMPARE(platform::ToCp1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b")); }

    void dialogsAreScriptedAndLogged()
    {
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::Yes);
        auto a = platform::MsgBox("Forfeit?", platform::Buttons::YesNo, platform::Icon::Question,
                                  "Ostravel: Forfeit Match");
        QCOMPARE(a, platform::Answer::Yes);
        QCOMPARE(platform::InputBox("Port?", "Ostravel: Change Port", "6000"), QStringLiteral("6000"));
        // Message boxes and input boxes share one log in call order, so entry 0 is the forfeit
        // question.
        QCOMPARE(platform::Dialogs::log().size(), size_t(2));
        QCOMPARE(platform::Dialogs::log()[0].title, QStringLiteral("Ostravel: Forfeit Match"));
        QCOMPARE(platform::Dialogs::log()[0].icon, platform::Icon::Question);
        platform::Dialogs::setResponder(nullptr);
    }

    void pauseRunsEventsWithoutSpinning()
    {
        bool fired = false;
        // Due after 10 ms, inside the 60 ms pause, so it can fire only if Pause runs an event
        // loop.
        QTimer::singleShot(10, [&] { fired = true; });
        QElapsedTimer t;
        t.start();
        platform::Pause(60);
        QVERIFY(fired);
        QVERIFY(t.elapsed() >= 55);
        QCOMPARE(platform::NestedDepth(), 0);
    }

    void waitUntilStopsOnPredicateAndTimeout()
    {
        int n = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++n; });
        tick.start(5);
        // Three ticks of 5 ms are reached after about 15 ms, far from the 2000 ms limit. The
        // second call has a predicate that stays false, so only its timeout can end it.
        QVERIFY(platform::WaitUntil([&] { return n >= 3; }, 2000));
        QVERIFY(!platform::WaitUntil([] { return false; }, 30));
    }

    void unloadIsDeferredWhileNested()
    {
        platform::Screens::registerFactory("frmTest", [] { return new QWidget; });
        QPointer<QWidget> w = platform::Screens::show("frmTest");
        QVERIFY(w);
        QCOMPARE(platform::Screens::load("frmTest"), w.data());
        // Fires inside the pause below, so the unload happens while an event loop is nested.
        QTimer::singleShot(5, [&] { platform::Screens::unload("frmTest"); });
        platform::Pause(40);
        // Unloaded at once but not yet deleted while a pause ran.
        QVERIFY(platform::Screens::isUnloaded(w.data()));
        QVERIFY(!platform::Screens::find("frmTest"));
        QTRY_VERIFY(w.isNull());
        QVERIFY(!platform::Screens::show("frmNothing"));
    }

    void openActivatesAfterTheOpenerUnloads()
    {
        platform::Screens::registerFactory("frmA", [] { return new OrderForm; });
        platform::Screens::registerFactory("frmB", [] { return new OrderForm; });
        g_events.clear();
        QPointer<QWidget> a = platform::Screens::open("frmA");
        // Activation is queued as a meta call; this delivers it without running timers or other
        // events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(g_shared.data(), a.data());

        // The handler of A opens B, then unloads A, as every way out does.
        QPointer<QWidget> b = platform::Screens::open("frmB");
        QVERIFY(b && b->isVisible());
        platform::Screens::unload(a.data());
        // B was opened before A unloaded, yet its activation is still queued, so the list holds
        // A's two entries alone.
        QCOMPARE(g_events, (QStringList {"frmA activate", "frmA unload"}));
        QTRY_COMPARE(g_shared.data(), b.data());
        QCOMPARE(g_events.last(), QStringLiteral("frmB activate"));

        // A new visit of a loaded name is a new instance; the old one unloads.
        QPointer<QWidget> b2 = platform::Screens::open("frmB");
        QVERIFY(b2 && b2 != b);
        QVERIFY(platform::Screens::isUnloaded(b));
        QCOMPARE(platform::Screens::find("frmB"), b2.data());
        QTRY_COMPARE(g_shared.data(), b2.data());

        // An activation still queued when its screen unloads never runs.
        QPointer<QWidget> a2 = platform::Screens::open("frmA");
        platform::Screens::unload(a2.data());
        g_events.clear();
        // Waiting for the deletion runs the event loop, which gives a wrongly surviving activation
        // its chance to run before the check below.
        QTRY_VERIFY(a2.isNull());
        QVERIFY(!g_events.contains(QStringLiteral("frmA activate")));
        platform::Screens::clear();
    }

    void clearUnloadsAndDeletesEveryLiveScreen()
    {
        // Enough screens that the registry's own order cannot hide one
        // being passed over while the others leave.
        std::vector<QPointer<QWidget>> shown;
        g_events.clear();
        for (int i = 0; i < 64; ++i) {
            const QString name = QStringLiteral("frmMany%1").arg(i);
            platform::Screens::registerFactory(name, [] { return new OrderForm; });
            shown.emplace_back(platform::Screens::show(name));
            QVERIFY(shown.back());
        }
        platform::Screens::clear();
        // No event loop runs between clear and this check, so the forms must be deleted before
        // clear returns.
        for (const auto& w : shown)
            QVERIFY2(w.isNull(), qPrintable(w ? w->objectName() : QString()));
        // One unload entry per form gives 64; a repeated unload or a stray activation would make
        // the count larger.
        QCOMPARE(g_events.size(), qsizetype(shown.size()));
        for (int i = 0; i < 64; ++i)
            QVERIFY(!platform::Screens::find(QStringLiteral("frmMany%1").arg(i)));
    }

    void tickCountWraps()
    {
        platform::SetTickOffset(0xFFFFFFF0u);
        std::uint32_t start = platform::TickCount();
        platform::Pause(30);
        // In 32-bit arithmetic the step from 0xFFFFFFF0 to 0x0000000E is 30, so the elapsed time
        // must survive the passage through zero.
        QVERIFY(platform::TicksSince(start) >= 25);
        platform::SetTickOffset(0);
    }

    void scriptedRandom()
    {
        platform::ScriptedRandom s({0.0, 0.99, 0.5});
        platform::SetRandomSource(&s);
        QCOMPARE(platform::RandInt(1, 10), 1);
        QCOMPARE(platform::RandInt(1, 10), 10);
        // The second argument is a count, not an upper bound: a draw of 0.5 gives 1 + floor(0.5 *
        // 10) = 6.
        QCOMPARE(platform::RandInt(1, 10), 6);
        platform::SetRandomSource(nullptr);
        double r = platform::Rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
    }

    // The largest draw of the engine stays below 1, and so does any source's
    // value of 1 or more: the largest whole number is the range's last one.
    void randomNeverReachesOne_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("above 1") << 1.5;
        QTest::newRow("largest engine draw") << platform::UnitFromBits(~std::uint64_t(0));
        QTest::newRow("just below 1") << std::nextafter(1.0, 0.0);
    }
    void randomNeverReachesOne()
    {
        QFETCH(double, value);
        QVERIFY(platform::UnitFromBits(~std::uint64_t(0)) < 1.0);
        platform::ScriptedRandom s({value, value, value});
        platform::SetRandomSource(&s);
        const double r = platform::Rnd();
        // The range is 37 to 47. In double arithmetic, the value just below 1 times 11, plus 37,
        // rounds to 48, so flooring after the addition would leave the range.
        const int filler = platform::RandInt(37, 11);
        const int card = platform::RandInt(1, 10);
        // Removed before the checks, because a failing check returns at once and would leave the
        // source pointing at the local s.
        platform::SetRandomSource(nullptr);
        QVERIFY(r < 1.0);
        QCOMPARE(filler, 47);
        QCOMPARE(card, 10);
    }
    void negativeOrMissingDrawIsZero()
    {
        // Taken as it stands, -0.25 would give 1 + floor(-2.5) = -2, and converting a NaN to int
        // is undefined. Both must count as a draw of 0.
        platform::ScriptedRandom s({-0.25, std::nan("")});
        platform::SetRandomSource(&s);
        const int a = platform::RandInt(1, 10);
        const int b = platform::RandInt(1, 10);
        platform::SetRandomSource(nullptr);
        QCOMPARE(a, 1);
        QCOMPARE(b, 1);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
