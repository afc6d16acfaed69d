// Graphs and views: the pending clause values and, until the graphics
// subsystem exists, a display that opens without graphics.
#include "graphs/graphs.h"

#include <cstring>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

int16_t viewsw = 0;           // set by VIEW, cleared by unview
int16_t nographics = 0;       // set when the display cannot be opened
const char *plotdev = nullptr;  // set by PLOT while it draws
int16_t winidx = 0;           // set by IN clauses, reset before each statement

int16_t linetype, pointtype, color, ptfont, ptunits, funits, font, offsunits, labelmtx, efmt, labelunits, labelfont,
    vcenter, hcenter, xminadj, constridx, wclip;  // set by clauses, read by statements
double linetick1, linetick2, linegap, lineseg1, lineseg2, ptsize, size, angle, offsetx, offsety, shift, atx, aty,
    labelsize, priority, linefill, linethick;

void resetclauses() {
    linetype = pointtype = color = ptfont = ptunits = funits = font = offsunits = labelmtx = efmt = labelunits =
        labelfont = vcenter = hcenter = xminadj = constridx = wclip = -1;
    linetick1 = linetick2 = linegap = lineseg1 = lineseg2 = ptsize = size = angle = offsetx = offsety = shift = atx =
        aty = labelsize = priority = MAXPOSV;
    linefill = linethick = -1.0;
    winidx = 0;
}

int16_t getdisplay(const char *name, int16_t, int16_t) {
    if (!name) return -1;
    if (*name && std::strcmp(name, "MACD") != 0) error("getdisplay: Unknown display");
    int16_t d = symtabfind("DISPLAY");
    if (d > 0 && (symtab[d].type == STRING) && std::strcmp(static_cast<char *>(symtab[d].val.ptr), "MACD") != 0) {
        xfree(symtab[d].val.ptr);
        symtab[d].val.ptr = newcopystr("MACD");
    }
    nographics = 1;
    return 0;
}

void plotdone(int) { plotdev = nullptr; }

void deletegraphobject(int16_t) {}

void typewindow(int16_t) {}
void typecurve(int16_t) {}
void typetitle(int16_t) {}
void typesurface(int16_t) {}
int16_t getwindow(int16_t s) { return s; }
void renamewindow(int16_t, int16_t) {}
void view(int16_t) {}
void unview(int16_t) { viewsw = 0; }

}  // namespace tavo
