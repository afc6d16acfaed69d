// Derivative names and user-function arguments: deriving a function named
// by a derivative name, the display form of names, and counting formals.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

// The derivative function named by s (".F.X" and higher orders), made when
// needed; quiet: a function part that is no user function returns its index.
int16_t deepdiff(int16_t s, int quiet);
// The display form of s's name: leading dots dropped, later dots as primes.
std::string fixname(int16_t s);
// Number of formal arguments of the user function s.
int16_t ufargs(int16_t s);

}  // namespace tavo
