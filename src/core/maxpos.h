// The largest double: what the numeric workers give for an overflow or a pole
// and the mark of an unset double. A header of its own, so that a worker that
// needs only this constant does not include the symbol table.
#pragma once
#include <limits>

namespace tavo {

inline constexpr double MAXPOSV = std::numeric_limits<double>::max();  // bit pattern 7FEFFFFFFFFFFFFF

}  // namespace tavo
