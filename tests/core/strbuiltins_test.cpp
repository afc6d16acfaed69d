// String built-ins as statements use them: the string operators, the
// string-valued functions, STRLEN, RUN and SRUN, and their errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// Registers one built-in by hand, so the tests need only the codes they use. The first number of
// argd is the argument count and the rest give the kind of each argument: {2, 9, 6} for SUBSTR
// means two arguments, a string and then a matrix.
void builtin(const char *name, int16_t code, std::vector<int> argd) {
    int16_t s = symtabenter(name);
    symtab[s].type = code;
    // The bytes are cleared first because a freshly entered name already holds a value in val, and
    // its bytes would otherwise remain behind a short descriptor.
    std::memset(symtab[s].val.argd, 0, sizeof symtab[s].val.argd);
    for (size_t k = 0; k < argd.size(); ++k) symtab[s].val.argd[k] = static_cast<signed char>(argd[k]);
}

class StrbuiltinsTest : public testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        tavotest::workspace();
        // mkdtemp writes the final name into its argument, so the pattern has to be a writable
        // string and not a literal.
        std::string tmpl = tavotest::tmppattern("tavostr");
        dir = mkdtemp(tmpl.data());
        // The Rename test uses relative file names; they resolve inside the new directory only
        // after this change of directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        builtin("STRLEN", -434, {1, 9});
        builtin("RUN", -785, {1, 9});
        builtin("SRUN", -787, {1, 9});
        builtin("DATE", -900, {0});
        builtin("TIME", -901, {0});
        builtin("STRVAL", -903, {1, 20});
        builtin("SUBSTR", -905, {2, 9, 6});
        builtin("ASCII", -906, {1, 4});
        builtin("STRREV", -909, {1, 9});
        builtin("DEBLANK", -910, {1, 9});
        builtin("RENAME", -911, {2, 9, 9});
    }
    void TearDown() override {
        // Leave the directory before deleting it, so that the process is not left with a working
        // directory that no longer exists.
        EXPECT_EQ(chdir(tavotest::startfolder().c_str()), 0);
        std::string cmd = "rm -rf " + dir;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    // The text of the string variable S after the statements, or what they
    // printed when S is not a string.
    static std::string strof(const std::string &statements) {
        // S is deleted first, so a string left by an earlier case cannot pass for the result when
        // the statements fail.
        std::string out = tavotest::run("DELETE S\r" + statements);
        int16_t s = symtabfind("S");
        // The prefix keeps a failed case from matching an expected text, even an empty one, and
        // carries the interpreter's output into the failure message.
        if (s <= 0 || symtab[s].type != STRING) return "(no string) " + out;
        return static_cast<const char *>(symtab[s].val.ptr);
    }
    // Numeric counterpart of strof, reading V. It returns -999 when V is missing or not a scalar,
    // a value that no caller expects.
    static double scalarof(const std::string &statements) {
        tavotest::run("DELETE V\r" + statements);
        int16_t s = symtabfind("V");
        if (s <= 0 || symtab[s].type != SCALAR) return -999;
        return symtab[s].val.rval;
    }
};

TEST_F(StrbuiltinsTest, Operators) {
    // The cases share one workspace, so the one that changes NFORMAT sets it again after S is
    // built. Repeat counts are truncated, 2.9 giving two copies, and a count of zero or less
    // yields an empty string instead of an error.
    struct {
        const char *id, *statements, *expect;
    } cases[] = {
        {"concatenate", "S = \"ab\" + \"cd\"", "abcd"},
        {"number as TYPE shows it", "S = \"ab\" + 3", "ab3"},
        {"number first", "S = 2.5 + \"x\"", "2.5x"},
        {"under another format", "NFORMAT = \"0 3 0 0 2 0\"\rS = \"x\" + 2\rNFORMAT = \"-1 8 0 0 2 0\"", "x.2E1"},
        {"repeat", "S = \"ab\" ^ 3", "ababab"},
        {"repeat zero", "S = \"ab\" ^ 0", ""},
        {"repeat negative", "S = \"ab\" ^ -2", ""},
        {"repeat truncated", "S = \"ab\" ^ 2.9", "abab"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(strof(c.statements), c.expect);
    }
}

TEST_F(StrbuiltinsTest, Comparisons) {
    // Order is decided at the first differing byte, not by length, so "b" is greater than "abc".
    // Bytes compare as unsigned: as a signed char, 200 would be -56 and sort before "z", which is
    // 122.
    struct {
        const char *id, *expression;
        double expect;
    } cases[] = {
        {"less", "\"abc\" < \"abd\"", 1},
        {"prefix first", "\"ab\" < \"abc\"", 1},
        {"not less or equal", "\"b\" <= \"a\"", 0},
        {"equal", "\"same\" = \"same\"", 1},
        {"not equal", "\"same\" = \"Same\"", 0},
        {"less or equal when equal", "\"a\" <= \"a\"", 1},
        {"greater", "\"b\" > \"abc\"", 1},
        {"greater or equal", "\"a\" >= \"b\"", 0},
        {"empty first", "\"\" < \"a\"", 1},
        {"bytes above 127 sort last", "ASCII(200) > \"z\"", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // In the equality cases the first = assigns and the second compares, so V receives 1 or 0.
        EXPECT_EQ(scalarof(std::string("V = ") + c.expression), c.expect);
    }
}

TEST_F(StrbuiltinsTest, Functions) {
    // SUBSTR takes a matrix of positions counted from 1 and picks characters in that order:
    // LIST(2.9, 1) truncates to 2 and 1, giving "eh". STRVAL doubles a quote inside a string and
    // keeps the leading blanks of the printed form. NAMESW is set back to 1 because later cases
    // run in the same workspace.
    struct {
        const char *id, *statements, *expect;
    } cases[] = {
        {"substring reversed", "S = SUBSTR(\"hello\", (5:1)')", "olleh"},
        {"substring truncates", "S = SUBSTR(\"hello\", LIST(2.9, 1))", "eh"},
        {"substring of one", "S = SUBSTR(\"hello\", LIST(4))", "l"},
        {"ascii", "S = ASCII(65)", "A"},
        {"ascii zero", "S = ASCII(0)", ""},
        {"ascii truncates", "S = ASCII(97.9)", "a"},
        {"reverse", "S = STRREV(\"abc\")", "cba"},
        {"reverse empty", "S = STRREV(\"\")", ""},
        {"deblank", "S = DEBLANK(\"   x \")", "x "},
        {"deblank keeps tabs", "S = DEBLANK(\" \" + ASCII(9) + \"x\")", "\tx"},
        {"strval of a string", "S = STRVAL(\"it's\")", "     it''s"},
        {"strval of a named scalar", "X = 4\rS = STRVAL(X)", "  X = 4"},
        {"strval of a value", "S = STRVAL(1/4)", "    = 0.25"},
        {"strval without names", "NAMESW = 0\rX = 4\rS = STRVAL(X)\rNAMESW = 1", "4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(strof(c.statements), c.expect);
    }
}

// The printed form of a matrix ends in blank lines; none of them is kept.
TEST_F(StrbuiltinsTest, StrvalDropsTrailingNewlines) {
    // The newline at the start and the blank line inside must survive; the text has to stop right
    // after the last digit.
    std::string s = strof("M = (1:2)'\rS = STRVAL(M)");
    EXPECT_EQ(s, "\n   M: a  1 by 2 matrix\n\n  1:          1            2");
}

TEST_F(StrbuiltinsTest, DateAndTime) {
    // The day may be padded with a blank, as in "Jan  5", hence the blank in its first class.
    // regex_match must cover the whole string, so the failure text of strof cannot match.
    EXPECT_TRUE(std::regex_match(strof("S = DATE()"),
                                 std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}")));
    EXPECT_TRUE(std::regex_match(strof("S = TIME()"), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
}

TEST_F(StrbuiltinsTest, LengthRunAndSrun) {
    EXPECT_EQ(scalarof("V = STRLEN(\"abc\")"), 3);
    EXPECT_EQ(scalarof("V = STRLEN(\"\")"), 0);
    // Two characters repeated 1000 times: the length must hold for a long computed string as well
    // as for short literals.
    EXPECT_EQ(scalarof("V = STRLEN(\"ab\" ^ 1000)"), 2000);
    tavotest::run("R = RUN(\"anything\")\rQ = SRUN(\"anything\")");
    int16_t r = symtabfind("R"), q = symtabfind("Q");
    // The type is asserted before val.ptr is cast, since the pointer means a harray only for a
    // MATRIX entry. RUN gives a 0 by 0 matrix here, while SRUN gives a string matrix with no rows
    // but one column.
    ASSERT_EQ(symtab[r].type, MATRIX);
    EXPECT_EQ(static_cast<harray *>(symtab[r].val.ptr)->rows, 0);
    EXPECT_EQ(static_cast<harray *>(symtab[r].val.ptr)->cols, 0);
    ASSERT_EQ(symtab[q].type, STRINGMATRIX);
    EXPECT_EQ(static_cast<StringArray *>(symtab[q].val.ptr)->rows, 0u);
    EXPECT_EQ(static_cast<StringArray *>(symtab[q].val.ptr)->cols, 1u);
}

TEST_F(StrbuiltinsTest, Rename) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // RENAME touches it.
    std::ofstream("old.txt") << "x";
    EXPECT_EQ(strof("S = RENAME(\"old.txt\", \"new.txt\")"), "new.txt");
    EXPECT_EQ(access("new.txt", F_OK), 0);
    EXPECT_EQ(access("old.txt", F_OK), -1);
    // a failure is only a warning, and the new path is returned all the same
    std::string out = tavotest::run("S = RENAME(\"old.txt\", \"other.txt\")");
    EXPECT_NE(out.find("Warning: can not rename"), std::string::npos) << out;
    EXPECT_EQ(strof("S = RENAME(\"old.txt\", \"other.txt\")"), "other.txt");
    // FILEDIR is put before a relative path, "b" becoming "sub/b", but an absolute path is left
    // alone. No file "a" exists, so only the returned path is checked. These checks come last
    // because FILEDIR stays set.
    EXPECT_EQ(strof("FILEDIR = \"sub\"\rS = RENAME(\"a\", \"/abs/b\")"), "/abs/b");
    EXPECT_EQ(strof("FILEDIR = \"sub\"\rS = RENAME(\"a\", \"b\")"), "sub/b");
}

TEST_F(StrbuiltinsTest, Errors) {
    // Each entry gives a label, the statements and the message they must print. For "hello" the
    // valid positions are 1 to 5, and one bad index fails the whole call. ASCII accepts 0 to 255;
    // 1e10 does not fit a 32-bit integer, so the limit has to hold for the number as given.
    tavotest::expectmessages({
        {"number raised to a string", "S = 3 ^ \"ab\"", "##Error: illegal string expression"},
        {"matrix plus string", "M = (1:2)'\rS = M + \"a\"", "##Error: illegal string expression"},
        {"string times", "S = \"a\" * \"b\"", "##Error: the only string binary operators are +,^,=,<,<=,>,>="},
        {"string compared with a number", "V = \"a\" < 3", "##Error: strings can only be compared with strings"},
        {"substring zero", "S = SUBSTR(\"hello\", LIST(1, 0))", "##Error: bad substring index"},
        {"substring past the end", "S = SUBSTR(\"hello\", LIST(6))", "##Error: bad substring index"},
        {"substring of a scalar", "S = SUBSTR(\"hello\", 2)", "##Error: function SUBSTR argument 2: expected matrix"},
        {"ascii too large", "S = ASCII(256)", "##Error: ASCII: argument out of range"},
        {"ascii negative", "S = ASCII(-1)", "##Error: ASCII: argument out of range"},
        {"ascii huge", "S = ASCII(1e10)", "##Error: ASCII: argument out of range"},
        {"reverse of a number", "S = STRREV(3)", "##Error: function STRREV argument 1: expected string"},
        {"strval without argument", "S = STRVAL()", "##Error: function STRVAL takes 1 arguments; 1 are mandatory"},
        {"run of a number", "M = RUN(3)", "##Error: function RUN argument 1: expected string"},
    });
}

}  // namespace
