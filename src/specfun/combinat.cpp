// Combinatorial and number-theoretic functions: factorials, binomial and
// multinomial coefficients, Stirling, Catalan, Bernoulli and Euler numbers and
// polynomials, partitions, harmonic numbers, gcd and lcm, the binomial
// distribution function and the reciprocal hyperbolic functions.
//
// Methods:
// - FACT, CATNUM, BINCOEF (k <= 1000, k taken as n - k where that is less
//   for a whole n): products of the factors in the order
//   n, n-1, ... (BINCOEF's scaled by powers of 2 as it goes, so that the
//   partial products of an n below k cannot underflow); BINCOEF for k > 1000
//   through log-gamma, for n < 0 as (-1)^k gamma(k-n)/(gamma(-n) k!) and for
//   a fractional 0 < n < k by the reflection formula, with ln gamma of the
//   arguments up to 10 from gamma itself. CATNUM forms
//   (2n)(2n-1)...(n+2) / n! and rounds; where either product overflows
//   (n >= 135) it takes the product of (n+i)/i instead, which overflows only
//   with the number itself (n >= 520).
// - MULCOEF: (sum k_i)! / prod k_i! while the sum is at most 170, beyond that
//   the product of the binomial coefficients (k_1+...+k_i over k_i), which
//   overflows only with the coefficient itself.
// - STIRL1 (unsigned) and STIRL2: the recurrences
//   c(n,k) = c(n-1,k-1) + (n-1) c(n-1,k) and S(n,k) = k S(n-1,k) + S(n-1,k-1)
//   with the closed forms at k = 1, n-1 and n, evaluated over the band of
//   (i, j) that the recursion from (n, k) reaches, one line at a time. Each
//   value is the same expression of the same two values as in the plain
//   recursion, so the results are the recursion's, in O(k (n-k)) steps
//   instead of about C(n, k) calls. A result that the lower bound C(n-1, k-1)
//   shows to exceed MAXPOS overflows at once.
// - BERNUM, EULNUM: tables up to B_14 and E_11, then
//   B_n = (-1)^(n/2+1) 2 n! zeta(n) / (2 pi)^n and
//   |E_n| = 2^(n+2) n! beta(n+1) / pi^(n+1), the sums over odd k summed until
//   a term is below 1e-16 of the sum (Abramowitz and Stegun 23.2.16, 23.2.22).
//   For n > 170 the factor n!/pi^n is a product of i/pi, so that it overflows
//   only with the number itself (B_n beyond n = 258, E_n beyond n = 186).
// - BERPOL, EULPOL: Horner's scheme over B_n(x) = sum (n over i) B_i x^(n-i);
//   E_n(x) = 2/(n+1) (B_(n+1)(x) - 2^(n+1) B_(n+1)(x/2)) (A&S 23.1.27) for
//   n <= 25 within n/pi of 1/2, beyond it the expansion about 1/2 below (the
//   difference cancels the leading x^(n+1) there). Of higher degree (the difference cancels there, and the sum
//   over the coefficients stops at its first term beyond the doubles): the
//   Fourier series on [0, 1] (A&S 23.1.16) with the shifts
//   E_n(x) + E_n(x+1) = 2 x^n, B_n(x+1) - B_n(x) = n x^(n-1) while
//   |x - 1/2| <= n/pi (n/(2 pi) for B_n), beyond it the expansion about 1/2
//   (A&S 23.1.7), whose terms then fall from the first; the products in
//   double-double with the exponent apart (eulpolbig, berpolbig).
// - PARTU, PARTD: tables up to n = 13; Euler's pentagonal-number recurrence
//   up to n = 1200, in 128-bit integers (for distinct parts the same sum plus
//   (-1)^j at n = j(3j -+ 1), from prod(1 + x^k) prod(1 - x^k) =
//   prod(1 - x^2k)); beyond, the first term of Rademacher's series for p(n)
//   and of Hua's for q(n) (Apostol, Modular Functions and Dirichlet Series,
//   5.7; L. K. Hua, Trans. AMS 51, 1942), whose next terms are below 1e-17 of
//   it there. The recurrence in doubles loses everything: each rounding
//   grows like exp(0.53 sqrt n), so that it gives negative counts from
//   n = 2000 on.
// - HARNUM: table up to H_25 (tools/combinat_tables.py), then
//   ln n + gamma + 1/(2n) - 1/(12 n^2) + 1/(120 n^4).
// - BINOMF: for n <= 1020 the sum sum_j (n over j) p^j (1-p)^(n-j) by
//   Horner's scheme from j = k down; for larger n (whose binomial
//   coefficients overflow) and where (1-p)^(n-k) underflows, the terms are
//   summed away from the mode from the first one, which comes from Loader's
//   saddle-point form (C. Loader, Fast and accurate computation of binomial
//   probabilities, 2000); at or above the mode 1 minus the upper tail.
//
// Accuracy: worst relative error against exact integers and rationals and
// mpmath at 30 digits (tests/specfun/combinat_test.cpp, the tables of
// tests/specfun/data/combinat_ref.txt; edgeref.txt for BINCOEF of any real
// n), eps = 2^-52:
//   FACT 0..170                      5 eps     STIRL1, STIRL2 n <= 320  2.3 eps
//   BINCOEF k <= 1000               12 eps     CATNUM 0..519            17 eps
//     (n < k, not a whole n >= 0:    2.4e-14)
//   BINCOEF k > 1000 (log-gamma)     3.3e-12   BERNUM 0..258            46 eps
//   PARTU 0..79000, PARTD 0..20000   3.3 eps   EULNUM 0..186            31 eps
//   BERPOL, EULPOL n <= 25, |x| <= 2.5: 4.2 eps of the sum of the magnitudes
//     of their terms (the scale of any evaluation from the coefficients)
//   EULPOL 25 < n <= 171, |x| <= 50, next to the zeros too: 3.3 eps of the
//     scale 4 n!/pi^(n+1) + |x|^n (tests/specfun/ends_test.cpp,
//     EulerPolynomialsOfHighDegree); BERPOL likewise 3.0 eps of
//     2 n!/(2 pi)^n + |x|^n + n |x|^(n-1) (BernoulliPolynomialsOfHighDegree)
//   EULPOL, BERPOL n <= 25, |x| from 1e15 to 1e100: 4 eps relative (0 and
//     2.9e-16 measured; tests/specfun/ends_test.cpp,
//     PolynomialsFarFromTheMiddle)
//   HARNUM: exact to n = 25, 3.3e-12 at n = 26 (the asymptotic series)
//   BINOMF: n <= 1020 7.3e-14 (at n = 1000, k = 184, p = 0.3; 2.1e-11 at
//     n = 1020, k = 1019 while BINCOEF took log-gamma for k > 1000); larger
//     n, to 1e9, 2.1e-13 (in a tail of 6e-16)
//   COSECH, SECH, COTANH 0.6 eps
// Results beyond MAXPOS come back infinite.
//
// Errors: the argument warnings of the header; overflowing results come back
// as infinity for the dispatch to repair and report.
#include "specfun/combinat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double TWOPI = 6.283185307179586;
// ln(MAXPOS), rounded up: a logarithm above it means overflow.
constexpr double LOGMAXPOS = 709.79;

// Bernoulli numbers B_0..B_14.
constexpr double bval[15] = {1,         -0.5, 1.0 / 6, 0, -1.0 / 30,       0, 1.0 / 42, 0,
                             -1.0 / 30, 0,    5.0 / 66, 0, -691.0 / 2730, 0, 7.0 / 6};
// Absolute Euler numbers |E_0|..|E_12| (0..11 are used).
constexpr double eval[13] = {1, 0, 1, 0, 5, 0, 61, 0, 1385, 0, 50521, 0, 2702765};
// p(0)..p(13) and q(0)..q(13): unrestricted and distinct-part partitions.
constexpr double psav[14] = {1, 1, 2, 3, 5, 7, 11, 15, 22, 30, 42, 56, 77, 101};
constexpr double qsav[14] = {1, 1, 1, 2, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18};
// From tools/combinat_tables.py.
constexpr double hv[26] = {
    0, 1, 1.5,
    1.8333333333333333, 2.0833333333333335, 2.2833333333333332,
    2.4500000000000002, 2.592857142857143, 2.717857142857143,
    2.8289682539682541, 2.9289682539682538, 3.019877344877345,
    3.1032106782106781, 3.1801337551337552, 3.2515623265623264,
    3.3182289932289932, 3.3807289932289932, 3.4395525226407577,
    3.4951080781963135, 3.5477396571436821, 3.5977396571436819,
    3.6453587047627294, 3.6908132502172748, 3.7342915110868402,
    3.7759581777535067, 3.8159581777535068,
};
// Coefficients of the asymptotic series of H_n in powers of 1/n.
constexpr double hp[4] = {0, 0.5, -1.0 / 12, 1.0 / 120};
// From tools/combinat_tables.py: ln(n!) - (n + 1/2) ln n + n - ln sqrt(2 pi).
constexpr double stirlerr[16] = {
    0, 0.081061466795327261, 0.041340695955409297,
    0.027677925684998338, 0.020790672103765093, 0.016644691189821193,
    0.013876128823070748, 0.01189670994589177, 0.010411265261972096,
    0.0092554621827127329, 0.0083305634333628708, 0.0075736754879518406,
    0.0069428401072095299, 0.0064089941880042071, 0.0059513701127588475,
    0.0055547335519628011,
};

// Steps of the long loops (STIRL1, STIRL2, BINOMF) between polls of the
// keyboard.
constexpr int64_t POLLEVERY = int64_t(1) << 20;
// STIRL1 and STIRL2 refuse n from 2^53 on, where consecutive integers are no
// longer doubles and the band of the recurrence has more than 2^53 points.
constexpr double STIRLMAX = 9007199254740992.0;
// PARTU and PARTD count exactly in 128-bit integers up to here (p(1200) is
// 4e34, twice that below 2^127); beyond, the leading terms of their series
// are accurate to 1e-17.
constexpr double PARTEXACT = 1200;
// pi sqrt(2/3) and pi/sqrt(3), the exponents' constants of p(n) and q(n).
constexpr ddouble DDPISQRT23 = {2.565099660323728, 3.2059894522010286e-17};
constexpr ddouble DDPISQRT13 = {1.8137993642342178, 1.372758647784072e-17};
// BINOMF sums directly while every binomial coefficient of n is below MAXPOS
// (C(1020, 510) = 2.8e305).
constexpr double BINOMDIRECT = 1020;
// CATNUM, BERNUM and EULNUM above these overflow without any computation.
constexpr double CATNUMBIG = 600;
constexpr double BERNUMBIG = 1000;

// Safe point of a long loop: Q abandons the statement, Ctrl-C asks.
void sfpoll(const char *name) {
    if (keyqhook()) error("%s INTERRUPTED BY Q", name);
    tavopoll();
}

// n (n-1) ... 2 in that order, without the warnings of factorial.
double descprod(double n) {
    double r = 1;
    for (double i = n; i > 1; i -= 1) {
        r *= i;
        if (r > DBL_MAX) break;
    }
    return r;
}

// ---------------------------------------------------------------- Stirling

// The band of the Stirling recurrence reached from (n, k), 2 <= k <= n-2:
// points (i, j) with j = 1..k and d = i - j = 0..n-k. Along d = 0 the value
// is 1, along d = 1 it is i(i-1)/2, along j = 1 it is 1 (second kind) or
// (i-1)! = d! (first kind); inside,
//   first kind:  f(j, d) = f(j-1, d) + (j+d-1) f(j, d-1)
//   second kind: f(j, d) = j f(j, d-1) + f(j-1, d).
// One vector over the shorter side is updated in place, line by line.
double stirlband(int64_t k, int64_t dd, bool first, const char *name) {
    std::vector<double> fact;  // d! for the first kind's j = 1 line
    if (first) {
        fact.resize(size_t(std::min<int64_t>(dd, 171) + 1));
        for (size_t d = 0; d < fact.size(); ++d) fact[d] = descprod(double(d));
    }
    auto line1 = [&](int64_t d) {
        if (d <= 1) return 1.0;
        if (!first) return 1.0;
        return d < int64_t(fact.size()) ? fact[size_t(d)] : HUGE_VAL;
    };
    auto pair = [](int64_t j) { return double(j + 1) * double(j) / 2; };  // d = 1: i = j + 1
    int64_t steps = 0;
    auto tick = [&] {
        if (++steps % POLLEVERY == 0) sfpoll(name);
    };
    if (k <= dd + 1) {
        // v[j] = f(j, d) for the current d, j = 1..k
        std::vector<double> v(size_t(k + 1));
        for (int64_t j = 1; j <= k; ++j) v[size_t(j)] = j == 1 ? 1.0 : pair(j);  // d = 1
        for (int64_t d = 2; d <= dd; ++d) {
            v[1] = line1(d);
            for (int64_t j = 2; j <= k; ++j) {
                double &f = v[size_t(j)];
                if (first) f = v[size_t(j - 1)] + double(j + d - 1) * f;
                else f = double(j) * f + v[size_t(j - 1)];
                tick();
            }
            if (!(v[size_t(k)] <= DBL_MAX)) return HUGE_VAL;
        }
        return v[size_t(k)];
    }
    // w[d] = f(j, d) for the current j, d = 0..dd
    std::vector<double> w(size_t(dd + 1));
    for (int64_t d = 0; d <= dd; ++d) w[size_t(d)] = line1(d);
    for (int64_t j = 2; j <= k; ++j) {
        w[0] = 1;
        w[1] = pair(j);
        for (int64_t d = 2; d <= dd; ++d) {
            double &f = w[size_t(d)];
            if (first) f = f + double(j + d - 1) * w[size_t(d - 1)];
            else f = double(j) * w[size_t(d - 1)] + f;
            tick();
        }
        if (!(w[size_t(dd)] <= DBL_MAX)) return HUGE_VAL;
    }
    return w[size_t(dd)];
}

// The frame shared by STIRL1 and STIRL2.
double stirling(double n, double k, bool first, const char *name) {
    if (n < 0 || k < 0) return 0;
    if (n != std::floor(n) || k != std::floor(k)) {
        valwarn(name);
        n = std::floor(n);
        k = std::floor(k);
    }
    if ((k == 0 && n != 0) || k > n) return 0;
    if (k == n) return 1;
    if (first) {
        if (k == n - 1) return n * (n - 1) / 2;
        if (k == 1) return descprod(n - 1);
    } else {
        if (k == 1) return 1;
        if (k == n - 1) return n * (n - 1) / 2;
    }
    if (n >= STIRLMAX) {
        valwarn(name);
        return 0;
    }
    // Both numbers are at least C(n-1, k-1) (k-1 singletons and one block, or
    // one cycle per block): when its logarithm exceeds ln MAXPOS the result
    // overflows. Each factor is at least 2, so this takes at most 1025 steps.
    const double mm = std::min(k - 1, n - k);
    double lb = 0;
    for (double i = 1; i <= mm; i += 1) {
        lb += std::log((n - 1 - mm + i) / i);
        if (lb > LOGMAXPOS) return HUGE_VAL;
    }
    return stirlband(int64_t(k), int64_t(n - k), first, name);
}

// ---------------------------------------------------------------- partitions

// sqrt(a) of a double-double, to double-double accuracy (one Newton step).
ddouble ddsqrt(ddouble a) {
    const double s = std::sqrt(a.hi);
    const ddouble r = ddadd(a, ddneg(twoprod(s, s)));
    return ddnorm(s, r.hi / (2 * s));
}

// e^(x + ln f) for a double-double x and a double f > 0, which may be
// finite where e^x alone overflows; infinite beyond MAXPOS.
double expscaled(ddouble x, double f) {
    const ddouble y = ddadd(x, std::log(f));
    return std::exp(y.hi) * (1 + y.lo);
}

// p(n) for n > PARTEXACT: the first term of Rademacher's series,
// (1/(pi sqrt 2)) d/dn [sinh(C lambda)/lambda] with lambda = sqrt(n - 1/24)
// and C = pi sqrt(2/3); the next term is below 1e-18 of it from n = 1000 on.
double partrademacher(double n) {
    const ddouble lambda = ddsqrt(ddadd(ddouble{n, 0}, -1.0 / 24));
    const ddouble x = ddmul(DDPISQRT23, lambda);  // C lambda
    const double lam = lambda.hi;
    return expscaled(x, (DDPISQRT23.hi - 1 / lam) / (4 * DDPI.hi * std::sqrt(2.0) * lam * lam));
}

// q(n) for n > PARTEXACT: the first term of Hua's series,
// pi^2 I1(z) / (6 sqrt(2) z) with z = pi sqrt((n + 1/24)/3), I1 from its
// asymptotic series; the next term is below 1e-17 of it from n = 1060 on.
double parthua(double n) {
    const ddouble z = ddmul(DDPISQRT13, ddsqrt(ddadd(ddouble{n, 0}, 1.0 / 24)));
    double sum = 1, t = 1;
    for (int j = 1; j < 200 && std::fabs(t) > 1e-17; ++j) {
        t = -t * (4.0 - (2.0 * j - 1) * (2.0 * j - 1)) / (j * 8 * z.hi);
        sum += t;
    }
    const double pi = DDPI.hi;
    return expscaled(z, pi * pi * sum / (6 * std::sqrt(2.0) * z.hi * std::sqrt(2 * pi * z.hi)));
}

// p(n) or q(n): the tables up to 13; Euler's pentagonal-number recurrence up
// to PARTEXACT, in 128-bit integers, whose counts are exact there; beyond,
// the first term of the convergent series, which is as accurate.
double partitions(double x, bool distinct, const char *name) {
    if (x < 0) {
        valwarn(name);
        return 0;
    }
    if (x == 0) return 1;
    const double nd = std::floor(x);
    const double *tab = distinct ? qsav : psav;
    if (nd < 14) return tab[int(nd)];
    if (nd > PARTEXACT) return distinct ? parthua(nd) : partrademacher(nd);
    const int64_t n = int64_t(nd);
    std::vector<__int128> p(size_t(n + 1));
    for (int i = 0; i < 14; ++i) p[size_t(i)] = __int128(tab[i]);
    for (int64_t i = 14; i <= n; ++i) {
        __int128 s = 0;
        // generalized pentagonal numbers k(3k-1)/2 and k(3k+1)/2 up to i
        for (int64_t k = 1; k * (3 * k - 1) / 2 <= i; ++k) {
            const int64_t g1 = k * (3 * k - 1) / 2, g2 = k * (3 * k + 1) / 2;
            const __int128 t = p[size_t(i - g1)] + (g2 <= i ? p[size_t(i - g2)] : 0);
            s += k % 2 ? t : -t;
        }
        if (distinct) {
            // + (-1)^j at i = j(3j -+ 1), where 12 i + 1 = (6j -+ 1)^2
            const int64_t w = int64_t(std::sqrt(12.0 * double(i) + 1) + 0.5);
            if (w * w == 12 * i + 1) {
                const int64_t j = (w - 1) % 6 == 0 ? (w - 1) / 6 : (w + 1) / 6;
                s += j % 2 ? -1 : 1;
            }
        }
        p[size_t(i)] = s;
    }
    return double(p[size_t(n)]);
}

// ---------------------------------------------------------------- binomial

// ln(n!) - (n + 1/2) ln n + n - ln sqrt(2 pi) for integers n >= 0: the table
// below 16, else the asymptotic series, whose first omitted term is below
// 1e-16 at n = 16.
double stirlingerr(double n) {
    if (n < 16) return stirlerr[int(n)];
    const double nn = n * n;
    return (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - (1.0 / 1680 - (1.0 / 1188) / nn) / nn) / nn) / nn) / n;
}

// x ln(x/m) + m - x without the cancellation near x = m (Loader's bd0).
double bd0(double x, double m) {
    if (std::fabs(x - m) < 0.1 * (x + m)) {
        double v = (x - m) / (x + m);
        double s = (x - m) * v, ej = 2 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            ej *= v;
            const double s1 = s + ej / (2 * j + 1);
            if (s1 == s) return s1;
            s = s1;
        }
        return s;
    }
    return x * std::log(x / m) + m - x;
}

// ln of the binomial probability of k successes in n trials, 0 < p < 1.
double lbinterm(double k, double n, double p) {
    if (k == 0) return n * std::log1p(-p);
    if (k == n) return n * std::log(p);
    return stirlingerr(n) - stirlingerr(k) - stirlingerr(n - k) - bd0(k, n * p) - bd0(n - k, n * (1 - p)) +
           0.5 * std::log(n / (TWOPI * k * (n - k)));
}

// P(X <= k), 0 < p < 1, by summing the terms away from the mode: below the
// mode the lower tail itself, from the mode on 1 minus the upper tail. The
// terms shrink by a ratio r < 1 that keeps falling, so the sum stops when the
// rest, at most t/(1-r), is below 1e-17 of it. The first term is kept as a
// mantissa and a power of two, which the sum shares.
double binomtail(double k, double n, double p) {
    const double q = 1 - p;
    const bool upper = k >= std::floor((n + 1) * p);
    double j = upper ? k + 1 : k;
    if (upper && j > n) return 1;
    const double l2 = lbinterm(j, n, p) / LN2;
    // the tail is at most (n+1) times its first term
    if (l2 + std::log2(n + 1) < -1080) return upper ? 1 : 0;
    const double e = std::floor(l2);
    double t = std::exp2(l2 - e), s = 0;
    int64_t steps = 0;
    for (;;) {
        s += t;
        double r;
        if (upper) {
            if (j >= n) break;
            r = (n - j) * p / ((j + 1) * q);
            j += 1;
        } else {
            if (j <= 0) break;
            r = j * q / ((n - j + 1) * p);
            j -= 1;
        }
        t *= r;
        if (r < 1 && t <= 1e-17 * s * (1 - r)) break;
        if (++steps % POLLEVERY == 0) sfpoll("BINOMF");
    }
    const double tail = std::ldexp(s, int(std::max(e, -2000.0)));
    return upper ? 1 - tail : tail;
}

// The frame of BERNUM and EULNUM: n = floor(x); a negative n warns with the
// name (0); n up to last comes from the table; odd n give 0 and n above
// BERNUMBIG overflow. false with *r set when one of these decides the value,
// else true with *m = n.
bool evenindex(double x, const char *name, const double *table, int last, double *r, int *m) {
    const double n = std::floor(x);
    *r = 0;
    if (n < 0) {
        valwarn(name);
        return false;
    }
    if (n <= last) {
        *r = table[int(n)];
        return false;
    }
    if (std::fmod(n, 2.0) != 0) return false;
    if (n > BERNUMBIG) {
        *r = HUGE_VAL;
        return false;
    }
    *m = int(n);
    return true;
}

// 1 + 3^-p + 5^-p + ... (alternating: 1 - 3^-p + 5^-p - ...), the terms
// added while the last one exceeds 1e-16 of the sum.
double oddpowers(int p, bool alternating) {
    double s = 1, t, k = 1, sg = alternating ? -1 : 1;
    do {
        k += 2;
        t = 1 / ourintpow(k, p);
        s += sg * t;
        if (alternating) sg = -sg;
    } while (t > 1e-16 * std::fabs(s));
    return s;
}

// A number f 2^e with its exponent apart (|f| in [1/2, 1) or 0), for the
// values of EULPOL beyond the doubles: n!/pi^n, x^n and their sums keep
// their digits and signs whatever their size.
struct scaled {
    double f;
    int64_t e;
};

scaled scnorm(double f, int64_t e) {
    if (f == 0 || !std::isfinite(f)) return {f, 0};
    int k;
    f = std::frexp(f, &k);
    return {f, e + k};
}

scaled scmul(scaled a, scaled b) { return scnorm(a.f * b.f, a.e + b.e); }

scaled scadd(scaled a, scaled b) {
    if (a.f == 0) return b;
    if (b.f == 0) return a;
    const int64_t e = std::max(a.e, b.e);
    const auto at = [e](scaled s) { return std::ldexp(s.f, int(std::max<int64_t>(s.e - e, -2000))); };
    return scnorm(at(a) + at(b), e);
}

// BERPOL's and EULPOL's degrees up to here take n!/pi^n as a product and
// y^n by binary powering; beyond, from logarithms (every value there that is not exactly 0
// lies far beyond the doubles, so only the sign and the size count).
constexpr double POLEXACT = 1048576;
// Degrees up to here keep the coefficient forms (their accuracy is measured
// there); above, the Fourier series and the shifts.
constexpr double POLSMALL = 25;

scaled ddsround(ddscaled a) { return scnorm(a.v.hi + a.v.lo, a.e); }

// y^n, y >= 0 (a double-double: x - 1/2 is not always a double), n a whole
// number.
ddscaled ddspow(ddouble y, double n) {
    if (y.hi == 0) return {{0, 0}, 0};
    if (n > POLEXACT) {
        const double l = std::clamp(n * std::log2(y.hi), -4e18, 4e18), e = std::floor(l);
        return {{std::exp2(l - e), 0}, int64_t(e)};
    }
    // y itself normalised first: 1E300 squared overflowed
    int k0;
    std::frexp(y.hi, &k0);
    ddscaled r{{1, 0}, 0}, b{{std::ldexp(y.hi, -k0), std::ldexp(y.lo, -k0)}, k0};
    for (int64_t k = int64_t(n); k > 0; k >>= 1) {
        if (k & 1) r = ddsmul(r, b);
        b = ddsmul(b, b);
    }
    return r;
}

scaled scpow(double y, double n) { return ddsround(ddspow(ddouble{y, 0}, n)); }

// E_n(x0), 0 <= x0 < 1, n > 25 whole: 4 n!/pi^(n+1) sum_k sin((2k+1) pi x0 -
// n pi/2)/(2k+1)^(n+1) (Abramowitz and Stegun 23.1.16), the factor with its
// exponent apart; the angles reduced exactly (an exact 0 at the zeros x0 = 0
// for even n and x0 = 1/2 for odd n).
// lead n!/(h pi)^n (h = 1 or 2), a product in double-double up to
// POLEXACT, beyond from ln gamma.
scaled factscale(double n, ddouble lead, double h, const char *name) {
    if (n <= POLEXACT) {
        const ddscaled inv{dddiv(ddouble{1, 0}, ddouble{h * DDPI.hi, h * DDPI.lo}), 0};
        ddscaled p{lead, 0};
        for (double i = 1; i <= n; i += 1) {
            p = ddsmul(ddsmul(p, ddscaled{{i, 0}, 0}), inv);
            if (std::fmod(i, 65536.0) == 0) sfpoll(name);
        }
        return ddsround(p);
    }
    const double l = std::min((std::log(lead.hi) + std::lgamma(n + 1) - n * std::log(h * PI)) / LN2, 4e18),
                 e = std::floor(l);
    return scnorm(std::exp2(l - e), int64_t(e));
}

scaled eulfourier(double x0, double n) {
    const scaled c = factscale(n, dddiv(ddouble{4, 0}, DDPI), 1, "EULPOL");
    const int q = int(std::fmod(n, 4.0));
    double s = 0;
    // (2k+1)^-(n+1) < 1e-19 from 2k+1 = 7 on for n > 25
    for (double k = 1; k <= 7; k += 2) {
        const double p = k * x0, err = std::fma(k, x0, -p);
        double sn, cs;
        sincospi(std::fmod(p, 2.0) + err, &sn, &cs);
        const double t = q == 0 ? sn : q == 1 ? -cs : q == 2 ? -sn : cs;
        s += t / std::pow(k, n + 1);
    }
    return scmul(c, scnorm(s, 0));
}

}  // namespace

// The expansion about 1/2 shared by E_n and B_n where |y| = |x - 1/2| is
// large: y^n (its sign kept, the exponent apart) times
// 1 + sum over even k of (-1)^(k/2) coef(k) n!/(n-k)!/(w y)^k, the terms
// falling from the first; yy is y exact, name the poll's label.
template <class Coef>
static double aboutahalf(const ddouble &yy, double n, const ddouble &w, const char *name, Coef coef) {
    const double y = yy.hi;
    const double sg = y < 0 && std::fmod(n, 2.0) != 0 ? -1 : 1;
    if (n > POLEXACT) return besselscale(sg, 4000, 0.0);  // |y|^n beyond 2^(10^6)
    ddscaled a = ddspow(y < 0 ? ddneg(yy) : yy, n);
    if (sg < 0) a.v = ddneg(a.v);
    const int64_t e0 = a.e;
    ddouble s = a.v;
    // beyond 1e300 the terms after the first lie below 2^-900 of it
    const ddouble py = ddmul(w, yy);
    for (double k = 2; k <= n && std::isfinite(py.hi); k += 2) {
        const ddouble q = ddmul(dddiv(ddouble{n - k + 2, 0}, py), dddiv(ddouble{n - k + 1, 0}, py));
        a = ddsmul(a, ddscaled{q, 0});
        ddouble t = ddmul(coef(k), a.v);
        if (std::fmod(k, 4.0) != 0) t = ddneg(t);
        const int sh = int(std::max<int64_t>(a.e - e0, -2000));
        s = ddadd(s, ddouble{std::ldexp(t.hi, sh), std::ldexp(t.lo, sh)});
        if (a.e < e0 - 64) break;
        if (std::fmod(k, 65536.0) == 0) sfpoll(name);
    }
    return besselscale(s.hi + s.lo, e0, 0.0);
}

// E_n(x) for degrees n > 25 (n = floor of the argument):
// - |x - 1/2| > n/pi: sum_k C(n,k) E_k/2^k (x - 1/2)^(n-k) (A&S 23.1.7 at
//   h = 1/2), even k; with E_k/2^k = (-1)^(k/2) 4 k!/pi^(k+1) beta(k+1) the
//   terms are (-1)^(k/2) (4/pi) beta(k+1) a_k, a_k = n!/(n-k)! y^(n-k)/pi^k,
//   and fall from the first: a_(k+2)/a_k = (n-k)(n-k-1)/(pi y)^2 < 1.
// - else, x = m + x0 (x >= 0): E_n(x) = (-1)^m E_n(x0) + 2 sum_(j<m)
//   (-1)^(m-1-j) (x0 + j)^n, from E_n(x) + E_n(x+1) = 2 x^n, E_n(x0) from
//   the Fourier series; x = -u < 0: E_n(-u) = (-1)^n (2 u^n - E_n(u)), the
//   same sum one term longer. Within |x| <= n/pi + 1 the powers fall by
//   e^-3 or more from the top one down, so the sum stops after some 25.
// Every part carries its exponent apart; the value comes through besselscale
// (MAXPOS with its sign after the overflow report, 0 below the doubles).
static double eulpolbig(double x, double n) {
    // y = x - 1/2 exactly: its rounding (x = -31.86) cost n/2 eps
    const ddouble yy = twosum(x, -0.5);
    const double y = yy.hi;
    if (std::fabs(y) > n / PI) {
        // the terms stay below 1.3 times the first: the sum keeps its exponent
        const ddouble fourpi = dddiv(ddouble{4, 0}, DDPI);
        return aboutahalf(yy, n, DDPI, "EULPOL", [&](double k) {
            // (4/pi) beta(k+1): from the Euler numbers to E_10, then the series
            ddouble c;
            if (k <= 10) {
                c = ddouble{eval[int(k)], 0};
                for (double i = 1; i <= k; i += 1) c = ddmul(c, dddiv(DDPI, ddouble{2 * i, 0}));
            } else {
                c = ddmul(fourpi, k < 40 ? oddpowers(int(k) + 1, true) : 1.0);
            }
            return c;
        });
    }
    const double u = std::fabs(x), m = std::floor(u), x0 = u - m;
    const double top = x < 0 ? m : m - 1;  // the last j of the sum
    scaled s = eulfourier(x0, n);
    if (std::fmod(top + 1, 2.0) != 0) s.f = -s.f;
    scaled maxterm{0, 0};
    // the powers fall below 2^-64 of the top one within some 25 terms; the
    // count bounds the loop where j no longer steps (x beyond 2^53). Beyond
    // POLEXACT only the top one counts: the value, unless exactly 0, lies
    // far beyond the doubles, and the exponents from logarithms would let
    // equal terms cancel (EULPOL(3E15, 1E16) gave 0)
    int count = 0;
    for (double j = top; j >= 0 && count < 400; j -= 1, ++count) {
        scaled t = scpow(x0 + j, n);
        if (t.f == 0) break;
        if (j == top) maxterm = t;
        if (t.e < maxterm.e - 64 || (n > POLEXACT && j < top)) break;
        t.e += 1;
        if (std::fmod(top - j, 2.0) != 0) t.f = -t.f;
        s = scadd(s, t);
    }
    if (x < 0 && std::fmod(n, 2.0) != 0) s.f = -s.f;
    return besselscale(s.f, s.e, 0.0);
}

double factorial(double x) {
    if (x < 0) {
        valwarn("FACT");
        return 0;
    }
    // floor(x)! is finite up to 170.999...: FACT(170.5) is 170!
    if (std::floor(x) > 170) {
        valwarn("FACT");
        return DBL_MAX;
    }
    return descprod(std::floor(x));
}

// ln gamma(z) for z > 0, with the digits of gamma itself for z <= 10, where
// loggamma keeps only an absolute 2e-11.
static double lngammapos(double z) { return z <= 10 ? logTAVO(gammaTAVO(z)) : loggamma(z); }

double bincoef(double n, double k) {
    if (k < 0 || (n < k && n >= 0 && n == std::floor(n))) return 0;
    if (k != std::floor(k)) {
        valwarn("BINCOEF");
        k = std::floor(k);
    }
    // a whole n >= k: C(n, k) = C(n, n - k), the smaller taken, so that the
    // product form serves whenever either is small (BINCOEF(1E8, 1E8 - 2)
    // went through log-gamma and gave 4999998981856107 for 4999999950000000);
    // with both above 1000 the value lies beyond the doubles
    if (n >= 0 && n == std::floor(n) && n - k < k) k = n - k;
    if (k > 1000) {
        if (n >= k) return expTAVO(loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1));
        const double sign = std::fmod(k, 2.0) == 0 ? 1.0 : -1.0;
        // n < 0: (-1)^k gamma(k - n) / (gamma(-n) k!)
        if (n < 0) return sign * expTAVO(lngammapos(k - n) - lngammapos(-n) - loggamma(k + 1));
        // 0 < n < k, not an integer: gamma(n - k + 1) by the reflection
        // formula, (-1)^(k+1) sin(pi n)/pi gamma(n + 1) gamma(k - n) / k!
        return -sign * sinpi(n) / PI * expTAVO(lngammapos(n + 1) + lngammapos(k - n) - loggamma(k + 1));
    }
    // n (n-1) ... (n-k+1) / k! as the product of (n - i)/(k - i), kept as a
    // fraction in [0.5, 1) and a power of 2: for n < k the partial products
    // can fall below the normal doubles before the larger factors come, and
    // lose their digits there (BINCOEF(17.3, 1000) was 1.9e-38 for 3.2e-41).
    // The scaling is exact, so the factors round as in the plain product.
    double r = 1;
    int e = 0;
    for (double i = 0; i < k; i += 1) {
        int ex;
        r = std::frexp(r * ((n - i) / (k - i)), &ex);
        e += ex;
    }
    return std::ldexp(r, e);
}

double mulcoef(const harray *mat) {
    const int64_t c = hcount(mat);
    if (mat->rows != c && mat->cols != c) {
        valwarn("MULCOEF");
        return 0;
    }
    const double *v = hslots(mat);
    double sum = 0;
    for (int64_t i = 1; i <= c; ++i) {
        if (v[i] < 0 || std::floor(v[i]) != v[i]) {
            valwarn("MULCOEF");
            return 0;
        }
        sum += v[i];
    }
    if (sum <= 170) {
        double den = 1;
        for (int64_t i = 1; i <= c; ++i) den *= factorial(v[i]);
        return factorial(sum) / den;
    }
    double r = 1, part = 0;
    for (int64_t i = 1; i <= c && r <= DBL_MAX; ++i) {
        part += v[i];
        r *= bincoef(part, v[i]);
    }
    return r;
}

double stirl1(double n, double k) { return stirling(n, k, true, "STIRL1"); }
double stirl2(double n, double k) { return stirling(n, k, false, "STIRL2"); }

double catnum(double x) {
    if (x < 0) {
        valwarn("CATNUM");
        return 0;
    }
    const double n = std::floor(x);
    if (n <= 1) return 1;
    if (n > CATNUMBIG) return HUGE_VAL;
    double num = 1;
    for (double i = 2 * n; i >= n + 2 && num <= DBL_MAX; i -= 1) num *= i;
    const double den = descprod(n);
    if (num <= DBL_MAX && den <= DBL_MAX) return std::floor(num / den + 0.5);
    double r = 1;
    for (double i = 2; i <= n; i += 1) r *= (n + i) / i;
    return r;
}

double bernum(double x) {
    double r;
    int m;
    // beyond BERNUMBIG the overflow takes the sign of B_n, negative for n a
    // multiple of 4 (BERNUM(1004) gave +MAXPOS; tests/specfun/ends_test.cpp)
    if (!evenindex(x, "BERNUM", bval, 14, &r, &m)) return r == HUGE_VAL && std::fmod(std::floor(x), 4.0) == 0 ? -r : r;
    double c;
    if (m <= 170) {
        c = 2 * factorial(m) / ((ourintpow(2, m) - 1) * ourintpow(PI, m));
    } else {
        c = 2 / (1 - ourintpow(2, -m));
        for (int i = 1; i <= m && c <= DBL_MAX; ++i) c *= i / TWOPI;
    }
    const double s = oddpowers(m, false);
    return (m / 2 + 1) % 2 ? -c * s : c * s;
}

double eulnum(double x) {
    double r;
    int m;
    if (!evenindex(x, "EULNUM", eval, 11, &r, &m)) return r;
    // n! 2^(n+2) alone overflows from n = 150 on, where E_n is still finite
    double c = m <= 170 ? factorial(m) * ourintpow(2, m + 2) : HUGE_VAL;
    if (c <= DBL_MAX) {
        c = c / ourintpow(PI, m + 1);
    } else {
        c = 4 / PI;
        for (int i = 1; i <= m && c <= DBL_MAX; ++i) c *= 2 * i / PI;
    }
    return c * oddpowers(m + 1, true);
}

// B_n(x) by Horner's rule over sum_i C(n, i) B_i x^(n-i), the sum carried as
// *r 2^*e (a power of 2 apart, so the digits are those of the plain sum), so
// that x^n beyond the doubles keeps its digits and its sign; the sum stops,
// as before, at a term that is not finite.
static void berpolparts(double x, double n, double *rr, int64_t *ee) {
    double r = bernum(0), b = 1;
    int64_t e = 0;
    for (double i = 1; i <= n && std::isfinite(r); i += 1) {
        b = b * (n + 1 - i) / i;
        const double t = bernum(i) * b;
        r *= x;
        if (t != 0 && std::isfinite(t)) {
            int kt;
            std::frexp(t, &kt);
            if (kt - e > 900) {
                // r lies far below the term: it joins the term's scale
                r = std::ldexp(r, int(std::max<int64_t>(e - kt, -4000)));
                e = kt;
            }
            r += std::ldexp(t, int(-e));
        } else {
            r += t;
        }
        if (r != 0 && std::isfinite(r) && (std::fabs(r) > 0x1p600 || std::fabs(r) < 0x1p-600)) {
            int k;
            std::frexp(r, &k);
            r = std::ldexp(r, -k);
            e += k;
        }
    }
    *rr = r;
    *ee = e;
}

// B_n(x) for degrees n > 25 (n = floor of the argument), in the shape of
// eulpolbig:
// - |x - 1/2| > n/(2 pi): sum_k C(n,k) B_k(1/2) (x - 1/2)^(n-k) (A&S
//   23.1.7), even k; with B_k(1/2) = (-1)^(k/2) 2 eta(k) k!/(2 pi)^k
//   (23.1.21, 23.2.16) the terms are (-1)^(k/2) 2 eta(k) a_k, a_k =
//   n!/(n-k)! y^(n-k)/(2 pi)^k, falling from the first.
// - else, x = m + x0 (x >= 0): B_n(x) = B_n(x0) + n sum_(j<m) (x0 + j)^(n-1)
//   (23.1.6), B_n(x0) = -2 n!/(2 pi)^n sum_k cos(2 pi k x0 - n pi/2)/k^n
//   (23.1.16); x = -u < 0: B_n(-u) = (-1)^n (B_n(u) + n u^(n-1)), the sum
//   one term longer. All the terms have one sign: the sum of B_40000(1) =
//   B_40000 < 0 stopped at the first term beyond the doubles and gave +MAXPOS.
static double berpolbig(double x, double n) {
    // y = x - 1/2 exactly: its rounding (x = -31.86) cost n/2 eps
    const ddouble yy = twosum(x, -0.5);
    const double y = yy.hi;
    if (std::fabs(y) > n / TWOPI) {
        // the terms stay below twice the first: the sum keeps its exponent
        const ddouble twopi{2 * DDPI.hi, 2 * DDPI.lo};
        return aboutahalf(yy, n, twopi, "BERPOL", [&](double k) {
            // 2 eta(k): from the Bernoulli numbers to B_14, then the series
            ddouble c;
            if (k <= 14) {
                c = ddouble{std::fabs(bval[int(k)]) * (1 - std::ldexp(1.0, 1 - int(k))), 0};
                for (double i = 1; i <= k; i += 1) c = ddmul(c, dddiv(twopi, ddouble{i, 0}));
            } else {
                double eta = 1;
                for (double j = 2; j <= 16; j += 1) eta += (std::fmod(j, 2.0) == 0 ? -1 : 1) / std::pow(j, k);
                c = ddouble{2 * eta, 0};
            }
            return c;
        });
    }
    const double u = std::fabs(x), m = std::floor(u), x0 = u - m;
    const double top = x < 0 ? m : m - 1;  // the last j of the sum
    // B_n(x0): 2^-n < 1.5e-8 and 7^-n < 1e-21 for n > 25
    const scaled c = factscale(n, ddouble{2, 0}, 2, "BERPOL");
    const int q = int(std::fmod(n, 4.0));
    double f = 0;
    for (double k = 1; k <= 6; k += 1) {
        const double p = 2 * k * x0, err = std::fma(2 * k, x0, -p);
        double sn, cs;
        sincospi(std::fmod(p, 2.0) + err, &sn, &cs);
        const double t = q == 0 ? cs : q == 1 ? sn : q == 2 ? -cs : -sn;
        f -= t / std::pow(k, n);
    }
    scaled s = scmul(c, scnorm(f, 0));
    scaled maxterm{0, 0};
    // the powers fall by e^-5 or more from the top one down (|x| <= n/(2 pi)
    // + 1/2); the count bounds the loop where j no longer steps
    int count = 0;
    for (double j = top; j >= 0 && count < 400; j -= 1, ++count) {
        ddscaled t = ddspow(ddouble{x0 + j, 0}, n - 1);
        if (t.v.hi == 0) break;
        t = ddsmul(t, ddscaled{{n, 0}, 0});
        if (j == top) maxterm = ddsround(t);
        if (t.e < maxterm.e - 64 || (n > POLEXACT && j < top)) break;
        s = scadd(s, ddsround(t));
    }
    if (x < 0 && std::fmod(n, 2.0) != 0) s.f = -s.f;
    return besselscale(s.f, s.e, 0.0);
}

double berpol(double x, double n) {
    if (n > POLSMALL && std::isfinite(x)) return berpolbig(x, std::floor(n));
    double r;
    int64_t e;
    berpolparts(x, n, &r, &e);
    return e == 0 ? r : besselscale(r, e, 0.0);
}

// Degrees up to 25 with x within n/pi of 1/2 (and degrees that are not
// whole): E_n(x) = 2/(n+1) (B_(n+1)(x) - 2^(n+1) B_(n+1)(x/2)), the
// difference taken with the two exponents apart. Farther from 1/2, and of
// higher degree, eulpolbig: the difference cancels there (EULPOL(10, 120)
// gave -2.28E136 for 6.46E114, EULPOL(0.5, 40000) 0 after a 0/0 report,
// both Bernoulli values beyond the doubles; the overflow table's rows
// EULPOL).
double eulpol(double x, double n) {
    if (n > POLSMALL && std::isfinite(x)) return eulpolbig(x, std::floor(n));
    // a whole degree with x far from 1/2: the expansion about 1/2, whose
    // terms fall from the first; the difference below cancels the leading
    // x^(n+1) of the Bernoulli values (EULPOL(1E20, 3) gave 0 for 1E60,
    // EULPOL(1E15, 5) 1.093E75 for 1E75)
    if (n >= 0 && n == std::floor(n) && std::isfinite(x) && std::fabs(x - 0.5) > n / PI) return eulpolbig(x, n);
    const double m = n + 1;
    const int64_t tm = int64_t(std::clamp(std::trunc(m), -4.0e18, 4.0e18));
    double r1, r2;
    int64_t e1, e2;
    berpolparts(x, m, &r1, &e1);
    berpolparts(x / 2, m, &r2, &e2);
    if (e1 == 0 && e2 == 0 && std::fabs(double(tm)) < 1000) return 2 / m * (r1 - ourintpow(2, tm) * r2);
    e2 += tm;
    const int64_t e = r1 == 0 ? e2 : r2 == 0 ? e1 : std::max(e1, e2);
    const auto at = [e](double r, int64_t er) { return std::ldexp(r, int(std::max<int64_t>(er - e, -4000))); };
    return besselscale(2 / m * (at(r1, e1) - at(r2, e2)), e, 0.0);
}

double upart(double x) { return partitions(x, false, "PARTU"); }
double dpart(double x) { return partitions(x, true, "PARTD"); }

double harnum(double x) {
    if (x < 0) {
        valwarn("HARNUM");
        return 0;
    }
    const double n = std::floor(x);
    if (n < 26) return hv[int(n)];
    return logTAVO(n) + EULERGAMMA + (hp[1] + (hp[2] + hp[3] / (n * n)) / n) / n;
}

double gcd(double x, double y) {
    auto posint = [](double v) { return v > 0 && v <= 2147483647.0 && std::floor(v) == v; };
    if (!posint(x) || !posint(y)) {
        valwarn("GCD");
        return 0;
    }
    int32_t a = int32_t(x), b = int32_t(y);
    if (a < b) std::swap(a, b);
    while (a % b != 0) {
        const int32_t r = a % b;
        a = b;
        b = r;
    }
    return b;
}

double lcm(double x, double y) {
    const double g = gcd(x, y);
    if (g == 0) return 0;
    return x / g * y;
}

double binom(double x, double n, double p) {
    if (p < 0 || p > 1 || n < 0 || std::floor(n) != n) {
        valwarn("BINOMF");
        return 0;
    }
    const double k = std::min(std::floor(x), n);
    if (k < 0) return 0;
    if (p == 0) return 1;
    if (p == 1) return k == n ? 1 : 0;
    if (n <= BINOMDIRECT) {
        double t = bincoef(n, k) * ourintpow(1 - p, int64_t(n - k));
        if (t >= DBL_MIN) {
            double s = 0;
            for (double j = k; j >= 0; j -= 1) {
                s = p * s + t;
                t = t * (1 - p) * j / (n - j + 1);
            }
            return s;
        }
    }
    return binomtail(k, n, p);
}

double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
double cosech(double x) { return 1 / sinhTAVO(x); }
double sech(double x) { return 1 / coshTAVO(x); }
double cotanh(double x) { return 1 / tanhTAVO(x); }

}  // namespace tavo
