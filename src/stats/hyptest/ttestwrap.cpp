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

int16_t tstest(int16_t d1, int16_t d2) {
    promoted op;
    const harray *a = op.matrix(d1), *b = op.matrix(d2);
    return op.answer(_tstest(a, b, statpsw()));
}

int16_t tdtest(int16_t d1, int16_t d2) {
    promoted op;
    const harray *a = op.matrix(d1), *b = op.matrix(d2);
    return op.answer(_tdtest(a, b, statpsw()));
}

int16_t tptest(int16_t d1, int16_t d2) {
    promoted op;
    const harray *a = op.matrix(d1), *b = op.matrix(d2);
    return op.answer(_tptest(a, b, statpsw()));
}

int16_t ftest(int16_t d1, int16_t d2) {
    promoted op;
    const harray *a = op.matrix(d1), *b = op.matrix(d2);
    return op.answer(_ftest(a, b, statpsw()));
}

}  // namespace tavo
