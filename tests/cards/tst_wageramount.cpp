// The wager panel's amount box through its real widgets: the filter with
// its caret for typed keys, pastes, drops and input methods, and the
// amounts the program writes.
#include "WagerKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <limits>

using namespace wagerkit;

class WagerAmountTest : public QObject, Bench {
    Q_OBJECT

private slots:
    void initTestCase() { Prepare(); }
    void init() { ResetRecords(); }
    void cleanup() { reset(); }

    // Keys typed into the box, from a text the program put there and a
    // caret position: what stays, and where the caret ends.
    void typing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        QTest::newRow("seventh digit refused") << "Arcade" << "" << 0 << "1234567" << "123456" << 6;
        QTest::newRow("digit into a full box") << "Arcade" << "123456" << 2 << "9" << "123456" << 2;
        QTest::newRow("letter") << "Arcade" << "12" << 1 << "a" << "12" << 1;
        QTest::newRow("minus sign") << "Campaign" << "12" << 2 << "-" << "12" << 2;
        QTest::newRow("decimal point") << "Campaign" << "12" << 2 << "." << "12" << 2;
        QTest::newRow("space at the start") << "Campaign" << "12" << 0 << " " << "12" << 0;
        QTest::newRow("digits around a letter") << "Arcade" << "" << 0 << "4x2" << "42" << 2;
        QTest::newRow("marker in a network match") << "Network" << "" << 0 << "?" << "?" << 1;
        QTest::newRow("marker elsewhere") << "Arcade" << "" << 0 << "?" << "" << 0;
        QTest::newRow("no digit after the marker") << "Network" << "?" << 1 << "5" << "?" << 1;
        QTest::newRow("long program amount stays") << "Arcade" << "2000000000" << 10 << "5" << "2000000000" << 10;
        QTest::newRow("long program amount, digit inside") << "Arcade" << "2000000000" << 3 << "7" << "2000000000"
                                                           << 3;
    }
    void typing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        make(QStringLiteral("Q1"), Terms(mode, 0, 2000000000, 2000000000));
        QLineEdit* box = w->gettxtWager();
        w->setAmountText(start);
        QCOMPARE(box->text(), start);
        box->setCursorPosition(caret);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->cursorPosition(), caretAfter);
    }

    // Shortening a long amount the program wrote is allowed, growing it is
    // not, and the box becomes empty and valid when everything is deleted.
    void editingLongAmount()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 2000000000));
        QLineEdit* box = w->gettxtWager();
        w->setValue(2000000000);
        QCOMPARE(box->text(), QStringLiteral("2000000000"));
        QVERIFY(w->getcmdWager()->Enabled());
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("200000000"));
        QTest::keyClicks(box, QStringLiteral("1"));
        QCOMPARE(box->text(), QStringLiteral("200000000"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("200000"));
        QTest::keyClicks(box, QStringLiteral("9"));
        QCOMPARE(box->text(), QStringLiteral("200000"));
        Clear(box);
        QCOMPARE(box->text(), QString());
        QVERIFY(!w->getcmdWager()->Enabled());
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->text(), QStringLiteral("7"));
        // After the player typed, the program's long amount is still whole.
        w->setValue(1234567);
        QCOMPARE(box->text(), QStringLiteral("1234567"));
    }

    // A paste is typing: more than six digits are refused whole.
    void paste()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 2000000000));
        QLineEdit* box = w->gettxtWager();
        QGuiApplication::clipboard()->setText(QStringLiteral("1234567"));
        if (QGuiApplication::clipboard()->text() != u"1234567")
            QSKIP("no clipboard on this platform");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("4321"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("4321"));
        QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("4321"));
    }

    // The other ways a player puts text into the box are typing too: more
    // than six digits are refused whole, a short amount goes in.
    void otherPlayerEdits_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("context menu paste") << "menu";
        QTest::newRow("input method") << "im";
        QTest::newRow("drop") << "drop";
        QTest::newRow("middle button") << "middle";
    }
    void otherPlayerEdits()
    {
        QFETCH(QString, way);
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 2000000000));
        QLineEdit* box = w->gettxtWager();
        QClipboard* clip = QGuiApplication::clipboard();
        if (way == u"middle" && !clip->supportsSelection())
            QSKIP("no selection clipboard on this platform");
        auto put = [&](const QString& s) {
            if (way == u"menu") {
                clip->setText(s);
                QContextMenuEvent ev(QContextMenuEvent::Mouse, box->rect().center(),
                                     box->mapToGlobal(box->rect().center()));
                QApplication::sendEvent(box, &ev);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QAction* pasteAction = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().remove(u'&').startsWith(QStringLiteral("Paste")))
                        pasteAction = a;
                QVERIFY(pasteAction && pasteAction->isEnabled());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pasteAction).center());
                QTRY_VERIFY(!QApplication::activePopupWidget());
            } else if (way == u"im") {
                QInputMethodEvent ev;
                ev.setCommitString(s);
                QApplication::sendEvent(box, &ev);
            } else if (way == u"drop") {
                QMimeData data;
                data.setText(s);
                const QPoint at = box->rect().center();
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
                QDropEvent ev(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &ev);
            } else {
                clip->setText(s, QClipboard::Selection);
                QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
            }
        };
        put(QStringLiteral("1234567"));
        QCOMPARE(box->text(), QString());
        put(QStringLiteral("4321"));
        QCOMPARE(box->text(), QStringLiteral("4321"));
    }

    // Letters the program writes are refused too; the last valid text stays.
    void programText()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Campaign"), 0, 2000000000, 2000000000));
        w->setAmountText(QStringLiteral("0012345678"));
        QCOMPARE(w->AmountText(), QStringLiteral("0012345678"));
        QCOMPARE(w->Value(), 12345678);
        w->setAmountText(QStringLiteral("12a"));
        QCOMPARE(w->AmountText(), QStringLiteral("0012345678"));
        QCOMPARE(w->RewritePlain(), 12345678);
        QCOMPARE(w->AmountText(), QStringLiteral("12345678"));
        w->setAmountText(QStringLiteral("99999999999999999999999"));
        QCOMPARE(w->AmountText(), QStringLiteral("99999999999999999999999"));
        QVERIFY(!w->getcmdWager()->Enabled());
        // Two to the 64th plus 50 is no stake of 50.
        w->setAmountText(QStringLiteral("18446744073709551666"));
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(w->Value(), std::numeric_limits<qint64>::max());
    }
};

QTEST_MAIN(WagerAmountTest)
#include "tst_wageramount.moc"
