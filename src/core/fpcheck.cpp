// Floating-point errors of the arithmetic operations and of built-ins: repair
// to the defined values and the per-statement reports.
#include "core/fpcheck.h"

#include <cfenv>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

static double signedmax(bool negative) { return negative ? -MAXPOSV : MAXPOSV; }

double finitevalue(double r) {
    if (std::isfinite(r)) return r;
    return std::isnan(r) ? 0.0 : signedmax(std::signbit(r));
}

// Counts one event and reports it while the budget lasts.
static void report(uint32_t &counter, const char *text) {
    counterror(counter);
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

// Whether every element of v[0..n) is finite: the exponent field all ones
// marks an infinity or a NaN, and only that field carries into the sign bit
// when one more unit is added to it. No branch and no comparison per
// element, so that a result of millions of elements costs a pass at about
// the speed of reading it.
static bool allfinite(const double *v, int64_t n) {
    constexpr uint64_t EXPONENT = 0x7FF0000000000000ull, ONEUNIT = 0x0010000000000000ull;
    uint64_t carry = 0;
    for (int64_t i = 0; i < n; ++i) {
        uint64_t b;
        std::memcpy(&b, v + i, sizeof b);
        carry |= (b & EXPONENT) + ONEUNIT;
    }
    return (carry >> 63) == 0;
}

int64_t fprepairnamed(double *v, int64_t n, const char *label) {
    if (__builtin_expect(allfinite(v, n), 1)) return 0;
    // the kinds found, reported once each: a division by zero as the flag
    // tells it (fpbuiltin), another infinity as an overflow, a NaN as an
    // invalid operation
    const bool divided = fetestexcept(FE_DIVBYZERO) != 0;
    int64_t overflows = 0, zerodivs = 0, invalids = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double r = v[i];
        if (std::isfinite(r)) continue;
        if (std::isnan(r)) ++invalids;
        else ++(divided ? zerodivs : overflows);
        v[i] = finitevalue(r);
    }
    if (mathtrial) {
        mathtrialhit = true;
    } else {
        const std::string name(label ? label : "");
        if (zerodivs) report(zerodct, ("\nFloating Point Error: Divide by Zero in " + name + "\n").c_str());
        if (overflows) report(overflct, ("\nFloating Point Error: Overflow in " + name + "\n").c_str());
        if (invalids) report(invalidopct, ("\nFloating Point Error: Zero Divide by Zero in " + name + "\n").c_str());
    }
    return overflows + zerodivs + invalids;
}

double fpbuiltinnamed(double r, const char *label) {
    if (__builtin_expect(std::isfinite(r), 1)) return r;
    fprepairnamed(&r, 1, label);
    return r;
}

}  // namespace tavo
