// Curve matrices: drawable matrices of many polylines, cut by separator rows.
// Row 1 is a separator; every later row whose x equals row 1's x is one too;
// a separator's y is a parameter of the polyline that follows it. A matrix
// without any polyline has 0 rows.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/maxpos.h"
#include "core/memory.h"

namespace tavo {

// The marker x of the separator rows of most producers: the largest double.
inline double curvemarker() { return MAXPOSV; }

// Writes row r of m as a separator row (marker, parameter), the columns
// past 2 zero.
inline void putseparator(harray *m, int64_t r, double marker, double parameter) {
    hel(m, r, 1) = marker;
    hel(m, r, 2) = parameter;
    for (int32_t c = 3; c <= m->cols; ++c) hel(m, r, c) = 0;
}

// Whether row r of a curve matrix is a separator row (row 1 always is).
inline bool isseparator(const harray *m, int64_t r) { return hel(m, r, 1) == hel(m, 1, 1); }

// A growing curve matrix of 2 columns for producers that do not know its
// size in advance: separator(param) opens each polyline, point() adds to it.
class curverows {
public:
    void separator(double param) { rows.insert(rows.end(), {curvemarker(), param}); }
    void point(double x, double y) { rows.insert(rows.end(), {x, y}); }
    size_t count() const { return rows.size() / 2; }
    // The last row written (count() > 0).
    double lastx() const { return rows[rows.size() - 2]; }
    double lasty() const { return rows.back(); }
    // A new count()-by-2 matrix record of the rows.
    harray *matrix() const {
        harray *m = allocharrayraw(int64_t(count()), 2);
        std::copy(rows.begin(), rows.end(), hslots(m) + 1);
        return m;
    }

private:
    std::vector<double> rows;
};

}  // namespace tavo
