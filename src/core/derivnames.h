// Derivative names and user-function arguments: deriving a function named
// by a derivative name, making such names, their display form, and counting
// formals.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

// The derivative function named by the dotted symbol s (".F.X", "..F.X.Y",
// ".F..G.X"), made when needed through derivhook. A function part that is no
// user function gives, with quiet set, that part's index, else the error
// "derivative of %s wrt %s cannot be computed".
int16_t deepdiff(int16_t s, int quiet);
// ".%s.%s" of the two names; "illegal derivative name construct" when either
// is no symbol or a CONSTANT. The caller checks the length when it enters it.
std::string makediffname(int16_t f, int16_t x);
// The display form of s's name: leading dots dropped, later dots as primes.
std::string fixname(int16_t s);
// Number of formal arguments of the user function s.
int16_t ufargs(int16_t s);

}  // namespace tavo
