// Derivative names and user-function arguments.
#include "core/derivnames.h"

#include <cstring>

#include "core/hooks.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

// Splits a derivative name into its function part and its variable.
static void splitname(const std::string &name, std::string &fpart, std::string &var) {
    size_t lead = name.find_first_not_of('.');
    if (lead == std::string::npos) lead = name.size();
    size_t split = name.find("..", lead);
    if (split == std::string::npos) split = name.rfind('.');
    var = name.substr(split + 1);
    fpart = name.substr(1, split - 1);
}

int16_t deepdiff(int16_t s, int quiet) {
    std::string fpart, var;
    splitname(symtab[s].name, fpart, var);
    int16_t f = symtabenter(fpart.c_str());
    int16_t x = symtabenter(var.c_str());
    if (symtab[f].type != FUNCTION && fpart[0] == '.') f = deepdiff(f, quiet);
    if (quiet && symtab[f].type != FUNCTION) return f;
    return derivhook(s, f, x);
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
