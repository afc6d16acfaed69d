// Graphs and views: the window state, the pending clause values of the graph
// statements in one record, the clause handlers (rows of the statement
// registry), the display and the end of a PLOT.
#pragma once
#include <cstdint>
#include <span>
#include <type_traits>

#include "lang/statements.h"

namespace tavo {

extern int16_t viewsw;       // windows are shown on the screen; set by VIEW, cleared by unview
extern int16_t nographics;   // the display could not be opened; set by getdisplay
extern const char *plotdev;  // PLOTDEV's text while a PLOT is drawn, else null

// The pending clause values of the graph statement in hand: -1 (or MAXPOS for
// the sizes and positions) when the clause was not given. Set by the clause
// handlers, read by the graph statements, reset by resetclauses before each
// statement.
struct clausevalues {
    int16_t linetype;    // LINETYPE
    int16_t pointtype;   // PTTYPE: a number, or 1000 + the character code of a string
    int16_t color;       // COLOR
    int16_t ptfont;      // PTFONT
    int16_t ptunits;     // units of PTSIZE and SIZE (a unit token)
    int16_t funits;      // units of the other positions and sizes
    int16_t font;        // FONT
    int16_t offsunits;   // units of OFFSET
    int16_t labelmtx;    // LABEL matrix symbol
    int16_t efmt;        // label number format's exponent form
    int16_t labelunits;  // units of LABELSIZE
    int16_t labelfont;   // LABELFONT
    int16_t vcenter;     // PLACE: vertical placement
    int16_t hcenter;     // PLACE: horizontal placement
    int16_t xminadj;
    int16_t constridx;
    int16_t wclip;       // CLIP
    double linetick1, linetick2, linegap, lineseg1, lineseg2;  // the line pattern
    double ptsize;       // PTSIZE
    double size;         // SIZE
    double angle;        // ANGLE
    double offsetx, offsety;  // OFFSET
    double shift;        // SHIFT
    double atx, aty;     // AT
    double labelsize;    // LABELSIZE
    double priority;     // PRIORITY
    double linefill, linethick;
};
static_assert(std::is_trivially_copyable_v<clausevalues>);

extern clausevalues clauses;  // see above

// Resets every pending clause value (and the IN object) before a statement.
void resetclauses();
// The clause cases of the statement processor.
extern const std::span<const stmtrow> clausestatements;

// Opens the screen display named by name; returns its highest colour index
// (the display hook).
int16_t getdisplay(const char *name, int16_t a, int16_t mode);
// Ends a PLOT that was in progress.
void plotdone(int);
// Draws the windows: -1 redraws all after a change.
void view(int16_t w);
// Hides (-1) or closes (-3) the windows on the screen.
void unview(int16_t mode);

}  // namespace tavo
