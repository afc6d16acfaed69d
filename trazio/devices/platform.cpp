// The window-system layer: the device's 24-bit raster with its drawing
// operations, the choice of back end, and the headless back end's event queue.
#include "trazio/devices/platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <new>

#include "trazio/devices/x11back.h"

namespace trazio {

static int backend = PFNONE;  // set by pfopen, cleared by pfclose
static bool opened = false;   // pfopen has run since the last pfclose

// The raster: rw x rh values 0xRRGGBB, rows from the top down. Device row y
// (origin at the bottom) is raster row rh - 1 - y. Its memory is a mapping of
// its own, zero pages from the system that are first touched when drawn on,
// not when the window is made (filling them was a third of the start-up).
// Not from calloc: a program that keeps blocks of this size on its heap
// (the interpreter does) would have calloc clear them.
static uint32_t *raster = nullptr;
static int rw = 0, rh = 0;
static bool haswin = false;  // a window exists (set by pfwindow)
static bool shown = false;   // it is shown (pfshow, pfhide)
static uint32_t fg = 0xffffff;  // drawing colour, set by pfcolor
static int pixop = PFCOPY;      // set by pfpixelop

// Rectangle of raster rows and columns drawn since the last flush.
static int dirtyx0, dirtyy0, dirtyx1, dirtyy1;
static bool dirty = false;

// Events taken from the window system (or injected) and not yet taken by a
// caller, oldest first; winh is the window's height as the window system
// last reported it, for turning its rows into device rows.
static std::deque<pfevent> evq;
constexpr size_t EVQMAX = 4096;  // beyond this the oldest motion (else the oldest) event goes
static int winh = 0;

// Headless: a pipe written when an event is injected (so that a wait wakes),
// and the pointer.
static int qpipe[2] = {-1, -1};
static int ptrx = 0, ptry = 0, ptrbuttons = 0;

static size_t rasterbytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint32_t); }

static void freeraster() {
    if (raster) munmap(raster, rasterbytes(rw, rh));
    raster = nullptr;
    rw = rh = 0;
}

static uint32_t rgbof(int c12) {
    return static_cast<uint32_t>(((c12 >> 8) & 15) * 17) << 16 | static_cast<uint32_t>(((c12 >> 4) & 15) * 17) << 8 |
           static_cast<uint32_t>((c12 & 15) * 17);
}

static int c12of(uint32_t rgb) {
    int r = static_cast<int>((rgb >> 16) & 255), g = static_cast<int>((rgb >> 8) & 255), b = static_cast<int>(rgb & 255);
    return ((r + 8) / 17) << 8 | ((g + 8) / 17) << 4 | (b + 8) / 17;
}

int pfopen() {
    if (opened) return backend;
    opened = true;
    const char *want = std::getenv("TAVO_GRAPHICS");
    std::string_view w = want ? want : "";
    if (w == "none") {
        backend = PFNONE;
    } else if (w != "headless" && x11open()) {
        backend = PFX11;
    } else if (w == "x11") {
        backend = PFNONE;
    } else {
        backend = PFHEADLESS;
        if (pipe2(qpipe, O_NONBLOCK | O_CLOEXEC) != 0) qpipe[0] = qpipe[1] = -1;
    }
    return backend;
}

void pfclose() {
    pfpanelclose();
    pfdestroywindow();
    if (backend == PFX11) x11close();
    for (int &fd : qpipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    evq.clear();
    // the next pfopen starts as the first did: a pointer, buttons, colour
    // and pixel operation of the closed window would reach the new one
    ptrx = ptry = ptrbuttons = 0;
    fg = 0xffffff;
    pixop = PFCOPY;
    winh = 0;
    backend = PFNONE;
    opened = false;
}

int pfbackend() { return backend; }

void pfscreen(int *w, int *h, int *depth) {
    if (backend == PFX11) {
        x11screen(w, h, depth);
        return;
    }
    *w = backend == PFHEADLESS ? PFHEADLESSW : 0;
    *h = backend == PFHEADLESS ? PFHEADLESSH : 0;
    *depth = backend == PFHEADLESS ? 24 : 0;
}

// Gives the raster a new size, keeping the part that both sizes share at
// the top left; the rest is black.
static void newraster(int w, int h) {
    void *m = mmap(nullptr, rasterbytes(w, h), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto *r = static_cast<uint32_t *>(m);
    for (int y = 0; y < h && y < rh; y++)
        std::memcpy(r + static_cast<size_t>(y) * w, raster + static_cast<size_t>(y) * rw,
                    static_cast<size_t>(std::min(w, rw)) * sizeof(uint32_t));
    freeraster();
    raster = r;
    rw = w;
    rh = h;
    winh = h;
    dirty = false;
    if (backend == PFX11) x11raster(raster, rw, rh);
}

bool pfwindow(int x, int y, int w, int h) {
    if (backend == PFNONE) return false;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (backend == PFX11 && !x11window(x, y, w, h)) return false;
    if (!haswin) freeraster();
    if (w != rw || h != rh) newraster(w, h);
    haswin = true;
    return true;
}

void pfdestroywindow() {
    if (!haswin) return;
    if (backend == PFX11) x11destroy();
    haswin = shown = false;
    freeraster();
    dirty = false;
}

bool pfhaswindow() { return haswin; }

void pfshow() {
    if (!haswin) return;
    shown = true;
    if (backend == PFX11) {
        x11show();
        // everything drawn while hidden goes out with the next flush
        dirty = true;
        dirtyx0 = dirtyy0 = 0;
        dirtyx1 = rw - 1;
        dirtyy1 = rh - 1;
    }
}

void pfhide() {
    if (!haswin) return;
    shown = false;
    if (backend == PFX11) x11hide();
}

bool pfshown() { return haswin && shown; }

void pfmove(int x, int y) {
    if (haswin && backend == PFX11) x11move(x, y);
}

void pfraise() {
    if (haswin && shown && backend == PFX11) x11raise();
}

void pfsize(int *w, int *h) {
    *w = rw;
    *h = rh;
}

void pfcolor(int c12) { fg = rgbof(c12); }

void pfpixelop(int op) {
    if (op >= PFCOPY && op <= PFXOR) pixop = op;
}

static void markdirty(int x0, int y0, int x1, int y1) {
    if (!dirty) {
        dirtyx0 = x0, dirtyy0 = y0, dirtyx1 = x1, dirtyy1 = y1;
        dirty = true;
        return;
    }
    if (x0 < dirtyx0) dirtyx0 = x0;
    if (y0 < dirtyy0) dirtyy0 = y0;
    if (x1 > dirtyx1) dirtyx1 = x1;
    if (y1 > dirtyy1) dirtyy1 = y1;
}

// Applies the pixel operation at raster column x, raster row r (inside).
static inline void put(int x, int r) {
    uint32_t &p = raster[static_cast<size_t>(r) * rw + x];
    switch (pixop) {
    case PFAND: p &= fg; break;
    case PFOR: p |= fg; break;
    case PFXOR: p ^= fg; break;
    default: p = fg; break;
    }
}

void pfpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= rw || y >= rh) return;
    int r = rh - 1 - y;
    put(x, r);
    markdirty(x, r, x, r);
}

// Clips the segment to the box 0..xmax, 0..ymax (Liang and Barsky); false
// when nothing of it is inside.
static bool clipseg(double &x1, double &y1, double &x2, double &y2, double xmax, double ymax) {
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, xmax - x1, y1, ymax - y1};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
    return true;
}

void pfline(int x1, int y1, int x2, int y2) {
    if (rw == 0) return;
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || x1 >= rw || x2 >= rw || y1 >= rh || y2 >= rh) {
        // a segment reaching outside: clip it so that a far end costs nothing
        double a = x1, b = y1, c = x2, d = y2;
        if (!clipseg(a, b, c, d, rw - 1 + 0.49, rh - 1 + 0.49)) return;
        x1 = static_cast<int>(std::lround(a)), y1 = static_cast<int>(std::lround(b));
        x2 = static_cast<int>(std::lround(c)), y2 = static_cast<int>(std::lround(d));
    }
    // Bresenham in raster rows; both ends are drawn
    int r1 = rh - 1 - y1, r2 = rh - 1 - y2;
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(r2 - r1), sy = r1 < r2 ? 1 : -1;
    int err = dx + dy, x = x1, r = r1;
    for (;;) {
        if (x >= 0 && x < rw && r >= 0 && r < rh) put(x, r);
        if (x == x2 && r == r2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, r += sy;
    }
    markdirty(std::max(0, std::min(x1, x2)), std::max(0, std::min(r1, r2)), std::min(rw - 1, std::max(x1, x2)),
              std::min(rh - 1, std::max(r1, r2)));
}

void pffillrect(int x, int y, int w, int h) {
    int x0 = std::max(x, 0), x1 = std::min(x + w, rw), y0 = std::max(y, 0), y1 = std::min(y + h, rh);
    if (x0 >= x1 || y0 >= y1) return;
    for (int r = rh - y1; r < rh - y0; r++)
        for (int c = x0; c < x1; c++) put(c, r);
    markdirty(x0, rh - y1, x1 - 1, rh - 1 - y0);
}

int pfgetpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= rw || y >= rh) return -1;
    return c12of(raster[static_cast<size_t>(rh - 1 - y) * rw + x]);
}

void pfflush() {
    if (backend != PFX11 || !haswin) return;
    if (dirty && shown) {
        x11put(dirtyx0, dirtyy0, dirtyx1 - dirtyx0 + 1, dirtyy1 - dirtyy0 + 1);
        dirty = false;
    }
    x11flush();
}

void pfcursor(bool show) {
    if (haswin && backend == PFX11) x11cursor(show);
}

void pfwarp(int x, int y) {
    if (!haswin) return;
    if (backend == PFX11) {
        x11warp(x, rh - 1 - y);
    } else {
        ptrx = x;
        ptry = y;
    }
}

bool pfpointer(int *x, int *y, int *buttons) {
    if (!haswin) return false;
    if (backend == PFX11) {
        int r;
        if (!x11pointer(x, &r, buttons)) return false;
        *y = rh - 1 - r;
        return true;
    }
    *x = ptrx;
    *y = ptry;
    *buttons = ptrbuttons;
    return true;
}

static void enqueue(const pfevent &ev) {
    if (evq.size() >= EVQMAX) {
        auto m = std::find_if(evq.begin(), evq.end(), [](const pfevent &e) { return e.kind == PFMOTION; });
        evq.erase(m != evq.end() ? m : evq.begin());
    }
    evq.push_back(ev);
}

// Moves what the window system has sent into the queue.
static void gather() {
    if (backend == PFX11) {
        pfevent ev;
        while (x11next(&ev)) {
            if (ev.window == PFGRAPHICS) {
                if (ev.kind == PFRESIZE) winh = ev.h;
                if (ev.kind == PFBUTTONDOWN || ev.kind == PFBUTTONUP || ev.kind == PFMOTION)
                    ev.y = static_cast<int16_t>(winh - 1 - ev.y);
            }
            enqueue(ev);
        }
    } else if (backend == PFHEADLESS && qpipe[0] >= 0) {
        char b[64];
        while (read(qpipe[0], b, sizeof b) > 0) {
        }
    }
}

static bool wanted(const pfevent &e, unsigned kinds) { return (kinds >> e.kind) & 1u; }

bool pfnextevent(pfevent *ev, unsigned kinds) {
    *ev = pfevent{};
    gather();
    auto it = std::find_if(evq.begin(), evq.end(), [kinds](const pfevent &e) { return wanted(e, kinds); });
    if (it == evq.end()) return false;
    *ev = *it;
    evq.erase(it);
    if (ev->kind == PFRESIZE && ev->window == PFGRAPHICS && haswin && (ev->w != rw || ev->h != rh) && ev->w > 0 &&
        ev->h > 0) {
        newraster(ev->w, ev->h);
        if (backend == PFX11 && shown) x11put(0, 0, rw, rh);
    }
    return true;
}

bool pfpending(unsigned kinds) {
    gather();
    return std::any_of(evq.begin(), evq.end(), [kinds](const pfevent &e) { return wanted(e, kinds); });
}

void pfdiscard(unsigned kinds) {
    gather();
    evq.erase(std::remove_if(evq.begin(), evq.end(), [kinds](const pfevent &e) { return wanted(e, kinds); }),
              evq.end());
}

int pffd() {
    if (backend == PFX11) return x11fd();
    return backend == PFHEADLESS ? qpipe[0] : -1;
}

int pfwait(int fd, int timeout, unsigned kinds) {
    for (;;) {
        if (pfpending(kinds)) return 2;
        pollfd p[2] = {{fd, POLLIN, 0}, {pffd(), POLLIN, 0}};
        int n = poll(p, 2, timeout);
        if (n <= 0) return 0;  // the time is up, or a signal for the caller's poll point
        if (p[0].revents) return 1;
        if (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) return pfpending(kinds) ? 2 : 0;
        // what arrived may be a part of an event or events of other kinds:
        // gather it and wait again (a finite wait restarts its time, which
        // only lengthens it by the time the stray events took)
    }
}

const uint32_t *pfraster(int *w, int *h) {
    *w = rw;
    *h = rh;
    return haswin ? raster : nullptr;
}

bool pfgrab(uint32_t *out) { return backend == PFX11 && haswin && shown && x11grab(out, rw, rh); }

int64_t pfcolorallocs() { return backend == PFX11 ? x11colorallocs() : 0; }

void pfinject(const pfevent &ev) {
    if (backend != PFHEADLESS) return;
    enqueue(ev);
    if (ev.kind == PFBUTTONDOWN || ev.kind == PFBUTTONUP || ev.kind == PFMOTION) {
        ptrx = ev.x;
        ptry = ev.y;
        if (ev.kind == PFBUTTONDOWN && ev.button >= 1 && ev.button <= 3) ptrbuttons |= 1 << (ev.button - 1);
        if (ev.kind == PFBUTTONUP && ev.button >= 1 && ev.button <= 3) ptrbuttons &= ~(1 << (ev.button - 1));
    }
    char b = 1;
    if (qpipe[1] >= 0 && write(qpipe[1], &b, 1) < 0) {
        // a full pipe still leaves the descriptor readable
    }
}

static bool panelopen = false;  // set by pfpanelopen, cleared by pfpanelclose

bool pfpanelopen(int x, int y, int w, int h) {
    if (backend != PFX11 || panelopen) return false;
    panelopen = x11panelopen(x, y, w, h);
    return panelopen;
}

void pfpanelclose() {
    if (panelopen) x11panelclose();
    panelopen = false;
}

bool pfpanelisopen() { return panelopen; }

void pfpanelclear(int c12) {
    if (panelopen) x11panelrect(0, 0, 32767, 32767, rgbof(c12), true);
}

void pfpanelrect(int x, int y, int w, int h, int c12, bool filled) {
    if (panelopen) x11panelrect(x, y, w, h, rgbof(c12), filled);
}

void pfpaneltext(int x, int y, const char *text, int c12) {
    if (panelopen) x11paneltext(x, y, text, rgbof(c12));
}

void pfpanelflush() {
    if (panelopen) x11flush();
}

int pftextwidth(const char *text) {
    if (backend == PFX11) return x11textwidth(text);
    return 6 * static_cast<int>(std::strlen(text));
}

void pffontextent(int *ascent, int *descent) {
    if (backend == PFX11) {
        x11fontextent(ascent, descent);
        return;
    }
    *ascent = 10;
    *descent = 3;
}

void pfbeep() {
    if (backend == PFX11) x11beep();
}

}  // namespace trazio
