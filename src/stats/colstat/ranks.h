// The null distributions of the Wilcoxon signed-rank statistic, the
// Mann-Whitney/Wilcoxon rank sum and Spearman's rank correlation (exact for
// small samples, approximated above), and the sizes of groups of tied values.
#pragma once
#include <vector>

#include "core/memory.h"
#include "linalg/workpoll.h"

namespace tavo {

// The largest sizes of the exact branches: pairs of the signed-rank law,
// values of the rank-sum law, pairs of Spearman's.
constexpr int SIGNRANKEXACT = 15;
constexpr int SUMRANKEXACT = 15;
constexpr int SPEARMANEXACT = 10;

// P(W+ = w) and P(W+ <= w) for n pairs (w and n rounded to integers; exact
// for n <= 15). A negative n warns "SIGNRANKD" / "SIGNRANKF" and gives 0.
double signrankpdf(double w, double n);
double signrankcdf(double w, double n);
// P(W = w) for the rank sum of the smaller of two samples of sizes na and nb;
// P(W <= w) for the rank sum of a sample of size n among N. Arguments are
// floored; exact for N <= 15. Sizes out of range warn "MWD" / "MWF", 0.
double sumrankpdf(double w, double na, double nb);
double sumrankcdf(double w, double N, double n);
// P(R = r) and P(R <= r) for Spearman's rho of n pairs (n rounded; exact for
// n <= 10, by the t approximation above). n < 3 warns "SPEARMAND" /
// "SPEARMANF" and gives 0.
double spearmanpdf(double r, double n);
double spearmancdf(double r, double n);
// The exact tails of a rank statistic given tied data: its law over the
// equally likely arrangements of the midranks observed, each tail holding
// the observed value. Midranks are whole numbers or halves.
struct ranktails {
    double lower, upper;  // P(S <= s), P(S >= s)
};
// T+ = tplus over the 2^n sign patterns of the n midranks r (n up to
// SIGNRANKEXACT).
ranktails signranktied(const std::vector<double> &r, double tplus, workpoll &poll);
// The rank sum w of m of the N midranks r over the (N over m) subsets (N up
// to SUMRANKEXACT).
ranktails sumranktied(const std::vector<double> &r, int m, double w, workpoll &poll);
// The sum of the products of the paired midranks a[i] b[i] (Spearman's R
// grows with it for fixed midranks) over the n! pairings (n up to
// SPEARMANEXACT).
ranktails spearmantied(const std::vector<double> &a, const std::vector<double> &b, workpoll &poll);

// For each column of a: its values sorted, each position 1 except the first
// of a run of equal values, which gets the run's length. A new matrix of a's
// shape.
harray *_ties(const harray *a);

}  // namespace tavo
