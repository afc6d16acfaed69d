// The real eigenproblem: the properties every decomposition must have (small
// residuals, unit vectors, conjugate pairs, the invariants of the matrix),
// the packed layout and its edge cases, MRHO, the messages, and the
// eigenvalues against NumPy/LAPACK.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <sstream>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "denseref.h"
#include "linalg/eigen.h"
#include "linalg/hessred.h"

using namespace tavo;
using namespace densetest;

namespace {

class EigenTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
};

// A matrix whose rows and columns differ in scale by many powers of two.
harrayptr badlyscaled(int64_t n) {
    std::vector<double> v = lcgseries(77, size_t(n * n));
    harrayptr a = fromvector(n, n, v);
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = 1; j <= n; ++j) hel(a.get(), i, j) *= std::ldexp(1.0, int(3 * (i - j)));
    return a;
}

TEST_F(EigenTest, PackedLayoutOfSmallCases) {
    harrayptr one = fromrows(1, 1, {-2.5});
    harrayptr r = harrayptr(_eigenf(one.get()));
    EXPECT_TRUE(samebits(r.get(), fromrows(4, 1, {-2.5, 0, 1, 0}).get()));
    EXPECT_EQ(mrho(one.get()), 2.5);

    harrayptr rot = fromrows(2, 2, {0, -1, 1, 0});
    harrayptr e = harrayptr(_eigenf(rot.get()));
    ASSERT_EQ(e->rows, 6);
    EXPECT_EQ(hel(e.get(), 1, 1), 0);
    EXPECT_EQ(hel(e.get(), 1, 2), 0);
    EXPECT_EQ(hel(e.get(), 2, 1), 1);
    EXPECT_EQ(hel(e.get(), 2, 2), -1);
    // The two vectors are conjugate and of norm 1.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(hel(e.get(), 3, i), hel(e.get(), 5, i));
        EXPECT_EQ(hel(e.get(), 4, i), -hel(e.get(), 6, i));
    }
    double nn = 0;
    for (int i = 1; i <= 2; ++i) nn += hel(e.get(), 3, i) * hel(e.get(), 3, i) + hel(e.get(), 4, i) * hel(e.get(), 4, i);
    EXPECT_NEAR(nn, 1, 4 * EPS);
    EXPECT_NEAR(mrho(rot.get()), 1, 4 * EPS);

    // Upper triangular: eigenvalues are the diagonal in diagonal order.
    harrayptr up = fromrows(3, 3, {4, 1, 2, 0, -1, 3, 0, 0, 7});
    harrayptr u = harrayptr(_eigenf(up.get()));
    EXPECT_EQ(hel(u.get(), 1, 1), 4);
    EXPECT_EQ(hel(u.get(), 1, 2), -1);
    EXPECT_EQ(hel(u.get(), 1, 3), 7);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(hel(u.get(), 2, j), 0);

    // Symmetric: real eigenvalues and vectors.
    harrayptr h = makecase("hilb10");
    harrayptr s = harrayptr(_eigenf(h.get()));
    for (int64_t j = 1; j <= 10; ++j) {
        EXPECT_EQ(hel(s.get(), 2, j), 0);
        for (int64_t i = 1; i <= 10; ++i) EXPECT_EQ(hel(s.get(), 2 * j + 2, i), 0);
    }

    harrayptr empty = harrayptr(allocharray(0, 0));
    harrayptr z = harrayptr(_eigenf(empty.get()));
    EXPECT_EQ(z->rows, 2);
    EXPECT_EQ(z->cols, 0);
    EXPECT_EQ(mrho(empty.get()), 0);
}

// Balancing must end on entries that span the whole double range: sums that
// overflow while the factor is sought, or factors that over- or underflow,
// used to loop for ever. Every call has to return, converged or not.
TEST_F(EigenTest, BalancingEndsOnExtremeScales) {
    harrayptr a = fromrows(5, 5, {0, 0, 0, 0, 0x1.8p+1023, 0x1p+834, 0x1.8p+959, 0x1.8p+842, 0, 0x1.8p+246, 0x1p+607, 0, 0,
                                   0x1.cp-555, 0, 0x1.8p+462, 0x1.cp-628, 0x1.cp-66, 0x1p+78, 0x1.8p+90, 0x1.4p+900,
                                   0x1p+280, 0x1p-937, 0x1p-76, 0x1.8p+264});
    harrayptr o = harrayptr(allocharray(12, 5));
    int r = eigen(a.get(), o.get());
    EXPECT_TRUE(r == 0 || r == 1);
    uint32_t x = 12345;
    auto next = [&x] { return x = 1664525u * x + 1013904223u; };
    int converged = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        int64_t n = 2 + next() % 4;
        harrayptr m = harrayptr(allocharray(n, n)), out = harrayptr(allocharray(2 * n + 2, n));
        for (int64_t k = 1; k <= n * n; ++k) {
            uint32_t v = next();
            hslots(m.get())[k] = v % 3 == 0 ? 0.0 : std::ldexp(1.0 + v % 7, int(next() % 2100) - 1075);
        }
        converged += eigen(m.get(), out.get());
    }
    EXPECT_GT(converged, 0);
}

TEST_F(EigenTest, Messages) {
    harrayptr r = harrayptr(allocharray(2, 3));
    EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_eigenf(r.get())); }),
              "##Error: Incorrect row/col shape of an argument of EIGEN\n\n");
    EXPECT_EQ(errorof([&] { mrho(r.get()); }), "##Error: Incorrect row/col shape of an argument of MRHO\n\n");
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        harrayptr a = fromrows(2, 2, {1, bad, 3, 4});
        EXPECT_EQ(errorof([&] { harrayptr x = harrayptr(_eigenf(a.get())); }),
                  "##Error: EIGEN: iteration failed to converge\n");
        EXPECT_EQ(errorof([&] { mrho(a.get()); }), "##Error: MRHO(M) eigen() did not converge\n");
    }
}

// ||A v - lambda v|| for every packed eigenpair, in units of n eps ||A||.
double worstresidual(const harray *a, const harray *e) {
    int64_t n = a->rows;
    double anorm = 0, worst = 0;
    for (int64_t i = 1; i <= n; ++i) {
        double rs = 0;
        for (int64_t j = 1; j <= n; ++j) rs += std::fabs(hel(a, i, j));
        anorm = std::max(anorm, rs);
    }
    for (int64_t j = 1; j <= n; ++j) {
        std::complex<double> lam(hel(e, 1, j), hel(e, 2, j));
        double vn = 0, res = 0;
        for (int64_t i = 1; i <= n; ++i) vn += std::norm(std::complex<double>(hel(e, 2 * j + 1, i), hel(e, 2 * j + 2, i)));
        EXPECT_NEAR(vn, 1, 4 * n * EPS);
        for (int64_t i = 1; i <= n; ++i) {
            std::complex<double> s = 0;
            for (int64_t k = 1; k <= n; ++k) s += hel(a, i, k) * std::complex<double>(hel(e, 2 * j + 1, k), hel(e, 2 * j + 2, k));
            s -= lam * std::complex<double>(hel(e, 2 * j + 1, i), hel(e, 2 * j + 2, i));
            res = std::max(res, std::abs(s));
        }
        worst = std::max(worst, res / (n * EPS * std::max(anorm, 1e-300)));
    }
    return worst;
}

// What every decomposition must satisfy, whatever the path to it: each pair
// (lambda, v) with a small residual and a vector of norm 1, complex values in
// adjacent conjugate pairs with conjugate vectors, and the eigenvalues
// summing to the trace and their squares to the trace of A^2.
void expecteigenproperties(const harray *a, const std::string &id) {
    SCOPED_TRACE(id);
    int64_t n = a->rows;
    harrayptr c = harrayptr(copyharray(a)), e = harrayptr(allocharray(2 * n + 2, n));
    ASSERT_EQ(eigen(c.get(), e.get()), 1);
    EXPECT_LT(worstresidual(a, e.get()), 10.0);
    double anorm = 0;
    for (int64_t i = 1; i <= n; ++i) {
        double rs = 0;
        for (int64_t j = 1; j <= n; ++j) rs += std::fabs(hel(a, i, j));
        anorm = std::max(anorm, rs);
    }
    std::complex<double> sum = 0, sumsq = 0;
    double trace = 0, trace2 = 0;
    for (int64_t j = 1; j <= n; ++j) {
        std::complex<double> lam(hel(e.get(), 1, j), hel(e.get(), 2, j));
        sum += lam;
        sumsq += lam * lam;
        trace += hel(a, j, j);
        for (int64_t k = 1; k <= n; ++k) trace2 += hel(a, j, k) * hel(a, k, j);
        if (lam.imag() > 0) {
            ASSERT_LT(j, n) << "a complex value without its partner";
            EXPECT_EQ(hel(e.get(), 1, j + 1), lam.real()) << j;
            EXPECT_EQ(hel(e.get(), 2, j + 1), -lam.imag()) << j;
            for (int64_t i = 1; i <= n; ++i) {
                EXPECT_EQ(hel(e.get(), 2 * j + 3, i), hel(e.get(), 2 * j + 1, i));
                EXPECT_EQ(hel(e.get(), 2 * j + 4, i), -hel(e.get(), 2 * j + 2, i));
            }
        } else if (lam.imag() < 0) {
            EXPECT_TRUE(j > 1 && hel(e.get(), 2, j - 1) == -lam.imag()) << j;
        }
    }
    double tol = 10 * double(n) * EPS * std::max(anorm, 1e-300);
    EXPECT_NEAR(sum.real(), trace, tol);
    EXPECT_NEAR(sum.imag(), 0, tol);
    EXPECT_NEAR(sumsq.real(), trace2, tol * anorm);
    EXPECT_NEAR(sumsq.imag(), 0, tol * anorm);
}

TEST_F(EigenTest, PropertiesOfRandomNamedScaledAndIsolatedMatrices) {
    for (int n : {1, 2, 3, 10, 37, 64, 100}) {
        harrayptr a = fromvector(n, n, lcgseries(unsigned(n) * 7 + 3, size_t(n) * n));
        expecteigenproperties(a.get(), "random " + std::to_string(n));
    }
    for (const char *name : {"hilb10", "pascal10", "companion6", "lowrank10"}) {
        harrayptr a = makecase(name);
        expecteigenproperties(a.get(), name);
    }
    harrayptr b = badlyscaled(12);
    expecteigenproperties(b.get(), "badly scaled");
    // Rows and columns that the balancing isolates at both ends: block lower
    // triangular, with the eigenvalues 2, 2, 9 and 5 +- sqrt(28) of the
    // diagonal blocks; the isolated ones are read off the diagonal exactly.
    harrayptr iso = fromrows(5, 5, {2, 0, 0, 0, 0, 1, 3, 4, 0, 0, 5, 6, 7, 0, 0, 8, 9, 1, 2, 0, 3, 4, 5, 6, 9});
    expecteigenproperties(iso.get(), "isolated");
    harrayptr c = harrayptr(copyharray(iso.get())), e = harrayptr(allocharray(12, 5));
    ASSERT_EQ(eigen(c.get(), e.get()), 1);
    std::vector<double> values;
    for (int64_t j = 1; j <= 5; ++j) {
        EXPECT_EQ(hel(e.get(), 2, j), 0);
        values.push_back(hel(e.get(), 1, j));
    }
    std::sort(values.begin(), values.end());
    EXPECT_NEAR(values[0], 5 - std::sqrt(28.0), 1e-14);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(values[3], 9);
    EXPECT_NEAR(values[4], 5 + std::sqrt(28.0), 1e-14);
}

TEST_F(EigenTest, EveryEigenpairAndEigenvaluesAgainstNumPy) {
    double worstres = 0, worstval = 0;
    for (const refcase &c : refcases()) {
        if (c.m != c.n) continue;
        SCOPED_TRACE(c.name);
        harrayptr a = makecase(c.name);
        int64_t n = c.n;
        harrayptr e = harrayptr(_eigenf(a.get()));
        double res = worstresidual(a.get(), e.get());
        worstres = std::max(worstres, res);
        EXPECT_LT(res, 10.0);
        // Pair each eigenvalue with the nearest unused reference value.
        double anorm = c.sv[0];
        std::vector<bool> used(n);
        for (int64_t j = 1; j <= n; ++j) {
            std::complex<double> lam(hel(e.get(), 1, j), hel(e.get(), 2, j));
            int64_t best = -1;
            for (int64_t k = 0; k < n; ++k)
                if (!used[k] && (best < 0 || std::abs(c.eig[k] - lam) < std::abs(c.eig[best] - lam))) best = k;
            used[best] = true;
            double kappa = std::isfinite(c.kappa[best]) ? c.kappa[best] : 1e300;
            double unit = std::abs(c.eig[best] - lam) / (n * EPS * anorm * kappa);
            if (kappa < 1e8) worstval = std::max(worstval, unit);
            EXPECT_LT(unit, 10.0) << j;
        }
    }
    harrayptr b = badlyscaled(12);
    harrayptr eb = harrayptr(_eigenf(b.get()));
    EXPECT_LT(worstresidual(b.get(), eb.get()), 10.0);
    std::printf("worst eigenpair residual %.3g n eps ||A||, eigenvalue error %.3g n eps ||A|| kappa\n", worstres, worstval);
}

// A case of eigrepeat_ref.txt (data/mkeigrepeat.py): the matrix made as the
// script makes it, NumPy's eigenvalues, and its unit eigenvectors of the
// values next to a block's repeated one, by their 1-based index.
struct repeatcase {
    std::string id;
    int64_t n = 0;
    std::vector<std::pair<std::string, int64_t>> blocks;
    std::vector<std::complex<double>> eig;
    std::map<int64_t, std::vector<std::complex<double>>> vecs;
};

std::vector<repeatcase> repeatcases() {
    std::vector<repeatcase> cases;
    std::ifstream f(std::string(TAVO_SOURCEDIR) + "tests/linalg/data/eigrepeat_ref.txt");
    EXPECT_TRUE(f.good()) << "eigrepeat_ref.txt missing";
    std::string line;
    repeatcase c;
    auto pairs = [](std::istringstream &in) {
        std::vector<std::complex<double>> v;
        double re, im;
        while (in >> re >> im) v.emplace_back(re, im);
        return v;
    };
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "case") {
            c = repeatcase();
            in >> c.id >> c.n;
        } else if (key == "block") {
            std::string name;
            int64_t k;
            in >> name >> k;
            c.blocks.emplace_back(name, k);
        } else if (key == "eig") {
            c.eig = pairs(in);
        } else if (key == "vec") {
            int64_t j;
            in >> j;
            c.vecs[j] = pairs(in);
        } else if (key == "end") {
            cases.push_back(c);
        }
    }
    return cases;
}

// P T P^T as mkeigrepeat.py makes it: T block upper triangular, the LCG
// numbers above the diagonal, 1.25, 2.25, ... on it, the named 2-by-2
// blocks in place; P the permutation i -> (a i + 3) mod n.
harrayptr repeatmatrix(const repeatcase &c) {
    static const std::map<std::string, std::array<double, 4>> blocks = {
        {"c1", {2, -1, 1, 0}}, {"b2", {3, 1, -1, 1}}, {"c2", {1, 1, -1, 3}}, {"d2", {4, -2, 2, 0}}, {"nil", {1, 1, -1, -1}}, {"e3", {6, -9, 1, 0}}, {"f5", {4, 1, -1, 6}}};
    const int64_t n = c.n;
    std::vector<double> v = lcgseries(unsigned(n), size_t(n * n)), t(size_t(n * n), 0.0);
    for (int64_t i = 0; i < n; ++i) {
        for (int64_t j = i + 1; j < n; ++j) t[size_t(i * n + j)] = v[size_t(i * n + j)];
        t[size_t(i * n + i)] = double(i) + 1.25;
    }
    for (const auto &[name, k] : c.blocks) {
        const std::array<double, 4> &b = blocks.at(name);
        for (int64_t r = 0; r < 2; ++r)
            for (int64_t s = 0; s < 2; ++s) t[size_t((k + r) * n + k + s)] = b[size_t(2 * r + s)];
    }
    int64_t a = 7;
    while (std::gcd(a, n) != 1) a = a == 7 ? 11 : 13;
    harrayptr m = harrayptr(allocharray(n, n));
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) hel(m.get(), (a * i + 3) % n + 1, (a * j + 3) % n + 1) = t[size_t(i * n + j)];
    return m;
}

// 2-by-2 blocks with an exactly repeated eigenvalue, alone (the companion
// matrix of (x - 1)^2, three with the value 2, a nilpotent one) and inside
// permuted block triangular matrices of orders 3 to 80, alone (balancing
// isolates the block, which reaches the pair step exact) or several (the
// QR iteration runs over them): every eigenpair within the residual bounds
// that eigen.cpp's head states, the eigenvalues those of NumPy within the
// square root of eps that a double value's sensitivity allows, and each
// eigenvector of a repeated value along NumPy's (a single direction: the
// blocks are defective). The real branch was taken only for q > 0, and the
// block of q = 0 was left as it stood: the first vector of [[2, -1], [1,
// 0]] was (1, 0), residual 0.58 ||A||.
TEST_F(EigenTest, RepeatedValueInAPairBlock) {
    const std::vector<repeatcase> cases = repeatcases();
    ASSERT_FALSE(cases.empty());
    double worstres = 0, worstnil = 0, worstval = 0, worstsin = 0;
    for (const repeatcase &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr a = repeatmatrix(c);
        const int64_t n = c.n;
        harrayptr e = harrayptr(_eigenf(a.get()));
        const double res = worstresidual(a.get(), e.get());
        // A nilpotent block's second vector divides by a zero diagonal
        // element of the triangular form, replaced by eps times its norm
        // (the sum of its elements' moduli, up to n ||A||): its residual
        // is about that replacement.
        bool nil = false;
        for (const auto &b : c.blocks) nil = nil || b.first == "nil";
        EXPECT_LE(res, nil ? 1.0 : 0.34);
        (nil ? worstnil : worstres) = std::max(nil ? worstnil : worstres, res);
        double anorm = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double rs = 0;
            for (int64_t j = 1; j <= n; ++j) rs += std::fabs(hel(a.get(), i, j));
            anorm = std::max(anorm, rs);
        }
        std::vector<bool> used(size_t(n), false);
        for (int64_t j = 1; j <= n; ++j) {
            const std::complex<double> lam(hel(e.get(), 1, j), hel(e.get(), 2, j));
            size_t best = size_t(n);
            for (size_t k = 0; k < size_t(n); ++k)
                if (!used[k] && (best == size_t(n) || std::abs(c.eig[k] - lam) < std::abs(c.eig[best] - lam))) best = k;
            used[best] = true;
            const double err = std::abs(c.eig[best] - lam) / (std::sqrt(EPS) * anorm);
            EXPECT_LE(err, 1.0) << j;
            worstval = std::max(worstval, err);
            // the vector of a value next to a repeated one: along NumPy's
            for (const auto &[k, u] : c.vecs) {
                if (std::abs(c.eig[size_t(k - 1)] - lam) > 1e-6) continue;
                std::complex<double> dot = 0;
                for (int64_t i = 1; i <= n; ++i)
                    dot += std::conj(u[size_t(i - 1)]) * std::complex<double>(hel(e.get(), 2 * j + 1, i), hel(e.get(), 2 * j + 2, i));
                const double sn = std::sqrt(std::max(0.0, 1 - std::norm(dot)));
                EXPECT_LE(sn, 1e-6) << j << " beside NumPy's " << k;
                worstsin = std::max(worstsin, sn);
            }
        }
    }
    std::printf("worst residual %.3g n eps ||A|| (with a nilpotent block %.3g), eigenvalue %.3g sqrt(eps) ||A||, "
                "sine of a vector's angle %.3g\n",
                worstres, worstnil, worstval, worstsin);
}

// The zero matrix of orders 1 to 5 and matrices with a zero block: every
// eigenvector is a unit vector, without a report. Each zero divisor of the
// back-substitution was replaced by eps times the norm of the triangular
// form, 0/0 for the zero matrix ("Floating Point Error: Zero Divide by
// Zero in EIGEN" and the vectors from the second on all 0).
TEST_F(EigenTest, ZeroMatricesAndZeroBlocks) {
    for (int64_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        harrayptr a = harrayptr(allocharray(n, n));
        std::string out;
        harrayptr e;
        out = tavotest::printed([&] { e = harrayptr(_eigenf(a.get())); });
        EXPECT_EQ(out, "");
        harrayptr want = harrayptr(allocharray(2 * n + 2, n));
        for (int64_t j = 1; j <= n; ++j) hel(want.get(), 2 * j + 1, j) = 1;
        EXPECT_TRUE(samebits(e.get(), want.get()));
        EXPECT_EQ(mrho(a.get()), 0);
    }
    // [[A, 0], [0, 0]] and [[0, B], [0, C]]: the zero part's vectors are unit
    // vectors, the rest hold the residual bound
    harrayptr z1 = fromrows(4, 4, {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    harrayptr z2 = fromrows(4, 4, {0, 0, 1, 2, 0, 0, 3, -1, 0, 0, 2, 5, 0, 0, -4, 1});
    for (const harray *a : {z1.get(), z2.get()}) {
        std::string out;
        harrayptr e;
        out = tavotest::printed([&] { e = harrayptr(_eigenf(a)); });
        EXPECT_EQ(out, "");
        EXPECT_LE(worstresidual(a, e.get()), 0.34);
        int zeros = 0;
        for (int64_t j = 1; j <= 4; ++j) {
            if (hel(e.get(), 1, j) != 0 || hel(e.get(), 2, j) != 0) continue;
            ++zeros;
            int units = 0;
            for (int64_t i = 1; i <= 4; ++i) units += std::fabs(hel(e.get(), 2 * j + 1, i)) == 1;
            EXPECT_EQ(units, 1) << j;
        }
        EXPECT_EQ(zeros, 2);
    }
}

}  // namespace

namespace {

// EIGEN's packed result for a, with the tuning global g set to v for the
// call (and restored after it).
harrayptr eigenwith(int64_t &g, int64_t v, const harray *a) {
    struct setting {
        int64_t &g, was;
        ~setting() { g = was; }
    } s{g, g};
    g = v;
    const int64_t n = a->rows;
    harrayptr c = harrayptr(copyharray(a)), e = harrayptr(allocharray(2 * n + 2, n));
    EXPECT_EQ(eigen(c.get(), e.get()), 1);
    return e;
}

// The eigenvectors' transformations wait and are applied together, a strip
// at a time; each element must come out as when every sweep's are applied at
// once (a queue of 0), bit for bit, however often the queue is emptied on
// the way: after every sweep or two (a bound of 7 steps) and at the default
// bound, which a matrix of order 150 passes several times.
TEST_F(EigenTest, WaitingTransformationsGiveTheSameBits) {
    std::vector<std::pair<std::string, harrayptr>> cases;
    for (int n : {5, 41, 150})
        cases.emplace_back("random " + std::to_string(n), fromvector(n, n, lcgseries(unsigned(n) + 11, size_t(n) * n)));
    for (const char *name : {"companion6", "lowrank10", "pascal10"}) cases.emplace_back(name, makecase(name));
    cases.emplace_back("badly scaled", badlyscaled(40));
    const int64_t deflt = ztqueued;
    for (auto &[id, a] : cases) {
        SCOPED_TRACE(id);
        harrayptr once = eigenwith(ztqueued, 0, a.get());
        for (int64_t steps : {int64_t(7), deflt})
            EXPECT_TRUE(samebits(eigenwith(ztqueued, steps, a.get()).get(), once.get())) << steps;
    }
}

// The back-substitution takes the eigenvectors in blocks of eigvecblock
// columns that go down the rows together; every element must come out as
// when each vector goes alone (blocks of 1), bit for bit. The widths put the
// block boundaries everywhere, a complex pair on either side of one, and one
// block for all. The matrices: random ones of orders 1 to 150 (mixed real
// values and pairs), one already quasi-triangular whose 2-by-2 diagonal
// blocks have complex, distinct real and equal real values, one whose first
// 3 columns and last 4 rows balancing isolates (low = 4, high = 36), a
// badly scaled one, and named ones with zero eigenvalues (low rank) and real
// ones only (Pascal).
TEST_F(EigenTest, EigenvectorsInBlocksGiveTheSameBits) {
    std::vector<std::pair<std::string, harrayptr>> cases;
    for (int n : {1, 2, 3, 4, 5, 7, 9, 16, 17, 33, 64, 100, 150})
        cases.emplace_back("random " + std::to_string(n), fromvector(n, n, lcgseries(unsigned(n) + 23, size_t(n) * n)));
    {
        // diagonal blocks: 1 +- i sqrt(6); (5 +- sqrt(33)) / 2; 2 twice; 5
        const double blocks[][4] = {{1, -2, 3, 1}, {1, 2, 3, 4}, {1, 1, -1, 3}, {5, 0, 0, 0}};
        const int order[] = {0, 1, 3, 2, 0, 0, 3, 1, 2, 3, 0, 1, 0};
        const int n = 23;
        std::vector<double> v = lcgseries(31, size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j) v[size_t(i * n + j)] = 0;
        int k = 0;
        for (int b : order) {
            const double *d = blocks[b];
            v[size_t(k * n + k)] = d[0] + k;
            if (b == 3) {
                ++k;
                continue;
            }
            v[size_t(k * n + k + 1)] = d[1];
            v[size_t((k + 1) * n + k)] = d[2];
            v[size_t((k + 1) * n + k + 1)] = d[3] + k;
            k += 2;
        }
        cases.emplace_back("quasi-triangular", fromvector(n, n, v));
        harrayptr e = harrayptr(_eigenf(cases.back().second.get()));
        int complexvalues = 0;
        for (int64_t j = 1; j <= n; ++j) complexvalues += hel(e.get(), 2, j) != 0;
        EXPECT_EQ(complexvalues, 10);
    }
    {
        const int n = 40;
        std::vector<double> v = lcgseries(47, size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j)
                if (i >= 36 || j < 3) v[size_t(i * n + j)] = 0;
        cases.emplace_back("isolated", fromvector(n, n, v));
    }
    cases.emplace_back("badly scaled", badlyscaled(40));
    for (const char *name : {"lowrank10", "pascal10"}) cases.emplace_back(name, makecase(name));
    const int64_t deflt = eigvecblock;
    for (auto &[id, a] : cases) {
        SCOPED_TRACE(id);
        harrayptr alone = eigenwith(eigvecblock, 1, a.get());
        for (int64_t w : {int64_t(2), int64_t(3), int64_t(5), int64_t(8), int64_t(16), deflt, int64_t(1) << 20})
            EXPECT_TRUE(samebits(eigenwith(eigvecblock, w, a.get()).get(), alone.get())) << w;
    }
}

}  // namespace

namespace {

// Large unreduced blocks take rounds of early deflation, which reorder the
// window's Schur form (exchanging 1-by-1 and 2-by-2 blocks) and split off
// its converged part. Each kind of matrix below stresses a part of that:
// random ones (mixed real and complex values), a skew-symmetric one (only
// conjugate pairs, so every exchange involves a 2-by-2 block), a companion
// matrix of z^n - 1 (all values on the unit circle, known exactly), a
// matrix already split into two blocks, one badly scaled, and one with
// eigenvalues in tight clusters. Every case must have the properties of any
// decomposition, and its eigenvalues must agree with those of the plain
// double-shift steps.
TEST_F(EigenTest, EarlyDeflationRoundsOnLargeMatrices) {
    std::vector<std::pair<std::string, harrayptr>> cases;
    for (int n : {90, 200, 333})
        cases.emplace_back("random " + std::to_string(n), fromvector(n, n, lcgseries(unsigned(n) + 5, size_t(n) * n)));
    {
        const int n = 160;
        std::vector<double> v = lcgseries(99, size_t(n) * n), s(size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) s[size_t(i * n + j)] = v[size_t(i * n + j)] - v[size_t(j * n + i)];
        cases.emplace_back("skew-symmetric", fromvector(n, n, s));
    }
    const int nc = 128;
    {
        std::vector<double> c(size_t(nc) * nc, 0.0);
        for (int i = 1; i < nc; ++i) c[size_t(i * nc + i - 1)] = 1;
        c[size_t(nc - 1)] = 1;
        cases.emplace_back("companion of z^n - 1", fromvector(nc, nc, c));
    }
    {
        const int n = 180;
        std::vector<double> v = lcgseries(17, size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((i < 100) != (j < 100)) v[size_t(i * n + j)] = 0;
        cases.emplace_back("two blocks", fromvector(n, n, v));
    }
    cases.emplace_back("badly scaled", badlyscaled(120));
    {
        // Q D Q^T with D holding 5 values 30 times each, each perturbed by
        // 1e-9, and Q a product of three reflections.
        const int n = 150;
        harrayptr q = harrayptr(allocharray(n, n)), d = harrayptr(allocharray(n, n));
        for (int64_t i = 1; i <= n; ++i) {
            hel(q.get(), i, i) = 1;
            hel(d.get(), i, i) = double(i % 5) + 1e-9 * double(i);
        }
        for (unsigned r = 0; r < 3; ++r) {  // Q := Q (I - 2 u u^T / u^T u)
            std::vector<double> u = lcgseries(200 + r, size_t(n));
            double uu = 0;
            for (double x : u) uu += x * x;
            for (int64_t i = 1; i <= n; ++i) {
                double s = 0;
                for (int64_t k = 1; k <= n; ++k) s += hel(q.get(), i, k) * u[size_t(k - 1)];
                for (int64_t k = 1; k <= n; ++k) hel(q.get(), i, k) -= 2 * s / uu * u[size_t(k - 1)];
            }
        }
        harrayptr qt = harrayptr(allocharray(n, n));
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= n; ++j) hel(qt.get(), i, j) = hel(q.get(), j, i);
        harrayptr qd = matmul(q.get(), d.get());
        harrayptr a = matmul(qd.get(), qt.get());
        cases.emplace_back("clusters", std::move(a));
    }
    double worstres = 0, worstdiff = 0;
    for (auto &[id, a] : cases) {
        SCOPED_TRACE(id);
        expecteigenproperties(a.get(), id);
        const int64_t n = a->rows;
        harrayptr c = harrayptr(copyharray(a.get())), e = harrayptr(allocharray(2 * n + 2, n));
        ASSERT_EQ(eigen(c.get(), e.get()), 1);
        worstres = std::max(worstres, worstresidual(a.get(), e.get()));
        std::vector<std::complex<double>> ref;
        harrayptr e2 = eigenwith(aedmin, int64_t(1) << 40, a.get());  // the plain steps throughout
        for (int64_t j = 1; j <= n; ++j) ref.emplace_back(hel(e2.get(), 1, j), hel(e2.get(), 2, j));
        double anorm = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double rs = 0;
            for (int64_t j = 1; j <= n; ++j) rs += std::fabs(hel(a.get(), i, j));
            anorm = std::max(anorm, rs);
        }
        std::vector<bool> used(ref.size(), false);
        for (int64_t j = 1; j <= n; ++j) {
            std::complex<double> lam(hel(e.get(), 1, j), hel(e.get(), 2, j));
            size_t best = ref.size();
            for (size_t k = 0; k < ref.size(); ++k)
                if (!used[k] && (best == ref.size() || std::abs(ref[k] - lam) < std::abs(ref[best] - lam))) best = k;
            used[best] = true;
            // clustered values are sensitive: sqrt(eps) of the norm there
            double tol = id == "clusters" ? 1e-6 * anorm : 100 * double(n) * EPS * anorm;
            EXPECT_LE(std::abs(ref[best] - lam), tol) << j;
            if (id != "clusters") worstdiff = std::max(worstdiff, std::abs(ref[best] - lam) / (double(n) * EPS * anorm));
            if (id == "companion of z^n - 1") {
                EXPECT_NEAR(std::abs(lam), 1.0, 1e-12) << j;
            }
        }
    }
    std::printf("worst eigenpair residual %.3g n eps ||A||, largest difference from the plain steps %.3g n eps ||A||\n",
                worstres, worstdiff);
}

}  // namespace

namespace {

// The reduction to Hessenberg form on its own, where it works in panels of
// 32 columns (ranges of order 97 and more, until 96 are left) and where it
// does not: H upper Hessenberg (below its subdiagonal only the reflections'
// vectors), z orthogonal, and A z = z H. The ranges are of order 96 and 97
// (one panel, then the rest one reflection at a time), multiples of the
// panel width and not; narrowed as balancing narrows them, rows and columns
// outside isolated; a block upper triangular matrix whose column 40, the
// eighth of the second panel, is already zero below the subdiagonal, so its
// reflection is skipped inside the panel; and the zero matrix, with every
// reflection skipped.
TEST_F(EigenTest, HessenbergReductionInPanels) {
    struct hesscase {
        const char *id;
        int64_t n, low, high, split;  // split: rows below it zero in the columns up to it
        double scale;                 // of the random entries
    };
    const hesscase cases[] = {
        {"order 40", 40, 1, 40, 0, 1},
        {"order 96", 96, 1, 96, 0, 1},
        {"order 97", 97, 1, 97, 0, 1},
        {"order 160", 160, 1, 160, 0, 1},
        {"order 203", 203, 1, 203, 0, 1},
        {"range 5..140", 147, 5, 140, 0, 1},
        {"range 2..99", 101, 2, 99, 0, 1},
        {"zero column in a panel", 130, 1, 130, 40, 1},
        {"zero", 130, 1, 130, 0, 0},
    };
    double worstorth = 0, worstres = 0;
    for (const hesscase &c : cases) {
        SCOPED_TRACE(c.id);
        const int64_t n = c.n;
        harrayptr a = fromvector(n, n, lcgseries(unsigned(n) * 3 + unsigned(c.low), size_t(n * n)));
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= n; ++j) {
                double &x = hel(a.get(), i, j);
                x = x * c.scale;
                if ((i > c.high || j < c.low) && j < i) x = 0;
                if (c.split > 0 && i > c.split && j <= c.split) x = 0;
            }
        harrayptr h = harrayptr(copyharray(a.get())), z = harrayptr(allocharray(n, n));
        hessred(h.get(), z.get(), c.low, c.high);
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j < i - 1; ++j) hel(h.get(), i, j) = 0;
        if (c.split > 0) {
            EXPECT_EQ(hel(h.get(), c.split + 1, c.split), 0);
        }
        double anorm = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double rs = 0;
            for (int64_t j = 1; j <= n; ++j) rs += std::fabs(hel(a.get(), i, j));
            anorm = std::max(anorm, rs);
        }
        double orth = 0, res = 0;
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= n; ++j) {
                double zz = 0, az = 0, zh = 0;
                for (int64_t k = 1; k <= n; ++k) {
                    zz += hel(z.get(), k, i) * hel(z.get(), k, j);
                    az += hel(a.get(), i, k) * hel(z.get(), k, j);
                    zh += hel(z.get(), i, k) * hel(h.get(), k, j);
                }
                orth = std::max(orth, std::fabs(zz - (i == j)));
                res = std::max(res, std::fabs(az - zh));
                // outside low..high, z is the identity
                if (i < c.low || i > c.high || j < c.low || j > c.high) {
                    EXPECT_EQ(hel(z.get(), i, j), i == j);
                }
            }
        orth /= n * EPS;
        res /= n * EPS * std::max(anorm, 1e-300);
        EXPECT_LT(orth, 1.0);
        EXPECT_LT(res, 1.0);
        worstorth = std::max(worstorth, orth);
        worstres = std::max(worstres, res);
    }
    std::printf("worst |z^T z - I| %.3g n eps, |A z - z H| %.3g n eps ||A||\n", worstorth, worstres);
}

}  // namespace
