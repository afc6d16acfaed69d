// The exact conditional test of a common odds ratio 1 in k 2-by-2 tables
// (D. G. Thomas, Exact and asymptotic methods for the combination of 2x2
// tables, Computers and Biomedical Research 8 (1975) 423-446).
//
// Method: given its margins, the upper-left cell of each table is
// hypergeometric and the tables are independent; every vector of cells in
// the box of supports is visited (odometer order, the first table fastest)
// and the probabilities of those whose sum lies in the observed tail are
// summed from a table of log-factorials. The other tail is the complement
// with the point probability of the observed sum added back. Checked
// against exact rational enumeration in Python (tests/stats/survival/data):
// relative error below 1e-13.
#include "stats/survival/thomas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/workpoll.h"

namespace tavo {

namespace {

struct table2 {
    int32_t r1, r2, c1, lo, hi;
    double K;  // log of r1! r2! c1! c2! / N!
};

}  // namespace

double *loadlogfac(int32_t n) {
    double *lf = static_cast<double *>(xalloc(int64_t(n) + 1, sizeof(double)));
    lf[0] = 0;
    for (int32_t j = 1; j <= n; ++j) lf[j] = lf[j - 1] + logTAVO(double(j));
    return lf;
}

harray *_thomastest(const harray *m, bool print) {
    const int64_t k = m->rows;
    std::vector<table2> t(size_t(k) + 1);
    double S = 0, E = 0, box = 1;
    int32_t maxN = 0;
    for (int64_t i = 1; i <= k; ++i) {
        int32_t c[4];
        for (int j = 0; j < 4; ++j) {
            const double x = std::trunc(hel(m, i, j + 1));
            if (!(x >= 0 && x <= 32767)) valerr("THOMAST");
            c[j] = int32_t(x);
        }
        table2 &u = t[size_t(i)];
        u.r1 = c[0] + c[1];
        u.r2 = c[2] + c[3];
        u.c1 = c[0] + c[2];
        const int32_t c2 = c[1] + c[3], N = u.r1 + u.r2;
        if (N > 32767) valerr("THOMAST");
        maxN = std::max(maxN, N);
        u.lo = std::max(0, u.r1 - c2);
        u.hi = std::min(u.r1, u.c1);
        S += c[0];
        if (N > 0) E += double(u.r1) * u.c1 / N;
        box *= u.hi - u.lo + 1;
    }
    if (box > THOMASMAX) error("THOMAST: more than %.0f vectors of cells to enumerate", THOMASMAX);
    const int dir = S < E ? -1 : 1;
    std::unique_ptr<double, void (*)(void *)> lfp(loadlogfac(maxN), xxfarfree);
    const double *lf = lfp.get();
    for (int64_t i = 1; i <= k; ++i) {
        table2 &u = t[size_t(i)];
        u.K = lf[u.r1] + lf[u.r2] + lf[u.c1] + lf[u.r1 + u.r2 - u.c1] - lf[u.r1 + u.r2];
    }
    // log f of each table's cell value, and the odometer
    std::vector<std::vector<double>> logf(size_t(k) + 1);
    std::vector<int32_t> x(size_t(k) + 1);
    int64_t total = 0;
    for (int64_t i = 1; i <= k; ++i) {
        const table2 &u = t[size_t(i)];
        for (int32_t a = u.lo; a <= u.hi; ++a)
            logf[size_t(i)].push_back(u.K - lf[a] - lf[u.r1 - a] - lf[u.c1 - a] - lf[u.r2 - u.c1 + a]);
        x[size_t(i)] = u.lo;
        total += u.lo;
    }
    const int64_t s = int64_t(S);
    double peq = 0, ptail = 0;
    workpoll poll{"THOMAST"};
    for (;;) {
        if (dir < 0 ? total <= s : total >= s) {
            double lp = 0;
            for (int64_t i = 1; i <= k; ++i) lp += logf[size_t(i)][size_t(x[size_t(i)] - t[size_t(i)].lo)];
            (total == s ? peq : ptail) += expTAVO(lp);
        }
        poll.add(k);
        int64_t i = 1;
        for (; i <= k; ++i) {
            if (x[size_t(i)] < t[size_t(i)].hi) {
                ++x[size_t(i)];
                ++total;
                break;
            }
            total -= x[size_t(i)] - t[size_t(i)].lo;
            x[size_t(i)] = t[size_t(i)].lo;
        }
        if (i > k) break;
    }
    double left, right;
    if (dir < 0) {
        left = ptail + peq;
        right = (1 - left) + peq;
    } else {
        right = ptail + peq;
        left = (1 - right) + peq;
    }
    harrayptr r = newharray(2, 1);
    hel(r.get(), 1, 1) = left;
    hel(r.get(), 2, 1) = right;
    if (print) {
        ourprint("\n\nThomas test for %d contingency tables.\n", int(k));
        ourprint("The NULL hypothesis is H0: PSI[i] = PSI[j] = 1, for 1 <= i, j <= k\n");
        ourprint("PSI[i] is defined to be (A[i]*D[i])/(B[i]*C[i])\n");
        ourprint("Given H0, the distribution of each A[i], conditional on the 4 ");
        ourprint("marginals\nfor table i, is hypergeometric.\n");
        ourprint("\nUnder the NULL hypothesis H0,\n");
        ourprint("        LeftP = Pr((A[1], ..., A[k]) <= observed(A[1],...A[k]))\n");
        ourprint("              = Sum f(a[1],..., a[k]) = %lf\n", left);
        ourprint("Where the sum is taken over all possible vectors (a[1],...a[k])\n");
        ourprint("such that   a[1] +...+ a[k] <= A[1] + ... + A[k]. And\n");
        ourprint("        RightP = Pr((A[1], ..., A[k]) => observed(A[1],...A[k]))\n");
        ourprint("              = Sum f(a[1],..., a[k]) = %lf\n", right);
        ourprint("Where the sum is taken over all possible vectors (a[1],...a[k])\n");
        ourprint("such that a[1] +...+ a[k] => A[1] + ... + A[k].\n");
    }
    return r.release();
}

}  // namespace tavo
