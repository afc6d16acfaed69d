// Calling functions: built-ins checked against their descriptors and
// dispatched by code, user functions evaluated through their trees, INITIALs
// through the point evaluation.
#include "lang/call.h"

#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/control.h"
#include "lang/dispatch.h"
#include "lang/parser.h"
#include "lang/scalardispatch.h"
#include "lang/treeval.h"

namespace tavo {

int16_t casenum = 0;  // set by dofunc

namespace {

// The scalar value of a code's form given the one argument a1 (KREAD with a
// prompt: one number read; ABS of a two-element matrix: its modulus as a
// complex number).
double formvalue(int16_t code, int16_t a1) {
    matrixwrapper form = formof(code);
    if (!form) {
        warning("function not available--zero returned");
        return 0.0;
    }
    const int16_t a[9] = {0, a1};
    int16_t t = form(a, code, 1);
    double v = getscalar(t);
    freet(t);
    return v;
}

}  // namespace

double pointcall(int16_t i) {
    if (polindex != i + 1) error("%s: an INITIAL is evaluated at one point", symtab[polstack[i]].name);
    int16_t last = polstack[polindex];
    double x = last < 0 ? resultstack[-last] : value(last, i);
    int16_t callee = polstack[i];
    int16_t t = putscalar(0, 0, x);
    pushoperand(callee);
    pushoperand(t);
    onop(2, 3);
    freet(t);
    polindex = int16_t(polindex - 2);
    return resultstack[ridx--];
}

double dofunc(int16_t i) {
    tavopollflags();
    int16_t f = polstack[i];
    numargs = int16_t(polindex - i);
    casenum = symtab[f].type;
    if (casenum < 0) {
        if (nargs + 1 >= nargsstack + NARGSSIZE) error("expression too complicated: more than %d nested brackets", NARGSSIZE - 1);
        *++nargs = numargs;
        argtypecheck(i);
        --nargs;
        int16_t code = casenum;
        if (code >= -399) {
            int16_t a1 = numargs >= 1 ? polstack[i + 1] : 0;
            if (code == BABS && a1 > 0 && symtab[a1].type == MATRIX) return formvalue(code, a1);
            if (code == BKREAD && numargs >= 1 && !scalarck(a1)) return formvalue(code, a1);
            int16_t last = polstack[polindex];
            int16_t n = numargs;
            if (last >= 0) {
                int16_t b = ridx;
                if (b + n >= STACKSIZE) error("expression too complicated: more than %d values pending", STACKSIZE - 1);
                for (int16_t k = 1; k <= n; ++k) {
                    // a built-in of any arguments (MAX, MIN) checks its own,
                    // as argtypecheck does: a matrix or string, named or
                    // computed, is named by its place (MAX(D) of a matrix D
                    // said "scalar D has not yet been defined"); only a name
                    // without a value is one not yet defined
                    const int16_t op = polstack[i + k];
                    if (op > 0 && !scalarck(op) && symtab[op].type != UNKNOWN)
                        error("function %s argument %hd: expected scalar", symtab[f].name, (short)k);
                    resultstack[b + k] = svalue(op);
                }
                numargs = n;
                return builtineval(code, int16_t(b + 1));
            }
            numargs = n;
            return builtineval(code, int16_t(ridx - n + 1));
        }
        if (code <= -500) {
            if (code == BTYPECODE) {
                int16_t last = polstack[polindex];
                return last < 0 ? double(SCALAR) : double(symtab[last].type);
            }
            error("SUM, PRODUCT, ROOT, INTEGRAL, and EVAL can only appear in function bodies");
        }
        const matscalarrow *row = matscalarof(code);
        void *rec = nullptr;
        fetch how = row ? row->how : fetch::matrix;
        if (how == fetch::matrix) rec = mvalue(polstack[i + 1]);
        else if (how == fetch::stringmatrix) rec = smvalue(polstack[i + 1]);
        matidx = 0;
        if (!row) {
            warning("function not available--zero returned");
            return 0.0;
        }
        // its value is repaired and reported as a matrix built-in's result
        fpbegin();
        return fpbuiltinnamed(row->fn(rec, i), symtab[f].name);
    }
    if (casenum == INITIAL && odesw == 0) return pointcall(i);
    if (casenum == FUNCTION || casenum == INITIAL) {
        int16_t head = int16_t(-symtab[f].link);
        int16_t formals = ufargs(f);
        if (formals != numargs) {
            ourprint("##Error: incorrect # of args(%d) supplied for %s\n", int(numargs), symtab[f].name);
            error("Bad user-defined function call");
        }
        double r = treeval(int16_t(-trinodes[head].right), i);
        symtab[f].val.rval = r;
        return r;
    }
    error("%s is not a function", symtab[f].name);
}

}  // namespace tavo
