// The wrappers of the normality tests.
#include "stats/hyptest/frame.h"
#include "stats/hyptest/normtests.h"

namespace tavo {

int16_t skewt(int16_t d) { return onesamplewrap(_skewt, d); }

int16_t kurtt(int16_t d) { return onesamplewrap(_kurtt, d); }

int16_t normt(int16_t d) { return onesamplewrap(_normt, d); }

}  // namespace tavo
