// The built-ins of random variates, permutations and sphere points, by code:
// each variate's row reads the argument slots (seed first) with its defaults.
#include "stats/random/builtins.h"

#include <cmath>

#include "core/operand.h"
#include "core/slotcall.h"
#include "core/temps.h"
#include "stats/random/perm.h"
#include "stats/random/variates.h"

namespace tavo {

namespace {

constexpr argdefaults SCALE1 = {0, 1};            // 2nd argument 1
constexpr argdefaults SCALE1ORIGIN0 = {0, 1, 0};  // 2nd 1, 3rd 0
constexpr argdefaults THIRD0 = {0, 0, 0};         // 3rd 0
constexpr argdefaults PROBHALF = {0, .5};         // 2nd 0.5

// The value of operand a (0: absent, the value dflt).
double valueor(int16_t a, double dflt) { return a ? svalue(a) : dflt; }

// RANPERM(m, n, k, seed): n m, k 1 and seed 0 when absent
int16_t ranperm(const int16_t *a, int16_t, int16_t) {
    double m = svalue(a[1]);
    return putmatrix(0, 0, _ranperm(m, valueor(a[2], m), valueor(a[3], 1), valueor(a[4], 0)));
}

// RANDOMIZE(n, k, sorted, seed): k 2, sorted 0 and seed 0 when absent
int16_t assign(const int16_t *a, int16_t, int16_t) {
    return putmatrix(0, 0, _assign(svalue(a[1]), valueor(a[2], 2), std::trunc(valueor(a[3], 0)) != 0, valueor(a[4], 0)));
}

// SPHERERAN(seed, d)
int16_t sphereran(const int16_t *a, int16_t, int16_t) { return putmatrix(0, 0, _sphereran(svalue(a[1]), svalue(a[2]))); }

constexpr matrixrow matrices[] = {
    {-650, "RANPERM", ranperm},
    {-730, "SPHERERAN", sphereran},
    {-754, "RANDOMIZE", assign},
};

constexpr scalarrow scalars[] = {
    {-58, "NORMRAN", slotcall<normran>, {}, nullptr, normranblock},
    {-59, "POISRAN", slotcall<poisran>, SCALE1},
    {-83, "EXPRAN", slotcall<expran>, SCALE1ORIGIN0},
    {-93, "IRAN", slotcall<iran>},
    {-127, "BETARAN", slotcall<betaran>, SCALE1},
    {-128, "CHISQRAN", slotcall<chisqran>, THIRD0},
    {-129, "FRAN", slotcall<qfran>},
    {-130, "STUTRAN", slotcall<stutran>, THIRD0},
    {-221, "BINRAN", slotcall<binran>, {0, .5, 1}, nullptr, binranblock},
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
    {-336, "GAMRAN", slotcall<gamran>, SCALE1, nullptr, gamranblock},
    {-337, "HNORMRAN", slotcall<hnormr>},
};

}  // namespace

const builtintables randombuiltins = {"random", scalars, {}, matrices, {}, {}};

}  // namespace tavo
