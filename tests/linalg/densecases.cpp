// Test matrices of the dense linear-algebra tests and the reader of the
// reference tables made by data/mkdense.py.
#include "densecases.h"

#include "core/output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace densetest {

using tavo::allocharray;
using tavo::hel;

// Builds the named test matrices, loads the reference results that belong to them, and supplies
// the norms, product and bitwise comparison the tests use. makecase() takes its elements from
// lcgseries() or from a formula, and refcases() parses the table once for refcase_named() to
// search. Vectors count from 0 but harray slots and hel() indices from 1, so the helpers shift
// between the two. The order of the floating-point operations is part of the result, since the
// reference values belong to exactly these matrices.
std::vector<double> lcgseries(unsigned seed, size_t count) {
    std::vector<double> v(count);
    uint32_t x = seed;
    for (auto &e : v) {
        // Unsigned arithmetic wraps modulo 2^32, which is the modulus of the generator. The state
        // advances before use, so the seed itself is never output.
        x = 1664525u * x + 1013904223u;
        // Dividing by 2^32 is exact: 0 maps to -1, 2^31 to 0, and the largest state stays just
        // below 1.
        e = double(x) / 4294967296.0 * 2.0 - 1.0;
    }
    return v;
}

// The list must hold r * c values; they go row after row into consecutive slots from 1.
harrayptr fromrows(int64_t r, int64_t c, std::initializer_list<double> v) {
    harrayptr m = harrayptr(allocharray(r, c));
    int64_t k = 1;
    for (double x : v) tavo::hslots(m.get())[k++] = x;
    return m;
}

harrayptr fromvector(int64_t r, int64_t c, const std::vector<double> &v) {
    harrayptr m = harrayptr(allocharray(r, c));
    for (int64_t k = 0; k < r * c; ++k) tavo::hslots(m.get())[k + 1] = v[k];
    return m;
}

static harrayptr randcase(int64_t r, int64_t c, unsigned seed) { return fromvector(r, c, lcgseries(seed, r * c)); }

harrayptr makecase(const std::string &name) {
    auto num = [&](size_t pos) { return std::stoll(name.substr(pos)); };
    if (name.rfind("rand", 0) == 0) {
        int64_t n = num(4);
        // The order also serves as the seed, so "rand5" is reproducible and is not a corner of
        // "rand50".
        return randcase(n, n, unsigned(n));
    }
    if (name.rfind("hilb", 0) == 0) {
        int64_t n = num(4);
        harrayptr m = harrayptr(allocharray(n, n));
        for (int64_t i = 0; i < n; ++i)
            for (int64_t j = 0; j < n; ++j) hel(m.get(), i + 1, j + 1) = 1.0 / double(i + j + 1);
        return m;
    }
    if (name.rfind("pascal", 0) == 0) {
        int64_t n = num(6);
        harrayptr m = harrayptr(allocharray(n, n));
        // Row order matters, since each inner element adds its upper and left neighbours, which
        // must be filled already. "pascal3" gives rows 1 1 1, 1 2 3 and 1 3 6.
        for (int64_t i = 1; i <= n; ++i)
            for (int64_t j = 1; j <= n; ++j)
                hel(m.get(), i, j) = (i == 1 || j == 1) ? 1.0 : hel(m.get(), i - 1, j) + hel(m.get(), i, j - 1);
        return m;
    }
    if (name == "lowrank10") {
        // A 10x5 times a 5x10 factor limits the rank to 5.
        harrayptr a = randcase(10, 5, 7), b = randcase(5, 10, 8);
        harrayptr m = harrayptr(allocharray(10, 10));
        for (int64_t i = 1; i <= 10; ++i)
            for (int64_t j = 1; j <= 10; ++j) {
                double s = 0;
                for (int64_t t = 1; t <= 5; ++t) s = s + hel(a.get(), i, t) * hel(b.get(), t, j);
                hel(m.get(), i, j) = s;
            }
        return m;
    }
    if (name == "companion6") {
        // Only 11 of the 36 elements are written; the others rely on allocharray returning zeros.
        // The characteristic polynomial is x^6 + x^5 + 2x^4 + 3x^3 + 4x^2 + 5x + 6.
        harrayptr m = harrayptr(allocharray(6, 6));
        for (int64_t j = 1; j <= 6; ++j) hel(m.get(), 1, j) = -double(j);
        for (int64_t i = 2; i <= 6; ++i) hel(m.get(), i, i - 1) = 1;
        return m;
    }
    if (name == "rect7x4") return randcase(7, 4, 74);
    if (name == "rect4x7") return randcase(4, 7, 47);
    if (name == "rect100x30") return randcase(100, 30, 13);
    if (name == "rect30x100") return randcase(30, 100, 31);
    // An unknown name marks the test as failed without stopping it, so the caller still gets an
    // empty matrix.
    ADD_FAILURE() << "unknown case " << name;
    return harrayptr(allocharray(0, 0));
}

std::vector<double> rhs(const harray *a) {
    int64_t n = a->cols;
    std::vector<double> b(a->rows);
    for (int64_t i = 1; i <= a->rows; ++i) {
        double s = 0;
        // The quotient j/n is rounded before the product; regrouping the factors could change the
        // last bits of b.
        for (int64_t j = 1; j <= n; ++j) s = s + hel(a, i, j) * (double(j) / double(n));
        b[i - 1] = s;
    }
    return b;
}

static std::vector<double> numbers(std::istringstream &in) {
    std::vector<double> v;
    std::string t;
    while (in >> t) v.push_back(t == "inf" ? std::numeric_limits<double>::infinity() : std::stod(t));
    return v;
}

const std::vector<refcase> &refcases() {
    static std::vector<refcase> cases;
    // A filled table is returned as it is, so references into it stay valid. If nothing was
    // loaded, the next call tries the file again.
    if (!cases.empty()) return cases;
    std::ifstream f(std::string(TAVO_SOURCEDIR) + "tests/linalg/data/dense_ref.txt");
    EXPECT_TRUE(f.good()) << "dense_ref.txt missing";
    std::string line;
    refcase c;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "case") {
            // A fresh record keeps fields of the previous case from leaking into one that lacks
            // them. It joins the table only at its "end" line.
            c = refcase();
            in >> c.name >> c.m >> c.n;
        } else if (key == "sv") {
            c.sv = numbers(in);
        } else if (key == "cond") {
            c.cond = numbers(in).at(0);
        } else if (key == "x") {
            c.x = numbers(in);
        } else if (key == "det") {
            c.hasdet = true;
            in >> c.detsign >> c.logdet;
        } else if (key == "eig") {
            std::vector<double> v = numbers(in);
            // Values come in threes: real part, imaginary part, kappa. An incomplete group at the
            // end is ignored.
            for (size_t k = 0; k + 2 < v.size(); k += 3) {
                c.eig.emplace_back(v[k], v[k + 1]);
                c.kappa.push_back(v[k + 2]);
            }
        } else if (key == "rdiag") {
            c.rdiag = numbers(in);
        } else if (key == "end") {
            cases.push_back(c);
        }
    }
    return cases;
}

const refcase &refcase_named(const std::string &name) {
    for (const refcase &c : refcases())
        if (c.name == name) return c;
    ADD_FAILURE() << "no reference case " << name;
    // Static, because the function returns a reference that must outlive the call.
    static refcase none;
    return none;
}

double frob(const harray *a) {
    double s = 0;
    for (int64_t k = 1; k <= tavo::hcount(a); ++k) s += tavo::hslots(a)[k] * tavo::hslots(a)[k];
    return std::sqrt(s);
}

double maxabs(const harray *a) {
    double s = 0;
    // An empty matrix gives 0. A NaN element leaves s unchanged, because std::max keeps its first
    // argument when the comparison is false.
    for (int64_t k = 1; k <= tavo::hcount(a); ++k) s = std::max(s, std::fabs(tavo::hslots(a)[k]));
    return s;
}

// Needs a->cols equal to b->rows. The products are added onto the new matrix, so it must start as
// zeros.
harrayptr matmul(const harray *a, const harray *b) {
    harrayptr c = harrayptr(allocharray(a->rows, b->cols));
    for (int64_t i = 1; i <= a->rows; ++i)
        for (int64_t k = 1; k <= a->cols; ++k) {
            double x = hel(a, i, k);
            for (int64_t j = 1; j <= b->cols; ++j) hel(c.get(), i, j) += x * hel(b, k, j);
        }
    return c;
}

bool samebits(const harray *a, const harray *b) {
    // Shapes are compared first so that memcmp covers the same number of elements in both.
    // Comparing bytes tells 0.0 from -0.0 and accepts identical NaNs, unlike ==.
    if (a->rows != b->rows || a->cols != b->cols) return false;
    return std::memcmp(tavo::hslots(a) + 1, tavo::hslots(b) + 1, sizeof(double) * size_t(tavo::hcount(a))) == 0;
}

}  // namespace densetest
