// Choosing, creating and unlocking a player on the start screen, through the
// real form: typed text, Enter, and the buttons.
#include "ShellKit.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QScrollBar>

namespace {

// Yields an empty array when the file can't be opened, so two failed reads would compare equal. A
// caller that uses it to prove a file unchanged has to check first that the file exists, as
// trailingBlankNeverOverwrites does.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Sends Return to the child that holds the focus inside w, and to w itself only when no child has
// it. The key therefore goes wherever the form last put its focus, so the tests also depend on
// each step focusing a usable control.
void Enter(QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return); }

// Adds to what the box already holds; use Retype where a default or an earlier entry has to go.
// The keys go in one by one, so per-key filters and length limits apply, unlike with setText.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Backspace on the full selection empties the box before typing, so an empty text simply leaves it
// cleared.
void Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Runs the two creation steps by keyboard; returns the screen.
void Create(frmSplash* s, const QString& name, const QString& fileName = QString(), const QString& pin = QString())
{
    // The button is pressed only if the name step isn't showing yet, so the helper works both from
    // the player list and from a form already in creation.
    if (!s->txtPlayer->isVisibleTo(s)) {
        s->cmdCreate->setFocus();
        QTest::mouseClick(s->cmdCreate, Qt::LeftButton);
    }
    Type(s->txtPlayer, name);
    Enter(s);
    // A null fileName keeps the default the form derived from the name. An empty but non-null
    // string would go through Retype and clear the box instead, which is why this tests isNull and
    // the PIN below tests isEmpty.
    if (!fileName.isNull())
        Retype(s->txtName, fileName);
    if (!pin.isEmpty())
        Type(s->txtNewPIN, pin);
    // Confirms the file-name step. A refused name leaves the form on that step and nothing is
    // returned, so callers check the outcome themselves.
    Enter(s);
}

} // namespace

// Drives the start form against a players folder that the fixture supplies as inst->players. Qt
// Test runs each private slot between init and cleanup, and does so once per row where a matching
// _data slot exists, so no test may count on files or a Player left by another. Tests that need
// existing players write the files first and call open() afterwards, because they check the list
// straight after loading. The outcome is read from the widgets, the files on disk, the global
// Player and the log of message boxes.
class TestPlayers : public QObject, public kit::Fixture {
    Q_OBJECT

    frmSplash* open()
    {
        frmSplash* s = kit::LoadSplash();
        if (s)
            kit::MakeActive(s);
        return s;
    }

private slots:
    void init()
    {
        QVERIFY(startSession(false));
    }
    void cleanup() { endSession(); }

    void emptyFolderEnterStartsCreation()
    {
        frmSplash* s = open();
        QVERIFY(s);
        QVERIFY(!s->lstPlayers->isEnabled());
        QVERIFY(!s->cmdContinue->isEnabled());
        Enter(s);
        QVERIFY(s->txtPlayer->isVisibleTo(s));
        QCOMPARE(s->lblHeader->text(), QStringLiteral("Enter a player name:"));
        QVERIFY(!s->lstPlayers->isVisibleTo(s));
        QVERIFY(!s->cmdNewName->Enabled()); // nothing typed yet
    }

    void nameStepTrimsAndDefaultsTheFileName()
    {
        frmSplash* s = open();
        Enter(s);
        // Three blanks, the name and two more blanks are typed. The leading ones are gone at once,
        // while the trailing ones stay until Enter, when the name becomes "Ann" and the file name
        // its lower-case form "ann".
        Type(s->txtPlayer, QStringLiteral("   Ann  "));
        // Leading blanks vanish as they are typed.
        QCOMPARE(s->txtPlayer->text(), QStringLiteral("Ann  "));
        QVERIFY(s->cmdNewName->Enabled());
        Enter(s);
        QCOMPARE(s->lblHeader->text(), QStringLiteral("Enter a filename for your player:"));
        QCOMPARE(s->txtPlayer->text(), QStringLiteral("Ann"));
        QCOMPARE(s->txtName->text(), QStringLiteral("ann"));
        // The caret stands after the third letter, so further typing extends the default name.
        QCOMPARE(s->txtName->cursorPosition(), 3);
        QVERIFY(s->cmdNewFile->Enabled());
        kit::SaveShot(s, QStringLiteral("players.png"));
    }

    void maxLengthLine()
    {
        frmSplash* s = open();
        Enter(s);
        // Typing 25 letters leaves 20. The limit line already appears at exactly 20, so it tells
        // that the box is full and doesn't mean that the name is refused.
        Type(s->txtPlayer, QString(25, u'n'));
        QCOMPARE(s->txtPlayer->text().size(), 20);
        QCOMPARE(s->lblCreateInfo->text(), QStringLiteral("- max length reached (20)\n"));
    }

    void createdPlayerIsSelectedWithItsPin()
    {
        frmSplash* s = open();
        Create(s, QStringLiteral("Ann"), QString(), QStringLiteral("42"));
        const QString file = inst->players + QStringLiteral("/ann.vnt");
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(kit::Answers::log().empty());
        QVERIFY(s->lstPlayers->isVisibleTo(s));
        QCOMPARE(s->lstPlayers->currentItem()->text(), QStringLiteral("ann"));
        QCOMPARE(s->txtPIN->text(), QStringLiteral("42"));
        QVERIFY(!s->txtName->isVisibleTo(s));
        QVERIFY(s->cmdCreate->Enabled());
        // Owner-only, like every player file.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        // Enter now loads it.
        Enter(s);
        QVERIFY(Player);
        QCOMPARE(Player->Name, QStringLiteral("Ann"));
        // Loading outlasts the key press: the form is disabled and its watch timer runs while
        // Player is already set. The menu is looked up only after the form has hidden itself, for
        // which the wait allows up to 30 seconds.
        QVERIFY(!s->isEnabled());
        QVERIFY(s->tmrLoadWatch->isActive());
        QVERIFY(QTest::qWaitFor([&] { return !s->isVisible(); }, 30000));
        QVERIFY(platform::Screens::find(QStringLiteral("frmMenu")));
    }

    void trailingBlankNeverOverwrites()
    {
        frmSplash* s = open();
        Create(s, QStringLiteral("ann"));
        const QString file = inst->players + QStringLiteral("/ann.vnt");
        QVERIFY(QFileInfo::exists(file));
        const QByteArray before = Digest(file);

        // Same name again: the default file name is taken.
        Create(s, QStringLiteral("ann "));
        QVERIFY(s->txtName->isVisibleTo(s));
        QVERIFY(s->lblCreateInfo->text().contains(QStringLiteral("- file of already exists\n")));
        QVERIFY(!s->cmdNewFile->Enabled());
        // A blank after the file name names the same file: refused too.
        Retype(s->txtName, QStringLiteral("ann "));
        QVERIFY(!s->cmdNewFile->Enabled());
        Enter(s);
        QVERIFY(s->txtName->isVisibleTo(s));
        // The equal digest shows that the first file was left alone, and the count of one shows
        // that no second file, such as one with a blank in its name, was written beside it.
        QCOMPARE(Digest(file), before);
        QCOMPARE(QDir(inst->players).entryList(QDir::Files).size(), 1);
    }

    void fileAppearingBeforeConfirmIsNotOverwritten()
    {
        frmSplash* s = open();
        Enter(s);
        Type(s->txtPlayer, QStringLiteral("bob"));
        Enter(s);
        // At this moment the name is still free, so the button is rightly enabled. The file is
        // created only afterwards, which means the check made while typing can't catch it and the
        // confirmation has to look again.
        QVERIFY(s->cmdNewFile->Enabled());
        const QString file = inst->players + QStringLiteral("/bob.vnt");
        {
            // The inner scope closes the file, so its content is on disk before Enter is pressed.
            QFile other(file);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("someone else's");
        }
        Enter(s);
        QFile check(file);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("someone else's"));
        // Still on the file-name step, with the reason shown.
        QVERIFY(s->txtName->isVisibleTo(s));
        QVERIFY(s->cmdNewFile->isVisibleTo(s));
        QVERIFY(s->lblCreateInfo->text().contains(QStringLiteral("- file of already exists")));
        QVERIFY(!Player);
    }

    void failedWriteStaysOnTheStep()
    {
        frmSplash* s = open();
        Enter(s);
        Type(s->txtPlayer, QStringLiteral("cy"));
        // The second step has to be reached while the folder still exists; it is the write itself
        // that should fail here, not the name check.
        Enter(s);
        // The players folder goes away before the confirmation.
        QVERIFY(QDir(inst->players).removeRecursively());
        Enter(s);
        // Exactly one box is expected for one failed write, and afterwards the step, the typed
        // file name and the empty Player are as they were before the attempt.
        QCOMPARE(kit::Answers::log().size(), std::size_t(1));
        QCOMPARE(kit::Answers::log()[0].title, QStringLiteral("Ostravel: Error"));
        QVERIFY(kit::Answers::log()[0].text.startsWith(QStringLiteral("Error saving player file!")));
        QVERIFY(s->txtName->isVisibleTo(s));
        QVERIFY(s->cmdNewFile->isVisibleTo(s));
        QCOMPARE(s->txtName->text(), QStringLiteral("cy"));
        QVERIFY(!Player);
    }

    // Twenty of the widest letters still show from their first one, and the
    // limit line sits right under the box.
    void longestNameFitsItsBox()
    {
        frmSplash* s = open();
        Enter(s);
        const QString name(20, u'W');
        Type(s->txtPlayer, name);
        QCOMPARE(s->txtPlayer->text(), name);
        // The caret sits behind the last letter, so its x minus the width of the text gives the x
        // of the first letter. With a text 300 wide and the caret at 280 the result is -20,
        // meaning that the box has scrolled its start out of view.
        const QRect caret = s->txtPlayer->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int advance = s->txtPlayer->fontMetrics().horizontalAdvance(name);
        QVERIFY2(caret.center().x() - advance >= 0, "the start of the name scrolled out of the box");
        QVERIFY(caret.right() < s->txtPlayer->width());
        QCOMPARE(s->lblCreateInfo->text(), QStringLiteral("- max length reached (20)\n"));
        // QRect::bottom() is the last row inside the rectangle, not the one below it. A box at y
        // 100 with height 24 has bottom 123, so a label directly beneath it at y 124 gives a gap
        // of 1; a negative gap means overlap.
        const int gap = s->lblCreateInfo->y() - s->txtPlayer->geometry().bottom();
        QVERIFY2(gap >= 0 && gap <= 8, qPrintable(QString::number(gap)));
        kit::SaveShot(s, QStringLiteral("players-longname.png"));
    }

    // A click on the player already chosen starts the PIN afresh.
    void clickOnTheChosenPlayerEmptiesThePin()
    {
        for (const char* f : {"ann.vnt", "kim.vnt"}) {
            // Opening for writing creates an empty file, and that is enough for a row in the list;
            // this test never loads either player.
            QFile file(inst->players + u'/' + QLatin1String(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        frmSplash* s = open();
        QCOMPARE(s->lstPlayers->currentRow(), 0);
        Type(s->txtPIN, QStringLiteral("12"));
        QCOMPARE(s->txtPIN->text(), QStringLiteral("12"));
        const QRect row = s->lstPlayers->visualItemRect(s->lstPlayers->item(0));
        // The row is already the current one, so the list reports no change of row. The PIN is
        // emptied only if the form also reacts to the click itself. The rectangle is in viewport
        // coordinates, hence the click on the viewport.
        QTest::mouseClick(s->lstPlayers->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(s->lstPlayers->currentRow(), 0);
        QCOMPARE(s->txtPIN->text(), QString());
    }

    // Every row of a long list has one height and one indent, selected or
    // not; the list scrolls with a bar of the screen's own look.
    void longListKeepsItsRowsEven()
    {
        // Fifteen names in all: one of full width, two short ones, and "player 00" to "player 11",
        // padded to two digits. That is more than the list can show at once, as the scroll bar
        // check relies on.
        QStringList names{QString(20, u'W'), QStringLiteral("ann"), QStringLiteral("bo")};
        for (int i = 0; i < 12; ++i)
            names << QStringLiteral("player %1").arg(i, 2, 10, QLatin1Char('0'));
        for (const QString& n : names) {
            QFile file(inst->players + u'/' + n + QStringLiteral(".vnt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        frmSplash* s = open();
        QListWidget* l = s->lstPlayers;
        QCOMPARE(l->count(), names.size());
        l->setCurrentRow(1);
        // Lets the selection change and any pending layout take effect before the picture is
        // taken.
        QApplication::processEvents();
        const QImage shot = l->viewport()->grab().toImage();
        // The first text column and the painted band of a row, as drawn.
        auto textLeft = [&](int row) {
            const QRect r = l->visualItemRect(l->item(row));
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (QColor(shot.pixel(x, y)).lightness() > 190)
                        return x;
            return -1;
        };
        const int chosen = textLeft(1);
        // Without this check, three rows with no text found would all give -1 and pass as equal.
        QVERIFY(chosen >= 0);
        QCOMPARE(textLeft(2), chosen);
        QCOMPARE(textLeft(3), chosen);
        // The highlight covers exactly the row's own height.
        const QRect r1 = l->visualItemRect(l->item(1));
        int band = 0;
        // Counts highlight pixels in one column over the whole height of the viewport, not just
        // inside the row. A band that is too short, spills into a neighbour or appears on a second
        // row therefore changes the sum.
        for (int y = 0; y < shot.height(); ++y)
            band += QColor(shot.pixel(r1.left() + 1, y)) == QColor(0x0a, 0x6f, 0xa8);
        QCOMPARE(band, r1.height());
        QCOMPARE(l->visualItemRect(l->item(2)).height(), r1.height());
        QVERIFY(l->verticalScrollBar()->isVisible());
        l->setCurrentRow(l->count() - 1);
        kit::SaveShot(s, QStringLiteral("players-list.png"));
    }

    void playerNameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("next");
        // The info texts are compared whole, so wording, spacing and the closing line break all
        // count.
        const QString invalid = QStringLiteral("- invalid char: \\  /  :  *  ?  \"  <  >  |\n");
        QTest::newRow("plain") << "Ann" << "" << true;
        QTest::newRow("code page letters") << QString::fromUtf8("J\u00f6rg \u0160\u20ac") << "" << true;
        QTest::newRow("omega") << QString::fromUtf8("\u03a9mega") << invalid << false;
        QTest::newRow("double dagger") << QString::fromUtf8("a\u2021b") << invalid << false;
        // This character takes two UTF-16 units in a QString, so a check that goes unit by unit
        // sees two surrogates and not one letter.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("x\U0001F600") << invalid << false;
        QTest::newRow("control char") << QStringLiteral("a\tb") << invalid << false;
        // One omega and 19 letters make exactly 20, so both lines are due, with the
        // invalid-character line first.
        QTest::newRow("omega, 20 long") << QString::fromUtf8("\u03a9") + QString(19, u'n')
                                        << invalid + QStringLiteral("- max length reached (20)\n") << false;
    }
    void playerNameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, info);
        QFETCH(bool, next);
        frmSplash* s = open();
        s->cmdCreate_Click();
        // setText puts in characters that key presses wouldn't deliver: a typed Tab, for one,
        // would normally move the focus instead of entering the box.
        s->txtPlayer->setText(typed); // pasted
        QCOMPARE(s->lblCreateInfo->text(), info);
        QCOMPARE(s->cmdNewName->Enabled(), next);
        // cmdNew2 has to follow the same rule as the step's own button; fileNameRules checks the
        // same for the second step.
        QCOMPARE(s->cmdNew2->isEnabled(), next);
        // Enter cannot pass a name that the file would not keep.
        Enter(s);
        QCOMPARE(s->txtName->isVisibleTo(s), next);
    }

    void storedNameKeepsEveryCharacter()
    {
        frmSplash* s = open();
        const QString name = QString::fromUtf8("J\u00f6rg \u0160\u20ac");
        s->cmdCreate_Click();
        s->txtPlayer->setText(name);
        Enter(s);
        // The default file name would come from the accented player name; a plain one gives the
        // test a path it can state exactly.
        Retype(s->txtName, QStringLiteral("jorg"));
        Enter(s);
        clsPlayer back;
        // A false result means success here, as with WritePlayerFile in the tests below. A fresh
        // clsPlayer does the reading, so the name compared comes from the file and not from
        // memory.
        QVERIFY(!back.LoadPlayerFile(inst->players + QStringLiteral("/jorg.vnt")));
        QCOMPARE(back.Name, name);
    }

    void fileNameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("confirm");
        const QString invalid = QStringLiteral("- invalid char: \\  /  :  *  ?  \"  <  >  |\n");
        QTest::newRow("plain") << "zed" << "" << true;
        QTest::newRow("colon") << "a:b" << invalid << false;
        QTest::newRow("slash") << "../x" << invalid << false;
        // Empty and all-blank names block the confirmation without any message, so an empty info
        // line alone doesn't mean that the name is acceptable.
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("only blanks") << "   " << "" << false;
        // A leading dot is reported with the invalid-character line, although the dot isn't among
        // the characters listed there.
        QTest::newRow("leading dot") << ".zed" << invalid << false;
        QTest::newRow("double dagger") << QString::fromUtf8("a\u2021b") << invalid << false;
        QTest::newRow("control char") << QStringLiteral("a\tb") << invalid << false;
        QTest::newRow("existing, 20 long") << QString(20, u'e') << "- file of already exists\n- max length reached (20)\n"
                                           << false;
    }
    void fileNameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, info);
        QFETCH(bool, confirm);
        // The file has to exist for the "existing" row; it is created for every row and doesn't
        // affect the others, whose names differ.
        QFile existing(inst->players + u'/' + QString(20, u'e') + QStringLiteral(".vnt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        frmSplash* s = open();
        s->cmdCreate_Click();
        Type(s->txtPlayer, QStringLiteral("Zed"));
        Enter(s);
        // Replaces the default "zed" made from "Zed". In the "plain" row the text is the same as
        // that default, so the row also checks the state set on entering the step.
        s->txtName->setText(typed); // pasted: control characters too
        QCOMPARE(s->lblCreateInfo->text(), info);
        QCOMPARE(s->cmdNewFile->Enabled(), confirm);
        QCOMPARE(s->cmdNew2->isEnabled(), confirm);
    }

    void pinBoxesTakeDigitsOnly()
    {
        frmSplash* s = open();
        for (QLineEdit* box : {s->txtPIN, s->txtNewPIN}) {
            // Shown and enabled by hand, so that both boxes can be typed into whatever step the
            // form is on.
            box->show();
            box->setEnabled(true);
            Type(box, QStringLiteral("7x"));
            QCOMPARE(box->text(), QStringLiteral("7"));
            QCOMPARE(box->cursorPosition(), 1);
            // After "7" come four more digits, of which "891" fit and the "2" is dropped: a PIN
            // holds at most four.
            Type(box, QStringLiteral("8912"));
            QCOMPARE(box->text(), QStringLiteral("7891"));
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        }
    }

    // A wrong PIN stops the running title fade; the pulsing goes on after it.
    void wrongPinDuringAFadeKeepsTheTitleGoing()
    {
        {
            // The player file has to be on disk before the form opens, since its row is the one
            // the PIN is then typed for.
            clsPlayer kim;
            kim.Name = QStringLiteral("Kim");
            kim.PIN = QStringLiteral("1234");
            kim.FileName = inst->players + QStringLiteral("/kim.vnt");
            QVERIFY(!kim.WritePlayerFile());
        }
        frmSplash* s = open();
        // The fade timer belongs to the shared frmGlobals instance, while the pulse timer belongs
        // to this form. A wrong PIN may stop the first but has to leave the second running, as the
        // pulse is what starts the next fade.
        auto* fade = frmGlobals::instance()->tmrFade;
        QVERIFY(kit::StartTitlePulse(s));
        Retype(s->txtPIN, QStringLiteral("9"));
        Enter(s);
        QCOMPARE(kit::Answers::log().size(), std::size_t(1));
        QVERIFY(!fade->isActive());
        QVERIFY(s->tmrPulse->isActive());
        // Calls the timer's handler directly instead of waiting for the next tick.
        s->tmrPulse_Timer();
        QVERIFY(fade->isActive());
    }

    void lockedPlayerOpensOnlyWithItsPin()
    {
        {
            clsPlayer kim;
            kim.Name = QStringLiteral("Kim");
            kim.PIN = QStringLiteral("1234");
            kim.FileName = inst->players + QStringLiteral("/kim.vnt");
            kim.Credits->Value = 777;
            QVERIFY(!kim.WritePlayerFile());
        }
        frmSplash* s = open();
        QCOMPARE(s->lstPlayers->count(), 1);
        QCOMPARE(s->lstPlayers->item(0)->text(), QStringLiteral("kim"));
        QVERIFY(s->cmdContinue->Enabled());

        // Covers no PIN, the right digits in the wrong order, and one that is too short.
        for (const QString& wrong : {QString(), QStringLiteral("1243"), QStringLiteral("9")}) {
            kit::Answers::log();
            // Each attempt starts with an empty log, because the check below expects its box to be
            // the only one.
            platform::Dialogs::clearLog();
            Retype(s->txtPIN, wrong);
            Enter(s);
            KIT_COMPARE_ONLY_BOX(QStringLiteral("Player file corrupted, or incorrect PIN"), QStringLiteral("Ostravel: Error"),
                                 platform::Icon::Critical, platform::Buttons::OK);
            QVERIFY(!Player);
            // After a refusal the form has to be ready for another try: caption restored, controls
            // enabled, the PIN still there and the focus back in its box.
            QCOMPARE(s->cmdContinue->Caption(), QStringLiteral("continue"));
            QVERIFY(s->cmdContinue->Enabled());
            QVERIFY(s->frameBorder->isEnabled());
            // In the first round wrong is a null string and the box returns an empty one; QString
            // compares the two as equal.
            QCOMPARE(s->txtPIN->text(), wrong);
            QCOMPARE(QApplication::focusWidget(), s->txtPIN);
        }

        // Removes the box of the last refusal, otherwise the check for an empty log after the
        // correct PIN would fail.
        platform::Dialogs::clearLog();
        Retype(s->txtPIN, QStringLiteral("1234"));
        // Uses the button this time, so both ways of continuing are covered together with the
        // Enter used above.
        QTest::mouseClick(s->cmdContinue, Qt::LeftButton);
        QVERIFY(kit::Answers::log().empty());
        QVERIFY(Player);
        QCOMPARE(Player->Name, QStringLiteral("Kim"));
        QCOMPARE(Player->Credits->Value, 777);
        QCOMPARE(s->cmdContinue->Caption(), QStringLiteral("loading..."));
        QVERIFY(!s->isEnabled());
    }

    void listShowsPlayerFilesOnly()
    {
        // Only two of these may show. "c.txt" has another suffix, "D.VNT" fails because the suffix
        // is matched by case, and ".hidden.vnt" is a hidden file.
        for (const char* f : {"b.vnt", "a.vnt", "c.txt", "D.VNT", ".hidden.vnt"}) {
            QFile file(inst->players + u'/' + QLatin1String(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder with the right suffix has to be left out as well, so the name alone doesn't
        // decide.
        QDir().mkpath(inst->players + QStringLiteral("/folder.vnt"));
        frmSplash* s = open();
        QStringList shown;
        for (int i = 0; i < s->lstPlayers->count(); ++i)
            shown << s->lstPlayers->item(i)->text();
        // Besides the filter this checks the order, as "b" was created before "a", and that the
        // suffix is cut from the names shown.
        QCOMPARE(shown, (QStringList{"a", "b"}));
        QCOMPARE(s->lstPlayers->currentRow(), 0);
    }
};

KIT_SHELL_TEST_MAIN(TestPlayers)

#include "tst_players.moc"
