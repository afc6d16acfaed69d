// The incomplete beta and gamma functions after Numerical Recipes (Press,
// Flannery, Teukolsky and Vetterling, 1st ed., 1986: BETACF, GSER, GCF), the
// complete beta function, and JBETA and JGAMMA by Simpson's rule on the
// trisected midpoint rule (the same book's MIDPNT and QSIMP).
#include "specfun/incomplete.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/sfcommon.h"

namespace tavo {

// Rounds of the continued fraction of ibeta and its relative tolerance.
constexpr int BETAITMAX = 100;
constexpr double BETAEPS = 1e-12;

// I_x(a, b).
// Method: the continued fraction of Numerical Recipes' BETACF (Abramowitz and
// Stegun 26.5.8) in x when x < (a + 1)/(a + b + 2), else in 1 - x by the
// symmetry I_x(a, b) = 1 - I_(1-x)(b, a); the prefactor from loggamma.
// Accuracy (mpmath, 30 digits; a, b from 0.1 to 1000): relative error at
// most 1.6e-10 where I > 1e-300, set by the 2e-11 absolute error of loggamma
// below 7 carried through the exponential; the continued fraction stops at
// 1e-12.
// Errors: x outside [0, 1] or a, b <= 0 warn "IBETA" and give 0; a continued
// fraction that has not converged in 100 rounds (a or b of some thousands
// with x near the mean) abandons the statement with "IBETA: a or b too big,
// or itmax too small".
double ibeta(double x, double a, double b) {
    if (x < 0 || x > 1 || a <= 0 || b <= 0) {
        valwarn("IBETA");
        return 0.0;
    }
    if (x == 0) return 0.0;
    if (x == 1) return 1.0;
    double bt = expck(loggamma(a + b) - loggamma(a) - loggamma(b) + a * logTAVO(x) + b * logTAVO(1 - x));
    if (x < (a + 1) / (a + b + 2)) return bt * betacf(a, b, x) / a;
    return 1 - bt * betacf(b, a, 1 - x) / b;
}

double betacf(double a, double b, double x) {
    double am = 1, bm = 1, az = 1;
    double qab = a + b, qap = a + 1, qam = a - 1;
    double bz = 1 - qab * x / qap;
    for (int m = 1; m <= BETAITMAX; ++m) {
        double em = m, tem = em + em;
        double d = em * (b - m) * x / ((qam + tem) * (a + tem));
        double ap = az + d * am, bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        double app = ap + d * az, bpp = bp + d * bz;
        double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1;
        if (std::fabs(az - aold) < BETAEPS * std::fabs(az)) return az;
    }
    error("IBETA: a or b too big, or itmax too small");
}

// B(a, b) = exp(ln gamma(a) + ln gamma(b) - ln gamma(a + b)).
// Accuracy (mpmath, 30 digits; a, b from 0.001 to 1000): relative error at
// most 2.1e-11, that of loggamma below 7 carried through the exponential.
// Errors: a, b <= 0 warn "BETA" and give MAXPOS; results below e^-708 are 0
// and above e^709 MAXPOS (expck).
double beta(double a, double b) {
    if (a <= 0 || b <= 0) {
        valwarn("BETA");
        return MAXPOS;
    }
    return expck(loggamma(a) + loggamma(b) - loggamma(a + b));
}

// ---- P(a, x) ----

// The series and the continued fraction stop at this relative change (a
// tolerance on the last term, not on the sum: the error of a slowly converging
// series can be some times larger).
constexpr double GAMEPS = 3e-07;
// Their term limits. An argument that needs more terms than these goes on
// (see gser and gcf) with the limits grown with sqrt(a) and the sharp stop
// GAMEXTEPS; above GAMTEMME the uniform asymptotic expansion is used instead.
constexpr int GSERITMAX = 1000;
constexpr int GCFITMAX = 100;
constexpr double GAMEXTGROW = 20;
constexpr double GAMEXTEPS = 1e-15;
constexpr double GAMTEMME = 1e8;

// mu - ln(1 + mu) >= 0, without the cancellation near 0.
static double log1pmxneg(double mu) {
    if (std::fabs(mu) >= 0.1) return mu - std::log1p(mu);
    double term = -mu, sum = 0;
    for (int k = 2; k < 40; ++k) {
        term *= -mu;
        double t = term / k;
        sum += t;
        if (std::fabs(t) <= 1e-17 * sum) break;
    }
    return sum;
}

// e^(a ln x - x - ln gamma(a)) for large a, formed as
// -a (mu - ln(1 + mu)) + 0.5 ln a - ln sqrt(2 pi) - (Stirling correction),
// mu = (x - a)/a, which keeps full accuracy where a ln x and ln gamma(a)
// agree to many digits (a = 1e8: ten digits are lost in the plain form).
static double gamprefix(double a, double x) {
    if (a < 10) return expck(a * logTAVO(x) - x - loggamma(a));
    double w = 1 / (a * a);
    double corr =
        (((-0.000595238095238 * w + 0.000793650793651) * w - 0.0027777777777778) * w + 0.0833333333333333) / a;
    return expck(-a * log1pmxneg((x - a) / a) + 0.5 * std::log(a) - 0.918938533204673 - corr);
}

// The prefactor as the series and the continued fraction take it: in the
// plain form up to a = 1e8, where it keeps the 3e-7 of the iterations; above,
// a ln x alone exceeds 2e9 and its rounding would cost more.
static double gamprefixof(double a, double x, double gln) {
    if (a > GAMTEMME) return gamprefix(a, x);
    return expck(a * logTAVO(x) - x - gln);
}

// P(a, x) (wantq 0) or Q(a, x) (wantq 1) for very large a by Temme's uniform
// asymptotic expansion (N. M. Temme, SIAM J. Math. Anal. 10 (1979) 757-766;
// DLMF 8.12.3-8.12.9) with its first term c0; the next term contributes
// below 1e-16 for a > 1e8.
static double gtemme(double a, double x, int wantq) {
    double mu = (x - a) / a;
    double eta = std::sqrt(2 * log1pmxneg(mu));
    if (mu < 0) eta = -eta;
    double c0;
    if (std::fabs(eta) < 1e-3)
        c0 = -1.0 / 3 + eta * (1.0 / 12 + eta * (-2.0 / 135 + eta * (1.0 / 864)));
    else
        c0 = 1 / mu - 1 / eta;
    double r = std::exp(-a * eta * eta / 2) / std::sqrt(2 * std::numbers::pi * a) * c0;
    double s = eta * std::sqrt(a / 2);
    // erfc below 1e-300 is taken as 0 here, not left to the guarded
    // exponential, whose underflow report would mean nothing to the user
    auto erfc0 = [](double v) { return v > 26.5 ? 0.0 : erfcTAVO(v); };
    // Q = erfc(s)/2 + R and P = erfc(-s)/2 - R
    return wantq ? 0.5 * erfc0(s) + r : 0.5 * erfc0(-s) - r;
}

// P(a, x).
// Method: Numerical Recipes' GSER below a + 1 and GCF from a + 1 on, each
// stopped at 3e-7 relative change. An argument that those do not settle
// within their 1000 and 100 terms (large a with x near a) is finished, not
// abandoned: the same iteration goes on for up to 20 sqrt(a) more terms to
// the sharp stop 1e-15 with the prefactor formed without cancellation, or,
// above a = 1e8, Temme's uniform expansion gives the value. Above a = 1e8 the
// prefactor is formed without cancellation also where the iterations settle
// (in the plain form it lost up to three digits there: 0.8404 for 0.8413 at
// IGAMMA(1e12, 1e12 + 1e6)).
// Accuracy (mpmath, 30 digits): where the series and the continued fraction
// settle, their 3e-7 stop on the last term leaves a relative error of up to
// 4.4e-7 for a <= 500 and up to 1.6e-5 for large a with x a few sqrt(a) below
// a (the series' terms then fall slowly, and the stop ignores the rest); the
// continued iterations and the expansion give 3.2e-13 or better
// (IGAMMA(1e4, 10001) = 0.5053189, IGAMMA(1e5, 1e5) = 0.5004205).
// Errors: x < 0 or a <= 0 warn "IGAMMA" and give 0.
double igamma(double a, double x) {
    if (x < 0 || a <= 0) {
        valwarn("IGAMMA");
        return 0.0;
    }
    if (x == 0) return 0.0;
    if (x < a + 1) return gser(a, x);
    return 1 - gcf(a, x);
}

double gser(double a, double x) {
    double gln = loggamma(a);
    if (x <= 0) return 0.0;
    double ap = a, del = 1 / a, sum = del;
    for (int n = 1; n <= GSERITMAX; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * GAMEPS) return sum * gamprefixof(a, x, gln);
    }
    if (a > GAMTEMME) return gtemme(a, x, 0);
    // The terms fall by the ratio x/(ap + 1) < 1 from here on: the rest of the
    // series is below del r/(1 - r).
    double more = GAMEXTGROW * std::sqrt(a);
    for (double n = 0; n < more; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        double r = x / (ap + 1);
        if (del * r / (1 - r) < GAMEXTEPS * sum) return sum * gamprefix(a, x);
    }
    warning("gser(A: %le,X: %le) A too large; failed to converge", a, x);
    return 0.0;
}

double gcf(double a, double x) {
    double gln = loggamma(a);
    double gold = 0, a0 = 1, a1 = x, b0 = 0, b1 = 1, fac = 1, g = 0;
    // one step of the recurrence; true when the value changed by less than eps
    auto step = [&](double n, double eps) {
        double ana = n - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        double anf = n * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 == 0) return false;
        fac = 1 / a1;
        g = b1 * fac;
        if (std::fabs((g - gold) / g) < eps) return true;
        gold = g;
        return false;
    };
    int n = 1;
    for (; n <= GCFITMAX; ++n)
        if (step(n, GAMEPS)) return gamprefixof(a, x, gln) * g;
    if (a > GAMTEMME) return gtemme(a, x, 1);
    double last = GCFITMAX + GAMEXTGROW * std::sqrt(a);
    for (double m = n; m <= last; ++m)
        if (step(m, GAMEXTEPS)) return gamprefix(a, x) * g;
    warning("gcf(A,X): A too large, failed to converge");
    return 0.0;
}

// ---- JBETA and JGAMMA ----

// Stages of qsimp (3^6 = 729 integrand values at most) and its tolerance.
constexpr int QSIMPSTAGES = 7;
constexpr double QSIMPEPS = 1e-06;
// The integrals are summed over halving intervals down to this lower end.
constexpr double JLOWEST = 1e-16;

double JBetafunc(double t, double a, double b) {
    double l = logTAVO(t);
    return expTAVO((a - 1) * l) * l * expTAVO((b - 1) * logTAVO(1 - t));
}

double JGammafunc(double t, double a) {
    double l = logTAVO(t);
    return expTAVO((a - 1) * l) * l * expTAVO(-t);
}

static double jintegrand(double t, double p, double q, int16_t sw) {
    return sw == 1 ? JBetafunc(t, p, q) : JGammafunc(t, p);
}

double Midpnt(double p, double q, double lo, double hi, double s, int16_t n, int16_t sw) {
    if (n == 1) return (hi - lo) * jintegrand((lo + hi) / 2, p, q, sw);
    long it = 1;
    for (int j = 3; j <= n; ++j) it *= 3;
    double del = (hi - lo) / (3.0 * double(it)), ddel = del + del;
    double t = lo + del / 2, sum = 0;
    for (long j = 1; j <= it; ++j) {
        sum += jintegrand(t, p, q, sw);
        t += ddel;
        sum += jintegrand(t, p, q, sw);
        t += del;
    }
    return ((hi - lo) * sum / double(it) + s) / 3;
}

double qsimp(double p, double q, double lo, double hi, int16_t sw) {
    double os = -1e-20, ost = -1e-20, st = 0, s = 0;
    for (int16_t j = 1; j <= QSIMPSTAGES; ++j) {
        st = Midpnt(p, q, lo, hi, st, j, sw);
        s = (9 * st - ost) / 8;
        if (std::fabs(s - os) < QSIMPEPS * std::fabs(os)) return s;
        os = s;
        ost = st;
    }
    return s;
}

// The integral over (0, hi] as pieces [lo, hi], [lo/2, lo], ... down to
// JLOWEST; the last piece is left in last (0 when there was none).
static double halvingpieces(double p, double q, double lo, double hi, int16_t sw, double &last) {
    double sum = 0;
    last = 0;
    while (lo > JLOWEST) {
        last = qsimp(p, q, lo, hi, sw);
        sum += last;
        hi = lo;
        lo /= 2;
    }
    return sum;
}

// Integral of t^(a-1) (1-t)^(b-1) ln t over (0, x].
// Method: qsimp (Numerical Recipes' open Simpson's rule by trisection)
// over [lo, x] and then over halving intervals down to 1e-16, about 53 pieces.
// Accuracy (mpmath quadrature, 30 digits; a from 0.5 to 5, b from 0.5 to 3):
// each piece stops at 1e-6 relative change, which the Richardson step makes
// about 1e-8: relative error at most 1e-8 for a >= 1 and 3.1e-7 for a = 0.5,
// but up to 6.1e-6 at x = 1 with b < 1, whose singular endpoint the midpoint
// rule only approaches.
// Errors: a <= 0 warns "JBETA" and gives MAXPOS; x <= 0 or x > 1 (where the
// integrand is not defined) warn "JBETA" and give 0; a last piece above 1e-6
// of the sum prints "Numerical integral failed to reach specified accuracy
// for subdivision near 3^(-7)" whatever WARNSW holds.
double jbeta(double x, double a, double b) {
    if (a <= 0) {
        valwarn("JBETA");
        return MAXPOS;
    }
    if (!(x > 0 && x <= 1)) {
        valwarn("JBETA");
        return 0.0;
    }
    double lo = 1;
    while (x / 2 < lo) lo /= 2;
    double piece;
    double sum = halvingpieces(a, b, lo, x, 1, piece);
    if (piece != 0 && std::fabs(piece / sum) > 1e-06) {
        ourprint("Numerical integral failed to reach specified accuracy");
        ourprint(" for subdivision near 3^(-7)\n");
    }
    return sum;
}

// Integral of t^(a-1) e^-t ln t over (0, x].
// Method: as jbeta over (0, min(x, 1)], then unit pieces above 1 until a
// piece falls below 1e-20 of the sum, the last ending at 301 at most.
// Accuracy (mpmath quadrature, 30 digits; a from 0.5 to 5): relative error
// at most 9.8e-9 for a >= 1 and 6.2e-7 for a = 0.5 (where the accuracy note
// is printed); for x beyond 301 the integral is that up to 301.
// Errors: a <= 0 warns "JGAMMA" and gives MAXPOS; x <= 0 warns "JGAMMA" and
// gives 0; a last piece of (0, 1] above 1e-10 of the sum prints "Numerical
// integral failed to reach specified accuracy for subdivision near 3^-7"
// whatever WARNSW holds.
double jgamma(double x, double a) {
    if (a <= 0) {
        valwarn("JGAMMA");
        return MAXPOS;
    }
    if (!(x > 0)) {
        valwarn("JGAMMA");
        return 0.0;
    }
    double lo = 0.5, hi = 1, piece;
    if (x <= 1) {
        lo = 1;
        while (lo >= x) lo /= 2;
        hi = x;
    }
    double sum = halvingpieces(a, 0, lo, hi, 2, piece);
    if (piece != 0 && std::fabs(piece / sum) > 1e-10) {
        ourprint("Numerical integral failed to reach specified accuracy");
        ourprint(" for subdivision near 3^-7\n");
    }
    if (x <= 1) return sum;
    lo = 1;
    hi = std::min(x, 2.0);
    double rel = 1;
    while (rel > 1e-20) {
        piece = qsimp(a, 0, lo, hi, 2);
        sum += piece;
        rel = std::fabs(piece / sum);
        if (hi >= x || hi > 300) break;
        lo = hi;
        hi = std::min(hi + 1, x);
    }
    return sum;
}

}  // namespace tavo
