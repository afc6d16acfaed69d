// Test support for numerical routines: reference blocks, error measures,
// captured output.
#include "refblocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/output.h"

namespace tavotest {

// A header line sets the name and argument count for the rows after it, until the next header; a
// name that comes again adds to its earlier block. A file that cannot be opened fails the test but
// still leaves an object, with no blocks.
refblocks::refblocks(const std::string &relpath) {
    std::ifstream f(std::string(TAVO_SOURCEDIR) + "tests/" + relpath);
    EXPECT_TRUE(f.good()) << relpath;
    std::string line, name;
    size_t nargs = 0;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        if (line[0] == '@') {
            in.get();
            in >> name >> nargs;
            continue;
        }
        // The first nargs numbers are arguments and the rest reference values: with nargs 2, "1 2
        // 0.5" gives args {1, 2} and vals {0.5}.
        refrow r;
        std::string word;
        while (in >> word) (r.args.size() < nargs ? r.args : r.vals).push_back(std::strtod(word.c_str(), nullptr));
        blocks_[name].push_back(r);
    }
}

const std::vector<refrow> &refblocks::operator[](const std::string &name) const {
    // Static, so that the reference returned for a missing block outlives the call.
    static const std::vector<refrow> none;
    auto it = blocks_.find(name);
    EXPECT_NE(it, blocks_.end()) << "no reference block " << name;
    return it == blocks_.end() ? none : it->second;
}

void worstcase::add(const std::vector<double> &a, double g, double w, double rtol, double atol) {
    double err = std::fabs(g - w);
    // The zero case is taken apart because both tolerances may be 0, and 0/0 would be NaN. For w =
    // 2, g = 2.5, rtol = 0.5 and atol = 0 the ratio is 0.5 / 1 = 0.5, within tolerance.
    double r = err == 0 ? 0.0 : err / (rtol * std::fabs(w) + atol);
    // NaN compares false with everything, so without this a NaN result would pass unnoticed.
    if (!(err == err)) r = HUGE_VAL;  // NaN
    if (w != 0 && err / std::fabs(w) > relerr) relerr = err / std::fabs(w);
    if (err > abserr) abserr = err;
    // A finite g against an infinite w gives a NaN ratio. Once stored it stays, since no later r
    // is greater than NaN, and check then fails.
    if (r > ratio || (r != r)) {
        ratio = r;
        args = a;
        got = g;
        want = w;
    }
}

void worstcase::check(const char *what) const {
    std::string at;
    for (double a : args) {
        char num[32];
        std::snprintf(num, sizeof num, " %.17g", a);
        at += num;
    }
    // The text starts with a blank, which the offset skips; it is empty when no case had an error
    // above zero.
    std::printf("  %s: worst relative error %.2g, absolute %.2g; worst case (%s): %.17g for %.17g\n", what, relerr,
                abserr, at.c_str() + (at.empty() ? 0 : 1), got, want);
    EXPECT_LE(ratio, 1.0) << what << " at" << at << ": " << got << " for " << want;
}

const refblocks &cachedblocks(const std::string &relpath) {
    static std::map<std::string, refblocks> read;
    auto it = read.find(relpath);
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    if (it == read.end()) it = read.emplace(relpath, refblocks(relpath)).first;
    return it->second;
}

void expectroutes(const char *what, int64_t *counts, const char *const *names, int n) {
    std::printf("  %s:\n", what);
    for (int k = 0; k < n; ++k) {
        std::printf("    %s: taken %lld times\n", names[k], static_cast<long long>(counts[k]));
        EXPECT_GT(counts[k], 0) << what << ": no row takes " << names[k];
        // Cleared so that a later check counts only its own calls.
        counts[k] = 0;
    }
}

void against(const std::vector<refrow> &rows, const char *what, const rowfn &f, double rtol, double atol,
             const rowkeep &keep) {
    worstcase w;
    for (const refrow &r : rows) {
        if (keep && !keep(r.args)) continue;
        // Each selected row needs at least one reference value, as vals[0] is read unchecked.
        w.add(r.args, f(r.args), r.vals[0], rtol, atol);
    }
    w.check(what);
}

void expectcalls(const std::vector<callcase> &cases) {
    for (const callcase &c : cases) {
        SCOPED_TRACE(c.id);
        double r = -1;
        EXPECT_EQ(printed([&] { r = c.f(); }), c.prints);
        EXPECT_DOUBLE_EQ(r, c.want);
    }
}

void expectnear(const std::vector<nearcase> &cases) {
    for (const nearcase &c : cases) {
        SCOPED_TRACE(c.id);
        double r = -1;
        EXPECT_EQ(printed([&] { r = c.f(); }), c.prints);
        // With a nonzero rtol, a wanted value of 0 still allows no error, as the tolerance scales
        // with it.
        if (c.rtol == 0)
            EXPECT_EQ(r, c.want);
        else
            EXPECT_NEAR(r, c.want, c.rtol * std::fabs(c.want));
    }
}

std::string rangewarning(const char *label) {
    return std::string("Warning: function: ") + label + ". argument out of range\n";
}

std::string printed(const std::function<void()> &f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

std::string abandons(const std::function<void()> &f) {
    testing::internal::CaptureStdout();
    bool abandoned = false;
    try {
        f();
    } catch (const tavo::abandonstmt &) {
        abandoned = true;
    }
    std::string out = testing::internal::GetCapturedStdout();
    // Expected only after the capture has ended, so that a failure report does not land in the
    // captured text.
    EXPECT_TRUE(abandoned) << "did not abandon the statement";
    return out;
}

}  // namespace tavotest
