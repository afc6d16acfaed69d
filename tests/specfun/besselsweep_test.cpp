// The sweep of BESSJ, BESSY, BESSI and BESSK (bessjn, bessyn, bessin,
// besskn): thousands of arguments each and the values next to the largest
// double, against data/besselsweep_ref.txt (mpmath, 30 digits; made by
// data/mkbesselsweep.py). Each value is judged in units of its size (the
// value, or where J and Y oscillate and for the sums of negative orders the
// size of the terms: see the script), by class of order; the worst case of
// each class is printed, and these are the figures of the help topic and
// the files' heads. Every call goes through the built-in's floating-point
// check, as at the prompt: a value beyond MAXPOS must come back as MAXPOS
// with its sign and one overflow report, any other value with no report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "refblocks.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"
#include "testenv.h"
#include "worstat.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worst;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/besselsweep_ref.txt");
    return r;
}
const tavotest::refblocks &band() {
    static const tavotest::refblocks r("specfun/data/besselband_ref.txt");
    return r;
}

class BesselSweep : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        nflterrs = 0;  // reports counted, not shown
    }
};

using besselfn = double (*)(double, double);


// f(x, nu) as the prompt gives it, and the number of overflow reports.
double call(besselfn f, double x, double nu, int *reports) {
    overflct = 0;
    fpbegin();
    double v = fpbuiltin(f(x, nu));
    *reports = overflct;
    return v;
}

bool isint(double v) { return v == std::floor(v); }

// The class of an order: 0 integer, 1 any other up to 300 in size, 2 beyond.
int orderclass(double nu) { return isint(nu) ? 0 : std::fabs(nu) <= 300 ? 1 : 2; }

// Checks function f (value column col, size column col + 2) over a block:
// values beyond MAXPOS give MAXPOS with one report, values below 1e-300
// within 1e-300, the others within tol[class] of their size. Prints the
// worst of each class.
void sweep(const tavotest::refblocks &table, const char *block, const char *name, besselfn f, size_t col,
           const double tol[3]) {
    worst w[3];
    for (const refrow &r : table[block]) {
        double x = r.args[0], nu = r.args[1], want = r.vals[col], size = r.vals[col + 2];
        SCOPED_TRACE(testing::Message() << name << " x " << x << " order " << nu);
        int reports;
        double got = call(f, x, nu, &reports);
        if (std::isinf(want)) {
            EXPECT_EQ(got, want > 0 ? MAXPOS : -MAXPOS);
            EXPECT_EQ(reports, 1);
            continue;
        }
        EXPECT_EQ(reports, 0);
        if (size < 1e-300) {
            EXPECT_LT(std::fabs(got - want), 1e-300);
            continue;
        }
        int c = orderclass(nu);
        double e = std::fabs(got - want) / size;
        w[c].add(e, x, nu);
        EXPECT_LT(e, tol[c]);
    }
    const char *classes[3] = {"integer orders", "other orders to 300", "other orders beyond 300"};
    for (int c = 0; c < 3; ++c) w[c].print((std::string(block) + " " + name + " " + classes[c]).c_str());
}

}  // namespace

// 3000 arguments each: x from 0.001 to 20000, orders to 2000 in size.
TEST_F(BesselSweep, JAndY) {
    const double j[3] = {2e-8, 2e-12, 2e-11}, y[3] = {6e-8, 2.5e-12, 2e-11};
    sweep(refs(), "jy", "BESSJ", bessjn, 0, j);
    sweep(refs(), "jy", "BESSY", bessyn, 1, y);
}

// 3000 arguments each: x from 0.001 to 800, orders to 10000 in size.
TEST_F(BesselSweep, IAndK) {
    const double i[3] = {6e-7, 4e-13, 6e-13}, k[3] = {2e-7, 1.2e-13, 1e-14};
    sweep(refs(), "ik", "BESSI", bessin, 0, i);
    sweep(refs(), "ik", "BESSK", besskn, 1, k);
}

// Orders 1000 to 10000 across the band where I is a double (x from about
// 0.36 to 0.45 times the order at order 1000, 0.62 to 0.71 at 10000; data/
// besselband_ref.txt, made by data/mkbesselband.py) and just beyond it:
// where e^x K passed 1e300 I came from its power series, whose 500 terms
// and the logarithms of whose leading factor lost the digits of a high
// order: BESSI(2800.35, 4000.5) was 2e-3 off, BESSI(3500.35, 5000.5)
// 2.47E139 for 2.67E141, BESSI(4900.35, 7000.5) MAXPOS after an overflow
// report for 6.84E198.
TEST_F(BesselSweep, LargeOrdersAcrossTheBand) {
    const double i[3] = {6e-7, 0, 1e-13}, k[3] = {2e-7, 0, 1e-13};
    sweep(band(), "ikband", "BESSI", bessin, 0, i);
    sweep(band(), "ikband", "BESSK", besskn, 1, k);
}

// Next to MAXPOS: BESSK(54.157994017043045, 396.2969100771228) = 5.3e287,
// BESSK(10, 245.5) = 2.5e307 and BESSY(0.37273371891334045,
// 126.09062960040568) = -9.3e300 gave MAXPOS (their recurrences stopped at
// 1e300), BESSY(1, 200) gave 0 after "Zero Divide by Zero" (infinity less
// infinity), BESSI(710) MAXPOS (e^x overflows from 709.78, I0 from 713.99),
// BESSI(800, 1000) and BESSK(800, 1500) MAXPOS and 0; with the orders on
// either side of MAXPOS of every class.
TEST_F(BesselSweep, NextToTheLargestDouble) {
    const double tol[3] = {6e-7, 2e-12, 2e-12};
    sweep(refs(), "jylarge", "BESSJ", bessjn, 0, tol);
    sweep(refs(), "jylarge", "BESSY", bessyn, 1, tol);
    sweep(refs(), "iklarge", "BESSI", bessin, 0, tol);
    sweep(refs(), "iklarge", "BESSK", besskn, 1, tol);
}
