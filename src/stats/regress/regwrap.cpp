// The wrappers of the regressions and the variance, binomial and agreement
// tests: they read the operands and the settings by name, call the workers,
// store SOSQ, COVP and RESID, and hand the result to putans.
#include "stats/regress/regwrap.h"

#include <cmath>

#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

namespace {

// The value of the workspace scalar name, or def when there is none.
double setting(const char *name, double def) {
    int16_t s = symtabfind(name);
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT) || symtab[s].val.rval == UNDEFINED)
        return def;
    return symtab[s].val.rval;
}

int16_t setting16(const char *name, double def) {
    double v = std::trunc(setting(name, def));
    if (!(v >= -32768)) return v != v ? 0 : -32768;
    return v > 32767 ? 32767 : int16_t(v);
}

mlsettings regsettings() {
    mlsettings s;
    s.maxit = setting16("MAXITER", 1000);
    s.hessmsw = setting16("HESSMSW", 2);
    s.reptsw = setting16("REPORTSW", 0);
    s.newhess = setting16("NEWHESS", -1);
    return s;
}

// Stores SOSQ and COVP of a fit (the sign of sosq as the worker gives it)
// and returns its table.
int16_t fitanswer(regfit f) {
    harrayptr t(f.table);
    storeresult("COVP", f.covp, 0);
    storeresult("SOSQ", nullptr, f.sosq);
    return putans(0, 0, t.release(), MATRIX, 0);
}

int16_t answer(harray *h) { return putans(0, 0, h, MATRIX, 0); }

}  // namespace

int16_t glogreg(int16_t X, int16_t v, int16_t M, int16_t S) {
    return fitanswer(_glogreg(mvalue(X), svalue(v), mvalue(M), S ? mvalue(S) : nullptr, regsettings()));
}

int16_t poisreg(int16_t X, int16_t M, int16_t S) {
    return fitanswer(_poisreg(mvalue(X), mvalue(M), S ? mvalue(S) : nullptr, regsettings()));
}

int16_t corlreg(int16_t X, int16_t c, int16_t S) {
    return fitanswer(_corlreg(mvalue(X), S ? mvalue(S) : nullptr, svalue(c), regsettings()));
}

int16_t logreg(int16_t X, int16_t M, int16_t tol) {
    return fitanswer(_logreg(mvalue(X), M ? mvalue(M) : nullptr, testscalar(tol, 1e-6)));
}

int16_t linreg(int16_t y, int16_t X, int16_t M) {
    linfit f = _linreg(mvalue(y), mvalue(X), mvalue(M), setting("RESIDSW", 0) > 0);
    harrayptr t(f.table);
    if (f.resid) storeresult("RESID", f.resid, 0);
    storeresult("COVP", f.covp, 0);
    return putans(0, 0, t.release(), MATRIX, 0);
}

int16_t anova1t(int16_t d, int16_t marker) {
    return answer(_anova1t(mvalue(d), testmarker(marker), statpsw()));
}

int16_t anova1(int16_t d, int16_t marker) {
    return answer(_anova1(mvalue(d), testmarker(marker), statpsw()));
}

int16_t anova1b(int16_t d) { return answer(_anova1b(mvalue(d), statpsw())); }

int16_t binomt(int16_t d, int16_t p) { return answer(_binomt(testscalar(p, 0.5), mvalue(d), statpsw())); }

int16_t levenet(int16_t M, int16_t marker) {
    return answer(_levenet(testmarker(marker), mvalue(M), statpsw()));
}

// A W of 0 stands for an absent one, so that the exponent e can be given
// alone: KAPPA(T, 0, e). (As a weight, 0 for neighbouring categories would
// give the identity, which is what an absent W gives too.)
int16_t kappas(int16_t T, int16_t W, int16_t e) {
    const harray *t = mvalue(T);
    if (zeroscalar(W)) W = 0;
    if (W == 0)
        return answer(e ? _kappa(t, kappaweight::power, nullptr, 0, getscalar(e))
                        : _kappa(t, kappaweight::identity, nullptr, 0, 0));
    if (W < 0 || scalarck(W)) return answer(_kappa(t, kappaweight::scalar, nullptr, getscalar(W), 0));
    if (symtab[W].type == MATRIX) return answer(_kappa(t, kappaweight::matrix, matrixof(W), 0, 0));
    typeerr("KAPPA");
}

}  // namespace tavo
