// WREAD: the arguments, the window shown for reading, the mouse's events
// turned into world coordinates, the echo of the pointer's position and the
// marks of the points read; the screen restored afterwards.
#include "graphs/views/wread.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "console/winevents.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/events.h"

namespace tavo {

int16_t wreadpicsw = 0;  // set by startpic (1 + viewsw), cleared by endpic and wreadabandon

namespace {

// The largest number of rows one WREAD reads.
constexpr double WREADMAXROWS = 16000;

// The state of the WREAD in progress, read again by wreadrestore after a
// resize (which only redraws: it reads, never sets).
struct wreadstate {
    const windrec *w;        // its window's record: set by wread, read by every drawing here
    int16_t opt;             // option bits, 1 echo, 2 trace: set by wread, read by the loop and the marks
    harray *out;             // the points, world coordinates: set by wread, filled by processpt
    int32_t np;              // points recorded: counted by processpt, cleared by wread and endpic
    double xview, yview;     // the pointer at the last event, view units: set by wreadgetpt
    double wxview, wyview;   // the same in world units: set by processpt, read by the echo
    double lastx, lasty;     // the pointer at the event before, view units: set by processpt
    double pixtextsize;      // the echo's height in pixels: set by wread, read by the echo
    int16_t ev, btnstate;    // the last event's kind and the button: set by wreadgetpt
    double oldechox, oldechoy;  // the position whose echo is shown: set by the echo, kept between WREADs
};
static_assert(std::is_trivially_copyable_v<wreadstate>);

wreadstate wr = {nullptr, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1};

// The colour behind the echo: the image's fill, else the frame's, else the
// screen's (SCREENCOLOR), else the background.
int16_t behindecho() {
    if (wr.w->imagefill != -2) return wr.w->imagefill;
    if (wr.w->framefill != -2) return wr.w->framefill;
    int16_t s = symtabfind("SCREENCOLOR");
    if (s > 0 && (symtab[s].type == SCALAR || symtab[s].type == CONSTANT)) {
        double v = std::trunc(symtab[s].val.rval);
        if (v >= 0 && v <= 32767) return int16_t(v);
    }
    return 0;
}

// Replaces the echo of the pointer's position by (x, y), in the image's
// lower left corner, in world coordinates.
void drawmousepos(double x, double y) {
    char oldtext[64], newtext[64];
    std::snprintf(oldtext, sizeof oldtext, "%g,%g", wr.oldechox, wr.oldechoy);
    std::snprintf(newtext, sizeof newtext, "%g,%g", x, y);
    wr.oldechox = x;
    wr.oldechoy = y;
    double d = (wr.w->wymax - wr.w->wymin) * 3 / trazio::distblJx.ypixels;
    trazio::DWINDR(wr.w->wymin, wr.w->wymax, wr.w->wymin, wr.w->wymax);
    trazio::DTSCALE(wr.pixtextsize / (trazio::DVINYP() * trazio::DWYINV()));
    trazio::DMOVE(wr.w->wymin + d, wr.w->wymin + d);
    ourdcolor(behindecho());
    trazio::DTEXT(oldtext, -1, 0);
    trazio::DMOVE(wr.w->wymin + d, wr.w->wymin + d);
    ourdcolor(1);
    trazio::DTEXT(newtext, -1, 0);
    trazio::DWINDR(wr.w->wxmin, wr.w->wxmax, wr.w->wymin, wr.w->wymax);
}

// The mark of a point read (view coordinates): a square of 3 by 3 pixels
// from its lower left corner, or a dot when tracing.
void mark(double vx, double vy) {
    if (wr.opt < 2) {
        double sx = 3 / trazio::DVINXP(), sy = 3 / trazio::DVINYP();
        trazio::DVMOVE(vx - sx / 2, vy - sy / 2);
        trazio::DVRDRAW(0, sy);
        trazio::DVRDRAW(sx, 0);
        trazio::DVRDRAW(0, -sy);
        trazio::DVRDRAW(-sx, 0);
    } else {
        double wx, wy;
        trazio::DCVTOW(vx, vy, &wx, &wy);
        trazio::DDOT(wx, wy);
    }
}

// The reading state of the window: its image and world limits, colour 1.
void readingview() {
    trazio::DVIEWR(wr.w->ixmin, wr.w->ixmax, wr.w->iymin, wr.w->iymax);
    trazio::DWINDR(wr.w->wxmin, wr.w->wxmax, wr.w->wymin, wr.w->wymax);
    ourdcolor(1);
}

void startpic(int16_t w) {
    wreadpicsw = int16_t(viewsw + 1);
    trazio::DGET(scrpatch, 1);
    did3d = 0;
    viewsw = 1;
    noteshown(w, false);
    viewwind(w);
    trazio::DFLUSHJX();
    readingview();
    wreadevmask(1);
}

// Gives the window's events back and the screen its windows (or closes it
// when none were shown before).
void endpic(int16_t close) {
    wreadevmask(0);
    xm = ym = -1;
    evt = btn = 0;
    wr.np = 0;
    wreadpicsw = 0;
    if (close == 1) {
        viewsw = 0;
        trazio::DGET(scrpatch, -3);
    } else {
        view(-1);
    }
}

// Waits for the next event the options ask for: true when reading ends.
bool wreadgetpt() {
    if (wreadgetev(wr.opt) == 27) return true;
    trazio::DCPTOV(xm, ym, &wr.xview, &wr.yview);
    wr.ev = evt;
    evt = 0;
    wr.btnstate = btn;
    return false;
}

void processpt() {
    if (wr.ev <= 0) return;
    if (wr.xview != wr.lastx || wr.yview != wr.lasty) {
        wr.lastx = wr.xview;
        wr.lasty = wr.yview;
        trazio::DCVTOW(wr.xview, wr.yview, &wr.wxview, &wr.wyview);
        if (wr.opt & 1) drawmousepos(wr.wxview, wr.wyview);
        readingview();
    }
    if (wr.opt < 2 && wr.ev == 4) mark(wr.xview, wr.yview);
    if ((wr.opt & 2) && wr.btnstate == 1) trazio::DDOT(wr.wxview, wr.wyview);
    if ((wr.opt > 1 || wr.ev == 4) && (wr.opt < 2 || wr.btnstate == 1)) {
        ++wr.np;
        hel(wr.out, wr.np, 1) = wr.wxview;
        hel(wr.out, wr.np, 2) = wr.wyview;
    }
    trazio::DFLUSHJX();
}

}  // namespace

void wreadabandon() {
    if (!wreadpicsw) return;
    wreadevmask(0);
    wreadpicsw = 0;
    wr.w = nullptr;
    wr.out = nullptr;
    wr.np = 0;
}

void wreadrestore() {
    if (!wreadpicsw || !wr.w) return;
    readingview();
    if (wr.opt & 1) {
        double x = wr.oldechox, y = wr.oldechoy;
        drawmousepos(x, y);
        readingview();
    }
    for (int32_t i = 1; i <= wr.np; ++i) {
        double vx, vy;
        trazio::DCWTOV(hel(wr.out, i, 1), hel(wr.out, i, 2), 1, &vx, &vy);
        mark(vx, vy);
    }
    trazio::DFLUSHJX();
}

int16_t wread(int16_t rows, int16_t window, int16_t options) {
    if (nographics > 0) error("WREAD: Graphics is not available");
    double n = rows ? std::trunc(svalue(rows)) : 10;
    if (!(n >= 1)) error("WREAD: bad row argument");
    if (n > WREADMAXROWS) error("WREAD: nrows exceeds 16,000 (implementation limit)");
    double o = options ? std::floor(svalue(options)) : 0;
    int16_t opt = std::isfinite(o) ? int16_t(int64_t(std::fmod(o, 4) + 4) % 4) : 0;
    if (trazio::DDEVINI("MOUSE") < 0) error("WREAD: Mouse driver not detected");
    int16_t w;
    if (window) {
        if (symtab[window].type != WINDOW) typeerr("WREAD");
        w = window;
    } else {
        winidx = 0;
        w = getwindow(0);
    }
    const auto *W = static_cast<const windrec *>(symtab[w].val.ptr);
    if (W->w3d) error("WREAD: points can not be read from 3d windows");
    harrayptr out = newharray(int64_t(n), 2);
    wr.w = W;
    wr.opt = opt;
    wr.out = out.get();
    wr.np = 0;
    startpic(w);
    macevflush();
    double t = std::fabs(0.03 * (W->wymax - W->wymin));
    wr.pixtextsize = trazio::DVINYP() * trazio::DWYINV() * t;
    trazio::DTSCALE(t);
    double cx = (W->ixmin + W->ixmax) / 2, cy = (W->iymin + W->iymax) / 2;
    trazio::DCURSOR(1, cx, cy);
    ourdcolor(1);
    trazio::DCVTOW(cx, cy, &wr.wxview, &wr.wyview);
    wr.xview = wr.lastx = cx;
    wr.yview = wr.lasty = cy;
    if (wr.opt & 1) {
        drawmousepos(wr.wxview, wr.wyview);
        readingview();
    }
    norecordsw = 0;
    while (wr.np < int32_t(n)) {
        if (wreadgetpt()) break;
        if (norecordsw) {
            norecordsw = 0;
            continue;
        }
        processpt();
    }
    int32_t got = wr.np;
    if (got < int32_t(n)) {
        harrayptr part = newharray(got, 2);
        for (int32_t i = 1; i <= got; ++i) {
            hel(part.get(), i, 1) = hel(out.get(), i, 1);
            hel(part.get(), i, 2) = hel(out.get(), i, 2);
        }
        out = std::move(part);
    }
    wr.out = nullptr;
    endpic(int16_t(wreadpicsw & 1));
    return putmatrix(0, 0, out.release());
}

}  // namespace tavo
