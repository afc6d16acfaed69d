// The special functions, real and complex, at arguments whose values lie
// beyond the doubles: each gives MAXPOS with the value's sign after the
// overflow report, never 0, and never the report of a 0/0 that the
// statement did not make (an overflowed member of a recurrence or product
// times a zero one). The values' signs come from mpmath
// (tests/specfun/data/endsref.txt, block overflow_values, made by
// tests/specfun/data/mkends.py). The table names every special-function
// built-in that a recurrence or product carries beyond the doubles; a new
// one is added to it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/maxpos.h"
#include "testenv.h"

namespace {

// The lines of the blocks of endsref.txt whose names begin with prefix.
std::vector<std::string> blocklines(const char *prefix) {
    std::vector<std::string> lines;
    std::ifstream in(TAVO_SOURCEDIR "tests/specfun/data/endsref.txt");
    std::string line;
    bool inblock = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            inblock = line.rfind(prefix, 0) == 0;
            continue;
        }
        if (inblock) lines.push_back(line);
    }
    return lines;
}

// The values of the blocks overflow_values...: name, then the value.
const std::map<std::string, double> &refvalues() {
    static const std::map<std::string, double> v = [] {
        std::map<std::string, double> m;
        for (const std::string &line : blocklines("@overflow_values")) {
            std::istringstream words(line);
            std::string name, value;
            words >> name >> value;
            m[name] = std::strtod(value.c_str(), nullptr);
        }
        return m;
    }();
    return v;
}

struct overflowcase {
    const char *builtin;   // the built-in covered
    const char *call;      // the statement's expression
    const char *ref;       // its reference value's name, or "+": positive (ABRAM's integrand is)
    int part;              // 1: the value (or real part), 2: the imaginary part
    bool otherzero;        // a complex value whose other part is exactly 0
};

const overflowcase cases[] = {
    {"CHEBYSHEV1", "CHEBYSHEV1(2, 600)", "CHEBYSHEV1", 1, false},
    {"CHEBYSHEV1", "CHEBYSHEV1(-2, 601)", "CHEBYSHEV1m", 1, false},
    {"CHEBYSHEV2", "CHEBYSHEV2(2, 600)", "CHEBYSHEV2", 1, false},
    {"LEGENDRE", "LEGENDRE(2, 1000)", "LEGENDRE", 1, false},
    {"HERMITE1", "HERMITE1(2, 300)", "HERMITE1", 1, false},
    {"GEGENP", "GEGENP(2, 600, 1)", "GEGENP", 1, false},
    {"JACOBI1", "JACOBI1(2, 600, 1, 1)", "JACOBI1", 1, false},
    {"JACOBI1", "JACOBI1(2, 3, 1E200, 1)", "JACOBI1p", 1, false},
    {"JACOBI1", "JACOBI1(0.5, 20, 1E120, 1E120)", "JACOBI1pp", 1, false},
    {"RFACT", "RFACT(10, 400)", "RFACT", 1, false},
    {"KEI", "KEI(1E-160, 2)", "KEI", 1, false},
    {"KER", "KER(1E-15, 20)", "KER", 1, false},
    {"KER", "KER(1E-15, -20)", "KERm", 1, false},
    {"STRUVEH", "STRUVEH(1E-200, -3)", "STRUVEH", 1, false},
    {"STRUVEH", "STRUVEH(-1E-200, -3)", "STRUVEHm", 1, false},
    {"STRUVEH", "STRUVEH(LIST(1E-200, 0)', -3)", "STRUVEH", 1, true},
    {"STRUVEL", "STRUVEL(1E-200, -3)", "STRUVEL", 1, false},
    {"STRUVEL", "STRUVEL(1E-200, -4)", "STRUVEL4", 1, false},
    {"STRUVEL", "STRUVEL(LIST(1E-200, 0)', -3)", "STRUVEL", 1, true},
    {"STRUVED", "STRUVED(1E-200, -3)", "STRUVED", 1, false},
    {"STRUVELD", "STRUVELD(1E-200, -3)", "STRUVELD", 1, false},
    {"ABRAM", "ABRAM(LIST(1, 0)', 400)", "+", 1, true},
    {"ABRAM", "ABRAM(1, 400)", "+", 1, false},
    {"BERNUM", "BERNUM(1004)", "BERNUM", 1, false},
    {"ALEG", "ALEG(0.5, 300, 200)", "ALEG", 1, false},
    {"ALEG", "ALEG(-0.5, 301, 200)", "ALEGm", 1, false},
    {"BESSY", "BESSY(1E-200, 300)", "BESSY", 1, false},
    {"BESSY", "BESSY(1E-200, 300.5)", "BESSYh", 1, false},
    // JGAMMA's integrand and CHM's product at an integral b below -32767
    {"JGAMMA", "JGAMMA(300, 200)", "JGAMMA", 1, false},
    {"CHM", "CHM(LIST(1, 0.5)', -40000, LIST(1.5, 0.2)')", "CHMc_re", 1, false},
    {"CHM", "CHM(LIST(1, 0.5)', -40000, LIST(1.5, 0.2)')", "CHMc_im", 2, false},
    {"BER", "BER(1200, 0)", "BER", 1, false},
    {"BEI", "BEI(-1200, 1)", "BEIm", 1, false},
    {"EXPINT", "EXPINT(800)", "EXPINT", 1, false},
    {"SINHINT", "SINHINT(-800)", "SINHINTm", 1, false},
    {"COSHINT", "COSHINT(800)", "COSHINT", 1, false},
    {"BESSJ", "BESSJ(1E-300, -300.5)", "BESSJh", 1, false},
    {"BESSJ", "BESSJ(1E-300, -301.5)", "BESSJhm", 1, false},
    {"CHU", "CHU(-300, 1, 1E5)", "CHU", 1, false},
    {"WHITM", "WHITM(1, 1, 2000)", "WHITM", 1, false},
    {"WHITMDER", "WHITMDER(1, 1, 2000)", "WHITMDER", 1, false},
    {"STRUVEL", "STRUVEL(1000, 0)", "STRUVEL1000", 1, false},
    {"STRUVEH", "STRUVEH(LIST(0, 1000)', 0)", "STRUVEHi", 2, true},
    {"BESSK", "BESSK(LIST(1E-300, 1E-300)', 5.5)", "BESSKc_re", 1, false},
    {"BESSK", "BESSK(LIST(1E-300, 1E-300)', 5.5)", "BESSKc_im", 2, false},
    {"WHITWDER", "WHITWDER(1, 1, 1E-300)", "WHITWDER", 1, false},
    {"BESSI", "BESSI(LIST(800, 0)', 3)", "BESSIr", 1, true},
    {"BESSJ", "BESSJ(LIST(0, 800)', 3)", "BESSJi", 2, true},
    {"EULPOL", "EULPOL(1000, 200)", "EULPOL", 1, false},
    {"EULPOL", "EULPOL(-1000, 201)", "EULPOLm", 1, false},
    {"CHU", "CHU(0.5, 3, 1E-300)", "CHUb", 1, false},
    // E_n(x) of high degree: B_(n+1)(x) - 2^(n+1) B_(n+1)(x/2) cancelled
    // and gave 0 after a 0/0 report
    {"EULPOL", "EULPOL(0.5, 40000)", "EULPOLh", 1, false},
    {"EULPOL", "EULPOL(0, 40001)", "EULPOL0", 1, false},
    {"EULPOL", "EULPOL(0.3, 300)", "EULPOL03", 1, false},
    // B_40000(1) = B_40000 < 0: the sum stopped at its first term beyond
    // the doubles, of the other sign
    {"BERPOL", "BERPOL(1, 40000)", "BERPOL1", 1, false},
};

TEST(Overflow, BeyondTheDoublesIsMaxposWithItsSign) {
    for (const overflowcase &c : cases) {
        SCOPED_TRACE(std::string(c.builtin) + ": " + c.call);
        tavotest::workspace();
        const std::string out = tavotest::run(std::string("V = ") + c.call);
        EXPECT_NE(out.find("Floating Point Error: Overflow"), std::string::npos) << out;
        EXPECT_EQ(out.find("Zero Divide"), std::string::npos) << out;
        double want;
        if (std::string(c.ref) == "+") {
            want = tavo::MAXPOSV;
        } else {
            ASSERT_TRUE(refvalues().count(c.ref)) << c.ref;
            const double ref = refvalues().at(c.ref);
            ASSERT_TRUE(std::isinf(ref)) << c.ref << " lies within the doubles";
            want = std::copysign(tavo::MAXPOSV, ref);
        }
        const std::vector<std::vector<double>> v = tavotest::rowsof("V");
        ASSERT_EQ(v.size(), 1u);
        ASSERT_GE(v[0].size(), size_t(c.part));
        EXPECT_EQ(v[0][size_t(c.part - 1)], want);
        if (c.otherzero) {
            EXPECT_EQ(v[0][size_t(2 - c.part)], 0.0);
        }
    }
}

// Values inside the doubles whose factors lie beyond them (e^z beside
// M(b - a, b, -z), e^(x sqrt(2)/2) beside its oscillating factor, x^p beside
// a series) are the values, without an overflow or 0/0 report: the block
// finite_values of the same file, "statement; value", to 1e-9.
TEST(Overflow, NextToTheDoublesIsTheValue) {
    int rows = 0;
    for (const std::string &line : blocklines("@finite_values")) {
        const size_t semi = line.find(';');
        ASSERT_NE(semi, std::string::npos) << line;
        const std::string call = line.substr(0, semi);
        const double want = std::strtod(line.c_str() + semi + 1, nullptr);
        SCOPED_TRACE(call);
        ++rows;
        tavotest::workspace();
        const std::string out = tavotest::run("V = " + call);
        EXPECT_EQ(out.find("Floating Point Error"), std::string::npos) << out;
        const std::vector<std::vector<double>> v = tavotest::rowsof("V");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0][0], want, 1e-9 * std::fabs(want));
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
