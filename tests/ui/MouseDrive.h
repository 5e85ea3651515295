#pragma once
// Real mouse input for widget tests: events enter through the window, so Qt
// does its own hit testing, grabbing, enter/leave and double-click detection.
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace drive {

inline QWindow* win(QWidget* w) { return w->window()->windowHandle(); }
inline QPoint at(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
inline QPoint centre(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

inline void move(QWidget* w, QPoint p) { QTest::mouseMove(win(w), at(w, p)); }
inline void move(QWidget* w) { move(w, centre(w)); }
inline void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(win(w), b, {}, at(w, p));
}
inline void press(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { press(w, centre(w), b); }
inline void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(win(w), b, {}, at(w, p));
}
inline void release(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { release(w, centre(w), b); }
inline void click(QWidget* w, QPoint p) { QTest::mouseClick(win(w), Qt::LeftButton, {}, at(w, p)); }
inline void click(QWidget* w) { click(w, centre(w)); }
inline void dclick(QWidget* w, QPoint p) { QTest::mouseDClick(win(w), Qt::LeftButton, {}, at(w, p)); }
inline void dclick(QWidget* w) { dclick(w, centre(w)); }

// Shows a top-level host and waits until it can take input.
inline bool showHost(QWidget* host)
{
    host->setWindowFlag(Qt::FramelessWindowHint);
    host->show();
    return QTest::qWaitForWindowExposed(host);
}

} // namespace drive
