// Partitions and multivariate data: k-means clustering with the error and the
// summaries of given partitions, the nonlinear mapping of a distance vector,
// the Fisher ranking of variables, column scaling, and principal components
// with their symmetric eigen-solver. Every worker takes plain records and
// returns a new one; the data matrices have one object per row.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// KMEANS: partitions the rows of x into k clusters, then k+1, ..., k2, each
// new cluster split off the previous partition, printing the error of every
// stage; p (null: from the row sums) gives the first partition. One column of
// cluster numbers per number of clusters: m by (k2 - k + 1). Data without
// columns is KMEANS's shape error.
harray *_kmeans(const harray *x, int32_t k, int32_t k2, const harray *p);
// CLUSTERR: the within-cluster sum of squared distances to the centres of
// each column of the partition matrix p (null: one cluster): p's columns by 1.
harray *_clustererror(const harray *x, const harray *p);
// CLUSTERINFO: size, means and standard deviations of each cluster of the
// partition p (its first m elements; null: one cluster): K by 2n + 1.
harray *_clusterinfo(const harray *x, const harray *p);

// NLM: places the objects of the packed distance vector d in dims dimensions
// by sweeps over every ordered pair, from start (copied) or from random
// points; prints the progress and the stress. n by dims.
harray *_nlm(const harray *d, int32_t sweeps, int32_t dims, const harray *start);
// FRANK: the variables of x ranked by how well they separate the clusters of
// p: n by 2 (variable, score), the best first.
harray *_fisherrank(const harray *x, const harray *p);
// MSCALE (code -685: each column onto 0..1) and ASCALE (code -695: each
// column to mean 0 and standard deviation 1 with divisor m - divisor).
harray *_mscale(const harray *x, int16_t code, int32_t divisor);

// PRCOMP: the eigenvalues of the symmetric matrix a (its lower triangle),
// largest first, in column 1, and their unit eigenvectors as columns 2 to
// n + 1.
harray *_prcomp(const harray *a);
// The symmetric eigen-solver behind PRCOMP: w (n by n, lower triangle read)
// is overwritten, its diagonal ending as the eigenvalues; v (n by n) receives
// the eigenvectors as columns in the same order. More than maxsweeps QR
// sweeps (0: 30 per eigenvalue) is the error "PRCOMP: no convergence after
// %lld QR sweeps"; a matrix whose reduction overflows, "PRCOMP: argument out
// of range".
void sym(int64_t n, harray *w, harray *v, int64_t maxsweeps = 0);

}  // namespace tavo
