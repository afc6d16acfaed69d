// Tree curves: the computed layout on small trees, the root search, labels
// and their row numbers, given coordinates, and the refused matrices.
#include <gtest/gtest.h>

#include <vector>

#include "core/memory.h"
#include "geometry/treecurve.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;

namespace {

// The tests build a connection matrix with one edge per row, hand it to treecurve and read the
// resulting curve back as plain vectors. In a computed layout an edge gives its parent's row and
// then its child's, where x shares out a width of 100 and y is the level, lowest at 1. A label
// column can put two more rows between these ends. The other tests take node positions from a
// given matrix, compare the call from the language with the direct call, and check the error text
// for refused input.
class TreeCurveTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using rows = std::vector<std::vector<double>>;

// Width is taken from the first row alone, so the rows must be of equal length; a longer one would
// be written past the matrix. An empty list gives 0 rows and 2 columns.
harrayptr matrix(const rows &r) {
    harrayptr m = newharray(int64_t(r.size()), r.empty() ? 2 : int64_t(r[0].size()));
    for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = 0; j < r[i].size(); ++j) hel(m.get(), int64_t(i) + 1, int64_t(j) + 1) = r[i][j];
    return m;
}

// Copies the 1-based matrix into 0-based vectors, so row r[i] is matrix row i + 1.
rows rowsof(const harray *m) {
    rows r(size_t(m->rows), std::vector<double>(size_t(m->cols)));
    for (int64_t i = 1; i <= m->rows; ++i)
        for (int64_t j = 1; j <= m->cols; ++j) r[size_t(i) - 1][size_t(j) - 1] = hel(m, i, j);
    return r;
}

TEST_F(TreeCurveTest, Layouts) {
    struct treecase {
        const char *id;
        rows k;
        int64_t root;
        bool labels;
        rows want;
    };
    // Root 0 asks treecurve to choose. In the path 1-2-3 that is node 2 at (50, 2), and its two
    // children get half of the width each, centred at 25 and 75. A label sits at the middle of its
    // edge, ((50 + 25) / 2, (2 + 1) / 2) = (37.5, 1.5), followed by its value and the number of
    // the first of its two rows: 2 for edge 1, 6 for edge 2.
    const std::vector<treecase> cases = {
        {"path: the middle node is the root", {{1, 2}, {2, 3}}, 0, false, {{50, 2}, {25, 1}, {50, 2}, {75, 1}}},
        {"star: its centre, the last node, is the root",
         {{1, 4}, {2, 4}, {3, 4}},
         0,
         false,
         {{50, 2}, {100.0 / 6, 1}, {50, 2}, {50, 1}, {50, 2}, {500.0 / 6, 1}}},
        {"path from a given end", {{1, 2}, {2, 3}}, 1, false, {{50, 3}, {50, 2}, {50, 2}, {50, 1}}},
        {"labels and their row numbers",
         {{1, 2, 7}, {2, 3, 9}},
         0,
         true,
         {{50, 2, 0, 0},
          {37.5, 1.5, 7, 2},
          {37.5, 1.5, 7, 2},
          {25, 1, 0, 0},
          {50, 2, 0, 0},
          {62.5, 1.5, 9, 6},
          {62.5, 1.5, 9, 6},
          {75, 1, 0, 0}}},
        {"labels asked of a 2-column matrix: none", {{1, 2}}, 0, true, {{50, 2}, {50, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr k = matrix(c.k);
        harrayptr t(treecurve(k.get(), c.root, nullptr, c.labels));
        const rows got = rowsof(t.get());
        // Stops the test on a wrong row count, since the loop below indexes want by the size of
        // got.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = 0; j < got[i].size(); ++j) EXPECT_NEAR(got[i][j], c.want[i][j], 1e-12) << i << "," << j;
    }
}

TEST_F(TreeCurveTest, SiblingsShareTheRoomBesideThem) {
    // Root 1 with children 2 and 3; node 2 has two children, node 3 one: no
    // two nodes of one level overlap, and every child lies below its parent.
    harrayptr k = matrix({{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}});
    harrayptr t(treecurve(k.get(), 1, nullptr, false));
    const rows r = rowsof(t.get());
    ASSERT_EQ(r.size(), 10u);
    // Rows come in pairs, parent at even i and child at i + 1, so a child must be exactly one
    // level lower.
    for (size_t i = 0; i < r.size(); i += 2) EXPECT_EQ(r[i][1], r[i + 1][1] + 1);
    // Edge e, counted from 0, has its child in row 2e + 1: edges {2, 4}, {2, 5} and {3, 6} put
    // nodes 4, 5 and 6 in rows 5, 7 and 9.
    EXPECT_LT(r[5][0], r[7][0]);  // nodes 4 and 5
    EXPECT_LT(r[7][0], r[9][0]);  // node 5 left of node 6
}

TEST_F(TreeCurveTest, GivenCoordinates) {
    harrayptr k = matrix({{1, 2, 5}, {3, 2, 6}});
    // Here a row holds the node's own value first and its coordinates after it; the curve puts the
    // coordinates first and that value last.
    harrayptr x = matrix({{10, 0, 0}, {20, 1, 1}, {30, 2, 0}});
    harrayptr t(treecurve(k.get(), 0, x.get(), true));
    // The edge {3, 2} keeps its order, node 3 before node 2, as no root decides which end is the
    // parent. Labels have no row number here: the third column carries 5 at (0.5, 0.5), midway
    // between (0, 0) and (1, 1).
    EXPECT_EQ(rowsof(t.get()), (rows{{0, 0, 10}, {0.5, 0.5, 5}, {0.5, 0.5, 5}, {1, 1, 20},
                                     {2, 0, 30}, {1.5, 0.5, 6}, {1.5, 0.5, 6}, {1, 1, 20}}));
}

// From the language a node matrix of 0 stands for none, so that the label
// flag can follow it; another scalar is a 1-by-1 matrix of the wrong size.
TEST_F(TreeCurveTest, NodeMatrixOfZeroIsNone) {
    tavotest::run("K = MST(LIST(1, 4, 2, 5, 6, 3))\nA = TREECURVE(K, 0, 0, 1)\nB = TREECURVE(K, 0, 0)\n"
                  "C = TREECURVE(K)\n");
    harrayptr k = matrix(tavotest::rowsof("K"));
    harrayptr want = harrayptr(treecurve(k.get(), 0, nullptr, true));
    EXPECT_EQ(tavotest::rowsof("A"), rowsof(want.get()));
    // Index 1 is the second row, the first label row of edge 1, hence the row number 2 at its end.
    EXPECT_EQ(tavotest::rowsof("A")[1], (std::vector<double>{37.5, 2.5, 1, 2}));
    EXPECT_EQ(tavotest::rowsof("B"), tavotest::rowsof("C"));
    tavotest::expectmessages({{"scalar 3", "K = MST(LIST(1, 4, 2, 5, 6, 3))\nTREECURVE(K, 0, 3, 1)\n",
                               "##Error: Incorrect row/col shape of an argument of TREECURVE"}});
}

TEST_F(TreeCurveTest, RefusesBadMatrices) {
    struct badcase {
        const char *id;
        rows k;
        const char *message;
    };
    // A tree of N nodes has N - 1 edges, so two rows mean nodes 1 to 3. The repeated edge {1, 2}
    // stays in that range but leaves node 3 unused, which has its own message.
    const std::vector<badcase> cases = {
        {"node 0", {{0, 1}, {1, 2}}, "##Error: TREECURVE: connection matrix nodes must run from 1 to 3\n"},
        {"node N + 1", {{1, 2}, {2, 4}}, "##Error: TREECURVE: connection matrix nodes must run from 1 to 3\n"},
        {"node 3 missing", {{1, 2}, {1, 2}}, "##Error: TREECURVE: an integer in [1,3] is missing in connection matrix\n"},
        {"a fraction", {{1, 2.5}}, "##Error: TREECURVE: all nodes in connection matrix must be integers\n"},
        {"one column", {{1}}, "##Error: Incorrect row/col shape of an argument of TREECURVE\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr k = matrix(c.k);
        EXPECT_EQ(abandons([&] { harrayptr t(treecurve(k.get(), 0, nullptr, false)); }), c.message);
    }
    // Given coordinates: the node numbers must still name rows of X.
    harrayptr k = matrix({{1, 3}});
    harrayptr x = matrix({{0, 0}, {1, 1}});
    EXPECT_EQ(abandons([&] { harrayptr t(treecurve(k.get(), 0, x.get(), false)); }),
              "##Error: TREECURVE: connection matrix nodes must run from 1 to 2\n");
    // One coordinate row cannot place the two nodes of a single edge, so the shape is refused
    // although the node numbers are valid.
    harrayptr short1 = matrix({{0, 0}});
    harrayptr k2 = matrix({{1, 2}});
    EXPECT_EQ(abandons([&] { harrayptr t(treecurve(k2.get(), 0, short1.get(), false)); }),
              "##Error: Incorrect row/col shape of an argument of TREECURVE\n\n");
}

}  // namespace
