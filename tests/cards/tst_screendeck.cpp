// The card screen's rules without widgets, from the deck editor on: taking
// cards in and out, the shop, Continue's commits per game type, the ways out,
// and seeded random sequences that check the money after every step.
#include "ScreenModelKit.h"

#include "data/CardCode.h"
#include "data/Helpers.h"
#include "platform/Random.h"

#include <QtTest>
#include <random>

using namespace modelkit;
using L = QStringList;

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. The class has no fields: what one step leaves for the next
// lies in the globals Game, Player, WorkCredits and WorkDeck and in the model, so each test sets
// up its own game before it opens a screen.
class TestScreenDeck : public QObject {
    Q_OBJECT
private slots:
    // Called by Qt Test after each test function and after each data row, also when a check has
    // failed.
    void cleanup() { Clear(); }

    // Taking a card out of the deck in Buy mode does not make a card the
    // credits cannot pay for buyable.
    void buyAfterDeckOut()
    {
        // The 100 credits exactly meet the price of ps6, while ps1 costs 600, so in Buy mode one
        // cell must show and the other must not.
        auto&& [v, m] = Visit(QStringLiteral("Deck Config"), 100, kFive);
        Open(m);
        // 50 is the code of the key "2", which opens Buy mode. Further down, 32 is the space bar
        // for a trade and 13 is Enter for Continue.
        QVERIFY(m.keyDown(50));
        // The grid counts from 0 and the collection from 1: grid[0][5] is the cell that Value(1,
        // 6) reads.
        QVERIFY(m.state().grid[0][5].visible); // ps6, 100
        QVERIFY(!m.state().grid[0][0].visible);
        m.deckClick(1); // "ps1" out
        // CardsRef counts only the copies outside the deck. It held no ps1 while both lay in the
        // deck, and the one taken out makes it 1.
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 1);
        QVERIFY(!m.state().grid[0][0].visible);
        // The refusal already comes at the selection: tradeCard stays empty, so neither the space
        // bar nor trade() has anything to act on.
        m.selectCard(QStringLiteral("ps1"));
        QVERIFY(m.state().tradeCard.isEmpty());
        QVERIFY(!m.keyDown(32));
        m.trade();
        QCOMPARE(m.credits(), 100);
        // Back to a whole deck, and Continue books the credits unchanged.
        m.cmdDeck_Click();
        // In Deck mode selecting a card moves a copy from the collection into the deck. This fills
        // the slot emptied above, and Continue needs all ten.
        m.selectCard(QStringLiteral("ps1"));
        QCOMPARE(m.deckCount(), 10);
        m.continueClick();
        QCOMPARE(Player->Credits->Value, 100);
        QCOMPARE(v.opened, L {"frmCampaign"});
    }

    void buyAndSell()
    {
        // 650 is the stake of 50 plus the 600 for one ps1, so the purchase lands exactly on zero
        // and tests the edge of what can be paid.
        auto&& [v, m] = Visit(QStringLiteral("Campaign"), 650, kFive);
        // One fl5 outside the deck gives the Sell part below something that can be sold.
        Player->Cards->setValue(3, 5, 1);
        Open(m);
        QVERIFY(m.wagerClick(QStringLiteral("50"), QStringLiteral("wager")));
        m.cmdBuy_Click();
        QCOMPARE(m.state().amountHeader, QStringLiteral("# Owned:"));
        m.selectCard(QStringLiteral("ps1"));
        QCOMPARE(m.state().cost, QStringLiteral("600"));
        // Both copies lie in the deck and none in the collection, so the amount must include the
        // deck's cards.
        QCOMPARE(m.state().amount, QStringLiteral("2"));
        m.trade();
        QCOMPARE(m.credits(), 0);
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 1);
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
        // The only fl5 is gone and the deck holds none, so its cell disappears. A card that is
        // still in the deck keeps a greyed cell instead, as ps2 does next.
        QVERIFY(!m.state().grid[2][4].visible);
        // Every copy of ps2 lies in the deck: greyed, not for sale; out of
        // the deck it sells.
        QVERIFY(m.state().grid[0][1].visible && !m.state().grid[0][1].enabled);
        m.selectCard(QStringLiteral("ps2"));
        QVERIFY(m.state().tradeCard.isEmpty());
        m.deckClick(3);
        QVERIFY(m.state().grid[0][1].enabled);
        m.selectCard(QStringLiteral("ps2"));
        // Still 2 after the deck click: one copy in the deck and one now outside it. Only the
        // second can be sold, for 200, which takes 252 to 452.
        QCOMPARE(m.state().amount, QStringLiteral("2"));
        m.trade();
        QCOMPARE(m.credits(), 452);
        // Back in Deck mode Continue waits for the tenth card.
        m.cmdDeck_Click();
        QVERIFY(!m.state().cmdContinue.enabled && !m.state().cmdBuy.enabled);
        // The ps1 bought earlier is the loose copy that fills the slot left by the sold ps2. With
        // ten cards again, both Continue and Buy open.
        m.selectCard(QStringLiteral("ps1"));
        QVERIFY(m.state().cmdContinue.enabled && m.state().cmdBuy.enabled);
        QCOMPARE(v.sounds.last(), QStringLiteral("draw"));
    }

    void ownedCount()
    {
        NewGame(QStringLiteral("Deck Config"), 0);
        // Two ps4 in the deck and three in the collection make 5. Taking slot 2 out turns that
        // into one and four, so the sum must not move.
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

    void lastCopyGreyed()
    {
        NewGame(QStringLiteral("Deck Config"), 0);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(2, 2, 1);
        CardScreenModel m;
        Open(m);
        // A full deck has no room, so the last slot is emptied before ms2 can go in.
        m.deckClick(10);
        m.selectCard(QStringLiteral("ms2"));
        // Reads the state anew at each call, so the checks after every mode change see the current
        // cell and not an earlier copy.
        const auto ms2 = [&] { return m.state().grid[1][1]; };
        // The pick used up the only loose ms2. Its cell stays visible but greyed, in Sell mode
        // too, and goes only when Deck mode is entered again.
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
        // Four codes survive: ps1 twice, s299 and fl2, in slots 6, 7, 9 and 10. They keep their
        // places; the skipped slots are set to "0" and not closed up.
        SetDeck(*Game->DeckRef, {"no5", "fm3", "ps9", "ms-3", "s699", "ps1", "ps1", "0", "s299", "fl2"});
        CardScreenModel m;
        Open(m);
        QCOMPARE(m.deckCount(), 4);
        // The arcade collection starts at ten copies of a card, less those in the deck: two ps1
        // leave 8, one s299 and one fl2 leave 9 each. The skipped fm3 takes nothing, so cell (3,
        // 3) keeps its 10.
        QCOMPARE(int(Game->CardsRef->Value(1, 1)), 8);
        QCOMPARE(int(Game->CardsRef->Value(3, 3)), 10);
        QCOMPARE(int(Game->CardsRef->Value(4, 2)), 9);
        QCOMPARE(int(Game->CardsRef->Value(3, 2)), 9);
        for (int k : {1, 2, 3, 4, 5, 8})
            QCOMPARE(Game->DeckRef->Value(k), QStringLiteral("0"));
        m.wagerClick(QStringLiteral("10"), QStringLiteral("wager"));
        // A stake alone does not open Continue: the deck has four cards.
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
            // The inner block ends this model before the next one opens, as when the screen is
            // loaded again. What carries over must therefore come through the globals.
            CardScreenModel m(&v);
            Open(m);
            m.wagerClick(QStringLiteral("30"), QStringLiteral("wager"));
            m.deckClick(4);
            m.quitClick();
            QCOMPARE(v.questions, L {"Ostravel: Forfeit Match | Are you sure you wish to forfeit this match?"});
            QCOMPARE(v.reloads, 1);
            QCOMPARE(v.sounds.last(), QStringLiteral("losematch"));
        }
        RecordingView w;
        CardScreenModel m(&w);
        Open(m);
        QCOMPARE(m.deckCount(), 9);
        // The forfeited stake is lost: 100 less 30. The deck also comes back as it was left, with
        // slot 4 empty.
        QCOMPARE(m.credits(), 70);
        // Ten copies less the one ps2 still in the deck. Had the removed card been counted as
        // well, this would read 8.
        QCOMPARE(int(Game->CardsRef->Value(1, 2)), 9);
        // Staking all 70 is allowed; the limit is the credits themselves, not one below them.
        QVERIFY(m.wagerClick(QStringLiteral("70"), QStringLiteral("wager")));
        // The key and the direct call are tried separately, because each must refuse a deck of
        // nine by itself.
        QVERIFY(!m.keyDown(13));
        m.continueClick();
        QVERIFY(w.opened.isEmpty());
        m.selectCard(QStringLiteral("ps6"));
        QVERIFY(m.keyDown(13));
        QCOMPARE(w.opened, L {"frmGame"});
        for (int i = 1; i <= 4; ++i)
            QVERIFY(Game->SideDeck->Value(i) != u"0");
    }

    void saturation()
    {
        NewGame(QStringLiteral("Deck Config"), 2000);
        SetDeck(*Game->DeckRef, kFive);
        // 32767 is the largest value a qint16 holds. One more copy would not fit, so a purchase
        // has to be refused before any credits are taken.
        Player->Cards->setValue(1, 6, 32767);
        Player->Cards->setValue(1, 1, 32767);
        CardScreenModel m;
        Open(m);
        m.cmdBuy_Click();
        m.selectCard(QStringLiteral("ps6"));
        m.trade();
        QCOMPARE(int(Game->CardsRef->Value(1, 6)), 32767);
        QCOMPARE(m.credits(), 2000);
        // Taking a card out adds a copy to the collection, so it meets the same limit. The click
        // must leave the slot filled, or the card would be lost.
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
        // 1999999000 + 1750 = 2000000750 is refused whole: neither the credits nor the copy
        // changes, and nothing is cut down to fit. The ps6 after it brings 40 and still goes
        // through.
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
        auto&& [v, m] = Visit(mode, 1000);
        Game->MaxWager = 1000;
        Game->OppName = QStringLiteral("Lucky Brannet");
        SetDeck(*Game->DeckRef, kFive);
        // The profile's arcade deck starts equal to the deck before the edit, so the later
        // comparison with the edited deck fails if Continue does not store it.
        Player->ArcadeDeck->CopyArray(*Game->DeckRef);
        // One loose ms1 in both collections, because the campaign and network games read different
        // ones. The arcade types pick fl4 instead and need no such copy.
        Player->Cards->setValue(2, 1, 1);
        Player->Cards_MP->setValue(2, 1, 1);
        const qint32 campaignBefore = Player->Credits->Value;
        const qint32 netBefore = Player->Credits_MP->Value;
        Open(m);
        if (m.state().wagerVisible)
            QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("wager")));
        m.deckClick(1);
        if (mode == u"Arcade" || mode == u"Network_Arcade")
            m.selectCard(QStringLiteral("fl4"));
        else
            m.selectCard(QStringLiteral("ms1"));
        // Taken before Continue, which may point DeckRef at another deck; in Arcade it ends up at
        // the profile's ArcadeDeck.
        const clsDeckArray edited = *Game->DeckRef;
        // Committing a stake can write the file too, so only the difference shows that Continue
        // itself writes exactly once.
        const int savesBefore = v.saves;
        m.continueClick();
        QVERIFY(!m.state().titlebarEnabled);
        QCOMPARE(v.saves, savesBefore + 1);
        QTEST(v.opened.join(u','), "next");
        const bool profile = mode == u"Campaign" || mode == u"Deck Config";
        if (mode == u"Arcade") {
            QCOMPARE(*Player->ArcadeDeck, edited);
            // Compares pointers, not contents: the match must go on with the profile's own deck
            // object, while the credits stay in WorkCredits.
            QCOMPARE(Game->DeckRef, Player->ArcadeDeck);
            QCOMPARE(Game->CreditsRef, WorkCredits);
            QCOMPARE(WorkCredits->Value, 900);
        } else if (profile) {
            // 1000 less the stake of 100 in Campaign. Deck Config takes no stake and keeps 1000.
            QCOMPARE(Player->Credits->Value, mode == u"Campaign" ? 900 : 1000);
            QCOMPARE(*Player->Deck, edited);
            // The swap seen from the collection: ms1 went into the deck, leaving 0, and the ps1
            // from slot 1 came back, making 1.
            QCOMPARE(int(Player->Cards->Value(2, 1)), 0);
            QCOMPARE(int(Player->Cards->Value(1, 1)), 1);
            QCOMPARE(Game->CreditsRef, Player->Credits);
            QCOMPARE(Game->CardsRef, Player->Cards);
        } else if (mode == u"Network") {
            QCOMPARE(Player->Credits_MP->Value, 900);
            QCOMPARE(*Player->Deck_MP, edited);
            QCOMPARE(Game->DeckRef, Player->Deck_MP);
        } else {
            // A network arcade game leaves the profile's network credits alone and plays on with
            // the working deck.
            QCOMPARE(Player->Credits_MP->Value, netBefore);
            QCOMPARE(Game->DeckRef, WorkDeck);
        }
        if (!profile)
            QCOMPARE(Player->Credits->Value, campaignBefore);
        if (mode == u"Deck Config") {
            // Deck Config leads back to the campaign screen and not into a match, so no hands are
            // dealt.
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
        auto&& [v, m] = Visit(mode, 500);
        // Lies below the 500 credits of the arcade row without a wager and tells the two ways out
        // apart: ending there raises the best to 500, a forfeit leaves 200.
        Player->Arcade_Best = 200;
        SetDeck(*Game->DeckRef, kFive);
        v.answers = {yes};
        Open(m);
        if (commit)
            QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("wager")));
        // These types have the shop. A purchase of 100 before leaving shows whether unfinished
        // work reaches the profile.
        if (mode != u"Arcade" && mode != u"Network_Arcade") {
            m.cmdBuy_Click();
            m.selectCard(QStringLiteral("ps6"));
            m.trade();
        }
        m.quitClick();
        // QTEST compares with the named column of the current row.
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
        // Adding the hash of the mode gives each row its own sequence rather than the same one
        // five times.
        std::mt19937 rng(20261219u + qHash(mode));
        // Gives 0 to n - 1, and n must be above zero. The plain remainder is used on the
        // generator's output, as the standard distributions may differ between libraries.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QString modes[] = {"Null", "Deck", "Buy", "Sell"};
        for (int run = 0; run < 60; ++run) {
            // About a third of the runs start below 150 credits, where most refusals for lack of
            // money happen; the rest start anywhere up to 5999.
            const qint32 start = pick(3) == 0 ? pick(150) : pick(6000);
            NewGame(mode, start);
            Game->MaxWager = 5000;
            L deck;
            for (int k = 0; k < 10; ++k)
                deck << (pick(8) == 0 ? QStringLiteral("0") : CollectionCode(1 + pick(4), 1 + pick(5)));
            SetDeck(*Game->DeckRef, deck);
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 6; ++c)
                    Player->Cards->setValue(r, c, qint16(pick(3) == 0 ? pick(3) : 0));
            // Cell (4, 6) has no card, so the random fill must not leave copies there.
            Player->Cards->setValue(4, 6, 0);
            Player->Cards_MP->CopyArray(*Player->Cards);
            RecordingView v;
            CardScreenModel m(&v);
            Open(m);
            for (int step = 0; step < 120; ++step) {
                // One row and one column more than needed, so that the indexes match the
                // collection's, which start at 1.
                int before[5][7] = {};
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c)
                        before[r][c] = held(r, c);
                // Held in 64 bits, as is the expected sum, so the test's own arithmetic cannot
                // overflow.
                const qint64 credits = m.credits();
                const qint32 wager = Game->Wager;
                // Copied before the step, because a trade can clear the selection and the check
                // below needs to know which card it was.
                const QString traded = m.state().tradeCard;
                const QString tradeMode = m.tradeMode();
                const auto& s = m.state();
                bool tradeStep = false;
                switch (pick(9)) {
                // The amount runs up to 49 beyond the credits, so stakes that cannot be paid are
                // tried as well. The added 50 also keeps the range above zero when the credits are
                // 0.
                case 0:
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
                    // The handler is called only through a button that is visible and enabled. The
                    // index b + 1 skips "Null", which is no button's mode.
                    const auto& btn = b == 0 ? s.cmdDeck : b == 1 ? s.cmdBuy : s.cmdSell;
                    if (btn.visible && btn.enabled)
                        m.setMode(modes[b + 1]);
                    break;
                }
                // 49 to 51 are the keys "1" to "3". Unlike the buttons, they are pressed whether
                // or not the mode is open, so the model has to refuse by itself.
                case 6: m.keyDown(49 + pick(3)); break;
                case 7:
                    tradeStep = true;
                    if (pick(2))
                        m.trade();
                    else
                        m.keyDown(32);
                    break;
                // Either the space bar or the key "2". Marking both as a trade step only permits a
                // change of copies; it does not demand one, since a trade may be refused.
                default: m.keyDown(pick(2) ? 32 : 50); tradeStep = true; break;
                }
                // Copies and credits.
                qint64 expected = credits;
                int changedCells = 0;
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c) {
                        // Moving a card between deck and collection must give 0 here, so held has
                        // to count both places. Any other difference means a purchase or a sale.
                        const int d = held(r, c) - before[r][c];
                        if (d == 0)
                            continue;
                        ++changedCells;
                        QVERIFY2(tradeStep && (d == 1 || d == -1), qPrintable(QStringLiteral("run %1 step %2").arg(run).arg(step)));
                        QCOMPARE(CollectionCode(r, c), traded);
                        QCOMPARE(tradeMode, d == 1 ? QStringLiteral("Buy") : QStringLiteral("Sell"));
                        // Buying a ps6 lowers the expected credits by 100, selling one raises them
                        // by 40.
                        expected += d == 1 ? -CardScreenModel::CardPrice(r, c) : CardScreenModel::SellValue(r, c);
                    }
                QVERIFY(changedCells <= 1);
                // A wager of -1 means no stake yet, so the stake is taken off only in the step
                // that commits it. In Network_Arcade it does not come out of these credits.
                if (wager == -1 && Game->Wager != -1 && mode != u"Network_Arcade")
                    expected -= Game->Wager;
                QCOMPARE(qint64(m.credits()), expected);
                QVERIFY(m.credits() >= 0);
                // The deck.
                int filled = 0;
                for (int k = 1; k <= 10; ++k) {
                    const QString face = m.state().deck[k - 1];
                    // The screen shows an empty slot as an empty text, the deck stores it as "0";
                    // they are brought to one form before comparing.
                    QCOMPARE(face.isEmpty() ? QStringLiteral("0") : face, Game->DeckRef->Value(k));
                    filled += face.isEmpty() ? 0 : 1;
                }
                QCOMPARE(m.deckCount(), filled);
                // Checked in both directions: Continue must be open when the two conditions hold,
                // and closed as soon as one fails.
                QCOMPARE(m.state().cmdContinue.enabled, m.tradeMode() == u"Deck" && filled == 10);
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 6; ++c)
                        QVERIFY(Game->CardsRef->Value(r, c) >= 0);
            }
        }
    }
};

// Starts without a GUI application, which is enough because the model needs no widgets. The moc
// include after it is required since the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestScreenDeck)
#include "tst_screendeck.moc"
