// The built-ins of the hypothesis tests, by code: each row hands the call's
// symbol operands (0 for an absent one) to the test's wrapper.
#include "stats/hyptest/builtins.h"

#include "stats/hyptest/ttests.h"

namespace tavo {

namespace {

constexpr matrixrow matrices[] = {
    // t-tests and the F test
    {-763, "TMT", [](const int16_t *a, int16_t, int16_t) { return tmtest(a[1], a[2]); }},
    {-708, "TST", [](const int16_t *a, int16_t, int16_t) { return tstest(a[1], a[2]); }},
    {-709, "TDT", [](const int16_t *a, int16_t, int16_t) { return tdtest(a[1], a[2]); }},
    {-710, "TPT", [](const int16_t *a, int16_t, int16_t) { return tptest(a[1], a[2]); }},
    {-711, "FTEST", [](const int16_t *a, int16_t, int16_t) { return ftest(a[1], a[2]); }},
};

}  // namespace

const builtintables hyptestbuiltins = {"stats/hyptest", {}, {}, matrices, {}, {}, {}};

}  // namespace tavo
