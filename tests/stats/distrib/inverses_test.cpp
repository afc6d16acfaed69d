// The distribution inverter on plain functions, and the quantiles and
// inverses built on it: R's quantiles, round trips q(p(x)) in both tails,
// the refusals, the searches that find nothing and the argument array.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "refblocks.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/sampling.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::rangewarning;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;
// Single precision, the inverter's own stop.
constexpr double SINGLE = 6e-8;

class Inverter : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

int calls;
double square(const double *a) {
    ++calls;
    return a[1] * a[1];
}

TEST_F(Inverter, PlainFunctions) {
    double args[2] = {0, 0};
    calls = 0;
    double x = dinvf(square, 1, 1, 0, 10, 2, args);
    EXPECT_NEAR(x, std::sqrt(2.0), SINGLE * x);
    // the last trial point stays in the array, within single precision
    EXPECT_NEAR(args[1], x, SINGLE * x);
    EXPECT_LT(calls, 40);
    // both ends give 98: the first move goes from lo towards hi, and the
    // search finds the negative root
    x = dinvf(square, 1, 1, -10, 10, 2, args);
    EXPECT_NEAR(x, -std::sqrt(2.0), SINGLE * 2);
    // no sign change within reach: MAXPOS, also in the array
    for (const double target : {2.0, -2.0}) {
        SCOPED_TRACE(target);
        args[1] = 0;
        EXPECT_EQ(dinvf(square, 1, 1, target > 0 ? 2 : -3, 10, target, args), MAXPOS);
        EXPECT_EQ(args[1], MAXPOS);
    }
    // a residual exactly 0 at lo ends the search after one evaluation
    calls = 0;
    EXPECT_EQ(dinvf(square, 1, 1, 3, 10, 9, args), 3);
    EXPECT_EQ(calls, 1);
    // a count outside 1..6 gives lo without calling the function
    for (int16_t count : {0, 7}) {
        calls = 0;
        EXPECT_EQ(dinvf(square, count, 1, 4, 10, 2, args), 4);
        EXPECT_EQ(calls, 0);
    }
}

class Inverses : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using args = std::vector<double>;

const refblocks &rrefs() {
    static const refblocks r("stats/distrib/data/rtables.txt");
    return r;
}

// R's quantiles: the search and the Newton steps leave about the accuracy of
// the distribution function divided by its slope.
TEST_F(Inverses, QuantilesAgainstR) {
    struct qcase {
        const char *block;
        std::function<double(const args &)> q;
        double rtol;
    };
    const std::vector<qcase> cases = {
        {"qchisq", [](const args &a) { return chisqi(a[0], a[1], 0); }, 2e-13},
        {"qt", [](const args &a) { return stuti(a[0], a[1], 0); }, 2e-13},
        {"qbeta", [](const args &a) { return betai(a[0], a[1], a[2], 0, 0, 1); }, 2e-13},
        {"qgamma", [](const args &a) { return gammai(a[0], a[1], a[2], 0); }, 2e-13},
    };
    for (const qcase &c : cases) {
        SCOPED_TRACE(c.block);
        worstcase w;
        for (const auto &r : rrefs()[c.block]) w.add(r.args, c.q(r.args), r.vals[0], c.rtol, 1e-300);
        w.check(c.block);
    }
    // the F quantile against mpmath (R's is off by 4e-7 at p = 1e-4, df1 = 1)
    static const refblocks py("stats/distrib/data/pytables.txt");
    worstcase w;
    for (const auto &r : py["qf"]) w.add(r.args, qfi(r.args[0], r.args[1], r.args[2], 0), r.vals[0], 2e-13, 1e-300);
    w.check("qf");
}

// q(p(x)) = x in both tails, central and noncentral; near p = 1 within what
// the rounding of p leaves, half a unit of 1 over the density.
TEST_F(Inverses, RoundTrips) {
    struct trip {
        const char *id;
        std::function<double(double)> f, q, d;
        std::vector<double> xs;
        double rtol;
    };
    const std::vector<trip> cases = {
        {"chisq", [](double x) { return chisqf(x, 5, 0); }, [](double p) { return chisqi(p, 5, 0); },
         [](double x) { return chisqd(x, 5, 0); },
         {0.01, 0.5, 4, 20, 40}, 1e-13},
        {"chisq-nc", [](double x) { return chisqf(x, 3, 7); }, [](double p) { return chisqi(p, 3, 7); },
         [](double x) { return chisqd(x, 3, 7); },
         {0.2, 3, 10, 40}, 1e-12},
        {"t", [](double x) { return stutf(x, 4.5, 0); }, [](double p) { return stuti(p, 4.5, 0); },
         [](double x) { return stutd(x, 4.5, 0); },
         {-60, -3, -0.2, 0.4, 2.5}, 1e-13},
        {"t-nc", [](double x) { return stutf(x, 12, 1.5); }, [](double p) { return stuti(p, 12, 1.5); },
         [](double x) { return stutd(x, 12, 1.5); },
         {-2, 0.3, 1.5, 4}, 1e-10},
        {"t-far", [](double x) { return stutf(x, 1, 0); }, [](double p) { return stuti(p, 1, 0); },
         [](double x) { return stutd(x, 1, 0); },
         {-1e6, -7000, 9000}, 1e-12},
        {"|t|", [](double x) { return astutf(x, 6, 0); }, [](double p) { return astuti(p, 6, 0); },
         [](double x) { return astutd(x, 6, 0); },
         {0.05, 1, 3, 8}, 1e-12},
        {"F", [](double x) { return qff(x, 3, 11, 0); }, [](double p) { return qfi(p, 3, 11, 0); },
         [](double x) { return qfd(x, 3, 11, 0); },
         {0.01, 0.7, 2, 9}, 1e-13},
        {"F-nc", [](double x) { return qff(x, 3, 11, 4); }, [](double p) { return qfi(p, 3, 11, 4); },
         [](double x) { return qfd(x, 3, 11, 4); },
         {0.05, 1, 3, 12}, 1e-12},
        {"beta", [](double x) { return betaf(x, 2.5, 0.8, 0, 1, 3); },
         [](double p) { return betai(p, 2.5, 0.8, 0, 1, 3); }, [](double x) { return betad(x, 2.5, 0.8, 0, 1, 3); },
         {1.01, 1.8, 2.5, 2.999}, 1e-13},
        {"beta-nc", [](double x) { return betaf(x, 2, 3, 5, 0, 1); }, [](double p) { return betai(p, 2, 3, 5, 0, 1); },
         [](double x) { return betad(x, 2, 3, 5, 0, 1); },
         {0.01, 0.3, 0.8}, 1e-12},
        {"gamma", [](double x) { return gammafTAVO(x, 0.4, 2, 1); }, [](double p) { return gammai(p, 0.4, 2, 1); },
         [](double x) { return gammad(x, 0.4, 2, 1); },
         {1.001, 1.5, 4, 15}, 1e-13},
        // the starts of the Halley steps: the leading term of P for a small
        // shape in both tails, Wilson and Hilferty's cube for a large one,
        // Paulson's for F, whose root is missing far out for few degrees
        // of freedom (the inverter's way then)
        {"gamma small", [](double x) { return gammafTAVO(x, 0.02, 1, 0); }, [](double p) { return gammai(p, 0.02, 1, 0); },
         [](double x) { return gammad(x, 0.02, 1, 0); },
         {1e-200, 1e-30, 1e-3, 0.5, 3}, 1e-13},
        {"gamma large", [](double x) { return gammafTAVO(x, 150, 1, 0); }, [](double p) { return gammai(p, 150, 1, 0); },
         [](double x) { return gammad(x, 150, 1, 0); },
         {60, 120, 150, 190, 240}, 1e-13},
        {"chisq small", [](double x) { return chisqf(x, 0.3, 0); }, [](double p) { return chisqi(p, 0.3, 0); },
         [](double x) { return chisqd(x, 0.3, 0); },
         {1e-40, 1e-5, 0.1, 2, 25}, 1e-13},
        {"F few", [](double x) { return qff(x, 1, 1, 0); }, [](double p) { return qfi(p, 1, 1, 0); },
         [](double x) { return qfd(x, 1, 1, 0); },
         {1e-6, 0.3, 1, 40, 1e5}, 1e-12},
        {"F many", [](double x) { return qff(x, 3000, 2, 0); }, [](double p) { return qfi(p, 3000, 2, 0); },
         [](double x) { return qfd(x, 3000, 2, 0); },
         {0.1, 0.9, 5, 300}, 1e-12},
    };
    for (const trip &c : cases) {
        for (double x : c.xs) {
            SCOPED_TRACE(std::string(c.id) + " " + std::to_string(x));
            const double p = c.f(x);
            EXPECT_NEAR(c.q(p), x, c.rtol * std::fabs(x) + (p > 0.5 ? EPS / c.d(x) : 0));
        }
    }
}

TEST_F(Inverses, RefusalsAndEnds) {
    struct refusal {
        const char *label;
        std::function<double()> f;
    };
    const std::vector<refusal> refused = {
        {"CHISQI", [] { return chisqi(0.95, 0, 0); }},  // df absent
        {"CHISQI2", [] { return chisqi2(0.95, -1, 0); }},
        {"CHISQI3", [] { return chisqi3(1, 3, 2); }},
        {"STUTI1", [] { return stuti(0.5, 10, -1); }},
        {"STUTI2", [] { return stuti2(0.9, 0, 0); }},  // t = 0
        {"STUTI3", [] { return stuti3(0.9, 1, 0.5); }},
        {"ASTUTI1", [] { return astuti(0, 5, 0); }},
        {"ASTUTI2", [] { return astuti2(0.5, -1, 0); }},
        {"ASTUTI3", [] { return astuti3(0.5, 1, 0); }},
        {"QFI1", [] { return qfi(0.95, 0, 1, 0); }},  // df1 absent
        {"QFI2", [] { return qfi2(0.5, 0, 1, 0); }},
        {"QFI3", [] { return qfi3(0.5, 1, 1, -1); }},
        {"QFI4", [] { return qfi4(0.5, 1, 1, 0); }},
        {"BETAI", [] { return betai(1.5, 2, 2, 0, 0, 1); }},
        {"BETAI", [] { return betai(0.5, 2, 2, 0, 1, 0); }},
        {"GAMMAI", [] { return gammai(0.5, 0, 1, 0); }},
    };
    for (const refusal &c : refused) {
        SCOPED_TRACE(c.label);
        double r = 1;
        EXPECT_EQ(printed([&] { r = c.f(); }), rangewarning(c.label));
        EXPECT_EQ(r, 0.0);
    }
    // BETAI takes what BETAF takes: a > b and other intervals
    EXPECT_NEAR(betai(0.5, 2, 1, 0, 0, 1), std::sqrt(0.5), 4 * EPS);
    EXPECT_NEAR(betai(0.5, 2, 2, 0, 1, 3), 2, 4 * EPS);
    EXPECT_EQ(betai(0, 2, 2, 0, 1, 3), 1);
    EXPECT_EQ(betai(1, 2, 2, 0, 1, 3), 3);
    EXPECT_NEAR(gammai(0.5, 1, 1, 0), std::log(2.0), 4 * EPS);
    EXPECT_EQ(gammai(1, 2, 1, 3), MAXPOS);
    EXPECT_NEAR(stuti(0.5, 10, 0), 0, 1e-15);
    EXPECT_NEAR(astuti(0.9, 7, 0), stuti(0.95, 7, 0), 1e-13);
    // the inverses in a parameter, to single precision
    EXPECT_NEAR(chisqi2(chisqf(3, 4.5, 0), 3, 0), 4.5, 4.5 * SINGLE);
    EXPECT_NEAR(chisqi3(chisqf(9, 3, 2.5), 9, 3), 2.5, 2.5 * SINGLE);
    EXPECT_NEAR(stuti2(stutf(2, 7.5, 0), 2, 0), 7.5, 7.5 * 10 * SINGLE);
    EXPECT_NEAR(stuti3(stutf(2, 7, 1.2), 2, 7), 1.2, 1.2 * SINGLE);
    EXPECT_NEAR(qfi4(qff(3, 2, 9, 4), 3, 2, 9), 4, 4 * SINGLE);
    // no noncentrality reaches a p above the central value: MAXPOS
    EXPECT_EQ(chisqi3(chisqf(3, 2, 0) + 0.05, 3, 2), MAXPOS);
    // a chi-square quantile below 1e-6 is found (the old search began there)
    EXPECT_NEAR(chisqi(1e-6, 1, 0) / 1.5707963267954e-12, 1, 1e-12);
}

}  // namespace
