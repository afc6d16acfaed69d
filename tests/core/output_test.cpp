// Errors, warnings and output routing: prefixes, WARNSW, the log, and the end
// of capture and PRINT redirection at an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/output.h"
#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Returns the whole content of a stream that is still open; the caller keeps it and closes it.
std::string slurp(FILE *f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    // An int, so that EOF stays distinct from a byte of 0xFF; the cast to char comes only after
    // the test.
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(char(c));
    return s;
}

class OutputTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // WARNSW must already be in symtab, because the index found is used directly.
    void setwarn(double v) { symtab[symtabfind("WARNSW")].val.rval = v; }
};

TEST_F(OutputTest, WarningsFollowWarnsw) {
    setwarn(0);
    testing::internal::CaptureStdout();
    valwarn("SQRT");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    setwarn(1);
    testing::internal::CaptureStdout();
    valwarn("SQRT");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: function: SQRT. argument out of range\n");
}

TEST_F(OutputTest, ErrorFormats) {
    // Lambdas without captures convert to plain function pointers, so each row can bind its own
    // arguments. The texts are compared whole, down to the second newline of shapeerr.
    struct {
        const char *id;
        void (*f)();
        const char *text;
    } cases[] = {
        {"syntaxerr", [] { syntaxerr(12, "can't differentiate wrt a constant"); },
         "##Syntax Error[12]: can't differentiate wrt a constant\n"},
        {"shapeerr", [] { shapeerr("INV"); }, "##Error: Incorrect row/col shape of an argument of INV\n\n"},
        {"valerr", [] { valerr("ASCII"); }, "##Error: ASCII: argument out of range\n"},
        {"typeerr", [] { typeerr("RENAME"); }, "##Error: RENAME: an expression is of the wrong type\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        testing::internal::CaptureStdout();
        try {
            c.f();
            // Reached only if the routine returns instead of throwing. The failure is non-fatal,
            // so the capture is still ended below before the next case starts another.
            ADD_FAILURE() << "did not abandon";
        } catch (const abandonstmt &a) {
            EXPECT_EQ(a.code, -1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
    }
}

TEST_F(OutputTest, LogGetsRoutedButNotConsoleOutput) {
    FILE *log = std::tmpfile();
    logfile = log;
    testing::internal::CaptureStdout();
    ourprint("routed %d\n", 1);
    consoleprint("terminal only\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "routed 1\nterminal only\n");
    EXPECT_EQ(slurp(log), "routed 1\n");
    // Cleared before the close, so that no later output goes to a closed stream.
    logfile = nullptr;
    std::fclose(log);
}

TEST_F(OutputTest, ErrorEndsPrintRedirectionAndCapture) {
    FILE *listing = std::tmpfile();
    printfile = listing;
    // "x.lst" takes 6 of the 8 bytes with its terminator.
    outfilename = static_cast<char *>(std::malloc(8));
    std::strcpy(outfilename, "x.lst");
    testing::internal::CaptureStdout();
    ourprint("into the listing\n");
    EXPECT_THROW(error("boom"), abandonstmt);
    ourprint("after\n");
    // The first line is missing here because it went to the listing; the message and the output
    // after it are back on the terminal.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: boom\nafter\n");
    EXPECT_EQ(outfilename, nullptr);
    EXPECT_EQ(printfile, nullptr);

    std::string captured;
    strvalbuf = &captured;
    // With the switch at 1, ourprint adds to the string behind strvalbuf and nothing reaches
    // stdout.
    strtypesw = 1;
    testing::internal::CaptureStdout();
    ourprint("captured");
    EXPECT_THROW(error("in capture"), abandonstmt);
    ourprint("shown");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: in capture\nshown");
    EXPECT_EQ(captured, "captured");
    EXPECT_EQ(strtypesw, 0);
    // The error resets the switch, but the pointer is cleared here, since it refers to a local
    // string that ends with the test.
    strvalbuf = nullptr;
}

}  // namespace
