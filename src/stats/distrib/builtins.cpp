// The built-ins of the distributions, by code: each scalar row reads the
// call's argument slots (absent arguments hold the row's defaults, else the
// generic 0, 0, 1, 0, 0, 1, 0) and calls its worker with them in order.
#include "stats/distrib/builtins.h"

#include "core/operand.h"
#include "core/slotcall.h"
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

// The element kernels of the one-argument calls that refuse nothing.
double gaussfone(double x) { return phistd(x); }
// The fixed 0 and 1 equal the generic second and third defaults, which the GAUSSD row keeps by
// giving none of its own. GAUSSD(x) thus has the same meaning through this kernel and through the
// slot call; if that row ever gets other defaults, these constants must follow.
double gaussdone(double x) { return phid(x, 0, 1); }

// Defaults: rates and scales 1, noncentralities 0, probabilities 0.5.
constexpr argdefaults SCALE1 = {0, 1};            // 2nd argument 1
// The third slot has to be reset because its generic value is 1, which the exponential workers
// would read as the origin x0. EXPF(1) is then 1 - e^-1 = 0.632; with the origin at 1 it would be
// 0, since x <= x0.
constexpr argdefaults SCALE1ORIGIN0 = {0, 1, 0};  // 2nd 1, 3rd 0
// Only the third entry differs from the generic list, where a 1 would turn a call without a
// noncentrality into a noncentral one. The two zeros before it are there because entries are
// matched by position.
constexpr argdefaults NONCENTRAL0 = {0, 0, 0};    // 3rd 0
// Both entries replace generic values that are degenerate here: 0 trials, and a probability of 1.
constexpr argdefaults TRIALS1HALF = {0, 1, .5};   // 2nd 1, 3rd 0.5
// The generic second slot is 0, which as a probability would leave no chance of success.
constexpr argdefaults PROBHALF = {0, .5};         // 2nd 0.5
// The first four entries repeat the generic values and serve only to reach the fifth, whose
// generic value is 0.
constexpr argdefaults ODDS1 = {0, 0, 1, 0, 1};    // 5th 1
// pairs: means 0 and variances 1; the unit square
constexpr argdefaults PAIR01 = {0, 0, 0, 0, 1};  // 3rd 0, 5th 1
// Slots three to six are a, b, c, d. The generic values would give a = 1, b = 0, which fails b > a
// and is refused; c = 0 and d = 1 already come from the generic fifth and sixth slots. UNI2F(0.5,
// 0.5) is thus 0.5 * 0.5 = 0.25.
constexpr argdefaults SQUARE01 = {0, 0, 0, 1};   // 3rd 0, 4th 1

// A row holds the code, the name, the slot call, the defaults, then optionally a one-argument
// kernel and a block kernel. Fields are positional, so {} keeps the generic defaults and nullptr
// skips the one-argument kernel where only a block kernel follows, as for CHISQI. Slots are bound
// in the worker's parameter order: reordering a worker's parameters changes what callers'
// arguments mean and which defaults they get. BETAF(x), for example, runs betaf(x, 1, 1, 0, 0, 1),
// the central case on [0, 1], with only the second value taken from SCALE1.
constexpr scalarrow scalars[] = {
    // distribution functions
    {-22, "GAUSSF", slotcall<phi>, {}, gaussfone},
    {-43, "STUTF", slotcall<stutf>, NONCENTRAL0},
    {-44, "QFF", slotcall<qff>},
    {-56, "CHISQF", slotcall<chisqf>, NONCENTRAL0},
    {-82, "KSMF", slotcall<ksmf>, {}, ksmf},
    {-86, "ASTUT", slotcall<astutf>, NONCENTRAL0},
    {-126, "KSF", slotcall<ksf>},
    {-131, "POISSF", slotcall<poissf>, SCALE1},
    {-134, "GAMMAF", slotcall<gammafTAVO>, SCALE1},
    {-136, "BETAF", slotcall<betaf>, SCALE1},
    {-173, "EXPF", slotcall<expfdist>, SCALE1ORIGIN0},
    {-174, "NBINF", slotcall<nbinf>, TRIALS1HALF},
    {-176, "GEOMF", slotcall<geof>, PROBHALF},
    {-179, "WEIBF", slotcall<weibf>, SCALE1},
    {-182, "LOGISF", slotcall<logisf>},
    {-185, "CAUCHYF", slotcall<cauchyf>},
    {-188, "GUMBELF", slotcall<gumbelf>},
    {-191, "LAPLACF", slotcall<laplacef>},
    {-194, "PARETOF", slotcall<paretof>, SCALE1},
    {-197, "UNIF", slotcall<unif>},
    {-200, "TRIF", slotcall<trif>},
    {-203, "HGEOMF", slotcall<hgeof>, ODDS1},
    {-252, "LNORMF", slotcall<lnormf>},
    {-259, "HNORMF", slotcall<hnormf>},
    // densities and probabilities
    {-54, "GAMMAD", slotcall<gammad>, SCALE1},
    {-88, "CHISQD", slotcall<chisqd>, NONCENTRAL0},
    {-90, "STUTD", slotcall<stutd>, NONCENTRAL0},
    {-91, "QFD", slotcall<qfd>},
    {-92, "ASTUTD", slotcall<astutd>, NONCENTRAL0},
    {-104, "GAUSSD", slotcall<phid>, {}, gaussdone},
    {-105, "POISSD", slotcall<poissd>, SCALE1},
    {-106, "BINOMD", slotcall<binomd>, TRIALS1HALF},
    {-107, "NBIND", slotcall<nbind>, TRIALS1HALF},
    {-108, "HGEOMD", slotcall<hgeod>, ODDS1},
    {-109, "LNORMD", slotcall<lnormd>},
    {-110, "EXPD", slotcall<expd>, SCALE1ORIGIN0},
    {-133, "LOGSERD", slotcall<logserd>},
    {-135, "BETAD", slotcall<betad>, SCALE1},
    {-177, "GEOMD", slotcall<geod>, PROBHALF},
    {-180, "WEIBD", slotcall<weibd>, SCALE1},
    {-183, "LOGISD", slotcall<logisd>},
    {-186, "CAUCHYD", slotcall<cauchyd>},
    {-189, "GUMBELD", slotcall<gumbeld>},
    {-192, "LAPLACED", slotcall<laplaced>},
    {-195, "PARETOD", slotcall<paretod>, SCALE1},
    {-198, "UNID", slotcall<unid>},
    {-201, "TRID", slotcall<trid>},
    {-261, "HNORD", slotcall<hnormd>},
    // quantiles
    {-66, "GAUSSI", slotcall<phii>},
    {-170, "POISSI", slotcall<poissi>, SCALE1},
    {-171, "BINOMI", slotcall<binomi>, TRIALS1HALF},
    {-172, "NBINI", slotcall<nbini>, TRIALS1HALF},
    {-175, "EXPI", slotcall<expi>, SCALE1ORIGIN0},
    {-178, "GEOMI", slotcall<geoi>, PROBHALF},
    {-181, "WEIBI", slotcall<weibi>, SCALE1},
    {-184, "LOGISI", slotcall<logisi>},
    {-187, "CAUCHYI", slotcall<cauchyi>},
    {-190, "GUMBELI", slotcall<gumbeli>},
    {-193, "LAPLACEI", slotcall<laplacei>},
    {-196, "PARETOI", slotcall<paretoi>, SCALE1},
    {-199, "UNII", slotcall<unii>},
    {-202, "TRII", slotcall<trii>},
    {-258, "LNORMI", slotcall<lnormi>},
    {-260, "HNORMI", slotcall<hnormi>},
    {-266, "BETAI", slotcall<betai>, SCALE1},
    {-267, "HGEOMI", slotcall<hgeoi>, ODDS1},
    {-268, "GAMMAI", slotcall<gammai>, SCALE1, nullptr, blockof<gammai>},
    // chi-square, t, |t| and F inverses
    {-76, "CHISQI", slotcall<chisqi>, NONCENTRAL0, nullptr, blockof<chisqi>},
    {-77, "STUTI1", slotcall<stuti>, NONCENTRAL0},
    {-87, "ASTUTI1", slotcall<astuti>, NONCENTRAL0},
    {-103, "QFI1", slotcall<qfi>, {}, nullptr, blockof<qfi>},
    {-207, "CHISQI2", slotcall<chisqi2>, NONCENTRAL0},
    {-208, "CHISQI3", slotcall<chisqi3>},
    {-214, "STUTI2", slotcall<stuti2>, NONCENTRAL0},
    {-215, "STUTI3", slotcall<stuti3>},
    {-216, "ASTUTI2", slotcall<astuti2>, NONCENTRAL0},
    {-217, "ASTUTI3", slotcall<astuti3>},
    {-218, "QFI2", slotcall<qfi2>},
    {-219, "QFI3", slotcall<qfi3>},
    {-220, "QFI4", slotcall<qfi4>},
    // power and sample size
    {-223, "QFA", slotcall<qfa>},
    {-232, "QFB", slotcall<qfb>},
    {-233, "QFN", slotcall<qfn>},
    {-234, "QFE", slotcall<qfe>},
    {-253, "STUTFA", slotcall<stutfa>},
    {-254, "STUTFB", slotcall<stutfb>},
    {-255, "STUTFN", slotcall<stutfn>},
    {-256, "STUTFT", slotcall<stutft>},
    {-257, "STUTFR", slotcall<stutfr>},
    {-274, "CHISQFB", slotcall<chisqfb>},
    {-299, "CHISQFA", slotcall<chisqfa>},
    {-300, "CHISQFN", slotcall<chisqfn>},
    {-301, "CHISQFD", slotcall<chisqfd>},
    // pairs
    {-302, "GAUSS2F", slotcall<gauss2f>, PAIR01},
    {-303, "GAUSS2D", slotcall<gauss2d>, PAIR01},
    {-314, "LAPLACE2D", slotcall<laplace2d>, PAIR01},
    {-316, "CAUCHY2D", slotcall<cauchy2d>, PAIR01},
    {-317, "LOGISTIC2D", slotcall<logistic2d>, PAIR01},
    {-313, "UNI2D", slotcall<uni2d>, SQUARE01},
    {-312, "UNI2F", slotcall<uni2f>, SQUARE01},
    {-236, "TRI2D", slotcall<tri2d>, SQUARE01},
    {-315, "TRI2F", slotcall<tri2f>, SQUARE01},
    // the studentized range
    {-340, "SRANGEF", slotcall<studrangef>},
    {-341, "SRANGEI", slotcall<studrangei>},
};

}  // namespace

// The rows above have internal linkage and leave this file only through this object. A const at
// namespace scope would be internal too; the extern declaration in builtins.h, included above, is
// what makes it visible to other files. The four remaining tables are empty, as the distributions
// contribute scalar rows alone.
const builtintables distribbuiltins = {"distrib", scalars, {}, {}, {}, {}};

}  // namespace tavo
