// Wrappers of SPLINE, SPLINE4, SPLINEP, INTERPOLATE and its derivative and
// integral forms, LOOKUP, BICUBIC, FULLBICUBIC, SMOOTH, EWT, CONTOUR and
// CLABEL: operands fetched, defaults supplied, the worker called and its
// result made a temporary.
#include "geometry/curveops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/operand.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "geometry/bicubic.h"
#include "geometry/contour.h"
#include "geometry/curvemat.h"
#include "geometry/interp.h"
#include "geometry/smooth.h"
#include "geometry/smspline.h"
#include "linalg/mbcommon.h"
#include "linalg/sort.h"

namespace tavo {

namespace {

constexpr int32_t DEFAULTLEVELS = 12;  // CONTOUR's number of levels when none is given

// Index 0 stands for an absent argument, so getscalar runs only on a real entry and dflt is used
// otherwise.
double num(int16_t s, double dflt) { return s ? getscalar(s) : dflt; }

int16_t answer(harray *m) { return putmatrix(0, 0, m); }

// The mode argument of the curve built-ins: a CONSTANT or SCALAR whose value
// truncated lies in 0..5, or a MATRIX of slopes (mode 0, or mode 5 when its
// row count differs from the data's); other entries are the type error.
struct modearg {
    int32_t mode = 0;
    const harray *slopes = nullptr;
};
// An absent argument gives mode 0 with null slopes. A matrix is borrowed from the symbol table,
// not copied, so slopes must not outlive the operand.
modearg readmode(int16_t s, const harray *data, const char *label) {
    modearg m;
    if (!s) return m;
    const int16_t t = symtab[s].type;
    if (t == MATRIX) {
        m.slopes = mvalue(s);
        if (m.slopes->rows != data->rows) m.mode = 5;
    } else if (t == CONSTANT || t == SCALAR) {
        const double v = std::trunc(getscalar(s));
        // Written as a negation so that NaN fails too. Truncation comes first: 5.9 passes as mode
        // 5 and -0.5 as mode 0, while 6 and -1 are type errors.
        if (!(v >= 0 && v <= 5)) typeerr(label);
        m.mode = int32_t(v);
    } else {
        typeerr(label);
    }
    return m;
}

}  // namespace

int16_t spline(const int16_t *a, int16_t code) {
    const harray *data = mvalue(a[1]), *points = mvalue(a[2]);
    const modearg m = readmode(a[4], data, "SPLINE");
    // Code -776 settles the kind before a[5] is looked at, so that slot is never read for it.
    const int32_t kind = code == -776 ? CVALUE : curvekind(num(a[5], 0));
    return answer(_spline(data, points, num(a[3], 1), m.slopes, m.mode, kind));
}

int16_t splinep(const int16_t *a) {
    const harray *data = mvalue(a[1]), *points = mvalue(a[2]);
    const modearg m = readmode(a[4], data, "SPLINEP");
    return answer(_splinep(data, points, num(a[3], 1), m.slopes, m.mode, curvekind(num(a[5], 0))));
}

int16_t interpolate(const int16_t *a, int32_t kind) {
    const harray *data = mvalue(a[1]), *points = mvalue(a[2]);
    const modearg m = readmode(a[3], data, "INTERP");
    // readmode compares row counts only, so the column count of a slope matrix has to be tested
    // here, before the worker gets it.
    if (m.slopes && m.slopes->cols != 2) shapeerr("INTERP");
    return answer(_interpolate(data, points, m.slopes, m.mode, kind));
}

// The abscissa's index comes straight from polstack, two entries above pos, and the result goes
// back as a plain double without a temporary.
double lookup(void *table, int16_t pos) { return lookupf(static_cast<harray *>(table), svalue(polstack[pos + 2])); }

int16_t bicubic(const int16_t *a) {
    return answer(_bicubic(mvalue(a[1]), mvalue(a[2]), mvalue(a[3]), mvalue(a[4]), mvalue(a[5])));
}

int16_t fullbicubic(const int16_t *a) {
    // An absent tangent or twist grid reaches the worker as a null pointer.
    const harray *ut = a[5] ? mvalue(a[5]) : nullptr, *vt = a[6] ? mvalue(a[6]) : nullptr;
    const harray *tw = a[7] ? mvalue(a[7]) : nullptr;
    return answer(_fullbicubic(mvalue(a[1]), trunc32(getscalar(a[2])), trunc32(getscalar(a[3])), mvalue(a[4]), ut,
                               vt, tw));
}

int16_t smooth(const int16_t *a) {
    const harray *data = mvalue(a[1]);
    const harray *points = a[4] ? mvalue(a[4]) : nullptr;
    return answer(_smooth(data, trunc32(num(a[2], 5)), trunc32(num(a[3], 1)), points));
}

int16_t smoothspline(const int16_t *a) {
    const harray *data = mvalue(a[1]);
    // Owns the column built when no abscissae are given. It is declared out here because points
    // only borrows it and the worker still reads it in the return statement.
    harrayptr xcol;
    const harray *points = nullptr;
    if (a[2]) {
        points = mvalue(a[2]);
    } else {
        xcol = newharray(data->rows, 1);
        if (data->cols >= 1)
            for (int64_t i = 1; i <= data->rows; ++i) hel(xcol.get(), i, 1) = hel(data, i, 1);
        points = xcol.get();
    }
    const double k = num(a[5], 0);
    // Only the sign counts: 2.5 gives CINTEGRAL, -1 gives CSLOPE, and 0 or an absent argument
    // gives CVALUE.
    const int32_t kind = k > 0 ? CINTEGRAL : k < 0 ? CSLOPE : CVALUE;
    return answer(_smoothsplineat(data, points, num(a[3], -1), a[4] ? mvalue(a[4]) : nullptr, kind));
}

int16_t ewt(const int16_t *a) { return answer(_ewt(mvalue(a[1]))); }

int16_t contourop(const int16_t *a) {
    const harray *s = mvalue(a[1]);
    if (s->cols != 3) error("CONTOUR: surface matrix not 3 columns");
    const int64_t r = s->rows;
    // the levels: a sorted copy of a matrix, or n steps above the least z
    harrayptr levels;
    if (a[2] && symtab[a[2]].type == MATRIX) {
        const harray *given = mvalue(a[2]);
        // The sort needs a column 1, so a matrix without columns is merely copied. Either way
        // levels owns a new matrix and the operand stays unchanged.
        levels.reset(given->cols > 0 ? sortedcopy(given, 1, 1) : copyharray(given));
    } else {
        double zmin = 0, zmax = 0;
        for (int64_t i = 1; i <= r; ++i) {
            const double z = hel(s, i, 3);
            // Row 1 sets both bounds, so the zeros above survive only for a surface without rows.
            if (i == 1 || z < zmin) zmin = z;
            if (i == 1 || z > zmax) zmax = z;
        }
        const double count = a[2] ? std::trunc(getscalar(a[2])) : DEFAULTLEVELS;
        // A count below 1, or NaN, gives an empty level matrix instead of a division by zero
        // below.
        const int64_t n = count >= 1 ? hdimension(count) : 0;
        levels = newharray(n, 1);
        // The least z is no level but the greatest is: z from 0 to 10 with n = 4 gives 2.5, 5, 7.5
        // and 10.
        for (int64_t i = 0; i < n; ++i) hel(levels.get(), i + 1, 1) = zmin + (zmax - zmin) / double(n) * double(i + 1);
    }
    // Must come before the grid is measured, which reads row 1.
    if (r == 0) return answer(allocharray(0, 2));
    // the grid: ny rows share the first x, the blocks follow in rising x
    int64_t ny = 1;
    while (ny < r && hel(s, ny + 1, 1) == hel(s, 1, 1)) ++ny;
    // With 12 rows of which the first 4 share an x, ny is 4 and nx is 3.
    const int64_t nx = r / ny;
    // One slot more than needed, since contour counts x and y from 1; slot 0 stays unused.
    std::vector<double> x(nx + 1), y(ny + 1);
    for (int64_t k = 1; k <= ny; ++k) {
        y[k] = hel(s, k, 2);
        // The negated test refuses equal neighbours and NaN as well as falling values, because
        // contour requires strictly rising coordinates.
        if (k > 1 && !(y[k] > y[k - 1])) error("CONTOUR:badly sorted input");
    }
    for (int64_t j = 1; j <= nx; ++j) {
        // Each block's first row supplies its x: with ny = 4, j = 2 reads row 5.
        x[j] = hel(s, (j - 1) * ny + 1, 1);
        if (j > 1 && !(x[j] > x[j - 1])) error("CONTOUR:badly sorted input");
    }
    return answer(contour(x.data(), nx, y.data(), ny, s, levels.get()));
}

int16_t clabel(const int16_t *a) {
    const harray *k = mvalue(a[1]);
    // Row 1 must carry the separator marker, which tells a contour curve matrix from other
    // 2-column matrices.
    if (k->cols != 2 || k->rows < 1 || hel(k, 1, 1) != curvemarker()) typeerr("CLABEL");
    const double nv = num(a[2], 0);
    // Fractional steps are refused rather than truncated; NaN fails here too, as it never equals
    // itself.
    if (std::trunc(nv) != nv) valerr("CLABEL");
    const int32_t n = trunc32(nv);
    double low = 0, high = 1;
    if (a[3]) {
        const harray *l = mvalue(a[3]);
        if ((l->cols != 1 && l->cols != 3) || l->rows < 1) typeerr("CLABEL");
        // The last column holds the values in both accepted shapes: column 1 of a level list,
        // column 3 (z) of a surface.
        const int32_t c = l->cols;
        double lo = hel(l, 1, c), hi = lo;
        for (int64_t i = 2; i <= l->rows; ++i) {
            lo = std::min(lo, hel(l, i, c));
            hi = std::max(hi, hel(l, i, c));
        }
        low = lo, high = hi;
    }
    return answer(_clabel(k, n, low, high));
}

}  // namespace tavo
