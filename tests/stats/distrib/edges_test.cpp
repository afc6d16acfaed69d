// The distribution functions, densities and quantiles at their edges: the
// refusals and their labels, the limits and poles, the conventions that
// differ from R and SciPy, and identities between the families.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "refblocks.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/ks.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "testenv.h"

using namespace tavo;
using tavotest::callcase;
using tavotest::expectcalls;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

constexpr double EPS = 2.220446049250313e-16;

class DistribEdges : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Each refusal prints its label's warning and gives 0.
TEST_F(DistribEdges, RefusalsWarnWithTheirLabelsAndGiveZero) {
    struct refusal {
        const char *label;
        std::function<double()> f;
    };
    const std::vector<refusal> cases = {
        {"GAUSSF", [] { return phi(1, 0, 0); }},
        {"GAUSSD", [] { return phid(1, 0, -1); }},
        {"GAUSSI", [] { return phii(1.5, 0, 1); }},
        {"HNORMF", [] { return hnormf(1, 0, 0); }},
        {"HNORD", [] { return hnormd(1, 0, 0); }},
        {"LNORMI", [] { return hnormi(0.5, 0, 0); }},  // the half-normal quantile's label
        {"LNORMF", [] { return lnormf(1, 0, -1, 0); }},
        {"LNORMI", [] { return lnormi(-0.1, 0, 1, 0); }},
        {"CHISQF", [] { return chisqf(1, -1, 0); }},
        {"CHISQF", [] { return chisqf(1, 2, -1); }},
        {"CHISQD", [] { return chisqd(1, 0, 0); }},
        {"IGAMMA", [] { return chisqf(1, 0, 0); }},  // 0 degrees of freedom: the incomplete gamma refuses
        {"STUTF", [] { return stutf(1, 0, 0); }},
        {"STUTD", [] { return stutd(1, 3, -1); }},
        {"ASTUT", [] { return astutf(1, 0, 0); }},
        {"ASTUTD", [] { return astutd(1, -2, 0); }},
        {"QFF", [] { return qff(1, 2, 3, -1); }},
        {"QFD", [] { return qfd(1, 0, 3, 0); }},
        {"GAMMAF", [] { return gammafTAVO(1, 0, 1, 0); }},
        {"GAMMAD", [] { return gammad(1, 1, 0, 0); }},
        {"BETAF", [] { return betaf(0.5, 1, 1, 0, 1, 0); }},
        {"BETAF", [] { return betaf(0.5, 1, 1, -1, 0, 1); }},  // a negative noncentrality
        {"BETA", [] { return betad(0.5, 1, 1, 0, 1, 1); }},
        {"EXPF", [] { return expfdist(1, 0, 0); }},
        {"EXPI", [] { return expi(1.5, 1, 0); }},
        {"WEIBD", [] { return weibd(1, 1, 0, 0); }},
        {"LOGISF", [] { return logisf(1, 0, -1); }},
        {"CAUCHYI", [] { return cauchyi(-0.5, 0, 1); }},
        {"GUMBELD", [] { return gumbeld(1, 0, 0); }},
        {"LAPLACEI", [] { return laplacei(2, 0, 1); }},
        {"PARETOF", [] { return paretof(2, 0, 1); }},
        {"UNIF", [] { return unif(0.5, 1, 1); }},
        {"TRII", [] { return trii(0.5, 2, 1); }},
        {"POISSF", [] { return poissf(1, -1); }},
        {"POISSI", [] { return poissi(0.5, 0); }},
        {"BINOMF", [] { return binomf(1, 2.5, 0.5); }},
        {"BINOMD", [] { return binomd(1, 3, 1.5); }},
        {"BINOMI", [] { return binomi(0.5, -1, 0.5); }},
        {"NBIND", [] { return nbind(3, 1.5, 0.5); }},
        {"NBINI", [] { return nbini(0.5, 2, -0.5); }},
        {"GEOMF", [] { return geof(1, 1.5); }},
        {"GEOMI", [] { return geoi(0.5, -0.5); }},
        {"HGEOMF", [] { return hgeof(1, 3, 5, 4, 1); }},   // more marked items than the population
        {"HGEOMD", [] { return hgeod(1, 3, 4, 5, 1); }},   // N < M in the probability's order
        {"HGEOMI", [] { return hgeoi(0.5, 3, 2, 10, -1); }},
        {"LOGSERD", [] { return logserd(0, 0.5); }},
        {"LOGSERD", [] { return logserd(2, 1); }},
        {"KSF", [] { return ksf(0.5, 2.5); }},
    };
    for (const refusal &c : cases) {
        SCOPED_TRACE(c.label);
        double r = 1;
        EXPECT_EQ(printed([&] { r = c.f(); }), rangewarning(c.label));
        EXPECT_EQ(r, 0.0);
    }
    // the negative binomial distribution refuses in words of its own
    double r = 1;
    EXPECT_EQ(printed([&] { r = nbinf(3, 1, 2); }),
              "Warning: binf(x,n,p): n must be a non-negative integer & 0<=p<=1\n");
    EXPECT_EQ(r, 0.0);
}

// Limits, poles and the values the conventions fix; none prints anything.
TEST_F(DistribEdges, LimitsPolesAndConventions) {
    expectcalls({
        {"phi-0", [] { return phi(0, 0, 1); }, 0.5, ""},
        {"phi-far", [] { return phi(10.5, 0, 1); }, 1.0, ""},
        {"phid-point", [] { return phid(3, 3, 0); }, 1.0, ""},
        {"phid-off-point", [] { return phid(3.1, 3, 0); }, 0.0, ""},
        {"phii-0", [] { return phii(0, 0, 1); }, MAXNEG, ""},
        {"phii-1", [] { return phii(1, 0, 1); }, MAXPOS, ""},
        {"phii-half", [] { return phii(0.5, 3, 4); }, 3.0, ""},
        {"phii-v0", [] { return phii(0.3, 3, 0); }, 3.0, ""},
        {"hnormd-left", [] { return hnormd(0.9, 1, 2); }, 0.0, ""},
        {"chisqf-max", [] { return chisqf(MAXPOS, 3, 0); }, 1.0, ""},
        {"chisqf-0", [] { return chisqf(0, 3, 2); }, 0.0, ""},
        {"chisqd-pole", [] { return chisqd(0, 1, 0); }, MAXPOS, ""},
        {"chisqd-2", [] { return chisqd(0, 2, 3); }, 0.5 * std::exp(-1.5), ""},
        {"chisqd-3", [] { return chisqd(0, 3, 0); }, 0.0, ""},
        {"gammad-pole", [] { return gammad(2, 0.5, 1, 2); }, MAXPOS, ""},
        {"gammad-shape1", [] { return gammad(2, 1, 4, 2); }, 0.25, ""},
        {"weibd-pole", [] { return weibd(1, 1, 0.5, 1); }, MAXPOS, ""},
        {"qfd-pole", [] { return qfd(0, 1, 5, 0); }, MAXPOS, ""},
        {"qfd-2", [] { return qfd(0, 2, 5, 2); }, std::exp(-1.0), ""},
        {"qff-huge", [] { return qff(1e300, 2, 3, 0); }, 1.0, ""},
        {"stutf-0", [] { return stutf(0, 7, 0); }, 0.5, ""},
        {"stutf-0-nc", [] { return stutf(0, 7, 1.3); }, phi(-1.3, 0, 1), ""},
        {"astut-0", [] { return astutf(0, 5, 2); }, 0.0, ""},
        {"betad-pole", [] { return betad(0, 0.5, 2, 0, 0, 1); }, MAXPOS, ""},
        {"betad-end", [] { return betad(1, 2, 2, 0, 0, 1); }, 0.0, ""},
        {"betaf-nc-ends", [] { return betaf(2, 2, 3, 1.5, 0, 2) + betaf(0, 2, 3, 1.5, 0, 2); }, 1.0, ""},
        {"unid-edge", [] { return unid(4, 2, 4); }, 0.0, ""},
        {"unid-mid", [] { return unid(3, 2, 4); }, 0.5, ""},
        {"trid-mid", [] { return trid(3, 2, 4); }, 1.0, ""},
        {"trif-mid", [] { return trif(3, 2, 4); }, 0.5, ""},
        {"gumbelf-far", [] { return gumbelf(400, 0, 1) + gumbelf(-10, 0, 1); }, 1.0, ""},
        {"gumbeld-far", [] { return gumbeld(-400, 0, 1); }, 0.0, ""},
        {"poissf-l0", [] { return poissf(2, 0); }, 1.0, ""},
        {"poissf-neg", [] { return poissf(-0.5, 2); }, 0.0, ""},
        {"poissd-00", [] { return poissd(0, 0); }, 1.0, ""},
        {"poissd-frac", [] { return poissd(2.5, 1); }, 0.0, ""},
        {"binomd-above-n", [] { return binomd(3, 2, 0.5); }, 0.0, ""},
        {"nbinf-p1", [] { return nbinf(7.5, 3, 1); }, 1.0, ""},
        {"nbinf-n0", [] { return nbinf(7, 0, 0.3); }, 0.0, ""},
        {"geof-0", [] { return geof(0, 0.3); }, 0.3, ""},
        {"geof-neg", [] { return geof(-0.5, 0.3); }, 0.0, ""},
        {"geod-frac", [] { return geod(0.7, 0.3); }, 0.3, ""},
        {"hgeof-n0", [] { return hgeof(0, 0, 4, 9, 1); }, 1.0, ""},
        {"logserd-1", [] { return logserd(1, 0.5); }, 0.5 / std::log(2.0), ""},
        {"ksmf-0", [] { return ksmf(1e-7); }, 0.0, ""},
        {"ksf-n0", [] { return ksf(0.7, 0); }, 1 - std::exp(-2 * 0.49), ""},
        {"ksf-n1", [] { return ksf(0.3, 1); }, 0.3, ""},
        {"expi-one-arg", [] { return expi(1 - std::exp(-1.0), 1, 0); }, 1.0, ""},
        {"trii-half", [] { return trii(0.5, 0, 2); }, 1.0, ""},
        {"unii", [] { return unii(0.25, 2, 6); }, 3.0, ""},
        {"laplacei-half", [] { return laplacei(0.5, 1, 2); }, 1.0, ""},
        {"cauchyi-0", [] { return cauchyi(0, 0, 1); }, MAXNEG, ""},
        {"paretoi-1", [] { return paretoi(1, 1, 1); }, MAXPOS, ""},
    });
}

// The mended faults, each by the case that showed it.
TEST_F(DistribEdges, MendedFaults) {
    // the lower tail of the normal keeps its relative accuracy (it was 20%
    // off at -8 and 0 below -10)
    EXPECT_NEAR(phi(-8, 0, 1) / 6.2209605742717841e-16, 1, 4 * EPS);
    EXPECT_NEAR(phi(-12, 0, 1) / 1.776482112077679e-33, 1, 4 * EPS);
    EXPECT_NEAR(phi(0, 8, 4) / 3.1671241833119921e-5, 1, 4 * EPS);
    // the noncentral chi-square beyond l = 37 (its sum stopped after one term)
    EXPECT_NEAR(chisqf(100, 2, 100), 0.48002781035045, 1e-13);
    // discrete quantiles are the least k with F(k) >= p
    EXPECT_EQ(binomi(0.5, 10, 0.3), 3);
    EXPECT_EQ(geoi(0.35, 0.3), 1);
    EXPECT_EQ(geoi(0.5, 0.001), 692);
    EXPECT_EQ(nbini(0.99, 2, 0.001), 6636);
    EXPECT_EQ(poissi(0.5, 1e6), 1000000);
}

// The quantiles of the discrete families give back k at p = F(k) and k + 1
// half way to F(k + 1), in both tails.
TEST_F(DistribEdges, DiscreteQuantilesAreTheLeastKReachingP) {
    struct fam {
        const char *id;
        std::function<double(double)> f, q;  // F(k), the quantile of p
        std::vector<double> ks;
    };
    const std::vector<fam> cases = {
        {"poisson", [](double k) { return poissf(k, 12.5); }, [](double p) { return poissi(p, 12.5); }, {0, 3, 12, 40}},
        {"binomial", [](double k) { return binomf(k, 30, 0.2); }, [](double p) { return binomi(p, 30, 0.2); },
         {1, 6, 15, 20}},
        {"nbin", [](double k) { return nbinf(k, 4, 0.3); }, [](double p) { return nbini(p, 4, 0.3); }, {5, 13, 60}},
        {"geom", [](double k) { return geof(k, 0.05); }, [](double p) { return geoi(p, 0.05); }, {0, 20, 300}},
        {"hyper", [](double k) { return hgeof(k, 15, 30, 80, 1); }, [](double p) { return hgeoi(p, 15, 30, 80, 1); },
         {1, 5, 11}},
        {"hyper-w", [](double k) { return hgeof(k, 15, 30, 80, 2.5); },
         [](double p) { return hgeoi(p, 15, 30, 80, 2.5); }, {1, 5, 11}},
    };
    for (const fam &c : cases) {
        for (double k : c.ks) {
            SCOPED_TRACE(std::string(c.id) + " " + std::to_string(k));
            const double p = c.f(k);
            EXPECT_EQ(c.q(p), k);
            EXPECT_EQ(c.q(p + (c.f(k + 1) - p) / 2), k + 1);
        }
    }
}

// Identities between families and symmetries.
TEST_F(DistribEdges, Identities) {
    for (double x : {0.3, 1.7, 6.0}) {
        SCOPED_TRACE(x);
        // t: F(-t) = 1 - F(t) with d -> -d (the series' 1e-11)
        EXPECT_NEAR(stutf(-x, 7, 1.2), 1 - stutf(x, 7, -1.2), 1e-11);
        EXPECT_NEAR(astutd(x, 7, 1.2), stutd(x, 7, 1.2) + stutd(-x, 7, 1.2), 1e-15);
        // F with noncentrality as the noncentral beta of df1 x/(df1 x + df2)
        EXPECT_NEAR(qff(x, 3, 8, 2.5), betaf(3 * x / (3 * x + 8), 1.5, 4, 2.5, 0, 1), 1e-15);
        // the Poisson distribution as the chi-square upper tail
        EXPECT_NEAR(poissf(x * 3, x), 1 - chisqf(2 * x, 2 * (std::floor(3 * x) + 1), 0), 1e-14);
        // half-normal and normal
        EXPECT_NEAR(hnormf(1 + x, 1, 4), 2 * phi(1 + x, 1, 4) - 1, 1e-15);
        if (x < 2) {
            EXPECT_NEAR(hnormi(hnormf(x, 0, 1), 0, 1), x, 8 * EPS * x);
        }
        // the gamma of shape 1 is the exponential; Weibull of shape 1 too
        EXPECT_NEAR(gammafTAVO(x, 1, 2, 0), expfdist(x, 2, 0), 1e-15);
        EXPECT_NEAR(weibf(x, 2, 1, 0), expfdist(x, 2, 0), 1e-15);
        // lognormal through the normal
        EXPECT_NEAR(lnormf(1 + x, 0.2, 1.5, 1), phi(std::log(x), 0.2, 1.5), 1e-15);
    }
    // densities summed to their distributions
    double s = 0;
    for (int k = 0; k <= 9; ++k) s += hgeod(k, 9, 40, 12, 1);
    EXPECT_NEAR(s, 1, 1e-14);
    s = 0;
    for (int k = 0; k <= 6; ++k) s += hgeod(k, 9, 40, 12, 0.4);
    EXPECT_NEAR(s, hgeof(6, 9, 12, 40, 0.4), 1e-14);
    s = 0;
    for (int k = 0; k <= 9; ++k) s += hgeod(k, 9, 40, 12, 0.4);
    EXPECT_NEAR(s, 1, 1e-12);
    s = 0;
    for (int k = 3; k <= 17; ++k) s += nbind(k, 3, 0.4);
    EXPECT_NEAR(s, nbinf(17, 3, 0.4), 2e-10);  // the incomplete beta function
}

}  // namespace
