// Bessel functions of a complex argument and a complex order.
//
// Methods, the built-ins' routes:
// - J and I: the closed forms of half-odd orders -1/2 to -5/2 (sqrt(2/(pi
//   z)) cos z, ... and the recurrence); Kummer's M (Abramowitz
//   and Stegun 13.6.1, 13.6.3: J_nu(z) = (z/2)^nu e^(-iz) M(nu + 1/2, 2 nu +
//   1, 2iz)/Gamma(nu + 1), I at 2z) wherever M's sums leave at most 1e-13 of
//   their value and its exponentials stay far inside the doubles (|nu| <=
//   150, |Im z| <= 300); elsewhere cbsslj (cbsslj.cpp), I_nu(z) = e^(-i nu
//   pi/2) J_nu(iz) up to arg z = pi/2 and e^(3i nu pi/2) J_nu(iz) beyond.
//   A negative integral order, where Gamma(nu + 1) has its pole, is cbsslj's
//   J_-n = (-1)^n J_n (it was refused, CGAMMA); a real order within
//   NEARINT of a negative integer cbsslj's reflection with Temme's K.
// - Y: of an integral order the integer-order functions (cbessint.cpp);
//   within NEARINT of one -i (H1 - J) or i (H2 - J), the Hankel function
//   from Temme's K (chankelbyk); of any other (J_nu cos(nu pi) -
//   J_-nu)/sin(nu pi), the two J by the routes above, scaled where cbsslj
//   takes one.
// - K: the closed forms of half-odd orders for Re z >= 0, continued to Re
//   z < 0 by 9.6.31 with I; Tricomi's U (13.6.10, K_nu(z) =
//   sqrt(pi) (2z)^nu e^-z U(nu + 1/2, 2 nu + 1, 2z)) up to |nu| = 3; beyond
//   (kscaled), the asymptotic expansion for |z| > 17.5 + |nu|^2/2, a real
//   order by Temme's methods (cbsslk), an order within 2.5 of the real axis
//   by the upward recurrence from U (continued to Re z < 0 from -z), any
//   other on the right by Debye's expansion of K (ckdebyescaled), the
//   integral of e^(-z cosh t) cosh(nu t) along the line through the saddle
//   point (kintegral), or the recessive Hankel function (chankel1scaled),
//   else (pi/2) (I_-nu - I_nu)/sin(nu pi).
// Mended: M's asymptotic form stopped at its first term where the terms grow
// before they fall (orders from about 9 with |z| large) and its series
// cancelled beyond |z| = 10: BESSJ(30, 24) gave 1.0431853 for -.03238122
// and BESSY(30, 24.3) -1.3441254 for .18922008 (cbsslj_test.cpp,
// PublishedStatementsAndEdges); K by U was 1e4 times off from order 10
// (BesskOverThePlane). K of a half-odd order at Re z < 0 took the upward
// recurrence at z, which loses K once the order passes |z|/2 (K_30.5(-20)
// was 1.84i for -0.447i; the halfodd block); K of an order more than 2.5
// off the real axis was refused with a loss of significance for |z| from
// 10 to 17.5 + |nu|^2/2, and of an imaginary order just beyond had its
// sign wrong (K_6i(30); the imorder block); J and Y next to an integer order
// lost the digits of the distance (Y_2.000001(10) was 1e-2 off; the nearint
// block); the closed forms of J and I down to -200 lost the fall from order
// -1/2 (I_-83.5(57.3) was -1.6E30 for 1.34).
//
// Accuracy (mpmath, tests/complex/data/cbsslj_ref.txt: 4900 points over the
// plane, |z| from 0.1 to 200, orders up to 100 of any direction, next to the
// lines where the methods change, next to zeros and far from the real axis,
// half-odd orders to 100.5 left of the imaginary axis, imaginary and complex
// orders to 40i out to |z| = 870, orders within 1e-12 to 1e-6 of the
// integers -20 to 20; tests/complex/cbsslj_test.cpp): J within 7.2e-13 and
// Y within 1.5e-11 of the larger of their modulus and (|H1| + |H2|)/2, I
// within 1.6e-12 and K within 1.1e-12 of their modulus; no point refused.
//
// Errors: those of M, U and Gamma; at z = 0 the power of 0 warns "CPOW" and
// gives 0, except the limits J_0(0) = I_0(0) = 1 and J_nu(0) = I_nu(0) = 0
// for Re nu > 0; the closed forms at z = 0 divide by zero ("complex division
// by zero"); K at z = 0 is refused ("BESSK: argument out of range"). A value beyond the doubles is MAXPOS with its sign after the
// overflow report, one below them 0 after the underflow report (cunscale);
// BESSJ, BESSY, BESSI and BESSK of an order beyond 10000 warn and give 0,
// as the real ones do (HugeOrdersEndAtOnce). K still reports a loss of
// significance and gives 0 where neither its expansions, its integral nor
// the difference of I's hold 2^-13 of its digits (no point of the table).
#include "complex/cbessel.h"

#include <algorithm>
#include <cmath>

#include "complex/cbessarg.h"
#include "complex/cbessint.h"
#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "complex/kummer.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"

namespace tavo {

// The principal square root (arg in (-pi/2, pi/2]).
cmplx cprincipalsqrt(cmplx z) {
    const cmplx s = csqrtTAVO(z);
    return z.im < 0 ? cneg(s) : s;
}

namespace {

constexpr double PI = 3.141592653589793;
constexpr double SQRT2OVERPI = 0.7978845608028654;    // sqrt(2/pi)
constexpr double SQRTPIOVER2 = 1.2533141373155003;    // sqrt(pi/2)
constexpr double SQRTPI = 1.7724538509055159;

// A real order nu that is a half-odd integer; *h gets the nearest one.
bool halfodd(cmplx nu, double *h) {
    if (nu.im != 0) return false;
    const double a = std::fabs(nu.re);
    if (!isnearint(2 * a) || isnearint(a)) return false;
    *h = std::round(2 * nu.re) / 2;
    return true;
}

// The limit at z = 0 of J or I of order nu, when it is finite: *v gets it.
bool atzero(cmplx z, cmplx nu, cmplx *v) {
    if (z.re != 0 || z.im != 0) return false;
    if (nu.re == 0 && nu.im == 0) {
        *v = one;
        return true;
    }
    if (nu.re > 0) {
        *v = czero;
        return true;
    }
    return false;
}

// J (modified false) or I of a half-odd order h <= -1/2 by the closed forms
// and the downward recurrence.
cmplx halfoddji(cmplx z, double h, bool modified) {
    const cmplx s = cdiv(cmplx(SQRT2OVERPI, 0), cprincipalsqrt(z));
    cmplx up = cmult(s, modified ? csinhTAVO(z) : csinTAVO(z));    // order 1/2
    cmplx cur = cmult(s, modified ? ccoshTAVO(z) : ccosTAVO(z));   // order -1/2
    const cmplx rz = cdiv(one, z);
    for (double k = -1.5; k >= h - 0.25; k -= 1) {
        const cmplx t = cmult(rcmult(2 * k + 2, rz), cur);
        const cmplx next = modified ? cadd(up, t) : csub(t, up);
        up = cur;
        cur = next;
    }
    return cur;
}

// The M route is tried only where its exponentials, powers and gamma
// function stay far inside the doubles (whatever lies beyond is cbsslj's):
// |nu| <= MBOXORDER, the exponents |Im z| (|Re z| for I) and |nu|
// (|ln(|z|/2)| + pi) at most MBOXEXP (M's transformation doubles the
// first), and 1 + nu not within 1e-7 of a pole of gamma (CGAMMA there).
constexpr double MBOXORDER = 150;
constexpr double MBOXEXP = 300;
// The M route's value stands where M's sums leave at most this error
// relative to it; elsewhere cbsslj's methods take over.
constexpr double MROUTETOL = 1e-13;
// The closed forms of half-odd orders serve down to -HALFODDMAX, and while
// |Im z| (|Re z| for I) stays below the exponential's overflow.
constexpr double HALFODDMAX = 200;
constexpr double HALFODDCLOSED = 2.5;  // J and I: the closed forms down to -2.5
constexpr double HALFODDEXP = 700;
// K by U up to this |nu|; its expansion for large argument beyond
// KEXPANSION + |nu|^2/2, with at most KEXPTERMS terms (as Hankel's of J).
constexpr double KUORDER = 3;
constexpr double KEXPANSION = 17.5;
constexpr int KEXPTERMS = 35;
// K as a difference of I's no further than where it cancels 2^KLOSSBITS
// (the I's good to 1e-14 then leave 1e-10).
constexpr int64_t KLOSSBITS = 13;


bool mroutebox(cmplx z, cmplx nu, bool modified) {
    const double r = cabsv(z), an = cabsv(nu);
    if (an > MBOXORDER) return false;
    if ((modified ? std::fabs(z.re) : std::fabs(z.im)) > MBOXEXP) return false;
    if (an * (std::fabs(std::log(r / 2)) + PI) > MBOXEXP) return false;
    const cmplx n1 = rcadd(1, nu);
    return !(n1.re < 0.5 && std::fabs(n1.im) < NEARINT && std::fabs(n1.re - std::nearbyint(n1.re)) < NEARINT);
}


// J (modified false) or I by the closed forms of a half-odd order, or by M
// where that route holds its accuracy (the limits at z = 0 included): *v
// gets it; false elsewhere.
bool jimroute(cmplx z, cmplx nu, bool modified, cmplx *v) {
    double h;
    if (halfodd(nu, &h) && nu.re <= 0) {
        // the downward recurrence of the closed forms loses the ratio of its
        // start to its end, which grows with the order beside |z|
        // (I_-83.5(57.3) was -1.6E30 for 1.34): beyond HALFODDCLOSED cbsslj
        if ((-h <= HALFODDCLOSED || (z.re == 0 && z.im == 0)) && std::fabs(modified ? z.re : z.im) < HALFODDEXP) {
            *v = halfoddji(z, h, modified);
            return true;
        }
        if (z.re != 0 || z.im != 0) return false;
    }
    if (atzero(z, nu, v)) return true;
    if (z.re == 0 && z.im == 0) {
        *v = cpowTAVO(z, nu);  // the power of 0 warns "CPOW" and gives 0
        return true;
    }
    if (!mroutebox(z, nu, modified)) return false;
    const cmplx w = modified ? z : cmult(plusi, z);
    double err;
    const cmplx m = cchm(rcadd(0.5, nu), rcadd(1, rcmult(2, nu)), rcmult(2, w), -1, &err);
    if (!(err <= MROUTETOL)) return false;
    const cmplx p = cpowTAVO(rcmult(0.5, z), nu);
    *v = cdiv(cmult(cmult(p, cexpTAVO(cneg(w))), m), cgammarows(rcadd(1, nu)));
    return true;
}

// I_nu(z) = e^(-i nu pi/2) J_nu(iz) for arg z <= pi/2, e^(3i nu pi/2)
// J_nu(iz) above (the principal J at the point iz, whose argument then
// lies below -pi/2), scaled.
cscaled iscaled(cmplx z, cmplx nu) {
    const double c = cargTAVO(z) <= PI / 2 ? -0.5 : 1.5;
    return cscaledmul(cscaledexpipi(nu, c), cbssljscaled(cmult(plusi, z), nu));
}

// K by Tricomi's U (A and S 13.6.10): sqrt(pi) (2z)^nu e^-z U(nu + 1/2,
// 2 nu + 1, 2z).
cmplx kbyu(cmplx z, cmplx nu) {
    const cmplx z2 = rcmult(2, z);
    const cmplx u = cchu(rcadd(0.5, nu), rcadd(1, rcmult(2, nu)), z2);
    return cdiv(rcmult(SQRTPI, cmult(cpowTAVO(z2, nu), u)), cexpTAVO(z));
}

cscaled kright(cmplx z, cmplx nu);

// K_nu(z) of an order beyond KUORDER or an argument beyond the U route,
// scaled: for |z| > 17.5 + |nu|^2/2 its asymptotic expansion (A and S
// 9.7.2, as Hankel's for J); else, K being even in nu, at Re nu >= 0: a
// real order by cbsslk, an order within KUORDER - 1/2 of the real axis by
// the upward recurrence K_(m+1) = K_(m-1) + (2m/z) K_m (K grows with the
// order, so the recurrence keeps it) from U at the orders nu0 and nu0 + 1,
// Re nu0 in (-1/2, 1/2] (continued to Re z < 0 from -z), and any other on
// the right by Debye's expansion of K or the recessive Hankel function,
// else by (pi/2) (I_-nu - I_nu)/sin(nu pi) (kright).
cscaled kscaled(cmplx z, cmplx nu) {
    if (cabsv(z) > KEXPANSION + (nu.re * nu.re + nu.im * nu.im) / 2) {
        // sqrt(pi/(2z)) e^-z sum_k t_k, t_k = t_(k-1) (4 nu^2 - (2k - 1)^2)/(8kz)
        const cmplx mu = rcmult(4, cmult(nu, nu)), r8 = cdiv(one, rcmult(8, z));
        cmplx t = one, sum = one;
        for (int k = 1; k < KEXPTERMS; ++k) {
            const double odd = 2.0 * k - 1;
            t = cmult(t, rcmult(1.0 / k, cmult(rcadd(-odd * odd, mu), r8)));
            const cmplx next = cadd(sum, t);
            if (next.re == sum.re && next.im == sum.im) break;
            sum = next;
        }
        const cmplx amp = cdiv(cmplx(SQRTPIOVER2, 0), cprincipalsqrt(z));
        return cscaledmul(cscaledexp(cneg(z)), cscaledof(cmult(amp, sum), 0));
    }
    if (nu.re < 0) nu = cneg(nu);
    if (nu.im == 0) return cbsslkscaled(z, nu.re);
    if (z.re < 0 && std::fabs(nu.im) <= KUORDER - 0.5) {
        // K_nu(w e^(+-i pi)) = e^(-+i nu pi) K_nu(w) -+ i pi I_nu(w), w = -z
        // (A and S 9.6.31), + for Im z >= 0, where the recurrence from U
        // would carry U's error at Re z < 0 (1e16 times at 59.6 + 1.05i at
        // -37.6 + 14.1i); with |Im nu| larger the two terms cancel (by 1e20
        // at 3.15 - 18.1i at -1.95 - 19.9i) and the I's serve at z itself
        const double sg = z.im < 0 ? -1 : 1;
        const cmplx w = cneg(z);
        const cscaled kw = cscaledmul(cscaledexpipi(nu, -sg), kright(w, nu));
        return cscaledadd(kw, cscaledmul(cscaledof(cmplx(0, -sg * PI), 0), iscaled(w, nu)));
    }
    return kright(z, nu);
}

// K_nu(z) = (1/2) int e^(-z cosh t + nu t) dt over the line Im t = c
// from -infinity to infinity (A and S 9.6.24 with the path moved off the
// real axis, which Re z > 0 allows while |c| < pi/2 - |arg z|), c the
// height of the saddle t0 = asinh(nu/z) held inside that strip, by the
// trapezoidal rule, which converges geometrically for this integrand: the
// step halved from 1/KINTSTEP0 until two sums agree to 1e-15 |phi(t0)|, at most
// KINTHALVINGS times. False where the sum cancels beyond 2^KLOSSBITS of the
// largest term (the line far from the path of steepest descent) or no
// agreement comes.
constexpr double KINTSTEP0 = 4;
constexpr int KINTHALVINGS = 12;
constexpr double KINTDROP = 46;  // the line ends where e^(Re phi) falls by e^46 below its peak
bool kintegral(cmplx z, cmplx nu, cscaled *k) {
    const double argz = std::fabs(cargTAVO(z));
    const double room = PI / 2 - argz;
    if (!(room > 0.05)) return false;
    const cmplx big = cprincipalsqrt(cadd(cmult(nu, nu), cmult(z, z)));
    const cmplx t0 = clog(cdiv(cadd(nu, big), z));
    double c = std::isfinite(t0.im) ? t0.im : 0, s0 = std::isfinite(t0.re) ? t0.re : 0;
    c = std::clamp(c, -0.97 * room, 0.97 * room);
    auto phi = [&](double s) {
        const cmplx t(s, c);
        return cadd(cneg(cmult(z, ccoshTAVO(t))), cmult(nu, t));
    };
    // the ends of the line: from the peak until Re phi falls KINTDROP below it
    // the phase's rounding: the sums agree no closer than |phi| 1e-16
    // (K_34.3i(191) never agreed to 1e-15, and took a Hankel route that
    // gave its sign wrong)
    const cmplx ph0 = phi(s0);
    const double top = ph0.re, phase = std::max(1.0, cabsv(ph0));
    double peak = top, lo = s0, hi = s0;
    for (int i = 0; i < 4000; ++i) {
        hi += 0.25;
        const double p = phi(hi).re;
        peak = std::max(peak, p);
        if (p < peak - KINTDROP && hi - s0 > 1) break;
    }
    for (int i = 0; i < 4000; ++i) {
        lo -= 0.25;
        const double p = phi(lo).re;
        peak = std::max(peak, p);
        if (p < peak - KINTDROP && s0 - lo > 1) break;
    }
    // sums of e^(phi - peak) at the nodes lo + j h
    double h = 1 / KINTSTEP0;
    cmplx sum = czero;
    double absum = 0;
    const int64_t n0 = int64_t(std::ceil((hi - lo) * KINTSTEP0));
    if (n0 > 100000) return false;
    for (int64_t j = 0; j <= n0; ++j) {
        const cmplx f = cexpTAVO(rcadd(-peak, phi(lo + double(j) * h)));
        sum = cadd(sum, f);
        absum += cabsv(f);
    }
    cmplx prev = rcmult(h, sum);
    bool done = false;
    for (int level = 1; level <= KINTHALVINGS && !done; ++level) {
        h /= 2;
        const int64_t n = int64_t(std::llround((hi - lo) / h));
        for (int64_t j = 1; j < n; j += 2) {
            if (j % 4096 == 1) tavopollflags();
            const cmplx f = cexpTAVO(rcadd(-peak, phi(lo + double(j) * h)));
            sum = cadd(sum, f);
            absum += cabsv(f);
        }
        const cmplx cur = rcmult(h, sum);
        done = cabsv(csub(cur, prev)) <= 1e-15 * phase * cabsv(cur);
        prev = cur;
    }
    const double mod = cabsv(prev);
    if (!done || !(mod > 0) || absum * h > std::ldexp(mod, int(KLOSSBITS))) return false;
    // K_ib(x) is real (K is even in nu, and K_conj(nu)(x) = conj K_nu(x))
    if (z.im == 0 && nu.re == 0) prev.im = 0;
    *k = cscaledmul(cscaledexp(cmplx(peak, 0)), cscaledof(rcmult(0.5, prev), 0));
    return true;
}

// K_nu(z), Re z >= 0, Re nu >= 0, Im nu != 0, |z| <= 17.5 + |nu|^2/2: see kscaled.
cscaled kright(cmplx z, cmplx nu) {
    if (std::fabs(nu.im) <= KUORDER - 0.5) {
        const double n = std::nearbyint(nu.re);
        const cmplx nu0 = rcadd(-n, nu);
        const cscaled low = cscaledof(kbyu(z, nu0), 0);
        if (n == 0) return low;
        return ckupward(z, rcadd(1, nu0), low, cscaledof(kbyu(z, rcadd(1, nu0)), 0), int64_t(n) - 1);
    }
    cscaled kd;
    if (z.re > 0 && ckdebyescaled(z, nu, &kd)) return kd;
    if (z.re > 0 && kintegral(z, nu, &kd)) return kd;
    if (z.re > 0) {
        // K recessive: K = (pi/2) i^(nu+1) H1_nu(iz) below the axis, (pi/2)
        // (-i)^(nu+1) H2_nu(-iz) = (pi/2) (-i)^(nu+1) conj H1_conj(nu)(i conj z)
        // on and above it, the Hankel functions in the first quadrant
        const bool below = z.im < 0;
        const cmplx w = below ? cmult(plusi, z) : cmplx(z.im, z.re);
        cscaled h;
        if (chankel1scaled(w, below ? nu : conjg(nu), &h)) {
            if (!below) h.m = conjg(h.m);
            return cscaledmul(cscaledmul(cscaledof(cmplx(PI / 2, 0), 0), cscaledexpipi(rcadd(1, nu), below ? 0.5 : -0.5)), h);
        }
    }
    cmplx s, c;
    cscaled f;
    csincospiscaled(nu, &s, &c, &f);
    const cscaled im = iscaled(z, cneg(nu)), ip = iscaled(z, nu);
    const cscaled diff = cscaledadd(im, cscaledneg(ip));
    // where the difference cancels the I's beyond 2^KLOSSBITS (K recessive,
    // |Im nu| > 2.5, |z| below about 40, where neither expansion converges
    // at an order in reach), no value: the loss of significance
    if ((diff.m.re == 0 && diff.m.im == 0) || std::max(im.e, ip.e) - diff.e > KLOSSBITS) {
        double r = cabsv(z);
        return cscaledof(cmplx(TavoMathErr(TLOSS_ERR, "BESSK", &r, nullptr, 0.0), 0), 0);
    }
    return cscaleddiv(cscaledmul(cscaledof(cmplx(PI / 2, 0), 0), diff), cscaledmul(f, cscaledof(s, 0)));
}

}  // namespace

cmplx Jbessel(cmplx z, cmplx nu) {
    cmplx v;
    if (badorder(cabsv(nu), "BESSJ")) return czero;
    if (jimroute(z, nu, false, &v)) return v;
    cscaled s = cbssljscaled(z, nu);
    if (z.re == 0 && nu.im == 0) {
        // J_nu(iy) = e^(+-i nu pi/2) I_nu(|y|) lies on that ray: the rounding
        // of the phase, times a value beyond the doubles, gave BESSJ(LIST(0,
        // 800)', 3) the real part -MAXPOS (it is -i I_3(800); the overflow
        // table's row BESSJ)
        double sn, cs;
        sincospi(nu.re / 2, &sn, &cs);
        const cmplx d(cs, z.im > 0 ? sn : -sn);
        s.m = rcmult(s.m.re * d.re + s.m.im * d.im, d);
    }
    return cunscale(s);
}

cscaled Ibesselscaled(cmplx z, cmplx nu) {
    cmplx v;
    if (jimroute(z, nu, true, &v)) return cscaledof(v, 0);
    return iscaled(z, nu);
}

cmplx Ibessel(cmplx z, cmplx nu) {
    if (badorder(cabsv(nu), "BESSI")) return czero;
    cscaled v = Ibesselscaled(z, nu);
    // I of a real order on the positive axis is real: the rounding of the
    // phase, times a value beyond the doubles, gave BESSI(LIST(800, 0)', 3)
    // the imaginary part -MAXPOS (the overflow table's row BESSI)
    if (z.im == 0 && z.re > 0 && nu.im == 0) v.m.im = 0;
    return cunscale(v);
}

cmplx Ybessel(cmplx z, cmplx nu) {
    // the bound first: an integral order went on to cbess, where BESSY of
    // order 20000 was -MAXPOS and one of 40000 abandoned "CBESS"
    if (badorder(cabsv(nu), "BESSY")) return czero;
    if (nu.im == 0 && nu.re == std::trunc(nu.re)) return cbess(z, nu.re, -27);
    if (nearinteger(nu) && (z.re != 0 || z.im != 0)) {
        // Y = -i (H1 - J) or i (H2 - J) with the Hankel function from K (the
        // M route of J_-2.000001(10) lost 1e-8, and the quotient by sin(nu
        // pi) made it 1e-2 of Y)
        bool first;
        const cscaled h = chankelbyk(z, nu.re, &first);
        cmplx jv;
        const cscaled j = jimroute(z, nu, false, &jv) ? cscaledof(jv, 0) : cbssljscaled(z, nu);
        cmplx y = cunscale(cscaledmul(cscaledof(first ? minusi : plusi, 0), cscaledadd(h, cscaledneg(j))));
        if (z.im == 0 && z.re > 0) y.im = 0;
        return y;
    }
    cmplx j, jm;
    if (jimroute(z, nu, false, &j) && jimroute(z, cneg(nu), false, &jm)) {
        const cmplx pn = rcmult(PI, nu);
        return cdiv(csub(cmult(j, ccosTAVO(pn)), jm), csinTAVO(pn));
    }
    // (J_nu cos(nu pi) - J_-nu)/sin(nu pi), the values scaled
    cmplx s, c;
    cscaled f;
    csincospiscaled(nu, &s, &c, &f);
    const cscaled jn = cbssljscaled(z, nu), jmn = cbssljscaled(z, cneg(nu));
    const cscaled num = cscaledadd(cscaledmul(jn, cscaledmul(f, cscaledof(c, 0))), cscaledneg(jmn));
    return cunscale(cscaleddiv(num, cscaledmul(f, cscaledof(s, 0))));
}

namespace {

// K of the half-odd order m > 0 by the closed form of order 1/2 and the
// upward recurrence K_(k+1) = K_(k-1) + (2k/z) K_k, which keeps K for Re z
// >= 0; the members under a common binary exponent, with e^-z's: next to
// z = 0 they left the doubles, and inf - inf gave BESSK(LIST(1E-300,
// 1E-300)', 5.5) as 0 after two 0/0 reports (the overflow table's row).
cscaled khalfodd(cmplx z, double m) {
    const cscaled k0 = cscaledmul(cscaledexp(cneg(z)), cscaledof(cdiv(cmplx(SQRTPIOVER2, 0), cprincipalsqrt(z)), 0));
    cmplx prev = k0.m, cur = k0.m;  // orders -1/2 and 1/2
    int64_t e = k0.e;
    const cmplx rz = cdiv(one, z);
    const int steps = int(m - 0.5 + 0.25);
    for (int i = 1; i <= steps; ++i) {
        cscaledrescale(&prev, &cur, &e);
        const cmplx next = cadd(prev, cmult(rcmult(2 * i - 1, rz), cur));
        prev = cur;
        cur = next;
    }
    return cscaledof(cur, e);
}

}  // namespace

cmplx Kbessel(cmplx z, cmplx nu) {
    // K has no value at 0: it grows as z^-|Re nu| (as -log z at order 0)
    // and swings without bound in phase at an imaginary order. Refused by
    // the built-in's name: BESSK(LIST(0, 0)', -3) went on to U and the power
    // of 0 and gave 0 after the warning "CPOW", order 3 stopped with "CHU:
    // argument out of range", order 0.5 with "complex division by zero"
    // (cbsslj_test.cpp, KAtZeroIsRefused).
    if (z.re == 0 && z.im == 0) valerr("BESSK");
    double h;
    if (halfodd(nu, &h) && std::fabs(h) <= HALFODDMAX && std::fabs(z.re) < HALFODDEXP) {
        if (z.re >= 0) return cunscale(khalfodd(z, std::fabs(h)));
        // left of the imaginary axis the upward recurrence at z loses K once
        // the order passes about |z|/2 (K_30.5(-20) was 1.84i for -0.447i):
        // K_nu(w e^(+-i pi)) = e^(-+i nu pi) K_nu(w) -+ i pi I_nu(w), w = -z,
        // + for Im z >= 0 (A and S 9.6.31), as for the other orders
        const double sg = z.im < 0 ? -1 : 1;
        const cmplx w = cneg(z);
        const cmplx hn(h, 0);
        const cscaled kw = cscaledmul(cscaledexpipi(hn, -sg), khalfodd(w, std::fabs(h)));
        cscaled v = cscaledadd(kw, cscaledmul(cscaledof(cmplx(0, -sg * PI), 0), Ibesselscaled(w, hn)));
        if (z.im == 0) v.m.re = 0;  // e^(-+i h pi) = -+i sin(h pi): imaginary on the negative axis
        return cunscale(v);
    }
    if (cabsv(nu) <= KUORDER && std::fabs(z.re) < HALFODDEXP && !nearinteger(nu)) return kbyu(z, nu);
    if (badorder(cabsv(nu), "BESSK")) return czero;
    return cunscale(kscaled(z, nu));
}

}  // namespace tavo
