// Element-wise + - * / over whole matrices: blocks of plain IEEE operations,
// two lanes at a time, checked for a result that is not finite; such a block
// is computed again element by element through the guarded operations, which
// repair and report it. Also the filling of ranges.
#include "lang/elemarith.h"

#include <cmath>
#include <cstring>

#include "core/exitsig.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/binops.h"
#include "lang/parser.h"

namespace tavo {

namespace {

// Elements of one block: its results wait in a buffer on the stack until the
// whole block is known to be finite, so that a temporary operand that takes
// the result in place still holds the block's operands when it must be
// computed again. The interrupt flags are polled once in POLLBLOCKS blocks
// (65536 elements, as in the general loop).
constexpr int64_t BLOCK = 512;
constexpr int64_t POLLBLOCKS = 128;

using v2 = double __attribute__((vector_size(16)));

v2 load2(const double *p) {
    v2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Where the scalar stands: both operands are arrays, or the left or the
// right one is a single value.
enum class spread { both, leftvalue, rightvalue };

// The unguarded operation (TPLUS, TMINUS, TMUL, TDIV) on numbers or lanes:
// IEEE rounding makes each lane's result the scalar one, bit for bit.
template <int OP, class T>
T raw(T a, T b) {
    if constexpr (OP == TPLUS) return a + b;
    else if constexpr (OP == TMINUS) return a - b;
    else if constexpr (OP == TMUL) return a * b;
    else return a / b;
}

// The n (at most BLOCK) results of a block into buf; true when all are finite.
// x - x is 0 for a finite x and not a number otherwise, so the sums stay 0
// exactly while every result is finite.
template <int OP, spread S>
bool blockvalues(const double *x, double xv, const double *y, double yv, double *buf, int64_t n) {
    const v2 xs = {xv, xv}, ys = {yv, yv};
    v2 acc0 = {0, 0}, acc1 = {0, 0};
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
        v2 r0 = raw<OP>(S == spread::leftvalue ? xs : load2(x + i), S == spread::rightvalue ? ys : load2(y + i));
        v2 r1 = raw<OP>(S == spread::leftvalue ? xs : load2(x + i + 2), S == spread::rightvalue ? ys : load2(y + i + 2));
        std::memcpy(buf + i, &r0, sizeof r0);
        std::memcpy(buf + i + 2, &r1, sizeof r1);
        acc0 += r0 - r0;
        acc1 += r1 - r1;
    }
    double tail = 0;
    for (; i < n; ++i) {
        double r = raw<OP>(S == spread::leftvalue ? xv : x[i], S == spread::rightvalue ? yv : y[i]);
        buf[i] = r;
        tail += r - r;
    }
    acc0 += acc1;
    return acc0[0] + acc0[1] + tail == 0;
}

// out[k] = x[k] op y[k] for k < n, where out may be x or y itself; a single
// value stands in for x or y as S says. A block with a result that is not
// finite goes element by element through opval, in order, so its reports
// come as the general loop gives them.
template <int OP, spread S>
void elements(const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
    alignas(16) double buf[BLOCK];
    int64_t blocks = 0;
    for (int64_t k = 0; k < n; k += BLOCK) {
        const int64_t m = n - k < BLOCK ? n - k : BLOCK;
        const double *xb = S == spread::leftvalue ? x : x + k;
        const double *yb = S == spread::rightvalue ? y : y + k;
        if (blockvalues<OP, S>(xb, xv, yb, yv, buf, m)) {
            std::memcpy(out + k, buf, size_t(m) * sizeof(double));
        } else {
            for (int64_t i = 0; i < m; ++i)
                out[k + i] = opval(S == spread::leftvalue ? xv : xb[i], S == spread::rightvalue ? yv : yb[i], int16_t(OP));
        }
        if (++blocks % POLLBLOCKS == 0) tavopollflags();
    }
}

template <spread S>
void elementsof(int16_t op, const double *x, double xv, const double *y, double yv, double *out, int64_t n) {
    switch (op) {
        case TPLUS: return elements<TPLUS, S>(x, xv, y, yv, out, n);
        case TMINUS: return elements<TMINUS, S>(x, xv, y, yv, out, n);
        case TMUL: return elements<TMUL, S>(x, xv, y, yv, out, n);
        default: return elements<TDIV, S>(x, xv, y, yv, out, n);
    }
}

bool ismatrix(int16_t s) { return s > 0 && symtab[s].type == MATRIX && symtab[s].val.ptr; }
harray *recordof(int16_t s) { return static_cast<harray *>(symtab[s].val.ptr); }
bool sameshape(const harray *a, const harray *b) { return a->rows == b->rows && a->cols == b->cols; }

}  // namespace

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
    const int64_t n = hcount(shape);
    double *o = hslots(out) + 1;
    switch (s) {
        case spread::both: elementsof<spread::both>(kind, x, xv, y, yv, o, n); break;
        case spread::leftvalue: elementsof<spread::leftvalue>(kind, x, xv, y, yv, o, n); break;
        case spread::rightvalue: elementsof<spread::rightvalue>(kind, x, xv, y, yv, o, n); break;
    }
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
