// The simulated power of the two-group survival test (HBPOWER).
#pragma once
#include "core/memory.h"

namespace tavo {

// The failure time that the uniform number u gives in the survival table m
// (rows: time t_l, probability S_l of surviving beyond it, decreasing from
// 1): with l the first row whose probability is at most u, mode 0 (step
// lookup) gives t_l, so that a draw survives beyond t_l with probability S_l
// exactly; any other mode interpolates linearly between rows l - 1 and l.
// Both give MAXPOS (never fails) when no probability is at most u. The
// caller has checked that the first probability is at least 1.
double failCalc(double u, const harray *m, int mode);

// The share of R replicate trials in which the grouped survival test with
// weight exponent g rejects at level alpha: n subjects enter per time unit
// for A time units, alternately in groups 1 and 2, fail at times drawn from
// the tables m1 and m2 and are censored at A + F. Parameters out of range:
// the warning "input out of range in hbpower" and -1. A replicate without
// failures, or whose variance matrix is singular, counts as not
// significant. Draws 1 + R floor(n A) numbers of the one uniform stream.
double HBpower(const harray *m1, const harray *m2, double alpha, double n, double A, double F, double R, double g);

}  // namespace tavo
