// Scalar built-in dispatch: one table from code to worker for codes -1 to
// -342, the default argument values, and the codes computed here. A code
// without a worker answers "function not available--zero returned".
#include "lang/scalardispatch.h"

#include <array>
#include <cmath>

#include "core/dataread.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/timecal.h"
#include "lang/parser.h"
#include "linalg/numtheory.h"

namespace tavo {

double slot[8];       // filled by builtineval before each call
int16_t numargs = 0;  // set by dofunc and the tree evaluator

namespace {

constexpr double D = 0.01745329251994;  // the degree factor of the system (not exactly pi/180)

struct scalarentry {
    int16_t code;
    scalarworker fn;
};

double s(int k) { return slot[k]; }

// Workers by code. Codes of subsystems that are not built yet have no entry.
constexpr scalarentry scalartable[] = {
    {-1, [](int16_t, int16_t) { return expTAVO(s(1)); }},
    {-2, [](int16_t, int16_t) { return numargs > 1 ? fpdiv(logTAVO(s(1)), logTAVO(s(2))) : logTAVO(s(1)); }},
    {-3, [](int16_t, int16_t) { return log10TAVO(s(1)); }},
    {-4, [](int16_t, int16_t) { return sqrtTAVO(s(1)); }},
    {-5, [](int16_t, int16_t) { return sinTAVO(s(1)); }},
    {-6, [](int16_t, int16_t) { return sinTAVO(s(1) * D); }},
    {-7, [](int16_t, int16_t) { return cosTAVO(s(1)); }},
    {-8, [](int16_t, int16_t) { return cosTAVO(s(1) * D); }},
    {-9, [](int16_t, int16_t) { return tanTAVO(s(1)); }},
    {-10, [](int16_t, int16_t) { return tanTAVO(s(1) * D); }},
    {-11, [](int16_t, int16_t) { return sinhTAVO(s(1)); }},
    {-12, [](int16_t, int16_t) { return coshTAVO(s(1)); }},
    {-13, [](int16_t, int16_t) { return tanhTAVO(s(1)); }},
    {-14, [](int16_t, int16_t) { return asinTAVO(s(1)); }},
    {-15, [](int16_t, int16_t) { return acosTAVO(s(1)); }},
    {-16, [](int16_t, int16_t) { return atanTAVO(s(1)); }},
    {-18, [](int16_t, int16_t) { return std::floor(s(1)); }},
    {-19, [](int16_t, int16_t) { return atan2TAVO(s(1), s(2)); }},
    {-20, [](int16_t, int16_t) { return fpsub(s(1), fpmul(std::floor(fpdiv(s(1), s(2))), s(2))); }},
    {-23, [](int16_t, int16_t) { return std::fabs(s(1)); }},
    {-45, [](int16_t, int16_t) { return std::ceil(s(1)); }},
    {-64, [](int16_t, int16_t) { return fpdiv(1.0, tanTAVO(s(1))); }},
    {-65, [](int16_t, int16_t) { return etime(); }},
    {-67, [](int16_t, int16_t) { return fpdiv(logTAVO(s(1)), 0.6931471805599453); }},
    {-74, [](int16_t, int16_t) { return fpdiv(1.0, cosTAVO(s(1))); }},
    {-75, [](int16_t, int16_t) { return fpdiv(1.0, sinTAVO(s(1))); }},
    {-79, [](int16_t, int16_t) { return atanTAVO(fpdiv(1.0, s(1))); }},
    {-80, [](int16_t, int16_t) { return acosTAVO(fpdiv(1.0, s(1))); }},
    {-81, [](int16_t, int16_t) { return asinTAVO(fpdiv(1.0, s(1))); }},
    {-78, [](int16_t, int16_t) { return kread(0, 0, 0, nullptr); }},
    {-85,
     [](int16_t, int16_t) {
         double x = std::trunc(s(1));
         return x > 2147483647.0 ? 2147483647.0 : x < -2147483648.0 ? -2147483648.0 : (std::isnan(x) ? 0.0 : x);
     }},
    {-100,
     [](int16_t, int16_t) {
         ourprint("::%11.7g\n", s(1));
         return s(1);
     }},
    {-116, [](int16_t, int16_t) { return asinTAVO(s(1)) / D; }},
    {-117, [](int16_t, int16_t) { return acosTAVO(s(1)) / D; }},
    {-118, [](int16_t, int16_t) { return atanTAVO(s(1)) / D; }},
    {-119, [](int16_t, int16_t) { return atan2TAVO(s(1), s(2)) / D; }},
    {-205,
     [](int16_t, int16_t base) {
         double r = -MAXPOSV;
         for (int k = 0; k < numargs; ++k) r = resultstack[base + k] > r ? resultstack[base + k] : r;
         return r;
     }},
    {-206,
     [](int16_t, int16_t base) {
         double r = MAXPOSV;
         for (int k = 0; k < numargs; ++k) r = resultstack[base + k] < r ? resultstack[base + k] : r;
         return r;
     }},
    {-209, [](int16_t, int16_t) { return nprime(s(1)); }},
    {-339, [](int16_t, int16_t) { return julian(s(1), s(2), s(3)); }},
    {-342, [](int16_t, int16_t) { return roundd(s(1)); }},
};

constexpr std::array<scalarworker, 400> buildindex() {
    std::array<scalarworker, 400> a{};
    for (const scalarentry &e : scalartable) a[size_t(-e.code)] = e.fn;
    return a;
}
constexpr std::array<scalarworker, 400> scalarindex = buildindex();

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

scalarworker scalarworkerof(int16_t code) {
    if (code >= 0 || code < -399) return nullptr;
    return scalarindex[size_t(-code)];
}

double builtineval(int16_t code, int16_t base) {
    slot[2] = slot[4] = slot[5] = slot[7] = 0;
    slot[3] = slot[6] = 1;
    for (int k = 2; k <= numargs && k <= 7; ++k) slot[k] = resultstack[base + k - 1];
    slot[1] = base >= 0 && base < STACKSIZE ? resultstack[base] : 0.0;
    codedefaults(code);
    scalarworker fn = scalarworkerof(code);
    if (!fn) return builtincase(code);
    fpbegin();
    return fpbuiltin(fn(code, base));
}

double builtincase(int16_t) {
    warning("function not available--zero returned");
    return 0.0;
}

}  // namespace tavo
