// The help browser on the generated help file and on small crafted ones, with
// the answers read from a file and the output captured; and the help file's
// own consistency with the token table.
#include <gtest/gtest.h>

#include "lang/dispatch.h"
#include "testenv.h"
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/commands/help.h"
#include "console/lineedit.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "lang/instream.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class Help : public testing::Test {
protected:
    void SetUp() override {
        tavotest::workspace();
        batchmode = true;  // answers come from standard input, as in a batch run
        savedin = dup(0);
    }
    void TearDown() override {
        dup2(savedin, 0);
        close(savedin);
        if (savedpath) tavopath = savedpath;
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // Runs fn with the answers as standard input; returns what it printed.
    template <class F>
    std::string browse(const std::string &answers, F fn) {
        return tavotest::withinput(answers, fn);
    }
    std::string browse(const std::string &answers, const char *topic = nullptr) {
        return browse(answers, [&] { inithelp(topic); });
    }
    // A new empty folder, which becomes the program's folder (the one made
    // before is removed).
    void ownfolder() {
        std::string tmpl = tavotest::tmppattern("tavohelp.");
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        if (!folder.empty()) std::filesystem::remove_all(folder);
        folder = std::string(tmpl) + "/";
        if (!savedpath) savedpath = tavopath;
        tavopath = folder.data();
    }
    // A help file of the given topics (name, text lines, menu lines) in a
    // folder of its own, which becomes the program's folder.
    void craft(const std::vector<std::pair<std::string, std::vector<std::string>>> &topics) {
        ownfolder();
        std::string body;
        std::map<std::string, size_t> at;
        for (auto &t : topics) {
            at[t.first] = body.size();
            body += "#" + t.first + "\r\n";
            for (auto &l : t.second) body += l + "\r\n";
        }
        std::string index;
        size_t base = 0;
        do {
            base = index.size();
            index = std::to_string(at.size() + 1) + "\r\n";
            for (auto &e : at) index += e.first + ":" + std::to_string(base + e.second) + "\r\n";
        } while (index.size() != base);
        std::ofstream(folder + "TAVO.HLP", std::ios::binary) << index << body;
    }
    // A help file made by the generator from a topic source in a folder of
    // its own, which becomes the program's folder; what the generator
    // printed, and whether it made the file.
    bool generate(const std::string &source, std::string &messages) {
        ownfolder();
        std::ofstream(folder + "topics.txt", std::ios::binary) << source;
        std::string command = std::string(TAVO_MKHELP) + " " + folder + "TAVO.HLP " + folder + "topics.txt 2>" +
                              folder + "messages";
        int status = std::system(command.c_str());
        messages = tavotest::filetext(folder + "messages");
        return status == 0;
    }
    int savedin = -1;
    std::string folder;
    char *savedpath = nullptr;  // the program's folder of the workspace
};

TEST_F(Help, TopTopicAndLeaving) {
    std::string out = browse("\n");
    EXPECT_NE(out.find("TAVO: an interactive laboratory for mathematical modelling."), std::string::npos) << out;
    EXPECT_NE(out.find("1: top level"), std::string::npos) << out;
    EXPECT_NE(out.find("2: last topic"), std::string::npos);
    EXPECT_NE(out.find("3: quit"), std::string::npos);
    EXPECT_NE(out.find("4: editing keys"), std::string::npos);
    EXPECT_NE(out.find("Enter choice: \n"), std::string::npos);
    int width = UIScreenWidth();
    EXPECT_NE(out.find(std::string(size_t(width - 1), '=') + "\n"), std::string::npos);
}

TEST_F(Help, ChoicesByNumberAndName) {
    struct Case {
        const char *id;
        std::string answers;
        std::string shows;
    } cases[] = {
        {"number", "4\n\n", "The line editor: keys while a statement is being typed."},
        {"name", "FOR\n\n", "FOR runs its body, in braces"},
        {"name-mixed-case", "Interrupt\n\n", "Ctrl-C stops TAVO"},
        {"alias", "else\n\n", "IF chooses between statements"},
        {"menu-of-a-topic", "4\n4\n\n", "Ctrl-C stops TAVO"},  // keys, then its first entry
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = browse(c.answers);
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
    }
}

TEST_F(Help, TopLastQuit) {
    // top level from a topic shows the top again; last topic goes back; last
    // on the first topic leaves; quit leaves at once.
    std::string out = browse("for\n1\n2\n2\n2\nnot read\n");
    EXPECT_EQ(count(out, "TAVO: an interactive laboratory"), 3u) << out;
    EXPECT_EQ(count(out, "FOR runs its body"), 2u) << out;
    EXPECT_EQ(count(out, "Enter choice: "), 5u) << out;
    out = browse("for\n3\nnot read\n");
    EXPECT_EQ(count(out, "Enter choice: "), 2u) << out;
    out = browse("quit\nnot read\n");
    EXPECT_EQ(count(out, "Enter choice: "), 1u) << out;
}

// At the terminal a number out of range asks again, and a name not in the
// index lists the names that begin alike. A batch run takes neither (below).
TEST_F(Help, NumberOutOfRange) {
    batchmode = false;
    std::string out = browse("99\n0\n\n", "pause");
    EXPECT_EQ(count(out, " Present choice not available, Try again..\n"), 2u) << out;
    EXPECT_EQ(count(out, "PAUSE waits for a key"), 1u) << out;
}

TEST_F(Help, NotFoundListsSimilarNames) {
    batchmode = false;
    std::string out = browse("\n", "expo");
    EXPECT_NE(out.find("Choice <expo> not found in helpfile. Review the following options:\n"), std::string::npos)
        << out;
    // the names that begin with "ex", in three columns
    // (after the insertion point first, then before it)
    // (a menu's label is an index name too: "exponential")
    EXPECT_NE(out.find("4: exponential "), std::string::npos) << out;
    EXPECT_NE(out.find("5: expran "), std::string::npos) << out;
    EXPECT_NE(out.find("6: expressions\n"), std::string::npos) << out;
    EXPECT_NE(out.find(": exit"), std::string::npos) << out;
    EXPECT_NE(out.find(": exp "), std::string::npos) << out;
    EXPECT_EQ(out.find(": for"), std::string::npos) << out;
    EXPECT_NE(out.find("1: top level"), std::string::npos) << out;
    // a one-letter name lists the names that begin with that letter
    out = browse("x\n\n", "top");
    EXPECT_NE(out.find("Choice <x> not found in helpfile."), std::string::npos) << out;
    // a choice from the list shows that topic
    out = browse("6\n\n", "expo");
    EXPECT_NE(out.find("Expressions combine numbers"), std::string::npos) << out;
}

// In a batch run the help takes a line only when it is a choice; any other
// line is left whole for the prompt after the help, which is left at once,
// as it is at the end of input.
TEST_F(Help, BatchTakesOnlyChoices) {
    struct Case {
        const char *id, *answers;
        const char *refused;  // null: every line was a choice
        const char *next;     // the line the prompt reads after the help
    } cases[] = {
        {"number", "4\n\nX = 1\n", nullptr, "X = 1"},
        {"name", "For\n\nX = 1\n", nullptr, "X = 1"},
        {"last", "last\nX = 1\n", nullptr, "X = 1"},
        {"statement", "TYPE SQRT(2)\n", "TYPE SQRT(2)", "TYPE SQRT(2)"},
        {"number out of range", "99\n", "99", "99"},
        {"after a choice", "4\nX = 1\n", "X = 1", "X = 1"},
        {"end of input", "", nullptr, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        const char *next = nullptr;
        std::string out = browse(c.answers, [&] {
            inithelp("top");
            next = gl_getline("* ");
        });
        size_t refusal = out.find(" is no choice; leaving the help\n");
        EXPECT_EQ(refusal != std::string::npos, c.refused != nullptr) << out;
        if (c.refused) {
            EXPECT_NE(out.find(std::string("the line ") + c.refused + " is no choice"), std::string::npos);
        }
        EXPECT_EQ(next ? std::string(next) : "(none)", c.next ? c.next : "(none)");
    }
}

TEST_F(Help, NothingReachesTheLog) {
    FILE *log = std::tmpfile();
    logfile = log;
    browse("for\n\n");
    EXPECT_EQ(logfile, log);
    ourprint("after\n");
    std::fflush(log);
    EXPECT_EQ(std::ftell(log), 6);
    logfile = nullptr;
    std::fclose(log);
}

TEST_F(Help, StatementSubjects) {
    struct Case {
        const char *id;
        const char *statement;
        std::string shows;
    } cases[] = {
        {"string", "\"Save\"", "SAVE writes objects"},
        {"name", "ranges", "A range makes a column"},
        {"nothing", "", "TAVO: an interactive laboratory"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        pushinstream(nullptr, c.statement);
        std::string out = browse("\n", [] { helpop(0); });
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
    }
    pushinstream(nullptr, "(x)");
    std::string out = browse("\n", [] { EXPECT_THROW(helpop(0), abandonstmt); });
    EXPECT_NE(out.find("##Error: use a quoted string for the help subject"), std::string::npos) << out;
}

TEST_F(Help, MissingFile) {
    craft({});
    std::filesystem::remove(folder + "TAVO.HLP");
    std::string out = browse("\n", [] { EXPECT_THROW(inithelp("top"), abandonstmt); });
    EXPECT_NE(out.find("##Error: cannot open help file"), std::string::npos) << out;
}

TEST_F(Help, LongTopicPausesEveryScreen) {
    int rows = UIScreenHeight();
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
    lines.insert(lines.end(), {"{2", "other#other", "}"});
    craft({{"top", lines}, {"other", {"the other topic", "{2", "}"}}});
    int pauses = 30 / (rows - 1);
    // the pause reads nothing in a batch run: the one line leaves the help
    std::string out = browse("\n");
    EXPECT_EQ(count(out, "--More--"), size_t(pauses)) << out;
    if (pauses > 0) {
        size_t more = out.find("--More--");
        EXPECT_EQ(count(out.substr(0, more), "line "), size_t(rows - 1)) << out;
    }
    EXPECT_NE(out.find("line 30\n"), std::string::npos);
    EXPECT_NE(out.find("4: other\n"), std::string::npos) << out;
}

TEST_F(Help, PagesOfAVeryLongTopic) {
    // Topics are shown in pages of 32000 lines; the page prompt moves between
    // them with Page Down (any key), Home, Page Up and End.
    std::vector<std::string> lines;
    for (int i = 1; i <= 70000; ++i) lines.push_back("l" + std::to_string(i));
    lines.insert(lines.end(), {"{2", "}"});
    craft({{"top", lines}});
    // the pauses after each screenful read nothing in a batch run
    std::string home = "\033[H", pgup = "\033[5~", end = "\033[F";
    // page 1, PGDN, page 2, PGUP, page 1, END, page 3 (and the menu), leave
    std::string answers = "x" + pgup + end + "\n";
    std::string out = "\n" + browse(answers);  // so that every line follows a line end
    EXPECT_EQ(count(out, " Press PGDN=next page or END=end topic: "), 2u);
    EXPECT_EQ(count(out, " END=end topic; HOME=restart topic: "), 1u);
    EXPECT_EQ(count(out, "\nl1\n"), 2u);
    EXPECT_EQ(count(out, "\nl32001\n"), 1u);
    EXPECT_EQ(count(out, "\nl64001\n"), 1u);
    EXPECT_EQ(count(out, "Enter choice: "), 1u);
    // HOME on the first page is ignored; on the second it restarts the topic
    answers = home + "x" + home + end + "\n";
    out = "\n" + browse(answers);
    EXPECT_EQ(count(out, "\nl32001\n"), 1u) << out.substr(out.size() - 300);
    EXPECT_EQ(count(out, "\nl1\n"), 2u);
    EXPECT_EQ(count(out, "Enter choice: "), 1u);
}

// A word that several topics answer to (their %also lines) is a topic of its
// own whose menu offers each under its label; a word that one topic answers
// to leads to it. A phrase typed with blanks is looked up with underscores.
TEST_F(Help, WordsThatTopicsAnswerTo) {
    std::string messages;
    ASSERT_TRUE(generate("@top\nThe top.\n{2\n}\n"
                         "@logisf\nThe logistic distribution.\n%also logistic: the logistic distribution\n{2\n}\n"
                         "@logreg logistic_regression\nLogistic regression.\n"
                         "%also logistic poisson: logistic regression\n{2\n}\n"
                         "@poisreg\nPoisson regression.\n%also poisson count_data: Poisson regression\n{2\n}\n",
                         messages))
        << messages;
    struct Case {
        const char *id, *name, *answers;
        std::vector<std::string> shows;
    } cases[] = {
        {"shared", "logistic", "\n",
         {"Topics about \"logistic\":\n", "4: the logistic distribution\n5: logistic regression\n"}},
        {"shared, menu in source order", "poisson", "\n", {"4: logistic regression\n5: Poisson regression\n"}},
        {"shared, a choice", "logistic", "5\n\n", {"Logistic regression."}},
        {"phrase of a name", "Logistic  Regression", "\n", {"Logistic regression."}},
        {"phrase of one topic's word", " count data ", "\n", {"Poisson regression."}},
        {"phrase typed as a choice", "top", "count data\n\n", {"Poisson regression."}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = browse(c.answers, c.name);
        for (auto &text : c.shows) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    }
    // a batch run takes a phrase that names a topic as a choice
    const char *next = nullptr;
    std::string out = browse("logistic regression\n\nX = 1\n", [&] {
        inithelp("top");
        next = gl_getline("* ");
    });
    EXPECT_NE(out.find("Logistic regression."), std::string::npos) << out;
    EXPECT_STREQ(next, "X = 1");
}

// What a newcomer looks for finds its topics: a setting, a method's usual
// name, a phrase; a word that several topics answer to offers each.
TEST_F(Help, WordsANewcomerLooksFor) {
    struct Case {
        const char *word;
        std::vector<std::string> shows;
    } cases[] = {
        {"hull", {"CHULL(P) is the convex hull"}},
        {"kaplan", {"KMCURVE(M, L) is the Kaplan-Meier estimate"}},
        {"pca", {"PRCOMP(A) gives the eigenvalues"}},
        {"principal components", {"PRCOMP(A) gives the eigenvalues"}},
        {"Logistic Regression", {"LOGREG(X, M, TOL): logistic regression"}},
        {"poisson regression", {"POISREG(X, M, S): Poisson regression"}},
        {"logistic", {"Topics about \"logistic\":", ": the logistic distribution (LOGISF", ": LOGREG, logistic regression"}},
        {"poisson", {": the Poisson distribution (POISSF", ": POISREG, Poisson regression", ": random variates of the discrete"}},
        {"quantile", {": MEDIAN and the quantiles of a column", ": the distributions and their quantiles"}},
        {"log-rank", {": MHT, weighted log-rank", ": STEST and SURVT, log-rank tests"}},
        {"FLATNESS", {"The settings of the graphs:", "FLATNESS"}},
        {"maxpos", {"Constants the workspace holds from the start:"}},
        {"filedir", {"Settings are workspace variables"}},
        {"maxiter", {": FIT, fitting models to data", ": NMSIMPLEX, the simplex search"}},
        {"errfac", {"INTEGRATE solves the system"}},
        {"missing", {"How READ takes a data file with values missing"}},
        {"NA", {"How READ takes a data file with values missing"}},
        {"missing values", {"How READ takes a data file with values missing"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = browse("\n", c.word);
        EXPECT_EQ(out.find("not found in helpfile"), std::string::npos) << out;
        for (auto &text : c.shows) EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    }
}

// The generator refuses %also lines that the browser would misread.
TEST_F(Help, AlsoLinesTheGeneratorRefuses) {
    struct Case {
        const char *id, *topics, *message;
    } cases[] = {
        {"an index name", "@a\nA.\n%also b: a\n{2\n}\n@b\nB.\n{2\n}\n", "an %also word that is an index name: b"},
        {"no label", "@a\nA.\n%also x\n{2\n}\n", "an %also line is \"%also words: label\""},
        {"no words", "@a\nA.\n%also : a label\n{2\n}\n", "an %also line is \"%also words: label\""},
        {"two labels", "@a\nA.\n%also x: one\n%also y: two\n{2\n}\n", "a topic has one label"},
        {"in a menu", "@a\nA.\n{2\n%also x: a\n}\n", "%also belongs to a topic's text"},
        {"upper case", "@a\nA.\n%also X y: a\n{2\n}\n", "names are lower case: X"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string messages;
        EXPECT_FALSE(generate(std::string("@top\nThe top.\n{2\n}\n") + c.topics, messages));
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
}

// The topic of scalar built-ins ends with what a matrix does with them, made
// from the registry: ON for those of one required argument, and what a matrix
// argument means by the forms registered. Other topics have no such text.
TEST_F(Help, ScalarBuiltinTopicsSayWhatAMatrixDoes) {
    // SIN alone of its topic gets a complex form
    static constexpr matrixrow forms[] = {{-5, "SIN", [](const int16_t *, int16_t, int16_t) { return int16_t(0); }},
                                          {-23, "ABS", [](const int16_t *, int16_t, int16_t) { return int16_t(0); }}};
    clearbuiltins();
    registerbuiltins({"test", {}, {}, {}, {}, forms});
    struct Case {
        const char *id, *topic;
        std::vector<std::string> says;  // with line ends as blanks
    } cases[] = {
        {"complex and not", "sin",
         {"With a matrix: SIN ON M applies SIN to every element of a column M (one value per row), and so for COS, "
          "TAN, COTAN, SEC and COSEC. SIN of an n by 2 matrix M takes its rows as n complex numbers (real part, "
          "imaginary part) and gives the n by 2 matrix of the values. COS, TAN, COTAN, SEC and COSEC take no "
          "matrix argument.\n"}},
        {"one complex number", "abs",
         {"ABS of a two-element matrix M takes M as one complex number (real part, imaginary part).",
          "FLOOR, CEILING, INT, ROUND and MOD take no matrix argument."}},
        {"two required arguments", "atan2", {"\nWith a matrix: ATAN2 and ATAN2D take no matrix argument.\n"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = browse("\n", c.topic);
        std::string flat = out;
        size_t note = flat.find("\nWith a matrix:");
        ASSERT_NE(note, std::string::npos) << out;
        std::replace(flat.begin() + long(note) + 1, flat.begin() + long(flat.find("\n\n", note + 1)), '\n', ' ');
        for (auto &text : c.says) EXPECT_NE(flat.find(text), std::string::npos) << text << "\n" << out;
        // lines of the note fit the help's width, and it stands before the menu
        for (size_t at = note + 1, end = out.find("\n\n", note + 1); at < end;) {
            size_t lf = out.find('\n', at);
            EXPECT_LE(lf - at, 74u) << out.substr(at, lf - at);
            at = lf + 1;
        }
        EXPECT_LT(note, out.find("1: top level"));
    }
    for (const char *topic : {"for", "top", "nrows"}) {
        SCOPED_TRACE(topic);
        EXPECT_EQ(browse("\n", topic).find("With a matrix"), std::string::npos);
    }
}

// --- the generated help file ----------------------------------------------------

struct helpfile {
    std::vector<std::string> lines;        // without CR LF
    std::map<std::string, long> index;     // name -> offset
    std::vector<std::string> order;        // index names in file order
    std::string bytes;
};

helpfile readgenerated() {
    helpfile h;
    h.bytes = tavotest::filetext(std::string(TAVO_BINDIR) + "TAVO.HLP");
    size_t at = 0;
    while (at < h.bytes.size()) {
        size_t lf = h.bytes.find("\r\n", at);
        if (lf == std::string::npos) break;
        h.lines.push_back(h.bytes.substr(at, lf - at));
        at = lf + 2;
    }
    long n = std::atol(h.lines.at(0).c_str());
    for (long i = 1; i < n; ++i) {
        const std::string &l = h.lines.at(size_t(i));
        size_t colon = l.rfind(':');
        h.order.push_back(l.substr(0, colon));
        h.index[l.substr(0, colon)] = std::atol(l.c_str() + colon + 1);
    }
    return h;
}

TEST(HelpFile, WellFormed) {
    helpfile h = readgenerated();
    ASSERT_FALSE(h.index.empty());
    EXPECT_EQ(count(h.bytes, "\n"), count(h.bytes, "\r\n"));  // every line ends with CR LF
    EXPECT_TRUE(std::is_sorted(h.order.begin(), h.order.end()));
    EXPECT_LT(h.lines[0], h.order.front());  // line 1 sorts first, as the bisection needs
    for (auto &e : h.index) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(e.first, [&] {
            std::string s = e.first;
            for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
            return s;
        }());
        ASSERT_GT(e.second, 0);
        ASSERT_LT(size_t(e.second), h.bytes.size());
        EXPECT_EQ(h.bytes[size_t(e.second)], '#');
        // the topic has a menu, every target of which exists
        size_t open = h.bytes.find("\r\n{", size_t(e.second));
        size_t close = h.bytes.find("\r\n}", open);
        ASSERT_NE(open, std::string::npos);
        ASSERT_NE(close, std::string::npos);
        std::istringstream menu(h.bytes.substr(open + 5, close - open - 5));
        std::string line;
        int entries = 0;
        while (std::getline(menu, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            ++entries;
            std::string target = line.substr(line.find('#') + 1);
            EXPECT_TRUE(target == "top" || target == "last" || target == "quit" || h.index.count(target)) << target;
        }
        EXPECT_LE(entries, 96);
    }
    for (auto &l : h.lines) EXPECT_LE(l.size(), 148u) << l;
}

// Every name a user can type has a topic: each name of the token table
// (keywords, built-in functions, the named constants and the settings read
// at start-up), each setting of the initial workspace's list, and each name
// that the start-up enters besides, as a fresh workspace holds them.
// Whoever adds one adds its topic, or names it on a topic's @ line.
TEST(HelpFile, EveryNameAUserCanTypeHasATopic) {
    tavotest::workspace();
    helpfile h = readgenerated();
    std::map<std::string, std::string> names;  // lower case -> where it comes from
    auto needs = [&](std::string name, const std::string &from) {
        for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        names.emplace(name, from);
    };
    std::istringstream tokens(tavotest::filetext(std::string(TAVO_SOURCEDIR) + "data/TOKEN.FIL"));
    std::regex entry(R"(^name:(\S+)\s+type:(-?\d+))");
    std::string line;
    while (std::getline(tokens, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, entry)) continue;
        int type = std::atoi(m[2].str().c_str());
        // a built-in needs its topic once its worker exists
        if (type < 0 && !tavo::builtinavailable(int16_t(type))) continue;
        needs(m[1], "TOKEN.FIL");
    }
    std::istringstream manifest(tavotest::filetext(std::string(TAVO_SOURCEDIR) + "data/init.manifest"));
    while (std::getline(manifest, line)) {
        std::string first;
        if (line.empty() || line[0] == '#' || line[0] == ' ' || !(std::istringstream(line) >> first)) continue;
        needs(first, "init.manifest");
    }
    for (int16_t s = 1; s < SYMTABSIZE; ++s) {
        const symentry &e = symtab[s];
        if (!std::isalpha(static_cast<unsigned char>(e.name[0])) || e.type == EMPTY || e.type == UNKNOWN) continue;
        if (e.type < 0 && !tavo::builtinavailable(e.type)) continue;
        needs(e.name, "the fresh workspace");
    }
    EXPECT_GT(names.count("flatness"), 0u);  // the lists were read
    EXPECT_GT(names.count("nullm"), 0u);
    for (auto &[name, from] : names)
        EXPECT_TRUE(h.index.count(name)) << "no help topic for " << name << " (" << from << ")";
}

}  // namespace

namespace {

// The topics of the generated file by offset: the first line of the text,
// and the menu's entries (label, target).
struct topicview {
    std::string first;
    std::vector<std::pair<std::string, std::string>> menu;
};

std::map<long, topicview> topicsof(const helpfile &h) {
    std::map<long, topicview> topics;
    for (auto &e : h.index) {
        if (e.second <= 0 || topics.count(e.second)) continue;
        topicview &t = topics[e.second];
        size_t at = size_t(e.second);
        bool menu = false;
        while (at < h.bytes.size()) {
            size_t lf = h.bytes.find("\r\n", at);
            std::string line = h.bytes.substr(at, lf - at);
            at = lf + 2;
            if (line.empty() ? false : line[0] == '}') break;
            if (menu) {
                size_t hash = line.find('#');
                t.menu.emplace_back(line.substr(0, hash), line.substr(hash + 1));
            } else if (!line.empty() && line[0] == '{') {
                menu = true;
            } else if (t.first.empty() && !line.empty() && line[0] != '#') {
                t.first = line;
            }
        }
    }
    return topics;
}

}  // namespace

// Every label a menu prints leads to the topic its line points to, typed
// after HELP and typed at "Enter choice: " below that menu (170 of them once
// answered "not found": "3D surfaces", "dendrograms", ...). A label shared
// by several topics' words leads to the topic that lists them, which offers
// its target.
TEST_F(Help, EveryMenuLabelLeadsToItsTopic) {
    helpfile h = readgenerated();
    std::map<long, topicview> topics = topicsof(h);
    std::map<long, std::string> nameof;
    for (auto &e : h.index) nameof.emplace(e.second, e.first);
    int labels = 0;
    for (auto &[offset, t] : topics) {
        for (auto &[label, target] : t.menu) {
            if (target == "top" || target == "last" || target == "quit") continue;
            SCOPED_TRACE(nameof[offset] + ": " + label + " -> " + target);
            ++labels;
            const std::string &want = topics.at(h.index.at(target)).first;
            std::string out = browse("\n", label.c_str());
            bool found = out.find(want) != std::string::npos;
            if (!found && out.find("Topics about") != std::string::npos) {
                // the topic of a shared word: it offers the target
                for (auto &[o, shared] : topics)
                    if (out.find(shared.first) != std::string::npos && shared.first.rfind("Topics about", 0) == 0)
                        for (auto &m : shared.menu) found = found || h.index.at(m.second) == h.index.at(target);
            }
            EXPECT_TRUE(found) << out;
            out = browse(label + "\n\n", nameof[offset].c_str());
            size_t asked = out.find("Enter choice: ");
            ASSERT_NE(asked, std::string::npos) << out;
            EXPECT_NE(out.find(want, asked), std::string::npos) << out;
        }
    }
    EXPECT_GT(labels, 300);  // the menus were read
}

// No line of a menu passes the terminal's width, however long its labels or
// many its columns (the survival menu once printed one line of about 190
// characters), nor the list offered for a name not found.
TEST_F(Help, MenusFitTheTerminal) {
    helpfile h = readgenerated();
    const size_t width = size_t(UIScreenWidth() - 1);
    std::vector<std::string> subjects;
    for (auto &[offset, t] : topicsof(h)) {
        for (auto &e : h.index)
            if (e.second == offset) {
                subjects.push_back(e.first);
                break;
            }
    }
    subjects.insert(subjects.end(), {"test", "distribution", "qqqq"});
    for (const std::string &s : subjects) {
        SCOPED_TRACE(s);
        std::string out = browse("\n", s.c_str());
        size_t menu = out.find("\n1: top level");
        ASSERT_NE(menu, std::string::npos) << out;
        std::istringstream lines(out.substr(menu + 1, out.find("Enter choice: ") - menu - 1));
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), width) << line;
    }
}

// A name still not found offers the topics whose names or labels share a
// word with it, and never an empty list.
TEST_F(Help, NotFoundOffersTopicsSharingAWord) {
    struct Case {
        const char *id, *subject;
        std::vector<std::string> offers;  // names in the list
    } cases[] = {
        {"plural", "dendrogram trees", {": linkage trees", ": dencurve"}},
        {"word-of-a-label", "kaplan curves", {": kaplan-meier and life-table curves"}},
        {"no-word-shared", "qqqq", {": qr"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = browse("\n", c.subject);
        ASSERT_NE(out.find("not found in helpfile"), std::string::npos) << out;
        EXPECT_NE(out.find("4: "), std::string::npos) << out;
        for (auto &o : c.offers) EXPECT_NE(out.find(o), std::string::npos) << o << "\n" << out;
    }
}
