// The options screen, opened from the menu of a prepared player file and
// driven through its real controls: what it shows (out-of-range values as
// defaults), the name and PIN rules, the PIN questions, OK and CANCEL with
// the file read back, a failed write, and the portrait chooser.
#include "ProfileKit.h"
#include "ShellKit.h"
#include "data/PlayerFileKit.h"
#include "ui/SoundSpy.h"

#include "data/PlayerFileFaults.h"
#include "data/clsGame.h"
#include "shell/OptionValues.h"
#include "shell/Portraits.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "shell/frmPortraits.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {


// Goes through the popup because QComboBox sends its activated signal for a choice made by the
// user, not for a call of setCurrentIndex on the box. Moving the current index of the view only
// marks the entry; Return then confirms it. The list has to be enabled and the index has to exist.
void Pick(QComboBox* list, int index)
{
    // As the player does it: open the list, choose, confirm.
    list->setFocus();
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

// Sets a state rather than toggling: a box that already stands as wanted is not clicked. The click
// goes 6 pixels from the left, onto the tick mark, because a check box reacts just over its mark
// and text and the middle of a wide one may lie beyond them.
void Tick(QCheckBox* box, bool on)
{
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Every value of a profile that the screen edits, as stored.
options::Values Stored(const clsPlayer& p) { return options::Capture(p); }

// Compares field by field. A field added to options::Values has to be added here as well, or
// cancelChangesNothing will not notice when Cancel fails to restore it.
bool Same(const options::Values& a, const options::Values& b)
{
    return a.name == b.name && a.pin == b.pin && a.autoTurn == b.autoTurn && a.autoDialogs == b.autoDialogs &&
           a.pulse == b.pulse && a.showPortrait == b.showPortrait && a.turnMode == b.turnMode && a.style == b.style &&
           a.muteHighlight == b.muteHighlight && a.muteButtons == b.muteButtons && a.muteCards == b.muteCards &&
           a.muteEvents == b.muteEvents && a.showMinimize == b.showMinimize && a.speed == b.speed &&
           a.arcadeOpp == b.arcadeOpp && a.arcadeAI == b.arcadeAI && a.keysEnabled == b.keysEnabled &&
           a.keys == b.keys && a.portrait == b.portrait;
}

} // namespace

// Each test enters through openOptions, works the controls and then looks at up to three places
// that may differ: the screen, the Player in memory and the file on disk. Until OK is pressed,
// what is typed or ticked belongs to the screen alone; a portrait confirmed in the chooser is the
// exception.
class TestOptions : public QObject, public kit::Fixture {
    Q_OBJECT

    QString file() const { return inst->players + QStringLiteral("/ann.vnt"); }

    // The options as the player reaches them: the menu's options button.
    frmOptions* openOptions(const std::function<void(clsPlayer&)>& edit = {}, const QString& pin = QString(),
                            const std::function<void(clsPlayer&)>& inMemory = {})
    {
        // There are two moments for changing the profile. The edit function works on the record
        // before it is written, so its values pass through file and loader. The inMemory function
        // changes the loaded Player afterwards, for values the loader would replace. Any step that
        // fails gives null, so callers check the result first.
        if (!kit::UseProfile(inst->players, edit, pin))
            return nullptr;
        // Must come after the load, which puts the record in Player, and before the click that
        // opens the options, since the screen takes its values from Player.
        if (inMemory)
            inMemory(*Player);
        frmMenu* m = kit::OpenMenu();
        if (!m)
            return nullptr;
        QTest::mouseClick(m->cmdOptions, Qt::LeftButton);
        return kit::Reached<frmOptions>(QStringLiteral("frmOptions"));
    }

    // Looks the menu up by name each time instead of keeping a pointer. No menu at all counts as
    // not showing.
    static bool menuShowing()
    {
        auto* m = platform::Screens::find<frmMenu>(QStringLiteral("frmMenu"));
        return m && m->isVisible();
    }

private slots:
    void initTestCase() { SetProgramEndHandler([] {}); }
    void init()
    {
        QVERIFY(startSession());
    }
    void cleanup()
    {
        // The fault hook is global. It is removed before the session ends, so that no later write,
        // such as the one that prepares the next test's profile, can be cut short by it.
        playerfile::SetWriteFaultHook(nullptr);
        endSession();
    }

    void showsTheProfile()
    {
        // Some options are set away from their defaults and others are left alone, so the checks
        // cover stored values and defaults alike: automatic turns are on because they were set,
        // automatic dialogs off because they were not.
        QPointer<frmOptions> o = openOptions(
            [](clsPlayer& p) {
                p.Name = QStringLiteral("Ann Smith");
                p.AutoTurn_Opt = true;
                p.LightPulse_Opt = false;
                p.TurnMode_Opt = 0;
                p.Interface_Opt = QStringLiteral("Q2");
                p.Mute_Cards_Opt = true;
                p.ShowMinimize_Opt = false;
                p.GameSpeed_Opt = 2;
                p.ArcadeAI_Opt = 1;
                p.KeysEn = true;
                // The first index is the group of keys and the second the place in it, counted
                // from 1, while the button arrays count from 0: (3, 2) appears on cmdKeysFlip1[1].
                // The code 112 has the caption F1.
                p.Keys->setValue(3, 2, 112);
                // -1 marks a binding that has been cleared, which is not the same as a code out of
                // range: it is kept and shown empty, not replaced by the default.
                p.Keys->setValue(1, 2, -1);
            },
            QStringLiteral("42"));
        QVERIFY(o);
        QCOMPARE(o->txtName->text(), QStringLiteral("Ann Smith"));
        // The caret stands behind the last letter: "Ann Smith" has 9 characters.
        QCOMPARE(o->txtName->cursorPosition(), 9);
        QCOMPARE(o->txtPIN->text(), QStringLiteral("42"));
        // The echo mode hides the digits on the screen only; text() still gives the real PIN,
        // which is why it could be compared above.
        QCOMPARE(o->txtPIN->echoMode(), QLineEdit::Password);
        QVERIFY(o->chkAutoTurn->isChecked());
        QVERIFY(!o->chkAutoDialogs->isChecked());
        QVERIFY(!o->chkPulse->isChecked());
        QVERIFY(o->chkShowPortrait->isChecked());
        QVERIFY(o->optTurnSystem[0]->isChecked());
        QCOMPARE(o->turnTag(), QStringLiteral("0"));
        QCOMPARE(o->lstInterface->currentText(), QStringLiteral("Q2"));
        QVERIFY(o->chkMuteCards->isChecked());
        QVERIFY(!o->chkMuteEvents->isChecked());
        QVERIFY(!o->chkShowMini->isChecked());
        // The stored number is the position in the list, counted from 0: speed 2 is the third
        // entry, and strategy 1 the second.
        QCOMPARE(o->lstSpeed->currentText(), QStringLiteral("Fast!"));
        QCOMPARE(o->lstArcadeAI->currentText(), QStringLiteral("Q2"));
        QCOMPARE(o->lstArcadeOpp->currentText(), QStringLiteral("Teso Mirran"));
        QVERIFY(o->chkKeys->isChecked());
        QVERIFY(o->cmdKeys->Enabled());
        QVERIFY(o->cmdOK->Enabled());
        QCOMPARE(o->cmdKeysTurn->Caption(), QStringLiteral("Space"));
        QCOMPARE(o->cmdKeysFlip1[1]->Caption(), QStringLiteral("F1"));
        QCOMPARE(frmOptions::KeyTag(o->cmdKeysFlip1[1]), qint16(112));
        // A cleared binding: no caption, still drawn like the others.
        QCOMPARE(o->cmdKeysStand->Caption(), QString());
        QCOMPARE(frmOptions::KeyTag(o->cmdKeysStand), qint16(-1));
        QCOMPARE(o->cmdKeysStand->Color_Style(), QStringLiteral("Q2_Menu"));
        // Bindings that the profile did not touch show their default keys.
        QCOMPARE(o->cmdKeysPlay[3]->Caption(), QStringLiteral("4"));
        QCOMPARE(o->cmdKeysFlip2[0]->Caption(), QStringLiteral("A"));
        QVERIFY(!o->imgYourPic->Picture().isNull());
        // The ordinary frame colour. A picture of the player's own gets a different one, see
        // customPortraitFrame.
        QCOMPARE(o->shpYourPic->BorderColor(), 0x808080u);
        // isVisibleTo asks about the control's own state relative to the screen, so the answer
        // does not depend on whether the window itself is showing.
        QVERIFY(!o->lblPortOverride->isVisibleTo(o));
        QVERIFY(!o->frmeKeys->isVisibleTo(o));
        QCOMPARE(o->size(), QSize(718, 562));
    }

    void arcadeOpponentLock_data()
    {
        QTest::addColumn<int>("wins");
        QTest::addColumn<bool>("free");
        // The two rows stand on either side of the limit: 4 wins keep the extra opponent locked, 5
        // release it.
        QTest::newRow("four wins") << 4 << false;
        QTest::newRow("five wins") << 5 << true;
    }
    void arcadeOpponentLock()
    {
        QFETCH(int, wins);
        QFETCH(bool, free);
        QPointer<frmOptions> o = openOptions([&](clsPlayer& p) { p.V5D8_Wins->Value = qint16(wins); });
        QVERIFY(o);
        QCOMPARE(o->lstArcadeOpp->isEnabled(), free);
        auto* info = o->findChild<SkinLabel*>(QStringLiteral("lblArcadeInfo"));
        QVERIFY(info);
        // The hint is the reverse of the list: it shows while the list is locked and goes when the
        // list is free.
        QCOMPARE(info->isVisibleTo(o), !free);
        QCOMPARE(info->Caption(), QStringLiteral("Extra opponent needs to be unlocked"));
    }

    void outOfRangeShownAsDefaults_data()
    {
        // Each row spoils one value, but all the checks run for every row. They thus show that the
        // bad value became its default and that its neighbours were not disturbed. The number is
        // the case in the switch below, so the two must be kept in step.
        QTest::addColumn<int>("which");
        QTest::newRow("turn mode 7") << 0;
        QTest::newRow("speed 9") << 1;
        QTest::newRow("arcade opponent 3") << 2;
        QTest::newRow("strategy 200") << 3;
        QTest::newRow("style Q7") << 4;
        QTest::newRow("portrait 400") << 5;
        QTest::newRow("key code without a name") << 6;
    }
    void outOfRangeShownAsDefaults()
    {
        QFETCH(int, which);
        // The record never stores such values itself; a profile in memory can
        // still hold them (an older or damaged file read by another version).
        QPointer<frmOptions> o = openOptions(
            [](clsPlayer& p) { p.V5D8_Wins->Value = 5; }, QString(),
            [&](clsPlayer& p) {
                // The five wins written to the file unlock the opponent list beforehand, so that
                // the row with opponent 3 is about the range and not about the lock.
                switch (which) {
                case 0: p.TurnMode_Opt = 7; break;
                case 1: p.GameSpeed_Opt = 9; break;
                case 2: p.ArcadeOpp_Opt = 3; break;
                case 3: p.ArcadeAI_Opt = 200; break;
                case 4: p.Interface_Opt = QStringLiteral("Q7"); break;
                case 5: p.Portrait = 400; break;
                // No key has the code 500. Place 3 of group 2 must therefore fall back to its own
                // default, code 51 with the caption "3", and not to an empty caption as -1 would.
                default: p.Keys->setValue(2, 3, 500); break;
                }
            });
        QVERIFY(o);
        QVERIFY(o->optTurnSystem[2]->isChecked());
        QCOMPARE(o->turnTag(), QStringLiteral("2"));
        QCOMPARE(o->lstSpeed->currentIndex(), 1);
        QCOMPARE(o->lstArcadeOpp->currentIndex(), 0);
        QCOMPARE(o->lstArcadeAI->currentIndex(), 0);
        QCOMPARE(o->lstInterface->currentText(), QStringLiteral("Q1"));
        QCOMPARE(o->cmdKeysPlay[2]->Caption(), QStringLiteral("3"));
        QCOMPARE(frmOptions::KeyTag(o->cmdKeysPlay[2]), qint16(51));
        QVERIFY(!o->imgYourPic->Picture().isNull());
        // OK saves what was shown.
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        // Read back from disk with an empty PIN, since this profile has none. The defaults shown
        // must have replaced the bad value in the file as well.
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        QCOMPARE(int(f->TurnMode_Opt), 2);
        QCOMPARE(int(f->GameSpeed_Opt), 1);
        QCOMPARE(int(f->ArcadeOpp_Opt), 0);
        QCOMPARE(int(f->ArcadeAI_Opt), 0);
        QCOMPARE(f->Interface_Opt, QStringLiteral("Q1"));
        QCOMPARE(f->Portrait, qint16(7));
        QCOMPARE(f->Keys->Value(2, 3), qint16(51));
    }

    // A portrait outside the player's set is written as the default one it
    // was shown as; one inside it as itself. (The loader defaults such a
    // value too, so the record is read from the written bytes.)
    void okWritesTheShownPortrait_data()
    {
        // The set runs from 10 to 65, and the rows 9, 10, 65 and 66 stand on both sides of its
        // ends. The default, 7, lies outside the set, which makes 8 worth a row: it is above the
        // default and still not valid.
        QTest::addColumn<int>("portrait");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("400") << 400 << QByteArray("7");
        QTest::newRow("9, below the set") << 9 << QByteArray("7");
        QTest::newRow("66, above the set") << 66 << QByteArray("7");
        QTest::newRow("-1") << -1 << QByteArray("7");
        QTest::newRow("8, between the default and the set") << 8 << QByteArray("7");
        QTest::newRow("10, in the set") << 10 << QByteArray("10");
        QTest::newRow("65, in the set") << 65 << QByteArray("65");
    }
    void okWritesTheShownPortrait()
    {
        QFETCH(int, portrait);
        QFETCH(QByteArray, written);
        // Set in memory after the load; put into the file beforehand, the loader would already
        // have replaced it and OK would have nothing to correct.
        QPointer<frmOptions> o = openOptions({}, QString(), [&](clsPlayer& p) { p.Portrait = qint16(portrait); });
        QVERIFY(o);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        // Takes the field straight from the bytes of the file, past the loader, and compares it as
        // text. A wrong 400 in the file would otherwise come back from the loader as 7 and look
        // right.
        QCOMPARE(kit::clearRecord(kit::FileBytes(file()), QString(), QStringLiteral("Portrait")), written);
    }

    // Every option control sounds "check" when the player changes it.
    void optionControlsSoundCheck_data()
    {
        QTest::addColumn<QString>("control");
        // These are object names, looked up with findChild. An option control added to the screen
        // needs its name here to be covered.
        for (const char* c : {"chkAutoTurn", "chkAutoDialogs", "chkPulse", "chkShowPortrait", "chkShowMini", "chkKeys",
                              "chkMuteHighlight", "chkMuteButtons", "chkMuteCards", "chkMuteEvents", "optTurnSystem0",
                              "optTurnSystem1", "optTurnSystem2", "lstInterface", "lstSpeed", "lstArcadeOpp",
                              "lstArcadeAI"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void optionControlsSoundCheck()
    {
        QFETCH(QString, control);
        // Five wins against the special opponent unlock its list entry.
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.V5D8_Wins->Value = 5; });
        QVERIFY(o);
        SoundSpy sounds;
        appfiles::SetAppPath(inst->app);
        QVERIFY(sounds.ready());
        // Forgets what was noted so far, so that the count at the end belongs to one change of one
        // control.
        sounds.clear();
        // Lists and buttons share this test. If the name does not belong to a combo box the search
        // gives null, and the control is looked up as a button, which covers check boxes and radio
        // buttons.
        if (auto* list = o->findChild<QComboBox*>(control)) {
            QVERIFY(list->isEnabled());
            // Takes the next entry and wraps at the end, so in a list of two or more the choice is
            // a real change: from index 1 of 2 it goes to (1 + 1) % 2 = 0.
            Pick(list, (list->currentIndex() + 1) % list->count());
        } else {
            auto* box = o->findChild<QAbstractButton*>(control);
            QVERIFY(box && box->isEnabled());
            // One of the three turn buttons is already chosen when the screen opens. Clicking it
            // changes nothing, but it must sound like the others.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QCOMPARE(sounds.count(QStringLiteral("check")), 1);
    }

    void pinQuestions_data()
    {
        // An empty question means that no box may appear; yes is then true because OK goes
        // straight through. Asked or not depends on whether the PIN differs: an empty new one asks
        // about removing, any other about changing, even when there was no PIN before.
        QTest::addColumn<QString>("oldPin");
        QTest::addColumn<QString>("newPin");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("yes");
        QTest::newRow("same PIN asks nothing") << "12" << "12" << "" << true;
        QTest::newRow("none asks nothing") << "" << "" << "" << true;
        QTest::newRow("a first PIN, yes") << "" << "7" << "Are you sure you want to change your PIN?" << true;
        QTest::newRow("a first PIN, no") << "" << "7" << "Are you sure you want to change your PIN?" << false;
        QTest::newRow("another PIN, yes") << "1234" << "4321" << "Are you sure you want to change your PIN?" << true;
        QTest::newRow("another PIN, no") << "1234" << "4321" << "Are you sure you want to change your PIN?" << false;
        QTest::newRow("PIN removed, yes") << "55" << "" << "Are you sure you want to remove your PIN?" << true;
        QTest::newRow("PIN removed, no") << "55" << "" << "Are you sure you want to remove your PIN?" << false;
    }
    void pinQuestions()
    {
        QFETCH(QString, oldPin);
        QFETCH(QString, newPin);
        QFETCH(QString, question);
        QFETCH(bool, yes);
        QPointer<frmOptions> o = openOptions({}, oldPin);
        QVERIFY(o);
        // The raw bytes, taken before any edit. After a No the file must be identical to them, not
        // just load with the same values.
        const QByteArray before = kit::FileBytes(file());
        // The old PIN is removed with a key of its own, because for an empty newPin the next call
        // types nothing at all.
        o->txtPIN->selectAll();
        QTest::keyClick(o->txtPIN, Qt::Key_Backspace);
        QTest::keyClicks(o->txtPIN, newPin);
        QCOMPARE(o->txtPIN->text(), newPin);
        // A second, harmless change beside the PIN. It shows whether OK took over the other
        // options although the PIN question was refused.
        Tick(o->chkAutoDialogs, true);
        // Rows without a question leave this answer unused.
        answers->queue = {yes ? platform::Answer::Yes : platform::Answer::No};
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);

        if (question.isEmpty()) {
            QVERIFY(kit::Answers::log().empty());
        } else {
            KIT_COMPARE_ONLY_BOX(question, QStringLiteral("Ostravel: Confirmation"), platform::Icon::Exclamation,
                                 platform::Buttons::YesNo);
        }
        // The PIN the file must open with afterwards: the new one if OK went through, otherwise
        // still the old one.
        const QString expected = yes ? newPin : oldPin;
        if (!yes) {
            // The screen stays as edited; the profile and the file as they were.
            QVERIFY(o && o->isVisible());
            QVERIFY(o->cmdOK->Enabled());
            QCOMPARE(o->txtPIN->text(), newPin);
            QVERIFY(o->chkAutoDialogs->isChecked());
            QCOMPARE(Player->PIN, oldPin);
            QVERIFY(!Player->AutoDialogs_Opt);
            QCOMPARE(kit::FileBytes(file()), before);
        } else {
            QVERIFY(platform::Screens::isUnloaded(o));
            QVERIFY(menuShowing());
            QCOMPARE(Player->PIN, newPin);
        }
        // The file opens with exactly the expected PIN and no other.
        auto f = kit::LoadAs(file(), expected);
        QVERIFY(f);
        QCOMPARE(f->AutoDialogs_Opt, yes);
        // The list holds every PIN used in the rows, the empty one, and one that is never set. The
        // empty entry checks that a protected file does not open without a PIN; after a removal,
        // the others check that a file without one refuses them. A PIN used in a new row belongs
        // here too.
        for (const QString& other : {QString(), QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1234"),
                                     QStringLiteral("4321"), QStringLiteral("55"), QStringLiteral("0000")})
            if (other != expected)
                QVERIFY2(!kit::LoadAs(file(), other), qPrintable(other));
    }

    void failedWriteKeepsTheOldPin()
    {
        QPointer<frmOptions> o = openOptions({}, QStringLiteral("1111"));
        QVERIFY(o);
        o->txtPIN->clear();
        QTest::keyClicks(o->txtPIN, QStringLiteral("2222"));
        Tick(o->chkMuteEvents, true);
        // A fallback instead of a queue, because several boxes follow: the question about the PIN,
        // the error message, and the question again on the second try.
        answers->fallback = platform::Answer::Yes;
        // The program dies halfway through the write.
        playerfile::SetWriteFaultHook([] { return true; });
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        // Removed directly after the click and before any check can return, so that the second try
        // below writes normally.
        playerfile::SetWriteFaultHook(nullptr);
        QVERIFY(o && o->isVisible());
        QVERIFY(o->cmdOK->Enabled());
        QVERIFY(o->cmdCancel->Enabled());
        // After the failure the profile in memory must agree with the file again, in the PIN and
        // in the options, or the next successful write would save something the player was told
        // had failed.
        QCOMPARE(Player->PIN, QStringLiteral("1111"));
        QVERIFY(!Player->Mute_Events_Opt);
        QVERIFY(kit::LoadAs(file(), QStringLiteral("1111")));
        QVERIFY(!kit::LoadAs(file(), QStringLiteral("2222")));
        // back() is the latest box; the question about the PIN comes before it in the log.
        QCOMPARE(kit::Answers::log().back().title, QStringLiteral("Ostravel: Error"));

        // Another try goes through.
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        // Nothing was typed again. The edits had stayed on the screen, so the same OK now saves
        // both the new PIN and the muted events.
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QStringLiteral("2222"));
        QVERIFY(f);
        QVERIFY(f->Mute_Events_Opt);
        QVERIFY(!kit::LoadAs(file(), QStringLiteral("1111")));
    }

    // Two limits are tested: a letter is dropped without moving the caret, and of "3456" typed
    // after "12" only 3 and 4 fit, since the box holds 4 characters.
    void pinBoxTakesDigitsOnly()
    {
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        QTest::keyClicks(o->txtPIN, QStringLiteral("12"));
        QTest::keyClick(o->txtPIN, Qt::Key_X);
        QCOMPARE(o->txtPIN->text(), QStringLiteral("12"));
        QCOMPARE(o->txtPIN->cursorPosition(), 2);
        QTest::keyClicks(o->txtPIN, QStringLiteral("3456"));
        QCOMPARE(o->txtPIN->text(), QStringLiteral("1234"));
        QCOMPARE(o->txtPIN->maxLength(), 4);
    }

    // A character the box refuses in the middle of the PIN leaves the caret
    // where it was before the key.
    void pinRefusedInTheMiddle_data()
    {
        // Positions 0 to 2 in "123"; the end of the text is covered by pinBoxTakesDigitsOnly.
        QTest::addColumn<int>("caret");
        QTest::newRow("before the first digit") << 0;
        QTest::newRow("between the digits") << 1;
        QTest::newRow("before the last digit") << 2;
    }
    void pinRefusedInTheMiddle()
    {
        QFETCH(int, caret);
        QPointer<frmOptions> o = openOptions({}, QStringLiteral("123"));
        QVERIFY(o);
        QCOMPARE(o->txtPIN->text(), QStringLiteral("123"));
        o->txtPIN->setFocus();
        o->txtPIN->setCursorPosition(caret);
        QTest::keyClick(o->txtPIN, Qt::Key_X);
        QCOMPARE(o->txtPIN->text(), QStringLiteral("123"));
        QCOMPARE(o->txtPIN->cursorPosition(), caret);
        // The next digit goes where the refused character was meant to.
        QTest::keyClick(o->txtPIN, Qt::Key_9);
        // Worked through for caret 1: X is refused, the caret stays at 1, and 9 then makes "1923".
        // Had the caret jumped to the end, the result would be "1239".
        QCOMPARE(o->txtPIN->text(), QStringLiteral("123").insert(caret, u'9'));
    }

    void nameRules()
    {
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        o->txtName->clear();
        // An empty name cannot be saved, so OK is locked as soon as the box is empty and not when
        // it is pressed.
        QVERIFY(!o->cmdOK->Enabled());
        // Blanks before a name vanish at once; blanks alone leave it empty.
        QTest::keyClicks(o->txtName, QStringLiteral("   "));
        QCOMPARE(o->txtName->text(), QString());
        QVERIFY(!o->cmdOK->Enabled());
        QTest::keyClicks(o->txtName, QStringLiteral("  Zo"));
        // The two blanks in front are gone while the letters stay. OK is free again from the first
        // letter on.
        QCOMPARE(o->txtName->text(), QStringLiteral("Zo"));
        QVERIFY(o->cmdOK->Enabled());
        // What the player file cannot store, or the link would split on, is
        // refused as it is typed or pasted.
        o->txtName->insert(QStringLiteral("\u00EB\u2021\t\u03A9\u0007 Kay  "));
        // Of the inserted text the letter U+00EB and the blanks remain, while U+2021, the tab,
        // U+03A9 and the control character U+0007 are filtered out one by one; the rest of the
        // paste is not lost. Blanks at the end are kept for now, since the player may still be
        // typing the next word.
        QCOMPARE(o->txtName->text(), QStringLiteral("Zo\u00EB Kay  "));
        QCOMPARE(o->txtName->cursorPosition(), int(o->txtName->text().size()));
        QCOMPARE(o->txtName->maxLength(), 20);
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        // The two blanks at the end, still on the screen before OK, are cut off when the name is
        // saved.
        QCOMPARE(f->Name, QStringLiteral("Zo\u00EB Kay"));
        QCOMPARE(f->FileName, file()); // the file keeps its name
    }

    void okWritesEveryOption()
    {
        // With 7 wins the opponent list is unlocked; otherwise Pick could not choose its second
        // entry below.
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.V5D8_Wins->Value = 7; });
        QVERIFY(o);
        Tick(o->chkAutoTurn, true);
        Tick(o->chkAutoDialogs, true);
        Tick(o->chkPulse, false);
        Tick(o->chkShowPortrait, false);
        Tick(o->chkMuteHighlight, true);
        Tick(o->chkMuteButtons, true);
        Tick(o->chkMuteCards, true);
        Tick(o->chkMuteEvents, true);
        Tick(o->chkShowMini, false);
        Tick(o->chkKeys, true);
        // A radio button is hit near its left edge, on the mark, for the same reason as in Tick.
        QTest::mouseClick(o->optTurnSystem[1], Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(o->turnTag(), QStringLiteral("1"));
        Pick(o->lstSpeed, 0);
        Pick(o->lstArcadeOpp, 1);
        Pick(o->lstArcadeAI, 1);
        Pick(o->lstInterface, 1);
        // Nothing reaches the profile before OK.
        QVERIFY(!Player->AutoTurn_Opt);
        QCOMPARE(Player->Interface_Opt, QStringLiteral("Q1"));
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        QVERIFY(menuShowing());
        // Loaded into a new record, so the checks below speak for the file and not for the Player
        // in memory.
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        QVERIFY(f->AutoTurn_Opt);
        QVERIFY(f->AutoDialogs_Opt);
        QVERIFY(!f->LightPulse_Opt);
        QVERIFY(!f->ShowPortrait_Opt);
        QVERIFY(f->Mute_Highlight_Opt && f->Mute_Buttons_Opt && f->Mute_Cards_Opt && f->Mute_Events_Opt);
        QVERIFY(!f->ShowMinimize_Opt);
        QVERIFY(f->KeysEn);
        QCOMPARE(int(f->TurnMode_Opt), 1);
        QCOMPARE(int(f->GameSpeed_Opt), 0);
        QCOMPARE(int(f->ArcadeOpp_Opt), 1);
        QCOMPARE(int(f->ArcadeAI_Opt), 1);
        QCOMPARE(f->Interface_Opt, QStringLiteral("Q2"));
    }

    void keysSwitchEnablesTheKeysButton()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.KeysEn = true; });
        QVERIFY(o);
        // The switch affects the button on the screen at once, but the profile keeps its value
        // until OK, as the check on KeysEn shows.
        Tick(o->chkKeys, false);
        QVERIFY(!o->cmdKeys->Enabled());
        QVERIFY(Player->KeysEn);
        Tick(o->chkKeys, true);
        QVERIFY(o->cmdKeys->Enabled());
    }

    void cancelChangesNothing()
    {
        QPointer<frmOptions> o = openOptions({}, QStringLiteral("98"));
        QVERIFY(o);
        // Two records of the state before: the bytes for the file and the captured values for the
        // profile in memory. Cancel has to leave both as they were.
        const QByteArray before = kit::FileBytes(file());
        const options::Values stored = Stored(*Player);
        o->txtName->setText(QStringLiteral("Someone Else"));
        o->txtPIN->setText(QStringLiteral("1"));
        Tick(o->chkAutoTurn, true);
        Tick(o->chkPulse, false);
        Tick(o->chkKeys, true);
        Pick(o->lstInterface, 1);
        Pick(o->lstSpeed, 2);
        QTest::mouseClick(o->optTurnSystem[0], Qt::LeftButton, {}, QPoint(6, 8));
        // Another portrait, chosen in the chooser, is in the profile at once.
        QTest::mouseClick(o->imgYourPic, Qt::LeftButton);
        auto* chooser = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(!o->isVisible());
        // Cells are numbered from 1 and portraits in the set from 10, so the portrait is the cell
        // plus 9: 20 + 9 = 29. Since the chooser's OK puts it into Player at once, Cancel cannot
        // just drop the edits; it has to put the old portrait back.
        chooser->imgPortrait_Click(20);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
        QVERIFY(o->isVisible());
        QCOMPARE(Player->Portrait, qint16(29));
        // A key bound in the panel.
        QTest::mouseClick(o->cmdKeys, Qt::LeftButton);
        // The click makes the button wait for a key, and the next key pressed on the screen
        // becomes its binding.
        QTest::mouseClick(o->cmdKeysTurn, Qt::LeftButton);
        QTest::keyClick(o, Qt::Key_K);
        QCOMPARE(o->cmdKeysTurn->Caption(), QStringLiteral("K"));
        QTest::mouseClick(o->cmdKeysDone, Qt::LeftButton);

        QTest::mouseClick(o->cmdCancel, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        QVERIFY(menuShowing());
        // Cancel asks nothing, although the PIN in the box had been changed.
        QVERIFY(kit::Answers::log().empty());
        QCOMPARE(kit::FileBytes(file()), before);
        QVERIFY(Same(Stored(*Player), stored));
        // The file must still open with the old PIN, 98, and not with the 1 that was typed.
        auto f = kit::LoadAs(file(), QStringLiteral("98"));
        QVERIFY(f);
        QVERIFY(Same(Stored(*f), stored));
    }

    // On this screen the quit box in the title bar leads back to the menu, like Cancel. On the
    // menu itself the same box starts the end of the program, so the count of ends is checked
    // here.
    void quitBoxIsCancel()
    {
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        const QByteArray before = kit::FileBytes(file());
        Tick(o->chkAutoTurn, true);
        QTest::mouseClick(o->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        QVERIFY(menuShowing());
        QCOMPARE(end->ends, 0);
        QCOMPARE(kit::FileBytes(file()), before);
        QVERIFY(!Player->AutoTurn_Opt);
    }

    void chooserPortraitIsSavedByOk()
    {
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        QTest::mouseClick(o->imgYourPic, Qt::LeftButton);
        auto* chooser = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(chooser);
        // The last cell of the set: 56 + 9 = 65.
        chooser->imgPortrait_Click(56);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
        QVERIFY(o->isVisible());
        // The expected picture is scaled here to the size of the control in the same way, because
        // another aspect or transformation mode would give other pixels. Both are turned into
        // images because QPixmap has no comparison of its own.
        QCOMPARE(o->imgYourPic->Picture().toImage(),
                 GetPortrait(65, QStringLiteral("0"))
                     .scaled(o->imgYourPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .toImage());
        QTest::mouseClick(o->cmdOK, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(o));
        auto f = kit::LoadAs(file(), QString());
        QVERIFY(f);
        QCOMPARE(f->Portrait, qint16(65));
    }

    void chooserCloseBoxReturnsUnchanged()
    {
        QPointer<frmOptions> o = openOptions([](clsPlayer& p) { p.Portrait = 12; });
        QVERIFY(o);
        QTest::mouseClick(o->imgYourPic, Qt::LeftButton);
        auto* chooser = platform::Screens::find<frmPortraits>(QStringLiteral("frmPortraits"));
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(!o->isVisible());
        // Marked in the chooser but not confirmed, so it must not reach the profile.
        chooser->imgPortrait_Click(30);
        // The window manager's close box of the chooser.
        QVERIFY(chooser->close());
        kit::Settle();
        QVERIFY(!chooser->isVisible());
        QVERIFY(o && o->isVisible());
        QCOMPARE(Player->Portrait, qint16(12));
        QCOMPARE(end->ends, 0);
        // The chooser opens again as usual.
        QTest::mouseClick(o->imgYourPic, Qt::LeftButton);
        // The same pointer is used again: closing the chooser hid it and did not destroy it.
        QVERIFY(chooser->isVisible());
        // The earlier mark on cell 30 is forgotten and the chooser starts from the profile once
        // more: portrait 12 - 9 = cell 3.
        QCOMPARE(chooser->SelectedCell(), 3);
    }

    void customPortraitFrame()
    {
        // The folder has to exist before the picture can be saved, and the picture has to be there
        // before the options open. It is called ann, like the player file.
        QDir().mkpath(inst->portraits());
        QImage own(40, 60, QImage::Format_RGB32);
        own.fill(Qt::darkCyan);
        QVERIFY(own.save(inst->portraits() + QStringLiteral("ann.jpg")));
        QPointer<frmOptions> o = openOptions();
        QVERIFY(o);
        // A picture of the player's own takes the place of the chosen portrait; the other frame
        // colour and the note beside it tell the player so.
        QCOMPARE(o->shpYourPic->BorderColor(), 0x45590Du);
        QVERIFY(o->lblPortOverride->isVisibleTo(o));
    }

    void screenshot()
    {
        QPointer<frmOptions> o = openOptions(
            [](clsPlayer& p) {
                p.Name = QStringLiteral("Ann Smith");
                p.KeysEn = true;
                p.Portrait = 18;
                // Below the five wins needed, so the picture also shows the locked opponent list
                // with its hint.
                p.V5D8_Wins->Value = 2;
            },
            QStringLiteral("1234"));
        QVERIFY(o);
        QVERIFY(kit::SaveShot(o, QStringLiteral("options.png")));
    }
};

// The test class is declared in this source file and uses Q_OBJECT, so the code that moc generates
// for it has to be included at the end, after the class is complete.
KIT_SHELL_TEST_MAIN(TestOptions)

#include "tst_options.moc"
