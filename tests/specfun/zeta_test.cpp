// The zeta family: the stored and integer values of ZETA and its pole, the
// values that a fixed-length sum got wrong near and below 1, the joins of
// the Debye integral's forms and its reflection, the dilogarithm's
// inversion, Clausen's integral about pi/2, and every refusal.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/sfcommon.h"
#include "specfun/zeta.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectnear;
using tavotest::rangewarning;

namespace {

constexpr double PI = 3.141592653589793;

class Zeta : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(Zeta, ValuesAndPoles) {
    // references: mpmath, 30 digits
    expectnear({
        {"stored zeta(2)", [] { return rzeta(2); }, 1.6449340668, 0, ""},
        {"stored zeta(12)", [] { return rzeta(12); }, 1.000246086553, 0, ""},
        {"zeta(13) summed", [] { return rzeta(13); }, 1.00012271334757848914675183653, 1e-15, ""},
        {"zeta(0)", [] { return rzeta(0); }, -0.5, 0, ""},
        {"zeta(-1) = -B2/2", [] { return rzeta(-1); }, -1.0 / 12, 1e-15, ""},
        {"zeta(-2)", [] { return rzeta(-2); }, 0, 0, ""},
        {"zeta(-7)", [] { return rzeta(-7); }, 1.0 / 240, 1e-15, ""},
        {"pole", [] { return rzeta(1); }, MAXPOS, 0, rangewarning("ZETA")},
        // a 999-term sum gave 8.53, 2.578 and -0.818 here
        {"zeta(1.01)", [] { return rzeta(1.01); }, 100.577943338496783671, 1e-14, ""},
        {"zeta(1.5)", [] { return rzeta(1.5); }, 2.61237534868548834335, 1e-14, ""},
        {"zeta(0.1)", [] { return rzeta(0.1); }, -0.603037519856241721658, 1e-14, ""},
        // (at the double nearest 1 - 1e-8)
        {"zeta(1 - 1e-8)", [] { return rzeta(1 - 1e-8); }, -99999998.920308410819, 1e-14, ""},
        {"eta(1)", [] { return eta(1); }, 0.693147180559945309417, 0, ""},
        {"betacat(1)", [] { return betacat(1); }, PI / 4, 0, ""},
        {"betacat(2)", [] { return betacat(2); }, 0.915965594177219, 0, ""},
        {"betacat(3)", [] { return betacat(3); }, 0.968946146259369380484, 2e-16, ""},
        {"betacat order rounded", [] { return betacat(4.3); }, betacat(4), 0, ""},
        {"eta(2.5)", [] { return eta(2.5); }, 0, 0, rangewarning("ETA")},
        {"eta(0)", [] { return eta(0); }, 0, 0, rangewarning("ETA")},
        {"lambda(1)", [] { return lambda(1); }, 0, 0, rangewarning("LAMBDA")},
        {"lambda(2.5)", [] { return lambda(2.5); }, 0, 0, rangewarning("LAMBDA")},
        {"betacat(0.4)", [] { return betacat(0.4); }, 0, 0, rangewarning("BETACAT")},
    });
}

TEST_F(Zeta, DebyeDilogClausen) {
    expectnear({
        {"debye(0, n)", [] { return debye(0, 3); }, 0, 0, ""},
        // D(-x) = (-1)^n (x^(n+1)/(n+1) + D(x))
        {"debye(-1, 3)", [] { return debye(-1, 3); }, -0.474805188025938226700, 1e-14, ""},
        {"debye(-3, 2)", [] { return debye(-3, 2); }, 10.5417628227353858252, 1e-14, ""},
        {"order 0", [] { return debye(1, 0); }, 0, 0, rangewarning("DEBYE")},
        {"order 2.5", [] { return debye(1, 2.5); }, 0, 0, rangewarning("DEBYE")},
        {"dilog(1)", [] { return dilog(1); }, 0, 0, ""},
        {"dilog(0)", [] { return dilog(0); }, PI * PI / 6, 2e-16, ""},
        {"dilog(-1)", [] { return dilog(-1); }, 0, 0, "Warning: DILOG\n"},
        {"clausen(0)", [] { return clausen(0); }, 0, 0, ""},
        {"clausen(pi/3), its largest value", [] { return clausen(PI / 3); }, 1.01494160640965362502, 1e-7, ""},
        {"clausen(3.2)", [] { return clausen(3.2); }, 0, 0, rangewarning("CLAUSEN")},
        {"clausen(-0.1)", [] { return clausen(-0.1); }, 0, 0, rangewarning("CLAUSEN")},
    });
    EXPECT_NEAR(clausen(PI), 0, 1e-15);
    // the forms of the Debye integral meet: the series and the tail at 2,
    // the tail and the lower sum at x = n for orders above 8
    for (auto [x, n] : {std::pair{2.0, 3}, {2.0, 12}, {12.0, 12}, {30.0, 30}}) {
        SCOPED_TRACE(testing::Message() << "x = " << x << ", n = " << n);
        double lo = debye(std::nextafter(x, 0), n), hi = debye(x, n);
        EXPECT_NEAR(lo, hi, 1e-12 * hi);
    }
    // Clausen's integral across pi/2, where the series about 0 gives way to
    // the one about pi
    EXPECT_NEAR(clausen(std::nextafter(PI / 2, 0)), clausen(PI / 2 + 1e-15), 2e-7);
    // Li2(1 - x) for x > 1 by the inversion of Li2 about 1
    for (double x : {1.5, 4.0, 1e6}) {
        double l = std::log(x);
        EXPECT_NEAR(dilog(x), -l * l / 2 - dilog(1 / x), 1e-14 * std::max(1.0, std::fabs(dilog(x)))) << x;
    }
}

// Orders beyond the 16 bits they were counted in, and BETACAT past 1024,
// where (k + 1/2)^-n overflowed and 2^-n underflowed: BETACAT(1025) gave
// 0.5, BETACAT(1100) 0, DEBYE(1, 40000) warned and gave 0. References:
// mpmath, 30 digits.
TEST_F(Zeta, LargeOrders) {
    const char *expover = "matherr: overflow error in exp\n";
    expectnear({
        {"betacat(1025)", [] { return betacat(1025); }, 1, 0, ""},
        {"betacat(1100)", [] { return betacat(1100); }, 1, 0, ""},
        {"betacat(35)", [] { return betacat(35); }, 1, 0, ""},
        {"debye(1, 32767)", [] { return debye(1, 32767); }, 1.77613770933751612877e-5, 1e-14, ""},
        {"debye(1, 40000)", [] { return debye(1, 40000); }, 1.45496293543541311939e-5, 1e-14, ""},
        {"debye(-1, 40000)", [] { return debye(-1, 40000); }, 3.95490043699787405787e-5, 1e-14, ""},
        // x^n beyond the doubles, the value not
        {"debye(1.9, 1110)", [] { return debye(1.9, 1110); }, 7.8634205597728341795e305, 1e-13, ""},
        {"debye(2.5, 20), the lower sum", [] { return debye(2.5, 20); }, 1106047.00546805716792, 1e-14, ""},
        {"debye(3, 40000)", [] { return debye(3, 40000); }, MAXPOS, 0,
         std::string(expover) + "         arg = 4.393204e+04\n         return value: 1.797693e+308\n"},
        {"debye(50000, 40000), beyond 40000!/2", [] { return debye(50000, 40000); }, MAXPOS, 0,
         "\nFloating Point Error: Overflow\n"},
        {"debye(0.5, 40000)", [] { return debye(0.5, 40000); }, 0, 0,
         "matherr: underflow error in exp\n         arg = -2.773674e+04\n         return value: 0.000000e+00\n"},
        {"order 1E300", [] { return debye(1, 1e300); }, 5.8197670686932642439e-301, 1e-13, ""},
    });
}

}  // namespace
