// Test matrices of the dense linear-algebra tests and the NumPy/SciPy
// reference tables made for them by data/mkdense.py.
#pragma once
#include <complex>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory.h"
#include "linalg/densekern.h"
#include "refblocks.h"

namespace densetest {

using tavo::harray;
using tavo::harrayptr;

constexpr double EPS = 2.220446049250313e-16;

// The named test matrix, made by the same double operations as mkdense.py.
harrayptr makecase(const std::string &name);
// Uniform doubles in [-1, 1) from the 32-bit LCG of mkdense.py.
std::vector<double> lcgseries(unsigned seed, size_t count);
// A matrix from its rows.
harrayptr fromrows(int64_t r, int64_t c, std::initializer_list<double> v);
harrayptr fromvector(int64_t r, int64_t c, const std::vector<double> &v);
// b = A t with t_j = j/n, each row summed left to right (as mkdense.py).
std::vector<double> rhs(const harray *a);

// One case of dense_ref.txt.
struct refcase {
    std::string name;
    int64_t m = 0, n = 0;
    std::vector<double> sv, x, rdiag, kappa;
    std::vector<std::complex<double>> eig;
    double cond = 0;
    bool hasdet = false;
    double detsign = 0, logdet = 0;
};
const std::vector<refcase> &refcases();
const refcase &refcase_named(const std::string &name);

// Frobenius norm and the largest absolute element.
double frob(const harray *a);
double maxabs(const harray *a);
// C = A B (plain triple loop).
harrayptr matmul(const harray *a, const harray *b);
// Runs f, which must abandon the statement; returns what it printed.
const auto errorof = &tavotest::abandons;
// Bit-for-bit equality of two records of the same shape.
bool samebits(const harray *a, const harray *b);

}  // namespace densetest
