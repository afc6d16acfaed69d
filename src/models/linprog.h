// Linear programming: the two-phase tableau simplex method that LINPROG
// uses to maximise c'x over x >= 0 under linear equalities and inequalities.
#pragma once
#include <cstdint>
#include <vector>

namespace tavo {

// A linear program: maximise c'x subject to row i of A (relation rel[i]: -1
// at most, 0 equal, +1 at least) against b[i], x >= 0. Vectors 1-based, A
// m-by-n row-major 1-based (element (i, j) at (i - 1) n + j).
struct lpproblem {
    int n = 0, m = 0;
    std::vector<double> c;      // [1..n]
    std::vector<double> a;      // m-by-n
    std::vector<int16_t> rel;   // [1..m]
    std::vector<double> b;      // [1..m]
};

// The result: x[1..n] and the optimal value of c'x.
struct lpsolution {
    std::vector<double> x;
    double value = 0;
};

// Solves p by the two-phase simplex method on a tableau (Dantzig; the
// tableau layout and the ratio rule with lexicographic ties of
// Press et al., Numerical Recipes, 2nd ed. 1992, section 10.8). Returns 0 at
// an optimum (sol filled), 1 when c'x is unbounded above, -1 when no x
// satisfies the constraints. Relations other than -1, 0, +1 are the caller's
// to refuse. Pivot tolerance 1e-6, after rows, columns and right sides far
// from unit size are scaled by powers of 2; in phase two a column whose cost
// is 0 less rounding, or whose variable's twin (the half n/2 + j of a
// problem whose second half of columns is minus the first) is basic, does
// not enter (linprog.cpp).
int simplex(const lpproblem &p, lpsolution &sol);

}  // namespace tavo
