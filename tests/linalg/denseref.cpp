// Plain transcriptions of the dense algorithms in their usual loop order,
// the oracles of the bit-for-bit tests of the blocked routines.
#include "denseref.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/mathfns.h"
#include "linalg/densekern.h"

namespace densetest {

using tavo::allocharray;
using tavo::copyharray;
using tavo::hel;
using tavo::xxfarfree;

// Computes LU factorisation and solution, a singular value decomposition and a radix-2 Fourier
// transform with plain scalar loops, as reference values for tests. Matrix elements and work
// vectors count from 1, while re and im of the transform count from 0. refdecomp overwrites the
// matrix with its factors and fills ipvt; refsolve needs both unchanged, because it replays the
// same swaps and eliminations on b. refsvd works on a copy and hands two new matrices to the
// caller, and reffft replaces its input. Regrouping a sum or reordering a loop can change the last
// bits of a result.
void refdecomp(harray *a, int64_t n, int32_t *ipvt) {
    if (n <= 0) {
        ipvt[0] = 0;
        return;
    }
    // ipvt[n] holds the parity of the row swaps: 3 - ipvt[n] toggles it between 1 (even) and 2
    // (odd), and 0 marks a zero pivot.
    ipvt[n] = 1;
    for (int64_t k = 1; k <= n - 1; ++k) {
        int64_t m = k;
        double p = hel(a, k, k);
        for (int64_t i = k + 1; i <= n; ++i)
            if (std::fabs(hel(a, i, k)) > std::fabs(p)) {
                m = i;
                p = hel(a, i, k);
            }
        ipvt[k] = int32_t(m);
        if (m != k) {
            ipvt[n] = 3 - ipvt[n];
            // Starts at column k, so multipliers of earlier columns stay where they were stored;
            // refsolve therefore has to interleave its swaps with the elimination.
            for (int64_t j = k; j <= n; ++j) std::swap(hel(a, m, j), hel(a, k, j));
        }
        if (p == 0.0) {
            ipvt[n] = 0;
            return;
        }
        for (int64_t i = k + 1; i <= n; ++i) {
            // The multiplier is stored negated, so updates add. For rows (4, 1) and (2, 3), t =
            // -0.5 and the last pivot becomes 3 - 0.5 = 2.5.
            double t = hel(a, i, k) / (-p);
            hel(a, i, k) = t;
            for (int64_t j = k + 1; j <= n; ++j) hel(a, i, j) = hel(a, i, j) + hel(a, k, j) * t;
        }
    }
    if (hel(a, n, n) == 0.0) ipvt[n] = 0;
}

// Needs a nonzero ipvt[n], since back substitution divides by every diagonal element. With the
// factors of (4, 1; 2, 3) and b = (6, 7), the forward sweep gives b[2] = 7 - 3 = 4, then 4 / 2.5 =
// 1.6 and (6 - 1.6) / 4 = 1.1.
void refsolve(const harray *a, int64_t n, const int32_t *ipvt, double *b) {
    for (int64_t k = 1; k <= n - 1; ++k) {
        std::swap(b[ipvt[k]], b[k]);
        double t = b[k];
        if (t != 0.0)
            for (int64_t i = k + 1; i <= n; ++i) b[i] = b[i] + hel(a, i, k) * t;
    }
    for (int64_t k = n; k >= 1; --k) {
        b[k] = b[k] / hel(a, k, k);
        double t = b[k];
        if (t != 0.0)
            for (int64_t i = 1; i <= k - 1; ++i) b[i] = b[i] - hel(a, i, k) * t;
    }
}

int refsvd(const harray *a, std::vector<double> &s, harray **uout, harray **vout) {
    int64_t m = a->rows, n = a->cols;
    // A wide matrix is factored as its transpose, so that p >= q holds below. If the transpose is
    // W S V', the matrix itself is V S W', which is why the two outputs trade places at the end.
    bool tr = m < n;
    int64_t p = tr ? n : m, q = tr ? m : n;
    harray *W = allocharray(p, q);
    for (int64_t i = 1; i <= p; ++i)
        for (int64_t j = 1; j <= q; ++j) hel(W, i, j) = tr ? hel(a, j, i) : hel(a, i, j);
    harray *V = allocharray(q, q);
    s.assign(q + 1, 0.0);
    std::vector<double> e(q + 2);
    double g = 0, x = 0;
    auto sq = tavo::sqrtTAVO;
    for (int64_t i = 1; i <= q; ++i) {
        int64_t l = i + 1;
        // g still holds the superdiagonal element from the previous row. e[1] thus becomes 0,
        // which later stops the search for a split before it goes below column 1.
        e[i] = g;
        double sigma = 0;
        for (int64_t j = i; j <= p; ++j) sigma = sigma + hel(W, j, i) * hel(W, j, i);
        if (sigma < 1e-40) {
            g = 0;
        } else {
            double f = hel(W, i, i);
            // g takes the sign opposite to f, so f - g adds magnitudes and cannot cancel. h is
            // then minus half the squared length of the reflection vector.
            g = f < 0 ? sq(sigma) : -sq(sigma);
            double h = f * g - sigma;
            hel(W, i, i) = f - g;
            for (int64_t j = l; j <= q; ++j) {
                double t = 0;
                for (int64_t r = i; r <= p; ++r) t = t + hel(W, r, i) * hel(W, r, j);
                for (int64_t r = i; r <= p; ++r) hel(W, r, j) = hel(W, r, j) + hel(W, r, i) * (t / h);
            }
        }
        s[i] = g;
        sigma = 0;
        for (int64_t j = l; j <= q; ++j) sigma = sigma + hel(W, i, j) * hel(W, i, j);
        if (sigma < 1e-40) {
            g = 0;
        } else {
            double f = hel(W, i, l);
            g = f < 0 ? sq(sigma) : -sq(sigma);
            double h = f * g - sigma;
            hel(W, i, l) = f - g;
            // e[l..q] is only scratch space here; each of these slots gets its final value when i
            // reaches it.
            for (int64_t j = l; j <= q; ++j) e[j] = hel(W, i, j) / h;
            for (int64_t j = l; j <= p; ++j) {
                double t = 0;
                for (int64_t r = l; r <= q; ++r) t = t + hel(W, j, r) * hel(W, i, r);
                for (int64_t r = l; r <= q; ++r) hel(W, j, r) = hel(W, j, r) + t * e[r];
            }
        }
        x = std::max(x, std::fabs(s[i]) + std::fabs(e[i]));
    }
    int64_t l = q + 1;
    for (int64_t i = q; i >= 1; --i) {
        if (g != 0) {
            // W(i, l) holds f - g, so its product with g recovers the h of the reduction up to
            // rounding, without having stored it.
            for (int64_t j = l; j <= q; ++j) hel(V, j, i) = hel(W, i, j) / (hel(W, i, l) * g);
            for (int64_t j = l; j <= q; ++j) {
                double t = 0;
                for (int64_t r = l; r <= q; ++r) t = t + hel(W, i, r) * hel(V, r, j);
                for (int64_t r = l; r <= q; ++r) hel(V, r, j) = hel(V, r, j) + t * hel(V, r, i);
            }
        }
        for (int64_t j = l; j <= q; ++j) hel(V, i, j) = hel(V, j, i) = 0;
        hel(V, i, i) = 1;
        g = e[i];
        l = i;
    }
    // Builds the left vectors in place of the reflections. It runs backwards because step i needs
    // its own reflection intact and the columns to its right already finished.
    for (int64_t i = q; i >= 1; --i) {
        l = i + 1;
        g = s[i];
        for (int64_t j = l; j <= q; ++j) hel(W, i, j) = 0;
        if (g != 0) {
            for (int64_t j = l; j <= q; ++j) {
                double t = 0;
                for (int64_t r = l; r <= p; ++r) t = t + hel(W, r, i) * hel(W, r, j);
                for (int64_t r = i; r <= p; ++r) hel(W, r, j) = hel(W, r, j) + hel(W, r, i) * (t / (hel(W, i, i) * g));
            }
            for (int64_t j = i; j <= p; ++j) hel(W, j, i) = hel(W, j, i) / g;
        } else {
            for (int64_t j = i; j <= p; ++j) hel(W, j, i) = 0;
        }
        hel(W, i, i) = hel(W, i, i) + 1;
    }
    // Negligible is measured against the largest |s[i]| + |e[i]|, so the convergence tests scale
    // with the matrix.
    double eps = 1e-15 * x;
    auto rot = [](harray *M, int64_t rows, int64_t c1, int64_t c2, double c, double sn) {
        for (int64_t j = 1; j <= rows; ++j) {
            double y = hel(M, j, c1), z = hel(M, j, c2);
            hel(M, j, c1) = y * c + z * sn;
            hel(M, j, c2) = -y * sn + z * c;
        }
    };
    for (int64_t k = q; k >= 1; --k) {
        for (int its = 0;; ++its) {
            // Failure frees both work matrices and leaves *uout and *vout unset, though s has
            // already been overwritten.
            if (its > 30) {
                xxfarfree(W);
                xxfarfree(V);
                return 0;
            }
            bool cancel = false;
            // Looks for the start l of the unreduced block ending at k. e[l] must be tested first:
            // at l = 1 it is zero and ends the loop.
            for (l = k; l >= 1; --l) {
                if (std::fabs(e[l]) <= eps) break;
                if (std::fabs(s[l - 1]) <= eps) {
                    cancel = true;
                    break;
                }
            }
            // With s[l - 1] negligible, rotations of column l - 1 against columns l to k remove
            // e[l], so the block separates there.
            if (cancel) {
                double c = 0, sn = 1;
                for (int64_t i = l; i <= k; ++i) {
                    double f = sn * e[i];
                    e[i] = c * e[i];
                    if (std::fabs(f) <= eps) break;
                    g = s[i];
                    double h = std::hypot(f, g);
                    s[i] = h;
                    c = g / h;
                    sn = -f / h;
                    rot(W, p, l - 1, i, c, sn);
                }
            }
            double z = s[k];
            if (l == k) {
                // Flipping the sign of the value together with its column of V leaves the product
                // unchanged.
                if (z < 0) {
                    s[k] = -z;
                    for (int64_t j = 1; j <= q; ++j) hel(V, j, k) = -hel(V, j, k);
                }
                break;
            }
            double xx = s[l], y = s[k - 1];
            g = e[k - 1];
            double h = e[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
            g = std::hypot(f, 1.0);
            // f and g are combined with equal signs, so the shift's denominator does not suffer
            // cancellation.
            f = ((xx - z) * (xx + z) + h * (y / (f < 0 ? f - g : f + g) - h)) / xx;
            double c = 1, sn = 1;
            // Each pass applies one rotation to V and one to W, moving the unwanted element down
            // the bidiagonal until it drops off at k.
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
                rot(V, q, i - 1, i, c, sn);
                z = std::hypot(f, h);
                s[i - 1] = z;
                // A zero length means f and h are both zero; the identity rotation avoids dividing
                // by it.
                if (z == 0) {
                    c = 1;
                    sn = 0;
                } else {
                    c = f / z;
                    sn = h / z;
                }
                f = c * g + sn * y;
                xx = -sn * g + c * y;
                rot(W, p, i - 1, i, c, sn);
            }
            e[l] = 0;
            e[k] = f;
            s[k] = xx;
        }
    }
    double smax = 0;
    for (int64_t i = 1; i <= q; ++i) smax = std::max(smax, s[i]);
    // Values below 1e-12 of the largest become exact zeros. The values are not sorted.
    for (int64_t i = 1; i <= q; ++i)
        if (s[i] < 1e-12 * smax) s[i] = 0;
    *uout = tr ? V : W;
    *vout = tr ? W : V;
    return 1;
}

void reffft(std::vector<double> &re, std::vector<double> &im, int type, int ftype, double ph, double a,
            double scale) {
    int64_t n = int64_t(re.size()), nd2 = n / 2;
    std::vector<double> xr(n + 1), xi(n + 1);
    // Steps k through the bit-reversed order by adding one from the top bit down. For n = 8 it
    // reads 1, 5, 3, 7, 2, 6, 4, 8. The length must be a power of two.
    for (int64_t j = 1, k = 1; j <= n; ++j) {
        if (j > 1) {
            int64_t b = nd2;
            while (b < k) {
                k -= b;
                b /= 2;
            }
            k += b;
        }
        xr[j] = re[k - 1];
        xi[j] = im[k - 1];
    }
    for (int64_t L = 1; L < n; L *= 2) {
        for (int64_t k = 1; k <= L; ++k) {
            double angle = std::numbers::pi * double(k - 1) / double(L);
            double wr = std::cos(angle), wi = ftype * std::sin(angle);
            for (int64_t i = k; i <= n; i += 2 * L) {
                int64_t j = i + L;
                // Both parts of the product are taken before xr[j] and xi[j] are overwritten.
                double tr = wr * xr[j] - wi * xi[j], ti = wr * xi[j] + wi * xr[j];
                xr[j] = xr[i] - tr;
                xi[j] = xi[i] - ti;
                xr[i] = xr[i] + tr;
                xi[i] = xi[i] + ti;
            }
        }
    }
    // Moves frequency zero to element n/2 + 1: for n = 4 the order 0, 1, 2, 3 becomes 2, 3, 0, 1.
    if (type == 2)
        for (int64_t k = 1; k <= nd2; ++k) {
            std::swap(xr[k], xr[k + nd2]);
            std::swap(xi[k], xi[k + nd2]);
        }
    double vr = tavo::cosTAVO(ph) / scale, vi = tavo::sinTAVO(ph) / scale;
    double ca = tavo::cosTAVO(a), sa = tavo::sinTAVO(a);
    for (int64_t k = 1; k <= n; ++k) {
        double r = xr[k] * vr - xi[k] * vi, i = xr[k] * vi + xi[k] * vr;
        re[k - 1] = r;
        im[k - 1] = i;
        // nr keeps the old vr alive for the vi line. The factor advances after use, so the first
        // element gets v0 itself.
        double nr = vr * ca - vi * sa;
        vi = vr * sa + vi * ca;
        vr = nr;
    }
}

}  // namespace densetest
