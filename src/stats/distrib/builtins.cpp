// The built-ins of the distributions, by code: each scalar row reads the
// call's argument slots (absent arguments hold the row's defaults, else the
// generic 0, 0, 1, 0, 0, 1, 0) and calls its worker with them in order.
#include "stats/distrib/builtins.h"

#include "core/operand.h"
#include "stats/distrib/bivariate.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/ks.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/power.h"
#include "stats/distrib/sampling.h"
#include "stats/distrib/studrange.h"

namespace tavo {

namespace {

// The wrapper of a worker of the first k argument slots.
template <double (*F)(double)>
double w1(int16_t, int16_t) {
    return F(slot[1]);
}
template <double (*F)(double, double)>
double w2(int16_t, int16_t) {
    return F(slot[1], slot[2]);
}
template <double (*F)(double, double, double)>
double w3(int16_t, int16_t) {
    return F(slot[1], slot[2], slot[3]);
}
template <double (*F)(double, double, double, double)>
double w4(int16_t, int16_t) {
    return F(slot[1], slot[2], slot[3], slot[4]);
}
template <double (*F)(double, double, double, double, double)>
double w5(int16_t, int16_t) {
    return F(slot[1], slot[2], slot[3], slot[4], slot[5]);
}
template <double (*F)(double, double, double, double, double, double)>
double w6(int16_t, int16_t) {
    return F(slot[1], slot[2], slot[3], slot[4], slot[5], slot[6]);
}
template <double (*F)(double, double, double, double, double, double, double)>
double w7(int16_t, int16_t) {
    return F(slot[1], slot[2], slot[3], slot[4], slot[5], slot[6], slot[7]);
}

// The element kernels of the one-argument calls that refuse nothing.
double gaussfone(double x) { return phistd(x); }
double gaussdone(double x) { return phid(x, 0, 1); }

// Defaults: rates and scales 1, noncentralities 0, probabilities 0.5.
constexpr argdefaults SCALE1 = {0, 1};            // 2nd argument 1
constexpr argdefaults SCALE1ORIGIN0 = {0, 1, 0};  // 2nd 1, 3rd 0
constexpr argdefaults NONCENTRAL0 = {0, 0, 0};    // 3rd 0
constexpr argdefaults TRIALS1HALF = {0, 1, .5};   // 2nd 1, 3rd 0.5
constexpr argdefaults PROBHALF = {0, .5};         // 2nd 0.5
constexpr argdefaults ODDS1 = {0, 0, 1, 0, 1};    // 5th 1
// pairs: means 0 and variances 1; the unit square
constexpr argdefaults PAIR01 = {0, 0, 0, 0, 1};  // 3rd 0, 5th 1
constexpr argdefaults SQUARE01 = {0, 0, 0, 1};   // 3rd 0, 4th 1

constexpr scalarrow scalars[] = {
    // distribution functions
    {-22, "GAUSSF", w3<phi>, {}, gaussfone},
    {-43, "STUTF", w3<stutf>, NONCENTRAL0},
    {-44, "QFF", w4<qff>},
    {-56, "CHISQF", w3<chisqf>, NONCENTRAL0},
    {-82, "KSMF", w1<ksmf>, {}, ksmf},
    {-86, "ASTUT", w3<astutf>, NONCENTRAL0},
    {-126, "KSF", w2<ksf>},
    {-131, "POISSF", w2<poissf>, SCALE1},
    {-134, "GAMMAF", w4<gammafTAVO>, SCALE1},
    {-136, "BETAF", w6<betaf>, SCALE1},
    {-173, "EXPF", w3<expfdist>, SCALE1ORIGIN0},
    {-174, "NBINF", w3<nbinf>, TRIALS1HALF},
    {-176, "GEOMF", w2<geof>, PROBHALF},
    {-179, "WEIBF", w4<weibf>, SCALE1},
    {-182, "LOGISF", w3<logisf>},
    {-185, "CAUCHYF", w3<cauchyf>},
    {-188, "GUMBELF", w3<gumbelf>},
    {-191, "LAPLACF", w3<laplacef>},
    {-194, "PARETOF", w3<paretof>, SCALE1},
    {-197, "UNIF", w3<unif>},
    {-200, "TRIF", w3<trif>},
    {-203, "HGEOMF", w5<hgeof>, ODDS1},
    {-252, "LNORMF", w4<lnormf>},
    {-259, "HNORMF", w3<hnormf>},
    // densities and probabilities
    {-54, "GAMMAD", w4<gammad>, SCALE1},
    {-88, "CHISQD", w3<chisqd>, NONCENTRAL0},
    {-90, "STUTD", w3<stutd>, NONCENTRAL0},
    {-91, "QFD", w4<qfd>},
    {-92, "ASTUTD", w3<astutd>, NONCENTRAL0},
    {-104, "GAUSSD", w3<phid>, {}, gaussdone},
    {-105, "POISSD", w2<poissd>, SCALE1},
    {-106, "BINOMD", w3<binomd>, TRIALS1HALF},
    {-107, "NBIND", w3<nbind>, TRIALS1HALF},
    {-108, "HGEOMD", w5<hgeod>, ODDS1},
    {-109, "LNORMD", w4<lnormd>},
    {-110, "EXPD", w3<expd>, SCALE1ORIGIN0},
    {-133, "LOGSERD", w2<logserd>},
    {-135, "BETAD", w6<betad>, SCALE1},
    {-177, "GEOMD", w2<geod>, PROBHALF},
    {-180, "WEIBD", w4<weibd>, SCALE1},
    {-183, "LOGISD", w3<logisd>},
    {-186, "CAUCHYD", w3<cauchyd>},
    {-189, "GUMBELD", w3<gumbeld>},
    {-192, "LAPLACED", w3<laplaced>},
    {-195, "PARETOD", w3<paretod>, SCALE1},
    {-198, "UNID", w3<unid>},
    {-201, "TRID", w3<trid>},
    {-261, "HNORD", w3<hnormd>},
    // quantiles
    {-66, "GAUSSI", w3<phii>},
    {-170, "POISSI", w2<poissi>, SCALE1},
    {-171, "BINOMI", w3<binomi>, TRIALS1HALF},
    {-172, "NBINI", w3<nbini>, TRIALS1HALF},
    {-175, "EXPI", w3<expi>, SCALE1ORIGIN0},
    {-178, "GEOMI", w2<geoi>, PROBHALF},
    {-181, "WEIBI", w4<weibi>, SCALE1},
    {-184, "LOGISI", w3<logisi>},
    {-187, "CAUCHYI", w3<cauchyi>},
    {-190, "GUMBELI", w3<gumbeli>},
    {-193, "LAPLACEI", w3<laplacei>},
    {-196, "PARETOI", w3<paretoi>, SCALE1},
    {-199, "UNII", w3<unii>},
    {-202, "TRII", w3<trii>},
    {-258, "LNORMI", w4<lnormi>},
    {-260, "HNORMI", w3<hnormi>},
    {-266, "BETAI", w6<betai>, SCALE1},
    {-267, "HGEOMI", w5<hgeoi>, ODDS1},
    {-268, "GAMMAI", w4<gammai>, SCALE1},
    // chi-square, t, |t| and F inverses
    {-76, "CHISQI", w3<chisqi>, NONCENTRAL0},
    {-77, "STUTI1", w3<stuti>, NONCENTRAL0},
    {-87, "ASTUTI1", w3<astuti>, NONCENTRAL0},
    {-103, "QFI1", w4<qfi>},
    {-207, "CHISQI2", w3<chisqi2>, NONCENTRAL0},
    {-208, "CHISQI3", w3<chisqi3>},
    {-214, "STUTI2", w3<stuti2>, NONCENTRAL0},
    {-215, "STUTI3", w3<stuti3>},
    {-216, "ASTUTI2", w3<astuti2>, NONCENTRAL0},
    {-217, "ASTUTI3", w3<astuti3>},
    {-218, "QFI2", w4<qfi2>},
    {-219, "QFI3", w4<qfi3>},
    {-220, "QFI4", w4<qfi4>},
    // power and sample size
    {-223, "QFA", w4<qfa>},
    {-232, "QFB", w4<qfb>},
    {-233, "QFN", w4<qfn>},
    {-234, "QFE", w4<qfe>},
    {-253, "STUTFA", w4<stutfa>},
    {-254, "STUTFB", w4<stutfb>},
    {-255, "STUTFN", w4<stutfn>},
    {-256, "STUTFT", w4<stutft>},
    {-257, "STUTFR", w4<stutfr>},
    {-274, "CHISQFB", w3<chisqfb>},
    {-299, "CHISQFA", w3<chisqfa>},
    {-300, "CHISQFN", w3<chisqfn>},
    {-301, "CHISQFD", w3<chisqfd>},
    // pairs
    {-302, "GAUSS2F", w7<gauss2f>, PAIR01},
    {-303, "GAUSS2D", w7<gauss2d>, PAIR01},
    {-314, "LAPLACE2D", w7<laplace2d>, PAIR01},
    {-316, "CAUCHY2D", w6<cauchy2d>, PAIR01},
    {-317, "LOGISTIC2D", w6<logistic2d>, PAIR01},
    {-313, "UNI2D", w6<uni2d>, SQUARE01},
    {-312, "UNI2F", w6<uni2f>, SQUARE01},
    {-236, "TRI2D", w6<tri2d>, SQUARE01},
    {-315, "TRI2F", w6<tri2f>, SQUARE01},
    // the studentized range
    {-340, "SRANGEF", w4<studrangef>},
    {-341, "SRANGEI", w4<studrangei>},
};

}  // namespace

const builtintables distribbuiltins = {"distrib", scalars, {}, {}, {}, {}};

}  // namespace tavo
