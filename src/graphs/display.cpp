// Graphs and views: the pending clause values and, until the graphics
// subsystem exists, a display that opens without graphics.
#include "graphs/graphs.h"

#include <cstring>

#include "core/memory.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/records.h"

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

// Takes a curve, title or surface out of its window's ring; the window
// becomes the current one.
static void unhookmember(int16_t s) {
    int16_t w = ringwindow(s);
    if (w > 0) winidx = w;
    unhook(s);
}

void deletegraphobject(int16_t s) {
    symentry &e = symtab[s];
    switch (e.type) {
        case WINDOW: {
            int16_t saved = viewsw;
            viewsw = 0;
            // each deletion unhooks the member, so the link moves on
            while (e.link != s && e.link > 0 && e.link < SYMTABSIZE) {
                int16_t m = e.link;
                deleteentry(m);
                if (e.link == m) unhook(m);
                if (e.link == m) e.link = s;  // a member that links to itself ends a broken ring
            }
            freewindrec(static_cast<windrec *>(e.val.ptr));
            viewsw = saved;
            break;
        }
        case CURVE:
            freecurverec(static_cast<curverec *>(e.val.ptr));
            unhookmember(s);
            break;
        case TITLE:
            freetitlerec(static_cast<titlerec *>(e.val.ptr));
            unhookmember(s);
            break;
        case SURFACE:
            unhook(s);
            freesurfrec(static_cast<surfrec *>(e.val.ptr));
            break;
        default:
            return;
    }
    e.val.ptr = nullptr;
    e.link = 0;
}

void typewindow(int16_t) {}
void typecurve(int16_t) {}
void typetitle(int16_t) {}
void typesurface(int16_t) {}
int16_t getwindow(int16_t s) { return s; }
void renamewindow(int16_t, int16_t) {}
void view(int16_t) {}
void unview(int16_t) { viewsw = 0; }

}  // namespace tavo
