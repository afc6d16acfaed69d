// Statements and operators as the user writes them: each case runs statements
// and checks the values they leave in the workspace.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/stacks.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/dispatch.h"
#include "lang/process.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Feeds statement text, separated by carriage returns, through the interpreter and then looks at
// the named results, the messages or the parser's own state. Most tests are tables of cases that
// start from a new workspace, run their statements, make sure that no error was printed and
// compare one name with its expected value. The later tests turn to what values do not show: that
// temporaries are released, and which token codes the statement predicates and the IN clause
// accept. Those call the parser's functions directly and share its operand stack and winidx.
class StatementTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // The value of a name as rows of numbers (a scalar is 1 by 1).
    std::vector<std::vector<double>> value(const char *name) { return tavotest::rowsof(name); }
    // Gives a readable marker for a missing name or one of another type, so that the comparison
    // fails with a message instead of following a pointer that is not text. The characters are
    // copied into the returned string, which stays valid when later statements change the name.
    std::string text(const char *name) {
        int16_t s = symtabfind(name);
        if (s <= 0 || symtab[s].type != STRING) return "(not a string)";
        return static_cast<const char *>(symtab[s].val.ptr);
    }
};

using M = std::vector<std::vector<double>>;

// Matrices are written as lists of rows. LIST reads a matrix row by row: 2:3 &' 4:5 has the rows 2
// 4 and 3 5, so LIST(7, A, 9) is 7, 2, 4, 3, 5, 9. Too short an operand repeats cyclically: 7 8
// stacked under three columns becomes 7 8 7. A counted range of !5 over 0 to 1 steps by 1/4, but
// !1 still gives both ends.
TEST_F(StatementTest, ValuesOfExpressions) {
    struct {
        const char *id, *statements, *name;
        M expect;
    } cases[] = {
        {"precedence", "X = 1 + 2 * 3 ^ 2", "X", {{19}}},
        {"power right to left", "X = 2^3^2", "X", {{512}}},
        {"unary minus", "X = -2^2", "X", {{-4}}},
        {"unary plus vanishes", "X = +3", "X", {{3}}},
        {"range", "X = 1:5", "X", {{1}, {2}, {3}, {4}, {5}}},
        {"descending range", "X = 5:1", "X", {{5}, {4}, {3}, {2}, {1}}},
        {"single range", "X = 2:2", "X", {{2}}},
        {"stepped range snaps", "X = 0:1:0.25", "X", {{0}, {0.25}, {0.5}, {0.75}, {1}}},
        {"counted range", "X = 0:1:!5", "X", {{0}, {0.25}, {0.5}, {0.75}, {1}}},
        {"count of one", "X = 0:1:!1", "X", {{0}, {1}}},
        {"sign of step ignored", "X = 0:10:-5", "X", {{0}, {5}, {10}}},
        {"range binds tightest", "X = 1:3+1", "X", {{2}, {3}, {4}}},
        {"list", "A = 2:3 &' 4:5\rX = LIST(7, A, 9)", "X", {{7}, {2}, {4}, {3}, {5}, {9}}},
        {"transpose", "X = (1:3)'", "X", {{1, 2, 3}}},
        {"stack rows", "X = 1:2 & 3:4", "X", {{1}, {2}, {3}, {4}}},
        {"stack with cyclic columns", "A = LIST(1,2,3,4,5,6)\rA = (A ROW 1:3)' & (A ROW 4:6)'\rB = (7:8)'\rX = A & B",
         "X", {{1, 2, 3}, {4, 5, 6}, {7, 8, 7}}},
        {"stack columns", "X = 1:2 &' 3:4", "X", {{1, 3}, {2, 4}}},
        {"cyclic extension", "X = (1:2)' + LIST(10, 20, 30)", "X", {{11, 12}, {21, 22}, {31, 32}}},
        {"scalar with matrix", "X = 2 + (1:3)", "X", {{3}, {4}, {5}}},
        {"range groups left to right", "X = 2 + 1:3", "X", {{3}}},
        {"matrix product", "A = 1:2 &' 3:4\rX = A * A", "X", {{7, 15}, {10, 22}}},
        {"element product", "A = 1:2 &' 3:4\rX = A *' A", "X", {{1, 9}, {4, 16}}},
        {"matrix power", "A = LIST(2,0) &' LIST(0,3)\rX = A^5", "X", {{32, 0}, {0, 243}}},
        {"power zero is identity", "A = (1:3)'&(4:6)'\rX = A^0", "X", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"repeat rows", "X = 5 ^^ 3", "X", {{5}, {5}, {5}}},
        {"repeat across", "X = 5 ^^' 3", "X", {{5, 5, 5}}},
        {"matrix repeat", "A = 1:2 &' 3:4\rX = A ^^' 2", "X", {{1, 3, 1, 3}, {2, 4, 2, 4}}},
        {"comparison", "A = 1:2 &' 3:4\rX = A < 3", "X", {{1, 0}, {1, 0}}},
        {"logic", "X = (1:2)' AND 5", "X", {{1, 1}}},
        {"assign and", "X = 1 AND 0", "X", {{0}}},
        {"assign comparison", "X = 2 < 3", "X", {{1}}},
        {"and binds looser than equals", "A = 1\rB = 2\rX = A = 1 AND B = 2", "X", {{1}}},
        {"not", "X = NOT 0", "X", {{1}}},
        {"row selection", "A = (1:3)'&(4:6)'&(7:9)'\rX = A ROW LIST(3, 1)", "X", {{7, 8, 9}, {1, 2, 3}}},
        {"col selection", "A = (1:3)'&(4:6)'\rX = A COL 2:3", "X", {{2, 3}, {5, 6}}},
        {"row index truncated", "A = (1:3)'&(4:6)'\rX = A ROW 2.7", "X", {{4, 5, 6}}},
        {"row assignment", "A = (1:3)'&(4:6)'&(7:9)'\rA ROW LIST(1,3) = 0", "A", {{0, 0, 0}, {4, 5, 6}, {0, 0, 0}}},
        {"block assignment", "A = (1:3)'&(4:6)'\rA ROW 2 COL 3 = 9", "A", {{1, 2, 3}, {4, 5, 9}}},
        {"element assignment grows", "A = 1:2 &' 3:4\rA(3,4) = 5", "A", {{1, 3, 0, 0}, {2, 4, 0, 0}, {0, 0, 0, 5}}},
        {"new matrix by element", "B(2) = 7", "B", {{0}, {7}}},
        {"element read", "A = (1:3)'&(4:6)'\rX = A(2,3)", "X", {{6}}},
        {"one subscript reads column 1", "A = (1:3)'&(4:6)'\rX = A(2)", "X", {{4}}},
        {"matrix set to scalar", "A = (1:3)'&(4:6)'\rA = 0", "A", {{0, 0, 0}, {0, 0, 0}}},
        {"matrix to scalar", "X = 5\rX = (3:4)'", "X", {{3}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        // A new workspace for each case is essential, as assignment depends on what the name
        // already holds. With X left as a scalar by the case before, X = 1:5 would keep only the
        // first element, just as the last case of the table shows on purpose.
        tavotest::workspace();
        std::string out = tavotest::run(c.statements);
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        M got = value(c.name);
        // The sizes are asserted before the elements are compared, because the loops index both
        // matrices with the same subscripts. A wrong shape ends the test here.
        ASSERT_EQ(got.size(), c.expect.size()) << out;
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), c.expect[i].size());
            // Allows a difference of a few units in the last place, so a result need not match the
            // literal bit for bit.
            for (size_t j = 0; j < got[i].size(); ++j) EXPECT_DOUBLE_EQ(got[i][j], c.expect[i][j]) << i << "," << j;
        }
    }
}

// Each entry holds an id, the statements and the message they must produce; statements before the
// last one usually prepare its operands. The wording is part of the check. It names the operator,
// the argument position or the variable at fault, and says "a computed value" where the operand
// has no name, as in SIN(1)(2).
TEST_F(StatementTest, Errors) {
    tavotest::expectmessages({
        {"zero increment", "X = 1:2:0", "##Error: COLON (:) zero increment not allowed"},
        {"conformable", "A = (1:3)'&(4:6)'\rX = A * A", "##Error: matrices to be multiplied must be conformable"},
        {"non-integer power", "A = 1:2 &' 3:4\rX = A ^ 2.5", "##Error: non-integer matrix powers not available yet"},
        {"negative repeat", "X = 5 ^^ -1", "##Error: in A^^B or A^^'B, B must be a non-negative integer"},
        {"repeat past any matrix", "X = (1:2) ^^ 1E10", "##Error: Too many elements requested in 'xalloc()'"},
        {"power past 2^53", "A = 1:2 &' 3:4\rX = A ^ 1E300", "##Error: matrix power 1E+300 is beyond the integers of a double"},
        {"subscript range", "A = (1:3)'\rX = A(2)", "##Error: matrix subscript out of valid range"},
        {"subscript below one", "A = 1:3\rX = A(0.5)", "##Error: matrix subscript out of valid range"},
        {"three subscripts", "A = 1:3\rX = A(1,2,3)", "##Error: matrices may have 1 or 2 subscripts only"},
        {"undefined subscripted", "X = QQ(2)", "##Error: QQ is undefined, a matrix or function was expected here"},
        {"matrix subscript", "A = 1:3\rX = A(A)", "##Error: subscripts must be scalars"},
        {"matrix subscript target", "A = 1:3\rA(A) = 1", "##Error: illegal use of non-scalar"},
        {"row out of range", "A = 1:3\rX = A ROW 5", "##Error: illegal row index in submatrix"},
        {"col out of range", "A = 1:3\rX = A COL 3", "##Error: matrix A does not have column 3"},
        {"row twice", "A = 1:3\rA ROW 1 ROW 2 = 0", "##Error: a too complicated ROW/COL expression"},
        {"unknown rhs", "X = NOSUCH", "##Error: RHS of assignment invalid"},
        {"string to scalar", "X = 1\rX = \"a\"", "##Error: can't assign string to a scalar"},
        {"string operand", "X = \"a\" - 1", "##Error: the only string binary operators are +,^,=,<,<=,>,>="},
        {"string into matrix", "A = 1:3\rA(1) = \"x\"", "##Error: a string can not be assigned into a numeric matrix"},
        {"bad index", "A = 1:3\rA(0.5) = 1", "##Error: invalid submatrix row index"},
        {"list of string", "X = LIST(1, \"a\")", "##Error: bad type in LIST expression"},
        {"temporary target", "1 = 2", "##Syntax Error[43]: illegal assignment LHS"},
        {"empty matrix as scalar", "B = NULLM\rX = 1\rX = B", "##Error: B is not a scalar type as expected"},
        // once the internal "polstack[] empty, cannot be popped", and a blank
        // name for a computed matrix
        {"keyword assigned", "COL = (1:10)' &' ((1:10)'*2)",
         "##Syntax Error[4]: COL is a keyword, not a name: it cannot be assigned"},
        {"ON assigned", "ON = 3", "##Syntax Error[4]: ON is a keyword, not a name: it cannot be assigned"},
        {"COL without index", "A = 1:3\rA COL = 2", "##Syntax Error[4]: COL lacks an operand"},
        {"product without left", "* 2", "##Syntax Error[4]: * lacks an operand"},
        {"range without left", ":3", "##Syntax Error[4]: : lacks an operand"},
        {"MAX of a matrix", "X = MAX(LIST(1, 5, 2))", "##Error: function MAX argument 1: expected scalar"},
        {"MIN of a matrix", "X = MIN(1, LIST(1, 5, 2))", "##Error: function MIN argument 2: expected scalar"},
        // a named matrix was "scalar D has not yet been defined"
        {"MAX of a named matrix", "D = LIST(1, 5)\rX = MAX(D)", "##Error: function MAX argument 1: expected scalar"},
        // was "LHS type for assignment invalid"
        {"built-in assigned", "SIN = 3", "##Error: SIN is a built-in function, not a name: it cannot be assigned"},
        // were "illegal command type" and, with Y taken as the left
        // operand, "only SCALAR or MATRIX types in binary operators"
        {"sum without right", "X = 3 +", "##Syntax Error[4]: + lacks an operand"},
        {"product after the equals", "Y = * 2", "##Syntax Error[4]: * lacks an operand"},
        {"ROW without index", "A = 1:3\rX = A ROW", "##Syntax Error[4]: ROW lacks an operand"},
        {"computed value called", "X = SIN(1)(2)", "##Error: a computed value is not a user-defined or builtin function"},
        {"computed empty as scalar", "X = 1\rX = SHAPE(0, 2)",
         "##Error: a computed value is not a scalar type as expected"},
        {"ITERATE of a computed count", "INITIAL N(1) = 1\rFUNCTION N'K(K) = 2*N\rX = ITERATE(N'K, LIST(1, 2))",
         "##Error: a computed value is not a scalar type as expected"},
    }, true);
}

TEST_F(StatementTest, StringsAndStringMatrices) {
    // Power repeats a string, so an exponent of 0 leaves the empty string. In a comparison a
    // string that is a prefix of another comes first, which makes "ab" < "abc" true.
    tavotest::run("S = \"ab\" + \"cd\"\rT = \"ab\" ^ 3\rU = \"ab\" ^ 0\rC = \"abc\" < \"abd\"\rD = \"ab\" < \"abc\"");
    EXPECT_EQ(text("S"), "abcd");
    EXPECT_EQ(text("T"), "ababab");
    EXPECT_EQ(text("U"), "");
    EXPECT_EQ(value("C"), (M{{1}}));
    EXPECT_EQ(value("D"), (M{{1}}));
    // Assigning a string to an element of an undefined name creates a string matrix just large
    // enough, here 2 by 3. W reads a cell that was never set and must get an empty string, not an
    // error.
    tavotest::run("N(2,3) = \"x\"\rN(1,1) = \"first\"\rV = N(2,3)\rW = N(1,2)");
    int16_t n = symtabfind("N");
    // Asserted because the cast on the next line relies on the type.
    ASSERT_EQ(symtab[n].type, STRINGMATRIX);
    auto *a = static_cast<StringArray *>(symtab[n].val.ptr);
    EXPECT_EQ(a->rows, 2u);
    EXPECT_EQ(a->cols, 3u);
    EXPECT_EQ(text("V"), "x");
    EXPECT_EQ(text("W"), "");
    // growing a string matrix from itself reads the right side before the growth
    tavotest::run("N(4,3) = N");
    // The pointer is fetched again, as the growing assignment may have replaced the array.
    a = static_cast<StringArray *>(symtab[n].val.ptr);
    EXPECT_EQ(a->rows, 4u);
    EXPECT_STREQ(StringArrayGet(a, 4, 3), "first");  // the right side's (1, 1)
    EXPECT_STREQ(StringArrayGet(a, 2, 3), "x");      // the old cells stay in place
}

// DELETE removes rows from a matrix or a whole name from the symbol table, after which symtabfind
// returns -1.
TEST_F(StatementTest, DeleteRowsAndObjects) {
    tavotest::run("A = (1:3)'&(4:6)'&(7:9)'\rDELETE A ROW 2\rB = 5\rDELETE B");
    EXPECT_EQ(value("A"), (M{{1, 2, 3}, {7, 8, 9}}));
    EXPECT_EQ(symtabfind("B"), -1);
    // Row 5 of a two-row matrix does not exist. The statement must fail without having changed the
    // matrix, which the check of A's value confirms.
    std::string out = tavotest::run("A = (1:3)'&(4:6)'\rDELETE A ROW 5");
    EXPECT_NE(out.find("##Error: DELETE: invalid submatrix index"), std::string::npos);
    EXPECT_EQ(value("A"), (M{{1, 2, 3}, {4, 5, 6}}));
    // An element is an expression and not an object that could be deleted, so this gives a warning
    // rather than an error.
    out = tavotest::run("A = 1:3\rDELETE A(2, 1)");
    EXPECT_NE(out.find("Warning: DELETE: deletion does not apply to expressions"), std::string::npos);
}

// The values are chosen so that a wrong path gives another number. Looping over the rows 1 2 and 3
// 4 with S * 10 + X yields 1234 only if the elements come row by row. For the statement after the
// loop, three passes give 3 and one multiplication 300; multiplying in every pass would give
// 1010100. In the nested IF, A gets its 2 only because ELSE belongs to the inner IF.
TEST_F(StatementTest, ControlStatements) {
    struct {
        const char *id, *statements, *name;
        double value;
    } cases[] = {
        {"if true", "IF 1 THEN A=1 ELSE A=2", "A", 1},
        {"if false", "IF 0 THEN A=1 ELSE A=2", "A", 2},
        {"if without else", "A = 7\rIF 0 THEN A=1", "A", 7},
        {"nested else pairs inside", "IF 1 THEN IF 0 THEN A=1 ELSE A=2", "A", 2},
        {"braced branch", "IF 1 THEN { A = 3; B = 4 } ELSE A = 5", "B", 4},
        {"condition expression", "X = 5\rIF X > 3 AND X < 6 THEN A = 1 ELSE A = 0", "A", 1},
        {"for loop", "S = 0\rFOR I = 1:4 { S = S + I }", "S", 10},
        {"for over matrix rows", "S = 0\rM = (1:2)' & (3:4)'\rFOR X = M { S = S * 10 + X }", "S", 1234},
        {"rest of line after for", "S = 0\rFOR I = 1:3 { S = S + 1 }; S = S * 100", "S", 300},
        {"for over empty", "S = 5\rFOR I = NULLM { S = 0 }", "S", 5},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The cases reuse A and S, so a value left by one could hide an assignment that the next
        // failed to make.
        tavotest::workspace();
        std::string out = tavotest::run(c.statements);
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        EXPECT_EQ(value(c.name), (M{{c.value}})) << out;
    }
}

// A FOR over a range steps through it without building it: the loop variable
// takes, pass by pass, exactly the elements that the range built as a matrix
// holds (running sums, the end kept where the range keeps it), and holds the
// last one after the loop.
TEST_F(StatementTest, ForOverARangeTakesTheBuiltRangesElements) {
    // The list covers falling ranges, steps of the wrong sign, counted ranges, steps such as 0.1
    // that binary cannot hold exactly, and an end slightly past a whole step. Since a range binds
    // tighter than +, 1E20:1E20+5 is (1E20:1E20)+5, a header whose value is more than the bare
    // range.
    const char *ranges[] = {
        "1:5", "5:1", "-1:-10", "0.1:0.7:0.1", "0.1:1:0.1", "1:2:0.1", "3:-2:0.7", "1:2:!4", "0:1:!-3", "1:2:!1",
        "1:1", "2.5:2.5", "1E20:1E20+5", "1:2.0000000001", "-0.3:0.3:0.1", "1E-300:1E-299:3E-301",
    };
    for (const char *r : ranges) {
        SCOPED_TRACE(r);
        tavotest::workspace();
        // R is the range built as a matrix. W starts with no rows and one column and gets J
        // stacked under it in each pass, so it ends as the list of values that the loop variable
        // took.
        std::string out = tavotest::run(std::string("R = ") + r + "\rW = SHAPE(0, 1)\rFOR J = " + r + " { W = W & J }");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        const M built = value("R");
        const M stepped = value("W");
        // Asserted first, since the loop below uses the length of built to index stepped as well.
        ASSERT_EQ(stepped.size(), built.size());
        for (size_t k = 0; k < built.size(); ++k)
            EXPECT_EQ(std::bit_cast<uint64_t>(stepped[k][0]), std::bit_cast<uint64_t>(built[k][0])) << k;
        // After the last pass J keeps the last element; it is not moved one step beyond the end.
        EXPECT_EQ(value("J"), (M{built.back()}));
    }
    // The nested case spells out its order: the inner loop appends 1 and 2, the outer one then its
    // own I, so the passes give 121, 122 and 123 in a row. In the last case & adds 7 to the range,
    // so the loop must also take that value: 1 + 2 + 3 + 7 is 13. Changing J inside the body
    // affects neither the number of passes nor the next value, but a change made in the last pass
    // remains.
    struct {
        const char *id, *statements, *name;
        double value;
    } cases[] = {
        // the range is fixed when the loop begins
        {"end changed in the body", "N = 4\rK = 0\rFOR J = 1:N { N = 1; K = K + 1 }", "K", 4},
        {"variable changed in the body", "K = 0\rFOR J = 1:4 { K = K + J; J = 100 }", "K", 10},
        {"variable after a changed pass", "FOR J = 1:3 { J = 7 }", "J", 7},
        // a billion elements: RETURN at the third pass ends it at once
        {"returned from a billion", "FOR J = 1:1E9 { IF J >= 3 THEN RETURN }", "J", 3},
        {"nested ranges", "S = 0\rFOR I = 1:3 { FOR J = 1:2 { S = S * 10 + J }; S = S * 10 + I }", "S", 121122123},
        {"an operand of the range computed", "N = 2\rS = 0\rFOR J = (N-1):(N*2) { S = S + J }", "S", 10},
        {"the header's range not the whole value", "S = 0\rFOR J = 1:3 & 7 { S = S + J }", "S", 13},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        std::string out = tavotest::run(c.statements);
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        EXPECT_EQ(value(c.name), (M{{c.value}})) << out;
    }
    // a range beyond the element limit is refused before the first pass
    tavotest::workspace();
    // The limit in the message is 2^30 - 1. The billion elements of the case above are still below
    // it, while 2E9 is not. K must stay 0, which shows that the body did not run even once.
    std::string out = tavotest::run("K = 0\rFOR J = 1:2E9 { K = 1 }");
    EXPECT_NE(out.find("##Error: FOR: a range of 2000000000 elements is more than a matrix may hold (1073741823)"),
              std::string::npos)
        << out;
    EXPECT_EQ(value("K"), (M{{0}}));
}

TEST_F(StatementTest, MatrixIf) {
    // The condition is applied element by element. C has ones on its diagonal, so those places
    // take the scalar 5 and the others keep E's elements. E has the rows 10 30 and 20 40, which
    // gives 5 30 and 20 5.
    tavotest::run("C = LIST(1, 0) &' LIST(0, 1)\rE = LIST(10, 20) &' LIST(30, 40)\rR = IF C THEN 5 ELSE E");
    EXPECT_EQ(value("R"), (M{{5, 30}, {20, 5}}));
}

}  // namespace

namespace {

// The statements share one workspace and their order matters: later ones use A, S, Q, R or Z as
// earlier ones left them. A new statement belongs after those that define its operands, and before
// the DELETE if it needs both rows of A.
TEST(Temporaries, StatementsReleaseTheirTemporaries) {
    tavotest::workspace();
    const char *statements[] = {
        "A = (1:3)' & (4:6)'", "B = A * A'", "C = A ROW 2", "A ROW 2 = 7", "A(1, 1) = 9", "D = A(2, 3) + 1",
        "E = LIST(1, A, 3)", "F = -A", "G = NOT 0", "H = 1:10:2", "I = 0:1:!4", "J = A ^^ 2", "K = 5 ^^' 3",
        "S = \"ab\" + \"c\"", "T = S ^ 2", "U = S < T", "V(2, 2) = \"x\"", "W = V(2, 2)", "TYPE A, S",
        "FUNCTION Q(X) = X*X + 1", "R = Q(3) + Q(4)", "IF R > 3 THEN Z = 1 ELSE Z = 2", "FOR N = 1:3 { Z = Z + N }",
        "M = IF A > 4 THEN 1 ELSE 0", "DELETE A ROW 1", "X = 1 AND 0 OR 1", "Y = (1:3)' &' 4",
        "P = Q ON (1:4)", "1 + 2", "A",
    };
    for (const char *s : statements) {
        SCOPED_TRACE(s);
        // a submatrix reference lives until the next statement starts, and a
        // FOR loop's values until the loop ends: after one more statement no
        // temporary may be left
        std::string out = tavotest::run(std::string(s) + "\rLAST = 0");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        // Asserted because calling back() on an empty vector is undefined.
        ASSERT_FALSE(tavotest::tempcounts.empty());
        EXPECT_EQ(tavotest::tempcounts.back(), 0);
    }
}

}  // namespace

// The statement tokens that the IN clause applies to, those that may run with
// no operand, and those whose "=" joins clause operands: every token code
// against the system's own lists.
TEST(StatementCodes, InClauseRunAloneAndClauseStatements) {
    // The sets list token codes, and the loop tests membership both ways: a listed code must be
    // accepted and an unlisted one refused. When a statement token is added or renumbered, these
    // sets have to change with the parser.
    const std::set<int> inclause = {30, 31, 56, 61, 62, 63, 64, 77, 78, 79, 91, 92, 94, 101, 109, 114, 115, 116};
    const std::set<int> runalone = {29, 31, 33, 56, 61, 62, 63, 67, 71, 77, 78, 79, 85, 86, 87, 88, 89,
                                    91, 92, 97, 101, 103, 110, 111, 113, 114, 115, 116, 117, 119};
    const std::set<int> joining = {30, 61, 62, 63, 64, 105};
    tavotest::workspace();
    for (int tok = 0; tok < NTOKENS; ++tok) {
        SCOPED_TRACE(tok);
        EXPECT_EQ(mayrunalone(int16_t(tok)), runalone.count(tok) == 1);
        EXPECT_EQ(clausestatement(int16_t(tok)), joining.count(tok) == 1);
        // Each pass starts with a clean parser, because a refused IN leaves through an exception
        // and may leave its operand behind. With winidx set to 0, a later match with object can
        // only come from this call.
        resetparser();
        winidx = 0;
        // A temporary scalar stands in for the clause's operand. It is pushed first, since inop
        // takes an accepted operand off the stack.
        int16_t object = putscalar(0, 0, 1.0);
        pushoperand(object);
        testing::internal::CaptureStdout();
        bool accepted = true;
        try {
            // The exception is caught right here, so that the output capture is ended on both
            // paths before the next pass starts a new one.
            inop(object, int16_t(tok));
        } catch (const abandonstmt &) {
            accepted = false;
        }
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(accepted, inclause.count(tok) == 1) << out;
        if (accepted) {
            // An accepted clause records its operand in winidx and takes it off the operand stack,
            // whose index is -1 when it is empty.
            EXPECT_EQ(winidx, object);
            EXPECT_EQ(polindex, -1);
        } else {
            EXPECT_NE(out.find("the IN clause does not apply to this operator"), std::string::npos) << out;
        }
        // Released on both paths, so that the loop does not gather one temporary for each token
        // code.
        freet(object);
    }
}
