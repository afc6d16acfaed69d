// The built-ins of the special functions, by code: the scalar rows read the
// call's argument slots (absent ones: second 0, third 1, fourth 0, unless the
// row gives its own defaults) and call their workers; MULCOEF gets its
// matrix, and QROMB reads its function and values from the operand stack.
#include "specfun/builtins.h"

#include <algorithm>
#include <cmath>

#include "core/operand.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "specfun/airy.h"
#include "specfun/angerweber.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/chebfns.h"
#include "specfun/chebgamma.h"
#include "specfun/combinat.h"
#include "specfun/elliptic.h"
#include "specfun/erf.h"
#include "specfun/funceval.h"
#include "specfun/gamma.h"
#include "specfun/hypergeo.h"
#include "specfun/incomplete.h"
#include "specfun/invhyp.h"
#include "specfun/jacobi.h"
#include "specfun/kelvin.h"
#include "specfun/orthopoly.h"
#include "specfun/pochchu.h"
#include "specfun/romberg.h"
#include "specfun/sfcommon.h"
#include "specfun/siciei.h"
#include "specfun/spherical.h"
#include "specfun/struve.h"
#include "specfun/uniran.h"
#include "specfun/zeta.h"

namespace tavo {

namespace {

// Binds the codes of the special functions to the workers that compute them. A row's function
// takes the code and a stack index; most ignore both and read their arguments through s, while the
// families pass the code on so that one worker can tell its variants apart. The arguments thus
// travel through shared state (slot, resultstack, polstack and numargs), which has to be set for
// the current call before a row's function runs. Some rows also carry a block loop that computes
// many points in one call from coordinates handed to it, without touching the slots. The tables
// leave this unit through one exported object.
double s(int k) { return slot[k]; }

// The families whose worker takes the built-in code.
double jacobi(int16_t code, int16_t) { return jacobielf(s(1), s(2), code); }
// Eight rows, -161 to -168, share this function and differ only in the code that reaches theta.
// Renumbering a row therefore means changing the worker too.
double thetas(int16_t code, int16_t) { return theta(s(1), s(2), code); }
// Serves five rows whose codes are not contiguous (-61, -62, -71, -293 and -294), so the worker
// has to match exact codes and not a range.
double integrals(int16_t code, int16_t) { return sicieif(s(1), code); }
// Only slot 1 is read; -263 and -264 select between the two integrals.
double fresnel(int16_t code, int16_t) { return fresnelsc(s(1), code); }
// The two codes that arrive here are -265 and -269, which are not neighbours, so no offset from
// the first one may be assumed.
double erfinverse(int16_t code, int16_t) { return erfi(s(1), code); }
// MIN and MAX of all the call's arguments.
double kelvins(int16_t code, int16_t) { return kelvin(s(1), s(2), code); }
// The order comes first here, nu in slot 1 and x in slot 2, unlike ALEG and LEG, which have x in
// slot 1 and the order in slot 2.
double angerweber(int16_t code, int16_t) { return aw(s(1), s(2), code); }
// The orders of ALEG and LEG, truncated toward zero to 16 bits; one beyond
// (or NaN) becomes -32768, which ALEG refuses with its warning (LEG(0.5,
// 40000) gave the value of degree 32767).
int16_t order16(double v) {
    // Truncating before the range test lets fractions just outside the limits pass: 32767.9
    // becomes 32767 and is kept, while 32768 is not. Likewise 2.9 gives 2 and -0.5 gives 0.
    v = std::trunc(v);
    // The test must come before the cast, because converting a double that does not fit into
    // int16_t is undefined in C++. NaN fails both comparisons and so takes the second branch. An
    // order of exactly -32768 passes the test but cannot be told from the refusal value.
    return v >= -32768.0 && v <= 32767.0 ? int16_t(v) : int16_t(-32768);
}
// The argument count is open, so the values are read straight from the result stack and not from
// the slots: numargs consecutive entries starting at base, which must be the index of the call's
// first argument.
double minmax(int16_t code, int16_t base) { return sminmax(code, &resultstack[base], numargs); }

// The integrand of QROMB: the language function whose symbol index ctx holds.
void langpoints(const double *x, double *fx, int64_t n, void *ctx) {
    // The whole batch of n points goes to the language function in one call, which fills fx. The
    // context is only read, and it must point to a live int16_t.
    funcvalues(*static_cast<const int16_t *>(ctx), x, fx, n);
}

// QROMB(F, A, B [, EPS [, JMAX [, K]]]): K only when all six are given.
double qrombf(void *, int16_t i) {
    // The first operand is used as it stands, as a symbol index, where the later ones are turned
    // into numbers by svalue. It is copied to a local because its address is the context
    // langpoints receives; the local outlives the call to qromb below.
    int16_t f = polstack[i + 1];
    // Operands count from 1 at i + 1, so F is 1, A is 2 and B is 3.
    auto arg = [i](int k) { return svalue(polstack[i + k]); };
    // Each optional operand is fetched only after numargs shows that it was given, so entries that
    // do not belong to the call are never read. With four arguments EPS comes from operand 4, and
    // JMAX and K are passed as 0.
    return qromb(langpoints, &f, arg(2), arg(3), numargs >= 4 ? arg(4) : 0, numargs >= 5 ? arg(5) : 0,
                 numargs == 6 ? arg(6) : 0);
}

// Block loops of workers that take their N arguments as columns: the
// coordinates of each stage of points gathered, absent ones from the row's
// defaults.
template <int N, auto B>
blockdone columns(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    // c is the number of coordinates stored per point. With none, or with more than the worker has
    // columns, the loop declines before writing anything to out.
    if (c < 1 || c > N) return blockdone::none;
    // One buffer on the stack serves all stages, so its size stays fixed however large n is. In a
    // short stage only the first m entries of a column are current; the rest are left over or
    // uninitialised.
    double col[N][SFCHUNK];
    // k0 is the index of the stage's first point, for both input and output. When n is 0 the body
    // never runs.
    for (int64_t k0 = 0; k0 < n; k0 += SFCHUNK) {
        // The last stage takes what remains: n = 2 * SFCHUNK + 5 gives two full stages and one of
        // 5 points. std::min deduces a single type, so SFCHUNK has to be an int64_t like n.
        const int64_t m = std::min(n - k0, SFCHUNK);
        // Turns points stored one after another into columns. With c = 2 and N = 3, point 4 takes
        // pts[8] and pts[9], and its third column is filled from d.of(3); defaults are numbered
        // from 1, hence j + 1.
        for (int64_t i = 0; i < m; ++i)
            for (int j = 0; j < N; ++j) col[j][i] = j < c ? pts[(k0 + i) * c + j] : d.of(j + 1);
        // The branch must be chosen at compile time, since B accepts only one of the two argument
        // lists and the other call would not compile. Only widths 2 and 3 are catered for; another
        // N needs its own branch.
        if constexpr (N == 2) B(col[0], col[1], m, out + k0);
        else B(col[0], col[1], col[2], m, out + k0);
    }
    // Also reached for n = 0, where there was nothing to compute.
    return blockdone::values;
}

// After code, name and function come the row's own defaults, listed from the first argument: {0,
// 1, .5} in BINOMF makes the second 1 and the third 0.5. Rows with empty braces keep the general
// ones, so UNIRAN(seed) scales by 1 - 0 and adds 0, and GLAGUERRE(x, n) runs with a third argument
// of 1. The last two entries are optional: a one-argument worker given directly, and a block loop.
// Both must compute the same function as the row's lambda. The rows are not sorted by code, so a
// search may not rely on their order.
constexpr scalarrow scalars[] = {
    {-17, "LOGGAMMA", [](int16_t, int16_t) { return loggamma(s(1)); }, {}, nullptr, arrayblock<loggammablock>},
    {-21, "ERF", [](int16_t, int16_t) { return erfTAVO(s(1)); }, {}, nullptr, arrayblock<erfblock>},
    {-24, "ERFC", [](int16_t, int16_t) { return erfcTAVO(s(1)); }, {}, nullptr, arrayblock<erfcblock>},
    // UNIRAN(seed, a, b): uniform between a (0) and b (1)
    {-25, "UNIRAN", [](int16_t, int16_t) { return (s(3) - s(2)) * uni(s(1)) + s(2); }},
    {-26, "BESSJ", [](int16_t, int16_t) { return bessjn(s(1), s(2)); }},
    {-27, "BESSY", [](int16_t, int16_t) { return bessyn(s(1), s(2)); }},
    {-28, "BESSI", [](int16_t, int16_t) { return bessin(s(1), s(2)); }},
    {-29, "BESSK", [](int16_t, int16_t) { return besskn(s(1), s(2)); }},
    // ALEG(x, l, m) with m 1 when absent; LEG(x, l) = ALEG(x, l, 0)
    {-30, "ALEG", [](int16_t, int16_t) { return aleg(s(1), order16(s(2)), order16(s(3))); }},
    {-31, "LEG", [](int16_t, int16_t) { return aleg(s(1), order16(s(2)), 0); }},
    {-32, "EL2", [](int16_t, int16_t) { return el2(s(1), s(2), s(3), s(4)); }},
    {-33, "CEL", [](int16_t, int16_t) { return cel(s(1), s(2), s(3), s(4)); }},
    {-34, "LE1", [](int16_t, int16_t) { return le1(s(1), s(2)); }},
    {-35, "LE2", [](int16_t, int16_t) { return le2(s(1), s(2)); }},
    {-36, "CEL1", [](int16_t, int16_t) { return cel1(s(1)); }},
    {-37, "CEL2", [](int16_t, int16_t) { return cel2(s(1)); }},
    {-38, "CEL3", [](int16_t, int16_t) { return cel3(s(1), s(2)); }},
    {-39, "JACOBISN", jacobi},
    {-40, "JACOBICN", jacobi},
    {-41, "JACOBIDN", jacobi},
    {-42, "IBETA", [](int16_t, int16_t) { return ibeta(s(1), s(2), s(3)); }, {}, nullptr, columns<3, ibetablock>},
    {-46, "ASINH", [](int16_t, int16_t) { return asinhTAVO(s(1)); }},
    {-47, "ACOSH", [](int16_t, int16_t) { return acoshTAVO(s(1)); }},
    {-48, "ATANH", [](int16_t, int16_t) { return atanhTAVO(s(1)); }},
    {-49, "ACOTANH", [](int16_t, int16_t) { return actnh(s(1)); }},
    {-50, "ASECH", [](int16_t, int16_t) { return asech(s(1)); }},
    {-51, "ACOSECH", [](int16_t, int16_t) { return acsch(s(1)); }},
    {-52, "BETA", [](int16_t, int16_t) { return beta(s(1), s(2)); }},
    {-53, "IGAMMA", [](int16_t, int16_t) { return igamma(s(1), s(2)); }, {}, nullptr, columns<2, igammablock>},
    {-55, "JACOBIAM", jacobi},
    {-57, "SIGN", [](int16_t, int16_t) { return sign(s(1)); }},
    {-60, "EXPINTN", [](int16_t, int16_t) { return expintn(s(1), s(2)); }},
    {-61, "SININT", integrals},
    {-62, "COSINT", integrals},
    {-63, "BINCOEF", [](int16_t, int16_t) { return bincoef(s(1), s(2)); }},
    // BINOMF(x, n, p): n 1 and p 0.5 when absent
    {-68, "BINOMF", [](int16_t, int16_t) { return binom(s(1), s(2), s(3)); }, {0, 1, .5}},
    {-69, "DIGAMMA", [](int16_t, int16_t) { return digamma(s(1)); }},
    {-70, "GAMMA", [](int16_t, int16_t) { return gammaTAVO(s(1)); }, {}, nullptr, arrayblock<gammablock>},
    {-71, "EXPINT", integrals},
    {-72, "LOGINT", [](int16_t, int16_t) { return logint(s(1)); }},
    {-73, "BERNUM", [](int16_t, int16_t) { return bernum(s(1)); }},
    {-84, "EULNUM", [](int16_t, int16_t) { return eulnum(s(1)); }},
    {-101, "STIRL1", [](int16_t, int16_t) { return stirl1(s(1), s(2)); }},
    {-102, "STIRL2", [](int16_t, int16_t) { return stirl2(s(1), s(2)); }},
    {-111, "COSECH", [](int16_t, int16_t) { return cosech(s(1)); }},
    {-112, "SECH", [](int16_t, int16_t) { return sech(s(1)); }},
    {-113, "COTANH", [](int16_t, int16_t) { return cotanh(s(1)); }},
    {-120, "PARTU", [](int16_t, int16_t) { return upart(s(1)); }},
    {-121, "PARTD", [](int16_t, int16_t) { return dpart(s(1)); }},
    {-122, "FACT", [](int16_t, int16_t) { return factorial(s(1)); }},
    {-123, "GCD", [](int16_t, int16_t) { return gcd(s(1), s(2)); }},
    {-124, "HARNUM", [](int16_t, int16_t) { return harnum(s(1)); }},
    {-125, "LCM", [](int16_t, int16_t) { return lcm(s(1), s(2)); }},
    {-150, "JACOBICD", jacobi},
    {-151, "JACOBISD", jacobi},
    {-152, "JACOBIND", jacobi},
    {-153, "JACOBIDC", jacobi},
    {-154, "JACOBINC", jacobi},
    {-155, "JACOBISC", jacobi},
    {-156, "JACOBINS", jacobi},
    {-157, "JACOBIDS", jacobi},
    {-158, "JACOBICS", jacobi},
    {-159, "GUDER", [](int16_t, int16_t) { return guder(s(1)); }},
    {-160, "AGUDER", [](int16_t, int16_t) { return aguder(s(1)); }},
    {-161, "THETA1", thetas},
    {-162, "THETA2", thetas},
    {-163, "THETA3", thetas},
    {-164, "THETA4", thetas},
    {-165, "THETAS", thetas},
    {-166, "THETAC", thetas},
    {-167, "THETAD", thetas},
    {-168, "THETAN", thetas},
    {-169, "JBETA", [](int16_t, int16_t) { return jbeta(s(1), s(2), s(3)); }},
    {-204, "JGAMMA", [](int16_t, int16_t) { return jgamma(s(1), s(2)); }},
    {-205, "MAX", minmax},
    {-206, "MIN", minmax},
    {-240, "AIRY", [](int16_t, int16_t) { return airy(s(1)); }, {}, airy},
    {-241, "BAIRY", [](int16_t, int16_t) { return bairy(s(1)); }},
    {-242, "EL3", [](int16_t, int16_t) { return el3(s(1), s(2), s(3)); }},
    {-243, "LE3", [](int16_t, int16_t) { return le3(s(1), s(2), s(3)); }},
    // JZETA(phi, k, form): form 0 when absent
    {-244, "JZETA", [](int16_t, int16_t) { return jzeta(s(1), s(2), s(3)); }, {0, 0, 0}},
    {-245, "HLAMBDA0", [](int16_t, int16_t) { return hlambda0(s(1), s(2)); }},
    {-246, "RC", [](int16_t, int16_t) { return ellrc(s(1), s(2)); }},
    {-247, "RD", [](int16_t, int16_t) { return ellrd(s(1), s(2), s(3)); }},
    {-248, "RF", [](int16_t, int16_t) { return ellrf(s(1), s(2), s(3)); }},
    {-249, "RJ", [](int16_t, int16_t) { return ellrj(s(1), s(2), s(3), s(4)); }},
    {-250, "AIRYD", [](int16_t, int16_t) { return airyderiv(s(1), 0); }},
    {-251, "BAIRYD", [](int16_t, int16_t) { return airyderiv(s(1), 1); }},
    {-263, "FRESNELS", fresnel},
    {-264, "FRESNELC", fresnel},
    {-265, "ERFI", erfinverse},
    {-269, "ERFCI", erfinverse},
    {-281, "BER", kelvins},
    {-282, "BEI", kelvins},
    {-283, "KER", kelvins},
    {-284, "KEI", kelvins},
    {-285, "BERD", kelvins},
    {-286, "BEID", kelvins},
    {-287, "KERD", kelvins},
    {-288, "KEID", kelvins},
    {-293, "SINHINT", integrals},
    {-294, "COSHINT", integrals},
    // ANGER(nu, x), WEBER(nu, x)
    {-297, "ANGER", angerweber},
    {-298, "WEBER", angerweber},
    {-324, "IBESSJ0", [](int16_t, int16_t) { return ibessj0(s(1)); }},
    {-325, "IBESSY0", [](int16_t, int16_t) { return ibessy0(s(1)); }},
    {-326, "IBESSK0", [](int16_t, int16_t) { return ibessk0(s(1)); }},
    {-327, "IBESSI0", [](int16_t, int16_t) { return ibessi0(s(1)); }},
    {-333, "BERPOL", [](int16_t, int16_t) { return berpol(s(1), s(2)); }},
    {-334, "EULPOL", [](int16_t, int16_t) { return eulpol(s(1), s(2)); }},
    {-338, "CATNUM", [](int16_t, int16_t) { return catnum(s(1)); }},

    // The orthogonal polynomials (x, n[, parameters]) and the rising
    // factorial; Spence's, Dawson's and Ritchie's functions and the repeated
    // integrals of erfc; the Pochhammer symbol and U(a, b, x); 2F1, the
    // Sievert integral and the Abramowitz functions; the zeta family.
    {-137, "POCH", [](int16_t, int16_t) { return poch(s(1), s(2)); }},
    {-138, "JACOBI1", [](int16_t, int16_t) { return jacobi1(s(1), s(2), s(3), s(4)); }},
    {-139, "JACOBI2", [](int16_t, int16_t) { return jacobi2(s(1), s(2), s(3), s(4)); }},
    {-140, "GEGENP", [](int16_t, int16_t) { return gegenbauer(s(1), s(2), s(3)); }},
    {-141, "CHEBYSHEV1", [](int16_t, int16_t) { return chebyshev1(s(1), s(2)); }},
    {-142, "CHEBYSHEV2", [](int16_t, int16_t) { return chebyshev2(s(1), s(2)); }},
    {-143, "CHEBYSHEV3", [](int16_t, int16_t) { return chebyshev3(s(1), s(2)); }},
    {-144, "CHEBYSHEV4", [](int16_t, int16_t) { return chebyshev4(s(1), s(2)); }},
    {-145, "LEGENDRE", [](int16_t, int16_t) { return legendre(s(1), s(2)); }},
    {-146, "LAGUERRE", [](int16_t, int16_t) { return laguerre(s(1), s(2), 0); }},
    {-147, "GLAGUERRE", [](int16_t, int16_t) { return laguerre(s(1), s(2), s(3)); }},
    {-148, "HERMITE1", [](int16_t, int16_t) { return hermite1(s(1), s(2)); }},
    {-149, "HERMITE2", [](int16_t, int16_t) { return hermite2(s(1), s(2)); }},
    {-237, "SPENCE", [](int16_t, int16_t) { return spence(s(1)); }, {}, spence},
    {-238, "DAWSON", [](int16_t, int16_t) { return dawson(s(1)); }, {}, dawson},
    {-239, "RFACT", [](int16_t, int16_t) { return rfact(s(1), s(2)); }},
    {-262, "DILOG", [](int16_t, int16_t) { return dilog(s(1)); }, {}, dilog},
    // GHGEOF(a, b, c, x) = 2F1(a, b; c; x)
    {-295, "GHGEOF", [](int16_t, int16_t) { return ghgeof(2, 1, s(1), s(2), s(3), s(4)); }},
    {-304, "CHU", [](int16_t, int16_t) { return chu(s(1), s(2), s(3)); }},
    {-318, "CLAUSEN", [](int16_t, int16_t) { return clausen(s(1)); }, {}, clausen},
    {-319, "DEBYE", [](int16_t, int16_t) { return debye(s(1), s(2)); }},
    {-320, "RITCHIE", [](int16_t, int16_t) { return ritchie(s(1)); }, {}, ritchie},
    {-321, "IERFC", [](int16_t, int16_t) { return ierfc(s(1), s(2)); }},
    {-322, "HHF", [](int16_t, int16_t) { return hhf(s(1), s(2)); }},
    {-323, "SIEVERT", [](int16_t, int16_t) { return sievert(s(1), s(2)); }},
    {-328, "ZETA", [](int16_t, int16_t) { return rzeta(s(1)); }, {}, rzeta},
    {-329, "BETACAT", [](int16_t, int16_t) { return betacat(s(1)); }, {}, betacat},
    {-330, "ETA", [](int16_t, int16_t) { return eta(s(1)); }, {}, eta},
    {-331, "LAMBDA", [](int16_t, int16_t) { return lambda(s(1)); }, {}, lambda},
    {-332, "ABRAM", [](int16_t, int16_t) { return abram(s(1), s(2)); }},
};

// The fetch kind and the function have to agree. Under fetch::none qrombf ignores the pointer and
// uses the stack index; under fetch::matrix the pointer is cast to harray without a check, so a
// different kind there would misread memory.
constexpr matscalarrow matscalars[] = {
    {-412, "QROMB", fetch::none, qrombf},
    {-425, "MULCOEF", fetch::matrix, [](void *r, int16_t) { return mulcoef(static_cast<harray *>(r)); }},
};

}  // namespace

// The initialisers are positional, and the three empty braces leave the remaining tables without
// rows. A const object at namespace scope is local to its unit by default; the extern declaration
// in the included header is what makes this one visible to others.
const builtintables specfunbuiltins = {"specfun", scalars, matscalars, {}, {}, {}};

}  // namespace tavo
