// Data input: READ and READON of text data files into matrices, KREAD of
// numbers typed at the keyboard and KSREAD of a typed line.
#pragma once
#include <cstdint>

namespace tavo {

// READ (code -625): name, rows, cols are symbol indices (0 when absent);
// returns the index of a new MATRIX temporary.
int16_t matrixread(int16_t name, int16_t rows, int16_t cols);
// READON (code -758): as READ, continuing where the previous call stopped.
int16_t mreadon(int16_t name, int16_t rows, int16_t cols);
// KREAD (code -78): without arguments one number; otherwise a matrix whose
// temporary's index goes to *result (and 0 is returned).
double kread(int16_t first, int16_t second, int16_t third, int16_t *result);
// KSREAD (code -902): a line typed at the keyboard, a new string.
char *ksread();

}  // namespace tavo
