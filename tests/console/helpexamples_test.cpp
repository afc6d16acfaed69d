// The examples of the help topics, run through the real program: each topic's
// examples in order in a fresh session, as a user who copies them would run
// them. A topic fails on an error or a warning that its text does not show,
// and on a result it states that the program does not print.
//
// What counts as an example (the topic sources under data/help, whose format
// tools/mkhelp.cpp describes): a line of a topic's text that begins with two
// blanks and then a non-blank, in one of two styles.
//  - "  STATEMENT      comment": the statement, then two or more blanks
//    (outside quotes and brackets) and a comment. A comment made of numbers
//    alone, perhaps followed by a note in parentheses, states the result:
//    the statement's printed numbers (leaving out the row numbers and the
//    "a 2 by 2 matrix" line of a matrix) must begin with them, each equal
//    to the printed one rounded to the digits stated and in the same form
//    (both without an exponent, or with the same one). Any other comment
//    describes and is not checked. While a statement's braces are open, or
//    when its line ends with "\", the lines after it continue it (a FOR
//    body); otherwise a line indented deeper continues the comment.
//  - "  * STATEMENT": a transcript; the indented lines after it, up to the
//    next statement or an empty line, are lines that the statement prints
//    (blanks normalised; "..." stands for lines left out), and they must
//    appear in its output in that order, a number shown agreeing with the
//    one printed as above (so that a transcript may show fewer digits).
// The statements are typed one after another, each followed by an empty
// line (Return for whatever asks: a dialog, the ">> " prompt of a 3D view).
// Source comments steer the test: "%text" marks the lines after it, up to
// the next empty line, as no examples (tables of names and meanings,
// synopses with placeholders, forms that need a file or a person), and
// "%setup STATEMENT" runs a statement before the topic's examples without
// showing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batchrun.h"
#include "testenv.h"

namespace {

struct example {
    std::string stmt;                     // its lines joined by "\n"
    std::vector<std::string> results;     // numbers the comment states
    std::vector<std::string> transcript;  // lines a transcript shows
    int line = 0;                         // in its source
    int openbraces = 0;                   // of a statement still open
};

struct topicexamples {
    std::string name, file;
    std::vector<std::string> setup;
    std::vector<example> examples;
    std::string text;  // the topic's text, blanks normalised, for messages
};

// Runs of blanks become one blank; none at either end.
std::string normalised(const std::string &s) {
    std::string out;
    for (char c : s) {
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The number tokens of a text: the words (runs of letters, digits, points,
// signs and underscores) that are numbers as a whole, so that no part of a
// name (C1, tavop0.ps) or of a longer token counts.
std::vector<std::string> numbers(const std::string &s) {
    static const std::regex number(R"([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][-+]?[0-9]+)?)");
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        auto inword = [&](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+';
        };
        if (!inword(s[i])) {
            ++i;
            continue;
        }
        size_t b = i;
        while (i < s.size() && inword(s[i])) ++i;
        std::string w = s.substr(b, i - b);
        while (!w.empty() && w.back() == '.') w.pop_back();  // a sentence's full stop
        if (std::regex_match(w, number)) out.push_back(w);
    }
    return out;
}

// The digits of a number that count: its mantissa without leading zeros.
int significant(const std::string &t) {
    int n = 0;
    bool lead = true;
    for (char c : t) {
        if (c == 'E' || c == 'e') break;
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        if (lead && c == '0') continue;
        lead = false;
        ++n;
    }
    return n;
}

bool hasexponent(const std::string &t) { return t.find_first_of("Ee") != std::string::npos; }

// Whether a stated number agrees with a printed one: the printed value
// rounded to the digits stated, in the same form.
bool agrees(const std::string &stated, const std::string &printed) {
    if (hasexponent(stated) != hasexponent(printed)) return false;
    if (hasexponent(stated) && std::atoi(stated.c_str() + stated.find_first_of("Ee") + 1) !=
                                   std::atoi(printed.c_str() + printed.find_first_of("Ee") + 1))
        return false;
    double s = std::strtod(stated.c_str(), nullptr), p = std::strtod(printed.c_str(), nullptr);
    int d = significant(stated);
    if (d == 0) return p == 0;
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%.*e", d - 1, s);
    std::snprintf(b, sizeof b, "%.*e", d - 1, p);
    return std::string(a) == b;
}

// A comment that states a result: numbers, separated by blanks, commas or
// semicolons, perhaps followed by a note in parentheses. Their tokens, or
// none for any other comment.
std::vector<std::string> statedresult(const std::string &comment) {
    std::string body = comment;
    size_t paren = body.find('(');
    if (paren != std::string::npos) {
        if (body.back() != ')') return {};
        body = body.substr(0, paren);
    }
    std::vector<std::string> nums = numbers(body);
    std::string rest = body;
    for (const std::string &n : nums) rest.replace(rest.find(n), n.size(), "");
    for (char c : rest)
        if (c != ' ' && c != ',' && c != ';') return {};
    return nums;
}

int depthchange(const std::string &s) {
    int d = 0;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '{') ++d;
        if (c == '}') --d;
    }
    return d;
}

// The statement and the comment of an example line: split at the first two
// blanks outside quotes and brackets.
std::pair<std::string, std::string> split(const std::string &body) {
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        char c = body[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (depth <= 0 && c == ' ' && body[i + 1] == ' ') {
            size_t k = body.find_first_not_of(' ', i);
            return {body.substr(0, i), k == std::string::npos ? "" : body.substr(k)};
        }
    }
    return {body, ""};
}

// The topics of one source file with their examples.
void readtopics(const std::filesystem::path &path, std::vector<topicexamples> &out) {
    std::istringstream in(tavotest::filetext(path.string()));
    std::string line;
    int lineno = 0;
    bool intext = false, marked = false, transcript = false;
    topicexamples *t = nullptr;
    while (std::getline(in, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '@') {
            std::istringstream names(line.substr(1));
            out.push_back({});
            t = &out.back();
            names >> t->name;
            t->file = path.filename().string();
            intext = true;
            marked = transcript = false;
            continue;
        }
        if (!t || !intext) continue;
        if (!line.empty() && line[0] == '{') {
            intext = false;
            continue;
        }
        if (!line.empty() && line[0] == '%') {
            if (line.rfind("%text", 0) == 0) marked = true;
            if (line.rfind("%setup ", 0) == 0) t->setup.push_back(line.substr(7));
            continue;
        }
        if (line.find_first_not_of(' ') == std::string::npos) {
            marked = transcript = false;
            continue;
        }
        t->text += " " + normalised(line);
        if (marked) continue;
        size_t indent = line.find_first_not_of(' ');
        example *last = t->examples.empty() ? nullptr : &t->examples.back();
        bool continued = last && !last->stmt.empty() && last->stmt.back() == '\\';
        if (indent >= 2 && last && !transcript && (last->openbraces > 0 || continued)) {
            last->stmt += "\n" + line.substr(2);
            last->openbraces += depthchange(line);
        } else if (indent == 2) {
            std::string body = line.substr(2);
            if (transcript && body.rfind("* ", 0) != 0) {
                last->transcript.push_back(normalised(body));
                continue;
            }
            example e;
            e.line = lineno;
            if (body.rfind("* ", 0) == 0) {
                transcript = true;
                e.stmt = body.substr(2);
            } else {
                transcript = false;
                auto [stmt, comment] = split(body);
                e.stmt = stmt;
                e.results = statedresult(comment);
            }
            e.openbraces = depthchange(e.stmt);
            t->examples.push_back(e);
        } else if (indent > 2 && last) {
            if (transcript) last->transcript.push_back(normalised(line));
        } else {
            transcript = false;
        }
    }
}

std::vector<topicexamples> alltopics() {
    std::vector<std::filesystem::path> files;
    for (auto &f : std::filesystem::directory_iterator(std::string(TAVO_SOURCEDIR) + "data/help"))
        if (f.path().extension() == ".txt") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    std::vector<topicexamples> all;
    for (auto &f : files) readtopics(f, all);
    std::vector<topicexamples> with;
    for (auto &t : all)
        if (!t.examples.empty()) with.push_back(t);
    return with;
}

const std::vector<topicexamples> &topics() {
    static const std::vector<topicexamples> t = alltopics();
    return t;
}

std::vector<std::string> topicnames() {
    std::vector<std::string> names;
    for (auto &t : topics()) names.push_back(t.name);
    return names;
}

std::vector<std::string> lines(const std::string &s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

// The numbers a statement printed: not the row numbers of a matrix, nor the
// line that gives its shape.
std::vector<std::string> printednumbers(const std::vector<std::string> &out) {
    std::vector<std::string> nums;
    for (std::string l : out) {
        std::string n = normalised(l);
        if (n.rfind(": a ", 0) == 0 && n.find(" matrix") != std::string::npos) continue;
        size_t colon = n.find(':');
        if (colon != std::string::npos && colon > 0 &&
            std::all_of(n.begin(), n.begin() + long(colon), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            n = n.substr(colon + 1);
        for (auto &x : numbers(n)) nums.push_back(x);
    }
    return nums;
}

// Whether a line a transcript shows is a line printed: word by word the
// same, a number agreeing with the printed one to the digits shown.
bool sameline(const std::string &want, const std::string &got) {
    std::istringstream a(want), b(got);
    std::string x, y;
    while (true) {
        bool more = bool(a >> x), other = bool(b >> y);
        if (!more || !other) return more == other;
        if (x == y) continue;
        if (numbers(x) != std::vector<std::string>{x} || numbers(y) != std::vector<std::string>{y} || !agrees(x, y))
            return false;
    }
}

class HelpExamples : public testing::TestWithParam<std::string> {};

TEST_P(HelpExamples, RunAsTheTopicSays) {
    const topicexamples *tp = nullptr;
    for (auto &t : topics())
        if (t.name == GetParam()) tp = &t;
    ASSERT_TRUE(tp);
    const topicexamples &t = *tp;
    std::vector<std::string> stmts = t.setup;
    for (auto &e : t.examples) stmts.push_back(e.stmt);
    tavotest::BatchRun run({{"TAVO_GRAPHICS", "headless"}, {"DISPLAY", nullptr}});
    // An empty line after each statement answers what a person would answer
    // with Return: a dialog's default, the ">> " prompt after VIEW of a 3D
    // window, the help's "Enter choice: ".
    for (auto &s : stmts) run.type(s + "\n\n");
    run.endinput();
    ASSERT_GE(run.waitexit(60000), 0) << "the examples of @" << t.name << " did not end within a minute";
    std::string out = run.output;
    // Each statement's part: from its echo to the next statement's echo.
    std::vector<size_t> at(stmts.size() + 1, std::string::npos);
    size_t from = 0;
    for (size_t k = 0; k < stmts.size(); ++k) {
        std::string echo = "\n* " + stmts[k].substr(0, stmts[k].find('\n')) + "\n";
        size_t p = out.find(echo, from);
        if (p == std::string::npos) {
            ADD_FAILURE() << t.file << ", @" << t.name << ": the statement \"" << stmts[k]
                          << "\" never ran (an earlier one took its line?)\n"
                          << out.substr(from);
            return;
        }
        at[k] = p + echo.size();
        from = at[k] - 1;  // the next echo may follow at once, after this line end
    }
    at[stmts.size()] = out.size();
    for (size_t k = 0; k < stmts.size(); ++k) {
        size_t end = k + 1 < stmts.size() ? out.rfind("\n* ", at[k + 1] - 2) : out.size();
        std::vector<std::string> part;
        for (auto &l : lines(out.substr(at[k], end - at[k])))
            if (l.rfind("> ", 0) != 0 && l.rfind(": ", 0) != 0) part.push_back(l);  // continued lines' echo
        const example *e = k >= t.setup.size() ? &t.examples[k - t.setup.size()] : nullptr;
        std::string where = t.file + ":" + (e ? std::to_string(e->line) : "%setup") + ", @" + t.name + ": " +
                            stmts[k];
        std::string shown;
        for (auto &l : part) shown += l + "\n";
        for (auto &l : part) {
            std::string n = normalised(l);
            for (const char *kind : {"##Error", "##Syntax Error", "Warning:"}) {
                if (n.rfind(kind, 0) != 0) continue;
                std::string msg = normalised(n.substr(n.find(':') + 1));
                if (std::string(kind) == "##Syntax Error") msg = normalised(n.substr(n.find("]:") + 2));
                EXPECT_NE(t.text.find(msg), std::string::npos)
                    << where << "\nprints \"" << n << "\", which the topic does not show";
            }
        }
        if (!e) continue;
        if (!e->results.empty()) {
            std::vector<std::string> printed = printednumbers(part);
            bool ok = printed.size() >= e->results.size();
            for (size_t i = 0; ok && i < e->results.size(); ++i) ok = agrees(e->results[i], printed[i]);
            std::string stated;
            for (auto &r : e->results) stated += " " + r;
            EXPECT_TRUE(ok) << where << "\nstates" << stated << " but prints:\n" << shown;
        }
        if (!e->transcript.empty()) {
            std::vector<std::string> got;
            for (auto &l : part) got.push_back(normalised(l));
            size_t g = 0;
            for (const std::string &want : e->transcript) {
                if (want == "...") continue;
                while (g < got.size() && !sameline(want, got[g])) ++g;
                EXPECT_LT(g, got.size()) << where << "\nshows the line \"" << want << "\", which it does not print:\n"
                                         << shown;
                if (g == got.size()) break;
                ++g;
            }
        }
    }
}

std::string paramname(const testing::TestParamInfo<std::string> &info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpExamples, testing::ValuesIn(topicnames()), paramname);

// The reading of examples itself, on crafted lines.
TEST(HelpExampleLines, StatedResultsAndTheirForm) {
    struct Case {
        const char *id, *comment;
        std::vector<std::string> stated;
    } cases[] = {
        {"one number", ".41271003", {".41271003"}},
        {"with a note", "1.7724539 (the square root of pi)", {"1.7724539"}},
        {"rows", ".49801567 -.15494983;  1.7724539 0", {".49801567", "-.15494983", "1.7724539", "0"}},
        {"exponent", "72004899E3 (e^25)", {"72004899E3"}},
        {"list", "0, 0.5, 1", {"0", "0.5", "1"}},
        {"prose", "columns for 2, 3 and 4 clusters", {}},
        {"named values", "t = -1.8608135, two-sided .0791867", {}},
        {"words in parentheses only", "(a note)", {}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(statedresult(c.comment), c.stated);
    }
    struct Agree {
        const char *stated, *printed;
        bool ok;
    } agree[] = {
        {"0.9750021", ".97500211", true},      {"6.2209606E-16", ".62209606E-15", false},
        {".62209606E-15", ".62209606E-15", true}, {"1.6666667", "1.6666667", true},
        {"2.5", "2.5000001", true},            {"2.5", "2.56", false},
        {"0", "0", true},                      {"0", "1E-300", false},
        {"-2", "-2", true},                    {"4", "3", false},
    };
    for (auto &a : agree) {
        SCOPED_TRACE(std::string(a.stated) + " against " + a.printed);
        EXPECT_EQ(agrees(a.stated, a.printed), a.ok);
    }
    EXPECT_EQ(numbers("  C1 = 2, tavop0.ps x.5E-2 -3 1-by-2 (4)"), (std::vector<std::string>{"2", "-3", "4"}));
    EXPECT_EQ(split("BESSJ(3, 2.5)     .41271003"), (std::pair<std::string, std::string>{"BESSJ(3, 2.5)", ".41271003"}));
    EXPECT_EQ(split("TYPE \"a  b\"  c").first, "TYPE \"a  b\"");
    EXPECT_TRUE(sameline("1: .200360 .615623E-1", "1: .20035954 .615623E-1"));
    EXPECT_FALSE(sameline("1: .200361 .615623E-1", "1: .20035954 .615623E-1"));
    EXPECT_FALSE(sameline("1: .200360", "1: .20035954 .615623E-1"));
    EXPECT_FALSE(sameline("p = 0.5", "P = 0.5"));
}

}  // namespace
