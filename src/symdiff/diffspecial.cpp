// Derivatives of the special functions: gamma and beta families, error
// functions, exponential, sine and cosine integrals, Bessel and Legendre
// functions, elliptic integrals and the Jacobi elliptic functions. Orders
// and degrees are treated as constants; the Jacobi functions and LE2 are
// differentiated in their parameters too, EL2 in a and b, and in its m by a
// difference within its range.
#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/diff.h"
#include "symdiff/diffrules.h"
#include "symdiff/simplify.h"

namespace tavo {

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
int16_t shapestep(int16_t a) { return Multiply(storeconst(1e-4), a); }

// GAMMA(a) and JGAMMA(w, a) both pass the doubles from a = 171.6 on, and
// JGAMMA's integral lost all its digits at a = 140 (GAMMAF(140, A, 1)'A gave
// 2.49 at 140 for -0.0337, and 0 from 150; IGAMMA'A at 150 was 80 times too
// large): above a = 100 the central difference of the regularised function
// itself, of relative step 1e-4 (truncation about 1e-9 of the derivative,
// rounding about 1e-12 of P), below it the formula, with DIGAMMA(a) for
// JGAMMA(300, a)/GAMMA(a). tests/symdiff/data/derivs.txt.
int16_t gammashape(int16_t a, int16_t w, int16_t p, int16_t up, int16_t down) {
    int16_t ratio = Divide(callbuiltin("JGAMMA", w, a), callbuiltin("GAMMA", a));
    int16_t formula = Subtract(ratio, Multiply(p, callbuiltin("DIGAMMA", a)));
    int16_t h = shapestep(a);
    int16_t diff = Divide(Subtract(up, down), Multiply(twox, h));
    return ifnode(Less(storeconst(100), a), diff, formula);
}

// IGAMMA(a, z) = P(a, z): in z the density GAMMAD(z, a, 1, 0), which stays
// in range where z^(a-1) e^(-z) and GAMMA(a) do not (they overflow or
// underflow from a of about 150); in a gammashape.
int16_t DiffIgamma(int16_t args, int16_t x) {
    int16_t a = chainarg(args, 1), z = argor(args, 2, zerox);
    int16_t da = DiffExpr(a, x);
    int16_t dz = DiffExpr(z, x);
    int16_t t1 = Multiply(dz, Apply4(builtin("GAMMAD"), z, a, onex, zerox));
    if (da == zerox) return t1;
    int16_t h = shapestep(a);
    int16_t p = callbuiltin("IGAMMA", a, z);
    int16_t up = callbuiltin("IGAMMA", Add(a, h), z), down = callbuiltin("IGAMMA", Subtract(a, h), z);
    return Add(t1, Multiply(da, gammashape(a, z, p, up, down)));
}

int16_t DiffBeta(int16_t args, int16_t x) {
    int16_t a = chainarg(args, 1), b = argor(args, 2, zerox);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t t1 = Multiply(da, callbuiltin("JBETA", onex, a, b));
    return Add(t1, Multiply(db, callbuiltin("JBETA", onex, b, a)));
}

int16_t betashape(int16_t y, int16_t a, int16_t b, int16_t p, bool ina, int16_t up, int16_t down) {
    int16_t ab = Add(a, b);
    int16_t psiab = callbuiltin("DIGAMMA", ab);
    int16_t beta = callbuiltin("BETA", a, b);
    int16_t formula;
    if (ina) {
        int16_t ratio = Divide(callbuiltin("JBETA", y, a, b), beta);
        formula = Subtract(ratio, Multiply(p, Subtract(callbuiltin("DIGAMMA", a), psiab)));
    } else {
        int16_t ratio = Divide(callbuiltin("JBETA", Subtract(onex, y), b, a), beta);
        formula = Subtract(Multiply(Subtract(onex, p), Subtract(callbuiltin("DIGAMMA", b), psiab)), ratio);
    }
    int16_t h = shapestep(ina ? a : b);
    int16_t diff = Divide(Subtract(up, down), Multiply(twox, h));
    return ifnode(Less(storeconst(200), ab), diff, formula);
}

// IBETA(z, a, b) = I_z(a, b): in z the density BETAD(z, a, b) (z^(a-1)
// (1-z)^(b-1) and BETA(a, b) both underflow at shapes of some hundreds:
// IBETA(X, 600, 600)'X was 0); in a and b betashape.
int16_t DiffIbeta(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), a = argor(args, 2, zerox), b = argor(args, 3, onex);
    int16_t dz = DiffExpr(z, x);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t r = Multiply(callbuiltin("BETAD", z, a, b), dz);
    if (da == zerox && db == zerox) return r;
    int16_t p = callbuiltin("IBETA", z, a, b);
    if (da != zerox) {
        int16_t h = shapestep(a);
        int16_t up = callbuiltin("IBETA", z, Add(a, h), b), down = callbuiltin("IBETA", z, Subtract(a, h), b);
        r = Add(r, Multiply(da, betashape(z, a, b, p, true, up, down)));
    }
    if (db != zerox) {
        int16_t h = shapestep(b);
        int16_t up = callbuiltin("IBETA", z, a, Add(b, h)), down = callbuiltin("IBETA", z, a, Subtract(b, h));
        r = Add(r, Multiply(db, betashape(z, a, b, p, false, up, down)));
    }
    return r;
}

namespace {

// The Jacobi functions as quotients p/q of 1, sn, cn and dn.
enum jpart { JONE, JSN, JCN, JDN };

int16_t jcall(jpart p, int16_t u, int16_t m) {
    static const char *const names[] = {nullptr, "JACOBISN", "JACOBICN", "JACOBIDN"};
    return p == JONE ? onex : callbuiltin(names[p], u, m);
}

// The partial derivative of sn, cn or dn (1: 0) in the parameter m:
//   d sn/dm = cn dn g,  d cn/dm = -sn dn g,  d dn/dm = -sn^2/(2 dn) - m sn cn g
// (Byrd and Friedman, Handbook of Elliptic Integrals, 710.00-710.02, with
// k^2 = m), where g = B/(2m(1 - m)), B = (1 - m) u - E + m sn cn/dn and E
// the incomplete integral of the second kind at the amplitude. B is a
// difference of terms of size u that vanishes as m nears 0 or 1, and taken
// so it lost all digits there (JACOBISN(0.3, M)'M at 1E-13 was 9 % off, at
// 1E-15 of the wrong sign). Written as integrals over the amplitude,
// (1 - m) u - E = -m (integral of cos^2/Delta) and sn cn/dn - (that
// integral) = -(1 - m) (integral of sin^2/Delta^3), so that
//   g = -I/2,  I = the integral from 0 to am(u) of sin^2 t / Delta(t)^3,
// and with Carlson's RD, for an amplitude within pi/2 of j pi (j =
// ROUND(am/pi)), I = 2 j RD(0, 1, 1 - m)/3 + (-1)^j sn^3 RD(cn^2, 1, dn^2)/3:
// no difference of large terms at any m in [0, 1], the ends included.
// Checked against mpmath in tests/symdiff/data/ends.txt (the jacobi rows,
// m from 1E-15 to 1, u to 9).
int16_t jpartial(jpart p, int16_t u, int16_t m) {
    if (p == JONE) return zerox;
    int16_t sn = jcall(JSN, u, m), cn = jcall(JCN, u, m), dn = jcall(JDN, u, m);
    int16_t three = storeconst(3);
    int16_t near = Divide(Multiply(PowerD(sn, three), callbuiltin("RD", Ssquare(cn), onex, Ssquare(dn))), three);
    int16_t j = callbuiltin("ROUND", Divide(callbuiltin("JACOBIAM", u, m), storeconst(3.141592653589793)));
    int16_t periods = Divide(Multiply(Multiply(twox, j), callbuiltin("RD", zerox, onex, Subtract(onex, m))), three);
    int16_t far = Add(periods, Multiply(PowerD(monex, j), near));
    int16_t g = Negate(Divide(ifnode(Equals(j, zerox), near, far), twox));
    if (p == JSN) return Multiply(Multiply(cn, dn), g);
    if (p == JCN) return Negate(Multiply(Multiply(sn, dn), g));
    int16_t t = Divide(Ssquare(sn), Multiply(twox, dn));
    return Negate(Add(t, Multiply(Multiply(m, Multiply(sn, cn)), g)));
}

// The derivative in u, du, plus m' times the partial derivative of p/q in the
// parameter, p_m/q - p q_m/q/q; the second term only where m depends on x.
int16_t jacobi(int16_t du, int16_t args, int16_t x, jpart p, jpart q) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t dm = DiffExpr(m, x);
    if (dm == zerox) return du;
    int16_t pv = jcall(p, u, m), qv = jcall(q, u, m);
    int16_t pm = jpartial(p, u, m), qm = jpartial(q, u, m);
    int16_t part = Subtract(Divide(pm, qv), qm == zerox ? zerox : DivideTwice(Multiply(pv, qm), qv));
    return Add(du, Multiply(dm, part));
}

}  // namespace

int16_t DiffJacobiSN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return jacobi(Multiply(t, callbuiltin("JACOBIDN", u, m)), args, x, JSN, JONE);
}

int16_t DiffJacobiCN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBISN", u, m));
    return jacobi(Negate(Multiply(t, callbuiltin("JACOBIDN", u, m))), args, x, JCN, JONE);
}

int16_t DiffJacobiDN(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, m), callbuiltin("JACOBISN", u, m));
    return jacobi(Negate(Multiply(t, callbuiltin("JACOBICN", u, m))), args, x, JDN, JONE);
}

int16_t DiffJacobiCD(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, Subtract(onex, m)), callbuiltin("JACOBISN", u, m));
    return jacobi(Negate(Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m)))), args, x, JCN, JDN);
}

int16_t DiffJacobiSD(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return jacobi(Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m))), args, x, JSN, JDN);
}

int16_t DiffJacobiND(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, m), callbuiltin("JACOBICN", u, m));
    t = Multiply(t, callbuiltin("JACOBISN", u, m));
    return jacobi(Divide(t, Ssquare(callbuiltin("JACOBIDN", u, m))), args, x, JONE, JDN);
}

int16_t DiffJacobiDC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, Subtract(onex, m)), callbuiltin("JACOBISN", u, m));
    return jacobi(Divide(t, Ssquare(callbuiltin("JACOBICN", u, m))), args, x, JDN, JCN);
}

int16_t DiffJacobiNC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, callbuiltin("JACOBISN", u, m)), callbuiltin("JACOBIDN", u, m));
    return jacobi(Divide(t, Ssquare(callbuiltin("JACOBICN", u, m))), args, x, JONE, JCN);
}

int16_t DiffJacobiSC(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBIDN", u, m));
    return jacobi(Divide(t, Ssquare(callbuiltin("JACOBICN", u, m))), args, x, JSN, JCN);
}

int16_t DiffJacobiNS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(Multiply(du, callbuiltin("JACOBIDN", u, m)), callbuiltin("JACOBICN", u, m));
    return jacobi(Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m)))), args, x, JONE, JSN);
}

int16_t DiffJacobiDS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBICN", u, m));
    return jacobi(Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m)))), args, x, JDN, JSN);
}

int16_t DiffJacobiCS(int16_t args, int16_t x) {
    int16_t u = chainarg(args, 1), m = chainarg(args, 2);
    int16_t du = DiffExpr(u, x);
    int16_t t = Multiply(du, callbuiltin("JACOBIDN", u, m));
    return jacobi(Negate(Divide(t, Ssquare(callbuiltin("JACOBISN", u, m)))), args, x, JCN, JSN);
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

// EL2(z, m, a, b): in z the integrand at z,
// (a + b z^2) / ((1 + z^2) SQRT((1 + z^2)(1 + (1 - m) z^2))); in a and b,
// EL2 is linear: EL2(z, m, 1, 0) and EL2(z, m, 0, 1). In m no formula of
// built-ins is at hand: a warning says so, and a difference of step h =
// 1e-6 (|m| + 1) stands for it, so that a FIT or MINIMIZE over m moves (it
// stopped at its start, the derivative being 0). The difference stays
// within EL2's range 0 <= m < 1: central inside, one-sided of the second
// order where m - h or m + h would leave it, from m, m + h, m + 2h at the
// low end and from m - h, m - 2h, m - 3h at the high one (EL2(0.3, M, 1, 1)'M
// was 145728 at 0 and -73918 at 1, from values out of range, for 0.0041 and
// 0.0044; tests/symdiff/data/ends.txt, the el2 rows).
int16_t DiffEl(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), m = chainarg(args, 2), a = chainarg(args, 3), b = chainarg(args, 4);
    int16_t dz = DiffExpr(z, x), dm = DiffExpr(m, x), da = DiffExpr(a, x), db = DiffExpr(b, x);
    int16_t el2 = builtin("EL2");
    int16_t z2 = Ssquare(z);
    int16_t num = Add(a, Multiply(b, z2));
    int16_t onez = Add(onex, z2);
    int16_t kc = Add(onex, Multiply(Subtract(onex, m), z2));
    int16_t den = Multiply(onez, callbuiltin("SQRT", Multiply(onez, kc)));
    int16_t r = Multiply(dz, Divide(num, den));
    r = Add(r, Multiply(da, Apply4(el2, z, m, onex, zerox)));
    r = Add(r, Multiply(db, Apply4(el2, z, m, zerox, onex)));
    if (dm == zerox) return r;
    warning("EL2 has no derivative formula in its second arg.: a difference stands for it\n");
    int16_t h = Multiply(storeconst(1e-6), Add(callbuiltin("ABS", m), onex));
    auto at = [&](int k) {  // EL2 at m + k h
        if (k == 0) return Apply4(el2, z, m, a, b);
        int16_t kh = k == 1 || k == -1 ? h : Multiply(storeconst(double(k < 0 ? -k : k)), h);
        return Apply4(el2, z, k > 0 ? Add(m, kh) : Subtract(m, kh), a, b);
    };
    int16_t central = Divide(Subtract(at(1), at(-1)), Multiply(twox, h));
    int16_t low = Divide(Subtract(Subtract(Multiply(storeconst(4), at(1)), Multiply(storeconst(3), at(0))), at(2)),
                         Multiply(twox, h));
    int16_t high = Divide(Add(Subtract(Multiply(storeconst(2.5), at(-1)), Multiply(storeconst(4), at(-2))),
                              Multiply(storeconst(1.5), at(-3))),
                          h);
    int16_t diff = ifnode(Less(Subtract(m, h), zerox), low, ifnode(Less(Add(m, h), onex), central, high));
    return Add(r, Multiply(dm, diff));
}

// LE2(phi, q) = E(phi | 1 - q): in phi SQRT(1 - (1 - q) SIN(phi)^2); in q,
// from dE/dm = (E - F)/(2m) with F = LE1, (LE1 - LE2)/(2(1 - q)), and at
// q = 1 its limit (2 phi - SIN(2 phi))/8.
int16_t DiffLe2(int16_t args, int16_t x) {
    int16_t phi = chainarg(args, 1), q = chainarg(args, 2);
    int16_t dphi = DiffExpr(phi, x), dq = DiffExpr(q, x);
    int16_t s2 = Ssquare(callbuiltin("SIN", phi));
    int16_t delta = callbuiltin("SQRT", Subtract(onex, Multiply(Subtract(onex, q), s2)));
    int16_t r = Multiply(dphi, delta);
    if (dq == zerox) return r;
    int16_t twophi = Multiply(twox, phi);
    int16_t lim = Divide(Subtract(twophi, callbuiltin("SIN", twophi)), storeconst(8));
    int16_t gen = Divide(Subtract(callbuiltin("LE1", phi, q), callbuiltin("LE2", phi, q)),
                         Multiply(twox, Subtract(onex, q)));
    return Add(r, Multiply(dq, ifnode(Equals(q, onex), lim, gen)));
}

}  // namespace tavo
