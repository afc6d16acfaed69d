// The built-ins of the console, by code: MENUCHOICE (a scalar of its
// arguments, which it reads itself) and GETSTRINGS (a string matrix).
#include "console/builtins.h"

#include "console/dialogs.h"
#include "core/stacks.h"

namespace tavo {

namespace {

// MENUCHOICE(titles[, choices[, default[, colours]]]): the arguments follow
// the function on the operand stack; absent ones are 0.
double menuchoice(void *, int16_t i) {
    int16_t n = static_cast<int16_t>(polindex - i);
    auto arg = [&](int16_t k) { return k <= n ? polstack[i + k] : static_cast<int16_t>(0); };
    return MenuChoiceTAVO(arg(1), arg(2), arg(3), arg(4));
}

constexpr matscalarrow matscalars[] = {
    {-411, "MENUCHOICE", fetch::none, menuchoice},
};

constexpr matrixrow matrices[] = {
    {-768, "GETSTRINGS",
     [](const int16_t *a, int16_t, int16_t) { return GetStrings(a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
};

}  // namespace

const builtintables consolebuiltins = {"console", {}, matscalars, matrices, {}, {}};

}  // namespace tavo
