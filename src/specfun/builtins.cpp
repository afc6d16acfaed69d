// The built-ins of the special functions, by code: each row reads the call's
// argument slots (absent ones: second 0, third 1) and calls its worker.
#include "specfun/builtins.h"

#include "core/operand.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/incomplete.h"
#include "specfun/invhyp.h"
#include "specfun/siciei.h"
#include "specfun/uniran.h"

namespace tavo {

namespace {

double s(int k) { return slot[k]; }

constexpr scalarrow scalars[] = {
    {-17, "LOGGAMMA", [](int16_t, int16_t) { return loggamma(s(1)); }},
    {-21, "ERF", [](int16_t, int16_t) { return erfTAVO(s(1)); }},
    {-24, "ERFC", [](int16_t, int16_t) { return erfcTAVO(s(1)); }},
    // UNIRAN(seed, a, b): uniform between a (0) and b (1)
    {-25, "UNIRAN", [](int16_t, int16_t) { return (s(3) - s(2)) * uni(s(1)) + s(2); }},
    {-42, "IBETA", [](int16_t, int16_t) { return ibeta(s(1), s(2), s(3)); }},
    {-46, "ASINH", [](int16_t, int16_t) { return asinhTAVO(s(1)); }},
    {-47, "ACOSH", [](int16_t, int16_t) { return acoshTAVO(s(1)); }},
    {-48, "ATANH", [](int16_t, int16_t) { return atanhTAVO(s(1)); }},
    {-49, "ACOTANH", [](int16_t, int16_t) { return actnh(s(1)); }},
    {-50, "ASECH", [](int16_t, int16_t) { return asech(s(1)); }},
    {-51, "ACOSECH", [](int16_t, int16_t) { return acsch(s(1)); }},
    {-52, "BETA", [](int16_t, int16_t) { return beta(s(1), s(2)); }},
    {-53, "IGAMMA", [](int16_t, int16_t) { return igamma(s(1), s(2)); }},
    {-60, "EXPINTN", [](int16_t, int16_t) { return expintn(s(1), s(2)); }},
    {-61, "SININT", [](int16_t c, int16_t) { return sicieif(s(1), c); }},
    {-62, "COSINT", [](int16_t c, int16_t) { return sicieif(s(1), c); }},
    {-69, "DIGAMMA", [](int16_t, int16_t) { return digamma(s(1)); }},
    {-70, "GAMMA", [](int16_t, int16_t) { return gammaTAVO(s(1)); }},
    {-71, "EXPINT", [](int16_t c, int16_t) { return sicieif(s(1), c); }},
    {-72, "LOGINT", [](int16_t, int16_t) { return logint(s(1)); }},
    {-159, "GUDER", [](int16_t, int16_t) { return guder(s(1)); }},
    {-160, "AGUDER", [](int16_t, int16_t) { return aguder(s(1)); }},
    {-169, "JBETA", [](int16_t, int16_t) { return jbeta(s(1), s(2), s(3)); }},
    {-204, "JGAMMA", [](int16_t, int16_t) { return jgamma(s(1), s(2)); }},
    {-263, "FRESNELS", [](int16_t c, int16_t) { return fresnelsc(s(1), c); }},
    {-264, "FRESNELC", [](int16_t c, int16_t) { return fresnelsc(s(1), c); }},
    {-265, "ERFI", [](int16_t c, int16_t) { return erfi(s(1), c); }},
    {-269, "ERFCI", [](int16_t c, int16_t) { return erfi(s(1), c); }},
    {-293, "SINHINT", [](int16_t c, int16_t) { return sicieif(s(1), c); }},
    {-294, "COSHINT", [](int16_t c, int16_t) { return sicieif(s(1), c); }},
};

}  // namespace

const builtintables specfunbuiltins = {"specfun", scalars, {}, {}, {}, {}};

}  // namespace tavo
