// The log-likelihoods of MLOGREG, POISREG and CORLREG summed by blocks of
// SUMBLOCK = 128 rows, the blocks' totals in long double: 128 rows repeated
// 256 times give exactly 256 times the value of the 128 (each block's sum is
// the same double, and their total is exact in long double), and 50 rows
// more add exactly the value of those 50 rows, rounded once. Summed in one
// double, or the blocks' totals in double, the repeats round at every block;
// a partial last block left out loses its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/memory.h"
#include "stats/regress/regress.h"
#include "testenv.h"

using namespace tavo;

namespace {

class BlockSums : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

constexpr int BASE = 128;

// A pseudo-random value in [0, 1) from a linear congruential stream.
struct lcg {
    uint64_t s;
    double next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(s >> 11) * 0x1p-53;
    }
};

// The model's log-likelihood of the first n rows of the data made of the
// base rows repeated.
using loglik = std::function<double(int32_t n)>;

void expectblocksums(const char *id, const loglik &f) {
    SCOPED_TRACE(id);
    const double base = f(BASE), part = f(50);
    EXPECT_TRUE(std::isfinite(base) && base != 0);
    EXPECT_TRUE(std::isfinite(part) && part != 0);
    EXPECT_EQ(f(256 * BASE), 256 * base);
    EXPECT_EQ(f(256 * BASE + 50), double(256.0L * base + part));
}

TEST_F(BlockSums, RepeatedRowsGiveTheirMultipleExactly) {
    lcg g{12345};
    std::vector<double> z(BASE), yp(BASE), ym(BASE);
    std::vector<double> counts(size_t(BASE) * 3);
    for (int i = 0; i < BASE; ++i) {
        z[size_t(i)] = 2 * g.next() - 1;
        yp[size_t(i)] = std::floor(6 * g.next());
        ym[size_t(i)] = 1 + std::floor(3 * g.next());
        for (int k = 0; k < 3; ++k) counts[size_t(3 * i + k)] = 1 + std::floor(9 * g.next());
    }
    auto design = [&](int32_t n) {
        harrayptr Z = newharray(n, 2);
        for (int32_t r = 1; r <= n; ++r) {
            hel(Z.get(), r, 1) = z[size_t((r - 1) % BASE)];
            hel(Z.get(), r, 2) = 1;
        }
        return Z;
    };
    auto response = [&](const std::vector<double> &y, int32_t n) {
        std::vector<double> v(size_t(n) + 1);
        for (int32_t r = 1; r <= n; ++r) v[size_t(r)] = y[size_t((r - 1) % BASE)];
        return v;
    };
    expectblocksums("POISREG", [&](int32_t n) {
        const double x[] = {0, 0.7, 0.3};
        harrayptr Z = design(n);
        return poisregloglik(Z.get(), response(yp, n).data(), x);
    });
    expectblocksums("MLOGREG", [&](int32_t n) {
        const double x[] = {0, 0.9, -0.2, -0.6, 0.35};
        harrayptr Z = design(n);
        return glogregloglik(Z.get(), response(ym, n).data(), 3, x);
    });
    expectblocksums("CORLREG", [&](int32_t n) {
        const double x[] = {0, -0.5, 0.8, 0.4};
        harrayptr X = newharray(n, 4);
        for (int32_t r = 1; r <= n; ++r) {
            const size_t b = size_t((r - 1) % BASE);
            hel(X.get(), r, 1) = z[b];
            for (int k = 0; k < 3; ++k) hel(X.get(), r, 2 + k) = counts[3 * b + size_t(k)];
        }
        return corlregloglik(X.get(), 3, x);
    });
}

}  // namespace
