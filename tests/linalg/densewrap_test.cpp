// Wrappers of the dense built-ins in a workspace: operands by symbol index,
// scalars promoted to 1-by-1 matrices and released again, results as MATRIX
// temporaries, the wrappers' own checks, and no temporary left behind by an
// error.
#include <gtest/gtest.h>

#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "densecases.h"
#include "linalg/deconv.h"
#include "linalg/densewrap.h"
#include "linalg/dft.h"
#include "linalg/eigen.h"
#include "linalg/lu.h"
#include "linalg/qr.h"
#include "linalg/svd.h"
#include "testenv.h"

using namespace tavo;
using namespace densetest;

namespace {

// Runs the matrix wrappers on symbols of a workspace that is set up again before each test. matvar
// and scalarvar enter the operands, the wrapper returns the index of a temporary, and take turns
// that into an owned matrix and frees the temporary. Tests call temps after entering their
// operands and again at the end, so equal counts show that neither results nor promoted scalars
// were left over.
class DenseWrapTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }

    static int16_t matvar(const char *name, harrayptr m) {
        int16_t s = symtabenter(name);
        symtab[s].type = MATRIX;
        // The symbol table owns the matrix from here on; the smart pointer no longer frees it.
        symtab[s].val.ptr = m.release();
        return s;
    }
    static int16_t scalarvar(const char *name, double x) {
        int16_t s = symtabenter(name);
        symtab[s].type = SCALAR;
        symtab[s].val.rval = x;
        return s;
    }
    static int temps() {
        int n = 0;
        // Counts from index 1, since 0 is no symbol: deconv below takes it as an absent operand.
        for (int s = 1; s < SYMTABSIZE; ++s)
            if (istemp(int16_t(s)) && symtab[s].type != EMPTY) ++n;
        return n;
    }
    // The record of a result temporary, which the test then releases.
    static harrayptr take(int16_t t) {
        EXPECT_TRUE(istemp(t));
        EXPECT_EQ(symtab[t].type, MATRIX);
        // The copy has to come before freet, because the symbol's own matrix goes with the
        // temporary.
        harrayptr m = harrayptr(copyharray(static_cast<harray *>(symtab[t].val.ptr)));
        freet(t);
        return m;
    }
};

TEST_F(DenseWrapTest, ResultsAreMatrixTemporariesAndOperandsAreKept) {
    int16_t a = matvar("LAWA", fromrows(2, 2, {4, 1, 2, 3})), b = matvar("LAWB", fromrows(2, 1, {6, 7}));
    int before = temps();
    harrayptr i = take(invf(0, a));
    harrayptr want = harrayptr(inv(static_cast<harray *>(symtab[a].val.ptr)));
    EXPECT_TRUE(samebits(i.get(), want.get()));
    harrayptr x = take(lineqf(a, b));
    // 4 x 1.1 + 1.6 = 6 and 2 x 1.1 + 3 x 1.6 = 7, the two right-hand sides.
    EXPECT_NEAR(hel(x.get(), 1, 1), 1.1, 8 * EPS);
    EXPECT_NEAR(hel(x.get(), 2, 1), 1.6, 8 * EPS);
    EXPECT_EQ(take(svdf(a))->rows, 5);
    EXPECT_EQ(take(eigenf(a))->rows, 6);
    EXPECT_EQ(take(qrfac(a))->cols, 4);
    EXPECT_EQ(take(transf(b))->cols, 2);
    EXPECT_EQ(take(dftops(2, b))->rows, 2);
    EXPECT_EQ(temps(), before);
    EXPECT_EQ(symtab[a].type, MATRIX);
    // Still 4, so the inversion did not work in place on the operand.
    EXPECT_EQ(hel(static_cast<harray *>(symtab[a].val.ptr), 1, 1), 4);
}

TEST_F(DenseWrapTest, ScalarsArePromotedAndReleased) {
    int16_t s = scalarvar("LAWS", 4);
    int before = temps();
    harrayptr r = take(invf(0, s));
    EXPECT_EQ(r->rows, 1);
    // 1/4 has an exact binary form, so equality is tested without a tolerance.
    EXPECT_EQ(hel(r.get(), 1, 1), 0.25);
    harrayptr p = take(invf(1, s));
    EXPECT_EQ(hel(p.get(), 1, 1), 0.25);
    EXPECT_EQ(temps(), before);
    // An error in the worker leaves no promoted temporary behind.
    int16_t z = scalarvar("LAWZ", 0);
    EXPECT_EQ(errorof([&] { invf(0, z); }), "##Error: INV: numerically singular matrix\n");
    EXPECT_EQ(temps(), before);
}

TEST_F(DenseWrapTest, DeconvReadsItsModeFromTheThirdOperand) {
    int16_t h = matvar("LAWH", fromrows(1, 3, {2, 1, 0})), y = matvar("LAWY", fromrows(3, 1, {4, 6, 4}));
    int16_t m = scalarvar("LAWM", 1.9);
    harrayptr x = take(deconv(h, y, m));
    // These values solve the system with the kernel mirrored about its first element: 2 + 2 = 4, 1
    // + 4 + 1 = 6 and 2 + 2 = 4.
    double want[] = {1, 2, 1};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hslots(x.get())[k + 1], want[k], 8 * EPS);
    // Without a mode the kernel is causal: 2 x1 = 4, x1 + 2 x2 = 6, x2 + 2 x3 = 4.
    harrayptr c = take(deconv(h, y, 0));
    double causal[] = {2, 2, 1};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hslots(c.get())[k + 1], causal[k], 8 * EPS);
}

TEST_F(DenseWrapTest, WrapperChecks) {
    int16_t s = scalarvar("LAWS", 4);
    // Five columns and none lie just outside the accepted range of 1 to 4 on either side.
    int16_t five = matvar("LAW5", harrayptr(allocharray(4, 5))), none = matvar("LAW0", harrayptr(allocharray(4, 0)));
    int before = temps();
    // Unlike invf, qrfac refuses a scalar instead of promoting it.
    EXPECT_EQ(errorof([&] { qrfac(s); }), "##Error: qrfac: an expression is of the wrong type\n");
    EXPECT_EQ(errorof([&] { dftops(1, five); }), "##Error: DFT functions require a 1, 2, 3, or 4 column matrix\n");
    EXPECT_EQ(errorof([&] { dftops(2, none); }), "##Error: DFT functions require a 1, 2, 3, or 4 column matrix\n");
    EXPECT_EQ(temps(), before);
}

}  // namespace
