// Floating-point errors of the arithmetic operations and of built-ins: repair
// to the defined values and the per-statement reports.
#include "core/fpcheck.h"

#include <cfenv>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

static double signedmax(bool negative) { return negative ? -MAXPOSV : MAXPOSV; }

// Counts one event and reports it while the budget lasts.
static void report(uint16_t &counter, const char *text) {
    ++counter;
    if (counter <= nflterrs) ourprint("%s", text);
}

double fprepair(double r, double a, double b, int op) {
    if (mathtrial) {
        mathtrialhit = true;
        return 0.0;
    }
    if (op == 5 && b == 0.0) {
        if (a == 0.0 || std::isnan(a)) {
            report(invalidopct, "\nFloating Point Error: Zero Divide by Zero\n");
            return 0.0;
        }
        report(zerodct, "\nFloating Point Error: Divide by Zero\n");
        return signedmax(std::signbit(a) != std::signbit(b));
    }
    report(overflct, "\nFloating Point Error: Overflow\n");
    // an invalid operation has no sign of its own: it is taken as positive
    return signedmax(!std::isnan(r) && std::signbit(r));
}

// The flags of overflow, division by zero and invalid operation are cleared
// only when one of them is set: the inexact flag, which nearly every
// operation raises, does not matter here, and writing the control register on
// every call would cost more than most built-ins.
void fpbegin() {
#if defined(__SSE2__)
    unsigned csr = _mm_getcsr();
    if (csr & 0x0Du) _mm_setcsr(csr & ~0x0Du);
#else
    if (fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID)) feclearexcept(FE_ALL_EXCEPT);
#endif
}

double fpbuiltin(double r) {
    if (__builtin_expect(std::isfinite(r), 1)) return r;
    if (fetestexcept(FE_DIVBYZERO)) {
        report(zerodct, "\nFloating Point Error: Divide by Zero\n");
        return signedmax(std::signbit(r));
    }
    if (std::isnan(r)) {
        report(invalidopct, "\nFloating Point Error: Zero Divide by Zero\n");
        return 0.0;
    }
    report(overflct, "\nFloating Point Error: Overflow\n");
    return signedmax(std::signbit(r));
}

}  // namespace tavo
