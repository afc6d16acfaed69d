// Derivatives of the special functions: gamma and beta families, error
// functions, exponential, sine and cosine integrals, Bessel and Legendre
// functions, elliptic integrals and the Jacobi elliptic functions. Orders,
// degrees and Jacobi parameters are treated as constants.
#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/diff.h"
#include "symdiff/diffrules.h"
#include "symdiff/simplify.h"

namespace tavo {

namespace {

// dGAMMA(a) and dBETA(a, b): the rules of GAMMA and BETA on new links.
int16_t dgamma(int16_t a, int16_t x) { return DiffGamma(chain(a), x); }
int16_t dbeta(int16_t a, int16_t b, int16_t x) { return DiffBeta(chain(a, b), x); }

}  // namespace

int16_t DiffLoggamma(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, callbuiltin("DIGAMMA", u));
}

int16_t DiffGamma(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("DIGAMMA", u));
    return Multiply(t, callbuiltin("GAMMA", u));
}

namespace {

// u' times 2/sqrt(pi) EXP(-u^2).
int16_t erfterm(int16_t u, int16_t x) {
    int16_t du = DiffExpr(u, x);
    int16_t e = callbuiltin("EXP", Negate(PowerD(u, twox)));
    return Multiply(du, Multiply(twodivsqrtpix, e));
}

}  // namespace

int16_t DiffErf(int16_t args, int16_t x) { return erfterm(chainarg(args, 1), x); }
int16_t DiffErfc(int16_t args, int16_t x) { return Negate(erfterm(chainarg(args, 1), x)); }

int16_t DiffExpintn(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), n = argor(args, 2, zerox);
    int16_t dz = DiffExpr(z, x);
    return Negate(Multiply(dz, callbuiltin("EXPINTN", z, Subtract(n, onex))));
}

int16_t DiffExpint(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Multiply(du, Divide(callbuiltin("EXP", u), u));
}

int16_t DiffSinint(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(Multiply(du, callbuiltin("SIN", u)), u);
}

int16_t DiffCosint(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1);
    int16_t du = DiffExpr(u, x);
    return Divide(Multiply(du, callbuiltin("COS", u)), u);
}

// IGAMMA(a, z) = P(a, z): the integrand at z, the normalising GAMMA(a), and
// JGAMMA as the derivative of the integral by its exponent.
int16_t DiffIgamma(int16_t args, int16_t x) {
    int16_t a = chainarg(args, 1), z = argor(args, 2, zerox);
    int16_t da = DiffExpr(a, x);
    int16_t dz = DiffExpr(z, x);
    int16_t integrand = Multiply(PowerD(z, Subtract(a, onex)), callbuiltin("EXP", Negate(z)));
    int16_t t1 = Multiply(dz, integrand);
    int16_t t2 = Multiply(dgamma(a, x), callbuiltin("IGAMMA", a, z));
    int16_t t3 = Multiply(da, callbuiltin("JGAMMA", z, a));
    return Divide(Add(Subtract(t1, t2), t3), callbuiltin("GAMMA", a));
}

int16_t DiffBeta(int16_t args, int16_t x) {
    int16_t a = chainarg(args, 1), b = argor(args, 2, zerox);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t t1 = Multiply(da, callbuiltin("JBETA", onex, a, b));
    return Add(t1, Multiply(db, callbuiltin("JBETA", onex, b, a)));
}

// IBETA(z, a, b) = I_z(a, b).
int16_t DiffIbeta(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), a = argor(args, 2, zerox), b = argor(args, 3, onex);
    int16_t dz = DiffExpr(z, x);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t za = PowerD(z, Subtract(a, onex));
    int16_t oneminusz = Subtract(onex, z);
    int16_t zb = PowerD(oneminusz, Subtract(b, onex));
    int16_t t1 = Multiply(Multiply(za, zb), dz);
    int16_t t2 = Multiply(callbuiltin("IBETA", z, a, b), dbeta(a, b, x));
    int16_t t3 = Multiply(callbuiltin("JBETA", z, a, b), da);
    int16_t tail = Subtract(callbuiltin("JBETA", onex, b, a), callbuiltin("JBETA", oneminusz, b, a));
    int16_t t4 = Multiply(tail, db);
    return Divide(Add(Add(Subtract(t1, t2), t3), t4), callbuiltin("BETA", a, b));
}

int16_t DiffJacobiSN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return Multiply(t, callbuiltin("JACOBIDN", u, m));
}

int16_t DiffJacobiCN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBISN", u, m));
    return Negate(Multiply(t, callbuiltin("JACOBIDN", u, m)));
}

int16_t DiffJacobiDN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, m), callbuiltin("JACOBISN", u, m));
    return Negate(Multiply(t, callbuiltin("JACOBICN", u, m)));
}

int16_t DiffJacobiCD(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, Subtract(onex, m)), callbuiltin("JACOBISN", u, m));
    return Negate(Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m))));
}

int16_t DiffJacobiSD(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m)));
}

int16_t DiffJacobiND(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, m), callbuiltin("JACOBICN", u, m));
    t = Multiply(t, callbuiltin("JACOBISN", u, m));
    return Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m)));
}

int16_t DiffJacobiDC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, Subtract(onex, m)), callbuiltin("JACOBISN", u, m));
    return Divide(t, Ssquare(callbuiltin("JACOBICN", u, m)));
}

int16_t DiffJacobiNC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, callbuiltin("JACOBISN", u, m)), callbuiltin("JACOBIDN", u, m));
    return Divide(t, Ssquare(callbuiltin("JACOBICN", u, m)));
}

int16_t DiffJacobiSC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBIDN", u, m));
    return Divide(t, Ssquare(callbuiltin("JACOBICN", u, m)));
}

int16_t DiffJacobiNS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, callbuiltin("JACOBIDN", u, m)), callbuiltin("JACOBICN", u, m));
    return Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m))));
}

int16_t DiffJacobiDS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m))));
}

int16_t DiffJacobiCS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBIDN", u, m));
    return Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m))));
}

namespace {

// The Bessel functions of (z, n), n treated as a constant. sum: the general
// order is (F(z, n+1) + F(z, n-1))/2 (I, K), else (F(z, n-1) - F(z, n+1))/2
// (J, Y); the order-0 derivative is -F(z, 1), or F(z, 1) with plus0.
int16_t bessel(const char *name, int16_t args, int16_t x, bool sum, bool plus0, bool negate) {
    int16_t z = chainarg(args, 1), n = argor(args, 2, zerox);
    if (dependson(x, n)) warning("Can not differentiate %s with respect to second arg.\n", name);
    int16_t dz = DiffExpr(z, x);
    int16_t f1 = callbuiltin(name, z, onex);
    int16_t d0 = plus0 ? f1 : Negate(f1);
    int16_t lower = callbuiltin(name, z, Subtract(n, onex));
    int16_t upper = callbuiltin(name, z, Add(n, onex));
    int16_t dn = Divide(sum ? Add(upper, lower) : Subtract(lower, upper), twox);
    int16_t dd;
    if (n == zerox) {
        dd = d0;
    } else if (isconst(n)) {
        dd = dn;
    } else {
        int16_t cond = Equals(n, zerox);
        dd = ifnode(cond, d0, dn);
    }
    int16_t r = Multiply(dz, dd);
    return negate ? Negate(r) : r;
}

}  // namespace

int16_t DiffBessJ(int16_t args, int16_t x) { return bessel("BESSJ", args, x, false, false, false); }
int16_t DiffBessY(int16_t args, int16_t x) { return bessel("BESSY", args, x, false, false, false); }
int16_t DiffBessI(int16_t args, int16_t x) { return bessel("BESSI", args, x, true, true, false); }
int16_t DiffBessK(int16_t args, int16_t x) { return bessel("BESSK", args, x, true, true, true); }

// LEG(z, n) = P_n(z): n (z P_n - P_(n-1)) / (z^2 - 1), and at z = +-1, where
// that form is 0/0, P_n'(+-1) = n (n+1)/2 (+-1)^(n+1). The IF on n = 0 keeps
// P_(-1) from being evaluated.
int16_t DiffLeg(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), n = argor(args, 2, zerox);
    int16_t dz = DiffExpr(z, x);
    int16_t leg = builtin("LEG");
    int16_t z2 = Ssquare(z);
    int16_t inner = Subtract(Multiply(z, Apply2(leg, z, n)), Apply2(leg, z, Subtract(n, onex)));
    int16_t general = Divide(Multiply(n, inner), Subtract(z2, onex));
    int16_t ends = Multiply(Divide(Multiply(n, Add(n, onex)), twox), PowerD(z, Add(n, onex)));
    int16_t endcond = Equals(z2, onex);
    int16_t deriv = ifnode(endcond, ends, general);
    int16_t product = Multiply(dz, deriv);
    int16_t cond = Equals(n, zerox);
    return ifnode(cond, zerox, product);
}

// ALEG(z, n, m) = P_n^m(z): (n z P_n^m - (n+m) P_(n-1)^m) / (z^2 - 1); the
// second term is 0 where n - 1 < m (P_(n-1)^m vanishes there and ALEG would
// refuse it), decided now for constant n and m, else by an IF.
int16_t DiffAleg(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), n = argor(args, 2, zerox), m = argor(args, 3, onex);
    int16_t dz = DiffExpr(z, x);
    int16_t aleg = builtin("ALEG");
    int16_t nminus = Subtract(n, onex);
    int16_t first = Multiply(Multiply(n, z), Apply3(aleg, z, n, m));
    int16_t second = Multiply(Add(n, m), Apply3(aleg, z, nminus, m));
    if (isconst(nminus) && isconst(m)) {
        if (symtab[nminus].val.rval < symtab[m].val.rval) second = zerox;
    } else {
        int16_t cond = Less(nminus, m);
        second = ifnode(cond, zerox, second);
    }
    int16_t deriv = Divide(Subtract(first, second), Subtract(Ssquare(z), onex));
    return Multiply(dz, deriv);
}

// EL2(z, m, a, b): the integrand at z,
// (a + b z^2) / ((1 + z^2) SQRT((1 + z^2)(1 + (1 - m) z^2))).
int16_t DiffEl(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), m = chainarg(args, 2), a = chainarg(args, 3), b = chainarg(args, 4);
    int16_t dz = DiffExpr(z, x);
    int16_t z2 = Ssquare(z);
    int16_t num = Add(a, Multiply(b, z2));
    int16_t onez = Add(onex, z2);
    int16_t kc = Add(onex, Multiply(Subtract(onex, m), z2));
    int16_t den = Multiply(onez, callbuiltin("SQRT", Multiply(onez, kc)));
    return Multiply(dz, Divide(num, den));
}

// LE2(phi, q) = E(phi | 1 - q): SQRT(1 - (1 - q) SIN(phi)^2).
int16_t DiffLe2(int16_t args, int16_t x) {
    int16_t phi = chainarg(args, 1), q = chainarg(args, 2);
    int16_t dphi = DiffExpr(phi, x);
    int16_t s2 = Ssquare(callbuiltin("SIN", phi));
    int16_t delta = callbuiltin("SQRT", Subtract(onex, Multiply(Subtract(onex, q), s2)));
    return Multiply(dphi, delta);
}

}  // namespace tavo
