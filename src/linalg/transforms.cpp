// Element-wise transforms: complex products and quotients, logarithmic
// transforms and the polar-to-Cartesian step of polar curves.
#include "linalg/transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/cmplx.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/mbcommon.h"

namespace tavo {

// Real and imaginary parts of row i (cyclic) of a complex vector.
static void cpart(const harray *m, int64_t i, double *re, double *im) {
    *re = cyclicel(m, i, 1);
    *im = m->cols == 2 ? cyclicel(m, i, 2) : 0.0;
}

// Row i of the result is op of row i of a and row i of b (each cyclic, to
// the longer), as complex numbers: the frame of CPROD and CDIV.
template <class Op>
static harray *complexpairs(const harray *a, const harray *b, const char *label, Op op) {
    if (a->cols > 2 || b->cols > 2) shapeerr(label);
    const int64_t n = std::max(a->rows, b->rows);
    harrayptr res = newharray(n, 2);
    for (int64_t i = 1; i <= n; ++i) {
        double pa, pb, pc, pd;
        cpart(a, i, &pa, &pb);
        cpart(b, i, &pc, &pd);
        const cmplx r = op(pa, pb, pc, pd);
        hel(res.get(), i, 1) = r.re;
        hel(res.get(), i, 2) = r.im;
    }
    return res.release();
}

harray *_cprod(const harray *a, const harray *b) {
    return complexpairs(a, b, "CPROD", [](double pa, double pb, double pc, double pd) {
        return cmplx(pa * pc - pb * pd, pa * pd + pb * pc);
    });
}

// Complex quotient (a + bi) / (c + di) = ((ac + bd) s, (bc - ad) s) with
// s = 1 / (c^2 + d^2). When c^2 + d^2 leaves the normal range although the
// divisor is neither 0 nor too large to matter (|c|, |d| below about 1e-154 or
// above 1e154), or when the products ac .. ad may leave it (the larger part
// of a times the larger part of c + di beyond 2^1021 or below 2^-1022), the
// quotient is Smith's (CACM 5, 1962, algorithm 116, in core/cmplx.h), which
// scales by the larger of |c| and |d|, so that a tiny divisor gives its true
// quotient instead of a division by zero, and 1E300 / 1E10 gives 1E290, not
// MAXPOS after an overflow; (1E200 + 1E200 i) / (1E150 + 2E150 i) 6E49 - 2E49
// i, not MAXPOS after an overflow and a zero divided by zero; (1E-170 +
// 1E-170 i) / (1E-150 + 2E-150 i) 6E-21 - 2E-21 i, not .59999E-20 from
// products below the normal range (rows CDIV in
// tests/e2e/matrix/productscaled.do). Elsewhere the plain form, the same
// bits. A zero divisor is a division by zero, repaired and reported.
harray *_cdivf(const harray *a, const harray *b) {
    return complexpairs(a, b, "CDIV", [](double pa, double pb, double pc, double pd) {
        const double den = pc * pc + pd * pd;
        const double big = std::fmax(std::fabs(pa), std::fabs(pb)) * std::fmax(std::fabs(pc), std::fabs(pd));
        const bool productsleave = std::isfinite(pa) && std::isfinite(pb) && big != 0 &&
                                   !(big >= std::numeric_limits<double>::min() && big <= 0x1p1021);
        const bool scaled =
            (!std::isnormal(den) || productsleave) && !(pc == 0 && pd == 0) && std::isfinite(pc) && std::isfinite(pd);
        if (scaled) return cdiv(cmplx(pa, pb), cmplx(pc, pd));
        const double s = fpdiv(1.0, den);
        return cmplx((pa * pc + pb * pd) * s, (pb * pc - pa * pd) * s);
    });
}

harray *_logtrans(const harray *xy, int16_t code) {
    const char *name = code == -692 ? "LINLOG" : code == -693 ? "LOGLIN" : "LOGLOG";
    if (xy->cols != 2) shapeerr(name);
    const bool logx = code != -692, logy = code != -693;
    harrayptr res(copyharray(xy));
    for (int64_t i = 1; i <= xy->rows; ++i) {
        if (logx) hel(res.get(), i, 1) = log10TAVO(hel(xy, i, 1));
        if (logy) hel(res.get(), i, 2) = log10TAVO(hel(xy, i, 2));
    }
    return res.release();
}

harray *_polartrans(const harray *p, const harray *f, int16_t code) {
    const int64_t n = std::min(hcount(p), int64_t(f->rows));
    harrayptr res = newharray(n, 2);
    for (int64_t k = 1; k <= n; ++k) {
        double r, t;
        if (code == -700) {
            t = hk(p, k);
            r = hel(f, k, 1);
        } else if (code == -699) {
            r = hk(p, k);
            t = hel(f, k, 1);
        } else {
            r = hel(f, k, 1);
            t = f->cols > 1 ? hel(f, k, 2) : 0.0;
        }
        hel(res.get(), k, 1) = r * cosTAVO(t);
        hel(res.get(), k, 2) = r * sinTAVO(t);
    }
    return res.release();
}

}  // namespace tavo
