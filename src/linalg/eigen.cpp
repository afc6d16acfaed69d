// The real eigenproblem: balancing, Householder reduction to Hessenberg form,
// the double-shift QR algorithm with eigenvectors, back-transformation,
// packing and normalisation (eigen), and EIGEN and MRHO on top of it.
//
// Method: the Handbook for Automatic Computation II (Wilkinson and Reinsch,
// 1971): balance (Parlett and Reinsch, contribution II/11), orthes and ortran
// (Martin and Wilkinson, II/13), hqr2 (Peters and Wilkinson, II/15) with the
// complex division of Smith's algorithm (core/cmplx.h), and balbak; EISPACK
// BALANC, ORTHES, ORTRAN, HQR2, BALBAK. Balancing by powers of 2 with the
// 0.95 acceptance test; Householder steps skipped when the column's sum of
// squares is at most 1.044776e-31; deflation and the double-shift test with
// the machine epsilon 2^-52; exceptional shifts after 10 and 20 iterations,
// failure after 30. The reduction to Hessenberg form and its accumulation
// are in linalg/hessred.cpp.
//
// Unreduced blocks larger than aedmin (75) rows go by rounds of aggressive
// early deflation (Braman, Byers and Mathias, "The multishift QR algorithm.
// Part II: Aggressive early deflation", SIAM J. Matrix Anal. Appl. 23 (2002)
// 948-973): the Schur form of a window at the bottom of the block (the plain
// iteration above on a copy), its eigenvalues whose share of the spike is
// below eps times their size split off, the others moved to the top of the
// window by exchanges of diagonal blocks (Bai and Demmel, "On swapping
// diagonal blocks in real Schur form", Linear Algebra Appl. 186 (1993)
// 73-95), and then, unless the round split off more than 14% of the window,
// double-shift sweeps with its undeflated eigenvalues as shifts, a pair per
// sweep, until a subdiagonal element becomes negligible. Shifts and window:
// 10 for orders below 150, order/log2(order) up to 590, 64 up to 3000 (the
// window 1.5 times that above 500); exceptional shifts after 6 rounds without
// a split; failure after 30 rounds per row. A window whose own iteration
// fails leaves the block to the plain steps.
//
// Storage: all matrices are row-major. Sums over a column are accumulated row
// after row in the same order as the column loops of the procedures. From the
// QR iteration on, the transformation matrix is held transposed, so that its
// column transformations combine rows; those of the Hessenberg matrix that no
// later step of a sweep reads are applied after the sweep, row by row, in the
// sweep's order; those of the transformation matrix wait and are applied for
// several sweeps at once, a strip of it at a time. Each element takes the
// operations of the procedures as published, in their order
// (tests/linalg/eigen_test.cpp checks that the waiting changes no bit). A
// deflation window's transformation reaches the rest of the Hessenberg
// matrix and the transformation matrix as one matrix product each. The
// back-substitution takes the eigenvectors 16 columns at a time
// (eigvecblock) down the rows of the triangular form together, each row's
// segment read once for them all, every sum still in the order of hqr2.
//
// Accuracy (tests/linalg/eigen_test.cpp, against NumPy/LAPACK eigenvalues of
// random, Hilbert, Pascal, low-rank and companion matrices of orders 1 to
// 100): every eigenpair, complex pairs included, has
// max |A v - lambda v| <= 0.34 n eps ||A|| (||v|| = 1, max-row-sum norm), and
// the eigenvalues agree with LAPACK's within 0.51 n eps ||A|| times the
// eigenvalue's condition number (eigenvalues with condition below 1e8).
// Through the rounds (random, skew-symmetric, companion, split, badly scaled
// and clustered matrices of orders 90 to 333): residuals at most 0.062 n eps
// ||A||, and eigenvalues within 0.17 n eps ||A|| of the plain steps'.
// 2-by-2 blocks with an exactly repeated eigenvalue, alone and inside
// permuted block triangular matrices of orders 3 to 80 (eigen_test.cpp,
// RepeatedValueInAPairBlock, beside NumPy in data/eigrepeat_ref.txt):
// residuals at most 0.13 n eps ||A||, and 0.53 where the block is
// nilpotent, whose second vector divides by a zero diagonal element
// replaced by eps times the norm of the triangular form (at most n ||A||);
// eigenvalues within 0.36 sqrt(eps) ||A|| of NumPy's, the vectors along
// its. Mended there: the pair step took the real branch only for q > 0, so
// that an exactly repeated value (q = 0) went down the complex branch with
// a zero imaginary part, its block was not rotated to triangular form and
// the back-substitution took it for triangular ([[2, -1], [1, 0]] gave
// the vector (1, 0), residual 0.58 ||A||); the zero matrix gave 0/0 in the
// back-substitution and zero vectors (ZeroMatricesAndZeroBlocks).
//
// From the reduction on the chain runs on the balanced matrix scaled by a
// power of 2 to a largest element in [0.5, 1), the eigenvalues scaled back, so that matrices near
// 1E200 or 1E-200 are solved as those near 1 (tests/e2e/matrix/rangeends.do).
//
// Errors: eigen returns 0 after 30 iterations without a root, and for a
// matrix holding an infinity or a NaN (on which balancing could not end); its
// users report it. Square roots are the guarded ones.
#include "linalg/eigen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/cmplx.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "linalg/densevec.h"
#include "linalg/hessred.h"

namespace tavo {

// Iterations allowed for one eigenvalue or pair; exceptional shifts at the
// multiples of EIGSHIFTITS below it.
constexpr int EIGMAXITS = 30;
constexpr int EIGSHIFTITS = 10;
// The machine epsilon of the deflation tests, 2^-52.
constexpr double EIGEPS = 2.220446049250313e-16;

void exchg(int64_t j, int64_t m, int64_t k, harray *a, int64_t l) {
    if (j == m) return;
    int64_t n = a->cols;
    for (int64_t i = 1; i <= k; ++i) std::swap(hel(a, i, j), hel(a, i, m));
    for (int64_t i = l; i <= n; ++i) std::swap(hel(a, j, i), hel(a, m, i));
}

// Isolation of eigenvalues and scaling by powers of 2 (balance); sets the
// range low..high still to be reduced, scale holding the factors inside it
// and the exchanges outside.
static void balance(harray *a, int64_t n, int64_t &low, int64_t &high, double *scale) {
    low = 1;
    high = n;
    // Rows with a zero off-diagonal part go to the bottom.
    for (bool found = true; found;) {
        found = false;
        for (int64_t j = high; j >= 1; --j) {
            double r = 0;
            const double *row = hrow(a, j);
            for (int64_t i = 1; i <= high; ++i)
                if (i != j) r = r + std::fabs(row[i]);
            if (r == 0) {
                scale[high] = double(j);
                exchg(high, j, high, a, 1);
                --high;
                found = true;
                break;
            }
        }
    }
    // Columns with a zero off-diagonal part go to the left.
    for (bool found = true; found;) {
        found = false;
        for (int64_t j = low; j <= high; ++j) {
            double c = 0;
            for (int64_t i = low; i <= high; ++i)
                if (i != j) c = c + std::fabs(hel(a, i, j));
            if (c == 0) {
                scale[low] = double(j);
                exchg(low, j, high, a, low);
                ++low;
                found = true;
                break;
            }
        }
    }
    for (int64_t i = low; i <= high; ++i) scale[i] = 1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int64_t i = low; i <= high; ++i) {
            double c = 0, r = 0;
            const double *row = hrow(a, i);
            for (int64_t j = low; j <= high; ++j)
                if (j != i) {
                    c = c + std::fabs(hel(a, j, i));
                    r = r + std::fabs(row[j]);
                }
            // A row or column that is zero inside the range, or sums that
            // overflow (also while the factor is sought), cannot be balanced:
            // the loops below would never end on them. A factor that over- or
            // underflows is not applied.
            if (c == 0 || r == 0 || !std::isfinite(c + r)) continue;
            double s = c + r, f = 1;
            while (c < r / 2) {
                f = 2 * f;
                c = 4 * c;
            }
            if (!std::isfinite(c)) continue;
            while (c >= 2 * r) {
                f = f / 2;
                c = c / 4;
            }
            if (!(f > 0 && std::isfinite(f))) continue;
            if ((c + r) / f < 0.95 * s) {
                scale[i] = scale[i] * f;
                double g = 1 / f;
                double *ri = hrow(a, i);
                for (int64_t j = low; j <= n; ++j) ri[j] = ri[j] * g;
                for (int64_t j = 1; j <= high; ++j) hel(a, j, i) = hel(a, j, i) * f;
                changed = true;
            }
        }
    }
}

// Columns of eigenvectors that go down the rows of h together in the
// back-substitution (hqr2fin; set here, a test sets 1 to take one at a time).
int64_t eigvecblock = 16;

// The sums of the back-substitution for several eigenvectors at once: for j =
// j0..j1 in turn, acc[l] = acc[l] + h[j] * x[j * w + l] for every lane l from
// l0 to w - 1 (both multiples of 4). Up to 16 lanes go through the row
// together, each lane's sum a chain of its own, so that the chains overlap
// and h[j] is loaded once for all of them.
TAVO_VECTOR_FORMS(static, bsubdots,
                  (const double *h, const double *x, int64_t w, int64_t j0, int64_t j1, int64_t l0, double *acc),
                  (h, x, w, j0, j1, l0, acc)) {
    int64_t l = l0;
    for (; l + 16 <= w; l += 16) {
        v4d a0 = vload(acc + l), a1 = vload(acc + l + 4), a2 = vload(acc + l + 8), a3 = vload(acc + l + 12);
        const double *xj = x + j0 * w + l;
        for (int64_t j = j0; j <= j1; ++j, xj += w) {
            v4d hj = vsplat(h[j]);
            a0 = a0 + hj * vload(xj);
            a1 = a1 + hj * vload(xj + 4);
            a2 = a2 + hj * vload(xj + 8);
            a3 = a3 + hj * vload(xj + 12);
        }
        vstore(acc + l, a0);
        vstore(acc + l + 4, a1);
        vstore(acc + l + 8, a2);
        vstore(acc + l + 12, a3);
    }
    if (l + 8 <= w) {
        v4d a0 = vload(acc + l), a1 = vload(acc + l + 4);
        const double *xj = x + j0 * w + l;
        for (int64_t j = j0; j <= j1; ++j, xj += w) {
            v4d hj = vsplat(h[j]);
            a0 = a0 + hj * vload(xj);
            a1 = a1 + hj * vload(xj + 4);
        }
        vstore(acc + l, a0);
        vstore(acc + l + 4, a1);
        l += 8;
    }
    if (l + 4 <= w) {
        v4d a0 = vload(acc + l);
        const double *xj = x + j0 * w + l;
        for (int64_t j = j0; j <= j1; ++j, xj += w) a0 = a0 + vsplat(h[j]) * vload(xj);
        vstore(acc + l, a0);
    }
}

// Back-substitution for the eigenvectors of the triangular form and their
// multiplication by the transformations (hqr2fin), zt being the transpose of
// the transformation matrix.
//
// The eigenvectors are solved for in blocks of about eigvecblock consecutive
// columns (a complex pair never split), the last block first. A block goes
// down the rows of h once: each of its vectors that has reached row i takes
// its sum over the same segment of row i while that is in cache, then its
// own division or 2-by-2 solve. The block's columns are mirrored side by
// side in x (row j of h's columns c0.. at x[j * nl]), so that every sum runs
// along a row of h and down contiguous lanes; h takes the solved columns when
// the block ends. Until then every vector of the block reads h as it was
// before the block, which is what it would read going alone: a vector
// changes only its own columns (its diagonal block as it starts, then the
// rows above), and the larger vectors that read those elements come first
// in the one-at-a-time order. Each vector keeps its own state, and each
// element takes the operations of the one-at-a-time order, in that order.
static int hqr2fin(int64_t n, int64_t high, int64_t low, harray *zt, harray *h, const double *wr, const double *wi) {
    double norm = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const double *hi = hrow(h, i);
        for (int64_t j = std::max<int64_t>(1, i - 1); j <= n; ++j) norm = norm + std::fabs(hi[j]);
    }
    // A zero matrix (the only one with a zero norm here): its vectors are
    // the columns of the transformation, the unit vectors, and nothing is
    // solved for, as the published procedure skips its back-substitution
    // at a norm of 0; a zero divisor replaced by eps times the norm was
    // 0/0 there ("Zero Divide by Zero in EIGEN", and zero vectors;
    // eigen_test.cpp, ZeroMatricesAndZeroBlocks).
    if (norm == 0) return 1;
    // One eigenvector of a block: its columns (na = en for a real one) and
    // their lanes in x, its value p + iq, the last column of its sums, the
    // first row it solves, and the state that its rows hand down: the start
    // m of its sums and, from the second row of a 2-by-2 block, zz and that
    // row's sums r, s.
    struct bsubvec {
        int64_t en, na, last, first, le, lna, m;
        double p, q, zz, r, s;
    };
    const int64_t bw = std::max<int64_t>(1, eigvecblock);
    const int64_t wmax = (std::min(std::max<int64_t>(bw, 2), n) + 3) / 4 * 4;
    std::vector<double> x(size_t((n + 1) * wmax)), acc(static_cast<size_t>(wmax));
    std::vector<bsubvec> vs;
    for (int64_t top = n; top >= 1;) {
        tavopollflags();
        // The block: vectors from column top down while they fit in bw
        // columns (a pair alone may take two); a column with wi > 0 belongs
        // to no pair above it and has nothing to solve.
        vs.clear();
        int64_t c = top, cols = 0;
        while (c >= 1) {
            int64_t width = wi[c] < 0 ? 2 : 1;
            if (cols > 0 && cols + width > bw) break;
            if (wi[c] == 0)
                vs.push_back({c, c, c - 1, c - 1, 0, 0, c, wr[c], 0, 0, 0, 0});
            else if (wi[c] < 0)
                vs.push_back({c, c - 1, c - 1, c - 2, 0, 0, c - 1, wr[c], wi[c], 0, 0, 0});
            cols += width;
            c -= width;
        }
        const int64_t c0 = c + 1, nl = (top - c0 + 1 + 3) / 4 * 4;
        // Mirror the block's columns, rows 1..top, and set up each vector as
        // on its own: the real one's diagonal becomes 1; a pair's 2-by-2
        // block becomes the start of its complex vector.
        for (int64_t j = 1; j <= top; ++j) {
            const double *hj = hrow(h, j);
            for (int64_t l = 0; l < nl; ++l) x[size_t(j * nl + l)] = c0 + l <= top ? hj[c0 + l] : 0;
        }
        auto xe = [&](int64_t i, int64_t l) -> double & { return x[size_t(i * nl + l)]; };
        for (bsubvec &v : vs) {
            v.le = v.en - c0;
            v.lna = v.na - c0;
            const int64_t en = v.en, na = v.na;
            if (v.q == 0) {
                xe(en, v.le) = 1;
                continue;
            }
            if (std::fabs(hel(h, en, na)) > std::fabs(hel(h, na, en))) {
                xe(na, v.lna) = -(hel(h, en, en) - v.p) / hel(h, en, na);
                xe(na, v.le) = -v.q / hel(h, en, na);
            } else {
                const cmplx cd = cdiv(cmplx(-hel(h, na, en), 0), cmplx(hel(h, na, na) - v.p, v.q));
                xe(na, v.lna) = cd.re;
                xe(na, v.le) = cd.im;
            }
            xe(en, v.lna) = 1;
            xe(en, v.le) = 0;
        }
        const int64_t nv = int64_t(vs.size());
        int64_t active = 0;
        for (int64_t i = nv > 0 ? vs[0].first : 0; i >= 1; --i) {
            while (active < nv && vs[size_t(active)].first >= i) ++active;
            const double *hi = hrow(h, i);
            // Each vector's sum over j = m..na in increasing j: its terms
            // before the common range, the common range for all lanes at
            // once, then its terms after it.
            int64_t mc = 0, ec = n;
            std::fill(acc.begin(), acc.end(), 0.0);
            for (int64_t k = 0; k < active; ++k) {
                mc = std::max(mc, vs[size_t(k)].m);
                ec = std::min(ec, vs[size_t(k)].last);
            }
            for (int64_t k = 0; k < active; ++k) {
                const bsubvec &v = vs[size_t(k)];
                const int64_t j1 = std::min(v.last, mc - 1);
                if (v.q == 0) {
                    double r = xe(i, v.le);
                    for (int64_t j = v.m; j <= j1; ++j) r = r + hi[j] * xe(j, v.le);
                    acc[size_t(v.le)] = r;
                } else {
                    double ra = xe(i, v.le), sa = 0;
                    for (int64_t j = v.m; j <= j1; ++j) {
                        ra = ra + hi[j] * xe(j, v.lna);
                        sa = sa + hi[j] * xe(j, v.le);
                    }
                    acc[size_t(v.lna)] = ra;
                    acc[size_t(v.le)] = sa;
                }
            }
            if (mc <= ec) bsubdots(hi, x.data(), nl, mc, ec, (vs[size_t(active - 1)].na - c0) & ~int64_t(3), acc.data());
            for (int64_t k = 0; k < active; ++k) {
                bsubvec &v = vs[size_t(k)];
                const int64_t j0 = std::max(mc, ec + 1);
                const double p = v.p, q = v.q, w1 = hi[i] - p;
                if (q == 0) {
                    double r = acc[size_t(v.le)];
                    for (int64_t j = j0; j <= v.last; ++j) r = r + hi[j] * xe(j, v.le);
                    if (wi[i] < 0) {
                        v.zz = w1;
                        v.s = r;
                    } else {
                        v.m = i;
                        if (wi[i] == 0) {
                            xe(i, v.le) = -r / (w1 != 0 ? w1 : EIGEPS * norm);
                        } else {
                            double xx = hi[i + 1], y = hel(h, i + 1, i);
                            double t = (xx * v.s - v.zz * r) / ((wr[i] - p) * (wr[i] - p) + wi[i] * wi[i]);
                            xe(i, v.le) = t;
                            xe(i + 1, v.le) = std::fabs(xx) > std::fabs(v.zz) ? (-r - w1 * t) / xx : (-v.s - y * t) / v.zz;
                        }
                    }
                    continue;
                }
                double ra = acc[size_t(v.lna)], sa = acc[size_t(v.le)];
                for (int64_t j = j0; j <= v.last; ++j) {
                    ra = ra + hi[j] * xe(j, v.lna);
                    sa = sa + hi[j] * xe(j, v.le);
                }
                if (wi[i] < 0) {
                    v.zz = w1;
                    v.r = ra;
                    v.s = sa;
                    continue;
                }
                v.m = i;
                cmplx cd;
                if (wi[i] == 0) {
                    cd = cdiv(cmplx(-ra, -sa), cmplx(w1, q));
                    xe(i, v.lna) = cd.re;
                    xe(i, v.le) = cd.im;
                    continue;
                }
                double xx = hi[i + 1], y = hel(h, i + 1, i), zz = v.zz, r = v.r, s = v.s;
                double vr = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i] - q * q;
                double vi = 2 * (wr[i] - p) * q;
                if (vr == 0 && vi == 0)
                    vr = EIGEPS * norm * (std::fabs(w1) + std::fabs(q) + std::fabs(xx) + std::fabs(y) + std::fabs(zz));
                cd = cdiv(cmplx(xx * r - zz * ra + q * sa, xx * s - zz * sa - q * ra), cmplx(vr, vi));
                xe(i, v.lna) = cd.re;
                xe(i, v.le) = cd.im;
                if (std::fabs(xx) > std::fabs(zz) + std::fabs(q)) {
                    xe(i + 1, v.lna) = (-ra - w1 * xe(i, v.lna) + q * xe(i, v.le)) / xx;
                    xe(i + 1, v.le) = (-sa - w1 * xe(i, v.le) - q * xe(i, v.lna)) / xx;
                } else {
                    cd = cdiv(cmplx(-r - y * xe(i, v.lna), -s - y * xe(i, v.le)), cmplx(zz, q));
                    xe(i + 1, v.lna) = cd.re;
                    xe(i + 1, v.le) = cd.im;
                }
            }
        }
        for (const bsubvec &v : vs)
            for (int64_t j = 1; j <= v.en; ++j) {
                hel(h, j, v.en) = xe(j, v.le);
                if (v.q != 0) hel(h, j, v.na) = xe(j, v.lna);
            }
        top = c;
    }
    for (int64_t i = 1; i <= n; ++i)
        if (i < low || i > high) {
            const double *hi = hrow(h, i);
            for (int64_t j = i + 1; j <= n; ++j) hel(zt, j, i) = hi[j];
        }
    // Rows low..high of z times h, on the transpose: row j of zt becomes the
    // sum over k = low..kb[j] of h(k, j) times row k, where kb[j] is
    // min(j, high), the second column of a complex pair lending its bound to
    // the first. kb never decreases, so blocks of rows take a common
    // rectangular part followed by the few rows k that only their later rows
    // use; every sum still runs in increasing k from 0. A block reads no row
    // below its own (a complex pair is never split between two), so the
    // blocks go from the bottom up, each through a copy of its rows, and zt
    // is overwritten in place.
    int64_t nr = high - low + 1, nc = n - low + 1;
    if (nr <= 0 || nc <= 0) return 1;
    std::vector<int64_t> kb(n + 2);
    for (int64_t j = low; j <= n; ++j) kb[j] = std::min(j, high);
    for (int64_t j = low; j <= n; ++j)
        if (wi[j] < 0) kb[j - 1] = kb[j];
    constexpr int64_t JB = 16;
    std::vector<int64_t> starts;
    for (int64_t j0 = low; j0 <= n; j0 += wi[std::min(n, j0 + JB - 1)] > 0 ? JB + 1 : JB) starts.push_back(j0);
    std::vector<double> out(size_t(nr * (JB + 1)));  // row j - j0, element i - low
    const double *ztl = hrow(zt, low) + low;
    for (size_t b = starts.size(); b-- > 0;) {
        tavopollflags();
        const int64_t j0 = starts[b], j1 = b + 1 < starts.size() ? starts[b + 1] - 1 : n;
        std::fill(out.begin(), out.end(), 0.0);
        seqaccum(j1 - j0 + 1, nr, kb[j0] - low + 1, hrow(h, low) + j0, 1, n, ztl, n, out.data(), nr, 0);
        for (int64_t j = j0 + 1; j <= j1; ++j)
            for (int64_t k = kb[j0] + 1; k <= kb[j]; ++k)
                vecaxpy(nr, hel(h, k, j), hrow(zt, k) + low, out.data() + (j - j0) * nr);
        for (int64_t j = j0; j <= j1; ++j) std::copy_n(out.data() + (j - j0) * nr, nr, hrow(zt, j) + low);
    }
    return 1;
}

// One column transformation of a double QR step: applied to the elements k,
// k+1, k+2 of a row.
struct qrcolstep {
    int64_t k;
    double u1, u2, u3, q, r;
    bool notlast;
};

// The same on element i of rows k, k+1, k+2 of a transpose (x points at
// element i of row 1, rows ld apart).
static TAVO_INLINE void qrcolapplyat(double *x, int64_t ld, const qrcolstep &s) {
    double *a = x + (s.k - 1) * ld, *b = a + ld, *c = b + ld;
    double p = s.u1 * *a + s.u2 * *b;
    if (s.notlast) {
        p = p + s.u3 * *c;
        *c = *c - p * s.r;
    }
    *b = *b - p * s.q;
    *a = *a - p;
}

static TAVO_INLINE void qrcolapply(double *row, const qrcolstep &s) {
    int64_t k = s.k;
    double p = s.u1 * row[k] + s.u2 * row[k + 1];
    if (s.notlast) {
        p = p + s.u3 * row[k + 2];
        row[k + 2] = row[k + 2] - p * s.r;
    }
    row[k + 1] = row[k + 1] - p * s.q;
    row[k] = row[k] - p;
}

// The row transformation of a double QR step on rows k, k+1 (and k+2 unless
// r2 is null), over len elements from column k.
template <class V>
static TAVO_INLINE void qrrowvec(double *r0, double *r1, double *r2, int64_t j, double q, double r, double u1,
                                 double u2, double u3) {
    V a = vloadw<V>(r0 + j), b = vloadw<V>(r1 + j);
    V pp = a + b * q;
    if (r2) {
        V c = vloadw<V>(r2 + j);
        pp = pp + c * r;
        vstorew(r2 + j, c - pp * u3);
    }
    vstorew(r1 + j, b - pp * u2);
    vstorew(r0 + j, a - pp * u1);
}

TAVO_WIDE_FORMS(static, qrrowop,
                (double *r0, double *r1, double *r2, int64_t len, double q, double r, double u1, double u2,
                 double u3),
                (r0, r1, r2, len, q, r, u1, u2, u3)) {
    int64_t j = 0;
    if constexpr (WIDE)
        for (; j + 8 <= len; j += 8) qrrowvec<v8d>(r0, r1, r2, j, q, r, u1, u2, u3);
    for (; j + 4 <= len; j += 4) qrrowvec<v4d>(r0, r1, r2, j, q, r, u1, u2, u3);
    for (; j < len; ++j) {
        double pp = r0[j] + q * r1[j];
        if (r2) {
            pp = pp + r * r2[j];
            r2[j] = r2[j] - pp * u3;
        }
        r1[j] = r1[j] - pp * u2;
        r0[j] = r0[j] - pp * u1;
    }
}

// Element c of W rows as one vector of W lanes (0 beyond column last), and
// back.
template <class V>
static TAVO_INLINE V gatherrows(double *const *rows, int64_t c, int64_t last) {
    if (c > last) return V{};
    v4d lo = {rows[0][c], rows[1][c], rows[2][c], rows[3][c]};
    if constexpr (sizeof(V) == sizeof(v4d)) {
        return lo;
    } else {
        v4d hi = {rows[4][c], rows[5][c], rows[6][c], rows[7][c]};
        return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
    }
}
template <class V>
static TAVO_INLINE void scatterrows(double *const *rows, int64_t c, int64_t last, V v) {
    if (c > last) return;
    #pragma GCC unroll 8
    for (int d = 0; d < int(sizeof(V) / sizeof(double)); ++d) rows[d][c] = v[d];
}

// Applies the column transformations of one sweep, in their order, to G*W
// rows of up to last columns, one row per lane of vectors V of W lanes; row
// d takes the steps from index first[d] on. Each step touches three
// neighbouring elements of a row, so the three are carried from step to step
// and every element is read and written once; G groups of W rows run side by
// side to hide the latency of each group's chain.
template <class V, int G>
static TAVO_INLINE void qrcolwindow(double *const *rows, const int64_t *first, const qrcolstep *st, int64_t nst,
                                    int64_t last) {
    constexpr int W = int(sizeof(V) / sizeof(double));
    using VL = decltype(V{} < V{});
    int64_t t0 = first[0], tall[G];
    for (int d = 1; d < W * G; ++d) t0 = std::min(t0, first[d]);
    for (int g = 0; g < G; ++g) tall[g] = *std::max_element(first + W * g, first + W * (g + 1));
    if (t0 >= nst) return;
    int64_t base = st[t0].k;
    V w0[G], w1[G], w2[G];
    #pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
        w0[g] = gatherrows<V>(rows + W * g, base, last);
        w1[g] = gatherrows<V>(rows + W * g, base + 1, last);
        w2[g] = gatherrows<V>(rows + W * g, base + 2, last);
    }
    for (int64_t t = t0; t < nst; ++t) {
        const qrcolstep &s = st[t];
        while (base < s.k) {
            #pragma GCC unroll 8
            for (int g = 0; g < G; ++g) {
                scatterrows(rows + W * g, base, last, w0[g]);
                w0[g] = w1[g];
                w1[g] = w2[g];
                w2[g] = gatherrows<V>(rows + W * g, base + 3, last);
            }
            ++base;
        }
        #pragma GCC unroll 8
        for (int g = 0; g < G; ++g) {
            const int64_t *f = first + W * g;
            V p = w0[g] * s.u1 + w1[g] * s.u2;
            V n2 = w2[g];
            if (s.notlast) {
                p = p + w2[g] * s.u3;
                n2 = w2[g] - p * s.r;
            }
            V n1 = w1[g] - p * s.q, n0 = w0[g] - p;
            if (t >= tall[g]) {
                w0[g] = n0;
                w1[g] = n1;
                w2[g] = n2;
            } else {
                VL on;
                for (int d = 0; d < W; ++d) on[d] = -(long long)(t >= f[d]);
                w0[g] = on ? n0 : w0[g];
                w1[g] = on ? n1 : w1[g];
                w2[g] = on ? n2 : w2[g];
            }
        }
    }
    #pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
        scatterrows(rows + W * g, base, last, w0[g]);
        scatterrows(rows + W * g, base + 1, last, w1[g]);
        scatterrows(rows + W * g, base + 2, last, w2[g]);
    }
}

// One strip of NV vectors V of the transpose zt through all the column
// transformations of a sweep, rows k, k+1, k+2 of the strip carried from
// step to step (row k at row1 + (k-1)*ld; rows beyond kend are not touched).
template <class V, int NV>
static TAVO_INLINE void qrcolstrip(double *row1, int64_t ld, const qrcolstep *st, int64_t nst, int64_t kend) {
    constexpr int W = int(sizeof(V) / sizeof(double));
    auto row = [row1, ld](int64_t k) { return row1 + (k - 1) * ld; };
    int64_t base = st[0].k;
    V w0[NV], w1[NV], w2[NV];
    #pragma GCC unroll 8
    for (int v = 0; v < NV; ++v) {
        w0[v] = vloadw<V>(row(base) + W * v);
        w1[v] = vloadw<V>(row(base + 1) + W * v);
        w2[v] = base + 2 <= kend ? vloadw<V>(row(base + 2) + W * v) : V{};
    }
    for (int64_t t = 0; t < nst; ++t) {
        const qrcolstep &s = st[t];
        while (base < s.k) {
            #pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) {
                vstorew(row(base) + W * v, w0[v]);
                w0[v] = w1[v];
                w1[v] = w2[v];
                w2[v] = base + 3 <= kend ? vloadw<V>(row(base + 3) + W * v) : V{};
            }
            ++base;
        }
        #pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            V p = w0[v] * s.u1 + w1[v] * s.u2;
            if (s.notlast) {
                p = p + w2[v] * s.u3;
                w2[v] = w2[v] - p * s.r;
            }
            w1[v] = w1[v] - p * s.q;
            w0[v] = w0[v] - p;
        }
    }
    #pragma GCC unroll 8
    for (int v = 0; v < NV; ++v) {
        vstorew(row(base) + W * v, w0[v]);
        vstorew(row(base + 1) + W * v, w1[v]);
        if (base + 2 <= kend) vstorew(row(base + 2) + W * v, w2[v]);
    }
}

// Elements of each row of zt that a strip of the column transformations
// carries (qrcolfused, flushzt): each step's arithmetic is a chain of
// dependent multiplications and additions, and 32 elements are eight such
// chains in flight in the AVX2 form (four of eight elements in the AVX-512F
// form). At order 1000 the AVX2 form's flushes took 104 ms with 32, 131 with
// 16, 146 with 12 and 185 with 8; in the AVX-512F form, a strip of 64 made
// EIGEN slower than one of 32. The bits do not depend on it.
constexpr int64_t ZTSTRIP = 32;

// The column transformations of one sweep on the transpose zt, where they
// combine whole rows: elements lo..hi of rows k, k+1, k+2 for each step, in
// one pass over strips of the rows (rows start at row1, ld apart, 1-based
// elements): ZTSTRIP wide, then 4, then one at a time.
TAVO_WIDE_FORMS(static, qrcolfused,
                (double *row1, int64_t ld, const qrcolstep *st, int64_t nst, int64_t lo, int64_t hi),
                (row1, ld, st, nst, lo, hi)) {
    if (nst == 0) return;
    int64_t kend = st[nst - 1].k + (st[nst - 1].notlast ? 2 : 1);
    int64_t i = lo;
    if constexpr (WIDE)
        for (; i + ZTSTRIP <= hi + 1; i += ZTSTRIP) qrcolstrip<v8d, ZTSTRIP / 8>(row1 + i, ld, st, nst, kend);
    else
        for (; i + ZTSTRIP <= hi + 1; i += ZTSTRIP) qrcolstrip<v4d, ZTSTRIP / 4>(row1 + i, ld, st, nst, kend);
    for (; i + 4 <= hi + 1; i += 4) qrcolstrip<v4d, 1>(row1 + i, ld, st, nst, kend);
    for (; i <= hi; ++i)
        for (int64_t t = 0; t < nst; ++t) qrcolapplyat(row1 + i, ld, st[t]);
}

// The same for up to sixteen rows (QRCOLROWS): in the AVX-512F form two
// groups of eight; otherwise two groups of four for each eight, one group, or
// one row at a time.
constexpr int QRCOLROWS = 16;

static TAVO_INLINE void qrcolrows8(double *const *rows, const int64_t *first, int cnt, const qrcolstep *st,
                                   int64_t nst, int64_t last) {
    if (cnt == 8) {
        qrcolwindow<v4d, 2>(rows, first, st, nst, last);
        return;
    }
    int d = 0;
    if (cnt >= 4) {
        qrcolwindow<v4d, 1>(rows, first, st, nst, last);
        d = 4;
    }
    for (; d < cnt; ++d)
        for (int64_t t = first[d]; t < nst; ++t) qrcolapply(rows[d], st[t]);
}

TAVO_WIDE_FORMS(static, qrcolrows,
                (double *const *rows, const int64_t *first, int cnt, const qrcolstep *st, int64_t nst, int64_t last),
                (rows, first, cnt, st, nst, last)) {
    if constexpr (WIDE)
        if (cnt == QRCOLROWS) {
            qrcolwindow<v8d, 2>(rows, first, st, nst, last);
            return;
        }
    for (int d = 0; d < cnt; d += 8) qrcolrows8(rows + d, first + d, std::min(8, cnt - d), st, nst, last);
}

// The column transformations of zt that the QR iteration has computed and not
// yet applied: whole sweeps (a run of steps) and the rotations that split
// off a pair of real eigenvalues, in their order. Nothing in the iteration
// reads zt, so they wait until ztqueued steps have gathered and are then
// applied in one pass over zt, strip by strip: a strip of zt takes every
// waiting transformation while it is in cache, where one pass per sweep
// would bring the whole of zt from memory each time (8 MB at order 1000).
// Each element takes the same operations in the same order as one pass per
// sweep, so the values are the same bit for bit.
struct ztevent {
    int64_t first, count;  // a sweep: steps[first .. first + count), or count 0:
    int64_t na, en;        // the rotation of rows na and en by ps, qs
    double ps, qs;
};
struct ztqueue {
    std::vector<qrcolstep> steps;
    std::vector<ztevent> events;
};

// Steps that may wait for the pass over zt (set here; read by hqr2; a test
// sets 0 to apply each sweep at once): 4096 of them with a strip of zt (32
// elements of each row, 256 KB at order 1000) fit in the processor's
// second-level cache.
int64_t ztqueued = 4096;

// Applies every waiting transformation to elements low..high of the rows of
// zt, and empties the queue, in strips of ZTSTRIP elements, then 4, then 1.
static void flushzt(harray *zt, int64_t low, int64_t high, ztqueue &qu) {
    if (qu.events.empty()) return;
    double *row1 = hrow(zt, 1);
    const int64_t ld = zt->cols;
    auto strip = [&](int64_t a, int64_t b) {
        for (const ztevent &ev : qu.events) {
            if (ev.count) {
                qrcolfused(row1, ld, qu.steps.data() + ev.first, ev.count, a, b);
                continue;
            }
            double *za = hrow(zt, ev.na), *ze = hrow(zt, ev.en);
            for (int64_t i = a; i <= b; ++i) {
                double v = za[i];
                za[i] = ev.qs * v + ev.ps * ze[i];
                ze[i] = ev.qs * ze[i] - ev.ps * v;
            }
        }
    };
    int64_t i = low;
    for (; i + ZTSTRIP <= high + 1; i += ZTSTRIP) strip(i, i + ZTSTRIP - 1);
    for (; i + 4 <= high + 1; i += 4) strip(i, i + 3);
    for (; i <= high; ++i) strip(i, i);
    qu.steps.clear();
    qu.events.clear();
}

// Whether the subdiagonal element h(k, k-1) is negligible beside its two
// diagonal neighbours: the deflation test of the iteration.
static TAVO_INLINE bool negligible(const harray *h, int64_t k) {
    return std::fabs(hel(h, k, k - 1)) <= EIGEPS * (std::fabs(hel(h, k - 1, k - 1)) + std::fabs(hel(h, k, k)));
}

// The first row of the unreduced block that ends at row en, not above low.
static int64_t blockstart(const harray *h, int64_t en, int64_t low) {
    int64_t l = en;
    while (l > low && !negligible(h, l)) --l;
    return l;
}

// One double-shift sweep of the QR iteration over the unreduced block l..en of
// h, with the shifts whose sum is x + y and whose product is x*y - w (the
// eigenvalues of the trailing 2-by-2 block in the plain iteration); the
// transformations of zt join the queue qu, which is applied to elements
// low..high of zt's rows once it holds ztqueued steps. Within the sweep the column
// transformation of step k is applied at once only to the rows below k that
// later steps of the sweep read (at most three); rows up to k of h receive
// the sweep's column transformations afterwards, row by row, and so do the
// rows of zt, the transpose of the accumulated transformation.
static void qrsweep(int64_t n, int64_t low, int64_t high, int64_t l, int64_t en, double x, double y, double w,
                    harray *h, harray *zt, std::vector<qrcolstep> &steps, ztqueue &qu) {
    const int64_t na = en - 1;
    int64_t m;
    double p = 0, q = 0, r = 0;
    for (m = en - 2; m >= l; --m) {
        double d = hel(h, m, m), rr = x - d, ss = y - d;
        p = (rr * ss - w) / hel(h, m + 1, m) + hel(h, m, m + 1);
        q = hel(h, m + 1, m + 1) - d - rr - ss;
        r = hel(h, m + 2, m + 1);
        double s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p = p / s;
        q = q / s;
        r = r / s;
        if (m == l) break;
        if (std::fabs(hel(h, m, m - 1)) * (std::fabs(q) + std::fabs(r)) <=
            EIGEPS * std::fabs(p) * (std::fabs(hel(h, m - 1, m - 1)) + std::fabs(d) + std::fabs(hel(h, m + 1, m + 1))))
            break;
    }
    for (int64_t i = m + 2; i <= en; ++i) {
        hel(h, i, i - 2) = 0;
        if (i != m + 2) hel(h, i, i - 3) = 0;
    }
    steps.clear();
    for (int64_t k = m; k <= na; ++k) {
        bool notlast = k != na;
        double sc = 0;
        if (k != m) {
            p = hel(h, k, k - 1);
            q = hel(h, k + 1, k - 1);
            r = notlast ? hel(h, k + 2, k - 1) : 0;
            sc = std::fabs(p) + std::fabs(q) + std::fabs(r);
            if (sc == 0) continue;
            p = p / sc;
            q = q / sc;
            r = r / sc;
        }
        double s = sqrtTAVO(p * p + q * q + r * r);
        if (p < 0) s = -s;
        if (k != m)
            hel(h, k, k - 1) = -s * sc;
        else if (l != m)
            hel(h, k, k - 1) = -hel(h, k, k - 1);
        p = p + s;
        double u1 = p / s, u2 = q / s, u3 = r / s;
        q = q / p;
        r = r / p;
        qrrowop(hrow(h, k) + k, hrow(h, k + 1) + k, notlast ? hrow(h, k + 2) + k : nullptr, n - k + 1, q, r, u1, u2,
                u3);
        qrcolstep st{k, u1, u2, u3, q, r, notlast};
        for (int64_t i = k + 1; i <= std::min(k + 3, en); ++i) qrcolapply(hrow(h, i), st);
        steps.push_back(st);
    }
    // Rows 1..na of h take the steps from their own row index on (rows below
    // were done at once), rows low..high of z all of them.
    for (int64_t i = 1; i <= na; i += QRCOLROWS) {
        double *rows[QRCOLROWS];
        int64_t first[QRCOLROWS];
        int cnt = 0;
        for (int64_t d = i; d <= std::min(na, i + QRCOLROWS - 1); ++d, ++cnt) {
            rows[cnt] = hrow(h, d);
            first[cnt] = std::lower_bound(steps.begin(), steps.end(), d,
                                          [](const qrcolstep &s, int64_t v) { return s.k < v; }) -
                         steps.begin();
        }
        qrcolrows(rows, first, cnt, steps.data(), int64_t(steps.size()), n);
    }
    if (!steps.empty()) {
        qu.events.push_back({int64_t(qu.steps.size()), int64_t(steps.size()), 0, 0, 0, 0});
        qu.steps.insert(qu.steps.end(), steps.begin(), steps.end());
    }
    if (int64_t(qu.steps.size()) >= ztqueued) flushzt(zt, low, high, qu);
    tavopoll();
}

// Blocks of the QR iteration larger than this take rounds of aggressive early
// deflation followed by many sweeps; smaller ones the plain double-shift steps.
int64_t aedmin = 75;

// A round's sweeps are skipped when its deflation window deflated more than
// this percentage of the window: the window is tried again first.
constexpr int64_t AEDNIBBLE = 14;
// Rounds without a deflation after which the shifts are exceptional ones.
constexpr int AEDEXCEPT = 6;

// The shifts (ns, even) and the deflation window (nw) of a round on an
// unreduced block of nh rows.
static void aedsizes(int64_t nh, int64_t &ns, int64_t &nw) {
    if (nh < 150)
        ns = 10;
    else if (nh < 590)
        ns = std::max<int64_t>(10, nh / std::llround(std::log2(double(nh))));
    else if (nh < 3000)
        ns = 64;
    else
        ns = 128;
    ns -= ns % 2;
    nw = nh <= 500 ? ns : 3 * ns / 2;
}

// A reflection I - tau v v^T (v[0] = 1) taking x[0..len-1] to beta e1;
// tau = 0 when x is already so.
static double reflector(const double *x, int64_t len, double *v, double &beta) {
    double ss = 0;
    for (int64_t i = 1; i < len; ++i) ss = ss + x[i] * x[i];
    v[0] = 1;
    if (ss == 0) {
        beta = x[0];
        for (int64_t i = 1; i < len; ++i) v[i] = 0;
        return 0;
    }
    double nrm = sqrtTAVO(x[0] * x[0] + ss);
    beta = x[0] >= 0 ? -nrm : nrm;
    double d = x[0] - beta;
    for (int64_t i = 1; i < len; ++i) v[i] = x[i] / d;
    return (beta - x[0]) / beta;
}

// Rows r0..r0+len-1, elements c0..c1, of a times the reflection from the
// left. The sums run down the columns, a block of columns side by side along
// the rows.
TAVO_VECTOR_FORMS(static, reflrows,
                  (harray *a, int64_t r0, int64_t len, int64_t c0, int64_t c1, const double *v, double tau),
                  (a, r0, len, c0, c1, v, tau)) {
    if (tau == 0) return;
    constexpr int64_t B = 256;
    double s[B];
    for (int64_t b0 = c0; b0 <= c1; b0 += B) {
        const int64_t w = std::min(B, c1 - b0 + 1);
        for (int64_t c = 0; c < w; ++c) s[c] = 0;
        for (int64_t i = 0; i < len; ++i) {
            const double *row = hrow(a, r0 + i) + b0, f = v[i];
            for (int64_t c = 0; c < w; ++c) s[c] = s[c] + f * row[c];
        }
        for (int64_t c = 0; c < w; ++c) s[c] = s[c] * tau;
        for (int64_t i = 0; i < len; ++i) {
            double *row = hrow(a, r0 + i) + b0;
            const double f = v[i];
            for (int64_t c = 0; c < w; ++c) row[c] = row[c] - s[c] * f;
        }
    }
}

// Columns c0..c0+len-1, rows r0..r1, of a times the reflection from the right,
// four rows' sums in flight at once.
TAVO_VECTOR_FORMS(static, reflcols,
                  (harray *a, int64_t c0, int64_t len, int64_t r0, int64_t r1, const double *v, double tau),
                  (a, c0, len, r0, r1, v, tau)) {
    if (tau == 0) return;
    int64_t r = r0;
    for (; r + 3 <= r1; r += 4) {
        double *x0 = hrow(a, r) + c0, *x1 = hrow(a, r + 1) + c0, *x2 = hrow(a, r + 2) + c0, *x3 = hrow(a, r + 3) + c0;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int64_t i = 0; i < len; ++i) {
            s0 = s0 + v[i] * x0[i];
            s1 = s1 + v[i] * x1[i];
            s2 = s2 + v[i] * x2[i];
            s3 = s3 + v[i] * x3[i];
        }
        s0 = s0 * tau, s1 = s1 * tau, s2 = s2 * tau, s3 = s3 * tau;
        for (int64_t i = 0; i < len; ++i) {
            x0[i] = x0[i] - s0 * v[i];
            x1[i] = x1[i] - s1 * v[i];
            x2[i] = x2[i] - s2 * v[i];
            x3[i] = x3[i] - s3 * v[i];
        }
    }
    for (; r <= r1; ++r) {
        double *row = hrow(a, r) + c0;
        double s = 0;
        for (int64_t i = 0; i < len; ++i) s = s + v[i] * row[i];
        s = s * tau;
        for (int64_t i = 0; i < len; ++i) row[i] = row[i] - s * v[i];
    }
}

// Rows r[0..m-1] (m <= 4), elements c0..c1, := q^T times them: each new
// element the sum over k in order of q[k][i] times old row k's.
TAVO_VECTOR_FORMS(static, blockrows, (double *const *r, int m, const double (*q)[4], int64_t c0, int64_t c1),
                  (r, m, q, c0, c1)) {
    int64_t c = c0;
    for (; c + 3 <= c1; c += 4) {
        v4d o[4], w[4];
        for (int k = 0; k < m; ++k) o[k] = vload(r[k] + c);
        for (int i = 0; i < m; ++i) {
            w[i] = vsplat(q[0][i]) * o[0];
            for (int k = 1; k < m; ++k) w[i] = w[i] + vsplat(q[k][i]) * o[k];
        }
        for (int i = 0; i < m; ++i) vstore(r[i] + c, w[i]);
    }
    for (; c <= c1; ++c) {
        double o[4], w[4];
        for (int k = 0; k < m; ++k) o[k] = r[k][c];
        for (int i = 0; i < m; ++i) {
            w[i] = q[0][i] * o[0];
            for (int k = 1; k < m; ++k) w[i] = w[i] + q[k][i] * o[k];
        }
        for (int i = 0; i < m; ++i) r[i][c] = w[i];
    }
}

// Columns j1..j1+m-1 (m <= 4) of rows 1..j1-1 of t := them times q, four
// rows at a time: each new element the sum over k in order of the old row's
// element k times q[k][j].
TAVO_VECTOR_FORMS(static, blockcols, (harray *t, int64_t j1, int m, const double (*q)[4]), (t, j1, m, q)) {
    int64_t r = 1;
    for (; r + 4 <= j1; r += 4) {
        double *x[4] = {hrow(t, r) + j1, hrow(t, r + 1) + j1, hrow(t, r + 2) + j1, hrow(t, r + 3) + j1};
        v4d o[4], w[4];
        for (int k = 0; k < m; ++k) o[k] = v4d{x[0][k], x[1][k], x[2][k], x[3][k]};
        for (int j = 0; j < m; ++j) {
            w[j] = vsplat(0.0);
            for (int k = 0; k < m; ++k) w[j] = w[j] + o[k] * vsplat(q[k][j]);
        }
        for (int j = 0; j < m; ++j)
            for (int d = 0; d < 4; ++d) x[d][j] = w[j][d];
    }
    for (; r < j1; ++r) {
        double *row = hrow(t, r) + j1, v[4];
        for (int i = 0; i < m; ++i) v[i] = row[i];
        for (int j = 0; j < m; ++j) {
            double s = 0;
            for (int k = 0; k < m; ++k) s = s + v[k] * q[k][j];
            row[j] = s;
        }
    }
}

// Exchanges the adjacent diagonal blocks of the quasi-triangular t (order
// nt), the p-by-p block at row j1 and the q-by-q one below it (p and q 1 or
// 2), by an orthogonal similarity of all of t, also applied to the rows of
// vt (the transpose of the accumulated transformation). Returns false,
// changing nothing, when the exchange would change t by more than ten units
// in the last place of its block (eigenvalues too close to part).
static bool swapblocks(harray *t, harray *vt, int64_t nt, int64_t j1, int p, int q) {
    const int m = p + q;
    double d[4][4], dn = 0;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            d[i][j] = hel(t, j1 + i, j1 + j);
            dn = std::max(dn, std::fabs(d[i][j]));
        }
    const double tiny = std::numeric_limits<double>::min() / EIGEPS;
    double qm[4][4];  // the similarity, columns of the new basis
    if (m == 2) {
        double f = d[0][1], g = d[1][1] - d[0][0];
        const double rr = std::hypot(f, g);
        // equal values, uncoupled: the exchange is a permutation
        const double cs = rr == 0 ? 0.0 : f / rr, sn = rr == 0 ? 1.0 : g / rr;
        const double q2[4][4] = {{cs, -sn}, {sn, cs}};
        double *r2[2] = {hrow(t, j1), hrow(t, j1 + 1)};
        blockrows(r2, 2, q2, j1 + 2, nt);
        r2[0] = hrow(vt, j1);
        r2[1] = hrow(vt, j1 + 1);
        blockrows(r2, 2, q2, 1, vt->cols);
        for (int64_t r = 1; r < j1; ++r) {
            double *row = hrow(t, r) + j1, a = row[0], b = row[1];
            row[0] = cs * a + sn * b;
            row[1] = cs * b - sn * a;
        }
        hel(t, j1, j1) = d[1][1];
        hel(t, j1 + 1, j1 + 1) = d[0][0];
        return true;
    } else {
        // T11 X - X T22 = T12 by elimination with complete pivoting on the
        // Kronecker form; X(i, j) is unknown i + p*j.
        const int nk = p * q;
        double kk[4][5];
        for (int j = 0; j < q; ++j)
            for (int i = 0; i < p; ++i) {
                int row = i + p * j;
                for (int l2 = 0; l2 < q; ++l2)
                    for (int k = 0; k < p; ++k) {
                        double v = 0;
                        if (l2 == j) v = v + d[i][k];
                        if (k == i) v = v - d[p + l2][p + j];
                        kk[row][k + p * l2] = v;
                    }
                kk[row][nk] = d[i][p + j];
            }
        int perm[4] = {0, 1, 2, 3};
        const double smin = std::max(EIGEPS * dn, tiny);
        for (int c = 0; c < nk; ++c) {
            int pr = c, pc = c;
            for (int i = c; i < nk; ++i)
                for (int j = c; j < nk; ++j)
                    if (std::fabs(kk[i][j]) > std::fabs(kk[pr][pc])) pr = i, pc = j;
            for (int j = 0; j <= nk; ++j) std::swap(kk[c][j], kk[pr][j]);
            for (int i = 0; i < nk; ++i) std::swap(kk[i][c], kk[i][pc]);
            std::swap(perm[c], perm[pc]);
            if (std::fabs(kk[c][c]) < smin) kk[c][c] = smin;
            for (int i = c + 1; i < nk; ++i) {
                double f = kk[i][c] / kk[c][c];
                for (int j = c; j <= nk; ++j) kk[i][j] = kk[i][j] - f * kk[c][j];
            }
        }
        double xs[4], x[4];
        for (int c = nk - 1; c >= 0; --c) {
            double s = kk[c][nk];
            for (int j = c + 1; j < nk; ++j) s = s - kk[c][j] * xs[j];
            xs[c] = s / kk[c][c];
        }
        for (int c = 0; c < nk; ++c) x[perm[c]] = xs[c];
        // Householder QR of [-X; I]: its first q columns span the invariant
        // subspace of T22's eigenvalues.
        double b[4][2];
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < q; ++j) b[i][j] = i < p ? -x[i + p * j] : (i - p == j ? 1.0 : 0.0);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j) qm[i][j] = i == j;
        for (int c = 0; c < q; ++c) {
            double col[4], v[4], beta;
            for (int i = c; i < m; ++i) col[i - c] = b[i][c];
            double tau = reflector(col, m - c, v, beta);
            for (int j = c; j < q; ++j) {
                double s = 0;
                for (int i = c; i < m; ++i) s = s + v[i - c] * b[i][j];
                for (int i = c; i < m; ++i) b[i][j] = b[i][j] - tau * s * v[i - c];
            }
            for (int i = 0; i < m; ++i) {  // qm := qm H
                double s = 0;
                for (int k = c; k < m; ++k) s = s + qm[i][k] * v[k - c];
                for (int k = c; k < m; ++k) qm[i][k] = qm[i][k] - tau * s * v[k - c];
            }
        }
    }
    // The new block qm^T d qm; its lower-left q-by-p... part must vanish.
    double e[4][4], f2[4][4];
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double s = 0;
            for (int k = 0; k < m; ++k) s = s + d[i][k] * qm[k][j];
            f2[i][j] = s;
        }
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double s = 0;
            for (int k = 0; k < m; ++k) s = s + qm[k][i] * f2[k][j];
            e[i][j] = s;
        }
    double off = 0;
    for (int i = q; i < m; ++i)
        for (int j = 0; j < q; ++j) off = std::max(off, std::fabs(e[i][j]));
    if (off > std::max(10 * EIGEPS * dn, tiny)) return false;
    for (int i = q; i < m; ++i)
        for (int j = 0; j < q; ++j) e[i][j] = 0;
    const int64_t j2 = j1 + m - 1;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) hel(t, j1 + i, j1 + j) = e[i][j];
    auto rowsby = [&](harray *a, int64_t c0, int64_t c1) {
        double *r[4];
        for (int k = 0; k < m; ++k) r[k] = hrow(a, j1 + k);
        blockrows(r, m, qm, c0, c1);
    };
    rowsby(t, j2 + 1, nt);
    rowsby(vt, 1, vt->cols);
    blockcols(t, j1, m, qm);
    return true;
}

static int hqrloop(int64_t n, int64_t high, int64_t low, harray *zt, harray *h, double *wr, double *wi, bool rounds);

// A shift pair for qrsweep: x, y, w as the plain iteration's.
struct shiftpair {
    double x, y, w;
};

// Aggressive early deflation on the bottom nw rows of the unreduced block
// l..en of h: the window's Schur form, with the eigenvalues whose share of
// the spike (the element left of the window times the transformation's first
// row) is negligible moved to the bottom and split off, the window and the
// rest of h and zt transformed accordingly. Returns the number deflated (-1
// when the window's own iteration failed: nothing changed) and, in shifts,
// the undeflated eigenvalues as pairs, bottom first.
static int64_t aedwindow(int64_t n, int64_t low, int64_t high, int64_t l, int64_t en, int64_t nw, harray *zt,
                         harray *h, ztqueue &qu, std::vector<shiftpair> &shifts, std::vector<double> &tmp) {
    const int64_t jw = std::min(nw, en - l + 1), kw = en - jw + 1;
    const double s = kw == l ? 0.0 : hel(h, kw, kw - 1);
    harrayptr th = newharray(jw, jw), vth = newharray(jw, jw);
    harray *t = th.get(), *vt = vth.get();
    for (int64_t i = 1; i <= jw; ++i) {
        for (int64_t j = std::max<int64_t>(1, i - 1); j <= jw; ++j) hel(t, i, j) = hel(h, kw + i - 1, kw + j - 1);
        hel(vt, i, i) = 1;
    }
    std::vector<double> twr(jw + 1), twi(jw + 1);
    if (!hqrloop(jw, jw, 1, vt, t, twr.data(), twi.data(), false)) return -1;
    // The Schur form proper: zero below the subdiagonal, and on it outside
    // the 2-by-2 blocks. Those are the complex pairs, and a pair of equal
    // real values that the iteration left as a block (a nilpotent window
    // gives them): its subdiagonal element is not small.
    for (int64_t i = 2; i <= jw; ++i) {
        for (int64_t j = 1; j < i - 1; ++j) hel(t, i, j) = 0;
        const bool block =
            twi[i - 1] > 0 || (twi[i - 1] == 0 && twi[i] == 0 && twr[i - 1] == twr[i] && !negligible(t, i));
        if (!block) hel(t, i, i - 1) = 0;
    }
    const double smlnum = std::numeric_limits<double>::min() * (double(jw) / EIGEPS);
    int64_t ns = jw, ilst = 1;
    while (ilst <= ns) {
        const bool pair = ns > 1 && hel(t, ns, ns - 1) != 0;
        const int bs = pair ? 2 : 1;
        double foo, spike;
        if (!pair) {
            foo = std::fabs(hel(t, ns, ns));
            spike = std::fabs(s * hel(vt, ns, 1));
        } else {
            foo = std::fabs(hel(t, ns, ns)) +
                  std::sqrt(std::fabs(hel(t, ns, ns - 1))) * std::sqrt(std::fabs(hel(t, ns - 1, ns)));
            spike = std::max(std::fabs(s * hel(vt, ns, 1)), std::fabs(s * hel(vt, ns - 1, 1)));
        }
        if (foo == 0) foo = std::fabs(s);
        if (spike <= std::max(smlnum, EIGEPS * foo)) {
            ns -= bs;
            continue;
        }
        // Undeflatable: moved up to ilst, block by block.
        int64_t at = ns - bs + 1;
        while (at > ilst) {
            const int64_t above = at >= 3 && hel(t, at - 1, at - 2) != 0 ? 2 : 1;
            if (!swapblocks(t, vt, jw, at - above, int(above), bs)) break;
            at -= above;
        }
        if (at > ilst) break;  // it would not move: the rest stays undeflated
        ilst += bs;
    }
    const int64_t nd = jw - ns;
    // The undeflated eigenvalues, top to bottom, as shift pairs.
    shifts.clear();
    std::vector<double> reals;
    for (int64_t i = ns; i >= 1;) {
        if (i > 1 && hel(t, i, i - 1) != 0) {
            double a = hel(t, i - 1, i - 1), b = hel(t, i - 1, i), c = hel(t, i, i - 1), dd = hel(t, i, i);
            double pp = (a - dd) / 2, disc = pp * pp + b * c;
            if (disc < 0) {
                double re = dd + pp;
                shifts.push_back({re, re, disc});  // the pair re +- i sqrt(-disc)
            } else {
                double z = sqrtTAVO(disc);
                z = pp < 0 ? pp - z : pp + z;
                reals.push_back(dd + z);
                reals.push_back(dd - (b * c) / (z != 0 ? z : 1.0));
            }
            i -= 2;
        } else {
            reals.push_back(hel(t, i, i));
            --i;
        }
    }
    for (size_t i = 0; i + 1 < reals.size(); i += 2) shifts.push_back({reals[i], reals[i + 1], 0.0});
    if (nd == 0 && s != 0) return 0;
    // Back to Hessenberg form: the spike reflected onto its first element,
    // then the undeflated block reduced, both also on vt.
    std::vector<double> x(jw + 1), v(jw + 1);
    if (ns > 1 && s != 0) {
        for (int64_t i = 1; i <= ns; ++i) x[i - 1] = hel(vt, i, 1);
        double beta;
        double tau = reflector(x.data(), ns, v.data(), beta);
        reflrows(t, 1, ns, 1, jw, v.data(), tau);
        reflcols(t, 1, ns, 1, ns, v.data(), tau);
        reflrows(vt, 1, ns, 1, jw, v.data(), tau);
        for (int64_t c = 1; c <= ns - 2; ++c) {
            for (int64_t i = c + 1; i <= ns; ++i) x[i - c - 1] = hel(t, i, c);
            tau = reflector(x.data(), ns - c, v.data(), beta);
            reflrows(t, c + 1, ns - c, c, jw, v.data(), tau);
            reflcols(t, c + 1, ns - c, 1, ns, v.data(), tau);
            reflrows(vt, c + 1, ns - c, 1, jw, v.data(), tau);
            hel(t, c + 1, c) = beta;
            for (int64_t i = c + 2; i <= ns; ++i) hel(t, i, c) = 0;
        }
    }
    // The window and its spike into h, then the rest of h and zt.
    if (kw > l) {
        hel(h, kw, kw - 1) = s * hel(vt, 1, 1);
        for (int64_t i = kw + 1; i <= en; ++i) hel(h, i, kw - 1) = 0;
    }
    for (int64_t i = 1; i <= jw; ++i) std::copy_n(hrow(t, i) + 1, jw, hrow(h, kw + i - 1) + kw);
    std::vector<double> vm(size_t(jw * jw));  // V itself
    blocktranspose(vm.data(), jw, hslots(vt) + 1, jw, jw, jw);
    if (kw > 1) {  // rows above the window: h times V
        tmp.assign(size_t((kw - 1) * jw), 0.0);
        seqaccum(kw - 1, jw, jw, hrow(h, 1) + kw, n, 1, vm.data(), jw, tmp.data(), jw, 0);
        for (int64_t r = 1; r < kw; ++r) std::copy_n(tmp.data() + (r - 1) * jw, jw, hrow(h, r) + kw);
    }
    auto leftby = [&](harray *a, int64_t c0, int64_t c1) {  // rows kw..en := V^T rows
        const int64_t nc = c1 - c0 + 1;
        if (nc <= 0) return;
        tmp.assign(size_t(jw * nc), 0.0);
        seqaccum(jw, nc, jw, hrow(vt, 1) + 1, jw, 1, hrow(a, kw) + c0, a->cols, tmp.data(), nc, 0);
        for (int64_t i = 0; i < jw; ++i) std::copy_n(tmp.data() + i * nc, nc, hrow(a, kw + i) + c0);
    };
    leftby(h, en + 1, n);
    flushzt(zt, low, high, qu);
    leftby(zt, low, high);
    return nd;
}

// The QR iteration on the Hessenberg h, accumulating into zt (the transpose
// of z); eigenvalues to wr, wi. Returns 0 when a root takes more than 30
// iterations. With rounds, unreduced blocks larger than aedmin take rounds
// of aggressive early deflation and sweeps with its shifts; the rest, and
// everything without rounds, the plain double-shift steps.
static int hqrloop(int64_t n, int64_t high, int64_t low, harray *zt, harray *h, double *wr, double *wi, bool rounds) {
    for (int64_t i = 1; i <= n; ++i)
        if (i < low || i > high) {
            wr[i] = hel(h, i, i);
            wi[i] = 0;
        }
    double t = 0;
    int64_t en = high;
    int its = 0;
    std::vector<qrcolstep> steps;
    steps.reserve(size_t(n));
    ztqueue qu;
    std::vector<shiftpair> shifts;
    std::vector<double> work;  // the rounds' products, kept from round to round
    int64_t roundsleft = 30 * std::max<int64_t>(10, high - low + 1), stale = 0;
    while (en >= low) {
        const int64_t l = blockstart(h, en, low);
        double x = hel(h, en, en);
        if (l == en) {
            wr[en] = hel(h, en, en) = x + t;
            wi[en] = 0;
            --en;
            its = 0;
            stale = 0;
            continue;
        }
        double y = hel(h, en - 1, en - 1), w = hel(h, en, en - 1) * hel(h, en - 1, en);
        int64_t na = en - 1;
        if (l == na) {
            double p = (y - x) / 2, q = p * p + w, zz = sqrtTAVO(std::fabs(q));
            hel(h, en, en) = x + t;
            hel(h, na, na) = y + t;
            x = x + t;
            // A real pair for q >= 0: an exactly repeated value (q = 0,
            // the companion matrix of (x - 1)^2, [[2, -1], [1, 0]]) is a
            // real pair too, and its block must be rotated to triangular
            // form, which the back-substitution takes h to be; down the
            // complex branch with a zero imaginary part it was not, and
            // the first vector of [[2, -1], [1, 0]] came out (1, 0) for
            // (1, 1)/sqrt(2) (eigen_test.cpp, RepeatedValueInAPairBlock).
            // zz is 0 only where w is too (x = y and h(na, en) = 0): the
            // rotation then only exchanges the two rows and columns.
            if (q >= 0) {
                zz = p < 0 ? p - zz : p + zz;
                wr[na] = x + zz;
                wr[en] = zz != 0 ? x - w / zz : wr[na];
                wi[na] = wi[en] = 0;
                double hx = hel(h, en, na);
                double rr = sqrtTAVO(hx * hx + zz * zz), ps = hx / rr, qs = zz / rr;
                for (int64_t j = na; j <= n; ++j) {
                    double v = hel(h, na, j);
                    hel(h, na, j) = qs * v + ps * hel(h, en, j);
                    hel(h, en, j) = qs * hel(h, en, j) - ps * v;
                }
                for (int64_t i = 1; i <= en; ++i) {
                    double v = hel(h, i, na);
                    hel(h, i, na) = qs * v + ps * hel(h, i, en);
                    hel(h, i, en) = qs * hel(h, i, en) - ps * v;
                }
                qu.events.push_back({0, 0, na, en, ps, qs});
            } else {
                wr[na] = wr[en] = x + p;
                wi[na] = zz;
                wi[en] = -zz;
            }
            en -= 2;
            its = 0;
            stale = 0;
            continue;
        }
        if (rounds && en - l + 1 > aedmin) {
            if (roundsleft-- == 0) return 0;
            its = 0;
            int64_t ns, nw;
            aedsizes(high - low + 1, ns, nw);
            nw = std::min(nw, en - l);
            ns = std::min(ns, std::max<int64_t>(2, en - l - 1));
            ns -= ns % 2;
            int64_t nd = aedwindow(n, low, high, l, en, nw, zt, h, qu, shifts, work);
            if (nd < 0) {
                rounds = false;  // the window's iteration failed: plain steps from here on
                continue;
            }
            if (nd > 0) stale = 0;
            if (nd > 0 && 100 * nd > AEDNIBBLE * nw) continue;
            const int64_t enr = en - nd;
            if (++stale % AEDEXCEPT == 0) {
                shifts.clear();
                for (int64_t i = enr; i >= std::max(l + 2, enr - ns + 2); i -= 2) {
                    double ss = std::fabs(hel(h, i, i - 1)) + std::fabs(hel(h, i - 1, i - 2)), aa = 0.75 * ss + hel(h, i, i);
                    shifts.push_back({aa, aa, -0.4375 * ss * ss});
                }
            }
            const size_t np = std::min(shifts.size(), size_t(ns / 2));
            for (size_t k = 0; k < np; ++k) {
                // Stop at a deflation, which the next round takes.
                if (blockstart(h, enr, l) != l || enr - l < 2) break;
                const shiftpair &sp = shifts[k];
                qrsweep(n, low, high, l, enr, sp.x, sp.y, sp.w, h, zt, steps, qu);
            }
            continue;
        }
        if (its == EIGMAXITS) return 0;
        if (its == EIGSHIFTITS || its == 2 * EIGSHIFTITS) {
            t = t + x;
            for (int64_t i = low; i <= en; ++i) hel(h, i, i) = hel(h, i, i) - x;
            double s = std::fabs(hel(h, en, na)) + std::fabs(hel(h, na, en - 2));
            x = y = 0.75 * s;
            w = -0.4375 * s * s;
        }
        ++its;
        qrsweep(n, low, high, l, en, x, y, w, h, zt, steps, qu);
    }
    flushzt(zt, low, high, qu);
    return 1;
}

// The QR iteration and the eigenvectors (hqr2): hqrloop, then hqr2fin.
static int hqr2(int64_t n, int64_t high, int64_t low, harray *zt, harray *h, double *wr, double *wi) {
    if (!hqrloop(n, high, low, zt, h, wr, wi, true)) return 0;
    return hqr2fin(n, high, low, zt, h, wr, wi);
}

int eigen(harray *a, harray *out) {
    int64_t n = a->rows;
    for (int64_t k = 1; k <= hcount(a); ++k)
        if (!std::isfinite(hslots(a)[k])) return 0;
    std::vector<double> wr(n + 1), wi(n + 1), scale(n + 1);
    int64_t low, high;
    balance(a, n, low, high, scale.data());
    // The balanced matrix solved at a largest element in [0.5, 1), the
    // eigenvalues scaled back (the balancing's sums and tests need no
    // squares): the constant of the reduction's skipped step (1.044776e-31,
    // a sum of squares) is then relative, and nothing underflows near 1E-200
    // (where a double 2E-200 came out for 3E-200 and 1E-200) or overflows
    // near 1E200.
    const int e = rangeexp(a);
    scaleexp(a, -e);
    harrayptr zh = harrayptr(allocharray(n, n));
    harray *z = zh.get();
    hessred(a, z, low, high);
    // From here on the transformation matrix is held transposed, in place.
    harray *zt = z;
    squaretranspose(zt);
    if (!hqr2(n, high, low, zt, a, wr.data(), wi.data())) return 0;
    // Back-transformation of the balancing, on the transpose: the rows of z
    // scaled and exchanged are columns here, done row by row in the same order.
    for (int64_t j = 1; j <= n; ++j) {
        double *zj = hrow(zt, j);
        for (int64_t i = low; i <= high; ++i) zj[i] = zj[i] * scale[i];
        for (int64_t i = low - 1; i >= 1; --i) std::swap(zj[i], zj[int64_t(scale[i])]);
        for (int64_t i = high + 1; i <= n; ++i) std::swap(zj[i], zj[int64_t(scale[i])]);
    }
    // Packing: eigenvector j from column j of z (and its partner column for a
    // complex pair), which is row j of the transpose.
    for (int64_t j = 1; j <= n; ++j) {
        hel(out, 1, j) = std::ldexp(wr[j], e);
        hel(out, 2, j) = std::ldexp(wi[j], e);
        double *re = hrow(out, 2 * j + 1), *im = hrow(out, 2 * j + 2);
        if (wi[j] == 0) {
            std::copy_n(hrow(zt, j) + 1, n, re + 1);
        } else if (wi[j] > 0) {
            std::copy_n(hrow(zt, j) + 1, n, re + 1);
            std::copy_n(hrow(zt, j + 1) + 1, n, im + 1);
        } else {
            std::copy_n(hrow(zt, j - 1) + 1, n, re + 1);
            const double *zj = hrow(zt, j);
            for (int64_t i = 1; i <= n; ++i) im[i] = -zj[i];
        }
    }
    for (int64_t j = 1; j <= n; ++j) {
        double *re = hrow(out, 2 * j + 1), *im = hrow(out, 2 * j + 2);
        // The norm of both rows, scaled as one vector.
        const int ev = std::max(rangeexp(re + 1, n, 1), rangeexp(im + 1, n, 1));
        double ss = 0;
        for (int64_t i = 1; i <= n; ++i) ss = ss + std::ldexp(re[i], -ev) * std::ldexp(re[i], -ev);
        for (int64_t i = 1; i <= n; ++i) ss = ss + std::ldexp(im[i], -ev) * std::ldexp(im[i], -ev);
        if (ss == 0) continue;
        double nv = std::ldexp(sqrtTAVO(ss), ev);
        for (int64_t i = 1; i <= n; ++i) {
            re[i] = re[i] / nv;
            im[i] = im[i] / nv;
        }
    }
    return 1;
}

harray *_eigenf(const harray *a) {
    if (a->rows != a->cols) shapeerr("EIGEN");
    int64_t n = a->rows;
    harrayptr c = harrayptr(copyharray(a));
    harrayptr r = harrayptr(allocharray(2 * n + 2, n));
    if (!eigen(c.get(), r.get())) error("EIGEN: iteration failed to converge");
    return r.release();
}

double mrho(const harray *a) {
    if (a->rows != a->cols) shapeerr("MRHO");
    int64_t n = a->rows;
    harrayptr c = harrayptr(copyharray(a));
    harrayptr r = harrayptr(allocharray(2 * n + 2, n));
    if (!eigen(c.get(), r.get())) error("MRHO(M) eigen() did not converge");
    // The moduli by hypot: re^2 + im^2 overflows near 1E200 and underflows
    // near 1E-170 (MRHO of B 1E-170 was 0).
    double mx = 0;
    for (int64_t j = 1; j <= n; ++j) mx = std::max(mx, std::hypot(hel(r.get(), 1, j), hel(r.get(), 2, j)));
    return mx;
}

}  // namespace tavo
