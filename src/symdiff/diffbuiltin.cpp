// Derivatives of built-in calls: the argument count against the descriptor,
// the table of rules by code, the helpers of every rule, and the rules of the
// elementary, trigonometric and hyperbolic built-ins. u' is DiffExpr(u, x).
#include <array>

#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/diff.h"
#include "symdiff/diffrules.h"
#include "symdiff/simplify.h"

namespace tavo {

// One row per differentiable built-in, with its name in the language.
constexpr diffrulerow diffruletable[] = {
    {-1, "EXP", DiffExp},           {-2, "LOG", DiffLog},           {-3, "LOG10", DiffLog10},
    {-4, "SQRT", DiffSqrt},         {-5, "SIN", DiffSin},           {-6, "SIND", DiffSind},
    {-7, "COS", DiffCos},           {-8, "COSD", DiffCosd},         {-9, "TAN", DiffTan},
    {-10, "TAND", DiffTand},        {-11, "SINH", DiffSinh},        {-12, "COSH", DiffCosh},
    {-13, "TANH", DiffTanh},        {-14, "ASIN", DiffAsin},        {-15, "ACOS", DiffAcos},
    {-16, "ATAN", DiffAtan},        {-17, "LOGGAMMA", DiffLoggamma}, {-18, "FLOOR", DiffFloor},
    {-19, "ATAN2", DiffAtan2},      {-20, "MOD", DiffMod},          {-21, "ERF", DiffErf},
    {-22, "GAUSSF", DiffGaussf},    {-23, "ABS", DiffAbs},          {-24, "ERFC", DiffErfc},
    {-26, "BESSJ", DiffBessJ},      {-27, "BESSY", DiffBessY},      {-28, "BESSI", DiffBessI},
    {-29, "BESSK", DiffBessK},      {-30, "ALEG", DiffAleg},        {-31, "LEG", DiffLeg},
    {-32, "EL2", DiffEl},           {-35, "LE2", DiffLe2},          {-39, "JACOBISN", DiffJacobiSN},
    {-40, "JACOBICN", DiffJacobiCN}, {-41, "JACOBIDN", DiffJacobiDN}, {-42, "IBETA", DiffIbeta},
    {-44, "QFF", DiffQff},          {-45, "CEILING", DiffCeiling},  {-46, "ASINH", DiffAsinh},
    {-47, "ACOSH", DiffAcosh},      {-48, "ATANH", DiffAtanh},      {-49, "ACOTANH", DiffActnh},
    {-50, "ASECH", DiffAsech},      {-51, "ACOSECH", DiffAcsch},    {-52, "BETA", DiffBeta},
    {-53, "IGAMMA", DiffIgamma},    {-54, "GAMMAD", DiffGammad},    {-56, "CHISQF", DiffChisqf},
    {-57, "SIGN", DiffSign},        {-60, "EXPINTN", DiffExpintn},  {-61, "SININT", DiffSinint},
    {-62, "COSINT", DiffCosint},    {-64, "COTAN", DiffCotan},      {-66, "GAUSSI", DiffGaussi},
    {-67, "LOG2", DiffLog2},        {-70, "GAMMA", DiffGamma},      {-71, "EXPINT", DiffExpint},
    {-74, "SEC", DiffSec},          {-75, "COSEC", DiffCosec},      {-79, "ACOTAN", DiffAcotan},
    {-80, "ASEC", DiffAsec},        {-81, "ACOSEC", DiffAcosec},    {-88, "CHISQD", DiffChisqd},
    {-91, "QFD", DiffQfd},          {-100, "TYPEOUT", DiffTypeout}, {-104, "GAUSSD", DiffGaussd},
    {-111, "COSECH", DiffCosech},   {-112, "SECH", DiffSech},       {-113, "COTANH", DiffCotanh},
    {-116, "ASIND", DiffAsind},     {-117, "ACOSD", DiffAcosd},     {-118, "ATAND", DiffAtand},
    {-134, "GAMMAF", DiffGammaf},   {-135, "BETAD", DiffBetad},     {-136, "BETAF", DiffBetaf},
    {-150, "JACOBICD", DiffJacobiCD}, {-151, "JACOBISD", DiffJacobiSD}, {-152, "JACOBIND", DiffJacobiND},
    {-153, "JACOBIDC", DiffJacobiDC}, {-154, "JACOBINC", DiffJacobiNC}, {-155, "JACOBISC", DiffJacobiSC},
    {-156, "JACOBINS", DiffJacobiNS}, {-157, "JACOBIDS", DiffJacobiDS}, {-158, "JACOBICS", DiffJacobiCS},
    {-205, "MAX", DiffMax},         {-206, "MIN", DiffMin},         {-400, "LOOKUP", DiffLookup},
};
const int ndiffrules = int(sizeof diffruletable / sizeof diffruletable[0]);

namespace {

constexpr int NCODES = 500;  // codes -1 to -499

// Built by the compiler: a table filled at start-up was pages written before
// the first statement, for a statement that seldom comes.
constexpr std::array<diffrule, NCODES> buildindex() {
    std::array<diffrule, NCODES> a{};
    for (const diffrulerow &row : diffruletable) a[size_t(-row.code)] = row.rule;
    return a;
}
constexpr std::array<diffrule, NCODES> ruleindex = buildindex();

}  // namespace

diffrule diffruleof(int16_t code) {
    if (code >= 0 || code <= -NCODES) return nullptr;
    return ruleindex[size_t(-code)];
}

int16_t argor(int16_t args, int k, int16_t dflt) {
    int16_t a = chainarg(args, k);
    return a != 0 ? a : dflt;
}

int16_t builtin(const char *name) {
    int16_t s = symtabfind(name);
    if (s < 1 || symtab[s].type >= 0) error("DIFF: the builtin function %s is not defined", name);
    return s;
}

int16_t chain(int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5, int16_t a6) {
    const int16_t a[] = {a1, a2, a3, a4, a5, a6};
    int n = 6;
    while (n > 1 && a[n - 1] == 0) --n;
    int16_t link = 0;
    for (int k = n - 1; k >= 0; --k) link = mfillnode(TARG, link, a[k]);
    return link;
}

int16_t callon(int16_t g, int16_t args) { return mfillnode(TCALL, args, g); }

int16_t callbuiltin(const char *name, int16_t a1) { return Apply(builtin(name), a1); }
int16_t callbuiltin(const char *name, int16_t a1, int16_t a2) { return Apply2(builtin(name), a1, a2); }
int16_t callbuiltin(const char *name, int16_t a1, int16_t a2, int16_t a3) {
    return Apply3(builtin(name), a1, a2, a3);
}

int16_t DiffBuiltinFunc(int16_t g, int16_t args, int16_t x) {
    int n = chainlength(args);
    const signed char *desc = symtab[g].val.argd;
    int c = desc[0];
    if (c != -100) {
        int m = 0;
        for (int k = 1; k <= c && k < 8; ++k)
            if (desc[k] > 0) ++m;
        if (n < m || n > c)
            error("function %s takes %hd arguments; %hd are mandatory", symtab[g].name, (short)c, (short)m);
    }
    diffrule rule = diffruleof(symtab[g].type);
    if (!rule) error("DIFF: %s is not a differentiable builtin function", symtab[g].name);
    return rule(args, x);
}

// Steps: u' times the indicator of the points where the step jumps.
static int16_t diffstep(const char *step, int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, Equals(callbuiltin(step, u), u));
}

int16_t DiffFloor(int16_t args, int16_t x) { return diffstep("FLOOR", args, x); }
int16_t DiffCeiling(int16_t args, int16_t x) { return diffstep("CEILING", args, x); }

int16_t DiffSign(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, Equals(u, zerox));
}

int16_t DiffAbs(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(callbuiltin("SIGN", u), du);
}

// MOD(u, v) = u - FLOOR(u/v) v, the FLOOR rule inside the product rule.
int16_t DiffMod(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), v = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t dv = DiffExpr(v, x);
    int16_t q = Divide(u, v);
    int16_t dq = DiffExpr(q, x);
    int16_t fl = callbuiltin("FLOOR", q);
    int16_t jump = Multiply(Multiply(v, dq), Equals(fl, q));
    int16_t t = Subtract(du, jump);
    return Subtract(t, Multiply(fl, dv));
}

int16_t DiffExp(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, callbuiltin("EXP", u));
}

// LOG(u), or LOG(u, v) the logarithm of u to the base v.
int16_t DiffLog(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), v = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    if (v == 0) return Divide(du, u);
    int16_t dv = DiffExpr(v, x);
    int16_t t1 = Divide(du, Multiply(u, callbuiltin("LOG", v)));
    int16_t num = Multiply(dv, callbuiltin("LOG", u));
    int16_t t2 = Divide(num, Multiply(v, Ssquare(callbuiltin("LOG", v))));
    return Subtract(t1, t2);
}

int16_t DiffLog10(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(Multiply(log10ex, du), u);
}

int16_t DiffLog2(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, Multiply(log2ex, u));
}

int16_t DiffSqrt(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, Multiply(twox, callbuiltin("SQRT", u)));
}

int16_t DiffSin(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, callbuiltin("COS", u));
}

int16_t DiffSind(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, Multiply(callbuiltin("COSD", u), pidiv180x));
}

int16_t DiffCos(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t ndu = Negate(DiffExpr(u, x));
    return Multiply(ndu, callbuiltin("SIN", u));
}

int16_t DiffCosd(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t ndu = Negate(DiffExpr(u, x));
    return Multiply(ndu, Multiply(callbuiltin("SIND", u), pidiv180x));
}

int16_t DiffTan(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, Ssquare(callbuiltin("COS", u)));
}

int16_t DiffTand(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t num = Multiply(du, pidiv180x);
    return Divide(num, Ssquare(callbuiltin("COSD", u)));
}

int16_t DiffCotan(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Negate(Multiply(du, Ssquare(callbuiltin("COSEC", u))));
}

int16_t DiffSec(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("SEC", u));
    return Multiply(t, callbuiltin("TAN", u));
}

int16_t DiffCosec(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("COSEC", u));
    return Negate(Multiply(t, callbuiltin("COTAN", u)));
}

namespace {

// SQRT(1 - u^2), SQRT(u^2 - 1) and 1 + u^2 of the inverse functions.
int16_t sqrtoneminus(int16_t u) { return callbuiltin("SQRT", Subtract(onex, Ssquare(u))); }
int16_t sqrtminusone(int16_t u) { return callbuiltin("SQRT", Subtract(Ssquare(u), onex)); }
int16_t oneplus(int16_t u) { return Add(onex, Ssquare(u)); }

}  // namespace

int16_t DiffAsin(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, sqrtoneminus(u));
}

int16_t DiffAsind(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(Divide(du, sqrtoneminus(u)), pidiv180x);
}

int16_t DiffAcos(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t ndu = Negate(DiffExpr(u, x));
    return Divide(ndu, sqrtoneminus(u));
}

int16_t DiffAcosd(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t ndu = Negate(DiffExpr(u, x));
    return Divide(Divide(ndu, sqrtoneminus(u)), pidiv180x);
}

int16_t DiffAtan(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, oneplus(u));
}

int16_t DiffAtand(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(Divide(du, oneplus(u)), pidiv180x);
}

int16_t DiffAcotan(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Negate(Divide(du, oneplus(u)));
}

// ASEC(u) = ACOS(1/u) and ACOSEC(u) = ASIN(1/u): the derivatives divide by
// |u|, written SIGN(u)/u as in the ASECH rule, so that they keep their sign
// for u < -1.
int16_t DiffAsec(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t num = Multiply(du, callbuiltin("SIGN", u));
    return Divide(num, Multiply(u, sqrtminusone(u)));
}

int16_t DiffAcosec(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t num = Multiply(du, callbuiltin("SIGN", u));
    return Negate(Divide(num, Multiply(u, sqrtminusone(u))));
}

// ATAN2(u, v), the angle of the point (v, u): (u' v - u v')/(u^2 + v^2) as
// the simplifying constructors write it. The sum of squares leaves the
// doubles for coordinates below about 1.5E-154 or above 1.3E154 where the
// quotient does not; the evaluation of a quotient takes its parts in scaled
// form there (treeval), and Ssquare keeps the square of such a constant as
// a product, so that ATAN2(1E-170, X) by X at 3E-170 is -1E169 and
// ATAN2(Y, X) by Y at (1E200, 3E200) 3E-201 (tests/e2e/symdiff/ends.do,
// the atan2 rows of tests/symdiff/data/ends.txt). The tree carries no
// scaling of its own, so that each further derivative stays the size of the
// ordinary one: the sixth derivative of ATAN2(X, 1) and the fourth of
// ATAN2(ATAN2(ATAN2(X, 1), 2), 3) fit the node pool (the same rows).
int16_t DiffAtan2(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), v = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t dv = DiffExpr(v, x);
    int16_t p = Multiply(du, v);
    int16_t num = Subtract(p, Multiply(u, dv));
    int16_t u2 = Ssquare(u);
    return Divide(num, Add(u2, Ssquare(v)));
}

int16_t DiffSinh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, callbuiltin("COSH", u));
}

int16_t DiffCosh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, callbuiltin("SINH", u));
}

int16_t DiffTanh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, Ssquare(callbuiltin("COSH", u)));
}

int16_t DiffCotanh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Negate(Multiply(du, Ssquare(callbuiltin("COSECH", u))));
}

int16_t DiffSech(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t s = callbuiltin("SECH", u);
    return Negate(Multiply(du, Multiply(s, callbuiltin("TANH", u))));
}

int16_t DiffCosech(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t s = callbuiltin("COSECH", u);
    return Negate(Multiply(du, Multiply(s, callbuiltin("COTANH", u))));
}

int16_t DiffAsinh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, callbuiltin("SQRT", oneplus(u)));
}

int16_t DiffAcosh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, sqrtminusone(u));
}

int16_t DiffAtanh(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(du, Subtract(onex, Ssquare(u)));
}

int16_t DiffActnh(int16_t args, int16_t x) { return DiffAtanh(args, x); }

int16_t DiffAsech(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t num = Multiply(du, callbuiltin("SIGN", u));
    return Negate(Divide(num, Multiply(u, sqrtoneminus(u))));
}

int16_t DiffAcsch(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t num = Multiply(du, callbuiltin("SIGN", u));
    return Negate(Divide(num, Multiply(u, callbuiltin("SQRT", oneplus(u)))));
}

}  // namespace tavo
