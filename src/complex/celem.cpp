// The complex elementary functions, each a closed formula over the complex
// arithmetic and the guarded real functions.
//
// Methods and sources: the exponential, the trigonometric and hyperbolic
// functions by their real and imaginary parts (Abramowitz and Stegun 4.3.55
// to 4.3.57, 4.5.49 to 4.5.51); the tangents divide by cos 2x + cosh 2y and
// cosh 2x +- cos 2y, which near a pole or a zero of the function cancel, so
// that there they divide by the equal sums of squares 2(cos^2 x + sinh^2 y),
// 2(sinh^2 x + cos^2 y) and 2(sinh^2 x + sin^2 y) instead (for coth with
// sinh x and sin y divided by the larger of them, so that their squares do
// not underflow next to 0). The logarithm's
// real part is ln |z| without overflow or underflow of |z|^2 (the library's
// complex logarithm where |z|^2 lies near 1 or outside the normal range), its
// imaginary part pi on the whole negative real axis. The inverse functions
// take their principal values (DLMF 4.23(ii), 4.37(ii); the reciprocal ones
// by 4.23.7-9 and 4.37.7-9) from the library's complex inverses, which are
// continuous off the cuts and exact to a few units; on the real axis, where
// the cuts lie, arcsin takes the side below the axis for x > 1 and arccos the
// side below for x < -1, every other function the side above: so arcsin 2 =
// pi/2 - 1.3170 i and arccos(-2) = pi + 1.3170 i, arcosh x = (arcosh |x|, pi)
// for x < -1, artanh x = (artanh(1/x), pi/2) for x > 1, arcsec 0.5 =
// 1.3170 i, arsech 3 = -1.2310 i (the inverse reciprocals take the direct
// function at 1/x from below where that lies on its cut).
//
// Accuracy (tests/complex/celem_test.cpp, CelemTest.ValuesAgainstMpmath,
// against mpmath at 30 digits in data/cref.txt, on grids that cross
// every cut from both sides, with both signs of zero on the axes, and on
// random points with parts from 1e-8 to 1e3): each part within 3 units (exp,
// log, sin, cos and the hyperbolic sine and cosine), 4 (asin, acos, atan and
// their hyperbolic forms), 6 (tan, sec, csc, their hyperbolic forms and the
// inverse reciprocals) or 8 (cot and coth), the test's tolerances, of the
// last place of the value's modulus plus its sensitivity
// |z f'(z)| to the rounding of z, which is large only near a branch point
// (the inverse reciprocals take 1/z rounded: near +-1 that costs up to 6e-13
// relative). The Gudermannian functions subtract pi/2 and add pi/4 beyond
// |z| = 1, and there their error is absolute, 1e-15; within, they are
// relative (see cguder). The test allows gd 6 units plus 4 eps absolute and
// agd 8 units plus 64 eps absolute.
//
// Errors: "complex division by zero" where a reciprocal is taken of an exact
// 0 (csc, cot, csch and coth at 0, the inverse reciprocals at 0, arctan i,
// artanh 1, arcoth 1); the warning "CLOG" and the value 0 for log 0 (also
// arctan(-i), artanh(-1), arcoth(-1)); "CPOW" for 0^w. The guarded real
// functions saturate and report beyond their ranges (|part| > 709, or 354 for
// the doubled parts of the tangents).
#include "complex/celem.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "complex/cmplx.h"
#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI = DDPI.hi;
constexpr double PIO2 = DDPI.hi / 2;
constexpr double PIO4 = DDPI.hi / 4;

using stdc = std::complex<double>;
cmplx of(stdc v) { return cmplx(v.real(), v.imag()); }

// The point z with the zero imaginary part that picks the side of a cut on
// the real axis: below when below is set.
stdc onaxis(double x, bool below) { return stdc(x, below ? -0.0 : 0.0); }

// ln |z| for z != 0.
double lnabs(double x, double y) {
    const double s = x * x + y * y;
    // outside [1/2, 2] the logarithm of the rounded sum is within 2 units
    if ((s > 2 && s < 1e300) || (s < 0.5 && s > 1e-300)) return 0.5 * std::log(s);
    return std::log(stdc(x, y)).real();
}

}  // namespace

cmplx clog(cmplx z) {
    const double x = z.re, y = z.im;
    if (x == 0 && y == 0) {
        valwarn("CLOG");
        return czero;
    }
    double im;
    if (x == 0) im = y > 0 ? PIO2 : -PIO2;
    else if (y == 0) im = x > 0 ? 0.0 : PI;
    else im = atan2TAVO(y, x);
    return cmplx(lnabs(x, y), im);
}

cmplx cpowTAVO(cmplx z, cmplx w) {
    if (ceq(z, czero)) {
        valwarn("CPOW");
        return czero;
    }
    return cexpTAVO(cmult(w, clog(z)));
}

cmplx csinTAVO(cmplx z) { return cmplx(coshTAVO(z.im) * sinTAVO(z.re), sinhTAVO(z.im) * cosTAVO(z.re)); }

cmplx ccosTAVO(cmplx z) { return cmplx(coshTAVO(z.im) * cosTAVO(z.re), -sinhTAVO(z.im) * sinTAVO(z.re)); }

namespace {

// cosh 2x + cos 2y (cot: cosh 2x - cos 2y), the denominator of tanh z (coth
// z); for |x| < 1, where the sum cancels near a pole or zero of the function,
// as the equal 2 (sinh^2 x + cos^2 y) (2 (sinh^2 x + sin^2 y)).
double tanhden(cmplx z, bool cot) {
    if (std::fabs(z.re) >= 1) return coshTAVO(z.re + z.re) + (cot ? -cosTAVO(z.im + z.im) : cosTAVO(z.im + z.im));
    const double s = sinhTAVO(z.re), c = cot ? sinTAVO(z.im) : cosTAVO(z.im);
    return 2 * (s * s + c * c);
}

}  // namespace

// Beyond this |Im z| tan z, sec z and csc z are formed from E = e^(-|Im z|)
// (e^(-2|Im z|) for tan), where cosh and sinh of Im z, or of 2 Im z,
// overflowed from 355 on, reported, while the values lie within the doubles:
// TAN(1000i) is i and SEC(1000i) 1/cosh 1000, 0 in doubles. Here E^2 is
// below 1e-17, so the forms lose nothing against the plain ones. The
// hyperbolic kin beyond |Re z| = TRIGFAR go through them: sech z = sec(iz),
// csch z = i csc(iz), tanh z = -i tan(iz), coth z = 1/tanh z.
constexpr double TRIGFAR = 20;

cmplx ctanTAVO(cmplx z) {
    if (std::fabs(z.im) > TRIGFAR) {
        // (2E sin 2x + i sign(y) (1 - E^2)) / (1 + 2E cos 2x + E^2)
        const double e = std::exp(-2 * std::fabs(z.im)), d = 1 + 2 * e * cosTAVO(z.re + z.re) + e * e;
        return cmplx(2 * e * sinTAVO(z.re + z.re) / d, std::copysign((1 - e * e) / d, z.im));
    }
    // cos 2x + cosh 2y is the denominator of tanh(y + ix)
    const double d = tanhden(cmplx(z.im, z.re), false);
    return cmplx(fpdiv(sinTAVO(z.re + z.re), d), fpdiv(sinhTAVO(z.im + z.im), d));
}

cmplx csinhTAVO(cmplx z) { return cmplx(sinhTAVO(z.re) * cosTAVO(z.im), coshTAVO(z.re) * sinTAVO(z.im)); }

cmplx ccoshTAVO(cmplx z) { return cmplx(coshTAVO(z.re) * cosTAVO(z.im), sinhTAVO(z.re) * sinTAVO(z.im)); }

cmplx ctanhTAVO(cmplx z) {
    if (std::fabs(z.re) > TRIGFAR) {
        // tanh z = -i tan(iz)
        const cmplx t = ctanTAVO(cmplx(-z.im, z.re));
        return cmplx(t.im, -t.re);
    }
    return cdiv(cmplx(sinhTAVO(z.re + z.re), sinTAVO(z.im + z.im)), cmplx(tanhden(z, false), 0.0));
}

cmplx ccotanh(cmplx z) {
    if (std::fabs(z.re) > TRIGFAR) return cdiv(one, ctanhTAVO(z));
    if (std::fabs(z.re) >= 1)
        return cdiv(cmplx(sinhTAVO(z.re + z.re), -sinTAVO(z.im + z.im)), cmplx(tanhden(z, true), 0.0));
    // (sinh x cosh x - i sin y cos y)/(sinh^2 x + sin^2 y) with sinh x and
    // sin y divided by the larger of them, m: the squares underflowed next
    // to 0, to a false division by zero (COTANH of 1E-170 and of 1E-300 i)
    // or to 1.1e-5 of the value (of 1E-160 + 1E-160 i)
    const double sx = sinhTAVO(z.re), sy = sinTAVO(z.im), m = std::max(std::fabs(sx), std::fabs(sy));
    if (m == 0) return cdiv(one, czero);
    const double a = sx / m, b = sy / m, d = m * (a * a + b * b);
    return cmplx(fpdiv(a * coshTAVO(z.re), d), fpdiv(-b * cosTAVO(z.im), d));
}

cmplx csec(cmplx z) {
    if (std::fabs(z.im) > TRIGFAR) {
        // 2E e^(isx) / (1 + E^2 e^(2isx)), s = sign(y)
        const double e = std::exp(-std::fabs(z.im)), sg = z.im > 0 ? 1 : -1, e2 = e * e;
        return cdiv(cmplx(2 * e * cosTAVO(z.re), sg * 2 * e * sinTAVO(z.re)),
                    cmplx(1 + e2 * cosTAVO(z.re + z.re), sg * e2 * sinTAVO(z.re + z.re)));
    }
    return cdiv(one, ccosTAVO(z));
}
cmplx ccosec(cmplx z) {
    if (std::fabs(z.im) > TRIGFAR) {
        // -2is E e^(isx) / (1 - E^2 e^(2isx)), s = sign(y)
        const double e = std::exp(-std::fabs(z.im)), sg = z.im > 0 ? 1 : -1, e2 = e * e;
        return cdiv(cmplx(2 * e * sinTAVO(z.re), -sg * 2 * e * cosTAVO(z.re)),
                    cmplx(1 - e2 * cosTAVO(z.re + z.re), -sg * e2 * sinTAVO(z.re + z.re)));
    }
    return cdiv(one, csinTAVO(z));
}
cmplx ccotan(cmplx z) { return cdiv(one, ctanTAVO(z)); }
// sech z = sec(iz), csch z = i csc(iz)
cmplx csech(cmplx z) { return std::fabs(z.re) > TRIGFAR ? csec(cmplx(-z.im, z.re)) : cdiv(one, ccoshTAVO(z)); }
cmplx ccosech(cmplx z) {
    if (std::fabs(z.re) > TRIGFAR) {
        const cmplx c = ccosec(cmplx(-z.im, z.re));
        return cmplx(-c.im, c.re);
    }
    return cdiv(one, csinhTAVO(z));
}

cmplx casinTAVO(cmplx z) {
    if (z.im == 0) return of(std::asin(onaxis(z.re, z.re > 1)));
    return of(std::asin(stdc(z.re, z.im)));
}

cmplx cacosTAVO(cmplx z) {
    if (z.im == 0) return of(std::acos(onaxis(z.re, z.re < -1)));
    return of(std::acos(stdc(z.re, z.im)));
}

cmplx catanTAVO(cmplx z) {
    // (i/2) log((i + z)/(i - z)) at its two singular points
    if (ceq(z, plusi)) error("complex division by zero");
    if (ceq(z, minusi)) {
        valwarn("CLOG");
        return czero;
    }
    if (z.im == 0) return of(std::atan(onaxis(z.re, false)));
    return of(std::atan(stdc(z.re, z.im)));
}

cmplx casinhTAVO(cmplx z) {
    if (z.im == 0) return of(std::asinh(onaxis(z.re, false)));
    return of(std::asinh(stdc(z.re, z.im)));
}

cmplx cacoshTAVO(cmplx z) {
    if (z.im == 0) return of(std::acosh(onaxis(z.re, false)));
    return of(std::acosh(stdc(z.re, z.im)));
}

cmplx catanhTAVO(cmplx z) {
    // (1/2) log((1 + z)/(1 - z)) at its two singular points
    if (ceq(z, one)) error("complex division by zero");
    if (ceq(z, mone)) {
        valwarn("CLOG");
        return czero;
    }
    if (z.im == 0) return of(std::atanh(onaxis(z.re, false)));
    return of(std::atanh(stdc(z.re, z.im)));
}

namespace {

// 1/z as conj(z)/|z|^2, scaled: a zero part keeps the sign that the limit
// gives it (1/(+0 - 0.5i) = +0 + 2i, where the special cases of Smith's
// division give -0), so that the inverse reciprocals take the side of a cut
// on the imaginary axis by the sign of a zero real part.
cmplx crecip(cmplx z) {
    if (ceq(z, czero)) error("complex division by zero");
    const double s = std::max(std::fabs(z.re), std::fabs(z.im));
    const double x = z.re / s, y = z.im / s, d = s * (x * x + y * y);
    return cmplx(x / d, -y / d);
}

}  // namespace

// On the real axis the inverse reciprocals take the value from above, as
// the direct functions do: the reciprocal of a point above the axis lies
// below it, so where 1/x lies on the direct function's cut its value from
// below. The direct functions' own rule put ASEC(0.5), ACOSEC(-0.5),
// ACOTANH(0.5) and ASECH(3) on the other side of their cuts (the imaginary
// parts -1.3170, 1.3170, 1.5708 and 1.2310 for 1.3170, -1.3170, -1.5708 and
// -1.2310; celem_test.cpp, ValuesAgainstMpmath, whose reference takes each
// function at x + 1e-80 i).
cmplx cacotan(cmplx z) { return catanTAVO(crecip(z)); }
cmplx casec(cmplx z) {
    const cmplx w = crecip(z);
    if (z.im == 0 && std::fabs(w.re) > 1) return of(std::acos(onaxis(w.re, true)));
    return cacosTAVO(w);
}
cmplx cacosec(cmplx z) {
    const cmplx w = crecip(z);
    if (z.im == 0 && std::fabs(w.re) > 1) return of(std::asin(onaxis(w.re, true)));
    return casinTAVO(w);
}
cmplx casech(cmplx z) {
    const cmplx w = crecip(z);
    if (z.im == 0 && w.re < 1) return of(std::acosh(onaxis(w.re, true)));
    return cacoshTAVO(w);
}
cmplx cacsch(cmplx z) { return casinhTAVO(crecip(z)); }
cmplx cactnh(cmplx z) {
    const cmplx w = crecip(z);
    if (z.im == 0 && std::fabs(w.re) > 1) return of(std::atanh(onaxis(w.re, true)));
    return catanhTAVO(w);
}

namespace {

// Within this modulus the Gudermannian pair takes gd z = arctan(sinh z) and
// gd^-1 z = arsinh(tan z) (A and S 4.3.117; the same principal values for
// |z| < 1, where sinh z and tan z stay off the cuts on the imaginary axis
// beyond +-i): 2 arctan(e^z) - pi/2 and log tan(pi/4 + z/2) subtract numbers
// next to pi/2, or take the logarithm of a number next to 1, and near 0 kept
// only an absolute 1e-16 (AGUDER(1E-10) was 8.3e-8 off, AGUDER(0) -2.2e-16).
constexpr double GUDNEAR0 = 1;

}  // namespace

cmplx cguder(cmplx z) {
    if (cabsv(z) < GUDNEAR0) return catanTAVO(csinhTAVO(z));
    cmplx t = catanTAVO(cexpTAVO(z));
    return cmplx(2 * t.re - PIO2, 2 * t.im);
}

cmplx caguder(cmplx z) {
    if (cabsv(z) < GUDNEAR0) return casinhTAVO(ctanTAVO(z));
    return clog(ctanTAVO(cmplx(PIO4 + z.re / 2, z.im / 2)));
}

}  // namespace tavo
