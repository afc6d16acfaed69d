// Numbers of many words and exact sums of doubles: sums that cancel to their
// last bit, carries and shifts across words, products exact while their
// bits fit, and the truncation and its flag once they do not.
#include <gtest/gtest.h>

#include <cmath>

#include "specfun/longfloat.h"

using namespace tavo;

namespace {

// The value of a number of words as a double, and its exponent apart.
double valueof(const longfloat &x) {
    int64_t e;
    const long double f = x.mantissa(e);
    return std::ldexp(double(f), int(e));
}

TEST(LongFloat, ExpansionsAreExact) {
    struct row {
        const char *id;
        double a, b, c;
        int parts;
        double smallest, largest;
    };
    const row rows[] = {
        {"cancel to 0", 0.1, -0.1, 0, 0, 0, 0},
        {"1 + 2^-60 - 1", 1, std::ldexp(1, -60), -1, 1, std::ldexp(1, -60), std::ldexp(1, -60)},
        {"two parts", 1, std::ldexp(1, -60), 0, 2, std::ldexp(1, -60), 1},
        {"c - b + j", 0.1, -0.30000000000000004, 7, 2, 1.3877787807814457e-16, 6.8},
        {"a whole sum", 1e17, 3, -1e17, 1, 3, 3},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.id);
        const dexpansion e = dexpsum(r.a, r.b, r.c);
        ASSERT_EQ(e.n, r.parts);
        if (e.n == 0) continue;
        EXPECT_EQ(e.part[0], r.smallest);
        EXPECT_EQ(e.part[e.n - 1], r.largest);
        for (int i = 1; i < e.n; ++i) EXPECT_LT(std::fabs(e.part[i - 1]), std::ldexp(std::fabs(e.part[i]), -52));
    }
}

TEST(LongFloat, SumsCancelToTheLastBit) {
    // (3^81 + 1) - 3^81 in 3 words: 3^81 has 129 bits
    longfloat x(3), y(3), t(3);
    x.setdouble(1);
    for (int i = 0; i < 81; ++i) x.muldouble(3);
    EXPECT_FALSE(x.inexact);
    y.setdouble(-1);
    for (int i = 0; i < 81; ++i) y.muldouble(3);
    longfloat one(3);
    one.setdouble(1);
    x.add(one);
    x.add(y);
    EXPECT_EQ(valueof(x), 1);
    EXPECT_FALSE(x.inexact);
    // in 2 words 3^81 itself is cut, and the 1 falls below its last word
    longfloat p(2), q(2), o(2);
    p.setdouble(1);
    q.setdouble(-1);
    for (int i = 0; i < 81; ++i) {
        p.muldouble(3);
        q.muldouble(3);
    }
    EXPECT_TRUE(p.inexact);
    o.setdouble(1);
    p.add(o);
    p.add(q);
    EXPECT_LE(std::fabs(valueof(p)), std::ldexp(std::fabs(valueof(q)), -126));
    // an exact 0, and a sum that carries out of the top word
    longfloat a(2), b(2);
    a.setdouble(0.75);
    b.setdouble(-0.75);
    a.add(b);
    EXPECT_TRUE(a.iszero());
    EXPECT_FALSE(a.inexact);
    a.setdouble(0.75);
    b.setdouble(0.75);
    a.add(b);
    EXPECT_EQ(valueof(a), 1.5);
    // operands whose sizes differ by more than the words: the larger
    a.setdouble(1);
    b.setdouble(std::ldexp(1, -200));
    a.add(b);
    EXPECT_EQ(valueof(a), 1);
    EXPECT_TRUE(a.inexact);
}

TEST(LongFloat, ProductsByExpansions) {
    // 0.1 (1 + 2^-60) exactly: the product keeps the 2^-60 part that a
    // double loses
    longfloat x(2), t(2), y(2);
    x.setdouble(0.1);
    x.mulexp(dexpsum(1, std::ldexp(1, -60)), t);
    y.setdouble(-0.1);
    x.add(y);
    EXPECT_EQ(valueof(x), std::ldexp(0.1, -60));
    EXPECT_FALSE(x.inexact);
    // signs, and a product by a subnormal
    x.setdouble(-3);
    x.muldouble(std::ldexp(1, -1070));
    EXPECT_EQ(valueof(x), -3 * std::ldexp(1, -1070));
    x.mulexp(dexpsum(0.1, -0.1), t);
    EXPECT_TRUE(x.iszero());
}

}  // namespace
