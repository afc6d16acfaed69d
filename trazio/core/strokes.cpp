// TRAZIO glyph strokes: a glyph's segments (polylines, arcs, splines,
// outlined and filled regions) turned into the stroke buffer of world-unit
// points relative to the character's origin.
#include "trazio/core/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "trazio/core/curves.h"
#include "trazio/core/pipeline.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/scanfill.h"

namespace trazio {

namespace {

// The glyph's pair i (from 4 at values 7, 8): x and y.
int16_t gx(const int16_t *g, int32_t i) { return g[2 * i - 1]; }
int16_t gy(const int16_t *g, int32_t i) { return g[2 * i]; }
bool marker(const int16_t *g, int32_t i) { return gx(g, i) == -1000; }

// Conversion of glyph points: font units to world displacements from the
// character's origin, through the transform's linear part.
struct strokemap {
    double k, xoffset, yoffset;
    void operator()(int16_t x, int16_t y, double *wx, double *wy) const {
        double dx = (x + xoffset) * k, dy = (y - yoffset) * k, dz = 0;
        transprojectJx(&dx, &dy, &dz);
        *wx = dx, *wy = dy;
    }
};

void put(int32_t *j, double x, double y) {
    strokeroomJx(*j);
    strokesJx[2 * *j - 1] = x;
    strokesJx[2 * *j] = y;
    ++*j;
}

void penup(int32_t *j) { put(j, -1000, -1000); }

// Steps past the marker at pair i and converts the points up to the next
// marker into stroke points from j on.
void line(const int16_t *g, int32_t *i, int32_t *j, const strokemap &map) {
    for (++*i; !marker(g, *i); ++*i) {
        double x, y;
        map(gx(g, *i), gy(g, *i), &x, &y);
        put(j, x, y);
    }
}

// An arc through the three points after the marker at pair i (fewer make a
// polyline of what there is).
void arc(const int16_t *g, int32_t *i, int32_t *j, const strokemap &map, double tolerance) {
    int32_t n = 0;
    while (n < 3 && !marker(g, *i + 1 + n)) ++n;
    if (n < 3) {
        line(g, i, j, map);
        return;
    }
    double p[6];
    for (int32_t q = 0; q < 3; ++q) {
        p[2 * q] = (gx(g, *i + 1 + q) + map.xoffset) * map.k;
        p[2 * q + 1] = (gy(g, *i + 1 + q) - map.yoffset) * map.k;
    }
    *i += 4;
    // the arc's points go to a buffer of their own: its element 0 receives
    // the count, which must not overwrite the point before the arc
    constexpr int32_t ARCPOINTS = 2048;  // at most; the step widens beyond
    growbufferJx(tempfJx, tempfsizeJx, 2 * ARCPOINTS + 1);
    int32_t count = 0;
    darcJx(p[0], p[1], p[2], p[3], p[4], p[5], tolerance, tempfJx, ARCPOINTS, &count);
    strokeroomJx(*j + count);
    std::memcpy(&strokesJx[2 * *j - 1], &tempfJx[1], sizeof(double) * 2 * static_cast<size_t>(count));
    *j += count;
}

// A smooth curve through the points after the marker at pair i, flattened
// to the tolerance; leaves i at the next marker.
void spline(const int16_t *g, int32_t *i, int32_t *j, const strokemap &map, double tolerance) {
    int32_t n = 0;
    while (!marker(g, *i + 1 + n)) ++n;
    growbufferJx(tempfJx, tempfsizeJx, 2 * static_cast<int64_t>(n) + 2);
    // control points: a header of the count and 2 columns, then pairs from 1
    int16_t head[2] = {static_cast<int16_t>(n), 2};
    std::memcpy(tempfJx, head, sizeof head);
    for (int32_t q = 1; q <= n; ++q) map(gx(g, *i + q), gy(g, *i + q), &tempfJx[2 * q - 1], &tempfJx[2 * q]);
    *i += n + 1;
    if (n == 0) return;
    double length = 0;  // the chords but the last
    for (int32_t q = 1; q + 1 <= n - 1; ++q)
        length += std::hypot(tempfJx[2 * q + 1] - tempfJx[2 * q - 1], tempfJx[2 * q + 2] - tempfJx[2 * q]);
    double steps = tolerance > 0 ? length / tolerance : 0;
    // parameters 0, 1/N, 2/N, ... and 1 at the last; one point at 1 for a
    // curve shorter than the tolerance
    auto m = static_cast<int32_t>(std::max(1.0, std::ceil(std::min(steps, 1e6))));
    growbufferJx(fnJx, fnsizeJx, static_cast<int64_t>(m) + 1);
    for (int32_t p = 1; p <= m; ++p) fnJx[p] = p == 1 ? 0 : fnJx[p - 1] + 1 / steps;
    fnJx[m] = 1;
    std::memcpy(fnJx, &m, sizeof m);
    strokeroomJx(*j + m);
    int32_t made = cinterpolateJx(&strokesJx[2 * *j - 2], tempfJx, n, 2, fnJx, 1, 1, nullptr);
    *j += made;
}

// A region: its sub-segments joined into one closed outline, filled with
// horizontal lines for code 6. Leaves i at the end marker or past the
// closing region marker.
void region(const int16_t *g, int32_t *i, int32_t *j, const strokemap &map, double tolerance, int32_t rows,
            double h) {
    int16_t code = gy(g, *i);
    ++*i;
    int32_t start = *j;
    int16_t firstx = 0, firsty = 0;
    bool havefirst = false;
    while (!(marker(g, *i) && (gy(g, *i) == 0 || gy(g, *i) == 5 || gy(g, *i) == 6))) {
        if (!marker(g, *i)) {  // a point with no segment marker: skip it
            ++*i;
            continue;
        }
        if (!havefirst && !marker(g, *i + 1)) {
            firstx = gx(g, *i + 1), firsty = gy(g, *i + 1);
            havefirst = true;
        }
        switch (gy(g, *i)) {
        case 1: line(g, i, j, map); break;
        case 2: arc(g, i, j, map, tolerance); break;
        default: spline(g, i, j, map, tolerance); break;
        }
    }
    if (gy(g, *i) != 0) ++*i;  // the closing marker
    if (!havefirst) return;
    double x, y;
    map(firstx, firsty, &x, &y);
    put(j, x, y);
    if (code != 6) return;
    // the outline's points but the closing one, as a polygon
    int32_t n = *j - 1 - start;
    growbufferJx(tempfJx, tempfsizeJx, 2 * static_cast<int64_t>(n) + 2);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int32_t q = 1; q <= n; ++q) {
        tempfJx[2 * q - 1] = strokesJx[2 * (start + q - 1) - 1];
        tempfJx[2 * q] = strokesJx[2 * (start + q - 1)];
        lo = std::min(lo, tempfJx[2 * q]);
        hi = std::max(hi, tempfJx[2 * q]);
    }
    int32_t lines = h == 0 ? 5 : static_cast<int32_t>(std::min((hi - lo) * rows / h, 1e6)) + 5;
    fillJx(tempfJx, n, lines, 0, &fnJx, &fnsizeJx);
    auto c = static_cast<int32_t>(fnJx[0]);
    strokeroomJx(*j + 3 * (c / 2));
    for (int32_t s = 1; s + 1 <= c; s += 2) {
        penup(j);
        put(j, fnJx[2 * s], fnJx[2 * s + 1]);
        put(j, fnJx[2 * s + 2], fnJx[2 * s + 3]);
    }
}

}  // namespace

void strokeroomJx(int64_t upto) {
    if (strokesizeJx >= 2 * upto + 1) return;
    int64_t want = std::max<int64_t>(2 * upto + 1, strokesizeJx + strokesizeJx / 2);
    strokesJx = static_cast<double *>(jxbigreallocJx(strokesJx, want, sizeof(double)));
    strokesizeJx = static_cast<int32_t>(want);
}

void strokeJx(const int16_t *glyph, double k, int32_t rows, double tolerance, int16_t bearing) {
    const double h = glyph[1] * k;
    const strokemap map{k, bearing == 1 ? static_cast<double>(glyph[5]) : 0, static_cast<double>(glyph[3])};
    int32_t i = 4, j = 1;
    strokeroomJx(1);
    while (gy(glyph, i) != 0 || !marker(glyph, i)) {
        if (!marker(glyph, i)) {  // points with no segment marker are skipped
            ++i;
            continue;
        }
        switch (gy(glyph, i)) {
        case 1:
            penup(&j);
            line(glyph, &i, &j, map);
            break;
        case 2:
            penup(&j);
            arc(glyph, &i, &j, map, tolerance);
            break;
        case 3:
            penup(&j);
            spline(glyph, &i, &j, map, tolerance);
            break;
        case 5:
        case 6:
            penup(&j);
            region(glyph, &i, &j, map, tolerance, rows, h);
            break;
        default:
            // codes without a meaning here (4, above 6, negative): the
            // segment is passed over
            for (++i; !marker(glyph, i); ++i) {
            }
            break;
        }
    }
    strokesJx[0] = j - 1;
}

}  // namespace trazio
