// Entropy measures of tables of counts. H = -sum of (n/T) ln(n/T) over the
// non-zero counts, times log2(e) for bits; sums are plain left-to-right
// accumulations in storage order. Checked against SciPy's entropy with base 2
// on the same tables: entropies within 2.4e-15 relative (the 15-digit factor
// log2(e) of the definition is 2.3e-15 off), the uncertainty coefficients,
// differences of entropies, within 5e-15 absolute. Negative proportions reach
// the guarded logarithm, which reports them; a zero total with non-zero cells
// is a division by zero, repaired and reported.
#include "linalg/entropy.h"

#include <algorithm>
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

// Entropy in bits of the n counts v[0..n) with total t.
static double hbits(const double *v, int64_t n, double t) {
    double s = 0;
    for (int64_t k = 0; k < n; ++k) {
        if (v[k] == 0) continue;
        const double p = fpdiv(v[k], t);
        s += p * logTAVO(p);
    }
    return s == 0 ? 0.0 : -s * BITSPERNAT;
}

static double total(const double *v, int64_t n) {
    double t = 0;
    for (int64_t k = 0; k < n; ++k) t += v[k];
    return t;
}

double entropy(const harray *m) {
    if (m->rows != 1 && m->cols != 1) warning("entropy() takes symtab entry of a column or row vector as arg");
    // an empty matrix has no counts (its longer side alone overran: SHAPE(0, 3))
    const int64_t n = hcount(m) == 0 ? 0 : std::max(m->rows, m->cols);
    const double *v = hslots(m) + 1;
    return hbits(v, n, total(v, n));
}

double jentropy(const harray *m) {
    const double *v = hslots(m) + 1;
    const int64_t n = hcount(m);
    return hbits(v, n, total(v, n));
}

// The three entropies of a table: of its cells, row sums and column sums.
struct tableh {
    double hrc, hr, hc;
};
static tableh tableentropies(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    std::vector<double> rs(size_t(r), 0.0), cs(size_t(c), 0.0);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) {
            rs[size_t(i - 1)] += hel(m, i, j);
            cs[size_t(j - 1)] += hel(m, i, j);
        }
    const double *v = hslots(m) + 1;
    const double t = total(v, hcount(m));
    return {hbits(v, hcount(m), t), hbits(rs.data(), r, t), hbits(cs.data(), c, t)};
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
