// The confluent hypergeometric, Whittaker, Bessel, Hankel, Struve and
// Weierstrass functions of complex arguments: accuracy against the mpmath
// tables of data/kummer_ref.txt (made by data/mkkummer.py), the identities
// that tie them together, the values where a pole of Gamma only makes a term
// vanish, the limits at 0, and the refused arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "complex/kummer.h"
#include "specfun/pochchu.h"
#include "complex/weierstrass.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::printed;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

class Kummer : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/kummer_ref.txt");
    return r;
}

cmplx arg(const refrow &r, int k) { return cmplx(r.args[k], r.args[k + 1]); }

// Both parts of f at every row of a block within rtol of the reference's
// modulus (the rows' last two values).
// floor: the least modulus counted (a value that vanishes is compared absolutely).
void within(const char *block, const std::function<cmplx(const refrow &)> &f, double rtol,
            const std::function<bool(const refrow &)> &keep = nullptr, double floor = 0) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        if (keep && !keep(r)) continue;
        const cmplx v = f(r);
        const double m = std::max(floor, std::hypot(r.vals[0], r.vals[1]));
        w.add(r.args, v.re, r.vals[0], 0, rtol * m);
        w.add(r.args, v.im, r.vals[1], 0, rtol * m);
    }
    w.check(block);
}

double mod(const refrow &r) { return std::hypot(r.args[r.args.size() - 2], r.args[r.args.size() - 1]); }

TEST_F(Kummer, ConfluentAgainstMpmath) {
    auto m = [](const refrow &r) { return cchm(arg(r, 0), arg(r, 2), arg(r, 4), -1); };
    auto u = [](const refrow &r) { return cchu(arg(r, 0), arg(r, 2), arg(r, 4)); };
    within("chm", m, 1e-8, [](const refrow &r) { return mod(r) <= 20; });
    within("chm", m, 1e-7, [](const refrow &r) { return mod(r) > 20; });
    within("chmder", [](const refrow &r) { return cchmder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    // U by its integral where the expansion does not reach the rounding (the
    // convergent forms kept 1e-8 up to |z| = 8 and 1e-4 near 20: 8e-5 at
    // U(1.2, -1, z))
    within("chu", u, 1e-12);
    within("chuder", [](const refrow &r) { return cchuder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-12);
}

TEST_F(Kummer, WhittakerAgainstMpmath) {
    within("whitm", [](const refrow &r) { return Mwhit(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    within("whitw", [](const refrow &r) { return Wwhit(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-12);
    within("whitmder", [](const refrow &r) { return Mwhitder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    within("whitwder", [](const refrow &r) { return Wwhitder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-12);
}

TEST_F(Kummer, ComplexOrderBesselAgainstMpmath) {
    within("besselj", [](const refrow &r) { return Jbessel(arg(r, 0), arg(r, 2)); }, 1e-8);
    within("besseli", [](const refrow &r) { return Ibessel(arg(r, 0), arg(r, 2)); }, 1e-8);
    within("bessely", [](const refrow &r) { return Ybessel(arg(r, 0), arg(r, 2)); }, 3e-8);
    within("besselk", [](const refrow &r) { return Kbessel(arg(r, 0), arg(r, 2)); }, 1e-6);
}

TEST_F(Kummer, IntegerOrderAgainstMpmath) {
    const struct {
        const char *block;
        int16_t code;
        double rtol;
    } codes[] = {{"hankel1", -658, 1e-10}, {"hankel2", -659, 1e-10}, {"struveh", -289, 1e-10},
                 {"struvel", -290, 1e-10}, {"jn", -26, 1e-12},        {"yn", -27, 1e-12},
                 {"in", -28, 1e-12},       {"kn", -29, 1e-10}};
    for (auto c : codes) {
        SCOPED_TRACE(c.block);
        within(c.block, [c](const refrow &r) { return cbess(arg(r, 0), r.args[2], c.code); }, c.rtol);
    }
}

TEST_F(Kummer, WeierstrassAgainstThetaFunctions) {
    // the zeros of P' at the half-periods are compared against 1
    within("peq", [](const refrow &r) { return peq(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("peqder", [](const refrow &r) { return peqder(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("plem", [](const refrow &r) { return plem(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("plemder", [](const refrow &r) { return plemder(arg(r, 0)); }, 1e-11, nullptr, 1);
}

bool near(cmplx v, cmplx want, double rtol) {
    return cabsv(csub(v, want)) <= rtol * std::max(cabsv(want), 1e-300);
}

// The values of the confluent functions where a pole of Gamma only makes a
// term vanish, published values, and what the term limit of M does.
TEST_F(Kummer, ConfluentValuesAndEdges) {
    const cmplx a = cmplx(0.7, 0.2), z = cmplx(1.5, -0.5);
    const struct {
        const char *id;
        cmplx got, want;
        double rtol;
    } cases[] = {
        {"M(2,2,25) = e^25", cchm(cmplx(2, 0), cmplx(2, 0), cmplx(25, 0), -1), cmplx(std::exp(25.0), 0), 1e-12},
        {"M(1,2,25) = (e^25-1)/25", cchm(one, cmplx(2, 0), cmplx(25, 0), -1), cmplx(std::expm1(25.0) / 25, 0), 1e-12},
        {"M(1,2,-25)", cchm(one, cmplx(2, 0), cmplx(-25, 0), -1), cmplx(-std::expm1(-25.0) / 25, 0), 1e-12},
        {"M(-2,3,z) polynomial at |z| > 20", cchm(cmplx(-2, 0), cmplx(3, 0), cmplx(30, 5), -1),
         cadd(csub(one, rcmult(2.0 / 3, cmplx(30, 5))), rcmult(1.0 / 12, cmult(cmplx(30, 5), cmplx(30, 5)))), 1e-14},
        {"M(a,-1,z) regularised", cchm(a, cmplx(-1, 0), z, -1),
         rcmult(0.5, cmult(cmult(cmult(a, rcadd(1, a)), cmult(z, z)), cchm(rcadd(2, a), cmplx(3, 0), z, -1))), 1e-13},
        {"M limit 0", cchm(a, a, z, 0), czero, 0},
        {"M at |z| < 1e-7, b = -3", cchm(a, cmplx(-3, 0), cmplx(5e-8, 0), -1), one, 0},
        {"M' (1,1,z) = e^z", cchmder(one, one, z), cexpTAVO(z), 1e-14},
        {"U(0,b,z) = 1", cchu(czero, cmplx(2.5, 1), z), one, 0},
        {"U(2,3,1) = 1", cchu(cmplx(2, 0), cmplx(3, 0), one), one, 1e-14},
        {"U(1.5,2.5,3) = 3^-1.5", cchu(cmplx(1.5, 0), cmplx(2.5, 0), cmplx(3, 0)), cmplx(std::pow(3.0, -1.5), 0), 1e-13},
        {"U(2,4,1.5)", cchu(cmplx(2, 0), cmplx(4, 0), cmplx(1.5, 0)), cmplx(2 * (1 + 0.75) / 3.375, 0), 1e-13},
        {"U(-1,2,z) = z - 2", cchu(mone, cmplx(2, 0), z), rcadd(-2, z), 1e-14},
        {"U(2,2,0.5)", cchu(cmplx(2, 0), cmplx(2, 0), cmplx(0.5, 0)), cmplx(1.07708936751627, 0), 1e-12},
        {"U(2,1,1.5)", cchu(cmplx(2, 0), one, cmplx(1.5, 0)), cmplx(0.120641673228957, 0), 1e-12},
        {"U(1.2,3,2.5)", cchu(cmplx(1.2, 0), cmplx(3, 0), cmplx(2.5, 0)), cmplx(0.452912695124714, 0), 1e-12},
        {"U(1.5,0.5,2)", cchu(cmplx(1.5, 0), cmplx(0.5, 0), cmplx(2, 0)), cmplx(0.151103269383135, 0), 1e-12},
        {"U(1.3,-1,2)", cchu(cmplx(1.3, 0), mone, cmplx(2, 0)), cmplx(0.134047586717591, 0), 1e-12},
        {"U(a,0.5,0) = Gamma(0.5)/Gamma(a+0.5)", cchu(cmplx(1, 0), cmplx(0.5, 0), czero),
         cmplx(std::sqrt(M_PI) / std::tgamma(1.5), 0), 1e-13},
        {"U'(0,b,z) = 0", cchuder(czero, cmplx(3, 0), z), czero, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        if (c.rtol == 0) {
            EXPECT_EQ(c.got.re, c.want.re);
            EXPECT_EQ(c.got.im, c.want.im);
        } else {
            EXPECT_TRUE(near(c.got, c.want, c.rtol)) << c.got.re << " " << c.got.im;
        }
    }
    // an explicit limit meets b + 1 = 0 at the second term: 1 - a z, with the warning
    cmplx v;
    EXPECT_EQ(printed([&] { v = cchm(a, mone, z, 5); }), tavotest::rangewarning("C1F1"));
    EXPECT_TRUE(near(v, csub(one, cmult(a, z)), 1e-15));
    EXPECT_NE(abandons([] { cchmder(one, czero, one); }).find("CHMDER: argument out of range"), std::string::npos);
    EXPECT_NE(abandons([] { cchu(one, cmplx(2, 0), czero); }).find("CHU: argument out of range"), std::string::npos);
    EXPECT_NE(abandons([] { cchm(one, cmplx(-2, 0), cmplx(25, 0), 900); }).find("CGAMMA"), std::string::npos);
}

// M(a, b, z)/Gamma(b) at an integral b from -200 to -100000: the factors
// (a + k) z/(k + 1) of (a)_(n+1) z^(n+1)/(n + 1)! taken together, against
// mpmath (block chm_negint of specfun/data/endsref.txt, made by
// specfun/data/mkends.py); the count of factors was clamped to 32767 and
// CHM(1, -40000, 1) was 0 after "Zero Divide by Zero" for e. Beyond 1E7
// factors CHM warns and gives 0, and a rising factorial abandons.
TEST_F(Kummer, RegularisedMAtLargeNegativeIntegralB) {
    static const tavotest::refblocks ends("specfun/data/endsref.txt");
    worstcase w;
    for (const refrow &r : ends["chm_negint"]) {
        cmplx v;
        printed([&] { v = cchm(cmplx(r.args[0], r.args[1]), cmplx(-r.args[2], 0), cmplx(r.args[3], r.args[4]), -1); });
        const double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, 1e-10 * m + 1e-300);
        w.add(r.args, v.im, r.vals[1], 0, 1e-10 * m + 1e-300);
    }
    w.check("chm_negint");
    cmplx v = one;
    EXPECT_EQ(printed([&] { v = cchm(one, cmplx(-2e7, 0), one, -1); }), tavotest::rangewarning("CHM"));
    EXPECT_EQ(v.re, 0);
    EXPECT_EQ(v.im, 0);
    EXPECT_NE(abandons([] { cpoch(one, 2e7); }).find("CPOCH: argument out of range"), std::string::npos);
    EXPECT_NE(abandons([] { cpoch(one, std::nan("")); }).find("CPOCH: argument out of range"), std::string::npos);
}

// The Wronskian M U' - M' U = -Gamma(b) z^-b e^z / Gamma(a) across the
// routes of U (series, logarithmic series, Kummer's relation, expansion), and
// the complex route of U takes the real one on the positive real axis.
TEST_F(Kummer, WronskianAndRealU) {
    worstcase w;
    for (cmplx a : {cmplx(0.6, 0.3), cmplx(1.5, 0), cmplx(2.2, -0.4)})
        for (cmplx b : {cmplx(1.3, 0.1), cmplx(2, 0), cmplx(-1.5, 0), cmplx(0.5, 0)})
            for (cmplx z : {cmplx(0.7, 0.2), cmplx(3, -2), cmplx(6, 1), cmplx(12, 4), cmplx(-2, 3)}) {
                const cmplx m = cchm(a, b, z, -1), u = cchu(a, b, z);
                const cmplx got = csub(cmult(m, cchuder(a, b, z)), cmult(cchmder(a, b, z), u));
                const cmplx want = cneg(cdiv(cmult(cgamma(b), cmult(cpowTAVO(z, cneg(b)), cexpTAVO(z))), cgamma(a)));
                const double scale = cabsv(cmult(m, u)) * cabsv(z) + cabsv(want);
                // U's expansion beyond |z| = 8 stops short of the rounding
                w.add({a.re, a.im, b.re, b.im, z.re, z.im}, cabsv(csub(got, want)), 0, 0,
                      (cabsv(z) > 8 ? 1e-4 : 1e-8) * scale);
            }
    w.check("M U' - M' U");
    worstcase r;
    for (double a : {0.5, 1.2, 2.0, -0.5})
        for (double b : {0.5, 1.0, 2.5, -1.0})
            for (double x : {0.5, 3.0, 7.9, 8.1, 12.0, 25.0}) {
                const double want = chu(a, b, x);
                r.add({a, b, x}, cchu(cmplx(a, 0), cmplx(b, 0), cmplx(x, 0)).re, want, 1e-6, 0);
            }
    r.check("CHU complex against real");
}

// Bessel functions of complex order: the closed forms take the principal
// root, the limits at 0, the recurrence in the order, Y of an integer order.
TEST_F(Kummer, ComplexOrderBesselEdges) {
    const cmplx z = cmplx(1, 1);
    const cmplx s = cdiv(cmplx(std::sqrt(2 / M_PI), 0), cpowTAVO(z, cmplx(0.5, 0)));
    EXPECT_TRUE(near(Jbessel(z, cmplx(-0.5, 0)), cmult(s, ccosTAVO(z)), 1e-14));
    EXPECT_TRUE(near(Ibessel(z, cmplx(-0.5, 0)), cmult(s, ccoshTAVO(z)), 1e-14));
    EXPECT_TRUE(near(Kbessel(z, cmplx(0.5, 0)), cmult(rcmult(M_PI / 2, s), cexpTAVO(cneg(z))), 1e-14));
    EXPECT_TRUE(near(Kbessel(z, cmplx(-1.5, 0)), Kbessel(z, cmplx(1.5, 0)), 1e-14));
    EXPECT_TRUE(near(Jbessel(cmplx(1, 0), cmplx(-1.5, 0)), cmplx(-1.1024956, 0), 1e-7));
    EXPECT_TRUE(near(Jbessel(cmplx(15, 0), cmplx(0.7, 0)), cmplx(0.174956717613439, 0), 1e-9));
    // the limits at 0
    for (auto f : {Jbessel, Ibessel}) {
        EXPECT_TRUE(near(f(czero, czero), one, 0));
        EXPECT_TRUE(near(f(czero, cmplx(0.5, 0.3)), czero, 0));
    }
    // J_(nu-1) + J_(nu+1) = (2 nu/z) J_nu, I_(nu-1) - I_(nu+1) = (2 nu/z) I_nu
    for (cmplx nu : {cmplx(0.3, 0.4), cmplx(1.7, 0), cmplx(-0.6, -0.2)})
        for (cmplx x : {cmplx(0.8, 0.3), cmplx(6, -2), cmplx(12, 1)}) {
            SCOPED_TRACE(testing::Message() << nu.re << " " << nu.im << " at " << x.re << " " << x.im);
            const cmplx r = cdiv(rcmult(2, nu), x);
            const cmplx jj = cadd(Jbessel(x, rcadd(-1, nu)), Jbessel(x, rcadd(1, nu)));
            EXPECT_TRUE(near(jj, cmult(r, Jbessel(x, nu)), 1e-7));
            const cmplx ii = csub(Ibessel(x, rcadd(-1, nu)), Ibessel(x, rcadd(1, nu)));
            EXPECT_TRUE(near(ii, cmult(r, Ibessel(x, nu)), 1e-7));
        }
    // an integral order of Y is the integer-order function's
    EXPECT_TRUE(near(Ybessel(z, cmplx(2, 0)), cbess(z, 2, -27), 0));
    // a negative integral order, where Gamma(nu + 1) has its pole, by J_-n = (-1)^n J_n
    EXPECT_TRUE(near(Jbessel(z, cmplx(-3, 0)), cneg(Jbessel(z, cmplx(3, 0))), 1e-14));
    EXPECT_TRUE(near(Ibessel(z, cmplx(-2, 0)), Ibessel(z, cmplx(2, 0)), 1e-14));
    EXPECT_NE(abandons([] { Jbessel(czero, cmplx(-0.5, 0)); }).find("complex division by zero"), std::string::npos);
}

// Integer orders: the Wronskians of J, Y and of the Hankel functions (also
// where one of them is recessive), Struve at 0, the derivatives, refusals.
TEST_F(Kummer, IntegerOrderIdentitiesAndEdges) {
    worstcase w;
    for (cmplx z : {cmplx(0.5, 0.2), cmplx(3, -4), cmplx(-10, 12), cmplx(2, -25), cmplx(29.9, 1), cmplx(30.1, -1),
                    cmplx(-45, 3), cmplx(-35, 0)})
        for (int n : {0, 1, 3}) {
            const cmplx want = cdiv(cmplx(0, -4 / M_PI), z);
            const cmplx got = csub(cmult(cbess(z, n + 1, -658), cbess(z, n, -659)),
                                   cmult(cbess(z, n, -658), cbess(z, n + 1, -659)));
            w.add({z.re, z.im, double(n)}, cabsv(csub(got, want)), 0, 0, 1e-10 * cabsv(want));
            const cmplx jy = csub(cmult(cbess(z, n + 1, -26), cbess(z, n, -27)), cmult(cbess(z, n, -26), cbess(z, n + 1, -27)));
            w.add({z.re, z.im, double(n)}, cabsv(csub(jy, cdiv(cmplx(2 / M_PI, 0), z))), 0, 0,
                  1e-10 * (cabsv(cmult(cbess(z, n, -26), cbess(z, n + 1, -27))) + 2 / M_PI / cabsv(z)));
        }
    w.check("Wronskians");
    // Struve at 0, and H_-1 = 2/pi - H_1
    EXPECT_EQ(cbess(czero, 3, -289).re, 0);
    EXPECT_EQ(cbess(czero, 0, -290).re, 0);
    EXPECT_NEAR(struve(0, -1, -289), 2 / M_PI, 1e-16);
    EXPECT_NEAR(struve(0, -1, -290), 2 / M_PI, 1e-16);
    EXPECT_NEAR(struvehder(0, 0), 2 / M_PI, 1e-16);
    EXPECT_NEAR(struve(2.5, -1, -289), 2 / M_PI - struve(2.5, 1, -289), 1e-15);
    // the derivatives against central differences, both signs of the order
    for (int n : {-3, -1, 0, 1, 4})
        for (double x : {0.7, 5.0, 35.0}) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", x = " << x);
            const double h = 1e-5 * x;
            const double dh = (struve(x + h, n, -289) - struve(x - h, n, -289)) / (2 * h);
            const double dl = (struve(x + h, n, -290) - struve(x - h, n, -290)) / (2 * h);
            EXPECT_NEAR(struvehder(x, n), dh, 1e-7 * (std::fabs(dh) + 1));
            EXPECT_NEAR(struvelder(x, n), dl, 1e-7 * (std::fabs(dl) + 1));
        }
    double v = 1;
    EXPECT_EQ(printed([&] { v = struvehder(2, 2.5); }), tavotest::rangewarning("STRUVED"));
    EXPECT_EQ(v, 0);
    for (auto f : std::initializer_list<std::function<void()>>{[] { cbess(czero, -2, -289); },
                                                               [] { cbess(one, 0.5, -289); },
                                                               [] { cbess(czero, 0, -658); },
                                                               [] { cbess(one, 2e6, -658); }})
        EXPECT_NE(abandons(f).find("CBESS: argument out of range"), std::string::npos);
    EXPECT_NE(abandons([] { cbess(one, 51, -26); }).find("CBESSJ"), std::string::npos);
}

// The Weierstrass functions satisfy P'^2 = 4 P^3 - g2 P - g3 with the
// lattices' invariants, are periodic, even (P) and odd (P'), and refuse the
// lattice points.
TEST_F(Kummer, WeierstrassIdentities) {
    const refrow &eq = refs()["peqinv"].at(0), &lem = refs()["pleminv"].at(0);
    const cmplx omega = cmplx(0.5, std::sqrt(3.0) / 2);
    worstcase w;
    for (double x : {-0.41, 0.05, 0.3, 0.77})
        for (double y : {-0.3, 0.12, 0.4}) {
            const cmplx z = cmplx(x, y);
            for (int lattice = 0; lattice < 2; ++lattice) {
                const cmplx p = lattice ? plem(z) : peq(z), d = lattice ? plemder(z) : peqder(z);
                const double g2 = lattice ? lem.vals[0] : eq.vals[0], g3 = lattice ? lem.vals[1] : eq.vals[1];
                const cmplx rhs = rcadd(-g3, csub(rcmult(4, cmult(p, cmult(p, p))), rcmult(g2, p)));
                w.add({x, y, double(lattice)}, cabsv(csub(cmult(d, d), rhs)), 0, 0, 1e-10 * cabsv(cmult(p, cmult(p, p))));
                const cmplx period = lattice ? plusi : omega;
                for (cmplx shift : {one, period, rcmult(-3, period), cmplx(7, 0)}) {
                    const cmplx zs = cadd(z, shift);
                    EXPECT_TRUE(near(lattice ? plem(zs) : peq(zs), p, 1e-12));
                    EXPECT_TRUE(near(lattice ? plemder(zs) : peqder(zs), d, 1e-11));
                }
                EXPECT_TRUE(near(lattice ? plem(cneg(z)) : peq(cneg(z)), p, 1e-14));
                EXPECT_TRUE(near(lattice ? plemder(cneg(z)) : peqder(cneg(z)), cneg(d), 1e-14));
            }
            // P(i z) = -P(z) on the square lattice, P(omega z) = omega^-2 P(z) on the hexagonal one
            EXPECT_TRUE(near(plem(cmult(plusi, z)), cneg(plem(z)), 1e-12));
            EXPECT_TRUE(near(peq(cmult(omega, z)), cdiv(peq(z), cmult(omega, omega)), 1e-12));
        }
    w.check("P'^2 = 4 P^3 - g2 P - g3");
    // lemniscatic ties: x = 0.5, -0.5 and -1.5 give the same value
    EXPECT_TRUE(near(plem(cmplx(-0.5, 0.2)), plem(cmplx(0.5, 0.2)), 1e-13));
    EXPECT_TRUE(near(plem(cmplx(-1.5, 0.2)), plem(cmplx(0.5, 0.2)), 1e-13));
    EXPECT_NEAR(cabsv(plem(cmplx(0.5, 0.5))), 0, 1e-12);
    const double c4[] = {4, 14, 294, 126, -2}, c1[] = {1, 2.5};
    EXPECT_TRUE(near(telescope(c4, one), cmplx(432, 0), 0));
    EXPECT_TRUE(near(telescope(c1, cmplx(3, 4)), cmplx(2.5, 0), 0));
    const std::pair<std::function<void()>, const char *> refused[] = {
        {[] { peq(czero); }, "PEQ"},
        {[] { peqder(cmplx(1.5, std::sqrt(3.0) / 2)); }, "PEQDER"},
        {[] { plem(plusi); }, "PLEM"},
        {[] { plemder(cmplx(-2, 3)); }, "PLEMDER"}};
    for (const auto &[f, label] : refused)
        EXPECT_NE(abandons(f).find(std::string(label) + ": argument out of range"), std::string::npos) << label;
}

}  // namespace
