// The Airy functions Ai and Bi of a real argument, after the SLATEC routines
// AI, AIE, BI, BIE, R9AIMP (W. Fullerton, Los Alamos, 1977), JAIRY and YAIRY
// (D. E. Amos, Sandia, 1975), with their Chebyshev tables recomputed here
// (coefs/mkcoefs.py, 60 digits).
//
// Method: |x| <= 1 (Bi up to 2): Chebyshev series in x^3 of the two even
// parts of A&S 10.4.2-3; x > 1 (Bi > 2): e^(-+2/3 x^1.5) x^(-1/4) times a
// series in x^-1.5; x < -1: modulus and phase (A&S 10.4.69-70), each a series
// in x^-3. The derivatives (jairy, yairy) sum their own tables over five
// ranges of c = 2/3 |x|^1.5 with the first coefficient in full.
// Integrals: the power series F and G of A&S 10.4.46-47 below 7.5 (Ai) and
// 10.5 (Bi), the leading asymptotic term beyond.
//
// Below -8 Ai and Bi come from the tables of jairy and yairy, and beyond +-8
// the exponent and the phase c = 2/3 |x|^1.5 are formed in double-double
// (see AIRYEXPDD, AIRYPHASEDD): rounded, they carried c eps into every value
// (2.9e-13 relative at 100, 2.4e-13 of the modulus at -98).
//
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, -100 <= x <= 110):
// Ai, Bi, Ai', Bi' within 1e-14 relative for x >= -1 and of the modulus
// sqrt(Ai^2 + Bi^2) (of the derivatives' pair) below (8.2e-15 measured).
// The integrals (tests/specfun/bessel_test.cpp): 1e-8 relative where the
// series serve (they stop at 1e-8), 3.6e-3 (Ai) and 2.6e-2 (Bi) just past
// 7.5 and 10.5, where one asymptotic term serves.
//
// Far left the phase in double-double carries c 2^-104 into the values
// relative to the modulus (tests/specfun/ends_test.cpp, AiryFarLeft: within
// 1e-13 + c 2^-103 from -1e3 to -1e20).
//
// Errors: left of -9.7e20 AIRY, BAIRY, AIRYD and BAIRYD report a total loss
// of significance and give 0 (AiryPhaseLost). Bi above its overflow limit
// warns "BAIRY" and gives MAXPOS; Ai is
// 0 above 103.89, where it falls below MINPOS, without a message (its bound
// came at 92.6: AIRY(95) gave 0 for 7.37e-270, tests/specfun/
// families_test.cpp); Ai' below MINPOS (from 104.12) is 0 after the
// underflow report, Bi' beyond MAXPOS (from 104.21) MAXPOS after the
// overflow report, to x = MAXPOS (tests/e2e/specfun/overflow_d.do); the
// series of the integrals warn "BIGF" or "BIGG" after 5000 terms and give
// 0.
#include "specfun/airy.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {


constexpr double aifcs[10] = {0.0,
#include "specfun/coefs/aifcs.inc"
};
constexpr double aigcs[9] = {0.0,
#include "specfun/coefs/aigcs.inc"
};
constexpr double aipcs[35] = {0.0,
#include "specfun/coefs/aipcs.inc"
};
constexpr double bifcs[10] = {0.0,
#include "specfun/coefs/bifcs.inc"
};
constexpr double bigcs[9] = {0.0,
#include "specfun/coefs/bigcs.inc"
};
constexpr double bif2cs[11] = {0.0,
#include "specfun/coefs/bif2cs.inc"
};
constexpr double big2cs[11] = {0.0,
#include "specfun/coefs/big2cs.inc"
};
constexpr double bipcs[25] = {0.0,
#include "specfun/coefs/bipcs.inc"
};
constexpr double bip2cs[30] = {0.0,
#include "specfun/coefs/bip2cs.inc"
};
constexpr double am21cs[41] = {0.0,
#include "specfun/coefs/am21cs.inc"
};
constexpr double ath1cs[37] = {0.0,
#include "specfun/coefs/ath1cs.inc"
};
constexpr double am22cs[34] = {0.0,
#include "specfun/coefs/am22cs.inc"
};
constexpr double ath2cs[33] = {0.0,
#include "specfun/coefs/ath2cs.inc"
};

// The tables of jairy and yairy (1-based).
constexpr double ak1[15] = {0.0,
#include "specfun/coefs/airyak1.inc"
};
constexpr double dak1[15] = {0.0,
#include "specfun/coefs/airydak1.inc"
};
constexpr double ak2[24] = {0.0,
#include "specfun/coefs/airyak2.inc"
};
constexpr double dak2[25] = {0.0,
#include "specfun/coefs/airydak2.inc"
};
constexpr double ak3[15] = {0.0,
#include "specfun/coefs/airyak3.inc"
};
constexpr double dak3[15] = {0.0,
#include "specfun/coefs/airydak3.inc"
};
constexpr double ajp[20] = {0.0,
#include "specfun/coefs/airyajp.inc"
};
constexpr double ajn[20] = {0.0,
#include "specfun/coefs/airyajn.inc"
};
constexpr double dajp[20] = {0.0,
#include "specfun/coefs/airydajp.inc"
};
constexpr double dajn[20] = {0.0,
#include "specfun/coefs/airydajn.inc"
};
constexpr double ta[16] = {0.0,
#include "specfun/coefs/airya.inc"
};
constexpr double tb[16] = {0.0,
#include "specfun/coefs/airyb.inc"
};
constexpr double tda[16] = {0.0,
#include "specfun/coefs/airyda.inc"
};
constexpr double tdb[16] = {0.0,
#include "specfun/coefs/airydb.inc"
};
constexpr double bk1[21] = {0.0,
#include "specfun/coefs/airybk1.inc"
};
constexpr double dbk1[22] = {0.0,
#include "specfun/coefs/airydbk1.inc"
};
constexpr double bk2[21] = {0.0,
#include "specfun/coefs/airybk2.inc"
};
constexpr double dbk2[21] = {0.0,
#include "specfun/coefs/airydbk2.inc"
};
constexpr double bk3[21] = {0.0,
#include "specfun/coefs/airybk3.inc"
};
constexpr double dbk3[21] = {0.0,
#include "specfun/coefs/airydbk3.inc"
};
constexpr double bk4[15] = {0.0,
#include "specfun/coefs/airybk4.inc"
};
constexpr double dbk4[15] = {0.0,
#include "specfun/coefs/airydbk4.inc"
};
constexpr double bjp[20] = {0.0,
#include "specfun/coefs/airybjp.inc"
};
constexpr double bjn[20] = {0.0,
#include "specfun/coefs/airybjn.inc"
};
constexpr double dbjp[20] = {0.0,
#include "specfun/coefs/airydbjp.inc"
};
constexpr double dbjn[20] = {0.0,
#include "specfun/coefs/airydbjn.inc"
};
constexpr double taa[15] = {0.0,
#include "specfun/coefs/airyaa.inc"
};
constexpr double tbb[15] = {0.0,
#include "specfun/coefs/airybb.inc"
};
constexpr double tdaa[15] = {0.0,
#include "specfun/coefs/airydaa.inc"
};
constexpr double tdbb[15] = {0.0,
#include "specfun/coefs/airydbb.inc"
};

// A Chebyshev table with the number of its terms that MACHEPS needs (found
// once: inits depends on the table alone).
template <size_t N>
double cs(double z, const double (&t)[N]) {
    static const int16_t n = inits(t, int16_t(N - 1), MACHEPS);
    return csevl(z, t, n);
}

// The paired sum of jairy and yairy: every coefficient in full.
template <size_t N>
double S(const double (&T)[N], double t) {
    constexpr size_t n = N - 1;
    double f1 = T[n], f2 = 0.0, tt = t + t;
    for (size_t j = n - 1; j >= 2; --j) {
        double tmp = f1;
        f1 = tt * f1 - f2 + T[j];
        f2 = tmp;
    }
    return t * f1 - f2 + T[1];
}

double cube(double x) { return x * x * x; }


// Beyond this x the exponentials e^(-+c), c = 2/3 x^1.5, of Ai, Bi and their
// derivatives take c in double-double (expc): c rounded to double carries
// c eps into them, 3e-13 relative at x = 100 (5e-16 up to 8).
constexpr double AIRYEXPDD = 8.0;

// |x|^1.5 in double-double.
ddouble pow15(double ax) {
    double s = std::sqrt(ax), slo = std::fma(-s, s, ax) / (2.0 * s);
    return ddmul(ddouble{s, slo}, ax);
}

// c = 2/3 |x|^1.5 in double-double.
ddouble ddc(double x) { return dddiv(ddmul(pow15(std::fabs(x)), 2.0), 3.0); }

// e^(sign c) for c = 2/3 x^1.5, x > 0, with c formed in double-double and its
// low part taken to first order; the guarded exponential reports what
// overflows or underflows.
double expc(double x, double sign) {
    ddouble c = ddc(x);
    return expTAVO(sign * c.hi) * (1.0 + sign * c.lo);
}

// Below this x Ai and Bi come from the paired tables of jairy and yairy
// with their derivatives, whose phases (of size c = 2/3 |x|^1.5) are formed
// in double-double, their cosines and sines taken of the high part, which
// the library reduces exactly, and corrected by the low part: as doubles
// they carried c eps into the values (2.4e-13 of the modulus at -98; 3e-15
// down to -8). The modulus and phase of airyphase have their own limit: the
// series of the phase keeps eps absolute, times c (4e-14 at -96).
constexpr double AIRYPHASEDD = -8.0;

// Right of this x AIRYD and BAIRYD keep the exponent of e^(-+c) apart, c =
// 2/3 x^1.5 = 666.7 here: from about 104.2 on Ai' lies below the normal
// doubles and from 104.8 on Bi' beyond them.
constexpr double AIRYDFAR = 100.0;

// Left of this x the phase c = 2/3 |x|^1.5, though formed in double-double
// (relative error about 2^-104), is not known to within a radian (c >= 2^104):
// AIRY, BAIRY, AIRYD and BAIRYD report a total loss of significance there
// and give 0, as SIN does beyond 2^53. From -1e9 to here the values carry
// the digits of the phase, c 2^-104 absolute (1e-3 relative at -1e20).
constexpr double AIRYPHASELOST = -9.7e20;

// cos and sin of t.hi + t.lo: the pair of t.hi turned by the angle t.lo
// exactly. The first-order form ch - sh lo, sh + ch lo, served while lo was
// small but grew with it: left of -1e9, where lo reaches radians, the values
// left the modulus (AIRY(-1E13) gave -0.5386 for -2.264e-4, AIRY(-1E200)
// -4.8e232; tests/specfun/ends_test.cpp, AiryFarLeft).
void ddcossin(ddouble t, double *c, double *s) {
    const double ch = std::cos(t.hi), sh = std::sin(t.hi);
    const double cl = std::cos(t.lo), sl = std::sin(t.lo);
    *c = ch * cl - sh * sl;
    *s = sh * cl + ch * sl;
}

// Ai and Ai' (sg 1) or Bi and Bi' (sg -1) left of 0 from the paired tables
// of jairy or yairy, c = 2/3 |x|^1.5: up to c = 5 the series in t = 0.4 c -
// 1, f = S(n) + sg |x| S(p) and f' = x^2 S(dp) + S(dn); beyond, with t =
// 10/c - 1 and r = |x|^(1/4), f = (S(a) cos v1 - sg S(b) sin v1)/r and f'
// = (S(da) cos v2 - S(db) sin v2) r at the phases v1 = c - 5 pi/12 and v2 =
// c - 7 pi/12, formed in double-double below AIRYPHASEDD. 0 where c lies
// beyond the doubles (x below -4.7e205), and so does the phase.
template <class N, class P, class DN, class DP, class A, class B, class DA, class DB>
void pairedleft(double x, double c, double sg, const N &n, const P &p, const DN &dn, const DP &dp, const A &a,
                const B &b, const DA &da, const DB &db, double *f, double *d) {
    if (c <= 5.0) {
        const double t = 0.4 * c - 1.0;
        *f = S(n, t) + sg * std::fabs(x) * S(p, t);
        *d = x * x * S(dp, t) + S(dn, t);
        return;
    }
    if (!(c < MAXPOS)) {
        *f = *d = 0.0;
        return;
    }
    const double r = sqrtTAVO(sqrtTAVO(-x)), t = 10.0 / c - 1.0;
    double c1, s1, c2, s2;
    if (x < AIRYPHASEDD) {
        ddcossin(ddadd(ddc(x), -1.30899693899575), &c1, &s1);
        ddcossin(ddadd(ddc(x), -1.83259571459405), &c2, &s2);
    } else {
        c1 = cosTAVO(c - 1.30899693899575);
        s1 = sinTAVO(c - 1.30899693899575);
        c2 = cosTAVO(c - 1.83259571459405);
        s2 = sinTAVO(c - 1.83259571459405);
    }
    *f = (S(a, t) * c1 - sg * S(b, t) * s1) / r;
    *d = (S(da, t) * c2 - S(db, t) * s2) * r;
}

// The series of Ai for |x| <= 1.
double aiseries(double x) {
    static const double x3sml = powTAVO(MACHEPS, 0.3334);
    double z = std::fabs(x) > x3sml ? cube(x) : 0.0;
    return 0.375 + (cs(z, aifcs) - x * (0.25 + cs(z, aigcs)));
}
double biseries(double x) {
    static const double x3sml = powTAVO(MACHEPS, 0.3333);
    double z = std::fabs(x) > x3sml ? cube(x) : 0.0;
    return 0.625 + cs(z, bifcs) + x * (0.4375 + cs(z, bigcs));
}
double biseries2(double x) {
    double z = (2.0 * cube(x) - 9.0) / 7.0;
    return 1.125 + cs(z, bif2cs) + x * (0.625 + cs(z, big2cs));
}

}  // namespace

void airyphase(double x, double *modulus, double *theta) {
    static const double xsml = -1.0 / powTAVO(MACHEPS, 0.3333);
    double m, p;
    if (x < -2.0) {
        double z = x <= xsml ? 1.0 : 16.0 / cube(x) + 1.0;
        m = 0.3125 + cs(z, am21cs);
        p = cs(z, ath1cs) - 0.625;
    } else {
        double z = (16.0 / cube(x) + 9.0) / 7.0;
        m = 0.3125 + cs(z, am22cs);
        p = cs(z, ath2cs) - 0.625;
    }
    double s = sqrtTAVO(-x);
    *modulus = sqrtTAVO(m / s);
    *theta = 0.7853981633974483 - x * s * p;
}

namespace {

// Ai (bi false) or Bi left of -1 from the modulus and phase: M cos theta
// or M sin theta.
double airymp(double x, bool bi) {
    double m, th;
    airyphase(x, &m, &th);
    return m * (bi ? sinTAVO(th) : cosTAVO(th));
}

// Ai or Bi left of -1 as AIRY and BAIRY give them: from the paired tables
// below AIRYPHASEDD, left of AIRYPHASELOST the loss report for name and 0.
double airyleft(double x, bool bi, const char *name) {
    if (x < AIRYPHASELOST) return TavoMathErr(TLOSS_ERR, name, &x, nullptr, 0.0);
    if (x >= AIRYPHASEDD) return airymp(x, bi);
    double f, d;
    (bi ? yairy : jairy)(x, &f, &d);
    return f;
}

// A scaled value v times e^(sign c), c = 2/3 x^1.5, x > 1: c in double-
// double beyond AIRYEXPDD.
double unscale(double v, double x, double sign) {
    return x > AIRYEXPDD ? v * expc(x, sign) : v * expTAVO(sign * 2.0 * x * sqrtTAVO(x) / 3.0);
}

}  // namespace

double airy(double x) {
    // The last x where Ai(x) >= MINPOS (103.89): the bound that came with the
    // method, xmax - xmax ln(xmax)/(4 sqrt(xmax) + 1) - 0.01 from xmax =
    // (-1.5 ln MINPOS)^(2/3), fell at 92.6 and gave 0 for AIRY(95) = 7.4e-270.
    static const double xmax = [] {
        double lo = 90.0, hi = 110.0;
        for (int i = 0; i < 60; ++i) {
            double mid = 0.5 * (lo + hi);
            (std::log(aiexp(mid)) - 2.0 * mid * std::sqrt(mid) / 3.0 >= std::log(MINPOS) ? lo : hi) = mid;
        }
        return lo;
    }();
    if (x > xmax) return 0.0;
    if (x < -1.0) return airyleft(x, false, "AIRY");
    if (x <= 1.0) return aiseries(x);
    return unscale(aiexp(x), x, -1.0);
}

double aiexp(double x) {
    static const double x32sml = 1.3104 * powTAVO(MACHEPS, 0.3333) * powTAVO(MACHEPS, 0.3333);
    static const double xbig = powTAVO(MAXPOS, 0.6667);
    if (x < -1.0) return airymp(x, false);
    if (x <= 1.0) {
        double v = aiseries(x);
        return x > x32sml ? v * expTAVO(2.0 * x * sqrtTAVO(x) / 3.0) : v;
    }
    double s = sqrtTAVO(x);
    double z = x < xbig ? 2.0 / (x * s) - 1.0 : -1.0;
    return (0.28125 + cs(z, aipcs)) / sqrtTAVO(s);
}

double bairy(double x) {
    static const double xmax = powTAVO(1.5 * logTAVO(MAXPOS), 0.6667);
    if (x < -1.0) return airyleft(x, true, "BAIRY");
    if (x <= 1.0) return biseries(x);
    if (x <= 2.0) return biseries2(x);
    if (x > xmax) {
        valwarn("BAIRY");
        return MAXPOS;
    }
    return unscale(bairyexp(x), x, 1.0);
}

double bairyexp(double x) {
    static const double x32sml = 1.3104 * powTAVO(MACHEPS, 0.3333) * powTAVO(MACHEPS, 0.3333);
    static const double xbig = powTAVO(MAXPOS, 0.6666);
    if (x < -1.0) return airymp(x, true);
    if (x <= 1.0) {
        double v = biseries(x);
        return x > x32sml ? v * expTAVO(-2.0 * x * sqrtTAVO(x) / 3.0) : v;
    }
    if (x <= 2.0) return expTAVO(-2.0 * x * sqrtTAVO(x) / 3.0) * biseries2(x);
    double s = sqrtTAVO(x);
    if (x <= 4.0) {
        double z = 8.750690570848434 / (x * s) - 2.093836321356054;
        return (0.625 + cs(z, bipcs)) / sqrtTAVO(s);
    }
    double z = x < xbig ? 16.0 / (x * s) - 1.0 : -1.0;
    return (0.625 + cs(z, bip2cs)) / sqrtTAVO(s);
}

void jairy(double x, double *ai, double *dai) {
    double ax = std::fabs(x), rx = sqrtTAVO(ax), c = 2.0 * ax * rx / 3.0;
    if (x >= 0.0) {
        if (c <= 5.0) {
            if (x <= 1.2) {
                double t = (x + x - 1.2) * 0.833333333333333;
                *ai = S(ak1, t);
                *dai = -S(dak1, t);
                return;
            }
            double t = (x + x - 5.03154716196777) * 0.380004589867293;
            double e = expTAVO(-c), r = sqrtTAVO(rx);
            *ai = e * S(ak2, t) / r;
            *dai = -e * S(dak2, t) * r;
            return;
        }
        double t = 10.0 / c - 1.0, e = x > AIRYEXPDD ? expc(x, -1.0) : expTAVO(-c), r = sqrtTAVO(rx);
        *ai = e * S(ak3, t) / r;
        *dai = -r * e * S(dak3, t);
        return;
    }
    pairedleft(x, c, 1.0, ajn, ajp, dajn, dajp, ta, tb, tda, tdb, ai, dai);
}

void yairy(double x, double *bi, double *dbi) {
    double ax = std::fabs(x), rx = sqrtTAVO(ax), c = 0.666666666666667 * ax * rx;
    if (x >= 0.0) {
        if (c <= 8.0) {
            if (x <= 2.5) {
                double t = 0.8 * x - 1.0;
                *bi = S(bk1, t);
                *dbi = S(dbk1, t);
                return;
            }
            double r = sqrtTAVO(rx), t = (x + x - 7.74148278841779) * 0.364766105490356, e = expTAVO(c);
            *bi = S(bk2, t) / r * e;
            *dbi = S(dbk2, t) * r * e;
            return;
        }
        double r = sqrtTAVO(rx), t = 16.0 / c - 1.0;
        double s1 = S(bk3, t), d1 = S(dbk3, t), e = x > AIRYEXPDD ? expc(x, 1.0) : expTAVO(c);
        if (c + c <= 35.0) {
            // the recessive part sqrt(3) Ai still counts
            double t2 = 10.0 / c - 1.0, e2 = expTAVO(-2.0 * c);
            *bi = (s1 + e2 * S(bk4, t2)) / r * e;
            *dbi = (d1 + e2 * S(dbk4, t2)) * r * e;
            return;
        }
        *bi = e * s1 / r;
        *dbi = e * r * d1;
        return;
    }
    pairedleft(x, c, -1.0, bjn, bjp, dbjn, dbjp, taa, tbb, tdaa, tdbb, bi, dbi);
}

double airyderiv(double x, int16_t which) {
    const char *name = which == 0 ? "AIRYD" : "BAIRYD";
    if (x < AIRYPHASELOST) return TavoMathErr(TLOSS_ERR, name, &x, nullptr, 0.0);
    if (x > AIRYDFAR) {
        // -x^(1/4) e^-c S(dak3) and x^(1/4) e^c S(dbk3), c = 2/3 x^1.5, the
        // exponent apart (besselscale): as products e^c overflowed alone,
        // and its low part taken to first order turned the sign once it
        // passed 1 (BAIRYD(1E22) gave -MAXPOS); from 4.7e205 on c itself
        // leaves the doubles, and its double-double form met inf - inf
        // (BAIRYD(1E210) and AIRYD(1E220) gave 0 after a false "Zero Divide
        // by Zero")
        const double cplain = 2.0 * x * std::sqrt(x) / 3.0;
        ddouble c = cplain < 1e6 ? ddc(x) : ddouble{cplain, 0.0};
        const double r = std::sqrt(std::sqrt(x));
        if (which != 0) return besselscale(r * S(dbk3, 16.0 / c.hi - 1.0) * (1.0 + c.lo), 0, c.hi);
        const double v = besselscale(-r * S(dak3, 10.0 / c.hi - 1.0) * (1.0 - c.lo), 0, -c.hi);
        // below the normal doubles 0 after the underflow report, as the
        // guarded exponential gives it nearer
        return std::fabs(v) >= MINPOS ? v : TavoMathErr(UNDERFLOW_ERR, name, &x, nullptr, 0.0);
    }
    double f, d;
    if (which == 0)
        jairy(x, &f, &d);
    else
        yairy(x, &f, &d);
    return d;
}

namespace {

// The sums of bigf and bigg: term k+1 from term k by ratio(k) x^3.
template <class R>
double airyintseries(double x, double first, R ratio, const char *name) {
    double x3 = x * x * x, sum = 0.0, u = first;
    for (int k = 0; k < 5000; ++k) {
        sum += u;
        u *= ratio(k) * x3;
        if (std::fabs(u) < 1e-8 || std::fabs(u) < 1e-8 * std::fabs(sum)) return sum;
    }
    warning("%s", name);
    return 0.0;
}

// sqrt(pi y) with pi y formed in double-double.
double sqrtpi(double y) { return sqrtTAVO(ddround(ddmul(DDPI, y))); }
// 0.66666.. y + pi/4 in double-double (the literal of each integral).
double phase(double c, double y) {
    return ddround(ddadd(twoprod(c, y), ddouble{0.7853981633974483, 3.061616997868383e-17}));
}

constexpr double AIF = 0.355028053887817, AIG = 0.258819403792807, SQRT3 = 1.7320508075688772;

}  // namespace

double bigf(double x) {
    double s = airyintseries(x, 1.0, [](int k) { return (3.0 * k + 1) / ((3.0 * k + 2) * (3.0 * k + 3) * (3.0 * k + 4)); },
                             "BIGF");
    return x * s;
}

double bigg(double x) {
    double s = airyintseries(x, 0.5, [](int k) { return (3.0 * k + 2) / ((3.0 * k + 3) * (3.0 * k + 4) * (3.0 * k + 5)); },
                             "BIGG");
    return x * x * s;
}

double Airyint(double x) {
    if (x == 0.0) return 0.0;
    if (x > 7.5) {
        double x15 = x * sqrtTAVO(x);
        return 0.3333333333333333 - 0.5 * expTAVO(-0.6666666 * x15) / sqrtpi(x15);
    }
    if (x > 0.0) return AIF * bigf(x) - AIG * bigg(x);
    if (x > -10.5) return -AIF * bigf(x) + AIG * bigg(x);
    double y = -x * sqrtTAVO(-x);
    return 0.6666666666666666 - cosTAVO(phase(0.666666, y)) / sqrtpi(y);
}

double Bairyint(double x) {
    if (x == 0.0) return 0.0;
    if (x > 10.5) {
        double x15 = x * sqrtTAVO(x);
        return expTAVO(0.6666666 * x15) / sqrtpi(x15);
    }
    if (x > 0.0) return SQRT3 * (AIF * bigf(x) + AIG * bigg(x));
    if (x > -10.5) return -SQRT3 * (AIF * bigf(x) + AIG * bigg(x));
    double y = -x * sqrtTAVO(-x);
    return sinTAVO(phase(0.66666666, y)) / sqrtpi(y);
}

}  // namespace tavo
