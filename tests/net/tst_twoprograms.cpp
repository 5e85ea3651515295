// Two real program processes under one X server, each with its own program,
// players and runtime folder, driven only by clicks and keys on their
// windows: the host listens, the joiner dials 127.0.0.2, both go through the
// lobby and the card screen with a wager and play a normal match to its end.
// Afterwards each player file holds exactly one more booked match, one won
// and one lost. The click spots come from the forms themselves, built here
// off screen.
#include "../cards/CardsKit.h"
#include "../shell/ShellKit.h"
#include "ProtocolKit.h"

#include "match/frmGame.h"
#include "net/frmNetwork.h"
#include "shell/frmMenu.h"
#include "shell/frmSplash.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <unistd.h>

namespace {

// The final credit check adds kWager / 10 in whole numbers, so a multiple of ten keeps the bonus
// exact: 10 / 10 = 1.
constexpr int kWager = 10;
constexpr int kStartCredits = 100;

// Where the forms put their controls, relative to the form.
struct Spots {
    // These sizes also tell the windows of a program apart, since waitWindow() and the lambdas
    // below compare nothing but geometry. A height of 0 in table means any height.
    QSize splash, menu, lobby, cards, table;
    QPoint playerRow, cont;             // start screen
    QPoint network;                     // main menu
    QPoint host, join, ip, connect, start; // lobby
    QRect startRect;
    QPoint wagerBox, wagerButton, cardsContinue; // card screen
    QRect wagerButtonRect;
    QPoint stand; // table
};

// The result is relative to the form's top left corner, which is what click() expects. A null
// widget gives (-1, -1), a point just outside the form.
QPoint centre(QWidget* form, QWidget* w) { return w ? w->mapTo(form, w->rect().center()) : QPoint(-1, -1); }
QRect rectIn(QWidget* form, QWidget* w) { return w ? QRect(w->mapTo(form, QPoint()), w->size()) : QRect(); }
QPoint child(QWidget* form, const char* name) { return centre(form, form->findChild<QWidget*>(QLatin1String(name))); }

struct Win {
    QString id;
    QRect geo;
};

// Blocks until the program ends and returns its standard output. A program that cannot start or
// overruns ms gives an empty string, and the exit code is not looked at, so callers must treat
// empty output as "nothing found".
QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env, int ms = 30000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(ms))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// One program: its folders, its player and its process.
struct Side {
    // Declared before proc and so destroyed after it: the folders outlive the process object that
    // works in them.
    QTemporaryDir root;
    QString name, app, players, runtime, file;
    QProcess proc;
    int x0 = 0; // where its windows are put, apart from the other's
};

} // namespace

// initTestCase() has to fill m_s, m_env and m_port before anything else runs, because prepare()
// writes the port, launch() passes the environment on and every click takes its spot from m_s. The
// helpers keep no record of what the programs show; they ask the X server again each time.
class TestTwoPrograms : public QObject {
    Q_OBJECT
    Spots m_s;
    // A copy of the test's own environment with DISPLAY pointing at the private server, so
    // xdotool, import and both programs all meet on the same screen.
    QProcessEnvironment m_env; // the X server's
    QProcess m_xvfb;
    QString m_xdotool, m_import;
    int m_port = 0;

    QString xdo(const QStringList& args) { return run(m_xdotool, args, m_env); }

    // The visible windows of a process, with their geometry.
    QList<Win> windows(Side& s)
    {
        // Stays empty when the process has no visible window yet or has ended, so callers can
        // simply poll.
        QList<Win> out;
        const QStringList ids =
            xdo({"search", "--onlyvisible", "--pid", QString::number(s.proc.processId())}).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            const QString shell = xdo({"getwindowgeometry", "--shell", id});
            int x = 0, y = 0, w = 0, h = 0;
            for (const QString& line : shell.split(u'\n')) {
                // The --shell output is one KEY=value pair per line, such as WIDTH=640. Keys not
                // named below are ignored, and so is a line without exactly one equals sign.
                const auto kv = line.split(u'=');
                if (kv.size() != 2)
                    continue;
                const int v = kv[1].toInt();
                if (kv[0] == u"X")
                    x = v;
                else if (kv[0] == u"Y")
                    y = v;
                else if (kv[0] == u"WIDTH")
                    w = v;
                else if (kv[0] == u"HEIGHT")
                    h = v;
            }
            // A window that closed between the search and this query leaves no output and is
            // listed as 0x0, which matches none of the form sizes.
            out << Win {id, QRect(x, y, w, h)};
        }
        return out;
    }

    // Waits for a visible window of the given size (any height when 0) and
    // puts it on the side's half of the screen.
    std::optional<Win> waitWindow(Side& s, QSize size, int ms = 120000)
    {
        QElapsedTimer t;
        t.start();
        // Gives up early when the process ends, so a crash does not cost the whole timeout.
        while (t.elapsed() < ms && s.proc.state() == QProcess::Running) {
            for (const Win& w : windows(s)) {
                if (w.geo.width() != size.width() || (size.height() && w.geo.height() != size.height()))
                    continue;
                // A window is returned only after a fresh query finds it at (x0, 10). The geometry
                // handed out is therefore where the window really stands, and click() adds its
                // spots to exactly that position.
                if (w.geo.topLeft() != QPoint(s.x0, 10)) {
                    xdo({"windowmove", "--sync", w.id, QString::number(s.x0), "10"});
                    continue; // read the geometry again
                }
                return w;
            }
            QTest::qWait(200);
        }
        return std::nullopt;
    }

    QImage grab(const Win& w)
    {
        // The test's process id and the window id together keep the names apart, both between
        // parallel runs and between the two programs.
        const QString f = QDir(m_env.value("TMPDIR", QDir::tempPath())).filePath(
            QStringLiteral("twoprog-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(w.id));
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(m_import, {"-window", w.id, f});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QImage();
        QImage img(f);
        QFile::remove(f);
        // One fixed pixel format, so that comparing two grabs compares their pixels and not the
        // format each PNG happened to load as.
        return img.convertToFormat(QImage::Format_RGB32);
    }

    // Without the folder variable no picture is wanted and this counts as success, which lets
    // callers wrap it in QVERIFY. With it, a failed grab or save returns false.
    bool shot(const Win& w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
        if (dir.isEmpty())
            return true;
        QDir().mkpath(dir);
        const QImage img = grab(w);
        return !img.isNull() && img.save(dir + u'/' + name);
    }

    // Waits until the region of the window differs from what it showed.
    bool waitChange(const Win& w, const QRect& r, const QImage& before, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const QImage now = grab(w);
            // A failed grab is skipped instead of being taken for a change. Only the region is
            // compared, so redraws elsewhere in the window do not end the wait.
            if (!now.isNull() && now.copy(r) != before.copy(r))
                return true;
            QTest::qWait(250);
        }
        return false;
    }

    // Spots are relative to the window and xdotool wants screen positions: spot (40, 30) in a
    // window at (1000, 10) is clicked at (1040, 40). The Win must be current, as a window moved
    // since would be missed. --sync waits for the pointer to arrive before the button is pressed.
    void click(const Win& w, QPoint at)
    {
        xdo({"mousemove", "--sync", QString::number(w.geo.x() + at.x()), QString::number(w.geo.y() + at.y())});
        xdo({"click", "1"});
    }
    // Text and keys name no window and go to whatever has the focus, so a click on the wanted box
    // must come first.
    void type(const QString& text) { xdo({"type", "--delay", "30", text}); }
    void key(const QString& k) { xdo({"key", k}); }

    // What both programs show, for a failure's message and the shot folder.
    QByteArray dump(Side& a, Side& b)
    {
        QString text;
        for (Side* s : {&a, &b}) {
            int i = 0;
            for (const Win& w : windows(*s)) {
                text += QStringLiteral(" %1:%2x%3").arg(s->name).arg(w.geo.width()).arg(w.geo.height());
                // The result is ignored on purpose: a picture that fails must not hide the window
                // sizes gathered for the message. The counter keeps several windows of one side
                // from overwriting each other.
                shot(w, QStringLiteral("twoprog-failed-%1-%2.png").arg(s->name).arg(i++));
            }
        }
        return text.toLocal8Bit();
    }

    // Must run before launch(), which starts the program copied here. Returns false when copying
    // or writing the player file fails.
    bool prepare(Side& s, const QString& name, int x0)
    {
        s.name = name;
        s.x0 = x0;
        s.app = s.root.filePath("app");
        s.players = s.root.filePath("players");
        s.runtime = s.root.filePath("runtime");
        for (const QString& d : {s.app, s.players, s.runtime})
            QDir().mkpath(d);
        // Owner-only access, as the XDG rules demand of a runtime folder.
        QFile::setPermissions(s.runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!kit::CopyProgramFolder(s.app) || !QFile::copy(kit::BuiltAppDir() + "/ostravel", s.app + "/ostravel"))
            return false;
        clsPlayer p;
        p.Name = name;
        p.FileName = s.file = s.players + u'/' + name + ".vnt";
        p.Version = clsPlayer::CurrentVersion;
        // The same interface as the forms measured in initTestCase(); with another one the click
        // spots might not fit.
        p.Interface_Opt = QStringLiteral("Q1");
        p.AutoDialogs_Opt = true;
        p.GameSpeed_Opt = 2;
        p.Credits_MP->Value = kStartCredits;
        p.LastPort = m_port;
        // WritePlayerFile() returns true on failure, as LoadPlayerFile() does in load(), hence the
        // negation.
        return !p.WritePlayerFile();
    }

    void launch(Side& s)
    {
        QProcessEnvironment env = m_env;
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", s.runtime);
        // Removed so that a value set for the test run does not reach the programs, which have
        // their own copied folders.
        env.remove("OSTRAVEL_APP_DIR");
        s.proc.setProcessEnvironment(env);
        // The working directory is the only way the players folder is handed to the program; it
        // gets no arguments.
        s.proc.setWorkingDirectory(s.players);
        s.proc.setProcessChannelMode(QProcess::ForwardedChannels);
        s.proc.start(s.app + "/ostravel", {});
    }

    // Reads a fresh object from disk, so the checks see what the program saved. Returns null when
    // the file cannot be loaded.
    static std::unique_ptr<clsPlayer> load(const QString& file)
    {
        auto p = std::make_unique<clsPlayer>();
        if (p->LoadPlayerFile(file))
            return nullptr;
        return p;
    }

    // From the start screen to the lobby.
    std::optional<Win> toLobby(Side& s)
    {
        auto splash = waitWindow(s, m_s.splash);
        if (!splash)
            return std::nullopt;
        auto menu = [&] {
            for (const Win& w : windows(s))
                if (w.geo.size() == m_s.menu)
                    return true;
            return false;
        };
        // The list fills while the title fades in: click until the menu comes.
        QElapsedTimer t;
        // Running out of these 60 seconds is not a failure by itself; the waitWindow() after the
        // loop decides, with its own timeout. The menu is tested before each round, so clicking
        // stops once it is found.
        t.start();
        while (!menu() && t.elapsed() < 60000) {
            click(*splash, m_s.playerRow);
            click(*splash, m_s.cont);
            QTest::qWait(500);
        }
        auto m = waitWindow(s, m_s.menu);
        if (!m)
            return std::nullopt;
        click(*m, m_s.network);
        return waitWindow(s, m_s.lobby);
    }

private slots:
    // A QSKIP here skips the match too, so a machine without the tools reports a skip and not a
    // failure.
    void initTestCase()
    {
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        m_import = QStandardPaths::findExecutable("import");
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (m_xdotool.isEmpty() || m_import.isEmpty() || xvfb.isEmpty())
            QSKIP("needs Xvfb, xdotool and ImageMagick's import");
        if (!QFileInfo(kit::BuiltAppDir() + "/ostravel").isExecutable())
            QSKIP("the built program is not there");

        // The spots, from forms built here off screen.
        tablefix::InitMedia();
        cardskit::RegisterScreens();
        platform::Dialogs::answerAll(platform::Answer::OK);
        {
            frmSplash splash;
            m_s.splash = splash.size();
            // A point a little inside the list's top left corner, on its first row. Each program
            // has a players folder with a single player, so the first row is the right one.
            m_s.playerRow = rectIn(&splash, splash.lstPlayers).topLeft() + QPoint(40, 10);
            m_s.cont = centre(&splash, splash.cmdContinue);
            frmMenu menu;
            m_s.menu = menu.size();
            m_s.network = child(&menu, "cmdNetwork");
            frmNetwork lobby;
            m_s.lobby = lobby.size();
            m_s.host = centre(&lobby, lobby.cmdHost);
            m_s.join = centre(&lobby, lobby.cmdJoin);
            m_s.ip = centre(&lobby, lobby.txtIP);
            m_s.connect = centre(&lobby, lobby.cmdConnect);
            m_s.start = centre(&lobby, lobby.cmdStart);
            m_s.startRect = rectIn(&lobby, lobby.cmdStart);
        }
        QTemporaryDir dir;
        protokit::NewNetworkRecords(dir);
        Player->Interface_Opt = QStringLiteral("Q1");
        IsHost = true;
        // If no card screen opens, m_s.cards keeps its invalid default size and the QVERIFY on it
        // below stops the run.
        if (frmCards* f = cardskit::Open()) {
            m_s.cards = f->size();
            m_s.wagerBox = centre(f, f->ctlWager[f->zI]->txtWager);
            m_s.wagerButton = centre(f, f->ctlWager[f->zI]->cmdWager);
            m_s.wagerButtonRect = rectIn(f, f->ctlWager[f->zI]->cmdWager);
            m_s.cardsContinue = centre(f, f->cmdContinue[f->zI]);
        }
        platform::Screens::clear();
        tablefix::NewRecords(dir, QStringLiteral("Q1"), 0);
        Game->Mode = QStringLiteral("Arcade");
        {
            frmGame* t = tablefix::OpenTable();
            m_s.table = QSize(t->width(), 0); // the network table is taller (its chat)
            m_s.stand = centre(t, t->cmdStand[t->zI]);
        }
        platform::Screens::clear();
        // The records served only the measuring. They are dropped after the screens that were
        // built on them have been cleared.
        Player.reset();
        Game.reset();
        QVERIFY(m_s.cards.isValid());

        // A display of our own.
        m_env = QProcessEnvironment::systemEnvironment();
        int display = 0;
        // Starting from the process id makes parallel runs try different numbers first: id 12345
        // begins at 100 + 45 = 145 and goes on with 152, 159 and so on. Either a socket or a lock
        // file marks a number as taken, and display stays 0 if none is free.
        for (int n = 100 + int(getpid() % 300); n < 1000; n += 7) {
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
                display = n;
                break;
            }
        }
        QVERIFY(display);
        m_xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // 2000 pixels wide for two halves of 1000, matching the x0 values 0 and 1000 given to
        // prepare(). Overlapping windows would catch each other's clicks and spoil the grabs.
        m_xvfb.start(xvfb, {QStringLiteral(":%1").arg(display), "-screen", "0", "2000x900x24", "-nolisten", "tcp"});
        QVERIFY(m_xvfb.waitForStarted());
        // waitForStarted() only tells that the process runs; clients can connect once the socket
        // exists.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 30000));
        m_env.insert("DISPLAY", QStringLiteral(":%1").arg(display));
        // Lies between 20000 and 39999; process id 12345 gives 32345. Both player files get the
        // same number, and no port is typed in the lobby.
        m_port = 20000 + int(getpid() % 20000);
    }

    void cleanupTestCase()
    {
        if (m_xvfb.state() == QProcess::Running) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(10000);
        }
    }

    void matchBetweenTwoPrograms()
    {
        Side host, joiner;
        QVERIFY(prepare(host, QStringLiteral("Hostess"), 0));
        QVERIFY(prepare(joiner, QStringLiteral("Joiner"), 1000));
        launch(host);
        launch(joiner);
        QVERIFY(host.proc.waitForStarted());
        QVERIFY(joiner.proc.waitForStarted());
        // A failed QVERIFY returns from the function at once, so stopping the programs is left to
        // this guard. It is declared after both Sides and runs before they are destroyed, while
        // their folders still exist.
        auto ends = qScopeGuard([&] {
            for (Side* s : {&host, &joiner}) {
                if (s->proc.state() == QProcess::Running) {
                    s->proc.terminate();
                    if (!s->proc.waitForFinished(10000))
                        s->proc.kill();
                    s->proc.waitForFinished(10000);
                }
            }
        });

        // Start screen, menu, lobby.
        auto hl = toLobby(host);
        QVERIFY2(hl, "the host's lobby");
        auto jl = toLobby(joiner);
        QVERIFY2(jl, "the joiner's lobby");
        // Taken before any click, as the picture without Start that waitChange() compares with
        // later.
        const QImage hBefore = grab(*hl), jBefore = grab(*jl);

        // The host is set listening first, so that there is something to connect to when the
        // joiner dials.
        click(*hl, m_s.host);
        click(*hl, m_s.connect);
        click(*jl, m_s.join);
        click(*jl, m_s.ip);
        // Selects what the box already holds, so the typed address replaces it.
        key("ctrl+a");
        type(QStringLiteral("127.0.0.2"));
        click(*jl, m_s.connect);
        // After the greeting both lobbies show Start.
        QVERIFY2(waitChange(*hl, m_s.startRect, hBefore), "the host's Start button");
        QVERIFY2(waitChange(*jl, m_s.startRect, jBefore), "the joiner's Start button");
        QVERIFY(shot(*hl, "lobby.png"));
        click(*hl, m_s.start);
        click(*jl, m_s.start);

        // The card screen: the host proposes, the joiner accepts.
        auto hc = waitWindow(host, m_s.cards);
        QVERIFY2(hc, "the host's card screen");
        auto jc = waitWindow(joiner, m_s.cards);
        QVERIFY2(jc, "the joiner's card screen");
        // Must be grabbed before the first offer, or the change it causes could not be seen.
        const QImage jOffer = grab(*jc);
        QElapsedTimer t;
        t.start();
        bool offered = false;
        while (!offered && t.elapsed() < 60000) {
            // The box opens once the peer's card screen is there.
            click(*hc, m_s.wagerBox);
            // The round may repeat, and selecting the old text keeps a second try at 10 instead of
            // 1010.
            key("ctrl+a");
            type(QString::number(kWager));
            key("Return");
            offered = waitChange(*jc, m_s.wagerButtonRect, jOffer, 2000);
        }
        QVERIFY2(offered, "the offer on the joiner's screen");
        QVERIFY(shot(*hc, "cards-net.png"));
        click(*jc, m_s.wagerButton);

        // Continue on both until the tables come (the panel goes away once
        // the acceptance has arrived).
        auto tableOf = [&](Side& s) -> std::optional<Win> {
            // The measured table has no chat, so only its width can be compared; the card screen
            // and lobby are ruled out by full size in case they are equally wide. waitWindow()
            // then moves the table into place and returns its settled geometry.
            for (const Win& w : windows(s))
                if (w.geo.width() == m_s.table.width() && w.geo.size() != m_s.cards && w.geo.size() != m_s.lobby)
                    return waitWindow(s, w.geo.size(), 10000);
            return std::nullopt;
        };
        t.restart();
        while (t.elapsed() < 60000 && !(tableOf(host) && tableOf(joiner))) {
            // Each side is clicked only while its own table is missing, so a program that is
            // already there gets no stray click at the old Continue spot.
            if (!tableOf(host))
                click(*hc, m_s.cardsContinue);
            if (!tableOf(joiner))
                click(*jc, m_s.cardsContinue);
            QTest::qWait(500);
        }

        // The table: both stand whenever they may, set after set.
        auto ht = tableOf(host), jt = tableOf(joiner);
        if (!ht || !jt)
            QFAIL(("no table on both sides:" + dump(host, joiner)).constData());
        bool shotTaken = false;
        auto backInLobby = [&](Side& s) {
            for (const Win& w : windows(s))
                if (w.geo.size() == m_s.lobby)
                    return true;
            return false;
        };
        t.restart();
        // Up to 15 minutes, as the number of sets is not known beforehand. Both lobbies have to be
        // seen in the same check.
        while (t.elapsed() < 900000 && !(backInLobby(host) && backInLobby(joiner))) {
            if (!shotTaken) {
                QTest::qWait(1500);
                // Without a shot folder shot() returns true and this runs once; a failed picture
                // is tried again in the next round.
                shotTaken = shot(*ht, "table-net.png");
            }
            // The click is made blindly, whether or not it is that player's turn; the loop relies
            // on later rounds to catch the right moment.
            for (const auto* w : {&*ht, &*jt})
                click(*w, m_s.stand);
            QTest::qWait(300);
            // Ends the test at once if a program dies, instead of clicking on until the time is
            // up.
            QVERIFY(host.proc.state() == QProcess::Running);
            QVERIFY(joiner.proc.state() == QProcess::Running);
        }
        if (!backInLobby(host) || !backInLobby(joiner))
            QFAIL(("not both back in the lobby:" + dump(host, joiner)).constData());

        // One booked match each, opposite results.
        auto h = load(host.file);
        auto j = load(joiner.file);
        QVERIFY(h && j);
        QCOMPARE(h->Wins_MP->Value + h->Losses_MP->Value, 1);
        QCOMPARE(j->Wins_MP->Value + j->Losses_MP->Value, 1);
        // With the two sums above each being 1, this leaves only 1:0 against 0:1; two winners or
        // two losers would fail here.
        QCOMPARE(h->Wins_MP->Value, j->Losses_MP->Value);
        // The winner gets the stake back twice and a tenth of it as a bonus.
        const clsPlayer& won = h->Wins_MP->Value ? *h : *j;
        const clsPlayer& lost = h->Wins_MP->Value ? *j : *h;
        // 100 + 10 + 1 = 111 for the winner; the loser below ends at 100 - 10 = 90.
        QCOMPARE(won.Credits_MP->Value, kStartCredits + kWager + kWager / 10);
        QCOMPARE(lost.Credits_MP->Value, kStartCredits - kWager);
        // QCOMPARE wants both sides of the same type, hence the qint16.
        QCOMPARE(h->Disconnects, qint16(0));
        QCOMPARE(j->Disconnects, qint16(0));
    }
};

int main(int argc, char** argv)
{
    kit::PrivateRuntimeFolder();
    QApplication app(argc, argv);
    TestTwoPrograms t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_twoprograms.moc"
