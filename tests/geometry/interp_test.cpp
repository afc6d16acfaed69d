// The curve engine against SciPy (natural and clamped cubic splines, and the
// Hermite curves of the local-difference slopes) and by its properties:
// interpolants pass through the data, a clamped spline reproduces a cubic,
// the order of the rows does not matter; the errors of its built-ins; and
// table lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../linalg/mbref.h"
#include "core/symtab.h"
#include "geometry/interp.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class InterpTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    const reftable &ref() {
        static reftable r("curves_ref.txt", "tests/geometry/data/");
        return r;
    }
};

// Column c of m as a column matrix.
harrayptr column(const harray *m, int32_t c) {
    harrayptr v = newharray(m->rows, 1);
    for (int64_t i = 1; i <= m->rows; ++i) hel(v.get(), i, 1) = hel(m, i, c);
    return v;
}

// The largest difference of column gc of got from column wc of want, over
// the largest magnitude of the wanted column.
double scaledgap(const harray *got, int32_t gc, const harray *want, int32_t wc) {
    double gap = 0, scale = 1e-300;
    for (int64_t i = 1; i <= want->rows; ++i) {
        gap = std::max(gap, std::fabs(hel(got, i, gc) - hel(want, i, wc)));
        scale = std::max(scale, std::fabs(hel(want, i, wc)));
    }
    return gap / scale;
}

TEST_F(InterpTest, SplinesAgreeWithSciPy) {
    // value, first and second derivative, integral from the first knot
    const int32_t kinds[] = {CVALUE, CSLOPE, CCURVATURE, CINTEGRAL};
    for (const char *set : {"uneven", "wiggle", "step", "knots"}) {
        const std::string s = set;
        const harray *data = ref()[s + "_data"], *pts = ref()[s + "_pts"];
        struct {
            const char *rule;
            int32_t mode;
            const harray *slopes;
        } rules[] = {{"natural", 4, nullptr}, {"clamped", 5, ref()[s + "_ends"]}, {"mode0", 0, nullptr},
                     {"mode1", 1, nullptr},   {"mode2", 2, nullptr},             {"mode3", 3, nullptr},
                     {"mode5", 5, nullptr}};
        for (const auto &r : rules) {
            const harray *want = ref()[s + "_" + r.rule];
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(s + " " + r.rule + " kind " + std::to_string(kinds[k]));
                harrayptr got(_interpolate(data, pts, r.slopes, r.mode, kinds[k]));
                EXPECT_LE(scaledgap(got.get(), 2, want, k + 1), 2e-14);
                // the abscissae come back in column 1 for every kind
                EXPECT_EQ(scaledgap(got.get(), 1, pts, 1), 0.0);
            }
        }
    }
}

TEST_F(InterpTest, SpaceCurveAlongItsChordLength) {
    const harray *data = ref()["space_data"], *t = ref()["space_pts"];
    harrayptr v(_spline(data, t, 1, nullptr, 4, CVALUE)), d(_spline(data, t, 1, nullptr, 4, CSLOPE));
    EXPECT_TRUE(near(v.get(), ref()["space_natural"], 1e-13, 1));
    EXPECT_TRUE(near(d.get(), ref()["space_slope"], 1e-13, 1));
}

// Every form returns each data row at its own knot parameter, whatever the
// mode and the slope scale.
TEST_F(InterpTest, CurvesPassThroughTheirData) {
    harrayptr d2 = mat(5, 2, {0, 1, 1, 3, 2.5, -1, 3, 0, 4.2, 2});
    harrayptr d3 = mat(5, 3, {0, 1, 0, 1, 3, 1, 2.5, -1, 2, 3, 0, 3.5, 4.2, 2, 4});
    // the normalised chord lengths of d3 over all its columns
    std::vector<double> pa = {0};
    for (int64_t l = 1; l < 5; ++l) {
        double s = 0;
        for (int k = 1; k <= 3; ++k) s += std::pow(hel(d3.get(), l + 1, k) - hel(d3.get(), l, k), 2);
        pa.push_back(pa.back() + std::sqrt(s));
    }
    harrayptr tchord = newharray(5, 1);
    for (int64_t l = 1; l <= 5; ++l) hel(tchord.get(), l, 1) = pa[l - 1] / pa[4];
    harrayptr xs = column(d2.get(), 1), ps = column(d3.get(), 3);
    for (int32_t mode = 0; mode <= 5; ++mode)
        for (double scale : {1.0, 2.5}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " scale " + std::to_string(scale));
            harrayptr a(_interpolate(d2.get(), xs.get(), nullptr, mode, CVALUE));
            EXPECT_TRUE(near(a.get(), d2.get(), 1e-15, 1));
            harrayptr b(_spline(d3.get(), tchord.get(), scale, nullptr, mode, CVALUE));
            EXPECT_TRUE(near(b.get(), d3.get(), 1e-14, 1));
            harrayptr c(_splinep(d3.get(), ps.get(), scale, nullptr, mode, CVALUE));
            harrayptr first2 = mat(5, 2, {0, 1, 1, 3, 2.5, -1, 3, 0, 4.2, 2});
            EXPECT_TRUE(near(c.get(), first2.get(), 1e-15, 1));
        }
    // the three knots (0,0), (3,4), (3,8) have the parameters 0, 5/9 and 1
    harrayptr tri = mat(3, 2, {0, 0, 3, 4, 3, 8});
    harrayptr t = col({0, 5.0 / 9, 1});
    harrayptr got(_spline(tri.get(), t.get(), 1, nullptr, 0, CVALUE));
    EXPECT_TRUE(near(got.get(), tri.get(), 1e-15, 1));
    EXPECT_EQ(hel(got.get(), 1, 1), 0);
    EXPECT_EQ(hel(got.get(), 3, 2), 8);
}

TEST_F(InterpTest, ClampedSplineReproducesACubic) {
    auto f = [](double x) { return ((2 * x - 1) * x + 3) * x - 1; };
    auto fp = [](double x) { return (6 * x - 2) * x + 3; };
    const double xs[] = {1.5, 1.9, 2.6, 3.0, 3.7, 4.5};
    harrayptr d = newharray(6, 2);
    for (int l = 0; l < 6; ++l) hel(d.get(), l + 1, 1) = xs[l], hel(d.get(), l + 1, 2) = f(xs[l]);
    harrayptr ends = mat(2, 2, {1, fp(1.5), 1, fp(4.5)});
    harrayptr at = col({1.5, 1.7, 2.2, 3.33, 4.1, 4.5, 5.0});
    harrayptr got(_interpolate(d.get(), at.get(), ends.get(), 5, CVALUE));
    harrayptr slope(_interpolate(d.get(), at.get(), ends.get(), 5, CSLOPE));
    for (int64_t i = 1; i <= at->rows; ++i) {
        const double x = hel(at.get(), i, 1);
        EXPECT_NEAR(hel(got.get(), i, 2), f(x), 1e-12 * std::fabs(f(x)));
        EXPECT_NEAR(hel(slope.get(), i, 2), fp(x), 1e-12 * std::fabs(fp(x)));
    }
    // the caller's slope matrix is left as it was
    EXPECT_EQ(hel(ends.get(), 1, 1), 1);
    EXPECT_EQ(hel(ends.get(), 2, 2), fp(4.5));
}

TEST_F(InterpTest, RowOrderDoesNotMatter) {
    harrayptr sorted = mat(5, 2, {0, 1, 1, 3, 2.5, -1, 3, 0, 4.2, 2});
    harrayptr shuffled = mat(5, 2, {3, 0, 0, 1, 4.2, 2, 1, 3, 2.5, -1});
    harrayptr at = col({-0.5, 0.4, 1.7, 2.9, 3.6, 5});
    for (int32_t mode : {0, 3, 4})
        for (int32_t kind : {CVALUE, CINTEGRAL}) {
            harrayptr a(_interpolate(sorted.get(), at.get(), nullptr, mode, kind));
            harrayptr b(_interpolate(shuffled.get(), at.get(), nullptr, mode, kind));
            EXPECT_TRUE(sameas(a.get(), b.get())) << "mode " << mode << " kind " << kind;
        }
}

TEST_F(InterpTest, ResultKindsAndFlattenedExtremes) {
    EXPECT_EQ(curvekind(-2.5), CSLOPE);
    EXPECT_EQ(curvekind(-2), CCURVATURE);
    EXPECT_EQ(curvekind(-0.1), CSLOPE);
    EXPECT_EQ(curvekind(0.1), CINTEGRAL);
    EXPECT_EQ(curvekind(0), CVALUE);
    // modes 2 and 3 have slope 0 at the interior extremes (rows 2 and 4)
    harrayptr d = mat(5, 2, {0, 0, 1, 2, 2, 1.5, 3, 0.5, 4, 3});
    harrayptr knots = col({1, 2, 3});
    for (int32_t mode : {2, 3}) {
        harrayptr s(_interpolate(d.get(), knots.get(), nullptr, mode, CSLOPE));
        EXPECT_EQ(hel(s.get(), 1, 2), 0) << "mode " << mode;
        EXPECT_NE(hel(s.get(), 2, 2), 0) << "mode " << mode;
        EXPECT_EQ(hel(s.get(), 3, 2), 0) << "mode " << mode;
    }
    // the integral of a positive curve left of the first knot is negative
    harrayptr pos = mat(5, 2, {0, 3, 1, 5, 2, 4.5, 3, 3.5, 4, 6});
    harrayptr at = col({-1, 0});
    harrayptr i(_interpolate(pos.get(), at.get(), nullptr, 4, CINTEGRAL));
    EXPECT_LT(hel(i.get(), 1, 2), 0);
    EXPECT_EQ(hel(i.get(), 2, 2), 0);
}

// Central differences per knot (modes 1 and 3) are scaled by 10 for the
// parametric curves; the explicit form takes dy/dx as it is, so that the
// line y = x stays a line.
TEST_F(InterpTest, CentralDifferencesOfTheExplicitFormAreNotScaled) {
    harrayptr line = mat(4, 2, {0, 0, 1, 1, 2, 2, 3, 3});
    harrayptr at = col({0.25, 1.5, 2.75});
    for (int32_t mode : {1, 3}) {
        harrayptr v(_interpolate(line.get(), at.get(), nullptr, mode, CVALUE));
        harrayptr want = mat(3, 2, {0.25, 0.25, 1.5, 1.5, 2.75, 2.75});
        EXPECT_TRUE(near(v.get(), want.get(), 1e-15, 1)) << "mode " << mode;
    }
    // SPLINEP of the same line along its parameter keeps the scale 10
    harrayptr p = mat(4, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3});
    harrayptr t = col({0.25});
    harrayptr v(_splinep(p.get(), t.get(), 1, nullptr, 1, CVALUE));
    EXPECT_DOUBLE_EQ(hel(v.get(), 1, 2), 1.09375);
}

TEST_F(InterpTest, EmptyAndSingleRowData) {
    harrayptr none = newharray(0, 2);
    harrayptr at = col({-1, 2});
    harrayptr z(_interpolate(none.get(), at.get(), nullptr, 0, CVALUE));
    EXPECT_EQ(elems(z.get()), (std::vector<double>{0, 0, 0, 0}));
    // one row: level without slopes, along the given slope with them
    harrayptr one = mat(1, 2, {1, 5});
    harrayptr flat(_interpolate(one.get(), at.get(), nullptr, 0, CVALUE));
    EXPECT_EQ(elems(flat.get()), (std::vector<double>{-1, 5, 2, 5}));
    harrayptr slope = mat(1, 2, {1, 2});
    struct {
        int32_t kind;
        std::vector<double> want;
    } cases[] = {{CVALUE, {-1, 1, 2, 7}}, {CSLOPE, {-1, 2, 2, 2}}, {CCURVATURE, {-1, 0, 2, 0}},
                 {CINTEGRAL, {-1, -6, 2, 6}}};
    for (const auto &c : cases) {
        harrayptr got(_interpolate(one.get(), at.get(), slope.get(), 0, c.kind));
        EXPECT_EQ(elems(got.get()), c.want) << "kind " << c.kind;
    }
    // onerow: a slope row (2, 4) is dy/dx = 2, as at every knot of more
    // rows, and the abscissa is the one asked for (it was 1 + 2(x - 1),
    // the slope 4)
    harrayptr steep = mat(1, 2, {2, 4});
    harrayptr got(_interpolate(one.get(), at.get(), steep.get(), 0, CVALUE));
    EXPECT_EQ(elems(got.get()), (std::vector<double>{-1, 1, 2, 7}));
}

// Knots beyond 32,767 (the old 16-bit counts): the natural spline of x^2 on
// 40,001 knots is right to the last one.
TEST_F(InterpTest, ManyKnots) {
    const int64_t n = 40001;
    harrayptr d = newharray(n, 2);
    for (int64_t l = 1; l <= n; ++l) {
        const double x = double(l - 1) / 1000;
        hel(d.get(), l, 1) = x, hel(d.get(), l, 2) = x * x;
    }
    harrayptr at = col({20.0005, 39.9985, 40.0});
    harrayptr v(_interpolate(d.get(), at.get(), nullptr, 4, CVALUE));
    for (int64_t i = 1; i <= 3; ++i) {
        const double x = hel(at.get(), i, 1);
        EXPECT_NEAR(hel(v.get(), i, 2), x * x, 1e-6) << x;
    }
}

// Rows that share an abscissa are averaged, as R's approx and spline do
// (ties = mean), before the curve is drawn: at either end, at both, all at
// one abscissa, and R's cars (speed 4 twice, 24 four times, ties inside).
// Against mkinterpties.R: every mode and kind within 2e-14 of the largest
// value (measured 4.7e-15, the slopes of mode 4 on cars), column 1 the
// abscissa asked for exactly, and every mode at the distinct abscissae R's
// means. The rows of the issue: left at -1 and -0.5 gave (-6, -1) and
// (-1.5, -0.125), right at 2.5 and 3 (2, 3.25) and (2, 4), flat at 1 an
// abscissa of -4, cars mode 4 at 3 (-2, 232.75).
TEST_F(InterpTest, TiesAveragedAsR) {
    static reftable r("interpties_ref.txt", "tests/geometry/data/");
    const int32_t kinds[] = {CVALUE, CSLOPE, CCURVATURE, CINTEGRAL};
    for (const std::string set : {"left", "right", "both", "flat", "cars"}) {
        const harray *data = r[set + "_data"], *pts = r[set + "_pts"], *means = r[set + "_means"];
        harrayptr ux = column(means, 1);
        for (int32_t mode = 0; mode <= 5; ++mode) {
            const harray *want = r[set + "_mode" + std::to_string(mode)];
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(set + " mode " + std::to_string(mode) + " kind " + std::to_string(kinds[k]));
                harrayptr got(_interpolate(data, pts, nullptr, mode, kinds[k]));
                EXPECT_LE(scaledgap(got.get(), 2, want, k + 1), 2e-14);
                EXPECT_EQ(scaledgap(got.get(), 1, pts, 1), 0.0);
            }
            harrayptr at(_interpolate(data, ux.get(), nullptr, mode, CVALUE));
            EXPECT_LE(scaledgap(at.get(), 2, means, 2), 1e-15) << set << " mode " << mode;
        }
    }
    // the clamped spline through cars with the end slopes given
    for (int k = 0; k < 4; ++k) {
        harrayptr got(_interpolate(r["cars_data"], r["cars_pts"], r["cars_ends"], 5, kinds[k]));
        EXPECT_LE(scaledgap(got.get(), 2, r["cars_clamped"], k + 1), 2e-14) << "kind " << kinds[k];
    }
}

// A slope matrix of one row per knot is averaged over the rows of one
// abscissa; one of end slopes stays the ends, also when as many rows are
// left as it has (three rows of end slopes beside three distinct abscissae
// would have been taken as the slopes of the knots).
TEST_F(InterpTest, TiedSlopeRows) {
    harrayptr tied = mat(4, 2, {0, 0, 0, 1, 1, 2, 2, 1}), untied = mat(3, 2, {0, 0.5, 1, 2, 2, 1});
    harrayptr at = col({-1, 0, 0.5, 1.5, 3});
    struct {
        const char *id;
        harrayptr given, same;
        int32_t mode;
    } cases[] = {
        {"perknot", mat(4, 2, {1, 2, 1, 4, 1, 0, 2, 1}), mat(3, 2, {1, 3, 1, 0, 2, 1}), 0},
        {"ends", mat(3, 2, {1, 0.5, 1, 2, 7, 7}), mat(2, 2, {1, 0.5, 1, 2}), 5},
    };
    for (const auto &c : cases)
        for (int32_t kind : {CVALUE, CSLOPE, CINTEGRAL}) {
            harrayptr a(_interpolate(tied.get(), at.get(), c.given.get(), c.mode, kind));
            harrayptr b(_interpolate(untied.get(), at.get(), c.same.get(), c.mode, kind));
            EXPECT_TRUE(sameas(a.get(), b.get())) << c.id << " kind " << kind;
        }
    // all at one abscissa: one row, its slope row the mean (2, 6), dy/dx 3
    harrayptr flat = mat(2, 2, {2, 1, 2, 3}), slopes = mat(2, 2, {2, 4, 2, 8});
    harrayptr got(_interpolate(flat.get(), at.get(), slopes.get(), 0, CVALUE));
    EXPECT_EQ(elems(got.get()), (std::vector<double>{-1, -7, 0, -4, 0.5, -2.5, 1.5, 0.5, 3, 5}));
}

TEST_F(InterpTest, Errors) {
    tavotest::expectmessages({
        {"mode6", "D = LIST(0, 1, 2) &' LIST(0, 1, 4)\nSPLINE(D, LIST(0.5), 1, 6)",
         "##Error: SPLINE: an expression is of the wrong type"},
        {"mode-1", "SPLINEP(D &' LIST(0, 1, 2), LIST(0.5), 1, -1)",
         "##Error: SPLINEP: an expression is of the wrong type"},
        {"interpmode", "INTERPOLATE(D, LIST(0.5), 7)", "##Error: INTERP: an expression is of the wrong type"},
        {"slopes3cols", "INTERPOLATE(D, LIST(0.5), SHAPE(3, 3))", "Incorrect row/col shape of an argument of INTERP"},
        {"slopes1row", "INTERPOLATE(D, LIST(0.5), LIST(1, 2)')", "Incorrect row/col shape of an argument of INTERP"},
        {"splinewidth", "SPLINE(D, LIST(0.5), 1, SHAPE(2, 3))", "Incorrect row/col shape of an argument of SPLINE"},
        {"data4", "SPLINE(SHAPE(3, 4), LIST(0.5))", "Incorrect row/col shape of an argument of SPLINE"},
        {"splinep2", "SPLINEP(D, LIST(0.5))", "Incorrect row/col shape of an argument of SPLINEP"},
        {"points2", "INTERPOLATE(D, SHAPE(2, 2))", "Incorrect row/col shape of an argument of INTERP"},
        {"scattered1", "INTERPOLATE(SHAPE(4, 3), LIST(0.5))",
         "Incorrect row/col shape of an argument of INTERPOLATE"},
        {"data4i", "INTERPOLATE(SHAPE(3, 4), LIST(0.5))", "Incorrect row/col shape of an argument of INTERP"},
    });
    // a mode of 5.9 is mode 5; the slope matrix fixes the ends
    std::string out = tavotest::run(
        "D = LIST(0, 1, 2) &' LIST(0, 1, 4)\nA = SPLINE(D, LIST(0.3), 1, 5.9)\nB = SPLINE(D, LIST(0.3), 1, 5)");
    EXPECT_EQ(tavotest::rowsof("A"), tavotest::rowsof("B")) << out;
}

TEST_F(InterpTest, Lookup) {
    harrayptr up = mat(3, 2, {1, 10, 2, 20, 4, 40});
    harrayptr down = mat(3, 2, {4, 40, 2, 20, 1, 10});
    for (const harray *t : {up.get(), down.get()}) {
        EXPECT_EQ(lookupf(t, 3), 30);
        EXPECT_EQ(lookupf(t, 0), 10);
        EXPECT_EQ(lookupf(t, 9), 40);
        EXPECT_EQ(lookupf(t, 2), 20);
    }
    // equal end abscissae count as rising; a repeated abscissa takes the
    // first row that reaches it
    harrayptr flat = mat(3, 2, {1, 5, 3, 6, 1, 7});
    EXPECT_EQ(lookupf(flat.get(), 1), 5);
    EXPECT_EQ(lookupf(flat.get(), 1.5), 7);
    harrayptr rep = mat(4, 3, {0, 0, 9, 1, 10, 9, 1, 20, 9, 2, 30, 9});
    EXPECT_EQ(lookupf(rep.get(), 1), 10);
    EXPECT_EQ(lookupf(rep.get(), 1.5), 25);
    tavotest::expectmessages({
        {"onecol", "LOOKUP(LIST(1), 1)", "##Error: LOOKUP requires matrix with > 1 columns"},
        {"onerow", "LOOKUP(LIST(1, 2)', 1)", "##Error: LOOKUP requires matrix with > 1 rows"},
        {"notmatrix", "X = 3\nLOOKUP(X, 1)", "function LOOKUP argument 1: expected matrix"},
    });
    // in an expression and in a function
    tavotest::run("T = LIST(1, 2, 4) &' LIST(10, 20, 40)\nFUNCTION G(X) = 2*LOOKUP(T, X)\nY = G(3) + 1");
    EXPECT_EQ(tavotest::rowsof("Y"), (std::vector<std::vector<double>>{{61}}));
}

}  // namespace

namespace {

// INTERPOLATE of data whose abscissae are spaced 2^k apart, at abscissae
// times 2^k: a segment whose interval lies outside [2^-256, 2^256] keeps its
// coefficients in the unit form u = t/h, where the value is the same, the
// slope 2^-k, the second derivative 2^-2k and the integral 2^k times those
// of the data at k = 300, bit for bit; against the data at 2^0 (the plain
// form) they agree to a few units of rounding. The ordinates times 2^j give
// every result times 2^j, bit for bit. The slopes of modes 0 and 2, and the
// end slopes of mode 5, take the chords in the plane of x and y, which run
// along x at the far spacings but not at spacings near 1 and below: those
// modes are compared from 2^300 up only, and the ordinates are not scaled.
TEST_F(InterpTest, UnitFormOfFarSpacedAbscissae) {
    const std::vector<double> xs = {0, 1, 2.5, 3, 4.75, 6}, ys = {1, 3, 2, -1, 0.5, 2.25}, at = {-0.5, 0.3, 1, 2.7, 4, 5.9, 6.5};
    auto run = [&](int k, int32_t mode, int32_t kind, int j = 0) {
        harrayptr d = newharray(int64_t(xs.size()), 2), p = newharray(int64_t(at.size()), 1);
        for (size_t i = 0; i < xs.size(); ++i) {
            hel(d.get(), int64_t(i) + 1, 1) = std::ldexp(xs[i], k);
            hel(d.get(), int64_t(i) + 1, 2) = std::ldexp(ys[i], j);
        }
        for (size_t i = 0; i < at.size(); ++i) hel(p.get(), int64_t(i) + 1, 1) = std::ldexp(at[i], k);
        return harrayptr(_interpolate(d.get(), p.get(), nullptr, mode, kind));
    };
    struct kindcase {
        int32_t kind;
        int power;  // of 2^k in the result
        std::vector<int> ks;
    } kinds[] = {{CVALUE, 0, {-600, -300, 600, 900}},
                 {CSLOPE, -1, {-600, -300, 600, 900}},
                 {CCURVATURE, -2, {-300, 450}},
                 {CINTEGRAL, 1, {-600, -300, 600, 900}}};
    for (int32_t mode : {0, 1, 2, 3, 4, 5})
        for (const kindcase &c : kinds) {
            const bool homogeneous = mode != 0 && mode != 2 && mode != 5;
            harrayptr base = run(300, mode, c.kind), plain = run(0, mode, c.kind);
            for (int64_t i = 1; homogeneous && i <= base->rows; ++i) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", kind " << c.kind << ", row " << i);
                const double v = std::ldexp(hel(base.get(), i, 2), -c.power * 300), scale = 1 + std::fabs(v);
                EXPECT_NEAR(hel(plain.get(), i, 2), v, 16 * DBL_EPSILON * scale);
            }
            for (int k : c.ks) {
                if (!homogeneous && k < 300) continue;
                harrayptr r = run(k, mode, c.kind);
                for (int64_t i = 1; i <= r->rows; ++i)
                    EXPECT_EQ(hel(r.get(), i, 2), std::ldexp(hel(base.get(), i, 2), c.power * (k - 300)))
                        << "mode " << mode << ", kind " << c.kind << ", 2^" << k << ", row " << i;
            }
            for (int j : {-40, 40}) {
                if (!homogeneous) continue;
                harrayptr r = run(0, mode, c.kind, j);
                for (int64_t i = 1; i <= r->rows; ++i)
                    EXPECT_EQ(hel(r.get(), i, 2), std::ldexp(hel(plain.get(), i, 2), j))
                        << "mode " << mode << ", kind " << c.kind << ", y times 2^" << j << ", row " << i;
            }
        }
}

// Both forms of the curve engine's segments meet rows: the knots of
// UnitFormOfFarSpacedAbscissae spaced 1 and 2^300 apart.
TEST_F(InterpTest, EveryRouteHasRows) {
    for (int64_t &c : curveroutes) c = 0;
    static const char *const names[CURVEROUTES] = {"the plain form", "the unit form"};
    for (int k : {0, 300}) {
        harrayptr d = mat(3, 2, {0, 1, std::ldexp(1.0, k), 3, std::ldexp(2.5, k), 2});
        harrayptr at = col({std::ldexp(0.5, k), std::ldexp(2.0, k)});
        harrayptr v(_interpolate(d.get(), at.get(), nullptr, 4, CVALUE));
        EXPECT_EQ(hel(v.get(), 1, 1), std::ldexp(0.5, k));
    }
    tavotest::expectroutes("the curve engine", curveroutes, names, CURVEROUTES);
}

}  // namespace
