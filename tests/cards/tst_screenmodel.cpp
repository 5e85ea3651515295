// The card screen's rules without widgets: tables, activation per game type,
// the wager commit, and what arrives while a box is open or after the screen
// stopped showing. (The deck editor, the shop, Continue and the ways out are
// in tst_screendeck.cpp.)
#include "ScreenModelKit.h"

#include "data/CardCode.h"
#include "data/Helpers.h"
#include "platform/Random.h"

#include <QtTest>
#include <random>

using namespace modelkit;
using L = QStringList;

class TestScreenModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot after each test function and each data row, also when a check failed,
    // so clearing does not depend on a test reaching its end.
    void cleanup() { Clear(); }

    // Row 0 marks a code that must be rejected. For the special cards the digit after the "s"
    // gives the column: "s199" is row 4, column 1 and "s599" is row 4, column 5, while "s699" has
    // no place. "fp5" shares row 3 with the "fl" codes, but "fm3" is refused.
    void cardToIndex_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("plus") << "ps3" << 1 << 3;
        QTest::newRow("minus") << "ms6" << 2 << 6;
        QTest::newRow("flip") << "fl1" << 3 << 1;
        QTest::newRow("flip set plus") << "fp5" << 3 << 5;
        QTest::newRow("tiebreaker") << "s199" << 4 << 1;
        QTest::newRow("one or two") << "s599" << 4 << 5;
        QTest::newRow("main deck card") << "no5" << 0 << 0;
        QTest::newRow("flip set minus") << "fm3" << 0 << 0;
        QTest::newRow("plus nine") << "ps9" << 0 << 0;
        QTest::newRow("signed minus") << "ms-3" << 0 << 0;
        QTest::newRow("sixth special") << "s699" << 0 << 0;
        QTest::newRow("empty slot") << "0" << 0 << 0;
        QTest::newRow("empty text") << "" << 0 << 0;
    }
    void cardToIndex()
    {
        QFETCH(QString, code);
        QFETCH(int, row);
        QFETCH(int, col);
        // Starting at -1 shows that the call writes both outputs even for a rejected code: they
        // must come back as 0, not untouched.
        int r = -1, c = -1;
        QCOMPARE(CardScreenModel::CardToIndex(code, r, c), row != 0);
        QCOMPARE(r, row);
        QCOMPARE(c, col);
    }

    // For deck rows the row column holds the slot number and col is unused. The Q2 slots fit two
    // columns with rows 109 apart: slot 7 is at the left of the fourth row, 110 + 3 * 109 = 437,
    // and slot 10 at the right of the fifth, 110 + 4 * 109 = 546.
    void positions_data()
    {
        QTest::addColumn<int>("zI");
        QTest::addColumn<bool>("deck");
        QTest::addColumn<int>("row"); // slot for the deck
        QTest::addColumn<int>("col");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("Q1 plus 1") << 0 << false << 1 << 1 << QPoint(136, 95);
        QTest::newRow("Q1 flip 6") << 0 << false << 3 << 6 << QPoint(264, 428); // 264.4, 428
        // 328.6 has to become 329 while 264.4 above becomes 264, so positions are rounded to the
        // nearest pixel; plain truncation would fail here.
        QTest::newRow("Q1 special 5") << 0 << false << 4 << 5 << QPoint(329, 399); // 328.6, 399
        QTest::newRow("Q2 plus 1") << 1 << false << 1 << 1 << QPoint(91, 110);
        QTest::newRow("Q2 special 5") << 1 << false << 4 << 5 << QPoint(500, 436); // 499.8, 436
        QTest::newRow("Q1 slot 1") << 0 << true << 1 << 0 << QPoint(532, 126);
        QTest::newRow("Q1 slot 10") << 0 << true << 10 << 0 << QPoint(598, 394);
        QTest::newRow("Q2 slot 1") << 1 << true << 1 << 0 << QPoint(750, 110);
        QTest::newRow("Q2 slot 10") << 1 << true << 10 << 0 << QPoint(852, 546);
        QTest::newRow("Q2 slot 7") << 1 << true << 7 << 0 << QPoint(750, 437);
    }
    void positions()
    {
        QFETCH(int, zI);
        QFETCH(bool, deck);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QPoint, at);
        const QPoint got = deck ? QPoint(CardScreenModel::DeckLeft(zI, row), CardScreenModel::DeckTop(zI, row))
                                : QPoint(CardScreenModel::GridLeft(zI, row, col), CardScreenModel::GridTop(zI, row, col));
        QCOMPARE(got, at);
        // The lookup reports a position it does not have as an empty optional, so callers must
        // test the result before using it. This is checked for both values of zI.
        QVERIFY(!CardScreenModel::GetCardCoord(zI, 3, 1, 1).has_value());
    }

    // Rows and columns count from 1 in the model but from 0 in these arrays, hence the r - 1 and c
    // - 1 below.
    void prices()
    {
        const int price[4][6] = {{600, 500, 400, 300, 200, 100},
                                 {660, 550, 440, 330, 220, 110},
                                 {1200, 1000, 850, 650, 420, 220},
                                 {2000, 1000, 1000, 1000, 2500, 0}};
        // The share of the price paid back grows with the row: 40, 50, 60 and 70 percent. For
        // example, row 3, column 3 costs 850 and sells for 510, and row 4, column 5 costs 2500 and
        // sells for 1750. The sixth special costs and returns 0, in line with "s699" having no
        // index.
        const int sell[4][6] = {{240, 200, 160, 120, 80, 40},
                                {330, 275, 220, 165, 110, 55},
                                {720, 600, 510, 390, 252, 132},
                                {1400, 700, 700, 700, 1750, 0}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c) {
                QCOMPARE(int(CardScreenModel::CardPrice(r, c)), price[r - 1][c - 1]);
                QCOMPARE(CardScreenModel::SellValue(r, c), sell[r - 1][c - 1]);
            }
        // A row or column outside the table must give 0 and not read past its end: row 0, row 5
        // and column 7 are each one step outside.
        QCOMPARE(int(CardScreenModel::CardPrice(0, 1)), 0);
        QCOMPARE(int(CardScreenModel::CardPrice(5, 1)), 0);
        QCOMPARE(int(CardScreenModel::CardPrice(1, 7)), 0);
    }

    // In Arcade the info amount is what is still missing to the best score, held between 0 and the
    // credits: 300 - 120 = 180 is cut to 120, 300 - 250 gives 50, and 400 credits give 0 with the
    // line highlighted. In Campaign both shortcuts are the smaller of credits and maximum wager,
    // so 500 becomes 200 and 150 stays 150.
    void shortcuts_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("credits");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("maxWager");
        QTest::addColumn<int>("creditsAmount");
        QTest::addColumn<int>("infoAmount");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("red");
        QTest::newRow("arcade under the best") << "Arcade" << 120 << 300 << 0 << 120 << 120 << "Highscore: 300" << false;
        QTest::newRow("arcade near the best") << "Arcade" << 250 << 300 << 0 << 250 << 50 << "Highscore: 300" << false;
        QTest::newRow("arcade above the best") << "Arcade" << 400 << 300 << 0 << 400 << 0 << "Highscore: 300" << true;
        QTest::newRow("campaign capped") << "Campaign" << 500 << 0 << 200 << 200 << 200
                                         << "Min Wager: 10, Max Wager: 200" << false;
        QTest::newRow("campaign poor") << "Campaign" << 150 << 0 << 200 << 150 << 150
                                       << "Min Wager: 10, Max Wager: 200" << false;
    }
    void shortcuts()
    {
        QFETCH(QString, mode);
        QFETCH(int, credits);
        QFETCH(int, best);
        QFETCH(int, maxWager);
        NewGame(mode, credits);
        Player->Arcade_Best = best;
        // The Arcade rows carry a maxWager of 0 that is a filler, so it must not be written into
        // the record. The limits are in place before the screen opens.
        if (mode == u"Campaign") {
            Game->MinWager = 10;
            Game->MaxWager = maxWager;
        }
        CardScreenModel m;
        Open(m);
        QFETCH(int, creditsAmount);
        QCOMPARE(m.creditsShortcut(), qint64(creditsAmount));
        QFETCH(int, infoAmount);
        QCOMPARE(m.infoShortcut(), qint64(infoAmount));
        QFETCH(QString, info);
        QFETCH(bool, red);
        const auto i = m.wagerInfo();
        QVERIFY(i.change);
        QCOMPARE(i.text, info);
        QCOMPARE(i.highlight, red);
    }

    // The network link is a stub whose single meaningful answer is wagerLimit. It is declared
    // before the model and therefore outlives it, since locals are destroyed in reverse order.
    void networkLimit()
    {
        // An agreed wager of the last match caps the credits shortcut.
        struct Limit : CardScreenNet {
            void opened(CardScreenModel&) override {}
            void propose(CardScreenModel&, const QString&) override {}
            void committed(CardScreenModel&, bool) override {}
            void ready(CardScreenModel&) override {}
            void back(CardScreenModel&) override {}
            void forfeit(CardScreenModel&) override {}
            qint32 wagerLimit() const override { return 200; }
            void setWagerLimit(qint32) override {}
        } net;
        CardScreenModel::SetNet(&net);
        NewGame(QStringLiteral("Network"), 900);
        // Credits and maximum wager are both 900, so a shortcut of 200 can come from nothing but
        // the limit of the link.
        Game->MaxWager = 900;
        CardScreenModel m;
        Open(m);
        QCOMPARE(m.creditsShortcut(), qint64(200));
        QVERIFY(!m.wagerInfo().visible);
    }

    // The three modes with a wager panel start in trade mode "Null" with Continue disabled, and
    // wait for a commit. Deck Config and Network_Arcade have no panel, so they start in "Deck"
    // with Continue enabled. Network_Arcade also shows a wager of "0" where the others show
    // "none".
    void activation_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("wager");
        QTest::addColumn<bool>("shop");
        QTest::addColumn<bool>("cont");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tradeMode");
        QTest::addColumn<QString>("wagerText");
        QTest::newRow("Arcade") << "Arcade" << "Arcade Match: Select Cards" << true << false << false << "continue"
                                << "Null" << "none";
        QTest::newRow("Campaign") << "Campaign" << "Campaign Match: Select Cards" << true << false << false
                                  << "continue" << "Null" << "none";
        QTest::newRow("Deck Config") << "Deck Config" << "Deck View (No Match)" << false << true << true << "ok"
                                     << "Deck" << "none";
        QTest::newRow("Network") << "Network" << "Network Match: Select Cards" << true << false << false
                                 << "continue" << "Null" << "none";
        QTest::newRow("Network_Arcade") << "Network_Arcade" << "Network Arcade Match: Select Cards" << false << false
                                        << true << "continue" << "Deck" << "0";
    }
    void activation()
    {
        QFETCH(QString, mode);
        auto&& [v, m] = Visit(mode, 345, kFive);
        Open(m);
        const auto& s = m.state();
        // QTEST compares with the data column of the given name, so these columns need no QFETCH.
        // One column can serve several checks, as "wager" does for the panel and its labels.
        QTEST(s.title, "title");
        QTEST(s.wagerVisible, "wager");
        QTEST(s.wagerLabelsVisible, "wager");
        QTEST(s.cmdBuy.visible, "shop");
        QTEST(s.cmdBuy.enabled, "shop");
        QTEST(s.cmdContinue.enabled, "cont");
        QTEST(s.continueCaption, "caption");
        QTEST(m.tradeMode(), "tradeMode");
        QCOMPARE(s.credits, QStringLiteral("345"));
        QTEST(s.wager, "wagerText");
        QVERIFY(!s.cmdDeck.enabled);
        QVERIFY(!s.tradeFrameVisible);
        // The references point at the working copies.
        QCOMPARE(Game->CreditsRef, WorkCredits);
        QCOMPARE(Game->DeckRef, WorkDeck);
        QCOMPARE(Game->CardsRef, WorkCards);
        QCOMPARE(m.deckCount(), 10);
    }

    // The wager commit per game type: the stake, the provisional booking,
    // the write and the deck phase; the labels follow at once.
    void wagerCommit_data()
    {
        // The saves column expects Arcade to commit without writing the profile, while the other
        // two modes write it once. Arcade also keeps the shop hidden after the commit.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shop");
        QTest::addColumn<int>("saves");
        QTest::newRow("Arcade") << "Arcade" << false << 0;
        QTest::newRow("Campaign") << "Campaign" << true << 1;
        QTest::newRow("Network without a link") << "Network" << true << 1;
    }
    void wagerCommit()
    {
        QFETCH(QString, mode);
        QFETCH(bool, shop);
        QFETCH(int, saves);
        auto&& [v, m] = Visit(mode, 300);
        // The maximum lies far above the 300 credits, so the refusal of 301 below is due to the
        // credits and not to the limit.
        Game->MaxWager = 1000;
        Player->Cards->setValue(1, 1, 2);
        // The deck is filled before Open because opening re-points DeckRef to the working copy, as
        // activation() checks.
        SetDeck(*Game->DeckRef, kFive);
        Open(m);
        QVERIFY(!m.wagerClick(QStringLiteral("301"), QStringLiteral("wager"))); // more than the credits
        // The leading space and zero are accepted and the text counts as 120, which leaves 300 -
        // 120 = 180 credits.
        QVERIFY(m.wagerClick(QStringLiteral(" 0120"), QStringLiteral("wager")));
        QCOMPARE(Game->Wager, 120);
        QCOMPARE(m.credits(), 180);
        QCOMPARE(m.state().credits, QStringLiteral("180"));
        QCOMPARE(m.state().wager, QStringLiteral("120"));
        QCOMPARE(m.tradeMode(), QStringLiteral("Deck"));
        QVERIFY(!m.state().wagerVisible);
        QCOMPARE(m.state().cmdBuy.visible, shop);
        QVERIFY(m.state().cmdContinue.enabled);
        QCOMPARE(v.saves, saves);
        // The whole list is compared, so the refused 301 must have made no sound.
        QCOMPARE(v.sounds, L {"accept"});
        // The match is booked as lost before it is played: a Campaign stake adds a loss, a Network
        // stake adds a disconnect, and Arcade adds neither.
        QCOMPARE(int(Player->Losses->Value), mode == u"Campaign" ? 1 : 0);
        QCOMPARE(int(Player->Disconnects), mode == u"Network" ? 1 : 0);
        // Once only: the panel is gone and the stake taken.
        QVERIFY(!m.wagerClick(QStringLiteral("10"), QStringLiteral("wager")));
        QCOMPARE(m.credits(), 180);
    }

    void arcadeZero()
    {
        NewGame(QStringLiteral("Arcade"), 100);
        CardScreenModel m;
        Open(m);
        QVERIFY(!m.wagerClick(QStringLiteral("0"), QStringLiteral("wager")));
        QVERIFY(!m.wagerClick(QStringLiteral("?"), QStringLiteral("wager")));
        QVERIFY(!m.wagerClick(QString(), QStringLiteral("wager")));
        // -1 means that no wager has been made, which differs from a wager of 0. Refused input
        // must leave it so.
        QCOMPARE(Game->Wager, -1);
    }

    // The player has 40 credits. Staking 40 leaves nothing and brings up the question; staking 39
    // leaves 1 and goes through without it, so the answer in that row is never used.
    void campaignWarning_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("wager");
        QTest::newRow("all, yes") << "40" << true << true << 40;
        QTest::newRow("all, no") << "40" << false << true << -1;
        QTest::newRow("one less") << "39" << true << false << 39;
    }
    void campaignWarning()
    {
        QFETCH(QString, amount);
        QFETCH(bool, answer);
        auto&& [v, m] = Visit(QStringLiteral("Campaign"), 40, kFive);
        // The answer must be queued before the click, because the question is asked and answered
        // inside wagerClick.
        v.answers = {answer};
        Open(m);
        m.wagerClick(amount, QStringLiteral("wager"));
        QTEST(!v.questions.isEmpty(), "asked");
        // The guard is needed because first() must not be called on an empty list, and the "one
        // less" row asks nothing.
        if (!v.questions.isEmpty())
            QCOMPARE(v.questions.first(), QStringLiteral("Ostravel: Wager warning | If you lose this match your "
                                                         "campaign will be over! Are you sure?"));
        QTEST(Game->Wager, "wager");
        // A declined warning must not write the profile; a commit writes it once.
        QCOMPARE(v.saves, Game->Wager == -1 ? 0 : 1);
    }

    // Nothing commits, trades or continues twice, whatever arrives while a
    // box is open; nothing goes on once the screen stopped showing.
    void commitOnce()
    {
        // Staking all 40 credits is what opens the warning box, and so gives the hook below a
        // moment to run.
        auto&& [v, m] = Visit(QStringLiteral("Campaign"), 40, kFive);
        Open(m);
        // A second wager, a quit and key 13 arrive while the question is open. Had the quit been
        // acted on, it would have added a question of its own, and a second commit would have
        // booked another loss.
        v.duringBox = [&] {
            QVERIFY(!m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
            m.quitClick();
            m.keyDown(13);
        };
        QVERIFY(m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
        QCOMPARE(v.questions.size(), 1);
        QCOMPARE(m.credits(), 0);
        QCOMPARE(int(Player->Losses->Value), 1);
        v.duringBox = nullptr;

        int continues = 0;
        // The hook runs on each write and tries to continue again from inside it. If the model let
        // that through, a further write would raise the count above 1 and "frmGame" could be
        // opened twice.
        v.duringWrite = [&] {
            ++continues;
            m.continueClick();
            m.keyDown(13);
        };
        QVERIFY(m.keyDown(13));
        QCOMPARE(continues, 1);
        QCOMPARE(v.opened, L {"frmGame"});
        // After continuing, the key is reported as not handled and quitting asks nothing, so the
        // question count stays at 1.
        QVERIFY(!m.keyDown(13));
        m.quitClick();
        QCOMPARE(v.questions.size(), 1);
    }

    void goneAfterWrite()
    {
        auto&& [v, m] = Visit(QStringLiteral("Campaign"), 500, kFive);
        Open(m);
        // The screen disappears during the save that belongs to the commit. The model has to look
        // again after the write returns, or it would enter the deck phase on a screen that is no
        // longer there.
        v.duringWrite = [&] { v.showing = false; };
        m.wagerClick(QStringLiteral("50"), QStringLiteral("wager"));
        QCOMPARE(m.tradeMode(), QStringLiteral("Null")); // did not go on
        auto&& [w, n] = Visit(QStringLiteral("Deck Config"), 500, kFive);
        Open(n);
        // The same for Continue: the deck is saved once, but no next screen may open.
        w.duringWrite = [&] { w.showing = false; };
        n.continueClick();
        QCOMPARE(w.saves, 1);
        QVERIFY(w.opened.isEmpty());
    }

    // A screen that stopped showing while its question was open, or while
    // its highscore was written, does nothing more after the answer.
    void goneDuringBox()
    {
        auto&& [v, m] = Visit(QStringLiteral("Campaign"), 40, kFive);
        Open(m);
        // The screen goes away while the box is up, so whatever the answer, the stake, credits,
        // losses and saves must all be as they were before the click.
        v.duringBox = [&] { v.showing = false; };
        QVERIFY(!m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
        QCOMPARE(v.questions.size(), 1);
        QCOMPARE(Game->Wager, -1);
        QCOMPARE(m.credits(), 40);
        QCOMPARE(int(Player->Losses->Value), 0);
        QCOMPARE(v.saves, 0);

        auto&& [w, n] = Visit(QStringLiteral("Arcade"), 100, kFive);
        Open(n);
        // A running Arcade wager is committed first, so that quitting has a question to ask. With
        // the screen gone during it, neither the reload nor the "losematch" sound may follow.
        QVERIFY(n.wagerClick(QStringLiteral("30"), QStringLiteral("wager")));
        w.duringBox = [&] { w.showing = false; };
        n.quitClick();
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(w.reloads, 0);
        QVERIFY(!w.sounds.contains(QStringLiteral("losematch")));

        auto&& [x, o] = Visit(QStringLiteral("Arcade"), 100);
        // A best score of 50 is below the 100 credits, so ending the run has a new highscore to
        // write and duringWrite gets its turn. The write itself still counts as one save.
        Player->Arcade_Best = 50;
        Open(o);
        x.duringWrite = [&] { x.showing = false; };
        o.endClick();
        QCOMPARE(x.saves, 1);
        QVERIFY(x.opened.isEmpty());
    }

    // The largest amount the panel offers can be wagered, however many
    // digits it has.
    void wholeCredits()
    {
        // Starts with as many credits as CreditCap allows, the longest amount the shortcut can be
        // asked to give here.
        NewGame(QStringLiteral("Arcade"), CreditCap);
        CardScreenModel m;
        Open(m);
        // The offered number goes through text and back as it does when typed. A limit on digits
        // or a narrower type on the way would change the stake or refuse it.
        QVERIFY(m.wagerClick(QString::number(m.creditsShortcut()), QStringLiteral("wager")));
        QCOMPARE(Game->Wager, CreditCap);
        QCOMPARE(m.credits(), 0);
    }
};

// The guiless main creates a QCoreApplication, so no widget can be created in this test. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestScreenModel)
#include "tst_screenmodel.moc"
