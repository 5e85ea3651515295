/*
 * Runs the picture fade and the card glow from two timers of frmGlobals, with their state in the
 * globals below. StartFade and StartFadeRepeat both go through BeginFade, which stores pictures
 * and range and starts tmrFade; each tick blends with the absolute value of the timer's Tag and
 * then moves Tag on. FadeParking watches the target's window and stops the timer while nobody can
 * see it. PulseCard chooses the card that tmrCardPulse lights up until StopPulse.
 */
#include "ui/Effects.h"

#include "ui/ControlEnv.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/frmGlobals.h"

#include <QEvent>
#include <QWidget>
#include <cstdlib>

// A QPointer turns null when its widget is deleted, so a late tick skips the blend instead of
// using a dead box.
QPointer<PictureBox> FadeSource, FadeTarget, FadeSource2, FadeTarget2;
quint8 FadeFrom = 0, FadeTo = 0, FadeStep = 0;
bool FadeRepeat = false;
QPointer<ctlCard> HoverCard;

void AlphaBlendPicture(PictureBox* source, PictureBox* target, int alpha)
{
    if (!source || !target)
        return;
    // Without the clear each tick would blend over the one before and the alphas would add up.
    target->Cls();
    target->blend(source->image(), alpha);
}

void SetFadePictures(PictureBox* source, PictureBox* target, PictureBox* source2, PictureBox* target2)
{
    FadeSource = source;
    FadeTarget = target;
    FadeSource2 = source2;
    FadeTarget2 = source2 ? target2 : nullptr;
}

void SetFadeParams(quint8 from, quint8 to, quint8 step)
{
    FadeFrom = from;
    FadeTo = to;
    FadeStep = step;
}

namespace {

// A minimised window still counts as visible in Qt, so both tests are needed.
bool CannotBeSeen(const QWidget* w) { return w->isMinimized() || !w->isVisible(); }

// Holds the fade timer while the window the fade draws on is minimised or
// hidden, and lets it go on from the same step when the window shows again:
// a fade nobody can see costs nothing.
class FadeParking : public QObject {
public:
    static FadeParking& instance()
    {
        static auto* p = new FadeParking;
        return *p;
    }
    void watch(QWidget* window)
    {
        // A new fade on the same window keeps filter and flag; a different window takes over the
        // filter and clears the flag.
        if (m_window == window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_parked = false;
        if (window)
            window->installEventFilter(this);
    }
    bool parked() const { return m_parked; }
    void park() { m_parked = true; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_window)
            return false;
        const auto t = e->type();
        if (t != QEvent::Hide && t != QEvent::Show && t != QEvent::WindowStateChange)
            return false;
        frmGlobals* g = frmGlobals::find();
        if (!g)
            return false;
        if (CannotBeSeen(m_window)) {
            // Parks a running timer only, so a fade that has already ended does not start again
            // when the window returns.
            if (g->tmrFade->isActive()) {
                g->tmrFade->stop();
                m_parked = true;
            }
        } else if (m_parked) {
            m_parked = false;
            if (FadeSource)
                g->tmrFade->start();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_parked = false;
};

} // namespace

bool FadeParked() { return FadeParking::instance().parked(); }

static void BeginFade(bool repeat, PictureBox* source, PictureBox* target, quint8 from, quint8 to, quint8 step,
                      PictureBox* source2, PictureBox* target2)
{
    frmGlobals* g = frmGlobals::instance();
    SetFadePictures(source, target, source2, target2);
    SetFadeParams(from, to, step);
    g->tmrFade->Tag = 0;
    FadeRepeat = repeat;
    QWidget* window = target ? target->window() : nullptr;
    // Must come before park(), because watching a new window clears the flag that park() sets.
    FadeParking::instance().watch(window);
    if (window && window->isMinimized()) {
        g->tmrFade->stop();
        FadeParking::instance().park();
        return;
    }
    g->tmrFade->start();
}

void StartFade(PictureBox* source, PictureBox* target, quint8 from, quint8 to, quint8 step, PictureBox* source2,
               PictureBox* target2)
{
    BeginFade(false, source, target, from, to, step, source2, target2);
}

void StartFadeRepeat(PictureBox* source, PictureBox* target, quint8 from, quint8 to, quint8 step,
                     PictureBox* source2, PictureBox* target2)
{
    BeginFade(true, source, target, from, to, step, source2, target2);
}

void StopFade()
{
    if (frmGlobals* g = frmGlobals::find())
        g->tmrFade->stop();
    // Clears the parked flag as well, so showing the window later does not revive the fade.
    FadeParking::instance().watch(nullptr);
    FadeSource = FadeTarget = FadeSource2 = FadeTarget2 = nullptr;
}

void frmGlobals::tmrFade_Timer()
{
    const int t = tmrFade->Tag;
    AlphaBlendPicture(FadeSource, FadeTarget, std::abs(t));
    if (FadeSource2)
        AlphaBlendPicture(FadeSource2, FadeTarget2, std::abs(t));
    // With from 20, to 100 and step 30 the alphas are 0, 30, 60, 90; then u is 120 and a single
    // fade ends. A repeating one jumps to -255 and counts up to -45; the next value, -15, lies
    // between -20 and 0, so Tag restarts at 20. With from 0 that range is empty and Tag runs on
    // through zero. The step must be above 0, or Tag never moves.
    const int u = t + FadeStep;
    tmrFade->Tag = u;
    if (u > FadeTo) {
        if (FadeRepeat) {
            tmrFade->Tag = -255;
        } else {
            // Stopped before the signal, so a slot that starts another fade does not have it
            // stopped again here.
            tmrFade->stop();
            emit FadeEnded();
        }
    } else if (-int(FadeFrom) < u && u < 0) {
        if (FadeRepeat) {
            tmrFade->Tag = FadeFrom;
        } else {
            tmrFade->stop();
            emit FadeEnded();
        }
    }
}

void PulseCard(ctlCard* card)
{
    if (!card)
        return;
    const auto pl = ctlenv::Player();
    if (!pl.loaded || pl.style == QLatin1String("Q1") || !pl.lightPulse)
        return;
    if (HoverCard && HoverCard->cardID == card->cardID)
        return;
    // Gives the old card its plain face back before the pointer moves on. The timer and its Tag
    // are left alone, which is why the phase carries over.
    if (HoverCard)
        StopPulse();
    HoverCard = card;
    frmGlobals* g = frmGlobals::instance();
    if (!g->tmrCardPulse->isActive())
        g->tmrCardPulse->start();
}

void StopPulse()
{
    if (HoverCard) {
        if (HoverCard->Enabled())
            HoverCard->Alpha(frmGlobals::instance()->picHighlight, 0);
        HoverCard = nullptr;
    }
}

void frmGlobals::tmrCardPulse_Timer()
{
    if (!HoverCard)
        return;
    int t = tmrCardPulse->Tag;
    HoverCard->Alpha(picHighlight, std::abs(t));
    // Tag climbs 0, 20 and so on to 200, then flips to -180 and counts up, so the alpha falls. At
    // -20 it flips again and goes on with 40.
    if (t > 180 || (-30 < t && t < 0))
        t = -t;
    tmrCardPulse->Tag = t + 20;
}

void ReleaseDisplayGlobals()
{
    StopFade();
    // Has to run while HoverCard is still set, or the card would keep its highlight.
    StopPulse();
    HoverButton = nullptr;
    HoverCard = nullptr;
}
