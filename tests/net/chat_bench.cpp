// chat_bench [--lines N] [--max-ms M]
// What one chat line costs the interface thread while a card screen or a
// table mirrors the lobby's chat, with the chat at its line cap: short lines
// and a flood of 8 KiB lines, each through AddChat and the repaint that
// follows it. The reference, measured in the same run, is a mirror that
// takes a copy of the whole chat for every line.
//
// Prints one line per case with the processor time of this thread per chat
// line, and the reference's time over ours. With --max-ms the run fails
// (exit 1) when an ordinary chat line takes that long or longer. A flood
// line costs the text layout of 8 KiB in both boxes whatever the mirror
// does; the link hands over at most ten lines a second.
//
// Run it on the offscreen platform: QT_QPA_PLATFORM=offscreen chat_bench
#include "data/NetSeam.h"
#include "net/Network.h"
#include "net/frmNetwork.h"
#include "platform/Screens.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

// The processor time of this thread: the interface thread's own work,
// whatever else the machine is doing.
double threadSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void scrollToEnd(QPlainTextEdit* box)
{
    if (auto* bar = box->verticalScrollBar())
        bar->setValue(bar->maximum());
}

QString line(int i, int bytes)
{
    QString s = QStringLiteral("Peer: %1 ").arg(i);
    while (s.size() < bytes)
        s += QStringLiteral("flood of words ");
    s.truncate(bytes);
    return s;
}

// Milliseconds per line of `lines` chat lines after the chat was filled to
// its cap; `perLine` runs after each AddChat (the reference's whole copy).
double measure(frmNetwork* lobby, QPlainTextEdit* mirror, int bytes, int lines,
               const std::function<void()>& perLine)
{
    lobby->txtNetwork->clear();
    mirror->clear();
    for (int i = 0; i < frmNetwork::kMaxChatLines; ++i)
        AddChat(line(i, bytes));
    if (perLine)
        perLine();
    QApplication::processEvents();
    const double start = threadSeconds();
    for (int i = 0; i < lines; ++i) {
        AddChat(line(i, bytes));
        if (perLine)
            perLine();
        QApplication::processEvents();
    }
    return (threadSeconds() - start) * 1000.0 / lines;
}

} // namespace

int main(int argc, char** argv)
{
    int lines = 100;
    double maxMs = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            lines = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--max-ms") && i + 1 < argc)
            maxMs = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: chat_bench [--lines N] [--max-ms M]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);
    net::InstallNetwork();
    auto* lobby = qobject_cast<frmNetwork*>(platform::Screens::load(QStringLiteral("frmNetwork")));
    if (!lobby) {
        std::fprintf(stderr, "chat_bench: no lobby\n");
        return 2;
    }
    // The lobby waits hidden; the card screen's mirror is on show.
    lobby->hide();
    QPlainTextEdit mirror;
    mirror.setReadOnly(true);
    mirror.resize(716, 94);
    mirror.show();
    QApplication::processEvents();

    bool over = false;
    std::printf("chat_bench: %d lines per case at the cap of %d lines\n", lines, frmNetwork::kMaxChatLines);
    for (int bytes : {60, 8192}) {
        // As the mirror was kept before: the whole chat copied for each line.
        ChatMirror = nullptr;
        const double reference = measure(lobby, &mirror, bytes, lines, [&] {
            mirror.setPlainText(lobby->txtNetwork->toPlainText());
            scrollToEnd(&mirror);
        });
        ChatMirror = &mirror;
        const double now = measure(lobby, &mirror, bytes, lines, {});
        ChatMirror = nullptr;
        std::printf("line of %5d bytes: %8.3f ms per line (reference, whole copy %8.3f ms): %.1f times less\n",
                    bytes, now, reference, now > 0 ? reference / now : 0.0);
        if (maxMs > 0 && bytes < 1000 && now >= maxMs)
            over = true;
    }
    platform::Screens::clear();
    return over ? 1 : 0;
}
