// The Moré-Garbow-Hillstrom problems 1 to 18 as residual functions, written
// from the paper's definitions as mkmgh.py writes them (the table's sum at
// each start checks that the two agree), and the reader of the table.
#include "mgh.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

namespace mghtest {

namespace {

using vec = std::vector<double>;
constexpr double PI = 3.14159265358979323846;

vec rosen(const double *x) { return {10 * (x[1] - x[0] * x[0]), 1 - x[0]}; }

vec froth(const double *x) {
    return {-13 + x[0] + ((5 - x[1]) * x[1] - 2) * x[1], -29 + x[0] + ((x[1] + 1) * x[1] - 14) * x[1]};
}

vec powellbs(const double *x) { return {1e4 * x[0] * x[1] - 1, std::exp(-x[0]) + std::exp(-x[1]) - 1.0001}; }

// All three vanish together at x = (1e6, 2e-6), since 1e6 * 2e-6 = 2. The two coordinates differ
// by twelve orders of magnitude there.
vec brownbs(const double *x) { return {x[0] - 1e6, x[1] - 2e-6, x[0] * x[1] - 2}; }

// At x = (3, 0.5) the products are 3 * 0.5 = 1.5, 3 * 0.75 = 2.25 and 3 * 0.875 = 2.625, so each
// residual is zero.
vec beale(const double *x) {
    return {1.5 - x[0] * (1 - x[1]), 2.25 - x[0] * (1 - x[1] * x[1]), 2.625 - x[0] * (1 - x[1] * x[1] * x[1])};
}

vec jensam(const double *x) {
    vec r;
    for (int i = 1; i <= 10; ++i) r.push_back(2 + 2 * i - (std::exp(i * x[0]) + std::exp(i * x[1])));
    return r;
}

vec helix(const double *x) {
    // The angle of (x[0], x[1]) in turns, not radians. atan covers only the right half plane, so a
    // negative x[0] adds half a turn; x[0] = 0 would divide by zero and takes a quarter turn with
    // the sign of x[1]. At (-1, 0, 0) th is 0.5 and the residuals are -50, 0, 0.
    double th = x[0] > 0   ? std::atan(x[1] / x[0]) / (2 * PI)
                : x[0] < 0 ? std::atan(x[1] / x[0]) / (2 * PI) + 0.5
                           : std::copysign(0.25, x[1]);
    return {10 * (x[2] - 10 * th), 10 * (std::hypot(x[0], x[1]) - 1), x[2]};
}

vec bard(const double *x) {
    static const double y[] = {0.14, 0.18, 0.22, 0.25, 0.29, 0.32, 0.35, 0.39,
                               0.37, 0.58, 0.73, 0.96, 1.34, 2.10, 4.39};
    vec r;
    for (int i = 1; i <= 15; ++i) {
        // w climbs to 8 at i = 8 and falls back to 1 at i = 15, where v is also 1, its least
        // value.
        double u = i, v = 16 - i, w = std::min(u, v);
        r.push_back(y[i - 1] - (x[0] + u / (v * x[1] + w * x[2])));
    }
    return r;
}

vec gauss(const double *x) {
    static const double y[] = {0.0009, 0.0044, 0.0175, 0.0540, 0.1295, 0.2420, 0.3521, 0.3989,
                               0.3521, 0.2420, 0.1295, 0.0540, 0.0175, 0.0044, 0.0009};
    vec r;
    for (int i = 1; i <= 15; ++i) {
        // With x[2] = 0, t runs from 3.5 down to -3.5 through 0 at i = 8, matching the symmetry of
        // y.
        double t = (8.0 - i) / 2 - x[2];
        r.push_back(x[0] * std::exp(-x[1] * t * t / 2) - y[i - 1]);
    }
    return r;
}

vec meyer(const double *x) {
    static const double y[] = {34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744,
                               8261,  7030,  6005,  5147,  4427,  3820,  3307,  2872};
    vec r;
    for (int i = 1; i <= 16; ++i) r.push_back(x[0] * std::exp(x[1] / (45 + 5 * i + x[2])) - y[i - 1]);
    return r;
}

vec gulf(const double *x) {
    vec r;
    for (int i = 1; i <= 99; ++i) {
        // t stays below 1, so the log is negative and pow gets a positive base. A negative base
        // with the exponent 2/3 would give NaN.
        double t = i / 100.0, y = 25 + std::pow(-50 * std::log(t), 2.0 / 3);
        // fabs keeps the base from going negative, as x[2] need not be an integer.
        r.push_back(std::exp(-std::pow(std::fabs(y - x[1]), x[2]) / x[0]) - t);
    }
    return r;
}

vec box3d(const double *x) {
    vec r;
    for (int i = 1; i <= 10; ++i) {
        double t = 0.1 * i;
        r.push_back(std::exp(-t * x[0]) - std::exp(-t * x[1]) - x[2] * (std::exp(-t) - std::exp(-10 * t)));
    }
    return r;
}

vec powellsg(const double *x) {
    // The squares of a and b are themselves residuals, so sumsq sees fourth powers. At the start a
    // = -1 and b = 2, and the sum is 49 + 5 + 1 + 160 = 215.
    double a = x[1] - 2 * x[2], b = x[0] - x[3];
    return {x[0] + 10 * x[1], std::sqrt(5.0) * (x[2] - x[3]), a * a, std::sqrt(10.0) * b * b};
}

// The square roots become the plain weights 90, 10 and 1/10 once sumsq squares the residuals.
vec wood(const double *x) {
    return {10 * (x[1] - x[0] * x[0]), 1 - x[0], std::sqrt(90.0) * (x[3] - x[2] * x[2]), 1 - x[2],
            std::sqrt(10.0) * (x[1] + x[3] - 2), (x[1] - x[3]) / std::sqrt(10.0)};
}

vec kowosb(const double *x) {
    static const double y[] = {0.1957, 0.1947, 0.1735, 0.1600, 0.0844, 0.0627,
                               0.0456, 0.0342, 0.0323, 0.0235, 0.0246};
    static const double u[] = {4, 2, 1, 0.5, 0.25, 0.167, 0.125, 0.1, 0.0833, 0.0714, 0.0625};
    vec r;
    for (int i = 0; i < 11; ++i)
        r.push_back(y[i] - x[0] * (u[i] * u[i] + u[i] * x[1]) / (u[i] * u[i] + u[i] * x[2] + x[3]));
    return r;
}

vec brownden(const double *x) {
    vec r;
    for (int i = 1; i <= 20; ++i) {
        double t = i / 5.0, a = x[0] + t * x[1] - std::exp(t), b = x[2] + x[3] * std::sin(t) - std::cos(t);
        r.push_back(a * a + b * b);
    }
    return r;
}

vec osborne1(const double *x) {
    static const double y[] = {0.844, 0.908, 0.932, 0.936, 0.925, 0.908, 0.881, 0.850, 0.818, 0.784, 0.751,
                               0.718, 0.685, 0.658, 0.628, 0.603, 0.580, 0.558, 0.538, 0.522, 0.506, 0.490,
                               0.478, 0.467, 0.457, 0.448, 0.438, 0.431, 0.424, 0.420, 0.414, 0.411, 0.406};
    vec r;
    for (int i = 0; i < 33; ++i) {
        double t = 10.0 * i;
        r.push_back(y[i] - (x[0] + x[1] * std::exp(-t * x[3]) + x[2] * std::exp(-t * x[4])));
    }
    return r;
}

vec biggs(const double *x) {
    vec r;
    for (int i = 1; i <= 13; ++i) {
        // y has the same form as the model, so the residuals vanish at x = (1, 10, 1, 5, 4, 3).
        double t = 0.1 * i, y = std::exp(-t) - 5 * std::exp(-10 * t) + 3 * std::exp(-4 * t);
        r.push_back(x[2] * std::exp(-t * x[0]) - x[3] * std::exp(-t * x[1]) + x[5] * std::exp(-t * x[4]) - y);
    }
    return r;
}

}  // namespace

double sumsq(const problem &p, const double *x) {
    double s = 0;
    for (double r : p.residuals(x)) s += r * r;
    // Written as <= because a comparison with NaN is false: NaN and infinity both fall through to
    // DBL_MAX.
    return s <= DBL_MAX ? s : DBL_MAX;
}

const std::vector<problem> &problems() {
    // Built once, on the first call, so references to its entries stay valid between calls. Each
    // start must hold n values, as the residual functions index x without a check.
    static const std::vector<problem> all = {
        {"rosen", 2, rosen, {-1.2, 1}},
        {"froth", 2, froth, {0.5, -2}},
        {"powellbs", 2, powellbs, {0, 1}},
        {"brownbs", 2, brownbs, {1, 1}},
        {"beale", 2, beale, {1, 1}},
        {"jensam", 2, jensam, {0.3, 0.4}},
        {"helix", 3, helix, {-1, 0, 0}},
        {"bard", 3, bard, {1, 1, 1}},
        {"gauss", 3, gauss, {0.4, 1, 0}},
        {"meyer", 3, meyer, {0.02, 4000, 250}},
        {"gulf", 3, gulf, {5, 2.5, 0.15}},
        {"box3d", 3, box3d, {0, 10, 20}},
        {"powellsg", 4, powellsg, {3, -1, 0, 1}},
        {"wood", 4, wood, {-3, -1, -3, -1}},
        {"kowosb", 4, kowosb, {0.25, 0.39, 0.415, 0.39}},
        {"brownden", 4, brownden, {25, 5, -5, -1}},
        {"osborne1", 5, osborne1, {0.5, 1.5, -1, 0.01, 0.02}},
        {"biggs", 6, biggs, {1, 2, 1, 1, 1, 1}},
    };
    return all;
}

const problem &byname(const std::string &name) {
    for (const problem &p : problems())
        if (name == p.name) return p;
    // This failure does not stop the test, so the first problem is returned to give the caller a
    // valid reference.
    ADD_FAILURE() << "no problem " << name;
    return problems().front();
}

std::vector<refrow> loadref() {
    std::vector<refrow> rows;
    std::ifstream in(std::string(TAVO_SOURCEDIR) + "tests/models/data/mgh/mghref.txt");
    // Also non-fatal: with an unreadable file the loop below reads nothing and the result is
    // empty.
    EXPECT_TRUE(in) << "cannot read mghref.txt";
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        refrow r;
        // Read as text because the column may hold "-", which would fail as a number and reject
        // the whole line.
        std::string local;
        if (!(s >> r.id >> r.n >> r.factor >> r.fstart >> r.published >> local >> r.scipy >> r.scipyevals >>
              r.scipystatus)) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        // "rosen.10" gives "rosen". An id without a dot is kept whole, since find then returns
        // npos.
        r.name = r.id.substr(0, r.id.find('.'));
        r.local = local == "-" ? -1 : std::stod(local);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace mghtest
