// Element-wise + - * / over whole matrices: blocks of plain IEEE operations
// in the widest lanes the processor has, checked for a result that is not
// finite; such a block is computed again element by element through the
// guarded operations, which repair and report it. Also the filling of ranges.
#include "lang/elemarith.h"

#include <cmath>
#include <cstring>

#include "core/exitsig.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "core/vecmath.h"
#include "lang/binops.h"
#include "lang/elemarithlanes.h"
#include "lang/parser.h"

namespace tavo {

namespace {

// Elements of one block. When the result goes into an operand's own record
// (a temporary taken in place), a block's results wait in a buffer on the
// stack until the whole block is known to be finite, so that the operands
// are still there when it must be computed again. The interrupt flags are
// polled once in POLLBLOCKS blocks (65536 elements, as in the general loop).
constexpr int64_t BLOCK = 512;
constexpr int64_t POLLBLOCKS = 128;

struct sse2 {};

// The widest form the processor runs (all give the same bits), chosen once
// at the program's start.
arithblockfn choose() { return vlanes() == 8 ? arithblock512 : vlanes() == 4 ? arithblockwide : arithblocknarrow; }
const arithblockfn arithblock = choose();

// out[k] = x[k] op y[k] for k < n, with the single value xv or yv in place of
// x or y as s says; out is x or y itself when inplace is set. A block with
// a result that is not finite goes element by element through opval, in
// order, so its reports come as the general loop gives them.
void elements(int16_t op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n,
              bool inplace) {
    alignas(64) double buf[BLOCK];
    int64_t blocks = 0;
    for (int64_t k = 0; k < n; k += BLOCK) {
        const int64_t m = n - k < BLOCK ? n - k : BLOCK;
        const double *xb = s == spread::leftvalue ? x : x + k;
        const double *yb = s == spread::rightvalue ? y : y + k;
        if (arithblock(op, s, xb, xv, yb, yv, inplace ? buf : out + k, m)) {
            if (inplace) std::memcpy(out + k, buf, size_t(m) * sizeof(double));
        } else {
            for (int64_t i = 0; i < m; ++i)
                out[k + i] = opval(s == spread::leftvalue ? xv : xb[i], s == spread::rightvalue ? yv : yb[i], op);
        }
        if (++blocks % POLLBLOCKS == 0) tavopollflags();
    }
}

bool ismatrix(int16_t s) { return s > 0 && symtab[s].type == MATRIX && symtab[s].val.ptr; }
harray *recordof(int16_t s) { return static_cast<harray *>(symtab[s].val.ptr); }
bool sameshape(const harray *a, const harray *b) { return a->rows == b->rows && a->cols == b->cols; }

}  // namespace

bool arithblocknarrow(int op, spread s, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
    return arithlanes<2, sse2>::run(op, s, x, xv, y, yv, out, n);
}

bool elementarith(int16_t op, int16_t left, int16_t right) {
    const int16_t kind = op == TMULQ ? TMUL : op == TDIVQ ? TDIV : op;
    if (kind != TPLUS && kind != TMINUS && kind != TMUL && kind != TDIV) return false;
    const bool lm = ismatrix(left), rm = ismatrix(right);
    if (!(lm || scalarck(left)) || !(rm || scalarck(right))) return false;
    if (op == TMUL && lm && rm) return false;  // the matrix product
    harray *a = lm ? recordof(left) : nullptr, *b = rm ? recordof(right) : nullptr;
    // a 1-by-1 matrix against a larger one extends cyclically to its value;
    // against an empty one the general loop's shape rules hold
    spread s;
    if (lm && rm && sameshape(a, b)) s = spread::both;
    else if (rm && b->rows > 0 && b->cols > 0 && (!lm || hcount(a) == 1)) s = spread::leftvalue;
    else if (lm && a->rows > 0 && a->cols > 0 && (!rm || hcount(b) == 1)) s = spread::rightvalue;
    else return false;
    const harray *shape = s == spread::leftvalue ? b : a;
    const double xv = s == spread::leftvalue ? (lm ? hslots(a)[1] : getscalar(left)) : 0.0;
    const double yv = s == spread::rightvalue ? (rm ? hslots(b)[1] : getscalar(right)) : 0.0;
    const double *x = s == spread::leftvalue ? nullptr : hslots(a) + 1;
    const double *y = s == spread::rightvalue ? nullptr : hslots(b) + 1;
    // a temporary array operand is not read after this operation: it takes
    // the result, saving a fresh block (and its first touch of every page)
    int16_t host = 0;
    if (s != spread::leftvalue && istemp(left)) host = left;
    else if (s != spread::rightvalue && istemp(right) && right != left) host = right;
    harrayptr fresh;
    harray *out;
    if (host) {
        out = recordof(host);
    } else {
        fresh = newharrayraw(shape->rows, shape->cols);
        out = fresh.get();
    }
    elements(kind, s, x, xv, y, yv, hslots(out) + 1, hcount(shape), host != 0);
    if (host) symtab[host].val.ptr = nullptr;
    else (void)fresh.release();
    pushoperand(putmatrix(left, right, out));
    return true;
}

// Exact steps: when a and s are whole multiples of one power of two 2^-q and
// every element's multiple stays below 2^53, each sum of the running
// addition is exact, so a + k*s (also exact) is the same number and the
// elements need not wait for one another.
static bool exactsteps(double a, double s, int64_t n) {
    if (!std::isfinite(a) || !std::isfinite(s)) return false;
    for (int q = 0; q <= 60; ++q) {
        const double A = std::ldexp(a, q), S = std::ldexp(s, q);
        if (A == std::trunc(A) && S == std::trunc(S))
            return std::fabs(A) + double(n - 1) * std::fabs(S) <= 0x1p52;
    }
    return false;
}

void rangefill(double *p, double a, double s, int64_t n) {
    if (n <= 0) return;
    p[0] = a;
    if (!exactsteps(a, s, n)) {
        double v = a;
        for (int64_t k = 1; k < n; ++k) p[k] = v += s;
        return;
    }
    using v2 = arithlanes<2, sse2>::lanes;
    const v2 av = {a, a}, sv = {s, s}, two = {2, 2};
    v2 kv = {1, 2};
    int64_t k = 1;
    for (; k + 2 <= n; k += 2) {
        const v2 r = av + kv * sv;
        std::memcpy(p + k, &r, sizeof r);
        kv += two;
    }
    for (; k < n; ++k) p[k] = a + double(k) * s;
}

}  // namespace tavo
