// Combinatorial functions: every function against exact integers, exact
// rationals and mpmath (data/combinat_ref.txt), the argument checks with
// their warnings, overflow, and the arguments that used to break them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "combellref.h"
#include "core/memory.h"
#include "specfun/combinat.h"
#include "testenv.h"

using namespace tavo;
using namespace combell;

namespace {

class CombinatTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using argv = std::vector<double>;

// Tolerances in units of eps = 2^-52; the figures measured are printed by
// checkrows and quoted in the header of combinat.cpp.
constexpr double EPS = DBL_EPSILON;

// sum over i of (n over i) |B_i| |x|^(n-i): the magnitude of the terms of
// B_n(x).
long double bernoullimagnitude(double x, double n) {
    long double s = 0, b = 1;
    for (int i = 0; i <= int(n); ++i) {
        if (i > 0) b = b * (n + 1 - i) / i;
        s += b * std::fabs(bernum(i)) * std::pow(std::fabs((long double)x), n - i);
    }
    return s;
}

TEST_F(CombinatTest, AgainstExactAndHighPrecisionValues) {
    const auto rows = readrefs("combinat_ref.txt");
    checkrows(rows, "FACT", [](const argv &a) { return factorial(a[0]); }, 20 * EPS);
    checkrows(rows, "BINCOEF", [](const argv &a) { return bincoef(a[0], a[1]); }, 1e-11);
    checkrows(rows, "STIRL1", [](const argv &a) { return stirl1(a[0], a[1]); }, 10 * EPS);
    checkrows(rows, "STIRL2", [](const argv &a) { return stirl2(a[0], a[1]); }, 10 * EPS);
    checkrows(rows, "CATNUM", [](const argv &a) { return catnum(a[0]); }, 64 * EPS);
    checkrows(rows, "BERNUM", [](const argv &a) { return bernum(a[0]); }, 128 * EPS);
    checkrows(rows, "EULNUM", [](const argv &a) { return eulnum(a[0]); }, 128 * EPS);
    // The polynomials relative to the sum of the magnitudes of their terms,
    // the scale of the rounding errors of any evaluation from the
    // coefficients (at a zero of B_25 or E_25 that scale is 1e6 to 1e13).
    checkrows(rows, "BERPOL", [](const argv &a) { return berpol(a[0], a[1]); }, 20 * EPS,
              [](const argv &a) { return bernoullimagnitude(a[0], a[1]); });
    checkrows(rows, "EULPOL", [](const argv &a) { return eulpol(a[0], a[1]); }, 20 * EPS, [](const argv &a) {
        const double m = a[1] + 1;
        return 2 / m * (bernoullimagnitude(a[0], m) + std::pow(2.0L, m) * bernoullimagnitude(a[0] / 2, m));
    });
    checkrows(rows, "PARTU", [](const argv &a) { return upart(a[0]); }, 16 * EPS);
    checkrows(rows, "PARTD", [](const argv &a) { return dpart(a[0]); }, 16 * EPS);
    checkrows(rows, "HARNUM", [](const argv &a) { return harnum(a[0]); }, 1e-11);
    // BINOMF sums directly up to n = 1020 and from the saddle-point term
    // beyond: the two methods are measured apart.
    std::vector<refrow> direct, saddle;
    for (const refrow &r : rows)
        if (r.name == "BINOMF") (r.args[1] <= 1020 ? direct : saddle).push_back(r);
    // (2.1e-11 at n = 1020, k = 1019 while BINCOEF took log-gamma there)
    checkrows(direct, "BINOMF", [](const argv &a) { return binom(a[0], a[1], a[2]); }, 2e-13, 1e-300);
    checkrows(saddle, "BINOMF", [](const argv &a) { return binom(a[0], a[1], a[2]); }, 1e-11, 1e-300);
    checkrows(rows, "COSECH", [](const argv &a) { return cosech(a[0]); }, 4 * EPS);
    checkrows(rows, "SECH", [](const argv &a) { return sech(a[0]); }, 4 * EPS);
    checkrows(rows, "COTANH", [](const argv &a) { return cotanh(a[0]); }, 4 * EPS);
}

// Values and warnings of the argument checks, and the sign, LCM and MULCOEF.
TEST_F(CombinatTest, ArgumentChecksAndSmallCases) {
    struct tcase {
        const char *id;
        std::function<double()> f;
        double want;
        const char *warn;  // the built-in named in the warning, or null
    };
    harrayptr col211 = newharray(3, 1), sq = newharray(2, 2), neg = newharray(1, 2), half = newharray(2, 1),
              empty = newharray(0, 0), big = newharray(1, 2);
    hslots(col211.get())[1] = 2, hslots(col211.get())[2] = 1, hslots(col211.get())[3] = 1;
    hslots(neg.get())[1] = 1, hslots(neg.get())[2] = -1;
    hslots(half.get())[1] = 1.5;
    hslots(big.get())[1] = 100, hslots(big.get())[2] = 100;
    const tcase cases[] = {
        {"fact-floor", [] { return factorial(3.7); }, 6, nullptr},
        {"fact-neg", [] { return factorial(-1); }, 0, "FACT"},
        {"fact-171", [] { return factorial(171); }, DBL_MAX, "FACT"},
        // floor(170.5)! = 170! is finite
        {"fact-170.5", [] { return factorial(170.5); }, factorial(170), nullptr},
        {"fact-170.99", [] { return factorial(170.99); }, factorial(170), nullptr},
        {"bincoef-realn", [] { return bincoef(2.5, 2); }, 1.875, nullptr},
        {"bincoef-halfk", [] { return bincoef(5, 2.5); }, 10, "BINCOEF"},
        {"bincoef-n<k", [] { return bincoef(3, 4); }, 0, nullptr},
        // the product formula for n < k when n is no non-negative integer
        {"bincoef-negn", [] { return bincoef(-3, 2); }, 6, nullptr},
        {"bincoef-halfn<k", [] { return bincoef(2.5, 5); }, 0.01171875, nullptr},
        {"bincoef-n<k-halfk", [] { return bincoef(3, 4.5); }, 0, nullptr},
        {"bincoef-negn-halfk", [] { return bincoef(-3, 2.5); }, 6, "BINCOEF"},
        {"bincoef-k<0", [] { return bincoef(3, -1); }, 0, nullptr},
        // k near a whole n: C(n, n - k), by the product (through log-gamma
        // it gave 4999998981856107)
        {"bincoef-k-near-n", [] { return bincoef(1e8, 1e8 - 2); }, 4999999950000000, nullptr},
        {"bincoef-1e15-k-near-n", [] { return bincoef(1e15, 1e15 - 1); }, 1e15, nullptr},
        {"mulcoef-col", [&] { return mulcoef(col211.get()); }, 12, nullptr},
        {"mulcoef-square", [&] { return mulcoef(sq.get()); }, 0, "MULCOEF"},
        {"mulcoef-negative", [&] { return mulcoef(neg.get()); }, 0, "MULCOEF"},
        {"mulcoef-fraction", [&] { return mulcoef(half.get()); }, 0, "MULCOEF"},
        {"mulcoef-empty", [&] { return mulcoef(empty.get()); }, 1, nullptr},
        // 200!/(100! 100!): the sum exceeds 170, formerly FACT's warning and 0
        {"mulcoef-sum200", [&] { return mulcoef(big.get()); }, 9.054851465610328e58, nullptr},
        {"stirl2-5-2", [] { return stirl2(5, 2); }, 15, nullptr},
        {"stirl2-0-0", [] { return stirl2(0, 0); }, 1, nullptr},
        {"stirl2-3-0", [] { return stirl2(3, 0); }, 0, nullptr},
        {"stirl2-neg", [] { return stirl2(-1, 0); }, 0, nullptr},
        {"stirl2-fraction", [] { return stirl2(4.5, 2); }, 7, "STIRL2"},
        {"stirl2-k>n", [] { return stirl2(3, 5); }, 0, nullptr},
        // unsigned throughout: the signed recurrence gave -7 here
        {"stirl1-4-2", [] { return stirl1(4, 2); }, 11, nullptr},
        {"stirl1-fraction", [] { return stirl1(5, 2.2); }, 50, "STIRL1"},
        {"stirl1-huge-n", [] { return stirl1(1e16, 5); }, 0, "STIRL1"},
        {"stirl2-huge-k1", [] { return stirl2(1e20, 1); }, 1, nullptr},
        {"catnum-5", [] { return catnum(5); }, 42, nullptr},
        {"catnum-0", [] { return catnum(0); }, 1, nullptr},
        {"catnum-1.9", [] { return catnum(1.9); }, 1, nullptr},
        {"catnum-neg", [] { return catnum(-2); }, 0, "CATNUM"},
        {"bernum-1", [] { return bernum(1); }, -0.5, nullptr},
        {"bernum-17", [] { return bernum(17); }, 0, nullptr},
        {"bernum-neg", [] { return bernum(-1); }, 0, "BERNUM"},
        // beyond 16 bits: 65538 once wrapped to 2 and gave 1/6
        {"bernum-65538", [] { return bernum(65538); }, HUGE_VAL, nullptr},
        {"bernum-65537", [] { return bernum(65537); }, 0, nullptr},
        {"eulnum-2", [] { return eulnum(2); }, 1, nullptr},
        {"eulnum-11", [] { return eulnum(11); }, 0, nullptr},
        {"eulnum-neg", [] { return eulnum(-0.5); }, 0, "EULNUM"},
        {"berpol-0", [] { return berpol(0.37, 0); }, 1, nullptr},
        {"berpol-negn", [] { return berpol(0.37, -3); }, 1, nullptr},
        {"berpol-half", [] { return berpol(0.5, 2); }, -1.0 / 12, nullptr},
        {"eulpol-0", [] { return eulpol(0.37, 0); }, 1, nullptr},
        {"eulpol-1", [] { return eulpol(0.37, 1); }, 0.37 - 0.5, nullptr},
        {"partu-13", [] { return upart(13); }, 101, nullptr},
        {"partu-0", [] { return upart(0); }, 1, nullptr},
        {"partd-0", [] { return dpart(0); }, 1, nullptr},
        {"partu-neg", [] { return upart(-1); }, 0, "PARTU"},
        {"partd-neg", [] { return dpart(-0.5); }, 0, "PARTD"},
        // far beyond the overflow of p(n): no work vectors, at once
        {"partu-1e12", [] { return upart(1e12); }, HUGE_VAL, nullptr},
        {"harnum-15", [] { return harnum(15); }, 3.3182289932289932, nullptr},
        {"harnum-25", [] { return harnum(25); }, 3.8159581777535068, nullptr},
        {"harnum-neg", [] { return harnum(-1); }, 0, "HARNUM"},
        {"gcd-12-18", [] { return gcd(12, 18); }, 6, nullptr},
        {"gcd-18-12", [] { return gcd(18, 12); }, 6, nullptr},
        {"gcd-fraction", [] { return gcd(12.5, 3); }, 0, "GCD"},
        {"gcd-zero", [] { return gcd(0, 5); }, 0, "GCD"},
        {"gcd-beyond-32-bits", [] { return gcd(3e9, 6); }, 0, "GCD"},
        {"lcm-4-6", [] { return lcm(4, 6); }, 12, nullptr},
        // LCM no longer divides by GCD's 0
        {"lcm-zero", [] { return lcm(0, 5); }, 0, "GCD"},
        {"binomf-1-3", [] { return binom(1, 3, 0.5); }, 0.5, nullptr},
        {"binomf-5-3", [] { return binom(5, 3, 0.5); }, 1, nullptr},
        {"binomf-neg-x", [] { return binom(-1, 3, 0.5); }, 0, nullptr},
        {"binomf-n-fraction", [] { return binom(1, 3.5, 0.5); }, 0, "BINOMF"},
        {"binomf-n-negative", [] { return binom(1, -3, 0.5); }, 0, "BINOMF"},
        {"binomf-p>1", [] { return binom(1, 3, 1.5); }, 0, "BINOMF"},
        {"binomf-p0", [] { return binom(0, 5000, 0); }, 1, nullptr},
        {"binomf-p1", [] { return binom(4999, 5000, 1); }, 0, nullptr},
        {"binomf-p1-all", [] { return binom(5000, 5000, 1); }, 1, nullptr},
        {"sign-0", [] { return sign(0); }, 0, nullptr},
        {"sign-neg", [] { return sign(-2.5); }, -1, nullptr},
        {"sign-pos", [] { return sign(1e-300); }, 1, nullptr},
        {"sech-0", [] { return sech(0); }, 1, nullptr},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        double got = 0;
        const std::string out = printed([&] { got = c.f(); });
        if (std::isinf(c.want)) EXPECT_TRUE(std::isinf(got)) << got;
        else EXPECT_NEAR(got, c.want, 2 * EPS * std::fabs(c.want));
        EXPECT_EQ(out, c.warn ? rangewarning(c.warn) : "");
    }
}

// The warnings follow WARNSW; the value is the same either way.
TEST_F(CombinatTest, WarningsOnlyWhileWarnswIsSet) {
    setwarnsw(0);
    double v = 1;
    EXPECT_EQ(printed([&] { v = factorial(-1); }), "");
    EXPECT_EQ(v, 0);
    EXPECT_EQ(printed([&] { v = bincoef(5, 2.5); }), "");
    EXPECT_EQ(v, 10);
}

// Results beyond MAXPOS come back infinite and the dispatch turns them into
// MAXPOS with the overflow report; 1/0 in the reciprocal functions is a
// division by zero.
TEST_F(CombinatTest, OverflowAndPolesThroughTheDispatch) {
    struct tcase {
        const char *id;
        std::function<double()> f;
        const char *report;
    };
    const tcase cases[] = {
        {"catnum-520", [] { return catnum(520); }, "\nFloating Point Error: Overflow\n"},
        {"bernum-262", [] { return bernum(262); }, "\nFloating Point Error: Overflow\n"},
        {"eulnum-188", [] { return eulnum(188); }, "\nFloating Point Error: Overflow\n"},
        {"stirl2-2000-1000", [] { return stirl2(2000, 1000); }, "\nFloating Point Error: Overflow\n"},
        {"stirl2-5000-2", [] { return stirl2(5000, 2); }, "\nFloating Point Error: Overflow\n"},
        {"stirl1-400-3", [] { return stirl1(400, 3); }, "\nFloating Point Error: Overflow\n"},
        {"partu-80000", [] { return upart(80000); }, "\nFloating Point Error: Overflow\n"},
        {"partd-160000", [] { return dpart(160000); }, "\nFloating Point Error: Overflow\n"},
        {"cosech-0", [] { return cosech(0); }, "\nFloating Point Error: Divide by Zero\n"},
        {"cotanh-0", [] { return cotanh(0); }, "\nFloating Point Error: Divide by Zero\n"},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        double got = 0;
        EXPECT_EQ(printed([&] { got = asbuiltin(c.f); }), c.report);
        EXPECT_EQ(got, DBL_MAX);
    }
    // Just below the overflow, the counts are still finite and right
    EXPECT_NEAR(catnum(519) / 1.4023904365091493e308, 1, 1e-12);
}

}  // namespace
