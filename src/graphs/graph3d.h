// 3D windows and their surfaces: creation and defaults of the records, the
// grid shape of surface data, boxes, switches and setters, the camera and
// surface motions, and the TYPE listings.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

struct harray;
struct w3drec;
struct surfrec;

// Bits of a 3D window's switch word.
constexpr uint16_t W3FLOOR = 1;      // the floor at the floor height
constexpr uint16_t W3AXES = 2;       // axes through the axes origin
constexpr uint16_t W3XNUM = 4;       // numbers on the x axis (y and z follow)
constexpr uint16_t W3YNUM = 8;
constexpr uint16_t W3ZNUM = 16;
constexpr uint16_t W3BOX = 32;       // the whole box
constexpr uint16_t W3HALFBOX = 64;   // its far half
constexpr uint16_t W3GRID = 128;     // grid lines on the floor and the far faces
constexpr uint16_t W3BOXNUM = 256;   // numbers along the box
constexpr uint16_t W3BOXTITLE = 512; // axis titles along the box
constexpr uint16_t W3ORTHO = 1024;   // parallel projection; clear: perspective
constexpr uint16_t W3BOXCLIP = 2048; // hidden-line quads clipped to the clip box
constexpr uint16_t W3TICS = 4096;    // tic marks on the numbered axes

// Bits of a surface's switch word.
constexpr uint16_t SNET = 1;         // every grid row and column, or the quads outlined
constexpr uint16_t SHBAND = 2;       // lines across the blocks
constexpr uint16_t SVBAND = 4;       // lines along the blocks
constexpr uint16_t SNEEDLES = 8;     // a needle from each point to the box bottom
constexpr uint16_t SHIDE = 16;       // filled quads with hidden lines removed
constexpr uint16_t SSEQUENCE = 32;   // one polyline through all points
constexpr uint16_t SALTERNATE = 64;  // segments 1-2, 3-4, ...
constexpr uint16_t SMARKER = 1024;   // pieces separated by marker rows; stands alone
// The modes that read the data as a grid.
constexpr uint16_t SGRIDMODES = SNET | SHBAND | SVBAND | SHIDE;

// The hidden-line drawing numbers its quads with 16-bit numbers.
constexpr int32_t MAXQUADS = 32767;
// A point that was not given (TRACK and AXES without AT).
constexpr double NOPOINT = -2.222222e22;

// ---------------------------------------------------------------- grid shape
// Greatest common divisor of two positive numbers by Euclid's remainders.
int32_t ourgcd(int32_t a, int32_t b);
// The period of the rows of an n-by-3 point matrix M found by the step
// ratios, a return to the first point or a right-angle turn: positive when a
// test found it, minus the best candidate (1 when none stood out) when none
// did. Always a divisor of n. Reads rows 1..n (n >= 4).
int32_t dim(const harray *M, int32_t n);
// The grid of M: ny rows per block (a divisor of its row count) and
// nx = rows / ny blocks.
void gridshape(const harray *M, int32_t *nx, int32_t *ny);

// ---------------------------------------------------------------- records
// The 3D record of window entry w; null for anything else.
w3drec *get3dwstruc(int16_t w);
// True when entry w is a WINDOW with a 3D record.
bool ckw3d(int16_t w);
// The surface record of a SURFACE entry.
surfrec *surfof(int16_t s);
// The 3D record of entry w, made when missing: an UNKNOWN entry becomes a
// window (frame and image placed to the right of the screen), a 2D window
// gains a record with the defaults; anything else is the error "Illegal type
// for 3d Window".
w3drec *setup3dwindow(int16_t w);
// The window owning member e; for e = 0 the statement's window (the IN
// object, else W3, made a 3D window while it is undefined; a name of another
// kind is the error "%s is not a window").
int16_t get3dwindow(int16_t e);
// Makes the new entry s a surface of window w, first in its ring: its data a
// copy of the MATRIX entry d (a SURFACE d leaves the data to the caller),
// its grid nx by ny or detected when nx is 0 (one block per row count when
// switches has no grid mode), its switch word switches (-1: NEEDLES). The
// window's first surface resets its camera; a later one takes the scale of
// the surface before it.
void setupsurface(int16_t s, int16_t d, int16_t w, int32_t nx, int32_t ny, int16_t switches);
// DELETE of a surface: out of its ring, its records freed, its window's box
// recomputed.
void delsurface(int16_t s);
// A new n-by-1 colour list: a ramp from light through c1 to dark, then from
// dark through c2 to light (c1, c2 < 0: green and red).
harray *makeclist(int16_t n, int16_t c1, int16_t c2);

// ---------------------------------------------------------------- boxes
// A box in world coordinates, per axis lo..hi (lo above hi: nothing in it).
struct box3 {
    double lo[3], hi[3];
};
static_assert(std::is_trivially_copyable_v<box3>);

// Calls fn(w, s) for every surface of window w, in ring order.
void mapsurf(void (*fn)(int16_t w, int16_t s), int16_t w);
// The window that owns surface s.
int16_t findwindowidx(int16_t s);
// The box of surface s after its scale, rotation and translation; a constant
// coordinate m gets m -/+ (.001 |m| + .001).
box3 getsurfacebox(int16_t s);
void updatewbox(int16_t w, int16_t s);
// Recomputes the box of window w from its surfaces (a window without members
// keeps its box).
void computewbox(int16_t w);
// The box of window w as its record holds it.
box3 getwbox(int16_t w);
// The box of w, or the unit box when w has never had one.
void effectivebox(int16_t w, double lo[3], double hi[3]);
void setallscalevals(int16_t w, double sx, double sy, double sz);
// The factor that gives the range lo .. hi the length 1: .5 / (hi/2 - lo/2),
// the half extent formed first so that a range wider than the doubles
// (-1.5E308 .. 1.5E308) keeps its factor; 1 for a range of no extent, none at
// all, or one whose factor passes the doubles (data 1E-310 apart).
double unitscale(double lo, double hi);
// Rescales the surfaces of w so that its box gets the extents a, b, c.
void wboxscale(int16_t w, double a, double b, double c);
// Rescales surface s so that its own box gets the extents a, b, c.
void cboxscale(int16_t s, double a, double b, double c);

// Switches: set or clear bits of the switch word of a 3D window or a surface
// (MARKER stays alone on a surface); anything else is left alone.
void setswitch(int16_t e, int16_t on, uint16_t mask);
// BLANK (on 1) or UNBLANK (0) of a 3D window with its members, or a surface;
// anything else is the error "illegal BLANK/UNBLANK arg.".
void blank3d(int16_t e, int16_t on);
void floorw(int16_t w, double z, int16_t on);
void grids(int16_t w, int16_t n, int16_t on);
void tics(int16_t w, int16_t n, int16_t on);
void axes(int16_t w, double x, double y, double z, int16_t on);

// Setters of a 3D window w.
void wxscale(int16_t w, double v);
void wyscale(int16_t w, double v);
void wzscale(int16_t w, double v);
void wxyzscale(int16_t w, double v);
void wcbxsize(int16_t w, double x0, double x1, double y0, double y1, double z0, double z1);
void wcolor(int16_t w, int16_t c);
void wfloorcolor(int16_t w, int16_t c);
void wgridcolor(int16_t w, int16_t c);
void wticcolor(int16_t w, int16_t c);
void wboxcolor(int16_t w, int16_t c);
void wboxnumbercolor(int16_t w, int16_t c);
void wboxtitlecolor(int16_t w, int16_t c);
void waxescolor(int16_t w, int16_t c);
void waxesnumbercolor(int16_t w, int16_t c);
// Setters of a surface s; the placement setters recompute its window's box.
void topnetcolor(int16_t s, int16_t c);
void botnetcolor(int16_t s, int16_t c);
void ptcolor(int16_t s, int16_t c);
void dots(int16_t s, int16_t n);
void colorlist(int16_t s, const harray *M);
void cxtrans(int16_t s, double d);
void cytrans(int16_t s, double d);
void cztrans(int16_t s, double d);
void cxscale(int16_t s, double v);
void cyscale(int16_t s, double v);
void czscale(int16_t s, double v);
void cxyzscale(int16_t s, double v);

// ---------------------------------------------------------------- camera
void zoom(int16_t w, double a);  // viewing angle a when 0 <= a <= 180
void origin(int16_t w);
// Unit-box scaling of the surfaces and the default camera.
void reset(int16_t w);
void pan(int16_t w, double a);
void tilt(int16_t w, double a);
void twist(int16_t w, double a);
void dolly(int16_t w, double d);
void truck(int16_t w, double d);
void raise3d(int16_t w, double d);
// Orbits the camera about the box centre by a, then pans by a.
void turn(int16_t w, double a);
// Aims the camera at (x, y, z), or at the box centre when x is NOPOINT.
void track(int16_t w, double x, double y, double z);
// A turn by a about view axis k (1 x, 2 y, 3 z) composed into the view.
void setrotation(int16_t w, double a, int k);
// Moves the camera by the view-space vector v (in box extents); v becomes 0.
void settranslation(int16_t w, double v[3]);
// Rotates surface s by a degrees about coordinate axis k through the
// origin (kind 1), the window's box centre (2), the axes origin (3) or its
// own box centre (4).
void prerotate(int16_t s, int kind, int k, double a);

// ---------------------------------------------------------------- listings
void typewindow3d(int16_t w);
void typesurface(int16_t s);

}  // namespace tavo
