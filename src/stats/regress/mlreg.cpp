// MLOGREG, POISREG and CORLREG: maximum likelihood by the quasi-Newton engine
// of MINIMIZE, standard errors from a central-difference Hessian at the end.
//
// Method: the fit runs on the covariates centred at their means, scaled by
// their largest deviation and made orthogonal (see orthogonalise), so that
// a shift of a covariate (calendar years), or covariates that are nearly
// collinear (a year and its square), leave the problem as well conditioned
// as the same model written about 0; the estimates and their covariance are
// carried back exactly at the end. The
// engine maximises the log-likelihood (MLOGREG, POISREG) or minimises its
// negative (CORLREG, the thresholds kept in order by linear constraints),
// with central-difference gradients of step 1e-6; Newton's steps on the
// difference gradient and Hessian then polish its end point. A trial point
// of the line search at which the log-likelihood overflows, or is no number,
// is undefined to the engine, which shortens the step, and is taken without
// a report (llexp); CORLREG's log-likelihood is written so that it is finite
// wherever its thresholds are in order (corlll). The covariance
// matrix is the inverse of minus the Hessian of the log-likelihood at the
// solution, by central differences of step 1e-4 max(1, |x_i|); the p-values
// are the two-sided normal ones of estimate / standard error.
// Accuracy: against R (glm with the binomial and Poisson families, and direct
// maximisation of the multinomial and cumulative-logit likelihoods with
// optim) on mtcars, warpbreaks, esoph and InsectSprays: estimates to 1e-4
// relative, standard errors to 1e-3 (the tolerances of those tables; see
// tests/stats/regress/data/mkref.R); on covariates far from 0 (101..108, the
// years 2001..2008) against glm and polr: estimates and standard errors to
// 1e-6 (regress_test.cpp, FitsDoNotDependOnAShiftOfTheCovariates;
// data/mkshift.R); a quadratic trend in calendar years (R's discoveries)
// against glm and the exact Hessians of the multinomial and cumulative-logit
// likelihoods, on the years and on the years less their mean alike:
// estimates and standard errors to 2e-6, the difference Hessian's own
// accuracy (regress_test.cpp,
// StandardErrorsDoNotDependOnHowTheCovariatesAreWritten; data/mkcollinear.R;
// tests/e2e/regress/collinear.do); 28 ordinary fits of R's data sets (a
// response cut at its quantiles into 2 to 4 classes on 1 to 4 covariates as
// they stand), from the default starts, against polr, multinom and glm
// polished by Newton's steps on the exact likelihoods: estimates to 1e-6 of
// their standard errors, standard errors to 2e-5 (measured 1.4e-6 for
// CORLREG, 1.4e-5 for MLOGREG, 3.8e-7 for POISREG), log-likelihoods to
// 1e-12 (ordinal_test.cpp, OrdinaryFitsBesideR; data/mkordinal.R).
// The rounding of a log-likelihood summed
// over many rows would limit the differences, so the rows are summed by
// blocks (blocksum):
// at 40000 rows the estimates hold to 1e-8 and the standard errors to 1e-6
// of the closed forms (tests/e2e/regress/mlsizes40000.do, corlsizes40000.do;
// summed in one double, MLOGREG's held to 7e-7 and 3e-4).
// Start: a given one, else one at which nothing overflows: MLOGREG at 0
// (every category equally likely), POISREG with the slopes 0 and the
// intercept of the model without covariates, log(sum y / sum e^offset).
// Starting every parameter at 1, POISREG of mtcars (carb on wt and hp)
// overflowed at once and ended at nonsense with standard errors 0
// (regress_test.cpp, PoisregFromItsDefaultStartIsGlms).
// CORLREG starts at its default start (thresholds 0.1, 0.2, ..., slopes 0)
// and reaches every fit of that table from it (7 of them ended in "the
// log-likelihood overflows" before corlll was written without cancellation).
// Errors: refusals with the label before any data is read. CORLREG refuses
// data whose likelihood has no maximum, each by its cause, before a fit:
// a negative count, a category without counts, a covariate that is constant
// or a combination of those before it, categories that the covariates
// separate (separation.cpp), and a start whose thresholds do not increase.
// A fit whose Newton steps end short of the maximum (the engine stopped by
// MAXITER far from it) says so. A fit whose
// log-likelihood overflows at its end (or in the Hessian's differences
// there, or in a gradient on the way, from which the engine could take no
// step), or whose Hessian there is singular or not definite (a likelihood
// flat in some direction: parameters not determined; an estimate that does
// not exist, as POISREG of counts all 0 or MLOGREG of
// categories that a covariate separates; or a run that did not end at a
// maximum), is an error with the label, and
// nothing is stored (regress_test.cpp, FailedFitsSaySoAndStoreNothing). The
// engine's own settings are saved before the run and put back afterwards, so
// that a regression inside (or after) a MINIMIZE objective leaves that run as
// it was.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/hooks.h"
#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/lu.h"
#include "models/minimize.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

namespace {

// Difference step of the gradients. The Hessian's step is larger, relative
// to each parameter: its error is rounding / step^2 (a step of 1e-6 gave
// standard errors 17% off on mtcars, where the parameters' scales differ),
// plus truncation of order step^2, both near their least at eps^(1/4).
constexpr double DIFFSTEP = 1e-6;
constexpr double HESSSTEP = 1e-4;

// The data of the fit in progress, read by the log-likelihoods; set by the
// worker for the length of its run.
struct mldata {
    const harray *Z = nullptr;     // design (MLOGREG, POISREG): N rows, intercept column last
    std::vector<double> y;         // [1..N] response (MLOGREG, POISREG)
    int q1 = 0;                    // MLOGREG: coefficients per category (Z's columns)
    int v = 0;                     // MLOGREG: categories
    std::vector<int8_t> offset;    // POISREG: [1..cols of Z] 1 for an offset column
    const harray *X = nullptr;     // CORLREG: covariates in the first Q columns, counts in the last c
    int Q = 0, c = 0;
    bool overflowed = false;       // set by llexp and lllog, cleared by finalhessian
    bool trial = false;            // set by objective while it takes a line search's trial value
    // CORLREG: data whose likelihood has a maximum (checked before the fit), so
    // that a Hessian not definite after the engine's iteration limit means a
    // fit that ended short of it; set by the worker, read by fitcentred
    bool hasmaximum = false;
    const char *label = "";        // the built-in's, for the errors of the fit
};
mldata *fd = nullptr;

// Keeps the engine's record and the fit's data as they were before a run.
struct enginescope {
    mininput saved = minp;
    mldata *savedfd = fd;
    explicit enginescope(mldata *d) { fd = d; }
    ~enginescope() {
        if (minp.hMAC) xxfarfree(minp.hMAC);
        minp = saved;
        fd = savedfd;
    }
    enginescope(const enginescope &) = delete;
    enginescope &operator=(const enginescope &) = delete;
};

// Q at the keyboard ends the run (the engine goes on with its best point).
bool qpressed = false;
void regpoll(int16_t *) {
    if (keyqhook()) qpressed = true;
}
bool regstopped() { return qpressed; }

// --- log-likelihoods ---------------------------------------------------------

// The guarded exp and log of the log-likelihoods, noting in the fit's data a
// value that overflowed (the largest double, or its negative for the log of
// 0): a log-likelihood that took one means nothing. A line search's trial
// value is taken quietly: its exp beyond the range is not evaluated (nor
// reported), and objective tells the engine the value is undefined there.
// The engine's first step from a gradient that grows with the rows is as
// long as they are many: MLOGREG of 40000 rows tried exp(2.0E10) and POISREG
// exp(-1.7E6), and reported each, on the way to the right coefficients
// (tests/e2e/regress/mlsizes40000.do).
constexpr double EXPRANGE = 709;  // expTAVO's own limits: beyond, it reports
double llexp(double v) {
    if (fd->trial && !(std::fabs(v) <= EXPRANGE)) {
        if (v < 0) return 0.0;
        fd->overflowed = true;
        return MAXPOSV;
    }
    const double e = expTAVO(v);
    if (e >= MAXPOSV) fd->overflowed = true;
    return e;
}
double lllog(double v) {
    if (fd->trial && v == 0) {
        fd->overflowed = true;
        return -MAXPOSV;
    }
    const double l = logTAVO(v);
    if (l <= -MAXPOSV) fd->overflowed = true;
    return l;
}

// A sum of many rows' terms: SUMBLOCK terms at a time in double, the blocks'
// sums in long double, so that its rounding grows with SUMBLOCK and not with
// the rows (a sum of at most SUMBLOCK terms is the plain one, bit for bit;
// rows repeated give their multiple exactly: tests/stats/regress/
// blocksum_test.cpp).
// CORLREG's engine takes its Hessian from differences (step 1e-8) of the
// difference gradient (step 1e-6), which magnify the rounding of the value by
// 1e14: summed in plain double over 40000 rows it swamped the Hessian, whose
// first step was 5E10 long, and the fit ended with "the log-likelihood
// overflows" after three exp reports (tests/e2e/regress/corlsizes40000.do).
// The final Hessian's differences (step 1e-4) magnify it by 1e8: MLOGREG's
// standard errors at 40000 rows were 3e-4 off (mlsizes40000.do).
// Each block, and each sum as it starts, is a safe point: the differences of
// the Newton polish and the final Hessian take 1 + 2n + 2n(n - 1) sums each,
// and MLOGREG of 40000 rows and 21 coefficients answered Ctrl-C only after
// 19 to 32 s of them (tests/sweep/poll_test.cpp, MLOGREG row).
constexpr int32_t SUMBLOCK = 128;
struct blocksum {
    long double total = 0;
    double block = 0;
    int32_t inblock = 0;
    blocksum() { tavopollflags(); }
    void add(double v) {
        block += v;
        if (++inblock == SUMBLOCK) {
            total += block;
            block = 0;
            inblock = 0;
            tavopollflags();
        }
    }
    double value() const { return double(total + block); }
};

double glogregll(const double *x) {
    const harray *Z = fd->Z;
    const int q1 = fd->q1, v = fd->v;
    blocksum f;
    for (int32_t i = 1; i <= Z->rows; ++i) {
        const double *zi = hslots(Z) + int64_t(i - 1) * q1;
        double D = 1, wy = 1;
        const int yi = int(fd->y[size_t(i)]);
        for (int k = 1; k < v; ++k) {
            const double *b = x + (k - 1) * q1;
            double eta = 0;
            for (int j = 1; j <= q1; ++j) eta += b[j] * zi[j];
            double w = llexp(eta);
            D += w;
            if (k == yi) wy = w;
        }
        f.add(lllog(wy / D));
    }
    return f.value();
}

double poisregll(const double *x) {
    const harray *Z = fd->Z;
    const int nz = Z->cols;
    blocksum f;
    for (int32_t i = 1; i <= Z->rows; ++i) {
        const double *zi = hslots(Z) + int64_t(i - 1) * nz;
        double eta = 0;
        int at = 1;
        for (int c = 1; c <= nz; ++c) eta += zi[c] * (fd->offset[size_t(c)] ? 1.0 : x[at++]);
        f.add(fd->y[size_t(i)] * eta - llexp(eta));
    }
    return f.value();
}

// log(1 + e^v), for every v without overflow or cancellation.
double softplus(double v) { return std::fmax(v, 0.0) + std::log1p(std::exp(-std::fabs(v))); }

// Minus the log-likelihood of the grouped ordinal data, written with the
// logits t_k of P(Y <= k | Y <= k+1), the rows summed by blocks. A row with
// counts m_1..m_c (cumulative S_k) adds
//   sum_k  S_k log(1 + e^-t_k) + m_(k+1) log(1 + e^t_k),
// which is -T L of the conditional form (T the row's total, z_k = S_k / T),
// and t_k = a - log sigma(b) - log(1 - e^(a - b)) with a = theta_k - eta,
// b = theta_(k+1) - eta (t_(c-1) = a), sigma the logistic function. The
// logits taken from gamma_k = sigma(a) and log(gamma_k / (gamma_(k+1) -
// gamma_k)) lost every digit once gamma_k rounded to 1: from a - eta of
// 37 the difference was 0, its logit the largest double, and
// exp(1.797693e+308) reported (R's stackloss in tertiles on its three
// columns, from the default start: ordinal_test.cpp, OrdinaryFitsBesideR,
// row stack3; tests/e2e/regress/ordinal.do). Written so,
// the value is finite for every finite parameter with the thresholds in
// order; it is not a number where they are not (a line search's trial
// point, which objective tells the engine is undefined). A term whose
// weight is 0 is left out: it is 0 (a threshold equal to the next one
// costs nothing in a row without counts in the category between them).
double corlll(const double *x) {
    const harray *X = fd->X;
    const int Q = fd->Q, c = fd->c, K = X->cols;
    blocksum f;
    for (int32_t i = 1; i <= X->rows; ++i) {
        const double *xi = hslots(X) + int64_t(i - 1) * K;
        double eta = 0;
        for (int j = 1; j <= Q; ++j) eta += x[c - 1 + j] * xi[j];
        double S = 0, row = 0;
        for (int k = 1; k < c; ++k) {
            S += xi[Q + k];
            const double mnext = xi[Q + k + 1], a = x[k] - eta;
            double t = a;
            if (k + 1 < c) t += softplus(eta - x[k + 1]) - std::log(-std::expm1(x[k] - x[k + 1]));
            if (S != 0) row += S * softplus(-t);
            if (mnext != 0) row += mnext * softplus(t);
        }
        f.add(row);
    }
    return f.value();
}

[[noreturn]] void overflows() {
    error("%s: the log-likelihood overflows; give a start nearer the solution or rescale the data",
          fd->label);
}

// The engine's objective of a log-likelihood: its value and central-difference
// gradient. A gradient that is not finite (the differences of values that
// overflowed: data of 1E154 from a start of 0) ends the fit, which could not
// take a step from it.
template <loglikfn F>
void objective(const double *x, double *g, int mode) {
    if (mode == 1) {
        // a trial value of the line search: where the log-likelihood
        // overflows, or is no number (CORLREG's thresholds out of order), it
        // is undefined (the largest double in the engine's sign), and the
        // search shortens its step
        fd->overflowed = false;
        fd->trial = true;
        g[0] = F(x);
        fd->trial = false;
        if (fd->overflowed || !std::isfinite(g[0])) g[0] = minp.mcoef * MAXPOSV;
        return;
    }
    if (mode != 2) g[0] = F(x);
    std::vector<double> xs(x, x + minp.n + 1);
    centralgrad(F, xs.data(), minp.n, g);
    for (int i = 1; i <= minp.n; ++i)
        if (!std::isfinite(g[i])) overflows();
}

// The engine's record for a regression: the control values the regressions
// share, then the model's own.
mininput regression(const mlsettings &set, int n, double *x, double *ng, int16_t mcoef) {
    mininput p;
    mindefaults(p);
    p.maxit = set.maxit;
    p.hessmsw = set.hessmsw;
    p.reptsw = set.reptsw;
    p.newhess = set.newhess;
    p.eps = 1e-6;
    p.tolerance = 1e-5;
    p.maxslow = 16;
    p.rho = 0.001;
    p.backtracksw = -1.0;
    p.preconditionsw = 1.0;
    p.stochsw = 0;
    p.ssize = 1;
    p.maxsize = 5;
    p.nsize = 10;
    p.gradsw = 0;
    p.keephess = 1;
    p.mcoef = mcoef;
    p.im = 0;
    p.n = int16_t(n);
    p.x = x;
    p.ng = ng;
    p.poll = regpoll;
    p.stopped = regstopped;
    return p;
}

// Runs the engine on p (the caller's scope keeps the previous record).
double runengine(const mininput &p, minobjective f) {
    minp = p;
    qpressed = false;
    return minimize(f);
}

// The start: S's first n elements, else the default of each parameter.
std::vector<double> startpoint(const harray *S, int n, double def) {
    std::vector<double> x(size_t(n) + 1, def);
    if (S)
        for (int i = 1; i <= n; ++i) x[size_t(i)] = hslots(S)[i];
    return x;
}

// The coefficient table: estimate, standard error (se[1..n]), two-sided
// normal p-value.
harray *coeftable(const double *x, const std::vector<double> &ses, int n) {
    harrayptr t = newharray(n, 3);
    for (int r = 1; r <= n; ++r) {
        double se = ses[size_t(r)];
        hel(t.get(), r, 1) = x[r];
        hel(t.get(), r, 2) = se;
        hel(t.get(), r, 3) = ztwosided(testdiv(x[r], se));
    }
    return t.release();
}

}  // namespace

namespace {

// The Cholesky factor l (n by n, row-major) of s a, or false when a pivot is
// not above its least.
bool cholesky(const harray *a, double s, const std::vector<double> &least, std::vector<double> &l) {
    const int64_t n = a->rows;
    l.assign(size_t(n * n), 0.0);
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i) {
            double v = s * hel(a, i + 1, j + 1);
            for (int64_t k = 0; k < j; ++k) v -= l[size_t(i * n + k)] * l[size_t(j * n + k)];
            if (i == j) {
                if (!(v > least[size_t(j)])) return false;
                l[size_t(j * n + j)] = std::sqrt(v);
            } else {
                l[size_t(i * n + j)] = v / l[size_t(j * n + j)];
            }
        }
    return true;
}

}  // namespace

bool definite(const harray *a, double s, const std::vector<double> &least) {
    std::vector<double> l;
    return cholesky(a, s, least, l);
}

namespace {

// --- orthogonal covariates ----------------------------------------------------
//
// The fits run on covariates made orthogonal: each centred at its mean and
// scaled by its largest deviation from it, then, in order, less its
// projections on the columns before it and scaled again to a largest value
// of 1 (modified Gram-Schmidt, twice over); the estimates and their
// covariance are carried back exactly. On the raw covariates a shift makes
// the Hessian ill-conditioned: with the covariate 101..108 POISREG's
// standard error of the slope was 0.0602974 for 0.0581244, with the years
// 2001..2008 its Hessian was "not definite", and CORLREG on 101..106 stopped
// short of the optimum (regress_test.cpp,
// FitsDoNotDependOnAShiftOfTheCovariates). Centring alone leaves covariates
// that are nearly collinear as they were: a year and its square, centred
// one by one, keep a correlation of 0.99998, and the differences of the
// Hessian, magnified by that conditioning, gave standard errors of R's
// discoveries' squared term of 1.08309E-4 (POISREG) and 1.96214E-4 (MLOGREG)
// where the same model on the year less 1909.5 gives R's 8.69885E-5 and
// 4.69839E-4 (regress_test.cpp,
// StandardErrorsDoNotDependOnHowTheCovariatesAreWritten).
// With b the slopes on the raw covariates and b' those on the orthogonal
// ones, z - m = U R (U the orthogonal columns, R upper triangular), so that
// b' = R b; the parameter that absorbs the centres (the intercept, sign -1,
// or each CORLREG threshold, sign +1, since eta enters as theta - eta) is
// a' = a - sign m.b. As maps of the whole parameter vector, b = A b' and
// b' = B b.
struct recentring {
    int n = 0;
    std::vector<double> A, B;  // n by n, row-major, 0-based
    double &a(int i, int j) { return A[size_t((i - 1) * n + j - 1)]; }
    double &b(int i, int j) { return B[size_t((i - 1) * n + j - 1)]; }
};

// The centre and scale of a column of values (scale 1 and centre 0 for a
// column without spread, which stays as it is). The mean is a running one
// and the scale the largest deviation, so that neither overflows.
struct centrescale {
    double m = 0, s = 1;
    bool spread = false;
};
template <class At>
centrescale columnscale(int32_t N, At at) {
    double m = 0, s = 0;
    for (int32_t i = 1; i <= N; ++i) m += (at(i) - m) / i;
    for (int32_t i = 1; i <= N; ++i) s = std::max(s, std::fabs(at(i) - m));
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(m)) return {};
    return {m, s, true};
}

recentring identitymap(int n) {
    recentring r;
    r.n = n;
    r.A.assign(size_t(n) * size_t(n), 0.0);
    r.B = r.A;
    for (int i = 1; i <= n; ++i) r.a(i, i) = r.b(i, i) = 1;
    return r;
}

// A residual of a column after its projections whose largest value is within
// this many units of rounding of the column's own values (scaled as the
// column is) is rounding: the column is a combination of those before it
// (a covariate given twice, or the sum of two others). It is then left
// centred but not orthogonalised, so that the Hessian is singular, as the
// model is, and the fit says so (a year and its square leave a residual of
// 7e-3, 1e9 of these units).
constexpr double DEPENDENT = 1024;

// The q covariate columns cols[0..q-1] of Z (numbers of Z's columns) as the
// fit sees them, and the map back: centres m, R and its inverse (q by q,
// upper triangular, row-major, 0-based). A column without spread is left
// as it is (centre 0, R's diagonal 1) and takes no part in the projections.
struct orthocols {
    int q = 0;
    std::vector<double> m, R, Rinv;
    int constant = 0;     // the first column (1..q) without spread, 0 for none
    int combination = 0;  // the first column (1..q) that is a combination of those before it
};

orthocols orthogonalise(harray *Z, const std::vector<int> &cols) {
    const int32_t N = Z->rows;
    const int q = int(cols.size());
    orthocols o;
    o.q = q;
    o.m.assign(size_t(q), 0.0);
    o.R.assign(size_t(q) * size_t(q), 0.0);
    std::vector<int> basis;  // the columns (0-based in cols) made orthogonal so far
    std::vector<double> u(size_t(N) + 1), coef(static_cast<size_t>(q));
    auto col = [&](int j, int32_t i) -> double & { return hel(Z, i, cols[size_t(j)]); };
    for (int j = 0; j < q; ++j) {
        tavopollflags();
        const centrescale cs = columnscale(N, [&](int32_t i) { return col(j, i); });
        o.R[size_t(j * q + j)] = 1;
        if (!cs.spread) {
            if (!o.constant) o.constant = j + 1;
            continue;
        }
        o.m[size_t(j)] = cs.m;
        double raw = 0;
        for (int32_t i = 1; i <= N; ++i) {
            raw = std::max(raw, std::fabs(col(j, i)));
            u[size_t(i)] = col(j, i) = (col(j, i) - cs.m) / cs.s;
        }
        std::fill(coef.begin(), coef.end(), 0.0);
        for (int pass = 0; pass < 2; ++pass)
            for (int k : basis) {
                tavopollflags();
                long double zw = 0, zz = 0;
                for (int32_t i = 1; i <= N; ++i) {
                    zw += (long double)col(k, i) * col(j, i);
                    zz += (long double)col(k, i) * col(k, i);
                }
                const double c = double(zw / zz);
                for (int32_t i = 1; i <= N; ++i) col(j, i) -= c * col(k, i);
                coef[size_t(k)] += c;
            }
        double a = 0;
        for (int32_t i = 1; i <= N; ++i) a = std::max(a, std::fabs(col(j, i)));
        if (!(a > DEPENDENT * DBL_EPSILON * std::max(1.0, raw / cs.s))) {
            // a combination of the columns before it: centred and scaled only
            for (int32_t i = 1; i <= N; ++i) col(j, i) = u[size_t(i)];
            o.R[size_t(j * q + j)] = cs.s;
            if (!o.combination) o.combination = j + 1;
            continue;
        }
        for (int32_t i = 1; i <= N; ++i) col(j, i) /= a;
        for (int k : basis) o.R[size_t(k * q + j)] = cs.s * coef[size_t(k)];
        o.R[size_t(j * q + j)] = cs.s * a;
        basis.push_back(j);
    }
    // R's inverse, column by column (back substitution on R x = e_j)
    o.Rinv.assign(size_t(q) * size_t(q), 0.0);
    for (int j = 0; j < q; ++j)
        for (int i = j; i >= 0; --i) {
            double v = i == j ? 1 : 0;
            for (int k = i + 1; k <= j; ++k) v -= o.R[size_t(i * q + k)] * o.Rinv[size_t(k * q + j)];
            o.Rinv[size_t(i * q + j)] = v / o.R[size_t(i * q + i)];
        }
    return o;
}

// Enters the slopes of the orthogonal columns o as the parameters first ..
// first + q - 1: b = Rinv b', b' = R b.
void addslopes(recentring &r, const orthocols &o, int first) {
    const int q = o.q;
    for (int i = 0; i < q; ++i)
        for (int j = 0; j < q; ++j) {
            r.a(first + i, first + j) = o.Rinv[size_t(i * q + j)];
            r.b(first + i, first + j) = o.R[size_t(i * q + j)];
        }
}

// Enters parameter `absorb` as taking the centres of the slopes first ..
// first + q - 1 with the sign given: a = a' + sign m.Rinv b', a' = a - sign m.b.
void addabsorb(recentring &r, const orthocols &o, int first, int absorb, double sign) {
    const int q = o.q;
    for (int j = 0; j < q; ++j) {
        long double mr = 0;
        for (int k = 0; k <= j; ++k) mr += (long double)o.m[size_t(k)] * o.Rinv[size_t(k * q + j)];
        r.a(absorb, first + j) = sign * double(mr);
        r.b(absorb, first + j) = -sign * o.m[size_t(j)];
    }
}

// y = M x for the n by n matrix M (row-major) and the 1-based vector x.
std::vector<double> mapped(const std::vector<double> &M, const std::vector<double> &x, int n) {
    std::vector<double> y(size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        long double v = 0;
        for (int j = 1; j <= n; ++j) v += (long double)M[size_t((i - 1) * n + j - 1)] * x[size_t(j)];
        y[size_t(i)] = double(v);
    }
    return y;
}

// L C L' (transposed: L' C L) of the n by n harray C, as two products.
harray *congruent(const std::vector<double> &L, const harray *C, int n, bool transposed) {
    auto l = [&](int i, int j) { return transposed ? L[size_t((j - 1) * n + i - 1)] : L[size_t((i - 1) * n + j - 1)]; };
    std::vector<long double> LC(size_t(n) * size_t(n), 0.0L);  // row-major, 0-based
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k)
            if (const double lik = l(i, k); lik != 0)
                for (int m = 1; m <= n; ++m) LC[size_t((i - 1) * n + m - 1)] += (long double)lik * hel(C, k, m);
    harrayptr out = newharray(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            long double v = 0;
            for (int m = 1; m <= n; ++m) v += LC[size_t((i - 1) * n + m - 1)] * l(j, m);
            hel(out.get(), i, j) = double(v);
        }
    return out.release();
}

// The error of the difference Hessian's element (k, k) from the rounding of
// the values, in units of eps max(|f|, 1) / h_k^2: its second difference of
// three values errs by up to 4 of them, and a pivot carries the errors of the
// elements it is made from. A pivot below this is taken as 0: the likelihood
// is flat in some direction as far as the differences can tell (CORLREG of
// one row, whose Hessian is singular, has a pivot of 3 units; the smallest of
// POISREG of mtcars is 2.7e7 units). The unit is never below eps / h_k^2: a
// log-likelihood that changes by less than eps leaves the likelihood itself
// unchanged to working precision. Where the estimate does not exist the fit
// runs to a log-likelihood near 0 whose curvature is as small: POISREG of
// counts that are all 0 (the intercept runs to minus infinity) ended at
// f = -4e-15 with a Hessian of 1e-15, definite against eps |f|, and stored
// standard errors of 9e6 as a fit (regress_test.cpp,
// FailedFitsSaySoAndStoreNothing).
constexpr double HESSNOISE = 64;

// The least pivot of a difference Hessian at x that counts as not 0 (see
// HESSNOISE), f0 the objective there.
std::vector<double> hessleast(const double *x, int n, double f0) {
    std::vector<double> least(size_t(n), 0.0);
    for (int k = 1; k <= n; ++k) {
        const double h = HESSSTEP * std::max(1.0, std::fabs(x[k]));
        least[size_t(k - 1)] = HESSNOISE * DBL_EPSILON * std::max(std::fabs(f0), 1.0) / (h * h);
    }
    return least;
}

// Newton's steps on the difference gradient and Hessian from the engine's
// end point x: the engine stops once its steps fall below its tolerance
// (1e-5), some digits short of the optimum, and R's fits agree to 1e-9
// after two or three of these steps. A step is taken only while the Hessian
// is definite; where it would take the first `ordered` parameters out of
// order (CORLREG's thresholds) or make the objective worse it is halved,
// up to POLISHHALVINGS times. The log-likelihoods are concave, so the
// halved steps reach the maximum from wherever the Hessian is definite: the
// engine stopped by its iteration limit from CORLREG's start (-1000, 1000,
// 10, -10, 1) on R's stackloss at a log-likelihood of -190.7 for -7.97, its
// end was taken as the fit, with standard errors of 11609 for 29.5
// (regress_test.cpp, FailedFitsSaySoAndStoreNothing, "corlreg far start").
// Returns the end's state: DEFINITE once a step is within rounding, or its
// Newton decrement (g'H^-1 g)^(1/2), which bounds every parameter's distance
// from the Newton point in standard errors, at most POLISHNEAR; SHORT when
// the steps end farther from it (too many, or none improves the objective);
// INDEFINITE when the Hessian is not definite (finalhessian says so) or a
// value overflowed, and STOPPED when Q ended the run.
constexpr int POLISHSTEPS = 100, POLISHNEARSTEPS = 8, POLISHHALVINGS = 40;
constexpr double POLISHNEAR = 1e-3;
enum class polished { DEFINITE, SHORT, INDEFINITE, STOPPED };
polished polish(loglikfn f, std::vector<double> &x, int n, bool maximised, int ordered) {
    const double s = maximised ? -1 : 1;  // s f is minimised
    for (int it = 0; it < POLISHSTEPS; ++it) {
        if (qpressed) return polished::STOPPED;
        fd->overflowed = false;
        const double f0 = f(x.data());
        std::vector<double> g(size_t(n) + 1, 0.0);
        centralgrad(f, x.data(), n, g.data());
        harrayptr H(centralhessian(f, x.data(), n));
        bool finite = std::isfinite(f0) && !fd->overflowed;
        for (int i = 1; i <= n; ++i) finite = finite && std::isfinite(g[size_t(i)]);
        for (int64_t e = 1; e <= hcount(H.get()); ++e) finite = finite && std::isfinite(hslots(H.get())[e]);
        std::vector<double> l;
        if (!finite || !cholesky(H.get(), s, hessleast(x.data(), n, f0), l)) return polished::INDEFINITE;
        // (s H) d = s g by the factor, then x - d; the forward half gives the
        // decrement
        std::vector<double> d(size_t(n), 0.0);
        double decrement = 0;
        for (int i = 0; i < n; ++i) {
            double v = s * g[size_t(i) + 1];
            for (int k = 0; k < i; ++k) v -= l[size_t(i * n + k)] * d[size_t(k)];
            d[size_t(i)] = v / l[size_t(i * n + i)];
            decrement += d[size_t(i)] * d[size_t(i)];
        }
        const bool near = std::sqrt(decrement) <= POLISHNEAR;
        for (int i = n - 1; i >= 0; --i) {
            double v = d[size_t(i)];
            for (int k = i + 1; k < n; ++k) v -= l[size_t(k * n + i)] * d[size_t(k)];
            d[size_t(i)] = v / l[size_t(i * n + i)];
        }
        std::vector<double> xn(x);
        double big = 0, step = 1;
        bool taken = false;
        for (int h = 0; h <= POLISHHALVINGS && !taken; ++h, step /= 2) {
            big = 0;
            for (int i = 1; i <= n; ++i) {
                xn[size_t(i)] = x[size_t(i)] - step * d[size_t(i) - 1];
                big = std::max(big, step * std::fabs(d[size_t(i) - 1]) / std::max(1.0, std::fabs(x[size_t(i)])));
            }
            bool inorder = true;
            for (int k = 1; k < ordered; ++k) inorder = inorder && xn[size_t(k)] < xn[size_t(k) + 1];
            if (!inorder) continue;
            fd->overflowed = false;
            const double fn = f(xn.data());
            taken = !fd->overflowed && std::isfinite(fn) && s * fn <= s * f0 + 4 * DBL_EPSILON * std::fabs(f0);
            // a full step that does not improve the objective is within its
            // rounding once the decrement is small
            if (!taken && near) return polished::DEFINITE;
        }
        if (!taken) return near ? polished::DEFINITE : polished::SHORT;
        x = xn;
        // near the maximum, the steps after the eighth move it by rounding
        if (big < 1e-12 || (near && it + 1 >= POLISHNEARSTEPS)) return polished::DEFINITE;
    }
    return polished::SHORT;
}

// The Hessian of the objective f (the log-likelihood, or its negative when
// maximised is false) at the end x of a fit, after checking that the fit
// ended well: its value and every difference of the Hessian computed without
// an overflow, and the Hessian negative definite for a maximum (positive for
// a minimum) to within its error. Otherwise the error, with the fit's label.
harray *finalhessian(loglikfn f, double *x, int n, bool maximised) {
    fd->overflowed = false;
    const double f0 = f(x);
    bool finite = std::isfinite(f0);
    for (int i = 1; i <= n; ++i) finite = finite && std::isfinite(x[i]);
    harrayptr H;
    if (finite && !fd->overflowed) {
        H.reset(centralhessian(f, x, n));
        for (int64_t e = 1; e <= hcount(H.get()); ++e) finite = finite && std::isfinite(hslots(H.get())[e]);
    }
    if (!finite || fd->overflowed) overflows();
    const std::vector<double> least = hessleast(x, n, f0);
    if (!definite(H.get(), maximised ? -1 : 1, least))
        error("%s: the Hessian at the end of the fit is singular or not definite; the coefficients are not determined",
              fd->label);
    return H.release();
}

// The covariance matrix from the Hessian h of the objective: its inverse,
// negated when the objective is the log-likelihood itself.
harray *covariance(const harray *h, bool negate) {
    harray *v = inv(h);
    if (negate)
        for (int64_t e = 1; e <= hcount(v); ++e) hslots(v)[e] = -hslots(v)[e];
    return v;
}

// A fit on the orthogonal covariates (orthogonalise): the start x (on the raw
// ones) is carried over, `run` runs the engine on the carried start in place,
// Newton's steps polish its end, and the estimates, their covariance and the
// Hessian of the objective are carried back to the raw covariates.
struct centredfit {
    std::vector<double> x;
    harrayptr covp, H;
    std::vector<double> se;  // the standard errors, 1-based
    double f = 0;            // the objective at the end
};
template <class Run>
centredfit fitcentred(loglikfn f, const recentring &r, const std::vector<double> &x, bool maximised, int ordered,
                      Run run) {
    const int n = r.n;
    std::vector<double> xc = mapped(r.B, x, n);
    run(xc);
    // the engine's iteration limit (MAXITER) ended its run
    const bool outofiterations = minp.ecode == 3;
    const polished end = polish(f, xc, n, maximised, ordered);
    if (end == polished::SHORT || (end == polished::INDEFINITE && outofiterations && fd->hasmaximum))
        error("%s: the fit ended short of the maximum of the likelihood; raise MAXITER or give a start nearer "
              "the solution",
              fd->label);
    harrayptr H(finalhessian(f, xc.data(), n, maximised));
    harrayptr cc(covariance(H.get(), maximised));
    centredfit out;
    out.f = f(xc.data());
    out.covp.reset(congruent(r.A, cc.get(), n, false));
    out.H.reset(congruent(r.B, H.get(), n, true));
    out.x = mapped(r.A, xc, n);
    // A standard error is that of a' b' (a the row of A), taken as |a|max
    // times that of (a / |a|max)' b': the variance itself leaves the doubles
    // for covariates near 1E200 or 1E-170 (POISREG's slope had SE 0;
    // shiftscale_test.cpp, POISREG rows)
    out.se.assign(size_t(n) + 1, 0.0);
    std::vector<double> a(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        double big = 0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(r.A[size_t((i - 1) * n + j - 1)]));
        for (int j = 1; j <= n; ++j) a[size_t(j)] = r.A[size_t((i - 1) * n + j - 1)] / big;
        long double v = 0;
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) v += (long double)a[size_t(j)] * hel(cc.get(), j, k) * a[size_t(k)];
        out.se[size_t(i)] = sqrtTAVO(double(v)) * big;
    }
    return out;
}

// POISREG's intercept at the start: that of the model without covariates,
// log(sum y / sum e^offset) (0 where that is not a number: no counts).
double poisstart(const mldata &d) {
    const harray *Z = d.Z;
    const int nz = Z->cols;
    double sy = 0, so = 0;
    for (int32_t i = 1; i <= Z->rows; ++i) {
        double o = 0;
        for (int c = 1; c < nz; ++c)
            if (d.offset[size_t(c)]) o += hel(Z, i, c);
        sy += d.y[size_t(i)];
        so += std::exp(o);
    }
    const double b = std::log(sy / so);
    return std::isfinite(b) ? b : 0.0;
}

// The selector's codes, truncated; a wrong element count is refused.
std::vector<int> selector(const harray *M, int32_t K, const char *label) {
    if (hcount(M) != K) valerr(label);
    std::vector<int> code(size_t(K) + 1, 0);
    for (int32_t j = 1; j <= K; ++j) {
        double v = std::trunc(hslots(M)[j]);
        code[size_t(j)] = v >= -3 && v <= 3 ? int(v) : 3;
    }
    return code;
}

// The start matrix must hold every parameter; n must fit the engine's count.
void checkstart(const harray *S, int64_t n, const char *label) {
    if (n < 1 || n > 32767 || (S && hcount(S) < n)) valerr(label);
}

}  // namespace

void centralgrad(loglikfn f, double *x, int n, double *g) {
    for (int i = 1; i <= n; ++i) {
        const double xi = x[i];
        x[i] = xi + DIFFSTEP;
        double fp = f(x);
        x[i] = xi - DIFFSTEP;
        double fm = f(x);
        x[i] = xi;
        g[i] = (fp - fm) / (2 * DIFFSTEP);
    }
}

harray *centralhessian(loglikfn f, double *x, int n) {
    harrayptr H = newharray(n, n);
    std::vector<double> h(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) h[size_t(i)] = HESSSTEP * std::max(1.0, std::fabs(x[i]));
    const double f0 = f(x);
    for (int i = 1; i <= n; ++i) {
        const double xi = x[i], hi = h[size_t(i)];
        x[i] = xi - hi;
        double fm = f(x);
        x[i] = xi + hi;
        double fp = f(x);
        x[i] = xi;
        hel(H.get(), i, i) = (fm - f0 - f0 + fp) / (hi * hi);
        for (int j = i + 1; j <= n; ++j) {
            const double xj = x[j], hj = h[size_t(j)];
            double s = 0;
            for (int si = -1; si <= 1; si += 2)
                for (int sj = -1; sj <= 1; sj += 2) {
                    x[i] = xi + si * hi;
                    x[j] = xj + sj * hj;
                    s += si * sj * f(x);
                }
            x[i] = xi;
            x[j] = xj;
            hel(H.get(), i, j) = hel(H.get(), j, i) = s / (4 * hi * hj);
        }
    }
    return H.release();
}

regfit _glogreg(const harray *X, double vv, const harray *M, const harray *S, const mlsettings &set) {
    const int32_t N = X->rows, K = X->cols;
    std::vector<int> code = selector(M, K, "MLOGREG");
    int q = 0, resp = 0;
    for (int32_t j = 1; j <= K; ++j) {
        int c = code[size_t(j)];
        if (c == 1) ++q;
        else if (c == 2 && resp == 0) resp = j;
        else if (c != 0) valerr("MLOGREG");
    }
    if (resp == 0) valerr("MLOGREG");
    double vt = std::trunc(vv);
    if (!(vt >= 2 && vt <= 32767)) valerr("MLOGREG");
    const int v = int(vt);
    const int64_t n = int64_t(q + 1) * (v - 1);
    checkstart(S, n, "MLOGREG");
    mldata d;
    d.y.assign(size_t(N) + 1, 0);
    for (int32_t i = 1; i <= N; ++i) {
        double y = hel(X, i, resp);
        if (!(y >= 1 && y < v + 1)) valerr("MLOGREG");
        d.y[size_t(i)] = std::trunc(y);
    }
    harrayptr Z = newharray(N, q + 1);
    for (int32_t i = 1; i <= N; ++i) {
        int at = 0;
        for (int32_t j = 1; j <= K; ++j)
            if (code[size_t(j)] == 1) hel(Z.get(), i, ++at) = hel(X, i, j);
        hel(Z.get(), i, q + 1) = 1;
    }
    // the covariates made orthogonal; each category's intercept takes the
    // centres of its slopes
    std::vector<int> cols(static_cast<size_t>(q));
    for (int j = 1; j <= q; ++j) cols[size_t(j) - 1] = j;
    const orthocols oc = orthogonalise(Z.get(), cols);
    recentring r = identitymap(int(n));
    for (int k = 1; k < v; ++k) {
        addslopes(r, oc, (k - 1) * (q + 1) + 1);
        addabsorb(r, oc, (k - 1) * (q + 1) + 1, k * (q + 1), -1);
    }
    d.Z = Z.get();
    d.q1 = q + 1;
    d.v = v;
    d.label = "MLOGREG";
    std::vector<double> x = startpoint(S, int(n), 0.0), ng(size_t(n) + 1, 0.0);
    centredfit cf;
    {
        enginescope scope(&d);
        cf = fitcentred(glogregll, r, x, true, 0, [&](std::vector<double> &xc) {
            runengine(regression(set, int(n), xc.data(), ng.data(), -1), objective<glogregll>);
        });
    }
    regfit fit{};
    fit.sosq = cf.f;
    fit.table = coeftable(cf.x.data(), cf.se, int(n));
    fit.covp = cf.covp.release();
    return fit;
}

regfit _poisreg(const harray *X, const harray *M, const harray *S, const mlsettings &set) {
    const int32_t N = X->rows, K = X->cols;
    std::vector<int> code = selector(M, K, "POISREG");
    int np = 1, nz = 1, resp = 0;
    for (int32_t j = 1; j <= K; ++j) {
        int c = code[size_t(j)];
        if (c == 1 || c == -1) ++np, ++nz;
        else if (c == -2) ++nz;
        else if (c == 2 && resp == 0) resp = j;
        else if (c != 0) valerr("POISREG");
    }
    if (resp == 0) valerr("POISREG");
    checkstart(S, np, "POISREG");
    mldata d;
    d.y.assign(size_t(N) + 1, 0);
    for (int32_t i = 1; i <= N; ++i) {
        // a Poisson count is 0 or more: y = -8 was fitted as it stood, to
        // coefficients of no model (regress_test.cpp,
        // RefusalsBeforeAnythingIsRead)
        const double y = hel(X, i, resp);
        if (!(y >= 0)) error("POISREG: counts must be non-negative (row %ld holds %g)", long(i), y);
        d.y[size_t(i)] = y;
    }
    harrayptr Z = newharray(N, nz);
    d.offset.assign(size_t(nz) + 1, 0);
    int at = 0;
    for (int32_t j = 1; j <= K; ++j) {
        int c = code[size_t(j)];
        if (c != 1 && c != -1 && c != -2) continue;
        ++at;
        d.offset[size_t(at)] = c == -2;
        for (int32_t i = 1; i <= N; ++i) {
            double v = hel(X, i, j);
            if (c != 1 && !(v > 0)) valerr("POISREG");
            hel(Z.get(), i, at) = c == 1 ? v : logTAVO(v);
        }
    }
    for (int32_t i = 1; i <= N; ++i) hel(Z.get(), i, nz) = 1;
    // the covariates with coefficients made orthogonal (the offsets stay);
    // the intercept takes their centres
    std::vector<int> cols;
    for (int zc = 1; zc < nz; ++zc)
        if (!d.offset[size_t(zc)]) cols.push_back(zc);
    const orthocols oc = orthogonalise(Z.get(), cols);
    recentring r = identitymap(np);
    addslopes(r, oc, 1);
    addabsorb(r, oc, 1, np, -1);
    d.Z = Z.get();
    d.label = "POISREG";
    std::vector<double> x = startpoint(S, np, 0.0), ng(size_t(np) + 1, 0.0);
    if (!S) x[size_t(np)] = poisstart(d);
    centredfit cf;
    {
        enginescope scope(&d);
        cf = fitcentred(poisregll, r, x, true, 0, [&](std::vector<double> &xc) {
            runengine(regression(set, np, xc.data(), ng.data(), -1), objective<poisregll>);
        });
    }
    // The Hessian on the covariates as given leaves the doubles for
    // covariates near 1E307 (its slope's entry is -577.94 (1.7E307)^2) and
    // printed as "-inf": repaired to MAXNEG and reported, as a stored
    // result is (tests/e2e/regress/statends.do)
    fprepairnamed(hslots(cf.H.get()) + 1, hcount(cf.H.get()), "POISREG");
    ourprint("central difference Hessian matrix\n");
    for (int i = 1; i <= np; ++i) {
        for (int j = 1; j <= np; ++j) ourprint("%4.4lf ", hel(cf.H.get(), i, j));
        ourprint("\n");
    }
    regfit fit{};
    fit.sosq = cf.f;
    fit.table = coeftable(cf.x.data(), cf.se, np);
    fit.covp = cf.covp.release();
    return fit;
}

regfit _corlreg(const harray *X, const harray *S, double cc, const mlsettings &set) {
    const int32_t K = X->cols;
    double ct = std::trunc(cc);
    if (!(ct >= 2 && ct <= K)) valerr("CORLREG");
    const int c = int(ct), Q = K - c;
    const int64_t n = int64_t(c) - 1 + Q;
    checkstart(S, n, "CORLREG");
    // Data for which the likelihood has no maximum are refused by their
    // cause before a fit: from the default start the fit ran to an end that
    // the Hessian refused (or, for an empty last category, to a threshold
    // 18.7 with error 3307 as a fit), and from a start the message blamed
    // the start (regress_test.cpp, FailedFitsSaySoAndStoreNothing, the
    // corlreg rows).
    std::vector<double> total(size_t(c) + 1, 0.0);
    for (int32_t i = 1; i <= X->rows; ++i) {
        if (i % 128 == 0) tavopollflags();
        for (int k = 1; k <= c; ++k) {
            const double m = hel(X, i, Q + k);
            if (!(m >= 0)) error("CORLREG: counts must be non-negative (row %ld, category %d holds %g)", long(i), k, m);
            total[size_t(k)] += m;
        }
    }
    for (int k = 1; k <= c; ++k)
        if (!(total[size_t(k)] > 0))
            error("CORLREG: category %d holds no counts; its threshold is not determined (leave its column out)", k);
    if (S)
        for (int k = 1; k + 1 < c; ++k)
            if (!(hslots(S)[k] < hslots(S)[k + 1]))
                error("CORLREG: the start's thresholds must increase (element %d is not below element %d)", k, k + 1);
    // the covariates made orthogonal (a copy), their centres taken by every
    // threshold
    harrayptr Xc(copyharray(X));
    std::vector<int> cols(static_cast<size_t>(Q));
    for (int j = 1; j <= Q; ++j) cols[size_t(j) - 1] = j;
    const orthocols oc = orthogonalise(Xc.get(), cols);
    if (oc.constant)
        error("CORLREG: covariate %d is constant; its slope and the thresholds are not determined", oc.constant);
    if (oc.combination)
        error("CORLREG: covariate %d is a combination of those before it; the slopes are not determined",
              oc.combination);
    recentring r = identitymap(int(n));
    addslopes(r, oc, c);
    for (int k = 1; k < c; ++k) addabsorb(r, oc, c, k, 1);
    // Counts (weights) whose largest lies outside [1, 2^30) are multiplied
    // by 2^ks, which takes it into [1, 2): the estimates do not depend on a
    // common factor of the weights, while the log-likelihood and the
    // Hessian's tests of its size did. Counts times 1E-7 made the Hessian
    // "singular or not definite; the coefficients are not determined"
    // (shiftscale_test.cpp, CountsScaledTowardsTheEnds). The log-likelihood
    // is scaled back by 2^-ks, the covariance by 2^ks.
    double big = 0;
    for (int32_t i = 1; i <= X->rows; ++i)
        for (int k = 1; k <= c; ++k)
            if (std::isfinite(hel(X, i, Q + k))) big = std::fmax(big, std::fabs(hel(X, i, Q + k)));
    const int ks = big > 0 && (big < 1 || big >= 0x1p30) ? -std::ilogb(big) : 0;
    for (int32_t i = 1; i <= X->rows; ++i)
        for (int k = 1; k <= c; ++k) hel(Xc.get(), i, Q + k) = std::ldexp(hel(X, i, Q + k), ks);
    if (corlseparated(Xc.get(), Q, c))
        error("CORLREG: the covariates separate the categories; the likelihood has no maximum (the estimates "
              "run to infinity)");
    mldata d;
    d.X = Xc.get();
    d.Q = Q;
    d.c = c;
    d.label = "CORLREG";
    d.hasmaximum = true;
    std::vector<double> x = startpoint(S, int(n), 0.0), ng(size_t(n) + 1, 0.0);
    if (!S)
        for (int k = 1; k < c; ++k) x[size_t(k)] = 0.1 * k;
    // thresholds in order: theta_k - theta_(k+1) <= 0
    const int im = c - 2;
    harrayptr a;
    std::vector<double> b(size_t(im) + 1, 0.0);
    std::vector<int16_t> e(size_t(im) + 1, -1);
    if (im > 0) {
        a = newharray(im, n);
        for (int k = 1; k <= im; ++k) {
            hel(a.get(), k, k) = 1;
            hel(a.get(), k, k + 1) = -1;
        }
    }
    centredfit cf;
    {
        enginescope scope(&d);
        cf = fitcentred(corlll, r, x, false, c - 1, [&](std::vector<double> &xc) {
            mininput p = regression(set, int(n), xc.data(), ng.data(), 1);
            p.hessmsw = 2;
            p.newhess = 0;
            p.backtracksw = 1.0;
            p.keephess = 2;
            p.im = int16_t(im);
            p.a = a.get();
            p.b = b.data();
            p.e = e.data();
            runengine(p, objective<corlll>);
        });
    }
    if (ks != 0) {
        cf.f = std::ldexp(cf.f, -ks);
        double *cv = hslots(cf.covp.get());
        for (int64_t q = 1; q <= hcount(cf.covp.get()); ++q) cv[q] = std::ldexp(cv[q], ks);
        for (size_t i = 1; i < cf.se.size(); ++i) cf.se[i] *= std::sqrt(std::ldexp(1.0, ks));
    }
    regfit fit{};
    fit.sosq = -cf.f;
    fit.table = coeftable(cf.x.data(), cf.se, int(n));
    fit.covp = cf.covp.release();
    return fit;
}

double glogregloglik(const harray *Z, const double *y, int v, const double *x) {
    mldata d;
    d.Z = Z;
    d.y.assign(y, y + Z->rows + 1);
    d.q1 = int(Z->cols);
    d.v = v;
    enginescope scope(&d);
    return glogregll(x);
}

double poisregloglik(const harray *Z, const double *y, const double *x) {
    mldata d;
    d.Z = Z;
    d.y.assign(y, y + Z->rows + 1);
    d.offset.assign(size_t(Z->cols) + 1, 0);
    enginescope scope(&d);
    return poisregll(x);
}

double corlregloglik(const harray *X, int c, const double *x) {
    mldata d;
    d.X = X;
    d.c = c;
    d.Q = int(X->cols) - c;
    enginescope scope(&d);
    return corlll(x);
}

}  // namespace tavo
