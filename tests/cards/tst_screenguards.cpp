// The card screen's guards, each on its own: a handler does nothing while
// another one's question is open; a trade checks the price and the copies
// again when it happens; Buy and Sell open at activation only with a whole
// deck; the copies a flip card set to plus stands for; credits above the
// cap; the network stake in the profile from its commit.
#include "ScreenModelKit.h"

#include "data/Booking.h"
#include "data/Helpers.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace modelkit;
using L = QStringList;

namespace {

// What a handler could change on the screen.
struct Snapshot {
    QString tradeMode, tradeCard;
    qint32 credits = 0;
    int deckCount = 0;
    std::array<QString, 10> deck {};
    qint16 ps6 = 0;
    QStringList opened, sounds;
    int questions = 0;
};

Snapshot Take(const CardScreenModel& m, const RecordingView& v)
{
    Snapshot s;
    s.tradeMode = m.tradeMode();
    s.tradeCard = m.state().tradeCard;
    s.credits = m.credits();
    s.deckCount = m.deckCount();
    s.deck = m.state().deck;
    s.ps6 = Game->CardsRef->Value(1, 6);
    s.opened = v.opened;
    s.sounds = v.sounds;
    s.questions = int(v.questions.size());
    return s;
}

} // namespace

class TestScreenGuards : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        CardScreenModel::SetNet(nullptr);
        Game.reset();
        Player.reset();
    }

    // While the forfeit question is open, every handler that would act in
    // the deck phase does nothing; answered No, the screen is as it was.
    void busyHandlers_data()
    {
        QTest::addColumn<QString>("before"); // "deck": ten cards, Deck mode; "buy": ps6 selected in Buy mode
        QTest::addColumn<QString>("action");
        QTest::newRow("Continue") << "deck" << "continue";
        QTest::newRow("quit") << "deck" << "quit";
        QTest::newRow("trade") << "buy" << "trade";
        QTest::newRow("keys") << "deck" << "key 2";
        QTest::newRow("deck click") << "deck" << "deck";
        QTest::newRow("card select") << "buy" << "select";
    }
    void busyHandlers()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        NewGame(QStringLiteral("Campaign"), 1000);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(1, 6, 1);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("wager")));
        if (before == u"buy") {
            m.cmdBuy_Click();
            m.selectCard(QStringLiteral("ps5"));
            QCOMPARE(m.state().tradeCard, QStringLiteral("ps5"));
        }
        const Snapshot was = Take(m, v);
        v.answers = {false};
        bool ran = false;
        v.duringBox = [&] {
            if (ran) // a question asked from inside: answered, not nested again
                return;
            ran = true;
            if (action == u"continue")
                m.continueClick();
            else if (action == u"quit")
                m.quitClick();
            else if (action == u"trade")
                m.trade();
            else if (action == u"key 2")
                QVERIFY(!m.keyDown(50));
            else if (action == u"deck")
                m.deckClick(1);
            else if (action == u"select")
                m.selectCard(QStringLiteral("ps6"));
        };
        m.quitClick();
        v.duringBox = nullptr;
        QCOMPARE(v.questions.size(), 1);
        Snapshot now = Take(m, v);
        now.questions -= 1; // the forfeit question itself
        QCOMPARE(now.tradeMode, was.tradeMode);
        QCOMPARE(now.tradeCard, was.tradeCard);
        QCOMPARE(now.credits, was.credits);
        QCOMPARE(now.deck, was.deck);
        QCOMPARE(now.ps6, was.ps6);
        QCOMPARE(now.opened, was.opened);
        QCOMPARE(now.sounds, was.sounds);
        QCOMPARE(now.questions, was.questions);
        QVERIFY(!m.finished());
        QCOMPARE(Game->Wager, 100);
        // And the screen still works.
        if (before == u"buy")
            m.trade();
        else
            QVERIFY(m.keyDown(13));
        QVERIFY(before == u"buy" ? m.credits() == was.credits - 200 : v.opened == L {"frmGame"});
    }

    // The selection was right when made; by the press the credits or the
    // copies are gone. Each re-check holds on its own.
    void tradeChecksAgain_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("price within the credits") << "Buy";
        QTest::newRow("a copy outside the deck") << "Sell";
    }
    void tradeChecksAgain()
    {
        QFETCH(QString, mode);
        NewGame(QStringLiteral("Deck Config"), 700);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(1, 1, 1);
        CardScreenModel m;
        Open(m);
        m.setMode(mode);
        m.selectCard(QStringLiteral("ps1"));
        QCOMPARE(m.state().tradeCard, QStringLiteral("ps1"));
        if (mode == u"Buy")
            Game->CreditsRef->Value = 599; // ps1 costs 600
        else
            Game->CardsRef->setValue(1, 1, 0);
        const qint32 credits = m.credits();
        const qint16 count = Game->CardsRef->Value(1, 1);
        m.trade();
        QCOMPARE(m.credits(), credits);
        QCOMPARE(Game->CardsRef->Value(1, 1), count);
        QVERIFY(m.state().tradeCard.isEmpty());
    }

    // Deck Config opens with Buy and Sell only when the deck is whole.
    void shopAtActivationNeedsTenCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::newRow("ten") << 10;
        QTest::newRow("nine") << 9;
    }
    void shopAtActivationNeedsTenCards()
    {
        QFETCH(int, cards);
        NewGame(QStringLiteral("Deck Config"), 500);
        SetDeck(*Game->DeckRef, kFive.mid(0, cards));
        CardScreenModel m;
        Open(m);
        QCOMPARE(m.deckCount(), cards);
        const auto& s = m.state();
        QVERIFY(s.cmdBuy.visible && s.cmdSell.visible);
        QCOMPARE(s.cmdBuy.enabled, cards == 10);
        QCOMPARE(s.cmdSell.enabled, cards == 10);
        QCOMPARE(s.cmdContinue.enabled, cards == 10);
        QCOMPARE(m.keyDown(50), cards == 10);
    }

    // A deck may hold a flip card set to plus ("fp3"): "# Owned" and
    // "# Left" count it as a copy of the flip card of its cell.
    void flipSetToPlusCounts_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("# Owned") << "Buy";
        QTest::newRow("# Left") << "Sell";
    }
    void flipSetToPlusCounts()
    {
        QFETCH(QString, mode);
        NewGame(QStringLiteral("Deck Config"), 5000);
        SetDeck(*Game->DeckRef, {"fp3", "fl3", "fp3", "ps2", "ps3", "ps3", "ps4", "ps4", "ps5", "ps5"});
        Player->Cards->setValue(3, 3, 2);
        CardScreenModel m;
        Open(m);
        m.setMode(mode);
        m.selectCard(QStringLiteral("fl3"));
        QCOMPARE(m.state().amountHeader, mode == u"Buy" ? QStringLiteral("# Owned:") : QStringLiteral("# Left:"));
        QCOMPARE(m.state().amount, QStringLiteral("5"));
    }

    // Credits above the cap (a player file may hold them) lose exactly
    // what a stake or a price takes; a sale, which would add, is refused.
    void creditsAboveTheCap()
    {
        NewGame(QStringLiteral("Campaign"), 2100000000);
        SetDeck(*Game->DeckRef, kFive);
        Player->Cards->setValue(1, 6, 1);
        CardScreenModel m;
        Open(m);
        QVERIFY(m.wagerClick(QStringLiteral("1"), QStringLiteral("wager")));
        QCOMPARE(m.credits(), 2099999999);
        m.cmdBuy_Click();
        m.selectCard(QStringLiteral("ps6"));
        m.trade();
        QCOMPARE(m.credits(), 2099999899);
        QCOMPARE(int(Game->CardsRef->Value(1, 6)), 2);
        m.cmdSell_Click();
        m.selectCard(QStringLiteral("ps6"));
        m.trade();
        QCOMPARE(m.credits(), 2099999899);
        QCOMPARE(int(Game->CardsRef->Value(1, 6)), 2);
        m.cmdDeck_Click();
        m.continueClick();
        QCOMPARE(Player->Credits->Value, 2099999899);
    }

    // A network stake leaves the profile at the commit, so the booking of
    // any way out settles against the profile; Continue carries the working
    // credits.
    void networkStakeInTheProfile_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("credits");   // the profile's network credits at the end
        QTest::addColumn<int>("disconnects");
        QTest::addColumn<int>("losses");
        QTest::addColumn<int>("wins");
        QTest::newRow("left: loss booked") << "loss" << 200 << 0 << 1 << 0;
        QTest::newRow("peer quit: win booked") << "win" << 410 << 0 << 0 << 1;
        QTest::newRow("link lost") << "disconnect" << 250 << 1 << 0 << 0;
        QTest::newRow("Continue after a purchase") << "continue" << 100 << 1 << 0 << 0;
    }
    void networkStakeInTheProfile()
    {
        QFETCH(QString, after);
        NewGame(QStringLiteral("Network"), 300);
        QTemporaryDir dir; // the bookings write the file
        Player->FileName = dir.filePath(QStringLiteral("tester.vnt"));
        Game->LossesRef = Player->Losses_MP;
        Game->WinsRef = Player->Wins_MP;
        SetDeck(*Game->DeckRef, kFive);
        RecordingView v;
        CardScreenModel m(&v);
        Open(m);
        QVERIFY(m.wagerClick(QStringLiteral("100"), QStringLiteral("accept")));
        QCOMPARE(v.saves, 1);
        QCOMPARE(Player->Credits_MP->Value, 200); // written with the provisional disconnect
        QCOMPARE(int(Player->Disconnects), 1);
        m.cmdBuy_Click();
        m.selectCard(QStringLiteral("ps1")); // 600: beyond the 200 left
        m.selectCard(QStringLiteral("ps2")); // 500: as well
        m.selectCard(QStringLiteral("ps6"));
        m.trade();
        QCOMPARE(m.credits(), 100);
        if (after == u"loss") {
            SaveLoss();
        } else if (after == u"win") {
            SaveWin();
        } else if (after == u"disconnect") {
            SaveDisconnect();
        } else {
            m.cmdDeck_Click();
            m.continueClick();
            QCOMPARE(v.opened, L {"frmGame"});
            QCOMPARE(Game->CreditsRef, Player->Credits_MP);
            QCOMPARE(int(Player->Cards_MP->Value(1, 6)), 1);
        }
        QTEST(int(Player->Credits_MP->Value), "credits");
        QTEST(int(Player->Disconnects), "disconnects");
        QTEST(int(Player->Losses_MP->Value), "losses");
        QTEST(int(Player->Wins_MP->Value), "wins");
        QCOMPARE(Game->Wager, after == u"continue" ? 100 : -1);
    }
};

QTEST_GUILESS_MAIN(TestScreenGuards)
#include "tst_screenguards.moc"
