// The Weierstrass elliptic function P and its derivative on the
// equianharmonic and the lemniscatic lattices.
//
// Method: z is reduced to D in the period cell around the origin (the
// nearest lattice point subtracted); the value is the principal part 1/D^2,
// the exact sum over the nearest ring of lattice points (six or four) in
// closed form, and a rational approximation in W = D^6 or D^4 of the rest of
// the lattice sum. No iteration; a few dozen complex operations. The
// coefficients' origin is not recorded here; no publication is followed.
//
// Accuracy (tests/complex/kummer_test.cpp, WeierstrassAgainstThetaFunctions:
// the peq, peqder, plem and plemder blocks of data/kummer_ref.txt, P and P'
// from theta functions in mpmath at 30 digits, data/mkkummer.py, at 30
// points of the cell |x| <= 0.5, |y| <= 0.45 and six more, (3.3, -2.7) and
// (-7.1, 4.2) among them): the test holds both parts within 1e-11 of
// max(1, |value|); measured by running it, the parts are within 2.8e-15
// max(1, |value|) for P and 6.4e-15 for P' on the equianharmonic lattice,
// 1.4e-15 for P and 2.5e-13 for P' on the lemniscatic one (largest absolute errors 2.8e-14, 2.9e-11,
// 7.1e-15 and 8.7e-11). WeierstrassIdentities:
// P'^2 = 4 P^3 - g2 P - g3 with the lattices' invariants within 1e-10 |P|^3
// (measured 5.8e-10 absolute at most), periodicity within 1e-12 (P) and
// 1e-11 (P') relative, evenness and oddness within 1e-14.
//
// Errors: a lattice point (the reduced argument's square or cube exactly 0)
// abandons with the routine's label (WeierstrassIdentities).
#include "complex/weierstrass.h"

#include <cmath>

#include "core/output.h"

namespace tavo {

namespace {

constexpr cmplx OMEGA = {0.5, 0.8660254037844386};
constexpr double TWOOVERSQRT3 = 1.1547005383792515;

// The lattice index from g: its integer part, less 1 when g < 0.
double latticeindex(double g) { return std::trunc(g) - (g < 0 ? 1 : 0); }

cmplx reduceeq(cmplx z) {
    const double n = latticeindex(z.im * TWOOVERSQRT3 + 0.5);
    const double m = latticeindex(z.re - 0.5 * n + 0.5);
    return csub(rcadd(-m, z), rcmult(n, OMEGA));
}

cmplx reducelem(cmplx z) {
    const double m = latticeindex(z.re + 0.5), n = latticeindex(z.im + 0.5);
    return cmplx(z.re - m, z.im - n);
}

bool iszero(cmplx z) { return std::fabs(z.re) + std::fabs(z.im) == 0; }

constexpr double PEQP[] = {6, -2.6427662e-10, 1.610954818e-08, 7.38610752879e-06, 0.00043991444671178,
                           0.07477288220490697, -0.684841532872992};
constexpr double PEQQ[] = {6, 6.2252191e-10, 2.553314573e-07, -2.619832920421e-05, -0.00056444801847646,
                           0.04565553484820106, 1.0};
constexpr double PEQDERR[] = {4, 14.0, 294.0, 126.0, -2.0};
constexpr double PEQDERP[] = {7, -2.95539175e-09, -2.6764693031e-07, 2.402192743346e-05, 0.00019656661451391,
                              0.01760135529461036, 0.8102624349882264, -2.739366131491968};
constexpr double PEQDERQ[] = {7, 4.6397763e-10, 5.413482233e-08, -1.56293298374e-06, -0.00010393701076352,
                              0.00095553182532237, 0.09131106969640213, 1.0};
constexpr double PLEMP[] = {9, -7.233108e-11, 1.714197273e-08, -2.5369036492e-07, -7.98710206868e-06,
                            0.00064850606909737, 0.00739624629362938, 0.02012382768497244, 0.711772975431366,
                            -2.5463639935383076};
constexpr double PLEMQ[] = {9, 5.1161516e-10, 6.61289408e-09, 4.4618987048e-07, -8.42694918892e-06,
                            4.42886829095e-06, -0.00422629935217101, 0.02577496871700433, 0.42359940482277075,
                            1.0};
constexpr double PLEMDERR[] = {4, 10.0, 90.0, 30.0, -2.0};
constexpr double PLEMDERP[] = {10, -3.9046302e-09, -1.001487137e-08, -2.422945087432e-05, 0.00014557266595395,
                               0.00456633655643206, 0.06224782572111135, 0.01038527937794269, 1.1980462080263794,
                               6.427914396838117, -5.092727987076615};
constexpr double PLEMDERQ[] = {11, 4.726888e-11, -3.0667983e-09, 1.0087596089e-07, -8.060683451e-08,
                               1.184299251664e-05, -0.00023096723361547, -0.00290730903142055,
                               0.01338392411135511, 0.23098639320021425, 0.8471988096455415, 1.0};

}  // namespace

cmplx telescope(const double *coef, cmplx w) {
    const int n = int(coef[0]);
    cmplx s = cmplx(coef[1], 0);
    for (int k = 2; k <= n; ++k) s = rcadd(coef[k], cmult(s, w));
    return s;
}

cmplx peq(cmplx z) {
    const cmplx d = reduceeq(z), d2 = cmult(d, d);
    if (iszero(d2)) valerr("PEQ");
    const cmplx d4 = cmult(d2, d2), w = cmult(d4, d2), e = csub(one, w);
    const cmplx a = cdiv(rcmult(6, cmult(d4, rcadd(5, w))), cmult(e, e));
    const cmplx b = cmult(d4, cdiv(telescope(PEQP, w), telescope(PEQQ, w)));
    return cadd(cdiv(one, d2), cadd(a, b));
}

cmplx peqder(cmplx z) {
    const cmplx d = reduceeq(z), d2 = cmult(d, d), d3 = cmult(d, d2), w = cmult(d3, d3);
    const cmplx e = csub(one, w), e3 = cmult(e, cmult(e, e)), den = cmult(d3, e3);
    if (iszero(den)) valerr("PEQDER");
    const cmplx a = cdiv(telescope(PEQDERR, w), den);
    const cmplx b = cdiv(cmult(d3, telescope(PEQDERP, w)), telescope(PEQDERQ, w));
    return cadd(a, b);
}

cmplx plem(cmplx z) {
    const cmplx d = reducelem(z), d2 = cmult(d, d);
    if (iszero(d2)) valerr("PLEM");
    const cmplx w = cmult(d2, d2), e = csub(one, w);
    const cmplx a = cdiv(rcmult(4, cmult(d2, rcadd(3, w))), cmult(e, e));
    const cmplx b = cmult(d2, cdiv(telescope(PLEMP, w), telescope(PLEMQ, w)));
    return cadd(cdiv(one, d2), cadd(a, b));
}

cmplx plemder(cmplx z) {
    const cmplx d = reducelem(z), d2 = cmult(d, d), d3 = cmult(d, d2), w = cmult(d3, d);
    const cmplx f = cmult(d, csub(one, w)), den = cmult(f, cmult(f, f));
    if (iszero(den)) valerr("PLEMDER");
    const cmplx a = cdiv(telescope(PLEMDERR, w), den);
    const cmplx b = cmult(d, cdiv(telescope(PLEMDERP, w), telescope(PLEMDERQ, w)));
    return cadd(a, b);
}

}  // namespace tavo
