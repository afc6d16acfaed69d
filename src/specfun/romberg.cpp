// Romberg integration of a function of the language and the scalar MIN and
// MAX.
//
// Method: the extended trapezoidal rule with the step halved at each stage
// (stage n adds 2^(n-2) new points), and Richardson extrapolation of the last
// k estimates to step 0 by Neville's polynomial interpolation in the squared
// step (Press, Teukolsky, Vetterling and Flannery, Numerical Recipes, 2nd
// ed., 4.2 and 4.3, routines trapzd, qromb and polint). Stops when two
// successive extrapolations agree within eps relative (or eps^2 absolute)
// and so does the last correction of the last one: the correction alone was
// small by chance at coarse stages (1/(1 + x^2) on [0, 9.72] stopped 2.7e-4
// off, sqrt x and x ln x at an end 2-3e-4 off). The integrand gets the new
// points of a stage together, QROMBCHUNK at a time.
//
// Accuracy (tests/specfun/romberg_test.cpp against closed forms;
// edges_test.cpp against mpmath): exact for polynomials of degree up to
// 2k - 1 from the first extrapolation (x^3 on [0, 1]: 0.25 after 65
// evaluations, the second confirming the first); with the default eps 1e-6,
// 1/(1 + x^2) on [0, b], b up to 20, within 2.6e-9, sqrt x within 3.9e-7,
// x ln x within 3.3e-7, exp on [0, 1] to the last place. An integrand that
// is periodic with the spacing of a stage's points can still deceive the
// test, as it can any rule that samples (cos(37.7 x) on [0, 10.5], whose
// period the points of stages 6 and 7 nearly match).
//
// Values near MAXPOS: the estimates are kept in units of a power of 2 set
// from the width and the values of the first stage, so that an integral
// that fits is given (QROMB of EXP over [700, 709] = 8.2173932E307,
// tests/e2e/specfun/overflow_d.do) and one beyond the doubles is MAXPOS
// with its sign after the overflow report; a width beyond the doubles
// (b - a > MAXPOS) is halved with its points.
//
// Errors: "QROMB: argument out of range" for jmax or k outside their ranges;
// "QROMB: the function is not finite at A" where the integrand's value at
// an end A is NaN, or infinite or the MAXPOS (MAXNEG) that stands for an
// infinite value after its report, unless it is so next to A as well
// (beyondnextto: then it is finite at A but beyond the doubles, and so is
// the integral); the rule evaluates the ends, so an integrable singularity
// there needs a change of variable; "QROMB: generated duplicate x-values to
// polint"; the warning "QROMB failed--too many steps"; errors of the
// integrand abandon the statement.
#include "specfun/romberg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "core/fpcheck.h"
#include "core/maxpos.h"
#include "core/output.h"

namespace tavo {

namespace {

// Defaults of QROMB's optional arguments and their upper bounds.
constexpr double QROMBEPS = 1e-6;
constexpr int QROMBJMAX = 30;
constexpr int QROMBK = 6;
constexpr int QROMBKMAX = 14;

// Points of a trapezoid stage handed to the integrand at a time.
constexpr int64_t QROMBCHUNK = 4096;

// An integrand beyond the doubles at an end is probed this many binary
// places of the width inside it (beyondnextto): 1/X at 0 is finite there,
// EXP at 710 (over [700, 710]) is not.
constexpr int PROBEBITS = 40;

// The estimates of one integration in units of 2^e, and its width b - a
// as w 2^ew (ew is 1 where b - a lies beyond the doubles): the sums of
// values near MAXPOS times a width overflowed before the extrapolation
// could bring them back (QROMB of EXP over [700, 709], 8.2e307, gave 0
// after "too many steps" and a false "Zero Divide by Zero").
struct trapscale {
    int e = 0, ew = 0;
    double w = 0;
};

// Whether f, whose value v at the end e of [e, o] (or [o, e]) lies beyond
// the doubles, is beyond them with the same sign at the point PROBEBITS
// binary places of the width inside e (the next double where that is e
// itself): then f is taken as finite at e and beyond the doubles around it,
// not as infinite there; a NaN never is. One more evaluation of f.
bool beyondnextto(pointsfn f, void *ctx, double e, double o, double v) {
    if (std::isnan(v)) return false;
    double p = e + (std::ldexp(o, -PROBEBITS) - std::ldexp(e, -PROBEBITS));
    if (p == e) p = std::nextafter(e, o);
    double fp;
    f(&p, &fp, 1, ctx);
    return !(std::fabs(fp) < MAXPOSV) && !std::isnan(fp) && std::signbit(fp) == std::signbit(v);
}

// Stage n (n >= 1, taken in order 1, 2, 3, ...) of the extended trapezoidal
// rule for f over [a, b], in the units of sc, which stage 1 sets from the
// width and its two values (their exponents summed to 2^1000 at most). s is
// the estimate of this integration: stage n refines the one left by stage
// n - 1.
double trapezoid(double &s, trapscale &sc, pointsfn f, void *ctx, double a, double b, int n) {
    if (n == 1) {
        sc.ew = std::isfinite(b - a) ? 0 : 1;
        sc.w = std::ldexp(b, -sc.ew) - std::ldexp(a, -sc.ew);
        const double x[2] = {a, b};
        double fx[2];
        f(x, fx, 2, ctx);
        // The closed rule takes the ends' values into every estimate: an
        // integrand infinite at an end (reported and replaced by MAXPOS or
        // MAXNEG, as LOG(0) and 1/SQRT(0) are) cannot be integrated by it,
        // and QROMB of LOG over [0, 1] gave +MAXPOS for -1
        // (tests/e2e/specfun2/qrombends.do). One that is beyond the doubles
        // next to the end as well is finite there and its integral beyond
        // them (EXP over [700, 710]): that goes on to MAXPOS with the report.
        for (int i = 0; i < 2; ++i)
            if (!(std::fabs(fx[i]) < MAXPOSV) && !beyondnextto(f, ctx, x[i], x[1 - i], fx[i]))
                error("QROMB: the function is not finite at %g", x[i]);
        const double big = std::max(std::fabs(fx[0]), std::fabs(fx[1]));
        sc.e = big > 0 && std::isfinite(big) ? std::max(0, std::ilogb(big) + std::ilogb(sc.w) + sc.ew - 1000) : 0;
        return s = sc.w * (std::ldexp(fx[0], sc.ew - sc.e) + std::ldexp(fx[1], sc.ew - sc.e)) / 2;
    }
    const int64_t it = int64_t(1) << (n - 2);
    const double del = sc.w / double(it), ha = std::ldexp(a, -sc.ew);
    std::vector<double> x(size_t(std::min(it, QROMBCHUNK))), fx(x.size());
    double sum = 0;
    for (int64_t j0 = 1; j0 <= it; j0 += QROMBCHUNK) {
        const int64_t m = std::min(QROMBCHUNK, it - j0 + 1);
        for (int64_t j = 0; j < m; ++j)
            x[size_t(j)] = sc.ew ? 2 * (ha + (double(j0 + j) - 0.5) * del) : a + (double(j0 + j) - 0.5) * del;
        f(x.data(), fx.data(), m, ctx);
        for (int64_t j = 0; j < m; ++j) sum += std::ldexp(fx[size_t(j)], sc.ew - sc.e);
    }
    return s = (s + sc.w * sum / double(it)) / 2;
}

}  // namespace

void polint(const double *xa, const double *ya, int n, double x, double *y, double *dy) {
    std::vector<double> c(size_t(n) + 1), d(size_t(n) + 1);
    int ns = 1;
    double dif = std::fabs(x - xa[1]);
    for (int i = 1; i <= n; ++i) {
        const double dift = std::fabs(x - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[size_t(i)] = d[size_t(i)] = ya[i];
    }
    *y = ya[ns--];
    *dy = 0;
    for (int m = 1; m < n; ++m) {
        for (int i = 1; i <= n - m; ++i) {
            const double ho = xa[i] - x, hp = xa[i + m] - x;
            const double w = c[size_t(i) + 1] - d[size_t(i)];
            double den = ho - hp;
            if (den == 0) error("QROMB: generated duplicate x-values to polint");
            den = w / den;
            d[size_t(i)] = hp * den;
            c[size_t(i)] = ho * den;
        }
        *dy = 2 * ns < n - m ? c[size_t(ns) + 1] : d[size_t(ns--)];
        *y += *dy;
    }
}

double qromb(pointsfn f, void *ctx, double a, double b, double eps, double jmax, double k) {
    if (eps == 0) eps = QROMBEPS;
    // Compared before truncation: trunc(v) > 30 exactly when v >= 31.
    if (jmax != 0 && (jmax >= QROMBJMAX + 1 || jmax < 1)) valerr("QROMB");
    if (k != 0 && (k >= QROMBKMAX + 1 || k < 1)) valerr("QROMB");
    const int jm = jmax == 0 ? QROMBJMAX : int(jmax);
    const int km = k == 0 ? QROMBK : int(k);
    if (km > jm) valerr("QROMB");
    if (a == b) return 0;
    std::vector<double> s(size_t(jm) + 2), h(size_t(jm) + 2);
    h[1] = 1;
    double trap = 0, ss = 0, dss = 0;
    trapscale sc;
    // the result in the doubles' units: MAXPOS with its sign after the
    // overflow report where the integral leaves them
    auto value = [&sc](double v) { return fpmul(std::ldexp(v, std::min(sc.e, 1100)), 1.0); };
    // within eps of the estimate, or below eps^2
    auto within = [&](double d) { return std::fabs(d) <= eps * std::fabs(ss) || std::fabs(d) < eps * eps; };
    for (int j = 1; j <= jm; ++j) {
        s[size_t(j)] = trapezoid(trap, sc, f, ctx, a, b, j);
        if (j >= km) {
            const double previous = ss;
            polint(&h[size_t(j - km)], &s[size_t(j - km)], km, 0, &ss, &dss);
            // The last correction alone can be small by chance while the
            // trapezoid sums are still far from their limit: 1/(1 + x^2) on
            // [0, 9.72] stopped at the first extrapolation 2.7e-4 off. The
            // estimate must also have changed by no more since the previous
            // stage.
            if (j > km && within(dss) && within(ss - previous)) return value(ss);
        }
        s[size_t(j) + 1] = s[size_t(j)];
        h[size_t(j) + 1] = h[size_t(j)] / 4;
    }
    warning("QROMB failed--too many steps");
    return value(ss);
}

double sminmax(int16_t code, const double *v, int n) {
    const bool min = code == -206;
    double r = min ? DBL_MAX : -DBL_MAX;
    for (int i = n - 1; i >= 0; --i) {
        if (min ? r > v[i] : r < v[i]) r = v[i];
    }
    return r;
}

}  // namespace tavo
