// The Kelvin functions ber_n, bei_n, ker_n, kei_n and their derivatives for
// an integer order n and real x.
//
// Method, for x > 0 (A&S 9.9): ber_n + i bei_n = J_n(x e^(3 pi i/4)) =
// e^(n pi i/2) I_n(x e^(pi i/4)) and ker_n + i kei_n = e^(-n pi i/2)
// K_n(x e^(pi i/4)).
// - ber, bei and their derivatives for x <= BSERIES by the power series
//   A&S 9.9.10-11 of order n itself, each term's phase exact (a multiple of
//   pi/4), the derivative term by term;
// - ker, kei and their derivatives for x <= KSERIES by A&S 9.9.12-13 of
//   order n (the finite sum in (x/2)^-n, the logarithmic term with ber and
//   bei, and the series with psi(k + 1) + psi(n + k + 1));
// - beyond, K_0 and K_1 at z = x e^(pi i/4) by Steed's continued fraction
//   CF2 of Temme's method (Numerical Recipes, 2nd ed., 6.7, bessik, in
//   complex arithmetic), K_n by the upward recurrence (stable for K), and
//   I_n from the Wronskian I_n K_(n+1) + I_(n+1) K_n = 1/z with
//   I_(n+1)/I_n from its continued fraction (modified Lentz), beyond x =
//   1e4 (and 4 (n + 1)^2) I_n and I_(n+1) by Hankel's expansion (A&S
//   9.7.1); e^(+-z) kept apart until the end. Derivatives from K_n' = -K_(n-1) - (n/z) K_n
//   and I_n' = I_(n+1) + (n/z) I_n.
// Negative x by ber_n(-x) = (-1)^n ber_n(x) (the derivatives (-1)^(n+1)),
// negative orders by f_(-n) = (-1)^n f_n.
//
// This replaces the polynomials of A&S 9.11 (1e-9) and the seven-term forms
// in 8/x beyond 8 (3e-7: KEI(27.89, 5) was 1.1e-5 off), and the forward
// recurrence of ber and bei in the order, which for n > x lost every digit
// (BER(0.01, 6) gave -2.3e-5 for -7.75e-23, BERD(0.01, 6) 0.0138 for
// -6.2e-20).
//
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, 0.001 <= x <= 100,
// orders -5 to 20): at most 4e-15 relative to the modulus of the pair
// |ber + i bei|, |ker + i kei| and so for the derivatives (2.7e-15 measured;
// the polynomials and forms it replaces kept 6.7e-8); up to x = 1, where one
// of a pair may be far below the other, each also to 3e-14 of itself
// (tests/specfun/families_test.cpp, orders to 40).
//
// Errors: "KELVIN" warnings as kelvin's declaration says. At x = 0 ker and
// kei report through the guarded logarithm and give their limits: ker_0
// MAXPOS, kei_0 -pi/4, ker_2 1/2, the others infinite (MAXPOS with the sign
// of the limit). Values beyond the range of doubles overflow (MAXPOS, with
// the report) or underflow (0).
#include "specfun/kelvin.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

using cd = std::complex<double>;

constexpr double PI4 = 0.7853981633974483;
constexpr double H = 0.7071067811865476;  // sqrt(2)/2 and the rest of it
constexpr double HLO = -4.833646656726457e-17;

// ber and bei by their power series up to this x: it cancels e^(0.29 x)
// (5e-15 at 10); ker and kei by theirs up to KSERIES, where they cancel
// e^(1.7 x). Beyond, the continued fractions.
constexpr double BSERIES = 10.0;
constexpr double KSERIES = 2.0;
// Term limits of the series and the continued fractions.
constexpr int SERIESTERMS = 400;
constexpr int CFTERMS = 100000;
// I_n at x e^(pi i/4) by Hankel's expansion beyond this x (and 4 (n + 1)^2):
// the continued fraction of I_(n+1)/I_n takes about x rounds.
constexpr double IASYM = 1e4;
// Beyond this x sqrt(2)/2, e^(x sqrt(2)/2) is taken with its exponent apart.
constexpr double GROWMAX = 700.0;

// cos(m pi/4) for m mod 8; sin(m pi/4) = cos((m + 6) pi/4).
constexpr double COS8[8] = {1, H, 0, -H, -1, -H, 0, H};
double cos8(int m) { return COS8[m & 7]; }
double sin8(int m) { return COS8[(m + 6) & 7]; }

// The eight values of one order at one x.
struct kelv {
    double ber, bei, ker, kei, berd, beid, kerd, keid;
    double grow;  // each value is e^grow times its field (0: the field itself)
};

// ber_n, bei_n, ber_n', bei_n' for 0 < x <= BSERIES: with h = x/2 and
// T_k = h^(n+2k)/(k! (n+k)!), ber_n + i bei_n = sum e^((3n + 2k) pi i/4) T_k
// and the derivative sum e^(...) T_k (n + 2k)/x. The sum runs until a term
// is below 1e-17 of the smallest of the four, so that each keeps its
// digits where another dominates.
void bseries(double x, int n, kelv &k) {
    const double h = 0.5 * x, q = h * h;
    double t = 1.0;
    for (int j = 1; j <= n; ++j) t *= h / j;
    k.ber = k.bei = k.berd = k.beid = 0.0;
    for (int j = 0; j < SERIESTERMS && t != 0.0; ++j) {
        const int m = 3 * n + 2 * j;
        const double c = cos8(m), s = sin8(m), d = t * (n + 2 * j) / x;
        k.ber += c * t;
        k.bei += s * t;
        k.berd += c * d;
        k.beid += s * d;
        const double small = std::fmin(std::fmin(std::fabs(k.ber), std::fabs(k.bei)),
                                       std::fmin(std::fabs(k.berd), std::fabs(k.beid)));
        const double r = q / ((j + 1.0) * (n + j + 1.0));
        if (r < 1 && d < 1e-17 * small && t < 1e-17 * small) break;
        t *= r;
    }
}

// ker_n, kei_n and their derivatives for 0 < x <= KSERIES by A&S 9.9.12-13:
//   ker_n + i kei_n = (1/2) h^-n sum_(k<n) conj-phase (n-k-1)!/k! q^k
//                     - L (ber_n + i bei_n) - i (pi/4)(ber_n + i bei_n)
//                     + (1/2) sum e^(...) (psi(k+1) + psi(n+k+1)) T_k,
// where the finite sum takes cos for ker and -sin for kei, L = ln(x/2).
// Needs ber, bei and their derivatives in k.
void kseries(double x, int n, kelv &k) {
    const double h = 0.5 * x, q = h * h, L = std::log(h);
    double are = 0, aim = 0, adre = 0, adim = 0;
    if (n > 0) {
        // F_0 = (1/2)(n-1)! h^-n as a product, then F_k = F_(k-1) q/(k (n - k)),
        // each as fm 2^fe: F_0 lies beyond the doubles next to 0 (KEI(1E-160, 2)
        // = 2e320, KER(1E-15, 20) = -6.4e322), where an infinite F times a
        // phase 0 or the next infinite term of the other sign made a 0/0
        // repaired to 0 (tests/complex/overflow_test.cpp). A term beyond the
        // doubles is +-inf, the first (the largest: they fall) decides the sum.
        // h = hm 2^he apart as well: next to 0 (x subnormal) 1/h and h^2
        // left the doubles, and KERD(1E-310, 3) was 0 after a 0/0 for
        // -MAXPOS (tests/e2e/specfun/edgesbeyond.do)
        int hexp;
        const double hm = std::frexp(h, &hexp), qm = hm * hm;
        double fm = 0.5 / hm;
        int64_t fe = -hexp;
        auto norm = [&] {
            int p;
            fm = std::frexp(fm, &p);
            fe += p;
        };
        norm();
        for (int j = 1; j < n; ++j) {
            fm *= j / hm;
            fe -= hexp;
            norm();
        }
        auto add = [](double &acc, double c, double v) {
            if (c == 0) return;  // no product of a phase 0 with an infinite term
            const double t = c * v;
            if (!(std::isinf(acc) && std::isinf(t))) acc += t;
        };
        for (int j = 0; j < n; ++j) {
            if (j > 0) {
                fm *= qm / (double(j) * (n - j));
                fe += 2 * int64_t(hexp);
                norm();
            }
            // x = 2 hm 2^he
            const int m = 3 * n + 2 * j, ex = int(std::clamp<int64_t>(fe, -4000, 4000));
            const int dex = int(std::clamp<int64_t>(fe - hexp, -4000, 4000));
            const double f = std::ldexp(fm, ex), d = 2 * j == n ? 0.0 : std::ldexp(fm * (2 * j - n) / (2 * hm), dex);
            add(are, cos8(m), f);
            add(aim, -sin8(m), f);
            add(adre, cos8(m), d);
            add(adim, -sin8(m), d);
        }
    }
    // the series with psi(k + 1) + psi(n + k + 1) = -2 gamma + H_k + H_(n+k)
    double t = 1.0, hk = 0.0, hnk = 0.0;
    for (int j = 1; j <= n; ++j) {
        t *= h / j;
        hnk += 1.0 / j;
    }
    double cre = 0, cim = 0, cdre = 0, cdim = 0;
    for (int j = 0; j < SERIESTERMS && t != 0.0; ++j) {
        if (j > 0) {
            hk += 1.0 / j;
            hnk += 1.0 / (n + j);
        }
        const int m = 3 * n + 2 * j;
        const double p = 0.5 * (hk + hnk - 2 * EULERGAMMA), v = p * t, d = v * (n + 2 * j) / x;
        cre += cos8(m) * v;
        cim += sin8(m) * v;
        cdre += cos8(m) * d;
        cdim += sin8(m) * d;
        const double r = q / ((j + 1.0) * (n + j + 1.0));
        if (r < 1 && std::fabs(v) < 1e-17 * (std::fabs(cre) + std::fabs(cim) + std::fabs(are) + std::fabs(aim)))
            break;
        t *= r;
    }
    k.ker = are - L * k.ber + PI4 * k.bei + cre;
    k.kei = aim - L * k.bei - PI4 * k.ber + cim;
    k.kerd = adre - k.ber / x - L * k.berd + PI4 * k.beid + cdre;
    k.keid = adim - k.bei / x - L * k.beid - PI4 * k.berd + cdim;
}

// e^-z I_n(z) for a large z in the right half-plane by Hankel's expansion
// (A&S 9.7.1): (2 pi z)^(-1/2) sum_k (-1)^k prod_(i<=k) (4n^2 - (2i-1)^2)/
// (8 i z), while its terms fall (|z| > 4 (n + 1)^2: at least eightfold), to
// 1e-17 of the sum.
cd ihankel(cd z, int n) {
    const double mu = 4.0 * n * double(n);
    cd t = 1.0, sum = 1.0;
    for (int k = 1; k < 60; ++k) {
        t *= -(mu - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (8.0 * k * z);
        sum += t;
        if (std::abs(t) <= 1e-17 * std::abs(sum)) break;
    }
    return sum / std::sqrt(2.0 * DDPI.hi * z);
}

// i^p times v, by exchanging and negating parts (no product with 0, so that
// an infinite part stays one part).
cd rot(cd v, int p) {
    switch (p & 3) {
        case 0: return v;
        case 1: return cd(-v.imag(), v.real());
        case 2: return -v;
        default: return cd(v.imag(), -v.real());
    }
}

// For x > KSERIES (ker, kei) or x > BSERIES (ber, bei): the values at
// z = x e^(pi i/4) through e^z K_0 and e^z K_1 by CF2, e^z K_n upward, and
// e^-z I_n from the Wronskian. bers: ber, bei and their derivatives; else
// ker, kei and theirs.
void bycf(double x, int n, bool bers, kelv &k) {
    const cd z = x * cd(H, H);
    // CF2 for order 0: e^z K_0 = sqrt(pi/(2z))/s, e^z K_1 from h
    cd s, hh;
    steedcf2(z, 0.0, 1e-17, CFTERMS, &s, &hh);
    cd k0 = std::sqrt(DDPI.hi / (2.0 * z)) / s;
    cd k1 = k0 * (z + 0.5 - hh) / z;
    // upward to e^z K_(n-1), e^z K_n, e^z K_(n+1) (K_-1 = K_1)
    cd km = k1, kn = k0, kp = k1;
    for (int j = 1; j <= n; ++j) {
        km = kn;
        kn = kp;
        kp = km + (2.0 * j / z) * kn;
    }
    // e^-+z = e^-+(x h) (cos(x h) -+ i sin(x h)), h = sqrt(2)/2, with x h in
    // double-double: rounded, it carried x eps into both (7e-15 at 70)
    const ddouble xh = ddadd(twoprod(x, H), x * HLO);
    const double cr = std::cos(xh.hi) - std::sin(xh.hi) * xh.lo, sr = std::sin(xh.hi) + std::cos(xh.hi) * xh.lo;
    const cd w = cd(H, H);
    if (!bers) {
        // ker_n + i kei_n = i^-n e^-z (e^z K_n); the derivative
        // i^-n w (-(e^z K_(n-1)) - (n/z) e^z K_n) e^-z
        const cd dk = -km - (double(n) / z) * kn;
        const double e = expTAVO(-xh.hi) * (1.0 - xh.lo);
        const cd ph = cd(cr, -sr);
        const cd v = rot(kn * ph, -n), dv = rot(w * dk * ph, -n);
        k.ker = e * v.real();
        k.kei = e * v.imag();
        k.kerd = e * dv.real();
        k.keid = e * dv.imag();
        return;
    }
    cd in, di;  // e^-z I_n, e^-z I_n'
    if (x > IASYM && x > 4.0 * (n + 1.0) * (n + 1.0)) {
        // Hankel's expansion: the fraction below takes about |z| rounds and
        // stopped unsettled at its limit (BER(1E9, 0) and BEI(1E10, 0) gave
        // 0 without a word, BERD(1E10, 0) 0 after a false "Zero Divide by
        // Zero", for values beyond the doubles)
        in = ihankel(z, n);
        di = ihankel(z, n + 1) + (double(n) / z) * in;
    } else {
        // I_(n+1)/I_n = 1/(b_1 + 1/(b_2 + ...)), b_j = 2(n + j)/z, by the
        // modified Lentz method
        const double tiny = 1e-300;
        cd cf = tiny, C = cf, D = 0.0;
        for (int j = 1; j <= CFTERMS; ++j) {
            const cd bj = 2.0 * (n + j) / z;
            D = bj + D;
            if (std::abs(D) < tiny) D = tiny;
            C = bj + 1.0 / C;
            if (std::abs(C) < tiny) C = tiny;
            D = 1.0 / D;
            const cd del = C * D;
            cf *= del;
            if (std::abs(del - 1.0) <= 2 * MACHEPS) break;
        }
        in = 1.0 / (z * (cf * kn + kp));
        di = in * (cf + double(n) / z);
    }
    const cd ph = cd(cr, sr);
    const cd v = rot(in * ph, n), dv = rot(w * di * ph, n);
    if (xh.hi > GROWMAX) {
        // e^(x h) beyond the doubles' reach is left apart (kelvin takes the
        // value asked for with its exponent apart), so that one beyond them
        // is MAXPOS with its sign after the overflow report (BER(1200, 0)
        // was MAXPOS/87 after the exponential's report, for 3E366; the
        // overflow table's rows BER, BEI)
        const double f = 1.0 + xh.lo;
        k.ber = f * v.real();
        k.bei = f * v.imag();
        k.berd = f * dv.real();
        k.beid = f * dv.imag();
        k.grow = xh.hi;
        return;
    }
    const double e = expTAVO(xh.hi) * (1.0 + xh.lo);
    k.ber = e * v.real();
    k.bei = e * v.imag();
    k.berd = e * dv.real();
    k.beid = e * dv.imag();
}

}  // namespace

double kelvin(double x, double n, int16_t code) {
    const bool kers = code == -283 || code == -284 || code == -287 || code == -288;
    if (std::floor(n) != n || (x < 0.0 && kers)) {
        valwarn("KELVIN");
        return 0.0;
    }
    // the order was clamped to 32767 (BER(1, 40000) was of order 32767); past
    // the Bessel functions' bound the warning and 0, as BESSJ gives
    if (std::fabs(n) > ORDERMAX) {
        valwarn("KELVIN");
        return 0.0;
    }
    const int m = int(std::fabs(n));
    const double ax = std::fabs(x);
    kelv k{};
    if (ax == 0.0) {
        k.ber = m == 0 ? 1.0 : 0.0;
        k.berd = m == 1 ? -0.5 * H : 0.0;
        k.beid = m == 1 ? 0.5 * H : 0.0;
        if (kers) {
            logTAVO(0.0);
            if (m == 0) {
                k = {1.0, 0.0, MAXPOS, -PI4, 0.0, 0.0, MAXNEG, 0.0, 0.0};
            } else {
                // the leading diverging term of the finite sum of A&S 9.9.12-13:
                // the first k < n/2 whose phase part is not 0
                auto limit = [m](bool im, double *v, double *dv) {
                    for (int j = 0; 2 * j < m; ++j) {
                        const double f = im ? -sin8(3 * m + 2 * j) : cos8(3 * m + 2 * j);
                        if (f != 0.0) {
                            *v = f > 0 ? MAXPOS : MAXNEG;
                            *dv = -*v;
                            return;
                        }
                    }
                    *v = 0.5;  // ker_2(0)
                    *dv = 0.0;
                };
                limit(false, &k.ker, &k.kerd);
                limit(true, &k.kei, &k.keid);
            }
        }
    } else if (kers) {
        if (ax <= KSERIES) {
            bseries(ax, m, k);
            kseries(ax, m, k);
        } else {
            bycf(ax, m, false, k);
        }
    } else if (ax <= BSERIES) {
        bseries(ax, m, k);
    } else {
        bycf(ax, m, true, k);
    }
    double v;
    switch (code) {
        case -281: v = k.ber; break;
        case -282: v = k.bei; break;
        case -283: v = k.ker; break;
        case -284: v = k.kei; break;
        case -285: v = k.berd; break;
        case -286: v = k.beid; break;
        case -287: v = k.kerd; break;
        default: v = k.keid; break;
    }
    // ber_n(-x) = (-1)^n ber_n(x), the derivatives (-1)^(n+1); f_-n = (-1)^n f_n
    const bool deriv = code <= -285;
    int flips = 0;
    if (x < 0.0) flips += m + (deriv ? 1 : 0);
    if (n < 0.0) flips += m;
    if (flips % 2) v = -v;
    return k.grow == 0 ? v : besselscale(v, 0, k.grow);
}

}  // namespace tavo
