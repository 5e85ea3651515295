// A whole arcade visit through the program's real screens: the main menu,
// the card screen, a match against the computer played by clicks, the card
// screen again on the same record, and back to the menu with the highscore
// in the player file. Both styles.
#include "FlowKit.h"

#include "shell/frmMenu.h"

#include <QtTest>

using namespace cardskit;

class TestArcadeFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PrepareVisits();
    }
    void cleanup() { EndVisit(); }

    void wholeVisit_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("Q1, arcade button") << "Q1" << false << quint64(7);
        QTest::newRow("Q2, key 1") << "Q2" << true << quint64(8);
    }
    void wholeVisit()
    {
        QFETCH(QString, style);
        QFETCH(bool, byKey);
        QFETCH(quint64, seed);
        platform::SeededRandom rnd(seed);
        platform::SetRandomSource(&rnd);
        platform::Dialogs::answerAll(platform::Answer::Yes);
        NewPlayer(m_dir, style);
        // Lies between the two possible ends, 50 and 150 credits, so a loss must keep the old best
        // and a win must replace it.
        Player->Arcade_Best = 80;
        Player->TurnMode_Opt = 1;
        // WritePlayerFile returns false on success, hence the negation.
        QVERIFY(!Player->WritePlayerFile());

        auto* menu = qobject_cast<frmMenu*>(platform::Screens::open(QStringLiteral("frmMenu")));
        QVERIFY(menu);
        QTRY_VERIFY(menu->cmdPlayer->Caption().endsWith(u"Tester"));
        if (byKey)
            QTest::keyClick(menu, Qt::Key_1);
        else
            Click(menu->cmdArcade);
        QTRY_COMPARE(Showing(), QStringLiteral("frmCards"));
        auto* cards = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
        QTRY_COMPARE(cards->ctlTitlebar[cards->zI]->Caption(), QStringLiteral("Arcade Match: Select Cards"));
        // Holding the record keeps its address from being reused, so the later comparison proves
        // that the match came back to this very object.
        const std::shared_ptr<clsGame> record = Game;
        QCOMPARE(cards->ctlWager[cards->zI]->AmountText(), QStringLiteral("100"));
        TypeWager(cards, QStringLiteral("50"));
        QCOMPARE(cards->lblCredits[cards->zI]->Caption(), QStringLiteral("50"));
        Click(cards->cmdContinue[cards->zI]);

        QTRY_COMPARE(Showing(), QStringLiteral("frmGame"));
        auto* table = platform::Screens::find<frmGame>(QStringLiteral("frmGame"));
        QVERIFY(table);
        QTRY_COMPARE(table->lblWager[table->zI]->Caption(), QStringLiteral("Wager: 50"));
        QVERIFY(PlayOut(table));

        // The card screen again, on the same record, with the result booked.
        QTRY_COMPARE(Showing(), QStringLiteral("frmCards"));
        QCOMPARE(Game, record);
        // The seed decides the match and the test accepts either result. The stake of 50 has
        // already left the 100 credits: a win pays back 100 for 150, a loss leaves 50.
        const bool won = Game->WinsRef->Value == 1;
        const qint32 credits = won ? 150 : 50;
        cards = platform::Screens::find<frmCards>(QStringLiteral("frmCards"));
        QTRY_COMPARE(cards->ctlTitlebar[cards->zI]->Caption(), QStringLiteral("Arcade Match: Select Cards"));
        QCOMPARE(cards->lblCredits[cards->zI]->Caption(), QString::number(credits));
        QCOMPARE(cards->ctlWager[cards->zI]->AmountText(), QString::number(credits));
        QCOMPARE(GridCard(cards, QStringLiteral("s599"))->count(), QStringLiteral("8")); // the same pool
        QCOMPARE(Game->Wager, -1);

        // Back to the menu by the panel's end button: the highscore is booked.
        Click(cards->ctlWager[cards->zI]->cmdEnd);
        QTRY_COMPARE(Showing(), QStringLiteral("frmMenu"));
        const auto file = ReadBack();
        QVERIFY(file);
        QCOMPARE(file->Arcade_Best, std::max(80, credits));
        menu = platform::Screens::find<frmMenu>(QStringLiteral("frmMenu"));
        QTRY_COMPARE(menu->lblArcadeHigh->Caption(),
                     QStringLiteral("Arcade Highscore: %1 credits.").arg(std::max(80, credits)));
        QVERIFY(!Game);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestArcadeFlow)
#include "tst_arcadeflow.moc"
