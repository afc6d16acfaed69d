// Modified Bessel functions I and K of real order and real argument x >= 0.
//
// Method, by the class of the order (bessin, besskn):
// - orders 0 and 1: the polynomial approximations of A&S 9.8.1-8 (as in
//   Numerical Recipes, 2nd ed., 6.6), split at 3.75 (I) and 2 (K);
// - integer orders: I by Miller's downward recurrence normalised by I0
//   (bessi), K by upward recurrence from K0, K1 (bessk);
// - orders k + 1/2: the closed forms in sinh, cosh and e^-x and recurrence in
//   the stable direction (I of a higher order below x = nu^2/2 + 2 goes to
//   the general route: its upward recurrence loses the digits there);
// - orders n +- 1/3: the Airy functions at (3x/2)^(2/3) (A&S 10.4.26,
//   10.4.31) and recurrence, likewise;
// - any other order: K of the orders mu, mu + 1 (|mu| <= 1/2) by Temme's
//   series for x <= 2 and Steed's continued fraction for x > 2 (Temme, J.
//   Comput. Phys. 19, 1975; Numerical Recipes 6.7, bessik), then upward; I by
//   its power series for x < 8 and where x^2/4 is small against the order,
//   by the four-term asymptotic series (A&S 9.7.1) where its first omitted
//   term is below 1e-16, otherwise from the continued fraction of
//   I_(nu+1)/I_nu and the Wronskian I_nu K_(nu+1) + I_(nu+1) K_nu = 1/x,
//   K's binary exponent carried apart where e^x K passes 1e300;
//   negative orders by I_-a = I_a + (2/pi) sin(a pi) K_a, K_-a = K_a.
// - the K sequences of real order (beskes, besks) after the SLATEC routines
//   BESKES and BESKS (W. Fullerton, 1977), with r9knus giving its pair of
//   orders by the same Temme series and continued fraction.
//
// Accuracy (mpmath, 30 digits, 3000 arguments with x up to 800 and orders
// up to 10000, and the values next to MAXPOS;
// tests/specfun/besselsweep_test.cpp): integer orders relative 4.7e-7 (I)
// and 1.6e-7 (K), those of the order-0 and order-1 approximations; every
// other order relative 2.8e-13 (I) and 8.2e-14 (K), and 2.5e-14 for both
// at orders 1000 to 10000 across the band of x where I is a double
// (LargeOrdersAcrossTheBand).
//
// Mended: where e^x K passes 1e300 I had come from its power series, whose
// 500 terms and the logarithms of whose leading factor lost the digits of
// a high order: BESSI(3500.35, 5000.5) was 2.47E139 for 2.67E141 and
// BESSI(4900.35, 7000.5) MAXPOS after an overflow report for 6.84E198
// (every order from about 3000 in that band); 4.2e-13 had been the worst
// of the sweep, from the same route (LargeOrdersAcrossTheBand).
//
// Errors: x < 0 warns "BESSI" or "BESSK" and gives 0. At x = 0: I_0 = 1,
// I_n = 0 for every other integer, I_nu = 0 for nu > 0 and infinite by the
// sign of sin(-nu pi) for other negative orders; K_nu(0) = MAXPOS for every
// order. The recurrences carry a binary exponent apart (rescale) and, beyond
// x = 700, the factor e^x or e^-x (besselscale), so every value below MAXPOS
// comes back as it is (BESSK(54.157994017043045, 396.2969100771228) =
// 5.3e287, BESSK(10, 245.5) = 2.5e307 and BESSI(710) gave MAXPOS:
// tests/e2e/specfun3/besseledge.do); a value beyond it is MAXPOS, after the
// overflow report "Floating Point Error: Overflow". I of an integer order at
// x > 1E8 gives that report at once, without a recurrence (IBEYOND).
#include "specfun/besselik.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "specfun/airy.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t besselikroutes[BIKROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

constexpr int16_t IACC = 80;
// I_n(x) of an integer order n by its leading term (x/2)^n/n! below x =
// ILEADING sqrt(n + 1), where the next term is below 1e-17 of it (bessi).
constexpr double ILEADING = 1e-8;
constexpr double SQRT3 = 1.7320508075688772;
constexpr double EPS = 1e-16;
constexpr double BIG = 1e300;

// sqrt(pi/(2x)) with pi/(2x) formed in double-double.
double cpi2x(double x) { return sqrtTAVO(ddround(dddiv(DDPI, 2.0 * x))); }

// Above this x the factor e^x of I (and e^-x of K) is carried apart
// (besselscale): e^x overflows from 709.78, where I0 and I1 are still below
// MAXPOS up to 713.99.
constexpr double EXPSAFE = 700;

// The polynomial in 3.75/x of I0's large form, and e^-x I0(x) there (x >= 3.75).
double i0poly(double ax) {
    double y = 3.75 / ax;
    return 0.39894228 +
           y * (0.1328592e-1 +
                y * (0.225319e-2 +
                     y * (-0.157565e-2 +
                          y * (0.916281e-2 + y * (-0.2057706e-1 + y * (0.2635537e-1 + y * (-0.1647633e-1 + y * 0.392377e-2)))))));
}
double i0scaled(double ax) { return i0poly(ax) / sqrtTAVO(ax); }

// e^x K_a(x) and e^x K_(a+1)(x) times 2^-e (the result e), a >= 0: Temme's
// pair and the upward recurrence, carried beyond the doubles by rescale.
int64_t kscaled(double x, double a, double *ka, double *ka1) {
    double n = std::floor(a), mu = a - n, k0, k1;
    int16_t isw;
    TAVO_ROUTE(besselikroutes, x <= 2.0 ? BIKKTEMME : BIKKSTEED);
    r9knus(mu, x, &k0, &k1, &isw);
    int64_t e = 0;
    for (double m = mu + 1.0; m <= a + 0.5; m += 1.0) {
        double k2 = k0 + (2.0 * m / x) * k1;
        k0 = k1;
        k1 = k2;
        rescale(k0, k1, e);
    }
    *ka = k0;
    *ka1 = k1;
    return e;
}

}  // namespace

double bessi0(double x) {
    double ax = std::fabs(x);
    if (ax < 3.75) {
        double y = (x / 3.75) * (x / 3.75);
        return 1.0 + y * (3.5156229 + y * (3.0899424 + y * (1.2067492 + y * (0.2659732 + y * (0.360768e-1 + y * 0.45813e-2)))));
    }
    return ax > EXPSAFE ? besselscale(i0scaled(ax), 0, ax) : (expTAVO(ax) / sqrtTAVO(ax)) * i0poly(ax);
}

double bessi1(double x) {
    double ax = std::fabs(x);
    if (ax < 3.75) {
        double y = (x / 3.75) * (x / 3.75);
        return x * (0.5 + y * (0.87890594 + y * (0.51498869 + y * (0.15084934 + y * (0.2658733e-1 + y * (0.301532e-2 + y * 0.32411e-3))))));
    }
    double y = 3.75 / ax;
    double a = 0.2282967e-1 + y * (-0.2895312e-1 + y * (0.1787654e-1 - y * 0.420059e-2));
    a = 0.39894228 + y * (-0.3988024e-1 + y * (-0.362018e-2 + y * (0.163801e-2 + y * (-0.1031555e-1 + y * a))));
    a = ax > EXPSAFE ? besselscale(a / sqrtTAVO(ax), 0, ax) : a * (expTAVO(ax) / sqrtTAVO(ax));
    return x < 0.0 ? -a : a;
}

double bessk0(double x) {
    if (x <= 2.0) {
        double y = x * x / 4.0;
        return -logTAVO(x / 2.0) * bessi0(x) +
               (-0.57721566 +
                y * (0.42278420 + y * (0.23069756 + y * (0.3488590e-1 + y * (0.262698e-2 + y * (0.10750e-3 + y * 0.74e-5))))));
    }
    double y = 2.0 / x;
    return (expTAVO(-x) / sqrtTAVO(x)) *
           (1.25331414 +
            y * (-0.7832358e-1 + y * (0.2189568e-1 + y * (-0.1062446e-1 + y * (0.587872e-2 + y * (-0.251540e-2 + y * 0.53208e-3))))));
}

double bessk1(double x) {
    if (x < 2.0) {
        double y = x * x / 4.0;
        return logTAVO(x / 2.0) * bessi1(x) +
               (1.0 / x) *
                   (1.0 + y * (0.15443144 +
                               y * (-0.67278579 + y * (-0.18156897 + y * (-0.1919402e-1 + y * (-0.110404e-2 + y * (-0.4686e-4)))))));
    }
    double y = 2.0 / x;
    return (expTAVO(-x) / sqrtTAVO(x)) *
           (1.25331414 +
            y * (0.23498619 + y * (-0.3655620e-1 + y * (0.1504268e-1 + y * (-0.780353e-2 + y * (0.325614e-2 + y * (-0.68245e-3)))))));
}

double bessk(int16_t n, double x) {
    if (x > EXPSAFE) {
        // K0 and K1 underflow from x = 745, K_n need not: e^x K by Temme's pair
        double ka, ka1;
        int64_t e = kscaled(x, n, &ka, &ka1);
        return besselscale(ka, e, -x);
    }
    double tox = 2.0 / x, bkm = bessk0(x), bk = bessk1(x);
    for (int j = 1; j < n; ++j) {
        double bkp = bkm + j * tox * bk;
        bkm = bk;
        bk = bkp;
    }
    return bk;
}

// Beyond this argument I_n(x) of every integer order up to ORDERMAX lies
// beyond the doubles: there x >= n^2, so I_n(x) > e^(x - 1/2) / sqrt(2 pi x)
// (A&S 9.7.1). Miller's start grows as sqrt(80 x): at x = 2^53 it took 1.7e9
// steps (4 to 12 s, deaf to Ctrl-C), and at 2E16 it overflowed an int
// (undefined behaviour; tests/e2e/hardening/deafloops.do).
constexpr double IBEYOND = ORDERMAX * ORDERMAX;

double bessi(int16_t n, double x) {
    if (x == 0.0) return 0.0;
    double tox = 2.0 / x, ax = std::fabs(x);
    // the leading term (x/2)^n/n! where the next is below 1e-17 of it: for
    // a tiny x the recurrence's members grow by 2j/x a step past its
    // rescaling, and BESSI(1E-20, 20) gave a false "Zero Divide by Zero"
    // for a value below the doubles
    if (ax < ILEADING * std::sqrt(n + 1.0)) return powrgamma(0.5 * ax, n, x < 0 && (n & 1) ? -1.0 : 1.0);
    if (ax > IBEYOND) return besselscale(x < 0 && (n & 1) ? -1.0 : 1.0, 0, ax);
    // the start must lie beyond sqrt(80 x) as well: below it the ratios of I
    // are near 1 and Miller's start is not forgotten (I_3(487) was 11.5% low;
    // tests/specfun/bessel_test.cpp, the row 487 3 of besseli)
    double big = std::fmax(double(n), ax);
    int64_t start = 2 * (int64_t(n) + int64_t(std::sqrt(double(IACC) * big)));
    if (ax <= EXPSAFE) {
        double bip = 0.0, ans = 0.0, bi = 1.0;
        for (int64_t j = start; j > 0; --j) {
            if ((j & 0xFFFF) == 0) tavopollflags();
            double bim = bip + j * tox * bi;
            bip = bi;
            bi = bim;
            if (std::fabs(bi) > 1e10) {
                ans *= 1e-10;
                bi *= 1e-10;
                bip *= 1e-10;
            }
            if (j == n) ans = bip;
        }
        if (std::fabs(ans / bi) >= 1e-290) return ans * bessi0(x) / bi;
    }
    // I_n/I_0 below the doubles, or I0 beyond them: the ratio with a binary
    // exponent, times e^-x I0 and e^x
    double bip = 0.0, ans = 0.0, bi = 1.0;
    int64_t e = 0;
    for (int64_t j = start; j > 0; --j) {
        if ((j & 0xFFFF) == 0) tavopollflags();
        double bim = bip + j * tox * bi;
        bip = bi;
        bi = bim;
        if (std::fabs(bi) > 0x1p32) {
            bi = std::ldexp(bi, -32);
            bip = std::ldexp(bip, -32);
            if (j < n) e -= 32;
        }
        if (j == n) ans = bip;
    }
    if (ax < 3.75) return besselscale(ans / bi * bessi0(x), e, 0.0);
    return besselscale(ans / bi * i0scaled(ax), e, ax);
}

double bessih(int16_t k, double x) {
    double nu = k + 0.5;
    // below order -1/2 the recurrence carries K (I_-a - I_a = (2/pi) sin(a
    // pi) K_a) in the difference of I_(-1/2) and I_(1/2), two values of size
    // e^x: beyond x = 2 its rounding, times e^(2x), would show (I_-242.5(10)
    // was 4e-8 off)
    if ((k >= 1 && x < 0.5 * nu * nu + 2.0) || (k <= -2 && x > 2.0)) return bessinu(x, nu);
    double c = sqrtTAVO(ddround(dddiv(ddouble{2.0, 0.0}, ddmul(DDPI, x))));
    // beyond EXPSAFE sinh x = cosh x = e^x/2 to the last bit, e^x carried apart
    bool far = x > EXPSAFE;
    double p = far ? 0.5 * c : c * sinhTAVO(x), m = far ? 0.5 * c : c * coshTAVO(x);  // orders 1/2 and -1/2
    double sx = far ? x : 0.0;
    if (k == 0) return besselscale(p, 0, sx);
    if (k == -1) return besselscale(m, 0, sx);
    double f, g;
    int64_t e = 0;
    if (k >= 1) {
        f = p;
        g = m;
        for (int i = 1; i <= k; ++i) {
            double h = ((1.0 - 2.0 * i) / x) * f + g;
            g = f;
            f = h;
            rescale(g, f, e);
        }
    } else {
        f = m;
        g = p;
        for (int i = -2; i >= k; --i) {
            double h = ((2.0 * i + 3.0) / x) * f + g;
            g = f;
            f = h;
            rescale(g, f, e);
        }
    }
    return besselscale(f, e, sx);
}

double besskh(int16_t k, double x) {
    // beyond EXPSAFE e^-x is carried apart: it underflows from 745, K of a high order need not
    bool far = x > EXPSAFE;
    double f = far ? cpi2x(x) : cpi2x(x) * expTAVO(-x), sx = far ? -x : 0.0;
    if (k == 0) return besselscale(f, 0, sx);
    double g = f;
    int64_t e = 0;
    for (int i = 1; i <= k; ++i) {
        double h = ((2.0 * i - 1.0) / x) * f + g;
        g = f;
        f = h;
        rescale(g, f, e);
    }
    return besselscale(f, e, sx);
}

namespace {

constexpr double debyec[66] = {0.0,
#include "specfun/coefs/debyec.inc"
};
constexpr double BITOL = 1e-15;                          // max(MACHEPS, 1e-15)
constexpr double ELIM = 1021 * 0.69315 - 6.90776;        // exp under- and overflows beyond
constexpr double RTTPI = 0.398942280401433;              // 1/sqrt(2 pi)

// The exponent of I_f(x) (of e^-x I_f(x) for kode 2) in the uniform
// expansion, with its z and ra.
double ikarg(double x, double f, int16_t kode, double *ra) {
    double etx = kode - 1, z = x / f;
    *ra = std::sqrt(1.0 + z * z);
    double gln = std::log((1.0 + *ra) / z), t = *ra * (1.0 - etx) + etx / (z + *ra);
    return f * (t - gln);
}

}  // namespace

void asik(double x, double fn, int16_t kode, int16_t in, double *y) {
    for (int j = 1; j <= in; ++j) {
        double ra, arg = ikarg(x, fn, kode, &ra);
        double coef = std::exp(arg), t = 1.0 / ra, t2 = t * t;
        t /= fn;
        double s = 1.0, ap = 1.0;
        int l = 0;
        for (int k = 2; k <= 11; ++k) {
            double s1 = debyec[++l];
            for (int i = 1; i < k; ++i) s1 = s1 * t2 + debyec[++l];
            ap *= t;
            s += ap * s1;
            if (std::fmax(std::fabs(ap * s1), std::fabs(ap)) < BITOL) break;
        }
        y[j] = s * coef * std::sqrt(t) * RTTPI;
        fn -= 1.0;
    }
}

namespace {

// I_f(x) (scaled for kode 2) by the power series, for (x/2)^2 <= f + 1:
// every term at most the last over k, as the sum s and the exponent arg,
// I = s e^arg. ln gamma from the library's lgamma (the workspace's
// LOGGAMMA keeps only 2e-11 below 7).
double iseriesparts(double x, double f, int16_t kode, double *arg) {
    double xo2 = 0.5 * x, sxo2 = xo2 * xo2, s = 1.0, t = 1.0;
    for (int k = 1; k <= 60; ++k) {
        t *= sxo2 / (k * (f + k));
        s += t;
        if (std::fabs(t) < BITOL * s) break;
    }
    *arg = f * std::log(xo2) - std::lgamma(f + 1.0) - (kode - 1) * x;
    return s;
}

// I_f(x) (scaled) by its large-x expansion (A&S 9.7.1), x > 12.
double ilargex(double x, double f, int16_t kode) {
    double earg = RTTPI / std::sqrt(x);
    if (kode == 1) earg *= std::exp(x);
    double e8 = 8.0 * x, m4 = 4.0 * f * f, t = -(m4 - 1.0) / e8, s = 1.0 + t, relb = BITOL * std::fabs(s);
    double t1 = e8, fk = 1.0, ak = 8.0;
    for (int k = 1; k <= 25; ++k) {
        t1 += e8;
        fk += ak;
        t = -t * (m4 - fk) / t1;
        s += t;
        if (std::fabs(t) <= relb) break;
        ak += 8.0;
    }
    return s * earg;
}

}  // namespace

// The top two orders by the series (shifted up until it converges), the
// large-x expansion or the uniform expansion (from order 36 up), then the
// downward recurrence I_(v-1) = (2v/x) I_v + I_(v+1), stable for I; the
// members whose exponent is below -ELIM are 0 and counted.
void besi(double x, double alpha, int16_t kode, int16_t n, double *y, int16_t *nz) {
    *nz = 0;
    if (n < 1) {
        *nz = -3;
        return;
    }
    if (kode != 1 && kode != 2) {
        *nz = -4;
        return;
    }
    if (x < 0.0) {
        *nz = -1;
        return;
    }
    if (alpha < 0.0) {
        *nz = -2;
        return;
    }
    if (x == 0.0) {
        for (int i = 1; i <= n; ++i) y[i] = (i == 1 && alpha == 0.0) ? 1.0 : 0.0;
        return;
    }
    double ra;
    if (kode == 1 && (alpha < 1.0 ? x > ELIM : ikarg(x, alpha, 1, &ra) > ELIM)) {
        *nz = -5;  // the lowest order overflows
        return;
    }
    // highest order first: the members that underflow
    int nn = n;
    double top = alpha + n - 1;
    while (nn > 0 && top > 0.0 && ikarg(x, top, kode, &ra) < -ELIM) {
        y[nn--] = 0.0;
        top -= 1.0;
    }
    *nz = int16_t(n - nn);
    if (nn == 0) return;
    // the two starting orders, shifted up where their method needs it
    // The recurrence runs on a, b times 2^-e: the series' starting values lie
    // next to the underflow bound (below it at f = top + 1), where they came
    // out 0 or with a few bits (besi(1, 0, 1, 200): 200 zeros for I_0(1) =
    // 1.266; besi(1, 0.5, 1, 149) 1.1e-5 off; tests/specfun/ends_test.cpp,
    // BesiNextToTheUnderflow); each member is 2^e times its scaled value,
    // exactly.
    double xo2 = 0.5 * x, sxo2 = xo2 * xo2, f, a, b;
    int64_t e = 0;
    if (x > 12.0 && x >= std::fmax(17.0, 0.55 * top * top)) {
        f = top + 1.0;
        a = ilargex(x, f, kode);
        b = ilargex(x, top, kode);
    } else if (sxo2 <= top + 1.0 || x <= 12.0) {
        f = std::fmax(top + 1.0, top + 1.0 + std::floor(sxo2 - top));
        double ea, eb;
        const double sa = iseriesparts(x, f, kode, &ea), sb = iseriesparts(x, f - 1.0, kode, &eb);
        e = int64_t(std::floor(eb / LN2));
        a = sa * std::exp(ea - double(e) * LN2);
        b = sb * std::exp(eb - double(e) * LN2);
    } else {
        f = std::fmax(top + 1.0, top + 1.0 + std::floor(std::fmax(36.0 - top, 0.0)));
        double t[3];
        asik(x, f, kode, 2, t);
        a = t[1];
        b = t[2];
    }
    // down from (f, f - 1) to top and below: I_(v-1) = (2v/x) I_v + I_(v+1)
    double v = f - 1.0;
    auto step = [&] {
        double c = (2.0 * v / x) * b + a;
        a = b;
        b = c;
        v -= 1.0;
        if (std::fabs(b) > 0x1p600) {
            a = std::ldexp(a, -600);
            b = std::ldexp(b, -600);
            e += 600;
        }
    };
    auto member = [&] { return std::ldexp(b, int(std::clamp<int64_t>(e, -4000, 4000))); };
    while (v > top + 0.5) step();
    y[nn] = member();
    for (int i = nn - 1; i >= 1; --i) {
        step();
        y[i] = member();
    }
}

double abess(double a, double b, int16_t code) {
    double y[2] = {0.0, 0.0};
    int16_t nz = 0;
    if (a < 0.0 || b < 0.0) {
        warning("ABESSJ/Y/I/K");
        return 0.0;
    }
    switch (code) {
        case -270: besj(a, b, 1, y, &nz); break;
        case -271: besy(a, b, 1, y); return y[1];
        case -272: {
            // K of order a >= 1 from the pair below 1 and the upward recurrence
            double k0, k1;
            int16_t sw;
            double mu = a - std::floor(a);
            r9knus(mu, b, &k0, &k1, &sw);
            for (double m = mu + 1.0; m <= a + 0.5; m += 1.0) {
                double k2 = k0 + (2.0 * m / b) * k1;
                k0 = k1;
                k1 = k2;
            }
            return k0 * expTAVO(-b);
        }
        case -273: besi(a, b, 1, 1, y, &nz); break;
        default: warning("ABESSJ/Y/I/K"); return 0.0;
    }
    if (nz != 0) {
        warning("ABESSJ/Y/I/K");
        return 0.0;
    }
    return y[1];
}

void r9knus(double xnu, double x, double *bknu, double *bknu1, int16_t *iswtch) {
    if (xnu < 0.0 || xnu >= 1.0 || x <= 0.0) valerr("RNKNUS");
    *iswtch = 0;
    // Temme's method works on |mu| <= 1/2: above 1/2 mu = xnu - 1 and one step up
    double mu = xnu > 0.5 ? xnu - 1.0 : xnu, k0, k1;
    if (x <= 2.0) {
        double x2 = 0.5 * x, pimu = ddround(ddmul(DDPI, mu));
        double fact = std::fabs(pimu) < EPS ? 1.0 : pimu / sinTAVO(pimu);
        double d = -logTAVO(x2), e = mu * d;
        double fact2 = std::fabs(e) < EPS ? 1.0 : std::sinh(e) / e;
        double t1 = 1.0 / gammaTAVO(1.0 - mu), t2 = 1.0 / gammaTAVO(1.0 + mu), gam1 = temmegamma1(mu);
        double gam2 = 0.5 * (t1 + t2);
        double ff = fact * (gam1 * std::cosh(e) + gam2 * fact2 * d), sum = ff;
        // p = gamma(1+mu) (x/2)^-mu / 2, q = gamma(1-mu) (x/2)^mu / 2
        double ee = expTAVO(e), p = 0.5 * ee / t2, q = 0.5 / (ee * t1), c = 1.0, dd = x2 * x2, sum1 = p;
        for (int i = 1; i < 1000; ++i) {
            ff = (i * ff + p + q) / (double(i) * i - mu * mu);
            c *= dd / i;
            p /= i - mu;
            q /= i + mu;
            double del = c * ff;
            sum += del;
            sum1 += c * (p - i * ff);
            if (std::fabs(del) < std::fabs(sum) * EPS) break;
        }
        double ex = expTAVO(x);
        k0 = sum * ex;
        k1 = sum1 * (2.0 / x) * ex;
    } else {
        double s, h;
        steedcf2(x, mu, EPS, 99999, &s, &h);
        k0 = cpi2x(x) / s;
        k1 = k0 * (mu + x + 0.5 - h) / x;
    }
    if (xnu > 0.5) {
        // (K_(xnu-1), K_xnu) -> (K_xnu, K_(xnu+1))
        double k2 = k0 + (2.0 * xnu / x) * k1;
        k0 = k1;
        k1 = k2;
    }
    *bknu = k0;
    // K_(xnu+1)(x) is about gamma(xnu + 1)/2 (2/x)^(xnu+1) next to 0: where
    // that lies beyond the doubles the switch is set (it was never set:
    // beskes(0.9, 1e-300, 2) gave inf for its refusal; tests/specfun/
    // ends_test.cpp, R9knusOverflowSwitch). The value is still given as
    // formed (inf where it overflowed), for the callers that carry it on
    // scaled.
    if (!std::isfinite(k1) || (x <= 2.0 && (xnu + 1) * std::log(2.0 / x) + std::lgamma(xnu + 1) - LN2 > std::log(MAXPOS)))
        *iswtch = 1;
    *bknu1 = k1;
}

void beskes(double xnu, double x, int16_t nin, double *bke) {
    if (std::fabs(xnu) >= 1.0 || x <= 0.0 || nin == 0) valerr("BESKES");
    double k1;
    int16_t isw;
    r9knus(std::fabs(xnu), x, &bke[1], &k1, &isw);
    int n = nin < 0 ? -nin : nin;
    if (n == 1) return;
    double s = nin < 0 ? -1.0 : 1.0, direct = s;
    if (xnu != 0.0) direct *= xnu < 0 ? -1.0 : 1.0;
    if (isw == 1 && direct > 0) valerr("BESKES");
    bke[2] = k1;
    if (direct < 0) {
        double k0;
        r9knus(std::fabs(xnu + s), x, &bke[2], &k0, &isw);
    }
    if (n == 2) return;
    double vend = std::fabs(xnu + nin) - 1.0;
    if ((vend - 0.5) * std::log(vend) + 0.27 - vend * (std::log(x) - 0.694) > std::log(MAXPOS)) valerr("BESKES");
    // K_|v| grows away from 0 in either direction: K_(|v|+1) = K_(|v|-1) + (2|v|/x) K_|v|
    double v = std::fabs(xnu + s);
    for (int i = 3; i <= n; ++i) {
        bke[i] = 2.0 * v * bke[i - 1] / x + bke[i - 2];
        v = std::fabs(v + (direct > 0 ? 1.0 : -1.0));
        if (direct < 0) v = std::fabs(xnu + s * (i - 1));
    }
}

void besks(double xnu, double x, int16_t nin, double *bk) {
    if (x > -std::log(MINPOS)) valerr("BESKS");
    beskes(xnu, x, nin, bk);
    double ex = expTAVO(-x);
    for (int i = 1; i <= (nin < 0 ? -nin : nin); ++i) bk[i] *= ex;
}

namespace {

// The first omitted term of the four-term asymptotic series of I and K.
double asymtail(double x, double nu) {
    double mu = 4.0 * nu * nu, t = 1.0 / (8.0 * x);
    return std::fabs((mu - 1.0) * (mu - 9.0) * (mu - 25.0) * (mu - 49.0)) * t * t * t * t / 24.0;
}

// The power series of I_nu, nu > -1 or nu not an integer.
double iseries(double x, double nu) {
    double h = 0.5 * x, h2 = h * h, s = 0.0, t = 1.0;
    for (int k = 0; k < 500; ++k) {
        s += t;
        t *= h2 / ((k + 1.0) * (nu + k + 1.0));
        if (std::fabs(t) < EPS * std::fabs(s)) break;
    }
    return powrgamma(h, nu, s);
}

// I_a for a >= 0, x > 0.
double ipositive(double x, double a) {
    if (x < 8.0 || 0.25 * x * x < a + 1.0) {
        TAVO_ROUTE(besselikroutes, BIKISERIES);
        return iseries(x, a);
    }
    // the series drops the exponentially small term e^-2x of I as well
    TAVO_ROUTE(besselikroutes, x > 19.0 && asymtail(x, a) < 1e-16 ? BIKIASYMPTOTIC : BIKIRATIO);
    if (x > 19.0 && asymtail(x, a) < 1e-16) {
        double mu = 4.0 * a * a, t = 0.125 / x;
        double p = 1.0 - (mu - 1.0) * t * (1.0 - (mu - 9.0) * t / 2.0 * (1.0 - (mu - 25.0) * t / 3.0));
        double r = sqrtTAVO(ddround(ddmul(ddmul(DDPI, 2.0), x)));
        return x > EXPSAFE ? besselscale(p / r, 0, x) : expTAVO(x) / r * p;
    }
    double ka, ka1;
    int64_t e = kscaled(x, a, &ka, &ka1);
    // I_(a+1)/I_a by its continued fraction 1/(2(a+1)/x + 1/(2(a+2)/x + ...)),
    // which takes some x steps: the flags are polled as it goes
    constexpr double tiny = 1e-300;
    double f = tiny, c = f, d = 0.0;
    for (long k = 1; k < 2000000; ++k) {
        if ((k & 0xFFFF) == 0) tavopollflags();
        double b = 2.0 * (a + k) / x;
        d = 1.0 / (b + d);
        c = b + 1.0 / c;
        double delta = c * d;
        f *= delta;
        if (std::fabs(delta - 1.0) < EPS) break;
    }
    if (e != 0) {
        // where e^x K passes 1e300 the Wronskian keeps K's exponent apart:
        // the power series served there, and its 500 terms and the
        // logarithms of its leading factor (x/2)^a / gamma(a + 1) lost the
        // digits of a high order (BESSI(3500.35, 5000.5) was 2.5e139 for
        // 2.67e141, BESSI(4900.35, 7000.5) MAXPOS for 6.8e198)
        if (std::ldexp(std::fabs(ka1), int(std::min<int64_t>(e, 4000))) > BIG) {
            TAVO_ROUTE(besselikroutes, BIKIRATIOSCALED);
            return besselscale(1.0 / (x * (ka1 + f * ka)), -e, x);
        }
        ka = std::ldexp(ka, int(e));
        ka1 = std::ldexp(ka1, int(e));
    }
    if (x > EXPSAFE) return besselscale(1.0 / (x * (ka1 + f * ka)), 0, x);
    return expTAVO(x) / (x * (ka1 + f * ka));
}

// K_a(x) = m 2^e e^s for a >= 0, x > 0, a not an integer.
void kparts(double x, double a, double *m, int64_t *e, double *s) {
    *e = 0;
    *s = 0.0;
    if (asymtail(x, a) < 1e-16) {
        TAVO_ROUTE(besselikroutes, BIKKASYMPTOTIC);
        double mu = 4.0 * a * a, t = 1.0 / (8.0 * x);
        *m = expTAVO(-x) * cpi2x(x) * (1.0 + (mu - 1.0) * t * (1.0 + (mu - 9.0) * t * 0.5 * (1.0 + (mu - 25.0) * t / 3.0)));
        return;
    }
    double ka, ka1;
    *e = kscaled(x, a, &ka, &ka1);
    if (x > EXPSAFE) {
        *m = ka;
        *s = -x;
        return;
    }
    *m = ka * expTAVO(-x);
}

double kpositive(double x, double a) {
    double m, s;
    int64_t e;
    kparts(x, a, &m, &e, &s);
    return besselscale(m, e, s);
}

}  // namespace

double bessinu(double x, double nu) {
    if (nu >= 0.0) return ipositive(x, nu);
    if (x < 8.0) return iseries(x, nu);
    TAVO_ROUTE(besselikroutes, BIKINEGATIVE);
    double a = -nu, s = sinpi(a);
    double i = ipositive(x, a);
    if (s == 0.0) return i;
    double m, sx;
    int64_t e;
    kparts(x, a, &m, &e, &sx);
    if (e == 0 && sx == 0.0) return i + 2.0 / DDPI.hi * s * m;
    // where K is beyond the doubles it decides the sum
    double k = besselscale(2.0 / DDPI.hi * s * m, e, sx);
    return std::fabs(k) == MAXPOS ? k : i + k;
}

double bessknu(double x, double nu) { return kpositive(x, std::fabs(nu)); }

namespace {

// I (k false) or K of a basic third order qq/3, qq = -2, -1, 1 or 2, from
// the Airy functions at (3x/2)^(2/3) (A and S 10.4.26, 10.4.31, 10.4.14).
double ikbasic(double x, int16_t qq, bool k) {
    double z = powTAVO(1.5 * x, 2.0 / 3.0);
    if (k) {
        ddouble pis3 = ddmul(DDPI, SQRT3);
        if (qq == 1 || qq == -1) return ddround(dddiv(ddmul(pis3, airy(z)), sqrtTAVO(z)));
        return ddround(dddiv(ddmul(ddneg(pis3), airyderiv(z, 0)), z));
    }
    double ai = airy(z), bi = bairy(z), dai = airyderiv(z, 0), dbi = airyderiv(z, 1);
    switch (qq) {
        case -1: return (3.0 * ai + SQRT3 * bi) * 0.5 / sqrtTAVO(z);
        case 1: return (SQRT3 * bi - 3.0 * ai) * 0.5 / sqrtTAVO(z);
        case -2: return (SQRT3 * dbi - 3.0 * dai) / (2.0 * z);
        default: return (3.0 * dai + SQRT3 * dbi) / (2.0 * z);
    }
}

// I (k false) or K of an order that is a third, q = 3 nu.
double ikthirds(double x, double nu, int16_t q, bool k) {
    // (for I below order -2/3 beyond x = 2 as bessih says for halves)
    if (x > 50.0 || (!k && nu > 0 && q >= 4 && x < 0.5 * nu * nu + 2.0) || (!k && q <= -4 && x > 2.0))
        return k ? bessknu(x, nu) : bessinu(x, nu);
    // I_(m+1) = I_(m-1) - (2m/x) I_m, K with +; downward the signs of the
    // order term turn
    TAVO_ROUTE(besselikroutes, BIKTHIRDS);
    return thirdsrecurrence(x, nu, q, 1.0, k ? 1.0 : -1.0, ikbasic, k);
}

}  // namespace

namespace {

// I_nu(0): 1 at order 0, 0 at the other integers and positive orders; else
// I_-a ~ (2/pi) sin(a pi) K_a, infinite with the sign of sin(a pi).
double iatzero(double nu, bool integer) {
    if (integer || nu >= 0.0) return integer && intorder(nu) == 0 ? 1.0 : 0.0;
    return sinpi(-nu) > 0 ? MAXPOS : MAXNEG;
}

double iinteger(double x, double nu) {
    int16_t n = intorder(nu), m = n < 0 ? int16_t(-n) : n;
    TAVO_ROUTE(besselikroutes, m >= 2   ? (std::fabs(x) < ILEADING * std::sqrt(m + 1.0) ? BIKINTLEADING : BIKINTMILLER)
                               : std::fabs(x) < 3.75 ? BIKRATIONAL
                                                     : BIKLARGE);
    if (m == 0) return bessi0(x);
    if (m == 1) return bessi1(x);
    return bessi(m, x);
}

double kinteger(double x, double nu) {
    int16_t n = intorder(nu), m = n < 0 ? int16_t(-n) : n;
    TAVO_ROUTE(besselikroutes, m >= 2 ? BIKINTUPWARD : x <= 2.0 ? BIKRATIONAL : BIKLARGE);
    if (m == 0) return bessk0(x);
    if (m == 1) return bessk1(x);
    return bessk(m, x);
}

constexpr besselroutes iroutes = {
    "BESSI",
    iatzero,
    iinteger,
    [](double x, double nu) {
        TAVO_ROUTE(besselikroutes, BIKHALFODD);
        return bessih(int16_t(std::floor(nu)), x);
    },
    [](double x, double nu, int16_t q) { return ikthirds(x, nu, q, false); },
    bessinu,
};

constexpr besselroutes kroutes = {
    "BESSK",
    [](double, bool) { return MAXPOS; },
    kinteger,
    [](double x, double nu) {
        TAVO_ROUTE(besselikroutes, BIKHALFODD);
        return besskh(int16_t(std::fabs(nu)), x);
    },
    [](double x, double nu, int16_t q) { return ikthirds(x, nu, q, true); },
    bessknu,
};

}  // namespace

double bessin(double x, double nu) { return besseldispatch(x, nu, iroutes); }
double besskn(double x, double nu) { return besseldispatch(x, nu, kroutes); }

}  // namespace tavo
