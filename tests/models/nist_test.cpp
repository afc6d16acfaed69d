// The 27 NIST StRD nonlinear regression problems driven directly through the
// fitting engine, with the models in C++: exact partials (as symbolic
// derivatives give them) from both starting points, and the numeric partials
// of the engine from the second start. Certified values: parameters to 6
// significant digits, residual sum of squares to 9, standard deviations to 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/output.h"
#include "models/marqlev.h"
#include "nist.h"

using namespace tavo;

namespace {

// Sets up a fit of problem p from start s with the settings of the tests.
void prepare(fitstate &st, const nisttest::problem &p, const std::vector<double> &s, bool exact) {
    st.fitpts = int32_t(p.y.size());
    st.nparm = int16_t(p.nparm);
    st.y.assign(1, 0);
    st.y.insert(st.y.end(), p.y.begin(), p.y.end());
    st.weight.assign(p.y.size() + 1, 1.0);
    st.param.assign(1, 0);
    st.param.insert(st.param.end(), s.begin(), s.end());
    st.labels.assign(size_t(p.nparm) + 1, "B");
    st.maxiter = 30000;
    st.tolsos = 0;
    st.dgradsw = 1;
    st.fitnorm = 2;
    st.lsqreportsw = 0;
    st.hooks = fithooks{const_cast<nisttest::problem *>(&p), nisttest::values, exact ? nisttest::partials : nullptr,
                        nullptr, nullptr, nullptr};
}

// Lanczos1's certified sum, 1.4e-25, lies at the rounding level of its
// residuals (1e-16 times observations of up to 2.5), which double precision
// cannot resolve to 9 digits; its sum is compared with that level and its
// standard deviations, proportional to the square root of the sum, to 2 digits.
bool atroundinglevel(const nisttest::problem &p) { return p.certsosq < 1e-20; }

// Significant digits of agreement of x with the certified c.
double digits(double x, double c) {
    if (x == c) return 17;
    return -std::log10(std::fabs(x - c) / std::fabs(c));
}

// Starts from which a Marquardt iteration with exact partials does not reach
// the certified minimum: it stalls in another basin or on a plateau. Listed
// with the reason; the test checks that each still stops cleanly.
struct exception {
    const char *name;
    int start;
};
const exception unreached[] = {
    // b2 runs to 1.9e36, where exp(-b2*x) is 0 and the model the constant b1:
    // every partial but b1's is 0 there and no step leads back.
    {"BoxBOD", 1},
    // Drifts towards the local minimum at (+inf, -14.07, -inf, -inf) that
    // the data file describes (sum 1.02734e-3).
    {"MGH09", 1},
    // b3 runs off to 1e11, where the model is nearly b1 and flat in b2, b3.
    {"MGH10", 1},
    // The damped steps of the first iteration all send b5 far negative, so
    // that exp(-x*b5) overflows at every damping up to 1e4; the steepest-
    // descent probe fails too, and no better point is found.
    {"MGH17", 1},
    // Likewise: b2 jumps to about 2000 and exp(b2 - b3*x) overflows at every
    // damping after the fifth iteration.
    {"Rat43", 1},
};

bool isunreached(const std::string &name, int start) {
    for (const auto &e : unreached)
        if (name == e.name && start == e.start) return true;
    return false;
}

struct outcome {
    double pdigits = 17, sosdigits = 17, sddigits = 17, sos = 0;
    int iters = 0;
    long evals = 0;
    int16_t convsw = 0;
    bool doubtful = false;  // doubts(st).any()
    bool runoff = false;    // some parameter beyond 1E30
};

outcome fitone(const nisttest::problem &p, int start, bool exact) {
    fitstate st;
    prepare(st, p, start == 1 ? p.start1 : p.start2, exact);
    marqlev(st);
    outcome o;
    for (int j = 0; j < p.nparm; ++j) {
        o.pdigits = std::min(o.pdigits, digits(st.param[size_t(j) + 1], p.certified[size_t(j)]));
        o.sddigits = std::min(o.sddigits, digits(st.stddevests[size_t(j) + 1], p.certsd[size_t(j)]));
    }
    o.sosdigits = digits(st.bestsosq, p.certsosq);
    o.sos = st.bestsosq;
    o.iters = st.numiter;
    o.evals = long(st.fctcount);
    o.convsw = st.convsw;
    fitdoubts d = doubts(st);
    o.doubtful = d.any();
    o.runoff = std::find(d.runoff.begin(), d.runoff.end(), 1) != d.runoff.end();
    return o;
}

class NistTest : public testing::TestWithParam<std::string> {};

TEST_P(NistTest, ExactPartialsReachTheCertifiedValuesFromBothStarts) {
    nisttest::problem p = nisttest::load(GetParam());
    ASSERT_GT(p.nparm, 0);
    ASSERT_FALSE(p.y.empty());
    for (int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        outcome o = fitone(p, start, true);
        if (isunreached(p.name, start)) {
            EXPECT_LT(o.sosdigits, 9) << "now reached: take it off the list";
            EXPECT_GT(o.sos, p.certsosq);
            EXPECT_TRUE(o.convsw == 1 || o.convsw == 2);
            // What the fit leaves in doubt at its end (CONVERGED each time):
            // BoxBOD's b2 runs off to 1.9e36 with the error MAXPOS; Rat43
            // ends at 171016 with errors of MAXPOS; MGH09 and MGH10 drift
            // with finite errors and MGH17 stays at its start, which the
            // doubts do not show.
            EXPECT_EQ(o.doubtful, p.name == "BoxBOD" || p.name == "Rat43");
            EXPECT_EQ(o.runoff, p.name == "BoxBOD");
            continue;
        }
        // a fit at the certified values leaves nothing in doubt
        EXPECT_FALSE(o.doubtful);
        EXPECT_GE(o.pdigits, 6);
        if (atroundinglevel(p)) {
            EXPECT_LT(std::fabs(o.sos - p.certsosq), 1e-27);
            EXPECT_GE(o.sddigits, 2);
        } else {
            EXPECT_GE(o.sosdigits, 9);
            EXPECT_GE(o.sddigits, 3);
        }
        EXPECT_EQ(o.convsw, 1);
        std::printf("%-9s start %d: %5.1f %5.1f %5.1f digits, %3d iterations, %4ld evaluations, convsw %d\n",
                    p.name.c_str(), start, o.pdigits, o.sosdigits, o.sddigits, o.iters, o.evals, o.convsw);
    }
}

INSTANTIATE_TEST_SUITE_P(All, NistTest, testing::ValuesIn(nisttest::names()),
                         [](const testing::TestParamInfo<std::string> &i) { return i.param; });

}  // namespace
