// Message and input boxes wear the game's look in both styles, and keep the
// text, buttons, icon and title they were asked for.
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "ui/AppFiles.h"
#include "ui/DialogLook.h"
#include "ui/Helpers.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QDir>
#include <QLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using platform::Buttons;
using platform::DialogRecord;
using platform::Icon;

namespace {

// The colour most pixels of the image have (the panel behind everything).
QRgb Dominant(const QImage& img)
{
    // Samples one pixel in four and clears the low four bits of each channel, so slightly
    // different shades count as one colour: 0xFF1A2B3C is counted as 0x00102030. The mask also
    // drops alpha, so the result carries none. An image without pixels gives 0, which reads as
    // black.
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            ++counts[img.pixel(x, y) & 0xF0F0F0];
    QRgb best = 0;
    // Starting below zero lets the first entry win whatever its count. On a tie the entry met
    // first stays, and QHash promises no order, so callers should rely on one colour clearly
    // leading.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

void Shoot(QWidget* w, const QString& name)
{
    // Without the variable no file is written. The result of save() is not looked at, so a missing
    // folder cannot fail a test; the shots are an extra for the eye.
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name));
}

} // namespace

class TestDialogLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without the variable the fonts are not added and Qt substitutes others. The checks below
        // still hold, because they measure with the font the label really has and not with fixed
        // widths.
        const QString app = qEnvironmentVariable("OSTRAVEL_APP_DIR");
        if (!app.isEmpty()) {
            AddFont(appfiles::FaceLight, app + QStringLiteral("/bnkgothicL.ttf"));
            AddFont(appfiles::FaceMedium, app + QStringLiteral("/bnkgothicM.ttf"));
        }
        // The look is installed once for the whole class, before the first box is made, and taken
        // out again in cleanupTestCase.
        ui::InstallDialogLook();
    }
    void cleanupTestCase()
    {
        // Both the look and Player are global and would otherwise last until static destruction,
        // after the application object has gone.
        platform::Dialogs::setLook(nullptr);
        Player.reset();
    }

    void messageBoxKeepsItsPartsInBothStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QRgb>("text");
        // The colour column is what the message label's palette must report for that style. qRgb()
        // sets alpha to 255, as QColor::rgb() does, so the two can be compared directly.
        QTest::newRow("Q1") << "Q1" << qRgb(0x00, 0xA9, 0xFB);
        QTest::newRow("Q2") << "Q2" << qRgb(0xB4, 0xB4, 0xA0);
    }
    void messageBoxKeepsItsPartsInBothStyles()
    {
        QFETCH(QString, style);
        QFETCH(QRgb, text);
        // The style has to be in place before the box is made: withoutPlayerTheFirstStyle reads
        // the finished style sheet from a box that was never shown, so the look is applied while
        // the box is built.
        Player = std::make_shared<clsPlayer>();
        Player->Interface_Opt = style;
        const DialogRecord rec{DialogRecord::Kind::Message,
                               QStringLiteral("Player file corrupted, or incorrect PIN"),
                               QStringLiteral("Ostravel: Error"), Buttons::YesNo, Icon::Critical, {}};
        // The returned smart pointer owns the box. That matters because a failing QVERIFY or
        // QCOMPARE returns from the function at once, and the box is still deleted.
        auto box = platform::Dialogs::makeMessageBox(rec);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->text(), rec.text);
        QCOMPARE(box->windowTitle(), rec.title);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        // The exact set is compared, so an extra button fails as well as a missing one. The
        // caption checked next includes the ampersand that marks its shortcut letter.
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

        // The message in the style's caption colour, on a dark panel instead
        // of the stock grey.
        QLabel* label = nullptr;
        // QMessageBox gives no access to its text label, so it is found by its content. The box
        // may hold other labels, such as the one for the icon, which do not carry this text.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == rec.text)
                label = l;
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), text);
        const QImage shot = box->grab().toImage();
        // Dominant rounds channels down, so the limit is a little looser than it looks: a grey of
        // 0x3F is counted as 0x30, or 48, and passes, while 0x40 gives 64 and fails. A light stock
        // grey such as 0xF0 is far above it.
        QVERIFY(qGray(Dominant(shot)) < 50);
        // A pixel close to the corner is checked as well, since the dominant colour would not
        // reveal an edge still painted in the stock window colour.
        QVERIFY(shot.pixel(2, 2) != box->style()->standardPalette().color(QPalette::Window).rgb());
        Shoot(box.get(), QStringLiteral("msgbox-%1.png").arg(style.toLower()));
    }

    void inputBoxWearsTheLook()
    {
        Player = std::make_shared<clsPlayer>();
        Player->Interface_Opt = QStringLiteral("Q2");
        // The last field of the record is the text the input starts with; it must come back from
        // textValue() unchanged.
        const DialogRecord rec{DialogRecord::Kind::Input, QStringLiteral("Enter the port number:"),
                               QStringLiteral("Ostravel: Change Port"), Buttons::OKCancel, Icon::None,
                               QStringLiteral("6000")};
        auto box = platform::Dialogs::makeInputBox(rec);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->windowTitle(), rec.title);
        QCOMPARE(box->labelText(), rec.text);
        QCOMPARE(box->textValue(), QStringLiteral("6000"));
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit);
        QCOMPARE(edit->palette().color(QPalette::Text).rgb(), qRgb(0xB4, 0xB4, 0xA0));
        QVERIFY(qGray(Dominant(box->grab().toImage())) < 50);
    }

    void everyBoxHasOneFrameAndItsWholeTitle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The enum travels through the table as an int and is cast back when the record is built,
        // which spares it a metatype declaration.
        QTest::addColumn<int>("buttons");
        // Several rows pair a long title with a short message, such as "Sure?", so the width has
        // to come from the title. "short title" and "socket" cover the cases where the title asks
        // for less.
        QTest::newRow("quit, Q1") << "Q1" << false << "Ostravel: Connection Terminated" << "Opponent has quit!"
                                  << int(Buttons::OK);
        QTest::newRow("quit, Q2") << "Q2" << false << "Ostravel: Connection Terminated" << "Opponent has quit!"
                                  << int(Buttons::OK);
        QTest::newRow("socket") << "Q1" << false << "Ostravel: TCP/IP WinSock Error"
                                << "Connection Problem (Err No: 0 - Connection lost)" << int(Buttons::OK);
        QTest::newRow("question") << "Q2" << false << "Vantar Arcade: Change Player" << "Sure?"
                                  << int(Buttons::YesNo);
        QTest::newRow("short title") << "Q1" << false << "Ostravel" << "ERROR" << int(Buttons::OK);
        QTest::newRow("input box") << "Q1" << true << "Ostravel: Change Port" << "Port:" << int(Buttons::OKCancel);
    }
    void everyBoxHasOneFrameAndItsWholeTitle()
    {
        QFETCH(QString, style);
        QFETCH(bool, input);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        Player = std::make_shared<clsPlayer>();
        Player->Interface_Opt = style;
        // The option is switched on deliberately: the strip must leave out its minimise bar even
        // when the player wants one elsewhere.
        Player->ShowMinimize_Opt = true;
        DialogRecord rec {input ? DialogRecord::Kind::Input : DialogRecord::Kind::Message, text, title,
                          Buttons(buttons), input ? Icon::None : Icon::Exclamation, {}};
        // QMessageBox and QInputDialog both derive from QDialog, so one pointer type lets the same
        // checks run on either kind.
        std::unique_ptr<QDialog> box;
        if (input)
            box = platform::Dialogs::makeInputBox(rec);
        else
            box = platform::Dialogs::makeMessageBox(rec);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));

        // No frame of the window manager: the box draws its own, with the
        // title in a strip that has no minimise bar.
        QVERIFY(box->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(box->windowTitle(), title);
        ctlTitlebar* strip = ui::DialogTitleStrip(box.get());
        QVERIFY(strip);
        QCOMPARE(strip->Caption(), title);
        QVERIFY(strip->isVisible());
        // isVisibleTo() asks about the bar's own state relative to the strip, so the answer does
        // not depend on whether the windows above it are shown.
        QVERIFY(!strip->cmdMini->isVisibleTo(strip));

        // The whole title shows: its caption is as wide as its text, ends
        // before the quit box, and the quit box lies inside the box.
        const QFontMetrics fm(strip->lblTitlebar->font());
        QVERIFY(strip->lblTitlebar->width() >= fm.horizontalAdvance(title));
        // Both rectangles are moved from the strip's coordinates into those of the box, so that
        // they can be compared with each other and with the width of the box.
        const QRect caption(strip->mapTo(box.get(), strip->lblTitlebar->pos()), strip->lblTitlebar->size());
        const QRect quit(strip->mapTo(box.get(), strip->shpQuit->pos()), strip->shpQuit->size());
        // QRect::right() is the last column inside the rectangle. With the quit box at 200 the
        // caption may end at 190 at most, which leaves the nine columns 191 to 199 free.
        QVERIFY2(caption.right() < quit.left() - 9, qPrintable(QStringLiteral("%1 %2").arg(caption.right()).arg(quit.left())));
        QVERIFY(quit.right() < box->width());
        // The width for the title is a lower bound; a longer message may make the box wider.
        QVERIFY(box->width() >= ui::DialogWidthForTitle(strip));
        // Nothing of the contents lies under the strip.
        const int below = strip->geometry().bottom();
        // Limited to direct children, because the geometry of deeper widgets is relative to their
        // own parent and could not be compared with the strip. bottom() is the strip's last row,
        // so contents must start at least one row lower. The failure text gives the layout's top
        // margin, or -1 without a layout.
        for (QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != strip && w->isVisible() && !w->isWindow())
                QVERIFY2(w->geometry().top() > below, qPrintable(QStringLiteral("%1 at %2, strip to %3, margins %4").arg(QLatin1String(w->metaObject()->className())).arg(w->geometry().top()).arg(below).arg(box->layout() ? box->layout()->contentsMargins().top() : -1)));
        // The row name becomes part of the file name: "quit, Q1" turns into "quit,-Q1" and then
        // "quit-Q1", giving msgbox-frame-quit-Q1.png.
        Shoot(box.get(), QStringLiteral("msgbox-frame-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                      .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                      .remove(QLatin1Char(','))));
    }

    void theStripsQuitBoxGivesTheEscapeAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        // With a single button, that button is the escape answer; with Yes and No it is No, so
        // closing the box declines the question.
        QTest::newRow("OK") << int(Buttons::OK) << int(QMessageBox::Ok);
        QTest::newRow("Yes or No") << int(Buttons::YesNo) << int(QMessageBox::No);
    }
    void theStripsQuitBoxGivesTheEscapeAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, answer);
        Player.reset();
        auto box = platform::Dialogs::makeMessageBox({DialogRecord::Kind::Message, QStringLiteral("x"),
                                                      QStringLiteral("Ostravel: Confirmation"), Buttons(buttons),
                                                      Icon::Question, {}});
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        ctlTitlebar* strip = ui::DialogTitleStrip(box.get());
        QVERIFY(strip);
        QTest::mouseClick(strip->cmdQuit, Qt::LeftButton);
        // Polls with the event loop running, so the test does not depend on the click closing the
        // box synchronously.
        QTRY_VERIFY(!box->isVisible());
        // Checked on its own first: if neither button existed, the comparison below would match
        // two null pointers and pass.
        QVERIFY(box->clickedButton());
        QCOMPARE(box->clickedButton(), box->button(QMessageBox::StandardButton(answer)));
    }

    void withoutPlayerTheFirstStyle()
    {
        Player.reset();
        // An unknown style name must yield the same sheet as Q1, which makes Q1 the fallback. The
        // box made below without a player has to end up with that sheet too.
        QCOMPARE(ui::DialogStyleSheet(QStringLiteral("Q1")), ui::DialogStyleSheet(QStringLiteral("Q9")));
        auto box = platform::Dialogs::makeMessageBox({DialogRecord::Kind::Message, QStringLiteral("x"),
                                                      QStringLiteral("Ostravel"), Buttons::OK, Icon::None, {}});
        QCOMPARE(box->styleSheet(), ui::DialogStyleSheet(QStringLiteral("Q1")));
    }
};

QTEST_MAIN(TestDialogLook)
#include "tst_dialoglook.moc"
