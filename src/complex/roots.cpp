// Polynomial roots.
//
// ZROOT: Laguerre's method (LAGUER and ZROOTS of Press, Flannery, Teukolsky
// and Vetterling, Numerical Recipes, 1st ed., 9.5): each root from 0 on the
// deflated polynomial to a relative step of 1e-6, then polished on the whole
// polynomial until its value lies within the rounding bound of Horner's rule
// (computed alongside, in units of MACHEPS: the published single-precision
// factor 6e-8 stopped at seven digits), or the steps stop shrinking;
// where both Laguerre denominators vanish (x^n + c at 0) a step of length
// 1 + |x| in a direction that turns with the iteration instead. Roots are
// sorted by real part.
// PROOT: simultaneous iteration r_i <- r_i - p(r_i)/(a_1 prod (r_i - r_j))
// from starting values on a circle about the centroid of the roots whose
// radius bounds the roots (the SLATEC routines CPZERO and CPEVL, without the
// initial estimates and the final error bounds); a root stops once p lies
// within the rounding bound of its evaluation. The bound follows CPEVL's
// recurrence with moduli: CPEVL's bound of each part grows by |Re z| +
// |Im z| a degree, up to 2^(n/2) times the modulus bound, which stopped the
// roots of degree 40 at 1e-10 and those beyond degree 100 at once.
//
// Both solve for y = x/2^e, 2^e near the geometric mean of the roots'
// moduli (scalevariable), so that roots near 1e-300 or 1e300 are found
// (tests/complex/ends_test.cpp, RootsOfScaledQuadratics: within 1e-13 of
// the larger root times the roots' condition).
//
// Accuracy (tests/complex against the exact roots, mpmath at 60 digits, of
// polynomials of degree 2 to 40, real and complex): each root within 11
// (PROOT) and 3 (ZROOT) units of eps times its condition number and
// max(1, |root|), where numpy.roots reaches 40.
//
// Errors: "ZROOT: the roots lie beyond the range of numbers" (PROOT
// likewise) for a root beyond the doubles; shape errors naming ZROOT or
// PROOT; "ZROOT: polynomial indices must
// be non-negative"; "ZROOT: did not converge" after 100 iterations; "zero
// degree or highest coefficient equal to zero not allowed"; "failed to
// converge" after 25n sweeps; "complex division by zero" when two estimates
// of PROOT coincide. Work arrays are held by their owners, so an error frees
// them.
#include "complex/roots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "complex/cmplx.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

struct cmplxfree {
    void operator()(cmplx *p) const { xfree(p); }
};
using cmplxptr = std::unique_ptr<cmplx[], cmplxfree>;

// The relative step of ZROOT's first pass; below 2 EPS^2 |Re x| an imaginary
// part is cleared before deflation.
constexpr double EPS = 1e-6;
constexpr int MAXIT = 100;

// The variable's scale 2^e of the polynomial sum c[i] x^power(i), i = lo..hi,
// by the ratio of its lowest and highest non-zero coefficients (2^e is
// near the geometric mean of the roots' moduli), and the coefficients of
// the polynomial in y = x / 2^e, divided by a power of 2 so that the
// largest is near 1. Both routines find y: in x, Horner's rule and the
// bounds on the roots overflowed or underflowed with coefficients
// 1e200, 1, 1e-200 (ZROOT gave -1e200 and 0 for 1e200 (-0.5 +- 0.866i),
// PROOT said its roots lay beyond the range of numbers; tests/complex/
// roots_test.cpp, ScaledQuadratics).
template <class P>
int scalevariable(cmplx *c, int64_t lo, int64_t hi, P power) {
    auto mag = [c](int64_t i) { return std::logb(std::fmax(std::fabs(c[i].re), std::fabs(c[i].im))); };
    int64_t low = -1, high = -1;
    for (int64_t i = lo; i <= hi; ++i) {
        if (ceq(c[i], czero)) continue;
        if (low < 0 || power(i) < power(low)) low = i;
        if (high < 0 || power(i) > power(high)) high = i;
    }
    if (low < 0 || power(low) == power(high)) return 0;
    const double d = (mag(low) - mag(high)) / double(power(high) - power(low));
    const int e = int(std::nearbyint(std::fmax(-3000.0, std::fmin(3000.0, d))));
    double top = -HUGE_VAL;
    for (int64_t i = lo; i <= hi; ++i)
        if (!ceq(c[i], czero)) top = std::fmax(top, mag(i) + double(power(i)) * e);
    // A middle coefficient far above both ends (1e-300 x^2 + 1e300 x +
    // 1e-300) would push them below the normal numbers: such a polynomial is
    // left as it is.
    if (mag(low) + double(power(low)) * e - top < -1000.0 || mag(high) + double(power(high)) * e - top < -1000.0)
        return 0;
    for (int64_t i = lo; i <= hi; ++i) {
        // exponents below -3000 leave 0, as any beyond the subnormals do
        const int k = int(std::fmax(-3000.0, double(power(i)) * e - top));
        c[i] = cmplx(std::ldexp(c[i].re, k), std::ldexp(c[i].im, k));
    }
    return e;
}

// x = 2^e y for a root y of the scaled polynomial; a root beyond the doubles
// is refused.
cmplx unscaled(cmplx y, int e, const char *name) {
    const cmplx x(std::ldexp(y.re, e), std::ldexp(y.im, e));
    if (std::isinf(x.re) || std::isinf(x.im)) error("%s: the roots lie beyond the range of numbers", name);
    return x;
}

}  // namespace

int laguer(const cmplx *a, int64_t m, cmplx &x, double eps, bool polish) {
    double dxold = cabsv(x);
    for (int iter = 1; iter <= MAXIT; ++iter) {
        cmplx b = a[m + 1], d = czero, f = czero;
        double err = cabsv(b);
        const double ax = cabsv(x);
        for (int64_t k = m - 1; k >= 0; --k) {
            f = cadd(cmult(x, f), d);
            d = cadd(cmult(x, d), b);
            b = cadd(cmult(x, b), a[k + 1]);
            err = cabsv(b) + ax * err;
        }
        err *= MACHEPS;
        if (cabsv(b) <= err) return 1;
        const cmplx g = cdiv(d, b), g2 = cmult(g, g);
        const cmplx h = csub(g2, rcmult(2, cdiv(f, b)));
        const cmplx sq = csqrtTAVO(rcmult(double(m - 1), csub(rcmult(double(m), h), g2)));
        cmplx gp = cadd(g, sq);
        const cmplx gm = csub(g, sq);
        if (cabsv(gp) < cabsv(gm)) gp = gm;
        // both denominators 0: a step that turns with the iteration
        const cmplx dx = ceq(gp, czero) ? rcmult(1 + cabsv(x), cmplx(std::cos(double(iter)), std::sin(double(iter))))
                                        : cdiv(cmplx(double(m), 0), gp);
        const cmplx x1 = csub(x, dx);
        if (ceq(x1, x)) return 1;
        x = x1;
        const double cdx = cabsv(dx);
        if (iter > 6 && cdx >= dxold) return 1;
        dxold = cdx;
        if (!polish && cdx <= eps * cabsv(x)) return 1;
    }
    return 0;
}

harray *_zroots(const harray *m) {
    if (m->cols != 2 && m->cols != 3) shapeerr("ZROOT");
    int64_t n = 0;
    for (int64_t i = 1; i <= m->rows; ++i) {
        const double p = std::trunc(hel(m, i, 1));
        if (!(p >= 0)) error("ZROOT: polynomial indices must be non-negative");
        // a degree beyond any allocation fails there, with the allocator's message
        if (p > double(n)) n = int64_t(std::min(p, double(XALLOCMAX)));
    }
    cmplxptr ad(alloccmplx(n + 2)), a(alloccmplx(n + 2)), roots(alloccmplx(n + 1));
    for (int64_t i = 1; i <= m->rows; ++i) {
        const int64_t k = int64_t(hel(m, i, 1) + 1);
        if (k < 1) continue;  // a power above -1 but below 0
        ad[k] = a[k] = cmplx(hel(m, i, 2), m->cols == 3 ? hel(m, i, 3) : 0.0);
    }
    // a[k] is the coefficient of x^(k-1)
    const int e = scalevariable(a.get(), 1, n + 1, [](int64_t k) { return k - 1; });
    for (int64_t k = 1; k <= n + 1; ++k) ad[k] = a[k];
    for (int64_t j = n; j >= 1; --j) {
        tavopollflags();
        cmplx x = czero;
        if (!laguer(ad.get(), j, x, EPS, false)) error("ZROOT: did not converge");
        if (std::fabs(x.im) <= 2 * EPS * EPS * std::fabs(x.re)) x.im = 0;
        roots[j] = x;
        cmplx b = ad[j + 1];
        for (int64_t k = j; k >= 1; --k) {
            const cmplx t = ad[k];
            ad[k] = b;
            b = cadd(cmult(x, b), t);
        }
    }
    for (int64_t j = 1; j <= n; ++j) {
        tavopollflags();
        if (!laguer(a.get(), n, roots[j], EPS, true)) error("ZROOT: did not converge");
    }
    for (int64_t j = 2; j <= n; ++j) {
        const cmplx x = roots[j];
        int64_t i = j - 1;
        for (; i >= 1 && roots[i].re > x.re; --i) roots[i + 1] = roots[i];
        roots[i + 1] = x;
    }
    for (int64_t j = 1; j <= n; ++j) roots[j] = unscaled(roots[j], e, "ZROOT");
    harrayptr r = newharrayraw(n, 2);
    for (int64_t j = 1; j <= n; ++j) {
        hel(r.get(), j, 1) = roots[j].re;
        hel(r.get(), j, 2) = roots[j].im;
    }
    return r.release();
}

namespace {

// The rounding unit of the error bounds of cpevl.
constexpr double D1 = 2.22044605e-16;
// The bisection of the starting radius stops at this relative width.
constexpr double RADIUSTOL = 0.001;

// The auxiliary real polynomial t[0..n] (highest first) at x.
double auxvalue(const cmplx *t, int64_t n, double x) {
    double v = t[0].re;
    for (int64_t i = 1; i <= n; ++i) v = v * x + t[i].re;
    return v;
}

}  // namespace

void cpevl(int64_t n, int64_t k, const cmplx *a, cmplx z, cmplx *c, cmplx *b, bool kbd) {
    const double az = cabsv(z);
    for (int64_t j = 1; j <= n + 1; ++j) {
        cmplx ci = czero, cim = a[j];
        double bi = 0, bim = 0;
        const int64_t mini = std::min(k + 1, n + 2 - j);
        for (int64_t i = 1; i <= mini; ++i) {
            if (j != 1) ci = c[i];
            if (i != 1) cim = c[i - 1];
            c[i] = cadd(cim, cmult(z, ci));
            if (!kbd) continue;
            // a bound of the error's modulus: the product z ci errs by at most
            // 3 units of |z| |ci|, the sum by one of |cim|
            if (j != 1) bi = b[i].re;
            if (i != 1) bim = b[i - 1].re;
            const double bound = (1 + 8 * D1) * (bim + D1 * cabsv(cim) + az * (bi + (3 * D1 + 4 * D1 * D1) * cabsv(ci)));
            b[i] = j == 1 ? czero : cmplx(bound, bound);
        }
    }
}

cmplx *cpzero(int64_t n, const cmplx *a) {
    if (n <= 0 || cabsv(a[1]) == 0) error("zero degree or highest coefficient equal to zero not allowed");
    cmplxptr r(alloccmplx(n + 1)), t(alloccmplx(2 * n + 2));
    while (n > 1 && ceq(a[n + 1], czero)) {
        r[n] = czero;
        --n;
    }
    if (n == 1) {
        r[1] = cneg(cdiv(a[2], a[1]));
        return r.release();
    }
    const cmplx c0 = cneg(cdiv(a[2], rcmult(double(n), a[1])));
    cpevl(n, n, a, c0, t.get(), nullptr, false);
    // |t_(n+1)| x^n - |t_n| x^(n-1) - ... - |t_1| bounds the distance of the
    // roots from the centroid
    t[n + 1] = cmplx(cabsv(t[n + 1]), 0);
    int64_t imax = n + 2;
    for (int64_t i = 2; i <= n + 1; ++i) {
        t[n + i] = cmplx(-cabsv(t[n + 2 - i]), 0);
        if (t[n + i].re < t[imax].re) imax = n + i;
    }
    double x = powTAVO(-t[imax].re / t[n + 1].re, 1.0 / double(imax - (n + 1)));
    // The doubling starts above 0: with coefficients far apart in size (1E308
    // beside 1E-310) the first guess underflows to 0, which doubled stays 0,
    // and the search never ended. A bound that overflows is refused.
    if (!(x > 0)) x = std::numeric_limits<double>::min();
    do x *= 2;
    while (x < MAXPOSV && auxvalue(&t[n + 1], n, x) < 0);
    if (!(x < MAXPOSV)) error("PROOT: the roots lie beyond the range of numbers");
    double u = x / 2, v = x;
    do {
        x = (u + v) / 2;
        if (auxvalue(&t[n + 1], n, x) > 0) v = x;
        else u = x;
    } while (v - u > RADIUSTOL * (1 + v));
    const double radius = std::max(x, 0.001 * cabsv(c0));
    for (int64_t i = 1; i <= n; ++i) {
        // (pi/n)(2i - 1.5) in double-double
        const double theta = ddround(dddiv(ddmul(DDPI, 2.0 * double(i) - 1.5), double(n)));
        r[i] = cadd(rcmult(radius, cmplx(std::cos(theta), std::sin(theta))), c0);
    }
    int64_t count = 0;
    for (int64_t sweep = 1; sweep <= 25 * n; ++sweep) {
        tavopollflags();
        for (int64_t i = 1; i <= n; ++i) {
            if (sweep != 1 && ceq(t[i], czero)) continue;
            cmplx pv[2] = {}, ev[2] = {};
            cpevl(n, 0, a, r[i], pv, ev, true);
            const cmplx p = pv[1], e = ev[1];
            if (std::fabs(p.re) + std::fabs(p.im) <= e.re + e.im) {
                t[i] = czero;
                ++count;
            } else {
                cmplx q = a[1];
                for (int64_t j = 1; j <= n; ++j)
                    if (j != i) q = cmult(q, csub(r[i], r[j]));
                t[i] = cdiv(p, q);
            }
        }
        for (int64_t i = 1; i <= n; ++i) r[i] = csub(r[i], t[i]);
        if (count == n) return r.release();
    }
    error("failed to converge");
}

harray *_pzero(const harray *m, const harray *m2) {
    if (m->cols > 2 || m->cols < 1) shapeerr("PROOT");
    if (m2 && m2->cols != 1) shapeerr("PROOT");
    const int64_t rows = m->rows;
    cmplxptr a(alloccmplx(rows + 1));
    for (int64_t i = 1; i <= rows; ++i) a[i] = cmplx(hel(m, i, 1), m->cols == 2 ? hel(m, i, 2) : 0.0);
    // a[i] is the coefficient of x^(rows - i)
    const int e = scalevariable(a.get(), 1, rows, [rows](int64_t i) { return rows - i; });
    cmplxptr r(cpzero(rows - 1, a.get()));
    harrayptr res = newharrayraw(rows - 1, 2);
    for (int64_t i = 1; i < rows; ++i) {
        const cmplx x = unscaled(r[i], e, "PROOT");
        hel(res.get(), i, 1) = x.re;
        hel(res.get(), i, 2) = x.im;
    }
    return res.release();
}

}  // namespace tavo
