/*
 * Paints the shared card pictures in code and sets up four timers whose ticks run slots of the
 * same form. The constructor leaves the timers stopped, so none ticks until other code starts it.
 * The form is reached through the screen registry: instance() loads it when needed, find() only
 * looks it up. What ends the program is kept outside the form, in a replaceable handler that
 * tmrOff_Timer consults.
 */
#include "ui/frmGlobals.h"

#include "platform/Screens.h"
#include "ui/ControlEnv.h"
#include "ui/PictureBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QMetaObject>

namespace {
const QString kName = QStringLiteral("frmGlobals");

// The static is built on the first call, so a handler can be set before the form exists.
std::function<void()>& EndHandler()
{
    static std::function<void()> h;
    return h;
}

// White card, black outside: per corner, rows[i] black pixels in row i
// counted from the corner.
QImage MakeMask(int w, int h, const std::vector<std::vector<int>>& corners)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int c = 0; c < 4; ++c) {
        // Corners run top left, top right, bottom left, bottom right, and the caller must pass all
        // four. With w = 48 and a first row of 3, the top right corner blackens x = 47, 46 and 45
        // at y = 0.
        const bool right = c == 1 || c == 3;
        const bool bottom = c >= 2;
        const auto& rows = corners[std::size_t(c)];
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int i = 0; i < rows[r]; ++i) {
                const int x = right ? w - 1 - i : i;
                const int y = bottom ? h - 1 - int(r) : int(r);
                img.setPixel(x, y, qRgb(0, 0, 0));
            }
    }
    return img;
}

PictureBox* MakeBox(QWidget* parent, const char* name, const QImage& img)
{
    auto* b = new PictureBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoSize(true);
    b->setPicture(img);
    return b;
}

// The timer comes back stopped and, once started, repeats until a slot stops it.
TaggedTimer* MakeTimer(QObject* parent, const char* name, int ms, Qt::TimerType type)
{
    auto* t = new TaggedTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(ms);
    t->setTimerType(type);
    return t;
}
} // namespace

void SetProgramEndHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

frmGlobals::frmGlobals(QWidget* parent) : QWidget(parent)
{
    ctlenv::EnsureReleaseHook();
    setWindowTitle(kName);
    // Even a show() then puts nothing on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);

    QImage dim(83, 102, QImage::Format_RGB32);
    dim.fill(Qt::black);
    picDim = MakeBox(this, "picDim", dim);
    QImage glow(83, 102, QImage::Format_RGB32);
    glow.fill(QColor(197, 201, 173));
    picHighlight = MakeBox(this, "picHighlight", glow);
    imgMaskQ1 = MakeBox(this, "imgMaskQ1", MakeMask(48, 64, {{3, 2, 1}, {3, 2, 1}, {3, 2, 1}, {3, 2, 1}}));
    imgMaskQ2 = MakeBox(this, "imgMaskQ2",
                        MakeMask(83, 102, {{4, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1, 1}, {4, 2, 1}}));

    tmrFade = MakeTimer(this, "tmrFade", 20, Qt::PreciseTimer);
    tmrCardPulse = MakeTimer(this, "tmrCardPulse", 20, Qt::PreciseTimer);
    tmrOff = MakeTimer(this, "tmrOff", 2500, Qt::CoarseTimer);
    tmrReloadCards = MakeTimer(this, "tmrReloadCards", 100, Qt::CoarseTimer);
    connect(tmrFade, &QTimer::timeout, this, &frmGlobals::tmrFade_Timer);
    connect(tmrCardPulse, &QTimer::timeout, this, &frmGlobals::tmrCardPulse_Timer);
    connect(tmrOff, &QTimer::timeout, this, &frmGlobals::tmrOff_Timer);
    connect(tmrReloadCards, &QTimer::timeout, this, &frmGlobals::tmrReloadCards_Timer);
}

frmGlobals::~frmGlobals() = default;

frmGlobals* frmGlobals::instance()
{
    // Registering on first use spares the program a start-up step; a factory already registered
    // under this name is kept.
    if (!platform::Screens::isRegistered(kName))
        platform::Screens::registerFactory(kName, [] { return new frmGlobals; });
    return platform::Screens::load<frmGlobals>(kName);
}

frmGlobals* frmGlobals::find() { return platform::Screens::find<frmGlobals>(kName); }

QBitmap frmGlobals::CardMask(int styleIndex) const
{
    // Any index but 1 gives the 48 x 64 shape. The colour match below is exact, which suits masks
    // of pure black and white; a smoothed edge would stay in the bitmap.
    const PictureBox* box = styleIndex == 1 ? imgMaskQ2 : imgMaskQ1;
    const QImage img = box->Picture().toImage();
    // The bitmap keeps the white card and leaves the black corners out.
    return QBitmap::fromImage(img.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor));
}

void frmGlobals::tmrOff_Timer()
{
    // The timer repeats, so without this a handler that returns would run again 2500 ms later.
    tmrOff->stop();
    // A set handler replaces the exit entirely; an empty one brings it back.
    if (EndHandler()) {
        EndHandler()();
        return;
    }
    // The normal way out: the event loop returns to main, which closes
    // everything down while the application still stands.
    QCoreApplication::exit(0);
}

void frmGlobals::tmrReloadCards_Timer()
{
    // Stopped first: showing the card screen may run a nested loop, and the
    // timer must not fire into it again.
    tmrReloadCards->stop();
    platform::Screens::open(QStringLiteral("frmCards"));
}
