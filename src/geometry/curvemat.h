// Curve matrices: drawable matrices of many polylines, cut by separator rows.
// Row 1 is a separator; every later row whose x equals row 1's x is one too;
// a separator's y is a parameter of the polyline that follows it. A matrix
// without any polyline has 0 rows.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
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
    // The rows from row first (0-based, a separator) on outline one closed
    // figure in pieces: when the last row meets the first piece's first point
    // (to tol in both coordinates) and a later piece follows the first, the
    // first piece moves behind the last and the two join, the later piece's
    // separator and the repeated point dropped (2 rows fewer).
    void closeloop(size_t first, double tol) {
        const size_t n = count();
        if (n < first + 3) return;
        auto x = [&](size_t r) { return rows[2 * r]; };
        auto y = [&](size_t r) { return rows[2 * r + 1]; };
        if (std::fabs(x(first + 1) - x(n - 1)) > tol || std::fabs(y(first + 1) - y(n - 1)) > tol) return;
        size_t s = first + 2;
        while (s < n - 1 && x(s) != curvemarker()) ++s;
        if (s >= n - 1) return;
        std::vector<double> piece(rows.begin() + 2 * std::ptrdiff_t(first + 1), rows.begin() + 2 * std::ptrdiff_t(s));
        std::vector<double> rest(rows.begin() + 2 * std::ptrdiff_t(s + 1), rows.begin() + 2 * std::ptrdiff_t(n - 1));
        rows.resize(2 * (first + 1));
        rows.insert(rows.end(), rest.begin(), rest.end());
        rows.insert(rows.end(), piece.begin(), piece.end());
    }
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
