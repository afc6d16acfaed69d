// The Struve functions H_n(z) and L_n(z) of integer order and complex
// argument, and the real ones with their derivatives.
//
// Methods (L_n(z) = -i^(1-n) H_n(iz) throughout, so every route serves
// both; H_n(-z) = (-1)^(n+1) H_n(z) and H_n(conj z) = conj H_n(z) bring the
// integrals to the first quadrant):
// - orders 0 and +-1: the kernel cjyhbs (Neumann's series in J_k below |z|
//   = 30, the expansions of Hankel and of H - Y beyond; cbessint.cpp), with
//   H_-1 = 2/pi - H_1; below |z| = 1 H_1 by the power series, where the
//   kernel's 1 - J_0 cancels;
// - beyond |Im z| = 700 with 4n^2 < |z|: Y_n alone (cbessydominant), the
//   algebraic H - Y lying below its rounding;
// - the power series (A&S 12.1.3) in long double under a binary scale,
//   wherever its estimated error (the rounding of its terms times the sum of
//   their moduli over the modulus of the sum) is below SERIESTOL: every z
//   for |n| >> |z|, and near the imaginary axis, where the terms keep one
//   phase (all of L of a real argument);
// - from |z| = 30 with 4n^2 < |z|, and below 30 with |n| < |z| within |Im z|
//   = 2.5, the kernel's H_0, H_1 (and H_-1) and the recurrence (A&S 12.1.9)
//   upward, or downward to negative orders, which is right there;
// - the rest (the order within a band of |z| and beyond, away from the
//   imaginary axis, and far below -|z|) by the integrals or the series,
//   whichever promises the smaller error: H = Y + K with K = H - Y by its
//   Laplace integral c int_0^inf e^(-zt) (1 + t^2)^(n-1/2) dt (A&S 12.1.8,
//   which holds for every order), where H is not small beside Y; or, for n
//   >= 2, H = i (J - c A) with A = int_0^(pi/2) cos^2n t e^(iz sin t) dt
//   (A&S 12.1.7 with sin t for t), where H is not small beside J (n beyond
//   |z| near the real axis); c = 2 (z/2)^n/(sqrt(pi) Gamma(n + 1/2)). Y and
//   J are cbessint's (scaled), the integrals the adaptive Kronrod rule of 15
//   points with its Gauss rule of 7 (Piessens et al., QUADPACK, 1983) in long
//   double, with QUADPACK's error estimate.
//
// Mended: the upward recurrence from |z| = 30 had been taken for every n <
// |z|. Its rounding grows with the largest H_k on the way, e^(0.19 |z|)
// times H_n at n = |z|, so STRUVEH(500, 480) was -3.93E89 for 2.71E69; for
// L, H at iz, the recurrence loses I_0/I_n times K_n/K_0: STRUVEL(40, 37)
// was 2.13E9 for 1.27E9, STRUVEL(70, 60) -2.63E24 for 2.63E18 and
// STRUVEL(720, 700) -MAXPOS for 1.93E172 (tests/complex/struve_test.cpp,
// ReportedStatements), and below |z| = 30 STRUVEL(26, 25) was 6.3e-7 off,
// STRUVELD(29.5, 30) 6.8e-5 (lsmall, lder). The downward recurrence to
// negative orders had been taken for every z: STRUVEL(40, -60) was -1.16E19
// for 9.17 (laxis). Of the 640 random points of the table 159 had been more
// than 1e-8 off (117 of nonnegative order).
//
// Accuracy (mpmath at 40 digits beyond the series' cancellation,
// tests/complex/data/struve_ref.txt, struve_test.cpp): H and L within 5e-13
// of their modulus for |z| up to 1000 on the real axis (orders -1.5|z| to
// 3|z|), on a grid of the plane crossing the order |z| and at 640 random
// points (orders -1.5|z| to 2|z|); STRUVED and STRUVELD within 5e-13 on the
// real axis. The help states 1e-12, which the test holds. Beyond, to |z| =
// 3000, 1.1e-12 was measured at 3000 random points.
//
// Errors: see cbessint.h. Every loop is bounded (the series by
// SERIESMAXTERMS terms, which covers every order that cbess admits, the
// integrals by MAXPANELS pieces, the recurrences by the order) and polls the
// flags.
#include "complex/cbessint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "complex/cmplx.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "specfun/gamma.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t struveroutes[SROUTES];  // counted here, read and cleared by the tests
#endif
static void route(struveroute r) { TAVO_ROUTE(struveroutes, r); }

namespace {

using ld = long double;

constexpr double SMALL = 30;     // the kernel's Neumann series below this |z|, its expansions from it
constexpr double GROWIM = 700;   // beyond this |Im z| Y leaves the doubles (cbessydominant)
// Below |z| = SMALL the kernel's recurrences keep within this |Im z|, where
// J and Y oscillate alike below the order |z|.
constexpr double STABLE = 2.5;
constexpr double PI = 3.141592653589793;
constexpr double TWOOVERPI = 0.6366197723675814;
constexpr double SQRTPI = 1.7724538509055159;
constexpr long double SQRTPIL = 1.772453850905516027298167483341145183L;
constexpr ld EPSL = std::numeric_limits<ld>::epsilon();
constexpr ld LN2L = 0.693147180559945309417232121458176568L;
constexpr ld PIL = 3.141592653589793238462643383279502884L;
// The series is taken where its estimated error is below SERIESTOL (a
// cancellation of up to about 1e3 in long double); it is not tried where it
// would take more than SERIESMAXTERMS terms (beyond |z| of about 4e6, where
// the other routes serve, or an order below -2e6, which cbess refuses).
constexpr double SERIESTOL = 1e-15;
constexpr double SERIESMAXTERMS = 2.5e6;
// Orders 1 and -1 take the series below this |z|, where its terms fall by
// a factor of 14 or more each and the kernel's 1 - J_0 loses digits (3 eps
// / |z|^2 of H_1).
constexpr double SERIESNEARZERO = 1;
// An integral route whose estimated error is below ROUTETOL is taken without
// trying the other; YJERR is the relative error counted for cbessint's Y and J.
constexpr double ROUTETOL = 1e-14;
constexpr double YJERR = 4e-15;
// The quadrature bisects until its estimated error is below QUADTOL of the
// integral of |f|, or the pieces number MAXPANELS; the integrals end where
// the integrand falls below e^-LOGCUT of its largest value.
constexpr ld QUADTOL = 1e-17L;
constexpr size_t MAXPANELS = 4096;
constexpr ld LOGCUT = 64;
// The series' terms are rescaled by 2^-RESCALEBITS past 2^RESCALEBITS (half
// the exponent range of long double, 8192 bits on x86), and end below
// TAILCUT of the sum of their moduli.
constexpr int RESCALEBITS = std::numeric_limits<ld>::max_exponent / 2;
constexpr ld TAILCUT = 0x1p-72L;

// A complex value in long double, and m 2^e.
struct lcx {
    ld re, im;
};
static_assert(std::is_trivially_copyable_v<lcx>);

lcx lmul(lcx a, lcx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
lcx ladd(lcx a, lcx b) { return {a.re + b.re, a.im + b.im}; }
lcx lsub(lcx a, lcx b) { return {a.re - b.re, a.im - b.im}; }
lcx lscale(ld s, lcx a) { return {s * a.re, s * a.im}; }
lcx lldexp(lcx a, int k) { return {std::ldexp(a.re, k), std::ldexp(a.im, k)}; }
ld lnorm(lcx a) { return std::fabs(a.re) + std::fabs(a.im); }
ld lmod(lcx a) { return std::sqrt(a.re * a.re + a.im * a.im); }

// pi/2 in three parts, the first two of 32 bits (k P1 and k P2 are exact for
// |k| < 2^32), and 2/pi.
constexpr ld P1 = 1.570796326734125614166259765625L;
constexpr ld P2 = 6.077100506303965976595549136618501506745815277099609375e-11L;
constexpr ld P3 = 2.0222662487959507323765190428442772737e-21L;
constexpr ld TWOOVERPIL = 0.6366197723675813430755350534900574481378L;

// e^(ia) for a long double angle, reduced by multiples of pi/2 before the
// library's sine and cosine (which reduce every argument beyond pi/4 in
// multiple precision, three times slower).
lcx lexpi(ld a) {
    if (!(std::fabs(a) < 0x1p30L)) return {std::cos(a), std::sin(a)};
    const ld k = std::nearbyint(a * TWOOVERPIL);
    const ld r = ((a - k * P1) - k * P2) - k * P3;
    ld sr, cr;
    sincosl(r, &sr, &cr);
    switch (int64_t(k) & 3) {
        case 0: return {cr, sr};
        case 1: return {-sr, cr};
        case 2: return {-cr, -sr};
        default: return {sr, -cr};
    }
}

// m 2^e as a cscaled (its mantissa rounded to doubles).
cscaled toscaled(lcx m, int64_t e) {
    const ld big = std::max(std::fabs(m.re), std::fabs(m.im));
    if (big == 0) return cscaledof(czero, 0);
    int k;
    (void)std::frexp(big, &k);
    return cscaledof(cmplx(double(std::ldexp(m.re, -k)), double(std::ldexp(m.im, -k))), e + k);
}

// e^l (cos p + i sin p) as m 2^e, for a logarithm l of any size.
void expscaled(ld l, ld p, lcx *m, int64_t *e) {
    const ld q = std::floor(l / LN2L);
    *m = lscale(std::exp(l - q * LN2L), lexpi(p));
    *e = int64_t(q);
}

// c = 2 (w/2)^n/(sqrt(pi) Gamma(n + 1/2)) as m 2^e, from its logarithm; the
// sign of Gamma(1/2 - j) is (-1)^j.
void struvec(cmplx w, int n, lcx *m, int64_t *e) {
    const ld l = LN2L + n * std::log(std::hypot(ld(w.re), ld(w.im)) / 2) - std::log(PIL) / 2 - std::lgamma(n + 0.5L);
    const bool negative = n < 0 && (-n) % 2;
    if (w.re != 0 && w.im != 0) {
        expscaled(l, n * std::atan2(ld(w.im), ld(w.re)) + (negative ? PIL : 0), m, e);
        return;
    }
    // on an axis (w/2)^n is real or imaginary: its phase exactly, i^(kn)
    expscaled(l, 0, m, e);
    const int quarter = (w.im > 0 ? 1 : w.im < 0 ? 3 : w.re < 0 ? 2 : 0) * (n % 4 + 4) % 4 + (negative ? 2 : 0);
    for (int k = 0; k < quarter % 4; ++k) *m = {-m->im, m->re};
}

// log2 |v| (-inf for 0).
double scaledlog2(cscaled v) { return std::log2(cabsv(v.m)) + double(v.e); }

// H_n(w) by its power series sum_k (-1)^k (w/2)^(2k+n+1)/(Gamma(k + 3/2)
// Gamma(k + n + 3/2)), in long double under a common binary scale; *est the
// estimated relative error, the rounding of the terms (about the square root
// of their number of roundings each) times the sum of their moduli over the
// modulus of the sum. False where it would take more than SERIESMAXTERMS
// terms.
bool struveseries(cmplx w, int n, cscaled *v, double *est) {
    const double r = cabsv(w);
    // the terms grow while (k + 3/2)|k + n + 3/2| < (r/2)^2: up to kp, and
    // through the first -n for a negative order
    double kp = std::max(0.0, std::ceil((std::sqrt(double(n) * n + r * r) - (n + 3.0)) / 2));
    if (n < 0) kp = std::max(kp, double(-n));
    const double kmax = kp + 12 * std::sqrt(kp) + 60;
    if (kmax > SERIESMAXTERMS) return false;
    lcx t;
    int64_t e;
    struvec(w, n, &t, &e);
    const lcx h = {ld(w.re) / 2, ld(w.im) / 2};
    t = lscale(1 / (n + 0.5L), lmul(t, h));  // (w/2)^(n+1)/(Gamma(3/2) Gamma(n + 3/2)) = c (w/2)/(n + 1/2)
    const lcx g = {h.im * h.im - h.re * h.re, -2 * h.re * h.im};  // -(w/2)^2
    lcx s = t;
    ld sa = lnorm(t);
    const ld rescale = std::ldexp(ld(1), RESCALEBITS);
    const int64_t kend = int64_t(kmax);
    int64_t k = 0;
    for (; k < kend; ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        t = lscale(1 / ((k + 1.5L) * (k + n + 1.5L)), lmul(t, g));
        s = ladd(s, t);
        const ld ta = lnorm(t);
        sa += ta;
        if (k >= kp && ta <= TAILCUT * sa) break;
        if (sa > rescale) {
            t = lldexp(t, -RESCALEBITS);
            s = lldexp(s, -RESCALEBITS);
            sa = std::ldexp(sa, -RESCALEBITS);
            e += RESCALEBITS;
        }
    }
    const ld m = lmod(s);
    *est = m > 0 ? double(EPSL * (8 + std::sqrt(ld(k))) * sa / m) : HUGE_VAL;
    *v = toscaled(s, e);
    return true;
}

// Kronrod's 15 points on [-1, 1] (the positive ones and 0) with their
// weights, and the weights of the 7-point Gauss rule at the odd-numbered of
// them and 0 (Piessens et al., QUADPACK, 1983, QK15).
constexpr ld XGK[8] = {0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
                       0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
                       0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
                       0.207784955007898467600689403773245L, 0.0L};
constexpr ld WGK[8] = {0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
                       0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
                       0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
                       0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr ld WG[4] = {0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
                      0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

// One piece [a, b] of an integral: the Kronrod value, the integral of |f|,
// and |Kronrod - Gauss| as its error.
struct panel {
    ld a, b;
    lcx val;
    ld absval, err;
};
static_assert(std::is_trivially_copyable_v<panel>);

// The error is QUADPACK's: |K - G| scaled as (200 |K - G|/I)^1.5 I, I the
// integral of |f - its mean|, and at least 50 roundings of the integral of
// |f|.
template <class F>
panel gk15(const F &f, ld a, ld b) {
    const ld c = (a + b) / 2, hw = (b - a) / 2;
    lcx fv[15];
    fv[7] = f(c);
    for (int j = 0; j < 7; ++j) {
        fv[j] = f(c - hw * XGK[j]);
        fv[14 - j] = f(c + hw * XGK[j]);
    }
    lcx k = lscale(WGK[7], fv[7]), g = lscale(WG[3], fv[7]);
    ld ak = WGK[7] * lmod(fv[7]);
    for (int j = 0; j < 7; ++j) {
        const lcx sum = ladd(fv[j], fv[14 - j]);
        k = ladd(k, lscale(WGK[j], sum));
        ak += WGK[j] * (lmod(fv[j]) + lmod(fv[14 - j]));
        if (j % 2) g = ladd(g, lscale(WG[j / 2], sum));
    }
    const lcx mean = lscale(0.5L, k);
    ld asc = WGK[7] * lmod(lsub(fv[7], mean));
    for (int j = 0; j < 7; ++j) asc += WGK[j] * (lmod(lsub(fv[j], mean)) + lmod(lsub(fv[14 - j], mean)));
    ld err = lmod(lsub(k, g));
    if (asc > 0 && err > 0) err = asc * std::min(1.0L, std::pow(200 * err / asc, 1.5L));
    err = std::max(err, 50 * EPSL * ak);
    return {a, b, lscale(hw, k), hw * ak, hw * err};
}

// The sum of the pieces.
struct quadsum {
    lcx val;
    ld absval, err;
};

// The integral of f over the pieces between the breaks: while the summed
// error exceeds QUADTOL of the integral of |f|, every piece whose error is
// above its share and above its own rounding is bisected, up to MAXPANELS
// pieces; the flags are polled between the rounds.
template <class F>
quadsum integrate(const F &f, const std::vector<ld> &breaks) {
    std::vector<panel> ps, next;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) ps.push_back(gk15(f, breaks[i], breaks[i + 1]));
    for (;;) {
        quadsum q{{0, 0}, 0, 0};
        for (const panel &p : ps) {
            q.val = ladd(q.val, p.val);
            q.absval += p.absval;
            q.err += p.err;
        }
        if (q.err <= QUADTOL * q.absval || ps.size() >= MAXPANELS) return q;
        tavopollflags();
        const ld share = QUADTOL * q.absval / ld(ps.size());
        bool split = false;
        next.clear();
        for (const panel &p : ps) {
            if (p.err > share && p.err > 64 * EPSL * p.absval) {
                const ld mid = (p.a + p.b) / 2;
                next.push_back(gk15(f, p.a, mid));
                next.push_back(gk15(f, mid, p.b));
                split = true;
            } else {
                next.push_back(p);
            }
        }
        ps.swap(next);
        if (!split) return q;
    }
}

// The estimated relative error of an integral: its quadrature error and the
// rounding of the integral of |f|, over its modulus.
double quaderr(const quadsum &q) {
    const ld m = lmod(q.val);
    return m > 0 ? double((q.err + 32 * EPSL * q.absval) / m) : HUGE_VAL;
}

// K_n(w) = H_n(w) - Y_n(w), w != 0 in the first quadrant, by c int_0^inf
// e^(-wt) (1 + t^2)^(n-1/2) dt (A&S 12.1.8; both sides are entire in the
// order, so it holds for every n) along the ray t = e^(-ia/2) u/|w|, a =
// arg w: halfway to the ray on which wt is real, which passes the branch
// point -i as w nears the imaginary axis. There e^(-wt) falls at least as
// e^(-u cos(pi/4)), turning by at most a radian for each e it falls, and
// 1 + t^2 = 1 + beta u^2, beta = e^(-ia)/|w|^2, keeps a modulus of at least
// 1 (the principal logarithm serves: it stays below the real axis). The
// integrand is scaled by its largest modulus, at u = 0 or, where n > |w|
// cos(a/2)/sqrt 2, perhaps on a bump where (1 + beta u^2)^n outgrows the
// exponential: below u0, beyond which its exponent falls (its slope is below
// -cos(a/2) + 2(2n - 1)/u where |beta| u^2 > 2).
cscaled struvekint(cmplx w, int n, double *est) {
    const ld r = std::hypot(ld(w.re), ld(w.im)), al = std::atan2(ld(w.im), ld(w.re));
    const ld ch = std::cos(al / 2), sh = std::sin(al / 2), rt2 = std::sqrt(2.0L);
    const ld br = std::cos(al) / (r * r), bi = -std::sin(al) / (r * r), p = n - 0.5L;
    auto logmod = [&](ld u) {
        const ld qr = 1 + br * u * u, qi = bi * u * u;
        return -u * ch + p / 2 * std::log(qr * qr + qi * qi);
    };
    const bool bump = n > r * ch / rt2;
    const ld u0 = bump ? std::max(rt2 * r, 2 * rt2 * (2 * n - 1)) : 0;
    ld phimax = 0;
    if (bump)
        for (ld u = 0.25L; u < u0; u *= 1.02L) phimax = std::max(phimax, logmod(u));
    std::vector<ld> breaks = {0};
    for (ld u = 1;; u *= 2) {
        breaks.push_back(u);
        if (u >= u0 && logmod(u) < phimax - LOGCUT) break;
    }
    auto f = [&](ld u) -> lcx {
        const ld qr = 1 + br * u * u, qi = bi * u * u;
        const ld mag = -u * ch - phimax + p / 2 * std::log(qr * qr + qi * qi), ph = -u * sh + p * std::atan2(qi, qr);
        if (mag < -11000) return {0, 0};
        return lscale(std::exp(mag), lexpi(ph));
    };
    const quadsum q = integrate(f, breaks);
    *est = quaderr(q);
    lcx c, x;
    int64_t ce, xe;
    struvec(w, n, &c, &ce);
    expscaled(phimax, -al / 2, &x, &xe);  // e^phimax e^(-ia/2)
    return toscaled(lscale(1 / r, lmul(lmul(c, x), q.val)), ce + xe);
}

// c A with A = int_0^(pi/2) cos^2n t e^(iw sin t) dt, n >= 2, w in the first
// quadrant (|e^(iw sin t)| <= 1), to where the integrand falls below
// e^-LOGCUT, in pieces over which w sin t turns by at most pi.
cscaled struveaint(cmplx w, int n, double *est) {
    const ld x = w.re, y = w.im;
    auto logmod = [&](ld t) { return 2 * n * std::log(std::cos(t)) - y * std::sin(t); };
    ld lo = 0, hi = PIL / 2;
    for (int k = 0; k < 64; ++k) {
        const ld mid = (lo + hi) / 2;
        (logmod(mid) > -LOGCUT ? lo : hi) = mid;
    }
    const ld end = hi;
    const int pieces = int(std::min<ld>(ld(MAXPANELS / 4), std::ceil(end * (x + 1) / PIL) + 1));
    std::vector<ld> breaks;
    for (int k = 0; k <= pieces; ++k) breaks.push_back(end * k / pieces);
    auto f = [&](ld t) -> lcx {
        ld s, c;
        sincosl(t, &s, &c);
        return lscale(std::exp(2 * n * std::log(c) - y * s), lexpi(x * s));
    };
    const quadsum q = integrate(f, breaks);
    *est = quaderr(q);
    lcx c;
    int64_t ce;
    struvec(w, n, &c, &ce);
    return toscaled(lmul(c, q.val), ce);
}

// The estimated relative error of a + b from the relative errors ea, eb of a
// and b.
double sumerr(cscaled a, double ea, cscaled b, double eb, cscaled sum) {
    const double l = scaledlog2(sum);
    if (!std::isfinite(l)) return HUGE_VAL;
    return ea * std::exp2(std::min(1000.0, scaledlog2(a) - l)) + eb * std::exp2(std::min(1000.0, scaledlog2(b) - l));
}

// H_n on an axis lies on one: real on the real axis, H_n(iy) = i^(n+1)
// L_n(y) on the imaginary one; the rounding of the other part is dropped
// (beyond the doubles it would come out as MAXPOS).
cscaled onaxis(cscaled v, cmplx z, int n) {
    if (z.im == 0) v.m.im = 0;
    if (z.re == 0) {
        if (n % 2) v.m.im = 0;
        else v.m.re = 0;
    }
    return v;
}

// H_n(z), |n| >= 2, by the integral routes (Y + K, or J and A for n >= 2),
// the one whose estimated error (*est) is the smaller; the first tried is Y
// + K up to the order |z|, J and A beyond, and the other is tried only where
// the first's estimate passes ROUTETOL. Computed at w in the first
// quadrant. The Laplace integral holds for every order, the other only for
// n > -1/2.
cscaled struveintegrals(cmplx z, int n, double *est, struveroute *taken) {
    cmplx w = z;
    const bool neg = w.re < 0, conj = (neg ? -w.im : w.im) < 0;
    if (neg) w = cneg(w);
    if (conj) w = conjg(w);
    cscaled best = cscaledof(czero, 0);
    *est = HUGE_VAL;
    const bool ykfirst = n <= cabsv(w);
    for (int pass = 0; pass < 2 && *est > ROUTETOL; ++pass) {
        const bool yk = (pass == 0) == ykfirst;
        if (!yk && n < 0) continue;  // cos^2n t is not integrable
        double e, ei;
        cscaled v;
        if (yk) {
            const cscaled y = cbessyscaled(w, n), k = struvekint(w, n, &ei);
            v = cscaledadd(y, k);
            e = sumerr(y, YJERR, k, ei, v);
        } else {
            const cscaled j = cbessjscaled(w, n), ca = struveaint(w, n, &ei);
            v = cscaledmul(cscaledof(plusi, 0), cscaledadd(j, cscaledneg(ca)));
            e = sumerr(j, YJERR, ca, ei, v);
        }
        if (e < *est) {
            *est = e;
            best = v;
            *taken = yk ? SROUTEYK : SROUTEJA;
        }
    }
    best = onaxis(best, w, n);
    if (conj) best.m = conjg(best.m);
    return neg && n % 2 == 0 ? cscaledneg(best) : best;
}

// The value as a cmplx: beyond the doubles MAXPOS with its sign after the
// overflow report (cunscale); below them 0 (or the subnormal) without a
// report, as the series in doubles gave it (H_40000(1), 1E-178757:
// tests/e2e/specfun/orders40000.do).
cmplx struveunscale(cscaled v) {
    const cscaled n = cscaledof(v.m, v.e);
    if (n.e >= -1021) return cunscale(n);
    const int k = int(std::max<int64_t>(n.e, -1100));
    return cmplx(std::ldexp(n.m.re, k), std::ldexp(n.m.im, k));
}

}  // namespace

cmplx struveh(cmplx z, int n) {
    const double r = cabsv(z);
    if (r >= SMALL && z.re < 0) return rcmult((n + 1) % 2 ? -1.0 : 1.0, struveh(cneg(z), n));
    const bool asymptotic = 4.0 * n * n < r;
    if (std::fabs(z.im) > GROWIM && asymptotic) {
        // H_-n = (-1)^n Y_n there as well
        route(SROUTEDOMINANT);
        const cscaled y = cbessydominant(z, std::abs(n));
        return cunscale(n < 0 && n % 2 ? cscaledneg(y) : y);
    }
    if (n >= 2 || n <= -2) {
        cscaled s = cscaledof(czero, 0);
        double sest = HUGE_VAL;
        const bool series = struveseries(z, n, &s, &sest);
        if (series) s = onaxis(s, z, n);
        if (series && sest <= SERIESTOL) {
            route(SROUTESERIES);
            return struveunscale(s);
        }
        // the kernel's recurrences where they are right, else the integrals
        // or the series, whichever promises the smaller error
        if (!(r >= SMALL ? asymptotic : std::abs(n) < r && std::fabs(z.im) <= STABLE)) {
            double est;
            struveroute taken = SROUTEYK;
            const cscaled v = struveintegrals(z, n, &est, &taken);
            if (series && sest <= est) {
                route(SROUTESERIES);
                return struveunscale(s);
            }
            if (est < HUGE_VAL) {
                route(taken);
                return struveunscale(v);
            }
        }
    }
    if ((n == 1 || n == -1) && r < SERIESNEARZERO) {
        // the kernel's H_1 = (2/pi)(1 - J_0 + ...) cancels to its rounding
        // as z nears 0, where H_1 is 2 z^2/(3 pi): STRUVEH(1E-8, 1) was 4
        // times too small, STRUVEL(1.088E-4, 1) 1.8e-8 off (tests/complex/
        // struve_test.cpp, OrdersMinusOneToTwoNearZero). H_-1 = 2/pi - H_1.
        cscaled s = cscaledof(czero, 0);
        double sest = HUGE_VAL;
        if (struveseries(z, 1, &s, &sest) && sest <= SERIESTOL) {
            route(SROUTESERIES);
            const cmplx h1 = struveunscale(onaxis(s, z, 1));
            return n == 1 ? h1 : csub(cmplx(TWOOVERPI, 0), h1);
        }
    }
    const jyhvalues v = cjyhbs(z, true);
    if (n == 0 || n == 1 || n == -1) route(SROUTEKERNEL);
    if (n == 0) return v.h0;
    if (n == 1) return v.h1;
    const cmplx hm1 = csub(cmplx(TWOOVERPI, 0), v.h1);
    if (n == -1) return hm1;
    // The recurrences in n with their inhomogeneous terms q, all three
    // under a common binary scale (crescale): H_n of a small z for n < 0,
    // or of a large one for n >= 2, lies beyond the doubles, and an
    // infinite part times a zero part gave a 0/0 repaired to 0
    // (STRUVEH(LIST(1E-200, 0)', -3) and the real STRUVEH(1E-200, -3);
    // tests/complex/overflow_test.cpp).
    const cmplx rz = cdiv(one, z);
    int64_t e = 0;
    if (n >= 2) {
        route(SROUTEUPWARD);
        // q_k = (z/2)^(k-1)/(sqrt(pi) Gamma(k + 1/2)), q_(k+1) = q_k (z/2)/(k + 1/2)
        cmplx m[3] = {v.h0, v.h1, rcmult(1 / (0.75 * PI), rcmult(0.5, z))};
        for (int k = 2; k <= n; ++k) {
            if (k % 512 == 0) tavopollflags();
            crescale(m, 3, &e);
            const cmplx c = cadd(csub(cmult(rcmult(2.0 * (k - 1), rz), m[1]), m[0]), m[2]);
            m[0] = m[1];
            m[1] = c;
            m[2] = cmult(m[2], rcmult(0.5 / (k + 0.5), z));
        }
        return cunscale(cscaledof(m[1], e));
    }
    route(SROUTEDOWNWARD);
    // q_k = (2/z)^(-k-1)/(sqrt(pi) Gamma(k + 5/2)), q_(k-1) = q_k (2/z)(k + 3/2)
    cmplx m[3] = {v.h0, hm1, rcmult(2 / PI, rz)};
    for (int k = -2; k >= n; --k) {
        if (k % 512 == 0) tavopollflags();
        crescale(m, 3, &e);
        const cmplx c = cadd(csub(cmult(rcmult(2.0 * (k + 1), rz), m[1]), m[0]), m[2]);
        m[0] = m[1];
        m[1] = c;
        m[2] = cmult(m[2], rcmult(2 * (k + 1.5), rz));
    }
    return cunscale(cscaledof(m[1], e));
}

double struve(double x, double nu, int16_t code) { return cbess(cmplx(x, 0), nu, code).re; }

namespace {

// Orders 1 to DERNEARZEROMAX of the derivatives take dernearzero below |x|
// = SERIESNEARZERO.
constexpr int DERNEARZEROMAX = 100;

// H'_n(x) (modified false) or L'_n(x) for 1 <= n <= DERNEARZEROMAX and 0 <
// |x| < SERIESNEARZERO: the power series differentiated term by term, sum_k
// s^k (k + (n + 1)/2) (x/2)^(2k+n) / (Gamma(k + 3/2) Gamma(k + n + 3/2)), s
// = -1 for H, in long double with the binary exponent of (x/2)^n apart (the
// terms fall by a factor of 6 or more each). H_(n-1) - (n/x) H_n lost its
// digits where H_n passes below the doubles before H_n/x does:
// STRUVED(1E-300, 1) was 6.4e-301 for 4.2e-301, STRUVED(1E-102, 3) 43% off
// (tests/complex/struve_test.cpp, OrdersMinusOneToTwoNearZero).
double dernearzero(double x, int n, bool modified) {
    int e;
    const ld m = std::frexp(std::fabs(ld(x)) / 2, &e);  // |x|/2 = m 2^e
    const ld h2 = (ld(x) / 2) * (ld(x) / 2), s = modified ? 1 : -1;
    ld t = std::pow(m, ld(n)) * ((n + 1) / 2.0L) / (SQRTPIL / 2 * std::tgamma(n + 1.5L)), sum = t;
    for (int k = 0; k < 60; ++k) {
        t *= s * h2 * (2 * k + n + 3) / ((2 * k + n + 1) * (k + 1.5L) * (k + n + 1.5L));
        sum += t;
        if (std::fabs(t) < 0x1p-70L * std::fabs(sum)) break;
    }
    // H'_n and L'_n have the parity of n
    if (x < 0 && n % 2) sum = -sum;
    return double(std::ldexp(sum, e * n));
}

// The derivative of H (modified false) or L of an integral order at x.
double struveder(double x, double nu, bool modified) {
    const char *label = modified ? "STRUVELD" : "STRUVED";
    const double fl = std::floor(nu);
    if (fl != nu || std::fabs(fl) > CBESSORDERMAX) {
        valwarn(label);
        return 0;
    }
    const int n = int(fl);
    const int16_t code = modified ? -290 : -289;
    const double s = modified ? 1 : -1;
    auto f = [&](int m) { return struve(x, m, code); };
    if (n == 0) return TWOOVERPI + s * f(1);
    if (x == 0) {
        if (n >= -1) return 0;
        valerr("CBESS");
    }
    if (std::fabs(x) < SERIESNEARZERO) {
        // H_-1 = 2/pi - H_1 and L_-1 = 2/pi + L_1: the sum of the rule below
        // for n = -1 cancelled its two terms 2/(pi x) and lost the digits of
        // H'_1 (STRUVED(1E-8, -1))
        if (n == -1) return modified ? dernearzero(x, 1, true) : -dernearzero(x, 1, false);
        if (n >= 1 && n <= DERNEARZEROMAX) return dernearzero(x, n, modified);
    }
    if (n > 0) return f(n - 1) - n / x * f(n);
    // (x/2)^n/(sqrt(pi) Gamma(n + 3/2)); beyond n = -150 in logarithms, the
    // sign of Gamma(1/2 - k) being (-1)^k: 2^n Gamma(n + 3/2) underflowed to
    // 0, and STRUVED(1000, -200) was -MAXPOS after a division by zero for
    // 0.0040859 (tests/e2e/specfun/orders40000.do)
    double term;
    if (n >= -150) {
        term = ourintpow(x, n) / (SQRTPI * ourintpow(2, n) * gammaTAVO(n + 1.5));
    } else {
        const double sg = ((-n - 1) % 2 ? -1.0 : 1.0) * (x < 0 && n % 2 ? -1.0 : 1.0);
        term = sg * std::exp(n * std::log(std::fabs(x) / 2) - std::lgamma(n + 1.5) - std::log(SQRTPI));
    }
    const double fn = f(n), d = n / x * fn + s * f(n + 1) + term;
    // Next to 0, where H_n (L_n) of n < -1 lies beyond the doubles, so does
    // its derivative, about (n + 1) H_n/x: its terms overflowed with opposite
    // signs and gave a 0/0 repaired to 0 (STRUVED(1E-200, -3); tests/complex/
    // overflow_test.cpp).
    if (!std::isfinite(d)) return std::copysign(HUGE_VAL, (n + 1) * fn * x);
    return d;
}

}  // namespace

double struvehder(double x, double nu) { return struveder(x, nu, false); }
double struvelder(double x, double nu) { return struveder(x, nu, true); }

}  // namespace tavo
