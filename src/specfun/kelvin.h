// The Kelvin functions ber, bei, ker, kei of integer order and their
// derivatives.
#pragma once
#include <cstdint>

namespace tavo {

// The Kelvin function of order n selected by the built-in code: -281 ber,
// -282 bei, -283 ker, -284 kei, -285 .. -288 their derivatives (BER .. KEID).
// A non-integer n, one beyond 10000 in size, or x < 0 for ker, kei and
// their derivatives, warns "KELVIN" and gives 0.
double kelvin(double x, double n, int16_t code);

}  // namespace tavo
