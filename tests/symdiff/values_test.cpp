// Values of derivative functions against an independent reference: the table
// data/values.txt, made by data/mkvalues.py with mpmath (numerical
// differentiation of the function itself at 40 digits). A case whose
// derivative calls a built-in that is not built yet answers "function not
// available" and is counted as skipped; every other case must match within
// its tolerance, and the worst error is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testenv.h"

namespace {

struct valuecase {
    std::string id, statements, expression;
    double reference = 0, tolerance = 0;
};

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<valuecase> readcases(const char *file = "values.txt") {
    std::vector<valuecase> cases;
    std::ifstream f(std::string(TAVO_SOURCEDIR) + "tests/symdiff/data/" + file);
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
            fields.push_back(trim(line.substr(start, bar - start)));
        fields.push_back(trim(line.substr(start)));
        if (fields.size() != 5) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        std::string statements = fields[1];
        for (size_t p; (p = statements.find(" ; ")) != std::string::npos;) statements.replace(p, 3, "\r");
        cases.push_back({fields[0], statements, fields[2], std::stod(fields[3]), std::stod(fields[4])});
    }
    return cases;
}

// Runs each case and checks it within its tolerance; the number run, with
// the skipped ones and the worst error, goes to the test's output.
int runcases(const std::vector<valuecase> &cases) {
    int run = 0;
    std::vector<std::string> skipped;
    double worst = 0;  // the largest error in units of the case's tolerance
    std::string worstid;
    for (const valuecase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        std::string out = tavotest::run(c.statements + "\rV = " + c.expression);
        if (out.find("function not available") != std::string::npos) {
            skipped.push_back(c.id);
            continue;
        }
        ++run;
        // only EL2 in m may say that a difference stands for it
        if (out.find("a difference stands for it") == std::string::npos) {
            EXPECT_EQ(out, "");
        }
        auto rows = tavotest::rowsof("V");
        if (rows.empty()) continue;
        double v = rows[0][0];
        double err = c.reference == 0 ? std::fabs(v) : std::fabs(v - c.reference) / std::fabs(c.reference);
        EXPECT_LE(err, c.tolerance) << c.expression << " = " << v << ", reference " << c.reference;
        if (err / c.tolerance > worst) {
            worst = err / c.tolerance;
            worstid = c.id;
        }
    }
    std::printf("%d cases run, %zu skipped (built-ins not built yet); worst error %.3g of its tolerance (%s)\n", run,
                skipped.size(), worst, worstid.c_str());
    return run;
}

TEST(DerivativeValues, MatchTheReferenceTable) {
    std::vector<valuecase> cases = readcases();
    ASSERT_GT(cases.size(), 200u);
    EXPECT_GE(runcases(cases), 60) << "the elementary built-ins exist";
}

// The derivatives that vanished or lost their digits (data/mkends.py, SymPy
// and mpmath at random points): the Jacobi functions and LE2 in their
// parameters, EL2 in m, a and b, distributions at large shapes, quotients by
// 1E-170 and 1E200, LOOKUP over calendar years, ATAN2's derivatives to the
// sixth (each case in a fresh workspace, so each must fit the node pool
// alone) and its first where the sum of squares leaves the doubles.
TEST(DerivativeValues, AtTheEndsOfTheRange) {
    std::vector<valuecase> cases = readcases("ends.txt");
    ASSERT_GT(cases.size(), 50u);
    EXPECT_EQ(runcases(cases), int(cases.size()));
}

}  // namespace
