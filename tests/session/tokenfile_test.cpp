// Token table loader: comments and line numbers, fields that persist from
// line to line, the kinds of line, descriptors, and bad files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/memory.h"
#include "core/output.h"
#include "session/tokenfile.h"
#include "core/symtab.h"
#include "lang/parser.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// Writes small token tables to a temporary file, loads them with loadtokenfile and checks what
// they leave in the global symbol table and in rowtokval, coltokval and opswitch. SetUp swaps a
// zeroed table in for symtab, the test writes its text and loads it, then finds entries through
// symtabfind, which gives -1 for a name that was not entered. TearDown frees the strings and puts
// the workspace's table back. Only symtab is swapped: the fixture leaves the token arrays as the
// last load left them.
class TokenFileTest : public testing::Test {
  protected:
    std::string path;
    symentry *saved = nullptr;  // the workspace's table, put back after the case
    void SetUp() override {
        // The old table must be kept before symtab is overwritten, or TearDown has nothing to put
        // back.
        saved = symtab;
        // Zeroed memory gives unused slots type 0, so TearDown does not take their val for a
        // string pointer.
        symtab = static_cast<symentry *>(std::calloc(SYMTABSIZE, sizeof(symentry)));
        environment = true;
        std::string tmpl = tavotest::tmppattern("tokenfile");
        // mkstemp fills in the pattern in place, so tmpl holds the real name afterwards. The
        // descriptor is closed at once because write() and the loader open the file by name.
        int fd = mkstemp(tmpl.data());
        close(fd);
        path = tmpl;
    }
    void TearDown() override {
        std::remove(path.c_str());
        // The type test is needed because val holds a number, a token or argument kinds in other
        // entries. A new case that enters another type owning memory has to free it itself.
        for (int i = 0; i < SYMTABSIZE; ++i)
            if (symtab[i].type == STRING) xfree(symtab[i].val.ptr);
        std::free(symtab);
        symtab = saved;
    }
    // Mode "w" empties the file first, so a second call replaces the text. The length is passed
    // explicitly, which lets NUL bytes reach the file.
    void write(const std::string &text) {
        FILE *f = std::fopen(path.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST_F(TokenFileTest, FirstLineOnlyEntersNothing) {
    write("header line\n");
    ASSERT_TRUE(loadtokenfile(path.c_str()));
    EXPECT_EQ(symtabfind("header"), -1);
    for (int c = 0; c < NTOKENS; ++c) EXPECT_EQ(rowtokval[c], 0);
}

TEST_F(TokenFileTest, FieldsPersistButTheKindDoesNot) {
    // BAR gives only a name: it keeps type 4 from FOO, but its value is UNDEFINED and not 2.5. PL
    // gives no type and keeps 9 from TXT, so +3 is stored as text although it looks like a number.
    write("header\n/ a comment line\n\n12 name:FOO type:4 value:2.5\nname:BAR\nname:TXT type:9 value:.5\n"
          "name:PL value:+3\n");
    ASSERT_TRUE(loadtokenfile(path.c_str()));
    int16_t foo = symtabfind("FOO"), bar = symtabfind("BAR"), txt = symtabfind("TXT"), pl = symtabfind("PL");
    ASSERT_GT(foo, 0);
    EXPECT_EQ(symtab[foo].type, SCALAR);
    EXPECT_EQ(symtab[foo].val.rval, 2.5);
    EXPECT_EQ(symtab[bar].type, SCALAR);
    EXPECT_EQ(symtab[bar].val.rval, UNDEFINED);
    EXPECT_STREQ(static_cast<char *>(symtab[txt].val.ptr), ".5");  // a point first: text
    EXPECT_STREQ(static_cast<char *>(symtab[pl].val.ptr), "+3");
    EXPECT_EQ(symtab[pl].type, STRING);  // the type carried over
}

// Lines as a line of text is read everywhere: returns dropped wherever they
// stand, blanks and tabs before a line and blanks after it ignored, and
// nothing of a line after a NUL.
TEST_F(TokenFileTest, ReturnsBlanksAndNulsWithinLines) {
    using namespace std::string_literals;
    // The s suffix keeps the text after \0, which a plain literal would lose on conversion. In C
    // the return inside 1.\r25 is dropped, giving 1.25. Only A states a type; the later lines
    // inherit it.
    write("h\r\n \t name:A type:4 value:1.5  \r\nname:B value:2\r\r\nname:C value:1.\r25\n"
          "name:D value:3\0 name:E value:4\n\r\n   \n7 name:F value:-1\n"s);
    ASSERT_TRUE(loadtokenfile(path.c_str()));
    for (auto [name, v] : {std::pair{"A", 1.5}, {"B", 2.0}, {"C", 1.25}, {"D", 3.0}, {"F", -1.0}}) {
        SCOPED_TRACE(name);
        const int16_t s = symtabfind(name);
        ASSERT_GT(s, 0);
        EXPECT_EQ(symtab[s].type, SCALAR);
        EXPECT_EQ(symtab[s].val.rval, v);
    }
    EXPECT_EQ(symtabfind("E"), -1);
}

TEST_F(TokenFileTest, KeywordsOperatorsAndDescriptors) {
    // The code or tokennum of a line is the index for its row, col and pcase: code 29 puts 28 in
    // rowtokval[29], 26 in coltokval[29] and 6 in opswitch[29].
    write("h\nname:TYPE type:3 code:29 row:28 col:26 pcase:6\nop:+ tokennum:6 row:5 col:4 pcase:3\n"
          "name:NOARGS type:-5 argd:-100\nname:TWO type:-6 argd:2,4,-4\n");
    ASSERT_TRUE(loadtokenfile(path.c_str()));
    int16_t t = symtabfind("TYPE");
    EXPECT_EQ(symtab[t].type, OPERATOR);
    EXPECT_EQ(symtab[t].val.tok, 29);
    EXPECT_EQ(rowtokval[29], 28);
    EXPECT_EQ(coltokval[29], 26);
    EXPECT_EQ(opswitch[29], 6);
    EXPECT_EQ(rowtokval[6], 5);
    EXPECT_EQ(symtabfind("+"), -1);  // operator lines enter nothing
    int16_t n = symtabfind("NOARGS"), two = symtabfind("TWO");
    EXPECT_EQ(symtab[n].val.argd[0], -100);
    // A list of one number leaves the next slot zero.
    EXPECT_EQ(symtab[n].val.argd[1], 0);
    EXPECT_EQ(symtab[two].type, -6);
    EXPECT_EQ(symtab[two].val.argd[0], 2);
    EXPECT_EQ(symtab[two].val.argd[1], 4);
    EXPECT_EQ(symtab[two].val.argd[2], -4);
}

TEST_F(TokenFileTest, UnknownKeysOfKnownLettersAreIgnored) {
    // cols starts with the same letter as code and col but matches neither. It is skipped with its
    // number, and the value after it is still read.
    write("h\nname:X type:4 cols:99 value:1\n");
    ASSERT_TRUE(loadtokenfile(path.c_str()));
    EXPECT_EQ(symtab[symtabfind("X")].val.rval, 1.0);
}

TEST_F(TokenFileTest, BadFilesEndTheProgram) {
    // Several lines repeat one accepted above with a single field changed, such as row:5 turned
    // into row:130 for the plus operator, so the rejection can only come from that field.
    struct {
        const char *id, *text, *message;
        int status;
    } cases[] = {
        {"key z", "h\nzap:1\n", "bad TOKEN.FIL file", 1},
        {"no colon", "h\nname:X junk\n", "bad TOKEN.FIL file", 1},
        {"code out of range", "h\nname:X type:3 code:131 row:1 col:1 pcase:1\n", "bad TOKEN.FIL file", 1},
        {"too many kinds", "h\nname:F type:-1 argd:8,4,4,4,4,4,4,4,4\n", "bad TOKEN.FIL file", 1},
        // every field against what it indexes or what the entry's type is read as
        {"row beyond the action table", "h\nop:+ tokennum:6 row:130 col:4 pcase:3\n", "bad TOKEN.FIL file", 1},
        {"negative row", "h\nop:+ tokennum:6 row:-1 col:4 pcase:3\n", "bad TOKEN.FIL file", 1},
        {"huge column", "h\nname:X type:3 code:29 row:28 col:30000 pcase:6\n", "bad TOKEN.FIL file", 1},
        {"process case beyond the cases", "h\nop:+ tokennum:6 row:5 col:4 pcase:32000\n", "bad TOKEN.FIL file", 1},
        {"keyword not an operator", "h\nname:X type:6 code:29 row:28 col:26 pcase:6\n", "bad TOKEN.FIL file", 1},
        {"constant holding a text", "h\nname:C type:2 value:abc\n", "bad TOKEN.FIL file", 1},
        {"string holding a number", "h\nname:S type:9 value:5\n", "bad TOKEN.FIL file", 1},
        {"constant not a number", "h\nname:C type:2 value:-nan\n", "bad TOKEN.FIL file", 1},
        {"constant beyond the doubles", "h\nname:C type:4 value:1e999\n", "bad TOKEN.FIL file", 1},
        {"plain matrix without its record", "h\nname:M type:6\n", "bad TOKEN.FIL file", 1},
        {"built-in of a positive type", "h\nname:F type:6 argd:1,4\n", "bad TOKEN.FIL file", 1},
        {"negative count", "h\nname:F type:-1 argd:-5\n", "bad TOKEN.FIL file", 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Written before the exit check, since the child process reads the file by its path.
        write(c.text);
        // the message goes to the terminal (standard output); the status is checked
        EXPECT_EXIT(
            {
                tavotest::realexit();
                loadtokenfile(path.c_str());
            },
            testing::ExitedWithCode(c.status), "");
    }
}

TEST_F(TokenFileTest, MissingAndEmptyFiles) {
    write("");
    testing::internal::CaptureStdout();
    // Unlike a malformed line, an empty or missing file returns false to the caller and the
    // program goes on.
    EXPECT_FALSE(loadtokenfile(path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Illegal " + path + "!\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadtokenfile("/nonexistent/TOKEN.FIL"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open file: /nonexistent/TOKEN.FIL\n");
}

}  // namespace

// The file is read in pieces: entries on every side of a piece's end, a
// title longer than a piece and a last line without its newline all enter
// as in a short file.
TEST_F(TokenFileTest, LongFilesEnterEveryLine) {
    for (size_t title : {size_t(5), size_t(20000)}) {
        SCOPED_TRACE(title);
        std::string text = std::string(title, 'h') + "\n";
        for (int k = 0; k < 1200; ++k) {
            // Each value equals the number in its name, so a line broken between two pieces shows
            // up as a missing name or a wrong value.
            text += "name:V" + std::to_string(k) + " type:4 value:" + std::to_string(k) + "\n";
        }
        text += "name:LAST value:7";
        write(text);
        ASSERT_TRUE(loadtokenfile(path.c_str()));
        for (int k = 0; k < 1200; ++k) {
            const int16_t s = symtabfind(("V" + std::to_string(k)).c_str());
            // Checked before s is used as an index, because -1 would read in front of the table.
            ASSERT_GT(s, 0) << k;
            ASSERT_EQ(symtab[s].val.rval, k);
        }
        EXPECT_EQ(symtab[symtabfind("LAST")].val.rval, 7.0);
        // Both titles run in one case, so without this the second pass could succeed on entries
        // from the first. The entries hold only numbers, so nothing needs freeing.
        for (int i = 0; i < SYMTABSIZE; ++i) symtab[i] = symentry{};
    }
}
