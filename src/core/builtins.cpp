// The core's built-ins: the elementary functions, time and calendar, the
// sizes of matrices and strings, SHAPE, and the string functions.
#include "core/builtins.h"

#include <cmath>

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

constexpr double D = 0.01745329251994;  // the degree factor of the system (not exactly pi/180)

double s(int k) { return slot[k]; }

constexpr scalarrow scalars[] = {
    {-1, "EXP", [](int16_t, int16_t) { return expTAVO(s(1)); }},
    {-2, "LOG", [](int16_t, int16_t) { return numargs > 1 ? fpdiv(logTAVO(s(1)), logTAVO(s(2))) : logTAVO(s(1)); }},
    {-3, "LOG10", [](int16_t, int16_t) { return log10TAVO(s(1)); }},
    {-4, "SQRT", [](int16_t, int16_t) { return sqrtTAVO(s(1)); }},
    {-5, "SIN", [](int16_t, int16_t) { return sinTAVO(s(1)); }},
    {-6, "SIND", [](int16_t, int16_t) { return sinTAVO(s(1) * D); }},
    {-7, "COS", [](int16_t, int16_t) { return cosTAVO(s(1)); }},
    {-8, "COSD", [](int16_t, int16_t) { return cosTAVO(s(1) * D); }},
    {-9, "TAN", [](int16_t, int16_t) { return tanTAVO(s(1)); }},
    {-10, "TAND", [](int16_t, int16_t) { return tanTAVO(s(1) * D); }},
    {-11, "SINH", [](int16_t, int16_t) { return sinhTAVO(s(1)); }},
    {-12, "COSH", [](int16_t, int16_t) { return coshTAVO(s(1)); }},
    {-13, "TANH", [](int16_t, int16_t) { return tanhTAVO(s(1)); }},
    {-14, "ASIN", [](int16_t, int16_t) { return asinTAVO(s(1)); }},
    {-15, "ACOS", [](int16_t, int16_t) { return acosTAVO(s(1)); }},
    {-16, "ATAN", [](int16_t, int16_t) { return atanTAVO(s(1)); }},
    {-18, "FLOOR", [](int16_t, int16_t) { return std::floor(s(1)); }},
    {-19, "ATAN2", [](int16_t, int16_t) { return atan2TAVO(s(1), s(2)); }},
    {-20, "MOD", [](int16_t, int16_t) { return fpsub(s(1), fpmul(std::floor(fpdiv(s(1), s(2))), s(2))); }},
    {-23, "ABS", [](int16_t, int16_t) { return std::fabs(s(1)); }},
    {-45, "CEILING", [](int16_t, int16_t) { return std::ceil(s(1)); }},
    {-64, "COTAN", [](int16_t, int16_t) { return fpdiv(1.0, tanTAVO(s(1))); }},
    {-65, "ETIME", [](int16_t, int16_t) { return etime(); }},
    {-67, "LOG2", [](int16_t, int16_t) { return fpdiv(logTAVO(s(1)), 0.6931471805599453); }},
    {-74, "SEC", [](int16_t, int16_t) { return fpdiv(1.0, cosTAVO(s(1))); }},
    {-75, "COSEC", [](int16_t, int16_t) { return fpdiv(1.0, sinTAVO(s(1))); }},
    {-79, "ACOTAN", [](int16_t, int16_t) { return atanTAVO(fpdiv(1.0, s(1))); }},
    {-80, "ASEC", [](int16_t, int16_t) { return acosTAVO(fpdiv(1.0, s(1))); }},
    {-81, "ACOSEC", [](int16_t, int16_t) { return asinTAVO(fpdiv(1.0, s(1))); }},
    {-85, "INT",
     [](int16_t, int16_t) {
         double x = std::trunc(s(1));
         return x > 2147483647.0 ? 2147483647.0 : x < -2147483648.0 ? -2147483648.0 : (std::isnan(x) ? 0.0 : x);
     }},
    {-100, "TYPEOUT",
     [](int16_t, int16_t) {
         ourprint("::%11.7g\n", s(1));
         return s(1);
     }},
    {-116, "ASIND", [](int16_t, int16_t) { return asinTAVO(s(1)) / D; }},
    {-117, "ACOSD", [](int16_t, int16_t) { return acosTAVO(s(1)) / D; }},
    {-118, "ATAND", [](int16_t, int16_t) { return atanTAVO(s(1)) / D; }},
    {-119, "ATAN2D", [](int16_t, int16_t) { return atan2TAVO(s(1), s(2)) / D; }},
    {-339, "JULIAN", [](int16_t, int16_t) { return julian(s(1), s(2), s(3)); }},
    {-342, "ROUND", [](int16_t, int16_t) { return roundd(s(1)); }},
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
    if (c > 0 && r * c > double(XALLOCMAX)) error("Too many elements requested in 'xalloc()'");
    int16_t tmp;
    harray *s = getmatrix(src, &tmp);
    harray *m = allocharray(int64_t(r), int64_t(c));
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
