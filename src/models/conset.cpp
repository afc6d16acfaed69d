// Constraint sets: release of the record, the variable test used by DELETE,
// and the text of the statement that defines a set (TYPE, EDIT).
#include "models/conset.h"

#include <cstdio>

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

}  // namespace tavo
