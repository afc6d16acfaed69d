// Guarded elementary functions and math errors. Each function tests its
// argument against the domain and the thresholds of the system and hands a
// failure to TAVOpmatherr, which picks the replacement value, counts the
// error against the statement's budget (MATHEX) and reports it.
#include "core/mathfns.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/vecmath.h"

namespace tavo {

double TavoMathErr(int32_t kind, const char *name, const double *a1, const double *a2, double retval) {
    if (mathtrial) {
        mathtrialhit = true;
        return retval;
    }
    mathexc e{kind, name, a1 ? *a1 : 0.0, a2 ? *a2 : 0.0, retval, a1 != nullptr};
    TAVOpmatherr(&e);
    return e.retval;
}

static double signof(double a) { return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0); }

int TAVOpmatherr(mathexc *e) {
    counterror(matherrs);
    if (e->type == OVERFLOW_ERR || e->type == SING_ERR) counterror(matherrmaxpos);
    const char *n = e->name;
    switch (e->type) {
        case DOMAIN_ERR:
            if (std::strcmp(n, "log") == 0) e->retval = std::log(-e->arg1);
            else if (std::strcmp(n, "log10") == 0) e->retval = std::log10(-e->arg1);
            else if (std::strcmp(n, "pow") == 0) e->retval = 1.0;
            else e->retval = 0.0;
            break;
        case SING_ERR:
            e->retval = -MAXPOSV;
            break;
        case OVERFLOW_ERR:
            if (std::strcmp(n, "sinh") == 0) e->retval = MAXPOSV * signof(e->arg1);
            else if (std::strcmp(n, "log") == 0 || std::strcmp(n, "log10") == 0) e->retval = -MAXPOSV;
            else if (std::strcmp(n, "pow") == 0 && e->arg1 < 0 && std::fmod(e->arg2, 2.0) == 1.0) e->retval = -MAXPOSV;
            else e->retval = MAXPOSV;
            break;
        case UNDERFLOW_ERR:
        case TLOSS_ERR:
            e->retval = 0.0;
            break;
        default:
            break;
    }
    if (matherrs <= nflterrs) {
        static const char *const words[] = {"domain error ", "singularity error ", "overflow error ",
                                            "underflow error ", "loss of significance "};
        ourprint("matherr: %s", (e->type >= 1 && e->type <= 5) ? words[e->type - 1] : "impossible error type ");
        ourprint("in %s", n);
        // an argument that is not finite is shown as the program shows every
        // number, repaired (it printed "arg = inf")
        if (std::strcmp(n, "pow") == 0 || std::strcmp(n, "hypot") == 0)
            ourprint("\n         arg1 = %le, arg2 = %le", finitevalue(e->arg1), finitevalue(e->arg2));
        else if (e->hasarg)
            ourprint("\n         arg = %le", finitevalue(e->arg1));
        ourprint("\n         return value: %le\n", finitevalue(e->retval));
    }
    return 1;
}

// Each of sqrt, exp, log, log10, sin, cos, tan and atan is one guard, the
// test of an argument that the function reports (null: none), and one vector
// kernel (core/vecmath.h): the function of one value runs the kernel on it
// alone, the block form runs it over the array and then replaces, in order,
// the values of the arguments that the guard reports, so that the two give
// the same values and the same reports. The guard leaves alone every argument
// in [LO, HI], where the value is finite, so that the kernel's pass over an
// array tests the arguments and the values at once.
using guardfn = double (*)(double x, bool &hit);
using vkernel = void (*)(const double *x, int64_t n, double *out);

template <vkernel V, guardfn G>
static double guarded(double x) {
    bool hit = false;
    double r = G(x, hit);
    if (hit) return r;
    V(&x, 1, &r);
    return r;
}

template <vecfn F, guardfn G, double LO, double HI>
static bool guardedblock(const double *x, int64_t n, double *out) {
    if (vwithin(F, x, n, out, LO, HI)) return true;
    for (int64_t k = 0; k < n; ++k) {
        bool hit = false;
        const double r = G(x[k], hit);
        if (hit) out[k] = r;
    }
    return false;
}

// The ranges that the guards leave alone, short of the infinities: exp's
// thresholds, the positive numbers from the least subnormal, and the
// arguments below 2^53 in magnitude (tloss).
constexpr double EXPLIMIT = 709;
constexpr double TLOSSBELOW = 9007199254740991.0;
constexpr double LEASTPOSITIVE = std::numeric_limits<double>::denorm_min();
constexpr double MAXFINITE = std::numeric_limits<double>::max();

static double sqrtguard(double x, bool &hit) {
    return (hit = x < 0) ? TavoMathErr(DOMAIN_ERR, "sqrt", &x, nullptr, 0.0) : 0.0;
}

static double expguard(double x, bool &hit) {
    if ((hit = x > EXPLIMIT)) return TavoMathErr(OVERFLOW_ERR, "exp", &x, nullptr, MAXPOSV);
    if ((hit = x < -EXPLIMIT)) return TavoMathErr(UNDERFLOW_ERR, "exp", &x, nullptr, 0.0);
    return 0.0;
}

static double logguard(double x, bool &hit) {
    if ((hit = x < 0)) return TavoMathErr(DOMAIN_ERR, "log", &x, nullptr, 0.0);
    if ((hit = x == 0)) return TavoMathErr(OVERFLOW_ERR, "log", &x, nullptr, -MAXPOSV);
    return 0.0;
}

static double log10guard(double x, bool &hit) {
    if ((hit = x < 0)) return TavoMathErr(DOMAIN_ERR, "log10", &x, nullptr, 0.0);
    if ((hit = x == 0)) return TavoMathErr(OVERFLOW_ERR, "log10", &x, nullptr, -MAXPOSV);
    return 0.0;
}

// True when the binary exponent of x is 54 or more (|x| >= 2^53).
static bool tloss(double x) { return std::fabs(x) >= 9007199254740992.0; }

static double singuard(double x, bool &hit) {
    return (hit = tloss(x)) ? TavoMathErr(TLOSS_ERR, "sin", &x, nullptr, 0.0) : 0.0;
}

static double cosguard(double x, bool &hit) {
    return (hit = tloss(x)) ? TavoMathErr(TLOSS_ERR, "cos", &x, nullptr, 0.0) : 0.0;
}

static double tanguard(double x, bool &hit) {
    return (hit = tloss(x)) ? TavoMathErr(TLOSS_ERR, "tan", &x, nullptr, 0.0) : 0.0;
}

static double noguard(double, bool &) { return 0.0; }

double sqrtTAVO(double x) { return guarded<vsqrt, sqrtguard>(x); }
double expTAVO(double x) { return guarded<vexp, expguard>(x); }
double logTAVO(double x) { return guarded<vlog, logguard>(x); }
double log10TAVO(double x) { return guarded<vlog10, log10guard>(x); }
double sinTAVO(double x) { return guarded<vsin, singuard>(x); }
double cosTAVO(double x) { return guarded<vcos, cosguard>(x); }
double tanTAVO(double x) { return guarded<vtan, tanguard>(x); }
double atanTAVO(double x) { return guarded<vatan, noguard>(x); }

bool sqrtblock(const double *x, int64_t n, double *out) {
    return guardedblock<VSQRT, sqrtguard, 0.0, MAXFINITE>(x, n, out);
}
bool expblock(const double *x, int64_t n, double *out) {
    return guardedblock<VEXP, expguard, -EXPLIMIT, EXPLIMIT>(x, n, out);
}
bool logblock(const double *x, int64_t n, double *out) {
    return guardedblock<VLOG, logguard, LEASTPOSITIVE, MAXFINITE>(x, n, out);
}
bool log10block(const double *x, int64_t n, double *out) {
    return guardedblock<VLOG10, log10guard, LEASTPOSITIVE, MAXFINITE>(x, n, out);
}
bool sinblock(const double *x, int64_t n, double *out) {
    return guardedblock<VSIN, singuard, -TLOSSBELOW, TLOSSBELOW>(x, n, out);
}
bool cosblock(const double *x, int64_t n, double *out) {
    return guardedblock<VCOS, cosguard, -TLOSSBELOW, TLOSSBELOW>(x, n, out);
}
bool tanblock(const double *x, int64_t n, double *out) {
    return guardedblock<VTAN, tanguard, -TLOSSBELOW, TLOSSBELOW>(x, n, out);
}
bool atanblock(const double *x, int64_t n, double *out) {
    return guardedblock<VATAN, noguard, -MAXFINITE, MAXFINITE>(x, n, out);
}

double asinTAVO(double x) {
    if (x < -1 || x > 1) return TavoMathErr(DOMAIN_ERR, "asin", &x, nullptr, 0.0);
    return std::asin(x);
}

double acosTAVO(double x) {
    if (x < -1 || x > 1) return TavoMathErr(DOMAIN_ERR, "acos", &x, nullptr, 0.0);
    return std::acos(x);
}

double atan2TAVO(double y, double x) {
    if (y == 0 && x == 0) return TavoMathErr(DOMAIN_ERR, "atan2", &y, &x, 0.0);
    return std::atan2(y, x);
}

double sinhTAVO(double x) {
    if (x > 709 || x < -709) return TavoMathErr(OVERFLOW_ERR, "sinh", &x, nullptr, MAXPOSV);
    return std::sinh(x);
}

double coshTAVO(double x) {
    if (x > 709 || x < -709) return TavoMathErr(OVERFLOW_ERR, "cosh", &x, nullptr, MAXPOSV);
    return std::cosh(x);
}

double tanhTAVO(double x) { return std::tanh(x); }

double ourintpow(double x, int64_t n) {
    if (n < 0) {
        x = 1.0 / x;
        n = -n;
    }
    double r = 1.0;
    for (;;) {
        if (n & 1) r *= x;
        n >>= 1;
        if (n == 0) return r;
        x *= x;
    }
}

// x to the power y. Negative bases take integer exponents of any size; the
// overflow and underflow thresholds for positive bases are those of the
// system (|y log x| >= 709.78222). Values are computed with the library's pow,
// which is exact for exact results (2^10 is 1024, not exp(10 log 2)).
double powTAVO(double x, double y) {
    if (y == 2) {
        // squares are the commonest powers: the product is exact to half
        // an ulp, as the library's pow is to 0.52 of one
        double r = x * x;
        if (r > 1e-307 && r < 1e307) return r;
    }
    if (x < 0) {
        if (std::floor(y) != y) return TavoMathErr(DOMAIN_ERR, "pow", &x, &y, 1.0);
        if (y == 0) return 1.0;
        double r = std::pow(x, y);
        if (std::isinf(r)) return TavoMathErr(OVERFLOW_ERR, "pow", &x, &y, MAXPOSV);
        return r;
    }
    if (x == 0) {
        if (y > 0) return 0.0;
        return TavoMathErr(DOMAIN_ERR, "pow", &x, &y, y == 0 ? 1.0 : MAXPOSV);
    }
    if (y == 0) return 1.0;
    // A result well inside (exp(-709.78222), exp(709.78222)), about (5.6e-309,
    // 1.797e308), needs no test of y log x: the ODE right-hand sides and the
    // fits call this in their inner loops, where the logarithm took a third
    // of the time.
    double r = std::pow(x, y);
    if (r > 1e-307 && r < 1e307) return r;
    double p = std::log(x) * y;
    if (p <= -709.78222) return TavoMathErr(UNDERFLOW_ERR, "pow", &x, &y, 0.0);
    if (p >= 709.78222) return TavoMathErr(OVERFLOW_ERR, "pow", &x, &y, MAXPOSV);
    return r;
}

double roundd(double x) {
    double c = std::ceil(x), f = std::floor(x);
    return std::fabs(x - c) < std::fabs(x - f) ? c : f;
}

}  // namespace tavo
