// The built-ins of the regressions and the variance, binomial and agreement
// tests, by code: one row per built-in, in the family of its code.
#include "stats/regress/builtins.h"

#include "stats/regress/regwrap.h"

namespace tavo {

namespace {

constexpr matrixrow matrices[] = {
    // regressions
    {-772, "MLOGREG", [](const int16_t *a, int16_t, int16_t) { return glogreg(a[1], a[2], a[3], a[4]); }},
    {-771, "POISREG", [](const int16_t *a, int16_t, int16_t) { return poisreg(a[1], a[2], a[3]); }},
    {-769, "CORLREG", [](const int16_t *a, int16_t, int16_t) { return corlreg(a[1], a[2], a[3]); }},
    {-717, "LOGREG", [](const int16_t *a, int16_t, int16_t) { return logreg(a[1], a[2], a[3]); }},
    {-698, "LINREG", [](const int16_t *a, int16_t, int16_t) { return linreg(a[1], a[2], a[3]); }},
    // analysis of variance and the binomial, Levene and kappa tests
    {-756, "ANOVA1ET", [](const int16_t *a, int16_t, int16_t) { return anova1t(a[1], a[2]); }},
    {-755, "ANOVA1", [](const int16_t *a, int16_t, int16_t) { return anova1(a[1], a[2]); }},
    {-766, "ANOVA1B", [](const int16_t *a, int16_t, int16_t) { return anova1b(a[1]); }},
    {-760, "BINOMT", [](const int16_t *a, int16_t, int16_t) { return binomt(a[1], a[2]); }},
    {-697, "LEVENET", [](const int16_t *a, int16_t, int16_t) { return levenet(a[1], a[2]); }},
    {-688, "KAPPA", [](const int16_t *a, int16_t, int16_t) { return kappas(a[1], a[2], a[3]); }},
};

}  // namespace

const builtintables regressbuiltins = {"regress", {}, {}, matrices, {}, {}};

}  // namespace tavo
