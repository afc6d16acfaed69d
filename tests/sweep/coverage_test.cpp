// Every built-in of the program has its place in each of the sweeps of
// the data's ends and of the work that grows with the data: a row in one
// of the sweep's tables (declared in sweep/tables.txt), or its name in the sweep's list of built-ins it does not
// reach (sweep/NAME.notreached), under the reason why. Two lists hold the
// sweep's open work and are reported at each run: NAME.knownfaults, the
// built-ins whose row shows a fault not mended yet, and NAME.norowyet, those
// that the sweep reaches and that have no row yet (a name of either that has
// got a row is reported, to be taken off). The built-ins are those of
// the registries (the language's bound-variable operators from TOKEN.FIL),
// so a new built-in fails here until it is given a row or a reason.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/registry.h"
#include "session/registries.h"
#include "testenv.h"

using namespace tavo;

namespace {

const std::string SWEEP = TAVO_SOURCEDIR "tests/sweep/";

// The sweeps: the name of their files and what their tables check.
struct sweep {
    const char *name, *what;
};
constexpr sweep SWEEPS[] = {
    {"sizes", "sizes of 40000 (rows, columns, samples, names, lines) and counts past 32767"},
    {"shift", "data shifted by 1E8 beside the same data near 0"},
    {"overflow", "values beyond the doubles: MAXPOS with the sign and an overflow report"},
    {"scale", "data scaled by 1E200 and 1E-170 beside the unscaled result"},
    {"product", "data at 1E-170 and 1E200: the scaled answer, or MAXPOS with the report"},
    {"sign", "functions scaled by 1E-200 and 1E200: the same root, bracket or crossing"},
    {"tolerance", "problems scaled by 1E-8 and 1E8: the scaled answer"},
    {"poll", "work growing with the data: answers an interrupt"},
};

// Every built-in's name: the registered rows of all families, and the
// language's own operators (-500 .. -505), which have no row.
std::set<std::string> builtins() {
    std::set<std::string> names;
    for (const builtintables *t : builtinsubsystems()) {
        for (const scalarrow &r : t->scalars) names.insert(r.name);
        for (const matscalarrow &r : t->matscalars) names.insert(r.name);
        for (const matrixrow &r : t->matrices) names.insert(r.name);
        for (const stringrow &r : t->strings) names.insert(r.name);
    }
    for (std::map<std::string, std::string> &f : tavotest::tokenfilefields())
        if (f.count("argd") && std::stoi(f["type"]) <= -500 && std::stoi(f["type"]) >= -505) names.insert(f["name"]);
    return names;
}

std::string textof(const std::string &path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool wordchar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The built-ins named in text: each name standing as a word of its own
// (upper case, as the language writes it).
std::set<std::string> namedin(const std::string &text, const std::set<std::string> &all) {
    std::set<std::string> found;
    for (size_t i = 0; i < text.size();) {
        if (!wordchar(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && wordchar(text[j])) ++j;
        std::string w = text.substr(i, j - i);
        if (all.count(w)) found.insert(w);
        i = j;
    }
    return found;
}

// The part of a C++ test file that one TEST or TEST_F of that name holds:
// from its line to the next such line.
std::string testcase(const std::string &text, const std::string &name) {
    std::istringstream in(text);
    std::string out, line;
    bool inside = false;
    while (std::getline(in, line)) {
        const bool head = line.rfind("TEST", 0) == 0;
        if (head) inside = line.find(", " + name + ")") != std::string::npos;
        if (inside) out += line + "\n";
    }
    return out;
}

// The table files of a sweep, from tables.txt: lines "sweep path[:TEST]
// [NAME ...]"; a file counts for the names it holds, or for the part that
// the test case TEST holds, or, with names after the path, for those alone.
struct tablefile {
    std::string path, testname;
    std::set<std::string> only;
};
std::vector<tablefile> tablesof(const std::string &s) {
    std::ifstream in(SWEEP + "tables.txt");
    EXPECT_TRUE(in.good()) << SWEEP << "tables.txt";
    std::vector<tablefile> files;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string which, path;
        if (!(words >> which) || which[0] == '#' || which != s) continue;
        words >> path;
        tablefile f;
        const size_t colon = path.find(':');
        f.path = path.substr(0, colon);
        if (colon != std::string::npos) f.testname = path.substr(colon + 1);
        for (std::string w; words >> w;) f.only.insert(w);
        files.push_back(f);
    }
    return files;
}

// A list of built-ins under reasons: "[reason]" lines open a group, the
// names follow, blank lines and "#" comments skipped. Name -> reason.
struct reasonlist {
    std::map<std::string, std::string> reasonof;
    std::vector<std::string> faults;  // faults of the file itself
};
reasonlist readlist(std::istream &in, const std::string &file) {
    reasonlist l;
    std::string reason;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            reason = close == std::string::npos ? "" : line.substr(1, close - 1);
            if (reason.empty()) l.faults.push_back(file + ":" + std::to_string(n) + ": a reason in [...] expected");
            continue;
        }
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            if (reason.empty())
                l.faults.push_back(file + ":" + std::to_string(n) + ": " + w + " comes before any [reason]");
            else if (!l.reasonof.emplace(w, reason).second)
                l.faults.push_back(file + ":" + std::to_string(n) + ": " + w + " listed twice");
        }
    }
    return l;
}
reasonlist readlist(const std::string &file) {
    std::ifstream in(SWEEP + file);
    if (!in.good()) return {};  // a sweep may have no known faults
    return readlist(in, file);
}

TEST(Sweep, EveryBuiltinHasARowOrAReasonInEachSweep) {
    const std::set<std::string> all = builtins();
    ASSERT_GT(all.size(), 500u);
    for (const sweep &s : SWEEPS) {
        SCOPED_TRACE(s.name);
        std::set<std::string> tabled;
        const std::vector<tablefile> files = tablesof(s.name);
        EXPECT_FALSE(files.empty()) << "no table of " << s.name << " in tests/sweep/tables.txt";
        for (const tablefile &f : files) {
            std::ifstream probe(TAVO_SOURCEDIR + f.path);
            ASSERT_TRUE(probe.good()) << f.path << " (tests/sweep/tables.txt) is missing";
            std::string text = textof(TAVO_SOURCEDIR + f.path);
            if (!f.testname.empty()) {
                text = testcase(text, f.testname);
                EXPECT_FALSE(text.empty()) << f.path << " has no test case " << f.testname;
            }
            for (const std::string &n : namedin(text, all))
                if (f.only.empty() || f.only.count(n)) tabled.insert(n);
            for (const std::string &n : f.only)
                EXPECT_TRUE(all.count(n)) << n << " (tests/sweep/tables.txt) is no built-in";
        }
        const std::string nr = std::string(s.name) + ".notreached", kf = std::string(s.name) + ".knownfaults";
        const std::string ny = std::string(s.name) + ".norowyet";
        const reasonlist notreached = readlist(nr), known = readlist(kf), norow = readlist(ny);
        for (const reasonlist *l : {&notreached, &known, &norow})
            for (const std::string &fault : l->faults) ADD_FAILURE() << fault;
        using named = std::pair<std::string, const reasonlist *>;
        for (const auto &[file, l] : {named{nr, &notreached}, named{kf, &known}, named{ny, &norow}})
            for (const auto &[n, reason] : l->reasonof)
                EXPECT_TRUE(all.count(n)) << n << " in tests/sweep/" << file << " is no built-in: remove it";
        for (const auto &[n, fault] : known.reasonof)
            EXPECT_FALSE(notreached.reasonof.count(n) || norow.reasonof.count(n))
                << n << " is a known fault of " << s.name << " and listed in " << nr << " or " << ny << ": keep one";
        for (const auto &[n, reason] : norow.reasonof)
            EXPECT_FALSE(notreached.reasonof.count(n))
                << n << " is both reached and not reached in " << s.name << " (" << nr << ", " << ny << "): keep one";
        std::vector<std::string> missing;
        for (const std::string &n : all)
            if (!tabled.count(n) && !notreached.reasonof.count(n) && !known.reasonof.count(n) && !norow.reasonof.count(n))
                missing.push_back(n);
        std::string list;
        for (const std::string &n : missing) list += " " + n;
        EXPECT_TRUE(missing.empty())
            << missing.size() << " built-ins have no place in the sweep of " << s.what << ":" << list
            << "\nFor each: add a row that checks its right answer to one of the sweep's tables (the files of \""
            << s.name << "\" in tests/sweep/tables.txt), or, where the sweep cannot reach it, list it in tests/sweep/"
            << nr << " under the [reason] that says why (while a row that it wants is not written, in tests/sweep/" << ny
            << ").";
        // A name of these lists that has a row now (another change mended it
        // and wrote the row) only asks, in the report, to be taken off the
        // list: the lists are work in progress, which a merge must not turn
        // into a failure.
        for (const auto &[file, l] : {named{kf, &known}, named{ny, &norow}}) {
            std::map<std::string, std::string> open;  // reason -> names without a row
            std::string done;
            for (const auto &[n, reason] : l->reasonof)
                if (!tabled.count(n))
                    open[reason] += " " + n;
                else
                    done += " " + n;
            for (const auto &[reason, names] : open)
                std::cout << "tests/sweep/" << file << ": " << reason << ":" << names << "\n";
            if (!done.empty())
                std::cout << "tests/sweep/" << file << ": these have a row in a table of " << s.name
                          << " now; take them off the list:" << done << "\n";
        }
    }
}

// The checks of the lists themselves, on lists made up here.
TEST(Sweep, ListsReadTheirReasonsAndRefuseNamesWithoutOne) {
    const std::set<std::string> all = {"MEAN", "SORT", "SUM", "ABS"};
    const std::set<std::string> named = namedin("Z = MEAN(X) + MEANS(Y) & SORT_(R)\n(ABS(Z) < 1)", all);
    EXPECT_EQ(named, (std::set<std::string>{"ABS", "MEAN"}));
    const std::string text = "TEST_F(A, One) {\n MEAN(X)\n}\nTEST_F(A, Two) {\n SORT(X)\n}\n";
    EXPECT_EQ(namedin(testcase(text, "Two"), all), (std::set<std::string>{"SORT"}));
    std::istringstream list("# comment\nABS\n[no data]\nSUM MEAN\n\n[]\n[draws only]\nSORT MEAN\n");
    const reasonlist l = readlist(list, "x");
    EXPECT_EQ(l.reasonof.at("SUM"), "no data");
    EXPECT_EQ(l.reasonof.at("SORT"), "draws only");
    EXPECT_EQ(l.faults, (std::vector<std::string>{"x:2: ABS comes before any [reason]",
                                                 "x:6: a reason in [...] expected", "x:8: MEAN listed twice"}));
}

}  // namespace
