// How the wager panel looks: hover, both layouts, its stored properties,
// the captions' contrast and a sheet of the panel on the card screen's
// pictures ($OSTRAVEL_SHOT_DIR/wager.png).
#include "WagerKit.h"

#include "ui/CaptionContrast.h"
#include "ui/ControlEnv.h"
#include "ui/PictureBox.h"
#include "ui/SheetRoot.h"
#include "ui/Shape.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace wagerkit;

class WagerLookTest : public QObject, Bench {
    Q_OBJECT

private slots:
    void initTestCase() { Prepare(); }
    void init() { ResetRecords(); }
    void cleanup() { reset(); }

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
        kit::DarkSheetRoot(root, 1464, 1270);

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

QTEST_MAIN(WagerLookTest)
#include "tst_wagerlook.moc"
