// The graphics library's drawing into a 1000-by-1000 memory patch (8 bits per
// pixel), next to plain loops written here that do the same raster work with
// nothing around it: 10^5 line segments (long ones between random points, and
// short ones of about 10 pixels as a curve is drawn) by the pipeline's DMOVE
// and DDRAW against a Bresenham loop, and 10^4 filled polygons (random
// triangles and quadrilaterals about 40 pixels across) by DFILLP against a
// scan line loop over pixel-row centres. The ratio of the two is the cost of
// the pipeline (transform, window-to-view map, clipping, colour, emission,
// the fill's scan-line generator) over the bare raster work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "benchlcg.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

static constexpr int SIDE = 1000;      // the patch is SIDE by SIDE pixels
static constexpr int SEGMENTS = 100000;
static constexpr int POLYGONS = 10000;

// Segment ends in pixels: long ones between random points, or a random walk
// of steps about 10 pixels long.
static std::vector<double> segments(bool shortones) {
    lcg r{12345};
    std::vector<double> v;
    double x = SIDE / 2.0, y = SIDE / 2.0;
    for (int i = 0; i < SEGMENTS; ++i) {
        if (shortones) {
            double nx = x + 20 * r.next() - 10, ny = y + 20 * r.next() - 10;
            if (nx < 1 || nx > SIDE - 1) nx = x - (nx - x);
            if (ny < 1 || ny > SIDE - 1) ny = y - (ny - y);
            v.insert(v.end(), {x, y, nx, ny});
            x = nx, y = ny;
        } else {
            v.insert(v.end(), {SIDE * r.next(), SIDE * r.next(), SIDE * r.next(), SIDE * r.next()});
        }
    }
    return v;
}

// Polygons of 3 or 4 points as point matrices.
static std::vector<std::vector<double>> polygons() {
    lcg r{777};
    std::vector<std::vector<double>> out;
    for (int i = 0; i < POLYGONS; ++i) {
        int n = 3 + (i & 1);
        double cx = 30 + (SIDE - 60) * r.next(), cy = 30 + (SIDE - 60) * r.next();
        std::vector<double> m = {double(n), 2};
        for (int k = 0; k < n; ++k) m.insert(m.end(), {cx + 40 * r.next() - 20, cy + 40 * r.next() - 20});
        out.push_back(std::move(m));
    }
    return out;
}

// The library on the recording device's screen, drawing into a memory patch
// whose world units are pixels.
static patch *librarycanvas() {
    DFINISH(0);
    installdriverJx(19, nullptr);
    recorderinstall(19);
    DINI("MACD", nullptr, nullptr, 0, 0, 0, 0);
    DSCREENPATCH(0, 0, 0, 0);
    patch *p = DPATCH(nullptr, 0, 0, SIDE, SIDE, 8, nullptr);
    DTOPPATCH(p);
    DWINDR(0, SIDE, 0, SIDE);
    DCOLOR(200);
    return p;
}

static void LibraryLines(benchmark::State &state) {
    auto v = segments(state.range(0));
    patch *p = librarycanvas();
    for (auto _ : state) {
        for (size_t i = 0; i < v.size(); i += 4) {
            DMOVE(v[i], v[i + 1]);
            DDRAW(v[i + 2], v[i + 3]);
        }
        benchmark::DoNotOptimize(p->pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * SEGMENTS);
}

// A plain Bresenham line between the pixels of the two ends.
static void bresenham(uint8_t *buf, int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        buf[y0 * SIDE + x0] = c;
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

static void PlainLines(benchmark::State &state) {
    auto v = segments(state.range(0));
    std::vector<uint8_t> buf(SIDE * SIDE);
    for (auto _ : state) {
        for (size_t i = 0; i < v.size(); i += 4)
            bresenham(buf.data(), int(v[i]), int(v[i + 1]), int(v[i + 2]), int(v[i + 3]), 200);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetItemsProcessed(state.iterations() * SEGMENTS);
}

static void LibraryFills(benchmark::State &state) {
    auto polys = polygons();
    patch *p = librarycanvas();
    for (auto _ : state) {
        for (auto &m : polys) DFILLP(m.data(), 0, 0, 1);
        benchmark::DoNotOptimize(p->pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * POLYGONS);
}

// A plain even-odd scan-line fill at pixel-row centres: the crossings of
// each row with the edges, sorted, filled between pairs at pixel centres.
static void scanfill(uint8_t *buf, const double *m, uint8_t c, std::vector<double> &xs) {
    int n = int(m[0]);
    double ylo = 1e300, yhi = -1e300;
    for (int k = 1; k <= n; ++k) ylo = std::min(ylo, m[2 * k + 1]), yhi = std::max(yhi, m[2 * k + 1]);
    for (int row = std::max(0, int(ylo)); row <= std::min(SIDE - 1, int(yhi)); ++row) {
        double y = row + 0.5;
        xs.clear();
        for (int k = 1; k <= n; ++k) {
            double x1 = m[2 * k], y1 = m[2 * k + 1];
            int j = k == n ? 1 : k + 1;
            double x2 = m[2 * j], y2 = m[2 * j + 1];
            if ((y1 <= y) != (y2 <= y)) xs.push_back(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int a = std::max(0, int(xs[i] + 0.5)), b = std::min(SIDE - 1, int(xs[i + 1] - 0.5));
            for (int x = a; x <= b; ++x) buf[row * SIDE + x] = c;
        }
    }
}

static void PlainFills(benchmark::State &state) {
    auto polys = polygons();
    std::vector<uint8_t> buf(SIDE * SIDE);
    std::vector<double> xs;
    for (auto _ : state) {
        for (auto &m : polys) scanfill(buf.data(), m.data(), 200, xs);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetItemsProcessed(state.iterations() * POLYGONS);
}

BENCHMARK(LibraryLines)->Arg(0)->Arg(1)->ArgName("short")->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLines)->Arg(0)->Arg(1)->ArgName("short")->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryFills)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFills)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
