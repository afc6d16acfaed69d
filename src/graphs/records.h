// Graph records: windows, their 3D views, curves, titles and surfaces as the
// values of WINDOW, CURVE, TITLE and SURFACE entries, and the member ring.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/memory.h"

namespace tavo {

// Unit codes of positions and sizes.
constexpr int16_t FRACT = 85;
constexpr int16_t INCHES = 86;
constexpr int16_t FFRACT = 87;
constexpr int16_t FINCHES = 88;
constexpr int16_t WORLD = 89;
constexpr int16_t IFRACT = 90;

struct w3drec;

// A 2D window, or the 2D part of a 3D window. Frame and image rectangles are
// in screen units (the longer side of the screen is 1).
struct windrec {
    int16_t blanked;                     // 1 while the window is not drawn
    double wxmin, wxmax, wymin, wymax;   // world limits
    double saveaspect;                   // 0 in memory; in a file the saving screen's height/width
    double fxmin, fxmax, fymin, fymax;   // frame rectangle
    double priority;                     // drawing order, lowest first
    double ixmin, ixmax, iymin, iymax;   // image rectangle
    int16_t imageunits;                  // unit code the image was last given in
    int8_t adjcodes[4];                  // ADJUST codes of x-min, x-max, y-min, y-max
    int16_t imagebox;                    // 1: box round the image
    int16_t framebox;                    // 1: box round the frame
    int16_t framefill;                   // colours: -2 none
    int16_t frameboxcolor;
    int16_t imagefill;
    int16_t imageboxcolor;
    w3drec *w3d;                         // 3D view, null for a 2D window
};
static_assert(std::is_trivially_copyable_v<windrec>);

// The 3D view of a window.
struct w3drec {
    int16_t floorcolor, gridcolor, ticcolor;
    int16_t ntics, ngrid, nboxnum;       // numbers of tics, grid lines, box-number labels
    int16_t boxcolor, boxnumcolor, boxtitlecolor, axescolor, axesnumcolor;
    uint16_t switches;                   // window switch word
    double rotangle;                     // view rotation angle, degrees
    double rotaxis[3];
    double camera[3];
    double viewangle;                    // degrees
    double scale[3];
    double axesorigin[3];
    double boxmin[3], boxmax[3];         // bounding box of the surfaces
    double axisrangemin[3], axisrangemax[3];
    double boxnummin[3], boxnummax[3];
    double clipmin[3], clipmax[3];
    double floorz;                       // floor height
    char *axistitle[3];                  // owned texts, or null
};
static_assert(std::is_trivially_copyable_v<w3drec>);

// A DRAW curve or an axis.
struct curverec {
    int16_t kind;                        // token of the statement that made it
    harray *data;                        // n-by-2 points in dataunits, or null
    int16_t dataunits;
    harray *labels;                      // LABEL matrix, or null
    int16_t hfmt, kfmt, afmt, bfmt, rfmt, efmt;  // number format of the labels
    int16_t vcenter, hcenter;            // label placement
    double xoffset, yoffset;             // label offset
    int16_t offsunits;
    double labelsize;
    int16_t labelunits, labelfont;
    double labelangle;                   // degrees
    int16_t linetype;                    // -1: the pattern below
    double seg1, seg2, gap, tick1, tick2, thick, fill;
    int16_t pointtype, ptfont;
    double ptsize;                       // negative: one size per point in ptsizes
    harray *ptsizes;                     // owned when not null
    int16_t ptunits;
    int16_t labelcolor, linecolor, pointcolor;
    uint16_t wclipsw;                    // clip switches
    double axwxmin, axwxmax, axwymin, axwymax;  // world limits at the last conversion
    int16_t blanked;
};
static_assert(std::is_trivially_copyable_v<curverec>);

struct titlerec {
    char *text;                          // owned, never null in a live record
    int16_t blanked;
    int16_t edge;                        // 0 free, 1 TOP, 2 LEFT, 3 RIGHT, 4 BOTTOM
    double x, y;                         // position in atunits
    double angle;                        // degrees
    double shift;                        // along the text, as a fraction of its length
    int16_t atunits, vcenter, hcenter, font;
    double size;
    int16_t sizeunits;
    int16_t color;
};
static_assert(std::is_trivially_copyable_v<titlerec>);

struct surfrec {
    int16_t blanked;
    int16_t pointtype;
    int16_t nx, ny;                      // grid of the data: nx blocks of ny rows
    int16_t topcolor, bottomcolor, pointcolor;
    uint16_t switches;                   // surface switch word
    harray *data;                        // n-by-3 points, or null
    harray *clist;                       // colour list, or null
    double rotangle;
    double rotaxis[3];
    double translation[3];
    double scale[3];
};
static_assert(std::is_trivially_copyable_v<surfrec>);

// The width and height of the screen in screen units (the longer side is 1);
// set when the display is opened, read by new windows, SAVE and USE.
extern double vwt, vht;

// New records with their defaults (allocated zero-filled; a new title's text
// is an empty string).
windrec *newwind();
curverec *newcurve();
titlerec *newtitle();

// Free a record with everything it owns (null does nothing).
void freew3drec(w3drec *r);
void freewindrec(windrec *r);   // and its 3D record
void freecurverec(curverec *r);
void freetitlerec(titlerec *r);
void freesurfrec(surfrec *r);

// Line types 6, 7, 9, 10, 11 and 12, whose data hold separator rows (rows
// whose x is the first row's): the curve is drawn in pieces between them.
constexpr bool separatedlinetype(int16_t t) {
    return t == 6 || t == 7 || t == 9 || t == 10 || t == 11 || t == 12;
}

// Scales the x coordinates of window w's frame and image by fx and the y
// coordinates by fy, to follow a screen of another shape.
void scalewindow(windrec *w, double fx, double fy);

// The member ring through the entries' links: hookin inserts member directly
// after window (or after any entry of its ring, to append); unhook takes
// member out of its ring and links it to itself.
void hookin(int16_t member, int16_t window);
void unhook(int16_t member);
// The WINDOW entry whose ring holds member, 0 when the links lead nowhere.
int16_t ringwindow(int16_t member);
// The members of window w in ring order (newest first). A ring longer than
// the table is broken: the error "the members of window %s form no ring".
std::vector<int16_t> ringmembersof(int16_t w);

// The first name of prefix followed by the counter curvenum (core/settings.h)
// that is not in the symbol table ("C" gives C0, C1, ...); curvenum moves
// past every number tried.
std::string generatedname(const char *prefix);

// The window of a graph statement or member. For a member g (curve, title,
// surface) the window of its ring. For g = 0 the statement's window: the IN
// object winidx, else W; W is read from the default window file "DW.SAV"
// (FILEDIR, then the program's folder) when it does not exist yet, and an
// undefined name becomes a default window. A name in use for another kind of
// object is the error "%s is not a window".
int16_t getwindow(int16_t g);
// Moves the window old with its ring to the UNKNOWN entry newidx; members
// named after the window ("W.XAXIS") are renamed with it. A member's new
// name already in use refuses the rename, changing nothing.
void renamewindow(int16_t newidx, int16_t old);
// BLANK (flag 1) and UNBLANK (flag 0) of one object: a window with every
// member of its ring, a curve, a title or a surface; any other type is the
// error "bad type in BLANK/UNBLANK".
void blankop(int16_t object, int16_t flag);

}  // namespace tavo
