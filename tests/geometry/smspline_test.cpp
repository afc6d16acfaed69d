// The smoothing spline against SciPy (fits at given parameters with uneven
// weights; the automatic parameter against an independent search) and by its
// properties: parameter 0 interpolates, a line stays that line, a weight
// pulls the curve; and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../linalg/mbref.h"
#include "geometry/interp.h"
#include "geometry/smspline.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class SmoothSplineTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    const reftable &ref() {
        static reftable r("smspline_ref.txt", "tests/geometry/data/");
        return r;
    }
};

// The largest difference of column gc of got from column wc of want, over
// the largest magnitude of the wanted column.
double scaledgap(const harray *got, int32_t gc, const harray *want, int32_t wc) {
    double gap = 0, scale = 1e-300;
    for (int64_t i = 1; i <= want->rows; ++i) {
        const double v = hel(want, i, wc);
        gap = std::max(gap, std::fabs(hel(got, i, gc) - v));
        scale = std::max(scale, std::fabs(v));
    }
    return gap / scale;
}

TEST_F(SmoothSplineTest, AgreesWithSciPyAtGivenParameters) {
    const harray *data = ref()["noisy_data"], *w = ref()["noisy_w"], *pts = ref()["noisy_pts"];
    const int32_t kinds[] = {CVALUE, CSLOPE, CINTEGRAL};
    for (auto [name, p] : {std::pair{"p001", 0.01}, {"p05", 0.5}, {"p3", 3.0}}) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(name) + " kind " + std::to_string(kinds[k]));
            harrayptr got(_smoothsplineat(data, pts, p, w, kinds[k]));
            ASSERT_EQ(got->rows, pts->rows);
            EXPECT_LE(scaledgap(got.get(), 2, ref()[std::string("noisy_") + name], k + 1), 1e-10);
            EXPECT_LE(scaledgap(got.get(), 1, pts, 1), 1e-15);
        }
    }
}

// The automatic parameter is where the distance between the fitted values
// and the moving mean (-1) or median (-3) is least in [0, 10], to the
// resolution of the criterion (taken with y at a fixed magnitude, where
// values below 2e-5 count as its zero).
TEST_F(SmoothSplineTest, ChoosesTheParameterThatFollowsTheMovingSmoother) {
    const harray *data = ref()["noisy_data"];
    for (auto [kind, p] : {std::pair{"mean", -1.0}, {"median", -3.0}}) {
        SCOPED_TRACE(kind);
        double chosen = 0;
        harrayptr fit(_smoothspline(data, nullptr, p, &chosen));
        const double want = hel(ref()[std::string("auto_") + kind], 1, 1);
        EXPECT_NEAR(chosen, want, 1e-3 * want);
        EXPECT_LE(scaledgap(fit.get(), 2, ref()[std::string("auto_") + kind + "_fit"], 1), 1e-4);
    }
}

TEST_F(SmoothSplineTest, InterpolatesAtZeroAndKeepsALine) {
    harrayptr d = mat(5, 2, {0, 1, 1, 3, 2.5, -1, 3, 0, 4.2, 2});
    harrayptr mid = col({0.5, 2, 3.6});
    harrayptr fit(_smoothspline(d.get(), nullptr, 0));
    EXPECT_TRUE(near(fit.get(), d.get(), 1e-14, 1));
    // between the knots: the natural cubic spline through the data
    harrayptr got(_smoothsplineat(d.get(), mid.get(), 0, nullptr, CVALUE));
    harrayptr want(_interpolate(d.get(), mid.get(), nullptr, 4, CVALUE));
    EXPECT_TRUE(near(got.get(), want.get(), 1e-13, 1));
    // data on the line y = 2x - 1 stay on it whatever the parameter
    harrayptr line = mat(4, 2, {0, -1, 0.5, 0, 2, 3, 3, 5});
    for (double p : {0.0, 0.3, 7.0, 1e6}) {
        harrayptr l(_smoothspline(line.get(), nullptr, p));
        EXPECT_TRUE(near(l.get(), line.get(), 1e-12, 1)) << "p " << p;
    }
}

TEST_F(SmoothSplineTest, AWeightPullsTheCurveTowardsItsPoint) {
    harrayptr d = mat(6, 2, {0, 0, 1, 2, 2, -1, 3, 3, 4, 0, 5, 1});
    harrayptr w = col({1, 1, 1, 4, 1, 1});
    harrayptr plain(_smoothspline(d.get(), nullptr, 1)), pulled(_smoothspline(d.get(), w.get(), 1));
    EXPECT_LT(std::fabs(hel(pulled.get(), 4, 2) - 3), std::fabs(hel(plain.get(), 4, 2) - 3));
}

TEST_F(SmoothSplineTest, RefusesWhatItCannotFit) {
    const char *const shape = "Incorrect row/col shape of an argument of SMOOTHSPLINE";
    tavotest::run("D = LIST(0, 1, 2) &' LIST(1, 2, 0)");
    tavotest::expectmessages({
        {"tworows", "SMOOTHSPLINE(LIST(0, 1) &' LIST(1, 2), LIST(0.5), 1)", shape},
        {"tworowsauto", "SMOOTHSPLINE(LIST(0, 1) &' LIST(1, 2))", shape},
        {"onerow", "SMOOTHSPLINE(LIST(0) &' LIST(1))", shape},
        {"threecols", "SMOOTHSPLINE(D &' D)", shape},
        {"weights", "SMOOTHSPLINE(D, LIST(0.5), 1, LIST(1, 1))", shape},
        {"points2", "SMOOTHSPLINE(D, SHAPE(2, 2))", shape},
        {"falling", "SMOOTHSPLINE(LIST(0, 2, 1) &' LIST(1, 2, 0))", "SMOOTHSPLINE"},
        {"tied", "SMOOTHSPLINE(LIST(0, 1, 1) &' LIST(1, 2, 0))", "SMOOTHSPLINE"},
        {"weight0", "SMOOTHSPLINE(D, LIST(0.5), 1, LIST(1, 0, 1))", "SMOOTHSPLINE"},
    });
    // three rows are enough, also for the automatic parameter
    tavotest::run("A = SMOOTHSPLINE(D)");
    EXPECT_EQ(tavotest::rowsof("A").size(), 3u);
}

}  // namespace
