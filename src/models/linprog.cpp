// The two-phase tableau simplex method of LINPROG.
//
// Tableau T, (m + 2) by (N + 1), 1-based: row 1 the objective (0, then the
// costs), rows 2..m+1 the constraints (right side, then minus the
// coefficients) with the "at most" rows first, then the "at least" rows, then
// the equalities, row m + 2 the phase-one objective; column 1 the values.
// Phase one drives the artificial variables of the "at least" and equality
// rows out of the basis; phase two pivots on the largest cost until none is
// positive. Ties of the ratio test are broken by comparing the ratios of the
// variable columns in turn, which keeps degenerate problems from cycling in
// practice. Exact on small integer problems (tests against hand-solved
// optima); pivots below EPS in magnitude are never taken.
//
// EPS is absolute, so a problem whose coefficients or right sides lie
// outside [2^-10, 2^10) in magnitude is scaled first by powers of 2: rows
// and columns by geometric scaling (each brought about 1 by the middle of
// its exponents, a few passes), the right sides by one common factor that
// takes the largest into [1, 2) (x = 2^es y), and the solution scaled
// back. Unscaled, a column whose coefficients all lay below EPS never
// entered: max x under 1E-8 x <= 1 was "solution unbounded" for 1E8, and
// 1E-8 x >= 1 "no feasible solution"; right sides below EPS made every
// point feasible (linprog_test.cpp, ScaledProblemsKeepTheirOptimum).
// Scaling by powers of 2 changes no digit, and a problem within the window
// is solved as it stands, its pivots the unscaled method's. (Scaling each
// row and then each column to a largest coefficient of 1 in one pass did
// not do: on a problem whose columns lay far apart it left right sides
// 2^-50 apart and a negative x; the geometric passes recover such a
// problem's own proportions.)
//
// Phase two enters no column whose cost is 0 less rounding: within
// ROUNDCOST of the size of the terms it is made of, or the twin of a basic
// variable (with free variables LINPROG splits x_j into x_j+ - x_j-, whose
// columns are each other's negatives, so the cost of one is minus the
// other's, 0 while that one is basic). Such a column moves along a ray of
// constant cost, and the first pass, which took any cost above 0, took
// 1.9E-16 on the twin of a basic column for an improving ray: "solution
// unbounded" for bounded problems, 146 of the 310 with an optimum in
// linprog_test.cpp, RandomProblemsAgainstHighs (free ones, and three whose
// optimal face holds a ray along which the cost does not change, one of
// them not free). That test: each outcome as HiGHS's, the values within
// 1e-13 relative.
#include "models/linprog.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/exitsig.h"

namespace tavo {

namespace {

constexpr double EPS = 1e-6;  // pivot tolerance of the ratio test and the phase-one tests
// A cost of phase two within this fraction of the sum of its terms' sizes,
// |c_v| + sum |c_B(i) T(i, k)|, is 0 less rounding, and its column does not
// enter (tableausimplex).
constexpr double ROUNDCOST = 1e-12;

struct tableau {
    int rows, cols;
    std::vector<double> v;
    tableau(int r, int c) : rows(r), cols(c), v(size_t(r) * size_t(c) + 1, 0.0) {}
    double &operator()(int i, int j) { return v[size_t(i - 1) * size_t(cols) + size_t(j)]; }
};

// The eligible column with the largest entry in tableau row mm (with abs,
// the largest magnitude); bmax gets the entry itself. No eligible column
// gives kp 0 and bmax 0.
void simp1(tableau &t, int mm, const std::vector<int> &ll, int nll, bool absval, int &kp, double &bmax) {
    kp = 0;
    bmax = 0;
    if (nll < 1) return;
    kp = ll[1];
    bmax = t(mm, kp + 1);
    for (int k = 2; k <= nll; ++k) {
        double e = t(mm, ll[size_t(k)] + 1);
        double test = absval ? std::fabs(e) - std::fabs(bmax) : e - bmax;
        if (test > 0) {
            bmax = e;
            kp = ll[size_t(k)];
        }
    }
}

// The leaving constraint row for column kp, 0 when none qualifies.
int simp2(tableau &t, int m, int nvar, int kp) {
    int ip = 0;
    double q1 = 0;
    for (int i = 1; i <= m; ++i) {
        double e = t(i + 1, kp + 1);
        if (!(e < -EPS)) continue;
        double q = -t(i + 1, 1) / e;
        if (ip == 0 || q < q1) {
            ip = i;
            q1 = q;
        } else if (q == q1) {
            double qp = 0, q0 = 0;
            for (int k = 1; k <= nvar; ++k) {
                qp = -t(ip + 1, k + 1) / t(ip + 1, kp + 1);
                q0 = -t(i + 1, k + 1) / e;
                if (q0 != qp) break;
            }
            if (q0 < qp) ip = i;
        }
    }
    return ip;
}

// Pivot on constraint row ip and variable column kp over tableau rows 1..i1+1.
void simp3(tableau &t, int i1, int k1, int ip, int kp) {
    double piv = 1.0 / t(ip + 1, kp + 1);
    for (int ii = 1; ii <= i1 + 1; ++ii) {
        if (ii - 1 == ip) continue;
        t(ii, kp + 1) *= piv;
        for (int kk = 1; kk <= k1 + 1; ++kk)
            if (kk - 1 != kp) t(ii, kk) -= t(ip + 1, kk) * t(ii, kp + 1);
    }
    for (int kk = 1; kk <= k1 + 1; ++kk)
        if (kk - 1 != kp) t(ip + 1, kk) *= -piv;
    t(ip + 1, kp + 1) = piv;
}

// The twin of each variable of p: j + n/2 for j and j for j + n/2 where
// the columns of the second half are minus those of the first, costs
// included (LINPROG's free variables, x_j = x_j+ - x_j-); 0 for none.
std::vector<int> twins(const lpproblem &p) {
    const int n = p.n, h = n / 2;
    std::vector<int> twin(size_t(n) + 1, 0);
    if (n % 2 != 0) return twin;
    for (int j = 1; j <= h; ++j) {
        bool opposite = p.c[size_t(h + j)] == -p.c[size_t(j)];
        for (int i = 1; i <= p.m && opposite; ++i)
            opposite = p.a[size_t(i - 1) * size_t(n) + size_t(h + j)] == -p.a[size_t(i - 1) * size_t(n) + size_t(j)];
        if (opposite) {
            twin[size_t(j)] = h + j;
            twin[size_t(h + j)] = j;
        }
    }
    return twin;
}

// The tableau method on p as given (no scaling).
int tableausimplex(const lpproblem &p, lpsolution &sol) {
    const int n = p.n, m = p.m;
    // Rows by class, each with b >= 0 (a negative side negates its row).
    std::vector<int> order;
    std::vector<int> sign(size_t(m) + 1, 1);
    std::vector<int16_t> rel(size_t(m) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        rel[size_t(i)] = p.rel[size_t(i)];
        if (p.b[size_t(i)] < 0) {
            sign[size_t(i)] = -1;
            rel[size_t(i)] = int16_t(-rel[size_t(i)]);
        }
    }
    int m1 = 0, m2 = 0, m3 = 0;
    for (int16_t want : {int16_t(-1), int16_t(1), int16_t(0)})
        for (int i = 1; i <= m; ++i)
            if (rel[size_t(i)] == want) {
                order.push_back(i);
                (want == -1 ? m1 : want == 1 ? m2 : m3)++;
            }
    const int mm = int(order.size());
    tableau t(mm + 2, n + 1);
    for (int k = 1; k <= n; ++k) t(1, k + 1) = p.c[size_t(k)];
    for (int r = 1; r <= mm; ++r) {
        int i = order[size_t(r - 1)];
        double s = sign[size_t(i)];
        t(r + 1, 1) = s * p.b[size_t(i)];
        for (int k = 1; k <= n; ++k) t(r + 1, k + 1) = -s * p.a[size_t(i - 1) * size_t(n) + size_t(k)];
    }
    std::vector<int> l1(size_t(n) + 1), l3(size_t(m2) + 1, 1), izrov(size_t(n) + 1), iposv(size_t(mm) + 1);
    int nl1 = n;
    for (int k = 1; k <= n; ++k) l1[size_t(k)] = izrov[size_t(k)] = k;
    for (int i = 1; i <= mm; ++i) iposv[size_t(i)] = n + i;
    int kp = 0, ip = 0;
    double bmax = 0;
    if (m2 + m3 > 0) {
        for (int k = 1; k <= n + 1; ++k) {
            double q = 0;
            for (int i = m1 + 1; i <= mm; ++i) q += t(i + 1, k);
            t(mm + 2, k) = -q;
        }
        for (;;) {
            // each pivot costs O(mn), and their number grows with m and n:
            // Ctrl-C and terminate are heeded
            tavopollflags();
            simp1(t, mm + 2, l1, nl1, false, kp, bmax);
            if (bmax <= EPS && t(mm + 2, 1) < -EPS) return -1;
            bool pivoted = false;
            if (bmax <= EPS) {
                // feasible: drive remaining artificial variables out
                for (ip = m1 + m2 + 1; ip <= mm; ++ip) {
                    if (iposv[size_t(ip)] != ip + n) continue;
                    simp1(t, ip + 1, l1, nl1, true, kp, bmax);
                    if (bmax > EPS) {
                        pivoted = true;
                        break;
                    }
                }
                if (!pivoted) {
                    for (int i = m1 + 1; i <= m1 + m2; ++i)
                        if (l3[size_t(i - m1)] == 1)
                            for (int k = 1; k <= n + 1; ++k) t(i + 1, k) = -t(i + 1, k);
                    break;
                }
            } else {
                ip = simp2(t, mm, n, kp);
                if (ip == 0) return -1;
            }
            simp3(t, mm + 1, n, ip, kp);
            int leaving = iposv[size_t(ip)];
            if (leaving >= n + m1 + m2 + 1) {
                int k = 1;
                while (k <= nl1 && l1[size_t(k)] != kp) ++k;
                --nl1;
                for (int q = k; q <= nl1; ++q) l1[size_t(q)] = l1[size_t(q) + 1];
            } else {
                int kh = leaving - m1 - n;
                if (kh >= 1 && l3[size_t(kh)]) {
                    l3[size_t(kh)] = 0;
                    t(mm + 2, kp + 1) += 1;
                    for (int i = 1; i <= mm + 2; ++i) t(i, kp + 1) = -t(i, kp + 1);
                }
            }
            std::swap(izrov[size_t(kp)], iposv[size_t(ip)]);
        }
    }
    // Phase two. The cost of each variable (0 for slack and artificial
    // ones), whether it is basic, and its twin (0 for none).
    std::vector<double> cost(size_t(n + mm) + 1, 0.0);
    for (int k = 1; k <= n; ++k) cost[size_t(k)] = p.c[size_t(k)];
    const std::vector<int> twin = twins(p);
    std::vector<char> basic(size_t(n + mm) + 1);
    for (;;) {
        tavopollflags();
        std::fill(basic.begin(), basic.end(), 0);
        for (int i = 1; i <= mm; ++i) basic[size_t(iposv[size_t(i)])] = 1;
        // the eligible column with the largest cost above its rounding (the
        // first on ties), the twin of a basic variable never
        kp = 0;
        bmax = 0;
        for (int q = 1; q <= nl1; ++q) {
            const int k = l1[size_t(q)], v = izrov[size_t(k)];
            const double d = t(1, k + 1);
            if (!(d > bmax) || (v <= n && twin[size_t(v)] && basic[size_t(twin[size_t(v)])])) continue;
            // the rounding bound, ROUNDCOST taken first so that no product
            // of a large cost leaves the doubles
            double bound = ROUNDCOST * std::fabs(cost[size_t(v)]);
            for (int i = 1; i <= mm; ++i)
                bound += ROUNDCOST * std::fabs(cost[size_t(iposv[size_t(i)])]) * std::fabs(t(i + 1, k + 1));
            if (d <= bound) continue;
            kp = k;
            bmax = d;
        }
        if (kp == 0) break;
        ip = simp2(t, mm, n, kp);
        if (ip == 0) return 1;
        simp3(t, mm, n, ip, kp);
        std::swap(izrov[size_t(kp)], iposv[size_t(ip)]);
    }
    sol.x.assign(size_t(n) + 1, 0.0);
    for (int i = 1; i <= mm; ++i)
        if (iposv[size_t(i)] <= n) sol.x[size_t(iposv[size_t(i)])] += t(i + 1, 1);
    sol.value = t(1, 1);
    return 0;
}

// A problem whose coefficients and right sides all lie within
// [2^-SCALEWINDOW, 2^SCALEWINDOW) in magnitude is solved as it stands.
constexpr int SCALEWINDOW = 10;
// Passes of the geometric scaling, each over the columns and then the rows.
constexpr int SCALEPASSES = 6;

// The binary exponent of v, INT_MIN for 0 (and for a value not finite,
// which the scaling leaves alone).
int expof(double v) { return v != 0 && std::isfinite(v) ? std::ilogb(v) : INT_MIN; }

bool inwindow(int e) { return e == INT_MIN || (e >= -SCALEWINDOW && e < SCALEWINDOW); }

// The scale exponent of a line (a row or a column) whose entries have the
// exponents e[k] + shift[k], k = 1..len, those of zeros (INT_MIN) left out:
// minus the middle of their range, so that they lie about 2^0 (0 for a
// line of zeros).
template <class Exp>
int middleof(int len, Exp e, const std::vector<int> &shift) {
    int lo = INT_MAX, hi = INT_MIN;
    for (int k = 1; k <= len; ++k)
        if (const int x = e(k); x != INT_MIN) {
            lo = std::min(lo, x + shift[size_t(k)]);
            hi = std::max(hi, x + shift[size_t(k)]);
        }
    return lo == INT_MAX ? 0 : -static_cast<int>(std::floor((double(lo) + double(hi)) / 2));
}

}  // namespace

int simplex(const lpproblem &p, lpsolution &sol) {
    const int n = p.n, m = p.m;
    auto at = [n](int i, int j) { return size_t(i - 1) * size_t(n) + size_t(j); };
    // The exponents of the coefficients, and whether any of them or of the
    // right sides lies outside the window.
    std::vector<int> ea(p.a.size(), INT_MIN);
    bool unit = true;
    for (int i = 1; i <= m; ++i) {
        unit = inwindow(expof(p.b[size_t(i)])) && unit;
        for (int j = 1; j <= n; ++j) {
            ea[at(i, j)] = expof(p.a[at(i, j)]);
            unit = inwindow(ea[at(i, j)]) && unit;
        }
    }
    if (unit) return tableausimplex(p, sol);
    // Row i is multiplied by 2^er[i], column j by 2^ec[j].
    std::vector<int> er(size_t(m) + 1, 0), ec(size_t(n) + 1, 0);
    for (int pass = 0; pass < SCALEPASSES; ++pass) {
        for (int j = 1; j <= n; ++j) ec[size_t(j)] = middleof(m, [&](int i) { return ea[at(i, j)]; }, er);
        for (int i = 1; i <= m; ++i) er[size_t(i)] = middleof(n, [&](int j) { return ea[at(i, j)]; }, ec);
    }
    // The right sides by 2^-es, x = 2^es y, which takes the largest into
    // [1, 2): the phase-one test of feasibility against EPS is then
    // relative to them.
    int eb = INT_MIN;
    for (int i = 1; i <= m; ++i)
        if (const int e = expof(p.b[size_t(i)]); e != INT_MIN) eb = std::max(eb, e + er[size_t(i)]);
    const int es = eb == INT_MIN ? 0 : eb;
    lpproblem s = p;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) s.a[at(i, j)] = std::ldexp(p.a[at(i, j)], er[size_t(i)] + ec[size_t(j)]);
        s.b[size_t(i)] = std::ldexp(p.b[size_t(i)], er[size_t(i)] - es);
    }
    for (int j = 1; j <= n; ++j) s.c[size_t(j)] = std::ldexp(p.c[size_t(j)], ec[size_t(j)]);
    const int code = tableausimplex(s, sol);
    if (code != 0) return code;
    for (int j = 1; j <= n; ++j) sol.x[size_t(j)] = std::ldexp(sol.x[size_t(j)], es + ec[size_t(j)]);
    sol.value = std::ldexp(sol.value, es);
    return 0;
}

}  // namespace tavo
