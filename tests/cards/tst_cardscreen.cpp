// The card screen through its real widgets: activation per game type, a
// wager typed and committed, the deck edited, the shop, Continue opening the
// table with both hands dealt, the player file after each, the forfeit
// question each way, the keys, and the screenshots.
#include "CardsKit.h"

#include "ui/CaptionContrast.h"
#include "ui/Effects.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace cardskit;

class TestCardScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PrepareScreens();
    }
    void init()
    {
        platform::Dialogs::clearLog();
        platform::Dialogs::answerAll(platform::Answer::Yes);
        tablefix::ClearSounds();
    }
    void cleanup()
    {
        platform::Screens::clear();
        platform::SetRandomSource(nullptr);
        Game.reset();
        Player.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("tester.vnt")));
    }

    void arcade_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Q1") << "Q1";
        QTest::newRow("Q2") << "Q2";
    }
    void arcade()
    {
        QFETCH(QString, style);
        NewPlayer(m_dir, style);
        Player->Arcade_Best = 160;
        Game = std::make_shared<clsGame>();
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        QCOMPARE(z, style == u"Q2" ? 1 : 0);
        QCOMPARE(f->ctlTitlebar[z]->Caption(), QStringLiteral("Arcade Match: Select Cards"));
        QCOMPARE(f->width(), style == u"Q2" ? 1024 : 720);
        QCOMPARE(f->height(), style == u"Q2" ? 702 : 554);
        const QPoint middle = f->screen()->availableGeometry().center();
        QVERIFY((f->geometry().center() - middle).manhattanLength() <= 2);
        ::ctlWager* w = f->ctlWager[z];
        QVERIFY(w->isVisible());
        QCOMPARE(w->AmountText(), QStringLiteral("100"));
        QCOMPARE(w->lblWagerInfo->Caption(), QStringLiteral("Highscore: 160"));
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("100"));
        QCOMPARE(f->lblWager[z]->Caption(), QStringLiteral("none"));
        QVERIFY(!f->cmdDeck[z]->isVisible() && !f->cmdBuy[z]->isVisible());
        QVERIFY(!f->cmdContinue[z]->Enabled());
        // Ten of every card less the deck's copies; the deck slots in place.
        QCOMPARE(GridCard(f, QStringLiteral("s599"))->count(), QStringLiteral("8"));
        QCOMPARE(GridCard(f, QStringLiteral("fl5"))->count(), QStringLiteral("9"));
        QCOMPARE(GridCard(f, QStringLiteral("ps1"))->count(), QStringLiteral("10"));
        QCOMPARE(f->ctlDeck[9]->pos(), style == u"Q2" ? QPoint(852, 546) : QPoint(598, 394));
        SaveShot(f, style == u"Q2" ? QStringLiteral("cards-q2.png") : QStringLiteral("cards-q1.png"));

        // While the wager panel shows, the deck does not move and no card glows.
        Click(f->ctlDeck[0]);
        QVERIFY(f->ctlDeck[0]->isVisible());
        ctlCard* fl2 = GridCard(f, QStringLiteral("fl2"));
        emit fl2->MouseMove(0, 0, 2, 2);
        QVERIFY(HoverCard.isNull());

        // The information line's shortcut: the stake that would reach the best.
        Click(w->lblWagerInfo);
        QCOMPARE(w->AmountText(), QStringLiteral("60"));
        TypeWager(f, QStringLiteral("30"));
        QCOMPARE(Game->Wager, 30);
        QVERIFY(!w->isVisible());
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("70"));
        QCOMPARE(f->lblWager[z]->Caption(), QStringLiteral("30"));
        QVERIFY(f->cmdContinue[z]->Enabled());
        QVERIFY(!f->cmdBuy[z]->isVisible());
        QVERIFY(tablefix::PlayedSounds().contains(QStringLiteral("accept")));

        // Now the card under the mouse glows (style Q2 only).
        emit fl2->MouseMove(0, 0, 2, 2);
        QCOMPARE(HoverCard.data(), style == u"Q2" ? fl2 : nullptr);
        emit f->picQ[z]->MouseMove(); // the panel ends the glow
        QVERIFY(HoverCard.isNull());

        // The deck: a card out, another in.
        Click(f->ctlDeck[0]);
        QVERIFY(!f->ctlDeck[0]->isVisible());
        QVERIFY(!f->cmdContinue[z]->Enabled());
        QTest::keyClick(f, Qt::Key_Return); // nothing while Continue is closed
        QCOMPARE(Showing(), QStringLiteral("frmCards"));
        Click(GridCard(f, QStringLiteral("fl6")));
        QCOMPARE(f->ctlDeck[0]->Card(), QStringLiteral("fl6"));
        QVERIFY(f->cmdContinue[z]->Enabled());

        Click(f->cmdContinue[z]);
        QTRY_COMPARE(Showing(), QStringLiteral("frmGame"));
        QVERIFY(f.isNull() || platform::Screens::isUnloaded(f));
        // The table opens in the middle of the screen, like every screen.
        QWidget* table = platform::Screens::find(QStringLiteral("frmGame"));
        QVERIFY((table->geometry().center() - middle).manhattanLength() <= 2);
        QVERIFY(Game->SideDeck && Game->CompDeck);
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(Game->SideDeck->Value(i) != u"0");
            QVERIFY(Game->CompDeck->Value(i).startsWith(u"fp"));
        }
        QCOMPARE(Game->CreditsRef->Value, 70);
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->ArcadeDeck->Value(1), QStringLiteral("fl6"));
        QCOMPARE(file->Arcade_Best, 160);
    }

    void campaign()
    {
        NewPlayer(m_dir, QStringLiteral("Q2"));
        Player->Credits->Value = 500;
        Player->Cards->setValue(2, 4, 2);
        CampaignRecord(QStringLiteral("Campaign"));
        Game->OppName = QStringLiteral("Ferrano");
        Game->MinWager = 20;
        Game->MaxWager = 300;
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        ::ctlWager* w = f->ctlWager[z];
        QCOMPARE(f->ctlTitlebar[z]->Caption(), QStringLiteral("Campaign Match: Select Cards"));
        QCOMPARE(w->AmountText(), QStringLiteral("300"));
        QCOMPARE(w->lblWagerInfo->Caption(), QStringLiteral("Min Wager: 20, Max Wager: 300"));
        QCOMPARE(GridCard(f, QStringLiteral("ms4"))->count(), QStringLiteral("2"));
        QVERIFY(!GridCard(f, QStringLiteral("ms3"))->isVisible());
        TypeWager(f, QStringLiteral("100"), false);
        Click(w->cmdWager);
        QCOMPARE(Game->Wager, 100);
        QVERIFY(f->cmdBuy[z]->isVisible() && f->cmdBuy[z]->Enabled());
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("400"));
        {
            const auto file = ReadBack();
            QVERIFY(file);
            QCOMPARE(int(file->Losses->Value), 1); // provisional
            QCOMPARE(file->Credits->Value, 500);   // the stake lives in the screen's copy
        }

        // The shop: Buy mode shows what 400 credits pay for.
        QTest::keyClick(f, Qt::Key_2);
        QVERIFY(f->frmeTrade[z]->isVisible());
        QVERIFY(GridCard(f, QStringLiteral("ps4"))->isVisible());
        QVERIFY(!GridCard(f, QStringLiteral("ps2"))->isVisible());
        Click(GridCard(f, QStringLiteral("ms4")));
        QCOMPARE(f->lblCost[z]->Caption(), QStringLiteral("330"));
        QCOMPARE(f->lblAmount[z]->Caption(), QStringLiteral("2"));
        QCOMPARE(f->ctlTrade[z]->Card(), QStringLiteral("ms4"));
        SaveShot(f, QStringLiteral("cards-shop-q2.png"));
        QTest::keyClick(f, Qt::Key_Space);
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("70"));
        QVERIFY(!f->cmdTrade[z]->Enabled());
        QTest::keyClick(f, Qt::Key_Space); // the cleared selection trades nothing
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("70"));
        // Sell it again, then keep one: back to Deck mode.
        Click(f->cmdSell[z]);
        Click(GridCard(f, QStringLiteral("ms4")));
        QCOMPARE(f->lblCost[z]->Caption(), QStringLiteral("165"));
        Click(f->cmdTrade[z]);
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("235"));
        QTest::keyClick(f, Qt::Key_1);
        QVERIFY(!f->frmeTrade[z]->isVisible());
        Click(f->ctlDeck[9]);
        Click(GridCard(f, QStringLiteral("ms4")));
        QCOMPARE(f->ctlDeck[9]->Card(), QStringLiteral("ms4"));
        QTest::keyClick(f->ctlDeck[9], Qt::Key_Return); // Enter reaches the screen from any control
        QTRY_COMPARE(Showing(), QStringLiteral("frmGame"));
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Credits->Value, 235);
        QCOMPARE(int(file->Cards->Value(2, 4)), 1);
        QCOMPARE(int(file->Cards->Value(1, 5)), 1); // the ps5 taken out
        QCOMPARE(file->Deck->Value(10), QStringLiteral("ms4"));
        QCOMPARE(Game->CampaignWinRef, Player->Ferrano_Wins);
        QCOMPARE(Game->CompDeck->Value(1).left(2), QStringLiteral("ps"));
    }

    void deckConfig()
    {
        NewPlayer(m_dir, QStringLiteral("Q1"));
        Player->Credits->Value = 90;
        Player->Cards->setValue(4, 2, 1);
        CampaignRecord(QStringLiteral("Deck Config"));
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        QCOMPARE(f->ctlTitlebar[z]->Caption(), QStringLiteral("Deck View (No Match)"));
        QVERIFY(!f->ctlWager[z]->isVisible() && !f->lblWager[z]->isVisible());
        QCOMPARE(f->cmdContinue[z]->Caption(), QStringLiteral("ok"));
        QVERIFY(f->cmdContinue[z]->Enabled() && f->cmdBuy[z]->Enabled() && f->cmdSell[z]->Enabled());
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("90"));
        // The double into the deck in place of a +2, and the +2 sold.
        Click(f->ctlDeck[2]);
        QVERIFY(!f->cmdContinue[z]->Enabled() && !f->cmdSell[z]->Enabled());
        Click(GridCard(f, QStringLiteral("s299")));
        QCOMPARE(f->ctlDeck[2]->Card(), QStringLiteral("s299"));
        QCOMPARE(f->lblDeckHeader[z]->Caption(), QStringLiteral("Side Deck 10/10"));
        Click(f->cmdSell[z]);
        Click(GridCard(f, QStringLiteral("ps2")));
        QCOMPARE(f->lblBuyorSell[z]->Caption(), QStringLiteral("Value:"));
        QCOMPARE(f->lblCost[z]->Caption(), QStringLiteral("200"));
        Click(f->cmdTrade[z]);
        QCOMPARE(f->lblCredits[z]->Caption(), QStringLiteral("290"));
        Click(f->cmdDeck[z]);
        Click(f->cmdContinue[z]);
        QTRY_COMPARE(Showing(), QStringLiteral("frmCampaign"));
        QVERIFY(!Game->SideDeck);
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Credits->Value, 290);
        QCOMPARE(file->Deck->Value(3), QStringLiteral("s299"));
        QCOMPARE(int(file->Cards->Value(4, 2)), 0);
        QCOMPARE(int(file->Cards->Value(1, 2)), 0);
    }

    // Network Arcade: no wager panel, the wager 0, the deck open at once, the
    // chat boxes under the panel; Continue writes the file but none of the
    // network profile.
    void networkArcade()
    {
        NewPlayer(m_dir, QStringLiteral("Q2"));
        Player->Credits_MP->Value = 300;
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Network_Arcade");
        Game->OppName = QStringLiteral("Peer");
        Game->CreditsRef = std::make_shared<clsLong>(300);
        Game->DeckRef = Player->Deck_MP;
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        QCOMPARE(f->ctlTitlebar[z]->Caption(), QStringLiteral("Network Arcade Match: Select Cards"));
        QVERIFY(!f->ctlWager[z]->isVisible());
        QCOMPARE(Game->Wager, 0);
        QVERIFY(f->txtNetwork && f->txtNetwork->isVisible() && f->txtSend->isVisible());
        QCOMPARE(f->txtNetwork->geometry(), QRect(1, 700, 1022, 94));
        QCOMPARE(f->height(), 700 + 96 + 22 + 2);
        QVERIFY(f->cmdContinue[z]->Enabled());
        QVERIFY(!f->cmdBuy[z]->isVisible());
        Click(f->ctlDeck[0]);
        Click(GridCard(f, QStringLiteral("s599")));
        QCOMPARE(Player->Deck_MP->Value(1), QStringLiteral("ps1")); // only the working copy changed
        // Without a wager the quit box asks nothing.
        Click(f->cmdContinue[z]);
        QTRY_COMPARE(Showing(), QStringLiteral("frmGame"));
        QVERIFY(platform::Dialogs::log().empty());
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Deck_MP->Value(1), QStringLiteral("ps1"));
        QCOMPARE(file->Credits_MP->Value, 300);
        QCOMPARE(Game->DeckRef->Value(1), QStringLiteral("s599"));
    }

    // The quit box with a wager placed asks first; Yes in Arcade comes back
    // to a fresh card screen on the same record with the stake gone.
    void forfeit_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void forfeit()
    {
        QFETCH(bool, yes);
        NewPlayer(m_dir, QStringLiteral("Q1"));
        Game = std::make_shared<clsGame>();
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        TypeWager(f, QStringLiteral("40"));
        QCOMPARE(Game->Wager, 40);
        platform::Dialogs::answerAll(yes ? platform::Answer::Yes : platform::Answer::No);
        Click(f->ctlTitlebar[f->zI]->cmdQuit);
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        const auto& box = platform::Dialogs::log()[0];
        QCOMPARE(box.title, QStringLiteral("Ostravel: Forfeit Match"));
        QCOMPARE(box.text, QStringLiteral("Are you sure you wish to forfeit this match?"));
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QCOMPARE(box.icon, platform::Icon::Exclamation);
        if (!yes) {
            QVERIFY(f && !platform::Screens::isUnloaded(f));
            QCOMPARE(Game->Wager, 40);
            return;
        }
        QVERIFY(f.isNull() || platform::Screens::isUnloaded(f));
        QTRY_VERIFY(platform::Screens::find<frmCards>(QStringLiteral("frmCards")));
        frmCards* again = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
        QTRY_COMPARE(again->ctlTitlebar[again->zI]->Caption(), QStringLiteral("Arcade Match: Select Cards"));
        QCOMPARE(again->lblCredits[again->zI]->Caption(), QStringLiteral("60"));
        QCOMPARE(Game->Wager, -1);
        // Without a wager the quit box asks nothing and leaves for the menu,
        // booking the credits as the highscore.
        Click(again->ctlTitlebar[again->zI]->cmdQuit);
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        QTRY_COMPARE(Showing(), QStringLiteral("frmMenu"));
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Arcade_Best, 60);
    }

    // The campaign warning from the real panel; the keys "2" and "3" do
    // nothing in Arcade, where the shop stays hidden.
    void warningAndKeys()
    {
        NewPlayer(m_dir, QStringLiteral("Q2"));
        Player->Credits->Value = 40;
        CampaignRecord(QStringLiteral("Campaign"));
        Game->MaxWager = 40;
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        platform::Dialogs::answerAll(platform::Answer::No);
        TypeWager(f, QStringLiteral("40"));
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        QCOMPARE(platform::Dialogs::log()[0].title, QStringLiteral("Ostravel: Wager warning"));
        QCOMPARE(Game->Wager, -1);
        QVERIFY(f->ctlWager[f->zI]->isVisible());
        QVERIFY(f->ctlWager[f->zI]->cmdWager->Enabled());
        TypeWager(f, QStringLiteral("39"));
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        QCOMPARE(Game->Wager, 39);

        platform::Screens::clear();
        NewPlayer(m_dir, QStringLiteral("Q1"));
        Game = std::make_shared<clsGame>();
        f = Open();
        QVERIFY(f);
        TypeWager(f, QStringLiteral("10"));
        QTest::keyClick(f, Qt::Key_2);
        QTest::keyClick(f, Qt::Key_3);
        QVERIFY(!f->frmeTrade[f->zI]->isVisible());
        QCOMPARE(f->model().tradeMode(), QStringLiteral("Deck"));
    }

    // While shopping, in both styles: every deck slot is the widget under
    // its own middle, so a real click there takes its card out; in Sell mode
    // every grid card shows its count badge, uncovered, beside its value.
    void shopKeepsTheDeckAndTheCounts_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("mode");
        for (const char* style : {"Q1", "Q2"})
            for (const char* mode : {"Buy", "Sell"})
                QTest::addRow("%s %s", style, mode) << QString::fromLatin1(style) << QString::fromLatin1(mode);
    }
    void shopKeepsTheDeckAndTheCounts()
    {
        QFETCH(QString, style);
        QFETCH(QString, mode);
        NewPlayer(m_dir, style);
        Player->Credits->Value = 2400;
        for (int c = 1; c <= 6; ++c) {
            Player->Cards->setValue(1, c, qint16(c));
            Player->Cards->setValue(2, c, qint16(7 - c));
            Player->Cards->setValue(3, c, qint16(c % 3));
            Player->Cards->setValue(4, c, c <= 5 ? qint16(12 * c) : qint16(0));
        }
        CampaignRecord(QStringLiteral("Deck Config"));
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        Click(mode == u"Buy" ? f->cmdBuy[z] : f->cmdSell[z]);
        QCOMPARE(f->model().tradeMode(), mode);
        Click(GridCard(f, QStringLiteral("ms3")));
        QVERIFY(f->frmeTrade[z]->isVisible() && f->ctlTrade[z]->isVisible());
        QWidget* panel = f->picQ[z];
        for (ctlCard* slot : f->ctlDeck) {
            QVERIFY(slot->isVisible());
            QWidget* hit = panel->childAt(slot->geometry().center());
            QVERIFY2(hit == slot || slot->isAncestorOf(hit), qPrintable(slot->Card()));
            QVERIFY(!slot->geometry().intersects(f->frmeTrade[z]->geometry()));
        }
        int shown = 0;
        for (auto& row : f->CardGrid)
            for (ctlCard* card : row) {
                if (!card || !card->isVisible())
                    continue;
                ++shown;
                QCOMPARE(card->Show_Count(), mode == u"Sell");
                const QRect badge(card->mapTo(panel, card->lblCount->pos()), card->lblCount->size());
                for (auto& tags : f->lblPriceTag)
                    for (SkinLabel* tag : tags)
                        if (tag && tag->isVisible())
                            QVERIFY(!tag->geometry().intersects(badge));
                if (mode == u"Sell") {
                    QWidget* hit = panel->childAt(badge.center());
                    QVERIFY(hit == card || card->isAncestorOf(hit));
                }
            }
        QVERIFY(shown >= 20);
        SaveShot(f, QStringLiteral("cards-%1-%2.png").arg(mode.toLower(), style.toLower()));

        // A real click where deck slot 1 shows: whatever lies there takes it.
        const QPoint at = f->ctlDeck[0]->geometry().center();
        QWidget* hit = panel->childAt(at);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(panel, at));
        QVERIFY(!f->ctlDeck[0]->isVisible());
        QCOMPARE(Game->DeckRef->Value(1), QStringLiteral("0"));
        QCOMPARE(f->lblDeckHeader[z]->Caption(), QStringLiteral("Side Deck 9/10"));
        QCOMPARE(GridCard(f, QStringLiteral("ps1"))->count(), QStringLiteral("2"));
    }

    // In "Q2" the screen's working buttons read on the panel at 4.5:1 or
    // more and those that wait are clearly dimmer (Buy chosen: "buy" and
    // "ok" wait, "deck" and "sell" work).
    void q2ButtonsReadWhileWorking()
    {
        NewPlayer(m_dir, QStringLiteral("Q2"));
        CampaignRecord(QStringLiteral("Deck Config"));
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        const int z = f->zI;
        QCOMPARE(z, 1);
        Click(f->cmdBuy[z]);
        QCOMPARE(f->model().tradeMode(), QStringLiteral("Buy"));
        double dimmest = 21;
        int working = 0, waiting = 0;
        for (ctlButton* b : {f->cmdDeck[z], f->cmdBuy[z], f->cmdSell[z], f->cmdContinue[z]}) {
            QVERIFY(b->isVisibleTo(f));
            if (b->Enabled()) {
                ++working;
                const double c = contrast::DrawnCaption(b);
                QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(b->Caption()).arg(c)));
                dimmest = std::min(dimmest, c);
            }
        }
        for (ctlButton* b : {f->cmdDeck[z], f->cmdBuy[z], f->cmdSell[z], f->cmdContinue[z]}) {
            if (!b->Enabled()) {
                ++waiting;
                const double c = contrast::DrawnCaption(b);
                QVERIFY2(c < dimmest * 0.6,
                         qPrintable(QStringLiteral("%1: %2 against %3").arg(b->Caption()).arg(c).arg(dimmest)));
            }
        }
        QVERIFY(working >= 1 && waiting >= 1);
    }

    // A real click on the wager button disables it; a campaign warning
    // answered No leaves it pressable again.
    void wagerButtonAfterAWarningAnsweredNo()
    {
        NewPlayer(m_dir, QStringLiteral("Q1"));
        Player->Credits->Value = 40;
        CampaignRecord(QStringLiteral("Campaign"));
        Game->MaxWager = 40;
        QPointer<frmCards> f = Open();
        QVERIFY(f);
        ::ctlWager* w = f->ctlWager[f->zI];
        TypeWager(f, QStringLiteral("40"), false);
        platform::Dialogs::answerAll(platform::Answer::No);
        Click(w->cmdWager);
        QCOMPARE(platform::Dialogs::log().size(), std::size_t(1));
        QCOMPARE(Game->Wager, -1);
        QVERIFY(w->cmdWager->Enabled());
        platform::Dialogs::answerAll(platform::Answer::Yes);
        Click(w->cmdWager);
        QCOMPARE(Game->Wager, 40);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCardScreen)
#include "tst_cardscreen.moc"
