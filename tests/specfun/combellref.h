// Test support for the combinatorial, elliptic and Jacobi functions: the
// reference tables of data/ (made by data/combell_refs.py), a worst-error
// check of one function against its rows, and a worker's result as the
// dispatch hands it on.
#pragma once
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"
#include "refblocks.h"

namespace combell {

// One row of a table: NAME args... = value (the value as a long double,
// which holds the exact integers and 30-digit values to 64 bits).
struct refrow {
    std::string name;
    std::vector<double> args;
    long double value;
    std::string text;  // the row as written, for messages
};

inline std::vector<refrow> readrefs(const std::string &file) {
    std::vector<refrow> rows;
    std::ifstream in(std::string(TAVO_SOURCEDIR) + "tests/specfun/data/" + file);
    if (!in) {
        ADD_FAILURE() << "cannot read " << file;
        return rows;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        refrow r;
        r.text = line;
        s >> r.name;
        std::string tok;
        while (s >> tok && tok != "=") r.args.push_back(std::strtod(tok.c_str(), nullptr));
        s >> tok;
        r.value = std::strtold(tok.c_str(), nullptr);
        rows.push_back(r);
    }
    return rows;
}

// Checks fn against every row named name: the relative error
// |got - ref| / max(|ref|, floor) must stay within tol. Returns the worst
// error, which the test also prints (these are the figures quoted in the
// routines' headers).
// A reference beyond MAXPOS must come back infinite (the overflow that the
// dispatch reports) or as MAXPOS (a guarded function's overflow). floorof gives the floor of each row where the scale of
// the value is not the value itself (polynomials near a zero).
using rowfloor = std::function<long double(const std::vector<double> &)>;
inline double checkrows(const std::vector<refrow> &rows, const std::string &name,
                        const std::function<double(const std::vector<double> &)> &fn, double tol,
                        const rowfloor &floorof) {
    double worst = 0;
    std::string where;
    int n = 0;
    for (const refrow &r : rows) {
        if (r.name != name) continue;
        ++n;
        const double got = fn(r.args);
        if (std::fabs(r.value) > DBL_MAX) {
            EXPECT_TRUE(std::fabs(got) >= DBL_MAX && (got > 0) == (r.value > 0)) << r.text << " got " << got;
            continue;
        }
        const long double err = std::fabs((long double)got - r.value) / std::max(std::fabs(r.value), floorof(r.args));
        if (!(err <= worst)) {
            worst = double(err);
            std::ostringstream w;
            w.precision(17);
            w << r.text << "  (got " << got << ")";
            where = w.str();
        }
    }
    EXPECT_GT(n, 0) << "no rows for " << name;
    EXPECT_LE(worst, tol) << name << " worst at " << where;
    std::printf("worst relative error of %s: %.3g (%.1f eps) at %s\n", name.c_str(), worst, worst / 2.220446e-16,
                where.c_str());
    return worst;
}
inline double checkrows(const std::vector<refrow> &rows, const std::string &name,
                        const std::function<double(const std::vector<double> &)> &fn, double tol,
                        long double floor = 1e-300L) {
    return checkrows(rows, name, fn, tol, [floor](const std::vector<double> &) { return floor; });
}

using tavotest::abandons;
using tavotest::printed;
using tavotest::rangewarning;

// A worker's result as the built-in dispatch hands it on: an infinite or
// NaN result repaired (and reported) by the floating-point rules.
inline double asbuiltin(const std::function<double()> &f) {
    tavo::zeroerrcts();  // a fresh statement: counts at 0, budget as from MATHEX
    tavo::nflterrs = 5;
    tavo::fpbegin();
    return tavo::fpbuiltin(f());
}

inline void setwarnsw(double v) { tavo::symtab[tavo::symtabfind("WARNSW")].val.rval = v; }

}  // namespace combell
