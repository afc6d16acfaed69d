// Point matrices for the geometry tests.
#pragma once
#include <utility>
#include <vector>

#include "core/memory.h"

namespace geomtest {

using xy = std::pair<double, double>;

// An n-by-2 matrix of the points.
inline tavo::harrayptr pointmatrix(const std::vector<xy> &pts) {
    tavo::harrayptr p = tavo::newharray(int64_t(pts.size()), 2);
    for (size_t k = 0; k < pts.size(); ++k) {
        tavo::hel(p.get(), int64_t(k) + 1, 1) = pts[k].first;
        tavo::hel(p.get(), int64_t(k) + 1, 2) = pts[k].second;
    }
    return p;
}

}  // namespace geomtest
