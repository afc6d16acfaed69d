// Survival curves: the Kaplan-Meier product-limit estimate of (time, event)
// rows and the actuarial life-table estimate of grouped intervals, with
// Greenwood variances and log-log confidence bands, as plain tables.
#pragma once
#include "core/memory.h"

namespace tavo {

// The estimator tables: rows (time, S, V) or, with a band (0 < level <= 1),
// (time, S, V, lower, upper); S the survival just after the row's time, V
// its Greenwood variance. level 0 gives no band; any other level outside
// (0, 1] is the error "LABEL: illegal argument".

// Kaplan-Meier of (time, event) rows sorted by time, failures before
// censorings within a time (at least one row).
harray *KMcurve(const harray *sorted, double level);
// Life table of (time, entering, failing, withdrawn) rows sorted by time (at
// least one row, counts checked by the caller).
harray *ACTcurve(const harray *sorted, double level);

// The workers of KMCURVE and ACTCURVE: the table of unsorted input, a sorted
// copy handed to the estimator. m has the right column count and at least
// one row.
harray *_kmf(const harray *m, double level);
harray *_actf(const harray *m, double level);

}  // namespace tavo
