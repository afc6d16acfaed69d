// The Kelvin functions ber_n, bei_n, ker_n, kei_n and their derivatives for
// an integer order n and real x.
//
// Method: order 0 for |x| <= 8 by the power series A&S 9.9.10-14 and their
// term-by-term derivatives (the series that the polynomials of A&S 9.11.1-8
// approximate, summed to full precision: about twenty terms at 8), ber and
// bei by the series up to 30 as well; otherwise the asymptotic forms A&S 9.10.1-8 with the complex polynomials
// theta(8/x) and phi(8/x) of seven terms (A&S 9.11.9-10). Order 1 from the
// order-0 derivatives, higher orders by the forward recurrence
// f_(k+1) = -f_(k-1) - (k sqrt(2)/x)(f_k -+ g_k) (A&S 9.9.14), the
// derivatives from A&S 9.9.15; negative orders by (-1)^n.
//
// Accuracy (mpmath, 30 digits, orders -2 to 3, x up to 25): ber, bei and
// their derivatives relative 2.4e-11 (the series loses e^(0.29 x) to
// cancellation; up to 30); ker, kei and their derivatives absolute 1e-10 up
// to 8, relative 1.9e-6 beyond, from the seven-term polynomials.
//
// Errors: "KELVIN" warnings as kelvin's declaration says. At x = 0 ker and
// kei reach the guarded logarithm (its overflow report) and give MAXPOS;
// their derivatives there divide by 0 (the arithmetic's repair).
#include "specfun/kelvin.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI4 = 0.7853981633974483;
constexpr double H = 0.7071067811865476;  // sqrt(2)/2
constexpr double SQRT2 = 1.4142135623730951;

// The eight order-0 values at x.
struct kelv {
    double ber, bei, ker, kei, berd, beid, kerd, keid;
};

// |x| <= 8: the power series. With q = (x/2)^2, ber = sum (-1)^k q^(2k)/((2k)!)^2,
// bei = sum (-1)^k q^(2k+1)/((2k+1)!)^2; the ker and kei series carry
// psi(2k+1) and psi(2k+2) in the same terms (A&S 9.9.12-13).
kelv series(double x) {
    double q = 0.25 * x * x, s[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    // term j: q^j / (j!)^2 with the sign of bei or ber by j mod 4
    double t = 1.0, psi = -EULERGAMMA;  // psi(j + 1)
    for (int j = 0; j < 200; ++j) {
        double sg = (j % 4 < 2) ? 1.0 : -1.0;
        int which = j % 2;  // 0: ber, 1: bei
        double v = sg * t;
        s[which] += v;
        s[2 + which] += v * psi;
        // d/dx of q^j = (2j/x) q^j
        if (j > 0) {
            d[which] += v * 2.0 * j / x;
            d[2 + which] += v * psi * 2.0 * j / x;
        }
        if (j > 4 && std::fabs(t) < 1e-17 * (std::fabs(s[0]) + std::fabs(s[1]))) break;
        t *= q / ((j + 1.0) * (j + 1.0));
        psi += 1.0 / (j + 1.0);
    }
    kelv k;
    double L = logTAVO(std::fabs(x) / 2.0);
    k.ber = s[0];
    k.bei = s[1];
    k.berd = d[0];
    k.beid = d[1];
    k.ker = -L * k.ber + PI4 * k.bei + s[2];
    k.kei = -L * k.bei - PI4 * k.ber + s[3];
    k.kerd = -L * k.berd - k.ber / x + PI4 * k.beid + d[2];
    k.keid = -L * k.beid - k.bei / x - PI4 * k.berd + d[3];
    return k;
}

struct cx {
    double re, im;
};
cx cmul(cx a, cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
cx cexp(cx a) {
    double e = expTAVO(a.re);
    return {e * cosTAVO(a.im), e * sinTAVO(a.im)};
}
// sum of c[l] w^l
cx ceval(double w, const cx (&c)[7]) {
    cx s{0, 0};
    double p = 1.0;
    for (const cx &v : c) {
        s.re += v.re * p;
        s.im += v.im * p;
        p *= w;
    }
    return s;
}

constexpr cx theta[7] = {{0, -0.3926991},         {0.0110486, -0.0110485}, {0, -0.0009765},       {-0.0000906, -0.0000901},
                         {-0.0000252, 0},         {-0.0000034, 0.0000051}, {0.0000006, 0.0000019}};
constexpr cx phi[7] = {{0.7071068, 0.7071068},  {-0.0625001, -0.0000001}, {-0.0013813, 0.0013811}, {0.0000005, 0.0002452},
                       {0.0000346, 0.0000338},  {0.0000117, -0.0000024},  {0.0000016, -0.0000032}};

// x > 8: the asymptotic forms.
kelv xg8(double x) {
    double w = 8.0 / x;
    cx th = ceval(w, theta), thm = ceval(-w, theta);
    cx g = cexp({x * H + th.re, x * H + th.im});
    double c = 1.0 / sqrtTAVO(ddround(ddmul(ddmul(DDPI, 2.0), x)));
    g = {g.re * c, g.im * c};
    cx f = cexp({-x * H + thm.re, -x * H + thm.im});
    double cf = sqrtTAVO(ddround(dddiv(DDPI, 2.0 * x)));
    f = {f.re * cf, f.im * cf};
    cx gd = cmul(g, ceval(w, phi)), fd = cmul(f, ceval(-w, phi));
    return {g.re, g.im, f.re, f.im, gd.re, gd.im, -fd.re, -fd.im};
}

// Beyond 8 the series keeps ber, bei and their derivatives to 1e-12 up to
// 30 (it loses e^(0.29 x) to cancellation); ker and kei, exponentially
// small there, take the asymptotic forms.
constexpr double BERSERIES = 30.0;

kelv order0(double x) {
    if (std::fabs(x) <= 8.0) return series(x);
    kelv k = xg8(std::fabs(x));
    if (std::fabs(x) <= BERSERIES) {
        kelv s = series(x);
        k.ber = s.ber;
        k.bei = s.bei;
        k.berd = s.berd;
        k.beid = s.beid;
        return k;
    }
    if (x < 0) {
        // ber, bei even; their derivatives odd
        k.berd = -k.berd;
        k.beid = -k.beid;
    }
    return k;
}

double pick(const kelv &k, int16_t code) {
    switch (code) {
        case -281: return k.ber;
        case -282: return k.bei;
        case -283: return k.ker;
        case -284: return k.kei;
        case -285: return k.berd;
        case -286: return k.beid;
        case -287: return k.kerd;
        default: return k.keid;
    }
}

// All eight of order n >= 0 (the functions of orders n and n - 1 carried).
kelv ordern(double x, int n) {
    kelv k0 = order0(x);
    if (n == 0) return k0;
    kelv k1;
    k1.ber = H * (k0.berd - k0.beid);
    k1.bei = H * (k0.berd + k0.beid);
    k1.ker = H * (k0.kerd - k0.keid);
    k1.kei = H * (k0.kerd + k0.keid);
    kelv prev = k0, cur = k1;
    for (int k = 1; k < n; ++k) {
        double r = k * SQRT2 / x;
        kelv nx;
        nx.ber = -prev.ber - r * (cur.ber - cur.bei);
        nx.bei = -prev.bei - r * (cur.ber + cur.bei);
        nx.ker = -prev.ker - r * (cur.ker - cur.kei);
        nx.kei = -prev.kei - r * (cur.ker + cur.kei);
        prev = cur;
        cur = nx;
    }
    double nn = n;
    cur.berd = -(nn / x) * cur.ber - H * (prev.ber + prev.bei);
    cur.beid = -(nn / x) * cur.bei + H * (prev.ber - prev.bei);
    cur.kerd = -(nn / x) * cur.ker - H * (prev.ker + prev.kei);
    cur.keid = -(nn / x) * cur.kei + H * (prev.ker - prev.kei);
    return cur;
}

}  // namespace

double kelvin(double x, double n, int16_t code) {
    if (std::floor(n) != n || (x < 0.0 && (code == -283 || code == -284 || code == -287 || code == -288))) {
        valwarn("KELVIN");
        return 0.0;
    }
    int m = int(std::fabs(n) > 32767 ? 32767 : std::fabs(n));
    double v = pick(ordern(x, m), code);
    return (n < 0 && m % 2) ? -v : v;
}

}  // namespace tavo
