// Kummer's function M(a, b, z) and Tricomi's function U(a, b, z) of complex
// parameters and argument, and their derivatives in z.
//
// Methods (Abramowitz and Stegun, chapter 13): M by its power series for
// |z| <= 20 (and for any z when a is a non-positive integer, where it ends),
// by Kummer's transformation M(a, b, z) = e^z M(b - a, b, -z) for Re z < 0,
// and by the asymptotic expansion 13.5.1 beyond |z| = 20, with the factor
// e^(i pi a) for Im z >= 0 and e^(-i pi a) below, unless its smallest terms
// leave a larger error than the rounding of the series; a non-positive integral b
// with the default limit gives the regularised limit M/Gamma(b) (13.3.7).
// U: 1 for a = 0; for real a, b and z > 0 the real function (pochchu.cpp);
// otherwise the asymptotic expansion 13.5.2 beyond |z| = 8 unless its
// smallest term is larger than the rounding of the convergent forms (which
// lose about e^|z| |z|^(2 Re a - Re b) units to cancellation); a
// non-positive integral a by the terminating polynomial
// (-1)^n (b)_n M(-n, b, z); a non-positive integral b by Kummer's relation
// U(a, b, z) = z^(1-b) U(1 + a - b, 2 - b, z); a positive integral b by the
// logarithmic series 13.1.6; any other b by 13.1.3 through two M. Poles of
// Gamma that only make a term vanish are taken through the reciprocal gamma
// function (M(2, 2, 25) = e^25, U(1.5, 2.5, 3) = 3^-1.5).
//
// Accuracy (mpmath hyp1f1 and hyperu at 30 digits, tests/complex/data,
// parameters with |a|, |b| <= 4): M within 2e-8 of |M| (the worst near
// |z| = 20 off the real axis, where the series cancels; the expansion is
// taken beyond only while its smallest term is below the series' rounding); U within 1e-8 of |U| for |z| <= 8 and 1e-4 beyond
// (the expansion stops short of the rounding for |z| up to about 25 when a
// or 1 + a - b is not small: 8e-5 at U(1.2, -1, 4.45 - 19.4i)).
// Larger parameters lose accuracy in every form; nothing reports it.
//
// Whittaker's functions and their derivatives are single formulas over M and U
// (A and S 13.1.32, 13.1.33, 13.4.32, 13.4.33) with their accuracy.
//
// Errors: a pole of Gamma that a value needs ("CGAMMA", from cgamma); b = 0
// in CHMDER ("CHMDER"); U at z = 0 with Re b >= 1 ("CHU"). Warnings: "C1F1"
// when the series of M meets b + k = 0 or runs to 1000 terms.
#include "complex/kummer.h"

#include <algorithm>
#include <cmath>

#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "core/output.h"
#include "specfun/pochchu.h"
#include "specfun/gamma.h"

namespace tavo {

namespace {

constexpr double INTTOL = 1e-7;       // a parameter this near an integer is one; |z| below it is 0
constexpr double RELTOL = 1e-15;      // every sum stops after a term below RELTOL |sum|
constexpr int16_t MTERMS = 1000;      // the default term limit of the series of M
constexpr double MSERIES = 20;        // M by its power series up to this |z| ...
constexpr double MNEVERASYM = 8;      // ... and never by its expansion below this one
constexpr int16_t UTERMS = 100;       // every sum of U
constexpr double UASYM = 8;           // U by its asymptotic expansion beyond this |z| ...
constexpr double UASYMALWAYS = 20;    // ... and always beyond this one
constexpr double PI = 3.141592653589793;

// The nearest integer to p when p lies within INTTOL of one that is <= 0.
bool nonposint(cmplx p, double *n = nullptr) {
    if (std::fabs(p.im) >= INTTOL) return false;
    const double m = std::round(p.re);
    if (m > 0 || std::fabs(m - p.re) >= INTTOL) return false;
    if (n) *n = m;
    return true;
}

// |z|^2, for the stopping tests of the sums (no square root per term).
inline double norm2(cmplx z) { return z.re * z.re + z.im * z.im; }
// The product of the sums' inner loops, inline (cmult's rounding, each
// product by itself).
inline cmplx mul(cmplx z, cmplx w) {
    const double rr = z.re * w.re, ii = z.im * w.im, ri = z.re * w.im, ir = z.im * w.re;
    return cmplx(rr - ii, ri + ir);
}

// (p + k)(q + k)/(k + 1) v, or with divide (p + k)/((q + k)(k + 1)) v: the
// ratio of consecutive terms of the sums.
inline cmplx termratio(cmplx p, cmplx q, int k, cmplx v, bool divide) {
    const cmplx pk = rcadd(k, p), qk = rcadd(k, q);
    cmplx r;
    if (divide) {
        const double d = 1 / (norm2(qk) * (k + 1));
        r = cmplx((pk.re * qk.re + pk.im * qk.im) * d, (pk.im * qk.re - pk.re * qk.im) * d);
    } else {
        r = rcmult(1.0 / (k + 1), mul(pk, qk));
    }
    return mul(r, v);
}

// Sum from 1 of (p)_k (q)_k / k! v^k, at most limit terms after the first: it
// stops after a term below RELTOL |sum|, and before a term whose modulus is
// not below the previous one (an asymptotic series is best cut at its
// smallest term). *smallest gets the last term's modulus relative to the sum.
cmplx asymsum(cmplx p, cmplx q, cmplx v, int limit, double *smallest = nullptr) {
    cmplx sum = one, term = one;
    double prev = 1e60, last = 1;
    for (int k = 0; k < limit; ++k) {
        const cmplx next = mul(term, termratio(p, q, k, v, false));
        const double t = norm2(next);
        if (t >= prev) break;
        term = next;
        sum = cadd(sum, term);
        last = t;
        if (t < RELTOL * RELTOL * norm2(sum)) break;
        prev = t;
    }
    if (smallest) *smallest = std::sqrt(last / norm2(sum));
    return sum;
}

// z^w on the principal branch with z = 0 allowed only through cpowTAVO's warning.
cmplx cpw(cmplx z, double w) { return cpowTAVO(z, cmplx(w, 0)); }

// The power series of M, at most limit terms after the leading 1. warn: the
// "C1F1" warning when the limit 1000 runs out. *err gets the rounding of the
// sum relative to it (the largest term's modulus times 1e-16 over the sum's),
// or 1 when it did not converge.
cmplx mseries(cmplx a, cmplx b, cmplx z, int limit, bool warn, double *err = nullptr) {
    cmplx sum = one, term = one;
    double big = 1;
    for (int k = 0; k < limit; ++k) {
        const cmplx bk = rcadd(k, b);
        if (bk.re == 0 && bk.im == 0) {
            valwarn("C1F1");
            if (err) *err = 1;
            return sum;
        }
        term = mul(term, termratio(a, b, k, z, true));
        sum = cadd(sum, term);
        const double t = norm2(term), s2 = norm2(sum);
        if (t > big) big = t;
        if (t <= RELTOL * RELTOL * s2) {
            if (err) *err = 1e-16 * std::sqrt(big / s2);
            return sum;
        }
    }
    if (warn && limit == MTERMS) warning("C1F1");
    if (err) *err = 1;
    return sum;
}

}  // namespace

cmplx cpochhammer(cmplx z, int16_t n) {
    if (n == 0) return one;
    cmplx p = z;
    for (int16_t k = 1; k < n; ++k) p = cmult(rcadd(k, z), p);
    return p;
}

cmplx cpoch(cmplx z, double x) {
    const double n = std::trunc(x);
    return cpochhammer(z, n > 32767 ? int16_t(32767) : n < -32768 ? int16_t(-32768) : int16_t(n));
}

cmplx cgammarows(cmplx z) {
    // the last four arguments and values: the rows of one call mostly share
    // their parameters (a memo of values, not state that changes a result)
    static cmplx arg[4] = {cmplx(NAN, 0), cmplx(NAN, 0), cmplx(NAN, 0), cmplx(NAN, 0)}, val[4];
    static int next = 0;
    for (int k = 0; k < 4; ++k)
        if (ceq(arg[k], z)) return val[k];
    const cmplx v = cgamma(z);
    arg[next] = z;
    val[next] = v;
    next = (next + 1) % 4;
    return v;
}

cmplx crgamma(cmplx z) {
    if (z.re < INTTOL) {
        const double n = std::trunc(z.re - 0.5);
        if (cabsv(cmplx(z.re - n, z.im)) < INTTOL) return czero;
    }
    return cdiv(one, cgammarows(z));
}

namespace {

// M by the expansion 13.5.1, with the factor e^(sigma i pi a), sigma = +1 on
// and above the real axis (the positive imaginary axis needs it: J of a real
// argument); *err gets its smallest terms relative to the value.
cmplx masym(cmplx a, cmplx b, cmplx z, int limit, double *err) {
    double small1, small2;
    const cmplx s1 = asymsum(csub(b, a), rcadd(1, cneg(a)), cdiv(one, z), limit, &small1);
    const cmplx s2 = asymsum(a, rcadd(1, csub(a, b)), cdiv(mone, z), limit, &small2);
    // e^z z^(a-b) and e^(sigma i pi a) z^-a each as one exponential; b - a = a
    // (J and I) needs one gamma function
    const double sigma = z.im >= 0 ? 1 : -1;
    const cmplx lz = clog(z), ra = crgamma(a), ba = csub(b, a);
    const cmplx rba = ceq(ba, a) ? ra : crgamma(ba);
    const cmplx t1 = cmult(cexpTAVO(cadd(z, cmult(csub(a, b), lz))), cmult(s1, ra));
    const cmplx t2 = cmult(cexpTAVO(csub(cmult(plusi, rcmult(sigma * PI, a)), cmult(a, lz))), cmult(s2, rba));
    const cmplx sum = cadd(t1, t2);
    const double m = cabsv(sum);
    *err = (cabsv(t1) * small1 + cabsv(t2) * small2) / (m > 0 ? m : 1);
    return cmult(cgammarows(b), sum);
}

}  // namespace

cmplx cchm(cmplx a, cmplx b, cmplx z, int16_t limit) {
    const bool deflimit = limit == -1;
    if (limit < 0) limit = MTERMS;
    if (limit == 0) return czero;
    if (cabsv(z) < INTTOL) return one;
    if (z.re < 0) return cmult(cexpTAVO(z), cchm(csub(b, a), b, cneg(z), -1));
    const bool fa = nonposint(a);
    double nb;
    if (nonposint(b, &nb) && deflimit) {
        // M(a, -n, z)/Gamma(-n) = (a)_(n+1) z^(n+1) M(a + n + 1, n + 2, z)/(n + 1)!
        const double n1 = 1 - nb;
        const cmplx m = cchm(rcadd(n1, a), cmplx(1 + n1, 0), z, MTERMS);
        return cdiv(cmult(cpoch(a, n1), cmult(cpw(z, n1), m)), cmplx(gammaTAVO(n1 + 1), 0));
    }
    const double r = cabsv(z);
    if (fa) return mseries(a, b, z, limit, true);
    // each form where it is the more accurate: the series while it does not
    // cancel (about e^(|z| - Re z) of its digits), the expansion while its
    // smallest terms are below that
    if (r <= MSERIES) {
        double serr;
        const cmplx v = mseries(a, b, z, limit, true, &serr);
        if (serr <= 1e-13 || r < MNEVERASYM || !deflimit) return v;
        double aerr;
        const cmplx w = masym(a, b, z, limit, &aerr);
        return aerr < serr ? w : v;
    }
    double aerr;
    const cmplx w = masym(a, b, z, limit, &aerr);
    if (aerr > 1e-13 && deflimit && 1e-16 * std::exp(std::min(r - z.re, 700.0)) < aerr) {
        double serr;
        const cmplx v = mseries(a, b, z, limit, false, &serr);
        if (serr < aerr) return v;
    }
    return w;
}

cmplx cchmder(cmplx a, cmplx b, cmplx z) {
    if (b.re == 0 && b.im == 0) valerr("CHMDER");
    return cmult(cdiv(a, b), cchm(rcadd(1, a), rcadd(1, b), z, -1));
}

namespace {

// U(-n, b, z) = sum_k C(n, k) (-1)^(n-k) (b + k)_(n-k) z^k, a polynomial for
// every b (the general forms meet 0 times a pole there).
cmplx upoly(double n, cmplx b, cmplx z) {
    const int nn = int(-n);
    cmplx sum = czero, zk = one;
    double binom = 1;
    for (int k = 0; k <= nn; ++k) {
        const cmplx t = rcmult(((nn - k) % 2 ? -binom : binom), cmult(cpochhammer(rcadd(k, b), int16_t(nn - k)), zk));
        sum = cadd(sum, t);
        binom = binom * (nn - k) / (k + 1);
        zk = cmult(zk, z);
    }
    return sum;
}

// U for a positive integral b = N by 13.1.6.
cmplx ulog(cmplx a, int N, cmplx z) {
    const cmplx b = cmplx(N, 0);
    const cmplx t = csub(rcadd(1, a), b);
    if (cabsv(t) < INTTOL) return cmult(cpw(z, 1 - N), cchu(t, cmplx(2 - N, 0), z));
    cmplx f = czero;
    if (N >= 2) {
        // (N - 2)!/Gamma(a) z^(1-N) times the first N - 1 terms of M(1 + a - N, 2 - N, z)
        const cmplx p0 = rcadd(1 - N, a);
        cmplx p = one, term = one;
        for (int r = 0; r < N - 2; ++r) {
            term = cmult(rcmult(1.0 / ((2 - N + r) * (r + 1.0)), cmult(rcadd(r, p0), term)), z);
            p = cadd(p, term);
        }
        f = cmult(rcmult(gammaTAVO(N - 1), crgamma(a)), cdiv(p, cpw(z, N - 1)));
    }
    const cmplx coef = rcmult((N % 2 ? -1.0 : 1.0) / gammaTAVO(N), crgamma(rcadd(1 - N, a)));
    if (coef.re == 0 && coef.im == 0) return f;
    // psi(1 + r) = -gamma + H_r and psi(N + r) = -gamma + H_(N+r-1) by their
    // harmonic sums, psi(a + r) by psi(a + r - 1) + 1/(a + r - 1)
    constexpr double EULER = 0.5772156649015329;
    double hr = 0, hn = 0;
    for (int k = 1; k < N; ++k) hn += 1.0 / k;
    cmplx psia = cpsi(a);
    cmplx s = rcadd(2 * EULER - hn, psia);
    cmplx term = one;
    for (int r = 1; r <= UTERMS; ++r) {
        term = cmult(rcmult(1.0 / r, cmult(cdiv(rcadd(r - 1, a), cmplx(N + r - 1, 0)), term)), z);
        psia = cadd(psia, cdiv(one, rcadd(r - 1, a)));
        hr += 1.0 / r;
        hn += 1.0 / (N + r - 1);
        const cmplx d = cmult(term, rcadd(2 * EULER - hr - hn, psia));
        s = cadd(s, d);
        if (cabsv(d) < RELTOL * cabsv(s)) break;
    }
    const cmplx l = cadd(cmult(clog(z), cchm(a, b, z, -1)), s);
    return cadd(f, cmult(coef, l));
}

}  // namespace

cmplx cchu(cmplx a, cmplx b, cmplx z) {
    if (cabsv(a) < INTTOL) return one;
    // real parameters on the positive axis: the real function, more accurate
    // beyond |z| = 8 than the forms below
    if (a.im == 0 && b.im == 0 && z.im == 0 && z.re > 0) return cmplx(chu(a.re, b.re, z.re), 0);
    const double r = cabsv(z);
    if (r == 0) {
        if (b.re >= 1) valerr("CHU");
        return cmult(cgamma(csub(one, b)), crgamma(csub(rcadd(1, a), b)));
    }
    if (r > UASYM) {
        double smallest;
        const cmplx s = asymsum(a, csub(rcadd(1, a), b), cdiv(mone, z), UTERMS, &smallest);
        const cmplx v = cdiv(s, cpowTAVO(z, a));
        // the convergent forms subtract terms about e^(Re z) |z|^(2 Re a - Re b) times larger than U
        const double cancel = 1e-16 * std::exp(std::min(r, 700.0)) * std::pow(r, 2 * a.re - b.re);
        if (r > UASYMALWAYS || smallest <= 1e-13 || smallest <= cancel) return v;
    }
    double n;
    if (nonposint(a, &n)) return upoly(n, b, z);
    const double N = std::round(b.re);
    if (std::fabs(b.im) < INTTOL && std::fabs(b.re - N) < INTTOL && std::fabs(N) < 32768) {
        if (N <= 0) return cmult(cpw(z, 1 - N), cchu(rcadd(1 - N, a), cmplx(2 - N, 0), z));
        return ulog(a, int(N), z);
    }
    // 13.1.3
    const cmplx a1b = csub(rcadd(1, a), b), b2 = csub(cmplx(2, 0), b);
    const cmplx m1 = cmult(cchm(a, b, z, -1), cmult(crgamma(b), crgamma(a1b)));
    const cmplx m2 = cmult(cmult(cpowTAVO(z, csub(one, b)), cchm(a1b, b2, z, -1)), cmult(crgamma(a), crgamma(b2)));
    return cmult(cdiv(cmplx(PI, 0), csinTAVO(rcmult(PI, b))), csub(m1, m2));
}

cmplx cchuder(cmplx a, cmplx b, cmplx z) { return cneg(cmult(a, cchu(rcadd(1, a), rcadd(1, b), z))); }

namespace {

// e^(-z/2) z^(1/2 + mu) times c, the confluent function's value.
cmplx whitfactor(cmplx mu, cmplx z, cmplx c) {
    return cmult(cexpTAVO(rcmult(-0.5, z)), cmult(c, cpowTAVO(z, rcadd(0.5, mu))));
}

}  // namespace

cmplx Mwhit(cmplx kappa, cmplx mu, cmplx z) {
    const cmplx a = csub(rcadd(0.5, mu), kappa), b = rcadd(1, rcmult(2, mu));
    return whitfactor(mu, z, cchm(a, b, z, -1));
}

cmplx Wwhit(cmplx kappa, cmplx mu, cmplx z) {
    const cmplx a = csub(rcadd(0.5, mu), kappa), b = rcadd(1, rcmult(2, mu));
    return whitfactor(mu, z, cchu(a, b, z));
}

cmplx Mwhitder(cmplx kappa, cmplx mu, cmplx z) {
    const cmplx f = csub(rcmult(0.5, z), kappa), g = rcadd(0.5, cadd(mu, kappa));
    const cmplx rz = cdiv(one, z);
    return cmult(rz, cadd(cmult(f, Mwhit(kappa, mu, z)), cmult(g, Mwhit(rcadd(1, kappa), mu, z))));
}

cmplx Wwhitder(cmplx kappa, cmplx mu, cmplx z) {
    const cmplx f = csub(rcmult(0.5, z), kappa);
    const cmplx rz = cdiv(one, z);
    return cmult(rz, csub(cmult(f, Wwhit(kappa, mu, z)), Wwhit(rcadd(1, kappa), mu, z)));
}

}  // namespace tavo
