// Settings and shared constants: the record of their indices and the display
// values taken from the settings.
#include "core/settings.h"

#include <cmath>

#include "core/symtab.h"

namespace tavo {

settingindices wsidx = {};  // filled by the start-up
int16_t curvenum = 0;       // advanced by the graph statements
double sxinches = 0, syinches = 0;  // from SXINCHES and SYINCHES
int16_t maxcoloridx = 0;    // from the display's opening
int16_t incolor = 15, outcolor = 14;
int32_t timeval = 0;        // set by the start-up and by ETIME

void resetsettingindices() { wsidx = settingindices{}; }

int16_t int16setting(int16_t s) {
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT)) return 0;
    double v = std::trunc(symtab[s].val.rval);
    if (!(v >= -32768)) return v < 0 ? -32768 : 0;  // NaN: 0
    return v > 32767 ? 32767 : int16_t(v);
}

uint32_t budgetsetting(int16_t s) {
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT)) return 0;
    const double v = std::trunc(symtab[s].val.rval);
    if (v != v) return 0;
    return v < 0 || v >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(v);
}

}  // namespace tavo
