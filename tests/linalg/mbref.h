// Test support for the matrix built-ins: matrix records from literals and
// from the reference tables under data/, comparisons, and running a worker
// that is expected to abandon the statement.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "linalg/mbcommon.h"
#include "refblocks.h"

namespace mbtest {

using tavo::harray;
using tavo::harrayptr;

// The matrix record of a workspace entry.
inline const harray *rec(int16_t s) { return static_cast<const harray *>(tavo::symtab[s].val.ptr); }

// An r-by-c matrix from its elements row by row.
inline harrayptr mat(int64_t r, int64_t c, std::initializer_list<double> v) {
    harrayptr m = tavo::newharray(r, c);
    int64_t k = 0;
    for (double x : v) tavo::hslots(m.get())[++k] = x;
    EXPECT_EQ(k, r * c) << "literal has the wrong element count";
    return m;
}
inline harrayptr col(std::initializer_list<double> v) { return mat(int64_t(v.size()), 1, v); }

inline std::vector<double> elems(const harray *m) {
    return std::vector<double>(tavo::hslots(m) + 1, tavo::hslots(m) + 1 + tavo::hcount(m));
}

// Shape and elements equal exactly (-0 and +0 told apart, NaN equal to NaN).
inline ::testing::AssertionResult sameas(const harray *got, const harray *want) {
    if (got->rows != want->rows || got->cols != want->cols)
        return ::testing::AssertionFailure()
               << "shape " << got->rows << "x" << got->cols << ", expected " << want->rows << "x" << want->cols;
    for (int64_t k = 1; k <= tavo::hcount(got); ++k) {
        const double g = tavo::hslots(got)[k], w = tavo::hslots(want)[k];
        if (!((g == w && std::signbit(g) == std::signbit(w)) || (std::isnan(g) && std::isnan(w))))
            return ::testing::AssertionFailure() << "element " << k << " is " << g << ", expected " << w;
    }
    return ::testing::AssertionSuccess();
}

// Shape equal and every element within tol relative to max(|want|, floor),
// floor guarding elements that are 0; reports the worst relative error.
inline ::testing::AssertionResult near(const harray *got, const harray *want, double tol, double floor = 1e-300,
                                       double *worst = nullptr) {
    if (got->rows != want->rows || got->cols != want->cols)
        return ::testing::AssertionFailure()
               << "shape " << got->rows << "x" << got->cols << ", expected " << want->rows << "x" << want->cols;
    double wr = 0;
    int64_t wk = 0;
    for (int64_t k = 1; k <= tavo::hcount(got); ++k) {
        const double g = tavo::hslots(got)[k], w = tavo::hslots(want)[k];
        const double r = std::fabs(g - w) / std::max(std::fabs(w), floor);
        if (!(r <= wr)) {
            wr = r;
            wk = k;
        }
    }
    if (worst) *worst = wr;
    if (wr <= tol) return ::testing::AssertionSuccess() << "worst relative error " << wr;
    return ::testing::AssertionFailure() << "worst relative error " << wr << " at element " << wk << ": "
                                         << tavo::hslots(got)[wk] << " vs " << tavo::hslots(want)[wk];
}

// The blocks of one reference table of data/ (of another folder of the
// source tree when given, such as "tests/geometry/data/").
class reftable {
  public:
    explicit reftable(const std::string &file, const std::string &folder = "tests/linalg/data/") {
        std::ifstream in(std::string(TAVO_SOURCEDIR) + folder + file);
        if (!in) {
            ADD_FAILURE() << "cannot read " << file;
            return;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream head(line);
            std::string name;
            int64_t r, c;
            head >> name >> r >> c;
            harrayptr m = tavo::newharray(r, c);
            for (int64_t k = 1; k <= r * c; ++k) {
                std::string tok;
                in >> tok;
                tavo::hslots(m.get())[k] = std::strtod(tok.c_str(), nullptr);
            }
            if (r * c > 0) std::getline(in, line);
            blocks_[name] = std::move(m);
        }
    }
    const harray *operator[](const std::string &name) const {
        auto it = blocks_.find(name);
        if (it == blocks_.end()) {
            ADD_FAILURE() << "no block " << name;
            static harray empty = {0, 0};
            return &empty;
        }
        return it->second.get();
    }
    bool has(const std::string &name) const { return blocks_.count(name) != 0; }

  private:
    std::map<std::string, harrayptr> blocks_;
};

// Runs f, which must abandon the statement; returns what it printed.
const auto errorof = &tavotest::abandons;
// Runs f and returns what it printed.
const auto printedby = &tavotest::printed;

}  // namespace mbtest
