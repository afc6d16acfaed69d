// The element-wise loop of ON and POINTS: a built-in with an element kernel
// or a block loop runs over blocks of points, and must give the values, the
// reports and the errors that the same built-in gives called once per point.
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

// Every built-in with an element kernel or a block loop, over 700 points
// (three blocks of the loop and part of a fourth) of each number of
// coordinates its loop takes: the first and third blocks hold values that
// raise reports, warnings, overflow, divide by zero or are not numbers, the
// others only harmless ones. ON and POINTS must print and give what a user
// function calling the built-in for each point prints and gives; MATHEX 9
// makes the report budget run out inside the loop.
TEST_F(ElementwiseTest, BlockLoopsMatchOneCallPerElement) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double trouble[] = {0.0, -0.0, 1, -1, 0.5, 2, -2, 1e-300, 1e300, -1e300, 710, -710, 800, 0x1p53, 0x1p60,
                              1.5707963267948966, 90, nan, INFINITY, -INFINITY, 1e6, -0.5, 0.9999, 3, -3,
                              -2.9999999999, 171.5, 1e-9, 1e5};
    const size_t nt = std::size(trouble);
    int loops = 0, reported = 0;
    for (int16_t code = -1; code >= -399; --code) {
        const scalarrow *row = scalarrowof(code);
        if (!row || (!row->kernel && !row->block)) continue;
        tavotest::workspace();
        std::string name;
        for (int i = 0; i < SYMTABSIZE && name.empty(); ++i)
            if (symtab[i].name[0] && symtab[i].type == code) name = symtab[i].name;
        ASSERT_FALSE(name.empty()) << code;
        for (int16_t c = 1; c <= 3; ++c) {
            double probe = 0;
            if (row->block ? row->block(&probe, 0, c, row->defaults, &probe) == blockdone::none : c > 1) continue;
            SCOPED_TRACE(name + " of " + std::to_string(c));
            ++loops;
            tavotest::workspace();
            tavotest::run("MATHEX = 9\rM = SHAPE(700, " + std::to_string(c) + ", 0)");
            auto *m = const_cast<harray *>(matrixof("M"));
            ASSERT_NE(m, nullptr);
            for (int64_t k = 1; k <= 700 * c; ++k) hslots(m)[k] = 0.3 + 0.0005 * double((k - 1) / c + 1) + 0.1 * ((k - 1) % c);
            // the trouble values in every coordinate, each in turn
            for (size_t t = 0; t < nt * size_t(c); ++t) {
                hslots(m)[10 * c + t + 1] = trouble[t % nt];
                hslots(m)[600 * c + t + 1] = trouble[(t + 5) % nt];
            }
            std::string args = "X";
            for (int j = 2; j <= c; ++j) args += ", X" + std::to_string(j);
            std::string fast = tavotest::run("R = " + name + " ON M");
            std::string points = tavotest::run("P = POINTS(" + name + ", M)");
            // POINTS repeats the points in its result, where the infinite and
            // NaN ones among them are repaired and reported under its name
            for (const char *kind : {"Overflow", "Zero Divide by Zero"}) {
                const std::string line = std::string("\nFloating Point Error: ") + kind + " in POINTS\n";
                if (const size_t at = points.find(line); at != std::string::npos) points.erase(at, line.size());
            }
            std::string slow = tavotest::run("FUNCTION G(" + args + ") = " + name + "(" + args + ")\rS = G ON M");
            reported += slow.find("rror") != std::string::npos;  // INT, for one, reports nothing
            EXPECT_EQ(fast, slow);
            EXPECT_EQ(points, slow);
            if (slow.find("##") != std::string::npos) continue;  // the language refuses c arguments
            const harray *r = matrixof("R"), *p = matrixof("P"), *sl = matrixof("S");
            ASSERT_TRUE(r && p && sl);
            ASSERT_EQ(r->rows, 700);
            ASSERT_EQ(p->cols, c + 1);
            for (int64_t k = 1; k <= 700; ++k) {
                EXPECT_TRUE(same(hslots(r)[k], hslots(sl)[k])) << "element " << k << ": " << hslots(r)[k];
                EXPECT_TRUE(same(hel(p, k, c + 1), hslots(sl)[k])) << "element " << k;
            }
        }
    }
    EXPECT_GT(loops, 0);
    EXPECT_GT(reported, 0);
}

// A worker's error inside a block (IBETA's fraction that settles in no
// number of rounds) comes as it does one call at a time: after the reports of
// the points before it in the block, and the statement is abandoned.
TEST_F(ElementwiseTest, ErrorInsideABlockComesInItsTurn) {
    const char *setup = "M = SHAPE(300, 3, 0) + 0.5\rM(5, 1) = 2\rM(7, 2) = -1\r"
                        "M(9, 1) = 0.999999\rM(9, 2) = 1E10\rM(9, 3) = 1000\r";
    std::string fast = tavotest::run(std::string(setup) + "R = IBETA ON M");
    tavotest::workspace();
    std::string slow =
        tavotest::run(std::string(setup) + "FUNCTION G(X, A, B) = IBETA(X, A, B)\rR = G ON M");
    EXPECT_NE(slow.find("IBETA: a or b too big"), std::string::npos) << slow;
    EXPECT_NE(slow.find("argument out of range"), std::string::npos) << slow;
    EXPECT_EQ(fast, slow);
}

}  // namespace
