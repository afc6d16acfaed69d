// The real eigenproblem: all eigenvalues and eigenvectors of a general real
// square matrix (EIGEN) and the spectral radius (MRHO).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Eigenvalues and eigenvectors of the n-by-n a (n its row count; a is
// destroyed) into out, a (2n+2)-by-n all-zero record made by the caller:
// row 1 real parts, row 2 imaginary parts of the eigenvalues; rows 2j+1 and
// 2j+2 the real and imaginary parts of eigenvector j, of Euclidean norm 1. A
// complex pair takes adjacent columns, positive imaginary part first.
// Returns 1, or 0 when an eigenvalue is not found within 30 iterations or a
// holds an infinity or a NaN (out is then untouched).
int eigen(harray *a, harray *out);

// The packed EIGEN result of a (unchanged) as a new record. Shape error of
// "EIGEN"; "EIGEN: iteration failed to converge".
harray *_eigenf(const harray *a);

// The spectral radius of a (unchanged). Shape error of "MRHO";
// "MRHO(M) eigen() did not converge".
double mrho(const harray *a);

// Steps of the QR sweeps whose transformations of the eigenvectors wait to
// be applied together (eigen.cpp): 0 applies each sweep's at once, with the
// same values.
extern int64_t ztqueued;

// Columns of eigenvectors solved for together, a row of the triangular form
// at a time (eigen.cpp; set here, a test sets 1 to take one vector at a time).
extern int64_t eigvecblock;

// Unreduced blocks of the QR iteration larger than this take rounds of
// aggressive early deflation with many shifts (eigen.cpp; set here, a test
// sets a large value to take the plain double-shift steps throughout).
extern int64_t aedmin;

// Exchanges columns j and m in rows 1..k and rows j and m in columns l..n of
// the square a (n its column count); nothing when j = m.
void exchg(int64_t j, int64_t m, int64_t k, harray *a, int64_t l);

}  // namespace tavo
