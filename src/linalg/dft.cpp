// The discrete Fourier transform: resampling onto a power of two, the
// radix-2 transform (FFT), frequencies (setfreq), the amplitude-phase forms
// (FXh, FXTRAN) and the one- and two-dimensional drivers (dft).
//
// Method: iterative radix-2 Cooley-Tukey transform, decimation in time with
// the input loaded in bit-reversed order (Cooley and Tukey, Math. Comp. 19
// (1965) 297-301; Press et al., Numerical Recipes, 2nd ed., section 12.2),
// twiddle factors by the recurrence w = w (cos(pi/L) + i sin(pi/L)) within
// each stage. A series of m samples is resampled by linear interpolation onto
// n = low2power(m) points over the same interval. The phase factor of the
// first abscissa and the 1/n scale of the forward types are applied by a
// second recurrence. Grids are transformed along y, then along x.
//
// Storage: the series is transformed in two contiguous arrays (real and
// imaginary parts); each stage runs block by block with the stage's twiddles
// computed first, so every butterfly is the same arithmetic as in the
// textbook loop order. Counts are 64-bit: series of any length that memory
// allows are transformed.
//
// Accuracy (tests/linalg/dft_test.cpp): against numpy.fft for n = 1 to 1024,
// max |X - X_ref| / max |X_ref| stays below 1.5 sqrt(n) eps, the growth coming
// from the twiddle recurrences of the long stages; at n = 2^17 coefficients
// (about 3e-3 in size) agree with direct long double sums within 5e-15.
// Grids agree with the direct double sum within 64 eps.
//
// Errors: "DFT of real data requires a 1, 2, or 3 column matrix" (type 1 with
// 4 columns), "DFT functions require a non-empty matrix", "DFT functions
// require at least 2 rows when the first column is an abscissa", "DFT
// functions require a grid of at least 2 by 2 points", "DFT functions require
// distinct abscissae"; phases of exactly zero coefficients are reported by the
// guarded arctangent.
#include "linalg/dft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/densekern.h"

#define TAVO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

// The vector helpers below are inlined into the vector clones; no vector
// value crosses a call boundary, so the ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace tavo {

// Parameters of the transform being computed; set by dft before each use and
// read by FFT and setfreq.
static struct {
    int64_t ncX, ncXH, ncFX;  // columns of the input, of the work record, of the grid result
    int64_t cl1, cl0;         // columns of the real and of the imaginary part
    int64_t m, n, nd2;        // samples, transform length, n/2
    double f;                 // resampling step m/n
    int64_t r, q;             // sample k is row q*k + r of its source
    double period, pshift;    // sampled interval; phase slope ftype*2*pi*(first abscissa)
    int ftype;                // sign of the exponent: -1 forward, +1 inverse
} dfts;

int64_t low2power(int64_t k) {
    int64_t p = 1;
    while (p <= k / 2) p *= 2;
    return p;
}

harray *shrinkharray(harray *A, int64_t rows) {
    size_t bytes = size_t(rows * A->cols + 1) * sizeof(double);
    A->rows = int32_t(rows);
    void *p = xxrealloc(A, bytes, 1);
    return p ? static_cast<harray *>(p) : A;
}

// H(l, 1) = (l - g)/period for l = 1..n.
static void setfreq(harray *H, int64_t g) {
    for (int64_t l = 1; l <= dfts.n; ++l) hel(H, l, 1) = double(l - g) / dfts.period;
}

typedef double v4d __attribute__((vector_size(32)));

static inline __attribute__((always_inline)) v4d vload(const double *p) {
    v4d v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
static inline __attribute__((always_inline)) void vstore(double *p, v4d v) { __builtin_memcpy(p, &v, sizeof v); }

// One butterfly stage of half-length L (L >= 4) over the whole series, with
// the stage's twiddles in wr, wi.
TAVO_VECTOR_CLONES
static void fftstage(double *re, double *im, int64_t n, int64_t L, const double *wr, const double *wi) {
    for (int64_t b = 0; b < n; b += 2 * L) {
        double *ri = re + b, *ii = im + b, *rj = re + b + L, *ij = im + b + L;
        for (int64_t k = 0; k < L; k += 4) {
            v4d cr = vload(wr + k), ci = vload(wi + k);
            v4d xr = vload(rj + k), xi = vload(ij + k);
            v4d tr = cr * xr - ci * xi, ti = cr * xi + ci * xr;
            v4d ar = vload(ri + k), ai = vload(ii + k);
            vstore(rj + k, ar - tr);
            vstore(ij + k, ai - ti);
            vstore(ri + k, ar + tr);
            vstore(ii + k, ai + ti);
        }
    }
}

// One transform of length n of the series described by dfts, from the
// source X into columns 2 and 3 of H (column 1 already holds frequencies).
static void FFT(const harray *X, harray *H, int16_t type) {
    int64_t n = dfts.n, nd2 = dfts.nd2, m = dfts.m, q = dfts.q, r = dfts.r;
    int64_t cl1 = dfts.cl1, cl0 = dfts.cl0;
    bool cplx = cl0 > cl1;
    std::vector<double> re(n), im(n), wr(std::max<int64_t>(n / 2, 4)), wi(std::max<int64_t>(n / 2, 4));
    for (int64_t j = 1, k = 1; j <= n; ++j) {
        if (j > 1) {
            int64_t b = nd2;
            while (b < k) {
                k -= b;
                b /= 2;
            }
            k += b;
        }
        double xr, xi = 0;
        if (m == n) {
            const double *row = hrow(X, q * k + r);
            xr = row[cl1];
            if (cplx) xi = row[cl0];
        } else {
            double t = double(k) * dfts.f - dfts.f + 1;
            int64_t u = int64_t(t);
            double w = t - double(u);
            if (u < 1) {
                u = 1;
                w = 0;
            } else if (u >= m) {
                u = m - 1;
                w = 1;
            }
            const double *r0 = hrow(X, q * u + r), *r1 = hrow(X, q * (u + 1) + r);
            xr = (1 - w) * r0[cl1] + w * r1[cl1];
            if (cplx) xi = (1 - w) * r0[cl0] + w * r1[cl0];
        }
        re[j - 1] = xr;
        im[j - 1] = xi;
    }
    for (int64_t L = 1; L < n; L *= 2) {
        double angle = std::numbers::pi / double(L);
        double c = cosTAVO(angle), s = dfts.ftype * sinTAVO(angle);
        double cr = 1, ci = 0;
        for (int64_t k = 0; k < L; ++k) {
            wr[k] = cr;
            wi[k] = ci;
            double nr = cr * c - ci * s;
            ci = cr * s + ci * c;
            cr = nr;
        }
        if (L >= 4) {
            fftstage(re.data(), im.data(), n, L, wr.data(), wi.data());
            continue;
        }
        for (int64_t b = 0; b < n; b += 2 * L)
            for (int64_t k = 0; k < L; ++k) {
                int64_t i = b + k, j = i + L;
                double tr = wr[k] * re[j] - wi[k] * im[j], ti = wr[k] * im[j] + wi[k] * re[j];
                re[j] = re[i] - tr;
                im[j] = im[i] - ti;
                re[i] = re[i] + tr;
                im[i] = im[i] + ti;
            }
    }
    if (type == 2) {
        std::swap_ranges(re.begin(), re.begin() + nd2, re.begin() + nd2);
        std::swap_ranges(im.begin(), im.begin() + nd2, im.begin() + nd2);
    }
    double a = dfts.pshift / dfts.period;
    double ph = hel(H, 1, 1) * dfts.pshift;
    double vr = cosTAVO(ph), vi = sinTAVO(ph);
    if (type == 1 || type == 2) {
        vr = vr / double(n);
        vi = vi / double(n);
    }
    double ca = cosTAVO(a), sa = sinTAVO(a);
    for (int64_t k = 0; k < n; ++k) {
        double xr = re[k] * vr - im[k] * vi, xi = re[k] * vi + im[k] * vr;
        double *row = hrow(H, k + 1);
        row[2] = xr;
        row[3] = xi;
        double nr = vr * ca - vi * sa;
        vi = vr * sa + vi * ca;
        vr = nr;
    }
}

// The real-coefficient rule: amplitude |v|, phase -pi, pi/2 or 0 as v is
// negative, zero or positive.
static void realcoef(double v, double *amp, double *phase) {
    *amp = std::fabs(v);
    *phase = v < 0 ? -std::numbers::pi : (v == 0 ? std::numbers::pi / 2 : 0.0);
}

// Row i of the 2D amplitude-phase result from a coefficient that is real.
static void FXh(harray *F, int64_t i, double v) {
    realcoef(v, &hel(F, i, 3), &hel(F, i, 4));
    hel(F, i, 5) = 0;
    hel(F, i, 6) = std::numbers::pi / 2;
}

// Row i of F from row s of the x-pass result S: frequencies, 2 |c| and arg c.
static void FXTRAN(harray *F, double fx, int64_t i, const harray *S, int64_t s) {
    double re = hel(S, s, 3), im = hel(S, s, 4);
    hel(F, i, 1) = fx;
    hel(F, i, 2) = hel(S, s, 2);
    hel(F, i, 3) = 2 * sqrtTAVO(re * re + im * im);
    hel(F, i, 4) = atan2TAVO(im, re);
}

static harray *dft1(const harray *X, int16_t type) {
    int64_t n = dfts.n, nd2 = dfts.nd2;
    if (dfts.cl1 == 1) {
        dfts.period = double(n);
        dfts.pshift = 0;
    } else {
        dfts.period = (hel(X, 2, 1) - hel(X, 1, 1)) * double(dfts.m);
        dfts.pshift = dfts.ftype * 2 * std::numbers::pi * hel(X, 1, 1);
    }
    harrayptr H = harrayptr(allocharray(n, 3));
    setfreq(H.get(), type == 2 ? nd2 + 1 : 1);
    dfts.r = 0;
    dfts.q = 1;
    FFT(X, H.get(), type);
    if (type != 1) return H.release();
    harray *h = H.get();
    realcoef(hel(h, 1, 2), &hel(h, 1, 2), &hel(h, 1, 3));
    if (nd2 >= 1) {
        realcoef(hel(h, nd2 + 1, 2), &hel(h, nd2 + 1, 2), &hel(h, nd2 + 1, 3));
        for (int64_t k = 2; k <= nd2; ++k) {
            double re = hel(h, k, 2), im = hel(h, k, 3);
            hel(h, k, 2) = 2 * sqrtTAVO(re * re + im * im);
            hel(h, k, 3) = atan2TAVO(im, re);
        }
    }
    return shrinkharray(H.release(), nd2 + 1);
}

static harray *dft2(const harray *X, int16_t type, int64_t nx, int64_t ny) {
    int64_t n = dfts.n;
    harrayptr H = harrayptr(allocharray(std::max(low2power(nx), n), 3));
    harrayptr FH = harrayptr(allocharray(nx * n, type == 1 ? 6 : 4));
    harray *h = H.get(), *F = FH.get();
    dfts.ncFX = F->cols;
    // Along y, block by block.
    dfts.period = (hel(X, 2, 2) - hel(X, 1, 2)) * double(ny);
    dfts.pshift = dfts.ftype * 2 * std::numbers::pi * hel(X, 1, 2);
    setfreq(h, type == 2 ? n / 2 + 1 : 1);
    dfts.q = 1;
    dfts.r = 0;
    for (int64_t b = 1; b <= nx; ++b) {
        FFT(X, h, type);
        dfts.r += ny;
        double xb = hel(X, dfts.r, 1);
        for (int64_t k = 1; k <= n; ++k) {
            double *row = hrow(F, (b - 1) * n + k);
            row[1] = xb;
            row[2] = hel(h, k, 1);
            row[3] = hel(h, k, 2);
            row[4] = hel(h, k, 3);
        }
    }
    // Along x, one y frequency at a time.
    int64_t nxp = low2power(nx);
    dfts.m = nx;
    dfts.n = nxp;
    dfts.f = double(nx) / double(nxp);
    dfts.nd2 = nxp / 2;
    dfts.period = (hel(X, ny + 1, 1) - hel(X, 1, 1)) * double(nx);
    dfts.pshift = dfts.ftype * 2 * std::numbers::pi * hel(X, 1, 1);
    setfreq(h, type == 2 ? nxp / 2 + 1 : 1);
    dfts.cl1 = 3;
    dfts.cl0 = 4;
    dfts.q = n;
    for (int64_t j = 1; j <= n; ++j) {
        dfts.r = j - n;
        FFT(F, h, type);
        for (int64_t k = 1; k <= nxp; ++k) {
            double *row = hrow(F, j + (k - 1) * n);
            row[1] = hel(h, k, 1);
            row[3] = hel(h, k, 2);
            row[4] = hel(h, k, 3);
        }
    }
    if (type != 1) return shrinkharray(FH.release(), nxp * n);
    // Amplitude-phase form over kx = 0..nxp/2 and ky = 0..n/2.
    int64_t hx = nxp / 2, hy = n / 2;
    harray *P = allocharray((hx + 1) * (hy + 1), 6);
    int64_t i = 0;
    for (int64_t kx = 0; kx <= hx; ++kx)
        for (int64_t ky = 0; ky <= hy; ++ky) {
            ++i;
            int64_t s = ky + 1 + kx * n, sm = n - ky + 1 + kx * n;
            bool xedge = kx == 0 || kx == hx, yedge = ky == 0 || ky == hy;
            hel(P, i, 1) = hel(F, s, 1);
            hel(P, i, 2) = hel(F, s, 2);
            if (xedge && yedge) {
                FXh(P, i, hel(F, s, 3));
                continue;
            }
            FXTRAN(P, hel(F, s, 1), i, F, s);
            if (xedge || yedge) {
                hel(P, i, 5) = 0;
                hel(P, i, 6) = std::numbers::pi / 2;
            } else {
                double re = hel(F, sm, 3), im = hel(F, sm, 4);
                hel(P, i, 5) = 2 * sqrtTAVO(re * re + im * im);
                hel(P, i, 6) = atan2TAVO(im, re);
            }
        }
    return P;
}

harray *dft(const harray *X, int16_t type) {
    int64_t rows = X->rows;
    dfts.ncX = X->cols;
    dfts.ncXH = 3;
    dfts.ftype = type > 0 ? -1 : 1;
    dfts.cl0 = dfts.ncX;
    dfts.cl1 = dfts.ncX - std::abs(type) + 1;
    if (dfts.cl1 <= 0) dfts.cl1 = 1;
    if (type == 1 && dfts.ncX == 4) error("DFT of real data requires a 1, 2, or 3 column matrix");
    if (rows < 1) error("DFT functions require a non-empty matrix");
    int64_t nx = 1, ny = rows;
    if (dfts.cl1 >= 3) {
        ny = 1;
        while (ny < rows && hel(X, ny + 1, 1) == hel(X, 1, 1)) ++ny;
        nx = rows / ny;
        if (nx < 2 || ny < 2) error("DFT functions require a grid of at least 2 by 2 points");
        if (hel(X, 2, 2) == hel(X, 1, 2)) error("DFT functions require distinct abscissae");
    } else if (dfts.cl1 == 2) {
        if (rows < 2) error("DFT functions require at least 2 rows when the first column is an abscissa");
        if (hel(X, 2, 1) == hel(X, 1, 1)) error("DFT functions require distinct abscissae");
    }
    dfts.n = low2power(ny);
    dfts.m = ny;
    dfts.f = double(dfts.m) / double(dfts.n);
    dfts.nd2 = dfts.n / 2;
    return dfts.cl1 >= 3 ? dft2(X, type, nx, ny) : dft1(X, type);
}

}  // namespace tavo
