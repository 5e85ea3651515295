// The reference of the start-up, memory and idle figures (scripts/bench.sh
// and scripts/bench-table.sh): a bare Qt 6 window with a label and a 20 ms
// precise timer whose slot does nothing, what waking fifty times a second
// costs with no drawing at all. FLOOR_MS sets the interval; 0 starts no timer
// (the bare window of the start-up and memory figures). Prints "waiting" once
// shown.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(800, 600);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(new QLabel(QStringLiteral("floor"), &w));
    QTimer t;
    t.setTimerType(Qt::PreciseTimer);
    const char* ms = std::getenv("FLOOR_MS");
    t.setInterval(ms ? std::atoi(ms) : 20);
    volatile int n = 0;
    QObject::connect(&t, &QTimer::timeout, [&] { n = n + 1; });
    if (t.interval() > 0)
        t.start();
    w.show();
    QTimer::singleShot(500, [] {
        std::printf("waiting\n");
        std::fflush(stdout);
    });
    return app.exec();
}
