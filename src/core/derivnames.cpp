// Derivative names and user-function arguments: resolving a dotted name into
// its derivative function, making the names, the display form, counting formals.
#include "core/derivnames.h"

#include <cstring>

#include "core/hooks.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

// Splits a derivative name at the first ".." after its leading dots, else at
// its last dot; false when there is no dot after the leading dots.
static bool splitname(const std::string &name, std::string &fpart, std::string &var) {
    size_t lead = name.find_first_not_of('.');
    if (lead == std::string::npos || lead == 0) return false;
    size_t split = name.find("..", lead);
    if (split == std::string::npos) split = name.rfind('.');
    if (split < lead || split + 1 >= name.size()) return false;
    var = name.substr(split + 1);
    fpart = name.substr(1, split - 1);
    return true;
}

int16_t deepdiff(int16_t s, int quiet) {
    std::string fpart, var;
    if (!splitname(symtab[s].name, fpart, var)) {
        if (quiet) return s;
        error("illegal derivative name construct");
    }
    int16_t f = symtabenter(fpart.c_str());
    int16_t x = symtabenter(var.c_str());
    if (symtab[f].type != FUNCTION && fpart[0] == '.') f = deepdiff(f, quiet);
    if (symtab[f].type == FUNCTION) return derivhook(s, f, x);
    if (quiet) return f;
    error("derivative of %s wrt %s cannot be computed\n", fpart.c_str(), var.c_str());
}

std::string makediffname(int16_t f, int16_t x) {
    if (f <= 0 || x <= 0 || f >= SYMTABSIZE || x >= SYMTABSIZE || symtab[f].type == CONSTANT ||
        symtab[x].type == CONSTANT)
        error("illegal derivative name construct");
    return std::string(".") + symtab[f].name + "." + symtab[x].name;
}

std::string fixname(int16_t s) {
    const char *name = symtab[s].name;
    const char *p = name;
    while (*p == '.') ++p;
    const char *twodots = std::strstr(p, "..");
    std::string out;
    if (!twodots) {
        for (; *p; ++p) out.push_back(*p == '.' ? '\'' : *p);
        return out;
    }
    out = "(";
    for (; p < twodots; ++p) out.push_back(*p == '.' ? '\'' : *p);
    out += ")'(";
    p = twodots + 1;
    while (*p == '.') ++p;
    for (; *p; ++p) out.push_back(*p == '.' ? '\'' : *p);
    out += ")";
    return out;
}

int16_t ufargs(int16_t s) {
    int16_t link = symtab[s].link;
    if (link >= 0) return 0;
    int16_t n = 0;
    for (int16_t f = trinodes[-link].left; f < 0; f = trinodes[-f].left) ++n;
    return n;
}

}  // namespace tavo
