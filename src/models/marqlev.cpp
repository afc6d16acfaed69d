// The Marquardt-Levenberg engine: damped normal equations probed with rising
// damping, an optional steepest-descent probe, the convergence test, the
// statistics of the best point and the progress and final reports.
//
// Method: each iteration builds H = J'WJ and g = J'W r once from the partials
// J at the iteration's start (W the inner weights, r the residuals of the best
// point), then probes damping values eps = 1e-10, 1e-9, ... up to 1e4 solving
// (H + eps diag H) s = g by sweep inversion; a probe whose step shrank by less
// than the damping factor since the last evaluated one is skipped without
// evaluating the models. A probe lowering the best sum by more than TOLSOS
// relative ends the iteration at once. Lp norms (FITNORM other than 2) work by
// iteratively reweighted least squares: the inner weights are w |r|^(p-2) of
// the best point, renewed at every iteration.
// Sources: D. W. Marquardt, J. SIAM 11 (1963) 431-441; the sweep inversion
// as in Goodnight, The American Statistician 33 (1979) 149-158.
// Accuracy: with exact partials the 27 NIST StRD nonlinear problems reach
// the certified parameters to 6 digits or more and the certified residual
// sums to 9 from the starts listed in tests/models/nist_test.cpp.
// Errors: none of its own; the hooks' errors abandon the statement.
#include "models/marqlev.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/densekern.h"

namespace tavo {

// Relative pivot floor of the sweep inversion of the normal matrix.
constexpr double NORMALTOL = 1e-9;
// Steepest-descent step length floor (squared), used when the parameters are
// all near 0.
constexpr double SDMINSQ = 0.004;
// log10(e), for the halving exponent of the steepest-descent probe.
constexpr double LOG10E = 0.434294481903251;

static inline double &el(std::vector<double> &a, int n, int i, int j) { return a[size_t((i - 1) * n + j)]; }

// --- sweep inversion ---------------------------------------------------------

void matinv(int16_t n, double *a, const double *diag, double tol, int16_t k, int16_t *active) {
    auto A = [&](int i, int j) -> double & { return a[(i - 1) * n + j]; };
    // S(e, f) of the inverse: the diagonal and the strict lower triangle.
    auto S = [&](int e, int f) -> double & { return e >= f ? A(e, f) : A(f, e); };
    std::vector<double> u(size_t(n) + 1), x(size_t(n) + 1);
    if (k < 0) {
        int q = -k;
        active[q] = 0;
        double sqq = S(q, q);
        if (sqq == 0) return;
        for (int e = 1; e <= n; ++e) {
            if (!active[e]) continue;
            double seq = S(e, q) / sqq;
            for (int f = 1; f <= e; ++f)
                if (active[f]) S(e, f) -= seq * S(f, q);
        }
        return;
    }
    if (k == 0)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= i; ++j) A(i, j) = 0;
    int first = k == 0 ? 1 : k, last = k == 0 ? n : k;
    for (int c = first; c <= last; ++c) {
        if (k == 0 && (!active[c] || diag[c] == 0)) continue;
        active[c] = 0;
        int top = k == 0 ? c : n;
        for (int e = 1; e <= top; ++e) u[size_t(e)] = e == c ? diag[c] : (e < c ? A(e, c) : A(c, e));
        // x = S u over the active indices
        double d = diag[c];
        for (int e = 1; e <= n; ++e) {
            x[size_t(e)] = 0;
            if (!active[e]) continue;
            double s = 0;
            for (int f = 1; f <= top; ++f)
                if (active[f]) s += S(e, f) * u[size_t(f)];
            x[size_t(e)] = s;
        }
        for (int e = 1; e <= top; ++e)
            if (active[e]) d -= u[size_t(e)] * x[size_t(e)];
        double pivot = std::max(d, tol * diag[c]);
        double rp = 1 / pivot;
        S(c, c) = rp;
        for (int e = 1; e <= n; ++e) {
            if (!active[e]) continue;
            S(c, e) = -rp * x[size_t(e)];
        }
        for (int e = 1; e <= n; ++e) {
            if (!active[e]) continue;
            double ve = rp * x[size_t(e)];
            for (int f = 1; f <= e; ++f)
                if (active[f]) S(e, f) += ve * x[size_t(f)];
        }
        active[c] = 1;
    }
}

void lineq(int16_t n, const double *a, const double *b, const int16_t *active, double *x) {
    for (int e = 1; e <= n; ++e) {
        double s = 0;
        if (active[e])
            for (int f = 1; f <= n; ++f)
                if (active[f]) s += (e >= f ? a[(e - 1) * n + f] : a[(f - 1) * n + e]) * b[f];
        x[e] = s;
    }
}

// --- reports -----------------------------------------------------------------

void printparams(const fitstate &st) {
    for (int j = 1; j <= st.nparm; ++j) ourprint("%le   %s\n", st.param[size_t(j)], st.labels[size_t(j)]);
}

void fitreport(const fitstate &st, bool linearsw) {
    ourprint("final parameter values\n");
    ourprint("      value               error                dependency    parameter\n");
    for (int j = 1; j <= st.nparm; ++j)
        ourprint("% 15.10lg     % 15.10lg       % 15.10lg   %-s\n", st.param[size_t(j)], st.stddevests[size_t(j)],
                 st.depvals[size_t(j)], st.labels[size_t(j)]);
    ourprint("%ld iterations\n", long(st.numiter));
    ourprint(st.convsw == 1 ? "CONVERGED\n" : "NOT CONVERGED\n");
    ourprint("best weighted sum of squares = %le\n", st.bestsosq);
    ourprint("weighted root mean square error = %le\n", st.rms);
    ourprint("weighted deviation fraction = %le\n", st.devfract);
    bool active = false;
    for (int i = 1; i <= st.ncs; ++i)
        if (st.lagrangebest[size_t(i)] != 0) active = true;
    if (linearsw && st.r2 >= 0 && !active) ourprint("R squared = %le\n", st.r2);
    if (st.ncs > 0) {
        if (!active) ourprint("no active constraints\n");
        for (int i = 1; i <= st.ncs; ++i)
            if (st.lagrangebest[size_t(i)] != 0)
                ourprint("lagrange multiplier[%hd] = %1.10lg\n", int16_t(i),
                         st.cscale.empty() ? st.lagrangebest[size_t(i)]
                                           : std::ldexp(st.lagrangebest[size_t(i)], -st.cscale[size_t(i)]));
    }
}

bool fitdoubts::any() const {
    return overflowed || std::find(runoff.begin(), runoff.end(), 1) != runoff.end() ||
           std::find(undetermined.begin(), undetermined.end(), 1) != undetermined.end();
}

fitdoubts doubts(const fitstate &st) {
    fitdoubts d;
    d.runoff.assign(size_t(st.nparm) + 1, 0);
    d.undetermined.assign(size_t(st.nparm) + 1, 0);
    double ymax = 1;
    for (int32_t i = 1; i <= st.fitpts; ++i)
        if (std::isfinite(st.y[size_t(i)])) ymax = std::fmax(ymax, std::fabs(st.y[size_t(i)]));
    const double far = RUNOFFSIZE * ymax;  // beyond the doubles: no size is too large
    for (int j = 1; j <= st.nparm; ++j) {
        d.runoff[size_t(j)] = !(std::fabs(st.param[size_t(j)]) <= far);
        d.undetermined[size_t(j)] = !(st.stddevests[size_t(j)] < MAXPOSV);
    }
    d.overflowed = st.bestoverflow;
    for (int32_t i = 1; i <= st.fitpts && !d.overflowed; ++i) d.overflowed = !(std::fabs(st.yhatbest[size_t(i)]) < MAXPOSV);
    return d;
}

// --- model evaluation --------------------------------------------------------

static bool stopped(const fitstate &st) { return st.hooks.stopped && st.hooks.stopped(st.hooks.ctx); }

// Sum over points of inner weight times |y - out|^norm, after the model values
// at param went into out. After Q (and at least one evaluation) it returns
// MAXPOS at once. A sum that overflows or is not a number counts as MAXPOS, so
// that no such point is ever taken for a better one.
static double evalfct(fitstate &st, double norm, std::vector<double> &out) {
    if (st.fctcount > 0 && stopped(st)) return MAXPOSV;
    st.trialoverflow = false;
    st.hooks.values(st.hooks.ctx, st.param.data(), out.data());
    ++st.fctcount;
    double sum = 0;
    for (int i = 1; i <= st.fitpts; ++i) {
        double d = std::fabs(st.y[size_t(i)] - out[size_t(i)]);
        double t = norm == 2 ? d * d : norm == 1 ? d : std::pow(d, norm);
        sum += t * st.insideweight[size_t(i)];
    }
    if (!(sum <= MAXPOSV)) sum = MAXPOSV;
    return sum;
}

// Outer weights from the weight functions, then the inner weights: the outer
// ones at the start or for least squares, else reweighted by |r|^(p-2) of the
// best point (a zero residual keeps the outer weight).
static void evalwts(fitstate &st, int first) {
    if (st.hooks.weights) st.hooks.weights(st.hooks.ctx, st.param.data(), st.weight.data(), first);
    for (int i = 1; i <= st.fitpts; ++i) {
        double w = st.weight[size_t(i)];
        // a negative weight would make the sum of squares negative and its minimum a maximum
        if (!(w >= 0)) error("FIT: weights must not be negative");
        if (!first && st.fitnorm != 2) {
            double d = std::fabs(st.yhatbest[size_t(i)] - st.y[size_t(i)]);
            if (d != 0) w *= std::pow(d, st.fitnorm - 2);
        }
        st.insideweight[size_t(i)] = w;
    }
}

// Partials at param: exact through the hook, else central differences with a
// step of 1% of the parameter, and 1e-9 for a parameter of 0, whose scale is
// not known. Below 1e-8 the step is 1% of the parameter as well (a fixed
// 1e-9 was a third of a rate of 2.7E-9, x near 1E8, and the fit stopped
// 1.6E-4 from its least squares: tests/e2e/fit/tolscaled.do), unless the
// change of every model value is lost in its rounding (a parameter near 0
// of a model whose scale is 1), when it is taken again with the step 1e-9.
constexpr double PARTIALFLOOR = 1e-8;   // below it a parameter's step is checked
constexpr double PARTIALZERO = 1e-9;    // the step of a parameter of 0
constexpr double PARTIALNOISE = 1e4;    // a change within this many eps of a value is rounding
static void evalpartials(fitstate &st) {
    if (st.hooks.partials) {
        st.hooks.partials(st.hooks.ctx, st.param.data(), st.dfidpj.data());
        return;
    }
    int n = st.nparm;
    for (int j = 1; j <= n; ++j) {
        double v = st.param[size_t(j)];
        double h = 0.01 * std::fabs(v);
        if (!(h > 0)) h = PARTIALZERO;
        for (;;) {
            st.param[size_t(j)] = v + h;
            evalfct(st, 2, st.plus);
            st.param[size_t(j)] = v - h;
            evalfct(st, 2, st.minus);
            st.param[size_t(j)] = v;
            if (h == PARTIALZERO || !(std::fabs(v) < PARTIALFLOOR)) break;
            bool seen = false;
            for (int i = 1; i <= st.fitpts && !seen; ++i) {
                const double p = st.plus[size_t(i)], m = st.minus[size_t(i)];
                seen = std::fabs(p - m) > PARTIALNOISE * DBL_EPSILON * std::fmax(std::fabs(p), std::fabs(m));
            }
            if (seen) break;
            h = PARTIALZERO;
        }
        for (int i = 1; i <= st.fitpts; ++i)
            el(st.dfidpj, n, i, j) = (st.plus[size_t(i)] - st.minus[size_t(i)]) / (h + h);
    }
}

// --- convergence and statistics ----------------------------------------------

// Standard errors, dependencies and covariance of the best point from the
// undamped normal matrix of the last iteration; the deviation fraction and R
// squared from the best model values.
static void statistics(fitstate &st) {
    int n = st.nparm, N = st.fitpts;
    double dof = std::max(N - n, 1);
    st.rms = std::sqrt(st.bestsosq / dof);
    matinv(int16_t(n), st.cov.data(), st.stddevests.data(), NORMALTOL, 0, st.ib.data());
    double scale = st.bestsosq / dof;
    for (int j = 1; j <= n; ++j) {
        double c = el(st.cov, n, j, j), a = st.stddevests[size_t(j)];
        // An inverse element that is 0 (no model depends on the parameter) or
        // not finite (partials that overflowed) leaves the parameter undetermined.
        bool undetermined = c == 0 || !std::isfinite(c);
        st.depvals[size_t(j)] = !undetermined && a * c > 0 ? 1 - 1 / (a * c) : 1;
        st.stddevests[size_t(j)] = undetermined ? MAXPOSV : std::sqrt(c) * st.rms;
        for (int k = 1; k <= j; ++k) el(st.cov, n, j, k) *= scale;
    }
    for (int j = 1; j <= n; ++j)
        for (int k = j + 1; k <= n; ++k) el(st.cov, n, j, k) = el(st.cov, n, k, j);
    // The total sum of squares about the mean of y: y'y - (sum y)^2 / N
    // cancels for y far from 0 (six points near 1E9 gave R squared 1 for
    // 0.98435, fifty gave 1.000627; tests/e2e/fit/rsquaredshift.do).
    double sy = 0;
    for (int i = 1; i <= N; ++i) sy += st.y[size_t(i)];
    const double ybar = N > 0 ? sy / N : 0;
    // Each ratio's sums are formed on y, its residuals and deviations
    // divided by the power of 2 of the largest of them: squares of data
    // near 1E200 overflowed (R squared NaN), near 1E-170 vanished.
    double big = 0;
    for (int i = 1; i <= N; ++i) {
        const double yi = st.y[size_t(i)];
        big = std::fmax(big, std::fmax(std::fabs(yi), std::fmax(std::fabs(st.yhatbest[size_t(i)] - yi),
                                                                    std::fabs(yi - ybar))));
    }
    const int ex = rangeexp(&big, 1, 1);
    double num = 0, den = 0, sse = 0, tot = 0;
    for (int i = 1; i <= N; ++i) {
        double yi = st.y[size_t(i)], w = st.weight[size_t(i)], d = st.yhatbest[size_t(i)] - yi;
        const double dev = std::ldexp(yi - ybar, -ex);
        yi = std::ldexp(yi, -ex);
        d = std::ldexp(d, -ex);
        num += std::fabs(d * w * yi);
        den += yi * w * yi;
        sse += d * d;
        tot += dev * dev;
    }
    st.devfract = den == 0 ? MAXPOSV : num / den;
    st.r2 = tot == 0 ? 1 : 1 - sse / tot;
}

// The test after an iteration (or on Q): 0 to go on, else the fit is finished
// with convsw 1 (converged) or 2 (not), and the statistics are computed.
// Always puts the best point into param.
static int convergetest(fitstate &st) {
    st.convsw = st.prevbestsosq - st.bestsosq <= st.prevbestsosq * st.tolsos ? 1 : 0;
    st.param = st.parambest;
    if (st.hooks.poll) st.hooks.poll(st.hooks.ctx, &st.lsqreportsw);
    if (stopped(st)) {
        st.maxiter = 0;
        st.convsw = 0;
        ourprint("FIT INTERRUPTED BY Q\n");
    }
    if (st.maxiter < 1) st.numiter = 0;
    if (st.numiter < st.maxiter && st.convsw != 1) {
        ++st.numiter;
        return 0;
    }
    if (st.convsw == 0) st.convsw = 2;
    statistics(st);
    return st.convsw;
}

// --- the iteration -------------------------------------------------------------

static void setup(fitstate &st) {
    size_t n1 = size_t(st.nparm) + 1, N1 = size_t(st.fitpts) + 1, c1 = size_t(st.ncs) + 1;
    st.parambest.assign(n1, 0);
    st.paramsave.assign(n1, 0);
    st.yhat.assign(N1, 0);
    st.yhatbest.assign(N1, 0);
    st.resid.assign(N1, 0);
    st.insideweight.assign(N1, 0);
    st.dfidpj.assign((N1 - 1) * (n1 - 1) + 1, 0);
    st.dgrad.assign(n1, 0);
    st.cov.assign((n1 - 1) * (n1 - 1) + 1, 0);
    st.stddevests.assign(n1, 0);
    st.depvals.assign(n1, 0);
    st.ib.assign(n1, 1);
    if (!st.hooks.partials) {
        st.plus.assign(N1, 0);
        st.minus.assign(N1, 0);
    }
    st.lagrange.assign(c1, 0);
    st.lagrangebest.assign(c1, 0);
    size_t m1 = std::max(n1, c1);
    st.cp.assign(c1, 0);
    st.cct.assign((c1 - 1) * (c1 - 1) + 1, 0);
    st.cctdiag.assign(m1, 0);
    st.icb.assign(c1, 0);
    st.xnew.assign(c1, 0);
    st.xold.assign(m1, 0);
    st.fctcount = 0;
    st.convsw = 0;
}

// Builds the normal equations at the start of an iteration: resid, dgrad,
// the diagonal in stddevests and the off-diagonal elements above the diagonal
// of cov.
static void normalequations(fitstate &st) {
    int n = st.nparm;
    std::fill(st.cov.begin(), st.cov.end(), 0.0);
    std::fill(st.stddevests.begin(), st.stddevests.end(), 0.0);
    std::fill(st.dgrad.begin(), st.dgrad.end(), 0.0);
    for (int i = 1; i <= st.fitpts; ++i) {
        double r = st.y[size_t(i)] - st.yhatbest[size_t(i)];
        st.resid[size_t(i)] = r;
        double w = st.insideweight[size_t(i)];
        const double *row = &st.dfidpj[size_t((i - 1) * n)];
        for (int j = 1; j <= n; ++j) {
            double wd = w * row[j];
            st.dgrad[size_t(j)] += wd * r;
            st.stddevests[size_t(j)] += wd * row[j];
            double *cj = &st.cov[size_t((j - 1) * n)];
            for (int k = j + 1; k <= n; ++k) cj[k] += wd * row[k];
        }
    }
}

void marqlev(fitstate &st) {
    const int n = st.nparm;
    setup(st);
    // Start: project onto the constraints, the first sum in the norm itself.
    st.numiter = 1;
    st.paramsave = st.param;
    if (st.ncs > 0) constrainparams(st, 1, st.lagrange.data());
    std::fill(st.lagrange.begin(), st.lagrange.end(), 0.0);
    st.parambest = st.param;
    evalwts(st, 1);
    st.bestsosq = evalfct(st, st.fitnorm, st.yhat);
    st.yhatbest = st.yhat;
    st.bestoverflow = st.trialoverflow;
    st.prevbestsosq = st.bestsosq;

    for (;;) {  // one iteration
        if (stopped(st) && convergetest(st)) return;
        evalpartials(st);
        st.paramsave = st.param;
        evalwts(st, 0);
        if (st.fitnorm != 2) {
            // The best sum in the new inner weights: w |r|^(p-2) r^2 is the Lp
            // term w |r|^p of the best point, so the sums that the probes are
            // compared with stay those of the norm being minimised.
            double s = 0;
            for (int i = 1; i <= st.fitpts; ++i) {
                double r = st.y[size_t(i)] - st.yhatbest[size_t(i)];
                s += st.insideweight[size_t(i)] * r * r;
            }
            if (s <= MAXPOSV) st.bestsosq = s;
        }
        if (st.lsqreportsw & 1) ourprint("Begin iteration %ld bestsosq=%le\n", long(st.numiter), st.bestsosq);
        if (st.lsqreportsw & 4) printparams(st);
        bool sdmode = false;
        st.prevbestsosq = st.bestsosq;
        st.nexteps = st.clow;
        normalequations(st);
        if (st.lsqreportsw & 16) {
            ourprint("     dgrad              ptpdia\n");
            for (int j = 1; j <= n; ++j) ourprint("  : %12.6lf  : %12.6lf\n", st.dgrad[size_t(j)], st.stddevests[size_t(j)]);
        }
        if (st.maxiter < 1) {
            convergetest(st);
            return;
        }
        double lastsize = 0;
        int verdict = -1;  // -1: go on probing; 0: next iteration; else finished
        while (verdict < 0) {
            // Probe (step 10): a new trial, unless the damping ran out.
            double eps = st.nexteps;
            st.nexteps = st.cstep * eps;
            bool evaluate = false;
            if (eps <= st.chigh) {
                if (sdmode) {
                    double f = std::exp2(std::log(eps) * LOG10E + 1);
                    for (int j = 1; j <= n; ++j) st.param[size_t(j)] = st.paramsave[size_t(j)] + st.dgrad[size_t(j)] / f;
                } else {
                    for (int j = 1; j <= n; ++j) st.depvals[size_t(j)] = st.stddevests[size_t(j)] * (1 + eps);
                    matinv(int16_t(n), st.cov.data(), st.depvals.data(), NORMALTOL, 0, st.ib.data());
                    lineq(int16_t(n), st.cov.data(), st.dgrad.data(), st.ib.data(), st.param.data());
                    for (int j = 1; j <= n; ++j) st.param[size_t(j)] += st.paramsave[size_t(j)];
                }
                if (st.ncs > 0) constrainparams(st, 0, st.lagrange.data());
                if (sdmode) {
                    evaluate = true;
                } else {
                    // Step size in the metric of the normal diagonal (step 12).
                    double s = 0;
                    for (int j = 1; j <= n; ++j) {
                        double d = st.param[size_t(j)] - st.paramsave[size_t(j)];
                        s += st.stddevests[size_t(j)] * d * d;
                    }
                    if (s == 0) {
                        verdict = convergetest(st);
                        break;
                    }
                    if (eps == st.clow) {
                        lastsize = s;
                        double m = 1;
                        for (int j = 1; j <= n; ++j) m = std::max(m, el(st.cov, n, j, j) * st.stddevests[size_t(j)]);
                        double t = 1 / (std::sqrt(2.0 * n) * m);
                        if (eps < t) st.nexteps = st.cstep * t;
                        evaluate = true;
                    } else if (st.cstep * s <= lastsize) {
                        lastsize = s;
                        evaluate = true;
                    }
                }
            } else {
                evaluate = true;  // the last trial is always evaluated
            }
            if (!evaluate) continue;

            // Evaluate (step 13).
            double sos = evalfct(st, 2, st.yhat);
            if (st.lsqreportsw & 2) {
                ourprint("%s eps = %le\n      sum of squares = %1.13lg\n",
                         sdmode ? " steepest-descent search" : " Marquardt-Levenberg line search probe:", eps, sos);
                if (st.lsqreportsw & 4) printparams(st);
            }
            if (sos < st.bestsosq) {
                st.bestsosq = sos;
                st.yhatbest = st.yhat;
                st.bestoverflow = st.trialoverflow;
                st.parambest = st.param;
                st.lagrangebest = st.lagrange;
                if (sos < (1 - st.tolsos) * st.prevbestsosq) {
                    verdict = convergetest(st);
                    break;
                }
            }
            bool trysd = false;
            if (st.nexteps > st.chigh || sdmode) {
                if (st.dgradsw && !sdmode) trysd = true;
                else {
                    verdict = convergetest(st);
                    break;
                }
            } else {
                // The sum the linear model predicts for this trial (step 16).
                double pred = 0;
                for (int i = 1; i <= st.fitpts; ++i) {
                    const double *row = &st.dfidpj[size_t((i - 1) * n)];
                    double r = st.resid[size_t(i)];
                    for (int j = 1; j <= n; ++j) r -= row[j] * (st.param[size_t(j)] - st.paramsave[size_t(j)]);
                    pred += st.insideweight[size_t(i)] * r * r;
                }
                trysd = !(pred <= (1 - st.tolsos) * st.prevbestsosq || st.dgradsw == 0 || eps <= st.clow);
            }
            if (!trysd) continue;
            // Steepest descent (step 17): one probe of length sqrt(max(a, 0.004))
            // along the gradient. A zero gradient (constraints can make it so
            // while the projected step is not) has no direction: no probe.
            // The squares are summed divided by the power of 2 of the largest
            // (parameters or gradients near 1E200 overflowed, near 1E-170
            // vanished) and the ratio scaled back, the same digits elsewhere.
            int ea = 0, eg = 0;
            double a = scaledsquares(&st.param[1], n, 1, &ea), g = scaledsquares(&st.dgrad[1], n, 1, &eg);
            if (std::ldexp(a, 2 * ea) < SDMINSQ) a = SDMINSQ, ea = 0;
            if (!(g > 0)) {
                if (st.nexteps > st.chigh) {
                    verdict = convergetest(st);
                    break;
                }
                continue;
            }
            st.nexteps = 0.1;
            sdmode = true;
            double f = std::ldexp(std::sqrt(a / g), ea - eg);
            for (int j = 1; j <= n; ++j) st.dgrad[size_t(j)] *= f;
        }
        if (verdict > 0) return;
    }
}

}  // namespace tavo
