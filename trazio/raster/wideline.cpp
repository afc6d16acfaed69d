// TRAZIO wide, dashed and ticked lines: the pending polyline, the dash
// pattern with its ticks, and the outlines of wide strokes.
//
// Thick lines as filled outlines (Foley, van Dam, Feiner and Hughes,
// Computer Graphics: Principles and Practice, 2nd ed., Addison-Wesley 1990,
// sec. 3.9): each segment's two edges offset by the half-width along its
// unit normal; at a joint the inner edges meet, the outer corner is cut by
// the tangent to the circle of the half-width around the joint; a joint that
// folds back splits the stroke; the ends are square or half circles. The
// dash pattern is a line style (sec. 3.10) measured along the polyline,
// carried across its segments, each period's boundaries computed afresh
// from its start. Accuracy: the outline of a segment lies at the half-width
// from it within 1.8 units of 2^-52 of the coordinates' size (100,000
// random segments, scales 1e-3 to 1e3, against long double); dashes start
// where the pattern puts them within 64 units of 2^-52 of the line's length
// (tests/trazio/wideline_test.cpp, lines of up to 55 periods in up to 7
// pieces, scales 1e-2 to 1e2; measured 30).
//
// Segments shorter than SHORTSEG are merged, measured from the last point
// kept, and the pattern runs on across the merges and across the parts in
// which a long polyline is drawn; a dash of length 0 is a dot. Merging by
// the new segment's length alone once kept only the first segment of dense
// data (1,000 points along a line drew a stub at its start), and a dotted
// line drew nothing (wideline_test.cpp DenseLinesDrawTheirWholeLength,
// whose row "longdash" holds dashes longer than a part,
// DashesOfLengthZeroAreDots; tests/graphs/views/images_test.cpp
// LineTypesAlongDenseCurvesOnTheHeadlessScreen and
// LineTypesAlongDenseCurvesInPlots).
#include "trazio/raster/wideline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "trazio/raster/jxmem.h"

namespace trazio {

static constexpr double MAXPOS = DBL_MAX;  // marker of the outline polygons

// Tuning constants of the generator.
static constexpr int32_t POLYSTART = 32;    // first capacity of the polyline, points
static constexpr int32_t POLYGROW = 16;     // its growth, points
static constexpr int32_t POLYFLUSH = 51;    // points at which a polyline is drawn in part
static constexpr double SHORTSEG = 0.005;   // points this near the last counted one are merged
static constexpr double THINHALF = 0.0005;  // half-widths up to this draw thin lines
// A dash pattern whose period is shorter than this (a third of a pixel on a
// 300 dpi page) is drawn solid: it would look solid, and stepping through it
// would take without bound.
static constexpr double MINPERIOD = 1e-4;
// The longest dash or gap kept: far beyond any page, yet a period of four of
// them stays finite, so the position along the pattern always advances.
static constexpr double MAXDASH = 1e6;

// The generator's state, one for the library.
static jxpt *poly = nullptr;      // the pending polyline
static int32_t polycap = 0;       // its capacity in points
static int32_t polycount = 0;     // its points
static jxpt lastpt;               // the end of the last segment received
static double phase = 0;          // pattern position at the polyline's first point
static int phasepiece = 0;        // the piece of the pattern that position lies in
static bool pendingpt = false;    // poly[polycount] holds the end of merged short segments
static bool resumed = false;      // poly[0] goes on from a part of the line already drawn or passed
static double dash1, gap, dash2;  // the pattern, from the line type
static double ticklen[2];         // tick lengths
static int tickside[2];           // -1 left, +1 right, 0 across the line
static int32_t capsegs = 1;       // segments of a round end (1: square ends)
static double halfw = 0;          // half of the line's thickness
static double fillv = 0;          // the fill value
static double *bdry = nullptr;    // outline points from element 2 (pair 0 a header)
static int32_t bdrycap = 0;       // points it holds
static int32_t bdrycount = 0;     // points in it

static void nosegment(double, double, double, double) {}
static void nofill(double *, int32_t, int16_t) {}
void (*widesegmentJx)(double, double, double, double) = nosegment;  // installed by DINI's reset
void (*widefillJx)(double *, int32_t, int16_t) = nofill;             // installed by DINI's reset

static double segLength(jxpt a, jxpt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// b becomes a + d (b - a)/|b - a|; returns the old |b - a|.
static double normalizeTo(jxpt a, jxpt &b, double d) {
    double len = segLength(a, b);
    b = {a.x + d * (b.x - a.x) / len, a.y + d * (b.y - a.y) / len};
    return len;
}

jxpt getNormal(jxpt a, jxpt b) { return {a.x + a.y - b.y, a.y + b.x - a.x}; }

double getLeftAndRight(jxpt a, jxpt b, double w, jxpt *left, jxpt *right) {
    double len = segLength(a, b);
    double nx = -(b.y - a.y) / len * w, ny = (b.x - a.x) / len * w;
    *left = {b.x + nx, b.y + ny};
    *right = {b.x - nx, b.y - ny};
    return len;
}

int pointInSegment(jxpt a, jxpt b, jxpt p) {
    double dot = (a.x - p.x) * (b.x - p.x) + (a.y - p.y) * (b.y - p.y);
    if (dot <= 0) return 0;
    double da = (a.x - p.x) * (a.x - p.x) + (a.y - p.y) * (a.y - p.y);
    double db = (b.x - p.x) * (b.x - p.x) + (b.y - p.y) * (b.y - p.y);
    return da < db ? -1 : 1;
}

double intersect(jxpt a, jxpt b, jxpt c, jxpt d, jxpt *out) {
    double den = (d.x - c.x) * (b.y - a.y) - (d.y - c.y) * (b.x - a.x);
    if (den > -1e-8 && den < 1e-8) {
        *out = b;
    } else {
        double t = ((d.x - c.x) * (c.y - a.y) - (d.y - c.y) * (c.x - a.x)) / den;
        *out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    }
    return den;
}

static bool parallel(double den) { return den > -1e-8 && den < 1e-8; }

namespace {
// Appends outline points to a caller's buffer of cap points (1-based).
struct outline {
    double *out;
    int32_t cap;
    int32_t count;
    void add(jxpt p) {
        // The outline of n points never needs more than 11n + 2r - 19 places;
        // a breach is a fault of this generator, reported, never written.
        if (count >= cap) jxerrorJx("genBdry: outline exceeds its buffer\n");
        ++count;
        out[2 * count] = p.x;
        out[2 * count + 1] = p.y;
    }
    jxpt at(int32_t k) const { return {out[2 * k], out[2 * k + 1]}; }
    void marker() { add({MAXPOS, MAXPOS}); }
};
}  // namespace

// Appends a, s - 1 points on the half circle from a to b, and b.
static void roundCap(jxpt a, jxpt b, int32_t s, outline &o) {
    o.add(a);
    jxpt c = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (int32_t l = 1; l < s; ++l) {
        double th = l * 3.1415926 / s, co = std::cos(th), si = std::sin(th);
        double dx = a.x - c.x, dy = a.y - c.y;
        o.add({c.x + co * dx - si * dy, c.y + si * dx + co * dy});
    }
    o.add(b);
}

// The outline of one wide segment from a to b with capped ends.
static void makeBox(jxpt a, jxpt b, double w, int32_t s, outline &o) {
    jxpt l, r, l2, r2;
    getLeftAndRight(a, b, w, &l, &r);
    roundCap(r, l, s, o);
    getLeftAndRight(b, a, w, &l2, &r2);
    roundCap(r2, l2, s, o);
}

int32_t genBdry(const jxpt *P, int32_t n, double w, int32_t r, double *out, int32_t cap) {
    outline o{out, cap, 0};
    if (n <= 0) return 0;
    if (n == 1) {
        o.add(P[0]);
        return o.count;
    }
    // Edges of segment k: left LS..LE, right RS..RE.
    auto edges = [&](int32_t k, jxpt &ls, jxpt &le, jxpt &rs, jxpt &re) {
        getLeftAndRight(P[k + 1], P[k], w, &rs, &ls);
        getLeftAndRight(P[k], P[k + 1], w, &le, &re);
    };
    std::vector<jxpt> stack;  // the left side of the current polygon
    jxpt ls0, le0, rs0, re0;
    edges(0, ls0, le0, rs0, re0);
    o.add(rs0);
    stack.push_back(ls0);
    int32_t polystart = 1;
    bool firstpoly = true;
    // Closes the current polygon at the end of segment k with an end cap of
    // s segments.
    auto closepolygon = [&](int32_t k, int32_t s) {
        jxpt ls, le, rs, re;
        edges(k, ls, le, rs, re);
        stack.push_back(le);
        roundCap(re, le, s, o);
        for (size_t i = stack.size() - 1; i-- > 1;) o.add(stack[i]);
        roundCap(stack[0], o.at(polystart), firstpoly ? r : 1, o);
        --o.count;
        stack.clear();
    };
    for (int32_t j = 1; j <= n - 2; ++j) {
        jxpt lsp, lep, rsp, rep, ls, le, rs, re, J, N{};
        edges(j - 1, lsp, lep, rsp, rep);
        edges(j, ls, le, rs, re);
        bool par = parallel(intersect(lsp, lep, ls, le, &J));
        if (!par) intersect(rsp, rep, rs, re, &N);
        int wedge = 0;  // 0 none, 1 right, 2 left; -1 join
        bool split;
        int a2 = 0, b2 = 0;
        if (par) {
            double dot = (P[j].x - P[j - 1].x) * (P[j + 1].x - P[j].x) + (P[j].y - P[j - 1].y) * (P[j + 1].y - P[j].y);
            split = dot < 0;
        } else {
            int a = pointInSegment(ls, le, J), b = pointInSegment(rs, re, N);
            split = true;
            if (a == 1 || b == 1) {
                wedge = a == 1 ? 1 : 2;
            } else if ((a2 = pointInSegment(lep, lsp, J)) == 1) {
                wedge = 1;
            } else if ((b2 = pointInSegment(rep, rsp, N)) == 1) {
                wedge = 2;
            } else {
                split = false;
            }
        }
        if (split) {
            closepolygon(j - 1, 1);
            if (wedge) {
                o.marker();
                bool right = wedge == 1;
                jxpt c = right ? N : J, cp = c;
                normalizeTo(P[j], cp, w);
                jxpt T = getNormal(cp, P[j]), U1, U2;
                intersect(cp, T, right ? rsp : lsp, right ? rep : lep, &U1);
                intersect(cp, T, right ? rs : ls, right ? re : le, &U2);
                o.add(U1);
                o.add(U2);
                o.add(right ? rs : ls);
                o.add(P[j]);
                o.add(right ? rep : lep);
            }
            o.marker();
            polystart = o.count + 1;
            firstpoly = false;
            stack.push_back(ls);
            o.add(rs);
            continue;
        }
        if (par) continue;
        // Join: the outer corner is cut by the tangent to the circle of
        // radius w around the point, the inner corner is the edges' meeting.
        auto corner = [&](jxpt meet, int side, jxpt prevs, jxpt preve, jxpt curs, jxpt cure, bool left) {
            auto put = [&](jxpt q) {
                if (left)
                    stack.push_back(q);
                else
                    o.add(q);
            };
            if (side != -1) {
                put(meet);
                return;
            }
            jxpt mp = meet;
            normalizeTo(P[j], mp, w);
            jxpt T = getNormal(mp, P[j]), q;
            put(parallel(intersect(mp, T, prevs, preve, &q)) ? preve : q);
            put(parallel(intersect(mp, T, curs, cure, &q)) ? curs : q);
        };
        corner(J, a2, lsp, lep, ls, le, true);
        corner(N, b2, rsp, rep, rs, re, false);
    }
    closepolygon(n - 2, r);
    return o.count;
}

static void drawpolyline(const jxpt *p, int32_t k) {
    for (int32_t i = 0; i + 1 < k; ++i) widesegmentJx(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
}

// Grows the outline buffer to the points an outline of n points can need.
static void expandptbuf4bdry(int32_t n) {
    int64_t needed = 11 * int64_t(n) + 2 * int64_t(capsegs) - 19;
    if (needed < POLYSTART) needed = POLYSTART;
    if (bdrycap >= needed) return;
    if (needed > INT32_MAX / 2 - 2) jxerrorJx("jxrealloc: out of available memory\n");
    bdry = static_cast<double *>(jxreallocJx(bdry, 2 * (needed + 1), sizeof(double)));
    bdrycap = int32_t(needed);
}

// Fills (fill >= 0: solid for 0, else that many hatch lines) and outlines
// (fill != 0) the outline polygons in the buffer.
static void drawptbuf(int32_t count) {
    if (fillv >= 0) {
        double lines = std::floor(fillv);
        widefillJx(bdry, count, int16_t(lines > INT16_MAX ? INT16_MAX : lines));
    }
    if (fillv == 0) return;
    int32_t first = 1;
    for (int32_t k = 1; k <= count + 1; ++k) {
        if (k <= count && bdry[2 * k] < MAXPOS) continue;
        for (int32_t i = first; i < k; ++i) {
            int32_t j = i + 1 < k ? i + 1 : first;
            widesegmentJx(bdry[2 * i], bdry[2 * i + 1], bdry[2 * j], bdry[2 * j + 1]);
        }
        first = k + 1;
    }
}

// Draws points p[0..k-1] as one piece of the line: a wide stroke, or thin
// lines. Repeated points are dropped first (a zero-length segment has no
// direction); a piece that is then a single point draws nothing.
static void drawpiece(const jxpt *p, int32_t k) {
    std::vector<jxpt> q;
    q.reserve(size_t(k));
    for (int32_t i = 0; i < k; ++i)
        if (q.empty() || p[i].x != q.back().x || p[i].y != q.back().y) q.push_back(p[i]);
    auto m = int32_t(q.size());
    if (m < 2) return;
    if (halfw > THINHALF) {
        expandptbuf4bdry(m);
        bdrycount = genBdry(q.data(), m, halfw, capsegs, bdry, bdrycap);
        drawptbuf(bdrycount);
    } else {
        drawpolyline(q.data(), m);
    }
}

// A dot at p, for a dash of no length on a line running towards ahead: a
// thin line of length 0 (a pixel on a raster, a round-capped point in
// PostScript), or the square or the disc of the stroke's width.
static void drawdot(jxpt p, jxpt ahead) {
    if (halfw <= THINHALF) {
        widesegmentJx(p.x, p.y, p.x, p.y);
        return;
    }
    jxpt f = ahead;
    normalizeTo(p, f, halfw);
    jxpt b = {2 * p.x - f.x, 2 * p.y - f.y};  // halfw behind p
    jxpt l, r;
    getLeftAndRight(b, p, halfw, &l, &r);
    expandptbuf4bdry(2);
    outline o{bdry, bdrycap, 0};
    if (capsegs > 1) {
        // two half circles, each without the point where the other begins
        roundCap(r, l, capsegs, o);
        --o.count;
        roundCap(l, r, capsegs, o);
        --o.count;
    } else {
        o.add({r.x + f.x - p.x, r.y + f.y - p.y});
        o.add({l.x + f.x - p.x, l.y + f.y - p.y});
        o.add({l.x + b.x - p.x, l.y + b.y - p.y});
        o.add({r.x + b.x - p.x, r.y + b.y - p.y});
    }
    bdrycount = o.count;
    drawptbuf(bdrycount);
}

// Draws a dash along points p[0..k-1], going on towards ahead; a dash
// whose points all coincide (a dash of length 0: the dots of a dotted line)
// is a dot.
static void drawdash(const jxpt *p, int32_t k, jxpt ahead) {
    for (int32_t i = 1; i < k; ++i)
        if (p[i].x != p[0].x || p[i].y != p[0].y) {
            drawpiece(p, k);
            return;
        }
    drawdot(p[0], ahead);
}

// A tick of length t at p across the direction to next, on its side.
static void drawtick(jxpt p, jxpt next, double t, int side) {
    jxpt u = getNormal(p, next);
    normalizeTo(p, u, 1);
    double ux = u.x - p.x, uy = u.y - p.y;
    double up = side == -1 ? t : side == 1 ? 0 : t / 2, down = side == -1 ? 0 : side == 1 ? t : t / 2;
    jxpt a = {p.x + up * ux, p.y + up * uy}, b = {p.x - down * ux, p.y - down * uy};
    if (halfw > THINHALF) {
        expandptbuf4bdry(2);
        outline o{bdry, bdrycap, 0};
        makeBox(a, b, halfw, capsegs, o);
        bdrycount = o.count;
        drawptbuf(bdrycount);
    } else {
        widesegmentJx(a.x, a.y, b.x, b.y);
    }
}

// A point that gives the line's direction at poly[i]: the next point that
// differs from it, else one beyond it along the last segment that has a
// length (a split can leave a segment of length 0 where a piece ended on a
// point of the line), else one to its right (a polyline that is one point).
static jxpt aheadof(int32_t i) {
    jxpt p = poly[i];
    for (int32_t j = i + 1; j < polycount; ++j)
        if (poly[j].x != p.x || poly[j].y != p.y) return poly[j];
    for (int32_t j = i; j-- > 0;)
        if (poly[j].x != p.x || poly[j].y != p.y) return {2 * p.x - poly[j].x, 2 * p.y - poly[j].y};
    return {p.x + 1, p.y};
}

// The pieces of the pattern in their order along the line: piece k runs from
// mark k to mark k + 1 of the period (the marks of xxxdraw).
enum piecekind { DASH, TICKGAP, GAP };
static constexpr piecekind KINDS[6] = {DASH, TICKGAP, GAP, DASH, TICKGAP, GAP};

// Draws the completed pieces of the polyline (with final 0 also its end);
// carry keeps the end of a polyline drawn to its end as the first point of
// the polyline that continues it, where the pattern goes on.
static void drawpending(int16_t final, bool carry) {
    if (polycount == 0) return;
    if (!bdry) expandptbuf4bdry(0);
    if (final == 0 && pendingpt) {
        ++polycount;
        pendingpt = false;
    }
    double m1 = dash1, m2 = dash1 + gap / 2, m3 = dash1 + gap, m4 = m3 + dash2, m5 = m4 + gap / 2, m6 = m4 + gap;
    if (gap == 0 || m6 < MINPERIOD) {
        if (final == 1) return;
        int32_t k = polycount;
        jxpt last = poly[k - 1];
        polycount = 0;
        drawpiece(poly, k);
        if (carry) {
            poly[0] = last;
            polycount = 1;
            resumed = true;
        }
        return;
    }
    const double mark[7] = {0, m1, m2, m3, m4, m5, m6};
    double s = phase;
    int k = phasepiece;
    if (!(k >= 0 && k < 6 && s >= mark[k] && s <= mark[k + 1])) {
        // the pattern changed under a pending rest: the piece that holds s,
        // the first whose end lies beyond it
        s = phase - m6 * std::trunc(phase / m6);
        if (s < 0) s += m6;
        k = 0;
        while (k < 5 && !(s < mark[k + 1])) ++k;
    }
    phase = s;
    phasepiece = k;
    int32_t i = 0;
    for (;;) {
        int32_t start = i;
        double e = mark[k + 1];
        piecekind kind = KINDS[k];
        if (!(e > s)) {
            // a dash of length 0 is a dot (the gaps are never empty)
            if (kind == DASH) drawdot(poly[i], aheadof(i));
        } else {
            while (i < polycount - 1 && s + segLength(poly[i], poly[i + 1]) < e) {
                s += segLength(poly[i], poly[i + 1]);
                ++i;
            }
            if (i == polycount - 1) {
                // the piece goes on beyond the polyline's end
                if (kind == DASH && final == 0) {
                    int32_t n = i - start + 1;
                    jxpt last = poly[i], ahead = aheadof(i);
                    polycount = 0;
                    drawdash(poly + start, n, ahead);
                    if (carry) {
                        poly[0] = last;
                        polycount = 1;
                        phase = s;
                        resumed = true;
                    }
                    return;
                }
                if (kind != DASH) {
                    // nothing is drawn along a gap: of its rest only the last
                    // point and its place in the pattern count (a gap longer
                    // than the curve would else keep all its points, walked
                    // again at each new one)
                    start = i;
                    phase = s;
                }
                resumed = resumed || start > 0;
                if (start > 0) {
                    std::memmove(poly, poly + start, sizeof(jxpt) * size_t(polycount - start + (pendingpt ? 1 : 0)));
                    polycount -= start;
                }
                return;
            }
            jxpt saved = poly[i + 1];
            jxpt end = poly[i + 1];
            normalizeTo(poly[i], end, e - s);
            poly[i + 1] = end;
            if (kind == DASH) drawdash(poly + start, i + 2 - start, saved);
            poly[i] = end;
            poly[i + 1] = saved;
            int tick = k == 1 ? 0 : 1;
            if (kind == TICKGAP && ticklen[tick] > 0) drawtick(poly[i], aheadof(i), ticklen[tick], tickside[tick]);
        }
        s = e;
        if (++k == 6) k = 0, s = 0;
        phase = s;
        phasepiece = k;
    }
}

void xxxdraw(int16_t final) { drawpending(final, false); }

// A pattern length as drawn: its size, at most MAXDASH; one that is not a
// number is no length.
static double dashlength(double v) {
    v = std::fabs(v);
    return std::isnan(v) ? 0 : std::min(v, MAXDASH);
}

// Negative pattern lengths count by their size (the pattern must advance).
void genlineJx(double x1, double y1, double x2, double y2, const double *pattern) {
    if (!poly) {
        poly = jxnew<jxpt>(POLYSTART);
        polycap = POLYSTART;
        polycount = 0;
    }
    // A segment that does not continue the polyline ends it, in the pattern
    // it was drawn in: the rest of a dashed line in a gap, left by the flush
    // of DLINETYPE, once took the next line's pattern and colour here (a dash
    // of the next curve at its end; WideLineFilled.ARestInAGapEndsInItsOwnPattern).
    if (polycount > 0 && (x1 != lastpt.x || y1 != lastpt.y)) {
        xxxdraw(0);
        polycount = 0;
    }
    dash1 = dashlength(pattern[0]);
    gap = dashlength(pattern[1]);
    dash2 = dashlength(pattern[2]);
    ticklen[0] = std::fabs(pattern[3]);
    ticklen[1] = std::fabs(pattern[4]);
    if (pattern[3] >= 0 && pattern[4] >= 0) {
        tickside[0] = tickside[1] = 0;
    } else {
        tickside[0] = pattern[3] < 0 ? -1 : 1;
        tickside[1] = pattern[4] < 0 ? 1 : -1;
    }
    halfw = std::fabs(pattern[5]) / 2;
    capsegs = pattern[5] < 0 ? 9 : 1;
    fillv = pattern[6];
    if (polycount == 0) {
        poly[0] = {x1, y1};
        polycount = 1;
        pendingpt = resumed = false;
        phase = 0;
        phasepiece = 0;
    }
    // room for the new point, counted or not, and one spare
    if (polycount + 2 > polycap) {
        poly = static_cast<jxpt *>(jxreallocJx(poly, int64_t(polycap) + POLYGROW, sizeof(jxpt)));
        polycap += POLYGROW;
    }
    poly[polycount] = {x2, y2};
    lastpt = {x2, y2};
    // A point within SHORTSEG of the last counted one is not counted: the
    // next segment overwrites it, and the line goes straight on from the last
    // counted point. Measured from that point, not along the new segment
    // alone, so that a run of short segments (dense data: 1,000 points along
    // a line) is merged into segments of SHORTSEG and more rather than all
    // into the first; a flush counts the last one, so the line reaches its
    // end.
    if ((polycount >= 2 || resumed) && segLength(poly[polycount - 1], lastpt) <= SHORTSEG) {
        pendingpt = true;
        return;
    }
    pendingpt = false;
    ++polycount;
    drawpending(1, false);
    // a long polyline is drawn in parts; the pattern runs on across them
    if (polycount >= POLYFLUSH) drawpending(0, true);
}

void genlinefree() {
    jxfree(poly);
    jxfree(bdry);
    poly = nullptr;
    bdry = nullptr;
    polycap = polycount = bdrycap = bdrycount = 0;
    pendingpt = resumed = false;
}

}  // namespace trazio
