// The built-ins of the model engines' language layer, by code. MINIMIZE,
// MAXIMIZE, INTEGRATE and ITERATE read their operands from the operand
// stack themselves (they take any number); TRAJECTORY is a placeholder.
#include "models/stmt/builtins.h"

#include "core/output.h"
#include "models/stmt/integrate.h"
#include "models/stmt/minstmt.h"

namespace tavo {

namespace {

// TRAJECTORY(a1, ..., a8): a placeholder that takes one to eight operands of
// any kind and computes nothing: its value is its first operand.
int16_t trajectory(const int16_t *a, int16_t, int16_t n) {
    if (n < 1 || n > 8) error("function TRAJECTORY takes 8 arguments; 1 are mandatory");
    return a[1];
}

constexpr matscalarrow matscalars[] = {
    {-437, "MINIMIZE", fetch::none, [](void *, int16_t i) { return mindrv(int16_t(i + 1), 1); }},
    {-438, "MAXIMIZE", fetch::none, [](void *, int16_t i) { return mindrv(int16_t(i + 1), -1); }},
};

constexpr matrixrow matrices[] = {
    {-600, "INTEGRATE", [](const int16_t *, int16_t, int16_t n) { return integrateopf(n); }},
    {-634, "ITERATE", [](const int16_t *, int16_t, int16_t n) { return iterateop(n); }},
    {-672, "NMSIMPLEX", [](const int16_t *a, int16_t, int16_t n) { return nmsimplex(a[1], n >= 2 ? a[2] : 0); }},
    {-753, "LINPROG", [](const int16_t *a, int16_t, int16_t n) { return linprog(a[1], a[2], n >= 3 ? a[3] : 0); }},
    {-783, "TRAJECTORY", trajectory},
};

}  // namespace

const builtintables modelbuiltins = {"models", {}, matscalars, matrices, {}, {}};

}  // namespace tavo
