// Accuracy of the orthogonal polynomials, the Chebyshev-series functions,
// the Pochhammer symbol and U, 2F1, the Sievert integral, the Abramowitz
// functions and the zeta family against the mpmath tables of
// data/series_ref.txt (30 digits; made by data/mkseries.py). Each check
// states its tolerance as rtol |ref| + atol and prints the worst case; the
// figures are those quoted in the routines' headers.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/chebfns.h"
#include "specfun/hypergeo.h"
#include "specfun/orthopoly.h"
#include "specfun/pochchu.h"
#include "specfun/zeta.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/series_ref.txt");
    return r;
}

class SeriesAccuracy : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using keepfn = bool (*)(const std::vector<double> &);

// Compares column col of a block with f over the rows that keep selects.
template <class F>
void against(const char *block, F f, double rtol, double atol, keepfn keep = nullptr, size_t col = 0) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        if (keep && !keep(r.args)) continue;
        w.add(r.args, f(r.args), r.vals[col], rtol, atol);
    }
    w.check(block);
}

bool unitrange(const std::vector<double> &a) { return std::fabs(a[0]) <= 1; }

}  // namespace

TEST_F(SeriesAccuracy, ClassicalPolynomials) {
    // every order by its recurrence (the explicit forms of orders up to 12
    // lost up to 1.7e-13 here, and 6e-7 for L_12 at 30). |x| <= 1 (|x| <= 2
    // for S and C): absolute, in units of the polynomial's size there;
    // beyond, relative.
    against("chebt", [](auto &a) { return chebyshev1(a[0], a[1]); }, 4 * EPS, 2e-15, unitrange);
    against("chebu", [](auto &a) { return chebyshev2(a[0], a[1]); }, 4 * EPS, 1e-14, unitrange);
    against("legendre", [](auto &a) { return legendre(a[0], a[1]); }, 4 * EPS, 1e-15, unitrange);
    against("chebs", [](auto &a) { return chebyshev3(a[0], a[1]); }, 4 * EPS, 2.5e-15);
    against("chebc", [](auto &a) { return chebyshev4(a[0], a[1]); }, 4 * EPS, 3e-15);
    for (const char *b : {"chebt", "chebu", "legendre"})
        against(b, [b](auto &a) {
            std::string f = b;
            return f == "chebt" ? chebyshev1(a[0], a[1]) : f == "chebu" ? chebyshev2(a[0], a[1]) : legendre(a[0], a[1]);
        }, 2e-15, 0, [](const std::vector<double> &a) { return std::fabs(a[0]) > 1; });
    // x up to 10 (H) and 30 (L): relative, absolute near the zeros
    against("hermite", [](auto &a) { return hermite1(a[0], a[1]); }, 1.2e-13, 1e-12);
    against("hermitee", [](auto &a) { return hermite2(a[0], a[1]); }, 20 * EPS, 1e-12);
    against("laguerre", [](auto &a) { return laguerre(a[0], a[1], a[2]); }, 1e-13, 3e-10);
}

TEST_F(SeriesAccuracy, PolynomialsWithParameters) {
    // relative, absolute near the zeros (the sums of orders up to 6 lost
    // 1.1e-10 and 2.7e-9 here)
    against("jacobi", [](auto &a) { return jacobi1(a[0], a[1], a[2], a[3]); }, 4e-13, 1e-14);
    against("gegenbauer", [](auto &a) { return gegenbauer(a[0], a[1], a[2]); }, 2e-13, 1e-14);
    against("shjacobi", [](auto &a) { return jacobi2(a[0], a[1], a[2], a[3]); }, 6 * EPS, 1.2e-16);
    against("rfact", [](auto &a) { return rfact(a[0], a[1]); }, 8 * EPS, 0);
}

TEST_F(SeriesAccuracy, ChebyshevSeriesFunctions) {
    // next to 12.595, where the real part passes through 0, the error is
    // that of the terms, absolute
    against("spence", [](auto &a) { return spence(a[0]); }, 15 * EPS, 0,
            [](const std::vector<double> &a) { return std::fabs(a[0] - 12.6) > 0.6; });
    against("spence", [](auto &a) { return spence(a[0]); }, 15 * EPS, 2e-15);
    against("dawson", [](auto &a) { return dawson(a[0]); }, 9 * EPS, 0);
    against("ritchie", [](auto &a) { return ritchie(a[0]); }, 8 * EPS, 3 * EPS);
    // the forward recurrence at x just below 0.9 and order 10 loses most
    against("ierfc", [](auto &a) { return ierfc(a[0], a[1]); }, 7.5e-14, 0);
}

TEST_F(SeriesAccuracy, PochhammerAndU) {
    // gamma above 10 is good to about 1e-9
    against("poch", [](auto &a) { return poch(a[0], a[1]); }, 6.5e-10, 0);
    // integer b among them (psi to full precision, not DIGAMMA's 1e-8)
    against("chu", [](auto &a) { return chu(a[0], a[1], a[2]); }, 2e-14, 0);
}

TEST_F(SeriesAccuracy, HypergeometricSievertAbramowitz) {
    against("hyp2f1", [](auto &a) { return ghgeof(2, 1, a[0], a[1], a[2], a[3]); }, 1.7e-12, 0);
    // by quadrature; for theta >= 1 with x < 1 absolute, by Ki1
    against("sievert", [](auto &a) { return sievert(a[0], a[1]); }, 1e-13, 0,
            [](const std::vector<double> &a) { return a[1] < 1 || a[0] >= 1; });
    // worst just above theta = 1 at small x
    against("sievert", [](auto &a) { return sievert(a[0], a[1]); }, 0, 7.5e-8);
    // the series, then the asymptotic expansion from 15, 10 and 8
    against("abram", [](auto &a) { return abram(a[0], a[1]); }, 2.5e-9, 0,
            [](const std::vector<double> &a) { return a[0] < 8; });
    against("abram", [](auto &a) { return abram(a[0], a[1]); }, 1.2e-6, 0);
}

TEST_F(SeriesAccuracy, ZetaFamily) {
    against("zeta", [](auto &a) { return rzeta(a[0]); }, 8.2e-13, 0);
    against("zeta", [](auto &a) { return rzeta(a[0]); }, 45 * EPS, 0,
            [](const std::vector<double> &a) { return a[0] > -0.5; });
    // the stored values at 2 to 12 (zeta(5) to 1e-11), the rest exact
    against("zetaint", [](auto &a) { return rzeta(a[0]); }, 4.3e-11, 0);
    against("eta", [](auto &a) { return eta(a[0]); }, 4.3e-11, 0);
    against("lambda", [](auto &a) { return lambda(a[0]); }, 4.3e-11, 0);
    // the alternating series from order 4 stops at 1e-6 of its sum
    against("betacat", [](auto &a) { return betacat(a[0]); }, 4e-7, 0);
    // the Bernoulli series stop after a term below 5e-7
    against("clausen", [](auto &a) { return clausen(a[0]); }, 0, 1.1e-7);
    against("debye", [](auto &a) { return debye(a[0], a[1]); }, 1.1e-12, 0);
    against("debye", [](auto &a) { return debye(a[0], a[1]); }, 40 * EPS, 0,
            [](const std::vector<double> &a) { return a[1] <= 5; });
    against("dilog", [](auto &a) { return dilog(a[0]); }, 2 * EPS, 2 * EPS);
}

// A second reference: scipy.special's values of the functions it shares
// (data/series_scipy.txt, made by data/mkscipy.py), within our tolerance
// against mpmath plus SciPy's own error there.
TEST_F(SeriesAccuracy, AgreesWithScipy) {
    static const tavotest::refblocks sp("specfun/data/series_scipy.txt");
    auto with = [](const char *block, auto f, double rtol, double atol) {
        worstcase w;
        for (const refrow &r : sp[block]) w.add(r.args, f(r.args), r.vals[0], rtol, atol);
        w.check(block);
    };
    with("sh_jacobi", [](auto &a) { return jacobi2(a[0], a[1], a[2], a[3]); }, 1e-12, 1e-16);
    with("gegenbauer", [](auto &a) { return gegenbauer(a[0], a[1], a[2]); }, 1e-12, 3e-9);
    with("dawsn", [](auto &a) { return dawson(a[0]); }, 1e-14, 0);
    with("spence", [](auto &a) { return dilog(a[0]); }, 1e-14, 1e-14);
}
