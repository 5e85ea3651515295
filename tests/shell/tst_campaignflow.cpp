// A campaign visit through the program's real screens: the menu, the ladder,
// the card screen, a match against the first opponent played by clicks, and
// the ladder again with the result in the player file; and the deck view
// from the ladder and back. Both styles.
#include "cards/FlowKit.h"
#include "ui/MouseDrive.h"

#include "shell/ctlOpponent.h"
#include "shell/frmCampaign.h"
#include "shell/frmMenu.h"

#include <QtTest>

using namespace cardskit;

// Goes through the screens in the order a player does and waits for each by name before touching
// it. The counterpart with a fake card screen can't show what survives a whole match.
class TestCampaignFlow : public QObject {
    Q_OBJECT

    // The ladder reached from the menu's campaign button.
    frmCampaign* ladderFromMenu()
    {
        // The player's name on the button is the sign that the menu is ready for clicks. A wait
        // that runs out gives null, which the tests verify.
        auto* menu = qobject_cast<frmMenu*>(platform::Screens::open(QStringLiteral("frmMenu")));
        if (!menu || !platform::WaitUntil([&] { return menu->cmdPlayer->Caption().endsWith(u"Tester"); }, 5000))
            return nullptr;
        Click(menu->cmdCampaign);
        if (!platform::WaitUntil([] { return Showing() == QLatin1String("frmCampaign"); }, 5000))
            return nullptr;
        auto* c = platform::Screens::find<frmCampaign>(QStringLiteral("frmCampaign"));
        // The window must be exposed before mouse events are sent to it.
        return c && QTest::qWaitForWindowExposed(c) ? c : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PrepareVisits();
    }
    void cleanup() { EndVisit(); }

    void matchFromTheLadder_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<quint64>("seed");
        // Each style has its own seed, so a row sees the same random sequence from run to run.
        QTest::newRow("Q1") << "Q1" << quint64(11);
        QTest::newRow("Q2") << "Q2" << quint64(12);
    }
    void matchFromTheLadder()
    {
        QFETCH(QString, style);
        QFETCH(quint64, seed);
        platform::SeededRandom rnd(seed);
        platform::SetRandomSource(&rnd);
        // Boxes that come up on the way are answered with yes, or the match would stop at the
        // first of them.
        platform::Dialogs::answerAll(platform::Answer::Yes);
        NewPlayer(m_dir, style);
        Player->TurnMode_Opt = 1;
        // Both counters start at 9, so a single win takes them to 10: the one opens Ferrano, the
        // other tells the test who won.
        Player->Brannet_Wins->Value = 9;
        Player->Wins->Value = 9;
        // The call returns something that counts as true on failure, hence the negation.
        QVERIFY(!Player->WritePlayerFile());

        frmCampaign* ladder = ladderFromMenu();
        QVERIFY(ladder);
        QVERIFY(!ladder->ctlOpp[1]->isVisibleTo(ladder));
        drive::click(ladder->cmdOpp[0]);

        QTRY_COMPARE(Showing(), QStringLiteral("frmCards"));
        auto* cards = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
        QTRY_COMPARE(cards->ctlTitlebar[cards->zI]->Caption(), QStringLiteral("Campaign Match: Select Cards"));
        // zI selects the set of controls for the style, 1 for Q2 and 0 for Q1; the arrays of the
        // form are indexed with it throughout.
        QCOMPARE(cards->zI, short(style == QLatin1String("Q2")));
        QCOMPARE(Game->OppName, QStringLiteral("Lucky Brannet"));
        QCOMPARE(Game->MaxWager, 10);
        TypeWager(cards, QStringLiteral("10"));
        // The stake leaves the credits as soon as it is entered: 100 - 10 = 90.
        QCOMPARE(cards->lblCredits[cards->zI]->Caption(), QStringLiteral("90"));
        QTRY_VERIFY(cards->cmdContinue[cards->zI]->Enabled());
        Click(cards->cmdContinue[cards->zI]);

        QTRY_COMPARE(Showing(), QStringLiteral("frmGame"));
        auto* table = platform::Screens::find<frmGame>(QStringLiteral("frmGame"));
        QVERIFY(table);
        QVERIFY(PlayOut(table));

        // Back on the ladder, built anew, with the result booked.
        QTRY_COMPARE(Showing(), QStringLiteral("frmCampaign"));
        // Fetched again, because the pointer from before the match belongs to a form that has been
        // closed.
        ladder = platform::Screens::find<frmCampaign>(QStringLiteral("frmCampaign"));
        QVERIFY(ladder);
        // The ladder empties the reference as it opens; waiting for this keeps the file from being
        // read too early.
        QTRY_VERIFY(!Game->CampaignWinRef);
        const auto file = ReadBack();
        QVERIFY(file);
        // The test doesn't demand a win. From 100 credits, a win ends at 110 with no loss booked,
        // a defeat at 90 with one loss and the counters still at 9.
        const bool won = file->Wins->Value == 10;
        QCOMPARE(file->Credits->Value, won ? 110 : 90);
        QCOMPARE(file->Wins->Value, qint16(won ? 10 : 9));
        QCOMPARE(file->Losses->Value, qint16(won ? 0 : 1));
        QCOMPARE(file->Brannet_Wins->Value, qint16(won ? 10 : 9));
        QCOMPARE(ladder->lblPCredits->Caption(), QString::number(file->Credits->Value));
        QCOMPARE(ladder->lblPWins->Caption(), QString::number(file->Wins->Value));
        QCOMPARE(ladder->lblPLosses->Caption(), QString::number(file->Losses->Value));
        QCOMPARE(ladder->ctlOpp[0]->Wins(), file->Brannet_Wins->Value);
        // The tenth win opens Ferrano.
        QCOMPARE(ladder->ctlOpp[1]->isVisibleTo(ladder), won);
        QCOMPARE(Game->CreditsRef, Player->Credits);
        QCOMPARE(Game->DeckRef, Player->Deck);
    }

    // Opens the deck view and leaves it with "ok"; cards, deck and credits must come through
    // unchanged.
    void deckViewAndBack()
    {
        platform::Dialogs::answerAll(platform::Answer::Yes);
        NewPlayer(m_dir, QStringLiteral("Q1"));
        Player->Cards->setValue(1, 6, 2); // two spare +6 cards
        QVERIFY(!Player->WritePlayerFile());
        frmCampaign* ladder = ladderFromMenu();
        QVERIFY(ladder);
        Click(ladder->cmdDeck);

        QTRY_COMPARE(Showing(), QStringLiteral("frmCards"));
        auto* cards = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
        QTRY_COMPARE(cards->ctlTitlebar[cards->zI]->Caption(), QStringLiteral("Deck View (No Match)"));
        QCOMPARE(Game->Mode, QStringLiteral("Deck Config"));
        QCOMPARE(cards->cmdContinue[cards->zI]->Caption(), QStringLiteral("ok"));
        Click(cards->cmdContinue[cards->zI]);

        QTRY_COMPARE(Showing(), QStringLiteral("frmCampaign"));
        ladder = platform::Screens::find<frmCampaign>(QStringLiteral("frmCampaign"));
        QVERIFY(ladder && QTest::qWaitForWindowExposed(ladder));
        QVERIFY(ladder->cmdOpp[0]);
        // After the visit Game must still refer to the player's own card holder, not to a copy.
        QCOMPARE(Game->CardsRef, Player->Cards);
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Cards->Value(1, 6), qint16(2));
        // Compared by content, since the record read from the file has a deck object of its own.
        QVERIFY(*file->Deck == *Player->Deck);
        QCOMPARE(file->Credits->Value, 100);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCampaignFlow)
#include "tst_campaignflow.moc"
