// Modified Bessel functions I and K of real order and real argument: the
// order-0 and order-1 approximations, integer, half-odd and third orders,
// the general order, and the K sequences of real order.
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>

namespace tavo {

double bessi0(double x);
double bessi1(double x);
// x > 0.
double bessk0(double x);
double bessk1(double x);
// I_n(x) by Miller's recurrence (n >= 2, x != 0); K_n(x) upward (x > 0).
double bessi(int16_t n, double x);
double bessk(int16_t n, double x);
// I and K of order k + 1/2, x > 0 (besskh: k >= 0).
double bessih(int16_t k, double x);
double besskh(int16_t k, double x);
// I_nu(x) and K_nu(x) of a general order (bessknu: nu not an integer).
double bessinu(double x, double nu);
double bessknu(double x, double nu);
// I_nu(x) and K_nu(x) of any real order (built-ins BESSI and BESSK).
double bessin(double x, double nu);
double besskn(double x, double nu);
// The routes of BESSI and BESSK, counted in the test build
// (core/routecount.h): each method of besselik.cpp's head and the sides of
// the arguments 3.75, 2, 8 and 19 and of the asymptotic series' bound.
enum besselikroute {
    BIKRATIONAL,      // orders 0 and 1, I below 3.75, K up to 2: the polynomials in x
    BIKLARGE,         // I from 3.75, K above 2: the polynomials in 1/x
    BIKINTMILLER,     // I of an integer order from 2: Miller's recurrence
    BIKINTLEADING,    // I of an integer order from 2 at x below 1e-8 sqrt(n + 1): the leading term
    BIKINTUPWARD,     // K of an integer order from 2: the upward recurrence
    BIKHALFODD,       // orders k + 1/2
    BIKTHIRDS,        // orders n +- 1/3: the Airy functions and recurrence
    BIKISERIES,       // I below 8, or x^2/4 below the order + 1: the power series
    BIKIASYMPTOTIC,   // I beyond 19 where the asymptotic series' tail is below 1e-16
    BIKIRATIO,        // I from its continued fraction and the Wronskian
    BIKIRATIOSCALED,  // where e^x K passes 1e300: the Wronskian with K's exponent apart
    BIKINEGATIVE,     // I of a negative order from 8 on: I_a + (2/pi) sin(a pi) K_a
    BIKKASYMPTOTIC,   // K where the asymptotic series' tail is below 1e-16
    BIKKTEMME,        // K of the orders mu, mu + 1 by Temme's series, x up to 2
    BIKKSTEED,        // by Steed's continued fraction above 2
    BIKROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t besselikroutes[BIKROUTES];  // counted by besselik.cpp, read and cleared by the tests
#endif
// I of the orders alpha, alpha + 1, ..., alpha + n - 1 (alpha >= 0) at
// x >= 0 into y[1..n], times e^-x for kode 2. nz: the number of the highest
// orders set to 0 because they underflow, or an error: -1 x < 0, -2
// alpha < 0, -3 n < 1, -4 kode not 1 or 2, -5 overflow (kode 1); y is then
// untouched.
void besi(double x, double alpha, int16_t kode, int16_t n, double *y, int16_t *nz);
// The uniform expansion for large order of I_fn(x) (times e^-x for kode 2)
// into y[1], and of I_(fn-1)(x) into y[2] when in is 2.
void asik(double x, double fn, int16_t kode, int16_t in, double *y);
// One member of J, Y, K or I by a built-in code: -270 J_b(a), -271 Y_b(a),
// -272 K_a(b) (the first argument is the order), -273 I_b(a). A negative
// argument, an underflow or error count, or another code warn
// "ABESSJ/Y/I/K" and give 0.
double abess(double a, double b, int16_t code);
// e^x K_xnu(x) and e^x K_(xnu+1)(x) for 0 <= xnu < 1, x > 0; iswtch 1 when
// the second lies beyond the doubles (it is then inf, or formed from
// intermediates that overflow). Bad arguments abandon the statement
// ("RNKNUS").
void r9knus(double xnu, double x, double *bknu, double *bknu1, int16_t *iswtch);
// e^x K (beskes) and K (besks) of the orders xnu, xnu + s, ..., |nin|
// values, s the sign of nin, |xnu| < 1, into bk[1..|nin|]. Bad arguments and
// overflow abandon the statement ("BESKES", "BESKS").
void beskes(double xnu, double x, int16_t nin, double *bke);
void besks(double xnu, double x, int16_t nin, double *bk);

// Steed's continued fraction CF2 for K of order mu (|mu| <= 1/2) at z (a
// double, or a complex z with Re z > 0), with Thompson and Barnett's sum
// (Temme's method): s and h of e^z K_mu(z) = sqrt(pi/(2z))/s and
// e^z K_(mu+1)(z) = e^z K_mu(z) (mu + z + 1/2 - h)/z. It stops when a term of
// the sum is below tol of it, or at term maxterms.
template <class T> void steedcf2(T z, double mu, double tol, int maxterms, T *s, T *h) {
    const double a1 = 0.25 - mu * mu;
    T b = 2.0 * (1.0 + z), d = 1.0 / b, hh = d, delh = d, q1 = 0.0, q2 = 1.0;
    T q = a1, ss = 1.0 + q * delh;
    double a = -a1, c = a1;
    for (int i = 2; i <= maxterms; ++i) {
        a -= 2 * (i - 1);
        c = -a * c / i;
        const T qnew = (q1 - b * q2) / a;
        q1 = q2;
        q2 = qnew;
        q += c * qnew;
        b += 2.0;
        d = 1.0 / (b + a * d);
        delh = (b * d - 1.0) * delh;
        hh += delh;
        const T dels = q * delh;
        ss += dels;
        if (std::abs(dels) < tol * std::abs(ss)) break;
    }
    *s = ss;
    *h = a1 * hh;
}

}  // namespace tavo
