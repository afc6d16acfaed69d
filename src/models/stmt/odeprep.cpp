// An ODE run from the language's side: the integrator's settings and the
// symbolic Jacobian, the evaluators that the driver calls (derivatives,
// auxiliaries, Jacobian) through the user functions' trees, the values of
// delay terms, the clean-up (also after an abandoned statement), and the
// point evaluation that ON and POINTS use.
#include "models/stmt/odeprep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/call.h"
#include "lang/binops.h"
#include "lang/instream.h"
#include "lang/scalardispatch.h"
#include "lang/treeval.h"
#include "models/odeint.h"
#include "models/odesys.h"
#include "models/stmt/modelsettings.h"
#include "symdiff/diff.h"
#include "symdiff/simplify.h"

namespace tavo {

// Constant Jacobian functions deleted again before the node pool is swept.
constexpr int32_t MAXJACDELETIONS = 1000;

namespace {

// --- bodies compiled for the integrator's inner loop -----------------------------

// A function body as a postfix program over a stack of doubles: the node
// kinds that right-hand sides are mostly made of (operators, scalars, the
// time, calls of scalar built-ins), each done as treeval does it, with
// treeval itself for any other subtree (IF, calls of user functions and
// INITIALs, local assignment, bound operators). It spares the recursion and
// the operand tests of every leaf, which took half of a stiff run's time.
enum instrkind : int16_t { LOAD, FORMAL, BINARY, NEGATE, LOGNOT, BUILTIN, SUBTREE };
struct instr {
    instrkind kind;
    int16_t a;  // symbol, formal operand, operator, built-in code or node
    int16_t b;  // argument count of a built-in
};
struct program {
    std::vector<instr> code;
    int depth = 0;
};

bool scalarleaf(int16_t s) {
    int16_t t = symtab[s].type;
    return t == CONSTANT || t == SCALAR || t == FUNCTION || t == INITIAL;
}

// Appends operand x; false when x is of a kind the program leaves to treeval
// (then nothing was appended).
bool compile(program &p, int16_t x, int depth) {
    size_t mark = p.code.size();
    auto emit = [&](instrkind k, int16_t a, int16_t b, int d) {
        p.code.push_back({k, a, b});
        p.depth = std::max(p.depth, d);
    };
    if (x > FORMALBASE) {
        emit(FORMAL, x, 0, depth + 1);
        return true;
    }
    if (x > 0) {
        if (!scalarleaf(x)) return false;
        emit(LOAD, x, 0, depth + 1);
        return true;
    }
    if (x == 0) return false;
    const trinode n = trinodes[-x];
    bool done = false;
    if (n.op >= TPOW && n.op <= TOR && n.op != TCOMMA) {
        done = compile(p, n.left, depth) && compile(p, n.right, depth + 1);
        if (done) emit(BINARY, n.op, 0, depth + 1);
    } else if (n.op == TNOT || n.op == TUMINUS || n.op == TBODY) {
        done = compile(p, n.left, depth);
        if (done && n.op != TBODY) emit(n.op == TNOT ? LOGNOT : NEGATE, 0, 0, depth + 1);
    } else if (n.op == TCALL && n.right > 0 && n.right < FORMALBASE && symtab[n.right].type < 0 &&
               symtab[n.right].type >= -399) {
        int16_t args = 0;
        done = true;
        for (int16_t a = n.left; done && a < 0; a = trinodes[-a].left) done = compile(p, trinodes[-a].right, depth + args++);
        if (done) emit(BUILTIN, symtab[n.right].type, args, depth + 1);
    }
    if (!done) {
        p.code.resize(mark);
        emit(SUBTREE, int16_t(-x), 0, depth + 1);
    }
    return true;
}

program compilebody(int16_t body) {
    program p;
    if (!compile(p, int16_t(-body), 0)) p.code.push_back({SUBTREE, body, 0});
    p.depth = std::max(p.depth, 1);
    return p;
}

// The value of the program in frame f, as treeval(body, f) gives it.
double run(const program &p, int16_t f) {
    tavopollflags();
    double stack[64];
    stack[0] = 0;  // (a program is never empty)
    std::vector<double> big;
    double *st = stack;
    if (p.depth > 64) {
        big.resize(size_t(p.depth));
        st = big.data();
    }
    int sp = 0;
    for (const instr &i : p.code) {
        switch (i.kind) {
            case LOAD: {
                double v = symtab[i.a].val.rval;
                st[sp++] = v == UNDEFINED ? check(i.a) : v;
                break;
            }
            case FORMAL:
                st[sp++] = value(i.a, f);
                break;
            case BINARY:
                --sp;
                st[sp - 1] = opval(st[sp - 1], st[sp], i.a);
                break;
            case NEGATE:
                st[sp - 1] = -st[sp - 1];
                break;
            case LOGNOT:
                st[sp - 1] = st[sp - 1] == 0 ? 1.0 : 0.0;
                break;
            case BUILTIN: {
                sp -= i.b;
                int16_t base = ridx;
                if (base + i.b >= STACKSIZE)
                    error("expression too complicated: more than %d values pending (too deep a recursion?)", STACKSIZE - 1);
                for (int k = 0; k < i.b; ++k) resultstack[base + 1 + k] = st[sp + k];
                numargs = i.b;
                st[sp++] = builtineval(i.a, int16_t(base + 1));
                ridx = base;
                break;
            }
            case SUBTREE:
                st[sp++] = treeval(i.a, f);
                break;
        }
    }
    matidx = 0;
    return st[0];
}

// The Jacobian of the run: per entry (i, j), (i - 1) neqs + j, 0 (a zero
// partial), 1 (a unit partial) or the derivative function's symbol; and the
// compiled bodies: of each equation's derivative function (empty for an
// INITIAL of a higher order) and of each Jacobian function.
std::vector<int16_t> jacidx;
std::vector<program> dbody, jbody;
int32_t jacdeletions = 0;  // constant Jacobian functions deleted since the last sweep

int16_t bodyof(int16_t f) { return int16_t(-trinodes[-symtab[f].link].right); }

// A derivative function made just now whose body is the constant 0 or 1.
bool constantbody(int16_t f, int16_t c) {
    const trinode &body = trinodes[bodyof(f)];
    return body.op == TBODY && body.left == c;
}

void forget(int16_t f) {
    symtab[f].link = 0;
    symtab[f].type = UNKNOWN;
    symtab[f].val.rval = UNDEFINED;
    markdeleted(f);
    if (++jacdeletions > MAXJACDELETIONS) {
        gcollect();
        jacdeletions = 0;
    }
}

// The Jacobian index from symbolic partial derivatives; false when a name is
// too long to be made (the run then takes differences).
bool symbolicjacobian(int16_t n) {
    jacidx.assign(size_t(n) * size_t(n) + 1, 0);
    for (int16_t i = 1; i <= n; ++i) {
        int16_t d = dysymix[i];
        for (int16_t j = 1; j <= n; ++j) {
            int16_t st = ysymix[j];
            int16_t &entry = jacidx[size_t(i - 1) * size_t(n) + size_t(j)];
            if (symtab[d].type == INITIAL) {
                entry = d == st ? 1 : 0;
                continue;
            }
            if (!ispresent(st, symtab[d].link)) continue;
            std::string name = makediffname(d, st);
            if (name.size() > size_t(MAXNAMELEN)) {
                warning("jacobian derivative name is too long.");
                return false;
            }
            // one that exists is the user's own or was made from the present
            // body: defining or deleting a function drops the derivatives
            // made from its former body, and from its callers' (invalidatederivs)
            int16_t old = symtabfind(name.c_str());
            bool existed = old > 0 && symtab[old].type == FUNCTION;
            int16_t p = existed ? old : diff(d, st);
            if (p < 1) error("jacobian derivative cannot be computed.");
            if (!existed && constantbody(p, zerox)) {
                forget(p);
            } else if (!existed && constantbody(p, onex)) {
                forget(p);
                entry = 1;
            } else {
                entry = p;
            }
        }
    }
    return true;
}

// The frame of one evaluation: the time as the one argument on the stacks.
struct timeframe {
    int16_t savedpol, savedr, p;
    explicit timeframe(double t) : savedpol(polindex), savedr(ridx) {
        int16_t r = pushresult(t);
        pushoperand(ysymix[1]);
        p = polindex;
        pushoperand(int16_t(-r));
    }
    ~timeframe() {
        polindex = savedpol;
        ridx = savedr;
    }
    timeframe(const timeframe &) = delete;
    timeframe &operator=(const timeframe &) = delete;
    // The user function f (its compiled body b) at the time.
    double call(int16_t f, const program &b) {
        polstack[p] = f;
        double v = run(b, p);
        symtab[f].val.rval = v;
        return v;
    }
    // Any function of one argument (a built-in too) through dofunc.
    double anycall(int16_t f) {
        polstack[p] = f;
        return dofunc(p);
    }
};

// The states and derivatives into their symbols, equation by equation.
void setsymbols(const double *y, const double *dy) {
    for (int16_t k = 1; k <= neqs; ++k) {
        symtab[ysymix[k]].val.rval = y[k];
        symtab[dysymix[k]].val.rval = dy[k];
    }
}

void f(double t, double *y, double *dy) {
    int16_t n = neqs;
    for (int16_t k = 1; k <= n; ++k) symtab[dysymix[k]].val.rval = dy[k];
    for (int16_t k = 1; k <= n; ++k) symtab[ysymix[k]].val.rval = y[k];
    timeframe fr(t);
    for (int16_t k = 1; k <= n; ++k) {
        int16_t d = dysymix[k];
        dy[k] = dbody[size_t(k)].code.empty() ? symtab[d].val.rval : fr.call(d, dbody[size_t(k)]);
    }
}

void af(double t, double *y, double *dy, int32_t row, int32_t) {
    setsymbols(y, dy);
    timeframe fr(t);
    harray *yv = integ.yv;
    for (int16_t u = 1; u <= naux; ++u) hel(yv, row, 2 * neqs + 1 + u) = fr.anycall(aux[u]);
}

void jac(double t, double *y, double *dy, double *J) {
    setsymbols(y, dy);
    timeframe fr(t);
    size_t n = size_t(neqs);
    for (size_t e = 1; e <= n * n; ++e) {
        int16_t s = jacidx[e];
        J[e] = s <= 1 ? double(s) : fr.call(s, jbody[e]);
    }
}

bool poll(int16_t *reportsw) {
    chkkeyqorr(reportsw, 2, 0);
    return stopsw != 0;
}

}  // namespace

void prepareode() {
    odeintstate &S = integ;
    S.yv = nullptr;
    S.method = int16modelsetting("", "METHOD");
    S.jacsw = int16modelsetting("", "JACSW");
    S.disastersw = int16modelsetting("", "DISASTERSW");
    S.reportsw = int16modelsetting("", "ODERPT");
    S.errfac = modelsetting("", "ERRFAC");
    S.usererrfac = S.errfac;
    S.mandsw = int16modelsetting("", "MANDSW");
    if (!(S.errfac > 0)) error("ERRFAC must be positive.");
    int16_t n = neqs;
    jacidx.clear();
    if (S.jacsw == 1 && S.method != 1 && !symbolicjacobian(n)) {
        S.jacsw = 0;
        jacidx.clear();
    }
    if (S.jacsw == 1 && S.method == 1) S.jacsw = 0;
    // the bodies, compiled once the Jacobian functions exist
    dbody.assign(size_t(n) + 1, program{});
    for (int16_t k = 1; k <= n; ++k)
        if (symtab[dysymix[k]].type == FUNCTION) dbody[size_t(k)] = compilebody(bodyof(dysymix[k]));
    jbody.assign(jacidx.size(), program{});
    for (size_t e = 1; e < jacidx.size(); ++e)
        if (jacidx[e] > 1) jbody[e] = compilebody(bodyof(jacidx[e]));
    S.calls = odecalls{f, jac, af, poll};
}

void odecleanup() {
    freeodesys();
    std::vector<int16_t>().swap(jacidx);
    std::vector<program>().swap(dbody);
    std::vector<program>().swap(jbody);
    integ.tv = nullptr;
}

void odeabandon() {
    xxfarfree(integ.yv);
    integ.yv = nullptr;
    odefreework();
    odecleanup();
}

double odedelay(double s, int16_t symbol) {
    const odeintstate &S = integ;
    int16_t k = searchymix(ysymix, symtab[symbol].name);
    int deriv = 0;
    if (k == 0) {
        k = searchymix(dysymix, symtab[symbol].name);
        deriv = 1;
    }
    double v = symtab[symbol].val.rval, now = S.tnow, dir = S.odedir;
    if (k == 0) return v;
    if (S.yvcount == 0) return deriv ? v : S.yinit[k];
    if ((s - now) * dir >= 0) return v;
    if ((s - tinit) * dir <= 0) {
        // the history before the start is constant; a derivative there is
        // taken as the one at the start
        if (!deriv) return S.yinit[k];
        return odehistoryspan(tinit) ? odehistory(tinit, k, 1) : v;
    }
    if (odehistoryspan(s)) return odehistory(s, k, deriv);
    // between the last accepted step and now: the quadratic through the last
    // step's value and derivative and the current value (a straight line for
    // a derivative, and from the start while no step is kept)
    double tl = tinit, yl = deriv ? v : S.yinit[k], dl = 0;
    bool kept = odehistorycount() > 0;
    if (kept) {
        yl = odehistorylast(k, deriv, &tl);
        dl = odehistorylast(k, 1, &tl);
    }
    double h = now - tl, x = s - tl;
    if (h == 0) return v;
    if (deriv || !kept) return yl + (v - yl) * x / h;
    double c = (v - yl - dl * h) / (h * h);
    return yl + dl * x + c * x * x;
}

int32_t odecolumn(int16_t code) {
    if (code > 0) return 2 * neqs + 1 + code;
    if (code == 0) return 0;
    return code % 2 == 0 ? -code : 2 - code;
}

listloan::listloan(int16_t n) : count(nfit), list(fxlist + 1, fxlist + std::max<int16_t>(n, nfit) + 1) {}

listloan::~listloan() {
    nfit = count;
    std::copy(list.begin(), list.end(), fxlist + 1);
}

harray *odepoints(const int16_t *fns, int nf, int16_t points, int32_t *cols) {
    // built-ins alone form no system: MAPPLY(ATAN2, M) stopped with the
    // integrator's "can not integrate built-in function of more than one
    // variable" before any point was evaluated
    if (std::all_of(fns, fns + nf, [](int16_t f) { return f > 0 && symtab[f].type < 0; })) return nullptr;
    listloan loan{int16_t(nf)};
    nfit = int16_t(nf);
    for (int k = 0; k < nf; ++k) fxlist[k + 1] = fns[k];
    deduceodesys();
    harray *result = nullptr;
    if (odesw) {
        int16_t tmp;
        harray *times = getmatrix(points, &tmp);
        if (times->cols != 1) {
            freet(tmp);
            odecleanup();
            shapeerr("POINTS");
        }
        integ.tv = times;
        integ.npts = times->rows;
        prepareode();
        odedriver();
        for (int k = 0; k < nf; ++k) cols[k] = odecolumn(fxvec[k + 1]);
        result = integ.yv;
        integ.yv = nullptr;
        freet(tmp);
    }
    odecleanup();
    return result;
}

}  // namespace tavo
