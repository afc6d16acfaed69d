// Floating-point errors of the arithmetic operations and of built-ins: repair
// to the defined values and the per-statement reports.
#include "core/fpcheck.h"

#include <cfenv>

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

void fpbegin() { feclearexcept(FE_ALL_EXCEPT); }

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
