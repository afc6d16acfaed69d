// Helpers shared by the matrix built-ins: integer truncation of operand
// values and keyboard polling.
#include "linalg/mbcommon.h"

#include <cmath>
#include <cstdint>

#include "core/hooks.h"
#include "core/output.h"

namespace tavo {

int32_t trunc32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return int32_t(x);
}

int16_t trunc16(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 32767.0) return INT16_MAX;
    if (x <= -32768.0) return INT16_MIN;
    return int16_t(x);
}

void mbpoll(const char *name) {
    if (keyqhook()) error("%s INTERRUPTED BY Q", name);
}

}  // namespace tavo
