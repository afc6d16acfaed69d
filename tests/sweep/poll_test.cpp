// The sweep of work that grows with the data: every loop of a built-in whose
// count grows with the user's data or argument polls the interrupt and
// terminate flags, so that Ctrl-C answers within a moment whatever the size.
// Each row runs its statement twice after its setup, with the setup's N first
// small, then large, and with an interrupt pending that the counting hook
// below answers "resume" at every poll until the row's K-th, where it
// abandons the statement as "top level" does. On the small data the
// statement ends before its K-th poll (so the polls counted are the
// built-in's, not the reading of the line); on the large data it is
// abandoned at the K-th, which a loop that never polls does not reach: it
// runs to its end and the row fails. The large data take milliseconds to
// reach K polls, and a deaf loop a second or so to end. The built-ins of a
// row are the names after its path in tests/sweep/tables.txt (the setups use
// others). Rows whose loops ran deaf before this sweep: QRFAC, DECONV,
// CROSSCORR, CROSSCOV, COV, CORR, the DFTs, CDF, MST, IINTERPOLATE of
// falling abscissae (13 s at 30000), SMOOTH (19 s at 10^5 rows over 5E4),
// CONTOUR, LINPROG, RANPERM, TREECURVE's search of the root, LINREG's
// listing of the data and MLOGREG's Newton polish and final Hessian.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/output.h"
#include "testenv.h"

namespace {

struct pollrow {
    const char *setup;      // makes the data from N
    const char *statement;  // the work
    int small, large;       // N of the two runs
    int polls = 24;         // the poll at which the interrupt abandons the statement
};

// clang-format off
const char *const SQUARE = "A = SHAPE(N, N, SIN ON (1:(N*N))) + DIAG(LIST(1:N)*0 + 3)\nB = COS ON (1:N)";
const char *const SAMPLE = "X = SIN ON (1:N)\nY = COS ON ((1:N)*1.7)";
const char *const CURVE = "X = SIN ON (1:N)\nD = (1:N) &' X\nQ = (1:N)*0.999 + 0.5\nV = N + 0.5 - (1:N)";
const char *const POINTS2 = "P = (SIN ON ((1:N)*1.3)) &' (COS ON ((1:N)*0.77))";
const char *const TREE = "P = (SIN ON ((1:N)*1.3)) &' (COS ON ((1:N)*0.77))\nD = DISTS(P)\nT = AVERAGELINK(D)";
const char *const LINKED = "P = (SIN ON ((1:N)*1.3)) &' (COS ON ((1:N)*0.77))\nD = DISTS(P)\nT = SINGLELINK(D)";
const char *const SURFACE = "S = CROSS(LIST(1:N), LIST(1:N)) &' (SIN ON (LIST(1:(N*N))*0.37))";
const char *const TABLE = "T = SHAPE(N, N, LIST(1:(N*N))*0 + 1)";
const char *const CLASSES = "X = (SIN ON (1:N)) &' (COS ON ((1:N)*1.7))\n"
                            "X = X &' (1 + ((X COL 1) + (SIN ON ((1:N)*0.3)) > 0) + ((X COL 2) + (COS ON ((1:N)*0.7)) > 0.5))";
const char *const SURVIVAL = "M = SHAPE(3, 2, LIST(0, 1, 1, 0.5, 4, 0))";
const pollrow rows[] = {
    // the hypothesis tests
    {SAMPLE, "R = KEN1T(X, Y)", 5, 12000},
    {TABLE, "R = KEN2T(T)", 3, 80, 3},
    // linear algebra: O(n^3)
    {SQUARE, "R = DET(A)", 3, 600, 12},
    {SQUARE, "R = INV(A)", 3, 600},
    {SQUARE, "R = LINEQ(A, B)", 3, 600, 12},
    {SQUARE, "R = EIGEN(A)", 3, 300},
    {SQUARE, "R = SVD(A)", 3, 300},
    {SQUARE, "R = COND(A)", 3, 300},
    {SQUARE, "R = RANK(A)", 3, 300},
    {SQUARE, "R = MRHO(A)", 3, 300},
    {SQUARE, "R = QRFAC(A)", 3, 300},
    {SQUARE, "R = PRCOMP(A)", 3, 300, 12},
    // transforms and filters
    {SAMPLE, "R = DFT(X)", 4, 131072, 8},
    {SAMPLE, "R = IDFT(X)", 4, 131072, 8},
    {SAMPLE, "R = CDFT(X &' Y)", 4, 131072, 8},
    {SAMPLE, "R = CONVOLVE(X, Y)", 4, 8000},
    {SAMPLE, "R = DECONV(X, Y)", 4, 8000},
    {SAMPLE, "R = CROSSCORR(X, Y, N - 1)", 4, 8000},
    {SAMPLE, "R = CROSSCOV(X, Y, N - 1)", 4, 8000},
    // sorting and ranking: radix passes, each polled
    {SAMPLE, "R = SORT(X)", 4, 400000, 4},
    {SAMPLE, "R = RANKORDER(X)", 4, 400000, 4},
    {SAMPLE, "R = MODE(X)", 4, 400000, 4},
    {SAMPLE, "R = TIES(X)", 4, 400000, 4},
    {SAMPLE, "R = CDF(X)", 4, 400000},
    {SAMPLE, "R = MMEDIAN(X, N/2)", 6, 100000},
    {SAMPLE, "R = MMEAN(X, N/2)", 6, 10000, 3},
    {SAMPLE, "R = MVAR(X, N/2)", 6, 10000, 3},
    {SAMPLE, "R = MSTDDEV(X, N/2)", 6, 10000, 3},
    {SAMPLE, "R = MAVDEV(X, N/2)", 6, 10000, 3},
    {SQUARE, "R = COV(A)", 3, 600, 6},
    {SQUARE, "R = CORR(A)", 3, 600, 6},
    {CURVE, "R = SMOOTH(D, N/2)", 6, 20000},
    // geometry
    {POINTS2, "R = DELAUN(P)", 4, 100000, 8},
    {POINTS2, "R = DCIRCLES(P)", 4, 50000, 8},
    {POINTS2, "R = DELCURVE(P)", 4, 50000, 8},
    {POINTS2, "R = VORCURVE(P)", 4, 50000, 8},
    {POINTS2, "R = VORTABLE(P)", 4, 50000, 8},
    {POINTS2, "R = VORCELLS(P)", 4, 50000, 8},
    {SURFACE, "R = CONTOUR(S, 2)", 3, 300, 16},
    // clustering and scaling: O(n^2) and more
    {POINTS2, "R = DISTS(P)", 4, 3000, 4},
    {POINTS2, "R = KMEANS(P, 3)", 6, 100000, 4},
    {POINTS2, "R = SINGLELINK(DISTS(P))", 4, 4000, 3},
    {TREE, "R = AVERAGELINK(D)", 5, 2000, 3},
    {TREE, "R = COMPLETELINK(D)", 5, 2000, 3},
    {TREE, "R = CENTROIDLINK(D)", 5, 2000, 3},
    {TREE, "R = WARDLINK(D)", 5, 2000, 3},
    {TREE, "R = MST(D)", 5, 2000, 8},
    {TREE, "R = NLM(D)", 5, 1500, 4},
    {LINKED, "R = COPHEN(T, D)", 5, 3500, 3},
    // the least-total root of a tree: a walk of the tree per node
    {"K = (1:(N-1)) &' (2:N)", "R = TREECURVE(K)", 3, 8000},
    // curves
    {CURVE, "R = SPLINE(D, Q/N)", 3, 100000, 8},
    {CURVE, "R = SPLINEP(D &' Q, Q)", 3, 100000, 8},
    {CURVE, "R = SPLINE4(D, Q/N)", 3, 100000, 8},
    {CURVE, "R = INTERPOLATE(D, Q)", 3, 100000, 8},
    {CURVE, "R = DINTERPOLATE(D, Q)", 3, 100000, 8},
    {CURVE, "R = IINTERPOLATE(D, V)", 3, 30000, 8},
    {CURVE, "R = SMOOTHSPLINE(D)", 3, 30000},
    // regression: the listing of the data
    {SAMPLE, "R = LINREG(Y, X, SHAPE(1, 1, 1))", 6, 100000},
    // maximum likelihood: the sums of the log-likelihood, which the engine,
    // the Newton polish and the final Hessian take by the thousand (the
    // engine's iterations poll some fifty times; the polish and the Hessian,
    // 9 s of the run at 40000 rows, did not)
    {CLASSES, "R = MLOGREG(X, 3, LIST(1, 1, 2))", 60, 40000, 20000},
    // counts, primes and permutations
    {"", "R = PRIMES(N)", 4, 10000000, 12},
    {"", "R = NPRIME(N)", 4, 10000000},
    {"", "R = RANPERM(1, N, N)", 4, 30000},
    // the polynomial's sum, in as many words as its cancellation asks
    {"", "R = GHGEOF(-N, N + 1, 1, 0.3)", 2, 10000},
    // the roots of a polynomial of degree N
    {"C = LIST(1:N)", "R = PROOT(C)", 3, 100},
    {"C = (0:(N-1)) &' LIST(1:N)", "R = ZROOT(C)", 3, 100},
    // optimisation: simplex pivots of O(mn) each
    {"C = LIST(1:N)*0 + 1\nA = SHAPE(N, N, (SIN ON (1:(N*N))) + 1.5) &' (LIST(1:N)*0 - 1) &' (LIST(1:N)*0 + 1)",
     "R = LINPROG(C, A)", 3, 400},
    // simulations
    {SURVIVAL, "R = HBPOWER(M, M, 0.05, 50, 1, 1, N)", 2, 100000},
};
// clang-format on

int64_t pollsleft = 0;  // polls until the interrupt abandons the statement
int64_t pollsseen = 0;  // polls of the statement so far
bool interrupted = false;
std::string said;       // what the statement printed
double cpu = 0;         // seconds of CPU time that the statement took

// The interrupt hook of the rows: "resume" (the flag stays set, so that the
// next poll comes here again) until the last poll, then "top level".
void countingdialogue() {
    ++pollsseen;
    if (--pollsleft > 0) return;
    tavo::sigint_pending = 0;
    interrupted = true;
    throw tavo::abandonstmt{6};
}

// Runs the row's statement with N = n and an interrupt pending from its
// start; true when the statement was abandoned at the row's poll.
bool abandoned(const pollrow &r, int n) {
    tavotest::workspace();
    const std::string setup = "STATPSW = 0\nWARNSW = 0\nN = " + std::to_string(n) + "\n" + r.setup;
    const std::string out = tavotest::run(setup);
    EXPECT_EQ(out.find("Error"), std::string::npos) << setup << "\n" << out;
    interrupted = false;
    pollsleft = r.polls;
    pollsseen = 0;
    void (*const dialogue)() = tavo::interrupthook;
    tavo::interrupthook = countingdialogue;
    tavo::sigint_pending = 1;
    const double t0 = tavotest::cpuseconds();
    said = tavotest::run(r.statement);
    cpu = tavotest::cpuseconds() - t0;
    tavo::sigint_pending = 0;
    tavo::interrupthook = dialogue;
    return interrupted;
}

TEST(PollSweep, WorkGrowingWithTheDataAnswersAnInterrupt) {
    for (const pollrow &r : rows) {
        const std::string row = std::string(r.statement) + " [" + r.setup + "]";
        if (abandoned(r, r.small))
            ADD_FAILURE() << row << " N = " << r.small << " reaches poll " << r.polls << " already";
        else if (said.find("Error") != std::string::npos)
            ADD_FAILURE() << row << " N = " << r.small << ": " << said;
        if (!abandoned(r, r.large))
            ADD_FAILURE() << row << " N = " << r.large << " ends after " << pollsseen << " polls, " << cpu
                          << " s of CPU time: " << said.substr(0, 200);
    }
}

}  // namespace
