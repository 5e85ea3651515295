// The card face control: the face table in both styles, the reload and grey
// rules, the layout per style, the shape masks, the badge and the mouse
// events it passes on.
#include "data/clsPlayer.h"
#include "ui/AppFiles.h"
#include "ui/ControlEnv.h"
#include "ui/frmResViewer.h"
#include "ui/MouseDrive.h"
#include "ui/PictureBox.h"
#include "ui/SkinLabel.h"
#include "ui/ctlCard.h"
#include "ui/frmGlobals.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
// Fourteen plain faces of distinct colours stand in for the library's.
void FillCacheWithSwatches()
{
    // Emptied first so that faces decoded from the data file cannot linger. This also serves to
    // restore the swatches after a test has replaced them.
    ResetCardPictures();
    for (int s = 0; s <= 1; ++s)
        for (int n = 1; n <= 7; ++n) {
            // The first index is the style: 0 for the 48 by 64 faces of "Q1", 1 for the 83 by 102
            // faces of "Q2".
            QPixmap p(s ? QSize(83, 102) : QSize(48, 64));
            // Hue steps by 40 per face, from 40 to 280, and saturation is 120 or 220 by style, so
            // no two of the fourteen look alike.
            p.fill(QColor::fromHsv(n * 40, 120 + 100 * s, 200));
            CardPictures(s, n) = p;
        }
    // Set by hand because LoadCardPictures() is bypassed.
    CardPicturesLoaded = true;
}

int BlackPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    // The comparison adds 1 for every pixel whose grey value is in the darker half, 0 otherwise.
    return n;
}
} // namespace

// Checks the card control mostly without showing it: properties, label geometry and render()
// suffice until the mouse test, which needs a real window. The face pictures live in a cache
// shared by the whole process, filled with swatches once at the start, so a test that empties or
// reloads it must call FillCacheWithSwatches() before it ends. Face identity is compared by
// cacheKey(), which copies of one QPixmap share, so a match means the cached picture itself and
// not merely equal pixels.
class CardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FillCacheWithSwatches(); }
    // A leftover player would hand its style to every card created afterwards.
    void init() { Player.reset(); }

    void faceTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("face"); // 0: no picture
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        const QString pm = QStringLiteral("\u00B1");
        // The drawn text equals the caption unless a row gives its own: an omitted last argument
        // is a null QString, which the helper replaces with the caption.
        auto row = [](const char* code, int face, const QString& caption, int value, QString shown = {}) {
            QTest::newRow(code) << QString::fromUtf8(code) << face << caption
                                << (shown.isNull() ? caption : shown) << value;
        };
        row("PS3", 3, "+3", 3);
        row("ps5", 3, "+5", 5);
        // This kind turns the sign round: "pi4" is worth -4, where "ps4" would be 4.
        row("pi4", 3, "-4", -4);
        row("ms3", 4, "-3", -3);
        // A minus sign in the code is not applied twice: "ms3" and "ms-3" both give -3.
        row("ms-3", 4, "-3", -3);
        row("mi4", 4, "+4", 4);
        row("fl6", 5, pm + "6", 6);
        row("fp2", 5, "+2", 2);
        row("fi2", 5, "-2", -2);
        row("fm3", 6, "-3", -3);
        row("fm-3", 6, "-3", -3);
        row("fj3", 6, "+3", 3);
        row("no5", 2, "5", 5);
        row("no10", 2, "10", 10);
        row("no-5", 2, "-5", -5);
        // In these codes the digit after the s belongs to the kind and the rest is the value:
        // "s11" is kind s1 with value 1, and "s1-1" is the same kind with -1.
        row("s11", 7, "+1T", 1);
        row("s1-1", 7, "-1T", -1);
        // 99 and 0 are both drawn with the double sign for this kind, though cardValue keeps them
        // apart.
        row("s199", 7, pm + "1T", 99);
        row("s10", 7, pm + "1T", 0);
        // A value this kind has no text for still gets the picture, with an empty caption.
        row("s12", 7, "", 2);
        row("s299", 7, "D", 99);
        row("s2-3", 7, "-3", -3);
        row("s27", 7, "7", 7);
        // The caption doubles the ampersand because a single one marks a shortcut letter; the
        // label draws "2&4".
        row("s399", 7, "2&&4", 99, "2&4");
        row("s300", 7, "0", 0);
        row("s499", 7, "3&&6", 99, "3&6");
        row("s400", 7, "0", 0);
        row("s599", 7, "1" + pm + "2", 99);
        row("s50", 7, "1" + pm + "2", 0);
        row("s52", 7, "+2", 2);
        row("s5-1", 7, "-1", -1);
        row("un", 1, "", 0);
        row("00", 1, "", 0);
        row("0", 1, "", 0);
        // An unknown kind falls back to the first face without a caption, but its number is still
        // read.
        row("xx7", 1, "", 7);
        row("", 0, "", 0);
    }
    void faceTable()
    {
        QFETCH(QString, code);
        QFETCH(int, face);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(int, value);
        // Every code is tried in both styles, since the caption and the value must not depend on
        // the style.
        for (int s = 0; s <= 1; ++s) {
            ctlCard c;
            c.setStyle(s ? QStringLiteral("Q2") : QStringLiteral("Q1"));
            c.setCard(code);
            QCOMPARE(c.Card(), code.toLower());
            QCOMPARE(int(c.cardValue), value);
            QCOMPARE(c.Caption(), caption);
            QCOMPARE(c.lblCard->shownText(), shown);
            // Picture ids are 200 + 20 * style + face: face 3 is 203 in "Q1" and 223 in "Q2".
            if (face == 0)
                QVERIFY(c.FacePicture().isNull());
            else
                QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(200 + 20 * s + face).cacheKey());
            // isHidden() is used because the card is not on screen, where isVisible() would be
            // false for every label. "00" and "0" show the same face as "un" but do not hide the
            // text.
            QCOMPARE(c.lblCard->isHidden(), code == u"un");
        }
    }

    void pictureIdsOutsideTheTableGiveNone_data()
    {
        QTest::addColumn<int>("id");
        // Valid ids are 201 to 207 and 221 to 227. The list takes the neighbours of both ranges,
        // some from the gap between them, and two ids from other hundreds.
        for (int id : {200, 208, 211, 214, 217, 220, 228, 101, 301})
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }
    void pictureIdsOutsideTheTableGiveNone()
    {
        QFETCH(int, id);
        // Makes sure a null picture is due to the id and not to an empty cache.
        QVERIFY(CardPicturesLoaded);
        QVERIFY(GetCardPicture(id).isNull());
    }

    void sameKindKeepsThePictureNewKindReloads()
    {
        frmGlobals* g = frmGlobals::instance();
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        c.setCard(QStringLiteral("ps3"));
        // The overlay serves as a marker: reloading the face would remove it, so its survival
        // shows that the picture was kept.
        c.Alpha(g->picHighlight, 100);
        c.setCard(QStringLiteral("ps5"));
        QCOMPARE(c.Caption(), QStringLiteral("+5"));
        QCOMPARE(c.OverlayAlpha(), 100);
        c.setCard(QStringLiteral("ms3"));
        // -1 means no overlay, so the change from ps to ms did reload the face.
        QCOMPARE(c.OverlayAlpha(), -1);
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(204).cacheKey());
        QCOMPARE(int(c.cardValue), -3);
    }

    void faceDownHidesTheTextForGood()
    {
        ctlCard c;
        c.setStyle(QStringLiteral("Q2"));
        c.setCard(QStringLiteral("un"));
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(221).cacheKey());
        c.setCard(QStringLiteral("no5"));
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(222).cacheKey());
        QCOMPARE(c.Caption(), QStringLiteral("5"));
        // The new code brings its own picture and caption, but the label hidden by "un" is not
        // shown again.
        QVERIFY(c.lblCard->isHidden());
    }

    void emptyCodeRemovesPictureAndText()
    {
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        // A code with a picture, a text and a value comes first, so that all three have something
        // to lose.
        c.setCard(QStringLiteral("fp4"));
        c.setCard(QString());
        QVERIFY(c.FacePicture().isNull());
        QCOMPARE(c.Caption(), QString());
        QCOMPARE(int(c.cardValue), 0);
    }

    void greyIsOneBlendFromThePlainFace()
    {
        frmGlobals* g = frmGlobals::instance();
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        c.setCard(QStringLiteral("ps2"));
        // The point lies below the text, which covers rows 19 to 34 in this style, so the plain
        // face is sampled without any lettering.
        const QRgb plain = c.render().pixel(24, 50);
        c.setEnabled(false);
        QCOMPARE(c.OverlayAlpha(), 105);
        // A pulse step, then a new code of the same kind: grey again, once.
        c.Alpha(g->picHighlight, 200);
        c.setCard(QStringLiteral("ps6"));
        // On an enabled card a code of the same kind keeps the overlay; a disabled card goes back
        // to its grey instead.
        QCOMPARE(c.OverlayAlpha(), 105);
        c.setCard(QStringLiteral("ps1"));
        const QRgb grey = c.render().pixel(24, 50);
        // Blending with black at 105 of 255 keeps about 0.588 of each channel: 200 becomes about
        // 118. A second blend on top would give about 69, far outside the tolerance of 2 that
        // covers rounding.
        const double keep = 1.0 - 105 / 255.0;
        QVERIFY(std::abs(qRed(grey) - qRed(plain) * keep) <= 2);
        QVERIFY(std::abs(qGreen(grey) - qGreen(plain) * keep) <= 2);
        QVERIFY(std::abs(qBlue(grey) - qBlue(plain) * keep) <= 2);
        c.setEnabled(true);
        QCOMPARE(c.OverlayAlpha(), -1);
        // An exact match, since enabling must return to the untouched face rather than brighten
        // the dimmed one.
        QCOMPARE(c.render().pixel(24, 50), plain);
        c.grey();
        QCOMPARE(c.OverlayAlpha(), 105);
        // grey() changes the look only; the card still takes input.
        QVERIFY(c.Enabled());
    }

    void styleLayout_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("text");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QPoint>("badge");
        QTest::addColumn<int>("badgePixels");
        // The value is bold in both styles: it is what a player reads first.
        QTest::newRow("Q1") << "Q1" << QSize(48, 64) << QRect(8, 19, 33, 16) << 0xFBA900u << true << 15 << true
                            << QPoint(22, 52) << 13;
        QTest::newRow("Q2") << "Q2" << QSize(83, 102) << QRect(20, 32, 43, 21) << 0xA0B4B4u << false << 19 << true
                            << QPoint(52, 84) << 16;
    }
    void styleLayout()
    {
        QFETCH(QString, style);
        QFETCH(QSize, size);
        QFETCH(QRect, text);
        QFETCH(quint32, colour);
        QFETCH(bool, opaque);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QPoint, badge);
        QFETCH(int, badgePixels);
        ctlCard c;
        c.setStyle(style);
        // Setting the style resizes the card and lays out its labels by itself; no code has been
        // set yet.
        QCOMPARE(c.size(), size);
        QCOMPARE(c.lblCard->geometry(), text);
        QCOMPARE(c.lblCard->ForeColor(), colour);
        QCOMPARE(c.lblCard->Opaque(), opaque);
        QCOMPARE(c.lblCard->font().pixelSize(), pixels);
        QCOMPARE(c.lblCard->font().bold(), bold);
        QCOMPARE(c.lblCount->pos(), badge);
        QCOMPARE(c.lblCount->font().pixelSize(), badgePixels);
        QVERIFY(c.lblCount->font().bold());
        QCOMPARE(c.lblCount->ForeColor(), 0xFFFFFFu);
        // The value outweighs the count badge: larger and heavier.
        QVERIFY(c.lblCard->font().pixelSize() > c.lblCount->font().pixelSize());
        // bold() is true for a range of weights, so both labels can pass the bold checks while the
        // value is still the heavier one.
        QVERIFY(c.lblCard->font().weight() > c.lblCount->font().weight());
        // The shape: the corner pixels lie outside the card.
        const QRegion shape = c.mask();
        QVERIFY(!shape.contains(QPoint(0, 0)));
        QVERIFY(!shape.contains(QPoint(2, 0)));
        // The top row begins at column 3 in "Q1", because column 2 was just found outside, and by
        // column 4 at the latest in "Q2".
        QVERIFY(shape.contains(QPoint(style == u"Q1" ? 3 : 4, 0)));
        QVERIFY(!shape.contains(QPoint(size.width() - 1, size.height() - 1)));
        QVERIFY(shape.contains(QPoint(size.width() / 2, size.height() / 2)));
    }

    void masksAndGlobalPictures()
    {
        frmGlobals* g = frmGlobals::instance();
        QCOMPARE(g->imgMaskQ1->Picture().size(), QSize(48, 64));
        QCOMPARE(g->imgMaskQ2->Picture().size(), QSize(83, 102));
        // Exact counts, so a single black pixel gained or lost in a mask is noticed.
        QCOMPARE(BlackPixels(g->imgMaskQ1->Picture().toImage()), 24);
        QCOMPARE(BlackPixels(g->imgMaskQ2->Picture().toImage()), 31);
        const QImage dim = g->picDim->Picture().toImage();
        QCOMPARE(dim.size(), QSize(83, 102));
        // The grey arithmetic in greyIsOneBlendFromThePlainFace() relies on this picture being
        // black.
        QCOMPARE(QColor(dim.pixel(40, 50)), QColor(Qt::black));
        const QImage glow = g->picHighlight->Picture().toImage();
        QCOMPARE(glow.size(), QSize(83, 102));
        // The last pixel of the picture, at the far corner of 83 by 102.
        QCOMPARE(QColor(glow.pixel(82, 101)), QColor(197, 201, 173));
    }

    void styleChangeWaitsForTheNextReload()
    {
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        c.setCard(QStringLiteral("ps3"));
        c.setStyle(QStringLiteral("Q2"));
        QCOMPARE(c.size(), QSize(83, 102));
        // Until a reload the card has the new size but still the old style's face.
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(203).cacheKey());
        // Both codes are of kind ps, so no reload happens and the old face stays.
        c.setCard(QStringLiteral("ps4"));
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(203).cacheKey());
        // The card was enabled already; setting it again still reloads the face, this time as 223.
        c.setEnabled(true);
        QCOMPARE(c.FacePicture().cacheKey(), GetCardPicture(223).cacheKey());
    }

    void newCardTakesThePlayersStyle()
    {
        ctlCard none;
        // Without a player there is no style to take over, so it stays empty until it is set.
        QCOMPARE(none.Style(), QString());
        Player = std::make_shared<clsPlayer>();
        Player->Interface_Opt = QStringLiteral("Q2");
        ctlCard c;
        QCOMPARE(c.Style(), QStringLiteral("Q2"));
        // Not laid out until the style is set.
        QCOMPARE(c.size(), QSize(48, 64));
    }

    void badgeAndStyleReset()
    {
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        c.setCount(QStringLiteral("3"));
        c.setShow_Count(true);
        QCOMPARE(c.count(), QStringLiteral("3"));
        QCOMPARE(c.lblCount->Caption(), QStringLiteral("3"));
        QVERIFY(c.Show_Count());
        // Text that is no number is ignored and the count stays at 3.
        c.setCount(QStringLiteral("many"));
        QCOMPARE(c.count(), QStringLiteral("3"));
        c.setCount(QStringLiteral("07"));
        // The count is kept as a number and read back as "7", while the label shows the text as it
        // was given.
        QCOMPARE(c.count(), QStringLiteral("7"));
        QCOMPARE(c.lblCount->Caption(), QStringLiteral("07"));
        c.setStyle(QStringLiteral("Q2"));
        // Changing the style hides the badge and puts "-1" on its label, but the stored count
        // survives.
        QVERIFY(!c.Show_Count());
        QCOMPARE(c.lblCount->Caption(), QStringLiteral("-1"));
        QCOMPARE(c.count(), QStringLiteral("7"));
    }

    void noPictureBeforeTheCacheIsFilled()
    {
        ResetCardPictures();
        ctlCard c;
        c.setStyle(QStringLiteral("Q1"));
        c.setCard(QStringLiteral("ps3"));
        // The caption comes from the code alone, so a missing picture does not hold it back.
        QVERIFY(c.FacePicture().isNull());
        QCOMPARE(c.Caption(), QStringLiteral("+3"));
        QVERIFY(GetCardPicture(208).isNull());
        QVERIFY(GetCardPicture(101).isNull());
        // The tests that follow expect the swatches again.
        FillCacheWithSwatches();
    }

    void cacheIsFilledOnceFromTheDataFile()
    {
        appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_APP_DIR"));
        frmResViewer::Form_Load();
        QVERIFY(frmResViewer::IsLoaded());
        // The swatches must go first, because LoadCardPictures() leaves a filled cache as it is.
        ResetCardPictures();
        LoadCardPictures();
        QVERIFY(CardPicturesLoaded);
        for (int s = 0; s <= 1; ++s)
            for (int n = 1; n <= 7; ++n) {
                const QPixmap p = GetCardPicture(200 + 20 * s + n);
                QVERIFY2(!p.isNull(), qPrintable(QString::number(200 + 20 * s + n)));
                QCOMPARE(p.size(), s ? QSize(83, 102) : QSize(48, 64));
                QCOMPARE(p.cacheKey(), CardPictures(s, n).cacheKey());
            }
        const qint64 key = GetCardPicture(203).cacheKey();
        LoadCardPictures();
        // Decoding again would produce new pixmaps with other keys, so an equal key proves that
        // the second call did nothing.
        QCOMPARE(GetCardPicture(203).cacheKey(), key);
        // Every card of a kind shares the one decoded face.
        ctlCard a, b;
        a.setStyle(QStringLiteral("Q1"));
        b.setStyle(QStringLiteral("Q1"));
        a.setCard(QStringLiteral("ps1"));
        b.setCard(QStringLiteral("ps6"));
        QCOMPARE(a.FacePicture().cacheKey(), key);
        QCOMPARE(b.FacePicture().cacheKey(), key);
        frmResViewer::Unload();
        // Puts the swatches back in place of the decoded faces.
        FillCacheWithSwatches();
    }

    void propertySet()
    {
        ctlCard c;
        c.ReadProperties(PropertyBag{{QStringLiteral("Card"), QStringLiteral("FP4")},
                                     {QStringLiteral("COUNT"), QStringLiteral("2")},
                                     {QStringLiteral("show_count"), true},
                                     {QStringLiteral("Enabled"), QStringLiteral("nonsense")},
                                     {QStringLiteral("style"), QStringLiteral("Q2")}});
        QCOMPARE(c.Card(), QStringLiteral("fp4"));
        QCOMPARE(c.count(), QStringLiteral("2"));
        // "nonsense" cannot be read as a truth value, so the card stays enabled.
        QVERIFY(c.Enabled());
        QCOMPARE(c.Style(), QStringLiteral("Q2"));
        // The style is read last and hides the badge whatever the set said.
        QVERIFY(!c.Show_Count());
        PropertyBag out;
        c.WriteProperties(out);
        QCOMPARE(out.ReadProperty(QStringLiteral("style")).toString(), QStringLiteral("Q2"));
        QCOMPARE(out.ReadProperty(QStringLiteral("card")).toString(), QStringLiteral("fp4"));
        QVERIFY(!out.contains(QStringLiteral("enabled")));
        ctlCard q1;
        q1.ReadProperties(PropertyBag{});
        QCOMPARE(q1.Style(), QStringLiteral("Q1"));
        // With an empty bag the style falls back to "Q1" and the count to "-1".
        QCOMPARE(q1.count(), QStringLiteral("-1"));
    }

    void mouseEventsArePassedOn()
    {
        QWidget host;
        host.resize(300, 200);
        auto* c = new ctlCard(&host);
        // Placed away from the window's origin, so that window coordinates passed on by mistake
        // would differ from the card's own.
        c->move(50, 40);
        c->setStyle(QStringLiteral("Q2"));
        c->setCard(QStringLiteral("ps3"));
        c->setCount(QStringLiteral("4"));
        c->setShow_Count(true);
        QVERIFY(drive::showHost(&host));
        // Created after the window is shown, so that events raised by showing it are not recorded.
        QSignalSpy clicks(c, &ctlCard::Click), dbl(c, &ctlCard::DblClick), downs(c, &ctlCard::MouseDown),
            moves(c, &ctlCard::MouseMove), ups(c, &ctlCard::MouseUp);

        // The card's own surface: all five, with its own coordinates.
        drive::move(c, QPoint(10, 80));
        QVERIFY(moves.count() >= 1);
        // The point (10, 80) lies left of both the text, which starts at x 20, and the badge at x
        // 52, so neither label takes the click.
        drive::click(c, QPoint(10, 80));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(clicks.count(), 1);
        // Argument 0 is the button, 1 for left and 2 for right; arguments 2 and 3 are x and y.
        QCOMPARE(downs.at(0).at(0).value<qint16>(), qint16(1));
        QCOMPARE(downs.at(0).at(2).toFloat(), 10.0f);
        QCOMPARE(downs.at(0).at(3).toFloat(), 80.0f);
        drive::press(c, QPoint(12, 12), Qt::RightButton);
        drive::release(c, QPoint(12, 12), Qt::RightButton);
        QCOMPARE(downs.last().at(0).value<qint16>(), qint16(2));
        // The right button raised down and up but no click, so the count stays at 1.
        QCOMPARE(clicks.count(), 1);

        // The face text: click, double click and moves, never down or up.
        downs.clear();
        ups.clear();
        clicks.clear();
        moves.clear();
        drive::move(c->lblCard, QPoint(5, 5));
        QCOMPARE(moves.count(), 1);
        // The position is relative to the label: 5, not the 25 it would be on the card.
        QCOMPARE(moves.at(0).at(2).toFloat(), 5.0f);
        drive::click(c->lblCard, QPoint(5, 5));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(downs.count(), 0);
        QCOMPARE(ups.count(), 0);
        drive::dclick(c->lblCard, QPoint(6, 6));
        QCOMPARE(dbl.count(), 1);
        // One click from before and one from the first half of the double click; the second
        // release adds none.
        QCOMPARE(clicks.count(), 2);

        // The badge: everything, in its own coordinates.
        downs.clear();
        ups.clear();
        clicks.clear();
        drive::click(c->lblCount, QPoint(2, 3));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(downs.at(0).at(2).toFloat(), 2.0f);
        QCOMPARE(downs.at(0).at(3).toFloat(), 3.0f);

        // A double click on the card: down, up, click, double click, up; the
        // second press raises no MouseDown of its own.
        clicks.clear();
        dbl.clear();
        downs.clear();
        ups.clear();
        QStringList order;
        // Builds one slot per signal. Each holds its own name and a reference to the shared list,
        // so the order across different signals is kept, which separate spies could not show.
        auto log = [&order](const char* n) { return [&order, n] { order << QLatin1String(n); }; };
        QList<QMetaObject::Connection> conns{connect(c, &ctlCard::MouseDown, this, log("down")),
                                             connect(c, &ctlCard::MouseUp, this, log("up")),
                                             connect(c, &ctlCard::Click, this, log("click")),
                                             connect(c, &ctlCard::DblClick, this, log("dbl"))};
        drive::dclick(c, QPoint(10, 90));
        // The extra parentheses keep the commas of the list inside one macro argument.
        QCOMPARE(order, (QStringList{"down", "up", "click", "dbl", "up"}));
        for (const auto& k : conns)
            disconnect(k);

        // Outside the shape the host gets the press.
        downs.clear();
        // The mask cuts this corner off, and Qt's hit testing leaves masked pixels to the widget
        // behind.
        drive::click(c, QPoint(0, 0));
        QCOMPARE(downs.count(), 0);

        // A disabled card raises nothing.
        c->setEnabled(false);
        clicks.clear();
        drive::click(c, QPoint(10, 80));
        QCOMPARE(clicks.count(), 0);
    }
};

// Generates main() with an application object. The moc file included after it is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CardTest)
#include "tst_card.moc"
