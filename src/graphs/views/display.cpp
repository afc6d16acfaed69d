// Graphs and views: until the graphics subsystem exists, a display that opens
// without graphics and views that draw nothing.
#include "graphs/views/graphs.h"

#include <cstring>

#include "core/memory.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/records.h"

namespace tavo {

int16_t viewsw = 0;             // set by VIEW, cleared by unview
int16_t nographics = 0;         // set when the display cannot be opened
const char *plotdev = nullptr;  // set by PLOT while it draws

int16_t getdisplay(const char *name, int16_t, int16_t) {
    if (!name) return -1;
    if (*name && std::strcmp(name, "MACD") != 0) error("getdisplay: Unknown display");
    int16_t d = symtabfind("DISPLAY");
    if (d > 0 && (symtab[d].type == STRING) && std::strcmp(static_cast<char *>(symtab[d].val.ptr), "MACD") != 0) {
        xfree(symtab[d].val.ptr);
        symtab[d].val.ptr = newcopystr("MACD");
    }
    // the screen's shape in screen units: the longer side is 1
    double m = sxinches > syinches ? sxinches : syinches;
    if (sxinches > 0 && syinches > 0) {
        vwt = sxinches / m;
        vht = syinches / m;
    }
    nographics = 1;
    return 0;
}

void plotdone(int) { plotdev = nullptr; }

void view(int16_t) {}
void unview(int16_t) { viewsw = 0; }

}  // namespace tavo
