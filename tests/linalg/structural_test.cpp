// Structural matrix built-ins: diagonals, bands, rotation, interleaving, row
// selection, cross products, norms, positions of extremes, sums, local
// extremes and duplicate merging.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "linalg/structural.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks the structural matrix operations on matrices small enough to work out by hand. Workers
// are called directly with matrix records, and their results are held by owning pointers; the
// built-in wrappers take and return symbol table indices, so their operands are stored first and
// their results looked up. The wrapper tests add what the workers do not cover, such as omitted
// arguments and scalar operands. Error cases compare the complete message text. The workspace is
// set up before each test.
class StructuralTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(StructuralTest, DiagonalMatrices) {
    harrayptr v = col({1, 2, 3});
    harrayptr a(_diag(v.get(), col({0, 1}).get(), 0));
    EXPECT_TRUE(sameas(a.get(), mat(3, 3, {1, 1, 0, 0, 2, 2, 0, 0, 3}).get()));
    harrayptr b(_diag(v.get(), col({1, 2}).get(), 0));
    // With no main diagonal requested the order grows to 4, so that diagonal 1 holds all three
    // values; diagonal 2 has room for two and drops the 3.
    EXPECT_TRUE(sameas(b.get(), mat(4, 4, {0, 1, 1, 0, 0, 0, 2, 2, 0, 0, 0, 3, 0, 0, 0, 0}).get()));
    // A row of values is read as a column; columns serve the indices in turn;
    // a negative index runs below the main diagonal; the fill is everywhere else.
    harrayptr c(_diag(mat(1, 2, {5, 6}).get(), col({-1}).get(), 9));
    EXPECT_TRUE(sameas(c.get(), mat(3, 3, {9, 9, 9, 5, 9, 9, 9, 6, 9}).get()));
    harrayptr d(_diag(mat(2, 2, {1, 10, 2, 20}).get(), col({0, 1}).get(), 0));
    // Column 1 fills the main diagonal and column 2 the one above it, where 10 fits at (1, 2) and
    // 20 falls outside.
    EXPECT_TRUE(sameas(d.get(), mat(2, 2, {1, 10, 0, 2}).get()));
}

TEST_F(StructuralTest, GetdiagAndBand) {
    harrayptr m = mat(2, 3, {1, 2, 3, 4, 5, 6});
    harrayptr g(_getdiag(m.get(), col({2}).get(), -1));
    // Diagonal 2 of a 2 by 3 matrix has the single element 3, and the fill value -1 pads the
    // column to the two rows of the matrix.
    EXPECT_TRUE(sameas(g.get(), mat(2, 1, {3, -1}).get()));
    harrayptr g2(_getdiag(m.get(), col({0, -1, 1}).get(), 0));
    // Each index yields one column, packed from the top: diagonal -1 holds only the 4 from
    // position (2, 1), which lands in row 1 with the fill below it.
    EXPECT_TRUE(sameas(g2.get(), mat(2, 3, {1, 4, 2, 5, 0, 6}).get()));
    // A 2 by 3 matrix has diagonals -1 to 2, so these are the first illegal indices on either
    // side.
    for (double bad : {3.0, -2.0}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorof([&] { _getdiag(m.get(), col({bad}).get(), 0); }),
                  "##Error: GETDIAG: illegal diagonal index specified\n");
        EXPECT_EQ(errorof([&] { _band(m.get(), col({bad}).get(), 0); }),
                  "##Error: BAND: illegal diagonal index specified\n");
    }
    harrayptr b(_band(m.get(), col({0, 1}).get(), 0));
    EXPECT_TRUE(sameas(b.get(), mat(2, 3, {1, 2, 0, 0, 5, 6}).get()));
    // A row of indices gives only its first.
    harrayptr b2(_band(m.get(), mat(1, 2, {0, 1}).get(), 0));
    EXPECT_TRUE(sameas(b2.get(), mat(2, 3, {1, 0, 0, 0, 5, 0}).get()));
}

TEST_F(StructuralTest, DiagonalWrappersTakeScalarIndicesAndDefaults) {
    // Calling release hands the record over, so the temporary pointer does not free what the
    // symbol table now refers to.
    const int16_t v = putmatrix(0, 0, col({1, 2}).release());
    // Omitted arguments, passed as symbol 0, select the main diagonal and a fill of 0.
    EXPECT_TRUE(sameas(rec(diag(v, 0, 0)), mat(2, 2, {1, 0, 0, 2}).get()));
    EXPECT_TRUE(sameas(rec(diag(v, onex, twox)), mat(3, 3, {2, 1, 2, 2, 2, 2, 2, 2, 2}).get()));
    const int16_t m = putmatrix(0, 0, mat(2, 2, {1, 2, 3, 4}).release());
    EXPECT_TRUE(sameas(rec(getdiag(m, monex, 0)), mat(2, 1, {3, 0}).get()));
    EXPECT_TRUE(sameas(rec(band(m, 0, 0)), mat(2, 2, {1, 0, 0, 4}).get()));
}

TEST_F(StructuralTest, Rotation) {
    harrayptr m = col({1, 2, 3, 4});
    const struct {
        int32_t k;
        std::initializer_list<double> want;
    } cases[] = {{1, {4, 1, 2, 3}}, {-1, {2, 3, 4, 1}}, {4, {1, 2, 3, 4}}, {0, {1, 2, 3, 4}}, {-9, {2, 3, 4, 1}}};
    // Positive shifts move rows down and wrap the last to the top. Shifts count modulo the number
    // of rows: with four rows, 4 changes nothing and -9 equals -1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.k);
        harrayptr r(_rotate(m.get(), c.k, 0));
        EXPECT_TRUE(sameas(r.get(), col(c.want).get()));
    }
    // A third argument of -1 rotates the columns instead, so each row 1, 2, 3 becomes 3, 1, 2.
    harrayptr r(_rotate(mat(2, 3, {1, 2, 3, 4, 5, 6}).get(), 1, -1));
    EXPECT_TRUE(sameas(r.get(), mat(2, 3, {3, 1, 2, 6, 4, 5}).get()));
    // With no rows there is no row count to reduce the shift by, so this case must come back empty
    // on its own path.
    harrayptr none(allocharray(0, 2));
    harrayptr e(_rotate(none.get(), 3, 0));
    EXPECT_EQ(e->rows, 0);
}

TEST_F(StructuralTest, MeshRepeatsTheSmallerOperand) {
    harrayptr a = mat(1, 2, {1, 2}), b = mat(2, 2, {5, 6, 7, 8});
    harrayptr r(_mesh(a.get(), b.get(), 0));
    EXPECT_TRUE(sameas(r.get(), mat(4, 2, {1, 2, 5, 6, 1, 2, 7, 8}).get()));
    harrayptr c(_mesh(a.get(), b.get(), -1));
    EXPECT_TRUE(sameas(c.get(), mat(2, 4, {1, 5, 2, 6, 1, 7, 2, 8}).get()));
    harrayptr none(allocharray(0, 0));
    harrayptr e(_mesh(none.get(), col({3}).get(), 0));
    // An empty operand contributes a row of zeros rather than being skipped.
    EXPECT_TRUE(sameas(e.get(), mat(2, 1, {0, 3}).get()));
}

TEST_F(StructuralTest, Compress) {
    const int16_t m = putmatrix(0, 0, mat(4, 2, {0, 1, 2, 2, 0, 3, 4, 0}).release());
    // The last argument chooses what a match does: 1 drops the rows whose column equals the value,
    // 0 keeps only those. Here the rows starting with 0 go.
    EXPECT_TRUE(sameas(rec(compressTAVO(m, onex, zerox, 1)), mat(2, 2, {2, 2, 4, 0}).get()));
    EXPECT_TRUE(sameas(rec(compressTAVO(m, twox, zerox, 0)), mat(1, 2, {4, 0}).get()));
    EXPECT_EQ(rec(compressTAVO(m, onex, putscalar(0, 0, 7), 0))->rows, 0);
    for (double j : {0.0, 3.0}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(errorof([&] { compressTAVO(m, putscalar(0, 0, j), zerox, 1); }),
                  "##Error: COMPRESS: column number " + std::to_string(int(j)) + " out of range\n");
    }
}

TEST_F(StructuralTest, RowPairsAndCrossProducts) {
    harrayptr p(_cross(mat(2, 1, {1, 2}).get(), mat(2, 2, {5, 6, 7, 8}).get()));
    // The rows of the first operand vary slowest: row 1 is paired with both rows of the second
    // before row 2 is used.
    EXPECT_TRUE(sameas(p.get(), mat(4, 3, {1, 5, 6, 1, 7, 8, 2, 5, 6, 2, 7, 8}).get()));
    harrayptr x(_vcross(mat(1, 3, {1, 0, 0}).get(), col({0, 1, 0}).get()));
    EXPECT_TRUE(sameas(x.get(), col({0, 0, 1}).get()));
    harrayptr rows(_vcross(mat(1, 3, {1, 0, 0}).get(), mat(4, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0, 2, 3, 4}).get()));
    // The single left vector is reused for each row on the right. For (2, 3, 4) the product is
    // (0*4 - 0*3, 0*2 - 1*4, 1*3 - 0*2) = (0, -4, 3); the parallel third row gives zeros.
    EXPECT_TRUE(sameas(rows.get(), mat(4, 3, {0, 0, 1, 0, -1, 0, 0, 0, 0, 0, -4, 3}).get()));
    EXPECT_EQ(errorof([] { _vcross(mat(2, 2, {1, 2, 3, 4}).get(), col({1, 2, 3}).get()); }),
              "##Error: Incorrect row/col shape of an argument of # operator\n\n");
    const int16_t a = putmatrix(0, 0, col({1, 0, 0}).release());
    EXPECT_EQ(errorof([&] { vcross(a, twox); }), "##Error: must have MATRIX arguments in # operator\n");
    EXPECT_TRUE(sameas(rec(vcross(a, a)), col({0, 0, 0}).get()));
}

TEST_F(StructuralTest, RowNorms) {
    harrayptr m = mat(2, 2, {-3, 4, 1, 1});
    harrayptr p1(_plength(m.get(), 1));
    EXPECT_TRUE(sameas(p1.get(), col({7, 2}).get()));
    const int16_t s = putmatrix(0, 0, m.release());
    // Omitting the norm gives the Euclidean one: the square root of 9 + 16 is 5.
    EXPECT_TRUE(near(rec(plength(s, 0)), col({5, std::sqrt(2.0)}).get(), 1e-15));
    EXPECT_EQ(errorof([&] { plength(s, monex); }), "##Error: LENGTH: norm must be non-negative\n");
}

TEST_F(StructuralTest, ScalarWorkers) {
    harrayptr a = mat(2, 3, {1, 2, 3, 4, 5, 6}), b = col({2, 1});
    // Operands of different sizes are paired element by element along the rows until the shorter
    // one ends: 1*2 + 2*1 = 4.
    EXPECT_EQ(dot(a.get(), b.get()), 4.0);
    EXPECT_EQ(dot(a.get(), a.get()), 91.0);
    harrayptr none(allocharray(0, 0));
    EXPECT_EQ(dot(a.get(), none.get()), 0.0);
    EXPECT_EQ(tracem(a.get()), 6.0);
    EXPECT_EQ(element(a.get(), 5), 1.0);
    EXPECT_EQ(element(a.get(), 5.5), 0.0);
}

TEST_F(StructuralTest, PositionsOfExtremes) {
    harrayptr m = mat(2, 2, {1, 5, 5, 0});
    const struct {
        int16_t code;
        double want;
    } cases[] = {{-407, 1}, {-408, 2}, {-409, 2}, {-410, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(minmaxpos(c.code, m.get()), c.want);
    }
    // An element equal to the most negative double still counts, and an
    // empty matrix gives position 0 instead of the previous call's.
    harrayptr low = mat(1, 2, {-MAXPOSV, -MAXPOSV});
    EXPECT_EQ(minmaxpos(-408, low.get()), 1.0);
    harrayptr empty(allocharray(0, 0));
    EXPECT_EQ(minmaxpos(-407, empty.get()), 0.0);
    // The position is also left in the shared rcs, so these checks must directly follow the call
    // they examine.
    EXPECT_EQ(rcs.row, 0);
    EXPECT_EQ(rcs.col, 0);
    // NaN comes first on purpose: taken as the starting minimum, it would make every later
    // comparison false and leave the position at 1.
    harrayptr withnan = mat(1, 3, {std::numeric_limits<double>::quiet_NaN(), 2, 1});
    EXPECT_EQ(minmaxpos(-410, withnan.get()), 3.0);
}

TEST_F(StructuralTest, Sums) {
    harrayptr m = mat(2, 3, {1, 2, 3, 4, 5, 6});
    harrayptr r(_rowcolsum(m.get(), -732)), c(_rowcolsum(m.get(), -731)), p(_partsum(m.get()));
    EXPECT_TRUE(sameas(r.get(), col({6, 15}).get()));
    EXPECT_TRUE(sameas(c.get(), mat(1, 3, {5, 7, 9}).get()));
    // Partial sums run down each column, so row 2 holds 1 + 4, 2 + 5 and 3 + 6.
    EXPECT_TRUE(sameas(p.get(), mat(2, 3, {1, 2, 3, 5, 7, 9}).get()));
}

TEST_F(StructuralTest, LocalExtremes) {
    const struct {
        const char *id;
        std::initializer_list<double> y;
        double t;
        int16_t s;
        std::initializer_list<double> want;
    } cases[] = {
        {"two minima", {3, 1, 2, 0, 4}, 0, 1, {1, 0}},
        {"flat bottom", {3, 1, 1, 2}, 0, 1, {1}},
        {"open valley", {3, 2, 1}, 0, 1, {}},
        {"maxima", {0, 2, 1, 3, 0}, 0, -1, {2, 3}},
        {"tolerance hides a dip", {5, 4, 4.5, 1, 6}, 1, 1, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr y = col(c.y);
        harrayptr r(_lmin(y.get(), c.t, c.s));
        EXPECT_TRUE(sameas(r.get(), col(c.want).get()));
    }
    // Whole rows come back.
    harrayptr m = mat(3, 2, {10, 5, 20, 1, 30, 6});
    harrayptr r(_lmin(m.get(), 0, 1));
    // The second column decides, with 5, 1, 6 dipping in the middle; the first only rises.
    EXPECT_TRUE(sameas(r.get(), mat(1, 2, {20, 1}).get()));
}

TEST_F(StructuralTest, DuplicateMerging) {
    harrayptr m = mat(3, 2, {1, 10, 1, 20, 2, 5});
    harrayptr r(_rdup(m.get(), 2, 1, 0, true));
    // Rows equal in column 1 merge, column 2 is averaged to (10 + 20) / 2 = 15, and the final true
    // appends the number of rows merged.
    EXPECT_TRUE(sameas(r.get(), mat(2, 3, {1, 15, 2, 2, 5, 1}).get()));
    // Defaults: all columns averaged, whole rows compared.
    harrayptr d = mat(4, 2, {1, 1, 2, 2, 1, 1, 1, 1.5});
    harrayptr r2(_rdup(d.get(), -1, 0, 0, false));
    EXPECT_TRUE(sameas(r2.get(), mat(3, 2, {1, 1, 2, 2, 1, 1.5}).get()));
    // Euclidean distance within 0.6 merges the last row too.
    harrayptr r3(_rdup(d.get(), -1, -1, 0.6, true));
    // Row (1, 1.5) lies 0.5 from (1, 1), so three rows merge with mean (1 + 1 + 1.5) / 3 = 7/6;
    // (2, 2) is about 1.41 away and stays separate.
    EXPECT_TRUE(sameas(r3.get(), mat(2, 3, {1, 7.0 / 6, 3, 2, 2, 1}).get()));
    // A negative tolerance merges only runs of consecutive duplicates.
    harrayptr r4(_rdup(d.get(), 0, 0, -1, true));
    // The equal rows 1 and 3 are separated by row 2, so nothing merges and each count is 1.
    EXPECT_TRUE(sameas(r4.get(), mat(4, 3, {1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1.5, 1}).get()));
    EXPECT_EQ(errorof([&] { _rdup(m.get(), 3, 0, 0, false); }), "##Error: RDUP: argument out of range\n");
}

}  // namespace
