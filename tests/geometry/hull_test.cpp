// Convex hull: small cases by their exact rows, and the hull's corners as a
// set against scipy.spatial.ConvexHull (data/georef.txt); every input point
// on or inside the hull, decided exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "geometry/hull.h"
#include "points.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using geomtest::pointmatrix;
using tavotest::abandons;

namespace {

// Runs the convex hull routine on point lists and compares the rows it returns. Input pairs become
// a matrix, chull gives back a new matrix owned by a harrayptr, and rowsof turns that into pairs
// that compare with ==. Small inputs are checked row by row, the reference sets by geometric
// properties and corner set, and unusable input by its error message. The workspace is set up anew
// before each test.
class HullTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using rows = std::vector<std::pair<double, double>>;

// Keeps the row order, so comparing two results also checks the starting point and the direction
// of the walk. Matrix indices start at 1.
rows rowsof(const harray *m) {
    rows r;
    for (int64_t i = 1; i <= m->rows; ++i) r.emplace_back(hel(m, i, 1), hel(m, i, 2));
    return r;
}

TEST_F(HullTest, SmallCases) {
    struct hullcase {
        const char *id;
        rows in, out;
    };
    // With four or more points the expected walk starts at the highest point, the rightmost one on
    // a tie, and runs counter-clockwise. Three points come back untouched, even though these run
    // clockwise.
    const std::vector<hullcase> cases = {
        {"three points as they stand", {{5, 5}, {0, 0}, {1, 9}}, {{5, 5}, {0, 0}, {1, 9}}},
        {"square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {"square listed the other way", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {"a point on the top edge stays",
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0.5, 1}},
         {{1, 1}, {0.5, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {"left side walked downwards, right side upwards",
         {{0, 0}, {0, 2}, {0, 1}, {3, 0}, {3, 2}, {3, 1}, {1, 1}},
         {{3, 2}, {0, 2}, {0, 1}, {0, 0}, {3, 0}, {3, 1}}},
        {"inner points and repeats dropped",
         {{2, 2}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 3}, {4, 4}, {0, 0}},
         {{4, 4}, {0, 4}, {0, 0}, {4, 0}}},
        {"all on one line", {{0, 0}, {2, 2}, {1, 1}, {3, 3}}, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {"one point repeated", {{1, 2}, {1, 2}, {1, 2}, {1, 2}}, {{1, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr p = pointmatrix(c.in);
        harrayptr h(chull(p.get()));
        EXPECT_EQ(rowsof(h.get()), c.out);
    }
}

TEST_F(HullTest, CornersAgreeWithScipy) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    for (const char *name : {"random", "cluster", "grid", "collinear", "duplicates", "cocircular"}) {
        SCOPED_TRACE(name);
        rows pts;
        for (const auto &r : ref[std::string(name) + ".points"]) pts.emplace_back(r.args[0], r.args[1]);
        harrayptr p = pointmatrix(pts);
        harrayptr h(chull(p.get()));
        const rows hull = rowsof(h.get());
        // Counter-clockwise and convex: no right turn, exactly, and no point outside.
        const size_t m = hull.size();
        auto orient = [](std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c) {
            // The differences are converted to integers before multiplying, so the sign is exact
            // only for whole-number coordinates. For (0,0), (1,0), (1,1) it is 1*1 - 0*1 = 1, a
            // left turn.
            const __int128 d = (__int128(b.first - a.first)) * __int128(c.second - a.second) -
                               (__int128(b.second - a.second)) * __int128(c.first - a.first);
            return d > 0 ? 1 : d < 0 ? -1 : 0;
        };
        for (size_t k = 0; k < m; ++k) {
            EXPECT_GE(orient(hull[k], hull[(k + 1) % m], hull[(k + 2) % m]), 0) << k;
            // The turn test alone would accept a hull that leaves out an outer point.
            for (const auto &q : pts) EXPECT_GE(orient(hull[k], hull[(k + 1) % m], q), 0);
        }
        // Corners (strict turns) as a set against scipy.
        std::set<std::pair<double, double>> corners, want;
        // Points inside an edge give 0 and are skipped. Adding m keeps the unsigned index from
        // wrapping at k = 0: with m = 4 it is 3.
        for (size_t k = 0; k < m; ++k)
            if (orient(hull[(k + m - 1) % m], hull[k], hull[(k + 1) % m]) > 0) corners.insert(hull[k]);
        for (const auto &r : ref[std::string(name) + ".hull"]) want.insert({r.args[0], r.args[1]});
        EXPECT_EQ(corners, want);
        // The corner sets hide repeats, so the row count is checked separately.
        const std::set<std::pair<double, double>> distinct(hull.begin(), hull.end());
        EXPECT_EQ(distinct.size(), m) << "a point twice";
    }
}

TEST_F(HullTest, RefusesBadInput) {
    harrayptr three = newharray(5, 3);
    EXPECT_EQ(abandons([&] { harrayptr h(chull(three.get())); }),
              "##Error: Incorrect row/col shape of an argument of CHULL\n\n");
    // 1e308 * 10 overflows to infinity in the fourth pair, hence point 4 in the message.
    harrayptr inf = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1e308 * 10}});
    EXPECT_EQ(abandons([&] { harrayptr h(chull(inf.get())); }), "##Error: CHULL: point 4 is not a pair of finite numbers\n");
}

}  // namespace
