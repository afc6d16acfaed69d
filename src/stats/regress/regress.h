// The regressions and the variance, binomial and agreement tests: the workers
// of MLOGREG, POISREG, CORLREG, LOGREG, LINREG, ANOVA1ET, ANOVA1, ANOVA1B,
// BINOMT, LEVENET and KAPPA, on plain records (no symbol-table access).
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/memory.h"

namespace tavo {

// --- Maximum-likelihood regressions by the minimiser ------------------------

// The minimiser's settings a regression takes from the workspace (MAXITER,
// HESSMSW, REPORTSW, NEWHESS; CORLREG uses only maxit and reptsw).
struct mlsettings {
    int16_t maxit = 1000;
    int16_t hessmsw = 2;
    int16_t reptsw = 0;
    int16_t newhess = -1;
};
static_assert(std::is_trivially_copyable_v<mlsettings>);

// What a regression leaves: the coefficient table (the result), the
// covariance matrix of the estimates, and the log-likelihood as SOSQ holds it.
// The records are owned by the caller.
struct regfit {
    harray *table;
    harray *covp;
    double sosq;
};
static_assert(std::is_trivially_copyable_v<regfit>);

// Multinomial logistic regression of the response column of X (category
// numbers 1..v, v the reference) on the columns that the selector M marks 1,
// with an intercept per category. S (or null: every parameter 0) holds the
// start. Refusals: valerr "MLOGREG" (selector of the wrong size, a code
// other than 0, 1, 2, no or two responses, v < 2, a response that is not a
// category 1..v, a start shorter than the parameters). A fit whose
// log-likelihood overflows at its end, or whose Hessian there is singular or
// not definite, is an error with the label (the same for POISREG and
// CORLREG). sosq: the maximised log-likelihood.
regfit _glogreg(const harray *X, double v, const harray *M, const harray *S, const mlsettings &set);

// Poisson regression with log link: selector codes 1 (covariate), -1 (its
// logarithm), -2 (offset: its logarithm, coefficient 1), 2 (response), 0.
// Prints the central-difference Hessian. Without S the slopes start at 0 and
// the intercept at that of the model without covariates. Refusals: valerr
// "POISREG" (as MLOGREG, and the logarithm of a value <= 0); the error
// "POISREG: counts must be non-negative" (a response below 0). sosq: the
// log-likelihood.
regfit _poisreg(const harray *X, const harray *M, const harray *S, const mlsettings &set);

// Cumulative-logit regression of grouped ordinal data: the first K - c
// columns of X are covariates, the last c the counts of the ordered
// categories. Parameters: thresholds, then slopes. Refusals: valerr "CORLREG"
// (c < 2 or c > K, a start shorter than the parameters); errors naming the
// cause where the likelihood has no maximum (a negative count, a category
// without counts, a constant covariate or one that is a combination of
// those before it, categories that the covariates separate) or the start's
// thresholds do not increase; a fit that ends short of the maximum (the
// engine's MAXITER) or fails as MLOGREG's does. sosq: the maximised
// log-likelihood (the objective is its negative).
regfit _corlreg(const harray *X, const harray *S, double c, const mlsettings &set);

// Whether the Q covariates of X (N by Q + c, the counts of the c categories
// last) separate the categories: a direction of the parameters (thresholds,
// slopes) along which no row's cumulative-logit likelihood falls and some
// row's rises, so that the likelihood has no maximum (separation.cpp).
bool corlseparated(const harray *X, int Q, int c);

// The log-likelihoods of the three models at the 1-based parameters x, on the
// prepared data the workers hold while they run (the minimiser's objectives
// take their value and central-difference gradient from these).
using loglikfn = double (*)(const double *x);

// The log-likelihoods as the fits sum them (by blocks), on data already in
// the workers' form, at the 1-based parameters x; for the tests of the sums.
// MLOGREG: Z N by q + 1 (the intercept column last), categories y[1..N] in
// 1..v. POISREG: Z N by q + 1 without offsets, counts y[1..N]. CORLREG: X
// with Q covariates and c counts per row (its negative, as the fit
// minimises it).
double glogregloglik(const harray *Z, const double *y, int v, const double *x);
double poisregloglik(const harray *Z, const double *y, const double *x);
double corlregloglik(const harray *X, int c, const double *x);

// Central differences at the 1-based x[1..n] (x is displaced in place and
// put back): the gradient (step 1e-6) into g[1..n], the Hessian (step
// 1e-4 max(1, |x_i|)) as a new n-by-n record.
void centralgrad(loglikfn f, double *x, int n, double *g);
harray *centralhessian(loglikfn f, double *x, int n);
// Whether the symmetric matrix s a (s = 1 or -1) is positive definite to
// within its error: every pivot k (the square of the Cholesky factor's
// diagonal element) above least[k - 1], the error with which its element
// (k, k) is known; a singular matrix has a pivot at the level of that error.
bool definite(const harray *a, double s, const std::vector<double> &least);

// --- Logistic regression by Newton iteration --------------------------------

// Two-outcome logistic regression of the last column of X (0 or 1) on the
// columns that the selector M (K - 1 elements, or null: all) marks non-zero.
// Table: K-by-3, row 1 the intercept, row s+1 covariate s. sosq: minus the
// log-likelihood. Refusals: shapeerr "LOGREG" (no columns); valerr "LOGREG"
// (selector of the wrong size); a singular information matrix (a covariate
// constant, or one that separates the outcomes) is an error with the label.
regfit _logreg(const harray *X, const harray *M, double tol);

// --- Linear regression ------------------------------------------------------

// Least squares of y on the terms that the upper triangle of M selects
// (diagonal: the variable, above it: the product), with an intercept; prints
// its working. Table p-by-4: b, standard error, t, two-sided p. resid: the
// residuals when keepresid, else null. Refusals: valerr "LINREG" (shapes);
// "INV: numerically singular matrix" after D and D'D are printed.
struct linfit {
    harray *table;
    harray *covp;
    harray *resid;
};
static_assert(std::is_trivially_copyable_v<linfit>);
linfit _linreg(const harray *y, const harray *X, const harray *M, bool keepresid);

// The terms of a regression with an intercept (column 1 of a design D)
// centred at their means and divided by a power of 2 near their largest
// deviation, so that its normal equations or information matrix do not
// depend on a shift of the data: centreterms does it to columns 2.. of D in
// place and returns the means m and scales s ([1..p], m[1] = 0, s[1] = 1).
// With bc the coefficients of the centred terms, those of the terms as given
// are b = T bc (uncentred), T's row 1 being (1, -m_2/s_2, ..., -m_p/s_p) and
// row c > 1 holding 1/s_c at c; their covariance T Vc T' (uncentredcov).
struct termcentring {
    std::vector<double> m, s;
};
termcentring centreterms(harray *D);
std::vector<double> uncentred(const termcentring &c, const std::vector<double> &bc);
harray *uncentredcov(const termcentring &c, const harray *Vc);
// The square root of element (a, a) of T Vc T' (V, the uncentred
// covariance): V's own for the intercept, sqrt(Vc(a, a)) / s_a for a term,
// whose variance Vc(a, a) / s_a^2 leaves the doubles for terms near 1E200
// or 1E-170 while its root does not.
double centredse(const termcentring &c, const harray *Vc, const harray *V, int32_t a);

// --- Analysis of variance and the binomial, Levene and kappa tests ----------

// One-way analysis of variance of the columns of d, cells equal to marker
// skipped: [F, p] (2-by-1). _anova1t explains as a test, _anova1 as a table.
// Refusals: shapeerr "ANOVA1ET" (fewer than 2 columns or N < k + 1),
// shapeerr "ANOVA1" (fewer than 2 columns).
harray *_anova1t(const harray *d, double marker, int16_t print);
harray *_anova1(const harray *d, double marker, int16_t print);
// Blocked one-way analysis of variance (treatments in columns, blocks in
// rows): the row [treatment p, block p].
harray *_anova1b(const harray *d, int16_t print);

// Exact binomial test of a column of 0/1 outcomes: [B, P(B <= b), P(B > b),
// P(|B - np| >= |b - np|)]. Refusals: valerr "BINOMT" (p outside [0, 1], an
// element not 0 or 1), shapeerr "BINOMT" (more than one column).
harray *_binomt(double p, const harray *d, int16_t print);

// Levene's test of equal column variances with column means: [w, p].
// Refusals: shapeerr "LEVENET" (fewer than 2 columns or N < k + 1).
harray *_levenet(double marker, const harray *M, int16_t print);

// The weights of KAPPA for an r-by-r table, by what the call gives.
enum class kappaweight { identity, power, scalar, matrix };

// The (weighted) kappa of the square table T: [kappa, standard error, normal
// probability]. W is used for kappaweight::matrix, w for scalar, e for power.
// Refusals: valerr "KAPPA" (T not square, W not r-by-r).
harray *_kappa(const harray *T, kappaweight how, const harray *W, double w, double e);

}  // namespace tavo
