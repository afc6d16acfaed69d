// The wrappers of the t-tests and the F test: the operands' records, the
// defaults and the print switch to the worker, its column to a temporary.
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/ttests.h"

namespace tavo {

int16_t tmtest(int16_t d, int16_t m) {
    promoted op;
    const harray *dm = op.matrix(d);
    return op.answer(_tmtest(dm, testscalar(m, 0), statpsw()));
}

int16_t tstest(int16_t d1, int16_t d2) { return twosamplewrap(_tstest, d1, d2); }

int16_t tdtest(int16_t d1, int16_t d2) { return twosamplewrap(_tdtest, d1, d2); }

int16_t tptest(int16_t d1, int16_t d2) { return twosamplewrap(_tptest, d1, d2); }

int16_t ftest(int16_t d1, int16_t d2) { return twosamplewrap(_ftest, d1, d2); }

}  // namespace tavo
