// Plain one-element-at-a-time transcriptions of the dense algorithms, in the
// loop order in which they are usually written (column sweeps, rotations of
// columns, the textbook butterfly loop). The blocked and row-streaming
// routines under test must reproduce them bit for bit.
#pragma once
#include <cstdint>
#include <vector>

#include "core/memory.h"

namespace densetest {

using tavo::harray;

// Elimination with partial pivoting and LINPACK-style storage; the status
// word in ipvt[n].
void refdecomp(harray *a, int64_t n, int32_t *ipvt);
// Substitution by column sweeps.
void refsolve(const harray *a, int64_t n, const int32_t *ipvt, double *b);
// Golub-Reinsch SVD with column loops; returns 0 on failure. s (k+1 slots,
// 1-based), u (m-by-k) and v (n-by-k) are filled.
int refsvd(const harray *a, std::vector<double> &s, harray **u, harray **v);
// One radix-2 transform of the n complex samples (re, im) in the textbook
// loop order, each twiddle factor evaluated directly, with the half swap of type 2 and the phase factor v0 times
// (cos a + i sin a)^k, v0 = (cos ph + i sin ph)/scale.
void reffft(std::vector<double> &re, std::vector<double> &im, int type, int ftype, double ph, double a,
            double scale);

}  // namespace densetest
