// Entropy measures of tables of counts, in bits: the entropy of a vector, and
// the joint and conditional entropies and the uncertainty coefficients of a
// two-way table.
#pragma once

#include "core/memory.h"

namespace tavo {

double entropy(const harray *m);   // H of a vector's elements
double jentropy(const harray *m);  // H of all cells
double centropy(const harray *m);  // H of the cells less H of the column sums
double uncert(const harray *m);    // (Hr + Hc - Hrc) / (Hr + 1e-30)
double juncert(const harray *m);   // 2 (Hr + Hc - Hrc) / (Hr + Hc + 1e-30)

}  // namespace tavo
