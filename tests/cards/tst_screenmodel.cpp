// The card screen's rules without widgets: tables, activation per game type,
// the wager commit, the deck editor and the shop, Continue's commits, the
// ways out, and seeded random sequences that check the money after every step.
#include "ScreenModelKit.h"

#include "data/CardCode.h"
#include "data/Helpers.h"
#include "platform/Random.h"

#include <QtTest>
#include <random>

using namespace modelkit;
using L = QStringList;

namespace {

// A full deck: ten cards, two copies each of ps1 to ps5. Because ps6 is not among them, tests can
// buy or place a ps6 without a deck copy clouding the counts. Slots 1 and 2 hold ps1, 3 and 4 ps2,
// and so on, which is what the slot numbers passed to deckClick rely on.
const L kFive = {"ps1", "ps1", "ps2", "ps2", "ps3", "ps3", "ps4", "ps4", "ps5", "ps5"};

// Counts by collection cell, not by text, so codes that share a cell count together: fp5 and fl5
// both belong to row 3, column 5. Slots that CardToIndex refuses, such as the empty "0", add
// nothing.
int deckCopies(const clsDeckArray& d, int r, int c)
{
    // Deck slots are numbered from 1 to 10, while the faces in the model's state are indexed from
    // 0.
    int n = 0;
    for (int k = 1; k <= 10; ++k) {
        int dr, dc;
        if (CardScreenModel::CardToIndex(d.Value(k), dr, dc) && dr == r && dc == c)
            ++n;
    }
    return n;
}

// Copies of a cell in the collection and in the deck together.
int held(int r, int c) { return Game->CardsRef->Value(r, c) + deckCopies(*Game->DeckRef, r, c); }

} // namespace

// Each private slot is a test that Qt Test runs by itself, once per row of the matching _data
// table if there is one. A test builds a fresh Game and Player with NewGame, adjusts them, creates
// a model with or without a RecordingView, and calls Open. The adjustments come before Open
// because the model then works on copies of the credits, deck and collection. From there the test
// drives the model through its click and key methods, then compares the state, the globals and
// what the view recorded.
class TestScreenModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // no game, player, network hook or random source leaks into the next.
    void cleanup()
    {
        // The hook may be a local object of the test that has just returned, as in networkLimit,
        // so the model must drop its pointer to it before another test opens a screen.
        CardScreenModel::SetNet(nullptr);
        platform::SetRandomSource(nullptr);
        Game.reset();
        Player.reset();
    }

    // Row and column 0 mark a code that has no cell. Rows are 1 plus, 2 minus, 3 flip and 4
    // special; the column is the number in the code, or for specials the digit after the s, so
    // s599 is row 4, column 5.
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
        // Starting at -1 shows that a refused code writes 0 to both outputs and does not merely
        // leave them alone.
        int r = -1, c = -1;
        QCOMPARE(CardScreenModel::CardToIndex(code, r, c), row != 0);
        QCOMPARE(r, row);
        QCOMPARE(c, col);
    }

    // The table covers both layouts, zI 0 and 1. Fractional coordinates are rounded to the nearest
    // pixel, not cut off: 328.6 becomes 329 and 264.4 becomes 264. For deck rows the column is
    // unused and stays 0.
    void positions_data()
    {
        QTest::addColumn<int>("zI");
        QTest::addColumn<bool>("deck");
        QTest::addColumn<int>("row"); // slot for the deck
        QTest::addColumn<int>("col");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("Q1 plus 1") << 0 << false << 1 << 1 << QPoint(136, 95);
        QTest::newRow("Q1 flip 6") << 0 << false << 3 << 6 << QPoint(264, 428); // 264.4, 428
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
        // A layout index outside the two known ones yields no coordinate at all, so a caller has
        // to check the optional before using it.
        QVERIFY(!CardScreenModel::GetCardCoord(zI, 3, 1, 1).has_value());
    }

    // Walks the whole price table, with index 0 of the arrays standing for row or column 1 of the
    // model.
    void prices()
    {
        const int price[4][6] = {{600, 500, 400, 300, 200, 100},
                                 {660, 550, 440, 330, 220, 110},
                                 {1200, 1000, 850, 650, 420, 220},
                                 {2000, 1000, 1000, 1000, 2500, 0}};
        // The sale share rises by row: 40, 50, 60 and 70 percent of the price. So ps1 at 600
        // brings 240, ms1 at 660 brings 330, fl5 at 420 brings 252, and s599 at 2500 brings 1750.
        const int sell[4][6] = {{240, 200, 160, 120, 80, 40},
                                {330, 275, 220, 165, 110, 55},
                                {720, 600, 510, 390, 252, 132},
                                {1400, 700, 700, 700, 1750, 0}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c) {
                QCOMPARE(int(CardScreenModel::CardPrice(r, c)), price[r - 1][c - 1]);
                QCOMPARE(CardScreenModel::SellValue(r, c), sell[r - 1][c - 1]);
            }
        // Rows and columns outside the grid cost 0 and do not read past the table, so a price of 0
        // can mean that there is no card.
        QCOMPARE(int(CardScreenModel::CardPrice(0, 1)), 0);
        QCOMPARE(int(CardScreenModel::CardPrice(5, 1)), 0);
        QCOMPARE(int(CardScreenModel::CardPrice(1, 7)), 0);
    }

    // In arcade the info amount is what is missing to the highscore, held between 0 and the
    // credits: 300 - 120 is 180, but just 120 can be staked; 300 - 250 gives 50; with 400 nothing
    // is missing. In a campaign both shortcuts are the smaller of credits and maximum wager, so
    // 500 gives 200 and 150 stays 150.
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
        // The limits are set after NewGame, which builds the Game they belong to, and before Open,
        // which prepares the wager panel.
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
        // The info line has to report a change, otherwise its text and highlight would not be
        // meant for display.
        QVERIFY(i.change);
        QCOMPARE(i.text, info);
        QCOMPARE(i.highlight, red);
    }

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
        // Credits and maximum wager are both 900, so the 200 expected below can come from nowhere
        // but the hook's limit.
        Game->MaxWager = 900;
        CardScreenModel m;
        Open(m);
        QCOMPARE(m.creditsShortcut(), qint64(200));
        QVERIFY(!m.wagerInfo().visible);
    }

    // The wager column is checked against both the panel and its labels, and the shop column
    // against both visibility and enabling of the Buy button. The game types with a wager panel
    // start in mode "Null" with Continue closed. The two without one start in "Deck", and there
    // Continue is open because the deck below is full.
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
        NewGame(mode, 345);
        // Ten cards are needed here: with fewer, Continue would stay closed even in Deck mode and
        // the cont column would not hold.
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        const auto& s = m.state();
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
        // The Deck button is off on opening in each game type, including the two that already
        // start in Deck mode.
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
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shop");
        QTest::addColumn<int>("saves");
        QTest::newRow("Arcade") << "Arcade" << false << 0;
        QTest::newRow("Campaign") << "Campaign" << true << 1;
        QTest::newRow("Network without a link") << "Network" << true << 1;
    }
    // Follows one stake of 120 out of 300 credits through all that it touches: Game->Wager, the
    // credits, the labels, the mode, the buttons, the write and the counters of the player.
    void wagerCommit()
    {
        QFETCH(QString, mode);
        QFETCH(bool, shop);
        QFETCH(int, saves);
        NewGame(mode, 300);
        Game->MaxWager = 1000;
        Player->Cards->setValue(1, 1, 2);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        QVERIFY(!m.wagerClick(QStringLiteral("301"), QStringLiteral("wager"))); // more than the credits
        // Leading blanks and zeros are accepted: " 0120" is read as 120, leaving 300 - 120 = 180.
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
        // Exactly one sound, so the refused 301 before it was silent.
        QCOMPARE(v.sounds, L {"accept"});
        // The defeat is booked when the stake is taken, before the match begins: as a loss in a
        // campaign, as a disconnect in a network game. Arcade books neither and, as the saves
        // column shows, writes nothing at this point.
        QCOMPARE(int(Player->Losses->Value), mode == u"Campaign" ? 1 : 0);
        QCOMPARE(int(Player->Disconnects), mode == u"Network" ? 1 : 0);
        // Once only: the panel is gone and the stake taken.
        QVERIFY(!m.wagerClick(QStringLiteral("10"), QStringLiteral("wager")));
        QCOMPARE(m.credits(), 180);
    }

    // Zero, text that is not a number, and empty text are refused alike. Game->Wager keeps its -1,
    // the value that means no stake has been agreed yet.
    void arcadeZero()
    {
        NewGame(QStringLiteral("Arcade"), 100);
        CardScreenModel m;
        Open(m);
        QVERIFY(!m.wagerClick(QStringLiteral("0"), QStringLiteral("wager")));
        QVERIFY(!m.wagerClick(QStringLiteral("?"), QStringLiteral("wager")));
        QVERIFY(!m.wagerClick(QString(), QStringLiteral("wager")));
        QCOMPARE(Game->Wager, -1);
    }

    // The question comes up just when the stake takes all the credits. With 40 credits, 40 asks
    // and 39 does not. A no leaves the wager at -1 and writes nothing.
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
        NewGame(QStringLiteral("Campaign"), 40);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        // The scripted answer has to be in place before the click, because the view is asked from
        // inside wagerClick.
        v.answers = {answer};
        CardScreenModel m(&v);
        Open(m);
        m.wagerClick(amount, QStringLiteral("wager"));
        QTEST(!v.questions.isEmpty(), "asked");
        // The row that stakes 39 records no question, so there is no first entry to read.
        if (!v.questions.isEmpty())
            QCOMPARE(v.questions.first(), QStringLiteral("Ostravel: Wager warning | If you lose this match your "
                                                         "campaign will be over! Are you sure?"));
        QTEST(Game->Wager, "wager");
        // A commit and its write belong together: one save if the stake was taken, none if it was
        // declined.
        QCOMPARE(v.saves, Game->Wager == -1 ? 0 : 1);
    }

    // Nothing commits, trades or continues twice, whatever arrives while a
    // box is open; nothing goes on once the screen stopped showing.
    void commitOnce()
    {
        NewGame(QStringLiteral("Campaign"), 40);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        // The callback runs while the warning is open and acts like input that slips through: a
        // second commit, a quit and the Enter key (13). A QVERIFY in the lambda returns from the
        // lambda alone, but the failure is still recorded for the test.
        v.duringBox = [&] {
            QVERIFY(!m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
            m.quitClick();
            m.keyDown(13);
        };
        QVERIFY(m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
        // One question in total: neither the nested wager nor the nested quit opened another box.
        // The stake came off once, 40 - 40 = 0, and one loss was booked.
        QCOMPARE(v.questions.size(), 1);
        QCOMPARE(m.credits(), 0);
        QCOMPARE(int(Player->Losses->Value), 1);
        // Removed so that the nested clicks do not run again in the second half, which looks at
        // the write instead.
        v.duringBox = nullptr;

        int continues = 0;
        // Installed after the wager commit, whose own write would otherwise be counted too. Now it
        // runs during Continue's write and tries to continue again; a second pass would raise the
        // counter to 2 or open frmGame twice.
        v.duringWrite = [&] {
            ++continues;
            m.continueClick();
            m.keyDown(13);
        };
        QVERIFY(m.keyDown(13));
        QCOMPARE(continues, 1);
        QCOMPARE(v.opened, L {"frmGame"});
        // Once the next screen is open the model is finished: Enter is not handled, and quitting
        // asks no question although a stake is on the table.
        QVERIFY(!m.keyDown(13));
        m.quitClick();
        QCOMPARE(v.questions.size(), 1);
    }

    // The write can take the screen away, and the model has to ask the view again afterwards. In
    // the first half the wager commit stops before the deck phase; in the second Continue has
    // saved but opens no screen.
    void goneAfterWrite()
    {
        NewGame(QStringLiteral("Campaign"), 500);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        v.duringWrite = [&] { v.showing = false; };
        m.wagerClick(QStringLiteral("50"), QStringLiteral("wager"));
        QCOMPARE(m.tradeMode(), QStringLiteral("Null")); // did not go on
        // NewGame replaces the globals, so the second half uses a view and a model of its own and
        // leaves the first pair untouched.
        NewGame(QStringLiteral("Deck Config"), 500);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView w;
        CardScreenModel n(&w);
        Open(n);
        w.duringWrite = [&] { w.showing = false; };
        n.continueClick();
        QCOMPARE(w.saves, 1);
        QVERIFY(w.opened.isEmpty());
    }

    // A screen that stopped showing while its question was open, or while
    // its highscore was written, does nothing more after the answer.
    void goneDuringBox()
    {
        NewGame(QStringLiteral("Campaign"), 40);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        // The view vanishes while the question is open and then still answers it. The model must
        // treat the commit as not made: no stake, no loss, no write, all 40 credits left.
        v.duringBox = [&] { v.showing = false; };
        QVERIFY(!m.wagerClick(QStringLiteral("40"), QStringLiteral("wager")));
        QCOMPARE(v.questions.size(), 1);
        QCOMPARE(Game->Wager, -1);
        QCOMPARE(m.credits(), 40);
        QCOMPARE(int(Player->Losses->Value), 0);
        QCOMPARE(v.saves, 0);

        NewGame(QStringLiteral("Arcade"), 100);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView w;
        CardScreenModel n(&w);
        Open(n);
        // A stake is needed first, because without one quitting an arcade game asks nothing, as
        // the table of leaving shows.
        QVERIFY(n.wagerClick(QStringLiteral("30"), QStringLiteral("wager")));
        w.duringBox = [&] { w.showing = false; };
        n.quitClick();
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(w.reloads, 0);
        QVERIFY(!w.sounds.contains(QStringLiteral("losematch")));

        NewGame(QStringLiteral("Arcade"), 100);
        // The 100 credits beat the best of 50, so the end button has a highscore to write, and
        // that write is where this view vanishes. The save has happened, but no menu may open
        // after it.
        Player->Arcade_Best = 50;
        RecordingView x;
        CardScreenModel o(&x);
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
        // Feeds the shortcut's own number back in as text. A length limit on the input shorter
        // than the credit cap would refuse it or cut it.
        NewGame(QStringLiteral("Arcade"), CreditCap);
        CardScreenModel m;
        Open(m);
        QVERIFY(m.wagerClick(QString::number(m.creditsShortcut()), QStringLiteral("wager")));
        QCOMPARE(Game->Wager, CreditCap);
        QCOMPARE(m.credits(), 0);
    }

    // Taking a card out of the deck in Buy mode does not make a card the
    // credits cannot pay for buyable.
    void buyAfterDeckOut()
    {
        NewGame(QStringLiteral("Deck Config"), 100);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        // Key 50 is the digit 2 and switches to Buy.
        QVERIFY(m.keyDown(50));
        // The state's grid counts from 0, so [0][5] is row 1, column 6. With 100 credits a ps6 at
        // 100 is just affordable, while a ps1 at 600 is hidden.
        QVERIFY(m.state().grid[0][5].visible); // ps6, 100
        QVERIFY(!m.state().grid[0][0].visible);
        // The card moves into the collection, raising that cell from 0 to 1. In Buy mode the price
        // decides what is shown, so owning a loose copy must not bring the cell back.
        m.deckClick(1); // "ps1" out
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 1);
        QVERIFY(!m.state().grid[0][0].visible);
        // The selection, the space key (32) and the direct call are tried one after the other,
        // since each is a separate way to a purchase. None may take a credit.
        m.selectCard(QStringLiteral("ps1"));
        QVERIFY(m.state().tradeCard.isEmpty());
        QVERIFY(!m.keyDown(32));
        m.trade();
        QCOMPARE(m.credits(), 100);
        // Back to a whole deck, and Continue books the credits unchanged.
        m.cmdDeck_Click();
        // In Deck mode the same call places a card in the free slot rather than picking it for a
        // trade, which brings the deck back to ten.
        m.selectCard(QStringLiteral("ps1"));
        QCOMPARE(m.deckCount(), 10);
        m.continueClick();
        QCOMPARE(Player->Credits->Value, 100);
        QCOMPARE(v.opened, L {"frmCampaign"});
    }

    // The money runs 650 - 50 stake = 600, - 600 for a ps1 = 0, + 252 for an fl5 = 252, + 200 for
    // a ps2 = 452. The purchase uses up the credits exactly, which tests the border of what can be
    // paid for.
    void buyAndSell()
    {
        NewGame(QStringLiteral("Campaign"), 650);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(3, 5, 1);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        QVERIFY(m.wagerClick(QStringLiteral("50"), QStringLiteral("wager")));
        m.cmdBuy_Click();
        QCOMPARE(m.state().amountHeader, QStringLiteral("# Owned:"));
        m.selectCard(QStringLiteral("ps1"));
        QCOMPARE(m.state().cost, QStringLiteral("600"));
        // The amount counts deck and collection together: both ps1 lie in the deck and none in the
        // collection.
        QCOMPARE(m.state().amount, QStringLiteral("2"));
        m.trade();
        QCOMPARE(m.credits(), 0);
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 1);
        // This includes row 4, column 6, whose price is 0: comparing price with credits alone
        // would show it here.
        for (const auto& row : m.state().grid)
            for (const auto& x : row)
                QVERIFY(!x.visible); // nothing is affordable at 0
        QVERIFY(!m.state().cmdTrade.enabled);
        m.trade(); // the cleared selection trades nothing
        QCOMPARE(m.credits(), 0);
        m.cmdSell_Click();
        QCOMPARE(m.state().buyOrSell, QStringLiteral("Value:"));
        m.selectCard(QStringLiteral("fl5"));
        QCOMPARE(m.state().cost, QStringLiteral("252"));
        QCOMPARE(m.state().costTag, 252);
        QVERIFY(m.keyDown(32));
        QCOMPARE(m.credits(), 252);
        QCOMPARE(v.sounds.last(), QStringLiteral("buy"));
        // That was the one fl5 owned, so with no copy left in collection or deck the cell
        // disappears.
        QVERIFY(!m.state().grid[2][4].visible);
        // Every copy of ps2 lies in the deck: greyed, not for sale; out of
        // the deck it sells.
        QVERIFY(m.state().grid[0][1].visible && !m.state().grid[0][1].enabled);
        m.selectCard(QStringLiteral("ps2"));
        QVERIFY(m.state().tradeCard.isEmpty());
        // Slot 3 holds the first ps2. Once it lies in the collection it can be sold, while the
        // amount stays 2 because the other copy is still in slot 4.
        m.deckClick(3);
        QVERIFY(m.state().grid[0][1].enabled);
        m.selectCard(QStringLiteral("ps2"));
        QCOMPARE(m.state().amount, QStringLiteral("2"));
        m.trade();
        QCOMPARE(m.credits(), 452);
        // Back in Deck mode Continue waits for the tenth card.
        m.cmdDeck_Click();
        // Nine cards are left after the sale. Buy is closed as well as Continue until the gap is
        // filled, which the ps1 bought earlier then does.
        QVERIFY(!m.state().cmdContinue.enabled && !m.state().cmdBuy.enabled);
        m.selectCard(QStringLiteral("ps1"));
        QVERIFY(m.state().cmdContinue.enabled && m.state().cmdBuy.enabled);
        QCOMPARE(v.sounds.last(), QStringLiteral("draw"));
    }

    // Moving a card between deck and collection must not change how many are owned: 3 + 2 = 5
    // before, 4 + 1 = 5 after one copy leaves the deck.
    void ownedCount()
    {
        NewGame(QStringLiteral("Deck Config"), 0);
        SetDeck(*Game->DeckRef, {"ps4", "ps4", "ps1", "ps1", "ps1", "ps1", "ps2", "ps2", "ps3", "ps3"});
        Player->Cards->setValue(1, 4, 3);
        CardScreenModel m;
        Open(m);
        m.cmdSell_Click();
        m.selectCard(QStringLiteral("ps4"));
        QCOMPARE(m.state().amount, QStringLiteral("5"));
        m.deckClick(2);
        m.selectCard(QStringLiteral("ps4"));
        QCOMPARE(m.state().amount, QStringLiteral("5"));
    }

    // Follows the single ms2 from the collection into the deck. Its cell stays visible but greyed
    // right after the move and in Sell mode; entering Deck mode anew hides it, since there is
    // nothing left to place.
    void lastCopyGreyed()
    {
        NewGame(QStringLiteral("Deck Config"), 0);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(2, 2, 1);
        CardScreenModel m;
        Open(m);
        m.deckClick(10);
        m.selectCard(QStringLiteral("ms2"));
        // Reads the cell afresh at each call, so every check sees the state after the latest click
        // and not an earlier copy.
        const auto ms2 = [&] { return m.state().grid[1][1]; };
        QVERIFY(ms2().visible && !ms2().enabled);
        m.cmdSell_Click();
        QVERIFY(ms2().visible && !ms2().enabled);
        m.cmdDeck_Click();
        QVERIFY(!ms2().visible);
        QVERIFY(!m.state().grid[3][5].visible); // the sixth special never shows
    }

    // Codes without a collection cell are skipped, "0" is an empty slot.
    void unreadableDeck()
    {
        NewGame(QStringLiteral("Arcade"), 100);
        SetDeck(*Game->DeckRef, {"no5", "fm3", "ps9", "ms-3", "s699", "ps1", "ps1", "0", "s299", "fl2"});
        CardScreenModel m;
        Open(m);
        QCOMPARE(m.deckCount(), 4);
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 8);
        QCOMPARE(int(Game->CardsRef->Value(3, 3)), 10);
        QCOMPARE(int(Game->CardsRef->Value(4, 2)), 9);
        QCOMPARE(int(Game->CardsRef->Value(3, 2)), 9);
        // Refused codes are replaced by "0" in the working deck itself, so later steps see an
        // ordinary empty slot and a player can fill it.
        for (int k : {1, 2, 3, 4, 5, 8})
            QCOMPARE(Game->DeckRef->Value(k), QStringLiteral("0"));
        m.wagerClick(QStringLiteral("10"), QStringLiteral("wager"));
        // The wager is taken despite the gaps, but the deck phase it opens keeps Continue closed
        // at four cards.
        QVERIFY(!m.state().cmdContinue.enabled);
    }

    // An arcade forfeit with a nine-card deck: the next screen counts nine
    // and Continue waits for the tenth card; "0" is never dealt.
    void arcadeForfeitWithNine()
    {
        NewGame(QStringLiteral("Arcade"), 100);
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        {
            CardScreenModel m(&v);
            Open(m);
            m.wagerClick(QStringLiteral("30"), QStringLiteral("wager"));
            // Takes one ps2 out after the stake, leaving nine cards when the match is forfeited.
            m.deckClick(4);
            m.quitClick();
            QCOMPARE(v.questions, L {"Ostravel: Forfeit Match | Are you sure you wish to forfeit this match?"});
            QCOMPARE(v.reloads, 1);
            QCOMPARE(v.sounds.last(), QStringLiteral("losematch"));
        }
        RecordingView w;
        CardScreenModel m(&w);
        Open(m);
        // The reopened screen reads the deck with its gap: nine cards, 100 - 30 = 70 credits, and
        // one ps2 in the deck, so 10 - 1 = 9 in the collection.
        QCOMPARE(m.deckCount(), 9);
        QCOMPARE(m.credits(), 70);
        QCOMPARE(int(Game->CardsRef->Value(1, 2)), 9);
        QVERIFY(m.wagerClick(QStringLiteral("70"), QStringLiteral("wager")));
        // The key and the button are checked separately, because the button method can be called
        // even while the button is disabled.
        QVERIFY(!m.keyDown(13));
        m.continueClick();
        QVERIFY(w.opened.isEmpty());
        m.selectCard(QStringLiteral("ps6"));
        QVERIFY(m.keyDown(13));
        QCOMPARE(w.opened, L {"frmGame"});
        // The four cards of the hand come from the deck. An empty slot taken along would turn up
        // here as "0".
        for (int i = 1; i <= 4; ++i)
            QVERIFY(Game->SideDeck->Value(i) != u"0");
    }

    // Both counters stop at their upper end rather than wrap or cut: copies at 32767, the largest
    // 16-bit signed value, and credits at the cap. A trade that does not fit is refused as a
    // whole, so neither cards nor credits move.
    void saturation()
    {
        NewGame(QStringLiteral("Deck Config"), 2000);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(1, 6, 32767);
        Player->Cards->setValue(1, 1, 32767);
        CardScreenModel m;
        Open(m);
        m.cmdBuy_Click();
        m.selectCard(QStringLiteral("ps6"));
        m.trade();
        QCOMPARE(int(Game->CardsRef->Value(1, 6)), 32767);
        QCOMPARE(m.credits(), 2000);
        m.deckClick(1); // a ps1 would not fit beside 32767 others
        QCOMPARE(Game->DeckRef->Value(1), QStringLiteral("ps1"));
        QCOMPARE(m.deckCount(), 10);

        NewGame(QStringLiteral("Deck Config"), 1999999000);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(4, 5, 1);
        Player->Cards->setValue(1, 6, 1);
        CardScreenModel n;
        Open(n);
        n.cmdSell_Click();
        // 1999999000 + 1750 is 2000000750, above the cap, so the card stays. The ps6 below brings
        // 40, which still fits: 1999999040.
        n.selectCard(QStringLiteral("s599")); // 1750 would pass the cap
        n.trade();
        QCOMPARE(n.credits(), 1999999000);
        QCOMPARE(int(Game->CardsRef->Value(4, 5)), 1);
        n.selectCard(QStringLiteral("ps6"));
        n.trade();
        QCOMPARE(n.credits(), 1999999040);
    }

    // Continue's commits per game type, the write, the hands and the next screen.
    void continueCommits_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("next");
        QTest::newRow("Arcade") << "Arcade" << "frmGame";
        QTest::newRow("Campaign") << "Campaign" << "frmGame";
        QTest::newRow("Deck Config") << "Deck Config" << "frmCampaign";
        QTest::newRow("Network") << "Network" << "frmGame";
        QTest::newRow("Network_Arcade") << "Network_Arcade" << "frmGame";
    }
    void continueCommits()
    {
        QFETCH(QString, mode);
        NewGame(mode, 1000);
        Game->MaxWager = 1000;
        Game->OppName = QStringLiteral("Lucky Brannet");
        SetDeck(*Game->DeckRef, kFive);
        Player->ArcadeDeck->CopyArray(*Game->DeckRef);
        // One ms1 goes into both the campaign and the network collection, so whichever the game
        // type opens can supply the card placed below.
        Player->Cards->setValue(2, 1, 1);
        Player->Cards_MP->setValue(2, 1, 1);
        // Taken before the model runs, to show later that a game type leaves the other account
        // alone.
        const qint32 campaignBefore = Player->Credits->Value;
        const qint32 netBefore = Player->Credits_MP->Value;
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        if (m.state().wagerVisible)
            QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("wager")));
        // Changes the deck so that it differs from the starting one; with an unedited deck the
        // comparisons after Continue would pass even if nothing had been committed.
        m.deckClick(1);
        if (mode == u"Arcade" || mode == u"Network_Arcade")
            m.selectCard(QStringLiteral("fl4"));
        else
            m.selectCard(QStringLiteral("ms1"));
        // A copy by value, taken before Continue, because Continue may point Game->DeckRef at
        // another array.
        const clsDeckArray edited = *Game->DeckRef;
        // The wager has already written once in campaign and network games, so just the difference
        // tells whether Continue wrote.
        const int savesBefore = v.saves;
        m.continueClick();
        QVERIFY(!m.state().titlebarEnabled);
        QCOMPARE(v.saves, savesBefore + 1);
        QTEST(v.opened.join(u','), "next");
        const bool profile = mode == u"Campaign" || mode == u"Deck Config";
        if (mode == u"Arcade") {
            // The arcade deck goes to the player and the reference follows it, but the credits
            // stay in the working copy: 1000 - 100 = 900, with no profile account touched.
            QCOMPARE(*Player->ArcadeDeck, edited);
            QCOMPARE(Game->DeckRef, Player->ArcadeDeck);
            QCOMPARE(Game->CreditsRef, WorkCredits);
            QCOMPARE(WorkCredits->Value, 900);
        } else if (profile) {
            // Campaign pays the stake of 100; the deck view has none and keeps 1000. In the
            // collection the ms1 has moved into the deck (1 to 0) and the ps1 has moved out of it
            // (0 to 1), and the references now point at the profile.
            QCOMPARE(Player->Credits->Value, mode == u"Campaign" ? 900 : 1000);
            QCOMPARE(*Player->Deck, edited);
            QCOMPARE(int(Player->Cards->Value(2, 1)), 0);
            QCOMPARE(int(Player->Cards->Value(1, 1)), 1);
            QCOMPARE(Game->CreditsRef, Player->Credits);
            QCOMPARE(Game->CardsRef, Player->Cards);
        } else if (mode == u"Network") {
            QCOMPARE(Player->Credits_MP->Value, 900);
            QCOMPARE(*Player->Deck_MP, edited);
            QCOMPARE(Game->DeckRef, Player->Deck_MP);
        } else {
            // A network arcade match commits no credits and goes on with the working deck.
            QCOMPARE(Player->Credits_MP->Value, netBefore);
            QCOMPARE(Game->DeckRef, WorkDeck);
        }
        if (!profile)
            QCOMPARE(Player->Credits->Value, campaignBefore);
        // The deck view leads to no match, so no hand is dealt. The others deal both hands before
        // the game screen opens.
        if (mode == u"Deck Config") {
            QVERIFY(!Game->SideDeck);
        } else {
            QVERIFY(Game->SideDeck && Game->CompDeck);
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(Game->CompDeck->Value(i), QStringLiteral("ms-6"));
        }
    }

    // The ways out before a match, by game type.
    void leaving_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("reloads");
        QTest::newRow("arcade, no wager") << "Arcade" << false << true << false << "frmMenu" << 0;
        QTest::newRow("arcade forfeit") << "Arcade" << true << true << true << "" << 1;
        QTest::newRow("arcade forfeit, no") << "Arcade" << true << false << true << "" << 0;
        QTest::newRow("campaign, no wager") << "Campaign" << false << true << false << "frmCampaign" << 0;
        QTest::newRow("campaign forfeit") << "Campaign" << true << true << true << "frmCampaign" << 0;
        QTest::newRow("deck view") << "Deck Config" << false << true << false << "frmCampaign" << 0;
        QTest::newRow("network arcade") << "Network_Arcade" << false << true << false << "frmNetwork" << 0;
    }
    void leaving()
    {
        QFETCH(QString, mode);
        QFETCH(bool, commit);
        QFETCH(bool, yes);
        NewGame(mode, 500);
        Player->Arcade_Best = 200;
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        v.answers = {yes};
        CardScreenModel m(&v);
        Open(m);
        if (commit)
            QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("wager")));
        // Tries to spend credits on a ps6 at 100, so that where the purchase goes through the
        // working credits differ from the profile's and a wrong commit on leaving would show.
        if (mode != u"Arcade" && mode != u"Network_Arcade") {
            m.cmdBuy_Click();
            m.selectCard(QStringLiteral("ps6"));
            m.trade();
        }
        m.quitClick();
        QTEST(!v.questions.isEmpty(), "asked");
        QTEST(v.opened.join(u','), "next");
        QTEST(v.reloads, "reloads");
        if (!v.questions.isEmpty() && yes)
            QVERIFY(v.sounds.contains(QStringLiteral("losematch")));
        if (!commit)
            QVERIFY(v.sounds.contains(QStringLiteral("click")) && !m.state().titlebarEnabled);
        // The profile's campaign credits stay as they were; the provisional
        // loss stays counted.
        QCOMPARE(Player->Credits->Value, mode == u"Campaign" || mode == u"Deck Config" ? 500 : 100);
        QCOMPARE(int(Player->Losses->Value), mode == u"Campaign" && commit ? 1 : 0);
        // The arcade end button books a new highscore.
        QCOMPARE(Player->Arcade_Best, mode == u"Arcade" && !commit ? 500 : 200);
    }

    // Seeded random play for each game type: after every step each cell's
    // copies change only by a trade, the credits by exactly the trade or the
    // stake and never below zero, the deck count matches the slots, and
    // Continue is open exactly in Deck mode with ten cards.
    void randomSequences_data()
    {
        QTest::addColumn<QString>("mode");
        for (const char* m : {"Arcade", "Campaign", "Deck Config", "Network", "Network_Arcade"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void randomSequences()
    {
        QFETCH(QString, mode);
        // The seed is fixed apart from the game type's name, so each type gets a sequence of its
        // own.
        std::mt19937 rng(20261219u + qHash(mode));
        // Returns 0 to n - 1 and needs n above 0, as it takes a remainder.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QString modes[] = {"Null", "Deck", "Buy", "Sell"};
        for (int run = 0; run < 60; ++run) {
            // About a third of the runs start with fewer than 150 credits, so that refusals for
            // lack of money come up often.
            const qint32 start = pick(3) == 0 ? pick(150) : pick(6000);
            NewGame(mode, start);
            Game->MaxWager = 5000;
            L deck;
            // About one slot in eight starts empty. The columns stop at 5, so the missing sixth
            // special cannot get in.
            for (int k = 0; k < 10; ++k)
                deck << (pick(8) == 0 ? QStringLiteral("0") : CollectionCode(1 + pick(4), 1 + pick(5)));
            SetDeck(*Game->DeckRef, deck);
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 6; ++c)
                    Player->Cards->setValue(r, c, qint16(pick(3) == 0 ? pick(3) : 0));
            // There is no card for row 4, column 6, so a count the loop may have put there is
            // removed.
            Player->Cards->setValue(4, 6, 0);
            Player->Cards_MP->CopyArray(*Player->Cards);
            RecordingView v;
            CardScreenModel m(&v);
            Open(m);
            for (int step = 0; step < 120; ++step) {
                // Sized one larger each way so that the cells keep their indices from 1. The sum
                // of deck and collection is stored, which moving a card between them leaves
                // unchanged.
                int before[5][7] = {};
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c)
                        before[r][c] = held(r, c);
                const qint64 credits = m.credits();
                const qint32 wager = Game->Wager;
                // Copied before the step because a trade can clear the selection, and the check
                // below needs the card that was selected at the time.
                const QString traded = m.state().tradeCard;
                const QString tradeMode = m.tradeMode();
                // A reference, not a copy: the buttons are read in their present state when a mode
                // is chosen.
                const auto& s = m.state();
                bool tradeStep = false;
                switch (pick(9)) {
                case 0:
                    // Reaches up to 49 above the credits, so stakes that are too high are tried
                    // along with valid ones.
                    m.wagerClick(QString::number(pick(3) == 0 ? pick(20) : pick(int(credits) + 50)),
                                 QStringLiteral("wager"));
                    break;
                case 1:
                case 2: m.deckClick(1 + pick(10)); break;
                case 3:
                case 4: {
                    // Often a card of the deck: taken out, it may be dearer than the credits.
                    const QString& d = deck[pick(10)];
                    m.selectCard(pick(2) && d != u"0" ? d : CollectionCode(1 + pick(4), 1 + pick(6)));
                    break;
                }
                case 5: {
                    // A mode button, as the screen offers it.
                    const int b = pick(3);
                    const auto& btn = b == 0 ? s.cmdDeck : b == 1 ? s.cmdBuy : s.cmdSell;
                    // setMode is called directly, past the button, so the test itself has to
                    // respect whether the button can be pressed. The index b + 1 skips "Null",
                    // which has no button.
                    if (btn.visible && btn.enabled)
                        m.setMode(modes[b + 1]);
                    break;
                }
                case 6: m.keyDown(49 + pick(3)); break;
                case 7:
                    tradeStep = true;
                    if (pick(2))
                        m.trade();
                    else
                        m.keyDown(32);
                    break;
                // Half of these press space, which may trade, and half press 2 for Buy. Both count
                // as trade steps, which permits a change of copies but does not demand one.
                default: m.keyDown(pick(2) ? 32 : 50); tradeStep = true; break;
                }
                // Copies and credits.
                qint64 expected = credits;
                int changedCells = 0;
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c) {
                        // +1 is a purchase and -1 a sale. Other differences mean that a card was
                        // doubled or lost, for instance when a move to the deck took no copy from
                        // the collection.
                        const int d = held(r, c) - before[r][c];
                        if (d == 0)
                            continue;
                        ++changedCells;
                        QVERIFY2(tradeStep && (d == 1 || d == -1), qPrintable(QStringLiteral("run %1 step %2").arg(run).arg(step)));
                        // The cell that changed must be that of the card selected before the step,
                        // and the direction must fit the mode. Buying a ps1 lowers the expected
                        // credits by 600, selling one raises them by 240.
                        QCOMPARE(CollectionCode(r, c), traded);
                        QCOMPARE(tradeMode, d == 1 ? QStringLiteral("Buy") : QStringLiteral("Sell"));
                        expected += d == 1 ? -CardScreenModel::CardPrice(r, c) : CardScreenModel::SellValue(r, c);
                    }
                QVERIFY(changedCells <= 1);
                // A wager that was -1 before the step and is set now was committed in this step,
                // so the stake comes off once. Network arcade has no wager panel, so no stake is
                // expected to be deducted there.
                if (wager == -1 && Game->Wager != -1 && mode != u"Network_Arcade")
                    expected -= Game->Wager;
                QCOMPARE(qint64(m.credits()), expected);
                QVERIFY(m.credits() >= 0);
                // The deck.
                int filled = 0;
                for (int k = 1; k <= 10; ++k) {
                    const QString face = m.state().deck[k - 1];
                    // An empty slot is empty text in the state but "0" in the deck array; the two
                    // are brought to one form before comparing.
                    QCOMPARE(face.isEmpty() ? QStringLiteral("0") : face, Game->DeckRef->Value(k));
                    filled += face.isEmpty() ? 0 : 1;
                }
                QCOMPARE(m.deckCount(), filled);
                // An equality, so it catches a Continue that stays closed with ten cards as well
                // as one that opens too early or in another mode.
                QCOMPARE(m.state().cmdContinue.enabled, m.tradeMode() == u"Deck" && filled == 10);
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c)
                        QVERIFY(Game->CardsRef->Value(r, c) >= 0);
            }
        }
    }
};

// Starts the tests with a core application and no GUI, which is enough because the model is driven
// without widgets. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestScreenModel)
#include "tst_screenmodel.moc"
