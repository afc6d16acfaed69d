// Derivatives of the distribution functions and densities (normal, gamma,
// chi-square, beta, F), of table lookup, TYPEOUT, MAX and MIN. Optional
// arguments left out are written as the defaults that their evaluation uses;
// the noncentral forms are Poisson series over the index "K.", cut after the
// term of index 8.
#include <cmath>

#include "core/memory.h"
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

int16_t half(int16_t u) { return Divide(u, twox); }

}  // namespace

int16_t DiffGaussf(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), m = argor(args, 2, zerox), v = argor(args, 3, onex);
    int16_t dz = DiffExpr(z, x), dm = DiffExpr(m, x), dv = DiffExpr(v, x);
    int16_t dens = callbuiltin("GAUSSD", z, m, v);
    int16_t t = Divide(Multiply(Subtract(z, m), dv), Multiply(twox, v));
    return Multiply(dens, Subtract(Subtract(dz, dm), t));
}

int16_t DiffGaussi(int16_t args, int16_t x) {
    int16_t p = chainarg(args, 1), m = argor(args, 2, zerox), v = argor(args, 3, onex);
    int16_t dp = DiffExpr(p, x), dm = DiffExpr(m, x), dv = DiffExpr(v, x);
    int16_t q = callbuiltin("GAUSSI", p, m, v);  // one call node, used twice
    int16_t t1 = Add(Divide(dp, callbuiltin("GAUSSD", q, m, v)), dm);
    int16_t t2 = Multiply(dv, Divide(Subtract(q, m), Multiply(twox, v)));
    return Add(t1, t2);
}

int16_t DiffGaussd(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), m = argor(args, 2, zerox), v = argor(args, 3, onex);
    int16_t dz = DiffExpr(z, x), dm = DiffExpr(m, x), dv = DiffExpr(v, x);
    int16_t zm = Subtract(z, m);
    int16_t t1 = Multiply(zm, Subtract(dm, dz));
    int16_t sq = Divide(PowerD(zm, twox), Multiply(twox, v));
    int16_t t2 = Multiply(Subtract(sq, half(onex)), dv);
    return Multiply(callbuiltin("GAUSSD", z, m, v), Divide(Add(t1, t2), v));
}

// GAMMAF(z, a, b, c) = IGAMMA(a, (z - c)/b): in z, b and c the density
// GAMMAD(z, a, b, c) times ((z' - c') - w b'), w = (z - c)/b, which holds its
// range where w^(a-1) e^(-w) and GAMMA(a) do not (CHISQF(X, 500)'X at 500
// was 1.3E-109 for 0.0126); in a gammashape.
int16_t DiffGammaf(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), a = argor(args, 2, onex), b = argor(args, 3, onex), c = argor(args, 4, zerox);
    int16_t dz = DiffExpr(z, x), da = DiffExpr(a, x), db = DiffExpr(b, x), dc = DiffExpr(c, x);
    int16_t w = Divide(Subtract(z, c), b);
    int16_t gammaf = builtin("GAMMAF");
    int16_t t1 = Multiply(Apply4(builtin("GAMMAD"), z, a, b, c), Subtract(Subtract(dz, dc), Multiply(w, db)));
    if (da == zerox) return t1;
    int16_t h = shapestep(a);
    int16_t p = Apply4(gammaf, z, a, b, c);
    int16_t up = Apply4(gammaf, z, Add(a, h), b, c), down = Apply4(gammaf, z, Subtract(a, h), b, c);
    return Add(t1, Multiply(da, gammashape(a, w, p, up, down)));
}

int16_t DiffGammad(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), a = argor(args, 2, onex), b = argor(args, 3, onex), c = argor(args, 4, zerox);
    int16_t da = DiffExpr(a, x), db = DiffExpr(b, x);
    int16_t w = Divide(Subtract(z, c), b);
    int16_t dw = DiffExpr(w, x);
    int16_t t1 = Multiply(Subtract(Divide(Subtract(a, onex), w), onex), dw);
    int16_t t2 = Subtract(Multiply(callbuiltin("LOG", w), da), Divide(db, b));
    // dGAMMA(a)/GAMMA(a) as a' DIGAMMA(a): GAMMA(a) passes the doubles from
    // a = 171.6 on, where the density itself is still in range.
    int16_t t3 = Multiply(da, callbuiltin("DIGAMMA", a));
    return Multiply(Subtract(Add(t1, t2), t3), Apply4(builtin("GAMMAD"), z, a, b, c));
}

namespace {

// The central BETAF and BETAD derivatives of (z, a, b, lo, hi).
int16_t centralbetaf(int16_t z, int16_t a, int16_t b, int16_t lo, int16_t hi, int16_t x) {
    int16_t dz = DiffExpr(z, x), da = DiffExpr(a, x), db = DiffExpr(b, x), dlo = DiffExpr(lo, x), dhi = DiffExpr(hi, x);
    int16_t width = Subtract(hi, lo);
    int16_t p = Subtract(Add(Multiply(width, dz), Multiply(Subtract(z, hi), dlo)), Multiply(Subtract(z, lo), dhi));
    // The density BETAD(z, a, b, 0, lo, hi) times P/(hi - lo): the powers and
    // BETA(a, b) underflow at shapes of some hundreds (BETAF(X, 600, 600)'X
    // was 0).
    int16_t betaf = builtin("BETAF");
    int16_t dens = Apply6(builtin("BETAD"), z, a, b, zerox, lo, hi);
    int16_t r = Divide(Multiply(dens, p), width);
    if (da == zerox && db == zerox) return r;
    // in the shapes betashape, at y = (z - lo)/(hi - lo)
    int16_t cdf = Apply6(betaf, z, a, b, zerox, lo, hi);
    int16_t y = Divide(Subtract(z, lo), width);
    if (da != zerox) {
        int16_t h = shapestep(a);
        int16_t up = Apply6(betaf, z, Add(a, h), b, zerox, lo, hi), down = Apply6(betaf, z, Subtract(a, h), b, zerox, lo, hi);
        r = Add(r, Multiply(da, betashape(y, a, b, cdf, true, up, down)));
    }
    if (db != zerox) {
        int16_t h = shapestep(b);
        int16_t up = Apply6(betaf, z, a, Add(b, h), zerox, lo, hi), down = Apply6(betaf, z, a, Subtract(b, h), zerox, lo, hi);
        r = Add(r, Multiply(db, betashape(y, a, b, cdf, false, up, down)));
    }
    return r;
}

int16_t centralbetad(int16_t args, int16_t z, int16_t a, int16_t b, int16_t lo, int16_t hi, int16_t x) {
    int16_t dz = DiffExpr(z, x), da = DiffExpr(a, x), db = DiffExpr(b, x), dlo = DiffExpr(lo, x), dhi = DiffExpr(hi, x);
    int16_t am = Subtract(a, onex), bm = Subtract(b, onex), abm = Subtract(Add(a, b), onex);
    int16_t zlo = Subtract(z, lo), hiz = Subtract(hi, z), width = Subtract(hi, lo);
    int16_t g1 = Subtract(Divide(am, zlo), Divide(bm, hiz));
    int16_t g2 = Subtract(Divide(abm, width), Divide(am, zlo));
    int16_t g3 = Subtract(Divide(bm, hiz), Divide(abm, width));
    int16_t lw = callbuiltin("LOG", width);
    int16_t g4 = Subtract(callbuiltin("LOG", zlo), lw);
    int16_t g5 = Subtract(callbuiltin("LOG", hiz), lw);
    int16_t s1 = Add(Add(Multiply(g1, dz), Multiply(g2, dlo)), Multiply(g3, dhi));
    // dBETA(a, b)/BETA(a, b) as a' (DIGAMMA(a) - DIGAMMA(a + b)) + b' (DIGAMMA(b)
    // - DIGAMMA(a + b)), exactly: JBETA and BETA underflow together at shapes
    // of some hundreds (BETAD(0.5, A, 600)'A at 600 was -19.15 for 0.0115).
    int16_t psiab = callbuiltin("DIGAMMA", Add(a, b));
    int16_t dlogbeta = Add(Multiply(da, Subtract(callbuiltin("DIGAMMA", a), psiab)),
                           Multiply(db, Subtract(callbuiltin("DIGAMMA", b), psiab)));
    int16_t s2 = Subtract(Add(Multiply(g4, da), Multiply(g5, db)), dlogbeta);
    return Multiply(callon(builtin("BETAD"), args), Add(s1, s2));
}

// The noncentral form of a Poisson mixture F over l: (l'/2)(U - H) plus
// EXP(-l/2) times the central derivatives T(0) + SUM(K., 1, 8, ...).
// u and h are F with the first shape raised and F itself; term(e) builds the
// central derivative with the shape moved by e.
template <class Term>
int16_t poisson(bool chisq, int16_t l, int16_t u, int16_t h, Term term, int16_t x) {
    int16_t dl = DiffExpr(l, x);
    int16_t k = symtabenter("K.");
    int16_t t0 = term(zerox);
    int16_t weight = Divide(PowerD(half(l), k), callbuiltin("GAMMA", Add(k, onex)));
    int16_t w = Multiply(weight, term(k));
    int16_t series = Apply4(builtin("SUM"), k, onex, limitx, w);
    int16_t s = ifnode(Equals(chisq ? half(l) : l, zerox), zerox, series);
    int16_t first = chisq ? half(Multiply(dl, Subtract(u, h))) : Multiply(half(dl), Subtract(u, h));
    int16_t second = Multiply(callbuiltin("EXP", Negate(half(l))), Add(t0, s));
    return Add(first, second);
}

// BETAF (cdf) or BETAD of (z, a, b[, l[, lo[, hi]]]).
int16_t betarule(int16_t args, int16_t x, bool cdf) {
    int16_t z = chainarg(args, 1), a = argor(args, 2, onex), b = argor(args, 3, onex);
    int16_t l = argor(args, 4, zerox), lo = argor(args, 5, zerox), hi = argor(args, 6, onex);
    if (l == zerox) return cdf ? centralbetaf(z, a, b, lo, hi, x) : centralbetad(args, z, a, b, lo, hi, x);
    const char *name = cdf ? "BETAF" : "BETAD";
    int16_t h = callon(builtin(name), args);
    int16_t u = Apply6(builtin(name), z, Add(a, onex), b, l, lo, hi);
    auto term = [&](int16_t e) {
        int16_t c = chain(z, Add(a, e), b, zerox, lo, hi);
        return cdf ? DiffBetaf(c, x) : DiffBetad(c, x);
    };
    return poisson(false, l, u, h, term, x);
}

// CHISQF (cdf) or CHISQD of (z, n[, l]).
int16_t chisqrule(int16_t args, int16_t x, bool cdf) {
    int16_t z = chainarg(args, 1), n = argor(args, 2, zerox), l = argor(args, 3, zerox);
    if (l == zerox) {
        if (cdf) return DiffGammaf(chain(half(z), half(n), onex, zerox), x);
        return DiffGammad(chain(z, half(n), twox, zerox), x);
    }
    const char *name = cdf ? "CHISQF" : "CHISQD";
    int16_t h = callon(builtin(name), args);
    int16_t u = callbuiltin(name, z, Add(n, twox), l);
    auto term = [&](int16_t e) {
        int16_t c = chain(z, Add(n, Multiply(twox, e)), zerox);
        return cdf ? DiffChisqf(c, x) : DiffChisqd(c, x);
    };
    return poisson(true, l, u, h, term, x);
}

}  // namespace

int16_t DiffBetaf(int16_t args, int16_t x) { return betarule(args, x, true); }
int16_t DiffBetad(int16_t args, int16_t x) { return betarule(args, x, false); }
int16_t DiffChisqf(int16_t args, int16_t x) { return chisqrule(args, x, true); }
int16_t DiffChisqd(int16_t args, int16_t x) { return chisqrule(args, x, false); }

// QFD(z, d1, d2): the central F density. With a noncentrality l it is
// BETAD(y, d1/2, d2/2, l) dy/dz at y = d1 z/(d1 z + d2), differentiated
// through the BETAD rule.
int16_t DiffQfd(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), d1 = argor(args, 2, zerox), d2 = argor(args, 3, onex), l = argor(args, 4, zerox);
    if (l != zerox) {
        int16_t d1z = Multiply(d1, z);
        int16_t r = Add(d1z, d2);
        int16_t y = Divide(d1z, r);
        int16_t dydz = Divide(Multiply(d1, d2), Ssquare(r));
        int16_t ddens = DiffBetad(chain(y, half(d1), half(d2), l, zerox, onex), x);
        int16_t dens = Apply6(builtin("BETAD"), y, half(d1), half(d2), l, zerox, onex);
        int16_t t1 = Multiply(ddens, dydz);
        return Add(t1, Multiply(dens, DiffExpr(dydz, x)));
    }
    int16_t dz = DiffExpr(z, x), dd1 = DiffExpr(d1, x), dd2 = DiffExpr(d2, x);
    int16_t s = Add(d1, d2);
    int16_t r = Add(d2, Multiply(z, d1));
    int16_t lr = callbuiltin("LOG", r);
    int16_t tz = Multiply(dz, Subtract(Divide(Subtract(d1, twox), z), Divide(Multiply(d1, s), r)));
    int16_t l1 = Add(Add(onex, callbuiltin("LOG", d1)), callbuiltin("LOG", z));
    int16_t t1 = Multiply(dd1, Subtract(l1, Add(lr, Divide(Multiply(s, z), r))));
    int16_t l2 = Add(onex, callbuiltin("LOG", d2));
    int16_t t2 = Multiply(dd2, Subtract(l2, Add(lr, Divide(s, r))));
    int16_t h1 = half(d1), h2 = half(d2);
    int16_t j = Add(Multiply(dd1, callbuiltin("JBETA", onex, h1, h2)), Multiply(dd2, callbuiltin("JBETA", onex, h2, h1)));
    int16_t t3 = Divide(j, callbuiltin("BETA", h1, h2));
    int16_t all = Divide(Subtract(Add(Add(tz, t1), t2), t3), twox);
    return Multiply(callbuiltin("QFD", z, d1, d2), all);
}

int16_t DiffQff(int16_t args, int16_t x) {
    int16_t z = chainarg(args, 1), d1 = argor(args, 2, zerox), d2 = argor(args, 3, onex), l = argor(args, 4, zerox);
    if (l == zerox) {
        int16_t y = Divide(d2, Add(d2, Multiply(d1, z)));
        return Negate(DiffIbeta(chain(y, half(d2), half(d1)), x));
    }
    int16_t d1z = Multiply(d1, z);
    int16_t y = Divide(d1z, Add(d1z, d2));
    return DiffBetaf(chain(y, half(d1), half(d2), l, zerox, onex), x);
}

namespace {

// The half-step of LOOKUP's difference: a thousandth of the smallest spacing
// of the table's abscissae, so that the difference is the slope of the
// segment that holds z (the mean of two slopes within that much of a knot);
// 0 when T is not (yet) a table of two rows or more.
double lookupstep(int16_t t) {
    if (t <= 0 || t >= SYMTABSIZE || symtab[t].type != MATRIX) return 0;
    const harray *m = static_cast<const harray *>(symtab[t].val.ptr);
    if (!m || m->rows < 2 || m->cols < 2) return 0;
    double h = 0;
    for (int64_t i = 2; i <= m->rows; ++i) {
        const double d = std::fabs(hslots(m)[(i - 1) * m->cols + 1] - hslots(m)[(i - 2) * m->cols + 1]);
        if (d > 0 && std::isfinite(d) && (h == 0 || d < h)) h = d;
    }
    return h / 1000;
}

}  // namespace

// LOOKUP(T, z), T constant: a central difference. Its half-step is a
// thousandth of the table's smallest spacing when T is a table as the
// derivative is made: a step of 0.01|z| + 1e-5 spanned many segments of a
// table over calendar years (LK'X was 2.49 where the slope is 100;
// tests/e2e/symdiff/ends.do). A T that is no table yet keeps that step.
int16_t DiffLookup(int16_t args, int16_t x) {
    int16_t t = chainarg(args, 1), z = chainarg(args, 2);
    int16_t dz = DiffExpr(z, x);
    int16_t lookup = builtin("LOOKUP");
    const double step = lookupstep(t);
    int16_t h = step > 0 ? storeconst(step) : Add(Multiply(point01x, callbuiltin("ABS", z)), epsilonx);
    int16_t up = Apply2(lookup, t, Add(z, h));
    int16_t down = Apply2(lookup, t, Subtract(z, h));
    return Multiply(dz, Divide(Subtract(up, down), Multiply(twox, h)));
}

int16_t DiffTypeout(int16_t args, int16_t x) { return callbuiltin("TYPEOUT", DiffExpr(chainarg(args, 1), x)); }

namespace {

// MAX (less: R < a1) or MIN (less: a1 < R) of a1 and the rest R; a tie takes
// the rest's derivative.
int16_t extremum(int16_t args, int16_t x, const char *name, bool max) {
    int16_t a1 = chainarg(args, 1);
    if (chainlength(args) == 1) return DiffExpr(a1, x);
    int16_t tail = trinodes[-args].left;
    int16_t rest = chainlength(args) == 2 ? chainarg(args, 2) : callon(builtin(name), tail);
    int16_t da1 = DiffExpr(a1, x);
    int16_t drest = DiffExpr(rest, x);
    int16_t cond = max ? Less(rest, a1) : Less(a1, rest);
    return ifnode(cond, da1, drest);
}

}  // namespace

int16_t DiffMax(int16_t args, int16_t x) { return extremum(args, x, "MAX", true); }
int16_t DiffMin(int16_t args, int16_t x) { return extremum(args, x, "MIN", false); }

}  // namespace tavo
