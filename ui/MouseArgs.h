#pragma once
// Mouse event arguments as the screens' handlers take them: Button 1 left,
// 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in pixels of the
// control that raised the event.
#include <QMouseEvent>
#include <QtGlobal>

inline qint16 MouseButtonValue(Qt::MouseButtons b)
{
    qint16 v = 0;
    if (b & Qt::LeftButton)
        v |= 1;
    if (b & Qt::RightButton)
        v |= 2;
    if (b & Qt::MiddleButton)
        v |= 4;
    return v;
}

inline qint16 ShiftValue(Qt::KeyboardModifiers m)
{
    qint16 v = 0;
    if (m & Qt::ShiftModifier)
        v |= 1;
    if (m & Qt::ControlModifier)
        v |= 2;
    if (m & Qt::AltModifier)
        v |= 4;
    return v;
}

// True for the second press of a double click: that press raises the double
// click only, never a MouseDown of its own.
inline bool IsDoubleClickPress(const QMouseEvent* e)
{
    return e->type() == QEvent::MouseButtonPress && (e->flags() & Qt::MouseEventCreatedDoubleClick);
}

// The button of a press or release; the buttons held during a move.
inline qint16 EventButton(const QMouseEvent* e)
{
    return e->type() == QEvent::MouseMove ? MouseButtonValue(e->buttons()) : MouseButtonValue(e->button());
}
