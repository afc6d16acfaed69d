// LOGREG: two-outcome logistic regression by Newton-Raphson iteration on the
// log-likelihood.
//
// Method: on the covariates centred at their means (and scaled by powers of
// 2), Newton steps d = H^-1 g with the exact gradient and information
// matrix (Fisher scoring and Newton coincide for the logit link), from the
// intercept 1 and slopes 0, at most 100 iterations, until every step is below
// tol relative to its parameter (absolute below tol). The covariance matrix is
// the inverse information of the last iteration; estimates and covariance
// are carried back to the covariates as given.
// Accuracy: against R's glm(family = binomial) on mtcars (vs on mpg and wt)
// and esoph: estimates and standard errors to 1e-6 relative
// (tests/stats/regress/data/mkref.R).
// Errors: shapeerr "LOGREG" for a matrix without columns; valerr "LOGREG" for
// a selector of the wrong size; an information matrix that is singular (or
// not definite) is an error with the label (regress_test.cpp,
// FailedFitsSaySoAndStoreNothing).
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/lu.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

// Iterations at most.
constexpr int LOGREGMAXIT = 100;
// The least pivot of the information matrix, in units of eps times its
// diagonal element.
constexpr double LOGREGNOISE = 64;

regfit _logreg(const harray *X, const harray *M, double tol) {
    const int32_t N = X->rows, K = X->cols;
    // the last column is the outcome: a matrix without columns has none (its
    // table of 0 rows was written past)
    if (K < 1) shapeerr("LOGREG");
    if (M && hcount(M) != int64_t(K) - 1) valerr("LOGREG");
    std::vector<int32_t> s(1, 0);  // [1..m] the selected columns
    for (int32_t j = 1; j < K; ++j)
        if (!M || hslots(M)[j] != 0) s.push_back(j);
    const int m = int(s.size()) - 1, p = m + 1;
    // the selected covariates centred at their means and scaled (regress.h,
    // centreterms): their information matrix on data near 1E8 was singular
    // to working precision (shiftscale_test.cpp, DataShiftedBy1E8); the
    // estimates and the covariance are carried back at the end
    harrayptr Dc = newharray(N, p);
    for (int32_t i = 1; i <= N; ++i) {
        hel(Dc.get(), i, 1) = 1;
        for (int a = 1; a <= m; ++a) hel(Dc.get(), i, a + 1) = hel(X, i, s[size_t(a)]);
    }
    const termcentring tc = centreterms(Dc.get());
    harrayptr beta = newharray(p, 1), g = newharray(p, 1), H = newharray(p, p), V;
    hslots(beta.get())[1] = 1.0;
    std::vector<double> z(size_t(p) + 1, 1.0);
    for (int it = 1; it <= LOGREGMAXIT; ++it) {
        for (int a = 1; a <= p; ++a) {
            hslots(g.get())[a] = 0;
            for (int b = 1; b <= p; ++b) hel(H.get(), a, b) = 0;
        }
        for (int32_t i = 1; i <= N; ++i) {
            double eta = hslots(beta.get())[1];
            for (int a = 1; a <= m; ++a) {
                z[size_t(a) + 1] = hel(Dc.get(), i, a + 1);
                eta += hslots(beta.get())[a + 1] * z[size_t(a) + 1];
            }
            double e = expTAVO(eta), mu = e / (e + 1);
            double r = hel(X, i, K) - mu, w = (1 - mu) * mu;
            for (int a = 1; a <= p; ++a) {
                hslots(g.get())[a] -= r * z[size_t(a)];
                for (int b = 1; b <= a; ++b) hel(H.get(), a, b) += z[size_t(a)] * z[size_t(b)] * w;
            }
        }
        for (int a = 1; a <= p; ++a)
            for (int b = 1; b < a; ++b) hel(H.get(), b, a) = hel(H.get(), a, b);
        // a pivot that is rounding of its diagonal element: a covariate
        // constant or a combination of others, or weights that underflowed
        std::vector<double> least(size_t(p), 0.0);
        for (int a = 1; a <= p; ++a) least[size_t(a - 1)] = LOGREGNOISE * DBL_EPSILON * hel(H.get(), a, a);
        if (!definite(H.get(), 1, least))
            error("LOGREG: the Hessian is singular or not definite; the coefficients are not determined");
        V.reset(inv(H.get()));
        lineqp(H.get(), g.get());
        bool converged = true;
        for (int a = 1; a <= p; ++a) {
            double d = hslots(g.get())[a], ba = std::fabs(hslots(beta.get())[a]);
            double bound = ba < tol ? tol : tol * ba;
            if (!(std::fabs(d) <= bound)) converged = false;
        }
        for (int a = 1; a <= p; ++a) hslots(beta.get())[a] -= hslots(g.get())[a];
        if (converged) break;
    }
    double nll = 0;
    for (int32_t i = 1; i <= N; ++i) {
        double eta = hslots(beta.get())[1];
        for (int a = 1; a <= m; ++a) eta += hslots(beta.get())[a + 1] * hel(Dc.get(), i, a + 1);
        nll += -hel(X, i, K) * eta + logTAVO(expTAVO(eta) + 1);
    }
    const std::vector<double> b0 = uncentred(tc, std::vector<double>(hslots(beta.get()), hslots(beta.get()) + p + 1));
    harrayptr Vc = std::move(V);
    V.reset(uncentredcov(tc, Vc.get()));
    harrayptr t = newharray(K, 3);
    for (int a = 1; a <= p; ++a) {
        int row = a == 1 ? 1 : s[size_t(a) - 1] + 1;
        // the standard error from the centred covariance: the variance of a
        // slope of a covariate near 1E200 vanished (SE 0, p-value 0;
        // shiftscale_test.cpp, LOGREG rows)
        double b = b0[size_t(a)], se = centredse(tc, Vc.get(), V.get(), a);
        hel(t.get(), row, 1) = b;
        hel(t.get(), row, 2) = se;
        hel(t.get(), row, 3) = ztwosided(testdiv(b, se));
    }
    return regfit{t.release(), V.release(), nll};
}

}  // namespace tavo
