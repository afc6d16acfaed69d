// Test helpers: expression trees written and read as prefix text, so that a
// case states the exact shape a constructor or a rule must build.
//
//   leaf      a name (a symbol, entered when new), a number (a shared
//             constant), #k (formal k), or an empty operand _
//   node      (op left right) for ^ * / + - = < <= >= > AND OR _=
//             (neg a), (not a), (+ a), (if c a b), (NAME a1 a2 ...) a call
#pragma once
#include <cstdint>
#include <string>

namespace symdifftest {

// Builds the tree as written, every node new, nothing simplified. Constants
// are made as shared named constants.
int16_t tree(const std::string &text);
// The tree of an operand in the same notation (constants with %.15g).
std::string text(int16_t operand);
// The body of the user function named name, in the same notation.
std::string body(const char *name);

}  // namespace symdifftest
