// A sheet of every skinned control in every state and both styles, drawn by
// the real widgets on the generated pictures, written for a person to look
// at: $OSTRAVEL_SHOT_DIR/controls.png.
#include "data/clsPlayer.h"
#include "match/ctlBust.h"
#include "ui/AppFiles.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/MouseDrive.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SheetRoot.h"
#include "ui/SkinLabel.h"
#include "ui/SoundSpy.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

namespace {

// Twenty codes, which fill exactly one row of the Q1 panel; the seven extra cards that cards()
// adds start the second row there.
const QStringList kCodes{"no5", "ps3", "ms2", "pi4", "mi4", "fl4", "fp2", "fm3", "fi1", "fj6",
                         "s11", "s1-1", "s199", "s299", "s2-3", "s399", "s300", "s499", "s599", "s52"};

// Delivers a mouse event to the middle of the widget, synchronously and without moving the real
// pointer. Qt expects the buttons still held after the event, so a release reports none while a
// press reports its own button.
void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, p, w->mapToGlobal(p), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Builds the sheet out of real widgets. Each one is created with a Qt parent that deletes it, so
// the Sheet frees nothing itself and must not be used after its root is gone. Positions are
// relative to the parent passed in, mostly a panel, and not to the root.
class Sheet {
public:
    explicit Sheet(QWidget* root) : m_root(root) {}

    PictureBox* panel(int picture, QRect r)
    {
        auto* bg = new PictureBox(m_root);
        bg->setGeometry(r);
        const QImage img = frmResViewer::getPic(qint16(picture));
        // The picture is stretched to the panel without keeping its proportions, so it covers the
        // whole rectangle.
        bg->setPicture(img.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return bg;
    }

    SkinLabel* text(QWidget* parent, const QString& s, QPoint at, quint32 colour, double points, bool medium = false)
    {
        auto* l = new SkinLabel(parent);
        l->setAutoSize(true);
        l->setLabelFont(MakeFont(medium ? appfiles::FaceMedium : appfiles::FaceLight, points));
        l->setForeColor(colour);
        l->setCaption(s);
        l->move(at);
        return l;
    }

    // Four buttons of one colour style: normal, hover, pressed, disabled.
    void buttons(QWidget* parent, const QString& style, QPoint at, QSize size, quint8 offset, quint32 labels)
    {
        const QStringList states{"normal", "hover", "pressed", "disabled"};
        // The four buttons stand 24 pixels apart. At a width of 137 they take 4 * 137 + 3 * 24 =
        // 620 pixels, so a row that starts at 20 ends at 640, clear of the title bars at 680.
        for (int i = 0; i < 4; ++i) {
            auto* b = new ctlButton(parent);
            b->setColor_Style(style);
            b->setLabelOffset(offset);
            b->setCaptionFont(MakeFont(appfiles::FaceMedium, size.height() > 20 ? 12 : 10));
            b->setGeometry(QRect(at + QPoint(i * (size.width() + 24), 0), size));
            b->setCaption(i == 3 ? QStringLiteral("(waiting)") : QStringLiteral("continue"));
            text(parent, style + "  " + states[i], b->pos() + QPoint(0, size.height() + 4), labels, 8);
            // The hovered look cannot be set up here, because hovering a later button would end
            // it. The button is remembered, and controlsSheet hovers it when its picture is taken.
            if (i == 1)
                hovers.push_back(b);
            // No release follows, so the button stays drawn as pressed.
            if (i == 2)
                Send(b, QEvent::MouseButtonPress, Qt::LeftButton);
            if (i == 3)
                b->setEnabled(false);
        }
    }

    // Title bars with the quit box idle, hovered and pressed.
    void titlebars(QWidget* parent, quint32 border, QPoint at, int width, const QStringList& captions,
                   quint32 labels)
    {
        const QStringList states{"quit box idle", "quit box hovered", "quit box pressed"};
        // The loop reads captions 0 to 2, so the list needs at least three entries. Three bars of
        // 215 with gaps of 20 take 685 pixels, which fits from 640 inside the 1340 wide panel.
        for (int i = 0; i < 3; ++i) {
            auto* t = new ctlTitlebar(parent);
            t->frm = m_root;
            t->setBorder_Color(border);
            t->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
            t->setCaption(captions[i]);
            t->setGeometry(at.x() + i * (width + 20), at.y(), width, 26);
            text(parent, states[i], t->pos() + QPoint(0, 30), labels, 8);
            // Unlike the buttons, a quit box can be put in its hovered look right away and keeps
            // it while the other bars are built. The pressed one gets no release, so the click is
            // not completed.
            if (i == 1)
                Send(t->cmdQuit, QEvent::MouseMove);
            if (i == 2)
                Send(t->cmdQuit, QEvent::MouseButtonPress, Qt::LeftButton);
        }
    }

    ctlCard* card(QWidget* parent, const QString& style, const QString& code, QPoint at)
    {
        auto* c = new ctlCard(parent);
        c->setStyle(style);
        c->setCard(code);
        c->move(at);
        return c;
    }

    // Every face, then the states: greyed, two glow steps, count badges.
    void cards(QWidget* parent, const QString& style, QPoint at, int perRow, quint32 labels)
    {
        // Q2 cards are larger and need a wider grid. The 27 cards take two rows in both styles:
        // 104 + 2 * 86 = 276 for Q1 and 168 + 2 * 128 = 424 for Q2, just above the banners at 290
        // and 440.
        const bool q2 = style == u"Q2";
        const int dx = q2 ? 90 : 56, dy = q2 ? 128 : 86;
        int i = 0;
        // Puts the next card into the grid, left to right and then down. With 20 to a row, card 23
        // lands in column 3 of row 1, so at 168, 86 from the start in Q1. The label shows the
        // note, or the code when there is none.
        auto place = [&](const QString& code, const QString& note) {
            const QPoint p = at + QPoint(i % perRow * dx, i / perRow * dy);
            ctlCard* c = card(parent, style, code, p);
            text(parent, note.isEmpty() ? code : note, p + QPoint(0, c->height() + 3), labels, 7);
            ++i;
            return c;
        };
        for (const QString& code : kCodes)
            place(code, QString());
        place(QStringLiteral("un"), QStringLiteral("un"));
        // place() returns the card, so its special state can be applied straight away, after style
        // and code are set.
        place(QStringLiteral("ps5"), QStringLiteral("disabled"))->setEnabled(false);
        place(QStringLiteral("s11"), QStringLiteral("grey"))->grey();
        frmGlobals* g = frmGlobals::instance();
        // The glow is drawn directly with the shared highlight picture, without the pulse timer,
        // so each card stays at a fixed step. Both 80 and 200 are alphas that the running pulse
        // passes through, 200 being its peak.
        place(QStringLiteral("fp3"), QStringLiteral("glow 80"))->Alpha(g->picHighlight, 80);
        place(QStringLiteral("fp3"), QStringLiteral("glow 200"))->Alpha(g->picHighlight, 200);
        ctlCard* counted = place(QStringLiteral("ps4"), QStringLiteral("count 3"));
        counted->setCount(QStringLiteral("3"));
        counted->setShow_Count(true);
        ctlCard* counted2 = place(QStringLiteral("s299"), QStringLiteral("count 10"));
        counted2->setCount(QStringLiteral("10"));
        counted2->setShow_Count(true);
    }

    void banners(QWidget* parent, const QString& style, QPoint at, int gap)
    {
        auto* a = new ctlBust(parent);
        a->setStyle(style);
        a->BustLabel->setCaption(QStringLiteral("you win the set."));
        a->move(at);
        auto* b = new ctlBust(parent);
        b->setStyle(style);
        b->BustLabel->setCaption(QStringLiteral("The set is tied."));
        b->BustButton->setCaption(QStringLiteral("(waiting)"));
        b->BustButton->setEnabled(false);
        // Placed by the real width of the first banner, so the gap is the same in both styles.
        b->move(at + QPoint(a->width() + gap, 0));
    }

    // A turn light with its lit picture blended at a few alphas.
    void lights(QWidget* parent, int styleIndex, QPoint at, quint32 labels)
    {
        // Serves only as the source of the blends. It is hidden because, as a child of the panel,
        // it would otherwise appear in its corner; a hidden box can still be blended from.
        auto* lit = new PictureBox(parent);
        lit->setAutoSize(true);
        // styleIndex is 0 for Q1 and 1 for Q2: the lit pictures are 454 and 455, the unlit ones
        // 450 and 451.
        lit->setPicture(frmResViewer::getPic(qint16(454 + styleIndex)));
        lit->hide();
        // 0 leaves the unlit picture as it is and 255 covers it with the lit one; the two between
        // show the mix on the way.
        const int alphas[] = {0, 100, 180, 255};
        for (int i = 0; i < 4; ++i) {
            auto* box = new PictureBox(parent);
            box->setAutoSize(true);
            box->setPicture(frmResViewer::getPic(qint16(450 + styleIndex)));
            box->move(at + QPoint(i * 56, 0));
            AlphaBlendPicture(lit, box, alphas[i]);
            text(parent, QStringLiteral("alpha %1").arg(alphas[i]), box->pos() + QPoint(0, box->height() + 3), labels,
                 7);
        }
    }

    // Filled by buttons(), one entry for each call, and read once the sheet is on screen. The
    // pointers do not own the buttons and are valid while the root lives.
    std::vector<ctlButton*> hovers;

private:
    QWidget* m_root;
};

} // namespace

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        appfiles::SetAppPath(qEnvironmentVariable("OSTRAVEL_APP_DIR"));
        frmResViewer::Form_Load();
        // A failure here makes Qt Test skip the test functions, so no sheet is written with
        // missing pictures.
        QVERIFY(frmResViewer::IsLoaded());
        AddFont(appfiles::FaceLight, appfiles::FontPath(appfiles::FontLight));
        AddFont(appfiles::FaceMedium, appfiles::FontPath(appfiles::FontMedium));
        // Static, so that it outlives this function and is still there while the controls are
        // built and used.
        static SoundSpy sounds;
        ResetCardPictures();
        LoadCardPictures();
        Player = std::make_shared<clsPlayer>();
    }

    void controlsSheet()
    {
        // Declared before the Sheet and on the stack: leaving the function deletes the root, and
        // with it every panel and control.
        QWidget root;
        kit::DarkSheetRoot(root, 1360, 1000);
        Sheet sheet(&root);

        const quint32 q1Label = 0xB08A60, q2Label = 0x8A9A9A;
        // The two panels fill the root with a margin of 10: this one covers rows 10 to 399, the
        // second 410 to 989 of 1000.
        PictureBox* q1 = sheet.panel(105, QRect(10, 10, 1340, 390));
        sheet.text(q1, QStringLiteral("Style Q1"), QPoint(20, 12), 0xFBA900, 16, true);
        sheet.buttons(q1, QStringLiteral("Q1"), QPoint(20, 52), QSize(137, 19), 0, q1Label);
        sheet.titlebars(q1, 0xFBA900, QPoint(680, 52), 200, {"Campaign Mode", "Vantar Game", "Options"}, q1Label);
        sheet.cards(q1, QStringLiteral("Q1"), QPoint(20, 104), 20, q1Label);
        sheet.banners(q1, QStringLiteral("Q1"), QPoint(20, 290), 24);
        sheet.lights(q1, 0, QPoint(640, 300), q1Label);
        sheet.text(q1, QStringLiteral("turn lights: lit picture blended over the unlit one"), QPoint(640, 362),
                   q1Label, 8);

        PictureBox* q2 = sheet.panel(107, QRect(10, 410, 1340, 580));
        sheet.text(q2, QStringLiteral("Style Q2"), QPoint(20, 12), 0xA0B4B4, 16, true);
        sheet.buttons(q2, QStringLiteral("Q2"), QPoint(20, 52), QSize(123, 29), 1, q2Label);
        sheet.buttons(q2, QStringLiteral("Q2_Menu"), QPoint(20, 112), QSize(123, 29), 1, q2Label);
        sheet.titlebars(q2, 0x004D66, QPoint(640, 52), 215, {"Ostravel Match", "Arcade Match", "Network Match"},
                         q2Label);
        sheet.titlebars(q2, 0x8CB21A, QPoint(640, 112), 215, {"Card Screen", "Deck Config", "Lobby"}, q2Label);
        sheet.cards(q2, QStringLiteral("Q2"), QPoint(20, 168), 14, q2Label);
        sheet.banners(q2, QStringLiteral("Q2"), QPoint(20, 440), 24);
        sheet.lights(q2, 1, QPoint(820, 470), q2Label);

        QVERIFY(drive::showHost(&root));

        // Only one button is drawn hovered at a time: take each hovered
        // look on its own and lay it over the sheet.
        std::vector<std::pair<QRect, QPixmap>> hovered;
        for (ctlButton* b : sheet.hovers) {
            // Each hover ends the one before, so the picture must be taken before the loop goes
            // on.
            Send(b, QEvent::MouseMove);
            // Makes sure the hover took effect; otherwise the sheet would show the normal look
            // under the label "hover".
            QCOMPARE(b->ForeColor(), b->HoverColor());
            // The button sits inside a panel, so its position is converted to the root's
            // coordinates. The same rectangle serves to cut out the picture and to put it back.
            const QRect r(b->mapTo(&root, QPoint(0, 0)), b->size());
            hovered.emplace_back(r, root.grab(r));
        }
        // Taken after the loop, so at best the last button is still hovered here. Pasting the
        // saved pictures over it gives the hovered look to all of them.
        QImage out = root.grab().toImage();
        QPainter p(&out);
        for (const auto& [r, pix] : hovered)
            p.drawPixmap(r.topLeft(), pix);
        // The painter must let go of the image before it is saved, and it is still alive at this
        // point.
        p.end();

        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        // Here the folder is required, since the picture is the purpose of the test. It is created
        // if it does not exist yet.
        QVERIFY(!dir.isEmpty());
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/controls.png");
        QVERIFY(out.save(path));
        // A sheet this large with real pictures on it takes far more than 10000 bytes, while an
        // almost blank one would compress to less.
        QVERIFY(QFileInfo(path).size() > 10000);
    }
};

QTEST_MAIN(GalleryTest)
#include "tst_gallery.moc"
