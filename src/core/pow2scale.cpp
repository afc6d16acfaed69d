// Scaling by powers of 2 for data near the ends of the doubles: the rule and
// the loops that measure, scale and put back.
#include "core/pow2scale.h"

#include <algorithm>
#include <cmath>

namespace tavo {

int pow2shift(int e, const pow2rule &rule) {
    if (e > rule.top) return rule.by ? -rule.by : rule.to - e;
    if (e < rule.bottom) return rule.upto - e;
    return 0;
}

int rangeexp(const double *x, int64_t n, int64_t step) {
    double mx = 0;
    for (int64_t k = 0; k < n; ++k) mx = std::max(mx, std::fabs(x[k * step]));
    if (mx == 0 || !std::isfinite(mx)) return 0;
    int e;
    std::frexp(mx, &e);
    return e;
}

int rangeexp(const harray *a) { return rangeexp(hslots(a) + 1, hcount(a), 1); }

void scaleexp(double *x, int64_t n, int64_t step, int s) {
    if (s == 0) return;
    for (int64_t k = 0; k < n; ++k) x[k * step] = std::ldexp(x[k * step], s);
}

void scaleexp(harray *a, int s) { scaleexp(hslots(a) + 1, hcount(a), 1, s); }

double pow2back(double x, int s, int d) { return s ? std::ldexp(x, -s * d) : x; }

}  // namespace tavo
