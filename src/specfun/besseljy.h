// Bessel functions J and Y of real order and real argument: the order-0 and
// order-1 approximations, integer, half-odd and third orders, the general
// order, and the sequence routine of Y for small orders.
#pragma once
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace tavo {

double bessj0(double x);
double bessj1(double x);
// x > 0 (the guarded logarithm and square root report x <= 0).
double bessy0(double x);
double bessy1(double x);
// J_n(x) for n >= 2 by recurrence (upward for n < x, else Miller's).
double bessj(int16_t n, double x);
// J and Y of order k + 1/2, x > 0.
double bessjh(int16_t k, double x);
double bessyh(int16_t k, double x);
// J_nu(x) (flag 0) or Y_nu(x) (any other flag) of a general order.
double bessjynu(double x, double nu, int16_t flag);
// The same for |x| >= 6 by the real-order sequences (the route of a complex
// order until that arrives).
double bessjyac(double x, double nu, int16_t flag);
// J_nu(x) and Y_nu(x) of any real order (built-ins BESSJ and BESSY).
double bessjn(double x, double nu);
double bessyn(double x, double nu);
// J of the orders alpha, alpha + 1, ..., alpha + n - 1 (alpha >= 0, x >= 0)
// into y[1..n]; nz counts the highest members that underflow to 0. Bad
// arguments abandon the statement ("besj"). (besseluniform.cpp)
void besj(double x, double alpha, int16_t n, double *y, int16_t *nz);
// Y of the orders fnu, fnu + 1, ..., fnu + n - 1 into y[1..n]: besynu for
// fnu + n - 1 < 2 or from its two lowest orders, besy for any fnu >= 0 (by
// the uniform expansion from order 70). Bad arguments and an overflow
// abandon the statement ("besynu", "besy").
void besynu(double x, double fnu, int16_t n, double *y);
void besy(double x, double fnu, int16_t n, double *y);
// The routes of BESSJ and BESSY, counted in the test build
// (core/routecount.h): each method of the file's head and the sides of the
// arguments 8, 6, 3, 20 and 1000 between them.
enum besseljyroute {
    BJYRATIONAL,       // orders 0 and 1 below 8: the rational approximations
    BJYASYMPTOTIC,     // orders 0 and 1 from 8 on: the asymptotic forms
    BJYINTUPWARD,      // J of an integer order below x: the upward recurrence
    BJYINTMILLER,      // J of an integer order from x on: Miller's recurrence
    BJYINTYUPWARD,     // Y of an integer order from 2 on: the upward recurrence
    BJYHALFODD,        // orders k + 1/2: the closed forms and recurrence
    BJYTHIRDS,         // orders n +- 1/3: the Airy functions and recurrence
    BJYSERIES,         // any other order of J below 6: the power series
    BJYTEMMESERIES,    // Y of the orders dnu, dnu + 1 by Temme's series, x up to 3
    BJYTEMMERECURRENCE, // by Temme's complex recurrence, 3 < x up to 20
    BJYHANKEL,         // by Hankel's expansion beyond 20
    BJYHANKELJ,        // J too by Hankel's expansion, beyond 1000 with the order below x/2
    BJYRATIO,          // J from its continued fraction and the Wronskian
    BJYREFLECT,        // a negative order of the general route: the reflection
    BJYROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t besseljyroutes[BJYROUTES];  // counted by besseljy.cpp, read and cleared by the tests
#endif

// What asyjy leaves of its last order, which besj and besy read for their
// next steps (Miller's start, the exponents of the bounds).
struct asyjywork {
    double w2;       // 1 - (x/fn)^2
    double w;        // sqrt|w2|
    double exppu;    // the exponent of the leading behaviour per unit order
    double expo;     // exppu fn: the logarithm of the size of J or Y below x = fn, the phase above
    double fn13rz;   // fn^(1/3) zeta^(1/2)
    double airyarg;  // fn^(2/3) zeta, the argument of the Airy functions (sign by the side of x)
    double fn13;     // fn^(1/3)
};
static_assert(std::is_trivially_copyable_v<asyjywork>);
// The uniform expansion for large order fn: J_fn(x) (flgjy 1) or Y_fn(x)
// (flgjy -1) into y[1] and, for in = 2, of the order fn - flgjy into y[2];
// *wk gets the quantities of the last order. iflw is 1 (and y unset) when
// J would underflow or Y overflow, else 0.
void asyjy(double x, double fn, double flgjy, int16_t in, double *y, asyjywork *wk, int16_t *iflw);
// J_(nu+1)(x) / J_nu(x) for nu >= 0, x > 0, by its continued fraction.
double bessjratio(double x, double nu);
// The order of a near-integer order nu: trunc(nu + 1e-10) for nu > 0, else
// -trunc(1e-10 - nu); and of a third, the integer 3 nu so formed.
int16_t intorder(double nu);
int16_t thirdorder(double nu);
// The largest order |NU| of BESSJ, BESSY, BESSI and BESSK: integer, half and
// third orders are counted in 16 bits (3 NU among them).
constexpr double ORDERMAX = 10000;
// An order beyond ORDERMAX, or not a number: warns "argument out of range"
// for name and answers true (the caller gives 0).
bool badorder(double nu, const char *name);
// The routes of one of BESSJ, BESSY, BESSI and BESSK by the class of the
// order: its value at x = 0 (integer: the order is within 1e-14 of one),
// and for x > 0 at an integer order, a half-odd one, a third (q = 3 nu) and
// any other.
struct besselroutes {
    const char *name;
    double (*atzero)(double nu, bool integer);
    double (*integer)(double x, double nu);
    double (*halfodd)(double x, double nu);
    double (*third)(double x, double nu, int16_t q);
    double (*general)(double x, double nu);
};
static_assert(std::is_trivially_copyable_v<besselroutes>);
// The entry of the four: x < 0 and an order beyond ORDERMAX warn for the
// name and give 0; then the route of the order's class.
double besseldispatch(double x, double nu, const besselroutes &r);
// Values of the recurrences beyond the range of doubles. besselscale gives
// f 2^e e^s as a double: 0 where it underflows; where it overflows, the
// overflow report ("Floating Point Error: Overflow") and MAXPOS with the sign
// of f. rescale keeps the last two members a, b of a three-term recurrence
// in range: when |b| passes 2^600 both are scaled by 2^-600 and e grows by
// 600; scaling by a power of 2 is exact, so the members keep their bits.
double besselscale(double f, int64_t e, double s);
inline void rescale(double &a, double &b, int64_t &e) {
    if (std::fabs(b) > 0x1p600) {
        a = std::ldexp(a, -600);
        b = std::ldexp(b, -600);
        e += 600;
    }
}
// A function of the third order nu = q/3 (|q| >= 3; a basic one, |q| <= 2,
// is basic's) by its three-term recurrence in the order, f_(m+1) = alpha
// f_(m-1) + beta (2m/x) f_m (J: -1, 1; I: 1, -1; K: 1, 1), from the two
// basic orders of nu's third (basic(x, qq, which): the value of order qq/3,
// qq = -2, -1, 1, 2), upward for nu > 0 and downward by f_(m-1) = alpha
// f_(m+1) - alpha beta (2m/x) f_m for nu < 0; the members rescaled, the value
// as besselscale gives it.
double thirdsrecurrence(double x, double nu, int16_t q, double alpha, double beta,
                        double (*basic)(double x, int16_t qq, bool which), bool which);
// sin(nu pi) and cos(nu pi), the argument reduced exactly (exact zeros at the
// integers and half-integers) and nu pi formed in double-double.
void sincospi(double nu, double *s, double *c);
// (1/gamma(1 - mu) - 1/gamma(1 + mu)) / (2 mu) for |mu| <= 1/2, the first
// function of Temme's series (its limit -Euler's constant at 0).
double temmegamma1(double mu);
// f x^nu / gamma(nu + 1) for x > 0 and an order nu that is not a negative
// integer, without overflow on the way (the power series' leading factor
// times its sum f).
double powrgamma(double x, double nu, double f = 1.0);

}  // namespace tavo
