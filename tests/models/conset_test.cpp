// Constraint sets: reading constraint lists (chains, signs, factors, the
// errors), their text, and the reduction over a parameter list and from a
// constraint matrix.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/symtab.h"
#include "models/conset.h"
#include "models/nmsimplex.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The tokens of a constraint list written as text, as the tokenizer would
// give them ("$" stands for the end of the statement).
struct lexer {
    std::string text;
    size_t at = 0;
};

constoken lex(void *ctx) {
    auto *l = static_cast<lexer *>(ctx);
    const std::string &s = l->text;
    while (l->at < s.size() && s[l->at] == ' ') ++l->at;
    if (l->at >= s.size() || s[l->at] == '$') return {75, 0, 0};
    char ch = s[l->at];
    if (std::isalpha(static_cast<unsigned char>(ch))) {
        size_t b = l->at;
        while (l->at < s.size() && std::isalnum(static_cast<unsigned char>(s[l->at]))) ++l->at;
        return {1, symtabenter(s.substr(b, l->at - b).c_str()), 0};
    }
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') {
        size_t used;
        double v = std::stod(s.substr(l->at), &used);
        l->at += used;
        return {2, 0, v};
    }
    ++l->at;
    auto two = [&](char next) {
        if (l->at < s.size() && s[l->at] == next) {
            ++l->at;
            return true;
        }
        return false;
    };
    switch (ch) {
        case '{': case '(': case '[': return {35, 0, 0};
        case '}': case ')': case ']': return {22, 0, 0};
        case '*': return {4, 0, 0};
        case '/': return {5, 0, 0};
        case '+': return {6, 0, 0};
        case '-': return {7, 0, 0};
        case '=': return {8, 0, 0};
        case '<': return {int16_t(two('=') ? 10 : 9), 0, 0};
        case '>': return {int16_t(two('=') ? 11 : 12), 0, 0};
        case ',': return {13, 0, 0};
        default: return {3, 0, 0};  // "^": not allowed in a list
    }
}

class ConsetTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    // Reads text and stores it under name; returns the set.
    const conset *define(const char *name, const std::string &text) {
        lexer l{text};
        conset *c = readconslist(lex, &l);
        int16_t s = symtabenter(name);
        defineconset(s, c);
        return static_cast<const conset *>(symtab[s].val.ptr);
    }
};

// What fn prints, and whether it abandoned the statement.
std::string printed(const std::function<void()> &fn, bool &abandoned) {
    testing::internal::CaptureStdout();
    abandoned = false;
    try {
        fn();
    } catch (const abandonstmt &) {
        abandoned = true;
    }
    return testing::internal::GetCapturedStdout();
}

// One row of a set as text: coefficients by variable name, relation, right side.
std::string rows(int16_t s) { return typecons(s, 1); }

TEST_F(ConsetTest, ListsReadAsTheirRelations) {
    struct {
        const char *id, *list, *text;
    } cases[] = {
        {"chain and sum", "{ 1 < A < 10, A + 2*B <= 4 }",
         "constraints C =\n{ A > 1,\n  A < 10,\n  A+2*B < 4 }\n"},
        {"difference", "{ A - B < 0 }", "constraints C =\n{ A-B < 0 }\n"},
        {"variable on the right", "{ A < B }", "constraints C =\n{ A-B < 0 }\n"},
        {"constant on the left", "{ 3 + A > 5 }", "constraints C =\n{ A > 2 }\n"},
        {"bound not normalised", "{ 1 < A }", "constraints C =\n{-A < -1 }\n"},
        {"negative factor", "{ -2*A <= 3 }", "constraints C =\n{-2*A < 3 }\n"},
        {"division", "{ A/4 = 1 }", "constraints C =\n{ 0.25*A = 1 }\n"},
        {"factor after", "{ A*3 >= 0 }", "constraints C =\n{ 3*A > 0 }\n"},
        {"factors multiply", "{ 2*3*A < 1 }", "constraints C =\n{ 6*A < 1 }\n"},
        {"repeated variable adds up", "{ A + A < 2 }", "constraints C =\n{ 2*A < 2 }\n"},
        // a right side negated from 0 is -0, and is written so
        {"chain with a variable on its left", "{ B < A < 4 }", "constraints C =\n{-B+A > -0,\n  A < 4 }\n"},
        {"chain with a constant in the middle", "{ 0 < A + 1 < 4 }", "constraints C =\n{ A > -1,\n  A < 3 }\n"},
        {"round bracket ends the list", "( A < 1 ) B", "constraints C =\n{ A < 1 }\n"},
        {"zero right side", "{ A = 0 }", "constraints C =\n{ A = 0 }\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        define("C", c.list);
        EXPECT_EQ(rows(symtabfind("C")), c.text);
    }
}

TEST_F(ConsetTest, TypeIndentsEachLineAndEditDoesNot) {
    define("LIMS", "{ 1 < A < 10, A + 2*B <= 4 }");
    EXPECT_EQ(typecons(symtabfind("LIMS"), 0),
              "constraints LIMS =\n     { A > 1,\n       A < 10,\n       A+2*B < 4 }\n");
}

TEST_F(ConsetTest, BadListsAreRefusedWithTheirMessages) {
    struct {
        const char *id, *list, *message;
    } cases[] = {
        {"no opening bracket", "A < 1 }", "CONSTRAINTS: failure to use { to begin constraint list"},
        {"empty list", "{ } $", "invalid character in CONSTRAINT statement"},
        {"trailing comma", "{ A < 1, } $", "invalid character in CONSTRAINT statement"},
        {"no closing bracket", "{ A < 1 $", "invalid character in CONSTRAINT statement"},
        {"power", "{ A^2 < 1 }", "invalid character in CONSTRAINT statement"},
        {"product of names", "{ A*B < 1 }", "only linear constraints are permitted"},
        {"name after a division", "{ 2/3*A < 1 }", "only linear constraints are permitted"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        lexer l{c.list};
        bool abandoned;
        std::string out = printed([&] { freeconset(readconslist(lex, &l)); }, abandoned);
        EXPECT_TRUE(abandoned);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST_F(ConsetTest, ANameOfAnotherKindIsNotReplaced) {
    tavotest::run("X = 3");
    lexer l{"{ A < 1 }"};
    conset *c = readconslist(lex, &l);
    EXPECT_THROW(defineconset(symtabfind("X"), c), abandonstmt);
    EXPECT_EQ(symtab[symtabfind("X")].type, SCALAR);
    // An existing set is replaced.
    define("S", "{ A < 1 }");
    define("S", "{ A < 1, B > 2 }");
    EXPECT_EQ(static_cast<const conset *>(symtab[symtabfind("S")].val.ptr)->m, 2);
}

TEST_F(ConsetTest, ReductionMovesFixedScalarsAndDropsEmptyRows) {
    tavotest::run("C = 2\nD = 5");
    define("S", "{ A + C < 4, C + D > 1, B - A = 0, 1 < B < 3 }");
    int16_t a = symtabfind("A"), b = symtabfind("B");
    int16_t params[] = {0, b, a};
    consformptr f = reducecons(symtabfind("S"), params, 2);
    ASSERT_EQ(f->ncs, 4);  // the row over C and D alone is gone, violated or not
    // rows: A < 2; B - A = 0; B > 1; B < 3, with B in column 1 and A in 2
    double want[4][4] = {{0, 1, -1, 2}, {1, -1, 0, 0}, {1, 0, 1, 1}, {1, 0, -1, 3}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hel(f->cm, i, 1), want[i - 1][0]);
        EXPECT_EQ(hel(f->cm, i, 2), want[i - 1][1]);
        EXPECT_EQ(f->crelop[i], want[i - 1][2]);
        EXPECT_EQ(f->cvec[i], want[i - 1][3]);
    }
}

TEST_F(ConsetTest, ReductionErrors) {
    tavotest::run("M = [1, 2]");
    define("S", "{ A + M < 4 }");
    int16_t params[] = {0, symtabfind("A")};
    EXPECT_THROW(reducecons(symtabfind("S"), params, 1), abandonstmt);
    define("T", "{ A + 1, A < 2 }");  // a row without a relation
    EXPECT_THROW(reducecons(symtabfind("T"), params, 1), abandonstmt);
    // Over no parameter at all: nothing is left.
    tavotest::run("Q = 1");
    define("U", "{ Q < 0 }");
    consformptr f = reducecons(symtabfind("U"), params, 1);
    EXPECT_EQ(f->ncs, 0);
    EXPECT_EQ(f->cm, nullptr);
}

// The simplex's constraints over the parameters Y, X (coordinates 1 and 2)
// with Z a fixed scalar: X + Y <= 4, X >= 1.5 and Y >= 0 remain (Z <= 3 is
// dropped); points tested against them, and the share of a move from the
// feasible point (Y, X) = (1, 2) that stays inside.
TEST_F(ConsetTest, SimplexConstraintsTestAndShortenMoves) {
    tavotest::run("Z = 0.5");
    define("S", "{ X + Y <= 4, X - Z >= 1, Y >= 0, Z <= 3 }");
    const int16_t params[] = {0, symtabfind("Y"), symtabfind("X")};
    simplexparams(params, 2);
    EXPECT_EQ(simplexncs(), 0);
    myreducecons(symtabfind("S"));
    ASSERT_EQ(simplexncs(), 3);
    struct point {
        double y, x;
        int broken;
    };
    const point points[] = {{1, 2, 0}, {2, 2, 0}, {1, 1, 1}, {3, 2, 1}, {-0.1, 2, 1}, {0, 1.5, 0}};
    for (const point &p : points) {
        SCOPED_TRACE(std::to_string(p.y) + " " + std::to_string(p.x));
        const double x[] = {0, p.y, p.x};
        EXPECT_EQ(checkcons(x), p.broken);
    }
    struct move {
        double y, x, t;
    };
    const move moves[] = {
        {1.5, 2.2, 1},     // inside
        {3, 4, 0.25},      // X + Y: from 3 to 7, meets 4 a quarter of the way
        {0.5, 0, 0.25},    // X: from 2 to 0, meets 1.5
        {-3, 1, 0.25},     // Y at 0.25, X at 0.5: the first
        {5, 5, 1.0 / 7},   // towards the free minimum of (X-5)^2 + (Y-5)^2
    };
    const double x0[] = {0, 1, 2};
    for (const move &m : moves) {
        SCOPED_TRACE(std::to_string(m.y) + " " + std::to_string(m.x));
        const double x1[] = {0, m.y, m.x};
        EXPECT_DOUBLE_EQ(projectcons(x0, x1), m.t);
    }
    // the move to the free minimum stops on the boundary X + Y = 4
    const double goal[] = {0, 5, 5};
    const double t = projectcons(x0, goal);
    EXPECT_NEAR((1 + t * 4) + (2 + t * 3), 4, 1e-15);
    // from a point that breaks X >= 1.5, parallel to that boundary: nothing
    const double below[] = {0, 1, 1}, along[] = {0, 2, 1};
    EXPECT_EQ(projectcons(below, along), 0);
    // an equality within 1e-14 of its size holds; a move off it gets 0
    define("E", "{ X + Y = 3 }");
    myreducecons(symtabfind("E"));
    const double on[] = {0, 1, 2}, near[] = {0, 1, 2 + 1e-15}, off[] = {0, 1, 2.0001};
    EXPECT_EQ(checkcons(on), 0);
    EXPECT_EQ(checkcons(near), 0);
    EXPECT_EQ(checkcons(off), 1);
    EXPECT_EQ(projectcons(on, off), 0);
    // a variable that is neither a parameter nor a scalar
    tavotest::run("M = [1, 2]");
    define("T", "{ X + M < 4 }");
    bool abandoned;
    EXPECT_EQ(printed([] { myreducecons(symtabfind("T")); }, abandoned),
              "##Error: Non-Scalar parameter in constraints.\n");
    EXPECT_TRUE(abandoned);
}

TEST_F(ConsetTest, MatrixConstraintsTakeRelationAndRightSideFromTheLastColumns) {
    harrayptr m = newharray(2, 4);
    double v[] = {1, 2, -1, 3, 0, 1, 0.7, 5};
    for (int k = 0; k < 8; ++k) hslots(m.get())[k + 1] = v[k];
    consformptr f = matrixcons(m.get());
    ASSERT_EQ(f->ncs, 2);
    EXPECT_EQ(hel(f->cm, 1, 2), 2);
    EXPECT_EQ(f->crelop[1], -1);
    EXPECT_EQ(f->crelop[2], 0);  // 0.7 truncates to an equality
    EXPECT_EQ(f->cvec[2], 5);
    hel(m.get(), 1, 3) = 2;
    EXPECT_THROW(matrixcons(m.get()), abandonstmt);
}

}  // namespace
