// The wrappers of the correlation tests.
#include "core/temps.h"
#include "stats/hyptest/corrtests.h"
#include "stats/hyptest/frame.h"

namespace tavo {

// Connects symbol-table operands to the correlation workers, by the shared one- and two-sample
// wrappers or, for four scalars, directly.
int16_t pearson(int16_t x, int16_t y) { return twosamplewrap(_pearson, x, y); }

// An omitted n2 reads as 0, which makes _corr2t drop its variance term.
int16_t corr2t(int16_t r1, int16_t r2, int16_t n1, int16_t n2) {
    promoted op;
    return op.answer(_corr2t(testscalar(r1, 0), testscalar(r2, 0), testscalar(n1, 0), testscalar(n2, 0), statpsw()));
}

int16_t kendl1(int16_t x, int16_t y) { return twosamplewrap(_kendl1, x, y); }

int16_t kendl2(int16_t tab) { return onesamplewrap(_kendl2, tab); }

}  // namespace tavo
