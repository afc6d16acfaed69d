// The Moré-Garbow-Hillstrom problems 1 to 18 (ACM TOMS 7, 1981, 17-41) for
// the engines' tests: each problem's residuals, its standard start, and the
// reference table of tests/models/data/mgh/mghref.txt (the published minima
// and SciPy's Nelder-Mead from the same simplexes, by mkmgh.py there).
#pragma once
#include <string>
#include <vector>

namespace mghtest {

struct problem {
    const char *name;
    int n;
    // The residuals at x[0..n-1].
    std::vector<double> (*residuals)(const double *x);
    std::vector<double> start;
};

// The sum of squares of the residuals at x[0..n-1]: a sum that overflows or
// is no number is the largest double, as the language repairs it.
double sumsq(const problem &p, const double *x);

// The 18 problems, in the paper's order.
const std::vector<problem> &problems();
const problem &byname(const std::string &name);

// One line of the reference table: a problem from factor times its start.
struct refrow {
    std::string id;         // name.factor
    std::string name;
    int n = 0, factor = 1;
    double fstart = 0;      // the sum at the start, as the script computes it
    double published = 0;   // the least value the paper lists
    double local = -1;      // a higher local minimum it lists, -1: none
    double scipy = 0;       // SciPy's Nelder-Mead: its value,
    long scipyevals = 0;    //   its evaluations,
    std::string scipystatus;  //   ok or maxfev
};

// Reads the reference table. Fails the test when it cannot.
std::vector<refrow> loadref();

}  // namespace mghtest
