// Window events while graphs are shown: the wait on standard input and the
// window system's connection together (an idle prompt takes no time), the
// events the key wait acts on, and WREAD's wait for mouse events.
#include "console/winevents.h"

#include <poll.h>

#include <cerrno>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "trazio/devices/platform.h"

namespace tavo {

using namespace trazio;

int16_t gfw = 0;  // set by the window's focus events
int16_t evt = 0, btn = 0, xm = 0, ym = 0, xmp = -1, ymp = -1, norecordsw = 0;  // set by wreadgetev, reset by WREAD

static bool wreading = false;  // set by wreadevmask(1): the window's events are WREAD's

bool graphsonscreen() { return pfbackend() != PFNONE && pfshown(); }

// A key typed into the window, as the terminal would send it.
static void keytext(int16_t key, std::string &keys) {
    if (key >= 1 && key <= 127) {
        keys += static_cast<char>(key);
        return;
    }
    switch (key) {
    case PFKUP: keys += "\x1b[A"; break;
    case PFKDOWN: keys += "\x1b[B"; break;
    case PFKRIGHT: keys += "\x1b[C"; break;
    case PFKLEFT: keys += "\x1b[D"; break;
    case PFKHOME: keys += "\x1b[H"; break;
    case PFKEND: keys += "\x1b[F"; break;
    default: break;
    }
}

// The close box: the graphs leave the screen (the window is hidden even
// before the graph layer takes them off).
static void closed() {
    unviewhook();
    if (pfshown()) pfhide();
}

bool servewindow(std::string &keys) {
    size_t before = keys.size();
    bool resized = false, close = false;
    int16_t w = 0, h = 0;
    pfevent ev;
    while (pfnextevent(&ev)) {
        if (ev.window != PFGRAPHICS) continue;
        switch (ev.kind) {
        case PFKEYDOWN: keytext(ev.key, keys); break;
        case PFFOCUSIN: gfw = 1; break;
        case PFFOCUSOUT: gfw = 0; break;
        case PFRESIZE:
            resized = true;
            w = ev.w, h = ev.h;
            break;
        case PFCLOSE: close = true; break;
        default: break;  // exposures are repainted by the window layer
        }
    }
    // a drag of the window's corner sends many sizes: the last one counts
    if (resized) resizehook(w, h);
    if (close) closed();
    return keys.size() > before;
}

int waitinput(const sigset_t *sigmask) {
    pollfd p[2] = {{0, POLLIN, 0}, {-1, POLLIN, 0}};
    nfds_t n = 1;
    if (!wreading && graphsonscreen() && pffd() >= 0) {
        if (pfpending()) return 2;
        p[1].fd = pffd();
        n = 2;
    }
    if (ppoll(p, n, nullptr, sigmask) < 0) return 0;
    if (p[0].revents) return 1;
    if (n == 2 && p[1].revents) return 2;
    errno = EAGAIN;
    return 0;
}

void wreadevmask(int16_t mode) { wreading = mode == 1; }

void macevflush() { pfdiscard(PFALLEVENTS); }

// Whether the last event is one that the wait of the type returns for.
static bool answers(int16_t type) {
    switch (type) {
    case 0: return evt == 4;
    case 1: return evt == 1 || evt == 4;
    case 2:
    case 3: return evt == 1 || evt == 2 || evt == 4;
    default: return true;
    }
}

// Waits for the window (and the terminal, when terminal is set) with the
// signals held back between the test of their flags and the wait, so that
// none is missed.
static void waitwindow(bool terminal) {
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &old);
    if (!sigint_pending && !sigterm_pending && !pfpending()) {
        pollfd p[2] = {{pffd(), POLLIN, 0}, {0, POLLIN, 0}};
        ppoll(p, terminal ? 2 : 1, nullptr, &old);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

int16_t wreadgetev(int16_t type) {
    for (;;) {
        tavopoll();
        pfevent ev;
        while (pfnextevent(&ev)) {
            if (ev.window != PFGRAPHICS) continue;
            evt = 0;
            switch (ev.kind) {
            case PFKEYUP:
                evt = 8;
                if (ev.key == 27) return 27;
                break;
            case PFBUTTONDOWN:
            case PFBUTTONUP:
                if (ev.button < 1 || ev.button > 3) continue;  // the wheel is no button
                xm = ev.x, ym = ev.y;
                if (ev.kind == PFBUTTONUP) {
                    evt = 4;
                    btn = 0;
                } else if (type >= 2) {
                    evt = 2;
                    btn = 1;
                }
                break;
            case PFMOTION:
                xm = ev.x, ym = ev.y;
                if (type >= 1 && (xm != xmp || ym != ymp)) {
                    evt = 1;
                    xmp = xm, ymp = ym;
                }
                break;
            case PFFOCUSOUT: norecordsw = 1; break;
            case PFRESIZE: resizehook(ev.w, ev.h); break;
            case PFCLOSE: return 27;
            default: break;
            }
            if (answers(type)) return -1;
        }
        if (batchmode) {
            // standard input holds what follows: without a window system
            // nothing can come, with one only the window ends the reading
            if (pfbackend() != PFX11) return 27;
            waitwindow(false);
            continue;
        }
        // at the terminal Escape typed alone ends the reading too, and so
        // does its end; anything else typed waits for the next prompt
        if (gl_inputended()) return 27;
        waitwindow(true);
        pollfd in{0, POLLIN, 0};
        if (poll(&in, 1, 0) > 0 && (gl_pollkey("\x1b", true) == 27 || gl_inputended())) return 27;
    }
}

}  // namespace tavo
