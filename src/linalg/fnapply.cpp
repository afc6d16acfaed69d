// The matrix built-ins that evaluate a function of the language: the polar
// curves, the logarithmic transforms of a function, and the element-wise
// application of a function. The values come from the point evaluator, which
// calls the function once per point through the expression machinery.
#include "linalg/matbuiltins.h"

#include <cstdint>

#include "core/derivnames.h"
#include "core/hooks.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/mbcommon.h"
#include "linalg/transforms.h"

namespace tavo {

namespace {

// The number of arguments a function operand takes: the formal arguments of
// a user function; for a scalar built-in (codes -1 to -400) the count of its
// descriptor less its trailing optional arguments. -1 for anything else,
// including the built-ins of matrices.
int functionargs(int16_t f) {
    if (f <= 0) return -1;
    int16_t t = symtab[f].type;
    if (t == FUNCTION) return ufargs(f);
    if (t < 0 && t >= -400) {
        const signed char *d = symtab[f].val.argd;
        int n = d[0];
        if (n < 0) return -1;
        if (n > 7) n = 7;
        while (n > 0 && d[n] < 0) --n;
        return n;
    }
    return -1;
}

}  // namespace

int16_t polartrans(int16_t f, int16_t g, int16_t p, int16_t code) {
    int16_t fns[2];
    int nf = 0;
    if (f) fns[nf++] = f;
    if (g) fns[nf++] = g;
    int16_t values = pointvalueshook(fns, nf, p);
    int16_t tmp = 0;
    const harray *pts = getmatrix(p, &tmp);
    harrayptr res(_polartrans(pts, mvalue(values), code));
    freet(tmp);
    freet(values);
    return putmatrix(0, 0, res.release());
}

int16_t logtrans(int16_t a, int16_t b, int16_t code) {
    const char *name = code == -692 ? "LINLOG" : code == -693 ? "LOGLIN" : "LOGLOG";
    if (!b) {
        int16_t tmp = 0;
        const harray *d = getmatrix(a, &tmp);
        harrayptr res(_logtrans(d, code));
        freet(tmp);
        return putmatrix(0, 0, res.release());
    }
    int16_t t = symtab[a].type;
    if (a <= 0 || !(t == FUNCTION || t < 0)) typeerr("logtrans");
    int16_t tmp = 0;
    const harray *x = getmatrix(b, &tmp);
    if (x->cols != 1) shapeerr(name);
    if (functionargs(a) != 1) error("incorrect number or type of arguments for function %s", symtab[a].name);
    int16_t values = pointvalueshook(&a, 1, b);
    const harray *y = mvalue(values);
    harrayptr xy = newharray(x->rows, 2);
    for (int32_t i = 1; i <= x->rows; ++i) {
        hel(xy.get(), i, 1) = hel(x, i, 1);
        hel(xy.get(), i, 2) = hel(y, i, 1);
    }
    freet(tmp);
    freet(values);
    harrayptr res(_logtrans(xy.get(), code));
    return putmatrix(0, 0, res.release());
}

int16_t mapply(int16_t f, int16_t m) {
    int k = functionargs(f);
    if (k < 1 || k > 3)
        error("non-scalar or incorrect # of arguments for function %s", f > 0 ? symtab[f].name : "?");
    int16_t tmp = 0;
    const harray *a = getmatrix(m, &tmp);
    // one point per element, row by row: (x), (i, j) or (i, j, x)
    harrayptr pts = newharray(int64_t(a->rows) * a->cols, k);
    int64_t row = 0;
    for (int32_t i = 1; i <= a->rows; ++i)
        for (int32_t j = 1; j <= a->cols; ++j) {
            ++row;
            double x = hel(a, i, j);
            if (k == 1) {
                hel(pts.get(), row, 1) = x;
            } else {
                hel(pts.get(), row, 1) = i;
                hel(pts.get(), row, 2) = j;
                if (k == 3) hel(pts.get(), row, 3) = x;
            }
        }
    int32_t rows = a->rows, cols = a->cols;
    freet(tmp);
    int16_t ptsym = putmatrix(0, 0, pts.release());
    int16_t values = pointvalueshook(&f, 1, ptsym);
    freet(ptsym);
    // the column of values, one per element in storage order, takes M's shape
    harray *v = mvalue(values);
    v->rows = rows;
    v->cols = cols;
    return values;
}

}  // namespace tavo
