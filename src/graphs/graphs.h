// Graphs and views: the window state and the services that the workspace core
// and the command language need (display opening, pending clause values,
// deletion of graph objects, the end of a PLOT).
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t viewsw;       // windows are shown on the screen
extern int16_t nographics;   // the display could not be opened
extern const char *plotdev;  // PLOTDEV's text while a PLOT is drawn, else null
extern int16_t winidx;       // current window / IN clause object, 0 for none

// Pending clause values of the graph statements (-1 or MAXPOS when not given).
extern int16_t linetype, pointtype, color, ptfont, ptunits, funits, font, offsunits, labelmtx, efmt, labelunits,
    labelfont, vcenter, hcenter, xminadj, constridx, wclip;
extern double linetick1, linetick2, linegap, lineseg1, lineseg2, ptsize, size, angle, offsetx, offsety, shift, atx,
    aty, labelsize, priority, linefill, linethick;

// Resets every pending clause value before a statement.
void resetclauses();
// Opens the screen display named by name; returns its highest colour index.
int16_t getdisplay(const char *name, int16_t a, int16_t mode);
// Ends a PLOT that was in progress.
void plotdone(int);
// Frees a window, curve, title or surface entry's records and unhooks it.
void deletegraphobject(int16_t s);
// TYPE descriptions of graph objects (routed output).
void typewindow(int16_t s);
void typecurve(int16_t s);
void typetitle(int16_t s);
void typesurface(int16_t s);
// Moves a window and its members to a new name.
void renamewindow(int16_t newidx, int16_t old);
// Draws the windows: -1 redraws all after a change.
void view(int16_t w);
// Hides (-1) or closes (-3) the windows on the screen.
void unview(int16_t mode);
// The window that owns a curve, title or surface (0: the current window).
int16_t getwindow(int16_t s);

}  // namespace tavo
