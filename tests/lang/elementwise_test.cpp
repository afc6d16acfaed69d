// The element-wise loop of ON and POINTS: a built-in with an element kernel
// runs over blocks of a column, and must give the values and the reports that
// the same built-in gives called once per element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/memory.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

class ElementwiseTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const harray *matrixof(const char *name) {
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    EXPECT_EQ(s > 0 ? symtab[s].type : 0, MATRIX) << name;
    return s > 0 && symtab[s].type == MATRIX ? static_cast<const harray *>(symtab[s].val.ptr) : nullptr;
}

// Equal bits, or both not a number.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Every built-in with an element kernel, over a column of 700 values (three
// blocks of the loop and part of a fourth): the first and third blocks hold
// values that raise reports, overflow, divide by zero or are not numbers, the
// others only harmless ones. ON and POINTS must print and give what a user
// function calling the built-in for each element prints and gives; MATHEX 9
// makes the report budget run out inside the loop.
TEST_F(ElementwiseTest, KernelLoopMatchesOneCallPerElement) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double trouble[] = {0.0, -0.0, 1, -1, 0.5, 2, -2, 1e-300, 1e300, -1e300, 710, -710, 800, 0x1p53, 0x1p60,
                              1.5707963267948966, 90, nan, INFINITY, -INFINITY, 1e6, -0.5, 0.9999, 3};
    int kernels = 0, reported = 0;
    for (int16_t code = -1; code >= -399; --code) {
        if (!elementkernelof(code)) continue;
        tavotest::workspace();
        std::string name;
        for (int i = 0; i < SYMTABSIZE && name.empty(); ++i)
            if (symtab[i].name[0] && symtab[i].type == code) name = symtab[i].name;
        ASSERT_FALSE(name.empty()) << code;
        SCOPED_TRACE(name);
        ++kernels;
        tavotest::run("MATHEX = 9\rM = SHAPE(700, 1, 0)");
        auto *m = const_cast<harray *>(matrixof("M"));
        ASSERT_NE(m, nullptr);
        for (int64_t k = 1; k <= 700; ++k) hslots(m)[k] = 0.3 + 0.0005 * double(k);
        for (size_t t = 0; t < std::size(trouble); ++t) {
            hslots(m)[10 + t] = trouble[t];
            hslots(m)[600 + t] = trouble[(t + 5) % std::size(trouble)];
        }
        std::string fast = tavotest::run("R = " + name + " ON M");
        std::string points = tavotest::run("P = POINTS(" + name + ", M)");
        std::string slow = tavotest::run("FUNCTION G(X) = " + name + "(X)\rS = G ON M");
        reported += slow.find("Error") != std::string::npos;  // INT, for one, reports nothing
        EXPECT_EQ(fast, slow);
        EXPECT_EQ(points, slow);
        const harray *r = matrixof("R"), *p = matrixof("P"), *s = matrixof("S");
        ASSERT_TRUE(r && p && s);
        ASSERT_EQ(r->rows, 700);
        ASSERT_EQ(p->cols, 2);
        for (int64_t k = 1; k <= 700; ++k) {
            EXPECT_TRUE(same(hslots(r)[k], hslots(s)[k])) << "element " << k << ": " << hslots(r)[k];
            EXPECT_TRUE(same(hel(p, k, 2), hslots(s)[k])) << "element " << k;
        }
    }
    EXPECT_GT(kernels, 0);
    EXPECT_GT(reported, 0);
}

}  // namespace
