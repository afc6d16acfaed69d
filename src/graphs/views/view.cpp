// VIEW, UNVIEW and drawing one window: which windows are drawn, in order of
// priority, onto the screen patch (or the plot device during PLOT); the
// frame and image fills and boxes, the curves and the titles of a window.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "graphs/views/render.h"
#include "graphs/views/view3d.h"
#include "lang/instream.h"
#include "lang/process.h"
#include "trazio/core/trazio.h"

namespace tavo {

int16_t did3d = 0;  // cleared at the start of every pass
int16_t wis3d = 0;  // set while a 3D window is drawn

// The windows on the screen, as view, WREAD and the view commands drew them;
// a size change (view -2) repaints these: it once drew every window, a
// window that VIEW had left off painted over the one shown
// (GraphsWindowX11.WindowEventsAtThePromptRepaintAndReadNoLine).
static std::vector<int16_t> onscreen;

namespace {

bool plotting() { return opsym == TPLOT; }

// The SCREENCOLOR setting as a colour index (0 when it has no value).
int16_t screencolor() {
    int16_t s = symtabfind("SCREENCOLOR");
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT)) return 0;
    double v = std::trunc(symtab[s].val.rval);
    if (!(v >= -32768 && v <= 32767)) return 1;
    int16_t c = int16_t(v);
    return c > maxcoloridx ? 1 : c;
}

bool screendevice(const std::string &d) {
    return d == "XDEV" || d == "DPS" || d == "RPS" || d == "MACD" || d == "MSWDEV";
}

// Fills a rectangle of the screen (in screen units) with colour c.
void fillrect(double x0, double x1, double y0, double y1, int16_t c) {
    if (!scrpatch) return;
    double px = trazio::DVINXP(), py = trazio::DVINYP();
    int x = int(px * x0 + .5), y = int(py * y0 + .5);
    int w = int(px * (x1 - x0) + .5), h = int(py * (y1 - y0) + .5);
    // a rectangle of no pixel, or beyond the screen, is no patch
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > scrpatch->width) w = scrpatch->width - x;
    if (y + h > scrpatch->height) h = scrpatch->height - y;
    if (w < 1 || h < 1) return;
    trazio::patch *p = trazio::DPATCH(scrpatch, int16_t(x), int16_t(y), int16_t(w), int16_t(h), 0, nullptr);
    if (monosw) c = 0;
    else if (c > maxcoloridx) c = 1;
    trazio::DERASE(p, c);
    trazio::DKILLPATCH(p);
}

// The outline of the unit square in the view rectangle (x0..x1, y0..y1).
void box(double x0, double x1, double y0, double y1, int16_t c) {
    trazio::DVIEWR(x0, x1, y0, y1);
    trazio::DWINDR(0, 1, 0, 1);
    ourdcolor(c);
    trazio::DMOVE(0, 0);
    trazio::DDRAW(1, 0);
    trazio::DDRAW(1, 1);
    trazio::DDRAW(0, 1);
    trazio::DDRAW(0, 0);
}

void drawcurve(const windrec *W, const curverec *c, const textbox &room) {
    if (c->blanked || !c->data) return;
    bool clip = (c->wclipsw & 1) != 0;
    if (c->kind == TDRAW && !clip) {
        double sx = (W->wxmax - W->wxmin) / (W->ixmax - W->ixmin), ox = W->wxmin - W->ixmin * sx;
        double sy = (W->wymax - W->wymin) / (W->iymax - W->iymin), oy = W->wymin - W->iymin * sy;
        trazio::DVIEWR(W->fxmin, W->fxmax, W->fymin, W->fymax);
        trazio::DWINDR(W->fxmin * sx + ox, W->fxmax * sx + ox, W->fymin * sy + oy, W->fymax * sy + oy);
    } else if (c->kind == TDRAW) {
        trazio::DVIEWR(W->ixmin, W->ixmax, W->iymin, W->iymax);
        trazio::DWINDR(W->wxmin, W->wxmax, W->wymin, W->wymax);
    } else if (!clip) {
        trazio::DVIEWR(W->fxmin, W->fxmax, W->fymin, W->fymax);
        trazio::DWINDR(W->fxmin, W->fxmax, W->fymin, W->fymax);
    } else {
        trazio::DVIEWR(W->ixmin, W->ixmax, W->iymin, W->iymax);
        trazio::DWINDR(W->ixmin, W->ixmax, W->iymin, W->iymax);
    }
    drawlines(c->data, c->linetype, W, c);
    drawpoints(c->data, c->pointtype, W, c);
    curvenumbers(W, c, room);
}

// Where a title is drawn: its size, its start point, and the box of its ink
// from that point (world units of the frame).
struct titleplace {
    double size, sx, sy;
    textbox ink;
};

// A title along its line from its position, clipped to the frame. A text
// that would reach beyond the frame, or beyond the device, is moved in, and
// made smaller when it is wider or taller than the room: the clip once cut
// it (a long TOP title of a plot began ":ONTOUR of", a free title at the
// frame's foot lost its descenders; images_test.cpp, the picture
// "longtitles"; drawing_test.cpp TitlesStayInTheFrame). A LEFT or RIGHT
// title has for its room the height between the ink of the TOP and BOTTOM
// titles beside it (`clear`: their edges and ink boxes), as those have the
// frame's width: a long one ran the frame's height over their first
// letters (drawing_test.cpp SideTitlesClearOfTopAndBottom). False when the
// title is not drawn.
bool placetitle(const windrec *W, const titlerec *t, const std::vector<std::pair<int16_t, textbox>> &clear,
                titleplace &p, const textbox *numbers = nullptr) {
    if (t->blanked || !t->text || !*t->text) return false;
    trazio::DVIEWR(W->fxmin, W->fxmax, W->fymin, W->fymax);
    trazio::DWINDR(W->fxmin, W->fxmax, W->fymin, W->fymax);
    double size = convertlength(t->size, t->sizeunits, W);
    double x = t->x, y = t->y;
    convertpoint(x, y, W, t->atunits, 0);
    if (!(x >= W->fxmin && x <= W->fxmax && y >= W->fymin && y <= W->fymax)) return false;
    double L = (W->fxmax - W->fxmin) + (W->fymax - W->fymin);
    double f = t->shift;
    if (f < 0) {
        f = -f;
        L = -L;
    }
    double a = t->angle * 6.28318530717959 / 360;
    double c = std::cos(a), s = std::sin(a);
    double x0 = x, y0 = y, x1 = x + L * c, y1 = y + L * s;
    trazio::DCLIP(&x0, &y0, &x1, &y1);
    if (L < 0) {
        f = 1 - f;
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    double len = std::hypot(x1 - x0, y1 - y0);
    double m[7];
    trazio::DFONT(t->font);
    trazio::DENQTEXT(m, t->text, t->font);
    // the text's width and height per unit of size, as the placement measures
    // them (escapes included)
    const double wu = m[1] + m[3] + m[2], hu = m[4] + m[5];
    // where the text begins at size sz: along the line by the shift, then
    // back by the placement's share of the text
    double sx, sy;
    auto start = [&](double sz) {
        double w = wu * sz, along = (len - w) * f - (t->hcenter + 1) * w / 2, across = (t->vcenter + 1) * hu * sz / 2;
        sx = x0 + along * c + across * s;
        sy = y0 + along * s - across * c;
    };
    start(size);
    const bool quote = std::strchr(t->text, '\'') != nullptr;
    trazio::DMOVE(sx, sy);
    textbox ink = Xstringink(t->text, t->font, size, t->angle, quote);
    // the room the clip leaves: the frame, on the device
    const trazio::devdesc *d = trazio::DENQD(nullptr);
    double rx0 = std::max(W->fxmin, 0.0), rx1 = std::min(W->fxmax, d ? d->xextent : W->fxmax);
    double ry0 = std::max(W->fymin, 0.0), ry1 = std::min(W->fymax, d ? d->yextent : W->fymax);
    if (!(rx1 > rx0 && ry1 > ry0)) return false;  // no part of the frame is on the device
    // a LEFT title stays left of the axis numbers in its margin, a RIGHT one
    // right of them, half its size apart
    if (numbers && t->edge == 2 && numbers->x0 - .5 * size > rx0) rx1 = std::min(rx1, numbers->x0 - .5 * size);
    if (numbers && t->edge == 3 && numbers->x1 + .5 * size < rx1) rx0 = std::max(rx0, numbers->x1 + .5 * size);
    if (ink.x1 > ink.x0) {
        // below the TOP titles and above the BOTTOM ones whose ink stands
        // over or under this one's, half its height apart
        const double gap = .5 * size;
        double lo = ry0, hi = ry1;
        for (const auto &[edge, b] : clear) {
            if (b.x1 < sx + ink.x0 || b.x0 > sx + ink.x1) continue;
            if (edge == 1) hi = std::min(hi, b.y0 - gap);
            else lo = std::max(lo, b.y1 + gap);
        }
        if (hi > lo) ry0 = lo, ry1 = hi;
    }
    double k = 1;
    if (ink.x1 - ink.x0 > rx1 - rx0) k = (rx1 - rx0) / (ink.x1 - ink.x0);
    if (ink.y1 - ink.y0 > ry1 - ry0) k = std::min(k, (ry1 - ry0) / (ink.y1 - ink.y0));
    if (k < 1) {
        k *= 1 - 1e-9;  // within the room after rounding
        size *= k;
        ink = {ink.x0 * k, ink.x1 * k, ink.y0 * k, ink.y1 * k};
        start(size);
    }
    // then moved in by what lies beyond the room
    if (sx + ink.x0 < rx0) sx = rx0 - ink.x0;
    else if (sx + ink.x1 > rx1) sx = rx1 - ink.x1;
    if (sy + ink.y0 < ry0) sy = ry0 - ink.y0;
    else if (sy + ink.y1 > ry1) sy = ry1 - ink.y1;
    p = {size, sx, sy, ink};
    return true;
}

// Draws a title of window W placed by placetitle; `clear` and `numbers` as
// there.
void drawtitle(const windrec *W, const titlerec *t, const std::vector<std::pair<int16_t, textbox>> &clear,
               const textbox *numbers) {
    titleplace p;
    if (!placetitle(W, t, clear, p, numbers)) return;
    trazio::DMOVE(p.sx, p.sy);
    Xstring(t->text, t->font, p.size, t->color, t->angle, std::strchr(t->text, '\'') != nullptr);
}

// The edges and ink boxes (frame units) of the TOP and BOTTOM titles among
// the members of a window, as they are drawn.
std::vector<std::pair<int16_t, textbox>> topandbottom(const windrec *W, const std::vector<int16_t> &members) {
    std::vector<std::pair<int16_t, textbox>> boxes;
    for (int16_t m : members) {
        const symentry &e = symtab[m];
        if (e.type != TITLE) continue;
        const auto *t = static_cast<const titlerec *>(e.val.ptr);
        titleplace p;
        if ((t->edge == 1 || t->edge == 4) && placetitle(W, t, {}, p) && p.ink.x1 > p.ink.x0)
            boxes.emplace_back(t->edge, textbox{p.sx + p.ink.x0, p.sx + p.ink.x1, p.sy + p.ink.y0, p.sy + p.ink.y1});
    }
    return boxes;
}

// The room of the axis numbers of a window: its frame less, beside each
// LEFT and RIGHT title, the band that title needs at the frame's edge, half
// its size apart. Wide y numbers (100000.2 at 1E5) were written over the
// LEFT title (drawing_test.cpp Drawing.WideNumbersKeepTheirRoom).
textbox numberroom(const windrec *W, const std::vector<int16_t> &members,
                   const std::vector<std::pair<int16_t, textbox>> &clear) {
    textbox room = frameof(W);
    for (int16_t m : members) {
        const symentry &e = symtab[m];
        if (e.type != TITLE) continue;
        const auto *t = static_cast<const titlerec *>(e.val.ptr);
        titleplace p;
        if ((t->edge != 2 && t->edge != 3) || !placetitle(W, t, clear, p) || !(p.ink.x1 > p.ink.x0)) continue;
        double band = p.ink.x1 - p.ink.x0 + .5 * p.size;
        if (t->edge == 2) room.x0 = std::max(room.x0, W->fxmin + band);
        else room.x1 = std::min(room.x1, W->fxmax - band);
    }
    return room;
}

// Where the axis numbers of a window that stand beside its image reach:
// x0 the left edge of those left of the image, x1 the right edge of those
// right of it (the image's own edges when there are none).
textbox numberreach(const windrec *W, const std::vector<int16_t> &members, const textbox &room) {
    textbox reach{W->ixmin, W->ixmax, W->iymin, W->iymax};
    for (int16_t m : members) {
        const symentry &e = symtab[m];
        if (e.type != CURVE) continue;
        const auto *c = static_cast<const curverec *>(e.val.ptr);
        if (c->blanked || !c->data || c->kind == TDRAW) continue;
        for (const numberlabel &l : curvelabels(W, c, room)) {
            if (l.box.x1 <= W->ixmin) reach.x0 = std::min(reach.x0, l.box.x0);
            if (l.box.x0 >= W->ixmax) reach.x1 = std::max(reach.x1, l.box.x1);
        }
    }
    return reach;
}

}  // namespace

void drawfandi(const windrec *W) {
    if (W->framefill != -2 && !plotting()) fillrect(W->fxmin, W->fxmax, W->fymin, W->fymax, W->framefill);
    if (W->imagefill != -2 && !plotting()) fillrect(W->ixmin, W->ixmax, W->iymin, W->iymax, W->imagefill);
    if (W->imagebox) box(W->ixmin, W->ixmax, W->iymin, W->iymax, W->imageboxcolor);
    if (W->framebox) box(W->fxmin, W->fxmax, W->fymin, W->fymax, W->frameboxcolor);
}

// Whether a window's limits, frame and image have width and height: a
// window read from a file may lack them, and nothing of it could be placed.
static bool drawable(const windrec *W) {
    auto spans = [](double a, double b) { return std::isfinite(a) && std::isfinite(b) && a != b; };
    return spans(W->wxmin, W->wxmax) && spans(W->wymin, W->wymax) && spans(W->fxmin, W->fxmax) &&
           spans(W->fymin, W->fymax) && spans(W->ixmin, W->ixmax) && spans(W->iymin, W->iymax);
}

void viewwind(int16_t w, bool commands) {
    const auto *W = static_cast<const windrec *>(symtab[w].val.ptr);
    if (W->blanked || !drawable(W)) return;
    drawfandi(W);
    if (W->w3d) {
        view3dwind(w, commands);
        return;
    }
    const std::vector<int16_t> members = ringmembersof(w);
    const std::vector<std::pair<int16_t, textbox>> clear = topandbottom(W, members);
    const textbox room = numberroom(W, members, clear);
    const textbox reach = numberreach(W, members, room);
    for (int16_t m : members) {
        const symentry &e = symtab[m];
        if (e.type == TITLE) {
            const auto *t = static_cast<const titlerec *>(e.val.ptr);
            bool side = t->edge == 2 || t->edge == 3;
            drawtitle(W, t, side ? clear : std::vector<std::pair<int16_t, textbox>>{}, side ? &reach : nullptr);
        }
        else if (e.type == CURVE) drawcurve(W, static_cast<const curverec *>(e.val.ptr), room);
    }
    trazio::DIDENT();
}

int16_t getbottomwind(int16_t s) {
    int16_t best = int16_t(s + 1);
    double low = MAXPOSV;
    for (int16_t i = int16_t(s + 1); i <= polindex; ++i) {
        double p = static_cast<const windrec *>(symtab[polstack[i]].val.ptr)->priority;
        if (p < low) {
            low = p;
            best = i;
        }
    }
    int16_t w = polstack[best];
    for (int16_t i = best; i < polindex; ++i) polstack[i] = polstack[i + 1];
    --polindex;
    return w;
}

void view(int16_t mode) {
    if (nographics > 0) {
        if (nographics == 2) return;
        nographics = 2;
        if (!cinstream) error("Graphics not available.");
        if (UIAlert("VIEW", "Graphics not available. Continue do-file?", '*', "YES", 'N', "NO", 0, nullptr) == 1)
            return;
        error(nullptr);
    }
    if (!viewsw && mode < 0) return;
    bool screen = false;
    if (!plotting()) {
        std::string d = displaysetting();
        const trazio::devdesc *mac = trazio::DENQD("MACD");
        monosw = ((d == "MACD" && mac && mac->slots < 8) || d == "EGAM" || d == "VGAM") ? 1 : 0;
        screen = screendevice(d);
        if (mode == -1 && filep != stdin && screen) return;
        if (viewsw) {
            trazio::DERASE(scrpatch, 0);
            viewsw = 0;
        }
    }
    int16_t s = mode == 0 ? -1 : polindex;
    if (mode == -2) {
        for (int16_t w : std::vector<int16_t>(onscreen))
            if (symtab[w].type == WINDOW && !isdeleted(w)) pushoperand(w);
    } else if (polindex < 0 || mode == -1) {
        for (int k = 1; k < SYMTABSIZE; ++k)
            if (symtab[k].type == WINDOW && !isdeleted(int16_t(k))) pushoperand(int16_t(k));
    }
    if (s == polindex) {
        // a redraw after a change says nothing: only VIEW and PLOT report
        if (mode >= 0) ourprint("There are no TAVO windows to view or plot\n");
        if (!screen) return;
    } else {
        for (int16_t i = int16_t(s + 1); i <= polindex; ++i)
            if (polstack[i] <= 0 || symtab[polstack[i]].type != WINDOW) error("only windows may be VIEWed\n");
    }
    trazio::DGET(scrpatch, 1);
    viewsw = 1;
    trazio::DFLUSHJX();
    if (int16_t c = plotting() ? 0 : screencolor()) trazio::DERASE(scrpatch, c);
    did3d = 0;
    // a redraw never opens the view commands: a resize at an idle prompt
    // once did, after an earlier VIEW of a 3D window, and then read lines
    // (the same test)
    bool commands = mode >= 0 && opsym == TVIEW;
    if (!plotting()) onscreen.clear();
    while (polindex > s) {
        int16_t w = getbottomwind(s);
        if (!plotting()) noteshown(w, false);
        viewwind(w, commands);
    }
    trazio::DFLUSHJX();
}

void noteshown(int16_t w, bool alone) {
    if (alone) onscreen.clear();
    onscreen.erase(std::remove(onscreen.begin(), onscreen.end(), w), onscreen.end());
    onscreen.push_back(w);
}

void unview(int16_t mode) {
    if (!viewsw) return;
    trazio::DGET(scrpatch, mode);
    viewsw = 0;
}

}  // namespace tavo

