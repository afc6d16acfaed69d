// Constraint sets: release of the record, the variable test used by DELETE,
// the text of the statement that defines a set (TYPE, EDIT), the reading of
// a constraint list and the reduction over a parameter list.
#include "models/conset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

void freeconset(void *p) {
    auto *c = static_cast<conset *>(p);
    if (!c) return;
    xxfarfree(c->coef);
    xfree(c->vars);
    xfree(c->rel);
    xxfarfree(c->rhs);
    xfree(c);
}

// A number as "%lg" writes it.
static std::string lg(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%lg", x);
    return b;
}

std::string typecons(int16_t s, int flag) {
    const auto *c = static_cast<const conset *>(symtab[s].val.ptr);
    std::string out = "constraints ";
    out += symtab[s].name;
    out += " =\n";
    if (!c) return out;
    for (int i = 1; i <= c->m; ++i) {
        if (flag == 0) out += "     ";
        out += i == 1 ? "{" : " ";
        bool firstterm = true;
        for (int j = 1; j <= c->n; ++j) {
            double v = c->coef ? hel(c->coef, i, j) : 0.0;
            if (v == 0) continue;
            if (v > 0) out += firstterm ? " " : "+";
            if (v == -1) out += "-";
            else if (v != 1) out += lg(v) + "*";
            out += symtab[c->vars[j]].name;
            firstterm = false;
        }
        switch (c->rel ? c->rel[i] : 0) {
            case 9: out += " < "; break;
            case 12: out += " > "; break;
            case 8: out += " = "; break;
            default: break;
        }
        out += lg(c->rhs ? hslots(c->rhs)[i] : 0.0);
        out += i == c->m ? " }\n" : ",\n";
    }
    return out;
}

bool consetrefers(const void *p, int16_t s) {
    auto *c = static_cast<const conset *>(p);
    if (!c->vars) return false;
    for (int k = 1; k <= c->n; ++k)
        if (c->vars[k] == s) return true;
    return false;
}

// --- reading a constraint list -------------------------------------------

// Token codes of a constraint list.
constexpr int16_t CNAME = 1, CNUMBER = 2, CMUL = 4, CDIV = 5, CPLUS = 6, CMINUS = 7, CEQ = 8, CLT = 9, CLE = 10,
                  CGE = 11, CGT = 12, CCOMMA = 13, CBODY = 17, CUMINUS = 18, CCLOSE = 22, COPEN = 35;
// Relation codes of the record.
constexpr int16_t RELEQ = 8, RELLE = 9, RELGE = 12;
// The largest count of the record's 16-bit fields.
constexpr size_t CONSMAX = 32767;

// The next token, which must be one that a constraint list may hold.
static constoken ctest(constokens next, void *ctx) {
    constoken t = next(ctx);
    switch (t.code) {
        case CNAME: case CNUMBER: case CMUL: case CDIV: case CPLUS: case CMINUS: case CEQ: case CLT: case CLE:
        case CGE: case CGT: case CCOMMA: case COPEN: case CCLOSE: case CBODY: case CUMINUS:
            return t;
        default:
            error("invalid character in CONSTRAINT statement");
    }
}

static bool endsterm(int16_t c) {
    return c == CPLUS || c == CMINUS || c == CEQ || c == CLT || c == CLE || c == CGT || c == CGE || c == CCOMMA ||
           c == CCLOSE;
}
static bool isrelation(int16_t c) { return c == CEQ || c == CLT || c == CLE || c == CGT || c == CGE; }

namespace {
// A constraint list being read: one row of coefficients per constraint over
// the variables met so far.
struct consreader {
    std::vector<std::vector<double>> coef;  // [constraint][variable], 0-based
    std::vector<double> rhs;
    std::vector<int16_t> rel;
    std::vector<int16_t> vars;              // symbols, in order of first appearance

    void newrow() {
        if (rel.size() >= CONSMAX) error("CONSTRAINTS: more than %zu constraints", CONSMAX);
        coef.emplace_back(vars.size(), 0.0);
        rhs.push_back(0.0);
        rel.push_back(0);
    }
    size_t column(int16_t sym) {
        for (size_t v = 0; v < vars.size(); ++v)
            if (vars[v] == sym) return v;
        if (vars.size() >= CONSMAX) error("CONSTRAINTS: more than %zu variables", CONSMAX);
        vars.push_back(sym);
        for (auto &row : coef) row.push_back(0.0);
        return vars.size() - 1;
    }
};
}  // namespace

// Reading, with two choices where the usual reading is ambiguous: factors
// multiply (2*3*A is 6*A) and each "/" divides by the number after it; a
// variable named twice in one relation adds up its coefficients. A chain
// a < middle < b closes the first relation by turning it round whole (so a
// variable on its left keeps its meaning: B < A < 4 gives A - B > 0) and
// starts the next one from the middle part, constants included (0 < A + 1 < 4
// gives A > -1 and A < 3).
conset *readconslist(constokens next, void *ctx) {
    consreader r;
    if (next(ctx).code != COPEN) error("CONSTRAINTS: failure to use { to begin constraint list");
    r.newrow();
    size_t j = 0;     // the constraint being read
    double side = -1; // -1 left of the relation, +1 right of it
    double sign = 1;
    // The middle part of a possible chain: what the terms right of the
    // relation added to row j (per variable, and to the right side).
    std::vector<double> midcoef;
    double midrhs = 0;
    for (;;) {
        // A term: its first token is taken whatever it is.
        double c = 1;
        bool pendingdiv = false, divided = false;
        int16_t var = 0;
        constoken t = ctest(next, ctx);
        if (t.code == CNUMBER) c = t.value;
        else if (t.code == CMINUS) sign = -1;
        else if (t.code == CNAME) var = t.sym;
        for (;;) {
            t = ctest(next, ctx);
            if (endsterm(t.code)) break;
            if (t.code == CNUMBER) {
                c = pendingdiv ? c / t.value : c * t.value;
                pendingdiv = false;
            } else if (t.code == CDIV) {
                pendingdiv = divided = true;
            } else if (t.code == CNAME) {
                if (var != 0 || divided) error("only linear constraints are permitted");
                var = t.sym;
            }
        }
        if (var == 0) {
            double d = side * c * sign;
            r.rhs[j] += d;
            if (side > 0) midrhs += d;
        } else {
            size_t v = r.column(var);
            if (midcoef.size() < r.vars.size()) midcoef.resize(r.vars.size(), 0.0);
            double d = -side * c * sign;
            r.coef[j][v] += d;
            if (side > 0) midcoef[v] += d;
        }
        if (side > 0 && isrelation(t.code)) {
            // Close constraint j as a bound, then start the next from the middle.
            for (double &x : r.coef[j]) x = -x;
            r.rhs[j] = -r.rhs[j];
            if (r.rel[j] == RELLE) r.rel[j] = RELGE;
            else if (r.rel[j] == RELGE) r.rel[j] = RELLE;
            r.newrow();
            ++j;
            for (size_t v = 0; v < midcoef.size(); ++v) r.coef[j][v] = -midcoef[v];
            r.rhs[j] = -midrhs;
        }
        sign = 1;
        switch (t.code) {
            case CMINUS: sign = -1; break;
            case CEQ: r.rel[j] = RELEQ; break;
            case CLT: case CLE: r.rel[j] = RELLE; break;
            case CGT: case CGE: r.rel[j] = RELGE; break;
            case CCOMMA:
                r.newrow();
                ++j;
                side = -1;
                break;
            default: break;
        }
        if (isrelation(t.code)) {
            side = 1;
            std::fill(midcoef.begin(), midcoef.end(), 0.0);
            midrhs = 0;
        }
        if (t.code == CCLOSE) break;
    }
    int16_t m = int16_t(r.rel.size()), n = int16_t(r.vars.size());
    consetptr cs = newconset();
    cs->m = m;
    cs->n = n;
    cs->coef = allocharray(m, n);
    cs->rhs = allocharray(m, 1);
    cs->rel = alloci(m);
    cs->vars = alloci(n);
    for (int i = 1; i <= m; ++i) {
        for (int v = 1; v <= n; ++v) hel(cs->coef, i, v) = r.coef[size_t(i - 1)][size_t(v - 1)];
        hslots(cs->rhs)[i] = r.rhs[size_t(i - 1)];
        cs->rel[i] = r.rel[size_t(i - 1)];
    }
    for (int v = 1; v <= n; ++v) cs->vars[v] = r.vars[size_t(v - 1)];
    return cs.release();
}

void defineconset(int16_t name, conset *c) {
    symentry &e = symtab[name];
    if (e.type != UNKNOWN && e.type != CONSET) {
        freeconset(c);
        error("CONSTRAINTS: cannot assign to existing name %s", e.name);
    }
    if (e.type == CONSET) freeconset(e.val.ptr);
    e.type = CONSET;
    e.val.ptr = c;
}

// --- the reduced form -------------------------------------------------------

void freeconsform(consform *f) {
    if (!f) return;
    xxfarfree(f->cm);
    xfree(f->cvec);
    xfree(f->crelop);
    xfree(f);
}

static consformptr newconsform(int16_t ncs, int64_t cols) {
    consformptr f(static_cast<consform *>(xalloc(1, sizeof(consform))));
    f->ncs = ncs;
    if (ncs > 0) {
        f->cm = allocharray(ncs, cols);
        f->cvec = allocd(ncs);
        f->crelop = alloci(ncs);
    }
    return f;
}

consformptr reducecons(int16_t setsym, const int16_t *paramlist, int16_t nparm) {
    const auto *c = static_cast<const conset *>(symtab[setsym].val.ptr);
    int m = c ? c->m : 0, n = c ? c->n : 0;
    std::vector<double> a(size_t(m) * size_t(n) + 1), b(size_t(m) + 1);
    auto A = [&](int i, int v) -> double & { return a[size_t(i - 1) * size_t(n) + size_t(v)]; };
    for (int i = 1; i <= m; ++i) {
        b[size_t(i)] = hslots(c->rhs)[i];
        for (int v = 1; v <= n; ++v) A(i, v) = hel(c->coef, i, v);
    }
    std::vector<int> pos(size_t(n) + 1, 0);
    for (int v = 1; v <= n; ++v) {
        int16_t s = c->vars[v];
        for (int p = 1; p <= nparm && pos[size_t(v)] == 0; ++p)
            if (paramlist[p] == s) pos[size_t(v)] = p;
        if (pos[size_t(v)] != 0) continue;
        if (symtab[s].type != SCALAR) error("Non-Scalar parameter in constraints.");
        double x = symtab[s].val.rval;
        for (int i = 1; i <= m; ++i) {
            b[size_t(i)] -= x * A(i, v);
            A(i, v) = 0;
        }
    }
    std::vector<int> keep;
    for (int i = 1; i <= m; ++i) {
        bool any = false;
        for (int v = 1; v <= n; ++v) any = any || A(i, v) != 0;
        if (any) keep.push_back(i);
    }
    consformptr f = newconsform(int16_t(keep.size()), nparm);
    for (size_t k = 1; k <= keep.size(); ++k) {
        int i = keep[k - 1];
        for (int v = 1; v <= n; ++v)
            if (pos[size_t(v)] != 0) hel(f->cm, int64_t(k), pos[size_t(v)]) = A(i, v);
        switch (c->rel[i]) {
            case RELLE: f->crelop[k] = -1; break;
            case RELGE: f->crelop[k] = 1; break;
            case RELEQ: f->crelop[k] = 0; break;
            default: error("bad relational operator in constraint");
        }
        f->cvec[k] = b[size_t(i)];
    }
    return f;
}

// Relative tolerance within which an equality counts as met.
constexpr double EQTOL = 1e-14;

double consresidual(const double *a, int n, int16_t rel, double b, const double *x, bool *violated) {
    double s = 0, big = std::fabs(b);
    for (int j = 1; j <= n; ++j) {
        const double t = a[j] * x[j];
        s += t;
        big = std::max(big, std::fabs(t));
    }
    const double r = rel > 0 ? b - s : s - b;
    *violated = rel == 0 ? std::fabs(r) > EQTOL * big : r > 0;
    return r;
}

// Rows whose largest coefficient lies outside 2^-CONSROWRANGE..2^CONSROWRANGE
// are scaled to about 1 (scaleconsrow).
constexpr int CONSROWRANGE = 200;

int scaleconsrow(double *a, int n, double &b) {
    double big = 0;
    for (int j = 1; j <= n; ++j) big = std::fmax(big, std::fabs(a[j]));
    if (!(big > 0) || !std::isfinite(big) || std::abs(std::ilogb(big)) <= CONSROWRANGE) return 0;
    const int k = std::ilogb(big);
    for (int j = 1; j <= n; ++j) a[j] = std::ldexp(a[j], -k);
    b = std::ldexp(b, -k);
    return k;
}

consformptr matrixcons(const harray *m) {
    int64_t k = int64_t(m->cols) - 2;
    if (m->rows > int32_t(CONSMAX)) error("more than %zu constraints", CONSMAX);
    consformptr f = newconsform(int16_t(m->rows), k < 0 ? 0 : k);
    for (int64_t i = 1; i <= m->rows; ++i) {
        for (int64_t j = 1; j <= k; ++j) hel(f->cm, i, j) = hel(m, i, j);
        double r = std::trunc(hel(m, i, k + 1));
        if (!(std::fabs(r) <= 1)) error("bad relational operator in constraint");
        f->crelop[i] = int16_t(r);
        f->cvec[i] = hel(m, i, k + 2);
    }
    return f;
}

}  // namespace tavo
