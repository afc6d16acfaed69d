// Input streams: statement lines are read whole, whatever their length, from
// a do-file and from standard input; a logical line beyond the limit is
// refused whole, and nothing of it runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "lang/instream.h"
#include "testenv.h"
#include "tmpdir.h"

namespace {

// The statement X = 0+1+1+...+1 of at least chars characters, on one line or
// continued over lines of 198 characters that end in a backslash; ones is
// the value it gives X.
std::string longstatement(int chars, bool continued, int *ones) {
    std::string text = "X = 0";
    *ones = 0;
    while (int(text.size()) < chars) {
        text += "+1";
        ++*ones;
    }
    if (!continued) return text + "\n";
    std::string file;
    for (size_t at = 0; at < text.size(); at += 198) file += text.substr(at, 198) + (at + 198 < text.size() ? "\\\n" : "\n");
    return file;
}

// A do-file of the given text; removed at the end of the test.
class TempDoFile {
  public:
    explicit TempDoFile(const std::string &text) {
        std::string name = tavotest::tmppattern("tavolong");
        int fd = mkstemp(name.data());
        EXPECT_GE(fd, 0);
        close(fd);
        path = std::string(name) + ".do";
        EXPECT_EQ(std::rename(name.c_str(), path.c_str()), 0);
        std::FILE *f = std::fopen(path.c_str(), "w");
        EXPECT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~TempDoFile() { std::remove(path.c_str()); }
    std::string path;
};

const std::string TOOLONG = "##Error: input line too long: at most 4194304 characters";

TEST(InStream, DoFileLinesOfAnyLengthUpToTheLimit) {
    const struct {
        const char *id;
        int chars;
        bool continued, accepted;
    } cases[] = {
        {"one line of 100,000", 100000, false, true},
        {"continued lines, 100,000 in all", 100000, true, true},
        {"one line beyond the limit", tavo::MAXLOGICALLINE + 10, false, false},
        {"continued lines beyond the limit", tavo::MAXLOGICALLINE + 10, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        int ones;
        // the line after the statement runs only when the statement was taken
        TempDoFile f(longstatement(c.chars, c.continued, &ones) + "Y = 7\n");
        tavotest::workspace();
        std::string out = tavotest::run("X = -1\rY = -1\rDO \"" + f.path + "\"");
        if (c.accepted) {
            EXPECT_EQ(tavotest::rowsof("X"), (std::vector<std::vector<double>>{{double(ones)}}));
            EXPECT_EQ(tavotest::rowsof("Y"), (std::vector<std::vector<double>>{{7}}));
        } else {
            // nothing of the statement ran, nor anything after it in the file
            EXPECT_NE(out.find(TOOLONG), std::string::npos) << out.substr(0, 300);
            EXPECT_EQ(tavotest::rowsof("X"), (std::vector<std::vector<double>>{{-1}}));
            EXPECT_EQ(tavotest::rowsof("Y"), (std::vector<std::vector<double>>{{-1}}));
        }
    }
}

// Standard input (a pipe, or the terminal through the line editor) is read by
// the same refill, a line and its continuations whole. (Its lines beyond
// the limit are refused by the same test as a do-file's; standard input is
// read a byte at a time, too slow for a line of that length here.)
TEST(InStream, StandardInputLinesWhole) {
    tavotest::workspace();
    tavo::batchmode = true;
    int ones;
    std::string big = longstatement(100000, false, &ones);
    testing::internal::CaptureStdout();
    tavotest::feedstdin("TYPE 5 + \\\n" + big + "TYPE 1\n");
    tavo::emptyline();
    tavo::fillbuf();
    EXPECT_EQ(std::string(tavo::cmdline, 10), "TYPE 5 + X");
    EXPECT_EQ(std::strlen(tavo::cmdline), size_t(9 + big.size()));  // the newline is the CR
    tavo::emptyline();
    tavo::fillbuf();
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(tavo::cmdline, "TYPE 1\r");
}

}  // namespace
