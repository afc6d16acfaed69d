// Constraint sets in the workspace: their bodies in workspace files, and the
// object-type row that frees, lists, saves and reads them.
#include "models/consetio.h"

#include <memory>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/wsformat.h"
#include "models/conset.h"

namespace tavo {

// Writes counts, coefficients, variable names, relation codes, right sides; usecons must read in
// this same order. Variables go out as names because a symbol index means something only within
// the current symtab.
void savecons(FILE *f, int16_t s) {
    const auto *c = static_cast<const conset *>(symtab[s].val.ptr);
    put16(f, c->m);
    put16(f, c->n);
    saveharray(f, c->coef);
    for (int k = 1; k <= c->n; ++k) savename(f, symtab[c->vars[k]].name);
    for (int k = 1; k <= c->m; ++k) put16(f, c->rel[k]);
    saveharray(f, c->rhs);
}

conset *usecons(FILE *f) {
    int16_t m = get16(f), n = get16(f);
    if (m < 0 || n < 0) badwsfile();
    consetptr c = newconset();
    c->m = m;
    c->n = n;
    c->coef = requiredharray(f);
    // The counts bound later walks over vars and rel, so the matrices must agree with them: m = 2,
    // n = 3 needs a 2-by-3 coef and a 2-by-1 rhs.
    if (c->coef->rows != m || c->coef->cols != n) badwsfile();
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back(usedname(f));
    c->rel = alloci(m);
    for (int k = 1; k <= m; ++k) c->rel[k] = get16(f);
    c->rhs = requiredharray(f);
    if (c->rhs->rows != m || c->rhs->cols != 1) badwsfile();
    c->vars = alloci(n);
    // Names are entered only after the last shape check, so a body rejected there adds no symbols;
    // names counts from 0, vars from 1.
    for (int k = 1; k <= n; ++k) c->vars[k] = symtabenter(names[size_t(k - 1)].c_str());
    return c.release();
}

namespace {

int16_t useconset(FILE *f, const std::string &name, usecontext &u) {
    consetptr c(usecons(f));
    int16_t s = u.resolve(u, name, CONSET, true, nullptr);
    symtab[s].type = CONSET;
    // The symbol takes over ownership from the smart pointer here.
    symtab[s].val.ptr = c.release();
    return s;
}

void typeconset(int16_t s) { ourprint("%s", typecons(s, 0).c_str()); }

// type, name, free, DELETE, refers, TYPE, listing, assignment, SAVE, USE
constexpr objtyperow rows[] = {
    {CONSET, "CONSET", freeconset, nullptr, consetrefers, typeconset, nullptr, nullptr, savecons, useconset},
};

}  // namespace

// The span only points at rows, whose static storage keeps it valid.
const std::span<const objtyperow> modelobjtypes = rows;

}  // namespace tavo
