// 3D graphs on the views side: DRAW of 3-column data and surfaces, drawing a
// 3D window (floor, box, axes, numbers and labels, surfaces with hidden
// lines), the clipping of its polygons, and the 3D view command language.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/registry.h"

namespace tavo {

struct w3drec;

// DRAW with a 3-column matrix or a surface among its operands: target
// second (0 when there is one operand), data top.
void curve3dop(int16_t second, int16_t top);

// ---------------------------------------------------------------- drawing
// Draws 3D window w completely through the graphics library.
void draw3dwin(int16_t w);
// VIEW or PLOT of a 3D window: drawn, then the interactive view commands on
// it when commands is set (the VIEW statement; never a redraw).
void view3dwind(int16_t w, bool commands);
// One surface of window w, in every mode its switch word asks for; the
// window's view transform is the current one.
void drawsurface(int16_t w, int16_t s);

// The eye's side of the box: per axis the far and near sides, the extent
// from far to near, and the axis order (top, right, third) on the screen.
void findboxpos(const double hi[3], const double lo[3], double far[3], double near[3], double extent[3],
                int16_t order[3]);
// The numbers of the axes whose number switches are on.
void axesnum(const w3drec *v);
// The text of number v of a row of n numbers from u0 to u1 on a 3D axis or
// box edge: one decimal ("%.1lf"), or where the row's largest number is
// below .05 or at least 1E15, the significant digits that tell the row's
// numbers apart, with an exponent.
std::string rownumber3d(double v, double u0, double u1, int n);
// Numbers and title of one box edge direction (axis a, other axis o, side s).
void labelbox(const w3drec *v, const double hi[3], const double lo[3], const double far[3], const double near[3],
              const double d[3], int a, int o, int s);

// ---------------------------------------------------------------- clipping
// Clips the closed polygon of n eye-space vertices (vertex k at V[3k-2..3k])
// to the view pyramid and appends the result as window points (x/z, y/z;
// x, y when parallel) to out, two doubles a point. Returns the points added.
int clippoly(const double *V, int16_t parallel, int n, std::vector<double> &out);
// Clips the polygon of a 3D polygon record (count at [0], 2 at [1], slot k
// at [3k..3k+2], separators x >= 1e300; planar or not) to the box lo..hi,
// face after face: the record itself when every point lies in the box, else
// a record of the same form holding a separator, the cut polygon and a
// separator, or none (a count of 0) when what is left has no area.
std::vector<double> boxclip(const std::vector<double> &P, const double lo[3], const double hi[3]);
// A intersected with the convex polygon B (2D points as x, y pairs): a slot
// list (count at [0], slot k at [2k], [2k+1]) of a separator and each piece
// followed by a separator.
std::vector<double> polyintersect(const std::vector<double> &A, const std::vector<double> &B);

// ---------------------------------------------------------------- commands
// Interprets the 3D view commands of text, or at the prompt ">> " until an
// empty line when text is null. The commands act on target, a 3D window (0:
// the window W3 when it is one), until WINDOW3D or CURVE3D names another.
void cmd3d(const char *text, int16_t target);
// The CMD3D string built-in.
extern const builtintables graph3dbuiltins;

}  // namespace tavo
