// Whether the covariates of grouped ordinal data separate its categories, so
// that the cumulative-logit likelihood has no maximum: CORLREG's test.
//
// The log-likelihood of a row with counts in category k depends on the
// parameters through a_k = theta_k - eta (k < c, rising with it) and a_(k-1)
// (k > 1, falling with it), eta the linear predictor of its covariates.
// Along a direction d = (d theta, d b) of the parameters no row's probability
// falls when, for every row i and category k that it counts,
//   g'd = d theta_k - u_i'd b >= 0         (k < c)
//   g'd = -(d theta_(k-1) - u_i'd b) >= 0  (k > 1),
// and the thresholds stay in order: g'd = d theta_(k+1) - d theta_k >= 0.
// The categories are separated when such a d makes some g'd > 0: the
// likelihood then rises for ever along d, and the estimates of a fit run to
// infinity. By Stiemke's theorem of the alternative (Mangasarian, Nonlinear
// Programming, 1969, section 2.4) that is so exactly when no y > 0 has
// G'y = 0 (G the rows g), equivalently no w >= 0 has G'w = -G'1 (y = 1 + w);
// that system of n = c - 1 + Q equations in one unknown per row of G is
// decided by the first phase of the simplex method (models/linprog.h). A
// direction with G d = 0 (covariates that are constant, or combinations of
// others) is no separation: the likelihood is flat along it.
// Checked on R's women (weight in tertiles on height: complete separation)
// and a group of rows all in the last category (quasi-complete separation)
// (regress_test.cpp, FailedFitsSaySoAndStoreNothing, "corlreg separated",
// "corlreg quasi-separated"), and on the 28 ordinary fits of R's data sets,
// none separated (ordinal_test.cpp, OrdinaryFitsBesideR).
#include <cstdint>
#include <vector>

#include "core/exitsig.h"
#include "models/linprog.h"
#include "stats/regress/regress.h"

namespace tavo {

bool corlseparated(const harray *X, int Q, int c) {
    const int n = c - 1 + Q;
    const int64_t K = X->cols;
    // the rows g of G, n values each, one after another
    std::vector<double> G;
    auto row = [&](int thetaplus, int thetaminus, const double *u, double sign) {
        const size_t at = G.size();
        G.resize(at + size_t(n), 0.0);
        if (thetaplus) G[at + size_t(thetaplus) - 1] += 1;
        if (thetaminus) G[at + size_t(thetaminus) - 1] -= 1;
        if (u)
            for (int j = 1; j <= Q; ++j) G[at + size_t(c - 1 + j) - 1] = sign * u[j];
    };
    for (int k = 1; k + 1 < c; ++k) row(k + 1, k, nullptr, 0);
    for (int32_t i = 1; i <= X->rows; ++i) {
        if (i % 128 == 0) tavopollflags();
        const double *xi = hslots(X) + int64_t(i - 1) * K;
        for (int k = 1; k <= c; ++k) {
            if (!(xi[Q + k] > 0)) continue;
            if (k < c) row(k, 0, xi, -1);
            if (k > 1) row(0, k - 1, xi, 1);
        }
    }
    lpproblem p;
    p.n = int(G.size() / size_t(n));
    p.m = n;
    p.c.assign(size_t(p.n) + 1, 0.0);
    p.a.assign(size_t(p.m) * size_t(p.n) + 1, 0.0);
    p.rel.assign(size_t(p.m) + 1, 0);
    p.b.assign(size_t(p.m) + 1, 0.0);
    for (int r = 1; r <= p.n; ++r)
        for (int e = 1; e <= n; ++e) {
            const double v = G[size_t(r - 1) * size_t(n) + size_t(e) - 1];
            p.a[size_t(e - 1) * size_t(p.n) + size_t(r)] = v;
            p.b[size_t(e)] -= v;
        }
    lpsolution sol;
    return simplex(p, sol) == -1;
}

}  // namespace tavo
