// User functions: definitions printed back, calls and their errors,
// recursion within the stacks, local assignment and redefinition.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/memory.h"
#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

class DefineTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    double scalar(const char *name) {
        int16_t s = symtabfind(name);
        EXPECT_GT(s, 0) << name;
        return s > 0 ? symtab[s].val.rval : 0;
    }
};

TEST_F(DefineTest, DefinitionsPrintBack) {
    struct {
        const char *definition, *printed;
    } cases[] = {
        {"FUNCTION F(X, Y) = X*Y + 2", "FUNCTION F(X,Y) = X*Y+2"},
        {"FUNCTION F(A, B, D) = (A+B)*D", "FUNCTION F(A,B,D) = (A+B)*D"},
        {"FUNCTION F(A, B, D) = A+(B*D)", "FUNCTION F(A,B,D) = A+B*D"},
        {"FUNCTION F(A, B, D) = A-(B-D)", "FUNCTION F(A,B,D) = A-(B-D)"},
        {"FUNCTION F(A, B, D) = (A-B)-D", "FUNCTION F(A,B,D) = (A-B)-D"},
        {"FUNCTION F(A) = A^(-2)", "FUNCTION F(A) = A^(-2)"},
        {"FUNCTION F(A, B) = (A*B)^2", "FUNCTION F(A,B) = (A*B)^2"},
        {"FUNCTION F(X) = IF X > 0 THEN X ELSE -X", "FUNCTION F(X) =  IF X>0 THEN X ELSE -X"},
        {"FUNCTION F(X) = X", "FUNCTION F(X) = X"},
        {"FUNCTION F(X) = -2*X", "FUNCTION F(X) = -2*X"},
        {"FUNCTION F(X) = NOT X = 1", "FUNCTION F(X) = NOT (X=1)"},
        {"INITIAL Y(0) = 1", "INITIAL Y(0) = 1"},
        {"FUNCTION F(X) = G(X, 2) + A", "FUNCTION F(X) = G(X,2)+A"},
        {"FUNCTION F(X) = Y _ X*2", "FUNCTION F(X) = Y _ (X*2)"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.definition);
        tavotest::workspace();
        std::string out = tavotest::run(std::string(c.definition) + "\rTYPE " + (c.definition[0] == 'I' ? "Y" : "F"));
        EXPECT_EQ(out, std::string(c.printed) + "\n");
    }
}

TEST_F(DefineTest, LongDefinitionIsCutInTypeButNotInSave) {
    std::string body = "X";
    for (int i = 0; i < 1000; ++i) body += "+X";
    std::string out = tavotest::run("FUNCTION F(X) = " + body + "\rTYPE F");
    EXPECT_NE(out.find("[TOO BIG!]"), std::string::npos);
    EXPECT_LE(out.size(), 1000u);
}

TEST_F(DefineTest, CallsAndTheirErrors) {
    std::string out = tavotest::run("FUNCTION F(X) = X*X + 1\rY = F(3)\rZ = F + 0");
    EXPECT_EQ(out, "");
    EXPECT_EQ(scalar("Y"), 10);
    EXPECT_EQ(scalar("Z"), 10);  // the name yields the last result
    out = tavotest::run("Y = F(1, 2)");
    EXPECT_EQ(out, "##Error: incorrect # of args(2) supplied for F\n##Error: Bad user-defined function call\n");
    out = tavotest::run("Y = F()");
    EXPECT_EQ(out, "##Error: incorrect # of args(0) supplied for F\n##Error: Bad user-defined function call\n");
    out = tavotest::run("FUNCTION G(X) = X*2\rM = 1:3\rY = G(M)");
    EXPECT_EQ(out, "##Error: illegal use of matrix in user function\n");
    out = tavotest::run("FUNCTION H(X) = Q + X\rY = H(1)");
    EXPECT_EQ(out, "##Error: Q is not a matrix, function, initial, constant or scalar\n");
}

TEST_F(DefineTest, DefinitionErrorsLeaveTheOldFunction) {
    tavotest::run("FUNCTION F(X) = X + 1");
    struct {
        const char *statement, *message;
    } cases[] = {
        {"FUNCTION F(X, X) = X", "##Error: formal function argument is illegal\n"},
        {"FUNCTION F(2) = 1", "##Error: formal function argument is illegal\n"},
        {"FUNCTION F(X) = X +", "##Syntax Error[4]: + lacks an operand\n"},
        // a built-in's argument count is checked when the body is built, as
        // at the prompt (the extra argument was taken and never read)
        {"FUNCTION F(X) = SIN(X, 2)", "##Error: function SIN takes 1 arguments; 1 are mandatory\n"},
        {"FUNCTION F(X) = 1 + MAXELEM(X, 2)", "##Error: function MAXELEM takes 1 arguments; 1 are mandatory\n"},
        {"FUNCTION F(X) = BETA()", "##Error: function BETA takes 2 arguments; 1 are mandatory\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(tavotest::run(c.statement), c.message);
        EXPECT_EQ(tavotest::run("TYPE F"), "FUNCTION F(X) = X+1\n");
    }
    EXPECT_EQ(tavotest::run("FUNCTION F(X) = X + 2"), "Redefining F \n");
}

TEST_F(DefineTest, RecursionWithinTheStacks) {
    std::string out = tavotest::run("FUNCTION H(N) = IF N < 1 THEN 1 ELSE N * H(N - 1)\rW = H(10)");
    EXPECT_EQ(out, "");
    EXPECT_EQ(scalar("W"), 3628800);
    out = tavotest::run("FUNCTION R(N) = IF N < 1 THEN 0 ELSE R(N - 1) + 1\rV = R(100000)");
    // named as a recursion, with its depth (it said only "expression too
    // complicated: more than 199 operands")
    EXPECT_NE(out.find("##Error: R calls itself more than 99 levels deep"), std::string::npos) << out;
    // the workspace goes on working
    EXPECT_EQ(tavotest::run("V = R(5)"), "");
    EXPECT_EQ(scalar("V"), 5);
}

TEST_F(DefineTest, LocalAssignmentGrowsAMatrix) {
    tavotest::run("M = (1:2)' & (3:4)'\rFUNCTION F(X) = M(3.9, 2) _ X\rY = F(5)");
    int16_t m = symtabfind("M");
    auto *a = static_cast<harray *>(symtab[m].val.ptr);
    ASSERT_EQ(a->rows, 3);
    EXPECT_EQ(hel(a, 3, 2), 5);
    EXPECT_EQ(hel(a, 3, 1), 0);
    EXPECT_EQ(scalar("Y"), 5);
}

// A quotient is right wherever it lies within the doubles, whatever its
// numerator and divisor do: they are scaled where a product, sum, quotient
// or power inside them leaves the doubles. The true values are exact
// decimals; a quotient beyond the doubles is MAXPOS after the report.
TEST_F(DefineTest, QuotientOfPartsBeyondTheDoubles) {
    struct {
        const char *id, *definition, *call;
        double value;
        const char *out;
    } cases[] = {
        // ATAN2's derivative by Y at (1E200, 3E200) was 1.7E-108 after
        // "Overflow", by X of ATAN2(1E-170, X) at 3E-170 -MAXPOS after
        // "Divide by Zero"
        {"squares-overflow", "FUNCTION F(Y, X) = X/(Y*Y + X*X)", "F(1E200, 3E200)", 3e-201, ""},
        {"squares-underflow", "FUNCTION F(X) = -1E-170/(1E-170*1E-170 + X*X)", "F(3E-170)", -1e169, ""},
        {"power", "FUNCTION F(X) = X/X^2", "F(1E200)", 1e-200, ""},
        {"numerator", "FUNCTION F(X, Y) = (X*Y)/(X*X)", "F(1E-200, 3E-200)", 3, ""},
        {"nested-quotient", "FUNCTION F(X) = (X/1E-300)/(X*1E10)", "F(1E200)", 1e290, ""},
        {"difference", "FUNCTION F(X, Y) = (X*X - Y*Y)/(X*X + Y*Y)", "F(1E200, 2E200)", -0.6, ""},
        {"negated", "FUNCTION F(X) = (-(X*X))/(2*X*X)", "F(1E-200)", -0.5, ""},
        {"negative-powers", "FUNCTION F(X) = X^(-2)/X^(-3)", "F(1E200)", 1e200, ""},
        {"subnormal-operand", "FUNCTION F(X) = (X*X)/(X*X)", "F(1E-310)", 1, ""},
        {"beyond", "FUNCTION F(X) = -1/(X*X)", "F(1E-200)", -1.7976931348623157e308,
         "\nFloating Point Error: Overflow\n"},
        {"below", "FUNCTION F(X) = 1E-300/(X*X)", "F(1E100)", 0, ""},
        {"exact-zero", "FUNCTION F(X) = X/(X*X - X*X)", "F(1E200)", 1.7976931348623157e308,
         "\nFloating Point Error: Divide by Zero\n"},
        {"zero-by-zero", "FUNCTION F(X) = (X - X)/(X*X - X*X)", "F(1E200)", 0,
         "\nFloating Point Error: Zero Divide by Zero\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        EXPECT_EQ(tavotest::run(std::string(c.definition) + "\rV = " + c.call), c.out);
        EXPECT_NEAR(scalar("V"), c.value, 4 * 2.2e-16 * std::fabs(c.value));
    }
    // ordinary values do not move: the plain operations, in the same order
    tavotest::workspace();
    EXPECT_EQ(tavotest::run("FUNCTION F(Y, X) = X/(Y*Y + X*X)\rV = F(0.3, -0.8)"), "");
    volatile double y = 0.3, x = -0.8;
    volatile double yy = y * y, xx = x * x;
    volatile double sum = yy + xx;
    EXPECT_EQ(scalar("V"), x / sum);
    // a matrix in a quotient is refused as before
    tavotest::workspace();
    EXPECT_EQ(tavotest::run("M = LIST(1, 2)\rFUNCTION F(X) = M/(X*X)\rV = F(2)"),
              "##Error: illegal use of matrix in user function\n");
}

TEST_F(DefineTest, OnAndPoints) {
    tavotest::run("FUNCTION F(X, Y) = X + 10*Y\rM = (1:3) &' (4:6)\rR = F ON M");
    int16_t r = symtabfind("R");
    auto *a = static_cast<harray *>(symtab[r].val.ptr);
    ASSERT_EQ(a->rows, 3);
    ASSERT_EQ(a->cols, 1);
    EXPECT_EQ(hel(a, 2, 1), 52);
}

}  // namespace
