// The inverse hyperbolic and Gudermannian functions: domain tests and their
// warnings, the mended negative and huge arguments, and the values that the
// plain formulas keep.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/invhyp.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectcalls;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

class InvHypTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(InvHypTest, DomainsAndTheirWarnings) {
    expectcalls({
        {"acosh 1", [] { return acoshTAVO(1); }, 0, ""},
        {"acosh 0.999", [] { return acoshTAVO(0.999); }, 0, rangewarning("ACOSH")},
        {"atanh 1", [] { return atanhTAVO(1); }, 0, rangewarning("ATANH")},
        {"atanh -1", [] { return atanhTAVO(-1); }, 0, rangewarning("ATANH")},
        {"acoth 1", [] { return actnh(1); }, 0, rangewarning("ACOTANH")},
        {"acoth -1", [] { return actnh(-1); }, 0, rangewarning("ACOTANH")},
        {"acoth 0.5", [] { return actnh(0.5); }, 0, rangewarning("ACOTANH")},
        {"acoth 2", [] { return actnh(2); }, 0.5 * std::log(3.0), ""},
        {"asech 1", [] { return asech(1); }, 0, ""},
        {"asech 0", [] { return asech(0); }, MAXPOS, ""},
        {"asech 1.5", [] { return asech(1.5); }, 0, rangewarning("ASECH")},
        {"asech -1.5", [] { return asech(-1.5); }, 0, rangewarning("ASECH")},
        {"acsch 0", [] { return acsch(0); }, 0, rangewarning("ACOSECH")},
    });
    EXPECT_EQ(asech(-0.5), asech(0.5));
    EXPECT_NEAR(asech(0.5), 1.3169579, 1e-7);
    EXPECT_NEAR(acsch(-1), std::log(std::sqrt(2.0) - 1), 1e-15);
}

TEST_F(InvHypTest, NegativeAndHugeArgumentsKeepTheirDigits) {
    // the sums x + sqrt(x^2 + 1) and 1/x + sqrt(1/x^2 + 1) cancelled to 0 for
    // negative x, and x^2 overflowed for huge |x|; now odd symmetry and
    // ln(2|x|), with no math error reported
    expectcalls({
        {"asinh -1e9", [] { return asinhTAVO(-1e9); }, -21.416413017506358, ""},
        {"asinh -1e300", [] { return asinhTAVO(-1e300); }, -(std::log(1e300) + std::log(2.0)), ""},
        {"asinh 1e200", [] { return asinhTAVO(1e200); }, std::log(2e200), ""},
        {"asinh max", [] { return asinhTAVO(MAXPOS); }, std::log(MAXPOS) + std::log(2.0), ""},
        {"acosh 1e200", [] { return acoshTAVO(1e200); }, std::log(2e200), ""},
        {"asech 1e-200", [] { return asech(1e-200); }, std::log(2e200), ""},
        {"asech denormal", [] { return asech(1e-310); }, std::log(2.0) - std::log(1e-310), ""},
        {"acsch -1e-9", [] { return acsch(-1e-9); }, -21.416413017506358, ""},
        {"acsch -1e-310", [] { return acsch(-1e-310); }, std::log(1e-310) - std::log(2.0), ""},
        {"acsch -2", [] { return acsch(-2); }, -0.48121182505960347, ""},
    });
}

TEST_F(InvHypTest, ArgumentsAwayFromTheZerosGiveTheFormulaBitForBit) {
    // next to the zeros the log1p forms take over (edges_test.cpp)
    for (double x : {0.5, 3.0, 1e7, 1e8, 1.5e8, 1e20, 1e150}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(asinhTAVO(x), std::log(x + std::sqrt(x * x + 1)));
        if (x >= 1.5) {
            EXPECT_EQ(acoshTAVO(x), std::log(x + std::sqrt(x * x - 1)));
            double y = 1 / x;
            EXPECT_EQ(acsch(y), std::log(1 / y + std::sqrt(1 / (y * y) + 1)));
            EXPECT_EQ(asech(y), std::log(1 / y + std::sqrt(1 / (y * y) - 1)));
        }
    }
}

TEST_F(InvHypTest, GudermannianPair) {
    // 2 atan(e^x) - pi/2 gave the low part of the stored pi/2, negated, and
    // ln tan(x/2 + pi/4) the logarithm of tan(pi/4) rounded below 1
    EXPECT_EQ(guder(0), 0);
    EXPECT_EQ(aguder(0), 0);
    EXPECT_EQ(guder(1e-24), 1e-24);
    EXPECT_EQ(aguder(-1e-20), -1e-20);
    EXPECT_NEAR(aguder(guder(1)), 1, 1e-15);
    EXPECT_NEAR(guder(40), M_PI / 2, 1e-15);
    EXPECT_NEAR(guder(-40), -M_PI / 2, 1e-15);
    for (double x : {0.3, 1.7, 5.0}) EXPECT_NEAR(guder(-x), -guder(x), 2.3e-16);
}

}  // namespace
