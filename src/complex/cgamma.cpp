// The complex gamma family.
//
// Methods and sources: clngam, c9lgmc, clnrel, cpsi and clbeta follow the
// SLATEC routines CLNGAM, C9LGMC, CLNREL, CPSI and CLBETA (W. Fullerton,
// Los Alamos) in double precision: Stirling's series of ten terms for |z|
// above 8.81 (8.80 in c9lgmc) away from the negative real axis, the upward
// recurrence below that, the reflection formula near the negative real axis;
// warnings and 0 where SLATEC stops. cgamma: reflection for Re z < 0, the
// shift of z to Re w >= 10 and Im w < Re w, Stirling's series of eleven terms
// (Abramowitz and Stegun 6.1.40) until a term is negligible, the shift undone
// by the logarithm of the product of the shifted factors (formed in pieces
// that cannot overflow), and the exponential; the reflection's sine takes its
// argument reduced modulo 2 first, so that large negative arguments keep
// their accuracy, and beyond pi |Im z| = 700, where the sine leaves the
// doubles, the reflection goes through logarithms alone, as clngam's does
// (reflectlog). A real argument sums its series down to a term below the
// rounding of the sum (a tolerance of 1e-7 would give eight digits). On the
// negative real axis clngam takes the side above the axis (imaginary part
// -k pi) in its reflection as in its recurrence.
//
// Accuracy (tests/complex/cgamma_test.cpp, CgammaTest.ValuesAgainstMpmath,
// over data/cref.txt: mpmath at 30 digits, |z| up to 150, the negative real
// axis with both signs of zero and 1e-12 off it; the bounds the test holds
// on each part): cgamma and clngam within 1e-14 relative to the value's
// modulus plus 8 units of its sensitivity |z f'(z)| to the rounding of z
// (for Gamma that is its phase, about |z ln z| units: 2e-13 at 3 - 150i),
// clngam also 1e-14 absolute; cpsi within 1e-14 relative plus 1e-14
// absolute and the same 8 units. cgamma so too left of the imaginary axis
// out to |Im z| = 1000 (CgammaTest.ReflectionFarOffTheAxis, block
// cgammafar: Re z from -20 to -0.5, |Im z| from 200), where a value below
// the normal numbers is 0 after the underflow report.
//
// Errors: cgamma abandons the statement within 1e-7 of 0 or a negative
// integer (valerr "CGAMMA"); the others warn as their declarations say and
// return 0 or the computed value; overflow and underflow of the final
// exponential are reported by the guarded exponential.
#include "complex/cgamma.h"

#include <cmath>

#include "complex/celem.h"
#include "complex/cmplx.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI = DDPI.hi;
constexpr double TWOPI = 2 * DDPI.hi;

// The derived constants of the SLATEC routines, from the machine constants
// (their values for MACHEPS = 2^-52 in the comments).
struct gammaconsts {
    int nterm;          // 10: the series' terms
    double bound9;      // 8.80418: c9lgmc's Stirling bound
    double bound;       // 8.81171: clngam's and cpsi's
    double bigarg;      // 2^26: 1/(12 z) beyond it
    double xmax;        // 3.745e306: c9lgmc's value underflows to 0 beyond it
    double dxrel2;      // 2.107e-8: clngam's and clnrel's near-integer tolerance
    double dxrel;       // 1.490e-8: cpsi's
    double xsmall;      // 2.2497e-308: cpsi's smallest argument
    double xhuge;       // 2^52: cpsi's log z alone beyond it
};

const gammaconsts &consts() {
    static const gammaconsts k = [] {
        gammaconsts c{};
        c.nterm = int(-0.3 * std::log(MACHEPS));
        const double p = std::pow(0.1 * MACHEPS, -1.0 / (2 * c.nterm - 1));
        c.bound9 = 0.117 * c.nterm * p;
        c.bound = 0.1171 * c.nterm * p;
        c.bigarg = 1 / std::sqrt(MACHEPS);
        c.xmax = std::exp(std::min(std::log(MAXPOS / 12), -std::log(12 * MINPOS)));
        c.dxrel2 = std::sqrt(2 * MACHEPS);
        c.dxrel = std::sqrt(MACHEPS);
        c.xsmall = std::exp(std::max(std::log(MINPOS), -std::log(MAXPOS)) + 0.011);
        c.xhuge = 1 / MACHEPS;
        return c;
    }();
    return k;
}

// B_2k / (2k (2k - 1)), k = 1 .. 11 (Stirling's series of ln Gamma, which
// c9lgmc sums to its tenth term and cgamma to its eleventh), 1-based.
constexpr double bern9[12] = {0,        1.0 / 12,        -1.0 / 360,    1.0 / 1260,       -1.0 / 1680,
                              1.0 / 1188, -691.0 / 360360, 1.0 / 156,     -3617.0 / 122400, 43867.0 / 244188,
                              -174611.0 / 125400, 77683.0 / 5796};
// B_2k / (2k), k = 1 .. 13 (the asymptotic series of psi), 1-based.
constexpr double bernpsi[14] = {0,          1.0 / 12,          -1.0 / 120,       1.0 / 252,
                                -1.0 / 240, 1.0 / 132,         -691.0 / 32760,   1.0 / 12,
                                -3617.0 / 8160, 43867.0 / 14364, -174611.0 / 6600, 854513.0 / 3036,
                                -236364091.0 / 65520, 8553103.0 / 156};

cmplx times(double a, cmplx z) { return rcmult(a, z); }

}  // namespace

cmplx c9lgmc(cmplx z) {
    const gammaconsts &k = consts();
    const double a = cabsv(z), x = z.re, y = z.im;
    if ((x < 0 && std::fabs(y) < k.bound9) || a < k.bound9) {
        valwarn("C9LGMC");
        return czero;
    }
    if (a >= k.xmax) return czero;
    if (a >= k.bigarg) return cdiv(one, times(12, z));
    const cmplx q = cdiv(one, cmult(z, z));
    cmplx s = czero;
    for (int j = k.nterm; j >= 1; --j) s = rcadd(bern9[j], cmult(s, q));
    return cdiv(s, z);
}

cmplx clnrel(cmplx z) {
    const gammaconsts &k = consts();
    const cmplx w = rcadd(1, z);
    if (cabsv(w) < k.dxrel2) valwarn("CLNREL: reduced precision");
    const double rho = cabsv(z);
    if (rho > 0.375) return clog(w);
    return cmplx(0.5 * std::log1p(2 * z.re + rho * rho), cargTAVO(w));
}

cmplx clngam(cmplx z) {
    const gammaconsts &k = consts();
    const double x = z.re, y = z.im, a = cabsv(z), b = k.bound;
    cmplx corr = czero;
    if (!((x >= 0 && a > b) || (x < 0 && std::fabs(y) > b))) {
        if (a >= b) {
            // reflection: Re z < 0, |Im z| <= b; a real z takes the side
            // above the axis, as the recurrence does
            const cmplx w = y >= 0 ? conjg(z) : z;
            const cmplx e = cexpTAVO(cmult(cmplx(0.0, -TWOPI), w));
            if (ceq(e, one)) {
                valwarn("LOGGAMMA");
                return czero;
            }
            const cmplx wh = rcadd(-0.5, w);
            cmplx l = rcadd(LNSQRT2PI + 1, cneg(cmult(cmplx(0.0, PI), wh)));
            l = csub(l, clnrel(cneg(e)));
            l = cadd(l, cmult(wh, clog(csub(one, w))));
            l = csub(csub(l, w), c9lgmc(csub(one, w)));
            return y >= 0 ? conjg(l) : l;
        }
        // upward recurrence
        if (x < -0.5 && std::fabs(y) <= k.dxrel2) {
            const double n = std::ceil(x - 0.5);
            if (cabsv(cmplx(x - n, y)) / std::fabs(x) < k.dxrel2) warning("CLNGAM: reduced precision");
        }
        const int m = int(std::sqrt(b * b - y * y) - x + 1);
        double s = 0;
        cmplx p = one;
        for (int i = 0; i < m; ++i) {
            s += cargTAVO(z);
            p = cmult(z, p);
            z = rcadd(1, z);
        }
        if (ceq(p, czero)) {
            valwarn("CLNGAM");
            return czero;
        }
        corr = cmplx(-std::log(cabsv(p)), -s);
    }
    cmplx r = cmult(rcadd(-0.5, z), clog(z));
    r = csub(rcadd(LNSQRT2PI, r), z);
    return cadd(cadd(r, corr), c9lgmc(z));
}

cmplx cpsi(cmplx z) {
    const gammaconsts &k = consts();
    const double x = z.re, y = z.im, b = k.bound;
    if (y < 0) z = conjg(z);
    const double a = cabsv(z);
    cmplx corr = czero;
    if ((x >= 0 && a > b) || (x < 0 && std::fabs(y) > b)) {
        // Stirling's series directly
    } else if (a >= b) {
        // reflection: Re z < 0, |Im z| <= b
        corr = cneg(times(PI, ccotan(times(PI, z))));
        z = csub(one, z);
    } else {
        if (a == 0) {
            valwarn("CPSI");
            return czero;
        }
        if (a < k.xsmall) {
            // psi z = -1/z - Euler's constant + O(z), -1/z formed from z 2^1000
            // and given through besselscale: beyond the doubles MAXPOS with
            // the sign after the overflow report (CPSI(-1E-310) gave 0
            // without a report for +1E310)
            const cmplx w = cdiv(one, cmplx(std::ldexp(z.re, 1000), std::ldexp(z.im, 1000)));
            const cmplx psi(besselscale(-w.re, 1000, 0.0) - 0.5772156649015329, besselscale(-w.im, 1000, 0.0));
            return y <= 0 ? conjg(psi) : psi;
        }
        if (x < -0.5 && std::fabs(y) <= k.dxrel) {
            const double n = std::ceil(x - 0.5);
            if (cabsv(cmplx(z.re - n, z.im)) / std::fabs(x) < k.dxrel) warning("CPSI: reduced precision");
            if (y == 0 && x == std::trunc(x)) {
                valwarn("CPSI");
                return czero;
            }
        }
        const int m = int(std::sqrt(b * b - y * y) - x + 1);
        for (int i = 0; i < m; ++i) {
            corr = csub(corr, cdiv(one, z));
            z = rcadd(1, z);
        }
    }
    cmplx psi;
    if (a > k.xhuge) {
        psi = cadd(clog(z), corr);
    } else {
        const cmplx q = cdiv(one, cmult(z, z));
        cmplx s = czero;
        for (int j = k.nterm; j >= 1; --j) s = rcadd(bernpsi[j], cmult(q, s));
        psi = csub(csub(clog(z), cdiv(cmplx(0.5, 0.0), z)), cmult(s, q));
        psi = cadd(psi, corr);
    }
    return y <= 0 ? conjg(psi) : psi;
}

cmplx clbeta(cmplx a, cmplx b) {
    if (a.re <= 0 || b.re <= 0) {
        valwarn("LOGBETA");
        return czero;
    }
    return cadd(clngam(a), csub(clngam(b), clngam(cadd(a, b))));
}

namespace {

// Within this distance of 0 or a negative integer, cgamma is at a pole.
constexpr double POLETOL = 1e-7;
// The shift count that the second shift (Im w < Re w) stops at: beyond it
// Stirling's series at Re w >= 10 is as accurate, and Gamma under- or
// overflows.
constexpr int64_t MAXSHIFT = 32767;

// Beyond this pi Im z the reflection takes the logarithm of pi/sin(pi z)
// in closed form (reflectlog): sinh and cosh of pi Im z leave the doubles
// from 709.78, and e^(-2 pi Im z), the only term that the closed form
// leaves out, is 0 in doubles from 372.
constexpr double SINPIFAR = 700;

// log(pi/sin(pi z)) for Im z >= 0, Re z reduced modulo 2 (exactly) before
// the product with pi. Up to SINPIFAR from pi/sin(pi z) itself; beyond, with
// sin(pi z) = (i/2) e^(pi Im z - i pi Re z) (1 - e^(2 pi i z)), as ln(2 pi)
// - pi Im z + i pi (Re z - 1/2), the products with pi in double-double.
// GAMMA(-0.5 + 300i) divided by the overflowed sine, (-5.58E-107, 8.94E-107)
// after two overflow reports for (-9.76E-208, 1.563E-207) (cgamma_test.cpp,
// ReflectionFarOffTheAxis).
cmplx reflectlog(cmplx z) {
    const double x = z.re - 2 * std::nearbyint(z.re / 2);
    if (PI * z.im <= SINPIFAR) return clog(cdiv(cmplx(PI, 0.0), csinTAVO(cmplx(PI * x, PI * z.im))));
    return cmplx(ddround(ddadd(ddmul(DDPI, -z.im), 2 * LNSQRT2PI)), ddround(ddmul(DDPI, x - 0.5)));
}

// sum of log(z + j), j = 0 .. k-1, up to multiples of 2 pi i: the logarithm
// of the product, taken whenever the product grows large.
cmplx logshifts(cmplx z, int64_t k) {
    cmplx s = czero, p = one;
    for (int64_t j = 0; j < k; ++j) {
        p = cmult(p, rcadd(double(j), z));
        if (std::fabs(p.re) + std::fabs(p.im) > 1e250) {
            s = cadd(s, clog(p));
            p = one;
        }
    }
    return cadd(s, clog(p));
}

}  // namespace

cmplx cgamma(cmplx z) {
    double x = z.re, y = z.im;
    bool reflect = false, conjugate = false;
    if (x < POLETOL) {
        const double n = std::trunc(x - 0.5);
        if (cabsv(cmplx(x - n, y)) < POLETOL) valerr("CGAMMA");
        if (x < 0) {
            reflect = true;
            x = 1 - x;
            y = -y;
            z = csub(one, z);
        }
    }
    if (y < 0) {
        conjugate = true;
        y = -y;
        z.im = y;
    }
    int64_t k = 0;
    while (x < 10) {
        x += 1;
        ++k;
    }
    while (y >= x && k < MAXSHIFT) {
        x += 1;
        ++k;
    }
    const cmplx w = cmplx(x, y);
    cmplx s = rcadd(LNSQRT2PI, csub(cmult(rcadd(-0.5, w), clog(w)), w));
    // Stirling's series in 1/w: c_j / w^(2j+1)
    const cmplx r = cdiv(one, w), r2 = cmult(r, r);
    cmplx p = r;
    for (int j = 0; j <= 10; ++j) {
        const cmplx t = rcmult(bern9[j + 1], p);
        if (std::fabs(t.re) < MACHEPS * std::fabs(s.re) && (y == 0 || std::fabs(t.im) >= std::fabs(s.im))) break;
        s = cadd(s, t);
        p = cmult(p, r2);
    }
    if (k > 0) s = csub(s, logshifts(z, k));
    if (reflect) s = csub(reflectlog(z), s);
    if (conjugate) s.im = -s.im;
    return cexpTAVO(s);
}

}  // namespace tavo
