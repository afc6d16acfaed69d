// Discrete Fourier transform: the documented cases, resampling and the time
// origin, grids against a direct double sum, complex and real series against
// the textbook loop, accuracy against numpy.fft, lengths beyond 16
// bits, and the messages for data that cannot be transformed.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "denseref.h"
#include "linalg/dft.h"

using namespace tavo;
using namespace densetest;

namespace {

constexpr double PI = std::numbers::pi;

class DftTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
    // Phases of exactly zero coefficients are reported as domain errors of
    // atan2; these tests look at the numbers only.
    harrayptr quiet(const harray *x, int16_t type) {
        testing::internal::CaptureStdout();
        harrayptr r;
        try {
            r.reset(dft(x, type));
        } catch (const abandonstmt &) {
            ADD_FAILURE() << testing::internal::GetCapturedStdout();
            return r;
        }
        testing::internal::GetCapturedStdout();
        return r;
    }
};

harrayptr column(const std::vector<double> &v) { return fromvector(int64_t(v.size()), 1, v); }

TEST_F(DftTest, RealSeriesAmplitudesAndPhases) {
    harrayptr x = column({1, 0, -1, 0, 1, 0, -1, 0});
    harrayptr r = quiet(x.get(), 1);
    ASSERT_EQ(r->rows, 5);
    ASSERT_EQ(r->cols, 3);
    for (int64_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(hel(r.get(), k, 1), double(k - 1) / 8);
        EXPECT_NEAR(hel(r.get(), k, 2), k == 3 ? 1 : 0, 8 * EPS);
    }
    EXPECT_NEAR(hel(r.get(), 3, 3), 0, 8 * EPS);

    for (double c : {3.0, -3.0}) {
        harrayptr k = column(std::vector<double>(8, c));
        harrayptr rk = quiet(k.get(), 1);
        EXPECT_EQ(hel(rk.get(), 1, 2), 3);
        EXPECT_EQ(hel(rk.get(), 1, 3), c > 0 ? 0 : -PI);
    }
    harrayptr one = column({5});
    harrayptr r1 = quiet(one.get(), 1);
    ASSERT_EQ(r1->rows, 1);
    EXPECT_EQ(hel(r1.get(), 1, 1), 0);
    EXPECT_EQ(hel(r1.get(), 1, 2), 5);
    EXPECT_EQ(hel(r1.get(), 1, 3), 0);
}

TEST_F(DftTest, ComplexSeriesIsCentredOnFrequencyZero) {
    harrayptr x = column({1, 2, 3, 4});
    harrayptr r = quiet(x.get(), 2);
    ASSERT_EQ(r->rows, 4);
    double f[] = {-0.5, -0.25, 0, 0.25};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(hel(r.get(), k + 1, 1), f[k]);
    EXPECT_EQ(hel(r.get(), 3, 2), 2.5);
    EXPECT_EQ(hel(r.get(), 3, 3), 0);
    // The inverse of the forward transform times n gives the data back.
    std::vector<double> back;
    harrayptr c = harrayptr(allocharray(4, 2));
    for (int k = 1; k <= 4; ++k) {
        // undo the centring: frequency index 0 first
        int src = (k - 1 + 2) % 4 + 1;
        hel(c.get(), k, 1) = hel(r.get(), src, 2);
        hel(c.get(), k, 2) = hel(r.get(), src, 3);
    }
    harrayptr inv = quiet(c.get(), -2);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(hel(inv.get(), k, 2), k, 8 * EPS);
        EXPECT_NEAR(hel(inv.get(), k, 3), 0, 8 * EPS);
    }
}

TEST_F(DftTest, ResamplingFallsAtTheInterpolatedPositions) {
    // 6 samples onto 4 points at positions 1, 2.5, 4, 5.5.
    harrayptr x = column({10, 20, 30, 40, 50, 60});
    harrayptr r = quiet(x.get(), 2);
    std::vector<double> re = {10, 25, 40, 55}, im(4);
    reffft(re, im, 2, -1, (1.0 - 3) / 4 * 0.0, 0.0, 4);
    ASSERT_EQ(r->rows, 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(hel(r.get(), k, 2), re[k - 1], 64 * EPS);
        EXPECT_NEAR(hel(r.get(), k, 3), im[k - 1], 64 * EPS);
    }
}

TEST_F(DftTest, TimeOriginShiftsThePhasesOnly) {
    std::vector<double> y = lcgseries(3, 16);
    harrayptr a = harrayptr(allocharray(16, 2)), b = harrayptr(allocharray(16, 2));
    for (int k = 1; k <= 16; ++k) {
        hel(a.get(), k, 1) = (k - 1) * 0.5;
        hel(b.get(), k, 1) = 10 + (k - 1) * 0.5;
        hel(a.get(), k, 2) = hel(b.get(), k, 2) = y[k - 1];
    }
    harrayptr ra = quiet(a.get(), 1), rb = quiet(b.get(), 1);
    ASSERT_EQ(ra->rows, 9);
    for (int k = 2; k <= 8; ++k) {
        double f = hel(ra.get(), k, 1);
        EXPECT_EQ(f, hel(rb.get(), k, 1));
        EXPECT_NEAR(hel(ra.get(), k, 2), hel(rb.get(), k, 2), 64 * EPS);
        double d = std::remainder(hel(rb.get(), k, 3) - hel(ra.get(), k, 3) + 2 * PI * 10 * f, 2 * PI);
        EXPECT_NEAR(d, 0, 1e-12);
    }
}

// The transform of a grid against the double sum over its points at the
// frequencies that each result row names, within 64 eps of the largest of
// 1 and the coefficient (the inverse is not scaled by 1/n).
void expectgridsums(const harray *g, const harray *r, int16_t type, int64_t nx, int64_t ny) {
    for (int64_t row = 1; row <= r->rows; ++row) {
        double fx = hel(r, row, 1), fy = hel(r, row, 2);
        std::complex<long double> s = 0;
        for (int64_t i = 1; i <= nx * ny; ++i) {
            long double ang = (type == -2 ? 2 : -2) * std::numbers::pi_v<long double> *
                              (fx * (long double)hel(g, i, 1) + fy * (long double)hel(g, i, 2));
            s += std::complex<long double>(hel(g, i, 3), hel(g, i, 4)) * std::polar(1.0L, ang);
        }
        if (type != -2) s /= (long double)(nx * ny);
        double tol = 64 * EPS * std::max(1.0, double(std::abs(s)));
        EXPECT_NEAR(hel(r, row, 3), double(s.real()), tol) << row;
        EXPECT_NEAR(hel(r, row, 4), double(s.imag()), tol) << row;
    }
}

TEST_F(DftTest, GridsAgainstTheDirectSum) {
    // The second grid's pass along x gathers every second row of a series
    // long enough to be loaded by tiles.
    struct {
        int64_t nx, ny;
        double x0;
        unsigned seed;
    } shapes[] = {{4, 8, 0, 21}, {256, 2, 0.5, 77}};
    for (auto &sh : shapes) {
        int64_t nx = sh.nx, ny = sh.ny;
        std::vector<double> v = lcgseries(sh.seed, size_t(2 * nx * ny));
        harrayptr g = harrayptr(allocharray(nx * ny, 4));
        for (int64_t i = 0; i < nx; ++i)
            for (int64_t j = 0; j < ny; ++j) {
                double *row = hrow(g.get(), i * ny + j + 1);
                row[1] = sh.x0 + double(i);
                row[2] = double(j);
                row[3] = v[2 * (i * ny + j)];
                row[4] = v[2 * (i * ny + j) + 1];
            }
        for (int16_t type : {2, -2}) {
            SCOPED_TRACE(std::to_string(nx) + " by " + std::to_string(ny) + " type " + std::to_string(type));
            harrayptr r = quiet(g.get(), type);
            ASSERT_EQ(r->rows, nx * ny);
            ASSERT_EQ(r->cols, 4);
            // row (kx-1)*ny + ky holds x index kx and y index ky
            EXPECT_EQ(hel(r.get(), 1, 1), type == 2 ? -0.5 : 0.0);
            EXPECT_EQ(hel(r.get(), ny + 1, 1), (type == 2 ? -0.5 : 0.0) + 1.0 / double(nx));
            expectgridsums(g.get(), r.get(), type, nx, ny);
        }
    }
}

TEST_F(DftTest, GridShapesOfTheRealAndComplexForms) {
    harrayptr g = harrayptr(allocharray(16, 4));
    std::vector<double> v = lcgseries(8, 32);
    for (int64_t k = 1; k <= 16; ++k) {
        hel(g.get(), k, 1) = double((k - 1) / 4);
        hel(g.get(), k, 2) = double((k - 1) % 4);
        hel(g.get(), k, 3) = v[k - 1];
        hel(g.get(), k, 4) = v[16 + k - 1];
    }
    harrayptr c = quiet(g.get(), 2);
    EXPECT_EQ(c->rows, 16);
    EXPECT_EQ(c->cols, 4);
    // The real form of the first three columns: 9 rows of 6.
    harrayptr g3 = harrayptr(allocharray(16, 3));
    for (int64_t k = 1; k <= 16; ++k)
        for (int64_t j = 1; j <= 3; ++j) hel(g3.get(), k, j) = hel(g.get(), k, j);
    harrayptr r = quiet(g3.get(), 1);
    ASSERT_EQ(r->rows, 9);
    ASSERT_EQ(r->cols, 6);
    // Row 1 is frequency (0, 0): the mean, by the real-coefficient rule.
    double mean = 0;
    for (int64_t k = 1; k <= 16; ++k) mean += v[k - 1];
    mean /= 16;
    EXPECT_NEAR(hel(r.get(), 1, 3), std::fabs(mean), 8 * EPS);
    EXPECT_EQ(hel(r.get(), 1, 4), mean < 0 ? -PI : 0);
    EXPECT_EQ(hel(r.get(), 1, 5), 0);
    EXPECT_EQ(hel(r.get(), 1, 6), PI / 2);
    // Row 5 is (1, 1): both amplitudes from c(1, 1) and c(1, -1).
    harrayptr g4 = harrayptr(copyharray(g.get()));
    for (int64_t k = 1; k <= 16; ++k) hel(g4.get(), k, 4) = 0;
    harrayptr full = quiet(g4.get(), 2);
    std::complex<double> cp, cm;
    for (int64_t k = 1; k <= 16; ++k) {
        if (hel(full.get(), k, 1) == 0.25 && hel(full.get(), k, 2) == 0.25) cp = {hel(full.get(), k, 3), hel(full.get(), k, 4)};
        if (hel(full.get(), k, 1) == 0.25 && hel(full.get(), k, 2) == -0.25) cm = {hel(full.get(), k, 3), hel(full.get(), k, 4)};
    }
    EXPECT_EQ(hel(r.get(), 5, 1), 0.25);
    EXPECT_EQ(hel(r.get(), 5, 2), 0.25);
    EXPECT_NEAR(hel(r.get(), 5, 3), 2 * std::abs(cp), 16 * EPS);
    EXPECT_NEAR(hel(r.get(), 5, 5), 2 * std::abs(cm), 16 * EPS);
}

// The blocked radix-4 stages, the time origin's phase factors and the 1/n
// scale against the textbook radix-2 loop, within the accuracy that the
// loop's own twiddle recurrences allow.
TEST_F(DftTest, StagesAgreeWithTheTextbookLoop) {
    // Complex series with a time origin (3 columns) and real ones without
    // (1 column, transformed as half as many complex points).
    for (int lg = 1; lg <= 12; ++lg) {
        int64_t n = int64_t(1) << lg;
        std::vector<double> v = lcgseries(unsigned(lg) + 40, size_t(2 * n));
        harrayptr x = harrayptr(allocharray(n, 3)), xr = harrayptr(allocharray(n, 1));
        for (int64_t k = 1; k <= n; ++k) {
            hel(x.get(), k, 1) = 0.3 + 0.1 * double(k - 1);
            hel(x.get(), k, 2) = v[2 * (k - 1)];
            hel(x.get(), k, 3) = v[2 * (k - 1) + 1];
            hel(xr.get(), k, 1) = v[2 * (k - 1)];
        }
        for (bool real : {false, true})
            for (int16_t type : {2, -2}) {
                SCOPED_TRACE(std::to_string(n) + (real ? " real" : " complex") + " type " + std::to_string(type));
                harrayptr r = quiet(real ? xr.get() : x.get(), type);
                int ftype = type > 0 ? -1 : 1;
                double period = real ? double(n) : (hel(x.get(), 2, 1) - hel(x.get(), 1, 1)) * double(n);
                double pshift = real ? 0 : ftype * 2 * PI * hel(x.get(), 1, 1);
                int64_t g = type == 2 ? n / 2 + 1 : 1;
                std::vector<double> re(n), im(n);
                for (int64_t k = 0; k < n; ++k) {
                    re[k] = v[2 * k];
                    im[k] = real ? 0 : v[2 * k + 1];
                }
                reffft(re, im, type, ftype, double(1 - g) / period * pshift, pshift / period,
                       type == 2 ? double(n) : 1.0);
                double big = 0, err = 0;
                for (int64_t k = 1; k <= n; ++k) {
                    big = std::max(big, std::abs(std::complex<double>(re[k - 1], im[k - 1])));
                    err = std::max(err, std::abs(std::complex<double>(hel(r.get(), k, 2) - re[k - 1],
                                                                      hel(r.get(), k, 3) - im[k - 1])));
                }
                EXPECT_LT(err, 2 * std::sqrt(double(n)) * EPS * big);
            }
    }
}

TEST_F(DftTest, AccuracyAgainstNumpyFft) {
    std::ifstream f(std::string(TAVO_SOURCEDIR) + "tests/linalg/data/dft_ref.txt");
    ASSERT_TRUE(f.good());
    std::string line;
    int64_t n = 0;
    std::vector<double> re, im;
    double worst = 0;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        double x;
        if (key == "fft") {
            in >> n;
            re.clear();
            im.clear();
        } else if (key == "re") {
            while (in >> x) re.push_back(x);
        } else if (key == "im") {
            while (in >> x) im.push_back(x);
        } else if (key == "end") {
            SCOPED_TRACE(n);
            std::vector<double> s = lcgseries(unsigned(1000 + n), size_t(2 * n));
            harrayptr data = harrayptr(allocharray(n, 2));
            for (int64_t k = 0; k < n; ++k) {
                hel(data.get(), k + 1, 1) = s[k];
                hel(data.get(), k + 1, 2) = s[n + k];
            }
            harrayptr r = quiet(data.get(), 2);
            double big = 0, err = 0;
            for (int64_t k = 0; k < n; ++k) big = std::max(big, std::abs(std::complex<double>(re[k], im[k])));
            for (int64_t l = 1; l <= n; ++l) {
                int64_t k = (l - 1 + n - n / 2) % n;
                std::complex<double> mine(hel(r.get(), l, 2) * double(n), hel(r.get(), l, 3) * double(n));
                err = std::max(err, std::abs(mine - std::complex<double>(re[k], im[k])));
            }
            // Rounding errors add up like sqrt(n); twiddle factors by a
            // recurrence would make them grow several times faster.
            double unit = err / big / (std::sqrt(double(n)) * EPS);
            worst = std::max(worst, unit);
            EXPECT_LT(unit, 0.5);
        }
    }
    std::printf("worst error against numpy.fft %.3g sqrt(n) eps max|X|\n", worst);
}

TEST_F(DftTest, LengthsBeyondSixteenBits) {
    // 2^17 real samples (transformed as 2^16 complex points), 2^17 complex
    // samples (whose last stage spans the whole series), and a prime count
    // near 10^4 (resampled onto 8192 points). The coefficients checked lie
    // in each quarter of the series, where the factors take their turns.
    struct {
        int64_t m;
        bool cplx;
    } cases[] = {{131072, false}, {131072, true}, {10007, false}};
    for (auto &c : cases) {
        int64_t m = c.m;
        SCOPED_TRACE(std::to_string(m) + (c.cplx ? " complex" : " real"));
        std::vector<double> s = lcgseries(unsigned(m) + (c.cplx ? 1 : 0), size_t(2 * m));
        harrayptr x = harrayptr(allocharray(m, c.cplx ? 2 : 1));
        for (int64_t k = 1; k <= m; ++k) {
            hel(x.get(), k, 1) = s[k - 1];
            if (c.cplx) hel(x.get(), k, 2) = s[m + k - 1];
        }
        harrayptr r = quiet(x.get(), 2);
        int64_t n = low2power(m);
        ASSERT_EQ(r->rows, n);
        if (m != n) continue;
        double worst = 0;
        for (int64_t l : {int64_t(1), n / 8 + 3, n / 2 + 1, n / 2 + 2, n / 2 + 12345, n / 2 + 3 * n / 8 + 5, n}) {
            long double f = (long double)(l - (n / 2 + 1)) / (long double)n;
            std::complex<long double> sum = 0;
            for (int64_t k = 0; k < n; ++k)
                sum += std::complex<long double>(s[k], c.cplx ? s[m + k] : 0) *
                       std::polar(1.0L, -2 * std::numbers::pi_v<long double> * f * (long double)k);
            sum /= (long double)n;
            worst = std::max(worst, double(std::abs(std::complex<long double>(hel(r.get(), l, 2), hel(r.get(), l, 3)) - sum)));
        }
        EXPECT_LT(worst, 1e-16);
        std::printf("n = %lld: worst coefficient error %.3g\n", (long long)n, worst);
    }
}

TEST_F(DftTest, DataThatCannotBeTransformed) {
    harrayptr four = harrayptr(allocharray(4, 4)), empty = harrayptr(allocharray(0, 2));
    harrayptr shortx = fromrows(1, 2, {0, 1}), flat = fromrows(3, 2, {1, 5, 1, 6, 2, 7});
    harrayptr thin = fromrows(4, 3, {0, 0, 1, 0, 1, 2, 0, 2, 3, 0, 3, 4});  // one block only
    harrayptr sameyy = fromrows(4, 3, {0, 1, 1, 0, 1, 2, 1, 1, 3, 1, 1, 4});
    struct {
        const harray *x;
        int16_t type;
        const char *msg;
    } cases[] = {
        {four.get(), 1, "DFT of real data requires a 1, 2, or 3 column matrix"},
        {empty.get(), 2, "DFT functions require a non-empty matrix"},
        {shortx.get(), 1, "DFT functions require at least 2 rows when the first column is an abscissa"},
        {flat.get(), 1, "DFT functions require distinct abscissae"},
        {thin.get(), 1, "DFT functions require a grid of at least 2 by 2 points"},
        {sameyy.get(), 1, "DFT functions require distinct abscissae"},
    };
    for (auto &c : cases) EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(dft(c.x, c.type)); }), std::string("##Error: ") + c.msg + "\n");
}

TEST_F(DftTest, PowersOfTwoAndShrinking) {
    int64_t cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {1023, 512}, {1024, 1024}, {32768, 32768}, {100000, 65536}};
    for (auto &c : cases) EXPECT_EQ(low2power(c[0]), c[1]);
    harray *m = allocharray(10, 3);
    hel(m, 2, 3) = 7;
    m = shrinkharray(m, 4);
    EXPECT_EQ(m->rows, 4);
    EXPECT_EQ(hel(m, 2, 3), 7);
    xxfarfree(m);
}

// Data near the largest double are transformed scaled down to 2^(1020 - p)
// and each coefficient scaled back: the transform of data times 2^k is the
// transform of the data times 2^k exactly (the phases the same; type 1's
// amplitudes to an ulp, a square root of the sum of squares in range and
// hypot beyond 1E150), up to the
// largest data the doubles hold, for real and complex series of 4, 64 and
// 1000 points (resampled onto 512) and the inverse. Unscaled, the sums of
// 8 len times the largest value left the doubles: DFT of (1, 1, 0, 0) times
// 2^1023 gave 0 amplitudes.
TEST_F(DftTest, DataTimes2ToTheKGiveTheTransformTimes2ToTheK) {
    struct dftcase {
        const char *id;
        int cols;
        size_t len;
        int16_t type;
    } cases[] = {
        {"real 4", 1, 4, 1},     {"real 64", 1, 64, 1},      {"real 1000", 1, 1000, 1}, {"real 64 complex form", 1, 64, 2},
        {"real 1000 complex form", 1, 1000, 2},
        {"complex 64", 2, 64, 2}, {"complex 1000", 2, 1000, 2}, {"inverse 64", 2, 64, -2},
    };
    for (const auto &c : cases) {
        std::vector<double> v = lcgseries(unsigned(c.len) + 3, c.len * size_t(c.cols));
        if (c.len == 4) v = {1, 1, 0, 0};
        harrayptr x0 = fromvector(int64_t(c.len), c.cols, v);
        const double top = maxabs(x0.get());
        harrayptr r0 = quiet(x0.get(), c.type);
        ASSERT_TRUE(r0);
        for (int k : {600, 1000, 1012, 1023 - std::ilogb(top) - 1, 1023 - std::ilogb(top)}) {
            SCOPED_TRACE(testing::Message() << c.id << ", type " << c.type << ", 2^" << k);
            harrayptr x = fromvector(int64_t(c.len), c.cols, v);
            for (int64_t q = 1; q <= hcount(x.get()); ++q) hslots(x.get())[q] = std::ldexp(hslots(x.get())[q], k);
            harrayptr r = quiet(x.get(), c.type);
            ASSERT_TRUE(r);
            ASSERT_EQ(r->rows, r0->rows);
            for (int64_t i = 1; i <= r->rows; ++i) {
                EXPECT_EQ(hel(r.get(), i, 1), hel(r0.get(), i, 1)) << i;
                const double want = std::ldexp(hel(r0.get(), i, 2), k);
                if (c.type == 1)
                    EXPECT_NEAR(hel(r.get(), i, 2), want, 2 * EPS * want) << i;
                else
                    EXPECT_EQ(hel(r.get(), i, 2), want) << i;
                if (c.type == 1)
                    EXPECT_EQ(hel(r.get(), i, 3), hel(r0.get(), i, 3)) << i;
                else
                    EXPECT_EQ(hel(r.get(), i, 3), std::ldexp(hel(r0.get(), i, 3), k)) << i;
            }
        }
    }
}

}  // namespace
