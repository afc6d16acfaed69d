// Data input: READ and READON of data files (separators, quoted text,
// comments, missing and surplus numbers, READON's remembered files), READ
// from the console, KREAD and KSREAD from standard input in batch mode.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "core/memory.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"
#include "session/dataread.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

using M = std::vector<std::vector<double>>;

using tavotest::feedstdin;

void writefile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Enters a built-in function's name with its code and argument descriptor.
void builtin(const char *name, int16_t code, std::vector<int> argd) {
    int16_t s = symtabenter(name);
    symtab[s].type = code;
    std::memset(symtab[s].val.argd, 0, sizeof symtab[s].val.argd);
    for (size_t k = 0; k < argd.size(); ++k) symtab[s].val.argd[k] = static_cast<signed char>(argd[k]);
}

class DatareadTest : public testing::Test {
  protected:
    std::string dir;
    std::string saved;  // the working folder before, restored so that the next test has one
    void SetUp() override {
        tavotest::workspace();
        saved = std::filesystem::current_path().string();
        std::string tmpl = tavotest::tmppattern("tavodata");
        dir = mkdtemp(tmpl.data());
        ASSERT_EQ(chdir(dir.c_str()), 0);
        feedstdin("");
        batchmode = true;
        builtin("READ", -625, {3, 20, -4, -4});
        builtin("READON", -758, {3, 20, -4, -4});
        builtin("KREAD", -78, {3, -20, -4, -4});
        builtin("KSREAD", -902, {0});
    }
    void TearDown() override {
        EXPECT_EQ(chdir(saved.c_str()), 0);
        std::string cmd = "rm -rf " + dir;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    static M value(const char *name) { return tavotest::rowsof(name); }
    static std::pair<int, int> shape(const char *name) {
        auto *m = static_cast<harray *>(symtab[symtabfind(name)].val.ptr);
        return {m->rows, m->cols};
    }
};

TEST_F(DatareadTest, ReadDataFiles) {
    struct {
        const char *id, *data, *call;
        M expect;
    } cases[] = {
        {"commas and line ends", "1, 2, 3\n4 5 6\n", "READ(\"d\", 2, 3)", {{1, 2, 3}, {4, 5, 6}}},
        {"fewer numbers", "1 2 3 4 5", "READ(\"d\", 10, 3)", {{1, 2, 3}, {4, 5, 0}}},
        {"default rows", "1 2 3\n4 5 6", "READ(\"d\")", {{1}, {2}, {3}, {4}, {5}, {6}}},
        {"more numbers than asked", "1 2 3 4 5 6 7", "READ(\"d\", 2, 2)", {{1, 2}, {3, 4}}},
        {"quoted text", "\"no 7 here\" 1 \"a \"\"2\"\" b\" 3", "READ(\"d\", 5)", {{1}, {3}}},
        {"comments", "1 / 2 3\n4 /5\n6", "READ(\"d\", 5)", {{1}, {4}, {6}}},
        {"number forms", "1.50 2.000 -.5 +3E2 4e-1 .25", "READ(\"d\", 1, 6)", {{1.5, 2, -0.5, 300, 0.4, 0.25}}},
        {"exponent without digits", "3E 7 5e+x", "READ(\"d\", 1, 3)", {{0, 7, 0}}},
        {"detached signs", "- 5 +-6 -+7 a-8", "READ(\"d\", 1, 4)", {{5, -6, 7, -8}}},
        {"words", "x=1; y=2, name.txt", "READ(\"d\", 1, 3)", {{1, 2, 0}}},
        {"correctly rounded", "0.3 0.1 123456789012345678901234567890", "READ(\"d\", 1, 3)",
         {{0.3, 0.1, 123456789012345678901234567890.0}}},
        {"carriage returns", "1\r\n2\r\n", "READ(\"d\")", {{1}, {2}}},
        {"lone carriage returns end comments", "1 / 9\r2\r/ 8\r3", "READ(\"d\")", {{1}, {2}, {3}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "1 2", "READ(\"d\")", {{1}, {2}}},
        {"two bytes of a mark", "\xEF\xBB" "5 6", "READ(\"d\")", {{5}, {6}}},
        {"exponent letter D", "1.5D+03 2d1", "READ(\"d\", 1, 4)", {{1.5, 3, 2, 1}}},
        {"overflow", "1e999 -1e400 1e-400", "READ(\"d\", 1, 3)",
         {{1.7976931348623157e308, -1.7976931348623157e308, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        writefile("d", c.data);
        std::string out = tavotest::run(std::string("DELETE X\rX = ") + c.call);
        EXPECT_EQ(value("X"), c.expect) << out;
    }
}

// A word run together with a number is shown with its digits, and its
// warning says that they were read as a number; a D between two numbers is
// an exponent that became a number; NUL bytes are UTF-16 text.
TEST_F(DatareadTest, WarningsSayWhatBecameOfTheDigits) {
    struct {
        const char *id;
        std::string data;
        const char *says;
    } cases[] = {
        {"sign inside", "1 2\nT-1 4\n", "the digits in the word \"T-1\" on line 2 were read as a number"},
        {"suffix", "1 2\n3 4th\n", "the digits in the word \"4th\" on line 2 were read as a number"},
        {"two lines", "x1 2\n3 4th\n", "the digits in 2 words were read as numbers, the first \"x1\" on line 1"},
        {"exponent", "3 2.0d-2\n", "the exponent of \"2.0d-2\" on line 1 was read as a number of its own"},
        {"D apart", "1 D 3\n", "the word \"D\" on line 1 stands among numbers"},
        {"D after", "1D 3\n", "the digits in the word \"1D\" on line 1 were read as a number"},
        {"UTF-16 big-endian", std::string("\0" "1\0 \0" "2", 7), "the file holds NUL bytes, the first on line 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        writefile("d", c.data);
        std::string out = tavotest::run("X = READ(\"d\", 10, 2)");
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// The peak memory of the process so far, in kilobytes.
long peakkb() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A row far wider than the file: only the numbers read are held while
// reading, and the zeros that complete the row are the zero-filled record's
// own pages, never touched by READ. Reading 3 numbers as a 1 by 10^8 row once
// touched 1.6 GB (a zeroed buffer of the whole row and its copy). READ's
// worker is measured on its own: the check of every built-in's result for
// infinities and NaN reads the whole record after it, and a kernel that gives
// each zero page read a page of its own (transparent huge pages "always")
// counts those reads, 780 MB, as if READ had written them.
TEST_F(DatareadTest, AWideRowTouchesOnlyWhatTheFileHolds) {
    writefile("three", "1 2 3");
    tavotest::run("NAME = \"three\"\rR = 1\rC = 1E8");
    long before = peakkb();
    int16_t x = matrixread(symtabfind("NAME"), symtabfind("R"), symtabfind("C"));
    long grown = peakkb() - before;
    auto *m = static_cast<harray *>(symtab[x].val.ptr);
    EXPECT_EQ(m->rows, 1);
    EXPECT_EQ(m->cols, 100000000);
    EXPECT_EQ(hel(m, 1, 3), 3);
    EXPECT_EQ(hel(m, 1, 4), 0);
    freet(x);
    // the address sanitizer's own bookkeeping of the record is not ours to count
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(grown, 100000) << "kilobytes";
#endif
    (void)grown;
}

// The built-ins release their arguments and leave one result.
TEST_F(DatareadTest, NoTemporariesLeft) {
    writefile("d.dat", "1 2 3");
    feedstdin("4\n5 6\nline\n");
    tavotest::run("A = READ(\"d.dat\", 1 + 1)\rB = READON(\"d\" + \".dat\", 1)\rC = KREAD()\rD = KREAD(1, 2)"
                  "\rE = KSREAD()\rLAST = 0");
    int n = 0;
    for (int16_t s = 1; s < SYMTABSIZE; ++s) n += istemp(s) ? 1 : 0;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(value("D"), (M{{5, 6}}));
    tavotest::run("B = READON(\"d.dat\", -1)");
}

TEST_F(DatareadTest, EmptyFileAndNames) {
    writefile("e.dat", "");
    tavotest::run("X = READ(E)");
    EXPECT_EQ(shape("X"), (std::pair<int, int>{0, 1}));
    writefile("e.dat", "\n  / only a comment\n\"and text\"\n");
    tavotest::run("X = READ(E, 3, 4)");
    EXPECT_EQ(shape("X"), (std::pair<int, int>{0, 4}));
    // a bare name gets the extension dat; a string does not
    writefile("DATA.dat", "1");
    writefile("DATA", "2");
    tavotest::run("X = READ(DATA)\rY = READ(\"DATA\")");
    EXPECT_EQ(value("X"), (M{{1}}));
    EXPECT_EQ(value("Y"), (M{{2}}));
    // a failed open is retried in lower case
    writefile("low.dat", "3");
    tavotest::run("X = READ(LOW)");
    EXPECT_EQ(value("X"), (M{{3}}));
    // the file directory
    ASSERT_EQ(mkdir("sub", 0777), 0);
    writefile("sub/F.dat", "4");
    tavotest::run("FILEDIR = \"sub\"\rX = READ(F)");
    EXPECT_EQ(value("X"), (M{{4}}));
}

TEST_F(DatareadTest, ReadErrors) {
    writefile("d", "1 2");
    tavotest::expectmessages({
        {"no file", "X = READ(\"nothere\")", "##Error: READ: couldn't open input file nothere\n"},
        {"bare name", "X = READ(NOTHERE)", "##Error: READ: couldn't open input file NOTHERE.dat\n"},
        {"rows", "X = READ(\"d\", 0)", "##Error: READ: bad row argument"},
        {"cols", "X = READ(\"d\", 1, -2)", "##Error: READ: bad col argument"},
        {"limit", "X = READ(\"d\", 100000, 100000)", "##Error: READ: rows*cols exceeds 2^^31-1 (implementation limit)"},
        {"readon cols", "X = READON(\"d\", 1, 0)", "##Error: bad row or column argument in READON"},
        {"readon no file", "X = READON(\"nothere\")", "##Error: READON: couldn't open input file nothere\n"},
        {"not a name", "X = READ(3)", "##Error: READ: an expression is of the wrong type"},
    });
    // a long path is reported cut at 199 characters
    std::string longname(300, 'n');
    std::string out = tavotest::run("X = READ(\"" + longname + "\")");
    EXPECT_NE(out.find("couldn't open input file " + longname.substr(0, 199) + "\n"), std::string::npos) << out;
}

// READON continues where it stopped, forgets a file at its end, and keeps
// three files at most.
TEST_F(DatareadTest, ReadonSlots) {
    writefile("f.dat", "1\n2\n3\n4\n5\n");
    std::string out = tavotest::run("A = READON(F, 2)\rB = READON(F, 2)\rC = READON(F, 2)\rD = READON(F, 2)");
    EXPECT_EQ(value("A"), (M{{1}, {2}}));
    EXPECT_EQ(value("B"), (M{{3}, {4}}));
    EXPECT_EQ(value("C"), (M{{5}}));
    EXPECT_EQ(value("D"), (M{{1}, {2}})) << out;
    // a negative row count forgets the file
    tavotest::run("E = READON(F, -1)\rG = READON(F, 1)");
    EXPECT_EQ(shape("E"), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(value("G"), (M{{1}}));
    // zero rows read nothing and leave the place as it was
    tavotest::run("H = READON(F, 0, 2)\rI = READON(F, 1)");
    EXPECT_EQ(shape("H"), (std::pair<int, int>{0, 2}));
    EXPECT_EQ(value("I"), (M{{2}}));
    tavotest::run("E = READON(F, -1)");  // the slots outlive the workspace
}

TEST_F(DatareadTest, ReadonRemembersThreeFiles) {
    // a path longer than any fixed slot is remembered as well
    std::string longname = std::string(120, 'p') + ".dat";
    for (const char *f : {"a.dat", "b.dat", "d.dat"}) writefile(f, "1 2 3 4");
    writefile(longname, "1 2 3 4");
    std::string l = "\"" + longname + "\"";
    std::string out = tavotest::run("A = READON(\"a.dat\", 1)\rB = READON(\"b.dat\", 1)\rL = READON(" + l +
                                    ", 1)\rL = READON(" + l + ", 1)\rD = READON(\"d.dat\", 1)\rD = READON(\"d.dat\", 1)");
    EXPECT_EQ(value("L"), (M{{2}}));
    EXPECT_EQ(value("D"), (M{{1}}));  // no slot: read from its start every time
    size_t first = out.find("Warning: TOO MANY OPEN READON FILES");
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("Warning: TOO MANY OPEN READON FILES", first + 1), std::string::npos) << out;
    // at its end a file gives its slot back
    tavotest::run("A = READON(\"a.dat\", 10)\rD = READON(\"d.dat\", 1)\rD = READON(\"d.dat\", 1)");
    EXPECT_EQ(value("A"), (M{{2}, {3}, {4}}));
    EXPECT_EQ(value("D"), (M{{2}}));
    tavotest::run("X = READON(\"b.dat\", -1)\rX = READON(" + l + ", -1)\rX = READON(\"d.dat\", -1)");
}

// What ends a number is read again by the next READON: a quote, a comment or
// the sign of the next number is not lost.
TEST_F(DatareadTest, ReadonLosesNothingBetweenCalls) {
    writefile("q.dat", "1 2\"skip 9\" 3/comment 8\n4-5 6");
    tavotest::run("A = READON(\"q.dat\", 1, 2)\rB = READON(\"q.dat\", 1, 1)\rC = READON(\"q.dat\", 1, 1)"
                  "\rD = READON(\"q.dat\", 1, 2)");
    EXPECT_EQ(value("A"), (M{{1, 2}}));
    EXPECT_EQ(value("B"), (M{{3}}));
    EXPECT_EQ(value("C"), (M{{4}}));
    EXPECT_EQ(value("D"), (M{{-5, 6}}));
    tavotest::run("X = READON(\"q.dat\", -1)");
}

TEST_F(DatareadTest, ReadFromTheConsole) {
    feedstdin("1 2\n3 \"x\" 4\n5\x1a\n");
    std::string out = tavotest::run("X = READ(CON, 10, 2)");
    EXPECT_NE(out.find("Type <CONTROL>Z after last number\n"), std::string::npos) << out;
    EXPECT_EQ(value("X"), (M{{1, 2}, {3, 4}, {5, 0}}));
    feedstdin("7 8\n\n");
    tavotest::run("Y = READ(\"con\")");
    EXPECT_EQ(value("Y"), (M{{7}, {8}}));
}

TEST_F(DatareadTest, Kread) {
    struct {
        const char *id, *input, *statement;
        M expect;
    } cases[] = {
        {"scalar", "  3.5 and more\n", "X = KREAD()", {{3.5}}},
        {"scalar after letters", "x = -2e1\n", "X = KREAD()", {{-20}}},
        {"empty line", "\n", "X = KREAD()", {{1.7976931348623157e308}}},
        {"escape", "\x1b 4\n", "X = KREAD()", {{1.7976931348623157e308}}},
        {"matrix over lines", "1 2\n\n3,4\n5 6 7\n", "X = KREAD(2, 3)", {{1, 2, 3}, {4, 5, 6}}},
        {"column", "8 9\n", "X = KREAD(2)", {{8}, {9}}},
        {"escape completes the row", "1 2 3 4 \x1b 5\n", "X = KREAD(2, 3)", {{1, 2, 3}, {4, 0, 0}}},
        {"escape at once", "\x1b\n", "X = KREAD(2, 3)", {}},
        {"prompt", "4\n5\n", "X = KREAD(\"how many? \", 2)", {{4}, {5}}},
        {"prompt alone", "7 8\n", "X = KREAD(\"value? \")", {{7}}},
        {"no rows", "k", "X = KREAD(0, 3)", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        feedstdin(c.input);
        std::string out = tavotest::run(std::string("DELETE X\r") + c.statement);
        EXPECT_EQ(value("X"), c.expect) << out;
    }
}

TEST_F(DatareadTest, KreadMessagesAndErrors) {
    feedstdin("6\n");
    std::string out = tavotest::run("X = KREAD()");
    EXPECT_NE(out.find("  Type in number and <Enter>\n  6\n"), std::string::npos) << out;
    feedstdin("6 7\n");
    out = tavotest::run("X = KREAD(1, 2)");
    EXPECT_NE(out.find("  Type in numbers for KREAD.  End lines with <Enter>\n  6 7\n"), std::string::npos) << out;
    feedstdin("6\n");
    out = tavotest::run("X = KREAD(\"value: \", 1)");
    EXPECT_NE(out.find("value: 6\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Type in"), std::string::npos) << out;
    feedstdin("1e\n");
    out = tavotest::run("X = KREAD()");
    EXPECT_NE(out.find("##Error: KREAD: syntactically illegal number typed"), std::string::npos) << out;
    feedstdin(". 5\n");
    out = tavotest::run("X = KREAD(2)");
    EXPECT_NE(out.find("##Error: KREAD: syntactically illegal number typed"), std::string::npos) << out;
    // the prompt is the statement prompt again afterwards
    feedstdin("1\nX = 5\n");
    tavotest::run("Y = KREAD(\"p: \", 1)");
    EXPECT_STREQ(tavo::prompt, "* ");
}

// A matrix of more than 32767 elements or rows, over one long line.
TEST_F(DatareadTest, KreadLargeMatrix) {
    std::string line;
    for (int k = 1; k <= 40000; ++k) line += std::to_string(k % 97) + " ";
    feedstdin(line + "\n");
    tavotest::run("X = KREAD(200, 200)");
    M v = value("X");
    ASSERT_EQ(v.size(), 200u);
    EXPECT_EQ(v[199][199], 40000 % 97);
    EXPECT_EQ(v[0][150], 151 % 97);
    // 40000 rows of one column are 40000 rows (they were cut to 32767), and
    // a number of 40000 digits is one number (its length wrapped, and the
    // statement was refused as an illegal number)
    feedstdin(line + "\n");
    tavotest::run("X = KREAD(40000, 1)");
    v = value("X");
    ASSERT_EQ(v.size(), 40000u);
    EXPECT_EQ(v[39999][0], 40000 % 97);
    feedstdin(std::string(39999, '0') + "7 8\n");
    tavotest::run("X = KREAD(2)");
    EXPECT_EQ(value("X"), (M{{7}, {8}}));
    // a count no matrix can hold is refused before anything is read
    std::string said = tavotest::run("X = KREAD(1E10, 1)");
    EXPECT_NE(said.find("##Error: KREAD: rows*cols exceeds 2^^31-1 (implementation limit)"), std::string::npos) << said;
    said = tavotest::run("X = KREAD(70000, 70000)");
    EXPECT_NE(said.find("##Error: KREAD: rows*cols exceeds 2^^31-1 (implementation limit)"), std::string::npos) << said;
}

TEST_F(DatareadTest, Ksread) {
    struct {
        const char *id, *input, *expect;
    } cases[] = {
        {"one line", "some text\n", "some text"},
        {"continued", "abc\\\ndef\n", "abc\\def"},
        {"twice continued", "a\\\nb\\\nc\n", "a\\b\\c"},
        {"empty", "\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        feedstdin(c.input);
        tavotest::run("S = KSREAD()");
        int16_t s = symtabfind("S");
        ASSERT_EQ(symtab[s].type, STRING);
        EXPECT_STREQ(static_cast<const char *>(symtab[s].val.ptr), c.expect);
    }
    // a line longer than any fixed buffer comes back whole
    std::string longline(5000, 'x');
    feedstdin(longline + "\\\n" + longline + "\n");
    tavotest::run("S = KSREAD()");
    EXPECT_EQ(std::string(static_cast<const char *>(symtab[symtabfind("S")].val.ptr)), longline + "\\" + longline);
}

}  // namespace
