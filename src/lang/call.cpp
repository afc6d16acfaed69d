// Calling functions: built-ins checked against their descriptors and
// dispatched by code, user functions evaluated through their trees, INITIALs
// through the point evaluation.
#include "lang/call.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/dataread.h"
#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/strbuiltins.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/control.h"
#include "lang/nodes.h"
#include "lang/operand.h"
#include "lang/parser.h"
#include "lang/scalardispatch.h"
#include "lang/treeval.h"
#include "linalg/eigen.h"
#include "linalg/entropy.h"
#include "linalg/lu.h"
#include "linalg/numtheory.h"
#include "linalg/structural.h"
#include "linalg/svd.h"
#include "models/ode.h"

namespace tavo {

int16_t casenum = 0;  // set by dofunc

int16_t pushresult(double v) {
    if (ridx + 1 >= STACKSIZE) error("expression too complicated: more than %d values pending (too deep a recursion?)", STACKSIZE - 1);
    resultstack[++ridx] = v;
    return ridx;
}

namespace {

// How codes -400 to -441 fetch their first argument.
enum class fetch { matrix, stringmatrix, none };

// A worker of codes -400 to -441: gets the fetched record (or null) and the
// operand-stack position of the function.
using matrixscalar = double (*)(void *rec, int16_t i);

struct scalarofmatrix {
    int16_t code;
    fetch how;
    matrixscalar fn;
};

// The second argument's value.
double arg2(int16_t i) { return svalue(polstack[i + 2]); }

const scalarofmatrix matrixscalartable[] = {
    {-401, fetch::stringmatrix, [](void *r, int16_t) { return double(static_cast<harray *>(r)->rows); }},
    {-402, fetch::stringmatrix, [](void *r, int16_t) { return double(static_cast<harray *>(r)->cols); }},
    {-403, fetch::matrix, [](void *r, int16_t) { return determ(static_cast<harray *>(r)); }},
    {-404, fetch::matrix, [](void *r, int16_t i) { return dot(static_cast<harray *>(r), mvalue(polstack[i + 2])); }},
    {-405, fetch::matrix, [](void *r, int16_t) { return minmax(-1, static_cast<harray *>(r)); }},
    {-406, fetch::matrix, [](void *r, int16_t) { return minmax(+1, static_cast<harray *>(r)); }},
    {-407, fetch::matrix, [](void *r, int16_t) { return minmaxpos(-407, static_cast<harray *>(r)); }},
    {-408, fetch::matrix, [](void *r, int16_t) { return minmaxpos(-408, static_cast<harray *>(r)); }},
    {-409, fetch::matrix, [](void *r, int16_t) { return minmaxpos(-409, static_cast<harray *>(r)); }},
    {-410, fetch::matrix, [](void *r, int16_t) { return minmaxpos(-410, static_cast<harray *>(r)); }},
    {-421, fetch::matrix, [](void *r, int16_t) { return cond(static_cast<harray *>(r)); }},
    {-422, fetch::matrix, [](void *r, int16_t) { return rank(static_cast<harray *>(r)); }},
    {-423, fetch::matrix, [](void *r, int16_t i) { return mnorm(static_cast<harray *>(r), numargs == 2 ? arg2(i) : 2.0); }},
    {-424, fetch::matrix, [](void *r, int16_t) { return mrho(static_cast<harray *>(r)); }},
    {-426, fetch::matrix, [](void *r, int16_t) { return tracem(static_cast<harray *>(r)); }},
    {-427, fetch::matrix, [](void *, int16_t) -> double { error("not a function"); }},
    {-428, fetch::stringmatrix,
     [](void *r, int16_t) { return double(int64_t(static_cast<harray *>(r)->rows) * static_cast<harray *>(r)->cols); }},
    {-429, fetch::matrix, [](void *r, int16_t) { return entropy(static_cast<harray *>(r)); }},
    {-430, fetch::matrix, [](void *r, int16_t) { return jentropy(static_cast<harray *>(r)); }},
    {-431, fetch::matrix, [](void *r, int16_t) { return centropy(static_cast<harray *>(r)); }},
    {-432, fetch::matrix, [](void *r, int16_t) { return uncert(static_cast<harray *>(r)); }},
    {-433, fetch::matrix, [](void *r, int16_t) { return juncert(static_cast<harray *>(r)); }},
    {-434, fetch::none,
     [](void *, int16_t i) {
         int16_t s = polstack[i + 1];
         return double(strlenTAVO(static_cast<const char *>(symtab[s].val.ptr)));
     }},
    {-440, fetch::matrix, [](void *r, int16_t) { return parity(static_cast<harray *>(r)); }},
    {-441, fetch::matrix, [](void *r, int16_t i) { return element(static_cast<harray *>(r), arg2(i)); }},
};

const scalarofmatrix *matrixscalarof(int16_t code) {
    for (const scalarofmatrix &e : matrixscalartable)
        if (e.code == code) return &e;
    return nullptr;
}

// The modulus of a two-element matrix taken as a complex value.
double complexmodulus(const harray *m) {
    if (hcount(m) != 2) shapeerr("ABS");
    return std::hypot(hslots(m)[1], hslots(m)[2]);
}

// The value of an INITIAL's solution at the last operand's value.
double initialcall(int16_t i) {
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

}  // namespace

bool matrixscalaravailable(int16_t code) { return matrixscalarof(code) != nullptr; }

double dofunc(int16_t i) {
    if (sigint_pending || sigterm_pending) tavopoll();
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
            if (code == -23 && a1 > 0 && symtab[a1].type == MATRIX) return complexmodulus(mvalue(a1));
            if (code == -78 && numargs >= 1 && !scalarck(a1)) return kread(a1, 0, 0, nullptr);
            int16_t last = polstack[polindex];
            int16_t n = numargs;
            if (last >= 0) {
                int16_t b = ridx;
                if (b + n >= STACKSIZE) error("expression too complicated: more than %d values pending", STACKSIZE - 1);
                for (int16_t k = 1; k <= n; ++k) resultstack[b + k] = svalue(polstack[i + k]);
                numargs = n;
                return builtineval(code, int16_t(b + 1));
            }
            numargs = n;
            return builtineval(code, int16_t(ridx - n + 1));
        }
        if (code <= -500) {
            if (code == -505) {
                int16_t last = polstack[polindex];
                return last < 0 ? double(SCALAR) : double(symtab[last].type);
            }
            error("SUM, PRODUCT, ROOT, INTEGRAL, and EVAL can only appear in function bodies");
        }
        const scalarofmatrix *row = matrixscalarof(code);
        void *rec = nullptr;
        fetch how = row ? row->how : fetch::matrix;
        if (how == fetch::matrix) rec = mvalue(polstack[i + 1]);
        else if (how == fetch::stringmatrix) rec = smvalue(polstack[i + 1]);
        matidx = 0;
        if (!row) {
            warning("function not available--zero returned");
            return 0.0;
        }
        return row->fn(rec, i);
    }
    if (casenum == INITIAL && odesw == 0) return initialcall(i);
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
