// Linear constraints of FIT by Lagrange multipliers: the violation test and
// the constrained step that moves a trial onto its active constraints.
//
// Method: the active set and its multipliers come from an active-set
// iteration on the constraints' cross products in the step metric (the damped
// inverse normal matrix after a trial step, the plain Euclidean one at the
// start and in the second pass), inverted by the engine's sweep with indices
// added and removed one at a time; one refinement step undoes the 1e-8 (or
// 1e-9) damping of the cross products' diagonal. Bounds on single parameters
// are then enforced exactly. The result solves the damped normal equations
// subject to the active constraints, or projects onto them.
// Errors: none; a constraint with no nonzero coefficient takes no part.
#include <algorithm>
#include <cmath>

#include "models/conset.h"
#include "models/marqlev.h"

namespace tavo {

// Pivot floor of the sweep inversion of the cross products.
constexpr double CONSTOL = 1e-10;
// Passes of the active-set iteration per constraint before it gives up.
constexpr int MAXPASSES = 50;

static inline double coef(const fitstate &st, int i, int p) { return st.ca[size_t((i - 1) * st.nparm + p)]; }

bool checkconstraints(fitstate &st) {
    bool violated = false;
    for (int i = 1; i <= st.ncs; ++i) {
        bool broken;
        st.cp[size_t(i)] = consresidual(st.ca.data() + size_t(i - 1) * size_t(st.nparm), st.nparm,
                                        st.crelop[size_t(i)], st.cvec[size_t(i)], st.param.data(), &broken);
        violated = violated || broken;
    }
    return violated;
}

void constrainparams(fitstate &st, int mode, double *lag) {
    const int n = st.nparm, m = st.ncs;
    const double delta = mode == 0 ? 1e-8 : 1e-9;
    std::fill(lag, lag + m + 1, 0.0);
    if (!checkconstraints(st)) return;
    auto C = [&](int i, int j) -> double & { return st.cct[size_t((i - 1) * m + j)]; };
    auto atleast = [&](int i) { return st.crelop[size_t(i)] > 0; };
    std::fill(st.icb.begin(), st.icb.end(), int16_t(0));
    std::fill(st.cct.begin(), st.cct.end(), 0.0);
    std::vector<double> a(size_t(n) + 1), u(size_t(n) + 1);
    for (int i = 1; i <= m; ++i) {
        for (int p = 1; p <= n; ++p) a[size_t(p)] = coef(st, i, p);
        if (mode == 0) lineq(int16_t(n), st.cov.data(), a.data(), st.ib.data(), u.data());
        else u = a;
        for (int j = i; j <= m; ++j) {
            double s = 0;
            for (int p = 1; p <= n; ++p) s += coef(st, j, p) * u[size_t(p)];
            C(i, j) = atleast(i) != atleast(j) ? -s : s;
        }
    }
    for (int i = 1; i <= m; ++i) {
        if (C(i, i) > 0) {
            st.cctdiag[size_t(i)] = C(i, i) * (1 + delta);
            C(i, i) = 0;
            if (st.crelop[size_t(i)] == 0) st.icb[size_t(i)] = 1;
        } else {
            st.cp[size_t(i)] = 0;
            st.cctdiag[size_t(i)] = 0;
            for (int j = 1; j <= m; ++j) C(i, j) = C(j, i) = 0;
        }
    }
    std::fill(st.xold.begin(), st.xold.end(), 0.0);
    std::fill(st.xnew.begin(), st.xnew.end(), 0.0);
    int k = 0, lastadded = 0;
    bool refine = true;  // false: the multipliers are xold as they stand
    // Each pass adds or removes one constraint; a cycling active set ends
    // with the multipliers it has rather than without end.
    for (int pass = 0;; ++pass) {
        if (pass > MAXPASSES * (m + 1)) break;
        matinv(int16_t(m), st.cct.data(), st.cctdiag.data(), CONSTOL, int16_t(k), st.icb.data());
        lineq(int16_t(m), st.cct.data(), st.cp.data(), st.icb.data(), st.xnew.data());
        // Ratio test: an inequality whose multiplier turned negative leaves.
        double t = 2;
        for (int i = 1; i <= m; ++i) {
            if (st.crelop[size_t(i)] == 0 || !(st.xnew[size_t(i)] < 0)) continue;
            double r = st.xold[size_t(i)] / (st.xold[size_t(i)] - st.xnew[size_t(i)]);
            if (r < t) {
                t = r;
                k = -i;
            }
        }
        if (t <= 1) {
            if (-k == lastadded) {
                refine = false;
                break;
            }
            for (int i = 1; i <= m; ++i)
                st.xold[size_t(i)] =
                    st.icb[size_t(i)] ? std::max(0.0, (1 - t) * st.xold[size_t(i)] + t * st.xnew[size_t(i)]) : 0.0;
            continue;
        }
        // Entering test: the inactive constraint most violated after the step.
        double best = -1;
        k = 0;
        for (int i = 1; i <= m; ++i) {
            if (st.icb[size_t(i)]) continue;
            double v = st.cp[size_t(i)];
            for (int j = 1; j <= m; ++j)
                if (st.icb[size_t(j)] && j != i) v -= st.xnew[size_t(j)] * (i < j ? C(i, j) : C(j, i));
            if (v > best) {
                best = v;
                k = i;
            }
        }
        if (best <= 0) break;
        for (int i = 1; i <= m; ++i) st.xold[size_t(i)] = st.xnew[size_t(i)];
        lastadded = k;
    }
    if (refine) {
        for (int i = 1; i <= m; ++i)
            st.xold[size_t(i)] = st.icb[size_t(i)] ? st.cp[size_t(i)] + st.cctdiag[size_t(i)] * delta * st.xnew[size_t(i)] : 0.0;
        lineq(int16_t(m), st.cct.data(), st.xold.data(), st.icb.data(), lag);
    } else {
        for (int i = 1; i <= m; ++i) lag[i] = st.xold[size_t(i)];
    }
    // The multipliers were found for "at least" rows turned round.
    for (int i = 1; i <= m; ++i)
        if (atleast(i)) lag[i] = -lag[i];

    // Apply them.
    std::vector<double> s(size_t(n) + 1, 0.0);
    for (int p = 1; p <= n; ++p) {
        double v = 0;
        for (int i = 1; i <= m; ++i) v += lag[i] * coef(st, i, p);
        s[size_t(p)] = v;
        st.param[size_t(p)] -= v;
    }
    if (mode == 0) {
        for (int p = 1; p <= n; ++p) a[size_t(p)] = st.dgrad[size_t(p)] - s[size_t(p)];
        lineq(int16_t(n), st.cov.data(), a.data(), st.ib.data(), u.data());
        for (int p = 1; p <= n; ++p) st.param[size_t(p)] = st.paramsave[size_t(p)] + u[size_t(p)];
    }
    // Bounds on one parameter hold exactly, active or not.
    for (int i = 1; i <= m; ++i) {
        int only = 0;
        for (int p = 1; p <= n; ++p)
            if (coef(st, i, p) != 0) only = only == 0 ? p : -1;
        if (only <= 0) continue;
        double c = coef(st, i, only), v = c * st.param[size_t(only)], r = st.cvec[size_t(i)];
        int rel = st.crelop[size_t(i)];
        if ((rel < 0 && r < v) || (rel == 0 && r != v) || (rel > 0 && v < r)) st.param[size_t(only)] = r / c;
    }
    if (mode == 0 && checkconstraints(st)) {
        std::vector<double> scratch(size_t(m) + 1);
        constrainparams(st, 2, scratch.data());
    }
}

}  // namespace tavo
