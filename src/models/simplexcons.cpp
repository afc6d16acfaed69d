// Linear constraints of a simplex search: the constraint set reduced to the
// search's parameters, the violation test of a point, and the share of a
// move from a feasible point that stays within the constraints.
//
// A move from x0 to x1 leaves a constraint a.x <= b (or >=, or =) where the
// line a.(x0 + t (x1 - x0)) = b crosses it; a constraint that holds at both
// ends holds along the whole segment (it is linear), so only those broken
// at x1 limit the move, and the first crossing among them is where the
// segment leaves the feasible region.
#include "models/nmsimplex.h"

#include <algorithm>
#include <vector>

#include "models/conset.h"

namespace tavo {

namespace {

std::vector<int16_t> param(1, 0);  // [1..n] parameter symbols; set by simplexparams
consformptr held;                  // the reduced constraints; set by myreducecons
std::vector<char> broken;          // [1..ncs] broken at the last point checkcons tested

int16_t nparam() { return int16_t(param.size() - 1); }

// Row i of the constraints held, as a[1..n].
const double *row(int16_t i) { return hslots(held->cm) + size_t(i - 1) * size_t(held->cm->cols); }

}  // namespace

void simplexparams(const int16_t *list, int16_t n) {
    param.assign(list, list + n + 1);
    param[0] = 0;
    held.reset();
    broken.clear();
}

void myreducecons(int16_t setsym) {
    held = reducecons(setsym, param.data(), nparam());
    broken.assign(size_t(held->ncs) + 1, 0);
}

int16_t simplexncs() { return held ? held->ncs : 0; }

int checkcons(const double *x) {
    int any = 0;
    for (int16_t i = 1; i <= simplexncs(); ++i) {
        bool violated;
        (void)consresidual(row(i), nparam(), held->crelop[i], held->cvec[i], x, &violated);
        broken[size_t(i)] = violated;
        any |= int(violated);
    }
    return any;
}

double projectcons(const double *x0, const double *x1) {
    double t = 1;
    if (!checkcons(x1)) return t;
    for (int16_t i = 1; i <= simplexncs(); ++i) {
        if (!broken[size_t(i)]) continue;
        const double *a = row(i);
        double a0 = 0, a1 = 0;
        for (int j = 1; j <= nparam(); ++j) {
            a0 += a[j] * x0[j];
            a1 += a[j] * x1[j];
        }
        const double f = a1 != a0 ? (held->cvec[i] - a0) / (a1 - a0) : 0;
        t = std::min(t, std::max(f, 0.0));
    }
    return t;
}

}  // namespace tavo
