// The wager panel through its real widgets: the wager button's rule and
// caption by game type, the amount filter with its caret, amounts the
// program writes, Enter, the four events, hover, both layouts and a sheet of
// the panel on the card screen's pictures ($OSTRAVEL_SHOT_DIR/wager.png).
#include "cards/ctlWager.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "ui/AppFiles.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/CaptionContrast.h"
#include "ui/MouseDrive.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/SoundSpy.h"
#include "ui/ctlButton.h"
#include "ui/frmResViewer.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <limits>
#include <memory>

namespace {

SoundSpy* spy = nullptr;

// Records the keys that reach the panel's host, that is the keys the box
// let through.
class KeyHost : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

WagerTerms Terms(const QString& mode, qint64 lo, qint64 hi, qint64 credits)
{
    WagerTerms t;
    t.mode = mode;
    t.minWager = lo;
    t.maxWager = hi;
    t.credits = credits;
    return t;
}

// Empties the box the way a player would: select all, delete.
void Clear(QLineEdit* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

} // namespace

class WagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<KeyHost> host;
    ctlWager* w = nullptr;

    void make(const QString& style, const WagerTerms& t)
    {
        host = std::make_unique<KeyHost>();
        host->resize(420, 280);
        w = new ctlWager(host.get());
        w->setStyle(style);
        w->move(10, 10);
        w->setTerms(t);
        QVERIFY(drive::showHost(host.get()));
        host->activateWindow();
        w->gettxtWager()->setFocus();
        drive::move(host.get(), QPoint(400, 270));
        HoverButton = nullptr;
        spy->clear();
    }

private slots:
    void initTestCase()
    {
        static SoundSpy s;
        spy = &s;
        QVERIFY(spy->ready());
        appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_APP_DIR"));
        AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
        AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
        frmResViewer::Form_Load();
        QVERIFY(frmResViewer::IsLoaded());
    }
    void init()
    {
        Game.reset();
        Player.reset();
    }
    void cleanup()
    {
        host.reset();
        Game.reset();
        Player.reset();
    }

    // Text typed by the player x game type x limits x credits.
    void buttonRule_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::addColumn<qint64>("credits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("arcade 0 never") << "Arcade" << 0ll << 2000000000ll << 100ll << "0" << false;
        QTest::newRow("arcade 00 never") << "Arcade" << 0ll << 2000000000ll << 100ll << "00" << false;
        QTest::newRow("campaign 0 in limits") << "Campaign" << 0ll << 500ll << 100ll << "0" << true;
        QTest::newRow("network 0 in limits") << "Network" << 0ll << 500ll << 100ll << "0" << true;
        QTest::newRow("arcade all credits") << "Arcade" << 0ll << 2000000000ll << 120ll << "120" << true;
        QTest::newRow("arcade one above credits") << "Arcade" << 0ll << 2000000000ll << 120ll << "121" << false;
        QTest::newRow("campaign below min") << "Campaign" << 50ll << 200ll << 1000ll << "49" << false;
        QTest::newRow("campaign at min") << "Campaign" << 50ll << 200ll << 1000ll << "50" << true;
        QTest::newRow("campaign at max") << "Campaign" << 50ll << 200ll << 1000ll << "200" << true;
        QTest::newRow("campaign above max") << "Campaign" << 50ll << 200ll << 1000ll << "201" << false;
        QTest::newRow("campaign max above credits") << "Campaign" << 50ll << 200ll << 150ll << "151" << false;
        QTest::newRow("leading zeros count as the number") << "Campaign" << 50ll << 200ll << 1000ll << "0075"
                                                           << true;
        QTest::newRow("network marker") << "Network" << 0ll << 500ll << 100ll << "?" << false;
        QTest::newRow("empty") << "Arcade" << 0ll << 2000000000ll << 100ll << "" << false;
        QTest::newRow("six nines") << "Arcade" << 0ll << 2000000000ll << 999999ll << "999999" << true;
        QTest::newRow("deck view keeps the rule") << "Deck Config" << 0ll << 100ll << 50ll << "40" << true;
    }
    void buttonRule()
    {
        QFETCH(QString, mode);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        QFETCH(qint64, credits);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        make(QStringLiteral("Q1"), Terms(mode, lo, hi, credits));
        QLineEdit* box = w->gettxtWager();
        // From the opposite state, so the rule has to move the button.
        w->setAmountText(enabled ? QStringLiteral("") : QStringLiteral("1"));
        w->getcmdWager()->setEnabled(!enabled);
        Clear(box);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        QCOMPARE(w->getcmdWager()->Enabled(), enabled);
        QCOMPARE(w->getcmdWager()->ForeColor(), enabled ? 0xFBA900u : ctlButton::DisabledColor);
    }

    // The credits in use can move under a typed amount.
    void creditsChangeJudgesAgain()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 500, 100));
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("80"));
        QVERIFY(w->getcmdWager()->Enabled());
        w->setCredits(79);
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(w->getlblCredits()->Caption(), QStringLiteral("Credits: 79"));
        w->setCredits(80);
        QVERIFY(w->getcmdWager()->Enabled());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("arcade") << "Arcade" << "propose" << "wager";
        QTest::newRow("campaign") << "Campaign" << "propose" << "wager";
        QTest::newRow("network relabels an accept") << "Network" << "accept" << "propose";
        QTest::newRow("network from waiting") << "Network" << "(waiting)" << "propose";
        QTest::newRow("network arcade leaves it") << "Network_Arcade" << "accept" << "accept";
        QTest::newRow("deck view leaves it") << "Deck Config" << "(waiting)" << "(waiting)";
    }
    void captions()
    {
        QFETCH(QString, mode);
        QFETCH(QString, before);
        QFETCH(QString, after);
        make(QStringLiteral("Q2"), Terms(mode, 0, 1000, 1000));
        w->getcmdWager()->setCaption(before);
        // Typed and written by the program alike.
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("5"));
        QCOMPARE(w->getcmdWager()->Caption(), after);
        w->getcmdWager()->setCaption(before);
        w->setAmountText(QStringLiteral("300"));
        QCOMPARE(w->getcmdWager()->Caption(), after);
    }

    // The proposer's disabled panel: what the program writes into the box
    // changes neither the button's state nor its caption; enabling again
    // enables the button whatever the amount.
    void disabledBoxKeepsButton()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Network"), 0, 500, 500));
        w->setAmountText(QStringLiteral("200"));
        QVERIFY(w->getcmdWager()->Enabled());
        w->EnableButtons(false);
        w->getcmdWager()->setCaption(QStringLiteral("(waiting)"));
        for (QWidget* c : std::initializer_list<QWidget*>{w->getcmdEnd(), w->getcmdWager(), w->gettxtWager(),
                                                          w->getlblCredits(), w->getlblWagerInfo()})
            QVERIFY(!c->isEnabled());
        w->setAmountText(QStringLiteral("100"));
        w->setAmountText(QStringLiteral("?"));
        w->setCredits(0);
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("(waiting)"));
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(w->AmountText(), QStringLiteral("?"));
        w->EnableButtons();
        for (QWidget* c : std::initializer_list<QWidget*>{w->getcmdEnd(), w->getcmdWager(), w->gettxtWager(),
                                                          w->getlblCredits(), w->getlblWagerInfo()})
            QVERIFY(c->isEnabled());
        // As the peer's offer arrives: the amount, then "accept".
        w->setCredits(500);
        w->setAmountText(QStringLiteral("250"));
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("propose"));
        w->getcmdWager()->setCaption(QStringLiteral("accept"));
        // Rewriting the same amount in plain form is not an edit.
        QCOMPARE(w->RewritePlain(), 250);
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("accept"));
    }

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

    // Enter in the box acts as a wager click while the button is enabled,
    // plays "click" after it and leaves the button enabled; otherwise the key
    // goes on to the screen.
    void enter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enter()
    {
        QFETCH(int, key);
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 100));
        QLineEdit* box = w->gettxtWager();
        QSignalSpy clicks(w, &ctlWager::WagerClick);
        QStringList heard;
        connect(w, &ctlWager::WagerClick, this, [&] { heard = spy->played(); });
        QTest::keyClicks(box, QStringLiteral("50"));
        spy->clear();
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(heard.isEmpty());
        QCOMPARE(spy->played(), QStringList{"click"});
        QVERIFY(w->getcmdWager()->Enabled());
        QVERIFY(host->keys.isEmpty());
        QCOMPARE(box->text(), QStringLiteral("50"));

        QTest::keyClicks(box, QStringLiteral("0"));
        QVERIFY(!w->getcmdWager()->Enabled());
        spy->clear();
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(spy->played().isEmpty());
        QCOMPARE(host->keys, QList<int>{key});
    }

    // An Enter that reaches the box while the wager handler still runs (a
    // question open over the screen) is dropped, never a second wager.
    void enterDuringWager()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 100, 100));
        QLineEdit* box = w->gettxtWager();
        QTest::keyClicks(box, QStringLiteral("100"));
        int calls = 0;
        connect(w, &ctlWager::WagerClick, this, [&] {
            if (++calls == 1)
                QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(calls, 1);
        QVERIFY(host->keys.isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(calls, 2);
    }

    // Clicks on the lines and the buttons raise the four events; a disabled
    // panel raises none.
    void events()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 100));
        w->getlblWagerInfo()->setCaption(QStringLiteral("Highscore: 300"));
        QSignalSpy credits(w, &ctlWager::CreditsClick), end(w, &ctlWager::EndClick), wager(w, &ctlWager::WagerClick),
            info(w, &ctlWager::WagerInfoClick);
        auto counts = [&] { return QList<qsizetype>{credits.count(), end.count(), wager.count(), info.count()}; };

        w->EnableButtons(false);
        for (QWidget* c : std::initializer_list<QWidget*>{w->getlblCredits(), w->getlblWagerInfo(), w->getcmdEnd(),
                                                          w->getcmdWager()})
            drive::click(c);
        QCOMPARE(counts(), (QList<qsizetype>{0, 0, 0, 0}));

        w->EnableButtons();
        drive::click(w->getlblCredits());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 0, 0}));
        drive::click(w->getlblWagerInfo());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 0, 1}));
        w->setAmountText(QStringLiteral("10"));
        spy->clear();
        drive::click(w->getcmdWager());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 1, 1}));
        // A click disables the button; the wager button has no sound.
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(spy->count(QStringLiteral("click")), 0);
        drive::click(w->getcmdEnd());
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1}));
        QCOMPARE(spy->count(QStringLiteral("click")), 1);
        // A press on the title strip is taken there and raises nothing.
        drive::click(w->drgWTitlebar);
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1}));
        QCOMPARE(w->pos(), QPoint(10, 10));
    }

    // Only one of the two buttons is drawn hovered; the panel itself
    // un-highlights both.
    void hover()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 100, 100));
        w->setAmountText(QStringLiteral("10"));
        ctlButton* wb = w->getcmdWager();
        ctlButton* eb = w->getcmdEnd();
        drive::move(eb);
        QCOMPARE(eb->ForeColor(), eb->HoverColor());
        drive::move(wb);
        QCOMPARE(wb->ForeColor(), wb->HoverColor());
        QCOMPARE(eb->ForeColor(), eb->NormalColor());
        drive::move(w, QPoint(w->width() - 8, w->height() / 2));
        QCOMPARE(wb->ForeColor(), wb->NormalColor());
        QCOMPARE(eb->ForeColor(), eb->NormalColor());
    }

    // Positions in pixels (twips / 15) and colours of both styles.
    void layout_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<quint32>("border");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QPoint>("titleAt");
        QTest::addColumn<quint32>("titleColour");
        QTest::addColumn<QPoint>("boxAt");
        QTest::addColumn<int>("creditsTop");
        QTest::addColumn<quint32>("creditsColour");
        QTest::addColumn<int>("infoTop");
        QTest::addColumn<quint32>("infoColour");
        QTest::addColumn<QRect>("wagerButton");
        QTest::addColumn<QRect>("endButton");
        QTest::newRow("Q1") << "Q1" << QSize(282, 210) << QRect(1, 1, 281, 209) << 0xFBA900u << 0x150D0Bu << true
                            << "wager" << QPoint(111, 10) << 0xFBA900u << QPoint(60, 42) << 85 << 0xFBA900u << 105
                            << 0x808080u << QRect(68, 139, 145, 25) << QRect(96, 171, 89, 25);
        QTest::newRow("Q2") << "Q2" << QSize(374, 244) << QRect(1, 1, 373, 243) << 0x004D66u << 0x161F1Bu << false
                            << "how much do you wager?" << QPoint(55, 23) << 0xA0B4B4u << QPoint(106, 68) << 128
                            << 0xA0B4B4u << 149 << 0xA0B4B4u << QRect(197, 204, 135, 30) << QRect(41, 204, 135, 30);
    }
    void layout()
    {
        QFETCH(QString, style);
        QFETCH(QSize, size);
        QFETCH(QRect, panel);
        QFETCH(quint32, border);
        QFETCH(quint32, fill);
        QFETCH(bool, strip);
        QFETCH(QString, title);
        QFETCH(QPoint, titleAt);
        QFETCH(quint32, titleColour);
        QFETCH(QPoint, boxAt);
        QFETCH(int, creditsTop);
        QFETCH(quint32, creditsColour);
        QFETCH(int, infoTop);
        QFETCH(quint32, infoColour);
        QFETCH(QRect, wagerButton);
        QFETCH(QRect, endButton);
        // Laid out from the other style, as when the screen switches it.
        make(style == u"Q1" ? QStringLiteral("Q2") : QStringLiteral("Q1"),
             Terms(QStringLiteral("Arcade"), 0, 2000000000, 100));
        w->setStyle(style);
        QCOMPARE(w->Style(), style);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->shpWager->geometry(), panel);
        QCOMPARE(w->shpWager->BorderColor(), border);
        QCOMPARE(w->shpWager->FillColor(), fill);
        QCOMPARE(w->shpWTitlebar->isVisible(), strip);
        QCOMPARE(w->drgWTitlebar->isVisible(), strip);
        QCOMPARE(w->shpWagerOutline->isVisible(), !strip);
        if (strip)
            QCOMPARE(w->drgWTitlebar->y(), w->shpWTitlebar->y());
        QCOMPARE(w->lblwtitlebar->Caption(), title);
        QCOMPARE(w->lblwtitlebar->pos(), titleAt);
        QCOMPARE(w->lblwtitlebar->ForeColor(), titleColour);
        QCOMPARE(w->gettxtWager()->pos(), boxAt);
        // The box takes the panel's fill behind its text.
        QCOMPARE(w->gettxtWager()->grab().toImage().pixelColor(4, w->gettxtWager()->height() / 2),
                 ctlenv::Colour(fill));
        QCOMPARE(w->getlblCredits()->y(), creditsTop);
        QCOMPARE(w->getlblCredits()->ForeColor(), creditsColour);
        QCOMPARE(w->getlblWagerInfo()->y(), infoTop);
        QCOMPARE(w->getlblWagerInfo()->ForeColor(), infoColour);
        // Both lines centred on the panel.
        for (SkinLabel* l : {w->getlblCredits(), w->getlblWagerInfo()})
            QVERIFY(qAbs(l->geometry().center().x() - panel.center().x()) <= 1);
        QCOMPARE(w->getcmdWager()->geometry(), wagerButton);
        QCOMPARE(w->getcmdEnd()->geometry(), endButton);
        QCOMPARE(w->getcmdWager()->Color_Style(), style);
        QCOMPARE(w->getcmdEnd()->Color_Style(), style);
        QCOMPARE(w->getcmdEnd()->Caption(), QStringLiteral("end"));
        QCOMPARE(w->getcmdEnd()->Click_Sound(), QStringLiteral("click"));

        // Any other style text leaves the parts where they are.
        w->setStyle(QStringLiteral("Q3"));
        QCOMPARE(w->size(), size);
        QCOMPARE(w->gettxtWager()->pos(), boxAt);
        QCOMPARE(w->getcmdWager()->geometry(), wagerButton);
        QCOMPARE(w->getcmdWager()->NormalColor(), style == u"Q1" ? 0xFBA900u : 0x4090C0u);
    }

    void properties()
    {
        ctlWager a;
        QCOMPARE(a.Style(), QStringLiteral("Q1"));
        PropertyBag bag;
        a.WriteProperties(bag);
        QVERIFY(bag.isEmpty());
        a.ReadProperties(PropertyBag{{QStringLiteral("Style"), QStringLiteral("Q2")}});
        QCOMPARE(a.Style(), QStringLiteral("Q2"));
        QCOMPARE(a.size(), QSize(374, 244));
        a.WriteProperties(bag);
        QCOMPARE(BagText(bag, QStringLiteral("style")).value_or(QString()), QStringLiteral("Q2"));
        // A value that is no text is skipped.
        a.ReadProperties(PropertyBag{{QStringLiteral("style"), QVariant::fromValue(QRect(1, 2, 3, 4))}});
        QCOMPARE(a.Style(), QStringLiteral("Q2"));
        a.ReadProperties(PropertyBag{});
        QCOMPARE(a.Style(), QStringLiteral("Q1"));
    }

    // Until the host sets terms the panel judges by the game record as it is
    // at each change (the credits holder may be re-pointed); the credits
    // line is written when the panel is laid out. Without a record the line
    // stays as designed and the button disabled.
    void termsFromGame()
    {
        {
            ctlWager bare;
            QVERIFY(!bare.hasTerms());
            QCOMPARE(bare.getlblCredits()->Caption(), QStringLiteral("Credits:"));
            bare.setAmountText(QStringLiteral("5"));
            QVERIFY(!bare.getcmdWager()->Enabled());
        }
        Player = std::make_shared<clsPlayer>();
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Campaign");
        Game->MinWager = 10;
        Game->MaxWager = 300;
        Game->CreditsRef = std::make_shared<clsLong>(250);
        ctlWager a;
        QVERIFY(a.hasTerms());
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 250"));
        a.setAmountText(QStringLiteral("250"));
        QVERIFY(a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("wager"));

        Game->CreditsRef = std::make_shared<clsLong>(90);
        a.setAmountText(QStringLiteral("91"));
        QVERIFY(!a.getcmdWager()->Enabled());
        a.setAmountText(QStringLiteral("9"));
        QVERIFY(!a.getcmdWager()->Enabled());
        a.setAmountText(QStringLiteral("10"));
        QVERIFY(a.getcmdWager()->Enabled());
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 250"));
        a.setStyle(QStringLiteral("Q2"));
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 90"));

        Game->Mode = QStringLiteral("Network");
        a.setAmountText(QStringLiteral("?"));
        QCOMPARE(a.AmountText(), QStringLiteral("?"));
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("propose"));

        // Terms the host sets win over the record until it follows it again.
        a.setTerms(Terms(QStringLiteral("Arcade"), 0, 1000, 1000));
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 1000"));
        a.setAmountText(QStringLiteral("500"));
        QVERIFY(a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("wager"));
        QVERIFY(a.TermsFromGame());
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 90"));
        a.setAmountText(QStringLiteral("400"));
        QVERIFY(!a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("propose"));
        Game.reset();
        QVERIFY(!a.TermsFromGame());
        QVERIFY(!a.hasTerms());
    }

    // A clicked wager button disables itself; when the screen's handler
    // changed nothing (a question answered No), following the record again
    // judges it, so the same amount can be wagered without retyping.
    void clickedButtonJudgedAgain()
    {
        Player = std::make_shared<clsPlayer>();
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Campaign");
        Game->MaxWager = 40;
        Game->CreditsRef = std::make_shared<clsLong>(40);
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 40, 40));
        QVERIFY(w->TermsFromGame());
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("40"));
        int clicks = 0;
        connect(w, &ctlWager::WagerClick, this, [&] {
            ++clicks;
            QVERIFY(!w->getcmdWager()->Enabled());
            w->TermsFromGame();
        });
        drive::click(w->getcmdWager());
        QCOMPARE(clicks, 1);
        QVERIFY(w->getcmdWager()->Enabled());
        drive::click(w->getcmdWager());
        QCOMPARE(clicks, 2);
    }

    // In "Q2" a working button reads on the panel at 4.5:1 or more and a
    // disabled one is clearly dimmer, whichever of the two is working.
    void q2CaptionsReadWhileWorking_data()
    {
        QTest::addColumn<bool>("wagerWorks");
        QTest::newRow("wager works, end does not") << true;
        QTest::newRow("end works, wager does not") << false;
    }
    void q2CaptionsReadWhileWorking()
    {
        QFETCH(bool, wagerWorks);
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 250));
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("100"));
        ctlButton* on = wagerWorks ? w->getcmdWager() : w->getcmdEnd();
        ctlButton* off = wagerWorks ? w->getcmdEnd() : w->getcmdWager();
        on->setEnabled(true);
        off->setEnabled(false);
        if (wagerWorks) {
            const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
            QDir().mkpath(dir);
            QVERIFY(w->grab().save(dir + QStringLiteral("/wager-q2-buttons.png")));
        }
        const double working = contrast::DrawnCaption(on);
        const double idle = contrast::DrawnCaption(off);
        QVERIFY2(working >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(on->Caption()).arg(working)));
        QVERIFY2(idle < working * 0.6,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(off->Caption()).arg(idle).arg(working)));
    }

    // Both styles on the card screen's own pictures, in the states a player
    // meets: the panel over the whole screen as it opens, then an amount
    // typed, a network offer and a proposer waiting on parts of it.
    void sheet()
    {
        QWidget root;
        root.setAutoFillBackground(true);
        QPalette pal = root.palette();
        pal.setColor(QPalette::Window, QColor(8, 9, 14));
        root.setPalette(pal);
        root.resize(1464, 1270);

        struct Case {
            QString style, mode, amount, caption, info;
            bool enabled, red;
        };
        auto panel = [&](QWidget* parent, const Case& c, QPoint at) {
            auto* p = new ctlWager(parent);
            p->setStyle(c.style);
            p->move(at);
            p->setTerms(Terms(c.mode, c.mode == u"Campaign" ? 10 : 0, 500, 250));
            p->setAmountText(c.amount);
            p->getlblWagerInfo()->setCaption(c.info);
            if (c.red) {
                p->getlblWagerInfo()->setForeColor(255);
                QFont f = p->getlblWagerInfo()->font();
                f.setBold(true);
                p->getlblWagerInfo()->setLabelFont(f);
            }
            if (!c.enabled)
                p->EnableButtons(false);
            if (!c.caption.isEmpty())
                p->getcmdWager()->setCaption(c.caption);
            return p;
        };
        auto screen = [&](int pic, QPoint at) {
            auto* bg = new PictureBox(&root);
            bg->setAutoSize(true);
            bg->setPicture(frmResViewer::getPic(qint16(pic)));
            bg->move(at);
            return bg;
        };
        auto part = [&](int pic, QRect r) {
            auto* bg = new PictureBox(&root);
            bg->setGeometry(r);
            bg->setPicture(frmResViewer::getPic(qint16(pic)).copy(QRect(QPoint(0, 0), r.size())));
            return bg;
        };

        PictureBox* q1 = screen(104, QPoint(10, 10));
        ctlWager* first = panel(q1, {"Q1", "Arcade", "120", "", "Highscore: 300", true, false},
                                QPoint((q1->width() - 282) / 2, (q1->height() - 210) / 2));
        panel(part(104, QRect(750, 10, 320, 250)), {"Q1", "Campaign", "40", "", "Min Wager: 10, Max Wager: 500", true,
                                                     false}, QPoint(19, 20));
        panel(part(104, QRect(750, 280, 320, 250)), {"Q1", "Network", "?", "(waiting)", "", false, false},
                                                     QPoint(19, 20));
        panel(part(104, QRect(1090, 10, 320, 250)), {"Q1", "Arcade", "0", "", "Highscore: 80", true, true},
                                                     QPoint(19, 20));

        PictureBox* q2 = screen(106, QPoint(10, 560));
        panel(q2, {"Q2", "Arcade", "250", "", "Highscore: 200", true, true},
              QPoint((q2->width() - 374) / 2, (q2->height() - 244) / 2));
        panel(part(106, QRect(1050, 560, 410, 290)), {"Q2", "Network", "200", "accept", "", true, false},
                                                      QPoint(18, 23));
        panel(part(106, QRect(1050, 870, 410, 290)), {"Q2", "Network", "300", "(waiting)", "", false, false},
                                                      QPoint(18, 23));

        QVERIFY(drive::showHost(&root));
        drive::move(first->getcmdWager());
        QCOMPARE(first->getcmdWager()->ForeColor(), 0x00FFFFu);
        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        QVERIFY(!dir.isEmpty());
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/wager.png");
        QVERIFY(root.grab().save(path));
        QVERIFY(QFileInfo(path).size() > 10000);
    }
};

QTEST_MAIN(WagerTest)
#include "tst_wager.moc"
