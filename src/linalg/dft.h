// The discrete Fourier transform of sampled data in one or two dimensions
// (DFT built-ins: type 1 real, 2 complex, -2 inverse).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The transform of X (1 to 4 columns, unchanged) as a new record. Type 1:
// (frequency, amplitude, phase) for the non-negative frequencies; types 2 and
// -2: (frequency, real, imaginary), or for a grid (x frequency, y frequency,
// real, imaginary); a real grid gives six columns of amplitudes and phases.
// Each series of m samples is resampled onto low2power(m) points.
harray *dft(const harray *X, int16_t type);

// The largest power of two not above k; 1 for k below 2.
int64_t low2power(int64_t k);

// Sets the row count of A to rows (not above the old one) and shrinks its
// block quietly; returns the resized record, or A itself when that fails.
harray *shrinkharray(harray *A, int64_t rows);

}  // namespace tavo
