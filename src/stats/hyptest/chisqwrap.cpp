// The wrappers of the chi-square tests: absent matrices as null records,
// the correction flag as 0.5 (absent or non-zero) or 0.
#include "core/temps.h"
#include "stats/hyptest/chisq.h"
#include "stats/hyptest/frame.h"

namespace tavo {

// Each wrapper opens a promoted op, turns its indices into records and plain numbers, and passes
// the worker's new column to op.answer.
static double correction(int16_t flag) { return testscalar(flag, 1) != 0 ? 0.5 : 0; }

int16_t chisq1t(int16_t d, int16_t e, int16_t m, int16_t v, int16_t flag) {
    promoted op;
    const harray *dm = op.matrix(d);
    const harray *em = e ? op.matrix(e) : nullptr;
    const harray *vm = v ? op.matrix(v) : nullptr;
    return op.answer(_chisq1t(dm, em, testscalar(m, 1), vm, correction(flag), statpsw()));
}

// f is handed on as an index and not read here.
int16_t chisqft(int16_t d, int16_t f, int16_t m, int16_t flag) {
    promoted op;
    const harray *dm = op.matrix(d);
    return op.answer(_chisqft(dm, f, testscalar(m, 1), correction(flag), statpsw()));
}

// An omitted m counts as 2 here but as 1 in the other two tests.
int16_t chisq2t(int16_t d1, int16_t d2, int16_t m) {
    promoted op;
    const harray *a = op.matrix(d1), *b = op.matrix(d2);
    return op.answer(_chisq2t(a, b, testscalar(m, 2), statpsw()));
}

int16_t cntab1(int16_t t, int16_t marker) {
    promoted op;
    const harray *tm = op.matrix(t);
    return op.answer(_cntab1(tm, testmarker(marker), statpsw()));
}

}  // namespace tavo
