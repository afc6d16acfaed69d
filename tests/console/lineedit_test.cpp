// The line editor in this process on a pseudo-terminal: the terminal modes it
// sets and gives back, and EDIT's text offered as the next line.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "console/lineio.h"
#include "core/memory.h"
#include "core/output.h"
#include "session/funedit.h"
#include "core/symtab.h"
#include "lang/instream.h"
#include "testenv.h"

using namespace tavo;

namespace {

class OnTerminal : public testing::Test {
protected:
    void SetUp() override {
        tavotest::workspace();
        struct winsize ws = {24, 80, 0, 0};
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
        saved0 = dup(0);
        saved1 = dup(1);
        std::fflush(stdout);
        dup2(slave, 0);
        dup2(slave, 1);
    }
    void TearDown() override { restore(); }
    // Gives the test its own standard input and output back.
    void restore() {
        if (saved0 < 0) return;
        gl_cleanup();
        std::fflush(stdout);
        dup2(saved0, 0);
        dup2(saved1, 1);
        close(saved0);
        close(saved1);
        close(slave);
        close(master);
        saved0 = -1;
    }
    void type(const std::string &keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), ssize_t(keys.size())); }
    tcflag_t lflags() {
        struct termios t;
        tcgetattr(slave, &t);
        return t.c_lflag;
    }
    int master = -1, slave = -1, saved0 = -1, saved1 = -1;
};

TEST_F(OnTerminal, CharacterModeAndBack) {
    tcflag_t before = lflags();
    gl_init();
    bool interactive = !batchmode && gl_charmode();
    tcflag_t during = lflags();
    gl_cleanup();
    tcflag_t after = lflags();
    restore();
    EXPECT_TRUE(interactive);
    EXPECT_EQ(during & (ICANON | ECHO), 0u);
    EXPECT_NE(during & ISIG, 0u);  // the interrupt, quit and suspend keys still signal
    EXPECT_EQ(after, before);
}

TEST_F(OnTerminal, EditOffersTheDefinitionAsTheNextLine) {
    gl_init();
    int16_t s = symtabenter("S");
    symtab[s].type = STRING;
    symtab[s].val.ptr = newcopystr("ab");
    int code = 0;
    try {
        funedit(s);
    } catch (const abandonstmt &a) {
        code = a.code;
    }
    type("\x02" "c\r");  // one left, then a character before the closing quote
    std::string first = gl_getline("* ");
    type("\r");
    std::string second = gl_getline("* ");  // offered once only
    restore();
    EXPECT_EQ(code, -1);
    EXPECT_EQ(first, "     S = \"abc\"");
    EXPECT_EQ(second, "");
}

TEST(Batch, NothingIsOffered) {
    batchmode = true;
    gl_preload("TYPE 1");
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    int saved = dup(0);
    dup2(in[0], 0);
    ASSERT_EQ(write(in[1], "x\n", 2), 2);
    close(in[1]);
    testing::internal::CaptureStdout();
    std::string line = gl_getline("* ");
    std::string shown = testing::internal::GetCapturedStdout();
    dup2(saved, 0);
    close(saved);
    close(in[0]);
    EXPECT_EQ(line, "x");
    EXPECT_EQ(shown, "* x\n");  // the transcript of a batch run
}

// Runs fn with text as standard input (a pipe, as in a batch run).
template <class F>
void withinput(const std::string &text, F fn) {
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    int saved = dup(0);
    dup2(in[0], 0);
    ASSERT_EQ(write(in[1], text.data(), text.size()), ssize_t(text.size()));
    close(in[1]);
    fn();
    dup2(saved, 0);
    close(saved);
    close(in[0]);
}

TEST(Batch, TerminalLinesInPieces) {
    batchmode = true;
    FILE *log = std::tmpfile();
    logfile = log;
    std::vector<int> lengths;
    std::vector<std::string> pieces;
    withinput("  0123456789abcdefghijklmno  \nnext\n", [&] {
        testing::internal::CaptureStdout();
        char buf[10];
        for (int i = 0; i < 4; ++i) {
            lengths.push_back(ourgetline(buf, 10));
            pieces.push_back(buf);
        }
        testing::internal::GetCapturedStdout();
    });
    logfile = nullptr;
    std::rewind(log);
    char logged[64] = {0};
    size_t n = std::fread(logged, 1, sizeof logged - 1, log);
    std::fclose(log);
    EXPECT_EQ(lengths, (std::vector<int>{9, 9, 7, 4}));  // the line is stripped of its blanks
    EXPECT_EQ(pieces, (std::vector<std::string>{"012345678", "9abcdefgh", "ijklmno", "next"}));
    EXPECT_EQ(std::string(logged, n), std::string(prompt) + prompt);  // the prompt of each line read
}

TEST(Batch, EndOfInputEndsTheRun) {
    batchmode = true;
    EXPECT_EXIT(withinput("", [] {
                    tavotest::realexit();
                    char buf[10];
                    ourgetline(buf, 10);
                }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
