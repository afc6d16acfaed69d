// The delivered token table: every built-in line lies in a dispatch range,
// names and codes are unique, descriptors are well formed and load as written,
// and the names that other parts of the system look up keep their codes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/registry.h"
#include "core/symtab.h"
#include "lang/dispatch.h"
#include "testenv.h"

using namespace tavo;

namespace {

// One line of the file that is not a comment, as its key:value pairs.
struct tokenline {
    int lineno;
    std::map<std::string, std::string> pairs;
    bool has(const char *k) const { return pairs.count(k) != 0; }
    const std::string &get(const char *k) const { return pairs.at(k); }
};

struct builtinline {
    int lineno;
    std::string name;
    int code;
    std::vector<int> argd;
};

// Reads the source copy of TOKEN.FIL as text (the symbol table would merge a
// name given twice, so duplicates can only be seen here).
std::vector<tokenline> readtokenfile() {
    std::ifstream in(TAVO_SOURCEDIR "data/TOKEN.FIL");
    EXPECT_TRUE(in.good());
    std::vector<tokenline> lines;
    std::string text;
    std::getline(in, text);  // the first line is not read
    for (int lineno = 2; std::getline(in, text); ++lineno) {
        size_t p = text.find_first_not_of(" \t\r");
        if (p == std::string::npos || text[p] == '/') continue;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
        std::istringstream words(text.substr(p));
        tokenline l{lineno, {}};
        for (std::string w; words >> w;) {
            size_t colon = w.find(':');
            EXPECT_NE(colon, std::string::npos) << "line " << lineno << ": " << w;
            if (colon != std::string::npos) l.pairs[w.substr(0, colon)] = w.substr(colon + 1);
        }
        lines.push_back(l);
    }
    return lines;
}

std::vector<int> numbers(const std::string &list) {
    std::vector<int> v;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) v.push_back(std::atoi(item.c_str()));
    return v;
}

// The built-in lines; each must give its own name and type.
std::vector<builtinline> builtins() {
    std::vector<builtinline> b;
    for (const tokenline &l : readtokenfile()) {
        if (!l.has("argd")) continue;
        SCOPED_TRACE("line " + std::to_string(l.lineno));
        EXPECT_TRUE(l.has("name") && l.has("type"));
        if (!l.has("name") || !l.has("type")) continue;
        b.push_back({l.lineno, l.get("name"), std::atoi(l.get("type").c_str()), numbers(l.get("argd"))});
    }
    return b;
}

const builtinline *findcode(const std::vector<builtinline> &b, int code) {
    for (const builtinline &x : b)
        if (x.code == code) return &x;
    return nullptr;
}

TEST(TokenTable, BuiltinCodesLieInDispatchRanges) {
    std::vector<builtinline> b = builtins();
    EXPECT_GT(b.size(), 500u);
    for (const builtinline &x : b) {
        int c = x.code;
        bool ok = (c >= -399 && c <= -1) || (c >= -441 && c <= -400) || (c >= -505 && c <= -500) ||
                  (c >= -899 && c <= -600) || (c >= -911 && c <= -900);
        EXPECT_TRUE(ok) << x.name << " has code " << c;
    }
}

TEST(TokenTable, NamesAndCodesAreUnique) {
    std::map<std::string, int> names;  // upper-case name -> first line
    for (const tokenline &l : readtokenfile()) {
        if (!l.has("name")) continue;
        std::string u = l.get("name");
        for (char &ch : u) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        auto [it, fresh] = names.emplace(u, l.lineno);
        EXPECT_TRUE(fresh) << l.get("name") << " on line " << l.lineno << " and line " << it->second;
        EXPECT_LE(l.get("name").size(), size_t(MAXNAMELEN));
    }
    std::map<int, std::string> codes;
    for (const builtinline &x : builtins()) {
        auto [it, fresh] = codes.emplace(x.code, x.name);
        EXPECT_TRUE(fresh) << "code " << x.code << " for " << it->second << " and " << x.name;
    }
}

TEST(TokenTable, DescriptorsAreWellFormed) {
    const std::set<int> kinds = {4, 5, 6, 9, 11, 12, 13, 14, 16, 20, 22, 24, 25, 26, 27, 28};
    for (const builtinline &x : builtins()) {
        SCOPED_TRACE(x.name);
        ASSERT_FALSE(x.argd.empty());
        int count = x.argd[0];
        if (count == -100) {
            EXPECT_EQ(x.argd.size(), 1u);
            continue;
        }
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 7);
        EXPECT_EQ(x.argd.size(), size_t(count) + 1);
        for (size_t k = 1; k < x.argd.size(); ++k) EXPECT_TRUE(kinds.count(std::abs(x.argd[k]))) << "kind " << x.argd[k];
    }
}

class TokenTableLoaded : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// After start-up (the token table, then INIT.SAV) every built-in is an entry of
// its own with its code as type and the descriptor bytes as written.
TEST_F(TokenTableLoaded, EveryBuiltinEntersAsWritten) {
    for (const builtinline &x : builtins()) {
        SCOPED_TRACE(x.name);
        int16_t s = symtabfind(x.name.c_str());
        ASSERT_GT(s, 0);
        EXPECT_EQ(symtab[s].type, x.code);
        EXPECT_EQ(symtab[s].val.argd[0], x.argd[0]);
        for (size_t k = 1; k < x.argd.size(); ++k) EXPECT_EQ(symtab[s].val.argd[k], x.argd[k]) << "kind " << k;
    }
}

// A matrix argument of a scalar built-in goes to the code's form row (its
// complex form, or KREAD's matrix), so a scalar code's descriptor lets a
// matrix through exactly when the code has a form row: otherwise a matrix
// would reach the scalar slots, or the form would never be reached. The
// column statistics are handed their matrix in the first place.
TEST_F(TokenTableLoaded, ScalarCodesTakeAMatrixExactlyWhenTheyHaveAFormRow) {
    const std::set<int> matrixkinds = {6, 20, 22, 25, 26, 27};
    for (const builtinline &x : builtins()) {
        if (x.code < -399) continue;
        SCOPED_TRACE(x.name);
        bool takesmatrix = false;
        for (size_t k = 1; k < x.argd.size(); ++k) takesmatrix = takesmatrix || matrixkinds.count(std::abs(x.argd[k]));
        bool hasform = formrowof(int16_t(x.code)) != nullptr;
        EXPECT_EQ(takesmatrix, hasform);
    }
    std::vector<builtinline> b = builtins();
    for (int c = BCOLSTATLAST; c <= BCOLSTATFIRST; ++c) {
        SCOPED_TRACE(c);
        const builtinline *x = findcode(b, c);
        ASSERT_NE(x, nullptr);
        ASSERT_GE(x->argd[0], 1);
        EXPECT_TRUE(matrixkinds.count(x->argd[1]));
    }
}

TEST_F(TokenTableLoaded, KeywordsKeepTheirCodes) {
    const struct {
        const char *name;
        int16_t code;
    } keywords[] = {{"AND", 14},      {"OR", 15},      {"NOT", 16},    {"IF", 19},      {"THEN", 20},   {"ELSE", 21},
                    {"ROW", 24},      {"COL", 25},     {"INITIAL", 26}, {"FUNCTION", 27}, {"DELETE", 28}, {"TYPE", 29},
                    {"SAVE", 31},     {"DIFF", 32},    {"DO", 37},     {"EXIT", 38},    {"ON", 42},     {"IN", 48},
                    {"LIST", 52},     {"FORMAT", 53},  {"FILE", 73},   {"DIR", 74},     {"RETURN", 97}, {"USE", 100},
                    {"FOR", 105},     {"PRINT", 109},  {"ABORT", 110}, {"EDIT", 111},   {"PAUSE", 113}, {"CLEAR", 117},
                    {"HELP", 119}};
    for (const auto &k : keywords) {
        SCOPED_TRACE(k.name);
        int16_t s = symtabfind(k.name);
        ASSERT_GT(s, 0);
        EXPECT_EQ(symtab[s].type, OPERATOR);
        EXPECT_EQ(symtab[s].val.tok, k.code);
    }
}

// Names that the symbolic derivatives and the bound-variable rules build calls
// of, found by name at run time: each must be the built-in of its code.
TEST_F(TokenTableLoaded, NamesFoundAtRunTimeHaveTheirCodes) {
    const struct {
        const char *name;
        int16_t code;
    } names[] = {{"EXP", -1},       {"LOG", -2},      {"SQRT", -4},     {"SIN", -5},      {"SIND", -6},
                 {"COS", -7},       {"COSD", -8},     {"TAN", -9},      {"SINH", -11},    {"COSH", -12},
                 {"TANH", -13},     {"FLOOR", -18},   {"BESSJ", -26},   {"BESSY", -27},   {"BESSI", -28},
                 {"BESSK", -29},    {"ALEG", -30},    {"LEG", -31},     {"JACOBISN", -39}, {"JACOBICN", -40},
                 {"JACOBIDN", -41}, {"IBETA", -42},   {"CEILING", -45}, {"BETA", -52},    {"IGAMMA", -53},
                 {"GAMMAD", -54},   {"CHISQF", -56},  {"SIGN", -57},    {"EXPINTN", -60}, {"COTAN", -64},
                 {"GAUSSI", -66},   {"DIGAMMA", -69}, {"GAMMA", -70},   {"SEC", -74},     {"COSEC", -75},
                 {"CHISQD", -88},   {"QFD", -91},     {"TYPEOUT", -100}, {"GAUSSD", -104}, {"COSECH", -111},
                 {"SECH", -112},    {"COTANH", -113}, {"GAMMAF", -134}, {"BETAD", -135},  {"BETAF", -136},
                 {"JBETA", -169},   {"JGAMMA", -204}, {"MAX", -205},    {"MIN", -206},    {"LOOKUP", -400},
                 {"INTEGRAL", -500}, {"EVAL", -501},  {"SUM", -502},    {"ROOT", -503},   {"PRODUCT", -504}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.name);
        int16_t s = symtabfind(n.name);
        ASSERT_GT(s, 0);
        EXPECT_EQ(symtab[s].type, n.code);
    }
}

}  // namespace
