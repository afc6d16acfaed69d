// The fitting engine on small problems with known answers: the sweep
// inversion, linear models, the statistics and their edge cases, constraints,
// Lp norms, the Q and R keys, numeric partials and the printed reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/symtab.h"
#include "models/marqlev.h"

using namespace tavo;

namespace {

// A model as a C++ function of the parameters and a point's x, fitted to
// (x, y) pairs; the context of the hooks.
struct toymodel {
    std::vector<double> x;
    std::function<double(const double *, double)> f;  // parameters 1-based
    std::vector<std::vector<double>> seen;            // parameters of each evaluation
    int stopafter = -1;                               // evaluations before Q
    int evals = 0;
    int rpress = -1;                                  // poll count at which R is pressed
    int polls = 0;
    int n = 0;                                        // parameters
    // Where the model "overflows on the way": the values hook then raises
    // the fit's trialoverflow, as the language's evaluation does.
    std::function<bool(const double *)> overflowsat;
    fitstate *st = nullptr;
};

void toyvalues(void *ctx, const double *param, double *out) {
    auto *m = static_cast<toymodel *>(ctx);
    m->seen.emplace_back(param, param + m->n + 1);
    ++m->evals;
    for (size_t i = 0; i < m->x.size(); ++i) out[i + 1] = m->f(param, m->x[i]);
    if (m->overflowsat && m->overflowsat(param)) m->st->trialoverflow = true;
}
bool toystopped(void *ctx) {
    auto *m = static_cast<toymodel *>(ctx);
    return m->stopafter >= 0 && m->evals >= m->stopafter;
}
void toypoll(void *ctx, int16_t *reportsw) {
    auto *m = static_cast<toymodel *>(ctx);
    if (m->polls++ == m->rpress) *reportsw = 15;
}

void setup(fitstate &st, toymodel &m, const std::vector<double> &y, const std::vector<double> &start) {
    st.fitpts = int32_t(y.size());
    st.nparm = int16_t(start.size());
    m.n = int(start.size());
    st.y.assign(1, 0);
    st.y.insert(st.y.end(), y.begin(), y.end());
    st.weight.assign(y.size() + 1, 1.0);
    st.param.assign(1, 0);
    st.param.insert(st.param.end(), start.begin(), start.end());
    static const char *names[] = {"", "A", "B", "C", "D"};
    st.labels.assign(names, names + start.size() + 1);
    st.maxiter = 50;
    st.tolsos = 1e-10;
    st.hooks = fithooks{&m, toyvalues, nullptr, nullptr, toypoll, toystopped};
}

// Everything fn prints.
std::string printed(const std::function<void()> &fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// A symmetric positive definite matrix with its diagonal apart, as the sweep
// takes it: off-diagonals above the diagonal of a, diagonal in d.
void spd(int n, std::vector<double> &full, std::vector<double> &a, std::vector<double> &d) {
    full.assign(size_t(n * n + 1), 0);
    a.assign(size_t(n * n + 1), 0);
    d.assign(size_t(n + 1), 0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) full[size_t((i - 1) * n + j)] = 1.0 / (i + j) + (i == j ? 1.0 : 0.0);
    for (int i = 1; i <= n; ++i) {
        d[size_t(i)] = full[size_t((i - 1) * n + i)];
        for (int j = i + 1; j <= n; ++j) a[size_t((i - 1) * n + j)] = full[size_t((i - 1) * n + j)];
    }
}

// Largest |full * S - I| over the active block, S read from the sweep's lower triangle.
double inverseerror(int n, const std::vector<double> &full, const std::vector<double> &a, const int16_t *active) {
    auto S = [&](int e, int f) { return e >= f ? a[size_t((e - 1) * n + f)] : a[size_t((f - 1) * n + e)]; };
    double worst = 0;
    for (int i = 1; i <= n; ++i) {
        if (!active[i]) continue;
        for (int j = 1; j <= n; ++j) {
            if (!active[j]) continue;
            double s = 0;
            for (int k = 1; k <= n; ++k)
                if (active[k]) s += full[size_t((i - 1) * n + k)] * S(k, j);
            worst = std::max(worst, std::fabs(s - (i == j ? 1 : 0)));
        }
    }
    return worst;
}

TEST(Sweep, InvertsAddsAndRemovesIndices) {
    int n = 6;
    std::vector<double> full, a, d;
    spd(n, full, a, d);
    std::vector<int16_t> act(size_t(n + 1), 1);
    matinv(int16_t(n), a.data(), d.data(), 1e-9, 0, act.data());
    EXPECT_LT(inverseerror(n, full, a, act.data()), 1e-14);
    // Removing index 3 leaves the inverse of the other five; adding it back
    // gives the whole inverse again.
    matinv(int16_t(n), a.data(), d.data(), 1e-9, -3, act.data());
    EXPECT_EQ(act[3], 0);
    EXPECT_LT(inverseerror(n, full, a, act.data()), 1e-14);
    matinv(int16_t(n), a.data(), d.data(), 1e-9, 3, act.data());
    EXPECT_EQ(act[3], 1);
    EXPECT_LT(inverseerror(n, full, a, act.data()), 1e-14);
    // x = S b
    std::vector<double> b(size_t(n + 1), 1.0), x(size_t(n + 1));
    lineq(int16_t(n), a.data(), b.data(), act.data(), x.data());
    for (int i = 1; i <= n; ++i) {
        double s = 0;
        for (int k = 1; k <= n; ++k) s += full[size_t((i - 1) * n + k)] * x[size_t(k)];
        EXPECT_NEAR(s, 1.0, 1e-14);
    }
}

TEST(Sweep, ZeroDiagonalStaysOutAndSingularDirectionsGetThePivotFloor) {
    // index 2 has a zero diagonal; 1 and 3 are equal columns (singular pair)
    std::vector<double> a = {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}, d = {0, 4, 0, 4};
    std::vector<int16_t> act = {0, 1, 1, 1};
    matinv(3, a.data(), d.data(), 1e-9, 0, act.data());
    EXPECT_EQ(a[size_t(1 * 3 + 2)], 0.0);  // S(2, 2)
    EXPECT_EQ(a[size_t(2 * 3 + 2)], 0.0);  // S(3, 2)
    // Schur complement 0 is floored at 1e-9 * 4: S(3,3) = 1 / 4e-9
    EXPECT_DOUBLE_EQ(a[size_t(2 * 3 + 3)], 1 / 4e-9);
}

TEST(Engine, LinearModelIsSolvedAtTheFirstProbe) {
    toymodel m;
    m.x = {0, 1, 2, 3, 4};
    m.f = [](const double *p, double x) { return p[1] + p[2] * x; };
    std::vector<double> y = {1.1, 2.9, 5.2, 7.1, 8.8};
    fitstate st;
    setup(st, m, y, {0, 0});
    marqlev(st);
    // least squares: X'X = [5 10; 10 30], X'y = [25.1, 69.8]
    double a = (30 * 25.1 - 10 * 69.8) / 50, b = (5 * 69.8 - 10 * 25.1) / 50;
    EXPECT_NEAR(st.param[1], a, 1e-9);
    EXPECT_NEAR(st.param[2], b, 1e-9);
    // evaluations: the start, 4 difference quotients, then the first probe
    ASSERT_GE(m.seen.size(), 6u);
    EXPECT_NEAR(m.seen[5][1], a, 1e-8);
    EXPECT_NEAR(m.seen[5][2], b, 1e-8);
    EXPECT_EQ(st.convsw, 1);
    double sse = 0, sy = 0, syy = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        double r = y[i] - (a + b * double(i));
        sse += r * r;
        sy += y[i];
        syy += y[i] * y[i];
    }
    EXPECT_NEAR(st.bestsosq, sse, 1e-12);
    EXPECT_NEAR(st.r2, 1 - sse / (syy - sy * sy / 5), 1e-12);
    // covariance s^2 (X'X)^-1, symmetric
    double s2 = sse / 3;
    EXPECT_NEAR(st.cov[1], s2 * 30 / 50, 1e-12);
    EXPECT_NEAR(st.cov[2], -s2 * 10 / 50, 1e-12);
    EXPECT_NEAR(st.cov[3], -s2 * 10 / 50, 1e-12);
    EXPECT_NEAR(st.stddevests[2], std::sqrt(s2 * 5 / 50), 1e-12);
    EXPECT_NEAR(st.depvals[1], 1 - 1 / (5 * 30.0 / 50), 1e-12);
}

TEST(Engine, StatisticsEdgeCases) {
    // As many points as parameters: dof 1; the model fits exactly: every
    // standard error and covariance 0; C is used by no model: undetermined.
    toymodel m;
    m.x = {1, 2};
    m.f = [](const double *p, double x) { return p[1] * x + p[2]; };
    fitstate st;
    setup(st, m, {3, 5}, {1, 1, 7});
    marqlev(st);
    EXPECT_NEAR(st.param[1], 2, 1e-12);
    EXPECT_NEAR(st.param[2], 1, 1e-12);
    EXPECT_EQ(st.param[3], 7);
    EXPECT_LT(st.bestsosq, 1e-24);
    EXPECT_LT(std::fabs(st.stddevests[1]), 1e-10);
    EXPECT_EQ(st.stddevests[3], MAXPOSV);
    EXPECT_EQ(st.depvals[3], 1);
    // All observations 0: the deviation fraction is MAXPOS; constant
    // observations make R squared 1.
    toymodel z;
    z.x = {1, 2, 3};
    z.f = [](const double *p, double) { return p[1]; };
    fitstate s0;
    setup(s0, z, {0, 0, 0}, {1});
    marqlev(s0);
    EXPECT_EQ(s0.devfract, MAXPOSV);
    EXPECT_EQ(s0.r2, 1);
}

TEST(Engine, MaxiterZeroKeepsTheStartAndReportsItsStatistics) {
    toymodel m;
    m.x = {0, 1, 2};
    m.f = [](const double *p, double x) { return p[1] * x; };
    fitstate st;
    setup(st, m, {0, 2, 4.5}, {1});
    st.maxiter = 0;
    marqlev(st);
    EXPECT_EQ(st.param[1], 1);
    EXPECT_EQ(st.numiter, 0);
    EXPECT_EQ(st.convsw, 1);
    EXPECT_DOUBLE_EQ(st.bestsosq, 0 + 1 + 2.5 * 2.5);
    EXPECT_NEAR(st.stddevests[1], std::sqrt(1.0 / 5) * std::sqrt(st.bestsosq / 2), 1e-15);
}

TEST(Engine, QStopsWithTheBestPointAndRTurnsTheReportsOn) {
    toymodel m;
    m.x = {0.5, 1, 2, 3, 4};
    m.f = [](const double *p, double x) { return p[1] * std::exp(-p[2] * x); };
    std::vector<double> y;
    for (double x : m.x) y.push_back(3 * std::exp(-0.7 * x));
    fitstate st;
    setup(st, m, y, {1, 0.1});
    m.stopafter = 8;
    std::string out = printed([&] { marqlev(st); });
    EXPECT_NE(out.find("FIT INTERRUPTED BY Q\n"), std::string::npos);
    EXPECT_EQ(st.numiter, 0);
    EXPECT_EQ(st.convsw, 2);
    EXPECT_EQ(m.evals, 8) << "no model evaluation after Q";
    EXPECT_EQ(st.param, st.parambest);

    toymodel r = m;
    r.stopafter = -1;
    r.evals = 0;
    r.polls = 0;
    r.rpress = 1;  // at the second convergence test
    fitstate s2;
    setup(s2, r, y, {1, 0.1});
    out = printed([&] { marqlev(s2); });
    EXPECT_EQ(out.find("Begin iteration 1 "), std::string::npos);
    EXPECT_NE(out.find("Begin iteration 3 "), std::string::npos);
    EXPECT_NE(out.find(" Marquardt-Levenberg line search probe: eps = "), std::string::npos);
    EXPECT_EQ(s2.lsqreportsw, 15);
}

TEST(Engine, BoundsEndExactlyOnTheBoundWithTheirMultiplier) {
    // y = A x with the unconstrained A = 20, under 0 < A < 10 (as two rows).
    toymodel m;
    m.x = {1, 2, 3};
    m.f = [](const double *p, double x) { return p[1] * x; };
    fitstate st;
    setup(st, m, {20, 40, 60}, {5});
    st.ncs = 2;
    st.ca = {0, 1, 1};
    st.cvec = {0, 0, 10};
    st.crelop = {0, 1, -1};
    marqlev(st);
    EXPECT_EQ(st.param[1], 10);
    EXPECT_EQ(st.lagrangebest[1], 0);
    EXPECT_NE(st.lagrangebest[2], 0);
    std::string out = printed([&] { fitreport(st, true); });
    EXPECT_NE(out.find("lagrange multiplier[2] = "), std::string::npos);
    EXPECT_EQ(out.find("R squared"), std::string::npos) << "not with an active constraint";
}

TEST(Engine, EqualityConstraintHoldsAndAFeasibleStartIsNotMoved) {
    // Fit (A, B) to y = A + B x with A + B = 1.
    toymodel m;
    m.x = {0, 1, 2, 3};
    m.f = [](const double *p, double x) { return p[1] + p[2] * x; };
    fitstate st;
    setup(st, m, {0.5, 2, 3.1, 4.4}, {0.25, 0.75});
    st.ncs = 1;
    st.ca = {0, 1, 1};
    st.cvec = {0, 1};
    st.crelop = {0, 0};
    marqlev(st);
    EXPECT_NEAR(st.param[1] + st.param[2], 1, 1e-14);
    EXPECT_EQ(m.seen[0][1], 0.25) << "a feasible start is evaluated as given";
    // the constrained least-squares solution: minimise over A with B = 1 - A
    double sxx = 0, sxy = 0;
    std::vector<double> y = {0.5, 2, 3.1, 4.4};
    for (int i = 0; i < 4; ++i) {
        double u = 1 - i, v = y[size_t(i)] - i;  // y - x = A (1 - x)
        sxx += u * u;
        sxy += u * v;
    }
    EXPECT_NEAR(st.param[1], sxy / sxx, 1e-9);
    // An infeasible start is projected first.
    toymodel m2 = m;
    m2.seen.clear();
    fitstate s2;
    setup(s2, m2, y, {3, 3});
    s2.ncs = 1;
    s2.ca = st.ca;
    s2.cvec = st.cvec;
    s2.crelop = st.crelop;
    marqlev(s2);
    EXPECT_NEAR(m2.seen[0][1] + m2.seen[0][2], 1, 1e-14);
    EXPECT_NEAR(s2.param[1], sxy / sxx, 1e-9);
}

TEST(Engine, L1NormReachesTheMedianByReweighting) {
    toymodel m;
    m.x = {1, 2, 3, 4, 5};
    m.f = [](const double *p, double) { return p[1]; };
    fitstate st;
    setup(st, m, {1, 2, 3, 4, 100}, {50});
    st.fitnorm = 1;
    st.maxiter = 200;
    st.tolsos = 0;
    marqlev(st);
    EXPECT_NEAR(st.param[1], 3, 1e-3);
}

TEST(Engine, NumericPartialsStepOnePercentOrAFloor) {
    toymodel m;
    m.x = {1, 2};
    m.f = [](const double *p, double x) { return p[1] * x + p[2]; };
    fitstate st;
    setup(st, m, {1, 2}, {0, 1e-8});
    st.maxiter = 0;
    marqlev(st);
    // evaluations: the start, then A + h, A - h, B + h, B - h
    ASSERT_GE(m.seen.size(), 5u);
    EXPECT_EQ(m.seen[1][1], 1e-9);
    EXPECT_EQ(m.seen[2][1], -1e-9);
    EXPECT_EQ(m.seen[3][2], 1e-8 + 1e-10);
    EXPECT_EQ(st.fctcount, 5);
}

TEST(Engine, AModelThatBlowsUpIsNeverTakenForABetterPoint) {
    toymodel m;
    m.x = {1, 2, 3};
    m.f = [](const double *p, double x) { return p[1] > 2.5 ? NAN : p[1] * x; };
    fitstate st;
    setup(st, m, {3, 6, 9}, {1});
    marqlev(st);
    EXPECT_LE(st.param[1], 2.5);
    EXPECT_TRUE(std::isfinite(st.bestsosq));
}

// What a fit leaves in doubt, whatever convsw says: a parameter beyond 1E30,
// one whose error is MAXPOS, and an overflow in the models at the best point
// (the flag of the best point's evaluation, not of the last one).
TEST(Engine, DoubtsOfTheBestPoint) {
    struct doubtcase {
        const char *id;
        std::function<double(const double *, double)> f;
        std::vector<double> start;
        std::function<bool(const double *)> overflowsat;
        std::vector<char> runoff, undetermined;  // [1..n]
        bool overflowed;
        double yscale = 1;                       // the data y = (2, 4, 6) times this
    };
    auto line = [](const double *p, double x) { return p[1] * x; };
    const doubtcase cases[] = {
        {"a clean fit", line, {1}, nullptr, {0, 0}, {0, 0}, false},
        // B is used by no model: its error is MAXPOS
        {"unused B", line, {1, 5}, nullptr, {0, 0, 0}, {0, 0, 1}, false},
        // a model that no longer depends on B once B is huge: B stays at its
        // start beyond 1E30 and is undetermined there
        {"B run off", [](const double *p, double x) { return p[1] * x + (std::fabs(p[2]) > 1e30 ? 0 : p[2]); },
         {1, -2e31}, nullptr, {0, 0, 1}, {0, 0, 1}, false},
        // the start overflowed, the best point (A = 2) did not
        {"overflow left behind", line, {3}, [](const double *p) { return p[1] > 2.5; }, {0, 0}, {0, 0}, false},
        // the best point overflowed on the way to its values
        {"overflow at the best point", line, {3}, [](const double *p) { return p[1] < 2.5; }, {0, 0}, {0, 0}, true},
        // sizes are taken relative to the data: A = 2E150 has not run off
        {"data near 1E150", line, {1e150}, nullptr, {0, 0}, {0, 0}, false, 1e150},
    };
    for (const doubtcase &c : cases) {
        SCOPED_TRACE(c.id);
        toymodel m;
        m.x = {1, 2, 3};
        m.f = c.f;
        fitstate st;
        m.overflowsat = c.overflowsat;
        m.st = &st;
        setup(st, m, {2 * c.yscale, 4 * c.yscale, 6 * c.yscale}, c.start);
        marqlev(st);
        EXPECT_EQ(st.convsw, 1);
        EXPECT_NEAR(st.param[1] / c.yscale, 2, 1e-9);
        fitdoubts d = doubts(st);
        EXPECT_EQ(d.runoff, c.runoff);
        EXPECT_EQ(d.undetermined, c.undetermined);
        EXPECT_EQ(d.overflowed, c.overflowed);
        auto has = [](const std::vector<char> &v) { return std::find(v.begin(), v.end(), 1) != v.end(); };
        EXPECT_EQ(d.any(), c.overflowed || has(c.runoff) || has(c.undetermined));
    }
}

TEST(Engine, FinalReportLines) {
    toymodel m;
    m.x = {0, 1, 2, 3};
    m.f = [](const double *p, double x) { return p[1] + p[2] * x; };
    fitstate st;
    setup(st, m, {1, 3, 5, 7}, {0, 0});
    marqlev(st);
    st.bestsosq = 0;  // fixed figures for the text
    st.rms = 0;
    st.stddevests[1] = st.stddevests[2] = 0;
    st.depvals[1] = 0.5;
    st.depvals[2] = 0.25;
    st.param[1] = 1;
    st.param[2] = 2;
    st.numiter = 2;
    std::string out = printed([&] { fitreport(st, true); });
    EXPECT_EQ(out,
              "final parameter values\n"
              "      value               error                dependency    parameter\n"
              "              1                   0                   0.5   A\n"
              "              2                   0                  0.25   B\n"
              "2 iterations\n"
              "CONVERGED\n"
              "best weighted sum of squares = 0.000000e+00\n"
              "weighted root mean square error = 0.000000e+00\n"
              "weighted deviation fraction = 0.000000e+00\n"
              "R squared = 1.000000e+00\n");
}

}  // namespace
