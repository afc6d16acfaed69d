/*
 * Collects separators and points in one flat list of pairs, which matrix() copies into a new
 * record.
 */
#include "geometry/curverows.h"

#include <algorithm>

#include "core/symtab.h"

namespace tavo {

void curverows::separator(double param) { rows.insert(rows.end(), {MAXPOSV, param}); }

harray *curverows::matrix() const {
    harray *m = allocharrayraw(int64_t(count()), 2);
    std::copy(rows.begin(), rows.end(), hslots(m) + 1);
    return m;
}

}  // namespace tavo
