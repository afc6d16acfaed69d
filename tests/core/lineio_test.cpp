// Numeric helpers and line input: integer powers, the decimal reader, blank
// stripping and the trimmed and raw file-line readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/lineio.h"
#include "core/mathfns.h"
#include "core/numtext.h"
#include "core/output.h"

using namespace tavo;

namespace {

FILE *filewith(const std::string &text) {
    FILE *f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

TEST(LineIo, IntegerPowers) {
    EXPECT_EQ(ourintpow(2, -3), 0.125);
    EXPECT_EQ(ourintpow(0, 0), 1.0);
    EXPECT_EQ(ourintpow(-2, 3), -8.0);
    EXPECT_EQ(ourintpow(2, -32768), 0.0);  // ends, and underflows to 0
}

TEST(LineIo, DecimalReader) {
    struct {
        const char *text;
        double value;
        int used;
    } cases[] = {
        {"  -1.50e2abc", -150, 9}, {"1e+", 0, 0}, {"3.000", 3, 5}, {"0.3", 0.3, 3},
        {"123.456", 123.456, 7},   {"1.5E-3", 1.5e-3, 6}, {"abc", 0, 0}, {" - x", 0, 3},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text);
        int64_t used = -1;
        EXPECT_EQ(str2dbl(c.text, &used), c.value);  // exactly the nearest double
        EXPECT_EQ(used, c.used);
    }
    // a number typed with 40000 and 70000 digits is used whole (the count
    // wrapped to -25536 and 4464, leaving digits to be read as a second number)
    for (size_t n : {40000u, 70000u}) {
        std::string digits = "0." + std::string(n - 2, '0') + " 7";
        digits[n - 1] = '5';
        int64_t used = -1;
        EXPECT_EQ(str2dbl(digits.c_str(), &used), 0.0);  // 5E-39998 underflows
        EXPECT_EQ(used, int64_t(n));
        std::string whole = std::string(n - 1, '0') + "3";
        EXPECT_EQ(str2dbl(whole.c_str(), &used), 3.0);
        EXPECT_EQ(used, int64_t(n));
    }
}

TEST(LineIo, StripWhite) {
    char a[] = " \t x y \n", b[] = "   ";
    EXPECT_STREQ(stripwhite(a), "x y");
    EXPECT_STREQ(stripwhite(b), "");
}

TEST(LineIo, TrimmedLines) {
    environment = true;
    char buf[100];
    FILE *f = filewith("   \n1 2 3   \n\tlast");
    EXPECT_EQ(fdgetline(buf, 100, f), 0);
    EXPECT_EQ(fdgetline(buf, 100, f), 5);
    EXPECT_STREQ(buf, "1 2 3");
    EXPECT_EQ(fdgetline(buf, 100, f), 4);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(fdgetline(buf, 100, f), -1);
    std::fclose(f);
}

// Statement lines of do-files are read whole, trimmed the same way; a line
// beyond the limit keeps its last character (a continuation's backslash),
// and its length says it was too long.
TEST(LineIo, WholeTrimmedLines) {
    std::string line;
    FILE *f = filewith("   \n\t 1 2 3 \r  \n" + std::string(300, 'x') + "\nabcdefghijklmnop\\  \nlast");
    EXPECT_EQ(fdgetwholeline(line, f, 1000), 0);
    EXPECT_EQ(fdgetwholeline(line, f, 1000), 5);
    EXPECT_EQ(line, "1 2 3");
    EXPECT_EQ(fdgetwholeline(line, f, 1000), 300);
    EXPECT_EQ(line, std::string(300, 'x'));
    EXPECT_EQ(fdgetwholeline(line, f, 10), 11);
    EXPECT_EQ(line, "abcdefghi\\");
    EXPECT_EQ(fdgetwholeline(line, f, 10), 4);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(fdgetwholeline(line, f, 10), -1);
    std::fclose(f);
}

TEST(LineIo, LongLinesOfNumbersAreCutAtSeparators) {
    environment = true;
    std::string line;
    for (int i = 0; i < 100; ++i) line += "12 ";
    FILE *f = filewith(line + "\n");
    char buf[100];
    int n;
    std::string joined;
    std::vector<std::string> pieces;
    while ((n = fdgetline(buf, 100, f)) >= 0) {
        if (n > 0) pieces.push_back(buf);
    }
    ASSERT_GE(pieces.size(), 3u);
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k + 1 < pieces.size()) {
            EXPECT_GT(pieces[k].size(), 80u);  // cut only after position 80
        }
        EXPECT_EQ(pieces[k].back(), '2');                              // never inside a number
        joined += pieces[k] + " ";
    }
    std::fclose(f);
    EXPECT_NE(joined.find("12 12"), std::string::npos);
}

// Text read whole (the token file) is cut into lines exactly as the same
// text read from its file.
TEST(LineIo, LinesOfTextInMemoryAreCutAsLinesOfAFile) {
    environment = true;
    std::string numbers;
    for (int i = 0; i < 60; ++i) numbers += "-1.5e3 ";
    struct {
        const char *id;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"blank lines and tabs", "   \n\t\tname:X  \n\n"},
        {"carriage returns", "\r\na\rb\r\n  c \r\n"},
        {"no line feed at the end", "first\nlast"},
        {"long line of numbers", numbers + "\nafter"},
        {"long line of letters", std::string(250, 'w') + "\n"},
        {"bytes above 127", "\xe9t\xe9 \xff\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        FILE *f = filewith(c.text);
        size_t pos = 0;
        char fb[100], tb[100];
        for (int line = 0;; ++line) {
            SCOPED_TRACE(line);
            int nf = fdgetline(fb, 100, f);
            int nt = texttrimline(tb, 100, c.text, &pos);
            ASSERT_EQ(nt, nf);
            EXPECT_STREQ(tb, fb);
            if (nf < 0) break;
        }
        EXPECT_EQ(pos, c.text.size());
        std::fclose(f);
    }
}

TEST(LineIo, RawLines) {
    char buf[80];
    FILE *e = filewith("");
    EXPECT_EQ(fgetline(buf, 80, e), -1);
    std::fclose(e);
    FILE *f = filewith("a\nlast");
    EXPECT_EQ(fgetline(buf, 80, f), 1);
    EXPECT_EQ(fgetline(buf, 80, f), 4);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(fgetline(buf, 80, f), -1);
    std::fclose(f);
}

}  // namespace
