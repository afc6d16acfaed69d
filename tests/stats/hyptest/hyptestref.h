// Shared by the hypothesis tests' unit tests: the data sets and reference
// columns of data/rtables.txt (made by data/mkrefs.R from R),
// data/pytables.txt (data/mkrefs.py, scipy.stats) and data/tiedtables.txt
// (data/mktied.py, enumeration), samples as records, and the comparison of
// a result column with its reference.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory.h"
#include "refblocks.h"

namespace hyptest {

// The one line of a block: of pytables.txt for a name "py.NAME", of
// tiedtables.txt for "tied.NAME", else of rtables.txt.
inline const std::vector<double> &refline(const std::string &name) {
    static const tavotest::refblocks r("stats/hyptest/data/rtables.txt");
    static const tavotest::refblocks py("stats/hyptest/data/pytables.txt");
    static const tavotest::refblocks tied("stats/hyptest/data/tiedtables.txt");
    static const std::vector<double> none;
    const auto &rows = name.rfind("py.", 0) == 0     ? py[name.substr(3)]
                       : name.rfind("tied.", 0) == 0 ? tied[name.substr(5)]
                                                     : r[name];
    return rows.empty() ? none : rows[0].vals;
}

// A record of the given shape from values (row by row).
inline tavo::harrayptr record(const std::vector<double> &v, int64_t rows, int64_t cols) {
    tavo::harrayptr m = tavo::newharray(rows, cols);
    for (size_t i = 0; i < v.size() && int64_t(i) < rows * cols; ++i) tavo::hslots(m.get())[i + 1] = v[i];
    return m;
}
// A column of values.
inline tavo::harrayptr column(const std::vector<double> &v) { return record(v, int64_t(v.size()), 1); }
// A data set of rtables.txt as a column.
inline tavo::harrayptr data(const std::string &name) { return column(refline("data." + name)); }

// The values of a result column.
inline std::vector<double> values(const tavo::harray *m) {
    return std::vector<double>(tavo::hslots(m) + 1, tavo::hslots(m) + 1 + tavo::hcount(m));
}

// Expects the column to hold want, row by row, each within rtol relative
// or atol absolute (probabilities near 0 and 1 are compared absolutely).
inline void expectcolumn(const tavo::harray *got, const std::vector<double> &want, double rtol, double atol = 1e-15) {
    ASSERT_EQ(tavo::hcount(got), int64_t(want.size()));
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(tavo::hslots(got)[i + 1], want[i], rtol * std::fabs(want[i]) + atol) << "row " << i + 1;
}

}  // namespace hyptest
