// The block forms of GAMMA, LOGGAMMA, ERF, ERFC, IGAMMA and IBETA against
// the same workers called once per argument: the same bits, and the same
// warnings in the same order, over arguments that reach every range, limit
// and pole, across more than one stage of a block, in each form the
// processor runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "refblocks.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/incomplete.h"
#include "core/fptrap.h"
#include "core/vecmath.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;

namespace {

class BlocksTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const double NAN_ = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

bool samebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// n points from lo to hi, then the special arguments.
std::vector<double> grid(double lo, double hi, int n, std::vector<double> special) {
    std::vector<double> v;
    for (int k = 0; k < n; ++k) v.push_back(lo + (hi - lo) * k / (n - 1));
    v.insert(v.end(), special.begin(), special.end());
    return v;
}

// The block's values and printout against one call per element; returns the
// printout.
std::string expectsame(const char *id, size_t n, const std::function<void(double *)> &block,
                const std::function<double(size_t)> &one) {
    SCOPED_TRACE(id);
    std::vector<double> got(n), want(n);
    // each form as a statement of its own: its own report counts against MATHEX
    zeroerrcts();
    const std::string blockprints = printed([&] { block(got.data()); });
    zeroerrcts();
    const std::string oneprints = printed([&] {
        for (size_t k = 0; k < n; ++k) want[k] = one(k);
    });
    EXPECT_EQ(blockprints, oneprints);
    int bad = 0;
    for (size_t k = 0; k < n && bad < 5; ++k)
        if (!samebits(got[k], want[k])) {
            ++bad;
            ADD_FAILURE() << "element " << k << ": block " << got[k] << ", one by one " << want[k];
        }
    return oneprints;
}

TEST_F(BlocksTest, OneArgumentFunctionsGiveTheSameBitsAndWarnings) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct fn {
        const char *id;
        void (*block)(const double *, int64_t, double *);
        double (*one)(double);
        std::vector<double> x;
        // the block through each of its forms (GAMMA's have a test below)
        void (*inlanes)(int, const double *, int64_t, double *);
    };
    const fn fns[] = {
        {"GAMMA", gammablock, gammaTAVO,
         grid(-181, 181, 900,
              {0.0, -0.0, -1, -7, -11, -100, -2.9999999999, -27.99999997, 1e-300, tiny, 171.5, 172, -170.6, 10,
               std::nextafter(10.0, 11.0), std::nextafter(10.0, 9.0), 1, 2, 0.5, -0.5, 1e-9, NAN_, INF, -INF}),
         nullptr},
        {"LOGGAMMA", loggammablock, loggamma,
         grid(-3, 40, 700, {0.0, -0.0, 7, std::nextafter(7.0, 8.0), std::nextafter(7.0, 6.0), 1e-300, tiny, 1e300,
                            1e306, 1, 2, -1, NAN_, INF, -INF}),
         loggammablocklanes},
        {"ERF", erfblock, erfTAVO,
         grid(-8, 8, 700, {0.0, -0.0, 0.5, -0.5, std::nextafter(0.5, 0.0), 4, 6, -6, tiny, 1e-300, NAN_, INF, -INF}),
         erfblocklanes},
        {"ERFC", erfcblock, erfcTAVO,
         grid(-30, 60, 700, {0.0, 0.47, -0.47, 4, -4, -5.5, 26.6, 26.7, 50, 50.1, 1e-300, NAN_, INF, -INF}),
         erfcblocklanes},
    };
    // every form this processor runs, besides the one the block takes
    std::vector<int> forms = {2};
    if (cpu().avx2) forms.push_back(4);
    if (cpu().avx512f) forms.push_back(8);
    for (const fn &f : fns) {
        // the logarithms of LOGGAMMA from 1e-300 to 1e300 besides its grid
        std::vector<double> x = f.x;
        if (std::strcmp(f.id, "LOGGAMMA") == 0)
            for (int k = -300; k <= 300; k += 3) x.push_back(std::pow(10.0, k) * 1.37);
        const std::string prints = expectsame(
            f.id, x.size(), [&](double *out) { f.block(x.data(), int64_t(x.size()), out); },
            [&](size_t k) { return f.one(x[k]); });
        if (std::strcmp(f.id, "GAMMA") == 0 || std::strcmp(f.id, "LOGGAMMA") == 0) {
            EXPECT_NE(prints.find(f.id), std::string::npos) << prints;
        }
        if (f.inlanes)
            for (int lanes : forms) {
                const std::string id = std::string(f.id) + " in " + std::to_string(lanes) + " lanes";
                expectsame(
                    id.c_str(), x.size(), [&](double *out) { f.inlanes(lanes, x.data(), int64_t(x.size()), out); },
                    [&](size_t k) { return f.one(x[k]); });
            }
    }
}

// GAMMA's block in each form this processor runs (eight, four and two
// lanes), with the ranges mixed within every vector (the arguments
// shuffled) and lengths that end inside a vector, a group of vectors and a
// stage: each form gives the bits of its own one-value calls, with the same
// warnings; the eight- and four-lane forms give the same bits as each other
// and as GAMMA itself; the two-lane one (other kernels of log and exp) the
// same bits up to 10 and within 4e-13 relative above.
TEST_F(BlocksTest, GammaGivesTheSameBitsInEveryForm) {
    std::vector<double> x = grid(-181, 181, 3000, {0.0, -0.0, -1, -7, -11, 1e-300, 171.5, 172, 10, 1, 2, 0.5,
                                                   std::nextafter(10.0, 11.0), NAN_, INF, -INF});
    for (int k = 0; k < 3000; ++k) x.push_back(20.0 * k / 2999);  // mostly (0, 10] and (10, 20]
    uint64_t seed = 12345;
    for (size_t k = x.size() - 1; k > 0; --k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        std::swap(x[k], x[size_t(seed >> 33) % (k + 1)]);
    }
    std::vector<int> forms;
    for (int lanes : {8, 4, 2})
        if (lanes <= vlanes()) forms.push_back(lanes);
    std::vector<std::vector<double>> values;
    for (int lanes : forms) {
        const std::string id = "GAMMA in " + std::to_string(lanes) + " lanes";
        for (size_t n : {size_t(2), size_t(7), size_t(37), size_t(517), x.size()}) {
            expectsame(
                (id + ", " + std::to_string(n) + " arguments").c_str(), n,
                [&](double *out) { gammablocklanes(lanes, x.data(), int64_t(n), out); },
                [&](size_t k) {
                    double r = 0;
                    gammablocklanes(lanes, &x[k], 1, &r);
                    return r;
                });
        }
        values.emplace_back(x.size());
        printed([&] { gammablocklanes(lanes, x.data(), int64_t(x.size()), values.back().data()); });
    }
    std::vector<double> chosen(x.size());
    printed([&] { gammablock(x.data(), int64_t(x.size()), chosen.data()); });
    for (size_t f = 0; f < forms.size(); ++f)
        for (size_t k = 0; k < x.size(); ++k) {
            const double v = values[f][k], c = chosen[k];
            if (forms[f] != 2 || !(x[k] > 10) || !std::isfinite(v)) {
                ASSERT_TRUE(samebits(v, c)) << forms[f] << " lanes, GAMMA(" << x[k] << ") = " << v << ", not " << c;
            } else {
                ASSERT_NEAR(v, c, 4e-13 * std::fabs(c)) << "2 lanes, GAMMA(" << x[k] << ")";
            }
        }
}

TEST_F(BlocksTest, IncompleteGammaAndBetaGiveTheSameBitsAndWarnings) {
    // IGAMMA: the series, the fraction, the arguments whose first terms do
    // not settle (a = 1e5 with x near a), Temme's expansion above 1e8, and
    // the warnings of a <= 0 and x < 0
    std::vector<double> a, x;
    for (double av : {1e-3, 0.5, 1.0, 3.7, 10.0, 99.5, 1e3, 1e5, 2e8, -1.0, 0.0, NAN_})
        for (double r : {0.0, -1.0, 1e-5, 0.5, 0.99, 1.0, 1.003, 1.5, 2.0, 10.0, NAN_})
            for (double shift : {0.0, 1.0}) {
                a.push_back(av);
                x.push_back(av * r + shift);
            }
    const std::string igammaprints = expectsame("IGAMMA", a.size(), [&](double *out) { igammablock(a.data(), x.data(), int64_t(a.size()), out); },
               [&](size_t k) { return igamma(a[k], x[k]); });
    EXPECT_NE(igammaprints.find("IGAMMA"), std::string::npos) << igammaprints;

    // IBETA: the fraction in x and in 1 - x, x at 0 and 1, a + b beyond 1e5
    // (the prefactor without cancellation) and both shapes of 6e4 (the
    // expansion), and the warnings outside the ranges
    std::vector<double> bx, ba, bb;
    for (double xv : {-0.1, 0.0, 1e-3, 0.3, 0.5, 0.7, 0.9, 0.999, 1.0, 1.1})
        for (double av : {0.5, 2.0, 30.0, 1e3, 6e4, -1.0})
            for (double bv : {0.5, 5.0, 80.0, 6e4}) {
                bx.push_back(xv);
                ba.push_back(av);
                bb.push_back(bv);
            }
    const std::string ibetaprints = expectsame("IBETA", bx.size(),
               [&](double *out) { ibetablock(bx.data(), ba.data(), bb.data(), int64_t(bx.size()), out); },
               [&](size_t k) { return ibeta(bx[k], ba[k], bb[k]); });
    EXPECT_NE(ibetaprints.find("IBETA"), std::string::npos) << ibetaprints;
}

}  // namespace
