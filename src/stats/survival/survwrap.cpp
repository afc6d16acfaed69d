// The wrappers of the survival tests, survival curves and trial-design
// built-ins.
#include "stats/survival/survwrap.h"

#include <cmath>

#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/stacks.h"
#include "core/temps.h"
#include "linalg/mbcommon.h"
#include "stats/hyptest/frame.h"
#include "stats/survival/hbpower.h"
#include "stats/survival/lakatos.h"
#include "stats/survival/survcurve.h"
#include "stats/survival/survtest.h"
#include "stats/survival/thomas.h"

namespace tavo {

namespace {

// The matrix of operand s when it has cols columns and at least one row;
// otherwise the shape error of label.
const harray *shaped(int16_t s, int32_t cols, const char *label) {
    const harray *m = mvalue(s);
    if (m->cols != cols || m->rows < 1) shapeerr(label);
    return m;
}

// Refuses times (column 1) that are not numbers.
void numbertimes(const harray *m, const char *label) {
    for (int64_t i = 1; i <= m->rows; ++i)
        if (std::isnan(hel(m, i, 1))) valerr(label);
}

int16_t answer(harray *r) { return putans(0, 0, r, MATRIX, 0); }

}  // namespace

int16_t omtgt(int16_t t, int16_t g, int16_t c) {
    const harray *tm = mvalue(t);
    if (tm->cols < 2 || tm->rows < 2) shapeerr("MHT");
    const double gv = testscalar(g, 1), cv = testscalar(c, 0);
    if (!(gv >= 0 && gv <= 3)) valerr("MHT");
    return answer(_mht(tm, gv, cv != 0, statpsw() != 0));
}

int16_t stest(int16_t a, int16_t b, int16_t g, int16_t c) {
    const harray *am = shaped(a, 2, "STEST"), *bm = shaped(b, 2, "STEST");
    numbertimes(am, "STEST");
    numbertimes(bm, "STEST");
    return answer(_stest(am, bm, testscalar(g, 0), testscalar(c, 0) != 0, statpsw() != 0));
}

int16_t sgtest(int16_t m, int16_t g) {
    const harray *mm = shaped(m, 3, "SURVT");
    numbertimes(mm, "SURVT");
    for (int64_t i = 1; i <= mm->rows; ++i) {
        const double k = std::trunc(hel(mm, i, 3));
        if (!(k >= 1 && k <= double(mm->rows))) valerr("SURVT");
    }
    return answer(_sgtest(mm, testscalar(g, 0), statpsw() != 0));
}

int16_t thomastest(int16_t m) { return answer(_thomastest(shaped(m, 4, "THOMAST"), statpsw() != 0)); }

int16_t kmf(int16_t m, int16_t level) {
    const harray *mm = shaped(m, 2, "KMCURVE");
    return answer(_kmf(mm, testscalar(level, 0)));
}

int16_t actf(int16_t m, int16_t level) {
    const harray *mm = shaped(m, 4, "ACTCURVE");
    for (int64_t i = 1; i <= mm->rows; ++i) {
        const double n = hel(mm, i, 2), d = hel(mm, i, 3), w = hel(mm, i, 4);
        if (!(n >= 0 && d >= 0 && w >= 0 && d <= n - w / 2) || std::isnan(hel(mm, i, 1))) valerr("ACTCURVE");
    }
    return answer(_actf(mm, testscalar(level, 0)));
}

namespace {

// The operands of a scalar-of-matrix call: argument k at polstack[pos + k].
struct callargs {
    int16_t pos, n;
    const char *label;
    bool given(int k) const { return k <= n; }
    int16_t at(int k) const { return polstack[pos + k]; }
    double scalar(int k) const {
        if (!given(k)) error("%s: argument %d is missing", label, k);
        return svalue(at(k));
    }
    double scalar(int k, double dflt) const { return given(k) ? svalue(at(k)) : dflt; }
    int32_t integer(int k) const { return trunc16(scalar(k)); }
    // A matrix with at least one row (and cols columns when cols > 0).
    const harray *matrix(int k, int32_t cols = 0) const {
        if (!given(k)) error("%s: argument %d is missing", label, k);
        const int16_t s = at(k);
        if (s <= 0 || symtab[s].type != MATRIX) {
            if (s < 1 || istemp(s)) error("%s: argument %d is not a matrix", label, k);
            error("%s is not a matrix", operandname(s));
        }
        const harray *m = matrixof(s);
        if (m->rows < 1 || m->cols < 1 || (cols > 0 && m->cols != cols)) shapeerr(label);
        return m;
    }
};

}  // namespace

double lakatos(void *, int16_t pos) {
    const callargs c{pos, numargs, "LAKATOS"};
    if (c.n > 31) error("LAKATOS: takes at most 31 arguments");
    lakinput in;
    in.entry = c.integer(12);
    for (int k = 0; k < 5; ++k) in.rates[k] = c.matrix(4 + k);
    if (in.entry == 0) {
        in.weeks = c.matrix(30);
        in.recruit = c.matrix(31);
        if (in.weeks->cols != 1) valerr("LAKATOS: weeks");
        if (in.weeks->rows != in.recruit->rows) valerr("LAKATOS: weeks,recruit");
        if (in.recruit->cols != 1) valerr("LAKATOS: recruit");
    }
    in.T = c.integer(1);
    in.tu = c.integer(2);
    in.S0 = c.integer(3);
    in.alpha = c.scalar(9);
    in.alloc = c.scalar(11);
    in.lag = c.integer(13);
    in.mode = c.integer(15);
    if (in.mode == 3 || in.mode == 4) in.power = c.scalar(10);
    // the total sample size, a count that passes 32767 (a clamp to 16 bits
    // gave the power of 32767 subjects for n = 40000; e2e/matrix/sizes_e)
    if (in.mode == 1 || in.mode == 2) in.ntot = trunc32(c.scalar(14));
    for (int k = 0; k < 5; ++k) in.mult[k] = c.scalar(16 + k);
    // the lag's p and q time units are counts that pass 32767 (a clamp to 16
    // bits ran a lag of 40000 units as one of 32767)
    const int32_t p = trunc32(c.scalar(21)), q = trunc32(c.scalar(22));
    if (in.lag != 0) {
        in.p = p;
        in.q = q;
    }
    in.diff = c.scalar(23);
    in.ratio = c.scalar(24);
    in.reduct = c.scalar(25);
    in.hazard = c.scalar(26);
    in.logfac = c.scalar(27);
    in.cumc = c.scalar(28, 0);
    in.cume = c.scalar(29, 0);
    return _lakatos(in);
}

double hbpowerf(void *, int16_t pos) {
    const callargs c{pos, numargs, "HBPOWER"};
    if (c.n > 8) error("HBPOWER: takes at most 8 arguments");
    const harray *m1 = c.matrix(1, 2), *m2 = c.matrix(2, 2);
    for (const harray *m : {m1, m2})
        if (!(hel(m, 1, 2) >= 1)) valerr("HBPOWER");
    // n and R are counts that pass 32767: R = 40000 ran 32767 replicates
    // (e2e/matrix/sizes_e); an n beyond 32 bits stays as given, for
    // HBpower to refuse as out of range
    const double alpha = c.scalar(3, 0.05), ngiven = c.scalar(4, 30), A = c.scalar(5, 1), F = c.scalar(6, 1),
                 R = trunc32(c.scalar(7, 20)), g = c.scalar(8, 0);
    const double n = ngiven >= 2147483648.0 ? ngiven : trunc32(ngiven);
    return HBpower(m1, m2, alpha, n, A, F, R, g);
}

int16_t lakmarkov(const int16_t *a, int16_t n) {
    if (n > 26) error("LAKMARKOV: takes at most 26 arguments");
    if (n < 1) error("LAKMARKOV: takes at least 1 argument");
    const int16_t s = a[1];
    if (scalarck(s)) return putscalar(0, 0, svalue(s));
    if (symtab[s].type == MATRIX) return putmatrix(0, 0, copyharray(mvalue(s)));
    typeerr("LAKMARKOV");
}

}  // namespace tavo
