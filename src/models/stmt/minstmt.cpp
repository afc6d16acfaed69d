// MINIMIZE and MAXIMIZE, NMSIMPLEX and LINPROG: reading their operands and
// settings, evaluating the objectives through the language (symbolic or
// numeric gradients), and storing their results.
#include "models/stmt/minstmt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "console/alerts.h"
#include "core/derivnames.h"
#include "core/hooks.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/call.h"
#include "lang/instream.h"
#include "lang/treeval.h"
#include "models/conset.h"
#include "models/linprog.h"
#include "models/minimize.h"
#include "models/nmsimplex.h"
#include "models/odesys.h"
#include "models/stmt/modelsettings.h"
#include "models/stmt/odeprep.h"

namespace tavo {

namespace {

// A setting read by name: its value, or def when no such variable exists
// (or it has no value).
double settingor(const char *name, double def) {
    int16_t s = symtabfind(name);
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT) || symtab[s].val.rval == UNDEFINED) return def;
    return symtab[s].val.rval;
}
int16_t to16(double v) {
    v = std::trunc(v);
    if (!(v >= -32768)) return v != v ? 0 : -32768;
    return v > 32767 ? 32767 : int16_t(v);
}

// The symbol of formal argument l (1-based) of user function f.
int16_t formalsym(int16_t f, int l) {
    int16_t link = trinodes[-symtab[f].link].left;
    for (int k = 1; k < l; ++k) link = trinodes[-link].left;
    return trinodes[-link].right;
}

// One MINIMIZE run: the objective, its parameter operands and derivatives.
struct minrun {
    int16_t FIDX = 0;            // the objective
    int16_t na = 0;              // its arguments
    int16_t ns = 0;              // parameter operands
    std::vector<int16_t> plist;  // [1..ns] scalar symbol, or -matrix symbol
    std::vector<int16_t> psize;  // [1..ns] elements
    int16_t minsymdsw = 0;       // gradients from derivative functions
    std::vector<int16_t> DFDX;   // [1..ns] derivative functions
    int n = 0;
};
minrun *mr = nullptr;  // the run in progress (innermost when nested); set by mindrv

void copyxtosymtab(const double *x) {
    int at = 1;
    for (int k = 1; k <= mr->ns; ++k) {
        int16_t s = mr->plist[size_t(k)];
        if (s > 0) symtab[s].val.rval = x[at];
        else
            for (int e = 0; e < mr->psize[size_t(k)]; ++e) hslots(matrixof(int16_t(-s)))[e + 1] = x[at + e];
        at += mr->psize[size_t(k)];
    }
}

void copyxfromsymtab(double *x) {
    int at = 1;
    for (int k = 1; k <= mr->ns; ++k) {
        int16_t s = mr->plist[size_t(k)];
        if (s > 0) x[at] = symtab[s].val.rval;
        else
            for (int e = 0; e < mr->psize[size_t(k)]; ++e) x[at + e] = hslots(matrixof(int16_t(-s)))[e + 1];
        at += mr->psize[size_t(k)];
    }
}

// The difference step for a variable of value v.
double getdelta(double v) { return std::fabs(v) < 1 ? 1e-4 : 1e-4 * std::fabs(v); }

// The function fsym (the objective or a derivative of it) called with the
// first na operands as its arguments, at the parameters x.
double callat(int16_t fsym, const double *x) {
    copyxtosymtab(x);
    int16_t savedpol = polindex, savedr = ridx;
    int16_t *savednargs = nargs;
    pushargs(mr->na);
    pushoperand(fsym);
    int16_t p = polindex;
    int at = 1;
    for (int k = 1; k <= mr->na; ++k) {
        int16_t s = mr->plist[size_t(k)];
        if (s > 0) pushoperand(int16_t(-pushresult(x[at])));
        else pushoperand(int16_t(-s));
        at += mr->psize[size_t(k)];
    }
    double v = dofunc(p);
    polindex = savedpol;
    ridx = savedr;
    nargs = savednargs;
    return v;
}

// The objective callback of the engine.
void fcteval(const double *x, double *g, int mode) {
    if (mode < 2) g[0] = callat(mr->FIDX, x);
    if (mode == 1) return;
    if (mr->minsymdsw) {
        for (int l = 1; l <= mr->ns; ++l) g[l] = callat(mr->DFDX[size_t(l)], x);
    } else {
        std::vector<double> xs(x, x + mr->n + 1);
        for (int k = 1; k <= mr->n; ++k) {
            double v = xs[size_t(k)], h = getdelta(v);
            xs[size_t(k)] = v + h;
            double fp = callat(mr->FIDX, xs.data());
            xs[size_t(k)] = v - h;
            double fm = callat(mr->FIDX, xs.data());
            xs[size_t(k)] = v;
            g[k] = (fp - fm) / (2 * h);
        }
    }
    copyxtosymtab(x);
}

void minpoll(int16_t *reptsw) { chkkeyqorr(reptsw, 1023, 512); }
bool minstopped() { return stopsw != 0; }

// Puts back, however MINIMIZE ends, what a run nested in an objective (or a
// FIT around it) relies on: the engine's inputs, the driver's run and the
// model lists and ODE state.
struct minscope {
    mininput savedp = minp;
    minrun *savedrun = mr;
    odestate savedode = odesys;
    explicit minscope(minrun *r) { mr = r; }
    ~minscope() {
        minp = savedp;
        mr = savedrun;
        odesys = savedode;
    }
    minscope(const minscope &) = delete;
    minscope &operator=(const minscope &) = delete;
};

}  // namespace

double mindrv(int16_t pos, int16_t sign) {
    // 1. The objective.
    int16_t f = pos <= polindex ? polstack[pos] : 0;
    int16_t ftype = f > 0 ? symtab[f].type : 0;
    if (f <= 0 || (ftype != FUNCTION && ftype != INITIAL && ftype >= 0)) typeerr("minimize");
    // 2. A constraint set last.
    int16_t top = polstack[polindex];
    int16_t constridx = polindex > pos && top > 0 && symtab[top].type == CONSET ? top : 0;
    // 3. Settings.
    minrun run;
    minscope scope(&run);
    mininput &p = minp;
    mindefaults(p);
    p.mcoef = sign;
    double minstop = settingor("MINSTOP", 0.001);
    p.eps = settingor("EPS", 0.001 * minstop);
    p.tolerance = settingor("TOLERANCE", 0.01 * minstop);
    p.rho = settingor("RHO", minstop);
    p.backtracksw = settingor("BACKTRACKSW", 1);
    p.hessmsw = to16(settingor("HESSMSW", 2));
    p.preconditionsw = settingor("PRECONDITIONSW", 1);
    p.reptsw = to16(settingor("REPTSW", 512));
    run.minsymdsw = to16(settingor("SYMDSW", 1));
    p.newhess = to16(settingor("NEWHESS", -1));
    p.keephess = to16(settingor("KEEPHESS", 0));
    p.gradsw = to16(settingor("GRADSW", 0));
    p.ssize = to16(settingor("SSIZE", 1));
    p.maxsize = to16(settingor("MAXSIZE", 5));
    p.nsize = to16(settingor("NSIZE", 10));
    p.stochsw = to16(settingor("STOCHSW", 0));
    // a noisy objective has no derivatives worth taking
    if (p.stochsw != 0) run.minsymdsw = 0;
    // the engine's tests are absolute: it works on the objective scaled to
    // its size at the start where that lies far from 1
    p.scaleobj = 1;
    rptstate = 0;
    // 4. Parameters.
    run.FIDX = f;
    run.ns = int16_t(polindex - pos - (constridx ? 1 : 0));
    run.plist.assign(size_t(run.ns) + 1, 0);
    run.psize.assign(size_t(run.ns) + 1, 0);
    for (int k = 1; k <= run.ns; ++k) {
        int16_t s = polstack[pos + k];
        int16_t t = s > 0 && !istemp(s) ? symtab[s].type : 0;
        if (t == SCALAR) {
            run.plist[size_t(k)] = s;
            run.psize[size_t(k)] = 1;
        } else if (t == MATRIX) {
            int64_t c = hcount(matrixof(s));
            if (c > 32767) error("minimize: more than 32767 variables");
            run.plist[size_t(k)] = int16_t(-s);
            run.psize[size_t(k)] = int16_t(c);
            run.minsymdsw = 0;
        } else {
            typeerr("minimize");
        }
        run.n += run.psize[size_t(k)];
    }
    if (run.n > 32767) error("minimize: more than 32767 variables");
    // 5. A constraint matrix last (never the only operand).
    consformptr cons;
    if (!constridx && run.ns > 1) {
        int16_t last = run.plist[size_t(run.ns)];
        if (last < 0 && matrixof(int16_t(-last))->cols == run.n - run.psize[size_t(run.ns)] + 2) {
            constridx = -1;
            run.n -= run.psize[size_t(run.ns)];
            --run.ns;
            cons = matrixcons(matrixof(int16_t(-last)));
        }
    }
    // 6, 7. The objective's arguments.
    if (ftype == INITIAL) {
        run.minsymdsw = 0;
        run.na = 1;
    } else if (ftype == FUNCTION) {
        run.na = ufargs(f);
        // An objective that depends on the states of an ODE system has no
        // symbolic gradient. (Inside a run, in a derivative function, the
        // system in use is left alone: its states there are plain values.)
        if (odesw == 0) {
            listloan loan{1};
            nfit = 1;
            fxlist[1] = f;
            deduceodesys();
            if (odesw) run.minsymdsw = 0;
            odecleanup();
        }
    } else {
        const int8_t *desc = reinterpret_cast<const int8_t *>(&symtab[f].val);
        int na = desc[0] < 0 ? 0 : desc[0];
        while (na > 0 && desc[na] < 0) --na;
        run.na = int16_t(na);
    }
    // The arguments are taken from the parameters in order: fewer parameters
    // than arguments would leave arguments with no value.
    if (run.na > run.ns)
        error("minimize: %s takes %hd arguments but only %hd parameters are given", symtab[f].name, run.na, run.ns);
    if (run.n < 1) error("minimize: no variables to minimize over");
    // 8. The variable vector.
    std::vector<double> x(size_t(run.n) + 1, 0.0), ng(size_t(run.n) + 1, 0.0);
    copyxfromsymtab(x.data());
    // 9. A constraint set over the variables.
    if (constridx > 0) {
        std::vector<int16_t> paramlist(size_t(run.n) + 1, 0);
        int at = 1;
        for (int k = 1; k <= run.ns; ++k)
            for (int e = 0; e < run.psize[size_t(k)]; ++e) paramlist[size_t(at++)] = run.plist[size_t(k)];
        cons = reducecons(constridx, paramlist.data(), int16_t(run.n));
    }
    std::vector<double> b;
    std::vector<int16_t> e;
    harrayptr a;
    if (cons && cons->ncs > 0) {
        int m = cons->ncs;
        a = newharray(m, run.n);
        b.assign(size_t(m) + 1, 0.0);
        e.assign(size_t(m) + 1, 0);
        for (int i = 1; i <= m; ++i) {
            for (int j = 1; j <= run.n; ++j) hel(a.get(), i, j) = hel(cons->cm, i, j);
            b[size_t(i)] = cons->cvec[i];
            e[size_t(i)] = cons->crelop[i];
        }
        p.im = int16_t(m);
        p.a = a.get();
        p.b = b.data();
        p.e = e.data();
    }
    // 10. Derivative functions: of the arguments by their formal names, of
    // the other parameters by their own names; made by the symbolic
    // differentiator unless the user defined them. A function that cannot be
    // differentiated abandons the statement.
    if (run.minsymdsw == 1) {
        if (ftype < 0) error("%s is not a user function. its derivative is not computable\n", symtab[f].name);
        run.DFDX.assign(size_t(run.ns) + 1, 0);
        for (int l = 1; l <= run.ns; ++l)
            run.DFDX[size_t(l)] = derivhook(0, f, l <= run.na ? formalsym(f, l) : run.plist[size_t(l)]);
    } else {
        run.minsymdsw = 0;
    }
    // 11. The run.
    p.n = int16_t(run.n);
    p.x = x.data();
    p.ng = ng.data();
    p.poll = minpoll;
    p.stopped = minstopped;
    double result;
    {
        enginekeys keys;
        result = minimize(fcteval);
    }
    copyxtosymtab(x.data());
    if (p.hMAC) storeresult("HESSIAN", p.hMAC, 0);
    return result;
}

double myfunceval(int16_t f, const double *x, int16_t n) {
    int16_t savedpol = polindex, savedr = ridx;
    int16_t *savednargs = nargs;
    pushargs(n);
    pushoperand(f);
    int16_t p = polindex;
    for (int k = 1; k <= n; ++k) pushoperand(int16_t(-pushresult(x[k])));
    double v = dofunc(p);
    polindex = savedpol;
    ridx = savedr;
    nargs = savednargs;
    return v;
}

// --- NMSIMPLEX -----------------------------------------------------------------

namespace {

struct simplexctx {
    int16_t f;
    int16_t n;
};

double simplexvalue(void *ctx, const double *x) {
    auto *c = static_cast<simplexctx *>(ctx);
    return myfunceval(c->f, x, c->n);
}
int simplexkey(void *) { return Readkey(0); }
int16_t simplexreports(void *) { return to16(settingor("REPORTSW", 0)); }

}  // namespace

int16_t nmsimplex(int16_t f, int16_t s) {
    if (f <= 0 || symtab[f].type != FUNCTION) typeerr("NMSIMPLEX");
    double ftol = settingor("TOLSOS", 3e-16);
    int16_t n = ufargs(f);
    if (n < 1) error("NMSIMPLEX: function has no formal arguments.");
    harrayptr p = newharray(n + 1, n);
    if (s <= 0) {
        for (int i = 1; i <= n; ++i) hel(p.get(), i + 1, i) = 1;
    } else {
        if (symtab[s].type != MATRIX) valerr("NMSIMPLEX");
        const harray *m = matrixof(s);
        if (hcount(m) == n) {
            // The unit step along each coordinate, or for a coordinate beyond
            // 2^20 the power of 2 of its size: from (1E8, 1E8) the unit
            // simplex of 1 + 1E-16 ((A-1E8)^2 + 2 (B-2E8)^2) had values
            // within TOLSOS of each other and the search ended after 0
            // evaluations.
            auto step = [](double c) {
                double a = std::fabs(c);
                return a > 0x1p20 && std::isfinite(a) ? std::ldexp(1.0, std::ilogb(a)) : 1.0;
            };
            for (int v = 1; v <= n + 1; ++v)
                for (int j = 1; j <= n; ++j) hel(p.get(), v, j) = hslots(m)[j] + (v == j + 1 ? step(hslots(m)[j]) : 0);
        } else if (m->rows == n + 1 && m->cols == n) {
            for (int64_t k = 1; k <= hcount(m); ++k) hslots(p.get())[k] = hslots(m)[k];
        } else {
            valerr("NMSIMPLEX");
        }
    }
    harrayptr y = newharray(1, n + 1);
    simplexctx ctx{f, n};
    amoebahooks h{&ctx, simplexvalue, simplexkey, simplexreports};
    int32_t count;  // evaluations: MAXITER may exceed 32767
    {
        enginekeys keys;
        count = amoeba(p.get(), y.get(), h, ftol, settingor("MAXITER", 1000));
    }
    ourprint("SIMPLEX: %ld function evaluations\n", long(count));
    return putmatrix(0, 0, y.release());
}

// --- LINPROG ---------------------------------------------------------------------

int16_t linprog(int16_t cost, int16_t cons, int16_t freeflag) {
    bool freevars = freeflag > 0 && getscalar(freeflag) != 0;
    int16_t ctype = cost > 0 ? symtab[cost].type : 0;
    lpproblem lp;
    int n;
    if (ctype == MATRIX) {
        const harray *c = matrixof(cost);
        if (c->cols != 1) shapeerr("LINPROG");
        n = c->rows;
        lp.c.assign(size_t(n) + 1, 0.0);
        for (int j = 1; j <= n; ++j) lp.c[size_t(j)] = hslots(c)[j];
    } else if (ctype == FUNCTION) {
        n = ufargs(cost);
        if (n < 1) error("LINPROG: function has no formal arguments.");
        lp.c.assign(size_t(n) + 1, 0.0);
        std::vector<double> unit(size_t(n) + 1, 0.0);
        for (int j = 1; j <= n; ++j) {
            unit[size_t(j)] = 1;
            lp.c[size_t(j)] = myfunceval(cost, unit.data(), int16_t(n));
            unit[size_t(j)] = 0;
        }
    } else {
        typeerr("LINPROG");
    }
    int16_t ktype = cons > 0 ? symtab[cons].type : 0;
    consformptr f;
    if (ktype == MATRIX) {
        if (matrixof(cons)->cols != n + 2) shapeerr("LINPROG");
        f = matrixcons(matrixof(cons));
    } else if (ktype == CONSET) {
        // the set's variables are matched with the cost function's arguments
        if (ctype != FUNCTION) error("LINPROG: a constraint set needs a cost function whose arguments it names");
        std::vector<int16_t> args(size_t(n) + 1, 0);
        for (int j = 1; j <= n; ++j) args[size_t(j)] = formalsym(cost, j);
        f = reducecons(cons, args.data(), int16_t(n));
    } else {
        typeerr("LINPROG");
    }
    int m = f->ncs;
    for (int i = 1; i <= m; ++i)
        if (f->crelop[i] < -1 || f->crelop[i] > 1) error("bad relational operator");
    int nn = freevars ? 2 * n : n;
    lp.n = nn;
    lp.m = m;
    lp.c.resize(size_t(nn) + 1);
    for (int j = 1; j <= n && freevars; ++j) lp.c[size_t(n + j)] = -lp.c[size_t(j)];
    lp.a.assign(size_t(m) * size_t(nn) + 1, 0.0);
    lp.rel.assign(size_t(m) + 1, 0);
    lp.b.assign(size_t(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            double v = hel(f->cm, i, j);
            lp.a[size_t(i - 1) * size_t(nn) + size_t(j)] = v;
            if (freevars) lp.a[size_t(i - 1) * size_t(nn) + size_t(n + j)] = -v;
        }
        lp.rel[size_t(i)] = f->crelop[i];
        lp.b[size_t(i)] = f->cvec[i];
    }
    lpsolution sol;
    int code = simplex(lp, sol);
    if (code == 1) error("LINPROG: solution unbounded\n");
    if (code == -1) error("LINPROG: no feasible solution\n");
    harrayptr r = newharray(n + 1, 1);
    for (int j = 1; j <= n; ++j) hslots(r.get())[j] = sol.x[size_t(j)] - (freevars ? sol.x[size_t(n + j)] : 0.0);
    hslots(r.get())[n + 1] = sol.value;
    for (int j = 1; j <= n + 1; ++j)
        if (!std::isfinite(hslots(r.get())[j])) error("LINPROG: the solution or its objective overflows");
    return putmatrix(0, 0, r.release());
}

}  // namespace tavo
