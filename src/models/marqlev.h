// The Marquardt-Levenberg engine of FIT: the iteration over damped normal
// equations, the sweep inversion it shares with the constraint step, the
// convergence test, the statistics of the best point and the printed reports.
#pragma once
#include <cstdint>
#include <vector>

namespace tavo {

// How the engine reaches the models: hooks installed by its caller (the FIT
// statement evaluates user functions through them, the unit tests C++ code).
// Vectors are 1-based; dfidpj is N rows by n columns, row-major, element
// (i, j) at (i - 1) n + j.
struct fithooks {
    void *ctx;
    // Model values at param[1..n] into out[1..N]. Required.
    void (*values)(void *ctx, const double *param, double *out);
    // Exact partial derivatives at param into dfidpj; null: central differences.
    void (*partials)(void *ctx, const double *param, double *dfidpj);
    // Outer weights of points whose weight is a function, at param, into
    // weight[1..N] (first 1 at the start of a fit); null: weights are fixed.
    void (*weights)(void *ctx, const double *param, double *weight, int first);
    // Polls the keyboard: Q stops the fit, R switches the reports by storing
    // 15 or 8 in *reportsw. Null: no keyboard.
    void (*poll)(void *ctx, int16_t *reportsw);
    // True once Q has stopped the fit. Null: never.
    bool (*stopped)(void *ctx);
};

// The state of one fit. The caller fills the inputs and calls marqlev; the
// results stay here for the report and for the workspace. Vectors are
// 1-based (element 0 unused); matrices row-major, 1-based.
struct fitstate {
    // Inputs.
    int32_t fitpts = 0;             // N, data points
    int16_t nparm = 0;              // n, parameter elements
    std::vector<double> y;          // [1..N] observations
    std::vector<double> weight;     // [1..N] outer weights
    std::vector<double> param;      // [1..n] start; on return the best point
    std::vector<const char *> labels;  // [1..n] names for the reports
    int16_t ncs = 0;                // linear constraints, expanded over the elements:
    std::vector<double> ca;         //   ncs-by-n coefficients a(i, p)
    std::vector<double> cvec;       //   [1..ncs] right sides
    std::vector<int16_t> crelop;    //   [1..ncs] -1 at most, 0 equal, +1 at least
    std::vector<int> cscale;        //   [1..ncs] row i (with its right side) was divided by 2^cscale[i]
                                    //   (empty: none); its multiplier is reported times 2^-cscale[i]
    int32_t maxiter = 50;           // MAXITER (past 32767 too)
    int16_t lsqreportsw = 0;        // LSQRPT bits
    double fitnorm = 2;             // FITNORM
    double tolsos = 1e-8;           // TOLSOS
    int16_t dgradsw = 1;            // DGRADSW
    fithooks hooks{};

    // Work state of the iteration (the names of the method's description).
    std::vector<double> parambest, paramsave;    // [1..n]
    std::vector<double> yhat, yhatbest, resid;   // [1..N]
    std::vector<double> insideweight;            // [1..N] inner weights
    std::vector<double> dfidpj;                  // N-by-n partials
    std::vector<double> dgrad;                   // [1..n] J'W r, later the steepest-descent step
    std::vector<double> cov;                     // n-by-n: normal matrix above the diagonal, inverse on and below
    std::vector<double> stddevests;              // [1..n] normal diagonal, then standard errors
    std::vector<double> depvals;                 // [1..n] damped diagonal, then dependencies
    std::vector<int16_t> ib;                     // [1..n] active flags of the sweep, all 1
    std::vector<double> plus, minus;             // [1..N] model values for the difference quotients
    double clow = 1e-10, chigh = 1e4, cstep = 10;  // lowest and highest damping, damping factor
    double nexteps = 0;
    double bestsosq = 0, prevbestsosq = 0;
    int32_t numiter = 0;
    int64_t fctcount = 0;                        // model evaluations (each over all points)
    std::vector<double> lagrange, lagrangebest;  // [1..ncs] multipliers
    // Overflow in the models: trialoverflow is cleared by the engine before
    // each call of the values hook and set by the hook when the values it
    // gives repaired an overflow on the way (an intermediate result replaced
    // by MAXPOS); bestoverflow is the flag of the best point's values.
    bool trialoverflow = false, bestoverflow = false;

    // Work state of the constrained step.
    std::vector<double> cp;       // [1..ncs] violations (positive: violated)
    std::vector<double> cct;      // ncs-by-ncs cross products above, inverse on and below
    std::vector<double> cctdiag;  // [1..max(n, ncs)]
    std::vector<int16_t> icb;     // [1..ncs] active flags
    std::vector<double> xnew, xold;

    // Results of a finished fit.
    int16_t convsw = 0;   // 1 converged, 2 not converged
    double rms = 0, devfract = 0, r2 = 0;
};

// Runs one whole fit: leaves the best parameters in param and the results
// (covariance in cov, standard errors in stddevests, dependencies in depvals,
// bestsosq, rms, devfract, r2, convsw, numiter, lagrangebest, yhatbest).
// Abandonment by a hook passes through; param then holds the last trial and
// parambest the best point found so far.
void marqlev(fitstate &st);

// The final report of LSQRPT bit 8; linearsw as the setting LINEARSW.
void fitreport(const fitstate &st, bool linearsw);

// A parameter beyond this size, times the largest observation where that
// exceeds 1, has run off: the models no longer tell its value, and a sum
// of squares that stops falling there is no minimum. Relative to the data,
// so that a line through data near 1E150 (tests/e2e/matrix/rangeends.do)
// keeps its intercept of 2.2E150 unremarked.
constexpr double RUNOFFSIZE = 1e30;
// What a finished fit leaves in doubt, whatever convsw says
// (tests/models/marqlev_test.cpp, DoubtsOfTheBestPoint).
struct fitdoubts {
    std::vector<char> runoff;        // [1..n] |value| beyond RUNOFFSIZE max(1, max |y|) (or no number)
    std::vector<char> undetermined;  // [1..n] standard error MAXPOS
    bool overflowed = false;         // the models overflowed at the best point: bestoverflow,
                                     // or a value there MAXPOS in size or no number
    bool any() const;
};
fitdoubts doubts(const fitstate &st);
// The parameter listing of the progress reports.
void printparams(const fitstate &st);

// Sweep inversion of a symmetric matrix whose off-diagonal elements are in
// the strict upper triangle of a (n-by-n, 1-based row-major) and whose
// diagonal is diag[1..n]: writes the inverse into the diagonal and the strict
// lower triangle of a over the active indices. k = 0 inverts afresh over
// every active index with a nonzero diagonal, k > 0 adds index k, k < 0
// removes index -k; tol is the relative pivot floor.
void matinv(int16_t n, double *a, const double *diag, double tol, int16_t k, int16_t *active);
// x = S b, S the inverse held by matinv in a, over the active indices (the
// others get 0).
void lineq(int16_t n, const double *a, const double *b, const int16_t *active, double *x);

// The constrained step: mode 1 at the start of a fit, 0 after a trial step,
// 2 the Euclidean second pass; moves param onto the violated constraints and
// leaves the multipliers in lag[1..ncs].
void constrainparams(fitstate &st, int mode, double *lag);
// Fills st.cp at st.param; true when some constraint is violated.
bool checkconstraints(fitstate &st);

}  // namespace tavo
