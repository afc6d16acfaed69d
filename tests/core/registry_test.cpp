// The registries against TOKEN.FIL, in both directions: every row names a
// built-in (or keyword) of the token file under its code (or process case);
// every built-in of the token file has its row, or is listed in
// data/notbuilt.txt as not built yet, and a listed name has no row (the list
// shrinks as subsystems arrive). Registration refuses a code out of its
// family's range and a code given twice.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/registry.h"
#include "session/registries.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "lang/statements.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The built-ins (name -> code) and the keywords and operators (name ->
// process case) of the source copy of TOKEN.FIL.
struct tokenfile {
    std::map<std::string, int> builtins;
    std::multimap<std::string, int> pcases;
};

tokenfile readtokens() {
    tokenfile t;
    for (std::map<std::string, std::string> &f : tavotest::tokenfilefields()) {
        if (f.count("argd")) t.builtins[f["name"]] = std::stoi(f["type"]);
        if (f.count("pcase")) t.pcases.emplace(f.count("name") ? f["name"] : f["op"], std::stoi(f["pcase"]));
    }
    return t;
}

// The names listed in a data file (blank lines and "#" comments skipped).
std::set<std::string> listed(const char *file) {
    std::ifstream in(std::string(TAVO_SOURCEDIR "tests/core/data/") + file);
    EXPECT_TRUE(in.good()) << file;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) names.insert(w);
    }
    return names;
}

// Every registered built-in row: name -> code, per family.
struct row {
    std::string family, subsystem;
    int code;
};
std::multimap<std::string, row> registeredrows() {
    std::multimap<std::string, row> rows;
    for (const builtintables *t : builtinsubsystems()) {
        for (const scalarrow &r : t->scalars) rows.emplace(r.name, row{"scalar", t->subsystem, r.code});
        for (const matscalarrow &r : t->matscalars) rows.emplace(r.name, row{"scalar of matrix", t->subsystem, r.code});
        for (const matrixrow &r : t->matrices) rows.emplace(r.name, row{"matrix", t->subsystem, r.code});
        for (const stringrow &r : t->strings) rows.emplace(r.name, row{"string", t->subsystem, r.code});
        for (const matrixrow &r : t->forms) rows.emplace(r.name, row{"form", t->subsystem, r.code});
    }
    return rows;
}

TEST(Registry, EveryRowIsABuiltinOfTheTokenFileUnderItsCode) {
    tokenfile t = readtokens();
    for (const auto &[name, r] : registeredrows()) {
        SCOPED_TRACE(r.subsystem + " " + r.family + " " + name);
        auto it = t.builtins.find(name);
        ASSERT_NE(it, t.builtins.end()) << "no built-in of this name in TOKEN.FIL";
        EXPECT_EQ(it->second, r.code);
    }
}

TEST(Registry, EveryBuiltinOfTheTokenFileHasItsRowOrIsListedAsNotBuilt) {
    tokenfile t = readtokens();
    std::set<std::string> notbuilt = listed("notbuilt.txt");
    std::set<std::string> rows;
    for (const auto &[name, r] : registeredrows())
        if (r.family != "form") rows.insert(name);
    for (const auto &[name, code] : t.builtins) {
        SCOPED_TRACE(name + " " + std::to_string(code));
        if (code <= -500 && code >= -505) continue;  // the language's bound-variable operators
        bool hasrow = rows.count(name) != 0;
        bool waits = notbuilt.count(name) != 0;
        EXPECT_TRUE(hasrow || waits) << "neither registered nor listed in tests/core/data/notbuilt.txt";
        EXPECT_FALSE(hasrow && waits) << "registered: remove it from tests/core/data/notbuilt.txt";
    }
    for (const std::string &name : notbuilt) EXPECT_TRUE(t.builtins.count(name)) << name << " is not in TOKEN.FIL";
}

// A statement row names a keyword or operator whose process case it handles;
// rows of keywords that TOKEN.FIL does not have yet (the graph clauses) are
// listed in data/notyetkeywords.txt. Each process case has one handler.
TEST(Registry, StatementRowsHandleTheProcessCaseOfTheirKeyword) {
    tokenfile t = readtokens();
    std::set<std::string> later = listed("notyetkeywords.txt");
    std::set<int> seen;
    for (std::span<const stmtrow> table : statementtables())
        for (const stmtrow &r : table) {
            SCOPED_TRACE(r.name);
            EXPECT_TRUE(seen.insert(r.pcase).second) << "process case " << r.pcase << " twice";
            auto [first, last] = t.pcases.equal_range(r.name);
            if (later.count(r.name)) {
                EXPECT_EQ(first, last) << "in TOKEN.FIL now: remove it from tests/core/data/notyetkeywords.txt";
                continue;
            }
            ASSERT_NE(first, last) << "no keyword or operator of this name in TOKEN.FIL";
            EXPECT_EQ(first->second, r.pcase);
        }
}

TEST(Registry, ObjectTypesOfTheSubsystemsAreRegistered) {
    tavotest::workspace();
    std::set<int> types;
    for (std::span<const objtyperow> table : objtypetables())
        for (const objtyperow &r : table) EXPECT_TRUE(types.insert(r.type).second) << r.name;
    for (int16_t type : {WINDOW, CURVE, TITLE, SURFACE, CONSET}) {
        SCOPED_TRACE(type);
        const objtyperow *r = objtypeof(type);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, type);
        EXPECT_NE(r->free, nullptr);
    }
    for (int16_t type : {SCALAR, MATRIX, STRING, STRINGMATRIX, FUNCTION}) EXPECT_EQ(objtypeof(type), nullptr) << type;
}

// Registration faults end the program: they are faults of a table.
TEST(RegistryDeath, CodeOutsideItsFamilyOrGivenTwice) {
    static constexpr scalarrow outside[] = {{-400, "X", [](int16_t, int16_t) { return 0.0; }}};
    static constexpr matrixrow twice[] = {{-601, "INV", [](const int16_t *, int16_t, int16_t) -> int16_t { return 0; }}};
    EXPECT_DEATH(registerbuiltins({"test", outside, {}, {}, {}, {}}), "outside its family");
    EXPECT_DEATH(
        {
            installregistries();
            registerbuiltins({"test", {}, {}, twice, {}, {}});
        },
        "registered twice");
}

}  // namespace
