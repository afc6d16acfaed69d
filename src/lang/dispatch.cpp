// Built-in dispatch of function applications: subscripts, user functions,
// INITIALs, scalar built-ins (through dofunc), and the registered wrappers of
// the matrix-valued and string codes and of the forms (complex arguments,
// column statistics, KREAD of a matrix); POINTS is the language's own.
#include "lang/dispatch.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/derivnames.h"
#include "core/fpcheck.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/call.h"
#include "lang/control.h"
#include "lang/parser.h"
#include "lang/subscript.h"

namespace tavo {

namespace {

// Codes of -600 to -790 that have no built-in at all.
bool unassignedmatrixcode(int16_t code) {
    switch (code) {
        case -626: case -640: case -654: case -655: case -656: case -657: case -676: case -677: case -733:
        case -761: case -767: case -778:
            return true;
        default:
            return code < -790;
    }
}

// A result that is not available yet: the warning and the value 0.
int16_t notavailable() {
    warning("function not available--zero returned");
    return putscalar(0, 0, 0.0);
}

// The form of scalar code t for these arguments, or not available.
int16_t formor(const int16_t *a, int16_t t, int16_t n) {
    matrixwrapper form = formof(t);
    return form ? form(a, t, n) : notavailable();
}

constexpr matrixrow matrices[] = {
    {-613, "POINTS", [](const int16_t *, int16_t, int16_t n) { return onop(n, 1); }},
};

}  // namespace

const builtintables langbuiltins = {"lang", {}, {}, matrices, {}, {}};

bool builtinavailable(int16_t code) {
    if (code >= -399 && code <= -1) return scalarwrapperof(code) != nullptr;
    if (code >= -441 && code <= -400) return matscalarof(code) != nullptr;
    if (code >= BSUMFIRST && code <= BSUMLAST) return true;
    if (code >= -899 && code <= -600) return matrixwrapperof(code) != nullptr;
    if (code >= -911 && code <= -900) return stringwrapperof(code) != nullptr;
    return false;
}

matrixmeaning matrixargument(int16_t code) {
    // KREAD's form reads a matrix at the keyboard: its arguments are sizes
    if (code == BKREAD || !formrowof(code)) return matrixmeaning::none;
    return code == BABS ? matrixmeaning::complexnumber : matrixmeaning::complexrows;
}

void faops(int16_t p) {
    int16_t f = polstack[p];
    int16_t t = symtab[f].type;
    int16_t n = int16_t(polindex - p);
    if (t == MATRIX || t == STRINGMATRIX || (t == UNKNOWN && symtab[f].name[0] != '.')) {
        matrixhandler(p, f);
        return;
    }
    if (t == UNKNOWN) {
        f = deepdiff(f, 0);
        polstack[p] = f;
        t = symtab[f].type;
    }
    int16_t a[9] = {0};
    for (int16_t k = 1; k <= 8 && k <= n; ++k) a[k] = polstack[p + k];
    int16_t result;
    // the flags that the repair of the result reads are the built-in's own
    fpbegin();
    if (t == INITIAL) {
        double v = dofunc(p);
        for (int16_t k = polindex; k > p; --k) freet(polstack[k]);
        polindex = p;
        polstack[p] = putscalar(0, 0, v);
        return;
    }
    if (t <= -900) {
        argtypecheck(p);
        if (t < -911) error("invalid string function");
        stringwrapper fn = stringwrapperof(t);
        char *text = fn ? fn(a, t, n) : nullptr;
        result = text ? putstring(0, 0, text) : notavailable();
    } else if (t <= -600 && t >= -899) {
        if (unassignedmatrixcode(t)) error("%hd is an invalid builtin function code", t);
        argtypecheck(p);
        matrixwrapper fn = matrixwrapperof(t);
        result = fn ? fn(a, t, n) : notavailable();
    } else if (t < 0 || t == FUNCTION) {
        bool anymatrix = false;
        for (int16_t k = 1; k <= n; ++k)
            if (polstack[p + k] > 0 && symtab[polstack[p + k]].type == MATRIX) anymatrix = true;
        if (anymatrix && t <= BCOLSTATFIRST && t >= BCOLSTATLAST && a[1] > 0 && symtab[a[1]].type == MATRIX &&
            static_cast<harray *>(symtab[a[1]].val.ptr)->cols >= 2) {
            // column statistics: the statistics subsystem registers their forms
            argtypecheck(p);
            result = formor(a, t, n);
        } else if (anymatrix && t < 0 && t >= -399 && formrowof(t)) {
            // a scalar code with a form row given a matrix: that form (a complex
            // function, ABS of a complex value, KREAD of a matrix)
            argtypecheck(p);
            result = formor(a, t, n);
        } else if (t == BKREAD && n >= 1 && (scalarck(a[1]) || (a[2] && scalarck(a[2])))) {
            // KREAD of a matrix: its form
            argtypecheck(p);
            result = formor(a, t, n);
        } else {
            if (t == FUNCTION && symtab[f].name[0] == '.') {
                const char *q = symtab[f].name;
                while (*q == '.') ++q;
                std::string base(q, std::strcspn(q, "."));
                int16_t b = symtabfind(base.c_str());
                if (b > 0 && symtab[b].type == INITIAL) {
                    // the derivative of the solution, at the argument
                    double v = pointcall(p);
                    for (int16_t k = polindex; k > p; --k) freet(polstack[k]);
                    polindex = p;
                    polstack[p] = putscalar(0, 0, v);
                    return;
                }
            }
            result = putscalar(0, 0, dofunc(p));
        }
    } else {
        error("%s is not a user-defined or builtin function", operandname(f));
    }
    // A built-in's new result holds no infinity or NaN: what its worker left
    // is repaired and reported under the built-in's name, as the value of a
    // scalar built-in is (an operand handed back as the value is not new).
    if (t < 0 && result > 0 && istemp(result)) repairvalue(result, symtab[f].name);
    // a wrapper may give one of its operands back as the value
    for (int16_t k = polindex; k > p; --k)
        if (polstack[k] != result) freet(polstack[k]);
    polindex = p;
    polstack[p] = result;
    *nargs = 1;
}

void inop(int16_t top, int16_t statement) {
    switch (statement) {
        case TDRAW: case TSAVE: case TVIEW: case TTITLE: case TXAXIS: case TYAXIS: case TAXIS: case TLIMITS:
        case TFRAME: case TIMAGE: case TFRAMEBOX: case TIMAGEBOX: case TRESAVE: case TPLOT: case TPRINT:
        case TSTMT114: case TSAVEALL: case TRESAVEALL:
            winidx = top;
            pop();
            return;
        default:
            error("the IN clause does not apply to this operator");
    }
}

}  // namespace tavo
