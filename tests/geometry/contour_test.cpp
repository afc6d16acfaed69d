// Contour tracing by its properties: every point lies on its level where
// the grid is interpolated along the cell sides, every crossing of a cell
// side appears once, lines inside the grid close; saddles, cells lying on a
// level, many levels and large grids; and contour labels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../linalg/mbref.h"
#include "core/symtab.h"
#include "geometry/contour.h"
#include "geometry/curvemat.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class ContourTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// A grid surface: x[1..nx], y[1..ny] (index 0 unused) and the (x, y, z)
// rows in grid order.
struct grid {
    std::vector<double> x, y;
    harrayptr s;
    int64_t nx() const { return int64_t(x.size()) - 1; }
    int64_t ny() const { return int64_t(y.size()) - 1; }
    double z(int64_t j, int64_t k) const { return hel(s.get(), (j - 1) * ny() + k, 3); }
};

template <typename F> grid makegrid(const std::vector<double> &xs, const std::vector<double> &ys, F f) {
    grid g;
    g.x.push_back(0), g.y.push_back(0);
    g.x.insert(g.x.end(), xs.begin(), xs.end());
    g.y.insert(g.y.end(), ys.begin(), ys.end());
    g.s = newharray(int64_t(xs.size() * ys.size()), 3);
    int64_t r = 0;
    for (double x : xs)
        for (double y : ys) {
            ++r;
            hel(g.s.get(), r, 1) = x, hel(g.s.get(), r, 2) = y, hel(g.s.get(), r, 3) = f(x, y);
        }
    return g;
}

harrayptr trace(const grid &g, std::vector<double> levels) {
    harrayptr lv = newharray(int64_t(levels.size()), 1);
    for (size_t i = 0; i < levels.size(); ++i) hel(lv.get(), int64_t(i) + 1, 1) = levels[i];
    return harrayptr(contour(g.x.data(), g.nx(), g.y.data(), g.ny(), g.s.get(), lv.get()));
}

struct polyline {
    double param;
    std::vector<std::pair<double, double>> pts;
};

std::vector<polyline> split(const harray *c) {
    std::vector<polyline> out;
    for (int64_t r = 1; r <= c->rows; ++r) {
        if (isseparator(c, r)) out.push_back({hel(c, r, 2), {}});
        else out.back().pts.push_back({hel(c, r, 1), hel(c, r, 2)});
    }
    return out;
}

// The properties of the contour lines of g at the ascending levels lv.
void checkcontours(const grid &g, const std::vector<double> &lv) {
    harrayptr c = trace(g, lv);
    ASSERT_GT(c->rows, 0);
    EXPECT_EQ(hel(c.get(), 1, 1), curvemarker());
    double zlo = 1e300, zhi = -1e300;
    for (int64_t j = 1; j <= g.nx(); ++j)
        for (int64_t k = 1; k <= g.ny(); ++k) zlo = std::min(zlo, g.z(j, k)), zhi = std::max(zhi, g.z(j, k));
    const double tol = 1e-12 * (zhi - zlo);
    auto onborder = [&](std::pair<double, double> p) {
        return p.first == g.x[1] || p.first == g.x[g.nx()] || p.second == g.y[1] || p.second == g.y[g.ny()];
    };
    // the points of each level, a closed line's repeated point counted once
    std::vector<std::map<std::pair<double, double>, int>> seen(lv.size());
    for (const polyline &pl : split(c.get())) {
        ASSERT_GE(pl.pts.size(), 2u);
        // the level whose normalised value the separator carries
        size_t li = 0;
        for (size_t i = 1; i < lv.size(); ++i)
            if (std::fabs((lv[i] - lv.front()) / (lv.back() - lv.front()) - pl.param) <
                std::fabs((lv[li] - lv.front()) / (lv.back() - lv.front()) - pl.param))
                li = i;
        const double L = lv[li];
        EXPECT_NEAR(pl.param, (L - lv.front()) / (lv.back() - lv.front()), 1e-15);
        const bool closed = pl.pts.front() == pl.pts.back();
        if (!closed) {
            EXPECT_TRUE(onborder(pl.pts.front()) && onborder(pl.pts.back())) << "an open line ends inside the grid";
        }
        for (size_t i = closed ? 1 : 0; i < pl.pts.size(); ++i) {
            const auto [px, py] = pl.pts[i];
            ++seen[li][pl.pts[i]];
            // on a grid line, where the linear interpolant along it is L
            double val = 0;
            bool found = false;
            for (int64_t j = 1; j <= g.nx() && !found; ++j)
                if (px == g.x[j])
                    for (int64_t k = 1; k < g.ny() && !found; ++k)
                        if (py >= g.y[k] && py <= g.y[k + 1]) {
                            const double t = (py - g.y[k]) / (g.y[k + 1] - g.y[k]);
                            val = g.z(j, k) + t * (g.z(j, k + 1) - g.z(j, k)), found = true;
                        }
            for (int64_t k = 1; k <= g.ny() && !found; ++k)
                if (py == g.y[k])
                    for (int64_t j = 1; j < g.nx() && !found; ++j)
                        if (px >= g.x[j] && px <= g.x[j + 1]) {
                            const double t = (px - g.x[j]) / (g.x[j + 1] - g.x[j]);
                            val = g.z(j, k) + t * (g.z(j + 1, k) - g.z(j, k)), found = true;
                        }
            ASSERT_TRUE(found) << px << " " << py << " lies on no grid line";
            EXPECT_NEAR(val, L, tol) << px << " " << py;
        }
    }
    // every strict crossing of a cell side is a point of its level, met once;
    // crossings within a 16-bit quantum of the grid's extent of one another
    // in x and in y are one point
    const double qx = (g.x[g.nx()] - g.x[1]) / 65535, qy = (g.y[g.ny()] - g.y[1]) / 65535;
    for (size_t li = 0; li < lv.size(); ++li) {
        const double L = lv[li];
        std::vector<std::pair<double, double>> crossings;
        auto cross = [&](double u0, double u1, double z0, double z1) { return (u0 * (z1 - L) - u1 * (z0 - L)) / (z1 - z0); };
        for (int64_t j = 1; j <= g.nx(); ++j)
            for (int64_t k = 1; k <= g.ny(); ++k) {
                const double a = g.z(j, k) - L;
                if (k < g.ny() && a * (g.z(j, k + 1) - L) < 0)
                    crossings.push_back({g.x[j], cross(g.y[k], g.y[k + 1], g.z(j, k), g.z(j, k + 1))});
                if (j < g.nx() && a * (g.z(j + 1, k) - L) < 0)
                    crossings.push_back({cross(g.x[j], g.x[j + 1], g.z(j, k), g.z(j + 1, k)), g.y[k]});
            }
        EXPECT_LE(seen[li].size(), crossings.size()) << "level " << L;
        for (const auto &[cx, cy] : crossings) {
            bool met = false;
            for (auto it = seen[li].lower_bound({cx - 2 * qx, -1e300}); it != seen[li].end() && it->first.first <= cx + 2 * qx;
                 ++it)
                met = met || std::fabs(it->first.second - cy) <= 2 * qy;
            EXPECT_TRUE(met) << "level " << L << " crossing " << cx << " " << cy;
        }
        for (const auto &[p, n] : seen[li]) EXPECT_EQ(n, 1) << "level " << L << " point " << p.first << " " << p.second;
    }
}

TEST_F(ContourTest, LinesLieOnTheirLevelsAndMeetEveryCrossingOnce) {
    // uneven spacing, closed lines around two bumps and lines to the border
    std::vector<double> xs, ys;
    for (int j = 0; j < 31; ++j) xs.push_back(-3 + 6 * std::pow(j / 30.0, 1.3));
    for (int k = 0; k < 23; ++k) ys.push_back(-2 + 0.18 * k + 0.004 * k * k);
    grid g = makegrid(xs, ys, [](double x, double y) {
        return std::exp(-((x - 1) * (x - 1) + y * y)) - 0.8 * std::exp(-((x + 1.2) * (x + 1.2) + (y - 0.5) * (y - 0.5))) +
               0.05 * x;
    });
    checkcontours(g, {-0.55, -0.3, -0.1, 0.02, 0.25, 0.6, 0.9});
    // the bump's top level: a single small closed line
    harrayptr top = trace(g, {0.9});
    auto lines = split(top.get());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pts.front(), lines[0].pts.back());
    EXPECT_EQ(lines[0].param, 1);
}

// 77,441 cells, beyond the 16-bit counts of cells and points the tables once had
TEST_F(ContourTest, LargeGrid) {
    std::vector<double> xs, ys;
    for (int j = 0; j < 300; ++j) xs.push_back(j * 0.1);
    for (int k = 0; k < 260; ++k) ys.push_back(k * 0.1);
    grid g = makegrid(xs, ys, [](double x, double y) { return std::sin(x) * std::cos(y) + 0.01 * x; });
    checkcontours(g, {-0.5, 0.05, 0.4});
}

TEST_F(ContourTest, SaddlesAndCellsOnALevel) {
    // one saddle cell: the crossings pair by the order of those on the bottom
    // and top sides, and the same pairing for -z at -L
    for (const double sign : {1.0, -1.0}) {
        grid g = makegrid({0, 1}, {0, 1}, [&](double x, double y) { return sign * ((x == y) ? 1.0 : -1.5); });
        harrayptr c = trace(g, {0});
        auto lines = split(c.get());
        ASSERT_EQ(lines.size(), 2u) << sign;
        for (const polyline &pl : lines) {
            ASSERT_EQ(pl.pts.size(), 2u);
            // each segment joins a bottom or top crossing to a side crossing
            // next to the corner of the same sign it cuts off
            const auto a = pl.pts[0], b = pl.pts[1];
            EXPECT_NE(a.first == 0 || a.first == 1, b.first == 0 || b.first == 1);
        }
    }
    // a cell whose four corners lie on the level: its four edges, closed
    grid flat = makegrid({0, 1, 2}, {0, 1}, [](double x, double) { return x < 1.5 ? 2.0 : 5.0; });
    harrayptr c = trace(flat, {2});
    auto lines = split(c.get());
    size_t pts = 0;
    for (auto &l : lines) pts += l.pts.size();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pts.size(), 5u);
    EXPECT_EQ(lines[0].pts.front(), lines[0].pts.back());
    // levels outside the surface, a single grid line, no levels: 0 rows
    EXPECT_EQ(trace(flat, {7, 8})->rows, 0);
    grid line = makegrid({0}, {0, 1, 2}, [](double, double y) { return y; });
    EXPECT_EQ(trace(line, {0.5})->rows, 0);
    EXPECT_EQ(trace(flat, {})->rows, 0);
}

TEST_F(ContourTest, FromTheLanguage) {
    tavotest::run("V = -2:2:!9\nG = CROSS(V)\nFUNCTION F(X, Y) = X*X + Y*Y\nS = G &' (F ON G)\n"
                  "A = CONTOUR(S)\nB = CONTOUR(S, 3.7)\nM = CONTOUR(S, 1:400)\nN = NROWS(M)\n"
                  "L = CLABEL(B, 2, S)\nE = CONTOUR(S, 0)");
    // twelve levels evenly up to the greatest z (which only the corners
    // reach): the separators carry i/11, the lowest 0
    std::vector<std::vector<double>> a = tavotest::rowsof("A");
    double pmin = 2, pmax = -1;
    for (const auto &r : a)
        if (r[0] == a[0][0]) {
            pmin = std::min(pmin, r[1]), pmax = std::max(pmax, r[1]);
            EXPECT_NEAR(r[1] * 11, std::round(r[1] * 11), 1e-12);
        }
    EXPECT_EQ(pmin, 0);
    EXPECT_DOUBLE_EQ(pmax, 10.0 / 11);
    // 400 levels: the 256 of an 8-bit field are no limit
    EXPECT_GT(tavotest::rowsof("N")[0][0], 100);
    // labels over the surface's z range: p = 0 is the least z, 0
    std::vector<std::vector<double>> l = tavotest::rowsof("L");
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0][2], 0);
    EXPECT_EQ(tavotest::rowsof("E").size(), 0u);
    tavotest::expectmessages({
        {"twocols", "CONTOUR(G)", "##Error: CONTOUR: surface matrix not 3 columns"},
        {"unsortedy", "CONTOUR(LIST(0, 0, 1, 1) &' LIST(1, 0, 1, 0) &' LIST(0, 1, 2, 3))",
         "##Error: CONTOUR:badly sorted input"},
        {"unsortedx", "CONTOUR(LIST(1, 1, 0, 0) &' LIST(0, 1, 0, 1) &' LIST(0, 1, 2, 3))",
         "##Error: CONTOUR:badly sorted input"},
        {"notcontour", "CLABEL(S)", "##Error: CLABEL: an expression is of the wrong type"},
        {"empty", "CLABEL(E)", "##Error: CLABEL: an expression is of the wrong type"},
        {"step", "CLABEL(A, 1.5)", "##Error: CLABEL: argument out of range"},
        {"levelcols", "CLABEL(A, 0, G)", "##Error: CLABEL: an expression is of the wrong type"},
    });
}

// Labels at every (n+1)-th point, the count running on across polylines;
// levels read back through the level column or the surface.
TEST_F(ContourTest, Labels) {
    const double M = curvemarker();
    harrayptr k = mat(9, 2, {M, 0, 1, 1, 2, 2, 3, 3, 4, 4, M, 1, 5, 5, 6, 6, 7, 7});
    harrayptr every(_clabel(k.get(), 0, 0, 1));
    EXPECT_EQ(every->rows, 7);
    harrayptr two(_clabel(k.get(), 2, 10, 15));
    harrayptr want = mat(3, 3, {1, 1, 10, 4, 4, 10, 7, 7, 15});
    EXPECT_TRUE(sameas(two.get(), want.get()));
}

}  // namespace
