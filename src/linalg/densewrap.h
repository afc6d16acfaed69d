// Wrappers of the dense matrix built-ins: they take symbol indices, lend the
// operands' records to the workers (lu, svd, eigen, qr, dft, deconv) and
// return the index of a new MATRIX temporary holding the result. Operand
// temporaries are left to the caller.
#pragma once
#include <cstdint>

namespace tavo {

int16_t invf(int16_t mode, int16_t ia);  // INV: mode 0; negative powers: mode 1
int16_t lineqf(int16_t ia, int16_t ib);  // LINEQ
int16_t transf(int16_t ia);              // the transpose (reached by no built-in)
int16_t svdf(int16_t ia);                // SVD
int16_t eigenf(int16_t ia);              // EIGEN
// QRFAC: the argument must be a MATRIX entry (else the type error of "qrfac").
int16_t qrfac(int16_t ia);
// DECONV: the kernel, the data and the optional mode (0 when absent).
int16_t deconv(int16_t ih, int16_t iy, int16_t imode);
// DFT, CDFT, IDFT: type 1, 2 or -2 and the matrix; "DFT functions require a
// 1, 2, 3, or 4 column matrix".
int16_t dftops(int16_t type, int16_t ia);

}  // namespace tavo
