// The input-event queue: polls the window system's button events and the
// pointer while the mouse's event mask is on, queues what the mask wants, and
// hands events out; the mouse cursor.
#include "trazio/devices/events.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/view.h"
#include "trazio/devices/platform.h"
#include "trazio/raster/jxmem.h"

namespace trazio {

constexpr int16_t MOUSE = 1;
constexpr int16_t POSITION = 1, PRESSED = 2, RELEASED = 4;
constexpr int16_t STARTLENGTH = 100;
constexpr int16_t MACD = 19;

// The queue, created by the first successful DDEVINI.
static bool queueinit = false;
static devdesc *qdesc = nullptr;   // the device open then
static evnode *nodes = nullptr;    // qlen nodes, oldest first
static int16_t qlen = STARTLENGTH;
static int16_t last = -1;          // index of the newest node
static int16_t wantmask = 0;       // the types polling queues
static jxevuserfn userfn = nullptr;
static int16_t polls = 0;          // polls since the last reset, up to 2

// The previous poll's answer "nothing pending", with the pointer's place.
static bool prevnull = false;
static int prevx, prevy;

// The input-device table: entry 1 is the mouse.
struct inputdev {
    int16_t present, eventmask, cursorshown;
};
static_assert(std::is_trivially_copyable_v<inputdev>);
static inputdev devtab[2];

static void checkdevice(int16_t device) {
    if (device != MOUSE) jxerrorJx("illegal input device found");
}

static void cursorhook(int16_t show) {
    devtab[MOUSE].cursorshown = show;
    pfcursor(show != 0);
}

int16_t mouseresetJx() {
    pfdiscard(pfkindbit(PFBUTTONDOWN) | pfkindbit(PFBUTTONUP) | pfkindbit(PFMOTION));
    polls = 0;
    prevnull = false;
    return 1;
}

void closeeventsJx() {
    std::free(nodes);
    nodes = nullptr;
    queueinit = false;
    qdesc = nullptr;
    qlen = STARTLENGTH;
    last = -1;
    wantmask = 0;
    userfn = nullptr;
    polls = 0;
    prevnull = false;
    devtab[0] = devtab[1] = inputdev{};
    if (cursorhookJx == cursorhook) cursorhookJx = nullptr;
    cursorcountJx = -1;
}

int16_t DDEVINI(const char *name) {
    if (!queueinit) {
        qdesc = DENQD(nullptr);
        if (!qdesc) return -1;
        nodes = static_cast<evnode *>(std::malloc(sizeof(evnode) * STARTLENGTH));
        if (!nodes) jxerrorJx("jxalloc: out of available memory\n");
        qlen = STARTLENGTH;
        userfn = nullptr;
        queueinit = true;
    }
    last = -1;
    wantmask = 0;
    if (!name || std::strcmp(name, "MOUSE") != 0) return -2;
    devtab[MOUSE].eventmask = 0;
    devtab[MOUSE].cursorshown = 0;
    cursorcountJx = -1;
    mouseresetJx();
    devtab[MOUSE].present = 1;
    cursorhookJx = cursorhook;
    return 1;
}

static void removenode(int i) {
    std::memmove(nodes + i, nodes + i + 1, sizeof(evnode) * static_cast<size_t>(last - i));
    last--;
}

// Makes room for one event: drops the newest position event, or else the
// newest event (which the incoming one then replaces).
static void makeroom() {
    for (int i = last; i >= 0; i--)
        if (nodes[i].type == POSITION) {
            removenode(i);
            return;
        }
    last--;
}

// Takes the window system's button presses and releases, and the pointer's
// place when none is pending, into the queue; only while the mouse's mask is
// on and the screen device is open.
static void pollplatform() {
    if (!queueinit || devtab[MOUSE].eventmask == 0 || disidJx != MACD) return;
    const unsigned buttons = pfkindbit(PFBUTTONDOWN) | pfkindbit(PFBUTTONUP);
    for (;;) {
        pfevent ev;
        bool isnull = !pfnextevent(&ev, buttons);
        if (!isnull && (ev.window != PFGRAPHICS || ev.button < 1 || ev.button > 3)) continue;  // not the mouse's button
        int x, y, b;
        if (isnull) {
            if (!pfpointer(&x, &y, &b)) return;
            // only motion matters between polls; the positions came with the pointer
            pfdiscard(pfkindbit(PFMOTION));
        } else {
            x = ev.x, y = ev.y;
        }
        if (polls < 2) polls++;
        if (isnull && polls >= 2 && prevnull && x == prevx && y == prevy) return;  // the mouse has not moved
        int16_t type = isnull ? POSITION : ev.kind == PFBUTTONUP ? RELEASED : PRESSED;
        if (type & wantmask) {
            if (last >= qlen - 1) makeroom();
            int16_t down = isnull ? static_cast<int16_t>(b & 1) : static_cast<int16_t>(type == PRESSED);
            nodes[++last] = {MOUSE, type, down, static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
        if (userfn) userfn();
        if (isnull) {
            prevnull = true, prevx = x, prevy = y;
            return;
        }
    }
}

// Finds the oldest (or newest) queued event of the device whose type shares
// a bit with mask, after polling; removes it unless keep is set. -1 for none.
static int findev(evnode *out, int16_t device, int16_t mask, bool newest, bool keep) {
    pollplatform();
    for (int k = 0; k <= last; k++) {
        int i = newest ? last - k : k;
        if ((nodes[i].type & mask) && (device == 0 || nodes[i].device == device)) {
            *out = nodes[i];
            if (!keep) removenode(i);
            return i;
        }
    }
    return -1;
}

static int16_t getev(int16_t *device, double *x, double *y, int16_t *button, int16_t dev, int16_t mask, int16_t wait,
                     bool keep) {
    *device = *button = 0;
    *x = *y = 0.0;
    if (!queueinit) return 0;
    bool newest = mask < 0;
    if (newest) mask = static_cast<int16_t>(~mask);
    evnode e;
    while (findev(&e, dev, mask, newest, keep) < 0) {
        // nothing can come while collection is off or the mask asks for nothing
        if (!wait || devtab[MOUSE].eventmask == 0 || (mask & 7) == 0 || disidJx != MACD) return 0;
        pfwait(-1, -1, pfkindbit(PFBUTTONDOWN) | pfkindbit(PFBUTTONUP) | pfkindbit(PFMOTION));
    }
    *device = e.device;
    *button = e.button;
    DCPTOV(e.x, e.y, x, y);
    return e.type;
}

int16_t DGETEV(int16_t *device, double *x, double *y, int16_t *button, int16_t dev, int16_t mask, int16_t wait) {
    return getev(device, x, y, button, dev, mask, wait, false);
}

int16_t DLOOKEV(int16_t *device, double *x, double *y, int16_t *button, int16_t dev, int16_t mask, int16_t wait) {
    getev(device, x, y, button, dev, mask, wait, true);
    return 0;
}

int16_t DQEV(int16_t device, int16_t mask, int16_t op, int16_t flushop, int16_t keep) {
    checkdevice(device);
    if (!devtab[MOUSE].present) return 0;
    int16_t old = devtab[MOUSE].eventmask, now;
    switch (op) {
    case 0: now = mask; break;
    case 1: now = static_cast<int16_t>(~mask); break;
    case 2: now = static_cast<int16_t>(old | mask); break;
    case 3: now = static_cast<int16_t>(old & ~mask); break;
    case -1: now = old; break;
    default: jxerrorJx("Illegal DQEV Op value");
    }
    int16_t flush;
    switch (flushop) {
    case 0: flush = 0; break;
    case 1: flush = mask; break;
    case 2: flush = now; break;
    case 3: flush = static_cast<int16_t>(old & ~now); break;
    default: jxerrorJx("Illegal DQEV Flush Op value");
    }
    devtab[MOUSE].eventmask = now;
    int16_t removed = 0;
    if (flush && queueinit) {
        pollplatform();
        int matching = 0;
        for (int i = 0; i <= last; i++) matching += (nodes[i].type & flush) && nodes[i].device == device;
        for (int i = 0; i <= last && matching > keep;) {
            if ((nodes[i].type & flush) && nodes[i].device == device) {
                removenode(i);
                matching--;
                removed++;
            } else {
                i++;
            }
        }
    }
    wantmask = now;
    return removed;
}

int16_t DQLENGTH(int16_t n, jxevuserfn fn) {
    if (!queueinit) return 0;
    userfn = fn;
    if (n < 0) return static_cast<int16_t>(last + 1);
    if (n != 0 && n != qlen) {
        // a failed allocation keeps the old queue
        auto *fresh = static_cast<evnode *>(std::malloc(sizeof(evnode) * static_cast<size_t>(n)));
        if (!fresh) return qlen;
        int keep = std::min<int>(last + 1, n);
        std::memcpy(fresh, nodes, sizeof(evnode) * static_cast<size_t>(keep));
        std::free(nodes);
        nodes = fresh;
        last = static_cast<int16_t>(keep - 1);
        qlen = n;
    }
    return qlen;
}

void DCURSOR(int16_t device, double x, double y) {
    checkdevice(device);
    if (!qdesc) return;
    x = std::clamp(x, 0.0, qdesc->xextent);
    y = std::clamp(y, 0.0, qdesc->yextent);
    double px, py;
    DCVTOP(x, y, &px, &py);
    if (devtab[MOUSE].present) pfwarp(static_cast<int>(px + 0.5), static_cast<int>(py + 0.5));
}

void DCONTROL(int16_t device, int16_t, int16_t) { checkdevice(device); }

}  // namespace trazio
