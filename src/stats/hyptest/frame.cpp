// The hypothesis-test frame: the print switch, the result column, samples and
// their moments, and the explanation's probability blocks.
#include "stats/hyptest/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <utility>

#include "core/fpcheck.h"
#include "core/operand.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "stats/colstat/colstat.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"

namespace tavo {

// Carries a hypothesis test from its operands to its answer and printed text. A wrapper turns
// indices into records through a promoted op, reads the print switch here and calls the worker,
// whose column goes to op.answer. Workers draw on the sample, rank and tail functions, then build
// the column with testcolumn, which repairs each value. The probability blocks end in probblock,
// which chooses its last line by how the sentence ends, so the wordings and that choice must
// change together. A setting that is not found or is no scalar counts as 0, and the test prints
// nothing.
int16_t statpsw() {
    const int16_t s = symtabfind("STATPSW");
    if (s <= 0 || !scalarck(s)) return 0;
    return getscalar(s) != 0 ? 1 : 0;
}

double testscalar(int16_t a, double dflt) { return a ? getscalar(a) : dflt; }

// isabsent compares for equality, so without a marker a cell that holds exactly MAXPOSV counts as
// absent.
double testmarker(int16_t a) { return a ? getscalar(a) : MAXPOSV; }

int16_t onesamplewrap(onesampleworker f, int16_t a) {
    promoted op;
    const harray *m = op.matrix(a);
    return op.answer(f(m, statpsw()));
}

int16_t twosamplewrap(twosampleworker f, int16_t a, int16_t b) {
    promoted op;
    const harray *m1 = op.matrix(a), *m2 = op.matrix(b);
    return op.answer(f(m1, m2, statpsw()));
}

harray *testcolumn(std::initializer_list<double> values) {
    harrayptr r = newharray(int64_t(values.size()), 1);
    int64_t i = 0;
    for (double v : values) {
        // Slots count from 1, hence the increment before the store.
        hslots(r.get())[++i] = testvalue(v);
    }
    return r.release();
}

double testvalue(double v) {
    // A non-finite value is the trace of an unguarded step: repair it as the
    // arithmetic repairs one and report it.
    if (__builtin_expect(std::isfinite(v), 1)) return v;
    return std::isnan(v) ? fprepair(v, 0, 0, 5) : fprepair(v, v, 1, 4);
}

// The columns that the warning of presentgroups names one by one; the others
// it counts.
constexpr int NAMEDGROUPS = 8;

// Sorts the column numbers into present and empty first, and copies only if some are empty. When d
// itself is returned *keep is left untouched; otherwise the result lives only as long as *keep
// does.
const harray *presentgroups(const harray *d, double marker, const char *label, harrayptr *keep) {
    const int64_t rows = d->rows, cols = d->cols;
    workpoll poll{label};
    std::vector<int64_t> present, empty;
    for (int64_t j = 1; j <= cols; ++j) {
        // i stops at the first observation, or at rows + 1 when there is none: with 3 rows, i = 4
        // marks an empty column. Without rows every column is empty.
        int64_t i = 1;
        while (i <= rows && isabsent(hel(d, i, j), marker)) ++i;
        poll.add(i);
        (i <= rows ? present : empty).push_back(j);
    }
    if (empty.empty()) return d;
    std::string list;
    for (size_t k = 0; k < empty.size() && k < size_t(NAMEDGROUPS); ++k)
        list += (k ? ", " : "") + std::to_string(empty[k]);
    // Ten empty columns are listed as the first eight numbers followed by "and 2 more".
    if (empty.size() > size_t(NAMEDGROUPS)) list += " and " + std::to_string(empty.size() - NAMEDGROUPS) + " more";
    if (empty.size() == 1)
        warning("%s: column %s holds only absent cells and is left out", label, list.c_str());
    else
        warning("%s: columns %s hold only absent cells and are left out", label, list.c_str());
    keep->reset(allocharray(rows, int64_t(present.size())));
    for (int64_t i = 1; i <= rows; ++i) {
        poll.add(int64_t(present.size()));
        // present holds column numbers from 1 in ascending order, so the groups keep their order:
        // with column 2 of 4 empty, columns 1, 3 and 4 become 1, 2 and 3.
        for (size_t k = 0; k < present.size(); ++k) hel(keep->get(), i, int64_t(k) + 1) = hel(d, i, present[k]);
    }
    return keep->get();
}

// Values copied between polls of the copies.
constexpr int64_t COPYBLOCK = int64_t(1) << 16;

std::vector<double> testsample(const harray *m, workpoll *poll) {
    const int64_t n = hcount(m);
    if (!poll) return std::vector<double>(hslots(m) + 1, hslots(m) + 1 + n);
    std::vector<double> v;
    // Reserving the full size first keeps the block appends from reallocating and copying again
    // what is already there.
    v.reserve(size_t(n));
    pollappend(v, hslots(m) + 1, n, *poll);
    return v;
}

void pollappend(std::vector<double> &v, const double *p, int64_t n, workpoll &poll) {
    for (int64_t at = 0; at < n; at += COPYBLOCK) {
        // The last block is the remainder: 150000 values go as 65536, 65536 and 18928.
        const int64_t k = std::min(COPYBLOCK, n - at);
        v.insert(v.end(), p + at, p + at + k);
        poll.add(k);
    }
}

double recordmean(const harray *m) { return pmean(const_cast<harray *>(m), 0); }

// Sorts the values with their positions, gives each run of equals the mean of its ranks, and
// writes that back through the saved positions. For {30, 10, 20, 20} the ranks are {4, 1, 2.5,
// 2.5}, *maxrank is 4 and *tiesum is 2^3 - 2 = 6.
std::vector<double> prankorder(const std::vector<double> &x, double *maxrank, double *tiesum, workpoll *poll) {
    workpoll own{"RANKS"};
    workpoll &wp = poll ? *poll : own;
    // (value, position) pairs sorted in one contiguous array: faster than
    // sorting positions through the values on samples of millions
    // (built and zeroed a block at a time, each counted: see testsample)
    const size_t n = x.size();
    std::vector<std::pair<double, size_t>> v;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        v.emplace_back(x[i], i);
        wp.add(1);
    }
    // Pairs compare by value, then by position. Equal values end up adjacent, which the run scan
    // below relies on.
    pollsort(v.begin(), v.end(), std::less<std::pair<double, size_t>>(), wp);
    std::vector<double> rank;
    rank.reserve(n);
    while (rank.size() < n) {
        const size_t k = std::min(size_t(COPYBLOCK), n - rank.size());
        rank.resize(rank.size() + k);
        wp.add(int64_t(k));
    }
    double ts = 0;
    for (size_t a = 0; a < n;) {
        size_t b = a;
        while (b + 1 < n && v[b + 1].first == v[a].first) ++b;
        // a and b count from 0 and ranks from 1, so the run a = 1, b = 2 has rank (2 + 3) / 2 =
        // 2.5 and t = 2.
        const double r = (double(a + 1) + double(b + 1)) / 2, t = double(b - a + 1);
        for (size_t k = a; k <= b; ++k) rank[v[k].second] = r;
        ts += t * t * t - t;
        wp.add(int64_t(b - a + 1));
        a = b + 1;
    }
    // A tied largest value has its midrank here, 2.5 for {5, 7, 7}; an empty sample gives 0 and v
    // is not indexed.
    if (maxrank) *maxrank = n ? rank[v[n - 1].second] : 0;
    if (tiesum) *tiesum = ts;
    return rank;
}

// x <= 0 is answered before df is looked at, so a df that is not positive reaches chisqf only with
// a larger x.
double chisqupper(double x, double df) {
    if (x <= 0) return 1;
    if (df > 0 && x < MAXPOSV) return gammaq(df / 2, x / 2);
    return 1 - chisqf(x, df, 0);  // its refusals and limits
}

double twosided(double p, double q) { return 2 * std::fmin(p, q); }

double fupper(double x, double df1, double df2) {
    // Written as a negation so that a NaN among the degrees of freedom also takes this branch.
    if (!(df1 > 0 && df2 > 0)) return 1 - qff(x, df1, df2, 0);  // its refusal
    if (!(x > 0)) return 1;
    if (x >= MAXPOSV) return 0;
    // P(F > x) = I_y(df2/2, df1/2) with y = df2 / (df1 x + df2), taken
    // through r = df1 x / df2 so that neither y nor 1 - y is formed as a
    // difference
    const double r = df1 / df2 * x;
    // An overflowed r would make r / (1 + r) infinity over infinity, a NaN; the tail is taken as 0
    // instead.
    if (!std::isfinite(r)) return 0;
    // For x = 3, df1 = 2 and df2 = 4, r is 1.5, the arguments are 0.4 and 0.6, and the tail is
    // 0.16.
    return betacdf(1 / (1 + r), r / (1 + r), df2 / 2, df1 / 2);
}

// The distribution is symmetric about 0, so both tails together are twice the lower one and the
// sign of t does not matter.
double ttwosided(double t, double df) {
    if (!(df > 0)) return 1 - astutf(std::fabs(t), df, 0);  // its refusal
    // P(T < -|t|) is the lower tail, which keeps its digits
    return 2 * stutf(-std::fabs(t), df, 0);
}

double ztwosided(double z) { return 2 * phistd(-std::fabs(z)); }

double testdiv(double a, double b) { return fpdiv(a, b); }

// The first value that differs from x[0] ends the scan. With n below 2 the loop never runs, so
// empty and single samples reach the error too.
void refuseconstant(const double *x, int64_t n, const char *label, const char *why) {
    for (int64_t i = 1; i < n; ++i)
        if (x[i] != x[0]) return;
    error("%s: the sample is constant; %s", label, why);
}

std::string testline(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    return s;
}

void testtext(std::initializer_list<const char *> lines) {
    // Printing through "%s" keeps a percent sign in a line from being read as a format.
    for (const char *l : lines) ourprint("%s", l);
}

static bool endswith(const std::string &s, const char *tail) {
    const size_t n = std::strlen(tail);
    // The length test comes first because s.size() - n is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// p is a fraction and is printed as a percentage, 0.025 as 2.500000. The endings compared include
// the newline, so a sentence without it falls to the last wording.
void probblock(const std::string &probline, const std::string &sentence, double p) {
    ourprint("%s", probline.c_str());
    ourprint("%s", sentence.c_str());
    if (endswith(sentence, "about\n"))
        ourprint("%lf percent of the time, given H0.\n", 100 * p);
    else if (endswith(sentence, "arises\n"))
        ourprint("about %lf percent of the time, given H0.\n", 100 * p);
    else
        ourprint("arises about %lf percent of the time, given H0.\n", 100 * p);
}

void tblocks(double t, double p, double q, double two, tblockwords words) {
    const double a = std::fabs(t);
    const bool greater = words == tblockwords::greater;
    probblock(testline("\nThe probability P(t < %lf) = %lf\n", t, p),
              testline("This means that a value of s smaller than %lf arises about\n", t), p);
    probblock(testline("\nThe probability P(t > %lf) = %lf\n", t, q),
              greater ? testline("This means that a value of s greater than %lf arises about\n", t)
                      : testline("This means that a value of s larger than %lf arises about\n", t),
              q);
    // The minus sign stands in the format, so the absolute value is needed: t = -2.1 prints as t <
    // -2.100000 or t > 2.100000. Only the second wording ends in "arises", which leaves "about" to
    // probblock.
    probblock(testline("\nThe probability P(t < -%lf or t > %lf) = %lf\n", a, a, two),
              greater ? testline("This means that a value of s as extreme as %lf arises about\n", a)
                      : testline("This means that a value of s more extreme than %lf arises\n", a),
              two);
}

void corrblocks(const char *sym, double x, double p, double q, double two, bool widegap, bool inclusive) {
    const double a = std::fabs(x);
    const char *lt = inclusive ? "<=" : "<", *gt = inclusive ? ">=" : ">";
    probblock(testline("\nThe probability P(%s %s %lf) = %lf\n", sym, lt, x, p),
              testline("This means that a value of %s %s %lf arises\n", sym, inclusive ? "at most" : "smaller than", x), p);
    probblock(testline("\nThe probability P[%s %s %lf] = %lf\n", sym, gt, x, q),
              testline("This means that a value of %s %s %lf arises\n", sym, inclusive ? "at least" : "greater than", x), q);
    // The wide gap comes before "arises", so the ending that probblock looks for is the same
    // either way.
    probblock(testline("\nThe probability P[%s %s -%lf or %s %s %lf] = %lf\n", sym, lt, a, sym, gt, a, two),
              testline("This means that a value of %s %s %lf%sarises\n", sym,
                       inclusive ? "at least as extreme as" : "more extreme than", a, widegap ? "  " : " "),
              two);
}

void upperblock(const char *sym, double x, double u) {
    probblock(testline("\nThe probability P(%s > %lf) = %lf\n", sym, x, u),
              testline("This means that a value of %s larger than %lf arises\n", sym, x), u);
}

}  // namespace tavo
