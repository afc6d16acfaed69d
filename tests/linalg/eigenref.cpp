// The balanced Hessenberg QR eigensolver written with the column loops of the
// published procedures: the oracle of the bit-for-bit eigen tests.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/cmplx.h"
#include "core/mathfns.h"
#include "denseref.h"
#include "linalg/densekern.h"
#include "linalg/eigen.h"

namespace densetest {

using namespace tavo;

// Computes the eigenvalues and eigenvectors of a real square matrix with plain scalar loops over
// 1-based rows and columns. refeigen drives the run: the matrix is balanced, reduced to Hessenberg
// form by reflections, the reflections are multiplied out into z, and a shifted QR iteration finds
// the eigenvalues before back-substitution gives the vectors. The stages share low..high, scale,
// ort and the matrix itself, which each stage reads as the one before left it, so their order is
// fixed. At the end the balancing is undone on the vectors and the result is packed, with 0
// returned on failure.
constexpr int EIGMAXITS = 30;
constexpr int EIGSHIFTITS = 10;
constexpr double ORTHTOL = 1.044776e-31;
constexpr double EIGEPS = 2.220446049250313e-16;

// Isolation of eigenvalues and scaling by powers of 2 (balance); sets the
// range low..high still to be reduced, scale holding the factors inside it
// and the exchanges outside.
static void balance(harray *a, int64_t n, int64_t &low, int64_t &high, double *scale) {
    low = 1;
    high = n;
    // Rows with a zero off-diagonal part go to the bottom.
    for (bool found = true; found;) {
        found = false;
        // The search starts again after each exchange, because leaving out column high can make
        // another row zero. For [1 2; 0 3] row 2 goes first, then row 1 has nothing left beside
        // its diagonal, and high ends at 0 with low at 1: an empty range that the later loops
        // simply skip.
        for (int64_t j = high; j >= 1; --j) {
            double r = 0;
            const double *row = hrow(a, j);
            for (int64_t i = 1; i <= high; ++i)
                if (i != j) r = r + std::fabs(row[i]);
            if (r == 0) {
                // Outside low..high a slot of scale holds the index exchanged with that position,
                // not a factor. refeigen reads it back as an integer to undo the exchange.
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
    // From here on the slots inside the range are factors and start at 1. Slots outside keep their
    // exchange indices.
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
            // Scaling column i by f and row i by 1/f turns the sums into c*f and r/f. The loop
            // keeps c times f squared in c, so (c + r) / f is the new total. With c = 1 and r =
            // 16, f goes to 2 and 4 and c to 4 and 16; the new total is 32 / 4 = 8 against 17
            // before.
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
            // The factor is applied only if it lowers the total by more than 5 percent, which
            // keeps the sweeps from going on for trifling gains.
            if ((c + r) / f < 0.95 * s) {
                scale[i] = scale[i] * f;
                double g = 1 / f;
                double *ri = hrow(a, i);
                // The row runs on to n and the column starts at 1, beyond low..high, so that the
                // whole matrix undergoes the similarity and the parts outside stay usable for the
                // eigenvectors.
                for (int64_t j = low; j <= n; ++j) ri[j] = ri[j] * g;
                for (int64_t j = 1; j <= high; ++j) hel(a, j, i) = hel(a, j, i) * f;
                changed = true;
            }
        }
    }
}

// Reduces rows and columns low..high to Hessenberg form, one Householder reflection for each
// column m - 1. The reflection vector stays behind for ortran: its first element in ort[m], the
// others in column m - 1 below the subdiagonal, where no later step writes.
static void orthes(harray *a, int64_t n, int64_t low, int64_t high, double *ort, double *) {
    for (int64_t m = low + 1; m <= high - 1; ++m) {
        double h = 0;
        for (int64_t i = high; i >= m; --i) {
            ort[i] = hel(a, i, m - 1);
            h = h + ort[i] * ort[i];
        }
        double f = ort[m];
        // A column this small is taken as already reduced. The zero put on the subdiagonal also
        // tells ortran that there is no reflection to apply here.
        if (h <= ORTHTOL) {
            hel(a, m, m - 1) = 0;
            continue;
        }
        // g gets the sign opposite to f, so f - g adds magnitudes and cannot cancel. For a column
        // (3, 4), h = 25 and g = -5, then h becomes 40 and ort[m] becomes 8; the vector (8, 4) has
        // squared length 80, twice h, as the divisions by h below require.
        double g = f >= 0 ? -sqrtTAVO(h) : sqrtTAVO(h);
        h = h - f * g;
        ort[m] = f - g;
        for (int64_t j = m; j <= n; ++j) {
            double ff = 0;
            for (int64_t i = high; i >= m; --i) ff = ff + ort[i] * hel(a, i, j);
            ff = ff / h;
            for (int64_t i = m; i <= high; ++i) hel(a, i, j) = hel(a, i, j) - ff * ort[i];
        }
        // The same reflection from the right completes the similarity. It covers rows from 1, not
        // from low, because the part above the range belongs to the triangular form too.
        for (int64_t i = 1; i <= high; ++i) {
            double ff = 0;
            for (int64_t j = high; j >= m; --j) ff = ff + ort[j] * hel(a, i, j);
            ff = ff / h;
            for (int64_t j = m; j <= high; ++j) hel(a, i, j) = hel(a, i, j) - ff * ort[j];
        }
        hel(a, m, m - 1) = g;
    }
}

// Multiplies the reflections of orthes into z. Only the diagonal is set here, so z has to arrive
// filled with zeros.
static void ortran(const harray *a, harray *z, int64_t n, int64_t low, int64_t high, double *ort, double *) {
    for (int64_t i = 1; i <= n; ++i) hel(z, i, i) = 1;
    // The order must be descending: each step refills ort from r + 2 up out of column r of a,
    // overwriting first elements that orthes left there, and these have been used by then. ort[m]
    // itself is still the one from orthes.
    for (int64_t r = high - 2; r >= low; --r) {
        int64_t m = r + 1;
        double h = hel(a, m, r);
        if (h == 0) continue;
        for (int64_t i = r + 2; i <= high; ++i) ort[i] = hel(a, i, r);
        for (int64_t j = m; j <= high; ++j) {
            double t = 0;
            for (int64_t i = m; i <= high; ++i) t = t + ort[i] * hel(z, i, j);
            // h is the subdiagonal g of orthes, and g * (f - g) is minus its final h, hence the
            // plus sign. In the example of the column (3, 4) this is -5 * 8 = -40.
            for (int64_t i = m; i <= high; ++i) hel(z, i, j) = hel(z, i, j) + ort[i] * t / (h * ort[m]);
        }
    }
}

// Back-substitution for the eigenvectors of the triangular form and their
// multiplication by the transformations (hqr2fin).
static int hqr2fin(int64_t n, int64_t high, int64_t low, harray *z, harray *h, const double *wr, const double *wi) {
    double norm = 0;
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = std::max<int64_t>(1, i - 1); j <= n; ++j) norm = norm + std::fabs(hel(h, i, j));
    double zz = 0, r = 0, s = 0;
    for (int64_t en = n; en >= 1; --en) {
        double p = wr[en], q = wi[en];
        int64_t na = en - 1;
        if (q == 0) {
            int64_t m = en;
            hel(h, en, en) = 1;
            // Solves upwards for the vector of the real eigenvalue p, storing it in column en of h
            // over elements that smaller en no longer need. m marks the first row already solved.
            for (int64_t i = na; i >= 1; --i) {
                double w = hel(h, i, i) - p;
                r = hel(h, i, en);
                for (int64_t j = m; j <= na; ++j) r = r + hel(h, i, j) * hel(h, j, en);
                if (wi[i] < 0) {
                    // Row i is the lower row of a 2 by 2 block. Its pivot and right side are kept
                    // until row i - 1, where both unknowns are solved together; m stays put so
                    // that the sum there leaves out this unsolved element.
                    zz = w;
                    s = r;
                } else {
                    m = i;
                    if (wi[i] == 0) {
                        hel(h, i, en) = -r / (w != 0 ? w : EIGEPS * norm);
                    } else {
                        double x = hel(h, i, i + 1), y = hel(h, i + 1, i);
                        double t = (x * s - zz * r) / ((wr[i] - p) * (wr[i] - p) + wi[i] * wi[i]);
                        hel(h, i, en) = t;
                        // The second unknown comes from whichever of the two equations has the
                        // larger divisor.
                        hel(h, i + 1, en) = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-s - y * t) / zz;
                    }
                }
            }
        } else if (q < 0) {
            // A complex pair is handled once, at its second member, where q is negative. Columns
            // na and en receive the real and imaginary parts of the vector for p - iq, the
            // eigenvalue with positive imaginary part, scaled so that its last element is 1 + 0i.
            // For [0 1; -1 0] this gives (-i, 1) for the eigenvalue i.
            int64_t m = na;
            if (std::fabs(hel(h, en, na)) > std::fabs(hel(h, na, en))) {
                hel(h, na, na) = -(hel(h, en, en) - p) / hel(h, en, na);
                hel(h, na, en) = -q / hel(h, en, na);
            } else {
                const cmplx c = cdiv(cmplx(-hel(h, na, en), 0), cmplx(hel(h, na, na) - p, q));
                hel(h, na, na) = c.re;
                hel(h, na, en) = c.im;
            }
            hel(h, en, na) = 1;
            hel(h, en, en) = 0;
            for (int64_t i = na - 1; i >= 1; --i) {
                double w = hel(h, i, i) - p;
                double ra = hel(h, i, en), sa = 0;
                for (int64_t j = m; j <= na; ++j) {
                    ra = ra + hel(h, i, j) * hel(h, j, na);
                    sa = sa + hel(h, i, j) * hel(h, j, en);
                }
                if (wi[i] < 0) {
                    zz = w;
                    r = ra;
                    s = sa;
                } else {
                    m = i;
                    cmplx c;
                    if (wi[i] == 0) {
                        c = cdiv(cmplx(-ra, -sa), cmplx(w, q));
                        hel(h, i, na) = c.re;
                        hel(h, i, en) = c.im;
                    } else {
                        double x = hel(h, i, i + 1), y = hel(h, i + 1, i);
                        // vr + i vi is the determinant of the 2 by 2 block less the eigenvalue,
                        // (wr[i] - p + iq) squared plus wi[i] squared.
                        double vr = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i] - q * q;
                        double vi = 2 * (wr[i] - p) * q;
                        if (vr == 0 && vi == 0)
                            vr = EIGEPS * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(zz));
                        c = cdiv(cmplx(x * r - zz * ra + q * sa, x * s - zz * sa - q * ra), cmplx(vr, vi));
                        hel(h, i, na) = c.re;
                        hel(h, i, en) = c.im;
                        if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
                            hel(h, i + 1, na) = (-ra - w * hel(h, i, na) + q * hel(h, i, en)) / x;
                            hel(h, i + 1, en) = (-sa - w * hel(h, i, en) - q * hel(h, i, na)) / x;
                        } else {
                            c = cdiv(cmplx(-r - y * hel(h, i, na), -s - y * hel(h, i, en)), cmplx(zz, q));
                            hel(h, i + 1, na) = c.re;
                            hel(h, i + 1, en) = c.im;
                        }
                    }
                }
            }
        }
    }
    for (int64_t i = 1; i <= n; ++i)
        if (i < low || i > high)
            for (int64_t j = i + 1; j <= n; ++j) hel(z, i, j) = hel(h, i, j);
    // Going down from n lets the product overwrite z: column j needs only columns up to j, and
    // those below it are still untouched. For a pair both sums are formed before either column is
    // stored, and the first member is then passed over.
    for (int64_t j = n; j >= low; --j) {
        int64_t m = std::min(j, high);
        if (wi[j] < 0) {
            for (int64_t i = low; i <= high; ++i) {
                double y = 0, zv = 0;
                for (int64_t k = low; k <= m; ++k) {
                    y = y + hel(z, i, k) * hel(h, k, j - 1);
                    zv = zv + hel(z, i, k) * hel(h, k, j);
                }
                hel(z, i, j - 1) = y;
                hel(z, i, j) = zv;
            }
        } else if (wi[j] == 0) {
            for (int64_t i = low; i <= high; ++i) {
                double zv = 0;
                for (int64_t k = low; k <= m; ++k) zv = zv + hel(z, i, k) * hel(h, k, j);
                hel(z, i, j) = zv;
            }
        }
    }
    return 1;
}

// The double-shift QR iteration on the Hessenberg h, accumulating into z;
// eigenvalues to wr, wi and, through hqr2fin, eigenvectors to z. Returns 0
// when a root takes more than 30 iterations.
static int hqr2(int64_t n, int64_t high, int64_t low, harray *z, harray *h, double *wr, double *wi) {
    for (int64_t i = 1; i <= n; ++i)
        if (i < low || i > high) {
            wr[i] = hel(h, i, i);
            wi[i] = 0;
        }
    // t collects the shifts taken off the diagonal by the exceptional steps and is added back to
    // each eigenvalue as it is found.
    double t = 0;
    int64_t en = high;
    int its = 0;
    while (en >= low) {
        int64_t l;
        // Looks upwards for a negligible subdiagonal element; l starts the block still coupled to
        // row en. l == en gives one eigenvalue, l == en - 1 gives two, and anything longer needs
        // another sweep.
        for (l = en; l >= low + 1; --l)
            if (std::fabs(hel(h, l, l - 1)) <= EIGEPS * (std::fabs(hel(h, l - 1, l - 1)) + std::fabs(hel(h, l, l))))
                break;
        if (l < low + 1) l = low;
        double x = hel(h, en, en);
        if (l == en) {
            wr[en] = hel(h, en, en) = x + t;
            wi[en] = 0;
            --en;
            its = 0;
            continue;
        }
        double y = hel(h, en - 1, en - 1), w = hel(h, en, en - 1) * hel(h, en - 1, en);
        int64_t na = en - 1;
        if (l == na) {
            double p = (y - x) / 2, q = p * p + w, zz = sqrtTAVO(std::fabs(q));
            hel(h, en, en) = x + t;
            hel(h, na, na) = y + t;
            x = x + t;
            if (q > 0) {
                // zz takes the sign of p, so the sum cannot cancel, and the other root follows by
                // division. For [2 1; 1 2], p = 0 and w = 1 give zz = 1 and the roots 3 and 2 - 1
                // = 1.
                zz = p < 0 ? p - zz : p + zz;
                wr[na] = x + zz;
                wr[en] = x - w / zz;
                wi[na] = wi[en] = 0;
                double hx = hel(h, en, na);
                double rr = sqrtTAVO(hx * hx + zz * zz), ps = hx / rr, qs = zz / rr;
                // The rotation makes the block triangular. It runs over full rows and columns of h
                // and over z, since hqr2fin needs the complete triangular form and not just the
                // eigenvalues.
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
                for (int64_t i = low; i <= high; ++i) {
                    double v = hel(z, i, na);
                    hel(z, i, na) = qs * v + ps * hel(z, i, en);
                    hel(z, i, en) = qs * hel(z, i, en) - ps * v;
                }
            } else {
                wr[na] = wr[en] = x + p;
                wi[na] = zz;
                wi[en] = -zz;
            }
            en -= 2;
            its = 0;
            continue;
        }
        // its counts the sweeps since the last eigenvalue was split off, so the limit holds for
        // each root and not for the whole matrix.
        if (its == EIGMAXITS) return 0;
        if (its == EIGSHIFTITS || its == 2 * EIGSHIFTITS) {
            t = t + x;
            for (int64_t i = low; i <= en; ++i) hel(h, i, i) = hel(h, i, i) - x;
            double s = std::fabs(hel(h, en, na)) + std::fabs(hel(h, na, en - 2));
            x = y = 0.75 * s;
            w = -0.4375 * s * s;
        }
        ++its;
        int64_t m;
        double p = 0, q = 0, r = 0;
        // Seeks the lowest row where the sweep can start, forming the first column of the doubly
        // shifted matrix in p, q, r. The division is by a subdiagonal element that the search for
        // l did not find negligible. The break at m == l keeps m inside the block.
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
        // Clears the places the bulge will pass through. They still hold reflection vectors left
        // by orthes or remains of the previous sweep, and the column updates below would read
        // them.
        for (int64_t i = m + 2; i <= en; ++i) {
            hel(h, i, i - 2) = 0;
            if (i != m + 2) hel(h, i, i - 3) = 0;
        }
        for (int64_t k = m; k <= na; ++k) {
            // The last step of the sweep has only two rows left, so r is 0 and row k + 2 is not
            // touched.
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
            // The reflection is the identity less (u1, u2, u3) times (1, q, r). For p = 3, q = 4,
            // r = 0: s = 5, u1 = 1.6, u2 = 0.8 and q = 0.5, so pp = 5 and (3, 4) becomes (-5, 0).
            double u1 = p / s, u2 = q / s, u3 = r / s;
            q = q / p;
            r = r / p;
            for (int64_t j = k; j <= n; ++j) {
                double pp = hel(h, k, j) + q * hel(h, k + 1, j);
                if (notlast) {
                    pp = pp + r * hel(h, k + 2, j);
                    hel(h, k + 2, j) = hel(h, k + 2, j) - pp * u3;
                }
                hel(h, k + 1, j) = hel(h, k + 1, j) - pp * u2;
                hel(h, k, j) = hel(h, k, j) - pp * u1;
            }
            // Below row k + 3 these columns are zero in a Hessenberg matrix with its bulge, so the
            // update can stop there.
            int64_t jmax = std::min(k + 3, en);
            for (int64_t i = 1; i <= jmax; ++i) {
                double pp = u1 * hel(h, i, k) + u2 * hel(h, i, k + 1);
                if (notlast) {
                    pp = pp + u3 * hel(h, i, k + 2);
                    hel(h, i, k + 2) = hel(h, i, k + 2) - pp * r;
                }
                hel(h, i, k + 1) = hel(h, i, k + 1) - pp * q;
                hel(h, i, k) = hel(h, i, k) - pp;
            }
            for (int64_t i = low; i <= high; ++i) {
                double pp = u1 * hel(z, i, k) + u2 * hel(z, i, k + 1);
                if (notlast) {
                    pp = pp + u3 * hel(z, i, k + 2);
                    hel(z, i, k + 2) = hel(z, i, k + 2) - pp * r;
                }
                hel(z, i, k + 1) = hel(z, i, k + 1) - pp * q;
                hel(z, i, k) = hel(z, i, k) - pp;
            }
        }
            }
    return hqr2fin(n, high, low, z, h, wr, wi);
}

// Needs out with at least 2n + 2 rows and n columns: row 1 takes the real parts, row 2 the
// imaginary parts, and rows 2j + 1 and 2j + 2 the two parts of vector j. Returns 0, leaving out
// unwritten, when an element is not finite or the iteration fails. The contents of a are destroyed
// once the finiteness check has passed.
int refeigen(harray *a, harray *out) {
    int64_t n = a->rows;
    for (int64_t k = 1; k <= hcount(a); ++k)
        if (!std::isfinite(hslots(a)[k])) return 0;
    std::vector<double> wr(n + 1), wi(n + 1), ort(n + 2), scale(n + 1), t(n + 2);
    int64_t low, high;
    balance(a, n, low, high, scale.data());
    orthes(a, n, low, high, ort.data(), t.data());
    harrayptr zh = harrayptr(allocharray(n, n));
    harray *z = zh.get();
    ortran(a, z, n, low, high, ort.data(), t.data());
    if (!hqr2(n, high, low, z, a, wr.data(), wi.data())) return 0;
    for (int64_t i = low; i <= high; ++i) {
        double *zi = hrow(z, i);
        for (int64_t j = 1; j <= n; ++j) zi[j] = zi[j] * scale[i];
    }
    // Exchanges are undone in the reverse of the order balance made them: the low side was done
    // last, so it comes first here from low - 1 down, then the high side from high + 1 up.
    for (int64_t i = low - 1; i >= 1; --i) {
        int64_t j = int64_t(scale[i]);
        if (j != i) std::swap_ranges(&hel(z, i, 1), &hel(z, i, 1) + n, &hel(z, j, 1));
    }
    for (int64_t i = high + 1; i <= n; ++i) {
        int64_t j = int64_t(scale[i]);
        if (j != i) std::swap_ranges(&hel(z, i, 1), &hel(z, i, 1) + n, &hel(z, j, 1));
    }
    // Packing: eigenvector j from column j of z (and its partner column for a
    // complex pair), read row by row.
    for (int64_t j = 1; j <= n; ++j) {
        hel(out, 1, j) = wr[j];
        hel(out, 2, j) = wi[j];
    }
    for (int64_t i = 1; i <= n; ++i) {
        const double *zi = hrow(z, i);
        for (int64_t j = 1; j <= n; ++j) {
            if (wi[j] == 0) {
                hel(out, 2 * j + 1, i) = zi[j];
                hel(out, 2 * j + 2, i) = 0;
            } else if (wi[j] > 0) {
                hel(out, 2 * j + 1, i) = zi[j];
                hel(out, 2 * j + 2, i) = zi[j + 1];
            } else {
                // The second member of a pair has the conjugate vector, so it reuses the partner's
                // columns with the imaginary part negated.
                hel(out, 2 * j + 1, i) = zi[j - 1];
                hel(out, 2 * j + 2, i) = -zi[j];
            }
        }
    }
    for (int64_t j = 1; j <= n; ++j) {
        double *re = hrow(out, 2 * j + 1), *im = hrow(out, 2 * j + 2);
        double ss = 0;
        // Scales each vector to length 1 over both parts together. The real squares are added
        // before the imaginary ones, an order that affects the last bits of the sum.
        for (int64_t i = 1; i <= n; ++i) ss = ss + re[i] * re[i];
        for (int64_t i = 1; i <= n; ++i) ss = ss + im[i] * im[i];
        if (ss == 0) continue;
        double nv = sqrtTAVO(ss);
        for (int64_t i = 1; i <= n; ++i) {
            re[i] = re[i] / nv;
            im[i] = im[i] / nv;
        }
    }
    return 1;
}

}  // namespace densetest
