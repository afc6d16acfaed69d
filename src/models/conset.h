// Constraint sets: the record of a CONSET entry (linear relations over
// workspace variables) and the operations the workspace core needs of it.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/memory.h"

namespace tavo {

struct conset {
    int16_t m;        // constraints
    int16_t n;        // variables
    harray *coef;     // m-by-n coefficients
    int16_t *vars;    // [1..n] symbol indices of the variables
    int16_t *rel;     // [1..m] relation codes: 8 =, 9 <=, 12 >=
    harray *rhs;      // right-hand sides
};
static_assert(std::is_trivially_copyable_v<conset>);

// Frees a constraint set and everything it owns (null does nothing).
void freeconset(void *p);
// True when symbol s is among the set's variables.
bool consetrefers(const void *p, int16_t s);
// The text of the constraints statement that defines the set s: flag 0 indents
// every constraint line by five blanks (TYPE), flag 1 not (EDIT).
std::string typecons(int16_t s, int flag);

}  // namespace tavo
