// Drawing a tree given as a list of edges.
#pragma once
#include "core/memory.h"

namespace tavo {

// The rows that draw the tree whose edges are the rows of k (2 or 3
// columns: two node numbers, then an edge length that is also its label):
// per edge the parent's point, with labels (flag nonzero, k with 3 columns)
// twice the edge's middle carrying the label, then the child's point. Nodes
// stand at the coordinates of x (2 columns, or columns 2-3 of 3) or, with x
// absent (null) or of 1 column, in a layout computed level by level from
// root (outside 1..N: the node with the least total distance to the others).
// Extra columns: x's values (1 or 3 columns), labels and their row numbers.
harray *treecurve(const harray *k, int64_t root, const harray *x, bool labels);

}  // namespace tavo
