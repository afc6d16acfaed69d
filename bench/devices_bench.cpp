// Graphics devices: 10^5 line segments drawn into the graphics window and
// flushed (the bare window layer, and the library drawing on the screen
// device), X11 when a display can be opened, else headless (bench/devices.sh
// runs both); and a PostScript file of the same 10^5 segments, whose time
// and size bench/devices.sh sets beside gnuplot's EPS terminal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/primitives.h"
#include "trazio/core/view.h"
#include "trazio/devices/drivers.h"
#include "trazio/devices/platform.h"

using namespace trazio;

namespace {

constexpr int NSEG = 100000;
constexpr int W = 800, H = 600;

// A fixed pseudo-random polyline of NSEG segments over [0, 1) x [0, 1).
std::vector<double> polyline() {
    std::vector<double> p(2 * (NSEG + 1));
    uint32_t s = 12345;
    for (auto &v : p) {
        s = s * 1664525u + 1013904223u;
        v = (s >> 8) / 16777216.0;
    }
    return p;
}

void BM_WindowSegments(benchmark::State &state) {
    if (pfopen() == PFNONE || !pfwindow(5, 50, W, H)) {
        state.SkipWithError("no display");
        return;
    }
    pfshow();
    pfflush();
    std::vector<double> p = polyline();
    std::vector<int> q(p.size());
    for (size_t i = 0; i < p.size(); i += 2) q[i] = int(p[i] * W), q[i + 1] = int(p[i + 1] * H);
    for (auto _ : state) {
        pfcolor(0xFFF);
        for (int i = 0; i < NSEG; i++) pfline(q[2 * i], q[2 * i + 1], q[2 * i + 2], q[2 * i + 3]);
        pfflush();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NSEG);
    state.SetLabel(pfbackend() == PFX11 ? "X11" : "headless");
}
BENCHMARK(BM_WindowSegments)->Unit(benchmark::kMillisecond);

void BM_ScreenDeviceSegments(benchmark::State &state) {
    installdriversJx();
    int16_t maxc;
    if (DINI("MACD", &maxc, nullptr, 0, 0, W, H) != 1) {
        state.SkipWithError("no display");
        return;
    }
    DGET(DSCREENPATCH(0, 0, 0, 0), 1);
    DWINDR(0, 1, 0, 1);
    std::vector<double> p = polyline();
    for (auto _ : state) {
        DMDRAW(p.data(), NSEG + 1, 0);
        DFLUSHJX();
    }
    state.SetItemsProcessed(state.iterations() * NSEG);
    state.SetLabel(pfbackend() == PFX11 ? "X11" : "headless");
    DFINISH(1);
}
BENCHMARK(BM_ScreenDeviceSegments)->Unit(benchmark::kMillisecond);

// The EPS file of the polyline on the PostScript page (PSP); its name from
// TAVO_BENCH_EPS (default "bench.eps"); the size is reported as a counter.
// Until the process's first flush the driver prints after every call (the
// first plot of a run): BM_PostScriptFirstFile never flushes, so it measures
// that file when it runs in a process of its own.
void postscriptfile(benchmark::State &state, bool flushfirst) {
    installdriversJx();
    const char *name = std::getenv("TAVO_BENCH_EPS");
    std::string path = name ? name : "bench.eps";
    std::vector<double> p = polyline();
    for (auto _ : state) {
        int16_t maxc;
        DINI("PSP", &maxc, path.c_str(), 0, 0, 0, 0);
        DGET(DSCREENPATCH(0, 0, 0, 0), 1);
        if (flushfirst) DFLUSHJX();
        DWINDR(0, 1, 0, 1);
        DMDRAW(p.data(), NSEG + 1, 0);
        DFINISH(0);
    }
    struct stat st;
    state.counters["bytes"] = stat(path.c_str(), &st) == 0 ? double(st.st_size) : 0;
    state.SetItemsProcessed(state.iterations() * NSEG);
}
void BM_PostScriptFile(benchmark::State &state) { postscriptfile(state, true); }
void BM_PostScriptFirstFile(benchmark::State &state) { postscriptfile(state, false); }
BENCHMARK(BM_PostScriptFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostScriptFirstFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
