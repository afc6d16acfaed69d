// Dense linear algebra on random matrices: LU factorisation, inverse and
// linear equations at n = 100, 500, 1000; SVD and EIGEN at n = 100 and 300;
// the DFT of 2^10, 2^16 and 2^20 samples and of a prime count near 10^4.
// Targets against NumPy/OpenBLAS on one thread: LU and INV at n = 500 within
// 4 times, SVD and EIGEN at n = 300 within 6 times, DFT within 4 times
// numpy.fft. The counterparts, timed with OPENBLAS_NUM_THREADS=1 on random
// matrices of the same sizes: scipy.linalg.lu_factor(a), numpy.linalg.inv(a),
// numpy.linalg.solve(a, b) with one right-hand side, numpy.linalg.svd(a),
// numpy.linalg.eig(a) and numpy.fft.fft(x). (For 10007 samples numpy.fft
// computes the prime-length transform itself; DFT resamples onto 8192 points.)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "linalg/dft.h"
#include "linalg/eigen.h"
#include "linalg/lu.h"
#include "linalg/svd.h"

using namespace tavo;

// A matrix of uniform numbers in [-1, 1) from a fixed 32-bit LCG.
static harray *randommatrix(int64_t r, int64_t c, uint32_t seed) {
    harray *m = allocharray(r, c);
    uint32_t x = seed;
    for (int64_t k = 1; k <= r * c; ++k) {
        x = 1664525u * x + 1013904223u;
        hslots(m)[k] = double(x) / 4294967296.0 * 2.0 - 1.0;
    }
    return m;
}

static void LU(benchmark::State &state) {
    int32_t n = int32_t(state.range(0));
    harray *a = randommatrix(n, n, 1);
    harray *f = allocharray(n, n);
    std::vector<int32_t> ipvt(size_t(n) + 1);
    for (auto _ : state) {
        copydbl(hslots(f), hslots(a), 1, int64_t(n) * n);
        decomp(f, n, ipvt.data());
        benchmark::DoNotOptimize(ipvt[n]);
    }
    xxfarfree(a);
    xxfarfree(f);
}
BENCHMARK(LU)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

static void INV(benchmark::State &state) {
    int32_t n = int32_t(state.range(0));
    harray *a = randommatrix(n, n, 2);
    for (auto _ : state) xxfarfree(inv(a));
    xxfarfree(a);
}
BENCHMARK(INV)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// One right-hand side, as numpy.linalg.solve(A, b) with b a vector.
static void LINEQ(benchmark::State &state) {
    int32_t n = int32_t(state.range(0));
    harray *a = randommatrix(n, n, 3), *b = randommatrix(n, 1, 4);
    for (auto _ : state) xxfarfree(_lineqf(a, b));
    xxfarfree(a);
    xxfarfree(b);
}
BENCHMARK(LINEQ)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The SVD built-in with both sets of singular vectors.
static void SVD(benchmark::State &state) {
    int32_t n = int32_t(state.range(0));
    harray *a = randommatrix(n, n, 5);
    for (auto _ : state) xxfarfree(_svdf(a));
    xxfarfree(a);
}
BENCHMARK(SVD)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The EIGEN built-in: eigenvalues and eigenvectors of a non-symmetric matrix.
static void EIGEN(benchmark::State &state) {
    int32_t n = int32_t(state.range(0));
    harray *a = randommatrix(n, n, 6);
    for (auto _ : state) xxfarfree(_eigenf(a));
    xxfarfree(a);
}
BENCHMARK(EIGEN)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The complex transform (type 2) of one column of real samples; 10007
// samples are resampled onto 8192 points.
static void DFT(benchmark::State &state) {
    int64_t n = state.range(0);
    harray *x = randommatrix(n, 1, 7);
    for (auto _ : state) xxfarfree(dft(x, 2));
    xxfarfree(x);
}
BENCHMARK(DFT)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Arg(10007)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    environment = true;
    memoryinit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
