// The grammar that the token table's classes give the parser: for each pair of
// an operator on the stack and an arriving token, the action taken.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/symtab.h"
#include "lang/parser.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Checks single cells of the parser's action table without parsing text. A test names the operator
// on the stack and the arriving token; code() turns each name into a token code, and action() maps
// those codes through the row and column class tables to read one cell of actionmtx. The case
// tables then compare that cell with the expected action, and the last test checks that the listed
// tokens have a class at all. The workspace is set up before each test because keywords such as
// AND are looked up in symtab.
class GrammarTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // Names in the map are mostly symbols, plus lowercase labels such as neg, start, end and call
    // for codes that have no spelling to look up here. Other names must be in symtab as an
    // OPERATOR and give the token code stored there. Case matters: diff is code 32 from the map,
    // while DIFF goes to the symbol table.
    int16_t code(const std::string &t) {
        static const std::map<std::string, int16_t> ops = {
            {"^", 3},   {"*", 4},   {"/", 5},   {"+", 6},    {"-", 7},   {"=", 8},  {"<", 9},   {",", 13},
            {"neg", 18}, {")", 22}, {"_", 23},  {"start", 34}, {"{", 35}, {"call", 36}, {":", 39}, {"::", 40},
            {"list", 41}, {"*'", 43}, {"#", 45}, {"&", 46},   {"'", 49},  {"^^", 50}, {"end", 75}, {"diff", 32},
            {"(", 35}};
        auto it = ops.find(t);
        if (it != ops.end()) return it->second;
        int16_t s = symtabfind(t.c_str());
        EXPECT_GT(s, 0) << t;
        EXPECT_EQ(symtab[s].type, OPERATOR) << t;
        return symtab[s].val.tok;
    }
    // The order matters, since the stacked operator selects the row and the arriving token the
    // column. For a stacked * and an arriving +, codes 4 and 6 give
    // actionmtx[rowtokval[4]][coltokval[6]], which must be RED.
    int action(const std::string &top, const std::string &incoming) {
        int16_t a = code(top), b = code(incoming);
        // An arriving ( is looked up under code 36, the one that call has, whereas an arriving {
        // keeps 35. On the stack, ( stays 35 and so differs from call, which lets the cases tell a
        // grouping bracket from a call bracket.
        int16_t b2 = b == 35 && incoming == "(" ? 36 : b;
        return actionmtx[rowtokval[a]][coltokval[b2]];
    }
};

// These numbers are compared directly with the cells of actionmtx, so they must stay equal to the
// table's own. RED carries out the stacked operator before the arriving one is dealt with; SHIFT
// stacks the arriving one on top, so that it is carried out first.
enum { ERR = 0, RED = 1, SHIFT = 2, RUN = 3, CALLCLOSE = 4, CLOSE = 5, END = 6, THENA = 7, COLON2 = 8 };

// Equal operators show the grouping: ^ over ^ is SHIFT, so 2^3^2 computes 3^2 first and gives 512,
// while * over * is RED and groups from the left. Where two operators differ, many pairs are
// tested in both orders, because the two cells are independent and a change to one leaves the
// other as it was.
TEST_F(GrammarTest, PrecedenceAndAssociativity) {
    struct {
        const char *top, *incoming;
        int action;
        const char *why;
    } cases[] = {
        {"^", "^", SHIFT, "2^3^2 is 2^(3^2)"},
        {"^", "*", RED, "^ before *"},
        {"*", "^", SHIFT, "^ before *"},
        {"*", "*", RED, "* and / group left to right"},
        {"*", "+", RED, "* before +"},
        {"+", "*", SHIFT, "* before +"},
        {"+", "-", RED, "+ and - group left to right"},
        {"neg", "^", SHIFT, "-2^2 is -(2^2)"},
        {"neg", "*", RED, "-A*B is (-A)*B"},
        {"neg", "+", RED, "-A+B is (-A)+B"},
        {"+", "&", RED, "A+1 & B stacks the sum"},
        {"&", "+", SHIFT, "A & B+1 stacks the sum"},
        {"<", "&", RED, "& and < group left to right"},
        {"&", "<", RED, "& and < group left to right"},
        {"&", ":", SHIFT, "1:3 & 7:9 stacks two ranges"},
        {"ON", ":", SHIFT, "F ON 0:10 evaluates at a range"},
        {"=", "<", SHIFT, "X = A < B assigns the comparison"},
        {"<", "=", RED, "A < B = C compares the comparison"},
        {"=", "AND", RED, "A = 1 AND B = 2 is (A=1) AND (B=2)"},
        {"AND", "=", SHIFT, "A = 1 AND B = 2 is (A=1) AND (B=2)"},
        {"AND", "OR", RED, "AND and OR group left to right"},
        {"NOT", "=", SHIFT, "NOT A = B is NOT (A = B)"},
        {"NOT", "AND", RED, "NOT A AND B is (NOT A) AND B"},
        {"_", "+", SHIFT, "Y _ A+B assigns the sum"},
        {":", "+", RED, "1:N+1 is (1:N)+1"},
        {"+", ":", RED, "N+1:5 is (N+1):5"},
        {":", ":", COLON2, "a:b:c"},
        {"::", ":", COLON2, "a third colon is refused by the second-colon action"},
        {":", "'", RED, "1:3' transposes the range"},
        {"*", "'", RUN, "A*B' transposes B"},
        {"*", "(", SHIFT, "A*F(X) calls F first"},
        {":", "(", SHIFT, "1:N(2) subscripts N first"},
        {"diff", "(", RED, "F'X(2) evaluates the derivative F'X at 2"},
        {"+", "diff", SHIFT, "A+F'X"},
        {"diff", "TO", RED, "FIT (K), Y'T TO M: a derivative name before TO, as any operand"},
        {"diff", "IN", RED, "a derivative name before IN, as any operand"},
        {"diff", "WEIGHT", RED, "F TO M WEIGHT Y'T: a derivative name before a clause"},
        {"diff", "LINETYPE", RED, "a derivative name before a graph clause"},
        {"ROW", "+", RED, "A ROW I+1 is (A ROW I)+1"},
        {"list", ":", SHIFT, "A ROW 1:3 selects rows 1 to 3"},
        {"list", "COL", RED, "A ROW 1 COL 2 selects a block"},
        {"ROW", "COL", RED, "A ROW 1 COL 2 selects a block"},
        {"=", "ROW", SHIFT, "C = A ROW 2 assigns the rows"},
        {"list", "=", RED, "A ROW 2 = 5 assigns to the rows"},
        {"start", "ROW", SHIFT, "A ROW 2 = 5"},
        {"=", "ON", SHIFT, "R = F ON M"},
    };
    // A mismatch is recorded and the loop goes on, so one run shows each wrong cell, labelled with
    // its pair and the reason for the expected action.
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.top) + " then " + c.incoming + ": " + c.why);
        EXPECT_EQ(action(c.top, c.incoming), c.action);
    }
}

// Here the stack's bottom marker start, the brackets and the statement keywords take the place of
// operators. The same arriving token can need a different action for each of them: ) gives CLOSE
// over (, CALLCLOSE over call and RED over a comma, which must first count its argument.
TEST_F(GrammarTest, StatementsBracketsAndIf) {
    struct {
        const char *top, *incoming;
        int action;
        const char *why;
    } cases[] = {
        {"start", "end", END, "a bare expression is typed"},
        {"start", ",", END, "a comma after a bare expression is dropped"},
        {"start", "+", SHIFT, "binary operators after the first operand"},
        {"start", "THEN", ERR, "THEN needs an IF"},
        {"(", ")", CLOSE, "a grouping bracket closes"},
        {"call", ")", CALLCLOSE, "a call bracket is reduced, then closes"},
        {"(", ",", SHIFT, "commas inside brackets"},
        {"call", ",", SHIFT, "commas between arguments"},
        {",", ",", RED, "each comma counts an argument"},
        {",", ")", RED, "the last comma counts before the close"},
        {"+", ",", RED, "an argument ends at a comma"},
        {":", ",", RED, "a range ends at a comma"},
        {"(", "end", ERR, "an unclosed bracket"},
        {"IF", "THEN", THENA, "IF ... THEN"},
        {"IF", "AND", SHIFT, "IF A AND B THEN"},
        {"AND", "THEN", RED, "the condition ends at THEN"},
        {"THEN", "ELSE", SHIFT, "a THEN value ends at ELSE, which is stacked over THEN"},
        {"*", "ELSE", RED, "THEN values may be any expression"},
        {":", "ELSE", RED, "THEN values may be ranges"},
        {"ELSE", "ELSE", RED, "an ELSE pairs with the nearest THEN"},
        {"ELSE", "end", RED, "the last ELSE value ends with the statement"},
        {"TYPE", ",", SHIFT, "TYPE A, B"},
        {",", "IN", RED, "SAVE A, B IN F"},
        {"TYPE", "IN", SHIFT, "PRINT A IN F"},
        {"IN", "end", RED, "IN F ends with the statement"},
        {"FOR", "=", SHIFT, "FOR I = 1:3"},
        {"FOR", "{", RED, "the FOR header ends at the brace of its body"},
        {":", "{", RED, "the FOR header ends at the brace of its body"},
        {"start", "{", END, "the brace is dropped once the header is reduced"},
        {"TYPE", "TYPE", ERR, "two statements without a separator"},
        {"start", "NOT", ERR, "NOT after an operand"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.top) + " then " + c.incoming + ": " + c.why);
        EXPECT_EQ(action(c.top, c.incoming), c.action);
    }
}

TEST_F(GrammarTest, EveryOperatorTokenHasItsClasses) {
    // tokens that arrive after an operand need a column class; operators that
    // stand on the stack need a row class
    for (const char *t : {"^", "*", "/", "+", "-", "=", "<", ",", "_", "*'", "#", "&", "^^", ":", "'", "end", ")",
                          "AND", "OR", "THEN", "ELSE", "ROW", "COL", "IN", "ON"}) {
        // A class of 0 counts as none. The two lists differ on purpose: ) and end are tested as
        // arriving tokens, while neg, start, call and list are tested on the stack.
        SCOPED_TRACE(t);
        EXPECT_GT(coltokval[code(t)], 0);
    }
    for (const char *t : {"^", "*", "+", "=", "<", ",", "_", "&", ":", "::", "neg", "start", "call", "(", "list",
                          "AND", "NOT", "IF", "THEN", "ELSE", "ROW", "TYPE", "FOR", "IN", "DIFF"}) {
        SCOPED_TRACE(t);
        EXPECT_GT(rowtokval[code(t)], 0);
    }
}

}  // namespace
