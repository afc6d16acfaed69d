// Simplifying constructors and predicates: each case gives the operands as
// trees and the exact shape the constructor must return.
#include <gtest/gtest.h>

#include <string>

#include "core/nodes.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "refblocks.h"
#include "symdiff/simplify.h"
#include "testenv.h"
#include "treetext.h"

using namespace tavo;
using symdifftest::text;
using symdifftest::tree;

namespace {

// Each test runs with fctsw at 1 after a call to workspace(), and TearDown puts it back to 0 even
// when an expectation failed, so the setting does not carry over into whatever runs next in the
// same program.
class SimplifyTest : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        fctsw = 1;  // as while a derivative is built: folded constants are shared
    }
    void TearDown() override { fctsw = 0; }
};

// One row for a constructor of two operands. The operands a and b are prefix text that tree()
// reads, and result must be spelled exactly as text() prints it, so 6 divided by 4 is written
// "1.5" and a folded 2 - 5 is "-3", not "(neg 5)" or the like.
struct binarycase {
    const char *id;
    int16_t (*fn)(int16_t, int16_t);
    const char *a, *b, *result;
};

// The rows fix operand order as well as value: x/y divided by z must come back as (/ x (* z y)),
// and (* y z) in the denominator would fail. Rules that can match on either side have a row for
// each side, since a constructor may handle the two in separate branches. The "plain" and
// "no-reassoc" rows hold the opposite limit, that nothing is rearranged when no rule applies.
TEST_F(SimplifyTest, BinaryConstructors) {
    const binarycase cases[] = {
        // Add
        {"add-0-right", Add, "x", "0", "x"},
        {"add-0-left", Add, "0", "x", "x"},
        {"add-fold", Add, "2", "3", "5"},
        {"add-neg-left", Add, "(neg x)", "y", "(- y x)"},
        {"add-neg-right", Add, "x", "(neg y)", "(- x y)"},
        {"add-same", Add, "x", "x", "(* 2 x)"},
        {"add-cancel-left", Add, "(- p q)", "q", "p"},
        {"add-cancel-right", Add, "q", "(- p q)", "p"},
        {"add-plain", Add, "(* x y)", "z", "(+ (* x y) z)"},
        {"add-no-reassoc", Add, "(+ x y)", "z", "(+ (+ x y) z)"},
        // Subtract
        {"sub-same", Subtract, "(* x y)", "(* x y)", "0"},
        {"sub-0-0", Subtract, "0", "0", "0"},
        {"sub-0-right", Subtract, "x", "0", "x"},
        {"sub-0-left", Subtract, "0", "y", "(neg y)"},
        {"sub-fold", Subtract, "2", "5", "-3"},
        {"sub-neg-neg", Subtract, "(neg x)", "(neg y)", "(- y x)"},
        {"sub-neg-left", Subtract, "(neg x)", "y", "(neg (+ x y))"},
        {"sub-neg-right", Subtract, "x", "(neg y)", "(+ x y)"},
        {"sub-sum-left", Subtract, "(+ x y)", "x", "y"},
        {"sub-sum-right", Subtract, "(+ x y)", "y", "x"},
        {"sub-diff", Subtract, "(- x y)", "x", "(neg y)"},
        {"sub-plain", Subtract, "x", "y", "(- x y)"},
        // Multiply
        {"mul-0", Multiply, "x", "0", "0"},
        {"mul-1-left", Multiply, "1", "x", "x"},
        {"mul-1-right", Multiply, "x", "1", "x"},
        {"mul-m1-neg", Multiply, "(neg x)", "-1", "x"},
        {"mul-m1", Multiply, "x", "-1", "(neg x)"},
        {"mul-m1-left-neg", Multiply, "-1", "(neg x)", "x"},
        {"mul-fold", Multiply, "2", "3", "6"},
        {"mul-neg-neg", Multiply, "(neg x)", "(neg y)", "(* x y)"},
        {"mul-neg-left", Multiply, "(neg x)", "y", "(neg (* x y))"},
        {"mul-neg-right", Multiply, "x", "(neg y)", "(neg (* x y))"},
        {"mul-cancel-quot", Multiply, "x", "(/ y x)", "y"},
        {"mul-cancel-quot-left", Multiply, "(/ y x)", "x", "y"},
        {"mul-const-first", Multiply, "x", "3", "(* 3 x)"},
        {"mul-const-fold-prod", Multiply, "2", "(* 3 x)", "(* 6 x)"},
        {"mul-const-fold-quot", Multiply, "2", "(/ 3 x)", "(/ 6 x)"},
        {"mul-qcancel", Multiply, "x", "(/ y (* x z))", "(/ y z)"},
        {"mul-no-reassoc", Multiply, "(* x y)", "z", "(* (* x y) z)"},
        // Divide
        {"div-0", Divide, "0", "x", "0"},
        {"div-1", Divide, "x", "1", "x"},
        {"div-m1", Divide, "x", "-1", "(neg x)"},
        {"div-same", Divide, "x", "x", "1"},
        {"div-fold", Divide, "6", "4", "1.5"},
        {"div-neg-neg", Divide, "(neg x)", "(neg y)", "(/ x y)"},
        {"div-neg-num", Divide, "(neg x)", "y", "(neg (/ x y))"},
        {"div-neg-den", Divide, "x", "(neg y)", "(neg (/ x y))"},
        {"div-recip-power", Divide, "1", "(^ x n)", "(^ x (neg n))"},
        {"div-recip-power-const", Divide, "1", "(^ x 3)", "(^ x -3)"},
        {"div-prod-left", Divide, "(* x y)", "x", "y"},
        {"div-prod-right", Divide, "(* x y)", "y", "x"},
        {"div-by-prod-left", Divide, "x", "(* x y)", "(/ 1 y)"},
        {"div-by-prod-right", Divide, "y", "(* x y)", "(/ 1 x)"},
        {"div-powers", Divide, "(^ x 5)", "(^ x 2)", "(^ x 3)"},
        {"div-by-quot", Divide, "x", "(/ y z)", "(/ (* x z) y)"},
        {"div-quot", Divide, "(/ x y)", "z", "(/ x (* z y))"},
        {"div-common-factor", Divide, "(* x y)", "(* x z)", "(/ y z)"},
        {"div-plain", Divide, "x", "y", "(/ x y)"},
        // PowerD
        {"pow-0-0", PowerD, "0", "0", "1"},
        {"pow-exp-0", PowerD, "x", "0", "1"},
        {"pow-base-0", PowerD, "0", "x", "0"},
        {"pow-exp-1", PowerD, "x", "1", "x"},
        {"pow-fold", PowerD, "2", "3", "8"},
        {"pow-m1", PowerD, "x", "-1", "(/ 1 x)"},
        {"pow-plain", PowerD, "x", "y", "(^ x y)"},
    };
    for (const binarycase &c : cases) {
        SCOPED_TRACE(c.id);
        // Comparing text rather than node numbers keeps the check independent of where the nodes
        // were allocated and of which operand the compiler evaluates first.
        EXPECT_EQ(text(c.fn(tree(c.a), tree(c.b))), c.result);
    }
}

// The last two rows mark the depth at which Ssquare changes form. In (+ (* (+ x 1) y) z) the inner
// sum counts 1, the product 2 and the outer sum 3, and the operand is written twice. One more
// level makes 4, and the result is a power with exponent 2, which holds the operand once.
TEST_F(SimplifyTest, UnaryConstructors) {
    struct {
        const char *id;
        int16_t (*fn)(int16_t);
        // Squaring 1e-160 would give 1e-320, below the normal doubles, and 1e200 would give 1e400,
        // above them, so both stay products. 1e-150 gives 1e-300, which is still normal and folds.
        const char *a, *result;
    } cases[] = {
        {"neg-0", Negate, "0", "0"},
        {"neg-1", Negate, "1", "-1"},
        {"neg-m1", Negate, "-1", "1"},
        {"neg-const", Negate, "2.5", "-2.5"},
        {"neg-neg", Negate, "(neg x)", "x"},
        {"neg-diff", Negate, "(- x y)", "(- y x)"},
        {"neg-plain", Negate, "(* x y)", "(neg (* x y))"},
        {"sq-0", Ssquare, "0", "0"},
        {"sq-1", Ssquare, "1", "1"},
        {"sq-m1", Ssquare, "-1", "1"},
        {"sq-const", Ssquare, "3", "9"},
        // squares beyond the normal doubles stay products: folded, 1E-170
        // squared was 0, and the sum of squares of ATAN2's rule lost it
        {"sq-underflows", Ssquare, "1e-170", "(* 1e-170 1e-170)"},
        {"sq-subnormal", Ssquare, "1e-160", "(* 1e-160 1e-160)"},
        {"sq-overflows", Ssquare, "-1e200", "(* -1e+200 -1e+200)"},
        {"sq-near-the-end", Ssquare, "1e-150", "1e-300"},
        {"sq-neg", Ssquare, "(neg x)", "(* x x)"},
        {"sq-leaf", Ssquare, "x", "(* x x)"},
        {"sq-depth3", Ssquare, "(+ (* (+ x 1) y) z)", "(* (+ (* (+ x 1) y) z) (+ (* (+ x 1) y) z))"},
        {"sq-depth4", Ssquare, "(+ (* (+ (- x 1) 1) y) z)", "(^ (+ (* (+ (- x 1) 1) y) z) 2)"},
    };
    // The row type has no name, so the loop variable has to be auto.
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text(c.fn(tree(c.a))), c.result);
    }
}

// These checks compare the returned references themselves, not their text: a second entry holding
// 0 would print the same but would not equal zerox.
TEST_F(SimplifyTest, FoldedConstantsAreTheSharedEntries) {
    // 2 + (-2) folds to exactly the shared 0, so that a product by it vanishes
    EXPECT_EQ(Add(tree("2"), tree("-2")), zerox);
    // The folded sum goes straight into Multiply, which shows that the result of one constructor
    // is recognised by the next.
    EXPECT_EQ(Multiply(tree("x"), Add(tree("2"), tree("-2"))), zerox);
    EXPECT_EQ(Add(tree("0.5"), tree("0.5")), onex);
    // a negative zero is a constant of its own, not the shared 0
    int16_t negzero = storeconst(-0.0);
    EXPECT_NE(negzero, zerox);
    // Since -0.0 == 0.0 in C++, a test by value would drop this operand as "add-0-right" does. The
    // sum must keep it, and the printed "-0" shows that the sign survived.
    EXPECT_EQ(text(Add(tree("x"), negzero)), "(+ x -0)");
}

TEST_F(SimplifyTest, DivisionByTheSharedZeroAbandons) {
    // The tree is built inside the lambda, so the whole division runs under abandons(), and only
    // the message is looked for in the text it returns.
    std::string out = tavotest::abandons([&] { Divide(tree("x"), zerox); });
    EXPECT_NE(out.find("divide-by-zero in derivative function"), std::string::npos) << out;
}

TEST_F(SimplifyTest, CallsAndRelationsAreBuiltAsTheyStand) {
    // F is only entered as a name here and gets no definition, so building a call must not depend
    // on one.
    int16_t f = symtabenter("F");
    EXPECT_EQ(text(Apply(f, tree("x"))), "(F x)");
    EXPECT_EQ(text(Apply2(f, tree("1"), tree("x"))), "(F 1 x)");
    EXPECT_EQ(text(Apply3(f, tree("1"), tree("2"), tree("3"))), "(F 1 2 3)");
    EXPECT_EQ(text(Apply6(f, tree("1"), tree("2"), tree("3"), tree("4"), tree("5"), tree("x"))), "(F 1 2 3 4 5 x)");
    // Subtract turns two equal operands into 0, but a relation between equal operands, or between
    // constants as in the next line, must stay a node and not be folded to a truth value.
    EXPECT_EQ(text(Equals(tree("x"), tree("x"))), "(= x x)");
    EXPECT_EQ(text(Less(tree("1"), tree("2"))), "(< 1 2)");
}

TEST_F(SimplifyTest, Predicates) {
    EXPECT_TRUE(equaltree(tree("(* x (+ y 1))"), tree("(* x (+ y 1))")));
    // Equality is of shape, not of value: swapped factors make a different tree.
    EXPECT_FALSE(equaltree(tree("(* x y)"), tree("(* y x)")));
    // With one operand "+" reads as a TBODY node whose left is x, so this compares a leaf with a
    // node around that leaf.
    EXPECT_FALSE(equaltree(tree("x"), tree("(+ x)")));
    EXPECT_FALSE(equaltree(tree("(+ x y)"), tree("(- x y)")));
    EXPECT_EQ(depth(tree("x")), 0);
    EXPECT_EQ(depth(tree("(+ (* x y) z)")), 2);
    EXPECT_EQ(depth(tree("(F x)")), 2);  // the call and its argument link
    EXPECT_TRUE(isconst(tree("2")));
    EXPECT_FALSE(isconst(tree("x")));
    // "#1" reads as a number above FORMALBASE, not as a symbol table index, so isconst must tell
    // it from a constant's entry.
    EXPECT_FALSE(isconst(tree("#1")));
    int16_t r = 0;
    EXPECT_TRUE(qcancel(tree("x"), tree("(+ (* x y) (neg x))"), &r));
    EXPECT_EQ(text(r), "(+ y -1)") << "x*y - x is x times (y - 1)";
    // Cleared because the search above filled it; otherwise the check after the failed search
    // would prove nothing.
    r = 0;
    // The first term has the factor x but z does not, so the whole sum must be refused, with no
    // partial result left in r.
    EXPECT_FALSE(qcancel(tree("x"), tree("(+ (* x y) z)"), &r));
    EXPECT_EQ(r, 0) << "a failed search leaves the output alone";
    // The factor is taken out of the numerator, y*x becoming y, and the denominator stays as it
    // was.
    EXPECT_TRUE(qcancel(tree("x"), tree("(/ (* y x) z)"), &r));
    EXPECT_EQ(text(r), "(/ y z)");
}

TEST_F(SimplifyTest, PresenceFollowsCallsIntoUserFunctions) {
    tavotest::run("FUNCTION F(X) = X*A\rFUNCTION G(X) = G(X) + B\rFUNCTION H(X) = F(X) + G(X)");
    // Set again after the run, so that the checks below do not depend on what running the program
    // did to the switch.
    fctsw = 1;
    // C occurs in none of the three functions and serves as the name that must not be found; Y
    // occurs only as an argument.
    int16_t x = symtabenter("X"), a = symtabenter("A"), b = symtabenter("B"), c = symtabenter("C");
    int16_t y = symtabenter("Y");
    EXPECT_FALSE(ispresent(x, tree("(F Y)"))) << "X is F's own formal";
    EXPECT_TRUE(ispresent(a, tree("(F Y)")));
    EXPECT_TRUE(ispresent(y, tree("(F Y)")));
    // The argument is a constant, so B can only be found in G's body, and the search has to end
    // although that body calls G again.
    EXPECT_TRUE(ispresent(b, tree("(G 1)"))) << "a function that calls itself";
    EXPECT_FALSE(ispresent(c, tree("(G 1)")));
    // If the search alters G's entry to stop the recursion, it must put the type back, or later
    // calls would no longer see a function.
    EXPECT_EQ(symtab[symtabfind("G")].type, FUNCTION);
    // B is two calls away here, reached from H through G.
    EXPECT_TRUE(ispresent(b, tree("(H 1)")));
    EXPECT_FALSE(ispresent(c, tree("(H 1)")));
    EXPECT_TRUE(ispresent(x, tree("(UNDEFINEDFN Y)"))) << "a name that is no function yet may depend on X";
    // SIN counts as a known function, unlike the undefined name above, so only its argument
    // matters.
    EXPECT_FALSE(ispresent(x, tree("(SIN Y)")));
    EXPECT_TRUE(ispresent(x, tree("(SIN (+ Y X))")));
}

}  // namespace
