// The null distributions of the Wilcoxon signed-rank statistic, the
// Mann-Whitney/Wilcoxon rank sum and Spearman's rank correlation (exact for
// small samples, approximated above), and the sizes of groups of tied values.
#pragma once
#include "core/memory.h"

namespace tavo {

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
// For each column of a: its values sorted, each position 1 except the first
// of a run of equal values, which gets the run's length. A new matrix of a's
// shape.
harray *_ties(const harray *a);

}  // namespace tavo
