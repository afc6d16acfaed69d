// The eight-lane form of the element-wise block, compiled for AVX-512F.
#include "lang/elemarithlanes.h"

namespace tavo {

namespace {
struct avx512 {};
}  // namespace

bool arithblock512(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
    return arithlanes<8, avx512>::run(op, s, x, xv, y, yv, out, n);
}

}  // namespace tavo
