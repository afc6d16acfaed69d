// The generalised hypergeometric series pFq of at most three parameters,
// the Sievert integral and the Abramowitz functions.
#pragma once
#include <cstdint>

namespace tavo {

// pFq(a1..ap; ap+1..ap+q; x) summed as it stands (no continuation), the
// parameters a1, a2, a3 taken in order. p + q > 3 or a negative count warns
// "GHGEOF" (0); a denominator parameter that reaches 0 before the series
// ends warns "GHGEOF" and gives MAXPOS; no convergence in 41 terms (as for
// |x| >= 1) warns "HGEOF" and gives the partial sum. 2F1 with a1 or a2 a
// whole number -n (n up to 1e6) is that polynomial, for any x, to the last
// place, or with a warning of its doubt where its terms cancel beyond the
// work allowed.
double ghgeof(int16_t p, int16_t q, double a1, double a2, double a3, double x);
// SIEVERT: S(x, theta) = int_0^theta e^(-x sec phi) dphi for x >= 0,
// 0 <= theta < pi/2; otherwise the warning "SIEVERT" and 0.
double sievert(double x, double theta);
// ABRAM: F_n(x) = int_0^inf t^n e^(-t^2 - x/t) dt for x >= 0 and an integer
// order n from 1 to ABRAMORDERMAX; otherwise the warning "ABRAM" and 0.
// A value beyond the doubles is MAXPOS after the overflow report.
double abram(double x, double n);
// The largest order of ABRAM, real and complex: the recurrence takes that
// many steps (about 0.1 s there).
constexpr double ABRAMORDERMAX = 1e7;
// F_n(x) by its asymptotic expansion in 1/v, v = 3 (x/2)^(2/3).
double abrama(double x, int16_t n);

// What the complex Abramowitz functions share with the real ones: the
// coefficients of the series of 2 F_1(x) = sum (A_k ln x + B_k) x^k (A and S
// 27.5.4), (A_0, B_0) = (0, 1), (A_1, B_1) = (0, -sqrt(pi)) and
// (A_2, B_2) = (-1, 1.5 (1 - Euler's gamma)), then two interleaved sequences:
// (A_(k+1), B_(k+1)) from (A_(k-1), B_(k-1)) for k >= 2. F_2 and F_3 are
// series of the same coefficients, from F_1 through F_n' = -F_(n-1) and
// 2 F_n = (n - 1) F_(n-2) + x F_(n-3): with u_k = A_k ln x + B_k,
//   4 F_2(x) = sum (k (k - 2) u_k + (2k - 2) A_k) x^(k-1),
//   4 F_3(x) = sum ((2 - k) u_k - A_k) x^k.
constexpr double ABRAMSQRTPI = 1.7724538509055159;
constexpr double ABRAMB2 = 0.6341765026477007;
// (A_k, B_k) for k = 0, 1, 2, ... in turn, kept in two slots by the parity
// of k.
struct abramcoefs {
    double ab[2][2] = {{0, 1}, {0, -ABRAMSQRTPI}};
    // The pair of k; called for k = 0, 1, 2, ... in order.
    const double *next(int k) {
        double *c = ab[k % 2];
        if (k == 2) {
            c[0] = -1;
            c[1] = ABRAMB2;
        } else if (k > 2) {
            double r = 1.0 / (k * (k - 1.0) * (k - 2.0));
            c[0] = -2 * c[0] * r;
            c[1] = (-2 * c[1] - (3.0 * (k - 1) * (k - 1) - 1) * c[0]) * r;
        }
        return c;
    }
};
// Below these arguments (in modulus) F_1, F_2 and F_3 come from the series,
// beyond from the asymptotic expansion: where the series' cancellation and
// the expansion's smallest term meet.
constexpr double ABRAMASYM[4] = {0, 15, 10, 8};
// The coefficients of the asymptotic expansion of F_n: a_0 = 1,
// a_1 = (3n^2 + 3n - 1)/12, and a_(j+2) from a_j and a_(j+1).
inline double abramasym1(int n) { return (3.0 * n * n + 3.0 * n - 1) / 12; }
inline double abramasymnext(int n, int j, double aj, double aj1) {
    return (0.5 * (n - 2.0 * j) * (2.0 * j + 3 - n) * (2.0 * j + 3 + 2.0 * n) * aj -
            (12.0 * j * j + 36.0 * j - 3.0 * n * n - 3.0 * n + 25) * aj1) /
           (12.0 * (j + 2));
}

}  // namespace tavo
