// Scaling by powers of 2 for data near the ends of the doubles: the one rule
// by which a worker chooses the power, scales its data and puts results back.
#pragma once
#include <climits>
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The rule. From the data's largest magnitude m, through its exponent
// e = rangeexp (m in [2^(e-1), 2^e), 0 for no finite nonzero value), a worker
// takes the shift s = pow2shift(e, rule) and works on its data times 2^s,
// which is exact while no value falls below the normal range; an algorithm
// whose operations are homogeneous of degree d then gives bit for bit the
// digits of the unscaled one times 2^(d s), and its result x is put back as
// x times 2^(-d s) (pow2back), overflowing only where the true value does.
// s is chosen from e alone:
//   e > top      s = to - e, so that the largest lies in [2^(to-1), 2^to)
//                (a rule with a fixed step `by` takes s = -by instead);
//   e < bottom   s = upto - e, so that the largest lies in [2^(upto-1), 2^upto);
//   otherwise    s = 0: data in the middle of the range are worked on as given.
// The rows of the workers: FACTORSCALE (LU, QR), FARSCALE (the geometric
// predicates' coordinates), COEFSCALE (CEL and EL2's coefficients, e raised
// by the growth of their terms), CURVESCALE (the curve fits and smoothing),
// dftscale (the DFT, whose sums grow with the length 2^p).
struct pow2rule {
    int top;                 // data with e > top are scaled down
    int to;                  // ... to the largest in [2^(to-1), 2^to)
    int by = 0;              // or, when nonzero, down by 2^by exactly
    int bottom = INT_MIN;    // data with e < bottom are scaled up
    int upto = 0;            // ... to the largest in [2^(upto-1), 2^upto)
};

// LU and QR: the growth of an elimination or of reflections (up to a factor
// 2^23) stays in the doubles below 2^1000, while an element below
// 2^(e-1000-1022) of a scaled-down matrix loses digits; a matrix below
// 2^-512 is brought up to 1.
constexpr pow2rule FACTORSCALE = {1000, 1000, 0, -512, 0};
// Coordinates within 2^1000 leave their differences, rotations and multiples
// by a few thousand in the doubles.
constexpr pow2rule FARSCALE = {1000, 1000};
// CEL and EL2: terms that would reach 2^960 are brought near 2^512.
constexpr pow2rule COEFSCALE = {961, 513};
// Curve fits and SMOOTH: a column beyond 2^1000 is worked on at 2^-24 of its
// size, one constant that the results of each kind combine.
constexpr pow2rule CURVESCALE = {1000, 1000, 24};
// The DFT of 2^p points: its sums reach 8 times the length times the largest
// value, so data beyond 2^(1020 - p) are brought down to it.
constexpr pow2rule dftscale(int p) { return {1020 - p, 1020 - p}; }

int pow2shift(int e, const pow2rule &rule);

// The exponent e with max |x[k*step]| (k < n) in [2^(e-1), 2^e), 0 when every
// value is 0 or when one is not finite.
int rangeexp(const double *x, int64_t n, int64_t step);
int rangeexp(const harray *a);
inline int rangeexp(double x) { return rangeexp(&x, 1, 1); }
// x[k*step] times 2^s, exact while no value falls below the normal range.
void scaleexp(double *x, int64_t n, int64_t step, int s);
void scaleexp(harray *a, int s);
// A result of degree d computed from data scaled by 2^s, put back.
double pow2back(double x, int s, int d = 1);

}  // namespace tavo
