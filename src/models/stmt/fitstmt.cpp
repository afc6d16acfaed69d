// The FIT statement and its clauses, the CONSTRAINTS statement, and the
// driver between them and the fitting engine: data and parameter layout,
// model, weight and derivative evaluation through the language, results.
#include "models/stmt/fitstmt.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/derivnames.h"
#include "core/fptrap.h"
#include "core/hooks.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/call.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/process.h"
#include "lang/tokenizer.h"
#include "lang/treeval.h"
#include "models/conset.h"
#include "models/marqlev.h"
#include "models/odeint.h"
#include "models/odesys.h"
#include "models/stmt/modelsettings.h"
#include "models/stmt/odeprep.h"
#include "symdiff/simplify.h"

namespace tavo {

fitclausevalues fitclauses;  // set by the clauses of FIT, read by fitop, reset by resetfitclauses

void resetfitclauses() {
    fitclauses.npairs = 0;
    fitclauses.constridx = 0;
}

// --- clauses -----------------------------------------------------------------

void toop() {
    fitclausevalues &c = fitclauses;
    if (c.npairs >= MAXFITS) error("FIT: too many simultaneous fitting functions");
    int16_t m = pop();
    // a name that is not defined is named as such: "FIT (A,B), F TO M, F must
    // be a function" for a misspelt model read as a fault of the statement
    if (m > 0 && !istemp(m) && symtab[m].type == UNKNOWN)
        error("FIT: %s is not defined: in F TO M, M is the data matrix", symtab[m].name);
    if (m <= 0 || symtab[m].type != MATRIX) error("FIT: fit data must be a matrix");
    int16_t i = ++c.npairs;
    c.data[i] = m;
    int16_t f = pop();
    if (f > 0 && !istemp(f) && symtab[f].type == UNKNOWN)
        error("FIT: %s is not defined: in F TO M, F must be a function or differential equation", symtab[f].name);
    if (f <= 0 || (symtab[f].type != FUNCTION && symtab[f].type != INITIAL))
        error("FIT: FIT (A,B), F TO M, F must be a function or differential equation");
    int16_t nf = ufargs(f);
    int32_t cols = static_cast<const harray *>(symtab[m].val.ptr)->cols;
    if (nf != cols - 1) error("#function args = %hd must be (#matrix cols = %ld)-1 in FIT", nf, long(cols));
    c.fn[i] = f;
    c.weight[i] = 0;
}

void weightop() {
    int16_t w = pop();
    int16_t t = w > 0 ? symtab[w].type : 0;
    if (t == MATRIX) {
        if (static_cast<const harray *>(symtab[w].val.ptr)->cols != 1) shapeerr("WEIGHT clause");
    } else if (t != FUNCTION) {
        error("WEIGHT: must be matrix or function");
    }
    // A weight needs a pair to weigh: before any TO clause it would be lost.
    if (fitclauses.npairs < 1) error("WEIGHT: must follow F TO M in FIT");
    fitclauses.weight[fitclauses.npairs] = w;
}

void constraintsclause() {
    int16_t s = polindex >= 0 ? polstack[polindex] : 0;
    if (s <= 0 || (symtab[s].type != CONSET && symtab[s].type != MATRIX))
        error("name: %s in CONSTRAINTS is not a CONSET", s > 0 ? symtab[s].name : "");
    fitclauses.constridx = pop();
}

// The tokens of the statement, for the constraint-list reader: a number's
// temporary constant is released once its value is read.
static constoken statementtoken(void *) {
    int16_t code, idx;
    gettoken(&code, &idx);
    constoken t{code, 0, 0};
    if (code == TNAME) t.sym = idx;
    else if (code == TNUMBER) {
        t.value = symtab[idx].val.rval;
        freet(idx);
    } else if (code == TSTRING) {
        freet(idx);
    }
    return t;
}

void constraintsop() {
    if (polindex < 0) error("CONSTRAINTS: a name must follow CONSTRAINTS");
    int16_t name = polstack[0];
    consetptr c(readconslist(statementtoken, nullptr));
    constoken after = statementtoken(nullptr);
    if (after.code != TEND) error("invalid character in CONSTRAINT statement");
    defineconset(name, c.release());
    polindex = -1;
    // The list was read here, up to the end of the statement.
    toknum = TEND;
    tokenval = coltokval[TEND];
}

// --- the driver --------------------------------------------------------------

namespace {

// The clauses of the statement: the pairs, their weights, the constraints.
const fitclausevalues &fc = fitclauses;

// One FIT: the parameter operands, the pairs and the engine state; the
// context of the engine's hooks.
struct fitrun {
    std::vector<int16_t> ops;         // [1..onparm] scalar symbol, or -matrix symbol
    std::vector<int32_t> cmxlist;     // [1..onparm] first element of each operand
    std::vector<std::string> labels;  // [1..n]
    std::vector<int32_t> offset;      // [1..npairs] points before pair i (the functions evaluated directly)
    // ODE mode: the functions that depend on the states of an ODE system are
    // integrated together; their points come first, merged by time
    bool odemode = false;
    std::vector<char> dependent;      // [1..npairs] pair i is integrated
    std::vector<int16_t> tsource;     // [1..npts] the pair of each merged point
    std::vector<int32_t> column;      // [1..npairs] its column in the solution matrix
    harrayptr times;                  // [1..npts] the merged times
    std::vector<std::vector<int16_t>> dfdparm;  // [i][j] derivative functions
    std::vector<char> unused;         // [1..n] the element's parameter occurs in no model (warned of before the fit)
    fitstate st;
};

double setting(const char *name) { return modelsetting("FIT: ", name); }
int16_t int16setting(const char *name) { return int16modelsetting("FIT: ", name); }

void copyparamtosymtab(const fitrun &r, const double *param) {
    for (size_t o = 1; o < r.ops.size(); ++o) {
        int16_t s = r.ops[o];
        int32_t at = r.cmxlist[o];
        if (s > 0) {
            symtab[s].val.rval = param[at];
        } else {
            harray *m = matrixof(int16_t(-s));
            for (int64_t k = 1; k <= hcount(m); ++k) hslots(m)[k] = param[at + k - 1];
        }
    }
}

void copyparamfromsymtab(const fitrun &r, std::vector<double> &param) {
    for (size_t o = 1; o < r.ops.size(); ++o) {
        int16_t s = r.ops[o];
        int32_t at = r.cmxlist[o];
        if (s > 0) {
            param[size_t(at)] = symtab[s].val.rval;
        } else {
            const harray *m = matrixof(int16_t(-s));
            for (int64_t k = 1; k <= hcount(m); ++k) param[size_t(at + k - 1)] = hslots(m)[k];
        }
    }
}

// The values of user function f at the rows of m, whose first columns are
// its arguments, into out[1..rows]: the arguments stand on the result stack
// and the body is evaluated once per row.
void evalrows(int16_t f, const harray *m, double *out) {
    int16_t savedpol = polindex, savedr = ridx;
    int32_t c = m->cols - 1;
    int16_t base = ridx;
    if (base + c >= STACKSIZE) error("expression too complicated: more than %d values pending", STACKSIZE - 1);
    pushoperand(f);
    int16_t p = polindex;
    for (int32_t j = 1; j <= c; ++j) pushoperand(int16_t(-(base + j)));
    int16_t body = int16_t(-trinodes[-symtab[f].link].right);
    for (int32_t i = 1; i <= m->rows; ++i) {
        for (int32_t j = 1; j <= c; ++j) resultstack[base + j] = hel(m, i, j);
        ridx = int16_t(base + c);
        out[i] = treeval(body, p);
    }
    ridx = savedr;
    polindex = savedpol;
}

// The repairs to MAXPOS in size so far in the statement: overflows and
// divisions by zero of the arithmetic, overflows and singularities of the
// guarded functions.
uint64_t maxposrepairs() { return uint64_t(overflct) + zerodct + matherrmaxpos; }

void modelvalues(void *ctx, const double *param, double *out) {
    auto *r = static_cast<fitrun *>(ctx);
    const uint64_t repairs = maxposrepairs();
    copyparamtosymtab(*r, param);
    if (r->odemode) {
        integ.tv = r->times.get();
        odedriver();
        for (int32_t k = 1; k < int32_t(r->tsource.size()); ++k)
            out[k] = hel(integ.yv, k, r->column[size_t(r->tsource[size_t(k)])]);
    }
    for (int16_t i = 1; i <= fc.npairs; ++i)
        if (!r->odemode || !r->dependent[size_t(i)]) evalrows(fc.fn[i], matrixof(fc.data[i]), out + r->offset[size_t(i)]);
    r->st.trialoverflow = maxposrepairs() != repairs;
}

void modelpartials(void *ctx, const double *param, double *dfidpj) {
    auto *r = static_cast<fitrun *>(ctx);
    copyparamtosymtab(*r, param);
    int n = r->st.nparm;
    std::vector<double> col;
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        const harray *m = matrixof(fc.data[i]);
        col.assign(size_t(m->rows) + 1, 0.0);
        for (int j = 1; j <= n; ++j) {
            evalrows(r->dfdparm[size_t(i)][size_t(j)], m, col.data());
            for (int32_t k = 1; k <= m->rows; ++k) dfidpj[size_t(r->offset[size_t(i)] + k - 1) * size_t(n) + size_t(j)] = col[size_t(k)];
        }
    }
}

// The weight W(M, k) of a point of pair i: W the pair's weight function, M
// its data matrix, k the point's number among the pair's points.
double weightat(int16_t i, int32_t k) {
    int16_t savedpol = polindex, savedr = ridx;
    pushoperand(fc.weight[i]);
    int16_t p = polindex;
    pushoperand(fc.data[i]);
    pushoperand(int16_t(-pushresult(double(k))));
    double v = dofunc(p);
    ridx = savedr;
    polindex = savedpol;
    return v;
}

// Weight functions W(M, k) of the k-th row of their pair's data matrix M (of
// the k-th point of the pair in time order for an integrated pair).
void modelweights(void *ctx, const double *param, double *weight, int) {
    auto *r = static_cast<fitrun *>(ctx);
    copyparamtosymtab(*r, param);
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        int16_t w = fc.weight[i];
        if (w <= 0 || symtab[w].type != FUNCTION) continue;
        if (r->odemode && r->dependent[size_t(i)]) {
            int32_t k = 0;
            for (int32_t at = 1; at < int32_t(r->tsource.size()); ++at)
                if (r->tsource[size_t(at)] == i) weight[at] = weightat(i, ++k);
            continue;
        }
        const harray *m = matrixof(fc.data[i]);
        for (int32_t k = 1; k <= m->rows; ++k) weight[r->offset[size_t(i)] + k] = weightat(i, k);
    }
}

void pollkeys(void *, int16_t *reportsw) { chkkeyqorr(reportsw, 15, 8); }
bool keystopped(void *) { return stopsw != 0; }

// On an error or abandonment inside the fit, puts the best parameters found
// so far into the workspace on the way out.
struct keepbest {
    const fitrun &r;
    int pending = std::uncaught_exceptions();
    bool armed = true;
    ~keepbest() {
        if (armed && std::uncaught_exceptions() > pending && r.st.parambest.size() == r.st.param.size())
            copyparamtosymtab(r, r.st.parambest.data());
    }
};

// The parameter operands of the statement, from the bottom of the stack.
void takeparameters(fitrun &r) {
    r.ops.assign(1, 0);
    for (int16_t k = 0; k <= polindex; ++k) {
        int16_t s = polstack[k];
        int16_t t = s > 0 ? symtab[s].type : 0;
        if (t == SCALAR && !istemp(s)) r.ops.push_back(s);
        else if (t == MATRIX) r.ops.push_back(int16_t(-s));
        else if (s > 0 && !istemp(s) && (t == UNKNOWN || t == EMPTY))
            error("FIT: the parameter %s has no value; give it a start value (%s = 1)", symtab[s].name, symtab[s].name);
        else typeerr("fitop");
    }
    r.cmxlist.assign(r.ops.size(), 0);
    r.labels.assign(1, "");
    int32_t n = 0;
    for (size_t o = 1; o < r.ops.size(); ++o) {
        r.cmxlist[o] = n + 1;
        int16_t s = r.ops[o];
        if (s > 0) {
            ++n;
            r.labels.push_back(symtab[s].name);
        } else {
            const harray *m = matrixof(int16_t(-s));
            for (int64_t k = 1; k <= hcount(m); ++k) r.labels.push_back(std::string(symtab[-s].name) + "[" + std::to_string(k) + "]");
            n += int32_t(hcount(m));
        }
        if (n > 32767) error("FIT: more than 32767 parameters");
    }
    r.st.nparm = int16_t(n);
}

// The constraints of the statement over the parameter elements.
void takeconstraints(fitrun &r) {
    fitstate &st = r.st;
    int n = st.nparm;
    st.ncs = 0;
    int16_t constridx = fc.constridx;
    if (constridx <= 0) return;
    consformptr f;
    bool perelement;
    if (symtab[constridx].type == CONSET) {
        f = reducecons(constridx, r.ops.data(), int16_t(r.ops.size() - 1));
        perelement = false;
    } else {
        const harray *m = matrixof(constridx);
        if (m->cols != n + 2) typeerr("fitop");
        f = matrixcons(m);
        perelement = true;
    }
    int m = f->ncs;
    st.ncs = int16_t(m);
    st.ca.assign(size_t(m) * size_t(n) + 1, 0.0);
    st.cvec.assign(size_t(m) + 1, 0.0);
    st.crelop.assign(size_t(m) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        st.cvec[size_t(i)] = f->cvec[i];
        st.crelop[size_t(i)] = f->crelop[i];
        for (int p = 1; p <= n; ++p) {
            double a;
            if (perelement) {
                a = hel(f->cm, i, p);
            } else {
                // the operand that element p belongs to; matrix operands have
                // no column of their own in a constraint set
                size_t o = 1;
                while (o + 1 < r.cmxlist.size() && r.cmxlist[o + 1] <= p) ++o;
                a = r.ops[o] > 0 ? hel(f->cm, i, int64_t(o)) : 0.0;
            }
            st.ca[size_t((i - 1) * n + p)] = a;
        }
    }
    // A row whose coefficients lie beyond 2^200, or all below 2^-200, is
    // divided with its right side by the power of 2 of its largest
    // coefficient (the same constraint): the cross products of
    // the constrained step overflowed for { 1E200*PP + 1E200*QQ <= 1E200 }
    // (NOT CONVERGED, the constraint broken) and fell below the pivot floor
    // for { 1E-170*PP + ... } (the constraint ignored); its multiplier is
    // scaled back in the report (tests/e2e/fit/constraintscale.do).
    st.cscale.assign(size_t(m) + 1, 0);
    for (int i = 1; i <= m; ++i) st.cscale[size_t(i)] = scaleconsrow(&st.ca[size_t((i - 1) * n)], n, st.cvec[size_t(i)]);
}

// Lays out the points of the pairs: observations and outer weights. In ODE
// mode the points of the integrated pairs come first, merged in time order
// (points of equal time keep the order of their pairs and rows), and they
// become the integrator's output times.
void layoutdata(fitrun &r) {
    fitstate &st = r.st;
    r.offset.assign(size_t(fc.npairs) + 1, 0);
    struct point {
        double t;
        int16_t pair;
        int32_t row;
    };
    std::vector<point> merged;
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        const harray *m = matrixof(fc.data[i]);
        int16_t w = fc.weight[i];
        if (w > 0 && symtab[w].type == MATRIX && matrixof(w)->rows != m->rows) error("FIT: bad weight matrix size");
        if (!r.odemode || !r.dependent[size_t(i)]) continue;
        if (m->cols != 2) error("FIT: %s is fitted to (time, value) rows of 2 columns", symtab[fc.fn[i]].name);
        for (int32_t k = 1; k <= m->rows; ++k) merged.push_back({hel(m, k, 1), i, k});
        if (merged.size() > 100000000) error("FIT: too many data points");
    }
    std::stable_sort(merged.begin(), merged.end(), [](const point &a, const point &b) { return a.t < b.t; });
    int64_t total = int64_t(merged.size());
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        if (r.odemode && r.dependent[size_t(i)]) continue;
        r.offset[size_t(i)] = int32_t(total);
        total += matrixof(fc.data[i])->rows;
        if (total > 100000000) error("FIT: too many data points");
    }
    st.fitpts = int32_t(total);
    st.y.assign(size_t(total) + 1, 0.0);
    st.weight.assign(size_t(total) + 1, 1.0);
    if (r.odemode) {
        r.times = newharray(int64_t(merged.size()), 1);
        r.tsource.assign(merged.size() + 1, 0);
        for (size_t k = 1; k <= merged.size(); ++k) {
            const point &pt = merged[k - 1];
            hslots(r.times.get())[k] = pt.t;
            r.tsource[k] = pt.pair;
            st.y[k] = hel(matrixof(fc.data[pt.pair]), pt.row, 2);
            int16_t w = fc.weight[pt.pair];
            if (w > 0 && symtab[w].type == MATRIX) st.weight[k] = hslots(matrixof(w))[pt.row];
        }
    }
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        if (r.odemode && r.dependent[size_t(i)]) continue;
        const harray *m = matrixof(fc.data[i]);
        int16_t w = fc.weight[i];
        for (int32_t k = 1; k <= m->rows; ++k) {
            size_t at = size_t(r.offset[size_t(i)] + k);
            st.y[at] = hel(m, k, m->cols);
            if (w > 0 && symtab[w].type == MATRIX) st.weight[at] = hslots(matrixof(w))[k];
        }
    }
    if (total == 0) error("FIT: no data rows to fit");
}

// The models' names, joined by ", ", for the messages that name them.
std::string modelnames() {
    std::string models;
    for (int16_t i = 1; i <= fc.npairs; ++i) models += std::string(i > 1 ? ", " : "") + symtab[fc.fn[i]].name;
    return models;
}

// Warns of a parameter that no model function (nor a weight function) uses,
// directly or through the functions it calls: the data cannot tell its value,
// and the fit of LGS without SCALE reported CONVERGED with a standard error
// of 1.797693135e+308 and no word of why (tests/e2e/parser/mistakes.do).
// Calls of states and of names not yet defined count as uses.
void warnunused(fitrun &r) {
    r.unused.assign(size_t(r.st.nparm) + 1, 0);
    const std::string models = modelnames();
    for (size_t o = 1; o < r.ops.size(); ++o) {
        const int16_t p = int16_t(std::abs(r.ops[o]));
        bool used = false;
        for (int16_t i = 1; i <= fc.npairs && !used; ++i) {
            used = ispresent(p, symtab[fc.fn[i]].link) != 0;
            const int16_t w = fc.weight[i];
            if (!used && w > 0 && symtab[w].type == FUNCTION) used = ispresent(p, symtab[w].link) != 0;
        }
        if (used) continue;
        warning("FIT: %s does not occur in the model %s%s: the data cannot tell its value (use it in the "
                "model, or leave it out of the list)",
                symtab[p].name, fc.npairs > 1 ? "s " : "", models.c_str());
        const int64_t count = r.ops[o] > 0 ? 1 : hcount(matrixof(p));
        for (int64_t k = 0; k < count; ++k) r.unused[size_t(r.cmxlist[o] + k)] = 1;
    }
}

// After the report of a fit that says CONVERGED (its best sum stopped
// falling), names what makes the best point no fit: a parameter that ran
// off beyond RUNOFFSIZE, a parameter with the error MAXPOS, a model that
// overflowed there. BoxBOD from (1, 1) reported CONVERGED with B2 =
// 1.931885355e+36 and its error 1.797693135e+308 and said no more
// (tests/e2e/fit/runoff.do); MGH17 from its first start CONVERGED at 13.57
// (5.46E-5 certified) with every error MAXPOS and the model's exponentials
// repaired to MAXPOS (tests/e2e/nist/table.do, MGH17.do). A parameter that
// occurs in no model was named before the fit (warnunused) and is not named
// again (tests/e2e/parser/mistakes.do).
void warndoubts(const fitrun &r) {
    const fitstate &st = r.st;
    if (st.convsw != 1) return;
    const fitdoubts d = doubts(st);
    if (!d.any()) return;
    std::vector<std::string> undetermined;
    for (int j = 1; j <= st.nparm; ++j) {
        if (d.runoff[size_t(j)])
            warning("FIT: %s ran off to %le%s: the sum of squares stopped falling, but at no minimum (try another start)",
                    st.labels[size_t(j)], st.param[size_t(j)],
                    d.undetermined[size_t(j)] ? " and is not determined (its error is MAXPOS)" : "");
        else if (d.undetermined[size_t(j)] && !(size_t(j) < r.unused.size() && r.unused[size_t(j)]))
            undetermined.push_back(st.labels[size_t(j)]);
    }
    if (!undetermined.empty()) {
        std::string names;
        for (size_t k = 0; k < undetermined.size(); ++k)
            names += (k == 0 ? "" : k + 1 == undetermined.size() ? " and " : ", ") + undetermined[k];
        if (undetermined.size() == 1)
            warning("FIT: %s is not determined (its error is MAXPOS): the data do not fix its value at the best point",
                    names.c_str());
        else
            warning("FIT: %s are not determined (their errors are MAXPOS): the data do not fix their values at the best "
                    "point",
                    names.c_str());
    }
    if (d.overflowed) {
        warning("FIT: the model%s %s overflowed at the best point (values beyond the doubles were taken as MAXPOS): "
                "the fit there is not to be trusted",
                fc.npairs > 1 ? "s" : "", modelnames().c_str());
    }
}

// Decides whether the pairs' functions form an ODE system; in ODE mode marks
// the pairs that are integrated and the column of each in the solution.
void deduceodemode(fitrun &r) {
    deduceodesys();
    r.odemode = odesw != 0;
    if (!r.odemode) {
        freeodesys();
        return;
    }
    r.dependent.assign(size_t(fc.npairs) + 1, 0);
    r.column.assign(size_t(fc.npairs) + 1, 0);
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        int16_t code = fxvec[i];
        r.dependent[size_t(i)] = code <= nodeaux;
        r.column[size_t(i)] = odecolumn(code);
    }
}

}  // namespace

void fitop() {
    if (polindex < 0) error("fit dialog not working yet");
    fitrun r;
    fitstate &st = r.st;
    takeparameters(r);
    std::vector<int16_t> temps(polstack, polstack + polindex + 1);
    polindex = -1;
    if (fc.npairs < 1) error("FIT: no F TO M pair to fit");
    takeconstraints(r);
    {
        // the iteration limit in 32 bits: MAXITER = 40000 was taken as 32767
        const double mi = std::trunc(modelsetting("FIT: ", "MAXITER"));
        st.maxiter = !(mi >= 0) ? 0 : mi > 2147483647.0 ? INT32_MAX : int32_t(mi);
    }
    st.lsqreportsw = int16setting("LSQRPT");
    st.fitnorm = setting("FITNORM");
    st.tolsos = setting("TOLSOS");
    st.dgradsw = int16setting("DGRADSW");
    int16_t symdsw = int16setting("SYMDSW");
    bool linearsw = setting("LINEARSW") != 0;
    if (!(st.fitnorm > 0)) error("FIT: FITNORM must be positive");

    // the ODE deduction reads the functions from the ODE code's list
    listloan loan{fc.npairs};
    nfit = fc.npairs;
    std::copy(fc.fn + 1, fc.fn + fc.npairs + 1, fxlist + 1);
    deduceodemode(r);
    layoutdata(r);
    if (r.odemode) {
        integ.tv = r.times.get();
        integ.npts = int32_t(r.tsource.size() - 1);
        prepareode();
    }
    int n = st.nparm;
    if (std::max(n, int(st.ncs)) > 100) warning("There are an excessive number of parameters plus constraints!");
    if (!r.odemode) warnunused(r);
    // Symbolic partials: one derivative function per pair and parameter;
    // without any of them, or with a matrix parameter, numeric ones.
    bool matparm = false;
    for (size_t o = 1; o < r.ops.size(); ++o) matparm = matparm || r.ops[o] < 0;
    bool symbolic = symdsw != 0 && !matparm && !r.odemode;
    if (symbolic) {
        // made by the symbolic differentiator unless the user defined them;
        // a function that cannot be differentiated abandons the statement
        r.dfdparm.assign(size_t(fc.npairs) + 1, std::vector<int16_t>(size_t(n) + 1, 0));
        for (int16_t i = 1; i <= fc.npairs; ++i)
            for (int j = 1; j <= n; ++j) r.dfdparm[size_t(i)][size_t(j)] = derivhook(0, fc.fn[i], r.ops[size_t(j)]);
    }
    st.labels.assign(1, "");
    for (size_t j = 1; j < r.labels.size(); ++j) st.labels.push_back(r.labels[j].c_str());
    st.param.assign(size_t(n) + 1, 0.0);
    copyparamfromsymtab(r, st.param);
    bool anyweightfn = false;
    for (int16_t i = 1; i <= fc.npairs; ++i) anyweightfn = anyweightfn || (fc.weight[i] > 0 && symtab[fc.weight[i]].type == FUNCTION);
    st.hooks = fithooks{&r, modelvalues, symbolic ? modelpartials : nullptr, anyweightfn ? modelweights : nullptr,
                        pollkeys, keystopped};
    rptstate = 0;
    {
        keepbest guard{r};
        enginekeys keys;
        marqlev(st);
    }
    copyparamtosymtab(r, st.param.data());
    if (r.odemode) {
        xxfarfree(integ.yv);
        integ.yv = nullptr;
        odecleanup();
    }
    // a sum that overflowed at every point tried says nothing of the fit
    if (!(st.bestsosq < MAXPOSV)) error("FIT: the weighted sum of squares overflows; rescale the data");
    // nor does one that vanished below the normal doubles for data whose
    // squares lose their digits: a line through data near 1E-170 reported
    // CONVERGED with parameters -7.8E-163 and 9.3E-164 for 2.18E-170 and
    // 4.90E-171, and an RSQUARED of -1.3E11 (tests/e2e/fit/sosqunderflow.do)
    double ymax = 0;
    for (int32_t i = 1; i <= st.fitpts; ++i) ymax = std::fmax(ymax, std::fabs(st.y[size_t(i)]));
    if (st.bestsosq < DBL_MIN && ymax > 0 && ymax * ymax < DBL_MIN / DBL_EPSILON)
        error("FIT: the weighted sum of squares underflows; rescale the data");

    // Results: RESID on request, the final report, then the others.
    double residsw = setting("RESIDSW");
    if (residsw > 0) {
        harrayptr res = newharray(st.fitpts, 1);
        for (int32_t i = 1; i <= st.fitpts; ++i) {
            double v = st.y[size_t(i)] - st.yhatbest[size_t(i)];
            if (residsw > 1) v *= std::sqrt(st.insideweight[size_t(i)]);
            hslots(res.get())[i] = v;
        }
        storeresult("RESID", res.release(), 0);
    }
    if (st.lsqreportsw & 8) fitreport(st, linearsw);
    warndoubts(r);
    harrayptr covp = newharray(n, n), stdest = newharray(n, 1), depvals = newharray(n, 1);
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k) hel(covp.get(), j, k) = st.cov[size_t((j - 1) * n + k)];
        hslots(stdest.get())[j] = st.stddevests[size_t(j)];
        hslots(depvals.get())[j] = st.depvals[size_t(j)];
    }
    storeresult("COVP", covp.release(), 0);
    storeresult("STDEST", stdest.release(), 0);
    storeresult("DEPVALS", depvals.release(), 0);
    storeresult("SOSQ", nullptr, st.bestsosq);
    storeresult("RSQUARED", nullptr, st.r2);
    for (int16_t i = 1; i <= fc.npairs; ++i) {
        freet(fc.data[i]);
        if (fc.weight[i] > 0) freet(fc.weight[i]);
    }
    for (int16_t s : temps) freet(s);
}

// CONSTRAINTS: the statement when it stands first, else the clause of FIT.
static void constraintscase() {
    if (opindex == 0) constraintsop();
    else constraintsclause();
}

static constexpr stmtrow fitrows[] = {
    {PFIT, "FIT", fitop},
    {PWEIGHT, "WEIGHT", weightop},
    {PCONSTRAINTS, "CONSTRAINTS", constraintscase},
};
const std::span<const stmtrow> fitstatements = fitrows;

}  // namespace tavo
