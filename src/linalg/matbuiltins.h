// Wrappers of the matrix built-ins of sorting, structure, statistics, moving
// windows, number theory and transforms: each takes symbol-table indices (0
// for an absent operand; a few take plain numbers, named below), fetches its
// operands, calls its worker and returns the index of a new MATRIX temporary.
// A scalar given for a matrix operand is promoted to a 1-by-1 matrix, which
// is released afterwards; the caller releases the operands themselves.
#pragma once
#include <cstdint>

namespace tavo {

int16_t sortf(int16_t a, int16_t b, int16_t c);  // -614 SORT: matrix; column (1); direction (1)
int16_t rankorder(int16_t a);                    // -644 rank order

int16_t diag(int16_t a, int16_t b, int16_t c);     // -616: values; diagonals (0); fill (0)
int16_t getdiag(int16_t a, int16_t b, int16_t c);  // -617 GETDIAG: matrix; diagonals (0); fill (0)
int16_t band(int16_t a, int16_t b, int16_t c);     // -649 BAND: matrix; diagonals (0); fill (0)
int16_t rotate(int16_t a, int16_t b, int16_t c);   // -636: matrix; shift; flag (rows)
int16_t mesh(int16_t a, int16_t b, int16_t c);     // -637: a; b; flag (rows)
// -610 (mode 1: rows that differ) and -639 (mode 0: rows that equal):
// matrix; column (1); value (0); mode is a plain number.
int16_t compressTAVO(int16_t a, int16_t b, int16_t c, int16_t mode);
int16_t cross(int16_t a, int16_t b);     // -612: a; b (a)
int16_t vcross(int16_t a, int16_t b);    // -611 and the "#" operator: both MATRIX entries
int16_t plength(int16_t a, int16_t b);   // -635 LENGTH: matrix; p (2)
int16_t rowcolsum(int16_t a, int16_t code);  // -732 row sums, -731 column sums: code is the built-in's
int16_t partsum(int16_t a);                  // -744 running column sums
int16_t lmin(int16_t a, int16_t b, int16_t s);  // -664 (s = 1) minima, -665 (s = -1) maxima; tolerance (0)
// -696 RDUP: matrix; mean column (-1); comparison column (0); tolerance (0);
// count flag (off).
int16_t rdup(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);

int16_t cdf(int16_t a, int16_t b);          // -628 CDF: data; points (the data)
int16_t covcorr(int16_t a, int16_t code);   // -629 COV, -630 CORR: code is the built-in's
int16_t histo(int16_t a, int16_t b, int16_t c);  // -631 HISTO: data; x buckets (20); y buckets (20)
int16_t bargraph(int16_t a, int16_t b);     // -633 BARGRAPH: (x, height) rows; separate flag (0)
int16_t stepgraph(int16_t a);               // -632 step graph
// -615 CROSSCORR (mode 0), -773 CROSSCOV (mode 1): a; b (a); lags (0: the
// default); mode is a plain number.
int16_t crosscorr(int16_t a, int16_t b, int16_t c, int16_t mode);

// Moving statistics: data; window (5); offset (0); end code (-1); weights (none).
int16_t mmean(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);    // -667 MMEAN
int16_t mmedian(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);  // -668 MMEDIAN
int16_t mvar(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);     // -669 MVAR
int16_t mstddev(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);  // -670 MSTDDEV
int16_t mavdev(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e);   // -671 MAVDEV
// -774 MQUANTILE: data; quantile (0.5); window (5); offset (0); end code (-1); weights.
int16_t mquantile(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t f);
int16_t convolve(int16_t a, int16_t k, int16_t e1, int16_t e2);  // -775: matrix; kernel; end codes (1, 1)
int16_t monot(int16_t a, int16_t d);                             // -786: matrix; direction (1)

int16_t primefact(int16_t a);         // -638 FACTOR
int16_t divisors(int16_t a);          // -752 divisors
int16_t primes(int16_t a);            // -751 PRIMES
int16_t egcd(int16_t a, int16_t b);   // -707 EGCD

int16_t cprod(int16_t a, int16_t b);  // -645 CPROD
int16_t cdivf(int16_t a, int16_t b);  // -646 CDIV

// Built-ins that evaluate a function (a user function or a scalar built-in)
// at points, one call per point.
// Polar curves over the column of points p: -700 r = f(t) (f is 0), -699
// t = f(r) (g is 0), -701 r = f(s), t = g(s); rows (r cos t, r sin t).
int16_t polartrans(int16_t f, int16_t g, int16_t p, int16_t code);
// -692 LINLOG, -693 LOGLIN, -694 LOGLOG of the (x, y) data a (b is 0), or of
// the function a over the column of x values b.
int16_t logtrans(int16_t a, int16_t b, int16_t code);
// -666: f applied to each element of m: f(x), f(i, j) or f(i, j, x) by the
// number of arguments f takes; a matrix of m's shape.
int16_t mapply(int16_t f, int16_t m);

}  // namespace tavo
