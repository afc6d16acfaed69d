// The Kolmogorov-Smirnov distributions: the limiting distribution of
// sqrt(n) D and the one-sided distribution of sqrt(n) D+ for a sample of n.
#pragma once

namespace tavo {

// KSMF: the limiting Kolmogorov distribution K(x); refuses nothing.
double ksmf(double x);
// KSF: P(sqrt(n) D+ <= x) for a sample of n (n = 0: the limit
// 1 - e^(-2x^2)); n negative or not whole: refused ("KSF").
double ksf(double x, double n);

}  // namespace tavo
