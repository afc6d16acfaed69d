// Hierarchical clustering: the linkage tree of a packed distance vector
// (single, complete, average, centroid and Ward linkage), and what is read
// from a tree: its dendrogram as a curve matrix, the cophenetic correlation,
// the inconsistency of its links and the flat clusters of a cut.
//
// A linkage tree of n objects is n - 1 rows (cluster, cluster, height); the
// objects are 1..n and the cluster made in row t is n + t, so the last row
// makes cluster 2n - 1.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The linkage methods by their numbers: 1 single, 2 complete, 3 average,
// 4 centroid, 5 Ward, 6 Ward with the heights' eighth root.
harray *_xlinkage(const harray *d, int method);

// Refuses a tree that is not a linkage tree: fewer than 3 columns (the shape
// error of label), or a row naming a cluster that is not a whole number
// made before it, or one already merged ("%s: not a linkage tree").
void checklinkage(const harray *t, const char *label);

// DENCURVE: the dendrogram of tree t as a curve matrix of 4 columns (x, y,
// label, row) in the unit square, separator rows (6, 0, 0, 0); node labels
// for the merges when labels is set.
harray *_dencurve(const harray *t, bool labels);
// COPHEN: the correlation between the cophenetic distances of tree t and the
// packed distance vector d of its objects.
double cophen(const harray *t, const harray *d);
// INCON: per row of tree t the mean, spread, count and inconsistency of the
// heights of the link and the links below it to the given depth: n-1 by 4.
harray *_incon(const harray *t, int32_t depth);
// TREECLUSTER: the flat clusters of tree t cut at every link whose
// inconsistency (column 4 of incons) or that of a link below it exceeds
// cutoff: the cluster number of each object, n by 1.
harray *_treecluster(const harray *t, const harray *incons, double cutoff);

}  // namespace tavo
