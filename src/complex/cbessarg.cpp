// J, Y and K of a complex argument: K of a real order by Temme's series and
// backward recurrence with the continuation to Re z < 0; J and Y by the
// complex-order and integer-order routes.
//
// Method. K_nu(z) is reduced to an order r in (-1/2, 1/2] and carried up by
// K_(r+1) = K_(r-1) + (2r/z) K_r. For |z| <= 1 Temme's series (ckm) sums
// K_r and K_(r+1) from 1/Gamma(1 + r) - 1 (gam1), which keeps full accuracy
// as r -> 0; for |z| > 1 and Re z >= 0 Temme's backward recurrence (ckml)
// normalises a Miller sequence by its sum. Re z < 0 with |z| > 1 is computed
// at w = -z (or -conj z, so that Re w > 0, Im w <= 0) and continued by
// K_a(w e^(i pi)) = e^(-i pi a) K_a(w) - i pi I_a(w), conjugated below the
// axis. Half-odd orders use the closed form K_(1/2)(z) = sqrt(pi/(2z)) e^-z.
// gam1 is the rational approximation of ACM TOMS 708 (Didonato and Morris,
// 1992), whose coefficient table tests/complex/data/mkcbessarg.py checks.
// Sources: N. M. Temme, J. Comput. Phys. 19 (1975) 324-337 and 21 (1976)
// 343-350 (the series and the recurrence); DLMF 10.34.2 (the continuation).
// Accuracy: measured against mpmath at 30 digits over |z| in [0.05, 40] on
// every quadrant and orders in [-3.7, 3.7]: K within 1e-13 of its modulus
// (tests/complex/cbessarg_test.cpp, data/cbessarg_ref.txt); it serves
// BESSK's real orders beyond 3 (the sweep of tests/complex/cbsslj_test.cpp,
// BesskOverThePlane); gam1 within 2.2e-15 relative on
// [-0.5, 1.5]. J is cbsslj.cpp's, Y cbess's. The recurrence in the order
// and e^-z carry a binary exponent of their own (cbsslkscaled), so that a
// K beyond the doubles is MAXPOS after the overflow report.
// Errors: none of their own; 1/0 in crec gives infinities, and cbsslj and
// cbssly report as Jbessel and Ybessel do (an order beyond 10000 warns
// "BESSY" and gives 0: Cbessarg.YPastTheOrderBound).
#include "complex/cbessarg.h"

#include <algorithm>
#include <cmath>

#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/celem.h"
#include "core/exitsig.h"
#include "complex/cmplx.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double PILO = 1.2246467991473532e-16;  // pi - PI, for the products formed in double-double
// sqrt(pi/2) to the double (1.25331413731559, 7.2e-14 above it, put that
// error into every K of Temme's recurrence and every Hankel function from it)
constexpr double SQRTPIO2 = 1.2533141373155003;
constexpr double SQRTPIH = 0.886226925452758;    // sqrt(pi)/2
constexpr int KMTERMS = 50;                      // the most terms of Temme's series
// The fewest steps of Temme's backward recurrence: its estimate of the count
// falls to 1 beyond |z| of about 1000, and one step keeps the first term of
// Hankel's expansion alone, 1/(8|z|) off (HANKEL1(1E4, 0) was 1.2e-5 off;
// each step more adds a term).
constexpr int KMLSTEPS = 16;

// The relative tolerance of ckm and ckml.
double kepsilon() { return std::max(MACHEPS, 5e-15); }

// nu pi with the rounding of the product and of pi carried.
double nupi(double nu) { return std::fma(nu, PI, nu * PILO); }

// The larger modulus of the two parts: the scale of the stopping tests.
double maxpart(cmplx z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }

}  // namespace

double gam1(double a) {
    static constexpr double p[] = {0.577215664901533,   -0.409078193005776, -0.230975380857675,
                                   0.0597275330452234,  0.0076696818164949, -0.00514889771323592,
                                   0.000589597428611429};
    static constexpr double q[] = {1.0, 0.427569613095214, 0.158451672430138, 0.0261132021441447,
                                   0.00423244297896961};
    static constexpr double r[] = {-0.422784335098468, -0.771330383816272,  -0.244757765222226,
                                   0.118378989872749,  0.000930357293360349, -0.0118290993445146,
                                   0.00223047661158249, 0.000266505979058923, -0.000132674909766242};
    static constexpr double s1 = 0.273076135303957, s2 = 0.0559398236957378;
    const double d = a - 0.5;
    const double t = d > 0 ? d - 0.5 : a;
    if (t < 0) {
        double top = r[8];
        for (int i = 7; i >= 0; i--) top = top * t + r[i];
        const double w = top / ((s2 * t + s1) * t + 1);
        return d > 0 ? t * w / a : a * ((w + 0.5) + 0.5);
    }
    if (t == 0) return 0;
    double top = p[6];
    for (int i = 5; i >= 0; i--) top = top * t + p[i];
    const double bot = (((q[4] * t + q[3]) * t + q[2]) * t + q[1]) * t + 1;
    const double w = top / bot;
    return d > 0 ? (t / a) * ((w - 0.5) - 0.5) : a * w;
}

double sin0(double x) {
    static constexpr double p[] = {1.5707963267949,      -0.645964097506244,  0.0796926262460396,
                                   -0.00468175413228242, 0.000160441150291651, -3.59864175444606e-06,
                                   5.63372101191893e-08};
    const double x2 = x * x;
    double s = p[6];
    for (int i = 5; i >= 0; i--) s = s * x2 + p[i];
    return x * s;
}

double cos0(double x) {
    static constexpr double q[] = {1, -1.23370055013615, 0.253669507899753, -0.0208634807330586,
                                   0.000919259935580283, -2.52000841382533e-05, 4.65461768260405e-07};
    const double x2 = x * x;
    double c = q[6];
    for (int i = 5; i >= 0; i--) c = c * x2 + q[i];
    return c;
}

cmplx cxp(int16_t n, double x) {
    const double c = cos0(x), s = sin0(x);
    switch (n % 4) {
        case 0: return cmplx(c, -s);
        case 1: return cmplx(-s, -c);
        case 2: return cmplx(-c, s);
        default: return cmplx(s, c);
    }
}

void crec(double x, double y, double *u, double *v) {
    if (std::fabs(x) > std::fabs(y)) {
        const double t = y / x, d = x + t * y;
        *u = 1 / d;
        *v = -t / d;
    } else {
        const double t = x / y, d = y + t * x;
        *u = t / d;
        *v = -1 / d;
    }
}

namespace {

// Temme's series: K_nu(z) into *k0 and K_(nu+1)(z) z/2 into *s1, which
// stays inside the doubles where K_(nu+1) does not (|z| below 1e-205).
void ckmsums(cmplx z, double rho, double nu, cmplx *k0, cmplx *s1out) {
    const double eps = kepsilon();
    const cmplx h = crdiv(z, 2), h2 = cmult(h, h);
    const cmplx l = cmplx(std::log(rho / 2), cargTAVO(z));  // ln(z/2)
    const cmplx sigma = rcmult(-nu, l);
    const cmplx e1 = cexpTAVO(sigma), e2 = cdiv(one, e1);
    const double x = nupi(nu);
    const double fnu = std::fabs(nu) > 1e-10 ? x / std::sin(x) : 1 + x * x / 6;
    const double g = gam1(nu) + 0.5 + 0.5;  // 1/Gamma(1 + nu)
    const double bigg = fnu * g;            // Gamma(1 - nu)
    double g1;
    if (std::fabs(nu) > 0.1) {
        g1 = (1 / bigg - g) / (2 * nu);
    } else {
        const double v = nu * nu;
        g1 = -((((-0.000215241674114951 * v + 0.0072189432466631) * v - 0.0421977345555443) * v -
                0.0420026350340952) * v + 0.577215664901533);
    }
    const double g2 = (1 / bigg + g) / 2;
    cmplx p = crdiv(e1, 2 * g);
    cmplx q = rcmult(0.5 * bigg, e2);
    cmplx sh, ch;
    if (maxpart(sigma) > 1e-10) {
        sh = cdiv(csinhTAVO(sigma), sigma);
        ch = ccoshTAVO(sigma);
    } else {
        sh = cmplx(1, sigma.re * sigma.im / 3);
        ch = cmplx(1, sigma.re * sigma.im);
    }
    cmplx f = rcmult(fnu, cadd(rcmult(g1, ch), rcmult(g2, cmult(cneg(l), sh))));
    cmplx c = one;
    cmplx s0 = f, s1 = p;
    for (int k = 1; k <= KMTERMS; k++) {
        f = crdiv(cadd(cadd(rcmult(k, f), p), q), (k - nu) * (k + nu));
        p = crdiv(p, k - nu);
        q = crdiv(q, k + nu);
        c = crdiv(cmult(c, h2), k);
        const cmplx d = cmult(c, f);
        s0 = cadd(s0, d);
        s1 = cadd(s1, cmult(c, csub(p, rcmult(k, f))));
        if (maxpart(d) <= eps * maxpart(s0)) break;
    }
    *k0 = s0;
    *s1out = s1;
}

}  // namespace

void ckm(cmplx z, double rho, cmplx t, double nu, cmplx *k0, cmplx *k1) {
    cmplx s1;
    ckmsums(z, rho, nu, k0, &s1);
    *k1 = cmult(s1, t);
}

namespace {

// e^-z as a mantissa and binary exponent: the guarded exponential's value
// within its range (so that the routines keep their values there), scaled
// beyond it.
cscaled expminus(cmplx z) {
    if (std::fabs(z.re) < 700) return cscaledof(cexpTAVO(cneg(z)), 0);
    return cscaledexp(cneg(z));
}

// ckml with e^-z apart: K_nu and K_(nu+1) are k0 2^e and k1 2^e.
void ckmle(cmplx z, double rho, cmplx t, double nu, cmplx *k0, cmplx *k1, int64_t *e) {
    const double eps = kepsilon();
    const double theta = cargTAVO(z);
    const double a = 3 / (1 + rho), b = 14.7 / (28 + rho);
    const double c = 4 * std::cos(nupi(nu)) / (SQRTPIO2 * eps * std::pow(2 * rho, 0.25));
    const double lead = std::log(c) + rho * std::cos(a * theta) / (1 + 0.008 * rho);
    const double cb = 2 * std::cos(b * theta);
    const int n = std::max(KMLSTEPS, int(1.5 + (0.485 / rho) * lead * lead / (cb * cb)));
    cmplx ynext = czero, y = cmplx(eps, 0), s = czero;  // y_(k+1), y_k
    cmplx y1 = y;
    for (int k = n; k >= 1; k--) {
        const double pk = ((k - 0.5) * (k - 0.5) - nu * nu) / (double(k) * (k + 1));
        const cmplx yprev = crdiv(csub(cmult(rcmult(2.0 / (k + 1), rcadd(k, z)), y), ynext), pk);
        s = cadd(s, yprev);
        ynext = y;
        y = yprev;
        if (k == 1) y1 = ynext;
    }
    const cscaled ez = expminus(z);
    const cmplx kv = cdiv(rcmult(SQRTPIO2, cmult(ez.m, y)), cmult(s, cprincipalsqrt(z)));
    *k0 = kv;
    *k1 = cmult(rcmult(0.5, cmult(kv, rcadd(nu + 0.5, csub(z, cdiv(y1, y))))), t);
    *e = ez.e;
}

}  // namespace

void ckml(cmplx z, double rho, cmplx t, double nu, cmplx *k0, cmplx *k1) {
    int64_t e;
    ckmle(z, rho, t, nu, k0, k1, &e);
    *k0 = cunscale(cscaledof(*k0, e));
    *k1 = cunscale(cscaledof(*k1, e));
}

cscaled cbsslkscaled(cmplx z, double nu) {
    const double a = std::fabs(nu);
    int n = int(a);
    double r = a - n;
    if (r > 0.5) {
        r -= 1;
        n += 1;
    }
    // t = 2/z, and K_r, K_(r+1), scaled: next to z = 0 they leave the
    // doubles (2/z of HANKEL1(1E-310, 1), K_2 of HANKEL1(1E-160, 2)), and an
    // infinity times a zero part came out as 0 after a division of 0 by 0
    const cscaled two = cscaledof(cmplx(2, 0), 0);
    cscaled t = cscaleddiv(two, cscaledof(z, 0));
    const double rho = cabsv(z);
    cscaled k0, k1;
    bool continued = false;
    cmplx w = z;
    if (a - std::trunc(a) == 0.5) {
        // sqrt(t) = sqrt(m 2^(e - 2h)) 2^h
        const int64_t h = t.e >= 0 ? t.e / 2 : -((1 - t.e) / 2);
        const int sh = int(t.e - 2 * h);
        cmplx root = cprincipalsqrt(cmplx(std::ldexp(t.m.re, sh), std::ldexp(t.m.im, sh)));
        if (z.re < 0 && z.im == 0) root = conjg(root);
        const cscaled ez = expminus(z);
        k1 = cscaledof(rcmult(SQRTPIH, cmult(root, ez.m)), ez.e + h);
        if (n == 0) return k1;
        k0 = k1;
        r = -0.5;
        n += 1;
    } else if (rho <= 1) {
        cmplx m0, s1;
        ckmsums(z, rho, r, &m0, &s1);
        k0 = cscaledof(m0, 0);
        k1 = cscaledmul(cscaledof(s1, 0), t);
    } else {
        if (z.re < 0) {
            w = z.im < 0 ? cneg(conjg(z)) : cneg(z);
            t = cscaleddiv(two, cscaledof(w, 0));
            continued = true;
        }
        cmplx m0, m1;
        int64_t e;
        ckmle(w, rho, cunscale(t), r, &m0, &m1, &e);
        k0 = cscaledof(m0, e);
        k1 = cscaledof(m1, e);
    }
    for (int i = 1; i < n; i++) {
        if (i % 512 == 0) tavopollflags();
        const cscaled next = cscaledadd(k0, cscaledmul(cscaledof(cmplx(r + i, 0), 0), cscaledmul(t, k1)));
        k0 = k1;
        k1 = next;
    }
    const cscaled k = n == 0 ? k0 : k1;
    if (!continued) return k;
    const cmplx ex = cxp(int16_t(n % 4), r);
    const cscaled ia = Ibesselscaled(w, cmplx(a, 0));
    // -i pi I, each part's product carried in double-double
    const cmplx mipii = cmplx(std::fma(PI, ia.m.im, PILO * ia.m.im), -std::fma(PI, ia.m.re, PILO * ia.m.re));
    const cscaled v = cscaledadd(cscaledmul(cscaledof(cmult(ex, ex), 0), k), cscaledof(mipii, ia.e));
    return z.im < 0 ? cscaledof(conjg(v.m), v.e) : v;
}

cmplx cbsslk(cmplx z, double nu) { return cunscale(cbsslkscaled(z, nu)); }

cmplx cbsslj(cmplx z, cmplx nu) {
    if (z.re == 0 && z.im == 0) return Jbessel(z, nu);
    return cunscale(cbssljscaled(z, nu));
}

// Y of an integral order is BESSY's: past its order bound the warning and 0
// (the order was clamped to 32767, and Y_40000 was Y_32767).
cmplx cbssly(cmplx z, double n) { return Ybessel(z, cmplx(std::trunc(n), 0)); }

}  // namespace tavo
