// The error functions, their inverses and the Fresnel integrals.
//
// Methods by region, with their sources (each function's head gives the
// details):
// - ERFC: Cody's rational approximations (W. J. Cody, Math. Comp. 23 (1969)
//   631-637): erf(x)/x in x^2 below 0.47, e^(x^2) erfc(x) up to 4, x e^(x^2)
//   erfc(x) in 1/x^2 above; erfc(-x) = 2 - erfc(x).
// - ERF: the Maclaurin series (Abramowitz and Stegun 7.1.5) below 1/2, 1 -
//   erfc(|x|) from there, +-1 from 6 on.
// - ERFI, ERFCI (the inverses): minimax rationals of the degrees and ranges
//   of Blair, Edwards and Johnson (Math. Comp. 30 (1976) 827-830), in p^2 on
//   two central ranges and in 1/sqrt(-ln(1 - p)) on two tails.
// - FRESNEL: minimax polynomials in x^4 below 1.65, the auxiliary f and g
//   (Abramowitz and Stegun 7.3.5-7.3.6) by rationals up to 4 and polynomials
//   in 1/x^4 up to 6, the asymptotic series (7.3.27-7.3.28) up to 4369, +-1/2
//   beyond. The coefficients come from coefs/mkcoefs.py.
//
// Accuracy measured (relative, against mpmath at 30 digits; the bounds are
// held by tests/specfun/accuracy_test.cpp, ErrorFunctions and
// FresnelIntegrals): ERF within 2.4e-16 below 1/2 and 4.6e-16 above (test
// bound 2.1 eps); ERFC 4.8e-15 below 0.47, 3.8e-16 from 0.47 to 1 (2 eps),
// then about x^2 units of 1.1e-16 from the rounding of x^2 (22 eps up to 4,
// 5.5e-14 near 25); the inverses 1.6e-15 (erf's, 7.5 eps) and 1.2e-15
// (erfc's, 6 eps); C and S 2.2e-16 relative below 1.65, then absolute 7.8e-16
// in C and 3.6e-15 in S (EPS relative with 3.6e-15 absolute). Limits,
// symmetry and round trips: tests/specfun/erf_test.cpp
// (ErrorFunctionLimitsAndSymmetry, InversesRoundTrip, FresnelIntegrals).
//
// Errors: the inverses warn "ERFI" or "ERFCI" outside [0, 1] and give 0
// (erf_test.cpp, InversesTheirRangesAndWarnings); ERFC's e^(-x^2) underflow
// from x = 26.64 is reported by the guarded exponential and gives 0.
#include "specfun/erf.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/vecmath.h"
#include "specfun/sfcommon.h"

namespace tavo {

// The middle range of erfc: e^(x^2) erfc(x) on [0.46875, 4], minimax rational
// of degree 7/7 (coefs/mkcoefs.py; the form of W. J. Cody, Rational Chebyshev
// approximations for the error function, Math. Comp. 23 (1969) 631-637).
static constexpr double erfcp8[8] = {
#include "specfun/coefs/erfcp8.inc"
};
static constexpr double erfcq8[8] = {
#include "specfun/coefs/erfcq8.inc"
};
// e^(x^2) erfc(x) for x >= 0.47: the middle range's rational up to 4, then
// the rational in 1/x^2 of x e^(x^2) erfc(x) (a NaN too).
static inline double scaledmid(double x) { return horner(erfcp8, x) / horner(erfcq8, x); }
static inline double scaledtail(double x) {
    double u = (1 / x) * (1 / x);
    double p = (((2.10144126479064 * u + 26.2370141675169) * u + 21.3688200555087) * u + 4.6580782871847) * u +
               0.282094791773523;
    double q = (((94.153775055546 * u + 187.11481179959) * u + 99.0191814623914) * u + 18.0124575948747) * u + 1;
    return (0.564189583547756 - u * p / q) / x;
}

// erfc(|x|) = e^(x^2) erfc(|x|) e^(-x^2) over the |x| of a stage gathered by
// range, the middle one (up to 4) and the tail, so that each rational runs
// as a vector loop: vm[j] for |x| = am[j], the element im[j], and vt, at, it
// likewise.
namespace {
template <int64_t CAP>
struct scaledstage {
    double am[CAP] = {}, at[CAP] = {}, vm[CAP], vt[CAP], et[CAP];
    int64_t im[CAP], it[CAP], io[CAP];  // io: the elements of neither range
    int64_t nm = 0, nt = 0;
    void clear() { nm = nt = 0; }
    // element i with |x| = ax goes to the middle range (mid) or the tail
    // (tail), or to neither: written to both lists, kept by one or none,
    // without a branch that random arguments would mispredict
    void add(int64_t i, double ax, bool mid, bool tail) {
        am[nm] = at[nt] = ax;
        im[nm] = it[nt] = i;
        nm += mid;
        nt += tail;
    }
    // guarded: the tail's exponentials through the guarded block, whose
    // reports come in element order (the middle range's never reach the guard)
    __attribute__((always_inline)) void run(bool guarded) {
        for (int64_t j = 0; j < nm; ++j) vm[j] = -am[j] * am[j];
        for (int64_t j = 0; j < nt; ++j) et[j] = -at[j] * at[j];
        vexp(vm, nm, vm);
        if (guarded) expblock(et, nt, vt);
        else vexp(et, nt, vt);
#pragma omp simd
        for (int64_t j = 0; j < nm; ++j) vm[j] = scaledmid(am[j]) * vm[j];
#pragma omp simd
        for (int64_t j = 0; j < nt; ++j) vt[j] = scaledtail(at[j]) * vt[j];
    }
};
}  // namespace

// erf(x)/x below ERFSERMAX: its Maclaurin series in x^2 to the x^22 term
// (coefs/mkcoefs.py).
static constexpr double erfser[12] = {
#include "specfun/coefs/erfser.inc"
};
// Below this |x| erf is its series; from it on, 1 - erfc(|x|).
constexpr double ERFSERMAX = 0.5;
// From this |x| on, erfc(x) < 2.2e-17 and 1 - erfc(x) rounds to 1.
constexpr double ERFONE = 6;

// erfc(x) (COMPLEMENT) or erf(x) over up to CAP elements at a time, in
// stages: the arguments gathered by range, the exponentials of a stage
// through the vector kernel and each range's rational as a vector loop, the
// rest (erfc's small arguments and constant ends, erf's series and +-1) one
// at a time. One argument (CAP 1) takes the same operations as an array.
template <int64_t CAP, bool COMPLEMENT>
SFINLINE void errorstages(const double *x, int64_t n, double *out) {
    scaledstage<CAP> st;
    for (int64_t k0 = 0; k0 < n; k0 += CAP) {
        const int64_t m = std::min(n - k0, CAP);
        const double *xk = x + k0;
        double *o = out + k0;
        st.clear();
        int64_t no = 0;
        for (int64_t i = 0; i < m; ++i) {
            const double xi = xk[i], ax = std::fabs(xi);
            // erfc: below 0.47 and the constant ends apart (a NaN to the
            // tail); erf: the series and +-1 apart (a NaN to the series)
            const bool other = COMPLEMENT ? ax < 0.47 || xi <= -5.5 || xi > 50 : !(ax >= ERFSERMAX) || ax >= ERFONE;
            const bool mid = !other && ax <= 4;
            st.add(i, ax, mid, !other && !mid);
            st.io[no] = i;
            no += other;
        }
        for (int64_t k = 0; k < no; ++k) {
            const int64_t i = st.io[k];
            const double xi = xk[i], ax = std::fabs(xi);
            if (!COMPLEMENT) {
                o[i] = ax >= ERFONE ? (xi < 0 ? -1.0 : 1.0) : xi * horner(erfser, xi * xi);
            } else if (ax < 0.47) {
                double t = xi * xi;
                double p = ((-0.000165581836870402 * t + 0.0325324098357738) * t + 0.102201136918406) * t +
                           1.12837916709552;
                double q = ((0.00464988945913179 * t + 0.0701333417158511) * t + 0.423906732683201) * t + 1;
                o[i] = 0.5 - xi * p / q + 0.5;
            } else {
                o[i] = xi <= -5.5 ? 2.0 : 0.0;
            }
        }
        // erfc: e^(-x^2) below -709 (x from 26.64 on) is the guard's to report
        st.run(COMPLEMENT);
        auto value = [&](int64_t i, double v) {
            if (COMPLEMENT) return xk[i] < 0 ? 2 - v : v;
            return xk[i] < 0 ? -(1 - v) : 1 - v;
        };
        for (int64_t j = 0; j < st.nm; ++j) o[st.im[j]] = value(st.im[j], st.vm[j]);
        for (int64_t j = 0; j < st.nt; ++j) o[st.it[j]] = value(st.it[j], st.vt[j]);
    }
}

// erfc(x).
// Method: Cody's three rational approximations (Math. Comp. 23 (1969)):
// erf(x)/x in x^2 below 0.47, e^(x^2) erfc(x) up to 4, and
// x e^(x^2) erfc(x) in 1/x^2 above 4; erfc(-x) = 2 - erfc(x); the
// exponentials through the vector kernel, with the guard's reports in element
// order.
// Accuracy (tests/specfun/accuracy_test.cpp, ErrorFunctions, against mpmath
// at 30 digits over the erfc block of data/sfref.txt): relative error at
// most 4.8e-15 below 0.47 (the approximation of erf(x)/x is good to
// 6.6e-15; the test holds 22 eps up to 4), 3.1e-16 from 0.47 to 1 (the test
// holds 2 eps), and from there on the rounding of x^2 inside e^(-x^2) adds
// about x^2 units of 1.1e-16 (1.2e-15 at 3.2, 5.5e-14 near 25; the test
// holds 5.5e-14 throughout); the figures are the worst cases measured by
// running it. For negative x the result is within 2.2e-16 of 2 - erfc
// (tests/specfun/erf_test.cpp holds 2.3e-16).
// Errors: none of its own; from x = 26.64 to 50 the guarded exponential
// reports the underflow of e^(-x^2) and the result is 0.
double erfcTAVO(double x) {
    double r = 0;
    errorstages<1, true>(&x, 1, &r);
    return r;
}

SFFORMS(erfcblock) { errorstages<SFCHUNK, true>(x, n, out); }

double erfcscaled(double x) { return x <= 4 ? scaledmid(x) : scaledtail(x); }

// erf(x).
// Method: below 1/2 the Maclaurin series of erf(x)/x in x^2 (Abramowitz and
// Stegun 7.1.5), twelve terms, the first one left out 5.6e-18 of the sum;
// from 1/2 on 1 - erfc(|x|) with erfc's rational approximations, whose
// value is below 0.48 there, so the subtraction loses nothing; +-1 from 6 on.
// Odd by construction. (It used to be 2 phi(x sqrt 2) - 1 through the normal
// distribution's power series, 50 to 120 terms a value: 20 times slower, an
// absolute error of 1.2e-15, and a relative one of 1e-6 at x = 1e-10.) The
// exponentials are the vector kernel's; their arguments lie between -36 and
// -0.25, where the guard has nothing to report.
// Accuracy (mpmath, 30 digits, 2.2e4 arguments from 1e-300 to 7, measured
// when written): relative error at most 2.4e-16 below 1/2, 4.6e-16 from 1/2
// to 1 and 1.3e-16 above. The table test (tests/specfun/accuracy_test.cpp,
// ErrorFunctions, the erf block of data/sfref.txt) holds 2.1 eps (4.7e-16)
// throughout; its worst case, measured by running it, is 2.1e-16 at 1/2.
// Errors: none.
double erfTAVO(double x) {
    double r = 0;
    errorstages<1, false>(&x, 1, &r);
    return r;
}

SFFORMS(erfblock) { errorstages<SFCHUNK, false>(x, n, out); }

// The inverse error function: p A(t)/B(t) in t = p^2 - c on two ranges, and
// A(r)/(B(r) r) in r = 1/sqrt(-ln(1 - p)) on two tails; minimax rationals of
// the degrees and ranges of J. M. Blair, C. A. Edwards and J. H. Johnson,
// Rational Chebyshev approximations for the inverse of the error function,
// Math. Comp. 30 (1976) 827-830 (coefs/mkcoefs.py).
static constexpr double erfian[6] = {
#include "specfun/coefs/erfian.inc"
};
static constexpr double erfiad[7] = {
#include "specfun/coefs/erfiad.inc"
};
static constexpr double erfia1n[7] = {
#include "specfun/coefs/erfia1n.inc"
};
static constexpr double erfia1d[8] = {
#include "specfun/coefs/erfia1d.inc"
};
static constexpr double erfia2n[9] = {
#include "specfun/coefs/erfia2n.inc"
};
static constexpr double erfia2d[9] = {
#include "specfun/coefs/erfia2d.inc"
};
static constexpr double erfia3n[9] = {
#include "specfun/coefs/erfia3n.inc"
};
static constexpr double erfia3d[7] = {
#include "specfun/coefs/erfia3d.inc"
};

// ln(1 - p) from which the tails start: the inverse of erfc passes ln x
// itself, since 1 - (1 - x) loses the low digits of a small x (and all of
// them below 1.1e-16).
static double erfinvcore(double p, double logq) {
    if (p <= 0.75) {
        double t = p * p - 0.5625;
        return p * horner(erfian, t) / horner(erfiad, t);
    }
    if (p <= 0.9375) {
        double t = p * p - 0.87890625;
        return p * horner(erfia1n, t) / horner(erfia1d, t);
    }
    double r = 1 / sqrtTAVO(-logq);
    if (logq >= -230.2585) return horner(erfia2n, r) / (horner(erfia2d, r) * r);
    return horner(erfia3n, r) / (horner(erfia3d, r) * r);
}

// The inverses of erfc (code -265) and erf (code -269).
// Accuracy (tests/specfun/accuracy_test.cpp, ErrorFunctions, against mpmath
// at 30 digits): relative error at most 1.6e-15 for the inverse of erf on
// (0, 1 - 1e-15) and 1.2e-15 for the inverse of erfc on (4.9e-324, 1), each
// approximation being good to 9e-16; the test holds 7.5 eps (1.7e-15) and
// 6 eps (1.3e-15), and measured 1.4e-15 and 1.2e-15 when run.
// Errors: code -265: x < 0 or x > 1 warn "ERFI" and give 0; x = 0 gives
// MAXPOS and x = 1 gives 0. Code -269: x > 1 warns "ERFCI", x < 0 warns
// "ERFI", each giving 0; x = 1 gives MAXPOS and x = 0 gives 0.
double erfi(double x, int16_t code) {
    if (code == -265) {
        if (x > 1 || x < 0) {
            valwarn("ERFI");
            return 0.0;
        }
        if (x == 1) return 0.0;
        if (x == 0) return MAXPOS;
        double p = 1 - x;
        return erfinvcore(p, p > 0.9375 ? logTAVO(x) : 0.0);
    }
    if (x > 1) {
        valwarn("ERFCI");
        return 0.0;
    }
    if (x == 1) return MAXPOS;
    if (x < 0) {
        valwarn("ERFI");
        return 0.0;
    }
    if (x == 0) return 0.0;
    return erfinvcore(x, x > 0.9375 ? logTAVO(1 - x) : 0.0);
}

// The Fresnel integrals: minimax polynomials in x^4 below 1.65, then the
// auxiliary functions f and g (Abramowitz and Stegun 7.3.5-7.3.6) by minimax
// rationals in x^4 up to 4, polynomials in 1/x^4 up to 6 and the asymptotic
// series (A and S 7.3.27-7.3.28) up to FRESNELMAX (coefs/mkcoefs.py).
static constexpr double frsa[6] = {
#include "specfun/coefs/frsa.inc"
};
static constexpr double frsb[6] = {
#include "specfun/coefs/frsb.inc"
};
static constexpr double frscp[13] = {
#include "specfun/coefs/frscp.inc"
};
static constexpr double frssp[13] = {
#include "specfun/coefs/frssp.inc"
};
static constexpr double frsfpqn[6] = {
#include "specfun/coefs/frsfpqn.inc"
};
static constexpr double frsfpqd[6] = {
#include "specfun/coefs/frsfpqd.inc"
};
static constexpr double frsgpqn[6] = {
#include "specfun/coefs/frsgpqn.inc"
};
static constexpr double frsgpqd[6] = {
#include "specfun/coefs/frsgpqd.inc"
};
static constexpr double frsfabn[6] = {
#include "specfun/coefs/frsfabn.inc"
};
static constexpr double frsfabd[6] = {
#include "specfun/coefs/frsfabd.inc"
};
static constexpr double frsgabn[6] = {
#include "specfun/coefs/frsgabn.inc"
};
static constexpr double frsgabd[6] = {
#include "specfun/coefs/frsgabd.inc"
};
static constexpr double frsfcdn[5] = {
#include "specfun/coefs/frsfcdn.inc"
};
static constexpr double frsfcdd[5] = {
#include "specfun/coefs/frsfcdd.inc"
};
static constexpr double frsgcdn[5] = {
#include "specfun/coefs/frsgcdn.inc"
};
static constexpr double frsgcdd[5] = {
#include "specfun/coefs/frsgcdd.inc"
};
static constexpr double frsfp[7] = {
#include "specfun/coefs/frsfp.inc"
};
static constexpr double frsgp[7] = {
#include "specfun/coefs/frsgp.inc"
};

// Beyond this argument both integrals are given as +-1/2.
constexpr int16_t FRESNELMAX = 4369;

// C(x) (code -264) or S(x).
// Accuracy (tests/specfun/accuracy_test.cpp, FresnelIntegrals, against
// mpmath at 30 digits; it holds eps relative plus 3.6e-15 absolute and
// measured the absolute figures below): relative error at most 2.2e-16
// below 1.65; from 1.65 to 4369 an absolute error of at most 7.8e-16 in C and 3.6e-15 in
// S, the latter at 6, where the asymptotic series takes over with six terms
// (the phase x^2/2 is reduced modulo 2 exactly); above 4369 the value +-1/2 is
// off by up to 1/(pi x), 7.3e-5 at 4369.
// Errors: none.
double fresnelsc(double x, int16_t code) {
    double ax = std::fabs(x), x2 = ax * ax, x4 = x2 * x2;
    if (ax <= 0.6) return code == -264 ? x * horner(frsa, x4) : x * x2 * horner(frsb, x4);
    if (ax < 1.65) return code == -264 ? x * horner(frscp, x4) : x * x2 * horner(frssp, x4);
    if (ax > FRESNELMAX) return x > 0 ? 0.5 : -0.5;
    double f, g;
    if (ax < 2) {
        f = horner(frsfpqn, x4) / (ax * horner(frsfpqd, x4));
        g = horner(frsgpqn, x4) / (ax * x2 * horner(frsgpqd, x4));
    } else if (ax < 3) {
        f = horner(frsfabn, x4) / (ax * horner(frsfabd, x4));
        g = horner(frsgabn, x4) / (ax * x2 * horner(frsgabd, x4));
    } else if (ax < 4) {
        f = horner(frsfcdn, x4) / (ax * horner(frsfcdd, x4));
        g = horner(frsgcdn, x4) / (ax * x2 * horner(frsgcdd, x4));
    } else if (ax < 6) {
        double v = 1 / x4;
        f = horner(frsfp, v) / ax;
        g = horner(frsgp, v) / (ax * x2);
    } else {
        double px = ddround(ddmul(DDPI, ax));
        double w = (1 / (px * ax)) * (1 / (px * ax));
        f = (((((-654729075 * w + 2027025) * w - 10395) * w + 105) * w - 3) * w + 1) / px;
        g = (((((-13749310575 * w + 34459425) * w - 135135) * w + 945) * w - 15) * w + 1) / (px * px * ax);
    }
    // the phase pi x^2/2, with x^2/2 reduced modulo 2 exactly
    int32_t n = int32_t(ax);
    int32_t xn = n - n % 2;
    double r = ax - xn;
    double t = (ax - n) * xn;
    int32_t j = int32_t(t);
    t -= j;
    if (j % 2) t -= 1;
    t += r * r / 2;
    double s = sinTAVO(DDPI.hi * t), c = cosTAVO(DDPI.hi * t);
    double v = code == -264 ? 0.5 + f * s - g * c : 0.5 - (f * c + g * s);
    return x < 0 ? -v : v;
}

}  // namespace tavo
