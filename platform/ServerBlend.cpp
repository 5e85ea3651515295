/*
 * Sends pictures to the X server once and then composites them straight onto a widget's window
 * with small Render requests on Qt's own connection. A draw first checks that the widget can be
 * reached this way, uploads what the server lacks, sets the clip, then lays the base down and
 * blends the overlay through a one-pixel alpha mask. Requests are not flushed draw by draw: a
 * queue shared by the whole process shows the waiting plain pictures and then flushes once. That
 * queue and the learned formats have no lock, so all of it belongs on the GUI thread. A false
 * result leaves the painting to the caller, the one outcome in a build without Render.
 */
#include "platform/ServerBlend.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#if OSTRAVEL_XRENDER
#include <xcb/render.h>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {
int g_uploads = 0;
int g_draws = 0;
}

int ServerBlend::uploads() { return g_uploads; }
int ServerBlend::draws() { return g_draws; }

#if OSTRAVEL_XRENDER

namespace {

// What every blend of this process shares: the connection Qt opened and the
// server's picture formats, learned once.
struct Server {
    // Borrowed from Qt and not closed here. It is filled in only after the server has answered all
    // the questions below.
    xcb_connection_t* c = nullptr;
    bool ok = false;
    xcb_render_pictformat_t argb = 0; // a8r8g8b8
    xcb_render_pictformat_t a8 = 0;
    std::unordered_map<xcb_visualid_t, xcb_render_pictformat_t> visualFormats;
    // Holds 0 for a window whose format could not be found, so the failed question is not repeated
    // on every step.
    std::unordered_map<xcb_window_t, xcb_render_pictformat_t> windowFormats;
    std::size_t maxRequestBytes = 0;
};

// The layout has to match QImage's premultiplied ARGB32 exactly, because pixels are sent without
// conversion: the word 0xff102030 must mean alpha 255, red 16, green 32, blue 48.
bool IsArgb32(const xcb_render_pictforminfo_t& f)
{
    return f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && f.direct.alpha_shift == 24
        && f.direct.red_shift == 16 && f.direct.green_shift == 8 && f.direct.blue_shift == 0
        && f.direct.alpha_mask == 0xff && f.direct.red_mask == 0xff && f.direct.green_mask == 0xff
        && f.direct.blue_mask == 0xff;
}

bool IsA8(const xcb_render_pictforminfo_t& f)
{
    return f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 8 && f.direct.alpha_mask == 0xff
        && f.direct.red_mask == 0 && f.direct.green_mask == 0 && f.direct.blue_mask == 0;
}

// Pictures go up as QImage keeps them: 32-bit words, least significant byte
// first, rows padded to 32 bits.
bool SetupTakesOurPixels(xcb_connection_t* c)
{
    const xcb_setup_t* s = xcb_get_setup(c);
    if (!s || s->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // The first depth-32 entry decides. A server that lists none is refused by the return after
    // the loop.
    for (auto it = xcb_setup_pixmap_formats_iterator(s); it.rem; xcb_format_next(&it))
        if (it.data->depth == 32)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    return false;
}

Server& TheServer()
{
    // Runs once, and a failure is kept as well: if the first call comes before the application
    // object exists, ok stays false for the rest of the process.
    static Server s = [] {
        Server sv;
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return sv;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c || xcb_connection_has_error(c) || !SetupTakesOurPixels(c))
            return sv;
        // This reply belongs to xcb's own cache and must not be freed, unlike the two replies
        // requested below.
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_render_id);
        if (!ext || !ext->present)
            return sv;
        // Only the arrival of an answer counts here; the version it carries is not compared.
        xcb_render_query_version_reply_t* ver
            = xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr);
        if (!ver)
            return sv;
        std::free(ver);
        xcb_render_query_pict_formats_reply_t* fr
            = xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
        if (!fr)
            return sv;
        for (auto it = xcb_render_query_pict_formats_formats_iterator(fr); it.rem; xcb_render_pictforminfo_next(&it)) {
            if (!sv.argb && IsArgb32(*it.data))
                sv.argb = it.data->id;
            if (!sv.a8 && IsA8(*it.data))
                sv.a8 = it.data->id;
        }
        for (auto s = xcb_render_query_pict_formats_screens_iterator(fr); s.rem; xcb_render_pictscreen_next(&s))
            for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
                for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
                    sv.visualFormats[v.data->visual] = v.data->format;
        std::free(fr);
        // The server states its limit in units of four bytes: 65535 units make 262140 bytes.
        sv.maxRequestBytes = std::size_t(xcb_get_maximum_request_length(c)) * 4;
        sv.c = c;
        // The lower bound on the request size also keeps the subtraction of 64 in picture() from
        // wrapping around, as the type is unsigned.
        sv.ok = sv.argb && sv.a8 && sv.maxRequestBytes > 4096;
        return sv;
    }();
    return s;
}

// The picture format of a window's visual; asked once per window.
xcb_render_pictformat_t WindowFormat(Server& sv, xcb_window_t w)
{
    if (auto it = sv.windowFormats.find(w); it != sv.windowFormats.end())
        return it->second;
    xcb_render_pictformat_t f = 0;
    // A miss waits for the server's reply, a full round trip, which is why the answer is cached.
    if (auto* a = xcb_get_window_attributes_reply(sv.c, xcb_get_window_attributes(sv.c, w), nullptr)) {
        if (auto v = sv.visualFormats.find(a->visual); v != sv.visualFormats.end())
            f = v->second;
        std::free(a);
    }
    // Keeps the cache from growing with every window ever drawn on. Emptying it costs no more than
    // asking again.
    if (sv.windowFormats.size() > 64)
        sv.windowFormats.clear();
    sv.windowFormats[w] = f;
    return f;
}

// Frees a server resource that may already be gone with its window: the
// error, if any, is dropped instead of reaching Qt's error handler.
template <class Fn> void FreeQuietly(xcb_connection_t* c, Fn fn, uint32_t id)
{
    // An id of 0 means that nothing was created. The callers pass the checked request variants,
    // which tie an error to the request's sequence number so that it can be discarded here.
    if (id)
        xcb_discard_reply(c, fn(c, id).sequence);
}

// Work left for the end of the event loop's pass: plain pictures to show,
// then one flush, so the requests of every box a fade step touches go to the
// server together. It runs when the loop is about to sleep; a loop that only
// polls (no sleep, so no such signal) gets it from a zero timer instead.
struct EndOfPass {
    QTimer* timer = nullptr;
    bool flush = false;
    // Points at the later member of each waiting State and owns nothing, so a State must take its
    // entry out before it is destroyed.
    std::vector<std::function<void()>*> later;
};
EndOfPass g_endOfPass;

void RunEndOfPass(xcb_connection_t* c)
{
    if (g_endOfPass.timer)
        g_endOfPass.timer->stop();
    // The entry is popped before it runs and the queue is tested afresh each time, because a
    // callback may draw, cancel or queue again and so change the vector. The last one queued runs
    // first.
    while (!g_endOfPass.later.empty()) {
        std::function<void()>* fn = g_endOfPass.later.back();
        g_endOfPass.later.pop_back();
        (*fn)();
    }
    // Comes after the loop because the draws made in it set this flag too, and their requests go
    // out with the same flush.
    if (g_endOfPass.flush) {
        g_endOfPass.flush = false;
        xcb_flush(c);
    }
}

void EndPassSoon(xcb_connection_t* c)
{
    // Built on first use and owned by the application. The destroyed handler clears the pointer,
    // so that a later call does not touch a deleted timer, and the dispatcher connection uses the
    // timer as its context and ends with it.
    if (!g_endOfPass.timer) {
        g_endOfPass.timer = new QTimer(qGuiApp);
        g_endOfPass.timer->setSingleShot(true);
        g_endOfPass.timer->setInterval(0);
        QObject::connect(g_endOfPass.timer, &QTimer::timeout, [c] { RunEndOfPass(c); });
        QObject::connect(g_endOfPass.timer, &QObject::destroyed, [] { g_endOfPass.timer = nullptr; });
        if (auto* dispatcher = QAbstractEventDispatcher::instance(qGuiApp->thread()))
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, g_endOfPass.timer,
                             [c] { RunEndOfPass(c); });
    }
    if (!g_endOfPass.timer->isActive())
        g_endOfPass.timer->start();
}

void FlushSoon(xcb_connection_t* c)
{
    // xcb keeps requests in a buffer on the client side, so without a later flush a finished draw
    // could stay invisible.
    g_endOfPass.flush = true;
    EndPassSoon(c);
}

// Expects 32-bit pixels with alpha in the top byte. An opaque picture is read to its last pixel,
// so the result is stored with the upload instead of being worked out at each step.
bool IsOpaque(const QImage& img)
{
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

// The part of w its ancestors let show, in w's coordinates, or an empty
// rectangle when another widget of the window lies over it (a sibling stacked
// above w or above one of its ancestors, or a child of w): the server would
// draw over that widget, or leave stale pixels under a see-through one, so
// such a box is painted through Qt instead. Runs on every step: no regions.
QRect ShownArea(const QWidget* w, const QWidget* host)
{
    QRect area = w->rect();
    for (const QObject* o : w->children())
        if (o->isWidgetType()) {
            auto* cw = static_cast<const QWidget*>(o);
            if (cw->isVisible() && !cw->isWindow() && cw->geometry().intersects(area))
                return {};
        }
    QPoint offset(0, 0); // of the current widget's parent in w's coordinates
    // When w has its own native window it is the host itself, so the loop is skipped and only its
    // children were checked.
    for (const QWidget* cur = w; cur && cur != host; cur = cur->parentWidget()) {
        const QWidget* parent = cur->parentWidget();
        if (!parent)
            break;
        // With w at (10, 20) in its parent, offset becomes (-10, -20), which is where the parent's
        // corner lies as seen from w. Each further ancestor subtracts its own position in turn.
        offset -= cur->pos();
        area &= QRect(offset, parent->size());
        if (area.isEmpty())
            return {};
        // Back to the parent's coordinates, since the geometry of the siblings is given in those.
        const QRect inParent = area.translated(-offset);
        bool above = false;
        // Qt keeps child widgets in stacking order, bottom first, so only those listed after cur
        // can cover it.
        for (const QObject* o : parent->children()) {
            if (o == cur) {
                above = true;
                continue;
            }
            if (!above || !o->isWidgetType())
                continue;
            auto* sib = static_cast<const QWidget*>(o);
            if (sib->isVisible() && !sib->isWindow() && sib->geometry().intersects(inParent))
                return {};
        }
    }
    return area;
}

// One picture kept on the server. A picture id of 0 marks the slot as empty, and used is the clock
// value of its last use, by which the slot to replace is chosen.
struct Uploaded {
    qint64 key = 0;
    QSize size;
    xcb_pixmap_t pixmap = 0;
    xcb_render_picture_t picture = 0;
    bool opaque = false;
    quint64 used = 0;
};

} // namespace

struct ServerBlend::State {
    xcb_window_t window = 0;
    xcb_render_picture_t windowPicture = 0;
    QRect clip; // in window coordinates
    // False for a new window picture, which has not been given a clip yet, so the next draw sends
    // one even if the rectangle is the same.
    bool clipSet = false;
    xcb_pixmap_t maskPixmap = 0;
    xcb_render_picture_t mask = 0;
    // -1 equals no alpha in 0 .. 255, so the first use always fills the mask.
    int maskAlpha = -1;
    std::array<Uploaded, 4> images{};
    quint64 clock = 0;
    // A plain picture waiting for the end of the pass.
    std::function<void()> later;
    // True exactly while the address of later stands in the shared queue.
    bool laterQueued = false;
    QPointer<QWidget> laterWidget;
    QImage laterBase;
    std::function<void()> laterFallback;

    void cancelLater()
    {
        if (!laterQueued)
            return;
        laterQueued = false;
        auto& q = g_endOfPass.later;
        q.erase(std::remove(q.begin(), q.end(), &later), q.end());
    }

    // Frees only the Render picture made for the window; the window itself belongs to Qt.
    void freeWindow(xcb_connection_t* c)
    {
        FreeQuietly(c, xcb_render_free_picture_checked, windowPicture);
        windowPicture = 0;
        window = 0;
        clipSet = false;
    }
    void freeImage(xcb_connection_t* c, Uploaded& u)
    {
        FreeQuietly(c, xcb_render_free_picture_checked, u.picture);
        FreeQuietly(c, xcb_free_pixmap_checked, u.pixmap);
        u = Uploaded{};
    }

    // The picture of img on the server, sent when it is not there yet.
    const Uploaded* picture(Server& sv, const QImage& src)
    {
        ++clock;
        // Copies of a QImage share their cache key and changing the pixels gives a new one, so an
        // unchanged picture is found again and a modified one is uploaded.
        for (Uploaded& u : images)
            if (u.picture && u.key == src.cacheKey() && u.size == src.size()) {
                u.used = clock;
                return &u;
            }
        // Takes an empty slot if there is one, otherwise the one unused for longest: with used at
        // 7, 3, 5 and 6 the second is replaced. The returned pointer leads into this array and is
        // good only until its slot is reused.
        Uploaded* slot = &images[0];
        for (Uploaded& u : images)
            if (!u.picture || u.used < slot->used)
                slot = &u;
        freeImage(sv.c, *slot);

        const QImage img = src.format() == QImage::Format_ARGB32_Premultiplied
            ? src
            : src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const auto* setup = xcb_get_setup(sv.c);
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        Uploaded u;
        // The key is that of src, not of the converted copy, which gets a new key on each
        // conversion and would never be found again.
        u.key = src.cacheKey();
        u.size = img.size();
        u.opaque = IsOpaque(img);
        u.pixmap = xcb_generate_id(sv.c);
        xcb_create_pixmap(sv.c, 32, u.pixmap, root, uint16_t(img.width()), uint16_t(img.height()));
        const xcb_gcontext_t gc = xcb_generate_id(sv.c);
        xcb_create_gc(sv.c, gc, u.pixmap, 0, nullptr);
        // In bands that fit one request.
        const std::size_t line = std::size_t(img.bytesPerLine());
        // Leaves 64 bytes for the request header. At a limit of 262140 bytes a picture 300 pixels
        // wide has lines of 1200 bytes, so 218 rows go in one request. The minimum of 1 keeps the
        // loop advancing.
        const int rowsPerRequest = int(std::max<std::size_t>(1, (sv.maxRequestBytes - 64) / line));
        for (int y = 0; y < img.height(); y += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, img.height() - y);
            xcb_put_image(sv.c, XCB_IMAGE_FORMAT_Z_PIXMAP, u.pixmap, gc, uint16_t(img.width()), uint16_t(rows), 0,
                          int16_t(y), 0, 32, uint32_t(line * std::size_t(rows)), img.constScanLine(y));
        }
        xcb_free_gc(sv.c, gc);
        u.picture = xcb_generate_id(sv.c);
        xcb_render_create_picture(sv.c, u.picture, u.pixmap, sv.argb, 0, nullptr);
        u.used = clock;
        *slot = u;
        ++g_uploads;
        return slot;
    }
};

ServerBlend::ServerBlend() : d(std::make_unique<State>()) {}

ServerBlend::~ServerBlend() { release(); }

bool ServerBlend::supported() { return TheServer().ok; }

void ServerBlend::cancelLater() { d->cancelLater(); }

void ServerBlend::release()
{
    if (!d)
        return;
    // Done before the early returns, so that the shared queue holds no pointer into this object
    // even when the application is already gone.
    d->cancelLater();
    // Without the application the connection is gone, and all of it with it.
    if (!qGuiApp)
        return;
    Server& sv = TheServer();
    if (!sv.ok)
        return;
    d->freeWindow(sv.c);
    for (Uploaded& u : d->images)
        d->freeImage(sv.c, u);
    FreeQuietly(sv.c, xcb_render_free_picture_checked, d->mask);
    FreeQuietly(sv.c, xcb_free_pixmap_checked, d->maskPixmap);
    // Everything is back to its starting values, so a later draw() simply creates and uploads
    // again.
    d->mask = d->maskPixmap = 0;
    d->maskAlpha = -1;
    // Sent at once, since a program that is closing may not reach another end of the pass.
    xcb_flush(sv.c);
}

void ServerBlend::drawPlainLater(QWidget* w, const QImage& base, std::function<void()> fallback)
{
    Server& sv = TheServer();
    d->cancelLater();
    if (!sv.ok) {
        // Without server support draw() returns false, so the fallback runs before this call
        // returns.
        if (!draw(w, base, QImage(), 0) && fallback)
            fallback();
        return;
    }
    d->laterWidget = w;
    d->laterBase = base;
    d->laterFallback = std::move(fallback);
    // Built once and kept, because the queue refers to it by address.
    if (!d->later)
        d->later = [this] {
            // The queue has already dropped the entry by now; clearing the flag first keeps the
            // cancelLater() inside draw() from searching for it.
            d->laterQueued = false;
            const QImage base = std::exchange(d->laterBase, QImage());
            // If the widget was deleted while the picture waited, neither the draw nor the
            // fallback runs.
            if (d->laterWidget && !draw(d->laterWidget, base, QImage(), 0) && d->laterFallback)
                d->laterFallback();
        };
    d->laterQueued = true;
    g_endOfPass.later.push_back(&d->later);
    EndPassSoon(sv.c);
}

bool ServerBlend::draw(QWidget* w, const QImage& base, const QImage& overlay, int alpha)
{
    Server& sv = TheServer();
    // Comes before the checks, so a waiting plain picture is dropped even when this draw is
    // refused.
    d->cancelLater();
    if (!sv.ok || !w || base.isNull() || !w->isVisible() || w->window()->isMinimized()
        || w->devicePixelRatio() != 1)
        return false;
    // internalWinId() only reports an existing native window, whereas winId() would create one. A
    // widget without its own is drawn on its nearest native ancestor.
    QWidget* host = w->internalWinId() ? w : w->nativeParentWidget();
    if (!host || !host->internalWinId())
        return false;
    const auto window = xcb_window_t(host->internalWinId());

    // The upload comes before the opacity test, and a refused base keeps its slot, so offering it
    // again while it is cached costs neither a scan nor a transfer.
    const Uploaded* b = d->picture(sv, base);
    if (!b->opaque)
        return false;

    // The native window can change during a widget's life, and a Render picture is tied to the one
    // it was made for.
    if (d->window != window) {
        d->freeWindow(sv.c);
        const xcb_render_pictformat_t f = WindowFormat(sv, window);
        if (!f)
            return false;
        d->windowPicture = xcb_generate_id(sv.c);
        xcb_render_create_picture(sv.c, d->windowPicture, window, f, 0, nullptr);
        d->window = window;
    }

    const QRect shown = ShownArea(w, host);
    if (shown.isEmpty())
        return false;
    const QPoint at = w->mapTo(host, QPoint(0, 0));
    const QRect clip = shown.translated(at);
    // The server remembers the clip with the picture, so it is sent again only when it differs. A
    // widget at (40, 30) that shows 100 by 20 pixels gives the clip (40, 30, 100, 20).
    if (!d->clipSet || clip != d->clip) {
        const xcb_rectangle_t r{int16_t(clip.x()), int16_t(clip.y()), uint16_t(clip.width()),
                                uint16_t(clip.height())};
        xcb_render_set_picture_clip_rectangles(sv.c, d->windowPicture, 0, 0, 1, &r);
        d->clip = clip;
        d->clipSet = true;
    }

    // Cut to the widget, not scaled: a 200x50 base on a 120x60 widget covers 120x50 and leaves the
    // remaining rows untouched.
    const QSize bs = base.size().boundedTo(w->size());
    xcb_render_composite(sv.c, XCB_RENDER_PICT_OP_SRC, b->picture, XCB_NONE, d->windowPicture, 0, 0, 0, 0,
                         int16_t(at.x()), int16_t(at.y()), uint16_t(bs.width()), uint16_t(bs.height()));
    alpha = std::clamp(alpha, 0, 255);
    if (!overlay.isNull() && alpha > 0) {
        const Uploaded* o = d->picture(sv, overlay);
        // One pixel set to repeat stands for a mask of any size, so a change of alpha costs a
        // single fill.
        if (!d->mask) {
            d->maskPixmap = xcb_generate_id(sv.c);
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(sv.c)).data->root;
            xcb_create_pixmap(sv.c, 8, d->maskPixmap, root, 1, 1);
            d->mask = xcb_generate_id(sv.c);
            const uint32_t repeat = XCB_RENDER_REPEAT_NORMAL;
            xcb_render_create_picture(sv.c, d->mask, d->maskPixmap, sv.a8, XCB_RENDER_CP_REPEAT, &repeat);
        }
        if (d->maskAlpha != alpha) {
            // Render colours have 16 bits per channel, and 257 maps the range exactly: 255 becomes
            // 65535 and 128 becomes 32896.
            const xcb_render_color_t c{0, 0, 0, uint16_t(alpha * 257)};
            const xcb_rectangle_t one{0, 0, 1, 1};
            xcb_render_fill_rectangles(sv.c, XCB_RENDER_PICT_OP_SRC, d->mask, c, 1, &one);
            d->maskAlpha = alpha;
        }
        const QSize os = overlay.size().boundedTo(w->size());
        // The mask scales the overlay before it is laid over the base: at alpha 128 an opaque
        // overlay pixel counts for 128/255, about half, and the base for the rest.
        xcb_render_composite(sv.c, XCB_RENDER_PICT_OP_OVER, o->picture, d->mask, d->windowPicture, 0, 0, 0, 0,
                             int16_t(at.x()), int16_t(at.y()), uint16_t(os.width()), uint16_t(os.height()));
    }
    ++g_draws;
    FlushSoon(sv.c);
    return true;
}

#else // no X11 Render at build time: callers always paint.

struct ServerBlend::State {};
ServerBlend::ServerBlend() = default;
ServerBlend::~ServerBlend() = default;
bool ServerBlend::supported() { return false; }
void ServerBlend::release() {}
void ServerBlend::cancelLater() {}
bool ServerBlend::draw(QWidget*, const QImage&, const QImage&, int) { return false; }
// Nothing is deferred in this build: the fallback runs inside the call.
void ServerBlend::drawPlainLater(QWidget*, const QImage&, std::function<void()> fallback)
{
    if (fallback)
        fallback();
}

#endif

} // namespace platform
