// The complex evaluator and the root finders as the language calls them:
// every allocation failing in turn ends the statement with the allocator's
// message and nothing leaks (checked by the sanitizer build), or the result
// is the normal one; arguments of any number of rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "complex/builtins.h"
#include "complex/cgamma.h"
#include "core/memory.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "testenv.h"

using namespace tavo;

namespace {

class EvaluatorTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    void TearDown() override { failalloc_after = 0; }
};

// A new temporary matrix of rows by cols from values row by row.
int16_t mat(int64_t rows, int64_t cols, std::initializer_list<double> v) {
    harray *m = allocharray(rows, cols);
    int64_t k = 0;
    for (double x : v) hslots(m)[++k] = x;
    return putmatrix(0, 0, m);
}

// Calls the wrapper of a code with its arguments (a[1..]).
int16_t call(int16_t code, std::initializer_list<int16_t> args) {
    int16_t a[9] = {0};
    int16_t n = 0;
    for (int16_t s : args) a[++n] = s;
    matrixwrapper w = code <= -600 ? matrixwrapperof(code) : formof(code);
    return w(a, code, n);
}

TEST_F(EvaluatorTest, EveryAllocationMayFail) {
    const struct {
        const char *id;
        std::function<int16_t()> run;
    } cases[] = {
        {"GAMMA", [] { return call(-70, {mat(2, 2, {1, 1, 0.5, 0})}); }},
        {"CPOW", [] { return call(-675, {mat(2, 2, {1, 2, 3, 4}), mat(2, 2, {2, 0, 1, 1})}); }},
        {"ZROOT", [] { return call(-678, {mat(4, 2, {0, -6, 1, 11, 2, -6, 3, 1})}); }},
        {"PROOT", [] { return call(-647, {mat(4, 1, {1, -6, 11, -6})}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::expectallocationfailures(c.run);
    }
}

// Beyond 32767 rows (the 16-bit counts of the published routines) every row
// is evaluated, and ON takes the same values.
TEST_F(EvaluatorTest, LongArguments) {
    const int64_t n = 40000;
    harray *z = allocharray(n, 2);
    for (int64_t k = 1; k <= n; ++k) {
        hel(z, k, 1) = 0.5 + double(k % 97) / 10;
        hel(z, k, 2) = double(k % 13) - 6;
    }
    const int16_t zs = putmatrix(0, 0, z);
    const harray *g = matrixof(cmath(zs, 0, 0, 0, -70));
    ASSERT_EQ(g->rows, n);
    ASSERT_EQ(g->cols, 2);
    for (int64_t k : {int64_t(1), int64_t(32768), n}) {
        const cmplx want = cgamma(cmplx(hel(z, k, 1), hel(z, k, 2)));
        EXPECT_EQ(hel(g, k, 1), want.re) << k;
        EXPECT_EQ(hel(g, k, 2), want.im) << k;
    }
}

}  // namespace
