// The singular value decomposition of a bidiagonal matrix.
//
// bidiagqr: the implicitly shifted QR sweeps of the Golub-Reinsch procedure
// (Golub and Reinsch, "Singular value decomposition and least squares
// solutions", Numer. Math. 14 (1970) 403-420), their rotations queued for the
// matrices of transformations. The rotations and the shift take hypot where
// the procedure squares: f^2 + g^2 overflowed for elements above 1E154 and
// vanished below 1E-154 (c = g/0 gave NaN), and the shift's f^2 + 1
// overflows for a ratio f above 1E154 even in a matrix of ordinary size
// (tests/linalg/rangeends_test.cpp).
//
// bidiagdc: divide and conquer (Jessup and Sorensen, "A parallel algorithm
// for computing the singular value decomposition of a matrix", SIAM J.
// Matrix Anal. Appl. 15 (1994) 530-548; Gu and Eisenstat, "A divide-and-
// conquer algorithm for the bidiagonal SVD", SIAM J. Matrix Anal. Appl. 16
// (1995) 79-92). A block of n rows and n + sqre columns (sqre 0 or 1: the
// last row's superdiagonal element f[n-1] joins a column n of its own) is
// split at its row r = n/2: rows 0..r-1 with columns 0..r form a block with
// one more column than rows, rows r+1..n-1 with columns r+1..n-1+sqre one of
// the same kind as the whole. With the two blocks decomposed, and the null
// vector of each block of more columns than rows as the last column of its
// V, the whole is U diag(1, U1, U2) M W' with M the n-by-n matrix of first
// row z and diagonal (0, sigma1, sigma2). The singular values of M are the
// roots of the secular equation 1 + sum z_j^2/(d_j^2 - w^2) = 0; each lies
// between two consecutive d_j (the last one above the largest) and is found
// by rational interpolation of the two sums on its either side (the "fixed
// weight" scheme of Gragg, Li and Bunch-Nielsen-Sorensen), safeguarded by
// bisection, relative to the nearer pole so that its distance to every d_j
// is exact to a few ulps. The vectors come from z recomputed from the roots
// (Gu and Eisenstat), which makes them orthogonal whatever the roots' error.
// Before that, deflation takes out a z_j below 8 eps (relative to the block's
// largest element) with its d_j as it is, and two d_j within 8 eps of each
// other by a rotation that leaves one of them a z_j of 0. The vectors of the
// whole are those of the two blocks times those of M: for the roots as
// matrix products (seqaccum), for a deflated value (a unit vector, or two
// or three rotated ones) a column or two of the blocks'. So the blocks keep
// their values unsorted, roots first, and the whole is sorted at the end. Blocks of up to dcleaf rows go to bidiagqr; one with a column
// more than rows is first brought to lower bidiagonal form by rotations of
// its columns, which leave the last column 0 and give its null vector.
#include "linalg/bidiag.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "linalg/densevec.h"
#include "linalg/scratch.h"

namespace tavo {

void sweepqueue::room(int64_t cnt) {
    if (n + cnt <= int64_t(c.size())) return;
    size_t sz = size_t(std::max(n + cnt, 2 * int64_t(c.size())));
    c.resize(sz);
    s.resize(sz);
    if (fans) rows.resize(sz);
}

void sweepqueue::add(int kind, int64_t row, int64_t cnt) {
    if (kind != ROTNEG && cnt <= 0) return;
    ops.push_back(rotop{kind, row, cnt, n});
    n += cnt;
    if (n > SVDQUEUE) flush();
}

void sweepqueue::flush() {
    rotqueue(base, len, len, ops.data(), int64_t(ops.size()), c.data(), s.data(), rows.data());
    ops.clear();
    n = 0;
}

// Sweeps allowed for one singular value.
constexpr int SVDMAXITS = 30;

bool bidiagqr(double *s, double *e, int64_t q, double eps, sweepqueue &wq, sweepqueue &vq) {
    double g = 0;
    for (int64_t k = q; k >= 1; --k) {
        for (int its = 0;; ++its) {
            if (its > SVDMAXITS) return false;
            int64_t l = k;
            bool cancel = false;
            for (; l >= 1; --l) {
                if (std::fabs(e[l]) <= eps) break;
                if (std::fabs(s[l - 1]) <= eps) {
                    cancel = true;
                    break;
                }
            }
            if (cancel) {
                double c = 0, sn = 1;
                int64_t cnt = 0;
                wq.room(k - l + 1);
                double *cw = wq.nextc(), *sw = wq.nexts();
                int64_t *rows = wq.nextrows();
                for (int64_t i = l; i <= k; ++i) {
                    double f = sn * e[i];
                    e[i] = c * e[i];
                    if (std::fabs(f) <= eps) break;
                    g = s[i];
                    double h = std::hypot(f, g);
                    s[i] = h;
                    c = g / h;
                    sn = -f / h;
                    rows[cnt] = i - 1;
                    cw[cnt] = c;
                    sw[cnt] = sn;
                    ++cnt;
                }
                wq.add(ROTFAN, l - 2, cnt);
            }
            double z = s[k];
            if (l == k) {
                if (z < 0) {
                    s[k] = -z;
                    vq.add(ROTNEG, k - 1, 0);
                }
                break;
            }
            double xx = s[l], y = s[k - 1];
            g = e[k - 1];
            double h = e[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
            g = std::hypot(f, 1.0);
            f = ((xx - z) * (xx + z) + h * (y / (f < 0 ? f - g : f + g) - h)) / xx;
            double c = 1, sn = 1;
            int64_t cnt = 0;
            vq.room(k - l);
            wq.room(k - l);
            double *cv = vq.nextc(), *sv = vq.nexts(), *cw = wq.nextc(), *sw = wq.nexts();
            for (int64_t i = l + 1; i <= k; ++i) {
                g = e[i];
                y = s[i];
                h = sn * g;
                g = c * g;
                z = std::hypot(f, h);
                e[i - 1] = z;
                c = f / z;
                sn = h / z;
                f = xx * c + g * sn;
                g = -xx * sn + g * c;
                h = y * sn;
                y = y * c;
                cv[cnt] = c;
                sv[cnt] = sn;
                z = std::hypot(f, h);
                s[i - 1] = z;
                if (z == 0) {
                    c = 1;
                    sn = 0;
                } else {
                    c = f / z;
                    sn = h / z;
                }
                f = c * g + sn * y;
                xx = -sn * g + c * y;
                cw[cnt] = c;
                sw[cnt] = sn;
                ++cnt;
            }
            e[l] = 0;
            e[k] = f;
            s[k] = xx;
            vq.add(ROTCHAIN, l - 1, cnt);
            wq.add(ROTCHAIN, l - 1, cnt);
            tavopoll();
        }
    }
    return true;
}

int64_t dcleaf = 25;

namespace {

constexpr double DCEPS = std::numeric_limits<double>::epsilon();
// Iterations allowed for one root of the secular equation; bisection alone
// takes fewer than 1100 to reach adjacent doubles.
constexpr int DCMAXITS = 1200;

// Where the blocks' decompositions go, and the work of the merges. The block
// of rows a..a+n-1 keeps its singular values in sigma[a..], its U
// (n by n) at U(a, a) and its V (m by m, m = n + sqre; with sqre 1 the last
// column is the null vector) at V(a, a), rows ld apart: the blocks of one
// level lie side by side, and a merge overwrites its two blocks with its own.
struct dcwork {
    double *sigma, *U, *V;
    int64_t ld;
    double eps;         // bidiagqr's negligible element
    double *X, *Y, *P;  // M's vectors (n by n each) and a product (n/2 + 2 by n)
};

// The rows x and y of n elements rotated: x = c x + s y, y = -s x + c y.
void rotaterows(double *x, double *y, int64_t n, double c, double s) {
    for (int64_t j = 0; j < n; ++j) {
        const double u = x[j], v = y[j];
        x[j] = c * u + s * v;
        y[j] = -s * u + c * v;
    }
}

// A small block by the QR sweeps. With sqre 1 the rotations of columns t and
// t+1 (t = 0..n-1) that zero row t's element right of the diagonal leave the
// lower bidiagonal L in columns 0..n-1 and column n zero: B G = [L 0]. The
// QR sweeps on L' = P S Q' then give B = Q S (G diag(P, 1))'.
bool leafblock(const double *d, const double *f, int64_t a, int64_t n, int sqre, dcwork &w) {
    const int64_t m = n + sqre, ld = w.ld;
    std::vector<double> s(static_cast<size_t>(n + 2)), e(static_cast<size_t>(n + 2)), gc(static_cast<size_t>(n)),
        gs(static_cast<size_t>(n));
    if (sqre == 0) {
        for (int64_t i = 1; i <= n; ++i) s[size_t(i)] = d[i - 1];
        for (int64_t i = 2; i <= n; ++i) e[size_t(i)] = f[i - 2];
    } else {
        double cur = n > 0 ? d[0] : 0;
        for (int64_t t = 0; t < n; ++t) {
            double r = std::hypot(cur, f[t]), c = 1, sn = 0;
            if (r != 0) {
                c = cur / r;
                sn = f[t] / r;
            }
            gc[size_t(t)] = c;
            gs[size_t(t)] = sn;
            s[size_t(t + 1)] = r;
            if (t + 1 < n) {
                e[size_t(t + 2)] = sn * d[t + 1];
                cur = c * d[t + 1];
            }
        }
    }
    // The transposes of the sweeps' left (WT) and right (VT) transformations.
    std::vector<double> WT(static_cast<size_t>(n * n)), VT(static_cast<size_t>(n * n));
    for (int64_t i = 0; i < n; ++i) WT[size_t(i * n + i)] = VT[size_t(i * n + i)] = 1;
    sweepqueue wq{WT.data(), n, true}, vq{VT.data(), n, false};
    if (n > 0) {
        if (!bidiagqr(s.data(), e.data(), n, w.eps, wq, vq)) return false;
        wq.flush();
        vq.flush();
    }
    // The block's left vectors are the sweeps' left ones, and its right ones
    // their right ones; for L' the two change places.
    const std::vector<double> &left = sqre ? VT : WT, &right = sqre ? WT : VT;
    std::vector<int64_t> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(),
                     [&s](int64_t x, int64_t y) { return s[size_t(x + 1)] < s[size_t(y + 1)]; });
    double *U = w.U + a * ld + a, *V = w.V + a * ld + a;
    for (int64_t j = 0; j < n; ++j) {
        const int64_t src = perm[size_t(j)];
        w.sigma[a + j] = s[size_t(src + 1)];
        for (int64_t i = 0; i < n; ++i) {
            U[i * ld + j] = left[size_t(src * n + i)];
            V[i * ld + j] = right[size_t(src * n + i)];
        }
    }
    if (sqre) {
        for (int64_t i = 0; i < n; ++i) V[i * ld + n] = V[n * ld + i] = 0;
        V[n * ld + n] = 1;
        // V = G diag(P, 1), G = G_0 ... G_(n-1) applied from the last.
        for (int64_t t = n - 1; t >= 0; --t) rotaterows(V + t * ld, V + (t + 1) * ld, m, gc[size_t(t)], -gs[size_t(t)]);
    }
    return true;
}

// One root of the secular equation 1 + sum z_j^2/(d_j^2 - w^2) = 0, the d
// ascending (d[0] = 0) and m of them: root i lies in (d_i, d_(i+1)), the last
// one above d_(m-1). Found as w = d_o + tau with o the nearer pole, in the
// variable x = w^2 - d_o^2, poles delta_j = (d_j - d_o)(d_j + d_o).
struct secroot {
    int64_t o;
    double tau, w;
};

// out[0] = the sum of t_j = z2[j]/(delta[j] - x) and out[1] that of
// t_j/(delta[j] - x) over j = 0..n-1, in four partial sums.
TAVO_VECTOR_FORMS(static, secsums, (const double *delta, const double *z2, int64_t n, double x, double *out),
                  (delta, z2, n, x, out)) {
    v4d s = vsplat(0.0), ds = vsplat(0.0);
    const v4d xv = vsplat(x), one = vsplat(1.0);
    int64_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const v4d r = one / (vload(delta + j) - xv), t = vload(z2 + j) * r;
        s = s + t;
        ds = ds + t * r;
    }
    double a = (s[0] + s[1]) + (s[2] + s[3]), b = (ds[0] + ds[1]) + (ds[2] + ds[3]);
    for (; j < n; ++j) {
        const double r = 1 / (delta[j] - x), t = z2[j] * r;
        a += t;
        b += t * r;
    }
    out[0] = a;
    out[1] = b;
}

// y[j] = zh[j]/(((d[j] - dd) - tau)(d[j] + w)) for j = 0..n-1: the right
// vector of the root w = dd + tau before its scaling.
TAVO_VECTOR_FORMS(static, secvector,
                  (const double *d, const double *zh, int64_t n, double dd, double tau, double w, double *y),
                  (d, zh, n, dd, tau, w, y)) {
    const v4d ddv = vsplat(dd), tv = vsplat(tau), wv = vsplat(w);
    int64_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const v4d dj = vload(d + j);
        vstore(y + j, vload(zh + j) / (((dj - ddv) - tv) * (dj + wv)));
    }
    for (; j < n; ++j) y[j] = zh[j] / (((d[j] - dd) - tau) * (d[j] + w));
}

secroot secular(const double *d, const double *z2, int64_t m, int64_t i, double zz, double *delta) {
    int64_t o = i;
    double lo = 0, hi = zz, sums[2], psi[2];
    for (int64_t j = 0; j < m; ++j) delta[j] = (d[j] - d[i]) * (d[j] + d[i]);
    if (i < m - 1) {
        // the side of the midpoint that holds the root picks the pole
        const double mid = (d[i] + d[i + 1]) / 2, xm = (mid - d[i]) * (mid + d[i]);
        secsums(delta, z2, m, xm, sums);
        if (1 + sums[0] >= 0) {
            hi = xm;
        } else {
            o = i + 1;
            for (int64_t j = 0; j < m; ++j) delta[j] = (d[j] - d[o]) * (d[j] + d[o]);
            lo = (mid - d[o]) * (mid + d[o]);
            hi = 0;
        }
    }
    // the poles either side of the root, in x
    const double pa = delta[i], pb = i + 1 < m ? delta[i + 1] : 0;
    const bool last = i == m - 1;
    double x = (lo + hi) / 2;
    for (int it = 0; it < DCMAXITS; ++it) {
        secsums(delta, z2, i + 1, x, psi);
        secsums(delta + i + 1, z2 + i + 1, m - i - 1, x, sums);
        const double fx = 1 + psi[0] + sums[0], dpsi = psi[1], dphi = sums[1];
        if (std::fabs(fx) <= 8 * DCEPS * (1 + std::fabs(psi[0]) + std::fabs(sums[0]))) break;
        if (fx > 0) hi = x;
        else lo = x;
        if (hi - lo <= 4 * DCEPS * std::max(std::fabs(lo), std::fabs(hi))) break;
        const double ca = pa - x;
        double next;
        if (last) {
            const double c = fx - ca * dpsi;
            next = c > 0 ? x + ca + ca * ca * dpsi / c : (lo + hi) / 2;
        } else {
            const double cb = pb - x, sa = ca * ca * dpsi, sb = cb * cb * dphi;
            const double c = fx - ca * dpsi - cb * dphi, B = c * (ca + cb) + sa + sb, C = ca * cb * fx;
            double eta;
            if (c == 0) {
                eta = B != 0 ? C / B : hi - lo;
            } else {
                const double disc = B * B - 4 * c * C;
                const double den = disc >= 0 ? B + std::copysign(std::sqrt(disc), B) : 0;
                eta = den != 0 ? 2 * C / den : hi - lo;  // hi - lo: outside, so bisect
            }
            next = x + eta;
        }
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        if (next == x) break;
        x = next;
    }
    const double tau = x / (d[o] + std::sqrt(d[o] * d[o] + x));
    return secroot{o, tau, d[o] + tau};
}

// A rotation of two coordinates that deflation made: for a vector in the
// rotated coordinates, (v_i, v_j) becomes (c v_i + s v_j, -s v_i + c v_j).
struct dcrot {
    int64_t i, j;
    double c, s;
    bool left;  // also on the left vectors
};

// A singular value that deflation took out: coordinate j, with the sign of
// its right vector.
struct dcgone {
    int64_t j;
    double value, ysign;
};

// The decomposition of M (first row z, diagonal dd, dd[0] = 0): its
// singular values in sigma and its left and right vectors by columns in X
// and Y (n by n). Returns the number k of roots of the secular equation:
// columns 0..k-1 are theirs (ascending), the rest are deflated ones, each
// with few elements not 0.
int64_t secularblock(int64_t n, std::vector<double> &dd, std::vector<double> &z, double *sigma, double *X,
                     double *Y) {
    std::fill_n(X, n * n, 0.0);
    std::fill_n(Y, n * n, 0.0);
    double scale = 0;
    for (int64_t j = 0; j < n; ++j) scale = std::max({scale, std::fabs(dd[size_t(j)]), std::fabs(z[size_t(j)])});
    if (scale == 0) {
        for (int64_t j = 0; j < n; ++j) {
            sigma[j] = 0;
            X[j * n + j] = Y[j * n + j] = 1;
        }
        return 0;
    }
    for (int64_t j = 0; j < n; ++j) {
        dd[size_t(j)] /= scale;
        z[size_t(j)] /= scale;
    }
    const double tol = 8 * DCEPS;
    // the coordinates 1..n-1 by d ascending
    std::vector<int64_t> order(static_cast<size_t>(n - 1));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&dd](int64_t x, int64_t y) { return dd[size_t(x)] < dd[size_t(y)]; });
    if (std::fabs(z[0]) <= tol) z[0] = tol;
    // Deflation: kept are the coordinates left to the secular equation.
    std::vector<int64_t> kept{0};
    std::vector<dcgone> gone;
    std::vector<dcrot> rots;
    for (int64_t j : order) {
        double &zj = z[size_t(j)];
        if (std::fabs(zj) <= tol) {
            gone.push_back({j, dd[size_t(j)], 1});
            continue;
        }
        if (dd[size_t(j)] <= tol) {
            // next to d_0 = 0: a rotation of the right vectors alone
            const double r = std::hypot(z[0], zj), c = z[0] / r, sn = zj / r;
            rots.push_back({0, j, c, -sn, false});
            z[0] = r;
            zj = 0;
            gone.push_back({j, std::fabs(c) * dd[size_t(j)], c < 0 ? -1.0 : 1.0});
            continue;
        }
        const int64_t i = kept.back();
        if (i != 0 && dd[size_t(j)] - dd[size_t(i)] <= tol) {
            // i and j as one: rotated so that i keeps no share of z
            double &zi = z[size_t(i)];
            const double r = std::hypot(zi, zj);
            rots.push_back({i, j, zj / r, zi / r, true});
            zj = r;
            zi = 0;
            gone.push_back({i, dd[size_t(i)], 1});
            kept.back() = j;
            continue;
        }
        kept.push_back(j);
    }
    // The secular equation over the kept coordinates.
    const int64_t mk = int64_t(kept.size());
    std::vector<double> dk(static_cast<size_t>(mk)), z2(static_cast<size_t>(mk)), delta(static_cast<size_t>(mk)),
        zh(static_cast<size_t>(mk)), yv(static_cast<size_t>(mk));
    double zz = 0;
    for (int64_t t = 0; t < mk; ++t) {
        dk[size_t(t)] = dd[size_t(kept[size_t(t)])];
        const double zt = z[size_t(kept[size_t(t)])];
        z2[size_t(t)] = zt * zt;
        zz += z2[size_t(t)];
    }
    std::vector<secroot> roots(static_cast<size_t>(mk));
    for (int64_t t = 0; t < mk; ++t) roots[size_t(t)] = secular(dk.data(), z2.data(), mk, t, zz, delta.data());
    // d_j - w_i, exact to the root's own error
    auto dminus = [&](int64_t j, int64_t i) {
        const secroot &rt = roots[size_t(i)];
        return (dk[size_t(j)] - dk[size_t(rt.o)]) - rt.tau;
    };
    // z recomputed from the roots (Gu and Eisenstat)
    for (int64_t j = 0; j < mk; ++j) {
        const double dj = dk[size_t(j)];
        double p = -dminus(j, mk - 1) * (dj + roots[size_t(mk - 1)].w);
        for (int64_t i = 0; i < j; ++i)
            p *= (dminus(j, i) * (dj + roots[size_t(i)].w)) / ((dj - dk[size_t(i)]) * (dj + dk[size_t(i)]));
        for (int64_t i = j; i < mk - 1; ++i)
            p *= (dminus(j, i) * (dj + roots[size_t(i)].w)) / ((dj - dk[size_t(i + 1)]) * (dj + dk[size_t(i + 1)]));
        zh[size_t(j)] = std::copysign(std::sqrt(std::fabs(p)), z[size_t(kept[size_t(j)])]);
    }
    // The roots' columns: y_j = zh_j/(d_j^2 - w^2); x_0 = -1, x_j = d_j y_j.
    for (int64_t col = 0; col < mk; ++col) {
        const secroot &rt = roots[size_t(col)];
        sigma[col] = rt.w * scale;
        secvector(dk.data(), zh.data(), mk, dk[size_t(rt.o)], rt.tau, rt.w, yv.data());
        double sy = 0, sx = 1;
        for (int64_t j = 0; j < mk; ++j) {
            const double y = yv[size_t(j)], x = dk[size_t(j)] * y;
            sy += y * y;
            if (j > 0) sx += x * x;
        }
        sy = std::sqrt(sy);
        sx = std::sqrt(sx);
        X[col] = -1 / sx;
        Y[col] = yv[0] / sy;
        for (int64_t j = 1; j < mk; ++j) {
            X[kept[size_t(j)] * n + col] = dk[size_t(j)] * yv[size_t(j)] / sx;
            Y[kept[size_t(j)] * n + col] = yv[size_t(j)] / sy;
        }
    }
    // the deflated ones
    for (int64_t g = 0; g < int64_t(gone.size()); ++g) {
        const int64_t col = mk + g;
        sigma[col] = gone[size_t(g)].value * scale;
        X[gone[size_t(g)].j * n + col] = 1;
        Y[gone[size_t(g)].j * n + col] = gone[size_t(g)].ysign;
    }
    // back from the rotated coordinates, the last rotation first
    for (auto it = rots.rbegin(); it != rots.rend(); ++it) {
        if (it->left) rotaterows(X + it->i * n, X + it->j * n, n, it->c, it->s);
        rotaterows(Y + it->i * n, Y + it->j * n, n, it->c, it->s);
    }
    return mk;
}

bool dcsolve(const double *d, const double *f, int64_t a, int64_t n, int sqre, dcwork &w);

// The merge of the two blocks about row r (see the head of the file), the
// block's rows a..a+n-1.
bool dcmerge(const double *d, const double *f, int64_t a, int64_t n, int sqre, dcwork &w) {
    const int64_t r = n / 2, n1 = r, n2 = n - r - 1, m1 = n1 + 1, m2 = n2 + sqre, ld = w.ld;
    if (!dcsolve(d, f, a, n1, 1, w) || !dcsolve(d + r + 1, f + r + 1, a + r + 1, n2, sqre, w)) return false;
    tavopollflags();
    double *U = w.U + a * ld + a, *V = w.V + a * ld + a;
    double *U1 = U, *U2 = U + (r + 1) * ld + (r + 1), *V1 = V, *V2 = V + (r + 1) * ld + (r + 1);
    const double alpha = d[r], beta = f[r];
    // the null vectors of the two blocks (the second one's only with sqre)
    std::vector<double> w1(static_cast<size_t>(m1)), w2(static_cast<size_t>(m2));
    for (int64_t i = 0; i < m1; ++i) w1[size_t(i)] = V1[i * ld + n1];
    if (sqre)
        for (int64_t i = 0; i < m2; ++i) w2[size_t(i)] = V2[i * ld + n2];
    const double phi1 = w1[size_t(n1)], phi2 = sqre ? w2[0] : 0;
    // M: coordinate 0 is row r, 1..n1 the first block's values, n1+1..n-1
    // the second's.
    std::vector<double> dd(static_cast<size_t>(n)), z(static_cast<size_t>(n));
    double c0 = 1, s0 = 0, z0 = alpha * phi1;
    if (sqre) {
        const double r0 = std::hypot(alpha * phi1, beta * phi2);
        if (r0 != 0) {
            c0 = alpha * phi1 / r0;
            s0 = beta * phi2 / r0;
        }
        z0 = r0;
    }
    z[0] = z0;
    for (int64_t j = 0; j < n1; ++j) {
        dd[size_t(1 + j)] = w.sigma[a + j];
        z[size_t(1 + j)] = alpha * V1[n1 * ld + j];
    }
    for (int64_t j = 0; j < n2; ++j) {
        dd[size_t(r + 1 + j)] = w.sigma[a + r + 1 + j];
        z[size_t(r + 1 + j)] = beta * V2[j];
    }
    double *X = w.X, *Y = w.Y, *P = w.P;
    const int64_t mk = secularblock(n, dd, z, w.sigma + a, X, Y);
    // Rows of the new U or V from one block's rows (rows of them, ld apart
    // from A): A's first k columns times the rows t0..t0+k-1 of B (X or Y),
    // plus with cs not 0 the rank-one term wv times cs times B's row 0. The
    // roots' columns (0..mk-1) as one product; a deflated column has few
    // elements not 0, so it takes a column of A for each.
    auto blockrows = [&](const double *A, int64_t rows, int64_t k, int64_t t0, const double *B,
                         const std::vector<double> *wv, double cs, double *dest) {
        std::fill_n(P, rows * n, 0.0);
        if (mk > 0 && k > 0) seqaccum(rows, mk, k, A, ld, 1, B + t0 * n, n, P, n, 0);
        for (int64_t t = 0; t < k; ++t) {
            const double *bt = B + (t0 + t) * n;
            for (int64_t col = mk; col < n; ++col) {
                if (bt[col] == 0) continue;
                for (int64_t i = 0; i < rows; ++i) P[i * n + col] += bt[col] * A[i * ld + t];
            }
        }
        if (cs != 0)
            for (int64_t i = 0; i < rows; ++i) {
                const double f0 = (*wv)[size_t(i)] * cs;
                for (int64_t col = 0; col < n; ++col) P[i * n + col] += f0 * B[col];
            }
        for (int64_t i = 0; i < rows; ++i) std::copy_n(P + i * n, n, dest + i * ld);
    };
    // U: rows 0..r-1 from U1 and X's rows 1..n1, row r X's row 0, rows
    // r+1..n-1 from U2 and X's rows r+1..n-1.
    blockrows(U1, n1, n1, 1, X, nullptr, 0, U);
    std::copy_n(X, n, U + r * ld);
    if (n2 > 0) blockrows(U2, n2, n2, r + 1, X, nullptr, 0, U + (r + 1) * ld);
    // V: rows 0..n1 from the first block's V and (Y's rows 1..n1, c0 times
    // its row 0); the rest from the second block's V and (Y's rows
    // r+1..n-1, and s0 times row 0 with sqre). With sqre the last column is
    // the new null vector (-s0 w1, c0 w2).
    blockrows(V1, m1, n1, 1, Y, &w1, c0, V);
    if (m2 > 0) blockrows(V2, m2, n2, r + 1, Y, &w2, sqre ? s0 : 0, V + m1 * ld);
    if (sqre) {
        for (int64_t i = 0; i < m1; ++i) V[i * ld + n] = -s0 * w1[size_t(i)];
        for (int64_t i = 0; i < m2; ++i) V[(m1 + i) * ld + n] = c0 * w2[size_t(i)];
    }
    return true;
}

bool dcsolve(const double *d, const double *f, int64_t a, int64_t n, int sqre, dcwork &w) {
    if (n <= std::max<int64_t>(dcleaf, 2)) return leafblock(d, f, a, n, sqre, w);
    return dcmerge(d, f, a, n, sqre, w);
}

}  // namespace

int bidiagdc(int64_t n, const double *d, const double *f, double eps, double *sigma, double *U, double *V) {
    std::vector<double> ff(static_cast<size_t>(n + 1), 0.0);
    std::copy_n(f, std::max<int64_t>(n - 1, 0), ff.data());
    const int64_t nn = n * n, np = (n / 2 + 2) * n;
    scratch<double> work(static_cast<double *>(xallocraw(-(2 * nn + np), sizeof(double))));
    if (!work) return -1;
    dcwork w{sigma, U, V, n, eps, work.get(), work.get() + nn, work.get() + 2 * nn};
    if (!dcsolve(d, ff.data(), 0, n, 0, w)) return 0;
    // the values ascending, the columns with them
    std::vector<int64_t> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [sigma](int64_t x, int64_t y) { return sigma[x] < sigma[y]; });
    std::vector<double> row(static_cast<size_t>(n));
    for (double *M : {U, V})
        for (int64_t i = 0; i < n; ++i) {
            for (int64_t j = 0; j < n; ++j) row[size_t(j)] = M[i * n + perm[size_t(j)]];
            std::copy_n(row.data(), n, M + i * n);
        }
    for (int64_t j = 0; j < n; ++j) row[size_t(j)] = sigma[perm[size_t(j)]];
    std::copy_n(row.data(), n, sigma);
    return 1;
}

}  // namespace tavo
