// INTEGRATE through the language at the default settings (ERRFAC 1e-6,
// METHOD 0, JACSW 1): problems with exact solutions and the stiff test
// problems against reference values, each with the worst error it reaches;
// then the layout of the result, ITERATE, ON and POINTS, FIT of ODE models
// and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/odestate.h"
#include "core/symtab.h"
#include "models/odeint.h"
#include "testenv.h"

namespace {

using rows = std::vector<std::vector<double>>;

// Runs the statements (which leave the result in R) and returns R.
rows solve(const std::string &text) {
    tavotest::workspace();
    std::string out = tavotest::run(text);
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    return tavotest::rowsof("R");
}

// Reference solutions: problem -> rows of (t, y1, y2, ...), from a table of
// the source tree.
std::map<std::string, rows> references(const char *table = "tests/models/data/odereference.txt") {
    std::ifstream f(std::string(TAVO_SOURCEDIR) + table);
    std::map<std::string, rows> m;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name;
        in >> name;
        std::vector<double> v;
        double x;
        while (in >> x) v.push_back(x);
        m[name].push_back(v);
    }
    return m;
}

const char *const ROBERTSON =
    "INITIAL Y1(0) = 1\nINITIAL Y2(0) = 0\nINITIAL Y3(0) = 0\n"
    "FUNCTION Y1'T(T) = -0.04*Y1 + 1e4*Y2*Y3\n"
    "FUNCTION Y2'T(T) = 0.04*Y1 - 1e4*Y2*Y3 - 3e7*Y2^2\n"
    "FUNCTION Y3'T(T) = 3e7*Y2^2\n";

const char *const HIRES =
    "INITIAL Y1(0) = 1\nINITIAL Y2(0) = 0\nINITIAL Y3(0) = 0\nINITIAL Y4(0) = 0\nINITIAL Y5(0) = 0\n"
    "INITIAL Y6(0) = 0\nINITIAL Y7(0) = 0\nINITIAL Y8(0) = 0.0057\n"
    "FUNCTION Y1'T(T) = -1.71*Y1 + 0.43*Y2 + 8.32*Y3 + 0.0007\n"
    "FUNCTION Y2'T(T) = 1.71*Y1 - 8.75*Y2\n"
    "FUNCTION Y3'T(T) = -10.03*Y3 + 0.43*Y4 + 0.035*Y5\n"
    "FUNCTION Y4'T(T) = 8.32*Y2 + 1.71*Y3 - 1.12*Y4\n"
    "FUNCTION Y5'T(T) = -1.745*Y5 + 0.43*Y6 + 0.43*Y7\n"
    "FUNCTION Y6'T(T) = -280*Y6*Y8 + 0.69*Y4 + 1.71*Y5 - 0.43*Y6 + 0.69*Y7\n"
    "FUNCTION Y7'T(T) = 280*Y6*Y8 - 1.81*Y7\n"
    "FUNCTION Y8'T(T) = -280*Y6*Y8 + 1.81*Y7\n";

// The worst relative error of the states of R (columns 2, 4, ...) against
// the reference rows (t, states), each scaled by max(|reference|, floor).
double worst(const rows &r, const rows &ref, double floor, size_t first = 0) {
    double w = 0;
    EXPECT_EQ(r.size(), ref.size() + first);
    for (size_t i = 0; i < ref.size() && i + first < r.size(); ++i) {
        EXPECT_EQ(r[i + first][0], ref[i][0]);
        for (size_t k = 1; k < ref[i].size(); ++k) {
            double e = std::fabs(r[i + first][2 * k - 1] - ref[i][k]) / std::max(std::fabs(ref[i][k]), floor);
            w = std::max(w, e);
        }
    }
    return w;
}

TEST(IntegrateAccuracy, ExactSolutions) {
    struct problem {
        const char *id, *text;
        double (*exact)(double t, int state);
        double tol;  // worst error allowed, relative to max(|y|, 1)
    };
    const problem cases[] = {
        {"decay", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nR = INTEGRATE(Y'T, 0:10:!21)",
         [](double t, int) { return std::exp(-t); }, 3e-5},
        // METHOD 0 finds the average step small against the span and takes
        // the Gear formulas, whose phase error grows over the periods
        {"oscillator, 10 periods", "INITIAL Y(0) = 1\nINITIAL Y'T(0) = 0\nFUNCTION Y''T(T) = -Y\n"
         "R = INTEGRATE(Y'T, 0:62.831853071795862:!41)",
         [](double t, int k) { return k == 0 ? -std::sin(t) : std::cos(t); }, 5e-3},
        {"oscillator, 10 periods, Adams", "INITIAL Y(0) = 1\nINITIAL Y'T(0) = 0\nFUNCTION Y''T(T) = -Y\n"
         "METHOD = 1\nR = INTEGRATE(Y'T, 0:62.831853071795862:!41)",
         [](double t, int k) { return k == 0 ? -std::sin(t) : std::cos(t); }, 2e-4},
        {"stiff linear system", "INITIAL U(0) = 2\nINITIAL V(0) = 0\nFUNCTION U'T(T) = -1001*U + 999*V\n"
         "FUNCTION V'T(T) = 999*U - 1001*V\nR = INTEGRATE(U'T, V'T, 0:5:!11)",
         [](double t, int k) { return std::exp(-2 * t) + (k == 0 ? 1 : -1) * std::exp(-2000 * t); }, 1e-4},
        {"delay y' = -y(t-1)", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y(T - 1)\nR = INTEGRATE(Y'T, 0:3:!4)",
         [](double t, int) { return t == 0 ? 1 : t == 1 ? 0 : t == 2 ? -0.5 : -1.0 / 6; }, 1e-4},
    };
    for (const problem &p : cases) {
        SCOPED_TRACE(p.id);
        rows r = solve(p.text);
        ASSERT_FALSE(r.empty());
        double w = 0;
        for (const auto &row : r)
            for (size_t k = 1; k + 1 < row.size(); k += 2) {
                double y = p.exact(row[0], int(k / 2));
                w = std::max(w, std::fabs(row[k] - y) / std::max(std::fabs(y), 1.0));
            }
        EXPECT_LE(w, p.tol);
        std::printf("%s: worst error %.2e\n", p.id, w);
    }
}

TEST(IntegrateAccuracy, StiffTestSet) {
    std::map<std::string, rows> ref = references();
    {
        SCOPED_TRACE("Robertson");
        rows r = solve(std::string(ROBERTSON) + "R = INTEGRATE(Y1'T, Y2'T, Y3'T, LIST(0, 0.4, 4, 40, 4e5, 4e10))");
        double w = worst(r, ref["robertson"], 0, 1);
        std::printf("Robertson: worst error %.2e\n", w);
        EXPECT_LE(w, 5e-4);
    }
    {
        SCOPED_TRACE("Van der Pol, mu = 1000");
        rows r = solve("INITIAL Y(0) = 2\nINITIAL Y'T(0) = 0\nFUNCTION Y''T(T) = 1000*(1 - Y^2)*Y'T - Y\n"
                       "R = INTEGRATE(Y'T, Y, LIST(0, 500, 1000, 1500, 2000, 2500, 3000))");
        // columns: t, Y', Y'', Y, Y': the state Y is column 4
        rows yonly;
        for (const auto &row : r) yonly.push_back({row[0], row[3], 0});
        rows refy;
        for (const auto &row : ref["vanderpol"]) refy.push_back({row[0], row[1]});
        double w = worst(yonly, refy, 1, 1);
        std::printf("Van der Pol: worst error %.2e\n", w);
        EXPECT_LE(w, 3e-4);
    }
    {
        SCOPED_TRACE("HIRES");
        rows r = solve(std::string(HIRES) +
                       "R = INTEGRATE(Y1'T, Y2'T, Y3'T, Y4'T, Y5'T, Y6'T, Y7'T, Y8'T, LIST(0, 321.8122))");
        double w = worst(r, ref["hires"], 0, 1);
        std::printf("HIRES: worst error %.2e\n", w);
        EXPECT_LE(w, 5e-4);
    }
}

// A number as a statement writes it, to the last digit.
std::string digits(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// The error that ERRFAC gives at the output times, as HELP INTEGRATE states
// it: ERRFAC bounds each step's error, and the error gathered over the steps
// falls more slowly than ERRFAC, as ERRFAC^(2/3). For ERRFAC from 1E-5 to
// 1E-11 the worst error, relative to each state's largest size over the
// output times, stays within 10 ERRFAC^(2/3) under METHOD 0 and 0.5
// ERRFAC^(2/3) under METHOD 1 on problems with known solutions (the closed
// forms here; Lotka-Volterra and van der Pol from
// tests/models/data/mkerrfac.py). Measured, in units of ERRFAC^(2/3), under
// METHOD 0: 8.0 at 1E-5 and 5.3 at 1E-6 (3 periods of an oscillation, the
// worst), 0.03 to 7.0 below (the Lotka-Volterra states 1.9 at 1E-6, 1.9E-4
// off); under METHOD 1 at most 0.40 (the oscillation at 1E-5). Over 10
// periods METHOD 0 errs more, 2.3E-3 at ERRFAC 1E-6, and METHOD 1 (Adams)
// stays within 80 ERRFAC there.
TEST(IntegrateAccuracy, ErrorAgainstErrfac) {
    struct problem {
        const char *id, *text;
        std::vector<double> times;
        // the states in the result's order, at t (closed form), or none: the
        // reference table's rows
        std::vector<double> (*exact)(double t);
        const char *reference;
    };
    const double period3 = 6 * std::acos(-1.0);
    const problem cases[] = {
        {"decay", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\n", {1, 2, 5, 10},
         [](double t) { return std::vector<double>{std::exp(-t)}; }, nullptr},
        {"logistic", "INITIAL Y(0) = 0.01\nFUNCTION Y'T(T) = Y*(1 - Y)\n", {2, 5, 8, 15},
         [](double t) { return std::vector<double>{1 / (1 + 99 * std::exp(-t))}; }, nullptr},
        {"forced stiff decay", "INITIAL Y(0) = 0\nFUNCTION Y'T(T) = -50*(Y - COS(T))\n", {1, 3, 6, 10},
         [](double t) {
             return std::vector<double>{(2500 * std::cos(t) + 50 * std::sin(t)) / 2501 - 2500.0 / 2501 * std::exp(-50 * t)};
         },
         nullptr},
        // states Y'T (cos) and Y (sin)
        {"oscillation, 3 periods", "INITIAL Y(0) = 0\nINITIAL Y'T(0) = 1\nFUNCTION Y''T(T) = -Y\n",
         {5, 10, 15, period3}, [](double t) { return std::vector<double>{std::cos(t), std::sin(t)}; }, nullptr},
        {"Lotka-Volterra",
         "INITIAL X(0) = 10\nINITIAL Y(0) = 5\nFUNCTION X'T(T) = 1.1*X - 0.4*X*Y\n"
         "FUNCTION Y'T(T) = 0.1*X*Y - 0.4*Y\n",
         {3, 6, 9, 13}, nullptr, "lotkavolterra"},
        {"van der Pol, mu = 1", "INITIAL X(0) = 2\nINITIAL Y(0) = 0\nFUNCTION X'T(T) = Y\n"
         "FUNCTION Y'T(T) = (1 - X^2)*Y - X\n",
         {2, 5, 10, 20}, nullptr, "vanderpol1"},
    };
    std::map<std::string, rows> ref = references("tests/models/data/errfacreference.txt");
    // the worst error of the run, each state scaled by its largest size
    auto error = [](const std::string &text, const std::vector<double> &times, const rows &exact) {
        std::string list;
        for (double t : times) list += (list.empty() ? "" : ", ") + digits(t);
        rows r = solve(text + "R = INTEGRATE(" + (text.find("X'T") != std::string::npos ? "X'T, Y'T" : "Y'T") +
                       ", LIST(" + list + "))");
        EXPECT_EQ(r.size(), exact.size());
        double w = 0;
        for (size_t k = 0; k < exact[0].size(); ++k) {
            double scale = 0;
            for (const auto &e : exact) scale = std::max(scale, std::fabs(e[k]));
            for (size_t i = 0; i < r.size() && i < exact.size(); ++i)
                w = std::max(w, std::fabs(r[i][2 * k + 1] - exact[i][k]) / scale);
        }
        return w;
    };
    for (const problem &p : cases) {
        rows exact;
        if (p.exact) {
            for (double t : p.times) exact.push_back(p.exact(t));
        } else {
            for (const auto &row : ref[p.reference]) exact.push_back(std::vector<double>(row.begin() + 1, row.end()));
        }
        ASSERT_EQ(exact.size(), p.times.size()) << p.id;
        for (int method : {0, 1})
            for (double errfac : {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11}) {
                SCOPED_TRACE(std::string(p.id) + ", METHOD " + std::to_string(method) + " at ERRFAC " + digits(errfac));
                double w = error(std::string(p.text) + "METHOD = " + std::to_string(method) + "\nERRFAC = " +
                                     digits(errfac) + "\n",
                                 p.times, exact);
                EXPECT_LE(w, (method == 0 ? 10 : 0.5) * std::pow(errfac, 2.0 / 3));
                if (p.reference && std::string(p.reference) == "lotkavolterra" && errfac == 1e-6) {
                    EXPECT_LE(w, 2.5e-4);
                }
                std::printf("%s, METHOD %d, ERRFAC %.0e: error %.2e = %.2f ERRFAC^(2/3)\n", p.id, method, errfac, w,
                            w / std::pow(errfac, 2.0 / 3));
            }
    }
    // 10 periods: METHOD 0 turns to the Gear formulas, METHOD 1 keeps Adams
    const double period10 = 20 * std::acos(-1.0);
    const std::vector<double> times = {15, 30, 45, period10};
    rows exact;
    for (double t : times) exact.push_back({std::cos(t), std::sin(t)});
    const std::string oscillation = "INITIAL Y(0) = 0\nINITIAL Y'T(0) = 1\nFUNCTION Y''T(T) = -Y\nERRFAC = 1E-6\n";
    double w0 = error(oscillation, times, exact), w1 = error(oscillation + "METHOD = 1\n", times, exact);
    std::printf("10 periods at ERRFAC 1E-6: METHOD 0 %.2e, METHOD 1 %.2e\n", w0, w1);
    EXPECT_LE(w0, 2.5e-3);
    EXPECT_LE(w1, 80e-6);
}

// The non-stiff DETEST problems (Hull, Enright, Fellen and Sedgwick, SIAM
// J. Numer. Anal. 9, 1972) over 0 to 20, with output times 0, 0.5, ..., 20,
// beside their true solutions (tests/models/data/mkdetest.py: closed forms,
// Kepler's equation for the two-body orbits D1-D5, mpmath's Taylor series
// for B1, B3 and B4). Each row's error, relative to each state's largest
// size over the output times, is held within the bound HELP INTEGRATE
// states for its method: METHOD 1 within 20 ERRFAC^(2/3) (D5, eccentricity
// 0.9, at 1E-6 the worst: 17.9 ERRFAC^(2/3), 1.8E-3), the others within 7
// (D4 at 1E-6: 6.9); METHOD 0 within 0.21 at ERRFAC 1E-6 and 0.018 at
// 1E-8. METHOD 0's stiffness test takes the Gear formulas on any stretch
// whose average step stays below 1/80 of the span and does not grow
// ninefold, so that on these non-stiff problems it goes back and forth
// between Adams and Gear (D3 at ERRFAC 1E-8 switches 40 times), and the
// lower order of the Gear formulas gives errors that fall slowly with
// ERRFAC (D3: 2.0E-2 at 1E-6, 6.6E-3 at 1E-8; D5: 0.20, 1.8E-2). The counts
// of accepted steps, derivative and Jacobian evaluations are pinned, so
// that a changed path shows where the answer holds.
TEST(IntegrateAccuracy, DetestProblems) {
    struct problem {
        const char *id;
        std::string text, list;  // the system, and INTEGRATE's functions
    };
    std::string c1 = "INITIAL Y1(0) = 1\nFUNCTION Y1'T(T) = -Y1\n", c1list = "Y1'T, ";
    for (int i = 2; i <= 10; ++i) {
        std::string y = "Y" + std::to_string(i), before = "Y" + std::to_string(i - 1);
        c1 += "INITIAL " + y + "(0) = 0\nFUNCTION " + y + "'T(T) = " + before + (i < 10 ? " - " + y : "") + "\n";
        c1list += y + "'T, ";
    }
    // the two-body orbit of eccentricity e: states X'T, X, Y'T, Y
    auto orbit = [](const char *id, const std::string &e) {
        return problem{id,
                       "INITIAL X(0) = 1 - " + e + "\nINITIAL X'T(0) = 0\nINITIAL Y(0) = 0\nINITIAL Y'T(0) = SQRT((1 + " +
                           e + ")/(1 - " + e + "))\nFUNCTION X''T(T) = -X/(X^2 + Y^2)^1.5\n" +
                           "FUNCTION Y''T(T) = -Y/(X^2 + Y^2)^1.5\n",
                       "X''T, Y''T, "};
    };
    const std::string three = "Y1'T, Y2'T, Y3'T, ";
    const problem problems[] = {
        {"A1", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\n", "Y'T, "},
        {"A2", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y^3/2\n", "Y'T, "},
        {"A3", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = Y*COS(T)\n", "Y'T, "},
        {"A4", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = Y/4*(1 - Y/20)\n", "Y'T, "},
        {"B1", "INITIAL Y1(0) = 1\nINITIAL Y2(0) = 3\nFUNCTION Y1'T(T) = 2*(Y1 - Y1*Y2)\n"
               "FUNCTION Y2'T(T) = -(Y2 - Y1*Y2)\n", "Y1'T, Y2'T, "},
        {"B2", "INITIAL Y1(0) = 2\nINITIAL Y2(0) = 0\nINITIAL Y3(0) = 1\nFUNCTION Y1'T(T) = -Y1 + Y2\n"
               "FUNCTION Y2'T(T) = Y1 - 2*Y2 + Y3\nFUNCTION Y3'T(T) = Y2 - Y3\n", three},
        {"B3", "INITIAL Y1(0) = 1\nINITIAL Y2(0) = 0\nINITIAL Y3(0) = 0\nFUNCTION Y1'T(T) = -Y1\n"
               "FUNCTION Y2'T(T) = Y1 - Y2^2\nFUNCTION Y3'T(T) = Y2^2\n", three},
        {"B4", "INITIAL Y1(0) = 3\nINITIAL Y2(0) = 0\nINITIAL Y3(0) = 0\n"
               "FUNCTION Y1'T(T) = -Y2 - Y1*Y3/SQRT(Y1^2 + Y2^2)\n"
               "FUNCTION Y2'T(T) = Y1 - Y2*Y3/SQRT(Y1^2 + Y2^2)\nFUNCTION Y3'T(T) = Y1/SQRT(Y1^2 + Y2^2)\n", three},
        {"B5", "INITIAL Y1(0) = 0\nINITIAL Y2(0) = 1\nINITIAL Y3(0) = 1\nFUNCTION Y1'T(T) = Y2*Y3\n"
               "FUNCTION Y2'T(T) = -Y1*Y3\nFUNCTION Y3'T(T) = -0.51*Y1*Y2\n", three},
        {"C1", c1, c1list},
        orbit("D1", "0.1"), orbit("D2", "0.3"), orbit("D3", "0.5"), orbit("D4", "0.7"), orbit("D5", "0.9"),
    };
    struct run {
        const char *id;
        int method;
        double errfac;
        int32_t steps, nfev, njev;
    };
    // the measured error after each row
    const run runs[] = {
        {"A1", 1, 1e-6, 361, 725, 0},  // 6.49e-7
        {"A1", 1, 1e-8, 1001, 2007, 0},  // 6.22e-9
        {"A1", 0, 1e-6, 526, 1172, 137},  // 1.19e-5
        {"A1", 0, 1e-8, 1468, 3276, 298},  // 6.72e-7
        {"A2", 1, 1e-6, 105, 214, 0},  // 5.70e-7
        {"A2", 1, 1e-8, 288, 580, 0},  // 7.13e-9
        {"A2", 0, 1e-6, 134, 300, 32},  // 4.98e-5
        {"A2", 0, 1e-8, 549, 1316, 232},  // 4.97e-6
        {"A3", 1, 1e-6, 417, 853, 0},  // 2.94e-6
        {"A3", 1, 1e-8, 1285, 2598, 0},  // 3.37e-8
        {"A3", 0, 1e-6, 535, 1185, 99},  // 2.84e-4
        {"A3", 0, 1e-8, 1843, 4105, 377},  // 5.69e-6
        {"A4", 1, 1e-6, 71, 146, 0},  // 1.18e-6
        {"A4", 1, 1e-8, 188, 383, 0},  // 1.29e-8
        {"A4", 0, 1e-6, 71, 146, 0},  // 1.18e-6
        {"A4", 0, 1e-8, 260, 573, 49},  // 3.96e-6
        {"B1", 1, 1e-6, 881, 1774, 0},  // 4.25e-6
        {"B1", 1, 1e-8, 2786, 5576, 0},  // 9.79e-9
        {"B1", 0, 1e-6, 1113, 2434, 191},  // 2.11e-3
        {"B1", 0, 1e-8, 3968, 8746, 776},  // 2.62e-5
        {"B2", 1, 1e-6, 131, 265, 0},  // 1.63e-6
        {"B2", 1, 1e-8, 336, 675, 0},  // 1.71e-8
        {"B2", 0, 1e-6, 160, 355, 36},  // 5.38e-5
        {"B2", 0, 1e-8, 618, 1443, 242},  // 5.04e-6
        {"B3", 1, 1e-6, 483, 976, 0},  // 1.21e-6
        {"B3", 1, 1e-8, 1328, 2664, 0},  // 1.02e-8
        {"B3", 0, 1e-6, 740, 1692, 228},  // 9.32e-5
        {"B3", 0, 1e-8, 2356, 5457, 754},  // 4.10e-6
        {"B4", 1, 1e-6, 627, 1273, 0},  // 6.70e-5
        {"B4", 1, 1e-8, 1964, 3947, 0},  // 6.15e-7
        {"B4", 0, 1e-6, 821, 1783, 118},  // 2.92e-3
        {"B4", 0, 1e-8, 2783, 6161, 529},  // 1.04e-4
        {"B5", 1, 1e-6, 498, 1007, 0},  // 1.98e-6
        {"B5", 1, 1e-8, 1539, 3090, 0},  // 1.21e-8
        {"B5", 0, 1e-6, 641, 1410, 92},  // 2.33e-3
        {"B5", 0, 1e-8, 2141, 4716, 407},  // 1.08e-4
        {"C1", 1, 1e-6, 798, 1607, 0},  // 3.11e-7
        {"C1", 1, 1e-8, 2170, 4358, 0},  // 3.10e-9
        {"C1", 0, 1e-6, 1446, 3454, 604},  // 6.72e-5
        {"C1", 0, 1e-8, 4689, 11126, 1748},  // 3.80e-6
        {"D1", 1, 1e-6, 492, 1032, 0},  // 8.59e-5
        {"D1", 1, 1e-8, 1500, 3041, 0},  // 5.49e-7
        {"D1", 0, 1e-6, 692, 1564, 123},  // 5.81e-3
        {"D1", 0, 1e-8, 2289, 5162, 519},  // 2.58e-4
        {"D2", 1, 1e-6, 619, 1283, 0},  // 8.17e-5
        {"D2", 1, 1e-8, 1931, 3885, 0},  // 1.16e-6
        {"D2", 0, 1e-6, 893, 2001, 182},  // 8.11e-3
        {"D2", 0, 1e-8, 2871, 6415, 617},  // 7.02e-4
        {"D3", 1, 1e-6, 799, 1644, 0},  // 2.04e-4
        {"D3", 1, 1e-8, 2504, 5051, 0},  // 2.82e-6
        {"D3", 0, 1e-6, 1106, 2470, 222},  // 1.96e-2
        {"D3", 0, 1e-8, 3735, 8327, 833},  // 6.62e-3
        {"D4", 1, 1e-6, 1057, 2152, 0},  // 6.89e-4
        {"D4", 1, 1e-8, 3325, 6685, 0},  // 7.89e-6
        {"D4", 0, 1e-6, 1456, 3273, 336},  // 8.77e-2
        {"D4", 0, 1e-8, 5041, 11296, 1179},  // 1.16e-2
        {"D5", 1, 1e-6, 1496, 3024, 0},  // 1.79e-3
        {"D5", 1, 1e-8, 4753, 9540, 0},  // 2.00e-5
        {"D5", 0, 1e-6, 1995, 4475, 446},  // 2.00e-1
        {"D5", 0, 1e-8, 7068, 15776, 1656},  // 1.79e-2
    };
    // the help's bounds: METHOD 1 within 20 ERRFAC^(2/3) (7 but for D5),
    // METHOD 0 within 0.21 at 1E-6 and 0.018 at 1E-8
    auto bound = [](const run &c) {
        if (c.method == 1) return (c.id == std::string_view("D5") ? 20 : 7) * std::pow(c.errfac, 2.0 / 3);
        return c.errfac == 1e-6 ? 0.21 : 0.018;
    };
    auto find = [&](std::string_view id) -> const problem * {
        for (const problem &q : problems)
            if (id == q.id) return &q;
        return nullptr;
    };
    std::map<std::string, rows> ref = references("tests/models/data/detestreference.txt");
    for (const run &c : runs) {
        char id[40];
        std::snprintf(id, sizeof id, "%s, METHOD %d, ERRFAC %g", c.id, c.method, c.errfac);
        SCOPED_TRACE(id);
        const problem *p = find(c.id);
        ASSERT_NE(p, nullptr);
        const rows &truth = ref[c.id];
        ASSERT_EQ(truth.size(), 41u);
        rows r = solve(p->text + "METHOD = " + std::to_string(c.method) + "\nERRFAC = " + digits(c.errfac) +
                       "\nR = INTEGRATE(" + p->list + "0:20:!41)");
        ASSERT_EQ(r.size(), truth.size());
        double w = 0;
        for (size_t k = 1; k < truth[0].size(); ++k) {
            double scale = 0, e = 0;
            for (size_t i = 0; i < truth.size(); ++i) {
                scale = std::max(scale, std::fabs(truth[i][k]));
                e = std::max(e, std::fabs(r[i][2 * k - 1] - truth[i][k]));
            }
            w = std::max(w, e / scale);
        }
        for (size_t i = 0; i < truth.size(); ++i) EXPECT_EQ(r[i][0], truth[i][0]);
        EXPECT_LE(w, bound(c));
        EXPECT_EQ(tavo::integ.numsteps, c.steps);
        EXPECT_EQ(tavo::integ.nfev, c.nfev);
        EXPECT_EQ(tavo::integ.njev, c.njev);
        std::printf("%s: error %.2e = %.2f ERRFAC^(2/3)\n", id, w, w / std::pow(c.errfac, 2.0 / 3));
    }
    // the reports of D3's accepted steps name the formulas: METHOD 0 goes
    // back and forth between them, METHOD 1 keeps to Adams
    for (int method : {0, 1}) {
        SCOPED_TRACE("D3 reported, METHOD " + std::to_string(method));
        tavotest::workspace();
        std::string out = tavotest::run(find("D3")->text + "METHOD = " + std::to_string(method) +
                                        "\nERRFAC = 1E-8\nODERPT = 1\nR = INTEGRATE(X''T, Y''T, 0:20:!41)");
        std::istringstream lines(out);
        std::string line, mode;
        int switches = 0, steps = 0;
        while (std::getline(lines, line)) {
            if (line.find(" step #: ") == std::string::npos) continue;
            ++steps;
            std::string m = line.substr(line.rfind(' ') + 1);
            if (!mode.empty() && m != mode) ++switches;
            mode = m;
        }
        EXPECT_EQ(steps, method == 0 ? 3736 : 2505);  // with the start
        EXPECT_EQ(switches, method == 0 ? 40 : 0);
    }
}

std::string odestr() {
    int16_t s = tavo::symtabfind("ODESTR");
    EXPECT_EQ(tavo::symtab[s].type, tavo::STRING);
    return static_cast<const char *>(tavo::symtab[s].val.ptr);
}

TEST(Integrate, ResultLayout) {
    struct layout {
        const char *id, *text;
        size_t rows, cols;
        const char *odestr;
    };
    const char *decay = "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\n";
    const char *second = "INITIAL Y(0) = 1\nINITIAL Y'T(0) = 0\nFUNCTION Y''T(T) = -Y\n";
    const layout cases[] = {
        {"eleven times", "R = INTEGRATE(Y'T, 0:1:!11)", 11, 3, "T  Y  Y'T  "},
        {"a scalar time", "R = INTEGRATE(Y'T, 2)", 1, 3, "T  Y  Y'T  "},
        {"a row of times", "R = INTEGRATE(Y, LIST(0, 1, 2)')", 3, 3, "T  Y  Y'T  "},
        {"no times", "R = INTEGRATE(Y, NULLM)", 0, 3, "T  Y  Y'T  "},
        {"an auxiliary after the derivative", "FUNCTION G(T) = 2*Y\nR = INTEGRATE(Y'T, G, 0:1:!3)", 3, 4,
         "T  Y  Y'T  "},
    };
    for (const layout &c : cases) {
        SCOPED_TRACE(c.id);
        rows r = solve(std::string(decay) + c.text);
        EXPECT_EQ(r.size(), c.rows);
        for (const auto &row : r) EXPECT_EQ(row.size(), c.cols);
        EXPECT_EQ(odestr(), c.odestr);
    }
    // G(T) = 2Y is column 4, and the derivative column is -Y
    rows r = solve(std::string(decay) + "FUNCTION G(T) = 2*Y\nR = INTEGRATE(Y'T, G, 0:1:!3)");
    for (const auto &row : r) {
        EXPECT_DOUBLE_EQ(row[3], 2 * row[1]);
        EXPECT_DOUBLE_EQ(row[2], -row[1]);
    }
    // a second-order equation listed by Y: t, Y', Y'', Y, Y'
    r = solve(std::string(second) + "R = INTEGRATE(Y, LIST(0, 1))");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (std::vector<double>{0, 0, -1, 1, 0}));
    EXPECT_NEAR(r[1][3], std::cos(1.0), 1e-6);
    EXPECT_NEAR(r[1][1], -std::sin(1.0), 1e-6);
    EXPECT_EQ(r[1][1], r[1][4]);
    EXPECT_EQ(odestr(), "T  Y'T  Y'T'T  Y  Y'T  ");
}

TEST(Integrate, OutputTimes) {
    const char *decay = "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\n";
    // every output time at the start: the starting values, no step taken
    rows r = solve(std::string(decay) + "ODERPT = 3\nR = INTEGRATE(Y'T, LIST(0, 0))");
    EXPECT_EQ(r, (rows{{0, 1, -1}, {0, 1, -1}}));
    EXPECT_EQ(tavo::integ.numsteps, 0);
    // leading times at the start, then backwards: the direction comes from
    // the first other time
    r = solve(std::string(decay) + "R = INTEGRATE(Y'T, LIST(0, -1))");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[1][1], std::exp(1.0), 1e-5);
    // forth and back: the run turns at 2
    tavotest::workspace();
    std::string out = tavotest::run(std::string(decay) + "R = INTEGRATE(Y'T, LIST(0, 2, 1))");
    EXPECT_NE(out.find("switching directions during integration"), std::string::npos) << out;
    r = tavotest::rowsof("R");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1][0], 2);
    EXPECT_NEAR(r[1][1], std::exp(-2.0), 1e-6);
    EXPECT_NEAR(r[2][1], std::exp(-1.0), 1e-6);
    // MANDSW: every output time is a step's end, and the values agree with
    // those interpolated inside steps
    rows inside = solve(std::string(decay) + "R = INTEGRATE(Y'T, 0:2:!5)");
    rows hit = solve(std::string(decay) + "MANDSW = 1\nR = INTEGRATE(Y'T, 0:2:!5)");
    for (size_t i = 0; i < inside.size(); ++i) EXPECT_NEAR(inside[i][1], hit[i][1], 1e-5);
}

// Each leg of a run whose output times turn back is the run over its own
// times: the forward leg gives the straight run's rows bit for bit, whatever
// follows it (with ERRFAC 1e-7 the times 0, 2, 1 once gave Y(2) = 0.1353239
// where 0, 2 gave 0.13533531, exp(-2) being 0.13533528), and a leg that
// turns back is as accurate as a straight run over its span. (From -1 to 3
// the engine takes to the stiff method, whose error at ERRFAC 1e-7 is 1.4e-4
// there, 7.1e-5 on the straight run from -1.)
TEST(Integrate, LegsOfOutputTimesThatTurnBack) {
    const std::string decay = "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nERRFAC = 1E-7\n";
    const struct {
        const char *id, *times, *straight;
        double tolerance;
    } cases[] = {
        {"0 2 1", "LIST(0, 2, 1)", "LIST(0, 2)", 1e-6},
        {"0 1 2 1", "LIST(0, 1, 2, 1)", "LIST(0, 1, 2)", 1e-6},
        {"0 0.5 2 1 1.5", "LIST(0, 0.5, 2, 1, 1.5)", "LIST(0, 0.5, 2)", 1e-6},
        {"0 -1 3", "LIST(0, -1, 3)", "LIST(0, -1)", 1.5e-4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        rows turning = solve(decay + "R = INTEGRATE(Y'T, " + c.times + ")");
        rows straight = solve(decay + "R = INTEGRATE(Y'T, " + c.straight + ")");
        ASSERT_GT(turning.size(), straight.size());
        for (size_t i = 0; i < straight.size(); ++i) EXPECT_EQ(turning[i], straight[i]) << "row " << i + 1;
        for (const auto &row : turning) EXPECT_NEAR(row[1] / std::exp(-row[0]), 1, c.tolerance) << "t = " << row[0];
    }
}

TEST(Integrate, DelayTerms) {
    // before the start the state is its starting value: Y(T - 5) is 1 on [0, 1]
    rows r = solve("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y(T - 5)\nR = INTEGRATE(Y'T, LIST(0, 1))");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[1][1], 0, 1e-12);
    // the delayed values come from the accepted steps, not from the output
    // rows: one output time alone gives the same value as many
    rows one = solve("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y(T - 1)\nR = INTEGRATE(Y'T, 3)");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0][1], -1.0 / 6, 1e-4);
    // a delayed derivative: Y'T(T - 1)
    rows d = solve("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = IF T < 1 THEN -1 ELSE Y'T(T - 1)\n"
                   "R = INTEGRATE(Y'T, LIST(0, 2))");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[1][1], -1, 1e-4);
}

TEST(Integrate, PointValuesOfInitials) {
    tavotest::workspace();
    std::string out = tavotest::run(
        "INITIAL X(0) = 1\nINITIAL X'T(0) = 0\nFUNCTION X''T(T) = -X\nP = LIST(0, 1, 2)\n"
        "R = POINTS(X, X'T, P)\nS = X ON P\nA = X(2)\nB = X'T(2)\nFUNCTION G(T) = X(T) + 1\nC = G(2)");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    rows r = tavotest::rowsof("R");
    ASSERT_EQ(r.size(), 3u);
    for (const auto &row : r) {
        EXPECT_NEAR(row[1], std::cos(row[0]), 1e-5);
        EXPECT_NEAR(row[2], -std::sin(row[0]), 1e-5);
    }
    rows s = tavotest::rowsof("S");
    ASSERT_EQ(s.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s[i][0], r[i][1]);
    EXPECT_NEAR(tavotest::rowsof("A")[0][0], std::cos(2.0), 1e-5);
    EXPECT_NEAR(tavotest::rowsof("B")[0][0], -std::sin(2.0), 1e-5);
    EXPECT_NEAR(tavotest::rowsof("C")[0][0], std::cos(2.0) + 1, 1e-5);
    EXPECT_EQ(tavo::odesw, 0);
}

TEST(Iterate, DifferenceEquations) {
    rows r = solve("INITIAL Y(1) = 1\nFUNCTION Y'N(N) = 2*Y\nR = ITERATE(Y'N, 4)");
    EXPECT_EQ(r, (rows{{1, 1}, {2, 2}, {3, 4}, {4, 8}}));
    // every function sees the values of the step before
    r = solve("INITIAL A(1) = 1\nINITIAL B(1) = 0\nFUNCTION A'N(N) = B\nFUNCTION B'N(N) = A + N\n"
              "R = ITERATE(A'N, B'N, 3)");
    EXPECT_EQ(r, (rows{{1, 1, 0}, {2, 0, 3}, {3, 3, 3}}));
}

TEST(OdeFit, ParametersOfODEModels) {
    // Y' = -K Y from Y(0) = 2, data from K = 0.7; G = 3Y is a state-dependent
    // auxiliary fitted beside the state's derivative
    tavotest::workspace();
    std::string out = tavotest::run(
        "K = 0.4\nINITIAL Y(0) = 2\nFUNCTION Y'T(T) = -K*Y\nFUNCTION G(T) = 3*Y\n"
        "FUNCTION E3(T) = 6*EXP(-0.7*T)\nFUNCTION E1(T) = -1.4*EXP(-0.7*T)\n"
        "M3 = POINTS(E3, 0:4:!9)\nM1 = POINTS(E1, LIST(3, 1, 2))\nLSQRPT = 0\n"
        "FIT (K), G TO M3, (Y'T) TO M1");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    EXPECT_NEAR(tavotest::rowsof("K")[0][0], 0.7, 1e-5);
    // the residuals follow the merged points: times 0, .5, 1, 1 (G, then
    // Y'T), 1.5, 2, 2, ...: 12 of them, all small
    rows resid = tavotest::rowsof("RESID");
    EXPECT_EQ(resid.size(), 12u);
    for (const auto &row : resid) EXPECT_LT(std::fabs(row[0]), 1e-4);
    EXPECT_EQ(tavo::odesw, 0);
    // a starting value that is itself a parameter follows it
    out = tavotest::run("Y0 = 1\nK = 0.7\nINITIAL Y(0) = Y0\nM = POINTS(E3, 0:4:!9)\n"
                        "FUNCTION H(T) = 3*Y\nFIT (Y0), H TO M");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    EXPECT_NEAR(tavotest::rowsof("Y0")[0][0], 2, 1e-5);
}

TEST(Integrate, JacobianNamesTooLongTakeDifferences) {
    // ".(.QUITELONGSTATENAME.T).QUITELONGSTATENAME" has 41 characters
    tavotest::workspace();
    std::string out = tavotest::run("INITIAL QUITELONGSTATENAME(0) = 1\n"
                                    "FUNCTION QUITELONGSTATENAME'T(T) = -1000*(QUITELONGSTATENAME - COS(T))\n"
                                    "METHOD = 2\nR = INTEGRATE(QUITELONGSTATENAME, 1)");
    EXPECT_NE(out.find("Warning: jacobian derivative name is too long."), std::string::npos) << out;
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    // y = cos t + sin t / 1000 nearly, once the start has decayed
    EXPECT_NEAR(tavotest::rowsof("R")[0][1], std::cos(1.0) + std::sin(1.0) / 1000, 1e-5);
}

TEST(OdeMinimize, ObjectiveOfAState) {
    // Y(1) = exp(-K) through the point evaluation; the gradient is numeric
    tavotest::workspace();
    std::string out = tavotest::run("K = 0.2\nINITIAL Y(0) = 1\nFUNCTION Y'T(T) = -K*Y\n"
                                    "FUNCTION F(K) = (Y(1) - 0.5)^2\nREPTSW = 0\nV = MINIMIZE(F, K)");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    EXPECT_NEAR(tavotest::rowsof("K")[0][0], std::log(2.0), 1e-5);
    EXPECT_EQ(tavo::odesw, 0);
}

TEST(OdeErrors, RefusalsAbandonTheStatement) {
    const char *decay = "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\n";
    std::string d(decay);
    tavotest::expectmessages(
        {
            {"ERRFAC 0", (d + "ERRFAC = 0\nR = INTEGRATE(Y, 1)").c_str(), "ERRFAC must be positive."},
            {"ITERATE of a name without dots", (d + "R = ITERATE(Y, 3)").c_str(),
             "bad functions or missing initials in ITERATE"},
            {"ITERATE without an INITIAL", "FUNCTION Z'N(N) = 1\nR = ITERATE(Z'N, 3)",
             "bad functions or missing initials in ITERATE"},
            {"ITERATE of no step", "INITIAL Y(1) = 1\nFUNCTION Y'N(N) = 2*Y\nR = ITERATE(Y'N, 0)",
             "ITERATE: the number of steps must be at least 1"},
            {"POINTS of two columns", (d + "R = POINTS(Y, LIST(0, 1)' & LIST(2, 3)')").c_str(),
             "Incorrect row/col shape of an argument of POINTS"},
            {"FIT of three columns", (d + "K = 1\nFUNCTION G(T, S) = Y*S*K\nM = LIST(0, 1, 2)'\nFIT (K), G TO M").c_str(),
             "FIT: G is fitted to (time, value) rows of 2 columns"},
            {"an error in a derivative", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = IF T > 0.5 THEN NOSUCH(T) ELSE -Y\n"
             "R = INTEGRATE(Y, 1)", "NOSUCH"},
        },
        true);
    // after an error inside the run nothing of it is left
    EXPECT_EQ(tavo::odesw, 0);
    EXPECT_EQ(tavo::integ.work, nullptr);
    EXPECT_EQ(tavo::integ.yv, nullptr);
    EXPECT_EQ(tavo::ysymix, nullptr);
}

}  // namespace
