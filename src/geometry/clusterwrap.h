// Wrappers of the distance, clustering and multivariate built-ins: each takes
// symbol-table indices (0 for an absent operand; a few take plain numbers,
// named below), fetches its operands, fills the defaults, calls its worker
// and returns the index of a new MATRIX temporary. The dispatcher has checked
// the kinds of the operands against the built-in's descriptor.
#pragma once
#include <cstdint>

namespace tavo {

int16_t distances(int16_t x, int16_t p);                           // -682 DISTS: data; order (2)
int16_t cdists(int16_t d);                                         // -687 CDISTS: square distances
int16_t kmeans(int16_t x, int16_t k, int16_t k2, int16_t p);       // -679 KMEANS: data; k; k2 (k); partition
int16_t clustererror(int16_t x, int16_t p);                        // -680 CLUSTERR: data; partitions (one)
int16_t clusterinfo(int16_t x, int16_t p);                         // -681 CLUSTERINFO: data; partition (one)
int16_t nlm(int16_t d, int16_t sweeps, int16_t dims, int16_t y);   // -683 NLM: distances; sweeps (5); dims (2); start
int16_t fisherrank(int16_t x, int16_t p);                          // -684 FRANK: data; partition
// -685 MSCALE and -695 ASCALE (code is the built-in's): data; divisor
// choice (1; ASCALE only)
int16_t mscale(int16_t x, int16_t code, int16_t d);
int16_t prcomp(int16_t a);                                         // -686 PRCOMP: symmetric matrix
// -738 to -742: distances; method is a plain number 1 to 6 (the language
// passes 6 for WARDLINK given a second operand)
int16_t xlinkage(int16_t d, int method);
int16_t dencurve(int16_t t, int16_t labels);                       // -743 DENCURVE: tree; node labels (0)
int16_t incon(int16_t t, int16_t depth);                           // -745 INCON: tree; depth (1)
int16_t treecluster(int16_t t, int16_t i, int16_t c);              // -746 TREECLUSTER: tree; inconsistency; cutoff

}  // namespace tavo
