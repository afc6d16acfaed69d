// The wrappers of the rank tests.
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/ranktests.h"

namespace tavo {

int16_t spearmant(int16_t d1, int16_t d2) { return twosamplewrap(_spearmant, d1, d2); }

int16_t wilcox1t(int16_t d, int16_t m) {
    promoted op;
    const harray *a = op.matrix(d);
    // The worker takes m before the data, the reverse of this wrapper's order; with m 0 it ranks
    // the data themselves.
    return op.answer(_wilcox1t(testscalar(m, 0), a, statpsw()));
}

// Operand order matters: the differences are d1 - d2, so exchanging the samples exchanges T+ and
// T-.
int16_t wilcox2t(int16_t d1, int16_t d2) { return twosamplewrap(_wilcox2t, d1, d2); }

int16_t mannwhitt(int16_t d1, int16_t d2) { return twosamplewrap(_mannwhitt, d1, d2); }

}  // namespace tavo
