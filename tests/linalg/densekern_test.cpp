// The order-preserving kernels of the dense solvers against their plain
// loops, bit for bit: seqaccum against the triple loop and rowsdot against
// its eight partial sums, over shapes that reach every register block and
// every tail of the vector forms (the form this processor runs).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "densecases.h"
#include "linalg/densekern.h"

using namespace tavo;

namespace {

// Values with signed zeros among them, so that a term left out or added as
// +0 instead of -0 shows in the bits.
std::vector<double> values(unsigned seed, size_t count) {
    std::vector<double> v = densetest::lcgseries(seed, count);
    for (size_t i = 0; i < v.size(); i += 7) v[i] = (i / 7) % 2 ? 0.0 : -0.0;
    return v;
}

bool samebits(const std::vector<double> &a, const std::vector<double> &b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

TEST(DensekernTest, SeqaccumIsThePlainTripleLoop) {
    const int64_t ms[] = {1, 3, 4, 5, 8, 9, 13, 17};
    const int64_t ns[] = {1, 3, 4, 7, 8, 12, 16, 17, 24, 31, 33, 130, 150};
    const int64_t ks[] = {1, 5, 128, 129, 300};
    for (int64_t M : ms)
        for (int64_t N : ns)
            for (int64_t K : ks)
                for (int layout = 0; layout < 4; ++layout)
                    for (int flags = 0; flags < 4; ++flags) {
                        if (K > 5 && (M > 9 || N > 33) && (layout != 0 || flags != 0)) continue;
                        // A(i, k) is A[i*lda + k*astep]: rows of A (astep 1), its
                        // transpose (lda 1), a column stride of 3, and k backwards.
                        int64_t lda = K + 2, astep = 1, a0 = 0;
                        if (layout == 1) lda = 1, astep = M + 1;
                        if (layout == 2) lda = 3 * K + 1, astep = 3;
                        if (layout == 3) lda = K, astep = -1, a0 = K - 1;
                        const int64_t ldb = N + 3, ldc = N + 5;
                        std::vector<double> A = values(1, size_t(M * (K + 2) * 3 + (M + 1) * K + 8));
                        std::vector<double> B = values(2, size_t(K * ldb));
                        std::vector<double> C = values(3, size_t(M * ldc));
                        std::vector<double> want = C;
                        for (int64_t i = 0; i < M; ++i)
                            for (int64_t j = 0; j < N; ++j) {
                                double acc = want[size_t(i * ldc + j)];
                                for (int64_t k = 0; k < K; ++k) {
                                    double b = B[size_t(k * ldb + j)];
                                    if ((flags & SEQSKIP) && b == 0.0) continue;
                                    double p = A[size_t(a0 + i * lda + k * astep)] * b;
                                    acc = (flags & SEQSUB) ? acc - p : acc + p;
                                }
                                want[size_t(i * ldc + j)] = acc;
                            }
                        seqaccum(M, N, K, A.data() + a0, lda, astep, B.data(), ldb, C.data(), ldc, flags);
                        ASSERT_TRUE(samebits(C, want))
                            << "M " << M << " N " << N << " K " << K << " layout " << layout << " flags " << flags;
                    }
}

TEST(DensekernTest, RowsdotSumsInEightPartialSums) {
    for (int64_t n : {1, 3, 4, 5, 9})
        for (int64_t len : {1, 7, 8, 9, 16, 23, 64, 1001}) {
            const int64_t ld = len + 3;
            std::vector<double> a = values(4, size_t(n * ld)), v = values(5, size_t(len));
            std::vector<double> d(static_cast<size_t>(n)), want(static_cast<size_t>(n));
            for (int64_t r = 0; r < n; ++r) {
                double part[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                int64_t c = 0;
                for (; c + 8 <= len; c += 8)
                    for (int l = 0; l < 8; ++l) part[l] = part[l] + a[size_t(r * ld + c + l)] * v[size_t(c + l)];
                double x = ((part[0] + part[4]) + (part[1] + part[5])) + ((part[2] + part[6]) + (part[3] + part[7]));
                for (; c < len; ++c) x = x + a[size_t(r * ld + c)] * v[size_t(c)];
                want[size_t(r)] = x;
            }
            rowsdot(n, len, a.data(), ld, v.data(), d.data());
            ASSERT_TRUE(samebits(d, want)) << "n " << n << " len " << len;
        }
}
