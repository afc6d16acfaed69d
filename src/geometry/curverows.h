// A growing list of 2-column rows for results drawn as curve matrices: a
// separator row (MAXPOSV, parameter) opens each polyline.
#pragma once
#include <vector>

#include "core/memory.h"

namespace tavo {

class curverows {
public:
    void separator(double param);
    void point(double x, double y) { rows.insert(rows.end(), {x, y}); }
    size_t count() const { return rows.size() / 2; }
    // The last row written (count() > 0).
    double lastx() const { return rows[rows.size() - 2]; }
    double lasty() const { return rows.back(); }
    // A new count()-by-2 matrix record of the rows.
    harray *matrix() const;

private:
    std::vector<double> rows;
};

}  // namespace tavo
