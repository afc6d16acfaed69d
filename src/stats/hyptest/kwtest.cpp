// The Kruskal-Wallis and Friedman tests: sums of mean ranks by column,
// corrected for ties, judged by the upper tail of the chi-square
// distribution with c - 1 degrees of freedom (as R's kruskal.test and
// friedman.test).
#include "stats/hyptest/kwtest.h"

#include "core/output.h"
#include "stats/hyptest/frame.h"

namespace tavo {

harray *_kwtest(const harray *d, double marker, int16_t print) {
    // a column of absent cells is no group (it counted among the degrees of
    // freedom; tests/stats/regress/anova_test.cpp, ColumnsOfAbsentCellsAreNoGroups)
    harrayptr groups;
    d = presentgroups(d, marker, "KWTEST", &groups);
    const int64_t rows = d->rows, cols = d->cols;
    if (cols < 2) shapeerr("KWTEST");
    // Only the present cells are ranked (with their columns).
    std::vector<double> x;
    std::vector<int64_t> group;
    // (room for every cell at once: the copies of a vector that grows
    // went unpolled)
    x.reserve(size_t(rows * cols));
    group.reserve(size_t(rows * cols));
    workpoll poll{"KWTEST"};
    for (int64_t i = 1; i <= rows; ++i) {
        poll.add(cols);
        for (int64_t j = 1; j <= cols; ++j)
            if (!isabsent(hel(d, i, j), marker)) x.push_back(hel(d, i, j)), group.push_back(j);
    }
    double maxrank = 0, T = 0;
    const std::vector<double> rank = prankorder(x, &maxrank, &T, &poll);
    std::vector<double> R(size_t(cols) + 1, 0.0), nj(size_t(cols) + 1, 0.0);
    for (size_t k = 0; k < x.size(); ++k) {
        poll.add(1);
        R[size_t(group[k])] += rank[k], nj[size_t(group[k])] += 1;
    }
    const double N = double(x.size());
    // 12/(N(N+1)) sum n_j (Rbar_j - (N+1)/2)^2, the deviations of the mean
    // ranks taken before they are squared: the same statistic as
    // 12/(N(N+1)) sum R_j^2/n_j - 3(N+1), whose two terms cancel (at 40000
    // rows in two columns H kept 7 digits; tests/e2e/matrix/sizes40000tests.do)
    double h = 0;
    for (int64_t j = 1; j <= cols; ++j) {
        poll.add(1);
        const double dev = R[size_t(j)] - nj[size_t(j)] * (N + 1) / 2;
        h += testdiv(dev * dev, nj[size_t(j)]);
    }
    h = testdiv(12 * h, N * (N + 1));
    h = testdiv(h, 1 - testdiv(T, N * N * N - N));
    const double df = double(cols - 1), u = chisqupper(h, df);
    harrayptr r(testcolumn({h, u}));
    if (print) {
        testtext({"[Kruskal-Wallis test: are the observed data in each column \n",
                  "of d[1:r,1:c] plausibly statistically identical?]\n",
                  "null hypothesis H0: The columns of d are statistically identical\n", "except for their column-sums.\n",
                  "Let K be the Kruskal-Wallis (rank-based) statistic\n"});
        ourprint("Then K is nearly chi-square distributed with %d degrees of freedom\n", int(cols - 1));
        ourprint("The sample K-value = %lf\n", h);
        probblock(testline("\nThe probability P(K > %lf) = %lf\n", h, u),
                  testline("This means that a value of K larger than %lf arises\n", h), u);
    }
    return r.release();
}

harray *_friedt(const harray *d, int16_t print) {
    const int64_t rows = d->rows, cols = d->cols;
    if (cols < 2) shapeerr("FRIEDT");
    std::vector<double> R(static_cast<size_t>(cols), 0.0), row(static_cast<size_t>(cols));
    double T = 0;
    workpoll poll{"FRIEDT"};
    for (int64_t i = 1; i <= rows; ++i) {
        for (int64_t j = 1; j <= cols; ++j) row[size_t(j - 1)] = hel(d, i, j);
        double ti = 0;
        const std::vector<double> rank = prankorder(row, nullptr, &ti, &poll);
        for (size_t j = 0; j < rank.size(); ++j) R[j] += rank[j];
        T += ti;
    }
    const double r = double(rows), c = double(cols);
    double q = 0;
    for (double v : R) q += v * v;
    q = testdiv(12 * q, r * c * (c + 1)) - 3 * r * (c + 1);
    q = testdiv(q, 1 - testdiv(T, r * c * (c * c - 1)));
    const double u = chisqupper(q, c - 1);
    harrayptr res(testcolumn({q, u}));
    if (print) {
        testtext({"[Friedman test: are the ranks of the data in each column \n",
                  "of d[1:r,1:c] plausibly statistically identical?]\n",
                  "null hypothesis H0: The columns are statistically identical\n", "except for their column-sums.\n",
                  "Let Tfr be the Friedman (rank-based) statistic\n"});
        ourprint("Then Tfr is nearly chi-square distributed with %d degrees of freedom\n", int(cols - 1));
        ourprint("The sample Tfr-value = %lf\n", q);
        ourprint("\nThe probability P(Tfr > %lf) = %lf\n", q, u);
    }
    return res.release();
}

}  // namespace tavo
