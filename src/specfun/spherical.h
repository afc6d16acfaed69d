// Spherical Bessel functions of integer order and the associated Legendre
// functions.
#pragma once
#include <cstdint>

namespace tavo {

// j_n, y_n, i_n, k_n of an order nu within 1e-14 of an integer, x >= 0;
// another order or x < 0 warns "SPBJ", "SPBY", "SPBI" or "SPBK" and gives 0.
double spbjn(double x, double nu);
double spbyn(double x, double nu);
double spbin(double x, double nu);
double spbkn(double x, double nu);
// P_l^m(x) with the phase (-1)^m (built-ins ALEG, LEG); m < 0, m > l or
// |x| > 1 warn "ALEG" and give 0.
double aleg(double x, int16_t l, int16_t m);

}  // namespace tavo
