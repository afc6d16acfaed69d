// Number theory: factors and divisors up to 2^53, primes, n-th primes, the
// extended gcd and permutation parity, against SymPy's tables.
#include <gtest/gtest.h>

#include "core/fptrap.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"
#include "linalg/matbuiltins.h"
#include "linalg/numtheory.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks the number-theory functions on small cases, at the limits of their argument ranges and
// against tables in mb_factor.txt. Results in matrix form are held in a harrayptr and compared
// exactly, since every value is an integer that a double represents. Most bad arguments abandon
// the statement and are caught by errorof, but egcd only warns and returns zeros, so its test uses
// printedby. That warning depends on the WARNSW entry, which setwarn changes in the workspace
// prepared by SetUp.
class NumtheoryTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    void setwarn(double v) { symtab[symtabfind("WARNSW")].val.rval = v; }
};

TEST_F(NumtheoryTest, FactorsAndDivisorsOfSmallNumbers) {
    EXPECT_TRUE(sameas(harrayptr(_primefact(360)).get(), col({2, 2, 2, 3, 3, 5}).get()));
    harrayptr one(_primefact(1));
    // 1 has no prime factors: the result is an empty column, 0 by 1, not a failure.
    EXPECT_EQ(one->rows, 0);
    EXPECT_EQ(one->cols, 1);
    EXPECT_TRUE(sameas(harrayptr(_divisors(12)).get(), col({1, 2, 3, 4, 6, 12}).get()));
    EXPECT_TRUE(sameas(harrayptr(_divisors(1)).get(), col({1}).get()));
    EXPECT_TRUE(sameas(harrayptr(_divisors(16)).get(), col({1, 2, 4, 8, 16}).get()));
    // A fraction, a negative number, zero and 2^53 itself, the first integer past the range. The
    // divisor function reports under the name FACTOR as well.
    for (double bad : {0.5, -3.0, 0.0, 9007199254740992.0}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorof([&] { _primefact(bad); }), "##Error: FACTOR: argument must be a positive integer < 2^53 -1\n");
        EXPECT_EQ(errorof([&] { _divisors(bad); }), "##Error: FACTOR: argument must be a positive integer < 2^53 -1\n");
    }
}

// Large primes and products of two primes near the square root are the slow
// cases of trial division; they must still take well under a second.
TEST_F(NumtheoryTest, FactorsAndDivisorsUpTo2To53AgainstSympy) {
    reftable ref("mb_factor.txt");
    // Blocks are numbered from 0 without a gap, and the first missing number ends the loop. has()
    // is needed for that, because operator[] records a test failure for an unknown name.
    for (int k = 0; ref.has("factor" + std::to_string(k)); ++k) {
        const double n = hk(ref["factor" + std::to_string(k)], 1);
        SCOPED_TRACE(testing::Message() << std::fixed << n);
        EXPECT_TRUE(sameas(harrayptr(_primefact(n)).get(), ref["factors" + std::to_string(k)]));
        EXPECT_TRUE(sameas(harrayptr(_divisors(n)).get(), ref["divisors" + std::to_string(k)]));
    }
}

// Q pressed during a long factorisation or prime search ends the statement
// at the next poll instead of running to the end.
TEST_F(NumtheoryTest, QuitKeyStopsLongSearches) {
    // Stands in for the key press and stays set for all four calls; it must be cleared at the end,
    // or later long searches would stop too.
    stopsw = 1;
    EXPECT_EQ(errorof([] { _primefact(9007199254740881.0); }), "##Error: FACTOR INTERRUPTED BY Q\n");
    EXPECT_EQ(errorof([] { _divisors(9007199254740881.0); }), "##Error: FACTOR INTERRUPTED BY Q\n");
    EXPECT_EQ(errorof([] { nprime(134217727); }), "##Error: NPRIME INTERRUPTED BY Q\n");
    EXPECT_EQ(errorof([] { _primes(4294967295.0); }), "##Error: PRIMES INTERRUPTED BY Q\n");
    stopsw = 0;
}

TEST_F(NumtheoryTest, Primes) {
    // For the limit 1 the result is the single element 1, not an empty column.
    EXPECT_TRUE(sameas(harrayptr(_primes(1)).get(), col({1}).get()));
    EXPECT_TRUE(sameas(harrayptr(_primes(2)).get(), col({2}).get()));
    EXPECT_TRUE(sameas(harrayptr(_primes(4)).get(), col({2, 3}).get()));
    EXPECT_TRUE(sameas(harrayptr(_primes(10)).get(), col({2, 3, 5, 7}).get()));
    harrayptr p11(_primes(11));
    // The limit is inclusive: 11 is itself the last prime returned.
    EXPECT_EQ(hk(p11.get(), p11->rows), 11.0);
    reftable ref("mb_factor.txt");
    EXPECT_TRUE(sameas(harrayptr(_primes(2000)).get(), ref["primes2000"]));
    for (int k : {0, 1}) {
        // Each block holds a limit, the number of primes up to it and the largest of them, so a
        // long list is checked without storing it.
        const harray *b = ref["pibound" + std::to_string(k)];
        harrayptr p(_primes(hk(b, 1)));
        EXPECT_EQ(p->rows, hk(b, 2));
        EXPECT_EQ(hk(p.get(), p->rows), hk(b, 3));
    }
    // 2^32 is refused, while 2^32 - 1 passes the range check, as the interrupted search above
    // shows.
    for (double bad : {0.0, 2.5, 4294967296.0}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorof([&] { _primes(bad); }),
                  "##Error: PRIMES: argument must be a positive integer less than 2^32-1\n");
    }
}

TEST_F(NumtheoryTest, NthPrime) {
    reftable ref("mb_factor.txt");
    const harray *t = ref["nprime"];
    for (int i = 1; i <= t->rows; ++i) {
        const double n = hel(t, i, 1);
        if (n > 1e7) continue;  // the largest cases run in the benchmark program
        SCOPED_TRACE(n);
        EXPECT_EQ(nprime(n), hel(t, i, 2));
    }
    // 2^27 is the first value too large; 2^27 - 1 is accepted in the test of the quit key.
    for (double bad : {0.0, 1.5, 134217728.0}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errorof([&] { nprime(bad); }),
                  "##Error: NPRIME: argument must be a positive integer less than 2^27-1\n");
    }
}

TEST_F(NumtheoryTest, ExtendedGcd) {
    // The column is the gcd and the two factors: 240 * (-9) + 46 * 47 = -2160 + 2162 = 2. Swapping
    // the arguments swaps the factors.
    EXPECT_TRUE(sameas(harrayptr(_egcd(240, 46)).get(), col({2, -9, 47}).get()));
    EXPECT_TRUE(sameas(harrayptr(_egcd(5, 5)).get(), col({5, 0, 1}).get()));
    EXPECT_TRUE(sameas(harrayptr(_egcd(46, 240)).get(), col({2, 47, -9}).get()));
    // Turns the warning on, as its text is compared below.
    setwarn(1);
    for (auto [a, b] : {std::pair{0.0, 3.0}, {3.5, 2.0}, {-4.0, 2.0}, {3e9, 2.0}}) {
        SCOPED_TRACE(a);
        harrayptr r;
        // The worker still returns a matrix here, so the lambda stores it in r, which owns it for
        // the check of the three zeros.
        EXPECT_EQ(printedby([&] { r.reset(_egcd(a, b)); }), "Warning: function: EGCD. argument out of range\n");
        EXPECT_TRUE(sameas(r.get(), col({0, 0, 0}).get()));
    }
    const int16_t s = egcd(putscalar(0, 0, 240), putscalar(0, 0, 46));
    EXPECT_TRUE(sameas(static_cast<const harray *>(symtab[s].val.ptr), col({2, -9, 47}).get()));
}

TEST_F(NumtheoryTest, Parity) {
    EXPECT_EQ(parity(col({2, 1, 3}).get()), -1.0);
    // 3, 1, 2 needs two exchanges to sort, hence even and +1; the single exchange in 2, 1, 3 gives
    // -1.
    EXPECT_EQ(parity(col({3, 1, 2}).get()), 1.0);
    EXPECT_EQ(parity(mat(1, 2, {2, 1}).get()), -1.0);
    // A matrix is read as one list, 4, 3, 2, 1, which two exchanges put in order.
    EXPECT_EQ(parity(mat(2, 2, {4, 3, 2, 1}).get()), 1.0);
    // A repeated number, a gap and a fraction: none is a permutation of 1 to n.
    for (auto bad : {std::initializer_list<double>{1, 1}, {1, 3}, {0.5, 1}}) {
        harrayptr m = col(bad);
        EXPECT_EQ(errorof([&] { parity(m.get()); }),
                  "##Error: PARITY: input must be permuted list of consecutive integers\n");
    }
}

}  // namespace
