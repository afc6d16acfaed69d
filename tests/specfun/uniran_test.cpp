// The uniform generator: its published starting sequence, seeding from the
// bits of the seed, and its range. Each case runs in a process of its own, so
// the first draw is the first draw after start-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "specfun/uniran.h"

using tavo::uni;

namespace {

double frombits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

TEST(UniranTest, FirstDrawsAfterStartUp) {
    EXPECT_DOUBLE_EQ(uni(0), 0.5989286708910596);
    EXPECT_DOUBLE_EQ(uni(0), 0.5569712019530308);
    EXPECT_DOUBLE_EQ(uni(0), 0.163875995013913);
    // a negative seed returns to the start at any time
    EXPECT_DOUBLE_EQ(uni(-1), 0.5989286708910596);
    EXPECT_DOUBLE_EQ(uni(0), 0.5569712019530308);
    EXPECT_DOUBLE_EQ(uni(-7.5), 0.5989286708910596);
}

TEST(UniranTest, SeedingFromTheBitsOfTheSeed) {
    // 1.0: high word 0x3ff00000, low word 0
    EXPECT_DOUBLE_EQ(uni(1.0), 0.48547888194043165);
    EXPECT_DOUBLE_EQ(uni(0), 0.8238569340773798);
    // the same seed again gives the same number, whatever was drawn between
    double a = uni(12345.678);
    uni(0);
    uni(0);
    EXPECT_EQ(uni(12345.678), a);
    EXPECT_NE(uni(12345.679), a);
    // both words 0x55555555: each state word would be 0 and is moved to 1, so
    // the draw is (40014 - 40692 + 2147483562) 4.656613e-10
    EXPECT_EQ(uni(frombits(0x5555555555555555ull)), 2147482884 * 4.656613e-10);
}

TEST(UniranTest, NeverZeroOrOne) {
    double lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 200000; ++i) {
        double u = uni(0);
        lo = u < lo ? u : lo;
        hi = u > hi ? u : hi;
        sum += u;
    }
    EXPECT_GT(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    EXPECT_NEAR(sum / 200000, 0.5, 0.005);
}

}  // namespace
