// An interrupt during a long hypothesis test is answered within a second of
// the program's work: every loop of the test workers whose work grows with
// the data, their sorts among them, counts its work and polls. Each case
// would run for seconds (KEN1T and KEN2T for minutes: their work grows as
// the square of the sample and of the table's cells), and is interrupted
// once the program has spent a fifth of a second on it, so that each costs
// little. What is measured is the CPU time the program spends from the
// signal to the interrupt's question, which a loaded machine does not
// stretch. KEN2T of a 500 by 500 table still computed 45 s after the
// signal. The workers whose work is one pass over the data (the t tests,
// PEART, the chi-square tests, the normality tests) take no seconds on any
// sample that fits in memory and have no row here.
#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <ostream>
#include <string>

#include "batchrun.h"
#include "core/exitsig.h"
#include "testenv.h"

namespace {

struct longtest {
    const char *id, *setup, *statement;
};

// Samples of 4E6 values (two samples take a few hundred MB): their sorts
// take seconds.
const char *const SAMPLES = "X = SIN ON (1:4000000)\nY = COS ON (1:4000000)";

const longtest longtests[] = {
    {"Ken1tOfManyPairs", "X = SIN ON (1:60000)\nY = COS ON (1:60000)", "R = KEN1T(X, Y)"},
    {"Ken2tOfALargeTable", "T = SHAPE(300, 300, LIST(1:90000)*0 + 1)", "R = KEN2T(T)"},
    {"Mwt", SAMPLES, "R = MWT(X, Y)"},
    {"Speart", SAMPLES, "R = SPEART(X, Y)"},
    {"Wil1t", SAMPLES, "R = WIL1T(X, 0.1)"},
    {"Wil2t", SAMPLES, "R = WIL2T(X, Y)"},
    {"Ks2t", SAMPLES, "R = KS2T(X, Y)"},
    {"Kwtest", "M = (SIN ON (1:3000000)) &' (COS ON (1:3000000))", "R = KWTEST(M)"},
};

void PrintTo(const longtest &c, std::ostream *os) { *os << c.statement; }

class InterruptLongTest : public testing::TestWithParam<longtest> {};

TEST_P(InterruptLongTest, AsksWithinASecond) {
    const longtest &c = GetParam();
    tavotest::BatchRun r;
    const std::string statement = c.statement;
    r.type(std::string("STATPSW = 0\n") + c.setup + "\n" + statement + "\n");
    ASSERT_TRUE(r.expect("* " + statement, 60000)) << r.output;
    const size_t echo = r.output.size();
    // (the prompt of the next line comes once the statement has ended)
    r.busy(0.2, "* ");
    const size_t from = r.output.size();
    const double before = tavotest::cpuseconds(r.pid);
    kill(r.pid, SIGINT);
    const bool asked = r.expect("Do you really want to quit TAVO?", 60000, from);
    const double after = tavotest::cpuseconds(r.pid);
    const long ms = std::lround((after - before) * 1000);
    // on a fast machine a case may end before the signal comes: it then
    // measures nothing, and is skipped rather than failed
    if (r.output.find("* ", echo) < from) {
        r.endinput();
        r.waitexit(60000);
        GTEST_SKIP() << "the statement ended before the signal: too short on this machine";
    }
    EXPECT_TRUE(asked) << r.output;
    // "no" to quitting, "top level": the statement is abandoned
    r.type("n\nt\n");
    EXPECT_TRUE(r.expect("Command in progress aborted.", 60000, from)) << r.output;
    r.endinput();
    EXPECT_EQ(r.waitexit(60000), tavo::BATCHFAILED) << r.output;
    ASSERT_TRUE(before >= 0 && after >= 0);
    EXPECT_LT(ms, tavotest::signalanswerms()) << "CPU ms from the signal to the question\n" << r.output.substr(echo);
}

INSTANTIATE_TEST_SUITE_P(Hyptest, InterruptLongTest, testing::ValuesIn(longtests),
                         [](const testing::TestParamInfo<longtest> &i) { return std::string(i.param.id); });

}  // namespace
