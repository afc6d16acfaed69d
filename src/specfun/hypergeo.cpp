// The generalised hypergeometric series pFq of at most three parameters,
// the Sievert integral and the Abramowitz functions.
//
// Method: pFq by its defining series, at most 41 terms, but for 2F1 with a
// numerator parameter a negative whole number: that polynomial in as many
// words as its cancellation asks (hyp2f1poly); the Sievert integral
// as Ki1(x) less a series of exponential integrals E_(2k+2)(x sec theta)
// (from the expansion of the integrand about theta); the Abramowitz
// functions by the series and polynomials of A and S 27.5 below x = 3 (2.25
// for F_2), their asymptotic expansion beyond, and the recurrence
// 2 F_k = (k - 1) F_(k-2) + x F_(k-3) for higher orders.
//
// Accuracy: see each routine. The tables are those of
// tests/specfun/seriesacc_test.cpp, HypergeometricSievertAbramowitz, against
// mpmath at 30 digits (data/series_ref.txt, made by data/mkseries.py), which
// prints the worst case of each; the bounds below are what it holds and the
// worst cases what it measured when run.
//
// Errors: see each routine.
#include "specfun/hypergeo.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/gamma.h"
#include "specfun/longfloat.h"
#include "specfun/sfcommon.h"
#include "specfun/struve.h"

namespace tavo {

namespace {

// Term limits.
constexpr int GHGEOFTERMS = 41;
constexpr int SIEVERTTERMS = 201;
constexpr int ABRAMTERMS = 400;
constexpr int ABRAMATERMS = 30;

constexpr ddouble DDPIO2 = {1.5707963267948966, 6.123233995736766e-17};

// The Gauss-Legendre rule of 16 points on [-1, 1]: the positive nodes and
// their weights.
constexpr double gl16x[8] = {
#include "specfun/coefs/gl16x.inc"
};
constexpr double gl16w[8] = {
#include "specfun/coefs/gl16w.inc"
};
// The Sievert integral is summed by quadrature below this angle, where
// cos(theta)^2 > 0.29 and the series about pi/2 converges too slowly; and
// above it too from x = 1 on, where the integrand's fall toward pi/2 is no
// thin layer.
constexpr double SIEVERTQUAD = 1.0;
constexpr double SIEVERTQUADX = 1.0;
// Beyond this x the integral is below theta e^-x: 0.
constexpr double SIEVERTXMAX = 750;
// Panels of the quadrature: about one per three widths 1/sqrt(x) of the
// integrand's fall e^(-x phi^2/2) from phi = 0, and 8 more for the fall
// toward pi/2 when theta passes 1.
constexpr double SIEVERTPANEL = 3.0;
constexpr int SIEVERTTAILPANELS = 8;

// int_0^theta e^(-x sec phi) dphi by the composite 16-point rule. (Its
// exponentials underflow gradually: a cut at e^-708 would lose most of the
// integral for x near 700.)
double sievertquad(double x, double theta) {
    int n = std::max(1, int(std::ceil(theta * std::sqrt(x) / SIEVERTPANEL)));
    if (theta >= SIEVERTQUAD) n += SIEVERTTAILPANELS;
    double h = theta / n, sum = 0;
    for (int p = 0; p < n; ++p) {
        double mid = (p + 0.5) * h;
        for (int i = 0; i < 8; ++i) {
            double d = 0.5 * h * gl16x[i];
            sum += gl16w[i] * (std::exp(-x / std::cos(mid - d)) + std::exp(-x / std::cos(mid + d)));
        }
    }
    return 0.5 * h * sum;
}

// ---- 2F1(-n, b; c; x), a polynomial ----

// Above this degree a terminating 2F1 is summed as any other series.
constexpr double GHGEOFDEGREEMAX = 1e6;
// The words of the first evaluation of a polynomial, and the bound on the
// work of all of them (steps times words; at the bound about half a second):
// past it the value is given with the warning of its doubt.
constexpr size_t GHGEOFWORDS = 2;
constexpr double GHGEOFWORK = 1e7;
// The bound on the relative error of the sum at which a value is taken: then
// it lies within a little over half a unit in the last place.
constexpr double GHGEOFLOG2TOL = -58;
// Roundings per term and step that the bound counts (a product by an
// expansion of three parts is five, and each term meets about three a step).
constexpr double GHGEOFROUNDINGS = 16;

// A parameter as the exact sum u + v + k, k whole, so that j + p is the
// exact sum u + v + (k + j).
struct polyparam {
    double u, v, k;
    dexpansion at(double j) const { return dexpsum(u, v, k + j); }
};

// The j in [0, limit) with j + p exactly 0, or -1.
int64_t zeroat(const polyparam &p, int64_t limit) {
    const dexpansion e = p.at(0);
    if (e.n == 0) return limit > 0 ? 0 : -1;
    // the sum is whole exactly when its smallest part is
    if (e.part[0] != std::floor(e.part[0])) return -1;
    const double v = dexpvalue(e);
    return v <= 0 && -v < double(limit) ? int64_t(-v) : -1;
}

// A size as f 2^e, for the sums of the sizes of the terms: f is kept
// within 2^-512 .. 2^512 (or 0), and factors are split only beyond 2^400.
struct xsize {
    double f = 1;
    int64_t e = 0;
    void norm() {
        const double a = std::fabs(f);
        if (a != 0 && (a > 0x1p512 || a < 0x1p-512)) {
            int ex;
            f = std::frexp(f, &ex);
            e += ex;
        }
    }
    void times(double d) {
        const double a = std::fabs(d);
        if (a < 0x1p400 && a > 0x1p-400) {
            f *= a;
        } else {
            int ex;
            f *= std::frexp(a, &ex);
            e += ex;
        }
        norm();
    }
    void plus(const xsize &o) {
        if (o.f == 0) return;
        if (f == 0) {
            *this = o;
            return;
        }
        // the smaller exponent's part scaled by 2^-d, 0 below 2^-1022
        const int64_t d = o.e - e;
        const auto down = [](int64_t k) { return k > 1022 ? 0.0 : std::bit_cast<double>(uint64_t(1023 - k) << 52); };
        if (d >= 0) {
            f = o.f + f * down(d);
            e = o.e;
        } else {
            f += o.f * down(-d);
        }
        norm();
    }
    double log2() const { return std::log2(f) + double(e); }
};

// One way to write 2F1(-n, b; c; x) as a sum of terms t_0 .. t_m,
//   t_k = prod_(j<k) (A_j / B_j) y^(m-k),
//   A_j = (j - n)(j + pa) ya,  B_j = (j + pb)(j + 1),
// the sum times y^(n-m) and, where there is one, (pn)_n / (pd)_n. The sum
// ends at m < n where j + pa reaches 0.
struct polyform {
    polyparam pa, pb;
    dexpansion ya, y;
    bool pre;
    polyparam pn, pd;
    int64_t m;
    bool valid;
    double log2mass;  // of the sum of the sizes of the terms, the factors included
};

// The sizes of the terms of f summed, by the same steps as the value.
void polymass(polyform &f, int64_t n) {
    xsize g, v, w;
    const double ya = std::fabs(dexpvalue(f.ya)), y = std::fabs(dexpvalue(f.y));
    for (int64_t j = f.m - 1; j >= 0; --j) {
        if ((j & 1023) == 0) tavopollflags();
        const double jd = double(j), bj = dexpvalue(f.pb.at(jd));
        g.times(jd - double(n));
        g.times(dexpvalue(f.pa.at(jd)));
        g.times(ya);
        v.times(bj);
        v.times(jd + 1);
        v.times(y);
        w.times(bj);
        w.times(jd + 1);
        g.plus(v);
    }
    double l = g.log2() - w.log2();
    if (f.m < n) l += double(n - f.m) * std::log2(y);
    if (f.pre) {
        xsize p, q;
        for (int64_t j = 0; j < n; ++j) {
            if ((j & 1023) == 0) tavopollflags();
            p.times(dexpvalue(f.pn.at(double(j))));
            q.times(dexpvalue(f.pd.at(double(j))));
        }
        l += p.log2() - q.log2();
    }
    f.log2mass = l;
}

// The value of f by words of the given count: f 2^e with 0.5 <= |f| < 1
// (f = 0 for 0), and whether every step was exact.
struct polyvalue {
    long double f;
    int64_t e;
    bool exact;
};

polyvalue polysum(const polyform &f, int64_t n, size_t words) {
    longfloat g(words), v(words), w(words), t(words);
    g.setdouble(1);
    v.setdouble(1);
    w.setdouble(1);
    const bool yone = f.y.n == 1 && f.y.part[0] == 1;
    for (int64_t j = f.m - 1; j >= 0; --j) {
        tavopollflags();
        const double jd = double(j);
        const dexpansion bj = f.pb.at(jd);
        g.muldouble(jd - double(n));
        g.mulexp(f.pa.at(jd), t);
        g.mulexp(f.ya, t);
        v.mulexp(bj, t);
        v.muldouble(jd + 1);
        if (!yone) {
            v.mulexp(f.y, t);
            w.mulexp(bj, t);
            w.muldouble(jd + 1);
        }
        g.add(v);
    }
    const longfloat &den = yone ? v : w;
    // the factors besides the sum: y^(n-m) and (pn)_n, over (pd)_n
    longfloat num(words), pd(words);
    num.setdouble(1);
    pd.setdouble(1);
    for (int64_t j = f.m; j < n; ++j) {
        tavopollflags();
        num.mulexp(f.y, t);
    }
    if (f.pre)
        for (int64_t j = 0; j < n; ++j) {
            tavopollflags();
            num.mulexp(f.pn.at(double(j)), t);
            pd.mulexp(f.pd.at(double(j)), t);
        }
    int64_t eg, en, ed, ep;
    const long double mg = g.mantissa(eg), mn = num.mantissa(en), md = den.mantissa(ed), mp = pd.mantissa(ep);
    int ex;
    const long double r = std::frexp(mg * mn / (md * mp), &ex);
    return {r, eg + en - ed - ep + ex, !(g.inexact || num.inexact || den.inexact || pd.inexact)};
}

// 2F1(-n, b; c; x) for a whole n from 1 to GHGEOFDEGREEMAX, b not a whole
// number in (-n, 0], x not 0: a polynomial of degree n.
// Method: the polynomial written in one of three bases, the one whose terms
// have the smallest sum of sizes (polymass, in doubles): the powers of x (the
// series as it stands), x^k (1 - x)^(n-k) (Pfaff's transformation, A and S
// 15.3.4), and the powers of 1 - x from the top (DLMF 15.8.7, the terms
// taken from the last; where c - b is a whole number -m > -n it ends at m,
// Euler's (1 - x)^(n-m) times a polynomial of degree m). The terms are
// summed by Horner's scheme multiplied through by their denominators, so
// that no step divides (polysum), in numbers of 2 words of 64 bits and
// then of as many as the error bound asks (longfloat.h: each step exact
// but for the truncation of its result). The bound: GHGEOFROUNDINGS
// roundings of 2^(1 - 64 words) a step for each term and factor, twice
// over, times the sum of the sizes; a value is taken once that is below
// 2^GHGEOFLOG2TOL of it or below the smallest numbers, or every step was
// exact.
// Accuracy: the double nearest the value in every row of
// tests/specfun/hypergeo_test.cpp, PolynomialAgainstReference (mpmath at
// 40 and 80 digits: degrees 1 to 3000, b and c whole, half-integer and
// random, |x| up to 6; the test holds a unit in the last place). The plain
// series lost every digit there: GHGEOF(-40, 30, 1, 0.3) was
// -1.0386961023203176E-3 for 1.0359755370292023E-3, GHGEOF(-40, 1, 1, 0.49)
// 9.5E-11 for 0.51^40 = 2.008E-12 (the rows hyppolyrows).
// Errors: c a whole number -m > -n is a pole, "GHGEOF" and MAXPOS; c = -m
// <= -n is none, the series ends first (PolynomialEnds). A value beyond the
// doubles is MAXPOS after the overflow report. Past GHGEOFWORK the warning
// "GHGEOF: the value may be off by about E of its size" with the bound E,
// or, where no digit is sure, "GHGEOF: all digits of the value lost to
// cancellation" and 0 (PolynomialBeyondTheWork: Legendre polynomials of
// degree 17400 and 20000 at 0.4).
double hyp2f1poly(int64_t n, double b, double c, double x) {
    const double nd = double(n);
    const dexpansion one = dexpsum(1), omx = dexpsum(1, -x);
    polyform forms[3] = {
        // in powers of x, as the series stands
        {{b, 0, 0}, {c, 0, 0}, dexpsum(x), one, false, {}, {}, 0, false, 0},
        // in x^k (1 - x)^(n-k): Pfaff's (1 - x)^n 2F1(-n, c - b; c; x/(x - 1))
        {{c, -b, 0}, {c, 0, 0}, dexpsum(-x), omx, false, {}, {}, 0, false, 0},
        // in powers of 1 - x from the top: (b)_n/(c)_n (1 - x)^n
        // 2F1(-n, c - b; 1 - b - n; 1/(1 - x)), where c - b a whole number
        // -m > -n leaves (1 - x)^(n-m) times a polynomial of degree m
        {{c, -b, 0}, {-b, 0, 1 - nd}, one, omx, true, {b, 0, 0}, {c, 0, 0}, 0, false, 0},
    };
    int best = -1;
    for (int i = 0; i < 3; ++i) {
        polyform &f = forms[i];
        const int64_t z = zeroat(f.pa, n);
        f.m = z < 0 ? n : z;
        f.valid = zeroat(f.pb, f.m) < 0 && (!f.pre || (zeroat(f.pn, n) < 0 && zeroat(f.pd, n) < 0));
        for (const dexpansion *d : {&f.ya, &f.y})
            for (int k = 0; k < d->n; ++k) f.valid = f.valid && std::isfinite(d->part[k]);
        for (const polyparam *p : {&f.pa, &f.pb})
            f.valid = f.valid && std::isfinite(dexpvalue(p->at(0)));
        if (i == 0 && !f.valid) {
            // (c)_k reaches 0 before the series ends: a pole
            valwarn("GHGEOF");
            return MAXPOS;
        }
        if (!f.valid) continue;
        polymass(f, n);
        if (best < 0 || f.log2mass < forms[best].log2mass) best = i;
    }
    const polyform &f = forms[best];
    const double m1 = double(f.m + 1);
    // the work of one evaluation is about its steps (the sum's and the
    // factors') times its words
    const double steps = double(n) + (f.pre ? nd : 0);
    double spent = 0;
    size_t words = GHGEOFWORDS;
    for (;;) {
        const polyvalue s = polysum(f, n, words);
        spent += steps * double(words);
        // the bound on the error: each term and each factor within
        // GHGEOFROUNDINGS roundings of 2^(1 - 64 words) a step, twice over
        const double log2abs = 2 - 64.0 * double(words) + std::log2(GHGEOFROUNDINGS * (m1 + nd + 1)) + f.log2mass;
        const double log2val = s.f == 0 ? -HUGE_VAL : std::log2(std::fabs(double(s.f))) + double(s.e);
        const double log2rel = log2abs - log2val;
        // exact, within the bound, or a value below the smallest numbers
        if (s.exact || log2rel <= GHGEOFLOG2TOL || log2abs < -1076) return besselscale(double(s.f), s.e, 0.0);
        // words enough for the bound at the size found, or twice as many
        // where no digit of it is sure yet
        double next = log2rel < -2 ? std::ceil((64.0 * double(words) + log2rel - GHGEOFLOG2TOL + 2) / 64)
                                   : 2.0 * double(words);
        next = std::min(next, std::floor((GHGEOFWORK - spent) / steps));
        if (next <= double(words)) {
            if (log2rel < 0) {
                warning("GHGEOF: the value may be off by about %.1e of its size", std::exp2(log2rel));
                return besselscale(double(s.f), s.e, 0.0);
            }
            warning("GHGEOF: all digits of the value lost to cancellation");
            return 0.0;
        }
        words = size_t(next);
    }
}

}  // namespace

// pFq. 2F1 with a or b a whole number -n, n from 1 to GHGEOFDEGREEMAX, is
// the polynomial of hyp2f1poly.
// Accuracy: a series that ends, or converges within 41 terms to its cut
// (1e-12; 1e-6 for 0F1 and 1F2), is good to that cut and the rounding of
// its terms: 2F1 within 1.7e-12 relative for |x| <= 0.5 (seriesacc_test.cpp,
// HypergeometricSievertAbramowitz: 40 random a, b in [-3, 3], c in [0.5, 4]
// and x in [-0.5, 0.5] and five fixed rows; measured 1.6e-12).
// Closer to |x| = 1 the 41 terms do not reach the cut: the warning "HGEOF"
// and the partial sum, which beyond 1 may lie beyond the doubles: MAXPOS
// with its sign after the overflow report (tests/e2e/specfun/overflow_d.do).
double ghgeof(int16_t p, int16_t q, double a1, double a2, double a3, double x) {
    if (x == 0) return 1.0;
    if (p < 0 || q < 0 || p + q > 3) {
        valwarn("GHGEOF");
        return 0.0;
    }
    auto whole = [](double a) { return a <= 0 && a == std::floor(a); };
    if (p == 2 && q == 1 && std::isfinite(a1) && std::isfinite(a2) && std::isfinite(a3) && std::isfinite(x) &&
        (whole(a1) || whole(a2))) {
        // a numerator parameter a whole number -n <= 0 ends the series: a
        // polynomial of degree n (the smaller n of two)
        const bool first = whole(a1) && (!whole(a2) || a1 >= a2);
        const double n = -(first ? a1 : a2), b = first ? a2 : a1;
        if (n == 0) return 1.0;
        if (n <= GHGEOFDEGREEMAX) return hyp2f1poly(int64_t(n), b, a3, x);
    }
    const double a[3] = {a1, a2, a3};
    const double tol = (p == 0 && q == 1) || (p == 1 && q == 2) ? 1e-6 : 1e-12;
    // the sum and the term as s 2^e and t 2^e, and the ratio of the terms as
    // r 2^re: where the series diverges (|x| > 1) they pass the doubles
    // within a few terms, and the sum of infinities of both signs gave a
    // false "Zero Divide by Zero" (GHGEOF(1, 1, 2, -1E300))
    double s = 1, t = 1;
    int64_t e = 0;
    for (int k = 0; k < GHGEOFTERMS; ++k) {
        double den = k + 1, r = x;
        int64_t re = 0;
        auto times = [&r, &re](double f) {
            int ex;
            r = std::frexp(r * f, &ex);
            re += ex;
        };
        for (int i = p; i < p + q; ++i) den *= k + a[i];
        if (den == 0) {
            // (c)_k reaches 0 while no numerator parameter has ended the
            // series: a pole
            valwarn("GHGEOF");
            return MAXPOS;
        }
        for (int i = 0; i < p; ++i) times(k + a[i]);
        int ex, de;
        const double dm = std::frexp(den, &de);
        r = std::frexp(r / dm, &ex);
        re += ex - de;
        if (r != 0 && t != 0 && std::ilogb(t) + re > 900) {
            // keep the term below 2^900 (the sum is then below 2^901)
            const int shift = int(std::min<int64_t>(std::ilogb(t) + re - 500, 3000));
            s = std::ldexp(s, -shift);
            t = std::ldexp(t, -shift);
            e += shift;
        }
        t = std::ldexp(t * r, int(std::clamp<int64_t>(re, -3000, 3000)));
        if (t == 0 || std::fabs(t) < tol * std::fabs(s)) return besselscale(s, e, 0.0);
        s += t;
    }
    valwarn("HGEOF");
    return besselscale(s, e, 0.0);
}

// The Sievert integral.
// Method: Gauss-Legendre quadrature over panels as wide as the integrand's
// fall from phi = 0, except for theta >= 1 with x < 1: there Ki1(x) less the
// series about pi/2. (That series alone converged too slowly for small
// theta, where its stop left SIEVERT(0.01, 0.1) 0.8 per cent high; and for
// large x it kept only the absolute accuracy of Ki1, 6e-17 for 5e-306 at
// x = 700.)
// Accuracy (mpmath quadrature, 30 digits; seriesacc_test.cpp,
// HypergeometricSievertAbramowitz, x from 0 to 700): relative error at most
// 1e-13 by quadrature (the test's bound; measured 6e-14); absolute error at
// most 7.3e-8 by the series (the test holds 7.5e-8) (just above
// theta = 1 at small x: SIEVERT(0.023171369759509952, 1.0114730027085646),
// the worst of a sweep, a row of tests/specfun/seriesacc_test.cpp), that of
// the integral of K0 inside Ki1 (its terms stop at 1e-8 absolute or 5e-7
// relative).
double sievert(double x, double theta) {
    double c = cosTAVO(theta);
    // the double nearest pi/2 lies below it, and is accepted
    if (x < 0 || theta < 0 || theta > DDPIO2.hi || c == 0) {
        valwarn("SIEVERT");
        return 0.0;
    }
    if (theta == 0) return 0.0;
    if (x == 0) return theta;
    if (x > SIEVERTXMAX) return 0.0;
    if (theta < SIEVERTQUAD || x >= SIEVERTQUADX) return sievertquad(x, theta);
    double y = x / c, sum = 0, w = c, c2 = c * c;
    for (int k = 0; k < SIEVERTTERMS; ++k) {
        double e = expintn(y, 2 * k + 2) * w;
        sum += e;
        w *= (k == 0 ? 0.5 : (2 * k + 1.0) / (2 * k + 2)) * c2;
        if (std::fabs(e) < 1e-8 || std::fabs(e) < 5e-7 * std::fabs(sum)) break;
    }
    return ddround(ddadd(ddadd(DDPIO2, -ibessk0(x)), -sum));
}

// F_n(x) by its asymptotic expansion: the terms a_k w^k, w = 1/v, until one
// grows (not added) or falls below 1e-8, or 1e-7 of the sum (added).
double abrama(double x, int16_t n) {
    double v = 3 * powTAVO(x / 2, 2.0 / 3), w = 1 / v;
    double aj = 1, aj1 = abramasym1(n), wk = 1, sum = 0, prev = 1e10;
    for (int k = 0; k < ABRAMATERMS; ++k) {
        double term = aj * wk;
        if (std::fabs(term) > std::fabs(prev)) break;
        sum += term;
        if (std::fabs(term) < 1e-8 || std::fabs(term) < 1e-7 * std::fabs(sum)) break;
        prev = term;
        double next = abramasymnext(n, k, aj, aj1);
        aj = aj1;
        aj1 = next;
        wk *= w;
    }
    return std::sqrt(1.0471975511965979) * powTAVO(v / 3, n / 2.0) * expTAVO(-v) * sum;
}

// F_1, F_2 and F_3 by their series in x and ln x (ln x taken as 0 at 0),
// each summed until its term falls below eps of its sum: f[1..3].
static void abramseries(double x, double f[4]) {
    double l = x > 0 ? logTAVO(x) : 0.0;
    abramcoefs coefs;
    double s1 = 0, s2 = 0, s3 = 0, xk = 1, xk1 = 0;  // x^k, x^(k-1)
    for (int k = 0; k < ABRAMTERMS; ++k) {
        const double *c = coefs.next(k);
        double u = c[0] * l + c[1];
        double t1 = u * xk, t2 = (k * (k - 2.0) * u + (2 * k - 2.0) * c[0]) * xk1, t3 = ((2.0 - k) * u - c[0]) * xk;
        s1 += t1;
        s2 += t2;
        s3 += t3;
        if (k > 2 && std::fabs(t1) <= MACHEPS * std::fabs(s1) && std::fabs(t2) <= MACHEPS * std::fabs(s2) &&
            std::fabs(t3) <= MACHEPS * std::fabs(s3))
            break;
        xk1 = xk;
        xk *= x;
    }
    f[1] = 0.5 * s1;
    f[2] = 0.25 * s2;
    f[3] = 0.25 * s3;
}

// F_n(x).
// Method: F_1, F_2 and F_3 by their series below 15, 10 and 8, by the
// asymptotic expansion beyond; higher orders by the recurrence. (The
// polynomials that stood for F_2 and F_3 up to 2.25 and 3 are their series
// cut after a few terms: F_3(2.99999) came out 37 per cent low.)
// Accuracy (mpmath quadrature, 30 digits; seriesacc_test.cpp,
// HypergeometricSievertAbramowitz, orders 1 to 7, x from 0 to 40): relative
// error at most 2.4e-9 below the switches (the series' terms cancel as x
// grows; the test holds 2.5e-9 below x = 8, measured 5.8e-13 there); beyond,
// that of the expansion's smallest term: 1.1e-6 for F_1 at 15, 1e-7 for F_2
// at 10 and F_3 at 8, falling with x (the test holds 1.2e-6, measured 1.1e-6
// at F_1(15)).
// Higher orders: F_(k-3), F_(k-2), F_(k-1) under a common binary scale 2^e
// (all are positive and the recurrence has no cancellation): F_n grows as
// ((n - 1)/2)!, beyond the doubles from about n = 345, where (k - 1) F
// overflowed and 0 times it gave a 0/0 repaired to 0 (ABRAM(0, 400) was 0
// for 2.8E373; tests/e2e/specfun/orders40000.do).
// Errors: x < 0, or n not an integer from 1 to ABRAMORDERMAX, warns "ABRAM"
// and gives 0 (the order was held in 16 bits: ABRAM(0, 40000) warned). A
// value beyond the doubles is MAXPOS after the overflow report.
double abram(double x, double n) {
    double m = std::floor(n + 0.5);
    if (x < 0 || m < 1 || m != n || m > ABRAMORDERMAX) {
        valwarn("ABRAM");
        return 0.0;
    }
    // the orders wanted of F_1, F_2, F_3: m alone, or all three for the
    // recurrence
    int lo = m <= 3 ? int(m) : 1, hi = m <= 3 ? int(m) : 3;
    double f[4] = {};
    if (x < ABRAMASYM[lo] || x < ABRAMASYM[hi]) abramseries(x, f);
    for (int k = lo; k <= hi; ++k)
        if (x >= ABRAMASYM[k]) f[k] = abrama(x, int16_t(k));
    if (m <= 3) return f[lo];
    double g[3] = {f[1], f[2], f[3]};  // F_(k-3), F_(k-2), F_(k-1), times 2^-e
    int64_t e = 0;
    for (int k = 4; k <= int(m); ++k) {
        if (k % 4096 == 0) tavopollflags();
        double fk = 0.5 * ((k - 1) * g[1] + x * g[0]);
        g[0] = g[1];
        g[1] = g[2];
        g[2] = fk;
        if (g[2] > 0x1p600) {
            for (double &v : g) v = std::ldexp(v, -600);
            e += 600;
        }
    }
    return besselscale(g[2], e, 0);
}

}  // namespace tavo
