// Toeplitz deconvolution (DECONV): x with T x = y, T a Toeplitz matrix built
// from a kernel h.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// x (a new n-by-1 record) with T x = y, h and y read as flat sequences in
// storage order (N and n elements, neither changed). Mode 0: T is the lower
// triangle, solved by forward substitution; 1 symmetric, 2 circulant, any
// other a general Toeplitz matrix taking its upper part from h[n+1], ...
// Shape error of "DECONV" when N < n; "diagonal must not be zero" (mode 0);
// "DECONV: singular toeplitz matrix"; "DECONV: the kernel has no elements".
harray *_deconv(const harray *h, const harray *y, int16_t mode);

// The mode of a DECONV call from its scalar argument: truncated toward zero;
// values beyond the 16-bit range (all general modes) are held at its ends. A
// NaN is the error "DECONV: the mode is not a number".
int16_t deconvmode(double v);

}  // namespace tavo
