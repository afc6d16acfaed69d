// Deduction of ODE systems: the codes of the listed functions, the equations
// and auxiliaries found behind them, and the refusals, on small systems
// defined through the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/odestate.h"
#include "core/symtab.h"
#include "models/odesys.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Runs the deduction on small systems and compares the codes and lists it leaves in globals with
// expected ones. A fixture test calls define, then deduce, which passes the names through nfit and
// fxlist, calls deduceodesys and copies the codes from fxvec. Names must be defined before deduce
// looks them up, and the global lists must be read before TearDown calls freeodesys. The refusals
// go through whole INTEGRATE statements instead.
int16_t sym(const char *name) {
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    return s;
}

// Deduces the system behind the listed names; the codes of the positions.
std::vector<int16_t> deduce(const std::vector<const char *> &names) {
    nfit = int16_t(names.size());
    // The global lists count from 1 and the vector from 0, so names[0] goes to fxlist[1]. A name
    // that sym cannot find is reported, but the loop goes on.
    for (size_t k = 0; k < names.size(); ++k) fxlist[k + 1] = sym(names[k]);
    deduceodesys();
    return std::vector<int16_t>(fxvec + 1, fxvec + nfit + 1);
}

// Reads list[1] to list[n]. The list must hold n entries, so tests that look at equations first
// stop on a wrong neqs with ASSERT_EQ.
std::vector<std::string> namesof(const int16_t *list, int n) {
    std::vector<std::string> v;
    for (int k = 1; k <= n; ++k) v.push_back(symtab[list[k]].name);
    return v;
}

class Deduction : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    void TearDown() override { freeodesys(); }
    void define(const std::string &text) {
        std::string out = tavotest::run(text);
        // A failed ASSERT returns from define only; the calling test still runs on to its own
        // checks.
        ASSERT_EQ(out.find("##"), std::string::npos) << out;
    }
};

TEST_F(Deduction, FunctionsWithoutInitialsAreStateIndependentAuxiliaries) {
    define("FUNCTION A(T) = 2*T\nFUNCTION B(T) = T + 1");
    EXPECT_EQ(deduce({"A", "B"}), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(odesw, 0);
    EXPECT_EQ(neqs, 0);
    EXPECT_EQ(naux, 2);
    // nodeaux counts the auxiliaries that use a state; neither A nor B does.
    EXPECT_EQ(nodeaux, 0);
}

TEST_F(Deduction, DerivativeFunctionFindsItsInitial) {
    // Y'T in the language is the symbol .Y.T, the name that the lookups and lists use.
    define("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y");
    // listed twice: both positions carry the derivative's code 1 - 2k
    EXPECT_EQ(deduce({".Y.T", ".Y.T"}), (std::vector<int16_t>{-1, -1}));
    EXPECT_EQ(odesw, 1);
    ASSERT_EQ(neqs, 1);
    EXPECT_EQ(namesof(ysymix, 1), (std::vector<std::string>{"Y"}));
    EXPECT_EQ(namesof(dysymix, 1), (std::vector<std::string>{".Y.T"}));
    EXPECT_EQ(symtab[derivwrtidx].name, std::string("T"));
    EXPECT_EQ(tinit, 0);
    EXPECT_EQ(delayterms, 0);
}

TEST_F(Deduction, StateDependentAuxiliariesComeFirst) {
    // G uses the state Y: it moves ahead of A and B, whose codes grow
    define("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nFUNCTION A(T) = 2*T\nFUNCTION B(T) = T + 1\n"
           "FUNCTION G(T) = 3*Y");
    // An auxiliary's code is its position in aux: G 1, A 2, B 3. State k has the code -2k, so Y,
    // the first state, gives -2.
    EXPECT_EQ(deduce({"A", "B", "G", "Y"}), (std::vector<int16_t>{2, 3, 1, -2}));
    EXPECT_EQ(naux, 3);
    EXPECT_EQ(nodeaux, 1);
    EXPECT_EQ(namesof(aux, 3), (std::vector<std::string>{"G", "A", "B"}));
}

TEST_F(Deduction, HigherOrderRegistersTheHighestEquationFirst) {
    define("INITIAL Y(0) = 1\nINITIAL Y'T(0) = 0\nFUNCTION Y''T(T) = -Y");
    // Y'T takes position 1 and Y position 2, hence -2 * 2 = -4.
    EXPECT_EQ(deduce({"Y"}), (std::vector<int16_t>{-4}));
    ASSERT_EQ(neqs, 2);
    EXPECT_EQ(namesof(ysymix, 2), (std::vector<std::string>{".Y.T", "Y"}));
    // Entry k of dysymix is the derivative of entry k of ysymix, so .Y.T appears in both lists: as
    // the first state and as the derivative of Y.
    EXPECT_EQ(namesof(dysymix, 2), (std::vector<std::string>{"..Y.T.T", ".Y.T"}));
}

TEST_F(Deduction, StatesReachedThroughCalledFunctionsAndStartingValues) {
    // Z is reached through H, W through Z's starting value
    define("INITIAL W(0) = 2\nFUNCTION W'T(T) = -W\nINITIAL Z(0) = W\nFUNCTION Z'T(T) = H(T)\n"
           "FUNCTION H(T) = Z*T\nINITIAL Y(0) = 1\nFUNCTION Y'T(T) = H(T) - Y");
    deduce({".Y.T"});
    ASSERT_EQ(neqs, 3);
    EXPECT_EQ(namesof(ysymix, 3), (std::vector<std::string>{"Y", "Z", "W"}));
}

TEST_F(Deduction, DelayTermsAreNoticed) {
    // Y is taken at T - 1 rather than at T, which sets delayterms; plain Y leaves it 0.
    define("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y(T - 1)");
    deduce({".Y.T"});
    EXPECT_EQ(delayterms, 1);
}

TEST_F(Deduction, RecursiveDefinitionsEnd) {
    // R calls itself, so a search that followed every call again would never finish.
    define("INITIAL Y(0) = 1\nFUNCTION R(T) = IF T < 1 THEN Y ELSE R(T - 1)\nFUNCTION Y'T(T) = -R(T)");
    deduce({".Y.T", "R"});
    EXPECT_EQ(neqs, 1);
    EXPECT_EQ(fxvec[2], 1);  // R depends on Y
    EXPECT_EQ(nodeaux, 1);
}

TEST_F(Deduction, DerivativesByAnotherVariableAreNotTaken) {
    // Y'X exists too: once T is fixed by the first listed derivative, Y'X is
    // an ordinary auxiliary function
    define("INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nFUNCTION Y'X(X) = 2*Y");
    EXPECT_EQ(deduce({".Y.T", ".Y.X"}), (std::vector<int16_t>{-1, 1}));
    EXPECT_EQ(neqs, 1);
    EXPECT_EQ(nodeaux, 1);
}

TEST_F(Deduction, ManyEquations) {
    // more equations than the 300 a fixed list would hold
    std::string text;
    // The equations form a ring: Q1 uses Q2, and Q320 uses Q1, since 320 % 320 + 1 = 1. Listing
    // Q1's derivative alone therefore reaches all 320.
    for (int k = 1; k <= 320; ++k)
        text += "INITIAL Q" + std::to_string(k) + "(0) = 1\nFUNCTION Q" + std::to_string(k) + "'T(T) = -Q" +
                std::to_string(k % 320 + 1) + "\n";
    define(text);
    deduce({".Q1.T"});
    EXPECT_EQ(neqs, 320);
}

// Each row gives a label, statements ending in an INTEGRATE, and the message expected. In "no
// derivative" the variable's name is blank, because F is no derivative and so names none.
TEST(DeductionErrors, RefusalsAbandonTheStatement) {
    tavotest::expectmessages(
        {
            {"not a function", "X = 1\nA = INTEGRATE(X, 1)", "X is not a function or initial"},
            {"two starting points",
             "INITIAL Y(0) = 1\nINITIAL Z(1) = 1\nFUNCTION Y'T(T) = Z\nFUNCTION Z'T(T) = Y\nA = INTEGRATE(Y'T, 2)",
             "All initials do NOT have the same starting point"},
            {"two arguments", "INITIAL Y(0) = 1\nFUNCTION Y'T(T, S) = -Y\nA = INTEGRATE(Y, 1)",
             "The ode function .Y.T does not have exactly one independent variable"},
            {"no derivative", "INITIAL Y(0) = 1\nFUNCTION F(T) = Y\nA = INTEGRATE(F, 1)",
             "derivative or initial of Y with respect to  is not defined"},
            {"no highest order", "INITIAL Y(0) = 1\nINITIAL Y'T(0) = 0\nA = INTEGRATE(Y, 1)",
             "Higher order derivative missing"},
            {"no lower order", "INITIAL Y'T(0) = 1\nFUNCTION Y''T(T) = 1\nA = INTEGRATE(Y''T, 1)",
             "Lower order initial missing in case of higher order derivative"},
            {"matrix built-in", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nA = INTEGRATE(Y, DET, 1)",
             "can not integrate built-in function of matrix args."},
            {"two-argument built-in", "INITIAL Y(0) = 1\nFUNCTION Y'T(T) = -Y\nA = INTEGRATE(Y, ATAN2, 1)",
             "can not integrate built-in function of more than one variable"},
            {"no system", "FUNCTION F(T) = T\nA = INTEGRATE(F, 1)", "INTEGRATE: no system of odes found"},
        },
        true);
}

}  // namespace
