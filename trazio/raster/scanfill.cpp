// TRAZIO scan-line fill: counting, generating and ordering the crossings of
// scan lines with polygon edges.
//
// The scan-line algorithm over an edge list with the even-odd (parity) rule
// (J. D. Foley, A. van Dam, S. K. Feiner and J. F. Hughes, Computer
// Graphics: Principles and Practice, 2nd ed., Addison-Wesley 1990, sec.
// 3.6). A hatch at an angle turns the points so that its lines run along x,
// and turns the crossings back. Each edge's crossings are stepped from its
// first scan line (x grows by the slope from line to line), so their error
// grows with the lines an edge crosses. Accuracy (20,000 random polygons of
// 3 to 10 vertices, extents 1e-3 to 1e3, each crossing's distance from its
// edge in long double): within 4 units of 2^-52 of the polygons' extent at
// 10 lines, 40 at 100, 420 at 1,000 and 3,900 at 10,000, turned or not (0.4
// units per line crossed); tests/trazio/scanfill_test.cpp holds crossings to
// 1e-14 at 7 lines and 1e-12 at 1,000 for polygons of a few units. Pixel
// rows count as lines. A scan line through a vertex crosses only the edges
// whose lower end it is (lines t with lo <= t < hi), so the spans pair up.
#include "trazio/raster/scanfill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "trazio/raster/jxmem.h"
#include "trazio/raster/jxtypes.h"

namespace trazio {

double *fnJx = nullptr;  // grown by the fills that use it; freed by DFINISH
int32_t fnsizeJx = 0;    // set with fnJx

namespace {

// A point of the walk in the scan frame: its coordinate along the scan lines
// and its scan coordinate (scan line t lies at s = t).
struct scanpt {
    double x, s;
};

// The polygon walk: each polygon's points, then its first point again.
struct walker {
    const std::vector<scanpt> &pts;  // a break is a point with a NaN x
    size_t next = 0;
    size_t first = SIZE_MAX;  // the open polygon's first point, or none
    explicit walker(const std::vector<scanpt> &p) : pts(p) {}
    // 0 at the end; 1 for a polygon's first point; 2 for any other point,
    // which ends an edge from the point delivered before it.
    int getnextpt(scanpt &out) {
        for (;;) {
            if (next >= pts.size() || std::isnan(pts[next].x)) {
                bool end = next >= pts.size();
                if (!end) ++next;
                if (first != SIZE_MAX) {
                    out = pts[first];
                    first = SIZE_MAX;
                    return 2;
                }
                if (end) return 0;
                continue;
            }
            out = pts[next];
            if (first == SIZE_MAX) {
                first = next++;
                return 1;
            }
            ++next;
            return 2;
        }
    }
};

// Orders result points by scan coordinate, then by x.
bool ckyx(const scanpt &a, const scanpt &b) { return a.s < b.s || (a.s == b.s && a.x < b.x); }

}  // namespace

// The scan lines an edge from scan coordinate a to b crosses: the integers t
// with min <= t < max, within [tlo, thi).
static double firstline(double a, double b, double tlo) { return std::fmax(std::ceil(std::fmin(a, b)), tlo); }
static double endline(double a, double b, double thi) { return std::fmin(std::ceil(std::fmax(a, b)), thi); }

void fillJx(const double *pts, int32_t n, int32_t lines, double angle, double **result, int32_t *size,
            const scanrows *rows) {
    bool rotate = std::fabs(angle) >= 1;
    double c = 1, s = 0;
    if (rotate) {
        double th = angle * 3.141592653589793 / 180;
        c = std::cos(th);
        s = std::sin(th);
        rows = nullptr;
    }
    bool world = rows && rows->units == FILLWORLD;
    // The points in the rotated frame (x', y'); breaks carry a NaN x. The
    // work lists keep their room from call to call (the fill is not
    // re-entered).
    static std::vector<scanpt> frame, found;
    frame.assign(size_t(n > 0 ? n : 0), scanpt{0, 0});
    double ymin = HUGE_VAL, ymax = -HUGE_VAL;
    for (int32_t k = 1; k <= n; ++k) {
        double x = pts[2 * k - 1], y = pts[2 * k];
        if (!(x < JXBREAK) || !std::isfinite(x) || !std::isfinite(y)) {
            frame[k - 1] = {NAN, 0};
            continue;
        }
        frame[k - 1] = {x * c + y * s, y * c - x * s};
        ymin = std::fmin(ymin, frame[k - 1].s);
        ymax = std::fmax(ymax, frame[k - 1].s);
    }
    // First pass: turns and polygons.
    int turns = 0, polygons = 0, dir = 0;
    scanpt p, q{};
    walker w1(frame);
    for (int kind; (kind = w1.getnextpt(p)) != 0; q = p) {
        if (kind == 1) {
            ++polygons;
            continue;
        }
        int d = p.s > q.s ? 1 : p.s < q.s ? -1 : 0;
        if (d != 0 && dir != 0 && d != dir) ++turns;
        if (d != 0) dir = d;
    }
    // Scan coordinates. Pixel rows outside the top patch are not scanned.
    double y0 = ymin, dy = 1, tlo = -HUGE_VAL, thi = HUGE_VAL;
    if (!rows) {
        dy = (ymax - ymin) / (lines == 0 ? 400.0 : double(lines) + 1);
        for (scanpt &f : frame) f.s = (f.s - y0) / dy;
    } else {
        tlo = 0;
        thi = rows->count;
        for (scanpt &f : frame)
            f.s = (world ? rows->view0 + (f.s - rows->world0) * rows->toview : f.s) * rows->perview - 0.5;
    }
    bool none = !(dy > 0) || !std::isfinite(dy) || polygons == 0;
    // Counting pass, and the first scan line crossed.
    int64_t m = 0;
    double t0 = HUGE_VAL;
    walker w2(frame);
    if (!none)
        for (int kind; (kind = w2.getnextpt(p)) != 0; q = p) {
            if (kind != 2) continue;
            double a = firstline(q.s, p.s, tlo), b = endline(q.s, p.s, thi);
            if (b > a) {
                m += int64_t(b - a);
                t0 = std::fmin(t0, a);
            }
        }
    if (2 * m + 2 > INT32_MAX) jxerrorJx("jxalloc: out of available memory\n");
    if (!*result || *size < 2 * m + 2) {
        jxfree(*result);
        *result = nullptr;
        *result = jxnew<double>(2 * m + 2);
        *size = int32_t(2 * m + 2);
    }
    double *out = *result;
    out[0] = double(m);
    out[1] = 2;
    if (m == 0) return;
    // Writing pass. A single polygon crossed twice by every scan line (at
    // most two turns) places each crossing directly, the falling edge's
    // first; anything else, or a placement that does not fit, is sorted.
    found.assign(size_t(m), scanpt{0, 0});
    auto write = [&](bool direct) {
        std::vector<bool> taken(direct ? size_t(m) : 0);
        int64_t stored = 0;
        walker w(frame);
        for (int kind; (kind = w.getnextpt(p)) != 0; q = p) {
            if (kind != 2) continue;
            scanpt lo = q, hi = p;
            int d = 2;
            if (lo.s > hi.s) {
                std::swap(lo, hi);
                d = 1;
            }
            double t = firstline(lo.s, hi.s, tlo), tend = endline(lo.s, hi.s, thi);
            if (!(tend > t)) continue;
            double slope = (hi.x - lo.x) / (hi.s - lo.s);
            for (double x = lo.x + (t - lo.s) * slope; t < tend; t += 1, x += slope, ++stored) {
                int64_t at = stored;
                if (direct) {
                    at = 2 * int64_t(t - t0) + d - 1;
                    if (at < 0 || at >= m || taken[size_t(at)]) return false;
                    taken[size_t(at)] = true;
                }
                found[size_t(at)] = {x, t};
            }
        }
        return true;
    };
    if (!(turns <= 2 && polygons == 1 && write(true))) {
        write(false);
        std::sort(found.begin(), found.end(), ckyx);
    }
    for (int64_t k = 1; k <= m; ++k) {
        double x = found[size_t(k - 1)].x, t = found[size_t(k - 1)].s, y;
        if (!rows)
            y = y0 + t * dy;
        else if (world)
            y = rows->world0 + ((t + 0.5) / rows->perview - rows->view0) * rows->toworld;
        else
            y = (t + 0.5) / rows->perview;
        if (rotate) {
            double xr = x * c - y * s, yr = y * c + x * s;
            x = xr, y = yr;
        }
        out[2 * k] = x;
        out[2 * k + 1] = y;
    }
}

}  // namespace trazio
