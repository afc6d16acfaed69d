// CATTRAN and MAKECTAB refusals of data outside their model, the memory
// discipline of both, and MEANC.
#include <gtest/gtest.h>

#include <cmath>

#include "core/memory.h"
#include "core/operand.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "stats/colstat/catcode.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Checks how two categorical coding routines refuse bad data and clean up when memory runs out,
// and how a mean's interval depends on its confidence level. The refusals run as statements of the
// language and are compared by message. The allocation cases call the registered wrappers
// directly, so their operands must first be put in the symbol table by a run. The interval cases
// call the C++ function on an array built in place.
class CatCode : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(CatCode, DataOutsideTheModelIsRefusedWithTheLabel) {
    const char *setup = "D = LIST(5, 6) &' LIST(0, 2) &' LIST(1, 1)\nR = LIST(1, 0, 1, 0) &' LIST(2, 1, 1, 1)\n";
    auto c = [&](const char *stmt) { return std::string(setup) + stmt; };
    // The array keeps the strings alive for the c_str() pointers below. The coding list has one
    // entry per column: in LIST(1, 2, 0) the 2 allows levels 0 to 1, so the 2 in row 2 of D is
    // refused. In the fourth case 0.5 and -0.5 must pass, since the message names row 4.
    std::string s[] = {
        c("X = CATTRAN(D, LIST(1, 3))"),
        c("X = CATTRAN(D, LIST(1, 2, 0))"),  // level 2 of a two-level column
        c("X = CATTRAN(D, LIST(1, -3, 0))"),
        c("X = CATTRAN(LIST(0, 0.5, -0.5, -1), LIST(2))"),
        c("X = MAKECTAB(R, LIST(1, 2, -2))"),
        c("X = MAKECTAB(R, LIST(1, 2))"),
        c("X = MAKECTAB(R, LIST(1, -1))"),
        c("X = MAKECTAB(LIST(1, 2) &' LIST(1.5, 1), LIST(1, -2))"),
    };
    tavotest::expectmessages({
        {"cattran size", s[0].c_str(), "CATTRAN: argument out of range"},
        {"cattran level", s[1].c_str(), "CATTRAN: level 2 in row 2 of column 2 is outside 0 to 1"},
        {"cattran negative", s[2].c_str(), "CATTRAN: coding value of column 2 is negative"},
        {"cattran negative level", s[3].c_str(), "CATTRAN: level -1 in row 4 of column 1 is outside 0 to 1"},
        {"makectab size", s[4].c_str(), "Incorrect row/col shape of an argument of MAKECTAB"},
        {"makectab response coding", s[5].c_str(), "MAKECTAB: the last coding value must be minus the number of response levels"},
        {"makectab level", s[6].c_str(), "MAKECTAB: response 2 in row 1 is not a whole number from 1 to 1"},
        {"makectab fraction", s[7].c_str(), "MAKECTAB: response 1.5 in row 1 is not a whole number from 1 to 2"},
    });
}

TEST_F(CatCode, AllocationFailuresLeaveNothingBehind) {
    // The data must be valid, so that only an allocation can fail: column 2 holds levels 0 to 2
    // for the coding 3, and column 3 responses 1 to 2 for the final -2.
    tavotest::run("D = LIST(5, 6, 7) &' LIST(0, 2, 1) &' LIST(1, 2, 2)\nS = LIST(1, 3, -2)\nK = LIST(1, 3, 0)\n");
    tavotest::expectallocationfailures([] {
        // Operands are symbol indices starting at a[1]; a[0] is unused.
        const int16_t a[9] = {0, symtabfind("D"), symtabfind("S")};
        return matrixwrapperof(-765)(a, -765, 2);
    });
    tavotest::expectallocationfailures([] {
        const int16_t a[9] = {0, symtabfind("D"), symtabfind("K")};
        return matrixwrapperof(-770)(a, -770, 2);
    });
}

TEST_F(CatCode, MeanWithItsTInterval) {
    // Slots count from 1. At confidence 0 the interval shrinks to the mean, so all three slots are
    // 2.
    harrayptr d = newharray(3, 1);
    for (int i = 1; i <= 3; ++i) hslots(d.get())[i] = i;
    harrayptr r(_meanc(d.get(), 0));
    EXPECT_EQ(hslots(r.get())[1], 2.0);
    EXPECT_EQ(hslots(r.get())[2], 2.0);
    EXPECT_EQ(hslots(r.get())[3], 2.0);
    r.reset(_meanc(d.get(), 0.95));
    // s = 1, t(0.975, 2) = 4.302652729911275 (R: qt(0.975, 2))
    EXPECT_NEAR(hslots(r.get())[3] - 2, 4.302652729911275 / std::sqrt(3.0), 1e-9);
    r.reset(_meanc(d.get(), 1));
    EXPECT_EQ(hslots(r.get())[3], 2 + MAXPOSV);
    // One value leaves no degrees of freedom for the spread, so an interval is refused.
    harrayptr one = newharray(1, 1);
    EXPECT_NE(tavotest::abandons([&] { harrayptr x(_meanc(one.get(), 0.5)); }).find("MEANC"), std::string::npos);
    EXPECT_NE(tavotest::abandons([&] { harrayptr x(_meanc(d.get(), 1.5)); }).find("MEANC: argument out of range"),
              std::string::npos);
}

}  // namespace
