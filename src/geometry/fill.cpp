// Hatch fill by scan lines.
//
// Method: in a frame turned by the angle the hatch lines are horizontal, at
// levels k = 0, 1, ... of spacing (vmax - vmin)/(n + 1) from the lowest
// point. Every polygon edge meets the levels in its half-open range [low
// end, high end), so that a vertex on a level counts for one of its edges
// only; the crossings of each level, sorted along the line, pair up into the
// segments inside (even-odd rule). The result is sized by a counting pass.
// Source: the scan-line fill of polygons with the even-odd rule (J. D. Foley,
// A. van Dam, S. K. Feiner and J. F. Hughes, Computer Graphics: Principles and
// Practice, 2nd ed., 1990, sec. 3.6). Accuracy: each crossing to a few units
// of rounding of the polygon's coordinates (not measured as such). The tests
// hold (tests/geometry/fill_test.cpp): UnitSquare, the levels of the unit
// square at k/11 within 1e-15 and its sides exactly at 0 and 1, horizontal
// and turned by 90 degrees; SegmentsLieInsideAStar, every segment of a
// pentagram hatched at 30 degrees along that direction within 1e-12, its
// middle inside by the even-odd rule. Errors: shape, non-finite coordinates
// (RefusesBadInput).
#include "geometry/fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/maxpos.h"
#include "core/output.h"
#include "geometry/predicates.h"

namespace tavo {

harray *ourfill(const harray *p, int32_t n, double angle) {
    if (p->cols != 2 || p->rows < 1) shapeerr("FILL");
    const double marker = std::max(hel(p, 1, 1), MAXPOSV);
    const double th = angle * std::numbers::pi / 180, c = std::cos(th), s = std::sin(th);
    // The polygons in the turned frame: (u along the lines, v across them).
    struct uv {
        double u, v;
    };
    // Polygons near the largest double are filled divided by 2^far, the
    // crossings multiplied back: their extent left the doubles, and the
    // square of side 3.4E308 got no hatch line (tests/e2e/geometry/largest.do).
    double big = 0;
    for (int64_t i = 1; i <= p->rows; ++i) {
        const double x = hel(p, i, 1), y = hel(p, i, 2);
        if (x >= marker) continue;
        if (!std::isfinite(x) || !std::isfinite(y))
            error("FILL: point %lld is not a pair of finite numbers", static_cast<long long>(i));
        big = std::fmax(big, std::fmax(std::fabs(x), std::fabs(y)));
    }
    const int far = farscale(big);
    std::vector<std::vector<uv>> polys(1);
    for (int64_t i = 1; i <= p->rows; ++i) {
        const double x = std::ldexp(hel(p, i, 1), -far), y = std::ldexp(hel(p, i, 2), -far);
        if (hel(p, i, 1) >= marker) {
            if (!polys.back().empty()) polys.emplace_back();
            continue;
        }
        polys.back().push_back({x * c + y * s, y * c - x * s});
    }
    if (polys.back().empty()) polys.pop_back();
    if (polys.empty()) return allocharray(0, 2);
    double vmin = polys[0][0].v, vmax = vmin;
    for (const auto &pg : polys)
        for (const uv &q : pg) vmin = std::min(vmin, q.v), vmax = std::max(vmax, q.v);
    const double d = (vmax - vmin) / (double(n) + 1);
    if (!(d > 0)) return allocharray(0, 2);
    struct crossing {
        double level, u;
    };
    std::vector<crossing> cross;
    for (const auto &pg : polys)
        for (size_t e = 0; e < pg.size(); ++e) {
            const uv a = pg[e], b = pg[(e + 1) % pg.size()];
            const double wa = (a.v - vmin) / d, wb = (b.v - vmin) / d;
            if (wa == wb) continue;
            const uv lo = wa < wb ? a : b, hi = wa < wb ? b : a;
            const double wlo = std::min(wa, wb), whi = std::max(wa, wb);
            for (double k = std::ceil(wlo); k < whi; ++k)
                cross.push_back({k, lo.u + (k - wlo) * (hi.u - lo.u) / (whi - wlo)});
        }
    std::sort(cross.begin(), cross.end(),
              [](const crossing &x, const crossing &y) { return x.level < y.level || (x.level == y.level && x.u < y.u); });
    harray *r = allocharrayraw(int64_t(cross.size()), 2);
    for (size_t i = 0; i < cross.size(); ++i) {
        const double u = cross[i].u, v = cross[i].level * d + vmin;
        hel(r, int64_t(i) + 1, 1) = std::ldexp(u * c - v * s, far);
        hel(r, int64_t(i) + 1, 2) = std::ldexp(v * c + u * s, far);
    }
    return r;
}

}  // namespace tavo
