// Every route of IBETA, IGAMMA, GAMMA, E1, E_n, the real Bessel functions,
// DIGAMMA, PGAMMA, CHU, LE3 and EL3 meets rows of their reference tables: the test build
// counts the routes (core/routecount.h, TAVO_ROUTECOUNTS on incomplete.cpp,
// gamma.cpp, besseljy.cpp, besselik.cpp and chebgamma.cpp) while the rows of
// accuracy_test.cpp, edges_test.cpp, bessel_test.cpp and besselsweep_test.cpp
// run through them.
#include <gtest/gtest.h>

#include "combellref.h"
#include "refblocks.h"
#include "routefixture.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/churoutes.h"
#include "specfun/elliptic.h"
#include "specfun/gamma.h"
#include "specfun/incomplete.h"
#include "specfun/pochchu.h"

using namespace tavo;
using tavotest::expectroutes;
using tavotest::refblocks;

namespace {

using Routes = tavotest::routefixture<ibetaroutes, igammaroutes, besseljyroutes, gammaroutes,
                                      besselikroutes, digammaroutes, churoutes, ellroutes>;

const refblocks &refs() { return tavotest::cachedblocks("specfun/data/sfref.txt"); }
const refblocks &bessel() { return tavotest::cachedblocks("specfun/data/bessel_ref.txt"); }
const refblocks &sweep() { return tavotest::cachedblocks("specfun/data/besselsweep_ref.txt"); }
const refblocks &edges() { return tavotest::cachedblocks("specfun/data/edgeref.txt"); }
// the far tails of the distributions, whose ibeta block holds IBETA next to
// x = 1 (tests/stats/distrib/fartails_test.cpp)
const refblocks &far() { return tavotest::cachedblocks("stats/distrib/data/fartables.txt"); }

}  // namespace

// The rows of IncompleteBetaOfLargeShapes and of the distributions'
// IncompleteBetaAndNoncentralBeta (a small I next to x = 1): the fraction from either side,
// the series and the sharp stop for 1 - J on both sides of BETASERIESBELOW
// and BETASERIESX, the more rounds below and from BETATEMMELOW on, Temme's
// expansion at once and after them, the prefactor on both sides of
// BETAPLAINMAX.
TEST_F(Routes, IbetaEveryRouteHasRows) {
    static const char *const names[IBETAROUTES] = {
        "the fraction in x", "the fraction in 1 - x", "1 - J: the series, I small, x near 1",
        "1 - J: the series, x up to its bound", "1 - J: the sharp stop", "the more rounds",
        "the more rounds, both shapes large", "Temme's expansion at once", "Temme's expansion after the rounds",
        "the plain prefactor", "the prefactor without cancellation", "both shapes tiny"};
    for (const char *block : {"ibeta", "ibeta_large"})
        for (const auto &r : refs()[block]) (void)ibeta(r.args[0], r.args[1], r.args[2]);
    // the rows of incomplete_test.cpp, TinyShapes
    (void)ibeta(0.5, 1e-200, 1e-200);
    for (const auto &r : far()["ibeta"]) (void)ibeta(r.args[0], r.args[1], r.args[2]);
    expectroutes("ibeta", ibetaroutes, names, IBETAROUTES);
}

// The rows of IncompleteGamma: the series and the fraction settled, to the
// sharp stop, and above GAMTEMME settled or by Temme's expansion.
TEST_F(Routes, IgammaEveryRouteHasRows) {
    static const char *const names[IGAMMAROUTES] = {
        "the series", "the fraction", "the series to the sharp stop", "the fraction to the sharp stop",
        "Temme's expansion for the series", "Temme's expansion for the fraction", "settled above its shape"};
    for (const char *block : {"igamma", "igamma_large"})
        for (const auto &r : refs()[block]) (void)igamma(r.args[0], r.args[1]);
    expectroutes("igamma", igammaroutes, names, IGAMMAROUTES);
}

// The rows of bessel_test.cpp (besselj, bessely, besseljint) and of the
// sweep (jy, jylarge): every method of besseljy.cpp's head, on both sides of
// the arguments 8, 6, 3, 20 and 1000 that divide them.
TEST_F(Routes, BessjyEveryRouteHasRows) {
    static const char *const names[BJYROUTES] = {
        "orders 0 and 1 below 8", "orders 0 and 1 from 8", "J of an integer order upward",
        "J of an integer order by Miller's recurrence", "Y of an integer order upward", "half-odd orders",
        "third orders", "the power series of J", "Temme's series", "Temme's complex recurrence",
        "Hankel's expansion", "Hankel's expansion of J too", "J from its continued fraction",
        "the reflection of a negative order"};
    for (const char *block : {"besselj", "besseljint"})
        for (const auto &r : bessel()[block]) (void)bessjn(r.args[0], r.args[1]);
    for (const auto &r : bessel()["bessely"]) (void)bessyn(r.args[0], r.args[1]);
    for (const char *block : {"jy", "jylarge"})
        for (const auto &r : sweep()[block]) {
            (void)bessjn(r.args[0], r.args[1]);
            (void)bessyn(r.args[0], r.args[1]);
        }
    expectroutes("BESSJ and BESSY", besseljyroutes, names, BJYROUTES);
}

// GAMMA's arguments that the lanes leave (gamma_small, gamma_large and
// gamma_nearpole of accuracy_test.cpp and edges_test.cpp, and the poles and
// limits of gamma_test.cpp), E1 and E_n (e1 and expintn): every range and
// limit of gamma.cpp.
TEST_F(Routes, GammaAndExponentialIntegralEveryRouteHasRows) {
    static const char *const names[GAMMAROUTES] = {
        "gamma's downward recurrence", "a pole of gamma", "next to a pole", "gamma's reflection",
        "below gamma's underflow limit", "beyond gamma's overflow limit", "E1 below -10", "E1 from -10 to -4",
        "E1 from -4 to -1", "E1 from -1 to 1", "E1 from 1 to 4", "E1 above 4", "E1 below the least double",
        "E_n by the recurrence", "E_n by the continued fraction"};
    for (const char *block : {"gamma_small", "gamma_large"})
        for (const auto &r : refs()[block]) (void)gammaTAVO(r.args[0]);
    for (const auto &r : edges()["gamma_nearpole"]) (void)gammaTAVO(r.args[0]);
    for (const auto &r : refs()["e1"]) (void)expintn(r.args[0], 1);
    for (const auto &r : refs()["expintn"]) (void)expintn(r.args[0], r.args[1]);
    // the poles and limits, whose values and messages the cases of
    // gamma_test.cpp hold (PolesAndLimits and the limits of E1)
    for (double x : {0.0, -7.0, 172.0, -180.0}) (void)tavotest::printed([x] { (void)gammaTAVO(x); });
    (void)e1(800);
    expectroutes("GAMMA, E1 and EXPINTN", gammaroutes, names, GAMMAROUTES);
}

// The rows of bessel_test.cpp (besseli, besselk) and of the sweep (ik,
// iklarge): every method of besselik.cpp's head, on both sides of the
// arguments 3.75, 2, 8 and 19 and of the asymptotic series' bound.
TEST_F(Routes, BessikEveryRouteHasRows) {
    static const char *const names[BIKROUTES] = {
        "orders 0 and 1, the polynomials in x", "orders 0 and 1, the polynomials in 1/x",
        "I of an integer order by Miller's recurrence", "I of an integer order at a tiny x by its leading term",
        "K of an integer order upward", "half-odd orders",
        "third orders", "I by its power series", "I by its asymptotic series", "I from its continued fraction",
        "I from its continued fraction where e^x K passes 1e300", "I of a negative order from 8", "K by its asymptotic series",
        "K by Temme's series", "K by Steed's continued fraction"};
    for (const auto &r : bessel()["besseli"]) (void)bessin(r.args[0], r.args[1]);
    for (const auto &r : bessel()["besselk"]) (void)besskn(r.args[0], r.args[1]);
    // the row of tests/e2e/specfun/overflow_d.do, BESSI(1E-20, 20)
    (void)bessin(1e-20, 20);
    for (const char *block : {"ik", "iklarge"})
        for (const auto &r : sweep()[block]) {
            (void)bessin(r.args[0], r.args[1]);
            (void)besskn(r.args[0], r.args[1]);
        }
    expectroutes("BESSI and BESSK", besselikroutes, names, BIKROUTES);
}

// DIGAMMA, TRIGAMMA and TETRAGAMMA: the rows of accuracy_test.cpp (digamma,
// trigamma, tetragamma) and edges_test.cpp (digamma_negative), and the poles
// and the point next to one whose values and messages chebgamma_test.cpp
// holds.
TEST_F(Routes, DigammaEveryRouteHasRows) {
    static const char *const names[DIGAMMAROUTES] = {
        "digamma's asymptotic form", "digamma beyond its correction series", "digamma's reflection",
        "digamma's series", "digamma's downward recurrence", "next to a pole of digamma", "a pole of digamma",
        "pgamma's expansion about 1", "pgamma's asymptotic series", "pgamma's recurrence", "pgamma's reflection",
        "a pole of pgamma"};
    for (const auto &r : refs()["digamma"]) (void)digamma(r.args[0]);
    for (const auto &r : edges()["digamma_negative"]) (void)digamma(r.args[0]);
    for (const auto &r : refs()["trigamma"]) (void)pgamma(r.args[0], 1);
    for (const auto &r : refs()["tetragamma"]) (void)pgamma(r.args[0], 2);
    for (double x : {0.0, -7.0, -1.0001}) (void)tavotest::printed([x] { (void)digamma(x); });
    (void)tavotest::printed([] { (void)pgamma(-3, 2); });
    expectroutes("DIGAMMA and PGAMMA", digammaroutes, names, DIGAMMAROUTES);
}

// The rows of Sweep.TricomiU (sweep_ref.txt) and of ends_test.cpp's CHU
// of large b (endsref.txt) and below x = b (chubelow.txt), with the special rows of pochchu_test.cpp
// (x = 0, a = 0, the Laguerre line, a and 1 + a - b next to 0, next to x = 0),
// the line below x = b (a = -56 of kummergrid_ref.txt, where the
// recurrence in b failed), and the ascending series, which only a and
// 1 + a - b below -4998 (and no whole numbers) reach, where U lies far
// beyond the doubles: it warns "CHU: no convergence" and gives 0 there; b
// far below 0 (chufar_ref.txt); a and 1 + a - b both large
// (confluentfar_ref.txt); and the Laguerre line with its forms
// (laguerre_ref.txt, blocks chu, chuline and chumirror).
TEST_F(Routes, ChuEveryRouteHasRows) {
    static const char *const names[CHUROUTES] = {
        "x = 0", "a = 0", "the Laguerre line in a", "the Laguerre line in 1 + a - b",
        "the Laguerre line's recurrence in the degree", "the Laguerre line's recurrence in b", "the Laguerre line's series",
        "the limit next to x = 0",
        "Luke's approximation", "the asymptotic series", "the integral of Kummer's form of the smaller |c|", "the integral in a",
        "the integral in 1 + a - b", "1 + a - b next to 0", "b far below 0: the integral", "b far below 0: the recurrence in a",
        "a and 1 + a - b large: the integral in double-double",
        "the recurrence in a", "the recurrence in b", "the ascending series"};
    static const refblocks sw("specfun/data/sweep_ref.txt"), below("specfun/data/chubelow.txt"),
        ends("specfun/data/endsref.txt"), far("specfun/data/chufar_ref.txt"),
        large("specfun/data/confluentfar_ref.txt"), line("specfun/data/laguerre_ref.txt");
    for (const auto &r : sw["chu"]) (void)chu(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : far["chufar"]) (void)chu(r.args[0], r.args[1], r.args[2]);
    for (const auto &r : large["chufar"]) (void)tavotest::printed([&] { (void)chu(r.args[0], r.args[1], r.args[2]); });
    for (const auto &r : ends["chu_large"]) (void)chu(r.args[0], r.args[1], r.args[2]);
    for (const char *block : {"chu", "chuline", "chumirror"})
        for (const auto &r : line[block]) (void)tavotest::printed([&] { (void)chu(r.args[0], r.args[1], r.args[2]); });
    for (const char *block : {"chu_below", "chu_below_far"})
        for (const auto &r : below[block]) (void)tavotest::printed([&] { (void)chu(r.args[0], r.args[1], r.args[2]); });
    for (const auto &a : std::vector<std::vector<double>>{{0, 0.5, 0}, {0, 1, 0.05}, {-2, 3, 0.7}, {2.5, 3.5, 1.7},
                                                          {1e-9, 1, 0.05}, {-1e-9, 1, 0.05}, {-1.5, -1, 1e-300}, {2, 2, 1e-300},
                                                          {-1.7, -0.4, 0.1}, {-56, 57.956, 0.5}, {-6000.3, 0.5, 1},
                                                          {0.5, 0.3, 1e200}})
        (void)tavotest::printed([&] { (void)chu(a[0], a[1], a[2]); });
    expectroutes("CHU", churoutes, names, CHUROUTES);
}

// The LE3 and EL3 rows of elliptic_ref.txt and elledges_ref.txt.
TEST_F(Routes, Le3AndEl3EveryRouteHasRows) {
    static const char *const names[ELLROUTES] = {"LE3's plain form", "LE3 of n exchanged for m/n",
                                                 "EL3 taken as LE3 of a large characteristic", "EL3 beyond EL3XBIG",
                                                 "EL3's plain form"};
    for (const char *file : {"elliptic_ref.txt", "elledges_ref.txt"})
        for (const auto &r : combell::readrefs(file)) {
            if (r.name == "LE3") (void)le3(r.args[0], r.args[1], r.args[2]);
            if (r.name == "EL3") (void)el3(r.args[0], r.args[1], r.args[2]);
        }
    expectroutes("LE3 and EL3", ellroutes, names, ELLROUTES);
}
