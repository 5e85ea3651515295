// table_idle --table Q1|Q2 [--timers] | --session
// The program as it starts (start screen, pictures, fonts, sounds), then a
// player and an arcade match made directly, without clicks: the start screen
// hides, the main menu shows, and the game table opens and waits for the
// player's move. Prints "waiting" once the player's turn has begun and then
// idles, so that a script can read its processor time (scripts/bench-table.sh).
// With --timers it also lists the timers that run while it waits.
// With --session the main menu, a "Q1" table and a "Q2" table follow one
// another; once the second waits it prints "peak KiB" (its VmHWM) and ends.
#include "ProgramSetUp.h"
#include "FixedDecks.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "match/frmGame.h"
#include "platform/RuntimeFolder.h"
#include "platform/Screens.h"
#include "shell/Startup.h"
#include "ui/ctlButton.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

void NewRecords(const QString& style, const QString& folder)
{
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Bench");
    Player->FileName = folder + QStringLiteral("/bench.vnt");
    Player->Interface_Opt = style;
    Player->TurnMode_Opt = 1; // the player begins: the table waits for a move
    Player->LightPulse_Opt = true;
    Game = std::make_shared<clsGame>();
    Game->Mode = QStringLiteral("Arcade");
    Game->Wager = 10;
    qint16 you = -1, opp = 5;
    Game->LoadPortraits(you, opp);
    tablefix::SetFixedDecks(*Game);
}

// Every running timer of the program's objects, by owner and interval.
void ListTimers()
{
    QObjectList roots = qApp->children();
    for (QWidget* w : QApplication::topLevelWidgets())
        roots << w;
    for (QObject* r : roots) {
        QList<QTimer*> timers = r->findChildren<QTimer*>();
        if (auto* t = qobject_cast<QTimer*>(r))
            timers << t;
        for (QTimer* t : timers)
            if (t->isActive())
                std::printf("timer %s/%s %d ms%s\n", qPrintable(r->objectName()), qPrintable(t->objectName()),
                            t->interval(), t->isSingleShot() ? " single-shot" : "");
    }
}

long PeakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Calls then() once the table's player may act.
void WhenWaiting(std::function<void()> then)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, then] {
        auto* t = platform::Screens::find<frmGame>(QStringLiteral("frmGame"));
        if (!t || !t->cmdTurn[t->zI] || !t->cmdTurn[t->zI]->Enabled())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start();
}

void OpenTable(const QString& style, const QString& folder)
{
    platform::Screens::unload(QStringLiteral("frmGame"));
    NewRecords(style, folder);
    platform::Screens::unload(QStringLiteral("frmMenu"));
    shell::OpenScreen(QStringLiteral("frmGame"));
}

} // namespace

int main(int argc, char** argv)
{
    QString style = QStringLiteral("Q1");
    bool session = false, timers = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--table") && i + 1 < argc)
            style = QString::fromLatin1(argv[++i]);
        else if (!std::strcmp(argv[i], "--timers"))
            timers = true;
        else if (!std::strcmp(argv[i], "--session"))
            session = true;
        else {
            std::fprintf(stderr, "usage: table_idle --table Q1|Q2 [--timers] | --session\n");
            return 2;
        }
    }
    // As main.cpp starts the program, with a players folder of its own.
    platform::PrepareRuntimeFolder();
    QApplication app(argc, argv);
    QTemporaryDir players;
    shell::SetPlayersFolder(players.path());
    SetUpProgram();
    shell::OpenScreen(QStringLiteral("frmSplash"));
    if (shell::ProgramEnding())
        return 1;

    const QString folder = players.path();
    QTimer::singleShot(1000, &app, [=] {
        // A player was chosen: the start screen gives way to the main menu.
        NewRecords(session ? QStringLiteral("Q1") : style, folder);
        shell::OpenScreen(QStringLiteral("frmMenu"));
        if (QWidget* splash = platform::Screens::find(QStringLiteral("frmSplash")))
            splash->hide();
        QTimer::singleShot(1000, qApp, [=] {
            OpenTable(session ? QStringLiteral("Q1") : style, folder);
            WhenWaiting([=] {
                if (!session) {
                    if (timers)
                        ListTimers();
                    std::printf("waiting\n");
                    std::fflush(stdout);
                    return;
                }
                QTimer::singleShot(1000, qApp, [=] {
                    OpenTable(QStringLiteral("Q2"), folder);
                    WhenWaiting([] {
                        QTimer::singleShot(1000, qApp, [] {
                            std::printf("peak %ld KiB\n", PeakKiB());
                            std::fflush(stdout);
                            std::_Exit(0);
                        });
                    });
                });
            });
        });
    });
    return app.exec();
}
