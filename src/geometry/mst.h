// Minimum spanning tree of objects given by their pairwise distances.
#pragma once
#include "core/memory.h"

namespace tavo {

// The edges of a minimum spanning tree of the n objects whose packed distance
// vector is d (pair i < j at element (j - 1)(j - 2)/2 + i; n from its length,
// surplus elements ignored), grown from object 1 by Prim's method: row e =
// (the object that joined at step e, the tree object it joined, their
// distance). Ties go to the lower-numbered object, and to the earlier tree
// object. An object that no finite distance reaches joins the root with its
// distance as given.
harray *_mst(const harray *d);

}  // namespace tavo
