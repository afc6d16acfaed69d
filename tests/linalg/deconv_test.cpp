// Toeplitz deconvolution: the documented kernels of each mode, kernels longer
// than the data, the mode conversion, the messages, and the residual on
// random kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "linalg/deconv.h"
#include "linalg/densewrap.h"

using namespace tavo;
using namespace densetest;

namespace {

// Solves small Toeplitz systems with _deconv and compares the solutions, the mode conversion and
// the error texts with known results. A kernel h and data y become harrays through row() or
// fromvector(), and harrayptr takes over each result. The last test has no stored solution: it
// rebuilds the matrix from the kernel and measures how well T x reproduces y. SetUp sets
// environment before each test.
class DeconvTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
};

harrayptr row(std::initializer_list<double> v) { return fromrows(1, int64_t(v.size()), v); }

// The mode decides what stands above the diagonal; below it the kernel runs down each column. For
// the symmetric case T = [[2, 1, 0], [1, 2, 1], [0, 1, 2]], and T times (1, 2, 1) gives (4, 6, 4).
// The circulant case wraps around: [[1, 0, 1], [1, 1, 0], [0, 1, 1]] times (1, 1, 0) gives (1, 2,
// 1).
TEST_F(DeconvTest, DocumentedKernelsOfEachMode) {
    struct {
        const char *id;
        std::vector<double> h, y, x;
        int16_t mode;
    } cases[] = {
        {"causal", {1, 2, 0}, {1, 4, 4}, {1, 2, 0}, 0},
        {"symmetric", {2, 1, 0}, {4, 6, 4}, {1, 2, 1}, 1},
        {"circulant", {1, 1, 0}, {1, 2, 1}, {1, 1, 0}, 2},
        // T = [[1, 4, 5], [2, 1, 4], [3, 2, 1]] for a general mode
        {"general", {1, 2, 3, 4, 5}, {10, 7, 6}, {1, 1, 1}, 5},
        {"negative mode is general", {1, 2, 3, 4, 5}, {10, 7, 6}, {1, 1, 1}, -3},
        // general mode with the kernel exhausted: T = [[1, 4, 0], [2, 1, 4], [3, 2, 1]]
        {"general short", {1, 2, 3, 4}, {5, 7, 6}, {1, 1, 1}, 7},
        // a longer kernel: mode 0 and the symmetric mode use only its first n
        {"causal long kernel", {1, 2, 0, 9, 9}, {1, 4, 4}, {1, 2, 0}, 0},
        {"symmetric long kernel", {2, 1, 0, 9}, {4, 6, 4}, {1, 2, 1}, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr h = fromvector(1, int64_t(c.h.size()), c.h), y = fromvector(int64_t(c.y.size()), 1, c.y);
        harrayptr x = harrayptr(_deconv(h.get(), y.get(), c.mode));
        ASSERT_EQ(x->rows, int64_t(c.x.size()));
        ASSERT_EQ(x->cols, 1);
        // Slots count from 1 and the vector from 0, hence k + 1.
        for (size_t k = 0; k < c.x.size(); ++k) EXPECT_NEAR(hslots(x.get())[k + 1], c.x[k], 8 * EPS);
    }
    // The result is a column also for a row of data.
    harrayptr h = row({1, 2, 0}), y = row({1, 4, 4});
    harrayptr x = harrayptr(_deconv(h.get(), y.get(), 0));
    EXPECT_EQ(x->rows, 3);
    EXPECT_EQ(x->cols, 1);
}

// Fractions are cut toward zero and large values clamp to the 16-bit range. Plain wrapping would
// turn 65537 into 1 and silently select the symmetric mode.
TEST_F(DeconvTest, ModeConversion) {
    EXPECT_EQ(deconvmode(1.9), 1);
    EXPECT_EQ(deconvmode(-3), -3);
    EXPECT_EQ(deconvmode(-0.7), 0);
    EXPECT_EQ(deconvmode(65537), 32767);
    EXPECT_EQ(deconvmode(-1e300), -32768);
    EXPECT_EQ(errorof([] { deconvmode(std::numeric_limits<double>::quiet_NaN()); }),
              "##Error: DECONV: the mode is not a number\n");
}

TEST_F(DeconvTest, Messages) {
    // h2 is shorter than the data, h0 puts zero on the whole causal diagonal, and sing makes a
    // circulant whose three rows are equal.
    harrayptr h2 = row({1, 2}), y3 = row({1, 4, 4}), h0 = row({0, 1, 1}), sing = row({1, 1, 1});
    harrayptr empty = harrayptr(allocharray(0, 0));
    EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_deconv(h2.get(), y3.get(), 0)); }),
              "##Error: Incorrect row/col shape of an argument of DECONV\n\n");
    EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_deconv(h0.get(), y3.get(), 0)); }),
              "##Error: diagonal must not be zero\n");
    // The same kernel is solvable as a symmetric matrix [[0,1,1],[1,0,1],[1,1,0]].
    harrayptr xs = harrayptr(_deconv(h0.get(), y3.get(), 1));
    // Check: 0.5 + 0.5 = 1 for the first row, and 3.5 + 0.5 = 4 for the other two.
    double want[] = {3.5, 0.5, 0.5};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hslots(xs.get())[k + 1], want[k], 8 * EPS);
    EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_deconv(sing.get(), y3.get(), 2)); }),
              "##Error: DECONV: singular toeplitz matrix\n");
    EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_deconv(empty.get(), empty.get(), 0)); }),
              "##Error: DECONV: the kernel has no elements\n");
}

TEST_F(DeconvTest, ResidualOnRandomKernels) {
    int64_t n = 60;
    std::vector<double> h = lcgseries(17, size_t(n)), y = lcgseries(18, size_t(n));
    h[0] = 4;  // a dominant diagonal keeps the causal solve well conditioned
    harrayptr H = fromvector(1, n, h), Y = fromvector(n, 1, y);
    // Mode 3 is a general mode, but a kernel of exactly n elements leaves nothing for the upper
    // triangle, so its matrix equals that of mode 0.
    for (int16_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        harrayptr x = harrayptr(_deconv(H.get(), Y.get(), mode));
        double res = 0, tn = 0;
        for (int64_t g = 1; g <= n; ++g) {
            double s = 0, rs = 0;
            for (int64_t l = 1; l <= n; ++l) {
                // Element (g, l) of T with g and l counted from 1. Above the diagonal the
                // symmetric mode mirrors the index and the circulant mode wraps it: for n = 60, g
                // = 1, l = 60 it reads h[1].
                double t = l <= g ? h[g - l] : mode == 0 ? 0 : mode == 1 ? h[l - g] : mode == 2 ? h[n + g - l] : 0;
                s += t * hslots(x.get())[l];
                rs += std::fabs(t);
            }
            res = std::max(res, std::fabs(s - y[g - 1]));
            tn = std::max(tn, rs);
        }
        // The largest residual is divided by the largest absolute row sum of T and the largest
        // element of x, so the bound of n rounding units does not depend on the scale of the data.
        EXPECT_LT(res / (tn * maxabs(x.get())), n * EPS);
    }
}

}  // namespace
