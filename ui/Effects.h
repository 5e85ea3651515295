#pragma once
// Picture effects on frmGlobals' timers: the cross-fade of one or two
// picture pairs with a changing constant alpha, and the glow pulse on the
// card under the mouse (style "Q2" only).
#include "ui/PictureBox.h"

#include <QPointer>

class ctlCard;

// The running cross-fade: pictures blended (source) onto boxes (target).
extern QPointer<PictureBox> FadeSource, FadeTarget, FadeSource2, FadeTarget2;
extern quint8 FadeFrom, FadeTo, FadeStep;
extern bool FadeRepeat;
// The pulsing card, or none.
extern QPointer<ctlCard> HoverCard;

// Clears target's drawing, blends the whole of source's image onto its
// top-left corner at source's size with one alpha, and repaints it. Missing
// boxes are ignored.
void AlphaBlendPicture(PictureBox* source, PictureBox* target, int alpha);

// A fade from alpha 0 upwards by step, stopping after the last value at or
// below to. The second pair is optional.
void StartFade(PictureBox* source, PictureBox* target, quint8 from, quint8 to, quint8 step,
               PictureBox* source2 = nullptr, PictureBox* target2 = nullptr);
// The same, bouncing between from and to (255 on the way down) until stopped.
void StartFadeRepeat(PictureBox* source, PictureBox* target, quint8 from, quint8 to, quint8 step,
                     PictureBox* source2 = nullptr, PictureBox* target2 = nullptr);
// True while a running fade is held because its window is minimised or
// hidden; it goes on by itself when the window shows again.
bool FadeParked();
// Stops the fade and forgets its four pictures.
void StopFade();
void SetFadePictures(PictureBox* source, PictureBox* target, PictureBox* source2 = nullptr,
                     PictureBox* target2 = nullptr);
void SetFadeParams(quint8 from, quint8 to, quint8 step);

// Starts the glow on card (style "Q2" with the pulse option on only); the
// phase carries over from the card that pulsed before.
void PulseCard(ctlCard* card);
// Ends the glow: an enabled card shows its plain face again.
void StopPulse();

// The display state every screen releases when it unloads (run by
// ReleaseGlobals): the fade stops, the pulse ends, and the hovered button
// and card are forgotten.
void ReleaseDisplayGlobals();
