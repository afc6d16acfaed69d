// Jacobi elliptic functions and the theta functions of Jacobi and Neville.
//
// Methods:
// - jacobielf: Bulirsch's descending Gauss transformation (R. Bulirsch,
//   Numerical calculation of elliptic integrals and elliptic functions,
//   Numer. Math. 7, 1965; Numerical Recipes, 2nd ed., 6.11, routine sncndn),
//   at most 13 stages, stopped when the means agree to JACCA = sqrt(MACHEPS)
//   (0.003 in the published routine, for single precision; the
//   transformation converges quadratically, so this costs a stage or two,
//   and m = 1 - 2^-53 still takes only 8); the ratios from sn, cn and dn.
//   Closed forms at m = 0 (circular) and m = 1 (hyperbolic). For |u c|
//   below TINYW, where the transformation's intermediate quotients
//   overflow, the Maclaurin series to u^3 (exact there). The amplitude is
//   atan2(sn, cn) on the branch nearest to u c, the linear part of am.
// - theta: the q-series of the four theta functions, cut after n = 10, with
//   the nome q = exp(-pi K'/K) from cel, K' with the complementary parameter
//   m itself (A&S 16.27, 16.36; DLMF 20.2, 22.2). Neville's functions at
//   m = 0 and m = 1 are their limits (sin x, cos x, 1, 1 and sinh x, 1, 1,
//   cosh x); Jacobi's four at m = 1 (q = 1, where their series diverge)
//   warn.
//
// Accuracy: worst relative error against mpmath at 30 digits
// (tests/specfun/jacobi_test.cpp, tests/specfun/data/jacobi_ref.txt), u in
// [-12.5, 20], m from 1e-9 to 0.999999 (eps = 2^-52), each relative to the
// larger of the value and 1: sn, cn, dn, cd, nd 16 eps (at u = 20, where the
// rounding of the phase u c grows with u), am 2.4 eps, the other ratios
// 48 eps (cs, ds, ns at u = -12.5, m = 1e-9, near a zero of sn).
// sn^2 + cn^2 = 1 to 2 eps; dn^2 + m sn^2 = 1 to 2.5 eps. theta1..theta4
// (m from 1e-6 to 0.99) 2.4 eps, Neville's 3 eps, their quotients sn, cn, dn
// to 15 eps; Jacobi's identity theta3^4 = theta2^4 + theta4^4 at 0 to 3 eps.
//
// Errors: the warnings "JACOBIELF" and "THETA" with the value 0; divisions by
// a zero sn, cn or dn are left to the floating-point repair of the dispatch.
#include "specfun/jacobi.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/combinat.h"
#include "specfun/elliptic.h"
#include "specfun/invhyp.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// Stopping tolerance of the Gauss transformation (the relative difference of
// the means, whose square is about the relative error left; sqrt(MACHEPS))
// and its stage limit.
constexpr double JACCA = 0x1p-26;
constexpr int JACSTAGES = 13;
// Below this |u c| the transformation's products overflow (at 1e-154);
// the series sn = u - (1+m) u^3/6, cn = 1 - u^2/2, dn = 1 - m u^2/2 is then
// exact in double.
constexpr double TINYW = 1e-100;
// Last index of the theta series.
constexpr int THETATERMS = 10;
// 2 pi as a double-double: the stored pi, doubled.
constexpr ddouble DD2PI = {2 * DDPI.hi, 2 * DDPI.lo};

enum jcode : int16_t {
    SN = -39, CN = -40, DN = -41, AM = -55,
    CD = -150, SD = -151, ND = -152, DC = -153, NC = -154, SC = -155, NS = -156, DS = -157, CS = -158
};

// The ratio functions from sn, cn and dn.
double ratio(double sn, double cn, double dn, int16_t code) {
    switch (code) {
        case SN: return sn;
        case CN: return cn;
        case DN: return dn;
        case CD: return cn / dn;
        case SD: return sn / dn;
        case ND: return 1 / dn;
        case DC: return dn / cn;
        case NC: return 1 / cn;
        case SC: return sn / cn;
        case NS: return 1 / sn;
        case DS: return dn / sn;
        case CS: return cn / sn;
        default: return 0;
    }
}

// m = 1: sn = tanh u, cn = dn = sech u.
double hyperbolic(double u, int16_t code) {
    switch (code) {
        case SN: return tanhTAVO(u);
        case CN: case DN: return sech(u);
        case AM: return guder(u);
        case CD: case DC: return 1;
        case SD: case SC: return sinhTAVO(u);
        case ND: case NC: return coshTAVO(u);
        case NS: return coshTAVO(u) / sinhTAVO(u);
        case DS: case CS: return 1 / sinhTAVO(u);
        default: return 0;
    }
}

// m = 0: sn = sin u, cn = cos u, dn = 1.
double circular(double u, int16_t code) {
    switch (code) {
        case SN: case SD: return sinTAVO(u);
        case CN: case CD: return cosTAVO(u);
        case DN: case ND: return 1;
        case AM: return u;
        case DC: case NC: return 1 / cosTAVO(u);
        case SC: return tanTAVO(u);
        case NS: case DS: return 1 / sinTAVO(u);
        case CS: return 1 / tanTAVO(u);
        default: return 0;
    }
}

}  // namespace

double jacobielf(double u, double m, int16_t code) {
    if (m < 0 || m > 1) {
        valwarn("JACOBIELF");
        return 0;
    }
    if (m == 1) return hyperbolic(u, code);
    if (m == 0) return circular(u, code);
    double em[JACSTAGES + 1], en[JACSTAGES + 1];
    double emc = 1 - m, a = 1, c = 1, dn = 1;
    int l = 0;
    for (int i = 1; i <= JACSTAGES; ++i) {
        l = i;
        em[i] = a;
        emc = std::sqrt(emc);
        en[i] = emc;
        c = (a + emc) / 2;
        if (std::fabs(a - emc) <= JACCA * a) break;
        emc = emc * a;
        a = c;
    }
    const double w = u * c;
    double sn, cn;
    if (std::fabs(w) < TINYW) {
        sn = u - (1 + m) * u * u * u / 6;
        cn = 1 - u * u / 2;
        dn = 1 - m * u * u / 2;
    } else {
        const double sw = sinTAVO(w);
        sn = sw;
        cn = cosTAVO(w);
        if (sn != 0) {
            a = cn / sn;
            c = c * a;
            for (int i = l; i >= 1; --i) {
                const double b = em[i];
                a = a * c;
                c = c * dn;
                dn = (en[i] + a) / (b + a);
                a = c / b;
            }
            a = 1 / std::sqrt(c * c + 1);
            sn = sw >= 0 ? a : -a;
            cn = c * sn;
        }
    }
    if (code == AM) {
        const double am0 = std::atan2(sn, cn);
        const double j = std::nearbyint((w - am0) / DD2PI.hi);
        return j == 0 ? am0 : ddround(ddadd(ddmul(DD2PI, j), am0));
    }
    return ratio(sn, cn, dn, code);
}

double theta(double x, double m, int16_t code) {
    if (m < 0 || m > 1) {
        valwarn("THETA");
        return 0;
    }
    if (code < -168 || code > -161) return 0;
    const bool neville = code <= -165;
    if (m == 0) {  // q = 0
        switch (code) {
            case -161: case -162: return 0;
            case -163: case -164: return 1;
            case -165: return sinTAVO(x);
            case -166: return cosTAVO(x);
            default: return 1;
        }
    }
    if (m == 1) {  // q = 1
        switch (code) {
            case -165: return sinhTAVO(x);
            case -168: return coshTAVO(x);
            case -166: case -167: return 1;
            default: valwarn("THETA"); return 0;
        }
    }
    // K' = cel1(1 - m) is cel(m, 1, 1, 1): so its complementary parameter is
    // m itself, not 1 - (1 - m), whose rounding (1e-10 of m = 1e-6) the nome
    // would carry
    const double bigk = cel1(m), bigkp = cel(m, 1, 1, 1);
    const double q = expTAVO(-ddround(dddiv(ddmul(DDPI, bigkp), bigk)));
    const double z = neville ? ddround(dddiv(ddmul(DDPI, x), 2 * bigk)) : x;
    double sum = 0;
    switch (code) {
        case -161: case -165:  // theta_1, theta_s
            for (int n = 0; n <= THETATERMS; ++n)
                sum += (n % 2 ? -1 : 1) * ourintpow(q, n * (n + 1)) * sinTAVO((2 * n + 1) * z);
            break;
        case -162: case -166:  // theta_2, theta_c
            for (int n = 0; n <= THETATERMS; ++n) sum += ourintpow(q, n * (n + 1)) * cosTAVO((2 * n + 1) * z);
            break;
        case -163: case -167:  // theta_3, theta_d
            for (int n = 1; n <= THETATERMS; ++n) sum += ourintpow(q, n * n) * cosTAVO(2 * n * z);
            sum = 1 + 2 * sum;
            break;
        default:  // theta_4, theta_n
            for (int n = 1; n <= THETATERMS; ++n) sum += (n % 2 ? -1 : 1) * ourintpow(q, n * n) * cosTAVO(2 * n * z);
            sum = 1 + 2 * sum;
            break;
    }
    const double mc = 1 - m;
    switch (code) {
        case -161: case -162: return 2 * powTAVO(q, 0.25) * sum;
        case -163: case -164: return sum;
        case -165: return sqrtTAVO(ddround(dddiv(ddmul(DD2PI, sqrtTAVO(q)), std::sqrt(m * mc) * bigk))) * sum;
        case -166: return sqrtTAVO(ddround(dddiv(ddmul(DD2PI, sqrtTAVO(q)), std::sqrt(m) * bigk))) * sum;
        case -167: return sqrtTAVO(ddround(dddiv(DDPI, 2 * bigk))) * sum;
        default: return sqrtTAVO(ddround(dddiv(DDPI, 2 * std::sqrt(mc) * bigk))) * sum;
    }
}

}  // namespace tavo
