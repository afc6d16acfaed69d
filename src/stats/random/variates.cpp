// Random variates from the one uniform stream.
//
// Methods: normal by Box-Muller (G. E. P. Box, M. E. Muller, Ann. Math. Stat.
// 29 (1958) 610), the angle 2 pi u formed in double-double precision before
// the cosine, the logarithm and the cosine those of the vector kernels
// (core/vecmath.h, within 1 ulp: 1.6% of the normal numbers differ from
// those of the C library's log and cos, by at most 2.1 units of 2^-52 of
// the value in 10^6 draws; tests/stats/random/variates_test.cpp,
// NormalNumbersNearTheCLibrary); Poisson by multiplying uniforms up to mean 15 (Knuth, TAOCP 2,
// 3.4.1), above by the rounded normal of the same mean and variance (an
// approximation); gamma of whole shape 1 to 5 as a sum of exponentials, of
// shape 6 and above by rejection from a Cauchy envelope (Ahrens and Dieter's
// GC; Numerical Recipes, gamdev), of any other shape by Marsaglia and Tsang
// (ACM TOMS 26 (2000) 363), with u^(1/a) for shapes below 1; beta as
// X/(X + Y) of two gammas; chi-square, F and t from gammas and normals;
// geometric by inversion; binomial by counting trials (p > 0.1) or by
// geometric waiting times; the rest by inversion of their quantile functions
// (stats/distrib). Every draw is checked against its distribution function
// (Kolmogorov-Smirnov, 10^5 draws) and its exact stream against an
// independent emulation in tests/stats/random.
// Blocks: the element loops of ON and POINTS draw a block of points at a
// time (normranblock, gamranblock, binranblock): the uniforms of a stage of
// draws from the stream at once (specfun/uniran.h, unidraws), the
// logarithms and cosines over arrays; Marsaglia and Tsang's trials drawn
// ahead in batches, the stream taken back to where the draws' trials ended;
// the binomial's trials counted over arrays. The same draws as point by
// point, bit for bit, and the stream where those leave it
// (BlocksDrawAsOneByOne). A block that the loop takes again one point at a
// time (a refused point, a value not finite) leaves the stream where it
// began (TroubledBlocksLeaveTheStream).
// Bounds: each rejection loop takes at most RANTRIES tries, and past them the
// draw is refused with the built-in's label (or its error); from shape 1e15
// on the gamma draw is Marsaglia and Tsang's (the Cauchy envelope's
// acceptance test loses its digits there, and from 9e307 on 2a - 1
// overflows: BETARAN(1, 1E308, 0.5) never ended). Binomial and negative
// binomial draws of more than BYCOUNTINGMAX trials or successes invert the
// quantile (BINRAN(1, 0.95, 4294967296) counted 4e9 trials); the loops that
// count poll the signal flags (tests/stats/random/variates_test.cpp,
// HugeParametersEnd).
#include "stats/random/variates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fptrap.h"
#include "core/output.h"
#include "core/vecmath.h"
#include "specfun/uniran.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/normal.h"

namespace tavo {

namespace {

// The uniform numbers of one draw: the first takes the draw's seed.
struct drawstream {
    double seed;
    double next() {
        double u = uni(seed);
        seed = 0;
        return u;
    }
};

// c * u for c = hi + lo, a constant in double-double, rounded once: the
// error of hi * u exactly by Dekker's product (each factor split into
// halves of 26 bits by Veltkamp's factor 2^27 + 1), the same bits as a fused
// multiply-add gives, in plain operations that also run in vector lanes.
inline double timesconstant(double hi, double lo, double u) {
    constexpr double SPLIT = 134217729.0;
    const double p = hi * u;
    const double th = SPLIT * hi, hh = th - (th - hi), hl = hi - hh;
    const double tu = SPLIT * u, uh = tu - (tu - u), ul = u - uh;
    const double err = ((hh * uh - p) + hh * ul + hl * uh) + hl * ul;
    return p + (err + lo * u);
}
constexpr double TWOPIHI = 6.283185307179586, TWOPILO = 2.4492935982947064e-16;
constexpr double PIHI = 3.141592653589793, PILO = 1.2246467991473532e-16;

// The logarithm and the cosine of the vector kernels, for one value: a draw
// gets the same bits alone as in a block (core/vecmath.h).
double lnkernel(double x) {
    double r;
    vlog(&x, 1, &r);
    return r;
}
double coskernel(double x) {
    double r;
    vcos(&x, 1, &r);
    return r;
}

// sqrt(-2 v ln u1) cos(2 pi u2): a normal number of variance v from two
// uniforms, by the kernels' logarithm and cosine.
double boxmuller(double u1, double u2, double v) {
    return std::sqrt(-2 * v * lnkernel(u1)) * coskernel(timesconstant(TWOPIHI, TWOPILO, u2));
}

// A standard normal number from the next two uniforms.
double boxmuller(drawstream &s) {
    double u1 = s.next(), u2 = s.next();
    return boxmuller(u1, u2, 1);
}

// Shapes that keep the sum of exponentials: whole numbers 1 .. 5.
constexpr double EXPSUMMAX = 5;
// From this shape on, rejection from a Cauchy envelope; from CAUCHYTO on
// Marsaglia and Tsang's again. The tries of a rejection loop at most (the
// acceptance rates are above 0.5: 40 tries fail with probability 1e-12).
constexpr double CAUCHYFROM = 6;
constexpr double CAUCHYTO = 1e15;
constexpr int RANTRIES = 1000000;

// A unit-scale gamma number of shape a > 0.
double unitgamma(drawstream &s, double a) {
    if (a <= EXPSUMMAX && a == std::floor(a)) {
        double t = s.next();
        for (int k = 2; k <= int(a); ++k) t *= s.next();
        return -std::log(t);
    }
    if (a >= CAUCHYFROM && a < CAUCHYTO) {
        const double am = a - 1, sq = std::sqrt(2 * a - 1);
        for (int tries = 0; tries < RANTRIES; ++tries) {
            double x, y;
            do {
                y = std::tan(timesconstant(PIHI, PILO, s.next()));
                x = sq * y + am;
            } while (x <= 0);
            double w = s.next();
            if (w <= (1 + y * y) * std::exp(am * std::log(x / am) - sq * y)) return x;
        }
        return UNREACHED;
    }
    // Marsaglia-Tsang for a >= 1; below 1 a gamma of shape a + 1 times u^(1/a)
    const double b = a < 1 ? a + 1 : a;
    const double d = b - 1.0 / 3, c = d < CAUCHYTO ? 1 / std::sqrt(9 * d) : 1 / (3 * std::sqrt(d));
    double g = UNREACHED;
    for (int tries = 0; tries < RANTRIES; ++tries) {
        double x, v;
        do {
            x = boxmuller(s);
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        double u = s.next(), x2 = x * x;
        if (u < 1 - 0.0331 * x2 * x2 || std::log(u) < 0.5 * x2 + d * (1 - v + std::log(v))) {
            g = d * v;
            break;
        }
    }
    return a < 1 ? g * std::pow(s.next(), 1 / a) : g;
}

// Failures before the first success, q in (0, 1).
double geometric(drawstream &s, double q) {
    double t = std::log(1 - s.next()) / std::log(1 - q);
    return std::ceil(t) - 1;
}

}  // namespace

double iran(double seed, double lo, double hi) {
    if (!(hi >= lo)) return refuse("IRAN");
    double c = std::ceil(lo), f = std::floor(hi);
    if (c == f) return c;
    return std::floor(uni(seed) * (f - c + 0.9999999999) + c);
}

double normran(double seed, double m, double v) {
    if (!(v > 0)) return refuse("NORMRAN");
    drawstream s{seed};
    double u1 = s.next(), u2 = s.next();
    return boxmuller(u1, u2, v) + m;
}

namespace {

// Draws of a block at a time, in stages of this many.
constexpr int64_t STAGE = 256;
constexpr double MAXFINITE = std::numeric_limits<double>::max();

// The end of a block of draws: finite values and no report held back are
// the element loop's to keep; otherwise the loop takes the block again one
// draw at a time (lang/scalardispatch.cpp), and the stream goes back to
// where the block began, so that it draws the same numbers.
blockdone blockend(unistate start, const double *out, int64_t n) {
    if (!mathtrialhit && vinside(out, n, -MAXFINITE, MAXFINITE)) return blockdone::finite;
    unirestore(start);
    return blockdone::values;
}

// A block that draws nothing: its points hold an argument that the worker
// refuses, which the element loop reports one draw at a time.
blockdone refused(double *out, int64_t n) {
    for (int64_t k = 0; k < n; ++k) out[k] = NAN;
    return blockdone::values;
}

// Argument j (1 to 7) of point k of a block of c coordinates, or its default.
inline double argof(const double *pts, int64_t k, int16_t c, int j, const argdefaults &d) {
    return j <= c ? pts[k * c + j - 1] : d.of(j);
}

// Whether argument j (2 to 7) of every point of a block equals v.
bool sameargs(const double *pts, int64_t n, int16_t c, int j, const argdefaults &d, double v) {
    if (j > c) return d.of(j) == v;
    bool same = true;
    for (int64_t k = 0; k < n; ++k) same &= pts[k * c + j - 1] == v;
    return same;
}

}  // namespace

namespace {

// k() compiled for AVX-512F, for AVX2 and for the baseline set, run in the
// widest form the processor has: k is a lambda marked always_inline, whose
// loops become vector loops (omp simd) of that set. Without fused
// multiply-adds in any form (the library is compiled with
// -ffp-contract=off), every form gives the same values.
template <class K>
__attribute__((target("avx512f"))) void inform8(const K &k) {
    k();
}
template <class K>
__attribute__((target("avx2"))) void inform4(const K &k) {
    k();
}
template <class K>
void inform2(const K &k) {
    k();
}
template <class K>
void inwidest(const K &k) {
    if (cpu().avx512f) inform8(k);
    else if (cpu().avx2) inform4(k);
    else inform2(k);
}

// sqrt(-2 v ln u1) cos(2 pi u2) + m for the n pairs (u1[k], u2[k]) into out,
// w scratch of n: normran's arithmetic, the logarithms and cosines by the
// kernels over arrays.
void normals(const double *u1, const double *u2, int64_t n, double v, double m, double *w, double *out) {
    inwidest([&]() __attribute__((always_inline)) {
#pragma omp simd
        for (int64_t k = 0; k < n; ++k) out[k] = timesconstant(TWOPIHI, TWOPILO, u2[k]);
        vcos(out, n, out);
        vlog(u1, n, w);
#pragma omp simd
        for (int64_t k = 0; k < n; ++k) w[k] = -2 * v * w[k];
        vsqrt(w, n, w);
#pragma omp simd
        for (int64_t k = 0; k < n; ++k) out[k] = w[k] * out[k] + m;
    });
}

}  // namespace

blockdone normranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    if (c < 1 || c > 3) return blockdone::none;
    for (int64_t k = 0; k < (c == 3 ? n : 1); ++k)
        if (!(argof(pts, k, c, 3, d) > 0)) return refused(out, n);
    const unistate start = unisave();
    double u[2 * STAGE], w[STAGE];
    for (int64_t k0 = 0; k0 < n; k0 += STAGE) {
        const int64_t nk = std::min(STAGE, n - k0);
        unidraws(pts + k0 * c, c, nk, 2, u);
        if (c == 1) {
            normals(u, u + nk, nk, d.of(3), d.of(2), w, out + k0);
            continue;
        }
        // a mean and variance for each point
        double a[STAGE];
        for (int64_t k = 0; k < nk; ++k) a[k] = timesconstant(TWOPIHI, TWOPILO, u[nk + k]);
        vcos(a, nk, a);
        vlog(u, nk, w);
        for (int64_t k = 0; k < nk; ++k)
            out[k0 + k] = std::sqrt(-2 * argof(pts, k0 + k, c, 3, d) * w[k]) * a[k] + argof(pts, k0 + k, c, 2, d);
    }
    return blockend(start, out, n);
}

double hnormr(double seed, double m, double v) {
    if (!(v > 0)) return refuse("HNORMRAN");
    return m + std::fabs(normran(seed, 0, v));
}

double lnormr(double seed, double m, double v, double x0) {
    if (!(v > 0)) return refuse("LNORMRAN");
    return lnormi(uni(seed), m, v, x0);
}

// Above this mean, the normal approximation.
constexpr double POISNORMAL = 15;

double poisran(double seed, double l) {
    if (!(l >= 0)) return refuse("POISRAN");
    if (l > POISNORMAL) {
        double k = std::trunc(normran(seed, l, l) + 0.5);
        return k < 0 ? 0.0 : k;
    }
    const double e = std::exp(-l);
    drawstream s{seed};
    double t = s.next(), k = 0;
    while (t >= e) {
        t *= s.next();
        ++k;
    }
    return k;
}

double expran(double seed, double b, double x0) {
    if (!(b >= 0)) return refuse("EXPRAN");
    if (x0 == 0) return b * -std::log(uni(seed));  // b = 0 gives +0
    if (seed != 0) uni(seed);
    return expi(uni(0), b, x0);
}

double gamran(double seed, double a, double b, double c) {
    if (!(a > 0 && a < INFINITY) || !(b > 0)) return refuse("GAMRAN");
    if (b == 1 && c == 0) {
        drawstream s{seed};
        return settle(unitgamma(s, a), "GAMRAN");
    }
    return gammai(uni(seed), a, b, c);
}

namespace {

// Marsaglia and Tsang's trials over a block, for one shape a >= 1 (not a
// whole number up to 5, below CAUCHYFROM): each trial takes three numbers,
// a normal x from the first two and u, unless 1 + c x <= 0, where the trial
// starts again after two; and a draw takes trials until one is accepted,
// keeping nothing of those before. So the trials of a batch are drawn ahead
// from the stream as it stands, three numbers each, their normals over
// arrays (normals), and the draws take them in turn; where a trial
// starts again after two numbers, or a draw's seed restarts the stream, the
// batch ends, the stream goes to where the draws took it (uniskip) and a
// new batch starts there. Trials of a batch.
constexpr int64_t TRIALBATCH = 256;

void marsagliatsang(const double *pts, int64_t n, int16_t c, double a, double *out) {
    const double d = a - 1.0 / 3, cc = 1 / std::sqrt(9 * d);
    double u[3 * TRIALBATCH], x[TRIALBATCH], w[TRIALBATCH], v1[TRIALBATCH], v[TRIALBATCH], bound[TRIALBATCH];
    const double noseed = 0;
    // whether a draw after the first restarts the stream
    bool restarting = false;
    for (int64_t k = 1; k < n; ++k) restarting |= pts[k * c] > 0 || pts[k * c] < 0;
    int64_t k = 0, rejected = 0;
    bool seeded = false;  // draw k's seed given to the stream
    while (k < n) {
        if (!seeded) uniseed(pts[k * c]);
        seeded = true;
        const unistate batch = unisave();
        // as many trials as the draws left take, with a few to spare (most
        // draws take one)
        const int64_t nt = std::min(TRIALBATCH, (n - k) + (n - k) / 16 + 4);
        unidraws(&noseed, 0, nt, 3, u);
        normals(u, u + nt, nt, 1, 0, w, x);
        // 1 + c x, its cube and the squeeze's bound of each trial, over the
        // batch
        inwidest([&]() __attribute__((always_inline)) {
#pragma omp simd
            for (int64_t t = 0; t < nt; ++t) {
                const double x2 = x[t] * x[t];
                v1[t] = 1 + cc * x[t];
                v[t] = v1[t] * v1[t] * v1[t];
                bound[t] = 1 - 0.0331 * x2 * x2;
            }
        });
        const double *uu = u + 2 * nt;
        int64_t used = 3 * nt;
        for (int64_t t = 0; t < nt; ++t) {
            if (v1[t] <= 0) {
                used = 3 * t + 2;
                break;
            }
            const double x2 = x[t] * x[t];
            if (uu[t] < bound[t] || std::log(uu[t]) < 0.5 * x2 + d * (1 - v[t] + std::log(v[t]))) {
                out[k] = d * v[t];
            } else if (++rejected < RANTRIES) {
                continue;
            } else {
                // past RANTRIES the value is the element loop's, which takes
                // the block again one draw at a time
                out[k] = UNREACHED;
            }
            rejected = 0;
            if (++k == n || (restarting && (pts[k * c] > 0 || pts[k * c] < 0))) {
                seeded = false;
                used = 3 * (t + 1);
                break;
            }
        }
        if (used < 3 * nt) {
            unirestore(batch);
            uniskip(used);
        }
    }
}

}  // namespace

blockdone gamranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    if (c < 1 || c > 4) return blockdone::none;
    if (n == 0) return blockdone::finite;
    const unistate start = unisave();
    // one shape of Marsaglia and Tsang's of at least 1, unit scale, origin 0
    const double a = argof(pts, 0, c, 2, d);
    if (a >= 1 && a < CAUCHYFROM && !(a <= EXPSUMMAX && a == std::floor(a)) && sameargs(pts, n, c, 2, d, a) &&
        sameargs(pts, n, c, 3, d, 1) && sameargs(pts, n, c, 4, d, 0)) {
        marsagliatsang(pts, n, c, a, out);
    } else {
        for (int64_t k = 0; k < n; ++k)
            out[k] = gamran(pts[k * c], argof(pts, k, c, 2, d), argof(pts, k, c, 3, d), argof(pts, k, c, 4, d));
    }
    return blockend(start, out, n);
}

double betaran(double seed, double a, double b, double l, double lo, double hi) {
    if (!(a > 0 && a < INFINITY) || !(b > 0 && b < INFINITY) || !(hi >= lo)) error("BETARAN(X,A,B,C,D,E): A and B must be positive");
    if (l == 0 && lo == 0 && hi == 1) {
        drawstream s{seed};
        double x = unitgamma(s, a), y = unitgamma(s, b);
        if (x != x || y != y) error("BETARAN(X,A,B,C,D,E): no draw in %d tries", RANTRIES);
        // both gammas below the smallest double (shapes near 0): the beta
        // law's mass lies at 1 with probability a/(a + b)
        if (x + y == 0) return s.next() * (a + b) < a ? 1.0 : 0.0;
        return x / (x + y);
    }
    return betai(uni(seed), a, b, l, lo, hi);
}

double chisqran(double seed, double n, double l) {
    if (!(n > 0 && n < INFINITY)) error("CHISQRAN(X,D,Z): degrees of freedom (D) must be positive");
    if (l == 0) {
        drawstream s{seed};
        const double g = unitgamma(s, n / 2);
        if (g != g) error("CHISQRAN(X,D,Z): no draw in %d tries", RANTRIES);
        return 2 * g;
    }
    return chisqi(uni(seed), n, l);
}

double qfran(double seed, double n1, double n2, double l) {
    if (!(n1 > 0 && n1 < INFINITY) || !(n2 > 0 && n2 < INFINITY)) error("FRAN(X,N1,N2,Z): N1, N2 must be positive");
    double x = chisqran(seed, n1, l);
    return x * n2 / (chisqran(0, n2, 0) * n1);
}

double stutran(double seed, double n, double d) {
    if (!(n > 0 && n < INFINITY)) error("STUTRAN(X,D): degrees of freedom (D) must be positive");
    double z = normran(seed, 0, 1);
    return (z + d) / std::sqrt(chisqran(0, n, 0) / n);
}

double geomran(double seed, double q) {
    if (!(q >= 0 && q <= 1)) return refuse("GEOMRAN");
    if (q == 0 || q == 1) return 0.0;
    drawstream s{seed};
    return geometric(s, q);
}

// Above this probability, trials are counted one by one.
constexpr double BYTRIALS = 0.1;
// Above this number of trials (binomial) or successes (negative binomial) a
// draw inverts the quantile at one uniform number: counting them would take
// some seconds from 1e8 on.
constexpr double BYCOUNTINGMAX = 1e7;
// The uniform numbers drawn between two polls of the signal flags.
constexpr int64_t POLLDRAWS = 4096;

double binran(double seed, double p, double n) {
    if (!(p >= 0 && p <= 1) || !(n >= 1 && n == std::floor(n))) return refuse("BINRAN");
    if (p == 0) return 0.0;
    if (p == 1) return n;
    if (n > BYCOUNTINGMAX) return settle(binomi(uni(seed), n, p), "BINRAN");
    drawstream s{seed};
    double k = 0;
    if (p > BYTRIALS) {
        for (double i = 1; i <= n; ++i) {
            if (int64_t(i) % POLLDRAWS == 0) looppoll();
            if (s.next() <= p) ++k;
        }
        return k;
    }
    for (double pos = geometric(s, p) + 1; pos <= n; pos += geometric(s, p) + 1) {
        if (++k == n) break;
        if (int64_t(k) % POLLDRAWS == 0) looppoll();
    }
    return k;
}

// Trials of a stage of BINRAN's block at most (their uniforms sit on the
// stack).
constexpr int64_t TRIALSTAGE = 4096;

blockdone binranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    if (c < 1 || c > 3) return blockdone::none;
    if (n == 0) return blockdone::finite;
    const unistate start = unisave();
    // one probability above BYTRIALS and one count of trials: the trials'
    // uniforms a stage of draws at a time, counted over arrays
    const double p = argof(pts, 0, c, 2, d), m = argof(pts, 0, c, 3, d);
    if (!(p > BYTRIALS && p < 1 && m >= 1 && m <= TRIALSTAGE && m == std::floor(m) && sameargs(pts, n, c, 2, d, p) &&
          sameargs(pts, n, c, 3, d, m))) {
        for (int64_t k = 0; k < n; ++k) out[k] = binran(pts[k * c], argof(pts, k, c, 2, d), argof(pts, k, c, 3, d));
        return blockend(start, out, n);
    }
    const int trials = int(m);
    const int64_t stage = std::max<int64_t>(1, std::min(STAGE, TRIALSTAGE / trials));
    double u[TRIALSTAGE];
    for (int64_t k0 = 0; k0 < n; k0 += stage) {
        const int64_t nk = std::min(stage, n - k0);
        unidraws(pts + k0 * c, c, nk, trials, u);
        double *o = out + k0;
        for (int64_t k = 0; k < nk; ++k) o[k] = 0;
        for (int j = 0; j < trials; ++j) {
            const double *uj = u + j * nk;
#pragma omp simd
            for (int64_t k = 0; k < nk; ++k) o[k] += uj[k] <= p ? 1.0 : 0.0;
        }
    }
    return blockend(start, out, n);
}

double nbinran(double seed, double n, double q) {
    if (!(q >= 0 && q <= 1) || !(std::floor(n) >= 0)) return refuse("NBINRAN");
    n = std::floor(n);
    if (n == 0) return 0.0;
    if (n > BYCOUNTINGMAX && q > 0 && q < 1) return settle(nbini(uni(seed), n, q), "NBINRAN");
    drawstream s{seed};
    if (q > BYTRIALS) {
        double trials = 0;
        for (double k = 0; k < n; ++trials) {
            if (int64_t(trials) % POLLDRAWS == 0) looppoll();
            if (q == 1 || s.next() <= q) ++k;
        }
        return trials;
    }
    double t = n;
    if (q > 0)
        for (double k = 0; k < n; ++k) {
            if (int64_t(k) % POLLDRAWS == 0) looppoll();
            t += geometric(s, q);
        }
    return t;
}

double cauchyran(double seed, double a, double b) {
    if (!(b >= 0)) return refuse("CAUCHYRAN");
    if (a == 0 && b == 1) {
        double x = timesconstant(PIHI, PILO, uni(seed));
        return -std::cos(x) / std::sin(x);
    }
    return cauchyi(uni(seed), a, b);
}

double logisran(double seed, double a, double b) {
    if (!(b > 0)) return refuse("LOGISRAN");
    return logisi(uni(seed), a, b);
}

double weibran(double seed, double b, double c, double x0) {
    if (!(b > 0) || !(c > 0)) return refuse("WEIBRAN");
    return weibi(uni(seed), b, c, x0);
}

double laplaceran(double seed, double a, double b) {
    if (!(b > 0)) return refuse("LAPLACERAN");
    return laplacei(uni(seed), a, b);
}

double gumbelran(double seed, double a, double b) {
    if (!(b > 0)) return refuse("GUMBELRAN");
    return gumbeli(uni(seed), a, b);
}

double paretoran(double seed, double a, double c) {
    if (!(a > 0) || !(c > 0)) return refuse("PARETORAN");
    return paretoi(uni(seed), a, c);
}

double triran(double seed, double a, double b) {
    if (!(b > a)) return refuse("TRIRAN");
    return trii(uni(seed), a, b);
}

}  // namespace tavo
