// Minimum spanning tree: its length against scipy.sparse.csgraph
// (data/georef.txt), that its rows form a tree grown from object 1, and the
// small cases and ties by their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "core/memory.h"
#include "geometry/mst.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;

namespace {

// Feeds packed pairwise distances to _mst and checks the rows it returns, each holding a joined
// object, the object it joins and the distance between them. One test walks a 60-object tree row
// by row and compares its total length with a reference. The other compares whole results for tiny
// inputs, where the order of rows and the choice among ties count too.
class MstTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

harrayptr column(const std::vector<double> &v) {
    harrayptr d = newharray(int64_t(v.size()), 1);
    for (size_t k = 0; k < v.size(); ++k) hel(d.get(), int64_t(k) + 1, 1) = v[k];
    return d;
}

std::vector<std::vector<double>> rowsof(const harray *m) {
    std::vector<std::vector<double>> r;
    for (int64_t i = 1; i <= m->rows; ++i) r.push_back({hel(m, i, 1), hel(m, i, 2), hel(m, i, 3)});
    return r;
}

TEST_F(MstTest, LengthAgreesWithScipy) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    std::vector<double> packed;
    for (const auto &r : ref["mst.dist"]) packed.push_back(r.args[0]);
    harrayptr d = column(packed);
    harrayptr t(_mst(d.get()));
    ASSERT_EQ(t->rows, 59);
    // Objects count from 1, so 61 slots let 1 to 60 index directly; slot 0 stays unused.
    std::vector<char> intree(61, 0);
    intree[1] = 1;
    double total = 0;
    for (int64_t e = 1; e <= 59; ++e) {
        const auto node = int64_t(hel(t.get(), e, 1)), parent = int64_t(hel(t.get(), e, 2));
        // Both checks must come before the node is marked. 59 rows that each add a new object to
        // the tree reach all 60 without a cycle.
        EXPECT_FALSE(intree[size_t(node)]) << "object " << node << " joins twice";
        EXPECT_TRUE(intree[size_t(parent)]) << "row " << e << " joins an object outside the tree";
        intree[size_t(node)] = 1;
        const int64_t a = std::min(node, parent), b = std::max(node, parent);
        // Pairs a < b are packed by rising b, then a: objects 2 and 3 give 2 * 1 / 2 + 2 - 1 = 2,
        // the third element.
        EXPECT_EQ(hel(t.get(), e, 3), packed[size_t((b - 1) * (b - 2) / 2 + a - 1)]);
        total += hel(t.get(), e, 3);
    }
    EXPECT_NEAR(total, ref["mst.total"][0].vals[0], 1e-12);
}

TEST_F(MstTest, SmallCases) {
    struct mstcase {
        const char *id;
        std::vector<double> d;
        std::vector<std::vector<double>> rows;
    };
    // n objects take n(n - 1) / 2 distances, so five elements still mean three objects.
    const std::vector<mstcase> cases = {
        {"one object", {}, {}},
        {"two objects", {4}, {{2, 1, 4}}},
        {"three objects", {1, 3, 2}, {{2, 1, 1}, {3, 2, 2}}},
        {"all equal: every object joins 1", {5, 5, 5, 5, 5, 5}, {{2, 1, 5}, {3, 1, 5}, {4, 1, 5}}},
        {"surplus elements ignored", {1, 3, 2, 9, 9}, {{2, 1, 1}, {3, 2, 2}}},
        {"an object no finite distance reaches", {1, NAN, NAN}, {{2, 1, 1}, {3, 1, NAN}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr d = column(c.d);
        harrayptr t(_mst(d.get()));
        const auto got = rowsof(t.get());
        ASSERT_EQ(got.size(), c.rows.size());
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = 0; j < 3; ++j) {
                // NaN never equals itself, so EXPECT_EQ would fail on a matching one.
                if (std::isnan(c.rows[i][j])) EXPECT_TRUE(std::isnan(got[i][j]));
                else EXPECT_EQ(got[i][j], c.rows[i][j]);
            }
    }
    harrayptr square = newharray(2, 2);
    EXPECT_EQ(abandons([&] { harrayptr t(_mst(square.get())); }), "##Error: Incorrect row/col shape of an argument of MST\n\n");
}

}  // namespace
