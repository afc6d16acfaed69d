// Structural matrix built-ins: diagonals and bands, rotation, interleaving,
// row selection, row pairs, cross products, row norms, dot products, extreme
// positions, traces, sums, membership, local extremes and duplicate merging.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Position (row, column) of the latest extreme found by minmaxrc; read by the
// scalar dispatch after the call.
struct rcpair {
    int32_t row;
    int32_t col;
};
extern rcpair rcs;  // set by minmaxrc

// Square matrix with V's columns (a one-row V as a column) on the diagonals
// listed in D, every other element f. N = n + min |D_b|.
harray *_diag(const harray *v, const harray *d, double f);
// Column b holds diagonal D_b of m, padded with f to min(r, c) rows. An index
// outside -r < d < c is the error "GETDIAG: illegal diagonal index specified".
harray *_getdiag(const harray *m, const harray *d, double f);
// Copy of m keeping only the diagonals given by the first rows(D) elements of
// D, every other element f. Bad index: "BAND: illegal diagonal index specified".
harray *_band(const harray *m, const harray *d, double f);
// Rows (flag >= 0) or columns (flag < 0) shifted cyclically by k (down, right).
harray *_rotate(const harray *m, int32_t k, int32_t flag);
// Rows (flag >= 0) or columns (flag < 0) of a and b interleaved, a smaller
// operand repeating cyclically.
harray *_mesh(const harray *a, const harray *b, int32_t flag);
// The rows of m whose column j equals v (mode 0) or differs from v (other
// modes). j outside 1..cols: "COMPRESS: column number %hd out of range".
harray *_compressTAVO(const harray *m, int32_t j, double v, int16_t mode);
// Every row of a joined to every row of b: (ra*rb)-by-(ca+cb).
harray *_cross(const harray *a, const harray *b);
// Cross product of two 3-element matrices (a 3-by-1 column), or row by row of
// two 3-column matrices; otherwise the shape error of "# operator".
harray *_vcross(const harray *a, const harray *b);
// The p-norms of the rows as a column; p < 0: "LENGTH: norm must be non-negative".
harray *_plength(const harray *m, double p);
// Sum of a_k * b_k over the common element count in storage order.
double dot(const harray *a, const harray *b);
// Writes into *pos the row and column of the first element (storage order)
// with the largest s*x (s = +1 or -1); (0, 0) when m has no elements.
void minmaxrc(double s, const harray *m, rcpair *pos);
// The scalar built-ins -407 to -410: the row or the column of the largest
// (-407, -408) or smallest (-409, -410) element; also sets rcs.
double minmaxpos(int16_t code, const harray *m);
// Sum of the diagonal elements.
double tracem(const harray *m);
// Row sums as a column (code -732) or column sums as a row (any other code).
harray *_rowcolsum(const harray *m, int16_t code);
// Running sums down each column.
harray *_partsum(const harray *m);
// 1 when some element of m equals x exactly, else 0.
double element(const harray *m, double x);
// The rows of m at the local minima (s = +1) or maxima (s = -1) of its last
// column, with tolerance t.
harray *_lmin(const harray *m, double t, int16_t s);
// m with near-duplicate rows merged: a mean column (<0 all, 0 none), j
// comparison column (0: sum of absolute differences, <0: Euclidean distance),
// tolerance t (negative: only consecutive runs), count flag adds a column.
harray *_rdup(const harray *m, int32_t a, int32_t j, double t, bool count);

// MAXELEM (sign > 0) and MINELEM (sign < 0): the largest or smallest element;
// -MAXPOS or MAXPOS for an empty matrix.
double minmax(double sign, const harray *m);

}  // namespace tavo
