// INTEGRATE and ITERATE. INTEGRATE deduces the ODE system behind its
// functions, puts the equations and auxiliaries in the order of the listing
// (a higher-order equation with its lower orders, highest first), names the
// columns in ODESTR and runs the integrator over the output times. ITERATE
// steps difference equations Y(n) = g(n) from their INITIALs.
#include "models/stmt/integrate.h"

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
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/call.h"
#include "lang/treeval.h"
#include "models/odeint.h"
#include "models/odesys.h"
#include "models/stmt/odeprep.h"

namespace tavo {

// Most functions INTEGRATE takes.
constexpr int16_t MAXODES = 200;

namespace {

// Puts the equations and auxiliaries in the order of the listing, from
// copies of the lists (a placed equation has its derivative cleared there).
void reorder() {
    // The lists count from 1 and the copies keep that, with a dummy 0 in front of each new list. A
    // cleared entry in dys marks its equation as placed, so no equation is listed twice.
    int16_t n = neqs;
    std::vector<int16_t> ys(ysymix, ysymix + n + 1), dys(dysymix, dysymix + n + 1), ax(aux, aux + naux + 1);
    std::vector<int16_t> newys{0}, newdys{0}, newax{0};
    auto place = [&](int16_t k) {
        newys.push_back(ys[size_t(k)]);
        newdys.push_back(dys[size_t(k)]);
        dys[size_t(k)] = 0;
    };
    std::vector<char> auxplaced(size_t(naux) + 1, 0);
    for (int16_t i = 1; i <= nfit; ++i) {
        int16_t code = fxvec[i];
        if (code < 0) {
            // A negative code names equation k by its state (-2k) or its derivative (1 - 2k): -4
            // and -3 both give k = 2. A positive code is the index of an auxiliary.
            int16_t k = int16_t((1 - code) / 2);
            if (dys[size_t(k)] == 0) continue;
            int16_t d = dys[size_t(k)];
            if (symtab[d].type == INITIAL || std::strncmp(symtab[d].name, "..", 2) == 0) {
                // up the chain to the equation whose derivative is a function
                while (k > 0 && dys[size_t(k)] > 0 && symtab[dys[size_t(k)]].type == INITIAL)
                    k = searchymix(ys.data(), symtab[dys[size_t(k)]].name);
                if (k == 0 || dys[size_t(k)] == 0) continue;
                // The leading dots of the derivative's name give the order: ..Y.T has two, so the
                // equation for ..Y.T is placed first and then the one whose derivative is its
                // state .Y.T.
                int order = 0;
                for (const char *p = symtab[dys[size_t(k)]].name; *p == '.'; ++p) ++order;
                for (int o = 0; o < order && k > 0 && dys[size_t(k)] != 0; ++o) {
                    const char *state = symtab[ys[size_t(k)]].name;
                    place(k);
                    k = searchymix(dys.data(), state);
                }
            } else {
                place(k);
            }
        } else if (code > 0 && !auxplaced[size_t(code)]) {
            auxplaced[size_t(code)] = 1;
            newax.push_back(ax[size_t(code)]);
        }
    }
    // Equations and auxiliaries that no listed function refers to follow in their old order, so
    // the lists keep their full length. fxvec is not renumbered and still holds the old indices
    // afterwards.
    for (int16_t k = 1; k <= n; ++k)
        if (dys[size_t(k)] != 0) place(k);
    for (int16_t u = 1; u <= naux; ++u)
        if (!auxplaced[size_t(u)]) newax.push_back(ax[size_t(u)]);
    std::copy(newys.begin(), newys.end(), ysymix);
    std::copy(newdys.begin(), newdys.end(), dysymix);
    std::copy(newax.begin(), newax.end(), aux);
}

// ODESTR: the independent variable, then each state and its derivative,
// every name followed by two blanks.
void setodestr() {
    std::string text = symtab[derivwrtidx].name;
    // The text after the last dot of the first derivative's name is the independent variable: .Y.T
    // gives T. Without a dot the name of derivwrtidx stands.
    const char *dot = std::strrchr(symtab[dysymix[1]].name, '.');
    if (dot) text = dot + 1;
    text += "  ";
    for (int16_t k = 1; k <= neqs; ++k) text += fixname(ysymix[k]) + "  " + fixname(dysymix[k]) + "  ";
    symentry &e = symtab[symtabenter("ODESTR")];
    if (e.type != STRING && e.type != UNKNOWN && e.type != SCALAR && e.type != MATRIX && e.type != STRINGMATRIX)
        error("INTEGRATE: ODESTR must be a string variable");
    // An old string or matrix is released before its pointer is overwritten; an UNKNOWN or a
    // SCALAR has none to release.
    if (e.type != UNKNOWN && e.type != SCALAR) freevalue(e);
    e.type = STRING;
    e.val.ptr = newcopystr(text.c_str());
}

}  // namespace

int16_t integrateopf(int16_t n) {
    int16_t p = int16_t(polindex - n);
    if (n - 1 > MAXODES) error("too many odes");
    if (n < 1) error("INTEGRATE: the output times are missing");
    // Restores nfit and fxlist when the function returns, since both are overwritten below for
    // this system.
    listloan loan{int16_t(n - 1)};
    nfit = int16_t(n - 1);
    for (int16_t k = 1; k < n; ++k) {
        int16_t s = polstack[p + k];
        if (s < 1) typeerr("INTEGRATE");
        if (symtab[s].type == UNKNOWN && symtab[s].name[0] == '.') s = deepdiff(s, 0);
        fxlist[k] = s;
    }
    deduceodesys();
    if (odesw != 1) {
        odecleanup();
        error("INTEGRATE: no system of odes found");
    }
    // Must precede setodestr and prepareode: the column names, the compiled bodies and the
    // Jacobian entries all go by equation number.
    reorder();
    setodestr();
    int16_t tmp;
    harray *times = getmatrix(polstack[polindex], &tmp);
    int16_t result;
    if (hcount(times) == 0) {
        // No output times: the integrator is not run, and the result has no rows but its full
        // width, 6 columns for 2 equations and 1 auxiliary.
        result = putmatrix(0, 0, allocharray(0, 2 * neqs + naux + 1));
    } else {
        integ.tv = times;
        integ.npts = int32_t(hcount(times));
        prepareode();
        odedriver();
        result = putmatrix(0, 0, integ.yv);
        // The matrix now belongs to the temporary; clearing the pointer keeps odeabandon from
        // freeing it later.
        integ.yv = nullptr;
    }
    odecleanup();
    freet(tmp);
    return result;
}

int16_t iterateop(int16_t n) {
    int16_t p = int16_t(polindex - n);
    int16_t k = int16_t(n - 1);
    if (k < 1) error("bad functions or missing initials in ITERATE");
    std::vector<int16_t> fns(size_t(k) + 1), inits(size_t(k) + 1);
    for (int16_t i = k; i >= 1; --i) {
        int16_t s = polstack[p + i];
        const char *name = s > 0 ? symtab[s].name : "";
        const char *dot = std::strrchr(name, '.');
        int16_t g = -1;
        // The state's name lies between the first and the last dot: .Y.N gives Y. An operand that
        // is no symbol has an empty name, so g stays -1 and the test below stops first.
        if (name[0] == '.' && dot && dot > name + 1) g = symtabfind(std::string(name + 1, size_t(dot - name - 1)).c_str());
        if (g <= 0 || symtab[g].type != INITIAL || symtab[s].type != FUNCTION)
            error("bad functions or missing initials in ITERATE");
        fns[size_t(i)] = s;
        inits[size_t(i)] = g;
    }
    double steps = std::trunc(svalue(polstack[polindex]));
    // The negated comparison also rejects NaN. A fraction is dropped beforehand, so 3.9 runs as 3
    // steps.
    if (!(steps >= 1)) error("ITERATE: the number of steps must be at least 1");
    if (!(steps <= 2147483647.0)) error("ITERATE: too many steps");
    int32_t N = int32_t(steps);
    harrayptr m = newharray(N, k + 1);
    hel(m.get(), 1, 1) = 1;
    for (int16_t i = 1; i <= k; ++i) {
        int16_t g = inits[size_t(i)];
        double v = treeval(int16_t(-trinodes[-symtab[g].link].right), polindex);
        symtab[g].val.rval = v;
        hel(m.get(), 1, i + 1) = v;
    }
    int16_t savedpol = polindex, savedr = ridx;
    // One result slot holds the step number for all the calls; the operand -r refers to it.
    int16_t r = pushresult(0);
    for (int32_t s = 2; s <= N; ++s) {
        if ((s & 0xFFF) == 0) tavopoll();
        // All states take the previous row before any function is called, so the update is
        // simultaneous: from Y = 1, Z = 2 with .Y.N = Z and .Z.N = Y, the next row is 2, 1.
        for (int16_t i = 1; i <= k; ++i) symtab[inits[size_t(i)]].val.rval = hel(m.get(), s - 1, i + 1);
        for (int16_t i = 1; i <= k; ++i) {
            resultstack[r] = double(s);
            // Each call starts from the same stack levels, so nothing piles up over the steps.
            polindex = savedpol;
            pushoperand(fns[size_t(i)]);
            int16_t at = polindex;
            pushoperand(int16_t(-r));
            ridx = r;
            hel(m.get(), s, i + 1) = dofunc(at);
        }
        hel(m.get(), s, 1) = double(s);
    }
    polindex = savedpol;
    ridx = savedr;
    // The states are left at the last row, not at their starting values.
    for (int16_t i = 1; i <= k; ++i) symtab[inits[size_t(i)]].val.rval = hel(m.get(), N, i + 1);
    return putmatrix(0, 0, m.release());
}

}  // namespace tavo
