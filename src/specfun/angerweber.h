// The Anger and Weber functions of real order and real argument.
#pragma once
#include <cstdint>

namespace tavo {

// The Anger function J_nu(x) for code -297 (ANGER), the Weber function
// E_nu(x) for any other code (WEBER).
double aw(double nu, double x, int16_t code);

}  // namespace tavo
