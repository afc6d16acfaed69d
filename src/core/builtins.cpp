// The core's built-ins: the elementary functions, time and calendar, the
// sizes of matrices and strings, SHAPE, and the string functions.
#include "core/builtins.h"

#include <cmath>

#include "core/degrees.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/stacks.h"
#include "core/strbuiltins.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/timecal.h"

namespace tavo {

namespace {

double s(int k) { return slot[k]; }

// The elementary built-ins of one argument: each kernel is also the element
// kernel of its row, and onearg makes the wrapper from it. The cheapest (ABS,
// FLOOR, CEILING, INT, ROUND) also loop over a block by themselves
// (block1), where a call through the row for each element would cost more
// than the function.
template <elementkernel K>
double onearg(int16_t, int16_t) {
    return K(slot[1]);
}

double floorx(double x) { return std::floor(x); }
double absx(double x) { return std::fabs(x); }
double ceilingx(double x) { return std::ceil(x); }
double cotan(double x) { return fpdiv(1.0, tanTAVO(x)); }
double log2x(double x) { return fpdiv(logTAVO(x), 0.6931471805599453); }
double sec(double x) { return fpdiv(1.0, cosTAVO(x)); }
double cosec(double x) { return fpdiv(1.0, sinTAVO(x)); }
double acotan(double x) { return atanTAVO(fpdiv(1.0, x)); }
double asec(double x) { return acosTAVO(fpdiv(1.0, x)); }
double acosec(double x) { return asinTAVO(fpdiv(1.0, x)); }
double intx(double x) {
    x = std::trunc(x);
    return x > 2147483647.0 ? 2147483647.0 : x < -2147483648.0 ? -2147483648.0 : (std::isnan(x) ? 0.0 : x);
}

// MOD: x - FLOOR(x/y) y, with the sign of y. The form holds while x and
// FLOOR(x/y) y are below 2^53 in magnitude, where both are exact. Beyond,
// the product rounds to an even integer and the form gave a wrong residue
// (MOD(1E16, 3) was 0 for 1, MOD(2^53 + 2, 3) 2 for 1, MOD(1E16, 3.5) 0 for
// 0.5; MOD(1 - 2^53, 3) 1 for 2, the product -2^53 - 1 rounding to -2^53),
// and once x/y is past 2^53 the quotient holds no whole part (MOD(1E300, 7)
// was 0; MOD(1E300, 1E-300) overflowed). There the exact remainder
// fmod(x, y), which has the sign of x, moved to the sign of y. Below, the
// form stands as it always was. y = 0 keeps its report of the division and
// gives x. tests/e2e/values/modbig.do; tests/core/mod_test.cpp, rows of
// data/modref.txt against exact remainders.
double modx(double x, double y) {
    constexpr double TWO53 = 9007199254740992.0;
    if (y != 0 && std::isfinite(x) && std::isfinite(y) &&
        !(std::fabs(x) < TWO53 && std::fabs(x / y) < TWO53 && std::fabs(std::floor(x / y) * y) < TWO53)) {
        double r = std::fmod(x, y);
        if (r == 0) return 0.0;  // +0, as the form gives
        return std::signbit(r) != std::signbit(y) ? r + y : r;
    }
    return fpsub(x, fpmul(std::floor(fpdiv(x, y)), y));
}

constexpr scalarrow scalars[] = {
    {-1, "EXP", onearg<expTAVO>, {}, expTAVO, guardedarray<expblock>},
    {-2, "LOG", [](int16_t, int16_t) { return numargs > 1 ? fpdiv(logTAVO(s(1)), logTAVO(s(2))) : logTAVO(s(1)); },
     {}, logTAVO, guardedarray<logblock>},
    {-3, "LOG10", onearg<log10TAVO>, {}, log10TAVO, guardedarray<log10block>},
    {-4, "SQRT", onearg<sqrtTAVO>, {}, sqrtTAVO, guardedarray<sqrtblock>},
    {-5, "SIN", onearg<sinTAVO>, {}, sinTAVO, guardedarray<sinblock>},
    {-6, "SIND", onearg<sindTAVO>, {}, sindTAVO},
    {-7, "COS", onearg<cosTAVO>, {}, cosTAVO, guardedarray<cosblock>},
    {-8, "COSD", onearg<cosdTAVO>, {}, cosdTAVO},
    {-9, "TAN", onearg<tanTAVO>, {}, tanTAVO, guardedarray<tanblock>},
    {-10, "TAND", onearg<tandTAVO>, {}, tandTAVO},
    {-11, "SINH", onearg<sinhTAVO>, {}, sinhTAVO},
    {-12, "COSH", onearg<coshTAVO>, {}, coshTAVO},
    {-13, "TANH", onearg<tanhTAVO>, {}, tanhTAVO},
    {-14, "ASIN", onearg<asinTAVO>, {}, asinTAVO},
    {-15, "ACOS", onearg<acosTAVO>, {}, acosTAVO},
    {-16, "ATAN", onearg<atanTAVO>, {}, atanTAVO, guardedarray<atanblock>},
    {-18, "FLOOR", onearg<floorx>, {}, floorx, block1<floorx>},
    {-19, "ATAN2", [](int16_t, int16_t) { return atan2TAVO(s(1), s(2)); }},
    {-20, "MOD", [](int16_t, int16_t) { return modx(s(1), s(2)); }},
    {-23, "ABS", onearg<absx>, {}, absx, block1<absx>},
    {-45, "CEILING", onearg<ceilingx>, {}, ceilingx, block1<ceilingx>},
    {-64, "COTAN", onearg<cotan>, {}, cotan},
    {-65, "ETIME", [](int16_t, int16_t) { return etime(); }},
    {-67, "LOG2", onearg<log2x>, {}, log2x},
    {-74, "SEC", onearg<sec>, {}, sec},
    {-75, "COSEC", onearg<cosec>, {}, cosec},
    {-79, "ACOTAN", onearg<acotan>, {}, acotan},
    {-80, "ASEC", onearg<asec>, {}, asec},
    {-81, "ACOSEC", onearg<acosec>, {}, acosec},
    {-85, "INT", onearg<intx>, {}, intx, block1<intx>},
    {-100, "TYPEOUT",
     [](int16_t, int16_t) {
         ourprint("::%11.7g\n", s(1));
         return s(1);
     }},
    {-116, "ASIND", onearg<asindTAVO>, {}, asindTAVO},
    {-117, "ACOSD", onearg<acosdTAVO>, {}, acosdTAVO},
    {-118, "ATAND", onearg<atandTAVO>, {}, atandTAVO},
    {-119, "ATAN2D", [](int16_t, int16_t) { return atan2dTAVO(s(1), s(2)); }},
    {-339, "JULIAN", [](int16_t, int16_t) { return julian(s(1), s(2), s(3)); }},
    {-342, "ROUND", onearg<roundd>, {}, roundd, block1<roundd>},
};

constexpr matscalarrow matscalars[] = {
    {-401, "NROWS", fetch::stringmatrix, [](void *r, int16_t) { return double(static_cast<harray *>(r)->rows); }},
    {-402, "NCOLS", fetch::stringmatrix, [](void *r, int16_t) { return double(static_cast<harray *>(r)->cols); }},
    {-428, "NELEMS", fetch::stringmatrix,
     [](void *r, int16_t) { return double(int64_t(static_cast<harray *>(r)->rows) * static_cast<harray *>(r)->cols); }},
    {-434, "STRLEN", fetch::none,
     [](void *, int16_t i) {
         int16_t s = polstack[i + 1];
         return double(strlenTAVO(static_cast<const char *>(symtab[s].val.ptr)));
     }},
};

// SHAPE: rows by cols filled from the source read cyclically in storage order.
int16_t shapef(int16_t rs, int16_t cs, int16_t src) {
    double r = std::trunc(getscalar(rs)), c = std::trunc(getscalar(cs));
    if (r < 0 || c < 0) error("SHAPE: rows and columns must not be negative");
    int64_t rows = hdimension(r), cols = hdimension(c);
    int16_t tmp;
    harray *s = getmatrix(src, &tmp);
    harray *m = allocharray(rows, cols);
    int64_t n = hcount(s);
    if (n > 0)
        for (int64_t k = 1; k <= hcount(m); ++k) hslots(m)[k] = hslots(s)[(k - 1) % n + 1];
    freet(tmp);
    return putmatrix(0, 0, m);
}

constexpr matrixrow matrices[] = {
    {-606, "SHAPE", [](const int16_t *a, int16_t, int16_t) { return shapef(a[1], a[2], a[3] ? a[3] : zerox); }},
    {-785, "RUN", [](const int16_t *a, int16_t, int16_t) { return ourrun(a[1]); }},
    {-787, "SRUN", [](const int16_t *a, int16_t, int16_t) { return oursrun(a[1]); }},
};

constexpr stringrow strings[] = {
    {-900, "DATE", [](const int16_t *, int16_t, int16_t) { return strdate(); }},
    {-901, "TIME", [](const int16_t *, int16_t, int16_t) { return strtime(); }},
    {-905, "SUBSTR", [](const int16_t *a, int16_t, int16_t) { return substring(a[1], a[2]); }},
    {-906, "ASCII", [](const int16_t *a, int16_t, int16_t) { return ascii(a[1]); }},
    {-909, "STRREV", [](const int16_t *a, int16_t, int16_t) { return ourstrrev(a[1]); }},
    {-910, "DEBLANK", [](const int16_t *a, int16_t, int16_t) { return strdblank(a[1]); }},
    {-911, "RENAME", [](const int16_t *a, int16_t, int16_t) { return ourrename(a[1], a[2]); }},
};

}  // namespace

const builtintables corebuiltins = {"core", scalars, matscalars, matrices, strings, {}};

}  // namespace tavo
