// The built-ins of survival tests, survival curves and survival-trial design,
// by code: one row per built-in, in the family of its code.
#include "stats/survival/builtins.h"

#include "stats/survival/survwrap.h"

namespace tavo {

namespace {

constexpr matscalarrow matscalars[] = {
    {-436, "HBPOWER", fetch::none, hbpowerf},
    {-439, "LAKATOS", fetch::none, lakatos},
};

constexpr matrixrow matrices[] = {
    {-725, "ACTCURVE", [](const int16_t *a, int16_t, int16_t) { return actf(a[1], a[2]); }},
    {-726, "KMCURVE", [](const int16_t *a, int16_t, int16_t) { return kmf(a[1], a[2]); }},
    {-747, "MHT", [](const int16_t *a, int16_t, int16_t) { return omtgt(a[1], a[2], a[3]); }},
    {-748, "THOMAST", [](const int16_t *a, int16_t, int16_t) { return thomastest(a[1]); }},
    {-749, "SURVT", [](const int16_t *a, int16_t, int16_t) { return sgtest(a[1], a[2]); }},
    {-750, "STEST", [](const int16_t *a, int16_t, int16_t) { return stest(a[1], a[2], a[3], a[4]); }},
    {-781, "LAKMARKOV", [](const int16_t *a, int16_t, int16_t n) { return lakmarkov(a, n); }},
};

}  // namespace

const builtintables survivalbuiltins = {"survival", {}, matscalars, matrices, {}, {}};

}  // namespace tavo
