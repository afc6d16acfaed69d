// The cubic smoothing spline (_smoothspline, _smoothsplineat).
//
// Method: the Reinsch construction (Green and Silverman, Nonparametric
// Regression and Generalized Linear Models, 1994, ch. 2). With h(i) the
// intervals, R the tridiagonal matrix R(i,i) = (h(i)+h(i+1))/3,
// R(i,i+1) = h(i+1)/6 and Q' the second-difference matrix, the second
// derivatives c at the inner knots solve (R + p Q'W^-1Q) c = Q'y and the
// fitted values are g = y - p W^-1 Q c. The matrix is pentadiagonal,
// symmetric and positive definite, so it is solved in band form without
// pivoting: time and memory linear in n. The curve between the knots is the
// natural cubic spline through (x, g), drawn by the curve engine.
//
// The automatic parameter: s is a moving (weighted) mean or median of y
// over a window of about n/10 rows (odd, at least 3), and p is the zero in
// [0, 10] of nu(p) = (g(p) - s)' dg/dp, half the derivative of the squared
// distance between g and s; dg/dp = -W^-1 Q A^-1 R c, from the derivative
// of A^-1. The zero is found by the distribution inverter. The criterion's
// zero does not depend on y's units (y is fitted at a fixed magnitude); p
// itself is in units of x^3, so the range [0, 10] searched is in x's units,
// and x times 1E-8 or 1E8 takes a parameter at an end of it.
//
// Accuracy (tests/geometry/smspline_test.cpp against SciPy's
// make_smoothing_spline, tests/geometry/data/mksmspline.py): values, slopes
// and integrals within 1e-10 relative to the largest of them.
#include "geometry/smspline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/output.h"
#include "geometry/interp.h"
#include "linalg/densekern.h"
#include "linalg/moving.h"
#include "stats/distrib/dcommon.h"

namespace tavo {

namespace {

// A symmetric band matrix of half-width 2 over 1..N: d[k][i] = A(i, i+k).
struct band {
    std::array<std::vector<double>, 3> d;
    explicit band(int64_t n) {
        for (auto &v : d) v.assign(size_t(n + 3), 0.0);
    }
};

// Solves A z = b for the symmetric positive definite pentadiagonal A
// (LDL' elimination, no pivoting); A is left unchanged.
std::vector<double> bandsolve(const band &a, std::vector<double> b, int64_t n) {
    std::vector<double> d0(a.d[0]), d1(a.d[1]), d2(a.d[2]);
    for (int64_t i = 1; i <= n; ++i) {
        const double piv = d0[size_t(i)];
        if (i < n) {
            const double f = d1[size_t(i)] / piv;
            d0[size_t(i + 1)] -= f * d1[size_t(i)];
            if (i + 1 < n) d1[size_t(i + 1)] -= f * d2[size_t(i)];
            b[size_t(i + 1)] -= f * b[size_t(i)];
        }
        if (i + 1 < n) {
            const double f = d2[size_t(i)] / piv;
            d0[size_t(i + 2)] -= f * d2[size_t(i)];
            b[size_t(i + 2)] -= f * b[size_t(i)];
        }
    }
    for (int64_t i = n; i >= 1; --i) {
        double s = b[size_t(i)];
        if (i + 1 <= n) s -= d1[size_t(i)] * b[size_t(i + 1)];
        if (i + 2 <= n) s -= d2[size_t(i)] * b[size_t(i + 2)];
        b[size_t(i)] = s / d0[size_t(i)];
    }
    return b;
}

// The matrices of one fit; the criterion finds them here (the inverter
// passes it p alone).
struct fitstate {
    int64_t n = 0, m = 0;
    std::vector<double> x, y, w, h;
    band r{0}, qwq{0};
    std::vector<double> hf;  // Q'y
    std::vector<double> fd;  // s - y

    // Q'(i, k): nonzero for k = i, i+1, i+2.
    double qt(int64_t i, int64_t k) const {
        if (k == i) return 1 / h[size_t(i)];
        if (k == i + 1) return -(1 / h[size_t(i)] + 1 / h[size_t(i + 1)]);
        if (k == i + 2) return 1 / h[size_t(i + 1)];
        return 0;
    }
    band amatrix(double p) const {
        band a(m);
        for (int k = 0; k < 3; ++k)
            for (int64_t i = 1; i <= m; ++i) a.d[size_t(k)][size_t(i)] = r.d[size_t(k)][size_t(i)] + p * qwq.d[size_t(k)][size_t(i)];
        return a;
    }
    // (W^-1 Q c)(k), k = 1..n
    std::vector<double> wqc(const std::vector<double> &c) const {
        std::vector<double> v(size_t(n + 1), 0.0);
        for (int64_t k = 1; k <= n; ++k) {
            double s = 0;
            for (int64_t i = std::max<int64_t>(1, k - 2); i <= std::min(k, m); ++i) s += qt(i, k) * c[size_t(i)];
            v[size_t(k)] = s / w[size_t(k)];
        }
        return v;
    }
};

const fitstate *current = nullptr;

constexpr double NUZERO = 2e-5;  // a criterion value this small counts as its zero
constexpr int YTARGET = 20;      // y is fitted scaled to the magnitude 2^YTARGET (_smoothspline)

double nu(const double *args) {
    const fitstate &f = *current;
    const double p = args[1];
    const band a = f.amatrix(p);
    const std::vector<double> c = bandsolve(a, f.hf, f.m);
    std::vector<double> u(size_t(f.m + 3), 0.0);
    for (int64_t i = 1; i <= f.m; ++i) {
        double s = f.r.d[0][size_t(i)] * c[size_t(i)];
        if (i < f.m) s += f.r.d[1][size_t(i)] * c[size_t(i + 1)];
        if (i > 1) s += f.r.d[1][size_t(i - 1)] * c[size_t(i - 1)];
        u[size_t(i)] = s;
    }
    const std::vector<double> c2 = bandsolve(a, u, f.m);
    const std::vector<double> r1 = f.wqc(c), r2 = f.wqc(c2);
    double v = 0;
    for (int64_t k = 1; k <= f.n; ++k) v += (f.fd[size_t(k)] + p * r1[size_t(k)]) * r2[size_t(k)];
    return std::fabs(v) < NUZERO ? 0.0 : v;
}

// The moving smoother of y: window about n/10 rows, odd, weights rising
// towards the centre; ends clamped.
std::vector<double> movingsmoother(const fitstate &f, bool median) {
    int64_t k = f.n / 10;
    if (k <= 4) k = 5;
    if (k > f.n) k = f.n - 1;
    k |= 1;
    harrayptr wt = newharray(k, 1), col = newharray(f.n, 1);
    for (int64_t i = 1; i <= (k + 1) / 2 - 1; ++i) hel(wt.get(), i, 1) = hel(wt.get(), k + 1 - i, 1) = double(i);
    hel(wt.get(), (k + 1) / 2, 1) = double((k + 1) / 2 - 1);
    for (int64_t i = 1; i <= f.n; ++i) hel(col.get(), i, 1) = f.y[size_t(i)];
    harrayptr s(median ? _mmedian(col.get(), int32_t(k), 0, -1, wt.get()) : _mmean(col.get(), int32_t(k), 0, -1, wt.get()));
    std::vector<double> fd(size_t(f.n + 1), 0.0);
    for (int64_t i = 1; i <= f.n; ++i) fd[size_t(i)] = hel(s.get(), i, 1) - f.y[size_t(i)];
    return fd;
}

}  // namespace

harray *_smoothspline(const harray *data, const harray *w, double p, double *chosen) {
    static const char *const label = "SMOOTHSPLINE";
    if (data->cols != 2 || data->rows < 3) shapeerr(label);
    fitstate f;
    f.n = data->rows;
    f.m = f.n - 2;
    if (w && w->rows * w->cols != f.n) shapeerr(label);
    f.x.assign(size_t(f.n + 1), 0.0);
    f.y = f.w = f.x;
    // The fit is linear in y and the criterion quadratic, compared with the
    // absolute NUZERO: y is fitted times the power of 2 that brings its
    // largest magnitude to [2^YTARGET, 2^(YTARGET+1)), where NUZERO is far
    // below the criterion's scale whatever y's units, and the fitted values
    // are scaled back. Q'y of y near the largest double overflowed (a 0/0,
    // and 0 for 15.232748E307 at p = 2), the criterion of y near 1E-170 fell
    // below NUZERO at once, so that p = 0 interpolated the data (rows
    // SMOOTHSPLINE in tests/e2e/curves/bigdata.do), and y of ordinary size
    // chose a parameter that hung on its units: y times 1E-8 was fitted
    // otherwise than y (tests/e2e/curves/tolscaled.do).
    double ymax = 0;
    for (int64_t i = 1; i <= f.n; ++i) ymax = std::fmax(ymax, std::fabs(hel(data, i, 2)));
    const int ys = ymax > 0 && std::isfinite(ymax) ? std::ilogb(ymax) - YTARGET : 0;
    for (int64_t i = 1; i <= f.n; ++i) {
        f.x[size_t(i)] = hel(data, i, 1);
        f.y[size_t(i)] = std::ldexp(hel(data, i, 2), -ys);
        f.w[size_t(i)] = w ? hslots(w)[i] : 1.0;
        if (!(f.w[size_t(i)] > 0) || !std::isfinite(f.w[size_t(i)])) valerr(label);
    }
    f.h.assign(size_t(f.n + 1), 0.0);
    for (int64_t i = 1; i < f.n; ++i) {
        f.h[size_t(i)] = f.x[size_t(i + 1)] - f.x[size_t(i)];
        if (!(f.h[size_t(i)] > 0) || !std::isfinite(f.h[size_t(i)])) valerr(label);
    }
    f.r = band(f.m);
    f.qwq = band(f.m);
    f.hf.assign(size_t(f.m + 3), 0.0);
    for (int64_t i = 1; i <= f.m; ++i) {
        f.r.d[0][size_t(i)] = (f.h[size_t(i)] + f.h[size_t(i + 1)]) / 3;
        if (i < f.m) f.r.d[1][size_t(i)] = f.h[size_t(i + 1)] / 6;
        double s = 0;
        for (int64_t k = i; k <= i + 2; ++k) s += f.qt(i, k) * f.y[size_t(k)];
        f.hf[size_t(i)] = s;
        // (Q'W^-1Q)(i, j) for j = i .. i+2: the sum over the shared columns k
        for (int64_t j = i; j <= std::min(i + 2, f.m); ++j) {
            double q = 0;
            for (int64_t k = j; k <= i + 2; ++k) q += f.qt(i, k) * f.qt(j, k) / f.w[size_t(k)];
            f.qwq.d[size_t(j - i)][size_t(i)] = q;
        }
    }
    if (!(p >= 0)) {
        f.fd = movingsmoother(f, p < -2);
        current = &f;
        double args[2] = {0, 0};
        const double z = dinvf(nu, 1, 1, 0, 10, 0, args);
        if (!(z < MAXPOS)) {
            // no zero in [0, 10] (or a distance that is not a number): the distance to the smoother is monotone
            // there, and the end where it is least is taken
            args[1] = 0;
            p = nu(args) > 0 ? 0 : 10;
        } else {
            p = args[1];
        }
        current = nullptr;
    }
    if (chosen) *chosen = p;
    const std::vector<double> c = bandsolve(f.amatrix(p), f.hf, f.m);
    const std::vector<double> r = f.wqc(c);
    harrayptr res = newharray(f.n, 2);
    for (int64_t i = 1; i <= f.n; ++i) {
        hel(res.get(), i, 1) = f.x[size_t(i)];
        hel(res.get(), i, 2) = std::ldexp(f.y[size_t(i)] - p * r[size_t(i)], ys);
    }
    return res.release();
}

harray *_smoothsplineat(const harray *data, const harray *points, double p, const harray *w, int32_t kind) {
    if (points->cols != 1) shapeerr("SMOOTHSPLINE");
    harrayptr fitted(_smoothspline(data, w, p));
    return _interpolate(fitted.get(), points, nullptr, 4, kind);
}

}  // namespace tavo
