// Every route of the distribution kernels that choose among methods meets
// rows of their reference tables: the test build counts the routes
// (core/routecount.h, TAVO_ROUTECOUNTS on dkernels.cpp and inverses.cpp),
// and each test runs the rows of the tables that hold the route's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refblocks.h"
#include "routefixture.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"

using namespace tavo;
using tavotest::expectroutes;
using tavotest::refblocks;

namespace {

using Routes = tavotest::routefixture<betabigroutes, gammapqroutes, betairoutes,
                                      stutroutes, normalroutes, poissonmixroutes>;

const refblocks &far() { return tavotest::cachedblocks("stats/distrib/data/fartables.txt"); }
const refblocks &rrefs() { return tavotest::cachedblocks("stats/distrib/data/rtables.txt"); }
const refblocks &pyrefs() { return tavotest::cachedblocks("stats/distrib/data/pytables.txt"); }

}  // namespace

// The rows of IncompleteBetaOfAHugeShape (fartails_test.cpp, the betabig and
// betabigfraction blocks) in both orientations: the three corrections each
// felt in both tails and the bulk (leaving one out fails those rows), both
// sides of BETABIGFIRST and of BETABIGFAR, u from y and from x.
TEST_F(Routes, BetabigEveryRouteHasRows) {
    static const char *const names[BETABIGROUTES] = {
        "the other orientation", "u from y", "u from x", "beyond Chernoff's bound", "within Chernoff's bound, far out",
        "first correction beyond its bound", "first correction next to its bound", "lower tail, correction 1",
        "lower tail, correction 2", "lower tail, correction 3", "bulk, correction 1", "bulk, correction 2",
        "bulk, correction 3", "upper tail, correction 1", "upper tail, correction 2", "upper tail, correction 3"};
    for (const char *block : {"betabig", "betabigfraction"})
        for (const auto &r : far()[block]) {
            const double x = r.args[0], a = r.args[1], b = r.args[2];
            (void)betacdf(x, 1 - x, a, b);
            (void)betacdf(1 - x, x, b, a);
        }
    expectroutes("betabig", betabigroutes, names, BETABIGROUTES);
}

// The incomplete gamma ratios: the rows of pgamma and pchisq
// (reference_test.cpp, GammaAndChiSquare) and of the huge shapes
// (fartails_test.cpp, IncompleteGammaOfHugeShapes).
TEST_F(Routes, IncompleteGammaEveryRouteHasRows) {
    static const char *const names[GAMMAPQROUTES] = {
        "the series of P", "the fraction of Q", "uniform expansion in its band", "beyond the band above its shape",
        "within the band below its shape", "uniform expansion at every x"};
    for (const auto &r : rrefs()["pgamma"]) (void)gammafTAVO(r.args[0], r.args[1], r.args[2], 0);
    for (const auto &r : rrefs()["pchisq"]) (void)chisqf(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : far()["gammapq"]) (void)(r.args[2] != 0 ? gammaq(r.args[0], r.args[1]) : gammap(r.args[0], r.args[1]));
    expectroutes("gammapqd", gammapqroutes, names, GAMMAPQROUTES);
}

// The beta quantile: the rows of BetaQuantilesNextToTheEnds
// (fartails_test.cpp).
TEST_F(Routes, BetaQuantileEveryRouteHasRows) {
    static const char *const names[BETAIROUTES] = {"the search on x", "the distance from 0", "the distance from 1",
                                                   "the distance from 1 for a small p", "the distance next to hi",
                                                   "the tail's leading term"};
    for (const char *block : {"betai", "betainear1"})
        for (const auto &r : far()[block]) (void)betai(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1);
    expectroutes("betai", betairoutes, names, BETAIROUTES);
}

// The t distribution and density: the rows of StudentT (reference_test.cpp)
// and of the far tails (fartails_test.cpp, the stutf block).
TEST_F(Routes, StudentTEveryRouteHasRows) {
    static const char *const names[STUTROUTES] = {
        "the normal tail", "the tail's leading term", "the incomplete beta", "AS 243",
        "AS 243's lower tail by the quadrature", "the quadrature beyond AS 243's noncentrality",
        "the density's series", "the density's quadrature beyond its noncentrality",
        "the density's quadrature where the series alternates"};
    for (const auto &r : rrefs()["pt"]) (void)stutf(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : far()["stutf"]) (void)stutf(r.args[0], r.args[1], 0);
    for (const auto &r : pyrefs()["nt"]) {
        (void)stutf(r.args[0], r.args[1], r.args[2]);
        (void)(r.args[2] < 0 ? stutd(-r.args[0], r.args[1], -r.args[2]) : stutd(r.args[0], r.args[1], r.args[2]));
    }
    for (const auto &r : pyrefs()["astut"]) (void)astutf(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : pyrefs()["scipy_nct_pdf"]) (void)stutd(r.args[0], r.args[1], r.args[2]);
    expectroutes("the t distribution", stutroutes, names, STUTROUTES);
}

// The normal distribution and quantile: the rows of NormalFamily
// (reference_test.cpp, R's pnorm, qnorm and plnorm) and of the far tails
// (fartails_test.cpp, ClosedFormTails, the phistd block).
TEST_F(Routes, NormalEveryRouteHasRows) {
    static const char *const names[NORMALROUTES] = {"the upper tail", "(1 - erf)/2 near 0", "the scaled erfc",
                                                    "0 below -40", "one Halley step", "more Halley steps"};
    for (const auto &r : rrefs()["pnorm"]) (void)phi(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : rrefs()["plnorm"]) (void)lnormf(r.args[0], r.args[1], r.args[2], r.args[3]);
    for (const auto &r : rrefs()["qnorm"]) (void)phii(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : far()["phistd"]) (void)phistd(r.args[0]);
    expectroutes("the normal distribution", normalroutes, names, NORMALROUTES);
}

// The Poisson mixtures of the noncentral chi-square, beta and F: the rows of
// GammaAndChiSquare and FAndBeta (reference_test.cpp: pnchisq, nchisq,
// nbeta, nf) and of the far tails (the nbeta and nchisqfar blocks), and a
// mean beyond the bound, whose refusal BoundedLoopsEndWithTheirValueOrRefusal
// holds.
TEST_F(Routes, PoissonMixtureEveryRouteHasRows) {
    static const char *const names[MIXROUTES] = {"upward to a small rest", "downward to 0",
                                                 "downward to a small rest", "downward to underflowing weights",
                                                 "the refusal beyond the bound"};
    for (const auto &r : rrefs()["pnchisq"]) (void)chisqf(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : pyrefs()["nchisq"]) {
        (void)chisqf(r.args[0], r.args[1], r.args[2]);
        (void)chisqd(r.args[0], r.args[1], r.args[2]);
    }
    for (const auto &r : pyrefs()["nbeta"]) {
        (void)betaf(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1);
        (void)betad(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1);
    }
    for (const auto &r : pyrefs()["nf"]) {
        (void)qff(r.args[0], r.args[1], r.args[2], r.args[3]);
        (void)qfd(r.args[0], r.args[1], r.args[2], r.args[3]);
    }
    for (const auto &r : far()["nbeta"]) (void)betaf(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1);
    for (const auto &r : far()["nchisqfar"]) (void)chisqf(r.args[0], r.args[1], r.args[2]);
    (void)tavotest::printed([] { (void)qfd(2, 7, 5, 9.5e15); });
    expectroutes("the Poisson mixtures", poissonmixroutes, names, MIXROUTES);
}
