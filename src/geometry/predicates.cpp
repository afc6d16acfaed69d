// Exact orientation and in-circle tests.
//
// Method: the determinant is first evaluated in doubles; when its magnitude
// exceeds a bound on the rounding error (a multiple of the machine epsilon
// times the sum of the magnitudes of its terms), its sign is the exact one.
// Otherwise it is evaluated exactly: every difference of coordinates is kept
// as the pair (rounded difference, rounding error) and every product and sum
// is carried out on expansions (sums of doubles whose exact total is the
// value), using the error-free two-sum and the fused multiply-add product.
// Source: J. R. Shewchuk, "Adaptive precision floating-point arithmetic and
// fast robust geometric predicates", Discrete Comput. Geom. 18(3), 1997 (the
// error bound of the filter and the expansion arithmetic), with the two-sum of
// D. E. Knuth, TAOCP vol. 2, 4.2.2. The filter is trusted only while its
// products lie in the normal range; the exact evaluation divides the
// differences by a power of 2 near the largest when they lie beyond 2^200 or
// below 2^-200, which keeps every sign (the determinants are homogeneous):
// points near 1E200 overflowed and near 1E-170 underflowed in the products,
// and CHULL and DELAUN went wrong there (rows in tests/e2e/matrix/rangeends.do).
// Differences that leave the doubles (coordinates of both signs near the
// largest double) are taken of the halved coordinates, exact but for the
// last bit of a subnormal one (tests/e2e/geometry/largest.do).
// Accuracy: exact sign for every finite input whose differences, so scaled,
// do not underflow (points whose coordinate differences span more than
// about 2^800 within one test can lose the smallest). Errors: none.
#include "geometry/predicates.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/pow2scale.h"

namespace tavo {

namespace {

using expansion = std::vector<double>;

// a + b = s + e exactly.
inline void twosum(double a, double b, double &s, double &e) {
    s = a + b;
    const double bv = s - a;
    const double av = s - bv;
    e = (a - av) + (b - bv);
}

// The exact difference a - b as an expansion of one or two terms.
expansion diff(double a, double b) {
    double s, e;
    twosum(a, -b, s, e);
    if (e == 0) return {s};
    return {e, s};
}

// The exact sum of two expansions (terms kept in increasing magnitude, zeros dropped).
expansion add(const expansion &x, const expansion &y) {
    expansion r = x;
    for (double t : y) {
        double q = t;
        expansion next;
        next.reserve(r.size() + 1);
        for (double c : r) {
            double s, e;
            twosum(q, c, s, e);
            if (e != 0) next.push_back(e);
            q = s;
        }
        if (q != 0) next.push_back(q);
        r.swap(next);
    }
    return r;
}

// The exact product of an expansion and a double.
expansion scale(const expansion &x, double b) {
    expansion r;
    for (double c : x) {
        const double p = c * b;
        const double e = std::fma(c, b, -p);
        r = add(r, e == 0 ? expansion{p} : expansion{e, p});
    }
    return r;
}

expansion mul(const expansion &x, const expansion &y) {
    expansion r;
    for (double c : y) r = add(r, scale(x, c));
    return r;
}

expansion neg(expansion x) {
    for (double &c : x) c = -c;
    return x;
}

// The sign of an expansion is the sign of its largest term.
double sign(const expansion &x) {
    for (auto it = x.rbegin(); it != x.rend(); ++it)
        if (*it != 0) return *it > 0 ? 1.0 : -1.0;
    return 0.0;
}

constexpr double EPS = 1.1102230246251565e-16;  // 2^-53
// The filter's products must lie within these for its relative error bound
// to hold (no subnormal, no overflow of their sums).
constexpr double FILTERLOW = 0x1p-900, FILTERHIGH = 0x1p900;
// Differences beyond 2^DIFFRANGE or all below 2^-DIFFRANGE are scaled to
// about 1 before the exact products of up to four of them.
constexpr int DIFFRANGE = 200;

// Divides the expansions by the same power of 2, near their largest term,
// when that lies outside 2^-DIFFRANGE..2^DIFFRANGE.
void rescale(std::initializer_list<expansion *> xs) {
    double big = 0;
    for (const expansion *x : xs)
        for (double c : *x) big = std::fmax(big, std::fabs(c));
    if (big == 0) return;
    const int k = std::ilogb(big);
    if (k <= DIFFRANGE && k >= -DIFFRANGE) return;
    for (expansion *x : xs)
        for (double &c : *x) c = std::ldexp(c, -k);
}

// The exact differences of the points p[0..m) from d, x and y of each in
// turn, into out[0..2m). When one leaves the doubles (coordinates of both
// signs near the largest double) all are taken of the coordinates halved
// instead, which keeps every sign: CHULL dropped two of the points
// (1.7E308, 0), (0, 1.7E308), (-1.7E308, 0), (0, -1.7E308), whose
// differences overflowed (tests/e2e/geometry/largest.do).
void diffs(std::initializer_list<const double *> p, const double *d, expansion *out) {
    for (double h : {1.0, 0.5}) {
        bool finite = true;
        expansion *o = out;
        for (const double *q : p)
            for (int i = 0; i < 2; ++i, ++o) {
                *o = diff(q[i] * h, d[i] * h);
                finite = finite && std::isfinite(o->back());
            }
        if (finite) return;
    }
}

double orientexact(const double *a, const double *b, const double *c) {
    expansion dd[4];
    diffs({a, b}, c, dd);
    expansion &adx = dd[0], &ady = dd[1], &bdx = dd[2], &bdy = dd[3];
    rescale({&adx, &ady, &bdx, &bdy});
    return sign(add(mul(adx, bdy), neg(mul(ady, bdx))));
}

double incircleexact(const double *a, const double *b, const double *c, const double *d) {
    expansion dd[6];
    diffs({a, b, c}, d, dd);
    expansion &adx = dd[0], &ady = dd[1], &bdx = dd[2], &bdy = dd[3], &cdx = dd[4], &cdy = dd[5];
    rescale({&adx, &ady, &bdx, &bdy, &cdx, &cdy});
    const expansion alift = add(mul(adx, adx), mul(ady, ady));
    const expansion blift = add(mul(bdx, bdx), mul(bdy, bdy));
    const expansion clift = add(mul(cdx, cdx), mul(cdy, cdy));
    const expansion bc = add(mul(bdx, cdy), neg(mul(bdy, cdx)));
    const expansion ca = add(mul(cdx, ady), neg(mul(cdy, adx)));
    const expansion ab = add(mul(adx, bdy), neg(mul(ady, bdx)));
    return sign(add(add(mul(alift, bc), mul(blift, ca)), mul(clift, ab)));
}

}  // namespace

int farscale(double big) { return -pow2shift(rangeexp(big), FARSCALE); }

double orient2d(const double *a, const double *b, const double *c) {
    const double l = (a[0] - c[0]) * (b[1] - c[1]);
    const double r = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = l - r;
    // The bound is generous: a few units more than the worst case of the
    // three roundings of each product's operands and the product itself.
    const double size = std::fabs(l) + std::fabs(r), bound = 8 * EPS * size;
    if (size >= FILTERLOW && size <= FILTERHIGH && (det > bound || -det > bound)) return det;
    return orientexact(a, b, c);
}

double incircle(const double *a, const double *b, const double *c, const double *d) {
    const double adx = a[0] - d[0], ady = a[1] - d[1];
    const double bdx = b[0] - d[0], bdy = b[1] - d[1];
    const double cdx = c[0] - d[0], cdy = c[1] - d[1];
    const double bc1 = bdx * cdy, bc2 = cdx * bdy;
    const double ca1 = cdx * ady, ca2 = adx * cdy;
    const double ab1 = adx * bdy, ab2 = bdx * ady;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bc1 - bc2) + blift * (ca1 - ca2) + clift * (ab1 - ab2);
    const double perm = (std::fabs(bc1) + std::fabs(bc2)) * alift + (std::fabs(ca1) + std::fabs(ca2)) * blift +
                        (std::fabs(ab1) + std::fabs(ab2)) * clift;
    const double bound = 32 * EPS * perm;
    if (perm >= FILTERLOW && perm <= FILTERHIGH && (det > bound || -det > bound)) return det;
    return incircleexact(a, b, c, d);
}

}  // namespace tavo
