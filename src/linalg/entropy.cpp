// Entropy measures of tables of counts. H = -sum of (n/T) ln(n/T) over the
// non-zero counts, times log2(e) for bits; sums are plain left-to-right
// accumulations in storage order of the counts divided by a power of 2 near
// the largest (exact), so that counts near 1E308 or 1E-320 keep their
// proportions. Checked against SciPy's entropy with base 2 on the same
// tables (tests/linalg/entropy_test.cpp, AgreesWithScipy: a column and a
// 5-by-4 table of counts 0 to 8 with a zero row, data/mb_entropy.txt made by
// data/mb_refs.py): the test holds all five results within 1.2e-14
// absolute; measured by running it, the entropy, the joint and the
// conditional entropy within 2.4e-15 relative (the 15-digit factor log2(e)
// of the definition is 2.3e-15 off), the two uncertainty coefficients,
// ratios of differences of entropies, within 5.0e-15 relative, 3.1e-16
// absolute. Negative proportions reach the guarded logarithm, which reports
// them; a zero total with non-zero cells is a division by zero, repaired and
// reported.
#include "linalg/entropy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/mbcommon.h"

namespace tavo {

// log2(e): natural logarithms to bits.
constexpr double BITSPERNAT = 1.44269504088896;
// Keeps the uncertainty coefficients of a table with one non-empty row (or
// column) from dividing by zero.
constexpr double UNCERTGUARD = 1e-30;

// The power of 2 nearest below the largest |v[k]| (1 when there is no
// finite one but 0): the counts divided by it, exactly, sum without
// overflow. ENTROPY(1E308, 1E308) summed to an infinite total and gave 0 for
// 1 bit (tests/stats/shiftscale_test.cpp, ValuesNearTheLargestDouble).
static double countscale(const double *v, int64_t n) {
    double big = 0;
    for (int64_t k = 0; k < n; ++k)
        if (std::isfinite(v[k])) big = std::max(big, std::fabs(v[k]));
    return big > 0 ? std::ldexp(1.0, std::ilogb(big)) : 1.0;
}

// Entropy in bits of the n counts v[0..n) divided by s, with t their total
// so divided.
static double hbits(const double *v, int64_t n, double t, double s) {
    double sum = 0;
    for (int64_t k = 0; k < n; ++k) {
        if (v[k] == 0) continue;
        const double p = fpdiv(v[k] / s, t);
        sum += p * logTAVO(p);
    }
    return sum == 0 ? 0.0 : -sum * BITSPERNAT;
}

// The total of the counts divided by s.
static double total(const double *v, int64_t n, double s) {
    double t = 0;
    for (int64_t k = 0; k < n; ++k) t += v[k] / s;
    return t;
}

static double hbits(const double *v, int64_t n) {
    const double s = countscale(v, n);
    return hbits(v, n, total(v, n, s), s);
}

double entropy(const harray *m) {
    if (m->rows != 1 && m->cols != 1) warning("entropy() takes symtab entry of a column or row vector as arg");
    // an empty matrix has no counts (its longer side alone overran: SHAPE(0, 3))
    const int64_t n = hcount(m) == 0 ? 0 : std::max(m->rows, m->cols);
    return hbits(hslots(m) + 1, n);
}

double jentropy(const harray *m) { return hbits(hslots(m) + 1, hcount(m)); }

// The three entropies of a table: of its cells, row sums and column sums.
struct tableh {
    double hrc, hr, hc;
};
static tableh tableentropies(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    const double *v = hslots(m) + 1;
    const double s = countscale(v, hcount(m));
    std::vector<double> rs(size_t(r), 0.0), cs(size_t(c), 0.0);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) {
            rs[size_t(i - 1)] += hel(m, i, j) / s;
            cs[size_t(j - 1)] += hel(m, i, j) / s;
        }
    const double t = total(v, hcount(m), s);
    return {hbits(v, hcount(m), t, s), hbits(rs.data(), r, t, 1), hbits(cs.data(), c, t, 1)};
}

double centropy(const harray *m) {
    const tableh h = tableentropies(m);
    return h.hrc - h.hc;
}

double uncert(const harray *m) {
    const tableh h = tableentropies(m);
    return (h.hr + h.hc - h.hrc) / (h.hr + UNCERTGUARD);
}

double juncert(const harray *m) {
    const tableh h = tableentropies(m);
    return 2 * (h.hr + h.hc - h.hrc) / (h.hr + h.hc + UNCERTGUARD);
}

}  // namespace tavo
