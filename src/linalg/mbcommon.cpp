// Helpers shared by the matrix built-ins: integer truncation of operand
// values, division with the floating-point layer's repair, keyboard polling.
#include "linalg/mbcommon.h"

#include <cmath>

#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"
#include "lang/instream.h"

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

// Counts one event of a kind and prints its report while within the budget.
static void fpreport(uint16_t &counter, const char *text) {
    ++counter;
    if (counter <= nflterrs) ourprint("%s", text);
}

double mbdiv(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) {
            fpreport(invalidopct, "\nFloating Point Error: Zero Divide by Zero\n");
            return 0.0;
        }
        fpreport(zerodct, "\nFloating Point Error: Divide by Zero\n");
        return (std::signbit(a) != std::signbit(b)) ? -MAXPOSV : MAXPOSV;
    }
    double r = a / b;
    if (std::isinf(r) && std::isfinite(a)) {
        fpreport(overflct, "\nFloating Point Error: Overflow\n");
        return r < 0 ? -MAXPOSV : MAXPOSV;
    }
    return r;
}

void mbpoll(const char *name) {
    chkkeyqorr(nullptr, 1, 0);
    if (stopsw) error("%s INTERRUPTED BY Q", name);
}

}  // namespace tavo
