// Constraint sets in the workspace: their bodies in workspace files and the
// object-type row of CONSET.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

#include "core/registry.h"

namespace tavo {

struct conset;

extern const std::span<const objtyperow> modelobjtypes;

// The body of the constraint set s; usecons returns a new record whose
// variables are entered in the symbol table (a damaged body is badwsfile()).
void savecons(FILE *f, int16_t s);
conset *usecons(FILE *f);

}  // namespace tavo
