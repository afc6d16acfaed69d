// Graphs and views: the pending clause values of the graph statements in one
// record, the clause and statement handlers (rows of the statement registry),
// the display and its colours, drawing windows (VIEW, UNVIEW), PLOT and the
// graph built-ins.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/registry.h"
#include "lang/statements.h"

namespace trazio {
struct patch;
}

namespace tavo {

struct harray;
struct windrec;
struct curverec;

// The pending clause values of the graph statement in hand: -1 (or MAXPOS for
// the sizes and positions) when the clause was not given. Set by the clause
// handlers, read by the graph statements, reset by resetclauses before each
// statement. The label number format of FORMAT is core's hfmt..efmt_
// (core/format.h), efmt_ -1 when not given.
struct clausevalues {
    int16_t linetype;    // LINETYPE with one scalar
    int16_t pointtype;   // PTTYPE: a number, or 1000 + the character code of a string
    int16_t color;       // COLOR: the label colour (the last value)
    int16_t color1;      // COLOR: the line colour; counts only when color is set
    int16_t color2;      // COLOR: the marker colour; counts only when color is set
    int16_t ptfont;      // PTFONT
    int16_t ptunits;     // units of PTSIZE and SIZE (a unit token)
    int16_t funits;      // units of the other positions and sizes
    int16_t font;        // FONT
    int16_t offsunits;   // units of OFFSET
    int16_t labelmtx;    // LABEL operand symbol
    int16_t labelunits;  // units of LABELSIZE
    int16_t labelfont;   // LABELFONT
    int16_t vcenter;     // PLACE: vertical placement
    int16_t hcenter;     // PLACE: horizontal placement
    int16_t xminadj, xmaxadj, yminadj, ymaxadj;  // ADJUST; the last three count only when xminadj is set
    int16_t wclip;       // CLIP
    int16_t firstto;     // number of TO clauses
    double lineseg1, linegap, lineseg2, linetick1, linetick2;  // LINETYPE pattern, MAXPOS when not given
    double linethick, linefill;                                // LINETYPE pattern, -1 when not given
    int16_t linecount;   // LINETYPE pattern: how many of its seven values were given (0: none)
    double ptsize;       // PTSIZE: a size, or -2 for one size per point in ptsizear
    harray *ptsizear;    // PTSIZE with a matrix: a copy, owned here until a curve takes it
    double size;         // SIZE
    double angle;        // ANGLE
    double offsetx, offsety;  // OFFSET
    double shift;        // SHIFT
    double atx, aty;     // AT
    double labelsize;    // LABELSIZE
    double priority;     // PRIORITY
    double tox0, tox1;   // the first TO clause of LIMITS, FRAME or IMAGE: x limits
    double toy0, toy1;   // the second: y limits
};
static_assert(std::is_trivially_copyable_v<clausevalues>);

extern clausevalues clauses;  // see above

// Resets every pending clause value (and the IN object) before a statement.
void resetclauses();
// The clause and statement cases of the graphs.
extern const std::span<const stmtrow> clausestatements;
extern const std::span<const stmtrow> graphstatements;
// The graph built-ins: COLORN, COLORX, the read-back built-ins, WREAD.
extern const builtintables graphbuiltins;

// One TO clause of LIMITS, FRAME or IMAGE: a TO b with a = second, b = top;
// both released, the operand stack lowered by 2.
void grafto(int16_t top, int16_t second);

// ---------------------------------------------------------------- display
extern int16_t viewsw;       // windows are shown on the screen; set by view, cleared by unview
extern int16_t nographics;   // 0 graphics; 1 the display could not be opened; 2 and the user was told
extern int16_t firstdispsw;  // 1 while no display is to be compared with the previous one
extern int16_t monosw;       // 1 while everything but the background draws in colour 1
extern const char *plotdev;  // PLOTDEV's text while a PLOT runs, else null
extern int16_t sxpixels, sypixels;  // the graphics window's size in pixels (0: from the inches)
extern trazio::patch *scrpatch;     // the screen patch all windows are drawn on; null without a device

// Opens the screen display named by name (only "MACD"; "" asks at the
// console); finish is handed to the closing of the device it replaces,
// measure 1 sizes the window from the screen. Returns the highest colour
// index, 0 when the device could not be opened (nographics becomes 1), -1 for
// a null name.
int16_t getdisplay(const char *name, int16_t finish, int16_t measure);
// The text of the DISPLAY setting ("" when it has none).
std::string displaysetting();
// The largest side of the graphics window in pixels, more than a 4K screen
// is wide: a window of 4096 by 4096 pixels holds 64 MB and is drawn in a
// second (SCREENSIZE 400, 400 took 3.2 GB at 72 pixels an inch and 7 s a
// VIEW, and 755 inches did not fit the 16-bit pixel counts).
constexpr int16_t MAXSCREENPIXELS = 4096;
// The smallest side of the graphics window in pixels: a size that made no
// whole pixel (SCREENSIZE 1E-5, 1E-5) was taken without a word and changed
// nothing, the device keeping its own size.
constexpr int16_t MINSCREENPIXELS = 16;
// The largest and the smallest width and height in inches that the
// screen-size statement may give: MAXSCREENPIXELS and MINSCREENPIXELS at the
// screen device's pixels per inch.
void maxscreeninches(double *x, double *y);
void minscreeninches(double *x, double *y);
// The screen-size statement: the graphics window becomes x by y inches.
void resizescreeninches(double x, double y);
// The user resized the graphics window to w by h pixels.
void resizescreenpix(int16_t w, int16_t h);
// Selects colour index c for the drawing that follows (monochrome and the
// device's highest index applied).
void ourdcolor(int16_t c);
// The graphics library's error callback: the message becomes an error of the
// statement (never returns).
[[noreturn]] void grerror(const char *message);
// Every colour field of every graph record to packed RGB and back to indices
// of the current device; each does nothing when the colours already are so.
void setRGBs();
void unsetRGBs();
// The named colour constants and globals for the current device.
void getJXcolors();
// Whether name is one of the colour names (RED, ORANGE, ...).
bool iscolorname(const char *name);
// The colour packing asks the open device for its colours.
void usedevicecolors();

// ---------------------------------------------------------------- views
extern int16_t did3d;  // a 3D window was drawn in the current pass
extern int16_t wis3d;  // a 3D window's drawing is in progress

// Draws windows: mode -1 every window after a change (nothing when none is
// shown, nor from a do-file on the screen), -2 the windows on the screen
// again after a size change, 0 the operands of VIEW or PLOT (all when none),
// above 0 every window when the statement left no operands. VIEW (mode 0 or
// above) opens the view commands after each 3D window it draws.
void view(int16_t mode);
// Draws one window: frame, image, members; commands: the view commands of a
// 3D window follow its drawing (VIEW only).
void viewwind(int16_t w, bool commands = false);
// Notes that window w was drawn on the screen: alone (the screen was erased
// for it) or beside what was there. A size change repaints these windows
// and no others.
void noteshown(int16_t w, bool alone);
// The frame and image fills and boxes of a window.
void drawfandi(const windrec *w);
// Takes the windows off the screen: -1 hides, -3 erases and closes.
void unview(int16_t mode);
// The window of lowest priority among the operand-stack entries above s,
// removed from the stack.
int16_t getbottomwind(int16_t s);

// ---------------------------------------------------------------- drawing
// A box in world units: xmin, xmax, ymin, ymax.
struct textbox {
    double x0, x1, y0, y1;
};
// The frame of a window, in screen units.
textbox frameof(const windrec *w);
// A curve's lines and markers: graphs/views/render.h.
// The numbers of a curve's LABEL matrix at its data points. The numbers of
// an axis never overprint one another nor leave the room (the frame, or
// less): they take the shortest texts that read their ticks when their
// texts under the curve's format do not fit, and when even those do not,
// every second number is drawn, or every third, and so on; where more than
// half of them would leave the room, all are drawn smaller, to half their
// size.
void curvenumbers(const windrec *w, const curverec *c, const textbox &room);
// A number of a curve's LABEL matrix: its value, the data point it stands at
// (screen units), its text, and (for an axis) the box of its text as drawn.
struct numberlabel {
    double v, x, y;
    std::string text;
    textbox box{0, 0, 0, 0};
};
// The numbers curvenumbers draws for curve c of window w, in its order, in
// the room given or the frame.
std::vector<numberlabel> curvelabels(const windrec *w, const curverec *c, const textbox &room);
std::vector<numberlabel> curvelabels(const windrec *w, const curverec *c);
// How far each number v of an axis may read off its value under the label
// format f (h, k, a, b, r, e): 1/200 of the distance to the nearest other
// value (a number without another: as far as its own text under f reads).
std::vector<double> labelslack(const std::vector<double> &v, const int16_t *f);
// Whether each text reads its number v within its slack.
bool numbersreadticks(const std::vector<double> &v, const std::vector<std::string> &texts,
                      const std::vector<double> &slack);
// The shortest texts under f, each with the digits it needs, of the numbers
// v rounded at one decimal place, the coarsest at which each reads within
// its slack; empty when none within 17 digits does.
std::vector<std::string> shortestnumbers(const std::vector<double> &v, const std::vector<double> &slack,
                                         const int16_t *f);
// A title's text with its quote escapes, from the current point.
void Xstring(const char *text, int16_t font, double size, int16_t color, double angle, bool quote);
// The box of the ink that Xstring would draw with these arguments, from the
// current point (which it keeps), drawing nothing: relative to that point in
// world units; empty (x0 above x1) for a text without ink.
textbox Xstringink(const char *text, int16_t font, double size, double angle, bool quote);

// ---------------------------------------------------------------- PLOT
// Ends a PLOT: the plot file is closed and the screen reopened. Called at the
// end of PLOT (abandoned 0) and by the recovery after an abandoned statement
// (abandoned 1), which also removes the unfinished plot and says that the old
// file is kept or that nothing was written.
void plotdone(int abandoned);

}  // namespace tavo
