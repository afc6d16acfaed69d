// Bicubic patches against SciPy's interpolating bicubic spline and by their
// corner values; the scattered-surface interpolation by its properties and
// beside SciPy's linear griddata; window smoothing and error weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../linalg/mbref.h"
#include "geometry/bicubic.h"
#include "geometry/sinterp.h"
#include "geometry/smooth.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class SurfaceTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    const reftable &ref() {
        static reftable r("curves_ref.txt", "tests/geometry/data/");
        return r;
    }
};

// FULLBICUBIC given the values, derivatives and twists of a bicubic spline
// at its nodes reproduces the spline (a bicubic polynomial on every cell).
TEST_F(SurfaceTest, FullBicubicReproducesASplineFromItsNodeDerivatives) {
    const harray *nodes = ref()["rbs_nodes"], *pts = ref()["rbs_points"], *want = ref()["rbs_values"];
    const int32_t nx = 5, ny = 6;
    harrayptr g = newharray(nx * ny, 3), u = newharray(nx * ny, 3), v = newharray(nx * ny, 3),
              w = newharray(nx * ny, 3);
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t j = 0; j < ny; ++j) {
            const int64_t r = i * ny + j + 1;
            hel(g.get(), r, 1) = i, hel(g.get(), r, 2) = j, hel(g.get(), r, 3) = hel(nodes, r, 1);
            hel(u.get(), r, 1) = 1, hel(u.get(), r, 3) = hel(nodes, r, 2);
            hel(v.get(), r, 2) = 1, hel(v.get(), r, 3) = hel(nodes, r, 3);
            hel(w.get(), r, 3) = hel(nodes, r, 4);
        }
    harrayptr got(_fullbicubic(pts, nx, ny, g.get(), u.get(), v.get(), w.get()));
    ASSERT_EQ(got->rows, pts->rows);
    for (int64_t i = 1; i <= pts->rows; ++i) {
        // the parameter columns are straight lines in node units
        EXPECT_NEAR(hel(got.get(), i, 1), hel(pts, i, 1), 1e-13);
        EXPECT_NEAR(hel(got.get(), i, 2), hel(pts, i, 2), 1e-13);
        EXPECT_NEAR(hel(got.get(), i, 3), hel(want, i, 1), 1e-13) << i;
    }
    // points visited out of cell order give the same values
    harrayptr back = newharray(pts->rows, 2);
    for (int64_t i = 1; i <= pts->rows; ++i)
        for (int c = 1; c <= 2; ++c) hel(back.get(), i, c) = hel(pts, pts->rows + 1 - i, c);
    harrayptr again(_fullbicubic(back.get(), nx, ny, g.get(), u.get(), v.get(), w.get()));
    for (int64_t i = 1; i <= pts->rows; ++i)
        EXPECT_EQ(hel(again.get(), i, 3), hel(got.get(), pts->rows + 1 - i, 3));
}

TEST_F(SurfaceTest, PatchesAtTheirCornersAndCellEdges) {
    // BICUBIC returns each corner row exactly whatever the tangents
    harrayptr c = mat(4, 3, {0, 0, 1, 0, 1, 2, 1, 0, 3, 1, 1, 5});
    harrayptr u = mat(4, 3, {1, 0.5, -2, 1, 0.1, 3, 1, 0, 7, 1, 0.3, -1});
    harrayptr v = mat(4, 3, {0.2, 1, 4, 0, 1, -3, 0.1, 1, 2, 0, 1, 0.5});
    harrayptr t = mat(4, 3, {0.3, -0.2, 9, 0, 0, -4, 1, 1, 1, 0.5, 0, 2});
    harrayptr corners = mat(4, 2, {0, 0, 0, 1, 1, 0, 1, 1});
    harrayptr got(_bicubic(c.get(), u.get(), v.get(), t.get(), corners.get()));
    EXPECT_TRUE(sameas(got.get(), c.get()));
    // FULLBICUBIC without derivative grids: every node exactly, zero slopes
    // at the nodes, and the border cells continued beyond the grid
    harrayptr g = mat(9, 3, {0, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 1, 1, 1, 1, 2, 2, 2, 0, 0, 2, 1, 2, 2, 2, 4});
    harrayptr at = mat(5, 2, {2, 2, 1, 1, 0, 2, 2.5, 1, -0.5, 0});
    harrayptr f(_fullbicubic(at.get(), 3, 3, g.get(), nullptr, nullptr, nullptr));
    const double h15 = 1 + (3 * 2.25 - 2 * 3.375);  // the end cubic of a cell at offset 1.5
    const double hm = 3 * 0.25 + 2 * 0.125;          // at offset -0.5
    harrayptr want = mat(5, 3, {2, 2, 4, 1, 1, 1, 0, 2, 0, h15, 1, h15, hm, 0, 0});
    EXPECT_TRUE(near(f.get(), want.get(), 1e-15, 1));
    const double e = 1e-6;
    harrayptr nb = mat(2, 2, {1 + e, 1, 1, 1 + e});
    harrayptr s(_fullbicubic(nb.get(), 3, 3, g.get(), nullptr, nullptr, nullptr));
    EXPECT_NEAR(hel(s.get(), 1, 3), 1, 1e-10);
    EXPECT_NEAR(hel(s.get(), 2, 3), 1, 1e-10);
    tavotest::expectmessages({
        {"bicubicshape", "C = SHAPE(4, 3)\nBICUBIC(C, C, C, SHAPE(4, 2), LIST(0) &' LIST(0))",
         "Incorrect row/col shape of an argument of BICUBIC"},
        {"onecolumn", "BICUBIC(C, C, C, C, LIST(0))", "Incorrect row/col shape of an argument of BICUBIC"},
        {"nx1", "FULLBICUBIC(LIST(0) &' LIST(0), 1, 2, SHAPE(2, 3))", "FULLBICUBIC: argument out of range"},
        {"gridrows", "FULLBICUBIC(LIST(0) &' LIST(0), 2, 2, SHAPE(3, 3))",
         "Incorrect row/col shape of an argument of FULLBICUBIC"},
        {"tangents", "FULLBICUBIC(LIST(0) &' LIST(0), 2, 2, SHAPE(4, 3), SHAPE(4, 3), SHAPE(4, 3), SHAPE(2, 3))",
         "Incorrect row/col shape of an argument of FULLBICUBIC"},
    });
}

// The interpolating B-spline of the node values passes through them.
TEST_F(SurfaceTest, BsplineThroughItsNodes) {
    const int32_t nx = 4, ny = 5;
    std::vector<double> vals(nx * ny + 1), grid;
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t j = 0; j < ny; ++j) vals[i * ny + j + 1] = std::sin(i + 0.3 * j * j);
    grid = vals;
    harrayptr at = newharray(nx * ny, 2);
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t j = 0; j < ny; ++j) hel(at.get(), i * ny + j + 1, 1) = i, hel(at.get(), i * ny + j + 1, 2) = j;
    std::vector<double> out(nx * ny + 1);
    flic(at.get(), nx * ny, grid.data(), out.data(), nx, ny);
    for (int32_t r = 1; r <= nx * ny; ++r) EXPECT_NEAR(out[r], vals[r], 1e-14) << r;
}

TEST_F(SurfaceTest, ScatteredSurfaceAtAndNearItsData) {
    const harray *data = ref()["scat_data"];
    // every data point returns its own z exactly; a point 20 times nearer
    // to one data point than to the next takes that point's z
    harrayptr q = newharray(data->rows, 3);
    for (int64_t i = 1; i <= data->rows; ++i) hel(q.get(), i, 1) = hel(data, i, 1), hel(q.get(), i, 2) = hel(data, i, 2);
    sinterpolate(data, q.get());
    for (int64_t i = 1; i <= data->rows; ++i) EXPECT_EQ(hel(q.get(), i, 3), hel(data, i, 3)) << i;
    harrayptr grid = mat(4, 3, {0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4});
    harrayptr near1 = mat(1, 3, {1.01, 1.0, 0});
    sinterpolate(grid.get(), near1.get());
    EXPECT_EQ(hel(near1.get(), 1, 3), 4);
    // one row: everywhere its z; two rows: the line between them; none: 0
    harrayptr far = mat(3, 3, {5, 5, 0, 0.5, 0.5, 0, -3, 2, 0});
    harrayptr one = mat(1, 3, {0, 0, 7});
    sinterpolate(one.get(), far.get());
    EXPECT_EQ(elems(far.get()), (std::vector<double>{5, 5, 7, 0.5, 0.5, 7, -3, 2, 7}));
    harrayptr two = mat(2, 3, {0, 0, 1, 2, 0, 3});
    harrayptr mid = mat(2, 3, {1, 0, 0, 0.5, 7, 0});
    sinterpolate(two.get(), mid.get());
    EXPECT_DOUBLE_EQ(hel(mid.get(), 1, 3), 2);
    EXPECT_DOUBLE_EQ(hel(mid.get(), 2, 3), 1.5);
    harrayptr none = newharray(0, 3);
    sinterpolate(none.get(), mid.get());
    EXPECT_EQ(hel(mid.get(), 1, 3), 0);
}

// A smooth surface from 200 scattered samples: about as close to the truth
// as SciPy's linear interpolation on its triangulation, and close to it.
TEST_F(SurfaceTest, ScatteredSurfaceBesideGriddata) {
    const harray *data = ref()["scat_data"], *pts = ref()["scat_points"];
    const harray *lin = ref()["scat_linear"], *truth = ref()["scat_true"];
    harrayptr q = newharray(pts->rows, 3);
    for (int64_t i = 1; i <= pts->rows; ++i) hel(q.get(), i, 1) = hel(pts, i, 1), hel(q.get(), i, 2) = hel(pts, i, 2);
    sinterpolate(data, q.get());
    double ours = 0, theirs = 0, apart = 0;
    for (int64_t i = 1; i <= pts->rows; ++i) {
        ours += std::fabs(hel(q.get(), i, 3) - hel(truth, i, 1));
        theirs += std::fabs(hel(lin, i, 1) - hel(truth, i, 1));
        apart += std::fabs(hel(q.get(), i, 3) - hel(lin, i, 1));
    }
    const double n = double(pts->rows);
    EXPECT_LT(ours / n, 1.5 * theirs / n);
    EXPECT_LT(apart / n, 0.05);
    // far from the data the values level off
    harrayptr out = mat(3, 3, {5, 0.5, 0, 50, 0.5, 0, 500, 0.5, 0});
    sinterpolate(data, out.get());
    EXPECT_LT(std::fabs(hel(out.get(), 3, 3) - hel(out.get(), 2, 3)), 1e-3);
    EXPECT_LT(std::fabs(hel(out.get(), 1, 3)), 10);
}

// A query far from the data: the square of its distance
// overflowed (1E200), or the distance passed the finite empty-slot mark of
// 1E60 (1E100), and the neighbour list stayed empty and was read past its
// end; the plain weights overflow from about 1E51. The value levels off: the
// same from 1E10 on, on both sides.
TEST_F(SurfaceTest, ScatteredSurfaceFarFromItsData) {
    harrayptr d = mat(5, 3, {0, 0, 1, 1, 0, 2, 0, 1, 3, 1, 1, 4, 0.5, 0.3, 5});
    const double xs[] = {1e20, 1e40, 1e55, 1e61, 1e100, 1e200, 1e300};
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        harrayptr ref = mat(1, 3, {side * 1e10, 0.5, 0});
        sinterpolate(d.get(), ref.get());
        const double level = hel(ref.get(), 1, 3);
        EXPECT_TRUE(side > 0 ? level > 4 && level < 4.5 : level > 1.5 && level < 2) << level;
        for (const double x : xs) {
            SCOPED_TRACE(x);
            harrayptr q = mat(1, 3, {side * x, 0.5, 0});
            sinterpolate(d.get(), q.get());
            EXPECT_NEAR(hel(q.get(), 1, 3), level, 1e-8);
        }
    }
    // far in both coordinates, and at the edge of the doubles, where even
    // hypot overflows: a value of the data (the nearest point's), finite
    harrayptr edge = mat(4, 3, {1e50, 1e200, 0, MAXPOSV, MAXPOSV, 0, -MAXPOSV, 0, 0, 0, -MAXPOSV, 0});
    sinterpolate(d.get(), edge.get());
    for (int64_t i = 1; i <= 4; ++i) {
        EXPECT_TRUE(std::isfinite(hel(edge.get(), i, 3))) << i;
        EXPECT_GE(hel(edge.get(), i, 3), 1 - 1e-9) << i;
        EXPECT_LE(hel(edge.get(), i, 3), 5 + 1e-9) << i;
    }
    // data far apart from one another: the same
    harrayptr wide = mat(5, 3, {0, 0, 1, 1e200, 0, 2, 0, 1e200, 3, 1e200, 1e200, 4, 5e199, 3e199, 5});
    harrayptr wq = mat(2, 3, {-1e300, 0, 0, 2e199, 7e199, 0});
    sinterpolate(wide.get(), wq.get());
    for (int64_t i = 1; i <= 2; ++i) EXPECT_TRUE(std::isfinite(hel(wq.get(), i, 3))) << i;
}

// Neighbours along a line: the estimate looks across the line for one more
// point (the cone search), and stays between the values on both sides.
TEST_F(SurfaceTest, ScatteredSurfaceAcrossALineOfData) {
    harrayptr d = newharray(12, 3);
    for (int64_t i = 1; i <= 10; ++i) hel(d.get(), i, 1) = double(i), hel(d.get(), i, 2) = 0.001 * double(i % 2), hel(d.get(), i, 3) = 1;
    const double off[2][3] = {{5.5, 3, 4}, {2, -4, -2}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c) hel(d.get(), 11 + i, c + 1) = off[i][c];
    harrayptr q = mat(4, 3, {5.4, 0.5, 0, 5.6, 1.5, 0, 2.2, -1, 0, 7, 0.2, 0});
    sinterpolate(d.get(), q.get());
    EXPECT_GT(hel(q.get(), 1, 3), 1);
    EXPECT_LT(hel(q.get(), 1, 3), 4);
    EXPECT_GT(hel(q.get(), 2, 3), hel(q.get(), 1, 3));
    EXPECT_LT(hel(q.get(), 3, 3), 1);
    EXPECT_GT(hel(q.get(), 3, 3), -2);
    EXPECT_TRUE(std::isfinite(hel(q.get(), 4, 3)));
}

// Three to six data rows use the triangles there are.
TEST_F(SurfaceTest, ScatteredSurfaceOfFewRows) {
    harrayptr d = mat(6, 3, {0, 0, 0, 1, 0, 1, 0, 1, 2, 1, 1, 3, 0.5, 0.4, 1.3, 0.3, 0.8, 1.9});
    for (int64_t n = 3; n <= 6; ++n) {
        harrayptr dn = newharray(n, 3);
        for (int64_t i = 1; i <= n; ++i)
            for (int c = 1; c <= 3; ++c) hel(dn.get(), i, c) = hel(d.get(), i, c);
        harrayptr q = mat(3, 3, {0.4, 0.3, 0, 0.2, 0.2, 0, 3, -2, 0});
        sinterpolate(dn.get(), q.get());
        for (int64_t i = 1; i <= 3; ++i) EXPECT_TRUE(std::isfinite(hel(q.get(), i, 3))) << n << " " << i;
        // inside the data the value stays within the range of z
        EXPECT_GE(hel(q.get(), 2, 3), -0.5) << n;
        EXPECT_LE(hel(q.get(), 2, 3), 3.5) << n;
    }
}

TEST_F(SurfaceTest, WindowSmoothing) {
    // a straight line on equally spaced x is kept away from the ends (three
    // passes of half-width 2 carry the repeated end rows 6 rows in)
    const int64_t n = 20;
    harrayptr line = newharray(n, 2);
    for (int64_t l = 1; l <= n; ++l) hel(line.get(), l, 1) = double(l), hel(line.get(), l, 2) = 3 - 0.5 * double(l);
    harrayptr s(_smooth(line.get(), 5, 3, nullptr));
    for (int64_t l = 1; l <= n; ++l) {
        const double want = 3 - 0.5 * double(l);
        if (l > 6 && l < n - 5) {
            EXPECT_NEAR(hel(s.get(), l, 2), want, 1e-14) << l;
        }
        EXPECT_EQ(hel(s.get(), l, 1), double(l));
    }
    // the ends are pulled towards the repeated end rows
    EXPECT_LT(hel(s.get(), 1, 2), 2.5);
    // window 4 is window 3; passes 0 return the data
    harrayptr zig = mat(6, 2, {1, 1, 2, 2, 3, 1, 4, 2, 5, 1, 6, 2});
    harrayptr w3(_smooth(zig.get(), 3, 2, nullptr)), w4(_smooth(zig.get(), 4, 2, nullptr));
    EXPECT_TRUE(sameas(w3.get(), w4.get()));
    harrayptr p0(_smooth(zig.get(), 5, 0, nullptr));
    EXPECT_TRUE(sameas(p0.get(), zig.get()));
    // evaluation points, in storage order of their matrix
    harrayptr pts = mat(1, 3, {0, 2.5, 9});
    harrayptr at(_smooth(zig.get(), 3, 1, pts.get()));
    harrayptr one(_smooth(zig.get(), 3, 1, nullptr));
    ASSERT_EQ(at->rows, 3);
    EXPECT_EQ(hel(at.get(), 1, 2), hel(one.get(), 1, 2));
    EXPECT_DOUBLE_EQ(hel(at.get(), 2, 2), (hel(one.get(), 2, 2) + hel(one.get(), 3, 2)) / 2);
    EXPECT_EQ(hel(at.get(), 3, 2), hel(one.get(), 6, 2));
    // a surface in falling x comes back in rising x; a constant z stays
    harrayptr surf = mat(4, 3, {3, 0, 2, 2, 1, 2, 1, 0, 2, 0, 0.5, 2});
    harrayptr ss(_smooth(surf.get(), 5, 3, nullptr));
    EXPECT_EQ(elems(ss.get()), (std::vector<double>{0, 0.5, 2, 1, 0, 2, 2, 1, 2, 3, 0, 2}));
    // straight-line interpolation in a curve
    EXPECT_EQ(_linterpolate(zig.get(), 3.25), 1.25);
    harrayptr empty = newharray(0, 2);
    EXPECT_EQ(_linterpolate(empty.get(), 1), 0);
}

// A pass that changes nothing ends the passes: the largest count gives the
// values that settled, at once, and data without rows take no pass (they ran
// 2^31 passes, for minutes, on nothing).
TEST_F(SurfaceTest, PassesEndWhenNothingChanges) {
    for (int32_t cols : {2, 3}) {
        SCOPED_TRACE(cols);
        harrayptr none = newharray(0, cols);
        harrayptr s(_smooth(none.get(), 1, INT32_MAX, nullptr));
        EXPECT_EQ(s->rows, 0);
        EXPECT_EQ(s->cols, cols);
    }
    // 10 rows of a sine (their values settle after 1220 passes) and a
    // surface of 6 rows
    harrayptr curve = newharray(10, 2);
    for (int64_t l = 1; l <= 10; ++l) hel(curve.get(), l, 1) = double(l), hel(curve.get(), l, 2) = std::sin(double(l));
    harrayptr surf = mat(6, 3, {1, 2, 1, 2, 1, 5, 3, 4, 2, 4, 3, 8, 5, 6, 3, 6, 5, 9});
    for (const harray *d : {static_cast<const harray *>(curve.get()), static_cast<const harray *>(surf.get())}) {
        SCOPED_TRACE(d->cols);
        harrayptr all(_smooth(d, 5, INT32_MAX, nullptr)), many(_smooth(d, 5, 20000, nullptr)),
            few(_smooth(d, 5, 3, nullptr));
        EXPECT_TRUE(sameas(all.get(), many.get()));
        EXPECT_FALSE(sameas(all.get(), few.get()));
    }
}

TEST_F(SurfaceTest, ErrorWeights) {
    // a constant last column: every residual 0, the mean taken as 1, and
    // every weight 1/(1/4)^2
    for (int64_t n : {1, 3, 9}) {
        harrayptr d = newharray(n, 3);
        for (int64_t l = 1; l <= n; ++l) hel(d.get(), l, 1) = double(l), hel(d.get(), l, 2) = 0.5 * double(l), hel(d.get(), l, 3) = 4;
        harrayptr w(_ewt(d.get()));
        ASSERT_EQ(w->rows, n);
        for (int64_t l = 1; l <= n; ++l) EXPECT_EQ(hel(w.get(), l, 1), 16) << n;
    }
    // noise in one half: those rows weigh less
    harrayptr d = newharray(20, 2);
    for (int64_t l = 1; l <= 20; ++l)
        hel(d.get(), l, 1) = double(l), hel(d.get(), l, 2) = double(l) + (l > 10 ? (l % 2 ? 3 : -3) : 0);
    harrayptr w(_ewt(d.get()));
    EXPECT_GT(hel(w.get(), 4, 1), 4 * hel(w.get(), 16, 1));
    tavotest::expectmessages({
        {"ewtcols", "EWT(SHAPE(4, 4))", "Incorrect row/col shape of an argument of EWT"},
        {"ewtrows", "EWT(SHAPE(0, 2))", "Incorrect row/col shape of an argument of EWT"},
        {"smoothcols", "SMOOTH(SHAPE(4, 1))", "Incorrect row/col shape of an argument of SMOOTH"},
    });
}

}  // namespace
