// Graphics devices: 10^5 line segments drawn into the graphics window's
// raster and flushed to the window (X11 when a display can be opened, else
// headless: bench/devices.sh runs both).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "trazio/devices/platform.h"

using namespace trazio;

namespace {

constexpr int NSEG = 100000;
constexpr int W = 800, H = 600;

// A fixed pseudo-random polyline over the window.
std::vector<int> polyline() {
    std::vector<int> p(2 * (NSEG + 1));
    uint32_t s = 12345;
    for (auto &v : p) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<int>(s >> 8);
    }
    for (size_t i = 0; i < p.size(); i += 2) p[i] %= W, p[i + 1] %= H;
    return p;
}

void BM_WindowSegments(benchmark::State &state) {
    if (pfopen() == PFNONE || !pfwindow(5, 50, W, H)) {
        state.SkipWithError("no display");
        return;
    }
    pfshow();
    pfflush();
    std::vector<int> p = polyline();
    for (auto _ : state) {
        pfcolor(0xFFF);
        for (int i = 0; i < NSEG; i++) pfline(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3]);
        pfflush();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NSEG);
    state.SetLabel(pfbackend() == PFX11 ? "X11" : "headless");
}
BENCHMARK(BM_WindowSegments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
