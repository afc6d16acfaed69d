// The built-ins of the model engines' language layer, by code. Both read all
// of their operands from the operand stack (they take any number).
#include "models/stmt/builtins.h"

#include "models/stmt/integrate.h"

namespace tavo {

namespace {

constexpr matrixrow matrices[] = {
    {-600, "INTEGRATE", [](const int16_t *, int16_t, int16_t n) { return integrateopf(n); }},
    {-634, "ITERATE", [](const int16_t *, int16_t, int16_t n) { return iterateop(n); }},
};

}  // namespace

const builtintables stmtbuiltins = {"stmt", {}, {}, matrices, {}, {}};

}  // namespace tavo
