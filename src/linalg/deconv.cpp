// Toeplitz deconvolution: forward substitution for the causal truncated
// convolution, and a full Toeplitz solve for the symmetric, circulant and
// general kernels.
//
// Method: mode 0 is forward substitution with the lower triangular Toeplitz
// matrix, each sum accumulated from the earliest term; the other modes build
// the n-by-n Toeplitz matrix and solve it by Gaussian elimination with partial
// pivoting (decomp and solve). O(n^2) and O(n^3) operations respectively.
//
// Accuracy (tests/linalg/deconv_test.cpp): exact on the small integer cases;
// on random kernels with a dominant first element the residual
// ||T x - y|| / (||T|| ||x||) stays below n eps.
//
// Errors: shape error of "DECONV" when the kernel is shorter than the data,
// "diagonal must not be zero", "DECONV: singular toeplitz matrix", and
// "DECONV: the kernel has no elements".
#include "linalg/deconv.h"

#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "linalg/lu.h"

namespace tavo {

int16_t deconvmode(double v) {
    if (std::isnan(v)) error("DECONV: the mode is not a number");
    v = std::trunc(v);
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return int16_t(v);
}

harray *_deconv(const harray *h, const harray *y, int16_t mode) {
    int64_t N = hcount(h), n = hcount(y);
    if (N < n) shapeerr("DECONV");
    if (N == 0) error("DECONV: the kernel has no elements");
    const double *hv = hslots(h), *yv = hslots(y);
    if (mode == 0 && hv[1] == 0.0) error("diagonal must not be zero");
    harrayptr x = harrayptr(allocharray(n, 1));
    double *xv = hslots(x.get());
    if (mode == 0) {
        for (int64_t g = 1; g <= n; ++g) {
            tavopollflags();  // each row costs O(g): Ctrl-C and terminate are heeded
            double s = 0;
            for (int64_t o = 1; o < g; ++o) s = s + hv[g - o + 1] * xv[o];
            xv[g] = (yv[g] - s) / hv[1];
        }
        return x.release();
    }
    harrayptr T = harrayptr(allocharray(n, n));
    for (int64_t g = 1; g <= n; ++g) {
        tavopollflags();
        double *row = hrow(T.get(), g);
        for (int64_t l = 1; l <= g; ++l) row[l] = hv[g - l + 1];
        for (int64_t l = g + 1; l <= n; ++l) {
            if (mode == 1)
                row[l] = hv[l - g + 1];
            else if (mode == 2)
                row[l] = hv[n + g + 1 - l];
            else
                row[l] = n + l - g <= N ? hv[n + l - g] : 0.0;
        }
    }
    std::vector<int32_t> ipvt(size_t(n) + 1);
    decomp(T.get(), int32_t(n), ipvt.data());
    if (ipvt[n] == 0) error("DECONV: singular toeplitz matrix");
    for (int64_t g = 1; g <= n; ++g) xv[g] = yv[g];
    solve(T.get(), int32_t(n), ipvt.data(), xv);
    return x.release();
}

}  // namespace tavo
