// WREAD: the arguments, the window shown for reading, the mouse's events
// turned into world coordinates, the echo of the pointer's position and the
// marks of the points read; the screen restored afterwards.
#include "graphs/views/wread.h"

#include <cmath>
#include <cstdio>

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

int16_t wreadpicsw = 0;  // set by startpic (1 + viewsw), cleared by endpic

namespace {

// The largest number of rows one WREAD reads.
constexpr double WREADMAXROWS = 16000;

// The state of the WREAD in progress (read again after a resize).
const windrec *wrw = nullptr;   // its record
int16_t wropt = 0;              // option bits: 1 echo, 2 trace
harray *outmtx = nullptr;       // the points, world coordinates
int32_t np = 0;                 // points recorded
double xview = 0, yview = 0;    // the pointer at the last event, view units
double wxview = 0, wyview = 0;  // the same in world units
double lastx = 0, lasty = 0;    // the pointer at the event before, view units
double pixtextsize = 0;         // the echo's height in pixels
int16_t ev = 0, btnstate = 0;   // the last event's kind and the button
double oldechox = -1, oldechoy = -1;  // the position whose echo is shown; kept between WREADs

// The colour behind the echo: the image's fill, else the frame's, else the
// screen's (SCREENCOLOR), else the background.
int16_t behindecho() {
    if (wrw->imagefill != -2) return wrw->imagefill;
    if (wrw->framefill != -2) return wrw->framefill;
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
    std::snprintf(oldtext, sizeof oldtext, "%g,%g", oldechox, oldechoy);
    std::snprintf(newtext, sizeof newtext, "%g,%g", x, y);
    oldechox = x;
    oldechoy = y;
    double d = (wrw->wymax - wrw->wymin) * 3 / trazio::distblJx.ypixels;
    trazio::DWINDR(wrw->wymin, wrw->wymax, wrw->wymin, wrw->wymax);
    trazio::DTSCALE(pixtextsize / (trazio::DVINYP() * trazio::DWYINV()));
    trazio::DMOVE(wrw->wymin + d, wrw->wymin + d);
    ourdcolor(behindecho());
    trazio::DTEXT(oldtext, -1, 0);
    trazio::DMOVE(wrw->wymin + d, wrw->wymin + d);
    ourdcolor(1);
    trazio::DTEXT(newtext, -1, 0);
    trazio::DWINDR(wrw->wxmin, wrw->wxmax, wrw->wymin, wrw->wymax);
}

// The mark of a point read (view coordinates): a square of 3 by 3 pixels
// from its lower left corner, or a dot when tracing.
void mark(double vx, double vy) {
    if (wropt < 2) {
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
    trazio::DVIEWR(wrw->ixmin, wrw->ixmax, wrw->iymin, wrw->iymax);
    trazio::DWINDR(wrw->wxmin, wrw->wxmax, wrw->wymin, wrw->wymax);
    ourdcolor(1);
}

void startpic(int16_t w) {
    wreadpicsw = int16_t(viewsw + 1);
    trazio::DGET(scrpatch, 1);
    did3d = 0;
    viewsw = 1;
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
    np = 0;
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
    if (wreadgetev(wropt) == 27) return true;
    trazio::DCPTOV(xm, ym, &xview, &yview);
    ev = evt;
    evt = 0;
    btnstate = btn;
    return false;
}

void processpt() {
    if (ev <= 0) return;
    if (xview != lastx || yview != lasty) {
        lastx = xview;
        lasty = yview;
        trazio::DCVTOW(xview, yview, &wxview, &wyview);
        if (wropt & 1) drawmousepos(wxview, wyview);
        readingview();
    }
    if (wropt < 2 && ev == 4) mark(xview, yview);
    if ((wropt & 2) && btnstate == 1) trazio::DDOT(wxview, wyview);
    if ((wropt > 1 || ev == 4) && (wropt < 2 || btnstate == 1)) {
        ++np;
        hel(outmtx, np, 1) = wxview;
        hel(outmtx, np, 2) = wyview;
    }
    trazio::DFLUSHJX();
}

}  // namespace

void wreadrestore() {
    if (!wreadpicsw || !wrw) return;
    readingview();
    if (wropt & 1) {
        double x = oldechox, y = oldechoy;
        drawmousepos(x, y);
        readingview();
    }
    for (int32_t i = 1; i <= np; ++i) {
        double vx, vy;
        trazio::DCWTOV(hel(outmtx, i, 1), hel(outmtx, i, 2), 1, &vx, &vy);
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
    wrw = W;
    wropt = opt;
    outmtx = out.get();
    np = 0;
    // an error on the way gives the window's events back all the same
    struct giveback {
        ~giveback() {
            if (!wreadpicsw) return;
            wreadevmask(0);
            wreadpicsw = 0;
            np = 0;
        }
    } guard;
    startpic(w);
    macevflush();
    double t = std::fabs(0.03 * (W->wymax - W->wymin));
    pixtextsize = trazio::DVINYP() * trazio::DWYINV() * t;
    trazio::DTSCALE(t);
    double cx = (W->ixmin + W->ixmax) / 2, cy = (W->iymin + W->iymax) / 2;
    trazio::DCURSOR(1, cx, cy);
    ourdcolor(1);
    trazio::DCVTOW(cx, cy, &wxview, &wyview);
    xview = lastx = cx;
    yview = lasty = cy;
    if (wropt & 1) {
        drawmousepos(wxview, wyview);
        readingview();
    }
    norecordsw = 0;
    while (np < int32_t(n)) {
        if (wreadgetpt()) break;
        if (norecordsw) {
            norecordsw = 0;
            continue;
        }
        processpt();
    }
    int32_t got = np;
    if (got < int32_t(n)) {
        harrayptr part = newharray(got, 2);
        for (int32_t i = 1; i <= got; ++i) {
            hel(part.get(), i, 1) = hel(out.get(), i, 1);
            hel(part.get(), i, 2) = hel(out.get(), i, 2);
        }
        out = std::move(part);
    }
    outmtx = nullptr;
    endpic(int16_t(wreadpicsw & 1));
    return putmatrix(0, 0, out.release());
}

}  // namespace tavo
