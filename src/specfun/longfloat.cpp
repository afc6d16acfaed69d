// Binary floating-point numbers of a chosen count of 64-bit words, and exact
// sums of a few doubles as expansions.
//
// Method: the words hold the mantissa as an integer, the top word's top bit
// set; a product by a double multiplies by its 53-bit integer, a sum aligns
// the smaller operand under the larger with one guard word; both keep the
// top words of the exact result (truncation). Expansions: Shewchuk, "Adaptive
// precision floating-point arithmetic and fast robust geometric predicates",
// Discrete Comput. Geom. 18 (1997), Grow-Expansion with zero elimination.
//
// Accuracy: exact but for the truncation of each result to its words
// (tests/specfun/longfloat_test.cpp, LongFloat: sums and products of doubles
// against their exact values, cancellation to the last bit).
#include "specfun/longfloat.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "specfun/sfcommon.h"

namespace tavo {

longfloat::longfloat(size_t words) : w_(words, 0), buf_(words + 1, 0), sh_(words + 1, 0), orig_(words, 0) {}

void longfloat::setdouble(double d) {
    std::fill(w_.begin(), w_.end(), 0);
    zero_ = d == 0;
    neg_ = d < 0;
    e_ = 0;
    if (zero_) return;
    int ex;
    const double fr = std::frexp(std::fabs(d), &ex);
    w_.back() = uint64_t(std::ldexp(fr, 64));
    e_ = int64_t(ex) - 64 * int64_t(w_.size());
}

void longfloat::muldouble(double d) {
    if (zero_) return;
    if (d == 0) {
        setdouble(0);
        return;
    }
    const size_t p = w_.size();
    // d = m 2^(ex - 53), m of 53 bits
    int ex;
    uint64_t m;
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const int field = int((bits >> 52) & 0x7ff);
    if (field != 0) {
        m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
        ex = field - 1022;
    } else {
        m = uint64_t(std::ldexp(std::frexp(std::fabs(d), &ex), 53));
    }
    uint64_t carry = 0;
    for (size_t i = 0; i < p; ++i) {
        const unsigned __int128 t = (unsigned __int128)w_[i] * m + carry;
        buf_[i] = uint64_t(t);
        carry = uint64_t(t >> 64);
    }
    buf_[p] = carry;  // nonzero: the top word held 2^63 or more, m 2^52
    const int s = __builtin_clzll(carry);
    if (s != 0) {
        for (size_t i = p; i > 0; --i) buf_[i] = (buf_[i] << s) | (buf_[i - 1] >> (64 - s));
        buf_[0] <<= s;
    }
    if (buf_[0] != 0) inexact = true;
    for (size_t i = 0; i < p; ++i) w_[i] = buf_[i + 1];
    e_ += int64_t(ex) - 53 + 64 - s;
    neg_ = neg_ != (d < 0);
}

void longfloat::mulexp(const dexpansion &d, longfloat &t) {
    if (d.n == 0) {
        setdouble(0);
        return;
    }
    if (d.n == 1 || zero_) {
        muldouble(d.part[0]);
        return;
    }
    // the largest part into this, each smaller one through t
    orig_ = w_;
    const int64_t se = e_;
    const bool sn = neg_;
    muldouble(d.part[d.n - 1]);
    for (int i = d.n - 2; i >= 0; --i) {
        t.w_ = orig_;
        t.e_ = se;
        t.neg_ = sn;
        t.zero_ = false;
        t.inexact = false;
        t.muldouble(d.part[i]);
        add(t);
    }
}

void longfloat::add(const longfloat &b) {
    inexact = inexact || b.inexact;
    if (b.zero_) return;
    if (zero_) {
        w_ = b.w_;
        e_ = b.e_;
        neg_ = b.neg_;
        zero_ = false;
        return;
    }
    const size_t p = w_.size();
    // the larger in size above, the smaller shifted under it
    bool thisbig = e_ > b.e_;
    if (e_ == b.e_) {
        thisbig = true;
        for (size_t i = p; i-- > 0;)
            if (w_[i] != b.w_[i]) {
                thisbig = w_[i] > b.w_[i];
                break;
            }
    }
    const longfloat &big = thisbig ? *this : b, &small = thisbig ? b : *this;
    const int64_t d = big.e_ - small.e_;
    const bool bneg = big.neg_, same = big.neg_ == small.neg_;
    const int64_t be = big.e_;
    buf_[0] = 0;
    for (size_t i = 0; i < p; ++i) buf_[i + 1] = big.w_[i];
    bool lost = false;
    const uint64_t q = uint64_t(d / 64);
    const int r = int(d % 64);
    if (q > p) {
        std::fill(sh_.begin(), sh_.end(), 0);
        lost = true;
    } else {
        // the small one's words as words 1..p of p + 1, shifted down by d
        auto src = [&small](size_t i) { return i == 0 || i > small.w_.size() ? uint64_t(0) : small.w_[i - 1]; };
        for (size_t i = 0; i <= p; ++i) {
            const size_t j = i + q;
            uint64_t v = src(j) >> r;
            if (r != 0) v |= src(j + 1) << (64 - r);
            sh_[i] = v;
        }
        for (size_t j = 0; j < q && !lost; ++j) lost = src(j) != 0;
        if (r != 0 && (src(q) & ((uint64_t(1) << r) - 1)) != 0) lost = true;
    }
    int64_t e = be;
    if (same) {
        unsigned __int128 c = 0;
        for (size_t i = 0; i <= p; ++i) {
            c += (unsigned __int128)buf_[i] + sh_[i];
            buf_[i] = uint64_t(c);
            c >>= 64;
        }
        if (c != 0) {
            if (buf_[0] & 1) lost = true;
            for (size_t i = 0; i < p; ++i) buf_[i] = (buf_[i] >> 1) | (buf_[i + 1] << 63);
            buf_[p] = (buf_[p] >> 1) | (uint64_t(1) << 63);
            ++e;
        }
    } else {
        uint64_t borrow = 0;
        for (size_t i = 0; i <= p; ++i) {
            const uint64_t x = buf_[i], y = sh_[i];
            const uint64_t t = x - y - borrow;
            borrow = (x < y || (x == y && borrow)) ? 1 : 0;
            buf_[i] = t;
        }
        size_t top = p + 1;
        while (top > 0 && buf_[top - 1] == 0) --top;
        if (top == 0) {
            // equal in size: an exact 0 (lost bits need a shift of a word
            // or more, and leave the difference above half the larger)
            setdouble(0);
            inexact = inexact || lost;
            return;
        }
        // shift left by whole words, then bits, to set the top bit
        const size_t ws = p + 1 - top;
        if (ws != 0) {
            for (size_t i = p + 1; i-- > 0;) buf_[i] = i >= ws ? buf_[i - ws] : 0;
            e -= int64_t(64 * ws);
        }
        const int s = __builtin_clzll(buf_[p]);
        if (s != 0) {
            for (size_t i = p; i > 0; --i) buf_[i] = (buf_[i] << s) | (buf_[i - 1] >> (64 - s));
            buf_[0] <<= s;
            e -= s;
        }
    }
    if (buf_[0] != 0 || lost) inexact = true;
    for (size_t i = 0; i < p; ++i) w_[i] = buf_[i + 1];
    e_ = e;
    neg_ = bneg;
    zero_ = false;
}

long double longfloat::mantissa(int64_t &e) const {
    if (zero_) {
        e = 0;
        return 0;
    }
    const size_t p = w_.size();
    long double f = (long double)w_[p - 1];
    if (p > 1) f += std::ldexp((long double)w_[p - 2], -64);
    int ex;
    f = std::frexp(f, &ex);
    e = e_ + int64_t(ex) + 64 * int64_t(p - 1);
    return neg_ ? -f : f;
}

}  // namespace tavo
