// Scalar built-in dispatch: the default argument values and the call of the
// registered wrapper of codes -1 to -399. A code without a wrapper answers
// "function not available--zero returned".
#include "lang/scalardispatch.h"

#include <algorithm>
#include <cmath>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/stacks.h"

namespace tavo {

namespace {

// Code-specific defaults of absent arguments.
void codedefaults(int16_t code) {
    auto absent = [](int k) { return numargs < k; };
    switch (code) {
        case -54: case -59: case -98: case -99: case -105: case -127: case -131: case -134: case -135: case -136:
        case -170: case -179: case -180: case -181: case -194: case -195: case -196: case -226: case -229:
        case -266: case -268: case -336:
            if (absent(2)) slot[2] = 1;
            break;
        case -68: case -106: case -107: case -171: case -172: case -174: case -231:
            if (absent(2)) slot[2] = 1;
            if (absent(3)) slot[3] = 0.5;
            break;
        case -221:  // BINRAN: p 0.5 in the second slot, n 1 in the third
            if (absent(2)) slot[2] = 0.5;
            if (absent(3)) slot[3] = 1;
            break;
        case -83: case -110: case -173: case -175:
            if (absent(2)) slot[2] = 1;
            if (absent(3)) slot[3] = 0;
            break;
        case -176: case -177: case -178: case -222:
            if (absent(2)) slot[2] = 0.5;
            break;
        case -43: case -56: case -76: case -77: case -86: case -87: case -88: case -90: case -92: case -128:
        case -130: case -207: case -214: case -216: case -244:
            if (absent(3)) slot[3] = 0;
            break;
        case -236: case -312: case -313: case -315:
            if (absent(3)) slot[3] = 0;
            if (absent(4)) slot[4] = 1;
            break;
        case -302: case -303: case -314: case -316: case -317:
            if (absent(3)) slot[3] = 0;
            if (absent(5)) slot[5] = 1;
            break;
        case -108: case -203: case -267:
            if (absent(5)) slot[5] = 1;
            break;
        default:
            break;
    }
}

}  // namespace

double builtineval(int16_t code, int16_t base) {
    slot[2] = slot[4] = slot[5] = slot[7] = 0;
    slot[3] = slot[6] = 1;
    for (int k = 2; k <= numargs && k <= 7; ++k) slot[k] = resultstack[base + k - 1];
    slot[1] = base >= 0 && base < STACKSIZE ? resultstack[base] : 0.0;
    codedefaults(code);
    scalarwrapper fn = scalarwrapperof(code);
    if (!fn) {
        warning("function not available--zero returned");
        return 0.0;
    }
    fpbegin();
    return fpbuiltin(fn(code, base));
}

// Elements of one block of builtinelements: few enough that evaluating a
// troubled block twice costs little, enough that the checks between blocks
// cost nothing.
constexpr int64_t ELEMENTBLOCK = 256;

void builtinelements(int16_t code, elementkernel kernel, const double *x, int64_t n, double *out, int64_t ld,
                     int16_t pos) {
    for (int64_t k0 = 0; k0 < n; k0 += ELEMENTBLOCK) {
        const int64_t k1 = std::min(n, k0 + ELEMENTBLOCK);
        // On trial: reports are held back (fptrap.h). fpbuiltin acts only on
        // a value that is not finite, so finite values with no report held
        // back are what builtineval gives.
        mathtrial = true;
        mathtrialhit = false;
        bool finite = true;
        for (int64_t k = k0; k < k1; ++k) {
            const double v = kernel(x[k]);
            finite &= std::isfinite(v);
            out[k * ld] = v;
        }
        mathtrial = false;
        if (finite && !mathtrialhit) continue;
        for (int64_t k = k0; k < k1; ++k) {
            resultstack[pos] = x[k];
            ridx = pos;
            numargs = 1;
            out[k * ld] = builtineval(code, pos);
        }
    }
}

}  // namespace tavo
