// The step engine and the driver with the system given in C++: the
// coefficients on equal steps, the Newton solver, the requests the driver
// serves (Jacobians, the Q key), and the Newton matrix that stays singular.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/odestate.h"
#include "core/output.h"
#include "core/symtab.h"
#include "models/odeint.h"
#include "models/odesys.h"
#include "models/stmt/odeprep.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The system of the driver runs below, in C++: f(t, y) into dy, the
// Jacobian, and the Q key.
std::function<void(double, double *, double *)> rhs;
std::function<void(double, double *, double *)> jacobian;  // J row-major, 1-based
std::function<bool()> qkey;
int jacobians = 0;

void cf(double t, double *y, double *dy) { rhs(t, y, dy); }
void cjac(double t, double *y, double *, double *J) {
    ++jacobians;
    jacobian(t, y, J);
}
bool cpoll(int16_t *) { return qkey ? qkey() : false; }

// A run of the driver over times for the system of states Y1, Y2, ...
// (INITIAL Yk(0) = y0[k - 1]) with the given settings; returns the rows of
// the solution (time, then each state with its derivative).
struct run {
    std::vector<std::vector<double>> rows;
    std::string out;
    bool abandoned = false;
};

run drive(const std::vector<double> &y0, const std::vector<double> &times, int16_t method, int16_t jacsw = 1,
          int16_t disastersw = 0) {
    tavotest::workspace();
    std::string text;
    for (size_t k = 1; k <= y0.size(); ++k) {
        std::string y = "Y" + std::to_string(k);
        text += "INITIAL " + y + "(0) = " + std::to_string(y0[k - 1]) + "\nFUNCTION " + y + "'T(T) = -" + y + "\n";
    }
    EXPECT_EQ(tavotest::run(text).find("##"), std::string::npos);
    nfit = int16_t(y0.size());
    for (size_t k = 1; k <= y0.size(); ++k) fxlist[k] = symtabfind((".Y" + std::to_string(k) + ".T").c_str());
    deduceodesys();
    harrayptr tv = newharray(int64_t(times.size()), 1);
    for (size_t k = 0; k < times.size(); ++k) hslots(tv.get())[k + 1] = times[k];
    odeintstate &S = integ;
    S.tv = tv.get();
    S.npts = int32_t(times.size());
    S.yv = nullptr;
    S.method = method;
    S.jacsw = jacsw;
    S.disastersw = disastersw;
    S.mandsw = 0;
    S.reportsw = 0;
    S.errfac = 1e-6;
    S.calls = odecalls{cf, cjac, nullptr, cpoll};
    jacobians = 0;
    run r;
    testing::internal::CaptureStdout();
    try {
        odedriver();
    } catch (const abandonstmt &) {
        r.abandoned = true;
    }
    r.out = testing::internal::GetCapturedStdout();
    for (int i = 1; !r.abandoned && i <= S.yv->rows; ++i) {
        std::vector<double> row;
        for (int j = 1; j <= S.yv->cols; ++j) row.push_back(hel(S.yv, i, j));
        r.rows.push_back(row);
    }
    odeabandon();
    return r;
}

// The same for the one state Y1.
run drive(double y0, const std::vector<double> &times, int16_t method, int16_t jacsw = 1, int16_t disastersw = 0) {
    return drive(std::vector<double>{y0}, times, method, jacsw, disastersw);
}

TEST(OdeEngine, CoefficientsOnEqualSteps) {
    // captured at the first new step after the start, where the history
    // behind the start is straight with equal steps
    struct expect {
        const char *id;
        int16_t method;
        std::vector<double> coef;  // per unit step
    };
    const expect cases[] = {
        {"Adams predictor and corrector", 1, {23.0 / 12, -16.0 / 12, 5.0 / 12, 9.0 / 24, 19.0 / 24, -5.0 / 24, 1.0 / 24}},
        {"Gear-Shrager", 2, {0.6, 1.5, -0.6, 0.1, 4, -6, 4, -1}},
        {"Gear-Tu", 3, {6.0 / 11, 18.0 / 11, -9.0 / 11, 2.0 / 11, 4, -6, 4, -1}},
    };
    for (const expect &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> got;
        rhs = [&](double t, double *y, double *dy) {
            dy[1] = -y[1];
            if (got.empty() && t != 0) {
                const odeintstate &S = integ;
                double h = S.h01;
                if (c.method == 1) got = {S.p1 / h, S.p2 / h, S.p3 / h, S.c0 / h, S.c1 / h, S.c2 / h, S.c3 / h};
                else got = {S.cs0 / h, S.cs1, S.cs2, S.cs3, S.r1, S.r2, S.r3, S.r0};
            }
        };
        jacobian = [](double, double *, double *J) { J[1] = -1; };
        qkey = nullptr;
        drive(1, {0, 1}, c.method);
        ASSERT_EQ(got.size(), c.coef.size());
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.coef[k], 1e-12) << k;
    }
}

TEST(OdeEngine, NewtonSolver) {
    // odedecomp and odesolve against a system with a known solution, with
    // row exchanges; a singular matrix; linit against -c (I - cA)^-1 b
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int16_t n : {1, 2, 5, 12}) {
        SCOPED_TRACE(n);
        std::vector<double> a(size_t(n * n) + 1), x(size_t(n) + 1), b(size_t(n) + 1);
        for (size_t k = 1; k < a.size(); ++k) a[k] = u(gen);
        for (int i = 1; i <= n; ++i) x[size_t(i)] = u(gen);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) b[size_t(i)] += a[size_t((i - 1) * n + j)] * x[size_t(j)];
        std::vector<int16_t> pivot(size_t(n) + 1);
        odedecomp(a.data(), n, pivot.data());
        ASSERT_NE(pivot[size_t(n)], 0);
        odesolve(a.data(), n, pivot.data(), b.data());
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(b[size_t(i)], x[size_t(i)], 1e-12);
    }
    std::vector<double> s = {0, 1, 2, 2, 4};
    std::vector<int16_t> pivot(3);
    odedecomp(s.data(), 2, pivot.data());
    EXPECT_EQ(pivot[2], 0);
    // linit: c = 1e-3, A = [[1, 2], [3, 4]]
    std::vector<double> A = {0, 1, 2, 3, 4}, v = {0, 1, -1};
    double c = 1e-3;
    linit(A.data(), 2, c, v.data());
    // exact: -c (I - cA)^-1 (1, -1)
    double m11 = 1 - c, m12 = -2 * c, m21 = -3 * c, m22 = 1 - 4 * c, det = m11 * m22 - m12 * m21;
    double e1 = -c * (m22 * 1 - m12 * -1) / det, e2 = -c * (-m21 * 1 + m11 * -1) / det;
    EXPECT_NEAR(v[1], e1, 1e-8);
    EXPECT_NEAR(v[2], e2, 1e-8);
}

// Problems with exact solutions, each under the methods that suit it, with
// the counts of accepted steps and of derivative and Jacobian evaluations at
// ERRFAC 1e-6: a changed step-size rule, formula or mode switch shows in the
// counts even where the answer stays within its tolerance.
TEST(OdeDriver, ProblemTableWithCountsOfStepsAndEvaluations) {
    using field = std::function<void(double, double *, double *)>;
    const field decay = [](double, double *y, double *dy) { dy[1] = -y[1]; };
    const field decayjac = [](double, double *, double *J) { J[1] = -1; };
    const field logistic = [](double, double *y, double *dy) { dy[1] = y[1] * (1 - y[1]); };
    const field logisticjac = [](double, double *y, double *J) { J[1] = 1 - 2 * y[1]; };
    const field oscillator = [](double, double *y, double *dy) {
        dy[1] = y[2];
        dy[2] = -y[1];
    };
    const field oscillatorjac = [](double, double *, double *J) {
        J[1] = 0;
        J[2] = 1;
        J[3] = -1;
        J[4] = 0;
    };
    // eigenvalues -2 and -2000
    const field stiff = [](double, double *y, double *dy) {
        dy[1] = -1001 * y[1] + 999 * y[2];
        dy[2] = 999 * y[1] - 1001 * y[2];
    };
    const field stiffjac = [](double, double *, double *J) {
        J[1] = -1001;
        J[2] = 999;
        J[3] = 999;
        J[4] = -1001;
    };
    using solution = double (*)(double t, int k);
    const solution edecay = [](double t, int) { return std::exp(-t); };
    const solution elogistic = [](double t, int) { return 1 / (1 + 9 * std::exp(-t)); };
    const solution eoscillator = [](double t, int k) { return k == 1 ? std::cos(t) : -std::sin(t); };
    const solution estiff = [](double t, int k) { return std::exp(-2 * t) + (k == 1 ? 1 : -1) * std::exp(-2000 * t); };
    const std::vector<double> tens = {0, 1, 2, 5, 10}, periods = {0, 3.14159265358979324, 12.5663706143591730},
                              fives = {0, 0.001, 0.5, 1, 5};
    struct odeproblem {
        const char *id;
        std::vector<double> y0, times;
        field f, jac;
        solution exact;
        int16_t method, jacsw;
        int32_t steps, nfev, njev;
        double tol;  // worst error allowed, relative to max(|y|, 1)
    };
    const odeproblem cases[] = {
        {"decay, Adams", {1}, tens, decay, decayjac, edecay, 1, 1, 187, 377, 0, 2e-6},
        {"decay, Gear-Shrager", {1}, tens, decay, decayjac, edecay, 2, 1, 341, 790, 129, 2e-4},
        {"decay, Gear-Tu", {1}, tens, decay, decayjac, edecay, 3, 1, 244, 493, 7, 2e-5},
        {"logistic, switching", {0.1}, tens, logistic, logisticjac, elogistic, 0, 1, 115, 253, 21, 1e-4},
        {"oscillator, Adams", {1, 0}, periods, oscillator, oscillatorjac, eoscillator, 1, 1, 253, 532, 0, 3e-5},
        {"oscillator, Gear-Tu", {1, 0}, periods, oscillator, oscillatorjac, eoscillator, 3, 1, 330, 686, 23, 5e-4},
        {"stiff, switching", {2, 0}, fives, stiff, stiffjac, estiff, 0, 1, 408, 925, 128, 2e-4},
        {"stiff, switching, Jacobian by differences", {2, 0}, fives, stiff, stiffjac, estiff, 0, 0, 408, 1181, 128,
         2e-4},
        {"stiff, Gear-Shrager", {2, 0}, fives, stiff, stiffjac, estiff, 2, 1, 469, 1092, 191, 2e-4},
    };
    qkey = nullptr;
    for (const odeproblem &c : cases) {
        SCOPED_TRACE(c.id);
        rhs = c.f;
        jacobian = c.jac;
        run r = drive(c.y0, c.times, c.method, c.jacsw);
        ASSERT_EQ(r.rows.size(), c.times.size());
        double worst = 0;
        for (const auto &row : r.rows)
            for (size_t k = 1; k <= c.y0.size(); ++k) {
                double y = c.exact(row[0], int(k));
                worst = std::max(worst, std::fabs(row[2 * k - 1] - y) / std::max(std::fabs(y), 1.0));
            }
        EXPECT_LE(worst, c.tol);
        EXPECT_EQ(integ.numsteps, c.steps);
        EXPECT_EQ(integ.nfev, c.nfev);
        EXPECT_EQ(integ.njev, c.njev);
    }
}

TEST(OdeDriver, Method1NeverAsksForAJacobian) {
    rhs = [](double t, double *y, double *dy) { dy[1] = -1000 * (y[1] - std::cos(t)); };
    jacobian = [](double, double *, double *J) { J[1] = -1000; };
    qkey = nullptr;
    run r = drive(1, {0, 1}, 1);
    EXPECT_EQ(jacobians, 0);
    EXPECT_EQ(integ.njev, 0);
    // the stiff method on the same problem takes them, symbolic or by differences
    drive(1, {0, 1}, 0);
    EXPECT_GT(jacobians, 0);
    drive(1, {0, 1}, 2, 0);
    EXPECT_EQ(jacobians, 0);
    EXPECT_GT(integ.njev, 0);
}

TEST(OdeDriver, QStopsTheRunWithTheRowsSoFar) {
    rhs = [](double, double *y, double *dy) { dy[1] = -y[1]; };
    int polls = 0;
    qkey = [&] { return ++polls == 30; };
    run r = drive(1, {0, 0.001, 10, 20}, 1);
    EXPECT_NE(r.out.find("INTEGRATE INTERRUPTED BY Q"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("# steps = "), std::string::npos) << r.out;
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[1][0], 0.001);
    EXPECT_EQ(r.rows[2], (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(r.rows[3], (std::vector<double>{0, 0, 0}));
    qkey = nullptr;
}

TEST(OdeDriver, SingularNewtonMatrixAtStartUpEndsWithAnError) {
    // J = 1/cs0 of the first step makes J - I/cs0 zero; the step stays the
    // same during the start-up, so the matrix would come back for ever
    double h = 1e-12, u = 2, v = 3, w = u * v + u + v;
    double cs0 = (0.45 * u / (u + 1) + 0.55 * u * v / w) * h;
    rhs = [](double, double *y, double *dy) { dy[1] = -y[1]; };
    jacobian = [&](double, double *, double *J) { J[1] = 1 / cs0; };
    qkey = nullptr;
    run r = drive(1, {0, 1}, 2);
    EXPECT_TRUE(r.abandoned);
    EXPECT_NE(r.out.find("the Newton matrix of the ODE system stays singular at t = 1e-12"), std::string::npos) << r.out;
    EXPECT_EQ(integ.work, nullptr);
}

}  // namespace

namespace {

// A state that leaves the doubles is never accepted: at the smallest step
// the run ends with a report of the overflow, by every method and failure
// policy; no value is NaN (it printed "truncation error = nan", and the
// start-up accepted such states).
TEST(OdeDriver, AnOverflowingStateEndsTheRunWithAReport) {
    qkey = nullptr;
    auto grow = [](double, double *y, double *dy) { dy[1] = y[1]; };
    auto growj = [](double, double *, double *J) { J[1] = 1; };
    auto pole = [](double, double *y, double *dy) { dy[1] = y[1] * y[1]; };
    auto polej = [](double, double *y, double *J) { J[1] = 2 * y[1]; };
    const struct {
        const char *id;
        std::function<void(double, double *, double *)> f, j;
        int16_t method, disastersw;
    } cases[] = {
        {"y' = y, Adams", grow, growj, 1, 0},
        {"y' = y, switching", grow, growj, 0, 0},
        {"y' = y, Gear, skipping silently", grow, growj, 2, 5},
        {"y' = y^2 past its pole, constant steps", pole, polej, 1, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        rhs = c.f;
        jacobian = c.j;
        run r = drive(1, {0, 700, 800}, c.method, 1, c.disastersw);
        EXPECT_NE(r.out.find("the solution overflows the range of numbers"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
        for (const auto &row : r.rows)
            for (double v : row) EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
