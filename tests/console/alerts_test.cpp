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

// At a terminal a key answers at once; a key that answers nothing asks again.
// The keys are typed once the question waits for them.
TEST_F(Alert, KeysAtTheTerminal) {
    batchmode = false;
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
        tavotest::typedlater(c.keys, [&] {
            a = UIAlert(nullptr, "question", c.k1, "one", c.k2, "two", c.k3, c.k3 ? "three" : nullptr);
        });
        EXPECT_EQ(a, c.answer);
    }
    // an unrelated key shows the keys again, not the message
    std::string out =
        tavotest::typedlater("zo", [] { UIAlert(nullptr, "clash", 'O', "overwrite", 'R', "rename", 0, nullptr); });
    EXPECT_EQ(out, "\nclash  [R:rename, O:overwrite]: z\n  [R:rename, O:overwrite]: o\n");
    // the end of input takes the default
    int a = 99;
    ask("", [&] { a = UIAlert(nullptr, "clash", 'O', "overwrite", 'R', "rename", 0, nullptr); });
    EXPECT_EQ(a, 1);
}

// What was typed before the question is asked (during a long listing, lines
// pasted ahead) is no answer: it waits whole, in its order, for the prompt
// after it; a key sent as an escape sequence answers as one key.
TEST_F(Alert, KeysTypedBeforeTheQuestionWait) {
    batchmode = false;
    struct Case {
        const char *id, *before, *keys;
        int answer;
        const char *next;  // the line the prompt reads after the question
    } cases[] = {
        {"key-before", "y", "n\r", 1, "y"},
        {"lines-before", "TYPE 1\r", "y", 0, "TYPE 1"},
        {"answer-then-more", "", "yX = 2\r", 0, "X = 2"},
        {"before-and-after", "ab", "nc\r", 1, "abc"},
        {"arrow", "", "\x1b[Az\r", 1, "z"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        int a = 99;
        std::string next = "(none)";
        tavotest::typedlater(
            c.keys,
            [&] {
                a = UIAlert(nullptr, "sure?", '*', "NO", 'y', "YES", 0, nullptr);
                if (const char *l = gl_getline("* ")) next = l;
            },
            c.before);
        EXPECT_EQ(a, c.answer);
        EXPECT_EQ(next, c.next);
    }
}

// A batch run answers with a line. A line that is no answer is refused and
// stays whole for the prompt after the question; the default is taken.
TEST_F(Alert, LinesInABatchRun) {
    struct Case {
        const char *id;
        char k1;
        const char *l1;
        char k2;
        const char *l2;
        const char *input;
        int answer;
        const char *shown;  // after the bracketed keys
        const char *next;   // the line the prompt reads next (null: none)
    } cases[] = {
        {"key", 'O', "overwrite", 'R', "rename", "R\nTYPE 1\n", 0, "R\n", "TYPE 1"},
        {"blanks-and-case", 'O', "overwrite", 'R', "rename", "  r \nTYPE 1\n", 0, "r\n", "TYPE 1"},
        {"label", 'O', "overwrite", 'R', "rename", "Overwrite\n", 1, "Overwrite\n", nullptr},
        {"last-line-unended", 'O', "overwrite", 'R', "rename", "r", 0, "r\n", nullptr},
        {"statement-stays", 'O', "overwrite", 'R', "rename", "R = 5\nTYPE R\n", 1,
         "\nthe line R = 5 is no answer; taking O:overwrite\n", "R = 5"},
        {"two-keys", 'O', "overwrite", 'R', "rename", "RR\n", 1, "\nthe line RR is no answer; taking O:overwrite\n",
         "RR"},
        {"end-of-input", 'O', "overwrite", 'R', "rename", "", 1, "\n", nullptr},
        {"any-key", '*', "keep existing file", 'R', "overwrite", "n\nTYPE 1\n", 1, "n\n", "TYPE 1"},
        {"any-key-statement", '*', "keep existing file", 'R', "overwrite", "TYPE 1\n", 1,
         "\nthe line TYPE 1 is no answer; taking *:keep existing file\n", "TYPE 1"},
        {"empty-line-any-key", '*', "no", 'y', "yes", "\nTYPE 1\n", 1, "\n", "TYPE 1"},
        {"empty-line-enter", '*', "no", '\n', "yes", "\n", 0, "\n", nullptr},
        {"empty-line-no-answer", 'O', "overwrite", 'R', "rename", "\nTYPE 1\n", 1,
         "\nan empty line is no answer; taking O:overwrite\n", ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        int a = 99;
        const char *next = nullptr;
        // the prompt after the question echoes the line it reads
        std::string out = ask(c.input, [&] {
            a = UIAlert(nullptr, "q", c.k1, c.l1, c.k2, c.l2, 0, nullptr);
            next = gl_getline("* ");
        });
        EXPECT_EQ(a, c.answer);
        std::string keys = std::string("  [") + (c.k2 == '\n' ? "<Enter>" : std::string(1, c.k2)) + ":" + c.l2 +
                           ", " + c.k1 + ":" + c.l1 + "]: ";
        std::string echo = c.next ? std::string("* ") + c.next + "\n" : "";
        EXPECT_EQ(out, "\nq" + keys + c.shown + echo);
        EXPECT_EQ(next != nullptr, c.next != nullptr);
    }
}

TEST_F(Alert, Appearance) {
    std::string out = ask("x\n", [] {
        UIAlert("Edit", "file %s does not exist.", '*', "return to top level", 'C', "create file", 0, nullptr,
                "notes.do");
    });
    EXPECT_EQ(out, "\n##Edit: file notes.do does not exist.  [C:create file, *:return to top level]: x\n");
    out = ask("\n", [] { UIAlert(nullptr, "go?", '*', "no", '\n', "yes", 0, nullptr); });
    EXPECT_EQ(out, "\ngo?  [<Enter>:yes, *:no]: \n");
}

TEST_F(Alert, LongMessageShownWhole) {
    std::string path = "/" + std::string(200, 'p') + "/notes.do";
    std::string out = ask("x\n", [&] { UIAlert(nullptr, "file %s does not exist.", '*', "ok", 0, nullptr, 0, nullptr, path.c_str()); });
    EXPECT_NE(out.find("file " + path + " does not exist.  [*:ok]: "), std::string::npos) << out;
}

TEST_F(Alert, ReachesTheTerminalWhileOutputIsCaptured) {
    std::string captured;
    strvalbuf = &captured;
    strtypesw = 1;
    std::string out = ask("y\n", [] { UIAlert(nullptr, "sure?", '*', "NO", 'y', "YES", 0, nullptr); });
    strtypesw = 0;
    strvalbuf = nullptr;
    EXPECT_EQ(captured, "");
    EXPECT_EQ(out, "\nsure?  [y:YES, *:NO]: y\n");
}

}  // namespace
