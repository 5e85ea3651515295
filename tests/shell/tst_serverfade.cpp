// Fades drawn by the X server: this test starts an X server of its own
// (Xvfb) and runs on it, so that the picture boxes send their blend steps to
// the server instead of repainting. What the server shows is read back from
// it and compared with the box's own copy; paint events are counted.
#include "ShellKit.h"

#include "platform/ServerBlend.h"
#include "ui/Effects.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if OSTRAVEL_XRENDER
#include <xcb/xcb.h>
#endif

namespace {

// An X server for this process, started before the application object.
class OwnXServer {
public:
    OwnXServer()
    {
        const QByteArray exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
        int fds[2];
        if (exe.isEmpty() || pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // It goes with this process, however that ends, and keeps none
            // of its output channels open.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            dup2(fds[1], 3);
            execl(exe.constData(), "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes connections.
        QByteArray number;
        char c = 0;
        while (m_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (m_pid > 0 && !number.isEmpty()) {
            qputenv("DISPLAY", ":" + number);
            qputenv("QT_QPA_PLATFORM", "xcb");
            m_running = true;
        }
    }
    ~OwnXServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    QEvent::Type type = QEvent::Paint;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type)
            ++paints;
        return false;
    }
};

QImage Pattern(QSize s, QColor a, QColor b, bool seeThrough = false)
{
    QImage img(s, QImage::Format_ARGB32_Premultiplied);
    img.fill(seeThrough ? Qt::transparent : a);
    QPainter p(&img);
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    if (seeThrough)
        p.fillRect(QRect(0, 0, s.width(), s.height() / 2), g);
    else
        p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.drawLine(0, s.height() - 1, s.width() - 1, 0);
    return img;
}

// What the X server shows of w, read by a client of its own: only what this
// process has sent to the server counts, not what waits in its buffer.
QImage OnScreen(QWidget* w)
{
    QImage shot;
#if OSTRAVEL_XRENDER
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(w->window()->winId()),
                                          int16_t(at.x()), int16_t(at.y()), uint16_t(w->width()),
                                          uint16_t(w->height()), ~0u);
        if (xcb_get_image_reply_t* r = xcb_get_image_reply(c, cookie, nullptr)) {
            const int bytes = xcb_get_image_data_length(r);
            if (r->depth == 24 && bytes == w->width() * w->height() * 4)
                shot = QImage(xcb_get_image_data(r), w->width(), w->height(), w->width() * 4,
                              QImage::Format_RGB32)
                           .copy();
            std::free(r);
        }
    }
    xcb_disconnect(c);
#else
    Q_UNUSED(w);
#endif
    return shot;
}

// Largest difference of any channel of any pixel.
int MaxDifference(const QImage& a0, const QImage& b0)
{
    if (a0.size() != b0.size())
        return 256;
    const QImage a = a0.convertToFormat(QImage::Format_RGB32);
    const QImage b = b0.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Lets the event loop sleep once, as it does between two fade steps.
void Pass() { QTest::qWait(5); }

struct Stage {
    QWidget window;
    PictureBox* box = nullptr;
    PictureBox source;
    PaintCounter counter;
    explicit Stage(bool seeThroughBase = false)
    {
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(20, 40, 90));
        window.setPalette(pal);
        window.setGeometry(50, 50, 320, 200);
        box = new PictureBox(&window);
        box->setGeometry(40, 60, 200, 40);
        box->setPicture(Pattern(box->size(), QColor(200, 120, 0), QColor(30, 30, 200), seeThroughBase));
        source.resize(box->size());
        source.setPicture(Pattern(box->size(), QColor(0, 220, 140), QColor(240, 240, 240)));
        box->installEventFilter(&counter);
    }
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QTest::qWait(100);
        counter.paints = 0;
        return true;
    }
    void step(int alpha)
    {
        box->Cls();
        box->blend(source.image(), alpha);
        Pass();
    }
};

} // namespace

class TestServerFade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!platform::ServerBlend::supported())
            QSKIP("needs Xvfb and a build with xcb-render");
#if !OSTRAVEL_XRENDER
        QFAIL("the game blends on the server, but this test was built without its screen reader");
#endif
    }

    // Steps reach the screen without one paint event; what the server shows
    // is the box's own blend, to rounding.
    void stepsGoToTheServerAndMatchTheBlend()
    {
        Stage st;
        QVERIFY(st.show());
        const int uploads = platform::ServerBlend::uploads();
        const int draws = platform::ServerBlend::draws();
        int steps = 0;
        for (int a = 0; a <= 255; a += 15, ++steps) {
            st.step(a);
            QVERIFY2(MaxDifference(OnScreen(st.box), st.box->image()) <= 2, qPrintable(QString::number(a)));
        }
        QCOMPARE(st.counter.paints, 0);
        // The two pictures went to the server once, not at every step, and
        // the clearing before each blend never reached it.
        QCOMPARE(platform::ServerBlend::uploads() - uploads, 2);
        QCOMPARE(platform::ServerBlend::draws() - draws, steps);
        QCOMPARE(st.box->BlendAlpha(), 255);
    }

    // Once the steps stop, the box repaints once through Qt, so what the
    // window's back buffer holds (and shows after an expose) is the last step.
    void stopsSettleIntoTheBackBuffer()
    {
        Stage st;
        QVERIFY(st.show());
        st.step(40);
        st.step(120);
        QCOMPARE(st.counter.paints, 0);
        QVERIFY(QTest::qWaitFor([&] { return st.counter.paints > 0; }, 3000));
        QCOMPARE(st.counter.paints, 1);
        const QImage painted = st.box->grab().toImage();
        QVERIFY(MaxDifference(painted, OnScreen(st.box)) <= 2);
        // Hidden and shown again: the window paints the same picture.
        st.window.hide();
        st.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&st.window));
        QTest::qWait(100);
        QVERIFY(MaxDifference(OnScreen(st.box), painted) <= 2);
    }

    // Another window over the box goes away before the box has settled: what
    // shows again is the last step, not the back buffer's older picture.
    void uncoveredBoxShowsItsLastStep()
    {
        Stage st;
        QVERIFY(st.show());
        st.step(200);
        const QImage shown = OnScreen(st.box);
        QWidget over;
        over.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        over.setGeometry(QRect(st.box->mapToGlobal(QPoint(0, 0)), st.box->size()));
        over.show();
        QVERIFY(QTest::qWaitForWindowExposed(&over));
        PaintCounter exposes;
        exposes.type = QEvent::Expose;
        st.window.windowHandle()->installEventFilter(&exposes);
        over.hide();
        QVERIFY(QTest::qWaitFor([&] { return exposes.paints > 0; }, 2000));
        Pass();
        QVERIFY(MaxDifference(OnScreen(st.box), shown) <= 2);
    }

    // A Cls() that no blend follows shows the plain picture again.
    void clearAloneShowsThePlainPicture()
    {
        Stage st;
        QVERIFY(st.show());
        const QImage plain = OnScreen(st.box);
        st.step(200);
        QVERIFY(MaxDifference(OnScreen(st.box), plain) > 40);
        st.box->Cls();
        Pass();
        QVERIFY(MaxDifference(OnScreen(st.box), plain) <= 2);
        QCOMPARE(st.counter.paints, 0);
    }

    // A box gone while its clearing waits for the end of the pass, and a box
    // moved to another window: nothing is drawn for the box that went, and
    // the next steps reach the new window.
    void goneBoxAndOtherWindow()
    {
        Stage st;
        QVERIFY(st.show());
        st.step(100);
        auto* other = new PictureBox(&st.window);
        other->setGeometry(40, 120, 200, 40);
        other->setPicture(st.source.image());
        other->show();
        other->blend(st.box->image(), 90);
        st.box->Cls();
        other->Cls();
        delete other;
        Pass();
        // The box moves to a window of its own.
        QWidget second;
        second.setGeometry(400, 50, 300, 200);
        st.box->setParent(&second);
        st.box->show();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTest::qWait(100);
        for (int a : {30, 210}) {
            st.step(a);
            QVERIFY(MaxDifference(OnScreen(st.box), st.box->image()) <= 2);
        }
    }

    // A box that another widget partly covers (a widget stacked above it or
    // above the widget it sits in, or a child of its own), or whose picture
    // lets the window show through, is painted through Qt: the covering
    // widget stays on top and the screen still matches the blend.
    void coveredOrSeeThroughBoxesPaintThroughQt_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("label over the box") << "sibling";
        QTest::newRow("label over the box's holder") << "over holder";
        QTest::newRow("label inside the box") << "child";
        QTest::newRow("see-through picture") << "";
    }
    void coveredOrSeeThroughBoxesPaintThroughQt()
    {
        QFETCH(QString, cover);
        const bool covered = !cover.isEmpty();
        Stage st(!covered);
        if (cover == QLatin1String("over holder")) {
            // The box inside a holder of its size; the label is the holder's
            // sibling, not the box's.
            auto* holder = new QWidget(&st.window);
            holder->setGeometry(st.box->geometry());
            st.box->setParent(holder);
            st.box->move(0, 0);
        }
        // The label lies over the box's (60, 10) .. (100, 30).
        auto* label = new QLabel(cover == QLatin1String("child") ? static_cast<QWidget*>(st.box) : &st.window);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, QColor(250, 0, 250));
        label->setPalette(pal);
        if (cover == QLatin1String("child"))
            label->setGeometry(60, 10, 40, 20);
        else
            label->setGeometry(covered ? QRect(100, 70, 40, 20) : QRect(0, 0, 10, 10));
        label->raise();
        QVERIFY(st.show());
        for (int a : {60, 180}) {
            st.step(a);
            QTest::qWait(50);
        }
        QVERIFY(st.counter.paints >= 2);
        if (covered) {
            const QImage under = OnScreen(st.box).copy(QRect(60, 10, 40, 20));
            QCOMPARE(under.pixel(20, 10), QColor(250, 0, 250).rgb());
        } else {
            // The screen shows what Qt paints of the window there.
            const QImage painted = st.window.grab().toImage().copy(st.box->geometry());
            QVERIFY(MaxDifference(OnScreen(st.box), painted) <= 2);
            QCOMPARE(st.box->BlendAlpha(), 180);
        }
    }

    // A see-through picture over a known background (the round turn lights
    // on the table) carries that background as its underlay: its steps go
    // to the server like an opaque one's, and the screen shows the blend
    // over the underlay.
    void seeThroughBoxWithItsUnderlayGoesToTheServer()
    {
        Stage st(true);
        QImage under(st.box->size(), QImage::Format_RGB32);
        under.fill(QColor(20, 40, 90));
        st.box->setUnderlay(under);
        QVERIFY(st.show());
        const int draws = platform::ServerBlend::draws();
        for (int a : {0, 40, 120, 250}) {
            st.step(a);
            QVERIFY2(MaxDifference(OnScreen(st.box), st.box->image()) <= 2, qPrintable(QString::number(a)));
            // The underlay shows where the picture is see-through.
            if (a == 0)
                QCOMPARE(QColor(OnScreen(st.box).pixel(5, st.box->height() - 5)), QColor(20, 40, 90));
        }
        QCOMPARE(st.counter.paints, 0);
        QCOMPARE(platform::ServerBlend::draws() - draws, 4);
    }

    // The start screen's endless title fade: its steps cost no paint event,
    // and the screen shows the lettering the fade has reached.
    void startScreenTitleFadesOnTheServer()
    {
        kit::PrivateRuntimeFolder();
        kit::Installation inst;
        QVERIFY(inst.complete);
        kit::EndRecorder end;
        kit::Answers answers;
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QVERIFY(kit::StartTitlePulse(s));
        // The new pictures of the pulse paint once.
        QTest::qWait(100);
        PaintCounter text, line;
        s->imgFadeText_Target->installEventFilter(&text);
        s->imgFadeLine_Target->installEventFilter(&line);
        auto* fade = frmGlobals::instance()->tmrFade;
        const int from = fade->Tag;
        QTest::qWait(600);
        QVERIFY2(fade->Tag - from >= 20, "the fade ran");
        QVERIFY(fade->isActive());
        QCOMPARE(text.paints, 0);
        QCOMPARE(line.paints, 0);
        fade->stop();
        Pass();
        for (PictureBox* b : {s->imgFadeText_Target, s->imgFadeLine_Target})
            QVERIFY(MaxDifference(OnScreen(b), b->image()) <= 2);
        kit::Reset();
    }
};

int main(int argc, char** argv)
{
    OwnXServer x;
    QApplication app(argc, argv);
    TestServerFade t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_serverfade.moc"
