// Derivative functions: the shapes that the node rules, the call rules and
// the built-in rules build, the driver's reuse and refusals, and the guards
// against unbounded recursion. Formal k of the body shows as #k.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/derivnames.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/diff.h"
#include "symdiff/diffrules.h"
#include "symdiff/simplify.h"
#include "testenv.h"
#include "treetext.h"

using namespace tavo;

namespace {

// Each test starts from tavotest::workspace(). Tests that define the same names a second time, or
// fill the node pool, call it again themselves between their parts.
class DiffTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The body of f's derivative by x, made through diff as FIT and MINIMIZE
// call it; "##Error..." with the message when it is refused.
std::string derivative(const char *f, const char *x) {
    // diff prints its refusal and then throws abandonstmt, so the message can only be had by
    // capturing stdout. The catch below lets control reach GetCapturedStdout in that case too.
    // gtest allows one stdout capture at a time, and one left open would abort the next call.
    testing::internal::CaptureStdout();
    std::string result;
    try {
        // f must be defined already, as symtabfind only looks it up. x is entered if it is new, so
        // a case may differentiate by a symbol that its definitions never mention, such as B in
        // absent-symbol.
        int16_t d = diff(symtabfind(f), symtabenter(x));
        // A function's symbol holds its definition as a negative link. Negated, it is the index of
        // the root node, whose left is the chain of formals and whose right is the body.
        result = symdifftest::text(trinodes[-symtab[d].link].right);
    } catch (const abandonstmt &) {
    }
    std::string out = testing::internal::GetCapturedStdout();
    // An empty result means that diff threw before a body was read, and the printed text is then
    // the answer. When a body was made, the printed text is dropped, so a warning does not show
    // here; WarningsStillBuild captures it for itself.
    return result.empty() ? out : result;
}

// One case: the statements to run first (separated by \r), the function and the symbol to
// differentiate by, and the body expected in prefix form. Names are the symbol table's, so F'X is
// written .F.X. The text (* 2 #1) stands for 2*X where X is the first formal, and (+ 2) is a body
// that is a lone operand under a unary plus.
struct shapecase {
    const char *id, *definitions, *f, *x, *body;
};

// Every case gets a new workspace, because nearly all of them define F: diff hands back a
// derivative that exists already, so .F.X of one case must not be there for the next. The
// definitions must print nothing, so that a mistake in them is not taken for a wrong shape.
void expectshapes(const std::vector<shapecase> &cases) {
    for (const shapecase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        EXPECT_EQ(tavotest::run(c.definitions), "");
        EXPECT_EQ(derivative(c.f, c.x), c.body);
    }
}

// In square-twice the statement Y = F'X(1) is there to make .F.X, which is then differentiated
// like any other function. A relation's derivative is the equality of its two sides: X > 1 gives
// (= #1 1), which is 1 where the relation switches and 0 elsewhere. AND and OR add the parts of
// their operands, and NOT passes its operand's part on.
TEST_F(DiffTest, NodeRules) {
    expectshapes({
        {"square", "FUNCTION F(X) = X^2", "F", "X", "(* 2 #1)"},
        {"square-twice", "FUNCTION F(X) = X^2\rY = F'X(1)", ".F.X", "X", "(+ 2)"},
        {"global-coefficient", "FUNCTION F(X) = A*X", "F", "A", "(+ #1)"},
        {"by-the-argument", "FUNCTION F(X) = A*X", "F", "X", "(+ A)"},
        {"absent-symbol", "FUNCTION F(X) = A*X", "F", "B", "(+ 0)"},
        {"constant-exponent", "FUNCTION F(X) = X^3", "F", "X", "(* 3 (^ #1 2))"},
        {"variable-exponent", "FUNCTION F(X) = 2^X", "F", "X", "(* (LOG 2) (^ 2 #1))"},
        {"both-vary", "FUNCTION F(X) = X^X", "F", "X", "(+ (* #1 (^ #1 (- #1 1))) (* (LOG #1) (^ #1 #1)))"},
        // u'/v - u v'/v/v: no v^2 or v*v, which underflows for |v| < 1.5E-154
        {"quotient", "FUNCTION F(X) = 1/X", "F", "X", "(neg (/ (/ 1 #1) #1))"},
        {"quotient-rule", "FUNCTION F(X) = SIN(X)/X",
         "F", "X", "(- (/ (COS #1) #1) (/ (/ (SIN #1) #1) #1))"},
        {"quotient-tiny", "FUNCTION F(X) = 1/(1E-170*X)", "F", "X", "(neg (/ (/ 1 #1) (* 1e-170 #1)))"},
        {"difference", "FUNCTION F(X, Y) = X - Y", "F", "Y", "(+ -1)"},
        {"relation", "FUNCTION F(X) = X > 1", "F", "X", "(= #1 1)"},
        {"relation-absent", "FUNCTION F(X) = X > 1", "F", "B", "(+ 0)"},
        {"relation-same-sides", "FUNCTION F(X) = X <= X", "F", "X", "(+ 1)"},
        {"and-or-not", "FUNCTION F(X) = (X > 1 AND X < 2) OR NOT X", "F", "X", "(+ (+ (= #1 1) (= #1 2)) 1)"},
        {"if", "FUNCTION F(X) = IF X > 0 THEN X ELSE -X", "F", "X", "(if (> #1 0) 1 -1)"},
        {"if-equal-branches", "FUNCTION F(X) = IF X > 0 THEN 1 ELSE 2", "F", "X", "(+ 0)"},
        {"local-assignment", "FUNCTION F(X) = Y _ X*X", "F", "X", "(_= Y (* 2 #1))"},
        {"unused-formal", "FUNCTION F(X, Y) = X*X", "F", "Y", "(+ 0)"},
        {"function-symbol", "FUNCTION G(X) = X\rFUNCTION F(X) = G + X", "F", "X", "(+ .G.X 1)"},
        {"user-derivative-leaf", "FUNCTION G(T) = T\rFUNCTION G'T(T) = 5\rFUNCTION F(X) = G + X", "F", "T",
         "(+ .G.T)"},
    });
}

TEST_F(DiffTest, CallRules) {
    expectshapes({
        {"chain", "FUNCTION G(U) = U^2\rFUNCTION F(X) = G(2*X)", "F", "X", "(* 2 (.G.U (* 2 #1)))"},
        {"chain-global", "FUNCTION G(U) = U*A\rFUNCTION F(X) = G(X)", "F", "A", "(.G.A #1)"},
        {"chain-argument", "FUNCTION G(U) = U*A\rFUNCTION F(X) = G(X)", "F", "X", "(.G.U #1)"},
        {"chain-two-arguments", "FUNCTION G(U, V) = U*V\rFUNCTION F(X) = G(X, X*X)", "F", "X",
         "(+ (.G.U #1 (* #1 #1)) (* (.G.V #1 (* #1 #1)) (* 2 #1)))"},
        {"chain-recursive", "FUNCTION F(X) = IF X < 1 THEN 1 ELSE X*F(X-1)", "F", "X",
         "(if (< #1 1) 0 (+ (F (- #1 1)) (* (.F.X (- #1 1)) #1)))"},
        {"undefined-callee", "FUNCTION F(X) = H(X)", "F", "X", "(.H.X #1)"},
        {"undefined-callee-by-itself", "FUNCTION F(X) = H(X)", "F", "H", "(+ 1)"},
        {"functional-parameter", "WARNSW = 0\rFUNCTION F(X, G) = G(X)", "F", "X", "(+ 0)"},
        {"sum", "FUNCTION F(X) = SUM(I, 1, N, X^I)", "F", "X", "(SUM I 1 N (* I (^ #1 (- I 1))))"},
        {"sum-absent", "FUNCTION F(X) = SUM(I, 1, N, X^I)", "F", "B", "(+ 0)"},
        {"integral-upper", "FUNCTION F(X) = INTEGRAL(T, 0, X, T^2)", "F", "X", "(^ #1 2)"},
        {"integral-inside", "FUNCTION F(X) = INTEGRAL(T, 0, 1, X*T)", "F", "X", "(INTEGRAL T 0 1 T)"},
        {"integral-constant", "FUNCTION F(X) = INTEGRAL(T, A, 2, X)", "F", "X", "(- 2 A)"},
        {"eval", "FUNCTION F(X) = EVAL(V, X, V^2)", "F", "X", "(EVAL V #1 (* 2 V))"},
        {"root", "FUNCTION F(X) = ROOT(V, A, B, V - X)", "F", "X", "(+ 1)"},
        {"root-general", "FUNCTION F(X) = ROOT(V, 0, 1, V*V - X)", "F", "X",
         "(EVAL V (ROOT V 0 1 (- (* V V) #1)) (neg (/ -1 (* 2 V))))"},
        {"product", "FUNCTION F(X) = PRODUCT(I, 1, N, X)", "F", "X", "(SUM I 1 N (PRODUCT J. 1 N (if (= I J.) 1 #1)))"},
        {"product-zero-term", "FUNCTION F(X) = PRODUCT(I, 1, N, X)", "F", "B",
         "(SUM I 1 N 0)"},
    });
}

// A constant order of a Bessel function selects the shape when the derivative is made: order 0
// gives the single term, order 2 the half difference of orders 1 and 3. A formal or global order
// leaves the choice to an IF in the body, even where N has the value 3 at that moment, since N may
// change later. LOOKUP has a central difference with the step 0.01*ABS(X) + 1e-05, which at X = 2
// is 0.02001.
TEST_F(DiffTest, BuiltinRuleShapes) {
    // rules whose shape depends on their arguments or on defaults
    expectshapes({
        {"sin-constant-first", "FUNCTION F(X) = SIN(2*X)", "F", "X", "(* 2 (COS (* 2 #1)))"},
        {"abs", "FUNCTION F(X) = ABS(X)", "F", "X", "(SIGN #1)"},
        {"floor", "FUNCTION F(X) = FLOOR(X)", "F", "X", "(= (FLOOR #1) #1)"},
        {"log-base", "FUNCTION F(X) = LOG(X, 2)", "F", "X", "(/ 1 (* #1 (LOG 2)))"},
        {"log-of-base", "FUNCTION F(B) = LOG(8, B)", "F", "B", "(neg (/ (LOG 8) (* #1 (* (LOG #1) (LOG #1)))))"},
        {"atan2-other", "FUNCTION F(Y) = ATAN2(Y, 5)", "F", "Z", "(+ 0)"},
        {"asec-sign", "FUNCTION F(X) = ASEC(X)", "F", "X", "(/ (SIGN #1) (* #1 (SQRT (- (* #1 #1) 1))))"},
        {"bessj-0", "FUNCTION F(X) = BESSJ(X, 0)", "F", "X", "(neg (BESSJ #1 1))"},
        {"bessj-order-left-out", "FUNCTION F(X) = BESSJ(X)", "F", "X", "(neg (BESSJ #1 1))"},
        {"bessj-2", "FUNCTION F(X) = BESSJ(X, 2)", "F", "X", "(/ (- (BESSJ #1 1) (BESSJ #1 3)) 2)"},
        {"bessj-formal-order", "FUNCTION F(X, N) = BESSJ(X, N)", "F", "X",
         "(if (= #2 0) (neg (BESSJ #1 1)) (/ (- (BESSJ #1 (- #2 1)) (BESSJ #1 (+ #2 1))) 2))"},
        {"bessj-global-order", "N = 3\rFUNCTION F(X) = BESSJ(X, N)", "F", "X",
         "(if (= N 0) (neg (BESSJ #1 1)) (/ (- (BESSJ #1 (- N 1)) (BESSJ #1 (+ N 1))) 2))"},
        {"bessk-0", "FUNCTION F(X) = BESSK(X, 0)", "F", "X", "(neg (BESSK #1 1))"},
        {"bessi-0", "FUNCTION F(X) = BESSI(X, 0)", "F", "X", "(BESSI #1 1)"},
        {"expintn", "FUNCTION F(X) = EXPINTN(X, 1)", "F", "X", "(neg (EXPINTN #1 0))"},
        {"jacobidn-m0", "FUNCTION F(U) = JACOBIDN(U, 0)", "F", "U", "(+ 0)"},
        {"beta-shape", "FUNCTION F(A) = BETA(A, 2)", "F", "A", "(JBETA 1 #1 2)"},
        {"gaussf-defaults", "FUNCTION F(X) = GAUSSF(X)", "F", "X", "(GAUSSD #1 0 1)"},
        {"gaussf-mean", "FUNCTION F(M) = GAUSSF(1, M)", "F", "M", "(neg (GAUSSD 1 #1 1))"},
        {"gaussi", "FUNCTION F(X) = GAUSSI(X)", "F", "X", "(/ 1 (GAUSSD (GAUSSI #1 0 1) 0 1))"},
        {"max-two", "FUNCTION F(X) = MAX(X, 2)", "F", "X", "(if (< 2 #1) 1 0)"},
        {"min-three", "FUNCTION F(X, Y, Z) = MIN(X, Y, Z)", "F", "X", "(if (< #1 (MIN #2 #3)) 1 (if (< #2 #3) 0 0))"},
        {"max-one", "FUNCTION F(X) = MAX(X*X)", "F", "X", "(* 2 #1)"},
        {"typeout", "FUNCTION F(X) = TYPEOUT(X^2)", "F", "X", "(TYPEOUT (* 2 #1))"},
        {"lookup", "T = (1:3)' &' (1:3)'\rFUNCTION F(X) = LOOKUP(T, X)", "F", "X",
         "(/ (- (LOOKUP T (+ #1 (+ (* 0.01 (ABS #1)) 1e-05))) (LOOKUP T (- #1 (+ (* 0.01 (ABS #1)) 1e-05)))) "
         "(* 2 (+ (* 0.01 (ABS #1)) 1e-05)))"},
        {"chisqf-central-written-zero", "FUNCTION F(X) = CHISQF(X, 2, 0)", "F", "X",
         "(* 0.5 (GAMMAD (/ #1 2) 1 1 0))"},
    });
}

// By L, the weights' term is half the difference of the distributions with 4 and with 2 degrees of
// freedom.
TEST_F(DiffTest, NoncentralSeries) {
    tavotest::run("FUNCTION F(L) = CHISQF(3, 2, L)\rFUNCTION G(X, L) = CHISQF(X, 2, L)");
    // every central term is free of L: only the weights' term and an empty series
    EXPECT_EQ(derivative("F", "L"),
              "(+ (/ (- (CHISQF 3 4 #1) (CHISQF 3 2 #1)) 2) (* (EXP (neg (/ #1 2))) (if (= (/ #1 2) 0) 0 (SUM K. 1 8 0))))");
    // L is the second formal of G, hence #2 here where F had #1. Only the start of the series is
    // compared: the weight of term K. is (L/2)^K. over GAMMA(K. + 1), which is K. factorial.
    std::string g = derivative("G", "X");
    EXPECT_NE(g.find("(SUM K. 1 8 (* (/ (^ (/ #2 2) K.) (GAMMA (+ K. 1)))"), std::string::npos) << g;
}

// Asking again for a derivative must give the same symbol with the same nodes, whether diff made
// it or the user wrote it.
TEST_F(DiffTest, ReuseAndUserDefinitions) {
    tavotest::run("FUNCTION F(X) = X^2");
    int16_t f = symtabfind("F"), x = symtabfind("X");
    int16_t d = diff(f, x);
    // The link is kept for comparison because the symbol's index alone would not tell: a rebuild
    // could hang new nodes on the same symbol.
    int16_t link = symtab[d].link;
    EXPECT_EQ(diff(f, x), d);
    EXPECT_EQ(symtab[d].link, link) << "nothing is rebuilt";
    EXPECT_STREQ(symtab[d].name, ".F.X");
    // the derivative shares F's formal chain
    EXPECT_EQ(trinodes[-link].left, trinodes[-symtab[f].link].left);
    // a user's own F'Y is taken as it stands
    tavotest::run("FUNCTION F'Y(X) = 42");
    // F does not contain Y, so the rules would give 0. The user's 42, and its link, must survive
    // the call to diff.
    int16_t user = symtabfind(".F.Y");
    int16_t userlink = symtab[user].link;
    EXPECT_EQ(diff(f, symtabfind("Y")), user);
    EXPECT_EQ(symtab[user].link, userlink);
}

TEST_F(DiffTest, CallingContractOfTheEngines) {
    // FIT and MINIMIZE: the derivative of a model by each parameter, a formal
    // or a global, is a FUNCTION with the model's formals, called with the
    // model's own arguments
    tavotest::run("FUNCTION M(T, A, B) = A*EXP(-B*T)\rFUNCTION N(T) = C*EXP(-K*T)\rC = 2\rK = 0.5");
    int16_t m = symtabfind("M"), n = symtabfind("N");
    for (const char *p : {"A", "B"}) {
        SCOPED_TRACE(p);
        int16_t d = diff(m, symtabfind(p));
        // The index must be positive before it is used below to reach symtab and, through the
        // link, trinodes.
        ASSERT_GT(d, 0);
        EXPECT_EQ(symtab[d].type, FUNCTION);
        // All three formals stay, although the derivative by A no longer contains A, so an engine
        // can pass the same argument list to the model and to each derivative.
        EXPECT_EQ(ufargs(d), 3);
        EXPECT_EQ(trinodes[-symtab[d].link].left, trinodes[-symtab[m].link].left) << "M's formals, in M's order";
        EXPECT_EQ(diff(m, symtabfind(p)), d);
    }
    for (const char *p : {"C", "K"}) {
        SCOPED_TRACE(p);
        int16_t d = diff(n, symtabfind(p));
        EXPECT_EQ(ufargs(d), 1);
    }
    EXPECT_EQ(tavotest::run("DA = M'A(1.5, 2, 0.5)\rDB = M'B(1.5, 2, 0.5)\rDC = N'C(1.5)\rDK = N'K(1.5)"), "");
    // With T = 1.5 and B = 0.5 the exponent is -0.75. The derivative by A is the bare exponential,
    // and that by B brings down -T*A = -1.5*2. N takes only T and reads the same values, 2 and
    // 0.5, from the globals C and K, so its two results equal M's.
    EXPECT_DOUBLE_EQ(tavotest::rowsof("DA")[0][0], std::exp(-0.75));
    EXPECT_DOUBLE_EQ(tavotest::rowsof("DB")[0][0], -2 * 1.5 * std::exp(-0.75));
    EXPECT_DOUBLE_EQ(tavotest::rowsof("DC")[0][0], std::exp(-0.75));
    EXPECT_DOUBLE_EQ(tavotest::rowsof("DK")[0][0], -2 * 1.5 * std::exp(-0.75));
    // the ODE Jacobian: an entry that is the constant 0 or 1 is a unary plus
    // over exactly the shared entry
    tavotest::run("FUNCTION DY(T, Y, Z) = Y + 3*Z");
    int16_t dy = symtabfind("DY");
    int16_t one = diff(dy, symtabfind("Y")), zero = diff(dy, symtabfind("T"));
    // The right of the root leads to the body's top node, and its left is compared with onex and
    // zerox as an index. Another node holding the value 1 would therefore fail, even though it
    // evaluates the same.
    const trinode bodyone = trinodes[-trinodes[-symtab[one].link].right];
    const trinode bodyzero = trinodes[-trinodes[-symtab[zero].link].right];
    EXPECT_EQ(bodyone.op, TBODY);
    EXPECT_EQ(bodyone.left, onex);
    EXPECT_EQ(bodyzero.op, TBODY);
    EXPECT_EQ(bodyzero.left, zerox);
    // This must come before the next check, whose call to diff makes .DY.Z. Up to here only the
    // derivatives by Y and T have been asked for.
    EXPECT_LE(symtabfind(".DY.Z"), 0) << "the ODE code looks a name up before it asks for it";
    EXPECT_EQ(symdifftest::text(trinodes[-symtab[diff(dy, symtabfind("Z"))].link].right), "(+ 3)");
}

// The statement Y = ... is there to have .G.A, .G.F and .G.X made while F is U*A; .G.Y is the
// user's own. Links are noted before F is deleted, to show afterwards which definitions were left
// alone.
TEST_F(DiffTest, ChangesOfACalleeReachTheCallersDerivatives) {
    tavotest::run("FUNCTION F(U) = U*A\rFUNCTION G(X) = F(X)*2\rFUNCTION G'Y(X) = 5\rY = G'A(1) + G'F(1) + G'X(1)");
    int16_t ga = symtabfind(".G.A"), gf = symtabfind(".G.F"), gx = symtabfind(".G.X"), gy = symtabfind(".G.Y");
    int16_t gflink = symtab[gf].link, gylink = symtab[gy].link;
    tavotest::run("DELETE F");
    // made from F's former definition: made again when next used
    EXPECT_EQ(symtab[ga].type, UNKNOWN);
    // The symbols stay in the table under the same index and only their type goes back to UNKNOWN,
    // which is the state from which diff makes a derivative anew.
    EXPECT_EQ(symtab[gx].type, UNKNOWN);
    // by F itself, and the user's own: kept
    EXPECT_EQ(symtab[gf].type, FUNCTION);
    EXPECT_EQ(symtab[gf].link, gflink);
    EXPECT_EQ(symtab[gy].link, gylink);
    tavotest::run("FUNCTION F(U) = U*B\rB = 3\rV = G'A(1)\rW = G'B(1)");
    // F is now U*B, so G is 2*X*B: its derivative by A is 0, and by B at X = 1 it is 2.
    EXPECT_EQ(tavotest::rowsof("V")[0][0], 0) << "2 had G'A been kept";
    EXPECT_EQ(tavotest::rowsof("W")[0][0], 2);
}

TEST_F(DiffTest, Refusals) {
    tavotest::run("FUNCTION F(X) = X^2\rS = 1");
    struct {
        const char *id, *f, *x, *message;
    } cases[] = {
        {"not-a-function", "S", "X", "##Error: S is not a user function. its derivative is not computable\n\n"},
        {"wrt-constant", "F", "PI", "##Error: illegal derivative name construct\n"},
    };
    // PI is marked as a constant by hand, before the loop, since the case wrt-constant depends on
    // the symbol's type.
    symtab[symtabenter("PI")].type = CONSTANT;
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(derivative(c.f, c.x), c.message);
    }
    // The name that the derivative would take is occupied by a scalar. diff must refuse it and, as
    // the check after it shows, leave that scalar's type as it was.
    symtab[symtabenter(".F.Z")].type = SCALAR;
    EXPECT_EQ(derivative("F", "Z"), "##Error: the name .F.Z is not available\n");
    EXPECT_EQ(symtab[symtabfind(".F.Z")].type, SCALAR);
    // too long a derivative name
    tavotest::run("FUNCTION ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567(X) = X");
    // The function's own name, 34 characters, is accepted; the derivative's adds two dots and the
    // X, and that is what goes past the limit.
    EXPECT_NE(derivative("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567", "X").find("too long"), std::string::npos);
}

// LOGGAMMA can be differentiated once, giving DIGAMMA, so its refusal comes only with the second
// derivative. In root-without-variable the rule divides by the derivative of X - 1 by V, which is
// 0 because V does not occur in it.
TEST_F(DiffTest, RuleRefusals) {
    tavotest::expectmessages(
        {
            {"digamma", "FUNCTION F(X) = DIGAMMA(X)\rY = F'X(1)", "##Error: DIFF: DIGAMMA is not a differentiable builtin function"},
            {"second-of-loggamma", "FUNCTION F(X) = LOGGAMMA(X)\rY = F''X(1)",
             "##Error: DIFF: DIGAMMA is not a differentiable builtin function"},
            {"matrix-code", "M = 1:3\rFUNCTION F(X) = NROWS(M)\rY = F'X(1)", "##Error: DIFF: NROWS is not a differentiable builtin function"},
            {"count", "FUNCTION F(X) = SIN(X, 2)\rY = F'X(1)", "##Error: function SIN takes 1 arguments; 1 are mandatory"},
            {"count-atan2", "FUNCTION F(X) = ATAN2(X)\rY = F'X(1)", "##Error: function ATAN2 takes 2 arguments; 2 are mandatory"},
            {"root-without-variable", "FUNCTION F(X) = ROOT(V, 0, 1, X - 1)\rY = F'X(1)",
             "##Error: divide-by-zero in derivative function"},
            {"too-many-arguments", "FUNCTION F(X) = G(X, X)\rFUNCTION G(U) = U\rY = F'X(1)",
             "##Error: illegal derivative name construct"},
            {"string-callee", "FUNCTION H(X) = S(X)\rS = \"abc\"\rY = H'X(1)",
             "##Error: DIFF: invalid symbol for function being applied"},
        },
        true);
}

// The derivative's name is in the table by the time the rule fails. It must stay UNKNOWN, as a
// symbol of type FUNCTION would be handed out as finished at the next request, and fctsw must be
// back at 0.
TEST_F(DiffTest, ErrorsLeaveTheDerivativeUnmade) {
    tavotest::run("FUNCTION F(X) = X * DIGAMMA(X)");
    EXPECT_NE(derivative("F", "X").find("DIGAMMA is not a differentiable"), std::string::npos);
    int16_t d = symtabfind(".F.X");
    ASSERT_GT(d, 0);
    EXPECT_EQ(symtab[d].type, UNKNOWN);
    EXPECT_EQ(fctsw, 0);
    // after the body is mended, the same name is made
    tavotest::run("FUNCTION F(X) = X * X");
    EXPECT_EQ(derivative("F", "X"), "(* 2 #1)");
}

// diff is called directly because derivative() discards what was printed once a body exists. The
// order of the three calls is the order of the warnings expected.
TEST_F(DiffTest, WarningsStillBuild) {
    tavotest::run("FUNCTION F(X) = INTEGRAL(T, 0, 1, T*X)\rFUNCTION G(X, N) = BESSJ(X, N)\rFUNCTION H(X, G) = G(X)");
    testing::internal::CaptureStdout();
    int16_t t = symtabfind("T"), n = symtabfind("N"), x = symtabfind("X");
    diff(symtabfind("F"), t);
    diff(symtabfind("G"), n);
    diff(symtabfind("H"), x);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "Warning: Diff wrt variable of integration is dubious\n"
              "Warning: Can not differentiate BESSJ with respect to second arg.\n\n"
              "Warning: Differentiating a formal functional parameter\n");
    // After the warning the order's share counts as 0, so a derivative exists and can be called.
    EXPECT_EQ(symdifftest::body(".G.N"), "(+ 0)");
}

// A request for a derivative that is still being made is refused, and the message names the one
// that closes the circle: P'X needs Q'X, which needs P'X. K and F2 never ask for the same name
// twice: K'X needs F2'X'X, that needs K'X'X, and so on one order higher each time, until the
// name's length stops it.
TEST_F(DiffTest, UnboundedRecursionIsAnError) {
    // a body that calls its own derivative would ask for it again without end
    std::string out = tavotest::run("FUNCTION F(X) = X * F'X(X)\rY = F'X(1)");
    EXPECT_EQ(out, "##Error: DIFF: derivative of F wrt X is needed to make itself\n");
    // through another function
    out = tavotest::run("FUNCTION P(X) = Q'X(X)\rFUNCTION Q(X) = P'X(X) + 1\rY = P'X(1)");
    EXPECT_EQ(out, "##Error: DIFF: derivative of P wrt X is needed to make itself\n");
    // mutually defined derivatives stop at the longest name
    out = tavotest::run("FUNCTION K(X) = F2'X(X) * X\rFUNCTION F2(X) = K(X)\rY = K'X(1)");
    EXPECT_NE(out.find("too long"), std::string::npos) << out;
    // the workspace goes on working
    EXPECT_EQ(tavotest::run("FUNCTION G(X) = X^2\rY = G'X(3)"), "");
    EXPECT_EQ(tavotest::rowsof("Y")[0][0], 6);
}

// The depth limit lies between the two sizes tried here: 12000 additions are refused with a
// message and 4000 are differentiated.
TEST_F(DiffTest, DeepBodiesAreRefusedNotOverflowed) {
    // a sum of n terms nests its nodes n deep
    std::string body = "X";
    for (int i = 0; i < 12000; ++i) body += "+X";
    tavotest::run("FUNCTION F(X) = " + body);
    EXPECT_EQ(derivative("F", "X"), "##Error: DIFF: expression nested too deeply to differentiate\n");
    tavotest::workspace();
    body = "SIN(X)";
    for (int i = 0; i < 4000; ++i) body += "+SIN(X)";
    tavotest::run("FUNCTION G(X) = " + body);
    // Twelve characters show four nested sums, enough to tell a body from an error text. The value
    // below checks the rest: each of the 4001 terms gives COS(0) = 1.
    EXPECT_EQ(derivative("G", "X").substr(0, 12), "(+ (+ (+ (+ ");
    EXPECT_EQ(tavotest::run("Y = G'X(0)"), "");
    EXPECT_EQ(tavotest::rowsof("Y")[0][0], 4001);
}

TEST_F(DiffTest, DeepChainsStayExact) {
    // ten levels of user functions, each derivative made on first use
    std::string defs = "FUNCTION P1(X) = X^2";
    for (int k = 2; k <= 10; ++k)
        defs += "\rFUNCTION P" + std::to_string(k) + "(X) = 3*P" + std::to_string(k - 1) + "(X) - X";
    defs += "\rFUNCTION S1(X) = SIN(X)";
    for (int k = 2; k <= 10; ++k) defs += "\rFUNCTION S" + std::to_string(k) + "(X) = SIN(S" + std::to_string(k - 1) + "(X))";
    EXPECT_EQ(tavotest::run(defs + "\rV = P10'X(2)\rW = S10'X(0.9)"), "");
    // P1' = 4 at 2, then Pk' = 3 P(k-1)' - 1: integers, exactly
    double dp = 4;
    // The values run 4, 11, 32 and on to 68891, all integers that a double holds exactly, so the
    // comparison below needs no tolerance.
    for (int k = 2; k <= 10; ++k) dp = 3 * dp - 1;
    EXPECT_EQ(tavotest::rowsof("V")[0][0], dp);
    // S10' is the product of the cosines along the chain
    long double s = 0.9L, ds = 1;
    for (int k = 1; k <= 10; ++k) {
        // The cosine is taken at the argument of the current level before s moves on to the sine.
        // The first factor is cos(0.9) and the second cos(sin(0.9)); with the two lines exchanged
        // the chain would start one level too late.
        ds *= cosl(s);
        s = sinl(s);
    }
    double w = tavotest::rowsof("W")[0][0];
    // The reference is worked out in long double, and the tolerance is relative: 32 times 2.2e-16,
    // for the rounding of ten sines, cosines and products.
    EXPECT_NEAR(w, double(ds), 32 * 2.2e-16 * std::fabs(double(ds)));
    // The body refers to S9'X by name, so a chain of ten levels does not copy the inner
    // derivatives into the outer ones.
    EXPECT_EQ(tavotest::run("TYPE S10'X"), "FUNCTION S10'X(X) = S9'X(X)*COS(S9(X))\n");
}

// A derivative that outgrows the node pool is named in the pool's message;
// elsewhere the message is the pool's own.
TEST_F(DiffTest, PoolFullNamesTheDerivative) {
    // Each further derivative of ATAN2 is a larger expression, and the eighth is the one that does
    // not fit. In the table its name carries one leading dot and one .X for each order.
    std::string out = tavotest::run("FUNCTION A(X) = ATAN2(X, 1)\rY = A'X'X'X'X'X'X'X'X(0.7)");
    EXPECT_EQ(out,
              "##Error: trinode array can not grow. delete unneeded functions: the derivative A'X'X'X'X'X'X'X'X "
              "does not fit in the 32767 nodes of the expression pool beside the functions already defined\n");
    // nodesfordiff must be 0 again after the failure, and the derivative that did not fit must be
    // left UNKNOWN, not half made.
    EXPECT_EQ(nodesfordiff, 0);
    EXPECT_EQ(symtab[symtabfind("........A.X.X.X.X.X.X.X.X")].type, UNKNOWN);
    // the seventh was made, and the pool serves again once collected
    EXPECT_EQ(symtab[symtabfind(".......A.X.X.X.X.X.X.X")].type, FUNCTION);
    EXPECT_EQ(tavotest::run("DELETE A\rFUNCTION B(X) = ATAN2(X, 1)\rY = B'X'X(0.7)"), "");
    // The second derivative of the arctangent is -2*x/(1 + x^2)^2, at 0.7 -1.4/2.2201.
    EXPECT_NEAR(tavotest::rowsof("Y")[0][0], -0.63060222512499436962, 1e-15);

    // definitions alone fill the pool: 20 bodies of 2000 nodes
    tavotest::workspace();
    std::string body = "X";
    for (int i = 0; i < 2000; ++i) body += "+X";
    std::string defs;
    // Twenty bodies with 2000 additions each need at least 40000 nodes, more than the pool's
    // 32767, without any derivative being asked for.
    for (int k = 1; k <= 20; ++k) defs += "FUNCTION F" + std::to_string(k) + "(X) = " + body + "\r";
    out = tavotest::run(defs);
    // The newline straight after "functions" matters: it shows that the message ends there,
    // without the part that names a derivative.
    EXPECT_NE(out.find("##Error: trinode array can not grow. delete unneeded functions\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("derivative"), std::string::npos) << out;
}

TEST_F(DiffTest, RuleTableMatchesTheTokenTable) {
    // every row names a built-in of that code, and every rule the dispatch
    // can reach is in the table once
    for (int k = 0; k < ndiffrules; ++k) {
        const diffrulerow &row = diffruletable[k];
        SCOPED_TRACE(row.name);
        int16_t s = symtabfind(row.name);
        ASSERT_GT(s, 0);
        EXPECT_EQ(symtab[s].type, row.code);
        // Looking the rule up by code and comparing it with the row also catches a code entered
        // twice with different rules, as one of the two rows would then disagree.
        EXPECT_EQ(diffruleof(row.code), row.rule);
    }
    // The loop above cannot notice a row that is missing, so the count is fixed here; adding or
    // removing a rule means changing this number.
    EXPECT_EQ(ndiffrules, 87);
    // the names the rules call are built-ins
    const char *called[] = {"FLOOR", "CEILING", "SIGN", "EXP", "LOG", "SQRT", "SIN", "SIND", "COS", "COSD",
                            "COSEC", "SEC", "TAN", "COTAN", "SINH", "COSH", "TANH", "COSECH", "SECH", "COTANH",
                            "DIGAMMA", "GAMMA", "BESSJ", "BESSY", "BESSI", "BESSK", "LEG", "ALEG", "EXPINTN",
                            "IGAMMA", "JGAMMA", "BETA", "IBETA", "JBETA", "JACOBISN", "JACOBICN", "JACOBIDN",
                            "GAUSSD", "GAUSSI", "GAMMAF", "GAMMAD", "BETAF", "BETAD", "CHISQD", "CHISQF", "QFD",
                            "LOOKUP", "TYPEOUT", "MAX", "MIN", "SUM", "INTEGRAL", "EVAL", "ROOT", "PRODUCT", "ABS",
                            "JACOBIAM", "LE1", "LE2", "EL2"};
    // A derivative's body calls these by name, so each must be in the table with a negative type,
    // the mark of a built-in. DIGAMMA belongs here although it has no rule of its own, because the
    // rule for LOGGAMMA calls it.
    for (const char *name : called) {
        SCOPED_TRACE(name);
        int16_t s = symtabfind(name);
        ASSERT_GT(s, 0);
        EXPECT_LT(symtab[s].type, 0);
    }
}

}  // namespace
