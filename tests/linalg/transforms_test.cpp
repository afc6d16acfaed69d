// Complex products and quotients, logarithmic transforms and the polar step.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fptrap.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "linalg/transforms.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks small hand-computed matrices against the array routines, and one product also through
// symbol table indices. A complex operand holds one number per row, real part in column 1 and
// imaginary part in column 2, while a single column stands for real numbers. Results arrive as raw
// pointers, which harrayptr takes over and frees. The workspace call runs before each test, since
// some of them use the global symbol table and error counters.
class TransformsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(TransformsTest, ComplexProducts) {
    EXPECT_TRUE(sameas(harrayptr(_cprod(mat(1, 2, {0, 1}).get(), mat(1, 2, {0, 1}).get())).get(), mat(1, 2, {-1, 0}).get()));
    // The one-row operand i is applied to each row of the real column, giving 2i and 3i.
    EXPECT_TRUE(sameas(harrayptr(_cprod(col({2, 3}).get(), mat(1, 2, {0, 1}).get())).get(),
                       mat(2, 2, {0, 2, 0, 3}).get()));
    EXPECT_EQ(errorof([] { _cprod(mat(1, 3, {1, 2, 3}).get(), col({1}).get()); }),
              "##Error: Incorrect row/col shape of an argument of CPROD\n\n");
    // release() hands the matrix over to the symbol table, so no harrayptr may still own it.
    const int16_t a = putmatrix(0, 0, mat(1, 2, {1, 2}).release());
    EXPECT_TRUE(sameas(static_cast<const harray *>(symtab[cprod(a, twox)].val.ptr), mat(1, 2, {2, 4}).get()));
}

TEST_F(TransformsTest, ComplexQuotients) {
    EXPECT_TRUE(sameas(harrayptr(_cdivf(mat(1, 2, {1, 0}).get(), mat(1, 2, {0, 1}).get())).get(), mat(1, 2, {0, -1}).get()));
    // (3+4i)(1-2i) / (1+4) = (11-2i)/5 = 2.2-0.4i.
    harrayptr q(_cdivf(mat(1, 2, {3, 4}).get(), mat(1, 2, {1, 2}).get()));
    EXPECT_TRUE(near(q.get(), mat(1, 2, {2.2, -0.4}).get(), 1e-15));
    // A divisor whose square underflows still divides.
    harrayptr tiny(_cdivf(mat(1, 2, {1e-300, 1e-300}).get(), mat(1, 2, {1e-300, 0}).get()));
    EXPECT_TRUE(near(tiny.get(), mat(1, 2, {1, 1}).get(), 1e-15));
    // Here the square of the divisor, 1e600, would overflow a double, yet the quotient is still
    // -i.
    harrayptr huge(_cdivf(mat(1, 2, {1e300, 0}).get(), mat(1, 2, {0, 1e300}).get()));
    EXPECT_TRUE(near(huge.get(), mat(1, 2, {0, -1}).get(), 1e-15, 1e-300));
    // A zero divisor is a division by zero, repaired and reported.
    nflterrs = 5;
    // Cleared so that the count of 1 below comes from this division alone.
    zeroerrcts();
    // Declared outside the lambda so that the repaired quotient outlives the output capture and
    // can be tested for finiteness.
    harrayptr z;
    EXPECT_EQ(printedby([&] { z.reset(_cdivf(mat(1, 2, {1, 1}).get(), col({0}).get())); }),
              "\nFloating Point Error: Divide by Zero\n");
    EXPECT_EQ(zerodct, 1);
    EXPECT_TRUE(std::isfinite(hk(z.get(), 1)));
    EXPECT_EQ(errorof([] { _cdivf(col({1}).get(), mat(1, 3, {1, 2, 3}).get()); }),
              "##Error: Incorrect row/col shape of an argument of CDIV\n\n");
}

TEST_F(TransformsTest, LogarithmicTransforms) {
    harrayptr d = mat(2, 2, {10, 100, 100, 1000});
    // Logarithms are to base 10: code -694 takes them in both columns, -692 in the second only and
    // -693 in the first only.
    EXPECT_TRUE(near(harrayptr(_logtrans(d.get(), -694)).get(), mat(2, 2, {1, 2, 2, 3}).get(), 1e-15));
    EXPECT_TRUE(near(harrayptr(_logtrans(d.get(), -692)).get(), mat(2, 2, {10, 2, 100, 3}).get(), 1e-15));
    EXPECT_TRUE(near(harrayptr(_logtrans(d.get(), -693)).get(), mat(2, 2, {1, 100, 2, 1000}).get(), 1e-15));
    EXPECT_EQ(errorof([] { _logtrans(col({1}).get(), -693); }),
              "##Error: Incorrect row/col shape of an argument of LOGLIN\n\n");
}

TEST_F(TransformsTest, PolarStep) {
    const double h = std::acos(0.0);
    harrayptr p = col({0, h});
    // With -700 the angles come first and the radii second: angles 0 and pi/2 at radius 1 give the
    // points (1, 0) and (0, 1).
    harrayptr r(_polartrans(p.get(), col({1, 1}).get(), -700));
    EXPECT_NEAR(hel(r.get(), 1, 1), 1, 1e-15);
    EXPECT_NEAR(hel(r.get(), 1, 2), 0, 1e-15);
    EXPECT_NEAR(hel(r.get(), 2, 1), 0, 1e-15);
    EXPECT_NEAR(hel(r.get(), 2, 2), 1, 1e-15);
    // Code -699 swaps the roles: radius 2 first, then angle pi/2, so y is 2.
    harrayptr t(_polartrans(col({2}).get(), col({h}).get(), -699));
    EXPECT_NEAR(hel(t.get(), 1, 2), 2, 1e-15);
    // With -701 the result equals the second argument, and the 5 leaves no trace in it.
    harrayptr both(_polartrans(col({5}).get(), mat(1, 2, {3, 0}).get(), -701));
    EXPECT_TRUE(sameas(both.get(), mat(1, 2, {3, 0}).get()));
}

}  // namespace
