// Accuracy of the special functions against the mpmath tables of
// data/sfref.txt (30 digits; made by data/mkrefs.py). Each check states its
// tolerance as rtol |ref| + atol and prints the worst case it met; the figures
// are those quoted in the routines' headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "refblocks.h"
#include "core/mathfns.h"
#include "specfun//chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/chebfns.h"
#include "specfun/incomplete.h"
#include "specfun/invhyp.h"
#include "specfun/siciei.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;

const refblocks &refs() {
    static const refblocks r("specfun/data/sfref.txt");
    return r;
}

class AccuracyTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Compares f over a block of sfref.txt.
void against(const char *block, const tavotest::rowfn &f, double rtol, double atol,
             const tavotest::rowkeep &keep = nullptr) {
    tavotest::against(refs()[block], block, f, rtol, atol, keep);
}

// Rows away from the poles of gamma (where the rounding of x + n decides).
bool offpole(const std::vector<double> &a) { return !(a[0] < 0 && std::fabs(a[0] - std::round(a[0])) < 1e-6); }
bool atleast30(const std::vector<double> &a) { return a[0] >= 30; }

TEST_F(AccuracyTest, LogGammaLimitedByTheFourTermSeries) {
    // below 7 the series at the shifted argument leaves 2.0e-11 absolute
    against("loggamma", [](auto &a) { return loggamma(a[0]); }, 2 * EPS, 2.1e-11);
    against("loggamma", [](auto &a) { return loggamma(a[0]); }, EPS, 0, atleast30);
}

TEST_F(AccuracyTest, DigammaToItsSinglePrecisionTolerance) {
    against("digamma", [](auto &a) { return digamma(a[0]); }, 1e-8, 3.2e-8);
    against("digamma", [](auto &a) { return digamma(a[0]); }, 6.1e-10, 0,
            [](const std::vector<double> &a) { return a[0] >= 4096; });
}

TEST_F(AccuracyTest, TrigammaAndTetragamma) {
    // limited by the asymptotic series at 2 to 3
    against("trigamma", [](auto &a) { return pgamma(a[0], 1); }, 3.4e-5, 0);
    against("tetragamma", [](auto &a) { return pgamma(a[0], 2); }, 2.4e-4, 0);
    against("trigamma", [](auto &a) { return pgamma(a[0], 1); }, 5.7e-12, 0,
            [](const std::vector<double> &a) { return (a[0] > 1 && a[0] <= 1.5) || a[0] >= 10; });
}

TEST_F(AccuracyTest, Gamma) {
    against("gamma_small", [](auto &a) { return gammaTAVO(a[0]); }, 23 * EPS, 0,
            [](const std::vector<double> &a) { return offpole(a) && std::fabs(a[0]) <= 10; });
    // the correction series cut at 1e-8: 9.8e-9/|x|
    against("gamma_large", [](auto &a) { return gammaTAVO(a[0]); }, 9.8e-10, 0, offpole);
}

TEST_F(AccuracyTest, ExponentialAndLogarithmicIntegrals) {
    against("e1", [](auto &a) { return expintn(a[0], 1); }, 4 * EPS, 1.2e-16);
    against("expintn", [](auto &a) { return expintn(a[0], a[1]); }, 15 * EPS, 0);
    against("logint", [](auto &a) { return logint(a[0]); }, 5 * EPS, 2.3e-16);
}

TEST_F(AccuracyTest, IncompleteAndCompleteBeta) {
    against("ibeta", [](auto &a) { return ibeta(a[0], a[1], a[2]); }, 1.7e-10, 0);
    against("beta", [](auto &a) { return beta(a[0], a[1]); }, 3e-11, 0);
}

// The continued fraction of I_x(a, b) as the routine it comes from has it,
// with its 100 rounds; false where it does not settle in them. mended tells
// where the routine forms the value as 1 - J with J above 1/2, which the
// routine now takes from an exact prefactor and the fraction's sharp stop.
bool literalbeta(double x, double a, double b, double &v, bool &mended) {
    double bt = expck(loggamma(a + b) - loggamma(a) - loggamma(b) + a * logTAVO(x) + b * logTAVO(1 - x));
    const bool inx = x < (a + 1) / (a + b + 2);
    if (!inx) std::swap(a, b);
    const double y = inx ? x : 1 - x;
    double am = 1, bm = 1, az = 1, qab = a + b, qap = a + 1, qam = a - 1, bz = 1 - qab * y / qap;
    for (int m = 1; m <= 100; ++m) {
        double em = m, tem = em + em;
        double d = em * (b - m) * y / ((qam + tem) * (a + tem));
        double ap = az + d * am, bp = bz + d * bm;
        d = -(a + em) * (qab + em) * y / ((a + tem) * (qap + tem));
        double app = ap + d * az, bpp = bp + d * bz, aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1;
        if (std::fabs(az - aold) < 1e-12 * std::fabs(az)) {
            v = inx ? bt * az / a : 1 - bt * az / a;
            mended = !inx && bt * az / a > 0.5;
            return true;
        }
    }
    return false;
}

TEST_F(AccuracyTest, IncompleteBetaOfLargeShapes) {
    // Where the continued fraction settles in its 100 rounds the value is
    // its own, bit for bit, up to a + b = 1e5; beyond, its prefactor is formed
    // without the cancellation of its logarithms (which cost up to 3e-5 at
    // a = b = 1e10): within 3.9e-9 (a = 1e8, b = 0.5) and 6.5e-10 for
    // a, b >= 1e4 (a = 1e10, b = 1e4), where with a far above b and x close
    // to 1 the fraction settles slowly. Elsewhere (x within a few
    // standard deviations of the mean) the statement used to be abandoned:
    // now more rounds to a sharp stop, or Temme's expansion, give 2.2e-8 at
    // worst (the expansion at a = 1e10, b = 1e4, ten deviations out), 3.1e-9
    // at a = 1e8, b = 0.5, where the fraction takes 2100 rounds, and 9e-11 for
    // a, b >= 1e5.
    // The historical value 1 - J with J above 1/2 kept the absolute error of
    // J (1.6e-10), relative to a value below 1/2: IBETA(0.9681418948000019,
    // 22.03411129995854, 0.011096320724009083) was 4.7e-9 off; an exact
    // prefactor and the fraction's sharp stop give those within 3.9e-14.
    worstcase settledbig, settledbigboth, finished, finishedbig, complement;
    int settled = 0;
    for (const char *block : {"ibeta", "ibeta_large"}) {
        for (const tavotest::refrow &r : refs()[block]) {
            const double x = r.args[0], a = r.args[1], b = r.args[2];
            double v = 0, got = 0;
            bool mended = false;
            EXPECT_EQ(printed([&] { got = ibeta(x, a, b); }), "") << x << " " << a << " " << b;
            if (literalbeta(x, a, b, v, mended)) {
                if (mended) {
                    complement.add(r.args, got, r.vals[0], 5e-14, 0);
                } else if (a + b <= 1e5) {
                    EXPECT_EQ(got, v) << x << " " << a << " " << b;
                    ++settled;
                } else {
                    settledbig.add(r.args, got, r.vals[0], 4e-9, 0);
                    if (std::min(a, b) >= 1e4) settledbigboth.add(r.args, got, r.vals[0], 6.6e-10, 0);
                }
            } else {
                finished.add(r.args, got, r.vals[0], 2.3e-8, 0);
                if (std::min(a, b) >= 1e5) finishedbig.add(r.args, got, r.vals[0], 9.1e-11, 0);
            }
        }
    }
    EXPECT_GT(settled, 0);
    settledbig.check("ibeta, settled in 100 rounds, a + b > 1e5");
    settledbigboth.check("ibeta, settled in 100 rounds, a, b >= 1e4");
    finished.check("ibeta, finished beyond the 100 rounds");
    finishedbig.check("ibeta, finished beyond the 100 rounds, a, b >= 1e5");
    complement.check("ibeta, 1 - J with J above 1/2");
}

// The series and the continued fraction of P(a, x) as the routines they come
// from have them, with their term limits; false where those do not settle.
bool literalgamma(double a, double x, double &p) {
    double gln = loggamma(a);
    if (x < a + 1) {
        double ap = a, del = 1 / a, sum = del;
        for (int n = 1; n <= 1000; ++n) {
            ap += 1;
            del *= x / ap;
            sum += del;
            if (std::fabs(del) < std::fabs(sum) * 3e-07) {
                p = sum * expck(a * std::log(x) - x - gln);
                return true;
            }
        }
        return false;
    }
    double gold = 0, a0 = 1, a1 = x, b0 = 0, b1 = 1, fac = 1;
    for (int n = 1; n <= 100; ++n) {
        double ana = n - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        double anf = n * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 != 0) {
            fac = 1 / a1;
            double g = b1 * fac;
            if (std::fabs((g - gold) / g) < 3e-07) {
                p = 1 - expck(a * std::log(x) - x - gln) * g;
                return true;
            }
            gold = g;
        }
    }
    return false;
}

TEST_F(AccuracyTest, IncompleteGamma) {
    // Where the series and the continued fraction settle within their term
    // limits the value is theirs, bit for bit (up to a = 1e8; above, a ln x
    // exceeds 2e9 and the prefactor is formed without it). Their stop on the
    // last term leaves up to 4.5e-7 for a <= 500 and 1.6e-5 for large a with
    // x a few sqrt(a) below a. Elsewhere the continued iterations and the
    // uniform expansion give 5e-13.
    worstcase settled, finished;
    for (const char *block : {"igamma", "igamma_large"})
        for (const tavotest::refrow &r : refs()[block]) {
            double a = r.args[0], x = r.args[1], p = 0, got = igamma(a, x);
            if (literalgamma(a, x, p)) {
                if (a <= 1e8) {
                    EXPECT_EQ(got, p) << a << " " << x;
                }
                settled.add(r.args, got, r.vals[0], block[6] ? 1.7e-5 : 4.5e-7, 0);
            } else {
                finished.add(r.args, got, r.vals[0], 5e-13, 0);
            }
        }
    settled.check("igamma, settled by the series or the continued fraction");
    finished.check("igamma, finished beyond their term limits");
}

TEST_F(AccuracyTest, DerivativesOfTheIncompleteIntegrals) {
    // below a = 1 the part under 1e-16 is added in closed form (it was left
    // out: 8e-7 at a = 0.5, 2.3e-6 at JBETA(0.8010192619840413,
    // 0.42717103356876923, 0.1777723860585888))
    against("jbeta", [](auto &a) { return jbeta(a[0], a[1], a[2]); }, 2e-9, 0,
            [](const std::vector<double> &a) { return a[1] < 1; });
    against("jbeta", [](auto &a) { return jbeta(a[0], a[1], a[2]); }, 1.2e-8, 0,
            [](const std::vector<double> &a) { return a[1] >= 1; });
    against("jgamma", [](auto &a) { return jgamma(a[0], a[1]); }, 6.3e-7, 0);
    against("jgamma", [](auto &a) { return jgamma(a[0], a[1]); }, 1e-8, 0,
            [](const std::vector<double> &a) { return a[1] >= 1; });
}

// The figures that HELP gives for JBETA, JGAMMA, DAWSON and RITCHIE, on
// the fresh points of data/helpfigs_ref.txt (made by data/mkhelpfigs.py):
// the figures once quoted (JBETA 1.1e-8, JGAMMA 1e-8 for A >= 1, DAWSON and
// RITCHIE 2e-15) were exceeded off the tables they were measured on. JGAMMA
// relative to the integral of the magnitude of its integrand, which changes
// sign at t = 1; RITCHIE absolute next to its zeros.
TEST_F(AccuracyTest, HelpFigures) {
    static const refblocks fresh("specfun/data/helpfigs_ref.txt");
    worstcase jb[2], jg[2], d, r;
    for (const auto &row : fresh["jbeta_fresh"]) {
        double v = 0;
        printed([&] { v = jbeta(row.args[0], row.args[1], row.args[2]); });
        jb[row.args[1] >= 1].add(row.args, v, row.vals[0], row.args[1] >= 1 ? 1e-6 : 1e-8, 0);
    }
    for (const auto &row : fresh["jgamma_fresh"]) {
        double v = 0;
        printed([&] { v = jgamma(row.args[0], row.args[1]); });
        jg[row.args[1] >= 1].add(row.args, v / row.vals[1], row.vals[0] / row.vals[1], 0, row.args[1] >= 1 ? 4e-8 : 1e-6);
    }
    for (const auto &row : fresh["dawson_fresh"]) {
        d.add(row.args, dawson(row.args[0]), row.vals[0], 2.5e-15, 0);
        r.add(row.args, ritchie(row.args[0]), row.vals[1], 2.6e-15, 2e-16);
    }
    jb[0].check("JBETA, A < 1");
    jb[1].check("JBETA, A >= 1");
    jg[0].check("JGAMMA, A < 1");
    jg[1].check("JGAMMA, A >= 1");
    d.check("DAWSON");
    r.check("RITCHIE");
}

TEST_F(AccuracyTest, InverseHyperbolicAndGudermannian) {
    against("asinh", [](auto &a) { return asinhTAVO(a[0]); }, EPS, 0);
    against("acosh", [](auto &a) { return acoshTAVO(a[0]); }, EPS, 0);
    against("atanh", [](auto &a) { return atanhTAVO(a[0]); }, EPS, 0);
    against("acoth", [](auto &a) { return actnh(a[0]); }, EPS, 0);
    against("asech", [](auto &a) { return asech(a[0]); }, EPS, 0);
    against("acsch", [](auto &a) { return acsch(a[0]); }, EPS, 0);
    against("guder", [](auto &a) { return guder(a[0]); }, EPS, 0);
    // the tangent near pi/2 magnifies the rounding of x/2 + pi/4
    against("aguder", [](auto &a) { return aguder(a[0]); }, 3.1 * EPS, 0);
}

TEST_F(AccuracyTest, SineCosineAndExponentialIntegrals) {
    // the continued fraction just above 2 leaves 1.8e-15
    against("si", [](auto &a) { return sicieif(a[0], -61); }, 5 * EPS, 0);
    against("ci", [](auto &a) { return sicieif(a[0], -62); }, 2 * EPS, 1.5e-15);
    against("ei", [](auto &a) { return sicieif(a[0], -71); }, 5 * EPS, 1.2e-16);
    against("shi", [](auto &a) { return sicieif(a[0], -293); }, 5 * EPS, 0);
    against("chi", [](auto &a) { return sicieif(a[0], -294); }, 5 * EPS, 1.2e-16);
}

TEST_F(AccuracyTest, ErrorFunctions) {
    // the series below 1/2 and 1 - erfc above keep the relative error within
    // two units of MACHEPS, down to the tiniest arguments
    against("erf", [](auto &a) { return erfTAVO(a[0]); }, 2.1 * EPS, 0);
    // the rational below 0.47 is good to 6.6e-15 in erf(x)/x; above, the
    // rounding of x^2 inside e^(-x^2) costs about x^2 units
    against("erfc", [](auto &a) { return erfcTAVO(a[0]); }, 22 * EPS, 0,
            [](const std::vector<double> &a) { return a[0] <= 4; });
    against("erfc", [](auto &a) { return erfcTAVO(a[0]); }, 2 * EPS, 0,
            [](const std::vector<double> &a) { return a[0] >= 0.47 && a[0] <= 1; });
    against("erfc", [](auto &a) { return erfcTAVO(a[0]); }, 5.5e-14, 0);
    against("erfinv", [](auto &a) { return erfi(a[0], -269); }, 7.5 * EPS, 0);
    against("erfcinv", [](auto &a) { return erfi(a[0], -265); }, 6 * EPS, 0);
}

TEST_F(AccuracyTest, FresnelIntegrals) {
    // the asymptotic series from 6 on leaves up to 3.6e-15
    against("fresnelc", [](auto &a) { return fresnelsc(a[0], -264); }, EPS, 3.6e-15);
    against("fresnels", [](auto &a) { return fresnelsc(a[0], -263); }, EPS, 3.6e-15);
}

}  // namespace
