// Block kernels of the dense solvers: order-preserving products, queues of
// plane rotations and tiled transposition, vectorised over row elements.
#include "linalg/densekern.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/mathfns.h"
#include "linalg/densevec.h"

namespace tavo {

// Tile sizes of seqaccum: KTILE rows of B by JTILE columns (128 KB) stay in
// the second-level cache while every row block of C passes over them.
constexpr int64_t KTILE = 128;
// JTILE is a multiple of 16, so a full tile is covered by the widest strips alone, eight of 16
// columns; only the last tile of a row can leave columns for the narrower ones.
constexpr int64_t JTILE = 128;
// Rows of C per pass in the AVX-512F form.
constexpr int SEQROWS512 = 8;

// R rows by NV vectors V of C held in registers over the k range.
template <class V, int R, int NV, int FL>
static TAVO_INLINE void seqmicro(int64_t K, const double *A, int64_t lda, int64_t astep, const double *B,
                                 int64_t ldb, double *C, int64_t ldc) {
    // W is the number of doubles in V, 8 for v8d and 4 for v4d, so one call covers NV * W columns:
    // 16 for two v8d, 8 for two v4d.
    constexpr int W = int(sizeof(V) / sizeof(double));
    V acc[R][NV];
    #pragma GCC unroll 8
    // The sums start from what C already holds, not from zero. This is what lets seqdrive cut the
    // k range into tiles: the next tile resumes each chain of additions where the last one stored
    // it.
    for (int r = 0; r < R; ++r)
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) acc[r][v] = vloadw<V>(C + r * ldc + W * v);
    for (int64_t k = 0; k < K; ++k) {
        // The offset is taken afresh from k with a signed stride, so a negative ldb walks B
        // backwards from the element the caller points at.
        const double *b = B + k * ldb;
        V bv[NV];
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) bv[v] = vloadw<V>(b + W * v);
        #pragma GCC unroll 8
        // All R rows use the same loaded row of B. The R * NV sums do not depend on one another,
        // so the processor can overlap them while each still takes its terms in order of k.
        for (int r = 0; r < R; ++r) {
            const double a = A[r * lda + k * astep];
            #pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) {
                V p = bv[v] * a;
                // FL is a template argument, so this choice and the one below are settled at
                // compile time. The product is rounded before it is added or subtracted, as in the
                // scalar tail.
                V nv = (FL & SEQSUB) ? acc[r][v] - p : acc[r][v] + p;
                if (FL & SEQSKIP) {
                    // The test is made lane by lane. Where B is 0.0 or -0.0 the old sum is kept,
                    // which matters when a is infinite or NaN: 0 times infinity is NaN and would
                    // spoil the element. A NaN in B compares unequal to zero and so is not left
                    // out.
                    auto keep = bv[v] != 0.0;
                    acc[r][v] = keep ? nv : acc[r][v];
                } else {
                    acc[r][v] = nv;
                }
            }
        }
    }
    #pragma GCC unroll 8
    // C is written only once the whole k range is done, which is one reason it must not overlap A
    // or B.
    for (int r = 0; r < R; ++r)
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) vstorew(C + r * ldc + W * v, acc[r][v]);
}

// The same for fewer than four columns, one scalar chain per element.
template <int R, int FL>
static TAVO_INLINE void seqtail(int64_t nc, int64_t K, const double *A, int64_t lda, int64_t astep,
                                const double *B, int64_t ldb, double *C, int64_t ldc) {
    for (int64_t j = 0; j < nc; ++j) {
        double acc[R];
        #pragma GCC unroll 8
        for (int r = 0; r < R; ++r) acc[r] = C[r * ldc + j];
        for (int64_t k = 0; k < K; ++k) {
            double b = B[k * ldb + j];
            // One element of B serves all R rows, so a zero drops the term for all of them at
            // once, matching the lane test in seqmicro.
            if ((FL & SEQSKIP) && b == 0.0) continue;
            #pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
                double p = A[r * lda + k * astep] * b;
                acc[r] = (FL & SEQSUB) ? acc[r] - p : acc[r] + p;
            }
        }
        #pragma GCC unroll 8
        for (int r = 0; r < R; ++r) C[r * ldc + j] = acc[r];
    }
}

// Columns j0..j1-1 of R rows: in vectors of eight doubles where the form
// has them (WIDE), then of four, then one by one.
template <bool WIDE, int R, int FL>
static TAVO_INLINE void seqrows(int64_t j0, int64_t j1, int64_t K, const double *A, int64_t lda, int64_t astep,
                                const double *B, int64_t ldb, double *C, int64_t ldc) {
    // The strips run from left to right. With 23 columns the wide form takes 16, then 4, then 3 in
    // the tail; the other form takes 8, 8, 4 and 3.
    int64_t j = j0;
    if constexpr (WIDE) {
        for (; j + 16 <= j1; j += 16) seqmicro<v8d, R, 2, FL>(K, A, lda, astep, B + j, ldb, C + j, ldc);
        // Fewer than 16 columns are left here, so at most one strip of eight fits and no loop is
        // needed.
        if (j + 8 <= j1) {
            seqmicro<v8d, R, 1, FL>(K, A, lda, astep, B + j, ldb, C + j, ldc);
            j += 8;
        }
    } else {
        for (; j + 8 <= j1; j += 8) seqmicro<v4d, R, 2, FL>(K, A, lda, astep, B + j, ldb, C + j, ldc);
    }
    // Both branches leave fewer than eight columns, so one strip of four at most, and then one to
    // three columns for seqtail.
    if (j + 4 <= j1) {
        seqmicro<v4d, R, 1, FL>(K, A, lda, astep, B + j, ldb, C + j, ldc);
        j += 4;
    }
    if (j < j1) seqtail<R, FL>(j1 - j, K, A, lda, astep, B + j, ldb, C + j, ldc);
}

// Cuts the product into tiles. The k tiles form the outermost loop and ascend, so every element of
// C meets its terms in the order k = 0, 1, ...; the order of the row and column tiles changes only
// which elements are worked on first, not their bits. With K = 300 the tiles hold 128, 128 and 44
// terms.
template <bool WIDE, int FL>
static TAVO_INLINE void seqdrive(int64_t M, int64_t N, int64_t K, const double *A, int64_t lda, int64_t astep,
                                 const double *B, int64_t ldb, double *C, int64_t ldc) {
    // Eight rows of two registers make 16 running sums, which fit the 32 vector registers of
    // AVX-512F; four rows of two make 8, which fit the 16 of AVX2.
    constexpr int RB = WIDE ? SEQROWS512 : 4;
    for (int64_t k0 = 0; k0 < K; k0 += KTILE) {
        int64_t kc = std::min(KTILE, K - k0);
        // Only A and B move with the k tile, by their signed steps; C stays, since each k tile
        // adds to the same elements.
        const double *Ak = A + k0 * astep;
        const double *Bk = B + k0 * ldb;
        for (int64_t j0 = 0; j0 < N; j0 += JTILE) {
            int64_t j1 = std::min(N, j0 + JTILE);
            int64_t i = 0;
            // Whole blocks of RB rows come first, then blocks of four in the wide form, then
            // single rows: M = 13 is taken as 8 + 4 + 1 there, and as 4 + 4 + 4 + 1 in the
            // narrower forms.
            for (; i + RB <= M; i += RB)
                seqrows<WIDE, RB, FL>(j0, j1, kc, Ak + i * lda, lda, astep, Bk, ldb, C + i * ldc, ldc);
            if constexpr (RB > 4)
                for (; i + 4 <= M; i += 4)
                    seqrows<WIDE, 4, FL>(j0, j1, kc, Ak + i * lda, lda, astep, Bk, ldb, C + i * ldc, ldc);
            for (; i < M; ++i) seqrows<WIDE, 1, FL>(j0, j1, kc, Ak + i * lda, lda, astep, Bk, ldb, C + i * ldc, ldc);
        }
    }
}

// Turns the run-time flags into a template argument, so that the inner loops carry no test of
// them.
template <bool WIDE>
static TAVO_INLINE void seqflags(int64_t M, int64_t N, int64_t K, const double *A, int64_t lda, int64_t astep,
                                 const double *B, int64_t ldb, double *C, int64_t ldc, int flags) {
    // An empty k range leaves C as it was, the sum of no terms.
    if (M <= 0 || N <= 0 || K <= 0) return;
    // The mask keeps just the bits SEQSUB and SEQSKIP; the default case is both together, 3.
    switch (flags & 3) {
        case 0:
            seqdrive<WIDE, 0>(M, N, K, A, lda, astep, B, ldb, C, ldc);
            break;
        case SEQSUB:
            seqdrive<WIDE, SEQSUB>(M, N, K, A, lda, astep, B, ldb, C, ldc);
            break;
        case SEQSKIP:
            seqdrive<WIDE, SEQSKIP>(M, N, K, A, lda, astep, B, ldb, C, ldc);
            break;
        default:
            seqdrive<WIDE, SEQSUB | SEQSKIP>(M, N, K, A, lda, astep, B, ldb, C, ldc);
            break;
    }
}

// AVX-512F takes sixteen columns of a row in two registers. Each element
// takes the same multiplications and additions in the same order in every
// form, so all three give the same bits.
TAVO_WIDE_FORMS(, seqaccum,
                (int64_t M, int64_t N, int64_t K, const double *A, int64_t lda, int64_t astep, const double *B,
                 int64_t ldb, double *C, int64_t ldc, int flags),
                (M, N, K, A, lda, astep, B, ldb, C, ldc, flags)) {
    seqflags<WIDE>(M, N, K, A, lda, astep, B, ldb, C, ldc, flags);
}

// One column strip of NV vectors through a chain of rotations: the rotated
// pair's upper row is final after each step, the lower one is carried in
// registers to the next step.
template <int NV>
static TAVO_INLINE void rotchainstrip(double *p, int64_t ld, int64_t cnt, const double *c, const double *s) {
    // x holds the row shared by two neighbouring rotations: the lower row of step t is the upper
    // row of step t+1. Carrying it in registers saves a store and a reload at each step.
    v4d x[NV];
    #pragma GCC unroll 8
    for (int v = 0; v < NV; ++v) x[v] = vload(p + 4 * v);
    for (int64_t t = 0; t < cnt; ++t) {
        double *q = p + (t + 1) * ld;
        v4d cc = vsplat(c[t]), ss = vsplat(s[t]);
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            v4d z = vload(q + 4 * v);
            // The old upper row is kept in y because both results need it. With y = 3, z = 4, c =
            // 0.6 and s = 0.8 the upper row becomes 5 and the carried one 0.
            v4d y = x[v];
            vstore(q - ld + 4 * v, y * cc + z * ss);
            x[v] = -y * ss + z * cc;
        }
    }
    #pragma GCC unroll 8
    // After the last step x belongs to row cnt, which no step has stored. With cnt = 0 this writes
    // back the values just loaded.
    for (int v = 0; v < NV; ++v) vstore(p + cnt * ld + 4 * v, x[v]);
}

// The same for one column.
static TAVO_INLINE void rotchainone(double *p, int64_t ld, int64_t cnt, const double *c, const double *s) {
    double x = p[0];
    for (int64_t t = 0; t < cnt; ++t) {
        double y = x, z = p[(t + 1) * ld];
        p[t * ld] = y * c[t] + z * s[t];
        x = -y * s[t] + z * c[t];
    }
    p[cnt * ld] = x;
}

// One column strip of NV vectors through a fan: the pivot row is carried in
// registers, each other row is final after its step. p is the strip's start
// in row 0.
template <int NV>
static TAVO_INLINE void rotfanstrip(double *p, int64_t ld, int64_t piv, int64_t cnt, const int64_t *rows,
                                    const double *c, const double *s) {
    // In a fan the pivot row takes part in every rotation, so it stays in registers. Its memory is
    // out of date until the final store, so the list must not name the pivot row itself.
    v4d x[NV];
    #pragma GCC unroll 8
    for (int v = 0; v < NV; ++v) x[v] = vload(p + piv * ld + 4 * v);
    for (int64_t t = 0; t < cnt; ++t) {
        // The entries of rows count from row 0 of the strip, not from the pivot.
        double *q = p + rows[t] * ld;
        v4d cc = vsplat(c[t]), ss = vsplat(s[t]);
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            v4d z = vload(q + 4 * v);
            v4d y = x[v];
            x[v] = y * cc + z * ss;
            vstore(q + 4 * v, -y * ss + z * cc);
        }
    }
    #pragma GCC unroll 8
    for (int v = 0; v < NV; ++v) vstore(p + piv * ld + 4 * v, x[v]);
}

// The same for one column.
static TAVO_INLINE void rotfanone(double *p, int64_t ld, int64_t piv, int64_t cnt, const int64_t *rows,
                                  const double *c, const double *s) {
    double x = p[piv * ld];
    for (int64_t t = 0; t < cnt; ++t) {
        double y = x, z = p[rows[t] * ld];
        x = y * c[t] + z * s[t];
        p[rows[t] * ld] = -y * s[t] + z * c[t];
    }
    p[piv * ld] = x;
}

// Every queued operation on the strip of W columns (16, 4 or 1) that starts
// at p in row 0.
template <int W>
static TAVO_INLINE void rotqueuestrip(double *p, int64_t ld, const rotop *ops, int64_t nops, const double *c,
                                      const double *s, const int64_t *rows) {
    for (int64_t o = 0; o < nops; ++o) {
        const rotop &op = ops[o];
        // A chain gets p moved to its first row, while a fan gets p at row 0 together with the
        // pivot's number, because its row list counts from there.
        if (op.kind == ROTCHAIN) {
            if constexpr (W == 1)
                rotchainone(p + op.row * ld, ld, op.cnt, c + op.at, s + op.at);
            else
                rotchainstrip<W / 4>(p + op.row * ld, ld, op.cnt, c + op.at, s + op.at);
        } else if (op.kind == ROTFAN) {
            if constexpr (W == 1)
                rotfanone(p, ld, op.row, op.cnt, rows + op.at, c + op.at, s + op.at);
            else
                rotfanstrip<W / 4>(p, ld, op.row, op.cnt, rows + op.at, c + op.at, s + op.at);
        } else {
            // Any kind other than a chain or a fan ends here and negates the row; cnt and at are
            // not read.
            double *r = p + op.row * ld;
            #pragma GCC unroll 16
            for (int j = 0; j < W; ++j) r[j] = -r[j];
        }
    }
}

TAVO_VECTOR_FORMS(, rotqueue,
                  (double *base, int64_t ld, int64_t len, const rotop *ops, int64_t nops, const double *c,
                   const double *s, const int64_t *rows),
                  (base, ld, len, ops, nops, c, s, rows)) {
    if (nops <= 0 || len <= 0) return;
    // Columns do not affect one another, so each strip can replay the whole queue alone. With len
    // = 23 the strips are 16, 4 and three single columns.
    int64_t j = 0;
    for (; j + 16 <= len; j += 16) rotqueuestrip<16>(base + j, ld, ops, nops, c, s, rows);
    for (; j + 4 <= len; j += 4) rotqueuestrip<4>(base + j, ld, ops, nops, c, s, rows);
    for (; j < len; ++j) rotqueuestrip<1>(base + j, ld, ops, nops, c, s, rows);
}

// The loop of one row update: vector body, scalar tail.
#define TAVO_ROWLOOP(VEXPR, SEXPR)                      \
    int64_t j = 0;                                      \
    for (; j + 8 <= n; j += 8) {                        \
        v4d x0 = vload(x + j), x1 = vload(x + j + 4);   \
        v4d y0 = vload(y + j), y1 = vload(y + j + 4);   \
        { v4d xv = x0, yv = y0; vstore(y + j, VEXPR); }     \
        { v4d xv = x1, yv = y1; vstore(y + j + 4, VEXPR); } \
    }                                                   \
    for (; j < n; ++j) {                                \
        double xs = x[j], ys = y[j];                    \
        y[j] = SEXPR;                                   \
    }

// The first expression serves the blocks of eight and the second the remaining n mod 8 elements;
// xv, yv, xs and ys are names declared inside the macro.
TAVO_VECTOR_FORMS(, vecaxpy, (int64_t n, double a, const double *x, double *y), (n, a, x, y)) {
    v4d av = vsplat(a);
    TAVO_ROWLOOP(yv + av * xv, ys + a * xs)
}

TAVO_VECTOR_FORMS(, vecaxmy, (int64_t n, double a, const double *x, double *y), (n, a, x, y)) {
    v4d av = vsplat(a);
    TAVO_ROWLOOP(yv - av * xv, ys - a * xs)
}

// The product is formed first and then divided. Working out a / d once beforehand would be faster
// but would round differently and change the bits.
TAVO_VECTOR_FORMS(, vecaxdy, (int64_t n, double a, const double *x, double d, double *y), (n, a, x, d, y)) {
    v4d av = vsplat(a), dv = vsplat(d);
    TAVO_ROWLOOP(yv + (av * xv) / dv, ys + (a * xs) / d)
}

// Divides each element rather than multiplying by 1 / d, whose own rounding would alter the
// results.
TAVO_VECTOR_FORMS(, vecdiv, (int64_t n, double d, double *y), (n, d, y)) {
    v4d dv = vsplat(d);
    int64_t j = 0;
    for (; j + 4 <= n; j += 4) vstore(y + j, vload(y + j) / dv);
    for (; j < n; ++j) y[j] = y[j] / d;
}

#undef TAVO_ROWLOOP

// Runs R sums side by side in local variables and writes them to s at the end. Each is a separate
// chain of dependent additions, so interleaving them hides the latency of an addition without
// reordering any sum.
template <int R>
static void rowdotsof(int64_t n, const double *w, int64_t step, const double *const *rows, double *s) {
    double acc[R];
    const double *x[R];
    #pragma GCC unroll 8
    for (int d = 0; d < R; ++d) {
        acc[d] = 0;
        x[d] = rows[d];
    }
    // The offset o moves by step through w and the rows alike, so one step setting serves both
    // contiguous data and a strided column.
    for (int64_t t = 0, o = 0; t < n; ++t, o += step) {
        const double wt = w[o];
        #pragma GCC unroll 8
        for (int d = 0; d < R; ++d) acc[d] = acc[d] + x[d][o] * wt;
    }
    #pragma GCC unroll 8
    for (int d = 0; d < R; ++d) s[d] = acc[d];
}

// Counts of 8 and 4 have their own forms. Others above 4 take one group of four and then single
// rows, so 7 is 4 + 1 + 1 + 1; how rows are grouped does not change a sum.
void rowdots(int64_t n, const double *w, int64_t step, const double *const *rows, int cnt, double *s) {
    switch (cnt) {
        case 8: rowdotsof<8>(n, w, step, rows, s); return;
        case 4: rowdotsof<4>(n, w, step, rows, s); return;
        default: break;
    }
    int d = 0;
    if (cnt > 4) {
        rowdotsof<4>(n, w, step, rows, s);
        d = 4;
    }
    for (; d < cnt; ++d) rowdotsof<1>(n, w, step, rows + d, s + d);
}

// The dot products of R rows ld apart with v, each summed in eight partial
// sums (element c going to sum c mod 8, the tail past the last eight to the
// total), the sums added in a fixed order.
template <int R, bool WIDE>
static TAVO_INLINE void rowsdotof(int64_t len, const double *a, int64_t ld, const double *v, double *d) {
    // acc[g][0] holds partial sums 0 to 3 of row g and acc[g][1] sums 4 to 7, whichever form
    // filled them.
    v4d acc[R][2];
    int64_t c = 0;
    if constexpr (WIDE) {
        v8d wacc[R];
        #pragma GCC unroll 4
        for (int g = 0; g < R; ++g) wacc[g] = v8d{};
        for (; c + 8 <= len; c += 8) {
            const v8d w = vloadw<v8d>(v + c);
            #pragma GCC unroll 4
            for (int g = 0; g < R; ++g) wacc[g] = wacc[g] + vloadw<v8d>(a + g * ld + c) * w;
        }
        #pragma GCC unroll 4
        for (int g = 0; g < R; ++g) {
            // The eight-wide sums are split into the same two halves the narrow form keeps, so
            // that the final additions below are shared and give equal bits.
            acc[g][0] = __builtin_shufflevector(wacc[g], wacc[g], 0, 1, 2, 3);
            acc[g][1] = __builtin_shufflevector(wacc[g], wacc[g], 4, 5, 6, 7);
        }
    } else {
        #pragma GCC unroll 4
        for (int g = 0; g < R; ++g) acc[g][0] = acc[g][1] = vsplat(0.0);
        for (; c + 8 <= len; c += 8) {
            const v4d w0 = vload(v + c), w1 = vload(v + c + 4);
            #pragma GCC unroll 4
            for (int g = 0; g < R; ++g) {
                acc[g][0] = acc[g][0] + vload(a + g * ld + c) * w0;
                acc[g][1] = acc[g][1] + vload(a + g * ld + c + 4) * w1;
            }
        }
    }
    for (int g = 0; g < R; ++g) {
        // The fixed order is ((s0+s4) + (s1+s5)) + ((s2+s6) + (s3+s7)). Changing it would change
        // the last bits of the results.
        const v4d sv = acc[g][0] + acc[g][1];
        double x = (sv[0] + sv[1]) + (sv[2] + sv[3]);
        // With len = 11 the elements 8, 9 and 10 are added here one at a time; with len below 8
        // this loop does the whole sum, starting from zero.
        for (int64_t k = c; k < len; ++k) x = x + a[g * ld + k] * v[k];
        d[g] = x;
    }
}

TAVO_WIDE_FORMS(, rowsdot, (int64_t n, int64_t len, const double *a, int64_t ld, const double *v, double *d),
                (n, len, a, ld, v, d)) {
    // Six rows go as one group of four and two single rows. Each row has its own partial sums, so
    // its result does not depend on the group it falls in.
    int64_t r = 0;
    for (; r + 4 <= n; r += 4) rowsdotof<4, WIDE>(len, a + r * ld, ld, v, d + r);
    for (; r < n; ++r) rowsdotof<1, WIDE>(len, a + r * ld, ld, v, d + r);
}

// Works through 32-by-32 tiles, 8 KB of doubles each, so that the rows of dst being written stay
// in cache while a tile is filled; the tiles at the edges are cut to what remains. The two blocks
// must not overlap, since nothing is buffered.
void blocktranspose(double *dst, int64_t ldd, const double *src, int64_t lds, int64_t r, int64_t c) {
    constexpr int64_t T = 32;
    for (int64_t i0 = 0; i0 < r; i0 += T)
        for (int64_t j0 = 0; j0 < c; j0 += T) {
            int64_t i1 = std::min(r, i0 + T), j1 = std::min(c, j0 + T);
            for (int64_t i = i0; i < i1; ++i)
                for (int64_t j = j0; j < j1; ++j) dst[j * ldd + i] = src[i * lds + j];
        }
}

void wyapply(double *C, int64_t ldc, int64_t len, int64_t N, const double *Y, int64_t yr, int64_t yc, int64_t nb,
             const double *T, int64_t tr, int64_t tc, double *w, double *w2) {
    // seqaccum adds to its target, so both work arrays have to start from zero.
    std::fill_n(w, nb * N, 0.0);
    std::fill_n(w2, nb * N, 0.0);
    // The strides of Y are passed swapped, yc between rows and yr along k, which makes seqaccum
    // read Y(k, i) and so multiply by the transpose without copying it.
    seqaccum(nb, N, len, Y, yc, yr, C, ldc, w, N, 0);
    seqaccum(nb, N, nb, T, tr, tc, w, N, w2, N, 0);
    // C changes only in this last product, after W has been formed from its old contents.
    seqaccum(len, N, nb, Y, yr, yc, w2, N, C, ldc, SEQSUB);
}

// Visits only the tiles on and above the diagonal and swaps each element with its mirror image.
// For n = 40 these are rows 1-32 with columns 1-32 and 33-40, then rows 33-40 with columns 33-40.
// Only a->rows is read for the size, so the matrix has to be square.
void squaretranspose(harray *a) {
    constexpr int64_t T = 32;
    const int64_t n = a->rows;
    for (int64_t i0 = 1; i0 <= n; i0 += T)
        for (int64_t j0 = i0; j0 <= n; j0 += T) {
            const int64_t i1 = std::min(n, i0 + T - 1), j1 = std::min(n, j0 + T - 1);
            // Starting j at i + 1 in a diagonal tile swaps each pair once; a second swap would
            // undo the first.
            for (int64_t i = i0; i <= i1; ++i)
                for (int64_t j = std::max(j0, i + 1); j <= j1; ++j) std::swap(hel(a, i, j), hel(a, j, i));
        }
}

int spreadexp(const double *x, int64_t n, int64_t step) {
    double half = 0;
    for (int64_t k = 1; k < n; ++k) half = std::max(half, std::fabs(x[k * step] / 2 - x[0] / 2));
    // The 2 is one for the halving and one because the range is open above: a spread of 3 gives
    // half = 1.5, ilogb 0 and e = 2, and 3 lies in [2, 4).
    return half > 0 && std::isfinite(half) ? std::ilogb(half) + 2 : 0;
}

double scaledsquares(const double *x, int64_t n, int64_t step, int *e) {
    *e = rangeexp(x, n, step);
    double ss = 0;
    for (int64_t k = 0; k < n; ++k) {
        // Scaling by a power of 2 changes only the exponent, so the digits are kept as long as the
        // scaled value does not fall into the subnormal range.
        const double y = std::ldexp(x[k * step], -*e);
        ss = ss + y * y;
    }
    return ss;
}

double scalednorm(const double *x, int64_t n, int64_t step) {
    int e;
    const double ss = scaledsquares(x, n, step, &e);
    // The sum carries a factor 2^(-2e), and the root halves that exponent, so scaling back takes e
    // and not 2e. Were e 2 for the values 3 and 4, the sum would be 0.5625 + 1 = 1.5625, its root
    // 1.25, and the norm 1.25 * 4 = 5.
    return std::ldexp(sqrtTAVO(ss), e);
}

}  // namespace tavo
