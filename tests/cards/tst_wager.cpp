// The wager panel's button through its real widgets: its rule and caption
// by game type and terms, the terms taken from the game record, Enter in
// the box and the four events.
#include "WagerKit.h"

#include <QSignalSpy>
#include <QtTest>

using namespace wagerkit;

namespace {

// Set once in initTestCase and shared by the tests. make() clears it at the end, so what a test
// reads from it was played after the panel stood ready.
SoundSpy* spy = nullptr;

} // namespace

class WagerTest : public QObject, Bench {
    Q_OBJECT

private slots:
    void initTestCase() { spy = Spy(); Prepare(); }
    void init() { ResetRecords(); }
    void cleanup() { reset(); }

    // Text typed by the player x game type x limits x credits.
    void buttonRule_data()
    {
        // Qt Test needs the streamed values to have the column's exact type. That is why the
        // numbers below are written with ll for qint64, while plain literals are taken as QString.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::addColumn<qint64>("credits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // In an arcade game 0 is refused although it lies within the limits 0 to 2000000000. The
        // same 0 is a valid wager in the campaign and network rows.
        QTest::newRow("arcade 0 never") << "Arcade" << 0ll << 2000000000ll << 100ll << "0" << false;
        QTest::newRow("arcade 00 never") << "Arcade" << 0ll << 2000000000ll << 100ll << "00" << false;
        QTest::newRow("campaign 0 in limits") << "Campaign" << 0ll << 500ll << 100ll << "0" << true;
        QTest::newRow("network 0 in limits") << "Network" << 0ll << 500ll << 100ll << "0" << true;
        // The credits are the tighter bound here: with 120 credits, 120 passes and 121 fails,
        // though both are far below the highest wager.
        QTest::newRow("arcade all credits") << "Arcade" << 0ll << 2000000000ll << 120ll << "120" << true;
        QTest::newRow("arcade one above credits") << "Arcade" << 0ll << 2000000000ll << 120ll << "121" << false;
        // Both limits are inclusive: with 50 to 200, the amounts 50 and 200 pass while 49 and 201
        // fail.
        QTest::newRow("campaign below min") << "Campaign" << 50ll << 200ll << 1000ll << "49" << false;
        QTest::newRow("campaign at min") << "Campaign" << 50ll << 200ll << 1000ll << "50" << true;
        QTest::newRow("campaign at max") << "Campaign" << 50ll << 200ll << 1000ll << "200" << true;
        QTest::newRow("campaign above max") << "Campaign" << 50ll << 200ll << 1000ll << "201" << false;
        // 151 lies inside the limits 50 to 200, yet only 150 credits are there. An amount has to
        // meet both conditions.
        QTest::newRow("campaign max above credits") << "Campaign" << 50ll << 200ll << 150ll << "151" << false;
        // 0075 is judged as 75, which lies between 50 and 200. The box keeps the zeros, since
        // buttonRule() also compares its text with what was typed.
        QTest::newRow("leading zeros count as the number") << "Campaign" << 50ll << 200ll << 1000ll << "0075"
                                                           << true;
        // A network match lets the marker into the box, but it is no amount, so the button stays
        // disabled.
        QTest::newRow("network marker") << "Network" << 0ll << 500ll << 100ll << "?" << false;
        QTest::newRow("empty") << "Arcade" << 0ll << 2000000000ll << 100ll << "" << false;
        // The largest amount that can be typed, as the box takes six digits from the player.
        QTest::newRow("six nines") << "Arcade" << 0ll << 2000000000ll << 999999ll << "999999" << true;
        QTest::newRow("deck view keeps the rule") << "Deck Config" << 0ll << 100ll << 50ll << "40" << true;
    }
    void buttonRule()
    {
        QFETCH(QString, mode);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        QFETCH(qint64, credits);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        make(QStringLiteral("Q1"), Terms(mode, lo, hi, credits));
        QLineEdit* box = w->gettxtWager();
        // From the opposite state, so the rule has to move the button.
        w->setAmountText(enabled ? QStringLiteral("") : QStringLiteral("1"));
        // The write just above has already run the rule once. Forcing the state afterwards makes
        // sure that the edits below, and not that write, produce the result.
        w->getcmdWager()->setEnabled(!enabled);
        // In the row named empty, keyClicks sends nothing, so deleting the 1 here is the edit that
        // must disable the button.
        Clear(box);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        QCOMPARE(w->getcmdWager()->Enabled(), enabled);
        // The mouse is parked off the panel, so an enabled button shows its normal colour and not
        // its hover colour.
        QCOMPARE(w->getcmdWager()->ForeColor(), enabled ? 0xFBA900u : ctlButton::DisabledColor);
    }

    // The credits in use can move under a typed amount.
    void creditsChangeJudgesAgain()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 500, 100));
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("80"));
        QVERIFY(w->getcmdWager()->Enabled());
        // 80 was fine with 100 credits but is more than 79. No key is pressed here, so setCredits
        // itself has to apply the rule and rewrite the line. At exactly 80 the button comes back.
        w->setCredits(79);
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(w->getlblCredits()->Caption(), QStringLiteral("Credits: 79"));
        w->setCredits(80);
        QVERIFY(w->getcmdWager()->Enabled());
    }

    // An edit sets the caption to wager in arcade and campaign games and to propose in a network
    // match. The two other modes listed keep whatever caption the button had.
    void captions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("arcade") << "Arcade" << "propose" << "wager";
        QTest::newRow("campaign") << "Campaign" << "propose" << "wager";
        QTest::newRow("network relabels an accept") << "Network" << "accept" << "propose";
        QTest::newRow("network from waiting") << "Network" << "(waiting)" << "propose";
        QTest::newRow("network arcade leaves it") << "Network_Arcade" << "accept" << "accept";
        QTest::newRow("deck view leaves it") << "Deck Config" << "(waiting)" << "(waiting)";
    }
    void captions()
    {
        QFETCH(QString, mode);
        QFETCH(QString, before);
        QFETCH(QString, after);
        make(QStringLiteral("Q2"), Terms(mode, 0, 1000, 1000));
        // Set after make(), directly before the edit, so that only the edit can account for a new
        // caption.
        w->getcmdWager()->setCaption(before);
        // Typed and written by the program alike.
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("5"));
        QCOMPARE(w->getcmdWager()->Caption(), after);
        // The first edit may have changed the caption, so it is put back. Otherwise the second
        // check would pass without the program's write doing anything.
        w->getcmdWager()->setCaption(before);
        w->setAmountText(QStringLiteral("300"));
        QCOMPARE(w->getcmdWager()->Caption(), after);
    }

    // The proposer's disabled panel: what the program writes into the box
    // changes neither the button's state nor its caption; enabling again
    // enables the button whatever the amount.
    void disabledBoxKeepsButton()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Network"), 0, 500, 500));
        w->setAmountText(QStringLiteral("200"));
        QVERIFY(w->getcmdWager()->Enabled());
        // The panel has to be disabled before the caption and the amounts are written. While it is
        // enabled, the network write of 100 would relabel the button to propose.
        w->EnableButtons(false);
        w->getcmdWager()->setCaption(QStringLiteral("(waiting)"));
        for (QWidget* c : std::initializer_list<QWidget*>{w->getcmdEnd(), w->getcmdWager(), w->gettxtWager(),
                                                          w->getlblCredits(), w->getlblWagerInfo()})
            QVERIFY(!c->isEnabled());
        w->setAmountText(QStringLiteral("100"));
        // The box still takes new text while disabled, and the marker is allowed because this is a
        // network match.
        w->setAmountText(QStringLiteral("?"));
        w->setCredits(0);
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("(waiting)"));
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(w->AmountText(), QStringLiteral("?"));
        // The box holds the marker and the credits are 0, both of which the rule would refuse. The
        // button is enabled all the same, because EnableButtons does not consult the rule.
        w->EnableButtons();
        for (QWidget* c : std::initializer_list<QWidget*>{w->getcmdEnd(), w->getcmdWager(), w->gettxtWager(),
                                                          w->getlblCredits(), w->getlblWagerInfo()})
            QVERIFY(c->isEnabled());
        // As the peer's offer arrives: the amount, then "accept".
        w->setCredits(500);
        // This order matters: writing the amount sets the caption to propose, so accept has to be
        // written after it or it would be lost.
        w->setAmountText(QStringLiteral("250"));
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("propose"));
        w->getcmdWager()->setCaption(QStringLiteral("accept"));
        // Rewriting the same amount in plain form is not an edit.
        QCOMPARE(w->RewritePlain(), 250);
        QCOMPARE(w->getcmdWager()->Caption(), QStringLiteral("accept"));
    }

    // Enter in the box acts as a wager click while the button is enabled,
    // plays "click" after it and leaves the button enabled; otherwise the key
    // goes on to the screen.
    void enter_data()
    {
        // The key travels as int because QFETCH needs a type that Qt Test can store. enter() turns
        // it back into Qt::Key.
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enter()
    {
        QFETCH(int, key);
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 100));
        QLineEdit* box = w->gettxtWager();
        QSignalSpy clicks(w, &ctlWager::WagerClick);
        QStringList heard;
        // Copies the sounds played up to the moment of the signal. If the copy is empty and click
        // is in the list afterwards, the sound came after the handler.
        connect(w, &ctlWager::WagerClick, this, [&] { heard = spy->played(); });
        QTest::keyClicks(box, QStringLiteral("50"));
        spy->clear();
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(heard.isEmpty());
        QCOMPARE(spy->played(), QStringList{"click"});
        // Here Enter differs from the mouse: a mouse click on the button disables it, as events()
        // checks.
        QVERIFY(w->getcmdWager()->Enabled());
        QVERIFY(host->keys.isEmpty());
        QCOMPARE(box->text(), QStringLiteral("50"));

        // Appending 0 turns 50 into 500, which is more than the 100 credits, so the button is
        // disabled for the second Enter.
        QTest::keyClicks(box, QStringLiteral("0"));
        QVERIFY(!w->getcmdWager()->Enabled());
        spy->clear();
        QTest::keyClick(box, Qt::Key(key));
        // Still 1 from the first Enter. The key raised no wager and played no sound this time, but
        // reached the host.
        QCOMPARE(clicks.count(), 1);
        QVERIFY(spy->played().isEmpty());
        QCOMPARE(host->keys, QList<int>{key});
    }

    // An Enter that reaches the box while the wager handler still runs (a
    // question open over the screen) is dropped, never a second wager.
    void enterDuringWager()
    {
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 100, 100));
        QLineEdit* box = w->gettxtWager();
        QTest::keyClicks(box, QStringLiteral("100"));
        int calls = 0;
        connect(w, &ctlWager::WagerClick, this, [&] {
            // Sends the second Enter from inside the first call only. If the box let it through,
            // calls would reach 2, and the condition keeps that from going on without end.
            if (++calls == 1)
                QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(calls, 1);
        // The inner Enter is swallowed and not passed on, so the screen does not act on it either.
        QVERIFY(host->keys.isEmpty());
        // The block lasts only while the handler runs. Once it has returned, Enter wagers again.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(calls, 2);
    }

    // Clicks on the lines and the buttons raise the four events; a disabled
    // panel raises none.
    void events()
    {
        make(QStringLiteral("Q1"), Terms(QStringLiteral("Arcade"), 0, 2000000000, 100));
        w->getlblWagerInfo()->setCaption(QStringLiteral("Highscore: 300"));
        QSignalSpy credits(w, &ctlWager::CreditsClick), end(w, &ctlWager::EndClick), wager(w, &ctlWager::WagerClick),
            info(w, &ctlWager::WagerInfoClick);
        // The order is credits, end, wager, info. Comparing all four at once also shows that a
        // click did not raise a neighbour's event.
        auto counts = [&] { return QList<qsizetype>{credits.count(), end.count(), wager.count(), info.count()}; };

        w->EnableButtons(false);
        for (QWidget* c : std::initializer_list<QWidget*>{w->getlblCredits(), w->getlblWagerInfo(), w->getcmdEnd(),
                                                          w->getcmdWager()})
            drive::click(c);
        QCOMPARE(counts(), (QList<qsizetype>{0, 0, 0, 0}));

        w->EnableButtons();
        drive::click(w->getlblCredits());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 0, 0}));
        drive::click(w->getlblWagerInfo());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 0, 1}));
        // 10 is within the 100 credits, which enables the button. With an empty box the click
        // below would raise nothing.
        w->setAmountText(QStringLiteral("10"));
        spy->clear();
        drive::click(w->getcmdWager());
        QCOMPARE(counts(), (QList<qsizetype>{1, 0, 1, 1}));
        // A click disables the button; the wager button has no sound.
        QVERIFY(!w->getcmdWager()->Enabled());
        QCOMPARE(spy->count(QStringLiteral("click")), 0);
        // The end button does have a sound, so the count moves from 0 to 1 since the last clear.
        drive::click(w->getcmdEnd());
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1}));
        QCOMPARE(spy->count(QStringLiteral("click")), 1);
        // A press on the title strip is taken there and raises nothing.
        drive::click(w->drgWTitlebar);
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1}));
        // The panel is still where make() put it, so the press did not move it either.
        QCOMPARE(w->pos(), QPoint(10, 10));
    }

    // Until the host sets terms the panel judges by the game record as it is
    // at each change (the credits holder may be re-pointed); the credits
    // line is written when the panel is laid out. Without a record the line
    // stays as designed and the button disabled.
    void termsFromGame()
    {
        {
            // Lives in its own block, so it is gone before the records below are created.
            ctlWager bare;
            QVERIFY(!bare.hasTerms());
            QCOMPARE(bare.getlblCredits()->Caption(), QStringLiteral("Credits:"));
            bare.setAmountText(QStringLiteral("5"));
            QVERIFY(!bare.getcmdWager()->Enabled());
        }
        Player = std::make_shared<clsPlayer>();
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Campaign");
        Game->MinWager = 10;
        Game->MaxWager = 300;
        // The credits sit in a shared holder, which lets the test swap the holder itself and not
        // just the number in it.
        Game->CreditsRef = std::make_shared<clsLong>(250);
        ctlWager a;
        // The constructor has already picked up the record; no call to TermsFromGame() was needed.
        QVERIFY(a.hasTerms());
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 250"));
        a.setAmountText(QStringLiteral("250"));
        QVERIFY(a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("wager"));

        // A new holder, with the old one dropped. A panel that had kept the first holder would
        // still see 250 and would enable the button for 91.
        Game->CreditsRef = std::make_shared<clsLong>(90);
        a.setAmountText(QStringLiteral("91"));
        QVERIFY(!a.getcmdWager()->Enabled());
        // 9 is below the lowest wager of 10, and 10 is the first amount that passes again.
        a.setAmountText(QStringLiteral("9"));
        QVERIFY(!a.getcmdWager()->Enabled());
        a.setAmountText(QStringLiteral("10"));
        QVERIFY(a.getcmdWager()->Enabled());
        // The button is already judged by 90 credits, but writing an amount does not touch the
        // line. Setting the style does, because it lays the panel out.
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 250"));
        a.setStyle(QStringLiteral("Q2"));
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 90"));

        Game->Mode = QStringLiteral("Network");
        // The mode is read from the record at each change too, so the marker is let in as soon as
        // the game is a network match.
        a.setAmountText(QStringLiteral("?"));
        QCOMPARE(a.AmountText(), QStringLiteral("?"));
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("propose"));

        // Terms the host sets win over the record until it follows it again.
        a.setTerms(Terms(QStringLiteral("Arcade"), 0, 1000, 1000));
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 1000"));
        // 500 is within the host's 1000 credits but far above the 90 in the record, so the enabled
        // button shows whose terms count.
        a.setAmountText(QStringLiteral("500"));
        QVERIFY(a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("wager"));
        // Drops the host's terms and rewrites the credits line. The return value tells whether
        // there is a record to follow.
        QVERIFY(a.TermsFromGame());
        QCOMPARE(a.getlblCredits()->Caption(), QStringLiteral("Credits: 90"));
        a.setAmountText(QStringLiteral("400"));
        QVERIFY(!a.getcmdWager()->Enabled());
        QCOMPARE(a.getcmdWager()->Caption(), QStringLiteral("propose"));
        Game.reset();
        // With the record gone the call reports false and the panel is left without terms, as it
        // is when built without a game.
        QVERIFY(!a.TermsFromGame());
        QVERIFY(!a.hasTerms());
    }

    // A clicked wager button disables itself; when the screen's handler
    // changed nothing (a question answered No), following the record again
    // judges it, so the same amount can be wagered without retyping.
    void clickedButtonJudgedAgain()
    {
        Player = std::make_shared<clsPlayer>();
        Game = std::make_shared<clsGame>();
        Game->Mode = QStringLiteral("Campaign");
        Game->MaxWager = 40;
        Game->CreditsRef = std::make_shared<clsLong>(40);
        make(QStringLiteral("Q2"), Terms(QStringLiteral("Campaign"), 0, 40, 40));
        // make() has set terms of its own. This puts the panel back on the record, as the handler
        // below does again.
        QVERIFY(w->TermsFromGame());
        QTest::keyClicks(w->gettxtWager(), QStringLiteral("40"));
        int clicks = 0;
        connect(w, &ctlWager::WagerClick, this, [&] {
            ++clicks;
            // The button is already disabled when the signal arrives. Judging it inside the
            // handler therefore has the last word and is not undone afterwards.
            QVERIFY(!w->getcmdWager()->Enabled());
            w->TermsFromGame();
        });
        drive::click(w->getcmdWager());
        QCOMPARE(clicks, 1);
        QVERIFY(w->getcmdWager()->Enabled());
        // Works without a new key only because 40 was judged again. A button still disabled would
        // raise no signal and clicks would stay at 1.
        drive::click(w->getcmdWager());
        QCOMPARE(clicks, 2);
    }
};

// Creates the application object before any test runs, which widgets need. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(WagerTest)
#include "tst_wager.moc"
