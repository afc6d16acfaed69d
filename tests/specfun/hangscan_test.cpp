// The statements over the special functions that once ran for minutes, deaf
// to the signals (data/hangscan.txt: a probe's reproducers and a scan over
// orders and arguments of 1E9, 2^31, 1E18 and MAXPOS), each end at once
// with a value, a warning or an error. A hang detector, not a timing test:
// the bound is seconds for work of milliseconds.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "testenv.h"

namespace {

// The statements of the table whose last built-in is name, those with
// complex arguments (matrices of rows re, im) apart.
std::vector<std::string> statements(const std::string &name, bool complex) {
    std::ifstream in(TAVO_SOURCEDIR "tests/specfun/data/hangscan.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t call = line.rfind("TYPE ");
        const std::string fn = line.substr(call + 5, line.find('(', call) - call - 5);
        if (fn == name && (line.find("LIST(") != std::string::npos) == complex) out.push_back(line);
    }
    return out;
}

struct family {
    const char *id, *name;
    bool complex;
};

class HangScan : public testing::TestWithParam<family> {};

TEST_P(HangScan, EveryStatementEndsAtOnce) {
#ifdef __SANITIZE_ADDRESS__
    constexpr double limit = 20.0;
#else
    constexpr double limit = 5.0;
#endif
    const family &f = GetParam();
    const std::vector<std::string> cases = statements(f.name, f.complex);
    ASSERT_FALSE(cases.empty());
    tavotest::workspace();
    const std::regex nonfinite("\\b(nan|inf|infinity)\\b", std::regex::icase);
    for (const std::string &s : cases) {
        SCOPED_TRACE(s);
        // CPU time, which a loaded machine does not stretch as it does the clock's
        const double t0 = tavotest::cpuseconds();
        const std::string out = tavotest::run(s);
        const double secs = tavotest::cpuseconds() - t0;
        EXPECT_LT(secs, limit);
        // a value (" = ", or the rows of a matrix), a warning or an error
        EXPECT_NE(out.find_first_of("=:#W"), std::string::npos) << out;
        // and no value that is not a number, the floating-point reports'
        // quotes of the arguments included
        EXPECT_FALSE(std::regex_search(out, nonfinite)) << out;
    }
}

const family families[] = {
    {"Anger", "ANGER", false},         {"Weber", "WEBER", false},
    {"TricomiU", "CHU", false},        {"TricomiUDerivative", "CHUDER", false},
    {"WhittakerW", "WHITW", false},    {"WhittakerWDerivative", "WHITWDER", false},
    {"ComplexTricomiU", "CHU", true},  {"ComplexTricomiUDerivative", "CHUDER", true},
    {"ComplexWhittakerW", "WHITW", true}, {"ComplexWhittakerWDerivative", "WHITWDER", true},
};

void PrintTo(const family &f, std::ostream *os) { *os << f.id; }

INSTANTIATE_TEST_SUITE_P(SpecialFunctions, HangScan, testing::ValuesIn(families),
                         [](const testing::TestParamInfo<family> &i) { return std::string(i.param.id); });

}  // namespace
