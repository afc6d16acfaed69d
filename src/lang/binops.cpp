// Binary operators: strings go to the string operators; scalars to opval;
// matrices element by element with cyclic extension, or the matrix product,
// the integer power and the repetition operators.
#include "lang/binops.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>

#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/registry.h"
#include "core/strbuiltins.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/elemarith.h"
#include "lang/parser.h"

namespace tavo {

// The element loops poll the interrupt and terminate flags once in every
// ELEMENTPOLLMASK + 1 elements, so that Ctrl-C is answered at once also
// during arithmetic on 10^8 elements; the matrix products once per row.
constexpr int64_t ELEMENTPOLLMASK = 0xFFFF;

// The s-by-s matrix product a * b (both s-by-s).
static harray *squareproduct(const harray *a, const harray *b) {
    int32_t s = a->rows;
    harrayptr r = newharray(s, s);
    for (int32_t i = 1; i <= s; ++i) {
        tavopollflags();
        for (int32_t k = 1; k <= s; ++k) {
            double aik = hel(a, i, k);
            if (aik == 0.0) continue;
            for (int32_t j = 1; j <= s; ++j) hel(r.get(), i, j) = fpadd(hel(r.get(), i, j), fpmul(aik, hel(b, k, j)));
        }
    }
    return r.release();
}

static harray *identity(int32_t s) {
    harray *m = allocharray(s, s);
    for (int32_t i = 1; i <= s; ++i) hel(m, i, i) = 1.0;
    return m;
}

// The pseudo-inverse of a (the kernel that linear algebra supplies).
static harray *pinv(const harray *a) {
    if (!opkernels.pinv) error("negative matrix powers are not available");
    return opkernels.pinv(a);
}

// A^B for a MATRIX A and an integer B.
static harray *matrixpower(const harray *a, double bv) {
    // any integer power: 40000 is 16 squarings (it was refused as not an integer)
    if (std::trunc(bv) != bv) error("non-integer matrix powers not available yet");
    if (!(std::fabs(bv) <= 9007199254740992.0)) error("matrix power %G is beyond the integers of a double", bv);
    int64_t b = int64_t(bv);
    int32_t s = a->rows > a->cols ? a->rows : a->cols;
    if (b == 0) return identity(s);
    if (b == -1) return pinv(a);
    harrayptr base = newharray(s, s);
    for (int32_t i = 1; i <= a->rows; ++i)
        for (int32_t j = 1; j <= a->cols; ++j) hel(base.get(), i, j) = hel(a, i, j);
    if (b < 0) {
        base.reset(pinv(base.get()));
        b = -b;
    }
    harrayptr result(identity(s));
    for (;;) {
        if (b & 1) result.reset(squareproduct(result.get(), base.get()));
        b >>= 1;
        if (b == 0) break;
        base.reset(squareproduct(base.get(), base.get()));
    }
    return result.release();
}

// A^^n (copies one below the other) or A^^'n (rows repeated side by side).
static harray *repeat(const harray *a, int64_t n, bool across) {
    if (hcount(a) == 0) return across ? allocharray(a->rows, int64_t(a->cols) * n) : allocharray(int64_t(a->rows) * n, a->cols);
    int64_t done = 0;
    if (!across) {
        harrayptr r = newharray(int64_t(a->rows) * n, a->cols);
        for (int64_t c = 0; c < n; ++c)
            for (int32_t i = 1; i <= a->rows; ++i)
                for (int32_t j = 1; j <= a->cols; ++j) {
                    hel(r.get(), c * a->rows + i, j) = hel(a, i, j);
                    if ((++done & ELEMENTPOLLMASK) == 0) tavopollflags();
                }
        return r.release();
    }
    harrayptr r = newharray(a->rows, int64_t(a->cols) * n);
    for (int32_t i = 1; i <= a->rows; ++i)
        for (int64_t c = 0; c < n; ++c)
            for (int32_t j = 1; j <= a->cols; ++j) {
                hel(r.get(), i, c * a->cols + j) = hel(a, i, j);
                if ((++done & ELEMENTPOLLMASK) == 0) tavopollflags();
            }
    return r.release();
}

static bool isstring(int16_t s) { return s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING); }
static bool ismatrix(int16_t s) { return s > 0 && symtab[s].type == MATRIX; }

void barlops(int16_t op, int16_t left, int16_t right) {
    if (isstring(left) || isstring(right)) {
        strops(op, left, right);
        freet(left);
        freet(right);
        return;
    }
    if (!(scalarck(left) || ismatrix(left)) || !(scalarck(right) || ismatrix(right)))
        error("only SCALAR or MATRIX types in binary operators");
    // a FUNCTION never evaluated has no value: F + 0 gave 1.797E308
    evaluatedck(left);
    evaluatedck(right);
    bool rep = op == TREP || op == TREPQ;
    if (scalarck(left) && scalarck(right)) {
        double a = getscalar(left), b = getscalar(right);
        int16_t r;
        if (rep) {
            if (b < 0) error("in A^^B or A^^'B, B must be a non-negative integer");
            double n = std::trunc(b);
            if (n > double(XALLOCMAX)) error("Too many elements requested in 'xalloc()'");
            harrayptr m(op == TREP ? allocharray(int64_t(n), 1) : allocharray(1, int64_t(n)));
            for (int64_t k = 1; k <= hcount(m.get()); ++k) {
                hslots(m.get())[k] = a;
                if ((k & ELEMENTPOLLMASK) == 0) tavopollflags();
            }
            r = putmatrix(left, right, m.release());
        } else {
            r = putscalar(left, right, opval(a, b, op));
        }
        pushoperand(r);
        return;
    }
    if (rep) {
        if (!ismatrix(left) || !scalarck(right))
            error("in A^^B or A^^'B, A must be a scalar or a matrix and B must be a scalar");
        double b = std::trunc(getscalar(right));
        if (!(b >= 0)) error("in A^^B or A^^'B, B must be a non-negative integer");
        // any count whose result a matrix can hold (40000 was refused as
        // negative: it wrapped in 16 bits)
        const harray *a = static_cast<harray *>(symtab[left].val.ptr);
        double elements = std::max(1.0, double(hcount(a)));
        if (b * elements > double(XALLOCMAX)) error("Too many elements requested in 'xalloc()'");
        harray *m = repeat(a, int64_t(b), op == TREPQ);
        pushoperand(putmatrix(left, right, m));
        return;
    }
    if (op == TPOW && ismatrix(left) && scalarck(right)) {
        harray *m = matrixpower(static_cast<harray *>(symtab[left].val.ptr), getscalar(right));
        pushoperand(putmatrix(left, right, m));
        return;
    }
    if (elementarith(op, left, right)) return;
    int16_t ta, tb;
    harray *a = getmatrix(left, &ta);
    harray *b = getmatrix(right, &tb);
    harrayptr r;
    if (op == TMUL && ismatrix(left) && ismatrix(right)) {
        if (a->cols != b->rows) {
            freet(ta);
            freet(tb);
            error("matrices to be multiplied must be conformable");
        }
        r = newharray(a->rows, b->cols);
        for (int32_t i = 1; i <= a->rows; ++i) {
            tavopollflags();
            for (int32_t j = 1; j <= b->cols; ++j) {
                double sum = 0.0;
                for (int32_t k = 1; k <= a->cols; ++k) sum = fpadd(sum, fpmul(hel(a, i, k), hel(b, k, j)));
                hel(r.get(), i, j) = sum;
            }
        }
    } else {
        int32_t rows = a->rows > b->rows ? a->rows : b->rows;
        int32_t cols = a->cols > b->cols ? a->cols : b->cols;
        r = newharray(rows, cols);
        int64_t done = 0;
        for (int32_t i = 1; i <= rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) {
                hel(r.get(), i, j) = opval(harrayelem(a, i, j), harrayelem(b, i, j), op);
                if ((++done & ELEMENTPOLLMASK) == 0) tavopollflags();
            }
    }
    freet(ta);
    freet(tb);
    pushoperand(putmatrix(left, right, r.release()));
}

}  // namespace tavo
