// The wrappers under allocation failures: whichever allocation fails, the
// statement ends with the allocator's message and nothing leaks (checked by
// the sanitizer build), or the call completes with the normal result.
#include <gtest/gtest.h>

#include <functional>

#include "core/settings.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Passes a table of wrapper calls, one by one, to tavotest::expectallocationfailures. The lambdas
// build their own arguments with m and s before calling the wrapper and capture nothing, so no
// input has to survive from one run to the next. The fixture starts the test in a prepared
// workspace and sets failalloc_after back to 0 at the end, which keeps a leftover fault setting
// out of later tests.
class WrapperFaultTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
    void TearDown() override { failalloc_after = 0; }
};

// release() gives up the handle's ownership, so the handle no longer frees the record once
// putmatrix has been given it.
int16_t m(harrayptr h) { return putmatrix(0, 0, h.release()); }
int16_t s(double x) { return putscalar(0, 0, x); }

TEST_F(WrapperFaultTest, EveryAllocationMayFail) {
    const struct {
        const char *id;
        std::function<int16_t()> call;
    } cases[] = {
        {"sortf", [] { return sortf(m(mat(3, 2, {3, 1, 1, 2, 2, 0})), zerox, monex); }},
        {"rankorder", [] { return rankorder(m(col({3, 1, 3}))); }},
        {"diag", [] { return diag(s(4), s(1), 0); }},
        {"getdiag", [] { return getdiag(m(mat(2, 2, {1, 2, 3, 4})), s(-1), s(9)); }},
        {"rdup", [] { return rdup(m(mat(3, 2, {1, 10, 1, 20, 2, 5})), twox, onex, 0, onex); }},
        {"cdf", [] { return cdf(m(mat(3, 2, {1, 1, 2, 2, 3, 1})), 0); }},
        {"histo", [] { return histo(m(col({1, 2, 5})), m(col({3, 2})), 0); }},
        {"crosscorr", [] { return crosscorr(m(col({1, 2, 3, 5})), 0, 0, 0); }},
        {"mquantile", [] { return mquantile(m(col({5, 1, 4, 2, 3})), 0, s(3), 0, 0, m(col({1, 2, 1}))); }},
        {"convolve", [] { return convolve(m(mat(2, 2, {1, 2, 3, 4})), twox, zerox, zerox); }},
        {"divisors", [] { return divisors(s(720720)); }},
        {"primes", [] { return primes(s(1000)); }},
        {"cdivf", [] { return cdivf(m(mat(1, 2, {1, 2})), m(col({2}))); }},
    };
    for (const auto &c : cases) {
        // Names the wrapper in a failure message, since the call below looks the same for every
        // row.
        SCOPED_TRACE(c.id);
        tavotest::expectallocationfailures(c.call);
    }
}

}  // namespace
