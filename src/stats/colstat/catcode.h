// Preparing data for the regressions: indicator (dummy) columns of categorical
// columns, tables of counts per covariate pattern, and the mean with a t
// confidence interval.
#pragma once
#include "core/memory.h"

namespace tavo {

// CATTRAN: coding has one element per column of data (storage order, values
// truncated): 0 drops the column, 1 copies it, k >= 2 makes k - 1 indicator
// columns of its levels 1 .. k-1 (level 0 the reference: all zero). A coding
// of another size is "CATTRAN: argument out of range"; a negative value or a
// level outside 0 .. k-1 is refused with the label. A new r by w matrix.
harray *_cattrans(const harray *data, const harray *coding);
// MAKECTAB: coding has one element per column; nonzero keeps the column; the
// last column is the response, its coding value -L with L response levels and
// its data whole numbers 1 .. L. One row per distinct pattern of the kept
// covariates (ascending), followed by the L counts of each response. A coding
// of another size is the shape error "MAKECTAB"; the other misfits are
// refused with the label. A new u by (g - 1 + L) matrix.
harray *_makectab(const harray *data, const harray *coding);
// The mean of all elements with the p confidence interval of Student's t:
// (mean, lower, upper). Fewer than 2 elements is the shape error "MEANC", p
// outside [0, 1] "MEANC: argument out of range".
harray *_meanc(const harray *data, double p);

}  // namespace tavo
