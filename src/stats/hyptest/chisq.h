// The chi-square tests: observed against expected values, a histogram
// against a distribution function, two count vectors, and the rows of a
// contingency table.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The continuity correction of one cell: c, but never more than |O - E|.
double continuity(double diff, double c);

// CHISQ1T: [X2, df, U] of d against e (null: every expected value the mean
// of d) with variances v (null: e), df = k - m, c the continuity correction;
// e or v of another size than d is the shape error "CHISQ1T".
harray *_chisq1t(const harray *d, const harray *e, double m, const harray *v, double c, int16_t print);
// CHISQFT: [X2, U, df] of a k-by-2 histogram (bin edges, counts) against
// the function f (0: uniform over the edges); expected counts are the total
// of the counts times the bins' probabilities. A negative bin probability
// is the error "CHISQFT: not a distribution".
harray *_chisqft(const harray *d, int16_t f, double m, double c, int16_t print);
// CHISQ2T: [X2, U, df] of two count vectors; df = k - m, less one for each
// cell where both are 0; a negative count is an error.
harray *_chisq2t(const harray *d1, const harray *d2, double m, int16_t print);
// CNTAB1: [X2, U, df, V, CC] of an r-by-c table of counts, cells equal to
// the marker absent.
harray *_cntab1(const harray *t, double marker, int16_t print);

// Wrappers (-714 CHISQ1T, -736 CHISQFT, -715 CHISQ2T, -716 CNTAB1).
int16_t chisq1t(int16_t d, int16_t e, int16_t m, int16_t v, int16_t flag);
int16_t chisqft(int16_t d, int16_t f, int16_t m, int16_t flag);
int16_t chisq2t(int16_t d1, int16_t d2, int16_t m);
int16_t cntab1(int16_t t, int16_t marker);

}  // namespace tavo
