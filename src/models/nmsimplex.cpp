// The Nelder-Mead downhill simplex: reflection, expansion, contraction and
// shrink of the simplex in place, with the reports of REPORTSW and the Q and
// R keys.
//
// Method: J. A. Nelder and R. Mead, A simplex method for function
// minimization, Computer Journal 7 (1965) 308-313, with the factors -1
// (reflection), 2 (expansion), 0.5 (contraction) and 0.5 (shrink towards the
// best vertex), in the arrangement of W. H. Press et al., Numerical Recipes,
// 2nd ed. 1992, section 10.4: the worst vertex moves along the line through
// the centroid of the others; a contraction that does not improve on the
// worst vertex shrinks the whole simplex.
// Guaranteed at an end other than MAXITER or Q: the lowest vertex value
// within ftol (TOLSOS) of 0, in units of the power of 2 of the lowest
// starting value where that lies beyond 2^-20 .. 2^20 (valuescale), or the
// spread 2 |yhi - ylo| / (|yhi| + |ylo|) of the vertex values below ftol.
// Nothing is guaranteed about the point: the simplex can collapse on a point
// that is not stationary (K. I. M. McKinnon, SIAM J. Optim. 9, 1998, 148).
// Measured at ftol 1e-14 from the simplex of NMSIMPLEX (tests/models/
// nmsimplex_test.cpp, against the published minimisers): Rosenbrock's,
// Beale's and the helical valley function within 1.3e-7 in the point and
// 5e-15 in the value, in 111 to 210 evaluations; Powell's singular function,
// flat to fourth order at its minimum, within 1.1e-4 in the point. At
// TOLSOS 1e-14 (tests/e2e/minimize/ordinary.do): (U - 1000)^2 + (V - 2E6)^2
// + 1 from (1100, 2000100) within 3e-15 of its minimum 1, the centre of ten
// places in map metres within 5e-12 relative of the least sum of squared
// distances, which its rounding there allows.
// Errors: none of its own (MAXITER ends the run with the warning "MAXITER
// exceeded in SIMPLEX"); the objective's abandonment passes through.
#include "models/nmsimplex.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/output.h"

namespace tavo {

namespace {


int16_t bits(const amoebahooks &h) { return h.reportsw ? h.reportsw(h.ctx) : 0; }

// Within 2^-FSCALEBAND .. 2^FSCALEBAND the values' size is taken as it is,
// so that problems near unit scale keep their moves and counts bit for bit.
constexpr int FSCALEBAND = 20;
// The largest exponent a starting value keeps once scaled.
constexpr int MAXSCALEDEXP = 1000;

// v times 2^e (exact): NaN passes, and a product beyond the doubles keeps
// its infinity, the worst of values.
double timespow2(double v, int e) { return e == 0 ? v : std::ldexp(v, e); }

// The objective at x as the method sees it: divided by 2^fexp.
double valueat(const amoebahooks &h, const double *x, int fexp) { return timespow2(h.value(h.ctx, x), -fexp); }

// A vertex's coordinates and value: "= %lf" after the coordinates of the
// starting vertices, " = %lf" in the pass reports.
void printvertex(const harray *p, int v, double value, bool start, int fexp) {
    value = timespow2(value, fexp);
    for (int j = 1; j <= p->cols; ++j) ourprint("%lf, ", hel(p, v, j));
    if (start) ourprint("= %lf\n", value);
    else ourprint(" = %lf\n", value);
}

// The point at factor fac on the line through vertex ihi and the centroid
// of the others; replaces vertex ihi when it is lower.
double amotry(harray *p, harray *y, std::vector<double> &psum, const amoebahooks &h, int ihi, double fac, int fexp) {
    int n = p->cols;
    double fac1 = (1 - fac) / n, fac2 = fac1 - fac;
    std::vector<double> ptry(size_t(n) + 1);
    for (int j = 1; j <= n; ++j) ptry[size_t(j)] = psum[size_t(j)] * fac1 - hel(p, ihi, j) * fac2;
    double ytry = valueat(h, ptry.data(), fexp);
    int16_t rep = bits(h);
    if (rep & 4)
        for (int j = 1; j <= n; ++j) ourprint("%lf, ", ptry[size_t(j)]);
    if (rep & 2) ourprint(" = %lf\n", timespow2(ytry, fexp));
    if (ytry < hslots(y)[ihi]) {
        hslots(y)[ihi] = ytry;
        for (int j = 1; j <= n; ++j) {
            psum[size_t(j)] += ptry[size_t(j)] - hel(p, ihi, j);
            hel(p, ihi, j) = ptry[size_t(j)];
        }
    }
    return ytry;
}

// The values' scale: the exponent of the lowest vertex's value at the
// start, when it lies outside the band (a value of 0 or beyond the doubles
// gives none). The test |ylo| <= ftol is absolute: of 1E-200 ((A-1)^2 +
// 3 (B-2)^2 + (A-1)^4) the search stopped after 0 evaluations. The lowest
// vertex, not the largest: a start far from the minimum along one
// coordinate puts the other vertices' values orders above the lowest one,
// and (U - 1000)^2 + (V - 2E6)^2 + 1 from (1100, 2000100), whose vertex
// along V lies 2^20 away at 1.1E12, read the lowest value 10885 as 0 and
// stopped after 26 evaluations at 10885 for the minimum 1
// (tests/e2e/minimize/ordinary.do).
int valuescale(const double *yv, int np) {
    int lo = 1;
    for (int v = 2; v <= np; ++v)
        if (yv[v] < yv[lo]) lo = v;
    const double y = yv[lo];
    if (y == 0 || !std::isfinite(y)) return 0;
    int k = std::ilogb(y);
    if (std::abs(k) <= FSCALEBAND) return 0;
    // a value far above the lowest stays within the doubles when scaled
    for (int v = 1; v <= np; ++v)
        if (std::isfinite(yv[v]) && yv[v] != 0) k = std::max(k, std::ilogb(yv[v]) - MAXSCALEDEXP);
    return k;
}

int32_t search(harray *p, harray *y, const amoebahooks &h, double ftol, double maxiter, int &fexp) {
    int n = p->cols, np = n + 1;
    double *yv = hslots(y);
    for (int v = 1; v <= np; ++v) yv[v] = h.value(h.ctx, &hel(p, v, 1) - 1);
    fexp = valuescale(yv, np);
    for (int v = 1; v <= np; ++v) {
        yv[v] = timespow2(yv[v], -fexp);
        if (bits(h) & 1) printvertex(p, v, yv[v], true, fexp);
    }
    int32_t count = 0;
    int ilo = 1;
    std::vector<double> psum(size_t(n) + 1);
    for (;;) {
        for (int j = 1; j <= n; ++j) {
            double s = 0;
            for (int v = 1; v <= np; ++v) s += hel(p, v, j);
            psum[size_t(j)] = s;
        }
        for (;;) {
            int16_t rep = bits(h);
            int k = -1;
            if (!(rep & 8) && h.key) k = h.key(h.ctx);
            if (k == 'q' || k == 'Q') {
                ourprint("SIMPLEX interrupted by Q\n");
                return count;
            }
            if (k == 'r' || k == 'R' || (rep & 8)) {
                ourprint("%ld:  ", long(count));
                printvertex(p, ilo, yv[ilo], false, fexp);
            }
            ilo = 1;
            int ihi, inhi;
            if (yv[1] > yv[2]) {
                ihi = 1;
                inhi = 2;
            } else {
                ihi = 2;
                inhi = 1;
            }
            for (int i = 1; i <= np; ++i) {
                if (yv[i] <= yv[ilo]) ilo = i;
                if (yv[i] > yv[ihi]) {
                    inhi = ihi;
                    ihi = i;
                } else if (yv[i] > yv[inhi] && i != ihi) {
                    inhi = i;
                }
            }
            if (count >= maxiter) {
                warning("MAXITER exceeded in SIMPLEX");
                return count;
            }
            if (std::fabs(yv[ilo]) <= ftol) return count;
            // halves summed, so that values near the largest double do not
            // overflow the sum and make the spread 0 (the same bits below)
            double spread = std::fabs(yv[ihi] - yv[ilo]) / (0.5 * std::fabs(yv[ihi]) + 0.5 * std::fabs(yv[ilo]));
            if (spread < ftol) return count;
            double ytry = amotry(p, y, psum, h, ihi, -1, fexp);
            ++count;
            if (bits(h) & 16) ourprint("reflection\n");
            if (ytry <= yv[ilo]) {
                amotry(p, y, psum, h, ihi, 2, fexp);
                ++count;
                if (bits(h) & 16) ourprint("extension\n");
            } else if (ytry >= yv[inhi]) {
                double ysave = yv[ihi];
                ytry = amotry(p, y, psum, h, ihi, 0.5, fexp);
                ++count;
                if (bits(h) & 16) ourprint("contraction\n");
                if (ytry >= ysave) {
                    for (int i = 1; i <= np; ++i) {
                        if (i == ilo) continue;
                        for (int j = 1; j <= n; ++j) hel(p, i, j) = 0.5 * (hel(p, i, j) + hel(p, ilo, j));
                        yv[i] = valueat(h, &hel(p, i, 1) - 1, fexp);
                    }
                    count += n;
                    break;
                }
            }
        }
    }
}

}  // namespace

int32_t amoeba(harray *p, harray *y, const amoebahooks &h, double ftol, double maxiter) {
    int fexp = 0;
    int32_t count = search(p, y, h, ftol, maxiter, fexp);
    // the values in the objective's units
    for (int v = 1; v <= p->cols + 1; ++v) hslots(y)[v] = timespow2(hslots(y)[v], fexp);
    return count;
}

}  // namespace tavo
