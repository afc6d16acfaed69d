// The studentized range: the range of c normal means over an independent
// standard deviation estimate of df degrees of freedom, the largest of r
// such ranges. Bad arguments and a failed search abandon the statement.
#pragma once

namespace tavo {

// SRANGEF: P(Q <= q); SRANGEI: the q with P(Q > q) = p.
double studrangef(double q, double r, double c, double df);
double studrangei(double p, double r, double c, double df);

}  // namespace tavo
