// Number theory: trial division on the wheel of numbers prime to 30, a
// segmented sieve of Eratosthenes for the primes, Euclid's extended algorithm
// and the cycle count of a permutation.
//
// Factors: divisions by 2, 3 and 5, then by the wheel candidates 7, 11, 13,
// ... up to the square root of what is left (Knuth, TAOCP vol. 2, 4.5.4,
// algorithm A). A candidate d divides x when the rounded quotient times d
// gives x back in integers, which is exact for every x below 2^64. At most
// about sqrt(n) * 8/30 divisions: 2.5e7 for a prime just below 2^53, about
// 0.1 s. Divisors are the products of the prime powers, sorted. Checked
// against SymPy's factorint and divisors on numbers up to 2^53 - 1
// (tests/linalg/data/mb_factor.txt): exact.
// Primes: odd-only segmented sieve (Bays and Hudson, BIT 17, 1977) with the
// base primes below 2^16; the n-th prime by counting through the same sieve.
// Checked against SymPy's prime and primepi: exact.
// Long loops poll the keyboard; Q abandons the statement.
#include "linalg/numtheory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/output.h"
#include "linalg/mbcommon.h"

namespace tavo {

// Largest argument of FACTOR and the divisors: 2^53 - 1.
constexpr double FACTORMAX = 9007199254740991.0;
// Largest argument of PRIMES (2^32 - 1) and of NPRIME (2^27 - 1).
constexpr double PRIMESMAX = 4294967295.0;
constexpr double NPRIMEMAX = 134217727.0;
// Wheel candidates tried between polls of the keyboard.
constexpr int64_t FACTORPOLLEVERY = int64_t(1) << 21;
// Odd numbers per sieve segment (one byte each).
constexpr int64_t SIEVESEGMENT = int64_t(1) << 18;

// Steps of the wheel from 7: 7, 11, 13, 17, 19, 23, 29, 31, 37, ...
static const int wheel[8] = {4, 2, 4, 2, 4, 6, 2, 6};

static bool isintin(double n, double hi) { return n >= 1 && n <= hi && n == std::floor(n); }

// Appends the prime factors of x to f in ascending order.
static void factorize(uint64_t x, std::vector<uint64_t> &f) {
    for (uint64_t d : {2u, 3u, 5u})
        while (x % d == 0) {
            f.push_back(d);
            x /= d;
        }
    uint64_t d = 7;
    int step = 0;
    int64_t polls = 0;
    while (d * d <= x) {
        for (;;) {
            const uint64_t q = uint64_t(double(x) / double(d));
            if (q * d != x) break;
            f.push_back(d);
            x = q;
        }
        d += uint64_t(wheel[step]);
        step = (step + 1) & 7;
        if (++polls == FACTORPOLLEVERY) {
            polls = 0;
            mbpoll("FACTOR");
        }
    }
    if (x != 1) f.push_back(x);
}

static harray *column(const std::vector<uint64_t> &v) {
    harray *m = allocharray(int64_t(v.size()), 1);
    for (size_t k = 0; k < v.size(); ++k) hk(m, int64_t(k) + 1) = double(v[k]);
    return m;
}

harray *_primefact(double n) {
    if (!isintin(n, FACTORMAX)) error("FACTOR: argument must be a positive integer < 2^53 -1");
    std::vector<uint64_t> f;
    factorize(uint64_t(n), f);
    return column(f);
}

harray *_divisors(double n) {
    if (!isintin(n, FACTORMAX)) error("FACTOR: argument must be a positive integer < 2^53 -1");
    std::vector<uint64_t> f;
    factorize(uint64_t(n), f);
    std::vector<uint64_t> d = {1};
    for (size_t i = 0; i < f.size();) {
        size_t e = i;
        while (e < f.size() && f[e] == f[i]) ++e;
        const size_t have = d.size();
        uint64_t pk = 1;
        for (size_t k = i; k < e; ++k) {
            pk *= f[i];
            for (size_t j = 0; j < have; ++j) d.push_back(d[j] * pk);
        }
        i = e;
    }
    std::sort(d.begin(), d.end());
    return column(d);
}

// Runs the odd primes from 3 up to limit through take, in ascending order,
// until take returns false. name is the built-in polled for Q.
template <class F>
static void oddprimes(uint64_t limit, const char *name, F take) {
    if (limit < 3) return;
    // Base primes: the odd primes below 2^16 (enough for every limit < 2^32).
    const uint32_t basemax = std::min<uint64_t>(65536, uint64_t(std::sqrt(double(limit))) + 2);
    std::vector<uint8_t> small(basemax + 1, 1);
    std::vector<uint32_t> base;
    for (uint32_t p = 3; p <= basemax; p += 2) {
        if (!small[p]) continue;
        base.push_back(p);
        for (uint64_t q = uint64_t(p) * p; q <= basemax; q += 2 * p) small[q] = 0;
    }
    std::vector<uint8_t> seg(static_cast<size_t>(SIEVESEGMENT));
    std::vector<uint64_t> next(base.size());  // next odd multiple to strike, per base prime
    for (size_t k = 0; k < base.size(); ++k) next[k] = uint64_t(base[k]) * base[k];
    for (uint64_t lo = 3; lo <= limit; lo += 2 * uint64_t(SIEVESEGMENT)) {
        mbpoll(name);
        // seg[t] stands for the odd number lo + 2t.
        const uint64_t hi = std::min<uint64_t>(limit, lo + 2 * uint64_t(SIEVESEGMENT) - 1);
        const uint64_t len = (hi - lo) / 2 + 1;
        std::memset(seg.data(), 1, size_t(len));
        for (size_t k = 0; k < base.size(); ++k) {
            const uint64_t p = base[k];
            if (p * p > hi) break;
            uint64_t q = next[k];
            for (; q <= hi; q += 2 * p) seg[size_t((q - lo) / 2)] = 0;
            next[k] = q;
        }
        for (uint64_t t = 0; t < len; ++t)
            if (seg[size_t(t)] && !take(lo + 2 * t)) return;
    }
}

harray *_primes(double n) {
    if (!isintin(n, PRIMESMAX)) error("PRIMES: argument must be a positive integer less than 2^32-1");
    const uint64_t N = uint64_t(n);
    if (N == 1) {
        harray *m = allocharray(1, 1);
        hk(m, 1) = 1;
        return m;
    }
    // Room for every prime up to N (this bound exceeds their count); the
    // record is cut to the count at the end.
    const int64_t cap = N <= 2 ? 1 : int64_t(1.2 * n / std::log(n) + 3);
    harrayptr res = newharray(cap, 1);
    int64_t count = 1;
    hk(res.get(), 1) = 2;
    oddprimes(N, "PRIMES", [&](uint64_t p) {
        if (count == res->rows) {
            harray *grown = expandharray(res.get(), 2 * count, 1);  // frees the old record
            (void)res.release();
            res.reset(grown);
        }
        hk(res.get(), ++count) = double(p);
        return true;
    });
    res->rows = int32_t(count);
    if (void *shrunk = xxrealloc(res.get(), size_t(count + 1) * sizeof(double), 1)) {
        (void)res.release();
        res.reset(static_cast<harray *>(shrunk));
    }
    return res.release();
}

double nprime(double n) {
    if (!isintin(n, NPRIMEMAX)) error("NPRIME: argument must be a positive integer less than 2^27-1");
    const int64_t N = int64_t(n);
    if (N <= 3) return N == 1 ? 2 : N == 2 ? 3 : 5;
    int64_t count = 1;  // the prime 2
    uint64_t found = 0;
    oddprimes(UINT32_MAX, "NPRIME", [&](uint64_t p) {
        if (++count < N) return true;
        found = p;
        return false;
    });
    return double(found);
}

harray *_egcd(double a, double b) {
    const int32_t ia = trunc32(a), ib = trunc32(b);
    harrayptr res = newharray(3, 1);
    if (ia <= 0 || ib <= 0 || ia != a || ib != b) {
        valwarn("EGCD");
        return res.release();
    }
    int64_t x0 = 1, y0 = 0, x1 = 0, y1 = 1, u = ia, v = ib;
    for (;;) {
        const int64_t q = u / v, r = u % v;
        if (r == 0) break;
        u = v;
        v = r;
        const int64_t x2 = x0 - q * x1, y2 = y0 - q * y1;
        x0 = x1;
        y0 = y1;
        x1 = x2;
        y1 = y2;
    }
    hk(res.get(), 1) = double(v);
    hk(res.get(), 2) = double(x1);
    hk(res.get(), 3) = double(y1);
    return res.release();
}

// The sign of a permutation from its cycles: (-1)^(n - cycles), the parity
// of its inversions counted pair by pair, in O(n).
double parity(const harray *m) {
    const int64_t n = hcount(m);
    std::vector<double> v(hslots(m) + 1, hslots(m) + 1 + n);
    std::sort(v.begin(), v.end());
    for (int64_t k = 0; k < n; ++k)
        if (v[size_t(k)] != double(k + 1)) error("PARITY: input must be permuted list of consecutive integers");
    std::vector<uint8_t> seen(size_t(n) + 1, 0);
    int64_t cycles = 0;
    for (int64_t k = 1; k <= n; ++k) {
        if (seen[size_t(k)]) continue;
        ++cycles;
        for (int64_t j = k; !seen[size_t(j)]; j = int64_t(hk(m, j))) seen[size_t(j)] = 1;
    }
    return (n - cycles) % 2 == 0 ? 1.0 : -1.0;
}

}  // namespace tavo
