// The key panel of the options: opening and closing, what a capture takes
// (every key, Esc for none, the Alt warning), what OK writes, and the
// bindings and the style chosen there at work on the next game table.
#include "OptionsKit.h"
#include "ProfileKit.h"
#include "ShellKit.h"

#include "cards/frmCards.h"
#include "data/clsGame.h"
#include "match/TablePanel.h"
#include "match/ctlBust.h"
#include "match/frmGame.h"
#include "platform/Pause.h"
#include "shell/OptionValues.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "ui/ctlCard.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {


// A key with its modifiers, bundled so that a data row can hold both in one column.
struct Press {
    int key;
    Qt::KeyboardModifiers mods;
};

} // namespace

Q_DECLARE_METATYPE(Press)

class TestKeys : public QObject, public kit::Fixture {
    Q_OBJECT

    QString file() const { return inst->players + QStringLiteral("/ann.vnt"); }

    // Opens the options for a prepared player; edit may change the record beforehand, and when
    // left out the player stays as the kit makes him.
    frmOptions* openOptions(const std::function<void(clsPlayer&)>& edit = {})
    {
        return kit::OpenOptions(inst->players, edit);
    }

    // Opens the panel as the player does and waits for the options frame to
    // give way to it.
    static bool openPanel(frmOptions* o)
    {
        // The button is disabled while hotkeys are off, so the check box is ticked first. The
        // click lands near its left edge, at half height, to hit the box itself.
        if (!o->cmdKeys->Enabled())
            QTest::mouseClick(o->chkKeys, Qt::LeftButton, {}, QPoint(6, o->chkKeys->height() / 2));
        QTest::mouseClick(o->cmdKeys, Qt::LeftButton);
        // The panel must be visible at once, while the options frame may take up to five seconds
        // to become disabled.
        return o->frmeKeys->isVisible() && platform::WaitUntil([o] { return !o->frmeOptions->isEnabled(); }, 5000);
    }

    // A capture on button b completed by one key press sent to the form.
    static void capture(frmOptions* o, ctlButton* b, int key, Qt::KeyboardModifiers mods = {})
    {
        // The click starts the capture, and the key then goes to the form and not to the button,
        // because the form is what listens.
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(o, Qt::Key(key), mods);
    }

private slots:
    void initTestCase()
    {
        SetProgramEndHandler([] {});
        frmGame::registerScreen();
    }
    void init()
    {
        QVERIFY(startSession());
        frmGame::registerScreen();
        // Scales the program's pauses down to nothing, so the table doesn't hold up the tests.
        platform::SetPauseScale(0);
    }
    void cleanup() { endSession(); }

    // While the panel is open it is the sole part of the form that reacts; closing it hands
    // control back to the options without saving.
    void panelTakesOverTheScreen()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        QCOMPARE(o->KeysCaption(), QStringLiteral("Configure Keys"));
        QVERIFY(openPanel(o));
        // Over the options frame, in its middle.
        const QPoint mid = o->frmeKeys->geometry().center();
        // One pixel of tolerance, as halving odd sizes rounds.
        QVERIFY(qAbs(mid.x() - o->frmeOptions->geometry().center().x()) <= 1);
        QVERIFY(qAbs(mid.y() - o->frmeOptions->geometry().center().y()) <= 1);
        QVERIFY(o->frmeKeys->isEnabled());
        // Nothing outside the panel answers: quit box, OK, CANCEL.
        const QByteArray before = kit::FileBytes(file());
        QTest::mouseClick(o->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QTest::mouseClick(o->cmdCancel, Qt::LeftButton);
        // close() returns false when the form refuses, which it must do as long as the panel is
        // open.
        QVERIFY(o->close() == false);
        kit::Settle();
        QVERIFY(o && !platform::Screens::isUnloaded(o) && o->isVisible());
        // Equal bytes show that the click on OK saved nothing.
        QCOMPARE(kit::FileBytes(file()), before);
        // The panel itself does.
        capture(o, o->cmdKeysStand, Qt::Key_S);
        QCOMPARE(o->cmdKeysStand->Caption(), QStringLiteral("S"));
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);
        QVERIFY(!o->frmeKeys->isVisible());
        QVERIFY(o->frmeOptions->isEnabled());
        QVERIFY(o->cmdKeys->Enabled());
        QVERIFY(o->cmdKeysDone->Enabled());
        // Closed, it keeps the edits; nothing is written yet.
        QCOMPARE(frmOptions::KeyTag(o->cmdKeysStand), qint16('S'));
        // The new key is held by the button alone. The player's own cell for "stand", row 1 column
        // 2, still has Tab, code 9, until OK is pressed.
        QCOMPARE(Player->Keys->Value(1, 2), qint16(9));
        QCOMPARE(kit::FileBytes(file()), before);
    }

    // Rows of a key press, the code to be stored and the caption. Letters are stored as their
    // capital's code, J as 74, and -1 means no key.
    void captureTakesTheNextKey_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter") << Press {Qt::Key_J, {}} << 74 << "J";
        QTest::newRow("Tab") << Press {Qt::Key_Tab, {}} << 9 << "Tab";
        // The Shift press comes first and is the key taken.
        QTest::newRow("Shift+Tab") << Press {Qt::Key_Tab, Qt::ShiftModifier} << 16 << "Shift";
        // Qt reports Tab with Shift held as a key of its own; it has to end up as the same code 9.
        QTest::newRow("back tab") << Press {Qt::Key_Backtab, {}} << 9 << "Tab";
        QTest::newRow("Enter") << Press {Qt::Key_Return, {}} << 13 << "Enter";
        QTest::newRow("Space") << Press {Qt::Key_Space, {}} << 32 << "Space";
        QTest::newRow("Ctrl") << Press {Qt::Key_Control, {}} << 17 << "Ctrl";
        QTest::newRow("Shift") << Press {Qt::Key_Shift, {}} << 16 << "Shift";
        // The number sign stands for the digit key it shares, so it is stored as 51, the code of
        // "3".
        QTest::newRow("shifted digit") << Press {Qt::Key_NumberSign, {}} << 51 << "3";
        // The keypad modifier makes the difference between 103 and the 55 of the 7 in the top row.
        QTest::newRow("keypad") << Press {Qt::Key_7, Qt::KeypadModifier} << 103 << "Num 7";
        QTest::newRow("F-key") << Press {Qt::Key_F5, {}} << 116 << "F5";
        QTest::newRow("Esc clears") << Press {Qt::Key_Escape, {}} << -1 << "";
    }
    // Follows one capture from the click to the saved file, checking the panel's state while it
    // waits and after the key has arrived.
    void captureTakesTheNextKey()
    {
        QFETCH(Press, press);
        QFETCH(int, code);
        QFETCH(QString, caption);
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        // Keys typed before the capture bind nothing.
        QTest::keyClicks(o->txtName, QStringLiteral("x"));
        QVERIFY(openPanel(o));
        QWidget* focusBefore = QApplication::focusWidget();
        // Index 2 is the third button of its group, which is why the file is checked at row 4,
        // column 3 further down.
        QTest::mouseClick(o->cmdKeysFlip2[2], Qt::LeftButton);
        QVERIFY(o->capturing());
        QCOMPARE(o->KeysCaption(), QStringLiteral("Push key...(esc = none)"));
        // The frame and the done button are both disabled during the capture, so the panel can't
        // be closed or a second capture begun before a key comes.
        QVERIFY(!o->frmeKeys->isEnabled());
        QVERIFY(!o->cmdKeysDone->Enabled());
        QCOMPARE(o->pendingKey, qint16(-1));
        QTest::keyClick(o, Qt::Key(press.key), press.mods);
        QVERIFY(!o->capturing());
        // pendingKey holds the raw key and can differ from the binding. Esc leaves 27 here
        // although the cell gets -1. With Shift+Tab the Shift press completes the capture with 16,
        // and the Tab that follows changes pendingKey alone, to 9.
        QCOMPARE(o->pendingKey, qint16(code == -1 ? 27 : press.key == Qt::Key_Tab ? 9 : code));
        ctlButton* b = o->cmdKeysFlip2[2];
        QCOMPARE(frmOptions::KeyTag(b), qint16(code));
        QCOMPARE(b->Caption(), caption);
        // A button just cleared is drawn in the other style, so that it stands out from the bound
        // ones.
        QCOMPARE(b->Color_Style(), code == -1 ? QStringLiteral("Q2") : QStringLiteral("Q2_Menu"));
        QCOMPARE(o->KeysCaption(), QStringLiteral("Configure Keys"));
        QVERIFY(o->frmeKeys->isEnabled());
        QVERIFY(o->cmdKeysDone->Enabled());
        QVERIFY(b->Enabled());
        QVERIFY(kit::Answers::log().empty());
        Q_UNUSED(focusBefore);
        // A key pressed now (no capture waiting) binds nothing.
        QTest::keyClick(o, Qt::Key_Z);
        // That key may reach the form, but without a capture it must leave the button's tag as it
        // was.
        QCOMPARE(frmOptions::KeyTag(b), qint16(code));
        // OK writes the cell.
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        QCOMPARE(f->Keys->Value(4, 3), qint16(code));
        // The "x" typed into the name field before the capture was ordinary input, so it is saved
        // with the name.
        QCOMPARE(f->Name, QStringLiteral("Annx"));
    }

    // The warning doesn't refuse the key: once the box is answered, Alt is bound with code 18 and
    // the panel is usable again.
    void altIsBoundWithAWarning()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        QVERIFY(openPanel(o));
        capture(o, o->cmdKeysTurn, Qt::Key_Alt);
        KIT_COMPARE_ONLY_BOX(QStringLiteral("I highly recommend AGAINST using the Alt key as it will trigger on an "
                                            "'Alt-Tab' task switch command!"),
                             QStringLiteral("Ostravel: Alt Key Warning"), platform::Icon::Critical,
                             platform::Buttons::OK);
        QCOMPARE(frmOptions::KeyTag(o->cmdKeysTurn), qint16(18));
        QCOMPARE(o->cmdKeysTurn->Caption(), QStringLiteral("Alt"));
        QVERIFY(o->frmeKeys->isEnabled());
    }

    void clearedBindingAndDuplicates()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        QVERIFY(openPanel(o));
        // The same key for two actions is taken as it is.
        capture(o, o->cmdKeysTurn, Qt::Key_G);
        // G is now on two actions. Neither binding pushes out the other, and both cells are
        // expected to hold it in the file.
        capture(o, o->cmdKeysStand, Qt::Key_G);
        capture(o, o->cmdKeysPlay[0], Qt::Key_Escape);
        QCOMPARE(o->cmdKeysPlay[0]->Color_Style(), QStringLiteral("Q2"));
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        QCOMPARE(f->Keys->Value(1, 1), qint16('G'));
        QCOMPARE(f->Keys->Value(1, 2), qint16('G'));
        QCOMPARE(f->Keys->Value(2, 1), qint16(-1));
        // Lets the menu come back before a key is sent to it.
        kit::Settle();

        // Opened again: the cleared button has no caption, drawn as the others.
        QTest::keyClick(platform::Screens::find<frmMenu>(QStringLiteral("frmMenu")), Qt::Key_4);
        QPointer<frmOptions> again = platform::Screens::find<frmOptions>(QStringLiteral("frmOptions"));
        QVERIFY(again);
        QCOMPARE(again->cmdKeysPlay[0]->Caption(), QString());
        // The special look of a cleared button belongs to the visit in which it was cleared. After
        // reopening, the empty caption is what tells that nothing is bound.
        QCOMPARE(again->cmdKeysPlay[0]->Color_Style(), QStringLiteral("Q2_Menu"));
        QCOMPARE(again->cmdKeysTurn->Caption(), QStringLiteral("G"));
    }

    void cancelDropsTheBindings()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        // Copies the array itself; keeping the pointer would compare the player's keys with
        // themselves at the end.
        const clsCardArray keys = *Player->Keys;
        const QByteArray before = kit::FileBytes(file());
        QVERIFY(openPanel(o));
        // Changing the whole panel means that a single cell written in spite of CANCEL would show
        // up in the comparison.
        for (ctlButton* b : o->keyButtons())
            capture(o, b, Qt::Key_M);
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);
        QTest::mouseClick(o->cmdCancel, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        QVERIFY(*Player->Keys == keys);
        QCOMPARE(kit::FileBytes(file()), before);
    }

    // Binds fourteen new keys, saves them and then plays with some of them, so the path from the
    // panel through the player record to the table is covered.
    void capturedKeysPlayOnTheTable()
    {
        // No edit is passed, so hotkeys start out off and the click on the check box below turns
        // them on.
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        // Hotkeys on, the player begins every set, and new keys for every
        // action of the table.
        QTest::mouseClick(o->chkKeys, Qt::LeftButton, {}, QPoint(6, o->chkKeys->height() / 2));
        QTest::mouseClick(o->optTurnSystem[1], Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(openPanel(o));
        const int keys[options::KeyCount] = {Qt::Key_K, Qt::Key_L, Qt::Key_Z, Qt::Key_U, Qt::Key_H,
                                             Qt::Key_X, Qt::Key_I, Qt::Key_J, Qt::Key_C, Qt::Key_O,
                                             Qt::Key_N, Qt::Key_V, Qt::Key_P, Qt::Key_B};
        const auto buttons = o->keyButtons();
        for (int k = 0; k < options::KeyCount; ++k)
            capture(o, buttons[std::size_t(k)], keys[k]);
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        for (int k = 0; k < options::KeyCount; ++k) {
            const options::KeyCell c = options::KeyCells()[std::size_t(k)];
            // Turns the Qt key into the stored code: K is 10 letters after A, so 65 + 10 = 75.
            QCOMPARE(f->Keys->Value(c.row, c.col), qint16('A' + (keys[k] - Qt::Key_A)));
        }
        QVERIFY(f->KeysEn);
        // The menu has shown and made way for a match, as a mode path does.
        kit::Settle();
        platform::Screens::unload(QStringLiteral("frmMenu"));

        // A match: minus card, flip card, tiebreaker, one-or-two card.
        Game = std::make_shared<clsGame>();
        Game->Wager = 10;
        Game->SideDeck = std::make_shared<clsDeckArray>();
        const char* yours[] = {"ms3", "fp2", "s11", "s51"};
        for (int i = 1; i <= 4; ++i)
            Game->SideDeck->setValue(i, QString::fromLatin1(yours[i - 1]));
        Game->CompDeck = std::make_shared<clsDeckArray>();
        for (int i = 1; i <= 4; ++i)
            Game->CompDeck->setValue(i, QStringLiteral("fp%1").arg(i));
        QPointer<frmGame> t = qobject_cast<frmGame*>(platform::Screens::open(QStringLiteral("frmGame")));
        QVERIFY(t);
        // An enabled end-turn button is taken as the sign that it is the player's turn. The table
        // pointer is tested first, since the form may close while the test waits.
        auto mayAct = [&] { return t && t->cmdTurn[t->zI]->Enabled(); };
        QVERIFY(platform::WaitUntil(mayAct, 10000));
        QCOMPARE(t->ctlYourDeck[2]->Card(), QStringLiteral("fp2"));
        QTest::keyClick(t, Qt::Key_I); // flip sign of card 2
        // Flipping acts on the card in the hand and doesn't use up the turn, which is why the next
        // keys work without waiting.
        QCOMPARE(t->ctlYourDeck[2]->Card(), QStringLiteral("fm2"));
        QTest::keyClick(t, Qt::Key_B); // one-or-two of card 4
        QCOMPARE(t->ctlYourDeck[4]->Card(), QStringLiteral("s52"));
        QTest::keyClick(t, Qt::Key_K); // end turn
        QVERIFY(!mayAct());
        // Three things can end the wait: the table closes, the turn comes back, or the bust
        // display appears. Waiting for the turn alone would run out of time when the set is over
        // early.
        QVERIFY(platform::WaitUntil([&] { return !t || mayAct() || t->ctlBust[t->zI]->isVisible(); }, 10000));
        // The cards dealt aren't fixed here, so an early end is possible and is no failure of the
        // key bindings.
        if (!mayAct())
            QSKIP("the set ended before the player's second turn");
        // Counts the cards on the player's side before and after; playing one from the hand must
        // add exactly one.
        const int row = t->model().rowCount(false);
        QTest::keyClick(t, Qt::Key_Z); // play card 1
        QCOMPARE(t->model().rowCount(false), row + 1);
        if (!mayAct())
            return; // the card made 20 and stood by itself
        QTest::keyClick(t, Qt::Key_L); // stand
        QVERIFY(t->model().youStand());
    }

    // Picks the second style in the options and opens both the card screen and the table, each of
    // which must then use index 1 of its paired controls.
    void styleChosenInTheOptionsReachesTheTable()
    {
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        QComboBox* list = o->lstInterface;
        list->setFocus();
        // One step down from the current entry has to land on Q2, which the next line confirms
        // before OK is clicked.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("Q2"));
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        // The style must be in the loaded player record and not just in the file, as the screens
        // opened below work in the same session.
        QCOMPARE(Player->Interface_Opt, QStringLiteral("Q2"));
        kit::Settle();
        platform::Screens::unload(QStringLiteral("frmMenu"));
        Game = std::make_shared<clsGame>();
        Game->Wager = 10;
        Game->SideDeck = std::make_shared<clsDeckArray>();
        Game->CompDeck = std::make_shared<clsDeckArray>();
        // Both sides get four cards, so that the table has complete hands to open with.
        for (int i = 1; i <= 4; ++i) {
            Game->SideDeck->setValue(i, QStringLiteral("ps%1").arg(i));
            Game->CompDeck->setValue(i, QStringLiteral("ps%1").arg(i));
        }
        // The card screen first, then the table.
        frmCards::registerScreen();
        QPointer<frmCards> cards = qobject_cast<frmCards*>(platform::Screens::open(QStringLiteral("frmCards")));
        QVERIFY(cards);
        QCOMPARE(cards->zI, short(1));
        QVERIFY(cards->picQ2->isVisibleTo(cards));
        // The card screen is closed and the event loop run before the table opens, as one makes
        // way for the other in play.
        platform::Screens::unload(cards);
        kit::Settle();
        QPointer<frmGame> t = qobject_cast<frmGame*>(platform::Screens::open(QStringLiteral("frmGame")));
        QVERIFY(t);
        QCOMPARE(t->zI, short(1));
        QVERIFY(t->picQ2->isVisibleTo(t));
    }

    void screenshot()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) {
            p.KeysEn = true;
            // Row 4, column 4 is the cell of cmdKeysFlip2[3], so that button starts without a key.
            // The Esc capture below then gives it the look of a freshly cleared one.
            p.Keys->setValue(4, 4, -1);
            p.Portrait = 18;
        });
        QVERIFY(o);
        QVERIFY(openPanel(o));
        capture(o, o->cmdKeysFlip2[3], Qt::Key_Escape);
        // This capture is left waiting on purpose: the picture is to show the prompt and the
        // disabled panel.
        QTest::mouseClick(o->cmdKeysStand, Qt::LeftButton);
        QVERIFY(o->capturing());
        QVERIFY(kit::SaveShot(o, QStringLiteral("keys.png")));
    }
};

KIT_SHELL_TEST_MAIN(TestKeys)

#include "tst_keys.moc"
