// Descriptive statistics: of all elements of a matrix record (pmean,
// pvariance, ...; the hypothesis tests call them directly), and of each column
// of a matrix (the workers of MEAN, STDDEV, ... and of the coefficient of
// variation).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Statistics of all n = rows*cols elements of a record, in storage order.
// An empty record gives 0 from each.
//
// The mean, trimmed by the fraction g at each end: g = 0 sums in storage
// order; otherwise the elements are first sorted ascending in place (the
// caller's record is left holding its values in ascending storage order, its
// shape kept) and, with k = floor(n g), elements k+1 .. n-k are averaged.
double pmean(harray *rec, double g);
// sum (x - mean)^2 / (n - 1); the divisor is 1 when n < 2.
double pvariance(const harray *rec);
// The variance of pvariance as q 2^(2e): q that of the deviations divided by
// 2^e, a power of 2 near the largest of them, so that data near 1E200 or
// 1E-170 keep it where the variance itself is beyond the doubles; ratios
// and roots of variances are formed from q and e.
struct scaledvariance {
    double q;
    int e;
};
scaledvariance pscaledvariance(const harray *rec);
double pstddev(const harray *rec);
// sum |x - mean| / n.
double pavdev(const harray *rec);
// sum z^3 / n and sum z^4 / n with z = (x - mean)/s, s^2 = sum (x - mean)^2 / n
// (the kurtosis not reduced by 3); 0 when the variance is 0.
double pskew(const harray *rec);
double pkurtosis(const harray *rec);
// The middle element, or the mean of the two middle ones; the record is not
// changed.
double pmedian(const harray *rec);
// The most frequent value, the smallest among equally frequent ones; when no
// value repeats, the median. Sorts the record's elements in place, as pmean.
double pmode(harray *rec);
// pstddev / pmean: a record of at most one row warns "PCVAR" and gives 0; a
// mean of 0 gives MAXPOS.
double pcvar(const harray *rec);

// Column workers: result (cols by 1, made by the caller) gets the statistic of
// each column of a. One work column serves all columns; a is not changed.
// _mean: g outside [0, 1/2] warns "MEAN" and counts as 0; g = 1/2 gives the
// median. _stddev and _variance of one row warn that the values are 0;
// _skew and _kurtosis of one row are the shape errors "SKEW" and "KURT".
void _mean(const harray *a, double g, harray *result);
void _stddev(const harray *a, harray *result);
void _variance(const harray *a, harray *result);
void _avdev(const harray *a, harray *result);
void _skew(const harray *a, harray *result);
void _kurtosis(const harray *a, harray *result);
void _median(const harray *a, harray *result);
void _mode(const harray *a, harray *result);
void _cvar(const harray *a, harray *result);

}  // namespace tavo
