// Wrappers of the matrix built-ins: operands fetched from the symbol table,
// defaults supplied, the worker called and its result made a temporary.
#include "linalg/matbuiltins.h"

#include <cmath>

#include "core/operand.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matstats.h"
#include "linalg/mbcommon.h"
#include "linalg/moving.h"
#include "linalg/numtheory.h"
#include "linalg/sort.h"
#include "linalg/structural.h"
#include "linalg/transforms.h"

namespace tavo {

namespace {

// Index 0 marks an omitted operand, so it never reaches getscalar; an operand that is present is
// read even when its value is 0. A moving window left out is therefore 5, while one given as 0
// stays 0 and is refused.
double num(int16_t s, double dflt) { return s ? getscalar(s) : dflt; }
int32_t inum(int16_t s, int32_t dflt) { return s ? trunc32(getscalar(s)) : dflt; }

}  // namespace

int16_t sortf(int16_t a, int16_t b, int16_t c) {
    // One op fetches the operands and takes the answer. It has to stay in scope until the worker
    // returns, since a promoted scalar is only a temporary 1-by-1 matrix.
    promoted op;
    const harray *m = op.matrix(a);
    const double bv = num(b, 1);
    // Zero, negative and NaN columns all become 0 and a fraction is cut: 2.9 sorts on column 2,
    // 0.5 gives 0. Only the upper end is an error.
    const int32_t col = bv > 0 ? trunc32(bv) : 0;
    // The message prints the operand itself, not col, and truncates it first because %.0f would
    // round: with 3 columns, 4.7 is reported as 4, not 5.
    if (col > m->cols) error("SORT: sorting column: %.0f out of range", std::trunc(bv));
    const int16_t dir = num(c, 1) < 0 ? -1 : 1;
    return op.answer(sortedcopy(m, col, dir));
}

int16_t rankorder(int16_t a) {
    promoted op;
    return op.answer(_rankorder(op.matrix(a)));
}

int16_t diag(int16_t a, int16_t b, int16_t c) {
    promoted op;
    // An absent b is replaced by the entry zerox before the fetch, so the worker gets a matrix of
    // diagonals either way.
    const harray *v = op.matrix(a), *d = op.matrix(b ? b : zerox);
    return op.answer(_diag(v, d, num(c, 0)));
}

int16_t getdiag(int16_t a, int16_t b, int16_t c) {
    promoted op;
    const harray *m = op.matrix(a), *d = op.matrix(b ? b : zerox);
    return op.answer(_getdiag(m, d, num(c, 0)));
}

int16_t band(int16_t a, int16_t b, int16_t c) {
    promoted op;
    const harray *m = op.matrix(a), *d = op.matrix(b ? b : zerox);
    return op.answer(_band(m, d, num(c, 0)));
}

int16_t rotate(int16_t a, int16_t b, int16_t c) {
    promoted op;
    const harray *m = op.matrix(a);
    return op.answer(_rotate(m, inum(b, 0), inum(c, 0)));
}

int16_t mesh(int16_t a, int16_t b, int16_t c) {
    promoted op;
    const harray *ma = op.matrix(a), *mb = op.matrix(b);
    return op.answer(_mesh(ma, mb, inum(c, 0)));
}

int16_t compressTAVO(int16_t a, int16_t b, int16_t c, int16_t mode) {
    promoted op;
    const harray *m = op.matrix(a);
    return op.answer(_compressTAVO(m, inum(b, 1), num(c, 0), mode));
}

int16_t cross(int16_t a, int16_t b) {
    promoted op;
    const harray *ma = op.matrix(a), *mb = op.matrix(b ? b : a);
    return op.answer(_cross(ma, mb));
}

int16_t vcross(int16_t a, int16_t b) {
    // Nothing is promoted here, so a scalar is an error. The index tests come first, to keep
    // symtab from being read at 0 or below.
    if (a <= 0 || b <= 0 || symtab[a].type != MATRIX || symtab[b].type != MATRIX)
        error("must have MATRIX arguments in # operator");
    return promoted().answer(
        _vcross(static_cast<const harray *>(symtab[a].val.ptr), static_cast<const harray *>(symtab[b].val.ptr)));
}

int16_t plength(int16_t a, int16_t b) {
    promoted op;
    const harray *m = op.matrix(a);
    return op.answer(_plength(m, num(b, 2)));
}

int16_t rowcolsum(int16_t a, int16_t code) {
    promoted op;
    return op.answer(_rowcolsum(op.matrix(a), code));
}

int16_t partsum(int16_t a) {
    promoted op;
    return op.answer(_partsum(op.matrix(a)));
}

int16_t lmin(int16_t a, int16_t b, int16_t s) {
    promoted op;
    const harray *m = op.matrix(a);
    return op.answer(_lmin(m, num(b, 0), s));
}

int16_t rdup(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
    promoted op;
    const harray *m = op.matrix(a);
    const int32_t meancol = inum(b, -1), cmpcol = inum(c, 0);
    // Any nonzero value turns counting on, a negative one too, unlike the separate flag of
    // bargraph, which must be above 0.
    const bool count = e && getscalar(e) != 0;
    return op.answer(_rdup(m, meancol, cmpcol, num(d, 0), count));
}

int16_t cdf(int16_t a, int16_t b) {
    promoted op;
    // Without points the data are their own points: four distinct values in one column get the
    // fractions 0.25, 0.5, 0.75 and 1.
    const harray *x = op.matrix(a), *p = op.matrix(b ? b : a);
    return op.answer(_cdf(x, p));
}

int16_t covcorr(int16_t a, int16_t code) {
    promoted op;
    // Both sides are reduced modulo 65536, where -629 is 64907. Flag 0 asks for covariances; any
    // other code gives correlations.
    return op.answer(_covcorr(op.matrix(a), uint16_t(code) == uint16_t(-629) ? 0 : 1));
}

// A bucket operand: a MATRIX gives bounds, any other present operand a count.
static histaxis bucketoperand(int16_t s) {
    // Absent is kept apart from a count of 0: the first gets the worker's default, the second is
    // refused there.
    if (!s) return {false, nullptr, 0};
    if (symtab[s].type == MATRIX) return {true, static_cast<const harray *>(symtab[s].val.ptr), 0};
    return {true, nullptr, trunc32(getscalar(s))};
}

int16_t histo(int16_t a, int16_t b, int16_t c) {
    promoted op;
    const harray *x = op.matrix(a);
    // The bucket operands bypass op.matrix because promotion would lose the difference between a
    // scalar and a matrix: 5 asks for five buckets, a 1-by-1 matrix holding 5 gives a bound at 5.
    return op.answer(_histo(x, bucketoperand(b), bucketoperand(c)));
}

int16_t bargraph(int16_t a, int16_t b) {
    promoted op;
    const harray *x = op.matrix(a);
    return op.answer(_bargraph(x, num(b, 0) > 0));
}

int16_t stepgraph(int16_t a) {
    promoted op;
    return op.answer(_stepgraph(op.matrix(a)));
}

int16_t crosscorr(int16_t a, int16_t b, int16_t c, int16_t mode) {
    promoted op;
    const harray *ma = op.matrix(a), *mb = op.matrix(b ? b : a);
    // Lags of 0, given or omitted, let the worker choose half the product of the row counts,
    // capped at the shorter count: 10 and 10 rows give 50, cut to 10, hence 21 result rows.
    return op.answer(_crosscorr(ma, mb, inum(c, 0), mode));
}

namespace {

using movingworker = harray *(*)(const harray *, int32_t, int32_t, int32_t, const harray *);

// The common operands of the moving statistics from position b on.
int16_t moving(movingworker f, const char *name, int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
    promoted op;
    const harray *x = op.matrix(a);
    const int32_t w = inum(b, 5);
    // Tested after truncation, so a window of 0.9 fails as 0. The name passed in serves only this
    // error.
    if (w < 1) valerr(name);
    const harray *wt = e ? op.matrix(e) : nullptr;
    return op.answer(f(x, w, inum(c, 0), inum(d, -1), wt));
}

}  // namespace

int16_t mmean(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) { return moving(_mmean, "MMEAN", a, b, c, d, e); }
int16_t mmedian(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
    return moving(_mmedian, "MMEDIAN", a, b, c, d, e);
}
int16_t mvar(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) { return moving(_mvar, "MVAR", a, b, c, d, e); }
int16_t mstddev(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
    return moving(_mstddev, "MSTDDEV", a, b, c, d, e);
}
int16_t mavdev(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e) {
    return moving(_mavdev, "MAVDEV", a, b, c, d, e);
}

// The quantile in second place shifts the later operands by one, so this cannot go through moving
// and repeats its steps; a change to the window check or defaults there is needed here too.
int16_t mquantile(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t f) {
    promoted op;
    const harray *x = op.matrix(a);
    const int32_t w = inum(c, 5);
    if (w < 1) valerr("MQUANTILE");
    const harray *wt = f ? op.matrix(f) : nullptr;
    return op.answer(_mquantile(x, num(b, 0.5), w, inum(d, 0), inum(e, -1), wt));
}

int16_t convolve(int16_t a, int16_t k, int16_t e1, int16_t e2) {
    promoted op;
    const harray *ma = op.matrix(a), *mk = op.matrix(k);
    return op.answer(_convolve(ma, mk, inum(e1, 1), inum(e2, 1)));
}

int16_t monot(int16_t a, int16_t d) {
    promoted op;
    const harray *x = op.matrix(a);
    // The direction goes on as given, not reduced to its sign as sortf does.
    return op.answer(_monot(x, num(d, 1)));
}

// These four take scalars only and have no defaults; the unnamed promoted lasts until the end of
// the return expression, long enough to take the answer.
int16_t primefact(int16_t a) { return promoted().answer(_primefact(getscalar(a))); }
int16_t divisors(int16_t a) { return promoted().answer(_divisors(getscalar(a))); }
int16_t primes(int16_t a) { return promoted().answer(_primes(getscalar(a))); }
int16_t egcd(int16_t a, int16_t b) { return promoted().answer(_egcd(getscalar(a), getscalar(b))); }

int16_t cprod(int16_t a, int16_t b) {
    promoted op;
    const harray *ma = op.matrix(a), *mb = op.matrix(b);
    return op.answer(_cprod(ma, mb));
}

int16_t cdivf(int16_t a, int16_t b) {
    promoted op;
    const harray *ma = op.matrix(a), *mb = op.matrix(b);
    return op.answer(_cdivf(ma, mb));
}

}  // namespace tavo
