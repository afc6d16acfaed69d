// Q and R typed at the terminal while FIT, MINIMIZE and NMSIMPLEX run a model
// with a long SUM: the keys are the engine's, which stops with its best point
// stored; the SUM inside took Q and abandoned the statement, and left R typed
// ahead for the next line.
#include <gtest/gtest.h>

#include <string>

#include "ptyterm.h"

using ptytest::Session;

namespace {

const std::string CR = "\r";

void started(Session &s) {
    ASSERT_TRUE(s.expect("'* ' is the command prompt")) << s.output();
    ASSERT_TRUE(s.expect("* ")) << s.output();
}

// Types a line and waits for its prompt.
void run(Session &s, const std::string &line) {
    s.type(line + CR);
    ASSERT_TRUE(s.expect(line + "\r\n")) << s.rest();
    ASSERT_TRUE(s.expect("* ")) << s.rest();
}

// After the engine's statement: the next line arrives whole (no key of the
// statement's left typed ahead of it), and the condition on what the engine
// stored holds.
void checkafter(Session &s, const std::string &cond) {
    s.type("TYPE \"after\"" + CR);
    EXPECT_TRUE(s.expect("     after\r\n")) << s.rest();
    s.type("IF " + cond + " THEN TYPE \"stored\" ELSE TYPE \"lost\"" + CR);
    EXPECT_TRUE(s.expect("     stored\r\n")) << s.rest();
    EXPECT_EQ(s.output().find("stopped by the Q key"), std::string::npos);
}

// A term of 10^6 additions in every evaluation of the model: its loop looks
// at the keys every 4096 terms, far more often than the engine does.
const std::string LONGSUM = "SUM(I, 1, 1000000, 0*I)";

// The waits for the engines' messages only bound a failure: each model value
// is a million terms, which the sanitizers' build on a loaded machine takes
// seconds over.
constexpr int WAIT = 120000;

// Q is typed alone right behind the statement's Return, so that whichever
// poll comes first meets it: the engine's own, now that the sum leaves it.
TEST(EngineKeys, QStopsTheEngineWithItsBestPointStored) {
    struct qcase {
        const char *id, *before, *statement, *message, *stored;
    };
    const qcase cases[] = {
        // V is the value at the point stored, no worse than the start's 24.2
        {"MINIMIZE", "X = -1.2; Y = 1; V = -5", "V = MINIMIZE(R, X, Y)", "MINIMIZE INTERRUPTED BY Q",
         "V = R(X, Y) AND V <= 24.2 AND V >= 0"},
        // the values at the simplex's three vertices
        {"NMSIMPLEX", "V = LIST(-7)", "V = NMSIMPLEX(R, LIST(-1.2, 1))", "SIMPLEX interrupted by Q",
         "V(1, 3) >= 0 AND V(1, 1) >= 0"},
    };
    for (const qcase &c : cases) {
        SCOPED_TRACE(c.id);
        Session s;
        started(s);
        run(s, "FUNCTION R(X, Y) = 100*(Y - X^2)^2 + (1 - X)^2 + " + LONGSUM);
        run(s, c.before);
        s.type(std::string(c.statement) + CR + "Q");
        EXPECT_TRUE(s.expect(c.message, WAIT)) << s.rest();
        ASSERT_TRUE(s.expect("* ", WAIT)) << s.rest();
        checkafter(s, c.stored);
    }
}

// R switches the fit's reports on, Q then stops it with its results stored.
TEST(EngineKeys, RAndQDuringFitAreTheFits) {
    Session s;
    started(s);
    run(s, "FUNCTION F(X) = A*SUM(I, 1, 1000000, EXP(-B*X*I/1000000))/1000000");
    run(s, "D = LIST(0.5, 1, 1.5, 2) &' LIST(2.1, 1.6, 1.3, 1.1)");
    run(s, "A = 1; B = 1");
    s.type("FIT (A, B), F TO D" + CR + "r");
    EXPECT_TRUE(s.expect("reports switched on by the R key", WAIT)) << s.rest();
    s.type("q");
    EXPECT_TRUE(s.expect("FIT INTERRUPTED BY Q", WAIT)) << s.rest();
    ASSERT_TRUE(s.expect("* ", WAIT)) << s.rest();
    checkafter(s, "SOSQ >= 0 AND STDEST >= 0");
}

}  // namespace
