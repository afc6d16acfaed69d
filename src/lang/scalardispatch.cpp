// Scalar built-in dispatch: the argument slots, with the row's defaults for
// absent arguments, and the call of the registered wrapper of codes -1 to
// -399. A code without a row answers "function not available--zero returned".
#include "lang/scalardispatch.h"

#include <algorithm>
#include <cmath>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/stacks.h"

namespace tavo {

double builtineval(int16_t code, int16_t base) {
    const scalarrow *row = scalarrowof(code);
    if (!row) {
        warning("function not available--zero returned");
        return 0.0;
    }
    for (int k = 1; k <= argdefaults::SLOTS; ++k)
        slot[k] = k <= numargs ? resultstack[base + k - 1] : row->defaults.of(k);
    fpbegin();
    return fpbuiltin(row->fn(code, base));
}

// Elements of one block of builtinelements: few enough that evaluating a
// troubled block twice costs little, enough that the checks between blocks
// cost nothing.
constexpr int64_t ELEMENTBLOCK = 256;

void builtinelements(int16_t code, elementkernel kernel, const double *x, int64_t n, double *out, int64_t ld,
                     int16_t pos) {
    for (int64_t k0 = 0; k0 < n; k0 += ELEMENTBLOCK) {
        const int64_t k1 = std::min(n, k0 + ELEMENTBLOCK);
        // On trial: reports are held back (fptrap.h). fpbuiltin acts only on
        // a value that is not finite, so finite values with no report held
        // back are what builtineval gives.
        mathtrial = true;
        mathtrialhit = false;
        bool finite = true;
        for (int64_t k = k0; k < k1; ++k) {
            const double v = kernel(x[k]);
            finite &= std::isfinite(v);
            out[k * ld] = v;
        }
        mathtrial = false;
        if (finite && !mathtrialhit) continue;
        for (int64_t k = k0; k < k1; ++k) {
            resultstack[pos] = x[k];
            ridx = pos;
            numargs = 1;
            out[k * ld] = builtineval(code, pos);
        }
    }
}

}  // namespace tavo
