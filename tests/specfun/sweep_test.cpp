// The accuracy sweep: each routine over one to three thousand random
// arguments of the whole range its help topic speaks for (data/
// sweep_ref.txt, made by data/mksweep.py, which gives the ranges and the
// error measures). Each case prints the worst error it meets; the bounds
// below are the figures of the help topics and of the routines' heads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "refblocks.h"
#include "specfun/airy.h"
#include "specfun/angerweber.h"
#include "specfun/chebfns.h"
#include "specfun/kelvin.h"
#include "specfun/orthopoly.h"
#include "specfun/pochchu.h"
#include "specfun/sfcommon.h"
#include "specfun/struve.h"
#include "specfun/zeta.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/sweep_ref.txt");
    return r;
}

class Sweep : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The worst error over a sweep in units of each point's scale (its value
// for a relative error, the modulus of a pair for oscillating functions, 1
// for an absolute error), printed and held to a bound.
class worst {
  public:
    void add(const refrow &r, double got, double want, double scale) {
        ++count_;
        double e = std::fabs(got - want) / scale;
        if (!(e == e)) e = HUGE_VAL;
        if (e > err_ || at_ == nullptr) {
            err_ = e;
            at_ = &r;
            got_ = got;
            want_ = want;
        }
    }
    void check(const char *what, double bound) const {
        std::string args;
        if (at_)
            for (double a : at_->args) args += " " + std::to_string(a);
        std::printf("  %s: %zu points, worst error %.2g (bound %.2g) at (%s): %.17g for %.17g\n", what, count_, err_,
                    bound, args.empty() ? "" : args.c_str() + 1, got_, want_);
        EXPECT_LE(err_, bound) << what;
        EXPECT_GT(count_, 0u) << what;
    }

  private:
    double err_ = 0, got_ = 0, want_ = 0;
    const refrow *at_ = nullptr;
    size_t count_ = 0;
};

// The bounds: the measured worst errors rounded up, quoted by the help
// topics and the routines' heads.
constexpr double KELVINACC = 4e-15;       // relative to the modulus of the pair
constexpr double BESSELINTACC = 4e-15;    // IBESSJ0, IBESSY0, IBESSK0: absolute
constexpr double IBESSI0ACC = 2e-15;      // relative
constexpr double AWACC = 5e-14;           // relative to |J + i E|
constexpr double AWFARACC = 3e-14;        // the same beyond, |nu| > |x| ...
constexpr double AWPHASEACC = 4e-15;      // ... and |nu| <= |x|: times |x|
constexpr double CHUACC = 1e-14;          // relative, except next to zeros (mksweep.py)
constexpr double CHUNEGACC = 1e-9;        // a and 1 + a - b both negative
constexpr double IERFCACC = 7e-14;        // relative
constexpr double AIRYACC = 1e-14;         // relative (x >= -1), else to the modulus
constexpr double PCFACC = 2e-13;          // relative
constexpr double DAWSONXACC = 3e-9;       // relative
constexpr double FERMIACC = 5e-7;         // relative
constexpr double POLYACC = 2e-14;         // in units of the polynomial's size
constexpr double JACOBIACC = 6e-14;       // JACOBI1, the same units

TEST_F(Sweep, Kelvin) {
    static const char *names[8] = {"ber", "bei", "ker", "kei", "berd", "beid", "kerd", "keid"};
    for (int c = 0; c < 8; ++c) {
        worst w;
        const int pair = c & ~1;  // ber/bei, ker/kei, berd/beid, kerd/keid
        for (const refrow &r : refs()["kelvin"]) {
            const double mod = std::hypot(r.vals[size_t(pair)], r.vals[size_t(pair + 1)]);
            w.add(r, kelvin(r.args[0], r.args[1], int16_t(-281 - c)), r.vals[size_t(c)], mod);
        }
        w.check(names[c], KELVINACC);
    }
}

TEST_F(Sweep, BesselIntegrals) {
    worst j, y, k, i;
    for (const refrow &r : refs()["besselint"]) {
        j.add(r, ibessj0(r.args[0]), r.vals[0], 1);
        y.add(r, ibessy0(r.args[0]), r.vals[1], 1);
        k.add(r, ibessk0(r.args[0]), r.vals[2], 1);
    }
    for (const refrow &r : refs()["besseli0int"]) i.add(r, ibessi0(r.args[0]), r.vals[0], std::fabs(r.vals[0]));
    j.check("IBESSJ0", BESSELINTACC);
    y.check("IBESSY0", BESSELINTACC);
    k.check("IBESSK0", BESSELINTACC);
    i.check("IBESSI0", IBESSI0ACC);
}

TEST_F(Sweep, AngerWeber) {
    worst a, w;
    for (const refrow &r : refs()["angerweber"]) {
        const double mod = std::hypot(r.vals[0], r.vals[1]);
        a.add(r, aw(r.args[0], r.args[1], -297), r.vals[0], mod);
        w.add(r, aw(r.args[0], r.args[1], -298), r.vals[1], mod);
    }
    a.check("ANGER", AWACC);
    w.check("WEBER", AWACC);
}

// Beyond the range above: about the turning point |x| = |nu| up to 2e4,
// |nu| to 1e18 far beyond x, and |x| to 1e15 (mksweep.py, block awlarge).
// Past the turning point the contour and the series keep AWFARACC; before
// it the phase of the Bessel functions, about |x| radians, carries its
// rounding (as the rounding of x itself moves the value): AWPHASEACC |x|.
TEST_F(Sweep, AngerWeberAtLargeOrders) {
    worst past, before;
    for (const refrow &r : refs()["awlarge"]) {
        const double nu = r.args[0], x = r.args[1], mod = std::hypot(r.vals[0], r.vals[1]);
        const bool oscillates = std::fabs(nu) <= std::fabs(x);
        worst &w = oscillates ? before : past;
        const double scale = oscillates ? mod * std::fabs(x) : mod;
        w.add(r, aw(nu, x, -297), r.vals[0], scale);
        w.add(r, aw(nu, x, -298), r.vals[1], scale);
    }
    past.check("ANGER and WEBER, |nu| > |x|", AWFARACC);
    before.check("ANGER and WEBER, |nu| <= |x|, per unit of |x|", AWPHASEACC);
}

TEST_F(Sweep, TricomiU) {
    worst most, neg;
    for (const refrow &r : refs()["chu"]) {
        const double a = r.args[0], b = r.args[1];
        (a <= 0 && 1 + a - b <= 0 ? neg : most).add(r, chu(a, b, r.args[2]), r.vals[0], r.vals[1]);
    }
    most.check("CHU", CHUACC);
    neg.check("CHU, a and 1 + a - b negative", CHUNEGACC);
}

TEST_F(Sweep, RepeatedIntegralsOfErfc) {
    worst w;
    for (const refrow &r : refs()["ierfc"]) w.add(r, ierfc(r.args[0], r.args[1]), r.vals[0], std::fabs(r.vals[0]));
    w.check("IERFC", IERFCACC);
}

TEST_F(Sweep, Airy) {
    static const char *names[4] = {"AIRY", "BAIRY", "AIRYD", "BAIRYD"};
    for (int c = 0; c < 4; ++c) {
        worst w;
        for (const refrow &r : refs()["airy"]) {
            const double x = r.args[0], want = r.vals[size_t(c)];
            // Bi and Bi' where they overflow (from 104.2); Ai below the
            // smallest normal number is 0 (Ai' beyond its underflow too)
            if (!(std::fabs(want) <= 1e307)) continue;
            const double got = c == 0 ? airy(x) : c == 1 ? bairy(x) : airyderiv(x, int16_t(c - 2));
            if (std::fabs(want) < MINPOS) {
                EXPECT_EQ(got, 0.0) << names[c] << " " << x;
                continue;
            }
            const double mod = c < 2 ? std::hypot(r.vals[0], r.vals[1]) : std::hypot(r.vals[2], r.vals[3]);
            w.add(r, got, want, x >= -1 ? std::fabs(want) : mod);
        }
        w.check(names[c], AIRYACC);
    }
}

// The polynomials: absolute in units of the polynomial's (weighted) size on
// its range, the second value of each row.
TEST_F(Sweep, OrthogonalPolynomials) {
    struct fam {
        const char *block, *name;
        double (*f)(const std::vector<double> &);
        double bound;
    };
    const fam fams[] = {
        {"chebt", "CHEBYSHEV1", [](auto &a) { return chebyshev1(a[0], a[1]); }, POLYACC},
        {"chebu", "CHEBYSHEV2", [](auto &a) { return chebyshev2(a[0], a[1]); }, POLYACC},
        {"chebs", "CHEBYSHEV3", [](auto &a) { return chebyshev3(a[0], a[1]); }, POLYACC},
        {"chebc", "CHEBYSHEV4", [](auto &a) { return chebyshev4(a[0], a[1]); }, POLYACC},
        {"legendre", "LEGENDRE", [](auto &a) { return legendre(a[0], a[1]); }, POLYACC},
        {"gegenbauer", "GEGENP", [](auto &a) { return gegenbauer(a[0], a[1], a[2]); }, POLYACC},
        {"jacobi", "JACOBI1", [](auto &a) { return jacobi1(a[0], a[1], a[2], a[3]); }, JACOBIACC},
        {"shjacobi", "JACOBI2", [](auto &a) { return jacobi2(a[0], a[1], a[2], a[3]); }, POLYACC},
        {"laguerre", "GLAGUERRE", [](auto &a) { return laguerre(a[0], a[1], a[2]); }, POLYACC},
        {"hermite", "HERMITE1", [](auto &a) { return hermite1(a[0], a[1]); }, POLYACC},
        {"hermitee", "HERMITE2", [](auto &a) { return hermite2(a[0], a[1]); }, POLYACC},
    };
    for (const fam &f : fams) {
        worst w;
        for (const refrow &r : refs()[f.block]) w.add(r, f.f(r.args), r.vals[0], r.vals[1]);
        w.check(f.name, f.bound);
    }
}

// The parabolic cylinder functions of weber, each relative (-30 <= z <= 30,
// -20 <= nu <= 20).
TEST_F(Sweep, ParabolicCylinder) {
    static const char *names[6] = {"D", "D'", "U", "U'", "V", "V'"};
    for (int c = 0; c < 6; ++c) {
        worst w;
        for (const refrow &r : refs()["pcf"])
            w.add(r, weber(r.args[0], r.args[1], int16_t(-275 - c)), r.vals[size_t(c)], std::fabs(r.vals[size_t(c)]));
        w.check(names[c], PCFACC);
    }
}

// F(x)/x against mpmath and against SciPy's dawsn(x)/x (near 0 included).
TEST_F(Sweep, DawsonOverX) {
    worst w, sp;
    for (const refrow &r : refs()["dawsonx"]) {
        w.add(r, dawsonx(r.args[0]), r.vals[0], std::fabs(r.vals[0]));
        sp.add(r, dawsonx(r.args[0]), r.vals[1], std::fabs(r.vals[1]));
    }
    w.check("dawsonx", DAWSONXACC);
    sp.check("dawsonx against SciPy", DAWSONXACC);
}

TEST_F(Sweep, FermiDirac) {
    worst w;
    for (const refrow &r : refs()["fermi"]) w.add(r, fermi(r.args[0], r.args[1]), r.vals[0], std::fabs(r.vals[0]));
    w.check("fermi", FERMIACC);
}

}  // namespace
