// What the special functions share: the machine constants of the workspace,
// double-double arithmetic (for the products and sums with pi that decide a
// phase, long products and recurrences, and their exponentials and
// logarithms), x - ln(1 + x) without its cancellation, the double-exponential
// quadrature rule, and Horner's rule over a coefficient table.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/exitsig.h"
#include "core/vecmath.h"

namespace tavo {

// The workspace constants MAXPOS, MAXNEG, MINPOS and MACHEPS (the machine's
// values, which start-up gives the workspace variables of these names).
constexpr double MAXPOS = std::numeric_limits<double>::max();
constexpr double MAXNEG = -MAXPOS;
constexpr double MINPOS = std::numeric_limits<double>::min();
constexpr double MACHEPS = std::numeric_limits<double>::epsilon();

// ln 2, Euler's constant and ln sqrt(2 pi), rounded to double.
constexpr double LN2 = 0.6931471805599453;
constexpr double EULERGAMMA = 0.5772156649015329;
constexpr double LNSQRT2PI = 0.9189385332046728;

// A double-double number: hi + lo with |lo| at most half an ulp of hi.
struct ddouble {
    double hi;
    double lo;
};

// pi as the pair the special functions store: the pair of 3.1415926535897932385.
constexpr ddouble DDPI = {3.141592653589793, 1.225020365314558e-16};
// ln 2 as a pair.
constexpr ddouble DDLN2 = {0.6931471805599453, 2.3190468138462996e-17};
// ln MAXPOS: a value whose logarithm passes it lies beyond the doubles.
constexpr double LNMAXPOS = 709.782712893384;

// Exact sum and product of two doubles (Knuth's two-sum; the product by fma).
inline ddouble twosum(double a, double b) {
    double s = a + b;
    double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}
inline ddouble twoprod(double a, double b) {
    double p = a * b;
    return {p, std::fma(a, b, -p)};
}
inline ddouble ddnorm(double hi, double lo) {
    double s = hi + lo;
    return {s, lo - (s - hi)};
}
inline ddouble ddadd(ddouble a, ddouble b) {
    ddouble s = twosum(a.hi, b.hi);
    ddouble t = twosum(a.lo, b.lo);
    s = ddnorm(s.hi, s.lo + t.hi);
    return ddnorm(s.hi, s.lo + t.lo);
}
inline ddouble ddadd(ddouble a, double b) { return ddadd(a, ddouble{b, 0.0}); }
inline ddouble ddneg(ddouble a) { return {-a.hi, -a.lo}; }
inline ddouble ddmul(ddouble a, double b) {
    ddouble p = twoprod(a.hi, b);
    return ddnorm(p.hi, p.lo + a.lo * b);
}
inline ddouble ddmul(ddouble a, ddouble b) {
    ddouble p = twoprod(a.hi, b.hi);
    return ddnorm(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline ddouble dddiv(ddouble a, ddouble b) {
    double q1 = a.hi / b.hi;
    ddouble r = ddadd(a, ddneg(ddmul(b, q1)));
    double q2 = r.hi / b.hi;
    r = ddadd(r, ddneg(ddmul(b, q2)));
    double q3 = r.hi / b.hi;
    ddouble q = ddnorm(q1, q2);
    return ddadd(q, q3);
}
inline ddouble dddiv(ddouble a, double b) { return dddiv(a, ddouble{b, 0.0}); }
// Rounded to the nearest double.
inline double ddround(ddouble a) { return a.hi + a.lo; }
// As a long double, and a long double as a pair (|v| within the doubles).
inline long double ddlong(ddouble a) { return (long double)a.hi + a.lo; }
inline ddouble ddoflong(long double v) {
    const double hi = double(v);
    return {hi, double(v - hi)};
}

// u times 2^k, both parts (exact while they stay normal).
inline ddouble ddldexp(ddouble u, int k) { return {std::ldexp(u.hi, k), std::ldexp(u.lo, k)}; }

// A double-double with its exponent apart, v 2^e, for the products of many
// factors and the members of long recurrences: in doubles their roundings
// add up to n eps (EULPOL(-23.46, 150) was 8e-14 off), in double-double to
// n 2^-104. ddsmul keeps |v| in [1/2, 1).
struct ddscaled {
    ddouble v;
    int64_t e;
};
inline ddscaled ddsmul(ddscaled a, ddscaled b) {
    const ddouble p = ddmul(a.v, b.v);
    if (p.hi == 0 || !std::isfinite(p.hi)) return {p, a.e + b.e};
    int k;
    std::frexp(p.hi, &k);
    return {ddldexp(p, -k), a.e + b.e + k};
}

// e^t - 1 for a double-double |t| <= 1, within a few units of 1e-32 of
// e^t: the series of t/128 to its 12th term (the 13th below 1e-36 of the
// first) and the doubling e^2s - 1 = (e^s - 1)(e^s - 1 + 2) seven times,
// which keeps the relative error of e^s - 1.
inline ddouble ddexpm1(ddouble t) {
    const ddouble r = ddldexp(t, -7);
    ddouble term = r, sum = r;
    for (int n = 2; n <= 12; ++n) {
        term = dddiv(ddmul(term, r), double(n));
        sum = ddadd(sum, term);
    }
    for (int i = 0; i < 7; ++i) sum = ddmul(sum, ddadd(sum, 2.0));
    return sum;
}

// ln y for a double-double y > 0 of normal size, within a few units of
// 1e-32 (of |ln y| beside 1): y = 2^k f with f in [1/2, 1), l = ln f in
// doubles and the Newton step ln f = l + ln(f e^-l), f e^-l = 1 + eps with
// |eps| about 1e-16, ln(1 + eps) = eps - eps^2/2 (the next term 1e-48).
inline ddouble ddlog(ddouble y) {
    int k;
    std::frexp(y.hi, &k);
    const ddouble f = ddldexp(y, -k);
    const double l = std::log(f.hi);
    const ddouble eps = ddadd(ddmul(f, ddadd(ddexpm1({-l, 0.0}), 1.0)), -1.0);
    return ddadd(ddmul(DDLN2, double(k)), ddadd(ddadd(ddouble{l, 0.0}, eps), -0.5 * eps.hi * eps.hi));
}

// v e^s, s a double-double: e^s as 2^k e^r, |r| <= ln 2/2, e^r in
// double-double (s rounded to a double would leave its rounding, eps |s|,
// of 1e-13 at s = 700, in the value). From |s| of 1e6 ln 2 on the value lies
// far beyond the doubles: e^s is 2^1e6 or 2^-1e6 there.
inline ddscaled ddsexp(ddscaled v, ddouble s) {
    const double k = std::nearbyint(s.hi / LN2);
    if (!(std::fabs(k) <= 1e6)) return {v.v, v.e + (s.hi > 0 ? 1000000 : -1000000)};
    const ddouble r = ddadd(s, ddneg(ddmul(DDLN2, k)));
    return {ddmul(v.v, ddadd(ddexpm1(r), 1.0)), v.e + int64_t(k)};
}

// B_2k/(2k)!, k = 1..9 (1-based; element 0 is 0): the coefficients of the
// Euler-Maclaurin and Stirling series.
constexpr double BERNOVERFACT[10] = {0.0,
                                     1.0 / 12,
                                     -1.0 / 720,
                                     1.0 / 30240,
                                     -1.0 / 1209600,
                                     1.0 / 47900160,
                                     -691.0 / 1307674368000,
                                     1.0 / 74724249600,
                                     -3617.0 / 10670622842880000,
                                     43867.0 / 5109094217170944000};

// x - ln(1 + x) >= 0, without the cancellation near 0: below |x| = 1/2 as
// x^2/(2 + x) - 2 (s^3/3 + s^5/5 + ...), s = x/(2 + x) (ln(1 + x) = 2 atanh
// s; |s| <= 1/3 there, the 20th term below 1e-20 of the first), within a
// few units of the last place.
inline double xminuslog1p(double x) {
    if (std::fabs(x) >= 0.5) return x - std::log1p(x);
    const double s = x / (2 + x), s2 = s * s;
    double p = s * s2, sum = 0;
    for (int k = 3; k <= 41; k += 2) {
        sum += p / k;
        p *= s2;
    }
    return x * x / (2 + x) - 2 * sum;
}

// sin(pi x) and tan(pi x) of any double x through the exact remainder
// r = x - round(x) in [-1/2, 1/2]: sin(pi x) = (-1)^round(x) sin(pi r) and
// tan(pi x) = tan(pi r), with pi r formed in double-double and rounded. Next
// to an integer n, pi x rounded to double keeps only the digits of x - n that
// survive beside n pi (GAMMA(-27.99999997) lost 7e-8 so); pi r keeps them all.
// Every double of magnitude 2^52 or more is an integer and gives 0.
inline double sinpi(double x) {
    double n = std::round(x);
    double s = std::sin(ddround(ddmul(DDPI, x - n)));
    return std::fmod(n, 2.0) == 0 ? s : -s;
}
inline double tanpi(double x) { return std::tan(ddround(ddmul(DDPI, x - std::round(x)))); }

// The block forms of the special functions work in stages over at most this
// many elements, whose arrays sit on the stack.
constexpr int64_t SFCHUNK = 256;
// SFFORMS(name) { body } defines a block form
// void name(const double *x, int64_t n, double *out), whose body is compiled
// for AVX-512F, for AVX2 and for the baseline set and runs in the widest
// form the processor has, chosen on its first call (nothing runs at the
// program's start); and namelanes(lanes, x, n, out), which runs the form of
// the given lanes, 8 (AVX-512F), 4 (AVX2) or 2 (the baseline), for the tests
// of each form. The body's stages (SFINLINE) are compiled into each form,
// and into the one-value call for the baseline set. No fused multiply-add is
// enabled in any form, so each element gets the same roundings in every form
// and in the one-value call.
#define SFINLINE static inline __attribute__((always_inline))
using sfblockfn = void (*)(const double *, int64_t, double *);
#define SFFORMS(name)                                                                                       \
    SFINLINE void name##_body(const double *x, int64_t n, double *out);                                     \
    __attribute__((target("avx512f"))) static void name##_avx512(const double *x, int64_t n, double *out) { \
        name##_body(x, n, out);                                                                             \
    }                                                                                                       \
    __attribute__((target("avx2"))) static void name##_avx2(const double *x, int64_t n, double *out) {      \
        name##_body(x, n, out);                                                                             \
    }                                                                                                       \
    static void name##_base(const double *x, int64_t n, double *out) { name##_body(x, n, out); }            \
    void name##lanes(int lanes, const double *x, int64_t n, double *out) {                                  \
        (lanes == 8 ? name##_avx512 : lanes == 4 ? name##_avx2 : name##_base)(x, n, out);                   \
    }                                                                                                       \
    void name(const double *x, int64_t n, double *out) {                                                    \
        static const sfblockfn form = tavo::cpu().avx512f ? name##_avx512                                   \
                                      : tavo::cpu().avx2  ? name##_avx2                                     \
                                                          : name##_base;                                    \
        form(x, n, out);                                                                                    \
    }                                                                                                       \
    SFINLINE void name##_body(const double *x, int64_t n, double *out)

// The trapezoidal rule of a double-exponential substitution (Takahasi and
// Mori): h times the sum of term(k h) over every integer k, from the step
// first, halved (each halving adding the odd multiples) until two steps agree
// to agree relative or the step reaches last. The sums run both ways from 0
// until a term falls below 1e-20 of the sum (after the fourth), and at
// most 1e6 terms; each term polls the interrupt and terminate flags. term(s)
// returns a double or a std::complex<double>.
template <class F>
auto desum(F term, double first, double last, double agree) -> decltype(term(0.0)) {
    using T = decltype(term(0.0));
    auto sweep = [&](double h, double from, double step, double scale) {
        T sum = 0.0;
        for (int dir = -1; dir <= 1; dir += 2)
            for (double k = from; k < 1e6; k += step) {
                tavopollflags();
                const T t = term(dir * k * h);
                sum += t;
                // also where every term is 0 or the sum is lost (NaN): a
                // scale of 0 once ran the million terms of every step
                if (!(std::abs(t) > 1e-20 * scale) && k > 3) break;
            }
        return sum;
    };
    double h = first;
    const T t0 = term(0.0);
    T sum = t0 + sweep(h, 1, 1, std::abs(t0)), est = h * sum;
    while (h > last) {
        sum += sweep(h / 2, 1, 2, std::abs(sum));
        h /= 2;
        const T next = h * sum;
        const bool agreed = std::abs(next - est) <= agree * std::abs(next);
        est = next;
        if (agreed) break;
    }
    return est;
}

// Horner's rule over n coefficients, the highest power first.
inline double horner(const double *c, size_t n, double x) {
    double r = c[0];
    for (size_t k = 1; k < n; ++k) r = r * x + c[k];
    return r;
}
// The same sum over a table of known length, written out term by term (the
// same operations, so the same value) so that it can run inside a vector
// loop.
template <size_t N>
inline double horner(const double (&c)[N], double x) {
    return [&]<size_t... K>(std::index_sequence<K...>) {
        double r = c[0];
        ((r = r * x + c[K + 1]), ...);
        return r;
    }(std::make_index_sequence<N - 1>{});
}

}  // namespace tavo
