// Simplifying tree constructors and predicates. The constructors try their
// rules in a fixed order and take the first that applies; folded constants
// are shared named entries (the caller has set fctsw), so a constant value is
// recognised by its symbol index and 0, 1, -1 and 2 are the shared entries.
// Trees are never changed once built: results share subtrees freely.
#include "symdiff/simplify.h"

#include <cfloat>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"

namespace tavo {

static int diffdepth = 0;  // nesting of the guarded builders, restored on unwind

// An object whose constructor fails never runs its destructor, so the count is put back here
// before the error; the enclosing guards each undo their own step.
diffnesting::diffnesting() {
    if (++diffdepth > DIFFDEPTHMAX) {
        --diffdepth;
        error("DIFF: expression nested too deeply to differentiate");
    }
}
diffnesting::~diffnesting() { --diffdepth; }

namespace {

// An operand is a node only when negative, its index being the operand negated; symbols, formals
// and the empty link 0 all count as leaves.
bool isnode(int16_t a) { return a < 0; }
int16_t nop(int16_t a) { return trinodes[-a].op; }
int16_t L(int16_t a) { return trinodes[-a].left; }
int16_t R(int16_t a) { return trinodes[-a].right; }
// a is a node of kind op.
bool is(int16_t a, int16_t op) { return a < 0 && trinodes[-a].op == op; }
double cv(int16_t a) { return symtab[a].val.rval; }
int16_t node(int16_t op, int16_t l, int16_t r) { return mfillnode(op, l, r); }

}  // namespace

int isconst(int16_t a) { return a >= 1 && a < SYMTABSIZE && symtab[a].type == CONSTANT; }
int isinitial(int16_t a) { return a >= 1 && a < SYMTABSIZE && symtab[a].type == INITIAL; }

// Recursion takes the left side and the loop the right, so a chain running to the right costs no
// stack. Operands are compared in order: x+y and y+x are different trees. Shared subtrees are
// settled at once by their equal index.
int equaltree(int16_t a, int16_t b) {
    for (;;) {
        if (a == b) return 1;
        if (!isnode(a) || !isnode(b)) return 0;
        if (nop(a) != nop(b) || !equaltree(L(a), L(b))) return 0;
        a = R(a);
        b = R(b);
    }
}

int depth(int16_t a) {
    if (!isnode(a)) return 0;
    int l = depth(L(a)), r = depth(R(a));
    return 1 + (l > r ? l : r);
}

// Add and Subtract hand work to each other, but each exchange strips a unary minus, so it ends:
// (-x)+y becomes y-x, and x+(-y) becomes x-y.
int16_t Add(int16_t a, int16_t b) {
    if (b == zerox) return a;
    if (a == zerox) return b;
    if (isconst(a) && isconst(b)) return storeconst(fpadd(cv(a), cv(b)));
    if (is(a, TUMINUS)) return Subtract(b, L(a));
    if (is(b, TUMINUS)) return Subtract(a, L(b));
    if (equaltree(a, b)) return Multiply(twox, a);
    // A difference gives back what was taken away: (p-q)+q is p, with no new node.
    if (is(a, TMINUS) && equaltree(R(a), b)) return L(a);
    if (is(b, TMINUS) && equaltree(R(b), a)) return L(b);
    return node(TPLUS, a, b);
}

int16_t Subtract(int16_t a, int16_t b) {
    if (equaltree(a, b)) return zerox;
    if (b == zerox) return a;
    if (a == zerox) return Negate(b);
    if (isconst(a) && isconst(b)) return storeconst(fpsub(cv(a), cv(b)));
    if (is(a, TUMINUS) && is(b, TUMINUS)) return Subtract(L(b), L(a));
    if (is(a, TUMINUS)) return Negate(Add(L(a), b));
    if (is(b, TUMINUS)) return Add(a, L(b));
    if (is(a, TPLUS) && equaltree(L(a), b)) return R(a);
    if (is(a, TPLUS) && equaltree(R(a), b)) return L(a);
    if (is(a, TMINUS) && equaltree(L(a), b)) return Negate(R(a));
    return node(TMINUS, a, b);
}

int16_t Multiply(int16_t a, int16_t b) {
    diffnesting guard;
    if (a == zerox || b == zerox) return zerox;
    if (a == onex) return b;
    if (b == onex) return a;
    if (b == monex) return is(a, TUMINUS) ? L(a) : Negate(a);
    if (a == monex) return is(b, TUMINUS) ? L(b) : Negate(b);
    if (isconst(a) && isconst(b)) return storeconst(fpmul(cv(a), cv(b)));
    if (is(a, TUMINUS) && is(b, TUMINUS)) return Multiply(L(a), L(b));
    if (is(a, TUMINUS)) return Negate(Multiply(L(a), b));
    if (is(b, TUMINUS)) return Negate(Multiply(a, L(b)));
    if (is(b, TDIV) && equaltree(a, R(b))) return L(b);
    if (is(a, TDIV) && equaltree(R(a), b)) return L(a);
    // Two constants were folded above, so at most one operand is constant here. Moving it to the
    // left makes x*3 into 3*x, and the two rules below need to look for constants on the left
    // only.
    if (isconst(b)) {
        int16_t t = a;
        a = b;
        b = t;
    }
    // Constant factors gather in front: 2*(3*x) becomes 6*x, and by the next rule 2*(3/x) becomes
    // 6/x.
    if (isconst(a) && is(b, TMUL) && isconst(L(b))) {
        int16_t q = R(b);
        return node(TMUL, Multiply(a, L(b)), q);
    }
    if (isconst(a) && is(b, TDIV) && isconst(L(b))) {
        int16_t q = R(b);
        return node(TDIV, Multiply(a, L(b)), q);
    }
    int16_t r;
    // A factor is cancelled against the other operand's denominator: for x*(3/(x*y)) qcancel
    // leaves r = y, and the result is 3/y.
    if (is(b, TDIV) && qcancel(a, R(b), &r)) return Divide(L(b), r);
    if (is(a, TDIV) && qcancel(b, R(a), &r)) return Divide(L(a), r);
    return node(TMUL, a, b);
}

int16_t Divide(int16_t a, int16_t b) {
    diffnesting guard;
    // Tested ahead of the zero numerator, so 0/0 is abandoned as well.
    if (b == zerox) error("divide-by-zero in derivative function");
    if (a == zerox) return zerox;
    if (b == onex) return a;
    if (b == monex) return Negate(a);
    if (equaltree(a, b)) return onex;
    if (isconst(a) && isconst(b)) return storeconst(fpdiv(cv(a), cv(b)));
    if (is(a, TUMINUS) && is(b, TUMINUS)) return Divide(L(a), L(b));
    if (is(a, TUMINUS)) return Negate(Divide(L(a), b));
    if (is(b, TUMINUS)) return Negate(Divide(a, L(b)));
    // The reciprocal of a power turns into a power with negated exponent: 1/x^3 becomes x^(-3).
    if (a == onex && is(b, TPOW)) return PowerD(L(b), Negate(R(b)));
    if (is(a, TMUL) && equaltree(L(a), b)) return R(a);
    if (is(a, TMUL) && equaltree(R(a), b)) return L(a);
    if (is(b, TMUL) && equaltree(a, L(b))) return Divide(onex, R(b));
    if (is(b, TMUL) && equaltree(a, R(b))) return Divide(onex, L(b));
    int16_t r;
    // First the whole numerator is sought in the denominator, then the reverse. x/((x*y)*z) gives
    // 1/(y*z); (x*y+x*z)/x gives y+z.
    if (qcancel(a, b, &r)) return Divide(onex, r);
    if (qcancel(b, a, &r)) return r;
    // Nested quotients are flattened to a single division: a/(p/q) becomes (a*q)/p, and (p/q)/b
    // becomes p/(b*q). The second is the merge DivideTwice has to avoid.
    if (is(b, TDIV)) return Divide(Multiply(a, R(b)), L(b));
    if (is(a, TDIV)) return Divide(L(a), Multiply(b, R(a)));
    // Neither side divides the other as a whole, so the factors of the numerator are tried singly:
    // (x*y)/(x*z) cancels x and becomes y/z.
    if (is(a, TMUL)) {
        if (qcancel(L(a), b, &r)) return Divide(R(a), r);
        if (qcancel(R(a), b, &r)) return Divide(L(a), r);
    }
    return node(TDIV, a, b);
}

int16_t DivideTwice(int16_t a, int16_t b) {
    int16_t q = Divide(a, b);
    // The outer division is built with node, because Divide would merge the denominators into b*b.
    // The next line does the same under a leading minus: (-y)/x/x becomes -((y/x)/x).
    if (is(q, TDIV)) return node(TDIV, q, b);
    if (is(q, TUMINUS) && is(L(q), TDIV)) return Negate(node(TDIV, L(q), b));
    return Divide(q, b);
}

int16_t Negate(int16_t a) {
    if (a == zerox) return zerox;
    if (a == onex) return monex;
    if (a == monex) return onex;
    if (isconst(a)) return storeconst(-cv(a));
    if (is(a, TUMINUS)) return L(a);
    if (is(a, TMINUS)) return Subtract(R(a), L(a));
    // The unused right link is 0, a leaf, so equaltree finds the right sides of two negations
    // equal.
    return node(TUMINUS, a, 0);
}

int16_t Ssquare(int16_t a) {
    if (a == zerox) return zerox;
    if (a == onex || a == monex) return onex;
    if (isconst(a)) {
        // a square beyond the normal doubles stays the product, which the
        // evaluation of a quotient scales: folded, 1E-170 squared was 0 and
        // ATAN2(1E-170, X) by X at 3E-170 -1.11E169 for -1E169
        // (tests/e2e/symdiff/ends.do; SimplifyTest.UnaryConstructors
        // sq-underflows, sq-overflows)
        double c = cv(a), c2 = c * c;
        // An exact zero passes although it lies below DBL_MIN; 1E200 fails, its square being
        // infinite. The product is then built with node, since Multiply would fold it.
        if (c == 0 || (c2 >= DBL_MIN && c2 <= DBL_MAX)) return storeconst(c2);
        return node(TMUL, a, a);
    }
    if (is(a, TUMINUS)) return Multiply(L(a), L(a));
    // Shallow operands are squared as a product of two references to the same subtree; deeper ones
    // become a power, which names the operand once.
    if (depth(a) <= 3) return Multiply(a, a);
    return PowerD(a, twox);
}

int16_t PowerD(int16_t a, int16_t b) {
    // Comes before the zero base, so 0^0 gives 1.
    if (b == zerox) return onex;
    if (a == zerox) return zerox;
    if (b == onex) return a;
    if (isconst(a) && isconst(b)) return storeconst(powTAVO(cv(a), cv(b)));
    if (b == monex) return Divide(onex, a);
    return node(TPOW, a, b);
}

// Looks for g as a factor of l and rebuilds l without it. A product needs g in one factor, the
// left being tried first; a sum or difference needs it in both terms; a quotient needs it in the
// numerator. Each result goes through the simplifying constructors, so g*y leaves y and not 1*y.
int qcancel(int16_t g, int16_t l, int16_t *r) {
    diffnesting guard;
    if (equaltree(g, l)) {
        *r = onex;
        return 1;
    }
    if (!isnode(l)) return 0;
    int16_t s, t;
    switch (nop(l)) {
        case TMUL:
            if (qcancel(g, L(l), &s)) {
                *r = Multiply(s, R(l));
                return 1;
            }
            if (qcancel(g, R(l), &s)) {
                *r = Multiply(s, L(l));
                return 1;
            }
            return 0;
        case TPLUS:
        case TMINUS:
            if (!qcancel(g, L(l), &s) || !qcancel(g, R(l), &t)) return 0;
            *r = nop(l) == TPLUS ? Add(s, t) : Subtract(s, t);
            return 1;
        case TUMINUS:
            if (!qcancel(g, L(l), &s)) return 0;
            *r = Negate(s);
            return 1;
        case TDIV:
            if (!qcancel(g, L(l), &s)) return 0;
            *r = Divide(s, R(l));
            return 1;
        default:
            break;
    }
    // Powers of one base cancel by subtracting exponents, and the difference may be negative: x^2
    // in x^5 leaves x^3, x^5 in x^2 leaves x^(-3). A plain x is not matched against x^3.
    if (is(g, TPOW) && nop(l) == TPOW && equaltree(L(g), L(l))) {
        int16_t e = Subtract(R(l), R(g));
        *r = PowerD(L(l), e);
        return 1;
    }
    return 0;
}

namespace {

int16_t applyn(int16_t f, const int16_t *args, int n) {
    int16_t link = 0;
    // Built from the last argument back, so the chain starts at the first: each TARG holds its
    // argument on the right and the link to the next on the left, 0 ending the list.
    for (int k = n - 1; k >= 0; --k) link = mfillnode(TARG, link, args[k]);
    return mfillnode(TCALL, link, f);
}

}  // namespace

int16_t Apply(int16_t f, int16_t a1) { return applyn(f, &a1, 1); }
int16_t Apply2(int16_t f, int16_t a1, int16_t a2) {
    const int16_t a[] = {a1, a2};
    return applyn(f, a, 2);
}
int16_t Apply3(int16_t f, int16_t a1, int16_t a2, int16_t a3) {
    const int16_t a[] = {a1, a2, a3};
    return applyn(f, a, 3);
}
int16_t Apply4(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4) {
    const int16_t a[] = {a1, a2, a3, a4};
    return applyn(f, a, 4);
}
int16_t Apply5(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5) {
    const int16_t a[] = {a1, a2, a3, a4, a5};
    return applyn(f, a, 5);
}
int16_t Apply6(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5, int16_t a6) {
    const int16_t a[] = {a1, a2, a3, a4, a5, a6};
    return applyn(f, a, 6);
}

int16_t Equals(int16_t a, int16_t b) { return node(TEQ, a, b); }
int16_t Less(int16_t a, int16_t b) { return node(TLT, a, b); }
int16_t ifnode(int16_t cond, int16_t a, int16_t b) {
    int16_t pair = node(TTHEN, a, b);
    return node(TIF, cond, pair);
}

namespace {

// ispresent over one tree; scanned marks the functions whose bodies are being
// or have been scanned in this query (a function found free of x stays so).
int present(int16_t x, int16_t t, std::vector<char> &scanned) {
    while (isnode(t)) {
        if (nop(t) == TCALL) {
            for (int16_t a = L(t); isnode(a); a = L(a))
                if (present(x, R(a), scanned)) return 1;
            int16_t f = R(t);
            if (f == x) return 1;
            // Such a callee has no symbol table entry to follow; the test also keeps the lookups
            // below in range. Its arguments were searched already.
            if (f > FORMALBASE || f < 1) return 0;
            int16_t type = symtab[f].type;
            if (type < 0 || scanned[size_t(f)]) return 0;
            if (type != FUNCTION) return 1;
            int16_t head = symtab[f].link;
            // A formal named x hides the global x throughout the body, so the body cannot depend
            // on it.
            for (int16_t k = L(head); isnode(k); k = L(k))
                if (R(k) == x) return 0;
            // Marked before the body is searched, so a function that calls itself, directly or
            // through others, does not loop.
            scanned[size_t(f)] = 1;
            t = R(head);
            continue;
        }
        if (present(x, L(t), scanned)) return 1;
        t = R(t);
    }
    return t == x;
}

}  // namespace

int ispresent(int16_t x, int16_t t) {
    // The marks hold for one x only, so each query starts with a fresh set.
    std::vector<char> scanned(SYMTABSIZE, 0);
    return present(x, t, scanned);
}

}  // namespace tavo
