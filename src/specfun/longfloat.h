// Binary floating-point numbers of a chosen count of 64-bit words, for the
// sums whose terms cancel beyond what a double-double holds, and exact sums
// of a few doubles as expansions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavo {

// The exact sum of at most three doubles as an expansion: nonoverlapping
// parts in increasing size, zeros left out, so that the sum is 0 exactly
// when n is 0 and a whole number exactly when its smallest part is one.
struct dexpansion {
    double part[3];
    int n;
};
// a + b + c exactly (Shewchuk's growing of an expansion by two-sums); the
// caller keeps the sums within the doubles.
inline dexpansion dexpsum(double a, double b = 0, double c = 0) {
    dexpansion e{{0, 0, 0}, 0};
    for (double v : {a, b, c}) {
        if (v == 0) continue;
        // grow e by v: v passes up through the parts, leaving each rounding
        // error behind as a part
        double q = v;
        int n = 0;
        double out[3];
        for (int i = 0; i < e.n; ++i) {
            const double s = q + e.part[i], t = s - q;
            const double lo = (q - (s - t)) + (e.part[i] - t);
            q = s;
            if (lo != 0) out[n++] = lo;
        }
        if (q != 0) out[n++] = q;
        for (int i = 0; i < n; ++i) e.part[i] = out[i];
        e.n = n;
    }
    return e;
}
// The sum rounded to a double.
inline double dexpvalue(const dexpansion &d) {
    double s = 0;
    for (int i = 0; i < d.n; ++i) s += d.part[i];
    return s;
}

// A number sign m 2^e, m the integer of its words (the top word's top bit set
// unless the number is 0). Each operation keeps the top words of its exact
// result: the error of one is below 2^(1 - 64 words) of the result (of the
// larger operand for a sum), and `inexact` records that bits were dropped.
class longfloat {
  public:
    explicit longfloat(size_t words);
    void setdouble(double d);
    // *= d (d finite).
    void muldouble(double d);
    // *= the sum of d; t is scratch of the same count of words.
    void mulexp(const dexpansion &d, longfloat &t);
    // += b (of the same count of words).
    void add(const longfloat &b);
    bool iszero() const { return zero_; }
    // The value as f 2^e with 0.5 <= |f| < 1 (f = 0 for 0), f good to the
    // 64 bits of a long double.
    long double mantissa(int64_t &e) const;
    bool inexact = false;

  private:
    std::vector<uint64_t> w_;  // least significant first
    int64_t e_ = 0;
    bool neg_ = false, zero_ = true;
    std::vector<uint64_t> buf_, sh_;  // scratch of words + 1 for the sum
    std::vector<uint64_t> orig_;      // the factor of a product by an expansion
};

}  // namespace tavo
