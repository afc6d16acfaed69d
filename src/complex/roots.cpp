// Polynomial roots.
//
// ZROOT: Laguerre's method (LAGUER and ZROOTS of Press, Flannery, Teukolsky
// and Vetterling, Numerical Recipes, 1st ed., 9.5): each root from 0 on the
// deflated polynomial to a relative step of 1e-6, then polished on the whole
// polynomial until its value lies within the rounding bound of Horner's rule
// (computed alongside, in units of MACHEPS: the published single-precision
// factor 6e-8 stopped at seven digits), or the steps stop shrinking;
// where both Laguerre denominators vanish (x^n + c at 0) a step of length
// 1 + |x| in a direction that turns with the iteration instead. A polished
// root where p is not 0 to rounding, or on a simple root polished before
// it, is polished again with the roots before it divided out implicitly
// (Laguerre on p / prod (x - z_k), the implicit deflation of G. Peters and
// J. H. Wilkinson, Practical problems arising in the solution of polynomial
// equations, J. Inst. Maths Applics 8 (1971) 16-35), with the fractional
// steps of Numerical Recipes' 2nd edition against cycles: from degree 35 the
// deflations lose the polynomial, and the polishing listed one root twice
// and dropped another, or stopped far from any root, as success. Roots are
// sorted by real part. The degree is the highest power listed with a
// coefficient other than 0.
// PROOT: simultaneous iteration r_i <- r_i - p(r_i)/(a_1 prod (r_i - r_j))
// from starting values on a circle about the centroid of the roots whose
// radius bounds the roots (the SLATEC routines CPZERO and CPEVL, without the
// initial estimates and the final error bounds); a root stops once p lies
// within the rounding bound of its evaluation. The bound follows CPEVL's
// recurrence with moduli: CPEVL's bound of each part grows by |Re z| +
// |Im z| a degree, up to 2^(n/2) times the modulus bound, which stopped the
// roots of degree 40 at 1e-10 and those beyond degree 100 at once.
// Where that start leaves the doubles or does not converge, the start of
// Bini's Newton polygon instead (polygonstart); values and products are
// kept with an exponent of their own (scaledvalue, scaledproduct), so that
// the roots 1e-150, 1e-50, 3, 1e60, 1e150 come to 1e-14
// (tests/e2e/complex/rootsspread.do), and x^3000 - 1, whose products of
// distances underflowed, to 1 ulp in 13 sweeps (4.7 s; measured by hand,
// too long for the tests).
//
// Both solve for y = x/2^e, 2^e near the geometric mean of the roots'
// moduli (scalevariable), so that roots near 1e-300 or 1e300 are found
// (tests/complex/ends_test.cpp, RootsOfScaledQuadratics: within 1e-13 of
// the larger root times the roots' condition).
//
// Accuracy (tests/complex/roots_test.cpp, RootsTest.AgainstExactRootsAndNumpy,
// against the exact roots, mpmath at 60 digits, of polynomials of degree 2
// to 40, real and complex, in data/roots.txt): each root within 11 (PROOT)
// and 2.5 (ZROOT) units of eps times its condition number and max(1, |root|)
// as measured when run, where numpy.roots reaches 40; the test holds 4n
// units for a polynomial of degree n. ZROOT on 33 polynomials of degree 50
// to 400 (RootsTest.ZrootOfPolynomialsOfHighDegree, data/bigroots.txt):
// within 0.07 n units as measured, matched as sets.
//
// Errors: "ZROOT: the roots lie beyond the range of numbers" (PROOT
// likewise) for a root beyond the doubles; shape errors naming ZROOT or
// PROOT; "ZROOT: polynomial indices must be non-negative"; "ZROOT: every
// coefficient is 0, so every number is a root"; "ZROOT: did not converge"
// where a root polished again takes 100 iterations, or leaves the doubles;
// "zero degree or highest coefficient equal to zero not allowed"; "failed
// to converge" after 25n sweeps from both starts. Two estimates of PROOT
// that coincide are moved apart. Work arrays are held by their owners, so
// an error frees them.
#include "complex/roots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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
    // Without a leading coefficient every partial sum of Horner's rule, and
    // so the rounding bound, can be 0: p(x) = 0 within it held at any x (the
    // zero polynomial had the root 0 at once), which is no root.
    if (m >= 1 && ceq(a[m + 1], czero)) return 0;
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

namespace {

// Two polished roots within COINCIDE rounding radii of each other (the
// rounding bound of p by Horner's rule over |p'|) are one root (_zroots,
// laguerapart).
constexpr double COINCIDE = 16;
// A polished root where p is above STALLED times its rounding bound is no
// root: _zroots polishes again a root that laguer left there, and
// laguerapart stops where its steps no longer shrink only below it.
constexpr double STALLED = 1000;
// Horner's values beyond HORNERLIMIT / max(1, |x|) are brought back near 1
// by a power of 2 (horner).
constexpr double HORNERLIMIT = 0x1p900;

// p(x) of a[1..n+1] (a[k] the coefficient of x^(k-1)) by Horner's rule,
// p'(x), p''(x)/2 and the bound err of the value's rounding, laguer's
// recurrence step for step; all four are 2^-E times their values for one
// E >= 0, brought back near 1 whenever the largest of them could leave the
// doubles in the next step (the estimates of a first pass that lost the
// polynomial lay where x^n overflows, and so do the largest roots of
// 1e-150 ... 1e150). Only ratios and comparisons of the four are used;
// below the limit E is 0 and the values are laguer's, bit for bit.
struct hornerval {
    cmplx p, d, f;
    double err;
};
hornerval horner(const cmplx *a, int64_t n, cmplx x) {
    cmplx b = a[n + 1], d = czero, f = czero;
    double err = cabsv(b);
    const double ax = cabsv(x), limit = HORNERLIMIT / std::fmax(1.0, ax);
    int E = 0;
    for (int64_t k = n - 1; k >= 0; --k) {
        f = cadd(cmult(x, f), d);
        d = cadd(cmult(x, d), b);
        const cmplx c = E == 0 ? a[k + 1] : cmplx(std::ldexp(a[k + 1].re, -E), std::ldexp(a[k + 1].im, -E));
        b = cadd(cmult(x, b), c);
        err = cabsv(b) + ax * err;
        const double big = std::fmax(err, std::fmax(cabsv(d), cabsv(f)));
        if (big > limit && std::isfinite(big) && std::ilogb(big) > 0) {
            const int s = std::ilogb(big);
            b = cmplx(std::ldexp(b.re, -s), std::ldexp(b.im, -s));
            d = cmplx(std::ldexp(d.re, -s), std::ldexp(d.im, -s));
            f = cmplx(std::ldexp(f.re, -s), std::ldexp(f.im, -s));
            err = std::ldexp(err, -s);
            // beyond any exponent of a double every coefficient is 0 beside
            E = int(std::min<int64_t>(int64_t(E) + s, 1 << 20));
        }
    }
    return {b, d, f, MACHEPS * err};
}

// Whether p is 0 at x to STALLED times its rounding bound (a bound beyond
// the doubles tells nothing, and is no root).
bool isroot(const hornerval &h) {
    return std::isfinite(h.err) && cabsv(h.p) <= STALLED * h.err;
}

// COINCIDE rounding radii about x: infinite where p'(x) is 0.
double coincideradius(const hornerval &h) {
    return cabsv(h.d) > 0 ? COINCIDE * h.err / cabsv(h.d) : HUGE_VAL;
}

// Whether x lies at a root that p has more than once, as far as rounding
// tells: |p'|^2 / |p''/2| <= MULTIPLE err. Where such a root is computed to
// its rounding (p' of the size of sqrt(err |p''|)) the ratio is about 1,
// at a simple root about 1/eps over its condition: 1.2 and 3.2 at the
// double root -1 of x^8 - 37x^6 - 26x^5 + 399x^4 + 500x^3 - 1203x^2 -
// 2394x - 1080, above 1e13 at the simple roots of data/bigroots.txt onto
// which polishing carried a second estimate. Formed as |p'| (|p'| / |p''|):
// the square of p' left the doubles at the root 5.75 of a polynomial of
// degree 258, and inf <= inf said "more than once".
constexpr double MULTIPLE = 1e6;
bool atmultiple(const hornerval &h) {
    const double d = cabsv(h.d);
    return d == 0 || d * (d / cabsv(h.f)) <= MULTIPLE * h.err;
}

// Laguerre's method as laguer polishes, on p(x) / prod_(k=1..nz) (x - z_k),
// the roots z already found divided out implicitly: p and its derivatives
// by Horner's rule on the whole polynomial a[1..n+1] (horner), the
// quotient's by p'/p - sum 1/(x - z_k) and -(p'/p)' - sum 1/(x - z_k)^2, its
// degree n - nz. It stops where p(x) is 0 to rounding, but not at its start
// when that lies within COINCIDE rounding radii of a root found: there p is
// 0 to rounding whatever the quotient is (a start on a found root was taken
// for the root sought, and that root came twice). Such a start, and any x
// on a found root exactly, is first moved off by 2^-26 of its size in a
// direction that turns with the iteration. Where the steps no longer
// shrink, or vanish, it stops only with p below STALLED rounding bounds
// (from a start far off, the steps of the quotient grow and shrink on the
// way, and laguer's test stopped at points that were no roots). Returns 1
// when it stopped normally, 0 after MAXIT iterations or where x or p left
// the doubles.
constexpr int CYCLEBREAK = 10;
constexpr double FRACTION[8] = {0.5, 0.25, 0.75, 0.13, 0.38, 0.62, 0.88, 1.0};
int laguerapart(const cmplx *a, int64_t n, const cmplx *z, int64_t nz, cmplx &x) {
    const int64_t m = n - nz;
    double dxold = cabsv(x);
    for (int iter = 1; iter <= MAXIT; ++iter) {
        const hornerval v = horner(a, n, x);
        if (!std::isfinite(v.err)) return 0;
        const double ax = cabsv(x), radius = coincideradius(v);
        cmplx s1 = czero, s2 = czero;
        bool near = false, onroot = false;
        for (int64_t k = 1; k <= nz && !onroot; ++k) {
            const cmplx dk = csub(x, z[k]);
            near = near || cabsv(dk) <= radius;
            onroot = ceq(dk, czero);
            if (onroot) break;
            const cmplx u = cdiv(one, dk);
            s1 = cadd(s1, u);
            s2 = cadd(s2, cmult(u, u));
        }
        if (onroot || (iter == 1 && near)) {
            const double size = std::fmax(ax, std::numeric_limits<double>::min());
            x = cadd(x, rcmult(std::ldexp(size, -26), cmplx(std::cos(double(iter)), std::sin(double(iter)))));
            continue;
        }
        if (cabsv(v.p) <= v.err) return 1;
        const bool small = cabsv(v.p) <= STALLED * v.err;
        const cmplx gp0 = cdiv(v.d, v.p);
        const cmplx g = csub(gp0, s1);
        const cmplx h = csub(csub(cmult(gp0, gp0), rcmult(2, cdiv(v.f, v.p))), s2);
        const cmplx sq = csqrtTAVO(rcmult(double(m - 1), csub(rcmult(double(m), h), cmult(g, g))));
        cmplx gp = cadd(g, sq);
        const cmplx gm = csub(g, sq);
        if (cabsv(gp) < cabsv(gm)) gp = gm;
        const cmplx dx = ceq(gp, czero) ? rcmult(1 + ax, cmplx(std::cos(double(iter)), std::sin(double(iter))))
                                        : cdiv(cmplx(double(m), 0), gp);
        // every CYCLEBREAK-th step a fraction of it, which breaks a cycle
        // of steps (x between two points, each step undoing the last, at
        // degree 300 and more: data/bigroots.txt, cycle1 and cycle2)
        const cmplx x1 = iter % CYCLEBREAK ? csub(x, dx) : csub(x, rcmult(FRACTION[(iter / CYCLEBREAK) % 8], dx));
        if (ceq(x1, x) && small) return 1;
        if (!std::isfinite(x1.re) || !std::isfinite(x1.im)) return 0;
        x = x1;
        const double cdx = cabsv(dx);
        if (iter > 6 && cdx >= dxold && small) return 1;
        dxold = cdx;
    }
    return 0;
}

}  // namespace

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
        // the power truncated toward 0 as above: one between -1 and 0 is 0
        // (its coefficient was dropped, which left a polynomial of 0)
        const int64_t k = int64_t(std::trunc(hel(m, i, 1))) + 1;
        ad[k] = a[k] = cmplx(hel(m, i, 2), m->cols == 3 ? hel(m, i, 3) : 0.0);
    }
    // The degree is the highest power with a coefficient other than 0: a
    // power listed with 0 has no roots to give (x - 1 listed with (5, 0) gave
    // the root 1 five times), and a polynomial that is 0 throughout has every
    // number for a root.
    while (n > 0 && ceq(a[n + 1], czero)) --n;
    if (m->rows > 0 && n == 0 && ceq(a[1], czero))
        error("ZROOT: every coefficient is 0, so every number is a root");
    // a[k] is the coefficient of x^(k-1)
    const int e = scalevariable(a.get(), 1, n + 1, [](int64_t k) { return k - 1; });
    for (int64_t k = 1; k <= n + 1; ++k) ad[k] = a[k];
    for (int64_t j = n; j >= 1; --j) {
        tavopollflags();
        // Only an estimate: one that did not converge on a deflated
        // polynomial that had lost the roots (from degree 90 on) is polished
        // on the whole polynomial below, or found again there.
        cmplx x = czero;
        if (!laguer(ad.get(), j, x, EPS, false) && !(std::isfinite(x.re) && std::isfinite(x.im))) x = czero;
        if (std::fabs(x.im) <= 2 * EPS * EPS * std::fabs(x.re)) x.im = 0;
        roots[j] = x;
        cmplx b = ad[j + 1];
        for (int64_t k = j; k >= 1; --k) {
            const cmplx t = ad[k];
            ad[k] = b;
            b = cadd(cmult(x, b), t);
        }
    }
    // Polishing on the whole polynomial, from degree 50 on, carried two
    // estimates to one root (one root listed twice and another missing), or
    // stopped where its steps stalled far from any root (the estimates of
    // the first pass, whose deflations had lost the polynomial, lay up to 70
    // times the roots' size away, from degree 90 on beyond 1000 times,
    // where p leaves the doubles). A root polished to a point where p is
    // not 0 to rounding, or onto a root polished before it (within COINCIDE
    // rounding radii) where p has no root more than once (atmultiple), is
    // polished again with the roots before it divided out (laguerapart):
    // from its estimate (from 0, where the first pass starts, for one not
    // finite). Roots polished as they are stand as the first pass and laguer
    // give them.
    for (int64_t j = 1; j <= n; ++j) {
        tavopollflags();
        const cmplx estimate = roots[j];
        bool again = !laguer(a.get(), n, roots[j], EPS, true);
        if (!again) {
            const hornerval h = horner(a.get(), n, roots[j]);
            again = !isroot(h);
            if (!again) {
                const double radius = coincideradius(h);
                for (int64_t k = 1; k < j && !again; ++k) again = cabsv(csub(roots[j], roots[k])) <= radius;
                again = again && !atmultiple(h);
            }
        }
        if (!again) continue;
        roots[j] = std::isfinite(estimate.re) && std::isfinite(estimate.im) ? estimate : czero;
        if (!laguerapart(a.get(), n, roots.get(), j - 1, roots[j])) error("ZROOT: did not converge");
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

namespace {

// Values, bounds and products of the simultaneous iteration are kept as a
// mantissa and a power of 2, m 2^e: where the roots' moduli spread over many
// decades p(x) leaves the doubles (p at 1e148 for the roots 1e-150 ... 1e150,
// about 1e740), and a product of 3000 distances below 1 leaves them at the
// other end (it underflowed to 0, and PROOT of x^3000 - 1 stopped with
// "complex division by zero"). A mantissa is moved back near 1 once its
// size (|re| + |im|) passes 2^+-500 (SMALLVALUE, LARGEVALUE), or once a
// product with it could pass 2^900 (LARGEPRODUCT; a factor beyond 2^+-400,
// SMALLFACTOR and LARGEFACTOR, moves it first), or once a coefficient lies
// HEADROOM binades above it: within that range the arithmetic is that of
// plain doubles, bit for bit, and the powers of 2 change no rounding.
constexpr int HEADROOM = 900;
constexpr double SMALLVALUE = 0x1p-500, LARGEVALUE = 0x1p500;
constexpr double SMALLFACTOR = 0x1p-400, LARGEFACTOR = 0x1p400;
constexpr double LARGEPRODUCT = 0x1p900;

// The binary exponent of the largest of |re|, |im| and b; NOEXPONENT for 0
// (and for a value that is not finite, which no shift mends).
constexpr int NOEXPONENT = -100000;
int topexponent(cmplx m, double b = 0) {
    const double big = std::fmax(std::fmax(std::fabs(m.re), std::fabs(m.im)), b);
    return big > 0 && std::isfinite(big) ? std::ilogb(big) : NOEXPONENT;
}

// m 2^e (with the bound b at the same scale) shifted by k: m 2^-k, e + k.
void shiftscale(cmplx &m, double &b, int64_t &e, int k) {
    m = cmplx(std::ldexp(m.re, -k), std::ldexp(m.im, -k));
    b = std::ldexp(b, -k);
    e += k;
}

// p(z) = v 2^e of a[1..n+1] (highest first) by Horner's rule, with the
// bound *bound 2^e of its rounding error: cpevl's recurrence for the value
// (k = 0, kbd), step for step.
cmplx scaledvalue(int64_t n, const cmplx *a, cmplx z, double *bound, int64_t *e) {
    const double az = cabsv(z), zsize = std::fabs(z.re) + std::fabs(z.im);
    // a value past this, times z, could leave the doubles
    const double climit = zsize > 0 ? LARGEPRODUCT / zsize : HUGE_VAL;
    cmplx c = czero;
    double b = 0;
    int64_t E = 0;
    for (int64_t j = 1; j <= n + 1; ++j) {
        if (std::fabs(c.re) + std::fabs(c.im) + b > climit) {
            const int ck = topexponent(c, b);
            if (ck != NOEXPONENT) shiftscale(c, b, E, ck);
        }
        cmplx cim = a[j];
        if (E != 0) {
            // a coefficient far above the value so far: the value is moved
            // to its scale, where it may vanish beside it
            const int ak = topexponent(cim);
            if (ak != NOEXPONENT && ak - E > HEADROOM) shiftscale(c, b, E, int(ak - E));
            cim = cmplx(std::ldexp(cim.re, int(-E)), std::ldexp(cim.im, int(-E)));
        }
        const cmplx ci = c;
        c = cadd(cim, cmult(z, ci));
        b = j == 1 ? 0 : (1 + 8 * D1) * (D1 * cabsv(cim) + az * (b + (3 * D1 + 4 * D1 * D1) * cabsv(ci)));
        const double csize = std::fabs(c.re) + std::fabs(c.im) + b;
        if (!(csize > SMALLVALUE && csize < LARGEVALUE)) {
            const int k = topexponent(c, b);
            if (k != NOEXPONENT) shiftscale(c, b, E, k);
        }
    }
    *bound = b;
    *e = E;
    return c;
}

// a_1 prod_(j != i) (r_i - r_j) = q 2^e; false when two estimates coincide
// (a factor is exactly 0).
bool scaledproduct(int64_t n, const cmplx *a, const cmplx *r, int64_t i, cmplx *q, int64_t *e) {
    cmplx m = a[1];
    double unused = 0;
    int64_t E = 0;
    for (int64_t j = 1; j <= n; ++j) {
        if (j == i) continue;
        cmplx d = csub(r[i], r[j]);
        int half = 0;
        if (!std::isfinite(d.re) || !std::isfinite(d.im)) {  // the difference of two values near the largest
            d = csub(rcmult(0.5, r[i]), rcmult(0.5, r[j]));
            half = 1;
        }
        const double dsize = std::fabs(d.re) + std::fabs(d.im);
        if (dsize == 0) return false;
        if (!(dsize > SMALLFACTOR && dsize < LARGEFACTOR)) {  // a factor far from 1: m moved near 1 first
            const int mk = topexponent(m);
            if (mk != NOEXPONENT) shiftscale(m, unused, E, mk);
        }
        m = cmult(m, d);
        E += half;
        const double msize = std::fabs(m.re) + std::fabs(m.im);
        if (!(msize > SMALLVALUE && msize < LARGEVALUE)) {
            const int k = topexponent(m);
            if (k != NOEXPONENT) shiftscale(m, unused, E, k);
        }
    }
    *q = m;
    *e = E;
    return true;
}

// The start of CPZERO: the roots' centroid c0 and the circle about it whose
// radius bounds the roots' distances from it (the positive root of the
// auxiliary polynomial of the Taylor coefficients' moduli at c0); t holds
// them. False where they leave the doubles (roots spread over hundreds of
// decades: the Taylor coefficients at 1e149 of the roots 1e-150 ... 1e150
// overflowed, "matherr: overflow error in pow" and "the roots lie beyond the
// range of numbers").
bool centroidstart(int64_t n, const cmplx *a, cmplx *r, cmplx *t) {
    const cmplx c0 = cneg(cdiv(a[2], rcmult(double(n), a[1])));
    cpevl(n, n, a, c0, t, nullptr, false);
    for (int64_t i = 1; i <= n + 1; ++i)
        if (!std::isfinite(t[i].re) || !std::isfinite(t[i].im)) return false;
    // |t_(n+1)| x^n - |t_n| x^(n-1) - ... - |t_1| bounds the distance of the
    // roots from the centroid
    t[n + 1] = cmplx(cabsv(t[n + 1]), 0);
    int64_t imax = n + 2;
    for (int64_t i = 2; i <= n + 1; ++i) {
        t[n + i] = cmplx(-cabsv(t[n + 2 - i]), 0);
        if (t[n + i].re < t[imax].re) imax = n + i;
    }
    const double ratio = -t[imax].re / t[n + 1].re;
    if (!std::isfinite(ratio)) return false;
    double x = powTAVO(ratio, 1.0 / double(imax - (n + 1)));
    // The doubling starts above 0: with coefficients far apart in size (1E308
    // beside 1E-310) the first guess underflows to 0, which doubled stays 0,
    // and the search never ended.
    if (!(x > 0)) x = std::numeric_limits<double>::min();
    do x *= 2;
    while (x < MAXPOSV && auxvalue(&t[n + 1], n, x) < 0);
    if (!(x < MAXPOSV)) return false;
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
        if (!std::isfinite(r[i].re) || !std::isfinite(r[i].im)) return false;
    }
    return true;
}

// Starting values on circles whose radii the upper convex hull of the
// points (k, log2 |coefficient of x^k|) gives, as in D. A. Bini, Numerical
// computation of polynomial zeros by means of Aberth's method, Numer.
// Algorithms 13 (1996): an edge from k1 to k2 of the hull holds k2 - k1 roots
// of moduli near (|c_k1| / |c_k2|)^(1/(k2 - k1)), however far apart the
// edges' radii lie. Taken where the centroid's circle leaves the doubles or
// fails to converge: from it the roots 1e-150 ... 1e150 came in after about
// 1200 sweeps.
void polygonstart(int64_t n, const cmplx *a, cmplx *r) {
    struct point {
        double k, l;
    };
    std::vector<point> hull;
    for (int64_t k = 0; k <= n; ++k) {
        const cmplx c = a[n + 1 - k];
        if (ceq(c, czero)) continue;
        const int sc = topexponent(c);
        const point p{double(k), double(sc) + std::log2(cabsv(cmplx(std::ldexp(c.re, -sc), std::ldexp(c.im, -sc))))};
        while (hull.size() >= 2) {
            const point &p1 = hull[hull.size() - 2], &p2 = hull.back();
            if ((p2.l - p1.l) * (p.k - p1.k) <= (p.l - p1.l) * (p2.k - p1.k)) hull.pop_back();
            else break;
        }
        hull.push_back(p);
    }
    constexpr double TWOPI = 6.283185307179586, OFFSET = 0.7;
    int64_t idx = 1;
    for (size_t h = 1; h < hull.size(); ++h) {
        const double m = hull[h].k - hull[h - 1].k;
        const double u = std::clamp(std::exp2((hull[h - 1].l - hull[h].l) / m), std::numeric_limits<double>::min(),
                                    MAXPOSV / 4);
        for (int64_t i = 0; i < int64_t(m); ++i) {
            const double theta = TWOPI * double(i) / m + TWOPI * hull[h - 1].k / double(n) + OFFSET;
            r[idx++] = rcmult(u, cmplx(std::cos(theta), std::sin(theta)));
        }
    }
}

// The simultaneous correction r_i <- r_i - p(r_i) / (a_1 prod (r_i - r_j))
// from the starting values r, at most 25n sweeps; a root stops once p lies
// within the rounding bound of its evaluation. True when every root has
// stopped. t holds the corrections. Two estimates that coincide exactly are
// moved apart by a step of 2^-26 of their size, at most MAXMOVES times for
// one correction (then the start is given up).
constexpr int MAXMOVES = 8;
bool iterate(int64_t n, const cmplx *a, cmplx *r, cmplx *t) {
    int64_t count = 0;
    for (int64_t sweep = 1; sweep <= 25 * n; ++sweep) {
        tavopollflags();
        for (int64_t i = 1; i <= n; ++i) {
            if (sweep != 1 && ceq(t[i], czero)) continue;
            for (int moves = 0;; ++moves) {
                double bound = 0;
                int64_t pe = 0, qe = 0;
                const cmplx p = scaledvalue(n, a, r[i], &bound, &pe);
                if (std::fabs(p.re) + std::fabs(p.im) <= 2 * bound) {
                    t[i] = czero;
                    ++count;
                    break;
                }
                cmplx q;
                if (!scaledproduct(n, a, r, i, &q, &qe)) {
                    if (moves == MAXMOVES) return false;
                    const double size = std::fmax(cabsv(r[i]), std::numeric_limits<double>::min());
                    r[i] = cadd(r[i], rcmult(std::ldexp(size, -26), cmplx(std::cos(double(i)), std::sin(double(i)))));
                    continue;
                }
                const cmplx w = cdiv(p, q);
                const int64_t k = std::clamp<int64_t>(pe - qe, -4000, 4000);
                t[i] = cmplx(std::ldexp(w.re, int(k)), std::ldexp(w.im, int(k)));
                break;
            }
        }
        for (int64_t i = 1; i <= n; ++i) r[i] = csub(r[i], t[i]);
        if (count == n) return true;
    }
    return false;
}

}  // namespace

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
    const bool centred = centroidstart(n, a, r.get(), t.get());
    if (!centred) polygonstart(n, a, r.get());
    if (iterate(n, a, r.get(), t.get())) return r.release();
    if (centred) {
        polygonstart(n, a, r.get());
        if (iterate(n, a, r.get(), t.get())) return r.release();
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
