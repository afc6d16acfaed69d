// Chebyshev series and the gamma helpers: Clenshaw's sum and the term
// counter of every Chebyshev-series function, the clamped exponential,
// log-gamma, digamma, trigamma and tetragamma, and the near-integer test.
//
// Method and sources, per routine below: csevl and inits are the SLATEC
// routines CSEVL and INITS (Clenshaw's recurrence, Fox and Parker 1968);
// loggamma is Stirling's series with four terms (Abramowitz and Stegun
// 6.1.41) after raising the argument to 7; digamma is the SLATEC routine PSI
// (Fullerton 1977) with its single-precision term counts; pgamma is the
// reflection about 1 (1 < x <= 1.5), the asymptotic series (x >= 2), the
// upward recurrence between, and the reflection formula for x < 0, as the
// code shows them.
//
// Accuracy against mpmath at 30 digits (tests/specfun/accuracy_test.cpp over
// the blocks of data/sfref.txt, made by data/mkrefs.py; the bounds are those
// the tests hold, the worst cases those measured by running them):
//   loggamma, x from 1e-300 to 1e300 (LogGammaLimitedByTheFourTermSeries):
//     held to 2 eps relative plus 2.1e-11 absolute, worst -1.995e-11 for
//     9.4e-16 at x = 2.0000000000000022; from x = 30 on held to eps
//     relative, worst 2.2e-16.
//   digamma, x from -20 to 1e15 off the poles
//     (DigammaToItsSinglePrecisionTolerance): held to 1e-8 relative plus
//     3.2e-8 absolute, worst absolute error 3.8e-8; from 4096 on held to
//     6.1e-10 relative, worst 6.0e-10 at x = 4096. Negative x down to
//     -1e15 (tests/specfun/edges_test.cpp, DigammaOfNegativeArguments over
//     data/edgeref.txt): the same bounds, worst absolute error 3.0e-8.
//   trigamma and tetragamma, x from -5 to 20 off the poles
//     (TrigammaAndTetragamma): held to 3.4e-5 and 2.4e-4 relative, worst
//     3.3e-5 and 2.3e-4, both at x = 2; the trigamma for 1 < x <= 1.5 and
//     x >= 10 held to 5.7e-12, worst 5.6e-12.
// csevl, inits, expck and isnearint are checked for exact values, limits
// and messages (tests/specfun/chebgamma_test.cpp); their rounding is
// measured only through the functions built on them.
//
// Errors: csevl abandons the statement on a term count outside 1..1000 or
// |x| > 1; inits warns "inits: tolerance too small"; the poles and the
// negative arguments of loggamma, digamma and pgamma warn and give the
// values stated at each routine (chebgamma_test.cpp, LogGammaEdges,
// DigammaPolesAndNearIntegers, TrigammaAndTetragammaPoles).
#include "specfun/chebgamma.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "core/vecmath.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t digammaroutes[DIGAMMAROUTES];  // counted here, read and cleared by the tests
#endif

// Clenshaw's recurrence (Fox and Parker, Chebyshev Polynomials in Numerical
// Analysis, 1968; the SLATEC routine CSEVL). Exact for the series given up to
// rounding, which is measured only through the functions that use it.
double csevl(double x, const double *cs, int16_t n) {
    if (n < 1 || n > 1000) error("CSEVL: number of terms must be 1 < n < 1000");
    if (std::fabs(x) > 1) error("CSEVL: value must be in -1 <= x <= 1");
    const double twox = x + x;
    double b0 = 0, b1 = 0, b2 = 0;
    for (int k = n; k >= 1; --k) {
        b2 = b1;
        b1 = b0;
        b0 = twox * b1 - b2 + cs[k];
    }
    return 0.5 * (b0 - b2);
}

// The SLATEC routine INITS: the sum of the dropped coefficients bounds the
// truncation error of the series.
int16_t inits(const double *cs, int16_t n, double tol) {
    double sum = 0;
    int16_t k = n;
    while (k > 0) {
        sum += std::fabs(cs[k]);
        if (sum > tol) break;
        --k;
    }
    if (k == n) warning("inits: tolerance too small\n");
    return k;
}

// Between -708 and 709 the guarded exponential has nothing to report: the
// kernel's values over the array, then the clamped ends.
void expckblock(const double *x, int64_t n, double *out) {
    double e[SFCHUNK];
    for (int64_t k0 = 0; k0 < n; k0 += SFCHUNK) {
        const int64_t m = std::min(n - k0, SFCHUNK);
        vexp(x + k0, m, e);
        for (int64_t i = 0; i < m; ++i) {
            const double xi = x[k0 + i];
            out[k0 + i] = xi < -708 ? 0.0 : xi > 709 ? MAXPOS : e[i];
        }
    }
}

double expck(double x) {
    double r = 0;
    expckblock(&x, 1, &r);
    return r;
}

// ln gamma(x) for x > 0.
// Method: below 7 the argument is raised by whole steps to z >= 7 and the
// logarithm of the product of the skipped factors subtracted; then Stirling's
// series with four terms, (z - 0.5) ln z - z + ln sqrt(2 pi) + 1/(12z)
// - 1/(360z^3) + 1/(1260z^5) - 1/(1680z^7) (Abramowitz and Stegun 6.1.41),
// with the five constants rounded to 15 or 16 digits as the system has them.
// Accuracy (tests/specfun/accuracy_test.cpp,
// LogGammaLimitedByTheFourTermSeries, against mpmath at 30 digits;
// chebgamma_test.cpp, LogGammaEdges): the truncated series leaves an
// absolute error of up to 2.0e-11 (at z = 7, so for every x <= 7:
// loggamma(1) = loggamma(2) = -2.0e-11); above 7 the absolute error falls as
// z^-9, and from x = 30 on the relative error is at most 2.2e-16.
// Errors: x = 0 gives MAXPOS silently; x < 0 warns "LOGGAMMA" and gives 0.
// The work goes over up to CAP elements at a time, in stages: the raised
// arguments z, the products p of the skipped factors of those below 7, both
// logarithms through the vector kernel over the stage, then Stirling's
// series. One argument (CAP 1) takes the same operations as an array.
template <int64_t CAP>
SFINLINE void loggammastages(const double *x, int64_t n, double *out) {
    double z[CAP], lz[CAP], p[CAP], lp[CAP];
    int64_t low[CAP];
    for (int64_t k0 = 0; k0 < n; k0 += CAP) {
        const int64_t m = std::min(n - k0, CAP);
        const double *xk = x + k0;
        int64_t nlow = 0;
        for (int64_t i = 0; i < m; ++i) {
            double zi = xk[i];
            if (zi <= 0) zi = 1;  // 0 and negative x are answered below
            else if (!(zi > 7)) {
                double pi = 1;
                while (zi < 7) {
                    pi *= zi;
                    zi += 1;
                }
                p[nlow] = pi;
                low[nlow++] = i;
            }
            z[i] = zi;
        }
        vlog(z, m, lz);
        vlog(p, nlow, lp);
        double *o = out + k0;
        // Stirling's series at z[i] less the logarithm of the skipped factors
        auto stirling = [&](int64_t i, double shift) {
            const double zi = z[i], w = 1 / (zi * zi);
            return ((zi - 0.5) * lz[i] + shift) - zi + 0.918938533204673 +
                   (((-0.000595238095238 * w + 0.000793650793651) * w - 0.0027777777777778) * w +
                    0.0833333333333333) / zi;
        };
#pragma omp simd
        for (int64_t i = 0; i < m; ++i) o[i] = stirling(i, 0.0);
        for (int64_t j = 0; j < nlow; ++j) o[low[j]] = stirling(low[j], -lp[j]);
        for (int64_t i = 0; i < m; ++i) {
            if (xk[i] == 0) o[i] = MAXPOS;
            else if (xk[i] < 0) {
                valwarn("LOGGAMMA");
                o[i] = 0.0;
            }
        }
    }
}

double loggamma(double x) {
    double r = 0;
    loggammastages<1>(&x, 1, &r);
    return r;
}

SFFORMS(loggammablock) { loggammastages<SFCHUNK>(x, n, out); }

// The series of psi(1 + y), 0 <= y <= 1, in 2y - 1, and of the asymptotic
// correction psi(x) - ln x + 0.5/x, x >= 2, in 8/x^2 - 1: the tables PSICS
// and APSICS of the SLATEC routine PSI (recomputed by coefs/mkcoefs.py).
static constexpr double psics[24] = {
    0.0,
#include "specfun/coefs/psics.inc"
};
static constexpr double apsics[17] = {
    0.0,
#include "specfun/coefs/apsics.inc"
};

namespace {
// The term counts and thresholds of digamma, from the single-precision
// tolerances of the routine it follows; they depend on constants only and are
// computed once.
struct psilimits {
    double xbig, dxrel;
    int16_t ntpsi, ntapsi;
};
const psilimits &psilim() {
    static const psilimits l = {1 / std::sqrt(5.9604645e-08), std::sqrt(1.1920929e-07),
                                inits(psics, 23, 5.9604645e-08), inits(apsics, 16, 5.9604645e-08)};
    return l;
}
}  // namespace

// psi(x) = gamma'(x)/gamma(x) for real x.
// Method: the SLATEC routine PSI (Fullerton, 1977) with its single-precision
// term counts, evaluated in double: for |x| < 2 the Chebyshev series of
// psi(1 + y) and the downward recurrence psi(x) = psi(x + 1) - 1/x; for
// |x| >= 2 ln|x| - 0.5/x plus the correction series (none from 4096 on), and
// for negative x the reflection psi(x) = psi(1 - x) - pi cot(pi x), with
// tan(pi x) from the exact remainder x - round(x) (tanpi) and the quotient
// and the final sum formed in double-double.
// Accuracy (tests/specfun/accuracy_test.cpp,
// DigammaToItsSinglePrecisionTolerance, against mpmath at 30 digits): the
// term counts chosen for the tolerance 5.96e-8 limit the absolute error to
// 3.8e-8 (psi(1) = -0.57721565, true
// -0.5772156649; psi(-0.5) = 0.0364899435, true 0.0364899740), so the
// relative error is large only near the zeros of psi (1.4616, -0.5040, ...);
// from 4096 on, where the correction series is dropped, the relative error is
// at most 6.0e-10. Negative x down to -1e15 and next to the integers keep
// the same bounds (tests/specfun/edges_test.cpp; with pi x rounded to double
// DIGAMMA(-8.282397595229669E11) was 2% off).
// Errors: x = 0 warns "DIGAMMA" and gives MAXPOS; every negative integer warns
// "DIGAMMA" and gives 0 (the reflection would give a huge number there); x
// within 3.5e-4 relative of a negative integer in (-2, -0.5) warns "digamma:
// x too near an integer: reduced precision" and is computed.
double digamma(double x) {
    const psilimits &l = psilim();
    double y = std::fabs(x);
    if (y >= 2) {
        const bool pole = x < 0 && std::floor(x) == x;
        TAVO_ROUTE(digammaroutes, pole ? DIGPOLE : x < 0 ? DIGREFLECT : y < l.xbig ? DIGASYMPTOTIC : DIGBIG);
        if (pole) {
            valwarn("DIGAMMA");
            return 0.0;
        }
        double aux = y < l.xbig ? csevl(8 / (y * y) - 1, apsics, l.ntapsi) : 0.0;
        if (x > 0) return logTAVO(x) + (-0.5) / x + aux;
        double t = tanpi(x);
        ddouble s = ddadd(ddouble{logTAVO(y), 0.0}, (-0.5) / x);
        s = ddadd(s, aux);
        return ddround(ddadd(s, ddneg(dddiv(DDPI, t))));
    }
    int16_t n = int16_t(x);
    if (x < 0) --n;
    y = x - n;
    --n;
    double psi = csevl(2 * y - 1, psics, l.ntpsi);
    const bool nearpole = x < -0.5 && std::fabs((x - std::round(x)) / x) < l.dxrel;
    TAVO_ROUTE(digammaroutes, n == 0                                ? DIGSERIES
                              : x == 0 || std::floor(x) == x ? DIGPOLE
                              : nearpole                     ? DIGNEARPOLE
                                                             : DIGRECURRENCE);
    if (n == 0) return psi;
    n = int16_t(-n);
    if (x == 0) {
        valwarn("DIGAMMA");
        return MAXPOS;
    }
    if (std::floor(x) == x) {
        valwarn("DIGAMMA");
        return 0.0;
    }
    if (nearpole) warning("digamma: x too near an integer: reduced precision\n");
    for (int i = 0; i < n; ++i) psi += (-1) / (x + i);
    return psi;
}

// The even polynomials of pgamma's expansion about 1: the zeta sums of the
// odd part of psi' and the even part of psi'' with their n = 1 terms taken
// out (coefs/mkcoefs.py; they mend two slipped digits of the ten-digit tables
// the routine was first written with).
static constexpr double pgb1[10] = {
#include "specfun/coefs/pgb1.inc"
};
static constexpr double pgb2[10] = {
#include "specfun/coefs/pgb2.inc"
};

// Trigamma (n = 1) and tetragamma (any other n).
// Method: for 1 < x <= 1.5 the reflection about 1 with the zeta sums of the
// odd part as even polynomials (ten-digit coefficients); from 2 on the
// asymptotic series to the x^-9 (trigamma) or x^-12 (tetragamma) term; between
// them the upward recurrence; for x < 0 the reflection formula, with pi x and
// the pi powers and quotients in double-double.
// Accuracy (tests/specfun/accuracy_test.cpp, TrigammaAndTetragamma, against
// mpmath at 30 digits): limited by the asymptotic series at 2 to 3,
// which the recurrence reaches for every x < 2 but 1 < x <= 1.5: the relative
// error of the trigamma is up to 3.3e-5 (pgamma(1, 1) = 1.6449126, true
// 1.6449341), of the tetragamma up to 2.3e-4; for 1 < x <= 1.5 and x >= 10
// the trigamma is good to 5.6e-12.
// Errors: x <= 0 within 1e-8 of an integer warns "PGAMMA" and gives MAXPOS.
double pgamma(double x, int16_t n) {
    const bool pole = x <= 0 && std::fabs(x - std::trunc(x)) < 1e-8;
    TAVO_ROUTE(digammaroutes, pole               ? PGPOLE
                              : x > 1 && x <= 1.5 ? PGABOUT1
                              : x >= 2            ? PGASYMPTOTIC
                              : x > 0             ? PGRECURRENCE
                                                  : PGREFLECT);
    if (pole) {
        valwarn("PGAMMA");
        return MAXPOS;
    }
    double d = x - 1;
    if (d > 0 && d <= 0.5) {
        double d2 = d * d;
        double s = sinTAVO(ddround(ddmul(DDPI, d)));
        ddouble pi2 = ddmul(DDPI, DDPI);
        if (n == 1) {
            double p = pgb1[9];
            for (int i = 8; i >= 0; --i) p = p * d2 + pgb1[i];
            double f = d * p - 0.5 / ((1 + d) * (1 + d)) + 0.5 / ((1 - d) * (1 - d));
            ddouble r = dddiv(ddmul(pi2, 0.5), twoprod(s, s));
            r = ddadd(r, -f);
            return ddround(ddadd(r, -0.5 / d2));
        }
        double p = pgb2[9];
        for (int i = 8; i >= 0; --i) p = p * d2 + pgb2[i];
        double f = p + 1 / ((1 + d) * (1 + d) * (1 + d)) + 1 / ((1 - d) * (1 - d) * (1 - d));
        double c = cosTAVO(ddround(ddmul(DDPI, d)));
        ddouble r = ddneg(dddiv(ddmul(ddmul(pi2, DDPI), c), ddmul(twoprod(s, s), s)));
        r = ddadd(r, -f);
        return ddround(ddadd(r, 1 / (d2 * d)));
    }
    if (x >= 2) {
        double t = 1 / x, u = t * t;
        if (n == 1)
            return t + u * (0.5 + t * (0.16666666666666666 +
                                       u * (-0.03333333333333333 + u * (0.023809523809523808 + u / (-30)))));
        return -u * t +
               u * (-1 + u * (-0.5 + u * (0.16666666666666666 +
                                          u * (-0.16666666666666666 + u * (0.3 + u * 5.0 / (-6.0))))));
    }
    if (x > 0) return n == 1 ? pgamma(x + 1, n) + 1 / (x * x) : pgamma(x + 1, n) + (-2) / (x * x * x);
    ddouble px = ddmul(DDPI, x);
    double s = sinTAVO(ddround(px));
    ddouble pi2 = ddmul(DDPI, DDPI);
    if (n == 1) return ddround(ddadd(dddiv(pi2, twoprod(s, s)), -pgamma(1 - x, n)));
    double c = cosTAVO(ddround(px));
    ddouble r = dddiv(ddmul(ddmul(ddmul(pi2, DDPI), c), 2.0), ddmul(twoprod(s, s), s));
    return ddround(ddadd(ddneg(r), pgamma(1 - x, n)));
}

int isnearint(double v) { return v - std::floor(v + 1e-14) <= 1e-14 ? 1 : 0; }

}  // namespace tavo
