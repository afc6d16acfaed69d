// The discrete Fourier transform: resampling onto a power of two, the
// fast transform (FFT), frequencies (setfreq), the amplitude-phase forms
// (FXh, FXTRAN) and the one- and two-dimensional drivers (dft).
//
// Method: iterative Cooley-Tukey transform, decimation in time with the
// input loaded in bit-reversed order (Cooley and Tukey, Math. Comp. 19 (1965)
// 297-301), the stages taken two at a time as radix-4 passes; the stages
// whose butterflies stay within 4096 points run block by block while the
// block is in cache. The bit-reversed load visits the points by small
// tiles, so that at 2^20 points neither side jumps a cache line per point.
// Each twiddle factor is the product of two directly evaluated ones; the
// early stages read theirs from a small table, the later ones and the
// separation of real data make theirs as they go, so no table of the
// transform's length is filled. Real data of n samples
// are transformed as n/2 complex points and separated afterwards. A series of
// m samples is resampled by linear interpolation onto n = low2power(m) points
// over the same interval. The phase factor of the first abscissa and the 1/n
// scale of the forward types are applied by a recurrence. Grids are
// transformed along y, then along x.
//
// Storage: the series is transformed in two contiguous arrays (real and
// imaginary parts), four butterflies at a time. Counts are 64-bit: series of
// any length that memory allows are transformed.
//
// Accuracy (tests/linalg/dft_test.cpp): against numpy.fft for n = 1 to 1024,
// max |X - X_ref| / max |X_ref| stays below 0.2 sqrt(n) eps; at n = 2^17
// coefficients (about 3e-3 in size) agree with direct long double sums within
// 1e-17. Grids agree with the direct double sum within 64 eps. A series near
// the largest double is transformed scaled down by a power of 2, which
// changes no digit: a coefficient that fits comes without a report, one
// beyond the doubles is infinite, reported as an overflow
// (tests/e2e/matrix/overflow_linalg.do).
//
// Errors: "DFT of real data requires a 1, 2, or 3 column matrix" (type 1 with
// 4 columns), "DFT functions require a non-empty matrix", "DFT functions
// require at least 2 rows when the first column is an abscissa", "DFT
// functions require a grid of at least 2 by 2 points", "DFT functions require
// distinct abscissae"; phases of exactly zero coefficients are reported by the
// guarded arctangent.
#include "linalg/dft.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "linalg/densevec.h"
#include "linalg/scratch.h"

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

// H(l, 1) = (l - g)/period for l = 1..n (at most the rows of H).
static void setfreq(harray *H, int64_t g) {
    for (int64_t l = 1; l <= std::min<int64_t>(dfts.n, H->rows); ++l) hel(H, l, 1) = double(l - g) / dfts.period;
}

// Twiddle factors of the transforms of one call of dft. Each is a power of
// w = exp(sign i pi/top): w^k for k <= top/2 the product of two directly
// evaluated factors, one from a coarse and one from a fine grid of angles
// (each within half an ulp, so the product within about two), and beyond
// that w^(k - top/2) turned by exp(sign i pi/2). The factor k of the stage of
// half-length L (L <= top) is w^(k top/L). The small stages (L < FFTBLOCK)
// read theirs from a table, re[L + k] and im[L + k] (index 0 unused), real
// and imaginary parts apart so that a stage reads them as vectors; the large
// stages and the separation of real data make theirs a chunk at a time, so
// that no table of the transform's length is filled.
struct twtable {
    int64_t top = 0;
    int sign = 0;
    int finebits = 0;                     // the fine grid has 2^finebits angles
    std::vector<double> cr, ci, fr, fi;   // coarse w^(j 2^finebits), fine w^r
    std::vector<double> re, im;           // the small stages' factors
};

// The table of one call of dft, kept while its transforms run (a grid takes
// as many transforms as it has rows or columns) and released by dft.
static twtable dfttw;

// Points per block of the early stages: the stages whose butterflies stay
// within a block run block by block while the block is in cache; the later
// stages make their factors FFTCHUNK at a time.
constexpr int64_t FFTBLOCK = 4096;
constexpr int64_t FFTCHUNK = 256;

// wr[i] + i wi[i] = w^k of t for k = k0 + i step, i < count (each k in 0 .. top - 1).
static void topfactors(const twtable &t, int64_t k0, int64_t step, int64_t count, double *wr, double *wi) {
    const int64_t half = t.top / 2, mask = (int64_t(1) << t.finebits) - 1;
    const double sign = t.sign;
    const double *cr = t.cr.data(), *ci = t.ci.data(), *fr = t.fr.data(), *fi = t.fi.data();
    for (int64_t i = 0, k = k0; i < count; ++i, k += step) {
        // Beyond half, w^k is w^(k - half) turned by w^half = sign i.
        bool turn = half >= 1 && k >= half;
        int64_t e = turn ? k - half : k, j = e >> t.finebits, r = e & mask;
        double pr = cr[j] * fr[r] - ci[j] * fi[r], pi = cr[j] * fi[r] + ci[j] * fr[r];
        if (e == 0) {
            pr = 1;
            pi = 0;
        }
        wr[i] = turn ? (e == 0 ? 0.0 : -sign * pi) : pr;
        wi[i] = turn ? sign * pr : pi;
    }
}

// The factors k0 .. k0 + count - 1 of the stage of half-length L.
static void stagefactors(const twtable &t, int64_t L, int64_t k0, int64_t count, double *wr, double *wi) {
    topfactors(t, k0 * (t.top / L), t.top / L, count, wr, wi);
}

// Sets t up for the powers of exp(sign i pi/top).
static const twtable &twiddles(int64_t top, int sign) {
    twtable &t = dfttw;
    if (t.top == top && t.sign == sign) return t;
    t.top = top;
    t.sign = sign;
    int64_t fine = 1;
    t.finebits = 0;
    while (fine * fine < top) {
        fine *= 2;
        ++t.finebits;
    }
    t.cr.resize(size_t(top / fine + 1));
    t.ci.resize(t.cr.size());
    t.fr.resize(size_t(fine));
    t.fi.resize(size_t(fine));
    for (int64_t r = 0; r < fine; ++r) {
        double a = std::numbers::pi * (double(r) / double(top));
        t.fr[r] = cosTAVO(a);
        t.fi[r] = sign * sinTAVO(a);
    }
    for (size_t j = 0; j < t.cr.size(); ++j) {
        double a = std::numbers::pi * (double(int64_t(j) * fine) / double(top));
        t.cr[j] = cosTAVO(a);
        t.ci[j] = sign * sinTAVO(a);
    }
    int64_t small = std::min(top, FFTBLOCK / 2);
    t.re.assign(size_t(2 * small), 0.0);
    t.im.assign(size_t(2 * small), 0.0);
    for (int64_t L = 1; L <= small; L *= 2) stagefactors(t, L, 0, L, t.re.data() + L, t.im.data() + L);
    return t;
}

// The first two stages (L = 1 and 2) together, on blocks of four.
static void fftfirst(double *re, double *im, int64_t n, int sign) {
    for (int64_t b = 0; b < n; b += 4) {
        double *r = re + b, *i = im + b;
        double y0r = r[0] + r[1], y0i = i[0] + i[1], y1r = r[0] - r[1], y1i = i[0] - i[1];
        double y2r = r[2] + r[3], y2i = i[2] + i[3], y3r = r[2] - r[3], y3i = i[2] - i[3];
        // y3 times exp(sign i pi/2).
        double tr = -sign * y3i, ti = sign * y3r;
        r[0] = y0r + y2r;
        i[0] = y0i + y2i;
        r[2] = y0r - y2r;
        i[2] = y0i - y2i;
        r[1] = y1r + tr;
        i[1] = y1i + ti;
        r[3] = y1r - tr;
        i[3] = y1i - ti;
    }
}

// Four butterflies of one stage: points re[k], im[k] with their partners L
// further on, factors wr, wi.
static TAVO_INLINE void radix2four(double *ri, double *ii, double *rj, double *ij, const double *wr, const double *wi) {
    v4d cr = vload(wr), ci = vload(wi);
    v4d xr = vload(rj), xi = vload(ij);
    v4d tr = cr * xr - ci * xi, ti = cr * xi + ci * xr;
    v4d ar = vload(ri), ai = vload(ii);
    vstore(rj, ar - tr);
    vstore(ij, ai - ti);
    vstore(ri, ar + tr);
    vstore(ii, ai + ti);
}

// Four groups of the stages L and 2L in one: each group of four points a
// distance L apart (from re, im) goes through both stages in registers, with
// the factors w1 of stage L and w2 of stage 2L.
static TAVO_INLINE void radix4four(double *re, double *im, int64_t L, const double *w1r, const double *w1i,
                                   const double *w2r, const double *w2i, v4d sg) {
    double *r0 = re, *i0 = im, *r1 = r0 + L, *i1 = i0 + L, *r2 = r1 + L, *i2 = i1 + L, *r3 = r2 + L, *i3 = i2 + L;
    v4d ar = vload(w1r), ai = vload(w1i), cr = vload(w2r), ci = vload(w2i);
    v4d x0r = vload(r0), x0i = vload(i0), x1r = vload(r1), x1i = vload(i1);
    v4d x2r = vload(r2), x2i = vload(i2), x3r = vload(r3), x3i = vload(i3);
    v4d tr = ar * x1r - ai * x1i, ti = ar * x1i + ai * x1r;
    v4d y0r = x0r + tr, y0i = x0i + ti, y1r = x0r - tr, y1i = x0i - ti;
    tr = ar * x3r - ai * x3i;
    ti = ar * x3i + ai * x3r;
    v4d y2r = x2r + tr, y2i = x2i + ti, y3r = x2r - tr, y3i = x2i - ti;
    tr = cr * y2r - ci * y2i;
    ti = cr * y2i + ci * y2r;
    vstore(r0, y0r + tr);
    vstore(i0, y0i + ti);
    vstore(r2, y0r - tr);
    vstore(i2, y0i - ti);
    // The partner of y3 takes the factor of y2 times exp(sign i pi/2).
    tr = cr * y3r - ci * y3i;
    ti = cr * y3i + ci * y3r;
    v4d ur = -sg * ti, ui = sg * tr;
    vstore(r1, y1r + ur);
    vstore(i1, y1i + ui);
    vstore(r3, y1r - ur);
    vstore(i3, y1i - ui);
}

// The stage of half-length L (L >= 4) over len points, on count points
// (a multiple of 4, at most L) at the start of each group of 2L, with the
// factors wr, wi of those points.
TAVO_VECTOR_FORMS(static, fftpass2,
                  (double *re, double *im, int64_t len, int64_t L, int64_t count, const double *wr, const double *wi),
                  (re, im, len, L, count, wr, wi)) {
    for (int64_t b = 0; b < len; b += 2 * L)
        for (int64_t k = 0; k < count; k += 4)
            radix2four(re + b + k, im + b + k, re + b + L + k, im + b + L + k, wr + k, wi + k);
}

// As fftpass2 for the stages L and 2L in one, on count points at the start of
// each group of 4L, with the factors w1 of stage L and w2 of stage 2L.
TAVO_VECTOR_FORMS(static, fftpass4,
                  (double *re, double *im, int64_t len, int64_t L, int64_t count, const double *w1r, const double *w1i,
                   const double *w2r, const double *w2i, double sign),
                  (re, im, len, L, count, w1r, w1i, w2r, w2i, sign)) {
    const v4d sg = vsplat(sign);
    for (int64_t b = 0; b < len; b += 4 * L)
        for (int64_t k = 0; k < count; k += 4)
            radix4four(re + b + k, im + b + k, L, w1r + k, w1i + k, w2r + k, w2i + k, sg);
}

// The small stages L0, 2 L0, ..., L1 (L0 >= 4) over len points, two at a time.
static void fftstages(double *re, double *im, int64_t len, int64_t L0, int64_t L1, const twtable &tw) {
    const double *wr = tw.re.data(), *wi = tw.im.data();
    int64_t L = L0;
    for (; 2 * L <= L1; L *= 4) fftpass4(re, im, len, L, L, wr + L, wi + L, wr + 2 * L, wi + 2 * L, double(tw.sign));
    if (L <= L1) fftpass2(re, im, len, L, L, wr + L, wi + L);
}

// The large stages L0, 2 L0, ..., L1 (L0 >= FFTBLOCK) over len points, two at
// a time, each a chunk of factors at a time.
static void fftlarge(double *re, double *im, int64_t len, int64_t L0, int64_t L1, const twtable &tw) {
    alignas(32) double w1r[FFTCHUNK], w1i[FFTCHUNK], w2r[FFTCHUNK], w2i[FFTCHUNK];
    int64_t L = L0;
    for (; 2 * L <= L1; L *= 4) {
        tavopollflags();  // each pair of stages costs O(len): Ctrl-C and terminate are heeded
        for (int64_t k0 = 0; k0 < L; k0 += FFTCHUNK) {
            stagefactors(tw, L, k0, FFTCHUNK, w1r, w1i);
            stagefactors(tw, 2 * L, k0, FFTCHUNK, w2r, w2i);
            fftpass4(re + k0, im + k0, len, L, FFTCHUNK, w1r, w1i, w2r, w2i, double(tw.sign));
        }
    }
    if (L <= L1)
        for (int64_t k0 = 0; k0 < L; k0 += FFTCHUNK) {
            stagefactors(tw, L, k0, FFTCHUNK, w1r, w1i);
            fftpass2(re + k0, im + k0, len, L, FFTCHUNK, w1r, w1i);
        }
}

// The transform of the n points (a power of two) in re, im, loaded in
// bit-reversed order, with the factors of tw (whose top stage is at least
// n/2), decimation in time.
static void fftcore(double *re, double *im, int64_t n, const twtable &tw) {
    if (n < 2) return;
    if (n == 2) {
        double r0 = re[0], i0 = im[0];
        re[0] = r0 + re[1];
        im[0] = i0 + im[1];
        re[1] = r0 - re[1];
        im[1] = i0 - im[1];
        return;
    }
    fftfirst(re, im, n, tw.sign);
    int64_t blk = std::min(n, FFTBLOCK);
    if (blk >= 8)
        for (int64_t b = 0; b < n; b += blk) {
            tavopollflags();
            fftstages(re + b, im + b, blk, 4, blk / 2, tw);
        }
    if (n > blk) fftlarge(re, im, n, blk, n / 2, tw);
}

// Bits of the reversal tiles: the reversal visits the indices by tiles of
// 2^REVBITS by 2^REVBITS, so that both sides stay within a few cache lines.
constexpr int REVBITS = 4;

// The p-bit reversal of i.
static int64_t bitreverse(int64_t i, int p) {
    int64_t r = 0;
    for (int b = 0; b < p; ++b, i >>= 1) r = (r << 1) | (i & 1);
    return r;
}

// Calls put(i, rev(i)) for each i < 2^p, rev the p-bit reversal.
template <class F>
static void bitrevorder(int p, F put) {
    if (p < 2 * REVBITS) {
        for (int64_t i = 0; i < (int64_t(1) << p); ++i) put(i, bitreverse(i, p));
        return;
    }
    constexpr int64_t T = int64_t(1) << REVBITS;
    int64_t rev[T];
    for (int64_t i = 0; i < T; ++i) rev[i] = bitreverse(i, REVBITS);
    int hs = p - REVBITS;
    // i = hi 2^hs + mid 2^REVBITS + lo; its reversal has rev(lo) on top.
    for (int64_t mid = 0; mid < (int64_t(1) << (p - 2 * REVBITS)); ++mid) {
        int64_t rm = bitreverse(mid, p - 2 * REVBITS) << REVBITS, m = mid << REVBITS;
        for (int64_t hi = 0; hi < T; ++hi)
            for (int64_t lo = 0; lo < T; ++lo) put((hi << hs) | m | lo, (rev[lo] << hs) | rm | rev[hi]);
    }
}

// One transform of length n of the series described by dfts, from the
// source X into columns 2 and 3 of H (column 1 already holds frequencies),
// as many coefficients as H has rows (at most n).
// Real data of n >= 4 samples are transformed as n/2 complex points, the even
// samples the real and the odd ones the imaginary parts, and the two halves
// are separated afterwards.
static void FFT(const harray *X, harray *H, int16_t type) {
    int64_t n = dfts.n, nd2 = dfts.nd2, m = dfts.m, q = dfts.q, r = dfts.r;
    int64_t cl1 = dfts.cl1, cl0 = dfts.cl0;
    bool cplx = cl0 > cl1, packed = !cplx && n >= 4;
    int64_t len = packed ? nd2 : n;
    size_t size = size_t(packed ? nd2 + 1 : n);
    scratch<double> rebuf = newscratch<double>(size), imbuf = newscratch<double>(size);
    double *re = rebuf.get(), *im = imbuf.get();
    int p = 0;
    while ((int64_t(1) << p) < len) ++p;
    if (m == n) {
        // Sample k (0-based) is xr[k s], and xi[k s] for complex data.
        int64_t s = q * X->cols;
        const double *xr = hslots(X) + (q + r - 1) * X->cols + cl1, *xi = xr + (cl0 - cl1);
        if (packed)
            bitrevorder(p, [&](int64_t j, int64_t k) {
                re[j] = xr[2 * k * s];
                im[j] = xr[(2 * k + 1) * s];
            });
        else if (cplx)
            bitrevorder(p, [&](int64_t j, int64_t k) {
                re[j] = xr[k * s];
                im[j] = xi[k * s];
            });
        else
            bitrevorder(p, [&](int64_t j, int64_t k) {
                re[j] = xr[k * s];
                im[j] = 0;
            });
    } else {
        // Sample k (1-based) of the series, resampled onto n points.
        auto sample = [&](int64_t k, double &xr, double &xi) {
            xi = 0;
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
        };
        bitrevorder(p, [&](int64_t j, int64_t k) {
            double xi;
            if (packed) {
                sample(2 * k + 1, re[j], xi);
                sample(2 * k + 2, im[j], xi);
            } else {
                sample(k + 1, re[j], im[j]);
            }
        });
    }
    // Data near the largest double: the sums of the transform, of its
    // separation and of the phase factor reach up to 8 len times the
    // largest value, so data beyond 2^(1020 - p) are transformed scaled down
    // by a power of 2 (dftscale, core/pow2scale.h) and each coefficient
    // scaled back, one beyond the doubles
    // infinite with its sign. Unscaled, DFT(LIST(1E308, 1E308, 0, 0)) formed
    // inf and then inf * 0 in the separation and gave 0 amplitudes after a
    // Zero Divide by Zero (tests/e2e/matrix/overflow_linalg.do).
    const int shift = pow2shift(std::max(rangeexp(re, len, 1), rangeexp(im, len, 1)), dftscale(p));
    scaleexp(re, len, 1, shift);
    scaleexp(im, len, 1, shift);
    const twtable &tw = twiddles(std::max<int64_t>(nd2, 1), dfts.ftype);
    fftcore(re, im, len, tw);
    if (packed) {
        // Z = E + i O, E and O the transforms of the even and odd samples;
        // X(k) = E(k) + w^k O(k) for k <= h, w = exp(sign i pi/h);
        // X(n - k) is the conjugate of X(k). Points k and h - k are taken
        // together, E(h - k) and O(h - k) being the conjugates of E(k) and O(k).
        int64_t h = nd2;
        double z0r = re[0], z0i = im[0];
        re[0] = z0r + z0i;
        im[0] = 0;
        re[h] = z0r - z0i;
        im[h] = 0;
        double wk[2][FFTCHUNK], wc[2][FFTCHUNK];
        for (int64_t k = 1; k <= h / 2; ++k) {
            int64_t c = h - k, i = (k - 1) % FFTCHUNK;
            if (i == 0) {
                int64_t count = std::min(FFTCHUNK, h / 2 + 1 - k);
                topfactors(tw, k, 1, count, wk[0], wk[1]);
                topfactors(tw, c, -1, count, wc[0], wc[1]);
            }
            double wkr = wk[0][i], wki = wk[1][i], wcr = wc[0][i], wci = wc[1][i];
            double ar = re[k], ai = im[k], br = re[c], bi = im[c];
            double er = 0.5 * (ar + br), ei = 0.5 * (ai - bi), odr = 0.5 * (ai + bi), odi = -0.5 * (ar - br);
            double tr = wkr * odr - wki * odi, ti = wkr * odi + wki * odr;
            double xkr = er + tr, xki = ei + ti;
            double tr2 = wcr * odr + wci * odi, ti2 = wci * odr - wcr * odi;
            double xcr = er + tr2, xci = ti2 - ei;
            re[k] = xkr;
            im[k] = xki;
            re[c] = xcr;
            im[c] = xci;
        }
    }
    double a = dfts.pshift / dfts.period;
    double ph = hel(H, 1, 1) * dfts.pshift;
    double vr = cosTAVO(ph), vi = sinTAVO(ph);
    if (type == 1 || type == 2) {
        vr = vr / double(n);
        vi = vi / double(n);
    }
    double ca = cosTAVO(a), sa = sinTAVO(a);
    // Type 2 puts the upper half of the coefficients first.
    int64_t rows = std::min<int64_t>(n, H->rows), from = type == 2 ? nd2 : 0;
    auto put = [&](int64_t j, double fr, double fi) {
        int64_t k = (j + from) & (n - 1);
        double cr = re[k <= nd2 || !packed ? k : n - k], ci = k <= nd2 || !packed ? im[k] : -im[n - k];
        double *row = hrow(H, j + 1);
        row[2] = cr * fr - ci * fi;
        row[3] = cr * fi + ci * fr;
        if (shift) {
            row[2] = pow2back(row[2], shift);
            row[3] = pow2back(row[3], shift);
        }
    };
    // The factor of row j + 1 is that of row j times exp(i a).
    auto next = [&](double &fr, double &fi) {
        double nr = fr * ca - fi * sa;
        fi = fr * sa + fi * ca;
        fr = nr;
    };
    put(0, vr, vi);
    next(vr, vi);
    double ur = vr, ui = vi;
    next(ur, ui);
    if (std::bit_cast<uint64_t>(ur) == std::bit_cast<uint64_t>(vr) &&
        std::bit_cast<uint64_t>(ui) == std::bit_cast<uint64_t>(vi)) {
        // Without a time origin (a = 0) the recurrence stands still from the
        // second row on: its rows need not wait for each other.
        for (int64_t j = 1; j < rows; ++j) put(j, vr, vi);
        return;
    }
    for (int64_t j = 1; j < rows; ++j) {
        put(j, vr, vi);
        next(vr, vi);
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
    hel(F, i, 3) = 2 * std::hypot(re, im);  // no square: amplitudes near 1E200 or 1E-170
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
    // Type 1 keeps the non-negative frequencies only. Every element is
    // written (frequencies by setfreq, coefficients by FFT) before it is read.
    harrayptr H = harrayptr(allocharrayraw(type == 1 ? nd2 + 1 : n, 3));
    setfreq(H.get(), type == 2 ? nd2 + 1 : 1);
    dfts.r = 0;
    dfts.q = 1;
    FFT(X, H.get(), type);
    if (type != 1) return H.release();
    harray *h = H.get();
    realcoef(hel(h, 1, 2), &hel(h, 1, 2), &hel(h, 1, 3));
    if (nd2 >= 1) {
        realcoef(hel(h, nd2 + 1, 2), &hel(h, nd2 + 1, 2), &hel(h, nd2 + 1, 3));
        // The square roots a block at a time through the vector kernel; a
        // coefficient whose squares could overflow or underflow (parts
        // beyond 1E150 or below 1E-150, data near 1E200 or 1E-170) takes
        // hypot instead, where the amplitude was MAXPOS or 0.
        constexpr int64_t CHUNK = 512;
        constexpr double SQSAFEHI = 1e150, SQSAFELO = 1e-150;
        double sq[CHUNK], rt[CHUNK];
        bool far[CHUNK];
        for (int64_t k0 = 2; k0 <= nd2; k0 += CHUNK) {
            int64_t cnt = std::min(CHUNK, nd2 + 1 - k0);
            for (int64_t k = 0; k < cnt; ++k) {
                const double *row = hrow(h, k0 + k);
                const double big = std::fmax(std::fabs(row[2]), std::fabs(row[3]));
                far[k] = big > SQSAFEHI || (big < SQSAFELO && big > 0);
                sq[k] = far[k] ? 0 : row[2] * row[2] + row[3] * row[3];
            }
            sqrtblock(sq, cnt, rt);
            for (int64_t k = 0; k < cnt; ++k) {
                double *row = hrow(h, k0 + k);
                if (far[k]) rt[k] = std::hypot(row[2], row[3]);
                row[3] = atan2TAVO(row[3], row[2]);
                row[2] = 2 * rt[k];
            }
        }
    }
    return H.release();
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
        tavopollflags();  // each line of the grid costs O(n log n)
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
        tavopollflags();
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
                hel(P, i, 5) = 2 * std::hypot(re, im);
                hel(P, i, 6) = atan2TAVO(im, re);
            }
        }
    return P;
}

harray *dft(const harray *X, int16_t type) {
    // The twiddle table lives for this call only.
    struct release {
        ~release() { dfttw = twtable(); }
    } releasetw;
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
