// The entry points of the tests without a built-in code: symbol indices
// in, the worker's column as a temporary out.
#include "core/maxpos.h"
#include "core/operand.h"
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/moretests.h"

namespace tavo {

int16_t ksf2d1t(int16_t m, int16_t F) {
    promoted op;
    const harray *a = op.matrix(m);
    return op.answer(_ksf2d1t(a, F));
}

int16_t ksf2d2t(int16_t m1, int16_t m2) {
    promoted op;
    const harray *a = op.matrix(m1), *b = op.matrix(m2);
    return op.answer(_ksf2d2t(a, b));
}

int16_t mcnemar(int16_t t) {
    promoted op;
    const harray *a = op.matrix(t);
    return op.answer(_mcnemar(a));
}

int16_t bartlettt(int16_t d, int16_t marker) {
    promoted op;
    const harray *a = op.matrix(d);
    return op.answer(_bartlettt(a, marker ? getscalar(marker) : -MAXPOSV, statpsw()));
}

int16_t hotelt(int16_t y, int16_t u0) {
    promoted op;
    const harray *a = op.matrix(y);
    const harray *u = u0 ? op.matrix(u0) : nullptr;
    return op.answer(_hotelt(a, u, statpsw()));
}

int16_t hotel2t(int16_t d, int16_t e) { return twosamplewrap(_hotel2t, d, e); }

}  // namespace tavo
