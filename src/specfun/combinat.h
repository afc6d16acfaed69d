// Combinatorial and number-theoretic functions of doubles: factorials,
// binomial and multinomial coefficients, Stirling, Catalan, Bernoulli and
// Euler numbers and polynomials, partition counts, harmonic numbers, greatest
// common divisor and least common multiple, the binomial distribution
// function, the sign and the reciprocal hyperbolic functions.
//
// Every argument is a double that the function floors or tests itself. A bad
// argument gives the warning "function: NAME. argument out of range" (shown
// while WARNSW is not 0) and the value 0, or MAXPOS where a row says so.
// Results that overflow come back as infinity, which the built-in dispatch
// repairs and reports like any overflow; 1/0 in the reciprocal functions is a
// division by zero and repaired the same way.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// FACT: n! of n = floor(x); 1 for n <= 1. x < 0 warns "FACT" (0); x > 170
// warns "FACT" and gives MAXPOS.
double factorial(double x);
// BINCOEF: n over k for real n and integer k; 0 for k < 0 or n < k (silent);
// a non-integer k warns "BINCOEF" and is floored.
double bincoef(double n, double k);
// MULCOEF: (sum k_i)! / prod k_i! over the elements of a row or column
// vector (1 for an empty one); another shape or an element that is negative
// or not an integer warns "MULCOEF" (0).
double mulcoef(const harray *m);
// STIRL1, STIRL2: Stirling numbers of the first (unsigned) and second kind.
// Negative arguments give 0 silently; non-integers warn and are floored.
double stirl1(double n, double k);
double stirl2(double n, double k);
// CATNUM: the Catalan number of n = floor(x); x < 0 warns "CATNUM" (0).
double catnum(double x);
// BERNUM: the Bernoulli number B_n of n = floor(x), with B_1 = -1/2.
double bernum(double x);
// EULNUM: the absolute Euler number |E_n| of n = floor(x).
double eulnum(double x);
// BERPOL, EULPOL: the Bernoulli and Euler polynomials B_n(x), E_n(x).
double berpol(double x, double n);
double eulpol(double x, double n);
// PARTU, PARTD: partitions of n = floor(x), unrestricted and into distinct
// parts; x < 0 warns (0).
double upart(double x);
double dpart(double x);
// HARNUM: the harmonic number H_n of n = floor(x); x < 0 warns (0).
double harnum(double x);
// GCD: greatest common divisor of two positive integers below 2^31;
// anything else warns "GCD" (0). LCM: x / gcd * y, and 0 after GCD's warning.
double gcd(double x, double y);
double lcm(double x, double y);
// BINOMF: P(X <= x) for X binomial with n trials and success probability p;
// p outside [0, 1] or n not a non-negative integer warns "BINOMF" (0).
double binom(double x, double n, double p);
// SIGN: -1, 0 or 1.
double sign(double x);
// COSECH, SECH, COTANH: 1/sinh x, 1/cosh x, 1/tanh x.
double cosech(double x);
double sech(double x);
double cotanh(double x);

}  // namespace tavo
