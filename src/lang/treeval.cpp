// Evaluating expression trees: operations on scalars (quotients with their
// parts scaled where these leave the doubles), IF with only the chosen
// branch evaluated, local assignment (growing matrices), calls and subscripts,
// and the bound-variable operators SUM, PRODUCT, EVAL, ROOT and INTEGRAL with
// their numeric routines.
#include "lang/treeval.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/hooks.h"
#include "core/mathfns.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/rootint.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/binops.h"
#include "lang/call.h"
#include "lang/control.h"
#include "lang/dispatch.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/scalardispatch.h"

namespace tavo {

int16_t matidx = 0;  // set by every operand fetch
int16_t enginekeysw = 0;  // raised by the engines' statements, cleared by the recovery

double check(int16_t s) {
    matidx = 0;
    symentry &e = symtab[s];
    // scalarck, here at every leaf of every evaluation
    int16_t t = e.type;
    if (t == CONSTANT || t == SCALAR || t == FUNCTION || t == INITIAL) {
        if (e.val.rval == UNDEFINED) error("scalar %s has not yet been defined", e.name);
        return e.val.rval;
    }
    if (e.type == MATRIX) {
        matidx = s;
        return UNDEFINED;
    }
    error("%s is not a matrix, function, initial, constant or scalar", e.name);
}

double value(int16_t operand, int16_t frame) {
    if (operand > FORMALBASE) {
        int16_t e = polstack[frame + (operand - FORMALBASE)];
        if (e >= 1) return check(e);
        matidx = 0;
        return resultstack[-e];
    }
    if (operand >= 1) return check(operand);
    return treeval(int16_t(-operand), frame);
}

double *boundschk(harray *m, double r, double c) {
    double rr = std::trunc(r + 0.5), cc = std::trunc(c + 0.5);
    int64_t row = (rr > -2147483648.0 && rr < 2147483648.0) ? int64_t(rr) : 0;
    int64_t col = (cc > -2147483648.0 && cc < 2147483648.0) ? int64_t(cc) : 0;
    if (row > m->rows || row < 1) error("matrix row subscript: %ld out of range", long(row));
    if (col > m->cols || col < 1) error("matrix column subscript: %ld out of range", long(col));
    return &hel(m, row, col);
}

int delayck(int16_t s) {
    for (int k = 1; k <= neqs; ++k)
        if ((ysymix && ysymix[k] == s) || (dysymix && dysymix[k] == s)) return 1;
    return 0;
}

// Raises the result stack by one, refusing to pass its end.
static int16_t raiseridx() {
    if (ridx + 1 >= STACKSIZE) error("expression too complicated: more than %d values pending (too deep a recursion?)", STACKSIZE - 1);
    return ++ridx;
}

// The one argument of a call node that takes exactly one.
static int16_t onlyarg(int16_t chain, int16_t callee) {
    if (chainlength(chain) != 1) error("%s: an INITIAL is evaluated at one point", symtab[callee].name);
    return chainarg(chain, 1);
}


// The value of an INITIAL's solution at x (point evaluation).
static double initialat(int16_t callee, double x) {
    pushoperand(callee);
    pushoperand(putscalar(0, 0, x));
    onop(2, 3);
    int16_t t = polstack[polindex];
    freet(t);
    polindex = int16_t(polindex - 2);
    return resultstack[ridx--];
}

// The bound variables of the operators running now, with their entries as
// they were: an operator restores its variable when it ends, and the command
// loop's recovery restores them all when a statement is abandoned.
struct boundsave {
    int16_t symbol;
    int16_t type;
    symvalue val;
};
static std::vector<boundsave> boundsaves;

void restoreboundvars() {
    while (!boundsaves.empty()) {
        const boundsave &b = boundsaves.back();
        symtab[b.symbol].type = b.type;
        symtab[b.symbol].val = b.val;
        boundsaves.pop_back();
    }
}

// SUM, PRODUCT, EVAL, ROOT and INTEGRAL over a bound variable. The entry
// keeps its value while the bounds and EVAL's value are evaluated, where it
// held a number (a scalar, or the variable of an operator outside this one):
// an inner operator over the same name sees the outer one's current value.
// Writing 0 first made K = 5 with SUM(K, 1, K, 1) 0 for 5, EVAL(X, X + 1,
// X*2) at X = 10 2 for 22, and SUM(K, 1, 3, SUM(K, 1, K, K)) 0 for 10
// (tests/e2e/parser/boundvars.do). An entry without a number (a matrix, a
// string, a name not yet given a value) starts at 0.
static double boundop(int16_t code, int16_t chain, int16_t f) {
    int16_t var = chainarg(chain, 1);
    if (var < 1 || var > FORMALBASE) error("1st operator argument must not be an expression");
    symentry &e = symtab[var];
    boundsaves.push_back({var, e.type, e.val});
    if (e.type != SCALAR) e.val.rval = 0;
    e.type = SCALAR;
    double result;
    if (code == BEVAL) {
        symtab[var].val.rval = value(chainarg(chain, 2), f);
        result = value(chainarg(chain, 3), f);
    } else {
        double lo = value(chainarg(chain, 2), f), hi = value(chainarg(chain, 3), f);
        if (lo == UNDEFINED || hi == UNDEFINED) error("undefined bound argument for ROOT, SUM, PRODUCT, INTEGRAL");
        if (chainlength(chain) > 4) error("too many arguments for ROOT, SUM, or INTEGRAL");
        int16_t ex = chainarg(chain, 4);
        if (code == BSUM || code == BPRODUCT) {
            double acc = code == BSUM ? 0.0 : 1.0;
            uint32_t polls = 0;
            for (double v = lo; v <= hi; v += 1.0) {
                if (v + 1.0 == v) error("SUM or PRODUCT: the bounds are too large to count through");
                symtab[var].val.rval = v;
                double t = value(ex, f);
                acc = code == BSUM ? fpadd(t, acc) : fpmul(t, acc);
                if ((++polls & 0xFFF) == 0) {
                    tavopoll();
                    // inside an engine the keys are the engine's; Ctrl-C
                    // still answers through tavopoll
                    if (enginekeysw == 0) {
                        chkkeyqorr(nullptr, 1, 0);
                        if (stopsw) error("SUM or PRODUCT stopped by the Q key");
                    }
                }
            }
            result = acc;
        } else if (code == BROOT) {
            result = rootf(&symtab[var].val.rval, lo, hi, ex, f);
        } else {
            result = integralf(&symtab[var].val.rval, lo, hi, ex, f);
        }
    }
    symtab[var].type = boundsaves.back().type;
    symtab[var].val = boundsaves.back().val;
    boundsaves.pop_back();
    return result;
}

// Local assignment: v into a symbol, a formal is refused, or into m(i, j).
static double localassign(int16_t target, int16_t source, int16_t f) {
    double v = value(source, f);
    if (target > FORMALBASE) error("can't assign value to a formal argument");
    if (target >= 1) {
        symentry &e = symtab[target];
        if (e.type == UNKNOWN) e.type = SCALAR;
        if (e.type != SCALAR) error("can't assign a scalar to this LHS-type within a function");
        e.val.rval = v;
        return v;
    }
    trinode &n = trinodes[-target];
    int16_t ms = n.right;
    if (ms > FORMALBASE) ms = polstack[f + (ms - FORMALBASE)];
    if (ms < 1) error("bad function structure");
    symentry &e = symtab[ms];
    if (e.type == UNKNOWN) {
        e.type = MATRIX;
        e.val.ptr = allocharray(1, 1);
    }
    if (e.type != MATRIX) error("can't assign matrix to this type in function body");
    int16_t chain = n.left;
    if (chainlength(chain) > 2) error("too many subscripts");
    int16_t ri = raiseridx();
    resultstack[ri] = std::trunc(value(chainarg(chain, 1), f));
    int16_t ci = raiseridx();
    resultstack[ci] = chainlength(chain) == 2 ? std::trunc(value(chainarg(chain, 2), f)) : 1.0;
    double di = resultstack[ri], dj = resultstack[ci];
    ridx = int16_t(ri - 1);
    if (!(di >= 1 && dj >= 1 && di <= 2147483647.0 && dj <= 2147483647.0)) error("matrix subscript out of valid range");
    int64_t i = int64_t(di), j = int64_t(dj);
    auto *m = static_cast<harray *>(e.val.ptr);
    if (i > m->rows || j > m->cols) {
        m = expandharray(m, i > m->rows ? i : m->rows, j > m->cols ? j : m->cols);
        e.val.ptr = m;
    }
    hel(m, i, j) = v;
    return v;
}

// The symbol that argument k (node, in frame f) of a call of callee hands
// over as a function, 0 when it is a value: a name, or a formal standing for
// one, of a user function, an INITIAL or a built-in, where the callee is a
// built-in whose descriptor asks for a function there, or a user function
// (which may call it). A name given to QROMB in a body was evaluated as a
// scalar ("scalar F has not yet been defined", "COS is not a matrix,
// function, ..."), so QROMB could not be nested (tests/e2e/specfun/
// nested.do).
static int16_t functionarg(int16_t callee, int k, int16_t node, int16_t f) {
    int16_t s = node;
    if (s > FORMALBASE) s = polstack[f + (s - FORMALBASE)];
    if (s < 1) return 0;
    const int16_t t = symtab[s].type;
    if (!(t < 0 || t == FUNCTION || t == INITIAL)) return 0;
    if (symtab[callee].type >= 0) return s;
    const signed char *d = symtab[callee].val.argd;
    if (d[0] == -100 || k > d[0] || k >= int(sizeof symtab[callee].val.argd)) return 0;
    const int kind = d[k] < 0 ? -d[k] : d[k];
    return kind == KFUNCTION || kind == KFUNCTIONORMATRIX ? s : 0;
}

// Refuses a call or subscript of formal argument callee of the function of
// frame f whose value is a number: named as its formal (X(1) in FUNCTION
// Z(X) = X(1), called as Z(2), said "  is not a function", the blank name of
// the constant 2).
[[noreturn]] static void formalnotcallable(int16_t callee, int16_t f) {
    const char *name = "an argument";
    const int16_t fn = polstack[f];
    if (fn >= 1 && fn < FORMALBASE && symtab[fn].link < 0) {
        int16_t a = trinodes[-symtab[fn].link].left;
        for (int16_t k = 1; a < 0 && k < callee - FORMALBASE; ++k) a = trinodes[-a].left;
        const int16_t s = a < 0 ? trinodes[-a].right : 0;
        if (s >= 1 && s < FORMALBASE) name = symtab[s].name;
    }
    const char *of = fn >= 1 && fn < FORMALBASE ? symtab[fn].name : "?";
    error("%s(...) in %s: the argument %s holds a number here, neither a matrix to subscript nor a function to call",
          name, of, name);
}

// User functions being evaluated, each inside the one before; set by
// callnode around a call, for the message of a recursion too deep.
static int userdepth = 0;

// Refuses a call of user function c that the operand or result stack has no
// (count arguments) room for, naming how deep the calls are nested (a recursion 100 levels
// deep said only "expression too complicated: more than 199 operands").
static void roomforcall(int16_t c, int16_t count) {
    if (polindex + count + 1 < STACKSIZE && ridx + count < STACKSIZE) return;
    bool recursion = false;
    for (int16_t k = 0; k <= polindex && !recursion; ++k) recursion = polstack[k] == c;
    if (recursion)
        error("%s calls itself more than %d levels deep: the stacks hold %d values, and a deeper recursion "
              "does not fit (write it with FOR, SUM or PRODUCT)",
              symtab[c].name, userdepth + 1, STACKSIZE - 1);
    error("user functions nested more than %d levels deep at %s: the stacks hold %d values", userdepth + 1,
          symtab[c].name, STACKSIZE - 1);
}

// A call or subscript node.
static double callnode(int16_t chain, int16_t callee, int16_t f) {
    int16_t c = callee;
    if (c > FORMALBASE) c = polstack[f + (c - FORMALBASE)];
    if (c < 1) {
        if (callee > FORMALBASE) formalnotcallable(callee, f);
        error("bad function structure");
    }
    int16_t t = symtab[c].type;
    if (t < 0 && t >= -399) {
        int16_t saved = ridx;
        int n = 0;
        for (int16_t a = chain; a < 0; a = trinodes[-a].left) {
            double v = value(trinodes[-a].right, f);
            if (matidx) error("illegal matrix argument for a builtin function");
            resultstack[raiseridx()] = v;
            ++n;
        }
        numargs = int16_t(n);
        ridx = saved;
        return builtineval(t, int16_t(saved + 1));
    }
    if (t <= BINTEGRAL && t >= -599) return boundop(t, chain, f);
    if (t <= -600) error("matrix-valued function calls are illegal in user functions");
    if (t == MATRIX) {
        int n = chainlength(chain);
        if (n > 2) error("matrices may have only 1 or 2 subscripts");
        double r = value(chainarg(chain, 1), f);
        double col = n == 2 ? value(chainarg(chain, 2), f) : 1.0;
        return *boundschk(static_cast<harray *>(symtab[c].val.ptr), r, col);
    }
    if (t == INITIAL && odesw == 0) return initialat(c, value(onlyarg(chain, c), f));
    if (odesw != 0 && delayck(c)) return odedelayhook(value(onlyarg(chain, c), f), c);
    if (t == FUNCTION && odesw == 0 && symtab[c].name[0] == '.') {
        const char *p = symtab[c].name;
        while (*p == '.') ++p;
        std::string base(p, std::strcspn(p, "."));
        int16_t b = symtabfind(base.c_str());
        if (b > 0 && symtab[b].type == INITIAL) return initialat(c, value(onlyarg(chain, c), f));
    }
    if (t != FUNCTION && t != INITIAL && !(t <= -400 && t >= -499)) {
        if (t == UNKNOWN && symtab[c].name[0] == '.') {
            c = deepdiff(c, 0);
        } else {
            if (callee > FORMALBASE) formalnotcallable(callee, f);
            error("%s is not a function", symtab[c].name);
        }
    }
    roomforcall(c, int16_t(chainlength(chain)));
    struct nested {
        nested() { ++userdepth; }
        ~nested() { --userdepth; }
    } level;
    int16_t savedr = ridx;
    pushoperand(c);
    int16_t p = polindex;
    int k = 0;
    for (int16_t a = chain; a < 0; a = trinodes[-a].left) {
        if (int16_t fs = functionarg(c, ++k, trinodes[-a].right, f)) {
            pushoperand(fs);
            continue;
        }
        int16_t ri = raiseridx();
        resultstack[ri] = value(trinodes[-a].right, f);
        if (matidx) {
            --ridx;
            pushoperand(matidx);
        } else {
            pushoperand(int16_t(-ri));
        }
    }
    double r = dofunc(p);
    ridx = savedr;
    polindex = int16_t(p - 1);
    return r;
}

// Quotients whose parts leave the doubles. A quotient of a user function is
// evaluated with its numerator and divisor in scaled form where a product,
// sum, quotient or whole power inside them under- or overflows, so that the
// quotient is right wherever it lies within the doubles itself: the
// derivative of ATAN2(Y, X) by Y, X/(Y*Y + X*X), is 3E-201 at (1E200,
// 3E200), where Y*Y overflowed and gave 1.7E-108 after the report, and
// that of ATAN2(1E-170, X) by X -1E169 at 3E-170, where the squares
// underflowed and the division by zero gave -MAXPOS
// (tests/e2e/symdiff/ends.do, tests/lang/define_test.cpp
// DefineTest.QuotientOfPartsBeyondTheDoubles). While every part is an
// ordinary double the operations are those of the plain evaluation, in the
// same order: ordinary values and their reports do not move. A quotient
// beyond the doubles is MAXPOS with its sign after the overflow report; a
// division by an exact 0 is reported as before.
namespace {

// The value m 2^e. e stays 0, and m is the plain value, while the value is
// an ordinary double; scaled, m lies in [0.5, 1) or is 0.
struct scaled {
    double m;
    int64_t e;
};

// Whole powers taken in scaled form: m^k of m in [0.5, 1) stays within the
// doubles for |k| up to this.
constexpr double SCALEDPOWMAX = 512;
// A power whose binary exponent stays within this is taken plain: it lies
// within powTAVO's band of ordinary results, (1E-307, 1E307).
constexpr double PLAINPOWEXP = 1000;
// Beyond the binary exponent of any double, subnormals included: ldexp
// gives 0 or an infinity for every exponent past it (scaledadd, unscaled).
constexpr int64_t EXPONENTLIMIT = 2000;

int clampexp(int64_t e) { return int(e > EXPONENTLIMIT ? EXPONENTLIMIT : e < -EXPONENTLIMIT ? -EXPONENTLIMIT : e); }

scaled normal(scaled x) {
    if (x.m == 0) return {0, 0};
    int k;
    double m = std::frexp(x.m, &k);
    return {m, x.e + k};
}

// An ordinary result of an operation: finite, and not below the normal
// doubles unless it is exactly 0 by a zero operand.
bool ordinary(double r, bool zerooperand) {
    return std::isfinite(r) && (std::fabs(r) >= DBL_MIN || (r == 0 && zerooperand));
}

scaled scaledmul(scaled x, scaled y) {
    if (x.e == 0 && y.e == 0) {
        double r = x.m * y.m;
        if (ordinary(r, x.m == 0 || y.m == 0)) return {r, 0};
    }
    x = normal(x);
    y = normal(y);
    return {x.m * y.m, x.e + y.e};
}

scaled scaleddiv(scaled x, scaled y) {
    if (y.m == 0) return {fpdiv(x.m, y.m), 0};  // reported as the plain division
    if (x.e == 0 && y.e == 0) {
        double r = x.m / y.m;
        if (ordinary(r, x.m == 0)) return {r, 0};
    }
    x = normal(x);
    y = normal(y);
    return {x.m / y.m, x.e - y.e};
}

scaled scaledadd(scaled x, scaled y) {
    if (x.e == 0 && y.e == 0) {
        double r = x.m + y.m;
        if (std::isfinite(r)) return {r, 0};
    }
    x = normal(x);
    y = normal(y);
    if (x.m == 0) return y;
    if (y.m == 0) return x;
    int64_t e = x.e > y.e ? x.e : y.e;
    return normal({std::ldexp(x.m, clampexp(x.e - e)) + std::ldexp(y.m, clampexp(y.e - e)), e});
}

// x^k of a whole k: the plain power where its result is surely ordinary.
scaled scaledpow(scaled x, double k) {
    if (x.e == 0) {
        if (x.m == 0 || !std::isfinite(x.m)) return {powTAVO(x.m, k), 0};
        double t = std::ilogb(x.m);
        if (std::fabs(t * k) <= PLAINPOWEXP && std::fabs((t + 1) * k) <= PLAINPOWEXP) return {powTAVO(x.m, k), 0};
    }
    x = normal(x);
    return normal({std::pow(x.m, k), x.e * int64_t(k)});
}

// The constant whole exponent of a power node, 0 where it is none (or 0).
double wholeexponent(int16_t b) {
    if (b < 1 || b >= FORMALBASE || symtab[b].type != CONSTANT) return 0;
    double k = symtab[b].val.rval;
    return std::trunc(k) == k && std::fabs(k) <= SCALEDPOWMAX ? k : 0;
}

// The value of operand t in frame f, scaled through its products, sums,
// quotients and whole powers; other operands by their plain value. matidx as
// value leaves it.
scaled scaledvalue(int16_t t, int16_t f) {
    if (t >= 0) return {value(t, f), 0};
    const trinode &node = trinodes[-t];
    const int16_t op = node.op, a = node.left, b = node.right;
    double k = 0;
    if (op == TPOW) k = wholeexponent(b);
    const bool arithmetic = op == TMUL || op == TDIV || op == TPLUS || op == TMINUS || op == TUMINUS || k != 0;
    if (!arithmetic) return {value(t, f), 0};
    tavopollflags();
    scaled x = scaledvalue(a, f);
    int16_t mx = matidx;
    if (op == TUMINUS || op == TPOW) {
        if (mx) error("illegal use of matrix in user function");
        return op == TUMINUS ? scaled{-x.m, x.e} : scaledpow(x, k);
    }
    scaled y = scaledvalue(b, f);
    if (mx || matidx) error("illegal use of matrix in user function");
    switch (op) {
        case TMUL: return scaledmul(x, y);
        case TDIV: return scaleddiv(x, y);
        case TPLUS: return scaledadd(x, y);
        default: return scaledadd(x, {-y.m, y.e});
    }
}

// The double of a scaled value: beyond the doubles MAXPOS with its sign
// after the overflow report, below them what ldexp rounds to.
double unscaled(scaled x) {
    if (x.e == 0) return x.m;
    x = normal(x);
    double r = std::ldexp(x.m, clampexp(x.e));
    return std::isfinite(r) ? r : fprepair(r, x.m, 1.0, 4);
}

double quotient(int16_t a, int16_t b, int16_t f) {
    scaled x = scaledvalue(a, f);
    int16_t mx = matidx;
    scaled y = scaledvalue(b, f);
    if (mx || matidx) error("illegal use of matrix in user function");
    if (x.e == 0 && y.e == 0) return fpdiv(x.m, y.m);
    return unscaled(scaleddiv(x, y));
}

}  // namespace

double treeval(int16_t n, int16_t f) {
    tavopollflags();
    const trinode &node = trinodes[n];
    int16_t op = node.op, a = node.left, b = node.right;
    if (op == TDIV) return quotient(a, b, f);
    if (op >= TPOW && op <= TUMINUS) {
        double x = value(a, f);
        int16_t mx = matidx;
        double y = 0;
        int16_t my = 0;
        if (op <= TOR) {
            y = value(b, f);
            my = matidx;
        }
        if (mx || my) error("illegal use of matrix in user function");
        switch (op) {
            case TCOMMA: break;
            case TNOT: return x == 0 ? 1.0 : 0.0;
            case TBODY: return x;
            case TUMINUS: return -x;
            default: return opval(x, y, op);
        }
    }
    switch (op) {
        case TIF: {
            double c = value(a, f);
            const trinode &t = trinodes[-b];
            return c == 0 ? value(t.right, f) : value(t.left, f);
        }
        case TLASSIGN:
            return localassign(a, b, f);
        case TCALL:
            return callnode(a, b, f);
        default:
            error("bad function structure");
    }
}

// The expression's value with the abscissa written into the bound variable:
// the function that ROOT and INTEGRAL hand to their workers.
namespace {
struct boundexpr {
    double *x;
    int16_t e, f;
};
double atpoint(double v, void *ctx) {
    auto *b = static_cast<boundexpr *>(ctx);
    *b->x = v;
    return value(b->e, b->f);
}
}  // namespace

double rootf(double *X, double a, double b, int16_t e, int16_t f) {
    boundexpr ctx{X, e, f};
    double r = _rootf(atpoint, &ctx, a, b);
    if (r == MAXPOSV) *X = MAXPOSV;
    return r;
}

double integralf(double *X, double a, double b, int16_t e, int16_t f) {
    boundexpr ctx{X, e, f};
    return _integralf(atpoint, &ctx, a, b);
}

}  // namespace tavo
