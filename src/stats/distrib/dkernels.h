// The accurate kernels under the densities and distribution functions: the
// error of Stirling's formula, the deviance term, the Poisson and binomial
// probabilities at real arguments, the regularized incomplete gamma ratios
// and the Poisson mixtures of the noncentral families. Each keeps relative
// accuracy where its value is small, so that tail probabilities and
// densities far out are as good as those near the middle.
#pragma once
#include <cstdint>

namespace tavo {

// ln(n!) - ln(sqrt(2 pi n) (n/e)^n) for real n > 0 (ln gamma(n + 1) less
// Stirling's formula); 0 at n = 0.
double stirlerr(double n);
// x ln(x/m) + m - x for x >= 0, m > 0, without the cancellation near x = m.
double bd0(double x, double m);
// e^-l l^x / gamma(x + 1) for real x >= 0, l >= 0 (0 for x < 0).
double dpoisraw(double x, double l);
// C(n, x) p^x q^(n-x) for real 0 <= x <= n, q = 1 - p given on its own so
// that it keeps its digits (0 outside [0, n]).
double dbinomraw(double x, double n, double p, double q);
// The same term C(k + m, k) p^k q^m with its two counts given apart.
double dbinomsplit(double k, double m, double p, double q);

// The regularized incomplete gamma ratios P(a, x) and Q(a, x) = 1 - P(a, x)
// for a > 0, x >= 0: each to relative accuracy (the smaller one is never
// formed as 1 less the other).
void gammapq(double a, double x, double *p, double *q);
// The same with the gamma density of shape a at x besides, from the same
// prefactor x^a e^-x/gamma(a + 1) (the density times x/a), for the Newton
// and Halley steps of the quantiles: as gammadens within a few units of
// rounding.
void gammapqd(double a, double x, double *p, double *q, double *d);
double gammap(double a, double x);
double gammaq(double a, double x);
// I_x(a, b), the regularized incomplete beta function, with y = 1 - x given
// on its own, for x at most about the mean a/(a + b) (its continued
// fraction settles fast there); relative accuracy. Where the fraction does
// not settle (a and b both of some millions, x near the mean), the special
// functions' IBETA.
// The prefactor x^a y^b/(a B(a, b)), the density times x y/a, goes to
// *prefactor where one is given.
double betaratio(double x, double y, double a, double b, double *prefactor = nullptr);
// From this shape on, the rounding of 1 - x costs the incomplete beta
// function's continued fraction and the binomial term about the shape times
// 2^-53 of their value (1e-11 here, 0.1% at 1e13): where one shape is this
// large the kernels take the smaller probability as exact (dbinomsplit) and
// I_x(a, b) comes from its expansion in incomplete gamma ratios (betabig).
constexpr double BIGSHAPE = 1e5;
// I_x(a, b) in *lower and 1 - I_x(a, b) in *upper, each to relative accuracy,
// for max(a, b) >= BIGSHAPE and y = 1 - x given on its own: with b the
// larger shape, I_x(a, b) = R sum_n c_n (a)_2n/nu^2n P(a + 2n, nu u), nu =
// b + (a - 1)/2, u = -ln(1 - x), R = gamma(a + b)/(gamma(b) nu^a), the c_n
// those of ((sinh(s/2)/(s/2))^(a-1) = sum c_n s^2n (the integrand in
// s = -ln(1 - t)); 1 - I_x with Q for P. Three corrections after the first
// term, where the fourth is below 1e-16 of the value. False where they are
// not enough (the smaller shape above about nu^(2/3)/20, or the point far
// out): the continued fraction's way then.
bool betabig(double x, double y, double a, double b, double *lower, double *upper);
// The routes of betabig, counted in the test build (core/routecount.h): the
// orientation, where u comes from, both sides of BETABIGFAR and of
// BETABIGFIRST, and the corrections each row feels by the tail it lies in.
enum betabigroute {
    BETABIGSWAPPED,    // a > b, taken as 1 - I_y(b, a)
    BETABIGUFROMY,     // u = -ln y (y below 1/2)
    BETABIGUFROMX,     // u = -ln(1 - x) by log1p
    BETABIGCHERNOFF,   // Chernoff's exponent beyond BETABIGFAR: 1 and 0
    BETABIGBELOWFAR,   // above the mean, the exponent within BETABIGFAR but beyond half of it
    BETABIGDECLINED,   // the first correction beyond BETABIGFIRST: the fraction's way
    BETABIGNEARFIRST,  // the first correction within a tenth of BETABIGFIRST below it: taken
    // the correction k (1 to 3) felt, its term beyond BETABIGFELT of the
    // value it adds to, in the lower tail, the bulk and the upper tail
    BETABIGLOWER1, BETABIGLOWER2, BETABIGLOWER3,
    BETABIGBULK1, BETABIGBULK2, BETABIGBULK3,
    BETABIGUPPER1, BETABIGUPPER2, BETABIGUPPER3,
    BETABIGROUTES
};
// The routes of gammapqd, counted in the test build: both sides of the
// uniform expansion's shape TEMMESHAPE near the mean, its band TEMMEBAND,
// and TEMMEALL.
enum gammapqroute {
    GAMMAPQSERIES,     // the series of P, x <= max(a, 1)
    GAMMAPQFRACTION,   // the continued fraction of Q
    GAMMAPQTEMMEBAND,  // a above TEMMESHAPE within TEMMEBAND standard deviations
    GAMMAPQOUTBAND,    // a above TEMMESHAPE, x beyond the band: series or fraction
    GAMMAPQBELOWTEMME, // a within a factor 10 below TEMMESHAPE, within the band: series or fraction
    GAMMAPQTEMMEALL,   // a from TEMMEALL on: the expansion at every x
    GAMMAPQROUTES
};
// The routes of poissonmix, counted in the test build: each way a direction
// ends, and the refusal from MIXHMAX on. (The upward end where the weights
// underflow has no row of the tables and is not counted.)
enum poissonmixroute {
    MIXUPRESTSMALL,    // upward: the rest below 1e-16 of the sum, or both terms 0
    MIXDOWNTOZERO,     // downward: the sum reaches j = 0
    MIXDOWNRESTSMALL,  // downward: the rest below 1e-16 of the sum
    MIXDOWNUNDERFLOW,  // downward: the weights underflow
    MIXREFUSED,        // a mean from MIXHMAX on: NaN, the built-in's refusal
    MIXROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t poissonmixroutes[MIXROUTES];  // counted by dkernels.cpp, read and cleared by the tests
extern int64_t betabigroutes[BETABIGROUTES];  // counted by dkernels.cpp, read and cleared by the tests
extern int64_t gammapqroutes[GAMMAPQROUTES];  // counted by dkernels.cpp, read and cleared by the tests
#endif
// The gamma density x^(a-1) e^-x / gamma(a) of shape a > 0 and scale 1 at
// x > 0.
double gammadens(double a, double x);
// The beta density x^(a-1) (1-x)^(b-1) / B(a, b) at 0 < x < 1 for a, b > 0,
// with y = 1 - x given on its own.
double betadens(double x, double y, double a, double b);

// One term of a Poisson mixture: its value for the index j (0, 1, 2, ...).
using mixterm = double (*)(double j, const void *ctx);
// sum over j >= 0 of e^-h h^j/j! T(j) for h >= 0: summed from the mode of the
// Poisson weights outwards in both directions, each direction stopped when
// its terms fall (and keep falling, the terms being log-concave in j) so
// that the rest lies below 1e-16 of the sum, or when the weights underflow.
double poissonmix(double h, mixterm term, const void *ctx);

}  // namespace tavo
