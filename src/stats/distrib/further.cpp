// The distribution routines without a built-in name (further.h): Wald and
// inverse Gaussian, Hotelling's T^2, Burr's twelve types, the multivariate
// gamma function, the multivariate t density and Gumbel's bivariate models.
//
// Method. Wald's distribution function is Phi((x - 1) s) + e^(2l)
// Phi(-(x + 1) s), s = sqrt(l/x), with the second term formed in logarithms
// (e^(2l) alone overflows for large l); the inverse Gaussian of mean m is
// Wald's at x/m. Hotelling's T^2 distribution function and density are the
// (noncentral) F's at c t2, c = (n - k + 1)/(k n). Burr's types are their
// closed forms in z = (x - a)/b, the density divided by b. The multivariate
// gamma function is pi^(p(p-1)/4) times the product of p gamma values. Each
// is the closed form as the code shows it; no published algorithm is
// followed.
//
// Accuracy of the closed forms (tests/stats/distrib/further_test.cpp):
// IGAUSS(1.5, 2, 1.5), BURRF of type III and of type XII at 1.3 agree with
// SciPy's values (scipy.stats, quoted in the test) within 1e-14, and
// WALDF(1, 1.7) with 0.5 + e^3.4 Phi(-2 sqrt(1.7)) within 1e-15
// (ValuesIdentitiesAndRefusals); every density, Burr's twelve included, is
// the central difference of its distribution function within 1e-7 (1 + f)
// (UnivariateDensitiesAreTheDerivatives) and each of Gumbel's four the mixed
// difference within 1e-6 (BivariateDensitiesAreTheMixedDerivatives): checks
// of consistency whose bounds are set by the differences, not by the
// functions.
//
// Gumbel's densities are the mixed derivatives of their distribution
// functions F = exp(L): f = F (L_u L_v + L_uv)/(bx by); the fourth model's
// F has a singular part on the line e^-u = r e^-v, and its density is that
// of the rest. Its density refuses what its distribution function refuses
// (r outside [0, 1]): with r > 1 the formula gives negative densities.
//
// The multivariate t density (Kotz and Nadarajah, Multivariate t
// Distributions and Their Applications, 2004, eq. 1.1) is formed from the
// Cholesky factor L of S: Q = |L^-1 x|^2, and sqrt(det S) the product of
// L's diagonal, taken in logarithms with the kernel (1 + Q/nu)^-(p+nu)/2.
// The ratio gamma((nu+p)/2)/gamma(nu/2) over (nu pi)^(p/2) is formed as p/2
// factors near 1/(2 pi), an odd p's half step through gammahalfratio: the
// gamma functions themselves overflow from nu = 340 on. Measured
// (tests/stats/distrib/further_test.cpp, MultivariateTAgreesWithSciPy:
// dimensions 1 to 4, diagonal and correlated scales, nu from 0.5 to 1000)
// against mpmath's closed form: within 2e-15 (1 + |ln f|) relative, the
// rounding of Q carried by the exponent (the worst 9.2e-14 at f = 1.7e-41);
// against scipy.stats.multivariate_t: within 4.4e-13 (the test holds 1e-11),
// SciPy's own error at nu = 1000, where it subtracts logarithms of gamma. A
// scale matrix that is not symmetric positive definite is refused: the
// density is defined for no other, and the determinant's root and the
// inverse fail on it.
//
// Hotelling's T^2 quantile is k n/(n - k + 1) times the F quantile qfi;
// n - k + 1 = 0, which the distribution function accepts, is refused: the F
// distribution of 0 degrees of freedom does not exist and the scale factor
// divides by 0. Measured (further_test.cpp,
// HotellingQuantileIsTheScaledFQuantile: the ht2i block of
// data/further.txt, 72 rows of k from 1 to 5, n from 5 to 60, l = 0 and 2.5,
// p from 0.01 to 0.999, against mpmath's root of the F distribution
// function, data/mkfurther.py): the test holds 1e-12 relative; running it,
// the worst is 9.7e-14 (p = 0.999, k = 2, n = 10, l = 2.5), and HT2F of the
// quantile gives p back within 1e-13.
//
// Errors. Parameters out of range are refused with the warning "function:
// NAME. argument out of range" and 0 (WALDF, WALDD, IGAUSS, IGAUSSD, HT2F,
// HT2D, MULTITD and the GUMBEL families; HT2I under the label HT2F). BURRF
// and MGAMMA warn their bare name and give 0; BURRD warns "BURR" for refused
// parameters and "BURRD" for a type outside 1 to 12, and gives 0; BURRF gives
// 0 without a warning for such a type. HT2I is 0 for p <= 0 and MAXPOS for
// p >= 1 or where the F quantile is MAXPOS.
#include "stats/distrib/further.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/output.h"
#include "specfun/gamma.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"

namespace tavo {

namespace {

using std::numbers::pi;

double bare(const char *label) {
    warning("%s", label);
    return 0.0;
}

}  // namespace

double waldf(double x, double l) {
    if (!(l > 0)) return refuse("WALDF");
    if (x <= 0) return 0.0;
    const double s = std::sqrt(l / x);
    // e^(2l) Phi(-(x + 1) s) formed in logarithms: each factor alone
    // overflows or underflows for large l
    return phistd((x - 1) * s) + std::exp(2 * l + logphistd(-(x + 1) * s));
}

double waldd(double x, double l) {
    if (!(l > 0)) return refuse("WALDD");
    if (x <= 0) return 0.0;
    return std::sqrt(l / (2 * pi)) * std::pow(x, -1.5) * std::exp(-l / 2 * (x - 1) * (x - 1) / x);
}

double igaussf(double x, double m, double l) {
    if (!(m > 0 && l > 0)) return refuse("IGAUSS");
    if (x <= 0) return 0.0;
    return waldf(x / m, l);
}

double igaussd(double x, double m, double l) {
    if (!(m > 0 && l > 0)) return refuse("IGAUSSD");
    if (x <= 0) return 0.0;
    const double d = (x - m) / m;
    return std::sqrt(l / (2 * pi * x * x * x)) * std::exp(-l * d * d / (2 * x));
}

namespace {

bool ht2refused(double p, double n) { return !(p > 0 && n > 0 && n - p + 1 >= 0); }

}  // namespace

double ht2f(double t2, double p, double n, double l) {
    if (ht2refused(p, n)) return refuse("HT2F");
    if (t2 <= 0) return 0.0;
    const double c = (n - p + 1) / (p * n);
    return qff(c * t2, p, n - p + 1, l);
}

double ht2d(double t2, double p, double n, double l) {
    if (ht2refused(p, n)) return refuse("HT2D");
    if (t2 <= 0) return 0.0;
    const double c = (n - p + 1) / (p * n);
    return c * qfd(c * t2, p, n - p + 1, l);
}

double ht2i(double p, double k, double n, double l) {
    if (!(k > 0 && n > 0 && n - k + 1 > 0)) return refuse("HT2F");
    if (p <= 0) return 0.0;
    if (p >= 1) return MAXPOS;
    const double x = qfi(p, k, n - k + 1, l);
    if (x == MAXPOS) return MAXPOS;
    return k * n / (n - k + 1) * x;
}

namespace {

// Whether type's parameters are refused: k <= 0 for all but I and XI, and
// c <= 0 for III, IV, V, VI, IX and XII.
bool burrrefused(int16_t type, double c, double k) {
    const bool needk = type != 1 && type != 11;
    const bool needc = type == 3 || type == 4 || type == 5 || type == 6 || type == 9 || type == 12;
    return (needk && !(k > 0)) || (needc && !(c > 0));
}

// F(z) of the type, or its derivative when density; the support's ends
// give 0 and 1 (density 0).
double burr(double z, double c, double k, int16_t type, bool density) {
    auto below = [&] { return 0.0; };
    auto above = [&] { return density ? 0.0 : 1.0; };
    switch (type) {
    case 1:
        if (z <= 0) return below();
        if (z >= 1) return above();
        return density ? 1 : z;
    case 2: {
        const double e = std::exp(-z);
        return density ? k * e * std::pow(1 + e, -(k + 1)) : std::pow(1 + e, -k);
    }
    case 3:
        if (z <= 0) return below();
        return density ? k * c * std::pow(z, -(c + 1)) * std::pow(1 + std::pow(z, -c), -(k + 1))
                       : std::pow(1 + std::pow(z, -c), -k);
    case 4: {
        if (z <= 0) return below();
        if (z >= c) return above();
        const double w = c / z - 1, t = std::pow(w, 1 / c);
        return density ? k * std::pow(w, 1 / c - 1) * std::pow(1 + t, -(k + 1)) / (z * z) : std::pow(1 + t, -k);
    }
    case 5: {
        if (z <= -pi / 2) return below();
        if (z >= pi / 2) return above();
        const double e = c * std::exp(-std::tan(z)), cz = std::cos(z);
        return density ? k * e * std::pow(1 + e, -(k + 1)) / (cz * cz) : std::pow(1 + e, -k);
    }
    case 6: {
        const double e = c * std::exp(-k * std::sinh(z));
        return density ? k * k * std::cosh(z) * e * std::pow(1 + e, -(k + 1)) : std::pow(1 + e, -k);
    }
    case 7: {
        const double h = (1 + std::tanh(z)) / 2, ch = std::cosh(z);
        return density ? k * std::pow(h, k - 1) / 2 / (ch * ch) : std::pow(h, k);
    }
    case 8: {
        const double h = 2 / pi * std::atan(std::exp(z));
        return density ? k * std::pow(h, k - 1) / (pi * std::cosh(z)) : std::pow(h, k);
    }
    case 9: {
        const double e = std::exp(z), q = c * (std::pow(1 + e, k) - 1) + 2;
        return density ? 2 * k * c * e * std::pow(1 + e, k - 1) / (q * q) : 1 - 2 / q;
    }
    case 10: {
        if (z <= 0) return below();
        const double e = std::exp(-z * z);
        return density ? k * 2 * z * e * std::pow(1 - e, k - 1) : std::pow(1 - e, k);
    }
    case 11: {
        if (z <= 0) return below();
        if (z >= 1) return above();
        const double h = z - std::sin(2 * pi * z) / (2 * pi);
        return density ? k * std::pow(h, k - 1) * (1 - std::cos(2 * pi * z)) : std::pow(h, k);
    }
    default: {  // 12
        if (z <= 0) return below();
        const double t = std::pow(z, c);
        return density ? k * c * std::pow(z, c - 1) * std::pow(1 + t, -(k + 1)) : 1 - std::pow(1 + t, -k);
    }
    }
}

}  // namespace

double burrf(double x, double a, double b, double c, double k, int16_t type) {
    if (type < 1 || type > 12) return 0.0;
    if (burrrefused(type, c, k) || !(b > 0)) return bare("BURRF");
    return burr((x - a) / b, c, k, type, false);
}

double burrd(double x, double a, double b, double c, double k, int16_t type) {
    if (type < 1 || type > 12) return bare("BURRD");
    if (burrrefused(type, c, k) || !(b > 0)) return bare("BURR");
    return burr((x - a) / b, c, k, type, true) / b;
}

double mgamma(double a, int16_t p) {
    if (p <= 0 || a < p) return bare("MGAMMA");
    double r = std::pow(pi, p * (p - 1) / 4.0);
    for (int i = 1; i <= p; ++i) r *= gammaTAVO((a - i + 1) / 2);
    return r;
}

double multitd(double nu, const harray *x, const harray *S) {
    if (!(nu > 0) || !x || std::min(x->rows, x->cols) != 1) return refuse("MULTITD");
    const int64_t p = std::max(x->rows, x->cols);
    const double *xv = hslots(x);  // x[1..p]
    double q = 0, logroot = 0;     // x' S^-1 x and log sqrt(det S)
    if (!S) {
        for (int64_t i = 1; i <= p; ++i) q += xv[i] * xv[i];
    } else {
        if (S->rows != p || S->cols != p) return refuse("MULTITD");
        // S = L L', L lower triangular, row by row; y = L^-1 x on the way
        std::vector<double> L(size_t(p * p), 0.0), y(size_t(p), 0.0);
        auto l = [&](int64_t i, int64_t j) -> double & { return L[size_t((i - 1) * p + (j - 1))]; };
        for (int64_t i = 1; i <= p; ++i) {
            for (int64_t j = 1; j <= i; ++j) {
                const double sij = hel(S, i, j), sji = hel(S, j, i);
                if (std::fabs(sij - sji) > 64 * DBL_EPSILON * std::max(std::fabs(sij), std::fabs(sji)))
                    return refuse("MULTITD");
                double s = sij;
                for (int64_t k = 1; k < j; ++k) s -= l(i, k) * l(j, k);
                if (j < i) {
                    l(i, j) = s / l(j, j);
                } else {
                    if (!(s > 0) || !std::isfinite(s)) return refuse("MULTITD");
                    l(i, i) = std::sqrt(s);
                }
            }
            double r = xv[i];
            for (int64_t k = 1; k < i; ++k) r -= l(i, k) * y[size_t(k - 1)];
            y[size_t(i - 1)] = r / l(i, i);
            q += y[size_t(i - 1)] * y[size_t(i - 1)];
            logroot += std::log(l(i, i));
        }
    }
    // gamma((nu + p)/2) / (gamma(nu/2) (nu pi)^(p/2)), factor by factor
    double c = 1, h = nu / 2;
    if (p % 2 == 1) {
        c = gammahalfratio(h) / std::sqrt(nu * pi);
        h += 0.5;
    }
    for (int64_t k = 0; k < p / 2; ++k) c *= (h + double(k)) / (nu * pi);
    return c * std::exp(-logroot - (double(p) + nu) / 2 * std::log1p(q / nu));
}

namespace {

// The refusal of the models with r in [0, 1] and scales not below 0.
bool unitrefused(double bx, double by, double r) { return bx < 0 || by < 0 || r < 0 || r > 1; }

}  // namespace

double gumbel2f(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBEL2F");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    if (u <= 0 || v <= 0) return 0.0;
    return 1 - std::exp(-u) - std::exp(-v) + std::exp(-(u + v + r * u * v));
}

double gumbel2d(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBEL2D");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    if (u <= 0 || v <= 0) return 0.0;
    return std::exp(-(u + v + r * u * v)) * ((1 + r * u) * (1 + r * v) - r) / (bx * by);
}

double gumbela2f(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBELA2F");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    return std::exp(-std::exp(-u) - std::exp(-v) + r / (std::exp(u) + std::exp(v)));
}

double gumbela2d(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBELA2D");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    const double A = std::exp(u), B = std::exp(v), S = A + B;
    const double F = std::exp(-1 / A - 1 / B + r / S);
    const double lu = 1 / A - r * A / (S * S), lv = 1 / B - r * B / (S * S), luv = 2 * r * A * B / (S * S * S);
    return F * (lu * lv + luv) / (bx * by);
}

double gumbelb2f(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (!(bx > 0 && by > 0 && r >= 1)) return refuse("GUMBELB2F");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    return std::exp(-std::pow(std::exp(-r * u) + std::exp(-r * v), 1 / r));
}

double gumbelb2d(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (bx < 0 || by < 0 || r < 1) return refuse("GUMBELB2D");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    const double a = std::exp(-r * u), b = std::exp(-r * v), W = a + b;
    const double F = std::exp(-std::pow(W, 1 / r));
    const double lu = a * std::pow(W, 1 / r - 1), lv = b * std::pow(W, 1 / r - 1);
    const double luv = (r - 1) * a * b * std::pow(W, 1 / r - 2);
    return F * (lu * lv + luv) / (bx * by);
}

double gumbelc2f(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBELC2F");
    const double u = (x - ax) / bx, v = (y - ay) / by;
    return std::exp(-std::max(std::exp(-u) + (1 - r) * std::exp(-v), std::exp(-v)));
}

double gumbelc2d(double x, double y, double ax, double ay, double bx, double by, double r) {
    if (unitrefused(bx, by, r)) return refuse("GUMBELC2D");
    const double u = (x - ax) / bx, v = (y - ay) / by, eu = std::exp(-u), ev = std::exp(-v);
    if (eu <= r * ev) return 0.0;  // where F depends on v alone
    return std::exp(-eu - (1 - r) * ev) * (1 - r) * eu * ev / (bx * by);
}

}  // namespace tavo
