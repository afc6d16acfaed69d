// The reduction to upper Hessenberg form of EIGEN (hessred): one reflection
// at a time for small ranges, in panels for large ones, with the orthogonal
// matrix that accumulates the reflections.
//
// Method: orthes and ortran of the Handbook for Automatic Computation II
// (Wilkinson and Reinsch, 1971; Martin and Wilkinson, contribution II/13;
// EISPACK ORTHES, ORTRAN), a Householder step skipped when the column's sum
// of squares is at most 1.044776e-31. A range low..high of order above 96 is
// reduced in panels of 32 columns, the blocked Householder reduction (Golub
// and Van Loan, Matrix Computations, 4th ed., 2013, sections 5.1.7 and 7.4;
// Quintana-Orti and van de Geijn, "Improving the performance of reduction to
// Hessenberg form", ACM TOMS 32, 2006): each column of a panel takes the
// panel's earlier reflections (from the right through Y = A V T, from the
// left through the compact WY form I - V T V^T) before giving its own, with
// the reflection and its skip as in orthes; the rest of the matrix takes the
// whole panel at once as matrix products; the last 96 columns go one
// reflection at a time. ortran applies the same block forms, last panel
// first, also as products.
//
// Storage: row-major. Sums over a column are accumulated row after row in
// the order of the procedures' column loops, except in the panels and their
// accumulation, whose sums run in the order of their products (each in
// increasing index, seqaccum), and whose A v takes each sum in eight partial
// sums (rowsdot). Ranges of order up to 96 give the bits of the procedures.
//
// Accuracy (tests/linalg/eigen_test.cpp, orders 40 to 203, blocked and not):
// max |z^T z - I| <= 0.075 n eps and max |A z - z H| <= 0.0067 n eps ||A||.
//
// Errors: none; Ctrl-C and terminate are heeded once per column or panel.
#include "linalg/hessred.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "linalg/densekern.h"
#include "linalg/densevec.h"

namespace tavo {

// A Householder step of the reduction is skipped when the sum of squares of
// its column is at most this.
constexpr double ORTHTOL = 1.044776e-31;

// Householder reduction of rows and columns m0 - 1..high to upper Hessenberg
// form one reflection at a time (orthes), the reflections being those of
// the columns m0 - 1..high - 2; the vectors stay in ort and below the
// subdiagonal. The earlier columns must be reduced already.
static void orthes(harray *a, int64_t n, int64_t m0, int64_t high, double *ort, double *t) {
    for (int64_t m = m0; m <= high - 1; ++m) {
        tavopollflags();  // each column costs O(n^2): Ctrl-C and terminate are heeded
        double h = 0;
        for (int64_t i = high; i >= m; --i) {
            ort[i] = hel(a, i, m - 1);
            h = h + ort[i] * ort[i];
        }
        double f = ort[m];
        if (h <= ORTHTOL) {
            hel(a, m, m - 1) = 0;
            continue;
        }
        double g = f >= 0 ? -sqrtTAVO(h) : sqrtTAVO(h);
        h = h - f * g;
        ort[m] = f - g;
        // Columns m..n: each column's sum runs over rows high down to m.
        std::fill(t + m, t + n + 1, 0.0);
        for (int64_t i = high; i >= m; --i) vecaxpy(n - m + 1, ort[i], hrow(a, i) + m, t + m);
        vecdiv(n - m + 1, h, t + m);
        for (int64_t i = m; i <= high; ++i) vecaxmy(n - m + 1, ort[i], t + m, hrow(a, i) + m);
        // Rows 1..high, eight at a time: each row's sum runs over columns
        // high down to m.
        const int64_t len = high - m + 1;
        for (int64_t i = 1; i <= high; i += 8) {
            const int cnt = int(std::min<int64_t>(8, high - i + 1));
            const double *rows[8];
            double ff[8];
            for (int d = 0; d < cnt; ++d) rows[d] = hrow(a, i + d) + high;
            rowdots(len, ort + high, -1, rows, cnt, ff);
            for (int d = 0; d < cnt; ++d) vecaxmy(len, ff[d] / h, ort + m, hrow(a, i + d) + m);
        }
        hel(a, m, m - 1) = g;
    }
}

// Columns of z that ortran carries through all the reflections at once: 32
// columns of 1000 rows are 256 KB, which stay in the second-level cache.
constexpr int64_t ORTSTRIP = 32;

// One reflection of ortran on the columns c..c+w-1 (w <= ORTSTRIP) of rows
// m..high of z: t(j) = the sum of u[i]*z(i, j) over i from m up, then
// z(i, j) = z(i, j) + (u[i]*t(j))/den, one rounding per operation, as
// vecaxpy and vecaxdy over the whole rows.
TAVO_VECTOR_FORMS(static, reflstrip,
                  (harray *z, const double *u, int64_t m, int64_t high, double den, int64_t c, int64_t w),
                  (z, u, m, high, den, c, w)) {
    double t[ORTSTRIP];
    const int64_t nv = w / 4;
    if (nv == ORTSTRIP / 4) {
        // a whole strip: the sums in registers
        v4d tv[ORTSTRIP / 4];
        for (auto &v : tv) v = vsplat(0.0);
        for (int64_t i = m; i <= high; ++i) {
            const v4d a = vsplat(u[i]);
            const double *zi = hrow(z, i) + c;
            for (int g = 0; g < ORTSTRIP / 4; ++g) tv[g] = tv[g] + a * vload(zi + 4 * g);
        }
        const v4d d = vsplat(den);
        for (int64_t i = m; i <= high; ++i) {
            const v4d a = vsplat(u[i]);
            double *zi = hrow(z, i) + c;
            for (int g = 0; g < ORTSTRIP / 4; ++g) vstore(zi + 4 * g, vload(zi + 4 * g) + (a * tv[g]) / d);
        }
        return;
    }
    for (int64_t j = 0; j < w; ++j) t[j] = 0;
    for (int64_t i = m; i <= high; ++i) {
        const double a = u[i];
        const double *zi = hrow(z, i) + c;
        int64_t j = 0;
        for (; j < 4 * nv; j += 4) vstore(t + j, vload(t + j) + vsplat(a) * vload(zi + j));
        for (; j < w; ++j) t[j] = t[j] + a * zi[j];
    }
    for (int64_t i = m; i <= high; ++i) {
        const double a = u[i];
        double *zi = hrow(z, i) + c;
        int64_t j = 0;
        for (; j < 4 * nv; j += 4) vstore(zi + j, vload(zi + j) + (vsplat(a) * vload(t + j)) / vsplat(den));
        for (; j < w; ++j) zi[j] = zi[j] + (a * t[j]) / den;
    }
}

// Accumulates the transformations of orthes into z, which starts as the
// identity (ortran). Each reflection combines rows m..high of z column by
// column, so a strip of ORTSTRIP columns takes all of them in their order
// while it is in cache, with the values of one pass over z per reflection.
static void ortran(const harray *a, harray *z, int64_t low, int64_t high, double *ort) {
    // The reflections in their order, r from high - 2 down: m, den, and the
    // vector u[m..high] (ort[m], then column r of a below row m) from
    // offset off[k] - m of us.
    std::vector<int64_t> ms, off;
    std::vector<double> dens, us;
    for (int64_t r = high - 2; r >= low; --r) {
        int64_t m = r + 1;
        double h = hel(a, m, r);
        if (h == 0) continue;
        ms.push_back(m);
        dens.push_back(h * ort[m]);
        off.push_back(int64_t(us.size()));
        us.push_back(ort[m]);
        for (int64_t i = r + 2; i <= high; ++i) us.push_back(hel(a, i, r));
    }
    for (int64_t c0 = low + 1; c0 <= high; c0 += ORTSTRIP) {
        tavopollflags();
        const int64_t c1 = std::min(high, c0 + ORTSTRIP - 1);
        for (size_t k = 0; k < ms.size(); ++k) {
            const int64_t m = ms[k], c = std::max(c0, m);
            if (c > c1) continue;
            reflstrip(z, us.data() + off[k] - m, m, high, dens[k], c, c1 - c + 1);
        }
    }
}

// Reflections that the blocked reduction and accumulation combine into one
// block transformation I - V T V^T (hessred, ortran): 32 columns of V and of
// Y = A V T are 256 KB at order 1000, which the second-level cache holds.
constexpr int64_t HESSPANEL = 32;
// The blocked reduction leaves the last columns, those of a trailing range
// of at most this order, to orthes, whose reflections cost less there than
// a panel's bookkeeping (and so every range of at most this order).
constexpr int64_t HESSTAIL = 96;

// Scratch of the blocked reduction and accumulation, ld = n + 1 and the
// rows indexed from 1: V by columns (vt, row i of column k at vt[k*ld + i],
// zero outside its reflection's rows) and by rows (vr, vr[i*HESSPANEL + k]),
// T upper triangular by rows (t), Y by columns (yt, as vt) and its rows
// above the panel by rows (ytop), products of HESSPANEL rows (w, w2), a
// column (b) and A v (u).
struct hesswork {
    int64_t ld;
    double *vt, *vr, *t, *w, *w2, *yt, *ytop, *b, *u;
};
static_assert(std::is_trivially_copyable_v<hesswork>);

// s[k] = the sum over rows lo..high of vt[k*ld + i] x[i] for k < cnt, in
// rowsdot's order.
static void vtdots(const double *vt, int64_t ld, int64_t cnt, int64_t lo, int64_t high, const double *x, double *s) {
    rowsdot(cnt, high - lo + 1, vt + lo, ld, x + lo, s);
}

// T of the reflections 0..nv-1 of a panel whose vectors are in vt, rows
// lo..high, with tau[k] that of reflection k (0 for a skipped one): column
// j is -tau[j] T (V^T v_j) above the diagonal and tau[j] on it, so that
// I - V T V^T is the product of the reflections in their order.
static void formt(const hesswork &pn, int64_t nv, int64_t lo, int64_t high, const double *tau) {
    const int64_t ld = pn.ld;
    std::fill_n(pn.t, HESSPANEL * HESSPANEL, 0.0);
    double s[HESSPANEL];
    for (int64_t j = 0; j < nv; ++j) {
        vtdots(pn.vt, ld, j, lo, high, pn.vt + j * ld, s);
        for (int64_t k = 0; k < j; ++k) {
            double d = 0;
            for (int64_t l = k; l < j; ++l) d = d + pn.t[k * HESSPANEL + l] * s[l];
            pn.t[k * HESSPANEL + j] = -(tau[j] * d);
        }
        pn.t[j * HESSPANEL + j] = tau[j];
    }
}

// Reduces the columns p..p+nv-1 of a (reflections of rows p+1..high) as one
// panel of the blocked reduction: each column first takes the panel's
// earlier reflections (from the right through Y = A V T, rows p+1..high,
// then from the left through V and T), then gives its own reflection, as
// orthes would, and Y its column, tau (A v - Y (V^T v)) with A as it was at
// the panel's start. Then rows 1..p of Y come from one product, and the rest
// of a takes A - Y V^T (rows 1..high) and Q^T A (rows p+1..high, columns
// p+nv..n) as products, Q = I - V T V^T.
static void hesspanelreduce(harray *a, int64_t n, int64_t p, int64_t nv, int64_t high, double *ort,
                            const hesswork &pn) {
    const int64_t ld = pn.ld, lo = p + 1, len = high - p;
    double *vt = pn.vt, *t = pn.t, *yt = pn.yt, *b = pn.b, *u = pn.u;
    std::fill_n(vt, nv * ld, 0.0);
    std::fill_n(t, HESSPANEL * HESSPANEL, 0.0);
    double w[HESSPANEL], w2[HESSPANEL];
    for (int64_t j = 0; j < nv; ++j) {
        tavopollflags();  // each column costs O(n^2): Ctrl-C and terminate are heeded
        const int64_t c = p + j, m = c + 1;
        for (int64_t i = lo; i <= high; ++i) b[i] = hel(a, i, c);
        // From the right: b = b - Y V(c, :)^T.
        for (int64_t k = 0; k < j; ++k) vecaxmy(len, vt[k * ld + c], yt + k * ld + lo, b + lo);
        // From the left: b = b - V T^T V^T b.
        vtdots(vt, ld, j, lo, high, b, w);
        for (int64_t k = 0; k < j; ++k) {
            double d = 0;
            for (int64_t l = 0; l <= k; ++l) d = d + t[l * HESSPANEL + k] * w[l];
            w2[k] = d;
        }
        for (int64_t k = 0; k < j; ++k) vecaxmy(high - lo - k + 1, w2[k], vt + k * ld + lo + k, b + lo + k);
        double h = 0;
        for (int64_t i = high; i >= m; --i) {
            ort[i] = b[i];
            h = h + ort[i] * ort[i];
        }
        for (int64_t i = lo; i <= high; ++i) hel(a, i, c) = b[i];
        double *yj = yt + j * ld;
        if (h <= ORTHTOL) {
            // skipped: v, its column of T and of Y stay zero
            hel(a, m, c) = 0;
            std::fill(yj + lo, yj + high + 1, 0.0);
            continue;
        }
        const double f = ort[m];
        const double g = f >= 0 ? -sqrtTAVO(h) : sqrtTAVO(h);
        h = h - f * g;
        ort[m] = f - g;
        hel(a, m, c) = g;
        double *vj = vt + j * ld;
        vj[m] = ort[m];
        for (int64_t i = m + 1; i <= high; ++i) vj[i] = b[i];
        // u = A v over rows lo..high.
        rowsdot(high - lo + 1, high - m + 1, hrow(a, lo) + m, n, vj + m, u + lo);
        // s = V^T v; Y(:, j) = (u - Y s)/h; T(:, j) = -(T s)/h, 1/h.
        vtdots(vt, ld, j, m, high, vj, w);
        for (int64_t k = 0; k < j; ++k) vecaxmy(len, w[k], yt + k * ld + lo, u + lo);
        for (int64_t i = lo; i <= high; ++i) yj[i] = u[i] / h;
        for (int64_t k = 0; k < j; ++k) {
            double d = 0;
            for (int64_t l = k; l < j; ++l) d = d + t[k * HESSPANEL + l] * w[l];
            t[k * HESSPANEL + j] = -(d / h);
        }
        t[j * HESSPANEL + j] = 1 / h;
    }
    for (int64_t i = lo; i <= high; ++i)
        for (int64_t k = 0; k < nv; ++k) pn.vr[i * HESSPANEL + k] = vt[k * ld + i];
    // Rows 1..p: Y = (A V) T, then A = A - Y V^T over columns lo..high.
    std::fill_n(pn.w, p * HESSPANEL, 0.0);
    std::fill_n(pn.ytop, p * HESSPANEL, 0.0);
    seqaccum(p, nv, len, hrow(a, 1) + lo, n, 1, pn.vr + lo * HESSPANEL, HESSPANEL, pn.w, HESSPANEL, 0);
    seqaccum(p, nv, nv, pn.w, HESSPANEL, 1, t, HESSPANEL, pn.ytop, HESSPANEL, 0);
    seqaccum(p, len, nv, pn.ytop, HESSPANEL, 1, vt + lo, ld, hrow(a, 1) + lo, n, SEQSUB);
    // Rows lo..high, columns q..high: A = A - Y V^T.
    const int64_t q = p + nv;
    if (q <= high) seqaccum(len, high - q + 1, nv, yt + lo, 1, ld, vt + q, ld, hrow(a, lo) + q, n, SEQSUB);
    // Rows lo..high, columns q..n: A = A - V (T^T (V^T A)).
    const int64_t nc = n - q + 1;
    if (nc <= 0) return;
    wyapply(hrow(a, lo) + q, n, len, nc, vt + lo, 1, ld, nv, t, 1, HESSPANEL, pn.w, pn.w2);  // with T^T
}

// The reflections of ortran in the panels of the blocked reduction, from the
// last one: each panel's I - V T V^T multiplies rows p+1..high of z,
// columns p+1..high (z is the identity elsewhere while they wait), by
// wyapply. tau of a reflection is -1/(a(m, m-1) ort[m]), its den.
static void ortranblocked(const harray *a, harray *z, int64_t low, int64_t high, const double *ort,
                          const hesswork &pn) {
    const int64_t n = z->cols, ld = pn.ld;
    int64_t np = 0;
    for (int64_t p = low; p <= high - 2; p += HESSPANEL) ++np;
    for (int64_t k = np - 1; k >= 0; --k) {
        tavopollflags();
        const int64_t p = low + k * HESSPANEL, nv = std::min(HESSPANEL, high - 1 - p), lo = p + 1, len = high - p;
        double tau[HESSPANEL];
        double *vt = pn.vt;
        std::fill_n(vt, nv * ld, 0.0);
        for (int64_t j = 0; j < nv; ++j) {
            const int64_t c = p + j, m = c + 1;
            const double g = hel(a, m, c);
            tau[j] = 0;
            if (g == 0) continue;
            tau[j] = -1 / (g * ort[m]);
            double *vj = vt + j * ld;
            vj[m] = ort[m];
            for (int64_t i = m + 1; i <= high; ++i) vj[i] = hel(a, i, c);
        }
        formt(pn, nv, lo, high, tau);
        wyapply(hrow(z, lo) + lo, n, len, len, vt + lo, 1, ld, nv, pn.t, HESSPANEL, 1, pn.w, pn.w2);
    }
}

// A range of order up to HESSTAIL by orthes and ortran; a larger one in
// panels down to its last HESSTAIL columns, then the block forms into z.
void hessred(harray *a, harray *z, int64_t low, int64_t high) {
    const int64_t n = a->cols;
    std::vector<double> ort(n + 2), t(n + 2);
    for (int64_t i = 1; i <= n; ++i) hel(z, i, i) = 1;
    if (high - low + 1 <= HESSTAIL) {
        orthes(a, n, low + 1, high, ort.data(), t.data());
        ortran(a, z, low, high, ort.data());
        return;
    }
    const int64_t ld = n + 1, blk = HESSPANEL * ld;
    std::vector<double> scratch(size_t(6 * blk + HESSPANEL * HESSPANEL + 2 * ld));
    double *s = scratch.data(), *s2 = s + 2 * blk + HESSPANEL * HESSPANEL;
    const hesswork pn{ld, s, s + blk, s + 2 * blk, s2, s2 + blk, s2 + 2 * blk, s2 + 3 * blk, s2 + 4 * blk,
                      s2 + 4 * blk + ld};
    int64_t p = low;
    for (; high - p + 1 > HESSTAIL; p += HESSPANEL)
        hesspanelreduce(a, n, p, std::min(HESSPANEL, high - 1 - p), high, ort.data(), pn);
    orthes(a, n, p + 1, high, ort.data(), t.data());
    ortranblocked(a, z, low, high, ort.data(), pn);
}

}  // namespace tavo
