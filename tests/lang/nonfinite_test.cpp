// Every built-in of a matrix, over data that overflows, underflows, is
// negative or has no spread: nothing it hands to the workspace or stores by
// name holds an infinity or NaN, and no explanation prints one; the repair of
// a matrix result and its report under the built-in's name.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The data that every matrix argument of a call is: four rows of two
// columns, so that the two-sample tests, the regressions and the
// geometry have something to work on.
struct dataset {
    const char *id, *matrix;
};
const dataset datasets[] = {
    {"overflow", "LIST(MAXPOS, -MAXPOS, 1, 2) &' LIST(1, 2, 3, 4)"},
    {"maxpos", "LIST(MAXPOS, 1, 2, 3) &' LIST(1, 2, 3, MAXPOS)"},
    {"negative", "LIST(-1, -2, 3, -4) &' LIST(1, -2, 3, 4)"},
    {"denormal", "LIST(1E-310, 2E-310, 3E-310, 4E-310) &' LIST(1E-310, 3E-310, 2E-310, 5E-310)"},
    {"constant", "LIST(1, 1, 1, 1) &' LIST(2, 2, 2, 2)"},
    {"tworows", "LIST(1, 2) &' LIST(3, 4)"},
    {"onerow", "LIST(1) &' LIST(2)"},
    {"oneelement", "LIST(3)"},
    {"twoelements", "LIST(0, 2)"},
    {"saturated", "LIST(MAXPOS, MAXPOS, -MAXPOS) &' LIST(MAXPOS, MAXPOS, MAXPOS)"},
    {"zeros", "LIST(0, 0, 0) &' LIST(0, 0, 0)"},
    // sums that overflow where the mean does not, products of 1E154
    {"mixed", "LIST(3, MAXPOS, -MAXPOS, 1E308, 1E154, 2) &' LIST(1, 1E154, 1E154, -MAXPOS, 0.5, 7)"},
};

void PrintTo(const dataset &d, std::ostream *os) { *os << d.id; }

// Built-ins left out: those that read files, the terminal or the mouse, run
// statements or engines of their own, or take no matrix.
const std::set<std::string> leftout = {
    "READ", "READON", "WREAD", "MENUCHOICE", "GETSTRINGS", "RUN", "SRUN", "INTEGRATE", "ITERATE",
    "MINIMIZE", "MAXIMIZE", "NMSIMPLEX", "TRAJECTORY", "LAKMARKOV", "QROMB", "HBPOWER", "LAKATOS",
    "POINTS", "LINPROG", "MAPPLY"};

// One call of a built-in: its name and the text of its arguments.
struct call {
    std::string name, args;
};

// The argument text of one argument kind of a descriptor (TOKEN.FIL): every
// matrix is the data D, every scalar 2, every function GAUSSF; empty for a
// kind that no call here can give (windows, strings...).
std::string argumentof(int kind) {
    switch (kind) {
        case 4: case 22: case 24: return "2";
        case 5: return "GAUSSF";
        case 6: case 20: case 25: case 26: case 27: return "D";
        default: return "";
    }
}

// The calls of every matrix-valued and scalar-of-matrix built-in of the
// workspace: its mandatory arguments alone, and every argument.
std::vector<call> calls() {
    std::vector<call> out;
    for (int s = 1; s < SYMTABSIZE; ++s) {
        const symentry &e = symtab[s];
        const int code = e.type;
        if (!((code <= -400 && code >= -441) || (code <= -600 && code >= -899))) continue;
        if (leftout.count(e.name)) continue;
        const int count = e.val.argd[0];
        if (count < 0 || count > 7) continue;
        bool possible = true;
        std::string mandatory, all;
        for (int k = 1; k <= count && possible; ++k) {
            const int kind = e.val.argd[k];
            const std::string a = argumentof(std::abs(kind));
            if (a.empty()) {
                possible = kind < 0;
                break;
            }
            all += (all.empty() ? "" : ", ") + a;
            if (kind > 0) mandatory = all;
        }
        if (!possible) continue;
        out.push_back({e.name, mandatory});
        if (all != mandatory) out.push_back({e.name, all});
    }
    return out;
}

// The names of the workspace whose value is not finite.
std::string nonfinitenames() {
    std::string bad;
    for (int s = 1; s < SYMTABSIZE; ++s) {
        const symentry &e = symtab[s];
        if (isdeleted(s) || e.name[0] == 0) continue;
        bool finite = true;
        if (e.type == SCALAR || e.type == CONSTANT) {
            finite = std::isfinite(e.val.rval);
        } else if (e.type == MATRIX && e.val.ptr) {
            const harray *m = matrixof(s);
            for (int64_t i = 1; i <= hcount(m) && finite; ++i) finite = std::isfinite(hslots(m)[i]);
        }
        if (!finite) bad += std::string(" ") + e.name;
    }
    return bad;
}

// The lines of the output that show an infinity or a NaN, the arguments of
// a math-error report among them (they printed "arg = inf").
std::string nonfinitelines(const std::string &out) {
    std::string bad, line;
    std::istringstream lines(out);
    while (std::getline(lines, line)) {
        // a word of its own, not part of "information" or "infeasible"
        static const std::regex word("(^|[^A-Za-z])(nan|inf|Inf|NaN)([^A-Za-z]|$)");
        if (std::regex_search(line, word)) bad += line + "\n";
    }
    return bad;
}

class NonfiniteTest : public testing::TestWithParam<dataset> {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_P(NonfiniteTest, NoBuiltinStoresOrPrintsOne) {
    const dataset &d = GetParam();
    tavotest::run("MATHEX = 1000\rWARNSW = 1\rSTATPSW = 1");
    const std::vector<call> all = calls();
    ASSERT_GT(all.size(), 150u);
    for (const call &c : all) {
        const std::string statement = "ZZ = " + c.name + "(" + c.args + ")";
        SCOPED_TRACE(statement);
        tavotest::run(std::string("D = ") + d.matrix);
        const std::string out = tavotest::run(statement);
        EXPECT_EQ(nonfinitelines(out), "") << out;
        EXPECT_EQ(nonfinitenames(), "");
        tavotest::run("DELETE ZZ");
    }
}

// The rule of the scalar built-ins, for a matrix result: an infinity is the
// largest double with its sign, a NaN 0, and each kind is reported once for
// the result under the built-in's name, within the budget MATHEX.
TEST(NonfiniteRepair, MatrixResultsAreRepairedAndReportedByName) {
    tavotest::workspace();
    tavotest::run("H = LIST(MAXPOS, -MAXPOS, 1, 2) &' LIST(1, 2, 3, 4)");
    struct repaircase {
        const char *id, *statement, *report;
        std::vector<std::vector<double>> value;
    };
    const repaircase cases[] = {
        // one report for the result, however many elements overflowed
        {"variance", "V = VARIANCE(H &' H)", "\nFloating Point Error: Overflow in VARIANCE\n",
         {{MAXPOSV}, {5.0 / 3}, {MAXPOSV}, {5.0 / 3}}},
        // a scalar of a matrix: counts that add up to 0 give 0/0
        {"entropy", "V = ENTROPY(LIST(-1, 1))", "\nFloating Point Error: Zero Divide by Zero in ENTROPY\n", {{0}}},
    };
    for (const repaircase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::run("DELETE V");  // a scalar assigned to a matrix would fill it
        std::string out = tavotest::run(c.statement);
        const size_t at = out.find(c.report);
        EXPECT_NE(at, std::string::npos) << out;
        EXPECT_EQ(out.find(c.report, at + 1), std::string::npos) << out;
        EXPECT_EQ(tavotest::rowsof("V"), c.value);
        // MATHEX 0: repaired all the same, nothing reported
        tavotest::run("MATHEX = 0");
        out = tavotest::run(c.statement);
        EXPECT_EQ(out.find("Floating Point Error"), std::string::npos) << out;
        EXPECT_EQ(tavotest::rowsof("V"), c.value);
        tavotest::run("MATHEX = 3");
    }
}

INSTANTIATE_TEST_SUITE_P(Data, NonfiniteTest, testing::ValuesIn(datasets),
                         [](const testing::TestParamInfo<dataset> &i) { return std::string(i.param.id); });

}  // namespace
