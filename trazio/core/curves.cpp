// TRAZIO cubic interpolation, arcs and boxes.
#include "trazio/core/curves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "trazio/core/attrib.h"
#include "trazio/core/clip.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/polygon.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/scanfill.h"

namespace trazio {

static int32_t readint32(const double *block) {
    int32_t v;
    std::memcpy(&v, block, sizeof v);
    return v;
}

// Makes tangentJx and linevJx hold at least n doubles each.
static void ensurecurvebuffers(int64_t n) {
    if (tlsizeJx >= n && tangentJx && linevJx) return;
    tangentJx = static_cast<double *>(jxreallocJx(tangentJx, n, sizeof(double)));
    linevJx = static_cast<double *>(jxreallocJx(linevJx, n, sizeof(double)));
    tlsizeJx = int32_t(n);
}

void freecurvebuffersJx() {
    jxfree(tangentJx);
    jxfree(linevJx);
    tangentJx = linevJx = nullptr;
    tlsizeJx = 0;
}

namespace {
// A tabulated point after repeated points are dropped: x, y, its parameter
// and its index among the points given.
struct knot {
    double x, y, t;
    int32_t given;
};
}  // namespace

// A chord of length 0 (a repeated point, as a spline line type gives at a
// doubled data point) has no direction and would divide by zero in its
// cubic: such points are dropped before interpolating. Under kk = 0 a
// segment's length is its parameter difference, and points that do not
// advance the parameter are dropped the same way.
int32_t cinterpolateJx(double *out, const double *pts, int32_t nh, int16_t nc, const double *params, double scale,
                       int16_t kk, const double *tangents) {
    int32_t nv = readint32(params);
    if (nv < 0) nv = 0;
    std::vector<knot> k;
    k.reserve(size_t(nh > 0 ? nh : 0));
    for (int32_t r = 1; r <= nh; ++r) {
        const double *row = pts + int64_t(r - 1) * nc;
        knot p{row[1], row[2], row[nc], r};
        if (!k.empty()) {
            const knot &q = k.back();
            double len = kk ? std::hypot(p.x - q.x, p.y - q.y) : p.t - q.t;
            if (!(len > 0)) continue;
        }
        k.push_back(p);
    }
    auto n = int32_t(k.size());
    if (n < 2) {
        double x = n ? k[0].x + (kk ? 0 : k[0].t) : 0, y = n ? k[0].y : 0;
        for (int32_t j = 1; j <= nv; ++j) out[2 * j - 1] = x, out[2 * j] = y;
        return 0;
    }
    ensurecurvebuffers(2 * int64_t(n) + 2);
    double *tan = tangentJx, *unit = linevJx;
    std::vector<double> len(static_cast<size_t>(n));  // len[l], l = 1..n-1: segment l's length
    for (int32_t l = 1; l < n; ++l) {
        double dx = k[l].x - k[l - 1].x, dy = k[l].y - k[l - 1].y, d = std::hypot(dx, dy);
        double du = d == 0 ? 1 : d;
        unit[2 * l - 1] = dx / du;
        unit[2 * l] = dy / du;
        len[size_t(l)] = kk ? d : k[l].t - k[l - 1].t;
    }
    int32_t kind = tangents ? readint32(tangents) : 0;
    if (!tangents || (kind == 2 && n > 2)) {
        for (int32_t l = 2; l < n; ++l) {
            double dl = std::hypot(k[l].x - k[l - 1].x, k[l].y - k[l - 1].y);
            double dp = std::hypot(k[l - 1].x - k[l - 2].x, k[l - 1].y - k[l - 2].y);
            tan[2 * l - 1] = (unit[2 * l - 3] * dp + unit[2 * l - 1] * dl) / (dp + dl);
            tan[2 * l] = (unit[2 * l - 2] * dp + unit[2 * l] * dl) / (dp + dl);
        }
        if (!tangents) {
            tan[1] = unit[1], tan[2] = unit[2];
            tan[2 * n - 1] = unit[2 * n - 3], tan[2 * n] = unit[2 * n - 2];
        } else {
            tan[1] = tangents[1], tan[2] = tangents[2];
            tan[2 * n - 1] = tangents[3], tan[2 * n] = tangents[4];
        }
    } else {
        for (int32_t l = 1; l <= n; ++l) {
            int32_t g = k[l - 1].given;
            tan[2 * l - 1] = tangents[2 * g - 1];
            tan[2 * l] = tangents[2 * g];
        }
    }
    for (int32_t j = 1; j <= nv; ++j) out[2 * j - 1] = out[2 * j] = -1;
    // ends[s]: where segment s ends along the curve, summed in order
    std::vector<double> ends(static_cast<size_t>(n));
    for (int32_t l = 1; l < n; ++l) ends[size_t(l)] = ends[size_t(l - 1)] + len[size_t(l)];
    const double total = ends[size_t(n - 1)];
    // Each value's segment: the one it lies in, the first taking what lies
    // before the curve and the last what lies beyond it (a value that is no
    // number only when there is one segment), found by bisection; the
    // points come out segment by segment, each segment's in the order of the
    // values. A scan of every value for every segment took n times nv steps,
    // and a spline line type through 70,000 points takes 560,000 values.
    std::vector<int32_t> segof(static_cast<size_t>(nv) + 1, 0), first(static_cast<size_t>(n) + 1, 0);
    for (int32_t j = 1; j <= nv; ++j) {
        double F = params[j] * total;
        int32_t s = 1;
        if (n > 2) {
            if (std::isnan(F)) continue;
            s += int32_t(std::upper_bound(ends.begin() + 1, ends.begin() + (n - 1), F) - (ends.begin() + 1));
        }
        segof[size_t(j)] = s;
        ++first[size_t(s)];
    }
    std::vector<int32_t> order(static_cast<size_t>(nv));
    int32_t placed = 0;
    for (int32_t s = 1; s < n; ++s) {
        int32_t c = first[size_t(s)];
        first[size_t(s)] = placed;
        placed += c;
    }
    for (int32_t j = 1; j <= nv; ++j)
        if (int32_t s = segof[size_t(j)]) order[size_t(first[size_t(s)]++)] = j;
    int32_t made = 0;
    for (int32_t s = 1; s < n; ++s) {
        double T = len[size_t(s)], before = ends[size_t(s - 1)];
        const knot &a = k[s - 1], &b = k[s];
        // The Hermite coefficients of segment s, for x and y, in the
        // fraction u = tau / T of the segment: the powers of T in the
        // coefficients of tau overflowed for segments near 1E200 (T^3) and
        // vanished near 1E-170, and the curve was drawn as straight lines or
        // not at all (RangeEnds.SplinesKeepTheirShape).
        double bx = tan[2 * s - 1] * scale * T, by = tan[2 * s] * scale * T;
        double fx = tan[2 * s + 1] * scale * T, fy = tan[2 * s + 2] * scale * T;
        double cx = 3 * (b.x - a.x) - (2 * bx + fx), cy = 3 * (b.y - a.y) - (2 * by + fy);
        double dx = 2 * (a.x - b.x) + (bx + fx), dy = 2 * (a.y - b.y) + (by + fy);
        // after the loop above, first[s] is where segment s + 1's values begin
        int32_t from = s == 1 ? 0 : first[size_t(s - 1)];
        for (int32_t i = from; i < first[size_t(s)]; ++i) {
            double u = (params[order[size_t(i)]] * total - before) / T;
            ++made;
            out[2 * made - 1] = a.x + (bx + (cx + dx * u) * u) * u;
            out[2 * made] = a.y + (by + (cy + dy * u) * u) * u;
        }
    }
    return nv;
}

// The arc's angle of a point around the centre, in [0, 2 pi).
static double arcangle(double x, double y, double cx, double cy, double r) {
    double a = std::acos(std::fmax(-1.0, std::fmin(1.0, (x - cx) / r)));
    double b = std::asin(std::fmax(-1.0, std::fmin(1.0, (y - cy) / r)));
    if (b >= 0) return a;
    return a <= 1.5707963267948966 ? 6.283185307179586 + b : 6.283185307179586 - a;
}

// The points of the arc through three points already in their final frame,
// appended to pts (pairs); at most cap points.
static void arcpoints(double x1, double y1, double x2, double y2, double x3, double y3, double step,
                      std::vector<double> &pts, int32_t cap) {
    double a = std::hypot(x2 - x3, y2 - y3), b = std::hypot(x1 - x3, y1 - y3), c = std::hypot(x1 - x2, y1 - y2);
    double cA = ((x2 - x1) * (x3 - x1) + (y2 - y1) * (y3 - y1)) / (c * b);
    double cB = ((x1 - x2) * (x3 - x2) + (y1 - y2) * (y3 - y2)) / (c * a);
    double cC = ((x1 - x3) * (x2 - x3) + (y1 - y3) * (y2 - y3)) / (b * a);
    double w = a * cA + b * cB + c * cC;
    double cx = (x1 * a * cA + x2 * b * cB + x3 * c * cC) / w, cy = (y1 * a * cA + y2 * b * cB + y3 * c * cC) / w;
    double r = std::sqrt(a * b * c / (2 * w));
    if (!(std::isfinite(cx) && std::isfinite(cy) && r > 0 && std::isfinite(r)) || cap < 2) {
        pts.insert(pts.end(), {x1, y1});
        if (cap >= 2) pts.insert(pts.end(), {x3, y3});
        return;
    }
    double t1 = arcangle(x1, y1, cx, cy, r), t2 = arcangle(x2, y2, cx, cy, r), t3 = arcangle(x3, y3, cx, cy, r);
    constexpr double TWOPI = 6.283185307179586;
    if (t1 > t2 && t3 > t2) {
        if (t1 > t3) {
            t2 += TWOPI;
            t3 += TWOPI;
        } else {
            t3 -= TWOPI;
        }
    } else if (t1 < t2 && t2 > t3) {
        if (t1 < t3) {
            t2 -= TWOPI;
            t3 -= TWOPI;
        } else {
            t3 += TWOPI;
        }
    }
    double dir = t1 > t3 ? -1 : 1, span = std::fabs(t3 - t1);
    double da = std::fabs(step) / r;
    if (!(span / da < cap - 1)) da = span / (cap - 1);
    da *= dir;
    int32_t made = 0;
    for (double t = t1; dir * t < dir * t3 && made < cap - 1; t += da, ++made)
        pts.insert(pts.end(), {cx + r * std::cos(t), cy + r * std::sin(t)});
    pts.insert(pts.end(), {cx + r * std::cos(t3), cy + r * std::sin(t3)});
}

void darcJx(double x1, double y1, double x2, double y2, double x3, double y3, double step, double *out,
            int32_t cap, int32_t *count) {
    double z = 0;
    transprojectJx(&x1, &y1, &z);
    z = 0;
    transprojectJx(&x2, &y2, &z);
    z = 0;
    transprojectJx(&x3, &y3, &z);
    std::vector<double> pts;
    arcpoints(x1, y1, x2, y2, x3, y3, step, pts, cap);
    auto n = int32_t(pts.size() / 2);
    std::memcpy(out + 1, pts.data(), pts.size() * sizeof(double));
    out[0] = n;
    *count = n;
}

// Arcs of a round box end: points two pixels apart, at most this many.
static constexpr int32_t BOXARCPTS = 4096;

void drawbox(double x1, double y1, double x2, double y2, int16_t clip, double cx, double cy, double hatch) {
    if (x1 == x2 && y1 == y2) return;
    std::vector<double> box;  // pairs
    if (userltJx[5] >= 0) {
        box = {x2 + cx, y2 + cy, x2 - cx, y2 - cy, x1 - cx, y1 - cy, x1 + cx, y1 + cy};
    } else {
        double h = std::sqrt((cx * cx + cy * cy) / ((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
        double step = vpconvyJx > 0 ? 2 / vpconvyJx : 0.01;
        arcpoints(x2 + cx, y2 + cy, x2 - h * (x1 - x2), y2 - h * (y1 - y2), x2 - cx, y2 - cy, step, box, BOXARCPTS);
        arcpoints(x1 - cx, y1 - cy, x1 + h * (x1 - x2), y1 + h * (y1 - y2), x1 + cx, y1 + cy, step, box, BOXARCPTS);
    }
    auto m = int32_t(box.size() / 2);
    // 1-based points with a header pair, as the clip and the fill take them.
    std::vector<double> pts(2 * size_t(m) + 2);
    std::copy(box.begin(), box.end(), pts.begin() + 2);
    if (clip) {
        double *clipped = nullptr;
        int32_t cap = 0;
        int32_t k = clippolyJx(pts.data() + 1, m, &clipped, &cap);
        jxptr<double> owner(clipped);
        pts.assign(2 * size_t(k) + 2, 0.0);
        if (k) std::copy(clipped + 1, clipped + 1 + 2 * k, pts.begin() + 2);
        m = k;
    }
    if (m == 0) return;
    attachdmJx(0, pts[2 * size_t(m)], pts[2 * size_t(m) + 1]);
    for (int32_t k = 1; k <= m; ++k) attachdmJx(1, pts[2 * size_t(k)], pts[2 * size_t(k) + 1]);
    if (hatch < 0) return;
    double angle = 0;
    int32_t lines = 0;
    scanrows pixelrows = toprowsJx(FILLVIEW);
    const scanrows *rows = &pixelrows;
    if (hatch > 0) {
        lines = int32_t(std::fmin(std::floor(hatch + 0.5), 100000));
        angle = x1 == x2 ? 90 : std::atan((y1 - y2) / (x1 - x2)) * 180 / 3.141592653589793;
        rows = nullptr;
    }
    fillJx(pts.data() + 1, m, lines, angle, &fnJx, &fnsizeJx, rows);
    auto spans = int32_t(fnJx[0]);
    for (int32_t k = 1; k + 1 <= spans; k += 2) {
        attachdmJx(0, fnJx[2 * k], fnJx[2 * k + 1]);
        attachdmJx(1, fnJx[2 * k + 2], fnJx[2 * k + 3]);
    }
}

}  // namespace trazio
