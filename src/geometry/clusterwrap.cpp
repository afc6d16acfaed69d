// Wrappers of the distance, clustering and multivariate built-ins: operands
// fetched from the symbol table, defaults supplied, the worker called and
// its result made a temporary.
#include "geometry/clusterwrap.h"

#include "core/operand.h"
#include "core/temps.h"
#include "geometry/cluster.h"
#include "geometry/dists.h"
#include "geometry/linkage.h"
#include "linalg/mbcommon.h"

namespace tavo {

namespace {

// The value of scalar operand s, or dflt when it is absent.
double num(int16_t s, double dflt) { return s ? getscalar(s) : dflt; }
int32_t inum(int16_t s, int32_t dflt) { return s ? trunc32(getscalar(s)) : dflt; }
// The record of matrix operand s, or null when it is absent.
const harray *optmatrix(int16_t s) { return s ? mvalue(s) : nullptr; }
int16_t answer(harray *m) { return putmatrix(0, 0, m); }

}  // namespace

int16_t distances(int16_t x, int16_t p) { return answer(_distances(mvalue(x), num(p, 2))); }

int16_t cdists(int16_t d) { return answer(_cdists(mvalue(d))); }

int16_t kmeans(int16_t x, int16_t k, int16_t k2, int16_t p) {
    const int32_t first = inum(k, 0);
    return answer(_kmeans(mvalue(x), first, inum(k2, first), optmatrix(p)));
}

int16_t clustererror(int16_t x, int16_t p) { return answer(_clustererror(mvalue(x), optmatrix(p))); }

int16_t clusterinfo(int16_t x, int16_t p) { return answer(_clusterinfo(mvalue(x), optmatrix(p))); }

int16_t nlm(int16_t d, int16_t sweeps, int16_t dims, int16_t y) {
    return answer(_nlm(mvalue(d), inum(sweeps, 5), inum(dims, 2), optmatrix(y)));
}

int16_t fisherrank(int16_t x, int16_t p) { return answer(_fisherrank(mvalue(x), mvalue(p))); }

int16_t mscale(int16_t x, int16_t code, int16_t d) { return answer(_mscale(mvalue(x), code, inum(d, 1))); }

int16_t prcomp(int16_t a) { return answer(_prcomp(mvalue(a))); }

int16_t xlinkage(int16_t d, int method) { return answer(_xlinkage(mvalue(d), method)); }

int16_t dencurve(int16_t t, int16_t labels) { return answer(_dencurve(mvalue(t), inum(labels, 0) != 0)); }

int16_t incon(int16_t t, int16_t depth) { return answer(_incon(mvalue(t), inum(depth, 1))); }

int16_t treecluster(int16_t t, int16_t i, int16_t c) {
    return answer(_treecluster(mvalue(t), mvalue(i), getscalar(c)));
}

}  // namespace tavo
