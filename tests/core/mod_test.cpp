// MOD from the language against exact remainders (data/modref.txt, made by
// data/mkmod.py): integers from 2^53 on, where the form x - FLOOR(x/y) y
// rounds, must give the residue exactly; ordinary arguments the form's
// value to rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/symtab.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;

namespace {

double mod(double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "ZZ = MOD(%.17g, %.17g)", x, y);
    EXPECT_EQ(tavotest::run(text), "") << text;
    const int16_t s = symtabfind("ZZ");
    return s > 0 && symtab[s].type == SCALAR ? symtab[s].val.rval : NAN;
}

TEST(Mod, AgainstExactRemainders) {
    tavotest::workspace();
    const tavotest::refblocks ref("core/data/modref.txt");
    // exactly, the sign of 0 included (+0, as the form gives)
    int wrong = 0;
    for (const tavotest::refrow &r : ref["exact"]) {
        const double v = mod(r.args[0], r.args[1]);
        if (v != r.vals[0] || std::signbit(v) != std::signbit(r.vals[0])) {
            ++wrong;
            ADD_FAILURE() << "MOD(" << r.args[0] << ", " << r.args[1] << ") = " << v << " for " << r.vals[0];
        }
    }
    EXPECT_EQ(wrong, 0);
    // within the rounding of the form: one unit of x and of y
    double worst = 0;
    for (const tavotest::refrow &r : ref["ordinary"]) {
        const double x = r.args[0], y = r.args[1];
        const double err = std::fabs(mod(x, y) - r.vals[0]) / (2.220446049250313e-16 * (std::fabs(x) + std::fabs(y)));
        worst = std::max(worst, err);
    }
    std::printf("  ordinary arguments: worst error %.2g units of x and y\n", worst);
    EXPECT_LE(worst, 1.0);
}

}  // namespace
