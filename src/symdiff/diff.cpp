// Derivative functions: the driver diff, and the rules of the arithmetic,
// logical, conditional and assignment nodes and of leaves. Every tree is
// assembled through the constructors of simplify.h.
#include "symdiff/diff.h"

#include <string>
#include <vector>

#include "core/derivnames.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/diffrules.h"
#include "symdiff/simplify.h"

namespace tavo {

namespace {

// The formals of the function being differentiated: element k-1 is the
// symbol of formal k. Each diff installs its own and puts the outer one back.
const std::vector<int16_t> *activeformals = nullptr;
// The derivative entries being made, innermost last.
std::vector<int16_t> inprogress;

int16_t L(int16_t a) { return trinodes[-a].left; }
int16_t R(int16_t a) { return trinodes[-a].right; }

// The state of one diff: the formal vector, the entry in progress (which a
// full node pool names) and fctsw, all put back when the walk ends or is
// abandoned.
struct diffscope {
    const std::vector<int16_t> *outerformals;
    int16_t outerfctsw, outerentry;
    diffscope(const std::vector<int16_t> *formals, int16_t entry)
        : outerformals(activeformals), outerfctsw(fctsw), outerentry(nodesfordiff) {
        activeformals = formals;
        inprogress.push_back(entry);
        fctsw = 1;
        nodesfordiff = entry;
    }
    ~diffscope() {
        activeformals = outerformals;
        inprogress.pop_back();
        fctsw = outerfctsw;
        nodesfordiff = outerentry;
    }
    diffscope(const diffscope &) = delete;
    diffscope &operator=(const diffscope &) = delete;
};

bool beingmade(int16_t d) {
    for (int16_t e : inprogress)
        if (e == d) return true;
    return false;
}

}  // namespace

int16_t diff(int16_t f, int16_t x) {
    if (f < 1 || f >= SYMTABSIZE) error("illegal derivative name construct");
    if (symtab[f].type != FUNCTION) error("%s is not a user function. its derivative is not computable\n", symtab[f].name);
    std::string name = makediffname(f, x);
    int16_t d = symtabenter(name.c_str());
    if (symtab[d].type == FUNCTION) return d;
    if (symtab[d].type != UNKNOWN) error("the name %s is not available", name.c_str());
    // a body that needs the derivative being made (F calls F'X) would ask
    // for it again without end
    if (beingmade(d))
        error("DIFF: derivative of %s wrt %s is needed to make itself", symtab[f].name, symtab[x].name);
    gcsw = 1;
    int16_t head = symtab[f].link;
    std::vector<int16_t> formals;
    for (int16_t k = L(head); k < 0; k = L(k)) formals.push_back(R(k));
    int16_t newhead;
    {
        diffscope scope(&formals, d);
        int16_t body = DiffExpr(R(head), x);
        if (body >= 0) body = mfillnode(TBODY, body, 0);
        newhead = mfillnode(THEAD, L(symtab[f].link), body);
    }
    symentry &e = symtab[d];
    e.type = FUNCTION;
    e.val.rval = UNDEFINED;
    e.link = newhead;
    return d;
}

int16_t formalsymbol(int16_t k) {
    if (!activeformals || k < 1 || size_t(k) > activeformals->size()) error("DIFF: bad function structure");
    return (*activeformals)[size_t(k - 1)];
}

int dependson(int16_t x, int16_t t) {
    if (t > FORMALBASE) return formalsymbol(int16_t(t - FORMALBASE)) == x;
    if (t >= 0) return ispresent(x, t);
    if (dependson(x, L(t))) return 1;
    // a call's function operand is looked at by ispresent with the arguments
    if (trinodes[-t].op == TCALL) return ispresent(x, t) || (R(t) > FORMALBASE && dependson(x, R(t)));
    return dependson(x, R(t));
}

int16_t ScalarDiff(int16_t s, int16_t x) { return s == x ? onex : zerox; }

int16_t FuncSymbolDiff(int16_t s, int16_t x) {
    if (s == x) return onex;
    if (isinitial(x)) return zerox;
    return symtabenter(makediffname(s, x).c_str());
}

namespace {

// A leaf symbol: a derivative function the user (or an earlier diff) made
// for it, else by the symbol's kind.
int16_t symboldiff(int16_t t, int16_t x) {
    if (!isconst(t) && !isconst(x)) {
        std::string name = std::string(".") + symtab[t].name + "." + symtab[x].name;
        if (name.size() <= size_t(MAXNAMELEN)) {
            int16_t s = symtabfind(name.c_str());
            if (s > 0 && symtab[s].type == FUNCTION) return s;
        }
    }
    switch (symtab[t].type) {
        case UNKNOWN:
        case SCALAR:
        case MATRIX:
        case SUBMATRIX:
            return ScalarDiff(t, x);
        case CONSTANT:
            return zerox;
        case FUNCTION:
        case INITIAL:
            return FuncSymbolDiff(t, x);
        default:
            error("Cannot differentiate a builtin function symbol");
    }
}

int16_t DiffPOWEROP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t t1 = Multiply(Multiply(b, PowerD(a, Subtract(b, onex))), da);
    int16_t lg = Apply(builtin("LOG"), a);
    int16_t t2 = Multiply(Multiply(lg, PowerD(a, b)), db);
    return Add(t1, t2);
}

int16_t DiffMULTOP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t p = Multiply(da, b);
    return Add(p, Multiply(db, a));
}

// (u/v)' = u'/v - u v'/v/v: each division by v once, never by v^2, which
// underflows for |v| below about 1.5E-154 (the derivative of X/1E-170 was
// refused as a division by zero, that of 1/(1E-170 X) at 1 gave -1.8E308 for
// -1E170) and overflows above 1.3E154; tests/e2e/symdiff/ends.do.
int16_t DiffDIVIDEOP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    int16_t p = Divide(da, b);
    return Subtract(p, DivideTwice(Multiply(a, db), b));
}

int16_t DiffPLUSOP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    int16_t da = DiffExpr(a, x);
    return Add(da, DiffExpr(b, x));
}

int16_t DiffMINUSOP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    int16_t da = DiffExpr(a, x);
    return Subtract(da, DiffExpr(b, x));
}

// A relation's derivative: 0 where neither side depends on x, else the
// indicator of the points where the two sides meet.
int16_t DiffRELOP(int16_t t, int16_t x) {
    int16_t a = L(t), b = R(t);
    if (DiffExpr(a, x) == zerox && DiffExpr(b, x) == zerox) return zerox;
    if (equaltree(a, b)) return onex;
    return Equals(a, b);
}

int16_t DiffANDOP(int16_t t, int16_t x) { return DiffPLUSOP(t, x); }
int16_t DiffOROP(int16_t t, int16_t x) { return DiffPLUSOP(t, x); }
int16_t DiffNOTOP(int16_t t, int16_t x) { return DiffExpr(L(t), x); }
int16_t DiffUPLUS(int16_t t, int16_t x) { return DiffExpr(L(t), x); }
int16_t DiffUMINUS(int16_t t, int16_t x) { return Negate(DiffExpr(L(t), x)); }

// IF c THEN a ELSE b: the condition is kept, the branches differentiated.
int16_t DiffIFOP(int16_t t, int16_t x) {
    int16_t c = L(t), pair = R(t);
    if (pair >= 0 || trinodes[-pair].op != TTHEN) error("DIFF: bad function structure");
    int16_t a = L(pair), b = R(pair);
    int16_t da = DiffExpr(a, x);
    int16_t db = DiffExpr(b, x);
    if (equaltree(da, db)) return da;
    return ifnode(c, da, db);
}

int16_t DiffASSIGNOP(int16_t t, int16_t x) {
    int16_t target = L(t);
    int16_t dv = DiffExpr(R(t), x);
    return mfillnode(TLASSIGN, target, dv);
}

}  // namespace

int16_t DiffExpr(int16_t t, int16_t x) {
    diffnesting guard;
    if (t > FORMALBASE) return ScalarDiff(formalsymbol(int16_t(t - FORMALBASE)), x);
    if (t == 0) error("DIFF: bad function structure");
    if (t > 0) return symboldiff(t, x);
    switch (trinodes[-t].op) {
        case TPOW: return DiffPOWEROP(t, x);
        case TMUL: return DiffMULTOP(t, x);
        case TDIV: return DiffDIVIDEOP(t, x);
        case TPLUS: return DiffPLUSOP(t, x);
        case TMINUS: return DiffMINUSOP(t, x);
        case TEQ: case TLT: case TLE: case TGE: case TGT: return DiffRELOP(t, x);
        case TAND: return DiffANDOP(t, x);
        case TOR: return DiffOROP(t, x);
        case TNOT: return DiffNOTOP(t, x);
        case TBODY: return DiffUPLUS(t, x);
        case TUMINUS: return DiffUMINUS(t, x);
        case TIF: return DiffIFOP(t, x);
        case TLASSIGN: return DiffASSIGNOP(t, x);
        case TCALL: return DiffFA(t, x);
        default: error("DIFF: bad function structure");
    }
}

}  // namespace tavo
