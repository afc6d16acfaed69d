// The frame that every hypothesis test follows: the print switch STATPSW, the
// test result column, the samples of a matrix argument, the absent-entry
// marker, and the shared phrases and probability blocks of the explanations.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "linalg/workpoll.h"

namespace tavo {

// ---------------------------------------------------------------------------
// For the wrappers (they read symbol-table operands).

// The print switch: 1 when the setting STATPSW exists and is non-zero, else 0.
int16_t statpsw();
// A scalar argument: its value when given (index non-zero), else dflt.
double testscalar(int16_t a, double dflt);
// The absent-entry marker argument: its value when given, else MAXPOS.
double testmarker(int16_t a);
// The wrapper of a test of one or two matrices and the print switch: the
// operands' records (a scalar promoted to a 1-by-1 matrix) to the worker,
// its column to a new temporary.
using onesampleworker = harray *(*)(const harray *, int16_t print);
using twosampleworker = harray *(*)(const harray *, const harray *, int16_t print);
int16_t onesamplewrap(onesampleworker f, int16_t a);
int16_t twosamplewrap(twosampleworker f, int16_t a, int16_t b);

// ---------------------------------------------------------------------------
// For the workers (records and numbers in, a new record out).

// The test result column: a k-by-1 record holding the values in order.
// Values that came out infinite or NaN are repaired and reported as
// testvalue does.
harray *testcolumn(std::initializer_list<double> values);
// A statistic or sum that came out infinite or NaN, repaired and reported
// as the arithmetic repairs one (the largest double with its sign, 0 for a
// NaN): the workers repair their statistics before their probabilities are
// taken and their explanations print them.
double testvalue(double v);
// Every element of a matrix record in storage order (row by row): one
// sample. With a poll, the copy is made in blocks that count their work:
// the first touch of the pages of a copy of millions takes a good part of
// a second on a virtual machine.
std::vector<double> testsample(const harray *m, workpoll *poll = nullptr);
// Appends the n values p[0..n) to v in such blocks.
void pollappend(std::vector<double> &v, const double *p, int64_t n, workpoll &poll);
// The mean of all elements of a record (the column statistics' pmean
// untrimmed, which leaves the record as it is).
double recordmean(const harray *m);
// The upper tail P(X > x) of the chi-square distribution of df degrees of
// freedom, to relative accuracy (not 1 less the distribution function).
double chisqupper(double x, double df);
// Twice the smaller of the lower and upper probabilities.
double twosided(double p, double q);
// p-values from the upper tails themselves, never as 1 less a distribution
// function, so that a small one keeps its digits down to the smallest
// positive number (1 - P is 0 once P rounds to 1, below about 1e-16):
// P(F > x) of the F distribution with df1 and df2 degrees of freedom (1 for
// x <= 0, 0 for x = MAXPOS);
double fupper(double x, double df1, double df2);
// P(|T| > |t|) of Student's t with df degrees of freedom (df <= 0: the
// refusal of ASTUT and 1);
double ttwosided(double t, double df);
// P(|Z| > |z|) of the standard normal distribution.
double ztwosided(double z);
// a / b, a division by zero repaired and reported as by the arithmetic
// (a/0 is the largest double with a's sign, 0/0 is 0).
double testdiv(double a, double b);
// The error "LABEL: the sample is constant; WHY" when the n values x[0..n)
// are all equal (fewer than two are): a statistic of their spread, or its
// variance, is then 0/0 or 0, which the arithmetic's repair would turn into
// a statistic of its own and a p-value of 0 or nonsense.
void refuseconstant(const double *x, int64_t n, const char *label, const char *why);
// The mean ranks (midranks) of x at the values' own positions; *maxrank
// receives the rank of the largest value and *tiesum the sum of t^3 - t
// over the runs of t equal values. The sort and the runs count their work
// to poll (a poll of its own, labelled "RANKS", when none is given).
std::vector<double> prankorder(const std::vector<double> &x, double *maxrank, double *tiesum,
                               workpoll *poll = nullptr);

// Sorts [first, last) by less (std::sort, or std::stable_sort when stable)
// and counts a unit of the poll's work for each comparison: a pending
// interrupt or terminate, or Q, is acted on within the sort, which takes a
// second for a few million values. (An abandon from inside leaves the
// range's elements in some order; the workers sort only scratch copies.)
template <class It, class Less>
void pollsort(It first, It last, Less less, workpoll &poll, bool stable = false) {
    auto counted = [&](const auto &a, const auto &b) {
        poll.add(1);
        return less(a, b);
    };
    if (stable)
        std::stable_sort(first, last, counted);
    else
        std::sort(first, last, counted);
}

// 1 when a cell is absent: it equals the marker exactly.
inline bool isabsent(double v, double marker) { return v == marker; }
// The groups (columns) of d that hold an observation. A column made only of
// absent cells is no group: counted as one it gave the tests of groups too
// many degrees of freedom. It is left out with the warning "LABEL: column
// j holds only absent cells and is left out" (one warning naming them all).
// Returns d itself when every column holds an observation, else a copy of
// the others, owned by *keep.
const harray *presentgroups(const harray *d, double marker, const char *label, harrayptr *keep);

// ---------------------------------------------------------------------------
// The explanation. Every line goes out through ourprint.

// The text of a printf format and its values (the explanation's lines).
std::string testline(const char *fmt, ...) TAVO_PRINTF(1, 2);
// Prints lines as they stand.
void testtext(std::initializer_list<const char *> lines);
// One probability block: the probability line (it begins with its blank
// line), the sentence that says it in words, and the frequency line that
// completes the sentence, 100 p percent: "%lf percent of the time, given
// H0." after a sentence that ends in "about", "about %lf percent ..." after
// one that ends in "arises", "arises about %lf percent ..." otherwise.
void probblock(const std::string &probline, const std::string &sentence, double p);

// The wordings of the three t-test blocks (lower, upper, two-sided) on a
// statistic named s in the sentences and t in the probability lines.
enum class tblockwords {
    greater,  // "... greater than ... about", "... as extreme as ... about"
    larger,   // "... larger than ... about", "... more extreme than ... arises"
};
void tblocks(double t, double p, double q, double two, tblockwords words);

// The three blocks of the correlation tests on a statistic named sym ("t",
// "z", "tau", "R"): "\nThe probability P(sym < %lf) = %lf", "P[sym > %lf]",
// "P[sym < -%lf or sym > %lf]", with the sentences "This means that a value
// of sym smaller than %lf arises", "greater than %lf arises" and "more
// extreme than %lf arises" (two blanks before "arises" where widegap). A
// discrete statistic whose p and q hold the value itself (inclusive) reads
// "<=" and ">=", "at most", "at least" and "at least as extreme as".
void corrblocks(const char *sym, double x, double p, double q, double two, bool widegap = false,
                bool inclusive = false);

// The upper-tail block of a statistic named sym: "\nThe probability
// P(sym > %lf) = %lf", "This means that a value of sym larger than %lf
// arises", "about %lf percent of the time, given H0.".
void upperblock(const char *sym, double x, double u);

}  // namespace tavo
