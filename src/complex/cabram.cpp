// The Abramowitz functions of a complex argument: the methods of the real
// functions (specfun/hypergeo.cpp) in complex arithmetic, with the principal
// branches of the logarithm and the powers.
//
// Method: F_1, F_2 and F_3 by their series in z and ln z (A and S 27.5)
// below |z| = 15, 10 and 8, the asymptotic expansion beyond, and the upward
// recurrence for higher orders; the coefficients and switches are those of
// the real functions.
//
// Accuracy (mpmath quadrature, 30 digits, |z| <= 12 with |arg z| <= 1.2;
// tests/complex/cabram_test.cpp, CAbram.AgainstQuadrature, over the cabram
// block of tests/specfun/data/series_ref.txt, which holds 5e-8 of the
// modulus): real and imaginary parts within 4.7e-8 of |F_n(z)| when run, the
// worst by the expansion just beyond its switch; below the switches that of
// the real series.
//
// Errors: a value beyond the doubles is MAXPOS with its sign after the
// overflow report; an order that is not an integer from 1 to ABRAMORDERMAX
// abandons the statement ("CABRAM: argument out of range"); the order was
// held in 16 bits, and ABRAM(LIST(1, 0)', 40000) abandoned
// (tests/e2e/specfun/orders40000.do).
#include "complex/cabram.h"

#include <cmath>

#include "complex/cbessarg.h"
#include "complex/cmplx.h"

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/hypergeo.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// Term limits of the series of order 1 and of the expansion.
constexpr int SERIESTERMS = 400;
constexpr int ASYMTERMS = 301;

// The principal logarithm of z != 0.
cmplx clogp(cmplx z) { return cmplx(logTAVO(cabsv(z)), cargTAVO(z)); }

// z^w for real w on the principal branch; 0 for z = 0.
cmplx cpowr(cmplx z, double w) {
    if (ceq(z, czero)) return czero;
    return cexpTAVO(rcmult(w, clogp(z)));
}

}  // namespace

cmplx asym(cmplx z, int n) {
    cmplx v = rcmult(3, cpowr(crdiv(z, 2), 2.0 / 3)), w = rcdiv(1, v);
    double aj = 1, aj1 = abramasym1(n), prev = 1e10;
    cmplx wk = one, sum = czero;
    for (int k = 0; k < ASYMTERMS; ++k) {
        cmplx term = rcmult(aj, wk);
        double t = cabsv(term);
        if (t > prev) break;
        sum = cadd(sum, term);
        if (t < 1e-8 || t < 1e-7 * cabsv(sum)) break;
        prev = t;
        double next = abramasymnext(n, k, aj, aj1);
        aj = aj1;
        aj1 = next;
        wk = cmult(wk, w);
    }
    cmplx f = cmult(cpowr(crdiv(v, 3), n / 2.0), cexpTAVO(cneg(v)));
    return rcmult(std::sqrt(1.0471975511965979), cmult(f, sum));
}

// F_1, F_2 and F_3 by their series in z and ln z (ln z taken as 0 at 0),
// each summed until its term falls below eps of its sum: f[1..3].
static void cabramseries(cmplx z, cmplx f[4]) {
    cmplx l = ceq(z, czero) ? czero : clogp(z);
    abramcoefs coefs;
    cmplx s1 = czero, s2 = czero, s3 = czero, zk = one, zk1 = czero;  // z^k, z^(k-1)
    for (int k = 0; k < SERIESTERMS; ++k) {
        const double *c = coefs.next(k);
        cmplx u = rcadd(c[1], rcmult(c[0], l));
        cmplx t1 = cmult(u, zk);
        cmplx t2 = cmult(rcadd((2 * k - 2.0) * c[0], rcmult(k * (k - 2.0), u)), zk1);
        cmplx t3 = cmult(rcadd(-c[0], rcmult(2.0 - k, u)), zk);
        s1 = cadd(s1, t1);
        s2 = cadd(s2, t2);
        s3 = cadd(s3, t3);
        if (k > 2 && cabsv(t1) <= MACHEPS * cabsv(s1) && cabsv(t2) <= MACHEPS * cabsv(s2) &&
            cabsv(t3) <= MACHEPS * cabsv(s3))
            break;
        zk1 = zk;
        zk = cmult(zk, z);
    }
    f[1] = rcmult(0.5, s1);
    f[2] = rcmult(0.25, s2);
    f[3] = rcmult(0.25, s3);
}

cmplx cabram(cmplx z, double x) {
    if (x < 1 || x > ABRAMORDERMAX || x != std::trunc(x)) valerr("CABRAM");
    int m = int(x);
    double az = cabsv(z);
    // the orders wanted of F_1, F_2, F_3: m alone, or all three for the
    // recurrence
    int lo = m <= 3 ? m : 1, hi = m <= 3 ? m : 3;
    cmplx f[4] = {czero, czero, czero, czero};
    if (az < ABRAMASYM[lo] || az < ABRAMASYM[hi]) cabramseries(z, f);
    for (int k = lo; k <= hi; ++k)
        if (az >= ABRAMASYM[k]) f[k] = asym(z, k);
    if (m <= 3) return f[lo];
    // F_(k-3), F_(k-2), F_(k-1) under a common binary scale 2^e: F_n grows
    // as (n/2)!, beyond the doubles from about n = 350, where an infinite
    // part times a zero part gave a 0/0 repaired to 0 (ABRAM(LIST(1, 0)',
    // 400); tests/complex/overflow_test.cpp)
    cmplx g[3] = {f[1], f[2], f[3]};
    int64_t e = 0;
    for (int k = 4; k <= m; ++k) {
        if (k % 4096 == 0) tavopollflags();
        crescale(g, 3, &e);
        cmplx fk = rcmult(0.5, cadd(rcmult(k - 1, g[1]), cmult(z, g[0])));
        g[0] = g[1];
        g[1] = g[2];
        g[2] = fk;
    }
    return cunscale(cscaledof(g[2], e));
}

}  // namespace tavo
