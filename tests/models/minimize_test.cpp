// The quasi-Newton engine on published test problems: the More-Garbow-
// Hillstrom problems from their standard starts, Hock-Schittkowski problems
// with linear constraints, each with the counts of its run; the settings that
// lead through the other phases, the exit codes and the final report; the
// LDL' inversion against exact inverses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "models/minimize.h"
#include "models/qnwork.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The objective under test: value and gradient at x[1..n].
using objective = std::function<double(const double *x, double *g)>;
objective current;

void callback(const double *x, double *g, int mode) {
    std::vector<double> grad(size_t(minp.n) + 1);
    double f = current(x, grad.data());
    if (mode != 2) g[0] = f;
    if (mode != 1)
        for (int i = 1; i <= minp.n; ++i) g[i] = grad[size_t(i)];
}

// A constraint row: coefficients, relation (-1, 0, +1), right side.
struct crow {
    std::vector<double> a;
    int16_t rel;
    double b;
};

// The counts of a run: a changed path shows in them even where the answer holds.
struct counts {
    int iter;
    int32_t feval, geval;
};

struct problem {
    const char *id;
    std::vector<double> start;
    objective f;
    std::vector<double> xstar;  // the published minimiser
    double fstar;               // the published minimum
    double xtol;                // tolerance on the point
    std::vector<crow> cons;
    counts run;                 // of the run from the start at the defaults
    int ecode = 0;              // 2: a vertex, as many active constraints as variables
};

// One run of the engine; x and the results stay in the returned record.
struct result {
    std::vector<double> x, g;
    double value;
    mininput p;
    std::string printed;
};

result run(const std::vector<double> &start, objective f, const std::vector<crow> &cons = {},
           const std::function<void(mininput &)> &set = {}) {
    tavotest::workspace();
    result r;
    int n = int(start.size());
    r.x.assign(size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i) r.x[size_t(i) + 1] = start[size_t(i)];
    r.g.assign(size_t(n) + 1, 0.0);
    harrayptr a;
    std::vector<double> b(cons.size() + 1);
    std::vector<int16_t> e(cons.size() + 1);
    mindefaults(minp);
    minp.reptsw = 0;
    if (!cons.empty()) {
        a = newharray(int64_t(cons.size()), n);
        for (size_t i = 0; i < cons.size(); ++i) {
            for (int j = 0; j < n; ++j) hel(a.get(), int64_t(i) + 1, j + 1) = cons[i].a[size_t(j)];
            b[i + 1] = cons[i].b;
            e[i + 1] = cons[i].rel;
        }
        minp.im = int16_t(cons.size());
        minp.a = a.get();
        minp.b = b.data();
        minp.e = e.data();
    }
    minp.n = int16_t(n);
    minp.x = r.x.data();
    minp.ng = r.g.data();
    if (set) set(minp);
    current = std::move(f);
    testing::internal::CaptureStdout();
    r.value = minimize(callback);
    r.printed = testing::internal::GetCapturedStdout();
    r.p = minp;
    return r;
}

double sq(double v) { return v * v; }

const std::vector<problem> &mgh() {
    static const std::vector<problem> p = {
        {"rosenbrock", {-1.2, 1},
         [](const double *x, double *g) {
             g[1] = -400 * x[1] * (x[2] - x[1] * x[1]) - 2 * (1 - x[1]);
             g[2] = 200 * (x[2] - x[1] * x[1]);
             return 100 * sq(x[2] - x[1] * x[1]) + sq(1 - x[1]);
         },
         {1, 1}, 0, 1e-4, {}, {41, 53, 47}},
        {"beale", {1, 1},
         [](const double *x, double *g) {
             double t1 = 1.5 - x[1] * (1 - x[2]), t2 = 2.25 - x[1] * (1 - x[2] * x[2]),
                    t3 = 2.625 - x[1] * (1 - x[2] * x[2] * x[2]);
             g[1] = -2 * t1 * (1 - x[2]) - 2 * t2 * (1 - x[2] * x[2]) - 2 * t3 * (1 - x[2] * x[2] * x[2]);
             g[2] = 2 * t1 * x[1] + 4 * t2 * x[1] * x[2] + 6 * t3 * x[1] * x[2] * x[2];
             return t1 * t1 + t2 * t2 + t3 * t3;
         },
         {3, 0.5}, 0, 1e-4, {}, {20, 21, 26}},
        {"wood", {-3, -1, -3, -1},
         [](const double *x, double *g) {
             g[1] = -400 * x[1] * (x[2] - x[1] * x[1]) - 2 * (1 - x[1]);
             g[2] = 200 * (x[2] - x[1] * x[1]) + 20.2 * (x[2] - 1) + 19.8 * (x[4] - 1);
             g[3] = -360 * x[3] * (x[4] - x[3] * x[3]) - 2 * (1 - x[3]);
             g[4] = 180 * (x[4] - x[3] * x[3]) + 20.2 * (x[4] - 1) + 19.8 * (x[2] - 1);
             return 100 * sq(x[2] - x[1] * x[1]) + sq(1 - x[1]) + 90 * sq(x[4] - x[3] * x[3]) + sq(1 - x[3]) +
                    10.1 * (sq(x[2] - 1) + sq(x[4] - 1)) + 19.8 * (x[2] - 1) * (x[4] - 1);
         },
         {1, 1, 1, 1}, 0, 1e-3, {}, {87, 104, 97}},
        {"powell-singular", {3, -1, 0, 1},
         [](const double *x, double *g) {
             double a = x[1] + 10 * x[2], b = x[3] - x[4], c = x[2] - 2 * x[3], d = x[1] - x[4];
             g[1] = 2 * a + 40 * d * d * d;
             g[2] = 20 * a + 4 * c * c * c;
             g[3] = 10 * b - 8 * c * c * c;
             g[4] = -10 * b - 40 * d * d * d;
             return a * a + 5 * b * b + c * c * c * c + 10 * d * d * d * d;
         },
         {0, 0, 0, 0}, 0, 2e-2, {}, {24, 25, 34}},
        {"helical-valley", {-1, 0, 0},
         [](const double *x, double *g) {
             const double pi = 3.14159265358979323846;
             double th = std::atan2(x[2], x[1]) / (2 * pi);
             double r = std::hypot(x[1], x[2]);
             double f1 = 10 * (x[3] - 10 * th), f2 = 10 * (r - 1), f3 = x[3];
             double dth1 = -x[2] / (2 * pi * r * r), dth2 = x[1] / (2 * pi * r * r);
             g[1] = 2 * f1 * (-100 * dth1) + 2 * f2 * 10 * x[1] / r;
             g[2] = 2 * f1 * (-100 * dth2) + 2 * f2 * 10 * x[2] / r;
             g[3] = 2 * f1 * 10 + 2 * f3;
             return f1 * f1 + f2 * f2 + f3 * f3;
         },
         {1, 0, 0}, 0, 1e-4, {}, {30, 32, 38}},
    };
    return p;
}

const std::vector<problem> &hs() {
    // -x1 x2 x3, the objective of HS36 and HS37
    static const objective negproduct = [](const double *x, double *g) {
        g[1] = -x[2] * x[3];
        g[2] = -x[1] * x[3];
        g[3] = -x[1] * x[2];
        return -x[1] * x[2] * x[3];
    };
    static const std::vector<problem> p = {
        // HS21: bounds 2 <= x1 <= 50, -50 <= x2 <= 50 and 10 x1 - x2 >= 10,
        // from the infeasible start (-1, -1)
        {"hs21", {-1, -1},
         [](const double *x, double *g) {
             g[1] = 0.02 * x[1];
             g[2] = 2 * x[2];
             return 0.01 * x[1] * x[1] + x[2] * x[2] - 100;
         },
         {2, 0}, -99.96, 1e-5,
         {{{10, -1}, 1, 10}, {{1, 0}, 1, 2}, {{1, 0}, -1, 50}, {{0, 1}, 1, -50}, {{0, 1}, -1, 50}},
         {1, 2, 5}},
        // HS28: one equality
        {"hs28", {-3, 1, 1},
         [](const double *x, double *g) {
             g[1] = 2 * (x[1] + x[2]);
             g[2] = 2 * (x[1] + x[2]) + 2 * (x[2] + x[3]);
             g[3] = 2 * (x[2] + x[3]);
             return sq(x[1] + x[2]) + sq(x[2] + x[3]);
         },
         {0.5, -0.5, 0.5}, 0, 1e-4, {{{1, 2, 3}, 0, 1}}, {1, 2, 7}},
        // HS35: x >= 0 and x1 + x2 + 2 x3 <= 3
        {"hs35", {0.5, 0.5, 0.5},
         [](const double *x, double *g) {
             g[1] = -8 + 4 * x[1] + 2 * x[2] + 2 * x[3];
             g[2] = -6 + 4 * x[2] + 2 * x[1];
             g[3] = -4 + 2 * x[3] + 2 * x[1];
             return 9 - 8 * x[1] - 6 * x[2] - 4 * x[3] + 2 * x[1] * x[1] + 2 * x[2] * x[2] + x[3] * x[3] +
                    2 * x[1] * x[2] + 2 * x[1] * x[3];
         },
         {4.0 / 3, 7.0 / 9, 4.0 / 9}, 1.0 / 9, 1e-4,
         {{{1, 0, 0}, 1, 0}, {{0, 1, 0}, 1, 0}, {{0, 0, 1}, 1, 0}, {{1, 1, 2}, -1, 3}}, {3, 4, 14}},
        // HS24: a cubic on a triangle; the minimum -1 at the vertex (3, sqrt 3)
        // (was -0.430 with a constraint listed active at slack 1.39)
        {"hs24", {1, 0.5},
         [](const double *x, double *g) {
             const double c = 27 * std::sqrt(3.0), t = sq(x[1] - 3) - 9;
             g[1] = 2 * (x[1] - 3) * x[2] * x[2] * x[2] / c;
             g[2] = 3 * t * x[2] * x[2] / c;
             return t * x[2] * x[2] * x[2] / c;
         },
         {3, std::sqrt(3.0)}, -1, 1e-6,
         {{{1 / std::sqrt(3.0), -1}, 1, 0}, {{1, std::sqrt(3.0)}, 1, 0}, {{1, std::sqrt(3.0)}, -1, 6},
          {{1, 0}, 1, 0}, {{0, 1}, 1, 0}},
         {2, 5, 12}, 2},
        // -x1 x2^3 under x1 - x2 >= 0 and x1 + x2 <= 6: -81 at the vertex (3, 3)
        // (was -56.2 at (3.47, 2.53), the first row listed active at slack 0.94)
        {"x1x2cubed", {1, 0.5},
         [](const double *x, double *g) {
             g[1] = -x[2] * x[2] * x[2];
             g[2] = -3 * x[1] * x[2] * x[2];
             return -x[1] * x[2] * x[2] * x[2];
         },
         {3, 3}, -81, 1e-6, {{{1, -1}, 1, 0}, {{1, 1}, -1, 6}}, {2, 13, 20}, 2},
        // HS36: -x1 x2 x3 in a box under x1 + 2 x2 + 2 x3 <= 72
        {"hs36", {10, 10, 10}, negproduct,
         {20, 11, 15}, -3300, 1e-4,
         {{{1, 0, 0}, 1, 0}, {{1, 0, 0}, -1, 20}, {{0, 1, 0}, 1, 0}, {{0, 1, 0}, -1, 11}, {{0, 0, 1}, 1, 0},
          {{0, 0, 1}, -1, 42}, {{1, 2, 2}, -1, 72}},
         {4, 4, 17}, 2},
        // HS37: the same under 0 <= x1 + 2 x2 + 2 x3 <= 72, the box 0..42
        {"hs37", {10, 10, 10}, negproduct,
         {24, 12, 12}, -3456, 1e-4,
         {{{1, 2, 2}, -1, 72}, {{1, 2, 2}, 1, 0}, {{1, 0, 0}, 1, 0}, {{1, 0, 0}, -1, 42}, {{0, 1, 0}, 1, 0},
          {{0, 1, 0}, -1, 42}, {{0, 0, 1}, 1, 0}, {{0, 0, 1}, -1, 42}},
         {6, 7, 18}},
        // HS44: a bilinear objective on a polytope, published minimum -15 at
        // the vertex (0, 3, 0, 4); from 0 the run ends at the vertex (3, 0, 4,
        // 0), a local minimum -13 (its multipliers 3/4, 15/4, 2, 5 positive)
        {"hs44", {0, 0, 0, 0},
         [](const double *x, double *g) {
             g[1] = 1 - x[3] + x[4];
             g[2] = -1 + x[3] - x[4];
             g[3] = -1 - x[1] + x[2];
             g[4] = x[1] - x[2];
             return x[1] - x[2] - x[3] - x[1] * x[3] + x[1] * x[4] + x[2] * x[3] - x[2] * x[4];
         },
         {3, 0, 4, 0}, -13, 1e-6,
         {{{1, 2, 0, 0}, -1, 8}, {{4, 1, 0, 0}, -1, 12}, {{3, 4, 0, 0}, -1, 12}, {{0, 0, 2, 1}, -1, 8},
          {{0, 0, 1, 2}, -1, 8}, {{0, 0, 1, 1}, -1, 5}, {{1, 0, 0, 0}, 1, 0}, {{0, 1, 0, 0}, 1, 0},
          {{0, 0, 1, 0}, 1, 0}, {{0, 0, 0, 1}, 1, 0}},
         {6, 7, 16}, 2},
        // HS48: two equalities over five variables
        {"hs48", {3, 5, -3, 2, -2},
         [](const double *x, double *g) {
             g[1] = 2 * (x[1] - 1);
             g[2] = 2 * (x[2] - x[3]);
             g[3] = -2 * (x[2] - x[3]);
             g[4] = 2 * (x[4] - x[5]);
             g[5] = -2 * (x[4] - x[5]);
             return sq(x[1] - 1) + sq(x[2] - x[3]) + sq(x[4] - x[5]);
         },
         {1, 1, 1, 1, 1}, 0, 1e-4, {{{1, 1, 1, 1, 1}, 0, 5}, {{0, 0, 1, -2, -2}, 0, -3}}, {1, 2, 9}},
        // HS51: three equalities over five variables
        {"hs51", {2.5, 0.5, 2, -1, 0.5},
         [](const double *x, double *g) {
             g[1] = 2 * (x[1] - x[2]);
             g[2] = -2 * (x[1] - x[2]) + 2 * (x[2] + x[3] - 2);
             g[3] = 2 * (x[2] + x[3] - 2);
             g[4] = 2 * (x[4] - 1);
             g[5] = 2 * (x[5] - 1);
             return sq(x[1] - x[2]) + sq(x[2] + x[3] - 2) + sq(x[4] - 1) + sq(x[5] - 1);
         },
         {1, 1, 1, 1, 1}, 0, 1e-4, {{{1, 3, 0, 0, 0}, 0, 4}, {{0, 0, 1, 1, -2}, 0, 0}, {{0, 1, 0, 0, -1}, 0, 0}},
         {1, 2, 7}},
        // HS76: a quadratic under three inequalities and x >= 0: -103/22 at
        // (3/11, 23/11, 0, 6/11)
        {"hs76", {0.5, 0.5, 0.5, 0.5},
         [](const double *x, double *g) {
             g[1] = 2 * x[1] - x[3] - 1;
             g[2] = x[2] - 3;
             g[3] = 2 * x[3] - x[1] + x[4] + 1;
             g[4] = x[4] + x[3] - 1;
             return x[1] * x[1] + 0.5 * x[2] * x[2] + x[3] * x[3] + 0.5 * x[4] * x[4] - x[1] * x[3] + x[3] * x[4] -
                    x[1] - 3 * x[2] + x[3] - x[4];
         },
         {3.0 / 11, 23.0 / 11, 0, 6.0 / 11}, -103.0 / 22, 1e-4,
         {{{1, 2, 1, 1}, -1, 5}, {{3, 1, 2, -1}, -1, 4}, {{0, 1, 4, 0}, 1, 1.5}, {{1, 0, 0, 0}, 1, 0},
          {{0, 1, 0, 0}, 1, 0}, {{0, 0, 1, 0}, 1, 0}, {{0, 0, 0, 1}, 1, 0}},
         {7, 8, 33}},
    };
    return p;
}

void expectcounts(const result &r, const counts &c) {
    EXPECT_EQ(r.p.iter, c.iter);
    EXPECT_EQ(r.p.feval, c.feval);
    EXPECT_EQ(r.p.geval, c.geval);
}

void expectsolved(const problem &pb, const result &r) {
    SCOPED_TRACE(pb.id);
    EXPECT_EQ(r.p.ecode, pb.ecode);
    // 2: "Converged." on the boundary, as many active constraints as variables
    if (pb.ecode == 2) {
        EXPECT_EQ(r.p.m, r.p.n);
    }
    expectcounts(r, pb.run);
    EXPECT_NEAR(r.value, pb.fstar, 1e-6 * std::max(1.0, std::fabs(pb.fstar)));
    for (size_t i = 0; i < pb.xstar.size(); ++i) EXPECT_NEAR(r.x[i + 1], pb.xstar[i], pb.xtol) << "x" << i + 1;
}

TEST(Minimize, MoreGarbowHillstromFromStandardStarts) {
    for (const problem &pb : mgh()) {
        result r = run(pb.start, pb.f);
        expectsolved(pb, r);
        // the value returned is the objective at the point returned
        std::vector<double> g(pb.start.size() + 1);
        EXPECT_DOUBLE_EQ(r.value, pb.f(r.x.data(), g.data())) << pb.id;
    }
}

TEST(Minimize, HockSchittkowskiWithLinearConstraints) {
    for (const problem &pb : hs()) {
        result r = run(pb.start, pb.f, pb.cons);
        expectsolved(pb, r);
        // the point is feasible (every relation within 1e-9)
        for (const crow &c : pb.cons) {
            double s = 0;
            for (size_t j = 0; j < c.a.size(); ++j) s += c.a[j] * r.x[j + 1];
            if (c.rel == 0) EXPECT_NEAR(s, c.b, 1e-9) << pb.id;
            else EXPECT_GE(c.rel * (s - c.b), -1e-9) << pb.id;
        }
    }
}

// The list of active constraints through uclls: appended at the end, taken
// out of the head, the middle or the end with the mark given, and a
// constraint outside the list only marked. The list read forwards through
// pl and backwards through e1 from its last (e1[0]) must agree.
TEST(Minimize, ActiveListKeepsItsLinksBothWays) {
    mininput in{};
    qnwork w(in, nullptr);
    w.pl.assign(7, -1);
    w.e1.assign(7, -1);
    w.pl[0] = w.e1[0] = 0;
    qnwork *saved = qn;
    qn = &w;
    auto forwards = [&] {
        std::vector<int> v;
        for (int i = w.pl[0]; i > 0; i = w.pl[size_t(i)]) v.push_back(i);
        return v;
    };
    auto backwards = [&] {
        std::vector<int> v;
        for (int i = w.e1[0]; i > 0; i = w.e1[size_t(i)]) v.insert(v.begin(), i);
        return v;
    };
    for (int i : {3, 1, 5, 6, 2}) uclls(0, i);
    EXPECT_EQ(forwards(), (std::vector<int>{3, 1, 5, 6, 2}));
    struct step {
        int g, i;
        std::vector<int> left;
    };
    const step steps[] = {{-1, 5, {3, 1, 6, 2}}, {-2, 3, {1, 6, 2}}, {-1, 2, {1, 6}},
                          {-2, 4, {1, 6}},       {-1, 1, {6}},       {-1, 6, {}}};
    for (const step &s : steps) {
        SCOPED_TRACE(s.i);
        uclls(s.g, s.i);
        EXPECT_EQ(forwards(), s.left);
        EXPECT_EQ(backwards(), s.left);
        EXPECT_EQ(w.pl[size_t(s.i)], s.g);
        EXPECT_EQ(w.e1[size_t(s.i)], s.g);
    }
    uclls(0, 4);  // an empty list takes a first entry again
    EXPECT_EQ(forwards(), (std::vector<int>{4}));
    EXPECT_EQ(backwards(), (std::vector<int>{4}));
    qn = saved;
}

TEST(Minimize, MaximisationReturnsTheMaximumWithItsSignAndTheHessianOfTheObjective) {
    auto negbowl = [](const double *x, double *g) {
        g[1] = -2 * (x[1] - 1);
        g[2] = -4 * (x[2] - 2);
        return 5 - sq(x[1] - 1) - 2 * sq(x[2] - 2);
    };
    result r = run({0, 0}, negbowl, {}, [](mininput &p) {
        p.mcoef = -1;
        p.keephess = 1;
    });
    EXPECT_EQ(r.p.ecode, 0);
    EXPECT_NEAR(r.value, 5, 1e-10);
    EXPECT_NEAR(r.x[1], 1, 1e-6);
    EXPECT_NEAR(r.x[2], 2, 1e-6);
    ASSERT_NE(r.p.hMAC, nullptr);
    EXPECT_NEAR(hel(r.p.hMAC, 1, 1), -2, 1e-5);
    EXPECT_NEAR(hel(r.p.hMAC, 2, 2), -4, 1e-5);
    EXPECT_NEAR(hel(r.p.hMAC, 1, 2), 0, 1e-5);
    EXPECT_NEAR(hel(r.p.hMAC, 2, 1), 0, 1e-5);
    xxfarfree(r.p.hMAC);
}

TEST(Minimize, KeptInverseHessianIsTheSymmetricInverse) {
    auto quad = [](const double *x, double *g) {
        g[1] = 4 * x[1] + 2 * x[2];
        g[2] = 2 * x[1] + 6 * x[2];
        return 2 * x[1] * x[1] + 2 * x[1] * x[2] + 3 * x[2] * x[2];
    };
    result r = run({1, 1}, quad, {}, [](mininput &p) { p.keephess = 2; });
    ASSERT_NE(r.p.hMAC, nullptr);
    // inverse of [[4, 2], [2, 6]] = [[6, -2], [-2, 4]] / 20
    EXPECT_NEAR(hel(r.p.hMAC, 1, 1), 0.3, 1e-6);
    EXPECT_NEAR(hel(r.p.hMAC, 1, 2), -0.1, 1e-6);
    EXPECT_NEAR(hel(r.p.hMAC, 2, 1), -0.1, 1e-6);
    EXPECT_NEAR(hel(r.p.hMAC, 2, 2), 0.2, 1e-6);
    xxfarfree(r.p.hMAC);
}

TEST(Minimize, ExitCodesAndTheirReports) {
    auto plane = [](const double *x, double *g) {
        g[1] = 1;
        g[2] = 1;
        return x[1] + x[2];
    };
    auto bowl = [](const double *x, double *g) {
        g[1] = 2 * x[1];
        g[2] = 2 * x[2];
        return x[1] * x[1] + x[2] * x[2];
    };
    struct exitcase {
        const char *id;
        std::vector<double> start;
        objective f;
        std::vector<crow> cons;
        std::function<void(mininput &)> set;
        int ecode;
        const char *text;
    };
    const std::vector<exitcase> cases = {
        {"vertex", {3, 4}, plane, {{{1, 0}, 1, 1}, {{0, 1}, 1, 1}}, {}, 2,
         "ecode = 2, Converged.\nnumber of constraints is equal to the number of variables\n"
         "Solution point is on the boundary of the constraints.\n"},
        {"infeasible", {0, 0}, bowl, {{{1, 1}, 1, 2}, {{1, 1}, -1, 1}}, {}, 4,
         "ecode = 4, Exit due to lack of a feasible region\nCheck your constraint set\n"},
        {"contradictory-equalities", {0, 0}, bowl, {{{1, 1}, 0, 2}, {{1, 1}, 0, 1}}, {}, 4,
         "Exit due to lack of a feasible region\n"},
        {"no-iterations", {1, 1}, bowl, {}, [](mininput &p) { p.maxit = 0; }, 3,
         "ecode = 3, Exit due to running out of iterations.\nTry a larger value of maxit\n"},
        {"zero-gradient", {0, 0}, bowl, {}, {}, 0, "ecode = 0, Converged.\n"},
    };
    for (const exitcase &c : cases) {
        SCOPED_TRACE(c.id);
        result r = run(c.start, c.f, c.cons, [&](mininput &p) {
            p.reptsw = 512;
            if (c.set) c.set(p);
        });
        EXPECT_EQ(r.p.ecode, c.ecode);
        EXPECT_NE(r.printed.find(c.text), std::string::npos) << r.printed;
    }
}

TEST(Minimize, InfeasibleSetLeavesTheStartPoint) {
    auto bowl = [](const double *x, double *g) {
        g[1] = 2 * x[1];
        g[2] = 2 * x[2];
        return x[1] * x[1] + x[2] * x[2];
    };
    result r = run({5, 7}, bowl, {{{1, 0}, 1, 2}, {{1, 0}, -1, 1}});
    EXPECT_EQ(r.p.ecode, 4);
    EXPECT_EQ(r.x[1], 5);
    EXPECT_EQ(r.x[2], 7);
}

TEST(Minimize, QuietWithoutReportBitsAndWrapsLongArgumentLists) {
    auto bowl8 = [](const double *x, double *g) {
        double s = 0;
        for (int i = 1; i <= 8; ++i) {
            g[i] = 2 * (x[i] - i);
            s += sq(x[i] - i);
        }
        return s;
    };
    std::vector<double> start(8, 0.0);
    result quiet = run(start, bowl8);
    EXPECT_EQ(quiet.printed, "");
    result r = run(start, bowl8, {}, [](mininput &p) { p.reptsw = 512; });
    // six values on the first line of the arguments, two after the indent
    size_t at = r.printed.find("Argument(s): (");
    ASSERT_NE(at, std::string::npos);
    std::string line = r.printed.substr(at, r.printed.find('\n', at) - at);
    EXPECT_EQ(line, "Argument(s): (1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.000000e+00 6.000000e+00 ");
    EXPECT_NE(r.printed.find("\n              7.000000e+00 8.000000e+00 )\n"), std::string::npos) << r.printed;
    EXPECT_NE(r.printed.find("# of Quasi-Newton iterations: "), std::string::npos);
}

TEST(Minimize, NewtonIterationsAndGradientMethods) {
    const problem &rosen = mgh()[0];
    result newton = run(rosen.start, rosen.f, {}, [](mininput &p) {
        p.newhess = 0;
        p.reptsw = 512;
    });
    EXPECT_NEAR(newton.x[1], 1, 1e-4);
    EXPECT_NE(newton.printed.find("# of Newton iterations: "), std::string::npos);
    auto bowl = [](const double *x, double *g) {
        g[1] = 2 * (x[1] - 1);
        g[2] = 20 * (x[2] + 2);
        return sq(x[1] - 1) + 10 * sq(x[2] + 2);
    };
    for (int16_t gs : {1, 2}) {
        SCOPED_TRACE(gs);
        result r = run({0, 0}, bowl, {}, [&](mininput &p) {
            p.gradsw = gs;
            p.maxit = 500;
        });
        EXPECT_NEAR(r.x[1], 1, 1e-3);
        EXPECT_NEAR(r.x[2], -2, 1e-3);
    }
}

// Settings and objectives that lead the engine through its other phases:
// backtracking and the steepest-descent restarts, forced positive
// definiteness, the identity in the first iteration, conditioned diagonals,
// the Taylor test, Newton iterations and conjugate gradients. Each case pins
// the counts of its run and the reports that show the phase was taken.
TEST(Minimize, PathsThroughThePhasesWithTheirCounts) {
    auto absvalley = [](const double *x, double *g) {
        g[1] = x[1] > 0 ? 1 : -1;
        g[2] = 2 * (x[2] - 1);
        return std::fabs(x[1]) + sq(x[2] - 1);
    };
    // indefinite at the start: x1^4 - x1^2 has its minima at +-1/sqrt(2)
    auto saddle = [](const double *x, double *g) {
        g[1] = 4 * x[1] * x[1] * x[1] - 2 * x[1];
        g[2] = 2 * x[2] - 0.5;
        return x[1] * x[1] * x[1] * x[1] - x[1] * x[1] + x[2] * x[2] - 0.5 * x[2];
    };
    // a Newton step below 1e-15 from a point with a large gradient
    auto steep = [](const double *x, double *g) {
        g[1] = 2e30 * x[1];
        return 1e30 * x[1] * x[1];
    };
    // curvatures 2e6, 2e-4 and 2 (coupled)
    auto illscaled = [](const double *x, double *g) {
        g[1] = 2e6 * (x[1] - 2);
        g[2] = 2e-4 * (x[2] + 1);
        g[3] = 2 * (x[3] - x[1]);
        return 1e6 * sq(x[1] - 2) + 1e-4 * sq(x[2] + 1) + sq(x[3] - x[1]);
    };
    // undefined for x1 <= 0, under x2 + x3 = 1 and x1 <= 5
    auto barrier = [](const double *x, double *g) {
        if (x[1] <= 0) {
            g[1] = g[2] = g[3] = 0;
            return MAXPOSV;
        }
        g[1] = 1 - 1 / x[1];
        g[2] = 2e4 * (x[2] - 1);
        g[3] = 2e-3 * (x[3] + 2);
        return x[1] - std::log(x[1]) + 1e4 * sq(x[2] - 1) + 1e-3 * sq(x[3] + 2);
    };
    const std::vector<crow> barriercons = {{{0, 1, 1}, 0, 1}, {{1, 0, 0}, -1, 5}};
    // quartic under x1 + x2 + x3 = 1, undefined below x1 = 0.2: the
    // quadratic model never predicts the decrease
    auto quartic = [](const double *x, double *g) {
        g[1] = 4 * x[1] * x[1] * x[1];
        g[2] = 4e3 * x[2] * x[2] * x[2];
        g[3] = 4e-2 * x[3] * x[3] * x[3];
        if (x[1] < 0.2) return MAXPOSV;
        return sq(x[1] * x[1]) + 1e3 * sq(x[2] * x[2]) + 1e-2 * sq(x[3] * x[3]);
    };
    const problem &rosen = mgh()[0], &wood = mgh()[2], &helical = mgh()[4];
    struct pathcase {
        const char *id;
        std::vector<double> start;
        objective f;
        std::vector<crow> cons;
        std::function<void(mininput &)> set;
        int ecode;
        counts run;
        std::vector<const char *> reports;  // each printed at least once
    };
    const std::vector<pathcase> cases = {
        {"backtracking and steepest descent", {2, -3}, absvalley, {}, {}, 2, {26, 96, 41},
         {"Backtracking to start of iteration 16\n", "inverse Hessian = I in backtrack.\n",
          "Steepest descending: inverse Hessian = I\n"}},
        {"forced positive definite", {0.3, 0.2}, saddle, {}, [](mininput &p) { p.hessmsw = -2; }, 0, {10, 14, 15},
         {"\nforce hessian to be positive definite\n"}},
        {"identity in the first iteration", {1e-20}, steep, {}, {}, 0, {2, 17, 7},
         {"inverse Hessian = I in 1st iteration\n"}},
        {"conditioned diagonal", {1, 1, 1}, illscaled, {}, [](mininput &p) { p.preconditionsw = 0; }, 0, {8, 10, 16},
         {"conditioning inverse Hessian.\n"}},
        {"Taylor test passed", {0.05, 0.5, 0.5}, barrier, barriercons, [](mininput &p) { p.preconditionsw = 1e-3; }, 0,
         {12, 13, 18}, {"setting inverse Hessian scale index: -1\n", "TST: reset scale index to -2\n"}},
        {"Taylor test failed", {2, -1.5, 0.5}, quartic, {{{1, 1, 1}, 0, 1}, {{1, 0, 0}, 1, -5}},
         [](mininput &p) {
             p.preconditionsw = 1e-2;
             p.newhess = 1;
         },
         3, {1000, 22389, 2998}, {"Taylor Series Test: reset scale index to 2\n"}},
        {"scale index lowered", {0.05, 0.5, 0.5}, barrier, barriercons,
         // the spread of the inverse's diagonal over the setting beyond 2^52:
         // the conditioned diagonal, not the full inverse under the Taylor test
         [](mininput &p) {
             p.preconditionsw = 1e-17;
             p.hessmsw = -2;
             p.newhess = 1;
         },
         0, {19, 44, 44}, {"alfa: reset scale index to 1\n"}},
        {"Newton iterations", wood.start, wood.f, {}, [](mininput &p) { p.newhess = 0; }, 1, {24, 74, 218},
         {"alfa: modifying diagonal of inverse Hessian.\n", "# of Newton iterations: 24\n"}},
        {"conjugate gradients", helical.start, helical.f, {}, [](mininput &p) { p.gradsw = 1; p.maxit = 200; }, 0,
         {90, 276, 102}, {"Backtracking to start of iteration 89\n"}},
        {"first failed search ends the run", rosen.start, rosen.f, {},
         [](mininput &p) {
             p.gradsw = 1;
             p.backtracksw = -2;
             p.maxit = 100;
         },
         2, {2, 8, 3}, {"Exit due to small stepsizes, probably in a flat place.\n"}},
    };
    for (const pathcase &c : cases) {
        SCOPED_TRACE(c.id);
        result r = run(c.start, c.f, c.cons, [&](mininput &p) {
            p.reptsw = 1 | 16 | 32 | 64 | 512;
            if (c.set) c.set(p);
        });
        EXPECT_EQ(r.p.ecode, c.ecode);
        expectcounts(r, c.run);
        for (const char *line : c.reports) EXPECT_NE(r.printed.find(line), std::string::npos) << line;
    }
}

TEST(Minimize, UndefinedValuesShortenTheStep) {
    // log barrier: undefined (MAXPOS) for x <= 0; minimum at x = 1
    auto f = [](const double *x, double *g) {
        if (x[1] <= 0) {
            g[1] = 0;
            return MAXPOSV;
        }
        g[1] = 1 - 1 / x[1];
        return x[1] - std::log(x[1]);
    };
    result r = run({0.05}, f);
    EXPECT_NEAR(r.x[1], 1, 1e-5);
}

TEST(Minimize, KeyQStopsWithTheBestPoint) {
    static int polls;
    polls = 0;
    const problem &rosen = mgh()[0];
    result r = run(rosen.start, rosen.f, {}, [](mininput &p) {
        p.reptsw = 512;
        p.poll = [](int16_t *) { ++polls; };
        p.stopped = [] { return polls >= 3; };
    });
    EXPECT_NE(r.printed.find("MINIMIZE INTERRUPTED BY Q\n"), std::string::npos);
    // never reported as converged
    EXPECT_EQ(r.printed.find("Converged"), std::string::npos);
    std::vector<double> g(3);
    EXPECT_LT(r.value, rosen.f(std::vector<double>{0, -1.2, 1}.data(), g.data()));
}

TEST(Minimize, RunNestedInAnObjectiveLeavesTheOuterRunIntact) {
    // inner: min over t of (t - a)^2 + a^2 = a^2; outer: (a - 3)^2 + a^2,
    // least at a = 1.5 with the value 4.5
    static std::vector<double> tx, tg;
    static double innera;
    auto outer = [](const double *x, double *g) {
        mininput saved = minp;
        double a = x[1];
        tx.assign(2, 0.0);
        tg.assign(2, 0.0);
        mindefaults(minp);
        minp.reptsw = 0;
        minp.n = 1;
        minp.x = tx.data();
        minp.ng = tg.data();
        innera = a;
        double inner = minimize([](const double *t, double *gi, int mode) {
            if (mode != 2) gi[0] = sq(t[1] - innera) + innera * innera;
            if (mode != 1) gi[1] = 2 * (t[1] - innera);
        });
        minp = saved;
        g[1] = 2 * (a - 3) + 2 * a;
        return sq(a - 3) + inner;
    };
    result r = run({0}, outer, {{{1}, -1, 10}});
    EXPECT_EQ(r.p.ecode, 0);
    EXPECT_NEAR(r.x[1], 1.5, 1e-5);
    EXPECT_NEAR(r.value, 4.5, 1e-8);
}

TEST(Minimize, InvertMacInvertsAndReportsTheSmallestPivot) {
    struct invcase {
        const char *id;
        std::vector<double> h;    // row-major, symmetric
        double least;             // smallest pivot
    };
    const std::vector<invcase> cases = {
        {"spd", {4, 2, 0, 2, 5, 1, 0, 1, 3}, 2.75},
        {"indefinite", {1, 2, 2, 1}, -3},
    };
    for (const invcase &c : cases) {
        SCOPED_TRACE(c.id);
        int k = int(std::sqrt(double(c.h.size())));
        harrayptr h = newharray(k, k), lft = newharray(k, k);
        for (int i = 0; i < k * k; ++i) hslots(h.get())[i + 1] = c.h[size_t(i)];
        double least = invertmac(h.get(), int16_t(k), 1e-6, false, lft.get());
        // inverse times the matrix (its upper triangle kept) is the identity
        for (int i = 1; i <= k; ++i)
            for (int j = 1; j <= k; ++j) {
                double s = 0;
                for (int q = 1; q <= k; ++q) {
                    double hinv = i >= q ? hel(h.get(), i, q) : hel(h.get(), q, i);
                    s += hinv * c.h[size_t((q - 1) * k + j - 1)];
                }
                EXPECT_NEAR(s, i == j ? 1 : 0, 1e-14);
            }
        for (int i = 1; i <= k; ++i)
            for (int j = i + 1; j <= k; ++j) EXPECT_EQ(hel(h.get(), i, j), c.h[size_t((i - 1) * k + j - 1)]);
        EXPECT_DOUBLE_EQ(least, c.least);
    }
}

}  // namespace

namespace {

// A smooth bowl with its minimum at (1, 2, ..., n) and value 10, plus a
// deterministic noise of relative size amp.
objective noisybowl(int n, double amp) {
    auto state = std::make_shared<uint64_t>(12345);
    return [n, amp, state](const double *x, double *) {
        double f = 10;
        for (int i = 1; i <= n; ++i) f += (1 + 0.25 * i) * sq(x[i] - i);
        if (n >= 2) f += 0.3 * (x[1] - 1) * (x[2] - 2);
        uint64_t &s = *state;
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return f * (1 + amp * (double(s >> 11) * 0x1.0p-53 - 0.5));
    };
}

}  // namespace

// Runs scaled as MINIMIZE scales them (scaleobj), beside exact closed forms
// (tests/e2e/minimize/ordinary.py): objectives whose size at the start lies
// far from their size at the minimum converge in their own units (they
// ended "Converged" after one or two iterations far from the minimum), and
// objectives times 2^-700 or 2^700, whose own units say nothing or cannot be
// met, still find the minimiser of the unscaled one.
TEST(Minimize, ScaledRunsJudgeTheGradientInTheObjectivesUnits) {
    static const double years[12] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012};
    static const double yields[12] = {1012.1, 1033.4, 1049.8, 1071.0, 1092.5, 1110.9,
                                      1134.2, 1151.3, 1170.8, 1193.9, 1212.4, 1230.6};
    auto line = [](const double *x, double *g) {
        double f = 0;
        g[1] = g[2] = 0;
        for (int i = 0; i < 12; ++i) {
            const double r = yields[i] - x[1] - x[2] * years[i];
            f += r * r;
            g[1] -= 2 * r;
            g[2] -= 2 * r * years[i];
        }
        return f;
    };
    static const double pu[10] = {500012.3, 499987.1, 500031.8, 499969.4, 500004.6,
                                  500022.9, 499978.2, 500009.5, 499990.7, 500003.5};
    static const double pv[10] = {5000021.4, 4999976.8, 5000008.9, 5000033.2, 4999961.5,
                                  4999994.3, 5000017.6, 4999985.1, 5000002.8, 4999998.4};
    auto centre = [](const double *x, double *g) {
        double f = 0;
        g[1] = g[2] = 0;
        for (int i = 0; i < 10; ++i) {
            f += sq(x[1] - pu[i]) + sq(x[2] - pv[i]);
            g[1] += 2 * (x[1] - pu[i]);
            g[2] += 2 * (x[2] - pv[i]);
        }
        return f;
    };
    auto quartic = [](double c) {
        return objective([c](const double *x, double *g) {
            g[1] = c * (2 * (x[1] - 1) + 4 * std::pow(x[1] - 1, 3));
            g[2] = c * 6 * (x[2] - 2);
            return c * (sq(x[1] - 1) + 3 * sq(x[2] - 2) + std::pow(x[1] - 1, 4));
        });
    };
    struct scaledcase {
        const char *id;
        std::vector<double> start;
        objective f;
        std::vector<crow> cons;
        std::vector<double> xstar;
        double fstar, xtol, ftol;  // the closed form; tolerances relative to the point and the value
        counts run;
    };
    const scaledcase cases[] = {
        {"yearly line", {0, 0}, line, {}, {-39021.42156177156, 20.006643356643355}, 21.662855477855476, 1e-8, 1e-10,
         {9, 48, 14}},
        {"map centre", {500101, 5000100}, centre, {}, {500001, 5000000}, 7699.66, 1e-11, 1e-10, {2, 3, 8}},
        {"map centre on a line", {500101, 5000100}, centre, {{{1, 1}, -1, 5499951}, {{1, 0}, 1, 499000}},
         {499976, 4999975}, 20199.66, 1e-11, 1e-10, {1, 2, 4}},
        {"quartic", {0, 0}, quartic(1), {}, {1, 2}, 0, 1e-6, 0, {7, 8, 13}},
        {"quartic times 2^-700", {0, 0}, quartic(0x1p-700), {}, {1, 2}, 0, 1e-6, 0, {7, 8, 13}},
        {"quartic times 2^700", {0, 0}, quartic(0x1p700), {}, {1, 2}, 0, 1e-6, 0, {10, 11, 16}},
    };
    for (const scaledcase &c : cases) {
        SCOPED_TRACE(c.id);
        for (int16_t sign : {1, -1}) {
            SCOPED_TRACE(sign);
            objective f = c.f;
            if (sign == -1) f = [g = c.f](const double *x, double *gr) {
                    const double v = -g(x, gr);
                    gr[1] = -gr[1];
                    gr[2] = -gr[2];
                    return v;
                };
            result r = run(c.start, f, c.cons, [sign](mininput &p) {
                p.scaleobj = 1;
                p.mcoef = sign;
            });
            EXPECT_EQ(r.p.ecode, 0);
            expectcounts(r, c.run);
            for (size_t i = 0; i < c.xstar.size(); ++i)
                EXPECT_NEAR(r.x[i + 1], c.xstar[i], c.xtol * std::max(1.0, std::fabs(c.xstar[i]))) << "x" << i + 1;
            if (c.fstar != 0) EXPECT_NEAR(sign * r.value / c.fstar, 1, c.ftol);
            else {
                // the objective reads its arguments and gradient 1-based
                std::vector<double> x0 = {0, c.start[0], c.start[1]}, g0(3);
                EXPECT_LT(sign * r.value, 1e-12 * std::fabs(c.f(x0.data(), g0.data())));
            }
        }
    }
}

// The noisy-objective mode: gradients and Hessians from response surfaces on
// the designs of each size, with and without the centre point; without noise
// the quadratic surface is the exact Hessian and one Newton step lands on the
// minimum; with noise the run ends where the gradient is lost in it.
TEST(Minimize, NoisyObjectiveByResponseSurfaces) {
    struct noisycase {
        int n;
        int16_t stochsw;
        double amp, xtol;
    };
    const noisycase cases[] = {
        {1, 1, 0, 1e-6}, {2, 2, 0, 1e-6}, {3, 1, 0, 1e-6}, {4, 2, 0, 1e-6}, {5, 1, 0, 1e-6},
        {2, 1, 1e-6, 2e-2}, {3, 2, 1e-6, 2e-2}, {5, 2, 1e-6, 2e-2},
    };
    for (const noisycase &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.stochsw) + " " + std::to_string(c.amp));
        result r = run(std::vector<double>(size_t(c.n), 0.0), noisybowl(c.n, c.amp), {},
                       [&](mininput &p) { p.stochsw = c.stochsw; });
        for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(r.x[size_t(i)], i, c.xtol);
        EXPECT_NEAR(r.value, 10, 1e-4);
        EXPECT_TRUE((r.p.ecode >= 0 && r.p.ecode <= 2) || r.p.ecode == 6) << r.p.ecode;  // slow: noise
        if (c.amp == 0) {
            EXPECT_LE(r.p.iter, 2);
        }
    }
    // under a constraint that holds at the minimum: x1 + x2 >= 4
    result r = run({3, 3}, noisybowl(2, 1e-6), {{{1, 1}, 1, 4}}, [](mininput &p) { p.stochsw = 2; });
    EXPECT_NEAR(r.x[1] + r.x[2], 4, 1e-6);
    EXPECT_NEAR(r.x[1], 1 + 2.7 / 4.9, 2e-2);  // where the bowl's gradient is normal to the line
}
