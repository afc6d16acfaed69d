// The side of 0 that two values lie on, by their signs: the one test of a
// bracket, a crossing or a turn for the root finders, inverses and clippers.
#pragma once
#include <cmath>

namespace tavo {

// Whether u and v lie on one side of 0 (their sign bits agree; -0 and +0 do
// not, so a caller that can meet a zero treats it first). Never u * v > 0:
// the product of two values below 1E-162 underflows to 0, and of two above
// 1E154 overflows, which took every point of a function scaled by 1E-200 for
// one side of its root (tests/e2e/values/rootint.do,
// tests/e2e/values/signscaled.do).
inline bool samesign(double u, double v) { return std::signbit(u) == std::signbit(v); }

}  // namespace tavo
