// Signals during a statement: the long element loops of the operators poll
// the flags, and a batch run acts on a terminate or an interrupt that came
// while a statement ran, before it reads the next one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <signal.h>
#include <termios.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/output.h"
#include "core/symtab.h"
#include "session/signals.h"
#include "batchrun.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

int dialogues = 0;
// The interrupt dialogue answered "return to top level" at once.
void toplevel() {
    sigint_pending = 0;
    ++dialogues;
    throw abandonstmt{6};
}

// An interrupt pending when a long element loop starts is answered inside
// it: the statement is abandoned before its result is assigned. Nothing
// else in these statements polls, so a loop that does not poll lets Y be
// assigned.
TEST(Signals, LongElementLoopsAnswerAnInterrupt) {
    struct {
        const char *id, *statement;
    } cases[] = {
        {"element-wise", "Y = X + X"},
        {"with a scalar", "Y = 2 * X"},
        {"unary minus", "Y = -X"},
        {"repeated below", "Y = X ^^ 2"},
        {"repeated across", "Y = X ^^' 2"},
        {"a scalar repeated", "Y = 7 ^^ 100000"},
        {"matrix product", "Y = S * S"},
        {"matrix power", "Y = S ^ 3"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run("X = 0 ^^ 100000\rS = SHAPE(300, 300, 1)");
        interrupthook = toplevel;
        dialogues = 0;
        sigint_pending = 1;
        tavotest::run(c.statement);
        EXPECT_EQ(dialogues, 1);
        EXPECT_EQ(sigint_pending, 0);
        int16_t y = symtabfind("Y");
        EXPECT_TRUE(y < 1 || symtab[y].type == UNKNOWN);
        sigint_pending = 0;
    }
}

// Starts a statement long enough for a signal sent once it runs to come
// while it runs (60 sums of 10^7 elements, seconds), and sends sig.
void signalduringstatement(tavotest::BatchRun &r, int sig) {
    std::string s = "Y = X";
    for (int k = 0; k < 60; ++k) s += " + X";
    r.type("X = 0 ^^ 10000000\n" + s + "\n");
    ASSERT_TRUE(r.expect("* Y = X + X")) << r.output;
    ASSERT_TRUE(r.busy(0.05, "* TYPE")) << r.output;
    kill(r.pid, sig);
}

// A terminate signal during a statement ends the program in order before
// the next statement, with the status of a run cut short (it ended with 0,
// read as a success); it was lost, the rest ran and the program then waited
// in read() for ever.
TEST(Signals, BatchTerminateDuringAStatementEndsTheRun) {
    tavotest::BatchRun r;
    signalduringstatement(r, SIGTERM);
    if (HasFatalFailure()) return;
    r.type("TYPE \"after the signal\"\n");
    EXPECT_EQ(r.waitexit(), BATCHFAILED) << r.output;
    EXPECT_EQ(r.output.find("after the signal"), std::string::npos) << r.output;
    std::string log = r.log();
    EXPECT_EQ(log.substr(log.size() < 16 ? 0 : log.size() - 16), "end of TAVO.LOG\n");
}

// A terminate signal ends any long statement within a second of its work:
// each case runs for seconds undisturbed (it may not have ended when the
// signal comes), so every loop of it must reach a safe point often. What is
// measured is the CPU time the program spends from the signal to its
// shutdown, which a loaded machine does not stretch (its clock time did: a
// case failed at 1 s on a busy machine while the program had done little).
// The signal is sent once the program has spent a fifth of a second on the
// statement. A curve drawn as one polyline and the reductions before the
// SVD, eigenvalue and principal component iterations once ran to their end
// first. One test per case, so that they run side by side.
struct longstatement {
    const char *id, *setup, *statement;
    // where nonzero, the setup's "{N}" stands for a size that starts here and
    // doubles while the statement ends before the signal could come, so that
    // a fast machine is given enough work rather than a skipped case
    long size = 0;
};
const longstatement longstatements[] = {
    {"PlotOfALongCurve", "X = 1:6000000\nDRAW X &' X", "PLOT IN \"long\""},
    {"ViewOfManyMarkers", "X = 1:{N}\nDRAW X &' X LINETYPE 6 PTTYPE 2", "VIEW", 3000000},
    {"FitOfACostlyModel",
     "FUNCTION F(X) = A + B*X + C*SUM(K, 1, 300, SIN(K*X)/K)\nA = 0\nB = 0\nC = 0\nX = 1:20000\n"
     "D = X &' ((SIN ON X) + 2)",
     "FIT (A, B, C), F TO D"},
    {"IntegrateAtManyTimes", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y + SIN(T)\nT = 0:2000000",
     "R = INTEGRATE(Y'T, T)"},
    // (about two seconds each: at a quarter of that the signal could find
    // the next statement being read)
    {"Svd", "S = SHAPE(2000, 2000, SIN ON (1:4000000))", "Y = SVD(S)"},
    {"Eigen", "S = SHAPE(1600, 1600, SIN ON (1:2560000))", "Y = EIGEN(S)"},
    {"MatrixProduct", "S = SHAPE(1500, 1500, SIN ON (1:2250000))", "Y = S * S"},
    {"Prcomp", "X = SHAPE(1000, 1000, SIN ON (1:1000000))", "Y = PRCOMP(X)"},
    // the loops of the distributions: a Poisson mixture of 2e5 incomplete
    // gamma series (each polled), the inverter's search over such mixtures,
    // and a sum of 5e4 quadratures over the support; they ran on with the
    // signals pending
    {"NoncentralChisqMixture", "", "Y = CHISQF(1.9E8, 3, 1.9E8)"},
    {"NoncentralChisqQuantile", "", "Y = CHISQI(0.5, 3, 1.9E8)"},
    {"WeightedHypergeometricSum", "", "Y = HGEOMF(50000, 100000, 200000, 400000, 2)"},
    // a billion passes: the range was built whole first (8 GB, deaf to signals)
    {"ForOverAHugeRange", "X = 0", "FOR J = 1:1E9 { X = X + 1 }"},
    // an endless file read as data or as a do-file, and 10^8 histogram
    // buckets: they ran on until the backstop ended the run with 143
    {"ReadOfAnEndlessFile", "", "R = READ(\"/dev/./zero\", 10, 3)"},
    {"DoOfAnEndlessFile", "", "DO \"/dev/./zero\""},
    {"HistoOfManyBuckets", "", "H = HISTO(LIST(1, 0, 1), 1E8)"},
    // the special functions at large orders, each value a few quadratures
    // (they ran for minutes at 1E9, deaf to the signals), and complex U row
    // by row by its integral
    {"AngerWeberOfLargeOrders", "FUNCTION G(X) = ANGER(X + 0.5, 3E4) + WEBER(-X, 2E4)", "Y = G ON (1:2000000)"},
    {"ComplexTricomiRows",
     "X = 0 ^^ 2000000\nA = (X + 2.5) &' (X + 1)\nB = (X + 0.5) &' X\nZ = (X - 3) &' (X + 2)",
     "Y = CHU(A, B, Z)"},
};

void PrintTo(const longstatement &c, std::ostream *os) { *os << c.statement; }

class TerminateLongStatement : public testing::TestWithParam<longstatement> {};

// One run of a case with the setup's size n: sends the signal once the
// statement has spent a fifth of a second, and returns false when the
// statement ended before that (the run then measured nothing).
bool terminateonce(const longstatement &c, long n) {
    tavotest::BatchRun r;
    std::string setup = c.setup;
    if (size_t at = setup.find("{N}"); at != std::string::npos) setup.replace(at, 3, std::to_string(n));
    std::string statement = c.statement;
    r.type(setup + "\n" + statement + "\nTYPE \"after the statement\"\n");
    EXPECT_TRUE(r.expect("* " + statement, 60000)) << r.output;
    r.busy(0.2, "after the statement");
    size_t from = r.output.size();
    const double before = tavotest::cpuseconds(r.pid);
    kill(r.pid, SIGTERM);
    // the shutdown's line end marks the statement ended; the exit after it
    // (a sanitizer's leak check over a large heap) is not timed
    bool shut = r.expect("\r\n", 60000, from);
    const double after = tavotest::cpuseconds(r.pid);
    const long ms = std::lround((after - before) * 1000);
    int status = r.waitexit(60000);
    EXPECT_TRUE(shut) << r.output;
    // the signal found the program waiting for its next statement, and the
    // status is 0: the statement was too short to measure anything
    if (r.output.find("after the statement") != std::string::npos) return false;
    EXPECT_EQ(status, BATCHFAILED) << r.output;
    // a second, and three in the sanitizer build, whose code runs many times
    // slower
#ifdef __SANITIZE_ADDRESS__
    constexpr int limit = 3000;
#else
    constexpr int limit = 1000;
#endif
    EXPECT_GE(before, 0);
    EXPECT_GE(after, 0);
    EXPECT_LT(ms, limit) << "CPU ms from the signal to the shutdown\n" << r.output.substr(r.output.rfind("* "));
    return true;
}

TEST_P(TerminateLongStatement, EndsTheRunWithinASecond) {
    const longstatement &c = GetParam();
    // a sized case grows until it outlasts the signal: three doublings give
    // eight times the work, a limit that keeps its memory near a gigabyte
    long n = c.size;
    for (int k = 0; c.size > 0 && k < 3; ++k, n *= 2) {
        if (terminateonce(c, n) || HasFailure()) return;
    }
    if (terminateonce(c, n) || HasFailure()) return;
    // a fixed case that ends before the signal, or a sized one still too
    // short at its largest size, measures nothing on this machine
    GTEST_SKIP() << "the statement ended before the signal even at its largest size: too short on this machine";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminateLongStatement, testing::ValuesIn(longstatements),
                         [](const testing::TestParamInfo<longstatement> &i) { return std::string(i.param.id); });

// An interrupt during a statement holds its dialogue (the answers come from
// standard input) before the next statement; "top level" abandons the
// statement, and the batch run then ends with its failure status.
TEST(Signals, BatchInterruptDuringAStatementAsks) {
    tavotest::BatchRun r;
    signalduringstatement(r, SIGINT);
    if (HasFatalFailure()) return;
    r.type("n\nt\nTYPE \"after the signal\"\n");
    ASSERT_TRUE(r.expect("Command in progress aborted.")) << r.output;
    ASSERT_TRUE(r.expect("after the signal")) << r.output;
    r.type("EXISTS = NROWS(Y)\n");
    ASSERT_TRUE(r.expect("##Error")) << r.output;
    r.endinput();
    EXPECT_EQ(r.waitexit(), BATCHFAILED) << r.output;
}

// Waits until the program sleeps: after its last output it then waits in
// the read of its input (a fixed pause let a loaded machine hold it back
// before it got there).
bool asleep(tavotest::BatchRun &r) {
    for (int k = 0; k < 2000 && tavotest::processstate(r.pid) != 'S'; ++k) usleep(10000);
    return tavotest::processstate(r.pid) == 'S';
}

// An interrupt while the program waits for input, at the prompt or in a
// question, leaves every later line whole and in its order: the quit and
// resume questions refuse a statement's line, which stays for the prompt.
// The reader went on past the line a question had set aside, so that the
// prompt ran "TTYPE 5" and "YPE 6", and with no line after it the line was
// dropped and the run ended with 0. A line partly read when the signal
// comes is finished first: the question then asks (at the next line's
// start), and never takes the rest of that line ("y") as its answer.
TEST(Signals, BatchInterruptWhileReading) {
    struct {
        const char *id, *setup, *ready;  // the setup's last output before the wait
        const char *partial;             // a line's beginning sent before the signal
        const char *after;               // the lines sent after it
        bool asksfirst;                  // the question shows before the lines come
        const char *expected;
    } cases[] = {
        {"prompt, lines after", "X = 1\n", "* X = 1\n", "", "TYPE 5\nTYPE 6\nTYPE X\n", true,
         "* TYPE 5\n      = 5\n* TYPE 6\n      = 6\n* TYPE X\n  X = 1\n"},
        {"prompt, then the end", "X = 1\n", "* X = 1\n", "", "TYPE 5\n", true, "* TYPE 5\n      = 5\n"},
        {"prompt, answered", "X = 1\n", "* X = 1\n", "", "n\n\nTYPE 5\n", true,
         "[y:YES, *:NO]: n\n\nResume calculation or return to top level?  [t:TOP LEVEL, *:RESUME]: \n* TYPE 5\n"},
        {"a line half read", "Y = 3\n", "* Y = 3\n", "TYPE ", "y\nTYPE 6\n", false,
         "* TYPE y\n  Y = 3\n"},
        {"save's question", "A = 1\nSAVE A IN \"WS\"\nSAVE A IN \"WS\"\n", "keep existing file]: ", "",
         "TYPE 5\nTYPE 6\n", true, "* TYPE 5\n      = 5\n* TYPE 6\n      = 6\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type(c.setup);
        ASSERT_TRUE(r.expect(c.ready)) << r.output;
        r.type(c.partial);
        ASSERT_TRUE(asleep(r)) << r.output;
        size_t from = r.output.size();
        kill(r.pid, SIGINT);
        if (c.asksfirst) {
            ASSERT_TRUE(r.expect("Do you really want to quit TAVO?", 20000, from)) << r.output;
        }
        r.type(c.after);
        r.endinput();
        EXPECT_EQ(r.waitexit(), 0) << r.output;
        EXPECT_NE(r.output.find(c.expected, from), std::string::npos) << r.output.substr(from);
        EXPECT_NE(r.output.find("Do you really want to quit TAVO?", from), std::string::npos);
        if (std::string(c.after).find("TYPE 6") != std::string::npos) {
            EXPECT_NE(r.output.find("* TYPE 6\n      = 6\n", from), std::string::npos) << r.output.substr(from);
        }
        EXPECT_EQ(r.output.find("##Error", from), std::string::npos) << r.output.substr(from);
    }
}

// "y" to the interrupt's quit question ends the run: with the status of a
// run cut short when a statement runs (a FOR loop of 10^9 passes ended with
// 0, read as a success), and at the prompt with the status the end of input
// would give.
TEST(Signals, BatchQuitAnswerStatus) {
    struct {
        const char *id, *setup;
        const char *statement;  // cut by the signal; none: at the prompt
        int status;
    } cases[] = {
        {"a loop cut", "X = 0\n", "FOR J = 1:1E9 { X = X + 1 }", BATCHFAILED},
        {"at the prompt", "X = 0\n", nullptr, 0},
        {"at the prompt after an error", "X = NOSUCH(1)\n", nullptr, BATCHFAILED},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type(c.setup);
        ASSERT_TRUE(r.expect("* X = ")) << r.output;
        if (c.statement) {
            r.type(std::string(c.statement) + "\n");
            ASSERT_TRUE(r.expect(c.statement)) << r.output;
            ASSERT_TRUE(r.busy(0.05, "##")) << r.output;
        } else {
            ASSERT_TRUE(asleep(r)) << r.output;
        }
        kill(r.pid, SIGINT);
        ASSERT_TRUE(r.expect("Do you really want to quit TAVO?")) << r.output;
        r.type("y\nTYPE \"after\"\n");
        EXPECT_EQ(r.waitexit(), c.status) << r.output;
        EXPECT_EQ(r.output.find("     after\n"), std::string::npos) << r.output;
    }
}

// A terminate signal while a statement waits for its input (KREAD's numbers,
// KSREAD's line, a question) ends the run as a statement cut short, status 2,
// and the statement takes no answer for it: at USE's clash question USE
// went on as "overwrite", and KREAD, HELP's menu and EDIT FILE's question
// ended with 0 (SAVE's and PLOT's questions gave 2).
TEST(Signals, TerminateWhileAStatementWaits) {
    struct {
        const char *id, *setup, *statement;
        const char *ready;  // the last output before the wait ("" : the statement's echo)
    } cases[] = {
        {"KREAD's numbers", "", "X = KREAD(2, 1)", "End lines with <Enter>\n"},
        {"KREAD's second line", "", "X = KREAD(2, 1)\n1", "  1\n"},
        {"KREAD of a number", "", "X = KREAD()", "Type in number and <Enter>\n"},
        {"KSREAD's line", "", "S = KSREAD()", ""},
        {"USE's clash question", "X = 1\nSAVE X IN WS\nX = 2\n", "USE WS", "R:rename, O:overwrite]: "},
        {"SAVE's question", "X = 1\nSAVE X IN WS\n", "SAVE X IN WS", "R:overwrite, *:keep existing file]: "},
        {"PLOT's question", "DRAW LIST(1, 2)\nPLOT IN \"p\"\n", "PLOT IN \"p\"",
         "R:overwrite, *:keep existing file]: "},
        {"HELP's menu", "", "HELP", ""},
        {"EDIT FILE's question", "", "EDIT FILE \"new.txt\"", "*:return to top level]: "},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type(std::string(c.setup) + "TYPE \"ready\"\n");
        ASSERT_TRUE(r.expect("\"ready\"\n")) << r.output;
        size_t from = r.output.size();
        r.type(std::string(c.statement) + "\n");
        std::string first = c.statement;
        first = first.substr(0, first.find('\n'));
        ASSERT_TRUE(r.expect("* " + first, 20000, from)) << r.output;
        if (*c.ready) {
            ASSERT_TRUE(r.expect(c.ready, 20000, from)) << r.output;
        }
        ASSERT_TRUE(asleep(r)) << r.output;
        // what it printed before it slept, read whole
        r.expect("\x01", 200, from);
        size_t waiting = r.output.size();
        kill(r.pid, SIGTERM);
        EXPECT_EQ(r.waitexit(), BATCHFAILED) << r.output.substr(from);
        // nothing after the wait but the shutdown's line end: no answer
        // taken, no name listed, no message
        EXPECT_EQ(r.output.find_first_not_of("\r\n", waiting), std::string::npos) << r.output.substr(from);
        EXPECT_NE(access((r.folder() + "/new.txt").c_str(), F_OK), 0);
    }
}

// The end of a batch run's input inside a statement: a reader that gets
// less than it asked for says so and the run fails (KREAD(3, 1) given one
// number ended the run with 0 and X never set); waiting at the prompt, also
// after a do-file has run, the end of input and a terminate signal end the
// run with the status of its statements (after a do-file it was 2). A
// terminate signal ended a run whose statements had failed with 0: at the
// prompt, and when it came with the end of input to a reader (KREAD's
// error, then the signal at the prompt).
TEST(Signals, EndOfInputInsideAStatement) {
    enum ending { INPUTENDS, TERMINATE, BOTH };
    struct {
        const char *id;
        const char *dofile;  // tavoinit.do, run first, or null
        const char *input;
        const char *ready;   // what the output shows once the input waits
        ending how;          // the end of input, a terminate signal, or both together
        int status;
        const char *expected;  // in the output, or null
    } cases[] = {
        {"KREAD given one of three", nullptr, "X = KREAD(3, 1)\n1\n", nullptr, INPUTENDS, BATCHFAILED,
         "##Error: KREAD: the input ended after 1 of the 3 numbers asked for\n"},
        {"KREAD of a number", nullptr, "X = KREAD()\n", nullptr, INPUTENDS, BATCHFAILED,
         "##Error: KREAD: the input ended before a number was typed\n"},
        {"KSREAD", nullptr, "S = KSREAD()\n", nullptr, INPUTENDS, BATCHFAILED,
         "##Error: KSREAD: the input ended before the line was typed\n"},
        {"KSREAD continued", nullptr, "S = KSREAD()\nabc\\\n", nullptr, INPUTENDS, BATCHFAILED,
         "##Error: KSREAD: the input ended before the line was typed\n"},
        {"a do-file, then the end", "X = 1\n", "", "* X = 1\n", INPUTENDS, 0, nullptr},
        {"a do-file, then a terminate", "X = 1\n", "", "* X = 1\n", TERMINATE, 0, nullptr},
        {"a do-file's KREAD", "X = KREAD(2, 1)\nTYPE \"not reached\"\n", "5\n", nullptr, INPUTENDS, BATCHFAILED,
         "##Error: KREAD: the input ended after 1 of the 2 numbers asked for\n"},
        {"an earlier error, then SIGTERM at the prompt", nullptr, "X = (1\nX = 1\n", "* X = 1\n", TERMINATE,
         BATCHFAILED, "##Syntax Error"},
        {"SIGTERM with the end of input at KREAD", nullptr, "X = (1\nK = KREAD(3, 1)\n", "End lines with <Enter>\n",
         BOTH, BATCHFAILED, nullptr},
        {"SIGTERM with the end of input at KSREAD", nullptr, "X = (1\nS = KSREAD()\n", "* S = KSREAD()\n", BOTH,
         BATCHFAILED, nullptr},
        {"SIGTERM with the end of input at READ(\"CON\")", nullptr, "X = (1\nR = READ(\"CON\")\n",
         "after last number\n", BOTH, BATCHFAILED, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        if (c.dofile) {
            std::FILE *f = std::fopen((r.folder() + "/tavoinit.do").c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs(c.dofile, f);
            std::fclose(f);
        }
        r.type(c.input);
        if (c.ready) {
            ASSERT_TRUE(r.expect(c.ready)) << r.output;
            ASSERT_TRUE(asleep(r)) << r.output;
        }
        if (c.how != TERMINATE) r.endinput();
        if (c.how != INPUTENDS) kill(r.pid, SIGTERM);
        EXPECT_EQ(r.waitexit(), c.status) << r.output;
        if (c.expected) {
            EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        }
        EXPECT_EQ(r.output.find("not reached"), std::string::npos) << r.output;
    }
}

// A workspace or a text file that is a pipe whose writer has not written yet
// (a decompressing pipe, a slow mount): Ctrl-C asks, and "resume" reads on
// when the writer writes; a terminate signal ends the run with 2. USE
// printed "error reading the workspace file: Interrupted system call" before
// the question, so that resuming could not resume, and ended with 0 on the
// terminate signal; TYPE FILE likewise.
TEST(Signals, WaitOnASlowFile) {
    struct {
        const char *id, *statement, *file;
        int sig;
        const char *expected;  // after the writer has written, for a resumed read
    } cases[] = {
        {"USE, interrupt", "USE \"F.SAV\"", "F.SAV", SIGINT, "RESUME]: \nZ\n"},
        {"USE, terminate", "USE \"F.SAV\"", "F.SAV", SIGTERM, nullptr},
        {"TYPE FILE, interrupt", "TYPE FILE \"F.TXT\"", "F.TXT", SIGINT, "RESUME]: \nthe slow line\n"},
        {"TYPE FILE, terminate", "TYPE FILE \"F.TXT\"", "F.TXT", SIGTERM, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type("Z = 5\nSAVE Z IN WS\nDELETE Z\nTYPE \"ready\"\n");
        ASSERT_TRUE(r.expect("\"ready\"\n")) << r.output;
        std::string fifo = r.folder() + "/" + c.file;
        std::string contents = std::string(c.file) == "F.SAV" ? tavotest::filetext(r.folder() + "/WS.SAV")
                                                              : std::string("the slow line\n");
        ASSERT_FALSE(contents.empty());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        // the writer, open and silent: the program's open goes through and
        // its read waits
        int writer = open(fifo.c_str(), O_RDWR);
        ASSERT_GE(writer, 0);
        size_t from = r.output.size();
        r.type(std::string(c.statement) + "\n");
        ASSERT_TRUE(r.expect(std::string("* ") + c.statement, 20000, from)) << r.output;
        ASSERT_TRUE(asleep(r)) << r.output;
        kill(r.pid, c.sig);
        if (c.sig == SIGINT) {
            ASSERT_TRUE(r.expect("Do you really want to quit TAVO?", 20000, from)) << r.output;
            r.type("n\n\n");
            ASSERT_TRUE(r.expect("RESUME]: \n", 20000, from)) << r.output;
            ASSERT_EQ(write(writer, contents.data(), contents.size()), ssize_t(contents.size()));
            close(writer);
            r.type("TYPE \"after\"\n");
            ASSERT_TRUE(r.expect("\"after\"\n", 20000, from)) << r.output;
            EXPECT_NE(r.output.find(c.expected, from), std::string::npos) << r.output.substr(from);
            r.endinput();
            EXPECT_EQ(r.waitexit(), 0) << r.output.substr(from);
        } else {
            EXPECT_EQ(r.waitexit(), BATCHFAILED) << r.output.substr(from);
            close(writer);
        }
        EXPECT_EQ(r.output.find("##", from), std::string::npos) << r.output.substr(from);
    }
}

// A stack overflow reaches the segmentation-fault handler, which runs on a
// stack of its own: the program ends with status 5 and its message (it died
// of the signal, status 139, since the overflowed stack had no room for the
// handler). The stack is made small so that the recursion reaches its end
// at once.
int deeper(int n) {
    volatile char frame[1024];
    frame[0] = char(n);
    frame[sizeof frame - 1] = char(n);
    if (n == 0) return frame[0];
    return deeper(n - 1) + frame[sizeof frame - 1];
}

TEST(SignalsDeathTest, StackOverflowReachesTheHandler) {
    EXPECT_EXIT(
        {
            struct rlimit rl;
            getrlimit(RLIMIT_STACK, &rl);
            rl.rlim_cur = 4 * 1024 * 1024;
            setrlimit(RLIMIT_STACK, &rl);
            installsignals();
            volatile int n = 1 << 30;
            _exit(deeper(n) == 7 ? 3 : 4);
        },
        testing::ExitedWithCode(5), "");
}

// A terminate signal ends the program within about a second even while a
// loop runs that never polls the flags: the process ends itself, killed by
// the signal (the orderly end that the polling gives has status 2), with the
// terminal in its mode again and the log holding what the finished
// statements wrote, and a last line that tells why. The loop here is the
// program's signal handling, the line editor's terminal mode and a log in a
// child process that spins for 30 seconds unless something ends it.
TEST(SignalsDeathTest, TerminateBackstopEndsALoopThatNeverPolls) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    tavotest::tempfolder scratch("tavobackstop");
    ASSERT_FALSE(scratch.path.empty());
    const std::string path = scratch.path + "/TAVO.LOG";
    auto sent = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            dup2(slave, 0);
            dup2(slave, 1);
            gl_init();
            if (!gl_charmode()) _exit(4);
            logfile = std::fopen(path.c_str(), "w");
            std::fputs("* A = 1\n", logfile);
            std::fflush(logfile);  // as the command loop does when a statement ends
            std::fputs("* the statement that runs on\n", logfile);
            backstoplog(fileno(logfile));
            installsignals();
            kill(getpid(), SIGTERM);
            auto start = std::chrono::steady_clock::now();
            volatile unsigned long spins = 0;
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) spins = spins + 1;
            _exit(3);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(20));
    struct termios t;
    ASSERT_EQ(tcgetattr(master, &t), 0);
    EXPECT_NE(t.c_lflag & ICANON, 0u);
    EXPECT_NE(t.c_lflag & ECHO, 0u);
    std::ifstream in(path);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log, "* A = 1\nend of TAVO.LOG: the terminate signal cut a statement short\n");
    close(master);
    close(slave);
}

// A shutdown blocked in a write after a terminate signal (standard output a
// pipe that no program reads, the shutdown's line end waiting in it) is
// ended by the backstop's clock, killed by the signal: the orderly end
// disarmed the backstop and waited for ever. The child's own watchdog ends
// a run that the backstop does not, with a status of its own.
TEST(SignalsDeathTest, TerminateBackstopEndsABlockedShutdown) {
    EXPECT_EXIT(
        {
            int p[2];
            if (pipe(p) != 0) _exit(4);
            fcntl(p[1], F_SETFL, O_NONBLOCK);
            static char block[4096];
            while (write(p[1], block, sizeof block) > 0) {
            }
            fcntl(p[1], F_SETFL, 0);
            dup2(p[1], 1);
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::seconds(120));
                _exit(3);
            }).detach();
            installsignals();
            kill(getpid(), SIGTERM);
            orderlyshutdown(BATCHFAILED);
            _exit(5);
        },
        testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
