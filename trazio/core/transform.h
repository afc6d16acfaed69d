// TRAZIO four-by-four transformation: the current transform with its switch
// and stack, and the matrix functions the graph code builds transforms with.
// Matrices are 16 doubles in column order: element k is row k%4, column k/4,
// so x' = T0 x + T4 y + T8 z + T12, y' = T1 x + T5 y + T9 z + T13,
// z' = T2 x + T6 y + T10 z + T14; the bottom row is kept but never used.
#pragma once
#include <cstdint>

#include "trazio/raster/stacks.h"

namespace trazio {

extern double tTransJx[16];         // the current transform
extern int16_t transformswJx;       // 0 off, -1 identity-marked, 1 active
extern int16_t flushcacheswJx;      // set when the transform may have changed
extern valnode<16> *tstacktopJx;    // transform stack, null when empty

// Current transform. Each sets the transform-changed mark unless said.
double *DAPPLY(const double *m);  // T := m; -1 becomes 1; returns m
void DLCOMPOSE(const double *m);  // T := T m (m acts first)
void DRCOMPOSE(const double *m);  // T := m T (m acts last)
void DIDENT();                    // identity; nothing when already marked so
int16_t DXTRANSFORM(int16_t on);  // 0 off; else -1 or 1 by the matrix
void DPUSHT();                    // pushes a copy (no mark)
void DPOPT();                     // pops; empty stack: DIDENT
void DFLUSHT();                   // frees the stack, DIDENT
void DENQT(double *m);            // copies T out (no mark)

// Matrix functions; a null matrix argument means the current transform.
void DVMULT(double *x, double *y, double *z, const double *m);  // point by the upper three rows
void DMMULT(double *a, const double *b);                         // a := b a
// dst := inverse of the affine src; dst may be src. Returns 1, or 0 for a
// singular 3-by-3 block, when dst is left unchanged.
int16_t DINVERSE(double *dst, const double *src);
void DROTATE(double *dst, const double *axis, double degrees);
void DIROTATE(const double *m, double *axis, double *degrees);
void DSCALE(double *dst, double sx, double sy, double sz);
void DTRANSLATE(double *dst, double tx, double ty, double tz);
// The 2-by-2 minor of the upper-left 3-by-3 block of m without column c and
// row r (1..3).
double di(int c, int r, const double *m);

}  // namespace trazio
