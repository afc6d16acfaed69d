// The four-lane form of the element-wise block, compiled for AVX2.
#include "lang/elemarithlanes.h"

namespace tavo {

namespace {
struct avx2 {};
}  // namespace

bool arithblockwide(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
    return arithlanes<4, avx2>::run(op, s, x, xv, y, yv, out, n);
}

}  // namespace tavo
