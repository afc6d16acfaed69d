// Scalar built-ins from the language: values against references computed in
// long double, math-error reports and their budget, floating-point error
// repair, argument checks, calendar and rounding.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/operand.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The fixture evaluates an expression by assigning it to the workspace variable ZZ and reading ZZ
// back from the symbol table, so a value passes through the same statement path that a user's
// input takes. SetUp calls the workspace helper before each test, and names made in one statement
// serve the later statements of the same test.
class BuiltinsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // Gives NAN when ZZ is absent or no scalar. NAN equals nothing and fails every ordering, so
    // such a result cannot pass an EXPECT_EQ or EXPECT_LE on the value. The text printed by the
    // statement replaces the content of out, so a string reused for several calls holds that of
    // the last one only.
    double eval(const std::string &expr, std::string *out = nullptr) {
        std::string o = tavotest::run("ZZ = " + expr);
        if (out) *out = o;
        int16_t s = symtabfind("ZZ");
        return s > 0 && symtab[s].type == SCALAR ? symtab[s].val.rval : NAN;
    }
};

// Several rows fix a convention rather than a precision. Halves round down (2.5 to 2, -2.5 to -3),
// MOD takes the sign of its divisor, and INT cuts toward zero and stops at 2147483647. October 4
// and 15, 1582 are consecutive day numbers. March 1 of year -1 lies 306 days before January 1 of
// year 1 (1721424 - 1721118), so no year stands between them.
TEST_F(BuiltinsTest, ElementaryValues) {
    struct {
        const char *expr;
        long double ref;
    } cases[] = {
        {"EXP(1)", expl(1)},           {"EXP(-2.5)", expl(-2.5L)},      {"LOG(10)", logl(10)},
        {"LOG(8, 2)", 3},              {"LOG10(1E-5)", -5},             {"SQRT(2)", sqrtl(2)},
        {"SIN(1)", sinl(1)},           {"COS(1)", cosl(1)},             {"TAN(1)", tanl(1)},
        {"SIND(30)", 0.5},              {"COSD(60)", 0.5},               {"TAND(45)", 1},
        {"SINH(2)", sinhl(2)},         {"COSH(2)", coshl(2)},           {"TANH(0.5)", tanhl(0.5L)},
        {"ASIN(0.5)", asinl(0.5L)},    {"ACOS(0.5)", acosl(0.5L)},      {"ATAN(2)", atanl(2)},
        {"ATAN2(1, -1)", atan2l(1, -1)}, {"ASIND(0.5)", 30},             {"ATAN2D(1, 1)", 45},
        {"COTAN(1)", 1 / tanl(1)},     {"SEC(1)", 1 / cosl(1)},         {"COSEC(1)", 1 / sinl(1)},
        {"ACOTAN(2)", atanl(0.5L)},    {"ASEC(2)", acosl(0.5L)},        {"ACOSEC(2)", asinl(0.5L)},
        {"LOG2(10)", logl(10) / 0.6931471805599453L},
        {"FLOOR(-2.5)", -3},           {"CEILING(-2.5)", -2},           {"ABS(-3)", 3},
        {"MOD(-7, 3)", 2},             {"MOD(7, -3)", -2},              {"INT(2.7)", 2},
        {"INT(-2.7)", -2},             {"INT(3E10)", 2147483647},       {"ROUND(2.5)", 2},
        {"ROUND(2.51)", 3},            {"ROUND(-2.5)", -3},             {"ROUND(-0.5)", -1},
        {"ROUND(3)", 3},               {"MAX(1, 5, 3, 9, 2)", 9},       {"MIN(4, -1, 7)", -1},
        {"JULIAN(1, 1, 2000)", 2451545}, {"JULIAN(10, 15, 1582)", 2299161}, {"JULIAN(10, 4, 1582)", 2299160},
        {"JULIAN(1, 1, 1)", 1721424},  {"JULIAN(3, 1, -1)", 1721118},  {"2^10", 1024},
        {"(-2)^3", -8},                {"(-2)^(-2)", 0.25},             {"2^0.5", sqrtl(2)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.expr);
        std::string out;
        double v = eval(c.expr, &out);
        EXPECT_EQ(out, "");
        // at most 2 units in the last place of the long-double reference
        double ref = double(c.ref);
        // The bound is twice the gap from the reference to the next double above it: for TAND(45),
        // with reference 1, the gap is about 2.2e-16 and the bound 4.4e-16. Taking the absolute
        // value first makes the gap point away from zero for negative references too.
        EXPECT_LE(std::fabs(v - ref), 2 * std::nextafter(std::fabs(ref), INFINITY) - 2 * std::fabs(ref)) << v;
    }
}

// Each row pairs the value put in place of the failed result with the report printed. EXP(709.5)
// counts as an overflow although DBL_MAX is about e^709.78, so EXP gives up a little before the
// range of a double ends; the power 2^1023.99 below, about e^709.776, is still computed.
TEST_F(BuiltinsTest, MathErrorsRepairAndReport) {
    struct {
        const char *expr;
        double value;
        const char *report;
    } cases[] = {
        {"SQRT(-4)", 0,
         "matherr: domain error in sqrt\n         arg = -4.000000e+00\n         return value: 0.000000e+00\n"},
        {"LOG(-EXP(1))", 1, "matherr: domain error in log\n"},
        {"LOG(0)", -DBL_MAX, "matherr: overflow error in log\n"},
        {"EXP(709.5)", DBL_MAX, "matherr: overflow error in exp\n"},
        {"EXP(-709.5)", 0, "matherr: underflow error in exp\n"},
        {"SIN(2^53)", 0, "matherr: loss of significance in sin\n"},
        {"ASIN(2)", 0, "matherr: domain error in asin\n"},
        {"(-8)^(1/3)", 1, "matherr: domain error in pow\n         arg1 = -8.000000e+00, arg2 = 3.333333e-01\n"},
        {"0^0", 1, "matherr: domain error in pow\n"},
        {"2^1024", DBL_MAX, "matherr: overflow error in pow\n"},
        {"0.5^1100", 0, "matherr: underflow error in pow\n"},
        {"1/0", DBL_MAX, "\nFloating Point Error: Divide by Zero\n"},
        {"-1/0", -DBL_MAX, "\nFloating Point Error: Divide by Zero\n"},
        {"0/0", 0, "\nFloating Point Error: Zero Divide by Zero\n"},
        {"1E308*10", DBL_MAX, "\nFloating Point Error: Overflow\n"},
        {"-1E308*10", -DBL_MAX, "\nFloating Point Error: Overflow\n"},
        {"1E300/1E-300", DBL_MAX, "\nFloating Point Error: Overflow\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.expr);
        std::string out;
        // Repaired values are fixed constants or exact results, so they are compared without a
        // tolerance.
        EXPECT_EQ(eval(c.expr, &out), c.value);
        // A search and not an equality, because many rows give only the first line of a longer
        // report; the SQRT and cube root rows also pin the argument lines.
        EXPECT_NE(out.find(c.report), std::string::npos) << out;
    }
    std::string out;
    EXPECT_EQ(eval("SIN(2^53) + 2^53", &out), 9007199254740992.0);  // 2^53 - 1 and below are computed
    EXPECT_EQ(eval("2^1023.99", &out) < DBL_MAX, true);
    // This covers the power alone, since its eval replaced the report that SIN(2^53) left in out.
    EXPECT_EQ(out, "");
}

// MATHEX is the number of reports a statement may print, counted separately for matherr and for
// floating-point errors: with 1, two bad roots and two zero divides give one report of each kind.
TEST_F(BuiltinsTest, ReportBudgetPerStatement) {
    std::string out = tavotest::run("MATHEX = 1\rZZ = SQRT(-1) + SQRT(-2) + 1/0 + 1/0");
    size_t first = out.find("matherr");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(out.find("matherr", first + 1), std::string::npos);  // one report of the guarded kind
    size_t z = out.find("Divide by Zero");
    EXPECT_NE(z, std::string::npos);
    EXPECT_EQ(out.find("Divide by Zero", z + 1), std::string::npos);
    out = tavotest::run("ZZ = SQRT(-1)");  // the next statement has its budget again
    EXPECT_NE(out.find("matherr"), std::string::npos);
    out = tavotest::run("MATHEX = 0\rZZ = SQRT(-1) + 1/0");
    EXPECT_EQ(out, "");
    // SQRT(-1) becomes 0 and 1/0 becomes DBL_MAX, so the sum is DBL_MAX; silence changes the
    // reports, not the repair.
    EXPECT_EQ(symtab[symtabfind("ZZ")].val.rval, DBL_MAX);  // still repaired
}

// The output must equal the message exactly, so any further text fails the row. The year 0.7 is
// refused as year zero, which shows that the fraction is dropped and not rounded up to 1.
TEST_F(BuiltinsTest, ArgumentChecks) {
    struct {
        const char *expr, *message;
    } cases[] = {
        {"SQRT(1, 2)", "##Error: function SQRT takes 1 arguments; 1 are mandatory\n"},
        {"SQRT()", "##Error: function SQRT takes 1 arguments; 1 are mandatory\n"},
        {"LOG10(\"a\")", "##Error: function LOG10 argument 1: expected scalar\n"},
        {"NROWS(5)", "##Error: function NROWS argument 1: expected matrix or stringmatrix\n"},
        {"JULIAN(1, 1, 0.7)", "##Error: there is no year zero\n"},
        {"SUM(K, 1, 2, K)", "##Error: SUM, PRODUCT, ROOT, INTEGRAL, and EVAL can only appear in function bodies\n"},
        {"Q(2)", "##Error: Q is undefined, a matrix or function was expected here\n"},
        {"WARNSW(2)", "##Error: WARNSW is not a user-defined or builtin function\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.expr);
        std::string out;
        eval(c.expr, &out);
        EXPECT_EQ(out, c.message);
    }
}

// With the registry empty the name GAUSSF is still recognised, but its code has no worker: the
// call yields 0 and a warning, and WARNSW = 0 silences the warning while the value stays 0.
TEST_F(BuiltinsTest, UnbuiltWorkersAnswerAsUnknownCodes) {
    clearbuiltins();  // every code of TOKEN.FIL unbuilt
    std::string out;
    EXPECT_EQ(eval("GAUSSF(5)", &out), 0);
    EXPECT_EQ(out, "Warning: function not available--zero returned\n");
    tavotest::run("WARNSW = 0");
    EXPECT_EQ(eval("GAUSSF(5)", &out), 0);
    EXPECT_EQ(out, "");
}

// The slots that the last call of a test row saw.
double seen[8];
// Slots count from 1, so element 0 of seen is unused. The constant 1 comes back through eval and
// shows that the row's worker supplied the result.
double recordslots(int16_t, int16_t) {
    for (int k = 1; k <= 7; ++k) seen[k] = slot[k];
    return 1;
}

// A call's absent arguments take its row's defaults, slot by slot; slots past
// the row's list, and every slot of a row without one, take 0, 0, 1, 0, 0, 1,
// 0. The rows stand in for those of the subsystems.
TEST_F(BuiltinsTest, AbsentArgumentsTakeTheirRowsDefaults) {
    // For BINRAN(7) the call fills slot 1, the row's list gives .5 and 1 for slots 2 and 3, and
    // the common defaults 0, 0, 1, 0 fill the rest. BETAD has no list, so BETAD(2) gets 0 and 1 in
    // slots 2 and 3 from the common defaults.
    static constexpr scalarrow rows[] = {
        {-221, "BINRAN", recordslots, {0, .5, 1}},
        {-54, "GAMMAD", recordslots, {0, 1}},
        {-135, "BETAD", recordslots},
    };
    clearbuiltins();
    registerbuiltins({"test", rows, {}, {}, {}, {}});
    const struct {
        const char *expr;
        double slots[7];
    } cases[] = {
        {"BINRAN(7)", {7, .5, 1, 0, 0, 1, 0}},
        {"BINRAN(7, .2)", {7, .2, 1, 0, 0, 1, 0}},
        {"BINRAN(7, .2, 9)", {7, .2, 9, 0, 0, 1, 0}},
        {"GAMMAD(3)", {3, 1, 1, 0, 0, 1, 0}},
        {"GAMMAD(3, 4, 5, 6)", {3, 4, 5, 6, 0, 1, 0}},
        {"BETAD(2)", {2, 0, 1, 0, 0, 1, 0}},
        {"BETAD(2, 3, 4, 5, 6, 7)", {2, 3, 4, 5, 6, 7, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expr);
        // No case expects -99, so a slot that was not recorded shows up instead of passing on the
        // value of the case before.
        std::fill(std::begin(seen), std::end(seen), -99.0);
        std::string out;
        EXPECT_EQ(eval(c.expr, &out), 1);
        EXPECT_EQ(out, "");
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(seen[k], c.slots[k - 1]) << "slot " << k;
    }
}

// A scalar code given a matrix goes to its form row with every argument; a
// scalar argument still goes to the scalar row.
TEST_F(BuiltinsTest, AMatrixArgumentGoesToTheCodesFormRow) {
    // The two elements serve as the complex number 3 + 4i, whose modulus is 5; the complex results
    // below hold the real part in column 1 and the imaginary part in column 2.
    tavotest::run("M(1) = 3\rM(2) = 4");
    std::string out;
    EXPECT_EQ(eval("ABS(M)", &out), 5);
    // SIN's form: the complex evaluator, sin(3 + 4i)
    tavotest::run("S = SIN(M)");
    // By sin(x + iy) = sin x cosh y + i cos x sinh y.
    EXPECT_DOUBLE_EQ(eval("S(1, 1)", &out), std::sin(3.0) * std::cosh(4.0));
    EXPECT_DOUBLE_EQ(eval("S(1, 2)", &out), std::cos(3.0) * std::sinh(4.0));
    // STRUVEH's form, with the order beside the matrix: H_1(3 + 4i)
    tavotest::run("S = STRUVEH(M, 1)");
    EXPECT_NEAR(eval("S(1, 1)", &out), 9.036765019488, 1e-11);
    EXPECT_NEAR(eval("S(1, 2)", &out), 3.622530599616, 1e-11);

    // Static variables can be written by the lambda below without a capture.
    static int16_t formargs[9];
    static int16_t formcount;
    // Both rows carry the code -2 and return different constants, so the value alone tells which
    // one ran: -1 for the scalar row, 42 for the form row.
    static constexpr scalarrow scalars[] = {{-2, "LOG", [](int16_t, int16_t) { return -1.0; }}};
    static constexpr matrixrow forms[] = {{-2, "LOG", [](const int16_t *a, int16_t, int16_t n) {
                                               std::copy(a, a + 9, formargs);
                                               formcount = n;
                                               return putscalar(0, 0, 42);
                                           }}};
    clearbuiltins();
    registerbuiltins({"test", scalars, {}, {}, {}, forms});
    const int16_t m = symtabfind("M");
    for (const char *expr : {"LOG(M)", "LOG(M, 2)"}) {
        SCOPED_TRACE(expr);
        // Reset for each expression, or a count left by the one before could hide a form that was
        // not called.
        formcount = 0;
        EXPECT_EQ(eval(expr, &out), 42);
        EXPECT_EQ(out, "");
        // The form receives a matrix as its symbol table index, with the first argument at
        // position 1.
        EXPECT_EQ(formargs[1], m);
        // Character 5 is the closing bracket in LOG(M) and the comma in LOG(M, 2), which gives the
        // expected count of 1 or 2.
        EXPECT_EQ(formcount, expr[5] == ')' ? 1 : 2);
    }
    formcount = 0;
    EXPECT_EQ(eval("LOG(2)"), -1);
    EXPECT_EQ(formcount, 0);
}

TEST_F(BuiltinsTest, BoundVariableOperators) {
    tavotest::run(
        "FUNCTION S(N) = SUM(K, 1, N, K*K)\rFUNCTION P(N) = PRODUCT(K, 1, N, K)\r"
        "FUNCTION R(A) = ROOT(X, 0, 2, X*X - A)\rFUNCTION I(A, B) = INTEGRAL(X, A, B, X*X)\r"
        "FUNCTION E(A) = EVAL(X, A, X*X + 1)\rFUNCTION H(A) = SUM(K, A, 3.2, K)");
    std::string out;
    EXPECT_EQ(eval("S(4)"), 30);
    EXPECT_EQ(eval("P(5)"), 120);
    // Bounds from 1 to 0 hold no term, which leaves the neutral element: 0 for a sum, 1 for a
    // product.
    EXPECT_EQ(eval("S(0)"), 0);
    EXPECT_EQ(eval("P(0)"), 1);
    // Counting starts at the lower bound itself and goes up by 1 while within the upper one: 1.5 +
    // 2.5 = 4, as 3.5 exceeds 3.2.
    EXPECT_EQ(eval("H(1.5)"), 4);
    double r = eval("R(2)");
    EXPECT_LE(std::fabs(r - std::sqrt(2.0)), std::nextafter(std::sqrt(2.0), 2.0) - std::sqrt(2.0));
    EXPECT_NEAR(eval("I(0, 1)"), 1.0 / 3, 1.0 / 3 * 7e-5);
    // Exchanged limits change the sign of the integral.
    EXPECT_NEAR(eval("I(1, 0)"), -1.0 / 3, 1.0 / 3 * 7e-5);
    // a short interval far from 0 is integrated too (it was 0 below |a| 1e-5);
    // (b^3 - 125)/3 for the double b nearest 5.00001; an empty one is 0
    EXPECT_NEAR(eval("I(5, 5.00001)"), 2.5000049999086886e-4, 2.5e-4 * 1e-9);
    EXPECT_EQ(eval("I(5, 5)"), 0);
    EXPECT_EQ(eval("E(2)"), 5);
    // the bound variable keeps its own value and type
    tavotest::run("K = 7\rX = \"text\"");
    // The sum is 1 + 4 + 9 = 14, and K read after it in the same expression is the outer 7 again.
    EXPECT_EQ(eval("S(3) + K"), 21);
    EXPECT_EQ(symtab[symtabfind("X")].type, STRING);
    // The root lies on the upper end of the interval 0 to 2, so an end point where the function is
    // zero must count as a root.
    EXPECT_EQ(eval("R(4)"), 2);
    EXPECT_EQ(symtab[symtabfind("X")].type, STRING);
    // no sign change: the warning and MAXPOS
    tavotest::run("FUNCTION N(A) = ROOT(Y, 0, 1, Y*Y - A)");
    // On 0 to 1 the function Y*Y - 2 runs from -2 to -1 and does not cross zero.
    EXPECT_EQ(eval("N(2)", &out), DBL_MAX);
    EXPECT_EQ(out, "Warning: rootf: no root found\n");
}

// The bound variable is an existing matrix that SUM uses as its counter, and the undefined name
// stops the body midway, so the restoring must also happen when a statement is abandoned.
TEST_F(BuiltinsTest, BoundVariableRestoredAfterAnError) {
    tavotest::run("M = (1:3)'\rFUNCTION S(N) = SUM(M, 1, N, 1/NOSUCH)");
    std::string out;
    eval("S(3)", &out);
    EXPECT_NE(out.find("##Error"), std::string::npos);
    int16_t m = symtabfind("M");
    ASSERT_EQ(symtab[m].type, MATRIX);  // not lost to the error
    // a scalar keeps its value through the bounds and gets it back after the
    // error: SUM runs from K - 2 = 3 (from -2 when K was read as 0), and M,
    // one row, has no row 3
    tavotest::run("K = 5\rFUNCTION B(N) = SUM(K, K - 2, 7, M(K))");
    out.clear();
    eval("B(0)", &out);
    EXPECT_NE(out.find("matrix row subscript: 3 out of range"), std::string::npos) << out;
    int16_t k = symtabfind("K");
    EXPECT_EQ(symtab[k].type, SCALAR);
    EXPECT_EQ(symtab[k].val.rval, 5);
    // Near 1E300 neighbouring doubles are more than 1E283 apart, so adding 1 leaves the counter
    // where it was and a loop would not advance; the bounds are refused instead.
    tavotest::run("FUNCTION T(N) = SUM(K, 1E300, 1E300 + 5, K)");
    eval("T(1)", &out);
    EXPECT_NE(out.find("##Error: SUM or PRODUCT: the bounds are too large to count through"), std::string::npos);
}

}  // namespace
