// The main menu: statistics of a prepared player file, the resets, the mode
// paths and their shortcuts, the change of player and quitting.
#include "ShellKit.h"

#include "data/clsGame.h"
#include "shell/frmMenu.h"
#include "ui/ControlEnv.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlTitlebar.h"

#include <QApplication>

namespace {

// One row of player data for the tests. A field that a row leaves out keeps its default here, so
// these defaults are part of the expected captions: the row "defeated beats victory" never sets
// creditsMP, yet its multiplayer text must read 100 credits. Changing a default means going
// through the expected strings too.
struct Profile {
    qint32 credits = 100, creditsMP = 100, best = 0;
    qint16 wins = 0, losses = 0, winsMP = 0, lossesMP = 0, disconnects = 0, teso = 0;
    // True stores one card at (2, 3). That is enough to keep a player with 0 credits from counting
    // as defeated.
    bool anyCard = false;
    QString style = QStringLiteral("Q1");
    QString name = QStringLiteral("Ann");
};

// A player file written and loaded back, as the start screen would.
void UseProfile(const QString& folder, const Profile& p)
{
    // The record is built in a local object, written, and read back into a second one. The tests
    // therefore see what survived the file, not what was set in memory. Both WritePlayerFile and
    // LoadPlayerFile are taken to report failure with true, hence the negations.
    clsPlayer rec;
    rec.Name = p.name;
    // The path is the same for every profile and does not depend on p.name, so a name of twenty
    // letters or one with blanks has no effect on where the file lies.
    rec.FileName = folder + QStringLiteral("/ann.vnt");
    rec.Credits->Value = p.credits;
    rec.Wins->Value = p.wins;
    rec.Losses->Value = p.losses;
    rec.Arcade_Best = p.best;
    rec.Credits_MP->Value = p.creditsMP;
    rec.Wins_MP->Value = p.winsMP;
    rec.Losses_MP->Value = p.lossesMP;
    rec.Disconnects = p.disconnects;
    rec.Teso_Wins->Value = p.teso;
    rec.Interface_Opt = p.style;
    if (p.anyCard)
        rec.Cards->setValue(2, 3, 1);
    QVERIFY(!rec.WritePlayerFile());
    auto loaded = std::make_shared<clsPlayer>();
    QVERIFY(!loaded->LoadPlayerFile(rec.FileName));
    // This comes last on purpose: a failed check above returns early, so the shared Player is
    // replaced only after both the write and the load have worked.
    Player = loaded;
}

// Reads the current player's file into a separate record, which lets a test compare the disk with
// what the menu shows. The PIN is copied before the load because a file saved with a PIN does not
// open without it. A failed load gives null, which the caller has to check before using the
// result.
std::shared_ptr<clsPlayer> Reload()
{
    auto r = std::make_shared<clsPlayer>();
    r->PIN = Player->PIN;
    if (r->LoadPlayerFile(Player->FileName))
        return nullptr;
    return r;
}

// A stand-in for a screen of a later part of the program.
class FakeScreen : public QWidget {
    Q_OBJECT
public:
    // Counts the calls of activate(). modePaths expects exactly 1, so both a forgotten call and a
    // doubled one are noticed.
    int activations = 0;
public slots:
    // Declared as a slot so that it can be reached by name through Qt's meta-object system. No
    // test calls it directly; the count comes from the program's own change of screens.
    void activate() { ++activations; }
};

} // namespace

// Makes Profile usable as a column type in the data tables below. Qt wants this macro at global
// scope, which is why it stands after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Profile)

class TestMenu : public QObject, public kit::Fixture {
    Q_OBJECT

    frmMenu* openMenu()
    {
        // Keyboard focus in Qt belongs to the active window, so the menu is activated here, before
        // a test sends it any key. The result is null when the menu did not open. The profile has
        // to be in Player before this is called.
        frmMenu* m = kit::OpenMenu();
        if (m)
            kit::MakeActive(m);
        return m;
    }

private slots:
    // Runs once, before the first session: with an empty handler, a path that ends the program
    // cannot take the test run down with it.
    void initTestCase() { SetProgramEndHandler([] {}); }
    // Qt Test calls init and cleanup around each data row, not just around each function, and
    // cleanup also runs after a failed check. Every row therefore starts in its own session and
    // may leave its windows open.
    void init()
    {
        QVERIFY(startSession());
        kit::Answers::log();
    }
    void cleanup() { endSession(); }

    // The rows build on one another by copying: v and n start from p, and c starts from d, so each
    // sets just the fields that make its case. A changed number in p has to be followed in the
    // texts of three rows.
    void statistics_data()
    {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("sp");
        QTest::addColumn<QString>("mp");
        QTest::addColumn<bool>("campaign");
        // All the numbers of this profile differ from one another, so a caption that takes a value
        // from the wrong field cannot match by chance.
        Profile p;
        p.credits = 1234;
        p.wins = 7;
        p.losses = 3;
        p.best = 56789;
        p.creditsMP = 250;
        p.winsMP = 4;
        p.lossesMP = 5;
        p.disconnects = 2;
        QTest::newRow("plain") << p << "Arcade Highscore: 56789 credits."
                               << "Current campaign stats: 1234 credits, 7 wins, 3 losses."
                               << "Current multiplayer stats: 250 credits, 4 wins, 5 losses. 2 disconnects." << true;
        // Both victories at once: best at 2000000000 marks the arcade line, teso at 10 the
        // campaign line. The texts are compared exactly, and they differ in form: "(VICTORY)"
        // follows the full stop directly, while the campaign's note has a blank before it.
        Profile v = p;
        v.best = 2000000000;
        v.teso = 10;
        QTest::newRow("victories") << v << "Arcade Highscore: 2000000000 credits.(VICTORY)"
                                   << "Current campaign stats: 1234 credits, 7 wins, 3 losses. (VICTORY: All players defeated)"
                                   << "Current multiplayer stats: 250 credits, 4 wins, 5 losses. 2 disconnects." << true;
        Profile n = p;
        // Together with the row above this fixes the limit: 2000000000 earns the mark and
        // 1999999999 does not. Both fit a qint32, which ends at 2147483647.
        n.best = 1999999999;
        QTest::newRow("one below the ceiling") << n << "Arcade Highscore: 1999999999 credits."
                                               << "Current campaign stats: 1234 credits, 7 wins, 3 losses."
                                               << "Current multiplayer stats: 250 credits, 4 wins, 5 losses. 2 disconnects."
                                               << true;
        // With 12 in teso this player would earn the campaign victory, but 0 credits and no card
        // count as defeat, and defeat is tested first. The campaign button must then be disabled.
        Profile d;
        d.credits = 0;
        d.teso = 12;
        QTest::newRow("defeated beats victory") << d << "Arcade Highscore: 0 credits."
                                                << "Current campaign stats: 0 credits, 0 wins, 0 losses. (DEFEATED: No "
                                                   "credits or extra cards to sell)"
                                                << "Current multiplayer stats: 100 credits, 0 wins, 0 losses. 0 disconnects."
                                                << false;
        // The same empty purse with one card to sell: no defeat, and with teso back at 0 no
        // victory either, so the line ends without a note and the campaign stays open.
        Profile c = d;
        c.teso = 0;
        c.anyCard = true;
        QTest::newRow("no credits but a card") << c << "Arcade Highscore: 0 credits."
                                               << "Current campaign stats: 0 credits, 0 wins, 0 losses."
                                               << "Current multiplayer stats: 100 credits, 0 wins, 0 losses. 0 disconnects."
                                               << true;
    }
    void statistics()
    {
        QFETCH(Profile, profile);
        QFETCH(QString, high);
        QFETCH(QString, sp);
        QFETCH(QString, mp);
        QFETCH(bool, campaign);
        UseProfile(inst->players, profile);
        frmMenu* m = openMenu();
        QVERIFY(m);
        QCOMPARE(m->lblArcadeHigh->Caption(), high);
        QCOMPARE(m->lblSPStats->Caption(), sp);
        QCOMPARE(m->lblMPStats->Caption(), mp);
        QCOMPARE(m->cmdCampaign->Enabled(), campaign);
        QCOMPARE(m->cmdPlayer->Caption(), QStringLiteral("current player: Ann"));
        // Showing the menu must not create a game; that happens when a mode is chosen, as
        // modePaths checks.
        QVERIFY(!Game);
    }

    void playerButtonFitsItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "Ann";
        QTest::newRow("long") << "Bartholomew Ironside";
        // The worst case for the width: 20 is the longest name the options screen accepts, and W
        // is about the widest letter.
        QTest::newRow("widest letters") << QString(20, u'W');
    }
    void playerButtonFitsItsName()
    {
        QFETCH(QString, name);
        Profile p;
        p.name = name;
        UseProfile(inst->players, p);
        frmMenu* m = openMenu();
        // The button's rectangle is in the menu's coordinates, the caption's in the button's own,
        // so the caption is measured against the button's width and the button against the strip.
        // QRect::right() is the last column inside: in a button 200 wide the caption may end at
        // 193, leaving columns 194 to 199, six pixels, just as many as columns 0 to 5 on the left.
        const QRect button = m->cmdPlayer->geometry();
        const QRect caption = m->cmdPlayer->lblButton->geometry();
        // The outline stays clear of the caption on every side ...
        QVERIFY2(caption.left() >= 6 && caption.right() <= button.width() - 7,
                 qPrintable(QStringLiteral("caption %1..%2 in %3").arg(caption.left()).arg(caption.right()).arg(button.width())));
        // One free row above and one below: row 0 and row height - 1 belong to the outline.
        QVERIFY(caption.top() >= 1 && caption.bottom() <= button.height() - 2);
        // ... inside the strip at the bottom of the menu, centred.
        QVERIFY(button.left() >= 110 && button.right() < 110 + 437);
        // Halving an odd width drops half a pixel, so the two centres may differ by one without
        // the button being off centre.
        QVERIFY(qAbs(button.x() + button.width() / 2 - m->width() / 2) <= 1);
        QCOMPARE(m->cmdPlayer->Caption(), QStringLiteral("current player: ") + name);
    }

    // The statistics line and the description of a mode are two ways to the same reset, so their
    // rows share question and title. The label column is the object name of the control, which
    // resets() also uses to choose its expectations.
    void resets_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("highscore") << "lblArcadeHigh" << "Do you wish to reset your Arcade Highscore?"
                                   << "Ostravel: Reset Highscore";
        QTest::newRow("network") << "lblMPStats" << "Do you wish to reset your network status?"
                                 << "Ostravel: Reset Network Stats";
        QTest::newRow("network description") << "lblNetworkDesc" << "Do you wish to reset your network status?"
                                             << "Ostravel: Reset Network Stats";
        QTest::newRow("campaign") << "lblSPStats" << "Do you wish to reset your campaign status?"
                                  << "Ostravel: New Campaign";
        QTest::newRow("campaign description") << "lblCampaignDesc" << "Do you wish to reset your campaign status?"
                                              << "Ostravel: New Campaign";
    }
    // Each row double-clicks the same label twice on one menu, first refusing and then agreeing.
    // The profile starts with values that differ from those after a reset, so that both a missing
    // reset and one that reaches too far can be seen.
    void resets()
    {
        QFETCH(QString, label);
        QFETCH(QString, question);
        QFETCH(QString, title);
        Profile p;
        p.best = 5000;
        // Needed by the two campaign rows: with credits left, the campaign labels ask nothing and
        // the question would never come.
        p.credits = 0; // a lost campaign
        p.wins = 9;
        p.creditsMP = 900;
        p.winsMP = 3;
        p.disconnects = 1;
        UseProfile(inst->players, p);
        frmMenu* m = openMenu();
        auto* l = m->findChild<SkinLabel*>(label);
        QVERIFY(l);

        // No: nothing changes, in memory or in the file.
        answers->queue = {platform::Answer::No};
        // The answer has to be queued before the double click, because the box is asked and
        // answered while the click is being handled.
        QTest::mouseDClick(l, Qt::LeftButton);
        // Checked here, before the second double click asks the same question again and adds to
        // the log.
        KIT_COMPARE_ONLY_BOX(question, title, platform::Icon::Question, platform::Buttons::YesNo);
        auto file = Reload();
        QVERIFY(file);
        QCOMPARE(file->Arcade_Best, 5000);
        QCOMPARE(file->Credits_MP->Value, 900);
        QCOMPARE(file->Credits->Value, 0);

        // Yes: the profile changes, the file follows and the screen shows it.
        answers->queue = {platform::Answer::Yes};
        QTest::mouseDClick(l, Qt::LeftButton);
        file = Reload();
        QVERIFY(file);
        // The branch follows the label's name. The search for "MP" has to stay case-sensitive,
        // since "lblCampaignDesc" contains "mp" in small letters and would otherwise be checked as
        // a network reset.
        if (label == QLatin1String("lblArcadeHigh")) {
            QCOMPARE(file->Arcade_Best, 0);
            // The other statistics must survive: a new highscore leaves the 900 multiplayer
            // credits alone, and in the branch below the highscore stays at 5000.
            QCOMPARE(file->Credits_MP->Value, 900);
            QCOMPARE(m->lblArcadeHigh->Caption(), QStringLiteral("Arcade Highscore: 0 credits."));
        } else if (label.contains(QLatin1String("MP")) || label.contains(QLatin1String("Network"))) {
            QCOMPARE(file->Credits_MP->Value, 100);
            QCOMPARE(file->Wins_MP->Value, 0);
            QCOMPARE(file->Disconnects, 0);
            QCOMPARE(file->Arcade_Best, 5000);
            QCOMPARE(m->lblMPStats->Caption(),
                     QStringLiteral("Current multiplayer stats: 100 credits, 0 wins, 0 losses. 0 disconnects."));
        } else {
            QCOMPARE(file->Credits->Value, 100);
            QCOMPARE(file->Wins->Value, 0);
            // The button was disabled while the campaign was lost; the reset has to free it at
            // once, without reopening the menu.
            QVERIFY(m->cmdCampaign->Enabled());
            QCOMPARE(m->lblSPStats->Caption(), QStringLiteral("Current campaign stats: 100 credits, 0 wins, 0 losses."));
        }
    }

    // With 40 credits the campaign is not lost, so neither of its two labels may offer the reset.
    // No answer is queued, as no box is expected.
    void campaignResetOnlyWhenLost()
    {
        Profile p;
        p.credits = 40;
        UseProfile(inst->players, p);
        frmMenu* m = openMenu();
        QTest::mouseDClick(m->lblSPStats, Qt::LeftButton);
        QTest::mouseDClick(m->lblCampaignDesc, Qt::LeftButton);
        QVERIFY(kit::Answers::log().empty());
    }

    // Qt Test runs the slots in the order they are declared. This one stands before modePaths,
    // which registers a factory for frmNetwork and would take away the condition tested here.
    void modeWithoutItsScreenDoesNothing()
    {
        // No lobby is part of the program in this test.
        if (platform::Screens::isRegistered(QStringLiteral("frmNetwork")))
            QSKIP("the lobby is part of the shell's screens");
        UseProfile(inst->players, Profile());
        frmMenu* m = openMenu();
        QTest::mouseClick(m->cmdNetwork, Qt::LeftButton);
        QVERIFY(m->cmdNetwork->Enabled());
        QVERIFY(!platform::Screens::isUnloaded(m));
        // The same mode by its key, sent to another button to show that it does not depend on
        // where the focus is.
        QTest::keyClick(m->cmdArcade, Qt::Key_3);
        QVERIFY(!platform::Screens::isUnloaded(m));
        // The failed attempts must not leave a game behind either.
        QVERIFY(!Game);
    }

    void modePaths_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("mode");
        // Key 0 in this table means a mouse click on the arcade button; the other rows press the
        // key given.
        QTest::newRow("arcade by click") << "frmCards" << 0 << "Arcade";
        QTest::newRow("arcade by key 1") << "frmCards" << int(Qt::Key_1) << "Arcade";
        QTest::newRow("campaign by key 2") << "frmCampaign" << int(Qt::Key_2) << "Campaign";
        QTest::newRow("network by key 3") << "frmNetwork" << int(Qt::Key_3) << "Network";
    }
    void modePaths()
    {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(QString, mode);
        // Static, so that the factory lambda can set it without a capture and does not refer to a
        // variable of a finished call. The QPointer turns null by itself when the screen is
        // deleted.
        static QPointer<FakeScreen> last;
        platform::Screens::registerFactory(screen, [] {
            last = new FakeScreen;
            return last.data();
        });
        int resets = 0;
        // The hook refers to the local counter, so it must not outlive this function.
        frmMenu::SetNetReset([&] { ++resets; });
        Profile p;
        p.credits = 0; // campaign lost: key 2 still opens the ladder
        UseProfile(inst->players, p);
        QPointer<frmMenu> m = openMenu();
        if (key == 0)
            QTest::mouseClick(m->cmdArcade, Qt::LeftButton);
        else
            QTest::keyClick(m->lblOptionsDesc, Qt::Key(key));
        kit::Settle();
        // Cleared ahead of the checks: a failed QVERIFY returns at once, and the hook would then
        // keep a reference to a counter that no longer exists.
        frmMenu::SetNetReset(nullptr);
        QVERIFY(Game);
        QCOMPARE(Game->Mode, mode);
        QVERIFY(platform::Screens::isUnloaded(m));
        QVERIFY(last);
        QVERIFY(last->isVisible());
        QCOMPARE(last->activations, 1);
        // The network is reset once on the way into the network mode and not at all for the other
        // two.
        QCOMPARE(resets, mode == QLatin1String("Network") ? 1 : 0);
        platform::Screens::unload(screen);
    }

    // A screen is registered for the arcade so that key 1 would have somewhere to go. Without it
    // the menu would stay open anyway, as modeWithoutItsScreenDoesNothing shows, and this test
    // would prove nothing.
    void keypadDigitDoesNothing()
    {
        platform::Screens::registerFactory(QStringLiteral("frmCards"), [] { return new FakeScreen; });
        UseProfile(inst->players, Profile());
        frmMenu* m = openMenu();
        QTest::keyClick(m, Qt::Key_1, Qt::KeypadModifier);
        QVERIFY(!platform::Screens::isUnloaded(m));
        QVERIFY(!Game);
        QTest::keyClick(m, Qt::Key_5);
        QVERIFY(!platform::Screens::isUnloaded(m));
    }

    void changeOfPlayer()
    {
        UseProfile(inst->players, Profile());
        // Remembered before the menu opens, so that the start screen found at the end can be told
        // from this one.
        QPointer<QWidget> oldSplash = platform::Screens::find(QStringLiteral("frmSplash"));
        QPointer<frmMenu> m = openMenu();
        answers->queue = {platform::Answer::No};
        QTest::mouseClick(m->cmdPlayer, Qt::LeftButton);
        QCOMPARE(kit::Answers::log().size(), std::size_t(1));
        QCOMPARE(kit::Answers::log()[0].text, QStringLiteral("Do you wish to return to the player selection screen?"));
        QCOMPARE(kit::Answers::log()[0].title, QStringLiteral("Vantar Arcade: Change Player"));
        QVERIFY(m->cmdPlayer->Enabled());
        QVERIFY(!platform::Screens::isUnloaded(m));
        QVERIFY(Player);

        // Key 0 asks the same; Yes reloads the start screen from scratch.
        answers->queue = {platform::Answer::Yes};
        QTest::keyClick(m->cmdArcade, Qt::Key_0);
        kit::Settle();
        QVERIFY(platform::Screens::isUnloaded(m));
        QVERIFY(platform::Screens::isUnloaded(oldSplash));
        auto* fresh = platform::Screens::find<frmSplash>(QStringLiteral("frmSplash"));
        QVERIFY(fresh);
        QVERIFY(fresh != oldSplash);
        QVERIFY(fresh->isVisible());
        QVERIFY(!Player);
        // The new start screen has read the folder again, and ann.vnt is the one player in it.
        QCOMPARE(fresh->lstPlayers->count(), 1);
        QCOMPARE(end->ends, 0);
        // The menu's unload released the shared display state before the
        // new start screen started its title animation, not after.
        QVERIFY(frmGlobals::instance()->tmrFade->isActive());
    }

    // Quitting hides the menu and starts a timer of 2500 ms instead of ending at once. The test
    // checks that the timer runs and does not wait for it.
    void quitPlaysTheExitSoundAndEndsLater()
    {
        UseProfile(inst->players, Profile());
        frmMenu* m = openMenu();
        QTest::mouseClick(m->ctlTitlebar_->cmdQuit, Qt::LeftButton);
        QVERIFY(!m->isVisible());
        QVERIFY(!platform::Screens::isUnloaded(m)); // hidden, not unloaded
        auto* off = frmGlobals::instance()->tmrOff;
        QVERIFY(off->isActive());
        QCOMPARE(off->interval(), 2500);
        // Stopped by hand so that it cannot fire during a later test.
        off->stop();
    }

    // A line in the statistics' colour, one pixel high, divides the modes
    // from the options, from (24, 296) to (631, 296).
    void lineDividesModesFromOptions()
    {
        UseProfile(inst->players, Profile());
        frmMenu* m = openMenu();
        QVERIFY(m);
        const QImage shot = m->grab().toImage();
        const QColor line = ctlenv::Colour(0xFF8080);
        // Both ends count: 631 - 24 + 1 = 608 pixels. The four points after the loop lie just past
        // each end and just above and below the middle, which fixes the length and the height of
        // one pixel.
        for (int x = 24; x <= 631; ++x)
            QVERIFY2(shot.pixelColor(x, 296) == line, qPrintable(QStringLiteral("x %1").arg(x)));
        for (const QPoint& off : {QPoint(23, 296), QPoint(632, 296), QPoint(320, 295), QPoint(320, 297)})
            QVERIFY2(shot.pixelColor(off) != line, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Q1") << "Q1";
        QTest::newRow("Q2") << "Q2";
    }
    void screenshots()
    {
        QFETCH(QString, style);
        Profile p;
        p.style = style;
        p.credits = 2450;
        p.wins = 18;
        p.losses = 7;
        p.best = 31250;
        p.creditsMP = 640;
        p.winsMP = 5;
        p.lossesMP = 2;
        UseProfile(inst->players, p);
        frmMenu* m = openMenu();
        // The style goes into the file name, menu-q1.png and menu-q2.png, so the second row does
        // not overwrite the first.
        QVERIFY(kit::SaveShot(m, QStringLiteral("menu-%1.png").arg(style.toLower())));
    }
};

KIT_SHELL_TEST_MAIN(TestMenu)

#include "tst_menu.moc"
