// The noisy-objective mode of the quasi-Newton engine: an objective whose
// values carry random noise has no usable differences, so each value is the
// mean of several evaluations, the gradient comes from a linear response
// surface fitted to values at x +- sigma along each axis, and the Hessian from
// a quadratic one fitted to a design around x (the neighbours on a grid, the
// edge midpoints of a cube, or corners of one with the points on the axes,
// without which the corners leave the curvatures along the axes unknown). The design's half-width
// sigma follows the noise: it shrinks where the noise is small against it and
// grows, with more evaluations per value, where the noise is large. The run
// ends (exit code 6) when the fitted gradient is no longer significant: its
// F ratio against the noise of a value falls below the lower 5% point of
// its F distribution.
//
// The linear fit on the symmetric design is the central difference
// (f(x + sigma e_i) - f(x - sigma e_i))/(2 sigma); its regression sum of
// squares is 2 sigma^2 |g|^2 on n degrees of freedom, and the variance of a
// value is estimated from nsize values at x (nsize - 1 degrees of freedom),
// so that the ratio follows F(n, nsize - 1) where the gradient is 0.
// Errors: "MINIMIZE: the noisy-objective mode needs NSIZE of at least 2" and
// "MINIMIZE: the noisy-objective mode takes at most 30 variables" abandon the
// statement; the objective's own errors pass through.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/maxpos.h"
#include "core/memory.h"
#include "core/output.h"
#include "linalg/svd.h"
#include "models/qnwork.h"
#include "stats/distrib/inverses.h"

namespace tavo {

namespace {

// Bounds of the design's half-width and the gradient below which the engine
// turns to conjugate gradients.
constexpr double SIGMA0 = 0.05, SIGMAMIN = 1e-12, FLATGRAD2 = 0.01;
// The largest number of variables (the corner designs draw from 2^n).
constexpr int MAXNOISYN = 30;

int nsizeof(const qnwork &w) { return std::max<int>(w.p.nsize, 2); }

// The sum of squares of the values about their mean (two passes: the sum of
// squares less k mean^2 cancelled for an objective far from 0, where a
// spread of 1 about 1E8 drowned in sums of 1E16), and the mean.
double sumofsquares(const std::vector<double> &v, double *mean) {
    double sum = 0;
    for (double x : v) sum += x;
    *mean = sum / double(v.size());
    double d = 0;
    for (double x : v) d += (x - *mean) * (x - *mean);
    return d;
}

// The mean, and the sample variance, of k values at x.
double meanat(qnwork &w, const double *x, double *g, int k, double *var) {
    std::vector<double> v(static_cast<size_t>(k));
    for (int s = 0; s < k; ++s) v[size_t(s)] = noisyvalue(w, x, g);
    double mean = 0;
    const double d = sumofsquares(v, &mean);
    *var = d >= 1e-16 ? d / (k - 1) : 1e-16;
    return mean;
}

// The offsets of the quadratic design from x (one point per row, n columns).
std::vector<std::vector<double>> quadradesign(qnwork &w) {
    const int n = w.n;
    const double s = w.sigma;
    std::vector<std::vector<double>> P;
    auto add = [&](std::vector<double> p) { P.push_back(std::move(p)); };
    if (n == 1) {
        for (double t : {s, s / 2, -s, -s / 2}) add({t});
    } else if (n == 2) {
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b)
                if (a || b) add({a * s, b * s});
    } else if (n == 3) {
        // the edge midpoints of the cube x +- sigma
        for (int zero = 0; zero < 3; ++zero)
            for (int a = -1; a <= 1; a += 2)
                for (int b = -1; b <= 1; b += 2) {
                    std::vector<double> p(3, 0.0);
                    p[size_t((zero + 1) % 3)] = a * s;
                    p[size_t((zero + 2) % 3)] = b * s;
                    add(p);
                }
    } else {
        // all 16 corners for n = 4; beyond, as many corners as the model has
        // coefficients and n more, drawn by selection sampling
        const int64_t corners = int64_t(1) << n;
        const int64_t want = n == 4 ? corners : int64_t(n + 1) * (n + 2) / 2 + n;
        int64_t taken = 0;
        for (int64_t u = n == 4 ? 0 : 1; u < corners + (n == 4 ? 0 : 1) && taken < want; ++u) {
            if (n > 4 && double(corners - u) * rununiform(w) >= double(want - taken)) continue;
            std::vector<double> p(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) p[size_t(i)] = (u >> i & 1) ? s : -s;
            add(p);
            ++taken;
        }
        // on the corners every square is sigma^2: the axis points tell the
        // curvatures along the axes apart
        for (int i = 0; i < n; ++i)
            for (double t : {s, -s}) {
                std::vector<double> p(static_cast<size_t>(n), 0.0);
                p[size_t(i)] = t;
                add(p);
            }
    }
    if (w.p.stochsw % 2) add(std::vector<double>(size_t(n), 0.0));
    return P;
}

// The Hessian H (n-by-n, 1-based) into the engine's hMAC: the whole matrix
// without constraints, else its block in the free directions Z.
void storehessian(qnwork &w, const std::vector<double> &H) {
    const int n = w.n;
    auto h = [&](int a, int b) { return H[size_t((a - 1) * n + b)]; };
    if (w.im == 0) {
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) w.hMAC(a, b) = h(a, b);
        return;
    }
    const int n1 = n - w.m;
    for (int i = 1; i <= n1; ++i)
        for (int j = 1; j <= n1; ++j) {
            double s = 0;
            for (int a = 1; a <= n; ++a)
                for (int b = 1; b <= n; ++b) s += w.Q(a, w.m + i) * h(a, b) * w.Q(b, w.m + j);
            w.hMAC(i, j) = s;
        }
}

}  // namespace

void noisystart(qnwork &w) {
    if (w.p.nsize < 2) error("MINIMIZE: the noisy-objective mode needs NSIZE of at least 2");
    if (w.n > MAXNOISYN) error("MINIMIZE: the noisy-objective mode takes at most %d variables", MAXNOISYN);
    w.sigma = SIGMA0;
    w.ssize = std::max<int>(w.p.ssize, 1);
    w.noise = 0;
    w.ffr = MAXPOSV;
    w.ffh = qfi(0.1, w.n, nsizeof(w) - 1, 0);
}

double noisyvalue(qnwork &w, const double *x, double *g) {
    std::vector<double> v(size_t(w.ssize));
    for (int s = 0; s < w.ssize; ++s) {
        w.gfd(x, g, 1);
        ++w.feval;
        v[size_t(s)] = g[0] * w.p.mcoef;
    }
    double mean = 0;
    const double d = sumofsquares(v, &mean), a = std::fabs(mean);
    const double spread = d >= 1e-16 ? std::sqrt(d) : 1e-8;
    w.noise = spread / (std::max(a, 1e-6) * w.ssize);
    return mean;
}

void linearfit(qnwork &w, double *x, double *g) {
    mininput &p = w.p;
    const int n = w.n;
    double var = 0;
    const double mean = meanat(w, x, g, nsizeof(w), &var);
    w.noise = std::sqrt(var) / std::max(std::fabs(mean), 1e-6);
    std::vector<double> xs(x, x + n + 1), c(size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        xs[size_t(i)] = x[i] + w.sigma;
        const double up = noisyvalue(w, xs.data(), g);
        xs[size_t(i)] = x[i] - w.sigma;
        const double down = noisyvalue(w, xs.data(), g);
        xs[size_t(i)] = x[i];
        c[size_t(i)] = (up - down) / (2 * w.sigma);
    }
    g[0] = mean;
    double g2 = 0;
    for (int i = 1; i <= n; ++i) {
        g[i] = c[size_t(i)];
        g2 += g[i] * g[i];
    }
    // the F ratio of the gradient in the free directions
    double free2 = g2;
    int dof = n;
    if (w.m > 0) {
        free2 = 0;
        for (int k = w.m + 1; k <= n; ++k) free2 += w.qdot(k, g) * w.qdot(k, g);
        dof = n - w.m;
    }
    w.ffr = dof > 0 ? 2 * w.sigma * w.sigma * free2 / (dof * var) : 0;
    // the design follows the noise
    if (50 * w.noise < w.sigma) {
        w.sigma *= 0.9;
    } else if (w.sigma < 5 * w.noise) {
        w.sigma *= 1.1;
        w.ssize = std::min<int>(w.ssize + 1, std::max<int>(p.maxsize, 1));
    }
    w.sigma = std::max(w.sigma, SIGMAMIN);
    if (g2 < FLATGRAD2 && p.gradsw != 1) {
        // a flat region: conjugate gradients for the rest of the run
        w.sng.assign(size_t(n) + 1, 0.0);
        w.ong.assign(size_t(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) w.sng[size_t(i)] = w.ong[size_t(i)] = -g[i];
        p.gradsw = 1;
        p.newhess = 0;
        p.hessmsw = 0;
    }
    w.ffh = qfi(0.05, dof > 0 ? dof : 1, nsizeof(w) - 1, 0);
}

void quadrafit(qnwork &w, double *x) {
    const int n = w.n, T = n * (n + 1) / 2;
    double *g = w.g();
    double var = 0;
    const double mean = meanat(w, x, g, nsizeof(w), &var);
    const std::vector<std::vector<double>> P = quadradesign(w);
    const int k = int(P.size());
    // the products (1,1), (2,1), (2,2), (3,1), ... and then the coordinates
    harrayptr C = newharray(k, T + n);
    std::vector<double> f(static_cast<size_t>(k)), xs(x, x + n + 1);
    for (int r = 1; r <= k; ++r) {
        const std::vector<double> &d = P[size_t(r - 1)];
        int col = 0;
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= a; ++b) hel(C.get(), r, ++col) = d[size_t(a - 1)] * d[size_t(b - 1)];
        for (int a = 1; a <= n; ++a) {
            hel(C.get(), r, ++col) = d[size_t(a - 1)];
            xs[size_t(a)] = x[a] + d[size_t(a - 1)];
        }
        f[size_t(r - 1)] = noisyvalue(w, xs.data(), g) - mean;
    }
    harrayptr Ci(pinv(C.get()));
    std::vector<double> H(size_t(n * n) + 1, 0.0);
    int col = 0;
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= a; ++b) {
            ++col;
            double q = 0;
            for (int r = 1; r <= k; ++r) q += hel(Ci.get(), col, r) * f[size_t(r - 1)];
            H[size_t((a - 1) * n + b)] = H[size_t((b - 1) * n + a)] = a == b ? 2 * q : q;
        }
    storehessian(w, H);
    g[0] = mean;
}

}  // namespace tavo
