// Hatch fill: the square of known rows, zero-length and missing segments at
// vertices on a level, several polygons, turned lines, and every segment
// inside a star-shaped polygon by the even-odd rule.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "geometry/fill.h"
#include "points.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using geomtest::pointmatrix;
using tavotest::abandons;

namespace {

class FillTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using xy = std::pair<double, double>;
constexpr double SEP = 1.7976931348623157e308;

TEST_F(FillTest, UnitSquare) {
    harrayptr p = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    harrayptr r(ourfill(p.get(), 10, 0));
    ASSERT_EQ(r->rows, 22);  // levels 0..10; the top edge (level 11) gives none
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(hel(r.get(), 2 * k + 1, 1), 0);
        EXPECT_EQ(hel(r.get(), 2 * k + 2, 1), 1);
        EXPECT_NEAR(hel(r.get(), 2 * k + 1, 2), k / 11.0, 1e-15);
        EXPECT_EQ(hel(r.get(), 2 * k + 1, 2), hel(r.get(), 2 * k + 2, 2));
    }
    // Lines at 90 degrees are vertical: x on the levels, y from 0 to 1 (the
    // first level touches the right side, which the turn leaves not quite upright).
    harrayptr v(ourfill(p.get(), 10, 90));
    ASSERT_EQ(v->rows, 22);
    for (int64_t i = 3; i <= 22; i += 2) {
        EXPECT_NEAR(hel(v.get(), i, 1), hel(v.get(), i + 1, 1), 1e-15);
        EXPECT_NEAR(std::fabs(hel(v.get(), i, 2) - hel(v.get(), i + 1, 2)), 1, 1e-15);
    }
}

TEST_F(FillTest, SmallCases) {
    struct fillcase {
        const char *id;
        std::vector<xy> pts;
        int32_t n;
        int64_t rows;
    };
    const std::vector<fillcase> cases = {
        // The lowest vertex on level 0: a zero-length segment there.
        {"triangle point down", {{0, 0}, {1, 1}, {-1, 1}}, 1, 4},
        {"all on one line", {{0, 2}, {1, 2}, {5, 2}}, 10, 0},
        // Two squares side by side, a marker row between and after: both cut by every level.
        {"two squares", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {SEP, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {SEP, 0}}, 3, 16},
        {"marker rows only", {{SEP, 0}, {SEP, 1}}, 10, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr p = pointmatrix(c.pts);
        harrayptr r(ourfill(p.get(), c.n, 0));
        ASSERT_EQ(r->rows, c.rows);
    }
    harrayptr tri = pointmatrix({{0, 0}, {1, 1}, {-1, 1}});
    harrayptr r(ourfill(tri.get(), 1, 0));
    EXPECT_EQ(hel(r.get(), 1, 1), hel(r.get(), 2, 1));  // zero length at (0, 0)
    EXPECT_EQ(hel(r.get(), 1, 2), 0);
    harrayptr two = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {SEP, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}});
    harrayptr r2(ourfill(two.get(), 3, 0));
    const double want[4] = {0, 1, 2, 3};  // each level: the first square's segment, then the second's
    for (int j = 0; j < 4; ++j) EXPECT_EQ(hel(r2.get(), 5 + j, 1), want[j]);
}

TEST_F(FillTest, SegmentsLieInsideAStar) {
    // A five-pointed star (self-intersecting pentagram): even-odd leaves the
    // centre pentagon out. Each segment's middle is inside by the even-odd
    // rule, and every segment runs along the 30-degree direction.
    std::vector<xy> star;
    for (int k = 0; k < 5; ++k) {
        const double a = std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
        star.emplace_back(std::cos(a), std::sin(a));
    }
    harrayptr p = pointmatrix(star);
    harrayptr r(ourfill(p.get(), 40, 30));
    ASSERT_GT(r->rows, 40);
    ASSERT_EQ(r->rows % 2, 0);
    for (int64_t i = 1; i < r->rows; i += 2) {
        const double x0 = hel(r.get(), i, 1), y0 = hel(r.get(), i, 2), x1 = hel(r.get(), i + 1, 1), y1 = hel(r.get(), i + 1, 2);
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len < 1e-9) continue;
        EXPECT_NEAR(std::fabs((x1 - x0) * std::sin(std::numbers::pi / 6) - (y1 - y0) * std::cos(std::numbers::pi / 6)), 0,
                    1e-12);
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        bool inside = false;
        for (size_t e = 0; e < star.size(); ++e) {
            const xy a = star[e], b = star[(e + 1) % star.size()];
            if ((a.second > my) != (b.second > my) &&
                mx < a.first + (my - a.second) * (b.first - a.first) / (b.second - a.second))
                inside = !inside;
        }
        EXPECT_TRUE(inside) << "segment " << (i + 1) / 2;
    }
}

TEST_F(FillTest, RefusesBadInput) {
    harrayptr none = newharray(0, 2), three = newharray(2, 3);
    EXPECT_EQ(abandons([&] { harrayptr r(ourfill(none.get(), 10, 0)); }),
              "##Error: Incorrect row/col shape of an argument of FILL\n\n");
    EXPECT_EQ(abandons([&] { harrayptr r(ourfill(three.get(), 10, 0)); }),
              "##Error: Incorrect row/col shape of an argument of FILL\n\n");
}

}  // namespace
