// J_nu(z) of a complex order and a complex argument by Hankel's expansion,
// the power series at a working order with the three-term recurrence, and
// Debye's uniform expansions; values beyond the doubles kept with a binary
// exponent of their own.
//
// Method, by r = |z| against the order nu = a + ib (n = trunc a, f = a - n):
// - a real integer order is taken as |n|, J_-n = (-1)^n J_n;
// - r > 17.5 + |nu|^2/2: Hankel's expansion (Abramowitz and Stegun 9.2.5,
//   9.2.9, 9.2.10), whose terms t_k = t_(k-1) (nu^2 - (2k - 1)^2/4)/(2kz)
//   fall there until k is beyond 35; Re z < 0 at -z with J_nu(z) =
//   e^(+-i pi nu) J_nu(-z) (9.1.35, + for Im z >= 0);
// - r <= 17.5: the power series (9.1.10) at the working order mu = m0 + f +
//   ib, normalised by Gamma(mu + 1) (z/2)^-mu: m0 >= r^2/4 where its terms
//   do not cancel (the downward recurrence in the normalised values
//   j_(m-1) = j_m - (z^2/4)/(m (m + 1)) j_(m+1) carries it to nu: J is the
//   minimal solution as the order grows), or m0 <= -1.25 (r - |b|) far on
//   the negative side, where J grows toward the more negative orders and
//   the upward recurrence keeps it; then the factor (z/2)^nu/Gamma(nu + 1)
//   as e^(nu ln(z/2) - ln Gamma(nu + 1)). The tests R1 and R2 decide which
//   side the order lies on (the step of one order at a time keeps the
//   work below about 80 steps);
// - between: Debye's expansions (9.3.7, 9.3.35 with the Debye polynomials
//   of 9.3.9, 9.3.10: at most 16 terms) of the two exponentials
//   e^(+-mu (s - ln((1 + s)/u))), u = z/mu, s = sqrt(1 - u^2), combined by
//   the sector of mu against z (the flags A and B of sectorof), at nu where
//   they converge (1.6e-5 r^4 |1 - v|^6 |1 + v|^6/(|1 - v|^4 + |1 + v|^4)^2
//   > 1, v = mu/z: away from the turning points mu = +-z); next to the
//   turning point -z by the reflection J_-m = e^(-+i m pi) J_m +- i sin(m
//   pi) H_m with the recessive Hankel function from Debye's branches below
//   m and the upward recurrence (jnegative); else at the first working
//   order from n up where they converge, while the order lies on the side
//   of the positive orders, and the downward recurrence to nu; an order far
//   on the negative side takes the series as above.
// Where the regions come from: the formulas are those of Abramowitz and
// Stegun cited above; the lines between them were set for this routine, as
// far as its code shows, and no published algorithm is named for them, so
// a reader checks them against the reference table instead. Hankel's bound
// 17.5 + |nu|^2/2 is where its terms fall within 35 terms; R1 and R2
// (r1r2) decide the side of the positive orders, where the series is taken
// above nu, and -1.25 (r - |b|) the far negative side, where it is taken
// below; debyeholds bounds Debye's 16 terms by the distance from the turning
// points; the sector flags A and B (sectorof) test mu against lines through
// the turning points +-z in the directions theta/3 -+ pi/6, theta = arg z,
// which bound the sectors where J is T1 alone, T1 + T2, or T2 -+ (1 - E)
// T1. The switch block of tests/complex/data/cbsslj_ref.txt lies within
// 1e-9 on either side of |z| = 17.5 and 17.5 + |nu|^2/2, within 3 of the
// turning points nu = +-z and +-|z|, and across -1.25 x on the real axis;
// cbsslj_test.cpp, EveryRouteHasRows, shows each route and sector met by
// the table, and CbssljOverThePlane holds the rows to the accuracy below.
// Mended: next to the turning point -z the downward recurrence from above
// carried the error of the recessive Hankel function up to e^(2 |Im z|)
// times, and the series at r = 60 lost as many digits (J_-58.8(58.4 +
// 15.3i) was 1e-7 off, J_-55.2+16.6i(52.4 - 16.6i) had no digit): now by
// the reflection (the switch block of tests/complex/data/cbsslj_ref.txt).
// On the real axis with a real order the sector rule's tests of signs meet
// zeros: the argument is taken just above the axis (J_-88.4(31.8) was
// complex).
//
// Also here: the recessive Hankel function H1 in the first quadrant
// (chankel1scaled) and Debye's expansion of K (ckdebyescaled), which the
// built-ins' K takes, and the scaled values (cscaled) with their
// arithmetic.
//
// Next to a negative integer order (within NEARINT) the working orders of
// the series, an integer from nu, kept only the bits of the fractional part
// that fit beside the integer (J_-0.9999999999996894(-0.787 - 1.840i) was
// 1e-3 off): there J_-m = e^(-+i m pi) J_m +- i sin(m pi) H_m with the
// Hankel function from Temme's K (the nearint block). The searches for a
// working order are counted, not stepped in a double (J_1E40(30 + i) never
// ended: HugeOrdersEndAtOnce).
//
// Accuracy (mpmath, tests/complex/cbsslj_test.cpp, CbssljOverThePlane: 5300
// points, |z| from 0.1 to 200, orders up to 100 of any direction, next to
// the switch lines and the turning points, next to zeros, |Im z| to 200,
// next to the integer orders -20 to 20, real orders below -1.7 x on the real
// axis): within 6.9e-13 of the larger of |J| and (|H1| + |H2|)/2.
// EveryRouteHasRows shows that the table meets each route and sector.
//
// Errors: none of its own; the values are scaled (cscaled) until the caller
// turns them into doubles with cunscale, which reports an overflow or an
// underflow. Every loop is bounded (the series by 2000 terms, the working
// orders and recurrences by the distance to where Debye's expansions
// converge, about r^(1/3) beyond the turning point) and polls the flags.
#include "complex/cbsslj.h"

#include <algorithm>
#include <cmath>

#include "complex/cbessarg.h"
#include "complex/cbessel.h"
#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/routecount.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t cbssljroutes[JROUTES];  // counted here, read and cleared by the tests
#endif
static void route(cbssljroute r) { TAVO_ROUTE(cbssljroutes, r); }

namespace {

// ln 2 in two parts, the first with 21 zero bits at its end (k LN2HI is exact
// for |k| < 2^21).
constexpr double LN2HI = 6.93147180369123816490e-01, LN2LO = 1.90821492927058770002e-10;
constexpr double SQRT2OVERPI = 0.7978845608028654;  // sqrt(2/pi)
constexpr double RSQRT2PI = 0.398942280401433;      // 1/sqrt(2 pi)
// Hankel's expansion beyond HANKELFROM + |nu|^2/2, with at most HANKELTERMS
// terms; the power series up to HANKELFROM.
constexpr double HANKELFROM = 17.5;
constexpr int HANKELTERMS = 35;
// Debye's expansions: at most DEBYETERMS terms.
constexpr int DEBYETERMS = 16;
// Debye's expansion of K_mu(z) within this angle of the direction of mu.
constexpr double KDEBYEARG = 1.3;
// The power series ends long before this many terms (the most is about
// |m0| + r + 40); the loops poll the flags every POLLSTEPS steps.
constexpr int SERIESTERMS = 2000;
constexpr int POLLSTEPS = 512;
// The searches for a working order step one order at a time, at most this
// many steps (where Debye's expansions converge lies about 8 r^(1/3) from a
// turning point, below 3000 steps for the orders up to 10000 that the
// built-ins take); a search that would go further gives up, and the caller
// takes another route. Counted, not stepped in a double: from 2^53 on, an
// order plus 1 is the order itself (J_1E40(30 + i) never ended).
constexpr int64_t ORDERSTEPS = 100000;
constexpr double PIHALF = 1.5707963267948966;

// The coefficients of the Debye polynomials: u_k(p) = p^k sum_i c[k][i] p^(2i),
// from u_(k+1)(p) = p^2 (1 - p^2) u_k'(p)/2 + (1/8) int_0^p (1 - 5t^2) u_k(t) dt
// (Abramowitz and Stegun 9.3.10) power by power.
struct debyetable {
    double c[DEBYETERMS][DEBYETERMS];
};
constexpr debyetable debyecoefficients() {
    debyetable t{};
    t.c[0][0] = 1;
    for (int k = 0; k + 1 < DEBYETERMS; ++k)
        for (int i = 0; i <= k + 1 && i < DEBYETERMS; ++i) {
            const double j = k + 1 + 2 * i;  // the power of p
            const double cur = i <= k ? t.c[k][i] : 0, prev = i >= 1 ? t.c[k][i - 1] : 0;
            t.c[k + 1][i] = (0.125 / j + (j - 1) / 2) * cur - (0.625 / j + (j - 3) / 2) * prev;
        }
    return t;
}
constexpr debyetable DEBYE = debyecoefficients();
static_assert(DEBYE.c[1][0] == 0.125 && DEBYE.c[1][1] == -5.0 / 24);

inline double norm2(cmplx z) { return z.re * z.re + z.im * z.im; }

inline bool same(cmplx z, cmplx w) { return z.re == w.re && z.im == w.im; }

// The sums P and Q of Hankel's expansions at w, |w| > HANKELFROM +
// |nu|^2/2, and chi = w - (nu/2 + 1/4) pi, its real part formed in
// double-double, rounded, and what the rounding left in *chilo (beyond |w|
// = 1E4 that is 1e-12 of the phase, which the cosine of the rounded chi
// lost: the hankelfar block); the amplitude sqrt(2/(pi w)).
void hankelpq(cmplx w, cmplx nu, cmplx *pp, cmplx *qq, cmplx *chi, double *chilo, cmplx *amp) {
    const cmplx nu2 = cmult(nu, nu), rw = cdiv(one, rcmult(2, w));
    cmplx t = one, p = one, q = czero;
    for (int k = 1; k < HANKELTERMS; ++k) {
        const double odd = 2.0 * k - 1;
        t = cmult(t, rcmult(1.0 / k, cmult(rcadd(-odd * odd / 4, nu2), rw)));
        // P = t0 - t2 + t4 - ..., Q = t1 - t3 + ...
        const cmplx term = (k / 2) % 2 ? cneg(t) : t;
        cmplx &sum = k % 2 ? q : p;
        const bool done = std::fabs(sum.re) + std::fabs(term.re) == std::fabs(sum.re) &&
                          std::fabs(sum.im) + std::fabs(term.im) == std::fabs(sum.im);
        sum = cadd(sum, term);
        if (done) break;
    }
    *pp = p;
    *qq = q;
    const ddouble phase = ddadd(ddmul(DDPI, -(nu.re / 2 + 0.25)), w.re);
    *chi = cmplx(ddround(phase), w.im - ddround(ddmul(DDPI, nu.im / 2)));
    *chilo = (phase.hi - chi->re) + phase.lo;
    *amp = cdiv(cmplx(SQRT2OVERPI, 0), cprincipalsqrt(w));
}

// Hankel's expansion of J_nu(w), Re w >= 0: amp (P cos chi - Q sin chi),
// cos and sin of chi + lo as cos chi - lo sin chi and sin chi + lo cos chi.
cscaled jhankel(cmplx w, cmplx nu) {
    cmplx p, q, chi, amp, c0, s0;
    double lo;
    hankelpq(w, nu, &p, &q, &chi, &lo, &amp);
    cscaled factor;
    cossinscaled(chi, &c0, &s0, &factor);
    const cmplx c = csub(c0, rcmult(lo, s0)), s = cadd(s0, rcmult(lo, c0));
    return cscaledmul(factor, cscaledof(cmult(amp, csub(cmult(p, c), cmult(q, s))), 0));
}

// The tests of the order's position against z: R1 and R2 hold on the side
// of the positive orders, where the series is taken at an order above nu
// (a the real part of the order tested).
bool r1r2(cmplx z, double r, double a, double b) {
    const double d = z.im - b;
    const bool r1 = 1.25 * r - 0.625 * std::fabs(1.2 * r - d) - 0.625 * std::fabs(1.2 * r + d) <= a;
    const bool r2 = -1.25 * (0.5 * std::fabs(b) + r - std::fabs(z.im - 0.5 * b)) <= a;
    return r1 || r2;
}

// sum_k (-z^2/4)^k/(k! (mu + 1)_k): J_mu(z) Gamma(mu + 1) (z/2)^-mu, summed
// until a term no longer changes the sum.
cmplx jnormseries(cmplx q4, cmplx mu) {
    const cmplx mq = cneg(q4);
    cmplx s = one, t = one;
    for (int k = 1; k <= SERIESTERMS; ++k) {
        if (k % POLLSTEPS == 0) tavopollflags();
        t = cmult(t, cdiv(mq, rcmult(k, rcadd(k, mu))));
        const cmplx next = cadd(s, t);
        if (same(next, s)) break;
        s = next;
    }
    return s;
}

// x and y as mantissas of their common binary exponent *e.
void align(cscaled x, cscaled y, cmplx *mx, cmplx *my, int64_t *e) {
    *e = std::max(x.e, y.e);
    const int dx = int(std::max<int64_t>(x.e - *e, -2000)), dy = int(std::max<int64_t>(y.e - *e, -2000));
    *mx = cmplx(std::ldexp(x.m.re, dx), std::ldexp(x.m.im, dx));
    *my = cmplx(std::ldexp(y.m.re, dy), std::ldexp(y.m.im, dy));
}

// The three-term recurrences in the order, f_(m+d) = (2m/w) f_m + alpha
// f_(m-d) (alpha -1: J, Y and the Hankel functions, d = 1 upward and -1
// downward; alpha 1, d = 1: K upward), from prev (of order m - d) and cur
// (of order m) over steps steps, the members rescaled: the member of order
// m + d steps.
cscaled recurbessel(cmplx w, cmplx m, cscaled prev, cscaled cur, int64_t steps, double d, double alpha) {
    cmplx fp, fc;
    int64_t e;
    align(prev, cur, &fp, &fc, &e);
    const cmplx rw = cdiv(one, w);
    for (int64_t i = 0; i < steps; ++i) {
        if (i % POLLSTEPS == POLLSTEPS - 1) tavopollflags();
        const cmplx t = cmult(rcmult(2, cmult(rcadd(d * double(i), m), rw)), fc);
        const cmplx next = alpha > 0 ? cadd(fp, t) : csub(t, fp);
        fp = fc;
        fc = next;
        cscaledrescale(&fp, &fc, &e);
    }
    return cscaledof(fc, e);
}

// J_nu(z) by the power series at the working order m0 + f + ib and the
// recurrence in the normalised values to nu = n + f + ib.
cscaled jseries(cmplx z, double n, double f, double b, double m0) {
    const cmplx nu(n + f, b), q4 = rcmult(0.25, cmult(z, z));
    const cmplx mu(m0 + f, b);
    cmplx j = jnormseries(q4, mu);
    int64_t e = 0;
    if (m0 > n) {
        // j_(m-1) = j_m - (z^2/4)/(m (m + 1)) j_(m+1), from mu down to nu
        cmplx up = jnormseries(q4, rcadd(1, mu));
        const int64_t steps = int64_t(m0 - n);
        for (int64_t i = 0; i < steps; ++i) {
            if (i % POLLSTEPS == POLLSTEPS - 1) tavopollflags();
            const cmplx m = rcadd(-double(i), mu);
            const cmplx down = csub(j, cmult(cdiv(q4, cmult(m, rcadd(1, m))), up));
            up = j;
            j = down;
            cscaledrescale(&up, &j, &e);
        }
    } else if (m0 < n) {
        // j_(m+1) = (j_m - j_(m-1)) m (m + 1)/(z^2/4), from mu and mu + 1 up to nu
        cmplx low = j;
        j = jnormseries(q4, rcadd(1, mu));
        const int64_t steps = int64_t(n - m0) - 1;
        for (int64_t i = 0; i < steps; ++i) {
            if (i % POLLSTEPS == POLLSTEPS - 1) tavopollflags();
            const cmplx m = rcadd(double(i) + 1, mu);
            const cmplx next = cdiv(cmult(csub(j, low), cmult(m, rcadd(1, m))), q4);
            low = j;
            j = next;
            cscaledrescale(&low, &j, &e);
        }
    }
    // (z/2)^nu/Gamma(nu + 1) = e^(nu ln(z/2) - ln Gamma(nu + 1)); left of
    // -1/2 as -(z/2)^nu Gamma(-nu) sin(nu pi)/pi, sin(nu pi) with the real
    // part reduced exactly: ln Gamma next to its pole kept only the digits of
    // the distance (J_-0.9999999999996894 was 1e-3 off)
    const cmplx lz(std::log(cabsv(z) / 2), cargTAVO(z));
    if (nu.re < -0.5) {
        cmplx sn, c;
        cscaled factor;
        csincospiscaled(nu, &sn, &c, &factor);
        const cscaled g = cscaledexp(cadd(cmult(nu, lz), clngam(cneg(nu))));
        const cscaled sp = cscaledmul(factor, cscaledof(rcmult(-1 / DDPI.hi, sn), 0));
        return cscaledmul(cscaledmul(g, sp), cscaledof(j, e));
    }
    const cmplx l = csub(cmult(nu, lz), clngam(rcadd(1, nu)));
    return cscaledmul(cscaledexp(l), cscaledof(j, e));
}

// The working order of the series: above nu where R1 or R2 holds (or a >=
// 0), where the terms at r^2/4 no longer cancel; else far below.
double seriesorder(cmplx z, double r, double a, double n, double b) {
    // with |b| >= r^2/4 every |k + nu| is at least r^2/4: the terms fall from
    // the first at nu itself (the recurrence from 0 to an order -1E9 + 1E9i
    // took a billion steps)
    if (b * b >= r * r * r * r / 16) return n;
    if (a >= 0 || r1r2(z, r, a, b)) return std::max(n, std::trunc(std::sqrt(std::max(r * r * r * r / 16 - b * b, 0.0))));
    return std::min(n, -std::trunc(1.25 * (r - std::fabs(b))));
}

// sum_k g^k U_k and sum_k (-g)^k U_k, U_k = sum_i c[k][i] p2^i (the Debye
// polynomials over the power of p they share with g), until the bound of a
// term no longer changes 1, at most DEBYETERMS terms.
void debyesums(cmplx g, cmplx p2, cmplx *splus, cmplx *sminus) {
    cmplx s1 = one, s2 = one, gk = one;
    const double ag = cabsv(g), ap2 = cabsv(p2);
    double agk = 1;
    for (int k = 1; k < DEBYETERMS; ++k) {
        gk = cmult(gk, g);
        agk *= ag;
        cmplx poly = czero, pw = one;
        double bound = 0, apw = 1;
        for (int i = 0; i <= k; ++i) {
            poly = cadd(poly, rcmult(DEBYE.c[k][i], pw));
            bound += std::fabs(DEBYE.c[k][i]) * apw;
            pw = cmult(pw, p2);
            apw *= ap2;
        }
        if (1 + agk * bound == 1) break;
        const cmplx term = cmult(gk, poly);
        s1 = cadd(s1, term);
        s2 = k % 2 ? csub(s2, term) : cadd(s2, term);
    }
    *splus = s1;
    *sminus = s2;
}

// The two exponential branches of Debye's expansions at the order mu and
// the argument w (Re w >= 0), each times 1/sqrt(2 pi), T1 with e^(mu (s -
// ln((1 + s)/u))) and T2 with its reciprocal, u = w/mu, s = sqrt(1 - u^2);
// where the order lies between the turning points, above the real axis,
// they are H2_mu(w)/2 and H1_mu(w)/2. g = 1/(mu s), and u, for the sector
// rule of jdebye.
struct debyeparts {
    cscaled t1, t2;
    cmplx u, s, g;
};
debyeparts debyeexp(cmplx w, cmplx mu) {
    debyeparts d;
    d.u = cdiv(w, mu);
    const cmplx oneu2 = cmult(rcadd(1, cneg(d.u)), rcadd(1, d.u));  // 1 - u^2
    const cmplx s = cprincipalsqrt(oneu2), p2 = cdiv(one, oneu2);
    d.s = s;
    d.g = cdiv(one, cmult(mu, s));
    cmplx s1, s2;
    debyesums(d.g, p2, &s1, &s2);
    const cmplx eta = cmult(mu, csub(s, clog(cdiv(rcadd(1, s), d.u))));
    const cmplx rg = rcmult(RSQRT2PI, cprincipalsqrt(d.g));
    d.t1 = cscaledmul(cscaledexp(eta), cscaledof(cmult(rg, s1), 0));
    cmplx t2m = cmult(minusi, cmult(rg, s2));
    if (d.g.im < 0 || (d.g.im == 0 && d.g.re > 0)) t2m = cneg(t2m);
    d.t2 = cscaledmul(cscaledexp(cneg(eta)), cscaledof(t2m, 0));
    return d;
}

// On the real axis with a real order the sector rule's tests of signs meet
// zeros (J_-88.4(31.8) came out complex): w is taken just above the axis.
bool onaxis(cmplx *w, cmplx mu) {
    if (w->im != 0 || mu.im != 0) return false;
    w->im = 0x1p-600 * w->re;
    return true;
}

// The sector of mu against w (Re w >= 0) that decides how Debye's branches
// make J: 0 for T1 alone (beyond the turning point w), 1 for T1 + T2
// (between the turning points), -1 or 2 where T2 - (1 - E) T1 or T2 + (1 -
// E) T1 with E = e^(-+2 pi i nuf) (beyond -w); the flags A and B, from the
// unit vectors at the angles theta/3 -+ pi/6, theta = arg w. *flagb gets B.
int sectorof(cmplx w, cmplx mu, int *flagb) {
    constexpr double C6 = 0.866025403784439;
    const double th3 = cargTAVO(w) / 3, c3 = std::cos(th3), s3 = std::sin(th3);
    const double emx = c3 * C6 + s3 * 0.5, emy = s3 * C6 - c3 * 0.5;
    const double epx = c3 * C6 - s3 * 0.5, epy = s3 * C6 + c3 * 0.5;
    const cmplx dm = csub(mu, w), dp = cadd(mu, w);
    const bool flaga = !(dm.re * emx + dm.im * emy > 0 || dm.re * epx + dm.im * epy > 0);
    int b = (dp.re * emx + dp.im * emy < 0 || dp.re * epx + dp.im * epy < 0) ? 1 : 0;
    if (dp.re * s3 - dp.im * c3 > 0) b = -b;
    *flagb = b;
    return !flaga ? 0 : b == 0 ? 1 : 2;
}

// J_mu(w), Re w >= 0, by Debye's expansions, nuf = f + ib the order's
// fractional part: T1 and T2 combined by the sector of mu against w.
cscaled jdebye(cmplx w, cmplx mu, cmplx nuf) {
    const bool real = onaxis(&w, mu);
    if (real) route(JSECTORONAXIS);
    const debyeparts d = debyeexp(w, mu);
    const cmplx u = d.u, g = d.g;
    const cscaled t1 = d.t1;
    cscaled t2 = d.t2;
    int flagb;
    const int sector = sectorof(w, mu, &flagb);
    cscaled v;
    route(sector == 0 ? JSECTORBEYOND : sector == 1 ? JSECTORBETWEEN : JSECTORNEGATIVE);
    if (sector == 0) {
        v = t1;
    } else if (sector == 1) {
        v = cscaledadd(t1, t2);
    } else {
        // E = e^(-+2 pi i nuf)
        const double sg = u.im < 0 ? 1 : -1;
        const cscaled e = cscaledexp(rcmult(sg * 2, cmult(cmplx(0, DDPI.hi), nuf)));
        if (((flagb == 1 && w.im < 0) || (flagb == -1 && w.im > 0)) &&
            ((w.im > 0 && u.im < 0) || (w.im < 0 && u.im >= 0)))
            t2 = cscaleddiv(t2, e);
        const cscaled t1e = cscaledadd(t1, cscaledneg(cscaledmul(e, t1)));  // (1 - E) T1
        const bool minus =
            (w.re == 0 && ((w.im < 0 && nuf.im > 0) || (w.im > 0 && nuf.im <= 0))) ||
            (w.re != 0 && ((w.im < 0) != (u.im < 0)) &&
             ((w.im < 0 && nuf.im >= 0 && g.im < 0) || (w.im >= 0 && nuf.im < 0 && g.im >= 0)));
        v = cscaledadd(t2, minus ? cscaledneg(t1e) : t1e);
    }
    if (real) v.m.im = 0;
    return v;
}

// Whether Debye's expansions converge at mu/w = v: far enough from the
// turning points v = +-1.
// The distances are taken over the larger of them, so that an order far
// beyond r (J_1E40(30 + i)) gives no infinity over infinity.
bool debyeholds(double r, cmplx v) {
    const double a0 = cabsv(rcadd(1, cneg(v))), b0 = cabsv(rcadd(1, v)), big = std::max(a0, b0);
    const double a = a0 / big, b = b0 / big, rb = r * big;
    const double a2 = a * a, b2 = b * b, a6 = a2 * a2 * a2, b6 = b2 * b2 * b2, d = a2 * a2 + b2 * b2;
    return 1.6e-5 * (rb * rb) * (rb * rb) * a6 * b6 / (d * d) > 1;
}

// The recessive Hankel function of order m at w (Re w >= 0) where m lies
// near the turning point w: from Debye's branches at the highest orders
// mu0 - 1, mu0 = m - k (k >= 1, Re mu0 >= 1) between the turning points
// where they converge, and the upward recurrence H_(j+1) = (2j/w) H_j -
// H_(j-1) to m, along which the recessive function grows against the
// other. Between the turning points T1 and T2 are the two Hankel functions
// over 2: e^(-eta) (T2) turns as e^(iw) (H1) where Im(s/u) < 0, d eta/dw
// being s/u, and the branches trade places across the cut of s (at w =
// 13.9 + 18.3i, T2 is H2/2 at the order 0.24 + 0.64i and H1/2 at 1.24 +
// 0.64i). *first tells whether it is H1. False when no such order lies
// above 1.
bool hrecessive(cmplx w, double r, cmplx m, cscaled *h, bool *first) {
    cmplx wa = w;
    double k = 1;
    int flagb;
    for (int64_t j = 1;; ++j) {
        if (j % POLLSTEPS == 0) tavopollflags();
        k = double(j);
        if (j > ORDERSTEPS || m.re - k - 1 < 0) return false;
        const cmplx mu0 = rcadd(-k, m), mu1 = rcadd(-1, mu0);
        wa = w;
        onaxis(&wa, mu0);
        if (debyeholds(r, cdiv(mu0, w)) && debyeholds(r, cdiv(mu1, w)) && sectorof(wa, mu0, &flagb) == 1 &&
            sectorof(wa, mu1, &flagb) == 1)
            break;
    }
    const cmplx mu0 = rcadd(-k, m);
    const debyeparts at = debyeexp(wa, mu0), below = debyeexp(wa, rcadd(-1, mu0));
    // the recessive branch at mu0, its kind, and the branch of that kind below
    const bool t2h1 = cdiv(at.s, at.u).im < 0, t2rec = at.t2.e <= at.t1.e;
    *first = t2h1 == t2rec;
    const bool belowt2 = (cdiv(below.s, below.u).im < 0) == *first;
    const cscaled hk = recurbessel(w, mu0, belowt2 ? below.t2 : below.t1, t2rec ? at.t2 : at.t1, int64_t(k), 1, -1);
    *h = cscaledmul(cscaledof(cmplx(2, 0), 0), hk);
    return true;
}

// H1_mu(w) from Debye's branches, mu between the turning points: the one
// that turns as e^(iw) (T2 where Im(s/u) < 0, else T1) twice.
cscaled h1branch(const debyeparts &d) { return cscaledmul(cscaledof(cmplx(2, 0), 0), cdiv(d.s, d.u).im < 0 ? d.t2 : d.t1); }

// J_nu(w), Re w >= 0, of an order near the turning point -w on the side of
// the negative orders, where Debye's expansions do not converge at nu and
// the downward recurrence from beyond would carry the error of the
// recessive Hankel function up to e^(2 |Im w|) times (J_-58.8(58.4 +
// 15.3i) lost 7 digits so, and the series at r = 60 as many): with m = -nu,
// J_-m = e^(-+i m pi) J_m +- i sin(m pi) H_m (A and S 9.1.2, 9.1.3), the
// upper signs with H1, the lower with H2, whichever is recessive
// (hrecessive), and J_m on the side of the positive orders. False where
// hrecessive finds no order.
bool jnegative(cmplx w, double r, cmplx nu, cscaled *v) {
    const cmplx m = cneg(nu);
    cscaled h;
    bool first;
    if (!hrecessive(w, r, m, &h, &first)) return false;
    cmplx sn, c;
    cscaled factor;
    csincospiscaled(m, &sn, &c, &factor);
    const cscaled isin = cscaledmul(factor, cscaledof(cmult(first ? plusi : minusi, sn), 0));
    *v = cscaledadd(cscaledmul(cscaledexpipi(m, first ? -1 : 1), cbssljscaled(w, m)), cscaledmul(isin, h));
    if (w.im == 0 && nu.im == 0) v->m.im = 0;
    return true;
}

// J_nu(z), 17.5 < r <= 17.5 + |nu|^2/2, by Debye's expansions at nu where
// they converge; next to the turning point -w (w = z, or -z for Re z < 0
// with the factor e^(+-i pi nu)) by jnegative; else at the first working
// order m0 above n where they converge, while the order lies on the side of
// the positive orders (R1, R2, or |b| >= 0.8 |Im z|), and the downward
// recurrence J_(k-1) = (2k/w) J_k - J_(k+1) to nu; else by the series from
// far below.
cscaled juniform(cmplx z, double r, double n, double f, double b) {
    const cmplx nu(n + f, b), nuf(f, b);
    const bool left = z.re < 0;
    const cmplx w = left ? cneg(z) : z;
    const cmplx v0 = cdiv(nu, w);
    cscaled v;
    double m0 = n;
    bool debye = debyeholds(r, v0);
    if (!debye && cabsv(rcadd(1, v0)) < cabsv(rcadd(-1, v0)) && jnegative(w, r, nu, &v)) {
        route(JROUTEREFLECT);
    } else {
        for (int64_t i = 1; !debye; ++i) {
            if (i % POLLSTEPS == 0) tavopollflags();
            if (i > ORDERSTEPS || !(r1r2(z, r, m0 + f, b) || 0.8 * std::fabs(z.im) <= std::fabs(b))) break;
            m0 = n + double(i);
            debye = debyeholds(r, cdiv(cmplx(m0 + f, b), w));
        }
        if (!debye) {
            route(JROUTEUNIFORMSERIES);
            return jseries(z, n, f, b, std::min(n, -std::trunc(1.25 * (r - std::fabs(b)))));
        }
        route(m0 > n ? JROUTEDEBYEABOVE : JROUTEDEBYEAT);
        const cmplx mu(m0 + f, b);
        v = jdebye(w, mu, nuf);
        if (m0 > n) v = recurbessel(w, mu, jdebye(w, rcadd(1, mu), nuf), v, int64_t(m0 - n), -1, -1);
    }
    return left ? cscaledmul(cscaledexpipi(nu, z.im < 0 ? -1 : 1), v) : v;
}

}  // namespace

cscaled cscaledexpipi(cmplx nu, double c) {
    double s, co;
    sincospi(c * std::fmod(nu.re, 4.0), &s, &co);
    const cscaled mod = cscaledexp(cmplx(-c * ddround(ddmul(DDPI, nu.im)), 0));
    return cscaledmul(mod, cscaledof(cmplx(co, s), 0));
}

void cossinscaled(cmplx chi, cmplx *c, cmplx *s, cscaled *factor) {
    const double y = chi.im, ay = std::fabs(y);
    const double ch = (1 + std::exp(-2 * ay)) / 2, sh = std::copysign(-std::expm1(-2 * ay) / 2, y);
    const double cx = cosTAVO(chi.re), sx = sinTAVO(chi.re);
    *c = cmplx(cx * ch, -sx * sh);
    *s = cmplx(sx * ch, cx * sh);
    *factor = cscaledexp(cmplx(ay, 0));
}

void csincospiscaled(cmplx nu, cmplx *s, cmplx *c, cscaled *factor) {
    double sr, cr;
    sincospi(nu.re, &sr, &cr);
    const double y = ddround(ddmul(DDPI, nu.im)), ay = std::fabs(y);
    const double ch = (1 + std::exp(-2 * ay)) / 2, sh = std::copysign(-std::expm1(-2 * ay) / 2, y);
    *s = cmplx(sr * ch, cr * sh);
    *c = cmplx(cr * ch, -sr * sh);
    *factor = cscaledexp(cmplx(ay, 0));
}

cscaled cscaledof(cmplx m, int64_t e) {
    const double a = std::max(std::fabs(m.re), std::fabs(m.im));
    if (a == 0 || !std::isfinite(a)) return {m, 0};
    int k;
    std::frexp(a, &k);
    return {cmplx(std::ldexp(m.re, -k), std::ldexp(m.im, -k)), e + k};
}

cscaled cscaledexp(cmplx w) {
    // beyond 2^20 ln 2 (where k LN2HI would not be exact) only the binary
    // exponent matters: the value is far outside the doubles. An exponent
    // that is no number (inf - inf in the caller's sum) gives no number.
    if (std::isnan(w.re)) return {cmplx(w.re, w.re), 0};
    const double x = std::clamp(w.re, -1e15, 1e15);
    const double k = std::nearbyint(x / LN2);
    const double a = std::fabs(k) < 0x1p20 ? std::exp((x - k * LN2HI) - k * LN2LO) : 1;
    return cscaledof(cmplx(a * cosTAVO(w.im), a * sinTAVO(w.im)), int64_t(k));
}

cscaled cscaledmul(cscaled x, cscaled y) { return cscaledof(cmult(x.m, y.m), x.e + y.e); }

cscaled cscaleddiv(cscaled x, cscaled y) { return cscaledof(cdiv(x.m, y.m), x.e - y.e); }

cscaled cscaledneg(cscaled x) { return {cneg(x.m), x.e}; }

cscaled cscaledadd(cscaled x, cscaled y) {
    if (x.m.re == 0 && x.m.im == 0) return y;
    if (y.m.re == 0 && y.m.im == 0) return x;
    if (x.e < y.e) std::swap(x, y);
    const int64_t d = x.e - y.e;
    if (d > 2000) return x;
    const int k = int(d);
    return cscaledof(cadd(x.m, cmplx(std::ldexp(y.m.re, -k), std::ldexp(y.m.im, -k))), x.e);
}

// Keeps the last two members of a recurrence in range, their common binary
// exponent in e.
void cscaledrescale(cmplx *x, cmplx *y, int64_t *e) {
    const double big = std::max({std::fabs(y->re), std::fabs(y->im), std::fabs(x->re), std::fabs(x->im)});
    if (big > 0x1p-600 && big < 0x1p600) return;
    if (big == 0 || !std::isfinite(big)) return;
    int k;
    std::frexp(big, &k);
    *x = cmplx(std::ldexp(x->re, -k), std::ldexp(x->im, -k));
    *y = cmplx(std::ldexp(y->re, -k), std::ldexp(y->im, -k));
    *e += k;
}

cmplx cunscale(cscaled v) {
    if (v.m.re == 0 && v.m.im == 0) return czero;
    const cscaled n = cscaledof(v.m, v.e);  // the larger part in [1/2, 1)
    if (n.e < -1021) {
        // below the least normal double: e^l with l the logarithm of the modulus
        double l = (std::log(cabsv(n.m)) + double(n.e) * LN2);
        return cmplx(TavoMathErr(UNDERFLOW_ERR, "exp", &l, nullptr, 0.0), 0);
    }
    const int k = int(std::min<int64_t>(n.e, 4000));
    cmplx r(std::ldexp(n.m.re, k), std::ldexp(n.m.im, k));
    if (std::isinf(r.re) || std::isinf(r.im)) {
        const double big = fprepair(HUGE_VAL, 0.0, 0.0, 4);
        if (std::isinf(r.re)) r.re = std::copysign(big, r.re);
        if (std::isinf(r.im)) r.im = std::copysign(big, r.im);
    }
    return r;
}

bool chankel1scaled(cmplx w, cmplx nu, cscaled *h) {
    if (nu.re < 0) {
        // H1_-m = e^(i m pi) H1_m
        const cmplx m = cneg(nu);
        if (!chankel1scaled(w, m, h)) return false;
        *h = cscaledmul(cscaledexpipi(m, 1), *h);
        return true;
    }
    const double r = cabsv(w);
    if (r > HANKELFROM + norm2(nu) / 2) {
        // amp (P + iQ) e^(i chi) e^(i lo), e^(i lo) = 1 + i lo
        cmplx p, q, chi, amp;
        double lo;
        hankelpq(w, nu, &p, &q, &chi, &lo, &amp);
        const cmplx pq = cmult(cadd(p, cmult(plusi, q)), cmplx(1, lo));
        *h = cscaledmul(cscaledexp(cmult(plusi, chi)), cscaledof(cmult(amp, pq), 0));
        return true;
    }
    int flagb;
    // the highest order nu - k (with nu - k - 1 when k > 0) between the
    // turning points where the expansions converge
    double k = 0;
    for (int64_t i = 0;; ++i) {
        if (i % POLLSTEPS == POLLSTEPS - 1) tavopollflags();
        k = double(i);
        const cmplx mu0 = rcadd(-k, nu);
        if (i > ORDERSTEPS || (k > 0 && mu0.re - 1 < 0)) return false;
        if (debyeholds(r, cdiv(mu0, w)) && sectorof(w, mu0, &flagb) == 1 &&
            (k == 0 || (debyeholds(r, cdiv(rcadd(-1, mu0), w)) && sectorof(w, rcadd(-1, mu0), &flagb) == 1)))
            break;
    }
    const cmplx mu0 = rcadd(-k, nu);
    if (k == 0) {
        *h = h1branch(debyeexp(w, mu0));
        return true;
    }
    // the recurrence keeps H1 only where it is the recessive function (with
    // Im nu large H2 may be: H1_(25.5+37.9i)(20.8 + 19.8i) came out 1e6 times off)
    const debyeparts at = debyeexp(w, mu0);
    if ((cdiv(at.s, at.u).im < 0 ? at.t2.e > at.t1.e : at.t1.e > at.t2.e)) return false;
    *h = recurbessel(w, mu0, h1branch(debyeexp(w, rcadd(-1, mu0))), h1branch(at), int64_t(k), 1, -1);
    return true;
}

namespace {

// Debye's expansion of K_mu(z) (A and S 9.7.8): sqrt(pi/(2 mu)) e^(-mu eta)
// (1 + zeta^2)^(-1/4) sum_k (-1)^k u_k(t)/mu^k, zeta = z/mu, s = sqrt(1 +
// zeta^2), t = 1/s, eta = s + ln(zeta/(1 + s)).
cscaled kdebye(cmplx z, cmplx mu) {
    const cmplx zeta = cdiv(z, mu);
    const cmplx s2 = rcadd(1, cmult(zeta, zeta));
    const cmplx s = cprincipalsqrt(s2), t = cdiv(one, s), t2 = cdiv(one, s2);
    // sum_k (-1)^k u_k(t)/mu^k, u_k(t) = t^k U_k(t^2)
    cmplx plus, sum;
    debyesums(cdiv(t, mu), t2, &plus, &sum);
    const cmplx eta = cadd(s, clog(cdiv(zeta, rcadd(1, s))));
    const cmplx amp = cdiv(cprincipalsqrt(cdiv(cmplx(1.5707963267948966, 0), mu)), cprincipalsqrt(s));
    return cscaledmul(cscaledexp(cneg(cmult(mu, eta))), cscaledof(cmult(amp, sum), 0));
}

// Where Debye's expansion of K_mu(z) holds: away from the turning points
// mu = +-iz as for J, and within KDEBYEARG of the direction of mu (beyond
// it, with mu far off the real axis, the expansion misses a Stokes
// contribution: K_(2.1-12.4i)(99 + 44i) came out 1e70 times too large).
bool kdebyeholds(cmplx z, double r, cmplx mu) {
    return debyeholds(r, cdiv(mu, cmult(plusi, z))) && std::fabs(cargTAVO(cdiv(z, mu))) <= KDEBYEARG;
}

}  // namespace

bool ckdebyescaled(cmplx z, cmplx nu, cscaled *k) {
    const double r = cabsv(z);
    // the highest order mu0 = nu - j (with mu0 - 1 when j > 0) where the
    // expansion holds (kdebyeholds)
    double j = 0;
    for (int64_t i = 0;; ++i) {
        if (i % POLLSTEPS == POLLSTEPS - 1) tavopollflags();
        j = double(i);
        const cmplx mu0 = rcadd(-j, nu);
        if (i > ORDERSTEPS || mu0.re < 0.5 + (j > 0 ? 1 : 0)) return false;
        if (kdebyeholds(z, r, mu0) && (j == 0 || kdebyeholds(z, r, rcadd(-1, mu0)))) break;
    }
    const cmplx mu0 = rcadd(-j, nu);
    if (j == 0) {
        *k = kdebye(z, mu0);
        return true;
    }
    *k = ckupward(z, mu0, kdebye(z, rcadd(-1, mu0)), kdebye(z, mu0), int64_t(j));
    return true;
}

cscaled ckupward(cmplx z, cmplx m, cscaled prev, cscaled cur, int64_t steps) {
    return recurbessel(z, m, prev, cur, steps, 1, 1);
}

cscaled chankelbyk(cmplx z, double m, bool *first) {
    *first = cargTAVO(z) > -PIHALF;
    const cmplx w = *first ? cmult(minusi, z) : cmult(plusi, z);
    const cscaled c = cscaledmul(cscaledof(cmplx(0, *first ? -2 / DDPI.hi : 2 / DDPI.hi), 0),
                                 cscaledexpipi(cmplx(m, 0), *first ? -0.5 : 0.5));
    return cscaledmul(c, cbsslkscaled(w, m));
}

bool nearinteger(cmplx nu) {
    const double d = std::fabs(nu.re - std::nearbyint(nu.re));
    return nu.im == 0 && d > 0 && d < NEARINT;
}

cscaled cbssljscaled(cmplx z, cmplx nu) {
    if (nu.re < 0 && nearinteger(nu)) {
        route(JROUTENEARINT);
        // J_-m = e^(-+i m pi) J_m +- i sin(m pi) H_m (H1 with the upper signs,
        // H2 with the lower), the Hankel function from Temme's K: the working
        // orders of the series, an integer from nu, kept only the bits of the
        // order's fractional part that fit beside that integer, and next to
        // the pole of Gamma that lost the digits of the distance
        // (J_-0.9999999999996894(-0.787 - 1.840i) was 1e-3 off)
        const cmplx m = cneg(nu);
        bool first;
        const cscaled h = chankelbyk(z, m.re, &first);
        double sn, c;
        sincospi(m.re, &sn, &c);
        const cscaled isin = cscaledof(cmplx(0, first ? sn : -sn), 0);
        cscaled v = cscaledadd(cscaledmul(cscaledexpipi(m, first ? -1 : 1), cbssljscaled(z, m)), cscaledmul(isin, h));
        if (z.im == 0 && z.re > 0) v.m.im = 0;
        return v;
    }
    double sign = 1;
    if (nu.im == 0 && nu.re == std::trunc(nu.re) && nu.re < 0) {
        sign = std::fmod(nu.re, 2) != 0 ? -1 : 1;
        nu.re = -nu.re;
    }
    const double a = nu.re, b = nu.im, n = std::trunc(a), f = a - n, r = cabsv(z);
    cscaled v;
    if (r > HANKELFROM + norm2(nu) / 2) {
        route(JROUTEHANKEL);
        v = z.re < 0 ? cscaledmul(cscaledexpipi(nu, z.im < 0 ? -1 : 1), jhankel(cneg(z), nu)) : jhankel(z, nu);
    } else if (r <= HANKELFROM) {
        const double m0 = seriesorder(z, r, a, n, b);
        route(m0 > n ? JROUTESERIESABOVE : m0 < n ? JROUTESERIESBELOW : JROUTESERIESAT);
        v = jseries(z, n, f, b, m0);
    } else {
        v = juniform(z, r, n, f, b);
    }
    return sign < 0 ? cscaledneg(v) : v;
}

}  // namespace tavo
