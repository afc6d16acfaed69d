// The uniform generator: its published starting sequence, seeding from the
// bits of the seed, its range, and the draws of a block against the stream. Each case runs in a process of its own, so
// the first draw is the first draw after start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/vecmath.h"
#include "specfun/uniran.h"

using tavo::uni;

namespace {

double frombits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

TEST(UniranTest, FirstDrawsAfterStartUp) {
    tavo::uniseed(-1);  // the state at start-up, whatever an earlier case drew
    EXPECT_DOUBLE_EQ(uni(0), 0.5989286708910596);
    EXPECT_DOUBLE_EQ(uni(0), 0.5569712019530308);
    EXPECT_DOUBLE_EQ(uni(0), 0.163875995013913);
    // a negative seed returns to the start at any time
    EXPECT_DOUBLE_EQ(uni(-1), 0.5989286708910596);
    EXPECT_DOUBLE_EQ(uni(0), 0.5569712019530308);
    EXPECT_DOUBLE_EQ(uni(-7.5), 0.5989286708910596);
}

TEST(UniranTest, SeedingFromTheBitsOfTheSeed) {
    // 1.0: high word 0x3ff00000, low word 0
    EXPECT_DOUBLE_EQ(uni(1.0), 0.48547888194043165);
    EXPECT_DOUBLE_EQ(uni(0), 0.8238569340773798);
    // the same seed again gives the same number, whatever was drawn between
    double a = uni(12345.678);
    uni(0);
    uni(0);
    EXPECT_EQ(uni(12345.678), a);
    EXPECT_NE(uni(12345.679), a);
    // both words 0x55555555: each state word would be 0 and is moved to 1, so
    // the draw is (40014 - 40692 + 2147483562) 4.656613e-10
    EXPECT_EQ(uni(frombits(0x5555555555555555ull)), 2147482884 * 4.656613e-10);
}

TEST(UniranTest, NeverZeroOrOne) {
    double lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 200000; ++i) {
        double u = uni(0);
        lo = u < lo ? u : lo;
        hi = u > hi ? u : hi;
        sum += u;
    }
    EXPECT_GT(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    EXPECT_NEAR(sum / 200000, 0.5, 0.005);
}

}  // namespace

namespace {

// The numbers of draws as unidraws gives them, from uni one call at a time:
// u[j * n + k] the (j + 1)-th number of draw k, the first with the seed.
std::vector<double> onebyone(const std::vector<double> &seeds, int per) {
    const size_t n = seeds.size();
    std::vector<double> u(n * size_t(per));
    for (size_t k = 0; k < n; ++k)
        for (int j = 0; j < per; ++j) u[size_t(j) * n + k] = uni(j == 0 ? seeds[k] : 0);
    return u;
}

// Draws in blocks give the numbers of the stream one call at a time, and
// leave the stream where those calls leave it, in every vector form: seeds
// that go on with the stream (0, NaN) in runs long and short, draws that
// each restart it (positive and negative seeds), and every mixture; up to 17
// numbers a draw (more than the powers kept for the draws that stand alone).
TEST(UniranTest, BlocksAreTheStream) {
    struct pattern {
        const char *id;
        std::function<double(int64_t)> seed;
    };
    const std::vector<pattern> patterns = {
        {"on", [](int64_t) { return 0.0; }},
        {"restart", [](int64_t k) { return double(k + 1); }},
        {"negative", [](int64_t k) { return k % 3 == 0 ? -1.0 : double(k) * 0.37 + 5; }},
        {"mixed", [](int64_t k) { return k % 7 == 0 || k % 11 == 3 ? 1e6 / double(k + 1) : 0.0; }},
        {"nan", [](int64_t k) { return k % 5 == 2 ? NAN : k % 5 == 4 ? 123.25 : 0.0; }},
        {"pairs", [](int64_t k) { return k % 2 ? 0.0 : double(k) + 0.5; }},
        // words that seed a state outside the generators' residues: a low
        // word 0x80000000 (its seed word is negative) and words whose seed
        // word lies between M2 and SEEDMAX
        {"odd words",
         [](int64_t k) {
             return k % 3 == 0 ? frombits(0x4008000080000000ull + (uint64_t(k) << 33))
                    : k % 3 == 1 ? frombits(0x400800002aaaaaaaull) : 0.0;
         }},
    };
    for (const int lanes : {8, 4, 2}) {
        if ((lanes == 8 && !tavo::cpu().avx512f) || (lanes == 4 && !tavo::cpu().avx2)) continue;
        for (const pattern &p : patterns)
            for (const int per : {1, 2, 3, 10, 17})
                for (const int64_t n : {0, 1, 2, 7, 16, 33, 300}) {
                    SCOPED_TRACE(std::string(p.id) + " lanes " + std::to_string(lanes) + " per " + std::to_string(per) +
                                 " n " + std::to_string(n));
                    std::vector<double> seeds(static_cast<size_t>(n));
                    for (int64_t k = 0; k < n; ++k) seeds[size_t(k)] = p.seed(k);
                    // the seeds as the second coordinate of points of three
                    std::vector<double> pts(size_t(3 * n), 9.5);
                    for (int64_t k = 0; k < n; ++k) pts[size_t(3 * k + 1)] = seeds[size_t(k)];
                    uni(4242);
                    const std::vector<double> want = onebyone(seeds, per);
                    const double next = uni(0);
                    uni(4242);
                    std::vector<double> got(size_t(n * per));
                    tavo::unidrawslanes(lanes, pts.data() + 1, 3, n, per, got.data());
                    ASSERT_EQ(got, want);
                    EXPECT_EQ(uni(0), next);
                }
    }
    // a run drawn in blocks one after another, each going on from the last
    // (the lanes of a run carried from one block to the next), and after
    // the stream was moved by uni in between
    for (const int lanes : {8, 4, 2}) {
        if ((lanes == 8 && !tavo::cpu().avx512f) || (lanes == 4 && !tavo::cpu().avx2)) continue;
        SCOPED_TRACE(lanes);
        const std::vector<double> zeros(500, 0.0);
        uni(99);
        const std::vector<double> want = onebyone(zeros, 3);
        uni(99);
        std::vector<double> got(1500);
        std::vector<double> part(600);
        size_t at = 0;
        for (const int64_t n : {100, 37, 200, 163}) {
            tavo::unidrawslanes(lanes, zeros.data(), 1, n, 3, part.data());
            for (int j = 0; j < 3; ++j)
                for (int64_t q = 0; q < n; ++q) got[size_t(j) * 500 + at + size_t(q)] = part[size_t(j * n + q)];
            at += size_t(n);
        }
        ASSERT_EQ(got, want);
        uni(99);
        tavo::unidrawslanes(lanes, zeros.data(), 1, 100, 3, part.data());
        const double between = uni(0);
        tavo::unidrawslanes(lanes, zeros.data(), 1, 100, 3, part.data());
        uni(99);
        std::vector<double> w2 = onebyone(std::vector<double>(100, 0.0), 3);
        EXPECT_EQ(uni(0), between);
        w2 = onebyone(std::vector<double>(100, 0.0), 3);
        EXPECT_EQ(std::vector<double>(part.begin(), part.begin() + 300), w2);
    }
    // the state saved and put back
    uni(77);
    const tavo::unistate s = tavo::unisave();
    const double a = uni(0);
    uni(0);
    tavo::unirestore(s);
    EXPECT_EQ(uni(0), a);
}

}  // namespace
