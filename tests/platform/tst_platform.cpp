#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/Screens.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void cp1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Vantar 20") << QStringLiteral("Vantar 20");
        QTest::newRow("double dagger") << QByteArray("\x87") << QString(QChar(0x2021));
        QTest::newRow("euro and latin") << QByteArray("\x80\xe9\xff") << QString::fromUtf8("€éÿ");
    }
    void cp1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(platform::FromCp1252(bytes), text);
        QCOMPARE(platform::ToCp1252(text), bytes);
    }
    void cp1252Unencodable() { QCOMPARE(platform::ToCp1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b")); }

    void dialogsAreScriptedAndLogged()
    {
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::Yes);
        auto a = platform::MsgBox("Forfeit?", platform::Buttons::YesNo, platform::Icon::Question,
                                  "Ostravel: Forfeit Match");
        QCOMPARE(a, platform::Answer::Yes);
        QCOMPARE(platform::InputBox("Port?", "Ostravel: Change Port", "6000"), QStringLiteral("6000"));
        QCOMPARE(platform::Dialogs::log().size(), size_t(2));
        QCOMPARE(platform::Dialogs::log()[0].title, QStringLiteral("Ostravel: Forfeit Match"));
        QCOMPARE(platform::Dialogs::log()[0].icon, platform::Icon::Question);
        platform::Dialogs::setResponder(nullptr);
    }

    void pauseRunsEventsWithoutSpinning()
    {
        bool fired = false;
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
        QVERIFY(platform::WaitUntil([&] { return n >= 3; }, 2000));
        QVERIFY(!platform::WaitUntil([] { return false; }, 30));
    }

    void unloadIsDeferredWhileNested()
    {
        platform::Screens::registerFactory("frmTest", [] { return new QWidget; });
        QPointer<QWidget> w = platform::Screens::show("frmTest");
        QVERIFY(w);
        QCOMPARE(platform::Screens::load("frmTest"), w.data());
        QTimer::singleShot(5, [&] { platform::Screens::unload("frmTest"); });
        platform::Pause(40);
        // Unloaded at once but not yet deleted while a pause ran.
        QVERIFY(platform::Screens::isUnloaded(w.data()));
        QVERIFY(!platform::Screens::find("frmTest"));
        QTRY_VERIFY(w.isNull());
        QVERIFY(!platform::Screens::show("frmNothing"));
    }

    void tickCountWraps()
    {
        platform::SetTickOffset(0xFFFFFFF0u);
        std::uint32_t start = platform::TickCount();
        platform::Pause(30);
        QVERIFY(platform::TicksSince(start) >= 25);
        platform::SetTickOffset(0);
    }

    void scriptedRandom()
    {
        platform::ScriptedRandom s({0.0, 0.99, 0.5});
        platform::SetRandomSource(&s);
        QCOMPARE(platform::RandInt(1, 10), 1);
        QCOMPARE(platform::RandInt(1, 10), 10);
        QCOMPARE(platform::RandInt(1, 10), 6);
        platform::SetRandomSource(nullptr);
        double r = platform::Rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
