// The built-ins of complex arithmetic: the complex evaluator (the workers by
// code, and the reading of matrix arguments as complex numbers), the forms
// of scalar codes for a complex argument, the complex-only built-ins, and the
// polynomial root finders.
#include "complex/builtins.h"

#include "complex/cabram.h"
#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/celem.h"
#include "complex/cerf.h"
#include "complex/cgamma.h"
#include "complex/kummer.h"
#include "complex/cmplx.h"
#include "complex/roots.h"
#include "complex/weierstrass.h"
#include "core/exitsig.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"

namespace tavo {

namespace {

// An argument read as complex values: n of them, value k (0-based) at
// p[2k], p[2k + 1] (a matrix's slots, or the pair of a real scalar).
struct cargument {
    int64_t n = 0;
    const double *p = nullptr;
    double pair[2] = {0, 0};
    cmplx at(int64_t k) const { return n == 1 && !p ? cmplx(pair[0], pair[1]) : cmplx(p[2 * k], p[2 * k + 1]); }
};

// Reads argument a: an n-by-2 matrix is n values, a 2-by-1 matrix one, a real
// scalar x the one value (x, 0); false for a matrix of another shape.
bool readcomplex(int16_t a, cargument &v) {
    if (a > 0 && symtab[a].type == MATRIX) {
        const harray *m = matrixof(a);
        if (m->cols != 2 && !(m->cols == 1 && m->rows == 2)) return false;
        v.n = m->cols == 2 ? m->rows : 1;
        v.p = hslots(m) + 1;
        return true;
    }
    v.n = 1;
    v.p = nullptr;
    v.pair[0] = svalue(a);
    return true;
}

// The value that an absent argument in slot k takes: the scalar row's, or
// the generic one.
double absent(int16_t code, int k) {
    const scalarrow *s = scalarrowof(code);
    return s ? s->defaults.of(k) : argdefaults().of(k);
}

// Rows of a long argument between two polls for an interrupt.
constexpr int64_t POLLROWS = 4096;

}  // namespace

int16_t cmath(int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t code) {
    const complexrow *row = complexrowof(code);
    if (!row) {
        warning("function not available--zero returned");
        return putscalar(0, 0, 0.0);
    }
    cargument z, w, u, extra;
    if (!readcomplex(a1, z)) {
        // A column or a wide matrix given to a scalar function: what was
        // meant is the function of each element, so say how to ask for it.
        if (code < -399) shapeerr("COMPLEX arithmetic function");
        if (row->args == complexargs::z)
            error("Incorrect row/col shape of an argument of COMPLEX arithmetic function\n"
                  "  (to apply %s to each element of a column M, write %s ON M)\n",
                  row->name, row->name);
        error("Incorrect row/col shape of an argument of COMPLEX arithmetic function\n"
              "  (to apply %s to each element of a column M, write %s ON M; with further arguments,"
              " FUNCTION G(X) = %s(X, ...) and G ON M)\n",
              row->name, row->name, row->name);
    }
    const int64_t n = z.n;
    double x = absent(code, 2);
    const bool realorder = row->args == complexargs::zx;
    if (a2 && realorder) x = getscalar(a2);
    if (a2 && !realorder && (!readcomplex(a2, w) || w.n != n)) shapeerr("CMATH");
    if (a3 && (!readcomplex(a3, u) || u.n != n)) shapeerr("CMATH");
    if (a4 && (!readcomplex(a4, extra) || extra.n != n)) shapeerr("CMATH");
    const cmplx wabsent = cmplx(absent(code, 2), 0), uabsent = cmplx(absent(code, 3), 0);
    const bool havew = a2 && !realorder;
    harrayptr res = newharrayraw(n, 2);
    double *out = hslots(res.get()) + 1;
    for (int64_t k = 0; k < n; ++k) {
        if (k % POLLROWS == POLLROWS - 1) tavopollflags();
        const cmplx v = complexvalue(*row, z.at(k), havew ? w.at(k) : wabsent, a3 ? u.at(k) : uabsent, x);
        out[2 * k] = v.re;
        out[2 * k + 1] = v.im;
    }
    return putmatrix(0, 0, res.release());
}

namespace {

// The form of a scalar code for matrix arguments, and the complex-only
// built-ins: the complex evaluator.
int16_t cmathf(const int16_t *a, int16_t code, int16_t) { return cmath(a[1], a[2], a[3], a[4], code); }

// -678 ZROOT(rows (power, re[, im]))
int16_t zrootsf(const int16_t *a, int16_t, int16_t) { return putmatrix(0, 0, _zroots(mvalue(a[1]))); }
// -647 PROOT(coefficients[, column])
int16_t pzerof(const int16_t *a, int16_t, int16_t n) {
    return putmatrix(0, 0, _pzero(mvalue(a[1]), n >= 2 && a[2] ? mvalue(a[2]) : nullptr));
}

// A code whose complex form does not exist (ERFI): refused at the first row.
cmplx nocomplexform(cmplx, cmplx, cmplx, double, int16_t) { error("CMATH: invalid function"); }

cmplx erfw(cmplx v, cmplx, cmplx, double, int16_t code) { return cerf(v, code); }
// ABRAM(Z, N): the Abramowitz function of order N for each complex Z.
cmplx abramw(cmplx v, cmplx, cmplx, double n, int16_t) { return cabram(v, n); }

// The confluent hypergeometric, Bessel, Struve, Hankel and Weierstrass
// functions: the integer-order functions by code, M with its default limit.
cmplx cbessw(cmplx v, cmplx, cmplx, double n, int16_t code) { return cbess(v, n, code); }
// M with the default term limit; where the estimate of its error exceeds
// CHMWARN of the value it warns with the estimate (its forms cancel by tens
// of orders for some large parameters: CHM(-300.3, 5, 40) is about 6e-7
// off; tests/complex/kummer_test.cpp, LargeParameters).
constexpr double CHMWARN = 1e-6;

// M, and CHMDER, WHITM and WHITMDER through it, are refused where the
// estimate reaches MREFUSEAT of the value, as U is: the built-in's range
// warning ("function: CHM. argument out of range") and 0. Over the grids of
// tests/complex/chmgrid_test.cpp every value it refuses is off by more than
// 1e-3, the ones below it within 1e-6 (an estimate of 1e-4 was 1.3e-8
// off); before, CHM(180.35 - 3.13i, -177.88 + 3.97i, -639.2 + 87.37i) gave
// 6.8E-123 for -4.7E19 + 2.6E19i, warned "about 1.0e+00".
constexpr double MREFUSEAT = 1e-2;

// One of these functions by its estimate of its error, with the warning by
// the built-in's name where the estimate exceeds CHMWARN of the value (and
// with REFUSES the refusal from MREFUSEAT on, an estimate that is not a
// number too). CHMDER, WHITM and WHITMDER take the estimate of the M they
// are built on, CHUDER and WHITWDER that of the U and the two W (they were
// silent where M, U and W warned); U and W of large parameters estimate
// theirs from the two forms of the integral, which disagree where it is
// poor, and refuse by themselves.
template <const char *NAME, cmplx (*F)(cmplx, cmplx, cmplx, double *), bool REFUSES>
cmplx warned(cmplx p, cmplx q, cmplx z) {
    double err = 0;
    const cmplx v = F(p, q, z, &err);
    if (REFUSES && !(err < MREFUSEAT)) {
        valwarn(NAME);
        return czero;
    }
    if (err > CHMWARN) warning("%s: the value may be off by about %.1e of its size", NAME, err);
    return v;
}
cmplx cchmest(cmplx a, cmplx b, cmplx z, double *err) { return cchm(a, b, z, -1, err); }
constexpr char CHMNAME[] = "CHM", CHMDERNAME[] = "CHMDER", WHITMNAME[] = "WHITM", WHITMDERNAME[] = "WHITMDER",
               CHUNAME[] = "CHU", WHITWNAME[] = "WHITW", CHUDERNAME[] = "CHUDER", WHITWDERNAME[] = "WHITWDER";
constexpr auto cchmdef = warned<CHMNAME, cchmest, true>;
constexpr auto cchmderdef = warned<CHMDERNAME, cchmder, true>;
constexpr auto Mwhitdef = warned<WHITMNAME, Mwhit, true>;
constexpr auto Mwhitderdef = warned<WHITMDERNAME, Mwhitder, true>;
constexpr auto cchudef = warned<CHUNAME, cchuest, false>;
constexpr auto Wwhitdef = warned<WHITWNAME, Wwhitest, false>;
constexpr auto cchuderdef = warned<CHUDERNAME, cchuder, false>;
constexpr auto Wwhitderdef = warned<WHITWDERNAME, Wwhitder, false>;

constexpr bool ONPOINTS = true;  // the row serves ON and POINTS too
using enum complexargs;

// The workers of the complex evaluator by code.
constexpr complexrow complexes[] = {
    {-1, "EXP", z, zworker<cexpTAVO>, ONPOINTS},
    {-2, "LOG", z, zworker<clog>, ONPOINTS},
    {-4, "SQRT", z, zworker<csqrtTAVO>, ONPOINTS},
    {-5, "SIN", z, zworker<csinTAVO>, ONPOINTS},
    {-7, "COS", z, zworker<ccosTAVO>, ONPOINTS},
    {-9, "TAN", z, zworker<ctanTAVO>, ONPOINTS},
    {-11, "SINH", z, zworker<csinhTAVO>, ONPOINTS},
    {-12, "COSH", z, zworker<ccoshTAVO>, ONPOINTS},
    {-13, "TANH", z, zworker<ctanhTAVO>, ONPOINTS},
    {-14, "ASIN", z, zworker<casinTAVO>, ONPOINTS},
    {-15, "ACOS", z, zworker<cacosTAVO>, ONPOINTS},
    {-16, "ATAN", z, zworker<catanTAVO>, ONPOINTS},
    {-17, "LOGGAMMA", z, zworker<clngam>, ONPOINTS},
    {-21, "ERF", z, erfw},
    {-24, "ERFC", z, erfw},
    {-46, "ASINH", z, zworker<casinhTAVO>, ONPOINTS},
    {-47, "ACOSH", z, zworker<cacoshTAVO>, ONPOINTS},
    {-48, "ATANH", z, zworker<catanhTAVO>, ONPOINTS},
    {-49, "ACOTANH", z, zworker<cactnh>, ONPOINTS},
    {-50, "ASECH", z, zworker<casech>, ONPOINTS},
    {-51, "ACOSECH", z, zworker<cacsch>, ONPOINTS},
    {-64, "COTAN", z, zworker<ccotan>, ONPOINTS},
    {-70, "GAMMA", z, zworker<cgamma>, ONPOINTS},
    {-71, "EXPINT", z, zworker<cexpint>, ONPOINTS},
    {-74, "SEC", z, zworker<csec>, ONPOINTS},
    {-75, "COSEC", z, zworker<ccosec>, ONPOINTS},
    {-79, "ACOTAN", z, zworker<cacotan>, ONPOINTS},
    {-80, "ASEC", z, zworker<casec>, ONPOINTS},
    {-81, "ACOSEC", z, zworker<cacosec>, ONPOINTS},
    {-111, "COSECH", z, zworker<ccosech>, ONPOINTS},
    {-112, "SECH", z, zworker<csech>, ONPOINTS},
    {-113, "COTANH", z, zworker<ccotanh>, ONPOINTS},
    {-159, "GUDER", z, zworker<cguder>, ONPOINTS},
    {-160, "AGUDER", z, zworker<caguder>, ONPOINTS},
    {-235, "CPSI", z, zworker<cpsi>, ONPOINTS},
    {-262, "DILOG", z, zworker<cdilog>, ONPOINTS},
    {-265, "ERFI", z, nocomplexform},
    {-332, "ABRAM", zx, abramw},
    {-651, "CNEG", z, zworker<cneg>},
    {-652, "CONJG", z, zworker<conjg>},
    {-653, "CFRESNEL", z, zworker<cfresnel>, ONPOINTS},
    {-673, "CPOLRECT", z, zworker<cpolrect>},
    {-674, "CRECTPOL", z, zworker<crectpol>},
    {-675, "CPOW", zw, zwworker<cpowTAVO>},
    // confluent hypergeometric, Bessel, Struve, Hankel and Weierstrass functions
    {-26, "BESSJ", zw, zwworker<Jbessel>},
    {-27, "BESSY", zw, zwworker<Ybessel>},
    {-28, "BESSI", zw, zwworker<Ibessel>},
    {-29, "BESSK", zw, zwworker<Kbessel>},
    {-289, "STRUVEH", zx, cbessw},
    {-290, "STRUVEL", zx, cbessw},
    {-304, "CHU", zwu, zwuworker<cchudef>},
    {-305, "CHM", zwu, zwuworker<cchmdef>},
    {-306, "WHITM", zwu, zwuworker<Mwhitdef>},
    {-307, "WHITW", zwu, zwuworker<Wwhitdef>},
    {-308, "CHUDER", zwu, zwuworker<cchuderdef>},
    {-309, "WHITWDER", zwu, zwuworker<Wwhitderdef>},
    {-310, "CHMDER", zwu, zwuworker<cchmderdef>},
    {-311, "WHITMDER", zwu, zwuworker<Mwhitderdef>},
    {-658, "HANKEL1", zx, cbessw},
    {-659, "HANKEL2", zx, cbessw},
    {-660, "PEQ", z, zworker<peq>, ONPOINTS},
    {-661, "PEQDER", z, zworker<peqder>, ONPOINTS},
    {-662, "PLEM", z, zworker<plem>, ONPOINTS},
    {-663, "PLEMDER", z, zworker<plemder>, ONPOINTS},
};

// A scalar code with a row here takes a matrix argument, read as complex
// numbers, and hands it to the complex evaluator, which answers "function
// not available--zero returned" for a code without a worker yet.
constexpr matrixrow forms[] = {
    {-1, "EXP", cmathf}, {-2, "LOG", cmathf}, {-4, "SQRT", cmathf}, {-5, "SIN", cmathf}, {-7, "COS", cmathf},
    {-9, "TAN", cmathf}, {-11, "SINH", cmathf}, {-12, "COSH", cmathf}, {-13, "TANH", cmathf},
    {-14, "ASIN", cmathf}, {-15, "ACOS", cmathf}, {-16, "ATAN", cmathf}, {-17, "LOGGAMMA", cmathf},
    {-21, "ERF", cmathf},
    // ABS of a two-element matrix: the modulus of (first, second element)
    {-23, "ABS", [](const int16_t *a, int16_t, int16_t) { return putscalar(0, 0, KWOcabsf(mvalue(a[1]))); }},
    {-24, "ERFC", cmathf}, {-26, "BESSJ", cmathf}, {-27, "BESSY", cmathf},
    {-28, "BESSI", cmathf}, {-29, "BESSK", cmathf}, {-46, "ASINH", cmathf}, {-47, "ACOSH", cmathf},
    {-48, "ATANH", cmathf}, {-49, "ACOTANH", cmathf}, {-50, "ASECH", cmathf}, {-51, "ACOSECH", cmathf},
    {-64, "COTAN", cmathf}, {-70, "GAMMA", cmathf}, {-71, "EXPINT", cmathf}, {-74, "SEC", cmathf},
    {-75, "COSEC", cmathf}, {-79, "ACOTAN", cmathf}, {-80, "ASEC", cmathf}, {-81, "ACOSEC", cmathf},
    {-111, "COSECH", cmathf}, {-112, "SECH", cmathf}, {-113, "COTANH", cmathf}, {-159, "GUDER", cmathf},
    {-160, "AGUDER", cmathf}, {-235, "CPSI", cmathf}, {-262, "DILOG", cmathf}, {-265, "ERFI", cmathf},
    {-289, "STRUVEH", cmathf}, {-290, "STRUVEL", cmathf}, {-304, "CHU", cmathf}, {-305, "CHM", cmathf},
    {-306, "WHITM", cmathf}, {-307, "WHITW", cmathf}, {-308, "CHUDER", cmathf}, {-309, "WHITWDER", cmathf},
    {-310, "CHMDER", cmathf}, {-311, "WHITMDER", cmathf}, {-332, "ABRAM", cmathf},
};

constexpr matrixrow matrices[] = {
    {-647, "PROOT", pzerof},     {-651, "CNEG", cmathf},     {-652, "CONJG", cmathf},
    {-653, "CFRESNEL", cmathf},  {-673, "CPOLRECT", cmathf}, {-674, "CRECTPOL", cmathf},
    {-675, "CPOW", cmathf},      {-678, "ZROOT", zrootsf},
    // Hankel and Weierstrass functions
    {-658, "HANKEL1", cmathf},   {-659, "HANKEL2", cmathf},  {-660, "PEQ", cmathf},
    {-661, "PEQDER", cmathf},    {-662, "PLEM", cmathf},     {-663, "PLEMDER", cmathf},
};

// The digamma function of a real argument: the real part of the complex one.
double cpsif(int16_t, int16_t) { return cpsi(cmplx(slot[1], 0.0)).re; }

// The confluent hypergeometric, Whittaker and Struve functions of real
// arguments: the real part of the complex function at (x, 0).
template <cmplx (*F)(cmplx, cmplx, cmplx)>
double realof3(int16_t, int16_t) {
    return F(cmplx(slot[1], 0), cmplx(slot[2], 0), cmplx(slot[3], 0)).re;
}
double struvef(int16_t code, int16_t) { return struve(slot[1], slot[2], code); }

constexpr scalarrow scalars[] = {
    {-235, "CPSI", cpsif},
    // confluent hypergeometric, Whittaker and Struve functions
    {-289, "STRUVEH", struvef},
    {-290, "STRUVEL", struvef},
    {-291, "STRUVED", [](int16_t, int16_t) { return struvehder(slot[1], slot[2]); }},
    {-292, "STRUVELD", [](int16_t, int16_t) { return struvelder(slot[1], slot[2]); }},
    {-305, "CHM", realof3<cchmdef>},
    {-306, "WHITM", realof3<Mwhitdef>},
    {-307, "WHITW", realof3<Wwhitdef>},
    {-308, "CHUDER", realof3<cchuderdef>},
    {-309, "WHITWDER", realof3<Wwhitderdef>},
    {-310, "CHMDER", realof3<cchmderdef>},
    {-311, "WHITMDER", realof3<Mwhitderdef>},
};

}  // namespace

const builtintables complexbuiltins = {"complex", scalars, {}, matrices, {}, forms, complexes};

}  // namespace tavo
