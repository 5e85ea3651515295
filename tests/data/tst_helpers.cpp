/*
 * Exercises the shared helpers through Qt Test: bounds and saturating sums, array and card
 * searches, digit and PIN checks, the timed PIN reveal and the release of global state. Qt Test
 * calls the private slots in the order they are declared, and digitsAndPins runs once per row of
 * digitsAndPins_data. Slots share process-wide state such as the tick offset, NetForm and the
 * release hooks, so a slot that changes it puts it back at its end.
 */
#include "data/Helpers.h"

#include "platform/Clock.h"

#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// FindCardControl asks of an element only that it points to something with Card(), so this stands
// in for a real control.
struct FakeCard {
    QString code;
    QString Card() const { return code; }
};
} // namespace

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void maxMin()
    {
        QCOMPARE(Max(100, 99), 100);
        QCOMPARE(Max(-5, -7), -5);
        QCOMPARE(Min(5, 2000000000), 5);
        // The smallest int is written as a difference because 2147483648 does not fit an int
        // literal.
        QCOMPARE(Min(-2147483647 - 1, 0), -2147483647 - 1);
    }

    void saturation()
    {
        clsInteger c(32766);
        AddSaturating(c, 1);
        QCOMPARE(c.Value, qint16(32767));
        AddSaturating(c, 1);
        QCOMPARE(c.Value, qint16(32767));
        // 32767 - 70000 = -37233 lies below the 16-bit range, so it stops at -32768; the added
        // amount itself may be wider than 16 bits.
        AddSaturating(c, -70000);
        QCOMPARE(c.Value, qint16(-32768));
        qint16 d = 5;
        AddSaturating(d, -1);
        QCOMPARE(d, qint16(4));
        clsLong credits(1999999990);
        AddCredits(credits, 190);
        QCOMPARE(credits.Value, CreditCap);
        AddCredits(credits, -2000000000);
        QCOMPARE(credits.Value, 0);
        clsLong big(2000000000);
        AddCredits(big, qint64(2000000000) * 2); // no 32-bit overflow on the way
        QCOMPARE(big.Value, CreditCap);
        // Credits above the cap (a file may hold them): a loss is taken in
        // full, a gain leaves them where they are.
        clsLong rich(2100000000);
        AddCredits(rich, -1);
        QCOMPARE(rich.Value, 2099999999);
        AddCredits(rich, 10);
        QCOMPARE(rich.Value, 2099999999);
        // 2099999999 - 100000000 = 1999999999 is under the cap again, so the next gain counts, but
        // only up to CreditCap.
        AddCredits(rich, -100000000);
        QCOMPARE(rich.Value, 1999999999);
        AddCredits(rich, 10);
        QCOMPARE(rich.Value, CreditCap);
        // A stake given back restores the credits, above the cap too.
        clsLong staked(2099999999);
        ReturnStake(staked, 1);
        QCOMPARE(staked.Value, 2100000000);
        // A returned stake ignores CreditCap and is held only by the 32-bit maximum.
        ReturnStake(staked, qint64(1) << 50);
        QCOMPARE(staked.Value, 2147483647);
        // Plain narrowing would give 0 here and 25536 for -40000 below; both must clamp instead.
        QCOMPARE(Saturate32(qint64(1) << 40), 2147483647);
        QCOMPARE(Saturate16(-40000), qint16(-32768));
    }

    void arraySearch()
    {
        const QStringList names = {"turn", "click", "hover", "click"};
        QCOMPARE(ArrayIndexOf(names, "click"), 1);
        QCOMPARE(ArrayIndexOf(names, "Click"), -1); // case counts
        QCOMPARE(ArrayIndexOf(names, "draw"), -1);
        // The third argument is the number given to the first element, not a place to start:
        // "turn" sits at 0 and comes back as 1.
        QCOMPARE(ArrayIndexOf(names, "turn", 1), 1);
        // Bounds far outside the list are clipped to it; they are inclusive, so 2 to 3 below finds
        // only the "click" at 3.
        QCOMPARE(ArrayCount(names, "click", -2000000000, 2000000000), 2);
        QCOMPARE(ArrayCount(names, "click", 2, 3), 1);
        QCOMPARE(ArrayCount(names, "click", 3, 2), 0);
        QCOMPARE(ArrayCount(QStringList{}, "x", -2000000000, 2000000000), 0);

        clsDeckArray deck;
        deck.DefaultDeckSP();
        const DeckSlots s = deck.getValue();
        QCOMPARE(ArrayIndexOf(s, "ps2"), 3);
        QCOMPARE(ArrayIndexOf(s, "ps6"), -1);
        QCOMPARE(ArrayCount(s, "ps5", -2000000000, 2000000000), 2);
        QCOMPARE(ArrayCount(s, "ps1", 2, 10), 1);
        QCOMPARE(ArrayCount(s, "ps1", 3, 2), 0);
        // The bounds reach one past slots 1 to 10 at either end, and nothing there may be counted.
        QCOMPARE(ArrayCount(s, "0", 0, 11), 0);
    }

    void findCardControl()
    {
        FakeCard tmpl{""}, a{"ps1"}, b{""}, c{"ps1"};
        std::vector<FakeCard*> onlyTemplate = {&tmpl};
        QCOMPARE(FindCardControl(onlyTemplate, ""), -1);
        // The search for "" has to step over the null at 2 to reach 3.
        std::vector<FakeCard*> arr = {&tmpl, &a, nullptr, &b, &c};
        QCOMPARE(FindCardControl(arr, ""), 3);   // element 0 is never searched
        QCOMPARE(FindCardControl(arr, "ps1"), 1);
        QCOMPARE(FindCardControl(arr, "ms1"), -1);
        std::vector<std::unique_ptr<FakeCard>> owned;
        owned.push_back(std::make_unique<FakeCard>(FakeCard{"s199"}));
        owned.push_back(std::make_unique<FakeCard>(FakeCard{"s199"}));
        // Both elements match, so the answer 1 shows again that 0 is skipped, here with owning
        // pointers.
        QCOMPARE(FindCardControl(owned, "s199"), 1);
    }

    void sumArray2D()
    {
        clsCardArray a;
        QCOMPARE(SumArray2D(a.getValue()), 0);
        a.setValue(1, 1, 3);
        a.setValue(4, 6, 2);
        a.setValue(2, 2, -1);
        QCOMPARE(SumArray2D(a.getValue()), 4);
        a.Fill(32767); // 24 cells of 32767 would overflow 16 bits, not 32
        QCOMPARE(SumArray2D(a.getValue()), 24 * 32767);
        const std::vector<std::vector<qint32>> huge = {{2000000000, 2000000000}, {2000000000}};
        // The true sum, 6000000000, does not fit 32 bits and must saturate, not wrap.
        QCOMPARE(SumArray2D(huge), 2147483647);
    }

    void digitsAndPins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("pin");
        // Empty text is no number, yet it is a valid PIN: a profile may have none.
        QTest::newRow("empty") << "" << false << true;
        QTest::newRow("0") << "0" << true << true;
        QTest::newRow("0042") << "0042" << true << true;
        // Too large for a signed 64-bit integer, so the check cannot rest on converting the text
        // to one.
        QTest::newRow("long digits") << "12345678901234567890" << true << true;
        QTest::newRow("letter") << "12a4" << false << false;
        QTest::newRow("blank") << "12 4" << false << false;
        QTest::newRow("leading blank") << " 12" << false << false;
        QTest::newRow("sign") << "-12" << false << false;
        QTest::newRow("plus") << "+1" << false << false;
        QTest::newRow("decimal point") << "1.5" << false << false;
        // QChar::isDigit would accept these; only 0 to 9 may pass.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661\u0662") << false << false;
    }
    void digitsAndPins()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QFETCH(bool, pin);
        QCOMPARE(IsDigitsOnly(text), digits);
        QCOMPARE(IsValidPIN(text), pin);
    }

    void showPinRevealsForOneSecond()
    {
        QLineEdit box;
        SetPinMask(&box);
        QCOMPARE(box.echoMode(), QLineEdit::Password);
        QCOMPARE(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box), int('#'));

        // empty box: nothing happens, and at once
        ShowPIN(&box);
        QCOMPARE(box.echoMode(), QLineEdit::Password);
        QVERIFY(!PinRevealBusy);

        box.setText("1234");
        // The starting values are the opposite of what is expected, so a timer that never fires
        // fails the test.
        QLineEdit::EchoMode during = QLineEdit::Password;
        bool busyDuring = false;
        QLineEdit::EchoMode afterSecond = QLineEdit::Password;
        // This fires only if ShowPIN keeps handling events while it waits.
        QTimer::singleShot(100, [&] {
            during = box.echoMode();
            busyDuring = PinRevealBusy;
            ShowPIN(&box); // a second reveal meanwhile does nothing: it neither waits nor masks
            afterSecond = box.echoMode();
        });
        const std::uint32_t start = platform::TickCount();
        ShowPIN(&box);
        const std::uint32_t took = platform::TicksSince(start);
        QCOMPARE(during, QLineEdit::Normal);
        QVERIFY(busyDuring);
        QCOMPARE(afterSecond, QLineEdit::Normal);
        QVERIFY(took >= 1000);
        QCOMPARE(box.echoMode(), QLineEdit::Password);
        QVERIFY(!PinRevealBusy);
    }

    void showPinAcrossClockWrap()
    {
        platform::SetTickOffset(0);
        const std::uint32_t now = platform::TickCount();
        // The clock now reads about 0xFFFFFFFF - 300, so it passes zero some 300 ms into the
        // one-second reveal.
        platform::SetTickOffset(0xFFFFFFFFu - now - 300); // wraps during the wait
        QLineEdit box;
        box.setText("7");
        const std::uint32_t start = platform::TickCount();
        ShowPIN(&box);
        QVERIFY(platform::TicksSince(start) >= 1000);
        QVERIFY(platform::TicksSince(start) < 100000); // not a wrapped-around reading
        QCOMPARE(box.echoMode(), QLineEdit::Password);
        platform::SetTickOffset(0);
    }

    void showPinSurvivesDeletedBox()
    {
        auto* box = new QLineEdit;
        box->setText("99");
        // The box dies inside the wait. ShowPIN must notice before masking it again, and still
        // clear PinRevealBusy, or later reveals would do nothing.
        QTimer::singleShot(50, [box] { delete box; });
        ShowPIN(box);
        QVERIFY(!PinRevealBusy);
    }

    void releaseGlobalsRunsHooksThenClears()
    {
        QWidget form, chat;
        NetForm = &form;
        ChatMirror = &chat;
        QStringList order;
        bool netFormSeen = false;
        const int a = AddReleaseHook([&] { order << "fade"; });
        const int b = AddReleaseHook([&] {
            order << "pulse";
            netFormSeen = netFormSeen || NetForm; // shared display state goes first
        });
        ReleaseGlobals();
        QCOMPARE(order, (QStringList{"fade", "pulse"}));
        QVERIFY(netFormSeen);
        QVERIFY(!NetForm);
        QVERIFY(!ChatMirror);
        // Hooks outlive a release and go only by their id, so "pulse" runs again below. Both
        // capture locals by reference and must be removed before this slot returns.
        RemoveReleaseHook(a);
        order.clear();
        ReleaseGlobals();
        QCOMPARE(order, QStringList{"pulse"});
        RemoveReleaseHook(b);
        order.clear();
        ReleaseGlobals();
        QVERIFY(order.isEmpty());
    }

    void netFormFollowsDeletion()
    {
        auto* w = new QWidget;
        NetForm = w;
        // NetForm has to become null by itself here, with no call to ReleaseGlobals.
        delete w;
        QVERIFY(!NetForm);
    }
};

// The widgets above need a full QApplication, which the guiless main does not create.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
