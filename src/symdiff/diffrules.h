// The rules of symbolic differentiation shared between its files: node rules,
// calls and bound operators, the built-in dispatch and the helpers that the
// built-in rules read their arguments and find their built-ins with.
#pragma once
#include <cstdint>

namespace tavo {

// The symbol that formal operand k (1-based) of the function being
// differentiated stands for.
int16_t formalsymbol(int16_t k);

// 1 when symbol x can influence subtree t of the function being
// differentiated: ispresent, with t's formal operands read as their symbols.
int dependson(int16_t x, int16_t t);

int16_t ScalarDiff(int16_t s, int16_t x);
int16_t FuncSymbolDiff(int16_t s, int16_t x);

// Calls: user functions by the chain rule, names that are not yet functions,
// built-ins, and the bound-variable operators.
int16_t DiffFA(int16_t c, int16_t x);
int16_t ChainRule(int16_t g, int16_t args, int16_t x);
int16_t DiffIntegral(int16_t c, int16_t x);
int16_t DiffEval(int16_t c, int16_t x);
int16_t DiffSum(int16_t c, int16_t x);
int16_t DiffRoot(int16_t c, int16_t x);
int16_t DiffProduct(int16_t c, int16_t x);
// A copy of t, every node new, with each leaf v replaced by w.
int16_t substitute(int16_t v, int16_t w, int16_t t);

// Built-ins of codes -1 to -499: the argument count checked against the
// descriptor, then the rule of the built-in's code.
int16_t DiffBuiltinFunc(int16_t g, int16_t args, int16_t x);

// A rule: (first argument link of the call, variable) -> derivative operand.
using diffrule = int16_t (*)(int16_t args, int16_t x);

struct diffrulerow {
    int16_t code;
    const char *name;
    diffrule rule;
};
// The rules by built-in code, one row per differentiable built-in.
extern const diffrulerow diffruletable[];
extern const int ndiffrules;
// The rule of a code, or null.
diffrule diffruleof(int16_t code);

// Helpers of the built-in rules (chainarg and chainlength of core/nodes.h
// give argument k of a call's chain and their number).
// Argument k, or the shared constant that the evaluation of the built-in
// uses in its place when the call leaves it out.
int16_t argor(int16_t args, int k, int16_t dflt);
// The built-in named name (a function symbol found by name each time).
int16_t builtin(const char *name);
// New argument links holding the operands, in order.
int16_t chain(int16_t a1, int16_t a2 = 0, int16_t a3 = 0, int16_t a4 = 0, int16_t a5 = 0, int16_t a6 = 0);
// A call node of the built-in g on an existing argument chain.
int16_t callon(int16_t g, int16_t args);
// A new call of the built-in named name on new argument links.
int16_t callbuiltin(const char *name, int16_t a1);
int16_t callbuiltin(const char *name, int16_t a1, int16_t a2);
int16_t callbuiltin(const char *name, int16_t a1, int16_t a2, int16_t a3);
// The half-step of the central differences in a shape a, 1e-4 a.
int16_t shapestep(int16_t a);
// The partial derivative in the shape a of p = P(a, w), the regularised lower
// incomplete gamma function (a node of IGAMMA or GAMMAF), up and down its
// calls at a + h and a - h (h = shapestep(a)): below a = 100
// JGAMMA(w, a)/GAMMA(a) - P DIGAMMA(a), above it the central difference.
int16_t gammashape(int16_t a, int16_t w, int16_t p, int16_t up, int16_t down);
// The partial derivative in a (ina) or in b of p = I_y(a, b), the
// regularised incomplete beta function (a node of IBETA or BETAF), up and
// down its calls with that shape moved by +-shapestep: up to a + b = 200
// JBETA(y, a, b)/BETA(a, b) - P (DIGAMMA(a) - DIGAMMA(a + b)), or
// (1 - P)(DIGAMMA(b) - DIGAMMA(a + b)) - JBETA(1 - y, b, a)/BETA(a, b), where
// JBETA(1, a, b)/BETA(a, b) is DIGAMMA(a) - DIGAMMA(a + b) exactly; above it,
// where BETA and JBETA underflow together (IBETA(0.5, A, 600)'A at 600 was 0
// for -0.0115), the central difference.
int16_t betashape(int16_t y, int16_t a, int16_t b, int16_t p, bool ina, int16_t up, int16_t down);

// The rules of the dispatch table, by family.
// Elementary, trigonometric and hyperbolic built-ins.
int16_t DiffExp(int16_t args, int16_t x);
int16_t DiffLog(int16_t args, int16_t x);
int16_t DiffLog10(int16_t args, int16_t x);
int16_t DiffLog2(int16_t args, int16_t x);
int16_t DiffSqrt(int16_t args, int16_t x);
int16_t DiffSin(int16_t args, int16_t x);
int16_t DiffSind(int16_t args, int16_t x);
int16_t DiffCos(int16_t args, int16_t x);
int16_t DiffCosd(int16_t args, int16_t x);
int16_t DiffTan(int16_t args, int16_t x);
int16_t DiffTand(int16_t args, int16_t x);
int16_t DiffCotan(int16_t args, int16_t x);
int16_t DiffSec(int16_t args, int16_t x);
int16_t DiffCosec(int16_t args, int16_t x);
int16_t DiffAsin(int16_t args, int16_t x);
int16_t DiffAsind(int16_t args, int16_t x);
int16_t DiffAcos(int16_t args, int16_t x);
int16_t DiffAcosd(int16_t args, int16_t x);
int16_t DiffAtan(int16_t args, int16_t x);
int16_t DiffAtand(int16_t args, int16_t x);
int16_t DiffAcotan(int16_t args, int16_t x);
int16_t DiffAsec(int16_t args, int16_t x);
int16_t DiffAcosec(int16_t args, int16_t x);
int16_t DiffAtan2(int16_t args, int16_t x);
int16_t DiffSinh(int16_t args, int16_t x);
int16_t DiffCosh(int16_t args, int16_t x);
int16_t DiffTanh(int16_t args, int16_t x);
int16_t DiffCotanh(int16_t args, int16_t x);
int16_t DiffSech(int16_t args, int16_t x);
int16_t DiffCosech(int16_t args, int16_t x);
int16_t DiffAsinh(int16_t args, int16_t x);
int16_t DiffAcosh(int16_t args, int16_t x);
int16_t DiffAtanh(int16_t args, int16_t x);
int16_t DiffActnh(int16_t args, int16_t x);
int16_t DiffAsech(int16_t args, int16_t x);
int16_t DiffAcsch(int16_t args, int16_t x);
int16_t DiffFloor(int16_t args, int16_t x);
int16_t DiffCeiling(int16_t args, int16_t x);
int16_t DiffSign(int16_t args, int16_t x);
int16_t DiffAbs(int16_t args, int16_t x);
int16_t DiffMod(int16_t args, int16_t x);
// Special functions.
int16_t DiffLoggamma(int16_t args, int16_t x);
int16_t DiffGamma(int16_t args, int16_t x);
int16_t DiffErf(int16_t args, int16_t x);
int16_t DiffErfc(int16_t args, int16_t x);
int16_t DiffExpintn(int16_t args, int16_t x);
int16_t DiffExpint(int16_t args, int16_t x);
int16_t DiffSinint(int16_t args, int16_t x);
int16_t DiffCosint(int16_t args, int16_t x);
int16_t DiffIgamma(int16_t args, int16_t x);
int16_t DiffBeta(int16_t args, int16_t x);
int16_t DiffIbeta(int16_t args, int16_t x);
int16_t DiffBessJ(int16_t args, int16_t x);
int16_t DiffBessY(int16_t args, int16_t x);
int16_t DiffBessI(int16_t args, int16_t x);
int16_t DiffBessK(int16_t args, int16_t x);
int16_t DiffLeg(int16_t args, int16_t x);
int16_t DiffAleg(int16_t args, int16_t x);
int16_t DiffEl(int16_t args, int16_t x);
int16_t DiffLe2(int16_t args, int16_t x);
int16_t DiffJacobiSN(int16_t args, int16_t x);
int16_t DiffJacobiCN(int16_t args, int16_t x);
int16_t DiffJacobiDN(int16_t args, int16_t x);
int16_t DiffJacobiCD(int16_t args, int16_t x);
int16_t DiffJacobiSD(int16_t args, int16_t x);
int16_t DiffJacobiND(int16_t args, int16_t x);
int16_t DiffJacobiDC(int16_t args, int16_t x);
int16_t DiffJacobiNC(int16_t args, int16_t x);
int16_t DiffJacobiSC(int16_t args, int16_t x);
int16_t DiffJacobiNS(int16_t args, int16_t x);
int16_t DiffJacobiDS(int16_t args, int16_t x);
int16_t DiffJacobiCS(int16_t args, int16_t x);
// Distributions, table lookup, TYPEOUT, MAX and MIN.
int16_t DiffGaussf(int16_t args, int16_t x);
int16_t DiffGaussi(int16_t args, int16_t x);
int16_t DiffGaussd(int16_t args, int16_t x);
int16_t DiffGammaf(int16_t args, int16_t x);
int16_t DiffGammad(int16_t args, int16_t x);
int16_t DiffChisqd(int16_t args, int16_t x);
int16_t DiffChisqf(int16_t args, int16_t x);
int16_t DiffBetaf(int16_t args, int16_t x);
int16_t DiffBetad(int16_t args, int16_t x);
int16_t DiffQfd(int16_t args, int16_t x);
int16_t DiffQff(int16_t args, int16_t x);
int16_t DiffLookup(int16_t args, int16_t x);
int16_t DiffTypeout(int16_t args, int16_t x);
int16_t DiffMax(int16_t args, int16_t x);
int16_t DiffMin(int16_t args, int16_t x);

}  // namespace tavo
