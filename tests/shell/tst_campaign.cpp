// The campaign ladder, opened from the menu of a prepared player file: which
// tiles show, take clicks and in which layout; choosing an opponent and the
// deck view; hover and press; the return after a booked match; bankruptcy;
// the quit box; and the opponent tile on its own.
#include "ProfileKit.h"
#include "ShellKit.h"
#include "ui/MouseDrive.h"
#include "ui/SoundSpy.h"

#include "data/Booking.h"
#include "data/clsGame.h"
#include "shell/CampaignLadder.h"
#include "shell/Portraits.h"
#include "shell/ctlOpponent.h"
#include "shell/frmCampaign.h"
#include "shell/frmMenu.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>
#include <array>

namespace {

// Describes the player a test starts with; Fill writes it into the player record before the menu
// opens. The defaults are a campaign without wins and 100 credits, so Ladder() is a newcomer.
// Assigning a short list to wins sets the rest to zero: {10, 10} leaves the last four at 0.
struct Ladder {
    // Index i here is also the index of the tile: tiles() compares wins[i] with what tile i shows,
    // so the order must stay in step with the tiles.
    std::array<qint16, 6> wins {}; // Brannet, Ferrano, Vel'ith, Thrumbo, Teso, V5-D8
    qint32 credits = 100;
    // With credits at 0 this decides between a usable ladder and the bankruptcy notice.
    bool spareCard = false;
    qint16 portrait = 7;
};

// Wins and Losses are fixed at 12 and 5 and have no relation to the campaign wins. tiles() and
// tenthWinPlaysLevelUpOnReturn() compare against these numbers, so a change here must be carried
// over there.
void Fill(clsPlayer& p, const Ladder& l)
{
    p.Brannet_Wins->Value = l.wins[0];
    p.Ferrano_Wins->Value = l.wins[1];
    p.Velith_Wins->Value = l.wins[2];
    p.Thrumbo_Wins->Value = l.wins[3];
    p.Teso_Wins->Value = l.wins[4];
    p.V5D8_Wins->Value = l.wins[5];
    p.Credits->Value = l.credits;
    p.Wins->Value = 12;
    p.Losses->Value = 5;
    p.Portrait = l.portrait;
    if (l.spareCard)
        p.Cards->setValue(1, 2, 1);
}

// Stands in for the card screen: remembers the game record it was opened on.
class FakeCards : public QWidget {
    Q_OBJECT
public:
    // Counted rather than flagged, so that chooseOpponent() notices a second activation as well as
    // a missing one.
    int activations = 0;
    QString mode;
public slots:
    // The tests don't call this themselves; a count of 1 therefore shows that opening the screen
    // from the ladder led here.
    void activate()
    {
        ++activations;
        // The mode is copied at the moment of activation, which shows that the ladder had set it
        // before the card screen came up. Without a game record it stays empty instead of reading
        // through a null pointer.
        mode = Game ? Game->Mode : QString();
    }
};

// Turns null by itself once the widget is destroyed. The tests read a null pointer as "no card
// screen was opened".
QPointer<FakeCards> g_cards;

// Puts the fake under the name "frmCards", so the ladder opens it without knowing the difference.
// init() does this before each test function or data row, after the session has started.
void RegisterFakeCards()
{
    platform::Screens::registerFactory(QStringLiteral("frmCards"), [] {
        g_cards = new FakeCards;
        return g_cards.data();
    });
}


using Mask = std::array<bool, campaign::TileCount>;
// Builds a mask from tile numbers: M({0, 2}) is true at 0 and 2 and false elsewhere. The numbers
// aren't checked, so they must lie below TileCount.
Mask M(std::initializer_list<int> on)
{
    // The braces set the whole array to false; without them the tiles not listed would hold
    // indeterminate values.
    Mask m {};
    for (int i : on)
        m[std::size_t(i)] = true;
    return m;
}

} // namespace

// QTest needs both types registered to carry them in data columns, and the macro has to stand
// outside the unnamed namespace. Mask is an alias because the comma in its array type would split
// the macro's argument.
Q_DECLARE_METATYPE(Ladder)
Q_DECLARE_METATYPE(Mask)

class TestCampaign : public QObject, public kit::Fixture {
    Q_OBJECT
    std::unique_ptr<SoundSpy> sounds;

    // The ladder as the player reaches it: the menu, then its campaign path
    // (key 2 works also while the campaign is lost).
    frmCampaign* openLadder(const Ladder& l)
    {
        // A stage that fails returns null, so the callers verify the pointer before they use it.
        if (!kit::UseProfile(inst->players, [&](clsPlayer& p) { Fill(p, l); }))
            return nullptr;
        frmMenu* m = kit::OpenMenu();
        if (!m)
            return nullptr;
        QTest::keyClick(m, Qt::Key_2);
        // Held in a QPointer because settling runs the event loop, in which the ladder may close
        // and be deleted; the function then returns null and not a dangling pointer.
        QPointer<frmCampaign> c = platform::Screens::find<frmCampaign>(QStringLiteral("frmCampaign"));
        kit::Settle();
        // A bankrupt player's ladder closes again at once.
        if (c && !platform::Screens::isUnloaded(c) && !QTest::qWaitForWindowExposed(c))
            return nullptr;
        // The result may be null or already unloaded when the player is bankrupt; bankruptcy()
        // counts on getting that far without a failure.
        return c;
    }

private slots:
    void initTestCase()
    {
        SetProgramEndHandler([] {});
        sounds = std::make_unique<SoundSpy>();
    }
    void init()
    {
        QVERIFY(startSession());
        // A fresh spy for each run. The new one is built before the assignment releases the old
        // one, so for a moment both exist.
        sounds = std::make_unique<SoundSpy>();
        appfiles::SetAppPath(inst->app);
        QVERIFY(sounds->ready());
        RegisterFakeCards();
        // Drops whatever the preparation has played, so that a test counts from zero.
        sounds->clear();
    }
    void cleanup() { endSession(); }

    // Rows for tiles(). The same l runs through the rows and is copied into each, so a field that
    // isn't assigned again keeps its value from the row above. Credits stay 100 up to "Vel'ith at
    // 99 credits", for instance.
    void tiles_data()
    {
        QTest::addColumn<Ladder>("ladder");
        QTest::addColumn<Mask>("shown");
        QTest::addColumn<Mask>("clickable");
        QTest::addColumn<bool>("victory");
        Ladder l;
        QTest::newRow("new campaign") << l << M({0}) << M({0}) << false;
        // A one-element list puts Brannet at 9 and resets the other five counters.
        l.wins = {9};
        QTest::newRow("nine wins keep Ferrano hidden") << l << M({0}) << M({0}) << false;
        l.wins = {10};
        QTest::newRow("the tenth opens Ferrano") << l << M({0, 1}) << M({0, 1}) << false;
        l.wins = {10, 10};
        // One credit below Vel'ith's minimum wager of 100: his tile is earned by the wins and
        // shows, but is grey.
        l.credits = 99;
        QTest::newRow("Vel'ith at 99 credits") << l << M({0, 1, 2}) << M({0, 1}) << false;
        l.credits = 100;
        QTest::newRow("Vel'ith at 100 credits") << l << M({0, 1, 2}) << M({0, 1, 2}) << false;
        l.wins = {10, 10, 10, 10};
        // Teso Mirran's minimum is 750, so 749 leaves him grey while Thrumbo, at 350, can still be
        // chosen.
        l.credits = 749;
        QTest::newRow("Teso Mirran at 749") << l << M({0, 1, 2, 3, 4}) << M({0, 1, 2, 3}) << false;
        l.credits = 750;
        QTest::newRow("Teso Mirran at 750") << l << M({0, 1, 2, 3, 4}) << M({0, 1, 2, 3, 4}) << false;
        l.wins = {10, 10, 10, 10, 10};
        QTest::newRow("campaign finished") << l << M({0, 1, 2, 3, 4, 5, 6}) << M({0, 1, 2, 3, 4, 5, 6}) << true;
        // The wins carry over from the finished campaign. 300 credits fall short of Thrumbo's 350
        // and Teso's 750 but cover Vel'ith's 100; V5-D8 and "Yourself" have a minimum of 0 and
        // stay open.
        l.credits = 300;
        QTest::newRow("finished, 300 credits") << l << M({0, 1, 2, 3, 4, 5, 6}) << M({0, 1, 2, 5, 6}) << true;
        // Nine wins against Teso leave the campaign unfinished, and the 12 against V5-D8 don't
        // make up for it: tiles 5 and 6 stay hidden. Credits are still 300, so tiles 3 and 4 are
        // grey.
        l.wins = {10, 10, 10, 10, 9, 12};
        QTest::newRow("special wins without the campaign") << l << M({0, 1, 2, 3, 4}) << M({0, 1, 2}) << false;
        l.wins = {12, 3};
        // Zero credits meet the minimum of 0 that Brannet and Ferrano ask for. The spare card
        // keeps the bankruptcy notice away, which would close the ladder before it could be looked
        // at.
        l.credits = 0;
        l.spareCard = true;
        QTest::newRow("no credits, a spare card") << l << M({0, 1}) << M({0, 1}) << false;
    }
    void tiles()
    {
        QFETCH(Ladder, ladder);
        QFETCH(Mask, shown);
        QFETCH(Mask, clickable);
        QFETCH(bool, victory);
        QPointer<frmCampaign> c = openLadder(ladder);
        QVERIFY(c);
        // No message box may have come up on the way here, the bankruptcy notice included.
        QVERIFY(kit::Answers::log().empty());
        QCOMPARE(c->victoryLayout(), victory);
        QCOMPARE(c->size(), victory ? QSize(931, 623) : QSize(470, 740));
        QCOMPARE(c->lblPName->Caption(), QStringLiteral("Ann"));
        QCOMPARE(c->lblPCredits->Caption(), QString::number(ladder.credits));
        QCOMPARE(c->lblPWins->Caption(), QStringLiteral("12"));
        QCOMPARE(c->lblPLosses->Caption(), QStringLiteral("5"));
        QCOMPARE(c->lblPCredits->pos(), victory ? QPoint(469, 48) : QPoint(112, 72));
        // The card screen and the booking work on the player's own holders.
        QVERIFY(Game);
        // These compare the pointers and not the amounts behind them: a change made through Game
        // has to be a change to Player, or the booking would be lost to the player file.
        QCOMPARE(Game->CreditsRef, Player->Credits);
        QCOMPARE(Game->DeckRef, Player->Deck);
        QCOMPARE(Game->CardsRef, Player->Cards);
        QCOMPARE(Game->WinsRef, Player->Wins);
        QCOMPARE(Game->LossesRef, Player->Losses);

        for (int i = 0; i < campaign::TileCount; ++i) {
            const ctlOpponent* t = c->ctlOpp[std::size_t(i)];
            const QString what = QStringLiteral("tile %1").arg(i);
            // Visibility is asked relative to the ladder, so the answer doesn't depend on whether
            // the window itself is on screen.
            QVERIFY2(t->isVisibleTo(c) == shown[std::size_t(i)], qPrintable(what));
            if (!shown[std::size_t(i)])
                continue;
            QVERIFY2(t->Enabled() == clickable[std::size_t(i)], qPrintable(what));
            QCOMPARE(t->lblOppName->ForeColor(), clickable[std::size_t(i)] ? 0xFFFFFFu : 0x808080u);
            // Looks for the click area by object name among the ladder's direct children. A
            // clickable tile must have exactly one; a second would mean that areas pile up, and a
            // grey tile from number 1 up must have none.
            const auto area = c->findChildren<SkinLabel*>(QStringLiteral("cmdOpp%1").arg(i), Qt::FindDirectChildrenOnly);
            QCOMPARE(area.size(), clickable[std::size_t(i)] ? qsizetype(1) : qsizetype(i == 0));
            if (clickable[std::size_t(i)]) {
                QVERIFY(area[0]->isVisibleTo(c));
                // The area covers its tile exactly, so a click anywhere on the tile reaches it.
                // The index is valid because the size was compared just before.
                QCOMPARE(area[0]->geometry(), t->geometry());
            }
            // Stops before "Yourself", which has no counter of its own: wins has six entries and
            // index 6 would run past its end.
            if (i < campaign::Yourself) {
                QCOMPARE(t->Wins(), ladder.wins[std::size_t(i)]);
                QVERIFY(t->lblWins->isVisibleTo(c));
            }
        }
        if (victory) {
            const ctlOpponent* self = c->ctlOpp[campaign::Yourself];
            QCOMPARE(self->OppName(), QStringLiteral("Yourself"));
            // 7 is the portrait that Ladder sets by default and that no row of the data changes.
            QCOMPARE(self->OppPic(), qint16(7));
            QVERIFY(!self->lblWins->isVisibleTo(c));
            QVERIFY(!self->lblWinsAgainst->isVisibleTo(c));
            // The finished campaign uses a second column at x 471 with the same step of 120: 138,
            // 258, 378. Thrumbo remains the fourth of the first column, at 138 + 3 * 120 = 498.
            QCOMPARE(c->ctlOpp[campaign::Teso]->pos(), QPoint(471, 138));
            QCOMPARE(c->ctlOpp[campaign::V5D8]->pos(), QPoint(471, 258));
            QCOMPARE(self->pos(), QPoint(471, 378));
            QCOMPARE(c->ctlOpp[campaign::Thrumbo]->pos(), QPoint(10, 498));
        } else {
            // One column, where hidden tiles have their place too: Teso, number 4, sits at 138 +
            // 480 = 618 even while he doesn't show.
            for (int i = 0; i <= campaign::Teso; ++i)
                QCOMPARE(c->ctlOpp[std::size_t(i)]->pos(), QPoint(10, 138 + 120 * i));
        }
        // "view deck" sits in the middle.
        QVERIFY(qAbs(c->cmdDeck->x() + c->cmdDeck->width() / 2 - c->width() / 2) <= 1);
        QCOMPARE(c->ctlTitlebar_->width(), c->width() - c->ctlTitlebar_->x() - 16);
    }

    // Ten wins each against the first two show Vel'ith, and 99 credits keep him grey. The click
    // goes to the tile itself, as a grey tile has no click area.
    void greyTileTakesNoClick()
    {
        Ladder l;
        l.wins = {10, 10};
        l.credits = 99;
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        drive::click(c->ctlOpp[campaign::Velith]);
        kit::Settle();
        QVERIFY(!g_cards);
        QVERIFY(!platform::Screens::isUnloaded(c));
        QCOMPARE(Game->Mode, QStringLiteral("Campaign"));
        QVERIFY(Game->OppName != QStringLiteral("Vel'ith"));
    }

    // The expected wager limits for each tile. Teso's two limits are equal, which leaves 750 as
    // the sole stake, and "Yourself" is played for nothing.
    void chooseOpponent_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minWager");
        QTest::addColumn<int>("maxWager");
        QTest::newRow("Lucky Brannet") << 0 << "Lucky Brannet" << 0 << 10;
        QTest::newRow("Ferrano") << 1 << "Ferrano" << 0 << 50;
        QTest::newRow("Vel'ith") << 2 << "Vel'ith" << 100 << 185;
        QTest::newRow("Thrumbo") << 3 << "Thrumbo" << 350 << 500;
        QTest::newRow("Teso Mirran") << 4 << "Teso Mirran" << 750 << 750;
        QTest::newRow("V5-D8") << 5 << "V5-D8" << 0 << 1000;
        QTest::newRow("Yourself") << 6 << "Yourself" << 0 << 0;
    }
    void chooseOpponent()
    {
        QFETCH(int, tile);
        QFETCH(QString, name);
        QFETCH(int, minWager);
        QFETCH(int, maxWager);
        Ladder l;
        // Five counters at 10 finish the campaign and show the seven tiles; 2000 credits exceed
        // the highest minimum of 750, so each row finds its tile clickable. Portrait 23 differs
        // from the default 7, so a tile that ignored the player's choice would be caught.
        l.wins = {10, 10, 10, 10, 10, 3};
        l.credits = 2000;
        l.portrait = 23;
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        sounds->clear();
        drive::click(c->cmdOpp[std::size_t(tile)]);
        // Checked before settling: the ladder is unloaded within the click itself, while the card
        // screen is looked for after the event loop has run.
        QVERIFY(platform::Screens::isUnloaded(c));
        kit::Settle();
        QVERIFY(g_cards);
        QVERIFY(g_cards->isVisible());
        QCOMPARE(g_cards->activations, 1);
        QCOMPARE(g_cards->mode, QStringLiteral("Campaign"));
        QCOMPARE(Game->OppName, name);
        QCOMPARE(int(Game->MinWager), minWager);
        QCOMPARE(int(Game->MaxWager), maxWager);
        // "Yourself" wears the player's own portrait.
        const int portrait = tile == 6 ? 23 : campaign::Opponents()[std::size_t(tile)].portrait;
        QCOMPARE(Game->OppPic, GetPortrait(qint16(portrait), QStringLiteral("0")).toImage());
        // Two null images compare equal, so the comparison above would also pass if no portrait
        // had been found at all.
        QVERIFY(!Game->OppPic.isNull());
        QCOMPARE(sounds->count(QStringLiteral("click")), 1);
        QVERIFY(!platform::Screens::find(QStringLiteral("frmCampaign")));
    }

    // Takes the same way as choosing an opponent, out of the ladder and into the card screen, but
    // with the mode "Deck Config" and the player's own deck.
    void viewDeckOpensTheDeckView()
    {
        QPointer<frmCampaign> c = openLadder(Ladder());
        QVERIFY(c);
        QTest::mouseClick(c->cmdDeck, Qt::LeftButton);
        QVERIFY(platform::Screens::isUnloaded(c));
        kit::Settle();
        QVERIFY(g_cards);
        QCOMPARE(g_cards->mode, QStringLiteral("Deck Config"));
        QCOMPARE(Game->DeckRef, Player->Deck);
    }

    // One long sequence in which each step starts from the state the last one left: the ladder
    // remembers the tile under the pointer, and both the sound and the colours depend on it. Steps
    // can't be moved or dropped singly.
    void hoverAndPress()
    {
        Ladder l;
        l.wins = {10, 10, 10, 10, 10};
        // 900 credits lie above Teso's minimum of 750, so his tile has a click area for the last
        // step.
        l.credits = 900;
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        ctlOpponent* brannet = c->ctlOpp[0];
        ctlOpponent* ferrano = c->ctlOpp[1];
        ctlOpponent* v5 = c->ctlOpp[campaign::V5D8];
        const QPoint background(c->width() / 2, 128); // between "view deck" and the tiles
        // Parks the pointer off the tiles before the sounds are cleared; otherwise the first move
        // onto a tile might count as a change from another one.
        drive::move(c, background);
        sounds->clear();

        // Onto a tile from the background: highlighted, silently.
        drive::move(c->cmdOpp[0]);
        // Colours are written blue, green, red from the high byte down: 0x00FFFF is yellow and
        // 0x0000FF, used below for a held tile, is red.
        QCOMPARE(brannet->BorderColor(), 0x00FFFFu);
        QCOMPARE(brannet->shpPic->BorderColor(), 0x00FFFFu);
        QCOMPARE(c->hoverID(), brannet->ctlID);
        QCOMPARE(sounds->count(QStringLiteral("hover")), 0);
        // Straight onto the next: the highlight moves, "hover" once.
        drive::move(c->cmdOpp[1]);
        QCOMPARE(brannet->BorderColor(), ctlOpponent::NormalBorder);
        QCOMPARE(brannet->shpPic->BorderColor(), ctlOpponent::FrameColour);
        QCOMPARE(ferrano->BorderColor(), 0x00FFFFu);
        // A second move inside the same tile must not sound again, so the count is taken after it.
        drive::move(c->cmdOpp[1], QPoint(40, 40));
        QCOMPARE(sounds->count(QStringLiteral("hover")), 1);
        // Over the background and back: highlighted again, silently.
        drive::move(c, background);
        QCOMPARE(ferrano->BorderColor(), ctlOpponent::NormalBorder);
        // 0.0 stands for no tile. After that, entering Ferrano counts as coming from the
        // background and is silent.
        QCOMPARE(c->hoverID(), 0.0);
        drive::move(c->cmdOpp[1]);
        QCOMPARE(ferrano->BorderColor(), 0x00FFFFu);
        QCOMPARE(sounds->count(QStringLiteral("hover")), 1);

        // Held down: red, and moving over the tile keeps it red; let go
        // outside it: normal again and nothing chosen.
        drive::press(c->cmdOpp[1]);
        QCOMPARE(ferrano->BorderColor(), 0x0000FFu);
        drive::move(c->cmdOpp[1], QPoint(30, 30));
        QCOMPARE(ferrano->BorderColor(), 0x0000FFu);
        // The release goes to the form, at a point outside the tile; a choice needs both press and
        // release on the tile.
        drive::release(c, background);
        QCOMPARE(ferrano->BorderColor(), ctlOpponent::NormalBorder);
        QVERIFY(!g_cards);

        // The special tiles have colours of their own.
        drive::move(c->cmdOpp[campaign::V5D8]);
        QCOMPARE(v5->BorderColor(), 0x8CB21Au);
        drive::press(c->cmdOpp[campaign::V5D8]);
        QCOMPARE(v5->BorderColor(), 0xFFFFFFu);
        drive::release(c, background);
        QCOMPARE(v5->BorderColor(), ctlOpponent::NormalBorder);
        // Over "view deck" the remembered tile lets go of its colour.
        drive::move(c->cmdOpp[campaign::Teso]);
        QCOMPARE(c->ctlOpp[campaign::Teso]->BorderColor(), 0x00FFFFu);
        drive::move(c->cmdDeck);
        QCOMPARE(c->ctlOpp[campaign::Teso]->BorderColor(), ctlOpponent::NormalBorder);
    }

    // Books a win by hand, reopens the ladder and checks the sound, the new tile and the player
    // file.
    void tenthWinPlaysLevelUpOnReturn()
    {
        Ladder l;
        l.wins = {9};
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        QVERIFY(!c->ctlOpp[1]->isVisibleTo(c));
        // A won match against Lucky Brannet, booked as the table books it.
        Game->Mode = QStringLiteral("Campaign");
        Game->OppName = QStringLiteral("Lucky Brannet");
        Game->Wager = 10;
        // The stake and a loss are booked in advance, as at the start of a match, and SaveWin()
        // turns them round: credits go 100, 90, 110, losses 5, 6, 5, and wins 12, 13.
        Player->Credits->Value -= 10;
        Player->Losses->Value += 1;
        // Tells SaveWin() which campaign counter to raise, here from 9 to 10. It is still set
        // afterwards, and the ladder empties it when it opens.
        Game->CampaignWinRef = Player->Brannet_Wins;
        SaveWin();
        QVERIFY(Game->CampaignWinRef);
        // The old ladder has to go first, so that opening the name builds a new one that looks at
        // the result.
        platform::Screens::unload(c);
        sounds->clear();

        // The table goes back to the ladder.
        auto* back = qobject_cast<frmCampaign*>(platform::Screens::open(QStringLiteral("frmCampaign")));
        QVERIFY(back);
        QCOMPARE(sounds->count(QStringLiteral("levelup")), 1);
        kit::Settle();
        QVERIFY(!Game->CampaignWinRef);
        QVERIFY(back->ctlOpp[1]->isVisibleTo(back));
        QVERIFY(back->cmdOpp[1]);
        QCOMPARE(back->lblPCredits->Caption(), QStringLiteral("110"));
        // Reads the player file from disk into a separate record, so these checks cover what was
        // saved and not just what is in memory.
        auto file = kit::LoadAs(Player->FileName, QString());
        QVERIFY(file);
        QCOMPARE(file->Brannet_Wins->Value, qint16(10));
        QCOMPARE(file->Credits->Value, 110);
        QCOMPARE(file->Losses->Value, qint16(5));
        QCOMPARE(file->Wins->Value, qint16(13));

        // The next visit is silent.
        sounds->clear();
        // The counter still stands at 10, but the reference has been emptied, and the sound must
        // not follow from the count alone.
        platform::Screens::open(QStringLiteral("frmCampaign"));
        kit::Settle();
        QCOMPARE(sounds->count(QStringLiteral("levelup")), 0);
    }

    void bankruptcy_data()
    {
        QTest::addColumn<bool>("spareCard");
        QTest::newRow("nothing left") << false;
        QTest::newRow("a card to sell") << true;
    }
    // Both rows have zero credits; the spare card alone decides. The ladder pointer isn't verified
    // before the branch, because in the bankrupt case the form may be gone already.
    void bankruptcy()
    {
        QFETCH(bool, spareCard);
        Ladder l;
        l.credits = 0;
        l.spareCard = spareCard;
        QPointer<frmCampaign> c = openLadder(l);
        if (spareCard) {
            QVERIFY(c);
            QVERIFY(kit::Answers::log().empty());
            QVERIFY(!platform::Screens::isUnloaded(c));
            QVERIFY(c->cmdOpp[0]);
            return;
        }
        KIT_COMPARE_ONLY_BOX(QStringLiteral("You are bankrupt with no extra cards to sell. You can start a new campaign "
                                            "by double-clicking the campaign stats text in the main menu."),
                             QStringLiteral("Vantar Arcade: Defeat!"), platform::Icon::Information,
                             platform::Buttons::OK);
        QVERIFY(platform::Screens::isUnloaded(c));
        auto* menu = platform::Screens::find<frmMenu>(QStringLiteral("frmMenu"));
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        kit::Settle(); // the menu's own activation
        QVERIFY(!Game);
    }

    void bankruptAfterAMatch()
    {
        // The last card sold on the card screen, the last credits lost at
        // the table: the table brings the game record back to the ladder.
        Ladder l;
        // The spare card gets the ladder open in the first place; it is taken away below to make
        // the player bankrupt between two visits.
        l.credits = 0;
        l.spareCard = true;
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        Player->Cards->Fill(0);
        Game->CampaignWinRef = Player->Brannet_Wins;
        bool recordAtNotice = false, refEmptied = false;
        // The responder runs while the notice is being answered. That is the moment to look at the
        // game record, since it is gone once the menu has become active.
        platform::Dialogs::setResponder([&](const platform::DialogRecord&) {
            recordAtNotice = bool(Game);
            refEmptied = Game && !Game->CampaignWinRef;
            return platform::DialogReply {};
        });
        platform::Screens::unload(c);
        platform::Screens::open(QStringLiteral("frmCampaign"));
        kit::Settle();
        QVERIFY(recordAtNotice);
        QVERIFY(refEmptied);
        QVERIFY(!platform::Screens::find(QStringLiteral("frmCampaign")));
        QVERIFY(platform::Screens::find<frmMenu>(QStringLiteral("frmMenu")));
        kit::Settle(); // the menu's own activation
        QVERIFY(!Game);
    }

    void quitBoxBackToTheMenu()
    {
        QPointer<frmCampaign> c = openLadder(Ladder());
        QVERIFY(c);
        sounds->clear();
        QTest::mouseClick(c->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        // The ladder disappears within the click; the menu is looked for after the event loop has
        // run.
        QVERIFY(!c->isVisible());
        QVERIFY(platform::Screens::isUnloaded(c));
        kit::Settle();
        auto* menu = platform::Screens::find<frmMenu>(QStringLiteral("frmMenu"));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(!Game);
        QCOMPARE(sounds->count(QStringLiteral("click")), 1);
        QVERIFY(!g_cards);
    }

    // Exercises ctlOpponent without a ladder: defaults, saved properties, colours and size.
    void tileOnItsOwn()
    {
        QWidget keeper;
        // Created on the heap because its parent deletes it. It moves from keeper to host further
        // down, and host, destroyed first at the end, takes it along.
        auto& t = *new ctlOpponent(&keeper);
        QCOMPARE(t.OppPic(), qint16(7));
        QVERIFY(t.ctlID >= 0.0 && t.ctlID < 1.0);
        ctlOpponent other;
        // The ladder tells by this number which tile is hovered, so two tiles must not share one.
        QVERIFY(other.ctlID != t.ctlID);

        // Saved properties, in and out, with their defaults.
        PropertyBag bag {{QStringLiteral("maxwager"), 185}, {QStringLiteral("minwager"), 100},
                         {QStringLiteral("oppname"), QStringLiteral("Vel'ith")}, {QStringLiteral("opppic"), 3},
                         {QStringLiteral("wins"), -1}};
        // Wins of -1 hide both parts of the win line.
        t.ReadProperties(bag);
        QCOMPARE(t.MaxWager(), 185);
        QCOMPARE(t.MinWager(), 100);
        QCOMPARE(t.OppName(), QStringLiteral("Vel'ith"));
        QCOMPARE(t.OppPic(), qint16(3));
        QCOMPARE(t.imgPic->Picture().isNull(), GetPortrait(3, QStringLiteral("0")).isNull());
        // Asks for the explicit hidden state, since the tile's parent isn't on screen and plain
        // visibility would be false in either case.
        QVERIFY(t.lblWins->isHidden() && t.lblWinsAgainst->isHidden());
        t.setWins(4); // a later value does not bring the line back
        QVERIFY(t.lblWins->isHidden());
        PropertyBag out;
        t.WriteProperties(out);
        QCOMPARE(out.keys(), QStringList({QStringLiteral("maxwager"), QStringLiteral("minwager"),
                                          QStringLiteral("oppname"), QStringLiteral("opppic"), QStringLiteral("wins")}));
        ctlOpponent u;
        u.ReadProperties(out);
        QCOMPARE(u.OppName(), QStringLiteral("Vel'ith"));
        QCOMPARE(u.Wins(), qint16(4));
        // Enabled isn't among the five keys written, so reading them leaves the default of true.
        QCOMPARE(u.Enabled(), true);

        // Colours: highlight, grey, normal.
        t.Color();
        QCOMPARE(t.BorderColor(), 0x00FFFFu);
        QCOMPARE(t.shpPic->BorderColor(), 0x00FFFFu);
        // A marker colour: if the next call repainted the tile although its border has that colour
        // already, the marker would be overwritten.
        t.shpPic->setBorderColor(0x123456);
        t.Color(0x00FFFF); // the border has it already: nothing changes
        QCOMPARE(t.shpPic->BorderColor(), 0x123456u);
        t.unColor();
        t.setEnabled(false);
        // Disabling turns the border and the seven labels grey but leaves the picture frame in its
        // usual colour. Enabling must bring back a different colour for each group of labels.
        QCOMPARE(t.BorderColor(), 0x808080u);
        for (SkinLabel* l : {t.lblOppName, t.lblMinWager, t.lblMaxWager, t.lblMin, t.lblMax, t.lblWinsAgainst, t.lblWins})
            QCOMPARE(l->ForeColor(), 0x808080u);
        QCOMPARE(t.shpPic->BorderColor(), ctlOpponent::FrameColour);
        t.setEnabled(true);
        QCOMPARE(t.BorderColor(), ctlOpponent::NormalBorder);
        QCOMPARE(t.lblOppName->ForeColor(), 0xFFFFFFu);
        QCOMPARE(t.lblMin->ForeColor(), 0xFBA900u);
        QCOMPARE(t.lblMinWager->ForeColor(), 0xFF8080u);

        // Any size given snaps back to the border's.
        QWidget host;
        t.setParent(&host);
        // Giving a widget a new parent hides it, so it has to be shown again explicitly.
        t.show();
        host.show();
        t.resize(90, 40);
        QCOMPARE(t.size(), t.shpOpp->size());
    }

    void screenshots()
    {
        Ladder l;
        // Ten wins against Vel'ith show Thrumbo, and 320 credits are below his 350, so the picture
        // has clickable tiles and a grey one.
        l.wins = {14, 10, 10, 3};
        l.credits = 320;
        QPointer<frmCampaign> c = openLadder(l);
        QVERIFY(c);
        drive::move(c->cmdOpp[1]);
        QVERIFY(kit::SaveShot(c, QStringLiteral("campaign.png")));
        // The first ladder is closed before the second player is prepared, so that the menu leads
        // to a new form.
        platform::Screens::unload(c);
        kit::Settle();

        Ladder v;
        // Five counters at 10 or more give the wide layout of a finished campaign.
        v.wins = {16, 12, 11, 10, 10, 2};
        v.credits = 5400;
        v.portrait = 31;
        frmCampaign* w = openLadder(v);
        QVERIFY(w);
        drive::move(w->cmdOpp[campaign::Yourself]);
        QVERIFY(kit::SaveShot(w, QStringLiteral("campaign-victory.png")));
    }
};

KIT_SHELL_TEST_MAIN(TestCampaign)

#include "tst_campaign.moc"
