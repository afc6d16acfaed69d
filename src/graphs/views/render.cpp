// Curve rendering: line types turned into the graphics library's dash
// patterns, data split into separated sub-curves and smooth curves, and the
// 31 point markers (plus any character) sized in screen units whatever the
// world window.
#include "graphs/views/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/exitsig.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

// The tangent scale of smooth curves: the FLATNESS setting as last read.
double flatness = 0.75;

void plainlines() { trazio::DLINETYPE(0, 0, 0, 0, 0, 0, 0); }

// Sets the library's line type for line type t (u = .01 of the frame's
// width); v is the parameter of a sub-curve of types 7 and 12.
void setlinetype(int16_t t, const windrec *W, const curverec *c, double v) {
    double u = convertlength(.01, FFRACT, W);
    switch (t) {
        case 2:
        case 10: trazio::DLINETYPE(u, u, u, 0, 0, 0, 0); break;
        case 3: trazio::DLINETYPE(3 * u, u, 3 * u, 0, 0, 0, 0); break;
        case 4: trazio::DLINETYPE(3 * u, u, u, 0, 0, 0, 0); break;
        case 7:
        case 12:
            if (v == 1) {
                plainlines();
            } else {
                double d = convertlength((v + .001) * .1, FFRACT, W), g = convertlength(.01, FFRACT, W);
                trazio::DLINETYPE(d, g, d, 0, 0, 0, 0);
            }
            break;
        case 8: trazio::DLINETYPE(.001, convertlength(.015, FFRACT, W), .001, 0, 0, .001, 0); break;
        case 9: trazio::DLINETYPE(0, convertlength(.005, FFRACT, W), 0, 0, 0, 0, 0); break;
        case -1: trazio::DLINETYPE(c->seg1, c->gap, c->seg2, c->tick1, c->tick2, c->thick, c->fill); break;
        default: break;  // 1, 5, 6, 11: plain
    }
}

// Row i of the data: world coordinates of a DRAW curve, screen units of an axis.
void rowpoint(const harray *d, int32_t i, const windrec *W, const curverec *c, double &x, double &y) {
    x = hel(d, i, 1);
    y = hel(d, i, 2);
    if (c->kind != TDRAW) convertaxisdata(x, y, W, c);
}

// Smooth curves (line types 11 and 12) of at most EVENPOINTS distinct points
// are evaluated at EVENVALUES parameter values evenly along their length.
// A longer curve is evaluated on every chord, from the chord's own point,
// at no fewer than PERCHORD values and at its share of max(EVENVALUES,
// PERCHORD (n - 1)) values evenly along the curve, so that it passes through
// its points: at 100 values in all, a sine of 400 points was drawn as a
// sawtooth whose peaks missed the marked points by up to the amplitude, and
// 2,000 or 70,000 points of a sine as a beat pattern (drawing_test.cpp
// Drawing.SplinesPassThroughTheirPoints). The chords are evaluated
// CHUNKCHORDS at a time, each piece with its neighbouring points for the
// tangents at its ends, so that the values of a long curve never fill the
// memory, and Ctrl-C and terminate are heeded between the pieces.
constexpr int32_t EVENPOINTS = 13;
constexpr int32_t EVENVALUES = 100;
constexpr int32_t PERCHORD = 8;
constexpr int32_t CHUNKCHORDS = 4096;

// The library's parameter vector of n values: an int32 count, then the
// values from element 1.
std::vector<double> parametervector(int32_t n) {
    std::vector<double> p(size_t(n) + 1, 0.0);
    std::memcpy(p.data(), &n, sizeof n);
    return p;
}

// The points of a point list (count at 0, x, y pairs from element 2) after
// dropping each point at no distance from the one kept before it, as the
// library's interpolation drops them; x, y pairs.
std::vector<double> keptpoints(const std::vector<double> &pts) {
    std::vector<double> q;
    for (size_t k = 2; k + 1 < pts.size(); k += 2) {
        size_t m = q.size();
        if (m >= 2 && !(std::hypot(pts[k] - q[m - 2], pts[k + 1] - q[m - 1]) > 0)) continue;
        q.push_back(pts[k]);
        q.push_back(pts[k + 1]);
    }
    return q;
}

size_t distinctpoints(const std::vector<double> &pts) { return keptpoints(pts).size() / 2; }

// Draws the smooth curve through a point list of more than EVENPOINTS
// distinct points (see above).
void splinethrough(const std::vector<double> &pts) {
    const std::vector<double> q = keptpoints(pts);
    const int32_t m = int32_t(q.size() / 2);
    auto chord = [&](int32_t s) { return std::hypot(q[2 * size_t(s)] - q[2 * size_t(s) - 2], q[2 * size_t(s) + 1] - q[2 * size_t(s) - 1]); };
    double total = 0;
    for (int32_t s = 1; s < m; ++s) total += chord(s);
    const double even = double(std::max<int64_t>(EVENVALUES, int64_t(PERCHORD) * (m - 1)));
    for (int32_t s0 = 1; s0 < m; s0 += CHUNKCHORDS) {
        tavopollflags();
        const int32_t s1 = std::min(m - 1, s0 + CHUNKCHORDS - 1);
        // the piece's points: chords s0 to s1 and a point beyond each end
        const int32_t lo = std::max(0, s0 - 2), hi = std::min(m - 1, s1 + 1);
        std::vector<double> piece{double(hi - lo + 1), 2};
        piece.insert(piece.end(), q.begin() + 2 * lo, q.begin() + 2 * (hi + 1));
        // where each chord of the piece begins along it, summed in order as
        // the interpolation sums them
        std::vector<double> at(size_t(hi - lo + 1), 0.0);
        for (int32_t s = lo + 1; s <= hi; ++s) at[size_t(s - lo)] = at[size_t(s - lo - 1)] + chord(s);
        const double length = at.back();
        std::vector<double> values;
        for (int32_t s = s0; s <= s1; ++s) {
            double c = chord(s);
            int32_t k = int32_t(std::max<double>(PERCHORD, std::ceil(even * c / total)));
            for (int32_t j = 0; j < k; ++j) values.push_back((at[size_t(s - 1 - lo)] + c * j / k) / length);
        }
        if (s1 == m - 1) values.push_back(at[size_t(s1 - lo)] / length);
        std::vector<double> params = parametervector(int32_t(values.size()));
        std::copy(values.begin(), values.end(), params.begin() + 1);
        double *curve = trazio::DSPLINEP(piece.data(), params.data(), flatness, nullptr, 1, 0, -1);
        if (!curve) continue;
        trazio::DMDRAW(&curve[2], int32_t(curve[0]), int16_t(s0 > 1));
        trazio::DKILLM(curve, nullptr);
    }
}

// The separated sub-curves of line types 6, 7, 9, 10, 11 and 12.
void separatedcurves(const harray *d, int16_t t, const windrec *W, const curverec *c) {
    bool splines = t == 11 || t == 12;
    std::vector<double> params;
    if (splines) {
        int16_t f = symtabfind("FLATNESS");
        if (f > 0 && (symtab[f].type == SCALAR || symtab[f].type == CONSTANT)) flatness = symtab[f].val.rval;
        if (flatness < 0) grerror("FLATNESS must be non-zero.");
        params = parametervector(EVENVALUES);
        for (int32_t i = 1; i <= EVENVALUES; ++i) params[size_t(i)] = double(i - 1) / (EVENVALUES - 1);
    }
    double mark = hel(d, 1, 1);
    int32_t n = d->rows;
    for (int32_t r = 1; r <= n; ++r) {
        if (hel(d, r, 1) != mark) continue;
        setlinetype(t, W, c, hel(d, r, 2));
        int32_t first = r + 1, last = r;
        while (last + 1 <= n && hel(d, last + 1, 1) != mark) ++last;
        if (last < first) continue;
        if (!splines) {
            double x, y;
            rowpoint(d, first, W, c, x, y);
            trazio::DMOVE(x, y);
            for (int32_t i = first + 1; i <= last; ++i) {
                rowpoint(d, i, W, c, x, y);
                trazio::DDRAW(x, y);
            }
        } else {
            int32_t count = last - first + 1;
            std::vector<double> pts(2 * size_t(count) + 2);
            pts[0] = count;
            pts[1] = 2;
            for (int32_t i = first; i <= last; ++i) {
                double x, y;
                rowpoint(d, i, W, c, x, y);
                pts[2 * size_t(i - first + 1)] = x;
                pts[2 * size_t(i - first + 1) + 1] = y;
            }
            if (distinctpoints(pts) <= EVENPOINTS) trazio::DSPLINEP(pts.data(), params.data(), flatness, nullptr, 1, 0, 0);
            else splinethrough(pts);
        }
    }
}

}  // namespace

void drawlines(const harray *d, int16_t t, const windrec *W, const curverec *c) {
    if (t == 0 || !d || d->rows < 1 || d->cols != 2) return;
    ourdcolor(c->linecolor);
    struct plainatend {
        ~plainatend() { plainlines(); }
    } atend;
    if (separatedlinetype(t)) {
        separatedcurves(d, t, W, c);
        return;
    }
    if (d->rows < 2) return;
    if (!(t >= 1 && t <= 5) && t != 8 && t != -1) grerror("invalid linetype");
    setlinetype(t, W, c, 0);
    if (c->kind == TDRAW && t != 5) {
        // the rows of the matrix are the points one after another, drawn
        // in pieces that continue one polyline, Ctrl-C and terminate heeded
        // between them
        constexpr int32_t PIECE = 1 << 14;
        for (int32_t i = 0; i < d->rows; i += PIECE) {
            tavopollflags();
            int32_t n = d->rows - i < PIECE ? d->rows - i : PIECE;
            trazio::DMDRAW(hslots(d) + 1 + 2 * int64_t(i), n, int16_t(i > 0));
        }
        return;
    }
    for (int32_t i = 1; i <= d->rows; ++i) {
        tavopollflags();  // a long curve heeds Ctrl-C and terminate
        double x, y;
        rowpoint(d, i, W, c, x, y);
        if (i == 1 || (t == 5 && i % 2 == 1)) trazio::DMOVE(x, y);
        else trazio::DDRAW(x, y);
    }
}

namespace {

// Relative moves and draws of the markers, in screen units.
void mv(double dx, double dy) { trazio::DRMOVE(dx, dy); }
void dr(double dx, double dy) { trazio::DRDRAW(dx, dy); }
double rad(double degrees) { return degrees * 3.14159265358979323846 / 180; }
void drdir(double len, double degrees) { dr(len * std::cos(rad(degrees)), len * std::sin(rad(degrees))); }
void mvdir(double len, double degrees) { mv(len * std::cos(rad(degrees)), len * std::sin(rad(degrees))); }

// The state of one curve's markers.
struct markerstate {
    const windrec *W;
    const curverec *c;
    const harray *d;
    double s = 0, h = 0;          // size and half size (screen units)
    double w = 0, a = 0, dsc = 0;  // a character marker's width, ascent and descent per unit height
    double prevx = 0, prevy = 0;  // the previous point of type 31 (screen units)
    double dotsx = 0, dotsy = 0;  // where the dots of types 27 to 30 start (screen units; neardots)
};

// Row i as a screen-unit point (for ticks and arrowheads).
void screenrow(const markerstate &m, int32_t i, double &x, double &y) {
    x = hel(m.d, i, 1);
    y = hel(m.d, i, 2);
    if (m.c->kind == TDRAW) convertpoint(x, y, m.W, WORLD, 0);
    else convertaxisdata(x, y, m.W, m.c);
}

// Row i as a screen length from this row to the next (types 19 and 20): a
// DRAW curve's values scaled by the world-to-view factors.
void rowvector(const markerstate &m, int32_t i, double &dx, double &dy) {
    if (m.c->kind == TDRAW) {
        dx = (hel(m.d, i + 1, 1) - hel(m.d, i, 1)) * trazio::DWXINV();
        dy = (hel(m.d, i + 1, 2) - hel(m.d, i, 2)) * trazio::DWYINV();
    } else {
        double x1, y1, x2, y2;
        screenrow(m, i, x1, y1);
        screenrow(m, i + 1, x2, y2);
        dx = x2 - x1;
        dy = y2 - y1;
    }
}

// Dots from a coordinate towards an image edge in the direction dir (+1: to
// the right or top edge, -1: to the left or bottom one) in steps of h (at
// least a pixel apart, so that a tiny size cannot run for ever); a point
// already beyond that edge draws none (marker 27 on a point right of the
// image drew a row of dots back to the edge).
void dotstoedge(double from, double edge, double h, bool horizontal, double pixel, double dir) {
    if (h == 0) return;
    double step = std::fabs(h);
    if (step < pixel) step = pixel;
    for (double t = from; dir > 0 ? t <= edge : t >= edge; t += dir * step) {
        if (horizontal) trazio::DRDOT(dir * step, 0);
        else trazio::DRDOT(0, dir * step);
    }
}

// A point of markers 27 to 30 (dots to an image edge) far beyond the other
// edge is brought to the last place of its dots outside the image, in the
// units of the row (x, y): the dots between lie outside and are not drawn.
// Marker 28 on a point at 1E18 of a window 0 to 10 stepped 1E17 pixels
// there (and at 1E300, where a step no longer moves the coordinate, for
// ever); relative moves from so far off would lose the dots' place
// (Images.DotsToTheEdgeFromFarPoints).
void neardots(markerstate &m, int16_t type, double &x, double &y) {
    const windrec *W = m.W;
    double sx = x, sy = y;
    if (m.c->kind == TDRAW) convertpoint(sx, sy, W, WORLD, 0);
    m.dotsx = sx;
    m.dotsy = sy;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return;
    double step = std::fmax(std::fabs(m.h), 1 / trazio::DVINXP());
    bool horizontal = type == 27 || type == 28;
    double dir = type == 27 || type == 29 ? 1 : -1;
    double far = type == 27 ? W->ixmin : type == 28 ? W->ixmax : type == 29 ? W->iymin : W->iymax;
    double &s = horizontal ? sx : sy;
    double before = dir * (far - s);  // the way to the image, when the point lies beyond it
    if (!(m.h != 0 && before > step)) return;
    s = far - dir * std::fmod(before, step);
    m.dotsx = sx;
    m.dotsy = sy;
    if (m.c->kind == TDRAW) convertpoint(sx, sy, W, 0, WORLD);
    (horizontal ? x : y) = horizontal ? sx : sy;
}

// Lengths of the error bars of row i: first, second, cap.
void barlengths(const markerstate &m, int32_t i, double &first, double &second, double &cap) {
    const harray *p = m.c->ptsizes;
    if (p && p->rows > 0 && p->cols > 0) {
        first = harrayelem(p, i, 1);
        second = harrayelem(p, i, p->cols >= 2 ? 2 : 1);
        cap = p->cols >= 3 ? convertlength(harrayelem(p, i, 3), m.c->ptunits, m.W) : 0;
    } else {
        first = second = .02;
        cap = 0;
    }
}

void marker(markerstate &m, int16_t type, int32_t i) {
    double s = m.s, h = m.h;
    switch (type) {
        case 1: mv(0, -h); dr(0, s); break;
        case 2: mv(-h, 0); dr(s, 0); mv(-h, -h); dr(0, s); break;
        case 3: {
            const double r3 = double(1.7320508075688772935274463415058723669L);
            double q = h * r3 / 2;
            mv(0, h); dr(-q, -1.5 * h); dr(h * r3, 0); dr(-q, 1.5 * h);
            break;
        }
        case 4: mv(h, h); dr(-s, 0); dr(0, -s); dr(s, 0); dr(0, s); break;
        case 5: {
            double len = s * std::sin(rad(18)) / std::sin(rad(54));
            const double angles[] = {288, 0, 216, 288, 144, 216, 72, 144, 0, 72};
            mv(0, h);
            for (double a : angles) drdir(len, a);
            break;
        }
        case 6: mv(-h, 0); dr(s, 0); break;
        case 7: {
            double p = h * std::sin(rad(22.5)), q = h * std::cos(rad(22.5));
            mv(-p, q);
            dr(p - q, p - q); dr(0, -2 * p); dr(q - p, p - q); dr(2 * p, 0);
            dr(q - p, q - p); dr(0, 2 * p); dr(p - q, q - p); dr(-2 * p, 0);
            break;
        }
        case 8: mv(-h, -h); dr(s, s); mv(-s, 0); dr(s, -s); break;
        case 9: dr(-h, 0); break;
        case 10: dr(h, 0); break;
        case 11: dr(0, h); break;
        case 12: dr(0, -h); break;
        case 13: {
            double r = h > 0 ? h * trazio::DVINS() : .001;
            double delta = 1 / (32 * r);
            // at most a segment per thousandth of a turn for huge circles
            if (delta < 6.283185307179586 / 1000) delta = 6.283185307179586 / 1000;
            mv(h, 0);
            double px = h, py = 0;
            for (double a = 0; a <= 6.283185307179586 + delta; a += delta) {
                double x = h * std::cos(a), y = h * std::sin(a);
                dr(x - px, y - py);
                px = x;
                py = y;
            }
            break;
        }
        case 14: {
            const harray *p = m.c->ptsizes;
            double th = (m.c->ptsize < 0 && p && p->cols == 2 && p->rows > 0) ? harrayelem(p, i, 2) : 0;
            mvdir(h, th);
            drdir(h / 4, th + 150);
            mvdir(h / 4, th + 270);
            drdir(h / 4, th + 30);
            drdir(s, th + 180);
            break;
        }
        case 15: trazio::DRDOT(0, 0); break;
        case 16: mv(0, h); dr(h, -h); dr(-h, -h); dr(-h, h); dr(h, h); break;
        case 17: {
            double r, l, cap;
            barlengths(m, i, r, l, cap);
            r = convertlength(r, WORLD, m.W);
            l = convertlength(l, WORLD, m.W);
            dr(r, 0); mv(-r, 0); dr(-l, 0); mv(l, 0);
            if (cap != 0) {
                mv(r, cap / 2); dr(0, -cap); mv(-r, cap / 2);
                mv(-l, cap / 2); dr(0, -cap); mv(l, cap / 2);
            }
            break;
        }
        case 18: {
            double u, l, cap;
            barlengths(m, i, u, l, cap);
            u = convertlength(u, WORLDY, m.W);
            l = convertlength(l, WORLDY, m.W);
            dr(0, u); mv(0, -u); dr(0, -l); mv(0, l);
            if (cap != 0) {
                mv(cap / 2, u); dr(-cap, 0); mv(cap / 2, -u);
                mv(cap / 2, -l); dr(-cap, 0); mv(cap / 2, l);
            }
            break;
        }
        case 19:
        case 20: {
            if (type == 19) { dr(0, s); mv(0, -s); }
            else { dr(s, 0); mv(-s, 0); }
            if (i >= m.d->rows) break;
            double dx, dy;
            rowvector(m, i, dx, dy);
            for (int k = 2; k <= 9; ++k) {
                double f = std::log10(double(k));
                // each sub-tick moves back by exactly the step it moved
                double ox = type == 19 ? f * dx : 0, oy = f * dy;
                mv(ox, oy);
                if (type == 19) { dr(0, h); mv(0, -h); }
                else { dr(h, 0); mv(-h, 0); }
                mv(-ox, -oy);
            }
            break;
        }
        case 21:
        case 22: {
            int32_t n = m.d->rows;
            if (n == 1) {
                if (type == 21) { mv(0, h); dr(0, -s); }
                else { mv(h, 0); dr(-s, 0); }
                break;
            }
            double ax, ay, bx, by;
            int32_t ia = i == 1 ? 1 : i - 1, ib = i == n ? n : i + 1;
            screenrow(m, ia, ax, ay);
            screenrow(m, ib, bx, by);
            double len = std::hypot(bx - ax, by - ay);
            if (len == 0) break;
            double nx, ny;
            if (type == 21) { nx = (ay - by) / len; ny = (bx - ax) / len; }
            else { nx = (bx - ax) / len; ny = (by - ay) / len; }
            mv(-h * nx, -h * ny);
            dr(s * nx, s * ny);
            break;
        }
        case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30: {
            double x, y;
            screenrow(m, i, x, y);
            if (type >= 27) x = m.dotsx, y = m.dotsy;
            const windrec *W = m.W;
            double pixel = 1 / trazio::DVINXP();
            if (type == 23) dr(std::fabs(W->ixmax - x), 0);
            else if (type == 24) dr(-std::fabs(W->ixmin - x), 0);
            else if (type == 25) dr(0, std::fabs(W->iymax - y));
            else if (type == 26) dr(0, -std::fabs(W->iymin - y));
            else if (type == 27) dotstoedge(x, W->ixmax, h, true, pixel, 1);
            else if (type == 28) dotstoedge(x, W->ixmin, h, true, pixel, -1);
            else if (type == 29) dotstoedge(y, W->iymax, h, false, pixel, 1);
            else dotstoedge(y, W->iymin, h, false, pixel, -1);
            break;
        }
        case 31: {
            double x, y;
            screenrow(m, i, x, y);
            if (i > 1) {
                double a = std::atan2(m.prevy - y, m.prevx - x) * 180 / 3.14159265358979323846 + 35;
                drdir(h, a);
                mvdir(h, a + 180);
                drdir(h, a - 70);
                mvdir(h, a - 70 + 180);
            }
            m.prevx = x;
            m.prevy = y;
            break;
        }
        default: grerror("invalid pointtype");
    }
}

// Sets the size of the markers (and of a character marker's text) to s.
void markersize(markerstate &m, double s, const char *ch) {
    m.s = s;
    m.h = s / 2;
    if (ch) {
        trazio::DTSCALE(s);
        double r[7];
        trazio::DENQTEXT(r, ch, m.c->ptfont);
        m.w = r[3];
        m.a = r[4];
        m.dsc = r[5];
    }
}

}  // namespace

void drawpoints(const harray *d, int16_t t, const windrec *W, const curverec *c) {
    if (t == 0 || !d || d->rows < 1 || d->cols != 2) return;
    if (t == 1000 || (t > 31 && t < 1000) || t < 0) grerror("invalid pointtype");
    ourdcolor(c->pointcolor);
    struct identityatend {
        ~identityatend() { trazio::DIDENT(); }
    } atend;
    double m16[16];
    trazio::DSCALE(m16, 1 / trazio::DWXINV(), 1 / trazio::DWYINV(), 1);
    trazio::DAPPLY(m16);
    markerstate m{W, c, d};
    char ch[2] = {0, 0};
    const char *text = nullptr;
    if (t > 1000) {
        ch[0] = char((t - 1000) & 0xff);
        text = ch;
        trazio::DFONT(c->ptfont);
    }
    bool varying = c->ptsize < 0;
    if (!varying) markersize(m, convertlength(c->ptsize, c->ptunits, W), text);
    for (int32_t i = 1; i <= d->rows; ++i) {
        tavopollflags();
        double x, y;
        rowpoint(d, i, W, c, x, y);
        if (varying) {
            double v = c->ptsizes && hcount(c->ptsizes) > 0 ? harrayelem(c->ptsizes, i, 1) : 0;
            markersize(m, convertlength(v, c->ptunits, W), text);
        }
        if (t >= 27 && t <= 30) neardots(m, t, x, y);
        trazio::DXTRANSFORM(0);
        trazio::DMOVE(x, y);
        trazio::DXTRANSFORM(1);
        if (text) {
            double th = std::fabs(trazio::DENQTS());
            mv(-m.w * th / 2, (m.dsc - m.a) * th / 2);
            trazio::DTEXT(text, 0, 0);
        } else {
            marker(m, t, i);
        }
    }
}

}  // namespace tavo
