// Tokenizer: operator pairs, comments, numbers, names in both case modes and
// string literals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/symtab.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/tokenizer.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Feeds short command lines to gettoken and checks the token codes, symbol table entries and error
// messages that come back. codes() and first() push the text as an input stream and read from it:
// codes() collects a whole line, while first() takes one token and returns the index that the
// tests look up in symtab. SetUp calls workspace() before each test, and CaseModes also changes
// the global casemixedsw.
class TokenizerTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // The token codes of one line (up to and including the end).
    std::vector<int> codes(const char *line) {
        pushinstream(nullptr, line);
        std::vector<int> out;
        int16_t c, i;
        // The end token is stored before the loop tests for it, so each expected list closes with
        // 75, the code of TEND.
        do {
            gettoken(&c, &i);
            out.push_back(c);
        } while (c != TEND);
        popinstream();
        return out;
    }
    int16_t first(const char *line, int16_t *code = nullptr) {
        pushinstream(nullptr, line);
        int16_t c, i;
        gettoken(&c, &i);
        if (code) *code = c;
        return i;
    }
};

// Blanks inside a pair do not split it: "A> =B" gives the same 11 as "A>=B" and "A=>B". The three
// bracket kinds share the codes 35 and 22, and "A;B" yields only {1, 75} because the semicolon
// already ends the statement.
TEST_F(TokenizerTest, OperatorCharactersAndPairs) {
    struct {
        const char *text;
        std::vector<int> codes;
    } cases[] = {
        {"A>=B", {1, 11, 1, 75}},  {"A> =B", {1, 11, 1, 75}}, {"A=>B", {1, 11, 1, 75}}, {"A=<B", {1, 10, 1, 75}},
        {"A**B^C", {1, 3, 1, 3, 1, 75}}, {"A^^B", {1, 50, 1, 75}}, {"A^^ 'B", {1, 51, 1, 75}},
        {"A&'B*'C/'D", {1, 47, 1, 43, 1, 44, 1, 75}}, {"[{(A)}]", {35, 35, 35, 1, 22, 22, 22, 75}},
        {"A;B", {1, 75}}, {"X' # Y ! ?", {1, 49, 45, 1, 104, 103, 75}}, {"A_B:C", {1, 23, 1, 39, 1, 75}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codes(c.text), c.codes);
    }
}

TEST_F(TokenizerTest, CommentsVanishEvenAcrossLines) {
    EXPECT_EQ(codes("A /* x */ + B"), (std::vector<int>{1, 6, 1, 75}));
    EXPECT_EQ(codes("A / * x */ + B"), (std::vector<int>{1, 6, 1, 75}));
    // a comment that closes on a later line of a text stream
    pushinstream(nullptr, "A /* open\rstill */ + B");
    int16_t c, i;
    std::vector<int> got;
    do {
        gettoken(&c, &i);
        got.push_back(c);
    } while (c != TEND);
    // The carriage return inside the comment must not produce a TEND, so the list equals that of
    // the one-line form.
    EXPECT_EQ(got, (std::vector<int>{1, 6, 1, 75}));
}

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one,
// 9007199254740992. 1e-320 is subnormal, so scaling must not flush it to zero.
TEST_F(TokenizerTest, NumbersAreTheNearestDouble) {
    struct {
        const char *text;
        double value;
    } cases[] = {{"0.3", 0.3}, {"123.456", 123.456}, {"1.5E-3", 1.5e-3}, {".5", 0.5},
                 {"2.5e+1", 25}, {"1e-320", 1e-320}, {"9007199254740993", 9007199254740992.0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        int16_t code;
        int16_t s = first(c.text, &code);
        EXPECT_EQ(code, TNUMBER);
        EXPECT_EQ(symtab[s].val.rval, c.value);
    }
}

TEST_F(TokenizerTest, BadExponentsAreErrors) {
    for (const char *t : {"1E", "1.5E+", "2e-x"}) {
        SCOPED_TRACE(t);
        // Each pass needs its own capture, started before the throw and closed by
        // GetCapturedStdout, because googletest allows one stdout capture at a time.
        testing::internal::CaptureStdout();
        EXPECT_THROW(first(t), abandonstmt);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: illegal exponent in number\n");
    }
}

TEST_F(TokenizerTest, NameLengthLimit) {
    std::string n35(35, 'Q'), n36(36, 'Q');
    int16_t code;
    EXPECT_GT(first(n35.c_str(), &code), 0);
    testing::internal::CaptureStdout();
    EXPECT_THROW(first(n36.c_str()), abandonstmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "##Error: name too long: maximum name length is 35 characters\n");
}

TEST_F(TokenizerTest, CaseModes) {
    int16_t code;
    int16_t a = first("abc", &code);
    EXPECT_STREQ(symtab[a].name, "ABC");
    // The switch is global, so it is set back to 0 below; otherwise later lookups would stay case
    // sensitive.
    casemixedsw = 1;
    int16_t lower = first("abc"), upper = first("ABC");
    EXPECT_NE(lower, upper);  // two variables
    first("then", &code);
    EXPECT_EQ(code, TTHEN);  // keywords are found whatever their case
    int16_t w = first("warnsw");
    EXPECT_STREQ(symtab[w].name, "WARNSW");  // a protected setting
    // Only the part after the dot is matched in upper case; "win" keeps the case it was typed in.
    int16_t ax = first("win.xaxis");
    EXPECT_STREQ(symtab[ax].name, "win.XAXIS");
    casemixedsw = 0;
}

TEST_F(TokenizerTest, StringLiterals) {
    struct {
        // A doubled quote inside a literal stands for one quote. In the last case the final three
        // quotes are one such pair and the closing quote.
        const char *text, *value;
    } cases[] = {{"\"ab\"", "ab"}, {"\"\"", ""}, {"\"say \"\"hi\"\"\"", "say \"hi\""}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        int16_t code;
        int16_t s = first(c.text, &code);
        EXPECT_EQ(code, TSTRING);
        EXPECT_EQ(symtab[s].type, TEMPSTRING);
        EXPECT_STREQ(static_cast<char *>(symtab[s].val.ptr), c.value);
    }
}

TEST_F(TokenizerTest, IllegalCharacter) {
    testing::internal::CaptureStdout();
    EXPECT_THROW(first("$"), abandonstmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: illegal character in command: hex: 24\n");
}

}  // namespace
