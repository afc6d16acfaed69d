// The distribution functions, densities and quantiles against R
// (data/rtables.txt, mkrefs.R) and mpmath and SciPy (data/pytables.txt,
// mkrefs.py): one table per family, each with the tolerance its method
// reaches; the worst case of each is printed for the record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "refblocks.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/ks.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;
// The incomplete beta function's continued fraction stops at the rounding:
// the t, F, beta, binomial and negative binomial distribution functions.
constexpr double IBETA = 4e-14;

using args = std::vector<double>;
using fn = std::function<double(const args &)>;

struct refcase {
    const char *block;  // the reference block
    fn f;               // our value at the block's arguments
    double rtol, atol;  // the tolerance
    int column = 0;     // which of the block's values
    // A value formed as e^(-D), D a sum of terms as large as D itself (a
    // density or a tail far out), carries the rounding of D: the relative
    // tolerance grows by lnrel |ln value|.
    double lnrel = 0;
};

// Every case's rows within their tolerance.
void against(const refblocks &refs, const std::vector<refcase> &cases) {
    for (const refcase &c : cases) {
        SCOPED_TRACE(c.block);
        worstcase w;
        for (const tavotest::refrow &r : refs[c.block]) {
            const double want = r.vals[size_t(c.column)];
            const double rtol = c.rtol + (want > 0 ? c.lnrel * std::fabs(std::log(want)) : 0);
            w.add(r.args, c.f(r.args), want, rtol, c.atol);
        }
        w.check(c.block);
    }
}

// The rounding of the exponent of e^(-D) in units of D.
constexpr double LNREL = 3 * EPS;

const refblocks &rrefs() {
    static const refblocks r("stats/distrib/data/rtables.txt");
    return r;
}
const refblocks &pyrefs() {
    static const refblocks r("stats/distrib/data/pytables.txt");
    return r;
}

class DistribReference : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(DistribReference, NormalFamily) {
    against(rrefs(), {
        // relative accuracy down to 1e-300 in the lower tail
        {"pnorm", [](const args &a) { return phi(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"dnorm", [](const args &a) { return phid(a[0], a[1], a[2]); }, 4 * EPS, 0},
        // m + sqrt(v) z keeps the absolute rounding of its terms
        {"qnorm", [](const args &a) { return phii(a[0], a[1], a[2]); }, 4 * EPS, 4 * EPS * 4},
        {"plnorm", [](const args &a) { return lnormf(a[0], a[1], a[2], a[3]); }, 4 * EPS, 0},
        {"dlnorm", [](const args &a) { return lnormd(a[0], a[1], a[2], a[3]); }, 6 * EPS, 0},
    });
    against(pyrefs(), {{"hnormf", [](const args &a) { return hnormf(a[0], a[1], a[2]); }, 4 * EPS, 0}});
}

TEST_F(DistribReference, GammaAndChiSquare) {
    against(rrefs(), {
        {"pgamma", [](const args &a) { return gammafTAVO(a[0], a[1], a[2], 0); }, 1e-14, 0, 0, LNREL},
        {"dgamma", [](const args &a) { return gammad(a[0], a[1], a[2], 0); }, 1e-14, 0, 0, LNREL},
        {"pchisq", [](const args &a) { return chisqf(a[0], a[1], a[2]); }, 1e-14, 0, 0, LNREL},
        {"dchisq", [](const args &a) { return chisqd(a[0], a[1], a[2]); }, 1e-14, 0, 0, LNREL},
        // R's noncentral chi-square is good to about 1e-12
        {"pnchisq", [](const args &a) { return chisqf(a[0], a[1], a[2]); }, 1e-11, 1e-300},
    });
    against(pyrefs(), {
        {"nchisq", [](const args &a) { return chisqf(a[0], a[1], a[2]); }, 2e-14, 0, 0, LNREL},
        {"nchisq", [](const args &a) { return chisqd(a[0], a[1], a[2]); }, 2e-14, 0, 1, LNREL},
    });
}

TEST_F(DistribReference, StudentT) {
    against(rrefs(), {
        {"pt", [](const args &a) { return stutf(a[0], a[1], a[2]); }, IBETA, 0, 0, LNREL},
        {"dt", [](const args &a) { return stutd(a[0], a[1], a[2]); }, 4e-15, 0, 0, LNREL},
    });
    // the noncentral density is refused for d < 0 and equals f(-t; n, -d)
    auto dnt = [](const args &a) { return a[2] < 0 ? stutd(-a[0], a[1], -a[2]) : stutd(a[0], a[1], a[2]); };
    against(pyrefs(), {
        // AS 243 to its bound 1e-12 (absolute) and the incomplete beta
        // function's 1.6e-10 relative on its terms; the quadrature in the
        // lower tail and beyond d = 37.5
        {"nt", [](const args &a) { return stutf(a[0], a[1], a[2]); }, 1e-13, 1e-11},
        {"nt", dnt, 1e-13, 1e-15, 1},
        {"astut", [](const args &a) { return astutf(a[0], a[1], a[2]); }, IBETA, 2e-12},
        // SciPy's own noncentral t density is good to some 1e-12
        {"scipy_nct_pdf", [](const args &a) { return stutd(a[0], a[1], a[2]); }, 5e-12, 0},
    });
}

TEST_F(DistribReference, FAndBeta) {
    against(rrefs(), {
        {"pf", [](const args &a) { return qff(a[0], a[1], a[2], a[3]); }, IBETA, 0, 0, LNREL},
        {"df", [](const args &a) { return qfd(a[0], a[1], a[2], a[3]); }, 1e-14, 0, 0, LNREL},
        {"pbeta", [](const args &a) { return betaf(a[0], a[1], a[2], 0, 0, 1); }, IBETA, 0, 0, LNREL},
        {"dbeta", [](const args &a) { return betad(a[0], a[1], a[2], 0, 0, 1); }, 1e-14, 0, 0, LNREL},
    });
    against(pyrefs(), {
        {"nbeta", [](const args &a) { return betaf(a[0], a[1], a[2], a[3], 0, 1); }, 3e-10, 0},
        {"nbeta", [](const args &a) { return betad(a[0], a[1], a[2], a[3], 0, 1); }, 2e-14, 0, 1},
        {"nf", [](const args &a) { return qff(a[0], a[1], a[2], a[3]); }, 3e-10, 0},
        {"nf", [](const args &a) { return qfd(a[0], a[1], a[2], a[3]); }, 2e-14, 0, 1},
    });
}

TEST_F(DistribReference, ClosedForms) {
    against(rrefs(), {
        {"pexp", [](const args &a) { return expfdist(a[0], a[1], a[2]); }, 2 * EPS, 0},
        {"pweibull", [](const args &a) { return weibf(a[0], a[1], a[2], 0); }, 6 * EPS, 0},
        {"dweibull", [](const args &a) { return weibd(a[0], a[1], a[2], 0); }, 8 * EPS, 0, 0, LNREL},
        {"plogis", [](const args &a) { return logisf(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"dlogis", [](const args &a) { return logisd(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"pcauchy", [](const args &a) { return cauchyf(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"dcauchy", [](const args &a) { return cauchyd(a[0], a[1], a[2]); }, 2 * EPS, 0},
    });
    against(pyrefs(), {
        {"laplacef", [](const args &a) { return laplacef(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"gumbelf", [](const args &a) { return gumbelf(a[0], a[1], a[2]); }, 8 * EPS, 0, 0, LNREL},
        {"paretof", [](const args &a) { return paretof(a[0], a[1], a[2]); }, 4 * EPS, 0},
        {"trif", [](const args &a) { return trif(a[0], a[1], a[2]); }, 4 * EPS, 0},
    });
}

TEST_F(DistribReference, Discrete) {
    against(rrefs(), {
        {"ppois", [](const args &a) { return poissf(a[0], a[1]); }, 1e-14, 0, 0, LNREL},
        {"dpois", [](const args &a) { return poissd(a[0], a[1]); }, 1e-14, 0, 0, LNREL},
        {"pbinom", [](const args &a) { return binomf(a[0], a[1], a[2]); }, IBETA, 0, 0, LNREL},
        {"dbinom", [](const args &a) { return binomd(a[0], a[1], a[2]); }, 1e-14, 0, 0, LNREL},
        {"pnbinom", [](const args &a) { return nbinf(a[0], a[1], a[2]); }, IBETA, 0, 0, LNREL},
        {"dnbinom", [](const args &a) { return nbind(a[0], a[1], a[2]); }, 1e-14, 0, 0, LNREL},
        {"phyper", [](const args &a) { return hgeof(a[0], a[1], a[2], a[3], 1); }, 2e-14, 0},
        {"dhyper", [](const args &a) { return hgeod(a[0], a[1], a[2], a[3], 1); }, 1e-14, 0, 0, LNREL},
        // quantiles: exactly R's
        {"qpois", [](const args &a) { return poissi(a[0], a[1]); }, 0, 0},
        {"qbinom", [](const args &a) { return binomi(a[0], a[1], a[2]); }, 0, 0},
        {"qnbinom", [](const args &a) { return nbini(a[0], a[1], a[2]); }, 0, 0},
        {"qgeom", [](const args &a) { return geoi(a[0], a[1]); }, 0, 0},
        {"qhyper", [](const args &a) { return hgeoi(a[0], a[1], a[2], a[3], 1); }, 0, 0},
    });
    // mpmath's integral, then SciPy's value
    against(pyrefs(), {
        {"wallenius", [](const args &a) { return hgeod(a[0], a[1], a[2], a[3], a[4]); }, 2e-13, 0},
        {"wallenius", [](const args &a) { return hgeod(a[0], a[1], a[2], a[3], a[4]); }, 1e-12, 0, 1},
    });
}

TEST_F(DistribReference, KolmogorovSmirnov) {
    against(pyrefs(), {
        {"ksmf", [](const args &a) { return ksmf(a[0]); }, 1e-14, 4e-16},
        {"ksf", [](const args &a) { return ksf(a[0], a[1]); }, 1e-14, 0},
    });
}

}  // namespace
