// Minimum spanning tree by Prim's method on a packed distance vector.
//
// Method: each step updates the best distance of every object outside the
// tree from the newest tree object only, then takes the outside object with
// the smallest best distance: n^2/2 distance reads, no priority queue.
// Source: R. C. Prim, "Shortest connection networks and some
// generalizations", Bell System Tech. J. 36, 1957, in the O(n^2) form of
// E. W. Dijkstra, "A note on two problems in connexion with graphs",
// Numer. Math. 1, 1959. Accuracy: exact (comparisons only; each edge carries
// its distance as read): tests/geometry/mst_test.cpp, LengthAgreesWithScipy,
// 60 objects of data/georef.txt, checks that the edges form a tree with
// their distances exactly and that the total length is SciPy's within
// 1e-12. Errors: shape (SmallCases).
#include "geometry/mst.h"

#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/maxpos.h"
#include "core/output.h"

namespace tavo {

harray *_mst(const harray *d) {
    if (d->rows != 1 && d->cols != 1 && hcount(d) != 0) shapeerr("MST");
    const int64_t m = hcount(d);
    const auto n = int64_t((std::sqrt(8.0 * double(m) + 1) + 1) / 2 + 0.0001);
    const double *dist = hslots(d);  // 1-based
    // held until returned: a poll below may abandon the statement
    harrayptr r = newharray(n - 1, 3);
    std::vector<char> intree(size_t(n) + 1, 0);
    std::vector<double> best(size_t(n) + 1, MAXPOSV);
    std::vector<int64_t> from(size_t(n) + 1, 1);
    int64_t cur = 1;
    intree[1] = 1;
    for (int64_t e = 1; e < n; ++e) {
        tavopollflags();  // each step costs O(n): Ctrl-C and terminate are heeded
        int64_t pick = 0;
        for (int64_t k = 1; k <= n; ++k) {
            if (intree[size_t(k)]) continue;
            const int64_t a = std::min(cur, k), b = std::max(cur, k);
            const double x = dist[(b - 1) * (b - 2) / 2 + a];
            if (x < best[size_t(k)]) best[size_t(k)] = x, from[size_t(k)] = cur;
            if (!pick || best[size_t(k)] < best[size_t(pick)]) pick = k;
        }
        hel(r.get(), e, 1) = double(pick);
        hel(r.get(), e, 2) = double(from[size_t(pick)]);
        // An object no finite distance reached: the distance to the root as given.
        hel(r.get(), e, 3) = best[size_t(pick)] < MAXPOSV ? best[size_t(pick)] : dist[(pick - 1) * (pick - 2) / 2 + 1];
        intree[size_t(pick)] = 1;
        cur = pick;
    }
    return r.release();
}

}  // namespace tavo
