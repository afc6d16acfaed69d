// Entropy measures in bits, by hand and against SciPy.
#include <gtest/gtest.h>

#include <cmath>

#include "core/symtab.h"
#include "linalg/entropy.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class EntropyTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(EntropyTest, VectorEntropy) {
    EXPECT_NEAR(entropy(col({1, 1}).get()), 1.0, 1e-14);
    EXPECT_NEAR(entropy(col({1, 1, 1, 1}).get()), 2.0, 1e-14);
    EXPECT_EQ(entropy(col({5, 0}).get()), 0.0);
    EXPECT_FALSE(std::signbit(entropy(col({5, 0}).get())));
    EXPECT_EQ(entropy(mat(1, 2, {2, 2}).get()), entropy(col({2, 2}).get()));
    symtab[symtabfind("WARNSW")].val.rval = 1;
    double h = 0;
    EXPECT_EQ(printedby([&] { h = entropy(mat(2, 2, {1, 1, 1, 1}).get()); }),
              "Warning: entropy() takes symtab entry of a column or row vector as arg\n");
    EXPECT_NEAR(h, 1.0, 1e-14);  // the first max(rows, cols) elements
    // no counts: no information, and nothing read (SHAPE(0, 3) overran)
    for (auto [r, c] : {std::pair{0, 3}, {3, 0}, {0, 0}}) {
        SCOPED_TRACE(r * 10 + c);
        printedby([&] { h = entropy(harrayptr(newharray(r, c)).get()); });
        EXPECT_EQ(h, 0.0);
    }
}

TEST_F(EntropyTest, TableMeasures) {
    EXPECT_NEAR(jentropy(mat(2, 3, {1, 1, 1, 1, 1, 1}).get()), std::log2(6.0), 1e-14);
    harrayptr ind = mat(2, 2, {1, 1, 1, 1});
    EXPECT_NEAR(jentropy(ind.get()), 2, 1e-14);
    EXPECT_NEAR(centropy(ind.get()), 1, 1e-14);
    EXPECT_NEAR(uncert(ind.get()), 0, 1e-14);
    EXPECT_NEAR(juncert(ind.get()), 0, 1e-14);
    harrayptr dep = mat(2, 2, {1, 0, 0, 1});
    EXPECT_NEAR(centropy(dep.get()), 0, 1e-14);
    EXPECT_NEAR(uncert(dep.get()), 1, 1e-14);
    EXPECT_NEAR(juncert(dep.get()), 1, 1e-14);
    EXPECT_EQ(uncert(mat(2, 2, {3, 4, 0, 0}).get()), 0.0);
}

TEST_F(EntropyTest, AgreesWithScipy) {
    reftable ref("mb_entropy.txt");
    const harray *r = ref["results"], *t = ref["table"];
    // The bits-per-nat factor has 15 digits, 2.3e-15 relative off log2(e);
    // the coefficients are differences of entropies of a few bits, so the
    // bound is absolute: 3e-15 of the largest entropy (4 bits).
    const double got[] = {entropy(ref["vector"]), jentropy(t), centropy(t), uncert(t), juncert(t)};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(got[k], hk(r, k + 1), 1.2e-14) << k;
}

}  // namespace
