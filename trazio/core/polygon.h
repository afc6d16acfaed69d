// TRAZIO polygons and point matrices: filling and hatching the polygons of a
// point matrix, smooth curves through one, and polygon lists recorded vertex
// by vertex. A point matrix is an array of doubles: element 0 the number of
// rows n, element 1 the number of columns k (2 or 3), row r (1..n) from
// element r*k; a row whose first value is at least 1e300 separates polygons.
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

extern polyrec *openpoly;      // the polygon being recorded, or null
extern double *tangentJx;      // curve tangents, shared with spline fonts
extern double *linevJx;        // curve unit chords, shared with spline fonts
extern int32_t tlsizeJx;       // doubles each of the two buffers holds
extern int16_t splineswJx;     // a spline font is selected: the buffers are kept

// Fills or hatches the polygons of a 2-column point matrix. spacing > 0:
// hatch lines that far apart (world units); < 0: -spacing lines; 0 solid.
// flags: bit 0 draw, bit 1 return the segments (a 2-column point matrix, two
// rows per segment, freed by the caller), bit 2 the points are view units.
// Null when nothing is returned, for an empty or a 3-column matrix.
double *DFILLP(double *m, double spacing, double angle, int16_t flags);
// A smooth curve through the rows of a point matrix at the parameters of
// params (an int32 count m in its first four bytes, then m doubles at
// elements 1..m, fractions of the total chord length), with the tangent
// scale flatness, the tangent record dirs or null, and option as the chord
// flag. mode >= 0 draws it; mode != 0 returns it as a 2-column point matrix
// (freed by the caller), mode 0 returns null.
double *DSPLINEP(double *m, const double *params, double flatness, const double *dirs, int16_t option,
                 int16_t spare, int16_t mode);

// Polygon lists.
void DPOLY(int16_t closecode, int16_t sign, int16_t attr1, int16_t attr2, int16_t attr3);
void DVERTEX3(double x, double y, double z, int16_t code);
void DRVERTEX3(double dx, double dy, double dz, int16_t code);
void DVERTEX(double x, double y, int16_t code);
void DRVERTEX(double dx, double dy, int16_t code);
polyrec *DENDPOLY(int16_t closecode);
void DAPOLY(polyrec *list, int16_t to3d, int16_t sign, int16_t attr1, int16_t attr2, int16_t attr3);
void DENQPOLY(const polyrec *p, int16_t *is3d, int16_t *sign, int16_t *attr1, int16_t *attr2, int16_t *attr3);
polyrec *DJOINP(polyrec *a, polyrec *b);
polyrec *DPLOP(polyrec *p);
polyrec *DCOPYP(const polyrec *list);
void DKILLP(polyrec *list);
void DPECODE(polyrec *list, const int16_t *table);
void DDRAWP(const polyrec *list, int16_t mask);
double *DMATRIXP(const polyrec *list, int16_t **codes);
polyrec *DPOLYLP(const double *m, const int16_t *codes);
void DKILLM(double *m, int16_t *codes);

}  // namespace trazio
