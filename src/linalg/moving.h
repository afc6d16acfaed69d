// Moving statistics down the columns of a matrix (mean, median, quantile,
// variance, standard deviation, average deviation) with their end rules, the
// two-dimensional circular convolution, and monotone regression.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// An end rule: the value at the 0-based position (i, j) of the nr-by-nc
// matrix whose element (1, 1) is at values, for positions outside it too.
using extfn = double (*)(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);

// g mod l in 0..l-1 for any sign of g (l > 0).
int64_t mod(int64_t g, int64_t l);
double ze(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);        // zero outside
double ce(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);        // clamped
double pe(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);        // periodic
double epe(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);       // even, ends repeated
double ope(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);       // odd, ends repeated
double epenodup(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);  // even, ends once
double openodup(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);  // odd, ends once
double bce(const double *values, int64_t i, int64_t j, int64_t nr, int64_t nc);       // clamp, doubled period

// The end rule of a moving statistic's end code: 0 ze, 1 pe, 2 epenodup,
// 3 openodup, 4 epe, 5 ope, any other ce.
extfn movingext(int32_t endcode);

// Moving statistics of each column of x over a window of w rows starting
// offset - floor(w/2) rows from the output row, extended at the ends by the
// end code's rule, weighted by the rows of weight column ((l-1) mod u)+1 of
// wt (null: all weights 1). Each has x's shape. Errors: w < 0 (and for the
// quantile q outside 0..1) the value error of the name, and so is a window
// longer than x's rows (when it has any); wt with fewer than w rows the
// shape error.
harray *_mmean(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt);
harray *_mmedian(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt);
harray *_mquantile(const harray *x, double q, int32_t w, int32_t offset, int32_t endcode, const harray *wt);
harray *_mvar(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt);
harray *_mstddev(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt);
harray *_mavdev(const harray *x, int32_t w, int32_t offset, int32_t endcode, const harray *wt);

// Circular convolution of a with the kernel k, both padded with zeros to the
// larger shape and extended by the end rules of e1 (of a) and e2 (of k).
harray *_convolve(const harray *a, const harray *k, int32_t e1, int32_t e2);
// Copy of x whose last column is replaced by its least-squares monotone fit:
// non-decreasing for d >= 0, non-increasing for d < 0.
harray *_monot(const harray *x, double d);

}  // namespace tavo
