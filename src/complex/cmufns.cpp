// Library routines of complex arithmetic that no built-in reaches.
//
// ccubic: Cardano's formula with the cube roots of both halves taken on every
// pair of branches; the pair whose first root leaves the smallest residual
// wins. cubic sorts the roots of a real cubic into real ones and a conjugate
// pair. The functions over M and U are the single formulas of Abramowitz and
// Stegun 13.6.19 (Laguerre), 13.6.17 and 13.6.18 (Hermite, weight
// e^(-x^2/2)), 13.6.20 (Toronto), 13.6.21 (Cunningham), 13.6.23 (Bateman)
// and the Charlier form of Poisson-Charlier polynomials; they are as
// accurate as M and U (kummer.cpp). agm iterates the arithmetic and
// geometric means with the right square root (at most 64 times; it converges
// quadratically) and the
// elliptic integrals follow from it: K = pi/(2 agm(1, k')), E = K (1 - sum/2)
// (A and S 17.6), good to about 1e-10 for |k| < 1.
//
// Errors: "INVP" (a discriminant that is not real in cubic), "CHARLIER" and
// "HERMITE" (an order that is not an integer >= 0), "CCE1" (k = pi/2, where
// the first caller stopped, and k = +-1), and those of M, U and Gamma.
#include "complex/cmufns.h"

#include <cmath>

#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "complex/kummer.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/gamma.h"

namespace tavo {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double ORDERTOL = 1e-5;  // an order this near an integer is one

// A cube root of z (the principal one).
cmplx ccbrt(cmplx z) {
    const double r = cabsv(z);
    if (r == 0) return czero;
    const double m = std::cbrt(r), t = cargTAVO(z) / 3;
    return cmplx(m * std::cos(t), m * std::sin(t));
}

// The order n rounded, refused with label when it is not within ORDERTOL of
// an integer >= 0.
int wholeorder(double n, const char *label) {
    const double m = std::floor(n + 0.5);
    if (std::fabs(n - m) > ORDERTOL || m < 0 || m > 32767) valerr(label);
    return int(m);
}

}  // namespace

int ccubic(cmplx a, cmplx b, cmplx c, cmplx *x1, cmplx *x2, cmplx *x3, cmplx *d) {
    constexpr double THIRD = 0.3333333333333333, TWO27 = 0.07407407407407407;
    const cmplx e = cmplx(-0.5, sqrtTAVO(3) * 0.5), ebar = conjg(e);
    const cmplx s = rcmult(THIRD, a);
    const cmplx p = rcmult(THIRD * THIRD, csub(rcmult(3, b), cmult(a, a)));
    const cmplx q = cadd(csub(rcmult(TWO27, cmult(cmult(a, a), a)), rcmult(THIRD, cmult(a, b))), c);
    *d = cadd(cmult(q, q), rcmult(4, cmult(cmult(p, p), p)));
    const cmplx t = csqrtTAVO(*d);
    const cmplx bige = cabsv(p) == 0 ? czero : rcmult(0.5, csub(t, q));
    const cmplx bigf = csub(cneg(q), bige);
    const cmplx u0 = ccbrt(bige), v0 = ccbrt(bigf);
    double best = 1e37;
    cmplx b1 = czero, b2 = czero, b3 = czero;
    cmplx u = u0;
    for (int i = 0; i < 3; ++i) {
        cmplx v = v0;
        for (int j = 0; j < 3; ++j) {
            *x1 = csub(cadd(u, v), s);
            *x2 = csub(cadd(cmult(u, e), cmult(v, ebar)), s);
            *x3 = csub(cadd(cmult(u, ebar), cmult(v, e)), s);
            const double r = cabsv(cadd(cmult(cadd(cmult(cadd(*x1, a), *x1), b), *x1), c));
            if (r < 1e-8) return 0;
            if (r < best) {
                best = r;
                b1 = *x1;
                b2 = *x2;
                b3 = *x3;
            }
            v = cmult(v, e);
        }
        u = cmult(u, e);
    }
    *x1 = b1;
    *x2 = b2;
    *x3 = b3;
    return best > 1e-8 ? 1 : 0;
}

int cubic(double a, double b, double c, double *r1, double *r2, double *r3) {
    cmplx x1, x2, x3, d;
    ccubic(cmplx(a, 0), cmplx(b, 0), cmplx(c, 0), &x1, &x2, &x3, &d);
    if (std::fabs(d.im) > 1e-8) valerr("INVP");
    if (d.re <= 0) {
        *r1 = x1.re;
        *r2 = x2.re;
        *r3 = x3.re;
        return 0;
    }
    const cmplx *real = &x3, *pair = &x2;
    if (std::fabs(x1.im) < 1e-8) {
        real = &x1;
    } else if (std::fabs(x2.im) < 1e-8) {
        real = &x2;
        pair = &x1;
    }
    *r1 = real->re;
    *r2 = pair->re;
    *r3 = pair->im;
    return 1;
}

cmplx bateman(cmplx x, cmplx nu) {
    const cmplx h = rcmult(0.5, nu);
    const cmplx u = cdiv(cchu(h, czero, rcmult(2, x)), cexpTAVO(x));
    return cdiv(u, cgamma(rcadd(1, h)));
}

cmplx cunningham(cmplx x, cmplx n, cmplx m) {
    const cmplx alpha = csub(rcmult(0.5, m), n);
    const cmplx ex = cneg(csub(x, rcmult(PI, cmult(plusi, alpha))));
    return cdiv(cmult(cexpTAVO(ex), cchu(alpha, rcadd(1, m), x)), cgamma(csub(one, alpha)));
}

cmplx charlier(cmplx x, double n, cmplx a) {
    const int m = wholeorder(n, "CHARLIER");
    const cmplx alpha = rcadd(1 - m, a);
    const cmplx f = rcmult(1 / sqrtTAVO(gammaTAVO(m + 1.0)), cpowTAVO(x, cmplx(-m / 2.0, 0)));
    return cmult(f, cmult(cpochhammer(alpha, m), cchm(cmplx(-m, 0), alpha, x, -1)));
}

cmplx torontof(cmplx r, cmplx m, cmplx n) {
    const cmplx p = rcmult(0.5, rcadd(1, m));
    const cmplx r2 = cmult(r, r);
    const cmplx s = rcadd(1, csub(rcmult(2, n), m));
    const cmplx f = cmult(cpowTAVO(r, s), cexpTAVO(cneg(r2)));
    return cmult(f, cdiv(cmult(cgamma(p), cchm(p, rcadd(1, n), r2, 50)), cgamma(rcadd(1, n))));
}

cmplx claguerre(cmplx x, double n, cmplx a) {
    const double m = std::floor(n + 0.5);
    const cmplx a1 = rcadd(1, a);
    // (a + 1)_m first: its count was clamped to 16 bits (an order beyond
    // 32767 took that many factors); cpoch refuses one beyond its bound
    const cmplx p = cpoch(a1, m);
    const cmplx mm = cdiv(cchm(cmplx(-m, 0), a1, x, -1), cgamma(cmplx(m + 1, 0)));
    return cmult(p, mm);
}

cmplx chermite(cmplx x, double n) {
    const int m = wholeorder(n, "HERMITE");
    const int k = m / 2;
    const double f = ourintpow(-0.5, k) * gammaTAVO(m + 1.0) / gammaTAVO(k + 1.0);
    const cmplx h = rcmult(0.5, cmult(x, x));
    if (m % 2 == 0) return rcmult(f, cchm(cmplx(-k, 0), cmplx(0.5, 0), h, -1));
    // He_(2k+1)(x) = (-1/2)^k (2k+1)!/k! x M(-k, 3/2, x^2/2)
    return rcmult(f, cmult(x, cchm(cmplx(-k, 0), cmplx(1.5, 0), h, -1)));
}

cmplx agm(cmplx a, cmplx b, cmplx c, cmplx *sum) {
    *sum = cmult(c, c);
    double w = 2;
    for (int i = 0; i < 64; ++i) {
        const cmplx d = rcmult(0.5, csub(a, b));
        const cmplx an = rcmult(0.5, cadd(a, b));
        // the right root: the nearer to the new a (either root leaves some
        // moduli converging to the wrong mean off the positive reals)
        b = csqrtTAVO(cmult(a, b));
        if (cabsv(csub(an, b)) > cabsv(cadd(an, b))) b = cneg(b);
        a = an;
        if (cabsv(d) < 1e-10) break;
        *sum = cadd(*sum, rcmult(w, cmult(d, d)));
        w *= 2;
    }
    return a;
}

namespace {

cmplx ellipk(cmplx k, cmplx *sum) {
    if (cabsv(rcadd(-1.5707963267948966, k)) < 1e-14) valerr("CCE1");
    const cmplx k2 = csub(one, cmult(k, k));
    if (k2.re == 0 && k2.im == 0) valerr("CCE1");
    // k' the principal root (the root in the upper half-plane takes 1 - k^2
    // below the real axis onto the other sheet)
    const cmplx kp = csqrtTAVO(k2);
    const cmplx g = agm(one, k2.im < 0 ? cneg(kp) : kp, k, sum);
    return rcdiv(PI, rcmult(2, g));
}

}  // namespace

cmplx cce1(cmplx k) {
    cmplx sum;
    return ellipk(k, &sum);
}

cmplx cce2(cmplx k) {
    cmplx sum;
    const cmplx kk = ellipk(k, &sum);
    return cmult(kk, csub(one, rcmult(0.5, sum)));
}

}  // namespace tavo
