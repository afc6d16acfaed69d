// The wrappers of the Kruskal-Wallis and Friedman tests.
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/kwtest.h"

namespace tavo {

int16_t kwtest(int16_t d, int16_t marker) {
    promoted op;
    const harray *m = op.matrix(d);
    return op.answer(_kwtest(m, testmarker(marker), statpsw()));
}

int16_t friedt(int16_t d) { return onesamplewrap(_friedt, d); }

}  // namespace tavo
