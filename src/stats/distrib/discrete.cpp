// The discrete families: Poisson, binomial, negative binomial, geometric,
// hypergeometric and log-series distribution functions, probabilities and
// quantiles.
//
// Methods:
// - Probabilities in C. Loader's saddle-point form (dkernels.h): the
//   Poisson and binomial terms directly, the negative binomial as
//   (n/x) b(n; x, p), the hypergeometric as b(x; M, r) b(n - x; N - M, r) /
//   b(n; N, r) with r = n/N, so that nothing overflows for large counts.
// - Distribution functions through the continuous functions they equal:
//   Poisson P(X <= k) = Q(k + 1, l), binomial I_(1-p)(n - k, k + 1), the
//   trial of the n-th success P(X <= k) = I_p(n, k - n + 1), geometric
//   -expm1((k + 1) ln(1 - p)); the central hypergeometric as the sum of its
//   terms by their ratio recurrence from k over the tail below k, or 1 less
//   the tail above k, whichever holds the smaller probability.
// - The hypergeometric probability with odds weight w (Wallenius's
//   distribution, weight 1 on the marked items, w on the others) is
//   C(M, x) C(N - M, n - x) times the integral over 0 < t < 1 of
//   (1 - t^(1/d))^x (1 - t^(w/d))^(n-x), d = (M - x) + (N - M - n + x) w,
//   the double sum of the same integral expanded term by term (which
//   cancels catastrophically from n = 30 on); with t = e^-v its integrand
//   is log-concave in v, and composite Gauss-Legendre quadrature over the
//   range where it is above e^-40 of its peak gives it (quadrature.h).
// - Quantiles: the least k with F(k) >= p by discretequantile (dcommon.h)
//   from a Cornish-Fisher guess, with no fixed upper bracket. (The binomial,
//   negative binomial, geometric and hypergeometric quantiles used to take
//   the floor of the inverter's solution of F(x) = p, which lies below the
//   jump: BINOMI(0.5, 10, 0.3) gave 2 for 3, GEOMI(0.35, 0.3) 0 for 1; the
//   geometric and negative binomial searches stopped at 100 and 300:
//   GEOMI(0.5, 0.001) gave MAXPOS for 692. The Poisson quantile's search
//   ran on 16-bit integers and gave up from a mean of 30000 on.)
// Accuracy (tests/stats/distrib against R's dpois, ppois, qpois, dbinom,
// pbinom, qbinom, dnbinom, pnbinom, qnbinom, dhyper, phyper, qhyper, and
// SciPy's nchypergeom_wallenius): probabilities and distribution functions
// within 2e-14 relative, growing by some units of 1e-16 times |ln value| far
// out; the weighted hypergeometric within 2e-13; quantiles exact. Near 1
// (the sweep of tests/stats/distrib/data/mkfar.py, 2000 random p from 0.9 to
// 1 - 1e-16): GEOMI and POISSI exact but for one case each where p is F(k)
// rounded, which gives k (588 and 184 missed before the upper tails).
// Errors: refusals (refuse) with the built-in's label; NBINF refuses
// through warning with its own text.
#include "stats/distrib/discrete.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/quadrature.h"
#include "stats/distrib/sampling.h"

namespace tavo {

static bool whole(double x) { return x == std::floor(x); }

// A guess of the p quantile from the mean, variance and skewness (the
// Cornish-Fisher expansion to its skewness term).
static double cornishfisher(double p, double mean, double var, double skew) {
    const double z = phii(p, 0, 1);
    return mean + std::sqrt(var) * (z + skew * (z * z - 1) / 6);
}

// ---- Poisson

double poissf(double x, double l) {
    if (l < 0) return refuse("POISSF");
    if (l == 0) return x >= 0 ? 1.0 : 0.0;
    if (x < 0) return 0.0;
    return settle(gammaq(std::floor(x) + 1, l), "POISSF");
}

double poissd(double x, double l) {
    if (l < 0) return refuse("POISSD");
    if (x < 0 || !whole(x)) return 0.0;
    return dpoisraw(x, l);
}

static double poisscdf(double k, const void *par) { return gammaq(k + 1, *static_cast<const double *>(par)); }
static double poissupper(double k, const void *par) { return gammap(k + 1, *static_cast<const double *>(par)); }

double poissi(double p, double l) {
    if (p < 0 || p > 1 || l <= 0) return refuse("POISSI");
    if (p <= std::exp(-l)) return 0.0;
    if (p == 1) return MAXPOS;
    const double par[1] = {l};
    return settle(discretequantile(poisscdf, par, p, cornishfisher(p, l, l, 1 / std::sqrt(l)), 0, MAXPOS, poissupper),
                  "POISSI");
}

// ---- binomial

// P(X <= k) for whole k in [0, n), 0 < p < 1.
static double binomcdf(double k, double n, double p) { return betacdf(1 - p, p, n - k, k + 1); }

double binomf(double x, double n, double p) {
    if (p < 0 || p > 1 || n < 0 || !whole(n)) return refuse("BINOMF");
    if (x < 0) return 0.0;
    const double k = std::floor(x);
    if (k >= n || p == 0) return 1.0;
    if (p == 1) return 0.0;
    return settle(binomcdf(k, n, p), "BINOMF");
}

double binomd(double x, double n, double p) {
    if (p < 0 || p > 1 || n < 0 || !whole(n)) return refuse("BINOMD");
    if (x < 0 || !whole(x) || x > n) return 0.0;
    return dbinomraw(x, n, p, 1 - p);
}

static double binomcdfk(double k, const void *ctx) {
    const auto *par = static_cast<const double *>(ctx);
    return k >= par[0] ? 1.0 : binomcdf(k, par[0], par[1]);
}

// P(X > k): at least k + 1 successes in n trials.
static double binomupperk(double k, const void *ctx) {
    const auto *par = static_cast<const double *>(ctx);
    return k >= par[0] ? 0.0 : betacdf(par[1], 1 - par[1], k + 1, par[0] - k);
}

double binomi(double p, double n, double q) {
    n = std::floor(n);
    if (n < 0 || p < 0 || p > 1 || q < 0 || q > 1) return refuse("BINOMI");
    if (n == 0 || p == 0) return 0.0;
    if (p == 1) return n;
    if (p == 0.5 && q == 0.5) return std::floor(n / 2);
    if (p <= std::exp(n * std::log1p(-q))) return 0.0;
    if (p > -std::expm1(n * std::log(q))) return n;
    const double par[2] = {n, q};
    const double var = n * q * (1 - q);
    return settle(discretequantile(binomcdfk, par, p, cornishfisher(p, n * q, var, (1 - 2 * q) / std::sqrt(var)), 0, n,
                                    binomupperk),
                  "BINOMI");
}

// ---- the trial of the n-th success

// The quantile k of a search with no upper bracket: MAXPOS there means that
// no k within the doubles reaches p (p < 1 and a success probability above
// 0), and it comes with the overflow report, as an exponential's does.
// GEOMI(0.5, 1E-320) and NBINI(0.5, 1, 1E-320), medians near 6.9E319, gave
// MAXPOS with no report (tests/e2e/specfun/beyonddoubles.do).
static double beyonddoubles(double k, const char *label, double p, double q) {
    return k == MAXPOS ? TavoMathErr(OVERFLOW_ERR, label, &p, &q, MAXPOS) : k;
}

static bool nbinbad(double n, double p) { return n < 0 || !whole(n) || p < 0 || p > 1; }

// P(X <= k) for whole k >= n > 0, 0 < p < 1: at least n successes in k trials.
static double nbincdf(double k, double n, double p) { return betacdf(p, 1 - p, n, k - n + 1); }

double nbinf(double x, double n, double p) {
    if (nbinbad(n, p)) {
        warning("binf(x,n,p): n must be a non-negative integer & 0<=p<=1");
        return 0.0;
    }
    const double k = std::floor(x);
    if (n == 0 || p == 0 || k < n) return 0.0;
    if (p == 1) return 1.0;
    return settle(nbincdf(k, n, p), "NBINF");
}

double nbind(double x, double n, double p) {
    if (nbinbad(n, p)) return refuse("NBIND");
    if (n == 0 || x < n || !whole(x)) return 0.0;
    return n / x * dbinomraw(n, x, p, 1 - p);
}

static double nbincdfk(double k, const void *ctx) {
    const auto *par = static_cast<const double *>(ctx);
    return k < par[0] ? 0.0 : nbincdf(k, par[0], par[1]);
}

// P(X > k): fewer than n successes in k trials.
static double nbinupperk(double k, const void *ctx) {
    const auto *par = static_cast<const double *>(ctx);
    return k < par[0] ? 1.0 : betacdf(1 - par[1], par[1], k - par[0] + 1, par[0]);
}

double nbini(double p, double n, double q) {
    if (nbinbad(n, q) || p < 0 || p > 1) return refuse("NBINI");
    if (n == 0) return 0.0;
    if (p <= std::pow(q, n)) return n;
    if (p == 1 || q == 0) return MAXPOS;
    const double par[2] = {n, q};
    const double var = n * (1 - q) / (q * q);
    return beyonddoubles(
        settle(discretequantile(nbincdfk, par, p, cornishfisher(p, n / q, var, (2 - q) / std::sqrt(n * (1 - q))), n,
                                MAXPOS, nbinupperk),
               "NBINI"),
        "NBINI", p, q);
}

// ---- geometric

double geof(double x, double p) {
    if (p < 0 || p > 1) return refuse("GEOMF");
    const double k = std::floor(x);
    if (k < 0) return 0.0;
    if (p == 1) return 1.0;
    return -std::expm1((k + 1) * std::log1p(-p));
}

double geod(double x, double p) {
    if (p < 0 || p > 1) return refuse("GEOMD");
    const double k = std::floor(x);
    if (k < 0) return 0.0;
    if (p == 1) return k == 0 ? 1.0 : 0.0;
    return p * std::exp(k * std::log1p(-p));
}

static double geocdf(double k, const void *par) { return geof(k, *static_cast<const double *>(par)); }
// (1 - p)^(k + 1), k >= 0 whole.
static double geoupper(double k, const void *par) {
    return std::exp((k + 1) * std::log1p(-*static_cast<const double *>(par)));
}

double geoi(double p, double q) {
    if (p < 0 || p > 1 || q < 0 || q > 1) return refuse("GEOMI");
    if (p == 0 || q == 1) return 0.0;
    if (p == 1 || q == 0) return MAXPOS;
    // the closed form, checked against F by the search
    const double par[1] = {q};
    return beyonddoubles(
        settle(discretequantile(geocdf, par, p, std::log1p(-p) / std::log1p(-q) - 1, 0, MAXPOS, geoupper), "GEOMI"),
        "GEOMI", p, q);
}

// ---- hypergeometric

namespace {

// A hypergeometric law: n drawn from N, M of them marked; its support.
struct hyper {
    double n, M, N;
    double lo() const { return std::max(0.0, n - (N - M)); }
    double hi() const { return std::min(n, M); }
};

bool hyperbad(const hyper &h, double w) {
    return h.n < 0 || h.M < 0 || h.N < 0 || w < 0 || !whole(h.n) || !whole(h.M) || !whole(h.N) || h.M > h.N ||
           h.n > h.N;
}

// P(X = x) for whole x in the support, w = 1.
double hyperterm(const hyper &h, double x) {
    const double r = h.n / h.N, rc = (h.N - h.n) / h.N;
    return dbinomraw(x, h.M, r, rc) * dbinomraw(h.n - x, h.N - h.M, r, rc) / dbinomraw(h.n, h.N, r, rc);
}

// ln C(n, k) for whole 0 <= k <= n.
double lnchoose(double n, double k) { return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1); }

// P(X = x) of Wallenius's distribution for whole x in the support, w != 1.
double wallenius(const hyper &h, double x, double w) {
    const double y = h.n - x;  // unmarked items drawn
    const double d = (h.M - x) + (h.N - h.M - y) * w;
    if (d <= 0) return 1.0;  // everything is drawn: x is the only value
    // ln of the integrand in v, t = e^-v: -v + x ln(1 - e^(-v/d)) +
    // y ln(1 - e^(-w v/d)), concave in v
    auto lnf = [&](double v) {
        double s = -v;
        if (x > 0) s += x * std::log(-std::expm1(-v / d));
        if (y > 0) s += y * std::log(-std::expm1(-w * v / d));
        return s;
    };
    // its derivative, decreasing: -1 + x/(d (e^(v/d) - 1)) + y w/(d (e^(wv/d) - 1))
    auto dlnf = [&](double v) {
        double s = -1;
        if (x > 0) s += x / (d * std::expm1(v / d));
        if (y > 0) s += y * w / (d * std::expm1(w * v / d));
        return s;
    };
    // the peak: dlnf falls from +inf (or -1 when x = y = 0) through 0
    double peak = 0;
    if (x + y > 0) {
        double a = 0, b = 1;
        while (dlnf(b) > 0) b *= 2;
        for (int i = 0; i < 200 && b - a > 1e-15 * b; ++i) {
            const double m = (a + b) / 2;
            (dlnf(m) > 0 ? a : b) = m;
        }
        peak = (a + b) / 2;
    }
    const double top = lnf(peak);
    double lo = 0, hi = 0;
    concaverange(lnf, peak, std::max(1.0, peak), 0, &lo, &hi);
    const double sum = glpanels([&](double v) { return std::exp(lnf(v) - top); }, lo, hi);
    return std::exp(top + lnchoose(h.M, x) + lnchoose(h.N - h.M, y)) * sum;
}

// P(X = x) for whole x in the support.
double hyperprob(const hyper &h, double x, double w) { return w == 1 ? hyperterm(h, x) : wallenius(h, x, w); }

// The terms of a sum over the support at most: the central sums by the
// ratio of their terms, and the weighted sums of quadratures. Past them the
// sum is NaN.
constexpr double HYPERTERMS = 1e8;
constexpr double WALLENIUSTERMS = 1e5;

// P(X <= k) for whole k in [lo, hi), w = 1: the smaller tail summed by the
// ratio of neighbouring terms.
double hypercdf(const hyper &h, double k) {
    const double lo = h.lo(), hi = h.hi();
    const double mode = std::floor((h.n + 1) * (h.M + 1) / (h.N + 2));
    const double rest = h.N - h.M - h.n;
    if (k < mode) {
        double t = hyperterm(h, k), sum = t;
        for (double i = k; i > lo && t > 1e-17 * sum; --i) {
            if (k - i > HYPERTERMS) return UNREACHED;
            if (int64_t(k - i) % 4096 == 0) looppoll();
            t *= i * (rest + i) / ((h.M - i + 1) * (h.n - i + 1));
            sum += t;
        }
        return sum;
    }
    double t = hyperterm(h, k + 1), sum = t;
    for (double i = k + 1; i < hi && t > 1e-17 * sum; ++i) {
        if (i - k > HYPERTERMS) return UNREACHED;
        if (int64_t(i - k) % 4096 == 0) looppoll();
        t *= (h.M - i) * (h.n - i) / ((i + 1) * (rest + i + 1));
        sum += t;
    }
    return 1 - sum;
}

// P(X <= k) for any w.
double hypercdfw(const hyper &h, double k, double w) {
    if (k < h.lo()) return 0.0;
    if (k >= h.hi()) return 1.0;
    if (w == 1) return hypercdf(h, k);
    double sum = 0;
    for (double i = h.lo(); i <= k; ++i) {
        if (i - h.lo() >= WALLENIUSTERMS) return UNREACHED;
        looppoll();
        sum += wallenius(h, i, w);
    }
    return std::min(sum, 1.0);
}

struct hyperpar {
    hyper h;
    double w;
};

double hypercdfk(double k, const void *par) {
    const auto *hp = static_cast<const hyperpar *>(par);
    return hypercdfw(hp->h, k, hp->w);
}

}  // namespace

double hgeof(double x, double n, double M, double N, double w) {
    const hyper h{n, M, N};
    if (hyperbad(h, w)) return refuse("HGEOMF");
    const double k = std::floor(x);
    if (k < h.lo()) return 0.0;
    if (n == 0 || N == 0 || M == 0) return 1.0;
    return settle(hypercdfw(h, k, w), "HGEOMF");
}

double hgeod(double x, double n, double N, double M, double w) {
    const hyper h{n, M, N};
    if (hyperbad(h, w)) return refuse("HGEOMD");
    if (!whole(x) || x < h.lo() || x > h.hi()) return 0.0;
    return hyperprob(h, x, w);
}

double hgeoi(double p, double n, double M, double N, double w) {
    const hyper h{n, M, N};
    if (hyperbad(h, w) || p < 0 || p > 1) return refuse("HGEOMI");
    if (p == 0) return h.lo();
    const hyperpar par{h, w};
    const double var = N > 1 ? n * (M / N) * (1 - M / N) * (N - n) / (N - 1) : 0;
    const double guess = var > 0 ? cornishfisher(p, n * M / std::max(N, 1.0), var, 0) : h.lo();
    return settle(discretequantile(hypercdfk, &par, p, guess, h.lo(), h.hi()), "HGEOMI");
}

// ---- log-series

double logserd(double x, double p) {
    if (!(x >= 1) || !whole(x) || !(p > 0 && p < 1)) return refuse("LOGSERD");
    return -std::exp(x * std::log(p)) / (x * std::log1p(-p));
}

}  // namespace tavo
