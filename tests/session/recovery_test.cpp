// Recovery after an abandoned statement: each global that a statement can
// leave half-set is reset, shown by a failing statement followed by one whose
// result depends on it. One row per global.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/output.h"
#include "core/settings.h"
#include "graphs/views/graphs.h"
#include "graphs/views/wread.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/platform.h"

namespace {

struct recoverycase {
    const char *id;
    const char *global;   // what the failing statement leaves half-set
    const char *failing;  // statements ending with an error
    const char *next;     // statements that show the global was reset
    const char *shows;    // expected in the output of next
    const char *notshown; // never in the output of next ("" for none)
    const char *absent;   // a file that must not exist afterwards ("" for none)
    const char *present;  // a file that must exist afterwards ("" for none)
};

class Recovery : public tavotest::ScratchFolder {
  protected:
    Recovery() : ScratchFolder("tavorecover") {}
};

bool exists(const char *path) { return access(path, F_OK) == 0; }

TEST_F(Recovery, EveryHalfSetGlobalIsReset) {
    const recoverycase cases[] = {
        {"file switch", "FILE/DIR", "DELETE FILE \"a\", \"b\"", "DATA = 5\rDELETE DATA\rDATA", "value = unknown",
         "files", "", "DATA"},
        {"bound variable", "the bound variable of SUM",
         "K = 7\rFUNCTION F(N) = SUM(K, 1, N, K/NOSUCH(K))\rZ = F(3)", "K", "K = 7", "", "", ""},
        {"listing", "PRINT redirection", "X = 2\rPRINT DIR \"nosuchfolder/x\"", "Y = 3\rY", "Y = 3", "", "", ""},
        {"string capture", "STRVAL's capture", "X = 2\rS = STRVAL(X, NOSUCH(1))", "Y = 3\rY", "Y = 3", "", "", ""},
        {"definition", "the definition switch", "FUNCTION G(X) = X + NOSUCH(", "G = 4\rG", "G = 4", "", "", ""},
        {"do-file", "the input streams", "DO \"half.do\"", "X", "X = 1", "X = 99", "", ""},
        {"loop", "the FOR variable and body", "FOR I = 1:3 { X = I + NOSUCH(I) }", "Y = 5\rY", "Y = 5", "", "",
         ""},
        {"derivative", "the derivative being made",
         "FUNCTION F(X) = X*DIGAMMA(X)\rZ = F'X(1)", "FUNCTION F(X) = X^2\rTYPE F'X(3)", "= 6",
         "needed to make itself", "", ""},
        {"nested derivative", "the formals and the nesting of differentiation",
         "FUNCTION F(X) = G'X(X)\rFUNCTION G(X) = X*DIGAMMA(X)\rZ = F'X(1)", "FUNCTION H(A, B) = B^3\rTYPE H'B(1, 2)",
         "= 12", "", "", ""},
        {"ODE run", "the ODE system, its lists and the integrator's work",
         "INITIAL Y(0) = 1\rFUNCTION Y'T(T) = IF T > 0.5 THEN NOSUCH(T) ELSE -Y\rR = INTEGRATE(Y, 1)",
         "FUNCTION Y'T(T) = -Y\rTYPE Y(1)", "= .3678794", "", "", ""},
        {"fit clauses", "the pairs of FIT",
         "A = 1\rM(1, 1) = 1\rM(1, 2) = 2\rM(2, 1) = 2\rM(2, 2) = 4\rFUNCTION F(X) = A*X\rFIT A, F TO M, WEIGHT 3",
         "RESIDSW = 1\rFIT A, F TO M\rTYPE NROWS(RESID)", "    = 2\n", "    = 4", "", ""},
        {"in clause", "the IN object", "X = 1\rSAVE X IN \"inclause\", NOSUCH(", "Y = 2\rSAVE Y", "", "", "inclause.SAV",
         "Y.SAV"},
    };
    std::FILE *f = std::fopen("half.do", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("X = 1\nY = 1 + NOSUCH(1)\nX = 99\n", f);
    std::fclose(f);
    f = std::fopen("DATA", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    for (const recoverycase &c : cases) {
        SCOPED_TRACE(std::string(c.id) + ": " + c.global);
        tavotest::workspace();
        std::string failed = tavotest::run(c.failing);
        EXPECT_NE(failed.find("##"), std::string::npos) << failed;
        std::string out = tavotest::run(c.next);
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
        if (*c.notshown) {
            EXPECT_EQ(out.find(c.notshown), std::string::npos) << out;
        }
        if (*c.absent) {
            EXPECT_FALSE(exists(c.absent));
        }
        if (*c.present) {
            EXPECT_TRUE(exists(c.present));
        }
        ASSERT_FALSE(tavotest::tempcounts.empty());
        EXPECT_EQ(tavotest::tempcounts.back(), 0) << "temporaries left";
    }
}

// A WREAD abandoned while it waits for the mouse (the interrupt dialogue's
// return to top level, after one click) leaves the reading to the recovery:
// the reading is forgotten, so a resize redraws none of its marks (its point
// matrix is gone), and the next WREAD reads afresh.
int reads = 0;  // how often the interrupt poll found a WREAD waiting

void clickthenabandon() {
    if (!tavo::wreadpicsw) return;
    tavo::sigint_pending = 0;
    if (++reads == 1) {
        trazio::pfinject(trazio::pfevent{trazio::PFBUTTONUP, trazio::PFGRAPHICS, 0, 0, 1, 300, 300, 0, 0});
        tavo::sigint_pending = 1;
        return;
    }
    throw tavo::abandonstmt{6};
}

TEST_F(Recovery, AbandonedWreadIsForgotten) {
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    setenv("TAVO_GRAPHICS", "headless", 1);
    tavotest::workspace();
    reads = 0;
    tavotest::feedstdin("");
    tavo::batchmode = true;
    tavo::viewsw = 0;
    tavo::sxinches = 10, tavo::syinches = 7.5, tavo::sxpixels = tavo::sypixels = 0;
    tavo::maxcoloridx = tavo::getdisplay("MACD", 0, 0);
    ASSERT_GT(tavo::maxcoloridx, 0);
    tavo::resizescreeninches(10, 7.5);
    tavo::interrupthook = clickthenabandon;
    tavo::sigint_pending = 1;
    tavotest::run("XAXIS\rM = WREAD(3)");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(tavo::wreadpicsw, 0);
    tavo::resizescreenpix(640, 480);
    std::string out = tavotest::run("M = WREAD(1)\rTYPE NROWS(M)");
    EXPECT_NE(out.find("= 0"), std::string::npos) << out;
    tavo::interrupthook = [] {};
    trazio::DFINISH(0);
}

}  // namespace
