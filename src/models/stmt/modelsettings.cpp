// Settings of the model engines, read by name.
#include "models/stmt/modelsettings.h"

#include <cmath>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"

namespace tavo {

double modelsetting(const char *who, const char *name) {
    int16_t s = symtabfind(name);
    // The type is tested before the value is read as a number; a scalar holding UNDEFINED counts
    // as missing.
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT) || symtab[s].val.rval == UNDEFINED)
        error("%sthe setting %s is not defined", who, name);
    return symtab[s].val.rval;
}

int16_t int16modelsetting(const char *who, const char *name) {
    double v = std::trunc(modelsetting(who, name));
    // The negated test also catches NaN, which becomes -32768 instead of reaching the cast; 70000
    // becomes 32767.
    if (!(v >= -32768)) v = -32768;
    if (!(v <= 32767)) v = 32767;
    return int16_t(v);
}

}  // namespace tavo
