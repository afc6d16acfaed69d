// The piecewise cubic curve engine (cinterpolate) with its workers _spline,
// _splinep and _interpolate, and table lookup (lookupf).
//
// Method: each piece between knots l and l+1 is the cubic Hermite polynomial
// of the two knot rows and the two knot slopes (de Boor, A Practical Guide to
// Splines, rev. ed. 2001, ch. IV). The slopes come from local differences
// (modes 0 to 3; modes 2 and 3 set the slope to 0 where the chord slopes
// change sign, so the curve keeps the data's monotone runs), or from the
// tridiagonal system of the C2 cubic spline with natural (mode 4) or clamped
// (mode 5) ends (de Boor ch. IV, (4.24); Thomas elimination without
// pivoting, the system being diagonally dominant), or from the caller.
// Several columns are interpolated together as functions of one parameter:
// the normalised chord length (SPLINE) or a data column (SPLINEP, and
// INTERPOLATE, whose abscissa column becomes a straight line so that the
// y-slopes are dy/dx). The chords of the local differences (modes 0 and 2,
// and mode 5's end slopes when no slopes are given) are measured over every
// interpolated column, for the explicit form in the plane of x and y: its
// curve is the same for x and y scaled alike, and changes with the ratio of
// their units (HELP INTERPOLATE; tests/e2e/curves/interpchord.do).
//
// Accuracy (tests/geometry/interp_test.cpp against SciPy's CubicSpline with
// bc_type 'natural' and 'clamped' in tests/geometry/data/mkcurves.py): the
// natural and clamped splines, and the Hermite curves of the local-difference
// slopes and of mode 5's chord end slopes, agree with SciPy within 2e-14
// relative to the largest value (of the curve, its derivatives or its
// integral) at 47 points on each of three tables and 14 on a fourth; a
// clamped spline through samples of a cubic reproduces the cubic to 1e-12
// relative. Data whose rows share abscissae (at either end, all at one, R's
// cars) agree with the same rules through R's means within 4.7e-15 of the
// largest value, mode 4 with R's natural spline (TiesAveragedAsR, beside
// tests/geometry/data/mkinterpties.R). Against 40-digit values of the same
// rules (tests/e2e/curves/curvescaled.py) the 16-digit rows of
// tests/e2e/curves/interpchord.do agree within one unit of the last digit.
//
// Range: columns holding values beyond 2^1000 are fitted at 2^-24 of their
// size and the results scaled back (cinterpolate), so data near the largest
// double give the curve of the same data near 1 times their scale, and a
// result beyond the doubles gives MAXPOS with its sign after the overflow
// report (tests/e2e/curves/bigdata.do).
//
// Errors: the shape errors of SPLINE, SPLINEP, INTERP and INTERPOLATE
// (wrong column counts; a slope matrix of the wrong width, or with fewer than
// two rows when it does not give one per knot). Knots at one place are no
// error: a zero distance counts as 1 in the chord slopes and a zero parameter
// interval as 1 inside a piece and inside the spline systems; all knots of a
// SPLINE at one point give parameters 0. INTERPOLATE first makes the rows of
// one abscissa one row, at the mean of their ordinates, as R's approx and
// spline do, with a warning (_interpolate).
#include "geometry/interp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/pow2scale.h"
#include "core/routecount.h"
#include "geometry/sinterp.h"
#include "linalg/densekern.h"
#include "linalg/sort.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t curveroutes[CURVEROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

// The state of one engine call: the data in use (the caller's rows, or a
// sorted copy), its knot parameters and slopes, and the current piece.
struct engine {
    const harray *d = nullptr;  // data in use
    int64_t nh = 0;             // knots (rows of d)
    int32_t q = 0;              // interpolated columns (1..3)
    double s = 1;               // slope scale in use
    std::vector<double> pa;     // knot parameters, 1-based
    std::vector<double> m;      // knot slopes: knot l, column k at (l-1)*3 + k
    // the piece in hand: segment prevj (-1: none) and its coefficients per
    // column, and for the integral the integral up to the segment's start
    int64_t prevj = -1;
    double a[4] = {}, b[4] = {}, c[4] = {}, dd[4] = {}, ival[4] = {};
    // a piece whose parameter interval eh lies outside [2^-256, 2^256]
    // keeps its coefficients in u = t/eh (unit): the powers of eh in the
    // coefficients of t overflowed or vanished for parameters near 1E200 or
    // 1E-170 (SPLINEP and INTERPOLATE gave 0 after "Zero Divide by Zero",
    // or MAXPOS; rows SPLINEP, INTERPOLATE in tests/e2e/matrix/rangeends.do)
    bool unit = false;
    double eh = 1;

    double y(int64_t l, int k) const { return hel(d, l, k); }
    double &slope(int64_t l, int k) { return m[(l - 1) * 3 + k]; }
    // dw[k]: the unit of column k in the distances, 1 unless the columns
    // were brought into range by different powers of 2 (cinterpolate)
    double dw[4] = {1, 1, 1, 1};
    // Euclidean distance of knots i and j over the interpolated columns,
    // summed scaled (scalednorm): squares of knots near 1E200 overflowed,
    // near 1E-170 underflowed to a distance of 0.
    double dist(int64_t i, int64_t j) const {
        double u[4] = {};
        for (int k = 1; k <= q; ++k) u[k - 1] = (y(i, k) - y(j, k)) * dw[k];
        return scalednorm(u, q, 1);
    }
    void build(int64_t g);
    double segintegral(int k, double h) const {
        if (unit) {
            const double u = h / eh;
            return h * (a[k] + u * (b[k] / 2 + u * (c[k] / 3 + u * dd[k] / 4)));
        }
        return h * (a[k] + h * (b[k] / 2 + h * (c[k] / 3 + h * dd[k] / 4)));
    }
    void curve(int64_t j, double t, harray *result, int64_t row, int32_t kind);
};

// The coefficients of segment g (knots g and g+1) for every column.
void engine::build(int64_t g) {
    const double h = pa[g + 1] - pa[g];
    const double e = h == 0 ? 1.0 : h;
    unit = !(e >= 0x1p-256 && e <= 0x1p256);
    TAVO_ROUTE(curveroutes, unit ? CURVEUNIT : CURVEPLAIN);
    eh = e;
    for (int k = 1; k <= q; ++k) {
        const double y0 = y(g, k), y1 = y(g + 1, k);
        const double b0 = slope(g, k) * s, b1 = slope(g + 1, k) * s;
        a[k] = y0;
        if (unit) {
            b[k] = b0 * e;
            c[k] = 3 * (y1 - y0) - (2 * b0 + b1) * e;
            dd[k] = 2 * (y0 - y1) + (b0 + b1) * e;
            continue;
        }
        b[k] = b0;
        c[k] = (3 * (y1 - y0) / e - 2 * b0 - b1) / e;
        dd[k] = (2 * (y0 - y1) / e + b0 + b1) / (e * e);
    }
}

// Evaluates segment j at offset t from its first knot into row `row`.
void engine::curve(int64_t j, double t, harray *result, int64_t row, int32_t kind) {
    if (kind > 0) {
        if (j < prevj) prevj = -1;
        int64_t start = prevj;
        if (prevj == -1) {
            for (int k = 1; k <= q; ++k) ival[k] = 0;
            start = 1;
            build(1);
        }
        // whole segments from the one in hand up to j add their integrals
        for (int64_t g = start; g < j; ++g) {
            const double h = pa[g + 1] - pa[g];
            for (int k = 1; k <= q; ++k) ival[k] += segintegral(k, h);
            build(g + 1);
        }
        prevj = j;
    } else if (j != prevj) {
        prevj = j;
        build(j);
    }
    if (unit) t /= eh;
    for (int k = 1; k <= q; ++k) {
        double v;
        if (unit) {
            switch (kind) {
                case CVALUE: v = a[k] + t * (b[k] + t * (c[k] + t * dd[k])); break;
                case CSLOPE: v = (b[k] + t * (2 * c[k] + 3 * t * dd[k])) / eh; break;
                case CCURVATURE: v = (2 * c[k] + 6 * dd[k] * t) / eh / eh; break;
                default: v = ival[k] + segintegral(k, t * eh); break;
            }
            hel(result, row, k) = v;
            continue;
        }
        switch (kind) {
            case CVALUE: v = a[k] + t * (b[k] + t * (c[k] + t * dd[k])); break;
            case CSLOPE: v = b[k] + t * (2 * c[k] + 3 * t * dd[k]); break;
            case CCURVATURE: v = 2 * c[k] + 6 * dd[k] * t; break;
            default: v = ival[k] + segintegral(k, t); break;
        }
        hel(result, row, k) = v;
    }
}

// Solves, for column k, the spline system of the knot slopes: natural ends
// (mode 4) or the given end slopes m(1), m(nh) (mode 5).
void splineslopes(engine &en, int k, bool clamped) {
    const int64_t nh = en.nh;
    auto h = [&](int64_t l) {
        const double v = en.pa[l + 1] - en.pa[l];
        return v == 0 ? 1.0 : v;
    };
    auto dy = [&](int64_t l) { return en.y(l + 1, k) - en.y(l, k); };
    // rows lo..hi of the tridiagonal system: sub, diag, super, right side
    const int64_t lo = clamped ? 2 : 1, hi = clamped ? nh - 1 : nh;
    if (hi < lo) return;
    std::vector<double> sub(nh + 1), dia(nh + 1), sup(nh + 1), rhs(nh + 1);
    for (int64_t l = lo; l <= hi; ++l) {
        if (l == 1) {
            dia[l] = 2, sup[l] = 1, rhs[l] = 3 * dy(1) / h(1);
        } else if (l == nh) {
            sub[l] = 1, dia[l] = 2, rhs[l] = 3 * dy(nh - 1) / h(nh - 1);
        } else {
            const double h0 = h(l - 1), h1 = h(l);
            sub[l] = h1, dia[l] = 2 * (h0 + h1), sup[l] = h0;
            // the ratios first: h1 dy of parameters and data near 1E200
            // overflowed, near 1E-170 vanished
            rhs[l] = 3 * (h1 / h0 * dy(l - 1) + h0 / h1 * dy(l));
        }
    }
    if (clamped) {
        rhs[lo] -= sub[lo] * en.slope(1, k);
        rhs[hi] -= sup[hi] * en.slope(nh, k);
    }
    for (int64_t l = lo + 1; l <= hi; ++l) {
        const double f = sub[l] / dia[l - 1];
        dia[l] -= f * sup[l - 1];
        rhs[l] -= f * rhs[l - 1];
    }
    en.slope(hi, k) = rhs[hi] / dia[hi];
    for (int64_t l = hi - 1; l >= lo; --l) en.slope(l, k) = (rhs[l] - sup[l] * en.slope(l + 1, k)) / dia[l];
}

int signof(double v) { return (v > 0) - (v < 0); }

// The single-knot rule: the row extended along straight lines of slope
// scale times the first row of the slope matrix; without one the abscissa of
// the explicit form rises with slope 1 and every other column stays level.
// The explicit form's abscissa always rises with slope 1 and its ordinate
// takes the slope row's dy/dx, as every knot of several rows does: a slope
// row (2, 4) gave the abscissa 1 + 2(t - 1) for t and the slope 4 (row
// onerow of tests/geometry/interp_test.cpp, EmptyAndSingleRowData).
void onerow(harray *result, const harray *data, const harray *points, double scale, int32_t kk, int32_t q,
            const harray *slopes, int32_t explicitform, int32_t kind) {
    const double t0 = explicitform ? hel(data, 1, 1) : kk == 0 ? hel(data, 1, data->cols) : 0.0;
    for (int64_t i = 1; i <= result->rows; ++i) {
        const double t = hel(points, i, 1);
        for (int k = 1; k <= q; ++k) {
            double w = slopes ? scale * hel(slopes, 1, k) : explicitform && k == 1 ? 1.0 : 0.0;
            if (explicitform && slopes) {
                const double xs = hel(slopes, 1, 1);
                w = k == 1 ? 1.0 : xs == 0 ? 0.0 : scale * (hel(slopes, 1, k) / xs);
            }
            const double y = hel(data, 1, k), v = y + (t - t0) * w;
            hel(result, i, k) = kind == CCURVATURE ? 0.0 : kind < 0 ? w : kind > 0 ? (t - t0) * (y + v) / 2 : v;
        }
    }
}

// A caller's slope matrix must fit the q interpolated columns and, unless it
// gives one row per knot, hold the two end slopes of mode 5.
void checkslopes(const harray *slopes, const harray *data, int32_t q, const char *label) {
    if (!slopes) return;
    if (slopes->cols != q || (slopes->rows != data->rows && slopes->rows < 2)) shapeerr(label);
}

}  // namespace

int32_t curvekind(double v) {
    if (v == -2) return CCURVATURE;
    return v < 0 ? CSLOPE : v > 0 ? CINTEGRAL : CVALUE;
}

namespace {

// The curve of cinterpolate on data in range; dw gives the engine's units
// of the distances (engine::dw).
void fitcurve(harray *result, const harray *data, const harray *points, double scale, int32_t kk,
              const harray *slopes, int32_t mode, int32_t explicitform, int32_t kind, const double *dw) {
    engine en;
    std::copy(dw, dw + 4, en.dw);
    en.nh = data->rows;
    const int32_t nc = data->cols;
    en.q = kk == 0 && nc == 2 ? 2 : nc + kk - 1;
    const int64_t nh = en.nh, nv = points->rows;
    if (nh == 0) {
        std::fill(hslots(result) + 1, hslots(result) + 1 + hcount(result), 0.0);
        return;
    }
    if (nh == 1) {
        onerow(result, data, points, scale, kk, en.q, slopes, explicitform, kind);
        return;
    }
    // the rows in parameter order for a parameter column
    harrayptr sorted;
    en.d = data;
    en.pa.assign(nh + 2, 0.0);
    if (kk == 1) {
        for (int64_t l = 1; l < nh; ++l) en.pa[l + 1] = en.pa[l] + en.dist(l, l + 1);
        const double total = en.pa[nh];
        for (int64_t l = 2; l <= nh; ++l) en.pa[l] = total == 0 ? 0.0 : en.pa[l] / total;
    } else {
        const int32_t pcol = en.q == nc ? 1 : nc;
        sorted.reset(sortedcopy(data, pcol, 1));
        en.d = sorted.get();
        for (int64_t l = 1; l <= nh; ++l) en.pa[l] = hel(en.d, l, pcol);
    }
    const int q = en.q;
    // modes 1 and 3 take differences per knot, not per unit of parameter:
    // the parametric forms scale them by 10; the explicit form needs no
    // scale, its slopes becoming dy/dx below
    en.s = (mode == 1 || mode == 3) && !explicitform ? 10 * scale : scale;
    en.m.assign((nh + 1) * 3 + 1, 0.0);
    if (slopes && slopes->rows == nh) {
        for (int64_t l = 1; l <= nh; ++l)
            for (int k = 1; k <= q; ++k) en.slope(l, k) = hel(slopes, l, k);
    } else {
        // chord slopes P(l, k) and the distances of neighbouring knots, over
        // every interpolated column: for the explicit form the chord in the
        // plane of x and y, so that its slopes of modes 0 and 2, and the end
        // slopes of mode 5, change with the ratio of the units of x and y
        // (tests/e2e/curves/interpchord.do; the blocks mode0, mode2 and
        // mode5 of tests/geometry/data/mkcurves.py). The distances are taken
        // in one unit (dw), and only their ratios enter the slopes of modes 0
        // and 2.
        std::vector<double> dl(nh + 1), p((nh + 1) * 3 + 1);
        auto P = [&](int64_t l, int k) -> double & { return p[(l - 1) * 3 + k]; };
        for (int64_t l = 1; l < nh; ++l) {
            dl[l] = en.dist(l, l + 1);
            const double dv = dl[l] == 0 ? 1.0 : dl[l];
            for (int k = 1; k <= q; ++k) P(l, k) = (en.y(l + 1, k) - en.y(l, k)) / dv;
        }
        // mode 5's end slopes are chord slopes per unit of the parameter:
        // the explicit form's x is in a unit of dw[1] times the distances'.
        // Taken per unit of the distances, the integrals of x times 2^460 and
        // y times 2^500, which are worked with y at a scale of its own, were
        // .39066579, 7.445162, 5.5187192 for 2^960 times .3906235,
        // 7.4548641, 5.5244585 (tests/e2e/curves/interpchord.do).
        const double pu = explicitform ? en.dw[1] : 1.0;
        for (int k = 1; k <= q; ++k) {
            switch (mode) {
                case 0:
                case 2:
                    en.slope(1, k) = P(1, k) * dl[1];
                    en.slope(nh, k) = P(nh - 1, k) * dl[nh - 1];
                    for (int64_t l = 2; l < nh; ++l) en.slope(l, k) = (P(l - 1, k) * dl[l] + P(l, k) * dl[l - 1]) / 2;
                    break;
                case 1:
                case 3:
                    en.slope(1, k) = en.y(2, k) - en.y(1, k);
                    en.slope(nh, k) = en.y(nh, k) - en.y(nh - 1, k);
                    for (int64_t l = 2; l < nh; ++l) en.slope(l, k) = (en.y(l + 1, k) - en.y(l - 1, k)) / 2;
                    break;
                case 4: splineslopes(en, k, false); break;
                default:
                    en.slope(1, k) = slopes ? hel(slopes, 1, k) : P(1, k) * pu;
                    en.slope(nh, k) = slopes ? hel(slopes, 2, k) : P(nh - 1, k) * pu;
                    splineslopes(en, k, true);
                    break;
            }
            if (mode == 2 || mode == 3)
                for (int64_t l = 2; l < nh; ++l)
                    if (signof(P(l - 1, k)) != signof(P(l, k))) en.slope(l, k) = 0;
        }
    }
    if (explicitform) {
        for (int64_t l = 1; l <= nh; ++l) {
            const double xs = en.slope(l, 1);
            for (int k = 2; k <= q; ++k) en.slope(l, k) = xs == 0 ? 0.0 : en.slope(l, k) / xs;
            en.slope(l, 1) = 1 / en.s;
        }
    }
    int64_t j = 1;
    for (int64_t i = 1; i <= nv; ++i) {
        // a point costs up to O(n): an integral below the one before it
        // sums the segments again from the first (IINTERPOLATE of 30000
        // falling points took 13 s); Ctrl-C and terminate are heeded
        tavopollflags();
        const double t = hel(points, i, 1);
        while (j > 1 && en.pa[j] > t) --j;
        while (j < nh - 1 && en.pa[j + 1] <= t) ++j;
        en.curve(j, t - en.pa[j], result, i, kind);
    }
}

}  // namespace

// Data near the largest double: the differences of the knots, three times
// them over a parameter step and the slopes of the spline systems left the
// doubles inside the fit, so that SPLINE and SPLINE4 of (1:6, (17, 15, 16,
// 12, 14, 11)) times 1E307 gave 0 and -MAXPOS after a 0/0 for the curve of
// the unscaled data times 1E307, INTERPOLATE between 1.7E308 and -1.7E308 gave
// 0 after a 0/0, and DINTERPOLATE's slopes beyond the doubles 0 (rows SPLINE,
// SPLINE4, SPLINEP, INTERPOLATE, DINTERPOLATE in
// tests/e2e/curves/bigdata.do). A column holding a value of 2^1000 or
// more is fitted at 2^-BIGSHIFT of its size, which is exact, and the
// result is scaled back by the power of 2 that each kind of result carries;
// a result beyond the doubles then overflows there, to MAXPOS with its sign
// after the report. The value columns of SPLINE and SPLINEP share one scale,
// as the chord length mixes them; the explicit form scales x (with the
// points) and y apart, so that a slope dy/dx beyond the doubles is only
// formed at the end, and takes its chords' lengths in one unit (engine::dw).
int bigshift(const harray *m, int32_t k) { return -pow2shift(rangeexp(hslots(m) + k, m->rows, m->cols), CURVESCALE); }


// The largest exponent of 2 of the product of x and y (after their shifts)
// with which the explicit form's integrals are formed in cinterpolate: 2^63
// segments and the cubics' overshoot stay in range.
constexpr int INTEGRALEXP = 900;

void cinterpolate(harray *result, const harray *data, const harray *points, double scale, int32_t kk,
                  const harray *slopes, int32_t mode, int32_t explicitform, int32_t kind) {
    const int64_t nh = data->rows;
    const int32_t nc = data->cols;
    const int32_t q = kk == 0 && nc == 2 ? 2 : nc + kk - 1;
    const double unit[4] = {1, 1, 1, 1};
    // sh[k]: the power of 2 taken off data column k (and off slope column k)
    int sh[5] = {};
    auto big = [](const harray *m, int32_t k) { return bigshift(m, k) != 0; };
    bool any = false;
    if (nh >= 2) {
        if (explicitform) {
            sh[1] = big(data, 1) || big(points, 1) ? BIGSHIFT : 0;
            sh[2] = big(data, 2) ? BIGSHIFT : 0;
            // an integral is in units of x times y: when their product
            // would leave the range, each is taken below 2^(INTEGRALEXP/2)
            // (x lower alone made the slopes dy/dx overflow), so that an
            // integral beyond the doubles is formed only when scaled back.
            // Inside the fit the integrals of x and y near 1E306 overflowed
            // segment by segment, and an infinite sum meeting a segment's
            // negative one gave 0 after "Zero Divide by Zero" (row
            // IINTERPOLATE in tests/e2e/curves/bigdata.do).
            if (kind == CINTEGRAL) {
                const int ex = std::max(rangeexp(hslots(data) + 1, nh, nc),
                                        rangeexp(hslots(points) + 1, points->rows, points->cols));
                const int ey = rangeexp(hslots(data) + 2, nh, nc);
                if (ex - sh[1] + ey - sh[2] > INTEGRALEXP) {
                    sh[1] = std::max(sh[1], ex - INTEGRALEXP / 2);
                    sh[2] = std::max(sh[2], ey - INTEGRALEXP / 2);
                }
            }
        } else {
            bool b = false;
            for (int32_t k = 1; k <= q; ++k) b = b || big(data, k);
            for (int32_t k = 1; k <= q; ++k) sh[k] = b ? BIGSHIFT : 0;
        }
        for (int32_t k = 1; k <= q; ++k) any = any || sh[k] != 0;
    }
    if (!any) {
        fitcurve(result, data, points, scale, kk, slopes, mode, explicitform, kind, unit);
        return;
    }
    harrayptr sd = newharray(nh, nc), sp, ss;
    for (int64_t i = 1; i <= nh; ++i)
        for (int32_t k = 1; k <= nc; ++k) hel(sd.get(), i, k) = std::ldexp(hel(data, i, k), -sh[k]);
    if (explicitform && sh[1]) {
        sp = newharray(points->rows, points->cols);
        for (int64_t i = 1; i <= hcount(points); ++i) hslots(sp.get())[i] = std::ldexp(hslots(points)[i], -sh[1]);
    }
    if (slopes) {
        ss = newharray(slopes->rows, slopes->cols);
        for (int64_t i = 1; i <= slopes->rows; ++i)
            for (int32_t k = 1; k <= slopes->cols; ++k)
                hel(ss.get(), i, k) = std::ldexp(hel(slopes, i, k), -sh[std::min(k, 4)]);
    }
    const int top = *std::max_element(sh + 1, sh + 5);
    double dw[4] = {1, 1, 1, 1};
    for (int k = 1; k <= 3; ++k) dw[k] = std::ldexp(1.0, sh[k] - top);
    fitcurve(result, sd.get(), sp ? sp.get() : points, scale, kk, slopes ? ss.get() : nullptr, mode, explicitform,
             kind, dw);
    // the explicit form's results are per unit of x: a slope carries x's
    // scale once against it, a curvature twice, an integral once with it
    const int xpow = !explicitform ? 0 : kind == CSLOPE ? -1 : kind == CCURVATURE ? -2 : kind == CINTEGRAL ? 1 : 0;
    for (int64_t i = 1; i <= result->rows; ++i)
        for (int32_t k = 1; k <= result->cols && k <= 4; ++k)
            hel(result, i, k) = std::ldexp(hel(result, i, k), sh[k] + xpow * sh[1]);
}

harray *_spline(const harray *data, const harray *points, double scale, const harray *slopes, int32_t mode,
                int32_t kind) {
    if ((data->cols != 2 && data->cols != 3) || points->cols != 1) shapeerr("SPLINE");
    checkslopes(slopes, data, data->cols, "SPLINE");
    harrayptr res = newharray(points->rows, data->cols);
    cinterpolate(res.get(), data, points, scale, 1, slopes, mode, 0, kind);
    return res.release();
}

harray *_splinep(const harray *data, const harray *points, double scale, const harray *slopes, int32_t mode,
                 int32_t kind) {
    if ((data->cols != 3 && data->cols != 4) || points->cols != 1) shapeerr("SPLINEP");
    checkslopes(slopes, data, data->cols - 1, "SPLINEP");
    harrayptr res = newharray(points->rows, data->cols - 1);
    cinterpolate(res.get(), data, points, scale, 0, slopes, mode, 0, kind);
    return res.release();
}

namespace {

// The mean of v[0..n-1], each term divided by n first so that no partial sum
// leaves the doubles, then corrected by the mean of the differences from it.
double meanof(const std::vector<double> &v) {
    const double n = double(v.size());
    double m = 0;
    for (double x : v) m += x / n;
    double c = 0;
    for (double x : v) c += x / n - m / n;
    return m + c;
}

// Data of y(x) whose rows share an abscissa, made one row each: the rows in
// the engine's order (sorted stably on x) with every run of equal x replaced
// by the mean of its ordinates, as R's approx and spline do (ties = mean).
// A slope matrix of one row per knot is averaged over the same runs; one of
// end slopes keeps its first two rows, so that it stays the ends of mode 5
// whatever the count of rows left. Without a shared abscissa nothing is made.
struct untied {
    harrayptr data, slopes;
    int64_t shared = 0;   // abscissae held by more than one row
    double firstx = 0;    // the least of them, and its count of rows
    int64_t firstrows = 0;
};

untied averageties(const harray *data, const harray *slopes) {
    untied u;
    const int64_t n = data->rows;
    if (n < 2) return u;
    harrayptr sorted(sortedcopy(data, 1, 1));
    const harray *d = sorted.get();
    int64_t groups = 0;
    for (int64_t l = 1; l <= n; ++l)
        if (l == 1 || !(hel(d, l, 1) == hel(d, l - 1, 1))) ++groups;
    if (groups == n) return u;
    const bool perknot = slopes && slopes->rows == n;
    u.data = newharray(groups, 2);
    if (perknot) u.slopes = newharray(groups, slopes->cols);
    std::vector<double> ys, sx, sy;
    int64_t g = 0;
    for (int64_t l = 1; l <= n;) {
        tavopollflags();
        int64_t e = l;
        while (e < n && hel(d, e + 1, 1) == hel(d, l, 1)) ++e;
        ys.clear(), sx.clear(), sy.clear();
        for (int64_t r = l; r <= e; ++r) {
            ys.push_back(hel(d, r, 2));
            if (perknot) sx.push_back(hel(slopes, r, 1)), sy.push_back(hel(slopes, r, 2));
        }
        ++g;
        hel(u.data.get(), g, 1) = hel(d, l, 1);
        hel(u.data.get(), g, 2) = meanof(ys);
        if (perknot) hel(u.slopes.get(), g, 1) = meanof(sx), hel(u.slopes.get(), g, 2) = meanof(sy);
        if (e > l && u.shared++ == 0) u.firstx = hel(d, l, 1), u.firstrows = e - l + 1;
        l = e + 1;
    }
    if (slopes && !perknot) {
        u.slopes = newharray(2, slopes->cols);
        for (int64_t r = 1; r <= 2; ++r)
            for (int32_t k = 1; k <= slopes->cols; ++k) hel(u.slopes.get(), r, k) = hel(slopes, r, k);
    }
    return u;
}

const char *interplabel(int32_t kind) {
    return kind == CSLOPE ? "DINTERPOLATE" : kind == CINTEGRAL ? "IINTERPOLATE" : "INTERPOLATE";
}

}  // namespace

// Rows that share an abscissa: the explicit form's parameter interval of 0
// between them counted as 1 inside a piece bent the abscissa's column, so
// that INTERPOLATE(LIST(0, 0, 1, 2) &' LIST(0, 1, 2, 1), LIST(-1)) gave the
// row (-6, -1) and LIST(0, 1, 2, 2) &' LIST(0, 1, 2, 4) at 3 the row (2, 4);
// inside the data a natural spline through R's cars, speed 7 twice, gave
// -29.58 at 5.5 between the distances 10, 4 and 22 (R's spline 7.3043). The
// rows of one abscissa are averaged first, as R's approx and spline do, and
// the user is told; column 1 is the abscissa asked for, whatever the kind
// (rows left, right, both, flat and cars of TiesAveragedAsR in
// tests/geometry/interp_test.cpp, beside tests/geometry/data/mkinterpties.R).
harray *_interpolate(const harray *data, const harray *points, const harray *slopes, int32_t mode, int32_t kind) {
    if (data->cols == 2) {
        if (points->cols != 1) shapeerr("INTERP");
        checkslopes(slopes, data, 2, "INTERP");
        const untied u = averageties(data, slopes);
        if (u.shared == 1)
            warning("%s: %lld rows share the abscissa %.8g: the curve passes through the mean of their ordinates",
                    interplabel(kind), static_cast<long long>(u.firstrows), u.firstx);
        else if (u.shared > 1)
            warning("%s: %lld abscissae are each shared by several rows (the least %.8g, by %lld): the curve passes "
                    "through the mean of the ordinates at each",
                    interplabel(kind), static_cast<long long>(u.shared), u.firstx,
                    static_cast<long long>(u.firstrows));
        harrayptr res = newharray(points->rows, 2);
        cinterpolate(res.get(), u.data ? u.data.get() : data, points, 1.0, 0, u.data ? u.slopes.get() : slopes, mode,
                     1, kind);
        // data without rows give zeros throughout (EmptyAndSingleRowData)
        if (data->rows > 0)
            for (int64_t i = 1; i <= points->rows; ++i) hel(res.get(), i, 1) = hel(points, i, 1);
        return res.release();
    }
    if (data->cols == 3) {
        if (points->cols != 2) shapeerr("INTERPOLATE");
        harrayptr res = newharray(points->rows, 3);
        for (int64_t i = 1; i <= points->rows; ++i) {
            hel(res.get(), i, 1) = hel(points, i, 1);
            hel(res.get(), i, 2) = hel(points, i, 2);
        }
        sinterpolate(data, res.get());
        return res.release();
    }
    shapeerr("INTERP");
}

double lookupf(const harray *table, double x) {
    if (table->cols < 2) error("LOOKUP requires matrix with > 1 columns");
    const int64_t r = table->rows;
    if (r < 2) error("LOOKUP requires matrix with > 1 rows");
    const double s = hel(table, 1, 1) <= hel(table, r, 1) ? 1.0 : -1.0;
    if (s * x <= s * hel(table, 1, 1)) return hel(table, 1, 2);
    if (s * hel(table, r, 1) <= s * x) return hel(table, r, 2);
    int64_t i = 2;
    while (!(s * x <= s * hel(table, i, 1))) ++i;
    const double x0 = hel(table, i - 1, 1), y0 = hel(table, i - 1, 2);
    return y0 + (x - x0) * (hel(table, i, 2) - y0) / (hel(table, i, 1) - x0);
}

}  // namespace tavo
