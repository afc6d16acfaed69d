// The wrappers of the normality tests.
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/normtests.h"

namespace tavo {

int16_t skewt(int16_t d) {
    promoted op;
    const harray *m = op.matrix(d);
    return op.answer(_skewt(m, statpsw()));
}

int16_t kurtt(int16_t d) {
    promoted op;
    const harray *m = op.matrix(d);
    return op.answer(_kurtt(m, statpsw()));
}

int16_t normt(int16_t d) {
    promoted op;
    const harray *m = op.matrix(d);
    return op.answer(_normt(m, statpsw()));
}

}  // namespace tavo
