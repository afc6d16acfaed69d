// The NIST StRD nonlinear regression problems for the fitting engine's tests
// and benchmark: the data files' starts, certified values and data, and each
// model written in C++ with exact partial derivatives (forward mode).
#pragma once
#include <string>
#include <vector>

namespace nisttest {

struct problem {
    std::string name;
    int nparm = 0;
    std::vector<double> start1, start2, certified, certsd;  // [0..n-1]
    double certsosq = 0;
    std::vector<double> y;                  // observations
    std::vector<std::vector<double>> x;     // predictors, one row per point
};

// Reads tests/models/data/nist/NAME.dat (Nelson's observations become log y,
// as its model is stated for log y). Fails the test when it cannot.
problem load(const std::string &name);

// The model of a problem at b[0..8] (the parameters, padded with zeros) for
// one point's predictors; when d is not null it receives the 9 partials.
double model(const std::string &name, const double *b, const std::vector<double> &x, double *d);

// The fitting engine's hooks for a problem: ctx is the problem; values into
// out[1..N], exact partials into the N-by-n dfidpj (1-based, row-major).
void values(void *ctx, const double *param, double *out);
void partials(void *ctx, const double *param, double *dfidpj);

// The names of all 27 problems.
const std::vector<std::string> &names();

}  // namespace nisttest
