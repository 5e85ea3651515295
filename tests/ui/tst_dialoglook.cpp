// Message and input boxes wear the game's look in both styles, and keep the
// text, buttons, icon and title they were asked for.
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "ui/AppFiles.h"
#include "ui/DialogLook.h"
#include "ui/Helpers.h"

#include <QDir>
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
    // Sampling every second pixel both ways is enough to find the panel. The mask drops the alpha
    // and the low four bits of each channel, so close shades count as one: 0x1A2B3C is counted as
    // 0x102030.
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            ++counts[img.pixel(x, y) & 0xF0F0F0];
    QRgb best = 0;
    // Starting below zero lets the first colour win at once; an image without pixels gives 0,
    // black.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// Pictures are kept only when a folder is named in the environment; otherwise nothing is grabbed
// or written.
void Shoot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name));
}

} // namespace

// The look is installed once for all tests, and each test then picks the style through the global
// Player, which has to be set before the box is made.
class TestDialogLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fonts are optional here: without the program folder the tests still run, as they
        // check colours and texts but no lettering.
        const QString app = qEnvironmentVariable("OSTRAVEL_APP_DIR");
        if (!app.isEmpty()) {
            AddFont(appfiles::FaceLight, app + QStringLiteral("/bnkgothicL.ttf"));
            AddFont(appfiles::FaceMedium, app + QStringLiteral("/bnkgothicM.ttf"));
        }
        ui::InstallDialogLook();
    }
    void cleanupTestCase()
    {
        // The look and the Player are global, so both are taken back at the end.
        platform::Dialogs::setLook(nullptr);
        Player.reset();
    }

    // Each row gives a style and the caption colour expected for it.
    void messageBoxKeepsItsPartsInBothStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("Q1") << "Q1" << qRgb(0x00, 0xA9, 0xFB);
        QTest::newRow("Q2") << "Q2" << qRgb(0xB4, 0xB4, 0xA0);
    }
    void messageBoxKeepsItsPartsInBothStyles()
    {
        QFETCH(QString, style);
        QFETCH(QRgb, text);
        Player = std::make_shared<clsPlayer>();
        // The style reaches the box through this field alone; makeMessageBox is not told of it.
        Player->Interface_Opt = style;
        const DialogRecord rec{DialogRecord::Kind::Message,
                               QStringLiteral("Player file corrupted, or incorrect PIN"),
                               QStringLiteral("Ostravel: Error"), Buttons::YesNo, Icon::Critical, {}};
        auto box = platform::Dialogs::makeMessageBox(rec);
        box->show();
        // Waiting until the window is really shown means that the style sheet has been applied
        // before palette and pixels are read.
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->text(), rec.text);
        QCOMPARE(box->windowTitle(), rec.title);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // The ampersand marks the keyboard shortcut and is part of the text.
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));

        // The message in the style's caption colour, on a dark panel instead
        // of the stock grey.
        QLabel* label = nullptr;
        // A message box may hold other labels, such as the one for the icon, so the label is found
        // by its text.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == rec.text)
                label = l;
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), text);
        const QImage shot = box->grab().toImage();
        // qGray weighs the channels into 0 to 255. A panel counted as 0x202020 gives 32 and
        // passes, while a light one counted as 0xE0E0E0 gives 224 and fails.
        QVERIFY(qGray(Dominant(shot)) < 50);
        // A point close to the corner shows that the panel reaches the edge of the box.
        QVERIFY(shot.pixel(2, 2) != box->style()->standardPalette().color(QPalette::Window).rgb());
        Shoot(box.get(), QStringLiteral("msgbox-%1.png").arg(style.toLower()));
    }

    void inputBoxWearsTheLook()
    {
        Player = std::make_shared<clsPlayer>();
        Player->Interface_Opt = QStringLiteral("Q2");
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
        // The same colour as in the Q2 row of the message box test, so typed text matches the
        // captions.
        QCOMPARE(edit->palette().color(QPalette::Text).rgb(), qRgb(0xB4, 0xB4, 0xA0));
        QVERIFY(qGray(Dominant(box->grab().toImage())) < 50);
    }

    void withoutPlayerTheFirstStyle()
    {
        Player.reset();
        // An unknown style name falls back to the sheet of Q1, and so does a box made while there
        // is no Player.
        QCOMPARE(ui::DialogStyleSheet(QStringLiteral("Q1")), ui::DialogStyleSheet(QStringLiteral("Q9")));
        auto box = platform::Dialogs::makeMessageBox({DialogRecord::Kind::Message, QStringLiteral("x"),
                                                      QStringLiteral("Ostravel"), Buttons::OK, Icon::None, {}});
        QCOMPARE(box->styleSheet(), ui::DialogStyleSheet(QStringLiteral("Q1")));
    }
};

// The boxes are real widgets and need a QApplication, so the variant without a user interface will
// not do.
QTEST_MAIN(TestDialogLook)
#include "tst_dialoglook.moc"
