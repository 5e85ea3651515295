// Window, font, folder and key helpers.
#include "ui/AppFiles.h"
#include "ui/Helpers.h"
#include "ui/KeyNames.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// Records the virtual-key code of every key press it receives.
class KeySink : public QWidget {
public:
    // An unmapped key is stored as an empty optional, so it can be told apart from a press that
    // never arrived.
    std::vector<std::optional<int>> codes;
    std::vector<int> shifts;

protected:
    // The base class is not called, so keys such as Escape get no default handling and are simply
    // recorded.
    void keyPressEvent(QKeyEvent* e) override
    {
        codes.push_back(VirtualKeyFromEvent(*e));
        shifts.push_back(ShiftBits(e->modifiers()));
    }
};

// Gives an empty string when the variable is unset, which fonts() takes as the signal to skip.
QString fontDir() { return qEnvironmentVariable("OSTRAVEL_APP_DIR"); }

} // namespace

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a Qt key with its modifiers and the Windows virtual-key code expected for it.
    // keyEvents() checks a row twice, once by direct call and once through a widget.
    void keyEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code"); // -1: no code
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, kp = Qt::KeypadModifier;
        // Letter codes equal the capital's ASCII value, 65 to 90, and Shift or Ctrl leaves them
        // unchanged.
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << 0 << 90;
        QTest::newRow("Shift+Q") << int(Qt::Key_Q) << shift << 81;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << 68;
        QTest::newRow("1") << int(Qt::Key_1) << 0 << 49;
        QTest::newRow("0") << int(Qt::Key_0) << 0 << 48;
        // With Shift held, Qt reports the printed symbol, not the digit. On a US layout the symbol
        // must lead back to its key, so ! gives 49, the code of 1.
        QTest::newRow("Shift+1 is !") << int(Qt::Key_Exclam) << shift << 49;
        QTest::newRow("Shift+2 is @") << int(Qt::Key_At) << shift << 50;
        QTest::newRow("Shift+3 is #") << int(Qt::Key_NumberSign) << shift << 51;
        QTest::newRow("Shift+4 is $") << int(Qt::Key_Dollar) << shift << 52;
        QTest::newRow("Shift+8 is *") << int(Qt::Key_Asterisk) << shift << 56;
        QTest::newRow("Shift+9 is (") << int(Qt::Key_ParenLeft) << shift << 57;
        QTest::newRow("Shift+0 is )") << int(Qt::Key_ParenRight) << shift << 48;
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << 51;
        // Qt uses the same key value for both sets of digits, and only the keypad modifier
        // separates them: Key_0 gives 48 without it and 96 with it. Keypad digit d is 96 + d, so 5
        // gives 101.
        QTest::newRow("keypad 0") << int(Qt::Key_0) << kp << 96;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << kp << 101;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << kp << 105;
        // The same Qt key as in the Shift+8 row, but here the modifier makes it the keypad's own
        // key, 106 instead of 56.
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << kp << 106;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << kp << 107;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << kp << 109;
        QTest::newRow("keypad .") << int(Qt::Key_Period) << kp << 110;
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << kp << 111;
        // Keypad Enter shares code 13 with Return, unlike the keypad digits and operators, which
        // have codes of their own.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << kp << 13;
        QTest::newRow("keypad Home (Num Lock off)") << int(Qt::Key_Home) << kp << 36;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << 16;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << ctrl << 17;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << 18;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 9;
        // Qt turns Shift+Tab into a separate key, Backtab, which has to fold back to Tab's code 9.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << 9;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 32;
        // Function keys run on from 112, so F12 is 112 + 11 = 123.
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 37;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 38;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40;
        QTest::newRow(";") << int(Qt::Key_Semicolon) << 0 << 186;
        // The shifted symbol shares the code of its key, as with the digits: colon and semicolon
        // are both 186.
        QTest::newRow("Shift+; is :") << int(Qt::Key_Colon) << shift << 186;
        QTest::newRow("=") << int(Qt::Key_Equal) << 0 << 187;
        QTest::newRow(",") << int(Qt::Key_Comma) << 0 << 188;
        QTest::newRow("-") << int(Qt::Key_Minus) << 0 << 189;
        QTest::newRow(".") << int(Qt::Key_Period) << 0 << 190;
        QTest::newRow("/") << int(Qt::Key_Slash) << 0 << 191;
        QTest::newRow("`") << int(Qt::Key_QuoteLeft) << 0 << 192;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << 0 << 219;
        QTest::newRow("\\") << int(Qt::Key_Backslash) << 0 << 220;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << 0 << 221;
        QTest::newRow("'") << int(Qt::Key_Apostrophe) << 0 << 222;
        QTest::newRow("unknown: media play") << int(Qt::Key_MediaPlay) << 0 << -1;
        QTest::newRow("unknown: e acute") << int(Qt::Key_Eacute) << 0 << -1;
        QTest::newRow("unknown: no key") << 0 << 0 << -1;
    }
    void keyEvents()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // The table's column is a plain int, so -1 stands for an empty result and is converted
        // here.
        const std::optional<int> expected = code < 0 ? std::nullopt : std::optional<int>(code);
        QCOMPARE(VirtualKeyFromQt(key, mods), expected);
        // Keeps 0 out of the table as an expected code: a key without a code is written as -1.
        if (code == 0)
            QFAIL("no key maps to 0");

        // The row without a key has nothing to press, so only the direct call is checked for it.
        if (key == 0)
            return;
        // The same through a real key press on a widget.
        KeySink sink;
        sink.show();
        QTest::keyPress(&sink, Qt::Key(key), mods);
        // Modifiers are pressed first, as on a real keyboard.
        QVERIFY(!sink.codes.empty());
        // Only the last entry belongs to the key under test. Shift+Q, for example, records 16 for
        // Shift and then 81.
        QCOMPARE(sink.codes.back(), expected);
    }

    void physicalDigitRowWins_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("scan");
        QTest::addColumn<int>("code");
        // An X11 key code names the physical key, whatever the layout prints.
        QTest::newRow("French Shift+3 prints 3, unshifted quote") << int(Qt::Key_QuoteDbl) << 12 << 51;
        // X11 key codes 10 to 19 are the digit row from 1 to 9 and then 0, so 10 gives 49 and 19
        // gives 48, although a French layout prints & and à there.
        QTest::newRow("key 1") << int(Qt::Key_Ampersand) << 10 << 49;
        QTest::newRow("key 0") << int(Qt::Key_Agrave) << 19 << 48;
        // Key code 24 is where a US keyboard has Q and a French one has A. The result is 65, not
        // 81, so the position overrides the symbol only on the digit row.
        QTest::newRow("letters keep their letter") << int(Qt::Key_A) << 24 << 65;
    }
    void physicalDigitRowWins()
    {
        QFETCH(int, key);
        QFETCH(int, scan);
        QFETCH(int, code);
        // The third argument is the physical key code. keyEvents() leaves it out, so there the
        // symbol alone decides.
        QCOMPARE(VirtualKeyFromQt(key, Qt::NoModifier, quint32(scan)), std::optional<int>(code));
    }

    void shiftBits()
    {
        QCOMPARE(ShiftBits(Qt::ShiftModifier), 1);
        QCOMPARE(ShiftBits(Qt::ControlModifier), 2);
        QCOMPARE(ShiftBits(Qt::AltModifier), 4);
        // Shift adds 1 and Alt adds 4, giving 5. The keypad modifier has no bit and must not leak
        // into the result.
        QCOMPARE(ShiftBits(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
    }

    void keyNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("A") << 65 << "A";
        QTest::newRow("Q") << 81 << "Q";
        QTest::newRow("3") << 51 << "3";
        QTest::newRow("space") << 32 << "Space";
        QTest::newRow("tab") << 9 << "Tab";
        QTest::newRow("esc") << 27 << "Esc";
        QTest::newRow("enter") << 13 << "Enter";
        QTest::newRow("shift") << 16 << "Shift";
        QTest::newRow("ctrl") << 17 << "Ctrl";
        QTest::newRow("alt") << 18 << "Alt";
        QTest::newRow("keypad 0") << 96 << "Num 0";
        QTest::newRow("keypad 7") << 103 << "Num 7";
        QTest::newRow("keypad *") << 106 << "Num *";
        QTest::newRow("F1") << 112 << "F1";
        QTest::newRow("F12") << 123 << "F12";
        QTest::newRow("up") << 38 << "Up";
        QTest::newRow("semicolon") << 186 << ";";
        // Codes without a name give an empty string, including negative ones and 32767, the
        // largest value the qint16 parameter can hold.
        QTest::newRow("none") << -1 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("unknown 7") << 7 << "";
        QTest::newRow("unknown 255") << 255 << "";
        QTest::newRow("large") << 32767 << "";
    }
    void keyNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(getKeyName(qint16(code)), name);
    }

    // Chains the two lookups: a key that can be translated must also have a name to show, or it
    // would appear blank.
    void everyMappedCodeHasAName()
    {
        for (int key : {int(Qt::Key_A), int(Qt::Key_5), int(Qt::Key_Tab), int(Qt::Key_Escape), int(Qt::Key_Shift),
                        int(Qt::Key_F7), int(Qt::Key_Down), int(Qt::Key_Apostrophe), int(Qt::Key_Insert),
                        int(Qt::Key_Backspace), int(Qt::Key_CapsLock)}) {
            const auto code = VirtualKeyFromQt(key, Qt::NoModifier);
            // Must stay ahead of the next line, since reading an empty optional is undefined.
            // QVERIFY leaves the function when it fails.
            QVERIFY(code);
            QVERIFY2(!getKeyName(qint16(*code)).isEmpty(), qPrintable(QString::number(*code)));
        }
        // Qt's digit keys are consecutive, so Key_0 + d with the keypad modifier covers codes 96
        // to 105.
        for (int d = 0; d <= 9; ++d)
            QVERIFY(!getKeyName(qint16(*VirtualKeyFromQt(Qt::Key_0 + d, Qt::KeypadModifier))).isEmpty());
    }

    void centring_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<int>("expected");
        // Exact halves go to the even neighbour: 601 / 2 = 300.5 becomes 300, and 300 - 50 = 250.
        // In the next row 301.5 becomes 302, which gives 252. The container's own position of 50
        // plays no part when the control is inside it.
        QTest::newRow("inner 601: centre 300") << 50 << 601 << 100 << true << 250;
        QTest::newRow("inner 603: centre 302") << 50 << 603 << 100 << true << 252;
        QTest::newRow("inner 600") << 50 << 600 << 100 << true << 250;
        // A control beside the container shares its parent, so the container's position is added:
        // 50 + 300 - 50 = 300.
        QTest::newRow("beside: container at 50") << 50 << 600 << 100 << false << 300;
        QTest::newRow("beside: odd width") << 51 << 600 << 100 << false << 301;
        // 50 - 20.5 = 29.5, which goes to the even 30.
        QTest::newRow("odd control, halves to even") << 0 << 100 << 41 << true << 30;
        // A control larger than its container gets a negative position and sticks out equally on
        // both sides; it is not clamped to 0.
        QTest::newRow("larger control") << 0 << 100 << 200 << true << -50;
    }
    void centring()
    {
        QFETCH(int, pos);
        QFETCH(int, extent);
        QFETCH(int, size);
        QFETCH(bool, inner);
        QFETCH(int, expected);
        QCOMPARE(CentredPosition(pos, extent, size, inner), expected);

        QWidget parent;
        QWidget container(&parent);
        // The parent decides what pos() is measured from, so it has to match the inner flag.
        // Declaring the widgets from parent to child also means that each child is destroyed
        // before its parent.
        QWidget control(inner ? &container : &parent);
        // Position and extent are the same on both axes, so one expected number serves for x and
        // y.
        container.setGeometry(pos, pos, extent, extent);
        control.setGeometry(3, 4, size, size);
        CentreHorizontal(&control, &container, inner);
        // The y of 4 set above must survive, which shows that only the horizontal position was
        // touched.
        QCOMPARE(control.pos(), QPoint(expected, 4));
        CentreVertical(&control, &container, inner);
        QCOMPARE(control.pos(), QPoint(expected, expected));
        // Moves the control off the centre again, so that CentreOn() has to set both coordinates
        // itself.
        control.move(0, 0);
        CentreOn(&control, &container, inner);
        QCOMPARE(control.pos(), QPoint(expected, expected));
    }

    void roundCorners()
    {
        QWidget form;
        form.resize(200, 100);
        RoundFormCorners(&form, 32);
        const QRegion mask = form.mask();
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(199, 0)));
        QVERIFY(!mask.contains(QPoint(0, 99)));
        QVERIFY(!mask.contains(QPoint(199, 99)));
        // This point and (8, 8) below pin 32 down as the corner's diameter, not its radius. Around
        // a centre at (16, 16) with radius 16, (3, 3) is about 18.4 away and cut off, while (8, 8)
        // is about 11.3 away and kept. A radius of 32 would cut off both.
        QVERIFY(!mask.contains(QPoint(3, 3)));
        QVERIFY(mask.contains(QPoint(100, 0)));
        QVERIFY(mask.contains(QPoint(0, 50)));
        QVERIFY(mask.contains(QPoint(100, 50)));
        QVERIFY(mask.contains(QPoint(8, 8)));
        RoundFormCorners(nullptr, 32); // no window, no harm
    }

    void programFolder()
    {
        QVERIFY(AppPathSlash().endsWith('/'));
        // Holds only while no folder has been set: the default is the directory of the running
        // program.
        QCOMPARE(AppPathSlash(), QCoreApplication::applicationDirPath() + "/");
        // The folder need not exist, as only strings are compared. The missing final slash is
        // added by AppPathSlash().
        appfiles::SetAppPath("/some/folder");
        QCOMPARE(AppPathSlash(), QStringLiteral("/some/folder/"));
        QCOMPARE(appfiles::DataFilePath(), QStringLiteral("/some/folder/vntdata.dat"));
        QCOMPARE(appfiles::SoundPath("tie"), QStringLiteral("/some/folder/sounds/tie.wav"));
        QCOMPARE(appfiles::PortraitsPath(), QStringLiteral("/some/folder/Portraits/"));
        const auto req = appfiles::RequiredFiles();
        // Also guards the indexing below, since a mismatch ends the test before req[19] is read.
        QCOMPARE(req.size(), size_t(20));
        QCOMPARE(req[0].listed, QStringLiteral("vntdata.dat"));
        QCOMPARE(req[1].listed, QStringLiteral("bnkgothicL.ttf"));
        QCOMPARE(req[2].listed, QStringLiteral("bnkgothicM.ttf"));
        // The listed names are relative and use backslashes, while path is the full location with
        // forward slashes, as the two checks on entry 16 show.
        QCOMPARE(req[3].listed, QStringLiteral("sounds\\accept.wav"));
        QCOMPARE(req[16].listed, QStringLiteral("sounds\\tie.wav"));
        QCOMPARE(req[16].path, QStringLiteral("/some/folder/sounds/tie.wav"));
        QCOMPARE(req[19].listed, QStringLiteral("sounds\\winset.wav"));
        // The folder is shared by the whole program, so it is put back to the default for the
        // tests that follow.
        appfiles::SetAppPath({});
    }

    void fonts()
    {
        if (fontDir().isEmpty())
            QSKIP("OSTRAVEL_APP_DIR not set");
        QTemporaryDir tmp;
        // Names that are not font files, and missing files, are refused.
        QVERIFY(!AddFont("BankGothic Lt BT", tmp.path() + "/bnkgothicL.otf"));
        QVERIFY(!AddFont("BankGothic Lt BT", tmp.path() + "/missing.ttf"));
        // A real font under a wrong extension, so the refusal can only come from the file name.
        QFile::copy(fontDir() + "/bnkgothicL.ttf", tmp.path() + "/light.TXT");
        QVERIFY(!AddFont("BankGothic Lt BT", tmp.path() + "/light.TXT"));
        // The opposite case: the extension is right but the contents are not a font. The file is
        // closed before AddFont() so that the text has reached the disk.
        QFile broken(tmp.path() + "/broken.ttf");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a font");
        broken.close();
        QVERIFY(!AddFont("Broken Face", broken.fileName()));

        // These must succeed before the checks below, which all rely on both faces being
        // registered.
        QVERIFY(AddFont(appfiles::FaceLight, fontDir() + "/bnkgothicL.ttf"));
        QVERIFY(AddFont(appfiles::FaceMedium, fontDir() + "/bnkgothicM.ttf"));
        // A second installation changes nothing.
        QVERIFY(!AddFont(appfiles::FaceLight, fontDir() + "/bnkgothicL.ttf"));

        QVERIFY(!FontFamilyFor(appfiles::FaceLight).isEmpty());
        const QFont light = MakeFont(appfiles::FaceLight, 11);
        const QFont medium = MakeFont(appfiles::FaceMedium, 11);
        QCOMPARE(light.family(), FontFamilyFor(appfiles::FaceLight));
        QCOMPARE(light.pixelSize(), 15); // 11 pt at 96 dpi
        // Points become pixels at 96 / 72, rounded to the nearest: 14 gives 18.67 and so 19, while
        // 11.25 gives exactly 15.
        QCOMPARE(MakeFont(appfiles::FaceLight, 14).pixelSize(), 19);
        QCOMPARE(MakeFont(appfiles::FaceLight, 11.25).pixelSize(), 15);
        QCOMPARE(light.weight(), QFont::Light);
        QCOMPARE(medium.weight(), QFont::Medium);
        QVERIFY(MakeFont(appfiles::FaceLight, 14, true).bold());
        // The face resolves to the registered files' family.
        QCOMPARE(QFontInfo(light).family(), FontFamilyFor(appfiles::FaceLight));
        // A QFont built straight from the face name, without MakeFont(), must reach the same
        // family.
        QCOMPARE(QFontInfo(QFont(appfiles::FaceMedium)).family(), FontFamilyFor(appfiles::FaceMedium));
        // Unknown faces are plain families.
        QCOMPARE(MakeFont("Arial", 10).family(), QStringLiteral("Arial"));
    }
};

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
