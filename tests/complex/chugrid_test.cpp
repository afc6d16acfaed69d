// Tricomi's U and Whittaker's W of complex arguments at random points against
// mpmath (tests/complex/data/chugrid_ref.txt, made by mkchugrid.py): the worst
// error in each region of the parameters (a and 1 + a - b of U; for W those
// of its U) and the argument, held to the figures the help states. A value
// whose estimate passes 1e-6 is warned (CHU's and WHITW's warning) and its
// estimate must bound the error; one whose estimate reaches 1e-2 is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "complex/kummer.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::refrow;

namespace {

class ChuGrid : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &rows() {
    static const tavotest::refblocks r("complex/data/chugrid_ref.txt");
    return r;
}

// The regions: the parameters' size (the larger of |a| and |1 + a - b| of
// U) against 20, and |z| against 0.5, 8 and the parameters' size.
struct region {
    const char *name;
    double tol;  // the worst relative error stated in the help
    double worst = 0;
    int n = 0, warned = 0, refused = 0;
};

int regionof(double par, double r) {
    if (par <= 20) return r <= 0.5 ? 0 : r <= 8 ? 1 : 2;
    return r < par ? 3 : 4;
}

// CHUDER is swept at (a - 1, b - 1, z) of each row of U, where it is
// -(a - 1) U(a, b, z): the same U, its estimate and its refusal by the
// derivative's name.
void sweep(const char *fn, const std::vector<const char *> &blocks, std::vector<region> &regs) {
    const bool w = std::string(fn) == "WHITW", der = std::string(fn) == "CHUDER";
    for (const char *blk : blocks)
        for (refrow r : rows()[blk]) {
            const cmplx a(r.args[0], r.args[1]), b(r.args[2], r.args[3]), z(r.args[4], r.args[5]);
            if (der) {
                const cmplx f = cmplx(1 - a.re, -a.im), u(r.vals[0], r.vals[1]);
                r.vals[0] = f.re * u.re - f.im * u.im;
                r.vals[1] = f.re * u.im + f.im * u.re;
            }
            const double want = std::hypot(r.vals[0], r.vals[1]);
            cmplx ua = a, ub = b;
            if (w) {
                ua = cmplx(0.5 + b.re - a.re, b.im - a.im);
                ub = cmplx(1 + 2 * b.re, 2 * b.im);
            }
            const double par = std::max(std::hypot(ua.re, ua.im), std::hypot(1 + ua.re - ub.re, ua.im - ub.im));
            cmplx v;
            double est = 0;
            const std::string said = printed([&] {
                v = w     ? Wwhitest(a, b, z, &est)
                    : der ? cchuder(rcadd(-1, a), rcadd(-1, b), z, &est)
                          : cchuest(a, b, z, &est);
            });
            const double err = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / want;
            // (no report: an exponential that underflowed in a vanishing
            // term, or in a factor that is then rescaled, said "matherr:
            // underflow error in exp" of a normal value)
            const std::string &out = said;
            region &g = regs[regionof(par, std::hypot(z.re, z.im))];
            ++g.n;
            char id[200];
            std::snprintf(id, sizeof id, "%s(%g%+gi, %g%+gi, %g%+gi) = %.8g%+.8gi, want %.8g%+.8gi, off %.2g: %s",
                          fn, a.re, a.im, b.re, b.im, z.re, z.im, v.re, v.im, r.vals[0], r.vals[1], err,
                          out.c_str());
            if (v.re == 0 && v.im == 0 && out.find("argument out of range") != std::string::npos) {
                // refused: no form holds (the estimate reached 1e-2)
                ++g.refused;
                const std::string rw = tavotest::rangewarning(fn);
                EXPECT_TRUE(out.size() >= rw.size() && out.compare(out.size() - rw.size(), rw.size(), rw) == 0) << id;
                EXPECT_EQ(v.re, 0) << id;
                continue;
            }
            if (est > 1e-6) {
                // a value the built-in warns: the estimate bounds the error
                ++g.warned;
                EXPECT_LE(err, 10 * est) << id;
                continue;
            }
            EXPECT_EQ(out, "") << id;
            EXPECT_LE(err, g.tol) << id;
            if (err > g.worst) g.worst = err;
        }
    for (const region &g : regs)
        std::printf("%s %-34s %3d points, %2d warned, %2d refused, worst %.2g (stated %.0e)\n", fn, g.name, g.n,
                    g.warned, g.refused, g.worst, g.tol);
}

// U's regions and their stated errors, which CHUDER (-a U(a + 1, b + 1, z))
// holds too.
std::vector<region> churegions() {
    return {{"|a|,|1+a-b| <= 20, |z| <= 0.5", 1e-13},
            {"|a|,|1+a-b| <= 20, |z| <= 8", 5e-11},
            {"|a|,|1+a-b| <= 20, |z| > 8", 2e-13},
            {"larger parameters, |z| below them", 4e-8},
            {"larger parameters, |z| beyond them", 2e-13}};
}

TEST_F(ChuGrid, TricomiByRegion) {
    std::vector<region> regs = churegions();
    sweep("CHU", {"churows", "chusmall", "chularge"}, regs);
}

TEST_F(ChuGrid, TricomiDerivativeByRegion) {
    std::vector<region> regs = churegions();
    sweep("CHUDER", {"churows", "chusmall", "chularge"}, regs);
}

TEST_F(ChuGrid, WhittakerByRegion) {
    std::vector<region> regs = {{"|a|,|1+a-b| <= 20, |z| <= 0.5", 3e-14},
                                {"|a|,|1+a-b| <= 20, |z| <= 8", 2e-14},
                                {"|a|,|1+a-b| <= 20, |z| > 8", 2e-13},
                                {"larger parameters, |z| below them", 1e-10},
                                {"larger parameters, |z| beyond them", 2e-11}};
    sweep("WHITW", {"whitwrows", "whitwsmall", "whitwlarge"}, regs);
}

}  // namespace
