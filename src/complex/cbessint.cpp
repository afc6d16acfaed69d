// Bessel, Hankel and Struve functions of integer order and complex argument.
//
// Methods: below |z| = 30, J_k(z) for k up to |z| + 40 by the backward
// recurrence of the ratios J_k/J_(k-1) in the upper half-plane, normalised
// by e^(-iz) = J_0 + 2 sum (-i)^k J_k (Abramowitz and Stegun 9.1.41), and
// Y_0, Y_1, H_0, H_1 as the Neumann series in these J_k (9.1.88, 9.1.89,
// 12.1.19, 12.1.20); from |z| = 30, Hankel's expansions (9.2.5 to 9.2.10,
// at most 16 terms) and those of H - Y (12.1.31), with Struve H of Re z < 0
// through H_n(-z) = (-1)^(n+1) H_n(z). Higher orders: H by the upward
// recurrence 12.1.9 while the order stays below |z| (beyond 10), else by its
// power series 12.1.3; negative orders of H downward; L_n(z) = -i^(1-n)
// H_n(iz); the Hankel functions and Y upward (they dominate); J forward below
// |z| and by Miller's backward recurrence from order 82 otherwise; I and K
// from J and the Hankel functions at iz and -iz (9.6.3, 9.6.4). The factors
// e^(i n pi/2) are the exact powers of i.
//
// Accuracy (mpmath besselj, bessely, besseli, besselk, hankel1, hankel2,
// struveh, struvel at 30 digits and more, |z| <= 45, tests/complex/data):
// J, Y and I of orders -4 to 6 within 1e-12 of the modulus of the value; the
// Hankel functions of orders -3 to 4 and K within 1e-10 (the recessive ones
// through K of complex order, where J + iY would cancel); H and L of orders
// -3 to 8 within 1e-10.
//
// Errors: see cbessint.h.
#include "complex/cbessint.h"

#include <array>
#include <cmath>

#include "complex/cbessel.h"
#include "complex/celem.h"
#include "complex/cmplx.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double SMALL = 30;                          // the recurrence below this |z|, the expansions from it
constexpr int MAXM = 69;                              // the highest start order of the recurrence
constexpr double EULER = 0.577215664901533;
constexpr double PI = 3.141592653589793;
constexpr double TWOOVERPI = 0.6366197723675814;
constexpr double FOUROVERPI = 1.2732395447351628;
constexpr double SQRT2OVERPI = 0.7978845608028654;
constexpr double SQRTPI = 1.7724538509055159;
constexpr double SERIESBOUND = 10;                    // H of order >= 2 by its series up to this |z|
constexpr int16_t JMAX = 50;                          // the largest order of J
constexpr int MILLERSTART = 82;
constexpr double RECESSIVE = 9;                       // the Hankel functions through K beyond this |Im z|

// i^n for any integer n.
cmplx ipow(int n) {
    switch (((n % 4) + 4) % 4) {
        case 0: return one;
        case 1: return plusi;
        case 2: return mone;
        default: return minusi;
    }
}

// Hankel's expansions of H1_n(w), H2_n(w) for n = 0, 1 and Re w >= 0, |w| >= 30.
void hankelexp(cmplx w, double theta, double r, int n, cmplx *h1, cmplx *h2) {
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
    const cmplx iq = cmult(plusi, q), ichi = cmult(plusi, chi);
    *h1 = cmult(f, cmult(cadd(p, iq), cexpTAVO(ichi)));
    *h2 = cmult(f, cmult(csub(p, iq), cexpTAVO(cneg(ichi))));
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
        const cmplx rz = cdiv(one, z), rz2 = cmult(rz, rz);
        cmplx t = rz, s0 = rz;
        for (int k = 1; k <= 8; ++k) {
            t = cneg(rcmult((2.0 * k - 1) * (2 * k - 1), cmult(t, rz2)));
            s0 = cadd(s0, t);
            if (cabsv(t) < 1e-14) break;
        }
        cmplx u = rz2, s1 = rz2;
        for (int k = 1; k <= 8; ++k) {
            u = cneg(rcmult((2.0 * k - 1) * (2 * k + 1), cmult(u, rz2)));
            s1 = cadd(s1, u);
            if (cabsv(u) < 1e-14) break;
        }
        v.h0 = cadd(y0, rcmult(TWOOVERPI, s0));
        v.h1 = cadd(y1, rcmult(TWOOVERPI, rcadd(1, s1)));
    }
    return v;
}

namespace {

// Struve H_n(z) of z != 0.
cmplx struveh(cmplx z, int n) {
    const double r = cabsv(z);
    if (r >= SMALL && z.re < 0) return rcmult((n + 1) % 2 ? -1.0 : 1.0, struveh(cneg(z), n));
    if (n >= 2 && (r <= SERIESBOUND || r < n)) {
        // sum_k (-1)^k (z/2)^(2k+n+1)/(Gamma(k + 3/2) Gamma(k + n + 3/2))
        const cmplx h = rcmult(0.5, z), h2 = cneg(cmult(h, h));
        // (z/2)^(n+1)/(Gamma(3/2) Gamma(n + 3/2)), Gamma(n + 3/2) = Gamma(3/2) (3/2)(5/2)...(n + 1/2)
        cmplx t = rcmult(4 / PI, h);
        for (int k = 1; k <= n; ++k) t = cmult(t, rcmult(1 / (k + 0.5), h));
        cmplx s = t;
        for (int k = 0; k < 500; ++k) {
            t = cmult(rcmult(1 / ((k + 1.5) * (k + n + 1.5)), t), h2);
            s = cadd(s, t);
            if (cabsv(t) <= 1e-17 * cabsv(s)) break;
        }
        return s;
    }
    const jyhvalues v = cjyhbs(z, true);
    if (n == 0) return v.h0;
    if (n == 1) return v.h1;
    const cmplx hm1 = csub(cmplx(TWOOVERPI, 0), v.h1);
    if (n == -1) return hm1;
    const cmplx rz = cdiv(one, z);
    if (n >= 2) {
        cmplx a = v.h0, b = v.h1, p = rcmult(0.5, z);
        for (int k = 2; k <= n; ++k) {
            const cmplx c = cadd(csub(cmult(rcmult(2.0 * (k - 1), rz), b), a), rcmult(1 / (SQRTPI * gammaTAVO(k + 0.5)), p));
            a = b;
            b = c;
            p = cmult(p, rcmult(0.5, z));
        }
        return b;
    }
    cmplx a = v.h0, b = hm1, p = rcmult(2, rz);
    for (int k = -2; k >= n; --k) {
        const cmplx c = cadd(csub(cmult(rcmult(2.0 * (k + 1), rz), b), a), rcmult(1 / (SQRTPI * gammaTAVO(k + 2.5)), p));
        a = b;
        b = c;
        p = cmult(p, rcmult(2, rz));
    }
    return b;
}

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

// The Hankel function of the first (sign 1) or second (sign -1) kind. Where
// it is the recessive one (H1 above the real axis, H2 below) and |Im z| > 9,
// J + iY would cancel e^(2 |Im z|) of its digits: it comes from K there,
// H1_n(z) = (2/pi) i^(-n-1) K_n(-iz) and H2_n(z) = conj H1_n(conj z).
cmplx hankel(cmplx z, int n, double sign) {
    const int m = std::abs(n);
    const double flip = n < 0 && m % 2 ? -1 : 1;
    if (cabsv(z) < SMALL && sign * z.im > RECESSIVE) {
        const cmplx w = sign > 0 ? z : conjg(z);
        const cmplx h = cmult(rcmult(TWOOVERPI, ipow(-m - 1)), Kbessel(cmult(minusi, w), cmplx(m, 0)));
        return rcmult(flip, sign > 0 ? h : conjg(h));
    }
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
    const jyhvalues v = cjyhbs(z, false);
    if (m == 0) return v.j0;
    if (m == 1) return rcmult(sign, v.j1);
    if (m > JMAX) valerr("CBESSJ");
    if (m < cabsv(z)) return rcmult(sign, upward(v.j0, v.j1, m, z));
    const cmplx rz = cdiv(one, z);
    cmplx b2 = one, b1 = czero, keep = czero, norm = czero;  // orders 82 and 81
    for (int k = MILLERSTART - 2; k >= 0; --k) {
        const cmplx b = csub(cmult(rcmult(2.0 * (k + 1), rz), b1), b2);
        b2 = b1;
        b1 = b;
        if (k == m) keep = b;
        if (k == 0) {
            norm = cadd(norm, b);
        } else if (k % 2 == 0) {
            norm = cadd(norm, rcmult(2, b));
        }
    }
    return rcmult(sign, cdiv(keep, norm));
}

cmplx bessely(cmplx z, int n) {
    const int m = std::abs(n);
    const double sign = n < 0 && m % 2 ? -1 : 1;
    const jyhvalues v = cjyhbs(z, false);
    return rcmult(sign, upward(v.y0, v.y1, m, z));
}

}  // namespace

cmplx cbess(cmplx z, double nu, int16_t code) {
    const double fl = std::floor(nu);
    if (fl != nu || fl < -32768 || fl > 32767) valerr("CBESS");
    const int n = int(fl);
    if (z.re == 0 && z.im == 0) {
        // the Struve functions are entire for n >= -1
        if ((code == -289 || code == -290) && n >= -1) return n == -1 ? cmplx(TWOOVERPI, 0) : czero;
        valerr("CBESS");
    }
    switch (code) {
        case -289: return struveh(z, n);
        case -290: return cmult(cneg(ipow(1 - n)), struveh(cmult(plusi, z), n));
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

double struve(double x, double nu, int16_t code) { return cbess(cmplx(x, 0), nu, code).re; }

namespace {

// The derivative of H (modified false) or L of an integral order at x.
double struveder(double x, double nu, bool modified) {
    const char *label = modified ? "STRUVELD" : "STRUVED";
    const double fl = std::floor(nu);
    if (fl != nu || fl < -32768 || fl > 32767) {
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
    if (n > 0) return f(n - 1) - n / x * f(n);
    const double c = 1 / (SQRTPI * ourintpow(2, n) * gammaTAVO(n + 1.5));
    return n / x * f(n) + s * f(n + 1) + ourintpow(x, n) * c;
}

}  // namespace

double struvehder(double x, double nu) { return struveder(x, nu, false); }
double struvelder(double x, double nu) { return struveder(x, nu, true); }

}  // namespace tavo
