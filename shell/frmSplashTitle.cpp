// The start screen's title animation: the two text and line pairs fading
// in turn, and the timers resting while nobody can see the title.
#include "shell/frmSplash.h"

#include "ui/Effects.h"
#include "ui/PictureBox.h"
#include "ui/frmGlobals.h"

#include <QEvent>
#include <QTimer>

// ---------------------------------------------------------------- resting while unseen

void frmSplash::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange)
        parkTitleTimers(isMinimized());
    QWidget::changeEvent(e);
}

void frmSplash::hideEvent(QHideEvent* e)
{
    parkTitleTimers(true);
    QWidget::hideEvent(e);
}

void frmSplash::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!isMinimized())
        parkTitleTimers(false);
}

void frmSplash::parkTitleTimers(bool park)
{
    // While nobody can see the title, its timers rest; they go on from where
    // they were when the window shows again.
    if (park) {
        m_parkedInitial = m_parkedInitial || tmrInitial->isActive();
        m_parkedPulse = m_parkedPulse || tmrPulse->isActive();
        tmrInitial->stop();
        tmrPulse->stop();
        return;
    }
    if (m_parkedInitial)
        tmrInitial->start();
    if (m_parkedPulse)
        tmrPulse->start();
    m_parkedInitial = m_parkedPulse = false;
}

// ---------------------------------------------------------------- title animation

void frmSplash::tmrInitial_Timer()
{
    frmGlobals* g = frmGlobals::instance();
    if (g->tmrFade->isActive())
        return;
    tmrInitial->stop();
    if (isVisible()) {
        m_fadeIndex = 1 - m_fadeIndex;
        tmrPulse->start();
        g->tmrFade->stop();
        g->tmrFade->setInterval(20);
    }
}

void frmSplash::tmrPulse_Timer()
{
    frmGlobals* g = frmGlobals::instance();
    if (!isVisible() || imgFadeText_Target->Tag.toInt() != 0 || g->tmrFade->isActive())
        return;
    const auto i = std::size_t(m_fadeIndex);
    StartFade(imgFadeText[i], imgFadeText_Target, 0, 255, 2, imgFadeLine[i], imgFadeLine_Target);
    // Nothing for this timer to do until the fade ends: it rests till then
    // rather than waking twenty times a second to find the fade running.
    tmrPulse->stop();
    m_pulseAfterFade = true;
    m_fadeIndex = 1 - m_fadeIndex;
    const auto j = std::size_t(m_fadeIndex);
    imgFadeText_Target->setPicture(imgFadeText[j]->Picture());
    imgFadeLine_Target->setPicture(imgFadeLine[j]->Picture());
}

void frmSplash::resumePulse()
{
    if (!m_pulseAfterFade)
        return;
    m_pulseAfterFade = false;
    tmrPulse->start();
}

void frmSplash::imgFadeText_Target_Click()
{
    frmGlobals* g = frmGlobals::instance();
    if (g->tmrFade->Tag < 180)
        m_fadeIndex = 1 - m_fadeIndex;
    const auto i = std::size_t(m_fadeIndex);
    AlphaBlendPicture(imgFadeText[i], imgFadeText_Target, 255);
    AlphaBlendPicture(imgFadeLine[i], imgFadeLine_Target, 255);
    g->tmrFade->stop();
    imgFadeText_Target->Tag = QStringLiteral("1");
}
