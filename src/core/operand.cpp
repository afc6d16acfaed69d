// Operand access and argument checking: scalar and matrix fetches with 1-by-1
// promotion, and the descriptor check of built-in calls.
#include "core/operand.h"

#include "core/derivnames.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"

namespace tavo {

double slot[8];       // filled by builtineval before each call
int16_t numargs = 0;  // set by dofunc and the tree evaluator

// The test s < 1 comes first, so that a result stack operand never indexes symtab.
const char *operandname(int16_t s) { return s < 1 || istemp(s) ? "a computed value" : symtab[s].name; }

int scalarck(int16_t s) {
    if (s < 0) return 1;  // a computed scalar on the result stack
    int16_t t = symtab[s].type;
    return t == CONSTANT || t == SCALAR || t == FUNCTION || t == INITIAL;
}

double getscalar(int16_t s) {
    if (s < 0) return resultstack[-s];
    symentry &e = symtab[s];
    // An UNDEFINED value is returned as it stands; svalue is the reader that refuses it.
    if (scalarck(s)) return e.val.rval;
    if (e.type == MATRIX) {
        auto *m = static_cast<harray *>(e.val.ptr);
        if (m && hcount(m) > 0) return hslots(m)[1];
    }
    error("%s is not a scalar type as expected", operandname(s));
}

harray *getmatrix(int16_t s, int16_t *tmp) {
    *tmp = 0;
    if (s < 0) {
        // A value on the result stack has no symbol, so a record is built for it and putmatrix
        // gives it an entry the caller can release through *tmp.
        harray *m = allocharray(1, 1);
        hslots(m)[1] = resultstack[-s];
        *tmp = putmatrix(0, 0, m);
        return m;
    }
    if (scalarck(s)) {
        *tmp = make1by1mtx(s);
        return static_cast<harray *>(symtab[*tmp].val.ptr);
    }
    // This is the entry's own record and no copy: a caller that writes into it changes the matrix
    // itself. *tmp stays 0, so there is nothing to release.
    if (symtab[s].type == MATRIX) return static_cast<harray *>(symtab[s].val.ptr);
    error("expected scalar or matrix type");
}

// The type used to check an operand: computed scalars are SCALAR, formal
// arguments of a definition a type of their own.
static int16_t checktype(int16_t op) {
    if (op < 0) return SCALAR;
    // Must come before the lookup: 32003 stands for formal argument 3 and is no index into symtab.
    // In fits, KSCALARUNKNOWNFORMAL tests for the 100, and KANY takes it as it takes everything.
    if (op > FORMALBASE) return 100;
    return symtab[op].type;
}

// Whether an operand of type t fits argument kind k; false with ok unset for
// a kind that no descriptor may use.
static bool fits(int k, int16_t t, bool &valid) {
    valid = true;
    switch (k) {
        case KSCALAR: return t == CONSTANT || t == SCALAR || t == FUNCTION || t == INITIAL;
        case KFUNCTION: return t < 0 || t == FUNCTION || t == INITIAL;
        case KMATRIX: return t == MATRIX;
        case KSTRING: return t == STRING || t == TEMPSTRING;
        case KWINDOW: return t == WINDOW;
        case KCURVE: return t == CURVE;
        case KTITLE: return t == TITLE;
        case KCONSET: return t == CONSET;
        case KSTRINGMATRIX: return t == STRINGMATRIX;
        case KANY: return true;
        case KSCALARORMATRIX: return t == CONSTANT || t == SCALAR || t == FUNCTION || t == MATRIX || t == INITIAL;
        case KSCALARUNKNOWNFORMAL: return t == UNKNOWN || t == CONSTANT || t == SCALAR || t == 100;
        case KFUNCTIONORMATRIX: return t == FUNCTION || t == MATRIX;
        case KCONSETORMATRIX: return t == CONSET || t == MATRIX;
        case KMATRIXORSTRINGMATRIX: return t == MATRIX || t == STRINGMATRIX;
        case KSTRINGORSTRINGMATRIX: return t == STRING || t == TEMPSTRING || t == STRINGMATRIX;
        // The flag keeps a faulty descriptor apart from an argument that merely does not fit, and
        // argtypecheck has a different error for each.
        default: valid = false; return false;
    }
}

// KANY has no word here because fits accepts every type for it, so the message that uses the word
// is never reached with it.
static const char *kindword(int k) {
    switch (k) {
        case KSCALAR: return "scalar";
        case KFUNCTION: return "function";
        case KMATRIX: return "matrix";
        case KSTRING: return "string";
        case KWINDOW: return "window";
        case KCURVE: return "curve";
        case KTITLE: return "title";
        case KCONSET: return "constraints";
        case KSTRINGMATRIX: return "string matrix";
        case KSCALARORMATRIX: return "scalar or matrix";
        case KSCALARUNKNOWNFORMAL: return "scalar, unknown or formal";
        case KFUNCTIONORMATRIX: return "function or matrix";
        case KCONSETORMATRIX: return "constraints or matrix";
        case KMATRIXORSTRINGMATRIX: return "matrix or stringmatrix";
        case KSTRINGORSTRINGMATRIX: return "string or string matrix";
        default: return "";
    }
}

// In the descriptor d[0] is the largest number of arguments and d[1] onwards are their kinds. With
// {3, 4, 6, -4} two are mandatory and the third is optional: 2 or 3 arguments pass, 1 or 4 are
// refused. A d[0] of -100 turns the check off.
void argcountcheck(int16_t pos) {
    const symentry &f = symtab[polstack[pos]];
    const signed char *d = f.val.argd;
    int count = d[0];
    if (count == -100) return;
    int mandatory = 0;
    for (int k = 1; k <= count && k <= 7; ++k)
        if (d[k] > 0) ++mandatory;
    if (*nargs < mandatory || *nargs > count)
        error("function %s takes %hd arguments; %hd are mandatory", f.name, (short)count, (short)mandatory);
}

void argtypecheck(int16_t pos) {
    symentry &f = symtab[polstack[pos]];
    const signed char *d = f.val.argd;
    // Tested again although argcountcheck does it too: that one merely returns, and the loop below
    // would go on to read kinds.
    if (d[0] == -100) return;
    argcountcheck(pos);
    int n = *nargs;
    for (int k = 1; k <= n; ++k) {
        // The sign only tells optional from mandatory, which the count check has dealt with; an
        // optional argument that is given must still fit its kind.
        int kind = d[k] < 0 ? -d[k] : d[k];
        int16_t op = polstack[pos + k];
        bool valid;
        bool ok = fits(kind, checktype(op), valid);
        // a kind that does not exist: the built-in's descriptor in TOKEN.FIL is faulty
        if (!valid) error("invalid type in builtin function specification");
        // An UNKNOWN symbol whose name starts with a point gets a second chance: deepdiff is
        // called on it and its type is read anew, so it passes only if the type fits by then. The
        // bounds on op keep stack values and formal arguments from indexing symtab.
        if (!ok && kind == KFUNCTION && op > 0 && op < FORMALBASE && symtab[op].type == UNKNOWN &&
            symtab[op].name[0] == '.') {
            deepdiff(op, 0);
            ok = fits(kind, checktype(op), valid);
        }
        if (!ok) error("function %s argument %hd: expected %s", f.name, (short)k, kindword(kind));
    }
}

double svalue(int16_t operand) {
    if (operand < 0) return resultstack[-operand];
    symentry &e = symtab[operand];
    // a computed matrix has no name to give (the message had a blank one)
    if (!scalarck(operand) && istemp(operand)) error("a computed value is not a scalar type as expected");
    // A named entry that is no scalar, a MATRIX for instance, is given UNDEFINED here so that it
    // ends in the same error as a scalar without a value. getscalar would read element (1, 1) of
    // the matrix instead.
    double v = scalarck(operand) ? e.val.rval : UNDEFINED;
    if (v == UNDEFINED) error("scalar %s has not yet been defined", e.name);
    return v;
}

void evaluatedck(int16_t s) {
    // A value on the result stack has already been computed, and its negative index must not reach
    // symtab.
    if (s < 1) return;
    const symentry &e = symtab[s];
    if ((e.type == FUNCTION || e.type == INITIAL) && e.val.rval == UNDEFINED)
        error("scalar %s has not yet been defined", e.name);
}

// Unlike getmatrix this promotes no scalar to a 1-by-1 matrix, so no temporary arises and the
// caller has nothing to release.
harray *mvalue(int16_t s) {
    if (s < 1 || symtab[s].type != MATRIX) error("%s is not a matrix", operandname(s));
    return static_cast<harray *>(symtab[s].val.ptr);
}

// The order matters: 0 means no operand and must not be looked up, and scalarck keeps strings from
// raising getscalar's error and a matrix whose first element is 0 from counting as zero.
bool zeroscalar(int16_t s) { return s != 0 && scalarck(s) && getscalar(s) == 0; }

// The pointer does not tell which of the two records it is; a caller that reads past the rows and
// cols has to look at the entry's type first.
void *smvalue(int16_t s) {
    if (s < 1 || (symtab[s].type != MATRIX && symtab[s].type != STRINGMATRIX))
        error("%s is not a matrix", operandname(s));
    return symtab[s].val.ptr;
}

}  // namespace tavo
