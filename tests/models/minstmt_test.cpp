// MINIMIZE, NMSIMPLEX and LINPROG from the language: the refusals of bad
// operands and settings, each with its message, and what a refusal leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testenv.h"

using tavotest::expectmessages;
using tavotest::rowsof;
using tavotest::run;

namespace {

// F is smallest at A = 1, B = 2, away from the zero start. S gives the cases a string to pass
// where a number or a function belongs.
const char *const setup =
    "FUNCTION F(A, B) = (A-1)^2 + (B-2)^2\n"
    "A = 0\nB = 0\nS = \"text\"\nREPTSW = 0\n";

TEST(MinStatements, RefusalsWithTheirMessages) {
    auto withsetup = [](const char *s) { return std::string(setup) + s; };
    // The cases below pick these texts by index and keep pointers into them, so the order must
    // match and the vector must stay alive and unchanged until they have run. In the LINPROG rows
    // the relation is the second to last number and the bound the last: the infeasible text asks
    // for x <= 1 and x >= 2 at once, and the text with relation 2 is refused. Two costs need rows
    // of four numbers, which is why three give the shape message.
    std::vector<std::string> texts = {
        withsetup("MINIMIZE(F, A, S)"),
        withsetup("MINIMIZE(F, A)"),
        withsetup("MINIMIZE(S, A, B)"),
        withsetup("STOCHSW = 1\nNSIZE = 1\nMINIMIZE(F, A, B)"),
        withsetup("MINIMIZE(SIN, A)"),
        withsetup("NMSIMPLEX(F, LIST(1, 2, 3))"),
        withsetup("FUNCTION Z() = 1\nNMSIMPLEX(Z)"),
        "LINPROG(LIST(1, 1), LIST(1, -1, -1, 1)')",
        "LINPROG(LIST(1), LIST(1, -1, 1)' & LIST(1, 1, 2)')",
        "LINPROG(LIST(1), LIST(1, 2, 1)')",
        "LINPROG(LIST(1, 1), LIST(1, 1, 1)')",
        "CONSTRAINTS K = { X >= 1 }\nLINPROG(LIST(1), K)",
        "FUNCTION Z() = 1\nLINPROG(Z, LIST(1, 1, 1)')",
    };
    std::vector<tavotest::messagecase> cases = {
        {"string-parameter", texts[0].c_str(), "##Error: minimize: an expression is of the wrong type"},
        {"fewer-parameters", texts[1].c_str(), "##Error: minimize: F takes 2 arguments but only 1 parameters are given"},
        {"string-objective", texts[2].c_str(), "##Error: minimize: an expression is of the wrong type"},
        {"noisy-nsize", texts[3].c_str(), "##Error: MINIMIZE: the noisy-objective mode needs NSIZE of at least 2"},
        {"builtin-symbolic", texts[4].c_str(), "##Error: SIN is not a user function. its derivative is not computable"},
        {"simplex-shape", texts[5].c_str(), "##Error: NMSIMPLEX: argument out of range"},
        {"simplex-no-args", texts[6].c_str(), "##Error: NMSIMPLEX: function has no formal arguments."},
        {"unbounded", texts[7].c_str(), "##Error: LINPROG: solution unbounded"},
        {"infeasible", texts[8].c_str(), "##Error: LINPROG: no feasible solution"},
        {"relation-2", texts[9].c_str(), "##Error: bad relational operator"},
        {"width", texts[10].c_str(), "Incorrect row/col shape of an argument of LINPROG"},
        {"set-without-names", texts[11].c_str(), "##Error: LINPROG: a constraint set needs a cost function"},
        {"cost-no-args", texts[12].c_str(), "##Error: LINPROG: function has no formal arguments."},
    };
    expectmessages(cases, true);
}

TEST(MinStatements, RefusedRunsLeaveTheVariablesAlone) {
    tavotest::workspace();
    // NSIZE = 0 is below the 2 that the noisy mode demands, so MINIMIZE is refused. A = 4 and B =
    // 5 differ from both the setup's zeros and the minimum at (1, 2), so a reset or a partial
    // solution would show up in the checks.
    run(std::string(setup) + "A = 4\nB = 5\nSTOCHSW = 2\nNSIZE = 0\nMINIMIZE(F, A, B)\n");
    EXPECT_EQ(rowsof("A"), (std::vector<std::vector<double>>{{4}}));
    EXPECT_EQ(rowsof("B"), (std::vector<std::vector<double>>{{5}}));
}

}  // namespace
