// The weighted Mantel-Haenszel (log-rank type) statistic of stacked survival
// tables, the table builders of two samples and of grouped rows, and the
// tests MHT, STEST and SURVT with their explanations.
//
// Method: for every table (failure time) with total N >= 2, with weight
// w = N^g, the weighted observed failures of groups 1..k-1 minus their
// hypergeometric expectations, U, and the hypergeometric covariance matrix
// V of those counts are summed; C = U' V^-1 U is referred to chi-square with
// k - 1 degrees of freedom. g = 0 is the log-rank (Mantel-Haenszel) test,
// 0.5 Tarone-Ware's and 1 Gehan's (Breslow's) weighting. Sources: N. Mantel,
// Cancer Chemother. Rep. 50 (1966) 163-170; R. E. Tarone and J. Ware,
// Biometrika 64 (1977) 156-160. V is solved by an LDL' factorisation with a
// relative pivot bound, so that a V singular in exact arithmetic (a group
// nobody is at risk in) is refused instead of giving an enormous C from a
// rounding residue. Checked against R's survdiff (g = 0) and a direct
// computation of the weighted forms in R on the aml, lung and veteran data:
// relative error below 1e-12 (tests/stats/survival).
#include "stats/survival/survtest.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/sort.h"
#include "linalg/workpoll.h"
#include "stats/hyptest/frame.h"

namespace tavo {

namespace {

// A pivot of the LDL' factorisation at or below this share of the largest
// diagonal element of V counts as zero: V is then singular.
constexpr double PIVOTBOUND = 1e-10;

// Solves V x = u for the symmetric positive semi-definite V (n-by-n, row by
// row, 0-based) in place of u; false when a pivot is (relatively) zero.
bool ldlsolve(std::vector<double> &v, std::vector<double> &u, int n, workpoll &poll) {
    double big = 0;
    for (int i = 0; i < n; ++i) big = std::fmax(big, v[size_t(i) * n + i]);
    if (!(big > 0)) return false;
    auto at = [&](int i, int j) -> double & { return v[size_t(i) * n + j]; };
    for (int j = 0; j < n; ++j) {
        poll.add(int64_t(j + 1) * n);
        double d = at(j, j);
        for (int p = 0; p < j; ++p) d -= at(j, p) * at(j, p) * at(p, p);
        if (!(d > PIVOTBOUND * big)) return false;
        at(j, j) = d;
        for (int i = j + 1; i < n; ++i) {
            double s = at(i, j);
            for (int p = 0; p < j; ++p) s -= at(i, p) * at(j, p) * at(p, p);
            at(i, j) = s / d;
        }
    }
    for (int i = 0; i < n; ++i)
        for (int p = 0; p < i; ++p) u[i] -= at(i, p) * u[p];
    for (int i = 0; i < n; ++i) u[i] /= at(i, i);
    for (int i = n - 1; i >= 0; --i)
        for (int p = i + 1; p < n; ++p) u[i] -= at(p, i) * u[p];
    return true;
}

double rowsum(const harray *t, int64_t i) {
    double s = 0;
    for (int32_t h = 1; h <= t->cols; ++h) s += hel(t, i, h);
    return s;
}

// The name of the test that weight exponent g gives.
const char *weightname(double g, const char *other) {
    if (g == 0) return "Mantel-Haenszel-Armitage";
    if (g == 0.5) return "Tarone-Ware";
    if (g == 1) return "Gehan";
    return other;
}

}  // namespace

bool weightedmh(const harray *t, double g, bool c, double &C, const char *label) {
    const int k = t->cols, m = k - 1;
    if (c && k != 2) warning("continuity correction can only be used for 2 groups.");
    std::vector<double> u(static_cast<size_t>(m > 0 ? m : 0)), v(m > 0 ? size_t(m) * size_t(m) : size_t(0));
    const int64_t tables = t->rows / 2;
    workpoll poll{label};
    // The weights N^g are taken relative to 2^(e g), 2^e near the largest
    // N, where their squares could leave the doubles (C does not depend on
    // a common factor of the weights); elsewhere e is 0.
    double Nmax = 0;
    for (int64_t l = 1; l <= tables; ++l) Nmax = std::fmax(Nmax, rowsum(t, 2 * l - 1) + rowsum(t, 2 * l));
    const int e = g != 0 && Nmax > 0 && std::isfinite(Nmax) && std::fabs(g * std::ilogb(Nmax)) > 256 ? std::ilogb(Nmax) : 0;
    for (int64_t l = 1; l <= tables; ++l) {
        poll.add(int64_t(k) * k);
        const double d = rowsum(t, 2 * l - 1), s = rowsum(t, 2 * l), N = d + s;
        if (!(N >= 2)) continue;
        const double w = g == 0 ? 1.0 : powTAVO(std::ldexp(N, -e), g), w2 = w * w;
        // The hypergeometric moments as products of shares, d/N, s/(N - 1)
        // and nj/N, with one count: the product of four counts overflowed
        // for counts times 1E200, and MHT refused its "singular variance
        // matrix" (shiftscale_test.cpp, CountsScaledTowardsTheEnds).
        const double dN = d / N, sN1 = s / (N - 1);
        for (int h = 1; h <= m; ++h) {
            const double nh = hel(t, 2 * l - 1, h) + hel(t, 2 * l, h);
            u[h - 1] += w * (hel(t, 2 * l - 1, h) - dN * nh);
            for (int j = 1; j <= h; ++j) {
                const double nj = hel(t, 2 * l - 1, j) + hel(t, 2 * l, j);
                v[size_t(h - 1) * m + (j - 1)] -= w2 * (nh * dN * sN1 * (nj / N));
            }
            v[size_t(h - 1) * m + (h - 1)] += w2 * (nh * dN * sN1);
        }
    }
    for (int h = 0; h < m; ++h)
        for (int j = 0; j < h; ++j) v[size_t(j) * m + h] = v[size_t(h) * m + j];
    if (k == 2 && c) u[0] = std::fabs(u[0]) - 0.5;
    std::vector<double> x = u;
    if (m < 1 || !ldlsolve(v, x, m, poll)) return false;
    C = 0;
    for (int h = 0; h < m; ++h) C += u[h] * x[h];
    return true;
}

double OMTGstatval(const harray *t, double g, bool c, const char *label) {
    double C = 0;
    if (!weightedmh(t, g, c, C, label)) error("%s: singular variance matrix (no failures, or a group with nobody at risk)", label);
    return C;
}

// r = [C, df, upper chi-square probability of C], the tail taken itself (1
// - chisqf is 0 below 1e-16).
static void resultcolumn(harray *r, double C, double df) {
    hel(r, 1, 1) = C;
    hel(r, 2, 1) = df;
    hel(r, 3, 1) = chisqupper(C, df);
}

void localmhtest(const harray *t, double g, bool c, harray *r, const char *label) {
    resultcolumn(r, OMTGstatval(t, g, c, label), t->cols - 1);
}

harray *schange(const harray *a, const harray *b) {
    const int64_t na = a->rows, nb = b->rows;
    harrayptr res = newharray(2 * (na + nb), 2);
    harrayptr sa(sortedcopy(a, 1, 1)), sb(sortedcopy(b, 1, 1));
    const harray *s[2] = {sa.get(), sb.get()};
    const int64_t n[2] = {na, nb};
    int64_t next[2] = {1, 1}, risk[2] = {na, nb}, tables = 0;
    while (next[0] + next[1] <= na + nb) {
        const bool left[2] = {next[0] <= n[0], next[1] <= n[1]};
        double tau;
        if (!left[0]) tau = hel(s[1], next[1], 1);
        else if (!left[1]) tau = hel(s[0], next[0], 1);
        else tau = std::fmin(hel(s[0], next[0], 1), hel(s[1], next[1], 1));
        const int64_t row = 2 * tables + 1;
        double fail = 0;
        for (int g = 0; g < 2; ++g) {
            hel(res.get(), row, g + 1) = 0;
            hel(res.get(), row + 1, g + 1) = double(risk[g]);
        }
        for (int g = 0; g < 2; ++g) {
            if (!left[g] || hel(s[g], next[g], 1) != tau) continue;
            while (next[g] <= n[g] && hel(s[g], next[g], 1) == tau) {
                if (hel(s[g], next[g], 2) != 0) {
                    hel(res.get(), row, g + 1) += 1;
                    hel(res.get(), row + 1, g + 1) -= 1;
                    fail += 1;
                }
                --risk[g];
                ++next[g];
            }
        }
        if (fail > 0) ++tables;
    }
    res->rows = int32_t(2 * tables);
    return res.release();
}

harray *rschange(const harray *m) {
    const int64_t n = m->rows;
    int32_t k = 0;
    for (int64_t i = 1; i <= n; ++i) k = std::max(k, int32_t(std::trunc(hel(m, i, 3))));
    std::vector<int64_t> count(size_t(k) + 1);
    for (int64_t i = 1; i <= n; ++i) ++count[size_t(std::trunc(hel(m, i, 3)))];
    harrayptr res = newharray(2 * n, k);
    harrayptr s(sortedcopy(m, 1, 1));
    int64_t tables = 0;
    for (int64_t i = 1; i <= n;) {
        const double tau = hel(s.get(), i, 1);
        const int64_t row = 2 * tables + 1;
        for (int32_t h = 1; h <= k; ++h) {
            hel(res.get(), row, h) = 0;
            hel(res.get(), row + 1, h) = double(count[size_t(h)]);
        }
        double fail = 0;
        do {
            const size_t h = size_t(std::trunc(hel(s.get(), i, 3)));
            if (hel(s.get(), i, 2) != 0) {
                hel(res.get(), row, int64_t(h)) += 1;
                hel(res.get(), row + 1, int64_t(h)) -= 1;
                fail += 1;
            }
            --count[h];
            ++i;
        } while (i <= n && hel(s.get(), i, 1) == tau);
        if (fail > 0) ++tables;
    }
    res->rows = int32_t(2 * tables);
    return res.release();
}

bool hbtest(const harray *m, double g, harray *r) {
    harrayptr t(rschange(m));
    double C = 0;
    if (!weightedmh(t.get(), g, false, C, "HBPOWER")) return false;
    resultcolumn(r, C, t->cols - 1);
    return true;
}

harray *_mht(const harray *t, double g, bool c, bool print) {
    harrayptr r = newharray(3, 1);
    localmhtest(t, g, c, r.get(), "MHT");
    if (print) {
        const double C = hel(r.get(), 1, 1), df = hel(r.get(), 2, 1), p = hel(r.get(), 3, 1);
        ourprint("[%s", weightname(g, "Weighted Mantel-Haenszel"));
        ourprint(" test for %d 2x%d", int(t->rows / 2), int(df + 1));
        ourprint(" contingency tables]");
        if (c && t->cols == 2) ourprint(" with continuity correction");
        ourprint("\nis: %lf\n", C);
        ourprint("\nThe null hypothesis H0 is that the probability of ");
        ourprint("survival in each group is\nthe same.");
        ourprint(" When H0 holds, the test statistic C is nearly chi-square ");
        ourprint("\ndistributed with %d\n degrees of freedom.\n", int(df));
        ourprint("\nUnder H0, with the given survival data, the probability");
        ourprint(" that the test\nstatistic C");
        ourprint(">= %lf is: %lf\n", C, p);
        ourprint("\nThis means that a value of C greater than %lf arises", C);
        ourprint(" about %lf times\nin 100 trials, given H0.\n", 100 * p);
    }
    return r.release();
}

harray *_stest(const harray *a, const harray *b, double g, bool c, bool print) {
    harrayptr t(schange(a, b));
    harrayptr r = newharray(3, 1);
    localmhtest(t.get(), g, c, r.get(), "STEST");
    if (print) {
        const double C = hel(r.get(), 1, 1), p = hel(r.get(), 3, 1);
        ourprint("%s test", weightname(g, "Weighted Mantel-Haenszel"));
        if (c) ourprint(" with continuity correction");
        ourprint("\nfor %d 2x2 tables based on", int(t->rows / 2));
        ourprint(" survival data from 2 groups is: %lf\n", C);
        ourprint("\nThe null hypothesis H0 is that the probability of survival ");
        ourprint("in each group is\nthe same.");
        ourprint(" When H0 holds, the test statistics C is chi-squared");
        ourprint(" distributed\nwith 1 degrees of freedom.\n");
        ourprint("\nGiven H0, P(C >= %lf) = %lf\n", C, p);
        ourprint("\nThis means that a value of C greater than %lf arises\n", C);
        ourprint("about %d times in 100 trial, given H0\n", int(100 * p + 0.5));
    }
    return r.release();
}

harray *_sgtest(const harray *m, double g, bool print) {
    harrayptr t(rschange(m));
    harrayptr r = newharray(3, 1);
    localmhtest(t.get(), g, false, r.get(), "SURVT");
    if (print) {
        const double C = hel(r.get(), 1, 1), df = hel(r.get(), 2, 1), p = hel(r.get(), 3, 1);
        const int k = t->cols;
        ourprint("[%s", weightname(g, "Weighted M-H"));
        ourprint("] test statistics for %d 2x%d tables ", int(t->rows / 2), k);
        ourprint("based on survival \ndata from %d groups is: %lf\n", k, C);
        ourprint("\nThe null hypothesis H0 is that the probability of survival ");
        ourprint("in each group is\nthe same. ");
        ourprint("When H0 holds, the test statistics C is chi-squared distributed\n");
        ourprint("with %2.0lf degrees of freedom.\n", df);
        ourprint("\nGiven H0, P(C >= %5.3lf) = %5.3lf\n", C, p);
        ourprint("\nThis means that a value of C greater than %5.3lf arises ", C);
        ourprint("%d times\nin 100 trials, given H0\n", int(100 * p + 0.5));
    }
    return r.release();
}

}  // namespace tavo
