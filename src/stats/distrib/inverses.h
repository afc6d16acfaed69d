// The inverses of the chi-square, t, |t| and F distribution functions (the
// quantile, and the degrees of freedom or noncentrality at which the
// distribution takes a value), and the beta and gamma quantiles: searches by
// the inverter dinvf (dcommon.h). Refusals: refuse with the built-in's label;
// a search that finds no answer gives MAXPOS.
#pragma once
#include <cstdint>

namespace tavo {

// CHISQI, CHISQI2 (solves for n), CHISQI3 (for l): chisqf(x, n, l) = p
double chisqi(double p, double n, double l);
double chisqi2(double p, double x, double l);
double chisqi3(double p, double x, double n);
// STUTI1, STUTI2 (for n), STUTI3 (for d): stutf(t, n, d) = p
double stuti(double p, double n, double d);
double stuti2(double p, double t, double d);
double stuti3(double p, double t, double n);
// ASTUTI1, ASTUTI2, ASTUTI3: astutf(x, n, d) = p
double astuti(double p, double n, double d);
double astuti2(double p, double x, double d);
double astuti3(double p, double x, double n);
// QFI1, QFI2 (for df1), QFI3 (for df2), QFI4 (for l): qff(x, df1, df2, l) = p
double qfi(double p, double df1, double df2, double l);
double qfi2(double p, double x, double df2, double l);
double qfi3(double p, double x, double df1, double l);
double qfi4(double p, double x, double df1, double df2);
// BETAI: the beta quantile on [lo, hi]; GAMMAI: the gamma quantile
double betai(double p, double a, double b, double l, double lo, double hi);
double gammai(double p, double a, double b, double c);
// The routes of betai, counted in the test build (core/routecount.h): the
// search on [lo, hi] and on the distance from an end where a shape is at
// least BIGSHAPE or the quantile lies next to hi, the start below single
// precision's range.
enum betairoute {
    BETAIONX,          // the search on x, both shapes below BIGSHAPE
    BETAIFARLOWER,     // the distance from the lower end
    BETAIFARUPPER,     // the distance from the upper end, the upper tail 1 - p
    BETAIFARUPPERLOW,  // the distance from the upper end, p below 1/2 as the lower tail
    BETAINEARHI,       // the search on x with single precision holding no digit of hi - x
    BETAITINYSTART,    // the start from the tail's leading term
    BETAIROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t betairoutes[BETAIROUTES];  // counted by inverses.cpp, read and cleared by the tests
#endif

}  // namespace tavo
