// Statistical matrix built-ins: the empirical distribution function,
// covariance and correlation, histograms, bar and step outlines, and the
// cross-correlation and cross-covariance of columns.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// For each row of p: its coordinates and the fraction of rows of x at or
// below it in every column; sorted on all columns. Column counts must agree.
harray *_cdf(const harray *x, const harray *p);
// Covariance (flag 0, divisor n-1) or correlation (flag 1) of the columns.
harray *_covcorr(const harray *x, int16_t flag);
// One axis of a histogram: present = the operand was given; bounds = its
// matrix of bucket bounds (null for a bucket count); count = the count.
struct histaxis {
    bool present;
    const harray *bounds;
    int32_t count;
};
// Histogram of a vector (k-by-2 lower bounds and counts) or of the points of
// a 2-column matrix (kx-by-ky counts).
harray *_histo(const harray *x, histaxis bx, histaxis by);
// Outline of the bars of the (x, height) rows: joined, or each bar back to 0
// when separate.
harray *_bargraph(const harray *x, bool separate);
// Staircase through the (x, y) rows: horizontal first, then vertical.
harray *_stepgraph(const harray *x);
// Cross-correlation (mode 0) or cross-covariance (other modes) of every column
// of a against every column of b for lags -L..L (L 0: the default).
harray *_crosscorr(const harray *a, const harray *b, int32_t lags, int16_t mode);

}  // namespace tavo
