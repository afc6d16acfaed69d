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
#include "lang/instream.h"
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

// The Jacobian of the run: per entry (i, j), (i - 1) neqs + j, 0 (a zero
// partial), 1 (a unit partial) or the derivative function's symbol; and the
// bodies to evaluate: of each equation's derivative function (0 for an
// INITIAL of a higher order) and of each Jacobian function.
std::vector<int16_t> jacidx, dbody, jbody;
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
    // The user function f (its body b) at the time.
    double call(int16_t f, int16_t b) {
        polstack[p] = f;
        double v = treeval(b, p);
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
        dy[k] = dbody[size_t(k)] ? fr.call(d, dbody[size_t(k)]) : symtab[d].val.rval;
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
    if (S.jacsw == 1 && S.method != 1 && !symbolicjacobian(n)) S.jacsw = 0;
    if (S.jacsw == 1 && S.method == 1) S.jacsw = 0;
    // the bodies, taken once the Jacobian functions exist
    dbody.assign(size_t(n) + 1, 0);
    for (int16_t k = 1; k <= n; ++k)
        if (symtab[dysymix[k]].type == FUNCTION) dbody[size_t(k)] = bodyof(dysymix[k]);
    jbody.assign(jacidx.size(), 0);
    for (size_t e = 1; e < jacidx.size(); ++e)
        if (jacidx[e] > 1) jbody[e] = bodyof(jacidx[e]);
    S.calls = odecalls{f, jac, af, poll};
}

void odecleanup() {
    freeodesys();
    std::vector<int16_t>().swap(jacidx);
    std::vector<int16_t>().swap(dbody);
    std::vector<int16_t>().swap(jbody);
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

listloan::listloan(int16_t n) : count(nfit), list(fxlist + 1, fxlist + std::max<int16_t>(n, nfit) + 1) {}

listloan::~listloan() {
    nfit = count;
    std::copy(list.begin(), list.end(), fxlist + 1);
}

harray *odepoints(const int16_t *fns, int nf, int16_t points, int32_t *cols) {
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
        for (int k = 0; k < nf; ++k) {
            int16_t code = fxvec[k + 1];
            cols[k] = code > 0 ? 2 * neqs + code + 1 : code < 0 && code % 2 == 0 ? -code : code < 0 ? 2 - code : 0;
        }
        result = integ.yv;
        integ.yv = nullptr;
        freet(tmp);
    }
    odecleanup();
    return result;
}

}  // namespace tavo
