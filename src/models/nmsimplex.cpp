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
// Guaranteed at an end other than MAXITER or Q, both in the objective's own
// units: the lowest vertex value within ftol (TOLSOS) of 0, or the spread
// 2 |yhi - ylo| / (|yhi| + |ylo|) of the vertex values below ftol. A start
// at a minimum of 0 ends at once (gulf.10, tests/models/nmsimplex_test.cpp,
// MoreGarbowHillstromTable), as does an objective whose values all lie
// within ftol of 0 (1E-200 times another: tests/e2e/minimize/signscaled.do).
// The stop near 0 was once taken in units of the lowest starting value
// beyond 2^-20 .. 2^20: the search then ended once the value had fallen by
// ftol from the start, wherever the minimum was ((U-1)^2 + (V-2)^2 + 1 from
// (1E5, 1E5) at 128.66, Jennrich and Sampson's function from (3, 4) at
// 2.1E22 for 124.36: tests/e2e/minimize/nmsimplex.do; 13 of the 54 runs of
// the table), and ran gulf.10 to MAXITER.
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
// distances, which its rounding there allows. At TOLSOS 1E-8 on the
// Moré-Garbow-Hillstrom problems 1 to 18 from x0, 10 x0 and 100 x0
// (MoreGarbowHillstromTable): 39 of the 54 runs end at a minimum that the
// paper lists (powellbs.100 at MAXITER, 1.02E-8 from 0); the other 15 end on
// the spread test in a valley, on a plateau or in another basin, 9 of them
// above SciPy's Nelder-Mead from the same simplex (bard.100, gauss.100,
// meyer.10 and .100, kowosb.100, osborne1.1 and .10, biggs.10 and .100),
// whose stop asks for a small simplex as well as close values.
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

// A vertex's coordinates and value: "= %lf" after the coordinates of the
// starting vertices, " = %lf" in the pass reports.
void printvertex(const harray *p, int v, double value, bool start) {
    for (int j = 1; j <= p->cols; ++j) ourprint("%lf, ", hel(p, v, j));
    if (start) ourprint("= %lf\n", value);
    else ourprint(" = %lf\n", value);
}

// The point at factor fac on the line through vertex ihi and the centroid
// of the others; replaces vertex ihi when it is lower.
double amotry(harray *p, harray *y, std::vector<double> &psum, const amoebahooks &h, int ihi, double fac) {
    int n = p->cols;
    double fac1 = (1 - fac) / n, fac2 = fac1 - fac;
    std::vector<double> ptry(size_t(n) + 1);
    for (int j = 1; j <= n; ++j) ptry[size_t(j)] = psum[size_t(j)] * fac1 - hel(p, ihi, j) * fac2;
    double ytry = h.value(h.ctx, ptry.data());
    int16_t rep = bits(h);
    if (rep & 4)
        for (int j = 1; j <= n; ++j) ourprint("%lf, ", ptry[size_t(j)]);
    if (rep & 2) ourprint(" = %lf\n", ytry);
    if (ytry < hslots(y)[ihi]) {
        hslots(y)[ihi] = ytry;
        for (int j = 1; j <= n; ++j) {
            psum[size_t(j)] += ptry[size_t(j)] - hel(p, ihi, j);
            hel(p, ihi, j) = ptry[size_t(j)];
        }
    }
    return ytry;
}

}  // namespace

int32_t amoeba(harray *p, harray *y, const amoebahooks &h, double ftol, double maxiter) {
    int n = p->cols, np = n + 1;
    double *yv = hslots(y);
    for (int v = 1; v <= np; ++v) {
        yv[v] = h.value(h.ctx, &hel(p, v, 1) - 1);
        if (bits(h) & 1) printvertex(p, v, yv[v], true);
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
                printvertex(p, ilo, yv[ilo], false);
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
            double ytry = amotry(p, y, psum, h, ihi, -1);
            ++count;
            if (bits(h) & 16) ourprint("reflection\n");
            if (ytry <= yv[ilo]) {
                amotry(p, y, psum, h, ihi, 2);
                ++count;
                if (bits(h) & 16) ourprint("extension\n");
            } else if (ytry >= yv[inhi]) {
                double ysave = yv[ihi];
                ytry = amotry(p, y, psum, h, ihi, 0.5);
                ++count;
                if (bits(h) & 16) ourprint("contraction\n");
                if (ytry >= ysave) {
                    for (int i = 1; i <= np; ++i) {
                        if (i == ilo) continue;
                        for (int j = 1; j <= n; ++j) hel(p, i, j) = 0.5 * (hel(p, i, j) + hel(p, ilo, j));
                        yv[i] = h.value(h.ctx, &hel(p, i, 1) - 1);
                    }
                    count += n;
                    break;
                }
            }
        }
    }
}

}  // namespace tavo
