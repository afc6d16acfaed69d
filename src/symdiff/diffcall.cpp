// Derivatives of calls: user functions by the chain rule through their named
// partial derivatives, names that are not yet functions, built-ins, and the
// bound-variable operators INTEGRAL, EVAL, SUM, ROOT and PRODUCT.
#include <string>

#include "core/derivnames.h"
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

int16_t L(int16_t a) { return trinodes[-a].left; }
int16_t R(int16_t a) { return trinodes[-a].right; }

// The entry of the derivative name of f by x, entered when new.
int16_t diffsymbol(int16_t f, int16_t x) { return symtabenter(makediffname(f, x).c_str()); }

}  // namespace

int16_t DiffFA(int16_t c, int16_t x) {
    int16_t args = L(c), f = R(c);
    if (f > FORMALBASE) {
        // the dependence of the passed function on its arguments is not followed
        warning("Differentiating a formal functional parameter");
        return formalsymbol(int16_t(f - FORMALBASE)) == x ? onex : zerox;
    }
    if (f < 1) error("DIFF: invalid symbol for function being applied");
    if (symtab[f].type == UNKNOWN && symtab[f].name[0] == '.') deepdiff(f, 1);
    int16_t type = symtab[f].type;
    if (type == UNKNOWN || (type == INITIAL && !isinitial(x))) {
        // a function not yet defined: its own partial derivative by x
        if (f == x) return onex;
        int16_t d = diffsymbol(f, x);
        return mfillnode(TCALL, args, d);
    }
    if (type == FUNCTION) return f == x ? onex : ChainRule(f, args, x);
    if (type < 0 && type >= -499) return DiffBuiltinFunc(f, args, x);
    switch (type) {
        case -500: return DiffIntegral(c, x);
        case -501: return DiffEval(c, x);
        case -502: return DiffSum(c, x);
        case -503: return DiffRoot(c, x);
        case -504: return DiffProduct(c, x);
        case MATRIX:
        case INITIAL: return f == x ? onex : zerox;
        default: error("DIFF: invalid symbol for function being applied");
    }
}

int16_t ChainRule(int16_t g, int16_t args, int16_t x) {
    int16_t result = zerox;
    int16_t head = symtab[g].link;
    bool xformal = false;
    for (int16_t k = L(head); k < 0; k = L(k))
        if (R(k) == x) xformal = true;
    // g uses the global x itself
    if (!xformal && ispresent(x, R(head))) result = mfillnode(TCALL, args, diffsymbol(g, x));
    int16_t k = L(head);
    for (int16_t a = args; a < 0; a = L(a), k = L(k)) {
        if (k >= 0) error("illegal derivative name construct");
        int16_t call = mfillnode(TCALL, args, diffsymbol(g, R(k)));
        int16_t da = DiffExpr(R(a), x);
        result = Add(result, Multiply(call, da));
    }
    return result;
}

int16_t substitute(int16_t v, int16_t w, int16_t t) {
    if (t >= 0) return t == v ? w : t;
    diffnesting guard;
    int16_t op = trinodes[-t].op, l = L(t), r = R(t);
    int16_t nl = substitute(v, w, l);
    int16_t nr = substitute(v, w, r);
    return mfillnode(op, nl, nr);
}

// INTEGRAL(v, a, b, f) by the rule of Leibniz.
int16_t DiffIntegral(int16_t c, int16_t x) {
    int16_t args = L(c);
    int16_t v = chainarg(args, 1), a = chainarg(args, 2), b = chainarg(args, 3), f = chainarg(args, 4);
    if (x == v) warning("Diff wrt variable of integration is dubious");
    int16_t i = DiffExpr(f, x);
    int16_t n = isconst(i) ? Multiply(Subtract(b, a), i) : Apply4(builtin("INTEGRAL"), v, a, b, i);
    int16_t fb = substitute(v, b, f);
    int16_t upper = Multiply(fb, DiffExpr(b, x));
    int16_t fa = substitute(v, a, f);
    int16_t lower = Multiply(fa, DiffExpr(a, x));
    return Add(Subtract(upper, lower), n);
}

// EVAL(v, w, f): the derivative of f at v = w, plus the dependence through w.
int16_t DiffEval(int16_t c, int16_t x) {
    int16_t args = L(c);
    int16_t v = chainarg(args, 1), w = chainarg(args, 2), f = chainarg(args, 3);
    int16_t e = DiffExpr(f, x);
    if (!isconst(e)) e = Apply3(builtin("EVAL"), v, w, e);
    int16_t q = DiffExpr(f, v);
    if (!isconst(q)) q = Apply3(builtin("EVAL"), v, w, q);
    int16_t dw = DiffExpr(w, x);
    return Add(e, Multiply(dw, q));
}

// SUM(i, a, b, f) term by term; the limits are taken not to depend on x.
int16_t DiffSum(int16_t c, int16_t x) {
    int16_t args = L(c);
    int16_t i = chainarg(args, 1), a = chainarg(args, 2), b = chainarg(args, 3), f = chainarg(args, 4);
    if (x == i) warning("Diff wrt index of summation is dubious");
    int16_t h = DiffExpr(f, x);
    if (h == zerox) return zerox;
    return Apply4(builtin("SUM"), i, a, b, h);
}

// ROOT(v, a, b, f) by implicit differentiation of f(root) = 0, at the root.
int16_t DiffRoot(int16_t c, int16_t x) {
    int16_t args = L(c);
    int16_t v = chainarg(args, 1), a = chainarg(args, 2), b = chainarg(args, 3), f = chainarg(args, 4);
    if (x == v) warning("Diff wrt dummy root argument is dubious");
    int16_t dfx = DiffExpr(f, x);
    int16_t dfv = DiffExpr(f, v);
    int16_t j = Negate(Divide(dfx, dfv));
    if (isconst(j)) return j;
    int16_t root = Apply4(builtin("ROOT"), v, a, b, f);
    return Apply3(builtin("EVAL"), v, root, j);
}

// PRODUCT(i, a, b, f): the sum over i of f' at i times the product of the
// other factors, taken over the index "J." with 1 in place of factor i.
int16_t DiffProduct(int16_t c, int16_t x) {
    int16_t args = L(c);
    int16_t i = chainarg(args, 1), a = chainarg(args, 2), b = chainarg(args, 3), f = chainarg(args, 4);
    if (x == i) warning("Diff wrt index of a product is dubious");
    int16_t j = symtabenter("J.");
    int16_t d = DiffExpr(f, x);
    int16_t cond = Equals(i, j);
    int16_t fj = substitute(i, j, f);
    int16_t term = ifnode(cond, onex, fj);
    int16_t others = Apply4(builtin("PRODUCT"), j, a, b, term);
    return Apply4(builtin("SUM"), i, a, b, Multiply(d, others));
}

}  // namespace tavo
