// The built-ins of complex arithmetic, by code: the forms of scalar codes for
// a matrix argument read as a complex number.
#include "complex/builtins.h"

#include "complex/cmplx.h"
#include "core/operand.h"
#include "core/temps.h"

namespace tavo {

namespace {

constexpr matrixrow forms[] = {
    // ABS of a two-element matrix: the modulus of (first, second element)
    {-23, "ABS", [](const int16_t *a, int16_t, int16_t) { return putscalar(0, 0, KWOcabsf(mvalue(a[1]))); }},
};

}  // namespace

const builtintables complexbuiltins = {"complex", {}, {}, {}, {}, forms};

}  // namespace tavo
