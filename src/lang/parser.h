// Operator-precedence parser: the action table and polishparser itself; the
// stacks it works on are the parser state of core/stacks.h.
#pragma once
#include <cstdint>
#include <vector>

#include "core/stacks.h"
#include "core/tokens.h"

namespace tavo {

extern std::vector<int16_t> matif;    // THEN flags, 1-based; matifx is the current one

extern const signed char actionmtx[34][29];

void polishparser();

}  // namespace tavo
