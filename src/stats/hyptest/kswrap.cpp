// The wrappers of the Kolmogorov-Smirnov tests: the function argument goes
// to the worker as its symbol index.
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/kstests.h"

namespace tavo {

int16_t ks1t(int16_t m, int16_t f) {
    promoted op;
    const harray *a = op.matrix(m);
    return op.answer(_ks1t(a, f, statpsw()));
}

int16_t ks2t(int16_t m1, int16_t m2) { return twosamplewrap(_ks2t, m1, m2); }

int16_t ksf1t(int16_t m, int16_t f) {
    promoted op;
    const harray *a = op.matrix(m);
    return op.answer(_ksf1t(a, f, statpsw()));
}

int16_t ksf2t(int16_t m1, int16_t m2) { return twosamplewrap(_ksf2t, m1, m2); }

}  // namespace tavo
