// One-key questions: which key answers which way, how the question looks,
// and that it reaches the terminal even while output is being captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "core/output.h"
#include "testenv.h"

using namespace tavo;

namespace {

class Alert : public testing::Test {
protected:
    void SetUp() override {
        tavotest::workspace();
        batchmode = true;
        savedin = dup(0);
    }
    void TearDown() override {
        dup2(savedin, 0);
        close(savedin);
    }
    // Runs fn with the keys as standard input; returns what was printed.
    template <class F>
    std::string ask(const std::string &keys, F fn) {
        return tavotest::withinput(keys, fn);
    }
    int savedin = -1;
};

TEST_F(Alert, Answers) {
    struct Case {
        const char *id;
        char k1, k2, k3;
        const char *keys;
        int answer;
    } cases[] = {
        {"key2-lower", '*', 'y', 0, "y", 0},
        {"key2-upper", '*', 'y', 0, "Y", 0},
        {"default", '*', 'y', 0, "q", 1},
        {"key3-first", '*', 'a', '*', "a", -1},  // a "*" key 3 takes every key
        {"key2-and-3", '*', 'a', 'b', "B", -1},
        {"enter", '*', '\n', 0, "\r", 0},
        {"no-star-retries", 'o', 'r', 0, "xR", 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        int a = 99;
        ask(c.keys, [&] {
            a = UIAlert(nullptr, "question", c.k1, "one", c.k2, "two", c.k3, c.k3 ? "three" : nullptr);
        });
        EXPECT_EQ(a, c.answer);
    }
}

TEST_F(Alert, Appearance) {
    std::string out = ask("x", [] {
        UIAlert("Edit", "file %s does not exist.", '*', "return to top level", 'C', "create file", 0, nullptr,
                "notes.do");
    });
    EXPECT_EQ(out, "\n##Edit: file notes.do does not exist.  [C:create file, *:return to top level]: x\n");
    out = ask("\r", [] { UIAlert(nullptr, "go?", '*', "no", '\n', "yes", 0, nullptr); });
    EXPECT_EQ(out, "\ngo?  [<Enter>:yes, *:no]: \r\n");
    // an unrelated key shows the keys again, not the message
    out = ask("zo", [] { UIAlert(nullptr, "clash", 'O', "overwrite", 'R', "rename", 0, nullptr); });
    EXPECT_EQ(out, "\nclash  [R:rename, O:overwrite]: z\n  [R:rename, O:overwrite]: o\n");
}

TEST_F(Alert, LongMessageShownWhole) {
    std::string path = "/" + std::string(200, 'p') + "/notes.do";
    std::string out = ask("x", [&] { UIAlert(nullptr, "file %s does not exist.", '*', "ok", 0, nullptr, 0, nullptr, path.c_str()); });
    EXPECT_NE(out.find("file " + path + " does not exist.  [*:ok]: "), std::string::npos) << out;
}

TEST_F(Alert, ReachesTheTerminalWhileOutputIsCaptured) {
    std::string captured;
    strvalbuf = &captured;
    strtypesw = 1;
    std::string out = ask("y", [] { UIAlert(nullptr, "sure?", '*', "NO", 'y', "YES", 0, nullptr); });
    strtypesw = 0;
    strvalbuf = nullptr;
    EXPECT_EQ(captured, "");
    EXPECT_EQ(out, "\nsure?  [y:YES, *:NO]: y\n");
}

TEST_F(Alert, EndOfInputTakesTheDefault) {
    int a = 99;
    ask("", [&] { a = UIAlert(nullptr, "clash", 'O', "overwrite", 'R', "rename", 0, nullptr); });
    EXPECT_EQ(a, 1);
}

}  // namespace
