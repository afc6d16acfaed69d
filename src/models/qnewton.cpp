// The quasi-Newton minimisation engine: finite-difference Hessian inverted by
// LDL' with a pivot floor and then refreshed by BFGS updates, a safeguarded
// line search by quadratic and cubic interpolation, conditioning of the
// inverse Hessian, backtracking to an earlier iterate and steepest-descent
// restarts, the final report and the Hessian kept for the caller. A run is a
// sequence of named phases over its work record (qnwork.h): each transition
// carries out one phase and names the next.
//
// Method: BFGS on the inverse Hessian (R. Fletcher, Practical Methods of
// Optimization, 2nd ed. 1987, ch. 3), line search with sufficient decrease
// 1e-4 and cubic interpolation (J. E. Dennis and R. B. Schnabel, Numerical
// Methods for Unconstrained Optimization and Nonlinear Equations, 1983,
// A6.3.1), active-set constraints in activeset.cpp. Steps: 2 constraints and
// a feasible start, 3 evaluation and Hessian, 4 inversion, 5 conditioning,
// 6 the iteration's direction, 7 the search vector and the recovery from a
// direction that does not descend, 8 the line search, 9 the end of the
// iteration, 10 the exit.
// Guaranteed on convergence (exit code 0): every component of the reduced
// gradient within EPS (10 EPS with active constraints) at the last point,
// and, after the first iteration, every component of the last step below
// RHO (|x| + 1); or a search that could not move from a point whose gradient
// is within that tolerance. With scaleobj (minimize.h: the objective and the
// arguments divided by powers of 2 taken from the start where they lie far
// from 1) the gradient is within it both in the engine's units and in the
// objective's own (gradwithin). A search that cannot move from anywhere
// else is never taken as converged (searchfailed). No bound on the distance
// to the minimiser follows from these. With constraints every constraint
// listed active holds at the point returned (offactive).
// Departures from the method as first written, each for an input that
// showed a fault: a failed search takes a new Hessian and the full inverse
// (searchfailed); a widely spread inverse is kept under the Taylor test
// before it is conditioned (scale); the pivot floor follows a small
// diagonal (invertmac); the slopes accept a step the values cannot show
// (slopesdecrease); the line search no longer takes its step from the
// distance to a constraint twice, and a constraint enters only where the
// point reaches it (lscurvature, enditer).
// Measured with exact gradients (tests): the More-Garbow-Hillstrom problems
// from their standard starts reach the published minima within 1e-6 in
// value and 1e-4 in the point (1e-3 for Wood; 2e-2 for Powell's singular
// function, flat to fourth order at its minimum); the Hock-Schittkowski
// problems with linear constraints (HS21, 24, 28, 35, 36, 37, 48, 51, 76)
// within 1e-4 in the point, HS44 at its local vertex -13, feasible to 1e-9
// (tests/models/minimize_test.cpp, tests/e2e/minimize/hslinear.do). Under
// scaleobj, beside exact rational closed forms
// (tests/e2e/minimize/ordinary.do): the least-squares line through twelve
// yearly values within 5e-10 relative in its coefficients, the centre of
// ten places in map metres (near 5E5, 5E6) within 4e-6 m, with and without
// an active constraint, and Rosenbrock's function moved to (1E5, 2000)
// within 3e-7, as unmoved, in the same 41 iterations. Through the language
// from zeros (tests/e2e/minimize/textbook.do): 25 of the 27 raw polynomial
// fits of degree 1 to 3 on nine of R's data sets reach lm's least sum
// within 1e-11 relative (the cubics in LakeHuron's and the Nile's years,
// whose normal equations lie beyond double precision, end with exit code 2
// above it), the airmiles Poisson likelihood its maximum within 3e-12, and
// Rosenbrock's function in units 1E-4 and 1E4 its minimum.
// Errors: the objective's own abandonment passes through; the exit codes say
// how a run ended (0 converged, 1 slow, 2 small steps or a full active set,
// 3 iterations, 4 infeasible, 5 MAXNEG value, 6 noisy fit, -1 stopped by Q).
#include "models/minimize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "models/conset.h"
#include "models/qnwork.h"

namespace tavo {

mininput minp{};  // see minimize.h
qnwork *qn = nullptr;  // set by minimize for the run in progress

// Slow iterations allowed and iteration limit when nothing says otherwise.
constexpr int16_t DEFMAXSLOW = 16, DEFMAXIT = 1000;
// Largest cumulative shifts tried to make a Hessian positive definite.
constexpr int MAXSHIFTS = 60;

void mindefaults(mininput &p) {
    p = mininput{};
    p.mcoef = 1;
    p.maxslow = DEFMAXSLOW;
    p.maxit = DEFMAXIT;
    double minstop = 0.001;
    p.eps = 0.001 * minstop;
    p.tolerance = 0.01 * minstop;
    p.rho = minstop;
    p.backtracksw = 1;
    p.hessmsw = 2;
    p.preconditionsw = 1;
    p.reptsw = 512;
    p.newhess = -1;
    p.ssize = 1;
    p.maxsize = 5;
    p.nsize = 10;
}

// Seed of the engine's own uniform numbers, set afresh for every run so that
// a run repeats exactly.
constexpr uint64_t UNIFORMSEED = 0x9E3779B97F4A7C15ull;

// The next of the run's own uniform numbers in [0, 1) (xorshift64*), for the
// random move when the caller gives no generator.
double rununiform(qnwork &w) {
    if (w.p.uniform) return w.p.uniform();
    uint64_t &state = w.uniformstate;
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return double((state * 2685821657736338717ull) >> 11) * 0x1.0p-53;
}

namespace {

// Within 2^-FSCALEBAND .. 2^FSCALEBAND the objective's size is taken as it
// is, so that problems near unit scale keep their steps and counts bit for
// bit.
constexpr int FSCALEBAND = 20;

// v times 2^e, a power of 2 and so exact: the values NaN and +-MAXPOS (the
// objective's signals) pass as they are, and a product beyond the doubles
// is MAXPOS with its sign.
double timespow2(double v, int e) {
    if (e == 0 || v != v || std::fabs(v) == MAXPOSV) return v;
    v = std::ldexp(v, e);
    return std::isfinite(v) ? v : std::copysign(MAXPOSV, v);
}

// The objective's scale from its first evaluation (with scaleobj): the
// exponent of the larger of |f| and the largest |g_i| max(|x_i|, 1) (the
// change of the value over a relative step of the arguments), when it lies
// outside the band. (Not the gradient alone: at a start where it vanishes to
// rounding, as at a maximum of COS, it would magnify the rounding.) The
// engine's tests are absolute (the Hessian of differences taken as the
// identity below 1e-12, the steps below 1e-15, and EPS on the gradient,
// which gradwithin reads in the objective's units as well): MINIMIZE of
// 1E-200 ((A-1)^2 + 3 (B-2)^2 + (A-1)^4)
// from (0, 0) ended "Converged" at (0.053, 0.33), ((A-1)^2 + (B-2)^2) 1E-16
// at (.053, .33), ((A-1E8)^2 + (B-2E8)^2) 1E-16 at (2E-8, 4E-8); times
// 1E200 its first step overflowed the function.
void choosescale(qnwork &w, const double *x, const double *g, int mode) {
    w.fexpset = true;
    auto usable = [](double v) { return v != 0 && std::isfinite(v) && std::fabs(v) != MAXPOSV; };
    int k = INT_MIN;
    if (mode != 1)
        for (int i = 1; i <= w.n; ++i)
            if (usable(g[i])) {
                const double xi = std::fabs(x[i]);
                k = std::max(k, std::ilogb(g[i]) + (xi > 1 && std::isfinite(xi) ? std::ilogb(xi) : 0));
            }
    if (mode != 2 && usable(g[0])) k = std::max(k, std::ilogb(g[0]));
    if (k != INT_MIN && std::abs(k) > FSCALEBAND) w.fexp = k;
}

// A value or gradient of the engine in the objective's units.
double touser(const qnwork &w, double v) { return timespow2(v, w.fexp); }

// Argument i of the engine in the objective's units.
double argtouser(const qnwork &w, int i, double v) { return w.xexp.empty() ? v : timespow2(v, w.xexp[size_t(i)]); }

// Gradient component i of the engine in the objective's units.
double gradtouser(const qnwork &w, int i, double v) {
    v = touser(w, v);
    return w.xexp.empty() ? v : timespow2(v, -w.xexp[size_t(i)]);
}

// The arguments' scales (with scaleobj, no constraints, no noise): a start
// coordinate beyond 2^FSCALEBAND is divided by the power of 2 of its size,
// so that EPS tests the change of the value over a relative step of it:
// MINIMIZE of 1E-16 ((A-1E8)^2 + (B-2E8)^2) from (1E8, 1E8), whose gradient
// there is (0, -2E-8), ended "Converged" at once.
void chooseargscale(qnwork &w) {
    double *x = w.x();
    std::vector<int> e(size_t(w.n) + 1, 0);
    bool any = false;
    for (int i = 1; i <= w.n; ++i) {
        const double a = std::fabs(x[i]);
        if (a > std::ldexp(1.0, FSCALEBAND) && std::isfinite(a)) {
            e[size_t(i)] = std::ilogb(a);
            x[i] = std::ldexp(x[i], -e[size_t(i)]);
            any = true;
        }
    }
    if (!any) return;
    w.xexp = std::move(e);
    w.xuser.assign(size_t(w.n) + 1, 0.0);
}

}  // namespace

void funccomp(double *x, double *g, int mode) {
    qnwork &w = *qn;
    if (w.p.stochsw != 0) {
        // values and gradients from response surfaces, in the engine's sign
        if (mode < 2) g[0] = noisyvalue(w, x, g);
        if (mode != 1) {
            linearfit(w, x, g);
            ++w.geval;
        }
        if (g[0] < w.bestf) {
            for (int i = 0; i <= w.n; ++i) w.bestx[size_t(i)] = x[i];
            w.bestf = g[0];
        }
        if (w.p.preconditionsw == 2 && mode != 1)
            for (int i = 1; i <= w.n; ++i) g[i] *= w.sv[size_t(i)];
        return;
    }
    if (w.xexp.empty()) {
        w.gfd(x, g, mode);
    } else {
        for (int i = 1; i <= w.n; ++i) w.xuser[size_t(i)] = std::ldexp(x[i], w.xexp[size_t(i)]);
        w.gfd(w.xuser.data(), g, mode);
        if (mode != 1)
            for (int i = 1; i <= w.n; ++i) g[i] = timespow2(g[i], w.xexp[size_t(i)]);
    }
    if (w.p.scaleobj != 0 && !w.fexpset) choosescale(w, x, g, mode);
    if (w.fexp != 0) {
        if (mode != 2) g[0] = timespow2(g[0], -w.fexp);
        if (mode != 1)
            for (int i = 1; i <= w.n; ++i) g[i] = timespow2(g[i], -w.fexp);
    }
    if (mode < 2) ++w.feval;
    if (mode != 1) ++w.geval;
    int16_t mc = w.p.mcoef;
    if (mc != 1) {
        if (mode != 2) g[0] *= mc;
        if (mode != 1)
            for (int i = 1; i <= w.n; ++i) g[i] *= mc;
    }
    if (mode < 2 && g[0] < w.bestf) {
        for (int i = 0; i <= w.n; ++i) w.bestx[size_t(i)] = x[i];
        w.bestf = g[0];
    }
    if (w.p.preconditionsw == 2 && mode != 1)
        for (int i = 1; i <= w.n; ++i) g[i] *= w.sv[size_t(i)];
}

double invertmac(harray *h, int16_t k, double delta, bool floorpos, harray *lft) {
    std::vector<double> d(size_t(k) + 1, 0.0);
    double least = MAXPOSV;
    for (int l = 1; l <= k; ++l) {
        for (int u = 1; u < l; ++u) {
            double s = hel(h, u, l);
            for (int v = 1; v < u; ++v) s -= hel(lft, l, v) * hel(lft, u, v) * d[size_t(v)];
            hel(lft, l, u) = s / d[size_t(u)];
        }
        double dl = hel(h, l, l);
        // The floor follows a diagonal entry below 1: the yearly line's
        // Hessian, scaled to its start, has the entry 7E-7, which the floor
        // 1E-6 replaced, and its steps fell to 0.3 for 39000
        // (tests/e2e/minimize/ordinary.do).
        const double floor = dl != 0 ? delta * std::min(1.0, std::fabs(dl)) : delta;
        if (std::fabs(dl) < floor) dl = dl < 0 ? -floor : floor;
        for (int v = 1; v < l; ++v) dl -= hel(lft, l, v) * hel(lft, l, v) * d[size_t(v)];
        if (floorpos && std::fabs(dl) < floor) dl = floor;
        d[size_t(l)] = dl;
        least = std::min(least, dl);
    }
    // L inverted in place (unit lower triangle), then H^-1 = L^-T D^-1 L^-1.
    for (int i = 1; i <= k; ++i) {
        for (int j = 1; j < i; ++j) {
            double s = -hel(lft, i, j);
            for (int q = j + 1; q < i; ++q) s -= hel(lft, i, q) * hel(lft, q, j);
            hel(lft, i, j) = s;
        }
    }
    auto linv = [&](int v, int u) { return v == u ? 1.0 : v > u ? hel(lft, v, u) : 0.0; };
    for (int l = 1; l <= k; ++l)
        for (int u = 1; u <= l; ++u) {
            double s = 0;
            for (int v = l; v <= k; ++v) s += linv(v, l) * linv(v, u) / d[size_t(v)];
            hel(h, l, u) = s;
        }
    return least;
}

namespace {

// The work matrices as records for invertmac: the engine keeps its matrices
// as workmat; these views share their storage layout.
harray *asharray(workmat &m) {
    // slot 0 of v is free: it takes the header
    auto *hdr = reinterpret_cast<harray *>(m.v.data());
    hdr->rows = int32_t((m.v.size() - 1) / size_t(m.cols));
    hdr->cols = m.cols;
    return hdr;
}

double invertMAC() {
    qnwork &w = *qn;
    bool floorpos = w.p.hessmsw > 0 && w.p.preconditionsw != 2;
    double d = invertmac(asharray(w.hMAC), int16_t(w.n1), w.delta, floorpos, asharray(w.lft));
    w.hMAC.v[0] = 0;
    w.lft.v[0] = 0;
    return d;
}

// Inverse-Hessian element (i, j) from the lower triangle.
double hinv(int i, int j) { return i >= j ? qn->hMAC(i, j) : qn->hMAC(j, i); }

void identityinverse() {
    qnwork &w = *qn;
    for (int i = 1; i <= w.n1; ++i)
        for (int j = 1; j <= i; ++j) w.hMAC(i, j) = i == j ? 1.0 : 0.0;
}

// Hessian by differences of gradients around x0 in the free directions.
int finitehess() {
    qnwork &w = *qn;
    int n = w.n;
    double *x = w.x();
    double *g = w.g();
    bool central = std::abs(w.p.hessmsw) == 2;
    const double xnorm = scalednorm(&w.x0[1], n, 1);
    if (central)
        for (int i = 0; i <= n; ++i) w.lg[size_t(i)] = w.g0[size_t(i)];
    int t0 = w.tc;
    double hmax = 0;
    std::vector<double> col(size_t(n) + 1);
    for (int j = 1; j <= w.n1; ++j) {
        for (int i = 1; i <= n; ++i) w.SMin[size_t(i)] = w.im == 0 ? (i == j ? 1.0 : 0.0) : w.Q(i, w.m + j);
        double h = w.m > 0 ? 1e-6 * std::max(xnorm / n, 1.0) : 1e-8 * std::max(std::fabs(w.x0[size_t(j)]), 1.0);
        if (w.im > 0) {
            limit(1);
            if ((w.tc > 0 && w.tc == t0) || w.gama == 0) h = -h;
            else if (w.gama < 0) return addcons() == 1 ? 2 : 1;
            else h = std::min(h, w.gama);
        }
        for (int i = 1; i <= n; ++i) x[i] = w.x0[size_t(i)] + h * w.SMin[size_t(i)];
        if (w.im > 0) testx(0);
        funccomp(x, g, 2);
        double div = h;
        if (central && h > 0) {
            double hb = h;
            bool back = true;
            if (w.im > 0) {
                limit(-1);
                if (w.gama <= 0 || (w.tc > 0 && w.tc == t0)) back = false;
                else hb = std::min(h, w.gama);
            }
            if (back) {
                for (int i = 1; i <= n; ++i) x[i] = w.x0[size_t(i)] - hb * w.SMin[size_t(i)];
                funccomp(x, w.g0.data(), 2);
                div = h + hb;
            }
        }
        for (int i = 1; i <= n; ++i) {
            col[size_t(i)] = (g[i] - w.g0[size_t(i)]) / div;
            if (w.p.preconditionsw == 2) col[size_t(i)] *= w.sv[size_t(j)];
        }
        if (central)
            for (int i = 0; i <= n; ++i) w.g0[size_t(i)] = w.lg[size_t(i)];
        for (int i = 1; i <= w.n1; ++i) {
            double v = w.m == 0 ? col[size_t(i)] : w.qdot(w.m + i, col.data());
            w.hMAC(i, j) = v;
            hmax = std::max(hmax, std::fabs(v));
        }
    }
    if (hmax <= 1e-12)
        for (int i = 1; i <= w.n1; ++i)
            for (int j = 1; j <= w.n1; ++j) w.hMAC(i, j) = i == j ? 1.0 : 0.0;
    for (int i = 1; i <= w.n1; ++i)
        for (int j = 1; j < i; ++j) w.hMAC(i, j) = w.hMAC(j, i) = (w.hMAC(i, j) + w.hMAC(j, i)) / 2;
    const std::vector<double> &keep = central ? w.lg : w.g0;
    for (int i = 0; i <= n; ++i) g[i] = keep[size_t(i)];
    for (int i = 1; i <= n; ++i) x[i] = w.x0[size_t(i)];
    return 0;
}

// Conditioning of the inverse Hessian for scale index si; returns the new
// index, or in conditioning mode 2 the variable whose scale is to shrink.
int scale(int si) {
    qnwork &w = *qn;
    // once a search failed under the conditioned diagonal (searchfailed)
    if (w.fullinverse) return -2;
    double pc = w.p.preconditionsw;
    if (si < 0 && pc == -1) return si;
    if (si < 0 && pc == 0) si = 2;
    if (si < 0) {
        si = 2;
        w.spreadtaylor = false;
        if (pc > 0) {
            double dmax = 0, dmin = MAXPOSV;
            int k = 1;
            for (int i = 1; i <= w.n1; ++i) {
                double d = std::fabs(w.hMAC(i, i));
                dmax = std::max(dmax, d);
                if (d < dmin) {
                    dmin = d;
                    k = i;
                }
            }
            double r = dmin == 0 ? (dmax == 0 ? 1.0 : MAXPOSV) : dmax / dmin;
            double t = std::pow(10.0, std::min(w.n1 + 2, 10));
            if (r / pc >= t) {
                if (pc == 2) return k;
                // Within what the doubles hold (below 2^52) the whole
                // inverse is kept under the Taylor test of the line search,
                // which conditions it where its quadratic model fails: the
                // conditioned diagonal stalled the quadratic fits of R's
                // women and pressure data far above their least sums
                // (tests/e2e/minimize/textbook.do). Not for a noisy objective.
                if (r / pc < 0x1p52 && w.p.stochsw == 0) {
                    si = -1;
                    w.spreadtaylor = true;
                }
            } else {
                si = w.n1 < 2 || r / pc < 400.0 * (w.n1 - 1) ? -2 : -1;
            }
            if (w.p.reptsw & 32) ourprint("setting inverse Hessian scale index: %d\n", si);
        }
    }
    if (pc == 2) return -2;
    if (si < 0) return si;
    if (w.p.reptsw & 64) ourprint("conditioning inverse Hessian.\n");
    reducegrd();
    double dmin = MAXPOSV, dmax = 0;
    for (int i = 1; i <= w.n1; ++i) {
        double d = std::fabs(w.hMAC(i, i));
        dmin = std::min(dmin, d);
        dmax = std::max(dmax, d);
    }
    double *x = w.x();
    for (int i = 1; i <= w.n1; ++i) {
        double xi = std::max(std::fabs(w.m > 0 ? w.qdot(w.m + i, x) : x[i]), 1.0);
        double gi = std::max(std::fabs(w.rg[size_t(i)]), 1.0);
        double h1 = std::pow(std::fabs(w.hMAC(i, i)), 0.33333333333333337) * std::cbrt(dmax * dmin);
        double h2 = (3 - si) * 10 * std::sqrt(xi) / gi;
        double h3 = si * 0.001 * xi / gi;
        w.hMAC(i, i) = std::max(std::min(h1, h2), h3);
        for (int j = 1; j < i; ++j) w.hMAC(i, j) = 0;
    }
    return si;
}

// One BFGS update of the inverse Hessian in the free space.
void bfgsupdate() {
    qnwork &w = *qn;
    int n = w.n, k = w.n1;
    const double *x = w.x();
    const double *g = w.g();
    std::vector<double> s(size_t(n) + 1), y(size_t(n) + 1), sr(size_t(k) + 1), yr(size_t(k) + 1);
    for (int i = 1; i <= n; ++i) {
        s[size_t(i)] = (x[i] - w.x0[size_t(i)]) / w.sv[size_t(i)];
        y[size_t(i)] = g[i] - w.g0[size_t(i)];
    }
    for (int i = 1; i <= k; ++i) {
        sr[size_t(i)] = w.m > 0 ? w.qdot(w.m + i, s.data()) : s[size_t(i)];
        yr[size_t(i)] = w.m > 0 ? w.qdot(w.m + i, y.data()) : y[size_t(i)];
    }
    double sy = 0;
    for (int i = 1; i <= k; ++i) sy += sr[size_t(i)] * yr[size_t(i)];
    if (sy == 0) sy = 1;
    // lft = L = I - s y'/sy; lh = L H
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) w.lft(i, j) = (i == j ? 1.0 : 0.0) - sr[size_t(i)] * yr[size_t(j)] / sy;
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) {
            double t = 0;
            for (int q = 1; q <= k; ++q) t += w.lft(i, q) * hinv(q, j);
            w.lh(i, j) = t;
        }
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= i; ++j) {
            double t = 0;
            for (int q = 1; q <= k; ++q) t += w.lh(i, q) * w.lft(j, q);
            w.hMAC(i, j) = t + sr[size_t(i)] * sr[size_t(j)] / sy;
        }
    if (w.p.reptsw & 64) ourprint("BFGS-updating inverse Hessian.\n");
}

// "%7.6e " values with a line feed and the indent before the 7th, 14th, ...
void printvalues(const double *v, int n, const char *indent) {
    for (int i = 1; i <= n; ++i) {
        if (i > 1 && (i - 1) % 6 == 0) ourprint("\n%s", indent);
        ourprint("%7.6e ", v[i]);
    }
}

void finalreport() {
    qnwork &w = *qn;
    mininput &p = w.p;
    const double *x = w.x();
    const double *g = w.g();
    ourprint("\nThe function value is: %7.6e\n", g[0]);
    ourprint("Argument(s): (");
    printvalues(x, w.n, "              ");
    ourprint(")\n");
    ourprint("Gradient: (");
    printvalues(g, w.n, "           ");
    ourprint(")\n");
    ourprint("ecode = %hd, ", w.ecode);
    switch (w.ecode) {
    case 0: ourprint("Converged.\n"); break;
    case 1:
        ourprint("Exit due to slow rate of convergence.\n");
        ourprint("Try a smaller tolerance value or a larger maxslow value.\n");
        break;
    case 2:
        if (w.im > 0 && w.m == w.n) {
            ourprint("Converged.\n");
            ourprint("number of constraints is equal to the number of variables\n");
            ourprint("Solution point is on the boundary of the constraints.\n");
        } else {
            ourprint("Exit due to small stepsizes, probably in a flat place.\n");
            ourprint("The answer may be very close to a solution.\n");
            ourprint("Try a larger value of eps or rho\n");
        }
        break;
    case 3:
        ourprint("Exit due to running out of iterations.\n");
        ourprint("Try a larger value of maxit\n");
        break;
    case 4:
        ourprint("Exit due to lack of a feasible region\n");
        ourprint("Check your constraint set\n");
        break;
    case 5: ourprint("Exit because a MAXNEG fct value occurred.\n"); break;
    case -1: ourprint("MINIMIZE INTERRUPTED BY Q\n"); break;
    default: break;
    }
    ourprint("# of function evaluations: %ld\n", long(w.feval));
    ourprint("# of gradient evaluations: %ld\n", long(w.geval));
    if (p.newhess != 0) ourprint("# of Quasi-Newton iterations: %hd\n", w.iter);
    else ourprint("# of Newton iterations: %hd\n", w.iter);
    if (w.im > 0) {
        if (w.m > 0) {
            ourprint("The following constraints are active: ");
            for (int c = w.pl[0]; c > 0; c = w.pl[size_t(c)]) ourprint("%d ", c);
            ourprint("\n");
        } else {
            ourprint("There are no active constraints.\n");
        }
    }
}

// The matrix kept for the caller (keephess non-zero), in the objective's
// own sign: the Hessian at x, or its inverse with keephess 2.
harray *keptmatrix() {
    qnwork &w = *qn;
    mininput &p = w.p;
    int n = w.n;
    if (p.gradsw != 0) w.hMAC.resize(n, n);
    if (p.hessmsw < 1 || p.newhess != 0 || p.gradsw != 0) {
        // a fresh Hessian at the best point; the caller's gradient is kept
        std::vector<double> keep(w.g(), w.g() + n + 1);
        p.preconditionsw = 0;
        double *x = w.x();
        double *g = w.g();
        for (int i = 1; i <= n; ++i) g[i] = timespow2(keep[size_t(i)], -w.fexp) * p.mcoef;
        w.n1 = n - w.m;
        for (int i = 0; i <= n; ++i) {
            w.x0[size_t(i)] = x[i];
            w.g0[size_t(i)] = g[i];
        }
        if (w.lg.size() < size_t(n) + 1) w.lg.assign(size_t(n) + 1, 0.0);
        if (w.lft.v.empty()) w.lft.resize(n, n);
        finitehess();
        if (p.reptsw & 8) ourprint("A hessian at the current point is computed.\n");
        for (int i = 0; i <= n; ++i) g[i] = keep[size_t(i)];
    } else {
        // the last Hessian: its strict upper triangle and the saved diagonal
        for (int i = 1; i <= w.n1; ++i) {
            w.hMAC(i, i) = w.hd[size_t(i)];
            for (int j = 1; j < i; ++j) w.hMAC(i, j) = w.hMAC(j, i);
        }
    }
    if (p.keephess == 2) {
        if (w.lft.v.empty()) w.lft.resize(n, n);
        w.delta = 0;
        int16_t k = int16_t(w.n1);
        invertmac(asharray(w.hMAC), k, 0, false, asharray(w.lft));
        w.hMAC.v[0] = 0;
        for (int i = 1; i <= k; ++i)
            for (int j = 1; j < i; ++j) w.hMAC(j, i) = w.hMAC(i, j);
    }
    harray *h = allocharray(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // in the objective's units: the Hessian times the scale, its inverse divided by it
            int e = w.fexp;
            if (!w.xexp.empty()) e -= w.xexp[size_t(i)] + w.xexp[size_t(j)];
            const double v = timespow2(w.hMAC(i, j), p.keephess == 2 ? -e : e);
            hel(h, i, j) = p.mcoef == -1 ? -v : v;
        }
    return h;
}

// Restores the run in progress when a nested run ends, however it ends.
struct runscope {
    qnwork *outer;
    explicit runscope(qnwork *w) : outer(qn) { qn = w; }
    ~runscope() { qn = outer; }
    runscope(const runscope &) = delete;
    runscope &operator=(const runscope &) = delete;
};

double dot(const std::vector<double> &u, const double *v, int n) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += u[size_t(i)] * v[i];
    return s;
}

// The phases of a run. Each transition carries out one phase and names the
// next; the numbers of the steps are those of the method in the file head.
enum qnphase {
    CONSTRAINTS,    // 2. active lists emptied, rows turned, a feasible start (again after a random restart)
    EVALUATE,       // 3. the point in hand becomes the backtrack point, then EVALUATEHERE
    EVALUATEHERE,   //    value and gradient at x
    HESSIAN,        //    a new Hessian at x in the free space
    INVERT,         // 4. the inverse Hessian, made positive definite when asked
    CONDITION,      // 5. conditioning with the scale index in hand
    ITERATE,        // 6. a new iteration: its limits, the keys, its report
    DIRECTION,      //    the direction in the reduced space
    CHECKDIRECTION, //    the quasi-Newton direction's checks: stationary start, length watch, angle test
    SEARCHVECTOR,   // 7. the search vector from the direction
    SLOPE,          //    the slope along it: descent goes to the line search
    NONDESCENT,     //    no descent: a multiplier to drop, or BACKTRACK, or STEEPEST
    BACKTRACK,      //    back to the backtrack point with a steepest-descent vector
    STEEPEST,       //    the steepest-descent states 0, 1 and 3
    LINESEARCH,     // 8. the step limit and the first step
    LSBASE,         //    the search's base at the point in hand
    LSTRIAL,        //    the trial point
    TAYLOR,         //    the Taylor test of the quadratic model at the trial point
    LSVALUE,        //    the value at the trial point
    LSDECREASE,     //    sufficient decrease
    LSACCEPT,       //    the gradient at the accepted trial and convergence
    LSCURVATURE,    //    the slope at the accepted point: accept, extend or interpolate
    SHORTEN,        //    a shorter step, or the search has failed
    ENDITER,        // 9. progress, the update or a new Hessian
    FINISH          // 10. the exit
};

void resetls(qnwork &w) {
    w.a2 = 0;
    w.f2 = 0;
    w.twopt = false;
}

// The keyboard's poll: Q ends the run.
bool keyq(qnwork &w) {
    mininput &p = w.p;
    if (p.poll) p.poll(&p.reptsw);
    if (p.stopped && p.stopped()) {
        ourprint("MINIMIZE INTERRUPTED BY Q\n");
        // an interrupted run is not a converged one, whatever code an
        // earlier step left
        w.ecode = -1;
        return true;
    }
    return false;
}

// The iteration-start point and gradient (x0, g0) from the point in hand,
// and back.
void savestart(qnwork &w) {
    for (int i = 0; i <= w.n; ++i) {
        w.x0[size_t(i)] = w.x()[i];
        w.g0[size_t(i)] = w.g()[i];
    }
}

void restorestart(qnwork &w) {
    for (int i = 0; i <= w.n; ++i) {
        w.x()[i] = w.x0[size_t(i)];
        w.g()[i] = w.g0[size_t(i)];
    }
}

// The length of the search step. This and the engine's other norms (of the
// point, the gradient, the direction) are summed scaled (scalednorm): their
// squares overflowed for components near 1E160 and vanished near 1E-160;
// bit for bit the plain sums elsewhere (the NIST step counts are unchanged).
double snorm(qnwork &w) { return scalednorm(&w.SMin[1], w.n, 1); }

// The reduced direction of steepest descent in rs, with the identity as
// inverse Hessian and unit scales.
void steepest(qnwork &w) {
    reducegrd();
    if (w.p.gradsw == 0) identityinverse();
    for (int i = 1; i <= w.n; ++i) w.rs[size_t(i)] = -w.rg[size_t(i)];
    for (int i = 1; i <= w.n1; ++i) w.sv[size_t(i)] = 1;
}

// The tolerance of the reduced gradient: eps, 10 eps with active
// constraints; for a noisy objective 100 n min(eps, its relative noise).
double gradtolerance(const qnwork &w) {
    const double eps = w.p.stochsw != 0 ? 100 * w.n * std::min(w.p.eps, w.noise) : w.p.eps;
    return w.m > 0 ? 10 * eps : eps;
}

// Where the engine works on a scaled objective or scaled arguments (with
// scaleobj), the gradient test reads in two units: the engine's, whose scale
// was taken from the start, and the objective's own (EPS on the gradient per
// unit of the arguments). Component i of the reduced gradient is within
// tol 2^ownexp(i) in the objective's own units. (With active constraints the
// arguments are never scaled, so every reduced component shares the
// objective's scale.)
int ownexp(const qnwork &w, int i) { return (w.xexp.empty() ? 0 : w.xexp[size_t(i)]) - w.fexp; }

// The gradient test of convergence reads in the stricter of the two units.
// The size at the start is not the size at the minimum: a least-squares line
// through yearly data (the objective near 1E7 at the start, 21.7 at the
// minimum) took a gradient below 2^25 EPS as 0 and ended "Converged" after
// one iteration far from the line; the objective's own units hold it
// (tests/e2e/minimize/ordinary.do). An objective whose own units say nothing
// (near 1E-200) or arguments near 1E8 keep the engine's units, which there
// are the stricter. Unscaled, both are tol.
bool gradwithin(qnwork &w, double tol) {
    for (int i = 1; i <= w.n1; ++i) {
        const int e = std::min(ownexp(w, i), 0);
        if (!(std::fabs(w.rg[size_t(i)]) <= std::ldexp(tol, e))) return false;
    }
    return true;
}

// True when the stricter unit is the objective's own for every component:
// only then may the first iteration end on the gradient alone (a test in
// the engine's units there would take the start's scale for the minimum's).
bool ownunitsbind(const qnwork &w) {
    for (int i = 1; i <= w.n1; ++i)
        if (ownexp(w, i) > 0) return false;
    return true;
}

// A search that cannot move from a point whose reduced gradient is within
// the tolerance has converged: the step is then within any step tolerance.
// (Without this, a run that lands on the solution in one step, as onto a
// constraint of a quadratic, backtracks away from it and ends with code 2.)
// The gradient in hand is the one of the search's base.
bool stationary(qnwork &w) {
    reducegrd();
    if (!gradwithin(w, gradtolerance(w))) return false;
    w.ecode = 0;
    return true;
}

// The next trial step from the value fv at step at: the minimum of the
// quadratic through the base, or of the cubic through the base and the last
// two trials, kept within [0.05, 0.95] of at.
void interpolate(qnwork &w, double at, double fv) {
    double f1 = w.f1, d1 = w.d1, a2 = w.a2, f2 = w.f2;
    double t;
    double quad = -d1 * at * at / (2 * (fv - f1 - at * d1));
    t = quad;
    if (w.twopt) {
        double A = (fv - f1 - at * d1) / (at - a2);
        double B = (f2 - f1 - a2 * d1) / (at - a2);
        double k2 = -a2 * A / (at * at) + at * B / (a2 * a2);
        double k3 = A / (at * at) - B / (a2 * a2);
        double disc = k2 * k2 - 3 * k3 * d1;
        if (disc > 0) t = k3 == 0 ? -d1 / (2 * k2) : (std::sqrt(disc) - k2) / (3 * k3);
    }
    w.a2 = at;
    w.f2 = fv;
    w.twopt = true;
    if (!(t >= 0.05 * at)) t = 0.05 * at;
    if (t > 0.95 * at) t = 0.95 * at;
    w.a = t;
}

qnphase constraints(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n, im = w.im;
    if (im == 0) {
        for (int i = 1; i <= n; ++i) w.sv[size_t(i)] = 1;
        return EVALUATE;
    }
    w.pl.assign(size_t(im) + 1, -1);
    w.e1.assign(size_t(im) + 1, -1);
    w.pl[0] = w.e1[0] = 0;
    w.m = 0;
    w.n1 = n;
    w.ec = 0;
    w.cMAC = 0;
    w.tc = 0;
    w.kapa = -0.001;
    for (int i = 1; i <= im; ++i) {
        if (p.e[i] == -1) {
            for (int j = 1; j <= n; ++j) hel(p.a, i, j) = -hel(p.a, i, j);
            p.b[i] = -p.b[i];
            p.e[i] = 1;
        }
        // A row whose coefficients lie beyond 2^200, or all below 2^-200,
        // is divided with its right side by the power of 2 of
        // its largest coefficient (the same constraint): the factorisation
        // squared such coefficients, and the inward margin of a right side
        // is at least kapa, so that { 1E-170 A + 1E-170 B <= 1E-170 } was
        // infeasible and { 1E200 A + 1E200 B <= 1E200 } overflowed
        // (tests/e2e/minimize/constraintscale.do).
        scaleconsrow(&hel(p.a, i, 1) - 1, n, p.b[i]);
        w.b1[size_t(i)] = p.b[i];
    }
    for (int i = 1; i <= n; ++i) {
        w.sv[size_t(i)] = 1;
        for (int j = 1; j <= n; ++j) w.Q(i, j) = i == j ? 1.0 : 0.0;
    }
    for (int i = 1; i <= im; ++i)
        for (int j = 1; j <= n; ++j) w.R(i, j) = hel(p.a, i, j);
    for (int j = 1; j <= n; ++j) w.rs[size_t(j)] = w.SMin[size_t(j)] = hel(p.a, 1, j);
    if (feasiblep()) {
        if (w.ecode == 2) funccomp(w.x(), w.g(), 0);
        return FINISH;
    }
    int t = testx(0);
    if (t > 0 && t != 2) return FINISH;
    if (t == 2) return EVALUATEHERE;
    return EVALUATE;
}

qnphase evaluate(qnwork &w) {
    for (int i = 0; i <= w.n; ++i) w.xb[size_t(i)] = w.x()[i];
    return EVALUATEHERE;
}

qnphase evaluatehere(qnwork &w) {
    double *g = w.g();
    funccomp(w.x(), g, 0);
    if (w.p.gradsw == 1)
        for (int i = 1; i <= w.n; ++i) w.ong[size_t(i)] = w.sng[size_t(i)] = -g[i];
    return HESSIAN;
}

qnphase hessian(qnwork &w) {
    mininput &p = w.p;
    if (p.reptsw & 511) ourprint("\n");
    savestart(w);
    w.n1 = w.n - w.m;
    if (p.gradsw != 0) {
        p.preconditionsw = -2;
        w.sincehess = 0;
        return ITERATE;
    }
    if (p.hessmsw == 0) {
        for (int i = 1; i <= w.n1; ++i)
            for (int j = 1; j <= w.n1; ++j) w.hMAC(i, j) = i == j ? 1.0 : 0.0;
        if (p.reptsw & 8) ourprint("computing Hessian = I.\n");
        return INVERT;
    }
    if (p.stochsw != 0) {
        // the Hessian of a quadratic response surface, then the gradient of
        // a linear one
        quadrafit(w, w.x());
        funccomp(w.x(), w.g(), 2);
        if (p.reptsw & 8) ourprint("computing Hessian by a quadratic response surface.\n");
        return INVERT;
    }
    int r = finitehess();
    if (r == 1) return HESSIAN;
    if (r == 2) return FINISH;
    return INVERT;
}

qnphase invert(qnwork &w) {
    mininput &p = w.p;
    if (p.reptsw & 8) ourprint("computing Hessian, hessmsw = %hd\n", p.hessmsw);
    w.bfgs = 0;
    for (int i = 1; i <= w.n1; ++i) w.hd[size_t(i)] = w.hMAC(i, i);
    if (p.reptsw & 16) ourprint("computing inverse Hessian.\n");
    double dmin = invertMAC();
    for (int tries = 0; p.hessmsw < 0 && dmin < 0; ++tries) {
        if (tries == MAXSHIFTS) error("MINIMIZE: the Hessian cannot be made positive definite");
        double u = w.hd[1], l = w.hd[1];
        for (int i = 1; i <= w.n1; ++i) {
            double s = 0;
            for (int j = 1; j <= w.n1; ++j)
                if (j != i) s += std::fabs(i < j ? w.hMAC(i, j) : w.hMAC(j, i));
            u = std::max(u, w.hd[size_t(i)] + s);
            l = std::min(l, w.hd[size_t(i)] - s);
        }
        double shift = std::max(1e-6, std::min((u - l) * 1e-8 - l, -dmin));
        // cumulative, so that the shifts end once they pass the Gershgorin
        // bound
        for (int i = 1; i <= w.n1; ++i) {
            w.hd[size_t(i)] += shift;
            w.hMAC(i, i) = w.hd[size_t(i)];
        }
        if (p.reptsw & 16) ourprint("\nforce hessian to be positive definite\n");
        dmin = invertMAC();
    }
    w.si = -2;
    return CONDITION;
}

qnphase condition(qnwork &w) {
    w.si = scale(w.si);
    if (w.si > 0 && w.p.preconditionsw == 2) {
        w.sv[size_t(w.si)] *= 0.1;
        w.si = -2;
        return EVALUATEHERE;
    }
    w.sincehess = 0;
    if (w.redirect) {
        w.redirect = false;
        return DIRECTION;
    }
    return ITERATE;
}

qnphase iterate(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    const double *x = w.x();
    const double *g = w.g();
    if (w.iter >= p.maxit) {
        w.ecode = 3;
        return FINISH;
    }
    if (keyq(w)) return FINISH;
    ++w.iter;
    ++w.sincehess;
    w.sdstate = 0;
    w.recovering = false;
    if (w.iter > p.maxit / 2 && w.delta > 1e-12) w.delta /= 10;
    if (p.reptsw & 4) {
        ourprint("\nbegin iteration %d\nx: ", int(w.iter));
        for (int i = 1; i <= n; ++i) ourprint("%7.6e ", argtouser(w, i, x[i]));
        ourprint("\n");
        ourprint("f(x): %7.6e\n", touser(w, p.mcoef * g[0]));
        ourprint("g(x): ");
        for (int i = 1; i <= n; ++i) ourprint("%7.6e ", gradtouser(w, i, p.mcoef * g[i]));
        ourprint("\n");
    }
    return DIRECTION;
}

qnphase direction(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    const double *g = w.g();
    resetls(w);
    reducegrd();
    if (p.gradsw == 0) {
        for (int i = 1; i <= w.n1; ++i) {
            double s = 0;
            for (int j = 1; j <= w.n1; ++j) s += hinv(i, j) * w.rg[size_t(j)];
            w.ox[size_t(i)] = -s;
        }
    } else if (w.m == 0 && p.gradsw != 2) {
        double num = 0, den = 0;
        for (int i = 1; i <= n; ++i) {
            double gp = -w.ong[size_t(i)];
            num += g[i] * (g[i] - gp);
            den += gp * gp;
        }
        double beta = den == 0 ? 0 : num / den;
        for (int i = 1; i <= n; ++i) {
            w.ong[size_t(i)] = -g[i];
            w.sng[size_t(i)] = w.ong[size_t(i)] + beta * w.sng[size_t(i)];
            w.ox[size_t(i)] = w.sng[size_t(i)];
        }
    } else {
        for (int i = 1; i <= w.n1; ++i) w.ox[size_t(i)] = -w.rg[size_t(i)];
    }
    w.c = -1;
    return p.gradsw == 0 ? CHECKDIRECTION : SEARCHVECTOR;
}

qnphase checkdirection(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double gmax = 0, dmax = 0;
    for (int i = 1; i <= w.n1; ++i) {
        gmax = std::max(gmax, std::fabs(w.rg[size_t(i)]));
        dmax = std::max(dmax, std::fabs(w.ox[size_t(i)]));
    }
    if (gmax == 0) {
        w.ecode = 0;
        return FINISH;
    }
    if (dmax == 0) {
        for (int i = 1; i <= w.n1; ++i) {
            w.ox[size_t(i)] = -w.rg[size_t(i)];
            dmax = std::max(dmax, std::fabs(w.ox[size_t(i)]));
        }
    }
    double sgo = 0, sg2 = 0, so2 = 0;
    for (int i = 1; i <= w.n1; ++i) {
        double gi = w.rg[size_t(i)] / gmax, oi = w.ox[size_t(i)] / dmax;
        sgo += gi * oi;
        sg2 += gi * gi;
        so2 += oi * oi;
    }
    double c = sg2 * so2 == 0 ? sgo : sgo / std::sqrt(sg2 * so2);
    double len = scalednorm(&w.ox[1], w.n1, 1);
    w.c = c;
    // Stationary start: a random move once, or the identity.
    if (w.iter == 1 && len < w.n1 * 1e-15) {
        if (scalednorm(&w.rg[1], w.n1, 1) < p.eps * std::sqrt(double(w.n1))) {
            double *x = w.x();
            for (int i = 1; i <= n; ++i) x[i] += rununiform(w);
            return w.im > 0 ? CONSTRAINTS : EVALUATE;
        }
        identityinverse();
        for (int i = 1; i <= w.n1; ++i) w.ox[size_t(i)] = -w.rg[size_t(i)];
        if (p.reptsw & 16) ourprint("inverse Hessian = I in 1st iteration\n");
        w.c = c = -1;
    }
    // Length watch.
    if ((w.bfgs >= 1 && w.bfgs <= 3 && len > 5000 * w.lmean / w.bfgs + 5) ||
        (w.bfgs >= 4 && len > 75.0 * n * w.lmean / 2 + 5))
        return HESSIAN;
    w.lmean = w.bfgs == 0 ? len : w.bfgs < 4 ? (w.lmean + len) / 2 : 0.75 * w.lmean + 0.25 * len;
    // Angle test.
    if ((w.bfgs > 0 || w.si < 1) && c > -0.2) {
        if (c >= 0 && w.si > -2) {
            if (p.reptsw & 32) ourprint("alfa: reset scale index to 2\n");
            w.si = 2;
            // the full inverse kept for the spread of its diagonal does not
            // descend: the iteration goes on with the conditioned diagonal
            // that step 5 would have given
            w.redirect = w.spreadtaylor && w.bfgs == 0;
            return CONDITION;
        }
        if (w.si < 1) {
            if (!(c < 0 && w.islow < 2)) {
                double rgn = scalednorm(&w.rg[1], w.n1, 1);
                double r = len / rgn;
                double t = c >= 0.2 ? c : 0.2 * std::sqrt((1 - c * c) / (1 - 0.2 * 0.2));
                double mu = (t + c) * r;
                if (p.reptsw & 64) ourprint("alfa: modifying diagonal of inverse Hessian.\n");
                for (int i = 1; i <= w.n1; ++i) {
                    w.hMAC(i, i) += mu / (w.sv[size_t(i)] * w.sv[size_t(i)]);
                    w.ox[size_t(i)] -= mu * w.rg[size_t(i)];
                }
            }
        } else if (w.islow > 1) {
            if (w.sincehess < 10) {
                --w.si;
                if (p.reptsw & 32) ourprint("alfa: reset scale index to %d\n", w.si);
            }
            w.islow = 0;
            return CONDITION;
        }
    }
    return SEARCHVECTOR;
}

qnphase searchvector(qnwork &w) {
    const int n = w.n;
    if (w.m == 0) {
        for (int i = 1; i <= n; ++i) w.SMin[size_t(i)] = w.ox[size_t(i)];
    } else {
        for (int i = 1; i <= w.n1; ++i) w.rs[size_t(i)] = w.ox[size_t(i)];
        srchdir();
    }
    if (w.p.reptsw & 2) {
        double sl = snorm(w);
        ourprint("initial search step length: %f\n", sl);
        ourprint("initial search vector: ");
        for (int i = 1; i <= n; ++i) ourprint("%7.6e ", sl == 0 ? 0.0 : w.SMin[size_t(i)] / sl);
        ourprint("\n");
    }
    return SLOPE;
}

qnphase slope(qnwork &w) {
    w.d = dot(w.SMin, w.g(), w.n);
    if (w.p.reptsw & 2) ourprint("directional derivative nd: %f\n", touser(w, w.p.mcoef * w.d));
    return w.d < 0 ? LINESEARCH : NONDESCENT;
}

qnphase nondescent(qnwork &w) {
    mininput &p = w.p;
    if (p.backtracksw == -2) {
        w.ecode = 2;
        return FINISH;
    }
    if (w.m > 0 && lagrange() < 0) return delcons() ? FINISH : HESSIAN;
    int k = int16_t(std::trunc((w.iter - w.btiter) * p.backtracksw));
    bool back = (p.backtracksw == 0 && w.rt != 1) ||
                (p.backtracksw != -1 && w.n1 != 1 && w.rt != 1 && (k <= 6 || k * std::fabs(w.cb) <= 0.25) && k <= 16 &&
                 (k <= 4 || w.m == 0));
    return back ? BACKTRACK : STEEPEST;
}

qnphase backtrack(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double *x = w.x();
    double *g = w.g();
    if (p.reptsw & 1) {
        ourprint("Backtracking to start of iteration %d\n", w.btiter);
        ourprint("The x vector is:\n");
        for (int i = 1; i <= n; ++i) ourprint("%f\n", argtouser(w, i, w.xb[size_t(i)]));
    }
    for (int i = 1; i <= n; ++i) std::swap(x[i], w.xb[size_t(i)]);
    w.fb = g[0];
    w.rt = 1;
    w.islow = 0;
    w.recovering = true;
    funccomp(x, g, 0);
    reducegrd();
    if (p.gradsw == 0) identityinverse();
    for (int i = 1; i <= n; ++i) {
        w.rs[size_t(i)] = -w.rg[size_t(i)];
        w.sv[size_t(i)] = 1;
    }
    if (p.gradsw == 0 && (p.reptsw & 16)) ourprint("inverse Hessian = I in backtrack.\n");
    srchdir();
    std::vector<double> back(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) back[size_t(i - 1)] = x[i] - w.xb[size_t(i)];
    const double s = scalednorm(back.data(), n, 1), q = scalednorm(&w.SMin[1], n, 1);
    int j = std::clamp(w.iter - w.btiter, 1, 10);
    // in the objective's units too, and on the first iteration only where they bind
    if (q <= p.eps && gradwithin(w, p.eps) && (w.iter > 1 || ownunitsbind(w))) {
        w.ecode = 0;
        return FINISH;
    }
    double f = std::max(2 * s / (j * q), std::sqrt(1e-15));
    for (int i = 1; i <= n; ++i) w.SMin[size_t(i)] *= f;
    savestart(w);
    resetls(w);
    return SLOPE;
}

qnphase steepestdescent(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double *x = w.x();
    double *g = w.g();
    w.recovering = true;
    if (w.sdstate == 0) {
        if (w.fb < g[0]) {
            g[0] = w.fb;
            for (int i = 1; i <= n; ++i) x[i] = w.xb[size_t(i)];
        } else {
            w.fb = g[0];
            for (int i = 1; i <= n; ++i) w.xb[size_t(i)] = x[i];
        }
        funccomp(x, g, 2);
        w.sdstate = 1;
    } else if (w.sdstate == 1) {
        for (int i = 1; i <= n; ++i) x[i] = w.bestx[size_t(i)];
        g[0] = w.bestf;
        funccomp(x, g, 2);
        w.sdstate = 3;
    } else {
        w.ecode = 2;
        return FINISH;
    }
    steepest(w);
    if (p.gradsw == 0 && (p.reptsw & 16)) ourprint("Steepest descending: inverse Hessian = I\n");
    srchdir();
    savestart(w);
    resetls(w);
    return SLOPE;
}

// A search that cannot move (its step below 1e-15) goes back to its base,
// the best point on its line, with the gradient there in hand. There the run
// has converged where the gradient test holds; else it takes a new Hessian
// at that point, once after each accepted step, and keeps the full inverse
// from then on (the conditioned diagonal of step 5 stalled R's women
// quadratic fit at 17.7 for 1.77; tests/e2e/minimize/textbook.do); a search
// that fails again, or one from the recovery, takes the handling of a
// direction that does not descend: backtracking, the steepest-descent states
// and exit code 2. (A failed search was taken as converged where the
// gradient was within EPS times the objective's size at the start.)
qnphase searchfailed(qnwork &w, bool shortened) {
    if (w.p.stochsw != 0) {
        // a noisy objective keeps the point as the search left it, or the
        // iteration's start after a shortened step
        if (shortened && w.iter > 1) restorestart(w);
    } else {
        double *x = w.x();
        for (int i = 1; i <= w.n; ++i) x[i] = w.ox[size_t(i)];
        w.g()[0] = w.f1;
    }
    if (stationary(w)) return FINISH;
    if (w.p.backtracksw == -2) {
        w.ecode = 2;
        return FINISH;
    }
    if (!w.recovering && !w.stallhess && w.p.stochsw == 0) {
        w.stallhess = true;
        w.fullinverse = true;
        return HESSIAN;
    }
    return NONDESCENT;
}

qnphase linesearch(qnwork &w) {
    if (w.im > 0) limit(1);
    else w.gama = MAXPOSV;
    if (w.gama <= 1e-9) return addcons() == 1 ? FINISH : HESSIAN;
    w.a = std::min(w.gama, 1.0);
    w.trials = 0;
    return LSBASE;
}

qnphase lsbase(qnwork &w) {
    for (int i = 1; i <= w.n; ++i) w.ox[size_t(i)] = w.x()[i];
    w.f1 = w.g()[0];
    w.d1 = w.d;
    return LSTRIAL;
}

qnphase lstrial(qnwork &w) {
    if (keyq(w)) return FINISH;
    double *x = w.x();
    for (int i = 1; i <= w.n; ++i) x[i] = w.ox[size_t(i)] + w.a * w.SMin[size_t(i)] * w.sv[size_t(i)];
    ++w.trials;
    w.tayloreval = false;
    w.gamahere = false;
    return w.p.gradsw == 0 && w.si == -1 && (w.m > 0 || w.spreadtaylor) ? TAYLOR : LSVALUE;
}

qnphase taylor(qnwork &w) {
    mininput &p = w.p;
    double *g = w.g();
    // the predicted decrease of the quadratic model in the free space
    std::vector<double> r(size_t(w.n1) + 1);
    for (int i = 1; i <= w.n1; ++i) r[size_t(i)] = w.m > 0 ? w.qdot(w.m + i, w.SMin.data()) : w.SMin[size_t(i)];
    double q = 0;
    for (int i = 1; i <= w.n1; ++i)
        for (int j = 1; j <= w.n1; ++j)
            q += r[size_t(i)] * r[size_t(j)] * (i == j ? w.hd[size_t(i)] : i < j ? w.hMAC(i, j) : w.hMAC(j, i));
    double pred = -0.5 * q * w.a * w.a - w.d;
    funccomp(w.x(), g, 1);
    if (g[0] == MAXPOSV) {
        w.a *= 0.2;
        return LSTRIAL;
    }
    if (g[0] == -MAXPOSV) {
        w.ecode = 5;
        return FINISH;
    }
    double dd = w.f1 - g[0];
    if (pred != 0 && dd / pred >= 0.25 && dd / pred <= 4) {
        w.si = -2;
        if (p.reptsw & 32) ourprint("TST: reset scale index to -2\n");
        w.tayloreval = true;
        return LSVALUE;
    }
    if (dd <= 0) restorestart(w);
    else funccomp(w.x(), g, 2);
    w.si = 2;
    if (p.reptsw & 32) ourprint("Taylor Series Test: reset scale index to 2\n");
    return dd > 0 ? HESSIAN : CONDITION;
}

// Relative size of a change of the value that its rounding may hide.
constexpr double ROUNDINGLEVEL = 1e-12;

// Sufficient decrease read from the slopes where the values cannot show it:
// a trial whose value lies within the rounding of the base value is accepted
// when the slope there, d', satisfies 0.9 d1 <= d' <= (2 1e-4 - 1) d1 (the
// approximate Wolfe conditions of W. W. Hager and H. Zhang, SIAM J. Optim.
// 16, 2005, 170: on a quadratic the second is the decrease 1e-4 d1 a). The
// gradient at the trial is then in hand and the trial is the best point (its
// value equals the best to rounding); otherwise the base's gradient is put
// back. (Near the least sum of a badly conditioned fit, the step that brings
// the gradient within EPS changes the value below its rounding: pressure on
// temperature, R's Nile on its years; tests/e2e/minimize/textbook.do.)
bool slopesdecrease(qnwork &w) {
    const int n = w.n;
    double *x = w.x();
    double *g = w.g();
    if (w.p.stochsw != 0 || !(w.value - w.f1 <= ROUNDINGLEVEL * std::fabs(w.f1))) return false;
    std::vector<double> base(g, g + n + 1);
    funccomp(x, g, 2);
    const double dn = dot(w.SMin, g, n);
    if (dn >= 0.9 * w.d1 && dn <= (2 * 1e-4 - 1) * w.d1) {
        if (w.value <= w.bestf + ROUNDINGLEVEL * std::fabs(w.bestf)) {
            for (int i = 0; i <= n; ++i) w.bestx[size_t(i)] = x[i];
            w.bestf = w.value;
        }
        return true;
    }
    for (int i = 1; i <= n; ++i) g[i] = base[size_t(i)];
    return false;
}

qnphase lsvalue(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double *x = w.x();
    double *g = w.g();
    bool evaluated = w.tayloreval;
    if (w.im > 0) {
        std::vector<double> before(x, x + n + 1);
        int t = testx(1);
        if (t > 0) return t == 2 ? EVALUATE : FINISH;
        for (int i = 1; i <= n && evaluated; ++i) evaluated = x[i] == before[size_t(i)];
    }
    if (!evaluated) funccomp(x, g, 1);
    if (g[0] == MAXPOSV) {
        w.a *= 0.5;
        return LSTRIAL;
    }
    if (g[0] == -MAXPOSV) {
        w.ecode = 5;
        return FINISH;
    }
    w.value = g[0];
    double t2 = 0;
    for (int i = 1; i <= n; ++i) t2 += (x[i] - w.ox[size_t(i)]) * (x[i] - w.ox[size_t(i)]);
    if (p.reptsw & 256) ourprint("search %d, step length %e\n", w.trials, std::sqrt(t2));
    if (t2 < 1e-15 && p.backtracksw != -2) {
        if (stationary(w)) return FINISH;
        return t2 > 0 && slopesdecrease(w) ? LSACCEPT : searchfailed(w, false);
    }
    return LSDECREASE;
}

qnphase lsdecrease(qnwork &w) {
    double cc = w.d1 > -1 ? 1e-4 * w.d1 : -1e-4;
    double A = (w.value - w.f1) - cc * std::min(w.a, 1.0);
    if (A >= 0 && !slopesdecrease(w)) {
        w.fa = w.value;
        w.aa = w.a;
        interpolate(w, w.a, w.value);
        return SHORTEN;
    }
    if (A < 0) funccomp(w.x(), w.g(), 2);
    return LSACCEPT;
}

// The trial accepted, the gradient there in hand: a multiplier to drop, the
// convergence test, then the curvature.
qnphase lsaccept(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double *x = w.x();
    if (w.m > 0) {
        int told = w.tc;
        if (lagrange() < 0) return delcons() ? FINISH : HESSIAN;
        w.tc = told;
    }
    reducegrd();
    if (p.stochsw != 0 && w.ffr < w.ffh) {
        // the gradient is lost in the noise
        w.ecode = 6;
        return FINISH;
    }
    if (gradwithin(w, gradtolerance(w))) {
        if (w.iter == 1 && ownunitsbind(w)) {
            w.ecode = 0;
            return FINISH;
        }
        bool still = true;
        const double rho = p.stochsw != 0 ? 10 * p.rho : p.rho;
        for (int i = 1; i <= n && still; ++i) still = std::fabs(w.x0[size_t(i)] - x[i]) < (std::fabs(x[i]) + 1) * rho;
        if (still) {
            w.ecode = 0;
            return FINISH;
        }
    }
    return LSCURVATURE;
}

qnphase lscurvature(qnwork &w) {
    double *x = w.x();
    double dn = dot(w.SMin, w.g(), w.n);
    if (dn >= w.d1) return ENDITER;
    if (!w.twopt) {
        // the distance left to the blocking constraint (testx may have
        // measured it from this point already)
        if (!w.gamahere) w.gama -= w.a;
        if (w.trials < 21 && w.gama > 0 && std::fabs(2 * w.a) <= 1e10) {
            w.a = std::min(2 * w.a, w.gama);
            w.d = dn;
            return LSBASE;
        }
        return ENDITER;
    }
    w.f1 = w.value;
    w.d1 = dn;
    for (int i = 1; i <= w.n; ++i) w.ox[size_t(i)] = x[i];
    double farat, farf;
    if (w.a < w.a2 && w.value < w.f2) {
        farat = w.a2;
        farf = w.f2;
    } else {
        farat = w.aa;
        farf = w.fa;
    }
    w.twopt = false;
    interpolate(w, farat - w.a, farf);
    return SHORTEN;
}

qnphase shorten(qnwork &w) {
    double sl = snorm(w);
    if (w.a * sl < 1e-15) {
        if (sl <= 1.001) {
            return searchfailed(w, true);
        }
        w.a *= sl;
        for (int i = 1; i <= w.n; ++i) w.SMin[size_t(i)] /= sl;
    }
    return LSTRIAL;
}

qnphase enditer(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    const double *x = w.x();
    double value = w.g()[0];
    // The blocking constraint enters only where the point reaches it (to
    // 1e-8 of the row's size): with the step taken from the distance twice,
    // -X1 X2^3 under X1 - X2 >= 0 and X1 + X2 <= 6 added the first at slack
    // 0.94 and ended "Converged." at -56.2 for -81, HS24 at -0.43 for -1
    // (tests/e2e/minimize/hslinear.do).
    if (w.im > 0 && w.tc > 0 && (w.gama <= 0 || w.gama == w.a) && reaches(w.tc))
        return addcons() == 1 ? FINISH : HESSIAN;
    w.stallhess = false;
    double dd = w.g0[0] - value;
    if (dd >= std::fabs(value) * p.tolerance) {
        w.islow = 0;
        if (p.backtracksw >= 0 && dd > 0.002 * std::fabs(value) && value < w.fb) {
            w.fb = w.g0[0];
            for (int i = 0; i <= n; ++i) w.xb[size_t(i)] = w.x0[size_t(i)];
            w.btiter = w.iter;
            w.cb = w.c;
            w.rt = 0;
        }
    } else if (++w.islow > p.maxslow) {
        w.ecode = 1;
        return FINISH;
    }
    if (w.sincehess <= p.newhess || p.newhess < 0) {
        if (p.gradsw == 0) {
            ++w.bfgs;
            bfgsupdate();
        }
        savestart(w);
        return ITERATE;
    }
    double s2 = 0;
    for (int i = 1; i <= w.n1; ++i) s2 += (x[i] - w.x0[size_t(i)]) * (x[i] - w.x0[size_t(i)]);
    w.delta = s2 == 0 ? 1e-6 : std::min(1e-6 / s2, 1e-6);
    return HESSIAN;
}

// One transition: carries out the phase at and names the next.
qnphase step(qnwork &w, qnphase at) {
    switch (at) {
        case CONSTRAINTS: return constraints(w);
        case EVALUATE: return evaluate(w);
        case EVALUATEHERE: return evaluatehere(w);
        case HESSIAN: return hessian(w);
        case INVERT: return invert(w);
        case CONDITION: return condition(w);
        case ITERATE: return iterate(w);
        case DIRECTION: return direction(w);
        case CHECKDIRECTION: return checkdirection(w);
        case SEARCHVECTOR: return searchvector(w);
        case SLOPE: return slope(w);
        case NONDESCENT: return nondescent(w);
        case BACKTRACK: return backtrack(w);
        case STEEPEST: return steepestdescent(w);
        case LINESEARCH: return linesearch(w);
        case LSBASE: return lsbase(w);
        case LSTRIAL: return lstrial(w);
        case TAYLOR: return taylor(w);
        case LSVALUE: return lsvalue(w);
        case LSDECREASE: return lsdecrease(w);
        case LSACCEPT: return lsaccept(w);
        case LSCURVATURE: return lscurvature(w);
        case SHORTEN: return shorten(w);
        case ENDITER: return enditer(w);
        case FINISH: break;
    }
    return FINISH;
}

// True when the best point seen lies off a constraint listed active: the
// run ended as a constraint entered from another point (the last search's
// trial, or a point moved onto a vertex). The exit then returns the point on
// the active constraints, so that every constraint the report lists active
// holds there: HS44 from 0 ended "Converged." on the vertex of rows 8, 10,
// 4 and 2 at (2.47, 0, 4, 0), where row 2 had slack 2.1
// (tests/e2e/minimize/hslinear.do).
bool offactive(qnwork &w) {
    if (w.im == 0 || w.m == 0 || w.bestf == MAXPOSV) return false;
    std::vector<double> here(w.x(), w.x() + w.n + 1);
    for (int i = 1; i <= w.n; ++i) w.x()[i] = w.bestx[size_t(i)];
    bool off = false;
    for (int c = w.pl[0]; c > 0 && !off; c = w.pl[size_t(c)]) off = !reaches(c);
    for (int i = 1; i <= w.n; ++i) w.x()[i] = here[size_t(i)];
    return off;
}

// 10. The exit: the best point with its gradient, the sign, the report, the
// matrix kept for the caller.
double finish(qnwork &w) {
    mininput &p = w.p;
    const int n = w.n;
    double *x = w.x();
    double *g = w.g();
    if (offactive(w)) {
        // the point on the active constraints, with its own value
        for (int c = w.pl[0]; c > 0; c = w.pl[size_t(c)]) w.tx[size_t(c)] = w.b1[size_t(c)] - w.adot(c, x);
        adjustx();
        funccomp(x, g, 0);
    } else {
        for (int i = 1; i <= n; ++i) x[i] = w.bestx[size_t(i)];
        g[0] = w.bestf;
        funccomp(x, g, 2);
    }
    // the value and gradient in the objective's own sign and units
    for (int i = 0; i <= n; ++i) g[i] = touser(w, g[i] * p.mcoef);
    if (w.bestf == MAXPOSV) g[0] = MAXPOSV;
    harray *kept = nullptr;
    if (!w.xexp.empty()) {
        // the matrix from the engine's arguments, then the point and the
        // gradient in the objective's
        if (p.keephess != 0) kept = keptmatrix();
        for (int i = 1; i <= n; ++i) {
            x[i] = argtouser(w, i, x[i]);
            g[i] = timespow2(g[i], -w.xexp[size_t(i)]);
        }
    }
    if (p.reptsw & 512) finalreport();
    p.ecode = w.ecode;
    p.iter = w.iter;
    p.feval = w.feval;
    p.geval = w.geval;
    p.m = int16_t(w.m);
    p.hMAC = !w.xexp.empty() ? kept : p.keephess != 0 ? keptmatrix() : nullptr;
    return g[0];
}

}  // namespace

double minimize(minobjective fct) {
    mininput &p = minp;
    qnwork w(p, fct);
    runscope scope(&w);
    const int n = p.n;
    const int im = p.im;
    w.n = n;
    w.im = im;
    size_t big = size_t(std::max(n, im)) + 1;
    w.SMin.assign(big, 0.0);
    w.ox.assign(big, 0.0);
    w.tx.assign(big, 0.0);
    w.lg.assign(big, 0.0);
    w.rs.assign(big, 0.0);
    w.rg.assign(size_t(n) + 1, 0.0);
    w.sv.assign(size_t(n) + 1, 1.0);
    if (p.scaleobj != 0 && im == 0 && p.stochsw == 0) chooseargscale(w);
    // The best point starts at the start point: a run that ends before any
    // value (an empty feasible region) gives the caller's point back.
    w.bestx.assign(p.x, p.x + n + 1);
    w.bestf = MAXPOSV;
    w.fb = MAXPOSV;
    w.x0.assign(size_t(n) + 1, 0.0);
    w.g0.assign(size_t(n) + 1, 0.0);
    w.xb.assign(size_t(n) + 1, 0.0);
    w.hd.assign(size_t(n) + 1, 0.0);
    if (p.gradsw == 0) w.hMAC.resize(n, n);
    if (p.gradsw == 0 || im > 0) {
        w.lft.resize(n, n);
        w.lh.resize(n, n);
    }
    if (im > 0) {
        w.Q.resize(n, n);
        w.R.resize(im, n);
        w.pl.assign(size_t(im) + 1, -1);
        w.e1.assign(size_t(im) + 1, -1);
        w.a1.assign(size_t(std::min(im, n)) + 1, 0.0);
        w.b1.assign(size_t(im) + 1, 0.0);
    }
    if (p.gradsw == 1) {
        w.sng.assign(size_t(n) + 1, 0.0);
        w.ong.assign(size_t(n) + 1, 0.0);
    }
    w.uniformstate = UNIFORMSEED;
    if (p.stochsw != 0) noisystart(w);
    for (qnphase at = CONSTRAINTS; at != FINISH;) at = step(w, at);
    return finish(w);
}

}  // namespace tavo
