// Values of a function of the language at points: the points become a
// column temporary, the language's point evaluator returns the column of
// values, and both temporaries are released (an abandoned statement leaves
// them to the command loop).
#include "specfun/funceval.h"

#include "core/hooks.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/temps.h"

namespace tavo {

void funcvalues(int16_t f, const double *x, double *fx, int64_t n) {
    if (n <= 0) return;
    harrayptr pts = newharray(n, 1);
    for (int64_t i = 0; i < n; ++i) hslots(pts.get())[i + 1] = x[i];
    const int16_t p = putmatrix(0, 0, pts.release());
    const int16_t v = pointvalueshook(&f, 1, p);
    const harray *vals = mvalue(v);
    for (int64_t i = 0; i < n; ++i) fx[i] = hslots(vals)[i + 1];
    freet(v);
    freet(p);
}

}  // namespace tavo
