// Bessel, Hankel and Struve functions of integer order and complex argument.
//
// Methods: below |z| = 30, J_k(z) for k up to |z| + 40 by the backward
// recurrence of the ratios J_k/J_(k-1) in the upper half-plane, normalised
// by e^(-iz) = J_0 + 2 sum (-i)^k J_k (Abramowitz and Stegun 9.1.41), and
// Y_0, Y_1, H_0, H_1 as the Neumann series in these J_k (9.1.88, 9.1.89,
// 12.1.19, 12.1.20); from |z| = 30, Hankel's expansions (9.2.5 to 9.2.10,
// at most 16 terms) and those of H - Y (12.1.31, to their smallest term).
// The Struve functions of other orders and L are cstruve.cpp's, which takes
// Y and J scaled from here (cbessyscaled, cbessjscaled, cbessydominant).
// Within |Im z| <= 2.5 the Hankel functions and Y upward, J forward
// below |z| and otherwise by Miller's backward recurrence (from beyond both
// the order and |z|, fitted to J0 and J1: jmiller); beyond, where the
// upward recurrence would gain up to e^(2 |Im z|) times the rounding, J by
// Miller's recurrence, the recessive Hankel function (H1 above the axis, H2
// below) from K of a real order (cbsslk: H1_n(z) = (2/pi) i^(-n-1)
// K_n(-iz)) below |z| = 30 and by the upward recurrence from Hankel's
// expansions beyond, and the others from these two (offaxis). I and K from
// J and the Hankel functions at iz and -iz (9.6.3, 9.6.4). The factors
// e^(i n pi/2) are the exact powers of i. Beyond |z| = 1000 or |Im z| =
// 500, or where the order passes |z| so far that the values leave e^600
// (nearroutes), the same functions in scaled arithmetic (farroutes): J by
// cbsslj, the recessive Hankel function from K of the real order n
// (cbsslkscaled), the others from these two; so every loop is bounded by
// the order (at most CBESSORDERMAX steps, polling the flags) or by about
// 1400 steps of Miller's. The order was held in 16 bits: HANKEL1(1, 40000)
// and STRUVEL(1, 40000) abandoned "CBESS" as if it were not an integer
// (tests/e2e/specfun/orders40000.do).
//
// Mended: the recessive Hankel function came from K of a complex order
// (through Tricomi's U), with no digit right from order 10 beyond |Im z| = 9
// (HANKEL1(24.06 + 10.45i, 13) gave (-1.5e-5, -6.9e-6) for (1.36e-5,
// -1.18e-5)), and the dominant one, J and Y went upward everywhere (HANKEL1
// of order 43 at 0.6 - 27i was 1e7 times its value off; tests/complex/
// cbessint_test.cpp, FarFromTheRealAxisAndBeyondTheOrder). Miller's
// recurrence started beyond |z| for every argument, so that BESSY(1 +
// 1E9i, 5) and HANKEL2(1 + 1E9i, 1000) never ended; values beyond the
// doubles came out as finite wrong numbers (HANKEL2(1 + 1000i, 1000) was
// 7.8E102 for 8.5E228) or as 0 after a division of 0 by 0
// (tests/e2e/complex/besselfar.do).
//
// Accuracy (mpmath besselj, bessely, besseli, besselk, hankel1, hankel2,
// struveh, struvel at 30 digits and more, tests/complex/data): J, Y, I, K
// and the Hankel functions of orders -60 to 60 within 2.6e-13 of the modulus
// of the value over 1500 arguments of |z| from 0.1 to 80 and their
// neighbours far from the axis, orders up to 200 (cbessint_test.cpp); the
// Hankel functions of orders -100 to 100 within 1.1e-12 out to |z| = 200
// (cbsslj_test.cpp, HankelOfIntegerOrders); the Struve functions: see
// cstruve.cpp.
//
// Errors: see cbessint.h.
#include "complex/cbessint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "complex/cbessarg.h"
#include "complex/cbessel.h"
#include "complex/celem.h"
#include "complex/cmplx.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double SMALL = 30;                          // the recurrence below this |z|, the expansions from it
constexpr int MAXM = 69;                              // the highest start order of the recurrence
constexpr int STRUVETERMS = 40;                       // the most terms of the expansions of H - Y
constexpr double EULER = 0.577215664901533;
constexpr double PI = 3.141592653589793;
constexpr double TWOOVERPI = 0.6366197723675814;
constexpr double FOUROVERPI = 1.2732395447351628;
constexpr double SQRT2OVERPI = 0.7978845608028654;
constexpr int16_t JMAX = 50;                          // the largest order of J
// Beyond this |Im z| the upward recurrence of J, Y and the dominant Hankel
// function would gain up to e^(2 |Im z|) times the rounding (offaxis)
constexpr double STABLE = 2.5;
// The routes in doubles up to |z| = NEARZ and |Im z| = NEARIM, and values
// within e^NEARLOG (nearroutes).
constexpr double NEARZ = 1000;
constexpr double NEARIM = 500;
constexpr double NEARLOG = 600;

// i^n for any integer n.
cmplx ipow(int n) {
    switch (((n % 4) + 4) % 4) {
        case 0: return one;
        case 1: return plusi;
        case 2: return mone;
        default: return minusi;
    }
}

// The parts of Hankel's expansions H1_n(w) = f (p + iq) e^(i chi) and
// H2_n(w) = f (p - iq) e^(-i chi), Re w >= 0, |w| >= 30 and 4n^2 < |w|.
void hankelparts(cmplx w, double theta, double r, int n, cmplx *ff, cmplx *pp, cmplx *iqq, cmplx *ichi);

// Hankel's expansions of H1_n(w), H2_n(w) for n = 0, 1 and Re w >= 0, |w| >= 30.
void hankelexp(cmplx w, double theta, double r, int n, cmplx *h1, cmplx *h2) {
    cmplx f, p, iq, ichi;
    hankelparts(w, theta, r, n, &f, &p, &iq, &ichi);
    *h1 = cmult(f, cmult(cadd(p, iq), cexpTAVO(ichi)));
    *h2 = cmult(f, cmult(csub(p, iq), cexpTAVO(cneg(ichi))));
}

void hankelparts(cmplx w, double theta, double r, int n, cmplx *ff, cmplx *pp, cmplx *iqq, cmplx *ichi) {
    const double amp = SQRT2OVERPI / std::sqrt(r);
    const cmplx f = cmplx(amp * std::cos(theta / 2), -amp * std::sin(theta / 2));
    const double mu = 4.0 * n * n;
    const cmplx chi = cmplx(ddround(ddadd(ddmul(DDPI, -(n / 2.0 + 0.25)), w.re)), w.im);
    cmplx p = one, q = czero, t = one;
    const cmplx w8 = rcmult(8, w);
    for (int k = 1; k <= 16; ++k) {
        t = cdiv(rcmult((mu - (2.0 * k - 1) * (2.0 * k - 1)) / k, t), w8);
        if (k % 2) {
            q = cadd(q, t);
            t = cneg(t);
        } else {
            p = cadd(p, t);
        }
        if (cabsv(t) < 1e-13) break;
    }
    *ff = f;
    *pp = p;
    *iqq = cmult(plusi, q);
    *ichi = cmult(plusi, chi);
}

}  // namespace

jyhvalues cjyhbs(cmplx z, bool struve) {
    const double r = cabsv(z);
    if (r == 0) error("cjyhbs");
    const double x = z.re, y = z.im;
    const double theta = x != 0 ? std::atan(y / x) : (y >= 0 ? PI / 2 : -PI / 2);
    double phi = theta;
    if (x < 0) phi = ddround(ddadd(y >= 0 ? DDPI : ddneg(DDPI), theta));
    jyhvalues v{};
    if (r < SMALL) {
        const cmplx zeta = cmplx(x, std::fabs(y));
        const int m = int(r) + 40;
        std::array<cmplx, MAXM + 2> rt{}, j{};
        rt[m + 1] = czero;
        for (int k = m; k >= 1; --k) rt[k] = cdiv(zeta, csub(cmplx(2.0 * k, 0), cmult(zeta, rt[k + 1])));
        static const cmplx c[4] = {cmplx(2, 0), cmplx(0, -2), cmplx(-2, 0), cmplx(0, 2)};
        cmplx s = czero;
        for (int k = m; k >= 1; --k) s = cmult(rt[k], cadd(c[k % 4], s));
        s = rcadd(1, s);
        const double e = expTAVO(std::fabs(y));
        j[0] = cdiv(cmplx(e * cosTAVO(x), -e * sinTAVO(x)), s);
        for (int k = 1; k <= m; ++k) j[k] = cmult(j[k - 1], rt[k]);
        if (y < 0)
            for (int k = 0; k <= m; ++k) j[k] = conjg(j[k]);
        v.j0 = j[0];
        v.j1 = j[1];
        const cmplx l = cmplx(logTAVO(r / 2) + EULER, phi);
        cmplx s0 = czero, s1 = czero;
        for (int k = 1; k <= (m - 1) / 2; ++k) s0 = cadd(s0, rcmult((k % 2 ? -1.0 : 1.0) / k, j[2 * k]));
        for (int k = 1; k <= (m - 2) / 2; ++k)
            s1 = cadd(s1, rcmult((k % 2 ? -1.0 : 1.0) * (2 * k + 1) / (double(k) * (k + 1)), j[2 * k + 1]));
        v.y0 = rcmult(TWOOVERPI, csub(cmult(l, j[0]), rcmult(2, s0)));
        v.y1 = rcmult(TWOOVERPI, csub(cadd(cneg(cdiv(j[0], z)), cmult(rcadd(-1, l), j[1])), s1));
        if (struve) {
            cmplx h0 = czero, h1 = czero;
            for (int k = 1; k <= m / 2; ++k) {
                h0 = cadd(h0, rcmult(1.0 / (2 * k - 1), j[2 * k - 1]));
                h1 = cadd(h1, rcmult(1.0 / ((2.0 * k - 1) * (2 * k + 1)), j[2 * k]));
            }
            v.h0 = rcmult(FOUROVERPI, h0);
            v.h1 = rcmult(TWOOVERPI, cadd(csub(one, j[0]), rcmult(2, h1)));
        }
        return v;
    }
    const cmplx w = x >= 0 ? z : cneg(z);
    cmplx a[2], b[2];  // H1_n(w), H2_n(w)
    hankelexp(w, theta, r, 0, &a[0], &b[0]);
    hankelexp(w, theta, r, 1, &a[1], &b[1]);
    v.large = true;
    for (int n = 0; n < 2; ++n) {
        const double sg = n ? -1 : 1;
        if (x >= 0) {
            v.hk1[n] = a[n];
            v.hk2[n] = b[n];
        } else if (y >= 0) {
            // z = w e^(i pi): H1_n(z) = (-1)^(n+1) H2_n(w), H2_n(z) = (-1)^n (H1_n(w) + 2 H2_n(w))
            v.hk1[n] = rcmult(-sg, b[n]);
            v.hk2[n] = rcmult(sg, cadd(a[n], rcmult(2, b[n])));
        } else {
            // z = w e^(-i pi)
            v.hk2[n] = rcmult(-sg, a[n]);
            v.hk1[n] = rcmult(sg, cadd(rcmult(2, a[n]), b[n]));
        }
    }
    const cmplx halfi = cmplx(0, -0.5);
    v.j0 = rcmult(0.5, cadd(v.hk1[0], v.hk2[0]));
    v.j1 = rcmult(0.5, cadd(v.hk1[1], v.hk2[1]));
    v.y0 = cmult(halfi, csub(v.hk1[0], v.hk2[0]));
    v.y1 = cmult(halfi, csub(v.hk1[1], v.hk2[1]));
    const cmplx y0 = v.y0, y1 = v.y1;
    if (struve) {
        // Both sums run to their smallest term (at most STRUVETERMS) or to
        // 1e-17 of the sum: cut at eight terms or 1e-14 they left H0 and H1
        // 5e-13 off at |z| = 30 (tests/complex/struve_test.cpp, haxis).
        const cmplx rz = cdiv(one, z), rz2 = cmult(rz, rz);
        cmplx t = rz, s0 = rz;
        for (int k = 1; k <= STRUVETERMS; ++k) {
            const cmplx next = cneg(rcmult((2.0 * k - 1) * (2 * k - 1), cmult(t, rz2)));
            if (cabsv(next) >= cabsv(t)) break;
            t = next;
            s0 = cadd(s0, t);
            if (cabsv(t) < 1e-17 * cabsv(s0)) break;
        }
        cmplx u = rz2, s1 = rz2;
        for (int k = 1; k <= STRUVETERMS; ++k) {
            const cmplx next = cneg(rcmult((2.0 * k - 1) * (2 * k + 1), cmult(u, rz2)));
            if (cabsv(next) >= cabsv(u)) break;
            u = next;
            s1 = cadd(s1, u);
            if (cabsv(u) < 1e-17) break;
        }
        v.h0 = cadd(y0, rcmult(TWOOVERPI, s0));
        v.h1 = cadd(y1, rcmult(TWOOVERPI, rcadd(1, s1)));
    }
    return v;
}

namespace {

// C_m from C_0 and C_1 by the upward recurrence C_k = (2(k - 1)/z) C_(k-1) - C_(k-2)
// of J, Y and the Hankel functions.
cmplx upward(cmplx c0, cmplx c1, int m, cmplx z) {
    if (m == 0) return c0;
    cmplx a = c0, b = c1;
    const cmplx rz = cdiv(one, z);
    for (int k = 2; k <= m; ++k) {
        const cmplx c = csub(cmult(rcmult(2.0 * (k - 1), rz), b), a);
        a = b;
        b = c;
    }
    return b;
}

// J_m(z), m >= 2, by Miller's backward recurrence from an order beyond both
// m and |z|, where the ratios of J have converged, fitted to J0 and J1 (jv:
// the kernel's values) by least squares, so that neither a zero of one nor
// the sum 1 = J_0 + 2 J_2 + ..., whose terms reach e^|Im z|, costs digits.
cmplx jmiller(cmplx z, int m, const jyhvalues &jv) {
    const double big = std::max(double(m), cabsv(z));
    const int start = int(big) + 20 + int(std::sqrt(80 * big));
    const cmplx rz = cdiv(one, z);
    cmplx b2 = czero, b1 = one, keep = czero;  // orders start + 1 and start
    for (int k = start - 1; k >= 0; --k) {
        const cmplx b = csub(cmult(rcmult(2.0 * (k + 1), rz), b1), b2);
        b2 = b1;
        b1 = b;
        if (k == m) keep = b;
        if (cabsv(b1) > 1e250) {
            b1 = rcmult(1e-250, b1);
            b2 = rcmult(1e-250, b2);
            keep = rcmult(1e-250, keep);
        }
    }
    // b1, b2: the orders 0 and 1; J_m = c b_m with c the least-squares fit,
    // formed from b1 and b2 scaled to 1 (their squares may overflow)
    const double s = std::max(cabsv(b1), cabsv(b2));
    b1 = crdiv(b1, s);
    b2 = crdiv(b2, s);
    const double n2 = cabsv(b1) * cabsv(b1) + cabsv(b2) * cabsv(b2);
    const cmplx c = crdiv(cadd(cmult(conjg(b1), jv.j0), cmult(conjg(b2), jv.j1)), n2);
    return cmult(c, crdiv(keep, s));
}

// J_m(z), m >= 0: upward near the real axis while m < |z|, where J
// oscillates, else by Miller's recurrence.
cmplx jinteger(cmplx z, int m, const jyhvalues &v) {
    if (m == 0) return v.j0;
    if (m == 1) return v.j1;
    if (m < cabsv(z) && std::fabs(z.im) <= STABLE) return upward(v.j0, v.j1, m, z);
    return jmiller(z, m, v);
}

// H1_m(w) for Im w > STABLE, where it is the recessive Hankel function:
// below |w| = 30 from K, H1_m(w) = (2/pi) i^(-m-1) K_m(-iw), where J + iY
// would cancel e^(2 Im w) of its digits; from 30 Hankel's expansions of
// orders 0 and 1 and the upward recurrence, which keeps the recessive one.
cmplx recessive(cmplx w, int m, const jyhvalues &v) {
    if (!v.large) return cmult(rcmult(TWOOVERPI, ipow(-m - 1)), cbsslk(cmult(minusi, w), m));
    return upward(v.hk1[0], v.hk1[1], m, w);
}

// Off the real axis (|Im z| > STABLE) the upward recurrence keeps only the
// recessive Hankel function (H1 above the axis, H2 below): from order |z| on
// the other one, J and Y gain its growth over them, e^(2 |Im z|) at most
// (HANKEL1 of order 43 at 0.6 - 27i was 1e7 times its value off). There
// J_m (jinteger) and H1_m (recessive) are taken in the upper half-plane w
// (z or conj z) and the others formed as H2 = 2J - H1, Y = i (J - H1): sums
// without cancellation, as |H2| >= |H1| there. Below it conj gives them
// (f(conj z) = conj f(z) for J and Y, H1(conj z) = conj H2(z)). which: 1
// H1, 2 H2, 3 Y, of the order m >= 0.
cmplx offaxis(cmplx z, int m, int which) {
    const bool upper = z.im > 0;
    const cmplx w = upper ? z : conjg(z);
    const jyhvalues v = cjyhbs(w, false);
    const cmplx j = jinteger(w, m, v);
    const cmplx h1 = recessive(w, m, v);
    cmplx f;
    if (which == 3) {
        f = cmult(plusi, csub(j, h1));
    } else {
        // the Hankel function of w whose conjugate is wanted below the axis
        const bool first = (which == 1) == upper;
        f = first ? h1 : csub(rcmult(2, j), h1);
    }
    return upper ? f : conjg(f);
}

// The Hankel function of the first (sign 1) or second (sign -1) kind: near
// the real axis J + iY (or Hankel's expansions) and the upward recurrence,
// off it offaxis.
cmplx hankel(cmplx z, int n, double sign) {
    const int m = std::abs(n);
    const double flip = n < 0 && m % 2 ? -1 : 1;
    if (std::fabs(z.im) > STABLE) return rcmult(flip, offaxis(z, m, sign > 0 ? 1 : 2));
    const jyhvalues v = cjyhbs(z, false);
    cmplx c0, c1;
    if (v.large) {
        c0 = sign > 0 ? v.hk1[0] : v.hk2[0];
        c1 = sign > 0 ? v.hk1[1] : v.hk2[1];
    } else {
        c0 = cadd(v.j0, cmult(cmplx(0, sign), v.y0));
        c1 = cadd(v.j1, cmult(cmplx(0, sign), v.y1));
    }
    return rcmult(flip, upward(c0, c1, m, z));
}

cmplx besselj(cmplx z, int n) {
    const int m = std::abs(n);
    const double sign = n < 0 && m % 2 ? -1 : 1;
    if (m > JMAX) valerr("CBESSJ");
    const jyhvalues v = cjyhbs(z, false);
    return rcmult(sign, jinteger(z, m, v));
}

cmplx bessely(cmplx z, int n) {
    const int m = std::abs(n);
    const double sign = n < 0 && m % 2 ? -1 : 1;
    if (m >= 2 && std::fabs(z.im) > STABLE) return rcmult(sign, offaxis(z, m, 3));
    const jyhvalues v = cjyhbs(z, false);
    return rcmult(sign, upward(v.y0, v.y1, m, z));
}

// Whether the routes in doubles serve z and the order m >= 0: their loops
// short (|z| up to NEARZ) and their values far inside the doubles (|Im z| up
// to NEARIM, and beyond |z| the growth Gamma(m) (2/|z|)^m of Y and the
// Hankel functions, and the fall of J, within e^NEARLOG). Elsewhere the
// scaled routes answer: BESSY(1 + 1E9i, 5) ran Miller's recurrence from
// order 1E9, and HANKEL2(1 + 1000i, 1000) carried e^1000 through doubles.
bool nearroutes(cmplx z, int m) {
    const double r = cabsv(z);
    if (r > NEARZ || std::fabs(z.im) > NEARIM) return false;
    return !(m > r && std::lgamma(double(m)) + m * std::log(2 / r) > NEARLOG);
}

// H1_m(w), Im w >= 0, m >= 0, scaled: from K of the real order m,
// H1_m(w) = (2/pi) i^(-m-1) K_m(-iw) for Re w >= 0 (-iw then on the right),
// and H1_m(w) = (-1)^(m+1) conj H1_m(-conj w) to the left (9.1.35, 9.1.40).
cscaled h1upper(cmplx w, int m) {
    if (w.re < 0) {
        const cscaled h = h1upper(cneg(conjg(w)), m);
        return cscaledof(rcmult(m % 2 ? 1 : -1, conjg(h.m)), h.e);
    }
    return cscaledmul(cscaledof(rcmult(TWOOVERPI, ipow(-m - 1)), 0), cbsslkscaled(cmult(minusi, w), m));
}

// The Hankel functions (which 1 or -1), J (0) or Y (2) of the order m >= 0
// at z, scaled: J by cbsslj, the recessive Hankel function by h1upper (H1
// on and above the axis, H2 below, where conj takes them), and the others
// from these two (H2 = 2J - H1, Y = i (J - H1) above).
cscaled jyhscaled(cmplx z, int m, int which) {
    const bool upper = !(z.im < 0);
    const cmplx w = upper ? z : conjg(z);
    cscaled j = cbssljscaled(w, cmplx(m, 0)), h1 = h1upper(w, m);
    // on the axes the part of J that is 0 carries rounding of the other, a
    // part that beyond the doubles came out as MAXPOS: J_m(x) is real,
    // J_m(iy) = i^m I_m(y) real or imaginary by m; on the positive real axis
    // H1 = J + iY with Y real (HANKEL1(1, 200) had real part +MAXPOS for
    // 7.9E-436, HANKEL1(-800i, 0) imaginary part +MAXPOS)
    if (w.re == 0) {
        if (m % 2) j.m.re = 0; else j.m.im = 0;
    } else if (w.im == 0) {
        j.m.im = 0;
        if (w.re > 0) h1 = cscaledadd(j, cscaledof(cmplx(0, h1.m.im), h1.e));
    }
    cscaled v;
    if (which == 0) {
        v = j;
    } else if (which == 2) {
        v = cscaledmul(cscaledof(plusi, 0), cscaledadd(j, cscaledneg(h1)));
    } else if ((which == 1) == upper) {
        v = h1;
    } else {
        v = cscaledadd(cscaledmul(cscaledof(cmplx(2, 0), 0), j), cscaledneg(h1));
    }
    return upper ? v : cscaledof(conjg(v.m), v.e);
}

// The functions of cbess beyond nearroutes, of the order n at z != 0.
cmplx farroutes(cmplx z, int n, int16_t code) {
    const int m = std::abs(n);
    const double flip = n < 0 && m % 2 ? -1 : 1;
    cscaled v;
    switch (code) {
        case -658: v = jyhscaled(z, m, 1); break;
        case -659: v = jyhscaled(z, m, -1); break;
        case -26: v = jyhscaled(z, m, 0); break;
        case -27: v = jyhscaled(z, m, 2); break;
        case -28: return cunscale(cscaledmul(cscaledof(ipow(-m), 0), jyhscaled(cmult(plusi, z), m, 0)));
        default: {
            // K: (i pi/2) i^m H1_m(iz) up to arg z = pi/2, -(i pi/2) i^-m H2_m(-iz) beyond
            if (cargTAVO(z) <= PI / 2)
                return cunscale(cscaledmul(cscaledof(cmult(cmplx(0, PI / 2), ipow(m)), 0), jyhscaled(cmult(plusi, z), m, 1)));
            return cunscale(
                cscaledmul(cscaledof(cmult(cmplx(0, -PI / 2), ipow(-m)), 0), jyhscaled(cmult(minusi, z), m, -1)));
        }
    }
    return cunscale(cscaledmul(cscaledof(cmplx(flip, 0), 0), v));
}

}  // namespace

// Y_n(z) by the Hankel function that dominates it, scaled: (i/2) H2_n above
// the axis, -(i/2) H1_n below it; the other lies below its rounding, and so
// do the algebraic terms by which the Struve function H_n differs from Y_n
// (cstruve.cpp). STRUVEL(1000, 0) was MAXPOS/87, the exponential's MAXPOS
// times the amplitude, for 2.5E432 (the overflow table's rows STRUVEL and
// STRUVEH).
cscaled cbessydominant(cmplx z, int n) {
    const double r = cabsv(z), theta = z.re != 0 ? std::atan(z.im / z.re) : (z.im >= 0 ? PI / 2 : -PI / 2);
    cmplx f, p, iq, ichi;
    hankelparts(z, theta, r, n, &f, &p, &iq, &ichi);
    const cscaled v = z.im > 0
                          ? cscaledmul(cscaledexp(cneg(ichi)), cscaledof(cmult(cmplx(0, 0.5), cmult(f, csub(p, iq))), 0))
                          : cscaledmul(cscaledexp(ichi), cscaledof(cmult(cmplx(0, -0.5), cmult(f, cadd(p, iq))), 0));
    if (z.re != 0) return v;
    // on the imaginary axis Y_n(iy) = i^(n+1) I_n(y) - (2/pi) i^-n K_n(y)
    // lies on an axis (its conjugate below): the phase's rounding, times
    // e^|y|, would give the other part MAXPOS
    const cmplx axis = z.im > 0 ? ipow(n + 1) : conjg(ipow(n + 1));
    return cscaledof(rcmult(cabsv(v.m), axis), v.e);
}

cscaled cbessyscaled(cmplx z, int n) {
    const int m = std::abs(n);
    if (nearroutes(z, m)) return cscaledof(bessely(z, n), 0);
    const cscaled v = jyhscaled(z, m, 2);
    return n < 0 && m % 2 ? cscaledneg(v) : v;
}

cscaled cbessjscaled(cmplx z, int n) {
    if (nearroutes(z, n)) {
        // Miller's values pass below the doubles where J_n falls far below
        // J_0 and J_1 (J_1400(536 + 450i), 5.2E-243 beside 1E195, came out 0)
        const jyhvalues v = cjyhbs(z, false);
        const cmplx j = jinteger(z, n, v);
        if (cabsv(j) > 1e-200 * (cabsv(v.j0) + cabsv(v.j1))) return cscaledof(j, 0);
    }
    return jyhscaled(z, n, 0);
}

cmplx cbess(cmplx z, double nu, int16_t code) {
    const double fl = std::floor(nu);
    if (fl != nu || std::fabs(fl) > CBESSORDERMAX) valerr("CBESS");
    const int n = int(fl);
    if (z.re == 0 && z.im == 0) {
        // the Struve functions are entire for n >= -1
        if ((code == -289 || code == -290) && n >= -1) return n == -1 ? cmplx(TWOOVERPI, 0) : czero;
        valerr("CBESS");
    }
    if ((code == -26 || code == -28) && std::abs(n) > JMAX) valerr("CBESSJ");
    if (code != -289 && code != -290 && !nearroutes(code == -28 || code == -29 ? cmult(plusi, z) : z, std::abs(n)))
        return farroutes(z, n, code);
    switch (code) {
        case -289: return struveh(z, n);
        case -290: return rotquarter(struveh(cmult(plusi, z), n), 3 - n);
        case -658: return hankel(z, n, 1);
        case -659: return hankel(z, n, -1);
        case -26: return besselj(z, n);
        case -27: return bessely(z, n);
        case -28: return cmult(ipow(-n), besselj(cmult(plusi, z), n));
        case -29: {
            const int m = std::abs(n);
            const double phi = cargTAVO(z);
            if (phi <= PI / 2) return cmult(cmult(cmplx(0, PI / 2), ipow(m)), hankel(cmult(plusi, z), m, 1));
            return cmult(cmult(cmplx(0, -PI / 2), ipow(-m)), hankel(cmult(minusi, z), m, -1));
        }
        default: valerr("CBESS");
    }
}

}  // namespace tavo
