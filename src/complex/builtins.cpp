// The built-ins of complex arithmetic, by code: the forms of scalar codes for
// a matrix argument read as a complex number, built or still waiting.
#include "complex/builtins.h"

#include "complex/cmplx.h"
#include "core/operand.h"
#include "core/temps.h"

namespace tavo {

namespace {

// A scalar code with a row here takes a matrix argument, read as a complex
// number; a row without its wrapper is a complex form not built yet, which
// answers "function not available--zero returned".
constexpr matrixrow forms[] = {
    {-1, "EXP", nullptr}, {-2, "LOG", nullptr}, {-4, "SQRT", nullptr}, {-5, "SIN", nullptr}, {-7, "COS", nullptr},
    {-9, "TAN", nullptr}, {-11, "SINH", nullptr}, {-12, "COSH", nullptr}, {-13, "TANH", nullptr},
    {-14, "ASIN", nullptr}, {-15, "ACOS", nullptr}, {-16, "ATAN", nullptr}, {-17, "LOGGAMMA", nullptr},
    {-21, "ERF", nullptr},
    // ABS of a two-element matrix: the modulus of (first, second element)
    {-23, "ABS", [](const int16_t *a, int16_t, int16_t) { return putscalar(0, 0, KWOcabsf(mvalue(a[1]))); }},
    {-24, "ERFC", nullptr}, {-26, "BESSJ", nullptr}, {-27, "BESSY", nullptr},
    {-28, "BESSI", nullptr}, {-29, "BESSK", nullptr}, {-46, "ASINH", nullptr}, {-47, "ACOSH", nullptr},
    {-48, "ATANH", nullptr}, {-49, "ACOTANH", nullptr}, {-50, "ASECH", nullptr}, {-51, "ACOSECH", nullptr},
    {-64, "COTAN", nullptr}, {-70, "GAMMA", nullptr}, {-71, "EXPINT", nullptr}, {-74, "SEC", nullptr},
    {-75, "COSEC", nullptr}, {-79, "ACOTAN", nullptr}, {-80, "ASEC", nullptr}, {-81, "ACOSEC", nullptr},
    {-111, "COSECH", nullptr}, {-112, "SECH", nullptr}, {-113, "COTANH", nullptr}, {-159, "GUDER", nullptr},
    {-160, "AGUDER", nullptr}, {-235, "CPSI", nullptr}, {-262, "DILOG", nullptr}, {-265, "ERFI", nullptr},
    {-289, "STRUVEH", nullptr}, {-290, "STRUVEL", nullptr}, {-304, "CHU", nullptr}, {-305, "CHM", nullptr},
    {-306, "WHITM", nullptr}, {-307, "WHITW", nullptr}, {-308, "CHUDER", nullptr}, {-309, "WHITWDER", nullptr},
    {-310, "CHMDER", nullptr}, {-311, "WHITMDER", nullptr}, {-332, "ABRAM", nullptr},
};

}  // namespace

const builtintables complexbuiltins = {"complex", {}, {}, {}, {}, forms};

}  // namespace tavo
