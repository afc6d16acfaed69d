// Complex error function, Fresnel integral, exponential integral and
// dilogarithm, each by regions of the plane.
//
// Methods: erf and erfc by their power series near the origin and where the
// series does not cancel (|z|^2 < 38, Re z^2 + 0.064 (Im z^2)^2 <= 0), an
// 18-point quadrature sum of e^(-z^2) z / (z^2 + t) in a middle ring and the
// asymptotic series of erfc beyond |z|^2 = 38 (Abramowitz and Stegun 7.1.5,
// 7.1.23, and the Gauss-type rule of their 7.1.29 with the nodes and weights
// below); the Fresnel integral as the complementary error function at a
// rotated root of z by the same three methods; Ei by its power series (A&S
// 5.1.10), the quadrature sum of its Laplace form and, far out and near the
// negative real axis, the continued fraction of E1 (A&S 5.1.22) with scaled
// recurrences; the dilogarithm by the series of Li2(1 - z) about z = 1, the
// inversion for |z - 1| >= 3, the series in the Bernoulli numbers of
// Li2(1 - e^t) where |z| > 1/2, and the reflection Li2(1 - z) = pi^2/6 -
// ln z ln(1 - z) - Li2(z) where |z| <= 1/2 (Lewin, Polylogarithms, 1.2).
// Ei takes the side of its cut by the sign of the imaginary part, a zero's
// sign included, in every region alike. The Fresnel integral takes the
// quadrature instead of the series where |z| - Re z > 8, where the series
// cancels.
//
// Accuracy (tests/complex/cerf_test.cpp, CerfTest.ValuesAgainstMpmath, over
// data/cref.txt: mpmath at 30 digits, |z| up to 60 in every region, plus 8 units of the value's sensitivity |z f'(z)| to the rounding of
// z): erf and erfc within 2e-12 relative to the value's modulus (the 18-point
// rule of the middle ring, worst near |Re z| = 1.7; 2e-13 elsewhere), the
// Fresnel integral within 6e-13, Ei within 1e-13, the dilogarithm within
// 1e-14: the bounds the test holds, each part against the modulus.
//
// Errors: none of their own; the guarded exponential, logarithm, sine and
// cosine report overflow, underflow and loss of significance with their
// substitute values (Ei(0) = (MAXNEG, 0) after the logarithm's and atan2's
// reports). The continued fraction stops after CFMAX terms. Ei and the
// Fresnel integral keep e^z's modulus apart beyond Re z = 700, so that a
// part beyond the doubles is MAXPOS with its sign after the overflow report
// (expztimes).
#include "complex/cerf.h"

#include <cmath>

#include "core/mathfns.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double PI = DDPI.hi;
constexpr double RSQRTPI = 0.5641895835477563;  // 1/sqrt(pi)
constexpr double RSQRT2 = 0.7071067811865476;   // 1/sqrt(2)
constexpr double PISQ6 = 1.6449340668482264;    // pi^2/6

// The nodes and weights of the 18-point sums, 1-based: the error function's
// and the Fresnel integral's (left), the exponential integral's (right).
constexpr double erfnode[19] = {0,
                                0,
                                0.0208605856013476,
                                0.0829806940495687,
                                0.185421653326079,
                                0.327963479382361,
                                0.512675279912828,
                                0.745412958045105,
                                1.03695067418297,
                                1.40378061255437,
                                1.86891662214001,
                                2.46314830523929,
                                3.22719383737352,
                                4.21534348280013,
                                5.50178873151549,
                                7.19258966683102,
                                9.45170208076408,
                                12.5710718314784,
                                17.2483537216334};
constexpr double erfweight[19] = {0,
                                  0.0815723083324096,
                                  0.159285285253437,
                                  0.148581625614499,
                                  0.133219670836245,
                                  0.115690392878957,
                                  0.0978580959447535,
                                  0.0805908834297624,
                                  0.0640204538609872,
                                  0.0481445242767885,
                                  0.0333540658473295,
                                  0.0205548099470193,
                                  0.0107847403887506,
                                  0.00455634892214219,
                                  0.00143984458138925,
                                  0.000307056139834171,
                                  3.78156541168541e-05,
                                  2.05173509616121e-06,
                                  2.63564823682747e-08};
constexpr double einode[19] = {0,
                               0,
                               0.0311105957086528,
                               0.103661260539112,
                               0.216532335244554,
                               0.369931427960192,
                               0.566766259990589,
                               0.814042066324748,
                               1.12384247540813,
                               1.51400478148512,
                               2.00886795032284,
                               2.64052411823592,
                               3.45098449933392,
                               4.49583360763202,
                               5.85058263409822,
                               7.6227350146338,
                               9.97814501584578,
                               13.2122064896408,
                               18.0322948376021};
constexpr double eiweight[19] = {0,
                                 0.00850156516121093,
                                 0.0505037465849058,
                                 0.0836817368956407,
                                 0.107047582417607,
                                 0.120424719029462,
                                 0.125096631582229,
                                 0.122314435224685,
                                 0.112621417553907,
                                 0.0963419407392582,
                                 0.0747398422757511,
                                 0.0508596135953441,
                                 0.0290822706773628,
                                 0.0132201640530101,
                                 0.00443802939829067,
                                 0.000992612478987576,
                                 0.000126579795112011,
                                 7.0215090825335e-06,
                                 9.10281532564632e-08};

// c_k / c_(k-1), c_k = B_2k / (2k + 1)! (c_0 = 1): the series of
// Li2(1 - e^t) in t^(2k+1), 1-based, rounded to double from the exact ratios.
constexpr double qb[26] = {0,
                           0.027777777777777776,
                           -0.01,
                           -0.017006802721088437,
                           -0.019444444444444445,
                           -0.02066115702479339,
                           -0.02141730064806988,
                           -0.021948866377231067,
                           -0.02234923381117153,
                           -0.022663689135191435,
                           -0.022917821154992603,
                           -0.023127644935484408,
                           -0.023303868070020252,
                           -0.023453976646437256,
                           -0.023583378687660746,
                           -0.023696083204984886,
                           -0.023795126444837306,
                           -0.02388285042580911,
                           -0.023961090725182488,
                           -0.02403130637644604,
                           -0.024094671719758484,
                           -0.02415214261240125,
                           -0.024204504981221005,
                           -0.024252410978218113,
                           -0.024296406281580737,
                           -0.0243369509729144};

// The Fresnel integral's series gives way to the quadrature where |z| - Re z
// exceeds this (at 8 both are within 4e-13; beyond it the series loses e^8
// and more, up to 1e-8 at |z| = 38).
constexpr double FRESCANCEL = 8;

// The continued fraction of Ei converges for every argument of its region;
// a cap bounds it all the same.
constexpr int CFMAX = 100000;

cmplx mul(cmplx a, cmplx b) { return cmplx(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re); }
// a / b for b != 0 (Smith's algorithm without the tests of cdiv).
cmplx quo(cmplx a, cmplx b) {
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re, d = 1 / (b.re + b.im * r);
        return cmplx((a.re + a.im * r) * d, (a.im - a.re * r) * d);
    }
    const double r = b.re / b.im, d = 1 / (b.im + b.re * r);
    return cmplx((a.re * r + a.im) * d, (a.im * r - a.re) * d);
}
// e^z through the guarded functions.
cmplx expz(double x, double y) {
    const double e = expTAVO(x);
    return cmplx(e * cosTAVO(y), e * sinTAVO(y));
}
// e^(x + iy) g, for the Fresnel integral and Ei. Beyond x = EXPAPART, e^x
// stays apart and joins each part of e^(iy) g alone (besselscale): its
// MAXPOS times g gave a finite wrong value after the report (CFRESNEL(1000)
// had real part 2.269E306 for e^1000/sqrt(2000 pi), EXPINT(LIST(1000, 1)')
// (9.7E305, 1.5E306) for (1.07E431, 1.66E431)), and where e^x alone
// overflowed a product that fits was wrong (EXPINT(LIST(709.9, 0)') was
// 2.536E305 after an overflow report, for 2.8514686E305); a part beyond the
// doubles is MAXPOS with its sign after the overflow report, an exact 0 part
// kept (tests/e2e/specfun/edgesbeyond.do and largeparams.do).
constexpr double EXPAPART = 700;
cmplx expztimes(double x, double y, cmplx g) {
    if (x <= EXPAPART) return mul(expz(x, y), g);
    const cmplx w = mul(expz(0, y), g);
    const auto part = [x](double f) { return f == 0 ? f : besselscale(f, 0, x); };
    return cmplx(part(w.re), part(w.im));
}
// True when t does not change s in either part.
bool negligible(cmplx t, cmplx s) {
    return std::fabs(s.re) + std::fabs(t.re) == std::fabs(s.re) && std::fabs(s.im) + std::fabs(t.im) == std::fabs(s.im);
}

}  // namespace

cmplx cerf(cmplx z, int16_t code) {
    double sigma = 1;
    if (z.re < 0) {
        z = cneg(z);
        sigma = -1;
    }
    const double x = z.re, y = z.im, rho2 = x * x + y * y, a = x * x - y * y, b = 2 * x * y;
    const cmplx z2 = cmplx(a, b);
    if (rho2 <= 1 || (rho2 < 38 && a + 0.064 * b * b <= 0)) {
        cmplx e = rcmult(2 * RSQRTPI, z), t = e;
        for (int k = 1;; ++k) {
            t = rcmult(-1.0 / k, mul(t, z2));
            const cmplx u = rcmult(1.0 / (2 * k + 1), t);
            if (negligible(u, e)) break;
            e = cadd(e, u);
        }
        if (code == -21) return rcmult(sigma, e);
        if (sigma == 1) return cmplx((0.5 - e.re) + 0.5, -e.im);
        return rcadd(1, e);
    }
    cmplx v;
    if (rho2 < 38) {
        cmplx f = czero;
        for (int k = 1; k <= 18; ++k) f = cadd(f, quo(cmplx(erfweight[k], 0), rcadd(erfnode[k], z2)));
        v = mul(rcmult(RSQRTPI, mul(expz(-a, -b), z)), f);
    } else {
        const double r4 = rho2 * rho2;
        const cmplx q = cmplx(a / r4, -b / r4);
        // near the imaginary axis e^(-z^2) lies beyond the doubles from
        // y^2 - x^2 = 709 on, where erf z itself may: its factor e^(-a)
        // stays apart (ERF(30i) gave (0, 3.38E304) for i 1E388)
        const double s = -a > 700 ? -a : 0;
        cmplx t = mul(rcmult(RSQRTPI, expz(-a - s, -b)), cmplx(x / rho2, -y / rho2));
        v = t;
        for (double k = 0.5; k < 25; k += 1) {
            t = rcmult(-k, mul(t, q));
            if (negligible(t, v)) break;
            v = cadd(v, t);
        }
        if (s != 0) {
            // c + k v e^s by parts: beyond the doubles MAXPOS with the sign
            // after the overflow report (besselscale), an exact 0 part kept
            const auto part = [s](double c, double f) { return f == 0 ? c : c + besselscale(f, 0, s); };
            double c = 0, k = -sigma;  // erf z = -sigma v here (x < 0.01)
            if (x >= 0.01) {
                c = code == -24 ? (sigma == 1 ? 0 : 2) : sigma;
                k = code == -24 ? sigma : -sigma;
            } else if (code == -24) {
                c = 1;
                k = sigma;
            }
            return cmplx(part(c, k * v.re), part(0, k * v.im));
        }
        if (x < 0.01) {
            // near the imaginary axis the series gives erfc z - 1 = -erf z
            if (code != -24) return rcmult(-sigma, v);
            return sigma == 1 ? rcadd(1, v) : csub(one, v);
        }
    }
    if (code == -24) return sigma == 1 ? v : csub(cmplx(2, 0), v);
    return rcmult(sigma, csub(one, v));
}

cmplx cfresnel(cmplx z) {
    const double x = z.re, y = z.im, m = cabsv(z);
    if (m == 0) return czero;
    double d, e;
    if (x < 0) {
        e = sqrtTAVO(m - x);
        d = y / e;
    } else {
        d = sqrtTAVO(m + x);
        if (y < 0) d = -d;
        e = y / d;
    }
    d *= RSQRTPI;
    e *= RSQRTPI;
    const cmplx de = cmplx(d, e);
    // the series' terms grow to about e^|z| while the sum is about e^x: where
    // they cancel by more than e^FRESCANCEL the quadrature is the more exact
    if (m <= 1 || (m < 38 && 0.016 * y * y <= x && m - x <= FRESCANCEL)) {
        cmplx t = de, s = czero;
        for (int k = 1;; ++k) {
            t = rcmult(1.0 / k, mul(t, z));
            const cmplx u = rcmult(1.0 / (2 * k + 1), t);
            if (negligible(u, s)) break;
            s = cadd(s, u);
        }
        return cmplx(d + s.re, e + s.im - RSQRT2);
    }
    cmplx g;
    if (m < 38) {
        cmplx f = czero;
        for (int k = 1; k <= 18; ++k) f = cadd(f, quo(cmplx(erfweight[k], 0), rcadd(-erfnode[k], z)));
        g = rcmult(0.5, mul(de, f));
    } else {
        const double m2 = m * m;
        const cmplx q = cmplx(x / m2, -y / m2);
        cmplx t = q, s = q;
        for (double k = 0.5; k < 25; k += 1) {
            t = rcmult(k, mul(t, q));
            if (negligible(t, s)) break;
            s = cadd(s, t);
        }
        g = rcmult(0.5, mul(de, s));
    }
    cmplx r = expztimes(x, y, g);
    if (m >= 38 && e < 0.008) r.im -= RSQRT2;
    return r;
}

cmplx cexpint(cmplx z) {
    const double x = z.re, y = z.im, m = cabsv(z);
    const double eps = std::max(MACHEPS, 1e-15);
    enum { series, quadrature, fraction } how;
    if (m <= 1) how = series;
    else if (m >= 40) how = fraction;
    else if (m >= 4) how = (x <= 0 || std::fabs(y) > 8 || (m < 10 && std::fabs(y) > 1.8 * x)) ? fraction : series;
    else if (0.09 * y * y > x) how = quadrature;
    else how = (m > 3.6 && std::fabs(y) > 1.8 * x) ? fraction : series;

    if (how == series) {
        cmplx t = z, s = czero;
        for (int k = 2;; ++k) {
            t = rcmult(1.0 / k, mul(t, z));
            s = cadd(s, rcmult(1.0 / k, t));
            if (std::max(std::fabs(t.re), std::fabs(t.im)) / k <= eps * std::max(std::fabs(s.re), std::fabs(s.im)))
                break;
        }
        // log(-z): the negated zero of a real z > 0 is -0, so theta = -pi
        return cmplx(s.re + x + logTAVO(m) + EULERGAMMA, s.im + y + atan2TAVO(-y, -x));
    }
    cmplx h;
    if (how == quadrature) {
        h = czero;
        for (int k = 1; k <= 18; ++k) h = cadd(h, quo(cmplx(eiweight[k], 0), rcadd(-einode[k], z)));
    } else {
        const cmplx w = cneg(z);
        const double sc = m < 10 ? 32 : 4 * m;
        cmplx a2 = one, b2 = one;                                   // A, B two steps back
        cmplx a1 = rcmult(1 / sc, rcadd(1, w)), b1 = rcmult(1 / sc, rcadd(2, w));  // and one step back
        cmplx f = quo(a1, b1);
        for (int n = 1; n <= CFMAX; ++n) {
            const cmplx c = rcadd(2.0 * n + 2, w);
            const double k = double(n) * (n + 1) / sc;
            const cmplx a = rcmult(1 / sc, csub(mul(c, a1), rcmult(k, a2)));
            const cmplx b = rcmult(1 / sc, csub(mul(c, b1), rcmult(k, b2)));
            a2 = a1, b2 = b1, a1 = a, b1 = b;
            const cmplx g = quo(a, b);
            const double d = std::max(std::fabs(g.re - f.re), std::fabs(g.im - f.im));
            f = g;
            if (d <= 4 * eps * std::max(std::fabs(g.re), std::fabs(g.im))) break;
        }
        h = cdiv(f, z);
    }
    cmplx r = expztimes(x, y, h);
    // the cut: the side of the imaginary part's sign, a zero's included
    if (x > 0 && std::fabs(y) <= 0.01) r.im += std::signbit(y) ? PI : -PI;
    return r;
}

cmplx cdilog(cmplx z) {
    const cmplx w = rcadd(-1, z);
    const double r = cabsv(w);
    cmplx p, u, s0;
    if (r <= 0.5) {
        p = w;
        u = cneg(w);
        s0 = czero;
    } else if (r >= 3) {
        const cmplx l = cmplx(logTAVO(r), atan2TAVO(w.im, w.re));
        s0 = rcadd(PISQ6, rcmult(0.5, mul(l, l)));
        p = u = cmplx(-w.re / (r * r), w.im / (r * r));
    } else {
        if (ceq(z, czero)) return cmplx(PISQ6, 0);
        const double z2 = z.re * z.re + z.im * z.im;
        // ln z, at |z| <= 1/2 from |z| itself: its square underflowed at
        // 1e-170 (DILOG(LIST(0, 1E-170)') had imaginary part -9e137)
        const cmplx l = cmplx(z2 > 0.25 ? 0.5 * logTAVO(z2) : logTAVO(cabsv(z)), atan2TAVO(z.im, z.re));
        if (z2 > 0.25) {
            const cmplx l2 = mul(l, l);
            const cmplx a = cadd(l, rcmult(0.25, l2));
            cmplx t = l, s = czero;
            for (int k = 1; k <= 25; ++k) {
                t = rcmult(qb[k], mul(t, l2));
                if (negligible(t, s)) break;
                s = cadd(s, t);
            }
            return cneg(cadd(a, s));
        }
        // ln(1 - z) from log1p: ln |1 - z| rounded to 0 below |z| = 1e-8,
        // 2 % off (tests/complex/ends_test.cpp, DilogNearZero)
        const cmplx l1 = cmplx(0.5 * std::log1p(z2 - 2 * z.re), atan2TAVO(-z.im, 1 - z.re));
        s0 = rcadd(-PISQ6, mul(l, l1));
        p = u = z;
    }
    s0 = cadd(s0, p);
    cmplx s = czero;
    for (int k = 2;; ++k) {
        p = mul(p, u);
        const cmplx t = rcmult(1.0 / (double(k) * k), p);
        if (negligible(t, s)) break;
        s = cadd(s, t);
    }
    return cneg(cadd(s0, s));
}

}  // namespace tavo
