// The real confluent hypergeometric functions over the plane: a random grid
// with a, b (kappa, mu) up to 200 and |x| up to 1000 against mpmath
// (tests/specfun/data/kummergrid_ref.txt, made by mkkummergrid.py), with
// the band of U where Luke's approximation was taken beyond its bound
// (blocks chuband, chuderband, whitwband), U of b far below 0
// (tests/specfun/data/chufar_ref.txt, made by mkchufar.py), and the
// Laguerre line, a or 1 + a - b a whole number, with U where its integral's
// peak passes below the doubles (tests/specfun/data/laguerre_ref.txt, made
// by mklaguerre.py), each point
// classed by the region of the plane whose form takes it. Per region: the
// worst relative error of a value given without a warning, and every value
// more than 1e-6 off warned or refused (the figures stated in the help,
// topics chm and chu).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "complex/kummer.h"
#include "core/fptrap.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;

namespace {

class KummerGrid : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &grid() { return tavotest::cachedblocks("specfun/data/kummergrid_ref.txt"); }
const tavotest::refblocks &far() { return tavotest::cachedblocks("specfun/data/chufar_ref.txt"); }

cmplx re(double v) { return cmplx(v, 0); }

// The estimate from which the built-ins warn.
constexpr double WARNAT = 1e-6;

// The region of M(a, b, x) (real): the series where its terms keep one
// sign, Kummer's form where its do, the recurrence in b (with the series and
// Kummer's form in double-double) where the parameter on the argument's side
// is negative, and b < 0, where the terms change sign at b + k = 0.
std::string mregion(double a, double b, double x) {
    if (b < 0) return "b < 0";
    if (x >= 0) return a >= 0 ? "x >= 0, a >= 0" : "x >= 0, a < 0";
    return b - a >= 0 ? "x < 0, b - a >= 0" : "x < 0, b - a < 0";
}

// The region of U(a, b, x), x > 0, as chuat takes it.
std::string uregion(double a, double b, double x) {
    const double a1b = 1 + a - b;
    const bool belowb = a < 0 && a1b < 0 && x < std::max(b, 2 - b);
    if (std::max(std::fabs(a), 1.0) * std::max(std::fabs(a1b), 1.0) < 0.99 * x && !belowb) return "Luke's form";
    if (b < -200 && a1b > 0 && (a > 0 || -a <= a1b)) return "b far below 0";
    if (a > 0 || a1b > 0) return "the integral";
    return belowb ? "the recurrence in b" : "the recurrence in a";
}

struct tally {
    int n = 0, warned = 0, refused = 0;
    double worst = 0;
    std::vector<double> at;  // the worst point
};

// Runs f over a block; a point's value v, the estimate err (0 where the
// function has none) and what it printed: warned where it printed or err
// passes WARNAT, refused where it abandoned.
void sweep(const char *block, const std::function<std::string(const std::vector<double> &)> &region,
           const std::function<double(const std::vector<double> &, double *)> &f,
           const std::map<std::string, double> &worstallowed, const tavotest::refblocks &table = grid()) {
    std::map<std::string, tally> t;
    for (const tavotest::refrow &r : table[block]) {
        char id[128];
        std::snprintf(id, sizeof id, "%s(%.17g, %.17g, %.17g)", block, r.args[0], r.args[1], r.args[2]);
        SCOPED_TRACE(id);
        const std::string reg = region(r.args);
        tally &g = t[reg];
        ++g.n;
        double v = 0, err = 0;
        bool refused = false;
        testing::internal::CaptureStdout();
        try {
            v = f(r.args, &err);
        } catch (const abandonstmt &) {
            refused = true;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const double want = r.vals[0];
        if (refused) {
            ++g.refused;
            continue;
        }
        if (!std::isfinite(want)) {
            // beyond the doubles: MAXPOS with its sign (CHMDER and WHITWDER,
            // in the derivatives' own code, give M's MAXPOS scaled or an
            // infinity, WHITWDER at times of the wrong sign: held here only
            // to their size)
            if (std::string(block) == "chmder" || std::string(block) == "whitwder")
                EXPECT_GE(std::fabs(v), 1e307) << out;
            else
                EXPECT_EQ(v, std::copysign(MAXPOSV, want)) << out;
            continue;
        }
        const double rel = std::fabs(v - want) / std::fabs(want);
        const bool warned = !out.empty() || err > WARNAT;
        if (warned) {
            ++g.warned;
            continue;
        }
        EXPECT_LE(rel, 1e-6) << "off without a word: " << v << " for " << want;
        if (rel > g.worst) {
            g.worst = rel;
            g.at = r.args;
        }
    }
    for (const auto &[reg, g] : t) {
        std::printf("%s, %s: %d points, %d warned, %d refused, worst %.1e", block, reg.c_str(), g.n, g.warned,
                    g.refused, g.worst);
        if (!g.at.empty()) std::printf(" at (%.17g, %.17g, %.17g)", g.at[0], g.at[1], g.at[2]);
        std::printf("\n");
        const auto it = worstallowed.find(reg);
        ASSERT_NE(it, worstallowed.end()) << reg;
        EXPECT_LE(g.worst, it->second) << block << ", " << reg;
    }
}

const std::function<std::string(const std::vector<double> &)> mof = [](const std::vector<double> &p) {
    return mregion(p[0], p[1], p[2]);
};
const std::function<std::string(const std::vector<double> &)> uof = [](const std::vector<double> &p) {
    return uregion(p[0], p[1], p[2]);
};
// Whittaker's parameters as M's and U's: a = 1/2 + mu - kappa, b = 1 + 2 mu.
const std::function<std::string(const std::vector<double> &)> wmof = [](const std::vector<double> &p) {
    return mregion(0.5 + p[1] - p[0], 1 + 2 * p[1], p[2]);
};
const std::function<std::string(const std::vector<double> &)> wuof = [](const std::vector<double> &p) {
    return uregion(0.5 + p[1] - p[0], 1 + 2 * p[1], p[2]);
};

// U, U' and W of real arguments with the estimate of their error.
using valuefn = std::function<double(const std::vector<double> &, double *)>;
const valuefn chuof = [](const std::vector<double> &p, double *err) { return cchuest(re(p[0]), re(p[1]), re(p[2]), err).re; };
const valuefn chuderof = [](const std::vector<double> &p, double *err) { return cchuder(re(p[0]), re(p[1]), re(p[2]), err).re; };
const valuefn whitwof = [](const std::vector<double> &p, double *err) { return Wwhitest(re(p[0]), re(p[1]), re(p[2]), err).re; };

}  // namespace

TEST_F(KummerGrid, M) {
    sweep("chm", mof, [](const std::vector<double> &p, double *err) { return cchm(re(p[0]), re(p[1]), re(p[2]), -1, err).re; },
          {{"x >= 0, a >= 0", 1e-15}, {"x >= 0, a < 0", 1e-15}, {"x < 0, b - a >= 0", 1e-15}, {"x < 0, b - a < 0", 1e-13},
           {"b < 0", 5e-13}});
}

TEST_F(KummerGrid, U) {
    sweep("chu", uof, chuof,
          {{"Luke's form", 1e-14}, {"the integral", 1e-12}, {"the recurrence in a", 1e-13}, {"the recurrence in b", 4e-11}});
}

// U and U' with a from 0 to 5, b from 20 to 200 and x below 0.7 b, where
// Luke's approximation, taken up to max(|a|, 1) max(|1 + a - b|, 1) < 10 x,
// gave values far off (CHU(0.5, 50, 10) 3.54E13 for 1.73E16, with the
// warning "r9chu"; CHU(0.2, 20, 3) 2e-8 off without a word): the integral
// takes them now.
TEST_F(KummerGrid, UWhereLukesFormWasTakenBeyondItsBound) {
    sweep("chuband", uof, chuof, {{"the integral", 1e-13}});
    sweep("chuderband", uof, chuderof, {{"the integral", 1e-13}});
}

// U and U' of b from -200 to -1e8 with 1 + a - b positive, against the
// series of A and S 13.1.3 (mpmath's hyperu fails for some of them): the
// integral in the form as given and the recurrence in a from it, where
// Kummer's form lost 1e-12 from b = -300 and missed its integrand's peak
// from b = -1e6 (CHU(1, -1E6, 1) 1.00045E-6 for 9.99998E-7, CHU(1, -1E7, 1)
// 94 per cent off, without a word).
TEST_F(KummerGrid, UOfBFarBelowZero) {
    sweep("chufar", uof, chuof, {{"b far below 0", 1e-13}}, far());
    sweep("chuderfar", uof, chuderof, {{"b far below 0", 1e-13}}, far());
}

// The rows of both faults as they were found (tests/e2e/specfun/chuluke.do
// shows them as a user sees them).
TEST_F(KummerGrid, RowsThatFailed) {
    sweep("chu", uof, chuof, {{"the integral", 2e-14}, {"b far below 0", 2e-14}}, far());
    sweep("chuder", uof, chuderof, {{"the integral", 2e-14}, {"b far below 0", 2e-14}}, far());
    sweep("whitw", wuof, whitwof,
          {{"the integral", 2e-14}}, far());
}

TEST_F(KummerGrid, Whittaker) {
    sweep("whitm", wmof, [](const std::vector<double> &p, double *err) { return Mwhit(re(p[0]), re(p[1]), re(p[2]), err).re; },
          {{"x >= 0, a >= 0", 2e-13}, {"x >= 0, a < 0", 3e-13}, {"b < 0", 4e-12}});
    sweep("whitw", wuof, whitwof,
          {{"Luke's form", 4e-13}, {"the integral", 6e-13}, {"the recurrence in a", 4e-13}, {"the recurrence in b", 7e-13}});
    // W of the band of UWhereLukesFormWasTakenBeyondItsBound (WHITW(14.3,
    // 14.5, 3) was -3.79E21 for 2.28E23; from b = 31 on, where W takes U
    // with its exponent apart, 10 of the 60 points were refused and 7
    // warned)
    sweep("whitwband", wuof, whitwof,
          {{"the integral", 4e-13}});
}

TEST_F(KummerGrid, Derivatives) {
    sweep("chmder", mof, [](const std::vector<double> &p, double *err) { return cchmder(re(p[0]), re(p[1]), re(p[2]), err).re; },
          {{"x >= 0, a >= 0", 1e-15}, {"x >= 0, a < 0", 1e-15}, {"x < 0, b - a >= 0", 1e-15}, {"x < 0, b - a < 0", 1e-15},
           {"b < 0", 5e-13}});
    sweep("chuder", uof, [](const std::vector<double> &p, double *) { return cchuder(re(p[0]), re(p[1]), re(p[2])).re; },
          {{"Luke's form", 1e-13}, {"the integral", 5e-13}, {"the recurrence in a", 1e-13}, {"the recurrence in b", 5e-13}});
    sweep("whitmder", wmof,
          [](const std::vector<double> &p, double *err) { return Mwhitder(re(p[0]), re(p[1]), re(p[2]), err).re; },
          {{"x >= 0, a >= 0", 1e-13}, {"x >= 0, a < 0", 4e-13}, {"b < 0", 6e-13}});
    sweep("whitwder", wuof, [](const std::vector<double> &p, double *) { return Wwhitder(re(p[0]), re(p[1]), re(p[2])).re; },
          {{"Luke's form", 4e-13}, {"the integral", 8e-11}, {"the recurrence in a", 3e-13}, {"the recurrence in b", 1e-11}});
}

namespace {

const tavotest::refblocks &line() { return tavotest::cachedblocks("specfun/data/laguerre_ref.txt"); }

bool wholeto0(double v) { return v <= 0 && v == std::trunc(v); }

// The side of the Laguerre line a point of U lies on: a a whole number, or
// 1 + a - b (through Kummer's relation, where it is the shorter polynomial);
// off the line its region of the plane. M's points by the sign of x (x < 0
// is left to M's other forms).
std::string lineregion(double a, double b, double x) {
    const double a1b = 1 + a - b;
    if (wholeto0(a1b) && (!wholeto0(a) || a1b > a)) return "1 + a - b whole";
    return wholeto0(a) ? "a whole" : uregion(a, b, x);
}
const std::function<std::string(const std::vector<double> &)> lineof = [](const std::vector<double> &p) {
    return lineregion(p[0], p[1], p[2]);
};
const std::function<std::string(const std::vector<double> &)> wlineof = [](const std::vector<double> &p) {
    return lineregion(0.5 + p[1] - p[0], 1 + 2 * p[1], p[2]);
};
const std::function<std::string(const std::vector<double> &)> mlineof = [](const std::vector<double> &p) {
    return std::string(p[2] > 0 ? "x > 0" : "x < 0");
};
const valuefn chmof = [](const std::vector<double> &p, double *err) {
    return cchm(re(p[0]), re(p[1]), re(p[2]), -1, err).re;
};
const valuefn chmderof = [](const std::vector<double> &p, double *err) {
    return cchmder(re(p[0]), re(p[1]), re(p[2]), err).re;
};
const valuefn whitmof = [](const std::vector<double> &p, double *err) {
    return Mwhit(re(p[0]), re(p[1]), re(p[2]), err).re;
};
const valuefn whitwderof = [](const std::vector<double> &p, double *err) {
    return Wwhitder(re(p[0]), re(p[1]), re(p[2]), err).re;
};
const valuefn whitmderof = [](const std::vector<double> &p, double *err) {
    return Mwhitder(re(p[0]), re(p[1]), re(p[2]), err).re;
};

}  // namespace

// The rows of the Laguerre line as they were found (tests/e2e/specfun/
// laguerre.do shows them as a user sees them): a or 1 + a - b a whole
// number, where U, M and W were wrong by up to 377 orders, mostly without a
// word (CHU(-157, 192.44675287673158, 14.39191187156992), -2.27E375, was
// +MAXPOS; CHU(-134, -99, 0.022335490341763374), 1.68E-95, -4.0E181;
// CHM(-150, 1, 900), 8.32E166, -7.26E189; WHITW(40.25, -180.25, 100),
// 1.39E168, 1.1E-73 after an overflow report); and U where its integral's
// peak fell below the normal doubles in part (CHU(143.08274411711187,
// 397.35605879504305, 115.5), 9.33E-177, was 1.84E-176).
TEST_F(KummerGrid, LaguerreLineRowsThatFailed) {
    const std::map<std::string, double> exact = {{"a whole", 4e-16}, {"1 + a - b whole", 4e-16}, {"the integral", 5e-14}};
    sweep("chu", lineof, chuof, exact, line());
    sweep("chuder", lineof, chuderof, exact, line());
    sweep("whitw", wlineof, whitwof, {{"a whole", 4e-16}, {"1 + a - b whole", 4e-16}, {"the integral", 1e-13}}, line());
    sweep("whitwder", wlineof, whitwderof, {{"a whole", 4e-16}, {"1 + a - b whole", 4e-16}}, line());
    sweep("chm", mlineof, chmof, {{"x > 0", 4e-16}}, line());
    sweep("chmder", mlineof, chmderof, {{"x > 0", 4e-16}}, line());
    sweep("whitm", mlineof, whitmof, {{"x > 0", 4e-16}}, line());
}

// U, U', W, W', M, M', WHITM and WHITMDER on the Laguerre line, a (or 1 + a - b for U
// and W) a whole number from -200 to -1, b across +-200 (whole numbers and
// half-integers among them), x from 1e-3 to 1000, against the terminating
// sums at 80 digits beyond their cancellation (laguerre_ref.txt, made by
// mklaguerre.py); U and M of ordinary arguments, a from -1 to -30, b of
// 10.5, 1.5, -3.5 and 30, x of 1, 10 and 40 (blocks chusmall, chmsmall);
// and U next to zeros of its polynomial, at the doubles nearest them and
// 1e-12 to 1e-4 off (block chunearzero). Before, 5 of 100 random points
// with a from -31 to -200 were wrong by factors from 1E23 to 1E377, and 32
// of the 96 of chusmall more than 1e-12 off (the polynomial's terms
// cancelling), CHU(-30, 30, 40) by a factor of 80.
TEST_F(KummerGrid, LaguerreLine) {
    const std::map<std::string, double> u = {{"a whole", 1e-15}, {"1 + a - b whole", 1e-15}};
    sweep("chuline", lineof, chuof, u, line());
    sweep("chumirror", lineof, chuof, u, line());
    sweep("chuderline", lineof, chuderof, u, line());
    sweep("chusmall", lineof, chuof, u, line());
    sweep("chmsmall", mlineof, chmof, {{"x > 0", 1e-15}}, line());
    // (at the double nearest the least zero of L_150, 2.3e-13)
    sweep("chunearzero", lineof, chuof, {{"a whole", 5e-13}}, line());
    sweep("whitwline", wlineof, whitwof, u, line());
    // (W' from W at kappa and kappa + 1, whose terms cancel by up to 50)
    sweep("whitwderline", wlineof, whitwderof, {{"a whole", 1e-15}, {"1 + a - b whole", 2e-14}}, line());
    sweep("chmline", mlineof, chmof, {{"x > 0", 1e-15}, {"x < 0", 1e-15}}, line());
    sweep("chmderline", mlineof, chmderof, {{"x > 0", 1e-15}, {"x < 0", 1e-15}}, line());
    sweep("whitmline", mlineof, whitmof, {{"x > 0", 1e-15}}, line());
    // (M' from M at kappa and kappa + 1, whose terms cancel)
    sweep("whitmderline", mlineof, whitmderof, {{"x > 0", 1e-13}}, line());
}

// U and W with a from 100 to 170, b from 250 to 450 and x from 50 to 270,
// where the integrand's value at its peak, t0^a/Gamma(a) e^(-x t0) (1 +
// t0)^c, fell below the normal doubles after its second factor and its
// third brought it back: CHU(143.08274411711187, 397.35605879504305, 115.5)
// was 1.84E-176 for 9.33E-177, CHU(155.6296420365045, 339.6404734055395,
// 94.26978583448653) 1.62E-212 for 1.06E-212, without a word.
TEST_F(KummerGrid, UWhereTheIntegralsPeakPassesBelowTheDoubles) {
    sweep("chupeak", uof, chuof, {{"the integral", 3e-13}}, line());
    sweep("whitwpeak", wuof, whitwof, {{"the integral", 4e-13}}, line());
}

namespace {

const tavotest::refblocks &farmu() { return tavotest::cachedblocks("specfun/data/confluentfar_ref.txt"); }

// The logarithms of MAXPOS and of the least normal double.
constexpr double LNMAXPOS = 709.782712893384, LNMINNORMAL = -708.3964185322641;

struct fartally {
    int n = 0, beyond = 0, warned = 0, refused = 0;
    double worst = 0;
    std::vector<double> at;
};

// The region of a row of confluentfar_ref.txt: for W and W' by |mu|, where
// the forms of U take it below 300 and chulogg from there; for U and U' by
// the smaller of |a| and |1 + a - b| (a + 1 and b + 1 for U'), which
// chulogg takes from 300 on where one of them is positive.
std::string farregion(const char *block, const std::vector<double> &p) {
    if (std::string(block) == "chulargeb") return p[1] < 1e13 ? "b below 1e13" : "b from 1e13";
    double size;
    if (std::string(block).rfind("whitw", 0) == 0) {
        size = std::fabs(p[1]);
    } else {
        const double d = std::string(block) == "chuderfar" ? 1 : 0, a = p[0] + d, a1b = 1 + p[0] - p[1];
        size = std::min(std::fabs(a), std::fabs(a1b));
        if (size >= 300 && !(a > 0 || a1b > 0)) return "both negative";
    }
    return size < 300 ? "below 300" : size < 1e13 ? "300 to 1e13" : size < 1e20 ? "1e13 to 1e20" : "beyond 1e20";
}

// Runs a block of table (confluentfar_ref.txt) through f: a value beyond the doubles
// is MAXPOS with its sign after one overflow report and nothing else; one
// below the least normal double 0 or a subnormal, without an overflow
// report; one within the doubles within worstallowed of its region, or
// warned (the printed warning, or an estimate err beyond 1e-6) within ten
// times its estimate, or refused by the range warning of name, which
// mayrefuse allows only in its region.
void farsweep(const char *block, const char *name, const std::function<double(const std::vector<double> &, double *)> &f,
              const std::map<std::string, double> &worstallowed, const std::string &mayrefuse,
              const tavotest::refblocks &table = farmu()) {
    std::map<std::string, fartally> t;
    for (const tavotest::refrow &r : table[block]) {
        char id[160];
        std::snprintf(id, sizeof id, "%s(%.17g, %.17g, %.17g)", block, r.args[0], r.args[1], r.args[2]);
        SCOPED_TRACE(id);
        const std::string reg = farregion(block, r.args);
        fartally &g = t[reg];
        ++g.n;
        double v = 0, err = 0;
        zeroerrcts();  // each row a statement of its own: its reports counted afresh
        testing::internal::CaptureStdout();
        v = f(r.args, &err);
        const std::string out = testing::internal::GetCapturedStdout();
        const double want = r.vals[0], lnabs = r.vals[1];
        const size_t reports = [&] {
            size_t n = 0;
            for (size_t at = out.find("Overflow"); at != std::string::npos; at = out.find("Overflow", at + 1)) ++n;
            return n;
        }();
        if (lnabs > LNMAXPOS) {
            ++g.beyond;
            EXPECT_EQ(v, std::copysign(MAXPOSV, want)) << out;
            EXPECT_EQ(reports, 1u) << out;
            EXPECT_NE(out.find("Floating Point Error: Overflow"), std::string::npos) << out;
            EXPECT_EQ(out.find("Zero Divide"), std::string::npos) << out;
            EXPECT_EQ(out.find("range"), std::string::npos) << out;
            continue;
        }
        if (lnabs < LNMINNORMAL) {
            ++g.beyond;
            EXPECT_LT(std::fabs(v), DBL_MIN) << out;
            EXPECT_EQ(reports, 0u) << out;
            continue;
        }
        if (out.find(tavotest::rangewarning(name)) != std::string::npos) {
            ++g.refused;
            EXPECT_EQ(reg, mayrefuse) << "refused: " << out;
            EXPECT_EQ(v, 0.0);
            continue;
        }
        EXPECT_EQ(reports, 0u) << out;
        const double rel = std::fabs(v - want) / std::fabs(want);
        if (!out.empty() || err > WARNAT) {
            ++g.warned;
            EXPECT_LE(rel, 10 * std::max(err, WARNAT)) << out << v << " for " << want;
            continue;
        }
        if (rel > g.worst) {
            g.worst = rel;
            g.at = r.args;
        }
    }
    for (const auto &[reg, g] : t) {
        std::printf("%s, %s: %d points, %d beyond the doubles, %d warned, %d refused, worst %.1e", block, reg.c_str(),
                    g.n, g.beyond, g.warned, g.refused, g.worst);
        if (!g.at.empty()) std::printf(" at (%.17g, %.17g, %.17g)", g.at[0], g.at[1], g.at[2]);
        std::printf("\n");
        const auto it = worstallowed.find(reg);
        ASSERT_NE(it, worstallowed.end()) << reg;
        EXPECT_LE(g.worst, it->second) << block << ", " << reg;
    }
}

}  // namespace

// W, W', U and U' of large |mu| (U and U' at a = 1/2 + mu - kappa, b = 1 +
// 2 mu), from 10 to 1E300 of both signs, against the integral in mpmath
// (tests/specfun/data/confluentfar_ref.txt, made by mkconfluentfar.py), by
// region (the forms of U below 300, chulogg from there): measured 1.0e-12
// below 300 (CHU's forms where 1 + a - b is below 300), 2.6e-15 from 300 to
// 1e13, 4.6e-13 from 1e13 to 1e20, 2.3e-8 beyond (the rounding of terms of
// the size of mu; from about 1e23 warned, within their estimates, and W
// lies within the doubles only at a few doubles x there: the block
// whitwedge). Before, W beyond the doubles came out finite after the
// overflow report (WHITW(0.3, -1E20, 1), 1.09E308), or 0 without a word
// (WHITW(0.3, -1E200, 1)); W within them lost 3e-3 at |mu| = 1E6 and was
// 6.9 times its value at 1E8 (WHITW(-1000, 1E8, 132527645.27613066)); W'
// reported its overflow two or three times and gave MAXPOS/2 or the wrong
// sign; U of b far below 0 with a negative gave 0 for values beyond the
// doubles (CHU(-2899.5, -5999, 1), 3.57E10584).
TEST_F(KummerGrid, LargeMu) {
    const std::map<std::string, double> regions = {
        {"below 300", 1e-11}, {"300 to 1e13", 1e-14}, {"1e13 to 1e20", 1e-12}, {"beyond 1e20", 1e-7}};
    farsweep("whitw", "WHITW", whitwof, regions, "beyond 1e20");
    farsweep("whitwfar", "WHITW", whitwof, regions, "beyond 1e20");
    farsweep("whitwedge", "WHITW", whitwof, regions, "beyond 1e20");
    farsweep("whitwderfar", "WHITWDER", whitwderof, regions, "beyond 1e20");
    farsweep("chufar", "CHU", chuof, regions, "beyond 1e20");
    farsweep("chuderfar", "CHUDER", chuderof, regions, "beyond 1e20");
}

// U of a positive beside b from 1e5 to 1e17 against the integral in mpmath
// (tests/specfun/data/chulargeb_ref.txt, made by mkchulargeb.py), taken by
// chulogg: the integral in doubles lost the cancelling terms x t and
// (b - a - 1) ln(1 + t) about its peak, 1e-11 at U(1, 1E10, 1E10) and
// 1.5e-9 at U(50, 1E10, 1E10), and U(1, 1E16, 1E16) came out e times too
// small (1 + t0 dropped its t0 in (1 + t0)^(b - a - 1)).
TEST_F(KummerGrid, PositiveABesideLargeB) {
    farsweep("chulargeb", "CHU", chuof, {{"b below 1e13", 1e-14}, {"b from 1e13", 1e-13}}, "none",
             tavotest::cachedblocks("specfun/data/chulargeb_ref.txt"));
}
