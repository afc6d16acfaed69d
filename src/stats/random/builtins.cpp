// The built-ins of random variates, permutations and sphere points, by code:
// each variate's row reads the argument slots (seed first) with its defaults.
#include "stats/random/builtins.h"

#include "core/slotcall.h"
#include "stats/random/variates.h"

namespace tavo {

namespace {

constexpr argdefaults SCALE1 = {0, 1};            // 2nd argument 1
constexpr argdefaults SCALE1ORIGIN0 = {0, 1, 0};  // 2nd 1, 3rd 0
constexpr argdefaults THIRD0 = {0, 0, 0};         // 3rd 0
constexpr argdefaults PROBHALF = {0, .5};         // 2nd 0.5

constexpr scalarrow scalars[] = {
    {-58, "NORMRAN", slotcall<normran>},
    {-59, "POISRAN", slotcall<poisran>, SCALE1},
    {-83, "EXPRAN", slotcall<expran>, SCALE1ORIGIN0},
    {-93, "IRAN", slotcall<iran>},
    {-127, "BETARAN", slotcall<betaran>, SCALE1},
    {-128, "CHISQRAN", slotcall<chisqran>, THIRD0},
    {-129, "FRAN", slotcall<qfran>},
    {-130, "STUTRAN", slotcall<stutran>, THIRD0},
    {-221, "BINRAN", slotcall<binran>, {0, .5, 1}},
    {-222, "GEOMRAN", slotcall<geomran>, PROBHALF},
    {-224, "CAUCHYRAN", slotcall<cauchyran>},
    {-225, "LOGISRAN", slotcall<logisran>},
    {-226, "WEIBRAN", slotcall<weibran>, SCALE1},
    {-227, "LAPLACERAN", slotcall<laplaceran>},
    {-228, "GUMBELRAN", slotcall<gumbelran>},
    {-229, "PARETORAN", slotcall<paretoran>, SCALE1},
    {-230, "TRIRAN", slotcall<triran>},
    {-231, "NBINRAN", slotcall<nbinran>, {0, 1, .5}},
    {-335, "LNORMRAN", slotcall<lnormr>},
    {-336, "GAMRAN", slotcall<gamran>, SCALE1},
    {-337, "HNORMRAN", slotcall<hnormr>},
};

}  // namespace

const builtintables randombuiltins = {"random", scalars, {}, {}, {}, {}};

}  // namespace tavo
