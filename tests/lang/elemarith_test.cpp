// Element-wise + - * / over whole matrices and the filling of ranges: the
// block loops must give the values, the reports and their order that the
// same operation gives one element at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/stacks.h"
#include "core/temps.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/vecmath.h"
#include "lang/binops.h"
#include "lang/elemarithlanes.h"
#include "testenv.h"

using namespace tavo;

namespace {

class ElemArithTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

harray *matrixof(const char *name) {
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    EXPECT_EQ(s > 0 ? symtab[s].type : 0, MATRIX) << name;
    return s > 0 && symtab[s].type == MATRIX ? static_cast<harray *>(symtab[s].val.ptr) : nullptr;
}

// Equal bits, or both not a number.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

const double nan = std::numeric_limits<double>::quiet_NaN();
// Values that overflow, divide by zero, are zero of either sign, are not
// numbers or are infinite, in some pairing or other.
const double trouble[] = {0.0, -0.0, 1, -1, 0.5, 1e300, -1e300, 1e-300, -1e-310, 0x1p1023, nan, INFINITY, -INFINITY,
                          3, -7.25, 1e-20, 2, 0.1};
constexpr int N = 1303;  // two blocks of the loop and part of a third, not whole lanes

// A and B of N by 1: harmless values, with the trouble values in the first
// and the third block in two different orders, so that each meets each; the
// infinities and not-a-numbers only when nonfinite is set.
void fillpair(bool nonfinite) {
    tavotest::run("A = SHAPE(" + std::to_string(N) + ", 1, 0)\rB = A\rP = SHAPE(" + std::to_string(N) + ", 2, 0)");
    harray *a = matrixof("A"), *b = matrixof("B"), *p = matrixof("P");
    ASSERT_TRUE(a && b && p);
    const size_t nt = std::size(trouble);
    for (int k = 1; k <= N; ++k) {
        hslots(a)[k] = 0.25 + 0.001 * k;
        hslots(b)[k] = 1.5 - 0.0007 * k;
    }
    for (size_t t = 0; t < nt * nt; ++t) {
        if (!nonfinite && (!std::isfinite(trouble[t / nt]) || !std::isfinite(trouble[t % nt]) ||
                           !std::isfinite(trouble[(t + 3) % nt]) || !std::isfinite(trouble[(t / 2) % nt])))
            continue;
        hslots(a)[20 + t] = trouble[t / nt];
        hslots(b)[20 + t] = trouble[t % nt];
        hslots(a)[1100 + t % 150] = trouble[(t + 3) % nt];
        hslots(b)[1100 + t % 150] = trouble[(t / 2) % nt];
    }
    // overflow and zero by zero in the last lanes, which make no whole pair
    hslots(a)[N - 1] = hslots(b)[N - 1] = 1e300;
    hslots(a)[N] = hslots(b)[N] = 0;
    for (int k = 1; k <= N; ++k) {
        hel(p, k, 1) = hslots(a)[k];
        hel(p, k, 2) = hslots(b)[k];
    }
}

void expectsamevalues(const char *fast, const char *slow) {
    const harray *r = matrixof(fast), *s = matrixof(slow);
    ASSERT_TRUE(r && s);
    ASSERT_EQ(hcount(r), hcount(s));
    for (int64_t k = 1; k <= hcount(r); ++k)
        EXPECT_TRUE(same(hslots(r)[k], hslots(s)[k])) << "element " << k << ": " << hslots(r)[k] << " " << hslots(s)[k];
}

// Each operator between two matrices and between a matrix and a scalar on
// either side, with temporaries that take the result in place on either side,
// against a user function applied element by element (the scalar operation).
// MATHEX 40 makes the report budget run out inside the third block. A
// temporary operand is made without reports: the whole matrix is computed
// before the next operation, not one element through both.
TEST_F(ElemArithTest, BlocksMatchOneOperationPerElement) {
    struct form {
        const char *id, *fast, *slow;
        bool product = false;  // the plain * of two matrices is the matrix product
        bool temporary = false;
    };
    const form forms[] = {
        {"matrices", "A OP B", "G(X, Y) = X OP Y", true},
        {"left temporary", "(A *' 1) OP B", "G(X, Y) = (X * 1) OP Y", true, true},
        {"right temporary", "A OP (B /' 1)", "G(X, Y) = X OP (Y / 1)", true, true},
        {"scalar right", "A OP S", "G(X, Y) = X OP S"},
        {"scalar left", "S OP B", "G(X, Y) = S OP Y"},
        {"scalar right of a temporary", "(A - 0) OP S", "G(X, Y) = (X - 0) OP S", false, true},
        {"scalar left of a temporary", "S OP (0 + B)", "G(X, Y) = S OP (0 + Y)", false, true},
        {"1-by-1 matrix left", "V OP B", "G(X, Y) = S OP Y", true},
    };
    const char *ops[] = {"+", "-", "*", "/", "*'", "/'"};
    const double scalars[] = {0.0, -0.0, 1e300, 2, nan};
    int reported = 0;
    for (const form &f : forms)
        for (const char *op : ops)
            for (const double &sv : scalars) {
                if (f.product && std::string(op) == "*") continue;
                std::string fast = f.fast, slow = f.slow;
                fast.replace(fast.find("OP"), 2, op);
                slow.replace(slow.find("OP"), 2, op, 1);  // a definition takes no quoted operator
                if (std::strpbrk(f.fast, "SV") == nullptr && &sv != scalars)
                    continue;  // no scalar in it: once is enough
                SCOPED_TRACE(std::string(f.id) + ": " + fast + " with S = " + std::to_string(sv));
                tavotest::workspace();
                fillpair(!f.temporary);
                tavotest::run("MATHEX = 40\rS = 1\rV = SHAPE(1, 1, 0)");
                symtab[symtabfind("S")].val.rval = sv;
                hslots(matrixof("V"))[1] = sv;
                std::string got = tavotest::run("R = " + fast);
                std::string want = tavotest::run("FUNCTION " + slow + "\rQ = G ON P");
                reported += want.find("Floating Point Error") != std::string::npos;
                EXPECT_EQ(got, want);
                expectsamevalues("R", "Q");
            }
    EXPECT_GT(reported, 0);
}

// Each instruction set's block that the processor runs gives the scalar
// operation's bits in every lane and in the last lanes that make no whole
// vector, and says whether every result is finite, for every length up to
// several vectors.
TEST(ElemArithLanes, EveryFormGivesTheScalarBits) {
    struct formcase {
        const char *id;
        arithblockfn f;
        bool runs;
    };
    const formcase forms[] = {{"two lanes", arithblocknarrow, true},
                              {"four lanes", arithblockwide, tavo::cpu().avx2},
                              {"eight lanes", arithblock512, tavo::cpu().avx512f}};
    const size_t nt = std::size(trouble);
    std::vector<double> x(nt * nt), y(nt * nt), out(nt * nt);
    for (size_t t = 0; t < nt * nt; ++t) {
        x[t] = trouble[t / nt];
        y[t] = trouble[t % nt];
    }
    const int ops[] = {TPLUS, TMINUS, TMUL, TDIV};
    const spread spreads[] = {spread::both, spread::leftvalue, spread::rightvalue};
    int checked = 0;
    for (const formcase &f : forms) {
        if (!f.runs) continue;
        for (int op : ops)
            for (spread s : spreads)
                for (size_t start = 0; start + 40 <= nt * nt; start += 7)
                    for (int64_t n = 0; n <= 40; ++n) {
                        const double xv = x[start + 3], yv = y[start + 5];
                        const bool finite = f.f(op, s, x.data() + start, xv, y.data() + start, yv, out.data(), n);
                        bool allfinite = true;
                        for (int64_t i = 0; i < n; ++i) {
                            const double a = s == spread::leftvalue ? xv : x[start + i];
                            const double b = s == spread::rightvalue ? yv : y[start + i];
                            const double r = op == TPLUS ? a + b : op == TMINUS ? a - b : op == TMUL ? a * b : a / b;
                            allfinite = allfinite && std::isfinite(r);
                            if (!same(out[size_t(i)], r)) {
                                ADD_FAILURE() << f.id << " op " << op << " at " << start + i << ": " << out[size_t(i)]
                                              << " for " << r;
                                return;
                            }
                        }
                        EXPECT_EQ(finite, allfinite) << f.id << " op " << op << " from " << start << " n " << n;
                        ++checked;
                    }
    }
    EXPECT_GT(checked, 0);
}

// Unary minus is 0 - M: a zero stays +0, as the general loop gives it.
TEST_F(ElemArithTest, NegationIsSubtractionFromZero) {
    tavotest::run("M = SHAPE(3, 2, 0)\rM(1, 2) = -1.5\rM(3, 1) = 2\rN = -M\rZ = 0 - M");
    expectsamevalues("N", "Z");
    EXPECT_FALSE(std::signbit(hslots(matrixof("N"))[1]));
}

// A temporary taken in place leaves no temporary behind, and a named matrix
// on either side is never written.
TEST_F(ElemArithTest, InPlaceResultsKeepNamedOperands) {
    tavotest::run("A = (1:1000) * 2\rB = A\rC = (A + 1) * 3 - A / 2\rD = 1 - (2 * (A + B))");
    std::vector<std::vector<double>> a = tavotest::rowsof("A"), b = tavotest::rowsof("B"), c = tavotest::rowsof("C"),
                                     d = tavotest::rowsof("D");
    ASSERT_EQ(c.size(), 1000u);
    ASSERT_EQ(d.size(), 1000u);
    for (size_t k = 0; k < 1000; ++k) {
        double x = 2.0 * double(k + 1);
        EXPECT_EQ(a[k][0], x);
        EXPECT_EQ(b[k][0], x);
        EXPECT_EQ(c[k][0], (x + 1) * 3 - x / 2);
        EXPECT_EQ(d[k][0], 1 - 2 * (x + x));
    }
    for (int t : tavotest::tempcounts) EXPECT_EQ(t, 0);
}

// Each allocation failing in turn, for a result on fresh memory and one taken
// in place: a clean error or the right matrix, nothing leaked, and the named
// operand as it was.
TEST_F(ElemArithTest, FailedAllocationsLeaveNothingBehind) {
    tavotest::run("N = (1:600) / 7");
    const std::vector<std::vector<double>> before = tavotest::rowsof("N");
    tavotest::expectallocationfailures([] {
        const int16_t n = symtabfind("N");
        barlops(TPLUS, n, putscalar(0, 0, 2));
        barlops(TDIVQ, pop(), n);
        return pop();
    });
    EXPECT_EQ(tavotest::rowsof("N"), before);
}

// Ranges: each element is the one before plus the step, also where the
// elements are computed apart (whole multiples of a power of two that stay
// exact), and the last one is the bound when it lies within 1e-9 of it.
TEST_F(ElemArithTest, RangesAddTheStepInTurn) {
    struct rangecase {
        const char *id, *range;
        double a, s;
        int64_t n;
        double last;
    };
    const rangecase cases[] = {
        {"integers", "1:100000", 1, 1, 100000, 100000},
        {"down", "5:-4", 5, -1, 10, -4},
        {"quarters", "-3.5:20:0.25", -3.5, 0.25, 95, 20},
        {"tenths", "0:10:0.1", 0, 0.1, 101, 10},
        {"sixths by count", "1:2:!7", 1, 1.0 / 6, 7, 2},
        {"negative zero", "(0*(-1)):3", -0.0, 1, 4, 3},
        {"past 2^52", "4503599627370000:4503599627370991", 4503599627370000.0, 1, 992, 4503599627370991.0},
        {"halves below 2^52", "4503599627370000:4503599627370010:0.5", 4503599627370000.0, 0.5, 21, 4503599627370010.0},
        {"single", "7:7", 7, 0, 1, 7},
    };
    for (const rangecase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::run(std::string("R = ") + c.range);
        const harray *r = matrixof("R");
        ASSERT_TRUE(r);
        ASSERT_EQ(hcount(r), c.n);
        double v = c.a;
        for (int64_t k = 1; k < c.n; ++k, v += c.s) EXPECT_TRUE(same(hslots(r)[k], v)) << "element " << k;
        EXPECT_TRUE(same(hslots(r)[c.n], c.last)) << hslots(r)[c.n];
    }
}

}  // namespace
