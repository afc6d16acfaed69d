// Deduction of ODE systems: the functions listed to INTEGRATE, FIT, ON and
// POINTS are traced through every definition they reach; each INITIAL met is
// paired with its derivative function (".Y.T", "..Y.T.T" for higher orders)
// into an equation, and the listed functions that are neither states nor
// derivatives become auxiliary functions, those that depend on the states
// first.
#include "models/odesys.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/derivnames.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/tokens.h"

namespace tavo {

namespace {

// The working lists of one deduction; the system's description is written
// to the workspace's record only when the deduction has succeeded, so that
// an error leaves nothing half-made.
struct deduction {
    std::vector<int16_t> ysym;                   // INITIALs already treated
    std::vector<int16_t> usednodes;              // definitions traced (their head nodes)
    std::vector<int> usedtest;                   // their results; -1 while the trace runs
    std::vector<int16_t> offered;                // dotted UNKNOWN names offered to deepdiff
    std::vector<int16_t> callees;                // symbols called at a point in the traced bodies
    bool formalcall = false;                     // a formal argument is called at a point
    std::vector<int16_t> ys{0}, dys{0}, ax{0};   // 1-based: states, derivatives, auxiliaries
    std::vector<int16_t> codes;                  // [1..nfit] the code of each listed position
    int16_t nodeaux = 0;
    int16_t derivwrt = 0;
    double tinit = 0;
    int16_t neqs() const { return int16_t(ys.size() - 1); }
};

int traceoperand(deduction &d, int16_t x);

// The node a reference names; a reference that is no node means the
// definitions are not what the deduction can read.
const trinode &triaddr(int16_t ref) {
    if (ref >= 0 || -int32_t(ref) >= trinodesizep1) error("ode system cannot be deduced");
    return trinodes[-ref];
}

// The parts of a name: the text after its last dot (all of it without one), and the name without its
// leading dot and without its last dot and what follows (.Y.T gives T and Y,
// ..Y.T.T gives T and .Y.T).
std::string aftertail(const char *name) {
    const char *dot = std::strrchr(name, '.');
    return dot ? std::string(dot + 1) : std::string(name);
}
std::string statenameof(const char *name) {
    const char *dot = std::strrchr(name, '.');
    if (name[0] != '.' || !dot || dot == name) return std::string();
    return std::string(name + 1, size_t(dot - name - 1));
}

// Traces the definition tree below the reference: positive when it depends
// on a state; registers every equation that it meets.
int fcttrace(deduction &d, int16_t ref) {
    // copied: the pool can grow (and move) while derivatives are made below
    const trinode n = triaddr(ref);
    if (n.op == THEAD) {
        for (size_t k = 0; k < d.usednodes.size(); ++k)
            if (d.usednodes[k] == -ref) return d.usedtest[k] > 0 ? 1 : 0;  // running (recursion) counts 0
        d.usednodes.push_back(int16_t(-ref));
        d.usedtest.push_back(-1);
        int r = traceoperand(d, n.right);
        for (size_t k = d.usednodes.size(); k-- > 0;)
            if (d.usednodes[k] == -ref && d.usedtest[k] < 0) {
                d.usedtest[k] = r;
                break;
            }
        return r;
    }
    if (n.op == TCALL && n.right > FORMALBASE) d.formalcall = true;  // could be a state
    if (n.op == TCALL && n.right > 0 && n.right < FORMALBASE) {
        bool seen = false;
        for (int16_t c : d.callees) seen = seen || c == n.right;
        if (!seen) d.callees.push_back(n.right);
    }
    return traceoperand(d, n.left) + traceoperand(d, n.right);
}

int16_t findinit(deduction &d, int16_t s);
int treatinit(deduction &d, int16_t g, int16_t deriv);
void treatandtrace(deduction &d, int16_t g, int16_t deriv);

// The derivative of the symbol named name: an entry ".name.V" (V the
// independent variable once it is fixed) that is a FUNCTION or an INITIAL;
// -1 when there is none. The first one found fixes the variable.
int16_t findderiv(deduction &d, const char *name) {
    size_t len = std::strlen(name);
    for (int16_t s = 1; s < SYMTABSIZE; ++s) {
        const symentry &e = symtab[s];
        if (e.name[0] != '.' || std::strncmp(e.name + 1, name, len) != 0 || e.name[len + 1] != '.') continue;
        const char *rest = e.name + len + 2;
        if (*rest == 0 || *rest == '.' || std::strstr(rest, "..")) continue;
        // only a definition is a derivative (a name typed before its
        // definition stays UNKNOWN and must not fix the variable)
        if (e.type != FUNCTION && e.type != INITIAL) continue;
        int16_t var = symtabfind(aftertail(rest).c_str());
        if (var <= 0) continue;
        if (d.derivwrt == 0) d.derivwrt = var;
        else if (var != d.derivwrt) continue;
        return s;
    }
    return -1;
}

// For a dotted derivative symbol, the INITIAL of the state it differentiates,
// treated (registered) on the way; 0 when it differentiates no state.
int16_t findinit(deduction &d, int16_t s) {
    if (symtab[s].type == UNKNOWN) s = deepdiff(s, 0);
    std::string state = statenameof(symtab[s].name);
    int16_t g = state.empty() ? -1 : symtabfind(state.c_str());
    if (g <= 0 || symtab[g].type != INITIAL) return 0;
    int16_t var = symtabfind(aftertail(symtab[s].name).c_str());
    if (d.derivwrt != 0 && var != d.derivwrt) return 0;
    if (d.derivwrt == 0) d.derivwrt = var;
    if (treatinit(d, g, s) && symtab[s].link < 0) fcttrace(d, symtab[s].link);
    return g;
}

// The starting point of an INITIAL: its definition's one argument.
double startingpoint(int16_t g) {
    const trinode &head = triaddr(symtab[g].link);
    int16_t p = head.left < 0 ? triaddr(head.left).right : 0;
    if (p > 0 && p < FORMALBASE && !scalarck(p)) typeerr("INITIAL");
    if (p == 0 || p >= FORMALBASE) error("ode system cannot be deduced");
    return treevalhook(p);
}

// Registers the equation of INITIAL g with its derivative deriv (0: found by
// name); 1 when a new equation was registered, 0 when g was treated before.
int treatinit(deduction &d, int16_t g, int16_t deriv) {
    for (int16_t s : d.ysym)
        if (s == g) return 0;
    d.ysym.push_back(g);
    if (deriv <= 0) deriv = findderiv(d, symtab[g].name);
    if (deriv <= 0 || (symtab[deriv].type != FUNCTION && symtab[deriv].type != INITIAL))
        error("derivative or initial of %s with respect to %s is not defined \n", symtab[g].name,
              d.derivwrt > 0 ? symtab[d.derivwrt].name : "");
    if (symtab[deriv].type == INITIAL) {
        int16_t d2 = findderiv(d, symtab[deriv].name);
        if (d2 <= 0) error("Higher order derivative missing");
        treatandtrace(d, deriv, d2);
    } else if (symtab[g].name[0] == '.') {
        for (int16_t s = g; symtab[s].name[0] == '.';) {
            s = findinit(d, s);
            if (s == 0) error("Lower order initial missing in case of higher order derivative");
        }
    }
    if (ufargs(deriv) != 1)
        error("The ode function %s does not have exactly one independent variable\n", symtab[deriv].name);
    double t0 = startingpoint(g);
    if (d.neqs() == 0) d.tinit = t0;
    else if (t0 != d.tinit) error("All initials do NOT have the same starting point");
    d.ys.push_back(g);
    d.dys.push_back(deriv);
    int16_t k = d.neqs();
    for (int16_t i = 1; i <= nfit; ++i) {
        if (fxlist[i] == deriv) d.codes[size_t(i)] = int16_t(1 - 2 * k);
        if (fxlist[i] == g) d.codes[size_t(i)] = int16_t(-2 * k);
    }
    fcttrace(d, symtab[g].link);
    return 1;
}

// treatinit, then, when it registered a new equation, the trace of the
// definition of the derivative registered last.
void treatandtrace(deduction &d, int16_t g, int16_t deriv) {
    if (treatinit(d, g, deriv) && symtab[d.dys.back()].link < 0) fcttrace(d, symtab[d.dys.back()].link);
}

// What one operand of a tree contributes to the trace.
int traceoperand(deduction &d, int16_t x) {
    if (x < 0) return fcttrace(d, x);
    if (x == 0 || x >= FORMALBASE) return 0;
    if (symtab[x].type == UNKNOWN && symtab[x].name[0] == '.') {
        // offered once: a name that is no derivative of a user function stays
        // UNKNOWN and contributes nothing
        bool seen = false;
        for (int16_t s : d.offered) seen = seen || s == x;
        if (!seen) {
            d.offered.push_back(x);
            x = deepdiff(x, 1);
        }
    }
    const symentry &e = symtab[x];
    if (e.type == FUNCTION) {
        int r = e.link < 0 ? fcttrace(d, e.link) : 0;
        if (e.name[0] == '.' && findinit(d, x) > 0) ++r;
        return r;
    }
    if (e.type == INITIAL) {
        treatandtrace(d, x, 0);
        return 1;
    }
    return 0;
}

// Copies a 1-based working list into a list of the allocation routines.
int16_t *keep(const std::vector<int16_t> &v) {
    int16_t *p = alloci(int64_t(v.size()) - 1);
    for (size_t k = 1; k < v.size(); ++k) p[k] = v[k];
    return p;
}

}  // namespace

void freeodesys() {
    for (int16_t **p : {&ysymix, &dysymix, &aux, &fxvec}) {
        xfree(*p);
        *p = nullptr;
    }
    odesw = 0;
    neqs = 0;
    naux = 0;
    nodeaux = 0;
    delayterms = 0;
}

void deduceodesys() {
    freeodesys();
    deduction d;
    d.codes.assign(size_t(nfit) + 1, 0);
    // The first listed derivative function fixes the independent variable
    // and is registered first.
    for (int16_t i = 1; i <= nfit; ++i) {
        int16_t s = fxlist[i];
        if (symtab[s].name[0] == '.' && findinit(d, s) > 0) break;
        int16_t t = symtab[s].type;
        if (t != FUNCTION && t != INITIAL && t >= 0) error("%s is not a function or initial\n", symtab[s].name);
    }
    for (int16_t i = 1; i <= nfit; ++i) {
        if (d.codes[size_t(i)] != 0) continue;
        int16_t s = fxlist[i];
        int16_t t = symtab[s].type;
        if (t == INITIAL) {
            treatandtrace(d, s, 0);
        } else if (t == FUNCTION) {
            int r = symtab[s].link < 0 ? fcttrace(d, symtab[s].link) : 0;
            if (symtab[s].name[0] == '.' && findinit(d, s) > 0) continue;
            int16_t naux1 = int16_t(d.ax.size() - 1);
            int16_t at = 0;
            for (int16_t u = 1; u <= naux1; ++u)
                if (d.ax[size_t(u)] == s) at = u;
            if (at == 0 && r == 0) {
                d.ax.push_back(s);
                at = int16_t(naux1 + 1);
            } else if (at == 0) {
                // state-dependent auxiliaries come first: the others move up
                d.ax.insert(d.ax.begin() + d.nodeaux + 1, s);
                for (int16_t j = 1; j <= nfit; ++j)
                    if (d.codes[size_t(j)] > d.nodeaux) ++d.codes[size_t(j)];
                at = ++d.nodeaux;
            }
            d.codes[size_t(i)] = at;
        } else if (t < 0) {
            if (t <= -400) error("can not integrate built-in function of matrix args.\n");
            const signed char *desc = symtab[s].val.argd;
            int required = 0;
            for (int k = 1; k <= desc[0] && k <= 7; ++k)
                if (desc[k] > 0) ++required;
            if (required != 1) error("can not integrate built-in function of more than one variable\n");
            d.ax.push_back(s);
            d.codes[size_t(i)] = int16_t(d.ax.size() - 1);
        }
    }
    fxvec = keep(d.codes);
    naux = int16_t(d.ax.size() - 1);
    nodeaux = d.nodeaux;
    derivwrtidx = d.derivwrt;
    if (d.neqs() == 0) return;
    ysymix = keep(d.ys);
    dysymix = keep(d.dys);
    aux = keep(d.ax);
    neqs = d.neqs();
    tinit = d.tinit;
    // a state or a derivative called at a point is a delay term
    delayterms = d.formalcall;
    for (int16_t c : d.callees)
        for (int16_t k = 1; k <= neqs; ++k)
            if (ysymix[k] == c || dysymix[k] == c) delayterms = 1;
    odesw = 1;
}

int16_t searchymix(const int16_t *list, const char *name) {
    for (int16_t k = 1; k <= neqs; ++k)
        if (list[k] > 0 && std::strcmp(symtab[list[k]].name, name) == 0) return k;
    return 0;
}

}  // namespace tavo
