// Simulated power of the weighted log-rank test of two groups: replicate
// trials with uniform accrual, alternate assignment, failure times drawn by
// inversion of each group's survival table, and censoring at the end of the
// study, each tested as SURVT tests its rows. A replicate whose test has a
// singular variance matrix counts as not significant with a warning that
// counts them; when no replicate could be tested the statement ends with
// the singular-variance error (tests/e2e/survival/hbpower).
#include "stats/survival/hbpower.h"

#include <cmath>

#include "core/maxpos.h"
#include "core/memory.h"
#include "core/output.h"
#include "linalg/workpoll.h"
#include "specfun/uniran.h"
#include "stats/survival/survtest.h"

namespace tavo {

// The step lookup gives the upper end of the interval (t_(l-1), t_l] in which
// the interpolation places the failure. (Taking t_(l-1), the last time whose
// probability exceeds u, would let subjects fail at a time that they survive
// beyond with certainty, such as time 0 of the row (0, 1), and fail at the
// last time those whose u lies below every probability, who never fail.)
// tests/stats/survival/survival_test.cpp, FailureTimesByStepLookupKeepTheTable,
// draws the table's probabilities back exactly.
double failCalc(double u, const harray *m, int mode) {
    for (int64_t l = 1; l <= m->rows; ++l) {
        const double S = hel(m, l, 2);
        if (S <= u) {
            if (l == 1 || mode == 0) return hel(m, l, 1);
            const double t = hel(m, l, 1), t0 = hel(m, l - 1, 1), S0 = hel(m, l - 1, 2);
            return t + (u - S) * (t0 - t) / (S0 - S);
        }
    }
    return MAXPOSV;
}

// Work units (about a multiply-add each) that one subject of a replicate
// costs: its draw and table lookup, its share of the sort by time, of the
// tables and of the statistic.
constexpr int64_t SUBJECTWORK = 32;

double HBpower(const harray *m1, const harray *m2, double alpha, double n, double A, double F, double R, double g) {
    // n A subjects a replicate, each a row of three in the replicate
    // matrix: more than a matrix holds is out of range as well (n = 1E300
    // ended in "Too many elements requested in 'xalloc()'")
    if (!(alpha > 0 && alpha < 1 && n > 0 && A > 0 && F >= 0 && R > 0 && n * A < double(HDIMMAX / 3))) {
        warning("input out of range in hbpower");
        return -1;
    }
    (void)uni(0);
    if (n * A < 1) return 0;
    const int64_t rows = hdimension(std::floor(n * A));
    const double E = A + F;
    const harray *table[3] = {nullptr, m1, m2};
    harrayptr x = newharray(rows, 3), col = newharray(3, 1);
    double significant = 0;
    // Replicates with failures whose test has a singular variance matrix (a
    // group with nobody at risk): counted as not significant, and said so.
    int64_t tested = 0, untestable = 0;
    workpoll poll{"HBPOWER"};
    const int64_t reps = int64_t(R);
    for (int64_t i = 1; i <= reps; ++i) {
        int64_t events = 0;
        for (int64_t k = 1; k <= rows; ++k) {
            const double a = double(k) / n;
            const int grp = (k + i) % 2 == 0 ? 1 : 2;
            const double t = failCalc(uni(0), table[grp], 1);
            if (a + t > E) {
                hel(x.get(), k, 1) = E - a;
                hel(x.get(), k, 2) = 0;
            } else {
                hel(x.get(), k, 1) = t;
                hel(x.get(), k, 2) = 1;
                ++events;
            }
            hel(x.get(), k, 3) = grp;
        }
        if (events > 0) {
            if (!hbtest(x.get(), g, col.get())) {
                ++untestable;
            } else {
                ++tested;
                if (hel(col.get(), 3, 1) < alpha) significant += 1;
            }
        }
        poll.add(rows * SUBJECTWORK);
    }
    if (untestable > 0 && tested == 0)
        error("HBPOWER: singular variance matrix in every replicate (a group with nobody at risk): the design "
              "cannot be tested");
    if (untestable > 0)
        warning("HBPOWER: %lld of %lld replicates could not be tested (singular variance matrix) and count as not "
                "significant",
                static_cast<long long>(untestable), static_cast<long long>(reps));
    return significant / double(reps);
}

}  // namespace tavo
