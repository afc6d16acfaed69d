// Scalar built-in dispatch: the argument slots, with the row's defaults for
// absent arguments, and the call of the registered wrapper of codes -1 to
// -399. A code without a row answers "function not available--zero returned".
#include "lang/scalardispatch.h"

#include <algorithm>
#include <limits>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/stacks.h"
#include "core/vecmath.h"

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
constexpr int64_t ELEMENTBLOCK = 1024;
constexpr double MAXFINITE = std::numeric_limits<double>::max();

// The values of one block on trial into v[0..n): false when it raised a
// report, a warning or an error, or gave a value that is not finite. Reports
// are held back (fptrap.h); fpbuiltin acts only on a value that is not
// finite, so finite values with no report held back are what builtineval
// gives.
static bool trial(const scalarrow &row, const double *pts, int64_t n, int16_t c, double *v) {
    mathtrial = true;
    mathtrialhit = mathtrialerror = false;
    blockdone done = blockdone::values;
    try {
        if (row.block) done = row.block(pts, n, c, row.defaults, v);
        else
            for (int64_t k = 0; k < n; ++k) v[k] = row.kernel(pts[k]);
    } catch (const abandonstmt &) {
        // only the error of a worker on trial; any other abandonment goes on
        if (!mathtrialerror) throw;
    }
    mathtrial = mathtrialerror = false;
    return !mathtrialhit && (done == blockdone::finite || vinside(v, n, -MAXFINITE, MAXFINITE));
}

bool builtinelements(int16_t code, const double *pts, int64_t n, int16_t c, double *out, int64_t ld, int16_t pos) {
    const scalarrow *row = scalarrowof(code);
    double v[ELEMENTBLOCK];
    if (!row || c < 1 || !(row->block ? row->block(pts, 0, c, row->defaults, v) != blockdone::none : row->kernel && c == 1))
        return false;
    for (int64_t k0 = 0; k0 < n; k0 += ELEMENTBLOCK) {
        const int64_t k1 = std::min(n, k0 + ELEMENTBLOCK);
        // a column of its own takes the values in place; a troubled block is
        // written again below
        if (ld == 1) {
            if (trial(*row, pts + k0 * c, k1 - k0, c, out + k0)) continue;
        } else if (trial(*row, pts + k0 * c, k1 - k0, c, v)) {
            for (int64_t k = k0; k < k1; ++k) out[k * ld] = v[k - k0];
            continue;
        }
        for (int64_t k = k0; k < k1; ++k) {
            for (int16_t j = 0; j < c; ++j) resultstack[pos + j] = pts[k * c + j];
            ridx = int16_t(pos + c - 1);
            numargs = c;
            out[k * ld] = builtineval(code, pos);
        }
    }
    return true;
}

}  // namespace tavo
