// The trigonometric functions in degrees. An angle in degrees is reduced
// exactly, so that the multiples of 30, 45 and 90 come out exact and the
// error does not grow with the angle, as it did with a 13-digit factor
// (SIND(180) was 5.9E-13, SIND(1E6) 5.8E-10 off).
#include "core/degrees.h"

#include <cmath>

#include "core/fpcheck.h"
#include "core/mathfns.h"

namespace tavo {

namespace {

// pi/180 and 180/pi, each as the nearest double and the rest (mpmath).
constexpr double PI180 = 0.017453292519943295, PI180LO = 2.9486522708701685e-19;
constexpr double DEG = 57.29577951308232, DEGLO = -1.9878495670576285e-15;
// From 2^53 radians on, the library's functions report the loss of every
// significant digit (core/mathfns.cpp); the degree forms keep that bound.
constexpr double TLOSSRADIANS = 9007199254740992.0;
// The correctly rounded sqrt(1/2), sqrt(3)/2, 1/sqrt(3) and sqrt(3): the
// values at 30 and 45 degrees, which the library's functions of the rounded
// radian angle miss by an ulp (sin(pi/6) is 0.49999999999999994).
constexpr double SQRTHALF = 0.7071067811865476, COS30 = 0.8660254037844386, TAN30 = 0.5773502691896257,
                 SQRT3 = 1.7320508075688772;

// t degrees in radians, to within about half an ulp (one rounding).
double radians(double t) { return std::fma(t, PI180, t * PI180LO); }
// r radians in degrees, likewise.
double degrees(double r) { return std::fma(r, DEG, r * DEGLO); }

// x = t + 90 q (modulo 360), |t| <= 45, q from 0 to 3: each step exact (fmod
// is; the differences are those of numbers within a factor of 2, Sterbenz's
// lemma). x is finite.
struct quarterangle {
    double t;
    int q;
};
quarterangle reduce(double x) {
    double r = std::fmod(x, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    const double q = std::nearbyint(r / 90);
    return {r - 90 * q, (int(q) + 4) % 4};
}

// The sine, cosine, tangent and cotangent of t degrees, |t| <= 45.
double sinrem(double t) {
    const double a = std::fabs(t);
    return a == 30 ? std::copysign(0.5, t) : a == 45 ? std::copysign(SQRTHALF, t) : std::sin(radians(t));
}
double cosrem(double t) {
    const double a = std::fabs(t);
    return a == 30 ? COS30 : a == 45 ? SQRTHALF : std::cos(radians(t));
}
double tanrem(double t) {
    const double a = std::fabs(t);
    return a == 30 ? std::copysign(TAN30, t) : a == 45 ? std::copysign(1.0, t) : std::tan(radians(t));
}
double cotrem(double t) {
    const double a = std::fabs(t);
    return a == 30 ? std::copysign(SQRT3, t) : a == 45 ? std::copysign(1.0, t) : 1 / std::tan(radians(t));
}

// An angle that the library's functions take as lost: |x| pi/180 >= 2^53, or
// not a number.
bool lost(double x) { return !(std::fabs(x) * PI180 < TLOSSRADIANS); }

}  // namespace

// A value negated as 0 - v, so that an exact zero is +0 in every quarter.
double sindTAVO(double x) {
    if (lost(x)) return sinTAVO(x * PI180);
    const quarterangle a = reduce(x);
    switch (a.q) {
        case 0: return sinrem(a.t);
        case 1: return cosrem(a.t);
        case 2: return 0.0 - sinrem(a.t);
        default: return 0.0 - cosrem(a.t);
    }
}

double cosdTAVO(double x) {
    if (lost(x)) return cosTAVO(x * PI180);
    const quarterangle a = reduce(x);
    switch (a.q) {
        case 0: return cosrem(a.t);
        case 1: return 0.0 - sinrem(a.t);
        case 2: return 0.0 - cosrem(a.t);
        default: return sinrem(a.t);
    }
}

double tandTAVO(double x) {
    if (lost(x)) return tanTAVO(x * PI180);
    const quarterangle a = reduce(x);
    if (a.q % 2 == 0) return tanrem(a.t);
    // tan(90 + t) = -cot(t); at 90 itself +MAXPOS, at 270 (-90) -MAXPOS
    if (a.t == 0) return fpdiv(a.q == 1 ? 1.0 : -1.0, 0.0);
    return 0.0 - cotrem(a.t);
}

// asin(1/2) and acos(+-1/2) are the rounded pi/6, pi/3 and 2 pi/3, each an ulp
// short of its angle in degrees once converted: those are exact here.
double asindTAVO(double x) {
    if (std::fabs(x) == 0.5) return std::copysign(30.0, x);
    return degrees(asinTAVO(x));
}

double acosdTAVO(double x) {
    if (std::fabs(x) == 0.5) return x > 0 ? 60.0 : 120.0;
    return degrees(acosTAVO(x));
}

double atandTAVO(double x) { return degrees(atanTAVO(x)); }

double atan2dTAVO(double y, double x) { return degrees(atan2TAVO(y, x)); }

}  // namespace tavo
