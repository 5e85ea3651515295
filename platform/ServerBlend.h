#pragma once
// Blending done by the display server, straight onto a window.
//
// An animation that cross-fades two pictures fifty times a second would
// otherwise repaint through the window's back buffer and send the whole
// strip to the server on every step, several wake-ups and a few hundred
// microseconds each time. On X11 with the Render extension the two pictures
// are sent once and each step is three small requests, no reply awaited.
//
// Only for a widget on an X11 window at one device pixel per pixel, with an
// opaque base picture; draw() says false everywhere else and the caller
// paints as usual. What the server shows is not in the window's back buffer:
// the caller keeps its own copy current for its next paint event.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

class ServerBlend {
public:
    ServerBlend();
    ~ServerBlend();
    ServerBlend(const ServerBlend&) = delete;
    ServerBlend& operator=(const ServerBlend&) = delete;

    // Whether this process talks to an X server that can blend.
    static bool supported();

    // Shows base at w's top-left corner and, over it, overlay at its own size
    // with one alpha for every pixel (0 .. 255; a null overlay or 0 shows the
    // base alone), clipped to what w's ancestors let show. False, with
    // nothing drawn, when this cannot go to the server: w not showing or
    // partly under another widget of its window, another pixel ratio, no X11
    // or Render, a base with transparent pixels.
    bool draw(QWidget* w, const QImage& base, const QImage& overlay, int alpha);

    // Shows base alone on w once the event loop has nothing more to do in
    // this pass, unless a draw() comes first (a fade clears its box and
    // blends again at every step: only the blend reaches the server). When
    // the base cannot go to the server then, fallback runs instead.
    void drawPlainLater(QWidget* w, const QImage& base, std::function<void()> fallback);

    // Drops a plain picture still waiting to be shown.
    void cancelLater();

    // Frees what this blend keeps on the server.
    void release();

    // Tests: how many pictures were sent to the server so far, and how many
    // times a widget was drawn there.
    static int uploads();
    static int draws();

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace platform
