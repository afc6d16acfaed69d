// The weighted Mantel-Haenszel statistic of stacked 2-by-k survival tables,
// the builders of those tables from raw survival data, and the tests MHT,
// STEST and SURVT built on them.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Stacked tables: a matrix of k columns (groups) and two rows per failure
// time: row 2l-1 the failures of each group at that time, row 2l the subjects
// of each group at risk then who did not fail. An odd last row belongs to no
// table.

// The statistic C of the stacked tables t with weights N^g (N a table's
// total) and, for two groups, the continuity correction c. Tables with a
// total below 2 are left out. Returns false, leaving C unset, when the
// variance matrix of the weighted observed-minus-expected counts is singular
// (no table left, or a group that nobody is at risk in). Polls Q, which
// abandons the statement with "LABEL INTERRUPTED BY Q".
bool weightedmh(const harray *t, double g, bool c, double &C, const char *label);
// The same statistic; a singular variance matrix is the error "LABEL:
// singular variance matrix (no failures, or a group with nobody at risk)".
double OMTGstatval(const harray *t, double g, bool c, const char *label);
// r (3-by-1) = [C, k - 1, upper chi-square probability of C with k - 1
// degrees of freedom]; errors as OMTGstatval.
void localmhtest(const harray *t, double g, bool c, harray *r, const char *label);

// The stacked 2-by-2 tables of two samples of (time, event) rows: one table
// per time at which a subject fails, except that the last single unread
// observation forms none. Inputs unchanged (times all numbers); the caller
// owns the result.
harray *schange(const harray *a, const harray *b);
// The stacked 2-by-k tables of (time, event, group) rows, groups 1..k (k the
// largest group number): one table per time at which a subject fails. Group
// numbers are truncated; the caller has checked that they lie in 1..rows
// and that every time is a number.
harray *rschange(const harray *m);

// The grouped test of (time, event, group) rows without explanation, for the
// simulations: r = [C, df, p]; returns false when the variance matrix is
// singular (r then unset).
bool hbtest(const harray *m, double g, harray *r);

// The tests with their explanations (printed when print is set); each returns
// a new 3-by-1 column [C, df, p]. _mht: stacked tables (k >= 2 columns, at
// least 2 rows); _stest: two samples of (time, event) rows; _sgtest: (time,
// event, group) rows. The shapes are the callers' to check.
harray *_mht(const harray *t, double g, bool c, bool print);
harray *_stest(const harray *a, const harray *b, double g, bool c, bool print);
harray *_sgtest(const harray *m, double g, bool print);

}  // namespace tavo
